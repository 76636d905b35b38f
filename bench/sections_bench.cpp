// Geological sections:
//   simple      the simple section with pinch-outs (XSC_BUILD_SIMPLE, mode 2,
//               the body of QX_IG_H3S) over n boreholes of about 30
//               boundaries each, drawn from one order of 40 layers with
//               layers missing here and there (so that pinch-outs, lenses and
//               wedges are common): 400 boreholes give about 12,000 edges;
//   pinch       the pinch-out stage alone on the joined section, through the
//               index of the edges by their points and by the plain scans
//               (XSC_PINCH_NEIGHBOURS and its _plain twin);
//   correlated  the correlated section with pinch-outs (XSC_BUILD_CORRELATED,
//               mode 2, the body of QX_IG_G3Q) over n of the same boreholes in
//               groups of 100, and its plain twin (every search a scan);
//   traced      the traced build (XSC_BUILD_TRACED, mode 2, the body of
//               QX_IG_G3G) of layer cakes of n boreholes of 30 layers in
//               groups of 100;
//   profiles    the crossings of two profile lines of n vertices each running
//               side by side, their elevation curves crossing about every 60
//               vertices (PRX_CROSS_PROFILES, QX_IG_PR1; the plain twin tests
//               every segment pair), and their merge (PRX_MERGE_CROSS,
//               QX_IG_PR2);
//   logs        borehole points from layer logs (COL_BOREHOLES_FROM_LOGS, the
//               body of QX_IG_H1) over n boreholes of 20 layers, and the plain
//               steps (one insertion per borehole, a list search per id, the
//               statistics by a scan per code).
// Counters: per_borehole is the time per borehole.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <vector>

#include <cmath>

#include "sections/columns/logs.hpp"
#include "sections/correlate/correlated.hpp"
#include "sections/profiles/crossings.hpp"
#include "sections/correlate/pinch.hpp"
#include "sections/sections.hpp"
#include "sections/trace/traced.hpp"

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

// Room for the correlated builds: 50 slots a borehole and the added points.
Out correlated_out(const Input& in) {
  Out o(in);
  o.pcap = 50 * in.nb + 4 * static_cast<i32>(in.pts.size()) / 3;
  o.attr.resize(5 * static_cast<size_t>(o.pcap));
  o.pts.resize(2 * static_cast<size_t>(o.pcap));
  o.codes.resize(static_cast<size_t>(o.pcap));
  return o;
}

template <bool kPlain>
void BM_correlated(benchmark::State& state) {
  const Input& base = boreholes(static_cast<i32>(state.range(0)));
  Input in = base;
  // Groups of 100: each group ends at a negative entry, which starts the next.
  for (i32 j = 100; j <= in.nb; j += 99) in.ids[j - 1] = -in.ids[j - 1];
  Out o = correlated_out(in);
  std::vector<i32> groups(4 * static_cast<size_t>(in.nb)), ecodes(2 * static_cast<size_t>(o.ecap));
  for (auto _ : state) {
    const i32 rc = (kPlain ? tarvik::XSC_BUILD_CORRELATED_plain : tarvik::XSC_BUILD_CORRELATED)(
        in.attr.data(), in.pts.data(), in.tab.data(), in.nb, in.ids.data(), in.nb, o.attr.data(),
        o.pts.data(), o.npoints, o.total, o.pcap, o.stab.data(), o.nsb, o.bcap, groups.data(),
        o.edges.data(), ecodes.data(), o.ecount, o.ecap, 2, o.tops.data(), o.codes.data());
    if (rc != 0 && rc != 4) state.SkipWithError("correlation failed");
    benchmark::DoNotOptimize(o.edges.data());
  }
  state.counters["edges"] = o.ecount;
  state.counters["per_borehole"] = benchmark::Counter(
      static_cast<f64>(in.nb), benchmark::Counter::kIsIterationInvariantRate |
                                   benchmark::Counter::kInvert);
}
BENCHMARK(BM_correlated<false>)
    ->Name("BM_correlated")
    ->Arg(75)
    ->Arg(300)
    ->Unit(benchmark::kMillisecond);
// The plain twin is quadratic (and worse in its dangling-end search): the
// quarter size only.
BENCHMARK(BM_correlated<true>)->Name("BM_correlated_plain")->Arg(75)->Unit(benchmark::kMillisecond);

// A layer cake of n boreholes 20 to 60 apart, every one with layers 1..30
// (each 1 to 5 thick, the same everywhere), tops 300 to 302.
Input cake(i32 n) {
  std::mt19937 rng(11);
  Input in;
  i32 p = 0;
  f64 x = 500000.0;
  std::vector<f64> thick;
  for (i32 l = 0; l <= 30; ++l) thick.push_back(1 + rng() % 5);
  for (i32 h = 1; h <= n; ++h) {
    f64 z = 300.0 + rng() % 3;
    in.tab.insert(in.tab.end(), {h, p + 1, p + 31});
    for (i32 l = 0; l <= 30; ++l) {
      ++p;
      in.attr.insert(in.attr.end(), {h, 0, l * 1000 + (l < 30 ? l + 1 : 0), 0, p});
      in.pts.insert(in.pts.end(), {x, 5000000.0, z});
      z -= thick[static_cast<size_t>(l)];
    }
    in.ids.push_back(h);
    x += 20 + rng() % 40;
  }
  in.nb = n;
  return in;
}

// The traced build (mode 2) of a layer cake in groups of 100.
void BM_traced(benchmark::State& state) {
  Input in = cake(static_cast<i32>(state.range(0)));
  for (i32 j = 100; j <= in.nb; j += 99) in.ids[j - 1] = -in.ids[j - 1];
  Out o = correlated_out(in);
  std::vector<i32> ecodes(2 * static_cast<size_t>(o.ecap)), list(4 * static_cast<size_t>(o.ecap));
  std::vector<i32> table(std::max(4 * static_cast<size_t>(o.bcap), 3 * (static_cast<size_t>(o.ecap) + 1)));
  for (auto _ : state) {
    const i32 rc = tarvik::XSC_BUILD_TRACED(
        in.attr.data(), in.pts.data(), in.tab.data(), in.nb, in.ids.data(), in.nb, o.attr.data(),
        o.pts.data(), o.npoints, o.total, o.pcap, o.stab.data(), o.nsb, o.bcap, o.edges.data(),
        ecodes.data(), o.ecount, o.ecap, 2, o.tops.data(), o.codes.data(), list.data(),
        table.data());
    if (rc != 0 && rc != 6) state.SkipWithError("traced build failed");
    benchmark::DoNotOptimize(list.data());
  }
  state.counters["edges"] = o.ecount;
  state.counters["per_borehole"] = benchmark::Counter(
      static_cast<f64>(in.nb), benchmark::Counter::kIsIterationInvariantRate |
                                   benchmark::Counter::kInvert);
}
BENCHMARK(BM_traced)->Arg(100)->Arg(300)->Unit(benchmark::kMillisecond);

// Two profile lines of n vertices 1 apart in x, 3 apart in y, survey
// coordinates, elevations of two waves of different lengths.
struct Profiles {
  std::vector<f64> a, b;
};
const Profiles& profiles(i32 n) {
  static std::vector<std::pair<i32, Profiles>> cache;
  for (const auto& [k, p] : cache)
    if (k == n) return p;
  Profiles p;
  for (i32 i = 0; i < n; ++i) {
    p.a.insert(p.a.end(), {500000.0 + i, 5000000.0, 10 * std::sin(i / 50.0)});
    p.b.insert(p.b.end(), {500000.5 + i, 5000003.0, 10 * std::cos(i / 40.0)});
  }
  cache.push_back({n, p});
  return cache.back().second;
}

template <bool kPlain>
void BM_profiles(benchmark::State& state) {
  const i32 n = static_cast<i32>(state.range(0));
  const Profiles& p = profiles(n);
  const i32 m = n;
  std::vector<f64> t1(3 * static_cast<size_t>(n)), t2(3 * static_cast<size_t>(m));
  // The crossings in the local frame (here the chord runs along x).
  for (i32 i = 0; i < n; ++i) {
    t1[3 * i] = p.a[3 * i] - 500000.0;
    t1[3 * i + 2] = p.a[3 * i + 2];
    t2[3 * i] = p.b[3 * i] - 500000.0;
    t2[3 * i + 2] = p.b[3 * i + 2];
  }
  std::vector<i32> rec(5 * tarvik::kProfileCrossings);
  std::vector<f64> meet(2 * tarvik::kProfileCrossings);
  i32 count = 0, overflow = 0;
  for (auto _ : state) {
    if (kPlain)
      tarvik::PRX_CROSSINGS_plain(t1.data(), 3, 1, 3, n, t2.data(), 3, 1, 3, m, rec.data(),
                                  meet.data(), count, tarvik::kProfileCrossings, overflow);
    else
      tarvik::PRX_CROSSINGS(t1.data(), 3, 1, 3, n, t2.data(), 3, 1, 3, m, rec.data(), meet.data(),
                            count, tarvik::kProfileCrossings, overflow);
    benchmark::DoNotOptimize(rec.data());
  }
  state.counters["crossings"] = count;
}
BENCHMARK(BM_profiles<false>)->Name("BM_crossings")->Arg(1250)->Arg(5000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_profiles<true>)
    ->Name("BM_crossings_plain")
    ->Arg(1250)
    ->Arg(5000)
    ->Unit(benchmark::kMillisecond);

void BM_pr1(benchmark::State& state) {
  const i32 n = static_cast<i32>(state.range(0));
  const Profiles& p = profiles(n);
  std::vector<f64> rows(5 * 2000);
  i32 count = 0;
  for (auto _ : state) {
    tarvik::PRX_CROSS_PROFILES(p.a.data(), n, p.b.data(), n, rows.data(), count, 2000);
    benchmark::DoNotOptimize(rows.data());
  }
  state.counters["rows"] = count;
}
BENCHMARK(BM_pr1)->Arg(1250)->Arg(5000)->Unit(benchmark::kMillisecond);

void BM_pr2(benchmark::State& state) {
  const i32 n = static_cast<i32>(state.range(0));
  const Profiles& p = profiles(n);
  std::vector<f64> rows(5 * 2000);
  i32 count = 0;
  tarvik::PRX_CROSS_PROFILES(p.a.data(), n, p.b.data(), n, rows.data(), count, 2000);
  const i32 nmax = 2 * n + 4 * count + 16, cap = n + 2 * count + 16;
  std::vector<f64> pt(3 * static_cast<size_t>(nmax));
  std::vector<i32> l1(cap), l2(cap), pairs(2 * static_cast<size_t>(count) + 2);
  for (auto _ : state) {
    i32 np = 0, c1 = 0, c2 = 0, npairs = 0;
    const i32 rc = tarvik::PRX_MERGE_CROSS(pt.data(), 3, 1, 2, 3, np, nmax, p.a.data(), n,
                                           p.b.data(), n, rows.data(), count, l1.data(), c1, cap,
                                           l2.data(), c2, cap, pairs.data(), npairs, count + 1);
    if (rc != 0) state.SkipWithError("merge failed");
    benchmark::DoNotOptimize(pairs.data());
  }
  state.counters["rows"] = count;
}
BENCHMARK(BM_pr2)->Arg(1250)->Arg(5000)->Unit(benchmark::kMillisecond);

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
