
#include "base/mathrt.hpp"

#include <cmath>

namespace tarvik {
namespace {

// pi / 180 to double precision (the runtime's own conversion, not the
// library's 0.0174532925199433 degree factor).
constexpr double kRuntimeDegToRad = 0.017453292519943295;

// Reduces deg to [0, 360) exactly; fmod is exact for finite arguments.
double reduce360(double deg) {
  double r = std::fmod(deg, 360.0);
  if (r < 0.0) r += 360.0;
  return r;
}

}  // namespace

double cosd(double deg) {
  if (!std::isfinite(deg)) return std::nan("");
  const double r = reduce360(deg);
  if (r == 0.0) return 1.0;
  if (r == 90.0 || r == 270.0) return 0.0;
  if (r == 180.0) return -1.0;
  return std::cos(deg * kRuntimeDegToRad);
}

double sind(double deg) {
  if (!std::isfinite(deg)) return std::nan("");
  const double r = reduce360(deg);
  if (r == 0.0 || r == 180.0) return 0.0;
  if (r == 90.0) return 1.0;
  if (r == 270.0) return -1.0;
  return std::sin(deg * kRuntimeDegToRad);
}

double acosd(double x) {
  if (x == 1.0) return 0.0;
  if (x == 0.0) return 90.0;
  if (x == -1.0) return 180.0;
  return std::acos(x) / kRuntimeDegToRad;
}

void sincos(double rad, double& s, double& c) {
  s = std::sin(rad);
  c = std::cos(rad);
}

}  // namespace tarvik
