// Moved copies of the side-slope exports: slope bodies to limit levels,
// slope bodies cut with a terrain (the shared lattice, lattice.hpp) and
// slope zones between a crest and a toe line, each answered at the origin
// and at national-grid coordinates alike.
#include "api/moved/lattice.hpp"

namespace tarvik::test_api_moved_slopes {

namespace {

using moved::ex;
using moved::Records;
using moved::Row;

// An edge line: x, y, z, the two slope angles and the bulge per vertex.
using Edge = std::vector<double>;

const Edge kRightTurn = {0, 0, 10, 45, 45, 0, 100, 0, 10, 45, 45, 0, 100, -100, 10, 45, 45, 0};
const Edge kSquare = {0,   0,   10, 45, 45, 0, 0,   100, 10, 45, 45, 0, 100, 100, 10,
                      45,  45,  0,  100, 0,  10, 45, 45,  0, 0,   0,   10, 45, 45, 0};
const Edge kHalfCircle = {0, 0, 10, 45, 45, 1.0, 100, 0, 10, 45, 45, 0};
const Edge kTransition = {-100, 0,  10, 45, 45, 0, 0,   0,   10, 45, 45, 999999.0,
                          100,  100, 10, 45, 45, 0, 100, 200, 10, 45, 45, 0};
// Heights, angles and bulges that differ from vertex to vertex.
const Edge kIrregular = {0,  0,  12, 30, 40, 0, 40,  10, 10, 45, 35, 0.15,
                         80, -5, 14, 60, 45, 0, 120, 30, 11, 40, 50, 0};

double vertices(const Edge& e) { return double(e.size() / 6); }

constexpr double kNmax = 2000, kPcap = 500, kLcap = 4000;
const Records kBodyPoints = {1, 3, {{1, 2}}, 2};
const Records kEdge = {4, 6, {{1, 2}}, -1};

const std::vector<Row>& body_rows() {
  const auto d03w = [](const Edge& e, std::vector<int8_t> f, double lo, double hi) {
    return moved::Case{{0, kNmax, vertices(e), kPcap, kLcap, kPcap, kLcap, lo, hi},
                       {{4, e}},
                       {},
                       {{6, std::move(f)}}};
  };
  static const std::vector<Row> r = {
      {"JS_D03W",
       ex<QX_JS_D03W>(),
       "Ri.R.aaaoao.ao.aao.ao.aii",
       {d03w(kRightTurn, {0, 2, 0}, 0, 20), d03w(kRightTurn, {0, 1, 0}, 0, 20),
        d03w(kSquare, {0, 0, 0, 0, 0}, 0, 20), d03w(kHalfCircle, {0, 0}, 0, 20),
        d03w(kTransition, {0, 0, 0, 0}, 0, 20), d03w(kIrregular, {0, 2, 1, 0}, 2, 25)},
       1e-6,
       {kBodyPoints, kEdge}},
  };
  return r;
}

// Over the lattice (heights about 12 to 30): a clockwise quadrilateral at 24
// whose faces fall outwards to the ground, and an open edge that runs from
// fill into cut with a corner fan. (A face of four points on one circle,
// such as the trapezoid of a square's side, can be triangulated along
// either diagonal: which one is a tie that rounding decides, and the
// daylight line then gains or loses a point where it crosses it.)
const Edge kOverSquare = {15, 15, 24, 45, 45, 0, 16, 36, 24, 45, 45, 0, 36, 34, 24,
                          45, 45, 0,  34, 14, 24, 45, 45, 0, 15, 15, 24, 45, 45, 0};
const Edge kOverOpen = {5, 10, 22, 40, 40, 0, 25, 25, 22, 45, 45, 0, 45, 35, 24, 35, 35, 0};

const std::vector<Row>& daylight_rows() {
  const moved::Tin& g = moved::tin();
  static const std::vector<double> terrain = moved::lattice();
  const auto d02w = [&](const Edge& e, std::vector<int8_t> f) {
    return moved::Case{{0, kNmax, vertices(e), kPcap, kLcap, kLcap, kPcap, kLcap, kLcap, 3, 1, 2,
                        3, moved::kN, double(g.nt)},
                       {{4, e}, {30, terrain}},
                       {{36, g.t}, {37, g.nb}},
                       {{6, std::move(f)}}};
  };
  static const std::vector<Row> r = {
      {"JS_D02W",
       ex<QX_JS_D02W>(),
       "Ri.R.aaaoao.ao.aao.ao.ao.aao.R.....aa.",
       {d02w(kOverSquare, {0, 0, 0, 0, 0}), d02w(kOverOpen, {0, 2, 0})},
       1e-6,
       {kBodyPoints, kEdge, {30, 3, {{1, 2}}, 35}},
       0.3},
  };
  return r;
}

// Crest A and toe B: x, y, bulge per vertex.
using Line = std::vector<double>;

const std::vector<Row>& zone_rows() {
  const auto f05w = [](const Line& a, const Line& b, std::vector<int8_t> fl = {}) {
    fl.resize(200, 0);
    return moved::Case{{double(a.size() / 3), double(b.size() / 3), 2000, 200, 2000, 0.001, 3000,
                        200, 200},
                       {{1, a}, {3, b}},
                       {},
                       {{27, std::move(fl)}}};
  };
  // A 200-degree arc over (0, 0)-(10, 0) and the concentric arc 2 nearer
  // its centre.
  const double bulge = std::tan(50.0 * M_PI / 180.0);
  const double rad = 5.0 / std::sin(100.0 * M_PI / 180.0);
  const double cy = 5.0 / std::tan(100.0 * M_PI / 180.0), s = (rad - 2.0) / rad;
  const Line arc_a = {0, 0, bulge, 10, 0, 0};
  const Line arc_b = {5 - 5 * s, cy - cy * s, bulge, 5 + 5 * s, cy - cy * s, 0};
  const Line corner_a = {0, 0, 0, 10, 0, 0, 10, -10, 0};
  const Line corner_b = {0, 5, 0, 16, 5, 0, 16, -10, 0};
  static const std::vector<Row> r = {
      {"JS_F05W",
       ex<QX_JS_F05W>(),
       "R.R.aoRo.ao.aao..ao.ao.Rwwaao.",
       {f05w({0, 0, 0, 10, 0, 0}, {0, 5, 0, 10, 5, 0}),
        f05w(corner_a, corner_b, {0, 1, 0}),
        f05w(corner_a, corner_b, {0, 2, 0}),
        f05w({0, 0, 0, 10, 0, 0, 20, 3, 0}, {0, 6, 0, 20, 9, 0}),
        f05w({0, 0, 0, 10, 0, 0, 10, 10, 0, 0, 10, 0, 0, 0, 0},
             {-5, -5, 0, 15, -5, 0, 15, 15, 0, -5, 15, 0, -5, -5, 0}),
        f05w(arc_a, arc_b)},
       1e-6,
       {{1, 3, {{1, 2}}, 2}, {3, 3, {{1, 2}}, 4}, {7, 3, {{1, 2}}, 8}, {24, 4, {{1, 2}, {3, 4}}, 22}},
       0.2},
  };
  return r;
}

TEST(MovedCopies, SlopeBodies) { moved::check_table(body_rows()); }
TEST(MovedCopies, SlopeBodiesOnATerrain) { moved::check_table(daylight_rows()); }
TEST(MovedCopies, SlopeZones) { moved::check_table(zone_rows()); }

}  // namespace

}  // namespace tarvik::test_api_moved_slopes
