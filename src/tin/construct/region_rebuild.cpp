// Forcing a segment between two vertices by rebuilding the region of the
// triangles it crosses: the region's outline is cut along the segment into
// two polygons, each is ear-clipped, the rest is made Delaunay by swaps that
// spare the segment, and the new triangles go back into the old triangles'
// columns.
#include "tin/construct/region_rebuild.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "planar/geometry/pip.hpp"
#include "planar/planar.hpp"
#include "tin/construct/ring_fill.hpp"
#include "tin/tin.hpp"

namespace tarvik {

namespace {

// Parts of the region's outline, and the length of a piece the ear clipping
// takes.
constexpr i32 kOutlineParts = 100;
constexpr i32 kEarRing = 1000;
// Pair work of the outline tracing (two entries per outline entry); it also
// holds the outline while it is split and a piece while it is bridged.
constexpr i32 kPairWork = 2 * kRegionOutline;
// The triangles a rebuilt region may need beyond the old ones.
constexpr i32 kSpareTris = 5;
// Relative agreement of the old and the rebuilt region's areas.
constexpr f64 kAreaAgreement = 1e-9;

i32 g_outline[kRegionOutline];
i32 g_pair_work[kPairWork];
i32 g_outline_parts[2 * kOutlineParts];
i32 g_ear_ring[kEarRing];

inline i32 slot_next(i32 k) { return k == 3 ? 1 : k + 1; }
inline i32 slot_prev(i32 k) { return k == 1 ? 3 : k - 1; }

// Twice the area of triangle t of the table, positive clockwise.
f64 cw_area2(const Mat<const f64>& P, i32 IX, i32 IY, const Mat<const i32>& t3, i32 t) {
  const i32 a = std::abs(t3(1, t)), b = t3(2, t), c = t3(3, t);
  return -((P(IX, b) - P(IX, a)) * (P(IY, c) - P(IY, a)) -
           (P(IY, b) - P(IY, a)) * (P(IX, c) - P(IX, a)));
}

// The rebuilt region covers the old one: as many triangles, none turned
// counter-clockwise or naming no point, the same area.
bool rebuilt_region_fits(const f64* PT, i32 LD, i32 IX, i32 IY, const i32* T, const i32* tris,
                         i32 ntris, const i32* T2, i32 NT2) {
  if (NT2 != ntris) return false;
  const Mat<const f64> P(PT, LD, kUnknownCount);
  const Mat<const i32> t1(T, 3, kUnknownCount), t2(T2, 3, NT2);
  const Vec<const i32> tl(tris, ntris);
  f64 old_area = 0.0, new_area = 0.0, scale = 0.0;
  for (i32 i = 1; i <= ntris; ++i) {
    for (i32 k = 1; k <= 3; ++k)
      if (t2(k, i) < 1) return false;
    const f64 a2 = cw_area2(P, IX, IY, t2, i);
    if (!(a2 >= 0.0)) return false;
    new_area += a2;
    const f64 o2 = cw_area2(P, IX, IY, t1, tl(i));
    old_area += o2;
    scale += std::fabs(o2);
  }
  return std::fabs(new_area - old_area) <= kAreaAgreement * scale;
}

}  // namespace

void LST_APPEND_RANGE(i32* dst, i32& ndst, const i32* src, i32 first, i32 last) {
  if (last < first) return;
  const Vec<const i32> s(src, last);
  const Vec<i32> d(dst, static_cast<i64>(ndst) + (last - first + 1));
  for (i32 i = first; i <= last; ++i) d(++ndst) = s(i);
}

i32 TIN_VERTEX_IN_TABLE(i32 v, const i32* T, i32 NT) {
  if (NT <= 0) return 0;
  const Mat<const i32> t3(T, 3, NT);
  for (i32 t = 1; t <= NT; ++t)
    for (i32 k = 1; k <= 3; ++k)
      if (t3(k, t) == v) return 1;
  return 0;
}

void TIN_FIND_DIRECTED_EDGE(const i32* T, i32 NT, i32 a, i32 b, i32& t, i32& s) {
  t = s = 0;
  if (NT <= 0) return;
  const Mat<const i32> t3(T, 3, NT);
  for (i32 u = 1; u <= NT; ++u) {
    for (i32 j = 1; j <= 3; ++j) {
      if (t3(j, u) == a && t3(slot_next(j), u) == b) {
        t = u;
        s = slot_prev(j);
        return;
      }
    }
  }
}

void TIN_FIND_LOST_VERTEX(const i32* T, const i32* tris, i32 ntris, const i32* T2, i32 NT2, i32& k,
                          i32& same) {
  k = 0;
  same = 0;
  if (NT2 == ntris) {
    same = 1;
    return;
  }
  const Mat<const i32> t3(T, 3, kUnknownCount);
  const Vec<const i32> tl(tris, ntris);
  for (i32 i = 1; i <= ntris; ++i) {
    for (i32 j = 1; j <= 3; ++j) {
      const i32 v = t3(j, tl(i));
      if (TIN_VERTEX_IN_TABLE(v, T2, NT2) == 0) {
        k = v;
        return;
      }
    }
  }
}

void TIN_RING_CUT_AT_CHORD(i32* R, i32& n, i32 p, i32 q, i32* rec, i32& npieces) {
  const Vec<i32> rc(rec, 4);
  npieces = 1;
  rc(1) = 1;
  rc(2) = n;
  if (n < 2) return;
  const Vec<i32> r(R, static_cast<i64>(n) + 4);
  i32 b = 0, c = 0;
  for (i32 i = 1; i <= n - 1; ++i) {
    if (r(i) == p) b = i;
    if (r(i) == q) c = i;
  }
  // Not both on the ring, or neighbours on it (across the closing entry too):
  // p-q is no chord.
  if (b == 0 || c == 0 || b == c || std::abs(b - c) == 1) return;
  if ((b == 1 && c == n - 1) || (c == 1 && b == n - 1)) return;
  LST_ROTATE_RING(R, n, b);
  i32 i = 0;
  for (i32 m = 1; m <= n && i == 0; ++m)
    if (r(m) == q) i = m;
  if (i == 0) return;
  const i32 fill[4] = {p, 0, p, q};
  for (i32 m = 0; m < 4; ++m) {
    LST_INSERT_ROW(R, 1, n, i + 1 + m);
    r(i + 1 + m) = fill[m];
  }
  rc(2) = i + 1;
  rc(3) = i + 3;
  rc(4) = n;
  npieces = 2;
}

void TIN_REGION_SPLIT_OUTLINE(const f64* PT, i32 LD, i32 IX, i32 IY, i32* O, i32& nO, i32 p, i32 q,
                              i32* rec, i32& npieces, i32* W) {
  i32 np = 0, flag = 0;
  LST_SPLIT_PARTS(O, nO, g_outline_parts, np, kOutlineParts, flag);
  if (flag != 0) {
    npieces = 0;
    return;
  }
  if (np == 0) return;
  const Vec<i32> o(O, kRegionOutline);
  if (np == 1) {
    if (nO + 4 > kRegionOutline) {
      npieces = 0;  // no room for the cut
      return;
    }
    TIN_RING_CUT_AT_CHORD(O, nO, p, q, rec, npieces);
    return;
  }
  // The outer ring is the last clockwise part; parts of area 0 or more are
  // holes (marked by their negated first position).
  const Mat<i32> pr(g_outline_parts, 2, np);
  i32 outer = 0;
  for (i32 m = 1; m <= np; ++m) {
    if (RING_AREA(PT, LD, IX, IY, O, pr(1, m), pr(2, m)) < 0.0) {
      outer = m;
    } else {
      pr(1, m) = -pr(1, m);
    }
  }
  if (outer == 0) {
    npieces = 0;
    return;
  }
  // W = the outer ring cut at the chord, then every hole behind a 0.
  const Vec<i32> w(W, kPairWork);
  i32 nw = 0;
  LST_APPEND_RANGE(W, nw, O, pr(1, outer), pr(2, outer));
  i32 cut[4] = {0, 0, 0, 0};
  i32 pieces = 0;
  TIN_RING_CUT_AT_CHORD(W, nw, p, q, cut, pieces);
  if (pieces < 2) {
    npieces = 1;
    return;
  }
  for (i32 m = 1; m <= np; ++m) {
    if (pr(1, m) > 0) continue;
    if (nw + 1 + (pr(2, m) + pr(1, m) + 1) > kPairWork) {
      npieces = 0;
      return;
    }
    w(++nw) = 0;
    LST_APPEND_RANGE(W, nw, O, -pr(1, m), pr(2, m));
  }
  if (nw > kRegionOutline) {
    npieces = 0;  // the rebuilt outline would not fit
    return;
  }
  // O rebuilt: piece 1 with the holes inside it, then piece 2 with the rest.
  i32 nwp = 0;
  static i32 w_parts[2 * kOutlineParts];
  LST_SPLIT_PARTS(W, nw, w_parts, nwp, kOutlineParts, flag);
  if (flag != 0 || nwp < 2) {
    npieces = 0;
    return;
  }
  const Mat<const i32> wp(w_parts, 2, nwp);
  const Vec<i32> rc(rec, 4);
  nO = 0;
  LST_APPEND_RANGE(O, nO, W, wp(1, 1), wp(2, 1));
  static bool in_first[kOutlineParts + 1];
  for (i32 m = 3; m <= nwp; ++m) {
    in_first[m] = PIP_RING_PAIR(W, wp(1, 1), wp(2, 1), wp(1, m), wp(2, m), PT, LD, IX, IY) == 1;
    if (!in_first[m]) continue;
    o(++nO) = 0;
    LST_APPEND_RANGE(O, nO, W, wp(1, m), wp(2, m));
  }
  rc(1) = 1;
  rc(2) = nO;
  o(++nO) = 0;
  rc(3) = nO + 1;
  LST_APPEND_RANGE(O, nO, W, wp(1, 2), wp(2, 2));
  for (i32 m = 3; m <= nwp; ++m) {
    if (in_first[m]) continue;
    o(++nO) = 0;
    LST_APPEND_RANGE(O, nO, W, wp(1, m), wp(2, m));
  }
  rc(4) = nO;
  npieces = 2;
}

void TIN_REGION_PIECE_BRIDGE(const f64* PT, i32 LD, i32 IX, i32 IY, i32* O, i32& nO, i32 cap,
                             i32* rec, i32 npieces, i32 i, i32* W, i32* Z, i32& status) {
  status = 0;
  const Mat<i32> rc(rec, 2, npieces);
  const i32 first = rc(1, i), last = rc(2, i);
  if (last < first) return;
  const Vec<const i32> o(O, nO);
  const Vec<i32> w(W, cap);
  i32 len = 0, zeros = 0;
  for (i32 m = first; m <= last; ++m) {
    w(++len) = o(m);
    if (o(m) == 0) ++zeros;
  }
  if (zeros == 0) return;
  RING_CLOSE_PARTS(PT, LD, IX, IY, W, len, cap, Z, status);
  if (status != 0) return;
  i32 np = npieces, flag = 0;
  LST_SEG_COPY_IN_B(rec, np, i, O, nO, cap, W, len, flag);
  status = flag;
}

void TIN_REGION_BRIDGE_PIECES(const f64* PT, i32 LD, i32 IX, i32 IY, i32* O, i32& nO, i32 cap,
                              i32* rec, i32 npieces, i32* W, i32* Z, i32& status) {
  status = 0;
  for (i32 i = 1; i <= npieces && status == 0; ++i)
    TIN_REGION_PIECE_BRIDGE(PT, LD, IX, IY, O, nO, cap, rec, npieces, i, W, Z, status);
}

void TIN_REGION_EAR_FILL(const f64* PT, i32 LD, i32 IX, i32 IY, const i32* O, const i32* rec,
                         i32 npieces, i32* T2, i32* NB2, i32& NT2, i32 cap2, f64 tol, i32& status) {
  NT2 = 0;
  status = 0;
  const Mat<const i32> rc(rec, 2, npieces);
  for (i32 k = 1; k <= npieces; ++k) {
    const i32 first = rc(1, k), last = rc(2, k);
    if (last - first >= kEarRing) {
      status = 2;
      return;
    }
    const Vec<const i32> o(O, last);
    i32 len = 0;
    for (i32 m = first; m <= last; ++m) {
      // A hole that could not be bridged: the piece is no single ring.
      if (o(m) == 0) {
        status = 3;
        return;
      }
      g_ear_ring[len++] = o(m);
    }
    if (cap2 < len + NT2) {
      status = 3;
      return;
    }
    TIN_EAR_CLIP_POLYGON(PT, LD, IX, IY, g_ear_ring, len, T2, NT2, tol);
  }
  TIN_BUILD_NEIGHBOURS(T2, NT2, NB2);
}

void TIN_REGION_REINSERT_LOST(const f64* PT, i32 LD, i32 IX, i32 IY, const i32* T, const i32* tris,
                              i32 ntris, i32* T2, i32* NB2, i32& NT2, f64 tol) {
  if (!(NT2 > 0 && NT2 < ntris)) return;
  const i32 cap = std::min(ntris + kSpareTris, kRegionTris);
  for (i32 round = 1; round <= ntris; ++round) {
    i32 k = 0, same = 0;
    TIN_FIND_LOST_VERTEX(T, tris, ntris, T2, NT2, k, same);
    if (k == 0) return;
    i32 st = 0;
    TIN_INSERT_TABLE_POINT(const_cast<f64*>(PT), LD, IX, IY, 0, T2, NB2, NT2, cap, k, tol, kNoValue,
                           st);
    if (NT2 < 0) {
      NT2 = 0;  // the work table is full: nothing usable
      return;
    }
  }
}

i32 TIN_REBUILD_REGION_B(i32* T, i32 NT, i32 p, i32 q, const f64* PT, i32 LD, i32 IX, i32 IY,
                         const i32* tris, i32 ntris, i32* T2, i32* NB2, f64 tol, i32 mode,
                         i32& outcome) {
  (void)NT;
  outcome = 0;
  if (ntris < 2 || ntris > kRegionTris) return 0;
  const Mat<const i32> t3(T, 3, kUnknownCount);
  const Mat<i32> t2(T2, 3, kRegionTris);
  const Vec<const i32> tl(tris, ntris);
  for (i32 i = 1; i <= ntris; ++i)
    for (i32 k = 1; k <= 3; ++k) t2(k, i) = t3(k, tl(i));
  i32 NT2 = ntris;
  TIN_BUILD_NEIGHBOURS(T2, NT2, NB2);

  // The region's outline, its touching rings joined.
  i32 nO = 0;
  const i32 st = TIN_BOUNDARY_PARTS(T2, NB2, NT2, g_outline, nO, kRegionOutline, g_pair_work);
  if (st != 0) return st;
  i32 fill = 0;
  TIN_RING_FILL(g_outline, nO, kRegionOutline, g_pair_work, fill);

  // Two pieces on either side of p-q, each one ring.
  i32 rec[4] = {0, 0, 0, 0};
  i32 npieces = 0;
  TIN_REGION_SPLIT_OUTLINE(PT, LD, IX, IY, g_outline, nO, p, q, rec, npieces, g_pair_work);
  i32 bridged = 0;
  if (npieces == 2)
    TIN_REGION_BRIDGE_PIECES(PT, LD, IX, IY, g_outline, nO, kRegionOutline, rec, npieces,
                             g_pair_work, NB2, bridged);
  TIN_BUILD_NEIGHBOURS(T2, NT2, NB2);
  if (npieces < 2) return 0;

  const i32 cap2 = std::min(ntris + kSpareTris, kRegionTris);
  i32 ear = 0;
  TIN_REGION_EAR_FILL(PT, LD, IX, IY, g_outline, rec, npieces, T2, NB2, NT2, cap2, tol, ear);
  if (ear == 2) return 0;
  if (ear != 0) {
    outcome = -1;  // the pieces would not fit the old triangles' columns
    return 0;
  }

  if (mode == 1) {
    // The links across p-q are cut, so that the swaps never take it away.
    i32 t = 0, s = 0;
    TIN_FIND_DIRECTED_EDGE(T2, NT2, p, q, t, s);
    const Mat<i32> nb2(NB2, 3, kRegionTris);
    if (t != 0) nb2(s, t) = 0;
    TIN_FIND_DIRECTED_EDGE(T2, NT2, q, p, t, s);
    if (t != 0) nb2(s, t) = 0;
    i32 n2 = 0;
    const i32 st2 = TIN_BOUNDARY_PARTS(T2, NB2, NT2, g_outline, n2, kRegionOutline, g_pair_work);
    if (st2 != 0) return st2;
    TIN_SWAP_PASSES(T2, NB2, NT2, PT, LD, IX, IY);
  }
  if (NT2 != ntris) TIN_REGION_REINSERT_LOST(PT, LD, IX, IY, T, tris, ntris, T2, NB2, NT2, tol);
  if (!rebuilt_region_fits(PT, LD, IX, IY, T, tris, ntris, T2, NT2)) {
    outcome = -1;
    return 0;
  }

  const Mat<i32> tw(T, 3, kUnknownCount);
  for (i32 i = 1; i <= NT2; ++i)
    for (i32 k = 1; k <= 3; ++k) tw(k, tl(i)) = t2(k, i);
  outcome = 1;
  return 0;
}

i32 TIN_REBUILD_REGION(i32* T, i32 NT, i32 p, i32 q, const f64* PT, i32 LD, i32 IX, i32 IY,
                       const i32* tris, i32 ntris, i32* T2, i32* NB2, f64 tol, i32 mode) {
  i32 outcome = 0;
  return TIN_REBUILD_REGION_B(T, NT, p, q, PT, LD, IX, IY, tris, ntris, T2, NB2, tol, mode,
                              outcome);
}

}  // namespace tarvik
