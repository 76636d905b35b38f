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
#include <random>
#include <vector>

#include "surface/intersect.hpp"
#include "surface/surface.hpp"

#ifdef TARVIK_BENCH_CGAL
#include <CGAL/Exact_predicates_inexact_constructions_kernel.h>
#include <CGAL/Polygon_mesh_processing/intersection.h>
#include <CGAL/Surface_mesh.h>
#endif

namespace {

using tarvik::f64;
using tarvik::i32;

constexpr f64 kSide = 1000.0;

// A terrain of cells x cells squares over [0, kSide]^2, each split into two
// clockwise triangles by a diagonal chosen at random, interior points moved
// by up to a fifth of a cell.
struct Terrain {
  std::vector<f64> pt;  // x, y, z
  std::vector<i32> t;
  i32 n = 0, nt = 0;
};

template <class Z>
Terrain terrain(i32 cells, unsigned seed, Z z) {
  Terrain s;
  std::mt19937_64 gen(seed);
  const f64 h = kSide / cells;
  std::uniform_real_distribution<f64> jit(-0.2 * h, 0.2 * h);
  std::bernoulli_distribution coin(0.5);
  for (i32 j = 0; j <= cells; ++j) {
    for (i32 i = 0; i <= cells; ++i) {
      f64 x = i * h, y = j * h;
      if (i > 0 && i < cells && j > 0 && j < cells) {
        x += jit(gen);
        y += jit(gen);
      }
      s.pt.insert(s.pt.end(), {x, y, z(x, y)});
    }
  }
  s.n = (cells + 1) * (cells + 1);
  const auto id = [&](i32 i, i32 j) { return j * (cells + 1) + i + 1; };
  for (i32 j = 0; j < cells; ++j) {
    for (i32 i = 0; i < cells; ++i) {
      const i32 a = id(i, j), b = id(i + 1, j), c = id(i, j + 1), d = id(i + 1, j + 1);
      if (coin(gen)) {
        s.t.insert(s.t.end(), {a, c, d, a, d, b});
      } else {
        s.t.insert(s.t.end(), {a, c, b, b, c, d});
      }
    }
  }
  s.nt = 2 * cells * cells;
  return s;
}

f64 ground(f64 x, f64 y) {
  return 30.0 * std::sin(x / 90.0) * std::cos(y / 110.0) + 8.0 * std::sin(x / 23.0 + y / 31.0);
}
f64 design(f64 x, f64 y) { return 25.0 * std::cos(x / 130.0 + y / 70.0) + 0.01 * (x - y); }

// The two surfaces of about `tris` triangles each.
struct Pair {
  Terrain a, b;
};

const Pair& surfaces(i32 tris) {
  static Pair small, large;
  Pair& p = tris <= 10000 ? small : large;
  if (p.a.nt == 0) {
    const i32 cells = static_cast<i32>(std::lround(std::sqrt(tris / 2.0)));
    p.a = terrain(cells, 7, ground);
    p.b = terrain(cells + 1, 8, design);
  }
  return p;
}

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
using K = CGAL::Exact_predicates_inexact_constructions_kernel;
using Mesh = CGAL::Surface_mesh<K::Point_3>;

Mesh mesh_of(const Terrain& s) {
  Mesh m;
  std::vector<Mesh::Vertex_index> v(s.n);
  for (i32 i = 0; i < s.n; ++i)
    v[i] = m.add_vertex(K::Point_3(s.pt[3 * i], s.pt[3 * i + 1], s.pt[3 * i + 2]));
  // CGAL's faces turn counter-clockwise seen from above.
  for (i32 k = 0; k < s.nt; ++k)
    m.add_face(v[s.t[3 * k] - 1], v[s.t[3 * k + 2] - 1], v[s.t[3 * k + 1] - 1]);
  return m;
}

void BM_Cgal(benchmark::State& state) {
  const Pair& s = surfaces(static_cast<i32>(state.range(0)));
  const Mesh a = mesh_of(s.a), b = mesh_of(s.b);
  size_t points = 0, lines = 0;
  for (auto _ : state) {
    std::vector<std::vector<K::Point_3>> polylines;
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
