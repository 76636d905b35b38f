// Regions, areas and volumes between two surfaces by the difference of
// their heights (the body of QX_JJ_BR03): a rolling terrain A and B = A plus
// a smooth bump, over the same square on jittered lattices of different
// spacing and diagonals, of about 10k and 100k triangles each; the zero line
// of B - A has dozens of loops. Each round works on fresh copies of both
// surfaces (copied outside the timing). No library at hand computes the
// same regions; next to the whole call, at 10k triangles, the exchange of
// vertices by its plain scans (every B point and every A vertex located by
// a scan of the other surface's triangles).
//
// Counters: regions, zero-line entries, triangles of B.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "compare/compare.hpp"
#include "compare/volumes/difference.hpp"
#include "terrain_pair.hpp"
#include "tin/tin.hpp"

namespace {

using tarvik::f64;
using tarvik::i32;
using tarvik::i8;

constexpr i32 kLd = 4;  // x, y, z, difference

using bench_pair::Pair;
using bench_pair::Terrain;

// The bump: positive and negative patches, a few dozen of them.
f64 bump(f64 x, f64 y) { return 6.0 * std::sin(x / 55.0) * std::sin(y / 65.0) + 1.5; }
f64 raised(f64 x, f64 y) { return bench_pair::ground(x, y) + bump(x, y); }

constexpr auto surfaces = bench_pair::surfaces<bench_pair::ground, raised, kLd>;

// One surface of a call, with room to grow.
struct Side {
  std::vector<f64> pt;
  std::vector<i32> t, nb, ol, out;
  std::vector<i8> fl;
  i32 n, nmax, nt, ntmax, nol, olcap, nout = 0;
  explicit Side(const Terrain& s) {
    n = s.n, nmax = 3 * s.n, nt = s.nt, ntmax = 3 * s.nt;
    pt = s.pt, pt.resize(kLd * static_cast<size_t>(nmax));
    t = s.t, t.resize(3 * static_cast<size_t>(ntmax));
    nb = s.nb, nb.resize(3 * static_cast<size_t>(ntmax));
    olcap = 8 * static_cast<i32>(s.ol.size()) + 64;
    ol = s.ol, ol.resize(static_cast<size_t>(olcap));
    nol = static_cast<i32>(s.ol.size());
    out.assign(static_cast<size_t>(olcap), 0);
    fl.assign(static_cast<size_t>(nmax), 0);
  }
};

void BM_Difference(benchmark::State& state) {
  const Pair& s = surfaces(static_cast<i32>(state.range(0)));
  const bool plain_exchange = state.range(1) != 0;
  i32 nr = 0, nzl = 0, rc = 0;
  for (auto _ : state) {
    state.PauseTiming();
    Side a(s.a), b(s.b);
    const i32 cap = 2 * b.ntmax + 2 * b.nmax;
    const i32 caprl = 2000000, caprt = 20000;
    std::vector<i32> s24(static_cast<size_t>(cap)), s33(static_cast<size_t>(cap)),
        w34(2 * static_cast<size_t>(cap)), pl(4 * static_cast<size_t>(cap)),
        rl(static_cast<size_t>(caprl)), rt(2 * static_cast<size_t>(caprt)),
        zl(static_cast<size_t>(caprl));
    std::vector<f64> rv(3 * static_cast<size_t>(caprt));
    i32 nrl = 0;
    state.ResumeTiming();
    if (!plain_exchange) {
      rc = tarvik::SJ_REGIONS_BY_DIFFERENCE(
          a.pt.data(), kLd, 1, 2, 3, a.n, a.nmax, a.fl.data(), a.t.data(), a.nb.data(), a.nt,
          a.ntmax, a.ol.data(), a.nol, b.pt.data(), kLd, 1, 2, 3, 4, b.n, b.nmax, s24.data(),
          b.t.data(), b.nb.data(), b.nt, b.ntmax, b.ol.data(), b.nol, b.olcap, 0.001, s33.data(),
          w34.data(), cap, pl.data(), nullptr, 0, a.out.data(), a.nout, a.olcap, b.out.data(),
          b.nout, b.olcap, rl.data(), nrl, caprl, rt.data(), nr, caprt, rv.data(), zl.data(), nzl,
          1);
    } else {
      tarvik::SJ_EXCHANGE_VERTICES_plain(
          a.pt.data(), kLd, 1, 2, 3, a.n, a.fl.data(), a.t.data(), a.nt, b.pt.data(), kLd, 1, 2, 3,
          4, b.n, b.nmax, tarvik::kNoValue, s24.data(), cap, pl.data(), b.t.data(), b.nb.data(),
          b.nt, b.ntmax, b.ol.data(), b.nol, b.olcap, 0.001, rc);
    }
    benchmark::DoNotOptimize(nr);
  }
  state.counters["status"] = rc;
  state.counters["regions"] = nr;
  state.counters["zero_line"] = nzl;
  state.counters["triangles"] = s.b.nt;
}

BENCHMARK(BM_Difference)
    ->Args({10000, 0})
    ->Args({100000, 0})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(3.0);
BENCHMARK(BM_Difference)->Args({10000, 1})->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
