// Asymmetric clothoid pairs at a vertex, against clothoids integrated from
// their definition (support/clothoid_oracle.hpp): element 1 leaves the back
// tangent along it and turns tau1, element 2 continues from the apex with
// the same heading and curvature 1/R and turns tau2 onto the ahead tangent,
// tau1 / tau2 = K and tau1 + tau2 = pi - e.
#include "alignment/vertex/curves/spiral_ratio.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "alignment/vertex/figures.hpp"
#include "support/clothoid_oracle.hpp"

namespace tarvik::test_alignment_vertex_curves_spiral_ratio {

namespace {

using fig::Figure;
using fig::kPi;

constexpr f64 kU = 12345.0;  // an output the routine must not write
const f64 kArcMinute = kPi / (180.0 * 60.0);
const f64 kInf = std::numeric_limits<f64>::infinity();
const f64 kNaN = std::numeric_limits<f64>::quiet_NaN();

struct Pair {
  f64 xc = kU, yc = kU, v[4] = {kU, kU, kU, kU};  // shift 1, S1, shift 2, S2
  f64 e1[7] = {kU, kU, kU, kU, kU, kU, kU};
  f64 e2[7] = {kU, kU, kU, kU, kU, kU, kU};
  bool untouched() const {
    for (int i = 0; i < 7; ++i)
      if (e1[i] != kU || e2[i] != kU) return false;
    for (const f64 x : v)
      if (x != kU) return false;
    return xc == kU && yc == kU;
  }
};

i32 by_ratio(const Figure& f, f64 R, f64 K, Pair& p) {
  return VTX_SPIRALS_RATIO(f.x1, f.y1, f.xv, f.yv, f.x2, f.y2, R, K, p.xc, p.yc, p.v[0], p.v[1],
                           p.v[2], p.v[3], p.e1[0], p.e1[1], p.e1[2], p.e1[3], p.e1[4], p.e1[5],
                           p.e1[6], p.e2[0], p.e2[1], p.e2[2], p.e2[3], p.e2[4], p.e2[5], p.e2[6]);
}
// The lengths are read from p.e1[2] and p.e2[2].
i32 by_lengths(const Figure& f, f64& R, Pair& p) {
  return VTX_SPIRALS_BY_L1_L2(f.x1, f.y1, f.xv, f.yv, f.x2, f.y2, R, p.xc, p.yc, p.v[0], p.v[1],
                              p.v[2], p.v[3], p.e1[0], p.e1[1], p.e1[2], p.e1[3], p.e1[4], p.e1[5],
                              p.e1[6], p.e2[0], p.e2[1], p.e2[2], p.e2[3], p.e2[4], p.e2[5],
                              p.e2[6]);
}
i32 by_point(bool end, const Figure& f, f64 px, f64 py, f64 K, Pair& p) {
  auto* fn = end ? VTX_SPIRALS_RATIO_BY_END : VTX_SPIRALS_RATIO_BY_START;
  return fn(f.x1, f.y1, f.xv, f.yv, f.x2, f.y2, px, py, K, p.xc, p.yc, p.v[0], p.v[1], p.v[2],
            p.v[3], p.e1[0], p.e1[1], p.e1[2], p.e1[3], p.e1[4], p.e1[5], p.e1[6], p.e2[0], p.e2[1],
            p.e2[2], p.e2[3], p.e2[4], p.e2[5], p.e2[6]);
}

// The pair's end on the ahead tangent, from the integrated element 2.
void pair_end(const Pair& p, f64& x, f64& y, f64& heading) {
  const f64 h1 = fig::heading(p.e1[5], p.e1[6]);
  f64 ax = p.e1[3], ay = p.e1[4], ha = h1;
  if (p.e1[2] > 0.0) {
    oracle::element_end(p.e1[0], p.e1[1], p.e1[2], p.e1[3], p.e1[4], h1, ax, ay, ha);
  }
  if (p.e2[2] > 0.0) {
    oracle::element_end(p.e2[0], p.e2[1], p.e2[2], p.e2[3], p.e2[4], ha, x, y, heading);
  } else {
    x = p.e2[3];
    y = p.e2[4];
    heading = fig::heading(p.e2[5], p.e2[6]);
  }
}

// The status the pair's ends call for: +1 when element 1 starts outside the
// back segment, +2 when element 2 ends outside the ahead segment.
i32 status_of(const Figure& f, const Pair& p) {
  auto outside = [](f64 ax, f64 ay, f64 bx, f64 by, f64 px, f64 py) {
    const f64 len = std::hypot(bx - ax, by - ay);
    const f64 t = ((px - ax) * (bx - ax) + (py - ay) * (by - ay)) / len;
    return t < -1e-3 || t > len + 1e-3;
  };
  f64 ex = 0.0, ey = 0.0, he = 0.0;
  pair_end(p, ex, ey, he);
  return (outside(f.x1, f.y1, f.xv, f.yv, p.e1[3], p.e1[4]) ? 1 : 0) +
         (outside(f.xv, f.yv, f.x2, f.y2, ex, ey) ? 2 : 0);
}

// The pair of apex radius R turning tau1 then tau2 at the figure, checked by
// integrating both clothoids from element 1's start.
void expect_pair(const Figure& f, const Pair& p, f64 R, f64 tau1, f64 tau2) {
  const f64 tol = 1e-8 * (1.0 + R);
  const f64 turn = fig::turn(f);
  EXPECT_EQ(p.e1[0], turn * 1e20);
  EXPECT_NEAR(p.e1[1], R, 1e-12 * R);
  EXPECT_NEAR(p.e1[2], 2.0 * tau1 * R, tol);
  EXPECT_NEAR(p.e2[0], turn * R, 1e-12 * R);
  EXPECT_NEAR(p.e2[2], 2.0 * tau2 * R, tol);
  // Element 1 leaves the back tangent along it.
  const f64 h0 = fig::heading(f.xv - f.x1, f.yv - f.y1);
  EXPECT_NEAR(fig::back_offset(f, p.e1[3], p.e1[4]), 0.0, tol);
  EXPECT_NEAR(fig::angle_diff(fig::heading(p.e1[5], p.e1[6]), h0), 0.0, 1e-10);
  // It turns tau1 into the apex, where element 2 starts with its heading.
  f64 ax = p.e1[3], ay = p.e1[4], ha = h0;  // a point element 1 is the apex
  if (p.e1[2] > 0.0) {
    oracle::element_end(p.e1[0], p.e1[1], p.e1[2], p.e1[3], p.e1[4], h0, ax, ay, ha);
  }
  EXPECT_NEAR(fig::angle_diff(ha, h0), -turn * tau1, 1e-10);
  EXPECT_NEAR(p.e2[3], ax, tol);
  EXPECT_NEAR(p.e2[4], ay, tol);
  EXPECT_NEAR(fig::angle_diff(fig::heading(p.e2[5], p.e2[6]), ha), 0.0, 1e-9);
  // The apex circle: R from the apex to the side of the turn; each shift is
  // its clearance from that clothoid's tangent less R.
  EXPECT_NEAR(p.xc, ax + turn * R * std::sin(ha), tol);
  EXPECT_NEAR(p.yc, ay - turn * R * std::cos(ha), tol);
  EXPECT_NEAR(std::fabs(fig::back_offset(f, p.xc, p.yc)) - R, p.v[0], tol);
  EXPECT_NEAR(std::fabs(fig::ahead_offset(f, p.xc, p.yc)) - R, p.v[2], tol);
  // S1, S2: from the apex along its normal to each tangent line.
  const f64 nx = std::sin(ha) * turn, ny = -std::cos(ha) * turn;  // towards the centre
  auto along_normal = [&](f64 offset_at_apex, f64 offset_rate) {
    return std::fabs(offset_at_apex / offset_rate);
  };
  const f64 bx = f.xv - f.x1, by = f.yv - f.y1, bl = std::hypot(bx, by);
  const f64 cx = f.x2 - f.xv, cy = f.y2 - f.yv, cl = std::hypot(cx, cy);
  EXPECT_NEAR(p.v[1],
              along_normal(fig::back_offset(f, ax, ay), fig::cross(bx / bl, by / bl, nx, ny)), tol);
  if (p.e2[2] > 0.0) {
    EXPECT_NEAR(p.v[3],
                along_normal(fig::ahead_offset(f, ax, ay), fig::cross(cx / cl, cy / cl, nx, ny)),
                tol);
  }
  // Element 2 ends on the ahead tangent along it.
  f64 ex = 0.0, ey = 0.0, he = 0.0;
  pair_end(p, ex, ey, he);
  EXPECT_NEAR(fig::ahead_offset(f, ex, ey), 0.0, tol);
  EXPECT_NEAR(fig::angle_diff(he, fig::heading(cx, cy)), 0.0, 1e-9);
}

// The angles K asks for at the figure.
void split(const Figure& f, f64 K, f64& tau1, f64& tau2) {
  const f64 defl = kPi - fig::interior_angle(f);
  tau1 = std::isinf(K) ? defl : defl * K / (K + 1.0);
  tau2 = defl - tau1;
}

TEST(SpiralRatio, PairsAtEveryFigure) {
  for (const Figure& base : fig::figures()) {
    for (const fig::Map& m : fig::maps()) {
      const Figure f = m.apply(base);
      SCOPED_TRACE(f.name);
      for (const f64 K : {1.2, 1 / 1.2, 2.0, 0.5, 3.5, 0.25}) {
        SCOPED_TRACE(K);
        f64 tau1 = 0.0, tau2 = 0.0;
        split(f, K, tau1, tau2);
        for (const f64 R : {4.0, 120.0}) {
          Pair p;
          const i32 code = by_ratio(f, R, K, p);
          if (std::fmax(tau1, tau2) >= kPi / 2 - kArcMinute) {
            EXPECT_EQ(code, K < 1.0 ? 4 : 5);
            EXPECT_TRUE(p.untouched());
            continue;
          }
          ASSERT_LE(code, 3);
          EXPECT_EQ(code, status_of(f, p));
          expect_pair(f, p, R, tau1, tau2);
        }
      }
    }
  }
}

// Thirty degrees at V: K = 1.2 splits the 150 degrees into 75 * 12/11 and
// 75 * 10/11; K = 2 would need 100 degrees, K = 0.5 the same on the other
// side.
TEST(SpiralRatio, WorkedThirtyDegrees) {
  const f64 e = 30.0 * kPi / 180.0;
  const Figure f{0.0, 0.0, 500.0, 0.0, 500.0 - 400.0 * std::cos(e), -400.0 * std::sin(e), "30"};
  Pair p;
  ASSERT_LE(by_ratio(f, 30.0, 1.2, p), 3);
  const f64 deg = kPi / 180.0;
  expect_pair(f, p, 30.0, 75.0 * 12.0 / 11.0 * deg, 75.0 * 10.0 / 11.0 * deg);
  EXPECT_NEAR(p.e1[2] / p.e2[2], 1.2, 1e-12);
  Pair q;
  EXPECT_EQ(by_ratio(f, 30.0, 2.0, q), 5);
  EXPECT_EQ(by_ratio(f, 30.0, 0.5, q), 4);
  EXPECT_TRUE(q.untouched());
}

// Within about 7.4e-4 of K = 1 at a right angle the halves differ by less
// than two arc-minutes: the symmetric pair, both halves of the four values
// equal. Just beyond, the asymmetric construction.
TEST(SpiralRatio, NearOneIsTheSymmetricPair) {
  const Figure f = fig::right_angle();
  Pair sym;
  ASSERT_EQ(VTX_SPIRALS_BY_RADIUS(f.x1, f.y1, f.xv, f.yv, f.x2, f.y2, 50.0, sym.xc, sym.yc,
                                  sym.v[0], sym.v[1], sym.e1[0], sym.e1[1], sym.e1[2], sym.e1[3],
                                  sym.e1[4], sym.e1[5], sym.e1[6], sym.e2[0], sym.e2[1], sym.e2[2],
                                  sym.e2[3], sym.e2[4], sym.e2[5], sym.e2[6]),
            0);
  for (const f64 K : {1.0, 1.00005, 1.0007, 1.0 / 1.0007}) {
    SCOPED_TRACE(K);
    Pair p;
    ASSERT_EQ(by_ratio(f, 50.0, K, p), 0);
    EXPECT_EQ(p.v[0], p.v[2]);
    EXPECT_EQ(p.v[1], p.v[3]);
    EXPECT_EQ(p.v[0], sym.v[0]);
    EXPECT_EQ(p.v[1], sym.v[1]);
    for (int i = 0; i < 7; ++i) {
      EXPECT_EQ(p.e1[i], sym.e1[i]);
      EXPECT_EQ(p.e2[i], sym.e2[i]);
    }
  }
  for (const f64 K : {1.0008, 1.0 / 1.0008}) {
    SCOPED_TRACE(K);
    Pair p;
    ASSERT_EQ(by_ratio(f, 50.0, K, p), 0);
    EXPECT_NE(p.v[0], p.v[2]);
    f64 tau1 = 0.0, tau2 = 0.0;
    split(f, K, tau1, tau2);
    expect_pair(f, p, 50.0, tau1, tau2);
  }
}

// K on a figure and 1/K on the figure run backwards give one curve: each
// element of the one is an element of the other described from its end.
TEST(SpiralRatio, ReversedFigureWithTheInverseRatio) {
  for (const Figure& f : fig::figures()) {
    SCOPED_TRACE(f.name);
    const Figure g = fig::reversed(f);
    for (const f64 K : {1.3, 0.6}) {
      Pair p, q;
      const i32 cp = by_ratio(f, 80.0, K, p);
      const i32 cq = by_ratio(g, 80.0, 1.0 / K, q);
      if (cp > 3) {
        EXPECT_EQ(cq, cp == 4 ? 5 : 4);
        continue;
      }
      ASSERT_LE(cq, 3);
      EXPECT_NEAR(q.e1[2], p.e2[2], 1e-9);
      EXPECT_NEAR(q.e2[2], p.e1[2], 1e-9);
      EXPECT_NEAR(q.e2[3], p.e2[3], 1e-8);  // the same apex
      EXPECT_NEAR(q.e2[4], p.e2[4], 1e-8);
      EXPECT_NEAR(q.xc, p.xc, 1e-8);
      EXPECT_NEAR(q.yc, p.yc, 1e-8);
      f64 ex = 0.0, ey = 0.0, he = 0.0;
      pair_end(p, ex, ey, he);
      EXPECT_NEAR(q.e1[3], ex, 1e-8);
      EXPECT_NEAR(q.e1[4], ey, 1e-8);
      EXPECT_NEAR(q.v[0], p.v[2], 1e-8);
      EXPECT_NEAR(q.v[1], p.v[3], 1e-8);
    }
  }
}

// Both lengths given: L1 = L2 is the symmetric pair of their sum, L1 = 2 L2
// the pair of K = 2 at R = L1 / (2 tau1) with the lengths unchanged.
TEST(SpiralRatio, ByTheTwoLengths) {
  const Figure f = fig::figures()[7];  // 120 degrees, counter-clockwise
  SCOPED_TRACE(f.name);
  Pair p;
  p.e1[2] = 60.0;
  p.e2[2] = 60.0;
  f64 R = kU;
  ASSERT_LE(by_lengths(f, R, p), 3);
  const f64 defl = kPi - fig::interior_angle(f);
  EXPECT_NEAR(R, 120.0 / (2.0 * defl), 1e-9);
  expect_pair(f, p, R, defl / 2, defl / 2);
  EXPECT_EQ(p.v[0], p.v[2]);

  for (const f64 K : {2.0, 0.4}) {
    Pair q;
    q.e1[2] = 40.0 * K;
    q.e2[2] = 40.0;
    f64 RK = kU;
    ASSERT_LE(by_lengths(f, RK, q), 3);
    f64 tau1 = 0.0, tau2 = 0.0;
    split(f, K, tau1, tau2);
    EXPECT_NEAR(RK, 40.0 * K / (2.0 * tau1), 1e-9);
    EXPECT_NEAR(q.e1[2], 40.0 * K, 1e-9);
    EXPECT_NEAR(q.e2[2], 40.0, 1e-9);
    expect_pair(f, q, RK, tau1, tau2);
    Pair r;
    ASSERT_LE(by_ratio(f, RK, K, r), 3);
    for (int i = 0; i < 7; ++i) {
      EXPECT_NEAR(r.e1[i], q.e1[i], 1e-9 * (1.0 + std::fabs(q.e1[i])));
      EXPECT_NEAR(r.e2[i], q.e2[i], 1e-9 * (1.0 + std::fabs(q.e2[i])));
    }
  }
}

// One length 0: a single clothoid through the whole deflection (below a
// right angle of deflection), the other element a point at its end with
// its tangent along the route. K = 0 and K = infinity give the same.
TEST(SpiralRatio, OneClothoidThroughTheDeflection) {
  for (const int i : {6, 7, 8, 9}) {  // 120 and 150 degrees at V, both senses
    const Figure f = fig::figures()[i];
    SCOPED_TRACE(f.name);
    const f64 defl = kPi - fig::interior_angle(f);
    for (const bool first : {true, false}) {
      Pair p;
      p.e1[2] = first ? 50.0 : 0.0;
      p.e2[2] = first ? 0.0 : 50.0;
      f64 R = kU;
      ASSERT_LE(by_lengths(f, R, p), 3);
      EXPECT_NEAR(R, 50.0 / (2.0 * defl), 1e-9);
      expect_pair(f, p, R, first ? defl : 0.0, first ? 0.0 : defl);
      const f64 turn = fig::turn(f);
      if (first) {  // the point element where the clothoid meets the ahead tangent
        EXPECT_EQ(p.e2[1], R);
        EXPECT_NEAR(std::hypot(p.e2[5], p.e2[6]), R, 1e-9);
      } else {  // the point element where the clothoid leaves the back tangent
        EXPECT_EQ(p.e1[0], turn * 1e20);
        EXPECT_EQ(p.e2[1], 1e20);
        EXPECT_NEAR(p.e1[3], p.e2[3], 1e-12);
        EXPECT_NEAR(p.e1[4], p.e2[4], 1e-12);
      }
      Pair q;
      ASSERT_LE(by_ratio(f, R, first ? kInf : 0.0, q), 3);
      for (int k = 0; k < 7; ++k) {
        EXPECT_NEAR(q.e1[k], p.e1[k], 1e-9 * (1.0 + std::fabs(p.e1[k])));
        EXPECT_NEAR(q.e2[k], p.e2[k], 1e-9 * (1.0 + std::fabs(p.e2[k])));
      }
    }
  }
  // Deflecting by a right angle or more, one clothoid cannot do it.
  const Figure f = fig::right_angle();
  Pair p;
  p.e1[2] = 50.0;
  p.e2[2] = 0.0;
  f64 R = kU;
  EXPECT_EQ(by_lengths(f, R, p), 4);
  EXPECT_EQ(R, kU);
}

// Element 1 starts |P - V| from V (B5), element 2 ends there (B9); a P on
// the tangent is the tangent point itself.
TEST(SpiralRatio, ThroughAPointsDistance) {
  for (const int i : {2, 5, 7, 8}) {
    const Figure f = fig::figures()[i];
    SCOPED_TRACE(f.name);
    const f64 bl = std::hypot(f.x1 - f.xv, f.y1 - f.yv);
    const f64 al = std::hypot(f.x2 - f.xv, f.y2 - f.yv);
    for (const f64 K : {1.4, 0.75}) {
      f64 tau1 = 0.0, tau2 = 0.0;
      split(f, K, tau1, tau2);
      // P on the back tangent, 300 from V; then a point off it at the same
      // distance.
      const f64 px = f.xv + 300.0 * (f.x1 - f.xv) / bl, py = f.yv + 300.0 * (f.y1 - f.yv) / bl;
      Pair s;
      const i32 cs = by_point(false, f, px, py, K, s);
      if (cs > 3) {
        EXPECT_EQ(cs, K < 1.0 ? 4 : 5);
        continue;
      }
      EXPECT_NEAR(s.e1[3], px, 1e-8);
      EXPECT_NEAR(s.e1[4], py, 1e-8);
      const f64 R = s.e1[1];
      expect_pair(f, s, R, tau1, tau2);
      Pair o;
      ASSERT_LE(by_point(false, f, f.xv + 300.0, f.yv, K, o), 3);
      EXPECT_NEAR(o.e1[3], px, 1e-8);
      // The end on the ahead tangent 250 from V.
      const f64 qx = f.xv + 250.0 * (f.x2 - f.xv) / al, qy = f.yv + 250.0 * (f.y2 - f.yv) / al;
      Pair e;
      ASSERT_LE(by_point(true, f, qx, qy, K, e), 3);
      f64 ex = 0.0, ey = 0.0, he = 0.0;
      pair_end(e, ex, ey, he);
      EXPECT_NEAR(ex, qx, 1e-8);
      EXPECT_NEAR(ey, qy, 1e-8);
      expect_pair(f, e, e.e1[1], tau1, tau2);
    }
  }
  Pair p;
  const Figure f = fig::right_angle();
  EXPECT_EQ(by_point(false, f, 100.0, 0.0, 1.3, p), vtx::kBadSize);  // P at V
  EXPECT_EQ(by_point(true, f, 100.0, 0.0, 1.3, p), vtx::kBadSize);
  EXPECT_TRUE(p.untouched());
}

TEST(SpiralRatio, Codes) {
  const Figure f = fig::right_angle();
  const Figure no_angle[] = {{0, 0, 100, 0, 200, 0, "straight on"},
                             {100, 0, 100, 0, 100, -100, "X1 at V"},
                             {0, 0, 100, kNaN, 100, -100, "V not a number"}};
  for (const Figure& g : no_angle) {
    SCOPED_TRACE(g.name);
    Pair p;
    p.e1[2] = 10.0;
    p.e2[2] = 20.0;
    f64 R = kU;
    EXPECT_EQ(by_ratio(g, 50.0, 1.5, p), vtx::kNoAngle);
    EXPECT_EQ(by_point(false, g, 50.0, 0.0, 1.5, p), vtx::kNoAngle);
    EXPECT_EQ(by_lengths(g, R, p), vtx::kNoAngle);
    EXPECT_EQ(R, kU);
  }
  Pair p;
  for (const f64 K : {-1.0, -0.5, -3.0, kNaN}) {
    SCOPED_TRACE(K);
    EXPECT_EQ(by_ratio(f, 50.0, K, p), vtx::kBadSize);
    EXPECT_EQ(by_point(true, f, 50.0, 0.0, K, p), vtx::kBadSize);
  }
  for (const f64 R : {0.0, -50.0, kInf, kNaN}) EXPECT_EQ(by_ratio(f, R, 1.5, p), vtx::kBadSize);
  EXPECT_TRUE(p.untouched());
  for (const auto& [l1, l2] : {std::pair{0.0, 0.0}, {-10.0, 20.0}, {10.0, kNaN}, {kInf, 1.0}}) {
    Pair q;
    q.e1[2] = l1;
    q.e2[2] = l2;
    f64 R = kU;
    EXPECT_EQ(by_lengths(f, R, q), vtx::kBadSize);
    EXPECT_EQ(R, kU);
    EXPECT_EQ(q.xc, kU);
  }
}

}  // namespace

}  // namespace tarvik::test_alignment_vertex_curves_spiral_ratio
