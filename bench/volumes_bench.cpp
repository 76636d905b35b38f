// Regions, areas and volumes between two surfaces (the body of QX_JJ_BR30):
// two rolling terrains of 20k to 400k triangles each over the same square,
// on jittered lattices of different spacing and diagonals, crossing along a
// few thousand segments. Each round works on
// fresh copies of both surfaces (copied outside the timing). Next to it,
// when CGAL was found at configure time, CGAL's
// Polygon_mesh_processing::surface_intersection of the same two meshes,
// which finds only the intersection polylines; and, at 20k triangles, the
// stage's plain loops (every triangle pair, scanned point location, links
// rebuilt per forced segment, the plain centroid lookup).
//
// Counters: segments (intersection segments of B), regions, triangles, and
// `result`, a 32-bit hash of everything the call writes (both surfaces'
// tables and counts, outlines, regions, areas, volumes, the intersection
// line), to see that a faster build gives the same results.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "compare/compare.hpp"
#include "compare/volumes/insert_lines.hpp"
#include "compare/volumes/intersect_pairs.hpp"
#include "compare/volumes/regions.hpp"
#include "terrain_pair.hpp"
#include "tin/tin.hpp"

#ifdef TARVIK_BENCH_CGAL
#include <CGAL/Polygon_mesh_processing/intersection.h>
#endif

namespace {

using tarvik::f64;
using tarvik::i32;

using bench_pair::Pair;
using bench_pair::Terrain;

constexpr auto surfaces = bench_pair::surfaces<bench_pair::ground, bench_pair::design>;

// FNV-1a over the bytes of a run of values, 32 bits.
template <class T>
void hash_into(uint32_t& h, const T* v, size_t n) {
  const auto* p = reinterpret_cast<const unsigned char*>(v);
  for (size_t i = 0; i < n * sizeof(T); ++i) h = (h ^ p[i]) * 16777619u;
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
  uint32_t result = 0;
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
    if (!plain) {
      state.PauseTiming();
      uint32_t h = 2166136261u;
      for (const Side* x : {&a, &b}) {
        const i32 counts[4] = {x->n, x->nt, x->nout, 0};
        hash_into(h, counts, 4);
        hash_into(h, x->pt.data(), 3 * static_cast<size_t>(x->n));
        hash_into(h, x->t.data(), 3 * static_cast<size_t>(x->nt));
        hash_into(h, x->nb.data(), 3 * static_cast<size_t>(x->nt));
        hash_into(h, x->out.data(), static_cast<size_t>(x->nout));
      }
      const i32 counts[4] = {rc, nrl, nr, nil};
      hash_into(h, counts, 4);
      hash_into(h, rl.data(), static_cast<size_t>(nrl));
      hash_into(h, rt.data(), 2 * static_cast<size_t>(nr));
      hash_into(h, av.data(), 2 * static_cast<size_t>(nr));
      hash_into(h, il.data(), static_cast<size_t>(nil));
      result = h;
      state.ResumeTiming();
    }
  }
  state.counters["status"] = rc;
  state.counters["segments"] = nil;
  state.counters["regions"] = nr;
  state.counters["triangles"] = s.a.nt;
  if (!plain) state.counters["result"] = result;
}

BENCHMARK(BM_Regions)
    ->Args({20000, 0})
    ->Args({25000, 0})
    ->Args({100000, 0})
    ->Args({200000, 0})
    ->Args({400000, 0})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Regions)->Args({20000, 1})->Unit(benchmark::kMillisecond)->Iterations(1);

#ifdef TARVIK_BENCH_CGAL
using bench_pair::Kernel;
using bench_pair::Mesh;
using bench_pair::mesh_of;

void BM_CgalIntersection(benchmark::State& state) {
  const Pair& s = surfaces(static_cast<i32>(state.range(0)));
  const Mesh a = mesh_of(s.a), b = mesh_of(s.b);
  size_t points = 0;
  for (auto _ : state) {
    std::vector<std::vector<Kernel::Point_3>> polylines;
    CGAL::Polygon_mesh_processing::surface_intersection(a, b, std::back_inserter(polylines));
    points = 0;
    for (const auto& l : polylines) points += l.size();
    benchmark::DoNotOptimize(polylines.data());
  }
  state.counters["line_points"] = static_cast<double>(points);
  state.counters["triangles"] = s.a.nt;
}
BENCHMARK(BM_CgalIntersection)
    ->Arg(20000)
    ->Arg(100000)
    ->Arg(200000)
    ->Arg(400000)
    ->Unit(benchmark::kMillisecond);
#endif

}  // namespace
