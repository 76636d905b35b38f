// Single clothoids fitted into a tangent triangle: the forms with offset
// rows and with the shape of one triangle placed onto another, and the
// constructions behind the entry points (tangent.hpp).
#pragma once

#include "alignment/tangent/tangent.hpp"

namespace tarvik {

// The clothoid of the triangle P1, P2, P3 written as rows offset by off
// (side 1: left of the travel of the clothoid's own walk, which runs from
// the end with the smaller angle; any other side: right). Codes and outputs
// as CLO_SINGLE_BY_TANGENTS; S', E' lie on the offset curve's end tangents.
i32 CLO_SINGLE_OFFSET_OUT(f64 P1x, f64 P1y, f64 P2x, f64 P2y, f64 P3x, f64 P3y, f64 spacing,
                          f64* table, i32& count, i32 capacity, f64& A, f64& L1, f64& L2, f64& Lmax,
                          f64& Sx, f64& Sy, f64& Ex, f64& Ey, f64 offset, i32 side);
// The shape (angles) of the triangle P1, P2, P3 placed onto the triangle
// Q1, Q2, Q3: rows from Q1 to Q2, scale |Q1 Q2| over the unit chord. Codes
// and outputs as CLO_SINGLE_BY_TANGENTS.
i32 CLO_SINGLE_FALLBACK(f64 P1x, f64 P1y, f64 P2x, f64 P2y, f64 P3x, f64 P3y, f64 spacing,
                        f64* table, i32& count, i32 capacity, f64& A, f64& L1, f64& L2, f64& Lmax,
                        f64& Sx, f64& Sy, f64& Ex, f64& Ey, f64 Q1x, f64 Q1y, f64 Q2x, f64 Q2y,
                        f64 Q3x, f64 Q3y);

}  // namespace tarvik
