// Contour bands of every triangle of the contour benchmark's terrain TIN
// (about 200,000 triangles) with QX_ISO_TR2, at 20 and at 50 levels over its
// height range, and matplotlib's filled contours (tricontourf) on the same
// triangles and levels in the same run, when /usr/bin/python3 has matplotlib
// (a benchmark-only dependency).
//
// Counters: per_tri, the time per triangle; per_tri_band, per triangle and
// level interval; too_many_levels, the triangles refused because more than
// 21 levels cross them (long slivers along the border, at 50 levels). The matplotlib entries report
// the generator behind tricontourf (its triangulation's topology built beforehand) as their time,
// the whole tricontourf call as mpl_tricontourf_ms, and area_rel_diff, the
// largest relative difference between the bands' area per level interval and
// matplotlib's. The general construction (noding and face tracing for every
// triangle) is timed as well, after a check that it gives the same bands.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "surface/band_split.hpp"
#include "tarvik.h"
#include "terrain.hpp"

namespace {

using bench_terrain::Terrain;
using bench_terrain::terrain;
using tarvik::f64;
using tarvik::i32;
using tarvik::i64;

// Room for the vertices and 21 crossing levels.
constexpr i32 kPmax = 3 + 2 * tarvik::kSplitMaxLevels;
constexpr i32 kLmax = 4 + 6 * tarvik::kSplitMaxLevels;
constexpr i32 kPartmax = 1 + tarvik::kSplitMaxLevels;

std::vector<f64> levels(const Terrain& s, i32 n) {
  std::vector<f64> lev;
  const f64 step = (s.zmax - s.zmin) / (n + 1);
  for (i32 k = 1; k <= n; ++k) lev.push_back(s.zmin + k * step);
  return lev;
}

struct Output {
  f64 pts[3 * kPmax];
  int32_t l[kLmax], parts[2 * kPartmax];
  int32_t npts = 0, nl = 0, nparts = 0;
};

// Splits triangle t (0-based) with the export; the code.
inline int32_t split(const Terrain& s, i32 t, const std::vector<f64>& lev, Output& o) {
  const f64* a = &s.pt[3 * (s.tr[3 * t] - 1)];
  const f64* b = &s.pt[3 * (s.tr[3 * t + 1] - 1)];
  const f64* c = &s.pt[3 * (s.tr[3 * t + 2] - 1)];
  const int32_t nlev = static_cast<int32_t>(lev.size()), pmax = kPmax, lmax = kLmax,
                partmax = kPartmax;
  return QX_ISO_TR2(&a[0], &a[1], &a[2], &b[0], &b[1], &b[2], &c[0], &c[1], &c[2], lev.data(),
                    &nlev, o.pts, &o.npts, &pmax, o.l, &o.nl, &lmax, o.parts, &o.nparts, &partmax);
}

void BM_Bands(benchmark::State& state) {
  const Terrain& s = terrain();
  const std::vector<f64> lev = levels(s, static_cast<i32>(state.range(0)));
  Output o;
  i64 polygons = 0, refused = 0, failed = 0;
  for (auto _ : state) {
    polygons = 0;
    refused = 0;
    failed = 0;
    for (i32 t = 0; t < s.nt; ++t) {
      const int32_t code = split(s, t, lev, o);
      if (code == 0) {
        polygons += o.nparts;
      } else if (code == tarvik::kSplitTooManyLevels) {
        ++refused;
      } else {
        ++failed;
      }
    }
    benchmark::DoNotOptimize(o.l);
  }
  if (failed != 0) state.SkipWithError("a split failed");
  state.counters["triangles"] = s.nt;
  state.counters["bands"] = static_cast<f64>(polygons);
  // Long border slivers that more than 21 levels cross.
  state.counters["too_many_levels"] = static_cast<f64>(refused);
  state.counters["per_tri"] = benchmark::Counter(
      s.nt, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  state.counters["per_tri_band"] = benchmark::Counter(
      static_cast<f64>(s.nt) * (lev.size() + 1),
      benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Bands)->Arg(20)->Arg(50)->Unit(benchmark::kMillisecond);

// The general construction for every triangle, after checking over the whole
// TIN that the quick one gives the same outputs.
void BM_BandsByTracing(benchmark::State& state) {
  const Terrain& s = terrain();
  const std::vector<f64> lev = levels(s, static_cast<i32>(state.range(0)));
  const i32 nlev = static_cast<i32>(lev.size());
  Output o, p;
  auto run = [&](bool plain, i32 t, Output& out) {
    const f64* a = &s.pt[3 * (s.tr[3 * t] - 1)];
    const f64* b = &s.pt[3 * (s.tr[3 * t + 1] - 1)];
    const f64* c = &s.pt[3 * (s.tr[3 * t + 2] - 1)];
    auto f = plain ? tarvik::CNT_SPLIT_TRIANGLE_plain : tarvik::CNT_SPLIT_TRIANGLE;
    return f(a[0], a[1], a[2], b[0], b[1], b[2], c[0], c[1], c[2], lev.data(), nlev, out.pts,
             out.npts, kPmax, out.l, out.nl, kLmax, out.parts, out.nparts, kPartmax);
  };
  i64 differ = 0;
  for (i32 t = 0; t < s.nt; ++t) {
    const i32 r1 = run(false, t, o), r2 = run(true, t, p);
    bool same = r1 == r2 && o.npts == p.npts && o.nl == p.nl && o.nparts == p.nparts;
    same = same && std::equal(o.pts, o.pts + 3 * o.npts, p.pts) &&
           std::equal(o.l, o.l + o.nl, p.l) && std::equal(o.parts, o.parts + 2 * o.nparts, p.parts);
    differ += !same;
  }
  if (differ != 0) {
    state.SkipWithError("the two constructions differ");
    return;
  }
  for (auto _ : state) {
    for (i32 t = 0; t < s.nt; ++t) run(true, t, p);
    benchmark::DoNotOptimize(p.l);
  }
  state.counters["per_tri"] = benchmark::Counter(
      s.nt, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_BandsByTracing)->Arg(20)->Arg(50)->Unit(benchmark::kMillisecond);

// Area of the bands per level interval (below the first level, between two,
// above the last), each band placed by the mean height of its vertices.
std::vector<f64> band_areas(const Terrain& s, const std::vector<f64>& lev) {
  std::vector<f64> sorted(lev), sums(lev.size() + 1, 0.0);
  std::sort(sorted.begin(), sorted.end());
  Output o;
  for (i32 t = 0; t < s.nt; ++t) {
    if (split(s, t, lev, o) != 0) continue;
    for (i32 k = 0; k < o.nparts; ++k) {
      const i32 f = o.parts[2 * k], l = o.parts[2 * k + 1];
      f64 area = 0.0, mean = 0.0;
      for (i32 i = f; i <= l; ++i) {
        const i32 u = o.l[i - 1], v = o.l[i < l ? i : f - 1];
        area += o.pts[3 * (u - 1)] * o.pts[3 * (v - 1) + 1] -
                o.pts[3 * (v - 1)] * o.pts[3 * (u - 1) + 1];
        mean += o.pts[3 * (u - 1) + 2] / (l - f + 1);
      }
      sums[std::upper_bound(sorted.begin(), sorted.end(), mean) - sorted.begin()] +=
          std::fabs(0.5 * area);
    }
  }
  return sums;
}

void BM_MatplotlibTricontourf(benchmark::State& state) {
  const Terrain& s = terrain();
  const std::vector<f64> lev = levels(s, static_cast<i32>(state.range(0)));
  const char* python = "/usr/bin/python3";
  if (std::system("/usr/bin/python3 -c 'import matplotlib' 2>/dev/null") != 0) {
    state.SkipWithError("matplotlib is not installed for /usr/bin/python3");
    return;
  }
  // The triangles and levels for the script.
  char input[] = "/tmp/tarvik_bands_XXXXXX";
  const int fd = mkstemp(input);
  if (fd < 0) {
    state.SkipWithError("no temporary file");
    return;
  }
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
      std::string(python) + " " TARVIK_BENCH_DIR "/tricontourf_bench.py " + input + " 3";
  std::string json;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buf[4096];
    size_t got = 0;
    while ((got = fread(buf, 1, sizeof buf, pipe)) > 0) json.append(buf, got);
    pclose(pipe);
  }
  std::remove(input);
  auto number_after = [&](const std::string& key, size_t from = 0) {
    const size_t at = json.find(key, from);
    return at == std::string::npos ? -1.0 : std::atof(json.c_str() + at + key.size());
  };
  const f64 generator = number_after("\"generator_s\": ");
  const f64 full = number_after("\"tricontourf_s\": ");
  if (generator <= 0.0) {
    state.SkipWithError("the matplotlib script failed");
    return;
  }
  // matplotlib's area per interval against the bands'.
  std::vector<f64> theirs;
  size_t at = json.find("\"areas\": [");
  if (at != std::string::npos) {
    std::istringstream in(json.substr(at + 10));
    f64 v = 0.0;
    char sep = 0;
    while (in >> v) {
      theirs.push_back(v);
      if (!(in >> sep) || sep != ',') break;
    }
  }
  const std::vector<f64> ours = band_areas(s, lev);
  f64 worst = theirs.size() == ours.size() ? 0.0 : 1.0;
  for (size_t k = 0; k < ours.size() && k < theirs.size(); ++k)
    worst = std::max(worst, std::fabs(ours[k] - theirs[k]) / std::max(theirs[k], 1.0));
  for (auto _ : state) state.SetIterationTime(generator);
  state.counters["mpl_tricontourf_ms"] = full * 1e3;
  state.counters["area_rel_diff"] = worst;
  state.counters["per_tri"] = benchmark::Counter(
      s.nt, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  state.counters["per_tri_band"] = benchmark::Counter(
      static_cast<f64>(s.nt) * (lev.size() + 1),
      benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_MatplotlibTricontourf)
    ->Arg(20)
    ->Arg(50)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
