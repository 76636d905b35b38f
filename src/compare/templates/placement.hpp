// Placement of a template surface: a move, a clockwise turn and a scale.
#pragma once

#include "compare/compare.hpp"

namespace tarvik {

// Cosine and sine of the angle a (degrees), from one joint evaluation of
// a * 0.0174532925199433 radians.
void TPL_SINCOS_DEG(f64 a, f64& c, f64& s);
// Places one point: u = (x - x0) * sc, v = (y - y0) * sc, then
// X = tx + (u * c + v * s), Y = ty + (v * c - u * s): (x0, y0) goes to
// (tx, ty) and the template turns clockwise for a positive angle.
void TPL_TRANSFORM_POINT(f64 x0, f64 y0, f64 x, f64 y, f64 c, f64 s, f64 sc, f64 tx, f64 ty, f64& X,
                         f64& Y);
// Places the points 1..n of PT in place (rows IX and IY only).
void TPL_TRANSFORM_POINTS(f64 x0, f64 y0, f64* PT, i32 LD, i32 IX, i32 IY, i32 n, f64 c, f64 s,
                          f64 sc, f64 tx, f64 ty);

}  // namespace tarvik
