// The duplicate search (the routine of QX_II_DENT and of the triangulation's
// duplicate pass) on n points with and without exact repeats, to weigh what
// the order of equal keys costs against the call on the same points without
// them:
//   BM_DedupUniform/n/every   uniform points over 1000 x 1000 at
//                             national-grid coordinates; with every > 0,
//                             point every, 2 every, ... repeats an earlier
//                             point exactly (0: no repeats)
//   BM_DedupSurveyMm/n        survey rows rounded to the millimetre, one
//                             point in ten repeated: equal x almost
//                             everywhere (the dense case)
// The table is built outside the timing; the flags are reset outside it.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "planar/planar.hpp"
#include "survey_points.hpp"

namespace {

std::vector<double> uniform_with_repeats(int32_t n, int32_t every) {
  std::mt19937_64 gen(5);
  std::uniform_real_distribution<double> u(0.0, 1000.0);
  std::vector<double> xy(2 * static_cast<size_t>(n));
  for (int32_t i = 0; i < n; ++i) {
    xy[2 * i] = 500000.0 + u(gen);
    xy[2 * i + 1] = 5000000.0 + u(gen);
  }
  if (every > 0) {
    std::uniform_int_distribution<int32_t> pick(0, 1 << 30);
    for (int32_t i = every - 1; i < n; i += every) {
      const int32_t k = pick(gen) % i;
      xy[2 * i] = xy[2 * k];
      xy[2 * i + 1] = xy[2 * k + 1];
    }
  }
  return xy;
}

void run(benchmark::State& state, const std::vector<double>& xy) {
  const int32_t n = static_cast<int32_t>(xy.size() / 2);
  std::vector<int8_t> fl(n);
  std::vector<int32_t> w(n);
  int32_t r = 0;
  auto once = [&](benchmark::State* st) {
    if (st != nullptr) st->PauseTiming();
    std::fill(fl.begin(), fl.end(), int8_t{0});
    if (st != nullptr) st->ResumeTiming();
    r = tarvik::PTB_SORT_DEDUP(xy.data(), 2, 1, 2, n, 0.0001, fl.data(), w.data());
  };
  once(nullptr);  // warm-up: the work storage reserved
  for (auto _ : state) once(&state);
  state.counters["flagged"] = r;
}

void BM_DedupUniform(benchmark::State& state) {
  run(state, uniform_with_repeats(static_cast<int32_t>(state.range(0)),
                                  static_cast<int32_t>(state.range(1))));
}

void BM_DedupSurveyMm(benchmark::State& state) {
  run(state, survey_points(static_cast<int32_t>(state.range(0)), 7));
}

}  // namespace

BENCHMARK(BM_DedupUniform)
    ->Args({1 << 20, 0})
    ->Args({1 << 20, 1000})
    ->Args({1 << 20, 100})
    ->Args({1 << 20, 10})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DedupSurveyMm)->Arg(1 << 20)->Unit(benchmark::kMillisecond);
