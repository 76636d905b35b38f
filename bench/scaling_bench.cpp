// Growing inputs through the exported routines, as a host calls them: each
// family runs at sizes that double, and at the end the exponent of time
// against size is fitted (least squares on log time against log size) and
// printed per family. An exponent near 1 means linear growth; 2 quadratic.
// The fit takes the CPU time of the calls, which a machine shared with
// other work disturbs less than the wall time.
//
// Families (n = the size argument):
//   SLJ, CRLI   self-noding of an open spiral of n vertices (no crossing)
//   SLI         two zigzags of n vertices crossing each other 2n times
//   SLI_line    a zigzag of n vertices against one straight segment it
//               crosses n times
//   DLOO6       boundary clean-up of a wavy ring of n vertices with one
//               self-crossing (two lobes, the smaller one dropped)
//   DLOO6_comb  the same on a comb: spikes of length 50 all round a
//               circle, n / 2 of them
//   DLOO5       polygon assembly of the same ring with its crossing point
//               as a shared vertex
//   DENT        duplicate flags of n survey points, one in ten repeated
//   TRI         triangulation of n uniform points, no boundary
//   TRI_hull    the convex-hull mode on a lattice of n points
//   TRI_ring    the boundary mode: a ring of n / 50 vertices over n points
//   TRI_fill    no boundary, one point in ten without height
//   TRI_fill_disk  the same with the points of one disk (a tenth of the
//               area) without height
//
// Inputs are built outside the timing; every call starts from a fresh copy.
// Each family makes one call before the timed ones, so that the figures are
// those of a warm library (its work storage already reserved); the first
// call of a process pays for reserving it (see the cold figures of the
// triangulation benchmark).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "survey_points.hpp"
#include "tarvik.h"

namespace {

constexpr double kPi = 3.141592653589793;

// ---- inputs ----------------------------------------------------------------

// A point table of three rows (x, y, z) with room for `extra` more points.
struct Table {
  std::vector<double> pt;
  int32_t n = 0;
  int32_t nmax = 0;
};

Table table_of(const std::vector<double>& xy, int32_t extra) {
  Table t;
  t.n = static_cast<int32_t>(xy.size() / 2);
  t.nmax = t.n + extra;
  t.pt.assign(3 * static_cast<size_t>(t.nmax), 0.0);
  for (int32_t i = 0; i < t.n; ++i) {
    t.pt[3 * i] = xy[2 * i];
    t.pt[3 * i + 1] = xy[2 * i + 1];
    t.pt[3 * i + 2] = 0.001 * i;
  }
  return t;
}

// An Archimedean spiral r = theta with points about one unit apart along it:
// turns 2 pi apart, no crossing.
std::vector<double> spiral(int32_t n) {
  std::vector<double> xy;
  for (int32_t i = 0; i < n; ++i) {
    const double th = std::sqrt(2.0 * (i + 10));
    xy.insert(xy.end(), {th * std::cos(th), th * std::sin(th)});
  }
  return xy;
}

// x = i, y alternating 0 and 2, shifted by dx and mirrored when flip.
std::vector<double> zigzag(int32_t n, double dx, bool flip) {
  std::vector<double> xy;
  for (int32_t i = 0; i < n; ++i) xy.insert(xy.end(), {i + dx, ((i % 2 == 0) != flip) ? 0.0 : 2.0});
  return xy;
}

// A closed wavy figure eight of n vertices: it crosses itself once, between
// two vertices, and its right lobe is the larger.
std::vector<double> lobed_ring(int32_t n) {
  std::vector<double> xy;
  for (int32_t i = 0; i < n; ++i) {
    const double a = 2.0 * kPi * (i + 0.37) / n;
    const double r = 1000.0 * (1.0 + 0.02 * std::sin(37.0 * a));
    xy.insert(xy.end(), {r * std::cos(a), 0.6 * r * std::sin(2.0 * a) * (1.0 + 0.3 * std::cos(a))});
  }
  return xy;
}

// A comb: a ring of n vertices around a circle whose radius alternates
// between 400 and 450, so that every other vertex is the tip of a spike of
// the same length (50) whatever n; the spikes get narrower as n grows.
std::vector<double> comb_ring(int32_t n) {
  std::vector<double> xy;
  for (int32_t i = 0; i < n; ++i) {
    const double a = 2.0 * kPi * (i + 0.37) / n;
    const double r = i % 2 == 0 ? 400.0 : 450.0;
    xy.insert(xy.end(), {500.0 + r * std::cos(a), 500.0 + r * std::sin(a)});
  }
  return xy;
}

std::vector<double> uniform(int32_t n, unsigned seed) {
  std::mt19937_64 gen(seed);
  std::uniform_real_distribution<double> u(0.0, 1000.0);
  std::vector<double> xy(2 * static_cast<size_t>(n));
  for (double& v : xy) v = u(gen);
  return xy;
}

std::vector<double> lattice(int32_t n) {
  const int32_t side = static_cast<int32_t>(std::lround(std::sqrt(static_cast<double>(n))));
  std::vector<double> xy;
  for (int32_t j = 0; j < side; ++j)
    for (int32_t i = 0; i < side; ++i) xy.insert(xy.end(), {double(i), double(j)});
  return xy;
}

// ---- the calls ---------------------------------------------------------------

const int32_t kLd = 3, kIx = 1, kIy = 2, kIz = 3;

void self_noding(benchmark::State& state, bool clean) {
  const int32_t n = static_cast<int32_t>(state.range(0));
  const Table base = table_of(spiral(n), 64);
  std::vector<int32_t> list0(n);
  for (int32_t i = 0; i < n; ++i) list0[i] = i + 1;
  const int32_t cap = n + 64;
  const double tol = 0.001;
  int32_t r = 0;
  // One call, timed (the set-up not) when st is given.
  auto once = [&](benchmark::State* st) {
    if (st != nullptr) st->PauseTiming();
    Table t = base;
    std::vector<int32_t> list(list0);
    list.resize(cap);
    int32_t count = n;
    if (st != nullptr) st->ResumeTiming();
    r = clean ? QX_JJ_CRLI(t.pt.data(), &kLd, &kIx, &kIy, &kIz, &t.n, &t.nmax, list.data(), &count,
                           &cap, &tol)
              : QX_JJ_SLJ(t.pt.data(), &kLd, &kIx, &kIy, &kIz, &t.n, &t.nmax, list.data(), &count,
                          &cap, &tol);
  };
  once(nullptr);  // warm-up
  for (auto _ : state) once(&state);
  if (r != 0) state.SkipWithError("noding failed");
}
void BM_SLJ(benchmark::State& state) { self_noding(state, false); }
void BM_CRLI(benchmark::State& state) { self_noding(state, true); }

void two_lists(benchmark::State& state, bool line) {
  const int32_t n = static_cast<int32_t>(state.range(0));
  std::vector<double> xy = zigzag(n, 0.0, false);
  const std::vector<double> other =
      line ? std::vector<double>{-1.0, 1.0, n + 1.0, 1.0} : zigzag(n, 0.3, true);
  xy.insert(xy.end(), other.begin(), other.end());
  const int32_t nb0 = static_cast<int32_t>(other.size() / 2);
  const Table base = table_of(xy, 2 * n + 16);
  std::vector<int32_t> a0(n), b0(nb0);
  for (int32_t i = 0; i < n; ++i) a0[i] = i + 1;
  for (int32_t i = 0; i < nb0; ++i) b0[i] = n + i + 1;
  const int32_t capa = 3 * n + 16, capb = 3 * n + 16;
  const double tol = 0.001;
  int32_t r = 0;
  // One call, timed (the set-up not) when st is given.
  auto once = [&](benchmark::State* st) {
    if (st != nullptr) st->PauseTiming();
    Table t = base;
    std::vector<int32_t> a(a0), b(b0);
    a.resize(capa);
    b.resize(capb);
    int32_t na = n, nb = nb0;
    if (st != nullptr) st->ResumeTiming();
    r = QX_JJ_SLI(t.pt.data(), &kLd, &kIx, &kIy, &kIz, &t.n, &t.nmax, a.data(), &na, &capa,
                  b.data(), &nb, &capb, &tol);
  };
  once(nullptr);  // warm-up
  for (auto _ : state) once(&state);
  if (r != 0) state.SkipWithError("noding failed");
}
void BM_SLI(benchmark::State& state) { two_lists(state, false); }
void BM_SLI_line(benchmark::State& state) { two_lists(state, true); }

// The lobed ring as a closed list; with shared, its crossing point made a
// vertex of both passes first (by the self-noding, outside the timing).
struct Ring {
  Table t;
  std::vector<int32_t> list;
  int32_t count = 0;
};

Ring ring_input(int32_t n, bool shared, bool comb = false) {
  Ring g;
  g.t = table_of(comb ? comb_ring(n) : lobed_ring(n), 64);
  g.list.resize(n + 64);
  for (int32_t i = 0; i < n; ++i) g.list[i] = i + 1;
  g.list[n] = 1;
  g.count = n + 1;
  if (shared) {
    const int32_t cap = n + 64;
    const double tol = 0.001;
    QX_JJ_SLJ(g.t.pt.data(), &kLd, &kIx, &kIy, &kIz, &g.t.n, &g.t.nmax, g.list.data(), &g.count,
              &cap, &tol);
  }
  return g;
}

void dloo6(benchmark::State& state, bool comb) {
  const Ring base = ring_input(static_cast<int32_t>(state.range(0)), false, comb);
  const int32_t cap = static_cast<int32_t>(base.list.size()), mode = 1;
  int32_t r = 0;
  // One call, timed (the set-up not) when st is given.
  auto once = [&](benchmark::State* st) {
    if (st != nullptr) st->PauseTiming();
    Ring g = base;
    if (st != nullptr) st->ResumeTiming();
    r = QX_J_DLOO6(g.t.pt.data(), &kLd, &kIx, &kIy, &kIz, &g.t.n, &g.t.nmax, g.list.data(),
                   &g.count, &cap, &mode);
  };
  once(nullptr);  // warm-up
  for (auto _ : state) once(&state);
  if (r != 0) state.SkipWithError("clean-up failed");
}
void BM_DLOO6(benchmark::State& state) { dloo6(state, false); }
void BM_DLOO6_comb(benchmark::State& state) { dloo6(state, true); }

void BM_DLOO5(benchmark::State& state) {
  const Ring base = ring_input(static_cast<int32_t>(state.range(0)), true);
  const int32_t cap = static_cast<int32_t>(base.list.size()), mode = 0;
  int32_t r = 0;
  // One call, timed (the set-up not) when st is given.
  auto once = [&](benchmark::State* st) {
    if (st != nullptr) st->PauseTiming();
    Ring g = base;
    if (st != nullptr) st->ResumeTiming();
    r = QX_J_DLOO5(g.t.pt.data(), &kLd, &kIx, &kIy, g.list.data(), &g.count, &cap, &mode);
  };
  once(nullptr);  // warm-up
  for (auto _ : state) once(&state);
  if (r != 0) state.SkipWithError("assembly failed");
}

void BM_DENT(benchmark::State& state) {
  const int32_t n = static_cast<int32_t>(state.range(0));
  const Table base = table_of(survey_points(n, 7), 0);
  std::vector<int8_t> fl(n);
  std::vector<int32_t> w(n);
  const double tol = 0.0001;
  int32_t r = 0;
  // One call, timed (the set-up not) when st is given.
  auto once = [&](benchmark::State* st) {
    if (st != nullptr) st->PauseTiming();
    std::fill(fl.begin(), fl.end(), int8_t{0});
    if (st != nullptr) st->ResumeTiming();
    r = QX_II_DENT(base.pt.data(), &kLd, &kIx, &kIy, &n, &tol, fl.data(), w.data());
  };
  once(nullptr);  // warm-up
  for (auto _ : state) once(&state);
  state.counters["flagged"] = r;
}

enum TriKind { kTriUniform, kTriHull, kTriRing, kTriFill, kTriFillDisk };

void triangulate(benchmark::State& state, TriKind kind) {
  const int32_t n0 = static_cast<int32_t>(state.range(0));
  const std::vector<double> xy = kind == kTriHull ? lattice(n0) : uniform(n0, 3);
  Table base = table_of(xy, 0);
  const int32_t n = base.n;
  if (kind == kTriFill)
    for (int32_t i = 9; i < n; i += 10) base.pt[3 * i + 2] = -999999.0;
  if (kind == kTriFillDisk) {
    // Every point within a disk of a tenth of the square's area.
    const double r2 = 0.1 * 1000.0 * 1000.0 / kPi;
    for (int32_t i = 0; i < n; ++i) {
      const double dx = base.pt[3 * i] - 500.0, dy = base.pt[3 * i + 1] - 500.0;
      if (dx * dx + dy * dy < r2) base.pt[3 * i + 2] = -999999.0;
    }
  }
  std::vector<double> bxy;
  int32_t nbxy = 0;
  if (kind == kTriHull) nbxy = -1;
  if (kind == kTriRing) {
    const int32_t m = n / 50;
    for (int32_t k = 0; k < m; ++k) {
      const double a = -2.0 * kPi * (k + 0.37) / m;
      bxy.insert(bxy.end(), {500.0 + 450.0 * std::cos(a), 500.0 + 450.0 * std::sin(a), 0.0});
    }
    bxy.insert(bxy.end(), {-999998.0, 0.0, 0.0});
    nbxy = static_cast<int32_t>(bxy.size() / 3);
  }
  const int32_t nmax = n + 4 + std::max(nbxy, 0) + 16;
  const int32_t nbmax = 4 * std::max(nbxy, 0) + 20000, ncell = n / 5 + 10, ntmax = 2 * nmax + 10;
  std::vector<double> pt(3 * static_cast<size_t>(nmax));
  std::vector<int8_t> fl(nmax);
  std::vector<int32_t> bnd(nbmax), cell(ncell), next(nmax), w(2 * static_cast<size_t>(nbmax));
  std::vector<int32_t> t(3 * static_cast<size_t>(ntmax)), nb(3 * static_cast<size_t>(ntmax));
  double g[12];
  const double tol = 0.001;
  int32_t nt = 0, nbnd = 0, r = 0;
  // One call, timed (the set-up not) when st is given.
  auto once = [&](benchmark::State* st) {
    if (st != nullptr) st->PauseTiming();
    std::copy(base.pt.begin(), base.pt.end(), pt.begin());
    std::fill(fl.begin(), fl.end(), int8_t{0});
    int32_t nn = n;
    if (st != nullptr) st->ResumeTiming();
    r = QX_JZ_TRI(pt.data(), &kLd, &kIx, &kIy, &kIz, &nn, &nmax, fl.data(), bxy.data(), &nbxy,
                  bnd.data(), &nbnd, &nbmax, cell.data(), &ncell, next.data(), g, &tol, nullptr,
                  t.data(), nb.data(), &nt, &ntmax, w.data());
  };
  once(nullptr);  // warm-up
  for (auto _ : state) once(&state);
  if (r != 0) state.SkipWithError("triangulation failed");
  state.counters["triangles"] = nt;
  state.counters["per_point"] = benchmark::Counter(
      n, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
void BM_TRI(benchmark::State& state) { triangulate(state, kTriUniform); }
void BM_TRI_hull(benchmark::State& state) { triangulate(state, kTriHull); }
void BM_TRI_ring(benchmark::State& state) { triangulate(state, kTriRing); }
void BM_TRI_fill(benchmark::State& state) { triangulate(state, kTriFill); }
void BM_TRI_fill_disk(benchmark::State& state) { triangulate(state, kTriFillDisk); }

// Sizes doubling from lo to hi.
void sizes(benchmark::internal::Benchmark* b, int64_t lo, int64_t hi) {
  for (int64_t n = lo; n <= hi; n *= 2) b->Arg(n);
  b->Unit(benchmark::kMillisecond)->MinTime(0.2);
}

BENCHMARK(BM_SLJ)->Apply([](auto* b) { sizes(b, 4096, 262144); });
BENCHMARK(BM_CRLI)->Apply([](auto* b) { sizes(b, 4096, 262144); });
BENCHMARK(BM_SLI)->Apply([](auto* b) { sizes(b, 4096, 262144); });
BENCHMARK(BM_SLI_line)->Apply([](auto* b) { sizes(b, 4096, 262144); });
BENCHMARK(BM_DLOO6)->Apply([](auto* b) { sizes(b, 4096, 262144); });
BENCHMARK(BM_DLOO6_comb)->Apply([](auto* b) { sizes(b, 4096, 262144); });
BENCHMARK(BM_DLOO5)->Apply([](auto* b) { sizes(b, 4096, 262144); });
BENCHMARK(BM_DENT)->Apply([](auto* b) { sizes(b, 131072, 4194304); });
BENCHMARK(BM_TRI)->Apply([](auto* b) { sizes(b, 131072, 8388608); });
BENCHMARK(BM_TRI_hull)->Apply([](auto* b) { sizes(b, 131072, 4194304); });
BENCHMARK(BM_TRI_ring)->Apply([](auto* b) { sizes(b, 131072, 4194304); });
BENCHMARK(BM_TRI_fill)->Apply([](auto* b) { sizes(b, 131072, 4194304); });
BENCHMARK(BM_TRI_fill_disk)->Apply([](auto* b) { sizes(b, 131072, 4194304); });

// ---- the exponent fit ----------------------------------------------------------

// The console output as usual, and per family (the name before the first
// '/') the least-squares slope of log(CPU time) against log(size).
class ExponentReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.error_occurred || run.run_type != Run::RT_Iteration) continue;
      const std::string name = run.benchmark_name();
      const size_t slash = name.find('/');
      if (slash == std::string::npos) continue;
      const double n = std::atof(name.c_str() + slash + 1);
      points_[name.substr(0, slash)].push_back({std::log(n), std::log(run.GetAdjustedCPUTime())});
    }
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    std::printf("\n%-16s %8s %s\n", "family", "exponent", "(time ~ size^exponent)");
    for (const auto& [family, pts] : points_) {
      if (pts.size() < 2) continue;
      double sx = 0, sy = 0, sxx = 0, sxy = 0;
      for (const auto& [x, y] : pts) {
        sx += x;
        sy += y;
        sxx += x * x;
        sxy += x * y;
      }
      const double m = static_cast<double>(pts.size());
      std::printf("%-16s %8.2f\n", family.c_str(), (m * sxy - sx * sy) / (m * sxx - sx * sx));
    }
  }

 private:
  std::map<std::string, std::vector<std::pair<double, double>>> points_;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  ExponentReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
