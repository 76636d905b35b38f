// Route stationing through the exports, next to GEOS's linear referencing
// in the same run (when GEOS was found at configure time): the stations and
// offsets of points (QX_NJ_LC; GEOSProject, the distance along the line to
// a point's nearest point) and the points at stations and offsets
// (QX_NJ_MC; GEOSInterpolate, the point at a distance along the line).
//
// Routes of n elements from a seeded random walk: straights of 10 to 30
// units turning by up to 0.5 rad at each vertex ("straights"), or a mix of
// straights, arcs (radius 50 to 350, turning up to 1 rad) and clothoids
// ("mixed"); 10 n points at random stations with offsets up to 20 on either
// side. GEOS gets the polyline through the route's vertices. The tables are
// copied in outside the timing.
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

#include "tarvik.h"

#ifdef TARVIK_BENCH_GEOS
#include <geos_c.h>
#endif

namespace {

constexpr double kNull = -999999.0;
constexpr double kTol = 1e-6;

struct Case {
  std::vector<double> v;     // the route, v[4, nv]
  std::vector<double> st;    // its vertex stations
  std::vector<double> rows;  // points with their stations and offsets, rows[4, np]
  int32_t nv = 0, np = 0;
};

const Case& route_case(bool mixed, int32_t n) {
  static Case cache[2][8];
  static int32_t sizes[2][8] = {};
  int slot = 0;
  while (slot < 7 && sizes[mixed][slot] != 0 && sizes[mixed][slot] != n) ++slot;
  Case& c = cache[mixed][slot];
  if (sizes[mixed][slot] == n) return c;
  sizes[mixed][slot] = n;
  std::mt19937_64 gen(20250149 + n);
  std::uniform_real_distribution<double> u(0.0, 1.0);
  double x = 5e5, y = 5e6, h = 0.0;
  for (int32_t k = 0; k < n; ++k) {
    const double pick = mixed ? u(gen) : 0.0, side = u(gen) < 0.5 ? -1.0 : 1.0;
    if (pick < 0.4) {
      h += side * 0.5 * u(gen);
      const double len = 10.0 + 20.0 * u(gen);
      c.v.insert(c.v.end(), {x, y, kNull, kNull});
      x += len * std::cos(h);
      y += len * std::sin(h);
    } else if (pick < 0.75) {
      const double r = 50.0 + 300.0 * u(gen), a = side * (0.05 + 0.95 * u(gen));
      c.v.insert(c.v.end(), {x, y, std::tan(a / 4.0), kNull});
      const double chord = 2.0 * r * std::sin(std::fabs(a) / 2.0);
      x += chord * std::cos(h + a / 2.0);
      y += chord * std::sin(h + a / 2.0);
      h += a;
    } else {
      const double a = 10.0 + 20.0 * u(gen), t = side * (0.1 + 0.4 * u(gen));
      const double vx = x + a * std::cos(h), vy = y + a * std::sin(h);
      c.v.insert(c.v.end(), {x, y, vx, vy});
      h += t;
      x = vx + 0.5 * a * std::cos(h);
      y = vy + 0.5 * a * std::sin(h);
    }
  }
  c.v.insert(c.v.end(), {x, y, kNull, kNull});
  c.nv = n + 1;
  c.st.resize(c.nv);
  QX_NJ_OSJ(c.v.data(), &c.nv, c.st.data(), &kNull);
  c.np = 10 * n;
  c.rows.resize(4 * static_cast<size_t>(c.np));
  for (int32_t j = 0; j < c.np; ++j) {
    c.rows[4 * j + 2] = c.st[c.nv - 1] * u(gen);
    c.rows[4 * j + 3] = 40.0 * u(gen) - 20.0;
  }
  QX_NJ_MC(c.v.data(), &c.nv, c.st.data(), c.rows.data(), &c.np, &kNull, &kTol);
  return c;
}

void BM_LC(benchmark::State& state) {
  const Case& c = route_case(state.range(0) != 0, static_cast<int32_t>(state.range(1)));
  std::vector<double> rows = c.rows;
  for (auto _ : state) {
    state.PauseTiming();
    rows = c.rows;
    state.ResumeTiming();
    QX_NJ_LC(c.v.data(), &c.nv, rows.data(), &c.np, &kNull, &kTol);
    benchmark::DoNotOptimize(rows.data());
  }
  state.counters["points"] = c.np;
}

void BM_MC(benchmark::State& state) {
  const Case& c = route_case(state.range(0) != 0, static_cast<int32_t>(state.range(1)));
  std::vector<double> rows = c.rows;
  for (auto _ : state) {
    QX_NJ_MC(c.v.data(), &c.nv, c.st.data(), rows.data(), &c.np, &kNull, &kTol);
    benchmark::DoNotOptimize(rows.data());
  }
  state.counters["points"] = c.np;
}

#ifdef TARVIK_BENCH_GEOS
struct Geos {
  GEOSContextHandle_t h = GEOS_init_r();
  GEOSGeometry* line = nullptr;
  std::vector<GEOSGeometry*> points;
  explicit Geos(const Case& c) {
    GEOSCoordSequence* seq = GEOSCoordSeq_create_r(h, static_cast<unsigned>(c.nv), 2);
    for (int32_t i = 0; i < c.nv; ++i)
      GEOSCoordSeq_setXY_r(h, seq, static_cast<unsigned>(i), c.v[4 * i], c.v[4 * i + 1]);
    line = GEOSGeom_createLineString_r(h, seq);
    for (int32_t j = 0; j < c.np; ++j)
      points.push_back(GEOSGeom_createPointFromXY_r(h, c.rows[4 * j], c.rows[4 * j + 1]));
  }
  ~Geos() {
    for (GEOSGeometry* p : points) GEOSGeom_destroy_r(h, p);
    GEOSGeom_destroy_r(h, line);
    GEOS_finish_r(h);
  }
};

void BM_GeosProject(benchmark::State& state) {
  const Case& c = route_case(state.range(0) != 0, static_cast<int32_t>(state.range(1)));
  Geos g(c);
  for (auto _ : state) {
    double sum = 0.0;
    for (GEOSGeometry* p : g.points) sum += GEOSProject_r(g.h, g.line, p);
    benchmark::DoNotOptimize(sum);
  }
  state.counters["points"] = c.np;
}

void BM_GeosInterpolate(benchmark::State& state) {
  const Case& c = route_case(state.range(0) != 0, static_cast<int32_t>(state.range(1)));
  Geos g(c);
  for (auto _ : state) {
    for (int32_t j = 0; j < c.np; ++j) {
      GEOSGeometry* p = GEOSInterpolate_r(g.h, g.line, c.rows[4 * j + 2]);
      benchmark::DoNotOptimize(p);
      GEOSGeom_destroy_r(g.h, p);
    }
  }
  state.counters["points"] = c.np;
}
#endif

void sizes(benchmark::internal::Benchmark* b) {
  for (const int64_t mixed : {0, 1})
    for (const int64_t n : {1250, 2500, 5000, 10000}) b->Args({mixed, n});
  b->ArgNames({"mixed", "elements"})->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_LC)->Apply(sizes);
BENCHMARK(BM_MC)->Apply(sizes);
#ifdef TARVIK_BENCH_GEOS
BENCHMARK(BM_GeosProject)->Apply(sizes)->Iterations(1);
BENCHMARK(BM_GeosInterpolate)->Apply(sizes);
#endif

}  // namespace
