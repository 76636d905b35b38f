// Point sets of the hull-mode tests, each point given by its coordinates and
// counts of rounding steps of x and y (taken after the set is moved, so
// that both frames hold the same near-coincidences).
#pragma once

#include <cmath>
#include <cstdlib>
#include <vector>

#include "support/tables.hpp"

namespace support {

struct SteppedXY {
  f64 x, y;
  int sx, sy;  // rounding steps of x and y
};

// A 7 x 7 lattice 10 apart with eleven points on its lines and inside,
// among them (0, 58) 3 steps right of the left side below the top corner
// (0, 60): the set on which the gift-wrapping ring's near-vertical rule
// turned inward at that corner.
inline std::vector<SteppedXY> lattice_with_near_vertical_step() {
  std::vector<SteppedXY> p;
  for (int i = 0; i <= 6; ++i)
    for (int j = 0; j <= 6; ++j) p.push_back({10.0 * i, 10.0 * j, 0, 0});
  const std::vector<SteppedXY> extra = {{2, 32, 1, 0},
                                        {16.666666666666664, 46.666666666666664, 0, -2},
                                        {3.333333333333333, 50, -2, 0},
                                        {5, 35, 0, 0},
                                        {3.333333333333333, 23.333333333333332, 0, -4},
                                        {0, 25, -1, 0},
                                        {20, 15, -4, 0},
                                        {10, 14, 0, 0},
                                        {30, 28, 0, -1},
                                        {35, 45, 0, -4},
                                        {0, 58, 3, 4}};
  p.insert(p.end(), extra.begin(), extra.end());
  return p;
}

// The square (0, 0) (0, 60) (60, 0) (60, 60) with two points 0.000005 right
// of its left side, at y = 58 and y = 30: the hull modes keep the point at
// 58 as an inward corner shallower than 0.00001 (ring 1 5 2 4 3 1).
inline std::vector<SteppedXY> square_with_points_beside_a_side() {
  return {{0, 0, 0, 0},   {0, 60, 0, 0},    {60, 0, 0, 0},
          {60, 60, 0, 0}, {5e-6, 58, 0, 0}, {5e-6, 30, 0, 0}};
}

}  // namespace support
