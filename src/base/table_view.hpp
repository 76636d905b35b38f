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
#define TARVIK_VIEW_CHECK(cond, what, r, c, nr, nc) \
  do {                                              \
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

// Convenience constructors.
template <class T>
constexpr Vec<T> vec(T* data, i64 n) { return Vec<T>(data, n); }
template <class T>
constexpr Mat<T> mat(T* data, i64 ld, i64 ncols) { return Mat<T>(data, ld, ncols); }

}  // namespace tarvik
