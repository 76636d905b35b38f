// Loop tracing of a section network: side closing, the turn rule, loops of
// small networks, coding from the boreholes, edge codes, and the indexed
// walks against the plain routines.
#include "sections/trace/loops.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "planar/planar.hpp"
#include "sections/correlate/correlated.hpp"
#include "sections/sections.hpp"
#include "support/sections.hpp"

namespace tarvik::test_sections_trace_loops {

namespace {

using support::Boreholes;
using support::Section;
using tarvik::f64;
using tarvik::i32;

// A network of points (station, elevation) and edges, with room to grow.
struct Net {
  std::vector<f64> pts;
  std::vector<i32> e;
  i32 ne = 0;
  i32 point(f64 x, f64 y) {
    pts.insert(pts.end(), {x, y});
    return static_cast<i32>(pts.size() / 2);
  }
  // Call before room(): an edge is added at the end of e, so after room() it would land behind the
  // zeros while ne counts from the front.
  void edge(i32 a, i32 b) {
    e.insert(e.end(), {a, b});
    ++ne;
  }
  // Grows e to cap edges for the routines that append; ne stays. cap must not be below ne, or
  // edges are cut off.
  void room(i32 cap) { e.resize(2 * static_cast<size_t>(cap), 0); }
};

TEST(Loops, SidesCloseFromTheBottomUpAndOnlyWithTwoEnds) {
  Net n;
  // Numbered out of order of elevation (middle, bottom, top), so following the numbers would not
  // give closing edges from the bottom up.
  const i32 a = n.point(0, 5), b = n.point(0, 0), c = n.point(0, 10);
  const i32 d = n.point(10, 5), f = n.point(10, 0), g = n.point(10, 10);
  n.edge(d, a);  // oriented to the smaller station first
  n.edge(b, f);
  n.edge(c, g);
  n.room(10);
  tarvik::CTR_ORIENT_SEGS(n.pts.data(), n.e.data(), n.ne);
  EXPECT_EQ(n.e[0], a);
  i32 status = -1;
  tarvik::CTR_PREPARE_SEGS(n.pts.data(), n.e.data(), n.ne, 10, status);
  EXPECT_EQ(status, 0);
  // Three loose ends a side take two closing edges: 3 + 2 + 2 = 7. The new ones follow the old,
  // from e[6] on, left side first.
  ASSERT_EQ(n.ne, 7);
  const std::vector<i32> closing(n.e.begin() + 6, n.e.begin() + 14);
  EXPECT_EQ(closing, (std::vector<i32>{b, a, a, c, f, d, d, g}));
  // No room for the right side's edges: status 1, the left side's stay.
  Net m = n;
  // The copy still holds the closing edges behind the count; setting ne back to 3 takes them out
  // of use.
  m.ne = 3;
  i32 st = 0;
  tarvik::CTR_PREPARE_SEGS(m.pts.data(), m.e.data(), m.ne, 6, st);
  EXPECT_EQ(st, 1);
  // With the left side closed, 5 of 6 places are taken and the right side needs two: none of it
  // goes in, so the count is 5, not 6.
  EXPECT_EQ(m.ne, 5);
  // One edge: one loose end a side, no closing edge.
  Net one;
  // C++ leaves open which argument is evaluated first, so either point may get number 1; the edge
  // runs from station 0 to 5 in both cases.
  one.edge(one.point(0, 0), one.point(5, 1));
  one.room(4);
  tarvik::CTR_PREPARE_SEGS(one.pts.data(), one.e.data(), one.ne, 4, st);
  EXPECT_EQ(st, 0);
  EXPECT_EQ(one.ne, 1);
}

TEST(Loops, TheWalkTakesTheSharpestRightTurn) {
  // Arriving at N = (0, 0) from P = (-1, 0), going east.
  struct Case {
    const char* what;
    std::vector<std::pair<f64, f64>> ends;  // far ends of the edges leaving N
    f64 want_x, want_y;
  };
  // Heading east, right is towards -y. The wanted end comes last in each case, so simply taking
  // the first edge found would fail.
  const Case cases[] = {
      {"straight or right", {{1, 0}, {0, -1}}, 0, -1},
      {"straight or left", {{0, 1}, {1, 0}}, 1, 0},
      {"left, straight, right", {{0, 1}, {1, 0}, {0, -1}}, 0, -1},
  };
  for (const Case& c : cases) {
    Net n;
    const i32 p = n.point(-1, 0), node = n.point(0, 0);
    n.edge(p, node);
    for (const auto& [x, y] : c.ends) n.edge(node, n.point(x, y));
    i32 first = 0, chosen = 0, far = 0;
    tarvik::CTR_EDGE_ENDS_NEXT(n.e.data(), n.ne, 1, first);
    ASSERT_NE(first, 0) << c.what;
    tarvik::CTR_TURN_CHOICE(n.pts.data(), n.e.data(), n.ne, 1, first, chosen, far);
    EXPECT_EQ(n.pts[2 * (far - 1)], c.want_x) << c.what;
    EXPECT_EQ(n.pts[2 * (far - 1) + 1], c.want_y) << c.what;
  }
}

TEST(Loops, ARectangleSplitInTwoGivesTwoClockwiseLoops) {
  Net n;
  const i32 a = n.point(0, 10), b = n.point(10, 10), c = n.point(0, 5), d = n.point(10, 5);
  const i32 f = n.point(0, 0), g = n.point(10, 0);
  n.edge(a, b);
  n.edge(c, d);
  n.edge(f, g);
  n.room(20);
  i32 status = 0;
  tarvik::CTR_ORIENT_SEGS(n.pts.data(), n.e.data(), n.ne);
  tarvik::CTR_PREPARE_SEGS(n.pts.data(), n.e.data(), n.ne, 20, status);
  ASSERT_EQ(status, 0);
  std::vector<i32> list(40, -1), table(3 * 10, -1);
  i32 lcount = 0, nloops = 0;
  tarvik::CTR_TRACE_LOOPS(n.pts.data(), n.e.data(), n.ne, list.data(), lcount, 40, table.data(),
                          nloops, 10, status);
  // Here -1 is the regular end of the tracing, once no loop is left; trace() below hands it on
  // too.
  EXPECT_EQ(status, -1);
  ASSERT_EQ(nloops, 2);
  for (i32 r = 1; r <= 2; ++r) {
    // Positions count from 1 and the vector from 0, so list[last] is the entry behind the loop.
    const i32 first = table[3 * (r - 1) + 1], last = table[3 * (r - 1) + 2];
    EXPECT_EQ(list[first - 1], list[last - 1]);
    EXPECT_EQ(list[last], 0);
    // Each half is 10 by 5; the minus sign is the clockwise sense. The outline around both, of
    // area 100, is not listed.
    EXPECT_DOUBLE_EQ(tarvik::RING_AREA_PARTS(n.pts.data(), 2, 1, 2, list.data(), first, last),
                     -50.0);
  }
}

// A layer cake from the simple build: three boreholes with the boundaries of
// layers 1..4 at falling elevations.
Section cake() {
  // Each entry is elevation, layer above, layer below, with 0 for none: {95, 1, 2} is the base of
  // layer 1.
  Boreholes in;
  in.add({1, 0, 0, {{100, 0, 1}, {95, 1, 2}, {90, 2, 3}, {85, 3, 4}, {80, 4, 0}}});
  in.add({2, 40, 0, {{101, 0, 1}, {97, 1, 2}, {91, 2, 3}, {84, 3, 4}, {79, 4, 0}}});
  in.add({3, 90, 0, {{99, 0, 1}, {96, 1, 2}, {89, 2, 3}, {86, 3, 4}, {78, 4, 0}}});
  Section s(60, 4, 60);
  const std::vector<i32> ids = {1, 2, 3};
  tarvik::XSC_BUILD_SIMPLE(in.attr.data(), in.pts.data(), in.tab.data(), in.nb, ids.data(), 3,
                           s.attr.data(), s.pts.data(), s.npoints, s.total, s.pcap, s.stab.data(),
                           s.nsb, s.bcap, s.edges.data(), s.ecount, s.ecap, 2, s.tops.data(),
                           s.codes.data());
  return s;
}

// The tracing sequence of the region builders on a copy of a section.
struct Traced {
  std::vector<i32> list, table, edges;
  i32 lcount = 0, nloops = 0, ecount = 0, status = 0;
};

Traced trace(const Section& s) {
  Traced t{std::vector<i32>(4 * s.ecap), std::vector<i32>(3 * s.ecap), s.edges, 0, 0, s.ecount, 0};
  std::vector<f64> pts = s.pts;
  tarvik::CTR_ORIENT_SEGS(pts.data(), t.edges.data(), t.ecount);
  tarvik::CTR_PREPARE_SEGS(pts.data(), t.edges.data(), t.ecount, s.ecap, t.status);
  // If the sides cannot be closed, the caller gets that status and no loops; otherwise the status
  // is the tracing's own.
  if (t.status != 0) return t;
  tarvik::CTR_TRACE_LOOPS(pts.data(), t.edges.data(), t.ecount, t.list.data(), t.lcount,
                          static_cast<i32>(t.list.size()), t.table.data(), t.nloops, s.ecap,
                          t.status);
  // Tracing marks entries by negating them; the coding steps and the test's look at the edge ends
  // need plain point numbers.
  for (i32& v : t.edges) v = v < 0 ? -v : v;
  for (i32 r = 1; r <= t.nloops; ++r)
    tarvik::CTR_CLASSIFY_LOOP(s.attr.data(), pts.data(), s.stab.data(), s.nsb, t.list.data(),
                              t.table.data(), r);
  return t;
}

TEST(Loops, ALayerCakeGivesOneCodedLoopPerLayerAndEdgeCodesOfItsBoundaries) {
  const Section s = cake();
  const Traced t = trace(s);
  EXPECT_EQ(t.status, -1);
  ASSERT_EQ(t.nloops, 4);
  std::vector<i32> codes;
  for (i32 r = 1; r <= 4; ++r) codes.push_back(t.table[3 * (r - 1)]);
  // The test does not fix the order in which the loops are found, so the codes are sorted.
  std::sort(codes.begin(), codes.end());
  EXPECT_EQ(codes, (std::vector<i32>{1, 2, 3, 4}));
  // A boundary edge (left to right) has the layer below on its right: its
  // edge code is its left end's field 3.
  std::vector<i32> ec(t.ecount);
  tarvik::CTR_EDGE_CODES(t.list.data(), t.table.data(), t.nloops, t.edges.data(), t.ecount,
                         ec.data());
  // Stops at s.ecount: behind the section's own edges stand the closing ones added in trace(),
  // which are vertical and have no left end.
  for (i32 k = 1; k <= s.ecount; ++k) {
    const i32 a = t.edges[2 * (k - 1)];
    // A code is the layer above times 1000 plus the layer below, 1002 between layers 1 and 2. The
    // top line (0 above) and the base (0 below) border a layer on one side only and are left out.
    const bool top = s.code(a) / 1000 == 0, bottom = s.code(a) % 1000 == 0;
    if (!top && !bottom) {
      EXPECT_EQ(ec[k - 1], s.code(a)) << k;
    }
  }
  std::vector<i32> plain(t.ecount);
  tarvik::CTR_EDGE_CODES_plain(t.list.data(), t.table.data(), t.nloops, t.edges.data(), t.ecount,
                               plain.data());
  EXPECT_EQ(ec, plain);
}

// Random networks: correlated sections of random consistent logs.
Section random_network(std::mt19937& rng) {
  const Boreholes in = support::random_logs(rng, 7, 8);
  const i32 nh = in.nb;
  Section s(3000, 12, 3000);
  std::vector<i32> ids, groups(48), ecodes(6000);
  for (i32 h = 1; h <= nh; ++h) ids.push_back(h);
  tarvik::XSC_BUILD_CORRELATED(in.attr.data(), in.pts.data(), in.tab.data(), in.nb, ids.data(),
                               nh, s.attr.data(), s.pts.data(), s.npoints, s.total, s.pcap,
                               s.stab.data(), s.nsb, s.bcap, groups.data(), s.edges.data(),
                               ecodes.data(), s.ecount, s.ecap, 2, s.tops.data(), s.codes.data());
  return s;
}

TEST(Loops, IndexedStepsGiveThePlainOnesBitForBit) {
  std::mt19937 rng(17);
  for (i32 it = 0; it < 150; ++it) {
    Section s = random_network(rng);
    std::vector<i32> a = s.edges, b = s.edges;
    i32 na = s.ecount, nb = s.ecount, sa = -5, sb = -6;
    tarvik::CTR_ORIENT_SEGS(s.pts.data(), a.data(), na);
    tarvik::CTR_ORIENT_SEGS(s.pts.data(), b.data(), nb);
    tarvik::CTR_PREPARE_SEGS(s.pts.data(), a.data(), na, s.ecap, sa);
    tarvik::CTR_PREPARE_SEGS_plain(s.pts.data(), b.data(), nb, s.ecap, sb);
    ASSERT_EQ(sa, sb);
    ASSERT_EQ(a, b);
    ASSERT_EQ(tarvik::CTR_ALL_POINTS_USED(s.stab.data(), s.nsb, a.data(), na),
              tarvik::CTR_ALL_POINTS_USED_plain(s.stab.data(), s.nsb, a.data(), na));
    // The walks: the indexed sequence against the plain routines.
    std::vector<i32> la(8 * na + 8), lb(8 * na + 8), ta(3 * na + 3), tb(3 * na + 3);
    i32 ca = 0, cb = 0, ra = 0, rb = 0;
    tarvik::CTR_TRACE_LOOPS(s.pts.data(), a.data(), na, la.data(), ca,
                            static_cast<i32>(la.size()), ta.data(), ra, na + 1, sa);
    // The plain sequence opens with one walk begun at the last edge. It gets no list or table, so
    // it enters no loop and shows in the marks on the edges.
    i32 e = nb;
    tarvik::CTR_FOLLOW_LOOP(s.pts.data(), b.data(), nb, e);
    // An edge can be walked once each way, so 2 * nb bounds the number of loops; the bound also
    // ends the run if no status ever comes.
    for (i32 round = 0; round <= 2 * nb; ++round) {
      tarvik::CTR_NEXT_LOOP(s.pts.data(), b.data(), nb, lb.data(), cb,
                            static_cast<i32>(lb.size()), tb.data(), rb, nb + 1, sb);
      if (sb != 0) break;
    }
    ASSERT_EQ(sa, sb) << it;
    // The edges are compared with their marks, so both sequences must have walked the same
    // directions.
    ASSERT_EQ(a, b) << it;
    ASSERT_EQ(la, lb) << it;
    ASSERT_EQ(ta, tb) << it;
    // Codes and equal sides by the hash and by the scans.
    for (i32& v : a) v = v < 0 ? -v : v;
    // Random codes 0 to 2 replace the table's, so that the loops on both sides of an edge often
    // share a code.
    for (i32 r = 1; r <= ra; ++r) ta[3 * (r - 1)] = static_cast<i32>(rng() % 3);
    std::vector<i32> ea(na), eb(na);
    tarvik::CTR_EDGE_CODES(la.data(), ta.data(), ra, a.data(), na, ea.data());
    tarvik::CTR_EDGE_CODES_plain(la.data(), ta.data(), ra, a.data(), na, eb.data());
    ASSERT_EQ(ea, eb);
    // The edges are an output here too, hence a copy for each routine and the comparison
    // afterwards.
    std::vector<i32> qa = a, qb = a;
    i32 na2 = 0, nb2 = 0;
    tarvik::CTR_COUNT_EQUAL_SIDES(la.data(), ta.data(), ra, qa.data(), na, na2);
    tarvik::CTR_COUNT_EQUAL_SIDES_plain(la.data(), ta.data(), ra, qb.data(), na, nb2);
    ASSERT_EQ(na2, nb2);
    ASSERT_EQ(qa, qb);
  }
}

}  // namespace

}  // namespace tarvik::test_sections_trace_loops
