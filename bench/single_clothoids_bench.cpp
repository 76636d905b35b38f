// Single clothoids sampled as points, through the exports as a host calls
// them: the clothoid of parameter 50 from station 20 to 60 and from 150 to
// 190 (nearly symmetric: its unit piece lies past the series range) by its
// tangent triangle, the first with rows offset by 1.5, and the egg between
// circles of radius 100 and 50 with centres 45 apart; points every 5.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "tarvik.h"

namespace {

// Ends and tangent meeting point of the piece of the clothoid of parameter
// 50 between two stations (Simpson's rule on the Fresnel integrands).
struct Triangle {
  double x1, y1, x2, y2, vx, vy;
};

Triangle piece(double sa, double sb) {
  const double a2 = 2.0 * 50.0 * 50.0;
  auto point = [&](double s, double& x, double& y) {
    const int n = 20000;
    const double h = s / n;
    x = y = 0.0;
    for (int i = 0; i <= n; ++i) {
      const double w = (i == 0 || i == n) ? 1.0 : (i % 2 ? 4.0 : 2.0);
      const double t = i * h;
      x += w * std::cos(t * t / a2);
      y += w * std::sin(t * t / a2);
    }
    x *= h / 3.0;
    y *= h / 3.0;
  };
  Triangle t{};
  point(sa, t.x1, t.y1);
  point(sb, t.x2, t.y2);
  const double ta = sa * sa / a2, tb = sb * sb / a2;
  const double det = std::cos(ta) * -std::sin(tb) + std::sin(ta) * std::cos(tb);
  const double rx = t.x2 - t.x1, ry = t.y2 - t.y1;
  const double u = (rx * -std::sin(tb) + ry * std::cos(tb)) / det;
  t.vx = t.x1 + u * std::cos(ta);
  t.vy = t.y1 + u * std::sin(ta);
  return t;
}

void run_clo3(benchmark::State& state, const Triangle& t) {
  const double step = 5.0;
  const int32_t cap = 100;
  std::vector<double> pts(2 * cap);
  int32_t n = 0;
  double o[8];
  for (auto _ : state) {
    benchmark::DoNotOptimize(QX_JZ_CLO3(&t.x1, &t.y1, &t.x2, &t.y2, &t.vx, &t.vy, &step, pts.data(),
                                        &n, &cap, &o[0], &o[1], &o[2], &o[3], &o[4], &o[5], &o[6],
                                        &o[7]));
  }
  state.counters["points"] = n;
}

void BM_CLO3_Stations20To60(benchmark::State& state) { run_clo3(state, piece(20.0, 60.0)); }
BENCHMARK(BM_CLO3_Stations20To60)->Unit(benchmark::kMillisecond);

void BM_CLO3_Stations150To190(benchmark::State& state) { run_clo3(state, piece(150.0, 190.0)); }
BENCHMARK(BM_CLO3_Stations150To190)->Unit(benchmark::kMillisecond);

void BM_CLO3D_OffsetRows(benchmark::State& state) {
  const Triangle t = piece(20.0, 60.0);
  const double q2x = 2 * t.x2 - t.vx, q2y = 2 * t.y2 - t.vy, off = 1.5, step = 5.0;
  const int32_t cap = 100, side = 1;
  std::vector<double> pts(2 * cap);
  int32_t n = 0;
  double o[8];
  for (auto _ : state) {
    benchmark::DoNotOptimize(QX_JZ_CLO3D(&t.x1, &t.y1, &q2x, &q2y, &t.vx, &t.vy, &t.x2, &t.y2, &off,
                                         &side, &step, pts.data(), &n, &cap, &o[0], &o[1], &o[2],
                                         &o[3], &o[4], &o[5], &o[6], &o[7]));
  }
  state.counters["points"] = n;
}
BENCHMARK(BM_CLO3D_OffsetRows)->Unit(benchmark::kMillisecond);

void BM_CLO4_Egg(benchmark::State& state) {
  const double x1 = 0, y1 = 0, r1 = 100, x2 = 45, y2 = 0, r2 = 50, step = 5;
  const int32_t cap = 100;
  std::vector<double> pts(2 * cap), ptsm(2 * cap);
  int32_t n = 0;
  double o[13];
  for (auto _ : state) {
    benchmark::DoNotOptimize(QX_JZ_CLO4(&x1, &y1, &r1, &x2, &y2, &r2, &step, &o[0], &o[1], &o[2],
                                        &o[3], &o[4], pts.data(), ptsm.data(), &n, &cap, &o[5],
                                        &o[6], &o[7], &o[8], &o[9], &o[10], &o[11], &o[12]));
  }
  state.counters["points"] = n;
}
BENCHMARK(BM_CLO4_Egg)->Unit(benchmark::kMillisecond);

}  // namespace
