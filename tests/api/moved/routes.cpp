// Moved copies of the spline and route exports: tangent-node splines and
// their chains, vertex stations, points at stations and offsets, stations
// and offsets of points, chainage along a point list and the length of an
// element list, each answered at the origin and at national-grid
// coordinates alike.
#include <cmath>

#include "api/moved/harness.hpp"

namespace tarvik::test_api_moved_routes {

namespace {

using moved::ex;
using moved::Records;
using moved::Row;

constexpr double kNull = -999999.0;

// A spline record: N1 to N5, each x, y and a tangent.
const Records kSpline = {11, 22, {{1, 2}, {5, 6}, {9, 10}, {13, 14}, {17, 18}}, -1};

const std::vector<Row>& spline_rows() {
  // (x1, y1, tx1, ty1, l1, x2, y2, tx2, ty2, l2): a bend, an S, a straight.
  const std::vector<std::vector<double>> ends = {
      {0, 0, 1, 0.2, 30, 100, 50, -0.2, -1, 30},
      {0, 0, 1, 0.5, 35, 100, 0, -1, -0.5, 25},
      {0, 0, 1, 0, 20, 100, 0, -1, 0, 20},
  };
  static const std::vector<Row> r = [&] {
    std::vector<moved::Case> spl0, sp00;
    for (const auto& e : ends) {
      spl0.push_back({{e[0], e[1], e[2], e[3], e[4], e[5], e[6], e[7], e[8], e[9], 50.0}});
      sp00.push_back({{e[0], e[1], e[2], e[3], 4.0, e[5], e[6], e[7], e[8], 6.0, e[4], e[9]}});
    }
    // A closed chain of five nodes (one tangent given, the rest defaulted)
    // and an open one with every tangent given.
    const std::vector<double> closed = {0,  0,  1,     0,     3, 3, 80, 10, kNull, 0, 3, 3,
                                        120, 70, kNull, 0,     3, 3, 40, 90, kNull, 0, 2, 4,
                                        0,   0,  kNull, 0,     3, 3};
    const std::vector<double> open = {0,   0,  1, 0.3, 2, 2, 60,  30, 1, -0.2, 2, 2,
                                      130, 10, 1, 0.4, 2, 2, 200, 60, 1, 0.5,  2, 2};
    return std::vector<Row>{
        {"NJ_SPL0", ex<QX_NJ_SPL0>(), "xy...xy...R.", spl0, 1e-6, {kSpline}},
        {"NJ_SP00", ex<QX_NJ_SP00>(), "xy...xy.....R", sp00, 1e-6, {{13, 22, kSpline.points, -1}}},
        {"NJ_SPL5",
         ex<QX_NJ_SPL5>(),
         "R.R",
         {{{5}, {{1, closed}}}, {{4}, {{1, open}}}},
         1e-6,
         {{1, 6, {{1, 2}}, -5}, {3, 16, {{1, 2}, {5, 6}, {9, 10}, {13, 14}}, -5}}},
    };
  }();
  return r;
}

// Route 1: a straight, an arc of bulge 0.2 and a straight. Route 2: a
// clothoid from (0, 0) whose end tangents meet at (60, 0), then a straight
// on along its end tangent.
const std::vector<double> kRoute1 = {0,   0,  kNull, kNull, 100, 0,  0.2,   kNull,
                                     200, 50, kNull, kNull, 300, 50, kNull, kNull};
const std::vector<double> kRoute2 = {0, 0, 60, 0, 100, 30, kNull, kNull, 180, 90, kNull, kNull};
const Records kRoute1Vertices = {1, 4, {{1, 2}}, -4};
// The clothoid's tangent point holds coordinates too (null elsewhere).
const Records kRoute2Vertices = {1, 4, {{1, 2}, {3, 4}}, -3};

// The vertex stations of a route at the origin (the input the station
// queries take with it).
std::vector<double> stations(const std::vector<double>& v) {
  const int32_t nv = int32_t(v.size() / 4);
  std::vector<double> st(std::size_t(nv), 0.0);
  const double nullv = kNull;
  EXPECT_EQ(QX_NJ_OSJ(v.data(), &nv, st.data(), &nullv), 0);
  return st;
}

const std::vector<Row>& route_rows() {
  static const std::vector<Row> r = [] {
    const std::vector<double> st1 = stations(kRoute1), st2 = stations(kRoute2);
    const double end1 = st1.back();
    // Stations and offsets in (x, y unwritten), and points to station.
    const std::vector<double> at1 = {moved::kU, moved::kU, 50,          3,
                                     moved::kU, moved::kU, 150,         -5,
                                     moved::kU, moved::kU, end1 - 10.0, 2,
                                     moved::kU, moved::kU, end1 + 5.0,  0};
    const std::vector<double> at2 = {moved::kU, moved::kU, 30, -4, moved::kU, moved::kU, 110, 6};
    const std::vector<double> pts1 = {40, 6, 0, 0, 160, 10, 0, 0, 250, 58, 0, 0, -30, 0, 0, 0};
    const std::vector<double> pts2 = {30, -3, 0, 0, 70, 25, 0, 0, 150, 62, 0, 0};
    return std::vector<Row>{
        {"NJ_OSJ",
         ex<QX_NJ_OSJ>(),
         "R.a.",
         {{{4, kNull}, {{1, kRoute1}}}},
         1e-6,
         {kRoute1Vertices}},
        {"NJ_OSJ clothoid",
         ex<QX_NJ_OSJ>(),
         "R.a.",
         {{{3, kNull}, {{1, kRoute2}}}},
         1e-6,
         {kRoute2Vertices}},
        {"NJ_MC1",
         ex<QX_NJ_MC1>(),
         "R.a..XY..",
         {{{4, 50, 3, kNull, 1e-6}, {{1, kRoute1}, {3, st1}}},
          {{4, 150, -5, kNull, 1e-6}, {{1, kRoute1}, {3, st1}}},
          {{4, end1 + 5.0, 0, kNull, 1e-6}, {{1, kRoute1}, {3, st1}}}},
         1e-6,
         {kRoute1Vertices}},
        {"NJ_MC",
         ex<QX_NJ_MC>(),
         "R.aR...",
         {{{4, 4, kNull, 1e-6}, {{1, kRoute1}, {3, st1}, {4, at1}}}},
         1e-6,
         {kRoute1Vertices, {4, 4, {{1, 2}}, -4}}},
        {"NJ_MC clothoid",
         ex<QX_NJ_MC>(),
         "R.aR...",
         {{{3, 2, kNull, 1e-6}, {{1, kRoute2}, {3, st2}, {4, at2}}}},
         1e-6,
         {kRoute2Vertices, {4, 4, {{1, 2}}, -2}}},
        {"NJ_LC",
         ex<QX_NJ_LC>(),
         "R.R...",
         {{{4, 4, kNull, 1e-6}, {{1, kRoute1}, {3, pts1}}}},
         1e-6,
         {kRoute1Vertices, {3, 4, {{1, 2}}, -4}}},
        {"NJ_LC clothoid",
         ex<QX_NJ_LC>(),
         "R.R...",
         {{{3, 3, kNull, 1e-6}, {{1, kRoute2}, {3, pts2}}}},
         1e-6,
         {kRoute2Vertices, {3, 4, {{1, 2}}, -3}}},
    };
  }();
  return r;
}

const std::vector<Row>& chainage_rows() {
  // Six points, the list skipping one (a negative entry).
  const std::vector<double> p = {0, 0, 1, 30, 40, 2, 60, 0, 3, 90, 40, 4, 120, 0, 5, 150, 40, 6};
  // Elements: a straight, an arc through a third point, a clothoid whose
  // end tangents meet at the third point.
  const std::vector<double> e = {0,   0,  100, 0,  50,  0,   100, 0,   200,
                                 0,   150, 50, 200, 0, 300, 60, 260, 0};
  static const std::vector<Row> r = {
      {"JV_SS",
       ex<QX_JV_SS>(),
       "R...a.a.",
       {{{3, 1, 2, 5, kNull}, {{1, p}}, {{5, {1, 2, -3, 4, 6}}}}},
       1e-6,
       {{1, 3, {{1, 2}}, -6}}},
      {"SS_PRFC",
       ex<QX_SS_PRFC>(),
       "Ra..",
       {{{3, kNull}, {{1, e}}, {{2, {1, 2, 3}}}}},
       1e-6,
       {{1, 6, {{1, 2}, {3, 4}, {5, 6}}, -3}}},
  };
  return r;
}

TEST(MovedCopies, Splines) { moved::check_table(spline_rows()); }
TEST(MovedCopies, RouteStations) { moved::check_table(route_rows()); }
TEST(MovedCopies, ChainageAndLengths) { moved::check_table(chainage_rows()); }

}  // namespace

}  // namespace tarvik::test_api_moved_routes
