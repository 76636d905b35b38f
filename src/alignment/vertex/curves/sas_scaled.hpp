// Scaled clothoid-arc-clothoid from a tangent point: the routines of this
// topic are declared in alignment/vertex/vertex.hpp, which this header
// includes (the entry points call all of them).
#pragma once

#include "alignment/vertex/vertex.hpp"
