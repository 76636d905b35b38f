// Slope faces against the terrain.
#include "slopes/daylight/face_cut.hpp"

#include <cmath>

#include "planar/planar.hpp"

namespace tarvik {

f64 DAY_PLANE_Z(f64 A, f64 B, f64 C, f64 D, f64 x, f64 y) {
  if (std::fabs(C) < kVerticalPlaneC) return kNoValue;
  return ((0.0 - A * x) - D - B * y) / C;
}

}  // namespace tarvik
