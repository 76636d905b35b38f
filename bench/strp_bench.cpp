// Embedding breaklines into an existing TIN (the body of QX_J_STRP): 100
// non-crossing breaklines of 100 segments each, all of whose 10,100
// vertices are new points, into the Delaunay TIN of 1M uniform points. Next
// to it, when CGAL was found at configure time, CGAL's
// Constrained_Delaunay_triangulation_2 (exact predicates) of the same 1M
// points receiving the same vertices and segments as constraints.
//
// Both start from a triangulation made outside the timing and copied in
// (paused) before each run. The counter segments_per_ms is the rate of
// breakline segments embedded.
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

#include "tin/construct/grid_tri.hpp"
#include "tin/tin.hpp"

#ifdef TARVIK_BENCH_CGAL
#include <CGAL/Constrained_Delaunay_triangulation_2.h>
#include <CGAL/Exact_predicates_inexact_constructions_kernel.h>
#include <CGAL/Triangulation_vertex_base_with_info_2.h>
#endif

namespace {

using tarvik::f64;
using tarvik::i32;
using tarvik::i8;

constexpr i32 kPoints = 1000000;
constexpr i32 kLines = 100;
constexpr i32 kSegments = 100;

// The TIN of the uniform points in [0, 1000)^2 (z a gentle slope), its
// outline, and the breaklines: line l in the band around y = 10 l + 5, from
// x = 3 to 997 with a wave of amplitude 3, its vertices new points after
// the TIN's.
struct Input {
  std::vector<f64> pt;  // x, y, z of the TIN's points, then the lines'
  std::vector<i32> t, nb;
  i32 nt = 0;
  std::vector<i32> outline;
  std::vector<i32> lines;
  i32 n = kPoints;  // the TIN's points
  i32 total = 0;    // with the lines' vertices
};

const Input& input() {
  static Input in;
  if (in.total != 0) return in;
  std::mt19937_64 gen(20240612);
  std::uniform_real_distribution<f64> u(0.0, 1000.0);
  const i32 nlv = kLines * (kSegments + 1);
  in.pt.resize(3 * static_cast<size_t>(kPoints + 4 + nlv));
  for (i32 i = 0; i < kPoints; ++i) {
    const f64 x = u(gen), y = u(gen);
    in.pt[3 * i] = x;
    in.pt[3 * i + 1] = y;
    in.pt[3 * i + 2] = 0.01 * x + 0.02 * y;
  }
  std::vector<i8> fl(kPoints + 4, 0);
  const i32 ntmax = 2 * kPoints + 10;
  in.t.resize(3 * static_cast<size_t>(ntmax));
  in.nb.resize(3 * static_cast<size_t>(ntmax));
  tarvik::TIN_TRIANGULATE_SIMPLE(in.pt.data(), 3, 1, 2, kPoints, fl.data(), 0.0001, 5, 3,
                                 in.t.data(), in.nb.data(), in.nt, ntmax, nullptr);
  in.outline.resize(100000);
  std::vector<i32> pairs(2 * in.outline.size());
  i32 count = 0;
  tarvik::TIN_BOUNDARY_PARTS(in.t.data(), in.nb.data(), in.nt, in.outline.data(), count,
                             static_cast<i32>(in.outline.size()), pairs.data());
  in.outline.resize(count);
  // The lines' vertices follow the TIN's points (the frame corners of the
  // triangulation are overwritten).
  i32 p = kPoints;
  for (i32 l = 0; l < kLines; ++l) {
    if (l > 0) in.lines.push_back(0);
    for (i32 k = 0; k <= kSegments; ++k) {
      const f64 x = 3.0 + 994.0 * k / kSegments;
      const f64 y = 10.0 * l + 5.0 + 3.0 * std::sin(0.37 * k + l);
      in.pt[3 * p] = x;
      in.pt[3 * p + 1] = y;
      in.pt[3 * p + 2] = tarvik::kNoValue;
      in.lines.push_back(++p);
    }
  }
  in.total = p;
  return in;
}

void segment_rate(benchmark::State& state) {
  state.counters["segments_per_ms"] =
      benchmark::Counter(static_cast<double>(kLines) * kSegments / 1000.0,
                         benchmark::Counter::kIsIterationInvariantRate);
}

// TIN_EMBED_BREAKLINES, the body of QX_J_STRP.
void BM_Strp(benchmark::State& state) {
  const Input& in = input();
  const i32 nmax = in.total + 10000, ntmax = in.nt + 3 * (in.total - in.n) + 10000;
  const i32 capa = static_cast<i32>(in.outline.size()) + 10000;
  const i32 capl = static_cast<i32>(in.lines.size()) + 100000;
  std::vector<f64> pt(3 * static_cast<size_t>(nmax));
  std::vector<i8> fl(nmax);
  std::vector<i32> t(3 * static_cast<size_t>(ntmax)), nb(3 * static_cast<size_t>(ntmax));
  std::vector<i32> a(capa), l(capl);
  i32 r = 0, nt = 0, missing = 0;
  for (auto _ : state) {
    state.PauseTiming();
    std::copy(in.pt.begin(), in.pt.begin() + 3 * static_cast<size_t>(in.total), pt.begin());
    std::fill(fl.begin(), fl.end(), i8{0});
    std::copy(in.t.begin(), in.t.begin() + 3 * static_cast<size_t>(in.nt), t.begin());
    std::copy(in.nb.begin(), in.nb.begin() + 3 * static_cast<size_t>(in.nt), nb.begin());
    std::copy(in.outline.begin(), in.outline.end(), a.begin());
    std::copy(in.lines.begin(), in.lines.end(), l.begin());
    i32 n = in.total, na = static_cast<i32>(in.outline.size());
    i32 nl = static_cast<i32>(in.lines.size());
    nt = in.nt;
    state.ResumeTiming();
    r = tarvik::TIN_EMBED_BREAKLINES(pt.data(), 3, 1, 2, 3, fl.data(), n, nmax, t.data(), nb.data(),
                                     nt, ntmax, a.data(), na, capa, l.data(), nl, capl, 0.0001);
    benchmark::DoNotOptimize(nt);
    state.PauseTiming();
    missing = 0;
    for (i32 j = 0; j < nl; ++j) missing += l[j] < 0;
    state.ResumeTiming();
  }
  state.counters["result"] = r;
  state.counters["triangles"] = nt;
  state.counters["missing"] = missing;
  segment_rate(state);
}
BENCHMARK(BM_Strp)->Unit(benchmark::kMillisecond)->Iterations(3);

#ifdef TARVIK_BENCH_CGAL
using K = CGAL::Exact_predicates_inexact_constructions_kernel;
using Vb = CGAL::Triangulation_vertex_base_with_info_2<i32, K>;
using Fb = CGAL::Constrained_triangulation_face_base_2<K>;
using Tds = CGAL::Triangulation_data_structure_2<Vb, Fb>;
using CDT = CGAL::Constrained_Delaunay_triangulation_2<K, Tds, CGAL::Exact_predicates_tag>;

// CGAL: the TIN's points triangulated outside the timing, then the lines'
// vertices inserted and their segments made constraints.
void BM_Cgal(benchmark::State& state) {
  const Input& in = input();
  CDT base;
  {
    std::vector<std::pair<K::Point_2, i32>> p;
    p.reserve(in.n);
    for (i32 i = 0; i < in.n; ++i) p.push_back({K::Point_2(in.pt[3 * i], in.pt[3 * i + 1]), i + 1});
    base.insert(p.begin(), p.end());
  }
  size_t faces = 0;
  for (auto _ : state) {
    state.PauseTiming();
    CDT cdt(base);
    state.ResumeTiming();
    CDT::Vertex_handle prev;
    for (const i32 v : in.lines) {
      if (v == 0) {
        prev = CDT::Vertex_handle();
        continue;
      }
      CDT::Vertex_handle h =
          cdt.insert(K::Point_2(in.pt[3 * (v - 1)], in.pt[3 * (v - 1) + 1]),
                     prev == CDT::Vertex_handle() ? CDT::Face_handle() : prev->face());
      if (prev != CDT::Vertex_handle()) cdt.insert_constraint(prev, h);
      prev = h;
    }
    faces = cdt.number_of_faces();
    benchmark::DoNotOptimize(faces);
    state.PauseTiming();
    cdt.clear();
    state.ResumeTiming();
  }
  state.counters["triangles"] = static_cast<double>(faces);
  segment_rate(state);
}
BENCHMARK(BM_Cgal)->Unit(benchmark::kMillisecond)->Iterations(3);
#endif

}  // namespace
