// The steps shared by the template insertions: the template outline mapped
// into the base table and cut to the runs inside a region, the base cut
// along the seam, missing points inserted, covered triangles removed, the
// template's points copied and its triangles appended.
#pragma once

#include "compare/compare.hpp"

namespace tarvik {

// Star list of the vertex a seam point replaces, and the work lists of the
// forcing of seam segments.
inline constexpr i32 kTplStarCap = 100;
inline constexpr i32 kTplForceCap = 500;

// Every non-zero entry v of list(1..count) becomes the base point at the
// place of template point v (within tol per axis), appended with the
// template point's x, y and z (row IZ2, which must exist) when there is
// none; a base point found keeps its height. status 0; 1 the base table is
// full (the entries before stay converted).
void TPL_BOUNDARY_INTO_BASE(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32& N, i32 NMAX,
                            const f64* PT2, i32 LD2, i32 IX2, i32 IY2, i32 IZ2, i32* list,
                            i32 count, f64 tol, i32& status);
// Negates list(i) for every segment list(i)-list(i+1) (both non-zero) whose
// midpoint lies inside or on the rings region(1..nregion) (tolerance 0.001).
void TPL_MARK_BOUNDARY_SEGS(const f64* PT, i32 LD, i32 IX, i32 IY, const i32* region, i32 nregion,
                            i32* list, i32 count);
// Keeps the runs of segments inside or on the region as open parts
// separated by single zeros (a ring kept whole stays closed; a run over the
// ring's first point becomes two parts). status 0; 1 no room for a
// separator (the list left half walked).
void TPL_SPLIT_BOUNDARY(const f64* PT, i32 LD, i32 IX, i32 IY, const i32* region, i32 nregion,
                        i32* list, i32& count, i32 cap, i32& status);
// Makes the seam runs of list edges of the base TIN: the seam is draped over
// the base (crossings appended or found, heights along the crossed edges,
// missing heights from the surface; W[2, WCAP] the edge-pair list), its
// points inserted (W as one mark per point) and its segments forced. NB is
// kept. status 0; 1 the point table is full; 2 the triangle table is full;
// 3 the seam list is full; 4 the edge-pair list is full or W (2 WCAP
// entries) has fewer entries than there are points; 5 a seam segment
// between two vertices of the TIN could not be made an edge.
void TPL_CUT_BASE(i32* T, i32* NB, i32& NT, i32 NTMAX, f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ,
                  i32& N, i32 NMAX, i32* W, i32 WCAP, i32* list, i32& count, i32 cap, f64 tol,
                  i32& status);
// Forces every segment of list(1..count) as an edge by swaps (those that
// cannot be forced are left). Returns the number of segments between two
// vertices of the TIN that are not edges afterwards.
i32 TPL_FORCE_SEAM_EDGES(i32* T, i32* NB, i32 NT, const f64* PT, i32 LD, i32 IX, i32 IY,
                         const i32* list, i32 count);
// The number of segments list(i)-list(i+1) (both positive, different) that
// are no edge of T(1..NT), an end that is no vertex included; NB must be
// current.
i32 TPL_SEGMENTS_NOT_EDGES(const i32* T, const i32* NB, i32 NT, const i32* list, i32 count);
// Inserts each point of list(1..count) that no triangle uses yet into the
// first triangle (in table order) holding it (TPL_INSERT_POINT_IN_TRIANGLE);
// W holds one mark per point 1..N (restored to 0). status 0; 1 the triangle
// table is full (NT left at the last complete insertion).
void TPL_INSERT_MISSING_POINTS(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32 N, i32* W, i32* T,
                               i32* NB, i32& NT, i32 NTMAX, const i32* list, i32 count, i32& status,
                               f64 tol, f64 marker);
// Point v against triangle t (TIN_POINT_IN_TRI at tol): inside, t is split;
// on an edge, the edge is split; at a vertex w, v takes w's place in every
// triangle around w. Found inside or on an inner edge while it lies on an
// outline edge of the TIN within 2 tol (a sliver along the outline), v
// splits that outline edge. A missing height of v (below marker + 9) takes the
// plane height of t when its corners have heights. flag 1 when v is now a
// vertex; 0 outside, or when a split found the table full (NT = -1, the
// tables unchanged).
void TPL_INSERT_POINT_IN_TRIANGLE(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, f64 tol, i32* T, i32* NB,
                                  i32& NT, i32 NTMAX, i32 v, i32 t, i32& flag, f64 marker);
// Deletes every triangle whose centroid lies inside or on the rings
// ring(1..nring) (within 0.001), the last triangle moving into its column;
// returns the number deleted.
i32 TPL_REMOVE_COVERED_TRIANGLES(const f64* PT, i32 LD, i32 IX, i32 IY, i32* T, i32& NT, i32* NB,
                                 const i32* ring, i32 nring);
// (px, py) against the rings: 1 inside, 2 on a ring within max(0.0001, tol),
// 3 crossing table full, 0 outside.
i32 TPL_POINT_IN_RINGS(const i32* ring, i32 nring, const f64* PT, i32 LD, i32 IX, i32 IY, f64 px,
                       f64 py, f64 tol);
// Appends the template points not on its outline to the base table and
// renumbers the template triangles T2(1..NT2) to base numbers (an outline
// point takes the base number at its first position in OLT from OLB).
// status 0; 1 NMAX < N + M (nothing done).
void TPL_COPY_TEMPLATE_POINTS(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32& N, i32 NMAX,
                              const f64* PT2, i32 LD2, i32 IX2, i32 IY2, i32 IZ2, i32 M, i32* T2,
                              i32 NT2, const i32* OLT, const i32* OLB, i32 NOL, i32& status);
// Copies T2(1..NT2) behind T(1..NT). status 0; 1 NTMAX < NT + NT2 (nothing
// copied).
void TPL_APPEND_TRIANGLES(i32* T, i32& NT, i32 NTMAX, const i32* T2, i32 NT2, i32& status);

}  // namespace tarvik
