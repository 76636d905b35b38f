// Outline, orientation, vertex-index neighbours and edge flipping through the
// public header.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "tarvik.h"

namespace tarvik::test_api_tin_outline {

namespace {

using V = std::vector<int32_t>;
using D = std::vector<double>;

// Square 1 (0,0), 2 (10,0), 3 (0,10), 4 (10,10) split along 1-4 into the
// clockwise triangles (1,4,2) and (1,3,4); rows x, y.
const D kSquarePts = {0, 0, 10, 0, 0, 10, 10, 10};
const V kSquareTris = {1, 4, 2, 1, 3, 4};
const V kSquareNb = {0, 0, 2, 0, 1, 0};

TEST(TinOutline, OutlineOfASquare) {
  const int32_t nt = 2, cap = 10;
  // Outline from a TIN with its neighbours: one clockwise ring.
  V list(cap + 1, -5), pairs(2 * cap, 0);
  int32_t count = -1;
  EXPECT_EQ(QX_J_LIMMI(kSquareTris.data(), kSquareNb.data(), &nt, list.data(), &count, &cap,
                       pairs.data()),
            0);
  EXPECT_EQ(V(list.begin(), list.begin() + count), (V{4, 2, 1, 3, 4}));
  EXPECT_EQ(list[cap], -5);
  // From the bare triangles: the neighbour table is written too.
  const int32_t n = 4;
  V nb(6, 77);
  count = -1;
  EXPECT_EQ(
      QX_IX_D2LI(&n, kSquareTris.data(), nb.data(), &nt, list.data(), &count, &cap, pairs.data()),
      0);
  EXPECT_EQ(nb, kSquareNb);
  EXPECT_EQ(V(list.begin(), list.begin() + count), (V{4, 2, 1, 3, 4}));
  // Four hull edges and room for three: 1, count not written.
  const int32_t small = 3;
  count = -1;
  EXPECT_EQ(QX_J_LIMMI(kSquareTris.data(), kSquareNb.data(), &nt, list.data(), &count, &small,
                       pairs.data()),
            1);
  EXPECT_EQ(
      QX_IX_D2LI(&n, kSquareTris.data(), nb.data(), &nt, list.data(), &count, &small, pairs.data()),
      1);
  EXPECT_EQ(count, -1);
}

TEST(TinOutline, OrientAndLink) {
  // Triangle 2 arrives counter-clockwise as (1, 4, 3).
  V t = {1, 4, 2, 1, 4, 3};
  V nb(6, 9);
  const int32_t ld = 2, ix = 1, iy = 2, nt = 2;
  EXPECT_EQ(QX_J_TS6(kSquarePts.data(), &ld, &ix, &iy, t.data(), nb.data(), &nt), 0);
  EXPECT_EQ(t, (V{1, 4, 2, 1, 3, 4}));
  EXPECT_EQ(nb, kSquareNb);
  // Rows that cannot index the table, or a vertex 0: QX_ARGUMENT_ERROR, nothing changed.
  V bad = {1, 4, 2, 0, 4, 3};
  const int32_t zero = 0, three = 3;
  EXPECT_EQ(QX_J_TS6(kSquarePts.data(), &ld, &ix, &iy, bad.data(), nb.data(), &nt),
            QX_ARGUMENT_ERROR);
  EXPECT_EQ(QX_J_TS6(kSquarePts.data(), &zero, &ix, &iy, t.data(), nb.data(), &nt),
            QX_ARGUMENT_ERROR);
  EXPECT_EQ(QX_J_TS6(kSquarePts.data(), &ld, &ix, &three, t.data(), nb.data(), &nt),
            QX_ARGUMENT_ERROR);
  EXPECT_EQ(bad, (V{1, 4, 2, 0, 4, 3}));
  // A vertex of -2147483648 has no point number even as a deleted mark.
  V lowest = {1, 4, 2, INT32_MIN, 4, 3};
  EXPECT_EQ(QX_J_TS6(kSquarePts.data(), &ld, &ix, &iy, lowest.data(), nb.data(), &nt),
            QX_ARGUMENT_ERROR);
  EXPECT_EQ(lowest, (V{1, 4, 2, INT32_MIN, 4, 3}));
  EXPECT_EQ(nb, kSquareNb);
}

TEST(TinOutline, NeighboursThroughTheVertexIndex) {
  // The same table as QX_J_TS2 for every work size, one slot per point and
  // too small a work table included.
  const int32_t nt = 2, n = 4;
  V want(6);
  QX_J_TS2(kSquareTris.data(), &nt, want.data());
  for (int32_t wsize : {2, 4, 5, 8, 100}) {
    V nb(6, 9), w(wsize + 1, -3);
    EXPECT_EQ(QX_J_TS1(kSquareTris.data(), &nt, &n, nb.data(), w.data(), &wsize), 0);
    EXPECT_EQ(nb, want) << wsize;
    EXPECT_EQ(w[wsize], -3) << wsize;
  }
}

TEST(TinOutline, FlipPickedEdge) {
  V t = kSquareTris, nb = kSquareNb;
  const int32_t ld = 2, ix = 1, iy = 2, nt = 2;
  const double x = 5, y = 5, tol = 0.01;
  V o(18, 0);
  auto flip = [&](const int32_t* l, V& tt) {
    return QX_JJ_FLP2(&x, &y, &tol, kSquarePts.data(), l, &ix, &iy, tt.data(), &nt, nb.data(),
                      &o[0], &o[1], &o[2], &o[3], &o[4], &o[5], &o[6], &o[7], &o[8], &o[9], &o[10],
                      &o[11], &o[12], &o[13], &o[14], &o[15], &o[16], &o[17]);
  };
  EXPECT_EQ(flip(&ld, t), 2);
  // t1 = 2: after (3,2,1), before (1,3,4); t2 = 1: after (3,4,2), before
  // (1,4,2); new edge 3-2, picked edge 1-4.
  EXPECT_EQ(o, (V{2, 3, 2, 1, 1, 3, 4, 1, 3, 4, 2, 1, 4, 2, 3, 2, 1, 4}));
  EXPECT_EQ(t, (V{3, 4, 2, 1, 3, 2}));
  // The new diagonal 3-2 links the two triangles.
  EXPECT_EQ(nb, (V{0, 2, 0, 1, 0, 0}));
  // Rows that cannot index the point table: QX_ARGUMENT_ERROR, nothing written.
  const int32_t zero = 0;
  V before = t;
  std::fill(o.begin(), o.end(), 0);
  EXPECT_EQ(flip(&zero, t), QX_ARGUMENT_ERROR);
  EXPECT_EQ(t, before);
  EXPECT_EQ(o, V(18, 0));
  // A vertex below 1 in the table: QX_ARGUMENT_ERROR.
  V bad = {1, 4, 2, 1, 3, -4};
  EXPECT_EQ(flip(&ld, bad), QX_ARGUMENT_ERROR);
}

TEST(TinOutline, FlipRefusesLinksPastTheTable) {
  // The square of two triangles in tables with room for a third column that
  // is not part of the TIN (nt = 2). Triangle 1's outer neighbour across
  // 4-2 is given as 3, past nt, and column 3 happens to name triangle 1:
  // following that link reads column 3 and may rewrite it. The
  // export refuses the table and leaves everything as it was; a link of
  // -3 is refused as well.
  const int32_t ld = 2, ix = 1, iy = 2, nt = 2;
  const double x = 5, y = 5, tol = 0.01;
  for (const int32_t link : {3, -3, INT32_MAX}) {
    V t = {1, 4, 2, 1, 3, 4, 0, 0, 0};
    V nb = {link, 0, 2, 0, 1, 0, 1, 1, 1};
    const V t_before = t, nb_before = nb;
    V o(18, 0);
    EXPECT_EQ(QX_JJ_FLP2(&x, &y, &tol, kSquarePts.data(), &ld, &ix, &iy, t.data(), &nt, nb.data(),
                         &o[0], &o[1], &o[2], &o[3], &o[4], &o[5], &o[6], &o[7], &o[8], &o[9],
                         &o[10], &o[11], &o[12], &o[13], &o[14], &o[15], &o[16], &o[17]),
              QX_ARGUMENT_ERROR)
        << link;
    EXPECT_EQ(t, t_before) << link;
    EXPECT_EQ(nb, nb_before) << link;
    EXPECT_EQ(o, V(18, 0)) << link;
  }
}

}  // namespace

}  // namespace tarvik::test_api_tin_outline
