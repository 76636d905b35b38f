// The main triangulation: duplicates removed, a boundary chosen (none, the
// convex hull or the caller's rings), the points inserted over a bucket grid
// from an auxiliary rectangle, the boundary edges forced, the outside
// triangles deleted and missing heights filled.
#pragma once

#include "base/constants.hpp"
#include "base/table_view.hpp"
#include "tin/tin.hpp"

namespace tarvik {

// Duplicates, extremes, boundary (mode 0 hull, 1 none, 2/3 coordinates) and
// bucket grid. err: 0 done, 1 point table or hull list full, 2 BND full.
void TIN_TRIANGULATE_PREPARE(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32& N, i32 NMAX, i8* FL,
                             const f64* BXY, i32 D, i32 NBXY, i32 mode, i32* BND, i32& NBND,
                             i32 NBMAX, i32* CELL, i32 NCELL, i32* NEXT, f64* G, i32& ixmin,
                             i32& ixmax, i32& iymin, i32& iymax, i32& izmin, i32& izmax, i32& err);
// Runs the mode that NBND selects (0 none, < 0 hull, > 0 rings). 0 done,
// 1 T full, 2 the outline did not fit into BND or the point test against
// the rings failed. spare1 and spare2 are not read.
// The run goes on a private copy of the points numbered in insertion order
// (cell by cell), so that consecutive insertions touch neighbouring memory;
// tables the copy cannot hold, or whose cells do not list their points in
// ascending order, take the plain dispatch.
i32 TIN_TRIANGULATE_DISPATCH(f64* PT, i32 LD, i32 IX, i32 IY, i32 spare1, i32 spare2, i32& N,
                             i8* FL, i32* T, i32* NB, i32& NT, i32 NTMAX, i32* BND, i32& NBND,
                             i32 NBMAX, i32* W, i32* CELL, i32* NEXT, f64* G);
// The renumbered copy of a TIN_TRIANGULATE_DISPATCH_HELD run, for a caller
// that goes on working on the triangles in the run's numbers. While held,
// T's entries 1..n0 are the run's numbers: perm() turns them into the
// caller's (perm()[v - 1] for run number v), inv() the caller's into the
// run's (inv()[p - 1] for caller number p); numbers above n0 are the
// caller's. The reservations last as long as the object (declare it before
// any other Scratch of the caller's body).
struct DispatchNumbers {
  static constexpr i32 kCorners = 4;
  Scratch<f64> xy;
  Scratch<i8> fl;
  Scratch<i32> numbers;
  i32 n0 = 0;
  bool held = false;
  const i32* perm() const { return numbers.data(); }
  const i32* inv() const { return numbers.data() + 2 * (static_cast<i64>(n0) + kCorners); }
  // T(1..3, 1..NT) back in the caller's numbers (entries 1..n0, as the
  // dispatch gives them back); nothing when not held.
  void to_caller(i32* T, i32 NT);
};
// TIN_TRIANGULATE_DISPATCH that, with hold, leaves T in the renumbered run's
// numbers when the run went that way and ended with 0 (run.held; every other
// result, flag, corner point and BND as TIN_TRIANGULATE_DISPATCH gives them).
// run: a fresh object, used for one call.
i32 TIN_TRIANGULATE_DISPATCH_HELD(f64* PT, i32 LD, i32 IX, i32 IY, i32 spare1, i32 spare2, i32& N,
                                  i8* FL, i32* T, i32* NB, i32& NT, i32 NTMAX, i32* BND, i32& NBND,
                                  i32 NBMAX, i32* W, i32* CELL, i32* NEXT, f64* G, bool hold,
                                  DispatchNumbers& run);
// TIN_TRIANGULATE_DISPATCH on the caller's table as it is: the reference of
// the renumbered run (the same result, tables, BND, flags and corner points).
i32 TIN_TRIANGULATE_DISPATCH_plain(f64* PT, i32 LD, i32 IX, i32 IY, i32 spare1, i32 spare2, i32& N,
                                   i8* FL, i32* T, i32* NB, i32& NT, i32 NTMAX, i32* BND, i32& NBND,
                                   i32 NBMAX, i32* W, i32* CELL, i32* NEXT, f64* G);
// Triangulation of the points inside the rings BND(1..NBND) with the ring
// edges forced. status: 0 done, 1 T full (N then still counts the corner
// points), 2 the point test failed (no triangles, flags as on entry).
void TIN_TRIANGULATE_IN_BOUNDARY(f64* PT, i32 LD, i32 IX, i32 IY, i32 spare1, i32 spare2, i32& N,
                                 i8* FL, i32* T, i32* NB, i32& NT, i32 NTMAX, i32* BND, i32 NBND,
                                 i32& status, i32* WT, i32* WNB, i32* R2, i32* CELL, i32* NEXT,
                                 f64* G);
// Triangulation inside the closed hull ring BND(1..NBND) with its edges
// forced. status 1 when T is full (N then still counts the corner points).
// A ring point that the insertion left out (flag -11) is named in BND by
// the nearest vertex within 0.00001 of it on both axes, which stands for it
// (its edges then to be had), or passed over where that vertex is on the
// ring already; an entry that then repeats the one before it goes, and
// NBND counts what is left. Where the tolerant forcing passed a ring edge
// over and its result is no TIN of the hull, the ring, or failing that the
// exact hull of the vertices, is forced by exact signs (BND then names the
// ring forced). A ring of three entries or fewer (all points on one line)
// gives NT = 0.
void TIN_TRIANGULATE_IN_HULL(f64* PT, i32 LD, i32 IX, i32 IY, i32& N, i8* FL, i32* T, i32* NB,
                             i32& NT, i32 NTMAX, i32* BND, i32& NBND, i32 NBMAX, i32& status,
                             i32* WT, i32* WNB, i32* R2, i32* CELL, i32* NEXT, f64* G);
// Extremes over the nonzero entries of BND(1..NBND); 1e9 / -1e9 when empty.
void TIN_BOUNDARY_BBOX(const f64* PT, i32 LD, i32 IX, i32 IY, const i32* BND, i32 NBND, f64& xmin,
                       f64& ymin, f64& xmax, f64& ymax);
// 0 when (x, y) lies outside the box, else PIP_RING_ALL: 0 outside, 1
// inside, 2 on the rings, 3 crossing table full.
i32 TIN_POINT_VS_BOUNDARY(const i32* BND, i32 NBND, const f64* PT, i32 LD, i32 IX, i32 IY, f64 x,
                          f64 y, f64 tol, f64 xmin, f64 ymin, f64 xmax, f64 ymax);
// R(i) = TIN_POINT_VS_BOUNDARY(..., XY(1, i), XY(2, i), ...) for i = 1..n,
// the ring edges indexed by bands of y once for all the points.
void TIN_POINTS_VS_BOUNDARY(const i32* BND, i32 NBND, const f64* PT, i32 LD, i32 IX, i32 IY,
                            const f64* XY, i32 n, f64 tol, f64 xmin, f64 ymin, f64 xmax, f64 ymax,
                            i32* R);

}  // namespace tarvik
