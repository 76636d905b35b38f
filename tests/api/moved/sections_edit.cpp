// Moved copies of the section network edits: moving nodes and edge ends,
// adding and deleting edges, boundary chains, merging and moving points and
// rebuilding borehole intervals. Their points and picks are points of the
// section's plane (station, elevation), moved with the section; the edited
// tables must come out the same in every frame, the points moved with it.
// The figures: two boreholes at stations 0 and 100 with boundaries at 100,
// 90 and 80 (points 1..3 and 4..6) and added points between them.
#include <array>
#include <cstddef>
#include <tuple>
#include <utility>
#include <vector>

#include "api/moved/harness.hpp"
#include "api/moved/section_net.hpp"

namespace tarvik::test_api_moved_sections_edit {

namespace {

using moved::ex;
using moved::padded;
using moved::plane;
using moved::Row;
using D = std::vector<double>;
using I = std::vector<int32_t>;

constexpr double kCap = 40;
// The picks find points within 0.001: the copies move each point by less.
constexpr double kJitter = 2e-4;

struct Net {
  D pts;
  I edges;
  double total = 0, ecount = 0;
};

// The two boreholes, the added points and the edges; room for kCap points
// (the slots past them hold the marker) and kCap edges.
Net net(const D& added, const I& edges) {
  Net n;
  n.pts = {0, 100, 0, 90, 0, 80, 100, 100, 100, 90, 100, 80};
  n.pts.insert(n.pts.end(), added.begin(), added.end());
  n.total = double(n.pts.size() / 2);
  n.pts.resize(2 * std::size_t(kCap), moved::kU);
  n.edges = padded(edges, 2 * std::size_t(kCap));
  n.ecount = double(edges.size() / 2);
  return n;
}
const I kBtab = {1, 1, 3, 2, 4, 6};

// The middle boundary through an added point: 2 - 7 (25, 90) - 5.
Net node() { return net({25, 90}, {1, 4, 2, 7, 7, 5, 3, 6}); }
// A pinch-out: 2 - 7 (60, 80) ends on the bottom boundary 3 - 7 - 6.
Net pinch() { return net({60, 80}, {1, 4, 2, 5, 2, 7, 3, 7, 7, 6}); }
const I kPinchLoop = {2, 5, 6, 7, 2};
// 1 - 7 (50, 100) - 4 on top, 2 - 8 (50, 90) - 5 in the middle.
Net apex() { return net({50, 100, 50, 90}, {1, 7, 7, 4, 2, 8, 8, 5, 3, 6}); }
const I kApexLoop = {1, 7, 4, 5, 8, 2, 1};
// A T at 7: 2 - 7 (30, 90) - 8 (70, 90) - 5, 3 - 9 (50, 80) - 6 and 7 - 9;
// edge codes of its tracing.
Net tee(const D& more = {}) {
  D added = {30, 90, 70, 90, 50, 80};
  added.insert(added.end(), more.begin(), more.end());
  return net(added, {1, 4, 2, 7, 7, 8, 8, 5, 3, 9, 9, 6, 7, 9});
}
const I kTeeCodes = {0, 1002, 1003, 0, 0, 0, 3002};

// Two boreholes at 0 and 100 given as (elevation, code pair, pairing key)
// per boundary, for the interval rebuild; the attributes of every point.
struct Cake {
  Net n;
  I attr = I(5 * std::size_t(kCap), 0), btab;
};
Cake cake(const std::vector<std::tuple<double, int32_t, int32_t>>& left,
          const std::vector<std::tuple<double, int32_t, int32_t>>& right, const I& edges) {
  Cake c;
  D pts;
  std::size_t p = 0;
  for (const auto& [side, x] : {std::pair{&left, 0.0}, std::pair{&right, 100.0}})
    for (const auto& [z, f3, f4] : *side) {
      c.attr[5 * p + 2] = f3;
      c.attr[5 * p + 3] = f4;
      pts.insert(pts.end(), {x, z});
      ++p;
    }
  c.n.total = double(p);
  c.n.pts = pts;
  c.n.pts.resize(2 * std::size_t(kCap), moved::kU);
  c.n.edges = padded(edges, 2 * std::size_t(kCap));
  c.n.ecount = double(edges.size() / 2);
  const int32_t nl = int32_t(left.size());
  c.btab = {1, 1, nl, 2, nl + 1, int32_t(p)};
  return c;
}

// A case of an edit that takes the network and then the values vals (in
// argument order after the tables' counts).
moved::Case edit(const Net& n, D head, const D& vals, std::vector<std::pair<int, I>> more = {}) {
  head.insert(head.end(), vals.begin(), vals.end());
  return {head, {{1, n.pts}}, more};
}

const std::vector<Row>& rows() {
  std::vector<moved::Case> r13, r16, r18, r21, r22, r24, r15, r19, r23, r23s, r32;
  for (const auto& m : {std::array<double, 2>{62.5, 97}, {62.5, 95}, {62.5, 120}}) {
    const Net n = node();
    r13.push_back(edit(n, {n.total, kCap, 2, n.ecount, kCap},
                       {0, 90, 100, 90, 62.5, 90, m[0], m[1], 0.001}, {{4, kBtab}, {6, n.edges}}));
  }
  for (const auto& [fig, loop, e, x, y] : {std::tuple{pinch(), kPinchLoop, -3.0, 80.0, 80.0},
                                           {pinch(), kPinchLoop, -3.0, 80.0, 85.0},
                                           {pinch(), kPinchLoop, -4.0, 80.0, 80.0},
                                           {apex(), kApexLoop, -3.0, 50.0, 100.0}}) {
    r16.push_back(edit(fig, {fig.total, kCap, 2, fig.ecount, kCap, double(loop.size())}, {e, x, y},
                       {{4, kBtab}, {6, fig.edges}, {9, loop}}));
  }
  {
    const Net a = apex();
    r18.push_back(edit(a, {a.total, kCap, 2, a.ecount, kCap, double(kApexLoop.size()), 2},
                       {50, 100}, {{4, kBtab}, {6, a.edges}, {9, kApexLoop}, {11, {-3, 4}}}));
  }
  for (const D& ends : {D{50, 90.05, 50, 100}, D{40, 95, 60, 95}, D{20, 85, 80, 85}}) {
    const Net b = net({}, {1, 4, 2, 5, 3, 6}), t = tee();
    r21.push_back(edit(b, {b.total, kCap, 2}, {ends[0], ends[1], ends[2], ends[3], b.ecount, kCap},
                       {{4, kBtab}, {10, b.edges}}));
    r21.push_back(edit(t, {t.total, kCap, 2}, {ends[0], ends[1], ends[2], ends[3], t.ecount, kCap},
                       {{4, kBtab}, {10, t.edges}}));
  }
  for (const D& at : {D{40, 85.02}, D{60, 90}, D{90, 95}}) {
    const Net t = tee();
    r22.push_back(edit(t, {t.total, 2}, {at[0], at[1], t.ecount}, {{3, kBtab}, {7, t.edges}}));
  }
  {
    const Net t = tee({50, 95, 20, 85});
    r24.push_back(edit(t, {t.total, 2, t.ecount}, {}, {{3, kBtab}, {5, t.edges}}));
  }
  for (const D& p : {D{30, 90.5, 50, 79}, D{31, 90, 69, 90}, D{70, 90, 30, 90}}) {
    const Net t = tee();
    r15.push_back(
        edit(t, {t.total, 2, t.ecount}, {p[0], p[1], p[2], p[3], 20}, {{3, kBtab}, {5, t.edges}}));
  }
  for (const double side : {1.0, 2.0}) {
    const Net t = tee();
    r19.push_back(edit(t, {t.total, 2, t.ecount}, {30, 90, 0.001, 20, 8, side},
                       {{3, kBtab}, {5, t.edges}, {6, kTeeCodes}}));
  }
  for (const D& p : {D{70, 90, 30, 90}, D{70, 90, 85, 100}, D{50, 80, 70, 90}, D{30, 90, 55, 85}}) {
    const Net t = tee();
    r23.push_back(
        edit(t, {t.total, 2}, {p[0], p[1], p[2], p[3], t.ecount}, {{3, kBtab}, {9, t.edges}}));
    r23s.push_back(edit(t, {t.total, 2}, {p[0], p[1], p[2], p[3], t.ecount, kCap},
                        {{3, kBtab}, {9, t.edges}}));
  }
  const std::vector<Cake> cakes = {
      cake({{100, 1, 1}, {95, 1007, 2}, {92, 7001, 3}, {80, 1003, 4}}, {{100, 1, 1}, {80, 1003, 4}},
           {1, 5, 4, 6}),
      cake({{100, 1, 1}, {92, 1002, 2}, {80, 2003, 3}}, {{100, 1, 1}, {90, 1002, 4}, {80, 2003, 3}},
           {1, 4, 3, 6}),
      cake({{100, 1, 1}, {90, 1002, 2}, {85, 2002, 7}, {80, 2003, 3}},
           {{100, 1, 1}, {90, 1001, 2}, {80, 1003, 3}}, {1, 5, 2, 6, 4, 7})};
  for (const Cake& c : cakes)
    for (const double factor : {0.0, 1.0})
      r32.push_back({{c.n.total, kCap, 2, 1, 2, factor, c.n.ecount, kCap},
                     {{2, c.n.pts}},
                     {{1, c.attr}, {5, c.btab}, {10, c.n.edges}}});
  static const std::vector<Row> r = {
      {"IG_R13", ex<QX_IG_R13>(), "Ri.a.ai.xyxyxyxy.", r13, 1e-6, {plane(1, 2)}, kJitter},
      {"IG_R16", ex<QX_IG_R16>(), "Ri.a.ai.a.ixy", r16, 1e-6, {plane(1, 2)}, kJitter},
      {"IG_R18", ex<QX_IG_R18>(), "Ri.a.ai.a.a.xy", r18, 1e-6, {plane(1, 2)}, kJitter},
      {"IG_R21", ex<QX_IG_R21>(), "Ri.a.xyxyai.", r21, 1e-6, {plane(1, 2)}, kJitter},
      {"IG_R22", ex<QX_IG_R22>(), "Ria.xyai", r22, 1e-6, {plane(1, 2)}, kJitter},
      {"IG_R24", ex<QX_IG_R24>(), "Ria.a.", r24, 1e-6, {plane(1, 2)}, kJitter},
      {"IG_R15", ex<QX_IG_R15>(), "R.a.a.xyxyao.o", r15, 1e-6, {plane(1, -int(kCap))}, kJitter},
      {"IG_R19", ex<QX_IG_R19>(), "R.a.aa.xy.ao.ao..", r19, 1e-6, {plane(1, -int(kCap))}, kJitter},
      {"IG_R23", ex<QX_IG_R23>(), "Ria.xyxyai", r23, 1e-6, {plane(1, 2)}, kJitter},
      {"IG_R23S", ex<QX_IG_R23S>(), "Ria.xyxyai.", r23s, 1e-6, {plane(1, 2)}, kJitter},
      {"IG_R32", ex<QX_IG_R32>(), "aRi.a....ai.", r32, 1e-6, {plane(2, 3)}, kJitter},
  };
  return r;
}

TEST(MovedCopies, SectionEdits) { moved::check_table(rows()); }

}  // namespace

}  // namespace tarvik::test_api_moved_sections_edit
