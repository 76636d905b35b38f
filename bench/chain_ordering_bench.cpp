// Chain ordering (the routine of QX_NJ_SRTL): n shuffled points along a
// meander of rows 1 unit apart along the row, the rows 3 apart and joined at
// alternate ends, ordered from the meander's start with the largest gap 2
// (twice the spacing), so that every row ends in a gap. The grid ordering
// of the library next to the plain sweeps it keeps as its reference (those
// only up to 10k points). No library computes this order to stand beside.
// The table is copied in outside the timing.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "route/chains/ordering.hpp"

namespace {

struct Chain {
  std::vector<double> t;  // (x, y, key) columns, shuffled
  std::vector<int32_t> id;
  double x0 = 0, y0 = 0;
};

const Chain& meander(int32_t n) {
  static std::vector<std::pair<int32_t, Chain>> cache;
  for (const auto& [m, c] : cache)
    if (m == n) return c;
  const int32_t per_row = std::max<int32_t>(10, static_cast<int32_t>(std::sqrt(3.0 * n)));
  std::vector<std::pair<double, double>> path;
  for (int32_t r = 0; static_cast<int32_t>(path.size()) < n; ++r) {
    for (int32_t k = 0; k < per_row && static_cast<int32_t>(path.size()) < n; ++k)
      path.emplace_back(5e5 + (r % 2 == 0 ? k : per_row - 1 - k), 5e6 + 3.0 * r);
    const double x = 5e5 + (r % 2 == 0 ? per_row : -1);
    for (int32_t b = 1; b <= 2 && static_cast<int32_t>(path.size()) < n; ++b)
      path.emplace_back(x, 5e6 + 3.0 * r + b);
  }
  std::vector<int32_t> perm(n);
  for (int32_t k = 0; k < n; ++k) perm[k] = k;
  std::shuffle(perm.begin(), perm.end(), std::mt19937(20250153));
  Chain c;
  for (const int32_t k : perm) {
    c.t.insert(c.t.end(), {path[k].first, path[k].second, 0.0});
    c.id.push_back(k + 1);
  }
  c.x0 = path[0].first;
  c.y0 = path[0].second;
  cache.emplace_back(n, c);
  return cache.back().second;
}

template <bool kPlain>
void BM_Ordering(benchmark::State& state) {
  const int32_t n = static_cast<int32_t>(state.range(0));
  const Chain& c = meander(n);
  std::vector<double> t;
  std::vector<int32_t> id;
  for (auto _ : state) {
    state.PauseTiming();
    t = c.t;
    id = c.id;
    state.ResumeTiming();
    if (kPlain) {
      tarvik::PCH_NEAREST_CHAIN_plain(t.data(), 3, id.data(), n, 2.0, c.x0, c.y0);
    } else {
      tarvik::PCH_NEAREST_CHAIN(t.data(), 3, id.data(), n, 2.0, c.x0, c.y0);
    }
    benchmark::DoNotOptimize(id.data());
  }
  // 1 when the points came back in path order.
  bool ordered = true;
  for (int32_t k = 0; k < n; ++k) ordered = ordered && id[k] == k + 1;
  state.counters["in_path_order"] = ordered ? 1 : 0;
}

BENCHMARK(BM_Ordering<false>)
    ->Name("BM_Ordering_grid")
    ->Arg(10000)->Arg(12500)->Arg(25000)->Arg(50000)->Arg(100000)->Arg(200000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Ordering<true>)
    ->Name("BM_Ordering_plain")
    ->Arg(2500)->Arg(5000)->Arg(10000)
    ->Unit(benchmark::kMillisecond);

}  // namespace
