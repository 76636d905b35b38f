// Regions, areas and volumes between two surfaces (the body of QX_JJ_BR30):
// two rolling terrains of about 10k and 100k points (20k and 200k triangles)
// over the same square, on jittered lattices of different spacing and
// diagonals, crossing along a few thousand segments. Each round works on
// fresh copies of both surfaces (copied outside the timing). Next to it,
// when CGAL was found at configure time, CGAL's
// Polygon_mesh_processing::surface_intersection of the same two meshes,
// which finds only the intersection polylines; and, at 20k triangles, the
// stage's plain loops (every triangle pair, scanned point location, links
// rebuilt per forced segment, the plain centroid lookup).
//
// Counters: segments (intersection segments of B), regions, triangles.
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

#include "compare/compare.hpp"
#include "compare/insert_lines.hpp"
#include "compare/intersect_pairs.hpp"
#include "compare/regions.hpp"
#include "tin/tin.hpp"

#ifdef TARVIK_BENCH_CGAL
#include <CGAL/Exact_predicates_inexact_constructions_kernel.h>
#include <CGAL/Polygon_mesh_processing/intersection.h>
#include <CGAL/Surface_mesh.h>
#endif

namespace {

using tarvik::f64;
using tarvik::i32;

constexpr f64 kSide = 1000.0;

struct Terrain {
  std::vector<f64> pt;  // x, y, z
  std::vector<i32> t, nb, ol;
  i32 n = 0, nt = 0;
};

// cells x cells squares over [0, kSide]^2, each split into two clockwise
// triangles by a diagonal chosen at random, interior points moved by up to
// a fifth of a cell; linked, with its clockwise outline.
template <class Z>
Terrain terrain(i32 cells, unsigned seed, Z z) {
  Terrain s;
  std::mt19937_64 gen(seed);
  const f64 h = kSide / cells;
  std::uniform_real_distribution<f64> jit(-0.2 * h, 0.2 * h);
  std::bernoulli_distribution coin(0.5);
  for (i32 j = 0; j <= cells; ++j)
    for (i32 i = 0; i <= cells; ++i) {
      f64 x = i * h, y = j * h;
      if (i > 0 && i < cells && j > 0 && j < cells) x += jit(gen), y += jit(gen);
      s.pt.insert(s.pt.end(), {x, y, z(x, y)});
    }
  s.n = (cells + 1) * (cells + 1);
  const auto id = [&](i32 i, i32 j) { return j * (cells + 1) + i + 1; };
  for (i32 j = 0; j < cells; ++j)
    for (i32 i = 0; i < cells; ++i) {
      const i32 a = id(i, j), b = id(i + 1, j), c = id(i, j + 1), d = id(i + 1, j + 1);
      if (coin(gen))
        s.t.insert(s.t.end(), {a, c, d, a, d, b});
      else
        s.t.insert(s.t.end(), {a, c, b, b, c, d});
    }
  s.nt = 2 * cells * cells;
  s.nb.assign(s.t.size(), 0);
  tarvik::TIN_BUILD_NEIGHBOURS(s.t.data(), s.nt, s.nb.data());
  for (i32 j = 0; j <= cells; ++j) s.ol.push_back(id(0, j));
  for (i32 i = 1; i <= cells; ++i) s.ol.push_back(id(i, cells));
  for (i32 j = cells - 1; j >= 0; --j) s.ol.push_back(id(cells, j));
  for (i32 i = cells - 1; i >= 0; --i) s.ol.push_back(id(i, 0));
  return s;
}

f64 ground(f64 x, f64 y) {
  return 30.0 * std::sin(x / 90.0) * std::cos(y / 110.0) + 8.0 * std::sin(x / 23.0 + y / 31.0);
}
f64 design(f64 x, f64 y) { return 25.0 * std::cos(x / 130.0 + y / 70.0) + 0.01 * (x - y); }

struct Pair {
  Terrain a, b;
};

const Pair& surfaces(i32 tris) {
  static Pair small, large;
  Pair& p = tris <= 20000 ? small : large;
  if (p.a.nt == 0) {
    const i32 cells = static_cast<i32>(std::lround(std::sqrt(tris / 2.0)));
    p.a = terrain(cells, 7, ground);
    p.b = terrain(cells + 1, 8, design);
  }
  return p;
}

// One surface of a call, with room to grow.
struct Side {
  std::vector<f64> pt;
  std::vector<i32> t, nb, out;
  i32 n, nmax, nt, ntmax, nout = 0;
  explicit Side(const Terrain& s) {
    n = s.n, nmax = s.n + 8 * s.nt, nt = s.nt, ntmax = 4 * s.nt;
    pt = s.pt, pt.resize(3 * static_cast<size_t>(nmax));
    t = s.t, t.resize(3 * static_cast<size_t>(ntmax));
    nb = s.nb, nb.resize(3 * static_cast<size_t>(ntmax));
    out.assign(8 * s.ol.size() + 64, 0);
  }
};

void BM_Regions(benchmark::State& state) {
  const Pair& s = surfaces(static_cast<i32>(state.range(0)));
  const bool plain = state.range(1) != 0;
  i32 nr = 0, nil = 0, rc = 0;
  for (auto _ : state) {
    state.PauseTiming();
    Side a(s.a), b(s.b);
    std::vector<i32> c(64), scratch(64), pa(2 * static_cast<size_t>(a.ntmax)),
        pb(2 * static_cast<size_t>(b.ntmax)), rl(200000), rt(2 * 5000), il(200000);
    std::vector<f64> av(2 * 5000);
    i32 nrl = 0;
    state.ResumeTiming();
    if (!plain) {
      rc = tarvik::SJ_REGIONS_BY_INTERSECTION(
          a.pt.data(), 3, 1, 2, 3, a.n, a.nmax, a.t.data(), a.nb.data(), a.nt, a.ntmax,
          s.a.ol.data(), static_cast<i32>(s.a.ol.size()), b.pt.data(), 3, 1, 2, 3, b.n, b.nmax,
          c.data(), b.t.data(), b.nb.data(), b.nt, b.ntmax, s.b.ol.data(),
          static_cast<i32>(s.b.ol.size()), 0.001, scratch.data(), pa.data(), 32, pb.data(), nullptr,
          0, a.out.data(), a.nout, static_cast<i32>(a.out.size()), b.out.data(), b.nout,
          static_cast<i32>(b.out.size()), rl.data(), nrl, 200000, rt.data(), nr, 5000, av.data(),
          il.data(), nil);
    } else {
      // The stage's own steps by their plain loops (no clip: the outlines
      // as they are).
      a.out.assign(s.a.ol.begin(), s.a.ol.end()), a.out.resize(8 * s.a.ol.size() + 64);
      b.out.assign(s.b.ol.begin(), s.b.ol.end()), b.out.resize(8 * s.b.ol.size() + 64);
      i32 npa = 0, npb = 0;
      const i32 na0 = a.n, nb0 = b.n;
      tarvik::SJ_INTERSECT_TRIANGLE_PAIRS_plain(
          a.pt.data(), 3, 1, 2, 3, a.n, a.nmax, a.t.data(), a.nt, b.pt.data(), 3, 1, 2, 3, b.n,
          b.nmax, b.t.data(), b.nt, pa.data(), npa, a.ntmax, pb.data(), npb, b.ntmax,
          tarvik::kIntersectionTol, tarvik::kIntersectionTol, rc);
      tarvik::SJ_INSERT_LINES_INTO_SURFACE_plain(a.pt.data(), 3, 1, 2, na0, a.n, a.t.data(),
                                                 a.nb.data(), a.nt, a.ntmax, pa.data(), npa,
                                                 tarvik::kIntersectionTol, rc);
      tarvik::SJ_INSERT_LINES_INTO_SURFACE_plain(b.pt.data(), 3, 1, 2, nb0, b.n, b.t.data(),
                                                 b.nb.data(), b.nt, b.ntmax, pb.data(), npb,
                                                 tarvik::kIntersectionTol, rc);
      nil = 2 * npb;
    }
    benchmark::DoNotOptimize(nr);
  }
  state.counters["status"] = rc;
  state.counters["segments"] = nil;
  state.counters["regions"] = nr;
  state.counters["triangles"] = s.a.nt;
}

BENCHMARK(BM_Regions)->Args({20000, 0})->Args({200000, 0})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Regions)->Args({20000, 1})->Unit(benchmark::kMillisecond)->Iterations(1);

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

void BM_CgalIntersection(benchmark::State& state) {
  const Pair& s = surfaces(static_cast<i32>(state.range(0)));
  const Mesh a = mesh_of(s.a), b = mesh_of(s.b);
  size_t points = 0;
  for (auto _ : state) {
    std::vector<std::vector<K::Point_3>> polylines;
    CGAL::Polygon_mesh_processing::surface_intersection(a, b, std::back_inserter(polylines));
    points = 0;
    for (const auto& l : polylines) points += l.size();
    benchmark::DoNotOptimize(polylines.data());
  }
  state.counters["line_points"] = static_cast<double>(points);
  state.counters["triangles"] = s.a.nt;
}
BENCHMARK(BM_CgalIntersection)->Arg(20000)->Arg(200000)->Unit(benchmark::kMillisecond);
#endif

}  // namespace
