// Removing the overlaps from a large triangle list in windows: each triangle
// is turned clockwise, the triangles that overlap it are collected and the
// group is replaced by a clean triangulation of its area. Lists of more than
// 200 triangles are first put into a spatial order (points sorted by x and
// y, triangles renumbered and sorted by their smallest vertex) and worked
// through in windows of 200 triangles.
#pragma once

#include "base/constants.hpp"
#include "base/table_view.hpp"
#include "tin/tin.hpp"

namespace tarvik {

// Sorts the records first..last of the i32 table A[ncols, *] into ascending
// order of entry key by a Shell sort with the gaps 2^j - 1 (not stable).
void LST_SHELL_SORT_ROWS(i32* A, i32 ncols, i32 first, i32 last, i32 key);
// Rotates triangle t cyclically so that its smallest vertex number comes
// first (a tie keeps the earlier slot); the orientation stays.
void TIN_ROTATE_TO_SMALLEST(i32* T, i32 t);
// Sorts the points first..N of PT by the key rows keys(1..nkeys) (whole
// columns move), a later key deciding within runs that agree within tol in
// every earlier key with the run's first point; W(2, r) = the former number
// of the point now numbered r, W(1, r) = r.
void TIN_WINDOW_SORT_POINTS(f64* PT, i32 LD, const i32* keys, i32 nkeys, i32 first, i32 N, f64 tol,
                            i32* W);
// Puts the points into (x, y) order and the triangles into the order of
// their smallest vertex; W(1, p) = the new number of the former point p.
void TIN_WINDOW_ORDER(f64* PT, i32 LD, i32 IX, i32 IY, i32 N, i32* T, i32 NT, i32* W, f64 tol);
// The collection of TIN_OVERLAPS_OF with k compared with the triangles
// start..end, then from..NT.
void TIN_WINDOW_OVERLAPS_OF(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32& N, i32 NMAX, const i32* T,
                            i32 k, i32 start, i32 end, i32* L, i32* C, i32& n, i32 cap, f64 tol,
                            i32& status, i32 from, i32 NT);
// Rebuilds the collection L/C(1..n) when its status (on entry) is not 0;
// status becomes the rebuild's (0 when nothing was rebuilt).
void TIN_WINDOW_RESOLVE(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32& N, i32 NMAX, i32* T, i32& NT,
                        i32 NTMAX, i32 k, const i32* L, const i32* C, i32 n, f64 tol, i32& status);
// One window start..end: each triangle k is turned clockwise and its
// collection (the window and the triangles the pass added) rebuilt until
// it finds no overlap or a repeat changes nothing (a rebuild of triangles
// of no area writes none), at most end - k times. 0, or the positive status
// at which it stopped.
i32 TIN_WINDOW_PASS(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32& N, i32 NMAX, i32* T, i32& NT,
                    i32 NTMAX, f64 tol, i32 start, i32 end);
// The same repeating every collection end - k times: the reference of
// TIN_WINDOW_PASS (a repeat after a collection without overlap, or after one
// that changed no triangle, point or height, changes nothing).
i32 TIN_WINDOW_PASS_plain(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32& N, i32 NMAX, i32* T,
                          i32& NT, i32 NTMAX, f64 tol, i32 start, i32 end);
// The triangles from..NT (NT read anew) in one range: turned, collected
// against from..NT and rebuilt. 0, or the positive status at which it
// stopped. A range of 200 triangles or more is collected through a grid of
// the triangles' boxes kept current through the rebuilds.
i32 TIN_WINDOW_LAST(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32& N, i32 NMAX, i32* T, i32 from,
                    i32& NT, i32 NTMAX, f64 tol);
// The same comparing each triangle with every one of from..NT: the
// reference of TIN_WINDOW_LAST.
i32 TIN_WINDOW_LAST_plain(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32& N, i32 NMAX, i32* T,
                          i32 from, i32& NT, i32 NTMAX, f64 tol);
// TIN_FIX_OVERLAPS_WINDOWED (tin.hpp) with the plain window passes and the
// plain last range.
i32 TIN_FIX_OVERLAPS_WINDOWED_plain(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32& N, i32 NMAX,
                                    i32* T, i32& NT, i32 NTMAX, f64 tol, i32* W);

}  // namespace tarvik
