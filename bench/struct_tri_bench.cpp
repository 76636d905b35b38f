// The structural triangulation (the body of QX_JZ_STRI) and the
// triangulation of active points (QX_J_TRP) on about 1.1 million vertices:
// 1M uniform points and 1,000 non-crossing structural lines of 100 vertices
// each. Next to them, when CGAL was found at configure time, CGAL's
// Constrained_Delaunay_triangulation_2 (exact predicates) of the same points
// and constraints in the same run.
//
// QX_JZ_STRI runs in its hull mode (2) and its ring mode (3, a square ring
// around the points) with the lines as structural lines (BM_StriVsCgal
// also without a boundary, mode 1); QX_J_TRP triangulates the same vertices
// inside the square ring (its polygon mode; it takes no structural lines).
// Each is compared with CGAL's triangles once, outside the timing: the
// counter cgal_diff is the number of triangles found in one result and not
// in the other (0: the same triangulation).
//
// The counter per_vertex is the time per input vertex; the input tables are
// copied in outside the timing. BM_StriVsCgal reads the structural
// triangulation against CGAL call for call in one process, with glibc as it
// comes and with CGAL kept warm (its freed memory kept by glibc). The label
// of every BM_Stri and BM_StriVsCgal row is a hash of what the last call
// wrote (status, tables, points, flags, noded boundary and lines, records),
// to be checked against the hash printed before a change.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <random>
#include <vector>

#include "peer_timing.hpp"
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
using Tri = std::array<i32, 3>;

constexpr i32 kPoints = 1000000;
constexpr i32 kLines = 1000;
constexpr i32 kPerLine = 100;

// The vertices (x, y, z): the uniform points in [0, 1000)^2, then the line
// vertices, line l in the band of height 1 around y = l + 0.5, from x = 5
// to 995 with a wave of amplitude 0.3; the structural lines as an IndexList;
// the square ring around all of them as its last four points.
struct Input {
  std::vector<f64> xyz;
  std::vector<i32> lines;
  std::vector<i32> ring;
  i32 n = 0;
};

const Input& input() {
  static Input in;
  if (in.n != 0) return in;
  std::mt19937_64 gen(20240611);
  std::uniform_real_distribution<f64> u(0.0, 1000.0);
  auto add = [&](f64 x, f64 y) {
    in.xyz.insert(in.xyz.end(), {x, y, 0.01 * x + 0.02 * y});
    return ++in.n;
  };
  for (i32 i = 0; i < kPoints; ++i) {
    const f64 x = u(gen);
    add(x, u(gen));
  }
  for (i32 l = 0; l < kLines; ++l) {
    if (l > 0) in.lines.push_back(0);
    for (i32 k = 0; k < kPerLine; ++k)
      in.lines.push_back(
          add(5.0 + 990.0 * k / (kPerLine - 1), l + 0.5 + 0.3 * std::sin(0.7 * k + l)));
  }
  const i32 c1 = add(-1, -1), c2 = add(-1, 1001), c3 = add(1001, 1001), c4 = add(1001, -1);
  in.ring = {c1, c2, c3, c4, c1};
  return in;
}

// Triangles as vertex triples turned to start at their smallest vertex.
std::vector<Tri> sorted_triangles(const std::vector<i32>& t, i32 nt) {
  std::vector<Tri> s;
  s.reserve(nt);
  for (i32 j = 0; j < nt; ++j) {
    Tri a = {t[3 * j], t[3 * j + 1], t[3 * j + 2]};
    std::rotate(a.begin(), std::min_element(a.begin(), a.end()), a.end());
    s.push_back(a);
  }
  std::sort(s.begin(), s.end());
  return s;
}

#ifdef TARVIK_BENCH_CGAL
using K = CGAL::Exact_predicates_inexact_constructions_kernel;
using Vb = CGAL::Triangulation_vertex_base_with_info_2<i32, K>;
using Fb = CGAL::Constrained_triangulation_face_base_2<K>;
using Tds = CGAL::Triangulation_data_structure_2<Vb, Fb>;
using CDT = CGAL::Constrained_Delaunay_triangulation_2<K, Tds, CGAL::Exact_predicates_tag>;

// CGAL's triangulation of the points 1..count with the segments of the
// given lists as constraints.
void cgal_triangulate(CDT& cdt, i32 count, const std::vector<const std::vector<i32>*>& lists) {
  const Input& in = input();
  std::vector<std::pair<K::Point_2, i32>> p;
  p.reserve(count);
  for (i32 i = 0; i < count; ++i)
    p.push_back({K::Point_2(in.xyz[3 * i], in.xyz[3 * i + 1]), i + 1});
  cdt.insert(p.begin(), p.end());
  std::vector<CDT::Vertex_handle> vh(count + 1);
  for (auto v = cdt.finite_vertices_begin(); v != cdt.finite_vertices_end(); ++v) vh[v->info()] = v;
  for (const std::vector<i32>* l : lists)
    for (size_t i = 0; i + 1 < l->size(); ++i)
      if ((*l)[i] > 0 && (*l)[i + 1] > 0) cdt.insert_constraint(vh[(*l)[i]], vh[(*l)[i + 1]]);
}

// The triangles in one of the two results and not in the other.
i32 cgal_difference(const std::vector<i32>& t, i32 nt, i32 count,
                    const std::vector<const std::vector<i32>*>& lists) {
  CDT cdt;
  cgal_triangulate(cdt, count, lists);
  std::vector<i32> ct;
  ct.reserve(3 * cdt.number_of_faces());
  // CGAL's faces are counter-clockwise; ours clockwise.
  for (auto f = cdt.finite_faces_begin(); f != cdt.finite_faces_end(); ++f)
    ct.insert(ct.end(), {f->vertex(0)->info(), f->vertex(2)->info(), f->vertex(1)->info()});
  const std::vector<Tri> a = sorted_triangles(t, nt);
  const std::vector<Tri> b = sorted_triangles(ct, static_cast<i32>(ct.size() / 3));
  std::vector<Tri> diff;
  std::set_symmetric_difference(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(diff));
  return static_cast<i32>(diff.size());
}
#endif

void per_vertex(benchmark::State& state, i32 n) {
  state.counters["per_vertex"] =
      benchmark::Counter(static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate |
                                                     benchmark::Counter::kInvert);
}

// QX_JZ_STRI, mode 1 (no boundary), 2 (hull) or 3 (the square ring), with
// the lines: the caller's tables, filled in afresh before each call.
struct StriJob {
  i32 mode, n0, nmax, ntmax, bndmax, slmax, ncell;
  std::vector<f64> pt;
  std::vector<i8> fl;
  std::vector<i32> bnd, cell, next, w, pw, sl, t, nb, rec;
  std::vector<f64> xp, g;
  i32 nt = 0, n = 0, nsl = 0, nbnd = 0, nrec = 0, nxp = 0, status = 0;

  explicit StriJob(i32 mode_)
      : mode(mode_),
        n0(mode_ == 3 ? input().n : input().n - 4),  // the ring's corners only in mode 3
        nmax(n0 + 10000),
        ntmax(2 * nmax + 10),
        bndmax(100000),
        slmax(static_cast<i32>(input().lines.size()) + 100000),
        ncell(n0 / 5 + 10),
        pt(3 * static_cast<size_t>(nmax)),
        fl(nmax),
        bnd(bndmax),
        cell(ncell),
        next(nmax),
        w(nmax),
        pw(2 * bndmax),
        sl(slmax),
        t(3 * static_cast<size_t>(ntmax)),
        nb(3 * static_cast<size_t>(ntmax)),
        rec(6 * 10),
        xp(2 * 10),
        g(12) {}
  void fill() {
    const Input& in = input();
    std::copy(in.xyz.begin(), in.xyz.begin() + 3 * n0, pt.begin());
    std::fill(fl.begin(), fl.end(), i8{0});
    std::copy(in.lines.begin(), in.lines.end(), sl.begin());
    nsl = static_cast<i32>(in.lines.size());
    std::copy(in.ring.begin(), in.ring.end(), bnd.begin());
    nbnd = mode == 3 ? 5 : 0;
    n = n0;
  }
  i32 call() {
    nrec = 0;
    nxp = 0;
    status = tarvik::TIN_TRIANGULATE_STRUCT(
        pt.data(), 3, 1, 2, 3, n0, n, nmax, fl.data(), bnd.data(), nbnd, bndmax, 0, 0.0,
        cell.data(), ncell, next.data(), g.data(), w.data(), 0.0, t.data(), nb.data(), nt, ntmax,
        pw.data(), sl.data(), nsl, slmax, mode, 0, rec.data(), nrec, 10, xp.data(), nxp, 10);
    return status;
  }
  // A hash of what the last call wrote: its status, the triangle and
  // neighbour tables, the points and their flags, the boundary and the
  // structural lines as noded, the crossing records and points.
  std::string hash() const {
    using tarvik::i64;
    const i64 m = nt > 0 ? 3 * static_cast<i64>(nt) : 0;
    std::uint64_t h = peer_timing::hash_values(&status, 1);
    h = peer_timing::hash_values(t.data(), m, h);
    h = peer_timing::hash_values(nb.data(), m, h);
    h = peer_timing::hash_values(&nt, 1, h);
    h = peer_timing::hash_values(&n, 1, h);
    h = peer_timing::hash_values(pt.data(), 3 * static_cast<i64>(n), h);
    h = peer_timing::hash_values(fl.data(), n, h);
    const i32 nb_used = std::min(nbnd < 0 ? -nbnd : nbnd, bndmax);
    h = peer_timing::hash_values(&nbnd, 1, h);
    h = peer_timing::hash_values(bnd.data(), nb_used, h);
    h = peer_timing::hash_values(&nsl, 1, h);
    h = peer_timing::hash_values(sl.data(), std::min(nsl, slmax), h);
    h = peer_timing::hash_values(&nrec, 1, h);
    h = peer_timing::hash_values(rec.data(), 6 * static_cast<i64>(std::min(nrec, 10)), h);
    h = peer_timing::hash_values(&nxp, 1, h);
    h = peer_timing::hash_values(xp.data(), 2 * static_cast<i64>(std::min(nxp, 10)), h);
    return peer_timing::hash_label(h);
  }
};

void BM_Stri(benchmark::State& state) {
  StriJob job(static_cast<i32>(state.range(0)));
  const i32 r = peer_timing::time_each_call(state, job);
  if (r != 0) state.SkipWithError("triangulation failed");
  state.counters["triangles"] = job.nt;
  state.SetLabel(job.hash());
  per_vertex(state, job.n0);
#ifdef TARVIK_BENCH_CGAL
  const Input& in = input();
  std::vector<i32> ring = in.ring;
  std::vector<const std::vector<i32>*> lists = {&in.lines};
  if (job.mode == 3) lists.push_back(&ring);
  state.counters["cgal_diff"] = cgal_difference(job.t, job.nt, job.n0, lists);
#endif
}
BENCHMARK(BM_Stri)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond)->Iterations(3);

// QX_J_TRP in its polygon mode: every vertex inside the square ring; the
// tolerance (of duplicates and of the point tests) 0 (arg 0) or 0.001
// (arg 1), which leaves out the few points within it of another.
void BM_Trp(benchmark::State& state) {
  const f64 tol = state.range(0) == 0 ? 0.0 : 0.001;
  const Input& in = input();
  const i32 n0 = in.n, nmax = n0 + 10000, ntmax = 2 * nmax + 10, bndmax = 1000;
  std::vector<f64> pt(2 * static_cast<size_t>(nmax));
  std::vector<i8> fl(nmax);
  std::vector<i32> bnd(bndmax), pw(2 * bndmax);
  std::vector<i32> t(3 * static_cast<size_t>(ntmax)), nb(3 * static_cast<size_t>(ntmax));
  i32 nt = 0, r = 0, n = 0;
  for (auto _ : state) {
    state.PauseTiming();
    for (i32 i = 0; i < n0; ++i) {
      pt[2 * i] = in.xyz[3 * i];
      pt[2 * i + 1] = in.xyz[3 * i + 1];
    }
    std::fill(fl.begin(), fl.end(), i8{0});
    std::copy(in.ring.begin(), in.ring.end(), bnd.begin());
    i32 nbnd = 5;
    n = n0;
    state.ResumeTiming();
    r = tarvik::TIN_TRIANGULATE_POINTS(pt.data(), 2, 1, 2, n, nmax, fl.data(), t.data(), nb.data(),
                                       nt, ntmax, bnd.data(), nbnd, bndmax, pw.data(), tol);
    benchmark::DoNotOptimize(nt);
  }
  if (r != 0) state.SkipWithError("triangulation failed");
  state.counters["triangles"] = nt;
  per_vertex(state, n0);
#ifdef TARVIK_BENCH_CGAL
  std::vector<i32> ring = in.ring;
  state.counters["cgal_diff"] = cgal_difference(t, nt, n0, {&ring});
#endif
}
BENCHMARK(BM_Trp)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

// QX_J_TRP in its convex-hull mode (nbnd = -1) on the 1M uniform points
// alone: the triangles cover exactly their convex hull. cgal_diff counts the
// triangles that differ from CGAL's Delaunay triangulation of the points
// (the hull edges are forced by swaps, which leave the triangles beside
// them as the swaps made them).
void BM_TrpHull(benchmark::State& state) {
  const Input& in = input();
  const i32 n0 = kPoints, nmax = n0 + 10, ntmax = 2 * nmax + 10, bndmax = 100000;
  std::vector<f64> pt(2 * static_cast<size_t>(nmax));
  std::vector<i8> fl(nmax);
  std::vector<i32> bnd(bndmax), pw(2 * bndmax);
  std::vector<i32> t(3 * static_cast<size_t>(ntmax)), nb(3 * static_cast<size_t>(ntmax));
  i32 nt = 0, r = 0, n = 0;
  for (auto _ : state) {
    state.PauseTiming();
    for (i32 i = 0; i < n0; ++i) {
      pt[2 * i] = in.xyz[3 * i];
      pt[2 * i + 1] = in.xyz[3 * i + 1];
    }
    std::fill(fl.begin(), fl.end(), i8{0});
    i32 nbnd = -1;
    n = n0;
    state.ResumeTiming();
    r = tarvik::TIN_TRIANGULATE_POINTS(pt.data(), 2, 1, 2, n, nmax, fl.data(), t.data(), nb.data(),
                                       nt, ntmax, bnd.data(), nbnd, bndmax, pw.data(), 0.0);
    benchmark::DoNotOptimize(nt);
  }
  if (r != 0) state.SkipWithError("triangulation failed");
  state.counters["triangles"] = nt;
  per_vertex(state, n0);
#ifdef TARVIK_BENCH_CGAL
  state.counters["cgal_diff"] = cgal_difference(t, nt, n0, {});
#endif
}
BENCHMARK(BM_TrpHull)->Unit(benchmark::kMillisecond)->Iterations(3);

#ifdef TARVIK_BENCH_CGAL
// CGAL: the points and the lines as constraints (arg 0), with the square
// ring as well (arg 1), or the points in the square ring alone (arg 2).
void BM_Cgal(benchmark::State& state) {
  const i32 variant = static_cast<i32>(state.range(0));
  const Input& in = input();
  std::vector<i32> ring = in.ring;
  std::vector<const std::vector<i32>*> lists;
  if (variant <= 1) lists.push_back(&in.lines);
  if (variant >= 1) lists.push_back(&ring);
  const i32 count = variant == 0 ? in.n - 4 : in.n;
  size_t faces = 0;
  for (auto _ : state) {
    CDT cdt;
    cgal_triangulate(cdt, count, lists);
    faces = cdt.number_of_faces();
    benchmark::DoNotOptimize(faces);
  }
  state.counters["triangles"] = static_cast<double>(faces);
  per_vertex(state, count);
}
BENCHMARK(BM_Cgal)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(3);

// QX_JZ_STRI in mode 1, 2 or 3 and CGAL on the same vertices and segments (the
// ring's too in mode 3), alternately in one process: one call of each to
// warm up, then kRounds rounds of one call each; CPU microseconds per
// vertex, medians of the rounds. Arguments: the glibc setting (0 as it
// comes, 1 CGAL kept warm: its freed memory kept, see peer_timing.hpp) and
// the mode. The kept setting holds for the rest of the process, so its
// variants are registered after every other benchmark of this file; counter
// glibc_kept says which setting a row ran under. ratio = tarvik_us / cgal_us.
constexpr i32 kRounds = 3;

void BM_StriVsCgal(benchmark::State& state) {
  const bool keep = state.range(0) == 1;
  if (keep) peer_timing::keep_freed_memory();
  StriJob job(static_cast<i32>(state.range(1)));
  const Input& in = input();
  std::vector<i32> ring = in.ring;
  std::vector<const std::vector<i32>*> lists = {&in.lines};
  if (job.mode == 3) lists.push_back(&ring);
  auto cgal = [&] {
    CDT cdt;
    cgal_triangulate(cdt, job.n0, lists);
    benchmark::DoNotOptimize(cdt.number_of_faces());
  };
  i32 r = 0;
  peer_timing::report_alternate(state, kRounds, job, cgal, job.n0, r);
  if (r != 0) state.SkipWithError("triangulation failed");
  state.SetLabel(job.hash());
}
BENCHMARK(BM_StriVsCgal)
    ->Args({0, 1})
    ->Args({0, 2})
    ->Args({0, 3})
    ->Args({1, 1})
    ->Args({1, 2})
    ->Args({1, 3})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
#endif

}  // namespace
