// Spline records: the null test, the shape classes, the control polygon and
// its failure codes, and the span conversion of a chain.
#include "route/splines/records.hpp"

#include "support/spline_record.hpp"

#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <limits>

namespace tarvik::test_route_splines_records {

namespace {

constexpr f64 kNull = -999999.0;
constexpr f64 kU = 12345.0;  // a polygon value the routine must overwrite

TEST(NullMarker, BandsPerSign) {
  const f64 nan = std::numeric_limits<f64>::quiet_NaN();
  struct Case {
    f64 x, marker;
    i32 null;
  };
  const Case cases[] = {
      {-999989.0, -999999.0, 1},  // exactly m + 10
      {-999988.9, -999999.0, 0},  // just above the band
      {-999999.0, -999999.0, 1},  // the marker itself
      {-1e300, -999999.0, 1},     // far below
      {999989.0, 999999.0, 1},    // exactly m - 10
      {999988.9, 999999.0, 0},    //
      {-999999.0, 999999.0, 0},   // a negative value against a positive marker
      {0.0, 0.0, 0},              // a zero marker makes nothing null
      {-1e300, 0.0, 0},           //
      {-999999.0, nan, 0},        // nor does a marker that is not a number
      {nan, -999999.0, 0},        // a value that is not a number is not null
  };
  for (const Case& c : cases) EXPECT_EQ(NJ_IS_NULL(c.x, c.marker), c.null) << c.x << " " << c.marker;
}

using Rec = support::SplineRecord;

// The half circle over (100, 100) as two quarter arcs, turning clockwise.
Rec half_circle() { return Rec{0, 0, 0, 1, 200, 0, 0, 1, 100, 100, 1, 0}; }

// An S from (0, 0) to (100, 20), both ends heading +x, inflection (50, 10).
Rec s_curve() {
  return Rec{0, 0, 1, 0, 100, 20, -1, 0, 25, 2, 1, 0.3, 50, 10, 1, 1, 75, 18, 1, 0.3};
}

TEST(SplineClass, ShapesAndSides) {
  struct Case {
    Rec r;
    i32 cls;
  };
  const Case cases[] = {
      {Rec{0, 0, 1, 0, 100, 0, -1, 0}, 0},                          // N3 absent
      {Rec{0, 0, 0, 1, 100, 0, 0, 1, 50, 50, kNull}, -1},           // N3 left: turns clockwise
      {Rec{0, 0, 0, -1, 100, 0, 0, -1, 50, -50, kNull}, 1},         // N3 right
      {Rec{0, 0, 1, 0, 100, 0, -1, 0, 50, 0, kNull}, 1},            // N3 on the chord: positive
      {half_circle(), -2},                                          //
      {s_curve(), 3},                                               //
      {Rec{0, 0, 1, 0, 100, 0, -1, 0, 50, 5, kNull, 0, 60, 5, 1}, -1},  // N4 without N3's tangent
  };
  for (const Case& c : cases) EXPECT_EQ(SPL_CLASSIFY_NODES(c.r.v, kNull), c.cls);
}

// Polygon of a record, with every point preset to kU.
struct Poly {
  f64 p[18];
  i32 code = -1;
  explicit Poly(const Rec& r, f64 marker = kNull) {
    for (f64& x : p) x = kU;
    SPL_CONTROL_POLYGON(r.v, p, marker, code);
  }
  f64 x(int k) const { return p[2 * k - 2]; }
  f64 y(int k) const { return p[2 * k - 1]; }
};

TEST(ControlPolygon, ValidShapes) {
  const Poly h(half_circle());
  EXPECT_EQ(h.code, 0);
  const f64 want[] = {0, 0, 0, 100, 100, 100, 200, 100, 200, 0};
  for (int i = 0; i < 10; ++i) EXPECT_DOUBLE_EQ(h.p[i], want[i]) << i;
  for (int i = 10; i < 18; ++i) EXPECT_EQ(h.p[i], kNull) << i;

  const Poly s(s_curve());
  EXPECT_EQ(s.code, 0);
  EXPECT_NEAR(s.x(2), 18.0 + 1.0 / 3.0, 1e-9);  // V1 on y = 0
  EXPECT_NEAR(s.x(6) - 50.0, 50.0 - s.x(4), 1e-9);  // V2 and V3 symmetric about N4
  EXPECT_NEAR(s.x(8), 81.0 + 2.0 / 3.0, 1e-9);  // V4 on y = 20

  // One arc: N1, N3, N2 whatever the positions, N3 on the chord included.
  const Poly one(Rec{0, 0, 1, 0, 100, 0, -1, 0, 50, 0, kNull});
  EXPECT_EQ(one.code, 0);
  EXPECT_EQ(one.x(2), 50.0);
  EXPECT_EQ(one.x(3), 100.0);
  EXPECT_EQ(one.x(4), kNull);
  // A straight: N1, N2 and null points, in the caller's marker.
  const Poly st(Rec{0, 0, 1, 0, 100, 0, -1, 0}, -999998.0);
  EXPECT_EQ(st.code, 0);
  EXPECT_EQ(st.x(2), 100.0);
  EXPECT_EQ(st.x(3), -999998.0);
}

TEST(ControlPolygon, FailureCodes) {
  auto with = [](Rec r, int at, f64 tx, f64 ty) {
    r.v[at - 1] = tx;
    r.v[at] = ty;
    return r;
  };
  struct Case {
    Rec r;
    i32 code;
  };
  const Case cases[] = {
      {with(half_circle(), 11, 0, 1), 1},      // N3's tangent parallel to N1's
      {with(half_circle(), 3, 1, 0.5), 2},     // V1 = (200, 100): the first arc turns left
      {with(half_circle(), 7, 1, 0), 3},       // N2's tangent parallel to N3's
      {with(half_circle(), 7, -1, 0.5), 4},    // V2 = (0, 100) on the wrong side
      {with(s_curve(), 7, -1, -0.3), 5},       // N2's tangent parallel to N5's
      {with(s_curve(), 7, -1, -0.2), 6},       // V4 behind N5: the last arc turns left
      {Rec{-100, 0, 0, 1, -70.7, -70.7, 1, -1, 0, 100, 1, 0, 100, 0, 0, -1, 0, -100, -1, 0},
       4},  // four quarter arcs all turning clockwise: V3 fails
      {with(s_curve(), 17, kNull, 0), 3},      // N4 present, N5 absent
  };
  for (const Case& c : cases) {
    const Poly p(c.r);
    EXPECT_EQ(p.code, c.code) << c.code;
    // Two-arc failures keep N1 and N3 (points 1 and 3) and what was built;
    // every point not built is a null point, never the array's old value.
    for (int k = 1; k <= 9; ++k) {
      EXPECT_NE(p.x(k), kU) << c.code << " point " << k;
      EXPECT_NE(p.y(k), kU) << c.code << " point " << k;
    }
    if (c.code <= 2) {
      EXPECT_EQ(p.x(2), kNull) << c.code;
    }
    if (c.code >= 3 && c.code <= 4 && c.r.v[12] == kNull) {
      EXPECT_NE(p.x(2), kNull);
      EXPECT_EQ(p.x(4), kNull);
      EXPECT_EQ(p.x(5), kNull);
    }
  }
}

TEST(SpanRecords, FetchAndStoreBitForBit) {
  // Three records of awkward values: negative zeros, a NaN, the marker.
  f64 spans[48];
  for (int i = 0; i < 48; ++i) spans[i] = (i % 5 == 0) ? -0.0 : 0.1 * i - 2.0;
  spans[7] = std::numeric_limits<f64>::quiet_NaN();
  spans[19] = -0.0;
  spans[21] = kNull;
  f64 before[48];
  std::memcpy(before, spans, sizeof spans);
  f64 rec[22];
  rec[20] = 7.0, rec[21] = 8.0;
  SPL_REC_FETCH(spans, 2, rec);
  EXPECT_EQ(rec[0], spans[16]);
  EXPECT_EQ(rec[4], spans[32]);
  EXPECT_EQ(rec[6], -spans[34]);
  EXPECT_EQ(rec[8], spans[20]);
  EXPECT_EQ(rec[19], spans[31]);
  EXPECT_EQ(rec[20], 7.0);  // end values not touched
  SPL_REC_STORE(rec, spans, 2);
  EXPECT_EQ(std::memcmp(before, spans, sizeof spans), 0);
  SPL_REC_FETCH(spans, 1, rec);
  SPL_REC_STORE(rec, spans, 1);
  EXPECT_EQ(std::memcmp(before, spans, sizeof spans), 0);
}

}  // namespace

}  // namespace tarvik::test_route_splines_records
