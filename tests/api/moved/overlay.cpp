// Moved copies of the polyline overlay exports: noding, contour Booleans,
// simple loops and region splitting, line/polyline crossings and cutting
// lines by rings, each answered at the origin and at national-grid
// coordinates alike. The figures are two overlapping squares, a bow-tie and
// two cut lines over a point table of (x, y, z) columns; their copies move
// each point by up to 0.3, which keeps every crossing where it was.
// QX_JM_GRMS (degrees to degrees, minutes, seconds) takes no coordinates.
#include "api/moved/harness.hpp"

namespace tarvik::test_api_moved_overlay {

namespace {

using moved::ex;
using moved::padded;
using moved::Records;
using moved::Row;

constexpr int kCap = 40;   // point table columns
constexpr int kList = 80;  // list capacities
constexpr double kJitter = 0.3;

// Points 1-4 the square A (0, 0)-(10, 10), 5-8 the square B (4, 3)-(15, 14),
// both clockwise; 9-10 and 11-12 two lines across A; 13-16 a bow-tie.
const std::vector<double>& figure() {
  static const std::vector<double> pt = moved::point_table(
      {{0, 0, 1},   {0, 10, 2},  {10, 10, 3}, {10, 0, 4},  {4, 3, 5},    {4, 14, 6},
       {15, 14, 7}, {15, 3, 8},  {-2, 5, 9},  {12, 6, 10}, {5, -2, 11},  {5.5, 12, 12},
       {20, 0, 13}, {20, 10, 14}, {30, 0, 15}, {30, 10, 16}},
      kCap);
  return pt;
}
constexpr double kN = 16;

const std::vector<int32_t> kA = {1, 2, 3, 4, 1};
const std::vector<int32_t> kB = {5, 6, 7, 8, 5};
const std::vector<int32_t> kCuts = {9, 10, 0, 11, 12};
const std::vector<int32_t> kBowTie = {13, 14, 15, 16, 13};

// The point table at position 1 (3 values a point), live to the count at n.
Records table(int n) { return {1, 3, {{1, 2}}, n}; }

const std::vector<Row>& rows() {
  const std::vector<double>& pt = figure();
  const auto list = [](const std::vector<int32_t>& v) { return padded(v, kList); };
  const auto cat = [](std::vector<int32_t> a, const std::vector<int32_t>& b) {
    a.push_back(0);
    a.insert(a.end(), b.begin(), b.end());
    return a;
  };
  static const std::vector<Row> r = {
      // Noding a list against itself and two lists against each other.
      {"JJ_SLJ",
       ex<QX_JJ_SLJ>(),
       "R....i.ai..",
       {{{3, 1, 2, 3, kN, kCap, 11, kList, 1e-4}, {{1, pt}}, {{8, list(cat(kBowTie, kA))}}}},
       1e-6,
       {table(6)},
       kJitter},
      {"JJ_CRLI",
       ex<QX_JJ_CRLI>(),
       "R....i.ai..",
       {{{3, 1, 2, 3, kN, kCap, 11, kList, 1e-4}, {{1, pt}}, {{8, list(cat(kBowTie, kB))}}}},
       1e-6,
       {table(6)},
       kJitter},
      {"JJ_SLI",
       ex<QX_JJ_SLI>(),
       "R....i.ai.ai..",
       {{{3, 1, 2, 3, kN, kCap, 5, kList, 5, kList, 1e-4},
         {{1, pt}},
         {{8, list(kA)}, {11, list(kCuts)}}}},
       1e-6,
       {table(6)},
       kJitter},
      // Booleans of A and B: common area, difference, cleaned common area.
      {"JJ_CR1X",
       ex<QX_JJ_CR1X>(),
       "R...i.ai.ai.ao..w.",
       {{{3, 1, 2, kN, kCap, 5, kList, 5, kList, kList, 1e-4, 200},
         {{1, pt}},
         {{7, list(kA)}, {10, list(kB)}}}},
       1e-6,
       {table(5)},
       kJitter},
      {"JJ_CR4X",
       ex<QX_JJ_CR4X>(),
       "R...i.ai.ai.ao..w.",
       {{{3, 1, 2, kN, kCap, 5, kList, 5, kList, kList, 1e-4, 200},
         {{1, pt}},
         {{7, list(kA)}, {10, list(kB)}}}},
       1e-6,
       {table(5)},
       kJitter},
      {"JJ_CR1S",
       ex<QX_JJ_CR1S>(),
       "R...i.ai.ai.ao..w.",
       {{{3, 1, 2, kN, kCap, 5, kList, 5, kList, kList, 1e-2, 200},
         {{1, pt}},
         {{7, list(kA)}, {10, list(kB)}}}},
       1e-6,
       {table(5)},
       kJitter},
      // The bow-tie as simple loops.
      {"JJ_CR29",
       ex<QX_JJ_CR29>(),
       "R....i.ai.w..",
       {{{3, 1, 2, 3, kN, kCap, 5, kList, 200, 1e-4}, {{1, pt}}, {{8, list(kBowTie)}}}},
       1e-6,
       {table(6)},
       kJitter},
      // A split by the two cut lines, by the plain tracing and through a
      // segment table.
      {"JJ_CR5R",
       ex<QX_JJ_CR5R>(),
       "R....i.ai.ai..ao.ao.",
       {{{3, 1, 2, 3, kN, kCap, 5, kList, 5, kList, 1e-4, kList, 20},
         {{1, pt}},
         {{8, list(kA)}, {11, list(kCuts)}}}},
       1e-6,
       {table(6)},
       kJitter},
      {"JJ_CR5P",
       ex<QX_JJ_CR5P>(),
       "R....i.ai.ai..ao.ao.w.",
       {{{3, 1, 2, 3, kN, kCap, 5, kList, 5, kList, 1e-4, kList, 20, 200},
         {{1, pt}},
         {{8, list(kA)}, {11, list(kCuts)}}}},
       1e-6,
       {table(6)},
       kJitter},
      // Crossings of a line with the polyline of points 1-8 (straight; then
      // with bulges in row 3: arcs).
      {"JM_LINP",
       ex<QX_JM_LINP>(),
       "R.....xyxy.Ro..",
       {{{3, 1, 2, 3, 8, -3, 6.5, 17, 5.5, 0, 100, 1e-4}, {{1, pt}}},
        {{3, 1, 2, 3, 8, -3, 6.5, 17, 5.5, 2, 100, 1e-4}, {{1, pt}}}},
       1e-6,
       {{1, 3, {{1, 2}}, -kCap}, {12, 3, {{1, 2}}, 13}},
       kJitter},
      {"JM_LJNP",
       ex<QX_JM_LJNP>(),
       "R.....xyxyRo.",
       {{{3, 1, 2, 3, 8, -3, 6.5, 17, 5.5, 100},
         {{1, moved::point_table({{0, 0, 0.2},
                                  {0, 10, 0},
                                  {10, 10, -0.3},
                                  {10, 0, 0},
                                  {4, 3, 0.5},
                                  {4, 14, 0},
                                  {15, 14, 0.1},
                                  {15, 3, 0}},
                                 8)}}}},
       1e-6,
       {{1, 3, {{1, 2}}, -8}, {11, 2, {{1, 2}}, 12}},
       kJitter},
      // The two cut lines and B's outline cut by A into inside and outside
      // pieces.
      {"J_CLP3",
       ex<QX_J_CLP3>(),
       "R....i.a.a.ao.ao.",
       {{{3, 1, 2, 3, kN, kCap, 5, 11, kList, kList},
         {{1, pt}},
         {{8, list(kA)}, {10, list(cat(kCuts, kB))}}}},
       1e-6,
       {table(6)},
       kJitter},
  };
  return r;
}

TEST(MovedCopies, Overlay) { moved::check_table(rows()); }

}  // namespace

}  // namespace tarvik::test_api_moved_overlay
