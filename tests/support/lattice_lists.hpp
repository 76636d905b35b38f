// Random lists over lattice points, for the tests that compare a fast scan
// with its plain reference: many shared points, collinear and overlapping
// edges, touchings, points moved by less than a tolerance, repeats, closed
// and open parts, and marks.
#pragma once

#include <random>
#include <vector>

#include "support/tables.hpp"

namespace support {

// Points on an (side + 1) x (side + 1) lattice of unit spacing, every fifth
// one moved by less than `jitter` in x and y; lists of random parts over them.
struct LatticeLists {
  PlanePoints pt;
  std::mt19937 rng;

  LatticeLists(std::uint32_t seed, int side = 10, f64 jitter = 0.00009) : rng(seed) {
    std::uniform_real_distribution<f64> move(-jitter, jitter);
    for (int i = 0; i <= side; ++i) {
      for (int j = 0; j <= side; ++j) {
        const bool moved = (i * (side + 1) + j + static_cast<int>(seed)) % 5 == 0;
        pt.add(i + (moved ? move(rng) : 0.0), j + (moved ? move(rng) : 0.0));
      }
    }
  }
  i32 npoints() const { return static_cast<i32>(pt.xy.size() / 2); }

  // At least n entries: parts of 2 to 11 random points, most of them closed,
  // zeros between; with marks, three entries in ten negated.
  std::vector<i32> list(i32 n, bool marks) {
    std::uniform_int_distribution<i32> p(1, npoints()), coin(0, 9);
    std::vector<i32> l;
    while (static_cast<i32>(l.size()) < n) {
      const size_t start = l.size();
      const i32 len = 2 + coin(rng);
      for (i32 k = 0; k < len; ++k) l.push_back(p(rng));
      if (coin(rng) < 6) l.push_back(l[start]);
      l.push_back(0);
    }
    l.pop_back();
    if (marks) {
      for (auto& e : l)
        if (e != 0 && coin(rng) < 3) e = -e;
    }
    return l;
  }
};

// Two polylines over a 13 x 13 lattice in a three-row table (Table, rows x, y,
// z): points are shared by number or repeated under a second number, some
// exactly on the lattice, some within 0.0009 of it; parts are open or closed,
// some with a repeated entry.
struct LatticeScene {
  Table t{6000};
  std::vector<i32> a, b;

  LatticeScene(std::uint32_t seed, i32 na, i32 nb) {
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> cell(0, 12), coin(0, 9);
    std::uniform_real_distribution<f64> jitter(-0.0009, 0.0009);
    std::vector<i32> lattice(13 * 13, 0);
    auto point = [&]() {
      const int i = cell(rng), j = cell(rng);
      i32& p = lattice[static_cast<size_t>(13 * i + j)];
      const int c = coin(rng);
      if (p == 0 || c == 0) {
        // A new number, exactly on the lattice or within the tolerance of it.
        const f64 dx = c == 1 ? jitter(rng) : 0.0, dy = c == 2 ? jitter(rng) : 0.0;
        const i32 q = t.add(i + dx, j + dy);
        if (p == 0) p = q;
        return q;
      }
      return p;
    };
    auto polyline = [&](i32 n) {
      std::vector<i32> l;
      while (static_cast<i32>(l.size()) < n) {
        const i32 len = 3 + coin(rng);
        const size_t start = l.size();
        for (i32 k = 0; k < len; ++k) l.push_back(point());
        if (coin(rng) < 5) l.push_back(l[start]);                           // a closed ring
        if (coin(rng) == 0 && l.size() > start + 2) l.push_back(l.back());  // a repeat
        l.push_back(0);
      }
      l.pop_back();
      return l;
    };
    a = polyline(na);
    b = polyline(nb);
  }
};

}  // namespace support
