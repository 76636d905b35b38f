// Clothoid-arc solutions between two circles, against geometry worked out
// here: the clothoid integrated numerically (support/clothoid_oracle.hpp)
// gives the centre M of its end circle as built; the touching positions are
// the crossings of the circle |C1 M| about C1 with the circles RM - r2,
// RM + r2 and r2 - RM about C2, computed below; every record is checked for
// what it claims (start tangent to circle 1, end radius RM, arc circle
// touching circle 2 at K, arc length RM times the swept angle) and each
// mirror record against the reflection in the line of centres.
#include "alignment/transitions/solution_list.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "alignment/transitions/records.hpp"

namespace tarvik::test_alignment_transitions_solution_list {

namespace {

using transitions_test::Element;
using transitions_test::kU;

constexpr f64 kPi = 3.14159265358979323846;
constexpr i32 kRec = 15;

struct Pt {
  f64 x, y;
};

f64 dist(Pt a, Pt b) { return std::hypot(a.x - b.x, a.y - b.y); }

// Crossings of the circles (c1, r1) and (c2, r2): first left of c1 -> c2,
// second right; false unless they cut.
bool circles_cut(Pt c1, f64 r1, Pt c2, f64 r2, Pt& left, Pt& right) {
  const f64 d = dist(c1, c2);
  if (!(d < r1 + r2 && r2 < d + r1 && r1 < d + r2)) return false;
  const f64 m = (r1 * r1 - r2 * r2 + d * d) / (2.0 * d);
  const f64 h = std::sqrt(std::fmax(r1 * r1 - m * m, 0.0));
  const f64 ux = (c2.x - c1.x) / d, uy = (c2.y - c1.y) / d;
  left = {c1.x + m * ux - h * uy, c1.y + m * uy + h * ux};
  right = {c1.x + m * ux + h * uy, c1.y + m * uy - h * ux};
  return true;
}

// Counter-clockwise angle from a to b about c, in [0, 2 pi).
f64 ccw_angle(Pt c, Pt a, Pt b) {
  f64 t = std::atan2(b.y - c.y, b.x - c.x) - std::atan2(a.y - c.y, a.x - c.x);
  while (t < 0.0) t += 2.0 * kPi;
  while (t >= 2.0 * kPi) t -= 2.0 * kPi;
  return t;
}

// Reflection of a point and of a vector in the line through a and b.
Pt reflect(Pt p, Pt a, Pt b) {
  const f64 ux = b.x - a.x, uy = b.y - a.y, uu = ux * ux + uy * uy;
  const f64 t = ((p.x - a.x) * ux + (p.y - a.y) * uy) / uu;
  return {2.0 * (a.x + t * ux) - p.x, 2.0 * (a.y + t * uy) - p.y};
}
Pt reflect_vec(Pt v, Pt a, Pt b) {
  const Pt o = reflect({0.0, 0.0}, a, b), e = reflect(v, a, b);
  return {e.x - o.x, e.y - o.y};
}

struct Problem {
  f64 x1, y1, r1, x2, y2, r2, l, rm;
};

struct Result {
  i32 status = -1, n = -7;
  f64 rm = 0.0;
  std::vector<f64> list;
  f64 at(i32 k, i32 j) const { return list[static_cast<size_t>((j - 1) * kRec + (k - 1))]; }
  Element element(i32 j) const {
    Element e;
    e.r1 = at(1, j), e.r2 = at(2, j), e.l = at(3, j), e.x = at(4, j), e.y = at(5, j);
    e.dx = at(6, j), e.dy = at(7, j);
    return e;
  }
  Pt pt(i32 k, i32 j) const { return {at(k, j), at(k + 1, j)}; }
};

Result run(const Problem& p, i32 cap, i32 room = 8) {
  Result r;
  r.rm = p.rm;
  r.list.assign(static_cast<size_t>(kRec * room), kU);
  r.status =
      CCT_SOLUTION_LIST(p.x1, p.y1, p.r1, p.x2, p.y2, p.r2, p.l, r.rm, r.list.data(), r.n, cap);
  return r;
}

// The touching positions worked out independently, in the order the list
// gives them, each with its kind: 'a' the arc's circle encloses circle 2,
// 'b' it touches from outside (after an 'a'), 'c' from outside (no 'a'),
// 'd' circle 2 encloses it.
struct Expected {
  std::string kinds;
  std::vector<Pt> g;
};

Expected expected(const Problem& p) {
  const f64 r2 = std::fabs(p.r2);
  const Pt c1{p.x1, p.y1}, c2{p.x2, p.y2};
  // The clothoid as built: from the leftmost point heading up, clockwise.
  const oracle::Curve s(p.r1, p.rm, p.l, p.x1 - p.r1, p.y1, 0.0, 1.0, 0.0);
  Pt m{};
  s.centre(p.l, m.x, m.y);
  const f64 rho = dist(c1, m);
  Expected e;
  Pt gl{}, gr{};
  auto nearer = [&] { return dist(m, gr) < dist(m, gl) ? gr : gl; };
  if (p.rm >= r2 && circles_cut(c1, rho, c2, p.rm - r2, gl, gr)) {
    e.kinds += 'a';
    e.g.push_back(nearer());
    if (circles_cut(c1, rho, c2, p.rm + r2, gl, gr)) {
      e.kinds += 'b';
      e.g.push_back(nearer());
    }
    return e;
  }
  if (circles_cut(c1, rho, c2, r2 + p.rm, gl, gr)) {
    e.kinds += 'c';
    e.g.push_back(gl);
  }
  if (circles_cut(c1, rho, c2, r2 - p.rm, gl, gr)) {
    e.kinds += 'd';
    e.g.push_back(gl);
  }
  return e;
}

// What record j claims, for a clothoid of positive length: sign +1 for a
// solution (clockwise), -1 for a mirror record.
void expect_record(const Problem& p, const Result& r, i32 j, f64 sign, Pt g, char kind) {
  SCOPED_TRACE(::testing::Message() << "record " << j << " kind " << kind);
  const f64 r2 = std::fabs(p.r2);
  const Pt c1{p.x1, p.y1}, c2{p.x2, p.y2};
  const Element e = r.element(j);
  EXPECT_NEAR(e.r1, sign * p.r1, 1e-9 * p.r1);
  EXPECT_NEAR(e.r2, p.rm, 1e-9 * p.rm);
  EXPECT_NEAR(e.l, p.l, 1e-9 * p.l);
  // Starts on circle 1 with its radius and heading: centre of curvature C1.
  transitions_test::expect_centre(e, 0.0, c1.x, c1.y, 1e-7);
  EXPECT_NEAR(dist({e.x, e.y}, c1), p.r1, 1e-7);
  // Ends at 8-9 with radius RM about G.
  const oracle::Curve cv = e.curve();
  Pt end{}, gc{};
  cv.base(e.l, end.x, end.y);
  cv.centre(e.l, gc.x, gc.y);
  EXPECT_NEAR(r.at(8, j), end.x, 1e-6);
  EXPECT_NEAR(r.at(9, j), end.y, 1e-6);
  EXPECT_NEAR(gc.x, g.x, 1e-6);
  EXPECT_NEAR(gc.y, g.y, 1e-6);
  const f64 want = kind == 'a' ? p.rm - r2 : kind == 'd' ? r2 - p.rm : p.rm + r2;
  EXPECT_NEAR(dist(gc, c2), want, 1e-6);
  // K on circle 2 and on the arc's circle.
  const Pt k = r.pt(10, j);
  EXPECT_NEAR(dist(k, c2), r2, 1e-6);
  EXPECT_NEAR(dist(k, gc), p.rm, 1e-6);
  // Tangent of travel at K: length 10, across the radius, G on the right
  // (clockwise) or left (mirror).
  const Pt t = r.pt(12, j);
  EXPECT_NEAR(std::hypot(t.x, t.y), 10.0, 1e-9);
  EXPECT_NEAR((t.x * (gc.x - k.x) + t.y * (gc.y - k.y)) / (10.0 * p.rm), 0.0, 1e-9);
  const f64 right = t.y * (gc.x - k.x) - t.x * (gc.y - k.y);
  EXPECT_GT(sign * right, 0.0);
  EXPECT_NEAR(r.at(14, j), sign * p.rm, 1e-9 * p.rm);
  // Arc length: RM times the angle swept from the arc's start to K.
  const f64 swept = sign > 0.0 ? ccw_angle(gc, k, end) : ccw_angle(gc, end, k);
  const bool same = std::fabs(end.x - k.x) < 0.001 && std::fabs(end.y - k.y) < 0.001;
  EXPECT_NEAR(r.at(15, j), same ? 0.0 : p.rm * swept, 1e-6);
}

// Record j + n is record j reflected in the line of centres.
void expect_mirror(const Problem& p, const Result& r, i32 j, i32 n) {
  SCOPED_TRACE(::testing::Message() << "mirror of " << j);
  const Pt a{p.x1, p.y1}, b{p.x2, p.y2};
  const i32 m = j + n;
  const Pt s = reflect({r.at(4, j), r.at(5, j)}, a, b);
  const Pt d = reflect_vec({r.at(6, j), r.at(7, j)}, a, b);
  EXPECT_EQ(r.at(1, m), -r.at(1, j));
  EXPECT_EQ(r.at(2, m), r.at(2, j));
  EXPECT_EQ(r.at(3, m), r.at(3, j));
  EXPECT_NEAR(r.at(4, m), s.x, 1e-9);
  EXPECT_NEAR(r.at(5, m), s.y, 1e-9);
  EXPECT_NEAR(r.at(6, m), d.x, 1e-9);
  EXPECT_NEAR(r.at(7, m), d.y, 1e-9);
  for (const i32 k : {8, 10}) {
    const Pt q = reflect(r.pt(k, j), a, b);
    EXPECT_NEAR(r.at(k, m), q.x, 1e-9);
    EXPECT_NEAR(r.at(k + 1, m), q.y, 1e-9);
  }
  const Pt t = reflect_vec(r.pt(12, j), a, b);
  EXPECT_NEAR(r.at(12, m), t.x, 1e-9);
  EXPECT_NEAR(r.at(13, m), t.y, 1e-9);
  EXPECT_EQ(r.at(14, m), -r.at(14, j));
  EXPECT_EQ(r.at(15, m), r.at(15, j));
}

bool untouched(const Result& r, i32 from) {
  for (size_t i = static_cast<size_t>((from - 1) * kRec); i < r.list.size(); ++i)
    if (r.list[i] != kU) return false;
  return true;
}

struct Case {
  Problem p;
  const char* kinds;  // the touching positions this figure has
};
const Case kCases[] = {
    {{0, 0, 100, 300, 50, 40, 60, 250}, "ab"},    // encloses circle 2, and touches it outside
    {{0, 0, 100, 300, 120, 20, 30, 400}, "ab"},   // the same further round
    {{0, 0, 100, 50, 120, 100, 90, 400}, "a"},    // encloses, but no outside touch
    {{0, 0, 200, 0, 250, 100, 90, 50}, "c"},      // RM < r2: outside touch only
    {{0, 0, 200, 150, -200, 300, 30, 50}, "cd"},  // outside touch and inside circle 2
    {{0, 0, 100, -50, 120, 500, 30, 250}, "d"},   // inside circle 2 only
    {{0, 0, 100, 200, -30, 40, 60, 150}, "c"},    // RM >= r2 without an enclosing position
    {{0, 0, 100, 40, 10, 150, 60, 80}, ""},       // no touching position
    {{1e4, -2e4, 100, 1e4 + 300, -2e4 + 50, -40, 60, 250}, "ab"},  // far off, R2 < 0
};

TEST(SolutionList, RecordsAgainstTheIntegratedClothoid) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(::testing::Message() << "circle 2 at " << c.p.x2 << ", " << c.p.y2 << " r2 "
                                      << c.p.r2 << " RM " << c.p.rm);
    const Expected e = expected(c.p);
    ASSERT_EQ(e.kinds, c.kinds);  // the figure is the one meant
    const Result r = run(c.p, 8);
    ASSERT_EQ(r.status, 0);
    const i32 n = static_cast<i32>(e.g.size());
    ASSERT_EQ(r.n, 2 * n);
    for (i32 j = 1; j <= n; ++j) {
      expect_record(c.p, r, j, 1.0, e.g[static_cast<size_t>(j - 1)],
                    e.kinds[static_cast<size_t>(j - 1)]);
      expect_mirror(c.p, r, j, n);
      const Pt gm = reflect(e.g[static_cast<size_t>(j - 1)], {c.p.x1, c.p.y1}, {c.p.x2, c.p.y2});
      expect_record(c.p, r, j + n, -1.0, gm, e.kinds[static_cast<size_t>(j - 1)]);
    }
    EXPECT_TRUE(untouched(r, 2 * n + 1));
    // RM comes back as the arc radius of the last solution; untouched with none.
    EXPECT_NEAR(r.rm, c.p.rm, 1e-9 * c.p.rm);
    if (n == 0) {
      EXPECT_EQ(r.rm, c.p.rm);
    }
  }
}

TEST(SolutionList, SignOfR2DoesNotMatter) {
  for (const Case& c : kCases) {
    Problem q = c.p;
    q.r2 = -q.r2;
    const Result a = run(c.p, 8), b = run(q, 8);
    EXPECT_EQ(a.status, b.status);
    EXPECT_EQ(a.n, b.n);
    EXPECT_EQ(a.list, b.list);
  }
}

// A clothoid shorter than 0.1 has length 0: the arc leaves circle 1 at the
// start point, touching it from inside (RM < R1) or around it (RM > R1).
// Its end circle as built is centred RM right of (-R1, 0), rho = |R1 - RM|.
TEST(SolutionList, ArcAloneWorkedByHand) {
  // R1 100, RM 40: rho 60. Circle 2 (100, 0) r2 30: no enclosing position
  // (60 + 10 < 100), so the outside touch at the crossing left of the x
  // axis: x = (100^2 + 60^2 - 70^2) / 200 = 43.5, y = sqrt(60^2 - 43.5^2).
  {
    const Problem p{0, 0, 100, 100, 0, 30, 0.05, 40};
    const Result r = run(p, 8);
    ASSERT_EQ(r.status, 0);
    ASSERT_EQ(r.n, 2);  // one solution and its mirror image, not two
    const Pt g{43.5, std::sqrt(3600.0 - 43.5 * 43.5)};
    // The start lies on the ray C1 -> G at R1: (100 / 60) G.
    const Pt s{g.x * 100.0 / 60.0, g.y * 100.0 / 60.0};
    EXPECT_EQ(r.at(1, 1), 100.0);
    EXPECT_EQ(r.at(3, 1), 0.0);
    EXPECT_NEAR(r.at(4, 1), s.x, 1e-9);
    EXPECT_NEAR(r.at(5, 1), s.y, 1e-9);
    EXPECT_NEAR(r.at(8, 1), s.x, 1e-9);
    EXPECT_NEAR(r.at(9, 1), s.y, 1e-9);
    const Pt k{100.0 + 30.0 * (g.x - 100.0) / 70.0, 30.0 * g.y / 70.0};
    EXPECT_NEAR(r.at(10, 1), k.x, 1e-9);
    EXPECT_NEAR(r.at(11, 1), k.y, 1e-9);
    EXPECT_NEAR(r.at(14, 1), 40.0, 1e-9);
    EXPECT_NEAR(r.at(15, 1), 40.0 * ccw_angle(g, k, s), 1e-9);
    EXPECT_NEAR(r.at(4, 2), s.x, 1e-9);
    EXPECT_NEAR(r.at(5, 2), -s.y, 1e-9);
    EXPECT_EQ(r.at(14, 2), -r.at(14, 1));
  }
  // R1 100, RM 150: rho 50, the arc's circle around circle 1. Circle 2
  // (150, 0) r2 20: enclosing at x = (150^2 + 50^2 - 130^2) / 300 = 27,
  // outside touch at x = (150^2 + 50^2 - 170^2) / 300 = -13; G1 and G2 are
  // equally near M = (50, 0), so G1 (above the axis) both times.
  {
    const Problem p{0, 0, 100, 150, 0, 20, 0, 150};
    const Result r = run(p, 8);
    ASSERT_EQ(r.status, 0);
    ASSERT_EQ(r.n, 4);
    const Pt ga{27.0, std::sqrt(2500.0 - 27.0 * 27.0)}, gb{-13.0, std::sqrt(2500.0 - 169.0)};
    const Pt sa{-ga.x * 2.0, -ga.y * 2.0}, sb{-gb.x * 2.0, -gb.y * 2.0};  // C1 - (100 / 50) G
    EXPECT_NEAR(r.at(4, 1), sa.x, 1e-9);
    EXPECT_NEAR(r.at(5, 1), sa.y, 1e-9);
    EXPECT_NEAR(r.at(4, 2), sb.x, 1e-9);
    EXPECT_NEAR(r.at(5, 2), sb.y, 1e-9);
    // Enclosing: K on the far side of circle 2 from G; outside: the near side.
    const f64 da = dist(ga, {150, 0}), db = dist(gb, {150, 0});
    EXPECT_NEAR(r.at(10, 1), 150.0 + 20.0 * (150.0 - ga.x) / da, 1e-9);
    EXPECT_NEAR(r.at(11, 1), 20.0 * (0.0 - ga.y) / da, 1e-9);
    EXPECT_NEAR(r.at(10, 2), 150.0 + 20.0 * (gb.x - 150.0) / db, 1e-9);
    EXPECT_NEAR(r.at(11, 2), 20.0 * gb.y / db, 1e-9);
    EXPECT_NEAR(r.at(15, 1), 150.0 * ccw_angle(ga, r.pt(10, 1), sa), 1e-9);
    EXPECT_NEAR(r.at(15, 2), 150.0 * ccw_angle(gb, r.pt(10, 2), sb), 1e-9);
  }
}

TEST(SolutionList, PositionsThatOnlyTouchOrVanish) {
  // R1 100, RM 40 (rho 60), circle 2 (130, 0) r2 30: the outside-touch
  // circle of radius 70 about C2 touches the circle of radius 60 about C1
  // (60 + 70 = 130), which gives no position.
  Result r = run({0, 0, 100, 130, 0, 30, 0, 40}, 8);
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.n, 0);
  EXPECT_TRUE(untouched(r, 1));
  // RM = r2: the enclosing circle has radius 0 and no crossing; the outside
  // touch (radius 60 about (100, 0)) is taken, the inside one (radius 0)
  // again has none. rho = 70 for R1 100, RM 30.
  r = run({0, 0, 100, 100, 0, 30, 0, 30}, 8);
  EXPECT_EQ(r.status, 0);
  ASSERT_EQ(r.n, 2);
  const f64 gx = (10000.0 + 4900.0 - 3600.0) / 200.0;
  EXPECT_NEAR(r.at(4, 1), gx * 100.0 / 70.0, 1e-9);
  EXPECT_NEAR(r.at(5, 1), std::sqrt(4900.0 - gx * gx) * 100.0 / 70.0, 1e-9);
}

TEST(SolutionList, CapacityAndFailures) {
  const Problem two{0, 0, 100, 150, 0, 20, 0, 150};  // two solutions
  // Room for both but not their mirror images: status 2, N = 2.
  Result r = run(two, 3);
  EXPECT_EQ(r.status, cct::kListFull);
  EXPECT_EQ(r.n, 2);
  EXPECT_TRUE(untouched(r, 3));
  EXPECT_NEAR(r.rm, 150.0, 1e-9);
  // Room for one: the first, then full.
  r = run(two, 1);
  EXPECT_EQ(r.status, cct::kListFull);
  EXPECT_EQ(r.n, 1);
  EXPECT_TRUE(untouched(r, 2));
  const Result full = run(two, 8);
  for (i32 k = 1; k <= kRec; ++k) EXPECT_EQ(r.at(k, 1), full.at(k, 1));
  // No room: nothing written, RM as given.
  r = run(two, 0);
  EXPECT_EQ(r.status, cct::kListFull);
  EXPECT_EQ(r.n, 0);
  EXPECT_TRUE(untouched(r, 1));
  EXPECT_EQ(r.rm, 150.0);
  // Exactly four: everything.
  r = run(two, 4, 4);
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.n, 4);

  // Nothing can be built: status 1, N = 0, LIST and RM untouched.
  const f64 nan = std::numeric_limits<f64>::quiet_NaN();
  const f64 inf = std::numeric_limits<f64>::infinity();
  const Problem bad[] = {
      {0, 0, 100, 0, 0, 40, 60, 250},      // concentric
      {0, 0, 100, 0, 0, 100, 60, 250},     // identical
      {0, 0, 100, 300, 50, 40, 400, 250},  // L above 6.28 * 100 * (1 - 100 / 250)
      {0, 0, 100, 300, 50, 40, -1, 250},   // negative length
      {0, 0, 100, 300, 50, 40, 60, 1e20},  // the arc a straight
      {0, 0, 100, 300, 50, 40, 60, 999995},
      {0, 0, 100, 300, 50, 40, 60, 0},
      {0, 0, 100, 300, 50, 40, 60, -250},
      {0, 0, 0, 300, 50, 40, 60, 250},  // circle 1 no circle
      {0, 0, -100, 300, 50, 40, 60, 250},
      {0, 0, 1e20, 300, 50, 40, 60, 250},
      {0, 0, 100, 300, 50, 1e20, 60, 250},  // circle 2 a straight
      {nan, 0, 100, 300, 50, 40, 60, 250},
      {0, 0, 100, inf, 50, 40, 60, 250},
      {0, 0, 100, 300, 50, nan, 60, 250},
      {0, 0, 100, 300, 50, 40, nan, 250},
      {0, 0, 100, 300, 50, 40, 60, nan},
      {1e307, 0, 100, 1.5e307, 50, 40, 60, 250},  // no finite solution
  };
  for (const Problem& p : bad) {
    SCOPED_TRACE(::testing::Message()
                 << p.x1 << " " << p.r1 << " " << p.x2 << " " << p.r2 << " " << p.l << " " << p.rm);
    r = run(p, 8);
    EXPECT_EQ(r.status, cct::kListNoSolution);
    EXPECT_EQ(r.n, 0);
    EXPECT_TRUE(untouched(r, 1));
    EXPECT_TRUE(r.rm == p.rm || (std::isnan(r.rm) && std::isnan(p.rm)));
  }
}

// A circle 2 smaller than the touching tolerance (a point): the arc passes
// through it. The contact point is the point of circle 2 on the line from
// its centre to G, on the arc's circle; status 0.
TEST(SolutionList, CircleTwoAPoint) {
  for (const f64 r2 : {0.0005, 0.0, 0.001}) {
    SCOPED_TRACE(r2);
    const Problem p{0, 0, 100, 300, 50, r2, 60, 250};
    const Expected e = expected(p);
    ASSERT_EQ(e.kinds, "ab");
    const Result r = run(p, 8);
    ASSERT_EQ(r.status, 0);
    ASSERT_EQ(r.n, 4);
    for (i32 j = 1; j <= 2; ++j) {
      expect_record(p, r, j, 1.0, e.g[static_cast<size_t>(j - 1)],
                    e.kinds[static_cast<size_t>(j - 1)]);
      expect_mirror(p, r, j, 2);
    }
  }
}

}  // namespace

}  // namespace tarvik::test_alignment_transitions_solution_list
