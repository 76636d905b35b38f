// Point queries on a spline record: the feet of the perpendiculars from a
// point, the nearest foot, and the tangent and normal at a point of the
// curve. Each arc is handled in the reference frame, where it is a quarter
// circle, and the results are mapped back.
#pragma once

#include "route/route.hpp"

namespace tarvik {

// Tangent and normal vectors of the given length at the point X of one arc
// (P, W, Q): the tangent in the direction of travel, the normal to its left.
// flag 0 when written, 1 when X is not on the arc (within 0.001 of the
// reference arc) or the arc is flat (outputs untouched).
void SPL_CONIC_TANGENT_NORMAL(f64 px, f64 py, f64 wx, f64 wy, f64 qx, f64 qy, f64 sx, f64 sy,
                              f64 vx, f64 vy, f64 ex, f64 ey, f64 s1x, f64 s1y, f64 e1x, f64 e1y,
                              f64 cx, f64 cy, f64 x, f64 y, f64 length, f64& tx, f64& ty, f64& nx,
                              f64& ny, i32& flag);
// The foot of the perpendicular from X on one arc: P or Q when X lies on
// their normals (side tests within tol), else by halving the reference arc
// until X lies on the normal at the middle point (at most 100 halvings; at
// the bound the last middle point is the foot). flag 0 with the foot, 1
// when X lies before P or beyond Q (or the arc is flat).
void SPL_FEET_ON_CONICS(f64 px, f64 py, f64 wx, f64 wy, f64 qx, f64 qy, f64 sx, f64 sy, f64 vx,
                        f64 vy, f64 ex, f64 ey, f64 s1x, f64 s1y, f64 e1x, f64 e1y, f64 cx, f64 cy,
                        f64 x, f64 y, f64& fx, f64& fy, f64 tol, i32& flag);
// The contracts of QX_NJ_SPNO, SPNX and SPWW, in the record's coordinates:
// the feet into feet[2, 10] (count 0 to 4), the nearest foot (or the nearer
// end node), the tangent and normal (code).
void SPL_PERPENDICULAR_FEET(const f64* record, f64 x, f64 y, f64* feet, i32& count, f64 tol);
void SPL_NEAREST_FOOT(const f64* record, f64 x, f64 y, f64& fx, f64& fy, f64 tol);
void SPL_TANGENT_NORMAL_AT(const f64* record, f64 x, f64 y, f64 length, f64& tx, f64& ty, f64& nx,
                           f64& ny, i32& code);

}  // namespace tarvik
