// Borehole columns and the cover-layer fit of a geological section, on a
// layer cake of n boreholes 10 apart by 30 layers whose boundaries wander by
// up to 3 between boreholes (the network of the region benchmarks), every
// fourth edge running through an added point:
//   graph   the column graph (COL_GRAPH_BUILD, the body of QX_IG_G5), and its
//           plain twin (every point found by a scan of the output table,
//           every added end's rows by a scan);
//   stubs   the outer stubs rebuilt along the boundary lines (mode 1,
//           COL_REBUILD_OUTER_SIDES, the body of QX_IG_H4) on a section that
//           holds the stubs of an earlier run.
// Counters: per_borehole is the time per borehole.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "sections/columns/graph.hpp"
#include "sections/columns/stubs.hpp"
#include "sections/sections.hpp"

namespace {

using tarvik::f64;
using tarvik::i32;

constexpr i32 kLayers = 30;

struct Cake {
  std::vector<f64> pts;
  std::vector<i32> attr, btab, edges;
  i32 nb = 0, L = 0, total = 0, ne = 0;
};

// Boundary l of borehole b is point b * (kLayers + 1) + l + 1.
const Cake& cake(i32 n) {
  static std::vector<std::pair<i32, Cake>> cache;
  for (const auto& [k, c] : cache)
    if (k == n) return c;
  std::mt19937 rng(66);
  std::uniform_real_distribution<f64> wander(-1.0, 1.0);
  Cake c;
  auto id = [](i32 b, i32 l) { return b * (kLayers + 1) + l + 1; };
  for (i32 b = 0; b < n; ++b) {
    c.btab.insert(c.btab.end(), {b + 1, id(b, 0), id(b, kLayers)});
    for (i32 l = 0; l <= kLayers; ++l) {
      c.pts.push_back(500000.0 + 10.0 * b);
      c.pts.push_back(300.0 - 10.0 * l + 3.0 * wander(rng));
    }
  }
  c.nb = n;
  c.L = c.total = n * (kLayers + 1);
  for (i32 b = 0; b + 1 < n; ++b)
    for (i32 l = 0; l <= kLayers; ++l) {
      const i32 u = id(b, l), v = id(b + 1, l);
      if ((b + l) % 4 != 0) {
        c.edges.insert(c.edges.end(), {u, v});
        continue;
      }
      c.pts.push_back((c.pts[2 * (u - 1)] + c.pts[2 * (v - 1)]) / 2);
      c.pts.push_back((c.pts[2 * u - 1] + c.pts[2 * v - 1]) / 2 + wander(rng));
      ++c.total;
      c.edges.insert(c.edges.end(), {u, c.total, c.total, v});
    }
  c.ne = static_cast<i32>(c.edges.size() / 2);
  for (i32 p = 1; p <= c.total; ++p) c.attr.insert(c.attr.end(), {0, 0, 1000 * (p % 30) + 1, 0, 0});
  cache.emplace_back(n, c);
  return cache.back().second;
}

template <bool kPlain>
void BM_graph(benchmark::State& state) {
  const Cake& c = cake(static_cast<i32>(state.range(0)));
  const i32 cap = 2 * c.ne + 3 * c.L + 16;
  std::vector<f64> out(2 * static_cast<size_t>(cap));
  std::vector<i32> codes(static_cast<size_t>(cap)), oedges(2 * static_cast<size_t>(cap));
  std::vector<i32> work(4);
  const i32 plist[1] = {0};
  i32 n = 0, ne = 0;
  for (auto _ : state) {
    const auto build = kPlain ? tarvik::COL_GRAPH_BUILD_plain : tarvik::COL_GRAPH_BUILD;
    const i32 rc = build(c.attr.data(), c.pts.data(), c.btab.data(), c.nb, c.edges.data(), c.ne,
                         2.0, 1.0, 1.0, plist, 0, work.data(), 4, out.data(), codes.data(), n, cap,
                         oedges.data(), ne, cap);
    if (rc != 0) state.SkipWithError("graph failed");
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["points"] = n;
  state.counters["edges"] = ne;
  state.counters["per_borehole"] =
      benchmark::Counter(static_cast<f64>(c.nb), benchmark::Counter::kIsIterationInvariantRate |
                                                     benchmark::Counter::kInvert);
}
BENCHMARK(BM_graph<false>)->Name("BM_graph")->Arg(100)->Arg(300)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_graph<true>)
    ->Name("BM_graph_plain")
    ->Arg(100)
    ->Arg(300)
    ->Unit(benchmark::kMillisecond);

void BM_stubs(benchmark::State& state) {
  const Cake& c = cake(static_cast<i32>(state.range(0)));
  const i32 cap = c.total + 4 * (kLayers + 1) + 16, ecap = c.ne + 4 * (kLayers + 1) + 16;
  std::vector<f64> pts(c.pts);
  std::vector<i32> edges(c.edges);
  pts.resize(2 * static_cast<size_t>(cap));
  edges.resize(2 * static_cast<size_t>(ecap));
  i32 n = c.total, ne = c.ne;
  // The stubs of an earlier run, for each round to remove.
  tarvik::COL_REBUILD_OUTER_SIDES(pts.data(), n, cap, c.btab.data(), c.nb, edges.data(), ne, ecap,
                                  5.0, 5.0, 1);
  for (auto _ : state) {
    const i32 rc = tarvik::COL_REBUILD_OUTER_SIDES(pts.data(), n, cap, c.btab.data(), c.nb,
                                                   edges.data(), ne, ecap, 5.0, 5.0, 1);
    if (rc != 0) state.SkipWithError("stubs failed");
    benchmark::DoNotOptimize(pts.data());
  }
  state.counters["edges"] = ne;
  state.counters["per_borehole"] =
      benchmark::Counter(static_cast<f64>(c.nb), benchmark::Counter::kIsIterationInvariantRate |
                                                     benchmark::Counter::kInvert);
}
BENCHMARK(BM_stubs)->Arg(100)->Arg(300)->Unit(benchmark::kMillisecond);

}  // namespace
