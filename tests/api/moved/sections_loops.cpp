// Moved copies of the section exports that trace, code and query loops:
// every point they take is a point of the section's plane (station,
// elevation), moved with the section. The loop lists, tables, edge codes
// and chains they give must be the same in every frame, the labels' boxes
// moved with the section. The exports that take no coordinate at all (the
// edge codes, the edge list) run in the table too: nothing of theirs may
// change.
#include <array>
#include <cstddef>
#include <vector>

#include "api/moved/harness.hpp"
#include "api/moved/section_net.hpp"

namespace tarvik::test_api_moved_sections_loops {

namespace {

using moved::ex;
using moved::padded;
using moved::plane;
using moved::Records;
using moved::Row;
using moved::traced;
using moved::Traced;
using I = std::vector<int32_t>;
using D = std::vector<double>;

constexpr double kJitter = 0.05;  // keeps the borehole columns near upright
// The full build joins ends within 0.001 and closes the sides at the outer
// boreholes' stations: its copies move each point by less.
constexpr double kSnapJitter = 2e-4;
constexpr int kLcap = 600, kTcap = 200, kWcap = 600;

// Three boreholes at stations 0, 10 and 25: two flat layers 5 thick between
// the first two, the boundary rising to 7 at the third. Cut at the
// boreholes, the first strip holds two 10 x 5 rectangles.
struct Strips {
  D pts = {0, 10, 0, 5, 0, 0, 10, 10, 10, 5, 10, 0, 25, 10, 25, 7, 25, 0};
  I codes = {1, 1002, 2000, 1, 1002, 2000, 1, 1002, 2000};
  I edges = {1, 4, 2, 5, 3, 6, 4, 7, 5, 8, 6, 9};
  D cuts = {0, 0, 10, 0, 25, 0};
};

// Three boreholes at stations 0, 10, 20 (tops 10, a boundary at 5, 6, 5,
// bottoms 0): an upper layer (code 1), a lower one (code 2), a ground
// region above the tops through point 10 (touching boreholes at their ends
// only, code 0), a lens (code 3) with its hole in the lower region, and the
// outline (counter-clockwise).
struct Layered {
  D pts = {0,  10, 0, 5,  0, 0,  10, 10, 10, 6,  10, 0,  20,
           10, 20, 5, 20, 0, 10, 13, 13, 2,  17, 2,  15, 3};
  I btab = {1, 1, 3, 2, 4, 6, 3, 7, 9};
  I list = {1, 4,  7,  8,  5,  2, 1,  0,  2,  5,  8, 9, 6, 3, 2, 0, 1, 10, 7,  4, 1,
            0, 11, 13, 12, 11, 0, 11, 12, 13, 11, 0, 1, 2, 3, 6, 9, 8, 7,  10, 1};
  I table = {1, 1, 7, 2, 9, 15, 0, 17, 21, 3, 23, 26, 2, 28, 31, 0, 33, 41};
  I attr = [] {
    I a(5 * 13, 0);
    const I f3 = {1, 1002, 2000, 1, 1002, 2000, 1, 1002, 2000};
    for (std::size_t p = 0; p < f3.size(); ++p) a[5 * p + 2] = f3[p];
    return a;
  }();
  static constexpr double kNb = 3, kLoops = 6, kPoints = 13;
};

// Labels: two boxes over the ground region and the lens, then room for a
// label per loop (unwritten slots keep their markers).
D labels() {
  D l = {0, 10, 8, 13, 13, 1.5, 17, 3.5};
  l.resize(4 * (2 + 6), moved::kU);
  return l;
}

// The traced section's loops, all coded 0 (for the probe).
I uncoded(const Traced& s) {
  I t = s.table;
  for (int r = 0; r < s.nloops; ++r) t[3 * std::size_t(r)] = 0;
  return t;
}

const std::vector<Row>& rows() {
  const Traced& s = traced();
  const Strips st;
  const Layered ly;
  const double ecount = s.ecount, nloops = s.nloops;
  const double ncuts_s = 3, ecount_s = 6;
  const D cuts = {0, 0, 40, 0, 90, 0, 120, 0};
  const I edges(s.edges.begin(), s.edges.begin() + 2 * s.ecount);
  // The traced network's loop list as a list of polylines (for the edge
  // list), the first 40 entries.
  const I poly(s.list.begin(), s.list.begin() + 40);
  const Records pts = plane(2, -s.total);
  const Records lab = {16, 4, {{1, 2}, {3, 4}}, 15};
  // Points of the layered figure: in the lower region, in the lens, in the
  // ground region above the tops, in the upper layer, on the outline.
  const std::vector<std::array<double, 2>> at = {{5, 2}, {15, 2.3}, {10, 11}, {5, 8}, {0, 7}};
  std::vector<moved::Case> r25q, r25d, r27;
  for (const auto& p : at) {
    for (const double mode : {1.0, 2.0})
      r25q.push_back(
          {{ly.kNb, ly.kLoops, p[0], p[1], 9, 2, mode},
           {{2, ly.pts}, {16, labels()}},
           {{1, ly.attr}, {3, ly.btab}, {5, ly.list}, {6, ly.table}, {17, padded({6, 7}, 8)}}});
    r25d.push_back({{ly.kNb, ly.kLoops, p[0], p[1]},
                    {{1, ly.pts}},
                    {{2, ly.btab}, {4, ly.list}, {5, ly.table}}});
    r27.push_back({{ly.kNb, ly.kLoops, p[0], p[1], 5, 2},
                   {{1, ly.pts}, {11, labels()}},
                   {{2, ly.btab}, {4, ly.list}, {5, ly.table}, {12, padded({6, 7}, 8)}}});
  }
  std::vector<moved::Case> r26;
  for (const double old : {0.0, 2.0, 3.0})
    r26.push_back({{ly.kNb, ly.kLoops, old, 4, 2},
                   {{1, ly.pts}, {10, labels()}},
                   {{2, ly.btab}, {4, ly.list}, {5, ly.table}, {11, padded({6, 7}, 8)}}});
  // The zero-code probe: a lens near the right borehole of two.
  const D probe_pts = {0,   100, 0,   90, 0,  80, 100, 100, 100, 96,
                       100, 90,  100, 80, 80, 91, 85,  92,  90,  91};
  I probe_attr(5 * 10, 0);
  const I f3 = {1, 1002, 2000, 1, 1003, 3002, 2000};
  for (std::size_t p = 0; p < f3.size(); ++p) probe_attr[5 * p + 2] = f3[p];
  // The full region build: the borehole tops as the top line (mode 0) or a
  // top line through the second borehole's top (mode 1), without labels and
  // with one over the middle of the section.
  const I stab(s.stab.begin(), s.stab.begin() + 3 * s.nsb);
  const I room_edges = padded(edges, 2 * std::size_t(moved::kEcap));
  std::vector<moved::Case> l35q;
  for (const double mode : {0.0, 1.0})
    for (const double nlabels : {0.0, 1.0}) {
      D box = {40, 100.5, 60, 110};
      box.resize(4 * 8, moved::kU);
      l35q.push_back(
          {{double(s.nsb), ecount, moved::kEcap, mode, 8, kLcap, kTcap, 40, kLcap, nlabels},
           {{2, s.pts}, {24, box}},
           {{1, s.attr},
            {3, stab},
            {5, room_edges},
            {8, padded({mode == 1 ? s.stab[4] : 0}, 8)},
            {25, padded({4}, 8)}}});
    }
  static const std::vector<Row> r = {
      {"IG_L36",
       ex<QX_IG_L36>(),
       "aRR.a.ao.ao.w.w.w.",
       {{{4, ecount, kLcap, kTcap, kWcap, kLcap, kTcap},
         {{2, s.pts}, {3, cuts}},
         {{1, s.codes}, {5, edges}}},
        {{ncuts_s, ecount_s, kLcap, kTcap, kWcap, kLcap, kTcap},
         {{2, st.pts}, {3, st.cuts}},
         {{1, st.codes}, {5, st.edges}}}},
       1e-6,
       {pts, plane(3, -4)},
       kJitter},
      {"IG_L40",
       ex<QX_IG_L40>(),
       "aRR.a....ao.ao.w.w.w.",
       {{{4, ecount, 4, 4, 2, kLcap, kTcap, kWcap, kLcap, kTcap},
         {{2, s.pts}, {3, cuts}},
         {{1, s.codes}, {5, edges}}},
        {{ncuts_s, ecount_s, 4, 4, 2, kLcap, kTcap, kWcap, kLcap, kTcap},
         {{2, st.pts}, {3, st.cuts}},
         {{1, st.codes}, {5, st.edges}}}},
       1e-6,
       {pts, plane(3, -4)},
       kJitter},
      {"IG_L37",
       ex<QX_IG_L37>(),
       "aa.a.a",
       {{{nloops, ecount}, {}, {{1, s.list}, {2, s.table}, {4, edges}}}}},
      {"IG_L21", ex<QX_IG_L21>(), "a.ao.", {{{40, kLcap}, {}, {{1, poly}}}}},
      {"IG_L22",
       ex<QX_IG_L22>(),
       "Ra.ao.w.ao.",
       {{{ecount, kLcap, kWcap, kTcap}, {{1, s.pts}}, {{2, edges}}},
        {{ecount_s, kLcap, kWcap, kTcap}, {{1, st.pts}}, {{2, st.edges}}}},
       1e-6,
       {plane(1, -s.total)},
       kJitter},
      {"IG_L35",
       ex<QX_IG_L35>(),
       "aRa.ai.ao.ao.",
       {{{double(s.nsb), ecount, moved::kEcap, kLcap, kTcap},
         {{2, s.pts}},
         {{1, s.attr}, {3, stab}, {5, room_edges}}}},
       1e-6,
       {pts},
       kJitter},
      {"IG_L35Q",
       ex<QX_IG_L35Q>(),
       "aRa.ai.a..ao.ao.ao.ao.iRa",
       l35q,
       1e-6,
       {pts, {24, 4, {{1, 2}, {3, 4}}, 23}},
       kSnapJitter},
      {"IG_L38",
       ex<QX_IG_L38>(),
       "aRa.Raa.",
       {{{2, 2},
         {{2, probe_pts}, {5, probe_pts}},
         {{1, probe_attr},
          {3, {1, 1, 3, 2, 4, 7}},
          {6, {8, 9, 10, 8, 0, 8, 9, 10, 8}},
          {7, {0, 1, 4, 5, 6, 9}}}},
        {{double(s.nsb), nloops},
         {{2, s.pts}, {5, s.pts}},
         {{1, s.attr}, {3, s.stab}, {6, s.list}, {7, uncoded(s)}}}},
       1e-6,
       {plane(2, -s.total), plane(5, -s.total)},
       kJitter},
      {"IG_R25Q", ex<QX_IG_R25Q>(), "aRa.aa.xyiaowwiRa.", r25q, 1e-6, {plane(2, -13), lab}, 0.3},
      {"IG_R25D", ex<QX_IG_R25D>(), "Ra.aa.xy---", r25d, 1e-6, {plane(1, -13)}, 0.3},
      {"IG_R26",
       ex<QX_IG_R26>(),
       "Ra.aa...iRa",
       r26,
       1e-6,
       {plane(1, -13), {10, 4, {{1, 2}, {3, 4}}, 9}},
       0.3},
      {"IG_R27",
       ex<QX_IG_R27>(),
       "Ra.aa.xyiiRa",
       r27,
       1e-6,
       {plane(1, -13), {11, 4, {{1, 2}, {3, 4}}, 10}},
       0.3},
  };
  return r;
}

TEST(MovedCopies, SectionLoops) { moved::check_table(rows()); }

}  // namespace

}  // namespace tarvik::test_api_moved_sections_loops
