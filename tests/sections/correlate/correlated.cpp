// The correlated section: pass-through points below a short borehole,
// groups, the fallback to the simple build, statuses, and the indexed
// clean-up steps against the plain ones.
#include "sections/correlate/correlated.hpp"

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "sections/correlate/records.hpp"
#include "sections/sections.hpp"
#include "support/sections.hpp"

namespace tarvik::test_sections_correlate_correlated {

namespace {

using support::Borehole;
using support::Boreholes;
using support::Section;
using tarvik::i32;

struct Built {
  Section s;
  std::vector<i32> groups, ecodes;
  i32 status = -9;
};

Built correlate(const Boreholes& in, const std::vector<i32>& ids, i32 mode = 2, bool plain = false,
                i32 pcap = 600, i32 ecap = 600) {
  Built r{Section(pcap, 12, ecap), std::vector<i32>(48, -7), std::vector<i32>(2 * ecap, -7)};
  Section& s = r.s;
  r.status = (plain ? tarvik::XSC_BUILD_CORRELATED_plain : tarvik::XSC_BUILD_CORRELATED)(
      in.attr.data(), in.pts.data(), in.tab.data(), in.nb, ids.data(),
      static_cast<i32>(ids.size()), s.attr.data(), s.pts.data(), s.npoints, s.total, s.pcap,
      s.stab.data(), s.nsb, s.bcap, r.groups.data(), s.edges.data(), r.ecodes.data(), s.ecount,
      s.ecap, mode, s.tops.data(), s.codes.data());
  return r;
}

// Boreholes 50 apart with boundaries 100, 90, 80, 70, the middle one
// stopping at 85 (layers 1, 2, 3).
Boreholes short_middle(double dz = 0) {
  Boreholes in;
  const std::vector<support::Boundary> deep = {{100 + dz, 0, 1}, {90 + dz, 1, 2},
                                               {80 + dz, 2, 3}, {70 + dz, 3, 0}};
  in.add({1, 0, 0, deep});
  in.add({2, 50, 0, {{100 + dz, 0, 1}, {90 + dz, 1, 2}, {85 + dz, 2, 0}}});
  in.add({3, 100, 0, deep});
  return in;
}

TEST(Correlated, DeepBoundariesPassBelowAShortBorehole) {
  for (const double dz : {0.0, 900.0}) {
    const Built b = correlate(short_middle(dz), {1, 2, 3});
    ASSERT_EQ(b.status, 0) << dz;
    const Section& s = b.s;
    ASSERT_EQ(s.nsb, 3);
    // The middle column keeps 100, 90, 85.
    ASSERT_EQ(s.last(2) - s.first(2), 2);
    EXPECT_EQ(s.el(s.first(2)), 100 + dz);
    EXPECT_EQ(s.el(s.last(2)), 85 + dz);
    // 80 and 70 pass below it as two added points at its station.
    ASSERT_EQ(s.total - s.npoints, 2) << dz;
    const i32 p80 = s.point_at(50, 80 + dz), p70 = s.point_at(50, 70 + dz);
    ASSERT_GT(p80, s.npoints);
    ASSERT_GT(p70, s.npoints);
    // Each deep boundary runs through its pass-through point.
    EXPECT_GT(s.find(s.first(1) + 2, p80), 0);
    EXPECT_GT(s.find(p80, s.first(3) + 2), 0);
    EXPECT_GT(s.find(s.last(1), p70), 0);
    EXPECT_GT(s.find(p70, s.last(3)), 0);
    EXPECT_EQ(s.ecount, 8);
    EXPECT_TRUE(support::edges_meet_at_ends(s));
    // The code pair of an edge is its left column end's field 3.
    const i32 k = s.find(s.first(1) + 1, s.first(2) + 1);
    ASSERT_GT(k, 0);
    EXPECT_EQ(b.ecodes[2 * (k - 1)], 1002);
  }
}

TEST(Correlated, NoPositiveIdIsTheSimpleSection) {
  const Boreholes in = short_middle();
  const Built b = correlate(in, {-1, -2, -3});
  Section h(600, 12, 600);
  const std::vector<i32> ids = {-1, -2, -3};
  const i32 st = tarvik::XSC_BUILD_SIMPLE(
      in.attr.data(), in.pts.data(), in.tab.data(), in.nb, ids.data(), 3, h.attr.data(),
      h.pts.data(), h.npoints, h.total, h.pcap, h.stab.data(), h.nsb, h.bcap, h.edges.data(),
      h.ecount, h.ecap, 2, h.tops.data(), h.codes.data());
  EXPECT_EQ(b.status, st);
  EXPECT_EQ(b.s.pts, h.pts);
  EXPECT_EQ(b.s.edges, h.edges);
  EXPECT_EQ(b.s.total, h.total);
  EXPECT_EQ(b.groups, std::vector<i32>(48, -7));  // not written
}

TEST(Correlated, AGroupEndsAtANegativeEntryWhichBelongsToBoth) {
  // 9 is shallow between deep boreholes: correlated with 7 and 11 in one
  // group it gets pass-through points; ending a group at -9 joins it to 11
  // alone, the deep layers then ending in pinch-outs.
  Boreholes in;
  const std::vector<support::Boundary> deep = {{100, 0, 1}, {90, 1, 2}, {80, 2, 3}, {70, 3, 0}};
  in.add({5, 0, 0, deep});
  in.add({7, 40, 0, deep});
  in.add({9, 80, 0, {{100, 0, 1}, {90, 1, 2}, {85, 2, 0}}});
  in.add({11, 120, 0, deep});
  const Built one = correlate(in, {5, 7, 9, 11});
  const Built two = correlate(in, {5, 7, -9, 11});
  ASSERT_EQ(one.status, 0);
  ASSERT_EQ(two.status, 0);
  EXPECT_GT(one.s.point_at(80, 80), one.s.npoints);
  EXPECT_EQ(two.s.point_at(80, 80), 0);
  EXPECT_EQ(two.s.nsb, 4);
  EXPECT_TRUE(support::edges_meet_at_ends(two.s));
}

TEST(Correlated, SmallCasesAndStatuses) {
  const Boreholes in = short_middle();
  {  // One borehole: its column alone.
    const Built b = correlate(in, {2});
    EXPECT_EQ(b.status, 0);
    EXPECT_EQ(b.s.nsb, 1);
    EXPECT_EQ(b.s.npoints, 3);
    EXPECT_EQ(b.s.ecount, 0);
  }
  {  // A positive entry naming nothing: an empty section.
    const Built b = correlate(in, {42});
    EXPECT_EQ(b.status, 0);
    EXPECT_EQ(b.s.nsb, 0);
    EXPECT_EQ(b.s.total, 0);
  }
  {  // Room for two boreholes' slots only.
    const Built b = correlate(in, {1, 2, 3}, 2, false, 120);
    EXPECT_EQ(b.status, 1);
  }
  {  // The edges do not fit: status 3, elevations unscaled.
    const Built b = correlate(in, {1, 2, 3}, 2, false, 600, 3);
    EXPECT_EQ(b.status, 3);
    EXPECT_EQ(b.s.el(1), 100);
    EXPECT_EQ(b.s.el(51), 100);
  }
  {  // A borehole of 49 points fits its slots; one of 51 does not.
    Boreholes big;
    std::vector<support::Boundary> b49, b51;
    for (i32 i = 0; i < 51; ++i) {
      const support::Boundary b{100.0 - i, i == 0 ? 0 : 1 + i % 2, i == 50 ? 0 : 1 + (i + 1) % 2};
      if (i < 49) b49.push_back(b);
      b51.push_back(b);
    }
    b49.back().below = 0;
    big.add({1, 0, 0, b49});
    big.add({2, 10, 0, b49});
    big.add({3, 20, 0, b51});
    const Built ok = correlate(big, {1, 2}, 1);
    EXPECT_EQ(ok.status, 0);
    EXPECT_EQ(ok.s.last(2) - ok.s.first(2) + 1, 49);
    EXPECT_EQ(correlate(big, {1, 3}, 1).status, 5);
  }
}

// Random boreholes for the fast-against-plain checks: consistent logs
// (with short boreholes now and then) or any codes at any elevations.
Boreholes random_boreholes(std::mt19937& rng, bool garbage, i32 nh) {
  Boreholes in;
  double x = 0;
  for (i32 h = 1; h <= nh; ++h) {
    Borehole b{h, x, 0, {}};
    x += garbage ? 30.0 * (rng() % 3) : 20.0 + rng() % 40;
    double z = 100.0 + rng() % 10;
    if (garbage) {
      const i32 n = 1 + static_cast<i32>(rng() % 12);
      for (i32 i = 0; i < n; ++i) {
        b.b.push_back({z, static_cast<i32>(rng() % 5), static_cast<i32>(rng() % 5)});
        z -= rng() % 4;
      }
    } else {
      std::vector<i32> layers;
      for (i32 l = 1; l <= 8; ++l)
        if (rng() % 3 != 0) layers.push_back(l);
      if (layers.empty()) layers.push_back(1);
      if (rng() % 4 == 0) layers.resize(1 + rng() % layers.size());
      i32 above = 0;
      for (const i32 l : layers) {
        b.b.push_back({z, above, l});
        above = l;
        z -= 1 + rng() % 5;
      }
      b.b.push_back({z, above, 0});
    }
    in.add(b);
  }
  return in;
}

TEST(Correlated, IndexedStepsGiveThePlainBuildBitForBit) {
  std::mt19937 rng(3);
  for (i32 it = 0; it < 300; ++it) {
    const bool garbage = it % 3 == 0;
    const i32 nh = 2 + static_cast<i32>(rng() % 8);
    const Boreholes in = random_boreholes(rng, garbage, nh);
    std::vector<i32> ids;
    for (i32 h = 1; h <= nh; ++h) ids.push_back(h > 1 && rng() % 4 == 0 ? -h : h);
    const i32 mode = rng() % 2 == 0 ? 2 : 1;
    const i32 pc = rng() % 5 == 0 ? 60 * nh : 3000, ec = rng() % 5 == 0 ? 4 * nh : 3000;
    const Built a = correlate(in, ids, mode, false, pc, ec);
    const Built b = correlate(in, ids, mode, true, pc, ec);
    ASSERT_EQ(a.status, b.status) << it;
    EXPECT_EQ(a.s.pts, b.s.pts) << it;
    EXPECT_EQ(a.s.attr, b.s.attr) << it;
    EXPECT_EQ(a.s.edges, b.s.edges) << it;
    EXPECT_EQ(a.ecodes, b.ecodes) << it;
    EXPECT_EQ(a.groups, b.groups) << it;
    EXPECT_EQ(a.s.stab, b.s.stab) << it;
    EXPECT_EQ(a.s.total, b.s.total) << it;
  }
}

TEST(Correlated, SnapAndOrphansByIndexGiveThePlainResults) {
  std::mt19937 rng(5);
  for (i32 it = 0; it < 2000; ++it) {
    const i32 np = 2 + static_cast<i32>(rng() % 8), ne = 2 + static_cast<i32>(rng() % 8);
    std::vector<double> pts(2 * np);
    for (double& v : pts) v = (rng() % 3) * 0.0005;  // coincident within 0.001 now and then
    std::vector<i32> e(2 * ne);
    for (i32& v : e) v = (1 + static_cast<i32>(rng() % np)) * (rng() % 5 == 0 ? -1 : 1);
    std::vector<i32> a = e, b = e;
    tarvik::XSC_SNAP_ENDPOINTS(pts.data(), a.data(), ne, 0.001);
    tarvik::XSC_SNAP_ENDPOINTS_plain(pts.data(), b.data(), ne, 0.001);
    ASSERT_EQ(a, b) << it;
    const i32 n = static_cast<i32>(rng() % np);
    std::vector<double> pa = pts, pb = pts;
    i32 ta = np, tb = np;
    tarvik::XSC_DROP_ORPHAN_POINTS(pa.data(), n, ta, a.data(), ne);
    tarvik::XSC_DROP_ORPHAN_POINTS_plain(pb.data(), n, tb, b.data(), ne);
    ASSERT_EQ(ta, tb) << it;
    ASSERT_EQ(a, b) << it;
    ASSERT_EQ(pa, pb) << it;
  }
}

}  // namespace

namespace {

// The boundaries (column points but each column's last: a short borehole's
// bottom may end inside a layer that runs on beneath it) that no edge names.
i32 edgeless(const Section& s) {
  std::vector<char> named(static_cast<size_t>(s.total) + 1, 0);
  for (i32 k = 1; k <= s.ecount; ++k) named[s.a(k)] = named[s.b(k)] = 1;
  i32 n = 0;
  for (i32 r = 1; r <= s.nsb; ++r)
    for (i32 p = s.first(r); p < s.last(r); ++p) n += named[p] == 0 ? 1 : 0;
  return n;
}

TEST(Correlated, RandomSectionsLoseNoBoundaryUnreportedAndDoNotCross) {
  // With pinch-outs a build answers 0 only when every boundary lies on an
  // edge; one the correlation leaves without any edge makes it 4. Either way
  // no two edges (nor the column steps) cross, touch away from their ends or
  // repeat. Some sections of this set (the seed and the count are part of
  // the check) have a gap in the codes of the boundaries passing below a
  // short borehole well under its bottom, and some a boundary the
  // correlation cannot place.
  std::mt19937 rng(1234);
  i32 built = 0, reported = 0;
  for (i32 it = 0; it < 400; ++it) {
    // 3 to 8 boreholes of the layers 1..10, one in three short.
    const Boreholes in = support::random_logs(rng, 8, 10, 3, true);
    std::vector<i32> ids;
    for (i32 h = 1; h <= in.nb; ++h) ids.push_back(h);
    const Built b = correlate(in, ids, 2, false, 3000, 3000);
    ASSERT_TRUE(b.status == 0 || b.status == 4) << it << " status " << b.status;
    const i32 lost = edgeless(b.s);
    if (b.status == 0) {
      ++built;
      EXPECT_EQ(lost, 0) << it;
    } else {
      ++reported;
      EXPECT_GT(lost, 0) << it;
    }
    EXPECT_TRUE(support::edges_meet_at_ends(b.s)) << it;
  }
  EXPECT_GT(built, 300);
  EXPECT_GT(reported, 0);
}

TEST(Correlated, ACodeGapBelowTheBottomGetsItsBoundaryBetweenItsTwoPoints) {
  // One borehole in slots 1..50: its top (100, codes 0/1) and 90 (1/2), its
  // bottom at 80 (2/0) kept in slot 50; the slots from the bottom's on hold
  // the boundaries passing below it, sorted. The first gap in the codes gets
  // a boundary (code below the upper point, code above the lower one).
  struct Case {
    std::vector<double> z;  // slots 1.. from the top
    std::vector<i32> code;  // field 3
    double want;            // the new boundary's elevation
    i32 at;                 // its slot
    i32 pair;               // its field 3
  };
  const Case cases[] = {
      // The gap right under the bottom: halfway between the bottom (80) and
      // the first boundary below it (70).
      {{100, 90, 70}, {1, 1002, 3004}, 75, 3, 2003},
      // The gap between 50 (3/4) and 40 (5/6), both below the bottom:
      // halfway between the bottom and 40 would be 60, above 50; the
      // boundary goes halfway between 50 and 40.
      {{100, 90, 75, 50, 40}, {1, 1002, 2003, 3004, 5006}, 45, 5, 4005},
      // The same gap with 40 raised to 45: halfway to the bottom is 62.5,
      // still above 50 (halfway between the two: 47.5).
      {{100, 90, 75, 50, 45}, {1, 1002, 2003, 3004, 5006}, 47.5, 5, 4005},
      // 3/4 at 70 and 5/6 at 40: halfway to the bottom (60) lies between
      // them and stands.
      {{100, 90, 75, 70, 40}, {1, 1002, 2003, 3004, 5006}, 60, 5, 4005},
  };
  for (const Case& c : cases) {
    std::vector<double> pts(2 * 50, -999999.0);
    std::vector<i32> attr(5 * 50, 0);
    const i32 n = static_cast<i32>(c.z.size());
    for (i32 p = 1; p <= n; ++p) {
      pts[2 * (p - 1)] = 10;
      pts[2 * (p - 1) + 1] = c.z[p - 1];
      attr[5 * (p - 1) + 2] = c.code[p - 1];
    }
    pts[2 * 49] = 10;
    pts[2 * 49 + 1] = 80;
    attr[5 * 49 + 2] = 2000;
    attr[5 * 49 + 4] = 3;
    std::vector<i32> groups = {7, 1, 3, n};
    tarvik::XSC_FIX_CODE_GAP(attr.data(), pts.data(), groups.data(), 1, 50);
    ASSERT_EQ(groups[3], n + 1) << c.want;
    EXPECT_DOUBLE_EQ(pts[2 * (c.at - 1) + 1], c.want);
    EXPECT_EQ(attr[5 * (c.at - 1) + 2], c.pair) << c.want;
    for (i32 p = 1; p <= n; ++p)  // the column keeps its order
      EXPECT_GT(pts[2 * (p - 1) + 1], pts[2 * p + 1]) << c.want << " slot " << p;
  }
}

}  // namespace

}  // namespace tarvik::test_sections_correlate_correlated
