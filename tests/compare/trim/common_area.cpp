// Trimming one surface to another's outline: an outline that is no valid
// region is reported and leaves the surface as it was; an empty outline
// empties it.
#include "compare/trim/common_area.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "support/surfaces.hpp"
#include "support/tin.hpp"
#include "tin/tin.hpp"

namespace tarvik::test_compare_trim_common_area {

namespace {

using tarvik::f64;
using tarvik::i32;

struct Call {
  support::Surface s;
  std::vector<i32> c = std::vector<i32>(200, 0), w = std::vector<i32>(2 * 2000, 0);
  i32 nc = 0, status = -1;
  Call() : s(make(), 100, 400, 200) {
    std::vector<i32> pairs(400);
    tarvik::TIN_BOUNDARY_RINGS(s.t.data(), s.nt, s.nb.data(), s.ol.data(), s.nol, s.olcap,
                               pairs.data());
  }
  static support::Tin make() {
    support::Tin g = support::grid(4, 4, 10.0);
    g.link();
    return g;
  }
  void run(const std::vector<f64>& src, const std::vector<i32>& outline) {
    tarvik::SJ_CLIP_BY_OTHER_OUTLINE(
        src.data(), 2, 1, 2, outline.data(), static_cast<i32>(outline.size()), s.pt.data(), 3, 1, 2,
        3, s.n, s.nmax, s.t.data(), s.nb.data(), s.nt, s.ntmax, s.ol.data(), s.nol, s.olcap,
        c.data(), nc, 200, w.data(), 2000, status, -999999.0, 0.001);
  }
};

TEST(ClipByOtherOutline, CrossingOutlineIsReported) {
  // A bow tie: its two edges cross at (20, 20).
  Call k;
  const i32 nt0 = k.s.nt;
  k.run({5, 5, 35, 35, 35, 5, 5, 35}, {1, 2, 3, 4, 1});
  EXPECT_EQ(k.status, 9);
  EXPECT_EQ(k.s.nt, nt0);
}

TEST(ClipByOtherOutline, EmptyOutlineEmptiesTheSurface) {
  Call k;
  k.run({}, {});
  EXPECT_EQ(k.status, 0);
  EXPECT_EQ(k.s.nt, 0);
  EXPECT_EQ(k.s.nol, 0);
}

TEST(ClipByOtherOutline, SquareOutlineKeepsItsInside) {
  Call k;
  k.run({5, 5, 5, 35, 35, 35, 35, 5}, {1, 2, 3, 4, 1});
  EXPECT_EQ(k.status, 0);
  EXPECT_NEAR(support::total_area(k.s.view()), 900.0, 1e-9);
  EXPECT_TRUE(support::valid_tin(k.s.view()));
  // The outline's corners are new points without height from the source:
  // they took the surface's (0 on this grid).
  for (i32 v = 26; v <= k.s.n; ++v) EXPECT_EQ(k.s.z(v), 0.0) << v;
}

}  // namespace

}  // namespace tarvik::test_compare_trim_common_area
