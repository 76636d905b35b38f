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
#include <random>
#include <vector>

#include "compare/compare.hpp"
#include "tin/tin.hpp"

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
