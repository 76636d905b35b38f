// Spiral, arc and compound spiral placed on a line: the chain constructions
// are declared in alignment/vertex/vertex.hpp, which this header includes;
// the topic has no routines of its own beyond them.
#pragma once

#include "alignment/vertex/vertex.hpp"
