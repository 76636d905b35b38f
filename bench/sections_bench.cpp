// Geological sections:
//   simple      the simple section with pinch-outs (XSC_BUILD_SIMPLE, mode 2,
//               the body of QX_IG_H3S) over n boreholes of about 30
//               boundaries each, drawn from one order of 40 layers with
//               layers missing here and there (so that pinch-outs, lenses and
//               wedges are common): 400 boreholes give about 12,000 edges;
//   pinch       the pinch-out stage alone on the joined section, through the
//               index of the edges by their points and by the plain scans
//               (XSC_PINCH_NEIGHBOURS and its _plain twin);
//   logs        borehole points from layer logs (COL_BOREHOLES_FROM_LOGS, the
//               body of QX_IG_H1) over n boreholes of 20 layers, and the plain
//               steps (one insertion per borehole, a list search per id, the
//               statistics by a scan per code).
// Counters: per_borehole is the time per borehole.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "sections/columns/logs.hpp"
#include "sections/correlate/pinch.hpp"
#include "sections/sections.hpp"

namespace {

using tarvik::f64;
using tarvik::i32;

struct Input {
  std::vector<i32> attr, tab, ids;
  std::vector<f64> pts;
  i32 nb = 0;
};

// n boreholes 20 to 60 apart: each takes every layer of 1..40 with
// probability 3/4 (a lens of one of 41..43 now and then), 30 boundaries on
// average, elevations falling 1 to 5 per boundary from a top near 300.
const Input& boreholes(i32 n) {
  static std::vector<std::pair<i32, Input>> cache;
  for (const auto& [k, in] : cache)
    if (k == n) return in;
  std::mt19937 rng(7);
  Input in;
  i32 p = 0;
  f64 x = 500000.0;
  for (i32 h = 1; h <= n; ++h) {
    std::vector<i32> layers;
    for (i32 l = 1; l <= 40; ++l)
      if (rng() % 4 != 0) layers.push_back(l);
    if (rng() % 4 == 0 && !layers.empty()) {
      const size_t at = rng() % layers.size();
      layers.insert(layers.begin() + static_cast<long>(at) + 1,
                    {41 + static_cast<i32>(rng() % 3), layers[at]});
    }
    f64 z = 300.0 + rng() % 10;
    in.tab.insert(in.tab.end(), {h, p + 1, p + static_cast<i32>(layers.size()) + 1});
    i32 above = 0;
    for (size_t i = 0; i <= layers.size(); ++i) {
      const i32 below = i < layers.size() ? layers[i] : 0;
      ++p;
      in.attr.insert(in.attr.end(), {h, 0, above * 1000 + below, 0, p});
      in.pts.insert(in.pts.end(), {x, 5000000.0, z});
      above = below;
      z -= 1 + rng() % 5;
    }
    in.ids.push_back(h);
    x += 20 + rng() % 40;
  }
  in.nb = n;
  cache.push_back({n, in});
  return cache.back().second;
}

struct Out {
  std::vector<i32> attr, stab, edges, codes;
  std::vector<f64> pts, tops;
  i32 npoints = 0, total = 0, nsb = 0, ecount = 0, pcap, bcap, ecap;
  explicit Out(const Input& in)
      : pcap(static_cast<i32>(in.pts.size())),
        bcap(in.nb),
        ecap(static_cast<i32>(in.pts.size())) {
    attr.resize(5 * static_cast<size_t>(pcap));
    pts.resize(2 * static_cast<size_t>(pcap));
    codes.resize(static_cast<size_t>(pcap));
    stab.resize(3 * static_cast<size_t>(bcap));
    tops.resize(2 * static_cast<size_t>(bcap));
    edges.resize(2 * static_cast<size_t>(ecap));
  }
  i32 build(const Input& in, i32 mode) {
    return tarvik::XSC_BUILD_SIMPLE(in.attr.data(), in.pts.data(), in.tab.data(), in.nb,
                                    in.ids.data(), in.nb, attr.data(), pts.data(), npoints, total,
                                    pcap, stab.data(), nsb, bcap, edges.data(), ecount, ecap, mode,
                                    tops.data(), codes.data());
  }
};

void BM_simple(benchmark::State& state) {
  const Input& in = boreholes(static_cast<i32>(state.range(0)));
  Out o(in);
  for (auto _ : state) {
    const i32 rc = o.build(in, 2);
    if (rc != 0) state.SkipWithError("build failed");
    benchmark::DoNotOptimize(o.edges.data());
  }
  state.counters["edges"] = o.ecount;
  state.counters["per_borehole"] = benchmark::Counter(
      static_cast<f64>(in.nb), benchmark::Counter::kIsIterationInvariantRate |
                                   benchmark::Counter::kInvert);
}
BENCHMARK(BM_simple)->Arg(100)->Arg(400)->Unit(benchmark::kMillisecond);

template <bool kPlain>
void BM_pinch(benchmark::State& state) {
  const Input& in = boreholes(static_cast<i32>(state.range(0)));
  Out joined(in);
  joined.build(in, 1);
  // The joined section scaled as the build scales it.
  f64 f = 1.0;
  tarvik::XSC_SCALE_FACTOR(joined.pts.data(), joined.stab.data(), 3, joined.nsb, f);
  tarvik::XSC_SCALE_Y(joined.pts.data(), joined.npoints, f);
  Out o = joined;
  for (auto _ : state) {
    state.PauseTiming();
    o.pts = joined.pts;
    o.edges = joined.edges;
    o.total = joined.total;
    o.ecount = joined.ecount;
    state.ResumeTiming();
    i32 flag = 0;
    if (kPlain)
      tarvik::XSC_PINCH_NEIGHBOURS_plain(o.attr.data(), o.pts.data(), o.total, o.pcap,
                                         o.stab.data(), o.nsb, o.edges.data(), o.ecount, o.ecap,
                                         flag);
    else
      tarvik::XSC_PINCH_NEIGHBOURS(o.attr.data(), o.pts.data(), o.total, o.pcap, o.stab.data(),
                                   o.nsb, o.edges.data(), o.ecount, o.ecap, flag);
    benchmark::DoNotOptimize(o.edges.data());
  }
  state.counters["edges"] = o.ecount;
  state.counters["per_borehole"] = benchmark::Counter(
      static_cast<f64>(in.nb), benchmark::Counter::kIsIterationInvariantRate |
                                   benchmark::Counter::kInvert);
}
BENCHMARK(BM_pinch<false>)->Name("BM_pinch")->Arg(100)->Arg(400)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_pinch<true>)
    ->Name("BM_pinch_plain")
    ->Arg(100)
    ->Arg(400)
    ->Unit(benchmark::kMillisecond);

struct Logs {
  std::vector<i32> rows, ids;
  std::vector<f64> thick, tops;
  i32 n = 0, m = 0;
};

// n boreholes of 20 layers each (codes 1..40), all listed.
const Logs& logs(i32 n) {
  static std::vector<std::pair<i32, Logs>> cache;
  for (const auto& [k, l] : cache)
    if (k == n) return l;
  std::mt19937 rng(9);
  Logs l;
  for (i32 h = 1; h <= n; ++h) {
    for (i32 k = 0; k < 20; ++k) {
      l.rows.insert(l.rows.end(), {h, 1 + static_cast<i32>(rng() % 40),
                                   1 + static_cast<i32>(rng() % 40)});
      l.thick.push_back(0.5 + rng() % 4);
      ++l.n;
    }
    l.ids.push_back(h);
    l.tops.insert(l.tops.end(), {h * 10.0, 0.0, 100.0});
    ++l.m;
  }
  l.rows.resize(3 * static_cast<size_t>(l.n + n));
  l.thick.resize(static_cast<size_t>(l.n + n));
  cache.push_back({n, l});
  return cache.back().second;
}

template <bool kPlain>
void BM_logs(benchmark::State& state) {
  const Logs& base = logs(static_cast<i32>(state.range(0)));
  const i32 cap = base.n + base.m;
  std::vector<i32> attr(5 * static_cast<size_t>(cap)), btab(3 * static_cast<size_t>(cap)),
      stats(2 * 64);
  std::vector<f64> bpts(3 * static_cast<size_t>(cap));
  Logs l = base;
  for (auto _ : state) {
    state.PauseTiming();
    l.rows = base.rows;
    l.thick = base.thick;
    l.n = base.n;
    state.ResumeTiming();
    i32 count = 0, nb = 0, greatest = 0, status = 0;
    if (kPlain) {
      tarvik::COL_LOG_POINTS_plain(l.rows.data(), l.thick.data(), l.n, l.ids.data(),
                                   l.tops.data(), l.m, attr.data(), bpts.data(), count, cap,
                                   btab.data(), nb, cap, status);
      tarvik::COL_CODE_COUNTS_plain(l.rows.data(), l.n, btab.data(), nb, stats.data(), greatest,
                                    64, status);
    } else {
      status = tarvik::COL_BOREHOLES_FROM_LOGS(l.rows.data(), l.thick.data(), l.n, l.ids.data(),
                                               l.tops.data(), l.m, attr.data(), bpts.data(),
                                               count, cap, btab.data(), nb, cap, stats.data(),
                                               greatest, 64);
    }
    if (status != 0) state.SkipWithError("logs failed");
    benchmark::DoNotOptimize(stats.data());
  }
  state.counters["per_borehole"] = benchmark::Counter(
      static_cast<f64>(base.m), benchmark::Counter::kIsIterationInvariantRate |
                                    benchmark::Counter::kInvert);
}
BENCHMARK(BM_logs<false>)->Name("BM_logs")->Arg(250)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_logs<true>)
    ->Name("BM_logs_plain")
    ->Arg(250)
    ->Arg(1000)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
