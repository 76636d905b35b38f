// The local-origin entries QX_JCS_* against their QX_JCL_* twins, on the
// twins' own cases carried far from the origin: each entry must return what
// its twin returns on the inputs less O (O its origin point), with the
// listed output points plus O when the result is 0 and every output as the
// twin left it otherwise, and must hand the caller's inputs back bit for
// bit.
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <type_traits>
#include <utility>
#include <vector>

#include "support/clothoid_oracle.hpp"
#include "tarvik.h"

namespace tarvik::test_api_tangent_jcs {

namespace {

constexpr double kU = 12345.0;    // an output not yet written
constexpr double kRecU = 4321.0;  // a record slot not yet written
constexpr int32_t kCountU = -77;  // a count not yet written
const double kPi = std::acos(-1.0);

constexpr int kMaxArgs = 32;
constexpr int kRecordValues = 7 * 4 * 60;  // room for the scans of 50 m elements

// Every argument of one call, addressed by its 1-based position: reals in
// v, integers in i, and up to two record arrays (arguments records_at) in
// rec.
struct Args {
  std::array<double, kMaxArgs + 1> v{};
  std::array<int32_t, kMaxArgs + 1> i{};
  std::array<std::array<double, kRecordValues>, 2> rec{};
  std::array<int, 2> records_at{};

  Args() {
    v.fill(kU);
    i.fill(kCountU);
    for (auto& r : rec) r.fill(kRecU);
  }
  template <class P>
  P ptr(int k) {
    if constexpr (std::is_same_v<P, double*>) {
      if (k == records_at[0]) return rec[0].data();
      if (k == records_at[1]) return rec[1].data();
      return &v[k];
    } else if constexpr (std::is_same_v<P, const double*>) {
      return &v[k];
    } else {
      return &i[k];
    }
  }
};

template <class... P, std::size_t... K>
int32_t invoke(int32_t (*f)(P...), Args& a, std::index_sequence<K...>) {
  return f(a.template ptr<P>(int(K) + 1)...);
}

template <class... P>
int32_t call(int32_t (*f)(P...), Args& a) {
  static_assert(sizeof...(P) <= kMaxArgs);
  return invoke(f, a, std::index_sequence_for<P...>{});
}

// Records that carry points: their size and the slots of their points' x.
struct Shape {
  int size;
  std::vector<int> points;
};
const Shape kCircleRecord = {7, {1, 4, 6}};  // centre, both touching points
// Clothoid-arc solutions: the clothoid's start, its end (the arc's start)
// and the arc's contact with circle 2.
const Shape kClothoidArcRecord = {15, {4, 8, 10}};
// Transitions from an element through a circle: the starts of the two
// elements, the circle's centre, the end of clothoid 1 and the start of
// clothoid 2 (21 values; the egg form 23).
const Shape kElementTransitionRecord = {21, {4, 11, 15, 17, 19}};
const Shape kEggTransitionRecord = {23, {4, 11, 15, 17, 19}};

// A record array: a list with the position of its count, or one record
// moved only when its own status (position status) is 0.
struct Records {
  int at = 0;
  Shape shape = kCircleRecord;
  int count = 0;
  int status = 0;
};

// Which arguments are points (the position of each x; y follows), as the
// entries are documented: the origin, the other given points, the outputs
// moved back on 0, and the record arrays.
struct Layout {
  Layout(int origin_, std::vector<int> in_, std::vector<int> out_,
         std::vector<Records> records_ = {})
      : origin(origin_), in(std::move(in_)), out(std::move(out_)), records(std::move(records_)) {}
  int origin = 1;
  std::vector<int> in;
  std::vector<int> out;
  std::vector<Records> records;
};

// One call: the values of its inputs (every other argument starts unwritten)
// and the result the twin's own tests give for it.
struct Case {
  std::vector<std::pair<int, double>> reals;
  std::vector<std::pair<int, int32_t>> ints;
  int32_t result = 0;
  std::function<void(Args&)> prepare = nullptr;  // inputs computed from other calls
};

struct Entry {
  const char* name;
  int32_t (*run)(bool jcs, Args&);
  Layout layout;
  std::vector<Case> cases;
};

template <auto Jcl, auto Jcs>
int32_t run(bool jcs, Args& a) {
  static_assert(std::is_same_v<decltype(Jcl), decltype(Jcs)>, "twins take the same arguments");
  return call(jcs ? Jcs : Jcl, a);
}
#define TWINS(item) run<QX_JCL_##item, QX_JCS_##item>

// The vertex figure of the vertex-curve tests: a right-angled clockwise
// turn, X1 = (0, 0), V = (100, 0), X2 = (100, -100).
std::vector<std::pair<int, double>> figure(std::vector<std::pair<int, double>> more) {
  std::vector<std::pair<int, double>> r = {{1, 0}, {2, 0}, {3, 100}, {4, 0}, {5, 100}, {6, -100}};
  r.insert(r.end(), more.begin(), more.end());
  return r;
}

// A straight along y = 0 from the origin, 20 long, at arguments 1-7.
const std::vector<std::pair<int, double>> kStraight = {{1, 1e20}, {2, 1e20}, {3, 20}, {4, 0},
                                                       {5, 0},    {6, 1},    {7, 0}};
// The clothoid from a straight into radius 100 turning right, from (10, -5)
// along (3, 4), 50 long, at arguments 4-10 (CA3) or 4-10 shifted (CA4: 4-10).
std::vector<std::pair<int, double>> clothoid_at(int k) {
  return {{k, 1e20}, {k + 1, 100}, {k + 2, 50}, {k + 3, 10}, {k + 4, -5}, {k + 5, 3}, {k + 6, 4}};
}
std::vector<std::pair<int, double>> join(std::vector<std::pair<int, double>> a,
                                         const std::vector<std::pair<int, double>>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Inputs of A10: the ends and tangent point of a clothoid from a straight
// into radius 150 over 90, turning counter-clockwise from the origin along +x.
void a10_triangle(Args& a) {
  double x2 = 0, y2 = 0, th = 0, x3 = 0, y3 = 0;
  oracle::element_end(-1e20, 150, 90, 0, 0, 0, x2, y2, th);
  oracle::meet(0, 0, 0, x2, y2, th, x3, y3);
  a.v[1] = 0;
  a.v[2] = 0;
  a.v[3] = x2;
  a.v[4] = y2;
  a.v[5] = x3;
  a.v[6] = y3;
}

// Inputs of A11: the start tangent and start radius of the A9 clothoid from
// (1000, 2000) to (1100, 1950).
void a11_tangent(Args& a) {
  Args p;
  for (auto [k, x] : std::vector<std::pair<int, double>>{
           {1, 200}, {2, 1000}, {3, 2000}, {4, 100}, {5, 1100}, {6, 1950}, {8, 60}}) {
    p.v[k] = x;
  }
  p.i[7] = 1;
  ASSERT_EQ(call(QX_JCL_A9, p), 0);
  a.v[1] = 1000;
  a.v[2] = 2000;
  a.v[3] = 1100;
  a.v[4] = 1950;
  a.v[5] = p.v[19];
  a.v[6] = p.v[20];
  a.v[7] = std::fabs(p.v[14]);
}

// Inputs of A4: the lengths of the A5 pair through radius 600.
const std::vector<std::pair<int, double>> kTwoCircles = {{1, 0}, {2, 0},  {3, 100}, {4, 120},
                                                         {5, 0}, {6, 80}, {7, 80},  {8, 600}};
void a4_lengths(Args& a) {
  Args p;
  for (auto [k, x] : kTwoCircles) p.v[k] = x;
  p.i[9] = 1;
  ASSERT_EQ(call(QX_JCL_A5, p), 0);
  a.v[8] = p.v[19];
}

// Inputs of B5: the point above V at the start distance of the B7 pair
// (ratio 2, radius 20).
void b5_point(Args& a) {
  Args p;
  for (auto [k, x] : figure({{7, 20}, {8, 2}})) p.v[k] = x;
  ASSERT_EQ(call(QX_JCL_B7, p), 0);
  a.v[7] = 100;
  a.v[8] = 100 - p.v[18];
}

const std::vector<Entry>& entries() {
  static const std::vector<Entry> table = {
      // Circle-to-circle transitions.
      {"A1",
       TWINS(A1),
       {1, {4}, {12, 19}},
       {{{{1, 0}, {2, 0}, {3, 100}, {4, 0}, {5, -45}, {6, 50}}, {}, 0},
        {{{1, 0}, {2, 0}, {3, 100}, {4, 0}, {5, -500}, {6, 50}}, {}, 1}}},
      {"A2",
       TWINS(A2),
       {1, {4}, {10, 15}},
       {{{{1, 10}, {2, 20}, {3, 100}, {4, 10}, {5, 120}, {7, 300}, {8, 80}}, {{6, 1}}, 0},
        {{{1, 10}, {2, 20}, {3, 100}, {4, 10}, {5, 120}, {7, 300}, {8, 500}}, {{6, 1}}, 1}}},
      {"A3",
       TWINS(A3),
       {1, {4}, {10, 15}},
       {{{{1, 10}, {2, 20}, {3, 100}, {4, 10}, {5, 120}, {7, 300}, {8, 80}}, {{6, 1}}, 0}}},
      {"A2F",
       TWINS(A2F),
       {1, {4}, {9, 14}},
       {{{{1, 0}, {2, 0}, {3, 100}, {4, 0}, {5, 100}, {7, 50}, {8, 5}}, {{6, 1}}, 0}}},
      {"A4", TWINS(A4), {1, {4}, {13, 20}}, {{kTwoCircles, {{9, 1}}, 0, a4_lengths}}},
      {"A5", TWINS(A5), {1, {4}, {13, 20}}, {{kTwoCircles, {{9, 1}}, 0}}},
      {"A6", TWINS(A6), {1, {4}, {13, 20}}, {{kTwoCircles, {{9, 1}}, 0}}},
      {"A7",
       TWINS(A7),
       {1, {4}, {13, 20}},
       {{{{1, 0}, {2, 0}, {3, 120}, {4, -150}, {5, 260}, {6, 70}, {7, 1.2}, {8, 999999}},
         {{9, 1}},
         0},
        {{{1, 0}, {2, 0}, {3, 100}, {4, 0}, {5, 500}, {6, 50}, {7, 1}, {8, 1e20}}, {{9, 1}}, 4}}},
      {"A8",
       TWINS(A8),
       {1, {4}, {14, 18, 20, 27}},
       {{{{1, 0}, {2, 0}, {3, 100}, {4, 150}, {5, 0}, {6, 80}, {7, 60}, {8, 50}, {9, 600}},
         {{10, 1}},
         0}}},
      {"A80",
       TWINS(A80),
       {1, {4}, {13, 17, 19}},
       {{{{1, 0}, {2, 0}, {3, 100}, {4, 250}, {5, 100}, {6, 60}, {7, 60}, {8, 400}}, {{9, 1}}, 0}}},
      {"A81",
       TWINS(A81),
       {1, {4}, {13, 17, 19}},
       {{{{1, 250}, {2, 100}, {3, 60}, {4, 0}, {5, 0}, {6, 100}, {7, 60}, {8, 400}}, {{9, 1}}, 0}}},
      // Solutions of the clothoid-arc construction (four, two without room
      // for the mirror images, none for concentric circles).
      {"A83",
       TWINS(A83),
       {1, {4}, {}, {{9, kClothoidArcRecord, 10}}},
       {{{{1, 0}, {2, 0}, {3, 100}, {4, 150}, {5, 0}, {6, 20}, {7, 0}, {8, 150}}, {{11, 5}}, 0},
        {{{1, 1000}, {2, 2000}, {3, 100}, {4, 1300}, {5, 2050}, {6, 40}, {7, 60}, {8, 250}},
         {{11, 5}},
         0},
        {{{1, 0}, {2, 0}, {3, 100}, {4, 150}, {5, 0}, {6, 20}, {7, 0}, {8, 150}}, {{11, 3}}, 2},
        {{{1, 0}, {2, 0}, {3, 100}, {4, 0}, {5, 0}, {6, 20}, {7, 0}, {8, 150}}, {{11, 5}}, 1}}},
      {"A9",
       TWINS(A9),
       {2, {5}, {10, 12, 17}},
       {{{{1, 200}, {2, 1000}, {3, 2000}, {4, 100}, {5, 1100}, {6, 1950}, {8, 60}}, {{7, 1}}, 0},
        {{{1, 2e9}, {2, 1000}, {3, 2000}, {4, 2e9}, {5, 1100}, {6, 1950}, {8, 60}}, {{7, 1}}, 1}}},
      {"A10", TWINS(A10), {1, {3, 5}, {10}}, {{{}, {}, 0, a10_triangle}}},
      {"A11", TWINS(A11), {1, {3}, {11}}, {{{}, {}, 0, a11_tangent}}},
      // Clothoid pairs at the vertex.
      {"B1",
       TWINS(B1),
       {1, {3, 5}, {8, 15, 22}},
       {{figure({{7, 50}}), {}, 0}, {figure({{7, 0}}), {}, 7}}},
      {"B2", TWINS(B2), {1, {3, 5, 7}, {9, 16, 23}}, {{figure({{7, 7}, {8, 0}}), {}, 0}}},
      {"B3", TWINS(B3), {1, {3, 5, 7}, {9, 16, 23}}, {{figure({{7, 100}, {8, -93}}), {}, 0}}},
      {"B4", TWINS(B4), {1, {3, 5}, {9, 16, 23}}, {{figure({{7, 50 * kPi}}), {}, 0}}},
      {"B5", TWINS(B5), {1, {3, 5, 7}, {10, 19, 26}}, {{figure({{9, 2}}), {}, 0, b5_point}}},
      {"B7",
       TWINS(B7),
       {1, {3, 5}, {9, 18, 25}},
       {{figure({{7, 20}, {8, 2}}), {}, 0}, {figure({{7, 20}, {8, 10000}}), {}, 5}}},
      {"B8",
       TWINS(B8),
       {1, {3, 5}, {8, 17, 24}},
       {{figure({{16, 2 * (kPi / 3) * 20}, {23, 2 * (kPi / 6) * 20}}), {}, 0}}},
      {"B9",
       TWINS(B9),
       {1, {3, 5, 7}, {10, 19, 26}},
       {{figure({{7, 100}, {8, -40}, {9, 2}}), {}, 0}}},
      // Circular arcs at the vertex.
      {"C1",
       TWINS(C1),
       {1, {3, 5}, {8, 10, 12}},
       {{figure({{7, 50}}), {}, 0},
        {figure({{7, 150}}), {}, 3},
        {{{1, 0}, {2, 0}, {3, 100}, {4, 0}, {5, 200}, {6, 0}, {7, 50}}, {}, 6}}},
      {"C2", TWINS(C2), {1, {3, 5}, {8, 10, 12}}, {{figure({{14, 25 * kPi}}), {}, 0}}},
      {"C3", TWINS(C3), {1, {3, 5, 10}, {8, 12}}, {{figure({{10, 50}, {11, 0}}), {}, 0}}},
      {"C4", TWINS(C4), {1, {3, 5, 12}, {8, 10}}, {{figure({{12, 100}, {13, -50}}), {}, 0}}},
      {"C2P", TWINS(C2P), {1, {3, 5}, {9, 11, 13}}, {{figure({{7, -100}}), {}, 0}}},
      {"C3P",
       TWINS(C3P),
       {1, {3, 5, 10}, {8, 12}},
       {{figure({{10, 100}, {11, -50}}), {}, 0},
        {figure({{10, 100}, {11, 0}}), {}, 0},  // at the vertex
        {figure({{10, 30}, {11, 20}}), {}, 4}}},
      {"C4P",
       TWINS(C4P),
       {1, {3, 5, 12}, {8, 10}},
       {{figure({{12, 50}, {13, 0}}), {}, 0},
        {figure({{12, 100}, {13, 0}}), {}, 0},  // at the vertex
        {figure({{12, 30}, {13, 20}}), {}, 4}}},
      {"C5",
       TWINS(C5),
       {1, {3, 5, 7}, {10, 12, 14}},
       {{figure({{7, 80}, {8, -20}}), {}, 0}, {figure({{7, 50}, {8, 20}}), {}, 1}}},
      // Circles tangent to an element.
      {"CA1",
       TWINS(CA1),
       {10, {12, 4, 8}, {}, {{15, kCircleRecord, 16}}},
       {{join(kStraight, {{8, 5}, {9, 1}, {10, -10}, {11, 6}, {12, 30}, {13, 6}, {14, 1e-9}}),
         {},
         0},
        {{{1, -50},
          {2, 50.000001},
          {3, 60},
          {4, 0},
          {5, 0},
          {6, 1},
          {7, 0},
          {8, 36},
          {9, 2},
          {10, -100},
          {11, -20},
          {12, 100},
          {13, -20},
          {14, 1e-9}},
         {},
         0},
        {join(kStraight, {{8, 40}, {9, 1}, {10, -10}, {11, 6}, {12, 30}, {13, 6}, {14, 1e-9}}),
         {},
         1}}},
      {"CA2",
       TWINS(CA2),
       {10, {4, 8}, {}, {{14, kCircleRecord, 15}}},
       {{join(kStraight, {{8, 5}, {9, 1}, {10, 5}, {11, 10}, {12, 2}, {13, 1e-9}}), {}, 0}}},
      {"CA3",
       TWINS(CA3),
       {1, {3, 8}, {}, {{14, kCircleRecord, 15}}},
       {{join({{1, 0}, {2, 20}, {3, 60}, {4, 10}, {12, 8}, {13, 1e-9}}, clothoid_at(5)), {}, 0},
        // No circle of radius 8 between the arc and the line: n = 0.
        {{{1, -10},
          {2, 20},
          {3, 60},
          {4, 20},
          {5, 50},
          {6, 50},
          {7, 20},
          {8, 0},
          {9, 0},
          {10, 1},
          {11, 0},
          {12, 8},
          {13, 1e-9}},
         {},
         0}}},
      {"CA4",
       TWINS(CA4),
       {1, {7}, {}, {{13, kCircleRecord, 14}}},
       {{join({{1, 40}, {2, 40}, {3, 6}, {11, 8}, {12, 1e-9}}, clothoid_at(4)), {}, 0}}},
      // A straight along y = 100 from (0, 100), 200 long, the line y = 0 and
      // P = (70, 104): clothoid 1 of length 20 into radius 40 leaves the
      // straight at the foot of P.
      {"CA5",
       TWINS(CA5),
       {8,
        {10, 4, 13},
        {},
        {{16, kElementTransitionRecord, 0, 17}, {18, kElementTransitionRecord, 0, 19}}},
       {{{{1, 1e20},
          {2, 1e20},
          {3, 200},
          {4, 0},
          {5, 100},
          {6, 1},
          {7, 0},
          {8, -500},
          {9, 0},
          {10, 700},
          {11, 0},
          {12, 40},
          {13, 70},
          {14, 104},
          {15, 20}},
         {},
         0},
        // P on the line: nothing written.
        {{{1, 1e20},
          {2, 1e20},
          {3, 200},
          {4, 0},
          {5, 100},
          {6, 1},
          {7, 0},
          {8, -500},
          {9, 0},
          {10, 700},
          {11, 0},
          {12, 40},
          {13, 70},
          {14, 0.0005},
          {15, 20}},
         {},
         1}}},
      // The same clothoid 1 and an egg into the circle of radius 20 about a
      // point 18 ahead of the first record's arc centre: record 1 built,
      // record 2 (status 5) not moved.
      {"CA6",
       TWINS(CA6),
       {8, {4, 12}, {}, {{15, kEggTransitionRecord, 0, 16}, {17, kEggTransitionRecord, 0, 18}}},
       {{{{1, 1e20},
          {2, 1e20},
          {3, 200},
          {4, 0},
          {5, 100},
          {6, 1},
          {7, 0},
          {8, 70.0 + (10.0 - 8000.0 / (240.0 * 1600.0) + 3.2e6 / (34560.0 * 2.56e6)) + 18.0},
          {9, 100.0 - 40.0 -
                  (400.0 / 960.0 - 160000.0 / (2688.0 * 64000.0) + 6.4e7 / (506880.0 * 1.024e8))},
          {10, 20},
          {11, 40},
          {12, 70},
          {13, 104},
          {14, 20}},
         {},
         0}}},
  };
  return table;
}

bool same_bits(double a, double b) {
  return std::bit_cast<uint64_t>(a) == std::bit_cast<uint64_t>(b);
}

// Every argument of two calls, bit for bit.
void expect_same(const Args& got, const Args& want, const std::string& where) {
  for (int k = 1; k <= kMaxArgs; ++k) {
    EXPECT_TRUE(same_bits(got.v[k], want.v[k]))
        << where << ": argument " << k << " is " << got.v[k] << ", want " << want.v[k];
    EXPECT_EQ(got.i[k], want.i[k]) << where << ": integer argument " << k;
  }
  for (int r = 0; r < 2; ++r) {
    for (int k = 0; k < kRecordValues; ++k) {
      EXPECT_TRUE(same_bits(got.rec[r][k], want.rec[r][k]))
          << where << ": record value " << k << " of array " << r << " is " << got.rec[r][k]
          << ", want " << want.rec[r][k];
    }
  }
}

Args inputs_of(const Entry& e, const Case& c) {
  Args a;
  for (std::size_t r = 0; r < e.layout.records.size(); ++r) {
    a.records_at[r] = e.layout.records[r].at;
  }
  for (auto [k, x] : c.reals) a.v[k] = x;
  for (auto [k, n] : c.ints) a.i[k] = n;
  if (c.prepare) c.prepare(a);
  return a;
}

std::vector<int> input_points(const Layout& l) {
  std::vector<int> p = {l.origin};
  p.insert(p.end(), l.in.begin(), l.in.end());
  return p;
}

// The case carried by (sx, sy), run through the entry and through its twin
// on the inputs less O, compared as the entries are documented. Returns
// the result.
int32_t check(const Entry& e, const Case& c, double sx, double sy) {
  const std::string where =
      std::string(e.name) + " shifted by (" + std::to_string(sx) + ", " + std::to_string(sy) + ")";
  const Layout& l = e.layout;
  Args world = inputs_of(e, c);
  for (int p : input_points(l)) {
    world.v[p] += sx;
    world.v[p + 1] += sy;
  }
  const double ox = world.v[l.origin], oy = world.v[l.origin + 1];
  Args local = world;
  for (int p : input_points(l)) {
    local.v[p] = world.v[p] - ox;
    local.v[p + 1] = world.v[p + 1] - oy;
  }
  Args got = world;
  const int32_t result = e.run(true, got);
  const int32_t twin = e.run(false, local);
  EXPECT_EQ(result, twin) << where;
  EXPECT_EQ(result, c.result) << where;

  Args want = local;
  for (int p : input_points(l)) {  // the caller's inputs, untouched
    want.v[p] = world.v[p];
    want.v[p + 1] = world.v[p + 1];
  }
  if (result == 0) {
    for (int p : l.out) {
      want.v[p] = local.v[p] + ox;
      want.v[p + 1] = local.v[p + 1] + oy;
      EXPECT_FALSE(local.v[p] == kU || local.v[p + 1] == kU)
          << where << ": output " << p << " not written on success";
    }
    for (std::size_t r = 0; r < l.records.size(); ++r) {
      const Records& g = l.records[r];
      if (g.status != 0 && local.i[g.status] != 0) continue;
      const int n = g.count != 0 ? local.i[g.count] : 1;
      EXPECT_NE(n, kCountU) << where << ": count not written";
      for (int k = 0; k < n; ++k) {
        for (int slot : g.shape.points) {
          const int x = g.shape.size * k + slot - 1;
          want.rec[r][x] = local.rec[r][x] + ox;
          want.rec[r][x + 1] = local.rec[r][x + 1] + oy;
        }
      }
    }
  }
  expect_same(got, want, where);
  return result;
}

TEST(ApiLocalOrigin, EveryEntryEqualsItsTwinShifted) {
  // O at the origin, far out on integers (exact: the twin runs on the case
  // itself), and far out off the integers (inputs less O rounded).
  const double shifts[][2] = {{0, 0}, {3.5e6, 5.8e6}, {-2.7e5, 1.2e7}, {3.5e6 + 0.1, 5.8e6 - 0.3}};
  for (const Entry& e : entries()) {
    bool success = false;
    for (const Case& c : e.cases) {
      for (const auto& s : shifts) success |= check(e, c, s[0], s[1]) == 0;
    }
    EXPECT_TRUE(success) << e.name << ": no case built anything";
  }
  EXPECT_EQ(entries().size(), 37u);
}

// A tangent point beyond its segment (C1, 3) or a tangent point off the
// segment of a clothoid pair: the outputs are complete but stay relative
// to the back point. C1 with radius 150 at the right angle: T = 150, so
// T1 = V - (150, 0), T2 = V + (0, -150), centre (-50, -150) from X1.
TEST(ApiLocalOrigin, OutsideTheSegmentStaysRelativeToTheBackPoint) {
  const double ox = 3.5e6, oy = 5.8e6;
  const double x1 = ox, y1 = oy, xv = ox + 100, yv = oy, x2 = ox + 100, y2 = oy - 100;
  double r = 150, xc = kU, yc = kU, t1x = kU, t1y = kU, t2x = kU, t2y = kU, lc = kU;
  ASSERT_EQ(QX_JCS_C1(&x1, &y1, &xv, &yv, &x2, &y2, &r, &xc, &yc, &t1x, &t1y, &t2x, &t2y, &lc), 3);
  EXPECT_NEAR(xc, -50, 1e-9);
  EXPECT_NEAR(yc, -150, 1e-9);
  EXPECT_NEAR(t1x, -50, 1e-9);
  EXPECT_NEAR(t1y, 0, 1e-9);
  EXPECT_NEAR(t2x, 100, 1e-9);
  EXPECT_NEAR(t2y, -150, 1e-9);
  EXPECT_NEAR(lc, 150 * kPi / 2, 1e-9);
  // Radius 50: every point in the caller's frame.
  r = 50;
  ASSERT_EQ(QX_JCS_C1(&x1, &y1, &xv, &yv, &x2, &y2, &r, &xc, &yc, &t1x, &t1y, &t2x, &t2y, &lc), 0);
  EXPECT_EQ(xc, ox + 50);
  EXPECT_EQ(yc, oy - 50);
  EXPECT_EQ(t1x, ox + 50);
  EXPECT_EQ(t2y, oy - 50);
}

// Inputs whose difference from O does not return them when O is added
// back (a back point far out, the vertex and ahead point near the frame's
// origin): the caller still gets them unchanged, bit for bit.
TEST(ApiLocalOrigin, InputsComeBackUnchanged) {
  const double x1 = 1234567.1, y1 = 7654321.7;
  const double xv = 0.3, yv = 1.7, x2 = 100.3, y2 = -2.9;
  ASSERT_FALSE(same_bits((xv - x1) + x1, xv));
  ASSERT_FALSE(same_bits((y2 - y1) + y1, y2));
  const double keep[] = {x1, y1, xv, yv, x2, y2};
  double r = 50, xc = kU, yc = kU, t1x = kU, t1y = kU, t2x = kU, t2y = kU, lc = kU;
  const int32_t result =
      QX_JCS_C1(&x1, &y1, &xv, &yv, &x2, &y2, &r, &xc, &yc, &t1x, &t1y, &t2x, &t2y, &lc);
  EXPECT_GE(result, 0);
  EXPECT_LE(result, 3);
  const double now[] = {x1, y1, xv, yv, x2, y2};
  for (int k = 0; k < 6; ++k) EXPECT_TRUE(same_bits(now[k], keep[k])) << "input " << k;
}

// The CA entries take their origin from the line or circle, not from the
// element's start, which stands earlier in the list: a circle list found
// about the far-out line's first point comes back in the caller's frame.
TEST(ApiLocalOrigin, ElementEntriesTakeTheLineOrCircleAsOrigin) {
  const double ox = 3.5e6, oy = 5.8e6;
  // The straight along y = oy and the line y = oy + 6: the circle touching
  // both at the foot of P = (ox + 5, oy + 1), of diameter 6.
  const double sr = 1e20, sl = 20, sx = ox, sy = oy, sdx = 1, sdy = 0, px = ox + 5, py = oy + 1;
  const double a1 = ox - 10, b1 = oy + 6, a2 = ox + 30, b2 = oy + 6, tol = 1e-9;
  std::vector<double> t(7 * 2, kRecU);
  int32_t n = kCountU;
  ASSERT_EQ(QX_JCS_CA1(&sr, &sr, &sl, &sx, &sy, &sdx, &sdy, &px, &py, &a1, &b1, &a2, &b2, &tol,
                       t.data(), &n),
            0);
  ASSERT_EQ(n, 1);
  EXPECT_NEAR(t[0], ox + 5, 1e-6);
  EXPECT_NEAR(t[1], oy + 3, 1e-6);
  EXPECT_NEAR(t[2], 3, 1e-9);
  EXPECT_NEAR(t[5], ox + 5, 1e-6);  // on the element
  EXPECT_NEAR(t[6], oy, 1e-6);
  EXPECT_EQ(t[7], kRecU);  // past the count: untouched
}

}  // namespace

#undef TWINS

}  // namespace tarvik::test_api_tangent_jcs
