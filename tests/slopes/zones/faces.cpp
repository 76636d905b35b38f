// The band divided into slope faces: the grid-searched dividing lines
// against the full scans.
#include "slopes/zones/faces.hpp"

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "slopes/zones/zone_fixture.hpp"

namespace tarvik::test_slopes_zones_faces {

using zone_test::Division;
using zone_test::Vertex;
using zone_test::ZoneRun;

TEST(ZoneFaces, DividingLinesThroughTheGridsEqualThePlainScans) {
  // Bending top lines with an arc here and there, bottom lines offset by
  // up to 2.5 segment lengths (so that dividing lines meet, and meet again
  // after a meeting) and shaken, at the origin and moved to national-grid
  // coordinates: points, edges, face polygons and status come out bit for
  // bit as the full scans give them.
  std::mt19937 rng(59);
  i32 met = 0;
  for (i32 rep = 0; rep < 80; ++rep) {
    SCOPED_TRACE(rep);
    std::vector<Vertex> a, b;
    zone_test::bent_band(rng, rep, a, b);
    const i32 nv = static_cast<i32>(a.size());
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

}  // namespace tarvik::test_slopes_zones_faces
