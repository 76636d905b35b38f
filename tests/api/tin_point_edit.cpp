// Moving and deleting points of a TIN through the public header.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "tarvik.h"

namespace tarvik::test_api_tin_point_edit {

namespace {

using V = std::vector<int32_t>;
using D = std::vector<double>;

// A lattice TIN of nx by ny squares of side 10 over points (x, y, z), its
// inner points jittered by up to 2, each square split into two clockwise
// triangles, with nb from QX_J_TS2.
struct Tin {
  D pt;
  V t, nb;
  int32_t n = 0, nt = 0;
  int32_t ld = 3, ix = 1, iy = 2;
  Tin(int32_t nx, int32_t ny, uint32_t seed) {
    std::mt19937 rng(seed);
    std::uniform_real_distribution<double> j(-2.0, 2.0);
    for (int32_t b = 0; b <= ny; ++b)
      for (int32_t a = 0; a <= nx; ++a) {
        const bool inner = a > 0 && a < nx && b > 0 && b < ny;
        pt.insert(pt.end(),
                  {10.0 * a + (inner ? j(rng) : 0.0), 10.0 * b + (inner ? j(rng) : 0.0), 5.0});
        ++n;
      }
    for (int32_t b = 0; b < ny; ++b)
      for (int32_t a = 0; a < nx; ++a) {
        const int32_t p = b * (nx + 1) + a + 1, q = p + 1, d = p + nx + 1, c = d + 1;
        t.insert(t.end(), {p, c, q, p, d, c});
      }
    nt = static_cast<int32_t>(t.size() / 3);
    nb.assign(t.size(), 0);
    QX_J_TS2(t.data(), &nt, nb.data());
  }
  double x(int32_t v) const { return pt[3 * (v - 1)]; }
  double y(int32_t v) const { return pt[3 * (v - 1) + 1]; }
  double area2(int32_t k) const {
    const int32_t a = t[3 * k - 3], b = t[3 * k - 2], c = t[3 * k - 1];
    return (x(b) - x(a)) * (y(c) - y(a)) - (y(b) - y(a)) * (x(c) - x(a));
  }
  double area() const {
    double s = 0.0;
    for (int32_t k = 1; k <= nt; ++k) s -= area2(k) / 2.0;
    return s;
  }
  // v holds a closed star: both edges at v of each of its triangles linked.
  bool interior(int32_t v) const {
    bool any = false;
    for (int32_t k = 1; k <= nt; ++k)
      for (int32_t s = 0; s < 3; ++s)
        if (t[3 * k - 3 + s] == v) {
          any = true;
          if (nb[3 * k - 3 + (s + 1) % 3] == 0 || nb[3 * k - 3 + (s + 2) % 3] == 0) return false;
        }
    return any;
  }
  int32_t move(int32_t v, double px, double py) {
    return QX_J_MOVTR(pt.data(), &ld, &ix, &iy, t.data(), nb.data(), &nt, &v, &px, &py);
  }
  int32_t del(int32_t v, int32_t* nnew = nullptr) {
    V old(3000), nw(3000), moves(2000);
    int32_t nold = 0, k = 0, nmoves = 0;
    const int32_t rc = QX_J_DEPTR(pt.data(), &ld, &ix, &iy, &n, t.data(), nb.data(), &nt, &v,
                                  old.data(), &nold, nw.data(), &k, moves.data(), &nmoves);
    if (nnew) *nnew = k;
    return rc;
  }
};

// Every triangle clockwise, no edges crossing (QX_JJ_CRT3 on a copy marks
// nothing) and nb equal to QX_J_TS2's.
::testing::AssertionResult valid(const Tin& g) {
  for (int32_t k = 1; k <= g.nt; ++k)
    if (!(g.area2(k) < 0.0))
      return ::testing::AssertionFailure() << "triangle " << k << " not clockwise";
  V t(g.t.begin(), g.t.begin() + 3 * g.nt);
  int32_t ld = 3, ix = 1, iy = 2, nt = g.nt;
  D pt = g.pt;
  if (QX_JJ_CRT3(pt.data(), &ld, &ix, &iy, t.data(), &nt) != 0)
    return ::testing::AssertionFailure() << "crossing edges";
  V nb(3 * static_cast<size_t>(g.nt), -1);
  QX_J_TS2(g.t.data(), &nt, nb.data());
  if (nb != V(g.nb.begin(), g.nb.begin() + 3 * g.nt))
    return ::testing::AssertionFailure() << "links";
  return ::testing::AssertionSuccess();
}

}  // namespace

TEST(ApiPointEdit, DeleteAnInteriorPointOfDegreeSix) {
  Tin g(2, 2, 1);  // 9 points; point 5 (about (10, 10)) has six triangles
  const double area = g.area();
  int32_t nnew = -1;
  ASSERT_EQ(g.del(5, &nnew), 0);
  EXPECT_EQ(g.n, 8);
  EXPECT_EQ(g.nt, 6);
  EXPECT_EQ(nnew, 4);
  EXPECT_TRUE(valid(g));
  EXPECT_NEAR(g.area(), area, 1e-12 * area);
  // The former point 9 (20, 20) now has the number 5.
  EXPECT_EQ(g.x(5), 20.0);
  EXPECT_EQ(g.y(5), 20.0);
  // A point in no triangle: 1.
  g.pt.insert(g.pt.end(), {99, 99, 0});
  g.n = 9;
  EXPECT_EQ(g.del(9), 1);
  EXPECT_EQ(g.n, 9);
}

TEST(ApiPointEdit, MovesAndDeletesKeepTheTinValid) {
  Tin g(12, 9, 7);
  std::mt19937 rng(3);
  std::uniform_real_distribution<double> u(-12.0, 12.0);
  int32_t moved = 0, refused = 0, deleted = 0;
  for (int32_t step = 0; step < 60; ++step) {
    const int32_t v = 1 + static_cast<int32_t>(rng() % g.n);
    if (step % 2 == 0) {
      const double x0 = g.x(v), y0 = g.y(v);
      const int32_t rc = g.move(v, x0 + u(rng), y0 + u(rng));
      ASSERT_TRUE(rc == 0 || rc == 1);
      (rc == 0 ? moved : refused)++;
      if (rc == 1) {
        EXPECT_EQ(g.x(v), x0);
        EXPECT_EQ(g.y(v), y0);
      }
    } else {
      const bool inner = g.interior(v);
      const double area = g.area();
      const int32_t rc = g.del(v);
      ASSERT_TRUE(rc == 0 || rc == 1) << "step " << step;
      if (inner) {
        EXPECT_EQ(rc, 0) << "step " << step;
        EXPECT_NEAR(g.area(), area, 1e-9 * area) << "step " << step;
      }
      deleted += rc == 0;
    }
    ASSERT_TRUE(valid(g)) << "step " << step;
  }
  EXPECT_GT(moved, 5);
  EXPECT_GT(refused, 5);
  EXPECT_GT(deleted, 15);
}

TEST(ApiPointEdit, StarWithGapsWhoseFillOutgrowsItChangesNothing) {
  // Every other triangle of a hexagonal wheel (the caller deleted the
  // rest): the star of the centre 7 has 3 triangles, and its outline, traced
  // through 7 from one triangle to the next, is without 7 the whole hexagon
  // 2 1 6 5 4 3, clockwise and simple, whose fill needs 4 triangles. The
  // tables have exactly 3 columns and the export takes no capacity, so the
  // deletion is refused and nothing changes.
  D pt;
  for (int32_t i = 0; i < 6; ++i)
    pt.insert(pt.end(), {10 * std::cos(M_PI * i / 3), 10 * std::sin(M_PI * i / 3), 0.0});
  pt.insert(pt.end(), {0.0, 0.0, 0.0});
  V t = {1, 7, 2, 5, 7, 6, 3, 7, 4};
  int32_t nt = 3, n = 7, v = 7, ld = 3, ix = 1, iy = 2;
  V nb(9, -1);
  QX_J_TS2(t.data(), &nt, nb.data());
  EXPECT_EQ(nb, V(9, 0));  // the three triangles share no edge
  const D pt0 = pt;
  const V t0 = t, nb0 = nb;
  V old(3000), nw(3000), moves(2000);
  int32_t nold = -1, nnew = -1, nmoves = -1;
  EXPECT_EQ(QX_J_DEPTR(pt.data(), &ld, &ix, &iy, &n, t.data(), nb.data(), &nt, &v, old.data(),
                       &nold, nw.data(), &nnew, moves.data(), &nmoves),
            1);
  EXPECT_EQ(n, 7);
  EXPECT_EQ(nt, 3);
  EXPECT_EQ(t, t0);
  EXPECT_EQ(nb, nb0);
  EXPECT_EQ(pt, pt0);
  EXPECT_EQ(nold, 0);
  EXPECT_EQ(nnew, 0);
  EXPECT_EQ(nmoves, 0);
}

TEST(ApiPointEdit, Arguments) {
  Tin g(2, 2, 1);
  const Tin before = g;
  EXPECT_EQ(g.del(0), QX_ARGUMENT_ERROR);
  EXPECT_EQ(g.del(10), QX_ARGUMENT_ERROR);
  g.nb[0] = 9;  // a link beyond the table
  EXPECT_EQ(g.del(5), QX_ARGUMENT_ERROR);
  g.nb = before.nb;
  g.t[0] = 10;  // a vertex beyond the points
  EXPECT_EQ(g.del(5), QX_ARGUMENT_ERROR);
  g.t = before.t;
  EXPECT_EQ(g.move(10, 1.0, 1.0), QX_ARGUMENT_ERROR);  // beyond every vertex
  EXPECT_EQ(g.move(0, 1.0, 1.0), QX_ARGUMENT_ERROR);
  g.t[3 * 7] = 0;  // a vertex 0
  EXPECT_EQ(g.move(5, 11.0, 11.0), QX_ARGUMENT_ERROR);
  g.t = before.t;
  EXPECT_EQ(g.move(5, 11.0, 11.0), 0);
  EXPECT_EQ(g.pt.size(), before.pt.size());
}

}  // namespace tarvik::test_api_tin_point_edit
