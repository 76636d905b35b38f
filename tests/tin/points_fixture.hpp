// A point table of three rows (x, y, z) with its flags, shared by the hull
// and structural-line tests.
#pragma once

#include <cstddef>
#include <vector>

#include "tin/tin.hpp"

namespace tintest {

using tarvik::f64;
using tarvik::i32;
using tarvik::i8;

// Points (x, y, z) in a 3-row table with room for more.
struct Points {
  std::vector<f64> pt;
  std::vector<i8> fl;
  i32 n = 0;
  void add(f64 x, f64 y, f64 z = 0.0, i8 flag = 0) {
    pt.insert(pt.end(), {x, y, z});
    fl.push_back(flag);
    ++n;
  }
  void reserve(i32 nmax) {
    pt.resize(3 * static_cast<size_t>(nmax), 0.0);
    fl.resize(nmax, 0);
  }
  f64 x(i32 i) const { return pt[3 * (i - 1)]; }
  f64 y(i32 i) const { return pt[3 * (i - 1) + 1]; }
  f64 z(i32 i) const { return pt[3 * (i - 1) + 2]; }
};

}  // namespace tintest
