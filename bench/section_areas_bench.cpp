// Section areas between two surfaces (the body of QX_JJ_SECA): two rolling
// terrains over the same 1,000 m square on jittered lattices of different
// spacing and diagonals (about 20k and 200k triangles each), measured along
// a zigzag section of 21 vertices that crosses the square 20 times. Each
// round works on fresh copies of both point tables (copied outside the
// timing). No library at hand computes the same thing.
//
// Counters: parts (areas written), profile (columns of both profiles),
// triangles.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "compare/compare.hpp"
#include "terrain_pair.hpp"
#include "tin/tin.hpp"

namespace {

using tarvik::f64;
using tarvik::i32;

using bench_pair::Pair;

constexpr auto surfaces = bench_pair::surfaces<bench_pair::ground, bench_pair::design>;

void BM_SectionAreas(benchmark::State& state) {
  const Pair& s = surfaces(static_cast<i32>(state.range(0)));
  std::vector<f64> sec;
  for (i32 k = 0; k <= 20; ++k) sec.insert(sec.end(), {10.0 + 49.0 * k, k % 2 ? 980.0 : 20.0});
  const i32 nsec = static_cast<i32>(sec.size() / 2);
  const i32 cmap = 2 * (s.a.nt > s.b.nt ? s.a.nt : s.b.nt) + 4096, cap = 400000;
  std::vector<i32> map(2 * static_cast<size_t>(cmap)), sl1(cap), sl2(cap), pl1(cap), pl2(cap),
      ranges(4 * 100);
  std::vector<f64> pf(2 * static_cast<size_t>(2 * cap)), areas(100);
  i32 nparts = 0, npf = 0, rc = 0;
  for (auto _ : state) {
    state.PauseTiming();
    std::vector<f64> pt1 = s.a.pt, pt2 = s.b.pt;
    i32 n1 = s.a.n, n2 = s.b.n, nmax1 = s.a.n + 2 * cap, nmax2 = s.b.n + 2 * cap;
    pt1.resize(3 * static_cast<size_t>(nmax1));
    pt2.resize(3 * static_cast<size_t>(nmax2));
    i32 nsl1 = 0, nsl2 = 0, npl1 = 0, npl2 = 0;
    state.ResumeTiming();
    rc = tarvik::SEC_AREAS(
        pt1.data(), 3, 1, 2, 3, n1, nmax1, s.a.t.data(), s.a.nb.data(), s.a.nt, s.a.ol.data(),
        static_cast<i32>(s.a.ol.size()), pt2.data(), 3, 1, 2, 3, n2, nmax2, s.b.t.data(),
        s.b.nb.data(), s.b.nt, s.b.ol.data(), static_cast<i32>(s.b.ol.size()), sec.data(), nsec,
        map.data(), cmap, sl1.data(), nsl1, cap, sl2.data(), nsl2, cap, pf.data(), npf, 2 * cap,
        pl1.data(), npl1, cap, pl2.data(), npl2, cap, nparts, ranges.data(), areas.data(), 0.001);
    benchmark::DoNotOptimize(areas.data());
  }
  state.counters["status"] = rc;
  state.counters["parts"] = nparts;
  state.counters["profile"] = npf;
  state.counters["triangles"] = s.a.nt;
}

BENCHMARK(BM_SectionAreas)->Arg(20000)->Arg(200000)->Unit(benchmark::kMillisecond);

}  // namespace
