// Editing a section network: 999 mixed edits (111 rounds of 9) on a layer cake of n
// boreholes 50 apart with 30 boundaries each (1 apart in elevation), every
// joining edge split at its middle by an added point: 300 boreholes give
// 17,940 edges and 17,970 points. One round of edits cycles through
//   add + delete  an edge across one layer at a random interval
//                 (EDT_ADD_EDGE_RUN, QX_IG_R21; EDT_DELETE_NEAR_EDGE, R22);
//   node move     a split point lifted by 0.25 and put back, carrying its
//                 boundary along (EDT_MOVE_NODE, R13);
//   point move    a split point moved by 0.25 and back (EDT_MERGE_OR_MOVE_RUN,
//                 R23S);
//   chain         the boundary chain through a split point (R15);
//   purge         the added points no edge uses (R24);
//   intervals     one borehole pair reworked (EDT_INTERVALS_RUN, R32);
// each call O(E + N). n = 100 against n = 300 shows the growth per edit.
// Counter: per_edit, the time per edit.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "sections/sections.hpp"

namespace {

using tarvik::f64;
using tarvik::i32;
using tarvik::i64;

struct Cake {
  std::vector<f64> pts;
  std::vector<i32> attr, btab, edges;
  i32 count = 0, ecount = 0, nb = 0, pcap = 0, ecap = 0;
};

constexpr i32 kLayers = 30;

Cake cake(i32 n) {
  Cake c;
  c.nb = n;
  for (i32 k = 0; k < n; ++k) {
    c.btab.insert(c.btab.end(), {k + 1, k * kLayers + 1, (k + 1) * kLayers});
    for (i32 j = 0; j < kLayers; ++j) {
      c.pts.insert(c.pts.end(), {50.0 * k, 300.0 - j});
      c.attr.insert(c.attr.end(), {0, 0, j * 1000 + j + 1, j, 0});
    }
  }
  c.count = n * kLayers;
  for (i32 k = 0; k + 1 < n; ++k)
    for (i32 j = 1; j <= kLayers; ++j) {
      const i32 a = k * kLayers + j, b = (k + 1) * kLayers + j;
      c.pts.insert(c.pts.end(), {50.0 * k + 25.0, 301.0 - j});
      c.attr.insert(c.attr.end(), {0, 0, 0, 0, 0});
      const i32 m = ++c.count;
      c.edges.insert(c.edges.end(), {a, m, m, b});
    }
  c.ecount = static_cast<i32>(c.edges.size() / 2);
  c.pcap = c.count + 4096;
  c.ecap = c.ecount + 4096;
  c.pts.resize(2 * static_cast<size_t>(c.pcap));
  c.attr.resize(5 * static_cast<size_t>(c.pcap));
  c.edges.resize(2 * static_cast<size_t>(c.ecap));
  return c;
}

void BM_MixedEdits(benchmark::State& state) {
  const i32 n = static_cast<i32>(state.range(0));
  const Cake base = cake(n);
  std::mt19937 rng(65);
  std::vector<i32> chain(4096);
  i64 edits = 0;
  for (auto _ : state) {
    state.PauseTiming();
    Cake c = base;
    state.ResumeTiming();
    for (i32 e = 0; e < 999; e += 9) {
      const i32 k = static_cast<i32>(rng() % static_cast<unsigned>(n - 1));
      const i32 j = 2 + static_cast<i32>(rng() % (kLayers - 3));
      const f64 x0 = 50.0 * k, y0 = 300.0 - j;
      // The split point of boundary j + 1 (0-based j) between boreholes k, k + 1.
      const f64 sx = x0 + 25.0, sy = y0;
      i32 total = c.count;
      // Add an edge across one layer and delete it again.
      tarvik::EDT_ADD_EDGE_RUN(c.pts.data(), c.count, c.pcap, c.btab.data(), c.nb, x0 + 10, y0,
                               x0 + 10, y0 - 1, c.edges.data(), c.ecount, c.ecap);
      tarvik::EDT_DELETE_NEAR_EDGE(c.pts.data(), c.count, c.btab.data(), c.nb, x0 + 10, y0 - 0.5,
                                   c.edges.data(), c.ecount);
      // Lift the split point with its boundary and put it back.
      for (const f64 dy : {0.25, -0.25}) {
        const f64 ny = sy + (dy > 0 ? 0.0 : 0.25);
        tarvik::EDT_MOVE_NODE(c.pts.data(), c.count, c.pcap, c.btab.data(), c.nb, c.edges.data(),
                              c.ecount, c.ecap, x0, y0, x0 + 50, y0, sx + 0.0005, ny, sx, ny + dy,
                              0.0002);
      }
      // Move it aside and back.
      tarvik::EDT_MERGE_OR_MOVE_RUN(c.pts.data(), c.count, c.btab.data(), c.nb, sx, sy, sx, sy + 0.25,
                                    c.edges.data(), c.ecount, c.ecap);
      tarvik::EDT_MERGE_OR_MOVE_RUN(c.pts.data(), c.count, c.btab.data(), c.nb, sx, sy + 0.25, sx,
                                    sy, c.edges.data(), c.ecount, c.ecap);
      i32 cc = 0, picked = 0;
      tarvik::EDT_CHAIN_TWO_PICKS_RUN(c.pts.data(), c.count, c.btab.data(), c.nb, c.edges.data(),
                                      c.ecount, sx, sy, x0 + 50, y0, chain.data(), cc,
                                      static_cast<i32>(chain.size()), picked);
      tarvik::EDT_PURGE_ORPHAN_POINTS(c.pts.data(), c.count, c.btab.data(), c.nb, c.edges.data(),
                                      c.ecount);
      tarvik::EDT_INTERVALS_RUN(c.attr.data(), c.pts.data(), c.count, c.pcap, c.btab.data(), c.nb,
                                k + 1, k + 2, 1.0, c.edges.data(), c.ecount, c.ecap);
      benchmark::DoNotOptimize(total);
    }
    edits += 999;
  }
  state.counters["per_edit"] = benchmark::Counter(
      static_cast<double>(edits), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_MixedEdits)->Arg(100)->Arg(300)->Unit(benchmark::kMillisecond);

}  // namespace
