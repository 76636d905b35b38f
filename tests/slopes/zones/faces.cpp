// The band divided into slope faces: the grid-searched dividing lines
// against the full scans.
#include "slopes/zones/faces.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "slopes/zones/general.hpp"
#include "slopes/zones/zone_fixture.hpp"

using namespace tarvik;
using zone_test::Vertex;
using zone_test::ZoneRun;

namespace {

// One SZN_DIVIDE_BAND call's inputs and outputs, laid out as the general
// construction lays them out (B extended by A's ends, rays twice the
// widest nearest-segment distance).
struct Division {
  std::vector<f64> P;
  i32 n = 0, nmax = 0, F = -1, nedges = -1, npolys = -1, status = -100;
  std::vector<i32> e = std::vector<i32>(kEdgeFields * kZoneWork, -7),
                   rec = std::vector<i32>(kEdgeFields * kZoneWork, -7),
                   ranges = std::vector<i32>(2 * kZoneWork, -7);

  template <class Divide>
  void run(const ZoneRun& r, Divide divide) {
    P = r.P;
    n = r.n;
    nmax = r.nmax;
    std::vector<i32> A = r.A, B(r.B.begin(), r.B.begin() + r.nB);
    B.resize(B.size() + 2, 0);
    i32 nB = r.nB, nA = r.nA;
    f64 L = 0.0;
    SZN_RAY_LENGTH(P.data(), A.data(), nA, B.data(), nB, L);
    L *= 2.0;
    i32 sflag = 0, eflag = 0;
    ASSERT_TRUE(SZN_EXTEND_B_TO_A_ENDS(P.data(), A.data(), nA, B.data(), nB,
                                       static_cast<i32>(B.size()), sflag, eflag));
    const auto x = [&](i32 v) { return P[3 * (v - 1)]; };
    const auto y = [&](i32 v) { return P[3 * (v - 1) + 1]; };
    const f64 sx = nB >= 2 ? x(B[1]) : 0.0, sy = nB >= 2 ? y(B[1]) : 0.0;
    const f64 ex = nB >= 2 ? x(B[nB - 2]) : 0.0, ey = nB >= 2 ? y(B[nB - 2]) : 0.0;
    status = divide(P.data(), n, nmax, B.data(), nB, A.data(), nA, r.bulA.data(), L, sflag, sx, sy,
                    eflag, ex, ey, F, BandEdges{e.data(), nedges},
                    FacePolygons{rec.data(), npolys, ranges.data()});
  }
  bool operator==(const Division& o) const {
    return P == o.P && n == o.n && F == o.F && nedges == o.nedges && npolys == o.npolys &&
           status == o.status && e == o.e && rec == o.rec && ranges == o.ranges;
  }
};

}  // namespace

TEST(ZoneFaces, DividingLinesThroughTheGridsEqualThePlainScans) {
  // Bending top lines with an arc here and there, bottom lines offset by
  // up to 2.5 segment lengths (so that dividing lines meet, and meet again
  // after a meeting) and shaken, at the origin and moved to national-grid
  // coordinates: points, edges, face polygons and status come out bit for
  // bit as the full scans give them.
  std::mt19937 rng(59);
  std::uniform_real_distribution<f64> unit(-1.0, 1.0);
  i32 met = 0;
  for (i32 rep = 0; rep < 80; ++rep) {
    SCOPED_TRACE(rep);
    const i32 nv = 4 + rep % 40;
    const f64 d = 3.0 + 22.0 * (0.5 + 0.5 * unit(rng));
    const f64 bend = 0.2 + 0.6 * (0.5 + 0.5 * unit(rng));
    const f64 shake = rep % 3 == 0 ? 0.0 : 2.0 * (0.5 + 0.5 * unit(rng));
    const f64 ox = rep % 4 == 3 ? 5e5 : 0.0, oy = rep % 4 == 3 ? 5e6 : 0.0;
    std::vector<Vertex> a, b;
    f64 x = 0.0, y = 0.0, h = unit(rng);
    for (i32 i = 0; i < nv; ++i) {
      const f64 bulge = i % 7 == 3 && i + 1 < nv ? 0.1 * unit(rng) : 0.0;
      a.push_back({x + ox, y + oy, bulge});
      h += bend * unit(rng);
      const f64 len = 6.0 + 6.0 * (0.5 + 0.5 * unit(rng));
      x += len * std::cos(h);
      y += len * std::sin(h);
    }
    for (i32 i = 0; i < nv; ++i) {
      const i32 p = i > 0 ? i - 1 : i, q = i + 1 < nv ? i + 1 : i;
      const f64 dx = a[q].x - a[p].x, dy = a[q].y - a[p].y, len = std::hypot(dx, dy);
      b.push_back({a[i].x - d * dy / len + shake * unit(rng),
                   a[i].y + d * dx / len + shake * unit(rng)});
    }
    ZoneRun r;
    ASSERT_TRUE(r.enter(a, b));
    Division fast, plain;
    fast.run(r, SZN_DIVIDE_BAND);
    plain.run(r, SZN_DIVIDE_BAND_plain);
    ASSERT_TRUE(fast == plain) << "status " << fast.status << " / " << plain.status;
    // Lines that met and went on from the meeting point: more dividing
    // edges than inner vertices.
    i32 dividing = 0;
    for (i32 j = 0; j < fast.nedges; ++j)
      if (fast.e[kEdgeFields * j + kEdgeKind - 1] == kKindDividing) ++dividing;
    if (fast.status == 0 && dividing > nv - 2) ++met;
  }
  EXPECT_GT(met, 12);
}
