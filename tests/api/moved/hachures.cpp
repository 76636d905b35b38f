// Moved copies of the slope hachures of one zone: the zone's points, its
// record and every stroke move with the figure; the lists, counts and the
// zone set stay the same.
#include <array>
#include <vector>

#include "api/moved/harness.hpp"

namespace tarvik::test_api_moved_hachures {

namespace {

using moved::ex;
using moved::Records;
using moved::Row;
using D = std::vector<double>;
using I = std::vector<int32_t>;

constexpr double kRoom = 60;  // table columns past the zone's points
constexpr double kCap = 200;

// One zone over a point table of rows x, y: its points, its outline
// (closed; a negative last position draws an apex fan), the record, the
// top line (coded straight unless codes are given) and the bottom line.
struct Zone {
  D pt;
  I zl, zt;
  D zf;
  I top, bottom;
  D codes;
};

Zone zone(const std::vector<std::array<double, 2>>& points, const I& outline, const I& top,
          const I& bottom, const D& record, bool fan = false, double code = 1e6) {
  Zone z;
  for (const auto& p : points) z.pt.insert(z.pt.end(), {p[0], p[1]});
  z.pt.resize(2 * (points.size() + std::size_t(kRoom)), moved::kU);
  z.zl = outline;
  z.zt = {1, int32_t(outline.size()) * (fan ? -1 : 1)};
  z.zf = record;
  z.top = top;
  z.bottom = bottom;
  z.codes.assign(top.size(), code);
  return z;
}

// The hachure settings of a case: step, mode, L1 with its kind, L2 with its
// kind, end handling, scale, end strokes.
struct Settings {
  double step, mode, l1, kind1, l2, kind2, endh, scale, endstrokes;
};

moved::Case draw(const Zone& z, const Settings& s) {
  const double n = double(z.pt.size() / 2) - kRoom;
  return {{2,
           1,
           2,
           n,
           n + kRoom,
           s.step,
           s.mode,
           s.l1,
           s.kind1,
           s.l2,
           s.kind2,
           s.endh,
           s.scale,
           s.endstrokes,
           1,
           1,
           double(z.top.size()),
           double(z.bottom.size()),
           double(z.top.size()),
           kCap,
           kCap},
          {{1, z.pt}, {18, z.zf}, {27, z.codes}},
          {{16, z.zl}, {17, z.zt}, {21, z.top}, {23, z.bottom}, {25, z.top}}};
}

const std::vector<Row>& rows() {
  // A narrowing strip over (0, 0)-(10, 0), a wider one, an apex fan from
  // (0, 0) and a corner zone whose strokes run parallel to its record.
  const Zone narrowing =
      zone({{0, 0}, {10, 0}, {8, 5}, {2, 5}}, {3, 2, 1, 4, 3}, {1, 2}, {4, 3}, {0, 0, 0, 10000});
  const Zone wide =
      zone({{0, 0}, {24, 0}, {21, 10}, {3, 10}}, {3, 2, 1, 4, 3}, {1, 2}, {4, 3}, {0, 0, 0, 10000});
  const Zone apex =
      zone({{0, 0}, {-5, 10}, {5, 10}}, {1, 2, 3, 1}, {1}, {2, 3}, {0, 10, 0, 0}, true);
  const Zone corner = zone({{10, 0}, {0, 0}, {0, 10}, {10, 10}}, {1, 2, 3, 4, 1}, {1, 2}, {3, 4},
                           {5, 0, 5, 10}, false, 0.0);
  std::vector<moved::Case> cases;
  for (const double mode : {0.0, 1.0, 2.0, 3.0})
    cases.push_back(draw(narrowing, {3, mode, 2, 0, 3, 0, 0, 1, 0}));
  cases.push_back(draw(narrowing, {1.5, 2, -40, 1, 1.5, 0, 0, 2, 0}));
  for (const double mode : {1.0, 20.0})
    cases.push_back(draw(wide, {3, mode, 4, 0, -50, 0, 1, 1, 1}));
  for (const double mode : {0.0, 2.0}) cases.push_back(draw(apex, {3, mode, 2, 0, 3, 0, 0, 1, 0}));
  for (const double endh : {0.0, 2.0})
    cases.push_back(draw(corner, {3, 2, 2, 0, 3, 0, endh, 1, 1}));
  static const std::vector<Row> r = {
      {"JS_F9FS",
       ex<QX_JS_F9FS>(),
       "R..............aaR..a.a.a.aRo.Ro.",
       cases,
       1e-6,
       {{1, 2, {{1, 2}}, 5},
        {18, 4, {{1, 2}, {3, 4}}, -1},
        {28, 4, {{1, 2}, {3, 4}}, 29},
        {31, 4, {{1, 2}, {3, 4}}, 32}},
       0.2},
  };
  return r;
}

TEST(MovedCopies, SlopeHachures) { moved::check_table(rows()); }

}  // namespace

}  // namespace tarvik::test_api_moved_hachures
