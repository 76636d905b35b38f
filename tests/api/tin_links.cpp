// Neighbour table of a triangle table through the public header.
#include <gtest/gtest.h>

#include <vector>

#include "tarvik.h"

namespace tarvik::test_api_tin_links {

namespace {

using V = std::vector<int32_t>;

// Square (0,0), (0,1), (1,1), (1,0) as points 1..4, split along the diagonal 1-3.
TEST(TinLinks, SquareOfTwoTriangles) {
  struct Case {
    const char* what;
    V t, nb;
  };
  const Case cases[] = {
      {"diagonal in opposite directions", {1, 2, 3, 1, 3, 4}, {0, 2, 0, 0, 0, 1}},
      {"diagonal in the same direction", {1, 2, 3, 3, 1, 4}, {0, 0, 0, 0, 0, 0}},
      {"second triangle deleted", {1, 2, 3, -1, 3, 4}, {0, 0, 0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    V nb(7, 9);  // one entry beyond the table
    const int32_t nt = 2;
    EXPECT_EQ(QX_J_TS2(c.t.data(), &nt, nb.data()), 0) << c.what;
    EXPECT_EQ(V(nb.begin(), nb.begin() + 6), c.nb) << c.what;
    EXPECT_EQ(nb[6], 9) << c.what;
  }
}

TEST(TinLinks, EmptyTableWritesNothing) {
  const V t = {1, 2, 3};
  for (int32_t nt : {0, -3}) {
    V nb(3, 9);
    EXPECT_EQ(QX_J_TS2(t.data(), &nt, nb.data()), 0);
    EXPECT_EQ(nb, (V{9, 9, 9}));
  }
}

}  // namespace

}  // namespace tarvik::test_api_tin_links
