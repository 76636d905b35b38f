// Small linear systems and plane transforms: determinants of order 3 to 8 by
// cofactor expansion, Cramer solvers for 6 and 8 unknowns, affine maps fixed
// by three point pairs, and the application of affine and projective maps.
//
// Matrices are passed entry by entry, row by row; a system row is its
// coefficients followed by its right-hand side.
//
// Every routine of this topic is called from other subsystems and is declared
// in planar/planar.hpp.
#pragma once

#include "base/constants.hpp"
#include "base/table_view.hpp"
#include "planar/planar.hpp"

namespace tarvik {

// The plain reference of LIN_AFFINE_FROM_3PT: the six-equation system solved
// through the general determinant chain. LIN_AFFINE_FROM_3PT makes the same
// operations in the same order, written out for the pattern of the system.
void LIN_AFFINE_FROM_3PT_plain(f64 x1, f64 y1, f64 x2, f64 y2, f64 x3, f64 y3, f64 X1, f64 Y1,
                               f64 X2, f64 Y2, f64 X3, f64 Y3, f64& a1, f64& a2, f64& a3, f64& b1,
                               f64& b2, f64& b3, i32& flag);

}  // namespace tarvik
