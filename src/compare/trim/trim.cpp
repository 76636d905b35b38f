// Trimming a surface to a region contour, cutting a region out of it, and the
// drivers that read the region from a coordinate polyline.
#include "compare/trim/trim.hpp"

#include <cstdint>

#include "compare/trim/region_contour.hpp"
#include "overlay/overlay.hpp"
#include "planar/planar.hpp"
#include "tin/edit/insert_existing.hpp"
#include "tin/tin.hpp"

namespace tarvik {

namespace {

// Answers of the point-in-ring tests.
constexpr i32 kOutside = 0;
// Answer of PIP_RING_ALL and RingIndex::test when their crossing table overflows; it is no
// position, so it is replaced by the answer of parity_side.
constexpr i32 kCrossingsFull = 3;

inline i32 absv(i32 v) { return v < 0 ? -v : v; }

void make_positive(i32* L, i32 n) {
  if (n <= 0) return;
  const Vec<i32> l(L, n);
  for (i32 i = 1; i <= n; ++i) l(i) = absv(l(i));
}

// Even-odd count of the contour segments that cross the horizontal through
// (px, py) left of it (half-open in y, so a vertex on the line counts once):
// 1 inside, 0 outside. Used where the crossing table of the tolerant test
// overflows; it keeps no table.
i32 parity_side(const i32* C, i32 nC, const f64* PT, i32 LD, i32 IX, i32 IY, f64 px, f64 py) {
  const PointView<const f64> p(PT, LD, IX, IY);
  const Vec<const i32> c(C, nC);
  bool inside = false;
  for (i32 i = 1; i < nC; ++i) {
    const i32 a = absv(c(i)), b = absv(c(i + 1));
    // A 0 separates two parts, so no segment joins the entries around it.
    if (a == 0 || b == 0) continue;
    const f64 y1 = p.y(a), y2 = p.y(b);
    // Skips a segment with both ends on the same side, which also drops horizontal ones and keeps
    // y2 - y1 from being 0 below. With py = 5, a chain through y = 0, 5, 10 counts once: 0 to 5 is
    // skipped because 5 > 5 is false, and 5 to 10 counts.
    if ((y1 > py) == (y2 > py)) continue;
    const f64 x = p.x(a) + (py - y1) * (p.x(b) - p.x(a)) / (y2 - y1);
    if (x < px) inside = !inside;
  }
  return inside ? 1 : 0;
}

// The first vertex may carry a deletion mark as its sign, so it is read by absolute value.
f64 centroid_x(const PointView<const f64>& p, const Mat<i32>& t, i32 k) {
  return ((p.x(absv(t(1, k))) + p.x(t(2, k))) + p.x(t(3, k))) / 3.0;
}
f64 centroid_y(const PointView<const f64>& p, const Mat<i32>& t, i32 k) {
  return ((p.y(absv(t(1, k))) + p.y(t(2, k))) + p.y(t(3, k))) / 3.0;
}

// Marks the triangles whose centroid side(x, y) places outside; the number
// marked.
template <class Side>
i32 mark_outside(const f64* PT, i32 LD, i32 IX, i32 IY, i32* T, i32 NT, const Side& side) {
  if (NT <= 0) return 0;
  const PointView<const f64> p(PT, LD, IX, IY);
  const Mat<i32> t(T, 3, NT);
  i32 marked = 0;
  for (i32 k = 1; k <= NT; ++k) {
    // Only the answer 0 marks a triangle, so one whose centroid is on the contour (2) counts with
    // the inside. The sign is toggled, so first vertices must be positive on entry for a negative
    // one to mean outside.
    if (side(centroid_x(p, t, k), centroid_y(p, t, k)) == kOutside) {
      t(1, k) = -t(1, k);
      ++marked;
    }
  }
  return marked;
}

// Turns the marks of mark_outside into their complement: the triangles inside or on the contour
// become the marked ones. Point numbers start at 1, so a first vertex is never 0 and its sign
// always tells.
void flip_marks(i32* T, i32 NT) {
  if (NT <= 0) return;
  const Mat<i32> t(T, 3, NT);
  for (i32 k = 1; k <= NT; ++k) t(1, k) = -t(1, k);
}

// The banded point-in-ring test, with the parity count where it overflows.
struct BandedSide {
  RingIndex index;
  const i32* C;
  i32 nC;
  const f64* PT;
  i32 LD, IX, IY;
  i32 operator()(f64 x, f64 y) const {
    const i32 r = index.test(x, y);
    return r == kCrossingsFull ? parity_side(C, nC, PT, LD, IX, IY, x, y) : r;
  }
};

}  // namespace

i32 RGN_CENTROID_SIDE(const i32* C, i32 nC, const f64* PT, i32 LD, i32 IX, i32 IY, f64 px, f64 py,
                      f64 tol) {
  const i32 r = PIP_RING_ALL(C, nC, PT, LD, IX, IY, px, py, tol);
  return r == kCrossingsFull ? parity_side(C, nC, PT, LD, IX, IY, px, py) : r;
}

void RGN_DELETE_OUTSIDE_TRIANGLES_plain(const f64* PT, i32 LD, i32 IX, i32 IY, i32* T, i32& NT,
                                        const i32* C, i32 nC, f64 tol) {
  const i32 marked = mark_outside(PT, LD, IX, IY, T, NT, [&](f64 x, f64 y) {
    return RGN_CENTROID_SIDE(C, nC, PT, LD, IX, IY, x, y, tol);
  });
  if (marked > 0) TIN_DROP_DELETED(T, NT);
}

void RGN_DELETE_INSIDE_TRIANGLES_plain(const f64* PT, i32 LD, i32 IX, i32 IY, i32* T, i32& NT,
                                       const i32* C, i32 nC, f64 tol) {
  mark_outside(PT, LD, IX, IY, T, NT,
               [&](f64 x, f64 y) { return RGN_CENTROID_SIDE(C, nC, PT, LD, IX, IY, x, y, tol); });
  // The count from mark_outside is not used, since it counts the triangles that stay. With NT = 10
  // and 4 outside, the flip leaves 6 marked and the compaction brings NT to 4.
  flip_marks(T, NT);
  TIN_DROP_DELETED(T, NT);
}

void RGN_DELETE_OUTSIDE_TRIANGLES(const f64* PT, i32 LD, i32 IX, i32 IY, i32* T, i32& NT,
                                  const i32* C, i32 nC, f64 tol) {
  // The index is built once for the contour and then answers for all NT centroids; C and PT must
  // stay unchanged meanwhile.
  const BandedSide side{RingIndex(C, nC, PT, LD, IX, IY, tol), C, nC, PT, LD, IX, IY};
  if (mark_outside(PT, LD, IX, IY, T, NT, side) > 0) TIN_DROP_DELETED(T, NT);
}

void RGN_DELETE_INSIDE_TRIANGLES(const f64* PT, i32 LD, i32 IX, i32 IY, i32* T, i32& NT,
                                 const i32* C, i32 nC, f64 tol) {
  const BandedSide side{RingIndex(C, nC, PT, LD, IX, IY, tol), C, nC, PT, LD, IX, IY};
  mark_outside(PT, LD, IX, IY, T, NT, side);
  flip_marks(T, NT);
  TIN_DROP_DELETED(T, NT);
}

i32 RGN_SELECT_BBOX_TRIANGLES(const f64* PT, i32 LD, i32 IX, i32 IY, const i32* C, i32 nC,
                              const i32* S, i32 nS, i32* TN, i32& nTN, i32 capN) {
  nTN = 0;
  f64 xmin = 0.0, ymin = 0.0, xmax = 0.0, ymax = 0.0;
  TIN_BBOX(PT, LD, IX, IY, C, nC, xmin, ymin, xmax, ymax);
  if (nS <= 0) return 0;
  const PointView<const f64> p(PT, LD, IX, IY);
  const Mat<const i32> s(S, 3, nS);
  const Mat<i32> tn(TN, 3, capN < 0 ? 0 : capN);
  for (i32 k = 1; k <= nS; ++k) {
    const i32 a = s(1, k), b = s(2, k), c = s(3, k);
    const f64 x1 = p.x(a), x2 = p.x(b), x3 = p.x(c);
    const f64 y1 = p.y(a), y2 = p.y(b), y3 = p.y(c);
    // Dropped only when all three corners are strictly beyond the same side: with xmin = 0,
    // corners at -3, -1 and 0 keep the triangle. One that passes diagonally by a corner of the box
    // is kept too, which costs room in TN but loses nothing that the box meets.
    if (x1 < xmin && x2 < xmin && x3 < xmin) continue;
    if (x1 > xmax && x2 > xmax && x3 > xmax) continue;
    if (y1 < ymin && y2 < ymin && y3 < ymin) continue;
    if (y1 > ymax && y2 > ymax && y3 > ymax) continue;
    if (nTN >= capN) return 1;
    ++nTN;
    tn(1, nTN) = a;
    tn(2, nTN) = b;
    tn(3, nTN) = c;
  }
  return 0;
}

bool RGN_WORK_FITS(i32 capW, i32 NMAX, i32 capOL, i32 mode) {
  if (capW < capOL) return false;
  // A pair is two i32 and the marks need one i32 per point: NMAX = 1001 asks for capW >= 501, as
  // 500 pairs give only 1000. The product is taken in i64 because 2 * capW can pass the i32 range.
  return mode == 0 || 2 * static_cast<i64>(capW) >= NMAX;
}

// The order is fixed: contour and outline are noded, the noded contour is validated, mode decides
// how it enters the TIN, triangles are dropped by centroid, then links and outline are rebuilt.
// With mode 0 the contour is not inserted, so triangles across it stay or go whole. A failure
// after the first check returns at once, and what was changed until then is not restored.
void RGN_INSERT_AND_KEEP(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32& N, i32 NMAX, i32* T, i32* NB,
                         i32& NT, i32 NTMAX, i32* OL, i32& nOL, i32 capOL, i32* W, i32 capW, i32* C,
                         i32& nC, i32 capC, f64 tol, i32 mode, i32 keep_inside, i32& status,
                         i32& outline_failed) {
  status = 0;
  outline_failed = 0;
  if (!RGN_WORK_FITS(capW, NMAX, capOL, mode)) {
    status = kTrimWorkTooSmall;
    return;
  }
  // -INT32_MIN does not fit an i32, so that mode is taken as INT32_MAX.
  const i32 m = mode == INT32_MIN ? INT32_MAX : absv(mode);
  // Crossings of the contour with the outline become vertices of both.
  i32 st = 0;
  OVL_NODE_TWO(PT, LD, IX, IY, IZ, N, NMAX, C, nC, capC, OL, nOL, capOL, tol, m, st);
  // The codes are renumbered for the caller: 1 becomes 6, 2 stays 2 and 3 becomes 1.
  if (st == 1 || st == 2 || st == 3) {
    // A full point table stops the noding half done: it is reported too.
    status = st == 1 ? 6 : st == 2 ? 2 : 1;
    return;
  }
  if (RING_VALIDATE(PT, LD, IX, IY, C, nC, capC) != 0) {
    status = 7;
    return;
  }
  if (mode > 0) {
    TIN_EMBED_BREAKLINES_B(PT, LD, IX, IY, IZ, N, NMAX, T, NB, NT, NTMAX, OL, nOL, capOL, W, capW,
                           C, nC, capC, m, tol, st);
    if (st != 0) {
      // Maps the embedding's codes to those of this method: st 2 gives 6, st 5 gives 2, and a
      // non-zero code outside 1..5 gives 3.
      static constexpr i32 kEmbedStatus[6] = {0, 1, 6, 3, 4, 2};
      status = st >= 1 && st <= 5 ? kEmbedStatus[st] : 3;
      return;
    }
  } else if (mode < 0) {
    // Table points on the contour become its vertices first, then the contour's vertices enter the
    // TIN, then segments are forced: a segment can become an edge only when both its ends are
    // vertices of the TIN.
    if (OVL_NODE_POINTS(C, nC, capC, PT, LD, IX, IY, IZ, N, tol, m) != 0) {
      status = 1;
      return;
    }
    // The work array holds one mark per point here.
    TIN_ADD_LIST_POINTS_B_KEEP_COUNT(PT, LD, IX, IY, IZ, N, W, T, NB, NT, NTMAX, C, nC, st, tol,
                                     kNoValue, m);
    if (st != 0) {
      status = 4;
      return;
    }
    TIN_FORCE_SEGS_INSIDE(T, NT, OL, nOL, PT, LD, IX, IY, C, nC, tol, st);
    // The forcing marks the segments it considered: the contour leaves as
    // point numbers.
    make_positive(C, nC);
    // Tested after the signs are removed, so C holds plain point numbers on the failing path too.
    if (st != 0) {
      status = 3;
      return;
    }
  }
  if (keep_inside != 0) {
    RGN_DELETE_OUTSIDE_TRIANGLES(PT, LD, IX, IY, T, NT, C, nC, tol);
  } else {
    RGN_DELETE_INSIDE_TRIANGLES(PT, LD, IX, IY, T, NT, C, nC, tol);
  }
  // Dropping triangles moves others into the holes and leaves NB stale, and the outline rebuild
  // below works from NB.
  TIN_BUILD_NEIGHBOURS(T, NT, NB);
  // Status 3 can also come from the embedding or the forcing, so outline_failed tells this case
  // apart. The triangles are already trimmed by then.
  if (TIN_BOUNDARY_RINGS(T, NT, NB, OL, nOL, capOL, W) != 0) {
    status = 3;
    outline_failed = 1;
  }
}

void RGN_INSERT_AND_KEEP_INSIDE(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32& N, i32 NMAX, i32* T,
                                i32* NB, i32& NT, i32 NTMAX, i32* OL, i32& nOL, i32 capOL, i32* W,
                                i32 capW, i32* C, i32& nC, i32 capC, f64 tol, i32 mode,
                                i32& status) {
  i32 outline_failed = 0;
  RGN_INSERT_AND_KEEP(PT, LD, IX, IY, IZ, N, NMAX, T, NB, NT, NTMAX, OL, nOL, capOL, W, capW, C, nC,
                      capC, tol, mode, 1, status, outline_failed);
}

void RGN_INSERT_AND_KEEP_OUTSIDE(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32& N, i32 NMAX, i32* T,
                                 i32* NB, i32& NT, i32 NTMAX, i32* OL, i32& nOL, i32 capOL, i32* W,
                                 i32 capW, i32* C, i32& nC, i32 capC, f64 tol, i32 mode,
                                 i32& status) {
  i32 outline_failed = 0;
  RGN_INSERT_AND_KEEP(PT, LD, IX, IY, IZ, N, NMAX, T, NB, NT, NTMAX, OL, nOL, capOL, W, capW, C, nC,
                      capC, tol, mode, 0, status, outline_failed);
}

namespace {

i32 trim(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32& N, i32 NMAX, i32* T, i32* NB, i32& NT,
         i32 NTMAX, i32* OL, i32& nOL, i32 capOL, i32* W, i32 capW, const f64* R, i32 dim, i32 n,
         i32* C, i32& nC, i32 capC, i32* ORDER, f64 tol, i32 mode, i32 keep_inside) {
  // Both checks stand before the polyline is read, because the reading already appends points to
  // PT and writes C and ORDER.
  if (dim != 2 && dim != 3) return -1;
  if (!RGN_WORK_FITS(capW, NMAX, capOL, mode)) return kTrimWorkTooSmall;
  i32 status = 0;
  RGN_POLYLINE_TO_CONTOUR(R, dim, n, PT, LD, IX, IY, IZ, N, NMAX, C, nC, capC, ORDER, tol, status);
  if (status != 0) return status;
  i32 outline_failed = 0;
  RGN_INSERT_AND_KEEP(PT, LD, IX, IY, IZ, N, NMAX, T, NB, NT, NTMAX, OL, nOL, capOL, W, capW, C, nC,
                      capC, tol, mode, keep_inside, status, outline_failed);
  return status;
}

// Leaves S as it is and trims a copy in TN, but new points still go into the shared table PT and
// raise N. The contour must be read first, since its box selects the triangles to copy.
i32 copy_and_trim(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32& N, i32 NMAX, const i32* S, i32 nS,
                  i32* W, i32 capW, const f64* R, i32 dim, i32 n, i32* C, i32& nC, i32 capC,
                  i32* ORDER, f64 tol, i32 mode, i32* TN, i32* NBN, i32& nTN, i32 capN, i32* OL,
                  i32& nOL, i32 capOL, i32 keep_inside) {
  if (dim != 2 && dim != 3) return -1;
  if (!RGN_WORK_FITS(capW, NMAX, capOL, mode)) return kTrimWorkTooSmall;
  i32 status = 0;
  RGN_POLYLINE_TO_CONTOUR(R, dim, n, PT, LD, IX, IY, IZ, N, NMAX, C, nC, capC, ORDER, tol, status);
  if (status != 0) return status;
  if (RGN_SELECT_BBOX_TRIANGLES(PT, LD, IX, IY, C, nC, S, nS, TN, nTN, capN) != 0) return 7;
  // The copy has its own triangle numbering, so its links are built afresh before its outline is
  // derived from them.
  TIN_BUILD_NEIGHBOURS(TN, nTN, NBN);
  // The noding needs the whole outline of the copy.
  if (TIN_BOUNDARY_RINGS(TN, nTN, NBN, OL, nOL, capOL, W) != 0) return 2;
  i32 outline_failed = 0;
  // capN is the triangle limit from here on, so TN needs room beyond the selected triangles for
  // those the insertion adds.
  RGN_INSERT_AND_KEEP(PT, LD, IX, IY, IZ, N, NMAX, TN, NBN, nTN, capN, OL, nOL, capOL, W, capW, C,
                      nC, capC, tol, mode, keep_inside, status, outline_failed);
  return status;
}

}  // namespace

i32 RGN_TRIM_KEEP_INSIDE(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32& N, i32 NMAX, i32* T, i32* NB,
                         i32& NT, i32 NTMAX, i32* OL, i32& nOL, i32 capOL, i32* W, i32 capW,
                         const f64* R, i32 dim, i32 n, i32* C, i32& nC, i32 capC, i32* ORDER,
                         f64 tol, i32 mode) {
  return trim(PT, LD, IX, IY, IZ, N, NMAX, T, NB, NT, NTMAX, OL, nOL, capOL, W, capW, R, dim, n, C,
              nC, capC, ORDER, tol, mode, 1);
}

// Passing keep_inside 0 also removes the triangles whose centroid lies on the contour.
i32 RGN_TRIM_KEEP_OUTSIDE(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32& N, i32 NMAX, i32* T,
                          i32* NB, i32& NT, i32 NTMAX, i32* OL, i32& nOL, i32 capOL, i32* W,
                          i32 capW, const f64* R, i32 dim, i32 n, i32* C, i32& nC, i32 capC,
                          i32* ORDER, f64 tol, i32 mode) {
  return trim(PT, LD, IX, IY, IZ, N, NMAX, T, NB, NT, NTMAX, OL, nOL, capOL, W, capW, R, dim, n, C,
              nC, capC, ORDER, tol, mode, 0);
}

i32 RGN_COPY_AND_TRIM_INSIDE(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32& N, i32 NMAX,
                             const i32* S, i32 nS, i32* W, i32 capW, const f64* R, i32 dim, i32 n,
                             i32* C, i32& nC, i32 capC, i32* ORDER, f64 tol, i32 mode, i32* TN,
                             i32* NBN, i32& nTN, i32 capN, i32* OL, i32& nOL, i32 capOL) {
  return copy_and_trim(PT, LD, IX, IY, IZ, N, NMAX, S, nS, W, capW, R, dim, n, C, nC, capC, ORDER,
                       tol, mode, TN, NBN, nTN, capN, OL, nOL, capOL, 1);
}

// The copy is selected by the contour's box here too, so triangles of S wholly beyond one side of
// that box are absent from TN although they lie outside the region.
i32 RGN_COPY_AND_TRIM_OUTSIDE(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32& N, i32 NMAX,
                              const i32* S, i32 nS, i32* W, i32 capW, const f64* R, i32 dim, i32 n,
                              i32* C, i32& nC, i32 capC, i32* ORDER, f64 tol, i32 mode, i32* TN,
                              i32* NBN, i32& nTN, i32 capN, i32* OL, i32& nOL, i32 capOL) {
  return copy_and_trim(PT, LD, IX, IY, IZ, N, NMAX, S, nS, W, capW, R, dim, n, C, nC, capC, ORDER,
                       tol, mode, TN, NBN, nTN, capN, OL, nOL, capOL, 0);
}

}  // namespace tarvik
