// Point tables and index lists of the tests: a growing three-row table with
// point flags, a two-row (x, y) table, a fixed-capacity three-row table with
// range-checked access, a list with spare capacity, and a coordinate moved
// by rounding steps.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <vector>

#include "base/table_view.hpp"
#include "planar/planar.hpp"

namespace support {

using tarvik::f64;
using tarvik::i32;
using tarvik::i8;

// v moved by k rounding steps (up when k > 0).
inline f64 stepped(f64 v, int k) {
  for (int s = 0; s < std::abs(k); ++s) v = std::nextafter(v, k > 0 ? HUGE_VAL : -HUGE_VAL);
  return v;
}

// Points (x, y, z) in a three-row table (LD 3, rows 1, 2, 3) with one flag
// each; reserve() gives room up to nmax points.
struct Points {
  static constexpr i32 LD = 3, IX = 1, IY = 2, IZ = 3;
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

// A point table of (x, y) columns: leading dimension 2, x row 1, y row 2.
struct PlanePoints {
  std::vector<f64> xy;
  i32 add(f64 x, f64 y) {
    xy.push_back(x);
    xy.push_back(y);
    return static_cast<i32>(xy.size() / 2);
  }
  const f64* p() const { return xy.data(); }
};

// Points 1..4: the square (0, 0), (10, 0), (10, 10), (0, 10).
inline PlanePoints corners() {
  PlanePoints pt;
  pt.add(0, 0);
  pt.add(10, 0);
  pt.add(10, 10);
  pt.add(0, 10);
  return pt;
}

// Signed area of list(first..last) over the (x, y) table, as the library's
// ring area gives it (no closing edge added; positive counter-clockwise).
inline f64 area(const PlanePoints& pt, const std::vector<i32>& l, i32 first, i32 last) {
  return tarvik::RING_AREA(pt.p(), 2, 1, 2, l.data(), first, last);
}

// A three-row table (x, y, z) of a fixed capacity; n points used, nmax the
// capacity a routine is told (a test may lower it).
constexpr i32 kLd = 3, kIx = 1, kIy = 2, kIz = 3;
struct Table {
  explicit Table(i32 capacity) : nmax(capacity), pt(static_cast<size_t>(kLd * capacity), 0.0) {}
  i32 add(f64 x, f64 y, f64 z = 0.0) {
    ++n;
    at(kIx, n) = x;
    at(kIy, n) = y;
    at(kIz, n) = z;
    return n;
  }
  // Range-checked over the whole storage (nmax may be lowered by a test).
  f64& at(i32 row, i32 p) { return tarvik::Mat<f64>(pt.data(), kLd, capacity())(row, p); }
  i32 capacity() const { return static_cast<i32>(pt.size() / kLd); }
  f64 x(i32 p) { return at(kIx, p); }
  f64 y(i32 p) { return at(kIy, p); }
  f64 z(i32 p) { return at(kIz, p); }
  i32 n = 0;
  i32 nmax;
  std::vector<f64> pt;
};

// An index list with room for cap entries, n of them used; the spare entries
// hold -777 so that a write past n shows.
struct List {
  List(std::vector<i32> entries, i32 capacity)
      : cap(capacity), n(static_cast<i32>(entries.size())) {
    entries.resize(static_cast<size_t>(capacity), -777);
    v = entries;
  }
  std::vector<i32> used() const { return std::vector<i32>(v.begin(), v.begin() + n); }
  i32 cap;
  i32 n;
  std::vector<i32> v;
};

}  // namespace support
