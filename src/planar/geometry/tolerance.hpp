// Tolerance tests, distances, angle units and box tests.
//
// Every routine of this topic is called from other subsystems and is declared
// in planar/planar.hpp.
#pragma once

#include "base/constants.hpp"
#include "base/table_view.hpp"
#include "planar/planar.hpp"
