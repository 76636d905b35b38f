// Clipping the two surfaces of a comparison to one region polyline: the
// region becomes a contour of each surface's own points and each surface is
// trimmed to it.
#pragma once

#include "compare/compare.hpp"

namespace tarvik {

// Marker values of the clip's region polyline.
inline constexpr f64 kClipEndOpen = -999999.0;
inline constexpr f64 kClipEndClosed = -999998.0;

// Statuses of the clip of one surface beyond the trimming's: the region
// contour or the work pair list is too small (or a region segment could not
// be forced), and the region is invalid.
inline constexpr i32 kClipListsTooSmall = 6;
inline constexpr i32 kClipRegionInvalid = 7;

// Clips one surface to the region R[2, n]: NB and the outline OUT (capacity
// capOUT, pair work W) rebuilt, the region contour C built (SJ_REGION_POINTS,
// capacity cap) and inserted with mode 2, the triangles outside it deleted.
// A surface without triangles is left alone (OUT emptied). status 0 done;
// 1 the point table full; 2 the triangle table full; 5 OUT filled;
// kClipListsTooSmall (also W below 2 cap >= NMAX or cap >= capOUT, checked
// first); kClipRegionInvalid.
void SJ_CLIP_SURFACE_TO_REGION(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32& N, i32 NMAX, i32* T,
                               i32* NB, i32& NT, i32 NTMAX, f64 tol, const f64* R, i32 n, i32* C,
                               i32* W, i32 cap, i32* OUT, i32& nOUT, i32 capOUT, i32& status);

// The region contour C (count nC, capacity capC) of the polyline R[dim, n]
// (markers kClipEndOpen, kClipEndClosed; a marker first or after a marker
// skipped): vertices found within tol per axis or appended with the height
// row 3 (dim 3) or zdef (dim 2, stored when IZ > 0), then cleaned
// (SJ_CLEAN_REGION_CONTOUR) and validated (RING_VALIDATE). status -1 dim
// not 2 or 3; 0; 1 the point table full; 2 C full or its cleaning failed;
// 3 the contour is invalid.
void SJ_REGION_POINTS(const f64* R, i32 dim, i32 n, f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32& N,
                      i32 NMAX, i32* C, i32& nC, i32 capC, i32& status, f64 tol, f64 zdef);
// The same with every vertex looked up by a scan of the whole table.
void SJ_REGION_POINTS_plain(const f64* R, i32 dim, i32 n, f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ,
                            i32& N, i32 NMAX, i32* C, i32& nC, i32 capC, i32& status, f64 tol,
                            f64 zdef);

// SJ_SPLIT_AT_LATER_VERTICES, SJ_MARK_REPEATED_SEGMENTS, then the marked
// entries become separators (LST_PARTS_CLEAN) and runs of equal entries
// collapse (LST_DROP_REPEATS). status 0, or 1 when the list filled.
void SJ_CLEAN_REGION_CONTOUR(const f64* PT, i32 LD, i32 IX, i32 IY, i32* L, i32& n, i32 cap,
                             f64 tol, i32& status);
// Every later entry (zeros skipped) whose point lies inside a segment
// L(k)L(k+1) (PLN_POINT_VS_SEG 3 at tol) is inserted into it, the segment
// then ending there. status 0, or 1 when the list is full (count = cap).
void SJ_SPLIT_AT_LATER_VERTICES(const f64* PT, i32 LD, i32 IX, i32 IY, i32* L, i32& n, i32 cap,
                                f64 tol, i32& status);
// Negates the start of every segment k = 1 .. n - 2 (both entries non-zero)
// whose ends are equal or whose two points a later segment (from k + 2)
// repeats in either order.
void SJ_MARK_REPEATED_SEGMENTS(i32* L, i32 n);

}  // namespace tarvik
