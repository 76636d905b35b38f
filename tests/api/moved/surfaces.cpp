// Moved copies of the surface exports that take coordinates: the
// triangulation, the point index and the point utilities, heights and
// triangle search on a TIN, its edges, and contours (of a TIN and of one
// triangle), each answered at the origin and at national-grid coordinates
// alike, over the shared lattice and its TIN (lattice.hpp).
#include <cmath>

#include "api/moved/lattice.hpp"

namespace tarvik::test_api_moved_surfaces {

namespace {

using moved::ex;
using moved::Records;
using moved::Row;

using moved::kCap;
using moved::kN;
using moved::lattice;
using moved::table;
using moved::tin;
using moved::Tin;

const std::vector<Row>& tin_rows() {
  static const std::vector<double> pt = lattice();
  const Tin& k = tin();
  const double nt = k.nt;
  static const std::vector<Row> rows = {
      // The triangulation of the hull: the same triangles, the grid record's
      // box moved (its cells and links are work).
      {"JZ_TRI",
       ex<QX_JZ_TRI>(),
       "R....i.aa.ao.w.wR.-aao.w",
       {{{3, 1, 2, 3, kN, kCap, -1, 200, 64, 1e-6, 300}, {{1, pt}}}},
       1e-6,
       {table(1, 6), {17, 12, {{1, 2}, {3, 4}}, -1}},
       0.5},
      {"JZ_NTR",
       ex<QX_JZ_NTR>(),
       "R...aa.xy",
       {{{3, 1, 2, nt, 23.5, 31.25}, {{1, pt}}, {{5, k.t}, {6, k.nb}}},
        {{3, 1, 2, nt, 80, -20}, {{1, pt}}, {{5, k.t}, {6, k.nb}}}},
       1e-6,
       {table(1, -kN)},
       0.5},
      {"ZH_TR",
       ex<QX_ZH_TR>(),
       "aR....xy.",
       {{{3, 1, 2, 3, 23.5, 31.25, 7}, {{2, pt}}, {{1, k.t}}}},
       1e-6,
       {table(2, -kN)},
       0.5},
      {"ZJ_TR",
       ex<QX_ZJ_TR>(),
       "a.R....xy",
       {{{nt, 3, 1, 2, 3, 23.5, 31.25}, {{3, pt}}, {{1, k.t}}},
        {{nt, 3, 1, 2, 3, 44.1, 7.7}, {{3, pt}}, {{1, k.t}}}},
       1e-6,
       {table(3, -kN)},
       0.5},
      {"IX_TRD2",
       ex<QX_IX_TRD2>(),
       "a.ao.R....R.",
       {{{nt, 200, 3, 1, 2, 3, 3}, {{6, pt}}, {{1, k.t}}}},
       1e-6,
       {table(6, -kN), {11, 3, {{1, 2}}, -400}},
       0.5},
      {"II_DENT",
       ex<QX_II_DENT>(),
       "R.....aw",
       {{{3, 1, 2, kN, 0.5}, {{1, pt}}}},
       1e-6,
       {table(1, -kN)},
       0.5},
      {"JI_NDX",
       ex<QX_JI_NDX>(),
       "R.....aa.aR",
       {{{3, 1, 2, 3, kN, 16}, {{1, pt}}}},
       1e-6,
       {table(1, -kN), {11, 12, {{1, 2}, {3, 4}}, -1}},
       0.5},
      {"MM_KA4",
       ex<QX_MM_KA4>(),
       "xyxyxy",
       {{{5, 5, 0, 0, 10, 10}}, {{10, 5, 0, 0, 10, 10}}},
       1e-6,
       {},
       0.1},
      {"MM_XSHT",
       ex<QX_MM_XSHT>(),
       "R......a",
       {{{3, 1, 2, 3, kN, 0.5}, {{1, pt}}}},
       1e-6,
       {table(1, -kN)},
       0.5},
      {"MM_KKKA",
       ex<QX_MM_KKKA>(),
       "a.R...xy.",
       {{{4, 3, 1, 2, 23.5, 31.25, 1e-6}, {{3, pt}}, {{1, {15, 17, 29, 27, 0}}}},
        {{4, 3, 1, 2, 5.5, 31.25, 1e-6}, {{3, pt}}, {{1, {15, 17, 29, 27, 0}}}}},
       1e-6,
       {table(3, -kN)},
       0.5},
      {"MM_CMS",
       ex<QX_MM_CMS>(),
       "R.XY",
       {{{4}, {{1, {0, 0, 10, 0, 10, 10, 0, 10}}}}},
       1e-6,
       {{1, 2, {{1, 2}}, -4}}},
      // Contours of the TIN: a stream of (x, y) pairs under headers.
      {"ISO_2SD",
       ex<QX_ISO_2SD>(),
       "R......aa.R.",
       {{{3, 1, 2, 3, 28.0, 1e-4, nt, 400}, {{1, pt}}, {{8, k.t}, {9, k.nb}}}},
       1e-6,
       {table(1, -kN), {11, 2, {}, 0, true}},
       0.5},
      {"ISO_2SU",
       ex<QX_ISO_2SU>(),
       "R......aa.R.",
       {{{3, 1, 2, 3, 25.0, 1e-4, nt, 400}, {{1, pt}}, {{8, k.t}, {9, k.nb}}}},
       1e-6,
       {table(1, -kN), {11, 2, {}, 0, true}},
       0.5},
      // One triangle: band polygons, contour segments, the fall line.
      {"ISO_TR2",
       ex<QX_ISO_TR2>(),
       "xy.xy.xy.a.Ro.ao.ao.",
       {{{0, 0, 1, 40, 5, 9.5, 10, 30, 4.2, 3, 30, 60, 10}, {{10, {2, 3, 7.5}}}}},
       1e-6,
       {{12, 3, {{1, 2}}, 13}}},
      {"ISO_TRZ",
       ex<QX_ISO_TRZ>(),
       "xy.xy.xy..oR.",
       {{{0, 0, 1, 40, 5, 9.5, 10, 30, 4.2, 2, 10}}},
       1e-6,
       {{12, 6, {{1, 2}, {4, 5}}, 11}}},
      {"ISO_TR4", ex<QX_ISO_TR4>(), "xy.xy.xy.oXYXYXYoo", {{{0, 0, 1, 40, 5, 9.5, 10, 30, 4.2}}}},
  };
  return rows;
}

// The lattice's points ordered by x, runs within 2 by y (QX_MM_XSHT).
std::vector<int32_t> lattice_order() {
  const std::vector<double> pt = lattice();
  const int32_t ld = 3, ix = 1, iy = 2, iz = 0, n = kN;
  const double tol = 2.0;
  std::vector<int32_t> perm(kN);
  EXPECT_EQ(QX_MM_XSHT(pt.data(), &ld, &ix, &iy, &iz, &n, &tol, perm.data()), 0);
  return perm;
}

// A polyline of 12 points on a bend, as xy[2, 12].
std::vector<double> bend() {
  std::vector<double> xy;
  for (int k = 0; k < 12; ++k) {
    xy.push_back(5.0 * k);
    xy.push_back(0.08 * (5.0 * k) * (5.0 * k) / 10.0);
  }
  return xy;
}

// Edits, grids, rings, transformations and clipping over the same lattice.
const std::vector<Row>& edit_rows() {
  static const std::vector<double> pt = lattice();
  static const std::vector<int32_t> order = lattice_order();
  const Tin& k = tin();
  const double nt = k.nt;
  static const std::vector<Row> rows = {
      {"J_MOVTR",
       ex<QX_J_MOVTR>(),
       "R...aa..xy",
       {{{3, 1, 2, nt, 15, 21.5, 18.75}, {{1, pt}}, {{5, k.t}, {6, k.nb}}}},
       1e-6,
       {table(1, -kN)},
       0.5},
      {"J_GRTR",
       ex<QX_J_GRTR>(),
       "R....a.xyxy....aoo.",
       {{{3, 1, 2, 3, nt, 2, 3, 48, 47, 0, -999999, 5, 5, 200}, {{1, pt}}, {{6, k.t}}}},
       1e-6,
       {table(1, -kN)},
       0.5},
      {"JJ_CRT3",
       ex<QX_JJ_CRT3>(),
       "R...a.",
       {{{3, 1, 2, nt}, {{1, pt}}, {{5, k.t}}}},
       1e-6,
       {table(1, -kN)},
       0.5},
      {"JJ_CRI",
       ex<QX_JJ_CRI>(),
       "R...a.",
       {{{3, 1, 2, 11}, {{1, pt}}, {{5, {15, 17, 29, 27, 15, 0, 8, 9, 3, 2, 8}}}}},
       1e-6,
       {table(1, -kN)},
       0.5},
      {"JJ_XSHT",
       ex<QX_JJ_XSHT>(),
       "R.......axy.",
       {{{3, 1, 2, 0, kN, 2.0, 0.0, pt[3 * 14], pt[3 * 14 + 1], 0}, {{1, pt}}, {{9, order}}}},
       1e-6,
       {table(1, -kN)},
       0.0},
      {"JJ_GEN0",
       ex<QX_JJ_GEN0>(),
       "Ri..",
       {{{12, 0, 12.0}, {{1, bend()}}}},
       1e-6,
       {{1, 2, {{1, 2}}, 2}},
       0.5},
      {"J_AFFTR",
       ex<QX_J_AFFTR>(),
       "xyxyxyxyxyxyxyXY",
       {{{0, 0, 100, 0, 30, 80, 40, 25, 10, 5, 96.6, 55, -19.9, 89.3}}},
       1e-6,
       {},
       0.5},
      {"J_CLP1",
       ex<QX_J_CLP1>(),
       "xyxyxyxyoXYXYoXYXYoXYXY",
       {{{0, 0, 50, 40, -20, 10, 70, 30}}, {{0, 0, 50, 40, 10, 10, 30, 20}}},
       1e-6,
       {},
       0.5},
  };
  return rows;
}

TEST(MovedCopies, Surfaces) { moved::check_table(tin_rows()); }
TEST(MovedCopies, EditsGridsRingsAndTransforms) { moved::check_table(edit_rows()); }

}  // namespace

}  // namespace tarvik::test_api_moved_surfaces
