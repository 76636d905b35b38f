// Points along and beside a direction, rotations, side and position tests
// against a segment, and linear interpolation along a segment.
//
// x to the right, y up; left and right are seen looking from P1 towards P2.
//
// Every routine of this topic is called from other subsystems and is declared
// in planar/planar.hpp.
#pragma once

#include "base/constants.hpp"
#include "base/table_view.hpp"
#include "planar/planar.hpp"
