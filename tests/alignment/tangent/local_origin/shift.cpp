// Translation of points and records, and constructions run in the frame of
// a given point, on a small construction of the test's own whose outputs
// are known in its frame.
#include "alignment/tangent/local_origin/shift.hpp"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace tarvik::test_alignment_tangent_local_origin_shift {

namespace {

TEST(LocalOriginShift, RecordsMoveOnlyTheirPoints) {
  // Two TangentCircleRecords and a third past the count.
  std::vector<f64> list(3 * 7);
  for (std::size_t k = 0; k < list.size(); ++k) list[k] = f64(k);
  const std::vector<f64> before = list;
  LOC_TRANSLATE_CIRCLE_LIST(list.data(), 2, 1000, -500);
  for (int r = 0; r < 3; ++r) {
    for (int s = 1; s <= 7; ++s) {
      const std::size_t k = std::size_t(7 * r + s - 1);
      const bool x = r < 2 && (s == 1 || s == 4 || s == 6);
      const bool y = r < 2 && (s == 2 || s == 5 || s == 7);
      EXPECT_EQ(list[k], before[k] + (x ? 1000 : y ? -500 : 0)) << "record " << r << " slot " << s;
    }
  }
  // A count of 0 or less moves nothing.
  const std::vector<f64> moved = list;
  for (const i32 n : {0, -1, -2147483647 - 1}) {
    LOC_TRANSLATE_CIRCLE_LIST(list.data(), n, 1, 1);
    LOC_TRANSLATE_A83_RECORDS(list.data(), n, 1, 1);
  }
  EXPECT_EQ(list, moved);
}

TEST(LocalOriginShift, ClothoidArcAndTransitionRecords) {
  // Clothoid-arc solutions: points at 4-5, 8-9 and 10-11 of 15.
  std::array<f64, 30> a{};
  LOC_TRANSLATE_A83_RECORDS(a.data(), 2, 3, 7);
  for (int r = 0; r < 2; ++r) {
    for (int s = 1; s <= 15; ++s) {
      const f64 want = (s == 4 || s == 8 || s == 10) ? 3 : (s == 5 || s == 9 || s == 11) ? 7 : 0;
      EXPECT_EQ(a[std::size_t(15 * r + s - 1)], want) << "record " << r << " slot " << s;
    }
  }
  // A transition record: the starts of its two elements, the centre and the
  // two points on the circle; slot 21 (a length) and the tangent vectors
  // stay.
  std::array<f64, 21> t{};
  LOC_TRANSLATE_CA5_RECORD(t.data(), -2, 5);
  for (int s = 1; s <= 21; ++s) {
    const bool x = s == 4 || s == 11 || s == 15 || s == 17 || s == 19;
    const bool y = s == 5 || s == 12 || s == 16 || s == 18 || s == 20;
    EXPECT_EQ(t[std::size_t(s - 1)], x ? -2 : y ? 5 : 0) << "slot " << s;
  }
}

// A construction of the test's own: given the points A and B, it writes
// their midpoint, and into each of two transition records (when its status
// asks for one) A at slots 4-5 and B at slots 15-16, with 99 at slot 21; the
// status of each record and the result are given.
struct Toy {
  static inline i32 result = 0;
  static inline i32 status1 = 0, status2 = 0;
  static inline f64 seen_ax = 0, seen_ay = 0, seen_bx = 0, seen_by = 0;
  static i32 body(f64 ax, f64 ay, f64 bx, f64 by, f64& mx, f64& my, f64* r1, i32& s1, f64* r2,
                  i32& s2) {
    seen_ax = ax;
    seen_ay = ay;
    seen_bx = bx;
    seen_by = by;
    mx = (ax + bx) / 2;
    my = (ay + by) / 2;
    for (f64* r : {r1, r2}) {
      r[3] = ax;
      r[4] = ay;
      r[14] = bx;
      r[15] = by;
      r[20] = 99;
    }
    s1 = status1;
    s2 = status2;
    return result;
  }
};
inline constexpr ShiftLayout kToy{
    1, {3}, {5}, {{{7, kCircleTransitionShape, 0, 8}, {9, kCircleTransitionShape, 0, 10}}}};
inline constexpr auto& LOC_TOY = LocalFrame<Toy::body, kToy>::run;

TEST(LocalOriginShift, RunsInTheFrameOfTheOrigin) {
  const f64 ox = 3.5e6, oy = 5.8e6;
  struct Want {
    i32 result, s1, s2;
  };
  for (const Want w :
       {Want{0, 0, 0}, Want{0, 2, 0}, Want{0, 0, 5}, Want{1, 0, 0}, Want{-1, 0, 0}}) {
    Toy::result = w.result;
    Toy::status1 = w.s1;
    Toy::status2 = w.s2;
    f64 mx = 0, my = 0;
    std::array<f64, 21> r1{}, r2{};
    i32 s1 = -9, s2 = -9;
    const f64 ax = ox, ay = oy, bx = ox + 10, by = oy - 4;
    EXPECT_EQ(LOC_TOY(ax, ay, bx, by, mx, my, r1.data(), s1, r2.data(), s2), w.result);
    // The construction saw A at the origin and B 10, -4 from it.
    EXPECT_EQ(Toy::seen_ax, 0.0);
    EXPECT_EQ(Toy::seen_ay, 0.0);
    EXPECT_EQ(Toy::seen_bx, 10.0);
    EXPECT_EQ(Toy::seen_by, -4.0);
    EXPECT_EQ(s1, w.s1);
    EXPECT_EQ(s2, w.s2);
    // Back by O only on 0, each record only on its own status 0 as well.
    const bool back = w.result == 0;
    EXPECT_EQ(mx, back ? ox + 5 : 5);
    EXPECT_EQ(my, back ? oy - 2 : -2);
    for (const auto* r : {&r1, &r2}) {
      const bool moved = back && (r == &r1 ? w.s1 : w.s2) == 0;
      EXPECT_EQ((*r)[3], moved ? ox : 0);
      EXPECT_EQ((*r)[4], moved ? oy : 0);
      EXPECT_EQ((*r)[14], moved ? ox + 10 : 10);
      EXPECT_EQ((*r)[15], moved ? oy - 4 : -4);
      EXPECT_EQ((*r)[20], 99.0);
    }
  }
}

}  // namespace

}  // namespace tarvik::test_alignment_tangent_local_origin_shift
