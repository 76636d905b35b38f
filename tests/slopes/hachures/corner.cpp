// The corner sweep against its plain twin, bit for bit: sweeps that move
// across the zone, and sweeps that stand still (a record without a usable
// direction, a spacing below the rounding of the ray's start), which the
// plain twin repeats to its bound of rays.
#include "slopes/hachures/corner.hpp"

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <vector>

#include "slopes/hachures/zone_edges.hpp"

namespace tarvik::test_slopes_hachures_corner {

namespace {

using tarvik::f64;
using tarvik::i32;

// The square (10,0), (0,0), (0,10), (10,10) closed, with room for the
// scratch columns; the top line is its side (10,0)-(0,0) (positions 1 and
// 2), the bottom line the opposite side (positions 3 and 4).
struct Square {
  std::vector<f64> pt = {10, 0, 0, 0, 0, 10, 10, 10};
  i32 n = 4, nmax = 4 + 40;
  Square() { pt.resize(2 * static_cast<size_t>(nmax), 0.0); }
};

struct Sweep {
  i32 n1 = -1, n2 = -1, status = -1;
  std::vector<f64> s1, s2;
  std::vector<f64> pt;
};

struct Case {
  const char* what;
  std::array<f64, 4> rec;
  i32 tf, tl;  // the run on the top line (the same position: no spacing from it)
  f64 step;
  i32 mode;
  f64 L1, L2;
  i32 cap;
};

Sweep sweep(const Case& c, i32 endh, bool plain) {
  Square sq;
  std::vector<i32> Z = {1, 2, 3, 4, 1};
  const i32 m = static_cast<i32>(Z.size());
  Z.resize(m + tarvik::kHchCutRoom, 0);
  Sweep s;
  s.s1.assign(4 * static_cast<size_t>(c.cap), 0.0);
  s.s2.assign(4 * static_cast<size_t>(c.cap), 0.0);
  (plain ? tarvik::HCH_CORNER_FAN_STROKES_plain : tarvik::HCH_CORNER_FAN_STROKES)(
      sq.pt.data(), 2, 1, 2, sq.n, sq.nmax, Z.data(), m, c.tf, c.tl, 3, 4, c.step, c.mode, c.L1,
      c.L2, 0.0, endh, c.rec.data(), s.s1.data(), s.n1, c.cap, s.s2.data(), s.n2, c.cap, s.status);
  s.pt = sq.pt;
  return s;
}

TEST(CornerSweep, StandingStillEndsWithThePlainSweepsStrokes) {
  const Case cases[] = {
      // Strokes parallel to the record (5,0) -> (5,10), spacing 10 / 4.
      {"moving", {5, 0, 5, 10}, 1, 2, 3.0, 0, 2.0, 0.0, 50},
      {"moving, lengths", {5, 0, 5, 10}, 1, 2, 3.0, 2, 2.0, 4.0, 50},
      {"moving, from the foot", {5, 0, 5, 10}, 1, 2, 3.0, -2, 2.0, 4.0, 50},
      // The record's two points coincide: every ray has no length, so no
      // stroke is drawn, and no sideways step moves the sweep.
      {"record without direction", {5, 0, 5, 0}, 1, 2, 3.0, 0, 2.0, 0.0, 50},
      {"record without direction, from the foot", {5, 0, 5, 0}, 1, 2, 3.0, -2, 2.0, 4.0, 50},
      // Shorter than 1e-6: too short for a sideways step.
      {"record of 5e-7", {5, 0, 5, 5e-7}, 1, 2, 3.0, 0, 2.0, 0.0, 50},
      // No spacing from the run (its ends at one position): the step, lost
      // in the rounding of the ray's start, which stays on the zone's left
      // side.
      {"spacing below rounding", {5, 0, 5, 10}, 1, 1, 1e-30, 0, 2.0, 0.0, 7},
      {"spacing below rounding, lengths", {5, 0, 5, 10}, 1, 1, 1e-30, 2, 2.0, 4.0, 7},
  };
  for (const Case& c : cases) {
    for (i32 endh : {0, 1, 2}) {
      SCOPED_TRACE(testing::Message() << c.what << " endh " << endh);
      const Sweep fast = sweep(c, endh, false), plain = sweep(c, endh, true);
      EXPECT_EQ(fast.status, plain.status);
      ASSERT_EQ(fast.n1, plain.n1);
      ASSERT_EQ(fast.n2, plain.n2);
      EXPECT_EQ(0, std::memcmp(fast.s1.data(), plain.s1.data(), fast.s1.size() * sizeof(f64)));
      EXPECT_EQ(0, std::memcmp(fast.s2.data(), plain.s2.data(), fast.s2.size() * sizeof(f64)));
      EXPECT_EQ(0, std::memcmp(fast.pt.data(), plain.pt.data(), 8 * sizeof(f64)));
    }
  }
}

// What the cases above compare: a moving sweep draws its strokes; a record
// without direction draws none (each ray has no length), and at once.
TEST(CornerSweep, WhatTheSweepsDraw) {
  const Case moving = {"", {5, 0, 5, 10}, 1, 2, 3.0, 0, 2.0, 0.0, 50};
  Sweep s = sweep(moving, 2, false);
  EXPECT_EQ(s.status, 0);
  EXPECT_GE(s.n2, 3);
  const Case still = {"", {5, 0, 5, 0}, 1, 2, 3.0, 0, 2.0, 0.0, 50};
  const auto start = std::chrono::steady_clock::now();
  s = sweep(still, 2, false);
  const f64 seconds =
      std::chrono::duration<f64>(std::chrono::steady_clock::now() - start).count();
  EXPECT_EQ(s.status, 0);
  EXPECT_EQ(s.n1 + s.n2, 0);
  EXPECT_LT(seconds, 0.05);
}

// A corner zone of 302 entries (the square with 150 points along each of
// its x sides, wobbled by up to 0.01 across the side), swept at a step small
// against it, at the origin and at national-grid coordinates: the sweep
// through the zone's indexes (as a drawing call has them) gives the plain
// sweep's strokes, counts and status bit for bit, in modes that place
// strokes and in modes that place none.
TEST(CornerSweep, LargeZoneThroughItsIndexesAsThePlainSweep) {
  struct Run {
    const char* what;
    i32 mode, bf, bl;
    f64 step, L1, L2;
  };
  // Positions: 1..150 the side y = 0 from x = 10 down, 151 (0,0)... the top
  // line is the run 1..151 along y = 0; the bottom line the side y = 10
  // (positions 152..302), or one point of it (a run without a segment).
  const Run runs[] = {
      {"mode -2 to the far side", -2, 152, 302, 0.01, 2.0, 4.0},
      {"mode 2", 2, 152, 302, 0.01, 2.0, 4.0},
      {"mode 0", 0, 152, 302, 0.01, 2.0, 0.0},
      {"mode -2, a run of one point", -2, 200, 200, 0.004, 2.0, 4.0},
  };
  for (const f64 x0 : {0.0, 500000.0}) {
    const f64 y0 = x0 == 0.0 ? 0.0 : 5000000.0;
    std::vector<f64> pt;
    std::vector<i32> Z;
    const f64 corners[5][2] = {{10, 0}, {0, 0}, {0, 10}, {10, 10}, {10, 0}};
    for (i32 side = 0; side < 4; ++side) {
      const i32 pieces = side % 2 == 0 ? 150 : 1;
      for (i32 k = 0; k < pieces; ++k) {
        const f64 f = static_cast<f64>(k) / pieces;
        const f64 wobble = k == 0 ? 0.0 : 0.01 * ((k * 7) % 5 - 2) / 2.0;
        pt.push_back(x0 + corners[side][0] + f * (corners[side + 1][0] - corners[side][0]));
        pt.push_back(y0 + corners[side][1] + f * (corners[side + 1][1] - corners[side][1]) +
                     wobble);
        Z.push_back(static_cast<i32>(pt.size() / 2));
      }
    }
    Z.push_back(1);
    const i32 n = static_cast<i32>(pt.size() / 2), nmax = n + 40, m = static_cast<i32>(Z.size());
    pt.resize(2 * static_cast<size_t>(nmax), 0.0);
    const f64 rec[4] = {x0 + 5.0, y0, x0 + 5.0, y0 + 10.0};
    for (const Run& r : runs) {
      SCOPED_TRACE(testing::Message() << r.what << " at " << x0);
      Sweep out[2];
      f64 seconds[2] = {};
      for (const bool plain : {true, false}) {
        std::vector<f64> table = pt;
        std::vector<i32> zone = Z;
        zone.resize(m + tarvik::kHchCutRoom, 0);
        Sweep& s = out[plain];
        s.s1.assign(4 * 200, 0.0);
        s.s2.assign(4 * 200, 0.0);
        const auto start = std::chrono::steady_clock::now();
        if (plain) {
          tarvik::HCH_CORNER_FAN_STROKES_plain(table.data(), 2, 1, 2, n, nmax, zone.data(), m, 1,
                                               151, r.bf, r.bl, r.step, r.mode, r.L1, r.L2, 0.0, 2,
                                               rec, s.s1.data(), s.n1, 200, s.s2.data(), s.n2, 200,
                                               s.status);
        } else {
          tarvik::detail::ZoneEdgeIndex index;
          tarvik::HCH_CORNER_FAN_STROKES(table.data(), 2, 1, 2, n, nmax, zone.data(), m, 1, 151,
                                         r.bf, r.bl, r.step, r.mode, r.L1, r.L2, 0.0, 2, rec,
                                         s.s1.data(), s.n1, 200, s.s2.data(), s.n2, 200, s.status);
        }
        seconds[plain] =
            std::chrono::duration<f64>(std::chrono::steady_clock::now() - start).count();
        s.pt.assign(table.begin(), table.begin() + 2 * n);
      }
      const Sweep &fast = out[0], &plain = out[1];
      EXPECT_EQ(fast.status, plain.status);
      ASSERT_EQ(fast.n1, plain.n1);
      ASSERT_EQ(fast.n2, plain.n2);
      EXPECT_EQ(0, std::memcmp(fast.s1.data(), plain.s1.data(), fast.s1.size() * sizeof(f64)));
      EXPECT_EQ(0, std::memcmp(fast.s2.data(), plain.s2.data(), fast.s2.size() * sizeof(f64)));
      EXPECT_EQ(0, std::memcmp(fast.pt.data(), plain.pt.data(), fast.pt.size() * sizeof(f64)));
      // A run of one point is met by no stroke; the far side by many.
      if (r.bf == r.bl) {
        EXPECT_EQ(fast.n1 + fast.n2, 0);
      } else {
        EXPECT_GT(fast.n1 + fast.n2, 20);
      }
      std::printf("  %s at %.0f: %d + %d strokes, plain %.3f s, indexed %.3f s\n", r.what, x0,
                  fast.n1, fast.n2, seconds[1], seconds[0]);
    }
  }
}

}  // namespace

}  // namespace tarvik::test_slopes_hachures_corner
