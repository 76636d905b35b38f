// Moved copies of the section exports that take plan positions: profile
// line crossings and their merge into one point table, and borehole points
// made from layer logs. Moved in plan, their plan outputs move with the
// figure; elevations, chord distances, lists and tables stay the same.
#include <vector>

#include "api/moved/harness.hpp"

namespace tarvik::test_api_moved_sections_plan {

namespace {

using moved::ex;
using moved::Records;
using moved::Row;
using D = std::vector<double>;
using I = std::vector<int32_t>;

// Two profile lines (x, y, z per vertex) whose elevation curves meet three
// times in the first line's chord plane, and a pair with a collinear
// overlap and a level stretch.
const D kLine1 = {0, 0, 100, 40, 10, 104, 80, 5, 98, 120, 20, 103};
const D kLine2 = {10, 30, 99, 50, -20, 106, 90, 40, 97, 110, -10, 105};
const D kFlat1 = {0, 0, 50, 60, 0, 50, 100, 0, 60};
const D kFlat2 = {20, 5, 50, 70, -5, 50, 90, 10, 40};

constexpr double kRows = 20;

// The crossing rows QX_IG_PR1 gives at the origin for two lines.
D crossings(const D& a, const D& b) {
  const int32_t n = int32_t(a.size() / 3), m = int32_t(b.size() / 3), cap = int32_t(kRows);
  int32_t count = 0;
  D rows(5 * std::size_t(cap), 0.0);
  EXPECT_EQ(QX_IG_PR1(a.data(), &n, b.data(), &m, rows.data(), &count, &cap), 0);
  rows.resize(5 * std::size_t(count));
  return rows;
}

const std::vector<Row>& rows() {
  const Records line1 = {1, 3, {{1, 2}}, -4}, line2 = {3, 3, {{1, 2}}, -4};
  const Records out = {5, 5, {{2, 3}, {4, 5}}, 6};
  const D c1 = crossings(kLine1, kLine2), c2 = crossings(kFlat1, kFlat2);
  // Layer logs of three boreholes (id, code A, code B), room for a top row
  // each, with their thicknesses, and the plan positions and tops.
  const I logs = {1, 1, 1, 1, 2, 2, 1, 3, 3, 2, 1, 1, 2, 3, 3,
                  3, 1, 1, 3, 2, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  const D thick = {2, 3.5, 4, 1.5, 6, 2.5, 3, 0, 0, 0};
  const D tops = {100, 200, 50, 130, 260, 52, 170, 250, 49};
  static const std::vector<Row> r = {
      {"IG_PR1",
       ex<QX_IG_PR1>(),
       "R.R.Ro.",
       {{{4, 4, kRows}, {{1, kLine1}, {3, kLine2}}}, {{3, 3, kRows}, {{1, kFlat1}, {3, kFlat2}}}},
       1e-6,
       {line1, line2, out}},
      {"IG_PR2",
       ex<QX_IG_PR2>(),
       "R....o.R.R.R.ao.ao.ao.",
       {{{3, 1, 2, 3, 60, 4, 4, double(c1.size() / 5), 60, 60, kRows},
         {{8, kLine1}, {10, kLine2}, {12, c1}}},
        {{3, 1, 2, 3, 60, 3, 3, double(c2.size() / 5), 60, 60, kRows},
         {{8, kFlat1}, {10, kFlat2}, {12, c2}}}},
       1e-6,
       {{1, 3, {{1, 2}}, 6},
        {8, 3, {{1, 2}}, -4},
        {10, 3, {{1, 2}}, -4},
        {12, 5, {{2, 3}, {4, 5}}, -int(kRows)}},
       0.5},
      {"IG_H1",
       ex<QX_IG_H1>(),
       "aaiaR.aRo.ao.ao.",
       {{{7, 3, 40, 6, 10}, {{2, thick}, {5, tops}}, {{1, logs}, {4, {1, 2, 3}}}},
        {{7, 2, 40, 6, 10}, {{2, thick}, {5, tops}}, {{1, logs}, {4, {3, 1}}}}},
       1e-6,
       {{5, 3, {{1, 2}}, -3}, {8, 3, {{1, 2}}, 9}}},
  };
  return r;
}

TEST(MovedCopies, SectionPlanInputs) { moved::check_table(rows()); }

}  // namespace

}  // namespace tarvik::test_api_moved_sections_plan
