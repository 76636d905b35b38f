// Clothoid-arc-clothoid at a vertex: the three forms of the curve (inside
// the angle with its tests, unchecked, and the loop) are declared in
// alignment/vertex/vertex.hpp, which this header includes; the topic has no
// routines of its own beyond them.
#pragma once

#include "alignment/vertex/vertex.hpp"
