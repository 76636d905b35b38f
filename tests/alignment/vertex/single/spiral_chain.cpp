// Spiral-arc-spiral chains placed on a line, checked element by element
// against clothoids integrated from their records (chains.hpp): both
// placements, both turning senses, lines in several positions, the circle
// touching the parallel through P, and every code.
#include "alignment/vertex/single/spiral_chain.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "alignment/vertex/chains.hpp"

namespace tarvik::test_alignment_vertex_single_spiral_chain {

namespace {

using elem::kPi;

constexpr f64 kU = 12345.0;  // an output the routine must not write

using elem::kMaps;
using elem::Map;

struct Scene {
  f64 x1, y1, x2, y2, px, py, R2, R, L1, L2, L3;
};

// Line 1 from (0, 0) to (1000, 0) and P at (px, py), mapped.
Scene setup(const Map& m, f64 px, f64 py, f64 L1 = 60, f64 L2 = 80, f64 L3 = 40) {
  Scene s{};
  m.pt(0, 0, s.x1, s.y1);
  m.pt(1000, 0, s.x2, s.y2);
  m.pt(px, py, s.px, s.py);
  s.R2 = 50;
  s.R = 100;
  s.L1 = L1;
  s.L2 = L2;
  s.L3 = L3;
  return s;
}

struct Out {
  chain::Chain c{{kU, kU, 0, kU, kU, kU, kU},
                 {kU, kU, 0, kU, kU, kU, kU},
                 {kU, kU, 0, kU, kU, kU, kU},
                 kU,
                 kU,
                 kU,
                 kU,
                 kU,
                 kU};
};

enum class Which { kA, kB, kSwitch };

i32 run(Which w, const Scene& s, Out& o, i32 flag = 1) {
  chain::Chain& c = o.c;
  c.e1.l = s.L1;
  c.e2.l = s.L2;
  c.e3.l = s.L3;
  if (w == Which::kSwitch) {
    return TRN_SAS_SWITCH(s.x1, s.y1, s.x2, s.y2, s.px, s.py, s.R2, s.R, flag, c.e1.r1, c.e1.r2,
                          c.e1.l, c.e1.x, c.e1.y, c.e1.dx, c.e1.dy, c.e2.r1, c.e2.r2, c.e2.l,
                          c.e2.x, c.e2.y, c.e2.dx, c.e2.dy, c.e3.r1, c.e3.r2, c.e3.l, c.e3.x,
                          c.e3.y, c.e3.dx, c.e3.dy, c.xa, c.ya, c.xb, c.yb, c.rs, c.la);
  }
  auto* f = w == Which::kA ? &TRN_SAS_A : &TRN_SAS_B;
  return f(s.x1, s.y1, s.x2, s.y2, s.px, s.py, s.R2, s.R, c.e1.r1, c.e1.r2, c.e1.l, c.e1.x, c.e1.y,
           c.e1.dx, c.e1.dy, c.e2.r1, c.e2.r2, c.e2.l, c.e2.x, c.e2.y, c.e2.dx, c.e2.dy, c.e3.r1,
           c.e3.r2, c.e3.l, c.e3.x, c.e3.y, c.e3.dx, c.e3.dy, c.xa, c.ya, c.xb, c.yb, c.rs, c.la);
}

chain::Expect expect_of(const Scene& s, f64 sense) {
  chain::Expect x{s.x1, s.y1, s.x2, s.y2, s.px, s.py, s.R, s.R2, sense};
  return x;
}

// Position along line 1 (from P1, in its direction).
f64 along(const Scene& s, f64 x, f64 y) {
  const f64 th = std::atan2(s.y2 - s.y1, s.x2 - s.x1);
  return (x - s.x1) * std::cos(th) + (y - s.y1) * std::sin(th);
}

TEST(SpiralChain, BothPlacementsBothSenses) {
  for (const Map& m : kMaps) {
    for (const f64 sense : {1.0, -1.0}) {
      for (const f64 L : {60.0, 250.0}) {
        const Scene s = setup(m, 500, -sense * 130, L, 80, 40);
        SCOPED_TRACE(testing::Message() << m.angle << " sense " << sense << " L1 " << L);
        Out a, b;
        ASSERT_EQ(run(Which::kA, s, a), 0);
        ASSERT_EQ(run(Which::kB, s, b), 0);
        chain::expect_chain(a.c, expect_of(s, sense));
        chain::expect_chain(b.c, expect_of(s, sense));
        // Q1 lies behind Q2: the chain placed at Q2 starts further back.
        EXPECT_LT(along(s, a.c.e1.x, a.c.e1.y), along(s, b.c.e1.x, b.c.e1.y) - 1.0);
      }
    }
  }
}

// The model of a clockwise chain from (0, 0) along +x, from the integrated
// curves alone: the arc's centre M and spiral 3's end centre C.
void model(f64 L1, f64 L2, f64 L3, f64 R, f64 R2, f64& mx, f64& my, f64& cx, f64& cy) {
  f64 xe = 0, ye = 0, the = 0;
  oracle::element_end(1e20, R, L1, 0, 0, 0, xe, ye, the);
  mx = xe + R * std::sin(the);
  my = ye - R * std::cos(the);
  // Spiral 2 ends at S heading +x: the clothoid from a straight heading -x
  // turning counter-clockwise, its end centre put on M.
  oracle::element_end(-1e20, R, L2, 0, 0, kPi, xe, ye, the);
  const f64 sx = mx - (xe - R * std::sin(the)), sy = my - (ye + R * std::cos(the));
  oracle::element_end(1e20, R2, L3, sx, sy, 0, xe, ye, the);
  cx = xe + R2 * std::sin(the);
  cy = ye - R2 * std::cos(the);
}

TEST(SpiralChain, CircleTouchingTheParallel) {
  f64 mx = 0, my = 0, cx = 0, cy = 0;
  model(60, 80, 40, 100, 50, mx, my, cx, cy);
  const f64 d = std::hypot(cx - mx, cy - my);
  for (const Map& m : kMaps) {
    // The parallel through P touches the circle of radius d about M.
    const Scene s = setup(m, 500, my - d);
    Out a, b;
    ASSERT_EQ(run(Which::kA, s, a), 0);
    ASSERT_EQ(run(Which::kB, s, b), 0);
    chain::expect_chain(a.c, expect_of(s, 1.0));
    for (i32 i = 0; i < 7; ++i) {
      EXPECT_EQ(*a.c.e1.slot(i), *b.c.e1.slot(i));
      EXPECT_EQ(*a.c.e3.slot(i), *b.c.e3.slot(i));
    }
    EXPECT_EQ(a.c.la, b.c.la);
  }
  // P on line 1 (within 0.001) counts as right: a clockwise chain (a longer
  // spiral 2 lets its circle reach the parallel).
  const Scene on = setup(kMaps[1], 500, 0.0005, 60, 200, 40);
  Out o;
  ASSERT_EQ(run(Which::kA, on, o), 0);
  chain::expect_chain(o.c, expect_of(on, 1.0));
}

TEST(SpiralChain, Codes) {
  const Map& m = kMaps[1];
  // A placement before P1: -1 with the whole chain written.
  {
    const Scene s = setup(m, -500, -130);
    Out o;
    ASSERT_EQ(run(Which::kB, s, o), -1);
    chain::expect_chain(o.c, expect_of(s, 1.0));
  }
  struct Bad {
    f64 py, L1, L2, L3;
    i32 code;
    bool xa_at_p1;  // else XA holds spiral 2's end in the model
  };
  const Bad bad[] = {{-130, 2 * 100 * 3.131, 80, 40, 1, true},
                     {-130, 60, 2 * kPi * 100, 40, 2, true},
                     {-130, 60, 80, 2 * 50 * 3.131, 3, false},
                     {-1000, 60, 80, 40, 5, false}};
  for (const Bad& b : bad) {
    const Scene s = setup(m, 500, b.py, b.L1, b.L2, b.L3);
    for (const Which w : {Which::kA, Which::kB}) {
      Out o;
      EXPECT_EQ(run(w, s, o), b.code);
      EXPECT_EQ(o.c.rs, 100.0);
      if (b.xa_at_p1) {
        EXPECT_EQ(o.c.xa, s.x1);
        EXPECT_EQ(o.c.ya, s.y1);
      } else {
        EXPECT_NE(o.c.xa, s.x1);
      }
      EXPECT_EQ(o.c.xb, kU);
      EXPECT_EQ(o.c.la, kU);
      for (i32 i : {0, 1, 3, 4, 5, 6}) {
        EXPECT_EQ(*o.c.e1.slot(i), kU);
        EXPECT_EQ(*o.c.e2.slot(i), kU);
        EXPECT_EQ(*o.c.e3.slot(i), kU);
      }
    }
  }
}

TEST(SpiralChain, SwitchChoosesByTheFlag) {
  const Scene s = setup(kMaps[2], 400, 140);
  Out a, b;
  ASSERT_EQ(run(Which::kA, s, a), 0);
  ASSERT_EQ(run(Which::kB, s, b), 0);
  for (const i32 flag : {1, 0, 2, -1}) {
    Out o;
    ASSERT_EQ(run(Which::kSwitch, s, o, flag), 0);
    const Out& want = flag == 1 ? a : b;
    EXPECT_EQ(o.c.e1.x, want.c.e1.x) << flag;
    EXPECT_EQ(o.c.e3.dy, want.c.e3.dy) << flag;
    EXPECT_EQ(o.c.la, want.c.la) << flag;
  }
}

}  // namespace

}  // namespace tarvik::test_alignment_vertex_single_spiral_chain
