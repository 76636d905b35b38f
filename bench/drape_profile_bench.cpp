// Draping and ground profiles on a terrain TIN of about 100,000 points
// (200,000 triangles) and on one of twice the points over the same square:
// a 2000-vertex plan line draped (QX_JV_PRFM's routine) and the ground
// profile along a 5 km route of 40 straights, arcs and clothoids
// (QX_NJ_PRF2's routine), each beside the same result made by shapely (the
// line cut with the TIN's edges) and matplotlib's LinearTriInterpolator (the
// heights) in the same run, when /usr/bin/python3 has both. The route is
// handed to the peer as its straights and as 2 m chords of its arcs and
// clothoids. The same route as 40 three-point elements with 1000 requested
// stations gives the element-list profile (QX_JV_PRFC's routine), and the
// plan line with design heights crossing the ground the zoning
// (QX_JV_PRZM's routine); their peers are the route's and the line's.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "alignment/kernel/kernel.hpp"
#include "route/route.hpp"
#include "terrain.hpp"

namespace {

using tarvik::f64;
using tarvik::i32;
using tarvik::i8;
using bench_terrain::Terrain;
using bench_terrain::terrain;

constexpr i32 kLineVertices = 2000;
constexpr i32 kRouteVertices = 41;
constexpr f64 kNull = -999999.0;

// Size 0: the contour benchmarks' terrain (317 x 317 points, 10 apart);
// size 1: 448 x 448 points over the same square (about twice the points).
const Terrain& terrain_of(i32 size) {
  if (size == 0) return terrain();
  static const Terrain t = [] {
    std::mt19937_64 gen(99);
    return bench_terrain::delaunay_terrain(448, 10.0 * 316.0 / 447.0, bench_terrain::height, gen);
  }();
  return t;
}

// The terrain's points with a clockwise ring of four points around them
// appended (the triangulator's frame points stay in the table, unused).
struct Table {
  std::vector<f64> pt;
  std::vector<i32> ring;
  i32 n = 0;
};

Table table_of(const Terrain& s) {
  Table tb;
  const i32 n0 = s.n + 4;
  tb.pt.assign(s.pt.begin(), s.pt.begin() + 3 * static_cast<size_t>(n0));
  const f64 r[4][2] = {{-100, -100}, {-100, s.height + 100}, {s.width + 100, s.height + 100},
                       {s.width + 100, -100}};
  for (const auto& q : r) tb.pt.insert(tb.pt.end(), {q[0], q[1], 0.0});
  tb.ring = {n0 + 1, n0 + 2, n0 + 3, n0 + 4, n0 + 1};
  tb.n = n0 + 4;
  return tb;
}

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

// A route V[4, 41] of about 5 km: one and a half waves across the terrain,
// its elements in turn a straight, an arc (bulges of alternating sign) and a
// clothoid whose end tangents meet a little left of its chord.
std::vector<f64> route(const Terrain& s) {
  std::vector<f64> v(4 * kRouteVertices, kNull);
  for (i32 k = 0; k < kRouteVertices; ++k) {
    const f64 t = k / (kRouteVertices - 1.0);
    v[4 * k] = 0.1 * s.width + 0.8 * s.width * t;
    v[4 * k + 1] = 0.5 * s.height + 0.22 * s.height * std::sin(3.0 * 3.141592653589793 * t);
  }
  for (i32 k = 0; k + 1 < kRouteVertices; ++k) {
    const f64 x1 = v[4 * k], y1 = v[4 * k + 1], x2 = v[4 * k + 4], y2 = v[4 * k + 5];
    if (k % 3 == 1) {
      v[4 * k + 2] = (k % 2 == 0) ? 0.06 : -0.06;
    } else if (k % 3 == 2) {
      const f64 dx = x2 - x1, dy = y2 - y1;
      v[4 * k + 2] = x1 + 0.55 * dx - 0.08 * dy;
      v[4 * k + 3] = y1 + 0.55 * dy + 0.08 * dx;
    }
  }
  return v;
}

// The route as a polyline: straights as they are, arcs and clothoids as
// chords of about 2 m. kinds[0..2] count the elements drawn as straights,
// arcs and clothoids; length is the route's length.
std::vector<f64> route_polyline(const std::vector<f64>& v, i32 kinds[3], f64& length) {
  std::vector<f64> xy = {v[0], v[1]};
  kinds[0] = kinds[1] = kinds[2] = 0;
  length = 0.0;
  for (i32 i = 1; i < kRouteVertices; ++i) {
    tarvik::RouteElement e;
    tarvik::RTE_ELEMENT_GEOMETRY(v.data(), kRouteVertices, i, kNull, 0.0, 0.0, e);
    ++kinds[e.kind - 1];
    length += e.L;
    const i32 m = e.kind == 1 ? 1 : static_cast<i32>(std::ceil(e.L / 2.0));
    for (i32 j = 1; j <= m; ++j) {
      const f64 s = e.L * j / m;
      f64 x = e.x2, y = e.y2;
      if (j < m && e.kind == 2) {
        // Turned about the centre, counter-clockwise for a positive bulge.
        const f64 a = (e.bulge > 0 ? 1.0 : -1.0) * s / e.r;
        const f64 dx = e.x1 - e.cx, dy = e.y1 - e.cy;
        x = e.cx + dx * std::cos(a) - dy * std::sin(a);
        y = e.cy + dx * std::sin(a) + dy * std::cos(a);
      } else if (j < m && e.kind == 3) {
        tarvik::CLO_STATION_AT(e.rec[0], e.rec[1], e.rec[2], e.rec[3], e.rec[4], e.rec[5], e.rec[6],
                               0.0, s, x, y);
      }
      xy.push_back(x);
      xy.push_back(y);
    }
  }
  return xy;
}

void BM_DrapePlanLine(benchmark::State& state) {
  const Terrain& s = terrain_of(static_cast<i32>(state.range(0)));
  const std::vector<f64> line = plan_line(s);
  const Table tb = table_of(s);
  const i32 nmax = tb.n + 40 * kLineVertices;
  std::vector<f64> pt(3 * static_cast<size_t>(nmax), -999999.0);
  const i32 cape = 3 * s.nt, capl = 40 * kLineVertices;
  std::vector<i32> edges(2 * static_cast<size_t>(cape)), list(capl);
  std::vector<i8> flags(capl);
  i32 nlist = 0, rc = 0;
  for (auto _ : state) {
    state.PauseTiming();
    std::copy(tb.pt.begin(), tb.pt.end(), pt.begin());
    i32 n = tb.n;
    state.ResumeTiming();
    rc = tarvik::DRZ_DRAPE_POLYLINES(s.tr.data(), s.nb.data(), s.nt, pt.data(), 3, 1, 2, 3, n, nmax,
                                     tb.ring.data(), 5, edges.data(), cape, line.data(),
                                     kLineVertices, list.data(), flags.data(), nlist, capl, 0.001);
  }
  if (rc != 0) state.SkipWithError("the drape failed");
  state.counters["points"] = s.n;
  state.counters["triangles"] = s.nt;
  state.counters["list"] = nlist;
}
BENCHMARK(BM_DrapePlanLine)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_RouteProfile(benchmark::State& state) {
  const Terrain& s = terrain_of(static_cast<i32>(state.range(0)));
  const std::vector<f64> v = route(s);
  const Table tb = table_of(s);
  const i32 ewcap = 3 * s.nt, cap = 200000;
  std::vector<i32> ew(2 * static_cast<size_t>(ewcap));
  std::vector<f64> mid(2 * static_cast<size_t>(cap - 1)), rows(4 * static_cast<size_t>(cap));
  std::vector<i8> flag(cap);
  i32 nprof = 0, rc = 0;
  for (auto _ : state) {
    rc = tarvik::GPR_ROUTE_PROFILE(tb.pt.data(), 3, 1, 2, 3, s.tr.data(), s.nt, ew.data(), ewcap,
                                   v.data(), kRouteVertices, kNull, tb.ring.data(), 5, mid.data(),
                                   rows.data(), flag.data(), nprof, cap, 0.001);
  }
  if (rc != 0) state.SkipWithError("the profile failed");
  i32 kinds[3];
  f64 length = 0.0;
  route_polyline(v, kinds, length);
  state.counters["points"] = s.n;
  state.counters["rows"] = nprof;
  state.counters["length_m"] = length;
  state.counters["arcs"] = kinds[1];
  state.counters["clothoids"] = kinds[2];
}
BENCHMARK(BM_RouteProfile)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The route as three-point elements E[6, 40] with their kinds: an arc's
// third point is its middle point, a clothoid's the meeting of its end
// tangents.
std::vector<f64> elements(const std::vector<f64>& v, std::vector<i32>& kind, f64& length) {
  std::vector<f64> e;
  kind.clear();
  length = 0.0;
  for (i32 i = 1; i < kRouteVertices; ++i) {
    tarvik::RouteElement r;
    tarvik::RTE_ELEMENT_GEOMETRY(v.data(), kRouteVertices, i, kNull, 0.0, 0.0, r);
    f64 x3 = r.vx, y3 = r.vy;
    if (r.kind == 2) {
      const f64 a = (r.bulge > 0 ? 1.0 : -1.0) * r.L / 2.0 / r.r;
      const f64 dx = r.x1 - r.cx, dy = r.y1 - r.cy;
      x3 = r.cx + dx * std::cos(a) - dy * std::sin(a);
      y3 = r.cy + dx * std::sin(a) + dy * std::cos(a);
    }
    e.insert(e.end(), {r.x1, r.y1, r.x2, r.y2, x3, y3});
    kind.push_back(r.kind);
    length += r.L;
  }
  return e;
}

void BM_ElementProfile(benchmark::State& state) {
  const Terrain& s = terrain_of(static_cast<i32>(state.range(0)));
  std::vector<i32> kind;
  f64 length = 0.0;
  const std::vector<f64> e = elements(route(s), kind, length);
  const i32 n = static_cast<i32>(kind.size()), ns = 1000;
  std::vector<f64> st(ns);
  for (i32 j = 0; j < ns; ++j) st[j] = length * (j + 0.5) / ns;
  const Table tb = table_of(s);
  const i32 tlcap = s.nt, elcap = 3 * s.nt, cap = 200000;
  std::vector<i32> tl(tlcap), el(2 * static_cast<size_t>(elcap));
  std::vector<f64> rows(4 * static_cast<size_t>(cap));
  std::vector<i8> flags(2 * static_cast<size_t>(cap));
  i32 nprof = 0, rc = 0;
  for (auto _ : state) {
    nprof = 0;
    rc = tarvik::GPR_PRFC_ENTRY(tb.pt.data(), 3, 1, 2, 3, s.tr.data(), s.nb.data(), s.nt,
                                tl.data(), tlcap, el.data(), elcap, e.data(), kind.data(), n,
                                st.data(), ns, rows.data(), flags.data(), nprof, cap, kNull, 0.001);
  }
  if (rc != 0) state.SkipWithError("the profile failed");
  state.counters["points"] = s.n;
  state.counters["rows"] = nprof;
  state.counters["length_m"] = length;
}
BENCHMARK(BM_ElementProfile)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_ZoneOutline(benchmark::State& state) {
  const Terrain& s = terrain_of(static_cast<i32>(state.range(0)));
  const std::vector<f64> line = plan_line(s);
  // Design heights 3 m above and below the ground in turn, about a dozen
  // passes through it.
  std::vector<f64> outline;
  for (i32 k = 0; k < kLineVertices; ++k) {
    const f64 x = line[2 * k], y = line[2 * k + 1];
    outline.insert(outline.end(), {x, y, bench_terrain::height(x, y) + 3.0 * std::sin(k / 50.0)});
  }
  const Table tb = table_of(s);
  const i32 nmax = tb.n + 40 * kLineVertices;
  std::vector<f64> pt(3 * static_cast<size_t>(nmax), -999999.0);
  const i32 cape = 3 * s.nt, cap = 40 * kLineVertices;
  std::vector<i32> edges(2 * static_cast<size_t>(cape));
  std::vector<f64> set1(3 * static_cast<size_t>(cap)), set2(set1.size()), set3(set1.size());
  i32 n1 = 0, n2 = 0, n3 = 0, rc = 0, n = tb.n;
  for (auto _ : state) {
    state.PauseTiming();
    std::copy(tb.pt.begin(), tb.pt.end(), pt.begin());
    n = tb.n;
    state.ResumeTiming();
    rc = tarvik::DRZ_ZONE_OUTLINE(s.tr.data(), s.nb.data(), s.nt, pt.data(), 3, 1, 2, 3, n, nmax,
                                  tb.ring.data(), 5, outline.data(), kLineVertices, edges.data(),
                                  cape, set1.data(), n1, cap, set2.data(), n2, cap, set3.data(), n3,
                                  cap);
  }
  if (rc != 0) state.SkipWithError("the zoning failed");
  state.counters["points"] = s.n;
  state.counters["appended"] = n - tb.n;
  state.counters["set1"] = n1;
  state.counters["set2"] = n2;
}
BENCHMARK(BM_ZoneOutline)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Runs the peer script on the terrain and the polyline xy: the median
// seconds of 3 runs inside the script (the interpolator and the edge tree
// built each run) and the number of points of its profile; false when the
// script cannot run.
bool run_peer(const Terrain& s, const std::vector<f64>& xy, f64& seconds, f64& points) {
  if (std::system("/usr/bin/python3 -c 'import matplotlib, shapely' 2>/dev/null") != 0) return false;
  char input[] = "/tmp/tarvik_drape_XXXXXX";
  const int fd = mkstemp(input);
  if (fd < 0) return false;
  close(fd);
  {
    std::ofstream f(input, std::ios::binary);
    const tarvik::i64 head[3] = {static_cast<tarvik::i64>(s.pt.size() / 3), s.nt,
                                 static_cast<tarvik::i64>(xy.size() / 2)};
    f.write(reinterpret_cast<const char*>(head), sizeof head);
    f.write(reinterpret_cast<const char*>(s.pt.data()), s.pt.size() * sizeof(f64));
    std::vector<int32_t> tri(s.tr.begin(), s.tr.begin() + 3 * static_cast<size_t>(s.nt));
    for (int32_t& t : tri) t -= 1;
    f.write(reinterpret_cast<const char*>(tri.data()), tri.size() * sizeof(int32_t));
    f.write(reinterpret_cast<const char*>(xy.data()), xy.size() * sizeof(f64));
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
  seconds = at == std::string::npos ? -1.0 : std::atof(json.c_str() + at + 11);
  const size_t pa = json.find("\"points\": ");
  points = pa == std::string::npos ? 0.0 : std::atof(json.c_str() + pa + 10);
  return seconds > 0.0;
}

void BM_ShapelyMatplotlibDrape(benchmark::State& state) {
  const Terrain& s = terrain_of(static_cast<i32>(state.range(0)));
  f64 seconds = 0.0, points = 0.0;
  if (!run_peer(s, plan_line(s), seconds, points)) {
    state.SkipWithError("matplotlib or shapely is not installed, or the python script failed");
    return;
  }
  for (auto _ : state) state.SetIterationTime(seconds);
  state.counters["points"] = s.n;
  state.counters["list"] = points;
}
BENCHMARK(BM_ShapelyMatplotlibDrape)
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

void BM_ShapelyMatplotlibProfile(benchmark::State& state) {
  const Terrain& s = terrain_of(static_cast<i32>(state.range(0)));
  i32 kinds[3];
  f64 length = 0.0, seconds = 0.0, points = 0.0;
  const std::vector<f64> xy = route_polyline(route(s), kinds, length);
  if (!run_peer(s, xy, seconds, points)) {
    state.SkipWithError("matplotlib or shapely is not installed, or the python script failed");
    return;
  }
  for (auto _ : state) state.SetIterationTime(seconds);
  state.counters["points"] = s.n;
  state.counters["rows"] = points;
  state.counters["chords"] = static_cast<f64>(xy.size() / 2 - 1);
}
BENCHMARK(BM_ShapelyMatplotlibProfile)
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
