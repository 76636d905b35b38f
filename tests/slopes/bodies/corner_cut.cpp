// Corner strips at flagged edge vertices.
#include "slopes/bodies/corner_cut.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace tarvik::test_slopes_bodies_corner_cut {

namespace {

using I = std::vector<i32>;

TEST(SlopeCornerCut, DropReversedParts) {
  // Two rings split by the ray 2 -> 3, one running along it (1 2 3 1), one
  // against it (3 2 4 3): the one against it goes; with the ray reversed the
  // other one does; a ray along neither leaves both (the doubled separator
  // dropped).
  struct Case {
    I ray;
    I list;
    I pairs;
  };
  const Case cases[] = {
      {{2, 3}, {1, 2, 3, 1}, {1, 4}},
      {{3, 2}, {3, 2, 4, 3}, {1, 4}},
      {{8, 9}, {1, 2, 3, 1, 0, 3, 2, 4, 3}, {1, 4, 6, 9}},
  };
  for (const Case& c : cases) {
    I list{1, 2, 3, 1, 0, 0, 3, 2, 4, 3};
    // The second part's last position carries a mark.
    I pairs{1, 4, 7, -10};
    i32 count = 10, npairs = 2;
    SLB_DROP_REVERSED_PARTS(pairs.data(), npairs, list.data(), count, c.ray.data(),
                            static_cast<i32>(c.ray.size()));
    ASSERT_EQ(count, static_cast<i32>(c.list.size()));
    EXPECT_EQ(I(list.begin(), list.begin() + count), c.list);
    ASSERT_EQ(npairs, static_cast<i32>(c.pairs.size() / 2));
    EXPECT_EQ(I(pairs.begin(), pairs.begin() + 2 * npairs), c.pairs);
  }
}

}  // namespace

}  // namespace tarvik::test_slopes_bodies_corner_cut
