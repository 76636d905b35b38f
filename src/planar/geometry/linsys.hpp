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
