// Routines of the slope bodies and daylight lines that the zone construction
// calls, declared here until their own declarations land in slopes.hpp.
#pragma once

#include "base/constants.hpp"
#include "base/table_view.hpp"

namespace tarvik {

inline constexpr f64 kTransitionMark = 999990.0;
inline constexpr f64 kNoBulgeMark = -999990.0;
inline constexpr f64 kStraightBulge = f32(0.001f);

void SLB_ARC_POINTS(f64 x1, f64 y1, f64 x2, f64 y2, f64 bulge, f64 step, f64* points, i32& count,
                    i32 capacity, f64& cx, f64& cy, f64& r);
void SLB_NEIGHBOUR_INDEX(const i32* list, i32 count, i32& prev, i32 k, i32& next);
void SLB_SEGMENT_ARC(const f64* PT, const i32* list, const f64* values, i32 s, f64& cx, f64& cy,
                     f64& r, f64& sx, f64& sy, f64& ex, f64& ey, i32& straight);
void SLB_SEGMENT_FRAME(const f64* PT, const i32* list, i32 count, i32 prev, i32 seg, i32 next,
                       const f64* values, f64& sx, f64& sy, f64& ex, f64& ey, f64& xx, f64& xy,
                       i32& fail);
f64 DAY_PLANE_Z(f64 A, f64 B, f64 C, f64 D, f64 x, f64 y);

}  // namespace tarvik
