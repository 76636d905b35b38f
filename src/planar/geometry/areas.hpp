// Signed areas, planes through three 3-D points, heights on planes and
// triangles, interior angles of a plane triangle, and the removal of deleted
// triangles from a triangle table.
//
// A positive signed area means counter-clockwise with x to the right and y
// up; this fixes the orientation convention of the whole library.
//
// Every routine of this topic is called from other subsystems and is declared
// in planar/planar.hpp.
#pragma once

#include "base/constants.hpp"
#include "base/table_view.hpp"
#include "planar/planar.hpp"
