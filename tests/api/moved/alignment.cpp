// Moved copies of the alignment exports (element kernel, circle-to-circle
// transitions, vertex curves and single transitions, tangent circles and
// their local-origin twins): each figure answered at the origin and at
// national-grid coordinates alike. Routines that take no coordinates (the
// length, shift and ratio limits of radii alone) have no row.
#include <cmath>

#include "api/moved/harness.hpp"
#include "support/clothoid_oracle.hpp"

namespace tarvik::test_api_moved_alignment {

namespace {

using moved::ex;
using moved::kElementIn;
using moved::kElementOut;
using moved::Records;
using moved::Row;

// A signature describes the arguments in order. Read against F46, a lower-case xy is a coordinate
// pair given, an upper-case XY a pair written, a dot a plain value given and o a value written; i
// takes a value from the figure as the dot does, and R marks a table of records. E covers seven
// arguments: two radii, length, start point and direction. In F16, E, a dot and xy fill ten
// arguments, so its table is argument 11.
const std::string E = kElementIn;   // an element given
const std::string W = kElementOut;  // an element written
const std::string V = "xyxyxy";     // a vertex figure: back point, vertex, ahead point
// The dot is the radius, so a circle takes three arguments and C + C takes six. The A83 row shows
// the counting: C + C, a dot and an i fill eight, which puts its table at 9 and the count at 10.
const std::string C = "xy.";        // a circle

// The reference element: a clothoid from a straight into radius 100 over 50,
// from (10, -5) along (3, 4), with offset d.
std::vector<double> element(double d) { return {-1e20, 100, 50, 10, -5, 0.6, 0.8, d}; }
// Figures are put together in argument order, so the order of nested calls matters: the inner
// result comes first. The first operand is taken by value, so appending to a shared figure such as
// kCross leaves that figure unchanged for the other rows.
std::vector<double> cat(std::vector<double> a, const std::vector<double>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}
// The vertex figure of a right-angled clockwise turn: (0, 0), (100, 0), (100, -100).
const std::vector<double> kVertex = {0, 0, 100, 0, 100, -100};
// Two circles that cut: (0, 0) R 100 and (100, 0) R 60; and two apart.
const std::vector<double> kCross = {0, 0, 100, 100, 0, 60};
// The centres are about 403.1 apart, more than the 100 + 80 of the radii, so the circles lie clear
// of each other. For kCross the distance of 100 lies between 100 - 60 = 40 and 100 + 60 = 160,
// which is why those circles cut. Edited numbers must keep these relations, since many rows below
// are built on them.
const std::vector<double> kApart = {0, 0, 100, 400, 50, 80};
// A line from the origin along +x, long enough for placements on it.
const std::vector<double> kLine = {0, 0, 1000, 0};

// Records of 7: centre, touching point 1, touching point 2.
Records circles(int at, int count) { return {at, 7, {{1, 2}, {4, 5}, {6, 7}}, count}; }
// Point tables of n values a point with x, y first.
Records points(int at, int size, int count) { return {at, size, {{1, 2}}, count}; }

// Each row gives a name, the export, its signature and a list of figures. A figure holds values
// for the given arguments alone, in signature order: outputs are skipped, so in F0A the last 20
// belongs to the dot after R and o. Positions in Records count arguments from 1: in F0A, E and two
// dots fill nine, R is 10 and o, named as the count, is 11. A count of 0 names no argument. The
// number before the records cannot be left out, as braces fill the fields by position.
const std::vector<Row>& kernel_rows() {
  // The figure of element() carries eight values, seven for E and the offset for the dot after it;
  // F50 and F49 have no such dot and list seven, and F48 puts its own 30 there. The figures of
  // F17, F27, F46 and F47 and the first one of F18 are those of tests/api/kernel_jcl.cpp, where
  // the answers are checked against fixed numbers, so a failure here alone points at the placement
  // of the figure.
  static const std::vector<Row> rows = {
      {"F1A", ex<QX_JCL_F1A>(), E + "." + W + "o", {{element(0)}, {element(2)}}},
      {"F2A", ex<QX_JCL_F2A>(), E + ".XY", {{element(0)}, {element(-3)}}},
      {"F3", ex<QX_JCL_F3>(), E + "..XY", {{cat(element(0), {30})}, {cat(element(4), {20})}}},
      {"F5", ex<QX_JCL_F5>(), E + "..XYo", {{cat(element(0), {30})}}},
      {"F5A", ex<QX_JCL_F5A>(), E + "..XYoXY", {{cat(element(0), {30})}, {cat(element(-2), {45})}}},
      {"F6", ex<QX_JCL_F6>(), E + "..XYXYoo", {{cat(element(0), {60})}, {cat(element(3), {10})}}},
      {"F12", ex<QX_JCL_F12>(), E + ".o", {{element(2)}}},
      {"F13", ex<QX_JCL_F13>(), E + "..o", {{cat(element(0), {150})}}},
      {"F15", ex<QX_JCL_F15>(), E + ".", {{element(0)}}},
      {"F4",
       ex<QX_JCL_F4>(),
       E + ".xyo",
       {{cat(element(0), {30, 10})}, {cat(element(1), {20, 20})}}},
      {"F7",
       ex<QX_JCL_F7>(),
       E + ".xyXY",
       {{cat(element(0), {30, 10})}, {cat(element(0), {0, -10})}}},
      {"F16",
       ex<QX_JCL_F16>(),
       E + ".xyR",
       {{cat(element(0), {30, 10})}},
       1e-6,
       {points(11, 2, 0)}},
      {"F9",
       ex<QX_JCL_F9>(),
       E + ".xyxyXYoXYo",
       {{cat(element(0), {20, 40, 60, 0})}, {cat(element(0), {-20, 20, 50, 20})}}},
      {"F0A",
       ex<QX_JCL_F0A>(),
       E + "..Ro.",
       {{cat(element(0), {7, 20})}},
       1e-6,
       {points(10, 3, 11)}},
      {"F0D", ex<QX_JCL_F0D>(), E + "." + W, {{element(0)}, {element(5)}}, 1e-6},
      {"F14", ex<QX_JCL_F14>(), E + ".xyR", {{cat(element(0), {40, 0})}}, 1e-6, {points(11, 2, 0)}},
      {"F10",
       ex<QX_JCL_F10>(),
       E + ".xy.xyxyRa",
       {{cat(element(0), {30, 20, 20.5, 50, 20, 10, 20})}},
       1e-6,
       {points(16, 3, 0)}},
      {"F11",
       ex<QX_JCL_F11>(),
       E + "." + E + ".R.",
       {{cat(cat(element(0), {1e20, 1e20, 80, 0, 20, 1, -0.5, 0}), {10})}},
       1e-6,
       {points(17, 3, 0)}},
      {"F50", ex<QX_JCL_F50>(), E + W, {{{-1e20, 100, 50, 10, -5, 0.6, 0.8}}}},
      {"F49", ex<QX_JCL_F49>(), E + "oo", {{{-1e20, 100, 50, 10, -5, 0.6, 0.8}}}},
      {"F48", ex<QX_JCL_F48>(), E + "." + W + "o", {{{-1e20, 100, 50, 10, -5, 0.6, 0.8, 30}}}},
      {"F31",
       ex<QX_JCL_F31>(),
       "xyxyxy.oooo",
       {{{0, 0, 10, 0, 5, 2, 5}}, {{0, 0, 10, 0, 5, 20, 5}}}},
      {"F17", ex<QX_JCL_F17>(), V + "...o", {{{-100, 0, 0, 0, 0, 100, 150, 150, 100}}}},
      {"F18", ex<QX_JCL_F18>(), C + C + "a", {{{0, 0, 10, 5, 0, 50}}, {kApart}}},
      {"F27", ex<QX_JCL_F27>(), "xyxyxy.oo", {{{0, 0, 10, 0, 3, 4, 2}}}},
      {"F46",
       ex<QX_JCL_F46>(),
       "xyxy.xyXYo",
       {{{1, 0, -1, 0, 1, 0, -2}}, {{1, 0, -1, 0, 0, 0, 5}}}},
      {"F47", ex<QX_JCL_F47>(), "xyxyxyXYo", {{{0, 0, 10, 0, 12, 1}}}},
  };
  return rows;
}

// The tangent triangle of a clothoid from a straight into radius 150 over
// 90, turning counter-clockwise from the origin along +x: its ends and the
// meeting point of its end tangents.
std::vector<double> a10_triangle() {
  // The end angle of this clothoid is 90 / (2 * 150) = 0.3 radians. That puts its end near (89.19,
  // 8.94), and the end tangent, followed back to the x axis, meets it near x = 60.29. Computing
  // the corners rather than typing rounded ones keeps the three points consistent with one
  // clothoid.
  double x2 = 0, y2 = 0, th = 0, x3 = 0, y3 = 0;
  oracle::element_end(-1e20, 150, 90, 0, 0, 0, x2, y2, th);
  // This has to follow element_end, whose end point and end angle it uses for the second of the
  // two tangents.
  oracle::meet(0, 0, 0, x2, y2, th, x3, y3);
  // The meeting point stands last, after both ends, unlike the vertex figures, where it stands in
  // the middle.
  return {0, 0, x2, y2, x3, y3};
}

// Circle-to-circle transitions.
const std::vector<Row>& transition_rows() {
  // For kCross the lens common to both circles is 100 + 60 - 100 = 60 wide, so a circle inside it
  // has a radius of at most 30, while one around both needs at least (100 + 60 + 100) / 2 = 130.
  // The 15 in E5, E7 and EF03 and the 300 in A5, A7 and AF03 lie on either side of these limits,
  // which move when kCross is changed. A5 is run with a last value of 1 and of -1, and U7 and S7
  // with a point on either side of the x axis.
  static const std::vector<Row> rows = {
      {"A2", ex<QX_JCL_A2>(), "xy.xy...oXY" + W, {{{10, 20, 100, 10, 120, 1, 300, 80}}}},
      {"A3", ex<QX_JCL_A3>(), "xy.xy...oXY" + W, {{{10, 20, 100, 10, 120, 1, 300, 80}}}},
      {"A2F", ex<QX_JCL_A2F>(), "xy.xy..iXY" + W, {{{0, 0, 100, 0, 100, 1, 50, 5}}}},
      {"A10", ex<QX_JCL_A10>(), "xyxyxy" + W, {{a10_triangle()}}, 1e-5},
      {"A1", ex<QX_JCL_A1>(), C + C + "oo" + W + W, {{{0, 0, 100, 0, -45, 50}}}},
      {"U1", ex<QX_JCL_U1>(), "xy..xy.." + W + W, {{{0, 0, 100, 580, 400, 50, 80, 1}}}},
      {"S1", ex<QX_JCL_S1>(), "xy..xy.." + W + W, {{{0, 0, 100, 300, 400, 50, 80, 1}}}},
      {"U2", ex<QX_JCL_U2>(), "xy.xy..." + W + W, {{{0, 0, 100, 400, 50, 80, 450, 1}}}},
      {"S2", ex<QX_JCL_S2>(), "xy.xy..." + W + W, {{{0, 0, 100, 400, 50, 80, 200, 1}}}},
      {"U4",
       ex<QX_JCL_U4>(),
       "xy...xy.." + W + "XYXY" + W,
       {{{0, 0, 100, 580, 0, 400, 50, 80, 1}}}},
      {"S4",
       ex<QX_JCL_S4>(),
       "xy...xy.." + W + "XYXY" + W,
       {{{0, 0, 100, 300, 0, 400, 50, 80, 1}}}},
      {"U5",
       ex<QX_JCL_U5>(),
       "xy.xy...." + W + "XYXY" + W,
       {{{0, 0, 100, 400, 50, 80, 0, 450, 1}}}},
      {"S5",
       ex<QX_JCL_S5>(),
       "xy.xy...." + W + "XYXY" + W,
       {{{0, 0, 100, 400, 50, 80, 50, 60, 1}}}},
      {"A5",
       ex<QX_JCL_A5>(),
       C + C + "..." + W + W,
       {{cat(kCross, {150, 300, 1})}, {cat(kCross, {150, 300, -1})}}},
      {"E5", ex<QX_JCL_E5>(), C + C + "..." + W + W, {{cat(kCross, {10, 15, 1})}}},
      {"A6", ex<QX_JCL_A6>(), C + C + "..." + W + W, {{cat(kCross, {80, 300, 1})}}},
      {"E6", ex<QX_JCL_E6>(), C + C + "..." + W + W, {{cat(kCross, {10, 15, 1})}}},
      {"A4", ex<QX_JCL_A4>(), C + C + "..." + W + W, {{cat(kCross, {150, 90, 1})}}, 1e-5},
      {"E4", ex<QX_JCL_E4>(), C + C + "..." + W + W, {{cat(kCross, {10, 10, 1})}}, 1e-5},
      {"A8",
       ex<QX_JCL_A8>(),
       C + C + "...." + W + "XYXYoo" + W,
       {{cat(kCross, {150, 80, 300, 1})}}},
      {"E8", ex<QX_JCL_E8>(), C + C + "...." + W + "XYXYoo" + W, {{cat(kCross, {10, 10, 15, 1})}}},
      {"A80", ex<QX_JCL_A80>(), C + C + "..." + W + "XYXYoooo", {{cat(kCross, {150, 300, 1})}}},
      {"E80", ex<QX_JCL_E80>(), C + C + "..." + W + "XYXYoooo", {{cat(kCross, {10, 15, 1})}}},
      {"A81", ex<QX_JCL_A81>(), C + C + "..." + W + "XYXYoo", {{cat(kCross, {150, 300, 1})}}},
      {"E81", ex<QX_JCL_E81>(), C + C + "..." + W + "XYXYoo", {{cat(kCross, {10, 15, 1})}}},
      {"UF0", ex<QX_JCL_UF0>(), C + C + "..XYXYooXYXYoooo", {{cat(kApart, {0, 1})}}},
      {"SF0", ex<QX_JCL_SF0>(), C + C + "..XYXYooXYXYoooo", {{cat(kApart, {0, 1})}}},
      {"U3", ex<QX_JCL_U3>(), C + C + ".." + W + W, {{cat(kApart, {1.3, 1})}}},
      {"S3", ex<QX_JCL_S3>(), C + C + ".." + W + W, {{cat(kApart, {1, 1})}}},
      {"U7",
       ex<QX_JCL_U7>(),
       C + C + "xy.." + W + "XYXY" + W,
       {{cat(kApart, {200, 300, 0, 1})}, {cat(kApart, {200, -300, 0, 1})}}},
      {"S7",
       ex<QX_JCL_S7>(),
       C + C + "xy.." + W + "XYXY" + W,
       {{cat(kApart, {200, 300, 0, 1})}, {cat(kApart, {200, -300, 0, 1})}}},
      {"A9",
       ex<QX_JCL_A9>(),
       ".xy.xy..oXYXY" + W,
       {{{200, 1000, 2000, 100, 1100, 1950, 1, 60}}},
       1e-6},
      {"A11", ex<QX_JCL_A11>(), "xyxy..." + W, {{{0, 0, 100, 20, 1, 0, 300}}}, 1e-5},
      {"A83",
       ex<QX_JCL_A83>(),
       C + C + ".iRo.",
       {{{0, 0, 100, 150, 0, 20, 0, 150, 5}}, {{0, 0, 100, 300, 50, 40, 60, 250, 5}}},
       1e-6,
       {{9, 15, {{4, 5}, {8, 9}, {10, 11}}, 10}}},
      {"U6",
       ex<QX_JCL_U6>(),
       "xy..xy..." + W + "XYXY" + W,
       {{{0, 0, 100, 60, 400, 50, 80, 50, 1}}}},
      {"S6",
       ex<QX_JCL_S6>(),
       "xy..xy..." + W + "XYXY" + W,
       {{{0, 0, 100, 60, 400, 50, 80, 50, 1}}}},
      {"UF2", ex<QX_JCL_UF2>(), "xy..xy..ioo", {{{0, 0, 100, 60, 400, 50, 80, 20, 200}}}},
      {"SF2", ex<QX_JCL_SF2>(), "xy..xy..ioo", {{{0, 0, 100, 60, 400, 50, 80, 20, 200}}}},
      {"UU1",
       ex<QX_JCL_UU1>(),
       C + C + "......" + W + W + W + W + "XYXYoo",
       {{cat(kApart, {100, 80, 1000, 80, 100, 1})}}},
      {"SS1",
       ex<QX_JCL_SS1>(),
       C + C + "......" + W + W + W + W + "XYXYoo",
       {{cat(kApart, {100, 80, 1000, 80, 100, 1})}}},
      {"AF01", ex<QX_JCL_AF01>(), C + C + "oo", {{kCross}, {kApart}}},
      {"EF01", ex<QX_JCL_EF01>(), C + C + "oo", {{kCross}}},
      {"AF03", ex<QX_JCL_AF03>(), C + C + ".oooooo", {{cat(kCross, {300})}}},
      {"EF03", ex<QX_JCL_EF03>(), C + C + ".oooooo", {{cat(kCross, {15})}}},
      // The ratio of the two lengths is matched to 1e-9: across the window
      // of rm 300 (q 0.379 to 0.851) and of rm 200 the figure answers 0.
      {"A7",
       ex<QX_JCL_A7>(),
       C + C + "..." + W + W,
       {{{0, 0, 120, -150, 260, 70, 1.2, 999999, 1}},
        {cat(kCross, {0.405368, 300, 1})},
        {cat(kCross, {0.6, 300, 1})},
        {cat(kCross, {1.2, 200, 1})}}},
      {"E7",
       ex<QX_JCL_E7>(),
       C + C + "..." + W + W,
       {{cat(kCross, {1, 15, 1})}, {cat(kCross, {0.5, 10, 1})}}},
      {"AF04", ex<QX_JCL_AF04>(), C + C + "..aoooo", {{cat(kCross, {200, 400})}}},
      {"EF04", ex<QX_JCL_EF04>(), C + C + "..aoooooo", {{cat(kCross, {5, 20})}}},
      {"AF05", ex<QX_JCL_AF05>(), C + C + "ii.oo", {{cat(kCross, {200, 2000, 100})}}, 1e-5},
      {"AF06", ex<QX_JCL_AF06>(), C + C + "ii.oo", {{cat(kCross, {200, 2000, 50})}}, 1e-5},
      {"EF05", ex<QX_JCL_EF05>(), C + C + "...oo", {{cat(kCross, {5, 20, 10})}}, 1e-5},
      {"EF06", ex<QX_JCL_EF06>(), C + C + "...oo", {{cat(kCross, {5, 20, 10})}}, 1e-5},
  };
  return rows;
}

// Vertex curves.
const std::vector<Row>& vertex_rows() {
  // The one i takes the first value after the vertex figure and xy the next two: 30 and (60, -60)
  // in the rows that use it. That point is 60 from the leg along y = 0 and 40 from the leg along x
  // = 100, so the figure is not symmetrical and swapped legs would change the answer.
  static const std::string sas2 = V + "ixyXYXYo" + W + "o" + W + "o";  // D2 .. D2P
  // Here the point comes before the three plain values, so a figure reads point first: (30, 0) on
  // the first leg for the D3 rows, (100, -30) on the second leg for the D4 rows, each followed by
  // 20, 10 and 40.
  static const std::string sas3 = V + "xy...XYXYXYoo" + W + "o" + W + "o";
  // The legs of kVertex turn by a right angle, so an arc of radius 50 touches them 50 * tan(45
  // degrees) = 50 from the vertex, at (50, 0) and (100, -50), and is 50 * pi / 2 = 25 * pi long.
  // C1 to C4 give this one arc by radius, length, first and second touching point. B2 and B3 give
  // points 93 from the vertex, one on each leg. The lengths of B8 are 2 * angle * 20 for the
  // angles pi / 3 and pi / 6, which add up to the right angle.
  static const std::vector<Row> rows = {
      {"C1", ex<QX_JCL_C1>(), V + "iXYXYXYo", {{cat(kVertex, {50})}, {cat(kVertex, {-40})}}},
      {"C2", ex<QX_JCL_C2>(), V + "oXYXYXY.", {{cat(kVertex, {25 * M_PI})}}},
      {"C3", ex<QX_JCL_C3>(), V + "oXYxyXYo", {{cat(kVertex, {50, 0})}}},
      {"C4", ex<QX_JCL_C4>(), V + "oXYXYxyo", {{cat(kVertex, {100, -50})}}},
      {"C2P", ex<QX_JCL_C2P>(), V + ".oXYXYXYo", {{cat(kVertex, {-100})}}},
      {"C3P", ex<QX_JCL_C3P>(), V + "oXYxyXYo", {{cat(kVertex, {100, -50})}}},
      {"C4P", ex<QX_JCL_C4P>(), V + "oXYXYxyo", {{cat(kVertex, {50, 0})}}},
      {"C5S",
       ex<QX_JCL_C5S>(),
       V + "xyRo.",
       {{cat(kVertex, {80, -20, 1e-6})}},
       1e-5,
       {circles(9, 10)}},
      {"C5", ex<QX_JCL_C5>(), V + "xyoXYXYXYo", {{cat(kVertex, {80, -20})}}, 1e-5},
      {"C6", ex<QX_JCL_C6>(), V + "xyRo", {{cat(kVertex, {80, -20})}}, 1e-5, {circles(9, 10)}},
      {"B1", ex<QX_JCL_B1>(), V + ".XYoo" + W + W, {{cat(kVertex, {50})}}},
      {"B2", ex<QX_JCL_B2>(), V + "xyXYoo" + W + W, {{cat(kVertex, {7, 0})}}, 1e-5},
      {"B3", ex<QX_JCL_B3>(), V + "xyXYoo" + W + W, {{cat(kVertex, {100, -93})}}, 1e-5},
      {"B4", ex<QX_JCL_B4>(), V + ".oXYoo" + W + W, {{cat(kVertex, {50 * M_PI})}}, 1e-5},
      {"B5", ex<QX_JCL_B5>(), V + "xy.XYoooo" + W + W, {{cat(kVertex, {100, 60, 2})}}, 1e-5},
      {"B7", ex<QX_JCL_B7>(), V + "..XYoooo" + W + W, {{cat(kVertex, {20, 2})}}},
      {"B8",
       ex<QX_JCL_B8>(),
       V + "oXYoooo" + "ooiXYoo" + "ooiXYoo",
       {{cat(kVertex, {2 * (M_PI / 3) * 20, 2 * (M_PI / 6) * 20})}}},
      {"B9", ex<QX_JCL_B9>(), V + "xy.XYoooo" + W + W, {{cat(kVertex, {100, -40, 2})}}, 1e-5},
      {"FB2",
       ex<QX_JCL_FB2>(),
       "xyxyxyxy.ooooooXYXYXYXY",
       {{{0, 0, 40, 0, 100, 10, 100, -500, 1.5}}}},
      {"D1", ex<QX_JCL_D1>(), V + "..iXYXYXYo" + W + "o" + W + "o", {{cat(kVertex, {20, 30, 50})}}},
      {"D1S",
       ex<QX_JCL_D1S>(),
       V + "..iXYXYXYo" + W + "o" + W + "o",
       {{cat(kVertex, {20, 30, 50})}}},
      {"D1P",
       ex<QX_JCL_D1P>(),
       V + "..iXYXYXYo" + W + "o" + W + "o",
       {{cat(kVertex, {20, 30, 50})}}},
      {"D2", ex<QX_JCL_D2>(), sas2, {{cat(kVertex, {30, 60, -60})}}, 1e-5},
      {"D2S", ex<QX_JCL_D2S>(), sas2, {{cat(kVertex, {30, 60, -60})}}, 1e-5},
      {"D2P", ex<QX_JCL_D2P>(), sas2, {{cat(kVertex, {30, 60, -60})}}, 1e-5},
      {"D3", ex<QX_JCL_D3>(), sas3, {{cat(kVertex, {30, 0, 20, 10, 40})}}, 1e-5},
      {"D3S", ex<QX_JCL_D3S>(), sas3, {{cat(kVertex, {30, 0, 20, 10, 40})}}, 1e-5},
      {"D3P", ex<QX_JCL_D3P>(), sas3, {{cat(kVertex, {30, 0, 20, 10, 40})}}, 1e-5},
      {"D4", ex<QX_JCL_D4>(), sas3, {{cat(kVertex, {100, -30, 20, 10, 40})}}, 1e-5},
      {"D4S", ex<QX_JCL_D4S>(), sas3, {{cat(kVertex, {100, -30, 20, 10, 40})}}, 1e-5},
      {"D4P", ex<QX_JCL_D4P>(), sas3, {{cat(kVertex, {100, -30, 20, 10, 40})}}, 1e-5},
  };
  return rows;
}

// Single transitions from a straight, clothoid and arc from a line, spiral
// chains placed on a line.
const std::vector<Row>& single_rows() {
  // The tail shared by R4, R6, R9 and R10. R5 and R8 spell theirs out because an i replaces the
  // first o there and takes the 0.666 from the figure.
  static const std::string single = "XYoo" + W + "XYXY";
  // A pattern for records of 27 values with five points in each; the pairs count from 1 inside the
  // record. The zeros for the table position and the count are placeholders, as the rows below
  // copy just the points and give their own positions.
  static const Records entry27{0, 27, {{4, 5}, {11, 12}, {18, 19}, {22, 23}, {24, 25}}, 0};
  // Eight values for the signature's opening xyxyxy and two dots: the line along +x, the point
  // (500, -150) below it, then 60 and 150. RA3 and RA4 need one more value before the lengths,
  // which their rows put in with cat.
  static const std::vector<double> ra3_figure = {0, 0, 1000, 0, 500, -150, 60, 150};
  static const std::vector<double> ra3_lengths = {80, 60, 50};
  static const std::vector<double> ra4_figure = {0, 0, 1000, 0, 500, -150, 60, 150};
  // The lambda needs no capture, because ra3_figure has static storage. It returns a new vector on
  // each call and leaves the shared figure as it is.
  auto ra3_in = [](const std::vector<double>& l) {
    // a_l, b_l and c_l stand among the outputs as inputs.
    std::vector<double> v = ra3_figure;
    // The lengths can simply be appended although outputs stand between them in the signature:
    // figures skip outputs, so 80, 60 and 50 reach the dots of the three groups oo.XYoo in turn.
    v.insert(v.end(), l.begin(), l.end());
    return v;
  };
  // The 11.459 of R3, R6 and R9 equals 0.2 radians in degrees, which is 40 / (2 * 100), the end
  // angle of a clothoid of length 40 into radius 100, the numbers of R1 and R4. In R7 the point
  // (-86.6025403784, -950) lies on the circle of radius 100 about (0, -1000): the offsets
  // 86.6025403784 and 50 have a length of 100. Shortening those decimals would take the point off
  // the circle. The two tables of RA3R share argument 11 as their count.
  static const std::vector<Row> rows = {
      {"R1", ex<QX_JCL_R1>(), "xyxyxy..XYXYoo" + W, {{{0, 0, 100, 0, 10, 0, 40, -100}}}},
      {"R2", ex<QX_JCL_R2>(), "xyxyxy.XYXYoo" + W, {{{0, 0, 100, 0, 10, 0, -100}}}, 1e-5},
      {"R3", ex<QX_JCL_R3>(), "xyxyxy..XYXYoo" + W, {{{0, 0, 100, 0, 10, 0, 11.459, -100}}}},
      {"R4", ex<QX_JCL_R4>(), "xyxy..xy" + single, {{{0, 0, 100, 0, 40, -100, 500, 300}}}},
      {"R5",
       ex<QX_JCL_R5>(),
       "xyxy.xyXYio" + W + "XYXY",
       {{{0, 0, 100, 0, -100, 500, 300, 0.666}}},
       1e-5},
      {"R6", ex<QX_JCL_R6>(), "xyxy..xy" + single, {{{0, 0, 100, 0, 11.459, -100, 500, 300}}}},
      {"R8", ex<QX_JCL_R8>(), "xy.xyxyXYio" + W + "XYXY", {{{500, 300, 100, 0, 0, 100, 0, 0.666}}}},
      {"R9", ex<QX_JCL_R9>(), "xy.xyxy." + single, {{{500, 300, 100, 0, 0, 100, 0, 11.459}}}},
      {"R10", ex<QX_JCL_R10>(), "xy..xyxy" + single, {{{500, 300, 40, 100, 0, 0, 100, 0}}}},
      {"R13", ex<QX_JCL_R13>(), "xyxy.xyXYoo" + W, {{{0, 0, 100, 0, 100, 500, 150}}}},
      {"R11", ex<QX_JCL_R11>(), "xy..xy.oXYXYoo" + W, {{{10, 20, 0.6, 0.8, 160, 220, 30}}}},
      {"R12", ex<QX_JCL_R12>(), "xy..xy" + W, {{{0, 0, 1, 0, 78.2, 10.6}}}, 1e-5},
      {"R7",
       ex<QX_JCL_R7>(),
       "uv.xyxyxyXYoo" + W + "XYXY",
       {{{0, -1000, 100, -86.6025403784, -950, 500, 0, 501, 0}}}},
      {"R40",
       ex<QX_JCL_R40>(),
       "xyxyxy..oo.XYooXYXYoooo",
       {{{0, 0, 1000, 0, 300, -150, 50, 100, 150}}}},
      {"RA41",
       ex<QX_JC_RA41>(),
       "xyxyxy...Ro..",
       {{{0, 0, 1000, 0, 300, -305, 300, 100, 150, 4, 1e-6}}},
       1e-6,
       {{10, 15, {{4, 5}, {8, 9}, {10, 11}}, 11}}},
      {"RA3A",
       ex<QX_JCL_RA3A>(),
       "xyxyxy.." + std::string("oo.XYoo") + "oo.XYoo" + "oo.XYoo" + "XYXYoo",
       {{ra3_in(ra3_lengths)}}},
      {"RA3B",
       ex<QX_JCL_RA3B>(),
       "xyxyxy.." + std::string("oo.XYoo") + "oo.XYoo" + "oo.XYoo" + "XYXYoo",
       {{ra3_in(ra3_lengths)}}},
      {"RA3",
       ex<QX_JCL_RA3>(),
       "xyxyxy..." + std::string("oo.XYoo") + "oo.XYoo" + "oo.XYoo" + "XYXYoo",
       {{cat(cat(ra3_figure, {1}), ra3_lengths)}}},
      {"RA3V",
       ex<QX_JCL_RA3V>(),
       "xyxyxy.....Ro",
       {{cat(ra3_figure, ra3_lengths)}},
       1e-6,
       {{12, 27, entry27.points, 13}}},
      {"RA3W",
       ex<QX_JCL_RA3W>(),
       "xyxyxy.....Ro",
       {{cat(ra3_figure, ra3_lengths)}},
       1e-6,
       {{12, 27, entry27.points, 13}}},
      {"RA3R",
       ex<QX_JCL_RA3R>(),
       "xyxyxy..RRi....",
       {{cat(cat(ra3_figure, {0}), cat(ra3_lengths, {20}))}},
       1e-6,
       {{9, 27, entry27.points, 11}, {10, 4, {{1, 2}, {3, 4}}, 11}}},
      {"RA4A",
       ex<QX_JCL_RA4A>(),
       "xyxyxy.." + std::string("oo.XYoo") + "oo.XYoo" + "XYXYoo",
       {{cat(ra4_figure, {80, 70})}, {{0, 0, 1000, 0, 500, -100, 300, 100, 60, 80}}}},
      {"RA4B",
       ex<QX_JCL_RA4B>(),
       "xyxyxy.." + std::string("oo.XYoo") + "oo.XYoo" + "XYXYoo",
       {{cat(ra4_figure, {60, 80})}}},
      {"RA4",
       ex<QX_JCL_RA4>(),
       "xyxyxy..." + std::string("oo.XYoo") + "oo.XYoo" + "XYXYoo",
       {{cat(cat(ra4_figure, {1}), {60, 70})}}},
  };
  return rows;
}

// Tangent circles, common tangents, transitions from an element, the
// clothoids of the triangle family.
const std::vector<Row>& tangent_rows() {
  // The centres are 30 apart and the radii add up to 15, so a gap of 15 separates the circles. The
  // point (0, 10) in OK2 lies on the first circle, while (0, 20) in OK4 lies outside both. The
  // second figure of OK4 covers the other case: its circles overlap, and (5, 1) lies inside both.
  static const std::vector<double> ok_circles = {0, 0, 10, 30, 0, 5};
  // The three figures of CA1 put a straight (both radii 1e20), an almost circular element (-50 and
  // 50.000001) and the reference clothoid through one export. CA3 and CA4 give the direction as
  // (3, 4), of length 5, where the reference element has the unit vector (0.6, 0.8). CLO3D and
  // CL3S describe the triangle of CLO3 by its two sides, so the corner (35, 0) appears twice. CA5
  // and CA6 write two tables, each followed by its own o; the -1 in their counts is what
  // twin_rows() looks for.
  static const std::vector<Row> rows = {
      {"OK1",
       ex<QX_JCL_OK1>(),
       C + C + ".R.",
       {{cat(ok_circles, {20, 1e-9})}},
       1e-6,
       {circles(8, 0)}},
      {"OK2",
       ex<QX_JCL_OK2>(),
       C + C + "xyR.",
       {{cat(ok_circles, {0, 10, 1e-9})}},
       1e-6,
       {circles(9, 0)}},
      {"OK4",
       ex<QX_JCL_OK4>(),
       C + C + "xyRo..",
       {{cat(ok_circles, {0, 20, 10, 1e-9})}, {{0, 0, 10, 12, 0, 8, 5, 1, 10, 1e-9}}},
       1e-6,
       {circles(9, 10)}},
      {"OK5",
       ex<QX_JCL_OK5>(),
       C + C + ".Ro..",
       {{cat(ok_circles, {50, 10, 1e-9})}, {{0, 0, 10, 40, 0, 10, 40, 10, 1e-9}}},
       1e-6,
       {circles(8, 9)}},
      {"RC1",
       ex<QX_JCL_RC1>(),
       "xyxyxyxy.XYXYoXYXYo.",
       {{{0, 0, 100, 0, 40, 0, 50, 30, 10, 1e-9}}}},
      {"RC2",
       ex<QX_JCL_RC2>(),
       "xyxyxy.xyXYoXYXYoXY.",
       {{{0, 0, 100, 0, 50, 30, 10, 20, 10, 1e-9}}}},
      {"RC3",
       ex<QX_JCL_RC3>(),
       "xyxyxy..R.",
       {{{0, 0, 100, 0, 50, 30, 10, 8, 1e-9}}},
       1e-6,
       {{9, 6, {{1, 2}, {3, 4}, {5, 6}}, 0}}},
      {"RC4",
       ex<QX_JCL_RC4>(),
       "xyxyxy.xyRo..",
       {{{0, 0, 100, 0, 50, 30, 10, 20, 10, 4, 1e-9}}},
       1e-6,
       {circles(10, 11)}},
      {"RC5",
       ex<QX_JCL_RC5>(),
       "xyxyxy..Ro..",
       {{{0, 0, 100, 0, 50, 30, 10, 40, 8, 1e-9}}},
       1e-6,
       {circles(9, 10)}},
      {"CA1",
       ex<QX_JCL_CA1>(),
       E + "xyxyxy.Ro",
       {{{1e20, 1e20, 20, 0, 0, 1, 0, 5, 1, -10, 6, 30, 6, 1e-9}},
        {{-50, 50.000001, 60, 0, 0, 1, 0, 36, 2, -100, -20, 100, -20, 1e-9}},
        {{-1e20, 100, 50, 10, -5, 0.6, 0.8, 20, 21.5, -20, 60, 60, 20, 1e-9}}},
       1e-6,
       {circles(15, 16)}},
      {"CA2",
       ex<QX_JCL_CA2>(),
       E + "xyxy..Ro",
       {{{1e20, 1e20, 20, 0, 0, 1, 0, 5, 1, 5, 10, 2, 1e-9}},
        {{-1e20, 100, 50, 10, -5, 0.6, 0.8, 20, 21.5, 0, 40, 10, 1e-9}}},
       1e-6,
       {circles(14, 15)}},
      {"CA3",
       ex<QX_JCL_CA3>(),
       "xyxy" + E + "..Ro",
       {{{0, 20, 60, 10, 1e20, 100, 50, 10, -5, 3, 4, 8, 1e-9}}},
       1e-6,
       {circles(14, 15)}},
      {"CA4",
       ex<QX_JCL_CA4>(),
       C + E + "..Ro",
       {{{40, 40, 6, 1e20, 100, 50, 10, -5, 3, 4, 8, 1e-9}}},
       1e-6,
       {circles(13, 14)}},
      {"RR2",
       ex<QX_JCL_RR2>(),
       C + E + ".Ro",
       {{{40, 40, 6, -1e20, 100, 50, 10, -5, 0.6, 0.8, 1e-9}}},
       1e-6,
       {{12, 4, {{1, 2}, {3, 4}}, 13}}},
      {"RR3",
       ex<QX_JCL_RR3>(),
       E + E + ".Ro",
       {{{1e20, 100, 80, 0, 0, 1, 0, -1e20, 30, 60, -50, 40, 1, -1, 1e-6}}},
       1e-6,
       {{16, 4, {{1, 2}, {3, 4}}, 17}}},
      {"RR4",
       ex<QX_JCL_RR4>(),
       C + C + ".Ro",
       {{cat(ok_circles, {1e-9})}},
       1e-6,
       {{8, 4, {{1, 2}, {3, 4}}, 9}}},
      {"CA5",
       ex<QX_JCL_CA5>(),
       E + "xyxy.xy.RoRo",
       {{{1e20, 1e20, 200, 0, 100, 1, 0, -500, 0, 700, 0, 40, 70, 104, 20}}},
       1e-6,
       {{16, 21, {{4, 5}, {11, 12}, {15, 16}, {17, 18}, {19, 20}}, -1},
        {18, 21, {{4, 5}, {11, 12}, {15, 16}, {17, 18}, {19, 20}}, -1}}},
      {"CA6",
       ex<QX_JCL_CA6>(),
       E + "xy..xy.RoRo",
       {{{1e20, 1e20, 200, 0, 100, 1, 0, 97.98, 59.58, 20, 40, 70, 104, 20}}},
       1e-6,
       {{15, 23, {{4, 5}, {11, 12}, {15, 16}, {17, 18}, {19, 20}}, -1},
        {17, 23, {{4, 5}, {11, 12}, {15, 16}, {17, 18}, {19, 20}}, -1}}},
      {"OKR3L", ex<QX_J_OKR3L>(), ".xy.xy.R", {{{60, 0, 0, 10, 30, 0, 5}}}, 1e-6, {circles(8, 0)}},
      {"OKR3R", ex<QX_J_OKR3R>(), ".xy.xy.R", {{{20, 0, 0, 10, 30, 0, 5}}}, 1e-6, {circles(8, 0)}},
      {"OKR3U",
       ex<QX_J_OKR3U>(),
       "xyxy.xy.R",
       {{{0, 20, 0, 0, 10, 30, 0, 5}}},
       1e-6,
       {circles(9, 0)}},
      {"CLPA1",
       ex<QX_J_CLPA1>(),
       ".xyxy..xyxyXYooo",
       {{{100, 10, 0, 50, 20, 500, 200, 30, 0, 60, 10}}}},
      {"CLO3",
       ex<QX_JZ_CLO3>(),
       "xyxyxy.Ro.ooooXYXY",
       {{{0, 0, 60, 20, 35, 0, 5, 100}}},
       1e-5,
       {points(8, 2, 9)}},
      {"CLO3D",
       ex<QX_JZ_CLO3D>(),
       "xyxyxyxy...Ro.ooooXYXY",
       {{{0, 0, 35, 0, 35, 0, 60, 20, 2, 1, 5, 100}}},
       1e-5,
       {points(12, 2, 13)}},
      {"CL3S",
       ex<QX_JZ_CL3S>(),
       "xyxyxyxy...Ro.ooooXYXY",
       {{{0, 0, 35, 0, 35, 0, 60, 20, 2, 1, 5, 100}}},
       1e-5,
       {points(12, 2, 13)}},
      {"CLO4",
       ex<QX_JZ_CLO4>(),
       C + C + ".oooooRRo.XYXYXYXY",
       {{{0, 0, 100, 0, -45, 50, 5, 100}}},
       1e-5,
       {points(13, 2, 15), points(14, 2, 15)}},
  };
  return rows;
}

// The local-origin twins take their construction's arguments: each row is
// the construction's own with the twin's export.
const std::vector<Row>& twin_rows() {
  // The lambda runs once, on the first call, and its result is kept for later calls. Nothing is
  // typed twice: a change to a construction's figures, signature or bounds reaches its twin
  // through the copy made below.
  static const std::vector<Row> rows = [] {
    // The first name must match that of a row in one of the four tables searched below; the second
    // is the name the copy gets.
    struct Twin {
      const char* of;
      const char* name;
      moved::Export fn;
    };
    const std::vector<Twin> twins = {
        {"A1", "JCS_A1", ex<QX_JCS_A1>()},    {"A2", "JCS_A2", ex<QX_JCS_A2>()},
        {"A3", "JCS_A3", ex<QX_JCS_A3>()},    {"A2F", "JCS_A2F", ex<QX_JCS_A2F>()},
        {"A4", "JCS_A4", ex<QX_JCS_A4>()},    {"A5", "JCS_A5", ex<QX_JCS_A5>()},
        {"A6", "JCS_A6", ex<QX_JCS_A6>()},    {"A7", "JCS_A7", ex<QX_JCS_A7>()},
        {"A8", "JCS_A8", ex<QX_JCS_A8>()},    {"A80", "JCS_A80", ex<QX_JCS_A80>()},
        {"A81", "JCS_A81", ex<QX_JCS_A81>()}, {"A83", "JCS_A83", ex<QX_JCS_A83>()},
        {"A9", "JCS_A9", ex<QX_JCS_A9>()},    {"A10", "JCS_A10", ex<QX_JCS_A10>()},
        {"A11", "JCS_A11", ex<QX_JCS_A11>()}, {"B1", "JCS_B1", ex<QX_JCS_B1>()},
        {"B2", "JCS_B2", ex<QX_JCS_B2>()},    {"B3", "JCS_B3", ex<QX_JCS_B3>()},
        {"B4", "JCS_B4", ex<QX_JCS_B4>()},    {"B5", "JCS_B5", ex<QX_JCS_B5>()},
        {"B7", "JCS_B7", ex<QX_JCS_B7>()},    {"B8", "JCS_B8", ex<QX_JCS_B8>()},
        {"B9", "JCS_B9", ex<QX_JCS_B9>()},    {"C1", "JCS_C1", ex<QX_JCS_C1>()},
        {"C2", "JCS_C2", ex<QX_JCS_C2>()},    {"C3", "JCS_C3", ex<QX_JCS_C3>()},
        {"C4", "JCS_C4", ex<QX_JCS_C4>()},    {"C2P", "JCS_C2P", ex<QX_JCS_C2P>()},
        {"C3P", "JCS_C3P", ex<QX_JCS_C3P>()}, {"C4P", "JCS_C4P", ex<QX_JCS_C4P>()},
        {"C5", "JCS_C5", ex<QX_JCS_C5>()},    {"CA1", "JCS_CA1", ex<QX_JCS_CA1>()},
        {"CA2", "JCS_CA2", ex<QX_JCS_CA2>()}, {"CA3", "JCS_CA3", ex<QX_JCS_CA3>()},
        {"CA4", "JCS_CA4", ex<QX_JCS_CA4>()}, {"CA5", "JCS_CA5", ex<QX_JCS_CA5>()},
        {"CA6", "JCS_CA6", ex<QX_JCS_CA6>()}};
    std::vector<Row> out;
    for (const auto& [of, name, fn] : twins) {
      // kernel_rows() is not searched, so a twin of a kernel export would find no row until that
      // table is added here. The calls are cheap, since each table is built once and returned by
      // reference.
      for (const auto* table :
           {&transition_rows(), &vertex_rows(), &single_rows(), &tangent_rows()}) {
        for (const Row& r : *table) {
          // Building a string makes this a comparison of text rather than of addresses. The whole
          // name has to match, so C5 does not pick up the row of C5S.
          if (std::string(r.name) != of) continue;
          // A copy, because the row found belongs to a table that another test checks with the
          // construction's own export.
          Row t = r;
          t.name = name;
          t.fn = fn;
          // Set on the copies alone, so the rows of the other tables do not carry this mark.
          t.local_frame = true;
          // The transitions from an element write two records, each with
          // its own status.
          if (t.records.size() == 2 && t.records[0].count == -1) {
            // The status is the o right after its table: 16 + 1 = 17 and 18 + 1 = 19 for CA5, 15 +
            // 1 = 16 and 17 + 1 = 18 for CA6. The rule depends on that layout; a two-table row
            // with another order needs its positions set by hand. Rows whose two tables share a
            // real count do not meet the condition.
            t.records[0].status = t.records[0].at + 1;
            t.records[1].status = t.records[1].at + 1;
          }
          out.push_back(t);
        }
      }
    }
    // Each twin should add exactly one row: a misspelt name leaves the list short, a name present
    // in two tables makes it too long. The failure is not fatal, so the rows found are still
    // returned and checked; a fatal assertion could not be used in a lambda that returns a value.
    // As the list is built once, the message appears on the first call.
    if (out.size() != twins.size()) ADD_FAILURE() << "a twin without its construction's row";
    return out;
  }();
  return rows;
}

// Each test hands one whole table to the harness. The tables are built when first asked for, so
// running a single test builds just what it needs.
TEST(MovedCopies, AlignmentKernel) { moved::check_table(kernel_rows()); }
TEST(MovedCopies, Transitions) { moved::check_table(transition_rows()); }
TEST(MovedCopies, VertexCurves) { moved::check_table(vertex_rows()); }
TEST(MovedCopies, SingleTransitions) { moved::check_table(single_rows()); }
TEST(MovedCopies, TangentCircles) { moved::check_table(tangent_rows()); }
// This test does not depend on the ones before it: twin_rows() calls the four table functions
// itself and so builds whichever of them has not been used yet.
TEST(MovedCopies, LocalOriginTwins) { moved::check_table(twin_rows()); }

}  // namespace

}  // namespace tarvik::test_api_moved_alignment
