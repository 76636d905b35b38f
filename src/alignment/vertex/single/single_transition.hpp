// Single transitions from a straight into a circle: every form is declared
// in alignment/vertex/vertex.hpp, which this header includes; the topic has
// no routines of its own beyond them.
#pragma once

#include "alignment/vertex/vertex.hpp"
