// Boundary ring clean-up and structural line preparation through the public
// header.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "support/tables.hpp"
#include "tarvik.h"

namespace tarvik::test_api_boundary_lines {

namespace {

using V = std::vector<int32_t>;

// The segments 1-2 (y = x) and 3-4 (y = 6 - 0.6x) cross at x = 6 / 1.6 = 3.75. That splits the
// ring into a loop through points 2 and 3 of area 31.25 and one through 4 and 1 of area 11.25.
TEST(PrepareBoundaryEntry, BowTieKeepsItsLargerLoop) {
  support::Points p;
  p.add(0, 0);
  p.add(10, 10);
  p.add(10, 0);
  p.add(0, 6);
  p.reserve(10);
  const int32_t ld = 3, ix = 1, iy = 2, iz = 3, nmax = 10, cap = 20, mode = 1;
  V bnd = {1, 2, 3, 4, 1};
  int32_t nbnd = 5;
  bnd.resize(cap, -5);
  EXPECT_EQ(
      QX_J_DLOO6(p.pt.data(), &ld, &ix, &iy, &iz, &p.n, &nmax, bnd.data(), &nbnd, &cap, &mode), 0);
  EXPECT_EQ(p.n, 5);  // the crossing (3.75, 3.75)
  // Three corners of the kept loop plus the repeated first entry that closes the ring.
  EXPECT_EQ(nbnd, 4);
  // Arguments that cannot index the tables: nothing happens.
  V bad = {1, 2, 9, 1};
  // Serves as both length and capacity, since this ring has no spare entries. Its 9 lies within
  // nmax = 10 but past the five points in use.
  int32_t nbad = 4;
  EXPECT_EQ(
      QX_J_DLOO6(p.pt.data(), &ld, &ix, &iy, &iz, &p.n, &nmax, bad.data(), &nbad, &nbad, &mode),
      QX_ARGUMENT_ERROR);
  const int32_t ld0 = 0;
  EXPECT_EQ(
      QX_J_DLOO6(p.pt.data(), &ld0, &ix, &iy, &iz, &p.n, &nmax, bnd.data(), &nbnd, &cap, &mode),
      QX_ARGUMENT_ERROR);
  EXPECT_EQ(p.n, 5);
}

TEST(StructLinesEntry, CrossingLinesInsideASquare) {
  support::Points p;
  p.add(0, 0);
  p.add(0, 10);
  p.add(10, 10);
  p.add(10, 0);
  p.add(2, 2);
  p.add(8, 8);
  p.add(2, 8);
  p.add(8, 2);
  p.reserve(20);
  const int32_t ld = 3, ix = 1, iy = 2, iz = 3, nmax = 20, bmax = 20, slmax = 20;
  const double tol = 0.0001;
  V b = {1, 2, 3, 4, 1}, sl = {5, 6, 0, 7, 8};
  int32_t nb = 5, nsl = 5;
  b.resize(bmax, -5);
  sl.resize(slmax, -5);
  EXPECT_EQ(QX_J_STRL(p.pt.data(), &ld, &ix, &iy, &iz, &p.n, &nmax, p.fl.data(), &tol, b.data(),
                      &nb, &bmax, sl.data(), &nsl, &slmax),
            0);
  EXPECT_EQ(p.n, 9);
  // Cutting the -5 filler off at the returned count lets the comparison below check nsl = 7 as
  // well as the entries.
  sl.resize(nsl);
  // Both diagonals meet at (5, 5), so the one new point 9 is entered in each line, and the 0 still
  // separates them.
  EXPECT_EQ(sl, (V{5, 9, 6, 0, 7, 9, 8}));
  // A line entry beyond the table: QX_ARGUMENT_ERROR, nothing changed.
  V bad = {5, 40};
  int32_t nbad = 2;
  EXPECT_EQ(QX_J_STRL(p.pt.data(), &ld, &ix, &iy, &iz, &p.n, &nmax, p.fl.data(), &tol, b.data(),
                      &nb, &bmax, bad.data(), &nbad, &slmax),
            QX_ARGUMENT_ERROR);
  EXPECT_EQ(bad, (V{5, 40}));
}

}  // namespace

}  // namespace tarvik::test_api_boundary_lines
