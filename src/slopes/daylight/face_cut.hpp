// Slope faces against the terrain: the terrain height at a point, the face
// outline triangulated by its kind, and the segments in which the face
// triangles meet the terrain triangles, chained.
#pragma once

#include "slopes/slopes.hpp"

namespace tarvik {

// |C| below this: a vertical plane without heights.
inline constexpr f64 kVerticalPlaneC = f32(1e-5f);

}  // namespace tarvik
