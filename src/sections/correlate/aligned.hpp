// Correlation with the tops aligned: every borehole is lowered by its own
// top so that the boundaries are compared by depth; afterwards the columns
// are raised again and the points made between two boreholes are moved by
// the map that takes the two lowered columns to their true positions (a
// vertical shift by the tops interpolated linearly between the boreholes).
#pragma once

#include "sections/sections.hpp"

namespace tarvik {

// tops(g) = the elevation of the first point of group row g, g = 1..rows.
void XSC_GATHER_BY_COLUMN(const f64* pts, const i32* groups, i32 ld, i32 rows, f64* tops);
// Lowers the points of each group (field 2 to field 3, and the bottom's copy
// in the last slot) by the group's top; missing elevations stay.
void XSC_SHIFT_GROUP_POINTS(f64* pts, const i32* groups, i32 ld, i32 rows, const f64* tops,
                            i32 slots);
// Raises the columns by their tops and the points after them by the top of
// the borehole at their station, then maps the points between two
// neighbouring boreholes (XSC_PROJ_FROM_4_PAIRS of the lowered and the true
// columns' end points; the tops interpolated linearly when that system is
// singular). Missing elevations stay. Points are found by their stations
// through a sorted order; the same as XSC_REMAP_INTERVAL_plain.
void XSC_REMAP_INTERVAL(f64* pts, i32 total, const i32* stab, i32 nb, const f64* tops);
void XSC_REMAP_INTERVAL_plain(f64* pts, i32 total, const i32* stab, i32 nb, const f64* tops);
// The eight equations of the projective map in their order, solved by
// LIN_SOLVE8; flag 1 (c unset) when singular.
void XSC_PROJ_SYSTEM(f64 x1, f64 y1, f64 x2, f64 y2, f64 x3, f64 y3, f64 x4, f64 y4, f64 X1, f64 Y1,
                     f64 X2, f64 Y2, f64 X3, f64 Y3, f64 X4, f64 Y4, f64* c, i32& flag);

}  // namespace tarvik
