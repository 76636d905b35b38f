// Editing a section network through the public header: moving nodes and
// edge ends, adding and deleting edges, boundary chains, merging points and
// rebuilding borehole intervals. The figure of most cases: two boreholes at
// stations 0 and 100 with boundaries at 100, 90 and 80 (points 1..3 and
// 4..6), joined by the edges (1, 4), (2, 5) and (3, 6).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <tuple>
#include <utility>
#include <vector>

#include "support/sections.hpp"
#include "tarvik.h"

namespace tarvik::test_api_sections_edit {

namespace {

using I = std::vector<int32_t>;
using D = std::vector<double>;

struct Net : support::Section {
  explicit Net(int32_t pc = 40, int32_t ec = 40) : Section(pc, 4, ec) {
    total = npoints = 0;
    for (const double x : {0.0, 100.0})
      for (const double z : {100.0, 90.0, 80.0}) add(x, z);
    npoints = 6;
    stab = {1, 1, 3, 2, 4, 6};
    nsb = 2;
    set_edges({1, 4, 2, 5, 3, 6});
  }
  int32_t add(double x, double y) {
    pts[2 * total] = x;
    pts[2 * total + 1] = y;
    return ++total;
  }
  void set_edges(const I& e) {
    std::fill(edges.begin(), edges.end(), -7);
    std::copy(e.begin(), e.end(), edges.begin());
    ecount = static_cast<int32_t>(e.size() / 2);
  }
  I edge_list() const { return I(edges.begin(), edges.begin() + 2 * ecount); }
  D points() const { return D(pts.begin(), pts.begin() + 2 * total); }
  void shift(double dx, double dy) {
    for (int32_t p = 0; p < total; ++p) {
      pts[2 * p] += dx;
      pts[2 * p + 1] += dy;
    }
  }
};

// What every edit promises: the borehole points are where they were and
// keep their numbers, and no two segments meet but at their ends.
void expect_sound(const Net& before, const Net& after, const char* what) {
  ASSERT_GE(after.total, 6) << what;
  for (int32_t k = 0; k < 12; ++k) EXPECT_EQ(after.pts[k], before.pts[k]) << what;
  EXPECT_TRUE(support::edges_meet_at_ends(after, 1e-7)) << what;
}

void expect_unchanged(const Net& before, const Net& after, const char* what) {
  EXPECT_EQ(after.total, before.total) << what;
  EXPECT_EQ(after.points(), before.points()) << what;
  EXPECT_EQ(after.edge_list(), before.edge_list()) << what;
}

int32_t r13(Net& n, double ax, double ay, double bx, double by, double nx, double ny, double mx,
            double my, double tol) {
  return QX_IG_R13(n.pts.data(), &n.total, &n.pcap, n.stab.data(), &n.nsb, n.edges.data(),
                   &n.ecount, &n.ecap, &ax, &ay, &bx, &by, &nx, &ny, &mx, &my, &tol);
}

// ---- moving a node --------------------------------------------------------

// The middle boundary runs 2 - 7 (25, 90) - 5.
Net node_figure() {
  Net n;
  n.add(25, 90);
  n.set_edges({1, 4, 2, 7, 7, 5, 3, 6});
  return n;
}

TEST(SectionEditApi, NodeMoveCarriesTheLineAlongAndKeepsTheReferenceVertical) {
  for (const double dx : {0.0, 5e5}) {
    const double dy = dx == 0 ? 0.0 : 5e6;
    Net n = node_figure();
    n.shift(dx, dy);
    const Net before = n;
    // The node splits 7 - 5 at (62.5, 90) and goes to (62.5, 98); the map
    // keeps x = 0 fixed and takes (62.5, 90) to (62.5, 98): (x, y) goes to
    // (x, y + 0.128 x) between them.
    ASSERT_EQ(r13(n, dx, 90 + dy, 100 + dx, 90 + dy, 62.5 + dx, 90 + dy, 62.5 + dx, 98 + dy, 0.001),
              0);
    ASSERT_EQ(n.total, 8);
    EXPECT_NEAR(n.st(8) - dx, 62.5, 1e-9);
    EXPECT_NEAR(n.el(8) - dy, 98, 1e-9);
    EXPECT_NEAR(n.st(7) - dx, 25, 1e-6);
    EXPECT_NEAR(n.el(7) - dy, 93.2, 1e-6);
    EXPECT_EQ(n.ecount, 5);
    EXPECT_NE(n.find(7, 8), 0);
    EXPECT_NE(n.find(8, 5), 0);
    expect_sound(before, n, "node move");
  }
}

TEST(SectionEditApi, NodeMoveRefusalsChangeNothing) {
  struct Case {
    const char* what;
    double ax, ay, bx, by, nx, ny, mx, my, tol;
    int32_t status;
  };
  const Case cases[] = {
      {"N beyond every interval", 0, 90, 100, 90, 150, 90, 150, 95, 0.001, -3},
      {"N within tol of a borehole", 0, 90, 100, 90, 0.0005, 90, 10, 95, 0.001, -4},
      {"A outside the interval", -5, 90, 100, 90, 62.5, 90, 62.5, 95, 0.001, -4},
      {"A is N", 62.5, 90, 100, 90, 62.5, 90, 62.5, 95, 0.001, -4},
      {"no point at A", 10, 95, 100, 90, 62.5, 90, 62.5, 95, 0.001, -1},
      {"no point at B", 0, 90, 90, 95, 62.5, 90, 62.5, 95, 0.001, -2},
      {"no edge through N", 0, 90, 100, 90, 62.5, 95, 62.5, 97, 0.001, -3},
      // An existing point where two edges meet is no edge's inside.
      {"N on a point", 0, 90, 100, 90, 25, 90, 25, 95, 0.001, -3},
      {"crosses the top edge", 0, 90, 100, 90, 62.5, 90, 62.5, 105, 0.001, 3},
      // The new line from A runs up the left column.
      {"along a column", 0, 90, 100, 90, 62.5, 90, 0, 95, 0.001, 3},
  };
  for (const Case& c : cases) {
    Net n = node_figure();
    const Net before = n;
    EXPECT_EQ(r13(n, c.ax, c.ay, c.bx, c.by, c.nx, c.ny, c.mx, c.my, c.tol), c.status) << c.what;
    expect_unchanged(before, n, c.what);
  }
  Net one = node_figure();
  one.nsb = 1;
  EXPECT_EQ(r13(one, 0, 90, 100, 90, 62.5, 90, 62.5, 95, 0.001), -3);
}

TEST(SectionEditApi, NodeMoveRefusesWhatTheCarriedEdgesWouldCross) {
  // 8 (10, 80.5) - 7 reaches the carried point 7 from outside the walk;
  // 9 (15, 88) - 10 (21, 88) lies beside it. Lifting the node to 98 takes 7
  // to (25, 93.2), and 8 - 7 would cross 9 - 10 at x = 18.86 (the line from
  // A to N' passes above both): refused. Lifted to 91, 7 goes to (25, 90.4)
  // and 8 - 7 passes 9 - 10 at x = 21.36: done.
  for (const auto& [my, status] : {std::pair{98.0, 3}, std::pair{91.0, 0}}) {
    Net n = node_figure();
    n.add(10, 80.5);
    n.add(15, 88);
    n.add(21, 88);
    n.set_edges({1, 4, 2, 7, 7, 5, 3, 6, 8, 7, 9, 10});
    const Net before = n;
    EXPECT_EQ(r13(n, 0, 90, 100, 90, 62.5, 90, 62.5, my, 0.001), status) << my;
    if (status != 0) {
      expect_unchanged(before, n, "crossing");
      EXPECT_EQ(n.pts, before.pts);
      EXPECT_EQ(n.edges, before.edges);
    } else {
      EXPECT_NEAR(n.el(7), 90.4, 1e-9);
      expect_sound(before, n, "no crossing");
    }
  }
}

TEST(SectionEditApi, NodeMoveMapsAPointReachedTwiceOnce) {
  // Two paths from A reach 8 (50, 90): 2 - 7 (25, 95) - 8 and 2 - 9 (25, 85)
  // - 8. Mapped once, 8 moves by 50 / 75 of the node's 6 up: to (50, 94).
  Net n;
  n.add(25, 95);
  n.add(50, 90);
  n.add(25, 85);
  n.set_edges({1, 4, 2, 7, 7, 8, 2, 9, 9, 8, 8, 5, 3, 6});
  const Net before = n;
  ASSERT_EQ(r13(n, 0, 90, 100, 90, 75, 90, 75, 96, 0.001), 0);
  EXPECT_NEAR(n.st(8), 50, 1e-9);
  EXPECT_NEAR(n.el(8), 94, 1e-9);
  EXPECT_NEAR(n.el(7), 95 + 2, 1e-9);
  EXPECT_NEAR(n.el(9), 85 + 2, 1e-9);
  expect_sound(before, n, "two paths");
}

// ---- moving edge ends -------------------------------------------------------

int32_t r16(Net& n, const I& loop, int32_t& edge, double x, double y) {
  const int32_t lc = static_cast<int32_t>(loop.size());
  return QX_IG_R16(n.pts.data(), &n.total, &n.pcap, n.stab.data(), &n.nsb, n.edges.data(),
                   &n.ecount, &n.ecap, loop.data(), &lc, &edge, &x, &y);
}

// A pinch-out: the edge 2 - 7 (60, 80) ends on the bottom boundary 3 - 7 - 6.
// Edges: 1 (1, 4), 2 (2, 5), 3 (2, 7), 4 (3, 7), 5 (7, 6). The region below
// the middle boundary on the right: 2 5 6 7 2.
Net pinch_figure(int32_t pc = 40, int32_t ec = 40) {
  Net n(pc, ec);
  n.add(60, 80);
  n.set_edges({1, 4, 2, 5, 2, 7, 3, 7, 7, 6});
  return n;
}
const I kPinchLoop = {2, 5, 6, 7, 2};

TEST(SectionEditApi, EdgeEndMovedOntoTheOutlineSplitsIt) {
  Net n = pinch_figure();
  const Net before = n;
  int32_t edge = -3;  // the second end, (60, 80), moves
  ASSERT_EQ(r16(n, kPinchLoop, edge, 80, 80), 0);
  ASSERT_EQ(n.total, 8);
  EXPECT_EQ(n.st(8), 80);
  EXPECT_EQ(n.el(8), 80);
  EXPECT_EQ(edge, n.ecount);
  EXPECT_EQ(n.a(edge), 2);
  EXPECT_EQ(n.b(edge), 8);
  EXPECT_EQ(n.ecount, 6);
  EXPECT_EQ(n.find(2, 7), 0);  // the moved edge is gone
  EXPECT_NE(n.find(7, 8), 0);
  EXPECT_NE(n.find(8, 6), 0);
  EXPECT_NE(n.find(3, 7), 0);
  expect_sound(before, n, "split");
}

TEST(SectionEditApi, EdgeEndMovesThatChangeNothingOrAreRefused) {
  struct Case {
    const char* what;
    int32_t edge;
    double x, y;
    int32_t status;
  };
  const Case cases[] = {
      {"onto its own place", -3, 60, 80, 0},
      {"edge 0", 0, 80, 80, 1},
      {"edge beyond the count", 6, 80, 80, 1},
      {"onto a borehole point of the loop", -3, 100, 80, 3},
      {"off the outline", -3, 80, 85, 3},
      // The new edge 3 - (80, 80) would run along the loop's bottom.
      {"along the outline", -4, 80, 80, 3},
      {"onto the kept end", -3, 0, 90, 3},
  };
  for (const Case& c : cases) {
    Net n = pinch_figure();
    const Net before = n;
    int32_t edge = c.edge;
    EXPECT_EQ(r16(n, kPinchLoop, edge, c.x, c.y), c.status) << c.what;
    expect_unchanged(before, n, c.what);
  }
  // Neither end of 1 - 4 is on the loop.
  Net n = pinch_figure();
  int32_t edge = 1;
  EXPECT_EQ(r16(n, {5, 6, 7, 5}, edge, 50, 101), 2);
  // Full tables refuse before anything changes.
  for (const auto& [pc, ec, status] : {std::tuple{7, 40, 4}, std::tuple{40, 5, 6}}) {
    Net f = pinch_figure(pc, ec);
    const Net before = f;
    int32_t e = -3;
    EXPECT_EQ(r16(f, kPinchLoop, e, 80, 80), status);
    expect_unchanged(before, f, "full");
  }
}

// The top boundary runs 1 - 7 (50, 100) - 4, the middle one 2 - 8 (50, 90)
// - 5. Edges: 1 (1, 7), 2 (7, 4), 3 (2, 8), 4 (8, 5), 5 (3, 6). The region
// between them: 1 7 4 5 8 2 1.
Net apex_figure() {
  Net n;
  n.add(50, 100);
  n.add(50, 90);
  n.set_edges({1, 7, 7, 4, 2, 8, 8, 5, 3, 6});
  return n;
}
const I kApexLoop = {1, 7, 4, 5, 8, 2, 1};

TEST(SectionEditApi, EdgeEndsMovedOntoAnAddedPointOfTheOutline) {
  Net n = apex_figure();
  const Net before = n;
  int32_t edge = -3;
  ASSERT_EQ(r16(n, kApexLoop, edge, 50, 100), 0);
  EXPECT_EQ(n.total, 8);
  EXPECT_EQ(n.ecount, 5);
  EXPECT_EQ(n.a(3), 2);
  EXPECT_EQ(n.b(3), 7);
  expect_sound(before, n, "onto a point");
  // Again onto the same point from the same kept end would repeat the edge.
  Net d = apex_figure();
  d.set_edges({1, 7, 7, 4, 2, 8, 8, 5, 3, 6, 2, 7});
  const Net twice = d;
  edge = -3;
  EXPECT_EQ(r16(d, kApexLoop, edge, 50, 100), 3);
  expect_unchanged(twice, d, "repeated edge");

  // Both edges of 8 at once: the first keeps 2, the second keeps 5.
  Net m = apex_figure();
  const I list = {-3, 4};
  const int32_t nl = 2, lc = static_cast<int32_t>(kApexLoop.size());
  const double x = 50, y = 100;
  ASSERT_EQ(QX_IG_R18(m.pts.data(), &m.total, &m.pcap, m.stab.data(), &m.nsb, m.edges.data(),
                      &m.ecount, &m.ecap, kApexLoop.data(), &lc, list.data(), &nl, &x, &y),
            0);
  EXPECT_EQ(m.edge_list(), (I{1, 7, 7, 4, 2, 7, 7, 5, 3, 6}));
  expect_sound(before, m, "list");
  const int32_t none = 0;
  EXPECT_EQ(QX_IG_R18(m.pts.data(), &m.total, &m.pcap, m.stab.data(), &m.nsb, m.edges.data(),
                      &m.ecount, &m.ecap, kApexLoop.data(), &lc, list.data(), &none, &x, &y),
            0);
}

TEST(SectionEditApi, EdgeListFollowsEachEdgeByItsEnds) {
  // The T figure with its edges reordered: 2 (7, 9) first, (8, 5) last.
  // Moving the far ends of both onto (75, 80) on the bottom piece 9 - 6 of
  // the region 7 8 5 6 9 7: the first move splits 9 - 6 at a new point 10
  // and takes edge 2 out of the table (the last edge, (8, 5), takes its
  // number); the second still moves (8, 5), now edge 2, onto 10.
  Net n;
  n.add(30, 90);
  n.add(70, 90);
  n.add(50, 80);
  n.set_edges({1, 4, 7, 9, 2, 7, 7, 8, 3, 9, 9, 6, 8, 5});
  const Net before = n;
  const I loop = {7, 8, 5, 6, 9, 7}, list = {-2, 7};
  const int32_t nl = 2, lc = 6;
  const double x = 75, y = 80;
  ASSERT_EQ(QX_IG_R18(n.pts.data(), &n.total, &n.pcap, n.stab.data(), &n.nsb, n.edges.data(),
                      &n.ecount, &n.ecap, loop.data(), &lc, list.data(), &nl, &x, &y),
            0);
  ASSERT_EQ(n.total, 10);
  EXPECT_EQ(n.st(10), 75);
  EXPECT_EQ(n.edge_list(), (I{1, 4, 10, 5, 2, 7, 7, 8, 3, 9, 9, 10, 10, 6, 7, 10}));
  expect_sound(before, n, "list by ends");
}

TEST(SectionEditApi, MovesCheckTheirArguments) {
  Net n = pinch_figure();
  const Net before = n;
  int32_t edge = -3;
  n.edges[3] = 9;  // an edge names a point beyond the count
  EXPECT_EQ(r16(n, kPinchLoop, edge, 80, 80), QX_ARGUMENT_ERROR);
  EXPECT_EQ(r13(n, 0, 90, 100, 90, 62.5, 90, 62.5, 95, 0.001), QX_ARGUMENT_ERROR);
  n = before;
  EXPECT_EQ(r16(n, {2, 5, 6, -8, 2}, edge, 80, 80), QX_ARGUMENT_ERROR);
  n.ecount = n.ecap + 1;
  EXPECT_EQ(r13(n, 0, 90, 100, 90, 62.5, 90, 62.5, 95, 0.001), QX_ARGUMENT_ERROR);
  n = before;
  n.stab[5] = 8;  // a borehole row beyond the points
  EXPECT_EQ(r13(n, 0, 90, 100, 90, 62.5, 90, 62.5, 95, 0.001), QX_ARGUMENT_ERROR);
  EXPECT_EQ(n.points(), before.points());
}

// ---- adding and deleting edges -------------------------------------------

int32_t r21(Net& n, double x1, double y1, double x2, double y2) {
  return QX_IG_R21(n.pts.data(), &n.total, &n.pcap, n.stab.data(), &n.nsb, &x1, &y1, &x2, &y2,
                   n.edges.data(), &n.ecount, &n.ecap);
}
int32_t r22(Net& n, double x, double y) {
  return QX_IG_R22(n.pts.data(), &n.total, n.stab.data(), &n.nsb, &x, &y, n.edges.data(),
                   &n.ecount);
}

// The edges as a set of point pairs, each smaller number first.
std::vector<std::pair<int32_t, int32_t>> edge_set(const Net& n) {
  std::vector<std::pair<int32_t, int32_t>> s;
  for (int32_t k = 1; k <= n.ecount; ++k)
    s.push_back({std::min(n.a(k), n.b(k)), std::max(n.a(k), n.b(k))});
  std::sort(s.begin(), s.end());
  return s;
}

TEST(SectionEditApi, AddedEdgeSplitsWhatItEndsOnAndDeletingItGivesTheNetworkBack) {
  for (const double dx : {0.0, 5e5}) {
    const double dy = dx == 0 ? 0.0 : 5e6;
    Net n;
    n.shift(dx, dy);
    const Net before = n;
    // 0.05 above the middle boundary: the end goes to (50, 90) and splits
    // it; the other end splits the top boundary.
    ASSERT_EQ(r21(n, 50 + dx, 90.05 + dy, 50 + dx, 100 + dy), 0);
    ASSERT_EQ(n.total, 8);
    EXPECT_NEAR(n.st(7) - dx, 50, 1e-9);
    EXPECT_NEAR(n.el(7) - dy, 90, 1e-9);
    EXPECT_NEAR(n.el(8) - dy, 100, 1e-9);
    EXPECT_EQ(n.ecount, 6);
    EXPECT_EQ(n.a(6), 7);
    EXPECT_EQ(n.b(6), 8);
    for (const auto& [p, q] : {std::pair{2, 7}, {7, 5}, {1, 8}, {8, 4}}) EXPECT_NE(n.find(p, q), 0);
    expect_sound(before, n, "add");
    // Deleting it at its midpoint merges both split points away.
    ASSERT_EQ(r22(n, 50 + dx, 95 + dy), 0);
    EXPECT_EQ(n.total, 6);
    EXPECT_EQ(edge_set(n), edge_set(before));
    EXPECT_EQ(n.points(), before.points());
  }
}

TEST(SectionEditApi, AddedEdgesAndTheirRefusals) {
  struct Case {
    const char* what;
    double x1, y1, x2, y2;
    int32_t status, total, ecount;
  };
  // Over the figure with the edge 7 (40, 95) - 8 (60, 95) added.
  const Case cases[] = {
      {"the edge exists", 40, 95, 60, 95, 0, 8, 4},
      {"exists, given right to left", 60, 95, 40, 95, 0, 8, 4},
      {"one point twice", 40, 95, 40.0005, 95, 0, 8, 4},
      {"continues it end to end", 60, 95, 80, 95, 0, 9, 5},
      {"overlaps it", 50, 95, 70, 95, 2, 8, 4},
      {"crosses the middle boundary", 30, 85, 30, 94, 2, 8, 4},
      {"through its end", 60, 92, 60, 98, 2, 8, 4},
      {"across a column", -10, 95, 10, 95, 4, 8, 4},
      // The new end falls on the middle boundary, on whose line the other
      // end lies: no edge, and no point either.
      {"along the line it falls on", 30, 90.05, 70, 90.05, 0, 8, 4},
  };
  for (const Case& c : cases) {
    Net n;
    ASSERT_EQ(r21(n, 60, 95, 40, 95), 0);
    ASSERT_EQ(n.a(4), 7);  // stored left to right
    EXPECT_EQ(n.st(7), 40);
    const Net before = n;
    EXPECT_EQ(r21(n, c.x1, c.y1, c.x2, c.y2), c.status) << c.what;
    EXPECT_EQ(n.total, c.total) << c.what;
    EXPECT_EQ(n.ecount, c.ecount) << c.what;
    if (c.ecount == 4) expect_unchanged(before, n, c.what);
    expect_sound(before, n, c.what);
  }
  // The edge stored the other way round is not added a second time.
  Net r;
  r.set_edges({1, 4, 5, 2, 3, 6});
  const Net rb = r;
  EXPECT_EQ(r21(r, 0, 90, 100, 90), 0);
  expect_unchanged(rb, r, "reversed");
  // Full tables: the second new end (6), the last split or the edge (1).
  for (const auto& [pc, ec, status] : {std::tuple{7, 40, 6}, std::tuple{40, 4, 1},
                                        std::tuple{40, 5, 1}}) {
    Net f(pc, ec);
    const Net fb = f;
    EXPECT_EQ(r21(f, 50, 90.05, 50, 100), status) << pc << " " << ec;
    expect_unchanged(fb, f, "full");
    // Not even the slots past the counts are written.
    EXPECT_EQ(f.pts, fb.pts);
    EXPECT_EQ(f.edges, fb.edges);
  }
}

TEST(SectionEditApi, DeletionsMergeOnlyStraightAddedPoints) {
  // 7 (50, 90) splits the middle boundary; 8 (50, 80) the bottom one, with
  // a bend at 9 (75, 82) after it; 7 - 8 joins them.
  Net n;
  n.add(50, 90);
  n.add(50, 80);
  n.add(75, 82);
  n.set_edges({1, 4, 2, 7, 7, 5, 3, 8, 8, 9, 9, 6, 7, 8});
  const Net before = n;
  // A foot within 0.1 of an edge's end finds nothing; an orphan goes.
  Net o = n;
  o.add(10, 10);
  ASSERT_EQ(r22(o, 0.05, 90), 0);
  expect_unchanged(before, o, "near an end");
  // 7 becomes straight and goes (9 takes its number); 8 keeps its bend.
  ASSERT_EQ(r22(n, 50, 85), 0);
  EXPECT_EQ(n.total, 8);
  EXPECT_EQ(edge_set(n), (std::vector<std::pair<int32_t, int32_t>>{{1, 4}, {2, 5}, {3, 8}, {6, 7}, {7, 8}}));
  expect_sound(before, n, "bend");
  // A borehole end is never merged: 2 - 5 deleted, 2 and 5 stay.
  ASSERT_EQ(r22(n, 30, 90), 0);
  EXPECT_EQ(n.total, 8);
  EXPECT_EQ(n.ecount, 4);
}

TEST(SectionEditApi, PurgeRemovesOnlyUnusedAddedPoints) {
  Net n;
  n.add(50, 90);
  n.add(70, 90);
  n.set_edges({1, 4, 2, 7, 7, 5, 3, 6});
  const Net before = n;
  ASSERT_EQ(QX_IG_R24(n.pts.data(), &n.total, n.stab.data(), &n.nsb, n.edges.data(), &n.ecount), 0);
  EXPECT_EQ(n.total, 7);
  EXPECT_EQ(n.edge_list(), before.edge_list());
  ASSERT_EQ(QX_IG_R24(n.pts.data(), &n.total, n.stab.data(), &n.nsb, n.edges.data(), &n.ecount), 0);
  EXPECT_EQ(n.total, 7);
  const int32_t bad = -1;
  EXPECT_EQ(QX_IG_R24(n.pts.data(), &n.total, n.stab.data(), &n.nsb, n.edges.data(), &bad),
            QX_ARGUMENT_ERROR);
}

// ---- boundary chains --------------------------------------------------------

struct Chain {
  int32_t status;
  I chain;
  int32_t picked;
};

Chain r15(const Net& n, double x1, double y1, double x2, double y2, int32_t cap = 20) {
  I chain(static_cast<size_t>(cap), -7);
  int32_t count = -7, picked = -7;
  const int32_t rc =
      QX_IG_R15(n.pts.data(), &n.total, n.stab.data(), &n.nsb, n.edges.data(), &n.ecount, &x1, &y1,
                &x2, &y2, chain.data(), &count, &cap, &picked);
  chain.resize(static_cast<size_t>(std::max(count, 0)));
  return {rc, chain, picked};
}

// A T at 7: the middle boundary 2 - 7 (30, 90) - 8 (70, 90) - 5 and the
// bottom one 3 - 9 (50, 80) - 6, with 7 - 9 between them. Edges: 1 (1, 4),
// 2 (2, 7), 3 (7, 8), 4 (8, 5), 5 (3, 9), 6 (9, 6), 7 (7, 9).
Net tee_figure() {
  Net n;
  n.add(30, 90);
  n.add(70, 90);
  n.add(50, 80);
  n.set_edges({1, 4, 2, 7, 7, 8, 8, 5, 3, 9, 9, 6, 7, 9});
  return n;
}

TEST(SectionEditApi, ChainsThroughAPickedPoint) {
  const Net t = tee_figure();
  // At the T the walks turn right (to 8) and left (to 2) off 9 - 7: the
  // boundary that 7 - 9 meets, borehole to borehole.
  Chain c = r15(t, 30, 90.5, 50, 79);
  ASSERT_EQ(c.status, 0);
  EXPECT_EQ(c.chain, (I{5, 8, 7, 2}));
  EXPECT_EQ(c.picked, 7);
  // From the T along 7 - 8: right to 2, left at the T down to 9 and 6.
  c = r15(t, 31, 90, 69, 90);
  ASSERT_EQ(c.status, 0);
  EXPECT_EQ(c.chain, (I{2, 7, 9, 6}));
  EXPECT_EQ(c.picked, 3);
  // Through 8, a point of two edges: the other side lies beyond 7 along the
  // picked edge (stored from 7: negative), turning left at the T.
  c = r15(t, 70, 90, 30, 90);
  ASSERT_EQ(c.status, 0);
  EXPECT_EQ(c.chain, (I{5, 8, 7, 9, 6}));
  EXPECT_EQ(c.picked, -3);
  // A borehole point is never p1: the added point nearest the pick is (8),
  // and it is not joined to 4.
  c = r15(t, 100, 90, 100, 99.9);
  EXPECT_EQ(c.status, 1);
  EXPECT_TRUE(c.chain.empty());
  // Out of room in the first walk.
  EXPECT_EQ(r15(t, 30, 90, 50, 80, 1).status, 2);

  // A closed ring of added points comes from the first walk alone.
  Net r;
  r.add(40, 95);
  r.add(60, 95);
  r.add(50, 93);
  r.set_edges({1, 4, 2, 5, 3, 6, 7, 8, 8, 9, 9, 7});
  c = r15(r, 40, 95, 60, 95);
  ASSERT_EQ(c.status, 0);
  EXPECT_EQ(c.chain, (I{7, 9, 8, 7}));
  // A dangling edge 7 (30, 90) - 10 (50, 95): the walk turns back at 10.
  Net d = tee_figure();
  d.add(50, 95);
  d.set_edges({1, 4, 2, 7, 7, 8, 8, 5, 3, 9, 9, 6, 7, 9, 7, 10});
  c = r15(d, 50, 95, 30, 90);
  ASSERT_EQ(c.status, 0);
  EXPECT_EQ(c.chain, (I{10, 7, 2}));
}

TEST(SectionEditApi, ChainsOfOneRegionSide) {
  struct Case {
    int32_t side;
    I codes;  // per edge of the T figure
    int32_t status;
    I chain, others;
  };
  // The codes of the T's tracing (code along + 1000 * code against; the
  // regions above the middle boundary 1, below it left of 7 - 9 2, right
  // of it 3): 2 - 7 1002, 7 - 8 1003, 7 - 9 3002.
  const I codes = {0, 1002, 1003, 0, 0, 0, 3002};
  const Case cases[] = {
      // Side 1, the region against the edges: 2 - 7 and 7 - 8, the lower
      // boundary of region 1.
      {1, codes, 0, {2, -7, 8, 5}, {7}},
      // Side 2, the region along them: 2 - 7 and 7 - 9, around region 2.
      {2, codes, 0, {3, 9, -7, 2}, {3}},
      {1, {0, 1002, 2003, 0, 0, 0, 3004}, -1, {}, {2, 3, 7}},
  };
  for (const Case& c : cases) {
    Net n = tee_figure();
    I chain(20, -7), at(8, -7);
    int32_t cc = -7, nat = -7, ccap = 20, atcap = 8;
    const double x = 30, y = 90, tol = 0.001;
    const int32_t rc = QX_IG_R19(n.pts.data(), &n.total, n.stab.data(), &n.nsb, n.edges.data(),
                                 c.codes.data(), &n.ecount, &x, &y, &tol, chain.data(), &cc, &ccap,
                                 at.data(), &nat, &atcap, &c.side);
    ASSERT_EQ(rc, c.status) << c.side;
    chain.resize(static_cast<size_t>(std::max(cc, 0)));
    at.resize(static_cast<size_t>(std::max(nat, 0)));
    EXPECT_EQ(chain, c.chain) << c.side;
    EXPECT_EQ(at, c.others) << c.side;
  }
  // Three edges at 7, room for two: 3; a bad side: argument error.
  Net n = tee_figure();
  I codes3(7, 1002), chain(20), at(2);
  int32_t cc = 0, nat = 0, ccap = 20, atcap = 2, side = 1;
  const double x = 30, y = 90, tol = 0.001;
  EXPECT_EQ(QX_IG_R19(n.pts.data(), &n.total, n.stab.data(), &n.nsb, n.edges.data(), codes3.data(),
                      &n.ecount, &x, &y, &tol, chain.data(), &cc, &ccap, at.data(), &nat, &atcap,
                      &side),
            3);
  side = 3;
  EXPECT_EQ(QX_IG_R19(n.pts.data(), &n.total, n.stab.data(), &n.nsb, n.edges.data(), codes3.data(),
                      &n.ecount, &x, &y, &tol, chain.data(), &cc, &ccap, at.data(), &nat, &atcap,
                      &side),
            QX_ARGUMENT_ERROR);
}

// ---- merging and moving points --------------------------------------------

int32_t r23(Net& n, double x1, double y1, double x2, double y2) {
  return QX_IG_R23(n.pts.data(), &n.total, n.stab.data(), &n.nsb, &x1, &y1, &x2, &y2,
                   n.edges.data(), &n.ecount);
}
int32_t r23s(Net& n, double x1, double y1, double x2, double y2) {
  return QX_IG_R23S(n.pts.data(), &n.total, n.stab.data(), &n.nsb, &x1, &y1, &x2, &y2,
                    n.edges.data(), &n.ecount, &n.ecap);
}

TEST(SectionEditApi, MergingAPointIntoAnother) {
  for (const bool strict : {true, false}) {
    // The middle boundary 2 - 7 (40, 92) - 8 (60, 88) - 5.
    Net n;
    n.add(40, 92);
    n.add(60, 88);
    n.set_edges({1, 4, 2, 7, 7, 8, 8, 5, 3, 6});
    const Net before = n;
    ASSERT_EQ(strict ? r23(n, 40, 92, 60, 88) : r23s(n, 40, 92, 60, 88), 0);
    // 7 goes; 8 takes its number.
    ASSERT_EQ(n.total, 7);
    EXPECT_EQ(n.st(7), 60);
    EXPECT_EQ(n.el(7), 88);
    EXPECT_EQ(edge_set(n), (std::vector<std::pair<int32_t, int32_t>>{{1, 4}, {2, 7}, {3, 6}, {5, 7}}));
    expect_sound(before, n, "merge");
  }
  // Picks on one point or on a borehole point: R23 answers 0, R23S 1, and
  // nothing changes.
  for (const auto& [x1, y1, x2, y2] : {std::tuple{40.0, 92.0, 40.05, 92.0},
                                       std::tuple{0.0, 90.0, 40.0, 92.0},
                                       std::tuple{40.0, 92.0, 100.0, 90.0}}) {
    Net n;
    n.add(40, 92);
    n.set_edges({1, 4, 2, 7, 7, 5, 3, 6});
    const Net before = n;
    EXPECT_EQ(r23(n, x1, y1, x2, y2), 0);
    EXPECT_EQ(r23s(n, x1, y1, x2, y2), 1);
    expect_unchanged(before, n, "no merge");
  }
  // A bump 7 (30, 90) - 9 (50, 95) - 8 (70, 90) over the edge 7 - 8: merged
  // into 8, 7 - 9 would run along 7 - 8. R23 refuses; R23S drops the repeat.
  Net b;
  b.add(30, 90);
  b.add(70, 90);
  b.add(50, 95);
  b.set_edges({1, 4, 2, 7, 7, 8, 8, 5, 3, 6, 7, 9, 9, 8});
  const Net bb = b;
  EXPECT_EQ(r23(b, 50, 95, 70, 90), 1);
  expect_unchanged(bb, b, "along");
  ASSERT_EQ(r23s(b, 50, 95, 70, 90), 0);
  EXPECT_EQ(b.total, 8);
  EXPECT_EQ(edge_set(b), (std::vector<std::pair<int32_t, int32_t>>{{1, 4}, {2, 7}, {3, 6}, {5, 8}, {7, 8}}));
  expect_sound(bb, b, "repeat dropped");
}

TEST(SectionEditApi, MovingAPointSplitsTheEdgeItLandsOn) {
  struct Case {
    const char* what;
    double x, y;
    int32_t status, ecount;
  };
  const Case cases[] = {
      {"onto the top boundary", 40, 100, 0, 5},
      {"onto empty ground", 40, 95, 0, 4},
      {"outside the window", 200, 90, 1, 4},
      {"across the bottom", 40, 70, 1, 4},
      {"onto a borehole point", 100, 100, 1, 4},
  };
  for (const Case& c : cases) {
    Net n;
    n.add(40, 92);
    n.set_edges({1, 4, 2, 7, 7, 5, 3, 6});
    const Net before = n;
    EXPECT_EQ(r23s(n, 40, 92, c.x, c.y), c.status) << c.what;
    EXPECT_EQ(n.ecount, c.ecount) << c.what;
    if (c.status != 0) {
      expect_unchanged(before, n, c.what);
      continue;
    }
    EXPECT_EQ(n.st(7), c.x);
    EXPECT_EQ(n.el(7), c.y);
    expect_sound(before, n, c.what);
  }
  Net f(40, 4);
  f.add(40, 92);
  f.set_edges({1, 4, 2, 7, 7, 5, 3, 6});
  const Net fb = f;
  EXPECT_EQ(r23s(f, 40, 92, 40, 100), 2);
  expect_unchanged(fb, f, "full");
}

// ---- rebuilding borehole intervals -------------------------------------------

// Two boreholes at 0 and 100: their boundaries (elevation, code pair of
// field 3, pairing key of field 4), the edges between them, and the
// attributes of every point (added points' fields 0).
struct Cake : Net {
  std::vector<int32_t> attr5;
  Cake(const std::vector<std::tuple<double, int32_t, int32_t>>& left,
       const std::vector<std::tuple<double, int32_t, int32_t>>& right, const I& e,
       int32_t pc = 40)
      : Net(pc, 40), attr5(5 * static_cast<size_t>(pc), 0) {
    total = 0;
    for (const auto& [side, x] : {std::pair{&left, 0.0}, std::pair{&right, 100.0}})
      for (const auto& [z, f3, f4] : *side) {
        attr5[5 * static_cast<size_t>(total) + 2] = f3;
        attr5[5 * static_cast<size_t>(total) + 3] = f4;
        add(x, z);
      }
    const int32_t nl = static_cast<int32_t>(left.size());
    stab = {1, 1, nl, 2, nl + 1, total};
    npoints = total;
    set_edges(e);
  }
  int32_t r32(double factor, int32_t r = 1, int32_t s = 2) {
    return QX_IG_R32(attr5.data(), pts.data(), &total, &pcap, stab.data(), &nsb, &r, &s, &factor,
                     edges.data(), &ecount, &ecap);
  }
};

TEST(SectionEditApi, IntervalsLinkLooseBoundariesWithinTheSlope) {
  // Fully joined: nothing changes, whatever the factor; s <= r neither.
  for (const double f : {0.0, 1.0, 100.0}) {
    Cake c({{100, 1, 1}, {90, 1002, 2}, {80, 2003, 3}}, {{100, 1, 1}, {90, 1002, 2}, {80, 2003, 3}},
           {1, 4, 2, 5, 3, 6});
    const Cake before = c;
    ASSERT_EQ(c.r32(f), 0);
    expect_unchanged(before, c, "joined");
    EXPECT_EQ(c.r32(f, 2, 2), 0);
    EXPECT_EQ(c.r32(f, 2, 1), 0);
    expect_unchanged(before, c, "s <= r");
  }
  // The loose boundaries 2 (0, 92) and 5 (100, 90), layer 1 above both:
  // slope 0.02 links below 0.1 * factor only.
  struct Case {
    double factor;
    int32_t ecount;
  };
  for (const Case& k : {Case{1.0, 3}, Case{0.25, 3}, Case{0.19, 2}, Case{0.0, 2}}) {
    Cake c({{100, 1, 1}, {92, 1002, 2}, {80, 2003, 3}}, {{100, 1, 1}, {90, 1002, 4}, {80, 2003, 3}},
           {1, 4, 3, 6});
    const Cake before = c;
    ASSERT_EQ(c.r32(k.factor), 0) << k.factor;
    EXPECT_EQ(c.ecount, k.ecount) << k.factor;
    if (k.ecount == 3) {
      EXPECT_NE(c.find(2, 5), 0) << k.factor;
    }
    EXPECT_EQ(c.total, 6);
    expect_sound(before, c, "link");
  }
  // One left boundary and two right ones (layer 1 above, layer 2 below):
  // two edges.
  Cake two({{100, 1, 1}, {90, 1002, 2}, {80, 2003, 3}},
           {{100, 1, 1}, {91, 1002, 4}, {89, 2002, 5}, {80, 2003, 3}}, {1, 4, 3, 7});
  const Cake tb = two;
  ASSERT_EQ(two.r32(1.0), 0);
  EXPECT_EQ(two.ecount, 4);
  EXPECT_NE(two.find(2, 5), 0);
  EXPECT_NE(two.find(2, 6), 0);
  expect_sound(tb, two, "two links");
}

TEST(SectionEditApi, IntervalsCloseLensesAndDropCrossingPairs) {
  // A lens of layer 7 in layer 1 on the left (2 (0, 95) and 3 (0, 92)): its
  // tip at 0.4 of the gap, at the mean of the top (100) and the bottom (80)
  // boundaries there.
  const auto lens = [](int32_t pc) {
    return Cake({{100, 1, 1}, {95, 1007, 2}, {92, 7001, 3}, {80, 1003, 4}},
                {{100, 1, 1}, {80, 1003, 4}}, {1, 5, 4, 6}, pc);
  };
  Cake c = lens(40);
  const Cake before = c;
  ASSERT_EQ(c.r32(1.0), 0);
  ASSERT_EQ(c.total, 7);
  EXPECT_NEAR(c.st(7), 40, 1e-6);
  EXPECT_EQ(c.el(7), 90);
  EXPECT_EQ(c.ecount, 4);
  EXPECT_EQ(c.a(3), 2);
  EXPECT_EQ(c.b(3), 7);
  EXPECT_EQ(c.a(4), 3);
  EXPECT_EQ(c.b(4), 7);
  expect_sound(before, c, "lens");
  // No room for the tip: 1.
  Cake full = lens(6);
  EXPECT_EQ(full.r32(1.0), 1);
  // No edge starts at the left top: the interval pass does nothing.
  Cake none({{100, 1, 1}, {95, 1007, 2}, {92, 7001, 3}, {80, 1003, 4}},
            {{100, 1, 1}, {80, 1003, 4}}, {5, 1, 4, 6});
  const Cake nb = none;
  ASSERT_EQ(none.r32(1.0), 0);
  expect_unchanged(nb, none, "no top edge");

  // Pairing keys 1, 2, 3 on both sides: the edge of the pair 2 - 6 runs
  // under layer 1 on the right but over layer 2 on the left while 1 - 5
  // has layer 1 below both: it crosses the layering and goes.
  Cake p({{100, 1, 1}, {90, 1002, 2}, {85, 2002, 7}, {80, 2003, 3}},
         {{100, 1, 1}, {90, 1001, 2}, {80, 1003, 3}}, {1, 5, 2, 6, 4, 7});
  const Cake pb = p;
  ASSERT_EQ(p.r32(0.0), 0);
  EXPECT_EQ(p.find(2, 6), 0);
  EXPECT_NE(p.find(1, 5), 0);
  expect_sound(pb, p, "uncrossed");
  // Rows beyond the table: argument error.
  EXPECT_EQ(p.r32(1.0, 1, 3), QX_ARGUMENT_ERROR);
}

// ---- moved copies -------------------------------------------------------------

// Each edit answers a figure moved to national-grid coordinates as it
// answers the figure: the same status and table, the points moved.
TEST(SectionEditApi, EveryEditAnswersTheSameMoved) {
  struct Edit {
    const char* what;
    std::function<Net()> figure;
    std::function<int32_t(Net&, double, double)> run;
  };
  const std::vector<Edit> edits = {
      {"R13", node_figure,
       [](Net& n, double dx, double dy) {
         return r13(n, dx, 90 + dy, 100 + dx, 90 + dy, 62.5 + dx, 90 + dy, 62.5 + dx, 97 + dy,
                    0.001);
       }},
      {"R16", [] { return pinch_figure(); },
       [](Net& n, double dx, double dy) {
         int32_t e = -3;
         return r16(n, kPinchLoop, e, 80 + dx, 80 + dy) * 100 + e;
       }},
      {"R18", apex_figure,
       [](Net& n, double dx, double dy) {
         const I list = {-3, 4};
         const int32_t nl = 2, lc = static_cast<int32_t>(kApexLoop.size());
         const double x = 50 + dx, y = 100 + dy;
         return QX_IG_R18(n.pts.data(), &n.total, &n.pcap, n.stab.data(), &n.nsb, n.edges.data(),
                          &n.ecount, &n.ecap, kApexLoop.data(), &lc, list.data(), &nl, &x, &y);
       }},
      {"R21", [] { return Net(); },
       [](Net& n, double dx, double dy) { return r21(n, 50 + dx, 90.05 + dy, 50 + dx, 100 + dy); }},
      {"R22", tee_figure, [](Net& n, double dx, double dy) { return r22(n, 40 + dx, 85.02 + dy); }},
      {"R15", tee_figure,
       [](Net& n, double dx, double dy) {
         const Chain c = r15(n, 30 + dx, 90.5 + dy, 50 + dx, 79 + dy);
         int32_t h = c.status * 1000 + c.picked;
         for (const int32_t v : c.chain) h = h * 31 + v;
         return h;
       }},
      {"R19", tee_figure,
       [](Net& n, double dx, double dy) {
         const I codes = {0, 1002, 1003, 0, 0, 0, 3002};
         I chain(20), at(8);
         int32_t cc = 0, nat = 0, ccap = 20, atcap = 8, side = 2;
         const double x = 30 + dx, y = 90 + dy, tol = 0.001;
         int32_t h = QX_IG_R19(n.pts.data(), &n.total, n.stab.data(), &n.nsb, n.edges.data(),
                               codes.data(), &n.ecount, &x, &y, &tol, chain.data(), &cc, &ccap,
                               at.data(), &nat, &atcap, &side);
         for (int32_t k = 0; k < cc; ++k) h = h * 31 + chain[static_cast<size_t>(k)];
         return h;
       }},
      {"R23", tee_figure, [](Net& n, double dx, double dy) { return r23(n, 70 + dx, 90 + dy, 30 + dx, 90 + dy); }},
      {"R23S", tee_figure,
       [](Net& n, double dx, double dy) { return r23s(n, 70 + dx, 90 + dy, 85 + dx, 100 + dy); }},
  };
  for (const Edit& ed : edits) {
    Net a = ed.figure(), b = ed.figure();
    b.shift(5e5, 5e6);
    const int32_t sa = ed.run(a, 0, 0), sb = ed.run(b, 5e5, 5e6);
    EXPECT_EQ(sa, sb) << ed.what;
    EXPECT_EQ(a.total, b.total) << ed.what;
    EXPECT_EQ(a.edge_list(), b.edge_list()) << ed.what;
    b.shift(-5e5, -5e6);
    for (int32_t k = 0; k < 2 * std::min(a.total, b.total); ++k)
      EXPECT_NEAR(a.pts[static_cast<size_t>(k)], b.pts[static_cast<size_t>(k)], 1e-6) << ed.what;
  }
  // The interval rebuild: the lens figure moved.
  const auto lens = [] {
    return Cake({{100, 1, 1}, {95, 1007, 2}, {92, 7001, 3}, {80, 1003, 4}},
                {{100, 1, 1}, {80, 1003, 4}}, {1, 5, 4, 6});
  };
  Cake a = lens(), b = lens();
  b.shift(5e5, 5e6);
  EXPECT_EQ(a.r32(1.0), b.r32(1.0));
  ASSERT_EQ(a.total, b.total);
  EXPECT_EQ(a.edge_list(), b.edge_list());
  b.shift(-5e5, -5e6);
  for (int32_t k = 0; k < 2 * a.total; ++k)
    EXPECT_NEAR(a.pts[static_cast<size_t>(k)], b.pts[static_cast<size_t>(k)], 1e-6);
}

}  // namespace

}  // namespace tarvik::test_api_sections_edit
