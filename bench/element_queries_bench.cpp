// Per-call cost of the queries on one element, as the JCL entries run them:
// a point at a station (QX_JCL_F3), the station of a point (F4), a line
// against the element (F9), a circle against it (F10), two elements against
// each other (F11) and the tangents from a point (F14).
//
// 100,000 random elements: a straight or larger radius into a smaller one
// (50 to 5000) or back, either turn sense, lengths up to 1000 (turning at
// most 3 rad), offsets on both sides, anywhere in a 10 km square; each with
// a random station, point, line, circle and second element near it. Every
// benchmark walks the same set in order.
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

#include "alignment/kernel/kernel.hpp"
#include "alignment/kernel/queries/circle_meet.hpp"
#include "alignment/kernel/queries/element_meet.hpp"
#include "alignment/kernel/queries/tangents.hpp"

namespace {

using tarvik::f64;
using tarvik::i32;

constexpr i32 kCount = 100000;

struct Element {
  f64 R1, R2, L, X, Y, DX, DY, D;
};

struct Case {
  Element e, other;
  f64 s;               // a station on e
  f64 px, py;          // a point near e
  f64 ax, ay, bx, by;  // a line near e
  f64 cx, cy, r;       // a circle near e
};

Element random_element(std::mt19937_64& g, f64 x0, f64 y0) {
  std::uniform_real_distribution<f64> u(0.0, 1.0);
  const f64 rsmall = 50.0 * std::pow(100.0, u(g));                   // 50 .. 5000
  const f64 rbig = u(g) < 0.5 ? 1e20 : rsmall * (1.2 + 4.0 * u(g));  // a straight or larger
  const f64 k = 1.0 / rsmall + (rbig > 1e6 ? 0.0 : 1.0 / rbig);
  const f64 L = std::fmin(1000.0, 6.0 / k) * (0.05 + 0.95 * u(g));  // turning at most 3 rad
  const f64 sign = u(g) < 0.5 ? -1.0 : 1.0;
  const bool towards_small = u(g) < 0.5;
  const f64 th = 2.0 * M_PI * u(g);
  const f64 d = (2.0 * u(g) - 1.0) * std::fmin(20.0, 0.5 * rsmall);
  if (towards_small) return {sign * rbig, rsmall, L, x0, y0, std::cos(th), std::sin(th), d};
  return {sign * rsmall, rbig, L, x0, y0, std::cos(th), std::sin(th), d};
}

const std::vector<Case>& cases() {
  static const std::vector<Case> all = [] {
    std::mt19937_64 g(20250611);
    std::uniform_real_distribution<f64> u(0.0, 1.0);
    std::vector<Case> v(kCount);
    for (Case& c : v) {
      c.e = random_element(g, 1e4 * u(g), 1e4 * u(g));
      f64 ex = 0.0, ey = 0.0;
      tarvik::CLO_END_POINT(c.e.R1, c.e.R2, c.e.L, c.e.X, c.e.Y, c.e.X + c.e.DX, c.e.Y + c.e.DY,
                            0.0, ex, ey);
      const f64 span = c.e.L;
      auto near = [&](f64& x, f64& y) {
        const f64 t = u(g);
        x = c.e.X + t * (ex - c.e.X) + span * (u(g) - 0.5) * 0.6;
        y = c.e.Y + t * (ey - c.e.Y) + span * (u(g) - 0.5) * 0.6;
      };
      c.s = u(g) * c.e.L;
      near(c.px, c.py);
      near(c.ax, c.ay);
      near(c.bx, c.by);
      near(c.cx, c.cy);
      c.r = span * (0.1 + 0.4 * u(g));
      f64 ox = 0.0, oy = 0.0;
      near(ox, oy);
      c.other = random_element(g, ox, oy);
    }
    return v;
  }();
  return all;
}

// QX_JCL_F3 at the case's station, at the element's own offset or, OnBase,
// on its base curve (offset 0, where the point needs no centre of curvature).
template <bool OnBase>
void f3_point_at_station(benchmark::State& state) {
  const auto& v = cases();
  size_t i = 0;
  for (auto _ : state) {
    const Case& c = v[i];
    f64 x = 0.0, y = 0.0;
    benchmark::DoNotOptimize(tarvik::CLO_STATION_AT(c.e.R1, c.e.R2, c.e.L, c.e.X, c.e.Y, c.e.DX,
                                                    c.e.DY, OnBase ? 0.0 : c.e.D, c.s, x, y));
    benchmark::DoNotOptimize(x);
    i = i + 1 == v.size() ? 0 : i + 1;
  }
}

void BM_F3_PointAtStation(benchmark::State& state) { f3_point_at_station<false>(state); }
BENCHMARK(BM_F3_PointAtStation);

void BM_F3_PointAtStationOnBase(benchmark::State& state) { f3_point_at_station<true>(state); }
BENCHMARK(BM_F3_PointAtStationOnBase);

void BM_F4_StationOfPoint(benchmark::State& state) {
  const auto& v = cases();
  size_t i = 0;
  for (auto _ : state) {
    const Case& c = v[i];
    f64 s = 0.0;
    benchmark::DoNotOptimize(tarvik::CLO_STATION_OF_POINT(c.e.R1, c.e.R2, c.e.L, c.e.X, c.e.Y,
                                                          c.e.DX, c.e.DY, c.e.D, c.px, c.py, s));
    benchmark::DoNotOptimize(s);
    i = i + 1 == v.size() ? 0 : i + 1;
  }
}
BENCHMARK(BM_F4_StationOfPoint);

void BM_F9_LineAgainstElement(benchmark::State& state) {
  const auto& v = cases();
  size_t i = 0;
  for (auto _ : state) {
    const Case& c = v[i];
    f64 x1 = 0.0, y1 = 0.0, x2 = 0.0, y2 = 0.0;
    i32 in1 = 0, in2 = 0;
    benchmark::DoNotOptimize(tarvik::CLO_POINT_RELATION(c.e.R1, c.e.R2, c.e.L, c.e.X, c.e.Y, c.e.DX,
                                                        c.e.DY, c.e.D, c.ax, c.ay, c.bx, c.by, x1,
                                                        y1, in1, x2, y2, in2));
    i = i + 1 == v.size() ? 0 : i + 1;
  }
}
BENCHMARK(BM_F9_LineAgainstElement);

void BM_F10_CircleAgainstElement(benchmark::State& state) {
  const auto& v = cases();
  std::vector<f64> points(3 * 12000);
  std::vector<i32> flags(12000);
  size_t i = 0;
  for (auto _ : state) {
    const Case& c = v[i];
    benchmark::DoNotOptimize(tarvik::ELM_X_CIRCLE(c.e.R1, c.e.R2, c.e.L, c.e.X, c.e.Y, c.e.DX,
                                                  c.e.DY, c.e.D, c.cx, c.cy, c.r, c.cx + c.r, c.cy,
                                                  c.cx - c.r, c.cy, points.data(), flags.data()));
    i = i + 1 == v.size() ? 0 : i + 1;
  }
}
BENCHMARK(BM_F10_CircleAgainstElement);

void BM_F11_ElementAgainstElement(benchmark::State& state) {
  const auto& v = cases();
  f64 points[3 * 10];
  size_t i = 0;
  for (auto _ : state) {
    const Case& c = v[i];
    const Element& o = c.other;
    benchmark::DoNotOptimize(tarvik::ELM_X_ELEMENT(c.e.R1, c.e.R2, c.e.L, c.e.X, c.e.Y, c.e.DX,
                                                   c.e.DY, c.e.D, o.R1, o.R2, o.L, o.X, o.Y, o.DX,
                                                   o.DY, o.D, points, 10));
    i = i + 1 == v.size() ? 0 : i + 1;
  }
}
BENCHMARK(BM_F11_ElementAgainstElement);

void BM_F14_TangentsFromPoint(benchmark::State& state) {
  const auto& v = cases();
  f64 contacts[4];
  size_t i = 0;
  for (auto _ : state) {
    const Case& c = v[i];
    benchmark::DoNotOptimize(tarvik::ELM_TANGENTS_FROM_POINT(
        c.e.R1, c.e.R2, c.e.L, c.e.X, c.e.Y, c.e.DX, c.e.DY, c.e.D, c.px, c.py, contacts));
    i = i + 1 == v.size() ? 0 : i + 1;
  }
}
BENCHMARK(BM_F14_TangentsFromPoint);

}  // namespace
