// Small TINs for the contour and grid tests: a lattice of square cells, each
// split into two clockwise triangles by a diagonal chosen at random, with
// the interior points moved by a random multiple of 1/64 (at most a quarter
// of a cell, so every triangle stays clockwise). The border stays straight:
// the TIN covers the rectangle [x0, x0 + cx*h] x [y0, y0 + cy*h].
// The result is the tests' TIN holder with its tables sized exactly (no
// spare columns); the links are left 0 (the library builds them).
#pragma once

#include <random>

#include "support/tin.hpp"

namespace support {

// zf(x, y) gives each point's height.
template <class F>
Tin lattice(i32 cx, i32 cy, f64 x0, f64 y0, f64 h, f64 jitter, unsigned seed, F zf) {
  std::mt19937 gen(seed);
  const i32 steps = static_cast<i32>(jitter * 64.0);
  std::uniform_int_distribution<i32> jit(-steps, steps);
  std::bernoulli_distribution coin(0.5);
  Tin tin;
  for (i32 j = 0; j <= cy; ++j) {
    for (i32 i = 0; i <= cx; ++i) {
      f64 x = x0 + i * h, y = y0 + j * h;
      if (i > 0 && i < cx && j > 0 && j < cy && steps > 0) {
        x += jit(gen) / 64.0;
        y += jit(gen) / 64.0;
      }
      tin.add_point(x, y, zf(x, y));
    }
  }
  auto id = [&](i32 i, i32 j) { return j * (cx + 1) + i + 1; };
  for (i32 j = 0; j < cy; ++j) {
    for (i32 i = 0; i < cx; ++i) {
      const i32 p00 = id(i, j), p10 = id(i + 1, j), p01 = id(i, j + 1), p11 = id(i + 1, j + 1);
      if (coin(gen)) {
        tin.add_tri(p00, p01, p11);
        tin.add_tri(p00, p11, p10);
      } else {
        tin.add_tri(p00, p01, p10);
        tin.add_tri(p10, p01, p11);
      }
    }
  }
  return tin;
}

}  // namespace support
