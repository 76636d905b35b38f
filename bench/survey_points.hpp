// Survey points for the benchmarks: a jittered 1 m grid far from the origin
// (from x 2.5e6, y 5.6e6 unless another corner is given), rounded to
// millimetres, one point in ten repeating an earlier one exactly. n points
// as (x, y).
#pragma once

#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

inline std::vector<double> survey_points(int32_t n, unsigned seed, double x0 = 2500000.0,
                                         double y0 = 5600000.0) {
  std::mt19937_64 gen(seed);
  std::uniform_real_distribution<double> jit(-0.3, 0.3);
  std::uniform_int_distribution<int32_t> pick(0, 1 << 30);
  const int32_t side = static_cast<int32_t>(std::ceil(std::sqrt(static_cast<double>(n))));
  std::vector<double> xy;
  for (int32_t i = 0; i < n; ++i) {
    if (i % 10 == 9) {
      const int32_t k = pick(gen) % i;
      xy.insert(xy.end(), {xy[2 * k], xy[2 * k + 1]});
      continue;
    }
    const double x = x0 + (i % side) + jit(gen);
    const double y = y0 + (i / side) + jit(gen);
    xy.insert(xy.end(), {std::round(x * 1000.0) / 1000.0, std::round(y * 1000.0) / 1000.0});
  }
  return xy;
}
