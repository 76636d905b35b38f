// Point tables: sorting through an index array, runs of equal points,
// duplicate flags, find-or-append, nearest point of a list, row extremes.
//
// A point table P has n rows per point, column-major, points numbered from 1;
// P(r, i) is row r of point i. Equality is always the strict tolerance test
// |a - b| < tol, per coordinate.
//
// Every routine of this topic is called from other subsystems and is declared
// in planar/planar.hpp.
#pragma once

#include "base/constants.hpp"
#include "base/table_view.hpp"
#include "planar/planar.hpp"
