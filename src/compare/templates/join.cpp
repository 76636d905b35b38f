// Joining a second surface into a base surface.
#include "compare/templates/join.hpp"

#include <cmath>
#include <cstdlib>

#include "base/scratch.hpp"
#include "compare/templates/offset_line.hpp"
#include "compare/templates/placement.hpp"
#include "compare/templates/seam.hpp"
#include "overlay/overlay.hpp"
#include "planar/planar.hpp"
#include "tin/tin.hpp"

namespace tarvik {

namespace {

// The scale of the coordinates while a list is noded with the base outline
// and cut to it, about the first base point.
constexpr f64 kClipScale = 100.0;
// The band width below which both tables are scaled, and the width they
// are scaled to (single precision 0.1).
constexpr f64 kNormalWidth = kTol1e1f;
// The least tolerance of the band join (single precision 0.0001) and the
// largest small tolerance (single precision 0.001).
constexpr f64 kLeastTol = kTol1e4f;
constexpr f64 kSmallTolMax = kTol1e3f;

i32 g_seam_parts[2 * kTplJoinSeamParts];
i32 g_off_parts[2 * kTplJoinOffsetParts];

// Saved coordinates of points 1..n, to be put back exactly.
class SavedXy {
 public:
  SavedXy(const f64* PT, i32 LD, i32 IX, i32 IY, i32 n) : xy_(2 * static_cast<i64>(n < 0 ? 0 : n)) {
    n_ = n < 0 ? 0 : n;
    if (!xy_.ok()) return;
    const PointView<const f64> p(PT, LD, IX, IY, 0, n_ < 1 ? 1 : n_);
    const Mat<f64> xy(xy_.data(), 2, n_);
    for (i32 v = 1; v <= n_; ++v) {
      xy(1, v) = p.x(v);
      xy(2, v) = p.y(v);
    }
  }
  bool ok() const { return xy_.ok(); }
  i32 count() const { return n_; }
  void restore(f64* PT, i32 LD, i32 IX, i32 IY) const {
    if (n_ < 1) return;
    const PointView<f64> p(PT, LD, IX, IY, 0, n_);
    const Mat<const f64> xy(xy_.data(), 2, n_);
    for (i32 v = 1; v <= n_; ++v) {
      p.x(v) = xy(1, v);
      p.y(v) = xy(2, v);
    }
  }

 private:
  Scratch<f64> xy_;
  i32 n_ = 0;
};

// Points first..last back from the normalised frame.
void denormalise_range(f64* PT, i32 LD, i32 IX, i32 IY, i32 first, i32 last, f64 dx, f64 dy, f64 sx,
                       f64 sy) {
  if (last < first) return;
  const PointView<f64> p(PT, LD, IX, IY, 0, last);
  for (i32 v = first; v <= last; ++v) {
    p.x(v) = p.x(v) * (1.0 / sx) - dx;
    p.y(v) = p.y(v) * (1.0 / sy) - dy;
  }
}

// The base triangles whose centroid the test accepts are removed, the
// survivors keeping their order.
template <class Inside>
void drop_triangles(const f64* PT, i32 LD, i32 IX, i32 IY, i32* T, i32& NT, Inside inside) {
  if (NT <= 0) return;
  const PointView<const f64> p(PT, LD, IX, IY);
  const Mat<i32> t(T, 3, NT);
  i32 kept = 0;
  for (i32 j = 1; j <= NT; ++j) {
    const i32 a = t(1, j), b = t(2, j), c = t(3, j);
    const f64 cx = ((p.x(a) + p.x(b)) + p.x(c)) / 3.0;
    const f64 cy = ((p.y(a) + p.y(b)) + p.y(c)) / 3.0;
    if (inside(cx, cy)) continue;
    ++kept;
    for (i32 k = 1; k <= 3; ++k) t(k, kept) = t(k, j);
  }
  NT = kept;
}

// Cuts a list to the runs inside or on the base outline, with the base
// points scaled about the first one while it is noded and marked; every
// point that existed before comes back exactly. Codes as TPL_JOIN_2_MAIN.
i32 clip_to_base(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32& N, i32 NMAX, i32* OL, i32& NOL,
                 i32 OLCAP, i32* L, i32& NL, i32 CAPL, f64 t) {
  if (N < 1) return 0;
  const SavedXy saved(PT, LD, IX, IY, N);
  const i32 n0 = N;
  const PointView<f64> p(PT, LD, IX, IY, IZ);
  const f64 x1 = p.x(1), y1 = p.y(1);
  TPL_NORMALISE_COORDS(PT, LD, IX, IY, N, -x1, -y1, kClipScale, kClipScale);
  i32 st = 0;
  OVL_NODE_TWO(PT, LD, IX, IY, IZ, N, NMAX, OL, NOL, OLCAP, L, NL, CAPL, t, 2, st);
  i32 code = 0;
  if (st == 0) {
    PIP_MARK_SEGS_IN_OR_ON(PT, LD, IX, IY, OL, NOL, L, NL);
    TPL_KEEP_MARKED_RUNS(L, NL);
    i32 flag = 0;
    CHAIN_JOIN_PARTS(L, NL, flag);
    if (flag != 0) code = 6;
  } else {
    code = st == 1 ? 2 : (st == 3 ? 1 : 6);
  }
  // Back to the caller's frame: the old points exactly, the new ones by
  // the inverse scaling.
  if (saved.ok()) {
    saved.restore(PT, LD, IX, IY);
    for (i32 v = n0 + 1; v <= N; ++v) {
      p.x(v) = (p.x(v) + kClipScale * x1) * (1.0 / kClipScale);
      p.y(v) = (p.y(v) + kClipScale * y1) * (1.0 / kClipScale);
    }
  } else {
    for (i32 v = 1; v <= N; ++v) {
      p.x(v) = (p.x(v) + kClipScale * x1) * (1.0 / kClipScale);
      p.y(v) = (p.y(v) + kClipScale * y1) * (1.0 / kClipScale);
    }
  }
  return code;
}

// The band ring of seam part s (first..last of S) and offset part o of O,
// written into the work ring and cut into triangles behind NBT.
i32 join_band_ring(const f64* PT, i32 LD, i32 IX, i32 IY, i32* S, i32 sf, i32 sl, i32* O, i32 of,
                   i32 ol, i32* BT, i32& NBT, i32 BTCAP, i32* W, i32 WCAP, f64 D) {
  const Vec<i32> s(S, sl), o(O, ol);
  const bool seam_closed = sl > sf && s(sf) == s(sl);
  const bool off_closed = ol > of && o(of) == o(ol);
  if (seam_closed && !off_closed) {
    i32 pos = 0;
    PTB_NEAREST_IN_RANGE_B(PT, LD, IX, IY, O, of, S, sf, sl - 1, pos);
    if (pos > sf) LST_ROTATE_RANGE(S, sf, sl, pos);
    const i32 end = PTB_NEAREST_IN_RANGE(PT, LD, IX, IY, S, sf, sl,
                                         PointView<const f64>(PT, LD, IX, IY).x(o(ol)),
                                         PointView<const f64>(PT, LD, IX, IY).y(o(ol)));
    if (end >= sf) sl = end;
  } else if (!seam_closed && off_closed) {
    i32 pos = 0;
    PTB_NEAREST_IN_RANGE_B(PT, LD, IX, IY, S, sf, O, of, ol - 1, pos);
    if (pos > of) LST_ROTATE_RANGE(O, of, ol, pos);
    const i32 end = PTB_NEAREST_IN_RANGE(PT, LD, IX, IY, O, of, ol,
                                         PointView<const f64>(PT, LD, IX, IY).x(s(sl)),
                                         PointView<const f64>(PT, LD, IX, IY).y(s(sl)));
    if (end >= of) ol = end;
  }
  // The ring: the offset part forward, then the seam part backward.
  const i64 cap = 2 * static_cast<i64>(WCAP);
  const i64 need = static_cast<i64>(ol - of + 1) + (sl - sf + 1) + 1;
  if (need > cap) return 2;
  const Vec<i32> ring(W, static_cast<i32>(need));
  i32 nr = 0;
  for (i32 i = of; i <= ol; ++i) ring(++nr) = o(i);
  for (i32 i = sl; i >= sf; --i) {
    if (i == sl && nr > 0 && s(i) == ring(nr)) continue;
    ring(++nr) = s(i);
  }
  if (nr > 0 && ring(nr) != ring(1)) ring(++nr) = ring(1);
  if (static_cast<i64>(nr) + NBT - 4 >= BTCAP) return 1;
  if (nr >= 4) {
    const f64 tol = std::fmin(kSmallTolMax, D / 10.0);
    TIN_EAR_CLIP_POLYGON(PT, LD, IX, IY, W, nr, BT, NBT, tol);
  }
  return 0;
}

// The band between the seam parts and the offset-line parts, pair by pair.
i32 join_band_triangles(const f64* PT, i32 LD, i32 IX, i32 IY, i32* S, i32 NS, i32* O, i32 NO,
                        i32* BT, i32& NBT, i32 BTCAP, i32* W, i32 WCAP, f64 D) {
  i32 ns = 0, no = 0, f1 = 0, f2 = 0;
  LST_SPLIT_PARTS(S, NS, g_seam_parts, ns, kTplJoinSeamParts, f1);
  LST_SPLIT_PARTS(O, NO, g_off_parts, no, kTplJoinOffsetParts, f2);
  if (f1 != 0 || f2 != 0) return 3;
  NBT = 0;
  const Mat<const i32> sp(g_seam_parts, 2, kTplJoinSeamParts),
      op(g_off_parts, 2, kTplJoinOffsetParts);
  const i32 n = ns < no ? ns : no;
  for (i32 i = 1; i <= n; ++i) {
    const i32 st = join_band_ring(PT, LD, IX, IY, S, sp(1, i), sp(2, i), O, op(1, i), op(2, i), BT,
                                  NBT, BTCAP, W, WCAP, D);
    if (st != 0) return st;
  }
  return 0;
}

// Drops the second surface's triangles that the point map collapsed (two
// corners on one base point: no area left), keeping the order of the
// others; the links are rebuilt when one went.
void drop_collapsed(i32* T2, i32* NB2, i32& NT2) {
  if (NT2 <= 0) return;
  const Mat<i32> t(T2, 3, NT2);
  i32 n = 0;
  for (i32 j = 1; j <= NT2; ++j) {
    const i32 a = t(1, j), b = t(2, j), c = t(3, j);
    if (a == b || b == c || a == c) continue;
    ++n;
    t(1, n) = a;
    t(2, n) = b;
    t(3, n) = c;
  }
  if (n == NT2) return;
  NT2 = n;
  TIN_BUILD_NEIGHBOURS(T2, NT2, NB2);
}

}  // namespace

void TPL_MAP_POINTS(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32& N, i32 NMAX, const f64* PT2,
                    i32 LD2, i32 IX2, i32 IY2, i32 IZ2, i32* MAP, i32 M, f64 novalue, f64 tol,
                    i32& status) {
  status = 0;
  if (M <= 0) return;
  const PointView<f64> p(PT, LD, IX, IY, IZ);
  const PointView<const f64> q(PT2, LD2, IX2, IY2, IZ2, M);
  const Vec<i32> map(MAP, M);
  for (i32 i = 1; i <= M; ++i) {
    i32 k = 0;
    PTB_FIND_OR_ADD(PT, LD, IX, IY, 0, N, NMAX, q.x(i), q.y(i), 0.0, tol, k);
    if (k < 1) {
      status = 1;
      return;
    }
    map(i) = k;
    if (IZ > 0) p.z(k) = IZ2 > 0 ? q.z(i) : novalue;
  }
}

void TPL_RENUMBER_TRIANGLES(i32* T, i32 NT, const i32* MAP) {
  if (NT <= 0) return;
  const Mat<i32> t(T, 3, NT);
  const Vec<const i32> map(MAP, kUnknownCount);
  for (i32 j = 1; j <= NT; ++j)
    for (i32 k = 1; k <= 3; ++k) t(k, j) = map(t(k, j));
}

void TPL_RENUMBER_LIST(i32* list, i32 count, const i32* MAP) {
  if (count <= 0) return;
  const Vec<i32> l(list, count);
  const Vec<const i32> map(MAP, kUnknownCount);
  for (i32 i = 1; i <= count; ++i)
    if (l(i) != 0) l(i) = map(l(i));
}

void TPL_NORMALISE_COORDS(f64* PT, i32 LD, i32 IX, i32 IY, i32 n, f64 dx, f64 dy, f64 sx, f64 sy) {
  if (n < 1) return;
  const PointView<f64> p(PT, LD, IX, IY, 0, n);
  for (i32 v = 1; v <= n; ++v) {
    p.x(v) = (p.x(v) + dx) * sx;
    p.y(v) = (p.y(v) + dy) * sy;
  }
}

void TPL_DENORMALISE_COORDS(f64* PT, i32 LD, i32 IX, i32 IY, i32 n, f64 dx, f64 dy, f64 sx,
                            f64 sy) {
  denormalise_range(PT, LD, IX, IY, 1, n, dx, dy, sx, sy);
}

void TPL_KEEP_MARKED_RUNS(i32* list, i32& count) {
  if (count <= 0) return;
  const Vec<i32> l(list, count);
  // The end of each marked edge is marked (from the back, so that the signs
  // read are those before this pass).
  for (i32 i = count; i >= 2; --i)
    if (l(i) > 0 && l(i - 1) < 0) l(i) = -l(i);
  // A part's last entry after a marked one is marked too; the end of the
  // list counts as a separator (nothing is written past it).
  for (i32 i = 2; i <= count; ++i) {
    const i32 next = i < count ? l(i + 1) : 0;
    if (l(i) > 0 && l(i - 1) < 0 && next == 0) l(i) = -l(i);
  }
  i32 n = 0;
  bool after_run = false;
  for (i32 i = 1; i <= count; ++i) {
    const i32 e = l(i);
    if (e < 0) {
      l(++n) = -e;
      after_run = true;
    } else if (e == 0) {
      l(++n) = 0;
      after_run = false;
    } else if (after_run) {
      l(++n) = 0;
      after_run = false;
    }
  }
  count = n;
  LST_NORMALISE_PARTS(list, count);
}

i32 TPL_JOIN_3_MAIN(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32& N, i32 NMAX, i32* T, i32* NB,
                    i32& NT, i32 NTMAX, i32* W, i32 WCAP, i32* OL, i32& NOL, i32 OLCAP, f64* PT2,
                    i32 LD2, i32 IX2, i32 IY2, i32 IZ2, i32 M, i32* MAP, i32* T2, i32* NB2,
                    i32& NT2, i32 NTMAX2, i32* OL2, i32& NOL2, i32 OLCAP2, f64 tx, f64 ty, f64 x0,
                    f64 y0, f64 a, f64 s, f64 tol) {
  constexpr i32 kMode = 1;
  f64 c = 0.0, sn = 0.0;
  TPL_SINCOS_DEG(a, c, sn);
  TPL_TRANSFORM_POINTS(x0, y0, PT2, LD2, IX2, IY2, M, c, sn, s, tx, ty);
  i32 st = 0;
  TPL_MAP_POINTS(PT, LD, IX, IY, IZ, N, NMAX, PT2, LD2, IX2, IY2, IZ2, MAP, M, kNoValue, tol, st);
  if (st != 0) return 1;
  TPL_RENUMBER_TRIANGLES(T2, NT2, MAP);
  drop_collapsed(T2, NB2, NT2);
  TPL_RENUMBER_LIST(OL2, NOL2, MAP);
  if (OVL_NODE_POINTS(OL2, NOL2, OLCAP2, PT, LD, IX, IY, IZ, N, tol, kMode) != 0) return 6;
  OVL_NODE_TWO(PT, LD, IX, IY, IZ, N, NMAX, OL2, NOL2, OLCAP2, OL, NOL, OLCAP, tol, kMode, st);
  // A full point table ends the noding short: reported like the other
  // tables the noding fills.
  if (st == 1 || st == -1) return 6;
  if (st == 2 || st == 3) return 1;
  TIN_EMBED_BREAKLINES_B(PT, LD, IX, IY, IZ, N, NMAX, T, NB, NT, NTMAX, OL, NOL, OLCAP, W, WCAP,
                         OL2, NOL2, OLCAP2, kMode, tol, st);
  if (st != 0) {
    constexpr i32 kEmbed[6] = {0, 1, 4, 2, 3, 3};
    return st >= 1 && st <= 5 ? kEmbed[st] : 3;
  }
  TIN_ADD_LIST_POINTS_B_KEEP_COUNT(PT, LD, IX, IY, IZ, N, MAP, T2, NB2, NT2, NTMAX2, OL2, NOL2, st,
                                   tol, kNoValue, kMode);
  if (st != 0) return 5;
  TIN_ADD_LIST_POINTS_B_KEEP_COUNT(PT, LD, IX, IY, IZ, N, MAP, T, NB, NT, NTMAX, OL2, NOL2, st, tol,
                                   kNoValue, kMode);
  if (st != 0) return 4;
  // The base triangles strictly inside the second outline give way to the
  // second surface's.
  {
    const RingIndex rings(OL2, NOL2, PT, LD, IX, IY, tol);
    drop_triangles(PT, LD, IX, IY, T, NT, [&](f64 x, f64 y) { return rings.test(x, y) == 1; });
  }
  if (static_cast<i64>(NT) + NT2 > NTMAX) return 4;
  i32 ap = 0;
  TPL_APPEND_TRIANGLES(T, NT, NTMAX, T2, NT2, ap);
  TIN_BUILD_NEIGHBOURS(T, NT, NB);
  // An outline that does not close bounds no TIN: a vertex of the second
  // outline that no base triangle took (within the tolerance of an edge it
  // cannot split) leaves its lines unforced and the triangles overlapping.
  if (TIN_BOUNDARY_RINGS(T, NT, NB, OL, NOL, OLCAP, MAP) != 0 || !RING_PARTS_CLOSED(OL, NOL))
    return 2;
  return 0;
}

i32 TPL_JOIN_2_MAIN(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32& N, i32 NMAX, i32* T, i32* NB,
                    i32& NT, i32 NTMAX, i32* W, i32 WCAP, i32* OL, i32& NOL, i32 OLCAP, f64* PT2,
                    i32 LD2, i32 IX2, i32 IY2, i32 IZ2, i32 M, i32* MAP, i32* T2, i32* NB2,
                    i32& NT2, i32 NTMAX2, i32* OL2, i32& NOL2, i32 OLCAP2, i32* OFF, i32 OFFCAP,
                    i32* BT, i32 BTCAP, f64 t, f64 D) {
  const PointView<f64> p(PT, LD, IX, IY, IZ);
  // The second outline in base numbers; a point new to the base takes the
  // base surface's height there.
  i32 noff = 0;
  {
    const PointView<const f64> q(PT2, LD2, IX2, IY2);
    const Vec<i32> ol2(OL2, OLCAP2), off(OFF, OFFCAP);
    for (i32 i = 1; i <= NOL2; ++i) {
      i32 k = 0;
      const i32 v = ol2(i);
      if (v != 0) {
        const i32 n0 = N;
        PTB_FIND_OR_ADD(PT, LD, IX, IY, 0, N, NMAX, q.x(v), q.y(v), 0.0, t, k);
        if (k < 1) return 1;
        if (k > n0 && IZ > 0) {
          i32 tri = 0;
          p.z(k) = TIN_Z_AT(T, NT, PT, LD, IX, IY, IZ, p.x(k), p.y(k), tri);
        }
      }
      if (noff >= OFFCAP) return 3;
      off(++noff) = k;
    }
    for (i32 i = 1; i <= noff; ++i) ol2(i) = off(i);
    NOL2 = noff;
  }
  // The offset line shares the seam's list limit and its own.
  const i32 cap = OLCAP2 < OFFCAP ? OLCAP2 : OFFCAP;
  if (NOL2 > cap) return 3;
  i32 st = 0;
  TPL_OFFSET_BOUNDARY(PT, LD, IX, IY, IZ, N, NMAX, OL2, NOL2, cap, D, OFF, noff, st, t);
  if (st != 0) return st == 1 ? 4 : 3;
  TIN_EMBED_BREAKLINES_B(PT, LD, IX, IY, IZ, N, NMAX, T, NB, NT, NTMAX, OL, NOL, OLCAP, W, WCAP,
                         OFF, noff, OFFCAP, 2, t, st);
  if (st == 1) return 1;
  if (st == 2 || st == 3) return 3;
  if (st == 4) return 4;
  if (st == 5) return 2;  // the base outline no longer fits
  if (NT > 0) {
    // Triangles inside or on the offset line are marked, then dropped (the
    // last triangle moving into each hole).
    const RingIndex rings(OFF, noff, PT, LD, IX, IY, t);
    const Mat<i32> tt(T, 3, NT);
    for (i32 j = 1; j <= NT; ++j) {
      const i32 u = tt(1, j), v = tt(2, j), w = tt(3, j);
      const f64 cx = ((p.x(u) + p.x(v)) + p.x(w)) / 3.0;
      const f64 cy = ((p.y(u) + p.y(v)) + p.y(w)) / 3.0;
      if (rings.test(cx, cy) != 0) tt(1, j) = -u;
    }
    TIN_DROP_DELETED(T, NT);
  }
  // The links follow the triangles that moved.
  TIN_BUILD_NEIGHBOURS(T, NT, NB);
  TPL_MAP_POINTS(PT, LD, IX, IY, IZ, N, NMAX, PT2, LD2, IX2, IY2, IZ2, MAP, M, kNoValue, t, st);
  if (st != 0) return 1;
  TPL_RENUMBER_TRIANGLES(T2, NT2, MAP);
  drop_collapsed(T2, NB2, NT2);
  i32 code = clip_to_base(PT, LD, IX, IY, IZ, N, NMAX, OL, NOL, OLCAP, OFF, noff, OFFCAP, t);
  if (code != 0) return code;
  // The work array holds one mark per base point for the insertions.
  if (static_cast<i64>(WCAP) * 2 < N) return 3;
  TIN_ADD_LIST_POINTS_B_KEEP_COUNT(PT, LD, IX, IY, IZ, N, W, T, NB, NT, NTMAX, OFF, noff, st, t,
                                   kNoValue, 2);
  if (st != 0) return 2;
  i32 nbt = 0;
  if (noff == 0) {
    // No band: the seam becomes the base outline.
    if (NOL > OLCAP2) return 6;
    const Vec<i32> ol2(OL2, OLCAP2);
    const Vec<const i32> ol(OL, NOL);
    for (i32 i = 1; i <= NOL; ++i) ol2(i) = ol(i);
    NOL2 = NOL;
  } else {
    code = clip_to_base(PT, LD, IX, IY, IZ, N, NMAX, OL, NOL, OLCAP, OL2, NOL2, OLCAP2, t);
    if (code != 0) return code;
    if (static_cast<i64>(WCAP) * 2 < N) return 3;
    TIN_ADD_LIST_POINTS_B_KEEP_COUNT(PT, LD, IX, IY, IZ, N, W, T2, NB2, NT2, NTMAX2, OL2, NOL2, st,
                                     t, kNoValue, 1);
    if (st != 0) return 2;
    const Vec<i32> ol2(OL2, OLCAP2);
    if (NOL2 == 0 && OLCAP2 >= 2) {
      ol2(1) = Vec<const i32>(OFF, noff)(1);
      ol2(2) = Vec<const i32>(OFF, noff)(noff);
      NOL2 = 2;
      OVL_NODE_TWO(PT, LD, IX, IY, IZ, N, NMAX, OL2, NOL2, OLCAP2, OFF, noff, OFFCAP, t, 2, st);
    }
    if (OVL_NODE_POINTS(OL2, NOL2, OLCAP2, PT, LD, IX, IY, IZ, N, t, 2) != 0) return 6;
    st = join_band_triangles(PT, LD, IX, IY, OL2, NOL2, OFF, noff, BT, nbt, BTCAP, W, WCAP, D);
    if (st == 1) return 4;
    if (st != 0) return 3;
    if (nbt > 0) {
      // The second surface's link table serves the band's swaps.
      if (nbt > NTMAX2) return 5;
      TIN_BUILD_NEIGHBOURS(BT, nbt, NB2);
      TIN_SWAP_PASSES(BT, NB2, nbt, PT, LD, IX, IY);
      if (static_cast<i64>(nbt) + NT2 > NTMAX2) return 5;
      TPL_APPEND_TRIANGLES(T2, NT2, NTMAX2, BT, nbt, st);
    }
  }
  if (static_cast<i64>(NT) + NT2 > NTMAX) return 4;
  TPL_APPEND_TRIANGLES(T, NT, NTMAX, T2, NT2, st);
  TIN_BUILD_NEIGHBOURS(T, NT, NB);
  // As in the plain join: an outline that does not close bounds no TIN.
  if (TIN_BOUNDARY_RINGS(T, NT, NB, OL, NOL, OLCAP < WCAP ? OLCAP : WCAP, W) != 0 ||
      !RING_PARTS_CLOSED(OL, NOL))
    return 2;
  return 0;
}

i32 TPL_JOIN_3(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32& N, i32 NMAX, i32* T, i32* NB, i32& NT,
               i32 NTMAX, i32* W, i32 WCAP, i32* OL, i32& NOL, i32 OLCAP, f64* PT2, i32 LD2,
               i32 IX2, i32 IY2, i32 IZ2, i32 M, i32* MAP, i32* T2, i32* NB2, i32& NT2, i32 NTMAX2,
               i32* OL2, i32& NOL2, i32 OLCAP2, f64 tx, f64 ty, f64 x0, f64 y0, f64 a, f64 s,
               f64 tol) {
  return TPL_JOIN_3_MAIN(PT, LD, IX, IY, IZ, N, NMAX, T, NB, NT, NTMAX, W, WCAP, OL, NOL, OLCAP,
                         PT2, LD2, IX2, IY2, IZ2, M, MAP, T2, NB2, NT2, NTMAX2, OL2, NOL2, OLCAP2,
                         tx, ty, x0, y0, a, s, tol);
}

i32 TPL_JOIN_2(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32& N, i32 NMAX, i32* T, i32* NB, i32& NT,
               i32 NTMAX, i32* W, i32 WCAP, i32* OL, i32& NOL, i32 OLCAP, f64* PT2, i32 LD2,
               i32 IX2, i32 IY2, i32 IZ2, i32 M, i32* MAP, i32* T2, i32* NB2, i32& NT2, i32 NTMAX2,
               i32* OL2, i32& NOL2, i32 OLCAP2, i32* OFF, i32 OFFCAP, i32* BT, i32 BTCAP, f64 tx,
               f64 ty, f64 x0, f64 y0, f64 a, f64 s, f64 tol2, f64 tol) {
  const f64 nt = tol > kLeastTol ? tol : kLeastTol;
  const f64 t = std::fmin(std::fmin(kSmallTolMax, nt / 10.0), tol2);
  // The second surface is placed in the caller's units, before any scaling.
  f64 c = 0.0, sn = 0.0;
  TPL_SINCOS_DEG(a, c, sn);
  TPL_TRANSFORM_POINTS(x0, y0, PT2, LD2, IX2, IY2, M, c, sn, s, tx, ty);
  if (!(nt < kNormalWidth) || N < 1) {
    return TPL_JOIN_2_MAIN(PT, LD, IX, IY, IZ, N, NMAX, T, NB, NT, NTMAX, W, WCAP, OL, NOL, OLCAP,
                           PT2, LD2, IX2, IY2, IZ2, M, MAP, T2, NB2, NT2, NTMAX2, OL2, NOL2, OLCAP2,
                           OFF, OFFCAP, BT, BTCAP, t, nt);
  }
  // A narrow band is built in coordinates scaled to a width of 0.1 about
  // the first base point; the points the call did not create come back
  // exactly as they were.
  const PointView<f64> p(PT, LD, IX, IY);
  const f64 dx = -p.x(1), dy = -p.y(1), sc = kNormalWidth / nt;
  const SavedXy base(PT, LD, IX, IY, N);
  const SavedXy second(PT2, LD2, IX2, IY2, M);
  const i32 n0 = N;
  TPL_NORMALISE_COORDS(PT, LD, IX, IY, N, dx, dy, sc, sc);
  TPL_NORMALISE_COORDS(PT2, LD2, IX2, IY2, M, dx, dy, sc, sc);
  const i32 code = TPL_JOIN_2_MAIN(PT, LD, IX, IY, IZ, N, NMAX, T, NB, NT, NTMAX, W, WCAP, OL, NOL,
                                   OLCAP, PT2, LD2, IX2, IY2, IZ2, M, MAP, T2, NB2, NT2, NTMAX2,
                                   OL2, NOL2, OLCAP2, OFF, OFFCAP, BT, BTCAP, t, kNormalWidth);
  if (base.ok()) {
    base.restore(PT, LD, IX, IY);
    denormalise_range(PT, LD, IX, IY, n0 + 1, N, dx, dy, sc, sc);
  } else {
    TPL_DENORMALISE_COORDS(PT, LD, IX, IY, N, dx, dy, sc, sc);
  }
  if (second.ok())
    second.restore(PT2, LD2, IX2, IY2);
  else
    TPL_DENORMALISE_COORDS(PT2, LD2, IX2, IY2, M, dx, dy, sc, sc);
  return code;
}

}  // namespace tarvik
