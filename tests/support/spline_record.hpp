// A spline record of the tests: the nodes given in order (x, y, tx, ty per
// node, N1, N2, N3, N4, N5), every value not given -999999 (absent), and the
// end values in values 21 and 22.
#pragma once

#include <initializer_list>

#include "base/table_view.hpp"

namespace support {

struct SplineRecord {
  static constexpr tarvik::f64 kNull = -999999.0;
  tarvik::f64 v[22];
  SplineRecord(std::initializer_list<tarvik::f64> nodes, tarvik::f64 e1 = kNull,
               tarvik::f64 e2 = kNull) {
    for (tarvik::f64& x : v) x = kNull;
    int i = 0;
    for (tarvik::f64 x : nodes) {
      if (i < 20) v[i++] = x;
    }
    v[20] = e1;
    v[21] = e2;
  }
};

// The quarter circle of radius 100 about (100, 0) from (0, 0) heading +y to
// (100, 100): one arc whose tangent vertex is (0, 100).
inline SplineRecord quarter_circle() {
  return SplineRecord{0, 0, 0, 1, 100, 100, -1, 0, 0, 100, SplineRecord::kNull};
}
// The half circle about (100, 0) from (0, 0) over (100, 100) to (200, 0) as
// two quarter arcs, turning clockwise.
inline SplineRecord half_circle() {
  return SplineRecord{0, 0, 0, 1, 200, 0, 0, 1, 100, 100, 1, 0};
}

}  // namespace support
