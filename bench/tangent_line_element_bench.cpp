// Circles tangent to a line and a circle or to an element, and common
// tangent lines, through the exports as a host calls them: the line y = 0
// (from (0, 0) to (10, 0)) with the unit circle about (0, 3); an element
// 50 long from a straight into radius 100, from (10, -5) along (3, 4), and
// a circular arc of radius 50 (as a clothoid from -50 to 50.000001). The
// counter "found" is the number of circles or tangents listed.
#include <benchmark/benchmark.h>

#include <vector>

#include "tarvik.h"

namespace {

// The exports take their arguments by address, so even fixed inputs need named objects. The
// circle's lowest point is (0, 2), which leaves a gap of 2 above the line.
const double lx1 = 0, ly1 = 0, lx2 = 10, ly2 = 0;  // the line
const double cx = 0, cy = 3, cr = 1;               // the circle
const double tol = 1e-6;
// The clothoid, and the arc about (0, 50).
const double er1 = 1e20, er2 = 100, el = 50, ex = 10, ey = -5, edx = 3, edy = 4;
// From (0, 0) along +x, a length of 60 at radius 50 turns 60 / 50 = 1.2 rad, so the arc ends near
// (46.6, 31.9).
const double ar1 = -50, ar2 = 50.000001, al = 60, ax = 0, ay = 0, adx = 1, ady = 0;

// Two circles touch the line at (-4, 0) and the unit circle: radius 3 about (-4, 3), at distance 4
// = 3 + 1, and radius 6 about (-4, 6), at distance 5 = 6 - 1.
void BM_RC1_AtAPointOfTheLine(benchmark::State& state) {
  const double px = -4, py = 0;
  double o[10];
  for (auto _ : state) {
    benchmark::DoNotOptimize(QX_JCL_RC1(&lx1, &ly1, &lx2, &ly2, &px, &py, &cx, &cy, &cr, &o[0],
                                        &o[1], &o[2], &o[3], &o[4], &o[5], &o[6], &o[7], &o[8],
                                        &o[9], &tol));
  }
}
BENCHMARK(BM_RC1_AtAPointOfTheLine);

// The point is on the circle, offset (-0.6, -0.8) from its centre. Circles touching there have
// their centres on that normal: radius 1.22 about (-1.33, 1.22) touches from outside, radius 11
// about (6, 11) encloses the circle.
void BM_RC2_AtAPointOfTheCircle(benchmark::State& state) {
  const double px = -0.6, py = 2.2;
  double o[10];
  for (auto _ : state) {
    benchmark::DoNotOptimize(QX_JCL_RC2(&lx1, &ly1, &lx2, &ly2, &cx, &cy, &cr, &px, &py, &o[0],
                                        &o[1], &o[2], &o[3], &o[4], &o[5], &o[6], &o[7], &o[8],
                                        &o[9], &tol));
  }
}
BENCHMARK(BM_RC2_AtAPointOfTheCircle);

// With radius 2 the centre is at y = 2, either 3 from (0, 3), giving x = 2.83 or -2.83, or 1 from
// it, giving x = 0. The call gets no capacity, so rows must have room for its whole result.
void BM_RC3_GivenRadius(benchmark::State& state) {
  const double r = 2;
  std::vector<double> rows(6 * 8);
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        QX_JCL_RC3(&lx1, &ly1, &lx2, &ly2, &cx, &cy, &cr, &r, rows.data(), &tol));
  }
}
BENCHMARK(BM_RC3_GivenRadius);

// Three circles meet the conditions, with radii of about 1.39, 2.17 and 14.11, so the four rows of
// 7 doubles suffice.
void BM_RC4_ThroughAPoint(benchmark::State& state) {
  const double px = -3, py = 2;
  const int32_t cap = 4;
  std::vector<double> t(7 * cap);
  int32_t n = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        QX_JCL_RC4(&lx1, &ly1, &lx2, &ly2, &cx, &cy, &cr, &px, &py, t.data(), &n, &cap, &tol));
  }
  // The inputs don't change between iterations, so the count left by the last call stands for the
  // whole run.
  state.counters["found"] = n;
}
BENCHMARK(BM_RC4_ThroughAPoint)->Unit(benchmark::kMicrosecond);

void BM_RC5_GivenArcLength(benchmark::State& state) {
  const double l = 7;
  // The table is sized from cap, which is also passed to the call; change the capacity here and
  // both follow.
  const int32_t cap = 8;
  std::vector<double> t(7 * cap);
  int32_t n = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        QX_JCL_RC5(&lx1, &ly1, &lx2, &ly2, &cx, &cy, &cr, &l, t.data(), &n, &cap, &tol));
  }
  state.counters["found"] = n;
}
BENCHMARK(BM_RC5_GivenArcLength)->Unit(benchmark::kMicrosecond);

// The point (36, 2) is 60 from the arc's centre (0, 50), so 10 outside the arc, on the normal
// through (30, 10). Circles touching the arc there and the line y = -20 have radii 16.67 and 150.
void BM_CA1_ElementAndLineAtAPoint(benchmark::State& state) {
  const double px = 36, py = 2, x1 = -100, y1 = -20, x2 = 100, y2 = -20;
  std::vector<double> t(7 * 2);
  int32_t n = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(QX_JCL_CA1(&ar1, &ar2, &al, &ax, &ay, &adx, &ady, &px, &py, &x1, &y1,
                                        &x2, &y2, &tol, t.data(), &n));
  }
  state.counters["found"] = n;
}
BENCHMARK(BM_CA1_ElementAndLineAtAPoint)->Unit(benchmark::kMicrosecond);

// With the same normal through (30, 10), the circle about (60, -20) is touched from outside at
// radius 18.9 and enclosed at radius 24.0.
void BM_CA2_ElementAndCircleAtAPoint(benchmark::State& state) {
  const double px = 36, py = 2, kx = 60, ky = -20, kr = 5;
  std::vector<double> t(7 * 2);
  int32_t n = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(QX_JCL_CA2(&ar1, &ar2, &al, &ax, &ay, &adx, &ady, &px, &py, &kx, &ky,
                                        &kr, &tol, t.data(), &n));
  }
  state.counters["found"] = n;
}
BENCHMARK(BM_CA2_ElementAndCircleAtAPoint)->Unit(benchmark::kMicrosecond);

// Unlike in the two calls before, the line precedes the element in the arguments. The clothoid
// turns by 50 / (2 * 100) = 0.25 rad over its length.
void BM_CA3_ElementAndLineGivenRadius(benchmark::State& state) {
  const double x1 = 0, y1 = 20, x2 = 60, y2 = 10, R = 8;
  std::vector<double> t(7 * 4 * 52);
  int32_t n = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(QX_JCL_CA3(&x1, &y1, &x2, &y2, &er1, &er2, &el, &ex, &ey, &edx, &edy,
                                        &R, &tol, t.data(), &n));
  }
  state.counters["found"] = n;
}
BENCHMARK(BM_CA3_ElementAndLineGivenRadius)->Unit(benchmark::kMicrosecond);

void BM_CA4_ElementAndCircleGivenRadius(benchmark::State& state) {
  const double kx = 40, ky = 40, kr = 6, R = 8;
  std::vector<double> t(7 * 4 * 52);
  int32_t n = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        QX_JCL_CA4(&kx, &ky, &kr, &er1, &er2, &el, &ex, &ey, &edx, &edy, &R, &tol, t.data(), &n));
  }
  state.counters["found"] = n;
}
BENCHMARK(BM_CA4_ElementAndCircleGivenRadius)->Unit(benchmark::kMicrosecond);

// A tangent line takes a row of 4 doubles, where a circle takes 7.
void BM_RR2_ElementAndCircle(benchmark::State& state) {
  const double kx = 20, ky = 0, kr = 5;
  std::vector<double> t(4 * 52);
  int32_t n = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        QX_JCL_RR2(&kx, &ky, &kr, &er1, &er2, &el, &ex, &ey, &edx, &edy, &tol, t.data(), &n));
  }
  state.counters["found"] = n;
}
BENCHMARK(BM_RR2_ElementAndCircle)->Unit(benchmark::kMicrosecond);

// Only the start point is replaced; with the direction kept, the arc's centre moves from (0, 50)
// to (40, 110).
void BM_RR3_TwoElements(benchmark::State& state) {
  // The clothoid against the arc moved to (40, 60).
  const double bx = 40, by = 60;
  std::vector<double> t(4 * 52);
  int32_t n = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(QX_JCL_RR3(&er1, &er2, &el, &ex, &ey, &edx, &edy, &ar1, &ar2, &al, &bx,
                                        &by, &adx, &ady, &tol, t.data(), &n));
  }
  state.counters["found"] = n;
}
BENCHMARK(BM_RR3_TwoElements)->Unit(benchmark::kMicrosecond);

// The centres are 40 apart, more than 10 + 5, so there are four common tangents, two outer and two
// inner, and t has exactly four rows.
void BM_RR4_TwoCircles(benchmark::State& state) {
  const double c1x = 0, c1y = 0, c1r = 10, c2x = 40, c2y = 0, c2r = 5;
  std::vector<double> t(4 * 4);
  int32_t n = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(QX_JCL_RR4(&c1x, &c1y, &c1r, &c2x, &c2y, &c2r, &tol, t.data(), &n));
  }
  state.counters["found"] = n;
}
BENCHMARK(BM_RR4_TwoCircles);

}  // namespace
