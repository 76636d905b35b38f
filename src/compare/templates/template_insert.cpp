// Template insertion by a seam along the template outline.
#include "compare/templates/template_insert.hpp"

#include <algorithm>
#include <cmath>

#include "base/scratch.hpp"
#include "compare/templates/placement.hpp"
#include "compare/templates/seam.hpp"
#include "overlay/overlay.hpp"
#include "planar/planar.hpp"
#include "tin/tin.hpp"

namespace tarvik {

namespace {

// The point tolerance of both plain insertions (single precision 1e-6).
constexpr f64 kInsertTol = kTol1e6f;
// Heights below this are missing.
constexpr f64 kMissingBelow = kNoValue + 9.0;

// Work lists of one call.
i32 g_seam[kTplListCap];
// The outline in base numbers, taken before noding and clipping alter g_seam, so it stays aligned
// with OL2 position for position. These file-wide lists are overwritten by the next insertion: two
// calls must not overlap.
i32 g_copy[kTplListCap];
// The outline in template numbers, filled for kStrictlyInside only; its zeros separate the parts.
i32 g_tnum[kTplListCap];
f64 g_xyz[3 * kTplListCap];

// The heights one segment gives the point j, if any.
inline void seam_height(const PointView<f64>& p, i32 j, f64 xa, f64 ya, f64 za, f64 xb, f64 yb,
                        f64 zb, f64 k, f64 b, f64 tol) {
  const f64 x = p.x(j), y = p.y(j);
  f64 z = kNoValue;
  bool on = true;
  // The ends are tried first, so a point within tol of one takes that end's own height instead of
  // an interpolated one.
  if (PLN_SAME_POINT(xa, ya, x, y, tol, tol) == 1) {
    z = za;
  } else if (PLN_SAME_POINT(xb, yb, x, y, tol, tol) == 1) {
    z = zb;
  } else if (PLN_SIDE_OF_SEG(xa, ya, xb, yb, k, b, x, y, tol) == 2 &&
             PLN_BBOX_TEST(xa, ya, xb, yb, x, y, tol) == 2) {
    // The line test alone would also accept points on the segment's extension; the box test
    // confines them to its extent.
    z = PLN_INTERP_Z(xa, ya, za, xb, yb, zb, x, y);
  } else {
    on = false;
  }
  // A template outline without height there leaves the base point's own.
  if (on && z >= kMissingBelow) p.z(j) = z;
}

// Chooses how the seam is clipped against the base outline OL. kStrictlyInside also writes the
// template outline's heights onto base points along it at the end.
enum class Variant { kInsideOrOn, kStrictlyInside };

// Cuts the base along the placed outline, removes the base triangles under it, then renumbers the
// template's triangles and appends them. OL is the base outline on entry and is rebuilt from the
// joined triangles. There is no rollback: a status set after the first check leaves the changes of
// the steps before it in the tables. Status 1 is a full point table, 4 a full triangle table, 5 a
// seam segment that could not be made an edge.
void insert_main(Variant variant, f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32& N, i32 NMAX, i32* T,
                 i32* NB, i32& NT, i32 NTMAX, i32* W, i32 WCAP, i32* OL, i32& NOL, i32 OLCAP,
                 f64* PT2, i32 LD2, i32 IX2, i32 IY2, i32 IZ2, i32 M, i32* T2, i32* NB2, i32& NT2,
                 i32 NTMAX2, const i32* OL2, i32 NOL2, f64 tx, f64 ty, f64 x0, f64 y0, f64 a, f64 s,
                 i32& status, f64 tol) {
  status = 0;
  // The work lists hold the template outline: a longer one is refused
  // before anything is changed.
  if (NOL2 > kTplListCap) {
    status = 3;
    return;
  }
  const i32 nol2 = NOL2 < 0 ? 0 : NOL2;
  f64 c = 0.0, sn = 0.0;
  TPL_SINCOS_DEG(a, c, sn);
  // PT2 is placed in place, so calling again with the same array would move, turn and scale it a
  // second time.
  TPL_TRANSFORM_POINTS(x0, y0, PT2, LD2, IX2, IY2, M, c, sn, s, tx, ty);

  const Vec<const i32> ol2(OL2, nol2);
  const Vec<i32> seam(g_seam, kTplListCap), tnum(g_tnum, kTplListCap);
  for (i32 i = 1; i <= nol2; ++i) seam(i) = ol2(i);
  if (variant == Variant::kStrictlyInside)
    for (i32 i = 1; i <= nol2; ++i) tnum(i) = ol2(i);
  i32 nseam = nol2;
  i32 st = 0;
  // From here g_seam holds base numbers. A base point already within tol is reused, which lets
  // both surfaces share vertices along the seam.
  TPL_BOUNDARY_INTO_BASE(PT, LD, IX, IY, IZ, N, NMAX, PT2, LD2, IX2, IY2, IZ2, g_seam, nseam, tol,
                         st);
  if (st != 0) {
    status = 1;
    return;
  }
  const Vec<i32> copy(g_copy, kTplListCap);
  // Copied now because the next steps change both the entries and the length of g_seam, while the
  // covered-triangle test and the renumbering need the whole outline.
  for (i32 i = 1; i <= nseam; ++i) copy(i) = seam(i);
  const i32 ncopy = nseam;

  // The split below judges a segment by its midpoint alone, so the seam and OL need common points
  // where they cross first; otherwise a segment partly inside would be kept or dropped whole.
  OVL_NODE_LISTS_B(PT, LD, IX, IY, IZ, N, NMAX, g_seam, nseam, kTplListCap, OL, NOL, OLCAP, st,
                   tol);
  if (st != 0) {
    status = st == 3 ? 1 : (st == 2 ? 2 : 3);
    return;
  }
  if (variant == Variant::kInsideOrOn) {
    TPL_SPLIT_BOUNDARY(PT, LD, IX, IY, OL, NOL, g_seam, nseam, kTplListCap, st);
  } else {
    PIP_CLIP_POLYLINE(PT, LD, IX, IY, OL, NOL, g_seam, nseam, kTplListCap, st);
  }
  if (st != 0) {
    status = 3;
    return;
  }
  TPL_CUT_BASE(T, NB, NT, NTMAX, PT, LD, IX, IY, IZ, N, NMAX, W, WCAP, g_seam, nseam, kTplListCap,
               tol, st);
  if (st != 0) {
    // Translates the cut's codes into this function's: a full triangle table, 2 there, becomes 4
    // here, and a full edge-pair list, 4 there, becomes 3.
    constexpr i32 kCut[6] = {0, 1, 4, 2, 3, 5};
    status = st >= 1 && st <= 5 ? kCut[st] : 3;
    return;
  }
  // Must follow the cut, since one centroid decides for a whole triangle, and must precede the
  // append, or the template's own triangles would be deleted too.
  TPL_REMOVE_COVERED_TRIANGLES(PT, LD, IX, IY, T, NT, NB, g_copy, ncopy);
  if (variant == Variant::kStrictlyInside) {
    const PointView<const f64> q(PT2, LD2, IX2, IY2, IZ2);
    const Vec<const i32> tnum(g_tnum, kTplListCap);
    const Mat<f64> xyz(g_xyz, 3, kTplListCap);
    for (i32 i = 1; i <= nol2; ++i) {
      const i32 p = tnum(i);
      // A separator leaves its column unset; TPL_SEAM_HEIGHTS skips segments that touch a zero and
      // so does not read it.
      if (p <= 0) continue;
      xyz(1, i) = q.x(p);
      xyz(2, i) = q.y(p);
      xyz(3, i) = q.z(p);
    }
  }
  // Pairs OL2 with g_copy: if OL2(2) is 7 and g_copy(2) is 120, every corner 7 in T2 becomes 120.
  // Columns keep their order, so NB2 still fits T2.
  TPL_COPY_TEMPLATE_POINTS(PT, LD, IX, IY, IZ, N, NMAX, PT2, LD2, IX2, IY2, IZ2, M, T2, NT2, OL2,
                           g_copy, nol2, st);
  if (st != 0) {
    status = 1;
    return;
  }
  // The work array holds one mark per base point here.
  if (static_cast<i64>(WCAP) * 2 < N) {
    status = 3;
    return;
  }
  // Points the cut added where the seam crosses base edges are not yet vertices of the template.
  // Inserting them gives both sides the same vertices, without which edges along the seam would
  // not match up.
  TPL_INSERT_MISSING_POINTS(PT, LD, IX, IY, IZ, N, W, T2, NB2, NT2, NTMAX2, g_seam, nseam, st, tol,
                            kNoValue);
  if (st != 0) {
    status = 4;
    return;
  }
  TPL_APPEND_TRIANGLES(T, NT, NTMAX, T2, NT2, st);
  if (st != 0) {
    status = 4;
    return;
  }
  // NB has no entries for the appended columns, and the base triangles along the seam still lack
  // their new neighbours, so the table is rebuilt from the shared vertex numbers.
  TIN_NEIGHBOURS_BY_VERTEX(T, NT, N, NB, W, WCAP);
  // The outline's edge pairs live in the work array too. An outline that
  // does not close bounds no TIN: where a seam could not be sewn in (a
  // template with features near the tolerance), triangles overlap and the
  // outline cannot be rebuilt.
  if (TIN_BOUNDARY_RINGS(T, NT, NB, OL, NOL, OLCAP < WCAP ? OLCAP : WCAP, W) != 0 ||
      !RING_PARTS_CLOSED(OL, NOL)) {
    status = 2;
    return;
  }
  // Runs last, when all seam points are in 1..N. It replaces the heights that reused base points
  // had kept. g_tnum serves only for its zeros here; the coordinates come from g_xyz.
  if (variant == Variant::kStrictlyInside && nol2 >= 2 && IZ > 0)
    TPL_SEAM_HEIGHTS(PT, LD, IX, IY, IZ, N, g_tnum, nol2, g_xyz, tol);
}

}  // namespace

// Tests each segment against all N points. Where several segments give a point a height, the last
// one in list order wins.
void TPL_SEAM_HEIGHTS_plain(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32 N, const i32* OLT, i32 NOL,
                            const f64* XYZ, f64 tol) {
  if (NOL < 2 || N < 1) return;
  const PointView<f64> p(PT, LD, IX, IY, IZ, N);
  const Vec<const i32> l(OLT, NOL);
  const Mat<const f64> xyz(XYZ, 3, NOL);
  for (i32 i = 1; i < NOL; ++i) {
    if (l(i) == 0 || l(i + 1) == 0) continue;
    const f64 xa = xyz(1, i), ya = xyz(2, i), za = xyz(3, i);
    const f64 xb = xyz(1, i + 1), yb = xyz(2, i + 1), zb = xyz(3, i + 1);
    f64 k = 0.0, b = 0.0;
    PLN_LINE_KB(xa, ya, xb, yb, k, b);
    for (i32 j = 1; j <= N; ++j) seam_height(p, j, xa, ya, za, xb, yb, zb, k, b, tol);
  }
}

// Gives the plain scan's result with fewer tests. Segments keep their order, so the last still
// wins, and within one segment a point's height does not depend on the others, so visiting them by
// x changes nothing. Only z is written, which keeps the sort by x valid.
void TPL_SEAM_HEIGHTS(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32 N, const i32* OLT, i32 NOL,
                      const f64* XYZ, f64 tol) {
  if (NOL < 2 || N < 1) return;
  Scratch<i32> order(N);
  // The negated test also catches a NaN tol, for which no x window could be formed.
  if (!order.ok() || !(tol >= 0.0)) {
    TPL_SEAM_HEIGHTS_plain(PT, LD, IX, IY, IZ, N, OLT, NOL, XYZ, tol);
    return;
  }
  const PointView<f64> p(PT, LD, IX, IY, IZ, N);
  // The points with a finite x in order of x; the others are met by every
  // segment, as the plain scan would.
  i32 nsorted = 0, nother = 0;
  // One array is filled from both ends: with N = 5 and points 2 and 4 not finite, order becomes 1,
  // 3, 5, 4, 2.
  for (i32 j = 1; j <= N; ++j) {
    if (std::isfinite(p.x(j)))
      order[nsorted++] = j;
    else
      order[N - 1 - nother++] = j;
  }
  // NaN would break the ordering std::sort requires, hence the separation above; equal x values
  // are ordered by point number.
  std::sort(order.data(), order.data() + nsorted,
            [&](i32 u, i32 v) { return p.x(u) < p.x(v) || (p.x(u) == p.x(v) && u < v); });
  const Vec<const i32> l(OLT, NOL);
  const Mat<const f64> xyz(XYZ, 3, NOL);
  for (i32 i = 1; i < NOL; ++i) {
    if (l(i) == 0 || l(i + 1) == 0) continue;
    const f64 xa = xyz(1, i), ya = xyz(2, i), za = xyz(3, i);
    const f64 xb = xyz(1, i + 1), yb = xyz(2, i + 1), zb = xyz(3, i + 1);
    f64 k = 0.0, b = 0.0;
    PLN_LINE_KB(xa, ya, xb, yb, k, b);
    // Only points within tol of the segment's x range can take a height.
    const f64 lo = std::fmin(xa, xb) - tol, hi = std::fmax(xa, xb) + tol;
    // fmin and fmax ignore a single NaN, so two NaN ends, or an infinity cancelled by tol, lead
    // here; a binary search on NaN would be meaningless.
    if (std::isnan(lo) || std::isnan(hi)) {
      for (i32 j = 1; j <= N; ++j) seam_height(p, j, xa, ya, za, xb, yb, zb, k, b, tol);
      continue;
    }
    // With xa = 2, xb = 5 and tol = 0.5 the window is 1.5 to 5.5: of points at x = 1, 2, 4 and 6,
    // those at 2 and 4 are tested.
    const i32* first = std::lower_bound(order.data(), order.data() + nsorted, lo,
                                        [&](i32 u, f64 v) { return p.x(u) < v; });
    for (const i32* q = first; q < order.data() + nsorted && p.x(*q) <= hi; ++q)
      seam_height(p, *q, xa, ya, za, xb, yb, zb, k, b, tol);
    for (i32 m = 0; m < nother; ++m)
      seam_height(p, order[N - 1 - m], xa, ya, za, xb, yb, zb, k, b, tol);
  }
}

void TPL_INSERT_1_MAIN(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32& N, i32 NMAX, i32* T, i32* NB,
                       i32& NT, i32 NTMAX, i32* W, i32 WCAP, i32* OL, i32& NOL, i32 OLCAP, f64* PT2,
                       i32 LD2, i32 IX2, i32 IY2, i32 IZ2, i32 M, i32* T2, i32* NB2, i32& NT2,
                       i32 NTMAX2, const i32* OL2, i32 NOL2, f64 tx, f64 ty, f64 x0, f64 y0, f64 a,
                       f64 s, i32& status, f64 tol) {
  // Seam segments lying on OL are kept as well, and reused base points keep any height they have.
  insert_main(Variant::kInsideOrOn, PT, LD, IX, IY, IZ, N, NMAX, T, NB, NT, NTMAX, W, WCAP, OL, NOL,
              OLCAP, PT2, LD2, IX2, IY2, IZ2, M, T2, NB2, NT2, NTMAX2, OL2, NOL2, tx, ty, x0, y0, a,
              s, status, tol);
}

void TPL_INSERT_3_MAIN(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32& N, i32 NMAX, i32* T, i32* NB,
                       i32& NT, i32 NTMAX, i32* W, i32 WCAP, i32* OL, i32& NOL, i32 OLCAP, f64* PT2,
                       i32 LD2, i32 IX2, i32 IY2, i32 IZ2, i32 M, i32* T2, i32* NB2, i32& NT2,
                       i32 NTMAX2, const i32* OL2, i32 NOL2, f64 tx, f64 ty, f64 x0, f64 y0, f64 a,
                       f64 s, i32& status, f64 tol) {
  insert_main(Variant::kStrictlyInside, PT, LD, IX, IY, IZ, N, NMAX, T, NB, NT, NTMAX, W, WCAP, OL,
              NOL, OLCAP, PT2, LD2, IX2, IY2, IZ2, M, T2, NB2, NT2, NTMAX2, OL2, NOL2, tx, ty, x0,
              y0, a, s, status, tol);
}

// Runs with the fixed kInsertTol; the caller must look at the returned status, as the tables may
// have changed even when it is not 0.
i32 TPL_INSERT_1(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32& N, i32 NMAX, i32* T, i32* NB,
                 i32& NT, i32 NTMAX, i32* W, i32 WCAP, i32* OL, i32& NOL, i32 OLCAP, f64* PT2,
                 i32 LD2, i32 IX2, i32 IY2, i32 IZ2, i32 M, i32* T2, i32* NB2, i32& NT2, i32 NTMAX2,
                 const i32* OL2, i32 NOL2, f64 tx, f64 ty, f64 x0, f64 y0, f64 a, f64 s) {
  i32 status = 0;
  TPL_INSERT_1_MAIN(PT, LD, IX, IY, IZ, N, NMAX, T, NB, NT, NTMAX, W, WCAP, OL, NOL, OLCAP, PT2,
                    LD2, IX2, IY2, IZ2, M, T2, NB2, NT2, NTMAX2, OL2, NOL2, tx, ty, x0, y0, a, s,
                    status, kInsertTol);
  return status;
}

i32 TPL_INSERT_3(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32& N, i32 NMAX, i32* T, i32* NB,
                 i32& NT, i32 NTMAX, i32* W, i32 WCAP, i32* OL, i32& NOL, i32 OLCAP, f64* PT2,
                 i32 LD2, i32 IX2, i32 IY2, i32 IZ2, i32 M, i32* T2, i32* NB2, i32& NT2, i32 NTMAX2,
                 const i32* OL2, i32 NOL2, f64 tx, f64 ty, f64 x0, f64 y0, f64 a, f64 s) {
  i32 status = 0;
  TPL_INSERT_3_MAIN(PT, LD, IX, IY, IZ, N, NMAX, T, NB, NT, NTMAX, W, WCAP, OL, NOL, OLCAP, PT2,
                    LD2, IX2, IY2, IZ2, M, T2, NB2, NT2, NTMAX2, OL2, NOL2, tx, ty, x0, y0, a, s,
                    status, kInsertTol);
  return status;
}

}  // namespace tarvik
