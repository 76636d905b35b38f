// Contour Booleans through the exports QX_JJ_CR1X (A and B) and QX_JJ_CR4X
// (A minus B) on two star-shaped polygons of n vertices each, next to GEOS's
// intersection and difference of the same polygons in the same run (when
// GEOS was found at configure time).
//
// The polygons: r(t) = R (1 + a sin(k t + phase)) + noise, the noise uniform
// in +-h/2 with h the mean vertex spacing; "smooth" has a = 0.05, k = 7 and 9,
// "wavy" a = 0.2, k = 60 and 71, "wavier" (10k and 100k only) a = 0.2,
// k = 80 and 91, B shifted by 0.3 R. Both are clockwise and simple. The
// input lists and the point table are copied in outside the timing; the
// counter "area" is the result's area (outer rings clockwise counted
// positive), the same for both libraries up to rounding. The noding
// tolerance is 0.0001, the floor of the library's inside/outside test.
//
// BM_Tarvik_CR1X_stages runs the steps of QX_JJ_CR1X one by one and reports
// the milliseconds of each as counters (validation of both contours, the
// boundary noding, the shared-edge marks, the inside/outside marks, the flip
// and cut of the marked edges, the assembly of the result).
//
// BM_Tarvik_CR1X_comb and BM_Geos_Intersection_comb intersect a comb of
// spikes (radius 400 and 450 alternating) with a smooth ring, 4k to 256k
// vertices each: level lines through the spikes cross A thousands of times.
// From 32k vertices the areas part by a few units in 282,855: the notches
// between the spikes narrow below the 0.0001 the inside test resolves (see
// the README's contour Booleans).
//
// BM_Tarvik_CR1X_combs and BM_Geos_Intersection_combs intersect a comb with
// a comb about a point 100 away, 4k to 64k vertices each; the rows ending in
// _large, at 128k, run only with TARVIK_BENCH_LARGE set.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <random>
#include <vector>

#include "overlay/overlay.hpp"
#include "planar/planar.hpp"
#include "tarvik.h"

#ifdef TARVIK_BENCH_GEOS
#include <geos_c.h>
#endif

namespace {

enum Shape { kSmooth = 0, kWavy = 1, kWavier = 2 };

struct Input {
  std::vector<double> xy;  // points 1..2n as (x, y)
  int32_t n = 0;
};

double wave(Shape s) { return s == kSmooth ? 0.05 : 0.2; }

// Points 1..n: polygon A, n+1..2n: polygon B (each listed clockwise).
const Input& polygons(Shape shape, int32_t n) {
  static Input cache[3][3];
  const int slot = n <= 10000 ? 0 : n <= 100000 ? 1 : 2;
  Input& in = cache[shape][slot];
  if (in.n == n) return in;
  in.n = n;
  in.xy.clear();
  std::mt19937_64 gen(20240611);
  std::uniform_real_distribution<double> u(-0.5, 0.5);
  const double r0 = 1000.0, pi = 3.141592653589793;
  const double h = 2.0 * pi * r0 / n;
  auto star = [&](double cx, double cy, int k, double phase) {
    for (int32_t i = 0; i < n; ++i) {
      const double t = -2.0 * pi * i / n;
      const double r = r0 * (1.0 + wave(shape) * std::sin(k * t + phase)) + h * u(gen);
      in.xy.push_back(cx + r * std::cos(t));
      in.xy.push_back(cy + r * std::sin(t));
    }
  };
  star(0.0, 0.0, shape == kSmooth ? 7 : shape == kWavy ? 60 : 80, 0.3);
  star(0.3 * r0, 0.1 * r0, shape == kSmooth ? 9 : shape == kWavy ? 71 : 91, 1.1);
  return in;
}

double ring_area(const std::vector<double>& pt, const std::vector<int32_t>& r, int32_t count) {
  double s = 0.0;
  for (int32_t i = 0; i + 1 < count; ++i) {
    const int32_t a = r[i], b = r[i + 1];
    if (a == 0 || b == 0) continue;
    s += pt[2 * (a - 1)] * pt[2 * (b - 1) + 1] - pt[2 * (b - 1)] * pt[2 * (a - 1) + 1];
  }
  return -0.5 * s;
}

// A's list: points 1..n, B's: n+1..2n, each closed by its first point.
void ring_lists(std::vector<int32_t>& a, std::vector<int32_t>& b, int32_t n) {
  for (int32_t i = 0; i < n; ++i) {
    a[i] = i + 1;
    b[i] = n + i + 1;
  }
  a[n] = 1;
  b[n] = n + 1;
}

using Entry = int32_t (*)(double*, const int32_t*, const int32_t*, const int32_t*, int32_t*,
                          const int32_t*, int32_t*, int32_t*, const int32_t*, int32_t*, int32_t*,
                          const int32_t*, int32_t*, int32_t*, const int32_t*, const double*,
                          int32_t*, const int32_t*);

void run_tarvik(benchmark::State& state, Entry op) {
  const Input& in =
      polygons(static_cast<Shape>(state.range(0)), static_cast<int32_t>(state.range(1)));
  const int32_t n = in.n;
  const int32_t ld = 2, ix = 1, iy = 2, nmax = 2 * n + 200000;
  const int32_t capa = n + 200000, capb = capa, capr = 2 * capa, paircap = capr;
  const double tol = 1e-4;
  std::vector<double> pt(2 * static_cast<size_t>(nmax));
  std::vector<int32_t> a(capa), b(capb), r(capr), pairs(2 * static_cast<size_t>(paircap));
  int32_t np = 0, na = 0, nb = 0, nr = 0, code = 0;
  for (auto _ : state) {
    state.PauseTiming();
    std::copy(in.xy.begin(), in.xy.end(), pt.begin());
    np = 2 * n;
    ring_lists(a, b, n);
    na = nb = n + 1;
    state.ResumeTiming();
    code = op(pt.data(), &ld, &ix, &iy, &np, &nmax, a.data(), &na, &capa, b.data(), &nb, &capb,
              r.data(), &nr, &capr, &tol, pairs.data(), &paircap);
    benchmark::DoNotOptimize(nr);
  }
  if (code != 0) state.SkipWithError("the Boolean operation failed");
  state.counters["area"] = ring_area(pt, r, nr);
  state.counters["crossings"] = np - 2 * n;
}

void BM_Tarvik_CR1X(benchmark::State& state) { run_tarvik(state, QX_JJ_CR1X); }
void BM_Tarvik_CR4X(benchmark::State& state) { run_tarvik(state, QX_JJ_CR4X); }

void sizes(benchmark::internal::Benchmark* b) {
  for (int shape : {kSmooth, kWavy})
    for (int n : {10000, 100000, 500000}) b->Args({shape, n});
  for (int n : {10000, 100000}) b->Args({kWavier, n});
}
BENCHMARK(BM_Tarvik_CR1X)->Apply(sizes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Tarvik_CR4X)->Apply(sizes)->Unit(benchmark::kMillisecond);

void BM_Tarvik_CR1X_stages(benchmark::State& state) {
  using clock = std::chrono::steady_clock;
  const Input& in =
      polygons(static_cast<Shape>(state.range(0)), static_cast<int32_t>(state.range(1)));
  const int32_t n = in.n;
  const int32_t nmax = 2 * n + 200000;
  const int32_t capa = n + 200000, capb = capa, capr = 2 * capa, paircap = capr;
  const double tol = 1e-4;
  std::vector<double> pt(2 * static_cast<size_t>(nmax));
  std::vector<int32_t> a(capa), b(capb), r(capr), pairs(2 * static_cast<size_t>(paircap));
  double ms[6] = {0, 0, 0, 0, 0, 0};
  int32_t nr = 0;
  for (auto _ : state) {
    std::copy(in.xy.begin(), in.xy.end(), pt.begin());
    int32_t np = 2 * n, na = n + 1, nb = n + 1, status = 0, flag = 0;
    ring_lists(a, b, n);
    auto t0 = clock::now();
    auto lap = [&](int k) {
      const auto t1 = clock::now();
      ms[k] += std::chrono::duration<double, std::milli>(t1 - t0).count();
      t0 = t1;
    };
    tarvik::RING_VALIDATE(pt.data(), 2, 1, 2, a.data(), na, capa);
    tarvik::RING_VALIDATE(pt.data(), 2, 1, 2, b.data(), nb, capb);
    lap(0);
    tarvik::OVL_NODE_BOUNDARIES(pt.data(), 2, 1, 2, np, nmax, a.data(), na, capa, b.data(), nb,
                                capb, status, tol);
    lap(1);
    tarvik::OVL_MARK_SHARED(a.data(), na, b.data(), nb);
    lap(2);
    tarvik::PIP_MARK_SEGS_IN_OR_ON(pt.data(), 2, 1, 2, a.data(), na, b.data(), nb);
    tarvik::PIP_MARK_SEGS_IN_OR_ON(pt.data(), 2, 1, 2, b.data(), nb, a.data(), na);
    lap(3);
    tarvik::CB_FLIP_EDGE_MARKS(a.data(), na);
    tarvik::CB_FLIP_EDGE_MARKS(b.data(), nb);
    tarvik::LST_CUT_MARKED_EDGES(a.data(), na, capa, flag);
    tarvik::LST_CUT_MARKED_EDGES(b.data(), nb, capb, flag);
    lap(4);
    tarvik::CB_ASSEMBLE_RESULT(a.data(), na, b.data(), nb, r.data(), nr, capr, status, pairs.data(),
                               paircap);
    lap(5);
    benchmark::DoNotOptimize(nr);
  }
  const char* names[6] = {"validate_ms", "node_ms", "shared_ms",
                          "inside_ms",   "cut_ms",  "assemble_ms"};
  for (int k = 0; k < 6; ++k)
    state.counters[names[k]] = ms[k] / static_cast<double>(state.iterations());
}
BENCHMARK(BM_Tarvik_CR1X_stages)
    ->Args({kSmooth, 10000})
    ->Args({kWavy, 10000})
    ->Args({kSmooth, 100000})
    ->Args({kWavy, 100000})
    ->Args({kSmooth, 500000})
    ->Args({kWavy, 500000})
    ->Unit(benchmark::kMillisecond);

// The comb: A's radius alternates 400 and 450 (n spikes 50 long side by
// side, each one's box overlapping those of about 2 % of the others), B a
// ring of radius 300 + 10 sin(7 t) about (100, 0), n vertices each, 4k to
// 256k; QX_JJ_CR1X with the counter validate_ms, the two contours'
// validation timed on their own before the call.
// Appends a ring of n vertices about (cx, 0) whose radius is radius(i, t)
// at vertex i, angle t (clockwise from the x axis).
template <class Radius>
void add_ring(std::vector<double>& xy, int32_t n, double cx, Radius radius) {
  const double pi = 3.141592653589793;
  for (int32_t i = 0; i < n; ++i) {
    const double t = -2.0 * pi * i / n, r = radius(i, t);
    xy.push_back(cx + r * std::cos(t));
    xy.push_back(r * std::sin(t));
  }
}

// A comb: radius r_even and r_odd by turns.
auto comb_radius(double r_even, double r_odd) {
  return [=](int32_t i, double) { return i % 2 != 0 ? r_odd : r_even; };
}

std::vector<double> comb_pair(int32_t n) {
  std::vector<double> xy;
  add_ring(xy, n, 0.0, comb_radius(400.0, 450.0));
  add_ring(xy, n, 100.0, [](int32_t, double t) { return 300.0 + 10.0 * std::sin(7.0 * t); });
  return xy;
}

// QX_JJ_CR1X on A (points 1..n of xy) and B (points n+1..2n), with room for
// `extra` more points and entries per list; the counters give the area of
// the result and its point count, and with `validate` the time of the two
// contours' ring checks alone (validate_ms, out of the timing).
void run_cr1x_pair(benchmark::State& state, const std::vector<double>& xy, int32_t n,
                   int32_t extra, bool validate) {
  const int32_t ld = 2, ix = 1, iy = 2, nmax = 2 * n + extra;
  const int32_t capa = n + extra, capb = capa, capr = 4 * capa, paircap = capr;
  const double tol = 1e-4;
  std::vector<double> pt(2 * static_cast<size_t>(nmax));
  std::vector<int32_t> a(capa), b(capb), r(capr), pairs(2 * static_cast<size_t>(paircap));
  int32_t np = 0, na = 0, nb = 0, nr = 0, code = 0;
  double validate_ms = 0.0;
  for (auto _ : state) {
    state.PauseTiming();
    if (validate) {
      std::copy(xy.begin(), xy.end(), pt.begin());
      ring_lists(a, b, n);
      na = nb = n + 1;
      const auto t0 = std::chrono::steady_clock::now();
      tarvik::RING_VALIDATE(pt.data(), 2, 1, 2, a.data(), na, capa);
      tarvik::RING_VALIDATE(pt.data(), 2, 1, 2, b.data(), nb, capb);
      validate_ms +=
          std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    }
    std::copy(xy.begin(), xy.end(), pt.begin());
    np = 2 * n;
    ring_lists(a, b, n);
    na = nb = n + 1;
    state.ResumeTiming();
    code = QX_JJ_CR1X(pt.data(), &ld, &ix, &iy, &np, &nmax, a.data(), &na, &capa, b.data(), &nb,
                      &capb, r.data(), &nr, &capr, &tol, pairs.data(), &paircap);
    benchmark::DoNotOptimize(nr);
  }
  if (code != 0) state.SkipWithError("the Boolean operation failed");
  if (validate) state.counters["validate_ms"] = validate_ms / static_cast<double>(state.iterations());
  state.counters["points"] = np;
  state.counters["area"] = ring_area(pt, r, nr);
}

void BM_Tarvik_CR1X_comb(benchmark::State& state) {
  const int32_t n = static_cast<int32_t>(state.range(0));
  run_cr1x_pair(state, comb_pair(n), n, 600000, true);
}
BENCHMARK(BM_Tarvik_CR1X_comb)
    ->RangeMultiplier(4)
    ->Range(4096, 262144)
    ->Unit(benchmark::kMillisecond);

// Two combs: A as above, B n spikes about (100, 0), radius 290 and 330
// alternating. Where the bands overlap (near the x axis) the spikes meet at
// small angles and each spike of A crosses many of B's: the crossings grow
// as n^2 (about 11,000 at 8k).
std::vector<double> combs_pair(int32_t n) {
  std::vector<double> xy;
  add_ring(xy, n, 0.0, comb_radius(400.0, 450.0));
  add_ring(xy, n, 100.0, comb_radius(290.0, 330.0));
  return xy;
}

void BM_Tarvik_CR1X_combs(benchmark::State& state) {
  const int32_t n = static_cast<int32_t>(state.range(0));
  // (About 20 crossings a vertex at 64k: room for them.)
  run_cr1x_pair(state, combs_pair(n), n, 20 * 2 * n + 1000, false);
}
BENCHMARK(BM_Tarvik_CR1X_combs)
    ->RangeMultiplier(2)
    ->Range(4096, 65536)
    ->Unit(benchmark::kMillisecond);

#ifdef TARVIK_BENCH_GEOS
GEOSGeometry* geos_polygon(GEOSContextHandle_t h, const std::vector<double>& xy, int32_t first,
                           int32_t n) {
  GEOSCoordSequence* seq = GEOSCoordSeq_create_r(h, static_cast<unsigned>(n + 1), 2);
  for (int32_t i = 0; i <= n; ++i) {
    const int32_t p = first + (i % n);
    GEOSCoordSeq_setXY_r(h, seq, static_cast<unsigned>(i), xy[2 * p], xy[2 * p + 1]);
  }
  return GEOSGeom_createPolygon_r(h, GEOSGeom_createLinearRing_r(h, seq), nullptr, 0);
}

// GEOS's intersection or difference of A (points 0..n-1 of xy) and B
// (points n..2n-1).
void run_geos_on(benchmark::State& state, const std::vector<double>& xy, int32_t n,
                 bool difference) {
  GEOSContextHandle_t h = GEOS_init_r();
  GEOSGeometry* ga = geos_polygon(h, xy, 0, n);
  GEOSGeometry* gb = geos_polygon(h, xy, n, n);
  double area = 0.0;
  for (auto _ : state) {
    GEOSGeometry* r = difference ? GEOSDifference_r(h, ga, gb) : GEOSIntersection_r(h, ga, gb);
    state.PauseTiming();
    GEOSArea_r(h, r, &area);
    GEOSGeom_destroy_r(h, r);
    state.ResumeTiming();
  }
  state.counters["area"] = area;
  GEOSGeom_destroy_r(h, ga);
  GEOSGeom_destroy_r(h, gb);
  GEOS_finish_r(h);
}

void run_geos(benchmark::State& state, bool difference) {
  const Input& in =
      polygons(static_cast<Shape>(state.range(0)), static_cast<int32_t>(state.range(1)));
  run_geos_on(state, in.xy, in.n, difference);
}

void BM_Geos_Intersection(benchmark::State& state) { run_geos(state, false); }
void BM_Geos_Difference(benchmark::State& state) { run_geos(state, true); }
BENCHMARK(BM_Geos_Intersection)->Apply(sizes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Geos_Difference)->Apply(sizes)->Unit(benchmark::kMillisecond);

// GEOS's intersection of the comb pair of BM_Tarvik_CR1X_comb.
void BM_Geos_Intersection_comb(benchmark::State& state) {
  const int32_t n = static_cast<int32_t>(state.range(0));
  run_geos_on(state, comb_pair(n), n, false);
}
BENCHMARK(BM_Geos_Intersection_comb)
    ->RangeMultiplier(4)
    ->Range(4096, 262144)
    ->Unit(benchmark::kMillisecond);

// GEOS's intersection of the two combs of BM_Tarvik_CR1X_combs.
void BM_Geos_Intersection_combs(benchmark::State& state) {
  const int32_t n = static_cast<int32_t>(state.range(0));
  run_geos_on(state, combs_pair(n), n, false);
}
BENCHMARK(BM_Geos_Intersection_combs)
    ->RangeMultiplier(2)
    ->Range(4096, 65536)
    ->Unit(benchmark::kMillisecond);
#endif

// The two combs beyond 64k, one iteration each, and only on request (with
// TARVIK_BENCH_LARGE set in the environment: GEOS takes minutes at 128k,
// and the default run stays short). Room for 48 insertions a vertex in each
// list (about 25 at 128k).
void BM_Tarvik_CR1X_combs_large(benchmark::State& state) {
  const int32_t n = static_cast<int32_t>(state.range(0));
  run_cr1x_pair(state, combs_pair(n), n, 48 * n + 1000, false);
}
const bool g_combs_large = [] {
  if (std::getenv("TARVIK_BENCH_LARGE") == nullptr) return false;
  benchmark::RegisterBenchmark("BM_Tarvik_CR1X_combs_large", BM_Tarvik_CR1X_combs_large)
      ->Arg(131072)
      ->Iterations(1)
      ->Unit(benchmark::kMillisecond);
#ifdef TARVIK_BENCH_GEOS
  benchmark::RegisterBenchmark("BM_Geos_Intersection_combs_large", BM_Geos_Intersection_combs)
      ->Arg(131072)
      ->Iterations(1)
      ->Unit(benchmark::kMillisecond);
#endif
  return true;
}();

}  // namespace
