// Slope faces against the terrain: plane heights, terrain heights, face
// triangles by kind, and the cut of face triangles with the terrain (the
// indexed search against the scan).
#include "slopes/daylight/face_cut.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "support/terrain.hpp"
#include "tin/query/tri_boxes.hpp"
#include "tin/query/walk_grid.hpp"

namespace tarvik::test_slopes_daylight_face_cut {

namespace {

using I = std::vector<i32>;
using V = std::vector<f64>;
using B = std::vector<i8>;

TEST(SlopeFaceCut, PlaneHeight) {
  // z = 2x + 3y + 5 as 2x + 3y - z + 5 = 0; scaled by C it stays the plane
  // until C drops below 1e-5 (single precision), a vertical plane.
  EXPECT_DOUBLE_EQ(DAY_PLANE_Z(2, 3, -1, 5, 1, 1), 10.0);
  EXPECT_DOUBLE_EQ(DAY_PLANE_Z(2e-5, 3e-5, -1e-5, 5e-5, 1, 1), 10.0);
  for (const f64 c : {0.0, 9e-6, -9.9e-6}) EXPECT_EQ(DAY_PLANE_Z(2, 3, c, 5, 1, 1), -999999.0);
}

TEST(SlopeFaceCut, TerrainHeight) {
  // The plane z = 0.5 x - 0.25 y + 3 over [0, 100]^2: its height inside, the
  // no-value height outside (the walk's nearest triangle does not count),
  // the same through the walk's grid; on the national grid too.
  for (const f64 o : {0.0, 1.0}) {
    support::Tin t = support::lattice(10, 10, o * 5e5, o * 5e6, 10.0, 0.2, 3, [&](f64 x, f64 y) {
      return 0.5 * (x - o * 5e5) - 0.25 * (y - o * 5e6) + 3.0;
    });
    t.link();
    TriGrid grid;
    ASSERT_TRUE(grid.begin(t.pt.data(), 3, 1, 2, t.t.data(), t.nt, o * 5e5 - 50, o * 5e6 - 50,
                           o * 5e5 + 150, o * 5e6 + 150, kFaceTol, 0));
    const f64 pts[][2] = {{35.5, 62.25}, {0.0, 0.0}, {100.0, 50.0}, {-5.0, 40.0}, {140.0, 140.0}};
    for (const auto& q : pts) grid.occupy(o * 5e5 + q[0], o * 5e6 + q[1]);
    ASSERT_TRUE(grid.file_all());
    for (const auto& q : pts) {
      const bool inside = q[0] >= 0 && q[0] <= 100 && q[1] >= 0 && q[1] <= 100;
      const f64 want = inside ? 0.5 * q[0] - 0.25 * q[1] + 3.0 : -999999.0;
      for (const TriGrid* g :
           {static_cast<const TriGrid*>(nullptr), static_cast<const TriGrid*>(&grid)})
        EXPECT_NEAR(DAY_TERRAIN_Z(t.t.data(), t.nb.data(), t.nt, t.pt.data(), 3, 1, 2, 3,
                                  o * 5e5 + q[0], o * 5e6 + q[1], -999999.0, kFaceTol, g),
                    want, 1e-9)
            << q[0] << " " << q[1];
    }
  }
}

TEST(SlopeFaceCut, FanAndLadderTriangles) {
  // A fan v, a, b, c, v: (v, a, b), (v, b, c); fewer than four entries: none.
  I fan{9, 1, 2, 3, 9};
  I t(3 * 10, 0);
  i32 nt = 0, flag = -1;
  DAY_FAN_TRIANGLES(fan.data(), 5, t.data(), nt, 10, flag);
  EXPECT_EQ(flag, 0);
  ASSERT_EQ(nt, 2);
  EXPECT_EQ(I(t.begin(), t.begin() + 6), (I{9, 1, 2, 9, 2, 3}));
  DAY_FAN_TRIANGLES(fan.data(), 3, t.data(), nt, 10, flag);
  EXPECT_EQ(nt + flag, 0);
  DAY_FAN_TRIANGLES(fan.data(), 5, t.data(), nt, 1, flag);
  EXPECT_EQ(flag, 1);
  // A ladder: top edge 1 2 3 (codes 1), lower side 6 5 4 read back from the
  // end: rungs (1, 2, 6), (2, 5, 6), (2, 3, 5), (3, 4, 5).
  I ladder{1, 2, 3, 4, 5, 6, 1};
  B codes{1, 1, 3, 4, 4, 3, 1};
  DAY_LADDER_TRIANGLES(ladder.data(), codes.data(), 7, t.data(), nt, 10, flag);
  EXPECT_EQ(flag, 0);
  ASSERT_EQ(nt, 4);
  EXPECT_EQ(I(t.begin(), t.begin() + 12), (I{1, 2, 6, 2, 5, 6, 2, 3, 5, 3, 4, 5}));
  // A lower side of one point: the fan from the last entry.
  I tri{1, 2, 3, 4, 1};
  B tric{1, 1, 3, 3, 1};
  DAY_LADDER_TRIANGLES(tri.data(), tric.data(), 5, t.data(), nt, 10, flag);
  ASSERT_EQ(nt, 2);
  EXPECT_EQ(I(t.begin(), t.begin() + 6), (I{1, 2, 3, 1, 3, 4}));
  // Two rings: the ladder of the ring holding the top edge only (1 2 3 4 1
  // as above), the fan over no separator.
  I rings{1, 2, 3, 4, 1, 0, 7, 8, 9, 7};
  B ringc{1, 1, 3, 3, 1, 0, 3, 3, 3, 0};
  DAY_LADDER_TRIANGLES(rings.data(), ringc.data(), 10, t.data(), nt, 10, flag);
  ASSERT_EQ(nt, 2);
  EXPECT_EQ(I(t.begin(), t.begin() + 6), (I{1, 2, 3, 1, 3, 4}));
  DAY_FAN_TRIANGLES(rings.data(), 10, t.data(), nt, 10, flag);
  for (i32 k = 0; k < 3 * nt; ++k) EXPECT_NE(t[k], 0);
  // No top edge: none.
  B none{3, 3, 3, 4, 4, 3, 0};
  DAY_LADDER_TRIANGLES(ladder.data(), none.data(), 7, t.data(), nt, 10, flag);
  EXPECT_EQ(nt + flag, 0);
}

TEST(SlopeFaceCut, DropNullPairs) {
  I pairs{1, 2, 3, 3, 4, 5, 6, 6, 7, 7};
  i32 n = 5;
  DAY_DROP_NULL_PAIRS(pairs.data(), n);
  ASSERT_EQ(n, 2);
  EXPECT_EQ(I(pairs.begin(), pairs.begin() + 4), (I{1, 2, 4, 5}));
}

TEST(SlopeFaceCut, CutIndexedAgreesWithScan) {
  // Random tilted faces of a few triangles over a rolling jittered terrain,
  // at the origin and on the national grid (the faces in a frame at their
  // own first corner): the same work points, pairs and cut lists.
  std::mt19937 gen(23);
  std::uniform_real_distribution<f64> u(-20.0, 180.0), h(-3.0, 8.0);
  for (const f64 o : {0.0, 1.0}) {
    support::Tin t =
        support::lattice(20, 20, o * 5e5 - 50, o * 5e6 - 50, 10.0, 0.25, 9, [&](f64 x, f64 y) {
          return 3.0 * std::sin((x - o * 5e5) / 17.0) + 2.0 * std::cos((y - o * 5e6) / 13.0);
        });
    t.link();
    TriBoxGrid boxes;
    ASSERT_TRUE(boxes.build(t.pt.data(), 3, 1, 2, t.t.data(), t.nt));
    for (i32 round = 0; round < 30; ++round) {
      V w(kFaceRows * kFacePointSlots, 0.0);
      i32 nw = 0;
      I ft;
      const f64 fx = u(gen), fy = u(gen);
      for (i32 k = 0; k < 6; ++k) {
        w[kFaceRows * nw] = u(gen) * 0.3;
        w[kFaceRows * nw + 1] = u(gen) * 0.3;
        w[kFaceRows * nw + 2] = h(gen);
        ++nw;
      }
      ft = {1, 2, 3, 2, 4, 3, 4, 5, 6, 1, 3, 5};
      TerrainIndex plain{o * 5e5 + fx, o * 5e6 + fy, nullptr, nullptr};
      TerrainIndex fast{o * 5e5 + fx, o * 5e6 + fy, nullptr, &boxes};
      V w2 = w;
      i32 nw2 = nw;
      I cut(kCutList), cut2(kCutList), pairs(2 * kCutPairs), pairs2(2 * kCutPairs);
      i32 nc = 0, nc2 = 0, flag = -1, flag2 = -1;
      DAY_TRI_TRI_CUT_plain(w.data(), kFaceRows, 1, 2, 3, nw, kFacePoints, ft.data(), 4,
                            t.pt.data(), 3, 1, 2, 3, t.t.data(), t.nt, cut.data(), nc, kCutList,
                            pairs.data(), flag, kFaceTol, plain);
      DAY_TRI_TRI_CUT(w2.data(), kFaceRows, 1, 2, 3, nw2, kFacePoints, ft.data(), 4, t.pt.data(), 3,
                      1, 2, 3, t.t.data(), t.nt, cut2.data(), nc2, kCutList, pairs2.data(), flag2,
                      kFaceTol, fast);
      ASSERT_EQ(flag, flag2);
      ASSERT_EQ(nw, nw2);
      ASSERT_EQ(nc, nc2);
      EXPECT_EQ(w, w2);
      EXPECT_EQ(cut, cut2);
    }
  }
}

}  // namespace

}  // namespace tarvik::test_slopes_daylight_face_cut
