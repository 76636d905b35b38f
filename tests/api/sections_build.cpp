// The section builds and layer logs through the public header: the simple
// section with its pinch-outs, the gathering steps, borehole points from
// layer logs, and the argument checks.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "support/sections.hpp"
#include "tarvik.h"

namespace tarvik::test_api_sections_build {

namespace {

using support::Boreholes;
using support::Section;

// Runs the whole build on the boreholes named in ids. The counts, tables, tops and codes land in
// s, where the later gathering calls read them.
int32_t h3s(const Boreholes& in, const std::vector<int32_t>& ids, Section& s, int32_t mode) {
  const int32_t k = static_cast<int32_t>(ids.size());
  return QX_IG_H3S(in.attr.data(), in.pts.data(), in.tab.data(), &in.nb, ids.data(), &k,
                   s.attr.data(), s.pts.data(), &s.npoints, &s.total, &s.pcap, s.stab.data(),
                   &s.nsb, &s.bcap, s.edges.data(), &s.ecount, &s.ecap, &mode, s.tops.data(),
                   s.codes.data());
}

// Two boreholes at stations 0 and 100: layers 1, 2 on the left and 3, 4 on
// the right, nothing in common.
Boreholes wedge() {
  Boreholes in;
  // Each boundary is elevation, layer above, layer below, with 0 for none, so neighbouring
  // boundaries repeat the layer between them.
  in.add({1, 0, 0, {{100, 0, 1}, {95, 1, 2}, {90, 2, 0}}});
  // hypot(60, 80) = 100 puts this borehole at station 100.
  in.add({2, 60, 80, {{100, 0, 3}, {95, 3, 4}, {90, 4, 0}}});
  return in;
}

TEST(SectionBuild, TheDividingWedgeTilesTheSection) {
  for (const double dz : {0.0, 1000.0}) {
    Boreholes in = wedge();
    // Moving both boreholes in plan leaves the stations at 0 and 100; only dz shows in the
    // results, as an added elevation.
    in.shift(5e5, 5e6, dz);
    Section s(20, 4, 20);
    ASSERT_EQ(h3s(in, {1, 2}, s, 2), 0);
    EXPECT_EQ(s.npoints, 6);
    EXPECT_EQ(s.total, 10);
    EXPECT_EQ(s.ecount, 9);
    // Station and elevation of added points 7 to 10, which follow the six borehole points.
    const double want[4][2] = {{12.5, 90}, {87.5, 100}, {43.75, 100}, {56.25, 90}};
    for (int32_t i = 0; i < 4; ++i) {
      EXPECT_NEAR(s.st(7 + i), want[i][0], 1e-9) << dz;
      EXPECT_NEAR(s.el(7 + i), want[i][1] + dz, 1e-9) << dz;
    }
    const std::vector<double> faces = support::bounded_face_areas(s);
    ASSERT_EQ(faces.size(), 4u);
    // In ascending order. Together they make 1000, the full 100 by 10 section, so no part is lost
    // or covered twice. 109.375 is 5 * 43.75 / 2, the triangle cut off by a line from (0, 95) to
    // (43.75, 100); 390.625 is what it leaves of a half of 500.
    const double areas[4] = {109.375, 109.375, 390.625, 390.625};
    for (int32_t i = 0; i < 4; ++i) EXPECT_NEAR(faces[i], areas[i], 1e-6);
    EXPECT_TRUE(support::edges_meet_at_ends(s));
    // Tops and codes: the columns' field 3, 0 for the added points.
    EXPECT_EQ(s.tops[2], 100);
    EXPECT_EQ(s.tops[3], 100 + dz);
    EXPECT_EQ(s.codes[1], 1002);
    EXPECT_EQ(s.codes[9], 0);
  }
}

TEST(SectionBuild, GatheringAgainGivesTheSameTopsAndCodes) {
  Section s(20, 4, 20);
  ASSERT_EQ(h3s(wedge(), {1, 2}, s, 2), 0);
  std::vector<double> tops(4, -1);
  // Tops and codes are worked out again from the finished tables and must equal what the build
  // itself stored. The -1 fill would expose an entry left unwritten.
  ASSERT_EQ(QX_IG_H8(s.pts.data(), s.stab.data(), &s.nsb, tops.data()), 0);
  EXPECT_EQ(tops, std::vector<double>(s.tops.begin(), s.tops.begin() + 4));
  std::vector<int32_t> codes(20, -1);
  int32_t written = 0;
  ASSERT_EQ(QX_IG_H9(s.attr.data(), &s.total, s.stab.data(), &s.nsb, codes.data(), &written), 0);
  // The six borehole points and the four added ones.
  EXPECT_EQ(written, 10);
  EXPECT_EQ(std::vector<int32_t>(codes.begin(), codes.begin() + 10),
            std::vector<int32_t>(s.codes.begin(), s.codes.begin() + 10));
}

TEST(SectionBuild, ArgumentsThatCannotIndexTheTablesAreRefused) {
  const Boreholes good = wedge();
  Section s(20, 4, 20);
  Boreholes bad = good;
  bad.tab[2] = 0;  // last point before the first
  EXPECT_EQ(h3s(bad, {1, 2}, s, 2), QX_ARGUMENT_ERROR);
  bad = good;
  // Points are numbered from 1, so a first point of 0 names none.
  bad.tab[1] = 0;
  EXPECT_EQ(h3s(bad, {1, 2}, s, 2), QX_ARGUMENT_ERROR);
  bad = good;
  bad.nb = -1;
  EXPECT_EQ(h3s(bad, {1, 2}, s, 2), QX_ARGUMENT_ERROR);
  Section neg(20, 4, 20);
  neg.ecap = -1;
  EXPECT_EQ(h3s(good, {1, 2}, neg, 2), QX_ARGUMENT_ERROR);
  EXPECT_EQ(neg.npoints, -5);  // nothing written
  // An id of INT32_MIN names no borehole.
  EXPECT_EQ(h3s(good, {1, INT32_MIN, 2}, s, 2), 0);
  EXPECT_EQ(s.nsb, 2);
  // Codes past the total point count.
  const int32_t total = 3;
  std::vector<int32_t> codes(10);
  int32_t written = 0;
  // The boreholes' ranges in stab reach beyond point 3, so the count and the table contradict each
  // other.
  EXPECT_EQ(QX_IG_H9(s.attr.data(), &total, s.stab.data(), &s.nsb, codes.data(), &written),
            QX_ARGUMENT_ERROR);
}

TEST(LayerLogs, OneRowGivesTopAndBottomWithTheirCodes) {
  // A row is a borehole id and two layer codes, with its thickness in thick. The second row is
  // spare room, since n comes back as 2.
  std::vector<int32_t> rows = {5, 1, 2, -1, -1, -1};
  std::vector<double> thick = {3.0, -1};
  int32_t n = 1;
  const int32_t ids[1] = {5};
  const double tops[3] = {10, 20, 100};
  // The arrays match these capacities: 5 attributes and 3 coordinates for each of 4 points, 3
  // entries for each of 2 boreholes.
  const int32_t m = 1, cap = 4, bcap = 2, scap = 3;
  std::vector<int32_t> attr(20, 9), btab(6, -1), stats(6, -1);
  std::vector<double> bpts(12, -1);
  int32_t count = -1, nb = -1, greatest = -1;
  ASSERT_EQ(QX_IG_H1(rows.data(), thick.data(), &n, ids, tops, &m, attr.data(), bpts.data(), &count,
                     &cap, btab.data(), &nb, &bcap, stats.data(), &greatest, &scap),
            0);
  EXPECT_EQ(n, 2);
  EXPECT_EQ(count, 2);
  EXPECT_EQ(bpts[2], 100);
  // The top, 100, less the thickness of 3.
  EXPECT_EQ(bpts[5], 97);
  EXPECT_EQ(attr[1], 1);
  EXPECT_EQ(attr[2], 2);
  // The bottom point carries the row's two codes times 1000, where the top point has them as they
  // are.
  EXPECT_EQ(attr[6], 1000);
  EXPECT_EQ(attr[7], 2000);
  EXPECT_EQ(greatest, 2);
  EXPECT_EQ(std::vector<int32_t>(stats.begin(), stats.begin() + 4),
            (std::vector<int32_t>{2, 1, 1, 0}));
  // The call above raised n by one; INT32_MAX has no successor in 32 bits.
  int32_t huge = INT32_MAX;
  EXPECT_EQ(QX_IG_H1(rows.data(), thick.data(), &huge, ids, tops, &m, attr.data(), bpts.data(),
                     &count, &cap, btab.data(), &nb, &bcap, stats.data(), &greatest, &scap),
            QX_ARGUMENT_ERROR);
}

}  // namespace

}  // namespace tarvik::test_api_sections_build
