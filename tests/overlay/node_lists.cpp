// Noding two lists against each other: the three drivers and their crossing
// inserters.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "overlay/node_lists.hpp"
#include "overlay/overlay.hpp"
#include "support/fast_plain.hpp"
#include "support/polylines.hpp"
#include "support/tables.hpp"

namespace tarvik::test_overlay_node_lists {

using namespace support;

namespace {

constexpr f64 kTol = 0.001;

enum class Which { kLists, kListsB, k3d };

i32 node(Which w, Table& t, List& a, List& b, f64 z0 = -5.0) {
  i32 status = -99;
  switch (w) {
    case Which::kLists:
      status = OVL_NODE_LISTS(t.pt.data(), kLd, kIx, kIy, kIz, t.n, t.nmax, a.v.data(), a.n, a.cap,
                              b.v.data(), b.n, b.cap, kTol);
      break;
    case Which::kListsB:
      OVL_NODE_LISTS_B(t.pt.data(), kLd, kIx, kIy, kIz, t.n, t.nmax, a.v.data(), a.n, a.cap,
                       b.v.data(), b.n, b.cap, status, kTol);
      break;
    case Which::k3d:
      OVL_NODE_3D(t.pt.data(), kLd, kIx, kIy, kIz, t.n, t.nmax, a.v.data(), a.n, a.cap, b.v.data(),
                  b.n, b.cap, status, z0, 0, kTol);
      break;
  }
  return status;
}

// Ring B = 3-4-5-6-3 around (0,0)..(10,10); line A = 1-2 from (-5,5) to
// (5,5) crosses its left side 6-3 at (0,5).
struct LineAndRing {
  Table t{10};
  LineAndRing() {
    t.add(-5, 5, 100);
    t.add(5, 5, 200);
    t.add(0, 0, 10);
    t.add(10, 0, 10);
    t.add(10, 10, 10);
    t.add(0, 10, 30);
  }
  List a{{1, 2}, 6};
  List b{{3, 4, 5, 6, 3}, 10};
};

}  // namespace

TEST(NodeLists, LineCrossingARing) {
  for (Which w : {Which::kLists, Which::kListsB, Which::k3d}) {
    SCOPED_TRACE(static_cast<int>(w));
    LineAndRing f;
    EXPECT_EQ(node(w, f.t, f.a, f.b), 0);
    ASSERT_EQ(f.t.n, 7);
    EXPECT_DOUBLE_EQ(f.t.x(7), 0.0);
    EXPECT_DOUBLE_EQ(f.t.y(7), 5.0);
    EXPECT_EQ(f.a.used(), (std::vector<i32>{1, 7, 2}));
    EXPECT_EQ(f.b.used(), (std::vector<i32>{3, 4, 5, 6, 7, 3}));
    // A's height halfway is 150, B's 20: the plain drivers take the mean, the
    // 3-D driver A's height.
    EXPECT_DOUBLE_EQ(f.t.z(7), w == Which::k3d ? 150.0 : 85.0);
  }
}

TEST(NodeLists, FullTableOrListStops) {
  for (Which w : {Which::kLists, Which::kListsB, Which::k3d}) {
    SCOPED_TRACE(static_cast<int>(w));
    LineAndRing f;
    f.t.nmax = f.t.n;
    EXPECT_EQ(node(w, f.t, f.a, f.b), 3);
    EXPECT_EQ(f.t.n, 6);
    EXPECT_EQ(f.a.used(), (std::vector<i32>{1, 2}));
    EXPECT_EQ(f.b.used(), (std::vector<i32>{3, 4, 5, 6, 3}));

    LineAndRing g;
    g.a.cap = 2;  // A full, B with room
    EXPECT_EQ(node(w, g.t, g.a, g.b), 1);
    EXPECT_EQ(g.t.n, 6);
    EXPECT_EQ(g.b.used(), (std::vector<i32>{3, 4, 5, 6, 3}));

    LineAndRing h;
    h.b.cap = 5;
    EXPECT_EQ(node(w, h.t, h.a, h.b), 2);
    EXPECT_EQ(h.a.used(), (std::vector<i32>{1, 2}));
  }
}

TEST(NodeLists, TouchingAndOverlapGiveNoNewPoints) {
  Table t(10);
  t.add(0, 0);
  t.add(10, 0);
  t.add(5, 0);
  t.add(15, 0);
  t.add(20, 0);
  t.add(7, 5);
  // A = (0,0)-(10,0), B = (5,0)-(15,0)-(20,0): B's start inside A, A's end
  // inside B's first segment.
  List a({1, 2}, 6), b({3, 4, 5}, 6);
  EXPECT_EQ(node(Which::kLists, t, a, b), 0);
  EXPECT_EQ(t.n, 6);
  EXPECT_EQ(a.used(), (std::vector<i32>{1, 3, 2}));
  EXPECT_EQ(b.used(), (std::vector<i32>{3, 2, 4, 5}));

  // A vertex of A lying on a segment of B.
  List c({6, 3}, 6), d({1, 2}, 6);  // (7,5) down to (5,0) on (0,0)-(10,0)
  EXPECT_EQ(node(Which::kLists, t, c, d), 0);
  EXPECT_EQ(c.used(), (std::vector<i32>{6, 3}));
  EXPECT_EQ(d.used(), (std::vector<i32>{1, 3, 2}));
  EXPECT_EQ(t.n, 6);

  // Lists that already share their meeting point are left alone.
  List e({1, 3, 2}, 6), g({6, 3, 4}, 6);
  EXPECT_EQ(node(Which::kListsB, t, e, g), 0);
  EXPECT_EQ(e.used(), (std::vector<i32>{1, 3, 2}));
  EXPECT_EQ(g.used(), (std::vector<i32>{6, 3, 4}));
}

TEST(NodeLists, TouchingIntoAFullListStops) {
  Table t(10);
  t.add(0, 0);
  t.add(10, 0);
  t.add(5, 0);
  t.add(7, 5);
  for (Which w : {Which::kLists, Which::kListsB, Which::k3d}) {
    SCOPED_TRACE(static_cast<int>(w));
    // A's end 3 = (5, 0) lies inside B's segment (0,0)-(10,0): B is full.
    List a({4, 3}, 6), b({1, 2}, 2);
    EXPECT_EQ(node(w, t, a, b), 2);
    EXPECT_EQ(a.used(), (std::vector<i32>{4, 3}));
    EXPECT_EQ(b.used(), (std::vector<i32>{1, 2}));
    // The same lists swapped: B's end lies inside A's segment, A is full.
    List c({1, 2}, 2), d({4, 3}, 6);
    EXPECT_EQ(node(w, t, c, d), 1);
    EXPECT_EQ(c.used(), (std::vector<i32>{1, 2}));
    EXPECT_EQ(d.used(), (std::vector<i32>{4, 3}));
    EXPECT_EQ(t.n, 4);
  }
}

TEST(NodeLists, ShortSegmentsAreSkippedOnlyByTheFirstDriver) {
  Table t(10);
  t.add(0, 0);
  t.add(10, 0);
  t.add(5, 0.0009);  // 3: on B within tol
  t.add(5, 0.0014);  // 4: 3-4 is 0.0005 long and stands on B at 3
  for (Which w : {Which::kLists, Which::kListsB}) {
    List a({3, 4}, 6), b({1, 2}, 6);
    EXPECT_EQ(node(w, t, a, b), 0);
    EXPECT_EQ(b.used(),
              w == Which::kLists ? (std::vector<i32>{1, 2}) : (std::vector<i32>{1, 3, 2}));
  }
  // A segment with equal numbers is skipped by the others.
  List a({3, 3}, 6), b({1, 2}, 6);
  EXPECT_EQ(node(Which::kListsB, t, a, b), 0);
  EXPECT_EQ(b.used(), (std::vector<i32>{1, 2}));
}

TEST(NodeLists, ThreeDDriverReusesAPointAtTheCrossing) {
  for (Which w : {Which::kLists, Which::k3d}) {
    SCOPED_TRACE(static_cast<int>(w));
    Table t(10);
    t.add(0, 0, 0);
    t.add(10, 10, 10);
    t.add(0, 10, 0);
    t.add(10, 0, 0);
    t.add(5, 5.0004, 77);  // 5: within tol of the crossing (5, 5)
    List a({1, 2}, 6), b({3, 4}, 6);
    EXPECT_EQ(node(w, t, a, b), 0);
    const i32 p = w == Which::k3d ? 5 : 6;
    EXPECT_EQ(t.n, w == Which::k3d ? 5 : 6);
    EXPECT_EQ(a.used(), (std::vector<i32>{1, p, 2}));
    EXPECT_EQ(b.used(), (std::vector<i32>{3, p, 4}));
    EXPECT_DOUBLE_EQ(t.z(5), 77.0);  // a reused point keeps its height
  }
}

TEST(NodeLists, ThreeDDriverWithoutZRowIgnoresTheGivenHeight) {
  Table t(10);
  t.add(0, 0);
  t.add(10, 10);
  t.add(0, 10);
  t.add(10, 0);
  t.at(kIz, 5) = 99.0;
  List a({1, 2}, 6), b({3, 4}, 6);
  i32 status = -99;
  OVL_NODE_3D(t.pt.data(), kLd, kIx, kIy, 0, t.n, t.nmax, a.v.data(), a.n, a.cap, b.v.data(), b.n,
              b.cap, status, -5.0, 0, kTol);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(t.n, 5);
  EXPECT_EQ(t.z(5), 99.0);
}

TEST(NodeLists, CrossingInsertersRejectUnknownCodes) {
  Table t(4);
  t.add(0, 0);
  t.add(1, 0);
  t.add(2, 0);
  t.add(3, 0);
  List a({1, 2}, 6), b({3, 4}, 6);
  i32 posA = 1, posB = 1, status = 0;
  OVL_NODE_LIST_INSERT(t.pt.data(), kLd, kIx, kIy, kIz, t.n, t.nmax, 0, 0, a.v.data(), posA, a.n,
                       a.cap, b.v.data(), posB, b.n, b.cap, status, 11);
  EXPECT_EQ(status, -1);
  OVL_NODE_3D_INSERT(t.pt.data(), kLd, kIx, kIy, kIz, t.n, t.nmax, 0, 0, a.v.data(), posA, a.n,
                     a.cap, b.v.data(), posB, b.n, b.cap, status, 11, 0.0, 0, kTol);
  EXPECT_EQ(status, -1);
  EXPECT_EQ(a.used(), (std::vector<i32>{1, 2}));
  EXPECT_EQ(b.used(), (std::vector<i32>{3, 4}));
}

namespace {

// Two lists over one point table with heights, with room for `extra` more
// points and `room` more entries in each list.
struct TwoLists {
  std::vector<f64> pt;
  i32 n = 0, nmax = 0;
  std::vector<i32> a, b;
  i32 na = 0, nb = 0, capa = 0, capb = 0;
  i32 status = -99;
};

TwoLists make_lists(const std::vector<f64>& xy, std::vector<i32> a, std::vector<i32> b, i32 extra,
                    i32 room) {
  TwoLists c;
  c.n = static_cast<i32>(xy.size() / 2);
  c.nmax = c.n + extra;
  c.pt.assign(3 * static_cast<size_t>(c.nmax), -1.0);
  for (i32 k = 0; k < c.n; ++k) {
    c.pt[3 * k] = xy[2 * k];
    c.pt[3 * k + 1] = xy[2 * k + 1];
    c.pt[3 * k + 2] = k % 7 == 3 ? kNoValue : 0.5 * k;
  }
  c.na = static_cast<i32>(a.size());
  c.nb = static_cast<i32>(b.size());
  c.capa = c.na + room;
  c.capb = c.nb + room;
  a.resize(c.capa, -777);
  b.resize(c.capb, -777);
  c.a = a;
  c.b = b;
  return c;
}

::testing::AssertionResult same_lists(const TwoLists& f, const TwoLists& p) {
  if (f.status != p.status)
    return ::testing::AssertionFailure() << "status " << f.status << " and " << p.status;
  if (f.n != p.n || f.na != p.na || f.nb != p.nb)
    return ::testing::AssertionFailure() << "counts differ";
  if (f.a != p.a || f.b != p.b) return ::testing::AssertionFailure() << "lists differ";
  return same_bits(f.pt, p.pt);
}

void run(Which w, bool fast, TwoLists& c, i32 iz, f64 tol) {
  f64* pt = c.pt.data();
  switch (w) {
    case Which::kLists:
      c.status = (fast ? OVL_NODE_LISTS : OVL_NODE_LISTS_plain)(pt, kLd, kIx, kIy, iz, c.n, c.nmax,
                                                                c.a.data(), c.na, c.capa,
                                                                c.b.data(), c.nb, c.capb, tol);
      break;
    case Which::kListsB:
      (fast ? OVL_NODE_LISTS_B : OVL_NODE_LISTS_B_plain)(pt, kLd, kIx, kIy, iz, c.n, c.nmax,
                                                         c.a.data(), c.na, c.capa, c.b.data(), c.nb,
                                                         c.capb, c.status, tol);
      break;
    case Which::k3d:
      (fast ? OVL_NODE_3D : OVL_NODE_3D_plain)(pt, kLd, kIx, kIy, iz, c.n, c.nmax, c.a.data(), c.na,
                                               c.capa, c.b.data(), c.nb, c.capb, c.status, -5.0, 0,
                                               tol);
      break;
  }
}

}  // namespace

// The indexed drivers against their plain references: lists A and B from
// the support polylines (the two parts of a zigzag pair, halves of walks
// over the corpus clouds with survey coordinates, duplicates and collinear
// runs), a spiral and a zigzag each against one long segment that they
// cross many times, with several tolerances, with and without a z row, and
// with too little room in a list or the table, or none in the lists.
TEST(NodeLists, IndexedEqualsPlain) {
  std::vector<std::pair<std::string, TwoLists>> cases;
  struct Room {
    i32 extra, room;
  };
  const Room rooms[] = {{3000, 3000}, {4, 3000}, {3000, 6}, {3000, 0}};
  for (const Polyline& p : polylines(200)) {
    const auto [a, b] = halves(p);
    for (const Room r : rooms) cases.push_back({p.name, make_lists(p.xy, a, b, r.extra, r.room)});
  }
  for (const Polyline& p : {spiral_line(200), zigzag_line(200, 0.0, false)}) {
    std::vector<f64> xy = p.xy;
    const f64 y = p.name == "spiral" ? 0.37 : 1.0;
    xy.insert(xy.end(), {-40.0, y, 240.0, y + 0.001});
    const i32 m = p.points();
    for (const Room r : rooms)
      cases.push_back({p.name + "_line", make_lists(xy, p.list, {m + 1, m + 2}, r.extra, r.room)});
  }
  for (const auto& [name, input] : cases) {
    for (const Which w : {Which::kLists, Which::kListsB, Which::k3d}) {
      for (const f64 tol : {1e-9, 0.001, 0.3}) {
        for (const i32 iz : {kIz, 0}) {
          SCOPED_TRACE(::testing::Message()
                       << name << ", driver " << static_cast<int>(w) << ", tol " << tol << ", iz "
                       << iz << ", room " << input.capa - input.na);
          EXPECT_TRUE(fast_equals_plain(
              input, [&](TwoLists& c) { run(w, true, c, iz, tol); },
              [&](TwoLists& c) { run(w, false, c, iz, tol); }, same_lists));
        }
      }
    }
  }
}

// Lists with little or no spare room (the exact room their result needs,
// as a caller sizes them from an earlier call) are noded by the indexed scan
// to the end: its nodes are as many as each list can hold, so they never
// run short of an insertion a list could take. A is a wavy closed ring of
// 300 vertices (radius 100 + 5 sin(7 t)); B a line across it, which crosses
// it twice, one new point in each list per crossing, or a line beside it,
// which changes nothing. With room for one entry per list the first
// crossing is made and the second stops with status 1 (no room in A);
// without room the first one does. The results are the plain scan's, at the
// origin and in national-grid coordinates.
// The indexed noding of a pair of lists, checked to run indexed to the end
// (no hand-over) and to give the plain scan's lists.
TwoLists indexed_to_the_end(const TwoLists& input) {
  TwoLists fast = input, plain = input;
  const detail::IndexedScanPaths before = detail::node_lists_paths();
  run(Which::kLists, true, fast, kIz, kTol);
  const detail::IndexedScanPaths after = detail::node_lists_paths();
  EXPECT_EQ(after.indexed - before.indexed, 1);
  EXPECT_EQ(after.handed_over - before.handed_over, 0);
  run(Which::kLists, false, plain, kIz, kTol);
  EXPECT_TRUE(same_lists(fast, plain));
  return fast;
}

TEST(NodeLists, ListsWithoutSpareRoomAreNodedByTheIndexToTheEnd) {
  constexpr f64 kTwoPi = 6.283185307179586;
  for (const f64 c : {0.0, 1.0}) {
    const f64 cx = 5e5 * c, cy = 5e6 * c;
    std::vector<f64> xy;
    std::vector<i32> ring;
    for (i32 i = 0; i < 300; ++i) {
      const f64 t = kTwoPi * i / 300, r = 100.0 + 5.0 * std::sin(7.0 * t);
      xy.insert(xy.end(), {cx + r * std::cos(t), cy + r * std::sin(t)});
      ring.push_back(i + 1);
    }
    ring.push_back(1);
    for (const bool across : {true, false}) {
      std::vector<f64> pts = xy;
      const f64 y0 = across ? 0.3 : 150.0;
      pts.insert(pts.end(), {cx - 150.0, cy + y0, cx + 150.0, cy + y0 + 0.2});
      for (const i32 room : {0, 1, 2, 3}) {
        SCOPED_TRACE(::testing::Message() << "at " << cx << (across ? ", across" : ", beside")
                                          << ", room " << room);
        const TwoLists input = make_lists(pts, ring, {301, 302}, 10, room);
        const TwoLists fast = indexed_to_the_end(input);
        const i32 made = across ? std::min(room, 2) : 0;
        EXPECT_EQ(fast.status, across && room < 2 ? 1 : 0);
        EXPECT_EQ(fast.n, input.n + made);
        EXPECT_EQ(fast.na, input.na + made);
        EXPECT_EQ(fast.nb, input.nb + made);
      }
      // One list full, the other with room far beyond its node storage
      // (which is capped below its capacity): each list's hand-over is
      // decided by its own room, so the full one keeps the index too.
      for (const auto& [room_a, room_b] : {std::pair{0, 3000}, std::pair{3000, 0}}) {
        SCOPED_TRACE(::testing::Message() << "at " << cx << (across ? ", across" : ", beside")
                                          << ", room of A " << room_a << ", of B " << room_b);
        TwoLists input = make_lists(pts, ring, {301, 302}, 10, 0);
        input.capa = input.na + room_a;
        input.capb = input.nb + room_b;
        input.a.resize(input.capa, -777);
        input.b.resize(input.capb, -777);
        const TwoLists fast = indexed_to_the_end(input);
        // A crossing needs room in both lists.
        EXPECT_EQ(fast.status != 0, across);
      }
    }
  }
}

}  // namespace tarvik::test_overlay_node_lists
