// Removing overlaps in windows: the spatial order, the passes, and the fast
// passes against the plain ones.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "support/fast_plain.hpp"
#include "support/tin.hpp"
#include "tin/edit/windowed_repair.hpp"
#include "tin/tin.hpp"

namespace tarvik::test_tin_edit_windowed_repair {

using support::Tin;

namespace {

constexpr f64 kTol = 0.001;

struct Table {
  Tin g;
  i32 n = 0, nmax = 0, ntmax = 0;
  std::vector<i32> w;
  void room(i32 points, i32 tris) {
    n = g.npoints();
    nmax = n + points;
    g.pt.resize(3 * static_cast<size_t>(nmax), 0.0);
    ntmax = g.nt + tris;
    g.reserve_tris(tris);
    w.assign(2 * static_cast<size_t>(nmax), 0);
  }
  i32 fix(bool plain = false) {
    auto run = plain ? TIN_FIX_OVERLAPS_WINDOWED_plain : TIN_FIX_OVERLAPS_WINDOWED;
    i32 nt = g.nt;
    const i32 r = run(g.pt.data(), 3, 1, 2, 3, n, nmax, g.t.data(), nt, ntmax, kTol, w.data());
    g.nt = nt;
    return r;
  }
};

// A lattice TIN of nx by ny squares of side 10, with z = x + y.
Table lattice(i32 nx, i32 ny) {
  Table s;
  s.g = support::grid(nx, ny, 10.0);
  for (i32 v = 1; v <= s.g.npoints(); ++v) s.g.z(v) = s.g.x(v) + s.g.y(v);
  return s;
}

}  // namespace

TEST(WindowedRepair, SortAndRotateHelpers) {
  // Keys 5 3 9 1 7 3 in entry 2 of records of two.
  std::vector<i32> a = {1, 5, 2, 3, 3, 9, 4, 1, 5, 7, 6, 3};
  LST_SHELL_SORT_ROWS(a.data(), 2, 1, 6, 2);
  std::vector<i32> keys;
  for (i32 r = 0; r < 6; ++r) keys.push_back(a[2 * r + 1]);
  EXPECT_EQ(keys, (std::vector<i32>{1, 3, 3, 5, 7, 9}));
  for (i32 r = 0; r < 6; ++r)
    EXPECT_EQ(a[2 * r + 1], std::vector<i32>({5, 3, 9, 1, 7, 3})[a[2 * r] - 1]);
  // 7 3 5 is stored 3 5 7; numbers of a million or more rotate too.
  std::vector<i32> t = {7, 3, 5, 2000001, 1500000, 3000000, 4, 4, 9};
  TIN_ROTATE_TO_SMALLEST(t.data(), 1);
  TIN_ROTATE_TO_SMALLEST(t.data(), 2);
  TIN_ROTATE_TO_SMALLEST(t.data(), 3);
  EXPECT_EQ(t, (std::vector<i32>{3, 5, 7, 1500000, 3000000, 2000001, 4, 4, 9}));
}

TEST(WindowedRepair, CleanSmallTableIsLeftAsItIs) {
  Table s = lattice(15, 5);  // 150 triangles
  s.room(10, 10);
  const Tin before = s.g;
  EXPECT_EQ(s.fix(), 0);
  EXPECT_EQ(s.g.t, before.t);
  EXPECT_EQ(s.g.pt, before.pt);
}

TEST(WindowedRepair, CleanLargeTableIsPutInOrder) {
  Table s = lattice(25, 20);  // 1000 triangles
  // Shuffle the point numbers so that the order has work to do.
  std::mt19937 rng(9);
  const i32 np = s.g.npoints();
  std::vector<i32> perm(np);
  for (i32 i = 0; i < np; ++i) perm[i] = i + 1;
  std::shuffle(perm.begin(), perm.end(), rng);
  Tin shuffled;
  shuffled.pt.resize(s.g.pt.size());
  for (i32 p = 1; p <= np; ++p)
    for (i32 r = 0; r < 3; ++r) shuffled.pt[3 * (perm[p - 1] - 1) + r] = s.g.pt[3 * (p - 1) + r];
  for (i32 k = 1; k <= s.g.nt; ++k)
    shuffled.add_tri(perm[s.g.T(1, k) - 1], perm[s.g.T(2, k) - 1], perm[s.g.T(3, k) - 1]);
  s.g = shuffled;
  s.room(10, 10);
  const Tin before = s.g;
  EXPECT_EQ(s.fix(), 0);
  EXPECT_EQ(s.g.nt, 1000);
  EXPECT_EQ(s.n, np);
  // Points by x, ties (within tol) by y; W maps former numbers to new ones.
  for (i32 p = 2; p <= np; ++p) {
    const bool ordered =
        s.g.x(p - 1) < s.g.x(p) || (s.g.x(p - 1) == s.g.x(p) && s.g.y(p - 1) < s.g.y(p));
    ASSERT_TRUE(ordered) << p;
  }
  for (i32 p = 1; p <= np; ++p) {
    const i32 q = s.w[2 * (p - 1)];
    ASSERT_EQ(s.g.x(q), before.x(p));
    ASSERT_EQ(s.g.y(q), before.y(p));
  }
  // Every triangle starts with its smallest vertex, the triangles in order
  // of it, each the image of a former triangle with its orientation.
  for (i32 k = 1; k <= s.g.nt; ++k) {
    EXPECT_LT(s.g.T(1, k), s.g.T(2, k));
    EXPECT_LT(s.g.T(1, k), s.g.T(3, k));
    if (k > 1) {
      EXPECT_LE(s.g.T(1, k - 1), s.g.T(1, k));
    }
    EXPECT_LT(support::area2(s.g, k), 0.0);
  }
  EXPECT_DOUBLE_EQ(support::total_area(s.g), 250.0 * 200.0);
}

TEST(WindowedRepair, TwoOverlappingTrianglesInAListOfTen) {
  Table s = lattice(4, 1);  // 8 triangles over [0, 40] x [0, 10]
  // Two triangles apart from the lattice that cross like a star of David.
  const i32 a = s.g.add_point(100, 0, 1), b = s.g.add_point(106, 0, 1),
            c = s.g.add_point(103, 6, 1);
  const i32 d = s.g.add_point(100, 4, 1), e = s.g.add_point(106, 4, 1),
            f = s.g.add_point(103, -2, 1);
  s.g.add_tri(a, c, b);
  s.g.add_tri(d, e, f);
  s.room(20, 40);
  const i32 n0 = s.n;
  EXPECT_EQ(s.fix(), 0);
  // Six crossings; the star (area 18 + 18 - 12 = 24) now lies in clean
  // triangles; the lattice is untouched.
  EXPECT_EQ(s.n, n0 + 6);
  EXPECT_NEAR(support::total_area(s.g), 400.0 + 24.0, 1e-9);
  std::vector<i32> t(s.g.t.begin(), s.g.t.begin() + 3 * s.g.nt);
  for (i32 k = 1; k <= s.g.nt; ++k) EXPECT_LT(support::area2(s.g, k), 0.0);
  for (i32 k = 1; k <= 8; ++k) EXPECT_EQ(s.g.tri(k), lattice(4, 1).g.tri(k));
}

TEST(WindowedRepair, FullCollectionEndsTheWork) {
  // A wheel of 520 triangles: every one touches the first.
  const i32 m = 520;
  Table s;
  s.g.add_point(0, 0);
  for (i32 i = 0; i < m; ++i)
    s.g.add_point(10 * std::cos(2 * M_PI * i / m), 10 * std::sin(2 * M_PI * i / m));
  for (i32 i = 0; i < m; ++i) s.g.add_tri(1, 2 + (i + 1) % m, 2 + i);
  s.room(10, 10);
  i32 nt = s.g.nt;
  EXPECT_EQ(
      TIN_WINDOW_LAST(s.g.pt.data(), 3, 1, 2, 3, s.n, s.nmax, s.g.t.data(), 1, nt, s.ntmax, kTol),
      2);
}

TEST(WindowedRepair, FastPassesAgreeWithThePlainOnes) {
  std::mt19937 rng(21);
  std::uniform_real_distribution<double> u(0.0, 1.0);
  for (i32 round = 0; round < 3; ++round) {
    Table s = lattice(11, 10);  // 220 triangles
    for (i32 k = 0; k < 3; ++k) {
      const double x = 15 + 80 * u(rng), y = 15 + 70 * u(rng);
      const i32 a = s.g.add_point(x, y, 1), b = s.g.add_point(x + 4 + 3 * u(rng), y + u(rng), 2),
                c = s.g.add_point(x + u(rng), y + 4 + 3 * u(rng), 3);
      s.g.add_tri(a, c, b);
    }
    s.room(400, 600);
    Table p = s;
    const i32 n0 = s.n;
    const i32 fast = s.fix(false);
    EXPECT_GT(s.n, n0);  // crossings were added: there was work
    const i32 plain = p.fix(true);
    EXPECT_EQ(fast, plain);
    EXPECT_EQ(s.n, p.n);
    EXPECT_EQ(s.g.nt, p.g.nt);
    EXPECT_EQ(s.g.t, p.g.t);
    EXPECT_EQ(s.w, p.w);
    EXPECT_TRUE(support::same_bits(s.g.pt, p.g.pt));
  }
}

TEST(WindowedRepair, FastPassAgreesWithThePlainOnTrianglesWithoutArea) {
  // The passes over one window of a lattice read with x and y from one row
  // (every triangle flat on the line y = x, overlapping its neighbours), and
  // of a lattice with flat triangles laid across it (three points on a
  // line, crossing the lattice's edges: crossing points with heights). A
  // rebuild of flat triangles writes none; the fast pass stops repeating
  // there, the plain one repeats to the end of the window.
  std::mt19937 rng(47);
  std::uniform_real_distribution<double> u(0.0, 1.0);
  for (i32 round = 0; round < 4; ++round) {
    const bool one_row = round < 2;
    const i32 iz = round % 2 == 0 ? 3 : 0;
    Table s = lattice(4, 4);  // 32 triangles
    if (!one_row) {
      for (i32 k = 0; k < 3; ++k) {
        const double x = 5 + 25 * u(rng), y = 5 + 25 * u(rng), dx = 2 + 3 * u(rng),
                     dy = 3 * u(rng) - 1.5;
        const i32 a = s.g.add_point(x, y, 1), b = s.g.add_point(x + dx, y + dy, 2),
                  c = s.g.add_point(x + 2 * dx, y + 2 * dy, 3);
        s.g.add_tri(a, b, c);
      }
    }
    s.room(400, 600);
    Table p = s;
    const i32 iy = one_row ? 1 : 2;
    i32 nt_fast = s.g.nt, nt_plain = p.g.nt;
    const i32 fast = TIN_WINDOW_PASS(s.g.pt.data(), 3, 1, iy, iz, s.n, s.nmax, s.g.t.data(),
                                     nt_fast, s.ntmax, kTol, 1, s.g.nt);
    const i32 plain = TIN_WINDOW_PASS_plain(p.g.pt.data(), 3, 1, iy, iz, p.n, p.nmax,
                                            p.g.t.data(), nt_plain, p.ntmax, kTol, 1, p.g.nt);
    EXPECT_EQ(fast, plain) << round;
    EXPECT_EQ(s.n, p.n) << round;
    EXPECT_EQ(nt_fast, nt_plain) << round;
    EXPECT_EQ(s.g.t, p.g.t) << round;
    EXPECT_TRUE(support::same_bits(s.g.pt, p.g.pt)) << round;
  }
}

namespace {

// The last range of a table of a few hundred to a thousand triangles run
// fast and plain on copies: status, points, triangles (the whole table,
// columns past NT included) and coordinates bit for bit.
::testing::AssertionResult last_range_agrees(const Table& input, i32 iy, i32 iz, i32 from,
                                             i32* added = nullptr) {
  Table s = input, p = input;
  i32 nt_fast = s.g.nt, nt_plain = p.g.nt;
  const i32 fast = TIN_WINDOW_LAST(s.g.pt.data(), 3, 1, iy, iz, s.n, s.nmax, s.g.t.data(), from,
                                   nt_fast, s.ntmax, kTol);
  const i32 plain = TIN_WINDOW_LAST_plain(p.g.pt.data(), 3, 1, iy, iz, p.n, p.nmax, p.g.t.data(),
                                          from, nt_plain, p.ntmax, kTol);
  if (added != nullptr) *added = nt_fast - input.g.nt + s.n - input.n;
  if (fast != plain || s.n != p.n || nt_fast != nt_plain)
    return ::testing::AssertionFailure() << "status " << fast << "/" << plain << " n " << s.n << "/"
                                         << p.n << " nt " << nt_fast << "/" << nt_plain;
  if (s.g.t != p.g.t) return ::testing::AssertionFailure() << "triangles differ";
  return support::same_bits(s.g.pt, p.g.pt);
}

}  // namespace

TEST(WindowedRepair, LastRangeThroughTheLiveBoxesAgreesWithThePlainScan) {
  // Lattices of 10 x 10 squares (200 triangles) and 20 x 15 (600) with
  // triangles of side about 4 to 8 laid over them (their rebuilds change
  // and append columns, many times over the larger tables, so that the box
  // grid is made anew), at the origin and at national-grid coordinates,
  // with heights or without; ranges from the start and from the middle.
  std::mt19937 rng(58);
  std::uniform_real_distribution<double> u(0.0, 1.0);
  i32 added = 0;
  for (i32 round = 0; round < 6; ++round) {
    const i32 nx = round < 2 ? 10 : 20, ny = round < 2 ? 10 : 15;
    Table s = lattice(nx, ny);
    const f64 ox = round % 2 == 1 ? 5e5 : 0.0, oy = round % 2 == 1 ? 5e6 : 0.0;
    const i32 extra = round < 2 ? 6 : 30;
    for (i32 k = 0; k < extra; ++k) {
      const double x = 10 + (10.0 * nx - 25) * u(rng), y = 10 + (10.0 * ny - 25) * u(rng);
      const double a = 4 + 4 * u(rng), b = 4 + 4 * u(rng);
      const i32 p = s.g.add_point(x, y, 1), q = s.g.add_point(x + a, y + u(rng), 2),
                r = s.g.add_point(x + u(rng), y + b, 3);
      s.g.add_tri(p, r, q);
    }
    for (i32 v = 1; v <= s.g.npoints(); ++v) s.g.x(v) += ox, s.g.y(v) += oy;
    s.room(4000, 4000);
    const i32 from = round == 4 ? s.g.nt / 2 : 1;
    i32 got = 0;
    EXPECT_TRUE(last_range_agrees(s, 2, round == 5 ? 0 : 3, from, &got)) << round;
    added += got;
  }
  EXPECT_GT(added, 300);  // the rebuilds had work
}

TEST(WindowedRepair, LastRangeThroughTheLiveBoxesAgreesOnTrianglesWithoutArea) {
  // A lattice read with x and y from one row (every triangle flat on the
  // line y = x, overlapping its neighbours, the collections filling), and
  // lattices with flat triangles (three points on a line) laid across them,
  // crossing the lattice's edges; a flat triangle's rebuild writes none.
  std::mt19937 rng(59);
  std::uniform_real_distribution<double> u(0.0, 1.0);
  for (i32 round = 0; round < 4; ++round) {
    const bool one_row = round == 0;
    Table s = lattice(12, 10);  // 240 triangles
    if (!one_row) {
      for (i32 k = 0; k < 20; ++k) {
        const double x = 5 + 90 * u(rng), y = 5 + 80 * u(rng), dx = 2 + 3 * u(rng),
                     dy = 3 * u(rng) - 1.5;
        const i32 a = s.g.add_point(x, y, 1), b = s.g.add_point(x + dx, y + dy, 2),
                  c = s.g.add_point(x + 2 * dx, y + 2 * dy, 3);
        s.g.add_tri(a, b, c);
      }
    }
    if (round == 3)
      for (i32 v = 1; v <= s.g.npoints(); ++v) s.g.x(v) += 5e5, s.g.y(v) += 5e6;
    s.room(4000, 4000);
    EXPECT_TRUE(last_range_agrees(s, one_row ? 1 : 2, round == 2 ? 0 : 3, 1)) << round;
  }
}

}  // namespace tarvik::test_tin_edit_windowed_repair
