// Limits of single transitions: the shift a clothoid of given length leaves
// between two radii, and the turns made of clothoids at the largest
// admissible tangent angle (declared in vertex.hpp).
#pragma once

#include "alignment/vertex/vertex.hpp"
