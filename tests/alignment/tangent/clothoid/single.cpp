// Single clothoids between two tangents, against pieces of an integrated
// clothoid placed anywhere in the plane: the plain rows, the rows offset to
// one side, the tangents shifted first (and the fallback), the stations of
// two radii, and the codes with what they leave unwritten.
#include "alignment/tangent/clothoid/single.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "alignment/tangent/clothoid/piece.hpp"

namespace tarvik::test_alignment_tangent_clothoid_single {

namespace {

using test::foot;
using test::Place;

constexpr f64 kUnset = -12345.0;

struct Result {
  std::vector<f64> pts;
  i32 n = kUnset, code = -1;
  f64 a = kUnset, s1 = kUnset, s2 = kUnset, smax = kUnset, t1x = kUnset, t1y = kUnset, t2x = kUnset,
      t2y = kUnset;
  explicit Result(i32 cap) : pts(2 * static_cast<size_t>(cap > 0 ? cap : 0) + 2, kUnset) {}
  f64 x(i32 j) const { return pts[2 * (j - 1)]; }
  f64 y(i32 j) const { return pts[2 * j - 1]; }
  bool untouched() const {
    return n == kUnset && a == kUnset && s1 == kUnset && s2 == kUnset && smax == kUnset &&
           t1x == kUnset && t2y == kUnset && pts[0] == kUnset;
  }
};

// A piece of the clothoid of parameter a from station sa to sb, placed by
// pl: its ends and the meeting point of their tangents in the plane.
struct Figure {
  f64 a, sa, sb;
  Place pl;
  f64 x1, y1, x2, y2, vx, vy;
  Figure(f64 a_, f64 sa_, f64 sb_, Place p) : a(a_), sa(sa_), sb(sb_), pl(p) {
    const test::Piece q = test::piece(a, sa, sb);
    pl.apply(q.ax, q.ay, x1, y1);
    pl.apply(q.bx, q.by, x2, y2);
    pl.apply(q.vx, q.vy, vx, vy);
  }
  // Distance of (x, y) from the placed curve, signed positive on the left
  // of its own travel (from sa to sb), and the station of its foot.
  f64 off(f64 x, f64 y, f64 guess, f64& s) const {
    f64 u = 0, v = 0, d = 0;
    pl.back(x, y, u, v);
    s = foot(a, u, v, guess, d);
    return pl.m ? -d : d;
  }
};

const Place kPlaces[] = {{0.0, 0.0, 0.0, false},
                         {2.3, 1000.0, -250.0, false},
                         {-0.7, -40.0, 5e5, true},
                         {3.0, 3e5, 6e6, true}};

Result by_tangents(f64 x1, f64 y1, f64 x2, f64 y2, f64 x3, f64 y3, f64 step, i32 cap) {
  Result r(cap);
  r.code = CLO_SINGLE_BY_TANGENTS(x1, y1, x2, y2, x3, y3, step, r.pts.data(), r.n, cap, r.a, r.s1,
                                  r.s2, r.smax, r.t1x, r.t1y, r.t2x, r.t2y);
  return r;
}

// The rows run from the first end to the second, on the curve and about
// step apart along it; T1, T2 lie on the end tangents a little inside.
void expect_on_curve(const Figure& f, const Result& r, bool forward, f64 step, f64 tol) {
  const f64 first = forward ? f.sa : f.sb, last = forward ? f.sb : f.sa;
  f64 s = first, prev = first;
  for (i32 j = 1; j <= r.n; ++j) {
    EXPECT_NEAR(f.off(r.x(j), r.y(j), prev, s), 0.0, tol) << j;
    if (j > 1 && j < r.n) {
      EXPECT_NEAR(std::fabs(s - prev), step, 0.01 * f.a / 10.0 + tol) << j;
    }
    prev = s;
  }
  EXPECT_NEAR(prev, last, tol);
  f64 st = 0.0;
  EXPECT_NEAR(f.off(r.t1x, r.t1y, first, st), 0.0, tol);
  EXPECT_NEAR(st, first + (forward ? 1 : -1) * 0.003 * f.a / 10.0, 0.003 * f.a / 10.0);
  EXPECT_NEAR(f.off(r.t2x, r.t2y, last, st), 0.0, tol);
  EXPECT_NEAR(st, last - (forward ? 1 : -1) * 0.003 * f.a / 10.0, 0.003 * f.a / 10.0);
}

// The clothoid of parameter 50 from station 20 to 60 comes back from its
// tangent triangle, wherever it lies, turning either way, from either end.
TEST(SingleClothoid, PieceOfAKnownClothoid) {
  for (const Place& pl : kPlaces) {
    SCOPED_TRACE(pl.t);
    const Figure f(50.0, 20.0, 60.0, pl);
    for (const bool forward : {true, false}) {
      SCOPED_TRACE(forward);
      const Result r = forward ? by_tangents(f.x1, f.y1, f.x2, f.y2, f.vx, f.vy, 2.0, 100)
                               : by_tangents(f.x2, f.y2, f.x1, f.y1, f.vx, f.vy, 2.0, 100);
      ASSERT_EQ(r.code, sc::kDone);
      // The unit clothoid's piece (4 to 12) is found with both angles
      // within 0.01 degree, plus half a step's turning of its chords: that
      // fixes its stations to the spread of such angles, times the scale 5.
      // S2 stands one step (0.005 here) short of its end; A follows the
      // stations' error over the piece's length.
      const f64 step = 0.005;
      const f64 spread =
          5.0 * test::station_spread(10.0, 4.0, 12.0, 0.01 + 0.6 * 12e-5 * test::kDeg);
      EXPECT_NEAR(forward ? r.s1 : r.s2, 20.0, spread + step);
      EXPECT_NEAR(forward ? r.s2 : r.s1, 60.0 - step, spread + step);
      EXPECT_NEAR(r.a, 50.0, 50.0 * 2.0 * (spread + step) / 40.0);
      EXPECT_NEAR(r.smax, f32(2.5065f) * r.a, 1e-9);
      EXPECT_GE(r.n, 21);
      EXPECT_LE(r.n, 22);
      EXPECT_EQ(r.x(1), forward ? f.x1 : f.x2);
      EXPECT_EQ(r.y(r.n), forward ? f.y2 : f.y1);
      expect_on_curve(f, r, forward, 2.0, 0.01);
    }
  }
}

// Pieces far from the point of infinite radius have nearly equal angles;
// those beyond the series range of the unit clothoid are still found.
TEST(SingleClothoid, NearlySymmetricTriangles) {
  for (const f64 sa : {120.0, 150.0}) {
    SCOPED_TRACE(sa);
    const Figure f(50.0, sa, sa + 40.0, kPlaces[1]);
    const Result r = by_tangents(f.x1, f.y1, f.x2, f.y2, f.vx, f.vy, 5.0, 100);
    ASSERT_EQ(r.code, sc::kDone);
    // As for the piece from 20 to 60: the spread of the unit piece's
    // stations that the angle match allows, times the scale 5.
    const f64 su = sa / 5.0, bias = 0.6 * (su + 8.0) * 1e-5 * test::kDeg;
    const f64 spread = 5.0 * test::station_spread(10.0, su, su + 8.0, 0.01 + bias) + 0.005;
    EXPECT_NEAR(r.s1, sa, spread);
    EXPECT_NEAR(r.s2, sa + 40.0, spread);
    EXPECT_NEAR(r.a, 50.0, 50.0 * 2.0 * spread / 40.0);
    EXPECT_GT(r.s2, r.smax);
    expect_on_curve(f, r, true, 5.0, 0.02);
  }
}

TEST(SingleClothoid, CodesAndWhatTheyLeave) {
  // Isosceles: no single clothoid, nothing written.
  Result r = by_tangents(0, 0, 100, 0, 50, 20, 1.0, 100);
  EXPECT_EQ(r.code, sc::kEqualAngles);
  EXPECT_TRUE(r.untouched());
  // Too lopsided for any piece: the clothoid from its point of infinite
  // radius at P1, with code 2; the angle at P2 is met.
  const f64 t = 40.0 / test::kDeg;
  r = by_tangents(0, 0, 100, 0, 85.0, 85.0 * std::tan(t / 4.0), 1.0, 200);
  EXPECT_EQ(r.code, sc::kStartNotMet);
  EXPECT_EQ(r.s1, 0.0);
  // The march finds nothing: nothing written.
  r = by_tangents(0, 0, 100, 0, 50.05, 40, 1.0, 100);
  EXPECT_EQ(r.code, sc::kNoClothoid);
  EXPECT_TRUE(r.untouched());
  // Full tables keep their rows and N = CAP; CAP 0 writes nothing.
  const Figure f(50.0, 20.0, 60.0, kPlaces[0]);
  r = by_tangents(f.x1, f.y1, f.x2, f.y2, f.vx, f.vy, 0.1, 3);
  EXPECT_EQ(r.code, sc::kTableFull);
  EXPECT_EQ(r.n, 3);
  EXPECT_EQ(r.pts[6], kUnset);
  EXPECT_EQ(r.a, kUnset);
  r = by_tangents(f.x1, f.y1, f.x2, f.y2, f.vx, f.vy, 0.1, 0);
  EXPECT_EQ(r.code, sc::kTableFull);
  EXPECT_EQ(r.n, 0);
  EXPECT_EQ(r.pts[0], kUnset);
  // A spacing beyond the curve: the two ends alone.
  r = by_tangents(f.x1, f.y1, f.x2, f.y2, f.vx, f.vy, 1000.0, 2);
  EXPECT_EQ(r.code, sc::kDone);
  EXPECT_EQ(r.n, 2);
  // Inputs that are not numbers find no clothoid.
  r = by_tangents(std::nan(""), 0, 100, 0, 50, 20, 1.0, 100);
  EXPECT_EQ(r.code, sc::kNoClothoid);
}

// ---- offset rows and shifted tangents ---------------------------------

// Segments of the tangents as the offset forms take them: P1, a point Q2
// beyond P2 on the end tangent, a point Q1 on the start tangent towards the
// vertex, P2.
struct Segs {
  f64 p1x, p1y, q2x, q2y, q1x, q1y, p2x, p2y;
};

Segs segs_of(const Figure& f) {
  Segs s{};
  s.p1x = f.x1;
  s.p1y = f.y1;
  s.p2x = f.x2;
  s.p2y = f.y2;
  s.q1x = f.x1 + 0.5 * (f.vx - f.x1);
  s.q1y = f.y1 + 0.5 * (f.vy - f.y1);
  s.q2x = f.x2 + 0.5 * (f.x2 - f.vx);
  s.q2y = f.y2 + 0.5 * (f.y2 - f.vy);
  return s;
}

Segs reversed(const Segs& s) { return {s.p2x, s.p2y, s.q1x, s.q1y, s.q2x, s.q2y, s.p1x, s.p1y}; }

Result from_segments(const Segs& s, f64 off, i32 side, f64 step, i32 cap) {
  Result r(cap);
  r.code = CLO_SINGLE_FROM_SEGMENTS(s.p1x, s.p1y, s.q2x, s.q2y, s.q1x, s.q1y, s.p2x, s.p2y, off,
                                    side, step, r.pts.data(), r.n, cap, r.a, r.s1, r.s2, r.smax,
                                    r.t1x, r.t1y, r.t2x, r.t2y);
  return r;
}

Result offset_lines(const Segs& s, f64 off, i32 side, f64 step, i32 cap) {
  Result r(cap);
  r.code = CLO_SINGLE_OFFSET_LINES(s.p1x, s.p1y, s.q2x, s.q2y, s.q1x, s.q1y, s.p2x, s.p2y, off,
                                   side, step, r.pts.data(), r.n, cap, r.a, r.s1, r.s2, r.smax,
                                   r.t1x, r.t1y, r.t2x, r.t2y);
  return r;
}

// Side 1 puts every row 1.5 left of the travel from the caller's P1 to P2,
// side 2 right, given from either end; the stations are those of the curve.
TEST(SingleClothoid, OffsetRowsOnTheSideAsked) {
  const Figure f(50.0, 20.0, 60.0, kPlaces[2]);
  const Segs s = segs_of(f);
  const f64 spread = 5.0 * test::station_spread(10.0, 4.0, 12.0, 0.01 + 0.6 * 12e-5 * test::kDeg);
  for (const bool forward : {true, false}) {
    for (const i32 side : {1, 2}) {
      SCOPED_TRACE(forward);
      SCOPED_TRACE(side);
      const Result r = from_segments(forward ? s : reversed(s), 1.5, side, 2.0, 100);
      ASSERT_EQ(r.code, sc::kDone);
      EXPECT_NEAR(forward ? r.s1 : r.s2, 20.0, spread);
      // Left of the caller's travel is left of the curve's own travel when
      // it runs from station 20 to 60.
      const f64 want = (side == 1) == forward ? 1.5 : -1.5;
      f64 st = forward ? 20.0 : 60.0;
      for (i32 j = 1; j <= r.n; ++j) EXPECT_NEAR(f.off(r.x(j), r.y(j), st, st), want, 0.01) << j;
      EXPECT_NEAR(st, forward ? 60.0 : 20.0, 0.01);
      EXPECT_NEAR(f.off(r.t1x, r.t1y, forward ? 20.0 : 60.0, st), want, 0.01);
      EXPECT_NEAR(f.off(r.t2x, r.t2y, forward ? 60.0 : 20.0, st), want, 0.01);
    }
  }
  for (const i32 side : {0, 3, -1}) {
    const Result r = from_segments(s, 1.5, side, 2.0, 100);
    EXPECT_EQ(r.code, sc::kBadSide);
    EXPECT_TRUE(r.untouched());
  }
}

// Both tangents shifted by OFF (side 1: the start line left of P1 -> Q1,
// the end line right of Q2 -> P2): the rows run from the shifted P1 to the
// shifted P2 between the shifted lines.
TEST(SingleClothoid, ShiftedTangents) {
  const Figure f(50.0, 20.0, 60.0, kPlaces[1]);
  const Segs s = segs_of(f);
  const f64 off = 2.0;
  for (const i32 side : {1, 2}) {
    SCOPED_TRACE(side);
    const Result r = offset_lines(s, off, side, 2.0, 100);
    ASSERT_EQ(r.code, sc::kDone);
    // The shifted ends, by hand: the unit normals of the two lines.
    const f64 l1 = std::hypot(s.q1x - s.p1x, s.q1y - s.p1y);
    const f64 l2 = std::hypot(s.p2x - s.q2x, s.p2y - s.q2y);
    const f64 sg = side == 1 ? 1.0 : -1.0;
    const f64 p1x = s.p1x - sg * off * (s.q1y - s.p1y) / l1;
    const f64 p1y = s.p1y + sg * off * (s.q1x - s.p1x) / l1;
    const f64 p2x = s.p2x + sg * off * (s.p2y - s.q2y) / l2;
    const f64 p2y = s.p2y - sg * off * (s.p2x - s.q2x) / l2;
    EXPECT_NEAR(r.x(1), p1x, 1e-9);
    EXPECT_NEAR(r.y(1), p1y, 1e-9);
    EXPECT_NEAR(r.x(r.n), p2x, 1e-9);
    EXPECT_NEAR(r.y(r.n), p2y, 1e-9);
    // T1 lies on the shifted start line, T2 on the shifted end line.
    const f64 c1 = ((r.t1x - p1x) * (s.q1y - s.p1y) - (r.t1y - p1y) * (s.q1x - s.p1x)) / l1;
    const f64 c2 = ((r.t2x - p2x) * (s.p2y - s.q2y) - (r.t2y - p2y) * (s.p2x - s.q2x)) / l2;
    EXPECT_NEAR(c1, 0.0, 1e-3);
    EXPECT_NEAR(c2, 0.0, 1e-3);
  }
  const Result bad = offset_lines(s, off, 7, 2.0, 100);
  EXPECT_EQ(bad.code, sc::kBadSide);
  EXPECT_TRUE(bad.untouched());
}

// A shifted triangle without a clothoid takes the unshifted one's shape:
// code 2 with the rows from the shifted P1 to P2. When that fails too, its
// own code is answered, not 2.
TEST(SingleClothoid, ShiftedTangentsFallBack) {
  // The shifted triangle: P1' (0, 0), P2' (100, 0), angles 40 and 40.05 at
  // them, too close to equal for any piece of the unit clothoid.
  const f64 a1 = 40.0 / test::kDeg, a2 = 40.05 / test::kDeg;
  const f64 vx = 100.0 * std::sin(a2) * std::cos(a1) / std::sin(a1 + a2);
  const f64 vy = 100.0 * std::sin(a2) * std::sin(a1) / std::sin(a1 + a2);
  const f64 off = 3.0;
  // The start line runs P1 -> Q1 towards the vertex, the end line Q2 -> P2
  // from the vertex side. Side 1 shifts the start line left of P1 -> Q1 and
  // the end line right of Q2 -> P2, so the caller's lines lie 3 to the
  // right of the first and 3 to the left of the second: the unshifted
  // triangle has angles of about 37.4 and 42.7, a clothoid of its own.
  const f64 d1x = std::cos(a1), d1y = std::sin(a1);
  const f64 l2 = std::hypot(100.0 - vx, vy);
  const f64 d2x = (100.0 - vx) / l2, d2y = -vy / l2;
  Segs target{};
  target.q1x = 10.0 * d1x;
  target.q1y = 10.0 * d1y;
  target.p2x = 100.0;
  target.q2x = 100.0 - 10.0 * d2x;
  target.q2y = -10.0 * d2y;
  Segs s = target;
  s.p1x = off * d1y;
  s.p1y = -off * d1x;
  s.q1x = s.p1x + 10.0 * d1x;
  s.q1y = s.p1y + 10.0 * d1y;
  s.p2x = 100.0 - off * d2y;
  s.p2y = off * d2x;
  s.q2x = s.p2x - 10.0 * d2x;
  s.q2y = s.p2y - 10.0 * d2y;
  // The target triangle itself has no clothoid.
  Result r = from_segments(target, 0.0, 1, 2.0, 200);
  ASSERT_EQ(r.code, sc::kNoClothoid);

  r = offset_lines(s, off, 1, 2.0, 200);
  ASSERT_EQ(r.code, sc::kStartNotMet);
  EXPECT_NEAR(r.x(1), 0.0, 1e-9);
  EXPECT_NEAR(r.y(1), 0.0, 1e-9);
  EXPECT_NEAR(r.x(r.n), 100.0, 1e-9);
  EXPECT_NEAR(r.y(r.n), 0.0, 1e-9);
  EXPECT_GT(r.a, 0.0);
  EXPECT_LT(r.s1, r.s2);
  // A fallback that fills its table answers 4.
  r = offset_lines(s, off, 1, 0.01, 5);
  EXPECT_EQ(r.code, sc::kTableFull);
  EXPECT_EQ(r.n, 5);
  // No shift of the target's own lines: both fail, 5 is answered.
  r = offset_lines(target, 0.0, 1, 2.0, 200);
  EXPECT_EQ(r.code, sc::kNoClothoid);
  EXPECT_TRUE(r.untouched());
}

// ---- stations of two radii --------------------------------------------

TEST(SingleClothoid, StationsOfTwoRadii) {
  struct Case {
    f64 r1, r2, t2y;  // t2y: the end tangent through (50, t2y), vertex above or below
    f64 l1, l2, dr, vy;
  };
  // P1 (0, 0) with its tangent along +x, P2 (100, 0) with its tangent
  // through (50, t2y): the vertex (50, 0) lies on P1 -> P2, so it is
  // lifted off it by turning the start tangent a little.
  const Case cases[] = {{200.0, 50.0, -10.0, 50.0, 200.0, 150.0, -10.0},
                        {200.0, 50.0, 10.0, -50.0, 200.0, 150.0, 10.0},
                        {0.0, 50.0, -10.0, 1e9, 200.0, 50.0, -10.0},
                        {0.0005, -50.0, 10.0, -1e9, -200.0, 50.0005, 10.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.r1);
    f64 vx = 0, vy = 0, l1 = 0, l2 = 0, dr = 0;
    // Both tangents through (50, t2y): the vertex is that point.
    EXPECT_EQ(CLO_LENGTHS_FROM_A(100.0, 0, 0, 100, 0, c.r1, c.r2, 50, c.t2y, 50, c.t2y, vx, vy, l1,
                                 l2, dr),
              0);
    EXPECT_NEAR(vx, 50.0, 1e-9);
    EXPECT_NEAR(vy, c.vy, 1e-9);
    EXPECT_DOUBLE_EQ(l1, c.l1);
    EXPECT_DOUBLE_EQ(l2, c.l2);
    EXPECT_DOUBLE_EQ(dr, c.dr);
  }
  // Parallel tangents: no vertex.
  f64 vx = 0, vy = 0, l1 = 0, l2 = 0, dr = 0;
  CLO_LENGTHS_FROM_A(100.0, 0, 0, 100, 0, 200, 50, 10, 1, 110, 1, vx, vy, l1, l2, dr);
  EXPECT_EQ(vx, -1e9);
  EXPECT_EQ(vy, -1e9);
}

}  // namespace

}  // namespace tarvik::test_alignment_tangent_clothoid_single
