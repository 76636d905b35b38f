// The drawing geometry of borehole columns: every borehole of a section is
// drawn as a column of width w about its station, the boundary lines between
// two boreholes end at the column edges (gL beyond the left edge of the
// column they arrive at, gR beyond the right edge of the column they leave),
// and the space between two columns takes the lines placed between the
// boreholes, squeezed by the projective map of the gap's four corners.
//
// Output graphs are point tables f64[2, *] (station, elevation) with a
// parallel i32 code list and edges i32[2, *]; ends within 0.001 on both axes
// share one point.
#pragma once

#include "sections/sections.hpp"

namespace tarvik {

// Tolerance of stations, shared points and the graph's noding (single
// precision); room of one column outline.
inline constexpr f64 kColumnTol = f32(0.001f);
inline constexpr i32 kOutlineCap = 100;

// The rows either side of station x (s_j the station of row j's first point):
// (0, 1) before row 1, (j, j) at row j's station within 0.001, (j, j + 1)
// between two rows, (nb, 0) after row nb; (0, 0) for no rows or a station
// that is not a number.
void COL_POINT_COLUMN_SIDE(const f64* pts, const i32* btab, i32 nb, f64 x, i32& L, i32& R);
// Point p carried from the gap between rows L and R into the gap between
// their column edges: the projective map that takes row L's bottom and top
// dR to the right and row R's top and bottom dL to the left (elevations
// kept). A singular map (L = R among others) keeps p where it is. Worked
// about row L's top point.
void COL_MAP_TO_COLUMN_EDGE(const f64* pts, const i32* btab, i32 L, i32 R, f64 dL, f64 dR, i32 p,
                            f64& X, f64& Y);
// The outline of row h's column in list (count entries, at most kOutlineCap):
// down the right side, then up the left side, the points found or added in
// out[2, ocap] (new ones with code 0). status 0; 1 the output table is full;
// 3 the column has 50 or more points.
void COL_BOREHOLE_OUTLINE(const f64* pts, const i32* btab, i32 h, f64 w, f64 gL, f64 gR, f64* out,
                          i32* codes, i32& ocount, i32 ocap, i32* list, i32& count, i32& status);
// Nodes the outline with the work polygon (wcount entries) and cuts out the
// outline's pieces inside it: with an empty work polygon only neighbouring
// repeats of the outline go. status 0; 1 the output table is full; 3 the
// work polygon is full; 4 the outline list is full (an insertion or a
// separator does not fit). With an empty polygon only the repeats are
// dropped; the same as COL_CLIP_BY_COLUMN_plain, which nodes all the same.
void COL_CLIP_BY_COLUMN(f64* out, i32& ocount, i32 ocap, i32* list, i32& count, i32* work,
                        i32& wcount, i32 wcap, i32& status);
void COL_CLIP_BY_COLUMN_plain(f64* out, i32& ocount, i32 ocap, i32* list, i32& count, i32* work,
                              i32& wcount, i32 wcap, i32& status);
// Removes the points 1..count that no edge names: the last point and its
// code fill each gap and the edges follow it. By use counts; the same as
// COL_DROP_ORPHAN_POINTS_plain, which scans the edges per point.
void COL_DROP_ORPHAN_POINTS(f64* out, i32* codes, i32& count, i32* edges, i32 ecount);
void COL_DROP_ORPHAN_POINTS_plain(f64* out, i32* codes, i32& count, i32* edges, i32 ecount);

// The column graph (QX_IG_G5): every section edge with its ends moved to the
// column edges, and every column's outline. Points are found through a grid
// of the points added and rows by halving the stations; the same as
// COL_GRAPH_BUILD_plain, which scans the output table for every point and
// the rows for every added end. Returns 0; 1 a point list was
// given (plist count above 0) or the output table is full; 2 the edge list
// is full; 3 a column has 50 or more points (or the work polygon is full);
// 4 the outline list is full while it is clipped.
i32 COL_GRAPH_BUILD(const i32* attr, const f64* pts, const i32* btab, i32 nb, const i32* edges,
                    i32 ne, f64 w, f64 gL, f64 gR, const i32* plist, i32 pcount, i32* work,
                    i32 wcap, f64* out, i32* codes, i32& ocount, i32 ocap, i32* oedges,
                    i32& oecount, i32 oecap);
i32 COL_GRAPH_BUILD_plain(const i32* attr, const f64* pts, const i32* btab, i32 nb,
                          const i32* edges, i32 ne, f64 w, f64 gL, f64 gR, const i32* plist,
                          i32 pcount, i32* work, i32 wcap, f64* out, i32* codes, i32& ocount,
                          i32 ocap, i32* oedges, i32& oecount, i32 oecap);
// The moved ends of a list of edges (QX_IG_H5), one pair per edge. Returns 0;
// 1 the output table or 2 the pair list is full.
i32 COL_EDGE_POINTS(const i32* attr, const f64* pts, const i32* btab, i32 nb, const i32* edges,
                    i32 ne, f64 w, f64 gL, f64 gR, f64* out, i32* codes, i32& ocount, i32 ocap,
                    i32* pairs, i32& npairs, i32 pcap);

}  // namespace tarvik
