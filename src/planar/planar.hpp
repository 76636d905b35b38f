// Planar geometry base: what the other subsystems may call.
//
// Conventions: points are (x, y) pairs of doubles, x to the right and y up;
// a positive signed area is counter-clockwise. Comparisons with a tolerance
// are strict (|a - b| < tol), and point equality is a square, not a circle.
// Inputs are passed by value, outputs and in-out arguments by reference,
// caller arrays as pointers with their counts and capacities.
#pragma once

#include "base/constants.hpp"
#include "base/table_view.hpp"

namespace tarvik {

// ---- tolerance tests, distances and angle units -------------------------
i32 PLN_EQ_TOL(f64 a, f64 b, f64 tol);
i32 PLN_EQ_TOL_B(f64 a, f64 b, f64 tol);
i32 PLN_LT_TOL(f64 a, f64 b, f64 tol);
i32 PLN_GT_TOL(f64 a, f64 b, f64 tol);
i32 PLN_GE_TOL(f64 a, f64 b, f64 tol);
i32 PLN_SAME_POINT(f64 x1, f64 y1, f64 x2, f64 y2, f64 tolx, f64 toly);

f64 PLN_DIST2(f64 x1, f64 y1, f64 x2, f64 y2);
f64 PLN_DIST(f64 x1, f64 y1, f64 x2, f64 y2);
f64 PLN_DIV(f64 a, f64 b);

f64 PLN_DEG_TO_RAD(f64 a);
f64 PLN_RAD_TO_DEG(f64 a);
f64 PLN_DEG_TO_RAD_MUL(f64 a, f64 b);
f64 PLN_ACOS_DEG(f64 cosa, f64 sina);
f64 PLN_ANGLE_COS_SIN(f64 cosa, f64 sina);
f64 PLN_ANGLE_COS_SIN_DEG(f64 cosa, f64 sina);

i32 PLN_IN_RECT_OPEN(f64 px, f64 py, f64 xmin, f64 ymin, f64 xmax, f64 ymax);
i32 PLN_BBOX_TEST(f64 x1, f64 y1, f64 x2, f64 y2, f64 px, f64 py, f64 tol);
i32 PLN_BBOX_NEAREST_END(f64 x1, f64 y1, f64 x2, f64 y2, f64 px, f64 py, f64 tol);
void PLN_GRID_INDEX(f64 x0, f64 y0, f64 x1, f64 y1, f64 px, f64 py, f64 dx, f64 dy, i32& col,
                    i32& row);

// ---- line forms, line intersections and angles between lines ------------

// ---- circles and arcs given by chord and bulge --------------------------

// ---- segment meet -------------------------------------------------------

// ---- areas, planes and triangle angles ----------------------------------

// ---- small linear systems and plane transforms --------------------------

// ---- point in polygon ---------------------------------------------------

// ---- segment clipping by a rectangle ------------------------------------

// ---- offsets, rotations, side tests and interpolation -------------------

// ---- intersection of two 3-D triangles ----------------------------------

// ---- index lists, part tables and record tables -------------------------

// ---- point table sorting, search and duplicates -------------------------

// ---- ring areas, orientation and nesting --------------------------------

// ---- ring validation, splitting and polygon assembly --------------------

// ---- face tracing of segment tables into chains and rings ---------------

// ---- part table upkeep and pair tables ----------------------------------

// ---- chaining pairs, joining and ordering parts -------------------------

// ---- edge clean-up of index lists ---------------------------------------

}  // namespace tarvik
