// Line forms, line intersections, feet, mirrors and angles between lines.
//
// Slope/intercept form: y = k * x + b, a vertical line stored as
// k = kVerticalSlope (1000001) with b = its x. General form:
// a * x + b * y + c = 0, never normalised to a unit normal.
//
// Every routine of this topic is called from other subsystems and is declared
// in planar/planar.hpp.
#pragma once

#include "base/constants.hpp"
#include "base/table_view.hpp"
#include "planar/planar.hpp"
