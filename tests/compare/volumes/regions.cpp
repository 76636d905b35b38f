// Regions, areas and volumes between two surfaces by their intersection
// line: the prism of two planes, sums on rough surfaces against an exact
// common refinement computed here, one sign of B - A per region, B above A,
// identical surfaces, a region with a hole, the grouping of rings, the
// dropping of empty regions, the indexed centroid lookup against the plain
// one, and the statuses.
#include "compare/volumes/regions.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <tuple>
#include <vector>

#include "support/fast_plain.hpp"
#include "support/region.hpp"
#include "support/terrain.hpp"
#include "support/tin.hpp"
#include "tin/tin.hpp"

namespace tarvik::test_compare_volumes_regions {

using namespace support;

namespace {

// One surface: a lattice over [x0, x0 + c h] x [y0, y0 + c h], linked, with
// its outline and room to grow.
struct Surf {
  Tin g;
  i32 n = 0, nmax = 0;
  std::vector<i32> ol, out;
  i32 nol = 0, nout = 0;
  template <class F>
  Surf(i32 c, f64 x0, f64 y0, f64 h, f64 jitter, unsigned seed, F z, i32 room = 4000) {
    g = lattice(c, c, x0, y0, h, jitter, seed, z);
    g.link();
    n = g.npoints();
    nmax = n + room;
    g.pt.resize(3 * static_cast<size_t>(nmax), 0.0);
    ol.assign(4 * static_cast<size_t>(c) + 8, 0);
    std::vector<i32> w(4 * static_cast<size_t>(g.nt) + 64);
    TIN_BOUNDARY_RINGS(g.t.data(), g.nt, g.nb.data(), ol.data(), nol, static_cast<i32>(ol.size()),
                       w.data());
    g.reserve_tris(8 * room);
    out.assign(4000, 0);
  }
  // Height of the surface at (x, y): the plane of the first triangle
  // holding it (scanned here).
  f64 z_at(f64 x, f64 y) const {
    for (i32 t = 1; t <= g.nt; ++t) {
      const i32 a = g.T(1, t), b = g.T(2, t), c = g.T(3, t);
      const f64 d = (g.x(b) - g.x(a)) * (g.y(c) - g.y(a)) - (g.y(b) - g.y(a)) * (g.x(c) - g.x(a));
      const f64 l1 = ((g.x(b) - x) * (g.y(c) - y) - (g.y(b) - y) * (g.x(c) - x)) / d;
      const f64 l2 = ((g.x(c) - x) * (g.y(a) - y) - (g.y(c) - y) * (g.x(a) - x)) / d;
      const f64 l3 = 1.0 - l1 - l2;
      if (l1 >= -1e-12 && l2 >= -1e-12 && l3 >= -1e-12)
        return l1 * g.z(a) + l2 * g.z(b) + l3 * g.z(c);
    }
    return NAN;
  }
};

// The call and its results.
struct Call {
  Surf a, b;
  std::vector<i32> c = std::vector<i32>(34), scratch = std::vector<i32>(4000), pa, pb;
  std::vector<i32> rl, rt, il;
  std::vector<f64> av;
  i32 nrl = -1, nr = -1, nil = -1, caprl = 4000, caprt = 50, status = -1;
  Call(Surf a_, Surf b_) : a(std::move(a_)), b(std::move(b_)) {
    pa.assign(2 * static_cast<size_t>(std::max(a.g.capacity(), 4000)), 0);
    pb.assign(2 * static_cast<size_t>(std::max(b.g.capacity(), 4000)), 0);
    rl.assign(caprl, 0), rt.assign(2 * caprt, 0), il.assign(caprl, 0), av.assign(2 * caprt, -1.0);
  }
  i32 run() {
    status = SJ_REGIONS_BY_INTERSECTION(
        a.g.pt.data(), 3, 1, 2, 3, a.n, a.nmax, a.g.t.data(), a.g.nb.data(), a.g.nt, a.g.capacity(),
        a.ol.data(), a.nol, b.g.pt.data(), 3, 1, 2, 3, b.n, b.nmax, c.data(), b.g.t.data(),
        b.g.nb.data(), b.g.nt, b.g.capacity(), b.ol.data(), b.nol, 0.001, scratch.data(), pa.data(),
        2000, pb.data(), nullptr, 0, a.out.data(), a.nout, 4000, b.out.data(), b.nout, 4000,
        rl.data(), nrl, caprl, rt.data(), nr, caprt, av.data(), il.data(), nil);
    return status;
  }
  f64 area(i32 r) const { return av[2 * (r - 1)]; }
  f64 volume(i32 r) const { return av[2 * (r - 1) + 1]; }
  // Region r's rings as polygons of B's points.
  std::vector<Poly> rings(i32 r) const {
    std::vector<Poly> out(1);
    for (i32 k = rt[2 * (r - 1)]; k <= rt[2 * (r - 1) + 1]; ++k) {
      const i32 v = rl[k - 1];
      if (v == 0) {
        out.emplace_back();
        continue;
      }
      if (!out.back().empty() && k < rt[2 * (r - 1) + 1] && rl[k] == 0) continue;  // closing repeat
      out.back().push_back({b.g.x(v), b.g.y(v)});
    }
    for (Poly& p : out)
      if (p.size() > 1 && p.front().x == p.back().x && p.front().y == p.back().y) p.pop_back();
    return out;
  }
  bool in_region(i32 r, f64 x, f64 y) const {
    bool in = false;
    for (const Poly& p : rings(r))
      if (inside(p, x, y)) in = !in;
    return in;
  }
};

f64 zero(f64, f64) { return 0.0; }

// A: z = 0, B: z = x - 4.3 over the square [0, 10]^2: the line x = 4.3
// divides it into 43 (B below A, -4.3^2 / 2 x 10) and 57 (+5.7^2 / 2 x 10).
TEST(Regions, PlanarPrism) {
  Call r(Surf(4, 0.0, 0.0, 2.5, 0.25, 1, zero),
         Surf(5, 0.0, 0.0, 2.0, 0.25, 2, [](f64 x, f64) { return x - 4.3; }));
  ASSERT_EQ(r.run(), 0);
  ASSERT_EQ(r.nr, 2);
  f64 lo = r.area(1), hi = r.area(2), vlo = r.volume(1), vhi = r.volume(2);
  if (lo > hi) std::swap(lo, hi), std::swap(vlo, vhi);
  EXPECT_NEAR(lo, 43.0, 1e-9);
  EXPECT_NEAR(hi, 57.0, 1e-9);
  EXPECT_NEAR(vlo, -92.45, 1e-9);
  EXPECT_NEAR(vhi, 162.45, 1e-9);
  ASSERT_GT(r.nil, 1);
  for (i32 k = 0; k < r.nil; ++k) {
    if (r.il[k] == 0) continue;
    EXPECT_NEAR(r.b.g.x(r.il[k]), 4.3, 1e-9);
    EXPECT_NEAR(r.b.g.z(r.il[k]), 0.0, 1e-9);
  }
  expect_valid_tin(r.a.g);
  expect_valid_tin(r.b.g);
}

// Clip of a convex polygon by the half plane a x + b y + c >= 0.
Poly clip_half(const Poly& p, f64 a, f64 b, f64 c) {
  Poly out;
  for (size_t i = 0; i < p.size(); ++i) {
    const XY& u = p[i];
    const XY& v = p[(i + 1) % p.size()];
    const f64 du = a * u.x + b * u.y + c, dv = a * v.x + b * v.y + c;
    if (du >= 0) out.push_back(u);
    if ((du >= 0) != (dv >= 0)) {
      const f64 t = du / (du - dv);
      out.push_back({u.x + t * (v.x - u.x), u.y + t * (v.y - u.y)});
    }
  }
  return out;
}

// The plane of a triangle as z = p x + q y + s.
void plane_of(const Tin& g, i32 t, f64& p, f64& q, f64& s) {
  const i32 a = g.T(1, t), b = g.T(2, t), c = g.T(3, t);
  const f64 x1 = g.x(b) - g.x(a), y1 = g.y(b) - g.y(a), z1 = g.z(b) - g.z(a);
  const f64 x2 = g.x(c) - g.x(a), y2 = g.y(c) - g.y(a), z2 = g.z(c) - g.z(a);
  const f64 d = x1 * y2 - x2 * y1;
  p = (z1 * y2 - z2 * y1) / d;
  q = (x1 * z2 - x2 * z1) / d;
  s = g.z(a) - p * g.x(a) - q * g.y(a);
}

// Fill (positive part of B - A) and volume difference over the exact common
// refinement of two TINs, pair by pair of triangles.
void refinement(const Tin& A, const Tin& B, f64& fill, f64& diff) {
  fill = 0.0, diff = 0.0;
  for (i32 i = 1; i <= A.nt; ++i)
    for (i32 j = 1; j <= B.nt; ++j) {
      Poly p;
      for (i32 k = 1; k <= 3; ++k) p.push_back({A.x(A.T(k, i)), A.y(A.T(k, i))});
      for (i32 k = 1; k <= 3 && p.size() >= 3; ++k) {
        // B is clockwise: its inside lies right of each edge u -> v.
        const i32 u = B.T(k, j), v = B.T(k % 3 + 1, j);
        const f64 a = B.y(v) - B.y(u), b = B.x(u) - B.x(v);
        p = clip_half(p, a, b, -(a * B.x(u) + b * B.y(u)));
      }
      if (p.size() < 3) continue;
      f64 pa, qa, sa, pb, qb, sb;
      plane_of(A, i, pa, qa, sa);
      plane_of(B, j, pb, qb, sb);
      const auto integral = [&](const Poly& q) {
        if (q.size() < 3) return 0.0;
        // Area times the (linear) difference at the centroid.
        f64 ar = 0, cx = 0, cy = 0;
        for (size_t m = 0; m < q.size(); ++m) {
          const XY& s = q[m];
          const XY& t = q[(m + 1) % q.size()];
          const f64 w = s.x * t.y - t.x * s.y;
          ar += w, cx += (s.x + t.x) * w, cy += (s.y + t.y) * w;
        }
        if (ar == 0.0) return 0.0;
        cx /= 3 * ar, cy /= 3 * ar;
        return std::fabs(ar / 2) * ((pb - pa) * cx + (qb - qa) * cy + (sb - sa));
      };
      diff += integral(p);
      fill += integral(clip_half(p, pb - pa, qb - qa, sb - sa));
    }
}

// Rough surfaces on one outline: the areas add up to the outline's, the
// volumes to the difference of the surfaces' volumes and the positive ones
// to the fill of the exact common refinement; every triangle of B lies in
// a region whose volume has the sign of B - A at its centroid.
TEST(Regions, SumsAndSignsOnRoughSurfaces) {
  const auto za = [](f64 x, f64 y) { return std::sin(0.6 * x) + 0.1 * y; };
  const auto zb = [](f64 x, f64 y) { return std::cos(0.5 * y) * 0.8 + 0.05 * x + 0.2; };
  for (unsigned seed : {3u, 4u}) {
    SCOPED_TRACE(seed);
    Surf sa(8, 0.0, 0.0, 1.25, 0.25, seed, za), sb(5, 0.0, 0.0, 2.0, 0.25, seed + 7, zb);
    f64 fill = 0.0, diff = 0.0;
    refinement(sa.g, sb.g, fill, diff);
    Call r(sa, sb);
    ASSERT_EQ(r.run(), 0);
    ASSERT_GE(r.nr, 2);
    f64 area = 0.0, vol = 0.0, pos = 0.0;
    for (i32 k = 1; k <= r.nr; ++k) {
      area += r.area(k), vol += r.volume(k);
      if (r.volume(k) > 0) pos += r.volume(k);
    }
    EXPECT_NEAR(area, 100.0, 1e-8);
    EXPECT_NEAR(vol, diff, 1e-8);
    EXPECT_NEAR(pos, fill, 1e-8);
    for (i32 t = 1; t <= r.b.g.nt; ++t) {
      f64 cx = 0, cy = 0, cz = 0;
      for (i32 k = 1; k <= 3; ++k)
        cx += r.b.g.x(r.b.g.T(k, t)) / 3, cy += r.b.g.y(r.b.g.T(k, t)) / 3,
            cz += r.b.g.z(r.b.g.T(k, t)) / 3;
      const f64 d = cz - r.a.z_at(cx, cy);
      if (std::fabs(d) < 1e-6) continue;
      i32 in = 0;
      for (i32 k = 1; k <= r.nr; ++k)
        if (r.in_region(k, cx, cy)) in = k;
      ASSERT_NE(in, 0) << "triangle " << t << " in no region";
      EXPECT_GT(d * r.volume(in), 0.0) << "triangle " << t << " against region " << in;
    }
    expect_valid_tin(r.a.g);
    expect_valid_tin(r.b.g);
  }
}

// B above A everywhere: no intersection line, one region, B's outline,
// with the volume of the prism between them. Identical surfaces: volumes 0.
TEST(Regions, AboveEverywhereAndIdentical) {
  {
    Call r(Surf(4, 0.0, 0.0, 2.5, 0.25, 1, zero),
           Surf(5, 0.0, 0.0, 2.0, 0.25, 2, [](f64 x, f64 y) { return 1.0 + 0.1 * x + 0.2 * y; }));
    ASSERT_EQ(r.run(), 0);
    EXPECT_EQ(r.nil, 0);
    ASSERT_EQ(r.nr, 1);
    EXPECT_NEAR(r.area(1), 100.0, 1e-9);
    EXPECT_NEAR(r.volume(1), 100.0 * (1.0 + 0.5 + 1.0), 1e-9);
  }
  {
    const auto z = [](f64 x, f64 y) { return 0.3 * x - 0.1 * y; };
    Call r(Surf(4, 0.0, 0.0, 2.5, 0.0, 1, z), Surf(4, 0.0, 0.0, 2.5, 0.0, 1, z));
    ASSERT_EQ(r.run(), 0);
    f64 area = 0.0;
    for (i32 k = 1; k <= r.nr; ++k) {
      area += r.area(k);
      EXPECT_EQ(r.volume(k), 0.0);
    }
    EXPECT_NEAR(area, 100.0, 1e-9);
  }
}

// B: a cone-like bump above the plane A: z = 0 inside the circle of radius 2
// about (5, 5) is above, outside below: the outer region has a hole.
TEST(Regions, RegionWithAHole) {
  const auto zb = [](f64 x, f64 y) { return 2.0 - std::hypot(x - 5.0, y - 5.0); };
  Call r(Surf(4, 0.0, 0.0, 2.5, 0.0, 1, zero), Surf(10, 0.0, 0.0, 1.0, 0.0, 2, zb));
  ASSERT_EQ(r.run(), 0);
  ASSERT_EQ(r.nr, 2);
  i32 holed = 0;
  for (i32 k = 1; k <= r.nr; ++k)
    if (r.rings(k).size() == 2) holed = k;
  ASSERT_NE(holed, 0);
  EXPECT_LT(r.volume(holed), 0.0);
  EXPECT_GT(r.volume(3 - holed), 0.0);
  EXPECT_NEAR(r.area(1) + r.area(2), 100.0, 1e-9);
  // The hole runs counter-clockwise inside the clockwise outer ring.
  const std::vector<Poly> rings = r.rings(holed);
  EXPECT_LT(shoelace(rings[0]), 0.0);
  EXPECT_GT(shoelace(rings[1]), 0.0);
}

TEST(Regions, StatusesAndEmptySurfaces) {
  const auto zb = [](f64 x, f64) { return x - 4.3; };
  {
    Call r(Surf(4, 0.0, 0.0, 2.5, 0.25, 1, zero), Surf(5, 0.0, 0.0, 2.0, 0.25, 2, zb));
    r.a.g.nt = 0;
    EXPECT_EQ(r.run(), 0);
    EXPECT_EQ(r.nr, 0);
    EXPECT_EQ(r.nrl, 0);
    EXPECT_EQ(r.nil, -1);  // not written
    EXPECT_EQ(r.av[0], -1.0);
  }
  struct Case {
    const char* name;
    void (*set)(Call&);
    i32 code;
  };
  const Case cases[] = {
      {"A's point table", [](Call& r) { r.a.nmax = r.a.n + 2; }, 1},
      {"B's point table", [](Call& r) { r.b.nmax = r.b.n + 2; }, 13},
      {"region table", [](Call& r) { r.caprt = 1; }, 12},
      {"region list", [](Call& r) { r.caprl = 12; }, 11},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Call r(Surf(4, 0.0, 0.0, 2.5, 0.25, 1, zero), Surf(5, 0.0, 0.0, 2.0, 0.25, 2, zb));
    c.set(r);
    EXPECT_EQ(r.run(), c.code);
    EXPECT_LE(r.a.n, r.a.nmax);
    EXPECT_LE(r.b.n, r.b.nmax);
    EXPECT_LE(r.nr, r.caprt);
  }
}

// Rings grouped by outer ring: a square with a square hole and a second
// square, the hole listed after its outer ring; a hole of nothing dropped;
// the capacities.
TEST(Regions, GroupRingsByOuter) {
  std::vector<f64> pt;
  const auto sq = [&](f64 x0, f64 y0, f64 s, bool cw) {
    const i32 b = static_cast<i32>(pt.size() / 2);
    const f64 c[4][2] = {{x0, y0}, {x0, y0 + s}, {x0 + s, y0 + s}, {x0 + s, y0}};
    for (i32 k = 0; k < 4; ++k) pt.insert(pt.end(), {c[cw ? k : 3 - k][0], c[cw ? k : 3 - k][1]});
    return std::vector<i32>{b + 1, b + 2, b + 3, b + 4, b + 1};
  };
  // Parts: hole (ccw) of square 1, square 1 (cw), a stray ccw ring, square 2 (cw).
  const std::vector<std::vector<i32>> parts = {sq(2, 2, 2, false), sq(0, 0, 10, true),
                                               sq(30, 30, 1, false), sq(20, 0, 5, true)};
  std::vector<i32> list, table;
  for (const auto& p : parts) {
    if (!list.empty()) list.push_back(0);
    table.push_back(static_cast<i32>(list.size()) + 1);
    list.insert(list.end(), p.begin(), p.end());
    table.push_back(static_cast<i32>(list.size()));
  }
  std::vector<i32> out(40), ot(10);
  i32 nout = 0, not_ = 0, st = -1;
  SJ_GROUP_RINGS_BY_OUTER(pt.data(), 2, 1, 2, list.data(), table.data(), 4, out.data(), nout, 40,
                          ot.data(), not_, 5, st);
  ASSERT_EQ(st, 0);
  ASSERT_EQ(not_, 2);
  const std::vector<i32> expect = {5, 6, 7, 8, 5, 0, 1, 2, 3, 4, 1, 0, 13, 14, 15, 16, 13};
  EXPECT_EQ(std::vector<i32>(out.begin(), out.begin() + nout), expect);
  EXPECT_EQ(std::vector<i32>(ot.begin(), ot.begin() + 4), (std::vector<i32>{1, 11, 13, 17}));
  for (const auto& [cap, tcap, code] : {std::tuple{16, 5, 1}, {40, 1, 2}}) {
    SJ_GROUP_RINGS_BY_OUTER(pt.data(), 2, 1, 2, list.data(), table.data(), 4, out.data(), nout, cap,
                            ot.data(), not_, tcap, st);
    EXPECT_EQ(st, code);
    EXPECT_LE(nout, cap);
    EXPECT_EQ(not_, 1);
  }
}

TEST(Regions, DropEmptyRegions) {
  std::vector<f64> av = {5.0, 1.0, 0.005, 2.0, 7.0, 3.0, -0.001, 4.0, 9.0, 5.0};
  std::vector<i32> rt = {1, 5, 7, 11, 13, 17, 19, 23, 25, 29};
  i32 nr = 5;
  SJ_DROP_EMPTY_REGIONS(av.data(), rt.data(), nr);
  ASSERT_EQ(nr, 3);
  EXPECT_EQ(std::vector<f64>(av.begin(), av.begin() + 6),
            (std::vector<f64>{5.0, 1.0, 7.0, 3.0, 9.0, 5.0}));
  EXPECT_EQ(std::vector<i32>(rt.begin(), rt.begin() + 6), (std::vector<i32>{1, 5, 13, 17, 25, 29}));
}

TEST(Regions, IndexedCentroidLookupEqualsThePlainOne) {
  const auto za = [](f64 x, f64 y) { return std::sin(0.6 * x) + 0.1 * y; };
  const auto zb = [](f64 x, f64 y) { return std::cos(0.5 * y) * 0.8 + 0.05 * x + 0.2; };
  Call r(Surf(8, 0.0, 0.0, 1.25, 0.25, 5, za), Surf(5, 0.0, 0.0, 2.0, 0.25, 12, zb));
  ASSERT_EQ(r.run(), 0);
  std::vector<f64> fast(2 * r.nr), plain(2 * r.nr);
  SJ_REGION_AREA_VOLUME(r.a.g.pt.data(), 3, 1, 2, 3, r.a.g.t.data(), r.a.g.nt, r.b.g.pt.data(), 3,
                        1, 2, 3, r.b.g.t.data(), r.b.g.nt, r.rl.data(), r.rt.data(), r.nr,
                        fast.data());
  SJ_REGION_AREA_VOLUME_plain(r.a.g.pt.data(), 3, 1, 2, 3, r.a.g.t.data(), r.a.g.nt,
                              r.b.g.pt.data(), 3, 1, 2, 3, r.b.g.t.data(), r.b.g.nt, r.rl.data(),
                              r.rt.data(), r.nr, plain.data());
  EXPECT_TRUE(same_bits(fast, plain));
}

}  // namespace

}  // namespace tarvik::test_compare_volumes_regions
