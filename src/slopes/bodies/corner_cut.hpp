// Corner strips at flagged edge vertices: both faces of a right turn cut
// back to the perpendicular of their edge segment at the vertex, and the
// wedge between the cut ends filled by a triangle or by a conical fan.
#pragma once

#include "slopes/slopes.hpp"

namespace tarvik {}  // namespace tarvik
