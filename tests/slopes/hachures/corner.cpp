// The corner sweep against its plain twin, bit for bit: sweeps that move
// across the zone, and sweeps that stand still (a record without a usable
// direction, a spacing below the rounding of the ray's start), which the
// plain twin repeats to its bound of rays.
#include "slopes/hachures/corner.hpp"

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cstring>
#include <vector>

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

}  // namespace

}  // namespace tarvik::test_slopes_hachures_corner
