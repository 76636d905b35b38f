// Clipping of a segment by an axis-parallel rectangle, and the point-on-
// segment test built on it.
//
// Every routine of this topic is called from other subsystems and is declared
// in planar/planar.hpp.
#pragma once

#include "base/constants.hpp"
#include "base/table_view.hpp"
#include "planar/planar.hpp"
