// Toe lines of a slope pass: where each face of an edge segment reaches the
// limit level, the toe corners at the edge vertices, the side lines from the
// vertices to their toe corners kept from crossing, and the face polygons.
#pragma once

#include "slopes/slopes.hpp"

namespace tarvik {}  // namespace tarvik
