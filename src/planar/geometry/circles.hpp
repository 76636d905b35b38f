// Circles against lines, points and circles; circle/line crossings in the
// frame of the line; the circle through three points; real roots of a
// quadratic; arcs of bulge segments and tests on arcs and sectors.
//
// Arcs are a centre C with ends S and E and always run clockwise about C from
// S to E (x to the right, y up). Side codes of PLN_SIDE_OF_SEG: 0 left,
// 1 right, 2 on the line.
//
// Every routine of this topic is called from other subsystems and is declared
// in planar/planar.hpp.
#pragma once

#include "base/constants.hpp"
#include "base/table_view.hpp"
#include "planar/planar.hpp"
