// Point tables of (x, y) columns shared by the point-in-ring, ring and ring
// validation tests.
#pragma once

#include <vector>

#include "planar/planar.hpp"

namespace planartest {

using tarvik::f64;
using tarvik::i32;

// A point table of (x, y) columns: leading dimension 2, x row 1, y row 2.
struct Points {
  std::vector<f64> xy;
  i32 add(f64 x, f64 y) {
    xy.push_back(x);
    xy.push_back(y);
    return static_cast<i32>(xy.size() / 2);
  }
  const f64* p() const { return xy.data(); }
};

// Points 1..4: the square (0, 0), (10, 0), (10, 10), (0, 10).
inline Points corners() {
  Points pt;
  pt.add(0, 0);
  pt.add(10, 0);
  pt.add(10, 10);
  pt.add(0, 10);
  return pt;
}

// Signed area of list(first..last) over the table.
inline f64 area(const Points& pt, const std::vector<i32>& l, i32 first, i32 last) {
  return tarvik::RING_AREA(pt.p(), 2, 1, 2, l.data(), first, last);
}

}  // namespace planartest
