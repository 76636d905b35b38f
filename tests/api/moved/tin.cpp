// Moved copies of the TIN exports not in surfaces.cpp: orienting and
// repairing triangle tables, adding and deleting points and triangles,
// breaklines and structure lines, structural and active-point
// triangulations, trimming, swaps, soups, boundary clean-up and station
// bands, each answered at the origin and at national-grid coordinates
// alike over the shared lattice (lattice.hpp). Four more points follow the
// lattice: 37 (12, 23) and 38 (41, 36) inside it, 39 (5, -8) and 40 (-5, 23)
// outside.
//
// Routines that take no coordinates have no row: the angle units and the
// two-integer real (QX_FM_GRRD, FM_RDGR, FM_GRD, FM_KOD), the neighbour
// tables and outlines of triangle tables alone (QX_J_TS2, J_TS1, J_LIMMI,
// IX_D2LI), deleting a triangle (QX_J_DETR1) and cutting loops from a chain
// of point numbers (QX_J_DLOO).
#include <array>

#include "api/moved/lattice.hpp"

namespace tarvik::test_api_moved_tin {

namespace {

using moved::ex;
using moved::kN;
using moved::lattice;
using moved::padded;
using moved::Records;
using moved::Row;
using moved::table;
using moved::tin;
using moved::Tin;

// The lattice and the four points after it take columns 1 to 40, which leaves 80 columns for
// points that a routine appends.
constexpr int kBig = 120;    // point table columns where crossings are appended
// Counted in triangles, not entries: room() pads a table to 3 * 200 = 600 entries.
constexpr int kTri = 200;    // triangle table capacity
constexpr int kList = 200;   // list capacity
// A count held as a double, because the rows put their scalar arguments in one braced list
// together with reals such as 1e-4.
constexpr double kN4 = kN + 4;  // the lattice and the four points after it
// The last field of the rows; JJ_FLP2 and NN_XYW give 0.2 in its place.
constexpr double kJitter = 0.5;

// The lattice and points 37 to 40 in a table of kBig columns.
const std::vector<double>& points() {
  // Built on the first call and kept until the program ends, so each caller sees the same table
  // and the returned reference stays valid.
  static const std::vector<double> pt = [] {
    std::vector<double> p = lattice();
    const std::array<std::array<double, 3>, 4> extra = {
        {{12, 23, 25}, {41, 36, 27}, {5, -8, 20}, {-5, 23, 21}}};
    // Must come before the loop, which needs the columns after the lattice to exist. The lattice
    // stays at the front and the added columns are zero.
    p.resize(3 * kBig, 0.0);
    // Column kN + k counts from 0, so it is point kN + k + 1. With kN = 36, k = 0 fills p[108] to
    // p[110] with (12, 23, 25), which is point 37.
    for (int k = 0; k < 4; ++k)
      for (int r = 0; r < 3; ++r) p[3 * (kN + k) + r] = extra[std::size_t(k)][std::size_t(r)];
    return p;
  }();
  return pt;
}

// The TIN's triangles or links with room for kTri.
std::vector<int32_t> room(const std::vector<int32_t>& v) { return padded(v, 3 * kTri); }

// The triangle table with every other triangle turned counter-clockwise,
// and with a last triangle that overlaps its neighbours.
std::vector<int32_t> turned() {
  // Works on a copy, since the other rows still need the TIN as it was built.
  std::vector<int32_t> t = tin().t;
  // Exchanging two corners reverses the turn of a triangle and keeps its points. The step of 6
  // entries is two triangles, so the 1st, 3rd, 5th and so on are turned and the ones between keep
  // their sense.
  for (std::size_t k = 0; k + 2 < t.size(); k += 6) std::swap(t[k + 1], t[k + 2]);
  return t;
}
std::vector<int32_t> overlapping() {
  std::vector<int32_t> t = tin().t;
  // The table is now one triangle longer than tin().nt says, so rows that use it must pass nt + 1;
  // with nt the added triangle would lie beyond the count.
  t.insert(t.end(), {8, 29, 23});
  return t;
}

// Soups of the first triangles: faces (3 points each) and their edges (2
// points each), as src[3, *].
std::vector<double> soup(bool edges) {
  const std::vector<double>& pt = points();
  const std::vector<int32_t>& t = tin().t;
  std::vector<double> s;
  auto put = [&](int32_t p) {
    // Point numbers in the triangle table start at 1, hence p - 1 for the column.
    for (int r = 0; r < 3; ++r) s.push_back(pt[3 * std::size_t(p - 1) + std::size_t(r)]);
  };
  // Eight triangles give 8 * 3 = 24 points as faces and 8 * 6 = 48 as edges. The rows IX_D3TR and
  // IX_D2TR repeat these totals as literals, so a change here must be carried over to them.
  for (std::size_t k = 0; k < 8; ++k) {
    const int32_t a = t[3 * k], b = t[3 * k + 1], c = t[3 * k + 2];
    if (edges) {
      // Each consecutive pair is one edge: a-b, b-c, c-a. An edge shared by two of the triangles
      // therefore appears twice in the soup.
      for (int32_t p : {a, b, b, c, c, a}) put(p);
    } else {
      for (int32_t p : {a, b, c}) put(p);
    }
  }
  return s;
}

// Station records along a bend: base point, direction, second point,
// direction; record i spans stations i - 1 to i.
std::vector<double> stations() {
  std::vector<double> r;
  // Seven records, 0 to 6, while the NN_XYW row passes 6: record 0 only opens the first span. The
  // row's -7 is the number of records and must follow this loop.
  for (int i = 0; i <= 6; ++i) {
    // Angles along the bend, b one step behind a, so the second point of record i is the base
    // point of record i - 1. Record 0 gets b = -0.08, a place before the start.
    const double a = 0.08 * i, b = 0.08 * (i - 1);
    // A circle of radius 60 about (0, 60), which leaves the origin in the direction (1, 0). One
    // step of 0.08 is an arc of 4.8; station 1 lies at about (4.795, 0.192).
    const double ax = 60.0 * std::sin(a), ay = 60.0 - 60.0 * std::cos(a);
    const double bx = 60.0 * std::sin(b), by = 60.0 - 60.0 * std::cos(b);
    // Eight values in a record: the points are values 1, 2 and 5, 6, the directions 3, 4 and 7, 8.
    // The NN_XYW row names only the pairs {1, 2} and {5, 6} as coordinates, so the order here and
    // the pairs there must agree.
    r.insert(r.end(), {ax, ay, std::cos(a), std::sin(a), bx, by, std::cos(b), std::sin(b)});
  }
  return r;
}

// The rings repeat their first point at the end, and the counts in the rows include that entry: 5
// for the rings of four corners, 4 for kTriangleRing.
const std::vector<int32_t> kBowTie = {1, 36, 6, 31, 1};
const std::vector<int32_t> kInnerRing = {8, 26, 29, 11, 8};
// Point 37 lies after the lattice, so the J_SECR row that uses this ring must pass kN4 points, not
// kN.
const std::vector<int32_t> kTriangleRing = {37, 29, 23, 37};

// The string in a row has one letter for each argument of the routine. The scalar list fills the
// places marked '.', 'i', 'x' and 'y' from left to right; the other letters take nothing from it,
// and arrays are given by argument number. In J_ADTR, "R....i.a.aai.xy.", the 12 scalars put kN at
// argument 6, nt at 12, kTri at 13 and the new point's 23.5 and 31.25 at 14 and 15. Adding or
// dropping one scalar shifts all those after it.
const std::vector<Row>& table_rows() {
  const std::vector<double>& pt = points();
  const Tin& k = tin();
  // Converted here because a run-time int inside a braced list of doubles is a narrowing
  // conversion, which does not compile.
  const double nt = k.nt;
  // The second number of table() is the point count: a positive one names the argument that holds
  // it, a negative one is the count itself. So table(1, 6) takes the count from argument 6, which
  // a routine that appends points can raise, and table(1, -kN) stays at the lattice.
  static const std::vector<Row> rows = {
      {"J_TS6",
       ex<QX_J_TS6>(),
       "R...aa.",
       {{{3, 1, 2, nt}, {{1, pt}}, {{5, turned()}, {6, padded({}, k.t.size())}}}},
       1e-6,
       {table(1, -kN)},
       kJitter},
      {"J_RTR1",
       ex<QX_J_RTR1>(),
       "R...ai",
       {{{3, 1, 2, nt}, {{1, pt}}, {{5, turned()}}}},
       1e-6,
       {table(1, -kN)},
       kJitter},
      {"J_RTR6",
       ex<QX_J_RTR6>(),
       "R....i.a.-.",
       {{{3, 1, 2, 3, kN, kBig, nt + 1, 1e-4}, {{1, pt}}, {{8, overlapping()}}},
        {{3, 1, 2, 3, kN, kBig, nt, 1e-4}, {{1, pt}}, {{8, turned()}}}},
       1e-6,
       {table(1, 6)},
       kJitter},
      {"J_RTR7",
       ex<QX_J_RTR7>(),
       "R....i.ai..a",
       {{{3, 1, 2, 3, kN, kBig, nt + 1, kTri, 1e-4}, {{1, pt}}, {{8, room(overlapping())}}}},
       1e-6,
       {table(1, 6)},
       kJitter},
      {"J_ADDTR",
       ex<QX_J_ADDTR>(),
       "R...aai....w",
       {{{3, 1, 2, nt, kTri, 1, 2, 39}, {{1, pt}}, {{5, room(k.t)}, {6, room(k.nb)}}},
        {{3, 1, 2, nt, kTri, 1, 31, 40}, {{1, pt}}, {{5, room(k.t)}, {6, room(k.nb)}}}},
       1e-6,
       {table(1, -kN4)},
       kJitter},
      {"J_DEPTR",
       ex<QX_J_DEPTR>(),
       "R...iaai.aoaoao",
       {{{3, 1, 2, kN, nt, 15}, {{1, pt}}, {{6, room(k.t)}, {7, room(k.nb)}}},
        {{3, 1, 2, kN, nt, 3}, {{1, pt}}, {{6, room(k.t)}, {7, room(k.nb)}}}},
       1e-6,
       {table(1, 5)},
       kJitter},
      {"J_LMPT",
       ex<QX_J_LMPT>(),
       "R.ia.a.aia.ai",
       {{{3, kN4, nt, 2, 0, 0, 0}, {{1, pt}}, {{4, k.t}, {6, {1, 38}}, {8, padded({}, 8)}}}},
       1e-6,
       {table(1, 3)},
       kJitter},
      {"J_CLNT",
       ex<QX_J_CLNT>(),
       "R.i.a",
       {{{3, kN4, 3},
         {{1, pt}},
         {},
         {{5, [] {
             // One flag for each column of the point table, not just for the points in use.
             std::vector<int8_t> f(kBig, 0);
             // Indices from 0, so these are points 5, 17 and 39. The value 3 is the same as the
             // row's last scalar, and point 39 comes into reach only because the row passes kN4.
             f[4] = f[16] = f[38] = 3;
             return f;
           }()}}}},
       1e-6,
       {table(1, 3)},
       kJitter},
  };
  return rows;
}

// A polygon goes in as a list padded to kList with its count apart. Cases without a polygon leave
// the list out and pass a count of 0, or -1 in J_TRP, whose second case runs kInnerRing in reverse
// order.
const std::vector<Row>& triangulation_rows() {
  const std::vector<double>& pt = points();
  const Tin& k = tin();
  const double nt = k.nt, nh = double(k.hull.size());
  static const std::vector<Row> rows = {
      {"J_TRP2",
       ex<QX_J_TRP2>(),
       "R....aaao.ai.w.",
       {{{3, 1, 2, kN, kTri, 5, kList, 1e-6}, {{1, pt}}, {{11, padded(kInnerRing, kList)}}},
        {{3, 1, 2, kN, kTri, 0, kList, 1e-6}, {{1, pt}}}},
       1e-6,
       {table(1, -kN)},
       kJitter},
      {"J_TRP",
       ex<QX_J_TRP>(),
       "R...i.aaao.ai.w.",
       {{{3, 1, 2, kN, kBig, kTri, -1, kList, 1e-6}, {{1, pt}}},
        {{3, 1, 2, kN, kBig, kTri, 5, kList, 1e-6},
         {{1, pt}},
         {{12, padded({8, 11, 29, 26, 8}, kList)}}}},
       1e-6,
       {table(1, -kN4)},
       kJitter},
      {"JZ_STRI",
       ex<QX_JZ_STRI>(),
       "R.....i.aai...w.wRw.aai.wai...ai.Ri.",
       {{{3, 1, 2, 3, 38, 38, kBig, 0, kList, 0, 0, 64, 0, 0, kTri, 2, kList, 2, 0, 0, 20, 0, 20},
         {{1, pt}},
         {{26, padded({37, 38}, kList)}, {31, padded({}, 120)}}},
        {{3, 1, 2, 3, 38, 38, kBig, 5, kList, 1, 14.5, 64, 0, 0, kTri, 2, kList, 3, 1, 0, 20, 0, 20},
         {{1, pt}},
         {{10, padded(kInnerRing, kList)}, {26, padded({37, 38}, kList)}, {31, padded({}, 120)}}}},
       1e-6,
       {table(1, 7), {18, 12, {{1, 2}, {3, 4}}, -1}, {34, 2, {{1, 2}}, 35}},
       kJitter},
      {"JZ_TRIG",
       ex<QX_JZ_TRIG>(),
       "R...aai.ao.w.",
       {{{3, 1, 2, nt, 14.5, kList, 1}, {{1, pt}}, {{5, k.t}, {6, k.nb}}},
        {{3, 1, 2, nt, 9.5, kList, 2}, {{1, pt}}, {{5, k.t}, {6, k.nb}}}},
       1e-6,
       {table(1, -kN)},
       kJitter},
      {"J_STRL",
       ex<QX_J_STRL>(),
       "R....i.a.ai.ai.",
       {{{3, 1, 2, 3, kN4, kBig, 1e-4, nh, kList, 2, kList},
         {{1, pt}},
         {{10, padded(k.hull, kList)}, {13, padded({40, 38}, kList)}}}},
       1e-6,
       {table(1, 6)},
       kJitter},
      {"J_DLOO5",
       ex<QX_J_DLOO5>(),
       "R...ai..",
       {{{3, 1, 2, 5, 40, 1}, {{1, pt}}, {{5, padded(kBowTie, 40)}}},
        {{3, 1, 2, 5, 40, 2}, {{1, pt}}, {{5, padded(kBowTie, 40)}}}},
       1e-6,
       {table(1, -kN)},
       kJitter},
      {"J_DLOO6",
       ex<QX_J_DLOO6>(),
       "R....i.ai..",
       {{{3, 1, 2, 3, kN4, kBig, 5, 40, 1}, {{1, pt}}, {{8, padded(kBowTie, 40)}}},
        {{3, 1, 2, 3, kN4, kBig, 5, 40, 2}, {{1, pt}}, {{8, padded(kBowTie, 40)}}}},
       1e-6,
       {table(1, 6)},
       kJitter},
  };
  return rows;
}

// Rows that pass kTri as the capacity must hand over their triangle and link tables through
// room(), or the routine could write past the end of a shorter one. The two flip rows pass no
// capacity and use the tables at their own length.
const std::vector<Row>& edit_rows() {
  const std::vector<double>& pt = points();
  const Tin& k = tin();
  // nh counts the hull entries in use; the hull itself is padded to kList, so its vector's size no
  // longer tells the count.
  const double nt = k.nt, nh = double(k.hull.size());
  static const std::vector<Row> rows = {
      {"J_STRP",
       ex<QX_J_STRP>(),
       "R....ai.aai.ai.ai..",
       {{{3, 1, 2, 3, kN4, kBig, nt, kTri, nh, kList, 2, kList, 1e-4},
         {{1, pt}},
         {{9, room(k.t)}, {10, room(k.nb)}, {13, padded(k.hull, kList)}, {16, padded({37, 38}, kList)}}}},
       1e-6,
       {table(1, 7)},
       kJitter},
      {"J_ADTR",
       ex<QX_J_ADTR>(),
       "R....i.a.aai.xy.",
       {{{3, 1, 2, 3, kN, kBig, 1e-6, nt, kTri, 23.5, 31.25, 25},
         {{1, pt}},
         {{10, room(k.t)}, {11, room(k.nb)}}}},
       1e-6,
       {table(1, 6)},
       kJitter},
      {"J_ADTR2",
       ex<QX_J_ADTR2>(),
       "R....i..aai.ai.wxy..",
       {{{3, 1, 2, 3, kN, kBig, 1e-6, nt, kTri, nh, kList, 25, -8, 20, 30},
         {{1, pt}},
         {{9, room(k.t)}, {10, room(k.nb)}, {13, padded(k.hull, kList)}}},
        {{3, 1, 2, 3, kN, kBig, 1e-6, nt, kTri, nh, kList, 23.5, 31.25, 25, 30},
         {{1, pt}},
         {{9, room(k.t)}, {10, room(k.nb)}, {13, padded(k.hull, kList)}}}},
       1e-6,
       {table(1, 6)},
       kJitter},
      {"J_SECR",
       ex<QX_J_SECR>(),
       "R....i.aai.ai.ai.w...",
       {{{3, 1, 2, 3, kN4, kBig, nt, kTri, nh, kList, 4, kList, 400, 1e-4, 1},
         {{1, pt}},
         {{8, room(k.t)}, {9, room(k.nb)}, {12, padded(k.hull, kList)}, {15, padded(kTriangleRing, kList)}}},
        {{3, 1, 2, 3, kN4, kBig, nt, kTri, nh, kList, 4, kList, 400, 1e-4, -1},
         {{1, pt}},
         {{8, room(k.t)}, {9, room(k.nb)}, {12, padded(k.hull, kList)}, {15, padded(kTriangleRing, kList)}}}},
       1e-6,
       {table(1, 6)},
       kJitter},
      {"IV_STR",
       ex<QX_IV_STR>(),
       "aai.R....i.ai..aR.ao.w",
       {{{nt, kTri, 3, 1, 2, 3, kN, kBig, nh, kList, 1e-4, 2, kList},
         {{5, pt}, {17, {12, 23, 25, 41, 36, 27}}},
         {{1, room(k.t)}, {2, room(k.nb)}, {12, padded(k.hull, kList)}}}},
       1e-6,
       {table(5, 10), {17, 3, {{1, 2}}, 0, false, 0, true}},
       kJitter},
      {"JJ_FLP2",
       ex<QX_JJ_FLP2>(),
       "xy.R...a.aoooooooooooooooooo",
       {{{25, 25, 1.0, 3, 1, 2, nt}, {{4, pt}}, {{8, k.t}, {10, k.nb}}},
        {{25, 20, 1.0, 3, 1, 2, nt}, {{4, pt}}, {{8, k.t}, {10, k.nb}}}},
       1e-6,
       {table(4, -kN)},
       0.2},
      {"JI_FLPG",
       ex<QX_JI_FLPG>(),
       "aa.R.....aoaa",
       {{{nt, 3, 1, 2, 8, 23}, {{4, pt}}, {{1, k.t}, {2, k.nb}}},
        {{nt, 3, 1, 2, 2, 35}, {{4, pt}}, {{1, k.t}, {2, k.nb}}}},
       1e-6,
       {table(4, -kN)},
       kJitter},
      {"IX_D3TR",
       ex<QX_IX_D3TR>(),
       "R..Roaowa.",
       {{{3, 24, 1e-6}, {{1, soup(false)}}}},
       1e-6,
       {{1, 3, {{1, 2}}, -24}, {4, 3, {{1, 2}}, 5}},
       kJitter},
      {"IX_D2TR",
       ex<QX_IX_D2TR>(),
       "R..Roai.waa.",
       {{{3, 48, 0, 40, 1e-6}, {{1, soup(true)}}}},
       1e-6,
       {{1, 3, {{1, 2}}, -48}, {4, 3, {{1, 2}}, 5}},
       kJitter},
      {"NN_XYW",
       ex<QX_NN_XYW>(),
       "R.xy..",
       {{{6, 25, 2, 12, 0.001}, {{1, stations()}}},
        {{6, 14, -6, 12, 0.001}, {{1, stations()}}},
        {{6, 1000, 0, 12, 0.001}, {{1, stations()}}}},
       1e-6,
       {{1, 8, {{1, 2}, {5, 6}}, -7}},
       0.2},
  };
  return rows;
}

// The row functions are called when the test runs, which is when their static tables are built. A
// row added to one of them needs no new test.
TEST(MovedCopies, TriangleTables) { moved::check_table(table_rows()); }
TEST(MovedCopies, Triangulations) { moved::check_table(triangulation_rows()); }
TEST(MovedCopies, TinEdits) { moved::check_table(edit_rows()); }

}  // namespace

}  // namespace tarvik::test_api_moved_tin
