// Borehole columns and the cover-layer fit of a geological section, on a
// layer cake of n boreholes 10 apart by 30 layers whose boundaries wander by
// up to 3 between boreholes (the network of the region benchmarks), every
// fourth edge running through an added point:
//   graph   the column graph (COL_GRAPH_BUILD, the body of QX_IG_G5), and its
//           plain twin (every point found by a scan of the output table,
//           every added end's rows by a scan);
//   stubs   the outer stubs rebuilt along the boundary lines (mode 1,
//           COL_REBUILD_OUTER_SIDES, the body of QX_IG_H4) on a section that
//           holds the stubs of an earlier run;
//   cover   the cake fitted to its tops raised by 2 and a ground line of 500
//           points 1 to 3 above the tops' line, its top layer a cover layer
//           (SRF_FIT_GROUND_EX, the body of QX_IG_H7Q), and the same without
//           the cover layer (the plain fit with its envelope);
//   dangling, envelope ends  the clean-up steps of that fit on its result:
//           dangling edges by use counts and by scans (SRF_DROP_DANGLING_EDGES
//           and its _plain twin), the stations of the layer's added ends
//           entered into the surface chain by flags and halving and by scans
//           (SRF_CHAIN_AT_EDGE_ENDS and its _plain twin).
// Counters: per_borehole is the time per borehole.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <vector>

#include "sections/columns/graph.hpp"
#include "sections/columns/stubs.hpp"
#include "sections/cover/draped.hpp"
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

// The cake's tops raised by 2, 500 ground points 1 to 3 above the line of
// the tops, and the cake's edges with those of its top layer (between
// boundaries 0 and 1) marked as a cover layer when `cover`.
struct CoverInput {
  std::vector<f64> tops, ground;
  std::vector<i32> edges;
};

CoverInput cover_input(const Cake& c, bool cover) {
  CoverInput in;
  for (i32 b = 0; b < c.nb; ++b) {
    const i32 t = c.btab[3 * b + 1];
    in.tops.insert(in.tops.end(), {c.pts[2 * (t - 1)], c.pts[2 * t - 1] + 2.0});
  }
  std::mt19937 rng(500);
  std::uniform_real_distribution<f64> lift(1.0, 3.0);
  const f64 x0 = in.tops[0], x1 = in.tops[2 * (c.nb - 1)];
  for (i32 j = 0; j < 500; ++j) {
    const f64 x = x0 + (x1 - x0) * (j + 0.5) / 500.0;
    const i32 b = std::min(static_cast<i32>((x - x0) / 10.0), c.nb - 2);
    const f64 t = (x - in.tops[2 * b]) / 10.0;
    in.ground.insert(in.ground.end(),
                     {x, in.tops[2 * b + 1] * (1 - t) + in.tops[2 * b + 3] * t + lift(rng)});
  }
  in.edges = c.edges;
  if (!cover) return in;
  // Layer 0 and 1 edges start at boundary 0 or 1 of their left borehole (or
  // at an added point between them).
  for (size_t k = 0; k < in.edges.size(); k += 2) {
    const i32 a = in.edges[k], b = in.edges[k + 1];
    const i32 la = a <= c.L ? (a - 1) % (kLayers + 1) : -1, lb = b <= c.L ? (b - 1) % (kLayers + 1) : -1;
    if (la == 0 || la == 1 || lb == 0 || lb == 1) in.edges[k] = -a;
  }
  return in;
}

template <bool kCover>
void BM_cover(benchmark::State& state) {
  const Cake& c = cake(static_cast<i32>(state.range(0)));
  const CoverInput in = cover_input(c, kCover);
  const i32 pcap = c.total + 4000, ecap = c.ne + 4000, wcap = 4000, scap = 4000, mcap = c.ne + 4000,
            envcap = 4 * c.ne;
  std::vector<f64> pts(2 * static_cast<size_t>(pcap)), tops, ground;
  std::vector<i32> edges(2 * static_cast<size_t>(ecap)), work(wcap), surface(scap),
      marked(2 * static_cast<size_t>(mcap)), env(envcap);
  i32 total = 0, ecount = 0, ng = 0, nenv = 0;
  for (auto _ : state) {
    state.PauseTiming();
    std::copy(c.pts.begin(), c.pts.end(), pts.begin());
    std::copy(in.edges.begin(), in.edges.end(), edges.begin());
    tops = in.tops;
    ground = in.ground;
    total = c.total;
    ecount = c.ne;
    ng = 500;
    state.ResumeTiming();
    const i32 rc = tarvik::SRF_FIT_GROUND_EX(pts.data(), total, pcap, c.btab.data(), c.nb,
                                             edges.data(), ecount, ecap, tops.data(), ground.data(),
                                             ng, 1.0, work.data(), wcap, surface.data(), scap,
                                             marked.data(), mcap, env.data(), nenv, envcap);
    if (rc != 0) state.SkipWithError("fit failed");
  }
  state.counters["points"] = total;
  state.counters["edges"] = ecount;
  state.counters["per_borehole"] =
      benchmark::Counter(static_cast<f64>(c.nb), benchmark::Counter::kIsIterationInvariantRate |
                                                     benchmark::Counter::kInvert);
}
BENCHMARK(BM_cover<true>)->Name("BM_cover")->Arg(100)->Arg(300)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_cover<false>)
    ->Name("BM_cover_none")
    ->Arg(100)
    ->Arg(300)
    ->Unit(benchmark::kMillisecond);

// The clean-up steps on the cake with an added point dangling from every
// fourth edge, and the layer's ends entered into a chain of 500 stations.
template <bool kPlain>
void BM_dangling(benchmark::State& state) {
  const Cake& c = cake(static_cast<i32>(state.range(0)));
  std::vector<f64> pts(c.pts);
  std::vector<i32> base(c.edges);
  for (size_t k = 0; k < c.edges.size(); k += 8) {
    pts.insert(pts.end(), {pts[2 * (c.edges[k] - 1)] + 3.0, pts[2 * c.edges[k] - 1] + 1.0});
    base.insert(base.end(), {c.edges[k], static_cast<i32>(pts.size() / 2)});
  }
  std::vector<i32> edges;
  i32 ne = 0;
  for (auto _ : state) {
    state.PauseTiming();
    edges = base;
    ne = static_cast<i32>(base.size() / 2);
    state.ResumeTiming();
    if (kPlain)
      tarvik::SRF_DROP_DANGLING_EDGES_plain(pts.data(), c.btab.data(), c.nb, edges.data(), ne);
    else
      tarvik::SRF_DROP_DANGLING_EDGES(pts.data(), c.btab.data(), c.nb, edges.data(), ne);
  }
  state.counters["edges"] = ne;
}
BENCHMARK(BM_dangling<false>)->Name("BM_dangling")->Arg(100)->Arg(300)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_dangling<true>)
    ->Name("BM_dangling_plain")
    ->Arg(100)
    ->Arg(300)
    ->Unit(benchmark::kMillisecond);

template <bool kPlain>
void BM_chain_ends(benchmark::State& state) {
  const Cake& c = cake(static_cast<i32>(state.range(0)));
  // The marked pairs: the cake's edges of layers 0 and 1; the chain: 500
  // stations over the section above it.
  std::vector<i32> pairs;
  const CoverInput in = cover_input(c, true);
  for (size_t k = 0; k < in.edges.size(); k += 2)
    if (in.edges[k] < 0) pairs.insert(pairs.end(), {-in.edges[k], in.edges[k + 1]});
  const i32 m = static_cast<i32>(pairs.size() / 2);
  std::vector<f64> base(c.pts);
  std::vector<i32> chain0;
  for (i32 j = 0; j < 500; ++j) {
    base.insert(base.end(), {in.ground[2 * j], in.ground[2 * j + 1]});
    chain0.push_back(static_cast<i32>(base.size() / 2));
  }
  const i32 cap = static_cast<i32>(base.size() / 2) + m + 16;
  base.resize(2 * static_cast<size_t>(cap));
  std::vector<f64> pts;
  std::vector<i32> chain;
  i32 total = 0, n = 0;
  for (auto _ : state) {
    state.PauseTiming();
    pts = base;
    chain = chain0;
    chain.resize(chain0.size() + static_cast<size_t>(m) + 16);
    total = c.total + 500;
    n = 500;
    state.ResumeTiming();
    i32 st = 0;
    if (kPlain)
      tarvik::SRF_CHAIN_AT_EDGE_ENDS_plain(pts.data(), total, cap, c.L, pairs.data(), m,
                                           chain.data(), n, static_cast<i32>(chain.size()), st);
    else
      tarvik::SRF_CHAIN_AT_EDGE_ENDS(pts.data(), total, cap, c.L, pairs.data(), m, chain.data(), n,
                                     static_cast<i32>(chain.size()), st);
    if (st != 0) state.SkipWithError("chain full");
  }
  state.counters["chain"] = n;
}
BENCHMARK(BM_chain_ends<false>)
    ->Name("BM_chain_ends")
    ->Arg(100)
    ->Arg(300)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_chain_ends<true>)
    ->Name("BM_chain_ends_plain")
    ->Arg(100)
    ->Arg(300)
    ->Unit(benchmark::kMillisecond);

}  // namespace
