// Comparing two surfaces by the difference of their heights: the vertices
// of A enter B, every point of B receives A's height in a difference row D,
// D becomes B's height minus A's, and the zero-difference stage splits B
// into regions along the line D = 0.
#pragma once

#include "compare/compare.hpp"

namespace tarvik {

// Corner distance (per axis) within which a vertex of A is not inserted
// into B's TIN (it is appended and mapped all the same).
inline const f64 kExchangeCornerTol = 0.5;
// Status of SJ_EXCHANGE_VERTICES when the point map does not fit its
// scratch list.
inline constexpr i32 kExchangeMapTooSmall = 4;

// Row IR of every point 1..N of table PT receives TIN_Z_AT of surface A
// (the plane of the first live triangle of A holding the point within
// 0.0001, or of the triangle whose centroid lies nearest; -999999 when A has
// no live triangle). The triangles that may hold a point are read off a box
// grid of A; _plain scans A for every point.
void SJ_HEIGHTS_OF_OTHER_SURFACE(const f64* PTA, i32 LDA, i32 IXA, i32 IYA, i32 IZA, const i32* TA,
                                 i32 NTA, f64* PT, i32 LD, i32 IX, i32 IY, i32 IR, i32 N);
void SJ_HEIGHTS_OF_OTHER_SURFACE_plain(const f64* PTA, i32 LDA, i32 IXA, i32 IYA, i32 IZA,
                                       const i32* TA, i32 NTA, f64* PT, i32 LD, i32 IX, i32 IY,
                                       i32 IR, i32 N);
// Point p, appended in triangle t, takes the height of t's plane when
// TIN_POINT_IN_TRI finds it on or in t (tol), IZ >= 1, its height is below
// noValue + 9 and t's corners have heights of at least noValue + 9. flag 1
// when the height was written, else 0.
void SJ_PLANE_HEIGHT_OF_NEW_POINT(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, f64 tol, const i32* T,
                                  i32 NT, i32 p, i32 t, i32& flag, f64 noValue);
// Inserts the points N0 + 1 .. N into the TIN in order: each is located as
// TIN_SCAN_LOCATE_EXACT locates it (tol) and split into its triangle
// without swaps (SJ_INSERT_POINT_IN_TRIANGLE, no height row); a point in no
// triangle, or within kExchangeCornerTol per axis of a corner of its
// triangle, is skipped. status 0; 2 the triangle table is full (NT as
// before that point; the later points are not inserted). The points are
// located through a box grid kept in step with the insertions; _plain scans.
void SJ_INSERT_NEW_POINTS(f64* PT, i32 LD, i32 IX, i32 IY, i32 N0, i32 N, i32* T, i32* NB, i32& NT,
                          i32 NTMAX, f64 tol, i32& status);
void SJ_INSERT_NEW_POINTS_plain(f64* PT, i32 LD, i32 IX, i32 IY, i32 N0, i32 N, i32* T, i32* NB,
                                i32& NT, i32 NTMAX, f64 tol, i32& status);

// The exchange stage: row ID of every B point receives A's height there;
// every A vertex lying in B (tol) gives its height to the B vertex it meets
// or is appended to B (x, y, row ID = A's height, B's height from the plane
// of the B triangle holding it) and inserted into B's TIN; B's links and
// outline OLB (capOLB, pair work PL of capOLB pairs) are rebuilt. FLA (one
// per A point) is scratch; MAP (capMAP entries) receives for each A point
// the B point standing for it (0: none). status 0; 1 B's point table full
// (nothing inserted); 2 B's triangle table full (the later points not
// inserted; links and outline still rebuilt); 3 B's outline does not fit
// capOLB; kExchangeMapTooSmall max(NA, NB) > capMAP (nothing done). _plain
// locates by scans.
void SJ_EXCHANGE_VERTICES(const f64* PTA, i32 LDA, i32 IXA, i32 IYA, i32 IZA, i32 NA, i8* FLA,
                          const i32* TA, i32 NTA, f64* PTB, i32 LDB, i32 IXB, i32 IYB, i32 IZB,
                          i32 ID, i32& NB_, i32 NMAXB, f64 noValue, i32* MAP, i32 capMAP, i32* PL,
                          i32* TB, i32* NBB, i32& NTB, i32 NTMAXB, i32* OLB, i32& nOLB, i32 capOLB,
                          f64 tol, i32& status);
void SJ_EXCHANGE_VERTICES_plain(const f64* PTA, i32 LDA, i32 IXA, i32 IYA, i32 IZA, i32 NA, i8* FLA,
                                const i32* TA, i32 NTA, f64* PTB, i32 LDB, i32 IXB, i32 IYB,
                                i32 IZB, i32 ID, i32& NB_, i32 NMAXB, f64 noValue, i32* MAP,
                                i32 capMAP, i32* PL, i32* TB, i32* NBB, i32& NTB, i32 NTMAXB,
                                i32* OLB, i32& nOLB, i32 capOLB, f64 tol, i32& status);

}  // namespace tarvik
