// Moved copies of the grid, strip surface, point transformation, surface
// intersection and contour smoothing exports, each answered at the origin
// and at national-grid coordinates alike. A transformation's control pairs
// move with the figure in both frames, so the moved points must come out
// moved by the same offset.
#include "api/moved/lattice.hpp"

namespace tarvik::test_api_moved_grids {

namespace {

using moved::ex;
using moved::kN;
using moved::lattice;
using moved::Records;
using moved::Row;
using moved::table;
using moved::tin;
using moved::Tin;

constexpr double kJitter = 0.5;
// A closed line repeats its first point within the strips' tolerance
// (0.001): copies of the rings move their points by less than half of it.
constexpr double kRingJitter = 0.0004;

// Columns (x, y, z) of a line.
std::vector<double> columns(const std::vector<std::array<double, 3>>& p) {
  return moved::point_table(p, p.size());
}

// The top and toe of a slope: two open lines 15 apart, and a ring around a
// second ring.
const std::vector<double> kTop = columns({{0, 0, 10}, {20, 1, 10.5}, {40, 0, 11}, {60, 2, 11.2}});
const std::vector<double> kToe = columns({{0, 15, 5}, {25, 17, 5.5}, {50, 14, 6}, {60, 16, 6.1}});
const std::vector<double> kOuter =
    columns({{0, 0, 5}, {0, 40, 5}, {40, 40, 5}, {40, 0, 5}, {0, 0, 5}});
const std::vector<double> kInner =
    columns({{10, 10, 9}, {10, 30, 9}, {30, 30, 9}, {30, 10, 9}, {10, 10, 9}});
// Extra points: one point, then a short line, each ending its part.
const std::vector<double> kExtra = columns(
    {{30, 8, 8}, {QX_BOUNDARY_END_OPEN, 0, 0}, {12, 6, 8}, {18, 9, 8}, {QX_BOUNDARY_END_OPEN, 0, 0}});

// Line 1, line 2, their column counts, and the arguments after them.
Records strip_pt(int at, int count) { return {at, 3, {{1, 2}}, count}; }

const std::vector<Row>& rows() {
  static const std::vector<double> pt = lattice();
  const Tin& k = tin();
  const double nt = k.nt;
  // Control pairs (x, y, X, Y): a turn by about 20 degrees, a scale and a
  // shear, with some scatter for the least-squares fits.
  static const std::vector<double> cp = {0,   0,  10,  5,  100, 0,  104, 42,   0,  100, -22,
                                         98,  100, 100, 73, 136, 50, 50,  41.3, 70.6};
  static const std::vector<double> cp2 = {0, 0, 3, -4, 80, 0, 83, 2, 0, 80, -1, 77, 80, 80, 80, 79};
  static const std::vector<double> grid = {20, 21, 22, 20.5, 21.5, 22.5, 21, 22, 23};
  // Surface 1: the lattice with room for the crossing points; surface 2: a
  // level plane at 25 over it.
  static const std::vector<double> surface1 = [] {
    std::vector<double> p = lattice();
    p.resize(3 * 400, 0.0);
    return p;
  }();
  static const std::vector<double> plane =
      columns({{-5, -5, 25}, {-5, 55, 25}, {55, 55, 25}, {55, -5, 25}});
  // A contour polyline with room for three more points.
  static const std::vector<double> wiggle = {0, 0, 10, 4, 20, 3, 30, 9, 40, 7, 50, 12,
                                             0, 0, 0,  0, 0,  0};
  const std::vector<double> set = {0, 0, 0, 0, 0, 0, 0, 0, 2.5};
  const std::string strip4 = "R.R.R..R....o.ao.ao.ao.aao.ao.w";
  const std::string strip5 = "R.R..R....o.ao.ao.aao.ao.w";
  static const std::vector<Row> r = {
      {"J_TRGR",
       ex<QX_J_TRGR>(),
       "R....a.XYXY....aoo.",
       {{{3, 1, 2, 3, nt, 0, -999999, 5, 5, 200}, {{1, pt}}, {{6, k.t}}},
        {{3, 1, 2, 3, nt, 20, -999999, 4, 6, 400}, {{1, pt}}, {{6, k.t}}}},
       1e-6,
       {table(1, -kN)},
       kJitter},
      {"J_G1OUT",
       ex<QX_J_G1OUT>(),
       "xy...a....XYo",
       {{{12, 7, 5, 4, 30, 3, 3, 2, 3}, {{6, grid}}}, {{12, 7, 5, 4, -15, 3, 3, 4, 1}, {{6, grid}}}}},
      // Strips between two open lines, and between nested rings.
      {"J_TRS4S",
       ex<QX_J_TRS4S>(),
       strip4,
       {{{4, 4, 5, 0.001, 3, 1, 2, 3, 2000, 400, 400, 200, 2000, 800},
         {{1, kTop}, {3, kToe}, {5, kExtra}}},
        {{5, 5, 0, 0.001, 3, 1, 2, 3, 2000, 400, 400, 200, 2000, 800},
         {{1, kOuter}, {3, kInner}, {5, kExtra}}}},
       1e-6,
       {{1, 3, {{1, 2}}, -4}, {3, 3, {{1, 2}}, -5}, {5, 3, {{1, 2}}, -5}, strip_pt(8, 13)},
       kRingJitter},
      {"J_TRS4T",
       ex<QX_J_TRS4T>(),
       strip4,
       {{{4, 4, 5, 0.001, 3, 1, 2, 3, 2000, 400, 400, 200, 2000, 800},
         {{1, kTop}, {3, kToe}, {5, kExtra}}},
        {{5, 5, 0, 0.001, 3, 1, 2, 3, 2000, 400, 400, 200, 2000, 800},
         {{1, kOuter}, {3, kInner}, {5, kExtra}}}},
       1e-6,
       {{1, 3, {{1, 2}}, -4}, {3, 3, {{1, 2}}, -5}, {5, 3, {{1, 2}}, -5}, strip_pt(8, 13)},
       kRingJitter},
      {"J_TRS5S",
       ex<QX_J_TRS5S>(),
       strip5 + "-",
       {{{4, 4, 0.001, 3, 1, 2, 3, 2000, 400, 400, 2000, 800}, {{1, kTop}, {3, kToe}}},
        {{5, 5, 0.001, 3, 1, 2, 3, 2000, 400, 400, 2000, 800}, {{1, kOuter}, {3, kInner}}}},
       1e-6,
       {{1, 3, {{1, 2}}, -4}, {3, 3, {{1, 2}}, -4}, strip_pt(6, 11)},
       kRingJitter},
      {"J_TRS5T",
       ex<QX_J_TRS5T>(),
       strip5,
       {{{4, 4, 0.001, 3, 1, 2, 3, 2000, 400, 400, 2000, 800}, {{1, kTop}, {3, kToe}}},
        {{5, 5, 0.001, 3, 1, 2, 3, 2000, 400, 400, 2000, 800}, {{1, kOuter}, {3, kInner}}}},
       1e-6,
       {{1, 3, {{1, 2}}, -4}, {3, 3, {{1, 2}}, -4}, strip_pt(6, 11)},
       kRingJitter},
      // Transformations of the lattice by control pairs: projective fits of
      // one to five pairs, two chained, and the rubber sheet.
      {"J_VTRP",
       ex<QX_J_VTRP>(),
       "R....R.R",
       {{{3, 1, 2, kN, 5}, {{1, pt}, {6, cp}}},
        {{3, 1, 2, kN, 4}, {{1, pt}, {6, cp}}},
        {{3, 1, 2, kN, 3}, {{1, pt}, {6, cp}}},
        {{3, 1, 2, kN, 2}, {{1, pt}, {6, cp}}},
        {{3, 1, 2, kN, 1}, {{1, pt}, {6, cp}}}},
       1e-6,
       {table(1, -kN), {6, 4, {{1, 2}, {3, 4}}, -5}, {8, 4, {{1, 2}, {3, 4}}, -4}},
       0.1},
      {"J_VTRC",
       ex<QX_J_VTRC>(),
       "R....R.RRR.R",
       {{{3, 1, 2, kN, 5, 4}, {{1, pt}, {6, cp}, {10, cp2}}},
        {{3, 1, 2, kN, 3, 2}, {{1, pt}, {6, cp}, {10, cp2}}}},
       1e-6,
       {table(1, -kN),
        {6, 4, {{1, 2}, {3, 4}}, -5},
        {8, 4, {{1, 2}, {3, 4}}, -5},
        {9, 4, {{1, 2}, {3, 4}}, -5},
        {10, 4, {{1, 2}, {3, 4}}, -4},
        {12, 4, {{1, 2}, {3, 4}}, -4}},
       0.1},
      {"J_VTRA",
       ex<QX_J_VTRA>(),
       "R....R.wwwwa",
       {{{3, 1, 2, kN, 5}, {{1, pt}, {6, cp}}}, {{3, 1, 2, kN, 3}, {{1, pt}, {6, cp}}}},
       1e-6,
       {table(1, -kN), {6, 4, {{1, 2}, {3, 4}}, -5}},
       0.1},
      // Where the lattice's TIN cuts the plane at 25.
      {"J_CRTR4",
       ex<QX_J_CRTR4>(),
       "R....i.a.R....a.ao.w.",
       {{{3, 1, 2, 3, kN, 400, nt, 3, 1, 2, 3, 2, 400, 1e-6},
         {{1, surface1}, {10, plane}},
         {{8, k.t}, {15, {1, 2, 3, 1, 3, 4}}}}},
       1e-6,
       {table(1, 6), {10, 3, {{1, 2}}, -4}},
       0.3},
      // Smoothing a contour: parabolas and corner curves, open and closed.
      {"ISO_X3",
       ex<QX_ISO_X3>(),
       "Ria...Ro.",
       {{{6, 0, 1, 0, 400}, {{1, wiggle}, {3, set}}},
        {{6, 1, 1, 0, 400}, {{1, wiggle}, {3, set}}},
        {{6, 0, 2, 2, 400}, {{1, wiggle}, {3, set}}},
        {{6, 1, 2, 3, 400}, {{1, wiggle}, {3, set}}}},
       1e-6,
       {{1, 2, {{1, 2}}, 2}, {7, 2, {{1, 2}}, 8}},
       kJitter},
  };
  return r;
}

TEST(MovedCopies, GridsStripsTransformsAndIntersections) { moved::check_table(rows()); }

}  // namespace

}  // namespace tarvik::test_api_moved_grids
