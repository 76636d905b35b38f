// The point table with flags and the TIN the triangulator tests work on
// (two rows x, y), read through the shared support's TinView for its
// invariants; and the shared corpus as coordinate pairs.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "support/constrained.hpp"
#include "support/corpus.hpp"
#include "support/tin.hpp"

namespace tritest {

using tarvik::f64;
using tarvik::i32;
using tarvik::i8;
using V = std::vector<i32>;

struct Tin {
  std::vector<f64> pt;
  std::vector<i8> fl;
  i32 n = 0;
  V t, nb;
  i32 nt = 0;

  void add(f64 x, f64 y, i8 flag = 0) {
    pt.insert(pt.end(), {x, y});
    fl.push_back(flag);
    ++n;
  }
  // Room for `extra` more points and ntmax triangles.
  void reserve(i32 extra, i32 ntmax) {
    pt.resize(2 * static_cast<size_t>(n + extra), 0.0);
    fl.resize(n + extra, 0);
    t.assign(3 * static_cast<size_t>(std::max(ntmax, 1)), 0);
    nb.assign(3 * static_cast<size_t>(std::max(ntmax, 1)), 0);
  }
  i32 ntmax() const { return static_cast<i32>(t.size() / 3); }
  f64 x(i32 i) const { return pt[2 * (i - 1)]; }
  f64 y(i32 i) const { return pt[2 * (i - 1) + 1]; }
  i32 v(i32 k, i32 j) const { return t[3 * (j - 1) + k - 1]; }
  i32 nbr(i32 k, i32 j) const { return nb[3 * (j - 1) + k - 1]; }
  support::TinView view() const { return {pt.data(), 2, 1, 2, t.data(), nb.data(), nt}; }
  // Twice the area of triangle j, positive for a clockwise one.
  f64 tri_area2(i32 j) const { return -support::area2(view(), j); }
  f64 total_area2() const { return 2.0 * support::total_area(view()); }
  std::set<i32> vertices() const {
    std::set<i32> s;
    for (i32 j = 1; j <= nt; ++j)
      for (i32 k = 1; k <= 3; ++k) s.insert(v(k, j));
    return s;
  }
  // The triangles as vertex triples, each turned to start at its smallest
  // vertex (orientation kept).
  std::set<std::array<i32, 3>> triangles() const {
    std::set<std::array<i32, 3>> s;
    for (i32 j = 1; j <= nt; ++j) {
      std::array<i32, 3> a = {v(1, j), v(2, j), v(3, j)};
      std::rotate(a.begin(), std::min_element(a.begin(), a.end()), a.end());
      s.insert(a);
    }
    return s;
  }
  bool has_edge(i32 a, i32 b) const {
    for (i32 j = 1; j <= nt; ++j)
      for (i32 k = 1; k <= 3; ++k) {
        const i32 p = v(k % 3 + 1, j), q = v((k + 1) % 3 + 1, j);
        if ((p == a && q == b) || (p == b && q == a)) return true;
      }
    return false;
  }
  // Directed hull edges (neighbour 0).
  std::multiset<std::pair<i32, i32>> hull_edges() const {
    std::multiset<std::pair<i32, i32>> e;
    for (i32 j = 1; j <= nt; ++j)
      for (i32 k = 1; k <= 3; ++k)
        if (nbr(k, j) == 0) e.insert({v(k % 3 + 1, j), v((k + 1) % 3 + 1, j)});
    return e;
  }
};

// Triangles over the points 1..n only, clockwise, links equal to those of
// edge matching.
inline void expect_valid_tin(const Tin& tr) {
  for (i32 j = 1; j <= tr.nt; ++j)
    for (i32 k = 1; k <= 3; ++k) {
      ASSERT_GE(tr.v(k, j), 1) << "triangle " << j;
      ASSERT_LE(tr.v(k, j), tr.n) << "triangle " << j;
    }
  support::expect_valid_tin(tr.view());
}

inline void expect_constrained_delaunay(const Tin& tr,
                                        const std::vector<std::pair<i32, i32>>& constraints) {
  EXPECT_TRUE(support::constrained_delaunay(tr.view(), constraints));
}

// Segments p-q and r-s of the table cross at a point inside both.
inline bool cross_properly(const Tin& tr, i32 p, i32 q, i32 r, i32 s) {
  return support::segments_cross_properly(tr.x(p), tr.y(p), tr.x(q), tr.y(q), tr.x(r), tr.y(r),
                                          tr.x(s), tr.y(s));
}

// The shared corpus as named coordinate pairs.
struct Named {
  std::string what;
  std::vector<std::pair<f64, f64>> xy;
};

inline std::vector<Named> corpus(i32 n = 400) {
  std::vector<Named> out;
  for (const support::Cloud& c : support::corpus(n)) {
    Named s{c.name, {}};
    for (i32 i = 0; i < c.size(); ++i) s.xy.push_back({c.xy[2 * i], c.xy[2 * i + 1]});
    out.push_back(s);
  }
  return out;
}

}  // namespace tritest
