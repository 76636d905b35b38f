// Draping a 2000-vertex plan line over the terrain TIN of about 200,000
// triangles (QX_JV_PRFM's routine) beside the same drape made by shapely
// (the line cut with the TIN's edges) and matplotlib's LinearTriInterpolator
// (the heights) in the same run, when /usr/bin/python3 has both.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "route/route.hpp"
#include "terrain.hpp"

namespace {

using tarvik::f64;
using tarvik::i32;
using tarvik::i8;

constexpr i32 kLineVertices = 2000;

// A meander across the terrain, about 7 km long.
std::vector<f64> plan_line(const Terrain& s) {
  std::vector<f64> xy;
  for (i32 k = 0; k < kLineVertices; ++k) {
    const f64 t = k / (kLineVertices - 1.0);
    xy.push_back(0.1 * s.width + 0.8 * s.width * t);
    xy.push_back(0.5 * s.height + 0.3 * s.height * std::sin(6.0 * 3.141592653589793 * t));
  }
  return xy;
}

void BM_DrapePlanLine(benchmark::State& state) {
  const Terrain& s = terrain();
  const std::vector<f64> line = plan_line(s);
  const i32 n0 = s.n + 4;  // the frame points stay in the table, unused
  const i32 nmax = n0 + 4 + 40 * kLineVertices;
  std::vector<f64> pt(3 * static_cast<size_t>(nmax), -999999.0);
  // A clockwise ring around the terrain.
  std::vector<f64> base(s.pt.begin(), s.pt.begin() + 3 * static_cast<size_t>(n0));
  const f64 r[4][2] = {{-100, -100}, {-100, s.height + 100}, {s.width + 100, s.height + 100},
                       {s.width + 100, -100}};
  for (const auto& q : r) base.insert(base.end(), {q[0], q[1], 0.0});
  const std::vector<i32> ring = {n0 + 1, n0 + 2, n0 + 3, n0 + 4, n0 + 1};
  const i32 cape = 3 * s.nt, capl = 40 * kLineVertices;
  std::vector<i32> edges(2 * static_cast<size_t>(cape)), list(capl);
  std::vector<i8> flags(capl);
  i32 nlist = 0, rc = 0;
  for (auto _ : state) {
    state.PauseTiming();
    std::copy(base.begin(), base.end(), pt.begin());
    i32 n = n0 + 4;
    state.ResumeTiming();
    rc = tarvik::DRZ_DRAPE_POLYLINES(s.tr.data(), s.nb.data(), s.nt, pt.data(), 3, 1, 2, 3, n, nmax,
                                     ring.data(), 5, edges.data(), cape, line.data(), kLineVertices,
                                     list.data(), flags.data(), nlist, capl, 0.001);
  }
  if (rc != 0) state.SkipWithError("the drape failed");
  state.counters["triangles"] = s.nt;
  state.counters["points"] = nlist;
}
BENCHMARK(BM_DrapePlanLine)->Unit(benchmark::kMillisecond);

// The same line cut by shapely and interpolated by matplotlib (median of 3
// runs inside the script, the interpolator and the edge tree built each run).
void BM_ShapelyMatplotlibDrape(benchmark::State& state) {
  const Terrain& s = terrain();
  if (std::system("/usr/bin/python3 -c 'import matplotlib, shapely' 2>/dev/null") != 0) {
    state.SkipWithError("matplotlib or shapely is not installed for /usr/bin/python3");
    return;
  }
  const std::vector<f64> line = plan_line(s);
  char input[] = "/tmp/tarvik_drape_XXXXXX";
  const int fd = mkstemp(input);
  if (fd < 0) {
    state.SkipWithError("no temporary file");
    return;
  }
  close(fd);
  {
    std::ofstream f(input, std::ios::binary);
    const tarvik::i64 head[3] = {static_cast<tarvik::i64>(s.pt.size() / 3), s.nt, kLineVertices};
    f.write(reinterpret_cast<const char*>(head), sizeof head);
    f.write(reinterpret_cast<const char*>(s.pt.data()), s.pt.size() * sizeof(f64));
    std::vector<int32_t> tri(s.tr.begin(), s.tr.begin() + 3 * static_cast<size_t>(s.nt));
    for (int32_t& v : tri) v -= 1;
    f.write(reinterpret_cast<const char*>(tri.data()), tri.size() * sizeof(int32_t));
    f.write(reinterpret_cast<const char*>(line.data()), line.size() * sizeof(f64));
  }
  const std::string command =
      "/usr/bin/python3 " TARVIK_BENCH_DIR "/drape_profile_bench.py " + std::string(input) + " 3";
  std::string json;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buf[4096];
    size_t got = 0;
    while ((got = fread(buf, 1, sizeof buf, pipe)) > 0) json.append(buf, got);
    pclose(pipe);
  }
  std::remove(input);
  const size_t at = json.find("\"seconds\": ");
  const f64 seconds = at == std::string::npos ? -1.0 : std::atof(json.c_str() + at + 11);
  const size_t pa = json.find("\"points\": ");
  if (seconds <= 0.0) {
    state.SkipWithError("the python script failed");
    return;
  }
  for (auto _ : state) state.SetIterationTime(seconds);
  state.counters["points"] = pa == std::string::npos ? 0.0 : std::atof(json.c_str() + pa + 10);
}
BENCHMARK(BM_ShapelyMatplotlibDrape)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
