// Intersection lines of two surfaces (the body of QX_J_CRTR4): two rolling
// terrains of about 10k and 100k triangles each over the same square, on
// jittered lattices of different spacing and diagonals, whose heights cross
// along many winding lines. Next to it, when CGAL was found at configure
// time, CGAL's Polygon_mesh_processing::surface_intersection of the same two
// meshes (Surface_mesh over Epick points, built outside the timing), and at
// 10k the plain loop over every triangle pair.
//
// Counters: points (intersection points added), polylines (chains) and
// line_points (entries of the chains or polylines).
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "surface/intersect.hpp"
#include "surface/surface.hpp"
#include "terrain_pair.hpp"

#ifdef TARVIK_BENCH_CGAL
#include <CGAL/Polygon_mesh_processing/intersection.h>
#endif

namespace {

using tarvik::f64;
using tarvik::i32;

using bench_pair::Pair;

// The two surfaces of about `tris` triangles each.
constexpr auto surfaces = bench_pair::surfaces<bench_pair::ground, bench_pair::design>;

template <class Routine>
void run_tarvik(benchmark::State& state, Routine routine) {
  const Pair& s = surfaces(static_cast<i32>(state.range(0)));
  const i32 room = 4 * (s.a.nt + s.b.nt);
  std::vector<f64> pt1 = s.a.pt;
  pt1.resize(3 * static_cast<size_t>(s.a.n + room));
  const i32 cap = 2 * (s.a.nt + s.b.nt);
  std::vector<i32> lines(cap), pairs(2 * static_cast<size_t>(cap));
  i32 n1 = 0, nlines = 0, status = 0;
  for (auto _ : state) {
    n1 = s.a.n;
    routine(pt1.data(), 3, 1, 2, 3, n1, s.a.n + room, s.a.t.data(), s.a.nt, s.b.pt.data(), 3, 1, 2,
            3, s.b.t.data(), s.b.nt, lines.data(), nlines, cap, pairs.data(), status, 0.001);
    benchmark::DoNotOptimize(nlines);
  }
  if (status != 0) state.SkipWithError("the intersection failed");
  i32 chains = nlines > 0 ? 1 : 0;
  for (i32 i = 0; i < nlines; ++i) chains += lines[i] == 0 ? 1 : 0;
  state.counters["points"] = n1 - s.a.n;
  state.counters["polylines"] = chains;
  // Entries of the lines: a closed line repeats its first point.
  state.counters["line_points"] = nlines - (chains > 0 ? chains - 1 : 0);
  state.counters["triangles"] = s.a.nt;
}

void BM_Tarvik(benchmark::State& state) { run_tarvik(state, tarvik::STP_INTERSECT_TINS); }
void BM_TarvikPlain(benchmark::State& state) {
  run_tarvik(state, tarvik::STP_INTERSECT_TINS_plain);
}

BENCHMARK(BM_Tarvik)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TarvikPlain)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(1);

#ifdef TARVIK_BENCH_CGAL
using bench_pair::Kernel;
using bench_pair::Mesh;
using bench_pair::mesh_of;

void BM_Cgal(benchmark::State& state) {
  const Pair& s = surfaces(static_cast<i32>(state.range(0)));
  const Mesh a = mesh_of(s.a), b = mesh_of(s.b);
  size_t points = 0, lines = 0;
  for (auto _ : state) {
    std::vector<std::vector<Kernel::Point_3>> polylines;
    CGAL::Polygon_mesh_processing::surface_intersection(a, b, std::back_inserter(polylines));
    lines = polylines.size();
    // Points along the polylines: a closed one repeats its first point.
    points = 0;
    for (const auto& l : polylines) points += l.size();
    benchmark::DoNotOptimize(polylines.data());
  }
  state.counters["line_points"] = static_cast<double>(points);
  state.counters["polylines"] = static_cast<double>(lines);
  state.counters["triangles"] = s.a.nt;
}
BENCHMARK(BM_Cgal)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
#endif

}  // namespace
