// Regions of a geological section, on a layer cake of n boreholes 10 apart
// by 30 layers whose boundaries wander by up to 3 between boreholes, with
// n / 15 islands (20 for 300: a small square, its outer loop and its hole)
// spread over the layers and gaps:
//   outline     the upper and lower chains of the cake's edges (COL_OUTLINE,
//               the body of QX_IG_H6), and the same with the envelope and
//               the pruning by whole-table scans;
//   queries     1000 region queries with holes (EDT_REGION_AT_POINT_HOLES,
//               QX_IG_IG3) at points spread over the section, and the plain
//               twin (the holes of every outer loop gathered, every loop
//               tested);
//   build       the plain region build of the cake's network (CTR_REGIONS_BUILD,
//               the body of QX_IG_L35), and the full build (CTR_REGIONS_FULL,
//               the body of QX_IG_L35Q, top line from the borehole tops);
//   fit         the cake fitted to its tops raised by 2 and to a ground line
//               of two points per gap between boreholes (SRF_FIT_GROUND, the
//               body of QX_IG_H7).
// The loop list is written as a traced section holds it: one clockwise loop
// per layer (along its top boundary, down the last borehole, back along its
// bottom boundary, up the first borehole), the islands, and the outline.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "sections/regions/ground.hpp"
#include "sections/regions/outline.hpp"
#include "sections/regions/queries.hpp"
#include "sections/sections.hpp"

namespace {

using tarvik::f64;
using tarvik::i32;

constexpr i32 kLayers = 30;

struct Cake {
  std::vector<f64> pts;
  std::vector<i32> edges, list, table;
  std::vector<std::pair<f64, f64>> probes;
  i32 nloops = 0;
  void loop(const std::vector<i32>& ring, i32 code) {
    const i32 first = static_cast<i32>(list.size()) + 1;
    list.insert(list.end(), ring.begin(), ring.end());
    table.insert(table.end(), {code, first, static_cast<i32>(list.size())});
    list.push_back(0);
    ++nloops;
  }
};

const Cake& cake(i32 n) {
  static std::vector<std::pair<i32, Cake>> cache;
  for (const auto& [k, c] : cache)
    if (k == n) return c;
  std::mt19937 rng(64);
  std::uniform_real_distribution<f64> wander(-1.0, 1.0);
  Cake c;
  // Boundary l of borehole b is point b * (kLayers + 1) + l + 1.
  auto id = [](i32 b, i32 l) { return b * (kLayers + 1) + l + 1; };
  for (i32 b = 0; b < n; ++b)
    for (i32 l = 0; l <= kLayers; ++l) {
      c.pts.push_back(500000.0 + 10.0 * b);
      c.pts.push_back(300.0 - 10.0 * l + 3.0 * wander(rng));
    }
  for (i32 b = 0; b + 1 < n; ++b)
    for (i32 l = 0; l <= kLayers; ++l) c.edges.insert(c.edges.end(), {id(b, l), id(b + 1, l)});
  for (i32 l = 0; l < kLayers; ++l)
    c.edges.insert(c.edges.end(), {id(0, l), id(0, l + 1), id(n - 1, l), id(n - 1, l + 1)});
  for (i32 l = 0; l < kLayers; ++l) {
    std::vector<i32> ring;
    for (i32 b = 0; b < n; ++b) ring.push_back(id(b, l));
    for (i32 b = n - 1; b >= 0; --b) ring.push_back(id(b, l + 1));
    ring.push_back(id(0, l));
    c.loop(ring, l + 1);
  }
  const i32 islands = n / 15;
  for (i32 k = 0; k < islands; ++k) {
    const i32 b = (k * 7) % (n - 1), l = (k * 11) % kLayers;
    const f64 x = 500000.0 + 10.0 * b + 3.0, y = 300.0 - 10.0 * l - 6.5;
    const i32 p = static_cast<i32>(c.pts.size() / 2);
    c.pts.insert(c.pts.end(), {x, y, x, y + 1.5, x + 4, y + 1.5, x + 4, y});
    c.edges.insert(c.edges.end(), {p + 1, p + 4, p + 2, p + 3, p + 1, p + 2, p + 4, p + 3});
    c.loop({p + 1, p + 2, p + 3, p + 4, p + 1}, 50 + k);
    c.loop({p + 1, p + 4, p + 3, p + 2, p + 1}, l + 1);
  }
  std::vector<i32> outline;
  for (i32 l = 0; l <= kLayers; ++l) outline.push_back(id(0, l));
  for (i32 b = 1; b < n; ++b) outline.push_back(id(b, kLayers));
  for (i32 l = kLayers - 1; l >= 0; --l) outline.push_back(id(n - 1, l));
  for (i32 b = n - 2; b >= 0; --b) outline.push_back(id(b, 0));
  c.loop(outline, 0);
  std::uniform_real_distribution<f64> sx(500000.0, 500000.0 + 10.0 * (n - 1));
  std::uniform_real_distribution<f64> sy(300.0 - 10.0 * kLayers, 300.0);
  for (i32 q = 0; q < 1000; ++q) c.probes.emplace_back(sx(rng), sy(rng));
  cache.emplace_back(n, std::move(c));
  return cache.back().second;
}

void outline(benchmark::State& state, bool plain) {
  const Cake& c = cake(static_cast<i32>(state.range(0)));
  std::vector<i32> edges = c.edges;
  const i32 ne = static_cast<i32>(edges.size() / 2);
  std::vector<i32> pairs(edges.size()), up(4 * ne), lo(4 * ne);
  const i32 cap = 4 * ne;
  for (auto _ : state) {
    i32 nu = 0, nl = 0, flag = 0;
    if (plain) {
      // The chains with the scans: prune, envelope, collect for each chain.
      for (i32 beats : {1, 2}) {
        tarvik::COL_PRUNE_DANGLING_plain(c.pts.data(), edges.data(), ne);
        tarvik::COL_MARK_END_VERTICALS(c.pts.data(), edges.data(), ne);
        tarvik::COL_ENVELOPE_plain(c.pts.data(), edges.data(), ne, beats);
        tarvik::COL_CHAIN_COLLECT(edges.data(), ne, pairs.data(),
                                  beats == 1 ? up.data() : lo.data(), beats == 1 ? nu : nl, cap,
                                  flag);
      }
    } else {
      tarvik::COL_OUTLINE_RUN(c.pts.data(), edges.data(), ne, pairs.data(), up.data(), nu, cap,
                              lo.data(), nl, cap);
    }
    benchmark::DoNotOptimize(nu + nl);
  }
  state.counters["edges"] = ne;
}

void queries(benchmark::State& state, bool plain) {
  const Cake& c = cake(static_cast<i32>(state.range(0)));
  std::vector<i32> rows(c.nloops), ring(c.list.size() + c.nloops);
  for (auto _ : state) {
    i32 found = 0;
    for (const auto& [x, y] : c.probes) {
      i32 nrows = 0, code = 0;
      (plain ? tarvik::EDT_REGION_AT_POINT_HOLES_plain : tarvik::EDT_REGION_AT_POINT_HOLES)(
          c.pts.data(), c.list.data(), c.table.data(), c.nloops, x, y, rows.data(), nrows,
          ring.data(), code);
      found += code;
    }
    benchmark::DoNotOptimize(found);
  }
  state.counters["loops"] = c.nloops;
}

void fit(benchmark::State& state) {
  const i32 n = static_cast<i32>(state.range(0));
  const Cake& c = cake(n);
  const i32 np = static_cast<i32>(c.pts.size() / 2), ne = static_cast<i32>(c.edges.size() / 2);
  std::vector<i32> btab;
  for (i32 b = 0; b < n; ++b)
    btab.insert(btab.end(), {b + 1, b * (kLayers + 1) + 1, (b + 1) * (kLayers + 1)});
  std::vector<f64> tops, ground;
  for (i32 b = 0; b < n; ++b)
    tops.insert(tops.end(), {c.pts[2 * b * (kLayers + 1)], c.pts[2 * b * (kLayers + 1) + 1] + 2.0});
  for (i32 b = 0; b + 1 < n; ++b)
    for (const f64 t : {3.0, 7.0})
      ground.insert(ground.end(), {500000.0 + 10.0 * b + t, 303.0 + t / 10.0});
  const i32 ng = static_cast<i32>(ground.size() / 2), pcap = np + 4 * ng + 16,
            ecap = ne + 6 * ng + 16;
  std::vector<f64> pts(2 * static_cast<size_t>(pcap)), coll(2 * 16);
  std::vector<i32> edges(2 * static_cast<size_t>(ecap)), chain(64);
  for (auto _ : state) {
    std::copy(c.pts.begin(), c.pts.end(), pts.begin());
    std::copy(c.edges.begin(), c.edges.end(), edges.begin());
    std::vector<f64> t = tops, g = ground;
    i32 total = np, ecount = ne;
    benchmark::DoNotOptimize(tarvik::SRF_FIT_GROUND(pts.data(), total, pcap, btab.data(), n,
                                                    edges.data(), ecount, ecap, t.data(), g.data(),
                                                    ng, 1.0, coll.data(), 16, chain.data(), 64));
  }
  state.counters["edges"] = ne;
}

void build(benchmark::State& state) {
  const i32 n = static_cast<i32>(state.range(0));
  const Cake& c = cake(n);
  const i32 np = static_cast<i32>(c.pts.size() / 2), ne = static_cast<i32>(c.edges.size() / 2);
  std::vector<i32> btab, attr(5 * static_cast<size_t>(np), 0);
  for (i32 b = 0; b < n; ++b) {
    btab.insert(btab.end(), {b + 1, b * (kLayers + 1) + 1, (b + 1) * (kLayers + 1)});
    for (i32 l = 0; l <= kLayers; ++l)
      attr[5 * static_cast<size_t>(b * (kLayers + 1) + l) + 2] =
          l * 1000 + (l < kLayers ? l + 1 : 0);
  }
  const i32 ecap = ne + 200, lcap = 4 * ne + 100, tcap = 2 * ne;
  std::vector<f64> pts(c.pts);
  std::vector<i32> edges(2 * static_cast<size_t>(ecap)), list(lcap),
      table(3 * static_cast<size_t>(tcap));
  for (auto _ : state) {
    std::copy(c.edges.begin(), c.edges.end(), edges.begin());
    i32 ecount = ne, lcount = 0, nloops = 0;
    benchmark::DoNotOptimize(tarvik::CTR_REGIONS_BUILD(attr.data(), pts.data(), btab.data(), n,
                                                       edges.data(), ecount, ecap, list.data(),
                                                       lcount, lcap, table.data(), nloops, tcap));
    state.counters["loops"] = nloops;
  }
}

// The full build (CTR_REGIONS_FULL, the body of QX_IG_L35Q) of the same
// network, top line from the borehole tops; the islands get no label.
void build_full(benchmark::State& state) {
  const i32 n = static_cast<i32>(state.range(0));
  const Cake& c = cake(n);
  const i32 np = static_cast<i32>(c.pts.size() / 2), ne = static_cast<i32>(c.edges.size() / 2);
  std::vector<i32> btab, attr(5 * static_cast<size_t>(np), 0);
  for (i32 b = 0; b < n; ++b) {
    btab.insert(btab.end(), {b + 1, b * (kLayers + 1) + 1, (b + 1) * (kLayers + 1)});
    for (i32 l = 0; l <= kLayers; ++l)
      attr[5 * static_cast<size_t>(b * (kLayers + 1) + l) + 2] =
          l * 1000 + (l < kLayers ? l + 1 : 0);
  }
  const i32 ecap = ne + 200, lcap = 4 * ne + 100, tcap = 2 * ne, ocap = 4 * ne;
  std::vector<f64> pts(c.pts);
  std::vector<i32> edges(2 * static_cast<size_t>(ecap)), list(lcap),
      table(3 * static_cast<size_t>(tcap)), top(n), out1(ocap), out2(ocap), lcodes(1);
  std::vector<f64> labels(4);
  for (auto _ : state) {
    std::copy(c.edges.begin(), c.edges.end(), edges.begin());
    i32 ecount = ne, lcount = 0, nloops = 0, n1 = 0, n2 = 0, nlabels = 0;
    benchmark::DoNotOptimize(tarvik::CTR_REGIONS_FULL(
        attr.data(), pts.data(), btab.data(), n, edges.data(), ecount, ecap, top.data(), 0, n,
        list.data(), lcount, lcap, table.data(), nloops, tcap, out1.data(), n1, ocap, out2.data(),
        n2, ocap, nlabels, labels.data(), lcodes.data()));
    state.counters["loops"] = nloops;
  }
}

void BM_Build(benchmark::State& s) { build(s); }
void BM_BuildFull(benchmark::State& s) { build_full(s); }
void BM_Fit(benchmark::State& s) { fit(s); }
void BM_Outline(benchmark::State& s) { outline(s, false); }
void BM_OutlinePlain(benchmark::State& s) { outline(s, true); }
void BM_Queries(benchmark::State& s) { queries(s, false); }
void BM_QueriesPlain(benchmark::State& s) { queries(s, true); }

BENCHMARK(BM_Outline)->Arg(100)->Arg(300)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OutlinePlain)->Arg(100)->Arg(300)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Queries)->Arg(100)->Arg(300)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QueriesPlain)->Arg(100)->Arg(300)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Build)->Arg(100)->Arg(300)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BuildFull)->Arg(100)->Arg(300)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Fit)->Arg(100)->Arg(300)->Unit(benchmark::kMillisecond);

}  // namespace
