// Noding one list against itself, and the clean-up around it.
#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

#include "overlay/node_self.hpp"
#include "overlay/overlay.hpp"
#include "planar/planar.hpp"
#include "support/fast_plain.hpp"
#include "support/polylines.hpp"
#include "support/tables.hpp"

namespace tarvik::test_overlay_node_self {

using namespace support;

namespace {

constexpr f64 kTol = 0.001;

i32 node_self(Table& t, List& l) {
  i32 status = -99;
  const i32 r = OVL_NODE_SELF(t.pt.data(), kLd, kIx, kIy, kIz, t.n, t.nmax, l.v.data(), l.n, l.cap,
                              status, kTol);
  EXPECT_EQ(r, status);
  return r;
}

// A closed figure-eight: 1-2 and 3-4 cross at (5, 5).
struct FigureEight {
  Table t{8};
  i32 p1 = t.add(0, 0, 0), p2 = t.add(10, 10, 10), p3 = t.add(10, 0, 20), p4 = t.add(0, 10, 40);
};

}  // namespace

TEST(NodeSelf, FigureEightGetsItsCrossing) {
  FigureEight f;
  List l({1, 2, 3, 4, 1}, 10);
  EXPECT_EQ(node_self(f.t, l), 0);
  ASSERT_EQ(f.t.n, 5);
  EXPECT_EQ(l.used(), (std::vector<i32>{1, 5, 2, 3, 5, 4, 1}));
  EXPECT_DOUBLE_EQ(f.t.x(5), 5.0);
  EXPECT_DOUBLE_EQ(f.t.y(5), 5.0);
  // Halfway along both segments: the mean of 5 (along 1-2) and 30 (along 3-4).
  EXPECT_DOUBLE_EQ(f.t.z(5), 17.5);
}

TEST(NodeSelf, CrossingHeightFallsBackToSegmentOne) {
  FigureEight f;
  f.t.at(kIz, f.p4) = kNoValue;  // segment 2 has an end without height
  List l({1, 2, 3, 4, 1}, 10);
  EXPECT_EQ(node_self(f.t, l), 0);
  EXPECT_DOUBLE_EQ(f.t.z(5), 5.0);

  FigureEight g;
  g.t.at(kIz, g.p1) = kNoValue;  // segment 1 has none: the marker is passed on
  List m({1, 2, 3, 4, 1}, 10);
  EXPECT_EQ(node_self(g.t, m), 0);
  EXPECT_EQ(g.t.z(5), kNoValue);
}

TEST(NodeSelf, FullTableOrListStopsBeforeTheCrossing) {
  FigureEight f;
  f.t.nmax = f.t.n;  // no room for the crossing point
  List l({1, 2, 3, 4, 1}, 10);
  EXPECT_EQ(node_self(f.t, l), 3);
  EXPECT_EQ(f.t.n, 4);
  EXPECT_EQ(l.used(), (std::vector<i32>{1, 2, 3, 4, 1}));

  FigureEight g;
  List m({1, 2, 3, 4, 1}, 6);  // one free entry, the crossing needs two
  EXPECT_EQ(node_self(g.t, m), 1);
  EXPECT_EQ(g.t.n, 4);
  EXPECT_EQ(m.used(), (std::vector<i32>{1, 2, 3, 4, 1}));
}

TEST(NodeSelf, VertexOnANonAdjacentSegment) {
  // Ring 1-2-3-4-5 whose vertex 4 lies on segment 1-2.
  Table t(8);
  t.add(0, 0);
  t.add(10, 0);
  t.add(10, 5);
  t.add(5, 0);
  t.add(0, 5);
  List l({1, 2, 3, 4, 5, 1}, 10);
  EXPECT_EQ(node_self(t, l), 0);
  EXPECT_EQ(t.n, 5);
  EXPECT_EQ(l.used(), (std::vector<i32>{1, 4, 2, 3, 4, 5, 1}));
}

TEST(NodeSelf, FullListStopsBeforeAVertexOnASegment) {
  // The ring of the case above with no free entry: vertex 4 cannot go into
  // segment 1-2, and nothing else changes.
  Table t(8);
  t.add(0, 0);
  t.add(10, 0);
  t.add(10, 5);
  t.add(5, 0);
  t.add(0, 5);
  List l({1, 2, 3, 4, 5, 1}, 6);
  EXPECT_EQ(node_self(t, l), 1);
  EXPECT_EQ(t.n, 5);
  EXPECT_EQ(l.used(), (std::vector<i32>{1, 2, 3, 4, 5, 1}));
}

TEST(NodeSelf, CoincidentEndTakesTheEarlierNumberAndItsHeight) {
  // An open line whose last point 4 lies within tol of its first point 1.
  Table t(8);
  t.add(0, 0, 1.0);
  t.add(10, 0, 2.0);
  t.add(10, 10, 3.0);
  t.add(0.0005, -0.0003, 4.0);
  List l({1, 2, 3, 4}, 10);
  EXPECT_EQ(node_self(t, l), 0);
  EXPECT_EQ(l.used(), (std::vector<i32>{1, 2, 3, 1}));
  // The replaced point keeps its place and takes the height of the place.
  EXPECT_DOUBLE_EQ(t.x(4), 0.0005);
  EXPECT_DOUBLE_EQ(t.z(4), 1.0);
  EXPECT_DOUBLE_EQ(t.z(1), 1.0);
}

TEST(NodeSelf, SegmentRunningBackOverAnEarlierOne) {
  // 5-6 runs from (15,0) back to (5,0) over 1-2 = (0,0)-(10,0): each segment
  // gets the other's end that lies inside it.
  Table t(8);
  t.add(0, 0);
  t.add(10, 0);
  t.add(10, 5);
  t.add(20, 5);
  t.add(15, 0);
  t.add(5, 0);
  List l({1, 2, 3, 4, 5, 6}, 10);
  EXPECT_EQ(node_self(t, l), 0);
  EXPECT_EQ(t.n, 6);
  EXPECT_EQ(l.used(), (std::vector<i32>{1, 6, 2, 3, 4, 5, 2, 6}));
}

TEST(NodeSelf, AdjacentSegmentsAndSharedNumbersAreNotCompared) {
  Table t(8);
  t.add(0, 0);
  t.add(10, 0);
  t.add(5, 0);
  t.add(5, 5);
  t.add(5, -5);
  // A spike folding straight back onto the previous segment.
  List spike({1, 2, 3}, 10);
  EXPECT_EQ(node_self(t, spike), 0);
  EXPECT_EQ(spike.used(), (std::vector<i32>{1, 2, 3}));
  // Two parts that already share their meeting vertex 3.
  List shared({1, 3, 2, 0, 4, 3, 5}, 10);
  EXPECT_EQ(node_self(t, shared), 0);
  EXPECT_EQ(shared.used(), (std::vector<i32>{1, 3, 2, 0, 4, 3, 5}));
  EXPECT_EQ(t.n, 5);
}

TEST(NodeSelf, PartsOfOneListAreNodedAgainstEachOther) {
  Table t(8);
  t.add(0, 0);
  t.add(10, 0);
  t.add(5, -5);
  t.add(5, 5);
  t.at(kIz, 5) = 99.0;  // the column the crossing point will take
  List l({1, 2, 0, 3, 4}, 10);
  i32 n = t.n;
  EXPECT_EQ(OVL_NODE_SELF_B(t.pt.data(), kLd, kIx, kIy, 0, n, t.nmax, l.v.data(), l.n, l.cap, kTol),
            0);
  EXPECT_EQ(n, 5);
  EXPECT_EQ(l.used(), (std::vector<i32>{1, 5, 2, 0, 3, 5, 4}));
  // Called without a z row: the table's third row is not written.
  EXPECT_EQ(t.z(5), 99.0);
}

TEST(NodeSelf, InserterRejectsUnknownCodes) {
  Table t(4);
  t.add(0, 0);
  t.add(1, 0);
  t.add(2, 0);
  t.add(3, 0);
  List l({1, 2, 3, 4}, 8);
  i32 pos1 = 1, pos2 = 3, status = 0;
  OVL_NODE_SELF_INSERT(t.pt.data(), kLd, kIx, kIy, kIz, t.n, t.nmax, 0, 0, l.v.data(), pos1, l.n,
                       l.cap, pos2, status, 7);
  EXPECT_EQ(status, -1);
  OVL_NODE_SELF_OVERLAP(l.v.data(), pos1, l.n, l.cap, pos2, status, -7);
  EXPECT_EQ(status, -1);
  EXPECT_EQ(l.used(), (std::vector<i32>{1, 2, 3, 4}));
}

TEST(MergeSamePoints, EveryPlaceTakesItsFirstNumber) {
  Table t(8);
  t.add(0, 0);
  t.add(10, 0);
  t.add(10, 10);
  t.add(10.0004, 0.0002);  // the place of 2
  t.add(0.0003, 0);        // the place of 1
  // A mark is not a point and stays as it is.
  List l({1, 2, 4, 3, -5, 5}, 10);
  OVL_MERGE_SAME_POINTS(t.pt.data(), kLd, kIx, kIy, l.v.data(), l.n, kTol);
  EXPECT_EQ(l.used(), (std::vector<i32>{1, 2, 3, -5, 1}));
}

TEST(CleanSelf, MergesNodesAndDropsRepeats) {
  // A figure-eight with the place of 2 also named 5, twice in a row.
  FigureEight f;
  f.t.add(10.0002, 10.0001, 10);
  List l({1, 2, 5, 3, 4, 1}, 10);
  i32 n = f.t.n;
  EXPECT_EQ(
      OVL_CLEAN_SELF(f.t.pt.data(), kLd, kIx, kIy, kIz, n, f.t.nmax, l.v.data(), l.n, l.cap, kTol),
      0);
  ASSERT_EQ(n, 6);
  EXPECT_EQ(l.used(), (std::vector<i32>{1, 6, 2, 3, 6, 4, 1}));
}

namespace {

// A polyline's points in a three-row table with heights, room for `extra`
// more points, and its list with room for `room` more entries.
struct Case {
  std::vector<f64> pt;
  i32 n = 0, nmax = 0;
  std::vector<i32> list;
  i32 count = 0, cap = 0;
};

Case make_case(const Polyline& p, i32 extra, i32 room) {
  Case c;
  c.n = p.points();
  c.nmax = c.n + extra;
  c.pt.assign(3 * static_cast<size_t>(c.nmax), -1.0);
  for (i32 k = 0; k < c.n; ++k) {
    c.pt[3 * k] = p.xy[2 * k];
    c.pt[3 * k + 1] = p.xy[2 * k + 1];
    c.pt[3 * k + 2] = k % 9 == 4 ? kNoValue : 0.25 * k;  // some ends without height
  }
  c.list = p.list;
  c.count = static_cast<i32>(c.list.size());
  c.cap = c.count + room;
  c.list.resize(c.cap, -777);
  return c;
}

::testing::AssertionResult same_case(const Case& a, const Case& b) {
  if (a.n != b.n) return ::testing::AssertionFailure() << "points " << a.n << " and " << b.n;
  if (a.count != b.count)
    return ::testing::AssertionFailure() << "counts " << a.count << " and " << b.count;
  if (a.list != b.list) return ::testing::AssertionFailure() << "lists differ";
  return same_bits(a.pt, b.pt);
}

}  // namespace

// The indexed noding and merge give the lists, points, heights and statuses
// of their plain references, on the support polylines (crossing-free
// spirals, zigzags, a figure eight, lattice walks, the corpus clouds with
// survey coordinates and duplicates), with tolerances from far below to far
// above the rounding of the coordinates, with and without a z row, and with
// room to spare, too little or no room in the list, or too little in the
// table.
TEST(NodeSelf, IndexedEqualsPlain) {
  struct Room {
    i32 extra, room;
  };
  for (const Polyline& p : polylines(260)) {
    for (const f64 tol : {1e-9, 0.001, 0.35}) {
      for (const Room r : {Room{2000, 4000}, Room{3, 2000}, Room{2000, 5}, Room{2000, 0}}) {
        for (const i32 iz : {kIz, 0}) {
          SCOPED_TRACE(::testing::Message() << p.name << ", tol " << tol << ", extra " << r.extra
                                            << ", room " << r.room << ", iz " << iz);
          const Case input = make_case(p, r.extra, r.room);
          i32 sf = -99, sp = -99, rf = -99, rp = -99;
          EXPECT_TRUE(fast_equals_plain(
              input,
              [&](Case& c) {
                rf = OVL_NODE_SELF(c.pt.data(), kLd, kIx, kIy, iz, c.n, c.nmax, c.list.data(),
                                   c.count, c.cap, sf, tol);
              },
              [&](Case& c) {
                rp = OVL_NODE_SELF_plain(c.pt.data(), kLd, kIx, kIy, iz, c.n, c.nmax, c.list.data(),
                                         c.count, c.cap, sp, tol);
              },
              same_case));
          EXPECT_EQ(sf, sp);
          EXPECT_EQ(rf, rp);
          if (r.extra == 2000 && r.room == 4000 && iz == kIz) {
            Case runs = input, plain = input;
            OVL_NODE_SELF_runs(runs.pt.data(), kLd, kIx, kIy, iz, runs.n, runs.nmax,
                               runs.list.data(), runs.count, runs.cap, sf, tol);
            OVL_NODE_SELF_plain(plain.pt.data(), kLd, kIx, kIy, iz, plain.n, plain.nmax,
                                plain.list.data(), plain.count, plain.cap, sp, tol);
            EXPECT_TRUE(same_case(runs, plain)) << "runs";
            EXPECT_EQ(sf, sp);
          }
          // The clean-up: merge, noding and removal of repeats.
          EXPECT_TRUE(fast_equals_plain(
              input,
              [&](Case& c) {
                rf = OVL_CLEAN_SELF(c.pt.data(), kLd, kIx, kIy, iz, c.n, c.nmax, c.list.data(),
                                    c.count, c.cap, tol);
              },
              [&](Case& c) {
                OVL_MERGE_SAME_POINTS_plain(c.pt.data(), kLd, kIx, kIy, c.list.data(), c.count,
                                            tol);
                OVL_NODE_SELF_plain(c.pt.data(), kLd, kIx, kIy, iz, c.n, c.nmax, c.list.data(),
                                    c.count, c.cap, rp, tol);
                LST_DROP_REPEATS(c.list.data(), c.count);
              },
              same_case));
          EXPECT_EQ(rf, rp);
        }
      }
    }
  }
}

// Many crossings on a short list: 18 horizontal and 18 vertical segments
// cross 324 times, more than the indexed scan keeps nodes for, so the plain
// scan takes over where it stands; the result is still the plain one.
TEST(NodeSelf, IndexedHandsOverWhenItsNodesRunOut) {
  Polyline grid{"grid", {}, {}};
  for (i32 k = 0; k < 18; ++k) {
    grid.xy.insert(grid.xy.end(), {-1.0, k + 0.5, 19.0, k + 0.5 + 0.01 * k});
    grid.list.insert(grid.list.end(), {grid.points() - 1, grid.points(), 0});
    grid.xy.insert(grid.xy.end(), {k + 0.5, -1.0, k + 0.5 - 0.01 * k, 19.0});
    grid.list.insert(grid.list.end(), {grid.points() - 1, grid.points(), 0});
  }
  grid.list.pop_back();
  Case fast = make_case(grid, 1000, 2000), plain = fast;
  i32 sf = -99, sp = -99;
  const detail::IndexedScanPaths before = detail::self_scan_paths();
  OVL_NODE_SELF(fast.pt.data(), kLd, kIx, kIy, kIz, fast.n, fast.nmax, fast.list.data(), fast.count,
                fast.cap, sf, kTol);
  const detail::IndexedScanPaths after = detail::self_scan_paths();
  EXPECT_EQ(after.indexed - before.indexed, 1);
  EXPECT_EQ(after.handed_over - before.handed_over, 1);
  OVL_NODE_SELF_plain(plain.pt.data(), kLd, kIx, kIy, kIz, plain.n, plain.nmax, plain.list.data(),
                      plain.count, plain.cap, sp, kTol);
  EXPECT_TRUE(same_case(fast, plain));
  EXPECT_EQ(sf, 0);
  EXPECT_EQ(sp, 0);
  EXPECT_EQ(fast.n, 36 * 2 + 18 * 18);  // one new point per crossing
}

namespace {

constexpr f64 kTwoPi = 6.283185307179586;

// A wavy closed ring of n vertices about (cx, cy): radius 100 + 5 sin(7 t),
// closed by repeating its first number. With swap, vertices k and k + 1
// change places: segments k-1 to k+1 and k to k+2 then cross once (the ring
// is simple otherwise).
Polyline wavy_ring(i32 n, f64 cx, f64 cy, i32 swap_at = 0) {
  Polyline p{"wavy", {}, {}};
  for (i32 i = 0; i < n; ++i) {
    const f64 a = kTwoPi * i / n;
    const f64 r = 100.0 + 5.0 * std::sin(7.0 * a);
    p.xy.insert(p.xy.end(), {cx + r * std::cos(a), cy + r * std::sin(a)});
    p.list.push_back(i + 1);
  }
  if (swap_at > 0) std::swap(p.list[swap_at - 1], p.list[swap_at]);
  p.list.push_back(1);
  return p;
}

}  // namespace

// A list with little or no spare room (the exact room its result needs, as a
// caller sizes it from an earlier call) is noded by the indexed scan to the
// end: the scan's nodes are as many as the list can hold, so they never run
// short of an insertion the list could take. The list, points and status
// are the plain scan's: a simple ring stays as it is whatever the room, and
// a ring with one crossing gets the crossing (one new point, in both
// segments) given room for two entries, status 1 and no change otherwise.
TEST(NodeSelf, ListWithoutSpareRoomIsNodedByTheIndexToTheEnd) {
  for (const f64 c : {0.0, 1.0}) {
    const f64 cx = 5e5 * c, cy = 5e6 * c;
    for (const i32 swap_at : {0, 200}) {
      const Polyline p = wavy_ring(400, cx, cy, swap_at);
      for (const i32 room : {0, 1, 2, 3}) {
        SCOPED_TRACE(::testing::Message() << "at " << cx << ", swap " << swap_at << ", room "
                                          << room);
        const Case input = make_case(p, 10, room);
        Case fast = input, plain = input;
        i32 sf = -99, sp = -99;
        const detail::IndexedScanPaths before = detail::self_scan_paths();
        OVL_NODE_SELF(fast.pt.data(), kLd, kIx, kIy, kIz, fast.n, fast.nmax, fast.list.data(),
                      fast.count, fast.cap, sf, kTol);
        const detail::IndexedScanPaths after = detail::self_scan_paths();
        EXPECT_EQ(after.indexed - before.indexed, 1);
        EXPECT_EQ(after.handed_over - before.handed_over, 0);
        OVL_NODE_SELF_plain(plain.pt.data(), kLd, kIx, kIy, kIz, plain.n, plain.nmax,
                            plain.list.data(), plain.count, plain.cap, sp, kTol);
        EXPECT_TRUE(same_case(fast, plain));
        EXPECT_EQ(sf, sp);
        const bool crossed = swap_at != 0 && room >= 2;
        EXPECT_EQ(sf, swap_at != 0 && room < 2 ? 1 : 0);
        EXPECT_EQ(fast.n, input.n + (crossed ? 1 : 0));
        EXPECT_EQ(fast.count, input.count + (crossed ? 2 : 0));
        if (!crossed) {
          EXPECT_EQ(fast.list, input.list);
        }
      }
    }
  }
}

namespace {

// A comb ring: n vertices (n even) around (cx, cy), the radius alternating
// between inner and 450 times scale, so that every other vertex is the tip
// of a spike; closed by repeating its first number. Every other tip turns by
// lean vertex steps (3.5: over the next spike, crossing it).
Polyline comb_ring(const char* name, i32 n, f64 cx, f64 cy, f64 lean, f64 scale = 1.0,
                   f64 inner = 400.0) {
  Polyline p{name, {}, {}};
  for (i32 i = 0; i < n; ++i) {
    const bool tip = i % 2 == 1;
    const f64 a = kTwoPi * (i + 0.37 + (i % 4 == 1 ? lean : 0.0)) / n;
    const f64 r = (tip ? 450.0 : inner) * scale;
    p.xy.insert(p.xy.end(), {cx + r * std::cos(a), cy + r * std::sin(a)});
    p.list.push_back(i + 1);
  }
  p.list.push_back(1);
  return p;
}

// The comb with tips moved next to a neighbouring spike's way out: at
// distance d[k] (cycling) from it, on the side facing the tip's own spike;
// spikes 4m + 1 lean to the next spike (0.6 of the way out along it), 4m + 3
// to the one before (the segment noded first; 0.3 of the way out), the
// others stay. Distances about the tolerance decide, through the square of
// the point-on-segment test (up to 1.41 tol on a diagonal), between an end
// on the segment and none.
Polyline comb_tips_on_spikes(i32 n, f64 cx, f64 cy, const std::vector<f64>& d) {
  Polyline p = comb_ring("tips on spikes", n, cx, cy, 0.0);
  // Point number m's coordinates relative to the centre (no rounding of the
  // frame in the construction).
  auto px = [&](i32 m) { return p.xy[2 * (m - 1)] - cx; };
  auto py = [&](i32 m) { return p.xy[2 * (m - 1) + 1] - cy; };
  for (i32 j = 1, k = 0; 2 * j + 4 <= n; j += 2, ++k) {
    // Spike j runs from point 2j + 1 to its tip 2j + 2; the neighbour's way
    // out from a (its start) to b (its tip).
    const bool next = j % 4 == 1;
    const i32 a = next ? 2 * j + 3 : 2 * j - 1;
    const f64 ax = px(a), ay = py(a), bx = px(a + 1), by = py(a + 1);
    const f64 len = std::hypot(bx - ax, by - ay);
    // The unit normal towards spike j: to the right of the way out for the
    // next spike (smaller angles), to the left for the one before.
    const f64 side = next ? 1.0 : -1.0;
    const f64 nx = side * (by - ay) / len, ny = -side * (bx - ax) / len;
    const f64 dk = d[k % d.size()];
    const f64 at = next ? 0.6 : 0.3;
    p.xy[2 * (2 * j + 1)] = cx + ax + at * (bx - ax) + dk * nx;
    p.xy[2 * (2 * j + 1) + 1] = cy + ay + at * (by - ay) + dk * ny;
  }
  return p;
}

// A long segment 100 long at 40 degrees from (cx, cy), then short segments
// (each its own part) standing off it, whose near ends lie 1.2 tol across
// from the segment as it stands after the ends before them were put into
// it, at 90, 80, ..., 10 along: the segment shortens to each end in turn and
// creeps off its first line, up to 4.8 tol, while staying inside its first
// box (each end on the shortened segment by the point-on-segment test, whose
// square reaches 1.41 tol across a line at 40 degrees, and put into it). A
// zigzag far off makes the list long enough for the index.
Polyline creeping_ends(f64 cx, f64 cy, f64 tol) {
  const f64 ux = std::cos(kTwoPi / 9.0), uy = std::sin(kTwoPi / 9.0);
  Polyline p{"creeping ends", {}, {}};
  auto add = [&](f64 s, f64 t) {
    p.xy.insert(p.xy.end(), {cx + s * ux - t * uy, cy + s * uy + t * ux});
    p.list.push_back(p.points());
  };
  add(0.0, 0.0);
  add(100.0, 0.0);
  f64 es = 100.0, et = 0.0;  // the far end of the shortened segment
  for (i32 k = 9; k >= 1; --k) {
    const f64 s = 10.0 * k, t = et * s / es + 1.2 * tol;
    p.list.push_back(0);
    add(s, t);
    add(s + 0.5, t + 10.0);
    es = s;
    et = t;
  }
  p.list.push_back(0);
  for (i32 k = 0; k < 40; ++k) add(k, 500.0 + (k % 2));
  return p;
}

// A long segment first in the list, nearly vertical (x extent 1.5 tol over
// 100: its side test uses its slope, a shortened piece the vertical through
// its start), then a comb of near-vertical spikes 0.02 apart (x extents
// cycling through none, below 1e-6, below and above the tolerance) with
// horizontal rungs crossing the long segment between them, and a part
// separator; zero-length segments where a point repeats under two numbers.
Polyline ladder(f64 cx, f64 cy, f64 tol) {
  Polyline p{"ladder", {}, {}};
  auto add = [&](f64 x, f64 y) {
    p.xy.insert(p.xy.end(), {cx + x, cy + y});
    p.list.push_back(p.points());
  };
  add(-1.0, 0.0);
  add(-1.0 + 1.5 * tol, 100.0);
  p.list.push_back(0);
  const f64 lean[5] = {0.0, 5e-7, 0.3 * tol, 0.9 * tol, 1.1 * tol};
  for (i32 k = 0; k < 60; ++k) {
    add(0.02 * k, 0.0);
    add(0.02 * k + lean[k % 5], 50.0);
    if (k % 6 == 0) add(0.02 * k + lean[k % 5], 50.0);  // the same place again
    if (k % 10 == 5) {
      // A rung across the long segment and back, at heights in order.
      add(-2.0, 1.0 + k);
      add(-0.5, 1.0 + k + 0.5 * tol);
      add(0.02 * k, 0.0);
    }
  }
  return p;
}

}  // namespace

// Combs of long thin spikes (their boxes overlap those of many neighbours,
// none within reach), with tips leaning over the next spike, tips put at
// distances about the tolerance from it, ends put into a segment one after
// another creeping off its line, a ladder of near-vertical spikes
// and rungs crossing a long segment that shortens as it is noded, at the
// origin, at national-grid coordinates and at extreme scales: the indexed
// noding gives the plain scan's list, points and status.
TEST(NodeSelf, CombsEqualPlain) {
  std::vector<Polyline> cases;
  for (const f64 c : {0.0, 1.0}) {
    const f64 cx = 5e5 * c, cy = 5e6 * c;
    cases.push_back(comb_ring("comb", 800, cx, cy, 0.0));
    // Spikes 350 long: crowded enough for the runs whatever is asked.
    cases.push_back(comb_ring("deep leaning comb", 600, cx, cy, 3.5, 1.0, 100.0));
    cases.push_back(comb_ring("leaning", 400, cx, cy, 3.5));
    cases.push_back(comb_ring("leaning far", 200, cx, cy, 9.5));
    cases.push_back(comb_tips_on_spikes(600, cx, cy,
                                        {0.0, 0.5e-3, 0.95e-3, 1.05e-3, 1.2e-3, 1.38e-3, 1.45e-3,
                                         2.0e-3, 2.9e-3, 3.5e-3, 5e-3}));
    cases.push_back(ladder(cx, cy, 0.001));
    cases.push_back(creeping_ends(cx, cy, 0.001));
  }
  // Coordinates whose squares overflow, and tiny ones.
  cases.push_back(comb_ring("huge", 200, 0.0, 0.0, 3.5, 1e160));
  cases.push_back(comb_ring("tiny", 200, 0.0, 0.0, 3.5, 1e-150));
  for (const Polyline& p : cases) {
    for (const f64 tol : {0.001, 0.35}) {
      SCOPED_TRACE(::testing::Message() << p.name << " at " << p.xy[0] << ", tol " << tol);
      const Case input = make_case(p, 4000, 8000);
      Case plain = input;
      i32 sp = -99;
      OVL_NODE_SELF_plain(plain.pt.data(), kLd, kIx, kIy, kIz, plain.n, plain.nmax,
                          plain.list.data(), plain.count, plain.cap, sp, tol);
      for (const auto node : {OVL_NODE_SELF, OVL_NODE_SELF_runs}) {
        Case fast = input;
        i32 sf = -99;
        node(fast.pt.data(), kLd, kIx, kIy, kIz, fast.n, fast.nmax, fast.list.data(), fast.count,
             fast.cap, sf, tol);
        EXPECT_TRUE(same_case(fast, plain)) << (node == OVL_NODE_SELF ? "grid or runs" : "runs");
        EXPECT_EQ(sf, sp);
      }
    }
  }
}

// The merge alone, on lists with separators: every place keeps the number of
// its first occurrence, as the plain merge decides it.
TEST(MergeSamePoints, IndexedEqualsPlain) {
  for (const Polyline& p : polylines(300)) {
    for (const f64 tol : {1e-9, 0.001, 0.35, 3.0}) {
      SCOPED_TRACE(::testing::Message() << p.name << ", tol " << tol);
      const Case input = make_case(p, 0, 0);
      EXPECT_TRUE(fast_equals_plain(
          input,
          [&](Case& c) {
            OVL_MERGE_SAME_POINTS(c.pt.data(), kLd, kIx, kIy, c.list.data(), c.count, tol);
          },
          [&](Case& c) {
            OVL_MERGE_SAME_POINTS_plain(c.pt.data(), kLd, kIx, kIy, c.list.data(), c.count, tol);
          },
          same_case));
    }
  }
}

}  // namespace tarvik::test_overlay_node_self
