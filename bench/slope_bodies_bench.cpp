// Slope bodies to limit levels (the body of QX_JS_D03W): a closed edge of
// 100 vertices (the most side lines a pass takes) shaped as a star with
// sharp concave corners, every tenth segment a half circle and every fifth
// convex corner flagged for a fan (as much as the 2000 entries of a pass's
// work list take), written into a point table that already holds
// 100,000 points, both passes. Beside it the write-out alone, its points
// found through the index of the table and by the plain scan of the whole
// table per point.
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

#include "slopes/bodies/builder.hpp"
#include "slopes/bodies/pass.hpp"
#include "slopes/bodies/records.hpp"
#include "slopes/bodies/toe_lines.hpp"
#include "slopes/slopes.hpp"

namespace {

using tarvik::f64;
using tarvik::i32;
using tarvik::i8;

constexpr i32 kTablePoints = 100000;
constexpr i32 kVertices = 100;

struct Input {
  std::vector<f64> edge;  // [6, kVertices + 1], closed
  std::vector<i8> flags;
  std::vector<f64> table;  // the points already there, with room to spare
};

const Input& input() {
  static Input in;
  if (!in.edge.empty()) return in;
  // Clockwise star: faces outside, the inner vertices sharp concave corners.
  for (i32 k = 0; k <= kVertices; ++k) {
    const f64 a = -2.0 * 3.141592653589793 * (k % kVertices) / kVertices;
    const f64 r = k % 2 == 0 ? 1000.0 : 700.0;
    const f64 bulge = k % 10 == 5 ? 1.0 : 0.0;
    in.edge.insert(in.edge.end(), {r * std::cos(a), r * std::sin(a), 50.0, 35.0, 40.0, bulge});
    in.flags.push_back(k % 10 == 0 ? 3 : 0);
  }
  std::mt19937_64 gen(7);
  std::uniform_real_distribution<f64> u(-1500.0, 1500.0);
  in.table.resize(3 * static_cast<size_t>(kTablePoints + 20000));
  for (i32 i = 0; i < kTablePoints; ++i) {
    in.table[3 * i] = u(gen);
    in.table[3 * i + 1] = u(gen);
    in.table[3 * i + 2] = 0.0;
  }
  return in;
}

struct Outputs {
  std::vector<f64> values = std::vector<f64>(500);
  std::vector<i32> vlist = std::vector<i32>(kVertices + 2);
  std::vector<i32> parts1 = std::vector<i32>(2000), parts2 = std::vector<i32>(2000);
  std::vector<i32> list1 = std::vector<i32>(8000), list2 = std::vector<i32>(8000);
  std::vector<i8> codes1 = std::vector<i8>(8000), codes2 = std::vector<i8>(8000);
};

void BM_SlopeBodies(benchmark::State& state) {
  const Input& in = input();
  std::vector<f64> pt = in.table;
  Outputs o;
  for (auto _ : state) {
    i32 n = kTablePoints, nv = 0, np1 = 0, nl1 = 0, np2 = 0, nl2 = 0;
    std::vector<i8> flags = in.flags;
    f64 lo = 0.0, hi = 100.0;
    const i32 rc = tarvik::SLB_LEVEL_DRIVER(
        pt.data(), n, static_cast<i32>(pt.size() / 3), in.edge.data(), kVertices + 1, flags.data(),
        o.values.data(), o.vlist.data(), nv, o.parts1.data(), np1, 1000, o.list1.data(), nl1, 8000,
        o.codes1.data(), o.parts2.data(), np2, 1000, o.list2.data(), nl2, 8000, o.codes2.data(), lo,
        hi);
    if (rc != 0) state.SkipWithError("the slope body failed");
    benchmark::DoNotOptimize(n);
    state.counters["points_added"] = n - kTablePoints;
    state.counters["entries"] = nl1 + nl2;
  }
}
BENCHMARK(BM_SlopeBodies)->Unit(benchmark::kMillisecond);

// The write-out of pass 1 alone (the pass built once outside the timing).
void BM_WriteOut(benchmark::State& state) {
  const bool indexed = state.range(0) == 1;
  const Input& in = input();
  static tarvik::PassWork w;
  std::vector<f64> values(500);
  std::vector<i32> vlist(kVertices + 2);
  std::vector<i8> flags = in.flags;
  i32 nv = 0, run1 = 0, run2 = 0;
  f64 lo = 0.0, hi = 100.0;
  tarvik::SLB_SETUP_LEVEL(in.edge.data(), kVertices + 1, w, tarvik::kPass1AngleRow, values.data(),
                          vlist.data(), nv, flags.data(), lo, hi, tarvik::kEdgeSameTol, run1, run2);
  std::vector<f64> pt = in.table;
  Outputs o;
  i32 n0 = kTablePoints, np = 0, nl = 0;
  if (tarvik::SLB_RUN_PASS(w, lo, tarvik::SLB_ANGLE_TO_CHORD(tarvik::kArcStepDeg), vlist.data(), nv,
                           flags.data(), values.data(), pt.data(), n0,
                           static_cast<i32>(pt.size() / 3), o.parts1.data(), np, 1000,
                           o.list1.data(), nl, 8000, o.codes1.data(), nullptr) != 0)
    state.SkipWithError("the pass failed");
  for (auto _ : state) {
    i32 n = kTablePoints;
    np = nl = 0;
    tarvik::PointFinder finder;
    tarvik::PointFinder* f = nullptr;
    if (indexed && finder.build(pt.data(), 3, 1, 2, n, 4000, tarvik::kOutputXyTol)) f = &finder;
    tarvik::SLB_WRITE_RESULT(pt.data(), n, static_cast<i32>(pt.size() / 3), o.parts1.data(), np,
                             1000, o.list1.data(), nl, 8000, o.codes1.data(), tarvik::kOutputXyTol,
                             tarvik::kOutputZTol, w, f);
    benchmark::DoNotOptimize(n);
  }
}
BENCHMARK(BM_WriteOut)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

}  // namespace
