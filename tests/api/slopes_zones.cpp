// Slope zones (QX_JS_F05W) through the public header: the zones tile the
// band between the two edge lines, run clockwise, carry their frames and
// dividing edges; corner fans, arcs merged back, moved and tiny input, and
// the failure codes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "tarvik.h"

namespace tarvik::test_api_slopes_zones {

namespace {

struct Line {
  std::vector<double> v;  // x, y, bulge per vertex
  void add(double x, double y, double b = 0.0) { v.insert(v.end(), {x, y, b}); }
  int32_t n() const { return static_cast<int32_t>(v.size() / 3); }
};

struct F05W {
  Line a, b;
  int32_t nmax = 3000, cap = 200, capb = 2000, zcap = 3000, ztcap = 200, dcap = 200;
  double tol = 0.001;
  std::vector<int32_t> av, ab, bb, zl, zt, w, wt, dv;
  std::vector<double> pt, sb, zf;
  std::vector<int8_t> fl;
  int32_t nav = -1, n = -1, nab = -1, nbb = -1, nzl = -1, nz = -1, ndv = -1;

  int32_t run() {
    // Arrays of exactly the declared sizes (one entry for a negative one).
    const auto sz = [](int32_t m, int32_t k) { return static_cast<size_t>(std::max(m, 0) * k + 1); };
    av.assign(sz(cap, 1), 0);
    ab.assign(sz(cap, 1), 0);
    sb.assign(sz(cap, 1), 0.0);
    if (fl.size() < sz(cap, 1)) fl.resize(sz(cap, 1), 0);
    bb.assign(sz(capb, 1), 0);
    pt.assign(sz(nmax, 3), 0.0);
    zl.assign(sz(zcap, 1), 0);
    w.assign(sz(zcap, 1), 0);
    zt.assign(sz(ztcap, 2), 0);
    wt.assign(sz(ztcap, 2), 0);
    zf.assign(sz(ztcap, 4), 0.0);
    dv.assign(sz(dcap, 2), 0);
    const int32_t na = a.n(), nb = b.n();
    return QX_JS_F05W(a.v.data(), &na, b.v.data(), &nb, av.data(), &nav, pt.data(), &n, &nmax,
                      ab.data(), &nab, &cap, sb.data(), bb.data(), &nbb, &capb, &tol, zl.data(),
                      &nzl, &zcap, zt.data(), &nz, &ztcap, zf.data(), w.data(), wt.data(),
                      fl.data(), dv.data(), &ndv, &dcap);
  }
  int32_t first(int32_t z) const { return std::abs(zt[2 * (z - 1)]); }
  int32_t last(int32_t z) const { return std::abs(zt[2 * (z - 1) + 1]); }
  double x(int32_t p) const { return pt[3 * (p - 1)]; }
  double y(int32_t p) const { return pt[3 * (p - 1) + 1]; }
  // Signed area of zone z (counter-clockwise positive).
  double area(int32_t z) const {
    double s = 0.0;
    for (int32_t k = first(z); k < last(z); ++k) {
      const int32_t p = zl[k - 1], q = zl[k];
      s += x(p) * y(q) - x(q) * y(p);
    }
    return s / 2.0;
  }
  bool has_div(double x1, double y1, double x2, double y2, double t = 1e-6) const {
    for (int32_t k = 0; k < ndv; ++k) {
      const int32_t p = dv[2 * k], q = dv[2 * k + 1];
      const auto at = [&](int32_t r, double u, double v) {
        return std::fabs(x(r) - u) < t && std::fabs(y(r) - v) < t;
      };
      if ((at(p, x1, y1) && at(q, x2, y2)) || (at(p, x2, y2) && at(q, x1, y1))) return true;
    }
    return false;
  }
};

}  // namespace

TEST(SlopeZonesApi, TwoVertexTopEdgeGivesOneZone) {
  F05W f;
  f.a.add(0, 0);
  f.a.add(10, 0);
  f.b.add(0, 5);
  f.b.add(10, 5);
  ASSERT_EQ(f.run(), 0);
  EXPECT_EQ(f.n, 4);
  EXPECT_EQ(f.x(1), 0.0);
  EXPECT_EQ(f.y(1), 5.0);
  EXPECT_EQ(f.x(4), 10.0);
  EXPECT_EQ(f.y(4), 0.0);
  ASSERT_EQ(f.nz, 1);
  EXPECT_EQ(std::vector<int32_t>(f.zl.begin(), f.zl.begin() + f.nzl),
            (std::vector<int32_t>{2, 4, 3, 1, 2}));
  EXPECT_EQ(f.zt[0], 1);
  EXPECT_EQ(f.zt[1], 5);
  ASSERT_EQ(f.ndv, 2);
  EXPECT_EQ(std::vector<int32_t>(f.dv.begin(), f.dv.begin() + 4),
            (std::vector<int32_t>{3, 1, 4, 2}));
  EXPECT_EQ(std::vector<double>(f.zf.begin(), f.zf.begin() + 4),
            (std::vector<double>{10, 0, 10, 10000}));

  // B given the other way round: -1 and the same zone.
  F05W g;
  g.a = f.a;
  g.b.add(10, 5);
  g.b.add(0, 5);
  ASSERT_EQ(g.run(), -1);
  ASSERT_EQ(g.nz, 1);
  EXPECT_NEAR(g.area(1), -50.0, 1e-9);
  EXPECT_EQ(g.nzl, 5);
}

TEST(SlopeZonesApi, FlaggedConvexCornerGetsAFanZone) {
  for (int8_t flag : {int8_t{1}, int8_t{2}}) {
    SCOPED_TRACE(static_cast<int>(flag));
    F05W f;
    f.a.add(0, 0);
    f.a.add(10, 0);
    f.a.add(10, -10);
    f.b.add(0, 5);
    f.b.add(16, 5);
    f.b.add(16, -10);
    f.fl.assign(f.cap, 0);
    f.fl[1] = flag;
    ASSERT_EQ(f.run(), 0);
    ASSERT_EQ(f.nz, 3);
    EXPECT_NEAR(f.area(1), -50.0, 1e-6);
    EXPECT_NEAR(f.area(2), -60.0, 1e-6);
    EXPECT_NEAR(f.area(3), -30.0, 1e-6);
    EXPECT_EQ(f.zt[5] < 0, flag == 2);
    EXPECT_EQ(f.sb[2], 0.0);
    EXPECT_NEAR(f.zf[8], 5010.0, 1e-6);
    EXPECT_NEAR(f.zf[9], 5000.0, 1e-6);
    EXPECT_EQ(f.zf[10], 10.0);
    EXPECT_EQ(f.zf[11], 0.0);
    EXPECT_EQ(f.fl[1], flag);
    // End links and the fan's sides; the old bisector lies in the fan.
    EXPECT_TRUE(f.has_div(0, 0, 0, 5));
    EXPECT_TRUE(f.has_div(10, -10, 16, -10));
    EXPECT_TRUE(f.has_div(10, 0, 10, 5));
    EXPECT_TRUE(f.has_div(10, 0, 16, 0));
    EXPECT_EQ(f.ndv, 4);
  }
}

TEST(SlopeZonesApi, FlagWhereTheTopEdgeTurnsTowardsBIsCleared) {
  F05W f;
  f.a.add(0, 0);
  f.a.add(10, 0);
  f.a.add(20, 5);
  f.b.add(0, 10);
  f.b.add(20, 15);
  f.fl.assign(f.cap, 0);
  f.fl[1] = 1;
  ASSERT_EQ(f.run(), 0);
  EXPECT_EQ(f.nz, 2);
  EXPECT_EQ(f.fl[1], 0);
}

TEST(SlopeZonesApi, WideArcIsSplitAndMergedBack) {
  // A 200-degree arc over (0, 0)-(10, 0) and, inside it, the concentric arc
  // 2 nearer the centre.
  const double bulge = std::tan(50.0 * M_PI / 180.0);
  const double r = 5.0 / std::sin(100.0 * M_PI / 180.0);
  const double cy = 5.0 / std::tan(100.0 * M_PI / 180.0);  // centre (5, cy), below the chord
  const double s = (r - 2.0) / r;
  F05W f;
  f.a.add(0, 0, bulge);
  f.a.add(10, 0);
  f.b.add(5 + (0 - 5) * s, cy + (0 - cy) * s, bulge);
  f.b.add(5 + (10 - 5) * s, cy + (0 - cy) * s);
  ASSERT_EQ(f.run(), 0);
  ASSERT_EQ(f.nz, 1);
  ASSERT_EQ(f.nav, 2);
  EXPECT_GT(f.av[0], 0);
  EXPECT_GT(f.av[1], 0);
  EXPECT_NEAR(f.sb[0], bulge, 1e-9);
  EXPECT_LT(f.area(1), 0.0);
  // The dropped half left nothing behind in the outline list.
  EXPECT_EQ(f.first(1), 1);
  EXPECT_EQ(f.last(1), f.nzl);
}

TEST(SlopeZonesApi, RingInACounterClockwiseRing) {
  // Both rings counter-clockwise: B is kept (turned), four wedges of 75.
  F05W f;
  for (const auto& p : {std::pair{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}})
    f.a.add(p.first, p.second);
  for (const auto& p : {std::pair{-5, -5}, {15, -5}, {15, 15}, {-5, 15}, {-5, -5}})
    f.b.add(p.first, p.second);
  ASSERT_LE(f.run(), 0);
  ASSERT_EQ(f.nz, 4);
  for (int32_t z = 1; z <= 4; ++z) EXPECT_NEAR(f.area(z), -75.0, 1e-6);
}

TEST(SlopeZonesApi, FlagsOfAClosedTopEdgeStayWithTheirVertices) {
  // A closed square top edge and an open bottom line round it whose ends lie
  // near (0, 10): the square is opened there, which turns its vertex list.
  // The flag given at (10, 10) (third place as given) stays at (10, 10): a
  // fan zone there, the flag kept at the place of that vertex, no other.
  for (const bool flagged : {false, true}) {
    SCOPED_TRACE(flagged);
    F05W f;
    for (const auto& p : {std::pair{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}})
      f.a.add(p.first, p.second);
    for (const auto& p : {std::pair{-3.0, 15.0}, {-5.0, -5.0}, {15.0, -5.0}, {15.0, 15.0}, {-1.0, 15.0}})
      f.b.add(p.first, p.second);
    f.fl.assign(f.cap, 0);
    if (flagged) f.fl[2] = 1;
    ASSERT_LE(f.run(), 0);
    if (!flagged) {
      EXPECT_TRUE(std::all_of(f.fl.begin(), f.fl.end(), [](int8_t v) { return v == 0; }));
      continue;
    }
    int32_t flags = 0;
    for (int32_t i = 1; i <= f.nav; ++i) {
      if (f.fl[i - 1] == 0) continue;
      ++flags;
      const int32_t v = std::abs(f.av[i - 1]);
      EXPECT_NEAR(f.x(v), 10.0, 1e-9);
      EXPECT_NEAR(f.y(v), 10.0, 1e-9);
    }
    EXPECT_EQ(flags, 1);
    // The fan: a zone whose outline holds (10, 10) and no other vertex of
    // the square, between the two fan sides from (10, 10).
    bool fan = false;
    for (int32_t z = 1; z <= f.nz; ++z) {
      int32_t corner = 0, others = 0;
      for (int32_t k = f.first(z); k < f.last(z); ++k) {
        const int32_t p = f.zl[k - 1];
        const bool on_square = (std::fabs(f.x(p)) < 1e-6 || std::fabs(f.x(p) - 10.0) < 1e-6) &&
                               (std::fabs(f.y(p)) < 1e-6 || std::fabs(f.y(p) - 10.0) < 1e-6);
        if (!on_square) continue;
        if (std::fabs(f.x(p) - 10.0) < 1e-6 && std::fabs(f.y(p) - 10.0) < 1e-6)
          ++corner;
        else
          ++others;
      }
      fan = fan || (corner >= 1 && others == 0);
    }
    EXPECT_TRUE(fan);
  }
}

TEST(SlopeZonesApi, MovedAndTinyInputGiveTheSameZones) {
  const auto make = [](double dx, double dy, double k) {
    F05W f;
    f.a.add(dx + 0 * k, dy + 0 * k);
    f.a.add(dx + 10 * k, dy + 0 * k);
    f.a.add(dx + 20 * k, dy + 3 * k);
    f.b.add(dx + 0 * k, dy + 6 * k);
    f.b.add(dx + 20 * k, dy + 9 * k);
    return f;
  };
  F05W base = make(0, 0, 1);
  ASSERT_EQ(base.run(), 0);
  ASSERT_EQ(base.nz, 2);
  const double total = base.area(1) + base.area(2);
  EXPECT_NEAR(total, -135.0, 1e-6);  // the band's shoelace area
  F05W moved = make(5e5, 5e6, 1);
  ASSERT_EQ(moved.run(), 0);
  ASSERT_EQ(moved.nz, base.nz);
  ASSERT_EQ(moved.nzl, base.nzl);
  for (int32_t k = 0; k < base.nzl; ++k) {
    if (base.zl[k] == 0) continue;
    EXPECT_NEAR(moved.x(moved.zl[k]) - 5e5, base.x(base.zl[k]), 1e-6);
    EXPECT_NEAR(moved.y(moved.zl[k]) - 5e6, base.y(base.zl[k]), 1e-6);
  }
  F05W tiny = make(3, 4, 0.01);
  const std::vector<double> a0 = tiny.a.v, b0 = tiny.b.v;
  ASSERT_EQ(tiny.run(), 0);
  ASSERT_EQ(tiny.nz, 2);
  EXPECT_NEAR(tiny.area(1) + tiny.area(2), total * 1e-4, 1e-9);
  for (size_t i = 0; i < a0.size(); ++i) EXPECT_NEAR(tiny.a.v[i], a0[i], 1e-12);
  for (size_t i = 0; i < b0.size(); ++i) EXPECT_NEAR(tiny.b.v[i], b0[i], 1e-12);
}

TEST(SlopeZonesApi, FailuresAnswerTheirCodes) {
  const auto band = [] {
    F05W f;
    f.a.add(0, 0);
    f.a.add(10, 0);
    f.a.add(20, 0);
    f.b.add(0, 5);
    f.b.add(10, 5);
    f.b.add(20, 5);
    return f;
  };
  struct Case {
    int32_t F05W::*field;
    int32_t value;
    int32_t code;
  };
  const Case cases[] = {{&F05W::nmax, 4, 1},  {&F05W::capb, 2, 2},  {&F05W::cap, 2, 3},
                        {&F05W::zcap, 8, 7},  {&F05W::ztcap, 1, 4}, {&F05W::dcap, 1, 6},
                        {&F05W::nmax, -1, QX_ARGUMENT_ERROR}, {&F05W::cap, -2, QX_ARGUMENT_ERROR}};
  for (const auto& c : cases) {
    F05W f = band();
    f.*(c.field) = c.value;
    SCOPED_TRACE(c.value);
    const int32_t nmax = f.nmax;
    if (c.code == QX_ARGUMENT_ERROR) {
      // Nothing is written: the counts keep what they held.
      EXPECT_EQ(f.run(), QX_ARGUMENT_ERROR);
      EXPECT_EQ(f.n, -1);
      EXPECT_EQ(f.nz, -1);
      continue;
    }
    EXPECT_EQ(f.run(), c.code);
    EXPECT_LE(f.n, nmax);
  }
}

}  // namespace tarvik::test_api_slopes_zones
