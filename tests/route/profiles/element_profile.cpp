// The element-list profile: with its indexes (the triangles' grid, the rows'
// plan cells, the hashed edges) it gives the scans' rows and flags, on
// random Delaunay TINs and on a lattice where elements run along edges and
// through vertices; on a planar TIN every row on the surface carries the
// plane's height and the rows come sorted; the sort carries the flag bytes
// as the exchange sort does, ties included.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "route/profiles/element_profile.hpp"
#include "support/corpus.hpp"
#include "support/delaunay_tin.hpp"
#include "support/tin.hpp"

namespace tarvik::test_route_profiles_element_profile {

namespace {

using tarvik::f64;
using tarvik::i32;
using tarvik::i8;

f64 plane(f64 x, f64 y) { return 0.5 * x - 0.25 * y + 3.0; }

constexpr f64 kNull = -999999.0;

struct Result {
  std::vector<f64> rows;
  std::vector<i8> flags;
  i32 nprof = 0, code = 0;
};

Result profile(const support::Tin& g, const std::vector<f64>& e, const std::vector<i32>& kind,
               const std::vector<f64>& st, bool indexed, i32 cap, f64 tol) {
  Result r;
  r.rows.assign(4 * static_cast<size_t>(cap), 0.0);
  r.flags.assign(2 * static_cast<size_t>(cap), 0);
  std::vector<i32> tl(4000), el(2 * 12000);
  const i32 n = static_cast<i32>(kind.size()), ns = static_cast<i32>(st.size());
  if (indexed) {
    r.code = tarvik::GPR_PRFC_ENTRY(g.pt.data(), 3, 1, 2, 3, g.t.data(), g.nb.data(), g.nt,
                                    tl.data(), 4000, el.data(), 12000, e.data(), kind.data(), n,
                                    st.data(), ns, r.rows.data(), r.flags.data(), r.nprof, cap,
                                    kNull, tol);
  } else {
    tarvik::GPR_ELEMENT_PROFILE(g.pt.data(), 3, 1, 2, 3, g.t.data(), g.nb.data(), g.nt, tl.data(),
                                4000, el.data(), 12000, e.data(), kind.data(), n, st.data(), ns,
                                r.rows.data(), r.flags.data(), r.nprof, cap, kNull, tol, r.code);
  }
  return r;
}

TEST(route_element_profile, indexed_profile_equals_the_scans) {
  std::mt19937_64 gen(11);
  std::uniform_real_distribution<f64> u(-10.0, 110.0);
  for (const bool lattice : {false, true}) {
    std::vector<f64> xy;
    if (lattice) {
      for (i32 i = 0; i <= 20; ++i)
        for (i32 j = 0; j <= 20; ++j) xy.insert(xy.end(), {5.0 * i, 5.0 * j});
    } else {
      xy = support::uniform_cloud(800, 100.0, 5).xy;
    }
    const support::Tin g = support::delaunay_tin(xy, plane, 0, 0);
    for (i32 trial = 0; trial < 40; ++trial) {
      // A list of four elements joined end to end; on the lattice, ends on
      // lattice points (along edges, through vertices).
      std::vector<f64> e;
      std::vector<i32> kind;
      f64 x = u(gen), y = u(gen);
      for (i32 k = 0; k < 4; ++k) {
        f64 x2 = u(gen), y2 = u(gen);
        if (lattice) {
          x = 5.0 * std::round(x / 5.0), y = 5.0 * std::round(y / 5.0);
          x2 = 5.0 * std::round(x2 / 5.0), y2 = 5.0 * std::round(y2 / 5.0);
          if (trial % 2 == 0) y2 = y;
        }
        const i32 kd = 1 + (trial + k) % 3;
        // The third point: beside the chord's middle (an arc's), or the
        // meeting of the end tangents (a clothoid's).
        const f64 mx = (x + x2) / 2.0, my = (y + y2) / 2.0;
        const f64 s = kd == 2 ? 0.2 : 0.3;
        e.insert(e.end(), {x, y, x2, y2, mx - s * (y2 - y), my + s * (x2 - x)});
        kind.push_back(kd);
        x = x2, y = y2;
      }
      std::vector<f64> st;
      for (i32 j = 0; j < 25; ++j) st.push_back(u(gen) * 3.0);
      const i32 cap = trial % 7 == 0 ? 9 : 4000;
      const f64 tol = trial % 5 == 0 ? 0.5 : 0.001;
      const Result a = profile(g, e, kind, st, true, cap, tol);
      const Result b = profile(g, e, kind, st, false, cap, tol);
      ASSERT_EQ(a.code, b.code) << "trial " << trial;
      ASSERT_EQ(a.nprof, b.nprof) << "trial " << trial;
      EXPECT_EQ(a.rows, b.rows) << "trial " << trial;
      EXPECT_EQ(a.flags, b.flags) << "trial " << trial;
      if (a.code != 0) continue;
      // On the planar TIN every row on the surface has the plane's height,
      // and the rows ascend by station.
      for (i32 k = 1; k <= a.nprof; ++k) {
        const f64* r = &a.rows[4 * static_cast<size_t>(k - 1)];
        if (a.flags[2 * static_cast<size_t>(k - 1) + 1] != 1) {
          EXPECT_NEAR(r[2], plane(r[0], r[1]), 1e-9) << "trial " << trial << " row " << k;
        }
        if (k > 1) {
          EXPECT_LE(r[-1], r[3]);
        }
      }
    }
  }
}

TEST(route_element_profile, surface_height_through_the_grid_equals_the_scan) {
  // Vertices, edge midpoints, points near and beyond the hull of a lattice.
  std::vector<f64> xy;
  for (i32 i = 0; i <= 10; ++i)
    for (i32 j = 0; j <= 10; ++j) xy.insert(xy.end(), {10.0 * i, 10.0 * j});
  const support::Tin g = support::delaunay_tin(xy, plane, 0, 0);
  tarvik::ProfileTriGrid grid;
  const f64 tol = 0.01;
  ASSERT_TRUE(grid.build(g.pt.data(), 3, 1, 2, g.t.data(), g.nt, 3.0 * tol));
  std::mt19937_64 gen(3);
  std::uniform_int_distribution<i32> q(-4, 44);
  std::uniform_real_distribution<f64> jitter(-0.02, 0.02);
  for (i32 k = 0; k < 3000; ++k) {
    f64 x = 2.5 * q(gen), y = 2.5 * q(gen);
    if (k % 3 == 0) x += jitter(gen), y += jitter(gen);
    f64 za = 0.0, zb = 0.0;
    i32 ca = 0, cb = 0;
    const i32 ta = tarvik::GPR_SURFACE_Z_AT(g.pt.data(), 3, 1, 2, 3, g.t.data(), g.nt, x, y, za, tol,
                                            ca, &grid);
    const i32 tb = tarvik::GPR_SURFACE_Z_AT(g.pt.data(), 3, 1, 2, 3, g.t.data(), g.nt, x, y, zb, tol,
                                            cb, nullptr);
    ASSERT_EQ(ta, tb) << x << " " << y;
    EXPECT_EQ(ca, cb);
    EXPECT_EQ(za, zb);
    // Beyond the hull by more than the tests' reach (two tolerances): no
    // triangle, no height.
    const f64 reach = 3.0 * tol;
    if (x < -reach || y < -reach || x > 100.0 + reach || y > 100.0 + reach) {
      EXPECT_EQ(ta, 0) << x << " " << y;
      EXPECT_EQ(za, kNull) << x << " " << y;
    }
  }
}

TEST(route_element_profile, sort_carries_the_flags_as_the_exchange_sort) {
  std::mt19937_64 gen(5);
  std::uniform_int_distribution<i32> key(0, 12);
  for (const i32 n : {5, 40, 300}) {
    for (const bool distinct_ties : {false, true}) {
      std::vector<f64> rows(4 * static_cast<size_t>(n));
      std::vector<i8> flags(2 * static_cast<size_t>(n));
      for (i32 k = 0; k < n; ++k) {
        const f64 s = key(gen);
        // Rows of one station are the same row unless ties may differ.
        rows[4 * k] = distinct_ties ? k : s;
        rows[4 * k + 1] = 2.0 * s, rows[4 * k + 2] = 3.0 * s, rows[4 * k + 3] = s;
        flags[2 * k] = static_cast<i8>(distinct_ties ? k % 5 : static_cast<i32>(s) % 5);
        flags[2 * k + 1] = 2;
      }
      std::vector<f64> ra = rows, rb = rows;
      std::vector<i8> fa = flags, fb = flags;
      tarvik::GPR_SORT_BY_STATION(ra.data(), 4, 1, n, 1, 4, 4, fa.data(), 2);
      tarvik::GPR_SORT_BY_STATION_plain(rb.data(), 4, 1, n, 1, 4, 4, fb.data(), 2);
      EXPECT_EQ(ra, rb) << n;
      EXPECT_EQ(fa, fb) << n;
      for (i32 k = 1; k < n; ++k) EXPECT_LE(ra[4 * (k - 1) + 3], ra[4 * k + 3]);
    }
  }
}

}  // namespace

}  // namespace tarvik::test_route_profiles_element_profile
