// Noding of two contour boundaries: one number per place, crossings, snapping
// and repeat removal.
#include "overlay/contours/node_bounds.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <random>
#include <utility>
#include <vector>

#include "base/scratch.hpp"
#include "support/lattice_lists.hpp"
#include "support/tables.hpp"
#include "support/wavy_rings.hpp"

namespace tarvik::test_overlay_contours_node_bounds {

using namespace support;

namespace {

constexpr f64 kTol = 0.001;

i32 node_bounds(Table& t, List& a, List& b) {
  i32 status = -99;
  OVL_NODE_BOUNDARIES(t.pt.data(), kLd, kIx, kIy, t.n, t.nmax, a.v.data(), a.n, a.cap, b.v.data(),
                      b.n, b.cap, status, kTol);
  return status;
}

// Clockwise square with lower left corner (x0, y0).
std::vector<i32> square(Table& t, f64 x0, f64 y0, f64 side) {
  const i32 p = t.add(x0, y0), q = t.add(x0, y0 + side), r = t.add(x0 + side, y0 + side),
            s = t.add(x0 + side, y0);
  return {p, q, r, s, p};
}

// A noding into t, a1 and b1 and its twin into t2, a2 and b2 left the same
// lists and point tables.
void expect_same_noding(const Table& t, const List& a1, const List& b1, const Table& t2,
                        const List& a2, const List& b2, const ::testing::Message& where) {
  EXPECT_EQ(a1.used(), a2.used()) << where;
  EXPECT_EQ(b1.used(), b2.used()) << where;
  EXPECT_EQ(t.n, t2.n) << where;
  EXPECT_EQ(t.pt, t2.pt) << where;
}

// Point q stands once in list a and once in list b.
void expect_once_in_both(const List& a, const List& b, i32 q, const ::testing::Message& where) {
  EXPECT_EQ(std::count(a.v.begin(), a.v.begin() + a.n, q), 1) << where << " " << q;
  EXPECT_EQ(std::count(b.v.begin(), b.v.begin() + b.n, q), 1) << where << " " << q;
}

}  // namespace

TEST(NodeBoundaries, OverlappingSquaresShareTheirTwoCrossings) {
  Table t(20);
  const auto sa = square(t, 0, 0, 10);  // 1..4
  const auto sb = square(t, 5, 5, 10);  // 5..8
  t.at(kIz, 1) = 77.0;
  List a(sa, 12), b(sb, 12);
  EXPECT_EQ(node_bounds(t, a, b), 0);
  ASSERT_EQ(t.n, 10);
  // A's top edge (0,10)-(10,10) meets B's left edge at (5, 10), A's right
  // edge meets B's bottom edge at (10, 5).
  EXPECT_EQ(a.used(), (std::vector<i32>{1, 2, 9, 3, 10, 4, 1}));
  EXPECT_EQ(b.used(), (std::vector<i32>{5, 9, 6, 7, 8, 10, 5}));
  EXPECT_EQ(t.x(9), 5.0);
  EXPECT_EQ(t.y(9), 10.0);
  EXPECT_EQ(t.x(10), 10.0);
  EXPECT_EQ(t.y(10), 5.0);
}

TEST(NodeBoundaries, SharedEdgeUnderOtherNumbersTakesTheSmallerNumbers) {
  Table t(20);
  const auto sa = square(t, 0, 0, 10);  // 1 (0,0), 2 (0,10), 3 (10,10), 4 (10,0)
  // B to the right of A, sharing the side x = 10 under its own numbers.
  const i32 b1 = t.add(10, 0), b2 = t.add(10, 10), b3 = t.add(20, 10), b4 = t.add(20, 0);
  List a(sa, 12), b({b1, b2, b3, b4, b1}, 12);
  EXPECT_EQ(node_bounds(t, a, b), 0);
  EXPECT_EQ(t.n, 8);  // the common side is an equal segment: nothing new
  EXPECT_EQ(a.used(), sa);
  EXPECT_EQ(b.used(), (std::vector<i32>{4, 3, b3, b4, 4}));
}

TEST(NodeBoundaries, VertexOnTheOtherRingAndRepeatsCollapse) {
  Table t(20);
  const auto sa = square(t, 0, 0, 10);
  // B's first vertex lies 0.0004 outside A's right side: it goes into that
  // side. B also holds two entries at one place (6 and 7), which collapse.
  const i32 b1 = t.add(10.0004, 5), b2 = t.add(15, 8), b3 = t.add(15, 2), b4 = t.add(15.0002, 2);
  List a(sa, 12), b({b1, b2, b3, b4, b1}, 12);
  EXPECT_EQ(node_bounds(t, a, b), 0);
  EXPECT_EQ(t.n, 8);
  EXPECT_EQ(a.used(), (std::vector<i32>{1, 2, 3, b1, 4, 1}));
  EXPECT_EQ(b.used(), (std::vector<i32>{b1, b2, b3, b1}));
}

TEST(NodeBoundaries, FullTableStopsBeforeSnappingAndRepeatRemoval) {
  Table t(20);
  const auto sa = square(t, 0, 0, 10);
  const auto sb = square(t, 5, 5, 10);
  // A repeated entry in A that the repeat removal would collapse.
  List a({1, 2, 2, 3, 4, 1}, 12), b(sb, 12);
  t.nmax = t.n + 1;  // room for one of the two crossings
  EXPECT_EQ(node_bounds(t, a, b), 3);
  EXPECT_EQ(t.n, 9);
  EXPECT_EQ(a.used(), (std::vector<i32>{1, 2, 2, 9, 3, 4, 1}));

  // A list full at the first crossing: 1 (A) or 2 (B).
  Table u(20);
  const auto ua = square(u, 0, 0, 10);
  const auto ub = square(u, 5, 5, 10);
  List c(ua, 5), d(ub, 12);
  EXPECT_EQ(node_bounds(u, c, d), 1);
  List e(ua, 12), f(ub, 5);
  EXPECT_EQ(node_bounds(u, e, f), 2);
}

TEST(NodeBoundaries, UnifyKeepsTheLastSmallerNumberAndWorksAcrossLists) {
  // Points 1, 2, 3 at one place; the list 3 1 2: position 1 (3) meets 1 and
  // 2 later, both smaller, and ends with the last of them in list order.
  Table t(10);
  t.add(1, 1);
  t.add(1.0002, 1);
  t.add(1, 1.0003);
  std::vector<i32> l{3, 1, 2};
  EXPECT_EQ(OVL_UNIFY_SAME_POINTS(t.pt.data(), kLd, kIx, kIy, l.data(), 3, kTol), 0);
  EXPECT_EQ(l, (std::vector<i32>{2, 1, 1}));

  // Across lists: A(1) = 2 takes 1 and turns B's 3 into 2; A(3) = 3 then
  // meets 1, 2 and 2 and keeps the last of them.
  std::vector<i32> a{2, 0, 3}, b{1, 3, 0, 2};
  EXPECT_EQ(OVL_UNIFY_SAME_POINTS_AB(t.pt.data(), kLd, kIx, kIy, a.data(), 3, b.data(), 4, kTol),
            0);
  EXPECT_EQ(a, (std::vector<i32>{1, 0, 2}));
  EXPECT_EQ(b, (std::vector<i32>{1, 2, 0, 2}));
}

namespace {

// Runs f(seed) for seeds 1..n.
template <class F>
void for_seeds(F f, std::uint32_t n = 40) {
  for (std::uint32_t seed = 1; seed <= n; ++seed) f(seed);
}

}  // namespace

// The grid twins of the unification and of the pair scan give what the plain
// scans give, entry for entry and bit for bit.
TEST(NodeBoundaries, UnificationEqualsThePlainScans) {
  for_seeds([](std::uint32_t seed) {
    LatticeScene s(seed, 300, 250);
    std::vector<i32> a1 = s.a, a2 = s.a, b1 = s.b, b2 = s.b;
    const i32 na = static_cast<i32>(a1.size()), nb = static_cast<i32>(b1.size());
    OVL_UNIFY_SAME_POINTS(s.t.pt.data(), kLd, kIx, kIy, a1.data(), na, kTol);
    OVL_UNIFY_SAME_POINTS_plain(s.t.pt.data(), kLd, kIx, kIy, a2.data(), na, kTol);
    ASSERT_EQ(a1, a2) << seed;
    OVL_UNIFY_SAME_POINTS_AB(s.t.pt.data(), kLd, kIx, kIy, a1.data(), na, b1.data(), nb, kTol);
    OVL_UNIFY_SAME_POINTS_AB_plain(s.t.pt.data(), kLd, kIx, kIy, a2.data(), na, b2.data(), nb,
                                   kTol);
    ASSERT_EQ(a1, a2) << seed;
    ASSERT_EQ(b1, b2) << seed;
  });
}

TEST(NodeBoundaries, BoundaryNodingEqualsThePlainScans) {
  // Room to spare, little room in the lists or the table, and node storage
  // that runs out midway (the fast scan then hands over to the plain one).
  struct Room {
    i32 extra, table, nodes;
  };
  for_seeds(
      [](std::uint32_t seed) {
        for (const Room room : {Room{4000, 3000, 1 << 20}, Room{40, 3000, 1 << 20},
                                Room{3, 5, 1 << 20}, Room{0, 3000, 1 << 20}, Room{4000, 3000, 0}}) {
          LatticeScene s1(seed, 100 + 5 * static_cast<i32>(seed), 80 + 4 * static_cast<i32>(seed));
          LatticeScene s2 = s1;
          const i32 capA = static_cast<i32>(s1.a.size()) + room.extra;
          const i32 capB = static_cast<i32>(s1.b.size()) + room.extra;
          List a1(s1.a, capA), b1(s1.b, capB), a2(s2.a, capA), b2(s2.b, capB);
          s1.t.nmax = s2.t.nmax = s1.t.n + room.table;
          // A node limit of 0 means: B's entries and a few more.
          const i32 limit = room.nodes > 0 ? room.nodes : b1.n + 7;
          i32 st1 = -9, st2 = -9;
          detail::node_boundaries_limited(s1.t.pt.data(), kLd, kIx, kIy, s1.t.n, s1.t.nmax,
                                          a1.v.data(), a1.n, a1.cap, b1.v.data(), b1.n, b1.cap, st1,
                                          kTol, limit);
          OVL_NODE_BOUNDARIES_plain(s2.t.pt.data(), kLd, kIx, kIy, s2.t.n, s2.t.nmax, a2.v.data(),
                                    a2.n, a2.cap, b2.v.data(), b2.n, b2.cap, st2, kTol);
          ASSERT_EQ(st1, st2) << seed << " " << room.extra;
          ASSERT_EQ(a1.used(), a2.used()) << seed << " " << room.extra;
          ASSERT_EQ(b1.used(), b2.used()) << seed << " " << room.extra;
          ASSERT_EQ(s1.t.n, s2.t.n) << seed;
          ASSERT_EQ(s1.t.pt, s2.t.pt) << seed;
        }
      },
      12);
}

namespace {

// The pair w noded by the fast and by the plain routine, with room for 400
// more points and entries in each list: the same status, lists, count and
// points. The fast routine's lists A and B are handed back.
std::pair<std::vector<i32>, std::vector<i32>> expect_noded_as_plain(
    const support::WavyPair& w, f64 tol, const ::testing::Message& where) {
  const i32 room = 400;
  std::vector<f64> pt1 = w.pt.xy;
  const i32 n0 = static_cast<i32>(pt1.size() / 2), nmax = n0 + room;
  pt1.resize(2 * static_cast<size_t>(nmax), 0.0);
  std::vector<f64> pt2 = pt1;
  const i32 capA = static_cast<i32>(w.a.size()) + room;
  const i32 capB = static_cast<i32>(w.b.size()) + room;
  List a1(w.a, capA), b1(w.b, capB), a2(w.a, capA), b2(w.b, capB);
  i32 n1 = n0, n2 = n0, st1 = -9, st2 = -9;
  OVL_NODE_BOUNDARIES(pt1.data(), 2, 1, 2, n1, nmax, a1.v.data(), a1.n, a1.cap, b1.v.data(), b1.n,
                      b1.cap, st1, tol);
  OVL_NODE_BOUNDARIES_plain(pt2.data(), 2, 1, 2, n2, nmax, a2.v.data(), a2.n, a2.cap, b2.v.data(),
                            b2.n, b2.cap, st2, tol);
  EXPECT_EQ(st1, st2) << where;
  EXPECT_EQ(a1.used(), a2.used()) << where;
  EXPECT_EQ(b1.used(), b2.used()) << where;
  EXPECT_EQ(n1, n2) << where;
  EXPECT_EQ(pt1, pt2) << where;
  return {a1.used(), b1.used()};
}

// A vertex moved to within a fraction of the tolerance of another place:
// onto vertex `to` of A or B, or across the middle of segment (to, to + 1).
struct Planting {
  bool from_a;  // the moved vertex is one of A's (else one of B's)
  i32 from;     // its position in its ring
  bool to_a;    // the place is on A (else on B)
  i32 to;       // the position there
  bool on_segment;
};

}  // namespace

// Contours that share no place and touch only where they cross (the
// unification and the snapping then change nothing), and the same with one
// vertex moved within the tolerance of a vertex of its own ring or of the
// other one, or of the other ring's segment: every time what the plain scans
// give, at the origin and at national-grid coordinates.
TEST(NodeBoundaries, ContoursWithAndWithoutNearPlacesEqualThePlainScans) {
  const f64 tol = 0.001;
  const Planting plantings[] = {
      {true, 0, true, 0, false},      {false, 50, true, 20, false},  {true, 40, true, 100, false},
      {false, 70, false, 150, false}, {false, 90, true, 30, true},   {true, 120, false, 60, true},
      {true, 200, true, 10, true},    {false, 30, false, 230, true}, {false, 280, true, 150, true},
      {true, 285, false, 200, true},
  };
  for (const support::WavyKind kind :
       {support::WavyKind::kWavy, support::WavyKind::kSmooth, support::WavyKind::kShared}) {
    for (const f64 x0 : {0.0, 5e5}) {
      for (size_t k = 0; k < std::size(plantings); ++k) {
        const Planting& m = plantings[k];
        support::WavyPair w = support::wavy_pair(7 + static_cast<std::uint32_t>(k), kind, 300, x0,
                                                 x0 == 0.0 ? 0.0 : 5e6);
        if (k > 0) {
          const i32 v = (m.from_a ? w.a : w.b)[static_cast<size_t>(m.from)];
          const std::vector<i32>& to = m.to_a ? w.a : w.b;
          const i32 t1 = to[static_cast<size_t>(m.to)], t2 = to[static_cast<size_t>(m.to) + 1];
          f64 x = w.pt.xy[2 * (t1 - 1)], y = w.pt.xy[2 * (t1 - 1) + 1];
          if (m.on_segment) {
            // The middle of the segment, 0.4 tolerances off it to the left.
            const f64 dx = w.pt.xy[2 * (t2 - 1)] - x, dy = w.pt.xy[2 * (t2 - 1) + 1] - y;
            const f64 len = std::hypot(dx, dy);
            x += 0.5 * dx - 0.4 * tol * dy / len;
            y += 0.5 * dy + 0.4 * tol * dx / len;
          } else {
            x += 0.4 * tol;
            y -= 0.3 * tol;
          }
          w.pt.xy[2 * (v - 1)] = x;
          w.pt.xy[2 * (v - 1) + 1] = y;
        }
        expect_noded_as_plain(
            w, tol, ::testing::Message() << static_cast<int>(kind) << " " << x0 << " " << k);
      }
    }
  }
}

// Entries that come marked (negative) are points all the same, and the
// snapping writes them back unmarked: lists with a few marks in A, in B or in
// both are noded as the plain scans node them, at the origin and at
// national-grid coordinates.
TEST(NodeBoundaries, MarkedEntriesAreNodedAsByThePlainScans) {
  const f64 tol = 1e-4;
  for (const f64 x0 : {0.0, 5e5}) {
    for (const i32 which : {1, 2, 3}) {  // marks in A, in B, in both
      support::WavyPair w =
          support::wavy_pair(11, support::WavyKind::kWavy, 300, x0, x0 == 0.0 ? 0.0 : 5e6);
      for (const size_t k : {3u, 40u, 41u, 150u}) {
        if ((which & 1) != 0) w.a[k] = -w.a[k];
        if ((which & 2) != 0) w.b[k] = -w.b[k];
      }
      const auto where = ::testing::Message() << x0 << " " << which;
      const auto [a, b] = expect_noded_as_plain(w, tol, where);
      // No mark is left in either list.
      for (const i32 v : a) EXPECT_GE(v, 0) << where;
      for (const i32 v : b) EXPECT_GE(v, 0) << where;
    }
  }
}

// Two rings far apart whose steps are longer than the tolerance on some
// axis, so that no two vertices share a place, but for one vertex of B moved
// within the tolerance of a vertex of A (0.6 tol across, 0.5 tol up): the
// two must get one number wherever the pair lies, on 40 places along A.
TEST(NodeBoundaries, OneNearPairAnywhereIsUnifiedAsByThePlainScans) {
  const f64 tol = 1.0;
  support::WavyPair w = support::wavy_pair(3, support::WavyKind::kWavy, 300);
  for (size_t k = 0; k < w.b.size(); ++k) w.pt.xy[2 * (w.b[k] - 1)] += 400.0;
  const std::vector<f64> xy = w.pt.xy;
  for (i32 trial = 0; trial < 40; ++trial) {
    std::vector<f64> pt = xy;
    const i32 va = w.a[static_cast<size_t>(7 * trial + 3)], vb = w.b[50];
    pt[2 * (vb - 1)] = pt[2 * (va - 1)] + 0.6 * tol;
    pt[2 * (vb - 1) + 1] = pt[2 * (va - 1) + 1] + 0.5 * tol;
    const i32 n0 = static_cast<i32>(pt.size() / 2), nmax = n0 + 50;
    pt.resize(2 * static_cast<size_t>(nmax), 0.0);
    std::vector<f64> pt2 = pt;
    const i32 capA = static_cast<i32>(w.a.size()) + 50, capB = static_cast<i32>(w.b.size()) + 50;
    List a1(w.a, capA), b1(w.b, capB), a2(w.a, capA), b2(w.b, capB);
    i32 n1 = n0, n2 = n0, st1 = -9, st2 = -9;
    OVL_NODE_BOUNDARIES(pt.data(), 2, 1, 2, n1, nmax, a1.v.data(), a1.n, a1.cap, b1.v.data(), b1.n,
                        b1.cap, st1, tol);
    OVL_NODE_BOUNDARIES_plain(pt2.data(), 2, 1, 2, n2, nmax, a2.v.data(), a2.n, a2.cap, b2.v.data(),
                              b2.n, b2.cap, st2, tol);
    ASSERT_EQ(st1, st2) << trial;
    // B's vertex takes A's (smaller) number.
    ASSERT_EQ(std::count(b2.v.begin(), b2.v.begin() + b2.n, va), 1) << trial;
    ASSERT_EQ(a1.used(), a2.used()) << trial;
    ASSERT_EQ(b1.used(), b2.used()) << trial;
    ASSERT_EQ(pt, pt2) << trial;
  }
}

// A vertex that the crossing scan inserts into the other contour can be one
// that the snapping must then place: the tip of a V of ring A, 0.5 tol above
// A's own bottom edge S (whose ends are far from it), lies on a slanted
// segment of B that ends 0.3 tol above S, 2 tol past the tip (no two
// vertices share a place). The scan takes S first (B's end lands on it) and
// puts the tip into B later; then the tip, now a vertex of B, is snapped
// onto S's first piece. The same with the rings' roles swapped, at the
// origin and at national-grid coordinates, with B's far side divided finely
// or not: every time what the plain scans give.
TEST(NodeBoundaries, VertexInsertedByTheScanIsSnappedAsByThePlainScans) {
  const f64 tol = 0.01;
  for (const bool swapped : {false, true}) {
    for (const f64 x0 : {0.0, 5e5}) {
      for (const i32 divisions : {1, 90}) {
        const f64 y0 = x0 == 0.0 ? 0.0 : 5e6;
        Table t(400);
        auto at = [&](f64 x, f64 y) { return t.add(x0 + x, y0 + y); };
        // A: S from (-10, 0) to (10, 0), then up and back through the V.
        const i32 s1 = at(-10.0, 0.0), s2 = at(10.0, 0.0), r1 = at(10.0, 8.0), v1 = at(5.0, 5.0);
        const i32 tip = at(0.0, 0.5 * tol), v2 = at(-5.0, 5.0), l1 = at(-10.0, 8.0);
        std::vector<i32> ring_a = {s1, s2, r1, v1, tip, v2, l1, s1};
        // B: through the tip with slope -0.1 down to 2 tol past it, up to
        // the right and closed far above A.
        const i32 b1 = at(-30.0, 0.5 * tol + 3.0), b2 = at(2.0 * tol, 0.3 * tol);
        const i32 b3 = at(30.0, 3.0), b4 = at(30.0, 20.0);
        std::vector<i32> ring_b = {b1, b2, b3, b4};
        for (i32 k = 1; k < divisions; ++k) ring_b.push_back(at(30.0 - 60.0 * k / divisions, 20.0));
        ring_b.push_back(at(-30.0, 20.0));
        ring_b.push_back(b1);
        if (swapped) std::swap(ring_a, ring_b);
        Table t2 = t;
        const i32 room = 40;
        List a1(ring_a, static_cast<i32>(ring_a.size()) + room);
        List b1l(ring_b, static_cast<i32>(ring_b.size()) + room);
        List a2 = a1, b2l = b1l;
        i32 st1 = -9, st2 = -9;
        OVL_NODE_BOUNDARIES(t.pt.data(), kLd, kIx, kIy, t.n, t.nmax, a1.v.data(), a1.n, a1.cap,
                            b1l.v.data(), b1l.n, b1l.cap, st1, tol);
        OVL_NODE_BOUNDARIES_plain(t2.pt.data(), kLd, kIx, kIy, t2.n, t2.nmax, a2.v.data(), a2.n,
                                  a2.cap, b2l.v.data(), b2l.n, b2l.cap, st2, tol);
        const auto where = ::testing::Message() << swapped << " " << x0 << " " << divisions;
        ASSERT_EQ(st1, 0) << where;
        ASSERT_EQ(st2, 0) << where;
        // The tip ends on S as well as on the V (in the ring holding them)
        // and on B's slanted segment.
        const std::vector<i32> ring_s = swapped ? b2l.used() : a2.used();
        EXPECT_EQ(std::count(ring_s.begin(), ring_s.end(), tip), 2) << where;
        const std::vector<i32> other = swapped ? a2.used() : b2l.used();
        EXPECT_EQ(std::count(other.begin(), other.end(), tip), 1) << where;
        expect_same_noding(t, a1, b1l, t2, a2, b2l, where);
      }
    }
  }
}

// The pair scan takes the segments of B near each segment of A from the
// filing of the entries where it can, and from a side grid (B's long
// segments, and the segments that the scan itself makes or shortens): wavy
// pairs as they are and with half of B thinned to long chords that A's
// waves cross several times each (so that later crossings fall on pieces
// the scan made) or to one chord over half the ring (marked block by
// block, some 8-9 blocks long), the side grid left its room, given room
// for one segment or for a few (the scan then goes over to the full grid
// at the start or midway), and the node storage running out: every time
// what the plain scans give, at the origin and at national-grid
// coordinates. Below the filing's threshold the scan takes B's segments
// from plain cells and the side grid instead, the side grid given its own
// room or room for a few (it then goes over to the full grid midway).
TEST(NodeBoundaries, PairScanThroughTheFilingEqualsThePlainScans) {
  const f64 tol = 0.001;
  // The way the fast scan is meant to find B's segments in each case.
  enum class Path { kFiling, kLeftAtStart, kLeftMidway, kLeft, kFullGrid, kCells, kCellsMidway };
  struct Case {
    i32 thin;        // keep every thin-th vertex of B's first half (1: all)
    i32 side_limit;  // 0: the side grid's own room
    bool few_nodes;  // node storage for B's entries and a few more
    i32 filed_min;   // B's entries for the filing to be used (-1: the default)
    Path path;
  };
  // Thinned, B has 8 long chords: room for 1 registration cannot take them,
  // room for 40 takes them and fills with the pieces the scan makes (each
  // crossing registers two). Room for 3 cannot hold B's few long steps and
  // the crossings' pieces (kLeft: at the start or midway). The default
  // threshold is far above these 400 entries (a fuzzing build files from 64
  // entries on, so that its fuzzers reach the filing).
#if defined(TARVIK_FUZZ_SMALL_THRESHOLDS) && TARVIK_FUZZ_SMALL_THRESHOLDS
  constexpr Path kByDefault = Path::kFiling, kMidwayByDefault = Path::kLeft;
#else
  constexpr Path kByDefault = Path::kCells, kMidwayByDefault = Path::kCellsMidway;
#endif
  const Case cases[] = {
      {1, 0, false, 0, Path::kFiling},       {25, 0, false, 0, Path::kFiling},
      {25, 1, false, 0, Path::kLeftAtStart}, {25, 40, false, 0, Path::kLeftMidway},
      {1, 3, false, 0, Path::kLeft},         {25, 0, true, 0, Path::kFiling},
      {25, 0, false, -1, kByDefault},        {200, 0, false, 0, Path::kFiling},
      {1, 0, false, -1, kByDefault},         {1, 3, false, -1, kMidwayByDefault},
      {1, 0, true, -1, kByDefault},          {200, 0, false, -1, kByDefault}};
  for (const f64 x0 : {0.0, 5e5}) {
    for (std::uint32_t seed = 1; seed <= 3; ++seed) {
      for (const Case& c : cases) {
        support::WavyPair w =
            support::wavy_pair(seed, support::WavyKind::kWavy, 400, x0, x0 == 0.0 ? 0.0 : 5e6);
        std::vector<i32> bl;
        for (size_t j = 0; j < w.b.size(); ++j)
          if (j >= w.b.size() / 2 || j % static_cast<size_t>(c.thin) == 0) bl.push_back(w.b[j]);
        const i32 room = 600;
        std::vector<f64> pt1 = w.pt.xy;
        const i32 n0 = static_cast<i32>(pt1.size() / 2), nmax = n0 + room;
        pt1.resize(2 * static_cast<size_t>(nmax), 0.0);
        std::vector<f64> pt2 = pt1;
        const i32 capA = static_cast<i32>(w.a.size()) + room;
        const i32 capB = static_cast<i32>(bl.size()) + room;
        List a1(w.a, capA), b1(bl, capB), a2(w.a, capA), b2(bl, capB);
        i32 n1 = n0, n2 = n0, st1 = -9, st2 = -9;
        const i32 limit = c.few_nodes ? b1.n + 7 : 1 << 20;
        const detail::PairScanPaths before = detail::pair_scan_paths();
        detail::node_boundaries_limited(pt1.data(), 2, 1, 2, n1, nmax, a1.v.data(), a1.n, a1.cap,
                                        b1.v.data(), b1.n, b1.cap, st1, tol, limit, c.side_limit,
                                        c.filed_min);
        const detail::PairScanPaths after = detail::pair_scan_paths();
        OVL_NODE_BOUNDARIES_plain(pt2.data(), 2, 1, 2, n2, nmax, a2.v.data(), a2.n, a2.cap,
                                  b2.v.data(), b2.n, b2.cap, st2, tol);
        const auto where = ::testing::Message()
                           << x0 << " " << seed << " " << c.thin << " " << c.side_limit << " "
                           << c.few_nodes << " " << c.filed_min;
        // One fast scan ran, and the way it was meant to.
        const i64 filing = after.through_filing - before.through_filing;
        const i64 at_start = after.filing_left_at_start - before.filing_left_at_start;
        const i64 midway = after.filing_left_midway - before.filing_left_midway;
        const i64 full = after.full_grid - before.full_grid;
        const i64 cells = after.through_cells - before.through_cells;
        const i64 cells_midway = after.cells_left_midway - before.cells_left_midway;
        ASSERT_EQ(filing + at_start + full + cells, 1) << where;
        ASSERT_LE(midway, filing) << where;
        ASSERT_EQ(cells, c.path == Path::kCells || c.path == Path::kCellsMidway ? 1 : 0) << where;
        ASSERT_EQ(cells_midway, c.path == Path::kCellsMidway ? 1 : 0) << where;
        if (c.path == Path::kLeft) {
          ASSERT_EQ(at_start + midway, 1) << where;
        } else {
          ASSERT_EQ(filing, c.path == Path::kFiling || c.path == Path::kLeftMidway ? 1 : 0)
              << where;
          ASSERT_EQ(at_start, c.path == Path::kLeftAtStart ? 1 : 0) << where;
          ASSERT_EQ(midway, c.path == Path::kLeftMidway ? 1 : 0) << where;
        }
        ASSERT_EQ(full, c.path == Path::kFullGrid ? 1 : 0) << where;
        ASSERT_EQ(after.handed_over - before.handed_over, c.few_nodes ? 1 : 0) << where;
        // Through the filing, the segments of A far from B are passed over
        // by the blocks alone.
        if (filing == 1) {
          ASSERT_GT(after.passed_by_blocks - before.passed_by_blocks, 0) << where;
        }
        ASSERT_EQ(st1, st2) << where;
        ASSERT_EQ(a1.used(), a2.used()) << where;
        ASSERT_EQ(b1.used(), b2.used()) << where;
        ASSERT_EQ(n1, n2) << where;
        ASSERT_EQ(pt1, pt2) << where;
        // The rings cross: the scan has made points.
        ASSERT_GT(n1, n0) << where;
      }
    }
  }
}

namespace {

// The pair scan's paths taken by one noding (counts since the one before).
struct Paths {
  i64 through_filing, passed_by_blocks, passed_in_clear_box;
};

// The noding of rings ra and rb (lists with room entries to spare) of the
// points of t: through the filing (from any number of entries on) into t,
// a1 and b1 with status st1, and by the plain scans into t2 (t as it was),
// a2 and b2 with st2; paths: the paths the first took.
struct FiledAndPlain {
  Table t2;
  List a1, b1, a2, b2;
  i32 st1 = -9, st2 = -9;
  Paths paths;
};

FiledAndPlain node_filed_and_plain(Table& t, const std::vector<i32>& ra, const std::vector<i32>& rb,
                                   i32 room, f64 tol) {
  const List a(ra, static_cast<i32>(ra.size()) + room), b(rb, static_cast<i32>(rb.size()) + room);
  FiledAndPlain r{t, a, b, a, b, -9, -9, {}};
  const detail::PairScanPaths before = detail::pair_scan_paths();
  detail::node_boundaries_limited(t.pt.data(), kLd, kIx, kIy, t.n, t.nmax, r.a1.v.data(), r.a1.n,
                                  r.a1.cap, r.b1.v.data(), r.b1.n, r.b1.cap, r.st1, tol, 1 << 20, 0,
                                  0);
  const detail::PairScanPaths after = detail::pair_scan_paths();
  OVL_NODE_BOUNDARIES_plain(r.t2.pt.data(), kLd, kIx, kIy, r.t2.n, r.t2.nmax, r.a2.v.data(), r.a2.n,
                            r.a2.cap, r.b2.v.data(), r.b2.n, r.b2.cap, r.st2, tol);
  r.paths = {after.through_filing - before.through_filing,
             after.passed_by_blocks - before.passed_by_blocks,
             after.passed_in_clear_box - before.passed_in_clear_box};
  return r;
}

// A, a thin closed ring of unit steps along y = 0 and y = -5 (x 0 to 199),
// and B's ring around x 100.5 to 300.5, y -h to h, open (its first point
// not repeated), whose left side from its first point to its second is one
// segment and whose other sides are unit steps (the bottom one segment as
// well with bottom_long); the points added to t at (x0, y0) + (x, y).
struct LongSideRings {
  std::vector<i32> a, b_open;
};

LongSideRings long_side_rings(Table& t, f64 x0, f64 y0, i32 h, bool bottom_long) {
  auto at = [&](f64 x, f64 y) { return t.add(x0 + x, y0 + y); };
  LongSideRings r;
  for (i32 k = 0; k <= 199; ++k) r.a.push_back(at(k, 0.0));
  for (i32 k = 199; k >= 0; --k) r.a.push_back(at(k, -5.0));
  r.a.push_back(r.a.front());
  r.b_open.push_back(at(100.5, -h));
  for (i32 k = 0; k < 200; ++k) r.b_open.push_back(at(100.5 + k, h));
  for (i32 k = 0; k < 2 * h; ++k) r.b_open.push_back(at(300.5, h - k));
  if (bottom_long) {
    r.b_open.push_back(at(300.5, -h));
  } else {
    for (i32 k = 0; k < 200; ++k) r.b_open.push_back(at(300.5 - k, -h));
  }
  return r;
}

}  // namespace

// A segment of B far longer than the cells, crossing A where no other part
// of B comes near: A a thin ring of unit steps along y = 0 and y = -5 (x 0
// to 199), B a ring of unit steps around x 100.5 to 300, y -h to h, whose
// left side is one segment. The pair scan through the filing must still
// find the two crossings (100.5, 0) and (100.5, -5), as the plain scans do,
// at the origin and at national-grid coordinates: with h = 500 the long
// side is too long to be marked block by block (the blocks then pass over
// nothing), with h = 300 it is marked so and the blocks pass over segments
// of A far from B, never those it crosses.
TEST(NodeBoundaries, PairScanFindsALongSegmentOfBFarFromItsVertices) {
  const f64 tol = 0.001;
  for (const i32 h : {500, 300})
    for (const f64 x0 : {0.0, 5e5}) {
      const f64 y0 = x0 == 0.0 ? 0.0 : 5e6;
      Table t(4000);
      auto [ra, rb] = long_side_rings(t, x0, y0, h, false);
      rb.push_back(rb.front());
      auto [t2, a1, b1, a2, b2, st1, st2, paths] = node_filed_and_plain(t, ra, rb, 40, tol);
      ASSERT_EQ(paths.through_filing, 1) << x0;
      if (h == 500) {
        EXPECT_EQ(paths.passed_by_blocks, 0) << x0;
      } else {
        EXPECT_GT(paths.passed_by_blocks, 0) << x0;
      }
      ASSERT_EQ(st1, 0) << x0;
      ASSERT_EQ(st2, 0) << x0;
      // Two points made, each in both rings.
      ASSERT_EQ(t2.n, static_cast<i32>(ra.size() + rb.size()) - 2 + 2) << x0;
      for (const i32 q : {t2.n - 1, t2.n}) {
        expect_once_in_both(a2, b2, q, ::testing::Message() << x0);
        EXPECT_NEAR(t2.at(kIx, q), x0 + 100.5, 1e-6) << x0;
      }
      expect_same_noding(t, a1, b1, t2, a2, b2, ::testing::Message() << x0);
    }
}

// The same rings with B's list begun elsewhere, so that its one long
// segment (the left side, from (100.5, -h) to (100.5, h)) is its first, a
// middle or its last step, or one of two long steps (the bottom side joined
// into one as well): wherever it lies, the filing's scan puts it on its
// side grid and finds the crossings (100.5, 0) and (100.5, -5), as the
// plain scans do; every other step of B is one unit, far below a cell.
TEST(NodeBoundaries, PairScanFindsTheLongStepsOfBWhereverTheyLie) {
  const f64 tol = 0.001;
  const i32 h = 300;
  for (const bool two_long : {false, true})
    for (const i32 start : {0, 1, 150, 401, 599})
      for (const f64 x0 : {0.0, 5e5}) {
        const f64 y0 = x0 == 0.0 ? 0.0 : 5e6;
        ::testing::Message where;
        where << two_long << " " << start << " " << x0;
        Table t(4000);
        const auto [ra, ring] = long_side_rings(t, x0, y0, h, two_long);
        const i32 m = static_cast<i32>(ring.size());
        ASSERT_LT(start, m) << where;
        std::vector<i32> rb;
        for (i32 k = 0; k <= m; ++k) rb.push_back(ring[static_cast<size_t>((start + k) % m)]);
        auto [t2, a1, b1, a2, b2, st1, st2, paths] = node_filed_and_plain(t, ra, rb, 40, tol);
        ASSERT_EQ(paths.through_filing, 1) << where;
        ASSERT_EQ(st1, 0) << where;
        ASSERT_EQ(st2, 0) << where;
        // Two points made, each in both rings, on the left side.
        ASSERT_EQ(t.n, static_cast<i32>(ra.size()) - 1 + m + 2) << where;
        for (const i32 q : {t.n - 1, t.n}) {
          expect_once_in_both(a1, b1, q, where);
          EXPECT_NEAR(t.at(kIx, q), x0 + 100.5, 1e-6) << where;
        }
        expect_same_noding(t, a1, b1, t2, a2, b2, where);
      }
}

// Many crossings on one segment of B, each made between its start and the
// crossing made before (B's bottom side runs from (100, 0) to (0, 0), A's
// teeth cross it from x = 0.25 on): the points inserted behind one node of
// B run out of room between their order labels and are given new ones,
// again and again. A is a comb of 100 teeth (sides at x = k + 0.25 and
// k + 0.75 from y = 1 to y = -1), B a square of unit steps (0..100 x
// 0..10) whose bottom side is one segment: 200 points made on y = 0, B's
// bottom then runs through them in falling x, each point in both lists
// once, as by the plain scans; at the origin and at national-grid
// coordinates.
TEST(NodeBoundaries, PairScanOrdersManyCrossingsOnOneSegmentOfB) {
  const f64 tol = 0.001;
  for (const f64 x0 : {0.0, 5e5}) {
    const f64 y0 = x0 == 0.0 ? 0.0 : 5e6;
    Table t(1200);
    auto at = [&](f64 x, f64 y) { return t.add(x0 + x, y0 + y); };
    std::vector<i32> ra, rb;
    for (i32 k = 0; k < 100; ++k) {
      ra.push_back(at(k + 0.25, 1.0));
      ra.push_back(at(k + 0.25, -1.0));
      ra.push_back(at(k + 0.75, -1.0));
      ra.push_back(at(k + 0.75, 1.0));
    }
    ra.push_back(at(99.75, 5.0));
    ra.push_back(at(0.25, 5.0));
    ra.push_back(ra.front());
    for (i32 k = 0; k < 10; ++k) rb.push_back(at(0.0, k));
    for (i32 k = 0; k < 100; ++k) rb.push_back(at(k, 10.0));
    for (i32 k = 10; k > 0; --k) rb.push_back(at(100.0, k));
    const i32 corner = at(100.0, 0.0);
    rb.push_back(corner);
    rb.push_back(rb.front());
    const i32 n0 = t.n;
    auto [t2, a1, b1, a2, b2, st1, st2, paths] = node_filed_and_plain(t, ra, rb, 400, tol);
    ASSERT_EQ(paths.through_filing, 1) << x0;
    ASSERT_EQ(st1, 0) << x0;
    ASSERT_EQ(st2, 0) << x0;
    ASSERT_EQ(t.n, n0 + 200) << x0;
    for (i32 q = n0 + 1; q <= t.n; ++q) {
      expect_once_in_both(a1, b1, q, ::testing::Message() << x0);
      EXPECT_NEAR(t.y(q), y0, 1e-6) << x0 << " " << q;
    }
    // B's bottom: from the corner through the 200 points, x falling, to its
    // first point.
    const auto c = std::find(b1.v.begin(), b1.v.begin() + b1.n, corner);
    ASSERT_EQ(c + 202, b1.v.begin() + b1.n) << x0;
    for (i32 k = 1; k <= 201; ++k) EXPECT_LT(t.x(c[k]), t.x(c[k - 1])) << x0 << " " << k;
    EXPECT_EQ(c[201], rb.front()) << x0;
    expect_same_noding(t, a1, b1, t2, a2, b2, ::testing::Message() << x0);
  }
}

// A segment of A whose box lies in a box found clear of B for an earlier
// segment (that one's grown by two cells) is passed over; one whose box only
// partly lies there is not. A runs along y = 0, 90 away from B (a square of
// unit steps, x 90.5..110.5, y -110..-90), then straight down through B at
// x = 100 (in the clear box's columns, not its rows), back along y = -200
// and up at x = 0; the same turned a quarter (x and y swapped). Two points
// made, at (100, -90) and (100, -110), each in both rings, as by the plain
// scans.
TEST(NodeBoundaries, PairScanPassesOverOnlyWhatLiesInAClearBox) {
  const f64 tol = 0.001;
  for (const bool turned : {false, true})
    for (const f64 x0 : {0.0, 5e5}) {
      const f64 y0 = x0 == 0.0 ? 0.0 : 5e6;
      Table t(1000);
      auto at = [&](f64 u, f64 v) {
        return turned ? t.add(x0 + v, y0 + u) : t.add(x0 + u, y0 + v);
      };
      std::vector<i32> ra, rb;
      for (i32 k = 0; k <= 100; ++k) ra.push_back(at(k, 0.0));
      for (i32 k = 100; k >= 0; --k) ra.push_back(at(k, -200.0));
      ra.push_back(ra.front());
      for (i32 k = 0; k < 20; ++k) rb.push_back(at(90.5, -110.0 + k));
      for (i32 k = 0; k < 20; ++k) rb.push_back(at(90.5 + k, -90.0));
      for (i32 k = 0; k < 20; ++k) rb.push_back(at(110.5, -90.0 - k));
      for (i32 k = 0; k < 20; ++k) rb.push_back(at(110.5 - k, -110.0));
      rb.push_back(rb.front());
      const i32 n0 = t.n;
      auto [t2, a1, b1, a2, b2, st1, st2, paths] = node_filed_and_plain(t, ra, rb, 40, tol);
      const auto where = ::testing::Message() << turned << " " << x0;
      ASSERT_EQ(paths.through_filing, 1) << where;
      EXPECT_GT(paths.passed_in_clear_box, 0) << where;
      ASSERT_EQ(st1, 0) << where;
      ASSERT_EQ(st2, 0) << where;
      ASSERT_EQ(t2.n, n0 + 2) << where;
      for (const i32 q : {t2.n - 1, t2.n}) {
        expect_once_in_both(a2, b2, q, where);
        EXPECT_NEAR(t2.at(turned ? kIy : kIx, q), (turned ? y0 : x0) + 100.0, 1e-6) << where;
      }
      expect_same_noding(t, a1, b1, t2, a2, b2, where);
    }
}

// A's second part begins, after a break, with a segment that crosses B,
// right behind a run of segments that lies in a clear box: the run's pass
// must take the new part's first point, not the last point of the part
// before (which, with the segment's far end, lies in the clear box too).
// A: a row of unit steps along y = 0 from x = 0 to 100, a break, then
// (100, -100) up to (100, -1) and unit steps back along y = -1; B: a square
// of unit steps from 90.5 to 110.5 in x and -110 to -90 in y. The one
// crossing is (100, -90). Through the filing, the points as (x, y) pairs
// and in three rows, at the origin and at (5e5, 5e6), and turned.
TEST(NodeBoundaries, PairScanTakesTheFirstPointOfAPartAfterAClearRun) {
  const f64 tol = 0.001;
  for (const bool turned : {false, true})
    for (const f64 x0 : {0.0, 5e5}) {
      const f64 y0 = x0 == 0.0 ? 0.0 : 5e6;
      const auto where = ::testing::Message() << turned << " " << x0;
      Table t(1000);
      auto at = [&](f64 u, f64 v) {
        return turned ? t.add(x0 + v, y0 + u) : t.add(x0 + u, y0 + v);
      };
      std::vector<i32> ra, rb;
      for (i32 k = 0; k <= 100; ++k) ra.push_back(at(k, 0.0));
      ra.push_back(0);
      ra.push_back(at(100.0, -100.0));
      for (i32 k = 100; k >= 0; --k) ra.push_back(at(k, -1.0));
      for (i32 k = 0; k < 20; ++k) rb.push_back(at(90.5, -110.0 + k));
      for (i32 k = 0; k < 20; ++k) rb.push_back(at(90.5 + k, -90.0));
      for (i32 k = 0; k < 20; ++k) rb.push_back(at(110.5, -90.0 - k));
      for (i32 k = 0; k < 20; ++k) rb.push_back(at(110.5 - k, -110.0));
      rb.push_back(rb.front());
      const i32 n0 = t.n;
      // The same points as (x, y) pairs, noded through the filing and by
      // the plain scans.
      {
        const i32 room = 40, nmax = n0 + room;
        std::vector<f64> xy(2 * static_cast<size_t>(nmax), 0.0);
        for (i32 q = 1; q <= n0; ++q) {
          xy[2 * (static_cast<size_t>(q) - 1)] = t.x(q);
          xy[2 * (static_cast<size_t>(q) - 1) + 1] = t.y(q);
        }
        std::vector<f64> xy2 = xy;
        const i32 capA = static_cast<i32>(ra.size()) + room;
        const i32 capB = static_cast<i32>(rb.size()) + room;
        List a1(ra, capA), b1(rb, capB), a2(ra, capA), b2(rb, capB);
        i32 n1 = n0, n2 = n0, st1 = -9, st2 = -9;
        const detail::PairScanPaths before = detail::pair_scan_paths();
        detail::node_boundaries_limited(xy.data(), 2, 1, 2, n1, nmax, a1.v.data(), a1.n, a1.cap,
                                        b1.v.data(), b1.n, b1.cap, st1, tol, 1 << 20, 0, 0);
        const detail::PairScanPaths after = detail::pair_scan_paths();
        OVL_NODE_BOUNDARIES_plain(xy2.data(), 2, 1, 2, n2, nmax, a2.v.data(), a2.n, a2.cap,
                                  b2.v.data(), b2.n, b2.cap, st2, tol);
        ASSERT_EQ(after.through_filing - before.through_filing, 1) << where << " pairs";
        EXPECT_GT(after.passed_in_clear_box - before.passed_in_clear_box, 0) << where << " pairs";
        ASSERT_EQ(st2, 0) << where << " pairs";
        ASSERT_EQ(n2, n0 + 1) << where << " pairs";
        EXPECT_EQ(st1, st2) << where << " pairs";
        EXPECT_EQ(n1, n2) << where << " pairs";
        EXPECT_EQ(a1.used(), a2.used()) << where << " pairs";
        EXPECT_EQ(b1.used(), b2.used()) << where << " pairs";
        EXPECT_EQ(xy, xy2) << where << " pairs";
      }
      auto [t2, a1, b1, a2, b2, st1, st2, paths] = node_filed_and_plain(t, ra, rb, 40, tol);
      ASSERT_EQ(paths.through_filing, 1) << where;
      EXPECT_GT(paths.passed_in_clear_box, 0) << where;
      ASSERT_EQ(st2, 0) << where;
      ASSERT_EQ(t2.n, n0 + 1) << where;
      expect_once_in_both(a2, b2, t2.n, where);
      EXPECT_NEAR(t2.at(turned ? kIy : kIx, t2.n), (turned ? y0 : x0) + 100.0, 1e-6) << where;
      EXPECT_NEAR(t2.at(turned ? kIx : kIy, t2.n), (turned ? x0 : y0) - 90.0, 1e-6) << where;
      expect_same_noding(t, a1, b1, t2, a2, b2, where);
    }
}

namespace {

// Appends (x, y) to xy and its number to l.
void add_point(std::vector<f64>& xy, std::vector<i32>& l, f64 x, f64 y) {
  xy.push_back(x);
  xy.push_back(y);
  l.push_back(static_cast<i32>(xy.size() / 2));
}

// A serpentine over the lattice (3i + off, 24j + off) tol (0 <= i, j < n)
// from (x0, y0), row by row, every other row backwards: its points are
// appended to xy (as x, y), their numbers returned in list order.
std::vector<i32> serpentine(std::vector<f64>& xy, i32 n, f64 x0, f64 y0, f64 tol, f64 off) {
  std::vector<i32> l;
  for (i32 j = 0; j < n; ++j)
    for (i32 k = 0; k < n; ++k) {
      const i32 i = j % 2 == 0 ? k : n - 1 - k;
      add_point(xy, l, x0 + (3.0 * i + off) * tol, y0 + (24.0 * j + off) * tol);
    }
  return l;
}

// The number of the point at lattice place (i, j) of the first (0) or the
// second (1) of two such serpentines made one after the other.
i32 serpentine_point(i32 first, i32 n, i32 i, i32 j) {
  return first * n * n + j * n + (j % 2 == 0 ? i : n - 1 - i) + 1;
}

}  // namespace

TEST(NodeBoundaries, UnifyProofRunByRunAnswersAsEntryByEntry) {
  // (At (5e5, 5e6) the grid's rounding allowance, 0.005, is then small
  // beside tol.)
  const f64 tol = 0.1;
  // A: a serpentine over the lattice (3i, 24j) tol, B over (3i + 1.5, 24j +
  // 1.5) tol: no two points within tol. The filing's cells are then eight
  // mean steps (about 31 tol) wide. One point moved 0.6 tol beside another
  // (of its own list or the other) makes the one pair at one place; the
  // places run over every column and many rows of the cells and the four
  // sides, so some pairs lie across a cell's border.
  const i32 n = 24;
  enum Plant { kNone, kAA, kBB, kAB };
  const f64 sides[4][2] = {{0.6, 0.0}, {-0.6, 0.0}, {0.0, 0.6}, {0.0, -0.6}};
  for (const f64 x0 : {0.0, 5e5}) {
    const f64 y0 = x0 == 0.0 ? 0.0 : 5e6;
    auto lattice = [&](std::vector<f64>& xy, f64 off) {
      return serpentine(xy, n, x0, y0, tol, off);
    };
    for (const Plant plant : {kNone, kAA, kBB, kAB}) {
      for (i32 place = 0; place < (plant == kNone ? 1 : n); ++place) {
        for (i32 side = 0; side < (plant == kNone ? 1 : 4); ++side) {
          std::vector<f64> xy;
          const std::vector<i32> a = lattice(xy, 0.0), b = lattice(xy, 1.5);
          auto at = [&](i32 first, i32 i, i32 j) { return serpentine_point(first, n, i, j); };
          const i32 i = place, j = (5 * place) % n, i2 = i + 1 < n ? i + 1 : i - 1;
          i32 moved = 0, beside = 0;
          if (plant == kAA) moved = at(0, i2, j), beside = at(0, i, j);
          if (plant == kBB) moved = at(1, i2, j), beside = at(1, i, j);
          if (plant == kAB) moved = at(1, i, j), beside = at(0, i, j);
          if (moved != 0) {
            xy[2 * (moved - 1)] = xy[2 * (beside - 1)] + sides[side][0] * tol;
            xy[2 * (moved - 1) + 1] = xy[2 * (beside - 1) + 1] + sides[side][1] * tol;
          }
          i32 by_runs = -9, by_entries = -9;
          detail::unify_proofs(xy.data(), 2, 1, 2, a.data(), n * n, b.data(), n * n, tol, by_runs,
                               by_entries);
          const i32 pair = plant == kNone ? 0 : 1;
          ASSERT_EQ(by_runs, pair) << x0 << " " << plant << " " << place << " " << side;
          ASSERT_EQ(by_entries, pair) << x0 << " " << plant << " " << place << " " << side;
        }
      }
    }
    // A cluster of 13 x 20 points 1.5 tol apart, then four steps of 1000
    // tol, and B a line of 3000 points 40 tol apart: the cells (eight mean
    // steps, about 300 tol) hold the whole cluster in one run, longer than
    // the run pass takes at once (256 entries); a point moved 0.6 tol beside
    // another makes a pair: one of the first 256 beside one beyond them, the
    // other way round, and two of the first 256. Entries moved (-1: none)
    // and the entries they are moved beside:
    const i32 plants[4][2] = {{-1, 0}, {210, 258}, {258, 10}, {20, 30}};
    for (const auto& plant : plants) {
      std::vector<f64> xy;
      std::vector<i32> a, b;
      auto add = [&](std::vector<i32>& l, f64 u, f64 v) {
        add_point(xy, l, x0 + u * tol, y0 + v * tol);
      };
      for (i32 j = 0; j < 13; ++j)
        for (i32 k = 0; k < 20; ++k) add(a, 1.5 * (j % 2 == 0 ? k : 19 - k), 1.5 * j);
      add(a, 1000.0, 0.0);
      add(a, 1000.0, 1000.0);
      add(a, 0.0, 1000.0);
      add(a, 0.0, 2000.0);
      for (i32 k = 0; k < 3000; ++k) add(b, 40.0 * k, 3000.0);
      if (plant[0] >= 0) {
        const i32 m = a[static_cast<size_t>(plant[0])], q = a[static_cast<size_t>(plant[1])];
        xy[2 * (m - 1)] = xy[2 * (q - 1)] + 0.6 * tol;
        xy[2 * (m - 1) + 1] = xy[2 * (q - 1) + 1];
      }
      i32 by_runs = -9, by_entries = -9;
      detail::unify_proofs(xy.data(), 2, 1, 2, a.data(), static_cast<i32>(a.size()), b.data(),
                           static_cast<i32>(b.size()), tol, by_runs, by_entries);
      const i32 pair = plant[0] >= 0 ? 1 : 0;
      EXPECT_EQ(by_runs, pair) << x0 << " " << plant[0];
      EXPECT_EQ(by_entries, pair) << x0 << " " << plant[0];
    }
  }
}

// The run pass tests the x distances to the held entries four at a time and
// the rest one by one: a pair at one place is found whichever of the four
// or of the rest its earlier entry is. A: one run of 262 points 1.5 tol
// apart (rows of 20, back and forth), then steps of 1000 tol; B a line of
// 3000 points 40 tol apart far off (cells about 300 tol wide, so the run is
// taken in pieces of 256 and 6). Entry `moved` is put 0.6 tol beside entry
// `beside` (0-based): entry 31 (with 31 held before it: seven blocks of
// four, three left) beside each of 24..30; each entry of the second piece
// (a block of four, two left) beside entry 5 of the first; and entry 29
// beside the later entry 40.
TEST(NodeBoundaries, UnifyProofFindsAPairAtEveryPlaceOfTheHeldEntries) {
  const f64 tol = 0.1;
  std::vector<std::pair<i32, i32>> plants = {{-1, -1}};
  for (i32 earlier = 24; earlier <= 30; ++earlier) plants.push_back({earlier, 31});
  for (i32 later = 256; later <= 261; ++later) plants.push_back({5, later});
  plants.push_back({40, 29});
  for (const f64 x0 : {0.0, 5e5}) {
    const f64 y0 = x0 == 0.0 ? 0.0 : 5e6;
    for (const auto& [beside, moved] : plants) {
      std::vector<f64> xy;
      std::vector<i32> a, b;
      auto add = [&](std::vector<i32>& l, f64 u, f64 v) {
        add_point(xy, l, x0 + u * tol, y0 + v * tol);
      };
      for (i32 k = 0; k < 262; ++k) {
        const i32 row = k / 20, col = k % 20;
        add(a, 1.5 * (row % 2 == 0 ? col : 19 - col), 1.5 * row);
      }
      add(a, 1000.0, 0.0);
      add(a, 1000.0, 1000.0);
      add(a, 0.0, 1000.0);
      for (i32 k = 0; k < 3000; ++k) add(b, 40.0 * k, 3000.0);
      if (beside >= 0) {
        const i32 m = a[static_cast<size_t>(moved)], q = a[static_cast<size_t>(beside)];
        xy[2 * (m - 1)] = xy[2 * (q - 1)] + 0.6 * tol;
        xy[2 * (m - 1) + 1] = xy[2 * (q - 1) + 1];
      }
      i32 by_runs = -9, by_entries = -9;
      detail::unify_proofs(xy.data(), 2, 1, 2, a.data(), static_cast<i32>(a.size()), b.data(),
                           static_cast<i32>(b.size()), tol, by_runs, by_entries);
      const i32 pair = beside >= 0 ? 1 : 0;
      EXPECT_EQ(by_runs, pair) << x0 << " " << beside << " " << moved;
      EXPECT_EQ(by_entries, pair) << x0 << " " << beside << " " << moved;
    }
  }
}

// The run pass compares an entry with the held entries only where it lies
// within tol of their box (per axis), and an earlier run's entries with a
// piece only where they lie within tol of the piece's box. A: a run P of ten
// points 1.5 tol apart along y = 0, a step away, a run Q of ten points along
// y = 6 tol in the same cell, steps away; B a line of 3000 points 40 tol
// apart far off (cells about 300 tol wide). One entry is moved beside an
// extreme of a box, 0.6 tol out (one pair at one place) or 1.2 tol out
// (none): Q's last entry beside Q's earlier ones (the held box), or an entry
// of P beside Q (the piece's box), on each of the four sides.
TEST(NodeBoundaries, UnifyProofFindsAPairJustOutsideTheHeldBox) {
  const f64 tol = 0.1;
  struct Plant {
    bool in_q;  // Q's last entry moved, else P's entry 5
    f64 u, v;   // its new place, in tol
    i32 pair;
  };
  const Plant plants[] = {{true, 0.0, 6.0 + 1.2, 0}, {true, -0.6, 6.0, 1},  {true, 12.6, 6.0, 1},
                          {true, 0.0, 6.6, 1},       {true, 0.0, 5.4, 1},   {true, -1.2, 6.0, 0},
                          {true, 13.2, 6.0, 0},      {true, 3.0, 4.8, 0},   {false, -0.6, 6.0, 1},
                          {false, 14.1, 6.0, 1},     {false, 6.0, 6.6, 1},  {false, 6.0, 5.4, 1},
                          {false, -1.2, 6.0, 0},     {false, 14.7, 6.0, 0}, {false, 6.75, 7.2, 0},
                          {false, 6.75, 4.8, 0}};
  for (const f64 x0 : {0.0, 5e5}) {
    const f64 y0 = x0 == 0.0 ? 0.0 : 5e6;
    for (const Plant& plant : plants) {
      std::vector<f64> xy;
      std::vector<i32> a, b;
      auto add = [&](std::vector<i32>& l, f64 u, f64 v) {
        add_point(xy, l, x0 + u * tol, y0 + v * tol);
      };
      for (i32 k = 0; k < 10; ++k) add(a, 1.5 * k, 0.0);
      add(a, 1000.0, 0.0);
      for (i32 k = 0; k < 10; ++k) add(a, 1.5 * k, 6.0);
      add(a, 1000.0, 1000.0);
      add(a, 0.0, 1000.0);
      for (i32 k = 0; k < 3000; ++k) add(b, 40.0 * k, 3000.0);
      const i32 m = a[plant.in_q ? 20 : 5];
      xy[2 * (m - 1)] = x0 + plant.u * tol;
      xy[2 * (m - 1) + 1] = y0 + plant.v * tol;
      i32 by_runs = -9, by_entries = -9;
      detail::unify_proofs(xy.data(), 2, 1, 2, a.data(), static_cast<i32>(a.size()), b.data(),
                           static_cast<i32>(b.size()), tol, by_runs, by_entries);
      const auto where = ::testing::Message()
                         << x0 << " " << plant.in_q << " " << plant.u << " " << plant.v;
      EXPECT_EQ(by_runs, plant.pair) << where;
      EXPECT_EQ(by_entries, plant.pair) << where;
    }
  }
}

// The run pass passes over an earlier run of the cell whose box lies apart
// (tol or more on a side) from a piece's box without looking at its
// entries. A: a run P of ten points 1.5 tol apart, an entry 0, a run Q of
// ten points along y = 0 from x = 0 to 13.5 tol in the same cell, steps
// away; B a line of 3000 points 40 tol apart far off (cells about 300 tol
// wide). P lies d tol beside Q on each of the four sides (a column left or
// right of Q, a row below or above it): 1.2 tol out, its box is apart and
// no point meets Q (no pair); 0.6 tol out, points of both meet (a pair);
// 1.2 or 3 tol out with one of P's points moved 0.6 tol beside Q's nearest
// point (its box then not apart: a pair).
TEST(NodeBoundaries, UnifyProofPassesOverEarlierRunsApartFromThePiece) {
  const f64 tol = 0.1;
  enum Side { kLeft, kRight, kBelow, kAbove };
  struct Case {
    f64 d;       // P's distance from Q's box, in tol
    bool moved;  // P's entry 4 moved 0.6 tol beside Q
    i32 pair;
  };
  const Case cases[] = {{1.2, false, 0}, {0.6, false, 1}, {1.2, true, 1}, {3.0, true, 1}};
  for (const f64 x0 : {0.0, 5e5}) {
    const f64 y0 = x0 == 0.0 ? 0.0 : 5e6;
    for (const Side side : {kLeft, kRight, kBelow, kAbove}) {
      for (const Case& c : cases) {
        std::vector<f64> xy;
        std::vector<i32> a, b;
        auto add = [&](std::vector<i32>& l, f64 u, f64 v) {
          add_point(xy, l, x0 + u * tol, y0 + v * tol);
        };
        // P's point k at distance d out of Q's box on the side.
        auto p_at = [&](i32 k, f64 d) {
          const f64 t = 1.5 * k;
          switch (side) {
            case kLeft: return std::pair<f64, f64>{-d, t - 6.75};
            case kRight: return std::pair<f64, f64>{13.5 + d, t - 6.75};
            case kBelow: return std::pair<f64, f64>{t, -d};
            default: return std::pair<f64, f64>{t, d};
          }
        };
        for (i32 k = 0; k < 10; ++k) {
          const auto [u, v] = p_at(k, c.moved && k == 4 ? 0.6 : c.d);
          add(a, u, v);
        }
        // (A gap, so that P's box is the box of its own points.)
        a.push_back(0);
        for (i32 k = 0; k < 10; ++k) add(a, 1.5 * k, 0.0);
        add(a, 1000.0, 1000.0);
        add(a, 0.0, 1000.0);
        for (i32 k = 0; k < 3000; ++k) add(b, 40.0 * k, 3000.0);
        i32 by_runs = -9, by_entries = -9;
        detail::unify_proofs(xy.data(), 2, 1, 2, a.data(), static_cast<i32>(a.size()), b.data(),
                             static_cast<i32>(b.size()), tol, by_runs, by_entries);
        const auto where = ::testing::Message()
                           << x0 << " " << static_cast<int>(side) << " " << c.d << " " << c.moved;
        EXPECT_EQ(by_runs, c.pair) << where;
        EXPECT_EQ(by_entries, c.pair) << where;
      }
    }
  }
}

// The proof that snapping changes nothing gathers the other list's vertices
// once for a stretch of consecutive segments; each segment then tests those
// in its own box. A (rows of a serpentine at (3i, 24j) tol) and B (at (3i +
// 1.5, 24j + 1.5) tol): no vertex within tol of the other's segments. One
// vertex moved 0.5 tol off the middle of a segment of the other list, or
// (0.4, 0.3) tol from one of its vertices (to either side), snaps; the places run along the
// columns and over many rows, so they fall at every place of a stretch.
// Then a stretch with more vertices near it than are gathered at once: A's
// rows 3 tol apart, B's rows of vertices 0.3 tol apart between them (and a
// long line far off, so that the cells hold the whole fixture). Both proofs
// must answer the geometry's answer, at the origin and at (5e5, 5e6).
TEST(NodeBoundaries, SnapProofByStretchesAnswersAsBySegments) {
  const f64 tol = 0.1;
  const i32 n = 24;
  enum Plant { kNone, kMiddle, kEnd };
  for (const f64 x0 : {0.0, 5e5}) {
    const f64 y0 = x0 == 0.0 ? 0.0 : 5e6;
    auto lattice = [&](std::vector<f64>& xy, f64 off) {
      return serpentine(xy, n, x0, y0, tol, off);
    };
    for (const bool onto_a : {true, false}) {
      for (const Plant plant : {kNone, kMiddle, kEnd}) {
        for (i32 place = 0; place < (plant == kNone ? 1 : n - 1); ++place) {
          std::vector<f64> xy;
          const std::vector<i32> a = lattice(xy, 0.0), b = lattice(xy, 1.5);
          auto at = [&](i32 first, i32 i, i32 j) { return serpentine_point(first, n, i, j); };
          const i32 i = place, j = (5 * place) % n;
          // A vertex of the other list moved beside segment (i, j) - (i + 1,
          // j) of the list snapped onto (its left end for kEnd).
          const i32 mover = onto_a ? 1 : 0, onto = onto_a ? 0 : 1;
          const i32 moved = at(mover, i, j);
          // Above the segment at even places, below at odd ones; beside its
          // left end up and to the left at even places, and at odd ones down
          // and to the right of the vertex in column n - place (the last
          // column at place 1).
          const f64 ox = onto_a ? 0.0 : 1.5, oy = ox, side = place % 2 == 0 ? 1.0 : -1.0;
          if (plant == kMiddle) {
            xy[2 * (moved - 1)] = x0 + (3.0 * i + ox + 1.5) * tol;
            xy[2 * (moved - 1) + 1] = y0 + (24.0 * j + oy + 0.5 * side) * tol;
          } else if (plant == kEnd) {
            const i32 end = at(onto, place % 2 == 0 ? i : n - place, j);
            xy[2 * (moved - 1)] = xy[2 * (end - 1)] - 0.4 * side * tol;
            xy[2 * (moved - 1) + 1] = xy[2 * (end - 1) + 1] + 0.3 * side * tol;
          }
          i32 by_stretches = -9, by_segments = -9, by_blocks = -9;
          detail::snap_proofs(xy.data(), 2, 1, 2, a.data(), n * n, b.data(), n * n, tol, onto_a,
                              by_stretches, by_segments, &by_blocks);
          const i32 snaps = plant == kNone ? 0 : 1;
          const auto where = ::testing::Message()
                             << x0 << " " << onto_a << " " << plant << " " << place;
          ASSERT_EQ(by_stretches, snaps) << where;
          ASSERT_EQ(by_segments, snaps) << where;
          ASSERT_EQ(by_blocks, snaps) << where;
        }
      }
    }
    // Six rows of A (20 vertices 1.5 tol apart, 3 tol between rows), five
    // rows of B (81 vertices from 3 to 27 tol) halfway between them; B
    // moved (-1: none) 0.5 tol above A's row below, at these rows and
    // vertices:
    const i32 plants[4][2] = {{-1, 0}, {0, 0}, {2, 40}, {4, 80}};
    for (const auto& plant : plants) {
      std::vector<f64> xy;
      std::vector<i32> a, b;
      auto add = [&](std::vector<i32>& l, f64 u, f64 v) {
        add_point(xy, l, x0 + u * tol, y0 + v * tol);
      };
      for (i32 j = 0; j < 6; ++j)
        for (i32 k = 0; k < 20; ++k) add(a, 1.5 * (j % 2 == 0 ? k : 19 - k), 3.0 * j);
      for (i32 j = 0; j < 5; ++j)
        for (i32 k = 0; k < 81; ++k) {
          const bool m = j == plant[0] && k == plant[1];
          add(b, 3.0 + 0.3 * (j % 2 == 0 ? k : 80 - k), 3.0 * j + (m ? 0.5 : 1.5));
        }
      for (i32 k = 0; k < 3000; ++k) add(b, 40.0 * k, 3000.0);
      i32 by_stretches = -9, by_segments = -9, by_blocks = -9;
      detail::snap_proofs(xy.data(), 2, 1, 2, a.data(), static_cast<i32>(a.size()), b.data(),
                          static_cast<i32>(b.size()), tol, true, by_stretches, by_segments,
                          &by_blocks);
      const i32 snaps = plant[0] >= 0 ? 1 : 0;
      EXPECT_EQ(by_stretches, snaps) << x0 << " " << plant[0];
      EXPECT_EQ(by_segments, snaps) << x0 << " " << plant[0];
      EXPECT_EQ(by_blocks, snaps) << x0 << " " << plant[0];
    }
  }
}

// The noding's snap proof settles most segments by the blocks of the filing
// (nothing of the other list in the cells around a segment's ends) and
// searches the rest by stretches. On wavy, smooth, shared and touching pairs
// (300 and 2000 vertices a ring, at the origin and at (5e5, 5e6)), filed as
// they are and then given entries behind the filed ones as the pair scan
// inserts them (a new point on every 37th segment of A and every 41st of B,
// one of them not finite, and a break in A), it answers as the search of
// every segment does; and where a vertex of the other list is moved 0.5 tol
// off the middle of a segment (a filed vertex, or one inserted into the
// other list), it finds the snap; also onto a segment to a point inserted
// 75 away between two entries of one cell.
TEST(NodeBoundaries, SnapProofByBlocksAnswersAsBySegments) {
  const f64 tol = kTol;
  enum Plant { kNone, kFiled, kInserted, kFar };
  for (const f64 x0 : {0.0, 5e5}) {
    const f64 y0 = x0 == 0.0 ? 0.0 : 5e6;
    for (const i32 n : {300, 2000}) {
      for (std::uint32_t seed = 1; seed <= 3; ++seed) {
        for (const WavyKind kind :
             {WavyKind::kSmooth, WavyKind::kWavy, WavyKind::kShared, WavyKind::kTouching}) {
          for (const bool onto_a : {true, false}) {
            for (const Plant plant : {kNone, kFiled, kInserted, kFar}) {
              for (const bool bad : {false, true}) {
                WavyPair w = wavy_pair(seed, kind, n, x0, y0);
                std::vector<f64>& xy = w.pt.xy;
                std::vector<i32> a0 = w.a, b0 = w.b;
                a0.insert(a0.begin() + static_cast<std::ptrdiff_t>(a0.size() / 3), 0);
                auto px = [&](i32 v) { return xy[2 * (static_cast<size_t>(v) - 1)]; };
                auto py = [&](i32 v) { return xy[2 * (static_cast<size_t>(v) - 1) + 1]; };
                // Midpoints inserted behind the filed entries.
                auto with_midpoints = [&](const std::vector<i32>& l, size_t every) {
                  std::vector<i32> out;
                  for (size_t j = 0; j < l.size(); ++j) {
                    out.push_back(l[j]);
                    if (j % every == 5 && j + 1 < l.size() && l[j] >= 1 && l[j + 1] >= 1)
                      out.push_back(w.pt.add(0.5 * (px(l[j]) + px(l[j + 1])),
                                             0.5 * (py(l[j]) + py(l[j + 1]))));
                  }
                  return out;
                };
                std::vector<i32> a = with_midpoints(a0, 37), b = with_midpoints(b0, 41);
                if (bad) {
                  const i32 v = w.pt.add(std::nan(""), y0);
                  b.insert(b.begin() + 7, v);
                }
                // The segment snapped onto: of X, about two fifths along it.
                std::vector<i32>& x = onto_a ? a : b;
                std::vector<i32>& other = onto_a ? b : a;
                size_t s = x.size() * 2 / 5;
                while (x[s] < 1 || x[s + 1] < 1) ++s;
                if (plant == kFar)
                  x.insert(x.begin() + static_cast<std::ptrdiff_t>(s) + 1,
                           w.pt.add(px(x[s]) + 60.0, py(x[s]) + 45.0));
                const f64 mx = 0.5 * (px(x[s]) + px(x[s + 1]));
                const f64 my = 0.5 * (py(x[s]) + py(x[s + 1]));
                const f64 dx = px(x[s + 1]) - px(x[s]), dy = py(x[s + 1]) - py(x[s]);
                const f64 len = std::hypot(dx, dy);
                const f64 qx = mx - 0.5 * tol * dy / len, qy = my + 0.5 * tol * dx / len;
                if (plant == kFiled) {
                  // A filed vertex of the other list that no list of X holds.
                  i32 v = other[other.size() / 2 + 3];
                  if (v < 1) v = other[other.size() / 2 + 4];
                  xy[2 * (static_cast<size_t>(v) - 1)] = qx;
                  xy[2 * (static_cast<size_t>(v) - 1) + 1] = qy;
                } else if (plant == kInserted || plant == kFar) {
                  other.insert(other.begin() + static_cast<std::ptrdiff_t>(other.size() / 2),
                               w.pt.add(qx, qy));
                }
                i32 by_stretches = -9, by_segments = -9, by_blocks = -9;
                detail::snap_proofs(xy.data(), 2, 1, 2, a.data(), static_cast<i32>(a.size()),
                                    b.data(), static_cast<i32>(b.size()), tol, onto_a, by_stretches,
                                    by_segments, &by_blocks, a0.data(), static_cast<i32>(a0.size()),
                                    b0.data(), static_cast<i32>(b0.size()));
                const auto where = ::testing::Message()
                                   << x0 << " " << n << " " << seed << " " << static_cast<int>(kind)
                                   << " " << onto_a << " " << plant << " " << bad;
                ASSERT_NE(by_blocks, -3) << where;
                ASSERT_EQ(by_blocks, by_segments) << where;
                if (plant != kNone) {
                  ASSERT_EQ(by_blocks, 1) << where;
                }
              }
            }
          }
        }
      }
    }
  }
}

// The snap proof by blocks asks whether the cells around two cells hold
// anything of the other list: through the blocks' map dilated by a block
// (two cells of one block), else block by block. Both ways answer alike
// for the cells of consecutive entries of either list, on pairs of every
// kind whose blocks span one cell (300 and 2000 vertices) up to several
// (60000), with a tolerance as large as the steps (cells of many steps),
// at the origin and at (5e5, 5e6); both answers occur from 2000 vertices
// on.
TEST(NodeBoundaries, SnapProofBlocksThroughTheDilatedMapAnswerAsBlockByBlock) {
  for (const f64 x0 : {0.0, 5e5}) {
    const f64 y0 = x0 == 0.0 ? 0.0 : 5e6;
    for (const i32 n : {300, 2000, 60000}) {
      for (const f64 tol : {kTol, 1.0}) {
        for (const WavyKind kind :
             {WavyKind::kSmooth, WavyKind::kWavy, WavyKind::kShared, WavyKind::kTouching}) {
          const WavyPair w = wavy_pair(3, kind, n, x0, y0);
          for (const bool onto_a : {true, false}) {
            i64 asked = 0, clear = 0;
            const bool same = detail::clear_around_twins(
                w.pt.xy.data(), 2, 1, 2, w.a.data(), static_cast<i32>(w.a.size()), w.b.data(),
                static_cast<i32>(w.b.size()), tol, onto_a, asked, clear);
            const auto where = ::testing::Message() << x0 << " " << n << " " << tol << " "
                                                    << static_cast<int>(kind) << " " << onto_a;
            ASSERT_TRUE(same) << where;
            // (At 300 vertices a block is as wide as the waves: every cell
            // has the other ring near.)
            if (n >= 2000) {
              EXPECT_GT(clear, 0) << where;
            }
            EXPECT_LT(clear, asked) << where;
          }
        }
      }
    }
  }
}

// A stretch's box takes a segment whole when the segment before it in the
// list is none (an entry 0 between them): A runs (0, 0), (1, 0), (2, 0),
// 0, (2, 3), (2, 2), (3, 2), so the segment after the gap starts above all
// the stretch's other points; B's first vertex lies 0.05 beside that start
// (it snaps) or 47 above it (nothing snaps), the rest of B a line far off.
// Both proofs answer so, at the origin and at (5e5, 5e6).
TEST(NodeBoundaries, SnapProofStretchTakesTheSegmentAfterAGapWhole) {
  const f64 tol = 0.1;
  for (const f64 x0 : {0.0, 5e5}) {
    const f64 y0 = x0 == 0.0 ? 0.0 : 5e6;
    for (const f64 above : {0.0, 47.0}) {
      std::vector<f64> xy;
      std::vector<i32> a, b;
      auto add = [&](std::vector<i32>& l, f64 u, f64 v) { add_point(xy, l, x0 + u, y0 + v); };
      add(a, 0.0, 0.0);
      add(a, 1.0, 0.0);
      add(a, 2.0, 0.0);
      a.push_back(0);
      add(a, 2.0, 3.0);
      add(a, 2.0, 2.0);
      add(a, 3.0, 2.0);
      add(b, 2.05, 3.0 + above);
      for (i32 k = 0; k < 200; ++k) add(b, k, 100.0);
      i32 by_stretches = -9, by_segments = -9, by_blocks = -9;
      detail::snap_proofs(xy.data(), 2, 1, 2, a.data(), static_cast<i32>(a.size()), b.data(),
                          static_cast<i32>(b.size()), tol, true, by_stretches, by_segments,
                          &by_blocks);
      const i32 snaps = above == 0.0 ? 1 : 0;
      EXPECT_EQ(by_stretches, snaps) << x0 << " " << above;
      EXPECT_EQ(by_segments, snaps) << x0 << " " << above;
      EXPECT_EQ(by_blocks, snaps) << x0 << " " << above;
    }
  }
}

namespace {

// The lists with parts, marks and repeats: A's second half after a break,
// every seventh entry of B from the fourth marked, A's first point again
// among B's entries.
void add_parts_marks_repeats(std::vector<i32>& a, std::vector<i32>& b) {
  a.insert(a.begin() + static_cast<std::ptrdiff_t>(a.size() / 2), 0);
  for (size_t j = 3; j < b.size(); j += 7) b[j] = -b[j];
  b.insert(b.begin() + 5, a[0]);
}

// check(xy, a, b, where) on the wavy pairs of seeds 1..seeds and the given
// kinds (n points, from (x0, y0)), as made and with parts, marks and repeats
// added.
template <class Check>
void check_wavy_lists(std::uint32_t seeds, std::initializer_list<WavyKind> kinds, i32 n, f64 x0,
                      f64 y0, Check check) {
  for (std::uint32_t seed = 1; seed <= seeds; ++seed)
    for (const WavyKind kind : kinds) {
      const WavyPair w = wavy_pair(seed, kind, n, x0, y0);
      auto where = [&](const char* what) {
        return ::testing::Message() << x0 << " " << seed << " " << static_cast<int>(kind) << what;
      };
      check(w.pt.xy, w.a, w.b, where(""));
      std::vector<i32> a = w.a, b = w.b;
      add_parts_marks_repeats(a, b);
      check(w.pt.xy, a, b, where(" parts"));
    }
}

// The points of a table of (x, y) pairs as a table of three rows, y in the
// first, a height in the second and x in the third (LD 3, IX 3, IY 1): a
// layout the filing reads through the general view.
constexpr i32 kLd3 = 3, kIx3 = 3, kIy3 = 1;
std::vector<f64> as_three_rows(const std::vector<f64>& xy) {
  std::vector<f64> yzx;
  for (size_t i = 0; i + 1 < xy.size(); i += 2) yzx.insert(yzx.end(), {xy[i + 1], 7.0, xy[i]});
  return yzx;
}

}  // namespace

// The pair scan takes the box of A's and B's points from the filing when the
// filing holds both lists as they stand: the same box and largest coordinate
// as its own pass over B and A. A hand case first: four points whose box is
// x -3..7, y -0 ..9 (a zero of either sign as the least y), largest
// coordinate 9; then wavy pairs at the origin and at national-grid
// coordinates, with breaks between parts, marked entries and points that
// repeat. (Equal as numbers: the two passes meet the points in a different
// order, so a least coordinate of zero may keep either sign, which no cell
// of the grids tells apart.) A point not finite files nothing.
TEST(NodeBoundaries, PairScanBoxFromTheFilingEqualsItsOwnPass) {
  auto check = [](const std::vector<f64>& xy, const std::vector<i32>& a, const std::vector<i32>& b,
                  const ::testing::Message& where) {
    f64 filed[5] = {}, own[5] = {};
    ASSERT_TRUE(detail::extent_twins(xy.data(), 2, 1, 2, a.data(), static_cast<i32>(a.size()),
                                     b.data(), static_cast<i32>(b.size()), kTol, filed, own))
        << where;
    for (i32 k = 0; k < 5; ++k) ASSERT_EQ(filed[k], own[k]) << where << " item " << k;
    // The same points in three rows: the same box.
    const std::vector<f64> yzx = as_three_rows(xy);
    f64 filed3[5] = {}, own3[5] = {};
    ASSERT_TRUE(detail::extent_twins(yzx.data(), kLd3, kIx3, kIy3, a.data(),
                                     static_cast<i32>(a.size()), b.data(),
                                     static_cast<i32>(b.size()), kTol, filed3, own3))
        << where << " three rows";
    for (i32 k = 0; k < 5; ++k) {
      ASSERT_EQ(filed3[k], own3[k]) << where << " three rows, item " << k;
      ASSERT_EQ(filed3[k], filed[k]) << where << " three rows, item " << k;
    }
  };
  {
    const std::vector<f64> xy = {-3.0, 0.0, 7.0, -0.0, 1.0, 9.0, 2.0, 4.0};
    const std::vector<i32> a = {1, 2, 3, 1}, b = {4, 2, 0, 3, 4};
    f64 filed[5] = {}, own[5] = {};
    ASSERT_TRUE(
        detail::extent_twins(xy.data(), 2, 1, 2, a.data(), 4, b.data(), 5, kTol, filed, own));
    const f64 want[5] = {-3.0, 0.0, 7.0, 9.0, 9.0};
    for (i32 k = 0; k < 5; ++k) {
      EXPECT_EQ(filed[k], want[k]) << k;
      EXPECT_EQ(own[k], want[k]) << k;
    }
    // B alone holds the point of largest y, A alone the least x.
    const std::vector<i32> a2 = {1, 2, 1}, b2 = {3, 4, 3};
    check(xy, a2, b2, ::testing::Message() << "split");
  }
  for (const f64 x0 : {0.0, 5e5})
    check_wavy_lists(4, {WavyKind::kSmooth, WavyKind::kWavy, WavyKind::kShared}, 300, x0,
                     x0 == 0.0 ? 0.0 : 5e6, check);
  // Not finite: nothing filed, whichever list holds the point.
  for (const f64 bad : {std::nan(""), HUGE_VAL, -HUGE_VAL}) {
    WavyPair w = wavy_pair(1, WavyKind::kWavy, 100);
    w.pt.xy[2 * (static_cast<size_t>(w.b[3]) - 1)] = bad;
    f64 filed[5] = {}, own[5] = {};
    EXPECT_FALSE(detail::extent_twins(w.pt.xy.data(), 2, 1, 2, w.a.data(),
                                      static_cast<i32>(w.a.size()), w.b.data(),
                                      static_cast<i32>(w.b.size()), kTol, filed, own));
  }
}

// Every entry is filed under its own point's cell, whichever run it comes
// in. Lattices of step 0.125 (cells eight mean steps, about 1.0, wide from
// the lowest point), so that many points lie on a cell's side or a rounding
// step beside it, and wavy pairs with parts, marks and repeats; at the
// origin and at national-grid coordinates.
TEST(NodeBoundaries, RunsFileEveryEntryUnderItsOwnCell) {
  auto check = [](const std::vector<f64>& xy, const std::vector<i32>& a, const std::vector<i32>& b,
                  const ::testing::Message& where) {
    const size_t n = a.size() + b.size();
    std::vector<std::uint64_t> by_runs(n, 7), own(n, 9);
    ASSERT_TRUE(detail::filing_keys(xy.data(), 2, 1, 2, a.data(), static_cast<i32>(a.size()),
                                    b.data(), static_cast<i32>(b.size()), kTol, by_runs.data(),
                                    own.data()))
        << where;
    for (size_t e = 0; e < n; ++e) ASSERT_EQ(by_runs[e], own[e]) << where << " entry " << e;
    // The same points in three rows: the same keys.
    const std::vector<f64> yzx = as_three_rows(xy);
    std::vector<std::uint64_t> by_runs3(n, 5), own3(n, 3);
    ASSERT_TRUE(detail::filing_keys(yzx.data(), kLd3, kIx3, kIy3, a.data(),
                                    static_cast<i32>(a.size()), b.data(),
                                    static_cast<i32>(b.size()), kTol, by_runs3.data(),
                                    own3.data()))
        << where << " three rows";
    ASSERT_EQ(by_runs3, by_runs) << where << " three rows";
    ASSERT_EQ(own3, own) << where << " three rows";
  };
  for (const f64 x0 : {0.0, 5e5}) {
    const f64 y0 = x0 == 0.0 ? 0.0 : 5e6;
    for (const i32 nudge : {0, 1, 2}) {
      // Rows back and forth; with nudge, points on the lattice's whole
      // numbers moved a rounding step down (1) or up (2).
      std::vector<f64> xy;
      auto row_list = [&](f64 off) {
        std::vector<i32> l;
        for (i32 j = 0; j < 40; ++j)
          for (i32 k = 0; k < 40; ++k) {
            const i32 i = j % 2 == 0 ? k : 39 - k;
            f64 x = x0 + off + 0.125 * i, y = y0 + off + 0.125 * j;
            if (nudge != 0 && i % 8 == 0) x = std::nextafter(x, nudge == 1 ? -HUGE_VAL : HUGE_VAL);
            if (nudge != 0 && j % 8 == 0) y = std::nextafter(y, nudge == 1 ? -HUGE_VAL : HUGE_VAL);
            add_point(xy, l, x, y);
          }
        return l;
      };
      const std::vector<i32> a = row_list(0.0), b = row_list(0.0625);
      check(xy, a, b, ::testing::Message() << x0 << " lattice " << nudge);
    }
    for (std::uint32_t seed = 1; seed <= 3; ++seed) {
      for (const WavyKind kind : {WavyKind::kSmooth, WavyKind::kWavy, WavyKind::kShared}) {
        WavyPair w = wavy_pair(seed, kind, 2000, x0, y0);
        auto where = [&](const char* what) {
          return ::testing::Message() << x0 << " " << seed << " " << static_cast<int>(kind) << what;
        };
        check(w.pt.xy, w.a, w.b, where(""));
        std::vector<i32> a = w.a, b = w.b;
        add_parts_marks_repeats(a, b);
        b.insert(b.begin() + 900, b[899]);
        check(w.pt.xy, a, b, where(" parts"));
      }
    }
  }
}

TEST(NodeBoundaries, FilingCellsAreEightMeanStepsWithNoStepOverAGap) {
  // Steps of 0.125 along each stretch: cells of 8 mean steps are 1 wide
  // from the lower left point, so an entry's cell is the whole part of its
  // offset from there. A step over a gap (an entry 0 or a mark) or from A's
  // last entry to B's first would be 15 or more and widen the cells.
  for (const f64 x0 : {0.0, 5e5}) {
    const f64 y0 = x0 == 0.0 ? 0.0 : 5e6;
    for (const i32 gap : {0, -1}) {
      std::vector<f64> xy;
      auto stretch = [&](std::vector<i32>& l, f64 dx, f64 dy) {
        for (i32 k = 0; k < 40; ++k) add_point(xy, l, x0 + dx + 0.125 * k, y0 + dy);
      };
      std::vector<i32> a, b;
      stretch(a, 0.0, 0.0);
      a.push_back(gap);
      stretch(a, 20.0, 0.5);
      stretch(b, 0.0625, 2.5);
      b.push_back(gap);
      stretch(b, 10.0, 7.25);
      const size_t n = a.size() + b.size();
      std::vector<std::uint64_t> by_runs(n, 7), own(n, 9);
      ASSERT_TRUE(detail::filing_keys(xy.data(), 2, 1, 2, a.data(), static_cast<i32>(a.size()),
                                      b.data(), static_cast<i32>(b.size()), kTol, by_runs.data(),
                                      own.data()));
      std::vector<i32> all = a;
      all.insert(all.end(), b.begin(), b.end());
      for (size_t e = 0; e < n; ++e) {
        std::uint64_t want = ~std::uint64_t{0};
        if (all[e] >= 1) {
          const f64 px = xy[2 * (all[e] - 1)] - x0, py = xy[2 * (all[e] - 1) + 1] - y0;
          want = (static_cast<std::uint64_t>(std::floor(px)) << 32) |
                 static_cast<std::uint64_t>(std::floor(py));
        }
        EXPECT_EQ(by_runs[e], want) << x0 << " gap " << gap << " entry " << e;
        EXPECT_EQ(own[e], want) << x0 << " gap " << gap << " entry " << e;
      }
    }
  }
}

// The filing's cells are eight mean steps wide, a step being the larger of
// |dx| and |dy| between consecutive entries of one list that are both above
// 0, summed in list order (A's, then B's); the largest step of B is kept
// for the pair scan. Steps along x, along y and both ways, parts, marks and
// a gap, wavy pairs at the origin and at national-grid coordinates; the
// points as (x, y) pairs and in three rows. (tol small: the cells are then
// the steps' width.)
TEST(NodeBoundaries, FilingCellsAndLargestStepOfBAreTheStepsOfTheLists) {
  const f64 tol = 1e-6;
  auto expect_steps = [&](const std::vector<f64>& xy, const std::vector<i32>& a,
                          const std::vector<i32>& b, const ::testing::Message& where) {
    f64 sum = 0.0, largest_b = 0.0;
    i64 n = 0;
    for (const std::vector<i32>* l : {&a, &b})
      for (size_t k = 1; k < l->size(); ++k) {
        const i32 u = (*l)[k - 1], v = (*l)[k];
        if (u < 1 || v < 1) continue;
        const f64 dx = std::fabs(xy[2 * (v - 1)] - xy[2 * (u - 1)]);
        const f64 dy = std::fabs(xy[2 * (v - 1) + 1] - xy[2 * (u - 1) + 1]);
        const f64 step = dx > dy ? dx : dy;
        sum += step;
        ++n;
        if (l == &b && step > largest_b) largest_b = step;
      }
    ASSERT_GT(n, 0) << where;
    const f64 want_cell = 1.0 / (1.0 / (8.0 * sum / static_cast<f64>(n)));
    const std::vector<f64> yzx = as_three_rows(xy);
    for (const bool pairs : {true, false}) {
      f64 cell = -1.0, largest = -1.0;
      ASSERT_TRUE(pairs ? detail::filing_steps(xy.data(), 2, 1, 2, a.data(),
                                               static_cast<i32>(a.size()), b.data(),
                                               static_cast<i32>(b.size()), tol, cell, largest)
                        : detail::filing_steps(yzx.data(), kLd3, kIx3, kIy3, a.data(),
                                               static_cast<i32>(a.size()), b.data(),
                                               static_cast<i32>(b.size()), tol, cell, largest))
          << where << " pairs " << pairs;
      EXPECT_EQ(cell, want_cell) << where << " pairs " << pairs;
      EXPECT_EQ(largest, largest_b) << where << " pairs " << pairs;
    }
  };
  for (const f64 x0 : {0.0, 5e5}) {
    const f64 y0 = x0 == 0.0 ? 0.0 : 5e6;
    // Stretches of 40 points: A along x (steps 0.125), B along y (steps
    // 0.5, one of 3.0) and diagonally (|dx| 0.25, |dy| 0.75), with a gap.
    for (const i32 gap : {0, -1}) {
      std::vector<f64> xy;
      std::vector<i32> a, b;
      for (i32 k = 0; k < 40; ++k) add_point(xy, a, x0 + 0.125 * k, y0);
      for (i32 k = 0; k < 40; ++k) add_point(xy, b, x0 + 3.0, y0 + 0.5 * k + (k > 20 ? 2.5 : 0.0));
      b.push_back(gap);
      for (i32 k = 0; k < 40; ++k) add_point(xy, b, x0 + 9.0 - 0.25 * k, y0 + 0.75 * k);
      expect_steps(xy, a, b, ::testing::Message() << x0 << " stretches, gap " << gap);
    }
    check_wavy_lists(3, {WavyKind::kSmooth, WavyKind::kWavy}, 500, x0, y0, expect_steps);
  }
}

// The filing's pass that makes the runs also tells, run by run, whether the
// run's entries settle as the run by run proof tests them (each apart from
// the box of those before it, its reach inside its cell): the proof then
// reads the flags in place of the points. From every run on, the flags
// answer as the entry by entry test does, and spend the same budget: on
// wavy pairs of every kind (many runs settle, and with the larger
// tolerances many do not: entries within tol of each other, reaches over
// a cell's side), on the serpentines with a point moved 0.6 tol beside
// another, at the origin and at (5e5, 5e6), and with a proof tolerance
// other than the filing's (the entries then tested one by one); with the
// points as (x, y) pairs and as a table of three rows.
TEST(NodeBoundaries, SettledRunsByTheFilingsFlagsAnswerAsEntryByEntry) {
  i64 all_runs = 0, all_settled = 0;
  auto expect_twins = [&](const std::vector<f64>& xy, const std::vector<i32>& a,
                          const std::vector<i32>& b, f64 tol, const ::testing::Message& where) {
    // The same points also as a table of three rows (a height first), which
    // the filing reads through the general view.
    std::vector<f64> zxy;
    for (size_t i = 0; i + 1 < xy.size(); i += 2) zxy.insert(zxy.end(), {7.0, xy[i], xy[i + 1]});
    for (const f64 proof_tol : {tol, 0.5 * tol}) {
      i64 runs = -9, settled = -9;
      EXPECT_TRUE(detail::settled_run_twins(
          xy.data(), 2, 1, 2, a.data(), static_cast<i32>(a.size()), b.data(),
          static_cast<i32>(b.size()), tol, proof_tol, runs, settled))
          << where << " proof tol " << proof_tol;
      ASSERT_GT(runs, 0) << where;
      if (proof_tol == tol) {
        all_runs += runs;
        all_settled += settled;
      }
      i64 runs3 = -9, settled3 = -9;
      EXPECT_TRUE(detail::settled_run_twins(
          zxy.data(), 3, 2, 3, a.data(), static_cast<i32>(a.size()), b.data(),
          static_cast<i32>(b.size()), tol, proof_tol, runs3, settled3))
          << where << " three rows, proof tol " << proof_tol;
      EXPECT_EQ(runs3, runs) << where << " three rows";
      EXPECT_EQ(settled3, settled) << where << " three rows";
    }
  };
  for (const f64 x0 : {0.0, 5e5}) {
    const f64 y0 = x0 == 0.0 ? 0.0 : 5e6;
    for (const support::WavyKind kind : {support::WavyKind::kSmooth, support::WavyKind::kWavy,
                                         support::WavyKind::kShared, support::WavyKind::kTouching})
      for (const i32 n : {300, 2000})
        for (const f64 tol : {0.001, 0.1, 1.0}) {
          const support::WavyPair w = support::wavy_pair(5, kind, n, x0, y0);
          expect_twins(w.pt.xy, w.a, w.b, tol,
                       ::testing::Message() << x0 << " kind " << static_cast<int>(kind) << " n "
                                            << n << " tol " << tol);
        }
    const f64 tol = 0.1;
    const i32 n = 24;
    for (i32 place = 0; place < n; ++place) {
      std::vector<f64> xy;
      const std::vector<i32> a = serpentine(xy, n, x0, y0, tol, 0.0),
                             b = serpentine(xy, n, x0, y0, tol, 1.5);
      const i32 j = (5 * place) % n, i2 = place + 1 < n ? place + 1 : place - 1;
      const i32 moved = serpentine_point(place % 2, n, i2, j),
                beside = serpentine_point(place % 2, n, place, j);
      xy[2 * (moved - 1)] = xy[2 * (beside - 1)] + 0.6 * tol;
      xy[2 * (moved - 1) + 1] = xy[2 * (beside - 1) + 1];
      expect_twins(xy, a, b, tol, ::testing::Message() << x0 << " serpentine " << place);
    }
  }
  // Both answers occur.
  EXPECT_GT(all_settled, 0);
  EXPECT_LT(all_settled, all_runs);
}

// A comb (radius 400 and 450 vertex by vertex: long radial spikes, whose
// boxes span hundreds of the grid cells of the other ring's short steps)
// against a ring of radius 300 + 10 sin 7t about (100, 0), which crosses
// the spikes near the x axis: the pair scan through the full grid and the
// snapping search the long boxes through the coarse layers, and give what
// the plain scans give, at the origin and at national-grid coordinates.
TEST(NodeBoundaries, CombAgainstASmoothRingEqualsThePlainScans) {
  const f64 tol = 1e-4, pi = 3.141592653589793;
  const i32 n = 2000, room = 4000;
  for (const f64 x0 : {0.0, 5e5}) {
    const f64 y0 = x0 == 0.0 ? 0.0 : 5e6;
    std::vector<f64> pt;
    for (i32 i = 0; i < n; ++i) {
      const f64 t = -2.0 * pi * i / n, r = i % 2 ? 450.0 : 400.0;
      pt.push_back(x0 + r * std::cos(t));
      pt.push_back(y0 + r * std::sin(t));
    }
    for (i32 i = 0; i < n; ++i) {
      const f64 t = -2.0 * pi * i / n, r = 300.0 + 10.0 * std::sin(7.0 * t);
      pt.push_back(x0 + 100.0 + r * std::cos(t));
      pt.push_back(y0 + r * std::sin(t));
    }
    std::vector<i32> ra, rb;
    for (i32 i = 1; i <= n; ++i) {
      ra.push_back(i);
      rb.push_back(n + i);
    }
    ra.push_back(1);
    rb.push_back(n + 1);
    const i32 nmax = 2 * n + room;
    pt.resize(2 * static_cast<size_t>(nmax), 0.0);
    std::vector<f64> pt2 = pt;
    List a1(ra, n + 1 + room), b1(rb, n + 1 + room), a2(ra, n + 1 + room), b2(rb, n + 1 + room);
    i32 n1 = 2 * n, n2 = 2 * n, st1 = -9, st2 = -9;
    const detail::PairScanPaths before = detail::pair_scan_paths();
    OVL_NODE_BOUNDARIES(pt.data(), 2, 1, 2, n1, nmax, a1.v.data(), a1.n, a1.cap, b1.v.data(), b1.n,
                        b1.cap, st1, tol);
    const detail::PairScanPaths after = detail::pair_scan_paths();
    OVL_NODE_BOUNDARIES_plain(pt2.data(), 2, 1, 2, n2, nmax, a2.v.data(), a2.n, a2.cap,
                              b2.v.data(), b2.n, b2.cap, st2, tol);
    EXPECT_EQ(after.full_grid + after.filing_left_at_start,
              before.full_grid + before.filing_left_at_start + 1) << x0;
    ASSERT_EQ(st1, 0) << x0;
    ASSERT_EQ(st2, 0) << x0;
    // The ring leaves radius 400 for a stretch around the x axis: crossings.
    EXPECT_GT(n2, 2 * n + 40) << x0;
    EXPECT_EQ(a1.used(), a2.used()) << x0;
    EXPECT_EQ(b1.used(), b2.used()) << x0;
    EXPECT_EQ(n1, n2) << x0;
    EXPECT_EQ(pt, pt2) << x0;
  }
}

namespace {

// A comb of n spikes (radius r1 and r2 vertex by vertex, the first at angle
// turn) as A, and as B a ring of m vertices, radius 300 + 10 sin 7t about
// (100, 0), crossing the spikes near the x axis; every point moved by
// (x0, y0). With `touch`, every 97th vertex of B is put half way along a
// spike of A near it, on it, half the tolerance off it or three tolerances
// off it in turn.
struct PairLists {
  std::vector<f64> pt;  // (x, y) pairs
  std::vector<i32> a, b;
};
PairLists comb_pair(i32 n, i32 m, f64 r1, f64 r2, f64 turn, f64 x0, f64 y0, bool touch, f64 tol) {
  PairLists w;
  std::vector<f64>& pt = w.pt;
  std::vector<i32>&a = w.a, &b = w.b;
  const f64 pi = 3.141592653589793;
  for (i32 i = 0; i < n; ++i) {
    const f64 t = turn - 2.0 * pi * i / n, r = i % 2 ? r2 : r1;
    pt.push_back(r * std::cos(t));
    pt.push_back(r * std::sin(t));
    a.push_back(i + 1);
  }
  a.push_back(1);
  for (i32 i = 0; i < m; ++i) {
    const f64 t = -2.0 * pi * i / m, r = 300.0 + 10.0 * std::sin(7.0 * t);
    pt.push_back(100.0 + r * std::cos(t));
    pt.push_back(r * std::sin(t));
    b.push_back(n + i + 1);
  }
  b.push_back(n + 1);
  if (touch) {
    for (i32 j = 0; j < m; j += 97) {
      // The spike whose angle is nearest the vertex's.
      const f64 x = pt[2 * static_cast<size_t>(n + j)], y = pt[2 * static_cast<size_t>(n + j) + 1];
      f64 ang = turn - std::atan2(y, x);
      ang -= 2.0 * pi * std::floor(ang / (2.0 * pi));
      const i32 i = static_cast<i32>(std::lround(ang / (2.0 * pi) * n)) % n;
      const i32 u = i, v = (i + 1) % n;
      const f64 f = 0.5, off = (j / 97) % 3 == 0 ? 0.0 : (j / 97) % 3 == 1 ? 0.5 * tol : 3.0 * tol;
      const f64 ux = pt[2 * static_cast<size_t>(u)], uy = pt[2 * static_cast<size_t>(u) + 1];
      const f64 vx = pt[2 * static_cast<size_t>(v)], vy = pt[2 * static_cast<size_t>(v) + 1];
      const f64 len = std::hypot(vx - ux, vy - uy);
      pt[2 * static_cast<size_t>(n + j)] = ux + f * (vx - ux) - off * (vy - uy) / len;
      pt[2 * static_cast<size_t>(n + j) + 1] = uy + f * (vy - uy) + off * (vx - ux) / len;
    }
  }
  for (size_t k = 0; k < pt.size(); k += 2) {
    pt[k] += x0;
    pt[k + 1] += y0;
  }
  return w;
}

// The noding of pair w by node_boundaries_limited (runs as given, node
// storage for B's entries and spare_nodes more, 0 for plenty) and by the
// plain scans leave the same status, lists and points; the fast one's path
// counts are handed back.
// Two copies of pair w, each with room for `room` more points and entries
// per list, for two nodings to be compared.
struct TwoNodings {
  TwoNodings(const PairLists& w, i32 room)
      : pt1(w.pt),
        n0(static_cast<i32>(w.pt.size() / 2)),
        nmax(n0 + room),
        a1(w.a, static_cast<i32>(w.a.size()) + room),
        b1(w.b, static_cast<i32>(w.b.size()) + room),
        a2(a1),
        b2(b1),
        n1(n0),
        n2(n0) {
    pt1.resize(2 * static_cast<size_t>(nmax), 0.0);
    pt2 = pt1;
  }
  // Both left the same status, lists and points.
  void expect_same(const ::testing::Message& where) const {
    EXPECT_EQ(st1, st2) << where;
    EXPECT_EQ(a1.used(), a2.used()) << where;
    EXPECT_EQ(b1.used(), b2.used()) << where;
    EXPECT_EQ(n1, n2) << where;
    EXPECT_EQ(pt1, pt2) << where;
  }
  std::vector<f64> pt1, pt2;
  i32 n0, nmax;
  List a1, b1, a2, b2;
  i32 n1, n2, st1 = -9, st2 = -9;
};

detail::PairScanPaths expect_noded_as_plain(const PairLists& w, f64 tol, i32 runs, i32 spare_nodes,
                                            const ::testing::Message& where, i32 side_limit = 0,
                                            i32 filed_min = -1) {
  TwoNodings t(w, 6000);
  const detail::PairScanPaths before = detail::pair_scan_paths();
  detail::node_boundaries_limited(t.pt1.data(), 2, 1, 2, t.n1, t.nmax, t.a1.v.data(), t.a1.n,
                                  t.a1.cap, t.b1.v.data(), t.b1.n, t.b1.cap, t.st1, tol,
                                  spare_nodes > 0 ? t.b1.n + spare_nodes : 1 << 20, side_limit,
                                  filed_min, runs);
  detail::PairScanPaths d = detail::pair_scan_paths();
  OVL_NODE_BOUNDARIES_plain(t.pt2.data(), 2, 1, 2, t.n2, t.nmax, t.a2.v.data(), t.a2.n, t.a2.cap,
                            t.b2.v.data(), t.b2.n, t.b2.cap, t.st2, tol);
  t.expect_same(where);
  d.through_runs -= before.through_runs;
  d.runs_left -= before.runs_left;
  d.handed_over -= before.handed_over;
  d.resumed -= before.resumed;
  d.cells_left_midway -= before.cells_left_midway;
  d.full_grid_regrown -= before.full_grid_regrown;
  d.candidates_kept -= before.candidates_kept;
  d.kept_through_runs -= before.kept_through_runs;
  d.runs_widened -= before.runs_widened;
  return d;
}

}  // namespace

// The pair scan with B's segments found through runs turned to their
// directions (and the segments it makes or shortens on the grid) gives what
// the plain scans give: lattice scenes full of shared points, collinear
// overlaps and crossings, with room to spare, little room, and node storage
// that runs out midway.
TEST(NodeBoundaries, PairScanThroughRunsEqualsThePlainScans) {
  i64 runs = 0;
  for_seeds(
      [&](std::uint32_t seed) {
        struct Room {
          i32 extra;
          bool short_nodes;
        };
        for (const Room room : {Room{4000, false}, Room{3, false}, Room{4000, true}}) {
          LatticeScene s1(seed, 100 + 5 * static_cast<i32>(seed), 80 + 4 * static_cast<i32>(seed));
          LatticeScene s2 = s1;
          const i32 capA = static_cast<i32>(s1.a.size()) + room.extra;
          const i32 capB = static_cast<i32>(s1.b.size()) + room.extra;
          List a1(s1.a, capA), b1(s1.b, capB), a2(s2.a, capA), b2(s2.b, capB);
          s1.t.nmax = s2.t.nmax = s1.t.n + 3000;
          const i32 limit = room.short_nodes ? b1.n + 7 : 1 << 20;
          const i64 before = detail::pair_scan_paths().through_runs;
          i32 st1 = -9, st2 = -9;
          detail::node_boundaries_limited(s1.t.pt.data(), kLd, kIx, kIy, s1.t.n, s1.t.nmax,
                                          a1.v.data(), a1.n, a1.cap, b1.v.data(), b1.n, b1.cap, st1,
                                          kTol, limit, 0, -1, 1);
          runs += detail::pair_scan_paths().through_runs - before;
          OVL_NODE_BOUNDARIES_plain(s2.t.pt.data(), kLd, kIx, kIy, s2.t.n, s2.t.nmax, a2.v.data(),
                                    a2.n, a2.cap, b2.v.data(), b2.n, b2.cap, st2, kTol);
          ASSERT_EQ(st1, st2) << seed << " " << room.extra << " " << room.short_nodes;
          ASSERT_EQ(a1.used(), a2.used()) << seed << " " << room.extra << " " << room.short_nodes;
          ASSERT_EQ(b1.used(), b2.used()) << seed << " " << room.extra << " " << room.short_nodes;
          ASSERT_EQ(s1.t.n, s2.t.n) << seed;
          ASSERT_EQ(s1.t.pt, s2.t.pt) << seed;
        }
      },
      12);
  EXPECT_GT(runs, 0);
}

// Combs through the runs: spikes at every angle (vertical ones among them,
// where the side test turns to the vertical through the spike), vertices of
// B on the spikes, within the tolerance of them and just beyond it, several
// tolerances, both frames, and node storage that runs out midway: what the
// plain scans give.
TEST(NodeBoundaries, CombThroughRunsEqualsThePlainScans) {
  const f64 pi = 3.141592653589793;
  struct Case {
    f64 tol, turn;
    bool touch;
    i32 nodes;
  };
  i64 runs = 0, handed = 0;
  for (const Case c :
       {Case{1e-4, 0.0, false, 0}, Case{1e-4, 0.5 * pi, true, 0}, Case{1e-3, 0.3, true, 0},
        Case{0.0, 0.5 * pi, true, 0}, Case{0.05, 1.1, true, 0}, Case{1e-4, 0.0, true, 7}}) {
    for (const f64 x0 : {0.0, 5e5}) {
      const PairLists w =
          comb_pair(1200, 1500, 400.0, 450.0, c.turn, x0, x0 == 0.0 ? 0.0 : 5e6, c.touch, c.tol);
      const detail::PairScanPaths d = expect_noded_as_plain(
          w, c.tol, 1, c.nodes, ::testing::Message() << c.tol << " " << c.turn << " " << x0);
      runs += d.through_runs;
      handed += d.handed_over;
    }
  }
  EXPECT_EQ(runs, 12);
  EXPECT_GT(handed, 0);
}

// A dense comb: the grid's sample finds it crowded and the scan goes through
// the runs; the nodings through the runs and through the grid alone agree,
// at the origin and at national-grid coordinates.
TEST(NodeBoundaries, CrowdedCombGoesThroughRunsAsThroughTheGrid) {
  for (const f64 x0 : {0.0, 5e5}) {
    const PairLists w =
        comb_pair(16384, 16384, 400.0, 450.0, 0.0, x0, x0 == 0.0 ? 0.0 : 5e6, false, 1e-4);
    const i32 room = 8000;
    std::vector<f64> pt1 = w.pt;
    const i32 n0 = static_cast<i32>(pt1.size() / 2), nmax = n0 + room;
    pt1.resize(2 * static_cast<size_t>(nmax), 0.0);
    std::vector<f64> pt2 = pt1;
    const i32 capA = static_cast<i32>(w.a.size()) + room;
    const i32 capB = static_cast<i32>(w.b.size()) + room;
    List a1(w.a, capA), b1(w.b, capB), a2(w.a, capA), b2(w.b, capB);
    i32 n1 = n0, n2 = n0, st1 = -9, st2 = -9;
    const i64 before = detail::pair_scan_paths().through_runs;
    OVL_NODE_BOUNDARIES(pt1.data(), 2, 1, 2, n1, nmax, a1.v.data(), a1.n, a1.cap, b1.v.data(), b1.n,
                        b1.cap, st1, 1e-4);
    EXPECT_EQ(detail::pair_scan_paths().through_runs, before + 1) << x0;
    detail::node_boundaries_limited(pt2.data(), 2, 1, 2, n2, nmax, a2.v.data(), a2.n, a2.cap,
                                    b2.v.data(), b2.n, b2.cap, st2, 1e-4, 1 << 20, 0, -1, 0);
    EXPECT_EQ(detail::pair_scan_paths().through_runs, before + 1) << x0;
    ASSERT_EQ(st1, 0) << x0;
    EXPECT_EQ(st2, 0) << x0;
    // The ring crosses the spikes around the x axis: crossing points.
    EXPECT_GT(n1, n0 + 500) << x0;
    EXPECT_EQ(a1.used(), a2.used()) << x0;
    EXPECT_EQ(b1.used(), b2.used()) << x0;
    EXPECT_EQ(n1, n2) << x0;
    EXPECT_EQ(pt1, pt2) << x0;
  }
}

namespace {

// Two combs: A of n spikes about the origin (radius 400 and 450 vertex by
// vertex, the first at angle turn), B of m spikes about (100, 0) (radius 290
// and 330, walked the other way round when `reverse`). Where the two bands
// overlap, near the x axis, the spikes meet at small angles and every spike
// of A crosses many of B's. Every point moved by (x0, y0).
PairLists comb_comb_pair(i32 n, i32 m, f64 turn, bool reverse, f64 x0, f64 y0) {
  PairLists w;
  const f64 pi = 3.141592653589793;
  for (i32 i = 0; i < n; ++i) {
    const f64 t = turn - 2.0 * pi * i / n, r = i % 2 ? 450.0 : 400.0;
    w.pt.push_back(x0 + r * std::cos(t));
    w.pt.push_back(y0 + r * std::sin(t));
    w.a.push_back(i + 1);
  }
  w.a.push_back(1);
  for (i32 i = 0; i < m; ++i) {
    const f64 t = (reverse ? 2.0 : -2.0) * pi * i / m, r = i % 2 ? 330.0 : 290.0;
    w.pt.push_back(x0 + 100.0 + r * std::cos(t));
    w.pt.push_back(y0 + r * std::sin(t));
    w.b.push_back(n + i + 1);
  }
  w.b.push_back(n + 1);
  return w;
}

}  // namespace

// A comb against a comb: each spike of A is cut into many pieces, each of
// which takes the candidates of the spike it came from; the grid of B's
// segments fills up and is taken anew (a small first room); what the plain
// scans give, in both frames, for both turns of B, through the plain cells
// and the side grid, the full grid, the runs, and node storage that runs
// out midway.
TEST(NodeBoundaries, CombAgainstCombEqualsThePlainScans) {
  struct Case {
    i32 n, m;
    f64 turn, tol;
    bool reverse;
    i32 runs, nodes, side_limit;
  };
  i64 kept = 0, regrown = 0, handed = 0, runs = 0;
  for (const Case c :
       {Case{1200, 1300, 0.0, 1e-4, false, -1, 0, 0}, Case{1300, 1200, 0.2, 1e-4, true, -1, 0, 0},
        Case{1200, 1200, 0.0, 1e-3, false, -1, 0, 200}, Case{1200, 1300, 0.1, 1e-4, false, 1, 0, 0},
        Case{1200, 1300, 0.0, 1e-4, false, -1, 300, 0}}) {
    for (const f64 x0 : {0.0, 5e5}) {
      const PairLists w = comb_comb_pair(c.n, c.m, c.turn, c.reverse, x0, x0 == 0.0 ? 0.0 : 5e6);
      const detail::PairScanPaths d = expect_noded_as_plain(
          w, c.tol, c.runs, c.nodes,
          ::testing::Message() << c.n << " " << c.turn << " " << c.side_limit << " " << x0,
          c.side_limit);
      kept += d.candidates_kept;
      regrown += d.full_grid_regrown;
      handed += d.handed_over;
      runs += d.through_runs;
    }
  }
  EXPECT_GT(kept, 1000);
  EXPECT_GT(regrown, 0);
  EXPECT_GT(handed, 0);
  EXPECT_EQ(runs, 2);
}

// Node storage that runs out again and again: each time the segment of A in
// hand is finished plainly and a new fast scan, with room for twice as many
// insertions, goes on from the next one (several times over on a comb
// against a comb, from room for no insertion at all on). With room in the
// lists to spare, and with so little that the lists fill up after some of
// those new scans (status 1 or 2 where the plain scans stop, with the same
// tables), through the runs and through the grids, in both frames.
TEST(NodeBoundaries, NodeStorageRunningOutResumesAsThePlainScans) {
  struct Case {
    i32 runs, nodes;
    i32 room;  // room in each list: 0 plenty, else 1/room of what the plain scans insert
  };
  const Case cases[] = {{1, 0, 0}, {1, 1, 0},  {1, 7, 0}, {-1, 7, 0}, {0, 60, 0}, {-1, 30, 0},
                        {1, 7, 8}, {-1, 7, 2}, {1, 3, 2}, {0, 1, 8},  {-1, 3, 1}};
  for (const f64 x0 : {0.0, 5e5}) {
    const PairLists w = comb_comb_pair(1200, 1300, 0.0, false, x0, x0 == 0.0 ? 0.0 : 5e6);
    // What the plain scans insert into the lists with room to spare.
    i32 most = 0;
    {
      TwoNodings t(w, 6000);
      OVL_NODE_BOUNDARIES_plain(t.pt2.data(), 2, 1, 2, t.n2, t.nmax, t.a2.v.data(), t.a2.n,
                                t.a2.cap, t.b2.v.data(), t.b2.n, t.b2.cap, t.st2, 1e-4);
      ASSERT_EQ(t.st2, 0);
      most = std::max(t.a2.n - static_cast<i32>(w.a.size()), t.b2.n - static_cast<i32>(w.b.size()));
      ASSERT_GT(most, 200);
      ASSERT_LT(most, 6000);
    }
    for (const Case& c : cases) {
      const auto where = ::testing::Message()
                         << x0 << " " << c.runs << " " << c.nodes << " " << c.room;
      // A room below `most`: a list fills up.
      const i32 room = c.room == 0 ? 6000 : c.room == 1 ? most - 1 : most / c.room;
      TwoNodings t(w, room);
      const detail::PairScanPaths before = detail::pair_scan_paths();
      // (nodes 0: storage for B's entries alone.)
      detail::node_boundaries_limited(t.pt1.data(), 2, 1, 2, t.n1, t.nmax, t.a1.v.data(), t.a1.n,
                                      t.a1.cap, t.b1.v.data(), t.b1.n, t.b1.cap, t.st1, 1e-4,
                                      t.b1.n + c.nodes, 0, -1, c.runs);
      const detail::PairScanPaths after = detail::pair_scan_paths();
      OVL_NODE_BOUNDARIES_plain(t.pt2.data(), 2, 1, 2, t.n2, t.nmax, t.a2.v.data(), t.a2.n,
                                t.a2.cap, t.b2.v.data(), t.b2.n, t.b2.cap, t.st2, 1e-4);
      t.expect_same(where);
      EXPECT_EQ(t.st2 != 0, c.room != 0) << where;
      // The storage ran out once for the noding, and for a new scan at
      // least twice (the room for insertions doubles from c.nodes on),
      // at most as often as the doubled rooms take to hold B's insertions
      // (a scan that runs out has filled all its room but a node).
      EXPECT_EQ(after.handed_over - before.handed_over, 1) << where;
      const i64 resumed = after.resumed - before.resumed;
      EXPECT_GE(resumed, 2) << where;
      const i64 inserted = t.b2.n - static_cast<i64>(w.b.size());
      i64 reserve = c.nodes, held = 0, bound = 0;
      while (held < inserted) {
        held += reserve > 1 ? reserve - 1 : 0;
        reserve = 2 * (reserve > 1 ? reserve : 1);
        ++bound;
      }
      EXPECT_LE(resumed, bound) << where;
      // Only the noding's first scan counts its path.
      const i64 paths = (after.through_filing - before.through_filing) +
                        (after.filing_left_at_start - before.filing_left_at_start) +
                        (after.full_grid - before.full_grid) +
                        (after.through_cells - before.through_cells);
      EXPECT_EQ(paths, 1) << where;
    }
  }
}

// The node storage runs out and the larger storage of the scan that would
// go on cannot be had: the plain scan finishes the noding from the segment
// of A after the one in hand, and the lists are the plain scan's.
TEST(NodeBoundaries, NodeStorageRunningOutWithoutANewScanEndsPlainly) {
  for (const f64 x0 : {0.0, 5e5}) {
    const PairLists w = comb_comb_pair(1200, 1300, 0.0, false, x0, x0 == 0.0 ? 0.0 : 5e6);
    for (const i32 runs : {1, -1, 0}) {
      for (const i32 nodes : {0, 7, 60}) {
        const auto where = ::testing::Message() << x0 << " " << runs << " " << nodes;
        TwoNodings t(w, 6000);
        const bool was = detail::refuse_resumed_scans(true);
        const detail::PairScanPaths before = detail::pair_scan_paths();
        detail::node_boundaries_limited(t.pt1.data(), 2, 1, 2, t.n1, t.nmax, t.a1.v.data(),
                                        t.a1.n, t.a1.cap, t.b1.v.data(), t.b1.n, t.b1.cap, t.st1,
                                        1e-4, t.b1.n + nodes, 0, -1, runs);
        const detail::PairScanPaths after = detail::pair_scan_paths();
        detail::refuse_resumed_scans(was);
        OVL_NODE_BOUNDARIES_plain(t.pt2.data(), 2, 1, 2, t.n2, t.nmax, t.a2.v.data(), t.a2.n,
                                  t.a2.cap, t.b2.v.data(), t.b2.n, t.b2.cap, t.st2, 1e-4);
        ASSERT_EQ(t.st2, 0) << where;
        t.expect_same(where);
        // Ran out once; the one scan that would have gone on was refused.
        EXPECT_EQ(after.handed_over - before.handed_over, 1) << where;
        EXPECT_EQ(after.resumed - before.resumed, 1) << where;
      }
    }
  }
}

// The full grid taken anew after the runs were asked for but not had whole
// (their first reservation made, the second refused for want of depths):
// every depth of work storage is given back, in order, and the noding is
// the plain scan's.
TEST(NodeBoundaries, GridTakenAnewAfterRunsFailedGivesBackItsStorage) {
  const PairLists w = comb_comb_pair(1200, 1300, 0.0, false, 0.0, 0.0);
  for (i32 held = 3; held < 10; ++held) {
    std::vector<Scratch<i32>> hold(static_cast<size_t>(held));
    for (auto& h : hold) ASSERT_TRUE(h.reserve(1));
    const i32 free_before = scratch_depths_free();
    expect_noded_as_plain(w, 1e-4, 1, 0, ::testing::Message() << held, 3000);
    EXPECT_EQ(scratch_depths_free(), free_before) << held;
    while (!hold.empty()) hold.pop_back();  // given back last first
  }
}

// Random lists of far-apart points (long segments of A each crossing many of
// B's, so that their pieces take the candidates kept for them), on a lattice
// (collinear overlaps, touching, repeated points) or not, with repeated
// point numbers, both frames, tolerances up to 0.3 and every path of the
// scan (runs, filing, small side grids, node storage running out): the
// fast scan leaves what the plain one leaves.
TEST(NodeBoundaries, RandomCrossingListsEqualThePlainScan) {
  std::mt19937_64 rng(29);
  i64 kept = 0;
  for (i32 trial = 0; trial < 400; ++trial) {
    const bool lattice = trial % 2 == 0;
    const i32 na = 6 + static_cast<i32>(rng() % 14), nb = 64 + static_cast<i32>(rng() % 60);
    const f64 tols[] = {0.0, 1e-6, 1e-3, 0.05, 0.3};
    const f64 tol = tols[rng() % 5];
    const f64 x0 = trial % 3 == 0 ? 5e5 : 0.0, y0 = x0 == 0.0 ? 0.0 : 5e6;
    PairLists w;
    auto coord = [&]() {
      if (lattice) return static_cast<f64>(rng() % 12);
      return std::uniform_real_distribution<f64>(0.0, 12.0)(rng);
    };
    auto add_walk = [&](std::vector<i32>& l, i32 cnt, bool short_steps) {
      const i32 first = static_cast<i32>(w.pt.size() / 2) + 1;
      f64 px = coord(), py = coord();
      for (i32 i = 0; i < cnt; ++i) {
        if (i > 0 && rng() % 8 == 0 && !l.empty()) {
          l.push_back(l.back());
          continue;
        }
        if (short_steps) {
          px += static_cast<f64>(static_cast<i32>(rng() % 3) - 1);
          py += static_cast<f64>(static_cast<i32>(rng() % 3) - 1);
        } else {
          px = coord();
          py = coord();
        }
        w.pt.push_back(x0 + px);
        w.pt.push_back(y0 + py);
        l.push_back(static_cast<i32>(w.pt.size() / 2));
      }
      l.push_back(first);
    };
    add_walk(w.a, na, false);
    add_walk(w.b, nb, trial % 4 == 1);
    const i32 runs = static_cast<i32>(rng() % 3) - 1;
    const i32 side_limit = rng() % 3 == 0 ? 50 + static_cast<i32>(rng() % 200) : 0;
    const i32 filed_min = rng() % 2 == 0 ? 64 : -1;
    // (Node storage for B's list and 1 to 300 more, now and then.)
    const i32 spare = rng() % 5 == 0 ? 1 + static_cast<i32>(rng() % 300) : 0;
    kept += expect_noded_as_plain(w, tol, runs, spare, ::testing::Message() << trial, side_limit,
                                  filed_min)
                .candidates_kept;
    if (::testing::Test::HasFailure()) break;
  }
  EXPECT_GT(kept, 0);
}

// A comb against a comb through the runs: the pieces into which B's spikes
// cut a spike of A take the candidates the spike found through the runs
// (ruled out by its line's side test, widened for the pieces' own lines),
// as long as the pieces keep near that line. Spikes at every angle (near
// vertical ones among them), tolerances from none to coarse, B either way
// round, both frames, and node storage that runs out midway: what the
// plain scans give.
TEST(NodeBoundaries, CombPiecesTakeTheirSpikesCandidatesThroughTheRuns) {
  struct Case {
    i32 n, m;
    f64 turn, tol;
    bool reverse;
    i32 nodes;
  };
  i64 kept = 0, handed = 0;
  for (const Case c : {Case{1200, 1300, 0.0, 1e-4, false, 0}, Case{1300, 1100, 0.7, 0.0, true, 0},
                       Case{1100, 1200, 1.5707963267948966, 1e-3, false, 0},
                       Case{1250, 1250, 0.3, 0.02, true, 0}, Case{1200, 1300, 0.0, 1e-4, false, 60}}) {
    for (const f64 x0 : {0.0, 5e5}) {
      const PairLists w = comb_comb_pair(c.n, c.m, c.turn, c.reverse, x0, x0 == 0.0 ? 0.0 : 5e6);
      const detail::PairScanPaths d = expect_noded_as_plain(
          w, c.tol, 1, c.nodes,
          ::testing::Message() << c.n << " " << c.turn << " " << c.tol << " " << x0);
      EXPECT_EQ(d.through_runs, 1) << c.n << " " << c.turn << " " << x0;
      kept += d.kept_through_runs;
      handed += d.handed_over;
    }
  }
  EXPECT_GT(kept, 1000) << kept;
  EXPECT_GT(handed, 0);
}

// A comb against a comb large enough for the runs: the spiky B goes
// straight to the full grid and, crowded, through the runs; the noding
// equals the one that never takes the runs (the plain cells, their side
// grid, then the full grid), in both frames.
TEST(NodeBoundaries, SpikyCombGoesThroughRunsAsThroughTheCells) {
  for (const f64 x0 : {0.0, 5e5}) {
    const PairLists w = comb_comb_pair(4200, 4100, 0.0, false, x0, x0 == 0.0 ? 0.0 : 5e6);
    TwoNodings t(w, 20000);
    const detail::PairScanPaths before = detail::pair_scan_paths();
    OVL_NODE_BOUNDARIES(t.pt1.data(), 2, 1, 2, t.n1, t.nmax, t.a1.v.data(), t.a1.n, t.a1.cap,
                        t.b1.v.data(), t.b1.n, t.b1.cap, t.st1, 1e-4);
    const detail::PairScanPaths mid = detail::pair_scan_paths();
    EXPECT_EQ(mid.through_runs, before.through_runs + 1) << x0;
    EXPECT_EQ(mid.through_cells, before.through_cells) << x0;
    detail::node_boundaries_limited(t.pt2.data(), 2, 1, 2, t.n2, t.nmax, t.a2.v.data(), t.a2.n,
                                    t.a2.cap, t.b2.v.data(), t.b2.n, t.b2.cap, t.st2, 1e-4, 1 << 20,
                                    0, -1, 0);
    const detail::PairScanPaths after = detail::pair_scan_paths();
    EXPECT_EQ(after.through_runs, mid.through_runs) << x0;
    EXPECT_EQ(after.through_cells, mid.through_cells + 1) << x0;
    EXPECT_GT(after.candidates_kept, mid.candidates_kept) << x0;
    ASSERT_EQ(t.st1, 0) << x0;
    EXPECT_EQ(t.st2, 0) << x0;
    // About 3,000 crossings where the bands overlap.
    EXPECT_GT(t.n1, t.n0 + 1500) << x0;
    t.expect_same(::testing::Message() << x0);
  }
}

// Appends points (x, y) moved to the frame at x0 (the national grid's
// (5e5, 5e6) when x0 is not 0) to an (x, y) table, answering each one's
// number.
auto point_adder(std::vector<f64>& pt, f64 x0) {
  const f64 y0 = x0 == 0.0 ? 0.0 : 5e6;
  return [&pt, x0, y0](f64 x, f64 y) {
    pt.push_back(x0 + x);
    pt.push_back(y0 + y);
    return static_cast<i32>(pt.size() / 2);
  };
}

// Tips of A touching one segment of B, each within the tolerance of B as
// the earlier tips left it but creeping off the segment as it came in: the
// stretch stays on the runs while every tip lies within half their pad
// (eight tolerances at first), the pad doubles for a tip beyond (four
// times at most, to 128 tolerances a half), the stretch leaves the runs for
// the grid once a tip lies beyond that, and the noding stays what the plain
// scans give every time.
TEST(NodeBoundaries, StretchCreepingOffItsSegmentWidensOrLeavesTheRuns) {
  const f64 tol = 0.001;
  // The tips at x = step, 2 step, ..., and how far the last one creeps
  // off (in tolerances, from the recurrence below).
  struct Case {
    i32 tips;
    f64 step;
    f64 lo, hi;  // the last tip's height over B's segment, in tol
    i64 left, widened;
  };
  const Case cases[] = {
      {6, 1.0, 3.0, 4.0, 0, 0},    // a few tolerances: held by the runs
      {14, 0.5, 6.0, 7.5, 0, 0},   // nearly half the pad: still held
      {32, 0.25, 10.0, 12.5, 0, 1},  // beyond half the pad: held by twice the pad
      // Beyond the whole first pad (the last tips outside the runs' first
      // bounds): held by four times the pad.
      {30, 0.1, 20.0, 25.0, 0, 2},
      // Beyond half the largest pad: onto the grid.
      {300, 0.02, 150.0, 180.0, 1, 4},
  };
  for (const Case& c : cases) {
    for (const f64 x0 : {0.0, 5e5}) {
      std::vector<f64> pt;
      const auto add = point_adder(pt, x0);
      // B: the segment (0, 0)-(10, 0), then back below it in 80 steps.
      std::vector<i32> b = {add(0.0, 0.0), add(10.0, 0.0)};
      for (i32 k = 0; k <= 80; ++k) b.push_back(add(10.0 - 10.0 * k / 80.0, -3.0));
      b.push_back(b.front());
      // A: down from y = 5 to a tip and up again, each tip 0.9 tol above
      // the piece of B from the last tip to (10, 0).
      std::vector<i32> a = {add(0.5 * c.step, 5.0)};
      f64 lx = 0.0, ly = 0.0;
      for (i32 k = 1; k <= c.tips; ++k) {
        const f64 x = c.step * k, y = ly * (10.0 - x) / (10.0 - lx) + 0.9 * tol;
        a.push_back(add(x, y));
        a.push_back(add(x + 0.5 * c.step, 5.0));
        lx = x;
        ly = y;
      }
      ASSERT_GT(ly, c.lo * tol) << c.tips;
      ASSERT_LT(ly, c.hi * tol) << c.tips;
      const detail::PairScanPaths d = expect_noded_as_plain(
          PairLists{pt, a, b}, tol, 1, 0, ::testing::Message() << c.tips << " " << x0);
      EXPECT_EQ(d.through_runs, 1) << c.tips << " " << x0;
      EXPECT_EQ(d.runs_left, c.left) << c.tips << " " << x0;
      EXPECT_EQ(d.runs_widened, c.widened) << c.tips << " " << x0;
    }
  }
}

// A's end creeping off A's line as B's tips go into it one by one (A at
// 45 degrees, so its box never trips the walk): the runs' candidates must be
// given up for the walk once the end has drifted, as the plain scan meets
// every tip.
TEST(NodeBoundaries, PairScanEndCreepingOffItsLineWalksOn) {
  const f64 tol = 0.001;
  for (const f64 x0 : {0.0, 5e5}) {
    std::vector<f64> pt;
    const auto add = point_adder(pt, x0);
    const f64 r = std::sqrt(0.5);
    std::vector<i32> a = {add(0.0, 0.0), add(10.0, 10.0)};
    std::vector<i32> b;
    f64 ls = 10.0 / r, lo = 0.0;
    for (i32 k = 1; k <= 8; ++k) {
      const f64 s = (10.0 - k) / r, o = lo * s / ls + 1.3 * tol;
      const f64 tx = s * r - o * r, ty = s * r + o * r;
      b.push_back(add(tx - 5.0 * r, ty + 5.0 * r));
      b.push_back(add(tx, ty));
      ls = s;
      lo = o;
    }
    ASSERT_GT(lo, 4.0 * tol);
    for (i32 k = 0; k <= 80; ++k) b.push_back(add(-20.0 + 0.25 * k, 30.0));
    b.push_back(b.front());
    const detail::PairScanPaths d =
        expect_noded_as_plain(PairLists{pt, a, b}, tol, 1, 0, ::testing::Message() << x0);
    EXPECT_EQ(d.through_runs, 1) << x0;
  }
}

// The pair scan through the filing passes over the runs of B's entries
// whose segments' box lies beside the searched box: the noding is the same
// as when every entry of the searched cells is looked at, and (at 2000
// vertices) as the plain scans', for every kind of pair, a tolerance as
// small as usual and one as large as the steps, at the origin and at (5e5,
// 5e6); at 20000 vertices the pairs that go through the filing.
TEST(NodeBoundaries, PairScanPassingRunsBesideTheBoxEqualsLookingAtEveryEntry) {
  for (const f64 x0 : {0.0, 5e5}) {
    const f64 y0 = x0 == 0.0 ? 0.0 : 5e6;
    for (const i32 n : {2000, 20000}) {
      for (const f64 tol : {kTol, 1.0}) {
        for (const support::WavyKind kind :
             {support::WavyKind::kSmooth, support::WavyKind::kWavy, support::WavyKind::kShared,
              support::WavyKind::kTouching}) {
          // (The larger pairs only where they go through the filing: the
          // others take the plain scans' time.)
          const bool filed = tol == kTol && (kind == support::WavyKind::kSmooth ||
                                             kind == support::WavyKind::kWavy);
          if (n > 2000 && !filed) continue;
          const support::WavyPair w = support::wavy_pair(5, kind, n, x0, y0);
          const i32 room = 4 * n;
          std::vector<f64> pt1 = w.pt.xy;
          const i32 n0 = static_cast<i32>(pt1.size() / 2), nmax = n0 + room;
          pt1.resize(2 * static_cast<size_t>(nmax), 0.0);
          std::vector<f64> pt2 = pt1, pt3 = pt1;
          const i32 capA = static_cast<i32>(w.a.size()) + room;
          const i32 capB = static_cast<i32>(w.b.size()) + room;
          List a1(w.a, capA), b1(w.b, capB), a2(w.a, capA), b2(w.b, capB), a3(w.a, capA),
              b3(w.b, capB);
          i32 n1 = n0, n2 = n0, n3 = n0, st1 = -9, st2 = -9, st3 = -9;
          const auto where = ::testing::Message()
                             << x0 << " " << n << " " << tol << " " << static_cast<int>(kind);
          const detail::PairScanPaths before = detail::pair_scan_paths();
          detail::node_boundaries_limited(pt1.data(), 2, 1, 2, n1, nmax, a1.v.data(), a1.n,
                                          a1.cap, b1.v.data(), b1.n, b1.cap, st1, tol, 1 << 22,
                                          0, 0);
          const detail::PairScanPaths after = detail::pair_scan_paths();
          const bool was = detail::pass_runs_by_boxes(false);
          detail::node_boundaries_limited(pt2.data(), 2, 1, 2, n2, nmax, a2.v.data(), a2.n,
                                          a2.cap, b2.v.data(), b2.n, b2.cap, st2, tol, 1 << 22,
                                          0, 0);
          detail::pass_runs_by_boxes(was);
          // (The shared and touching pairs share places, as do others at
          // the large tolerance: unified, they are filed no more.)
          if (filed) {
            ASSERT_EQ(after.through_filing - before.through_filing, 1) << where;
          }
          ASSERT_EQ(st1, st2) << where;
          ASSERT_EQ(a1.used(), a2.used()) << where;
          ASSERT_EQ(b1.used(), b2.used()) << where;
          ASSERT_EQ(n1, n2) << where;
          ASSERT_EQ(pt1, pt2) << where;
          if (n > 2000) continue;
          OVL_NODE_BOUNDARIES_plain(pt3.data(), 2, 1, 2, n3, nmax, a3.v.data(), a3.n, a3.cap,
                                    b3.v.data(), b3.n, b3.cap, st3, tol);
          ASSERT_EQ(st1, st3) << where;
          ASSERT_EQ(a1.used(), a3.used()) << where;
          ASSERT_EQ(b1.used(), b3.used()) << where;
          ASSERT_EQ(n1, n3) << where;
          ASSERT_EQ(pt1, pt3) << where;
        }
      }
    }
  }
}

// The pair scan passing over segments of A without a search (every plain
// cell of the box empty, or the box inside the one where the filing's last
// search found nothing) nodes as searching every segment, and as the plain
// scans: wavy pairs of the four kinds at 2000 vertices (through the filing,
// and without it: the plain cells where they can be had) and 20000 (the
// filing), two tolerances, at the origin and at (5e5, 5e6). Segments are
// passed over that way on both paths.
TEST(NodeBoundaries, PairScanPassingEmptySearchesEqualsSearchingEverySegment) {
  i64 passed_filing = 0, passed_cells = 0;
  for (const f64 x0 : {0.0, 5e5}) {
    const f64 y0 = x0 == 0.0 ? 0.0 : 5e6;
    for (const i32 n : {2000, 20000}) {
      for (const bool filing : {true, false}) {
        if (n > 2000 && !filing) continue;
        // (B's entries the filing needs: none, or more than B has.)
        const i32 filed_min = filing ? 0 : 1 << 30;
        for (const f64 tol : {kTol, 1.0}) {
          for (const support::WavyKind kind :
               {support::WavyKind::kSmooth, support::WavyKind::kWavy, support::WavyKind::kShared,
                support::WavyKind::kTouching}) {
            const bool apart = tol == kTol && (kind == support::WavyKind::kSmooth ||
                                               kind == support::WavyKind::kWavy);
            if (n > 2000 && !apart) continue;
            const support::WavyPair w = support::wavy_pair(3, kind, n, x0, y0);
            const i32 room = 4 * n;
            std::vector<f64> pt1 = w.pt.xy;
            const i32 n0 = static_cast<i32>(pt1.size() / 2), nmax = n0 + room;
            pt1.resize(2 * static_cast<size_t>(nmax), 0.0);
            std::vector<f64> pt2 = pt1, pt3 = pt1;
            const i32 capA = static_cast<i32>(w.a.size()) + room;
            const i32 capB = static_cast<i32>(w.b.size()) + room;
            List a1(w.a, capA), b1(w.b, capB), a2(w.a, capA), b2(w.b, capB), a3(w.a, capA),
                b3(w.b, capB);
            i32 n1 = n0, n2 = n0, n3 = n0, st1 = -9, st2 = -9, st3 = -9;
            const auto where = ::testing::Message() << x0 << " " << n << " " << filing << " "
                                                    << tol << " " << static_cast<int>(kind);
            const detail::PairScanPaths before = detail::pair_scan_paths();
            detail::node_boundaries_limited(pt1.data(), 2, 1, 2, n1, nmax, a1.v.data(), a1.n,
                                            a1.cap, b1.v.data(), b1.n, b1.cap, st1, tol,
                                            1 << 22, 0, filed_min);
            const detail::PairScanPaths after = detail::pair_scan_paths();
            const bool was = detail::pass_empty_searches(false);
            detail::node_boundaries_limited(pt2.data(), 2, 1, 2, n2, nmax, a2.v.data(), a2.n,
                                            a2.cap, b2.v.data(), b2.n, b2.cap, st2, tol,
                                            1 << 22, 0, filed_min);
            const detail::PairScanPaths off = detail::pair_scan_paths();
            detail::pass_empty_searches(was);
            ASSERT_EQ(off.passed_empty, after.passed_empty) << where;
            const i64 passed = after.passed_empty - before.passed_empty;
            if (after.through_filing > before.through_filing) passed_filing += passed;
            if (after.through_cells > before.through_cells) passed_cells += passed;
            if (apart && filing) {
              ASSERT_EQ(after.through_filing - before.through_filing, 1) << where;
              ASSERT_GT(passed, 0) << where;
            }
            ASSERT_EQ(st1, st2) << where;
            ASSERT_EQ(a1.used(), a2.used()) << where;
            ASSERT_EQ(b1.used(), b2.used()) << where;
            ASSERT_EQ(n1, n2) << where;
            ASSERT_EQ(pt1, pt2) << where;
            if (n > 2000) continue;
            OVL_NODE_BOUNDARIES_plain(pt3.data(), 2, 1, 2, n3, nmax, a3.v.data(), a3.n, a3.cap,
                                      b3.v.data(), b3.n, b3.cap, st3, tol);
            ASSERT_EQ(st1, st3) << where;
            ASSERT_EQ(a1.used(), a3.used()) << where;
            ASSERT_EQ(b1.used(), b3.used()) << where;
            ASSERT_EQ(n1, n3) << where;
            ASSERT_EQ(pt1, pt3) << where;
          }
        }
      }
    }
  }
  EXPECT_GT(passed_filing, 0);
  EXPECT_GT(passed_cells, 0);
}

// The pair scan's test of a segment's box grown by a margin and of the box
// itself, made at once, answers as the two tests one after the other, and
// the cells of the boxes' sides taken two at a time are those taken one by
// one: for boxes along and across the rings of a wavy pair (some of them
// noted as the side grid's), far outside them, with sides NaN or infinite,
// and margins of none, two cells (the scan's), less than none (the inner
// box then not within the outer) and NaN; at the origin and at (5e5, 5e6).
// Boxes of every answer occur. The region of clear blocks a clear answer
// gives (which the scan keeps to pass later segments over) is found clear
// as a box, and holds no point of B nor any box noted as the side grid's.
TEST(NodeBoundaries, BlockTestsOfABoxAndItsGrownBoxAtOnceAnswerAsOneByOne) {
  const f64 inf = HUGE_VAL, nan = std::nan("");
  for (const f64 x0 : {0.0, 5e5}) {
    const f64 y0 = x0 == 0.0 ? 0.0 : 5e6;
    const support::WavyPair w = support::wavy_pair(7, support::WavyKind::kWavy, 20000, x0, y0);
    f64 cell = 0.0, largest = 0.0;
    ASSERT_TRUE(detail::filing_steps(w.pt.xy.data(), 2, 1, 2, w.a.data(),
                                     static_cast<i32>(w.a.size()), w.b.data(),
                                     static_cast<i32>(w.b.size()), kTol, cell, largest));
    std::mt19937 gen(11);
    // Boxes about A's points, a step to a few cells wide.
    std::vector<f64> boxes;
    auto px = [&](i32 v) { return w.pt.xy[2 * static_cast<size_t>(v - 1)]; };
    auto py = [&](i32 v) { return w.pt.xy[2 * static_cast<size_t>(v - 1) + 1]; };
    std::uniform_int_distribution<size_t> pick(0, w.a.size() - 1);
    std::uniform_real_distribution<f64> side(0.0, 3.0 * cell);
    for (i32 k = 0; k < 4000; ++k) {
      const i32 v = w.a[pick(gen)];
      const f64 bx = px(v) - side(gen), by = py(v) - side(gen);
      boxes.insert(boxes.end(), {bx, by, bx + side(gen), by + side(gen)});
    }
    const f64 far = 1e7;
    const std::vector<f64> odd = {x0 - far, y0 - far, x0 - far + 1.0, y0 - far + 1.0,
                                  x0 + far, y0 + far, x0 + far + 1.0, y0 + far + 1.0,
                                  nan,      y0,       x0 + 1.0,       y0 + 1.0,
                                  x0,       y0,       nan,            nan,
                                  -inf,     y0,       x0,             y0 + 1.0,
                                  x0,       -inf,     inf,            inf,
                                  -inf,     -inf,     inf,            inf,
                                  x0 + 5.0, y0 + 5.0, x0,             y0};
    boxes.insert(boxes.end(), odd.begin(), odd.end());
    // A few of B's stretches noted as the side grid's.
    std::vector<f64> marks;
    for (size_t j = 0; j + 3 < w.b.size(); j += w.b.size() / 16) {
      const i32 u = w.b[j], v = w.b[j + 3];
      marks.insert(marks.end(), {std::min(px(u), px(v)), std::min(py(u), py(v)),
                                 std::max(px(u), px(v)), std::max(py(u), py(v))});
    }
    for (const f64 margin : {0.0, 2.0 * cell, -0.5 * cell, nan}) {
      for (const bool marked : {false, true}) {
        i64 outer = 0, inner = 0;
        std::vector<f64> regions(boxes.size());
        const bool same = detail::block_test_twins(
            w.pt.xy.data(), 2, 1, 2, w.a.data(), static_cast<i32>(w.a.size()), w.b.data(),
            static_cast<i32>(w.b.size()), kTol, marks.data(),
            marked ? static_cast<i32>(marks.size() / 4) : 0, boxes.data(),
            static_cast<i32>(boxes.size() / 4), margin, outer, inner, regions.data());
        const auto where = ::testing::Message() << x0 << " " << margin << " " << marked;
        ASSERT_TRUE(same) << where;
        const i64 asked = static_cast<i64>(boxes.size() / 4);
        if (margin == 2.0 * cell) {
          EXPECT_GT(outer, 0) << where;
          EXPECT_GT(inner, 0) << where;
          EXPECT_LT(outer + inner, asked) << where;
          // A region of clear blocks holds no point of B and meets no box
          // noted as the side grid's (looked at point by point, for the
          // first few hundred regions), and holds the box it was found for
          // where that lies inside the box of the points (at the map's
          // sides the cells beyond it are the side cells).
          f64 ex0 = HUGE_VAL, ey0 = HUGE_VAL, ex1 = -HUGE_VAL, ey1 = -HUGE_VAL;
          for (const std::vector<i32>* l : {&w.a, &w.b})
            for (const i32 v : *l) {
              if (v < 1) continue;
              ex0 = std::min(ex0, px(v));
              ey0 = std::min(ey0, py(v));
              ex1 = std::max(ex1, px(v));
              ey1 = std::max(ey1, py(v));
            }
          i64 shown = 0;
          for (size_t k = 0; k < 4 * size_t{4000} && shown < 300; k += 4) {
            const f64 rx0 = regions[k], ry0 = regions[k + 1], rx1 = regions[k + 2],
                      ry1 = regions[k + 3];
            if (std::isnan(rx0)) continue;
            ++shown;
            const bool inside = boxes[k] >= ex0 && boxes[k + 1] >= ey0 && boxes[k + 2] <= ex1 &&
                                boxes[k + 3] <= ey1;
            EXPECT_TRUE(!inside || (rx0 <= boxes[k] && ry0 <= boxes[k + 1] &&
                                    boxes[k + 2] <= rx1 && boxes[k + 3] <= ry1))
                << where << " region " << k / 4;
            for (const i32 v : w.b) {
              if (v < 1) continue;
              ASSERT_FALSE(px(v) >= rx0 && px(v) <= rx1 && py(v) >= ry0 && py(v) <= ry1)
                  << where << " region " << k / 4 << " holds B's point " << v;
            }
            for (size_t j = 0; marked && j + 3 < marks.size(); j += 4)
              ASSERT_TRUE(marks[j] > rx1 || marks[j + 2] < rx0 || marks[j + 1] > ry1 ||
                          marks[j + 3] < ry0)
                  << where << " region " << k / 4 << " meets mark " << j / 4;
          }
          EXPECT_GT(shown, 100) << where;
        }
      }
    }
  }
}

// The snap proofs read a table of (x, y) pairs as one of three rows (x in
// row 3, y in row 1): every answer is the same, on pairs of every kind with
// a tolerance as small as usual and one as large as the steps, at the
// origin and at (5e5, 5e6). Both answers occur.
TEST(NodeBoundaries, SnapProofsAnswerAlikeForEitherLayoutOfTheTable) {
  i32 shown = 0, not_shown = 0;
  for (const f64 x0 : {0.0, 5e5}) {
    const f64 y0 = x0 == 0.0 ? 0.0 : 5e6;
    for (const f64 tol : {kTol, 1.0}) {
      for (const support::WavyKind kind :
           {support::WavyKind::kSmooth, support::WavyKind::kWavy, support::WavyKind::kShared,
            support::WavyKind::kTouching}) {
        const support::WavyPair w = support::wavy_pair(9, kind, 3000, x0, y0);
        const std::vector<f64> yzx = as_three_rows(w.pt.xy);
        const i32 na = static_cast<i32>(w.a.size()), nb = static_cast<i32>(w.b.size());
        for (const bool onto_a : {true, false}) {
          i32 s2 = -9, g2 = -9, k2 = -9, s3 = -9, g3 = -9, k3 = -9;
          detail::snap_proofs(w.pt.xy.data(), 2, 1, 2, w.a.data(), na, w.b.data(), nb, tol,
                              onto_a, s2, g2, &k2);
          detail::snap_proofs(yzx.data(), kLd3, kIx3, kIy3, w.a.data(), na, w.b.data(), nb, tol,
                              onto_a, s3, g3, &k3);
          const auto where = ::testing::Message() << x0 << " " << tol << " "
                                                  << static_cast<int>(kind) << " " << onto_a;
          ASSERT_NE(s2, -3) << where;
          ASSERT_EQ(s2, s3) << where;
          ASSERT_EQ(g2, g3) << where;
          ASSERT_EQ(k2, k3) << where;
          (k2 == 0 ? shown : not_shown) += 1;
        }
      }
    }
  }
  EXPECT_GT(shown, 0);
  EXPECT_GT(not_shown, 0);
}

// The noding that tells how many entries the snapping inserted leaves what
// OVL_NODE_BOUNDARIES leaves. A: [2,6]x[2,5] with a spike (4,2) -> (4,0)
// -> (4,2) out of its bottom; B: [3,5]x[2,4] with a spike along it through
// (4,1). B's corners (3,2) and (5,2) touch A's bottom, which the pair scan
// finds; (4,1) lies on A's spike, whose segments share a number with each
// of B's there, so only the snapping puts it into A, once: one entry into
// A at tol 1e-4, none into B (A's points on B's spike are B's own); none at
// tol 0 (nothing snaps). Both frames.
TEST(NodeBoundaries, NotingSnapsNodesAsTheRoutineAndCountsTheSnappedEntries) {
  const f64 xy[][2] = {{2, 2}, {2, 5}, {6, 5}, {6, 2}, {4, 2}, {4, 0},
                       {3, 2}, {3, 4}, {5, 4}, {5, 2}, {4, 1}};
  for (const f64 tol : {0.0, 1e-4}) {
    for (const bool national : {false, true}) {
      const f64 ox = national ? 5e5 : 0.0, oy = national ? 5e6 : 0.0;
      Table t(40), t2(40);
      for (const auto& [x, y] : xy) {
        t.add(x + ox, y + oy);
        t2.add(x + ox, y + oy);
      }
      const std::vector<i32> la = {1, 2, 3, 4, 5, 6, 5, 1}, lb = {7, 8, 9, 10, 5, 11, 6, 11, 5, 7};
      List a(la, 40), b(lb, 40), a2(la, 40), b2(lb, 40);
      i32 status = -99, status2 = -99, snappedA = -1, snappedB = -1;
      detail::node_boundaries_noting_snaps(t.pt.data(), kLd, kIx, kIy, t.n, t.nmax, a.v.data(),
                                           a.n, a.cap, b.v.data(), b.n, b.cap, status, tol,
                                           snappedA, snappedB);
      OVL_NODE_BOUNDARIES(t2.pt.data(), kLd, kIx, kIy, t2.n, t2.nmax, a2.v.data(), a2.n, a2.cap,
                          b2.v.data(), b2.n, b2.cap, status2, tol);
      const ::testing::Message where = ::testing::Message() << "tol " << tol << " " << national;
      EXPECT_EQ(status, 0) << where;
      EXPECT_EQ(status, status2) << where;
      expect_same_noding(t, a, b, t2, a2, b2, where);
      EXPECT_EQ(snappedA, tol > 0.0 ? 1 : 0) << where;
      EXPECT_EQ(snappedB, 0) << where;
      EXPECT_EQ(std::count(a.v.begin(), a.v.begin() + a.n, 11), tol > 0.0 ? 1 : 0) << where;
    }
  }
}

}  // namespace tarvik::test_overlay_contours_node_bounds
