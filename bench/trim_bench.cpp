// Trimming a terrain TIN to a region and cutting the region out (the bodies
// of QX_JN_MTR5 and QX_JN_MTV5, mode 2: the region embedded as breaklines
// with surface heights): a Delaunay TIN of jittered lattice points (side 100:
// about 20,000 triangles; side 317: about 200,000) and a non-convex star of
// 200 vertices reaching over two thirds of it. Next to it, when CGAL was
// found at configure time, CGAL's Polygon_mesh_processing::clip of the same
// surface (a Surface_mesh with the same heights) by the closed vertical
// prism over the same polygon.
//
// Each run starts from a copy of the TIN made while the timing is paused.
// The counter triangles_left checks that the results are alike in size.
#include <benchmark/benchmark.h>

#include <cmath>
#include <map>
#include <random>
#include <utility>
#include <vector>

#include "compare/compare.hpp"
#include "terrain.hpp"
#include "tin/tin.hpp"

#ifdef TARVIK_BENCH_CGAL
#include <CGAL/Exact_predicates_inexact_constructions_kernel.h>
#include <CGAL/Polygon_mesh_processing/clip.h>
#include <CGAL/Polygon_mesh_processing/orientation.h>
#include <CGAL/Polygon_mesh_processing/triangulate_faces.h>
#include <CGAL/Surface_mesh.h>
#endif

namespace {

using tarvik::f64;
using tarvik::i32;

constexpr i32 kStarVertices = 200;
constexpr f64 kSpacing = 10.0;

f64 height(f64 x, f64 y) {
  return 50.0 * std::sin(x / 150.0) * std::cos(y / 170.0) + 20.0 * std::sin(x / 37.0 + y / 53.0);
}

// The TIN of side x side jittered lattice points, its outline, and the
// region polygon (x, y pairs, not closed).
struct Input {
  std::vector<f64> pt;
  std::vector<i32> t, nb, outline;
  i32 n = 0, nt = 0, nol = 0;
  std::vector<f64> star;
  f64 zmin = 1e300, zmax = -1e300;
};

const Input& input(i32 side) {
  static std::map<i32, Input> cache;
  auto it = cache.find(side);
  if (it != cache.end()) return it->second;
  Input& s = cache[side];
  std::mt19937_64 gen(99);
  bench_terrain::Terrain g = bench_terrain::delaunay_terrain(side, kSpacing, height, gen);
  s.n = g.n;
  s.nt = g.nt;
  s.pt = std::move(g.pt);
  s.t = std::move(g.tr);
  s.nb = std::move(g.nb);
  s.zmin = g.zmin;
  s.zmax = g.zmax;
  s.outline.assign(200000, 0);
  std::vector<i32> pairs(400000);
  tarvik::TIN_BOUNDARY_RINGS(s.t.data(), s.nt, s.nb.data(), s.outline.data(), s.nol, 200000,
                             pairs.data());
  // The star: radii alternating between 0.36 and 0.22 of the width, with
  // angles and radii jittered, about the centre.
  const f64 w = kSpacing * (side - 1), c = w / 2;
  std::uniform_real_distribution<f64> wob(-0.2, 0.2);
  for (i32 k = 0; k < kStarVertices; ++k) {
    const f64 a = (k + wob(gen)) * 6.283185307179586 / kStarVertices;
    const f64 r = w * ((k % 2 == 0 ? 0.36 : 0.22) + 0.02 * wob(gen));
    s.star.push_back(c + r * std::cos(a));
    s.star.push_back(c - r * std::sin(a));
  }
  return s;
}

// The arrays of one trim, refilled from the input before each run.
struct Trim {
  std::vector<f64> pt;
  std::vector<i32> t, nb, ol, w, c, order;
  std::vector<f64> r;
  i32 n = 0, nmax = 0, nt = 0, ntmax = 0, nol = 0, olcap = 0, wcap = 0, nc = 0, ccap = 0;
  explicit Trim(const Input& in) {
    nmax = in.n + 4 + 50000;
    ntmax = in.nt + 200000;
    olcap = 100000;
    wcap = 2000000;
    ccap = 200000;
    pt.assign(3 * static_cast<size_t>(nmax), 0.0);
    t.assign(3 * static_cast<size_t>(ntmax), 0);
    nb.assign(3 * static_cast<size_t>(ntmax), 0);
    ol.assign(olcap, 0);
    w.assign(2 * static_cast<size_t>(wcap), 0);
    c.assign(ccap, 0);
    order.assign(nmax, 0);
    r = in.star;
    r.insert(r.end(), {-999999998.0, 0.0});
  }
  void reset(const Input& in) {
    std::copy(in.pt.begin(), in.pt.end(), pt.begin());
    std::copy(in.t.begin(), in.t.begin() + 3 * in.nt, t.begin());
    std::copy(in.nb.begin(), in.nb.begin() + 3 * in.nt, nb.begin());
    std::copy(in.outline.begin(), in.outline.begin() + in.nol, ol.begin());
    n = in.n + 4;
    nt = in.nt;
    nol = in.nol;
  }
  i32 run(bool keep_inside) {
    auto f = keep_inside ? tarvik::RGN_TRIM_KEEP_INSIDE : tarvik::RGN_TRIM_KEEP_OUTSIDE;
    return f(pt.data(), 3, 1, 2, 3, n, nmax, t.data(), nb.data(), nt, ntmax, ol.data(), nol, olcap,
             w.data(), wcap, r.data(), 2, static_cast<i32>(r.size()) / 2, c.data(), nc, ccap,
             order.data(), 0.0001, 2);
  }
};

void run_trim(benchmark::State& state, bool keep_inside) {
  const Input& in = input(static_cast<i32>(state.range(0)));
  Trim tr(in);
  i32 status = 0;
  for (auto _ : state) {
    state.PauseTiming();
    tr.reset(in);
    state.ResumeTiming();
    status = tr.run(keep_inside);
    benchmark::DoNotOptimize(tr.t.data());
  }
  if (status != 0) state.SkipWithError("the trim failed");
  state.counters["triangles_in"] = in.nt;
  state.counters["triangles_left"] = tr.nt;
  f64 area = 0.0;
  for (i32 k = 0; k < tr.nt; ++k) {
    const f64* a = &tr.pt[3 * (tr.t[3 * k] - 1)];
    const f64* b = &tr.pt[3 * (tr.t[3 * k + 1] - 1)];
    const f64* c = &tr.pt[3 * (tr.t[3 * k + 2] - 1)];
    area -= ((b[0] - a[0]) * (c[1] - a[1]) - (b[1] - a[1]) * (c[0] - a[0])) / 2.0;
  }
  state.counters["area_left"] = area;
}

void BM_TrimToRegion(benchmark::State& state) { run_trim(state, true); }
void BM_CutRegionOut(benchmark::State& state) { run_trim(state, false); }
BENCHMARK(BM_TrimToRegion)->Arg(100)->Arg(317)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CutRegionOut)->Arg(100)->Arg(317)->Unit(benchmark::kMillisecond);

#ifdef TARVIK_BENCH_CGAL
using K = CGAL::Exact_predicates_inexact_constructions_kernel;
using Mesh = CGAL::Surface_mesh<K::Point_3>;
namespace PMP = CGAL::Polygon_mesh_processing;

Mesh surface_mesh(const Input& in) {
  Mesh m;
  std::vector<Mesh::Vertex_index> v(in.n);
  for (i32 i = 0; i < in.n; ++i)
    v[i] = m.add_vertex(K::Point_3(in.pt[3 * i], in.pt[3 * i + 1], in.pt[3 * i + 2]));
  // The TIN's triangles are clockwise in plan: reversed for upward normals.
  for (i32 k = 0; k < in.nt; ++k)
    m.add_face(v[in.t[3 * k] - 1], v[in.t[3 * k + 2] - 1], v[in.t[3 * k + 1] - 1]);
  return m;
}

// The closed prism over the star from below the lowest to above the highest
// height, outward normals, triangulated.
Mesh prism(const Input& in) {
  Mesh m;
  const f64 z0 = in.zmin - 10, z1 = in.zmax + 10;
  std::vector<Mesh::Vertex_index> lo, hi;
  for (i32 k = 0; k < kStarVertices; ++k) {
    lo.push_back(m.add_vertex(K::Point_3(in.star[2 * k], in.star[2 * k + 1], z0)));
    hi.push_back(m.add_vertex(K::Point_3(in.star[2 * k], in.star[2 * k + 1], z1)));
  }
  // The star runs clockwise (angles grow, y = c - r sin a).
  std::vector<Mesh::Vertex_index> top(hi.rbegin(), hi.rend());
  m.add_face(top);
  m.add_face(lo);
  for (i32 k = 0; k < kStarVertices; ++k) {
    const i32 j = (k + 1) % kStarVertices;
    m.add_face(lo[j], lo[k], hi[k], hi[j]);
  }
  PMP::triangulate_faces(m);
  PMP::orient_to_bound_a_volume(m);
  return m;
}

void BM_CgalClipByPrism(benchmark::State& state) {
  const Input& in = input(static_cast<i32>(state.range(0)));
  const Mesh surface = surface_mesh(in);
  Mesh clipper = prism(in);
  std::size_t left = 0;
  f64 area = 0.0;
  for (auto _ : state) {
    state.PauseTiming();
    Mesh m = surface;
    state.ResumeTiming();
    PMP::clip(m, clipper);
    left = m.number_of_faces();
    state.PauseTiming();
    area = 0.0;
    for (auto f : m.faces()) {
      auto h = m.halfedge(f);
      const auto& a = m.point(m.source(h));
      const auto& b = m.point(m.target(h));
      const auto& c = m.point(m.target(m.next(h)));
      area += ((b.x() - a.x()) * (c.y() - a.y()) - (b.y() - a.y()) * (c.x() - a.x())) / 2.0;
    }
    m.clear();
    state.ResumeTiming();
  }
  state.counters["triangles_in"] = in.nt;
  state.counters["triangles_left"] = static_cast<f64>(left);
  state.counters["area_left"] = area;
}
BENCHMARK(BM_CgalClipByPrism)->Arg(100)->Arg(317)->Unit(benchmark::kMillisecond);
#endif

}  // namespace
