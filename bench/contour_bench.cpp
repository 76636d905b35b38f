// Contours and grids of a terrain TIN of 100,000 jittered lattice points
// (about 200,000 triangles, Delaunay, built outside the timing): 100 contour
// levels over its height range, and a 2000 x 2000 grid over its box, unturned
// and turned. Counters: per_tri_level, the contour time per triangle and
// level; per_node, the grid time per node; stream_hash, a hash of the 100
// levels' output streams (equal for builds that write the same streams);
// points, the points of the lines over the 100 levels (ours and
// matplotlib's, to see that both draw the same lines).
// BM_MatplotlibTricontour runs matplotlib's contour-line generator on the
// same triangles and levels in the same run, when /usr/bin/python3 has
// matplotlib (a benchmark-only dependency); BM_Contours100LevelsPlain the
// plain tracer.
//
// The 1M cases take a TIN of 501,264 points (708 x 708, about 1,000,000
// triangles) of the same surface: the 100 levels through the export
// QX_ISO_2SD as a host calls it (argument checks included), through the
// tracer alone, the tables the export reads at the least streamed once per
// level, and matplotlib's generator on the same triangles and levels.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "alignment/kernel/kernel.hpp"
#include "surface/contours.hpp"
#include "surface/surface.hpp"
#include "tarvik.h"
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

// The terrain of the 1M cases, built once.
const Terrain& large_terrain() {
  static const Terrain t = [] {
    std::mt19937_64 gen(99);
    return bench_terrain::delaunay_terrain(708, 10.0, bench_terrain::height, gen);
  }();
  return t;
}

// The export with its arguments by reference, as a host calls it.
i32 iso_2sd(const f64* pt, i32 ld, i32 ix, i32 iy, i32 iz, f64 level, f64 eps, i32* tr,
            const i32* nb, i32 nt, f64* out, i32 cap) {
  return QX_ISO_2SD(pt, &ld, &ix, &iy, &iz, &level, &eps, tr, nb, &nt, out, &cap);
}

template <class Trace>
void contours(benchmark::State& state, Trace trace, const Terrain& s = terrain()) {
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
      const i32 r = trace(s.pt.data(), 3, 1, 2, 3, s.zmin + k * step, 0.001, tr.data(), s.nb.data(),
                          s.nt, out.data(), cap);
      if (r < 0) state.SkipWithError("output overflow");
      written += r;
    }
    benchmark::DoNotOptimize(out.data());
  }
  // The 100 levels' streams once more, outside the timing, hashed (FNV-1a
  // over the bytes of each result and of the pairs it reports): equal hashes
  // for two builds say they wrote the same streams.
  std::uint32_t hash = 2166136261u;
  auto mix = [&hash](const void* p, size_t bytes) {
    const auto* b = static_cast<const unsigned char*>(p);
    for (size_t i = 0; i < bytes; ++i) hash = (hash ^ b[i]) * 16777619u;
  };
  i64 points = 0;  // line points, headers and end pairs not counted
  for (i32 k = 1; k <= kLevels; ++k) {
    const i32 r = trace(s.pt.data(), 3, 1, 2, 3, s.zmin + k * step, 0.001, tr.data(), s.nb.data(),
                        s.nt, out.data(), cap);
    mix(&r, sizeof r);
    const i32 pairs = r < 0 ? -r : r;
    mix(out.data(), 2 * sizeof(f64) * static_cast<size_t>(pairs));
    for (i32 j = 0; j < pairs;) {
      if (out[2 * j] == -999999999.0) break;
      const i32 n = static_cast<i32>(out[2 * j + 1]);
      points += n;
      j += n + 1;
    }
  }
  state.counters["triangles"] = s.nt;
  state.counters["pairs_per_pass"] = static_cast<f64>(written);
  state.counters["stream_hash"] = static_cast<f64>(hash);
  state.counters["points"] = static_cast<f64>(points);
  state.counters["per_tri_level"] = benchmark::Counter(
      static_cast<f64>(s.nt) * kLevels,
      benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_Contours100Levels(benchmark::State& state) {
  contours(state, tarvik::CNT_TRACE_LEVEL_DOWN);
}
BENCHMARK(BM_Contours100Levels)->Unit(benchmark::kMillisecond);

void BM_Contours100LevelsPlain(benchmark::State& state) {
  contours(state, tarvik::CNT_TRACE_LEVEL_DOWN_plain);
}
BENCHMARK(BM_Contours100LevelsPlain)->Unit(benchmark::kMillisecond);

void BM_Contours100Levels1M(benchmark::State& state) {
  contours(state, tarvik::CNT_TRACE_LEVEL_DOWN, large_terrain());
}
BENCHMARK(BM_Contours100Levels1M)->Unit(benchmark::kMillisecond);

void BM_Iso2SD100Levels1M(benchmark::State& state) { contours(state, iso_2sd, large_terrain()); }
BENCHMARK(BM_Iso2SD100Levels1M)->Unit(benchmark::kMillisecond);

// What a call of the export reads at the least, 100 times: the whole
// triangle and neighbour tables (it checks every entry) and the z row of the
// point table (every vertex's side of the level), each streamed once per
// level with nothing else done: the floor of an entry that traces one level
// per call.
// Arg 1: the triangle and neighbour tables and the heights, each once per
// level (a call that checks every entry it is given). Arg 0: the triangle
// table and the heights alone (the least any one-level call reads: every
// triangle's vertex numbers and every height, links checked only where a
// line walks).
void BM_Iso2SDReadFloor1M(benchmark::State& state) {
  const Terrain& s = large_terrain();
  const bool links_too = state.range(0) != 0;
  const size_t entries = 3 * static_cast<size_t>(s.nt);
  const size_t points = s.pt.size() / 3;
  const f64 step = (s.zmax - s.zmin) / (kLevels + 1);
  for (auto _ : state) {
    for (i32 k = 1; k <= kLevels; ++k) {
      const f64 level = s.zmin + k * step;
      uint32_t vmax = 0, links = 0;
      if (links_too) {
        for (size_t i = 0; i < entries; ++i) {
          vmax = std::max(vmax, static_cast<uint32_t>(s.tr[i]));
          links = std::max(links, static_cast<uint32_t>(s.nb[i]) + static_cast<uint32_t>(s.nt));
        }
      } else {
        for (size_t i = 0; i < entries; ++i) vmax = std::max(vmax, static_cast<uint32_t>(s.tr[i]));
      }
      i64 below = 0;
      for (size_t v = 0; v < points; ++v) below += s.pt[3 * v + 2] < level ? 1 : 0;
      benchmark::DoNotOptimize(vmax);
      benchmark::DoNotOptimize(links);
      benchmark::DoNotOptimize(below);
      benchmark::ClobberMemory();
    }
  }
  state.counters["per_tri_level"] = benchmark::Counter(
      static_cast<f64>(s.nt) * kLevels,
      benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Iso2SDReadFloor1M)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// matplotlib's line generator over the same 100 levels (median of 5 runs
// inside the script), its triangulation's topology built beforehand.
void matplotlib_tricontour(benchmark::State& state, const Terrain& s) {
  if (std::system("/usr/bin/python3 -c 'import matplotlib' 2>/dev/null") != 0) {
    state.SkipWithError("matplotlib is not installed for /usr/bin/python3");
    return;
  }
  const f64 step = (s.zmax - s.zmin) / (kLevels + 1);
  std::vector<f64> lev;
  for (i32 k = 1; k <= kLevels; ++k) lev.push_back(s.zmin + k * step);
  char input[] = "/tmp/tarvik_contours_XXXXXX";
  const int fd = mkstemp(input);
  if (fd < 0) {
    state.SkipWithError("no temporary file");
    return;
  }
  close(fd);
  {
    std::ofstream f(input, std::ios::binary);
    const i64 head[3] = {static_cast<i64>(s.pt.size() / 3), s.nt, static_cast<i64>(lev.size())};
    f.write(reinterpret_cast<const char*>(head), sizeof head);
    f.write(reinterpret_cast<const char*>(s.pt.data()), s.pt.size() * sizeof(f64));
    std::vector<int32_t> tri(s.tr.begin(), s.tr.begin() + 3 * static_cast<size_t>(s.nt));
    for (int32_t& v : tri) v -= 1;
    f.write(reinterpret_cast<const char*>(tri.data()), tri.size() * sizeof(int32_t));
    f.write(reinterpret_cast<const char*>(lev.data()), lev.size() * sizeof(f64));
  }
  const std::string command =
      "/usr/bin/python3 " TARVIK_BENCH_DIR "/tricontour_bench.py " + std::string(input) + " 5";
  std::string json;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buf[4096];
    size_t got = 0;
    while ((got = fread(buf, 1, sizeof buf, pipe)) > 0) json.append(buf, got);
    pclose(pipe);
  }
  std::remove(input);
  const size_t at = json.find("\"generator_s\": ");
  const f64 seconds = at == std::string::npos ? -1.0 : std::atof(json.c_str() + at + 16);
  const size_t pts = json.find("\"points\": ");
  const f64 points = pts == std::string::npos ? -1.0 : std::atof(json.c_str() + pts + 10);
  if (seconds <= 0.0) {
    state.SkipWithError("the matplotlib script failed");
    return;
  }
  for (auto _ : state) state.SetIterationTime(seconds);
  state.counters["points"] = points;  // the points of its lines over the 100 levels
  state.counters["per_tri_level"] = benchmark::Counter(
      static_cast<f64>(s.nt) * kLevels,
      benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
void BM_MatplotlibTricontour(benchmark::State& state) { matplotlib_tricontour(state, terrain()); }
BENCHMARK(BM_MatplotlibTricontour)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_MatplotlibTricontour1M(benchmark::State& state) {
  matplotlib_tricontour(state, large_terrain());
}
BENCHMARK(BM_MatplotlibTricontour1M)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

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
