// A small point table (rows x, y, z) with spare columns for noding tests.
#pragma once

#include <vector>

#include "base/table_view.hpp"

namespace noding_test {

using tarvik::f64;
using tarvik::i32;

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

// A list with room for capacity entries; count() is its used length.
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

}  // namespace noding_test
