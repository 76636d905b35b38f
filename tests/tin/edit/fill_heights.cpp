// Filling missing heights of TIN vertices.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "support/corpus.hpp"
#include "support/fast_plain.hpp"
#include "support/tin.hpp"
#include "tin/edit/fill_heights.hpp"
#include "tin/tin.hpp"

namespace tarvik::test_tin_edit_fill_heights {

namespace {

constexpr f64 kNov = -999999.0;

using support::Tin;

// One pass of the flagged form over the whole TIN.
void pass(Tin& s, i32& missing, i32& filled) {
  TIN_FILL_MISSING_Z(s.pt.data(), Tin::LD, Tin::IX, Tin::IY, Tin::IZ, s.npoints(), kNov, s.t.data(),
                     s.nb.data(), s.nt, missing, filled, s.fl.data());
}

// Two rows of four points, x = 0..3 at y = 0 (points 1-4) and y = 1 (5-8),
// split into six clockwise triangles.
Tin strip() {
  Tin s;
  for (int i = 0; i < 4; ++i) s.add_point(i, 0, kNov);
  for (int i = 0; i < 4; ++i) s.add_point(i, 1, kNov);
  for (int i = 1; i <= 3; ++i) {
    s.add_tri(i, i + 4, i + 5);
    s.add_tri(i, i + 5, i + 1);
  }
  s.link();
  return s;
}

// A lattice of m x m points one apart, jittered by up to 12 and 10 times
// `jitter`, moved by (x0, y0), two triangles per square with alternating
// diagonals; z(i, j) gives the heights. The points are numbered row by row,
// or when `scattered` in a scattered order (as survey points come), so that
// heights spread into a gap over several passes.
template <class Z>
Tin lattice(i32 m, f64 x0, f64 y0, Z z, f64 jitter = 0.01, bool scattered = true) {
  const i32 n = m * m;
  auto num = [n, scattered](i32 id) {
    return scattered ? static_cast<i32>((i64{id} * 1223) % n) + 1 : id + 1;
  };
  Tin s;
  for (i32 k = 0; k < n; ++k) s.add_point(0, 0, 0);
  for (i32 j = 0; j < m; ++j)
    for (i32 i = 0; i < m; ++i) {
      const i32 id = j * m + i, v = num(id);
      s.x(v) = x0 + i + jitter * ((id * 7919) % 13);
      s.y(v) = y0 + j + jitter * ((id * 104729) % 11);
      s.z(v) = z(i, j);
    }
  for (i32 j = 0; j + 1 < m; ++j)
    for (i32 i = 0; i + 1 < m; ++i) {
      const i32 a = num(j * m + i), b = num(j * m + i + 1), c = num(j * m + i + m),
                d = num(j * m + i + m + 1);
      if ((i + j) % 2 == 0) {
        s.add_tri(a, c, d);
        s.add_tri(a, d, b);
      } else {
        s.add_tri(a, c, b);
        s.add_tri(b, c, d);
      }
    }
  s.link();
  return s;
}

TEST(FillMissingZ, InverseDistanceMeanOfTheNeighbours) {
  // A square around a point without height at (1, 1).
  Tin s;
  s.add_point(0, 0, 10);
  s.add_point(0, 4, 20);
  s.add_point(4, 4, 30);
  s.add_point(4, 0, 40);
  s.add_point(1, 1, kNov);
  s.add_tri(1, 2, 5);
  s.add_tri(2, 3, 5);
  s.add_tri(3, 4, 5);
  s.add_tri(4, 1, 5);
  s.link();
  i32 missing = -1, filled = -1;
  pass(s, missing, filled);
  EXPECT_EQ(missing, 1);
  EXPECT_EQ(filled, 1);
  const f64 d1 = std::sqrt(2.0), d2 = std::sqrt(10.0), d3 = std::sqrt(18.0), d4 = std::sqrt(10.0);
  const f64 expect = (10 / d1 + 20 / d2 + 30 / d3 + 40 / d4) / (1 / d1 + 1 / d2 + 1 / d3 + 1 / d4);
  EXPECT_NEAR(s.z(5), expect, 1e-12);
  // Nothing left to fill: a second pass finds nothing.
  pass(s, missing, filled);
  EXPECT_EQ(missing, 0);
  EXPECT_EQ(filled, 0);
}

TEST(FillMissingZ, HeightsSpreadPassByPass) {
  // Only the right end (points 4 and 8) has heights. Pass 1 fills 3 and 7
  // (3 first, then 7 from 3); pass 2 fills 2 and 6; pass 3 fills 1 and 5.
  Tin s = strip();
  s.z(4) = 10;
  s.z(8) = 20;
  i32 missing = 0, filled = 0;
  pass(s, missing, filled);
  EXPECT_EQ(missing, 6);
  EXPECT_EQ(filled, 2);
  const f64 r = std::sqrt(2.0);
  EXPECT_NEAR(s.z(3), (10 / 1.0 + 20 / r) / (1 / 1.0 + 1 / r), 1e-12);
  EXPECT_LT(s.z(1), -999989.0);
  EXPECT_LT(s.z(2), -999989.0);
  pass(s, missing, filled);
  EXPECT_EQ(missing, 4);
  EXPECT_EQ(filled, 2);
  pass(s, missing, filled);
  EXPECT_EQ(missing, 2);
  EXPECT_EQ(filled, 2);
  for (i32 i = 1; i <= 8; ++i) {
    EXPECT_GE(s.z(i), 10.0) << i;
    EXPECT_LE(s.z(i), 20.0) << i;
  }
}

TEST(FillMissingZ, NoUsableHeightsFillsNothing) {
  // A group without any usable height stays missing; a height just below
  // nov + 10 is missing, one at nov + 10 is usable.
  Tin s = strip();
  i32 missing = 0, filled = 0;
  pass(s, missing, filled);
  EXPECT_EQ(missing, 8);
  EXPECT_EQ(filled, 0);
  s.z(4) = -999989.5;
  pass(s, missing, filled);
  EXPECT_EQ(filled, 0);
  s.z(4) = -999989.0;
  pass(s, missing, filled);
  EXPECT_EQ(missing, 7);
  EXPECT_EQ(filled, 3);  // 3, then 7 and 8 from 3
}

TEST(FillMissingZ, FlagsAndNoZRow) {
  Tin s = strip();
  s.z(4) = 10;
  s.z(8) = 20;
  s.fl[2] = -1;  // point 3 is skipped by the flagged form
  i32 missing = 0, filled = 0;
  pass(s, missing, filled);
  EXPECT_EQ(missing, 5);
  EXPECT_EQ(filled, 1);  // 7 only
  EXPECT_LT(s.z(3), -999989.0);
  // The _B form examines every point whatever its flag.
  Tin b = strip();
  b.z(4) = 10;
  b.z(8) = 20;
  b.fl[2] = -1;
  TIN_FILL_MISSING_Z_B(b.pt.data(), 3, 1, 2, 3, b.npoints(), kNov, b.t.data(), b.nb.data(), b.nt,
                       missing, filled);
  EXPECT_EQ(missing, 6);
  EXPECT_EQ(filled, 2);
  // IZ = 0: a table of x and y only is neither read for z nor written.
  std::vector<f64> xy = {0, 0, 0, 1, 1, 1};
  std::vector<i32> tt = {1, 2, 3}, nn(3, 0);
  const std::vector<f64> before = xy;
  missing = filled = -1;
  TIN_FILL_MISSING_Z(xy.data(), 2, 1, 2, 0, 3, kNov, tt.data(), nn.data(), 1, missing, filled,
                     b.fl.data());
  EXPECT_EQ(missing, 0);
  EXPECT_EQ(filled, 0);
  EXPECT_EQ(xy, before);
}

TEST(FillMissingZ, AtMostTenNeighboursInStarOrder) {
  // Centre 13 with twelve neighbours on a circle, counter-clockwise. The
  // star runs counter-clockwise from triangle 1 = (13, r2, r1), so r2, r1,
  // r3, ..., r10 are collected and r11, r12 (height 1000) are not.
  Tin s;
  for (int i = 0; i < 12; ++i) {
    const f64 a = i * kTwoPi / 12;
    s.add_point(10 * std::cos(a), 10 * std::sin(a), i >= 10 ? 1000.0 : 5.0);
  }
  s.add_point(0, 0, kNov);
  for (int i = 1; i <= 12; ++i) s.add_tri(13, i % 12 + 1, i);
  s.link();
  std::vector<i32> list(10, 0);
  i32 k = 0;
  TIN_STAR_WITH_Z(s.pt.data(), 3, 3, kNov, s.t.data(), s.nb.data(), s.nt, 13, list.data(), k, 10);
  EXPECT_EQ(k, 10);
  EXPECT_EQ(list, (std::vector<i32>{2, 1, 3, 4, 5, 6, 7, 8, 9, 10}));
  i32 missing = 0, filled = 0;
  pass(s, missing, filled);
  EXPECT_EQ(filled, 1);
  EXPECT_NEAR(s.z(13), 5.0, 1e-12);
  // A smaller list is never overrun.
  std::vector<i32> small(3, 0);
  TIN_STAR_WITH_Z(s.pt.data(), 3, 3, kNov, s.t.data(), s.nb.data(), s.nt, 13, small.data(), k, 3);
  EXPECT_EQ(k, 3);
  EXPECT_EQ(small, (std::vector<i32>{2, 1, 3}));
}

// One pass as the plain per-point routines make it: the reference for the
// pass that gathers the stars of many points in one scan.
void pass_point_by_point(Tin& s, i32& missing, i32& filled) {
  missing = filled = 0;
  std::vector<i32> list(10);
  for (i32 i = 1; i <= s.npoints(); ++i) {
    if (s.fl[i - 1] < 0 || s.z(i) >= kNov + 10) continue;
    ++missing;
    i32 k = 0;
    TIN_STAR_WITH_Z(s.pt.data(), 3, 3, kNov, s.t.data(), s.nb.data(), s.nt, i, list.data(), k, 10);
    if (k < 1) continue;
    f64 z = 0;
    TIN_IDW_Z(s.pt.data(), 3, 1, 2, 3, i, list.data(), k, z);
    s.z(i) = z;
    ++filled;
  }
}

// Passes until nothing more is filled: both ways give the same heights, bit
// for bit, and the same counts.
void expect_same_as_point_by_point(const Tin& start) {
  Tin a = start, b = start;
  for (int round = 0; round < 50; ++round) {
    i32 ma = 0, fa = 0, mb = 0, fb = 0;
    pass(a, ma, fa);
    pass_point_by_point(b, mb, fb);
    ASSERT_EQ(ma, mb) << "pass " << round;
    ASSERT_EQ(fa, fb) << "pass " << round;
    if (fa == 0 || fa == ma) break;
  }
  for (i32 i = 1; i <= a.npoints(); ++i) ASSERT_EQ(a.z(i), b.z(i)) << "point " << i;
}

TEST(FillMissingZ, ManyPointsGiveThePointByPointHeights) {
  // A lattice TIN of 110 x 110 points with two triangles per square, the
  // diagonals alternating; only every 97th point and the first row have
  // heights, so the stars of about 11700 points (more incidences than one
  // gathering holds) are needed over many passes.
  const i32 m = 110;
  auto z = [m](i32 i, i32 j) {
    const i32 id = j * m + i;
    return j == 0 || id % 97 == 0 ? 0.25 * ((id * 31) % 17) : kNov;
  };
  Tin s = lattice(m, 0.0, 0.0, z, 0.001, false);
  for (i32 i = 0; i < s.npoints(); i += 101) s.fl[i] = -1;  // skipped points
  expect_same_as_point_by_point(s);
}

TEST(FillMissingZ, VertexWithMoreTrianglesThanTheGatheringHolds) {
  // A fan of 70000 triangles around point 1 (missing), its rim points 2..
  // with heights except every 500th: the centre takes its star on its own.
  const i32 rim = 70000;
  Tin s;
  s.add_point(0, 0, kNov);
  for (i32 i = 0; i < rim; ++i) {
    const f64 a = i * kTwoPi / rim;
    s.add_point(100 * std::cos(a), 100 * std::sin(a), i % 500 == 0 ? kNov : 1.0 + (i % 7));
  }
  // Triangle i = (1, r(i+1), r(i)) with its links: across the rim none,
  // across r(i)-centre triangle i-1, across centre-r(i+1) triangle i+1.
  for (i32 i = 1; i <= rim; ++i) {
    s.add_tri(1, i % rim + 2, i + 1);
    s.NB(2, i) = i == 1 ? rim : i - 1;
    s.NB(3, i) = i == rim ? 1 : i + 1;
  }
  expect_same_as_point_by_point(s);
}

TEST(FillMissingZ, GatheredStarsGiveThePlainPassOnTablesWithDeletedColumns) {
  // Lattice TINs with every step-th triangle deleted in place (open stars
  // inside the table, a deleted triangle's first vertex negative), heights
  // missing in patches, some points flagged off; both forms of the pass.
  for (const i32 step : {2, 3, 7}) {
    support::Tin g = support::tin_with_deleted_columns(60, 45, step);
    const i32 n = g.npoints();
    for (i32 v = 1; v <= n; ++v)
      g.z(v) = ((v * 37) % 11 < 6 || (v / 61) % 5 == 2) ? kNov : 0.5 * ((v * 13) % 29);
    std::vector<i8> fl(n, 0);
    for (i32 v = 0; v < n; v += 17) fl[v] = -1;
    support::Tin a = g, b = g;
    for (int pass = 0; pass < 40; ++pass) {
      i32 ma = 0, fa = 0, mb = 0, fb = 0;
      if (pass % 2 == 0) {
        TIN_FILL_MISSING_Z(a.pt.data(), 3, 1, 2, 3, n, kNov, a.t.data(), a.nb.data(), a.nt, ma, fa,
                           fl.data());
      } else {
        TIN_FILL_MISSING_Z_B(a.pt.data(), 3, 1, 2, 3, n, kNov, a.t.data(), a.nb.data(), a.nt, ma,
                             fa);
      }
      TIN_FILL_MISSING_Z_plain(b.pt.data(), 3, 1, 2, 3, n, kNov, b.t.data(), b.nb.data(), b.nt, mb,
                               fb, pass % 2 == 0 ? fl.data() : nullptr);
      ASSERT_EQ(ma, mb) << "step " << step << " pass " << pass;
      ASSERT_EQ(fa, fb) << "step " << step << " pass " << pass;
      if (fa == 0) break;
    }
    EXPECT_TRUE(support::same_bits(a.pt, b.pt)) << "step " << step;
  }
}

// ---- series of passes ------------------------------------------------------

struct Series {
  i32 passes = -1, missing = -1, filled = -1;
  bool operator==(const Series&) const = default;
};

Series series(Tin& s, const i8* fl, bool stalled, i32 max_passes, bool plain) {
  Series r;
  auto* run = plain ? TIN_FILL_MISSING_Z_PASSES_plain : TIN_FILL_MISSING_Z_PASSES;
  run(s.pt.data(), Tin::LD, Tin::IX, Tin::IY, Tin::IZ, s.npoints(), kNov, s.t.data(), s.nb.data(),
      s.nt, fl, stalled, max_passes, r.passes, r.missing, r.filled);
  return r;
}

TEST(FillMissingZPasses, StopsWhenAllAreFilledOrNoneIs) {
  // The strip filled from its right end: 3 and 7, then 2 and 6, then 1 and
  // 5; the third pass fills all it finds and ends the series.
  for (const bool plain : {false, true}) {
    Tin s = strip();
    s.z(4) = 10;
    s.z(8) = 20;
    EXPECT_EQ(series(s, s.fl.data(), true, INT32_MAX, plain), (Series{3, 2, 2})) << plain;
    for (i32 i = 1; i <= 8; ++i) EXPECT_GE(s.z(i), 10.0) << i;
    // Two passes asked for: 1 and 5 stay missing.
    Tin c = strip();
    c.z(4) = 10;
    c.z(8) = 20;
    EXPECT_EQ(series(c, c.fl.data(), true, 2, plain), (Series{2, 4, 2})) << plain;
    EXPECT_LT(c.z(1), -999989.0);
    EXPECT_LT(c.z(5), -999989.0);
    // No height anywhere: one pass that fills nothing.
    Tin e = strip();
    EXPECT_EQ(series(e, nullptr, false, 9, plain), (Series{1, 8, 0})) << plain;
    // Every height there (or missing only at a skipped point): one pass that
    // finds nothing to fill, the heights as they were.
    for (const bool skip : {false, true}) {
      Tin f = strip();
      for (i32 i = 1; i <= 8; ++i) f.z(i) = 0.5 * i;
      if (skip) {
        f.z(6) = kNov;
        f.fl[5] = -1;
      }
      const std::vector<f64> before = f.pt;
      EXPECT_EQ(series(f, f.fl.data(), true, INT32_MAX, plain), (Series{1, 0, 0})) << plain;
      EXPECT_TRUE(support::same_bits(f.pt, before)) << plain;
    }
  }
}

// The series by the gathered stars and by whole plain passes: the same
// heights bit for bit, the same number of passes and the same last counts.
void expect_series_as_plain(const Tin& start, const std::vector<i8>* fl, bool stalled,
                            i32 max_passes, const char* what) {
  Tin a = start, b = start;
  const i8* fa = fl ? fl->data() : nullptr;
  const Series ra = series(a, fa, stalled, max_passes, false);
  const Series rb = series(b, fa, stalled, max_passes, true);
  EXPECT_EQ(ra, rb) << what << ": passes " << ra.passes << " against " << rb.passes;
  EXPECT_TRUE(support::same_bits(a.pt, b.pt)) << what;
}

TEST(FillMissingZPasses, GatheredSeriesGivesThePlainPasses) {
  const i32 m = 61;
  // Heights missing in a disk of radius 20 at the centre (with the scattered
  // numbering the heights reach its middle over several passes), elsewhere
  // a smooth surface.
  auto disk = [](f64 z) {
    return [z](i32 i, i32 j) {
      const f64 dx = i - 30.0, dy = j - 30.0;
      return dx * dx + dy * dy < 400.0 ? kNov : z + 0.125 * i - 0.0625 * j;
    };
  };
  const i32 n = m * m;
  std::vector<i8> skip(n, 0);
  for (i32 v = 0; v < n; v += 13) skip[v] = -1;
  // A ring of skipped points without height around the centre: the points
  // inside it are never reached.
  std::vector<i8> fence(n, 0);
  for (i32 j = 0; j < m; ++j)
    for (i32 i = 0; i < m; ++i) {
      const f64 r2 = (i - 30.0) * (i - 30.0) + (j - 30.0) * (j - 30.0);
      if (r2 >= 36.0 && r2 < 64.0) fence[(j * m + i) * 1223 % n] = -1;
    }
  // Known heights exactly at the usable limit: many means round just below
  // it, so those points are written pass after pass without becoming usable.
  auto at_limit = [](i32 i, i32 j) {
    const f64 dx = i - 30.0, dy = j - 30.0;
    return dx * dx + dy * dy < 400.0 ? kNov : kNov + 10.0;
  };
  const Tin plain_disk = lattice(m, 0, 0, disk(100.0));
  const Tin grid_disk = lattice(m, 500000.0, 5000000.0, disk(850.0));
  const Tin limit = lattice(m, 500000.0, 5000000.0, at_limit);
  expect_series_as_plain(plain_disk, nullptr, true, INT32_MAX, "disk");
  expect_series_as_plain(grid_disk, nullptr, true, INT32_MAX, "disk at national grid");
  expect_series_as_plain(grid_disk, &skip, true, INT32_MAX, "disk, every 13th skipped");
  expect_series_as_plain(grid_disk, &fence, true, INT32_MAX, "disk with a fence");
  expect_series_as_plain(grid_disk, &fence, false, n + 1, "fence, the N + 1 rule");
  expect_series_as_plain(grid_disk, nullptr, true, 2, "two passes");
  expect_series_as_plain(limit, nullptr, true, INT32_MAX, "heights at the limit");
  expect_series_as_plain(limit, nullptr, false, n + 1, "at the limit, the N + 1 rule");
  // The disk takes more than one pass, and the fence leaves points missing.
  Tin a = grid_disk;
  const Series r = series(a, fence.data(), true, INT32_MAX, false);
  EXPECT_GT(r.passes, 2);
  i32 left = 0;
  for (i32 v = 1; v <= n; ++v) left += a.z(v) < kNov + 10.0 ? 1 : 0;
  EXPECT_GT(left, 0);
  EXPECT_EQ(a.z((30 * m + 30) * 1223 % n + 1), kNov);  // the centre, inside the fence
}

TEST(FillMissingZPasses, GatheredSeriesOnOpenAndOverfullStars) {
  // Tables with deleted columns (open stars inside the table).
  for (const i32 step : {2, 3, 7}) {
    Tin g = support::tin_with_deleted_columns(60, 45, step);
    for (i32 v = 1; v <= g.npoints(); ++v)
      g.z(v) = ((v * 37) % 11 < 8 || (v / 61) % 5 == 2) ? kNov : 0.5 * ((v * 13) % 29);
    expect_series_as_plain(g, nullptr, true, INT32_MAX, "deleted columns");
    expect_series_as_plain(g, nullptr, false, g.npoints() + 1, "deleted columns, N + 1 rule");
  }
  // A fan of 300 triangles round point 1 (more than a star gathers), the
  // rim without heights but for two points: the centre's star, cut short,
  // names only part of the rim.
  const i32 rim = 300;
  Tin s;
  s.add_point(0, 0, kNov);
  for (i32 i = 0; i < rim; ++i) {
    const f64 a = i * kTwoPi / rim;
    s.add_point(100 * std::cos(a), 100 * std::sin(a), i == 250 || i == 40 ? 5.0 + i : kNov);
  }
  for (i32 i = 1; i <= rim; ++i) {
    s.add_tri(1, i % rim + 2, i + 1);
    s.NB(2, i) = i == 1 ? rim : i - 1;
    s.NB(3, i) = i == rim ? 1 : i + 1;
  }
  expect_series_as_plain(s, nullptr, true, INT32_MAX, "fan");
  // The centre skipped: the rim fills along itself from the known points
  // upward, and in a second pass across the wrap from its last point to its
  // first.
  std::vector<i8> centre_off(s.npoints(), 0);
  centre_off[0] = -1;
  expect_series_as_plain(s, &centre_off, true, INT32_MAX, "fan, centre skipped");
}

TEST(IdwZ, NeighbourCoincidingInPlanGivesItsHeight) {
  // Points: v = 1 at (2, 2); 2 at (2, 2) with z 7; 3 at (5, 6) with z 100.
  const std::vector<f64> pt = {2, 2, kNov, 2, 2, 7, 5, 6, 100, 2, 2, 9};
  std::vector<i32> list = {3, 2};
  f64 z = 0;
  TIN_IDW_Z(pt.data(), 3, 1, 2, 3, 1, list.data(), 2, z);
  EXPECT_EQ(z, 7.0);
  list = {2, 3, 4};  // two on the point: the mean of their heights
  TIN_IDW_Z(pt.data(), 3, 1, 2, 3, 1, list.data(), 3, z);
  EXPECT_EQ(z, 8.0);
  list = {3};
  TIN_IDW_Z(pt.data(), 3, 1, 2, 3, 1, list.data(), 1, z);
  EXPECT_EQ(z, 100.0);
}

}  // namespace

}  // namespace tarvik::test_tin_edit_fill_heights
