// Small TINs for the contour and grid tests: a lattice of square cells, each
// split into two clockwise triangles by a diagonal chosen at random, with
// the interior points moved by a random multiple of 1/64 (at most a quarter
// of a cell, so every triangle stays clockwise). The border stays straight:
// the TIN covers the rectangle [x0, x0 + cx*h] x [y0, y0 + cy*h].
// Neighbours are left to the caller (the library builds them).
#pragma once

#include <cstdint>
#include <random>
#include <vector>

namespace support {

struct Terrain {
  std::vector<double> pt;   // [3, n]: x, y, z per point
  std::vector<int32_t> tr;  // [3, nt]
  int32_t n = 0;
  int32_t nt = 0;
  double x(int32_t p) const { return pt[3 * (p - 1)]; }
  double y(int32_t p) const { return pt[3 * (p - 1) + 1]; }
  double z(int32_t p) const { return pt[3 * (p - 1) + 2]; }
  int32_t v(int32_t k, int32_t t) const { return tr[3 * (t - 1) + (k - 1)]; }
};

// zf(x, y) gives each point's height.
template <class F>
Terrain lattice(int32_t cx, int32_t cy, double x0, double y0, double h, double jitter,
                unsigned seed, F zf) {
  std::mt19937 gen(seed);
  const int32_t steps = static_cast<int32_t>(jitter * 64.0);
  std::uniform_int_distribution<int32_t> jit(-steps, steps);
  std::bernoulli_distribution coin(0.5);
  Terrain tin;
  auto id = [&](int32_t i, int32_t j) { return j * (cx + 1) + i + 1; };
  for (int32_t j = 0; j <= cy; ++j) {
    for (int32_t i = 0; i <= cx; ++i) {
      double x = x0 + i * h, y = y0 + j * h;
      if (i > 0 && i < cx && j > 0 && j < cy && steps > 0) {
        x += jit(gen) / 64.0;
        y += jit(gen) / 64.0;
      }
      tin.pt.insert(tin.pt.end(), {x, y, zf(x, y)});
    }
  }
  tin.n = (cx + 1) * (cy + 1);
  for (int32_t j = 0; j < cy; ++j) {
    for (int32_t i = 0; i < cx; ++i) {
      const int32_t p00 = id(i, j), p10 = id(i + 1, j), p01 = id(i, j + 1), p11 = id(i + 1, j + 1);
      if (coin(gen)) {
        tin.tr.insert(tin.tr.end(), {p00, p01, p11, p00, p11, p10});
      } else {
        tin.tr.insert(tin.tr.end(), {p00, p01, p10, p10, p01, p11});
      }
    }
  }
  tin.nt = 2 * cx * cy;
  return tin;
}

}  // namespace support
