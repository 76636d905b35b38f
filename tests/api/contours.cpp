// Contour lines and regular grids of a TIN through the public header.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <iterator>
#include <random>
#include <vector>

#include "api/checks.hpp"
#include "support/terrain.hpp"
#include "tarvik.h"

namespace tarvik::test_api_contours {

namespace {

using V = std::vector<double>;
using I = std::vector<int32_t>;

constexpr double kOpen = -999999997.0;
constexpr double kClosed = -999999998.0;
constexpr double kEnd = -999999999.0;

I neighbours(const support::Tin& tin) {
  I nb(tin.t.size());
  QX_J_TS2(tin.t.data(), &tin.nt, nb.data());
  return nb;
}

int32_t contour(bool up, const support::Tin& tin, I& tr, const I& nb, double level, double eps,
                V& out) {
  const int32_t ld = 3, ix = 1, iy = 2, iz = 3, cap = static_cast<int32_t>(out.size() / 2);
  return up ? QX_ISO_2SU(tin.pt.data(), &ld, &ix, &iy, &iz, &level, &eps, tr.data(), nb.data(),
                         &tin.nt, out.data(), &cap)
            : QX_ISO_2SD(tin.pt.data(), &ld, &ix, &iy, &iz, &level, &eps, tr.data(), nb.data(),
                         &tin.nt, out.data(), &cap);
}

struct Line {
  bool closed;
  std::vector<std::array<double, 2>> pts;
};

// Splits a complete stream of `count` positions (end pair included).
std::vector<Line> parse(const V& out, int32_t count) {
  std::vector<Line> lines;
  int32_t k = 0;
  while (k < count - 1) {
    const double head = out[2 * k];
    EXPECT_TRUE(head == kOpen || head == kClosed) << k;
    const int32_t n = static_cast<int32_t>(out[2 * k + 1]);
    Line line{head == kClosed, {}};
    for (int32_t p = 1; p <= n; ++p) line.pts.push_back({out[2 * (k + p)], out[2 * (k + p) + 1]});
    lines.push_back(line);
    k += n + 1;
  }
  EXPECT_EQ(k, count - 1);
  EXPECT_EQ(out[2 * k], kEnd);
  EXPECT_EQ(out[2 * k + 1], kEnd);
  return lines;
}

// Where the level crosses the edge p -> q, by plain interpolation.
std::array<double, 2> crossing(const support::Tin& tin, int32_t p, int32_t q, double level) {
  const double f = (level - tin.z(p)) / (tin.z(q) - tin.z(p));
  return {tin.x(p) + (tin.x(q) - tin.x(p)) * f, tin.y(p) + (tin.y(q) - tin.y(p)) * f};
}

bool same(const std::array<double, 2>& a, const std::array<double, 2>& b) {
  return std::fabs(a[0] - b[0]) < 1e-9 && std::fabs(a[1] - b[1]) < 1e-9;
}

// A terrain with a hill, a hollow and a tilt, heights jittered so that no
// vertex lies on a tested level (general position).
support::Tin rough_terrain() {
  std::mt19937 gen(2024);
  std::uniform_real_distribution<double> noise(-0.05, 0.05);
  return support::lattice(30, 30, 0.0, 0.0, 10.0, 2.5, 11, [&](double x, double y) {
    const double hill = 40.0 * std::exp(-((x - 90) * (x - 90) + (y - 200) * (y - 200)) / 2025.0);
    const double hollow =
        -25.0 * std::exp(-((x - 210) * (x - 210) + (y - 100) * (y - 100)) / 1600.0);
    return hill + hollow + 0.05 * x + 0.01 * y + noise(gen);
  });
}

TEST(Contours, GeneralPositionEverySpanningTriangleCrossedOnce) {
  const support::Tin tin = rough_terrain();
  const I nb = neighbours(tin);
  int32_t open_lines = 0, closed_lines = 0;
  for (double level : {-12.34567, 3.21, 7.777, 12.5, 33.3}) {
    for (int32_t p = 1; p <= tin.npoints(); ++p) ASSERT_GT(std::fabs(tin.z(p) - level), 1e-3);
    I tr = tin.t;
    V out(2 * 20000, 0.0);
    const int32_t count = contour(false, tin, tr, nb, level, 1e-6, out);
    ASSERT_GT(count, 0) << level;
    EXPECT_EQ(tr, tin.t) << level;
    // Vertices at the level are the only difference between the families.
    I tr_up = tin.t;
    V out_up(out.size(), 0.0);
    EXPECT_EQ(contour(true, tin, tr_up, nb, level, 1e-6, out_up), count) << level;
    EXPECT_EQ(out_up, out) << level;

    const std::vector<Line> lines = parse(out, count);
    std::vector<int32_t> hits(tin.nt + 1, 0);
    bool seen_closed = false;
    for (const Line& line : lines) {
      ASSERT_GE(line.pts.size(), 2u);
      if (line.closed) {
        seen_closed = true;
        ++closed_lines;
        EXPECT_EQ(line.pts.front(), line.pts.back()) << level;
      } else {
        EXPECT_FALSE(seen_closed) << "open lines come first, level " << level;
        ++open_lines;
      }
      for (size_t k = 0; k + 1 < line.pts.size(); ++k) {
        const auto& a = line.pts[k];
        const auto& b = line.pts[k + 1];
        // The one triangle whose two crossings this segment joins.
        int32_t owner = 0, owners = 0;
        for (int32_t t = 1; t <= tin.nt; ++t) {
          std::vector<std::array<double, 2>> xs;
          for (int32_t e = 1; e <= 3; ++e) {
            const int32_t p = tin.T(e, t), q = tin.T(e % 3 + 1, t);
            if ((tin.z(p) - level) * (tin.z(q) - level) < 0)
              xs.push_back(crossing(tin, p, q, level));
          }
          if (xs.size() == 2 &&
              ((same(xs[0], a) && same(xs[1], b)) || (same(xs[0], b) && same(xs[1], a)))) {
            owner = t;
            ++owners;
          }
        }
        ASSERT_EQ(owners, 1) << level << " segment " << k;
        ++hits[owner];
        // Higher ground on the left of the direction of travel.
        for (int32_t e = 1; e <= 3; ++e) {
          const int32_t p = tin.T(e, owner);
          const double side = (b[0] - a[0]) * (tin.y(p) - a[1]) - (b[1] - a[1]) * (tin.x(p) - a[0]);
          if (side > 1e-9) {
            EXPECT_GT(tin.z(p), level);
          } else if (side < -1e-9) {
            EXPECT_LT(tin.z(p), level);
          }
        }
      }
      if (!line.closed) {
        // An open line starts and ends on the border.
        for (const auto& end : {line.pts.front(), line.pts.back()}) {
          bool on_border = false;
          for (int32_t t = 1; t <= tin.nt && !on_border; ++t) {
            for (int32_t k = 1; k <= 3; ++k) {
              if (nb[3 * (t - 1) + (k - 1)] != 0) continue;
              const int32_t p = tin.T(k % 3 + 1, t), q = tin.T((k + 1) % 3 + 1, t);
              if ((tin.z(p) - level) * (tin.z(q) - level) < 0 &&
                  same(crossing(tin, p, q, level), end))
                on_border = true;
            }
          }
          EXPECT_TRUE(on_border) << level;
        }
      }
    }
    for (int32_t t = 1; t <= tin.nt; ++t) {
      double lo = 1e300, hi = -1e300;
      for (int32_t e = 1; e <= 3; ++e) {
        lo = std::fmin(lo, tin.z(tin.T(e, t)));
        hi = std::fmax(hi, tin.z(tin.T(e, t)));
      }
      EXPECT_EQ(hits[t], lo < level && level < hi ? 1 : 0)
          << "level " << level << " triangle " << t;
    }
  }
  EXPECT_GT(open_lines, 0);
  EXPECT_GT(closed_lines, 1);
}

TEST(Contours, FamiliesPlaceAVertexAtTheLevelBelowOrAbove) {
  // Clockwise triangle (0,0)-(0,10)-(10,0), heights 0, 10, 5, level 5: the
  // vertex at (10, 0) counts 4.75 under 2SD and 5.25 under 2SU.
  support::Tin tin;
  tin.add_point(0, 0, 0);
  tin.add_point(0, 10, 10);
  tin.add_point(10, 0, 5);
  tin.add_tri(1, 2, 3);
  const I nb = {0, 0, 0};
  const double f = 0.25 / 5.25;
  struct Case {
    bool up;
    V stream;
  };
  const Case cases[] = {
      {false, {kOpen, 2, 0, 5, 10.0 + (0.0 - 10.0) * f, f * 10.0, kEnd, kEnd}},
      {true, {kOpen, 2, 0, 5, 10.0 * (5.0 / 5.25), 0, kEnd, kEnd}},
  };
  for (const Case& c : cases) {
    I tr = tin.t;
    V out(10, 0.0);
    EXPECT_EQ(contour(c.up, tin, tr, nb, 5.0, 0.5, out), 4);
    for (size_t k = 0; k < c.stream.size(); ++k) EXPECT_DOUBLE_EQ(out[k], c.stream[k]) << c.up << k;
  }
}

// The checks the export runs when it cannot have work storage for its
// one-pass check, as the header states them: rows that index pt, live
// vertices in 1 .. 2^30 - 1, a deleted triangle's first vertex above -2^30,
// links in -nt..nt.
bool plain_checks_pass(int32_t ld, int32_t ix, int32_t iy, int32_t iz, const I& tr, const I& nb,
                       int32_t nt) {
  using namespace tarvik::api;
  const int32_t vmax = (1 << 30) - 1;
  return point_rows_ok(ld, ix, iy, iz, ZRow::kRequired) &&
         triangles_ok(tr.data(), nt, Deleted::kSkipped, vmax, -vmax) &&
         neighbours_ok(nb.data(), nt);
}

TEST(Contours, TablesThatCannotBeReadAreRefused) {
  // Two cells of 10 x 10, z = x: the level 5 crosses the first cell
  // (triangles 1 and 2) only; triangles 3 and 4, the last column, are never
  // reached, and a bad entry there is refused all the same.
  const support::Tin tin =
      support::lattice(2, 1, 0, 0, 10, 0, 1, [](double x, double) { return x; });
  const I nb = neighbours(tin);
  struct Case {
    const char* what;
    int32_t ld, ix, iy, iz;
    int32_t tri, slot, value;  // a TR entry to spoil (tri 0: none)
    int32_t nbtri, nbslot, nbvalue;
  };
  const int32_t big = 1 << 30;
  const Case cases[] = {
      {"ld 0", 0, 1, 2, 3, 0, 0, 0, 0, 0, 0},
      {"iz beyond ld", 3, 1, 2, 4, 0, 0, 0, 0, 0, 0},
      {"ix 0", 3, 0, 2, 3, 0, 0, 0, 0, 0, 0},
      {"vertex 0", 3, 1, 2, 3, 2, 2, 0, 0, 0, 0},
      {"negative third vertex, unreached", 3, 1, 2, 3, 3, 3, -4, 0, 0, 0},
      {"vertex 2^30", 3, 1, 2, 3, 1, 2, big, 0, 0, 0},
      {"vertex 2^30 in the last column", 3, 1, 2, 3, 4, 3, big, 0, 0, 0},
      {"vertex 0 first in the last column", 3, 1, 2, 3, 4, 1, 0, 0, 0, 0},
      {"vertex INT32_MIN, unreached", 3, 1, 2, 3, 3, 2, INT32_MIN, 0, 0, 0},
      {"vertex INT32_MAX in the last column", 3, 1, 2, 3, 4, 2, INT32_MAX, 0, 0, 0},
      {"deleted with first vertex -2^30", 3, 1, 2, 3, 1, 1, -big, 0, 0, 0},
      {"deleted last column, first vertex INT32_MIN", 3, 1, 2, 3, 4, 1, INT32_MIN, 0, 0, 0},
      {"neighbour beyond nt", 3, 1, 2, 3, 0, 0, 0, 2, 1, 5},
      {"neighbour below -nt", 3, 1, 2, 3, 0, 0, 0, 1, 3, -5},
      {"neighbour nt + 1 in the last column", 3, 1, 2, 3, 0, 0, 0, 4, 2, 5},
      {"neighbour INT32_MIN, unreached", 3, 1, 2, 3, 0, 0, 0, 3, 1, INT32_MIN},
      {"neighbour INT32_MAX in the last column", 3, 1, 2, 3, 0, 0, 0, 4, 3, INT32_MAX},
  };
  for (const Case& c : cases) {
    I tr = tin.t;
    I n = nb;
    if (c.tri > 0) tr[3 * (c.tri - 1) + (c.slot - 1)] = c.value;
    if (c.nbtri > 0) n[3 * (c.nbtri - 1) + (c.nbslot - 1)] = c.nbvalue;
    EXPECT_FALSE(plain_checks_pass(c.ld, c.ix, c.iy, c.iz, tr, n, tin.nt)) << c.what;
    const I tr_before = tr;
    V out(20, 7.0);
    const double level = 5.0, eps = 0.0;
    const int32_t cap = 10;
    for (bool up : {false, true}) {
      const int32_t r = up ? QX_ISO_2SU(tin.pt.data(), &c.ld, &c.ix, &c.iy, &c.iz, &level, &eps,
                                        tr.data(), n.data(), &tin.nt, out.data(), &cap)
                           : QX_ISO_2SD(tin.pt.data(), &c.ld, &c.ix, &c.iy, &c.iz, &level, &eps,
                                        tr.data(), n.data(), &tin.nt, out.data(), &cap);
      EXPECT_EQ(r, QX_ARGUMENT_ERROR) << c.what;
      EXPECT_EQ(tr, tr_before) << c.what;
      EXPECT_EQ(out, V(20, 7.0)) << c.what;
    }
  }
  // At the limits, and what a deleted triangle holds beyond its first
  // vertex (never read): accepted.
  struct Fit {
    const char* what;
    I spoil;  // (table 0 TR / 1 NB, triangle, slot, value) ...
  };
  const Fit fits[] = {
      {"deleted with first vertex -(2^30 - 1)", {0, 4, 1, -(big - 1)}},
      {"deleted holding 0 and INT32_MIN", {0, 3, 1, -1, 0, 3, 2, 0, 0, 3, 3, INT32_MIN}},
      {"neighbours nt and -nt", {1, 4, 1, 4, 1, 3, 2, -4}},
  };
  for (const Fit& f : fits) {
    I tr = tin.t;
    I n = nb;
    for (size_t k = 0; k < f.spoil.size(); k += 4)
      (f.spoil[k] == 0 ? tr : n)[3 * (f.spoil[k + 1] - 1) + (f.spoil[k + 2] - 1)] = f.spoil[k + 3];
    EXPECT_TRUE(plain_checks_pass(3, 1, 2, 3, tr, n, tin.nt)) << f.what;
    const I tr_before = tr;
    V out(20, 7.0);
    EXPECT_GT(contour(false, tin, tr, n, 5.0, 0.0, out), 0) << f.what;
    EXPECT_EQ(tr, tr_before) << f.what;
  }
  // Deleted triangles are accepted, kept deleted and not crossed: the level
  // 5 runs through the first cell alone, whose two triangles are deleted.
  I tr = tin.t;
  tr[0] = -tr[0];
  tr[3] = -tr[3];
  const I before = tr;
  V out(20, 7.0);
  const int32_t ld = 3, ix = 1, iy = 2, iz = 3, cap = 10;
  const double level = 5.0, eps = 0.0;
  EXPECT_EQ(QX_ISO_2SD(tin.pt.data(), &ld, &ix, &iy, &iz, &level, &eps, tr.data(), nb.data(),
                       &tin.nt, out.data(), &cap),
            1);
  EXPECT_EQ(tr, before);
  EXPECT_EQ(out[0], kEnd);
}

// The one-pass check of the export refuses exactly what the plain checks
// refuse: spoiled entries anywhere in the tables of a 1,800-triangle TIN,
// values at and around every limit.
TEST(Contours, OnePassCheckAgreesWithThePlainChecks) {
  const support::Tin tin = rough_terrain();
  const I nb = neighbours(tin);
  const int32_t nt = tin.nt, big = 1 << 30;
  std::mt19937 gen(46);
  const int32_t vertex_values[] = {0, -1, -7, -(big - 1), -big, INT32_MIN, INT32_MAX, big, big + 1};
  const int32_t link_values[] = {nt, -nt, nt + 1, -nt - 1, INT32_MIN, INT32_MAX, 0};
  int32_t refused = 0, accepted = 0;
  for (int trial = 0; trial < 400; ++trial) {
    I tr = tin.t;
    I n = nb;
    const int spoils = 1 + trial % 2;
    for (int k = 0; k < spoils; ++k) {
      const bool link = gen() % 3 == 0;
      // Every third spoil lands in the last column.
      const int32_t t = gen() % 3 == 0 ? nt : 1 + static_cast<int32_t>(gen() % nt);
      const size_t at = 3 * static_cast<size_t>(t - 1) + gen() % 3;
      if (link) {
        n[at] = gen() % 4 == 0 ? -nt + static_cast<int32_t>(gen() % (2 * nt + 1))
                               : link_values[gen() % std::size(link_values)];
      } else {
        tr[at] = gen() % 4 == 0 ? 1 + static_cast<int32_t>(gen() % tin.npoints())
                                : vertex_values[gen() % std::size(vertex_values)];
      }
    }
    const bool fit = plain_checks_pass(3, 1, 2, 3, tr, n, nt);
    const I before = tr;
    V out(2 * 4000, 7.0);
    const int32_t r = contour(trial % 4 == 1, tin, tr, n, -20.0 + 0.13 * trial, 0.001, out);
    EXPECT_EQ(r == QX_ARGUMENT_ERROR, !fit) << "trial " << trial;
    EXPECT_EQ(tr, before) << "trial " << trial;
    if (!fit) {
      EXPECT_EQ(out, V(2 * 4000, 7.0)) << "trial " << trial;
    }
    (fit ? accepted : refused) += 1;
  }
  EXPECT_GT(accepted, 40);
  EXPECT_GT(refused, 200);
}

// Heights are not arguments: heights that are not numbers or infinite are
// traced, not refused, and where the level does not reach them the lines are
// those of finite heights.
TEST(Contours, HeightsNotFiniteWhereTheLevelDoesNotReach) {
  // Three cells of 10 x 10, z = x; the far column (x = 30) holds NaN, +inf
  // and -inf in turn, the level 5 runs through the first cell.
  support::Tin tin = support::lattice(3, 2, 0, 0, 10, 0, 7, [](double x, double) { return x; });
  const I nb = neighbours(tin);
  I tr = tin.t;
  V finite(2 * 100, 7.0);
  const int32_t count = contour(false, tin, tr, nb, 5.0, 0.0, finite);
  // One open line at x = 5 from the top border to the bottom one (higher
  // ground, x > 5, on the left), through the cells' diagonals, and the end pair.
  ASSERT_GT(count, 3);
  const std::vector<Line> lines = parse(finite, count);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_FALSE(lines[0].closed);
  for (const auto& p : lines[0].pts) EXPECT_EQ(p[0], 5.0);
  EXPECT_EQ(lines[0].pts.front()[1], 20.0);
  EXPECT_EQ(lines[0].pts.back()[1], 0.0);
  for (const double far : {std::nan(""), static_cast<double>(INFINITY)}) {
    for (bool up : {false, true}) {
      support::Tin spoiled = tin;
      for (int32_t p = 1; p <= spoiled.npoints(); ++p)
        if (spoiled.x(p) == 30.0) spoiled.z(p) = far;
      I t = spoiled.t;
      V out(2 * 100, 7.0);
      EXPECT_EQ(contour(up, spoiled, t, nb, 5.0, 0.0, out), count) << far << up;
      EXPECT_EQ(out, finite) << far << up;
      EXPECT_EQ(t, tin.t) << far << up;
    }
  }
  // -inf at the far column pulls the level into the last cells: more lines,
  // still no refusal, the table as it was.
  support::Tin low = tin;
  for (int32_t p = 1; p <= low.npoints(); ++p)
    if (low.x(p) == 30.0) low.z(p) = -INFINITY;
  I t = low.t;
  V out(2 * 100, 7.0);
  const int32_t r = contour(false, low, t, nb, 5.0, 0.0, out);
  EXPECT_GT(r, count);
  EXPECT_EQ(t, tin.t);
}

// ---- grids ----

double tilted(double x, double y) { return 0.5 * x + 0.25 * y - 7.0; }

TEST(Grids, PlanarSurfaceOnTurnedAndAutomaticGrids) {
  // The TIN covers [0, 60] x [0, 40].
  const support::Tin tin = support::lattice(6, 4, 0.0, 0.0, 10.0, 2.0, 5, tilted);
  const int32_t ld = 3, ix = 1, iy = 2, iz = 3;
  const double nov = -1.0, dx = 1.5, dy = 2.0;
  for (double a : {-40.0, 0.0, 25.0}) {
    double x0 = -1, y0 = -1, x1 = -1, y1 = -1;
    int32_t nx = 0, ny = 0;
    const int32_t cap = 5000;
    V z(cap, 123.0);
    ASSERT_EQ(QX_J_TRGR(tin.pt.data(), &ld, &ix, &iy, &iz, tin.t.data(), &tin.nt, &x0, &y0, &x1,
                        &y1, &a, &nov, &dx, &dy, z.data(), &nx, &ny, &cap),
              0)
        << a;
    int32_t covered = 0;
    for (int32_t j = 1; j <= ny; ++j) {
      for (int32_t i = 1; i <= nx; ++i) {
        double x = 0, y = 0, zn = 0;
        ASSERT_EQ(QX_J_G1OUT(&x0, &y0, &dx, &dy, &a, z.data(), &nx, &ny, &i, &j, &x, &y, &zn), 0);
        const double margin = std::fmin(std::fmin(x, 60.0 - x), std::fmin(y, 40.0 - y));
        if (margin > 0.01) {
          ++covered;
          EXPECT_NEAR(zn, tilted(x, y), 1e-9) << a << " " << i << " " << j;
        } else if (margin < -0.01) {
          EXPECT_EQ(zn, nov) << a << " " << i << " " << j;
        }
      }
    }
    EXPECT_GT(covered, 400) << a;
    EXPECT_EQ(z[static_cast<size_t>(nx) * ny], 123.0) << a;
  }
  // The same grid unturned through QX_J_GRTR, and its node positions.
  const double a = 0.0, x0 = 0, y0 = 0, x1 = 60, y1 = 40;
  int32_t nx = 0, ny = 0;
  const int32_t cap = 41 * 21;
  V z(cap + 1, 123.0);
  ASSERT_EQ(QX_J_GRTR(tin.pt.data(), &ld, &ix, &iy, &iz, tin.t.data(), &tin.nt, &x0, &y0, &x1, &y1,
                      &a, &nov, &dx, &dy, z.data(), &nx, &ny, &cap),
            0);
  EXPECT_EQ(nx, 41);
  EXPECT_EQ(ny, 21);
  EXPECT_EQ(z[cap], 123.0);
  const int32_t i = 41, j = 21;
  double x = 0, y = 0, zn = 0;
  QX_J_G1OUT(&x0, &y0, &dx, &dy, &a, z.data(), &nx, &ny, &i, &j, &x, &y, &zn);
  EXPECT_EQ(x, 60.0);
  EXPECT_EQ(y, 40.0);
  EXPECT_DOUBLE_EQ(zn, tilted(60, 40));
  // One value short: 2 with the needed counts.
  const int32_t short_cap = cap - 1;
  nx = ny = 0;
  EXPECT_EQ(QX_J_GRTR(tin.pt.data(), &ld, &ix, &iy, &iz, tin.t.data(), &tin.nt, &x0, &y0, &x1, &y1,
                      &a, &nov, &dx, &dy, z.data(), &nx, &ny, &short_cap),
            2);
  EXPECT_EQ(nx * ny, cap);
}

TEST(Grids, NodesOutsideTheGrid) {
  const V z = {1, 2, 3, 4};
  const double x0 = 0, y0 = 0, dx = 1, dy = 1, a = 10;
  const int32_t nx = 2, ny = 2;
  const int32_t outside[][2] = {{0, 1}, {1, 3}, {3, 1}, {2, 0}};
  for (const auto& ij : outside) {
    double x = 0, y = 0, zn = 0;
    EXPECT_EQ(QX_J_G1OUT(&x0, &y0, &dx, &dy, &a, z.data(), &nx, &ny, &ij[0], &ij[1], &x, &y, &zn),
              0);
    EXPECT_EQ(x, -999999.0);
    EXPECT_EQ(y, -999999.0);
    EXPECT_EQ(zn, -999999.0);
  }
}

TEST(Grids, StepsAndCornersThatGiveNoGridAreRefused) {
  // One triangle over [0, 10]^2; the grid from (0, 0) to (10, 10).
  const V pt = {0, 0, 1, 0, 10, 1, 10, 0, 1};
  const I tr = {1, 2, 3};
  const int32_t ld = 3, ix = 1, iy = 2, iz = 3, nt = 1, cap = 400;
  const double nov = -1, nan = std::nan(""), inf = INFINITY;
  struct Case {
    const char* what;
    double dx, dy, x1, a;
  };
  const Case cases[] = {
      {"negative dx with a tiny dy", -1, 1e-300, 10, 0},
      {"negative dy", 1, -1, 10, 0},
      {"zero dx", 0, 1, 10, 0},
      {"negative zero dy", 1, -0.0, 10, 0},
      {"infinite dx", inf, 1, 10, 0},
      {"NaN dy", 1, nan, 10, 0},
      {"NaN corner", 1, 1, nan, 0},
      {"NaN angle", 1, 1, 10, nan},
      {"infinite angle", 1, 1, 10, inf},
  };
  for (const Case& c : cases) {
    V z(cap, 55.0);
    double x0 = 0, y0 = 0, x1 = c.x1, y1 = 10;
    int32_t nx = -8, ny = -8;
    EXPECT_EQ(QX_J_GRTR(pt.data(), &ld, &ix, &iy, &iz, tr.data(), &nt, &x0, &y0, &x1, &y1, &c.a,
                        &nov, &c.dx, &c.dy, z.data(), &nx, &ny, &cap),
              3)
        << c.what;
    EXPECT_EQ(nx, -8) << c.what;
    EXPECT_EQ(ny, -8) << c.what;
    EXPECT_EQ(z, V(cap, 55.0)) << c.what;
  }
  // The automatic grid writes its corners first, then refuses the steps.
  const double a = 0, dx = -1, dy = 1e-300;
  double x0 = 5, y0 = 5, x1 = 5, y1 = 5;
  int32_t nx = -8, ny = -8;
  V z(cap, 55.0);
  EXPECT_EQ(QX_J_TRGR(pt.data(), &ld, &ix, &iy, &iz, tr.data(), &nt, &x0, &y0, &x1, &y1, &a, &nov,
                      &dx, &dy, z.data(), &nx, &ny, &cap),
            3);
  EXPECT_EQ((V{x0, y0, x1, y1}), (V{0, 0, 10, 10}));
  EXPECT_EQ(nx, -8);
  EXPECT_EQ(z, V(cap, 55.0));
}

TEST(Grids, NodeCountsBeyondTheIntegerRangeFailTheCapacity) {
  // A step of 1e-300 over an extent of 10 needs 1e301 nodes: the count
  // saturates at 2147483647, and 11 x 2147483647 nodes (a product that no
  // 32-bit integer holds) exceed any capacity: 2 with the counts written.
  const V pt = {0, 0, 1, 0, 10, 1, 10, 0, 1};
  const I tr = {1, 2, 3};
  const int32_t ld = 3, ix = 1, iy = 2, iz = 3, nt = 1, cap = INT32_MAX;
  const double nov = -1, a = 0, dx = 1, dy = 1e-300, x0 = 0, y0 = 0, x1 = 10, y1 = 10;
  double z = 55.0;
  int32_t nx = -8, ny = -8;
  EXPECT_EQ(QX_J_GRTR(pt.data(), &ld, &ix, &iy, &iz, tr.data(), &nt, &x0, &y0, &x1, &y1, &a, &nov,
                      &dx, &dy, &z, &nx, &ny, &cap),
            2);
  EXPECT_EQ(nx, 11);
  EXPECT_EQ(ny, INT32_MAX);
  EXPECT_EQ(z, 55.0);
}

TEST(Grids, TablesThatCannotBeReadAreRefused) {
  const V pt = {0, 0, 1, 0, 10, 1, 10, 0, 1};
  struct Case {
    const char* what;
    int32_t ld, ix, iy, iz;
    I tr;
  };
  const Case cases[] = {
      {"ld 0", 0, 1, 2, 3, {1, 2, 3}},
      {"iy beyond ld", 3, 1, 4, 3, {1, 2, 3}},
      {"iz 0", 3, 1, 2, 0, {1, 2, 3}},
      {"vertex 0", 3, 1, 2, 3, {0, 2, 3}},
      {"negative vertex", 3, 1, 2, 3, {1, -2, 3}},
  };
  for (const Case& c : cases) {
    const int32_t nt = 1, cap = 9;
    const double nov = -1, dx = 5, dy = 5, a = 0;
    V z(cap, 55.0);
    double x0 = 0, y0 = 0, x1 = 10, y1 = 10;
    int32_t nx = -8, ny = -8;
    EXPECT_EQ(QX_J_GRTR(pt.data(), &c.ld, &c.ix, &c.iy, &c.iz, c.tr.data(), &nt, &x0, &y0, &x1, &y1,
                        &a, &nov, &dx, &dy, z.data(), &nx, &ny, &cap),
              QX_ARGUMENT_ERROR)
        << c.what;
    EXPECT_EQ(QX_J_TRGR(pt.data(), &c.ld, &c.ix, &c.iy, &c.iz, c.tr.data(), &nt, &x0, &y0, &x1, &y1,
                        &a, &nov, &dx, &dy, z.data(), &nx, &ny, &cap),
              QX_ARGUMENT_ERROR)
        << c.what;
    EXPECT_EQ((V{x0, y0, x1, y1}), (V{0, 0, 10, 10})) << c.what;
    EXPECT_EQ(nx, -8) << c.what;
    EXPECT_EQ(z, V(cap, 55.0)) << c.what;
  }
}

}  // namespace

}  // namespace tarvik::test_api_contours
