// Moved copies of the ground profile, draping and zoning exports: the
// profile of the shared lattice's TIN (lattice.hpp) along a route of
// vertices and along a list of three-point elements, plan lines draped over
// it and a design outline zoned against it, each answered at the origin and
// at national-grid coordinates alike.
#include "api/moved/lattice.hpp"

namespace {

using moved::ex;
using moved::kN;
using moved::padded;
using moved::Records;
using moved::Row;

constexpr double kNull = -999999.0;
constexpr double kPts = 400;  // point table columns of the exports that append
constexpr double kJitter = 0.3;

// A clockwise ring over lattice points (10, 10), (10, 40), (40, 40), (40, 10).
const std::vector<int32_t> kRing = {8, 26, 29, 11, 8};

// The lattice in a table of kPts columns.
std::vector<double> roomy() {
  std::vector<double> p = moved::lattice();
  p.resize(3 * std::size_t(kPts), 0.0);
  return p;
}

const std::vector<Row>& profile_rows() {
  const moved::Tin& g = moved::tin();
  static const std::vector<double> pt = moved::lattice();
  // Route vertices (x, y, a3, a4): straights and an arc of bulge 0.2; a
  // clothoid whose end tangents meet at (25, 6), then a straight.
  const std::vector<double> arcs = {3, 4, kNull, kNull, 20, 22, 0.2, kNull, 40, 30, kNull, kNull,
                                    47, 45, kNull, kNull};
  const std::vector<double> clothoid = {3, 4, 25, 6, 40, 25, kNull, kNull, 46, 46, kNull, kNull};
  const auto prf2 = [&](const std::vector<double>& v) {
    return moved::Case{{3, 1, 2, 3, double(g.nt), 400, double(v.size() / 4), kNull, 5, 400, 1e-4},
                       {{1, pt}, {10, v}},
                       {{6, g.t}, {13, kRing}}};
  };
  const std::string codes = "R....a.w.R..a.wRao..";
  const Records rows = {16, 4, {{1, 2}}, 18};
  // Elements (start, end, third point): a straight, an arc through a third
  // point and a clothoid whose end tangents meet at the third point.
  const std::vector<double> elements = {3,  4,  20, 15, 0,  0,  20, 15, 40, 20,
                                        31, 21, 40, 20, 47, 40, 46, 26};
  const std::vector<double> stations = {5, 17.5, 30, 52.25};
  static const std::vector<Row> r = {
      {"NJ_PRF2", ex<QX_NJ_PRF2>(), codes, {prf2(arcs)}, 1e-6, {{1, 3, {{1, 2}}, -kN},
                                                               {10, 4, {{1, 2}}, -4}, rows},
       kJitter},
      {"NJ_PRF2 clothoid",
       ex<QX_NJ_PRF2>(),
       codes,
       {prf2(clothoid)},
       1e-6,
       {{1, 3, {{1, 2}}, -kN}, {10, 4, {{1, 2}, {3, 4}}, -3}, rows},
       kJitter},
      {"JV_PRFC",
       ex<QX_JV_PRFC>(),
       "R....aa.w.w.Ra.a.Rai...",
       {{{3, 1, 2, 3, double(g.nt), 400, 400, 3, 4, 0, 400, kNull, 1e-4},
         {{1, pt}, {13, elements}, {16, stations}},
         {{6, g.t}, {7, g.nb}, {14, {1, 2, 3}}}}},
       1e-6,
       {{1, 3, {{1, 2}}, -kN}, {13, 6, {{1, 2}, {3, 4}, {5, 6}}, -3}, {18, 4, {{1, 2}}, 20}},
       kJitter},
  };
  return r;
}

const std::vector<Row>& drape_rows() {
  const moved::Tin& g = moved::tin();
  static const std::vector<double> pt = roomy();
  // An open line and a closed one (x, y columns, a marker column after each).
  const std::vector<double> line = {2,  3,  20, 25, 48, 30, -999999999, 0, 15, 15,
                                    15, 30, 30, 30, 30, 15, -999999998, 0};
  // A design outline (x, y, design height) and a closed one lower down.
  const std::vector<double> outline = {3,  4,  20, 25, 25, 24, 47, 40, 23, kNull, 0,  0,
                                       12, 30, 15, 30, 30, 18, 30, 12, 16, QX_BOUNDARY_END_CLOSED,
                                       0,  0};
  const std::vector<int32_t> rings = padded(kRing, 20);
  static const std::vector<Row> r = {
      {"JV_PRFM",
       ex<QX_JV_PRFM>(),
       "aa.R....i.a.w.R.aao..",
       {{{double(g.nt), 3, 1, 2, 3, kN, kPts, 5, 400, double(line.size() / 2), 2000, 1e-4},
         {{4, pt}, {15, line}},
         {{1, g.t}, {2, g.nb}, {11, rings}}}},
       1e-6,
       {{4, 3, {{1, 2}}, 9}, {15, 2, {{1, 2}}, -1}},
       kJitter},
      {"JV_PRZM",
       ex<QX_JV_PRZM>(),
       "aa.R....i.a.R.w.Ro.Ro.Ro.",
       {{{double(g.nt), 3, 1, 2, 3, kN, kPts, 5, double(outline.size() / 3), 400, 600, 600, 600},
         {{4, pt}, {13, outline}},
         {{1, g.t}, {2, g.nb}, {11, rings}}}},
       1e-6,
       {{4, 3, {{1, 2}}, 9}, {13, 3, {{1, 2}}, -1}, {17, 3, {{1, 2}}, 18}, {20, 3, {{1, 2}}, 21},
        {23, 3, {{1, 2}}, 24}},
       kJitter},
  };
  return r;
}

TEST(MovedCopies, GroundProfiles) { moved::check_table(profile_rows()); }
TEST(MovedCopies, DrapingAndZoning) { moved::check_table(drape_rows()); }

}  // namespace
