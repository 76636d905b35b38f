// Slope bodies against a terrain (the body of QX_JS_D02W): a closed edge of
// 100 vertices (radius 300, at height 10) over rolling Delaunay terrains of
// 25k, 100k and 400k points on one 3,000 m square, both passes (fill and cut
// faces both meet the ground: the terrain spans about -70 to 100). Beside
// it the cut of one face with the terrain, its terrain triangles taken from
// the box grid and by the scan of the whole table.
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

#include "slopes/daylight/face_cut.hpp"
#include "slopes/slopes.hpp"
#include "terrain.hpp"
#include "tin/query/tri_boxes.hpp"
#include "tin/tin.hpp"

namespace {

using tarvik::f64;
using tarvik::i32;
using tarvik::i8;

constexpr f64 kExtent = 3000.0;
constexpr i32 kVertices = 100;

// The terrain of side x side points, linked, built once per size.
const bench_terrain::Terrain& terrain(i32 side) {
  static std::vector<std::pair<i32, bench_terrain::Terrain>> made;
  for (const auto& m : made)
    if (m.first == side) return m.second;
  std::mt19937_64 gen(42);
  made.emplace_back(side, bench_terrain::delaunay_terrain(side, kExtent / side,
                                                          bench_terrain::height, gen));
  return made.back().second;
}

std::vector<f64> edge() {
  std::vector<f64> e;
  for (i32 k = 0; k <= kVertices; ++k) {
    const f64 a = -2.0 * 3.141592653589793 * (k % kVertices) / kVertices;
    e.insert(e.end(), {1500.0 + 300.0 * std::cos(a), 1500.0 + 300.0 * std::sin(a), 10.0, 45.0, 45.0,
                       0.0});
  }
  return e;
}

void BM_SlopeDaylight(benchmark::State& state) {
  const bench_terrain::Terrain& t = terrain(static_cast<i32>(state.range(0)));
  const std::vector<f64> e = edge();
  std::vector<f64> pt(3 * 200000), values(500);
  std::vector<i32> vlist(kVertices + 2), parts1(2000), parts2(2000), list1(100000),
      list2(100000), day1(20000), day2(20000);
  std::vector<i8> codes1(100000), codes2(100000);
  i32 rc = 0, nd = 0;
  for (auto _ : state) {
    std::vector<i8> flags(kVertices + 1, 0);
    i32 n = 0, nv = 0, np1 = 0, nl1 = 0, nd1 = 0, np2 = 0, nl2 = 0, nd2 = 0;
    rc = tarvik::SLB_TERRAIN_DRIVER(
        pt.data(), n, 200000, e.data(), kVertices + 1, flags.data(), values.data(), vlist.data(),
        nv, parts1.data(), np1, 1000, list1.data(), nl1, 100000, codes1.data(), day1.data(), nd1,
        20000, parts2.data(), np2, 1000, list2.data(), nl2, 100000, codes2.data(), day2.data(), nd2,
        20000, t.pt.data(), 3, 1, 2, 3, t.n, t.tr.data(), t.nb.data(), t.nt);
    nd = nd1 + nd2;
    benchmark::DoNotOptimize(n);
  }
  if (rc != 0) state.SkipWithError("the slope body failed");
  state.counters["daylight_entries"] = nd;
  state.counters["triangles"] = t.nt;
}
BENCHMARK(BM_SlopeDaylight)->Arg(158)->Arg(317)->Arg(633)->Unit(benchmark::kMillisecond);

// One face (100 x 80, falling from height 80 to -60 across rolling ground)
// cut with the terrain.
void BM_FaceCut(benchmark::State& state) {
  const bool indexed = state.range(1) == 1;
  const bench_terrain::Terrain& t = terrain(static_cast<i32>(state.range(0)));
  tarvik::TriBoxGrid boxes;
  tarvik::TerrainIndex index{1500.0, 1500.0, nullptr, nullptr};
  if (indexed && boxes.build(t.pt.data(), 3, 1, 2, t.tr.data(), t.nt)) index.boxes = &boxes;
  const f64 corners[4][3] = {{0, 0, 80}, {100, 0, 80}, {100, 80, -60}, {0, 80, -60}};
  const std::vector<i32> ft{1, 3, 2, 1, 4, 3};
  std::vector<f64> w(tarvik::kFaceRows * tarvik::kFacePointSlots);
  std::vector<i32> cut(tarvik::kCutList), pairs(2 * tarvik::kCutPairs);
  i32 ncut = 0;
  for (auto _ : state) {
    for (i32 k = 0; k < 4; ++k)
      for (i32 r = 0; r < 3; ++r) w[tarvik::kFaceRows * k + r] = corners[k][r];
    i32 nw = 4, flag = 0;
    tarvik::DAY_TRI_TRI_CUT(w.data(), tarvik::kFaceRows, 1, 2, 3, nw, tarvik::kFacePoints,
                            ft.data(), 2, t.pt.data(), 3, 1, 2, 3, t.tr.data(), t.nt, cut.data(),
                            ncut, tarvik::kCutList, pairs.data(), flag, tarvik::kFaceTol, index);
    benchmark::DoNotOptimize(ncut);
  }
  state.counters["cut_entries"] = ncut;
}
BENCHMARK(BM_FaceCut)
    ->Args({158, 1})
    ->Args({158, 0})
    ->Args({317, 1})
    ->Args({317, 0})
    ->Args({633, 1})
    ->Args({633, 0})
    ->Unit(benchmark::kMillisecond);

}  // namespace
