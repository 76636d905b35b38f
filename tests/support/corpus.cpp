/*
 * Builds point clouds by formula or from a locally seeded generator, so no cloud depends on
 * another or on call order. Coordinates are appended as x, y pairs, and a point's number is its
 * pair index plus one, which is what the boundary ring stores. The clouds can then be copied into
 * a TIN's point table, while the deleted-column table starts from a linked grid instead and edits
 * its links and vertices in place.
 */
#include "support/corpus.hpp"

#include <cmath>
#include <random>

namespace support {

Cloud uniform_cloud(i32 n, f64 w, unsigned seed) {
  Cloud c{"uniform", {}, {}};
  std::mt19937 gen(seed);
  std::uniform_real_distribution<f64> u(0.0, w);
  for (i32 i = 0; i < n; ++i) {
    const f64 x = u(gen);
    c.xy.insert(c.xy.end(), {x, u(gen)});
  }
  return c;
}

Cloud lattice_cloud(i32 nx, i32 ny, f64 h) {
  Cloud c{"lattice", {}, {}};
  for (i32 j = 0; j < ny; ++j)
    for (i32 i = 0; i < nx; ++i) c.xy.insert(c.xy.end(), {i * h, j * h});
  return c;
}

Cloud survey_cloud(i32 n, unsigned seed) {
  Cloud c{"survey", {}, {}};
  std::mt19937 gen(seed);
  std::uniform_real_distribution<f64> jitter(-0.3, 0.3);
  // Rounded up so that n points fit in side rows: n = 10 gives side 4, with two points in the
  // third row. Jitter of at most 0.3 keeps row neighbours at least about 0.4 apart.
  const i32 side = static_cast<i32>(std::ceil(std::sqrt(static_cast<f64>(n))));
  for (i32 i = 0; i < n; ++i) {
    const f64 x = 2500000.0 + (i % side) + jitter(gen);
    c.xy.insert(c.xy.end(), {x, 5600000.0 + (i / side) + jitter(gen)});
  }
  return c;
}

Cloud duplicates_cloud(i32 n, unsigned seed) {
  Cloud c{"duplicates", {}, {}};
  std::mt19937 gen(seed);
  std::uniform_real_distribution<f64> u(0.0, 100.0);
  for (i32 i = 0; i < n; ++i) {
    const i32 count = static_cast<i32>(c.xy.size() / 2);
    // The exact copy is tested first, so i = 34, which meets both conditions, repeats a point. The
    // source may itself be a copy.
    if (count > 0 && i % 5 == 4) {
      const i32 k = static_cast<i32>(gen() % count);
      c.xy.insert(c.xy.end(), {c.xy[2 * k], c.xy[2 * k + 1]});
    } else if (count > 0 && i % 7 == 6) {
      const i32 k = static_cast<i32>(gen() % count);
      c.xy.insert(c.xy.end(), {c.xy[2 * k] + 1e-5, c.xy[2 * k + 1] - 1e-5});
    } else {
      const f64 x = u(gen);
      c.xy.insert(c.xy.end(), {x, u(gen)});
    }
  }
  return c;
}

Cloud collinear_cloud(i32 n, unsigned seed) {
  Cloud c{"collinear", {}, {}};
  std::mt19937 gen(seed);
  std::uniform_real_distribution<f64> u(0.0, 100.0);
  for (i32 i = 0; i < n; ++i) {
    // Integer division gives four consecutive i the same s. The + 1 keeps the divisor above zero
    // for n < 4 and s below 100: n = 400 steps by 100/101 and ends near 98.02.
    const f64 s = (i / 4) * (100.0 / (n / 4 + 1));
    switch (i % 4) {
      case 0:
        c.xy.insert(c.xy.end(), {s, 50.0});
        break;  // a horizontal run
      case 1:
        c.xy.insert(c.xy.end(), {25.0, s});
        break;  // a vertical run
      case 2:
        c.xy.insert(c.xy.end(), {s, s});
        break;  // the diagonal
      default: {
        const f64 x = u(gen);
        c.xy.insert(c.xy.end(), {x, u(gen)});
      }
    }
  }
  return c;
}

Cloud meander_cloud(i32 n, unsigned seed) {
  Cloud c{"meander", {}, {}};
  // A comb: teeth 10 wide and 60 high, gaps 10 wide and 40 deep, over
  // x = 0..90, clockwise from the origin (up the left side first).
  const std::vector<std::pair<f64, f64>> ring = {
      {0, 0},   {0, 80},  {10, 80}, {10, 40}, {20, 40}, {20, 80}, {30, 80}, {30, 40},
      {40, 40}, {40, 80}, {50, 80}, {50, 40}, {60, 40}, {60, 80}, {70, 80}, {70, 0}};
  for (const auto& [x, y] : ring) c.xy.insert(c.xy.end(), {x, y});
  // The corners go in first, so their numbers are 1 to 16; even n < 16 yields all of them.
  for (i32 i = 1; i <= static_cast<i32>(ring.size()); ++i) c.ring.push_back(i);
  c.ring.push_back(1);
  std::mt19937 gen(seed);
  std::uniform_real_distribution<f64> ux(-10.0, 80.0), uy(-10.0, 90.0);
  for (i32 i = static_cast<i32>(ring.size()); i < n; ++i) {
    const f64 x = ux(gen);
    c.xy.insert(c.xy.end(), {x, uy(gen)});
  }
  return c;
}

std::vector<Cloud> corpus(i32 n) {
  // Rounded down: n = 410 gives a 20 by 20 lattice of 400 points.
  const i32 side = static_cast<i32>(std::sqrt(static_cast<f64>(n)));
  return {uniform_cloud(n, 100.0, 11u), lattice_cloud(side, side, 1.0), survey_cloud(n, 13u),
          duplicates_cloud(n, 17u),     collinear_cloud(n, 19u),        meander_cloud(n, 23u)};
}

Tin tin_points(const Cloud& c, i32 extra) {
  Tin g;
  for (i32 i = 0; i < c.size(); ++i) g.add_point(c.xy[2 * i], c.xy[2 * i + 1]);
  for (i32 i = 0; i < extra; ++i) g.add_point(0.0, 0.0);
  return g;
}

Tin tin_with_deleted_columns(i32 nx, i32 ny, i32 step) {
  Tin g = grid(nx, ny, 1.0);
  g.link();
  // step must be positive, or t never advances.
  for (i32 t = step; t <= g.nt; t += step) {
    for (i32 k = 1; k <= 3; ++k) {
      // A link already cleared by a deleted neighbour reads 0 and is skipped.
      const i32 u = g.NB(k, t);
      if (u == 0) continue;
      for (i32 j = 1; j <= 3; ++j)
        if (g.NB(j, u) == t) g.NB(j, u) = 0;
      g.NB(k, t) = 0;
    }
    g.T(1, t) = -g.T(1, t);
  }
  return g;
}

}  // namespace support
