// Pinch-outs between two joined boreholes: the worked intervals (a layer
// thinning out, lenses, wedges), links of loose boundaries, the group-table
// family's pinch length, capacities, the index against the plain scans, and
// the properties of the networks built from random layer logs.
#include "sections/correlate/pinch.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "sections/sections.hpp"
#include "support/sections.hpp"

namespace tarvik::test_sections_correlate_pinch {

namespace {

using support::Borehole;
using support::Boreholes;
using support::Section;
using tarvik::i32;

// Two boreholes at stations 0 and 100 (tops 100, bottoms 90 unless given).
Boreholes pair(std::vector<support::Boundary> left, std::vector<support::Boundary> right) {
  Boreholes in;
  in.add({1, 0, 0, left});
  in.add({2, 100, 0, right});
  return in;
}

Section build(const Boreholes& in, i32 mode, i32& status, i32 pcap = 300, i32 ecap = 300) {
  Section s(pcap, 10, ecap);
  std::vector<i32> ids;
  for (i32 k = 1; k <= in.nb; ++k) ids.push_back(in.tab[3 * (k - 1)]);
  status = tarvik::XSC_BUILD_SIMPLE(in.attr.data(), in.pts.data(), in.tab.data(), in.nb,
                                    ids.data(), static_cast<i32>(ids.size()), s.attr.data(),
                                    s.pts.data(), s.npoints, s.total, s.pcap, s.stab.data(), s.nsb,
                                    s.bcap, s.edges.data(), s.ecount, s.ecap, mode, s.tops.data(),
                                    s.codes.data());
  return s;
}

// The area of the section between the polylines of the tops and the bottoms.
double section_area(const Section& s) {
  double a = 0;
  for (i32 r = 1; r < s.nsb; ++r) {
    const double w = s.st(s.first(r + 1)) - s.st(s.first(r));
    a += w * ((s.el(s.first(r)) + s.el(s.first(r + 1))) - (s.el(s.last(r)) + s.el(s.last(r + 1)))) /
         2;
  }
  return a;
}

TEST(Pinch, WorkedIntervals) {
  struct Case {
    const char* what;
    Boreholes in;
    std::vector<std::pair<double, double>> added;  // in order of their numbers
    std::vector<std::pair<i32, i32>> edges;        // edges that must be there (as stored)
    std::vector<double> faces;                     // bounded face areas, ascending
  };
  const double lens_left = 50 - 100 * double(0.1f), lens_right = 50 + 100 * double(0.1f);
  const Case cases[] = {
      // Layer 3 thins out halfway along the upper edge: P1 = 6.
      {"thin",
       pair({{100, 0, 3}, {95, 3, 4}, {90, 4, 0}}, {{100, 0, 4}, {90, 4, 0}}),
       {{50, 100}},
       {{1, 6}, {2, 6}, {6, 4}},
       {125, 875}},
      // Two layers missing on the right end at 1/3 and 2/3, the lower farther.
      {"two layers",
       pair({{100, 0, 3}, {97, 3, 5}, {94, 5, 4}, {90, 4, 0}}, {{100, 0, 4}, {90, 4, 0}}),
       {{100.0 / 3, 100}, {200.0 / 3, 100}},
       {{1, 7}, {2, 7}, {7, 8}, {3, 8}, {8, 5}},
       {50, 150, 800}},
      // A lens of 7 in layer 2 on the left closes at 0.4 of the gap.
      {"left lens",
       pair({{100, 0, 2}, {96, 2, 7}, {94, 7, 2}, {90, 2, 0}}, {{100, 0, 2}, {90, 2, 0}}),
       {{lens_left, 95}},
       {{2, 7}, {3, 7}},
       {40, 960}},
      {"right lens",
       pair({{100, 0, 2}, {90, 2, 0}}, {{100, 0, 2}, {96, 2, 7}, {94, 7, 2}, {90, 2, 0}}),
       {{lens_right, 95}},
       {{7, 4}, {7, 5}},
       {40, 960}},
      // Nothing in common: a wedge of 4 points and 7 edges.
      {"wedge",
       pair({{100, 0, 1}, {95, 1, 2}, {90, 2, 0}}, {{100, 0, 3}, {95, 3, 4}, {90, 4, 0}}),
       {{12.5, 90}, {87.5, 100}, {43.75, 100}, {56.25, 90}},
       {{8, 4}, {3, 7}, {7, 8}, {2, 9}, {1, 9}, {9, 8}, {10, 5}, {10, 6}, {7, 10}},
       {109.375, 109.375, 390.625, 390.625}},
      {"wedge without interior",
       pair({{100, 0, 1}, {90, 1, 0}}, {{100, 0, 3}, {90, 3, 0}}),
       {{12.5, 90}, {87.5, 100}},
       {{6, 3}, {2, 5}, {5, 4}, {1, 6}, {5, 6}},
       {500, 500}},
      // Every boundary matched by the join: nothing added.
      {"matched",
       pair({{100, 0, 1}, {95, 1, 2}, {90, 2, 0}}, {{100, 0, 1}, {93, 1, 2}, {90, 2, 0}}),
       {},
       {{1, 4}, {3, 6}, {2, 5}},
       {400, 600}},
      // The logs disagree on the layer between two boundaries: 96/93 on the
      // left is 5 over 6, on the right 5 over a 3 / 6 boundary. The tops of
      // 5 (cut by the wedge of the top interval) and of 6 are linked, the
      // second just below the first.
      {"consecutive links",
       pair({{100, 0, 1}, {96, 1, 5}, {93, 5, 6}, {90, 6, 0}},
            {{100, 0, 2}, {96, 2, 5}, {93, 3, 6}, {90, 6, 0}}),
       {{12.5, 96}, {87.5, 100}},
       {{2, 9}, {9, 6}, {3, 7}},
       {200, 200, 300, 300}},
  };
  for (const Case& c : cases) {
    i32 status = -1;
    const Section s = build(c.in, 2, status);
    ASSERT_EQ(status, 0) << c.what;
    ASSERT_EQ(s.total - s.npoints, static_cast<i32>(c.added.size())) << c.what;
    for (size_t i = 0; i < c.added.size(); ++i) {
      const i32 p = s.npoints + 1 + static_cast<i32>(i);
      EXPECT_NEAR(s.st(p), c.added[i].first, 1e-9) << c.what << " point " << p;
      EXPECT_NEAR(s.el(p), c.added[i].second, 1e-9) << c.what << " point " << p;
      // Every added point lies strictly between its two boreholes.
      EXPECT_GT(s.st(p), 0) << c.what;
      EXPECT_LT(s.st(p), 100) << c.what;
    }
    for (const auto& [p, q] : c.edges) {
      const i32 k = s.find(p, q);
      EXPECT_GT(k, 0) << c.what << " " << p << "-" << q;
      if (k > 0) {
        EXPECT_EQ(s.a(k), p) << c.what << " " << p << "-" << q;
      }
    }
    EXPECT_TRUE(support::edges_meet_at_ends(s)) << c.what;
    const std::vector<double> faces = support::bounded_face_areas(s);
    ASSERT_EQ(faces.size(), c.faces.size()) << c.what;
    for (size_t i = 0; i < faces.size(); ++i) EXPECT_NEAR(faces[i], c.faces[i], 1e-6) << c.what;
  }
}

TEST(Pinch, IntervalsWithoutThicknessOrWidthGiveFinitePoints) {
  // A left column of no thickness beside a wedge, a lens in a layer of no
  // thickness, and two boreholes at one station.
  const Boreholes cases[] = {
      pair({{100, 0, 1}, {100, 1, 2}, {100, 2, 0}}, {{100, 0, 3}, {95, 3, 4}, {90, 4, 0}}),
      pair({{100, 0, 2}, {100, 2, 7}, {100, 7, 2}, {100, 2, 0}}, {{100, 0, 2}, {90, 2, 0}}),
  };
  for (const Boreholes& in : cases) {
    i32 status = -1;
    const Section s = build(in, 2, status);
    EXPECT_EQ(status, 0);
    EXPECT_GT(s.total, s.npoints);
    for (i32 p = 1; p <= s.total; ++p) EXPECT_TRUE(std::isfinite(s.st(p)) && std::isfinite(s.el(p)));
  }
  Boreholes same;
  same.add({1, 5, 5, {{100, 0, 1}, {95, 1, 2}, {90, 2, 0}}});
  same.add({2, 5, 5, {{100, 0, 3}, {96, 2, 7}, {94, 7, 2}, {90, 4, 0}}});
  i32 status = -1;
  const Section s = build(same, 2, status);
  EXPECT_EQ(status, 0);
  for (i32 p = 1; p <= s.total; ++p) EXPECT_TRUE(std::isfinite(s.st(p)) && std::isfinite(s.el(p)));
}

TEST(Pinch, ModeOtherThanTwoLeavesLooseBoundaries) {
  i32 status = -1;
  const Section s =
      build(pair({{100, 0, 3}, {95, 3, 4}, {90, 4, 0}}, {{100, 0, 4}, {90, 4, 0}}), 1, status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(s.total, s.npoints);
  EXPECT_EQ(s.ecount, 2);
}

TEST(Pinch, GroupFamilyReachesAtMostThePinchLength) {
  // Slots: left column 1..3 (real bottom 3), right column 4..5; the edges of
  // the join: tops and bottoms. Layer 3 thins out along the upper edge.
  std::vector<i32> attr = {0, 0, 3, 0, 0, 0, 0, 3004, 0, 0, 0, 0, 4000, 0, 0,
                           0, 0, 4,    0, 0, 0, 0, 4000, 0, 0};
  for (const double pinch : {40.0, 100.0, 250.0}) {
    std::vector<double> pts = {0, 100, 0, 95, 0, 90, 100, 100, 100, 90, 0, 0, 0, 0};
    pts.resize(20, 0.0);
    const std::vector<i32> groups = {1, 1, 3, 3, 2, 4, 5, 5};
    std::vector<i32> edges = {1, 4, 3, 5, 0, 0, 0, 0, 0, 0, 0, 0};
    i32 total = 5, ecount = 2, flag = -1;
    tarvik::XSC_PINCH_PAIR(attr.data(), pts.data(), total, 10, groups.data(), 5, 1, 2, edges.data(),
                           ecount, 6, flag, pinch);
    EXPECT_EQ(flag, 0);
    ASSERT_EQ(total, 6);
    EXPECT_DOUBLE_EQ(pts[10], std::min(pinch, 100.0) / 2) << pinch;
    EXPECT_DOUBLE_EQ(pts[11], 100);
    EXPECT_EQ(edges, (std::vector<i32>{6, 4, 3, 5, 1, 6, 2, 6, 0, 0, 0, 0}));
  }
}

TEST(Pinch, AFullTableStopsTheStageAndTheStepAddsNothing) {
  // The wedge needs 4 points and 7 edges beyond the join's 2.
  const Boreholes in =
      pair({{100, 0, 1}, {95, 1, 2}, {90, 2, 0}}, {{100, 0, 3}, {95, 3, 4}, {90, 4, 0}});
  i32 status = -1;
  Section s = build(in, 1, status);
  ASSERT_EQ(s.ecount, 2);
  struct Case {
    i32 pcap, ecap, flag;
  };
  for (const Case c : {Case{9, 100, 1}, Case{100, 8, 2}, Case{10, 9, 0}}) {
    Section t = s;
    i32 flag = -1;
    tarvik::XSC_PINCH_NEIGHBOURS(t.attr.data(), t.pts.data(), t.total, c.pcap, t.stab.data(), t.nsb,
                                 t.edges.data(), t.ecount, c.ecap, flag);
    EXPECT_EQ(flag, c.flag) << c.pcap << " " << c.ecap;
    EXPECT_EQ(t.total, c.flag == 0 ? 10 : 6);
    EXPECT_EQ(t.ecount, c.flag == 0 ? 9 : 2);
  }
}

TEST(Pinch, MoreLensesThanTheRunTableAreReported) {
  // 22 lenses of 7 in layer 2 on the left, none on the right.
  std::vector<support::Boundary> left = {{100, 0, 2}};
  for (i32 i = 0; i < 22; ++i) {
    left.push_back({99.0 - 4 * i, 2, 7});
    left.push_back({98.0 - 4 * i, 7, 2});
  }
  left.push_back({0, 2, 0});
  Boreholes in = pair(left, {{100, 0, 2}, {0, 2, 0}});
  i32 status = -1;
  Section s = build(in, 1, status);
  i32 flag = -1;
  tarvik::XSC_PINCH_NEIGHBOURS(s.attr.data(), s.pts.data(), s.total, s.pcap, s.stab.data(), s.nsb,
                               s.edges.data(), s.ecount, s.ecap, flag);
  EXPECT_EQ(flag, 3);
  EXPECT_EQ(s.total - s.npoints, tarvik::kPinchRuns);
  EXPECT_TRUE(support::edges_meet_at_ends(s));
  EXPECT_EQ(build(in, 2, status).total, s.total);
  EXPECT_EQ(status, 4);
}

// Random boreholes: consistent logs (each a subsequence of one layer order,
// now and then with a lens) or, when `garbage`, any codes at any elevations.
Boreholes random_boreholes(std::mt19937& rng, bool garbage) {
  Boreholes in;
  const i32 nh = 2 + static_cast<i32>(rng() % 5);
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
      if (layers.empty()) layers.push_back(1 + rng() % 8);
      if (rng() % 3 == 0) {
        const size_t at = rng() % layers.size();
        const i32 host = layers[at], lens = 9 + static_cast<i32>(rng() % 3);
        layers.insert(layers.begin() + static_cast<long>(at) + 1, {lens, host});
      }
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

TEST(Pinch, ConsistentLogsGiveAPlanarNetworkWhoseFacesTileTheSection) {
  std::mt19937 rng(11);
  for (i32 it = 0; it < 200; ++it) {
    const Boreholes in = random_boreholes(rng, false);
    i32 status = -1;
    const Section s = build(in, 2, status, 2000, 2000);
    ASSERT_EQ(status, 0) << it;
    EXPECT_TRUE(support::edges_meet_at_ends(s)) << it;
    double sum = 0;
    for (const double a : support::bounded_face_areas(s)) sum += a;
    EXPECT_NEAR(sum, section_area(s), 1e-7 * section_area(s)) << it;
    for (i32 p = s.npoints + 1; p <= s.total; ++p) {
      EXPECT_GT(s.st(p), s.st(1)) << it;
      EXPECT_LT(s.st(p), s.st(s.first(s.nsb))) << it;
    }
  }
}

TEST(Pinch, IndexedLookupsGiveThePlainStageBitForBit) {
  std::mt19937 rng(5);
  for (i32 it = 0; it < 300; ++it) {
    const bool garbage = it % 2 == 1;
    const Boreholes in = random_boreholes(rng, garbage);
    i32 status = -1;
    const Section s = build(in, 1, status, 3000, 3000);
    ASSERT_EQ(status, 0);
    // Now and then tables too small for the whole stage.
    const i32 pc = rng() % 4 == 0 ? s.total + static_cast<i32>(rng() % 10) : 3000;
    const i32 ec = rng() % 4 == 0 ? s.ecount + static_cast<i32>(rng() % 10) : 3000;
    Section a = s, b = s;
    i32 fa = -1, fb = -2;
    tarvik::XSC_PINCH_NEIGHBOURS(a.attr.data(), a.pts.data(), a.total, pc, a.stab.data(), a.nsb,
                                 a.edges.data(), a.ecount, ec, fa);
    tarvik::XSC_PINCH_NEIGHBOURS_plain(b.attr.data(), b.pts.data(), b.total, pc, b.stab.data(),
                                       b.nsb, b.edges.data(), b.ecount, ec, fb);
    EXPECT_EQ(fa, fb) << it;
    EXPECT_EQ(a.total, b.total) << it;
    EXPECT_EQ(a.ecount, b.ecount) << it;
    EXPECT_EQ(a.edges, b.edges) << it;
    EXPECT_EQ(a.pts, b.pts) << it;
  }
}

}  // namespace

}  // namespace tarvik::test_sections_correlate_pinch
