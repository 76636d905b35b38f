// The strokes of an arc zone where the shared-edge cut of the zone copy
// moves the top line's positions: a position that now names a separator
// draws nothing instead of reading a point that is not there.
#include "slopes/hachures/arc.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace tarvik::test_slopes_hachures_arc {

namespace {

using tarvik::f64;
using tarvik::i32;

struct Strokes {
  i32 n1 = -1, n2 = -1, status = -1;
};

// Two unit-10 squares side by side, 1 (0,0) 2 (10,0) 3 (10,10) 4 (0,10)
// and 2 5 (20,0) 6 (20,10) 3, listed as rings sharing the edge 2-3 in
// opposite directions. The cut leaves 1 2 0 3 4 1 0 2 5 6 3 (11 entries).
Strokes arc_strokes(bool inner, i32 tf, i32 tl, f64 dx, f64 dy) {
  std::vector<f64> pt = {0, 0, 10, 0, 10, 10, 0, 10, 20, 0, 20, 10};
  const i32 n = 6, nmax = n + 40;
  pt.resize(2 * static_cast<size_t>(nmax), 0.0);
  for (i32 v = 0; v < n; ++v) {
    pt[2 * v] += dx;
    pt[2 * v + 1] += dy;
  }
  std::vector<i32> Z = {1, 2, 3, 4, 1, 0, 2, 5, 6, 3, 2};
  const i32 m = static_cast<i32>(Z.size());
  Z.resize(m + tarvik::kHchCutRoom, 0);
  const i32 cap = 50;
  std::vector<f64> s1(4 * cap, 0.0), s2(4 * cap, 0.0);
  Strokes s;
  // An arc along the squares' foot: centre 40 below it, Mid at (10, 0).
  const auto call = inner ? tarvik::HCH_ARC_ZONE_STROKES_REV : tarvik::HCH_ARC_ZONE_STROKES;
  call(pt.data(), 2, 1, 2, n, nmax, Z.data(), m, tf, tl, 1, 1, 0, 1.0, 1.0, 10.0, 2.0, 0,
       10.0 + dx, 0.0 + dy, 10.0 + dx, -40.0 + dy, s1.data(), s.n1, cap, s2.data(), s.n2, cap,
       s.status);
  return s;
}

}  // namespace

TEST(ArcZoneStrokes, TopLinePositionsTheCutMovedDrawNothing) {
  struct Case {
    const char* what;
    i32 tf, tl;
  };
  const Case cases[] = {
      {"first position on the cut's separator", 3, 4},
      {"last position on the cut's separator", 1, 3},
      {"on the separator between the rings", 7, 8},
  };
  for (const bool inner : {false, true})
    for (const f64 shift : {0.0, 1.0})
      for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SCOPED_TRACE(inner ? "inside the circle" : "outside the circle");
        const Strokes s = arc_strokes(inner, c.tf, c.tl, 5e5 * shift, 5e6 * shift);
        EXPECT_EQ(s.status, 0);
        EXPECT_EQ(s.n1, 0);
        EXPECT_EQ(s.n2, 0);
      }
}

}  // namespace tarvik::test_slopes_hachures_arc
