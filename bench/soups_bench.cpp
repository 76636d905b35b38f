// The three soup conversions on a triangulated jittered grid of about a
// million faces (708 x 708 cells, 1,002,528 faces, 502,681 points):
//   faces    the face soup (3 corner copies per face, shuffled) to points and
//            clockwise triangles (the body of QX_IX_D3TR);
//   segments the mesh's 1,503,432 edges as a shuffled segment soup to points,
//            segments and the triangles of three segments (QX_IX_D2TR);
//   edges    the triangle table back to its distinct edges with their
//            coordinates (QX_IX_TRD2).
// The plain ways (table scans) run on small meshes only: they are quadratic.
// Every corner copy is exact, as one drawing program writes them; the
// merge_jitter variant moves every copy by up to a quarter of the tolerance,
// whereupon runs of x within tolerance chain across neighbouring points and
// some copies of a point stay apart (the sort's run rule).
//
// Counters: per_face is the time per face of the mesh.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <random>
#include <vector>

#include "tin/construct/soups.hpp"

#ifdef TARVIK_BENCH_CGAL
#include <CGAL/Exact_predicates_inexact_constructions_kernel.h>
#include <CGAL/Polygon_mesh_processing/repair_polygon_soup.h>
#endif

namespace {

using tarvik::f64;
using tarvik::i32;

constexpr f64 kTol = 0.001;

struct Mesh {
  i32 cells = 0;
  std::vector<f64> face_soup;     // x, y, z per corner
  std::vector<f64> segment_soup;  // x, y per end
  i32 faces = 0;
};

const Mesh& mesh(i32 cells, bool jitter_copies = false) {
  static std::vector<Mesh> cache[2];
  for (const Mesh& m : cache[jitter_copies])
    if (m.cells == cells) return m;
  std::mt19937 rng(42);
  std::uniform_real_distribution<f64> jitter(-0.3, 0.3), wiggle(-kTol / 4, kTol / 4);
  const i32 side = cells + 1;
  std::vector<std::array<f64, 3>> node(static_cast<size_t>(side) * side);
  for (i32 j = 0; j < side; ++j)
    for (i32 i = 0; i < side; ++i)
      node[static_cast<size_t>(j) * side + i] = {1000.0 + i + jitter(rng), 5000.0 + j + jitter(rng),
                                                 0.01 * i * j};
  std::vector<std::array<i32, 3>> tri;
  std::vector<std::array<i32, 2>> seg;
  for (i32 j = 0; j < cells; ++j)
    for (i32 i = 0; i < cells; ++i) {
      const i32 a = j * side + i, b = a + 1, c = a + side, d = c + 1;
      tri.push_back({a, b, d});
      tri.push_back({a, d, c});
      seg.push_back({a, b});
      seg.push_back({a, d});
      seg.push_back({a, c});
      if (i == cells - 1) seg.push_back({b, d});
      if (j == cells - 1) seg.push_back({c, d});
    }
  std::shuffle(tri.begin(), tri.end(), rng);
  std::shuffle(seg.begin(), seg.end(), rng);
  Mesh m;
  m.cells = cells;
  m.faces = static_cast<i32>(tri.size());
  auto corner = [&](i32 v, bool z, std::vector<f64>& out) {
    const bool exact = !jitter_copies;
    out.push_back(node[v][0] + (exact ? 0.0 : wiggle(rng)));
    out.push_back(node[v][1] + (exact ? 0.0 : wiggle(rng)));
    if (z) out.push_back(node[v][2]);
  };
  for (const auto& t : tri)
    for (const i32 v : t) corner(v, true, m.face_soup);
  for (const auto& s : seg)
    for (const i32 v : s) corner(v, false, m.segment_soup);
  cache[jitter_copies].push_back(std::move(m));
  return cache[jitter_copies].back();
}

struct Tables {
  std::vector<f64> p;
  std::vector<i32> t, w1, w2, e;
  i32 n = 0, nt = 0;
};

// The face conversion with the plain twins: the sort through the point
// table and the search of the point map for each corner's new number.
void faces_plain(const f64* src, i32 nv, Tables& r) {
  std::copy(src, src + 3 * static_cast<size_t>(nv), r.p.begin());
  r.n = nv;
  r.nt = nv / 3;
  for (i32 k = 0; k < nv; ++k) r.t[k] = k + 1;
  tarvik::UT_MERGE_EQUAL_POINTS_plain(r.p.data(), 3, 1, 2, r.n, kTol, r.w1.data(), r.w2.data());
  tarvik::UT_RENUMBER_MERGED(r.t.data(), 3, r.nt, r.w2.data());
  tarvik::UT_DROP_MERGED(r.w2.data(), r.n);
  tarvik::UT_COMPACT_VERTICES_plain(r.p.data(), 3, r.t.data(), 3, r.nt, r.w2.data(), r.n);
}

void BM_Faces(benchmark::State& state) {
  const Mesh& m = mesh(static_cast<i32>(state.range(0)), state.range(2) != 0);
  const bool plain = state.range(1) != 0;
  const i32 nv = static_cast<i32>(m.face_soup.size() / 3);
  Tables r;
  r.p.resize(3 * static_cast<size_t>(nv));
  r.t.resize(nv);
  r.w1.resize(nv);
  r.w2.resize(nv);
  for (auto _ : state) {
    if (plain)
      faces_plain(m.face_soup.data(), nv, r);
    else
      tarvik::UT_INDEX_TRIANGLE_SOUP(m.face_soup.data(), 3, nv, r.p.data(), r.n, r.t.data(), r.nt,
                                     r.w1.data(), r.w2.data(), kTol);
    benchmark::DoNotOptimize(r.t.data());
  }
  state.counters["per_face"] =
      benchmark::Counter(static_cast<f64>(m.faces), benchmark::Counter::kIsIterationInvariantRate |
                                                        benchmark::Counter::kInvert);
  state.counters["points"] = r.n;
}

void BM_Segments(benchmark::State& state) {
  const Mesh& m = mesh(static_cast<i32>(state.range(0)));
  const bool plain = state.range(1) != 0;
  const i32 nv = static_cast<i32>(m.segment_soup.size() / 2);
  Tables r;
  r.p.resize(2 * static_cast<size_t>(nv));
  const i32 ntmax = 2 * m.faces;
  r.t.resize(3 * static_cast<size_t>(ntmax));
  r.w1.resize(nv);
  r.w2.resize(nv);
  r.e.resize(nv);
  for (auto _ : state) {
    r.nt = 0;
    if (!plain) {
      tarvik::UT_TRIANGLES_FROM_LINE_SOUP(m.segment_soup.data(), 2, nv, r.p.data(), r.n, r.t.data(),
                                          r.nt, ntmax, r.w1.data(), r.w2.data(), r.e.data(), kTol);
    } else {
      // The same steps with the plain triangle search.
      std::copy(m.segment_soup.begin(), m.segment_soup.end(), r.p.begin());
      r.n = nv;
      i32 status = 0, ne = 0;
      tarvik::UT_INDEX_ELEMENTS(r.p.data(), 2, r.n, r.e.data(), 2, ne, status, kTol, r.w1.data(),
                                r.w2.data());
      tarvik::UT_TRIANGLES_FROM_SEGMENTS_plain(r.e.data(), ne, r.t.data(), r.nt, ntmax, status);
    }
    benchmark::DoNotOptimize(r.t.data());
  }
  state.counters["per_face"] =
      benchmark::Counter(static_cast<f64>(m.faces), benchmark::Counter::kIsIterationInvariantRate |
                                                        benchmark::Counter::kInvert);
  state.counters["triangles"] = r.nt;
}

void BM_Edges(benchmark::State& state) {
  const Mesh& m = mesh(static_cast<i32>(state.range(0)));
  const bool plain = state.range(1) != 0;
  const i32 nv = static_cast<i32>(m.face_soup.size() / 3);
  Tables r;
  r.p.resize(3 * static_cast<size_t>(nv));
  r.t.resize(nv);
  r.w1.resize(nv);
  r.w2.resize(nv);
  tarvik::UT_INDEX_TRIANGLE_SOUP(m.face_soup.data(), 3, nv, r.p.data(), r.n, r.t.data(), r.nt,
                                 r.w1.data(), r.w2.data(), kTol);
  const i32 maxe = 3 * r.nt;
  std::vector<i32> edges(2 * static_cast<size_t>(maxe));
  std::vector<f64> xyz(3 * 2 * static_cast<size_t>(maxe));
  i32 ne = 0;
  for (auto _ : state) {
    if (plain)
      tarvik::UT_TRIANGLE_EDGES_plain(r.t.data(), r.nt, edges.data(), ne, maxe, r.p.data(), 3, 1, 2,
                                      3, xyz.data(), 3);
    else
      tarvik::UT_TRIANGLE_EDGES(r.t.data(), r.nt, edges.data(), ne, maxe, r.p.data(), 3, 1, 2, 3,
                                xyz.data(), 3);
    benchmark::DoNotOptimize(edges.data());
  }
  state.counters["per_face"] =
      benchmark::Counter(static_cast<f64>(m.faces), benchmark::Counter::kIsIterationInvariantRate |
                                                        benchmark::Counter::kInvert);
  state.counters["edges"] = ne;
}

#ifdef TARVIK_BENCH_CGAL
// CGAL's merge of duplicate points of a polygon soup (exact duplicates only,
// no tolerance) on the same face soup, the points and faces copied in
// outside the timing.
void BM_CgalMergeDuplicates(benchmark::State& state) {
  const Mesh& m = mesh(static_cast<i32>(state.range(0)));
  using Point = CGAL::Exact_predicates_inexact_constructions_kernel::Point_3;
  const size_t nv = m.face_soup.size() / 3;
  size_t merged = 0;
  for (auto _ : state) {
    state.PauseTiming();
    std::vector<Point> points(nv);
    for (size_t i = 0; i < nv; ++i)
      points[i] = Point(m.face_soup[3 * i], m.face_soup[3 * i + 1], m.face_soup[3 * i + 2]);
    std::vector<std::array<size_t, 3>> polygons(nv / 3);
    for (size_t f = 0; f < nv / 3; ++f) polygons[f] = {3 * f, 3 * f + 1, 3 * f + 2};
    state.ResumeTiming();
    merged =
        CGAL::Polygon_mesh_processing::merge_duplicate_points_in_polygon_soup(points, polygons);
    benchmark::DoNotOptimize(polygons.data());
  }
  state.counters["per_face"] =
      benchmark::Counter(static_cast<f64>(m.faces), benchmark::Counter::kIsIterationInvariantRate |
                                                        benchmark::Counter::kInvert);
  state.counters["merged"] = static_cast<f64>(merged);
}
BENCHMARK(BM_CgalMergeDuplicates)->Arg(708)->MinTime(2.0)->Unit(benchmark::kMillisecond);
#endif

}  // namespace

// Arguments: cells per side, plain (1) or not, and for faces jittered
// copies (1) or exact ones.
BENCHMARK(BM_Faces)
    ->ArgNames({"cells", "plain", "jitter"})
    ->Args({70, 0, 0})
    ->Args({224, 0, 0})
    ->Args({708, 0, 0})
    ->Args({708, 0, 1})
    ->Args({70, 1, 0})
    ->MinTime(2.0)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Segments)
    ->ArgNames({"cells", "plain"})
    ->Args({70, 0})
    ->Args({224, 0})
    ->Args({708, 0})
    ->Args({70, 1})
    ->MinTime(2.0)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Edges)
    ->ArgNames({"cells", "plain"})
    ->Args({70, 0})
    ->Args({224, 0})
    ->Args({708, 0})
    ->Args({70, 1})
    ->MinTime(2.0)
    ->Unit(benchmark::kMillisecond);
