// 1-based, column-major views of caller-owned arrays.
//
// Every table that crosses the interface is a Fortran-style array: element
// (r, c) of a table with leading dimension ld lives at data[(c-1)*ld + (r-1)].
// Routines reach caller tables only through these views so that the index
// arithmetic is written once. In checked builds (TARVIK_CHECKED, on in the
// test and sanitizer builds) every access is range-checked and a stray index
// stops the program at once with the offending position.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace tarvik {

using i8 = std::int8_t;
using i32 = std::int32_t;
using i64 = std::int64_t;
using f64 = double;

#if defined(TARVIK_CHECKED) && TARVIK_CHECKED
[[noreturn]] inline void view_out_of_range(const char* what, i64 r, i64 c, i64 nr, i64 nc) {
  std::fprintf(stderr, "tarvik: %s index (%lld, %lld) outside [1..%lld] x [1..%lld]\n", what,
               static_cast<long long>(r), static_cast<long long>(c), static_cast<long long>(nr),
               static_cast<long long>(nc));
  std::abort();
}
#define TARVIK_VIEW_CHECK(cond, what, r, c, nr, nc)               \
  do {                                                            \
    if (!(cond)) ::tarvik::view_out_of_range(what, r, c, nr, nc); \
  } while (0)
#else
#define TARVIK_VIEW_CHECK(cond, what, r, c, nr, nc) \
  do {                                              \
  } while (0)
#endif

// One-dimensional view: v(1) .. v(n).
template <class T>
class Vec {
 public:
  constexpr Vec() = default;
  constexpr Vec(T* data, i64 n) : data_(data), n_(n) {}

  T& operator()(i64 i) const {
    TARVIK_VIEW_CHECK(i >= 1 && i <= n_, "vector", i, 1, n_, 1);
    return data_[i - 1];
  }
  T* data() const { return data_; }
  i64 size() const { return n_; }
  // Pointer to element i (1-based), for passing a sub-array on.
  T* at(i64 i) const {
    TARVIK_VIEW_CHECK(i >= 1 && i <= n_ + 1, "vector", i, 1, n_, 1);
    return data_ + (i - 1);
  }

 private:
  T* data_ = nullptr;
  i64 n_ = 0;
};

// Two-dimensional column-major view: m(r, c), 1 <= r <= ld, 1 <= c <= ncols.
template <class T>
class Mat {
 public:
  constexpr Mat() = default;
  constexpr Mat(T* data, i64 ld, i64 ncols) : data_(data), ld_(ld), ncols_(ncols) {}

  T& operator()(i64 r, i64 c) const {
    TARVIK_VIEW_CHECK(r >= 1 && r <= ld_ && c >= 1 && c <= ncols_, "table", r, c, ld_, ncols_);
    return data_[(c - 1) * ld_ + (r - 1)];
  }
  // Pointer to the first element of column c (1-based).
  T* col(i64 c) const {
    TARVIK_VIEW_CHECK(c >= 1 && c <= ncols_ + 1, "table column", 1, c, ld_, ncols_);
    return data_ + (c - 1) * ld_;
  }
  T* data() const { return data_; }
  i64 ld() const { return ld_; }
  i64 ncols() const { return ncols_; }

 private:
  T* data_ = nullptr;
  i64 ld_ = 0;
  i64 ncols_ = 0;
};

// Column bound of a caller table whose extent the routine is not told (a
// triangle table read up to a count it finds, a point table read through
// point numbers taken from a list): columns from 1 up are allowed, rows are
// still checked.
inline constexpr i64 kUnknownCount = INT32_MAX;

// A point table PT[LD, *] seen through its coordinate rows: x(i), y(i), z(i)
// are rows IX, IY, IZ of point i (IZ = 0: the table has no z row). Built at
// the top of a routine body from its PT, LD, IX, IY, IZ arguments; in
// checked builds the rows are checked against LD when it is built and every
// access checks its point number (from 1; up to n when the count is known).
template <class T>
class PointView {
 public:
  constexpr PointView() = default;
  PointView(T* pt, i64 ld, i64 ix, i64 iy, i64 iz = 0, i64 n = kUnknownCount)
      : m_(pt, ld, n), ix_(ix), iy_(iy), iz_(iz) {
    TARVIK_VIEW_CHECK(ix >= 1 && ix <= ld && iy >= 1 && iy <= ld && iz >= 0 && iz <= ld,
                      "point table rows", ix, iy, ld, iz);
  }
  T& x(i64 i) const { return m_(ix_, i); }
  T& y(i64 i) const { return m_(iy_, i); }
  T& z(i64 i) const {
    TARVIK_VIEW_CHECK(iz_ >= 1, "point table z row", iz_, i, m_.ld(), m_.ncols());
    return m_(iz_, i);
  }
  // Row r of point i, for the rows beyond x, y and z.
  T& operator()(i64 r, i64 i) const { return m_(r, i); }
  const Mat<T>& table() const { return m_; }
  // The table itself, for helpers that take it with its row numbers.
  operator const Mat<T>&() const { return m_; }

 private:
  Mat<T> m_;
  i64 ix_ = 1, iy_ = 2, iz_ = 0;
};

// Whether a point table holds (x, y) pairs: LD 2, x in row 1, y in row 2
// (the contour Booleans' tables). Long passes over such a table read it
// through layout_view<true>, a view made with these rows as constants, which
// spares the index arithmetic of every read; the values read are those of
// the general view, layout_view<false>, the twin the tests compare it with.
constexpr bool is_pairs_layout(i64 ld, i64 ix, i64 iy) { return ld == 2 && ix == 1 && iy == 2; }
template <bool kPairs, class T>
[[gnu::always_inline]] inline PointView<T> layout_view(T* pt, i64 ld, i64 ix, i64 iy) {
  if constexpr (kPairs)
    return PointView<T>(pt, 2, 1, 2);
  else
    return PointView<T>(pt, ld, ix, iy);
}

// Convenience constructors.
template <class T>
constexpr Vec<T> vec(T* data, i64 n) {
  return Vec<T>(data, n);
}
template <class T>
constexpr Mat<T> mat(T* data, i64 ld, i64 ncols) {
  return Mat<T>(data, ld, ncols);
}

}  // namespace tarvik
