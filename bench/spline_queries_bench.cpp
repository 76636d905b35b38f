// Per-call cost of the tangent-node spline routines, as the NJ entries run
// them: sampling a record (QX_NJ_SPLS) and a chain (SPLP), the curvature
// extremes (SPLM), and the point queries: feet (SPNO), nearest foot
// (SPNX), tangent and normal (SPWW), crossings with a segment (SPR) and the
// point test (SPRC).
//
// 10,000 records built by the two-point builder from random ends 50 to 500
// apart in a 10 km square at national-grid coordinates, with random
// tangents (one bend, S-bends and straights), each with a query point and a
// segment near it; a chain of 100,000 nodes on a meander with its span
// records. Every benchmark walks the same set in order.
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <utility>
#include <vector>

#include "route/route.hpp"

namespace {

using tarvik::f64;
using tarvik::i32;

constexpr i32 kRecords = 10000;
constexpr i32 kChainNodes = 100000;
constexpr f64 kOx = 5e5, kOy = 5e6;

struct Case {
  f64 rec[22];
  f64 px, py;          // a query point near the curve
  f64 ax, ay, bx, by;  // a segment across it
};

const std::vector<Case>& cases() {
  static const std::vector<Case> all = [] {
    std::mt19937_64 g(20250702);
    std::uniform_real_distribution<f64> u(0.0, 1.0);
    std::vector<Case> v(kRecords);
    for (Case& c : v) {
      const f64 x1 = kOx + 1e4 * u(g), y1 = kOy + 1e4 * u(g);
      const f64 th = 2 * M_PI * u(g), len = 50 + 450 * u(g);
      const f64 x2 = x1 + len * std::cos(th), y2 = y1 + len * std::sin(th);
      const f64 a1 = th + (u(g) - 0.5) * 2.0, a2 = th + M_PI + (u(g) - 0.5) * 2.0;
      tarvik::SPL_SPL0_ENTRY(x1, y1, std::cos(a1), std::sin(a1), len * (0.2 + 0.5 * u(g)), x2, y2,
                             std::cos(a2), std::sin(a2), len * (0.2 + 0.5 * u(g)), c.rec,
                             u(g) < 0.5 ? 300.0 : -999999.0);
      const f64 t = u(g);
      c.px = x1 + t * (x2 - x1) + (u(g) - 0.5) * 0.3 * len;
      c.py = y1 + t * (y2 - y1) + (u(g) - 0.5) * 0.3 * len;
      c.ax = c.px - 0.4 * len * std::sin(th);
      c.ay = c.py + 0.4 * len * std::cos(th);
      c.bx = c.px + 0.4 * len * std::sin(th);
      c.by = c.py - 0.4 * len * std::cos(th);
    }
    return v;
  }();
  return all;
}

// The span records of a chain of kChainNodes nodes along a meander.
const std::vector<f64>& chain() {
  static const std::vector<f64> records = [] {
    std::vector<f64> nodes(6 * static_cast<size_t>(kChainNodes));
    for (i32 k = 0; k < kChainNodes; ++k) {
      const f64 s = 40.0 * k;
      nodes[6 * k] = kOx + s;
      nodes[6 * k + 1] = kOy + 60.0 * std::sin(s / 300.0);
      nodes[6 * k + 2] = 1.0;
      nodes[6 * k + 3] = 0.2 * std::cos(s / 300.0);
      nodes[6 * k + 4] = 5.0;
      nodes[6 * k + 5] = 5.0;
    }
    std::vector<f64> rec(16 * static_cast<size_t>(kChainNodes));
    tarvik::SPL_SPL5_ENTRY(nodes.data(), kChainNodes, rec.data());
    return rec;
  }();
  return records;
}

// Runs f on the cases in turn, one a benchmark iteration.
template <class F>
void each_case(benchmark::State& st, F f) {
  const auto& v = cases();
  size_t i = 0;
  for (auto _ : st) {
    f(v[i], i);
    i = (i + 1) % v.size();
  }
}

void BM_SampleRecord(benchmark::State& st) {
  std::vector<f64> rows(3 * 200), table(2 * 100);
  each_case(st, [&](const Case& c, size_t) {
    i32 count = 0;
    benchmark::DoNotOptimize(
        tarvik::SPL_SPLS_ENTRY(c.rec, 5.0, rows.data(), count, 200, table.data(), -999999.0));
  });
}
BENCHMARK(BM_SampleRecord);

void BM_SampleChain100k(benchmark::State& st) {
  const auto& rec = chain();
  const i32 cap = 5000000;
  std::vector<f64> rows(3 * static_cast<size_t>(cap));
  for (auto _ : st) {
    i32 count = 0;
    benchmark::DoNotOptimize(
        tarvik::SPL_SPLP_ENTRY(rec.data(), kChainNodes, 10.0, rows.data(), count, cap));
    st.counters["rows"] = count;
  }
}
BENCHMARK(BM_SampleChain100k)->Unit(benchmark::kMillisecond);

void BM_CurvatureExtremes(benchmark::State& st) {
  each_case(st, [](const Case& c, size_t) {
    f64 o[6];
    benchmark::DoNotOptimize(
        tarvik::SPL_SPLM_ENTRY(c.rec, o[0], o[1], o[2], o[3], o[4], o[5], -999999.0));
  });
}
BENCHMARK(BM_CurvatureExtremes);

void BM_Feet(benchmark::State& st) {
  each_case(st, [](const Case& c, size_t) {
    f64 feet[20];
    i32 count = 0;
    benchmark::DoNotOptimize(tarvik::SPL_SPNO_ENTRY(c.rec, c.px, c.py, feet, count, 1e-6));
  });
}
BENCHMARK(BM_Feet);

void BM_NearestFoot(benchmark::State& st) {
  each_case(st, [](const Case& c, size_t) {
    f64 fx = 0, fy = 0;
    benchmark::DoNotOptimize(tarvik::SPL_SPNX_ENTRY(c.rec, c.px, c.py, fx, fy, 1e-6));
  });
}
BENCHMARK(BM_NearestFoot);

// The tangent and normal at the nearest foot (a point of the curve).
void BM_TangentNormal(benchmark::State& st) {
  static const std::vector<std::pair<f64, f64>> at = [] {
    std::vector<std::pair<f64, f64>> p;
    for (const Case& c : cases()) {
      f64 fx = 0, fy = 0;
      tarvik::SPL_SPNX_ENTRY(c.rec, c.px, c.py, fx, fy, 1e-6);
      p.emplace_back(fx, fy);
    }
    return p;
  }();
  each_case(st, [](const Case& c, size_t i) {
    f64 t[4];
    benchmark::DoNotOptimize(
        tarvik::SPL_SPWW_ENTRY(c.rec, at[i].first, at[i].second, 10.0, t[0], t[1], t[2], t[3]));
  });
}
BENCHMARK(BM_TangentNormal);

void BM_SegmentCrossings(benchmark::State& st) {
  each_case(st, [](const Case& c, size_t) {
    f64 pts[16];
    i32 count = 0;
    benchmark::DoNotOptimize(
        tarvik::SPL_SPR_ENTRY(c.rec, c.ax, c.ay, c.bx, c.by, pts, count, 1e-6));
  });
}
BENCHMARK(BM_SegmentCrossings);

void BM_PointTest(benchmark::State& st) {
  each_case(st, [](const Case& c, size_t) {
    f64 k = 0;
    benchmark::DoNotOptimize(tarvik::SPL_SPRC_ENTRY(c.rec, c.px, c.py, 1e-3, k));
  });
}
BENCHMARK(BM_PointTest);

}  // namespace
