// Contours and grids of a terrain TIN of 100,000 jittered lattice points
// (about 200,000 triangles, Delaunay, built outside the timing): 100 contour
// levels over its height range, and a 2000 x 2000 grid over its box, unturned
// and turned. Counters: per_tri_level, the contour time per triangle and
// level; per_node, the grid time per node.
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

#include "alignment/kernel/kernel.hpp"
#include "surface/surface.hpp"
#include "terrain.hpp"

namespace {

using tarvik::f64;
using tarvik::i32;
using tarvik::i64;
using tarvik::i8;

constexpr i32 kLevels = 100;
constexpr i32 kGridNodes = 2000;

using bench_terrain::Terrain;
using bench_terrain::terrain;

void BM_Contours100Levels(benchmark::State& state) {
  const Terrain& s = terrain();
  if (s.nt <= 0) {
    state.SkipWithError("triangulation failed");
    return;
  }
  std::vector<i32> tr(s.tr);
  const i32 cap = 4000000;
  std::vector<f64> out(2 * static_cast<size_t>(cap));
  const f64 step = (s.zmax - s.zmin) / (kLevels + 1);
  i64 written = 0;
  for (auto _ : state) {
    written = 0;
    for (i32 k = 1; k <= kLevels; ++k) {
      const i32 r = tarvik::CNT_TRACE_LEVEL_DOWN(s.pt.data(), 3, 1, 2, 3, s.zmin + k * step, 0.001,
                                                 tr.data(), s.nb.data(), s.nt, out.data(), cap);
      if (r < 0) state.SkipWithError("output overflow");
      written += r;
    }
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["triangles"] = s.nt;
  state.counters["pairs_per_pass"] = static_cast<f64>(written);
  state.counters["per_tri_level"] = benchmark::Counter(
      static_cast<f64>(s.nt) * kLevels,
      benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Contours100Levels)->Unit(benchmark::kMillisecond);

// The automatic grid over the TIN turned by `angle` (0 <= angle < 90), its
// step chosen so that the longer axis has 2000 nodes.
void grid(benchmark::State& state, f64 angle) {
  const Terrain& s = terrain();
  std::vector<f64> z(static_cast<size_t>(kGridNodes) * kGridNodes);
  const f64 c = std::cos(angle * 0.0174532925199433), sn = std::sin(angle * 0.0174532925199433);
  const f64 ex = s.width + s.height * sn, ey = s.width * sn + s.height * c;
  const f64 d = std::fmax(ex, ey) / (kGridNodes - 1.0) * (1.0 + 1e-9);
  i32 nx = 0, ny = 0, status = 0;
  f64 x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  for (auto _ : state) {
    status = tarvik::DEM_GRID_FROM_TIN_AUTO(s.pt.data(), 3, 1, 2, 3, s.tr.data(), s.nt, x0, y0, x1,
                                            y1, angle, -999999.0, d, d, z.data(), nx, ny,
                                            kGridNodes * kGridNodes);
    benchmark::DoNotOptimize(z.data());
  }
  if (status != 0) state.SkipWithError("grid status not 0");
  state.counters["nodes"] = static_cast<f64>(nx) * ny;
  state.counters["per_node"] =
      benchmark::Counter(static_cast<f64>(nx) * ny, benchmark::Counter::kIsIterationInvariantRate |
                                                        benchmark::Counter::kInvert);
}

void BM_Grid2000(benchmark::State& state) { grid(state, 0.0); }
BENCHMARK(BM_Grid2000)->Unit(benchmark::kMillisecond);

void BM_Grid2000Turned(benchmark::State& state) { grid(state, 20.0); }
BENCHMARK(BM_Grid2000Turned)->Unit(benchmark::kMillisecond);

}  // namespace
