// Adding and deleting triangles and the height queries, through the public
// header.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "tarvik.h"

namespace tarvik::test_api_tin_edit {

namespace {

// Points (x, y, z) on z = x + 2y + 3: 1 (0,0) 2 (10,0) 3 (10,10) 4 (0,10).
std::vector<double> points() { return {0, 0, 3, 10, 0, 13, 10, 10, 33, 0, 10, 23}; }
const int32_t kLd = 3, kIx = 1, kIy = 2, kIz = 3;

int32_t addtr(std::vector<double>& pt, std::vector<int32_t>& t, std::vector<int32_t>& nb,
              int32_t& nt, int32_t ntmax, int32_t a, int32_t b, int32_t c, int32_t ld = kLd,
              int32_t ix = kIx, int32_t iy = kIy) {
  std::vector<int8_t> w(8, 0);
  return QX_J_ADDTR(pt.data(), &ld, &ix, &iy, t.data(), nb.data(), &nt, &ntmax, &a, &b, &c,
                    w.data());
}

}  // namespace

TEST(ApiTinEdit, AddAndDeleteTriangles) {
  std::vector<double> pt = points();
  std::vector<int32_t> t(9, 0), nb(9, 0);
  int32_t nt = 0;
  // Counter-clockwise input is stored clockwise; the second shares 1-3.
  EXPECT_EQ(addtr(pt, t, nb, nt, 3, 1, 2, 3), 1);
  EXPECT_EQ(addtr(pt, t, nb, nt, 3, 1, 4, 3), 2);
  EXPECT_EQ(nt, 2);
  EXPECT_EQ(std::vector<int32_t>(t.begin(), t.begin() + 6),
            (std::vector<int32_t>{1, 3, 2, 1, 4, 3}));
  EXPECT_EQ(std::vector<int32_t>(nb.begin(), nb.begin() + 6),
            (std::vector<int32_t>{0, 0, 2, 0, 1, 0}));
  // Collinear points are no triangle.
  pt.insert(pt.end(), {5, 5, 18});  // point 5 on the diagonal 1-3
  EXPECT_EQ(addtr(pt, t, nb, nt, 3, 1, 5, 3), 0);
  EXPECT_EQ(nt, 2);

  // Deleting triangle 1 moves triangle 2 into its column without links.
  int32_t k = 3;
  EXPECT_EQ(QX_J_DETR1(t.data(), &nt, nb.data(), &k), 1);
  k = 1;
  EXPECT_EQ(QX_J_DETR1(t.data(), &nt, nb.data(), &k), 0);
  EXPECT_EQ(nt, 1);
  EXPECT_EQ(std::vector<int32_t>(t.begin(), t.begin() + 3), (std::vector<int32_t>{1, 4, 3}));
  EXPECT_EQ(std::vector<int32_t>(nb.begin(), nb.begin() + 3), (std::vector<int32_t>{0, 0, 0}));
}

TEST(ApiTinEdit, AddTriangleArgumentsOutOfRange) {
  std::vector<double> pt = points();
  std::vector<int32_t> t = {1, 3, 2, 0, 0, 0}, nb(6, 0);
  struct Case {
    int32_t nt, ld, ix, iy, a;
    const char* why;
  };
  const Case cases[] = {
      {-1, 3, 1, 2, 1, "negative count"}, {1, 0, 1, 1, 1, "leading dimension 0"},
      {1, 3, 4, 2, 1, "x row beyond LD"}, {1, 3, 1, 0, 1, "y row 0"},
      {1, 3, 1, 2, 0, "point number 0"},
  };
  for (const Case& c : cases) {
    int32_t nt = c.nt;
    EXPECT_EQ(addtr(pt, t, nb, nt, 2, c.a, 4, 3, c.ld, c.ix, c.iy), QX_ARGUMENT_ERROR) << c.why;
    EXPECT_EQ(nt, c.nt) << c.why;
  }
  // A deleted (negative) vertex in the table.
  t[0] = -1;
  int32_t nt = 1;
  EXPECT_EQ(addtr(pt, t, nb, nt, 2, 1, 4, 3), QX_ARGUMENT_ERROR);
  // A full table is reported as such.
  t[0] = 1;
  EXPECT_EQ(addtr(pt, t, nb, nt, 1, 1, 4, 3), -1);
  EXPECT_EQ(nt, 1);
}

TEST(ApiTinEdit, Heights) {
  const std::vector<double> pt = points();
  const std::vector<int32_t> t = {1, 3, 2, 1, 4, 3};
  const int32_t nt = 2;
  double x = 7, y = 2;  // inside triangle 1
  int32_t tri = 1;
  EXPECT_DOUBLE_EQ(QX_ZH_TR(t.data(), pt.data(), &kLd, &kIx, &kIy, &kIz, &x, &y, &tri), 14.0);
  EXPECT_DOUBLE_EQ(QX_ZJ_TR(t.data(), &nt, pt.data(), &kLd, &kIx, &kIy, &kIz, &x, &y), 14.0);
  tri = 0;
  EXPECT_EQ(QX_ZH_TR(t.data(), pt.data(), &kLd, &kIx, &kIy, &kIz, &x, &y, &tri), -999999.0);
  x = 20;  // outside both triangles
  EXPECT_EQ(QX_ZJ_TR(t.data(), &nt, pt.data(), &kLd, &kIx, &kIy, &kIz, &x, &y), -999999.0);

  // Rows that cannot index the point table give NaN.
  tri = 1;
  const int32_t bad = 4, zero = 0;
  EXPECT_TRUE(std::isnan(QX_ZH_TR(t.data(), pt.data(), &kLd, &kIx, &kIy, &bad, &x, &y, &tri)));
  EXPECT_TRUE(std::isnan(QX_ZH_TR(t.data(), pt.data(), &zero, &kIx, &kIy, &kIz, &x, &y, &tri)));
  EXPECT_TRUE(std::isnan(QX_ZJ_TR(t.data(), &nt, pt.data(), &kLd, &kIx, &kIy, &zero, &x, &y)));
  const std::vector<int32_t> deleted = {-1, 3, 2};
  EXPECT_TRUE(
      std::isnan(QX_ZH_TR(deleted.data(), pt.data(), &kLd, &kIx, &kIy, &kIz, &x, &y, &tri)));
}

}  // namespace tarvik::test_api_tin_edit
