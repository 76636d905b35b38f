// Byte-derived arguments for the libFuzzer targets.
//
// Each target reads its arguments from the fuzzer's bytes through Input:
// points on a small lattice (so that duplicates, collinear runs and touching
// segments are common), counts and capacities from 0 to a little above what
// a call needs, and now and then a hostile value (NaN, infinities, 1e300,
// the no-value markers, numbers outside the tables). Caller arrays are
// Array<T>: heap blocks of the declared size with poisoned guard cells past
// it, so that AddressSanitizer reports any access past their end.
#pragma once

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <limits>
#include <memory>
#include <utility>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define FUZZ_HAS_ASAN 1
#endif
#endif
#ifndef FUZZ_HAS_ASAN
#define FUZZ_HAS_ASAN 0
#endif
#if defined(__SANITIZE_ADDRESS__) || FUZZ_HAS_ASAN
#include <sanitizer/asan_interface.h>
#endif

namespace fuzz {

// A caller array of n elements (n = 0 gives none), followed by kGuard guard
// cells: filled with a pattern and, under AddressSanitizer, poisoned, so that
// an access past the declared size (a write past a capacity the call was
// given) is reported where it happens, and a write the sanitizer cannot see
// breaks the pattern, which the destructor checks. Past the guard cells the
// heap block ends.
template <class T>
class Array {
 public:
  static constexpr size_t kGuard = 8;
  explicit Array(int64_t n, T fill = T{})
      : n_(n > 0 ? static_cast<size_t>(n) : 0), p_(new T[n_ + kGuard]) {
    std::fill(p_.get(), p_.get() + n_, fill);
    std::memset(static_cast<void*>(p_.get() + n_), kPattern, kGuard * sizeof(T));
    guard(true);
  }
  Array(Array&& o) noexcept : n_(o.n_), p_(std::move(o.p_)) { o.n_ = 0; }
  Array& operator=(Array&& o) noexcept {
    if (this != &o) {
      release();
      n_ = o.n_;
      p_ = std::move(o.p_);
      o.n_ = 0;
    }
    return *this;
  }
  Array(const Array&) = delete;
  Array& operator=(const Array&) = delete;
  ~Array() { release(); }

  T* data() { return p_.get(); }
  const T* data() const { return p_.get(); }
  size_t size() const { return n_; }
  T& operator[](size_t i) { return p_[i]; }
  const T& operator[](size_t i) const { return p_[i]; }

  // The guard cells hold their pattern.
  bool intact() const {
    if (!p_) return true;
    guard(false);
    const auto* g = reinterpret_cast<const unsigned char*>(p_.get() + n_);
    bool ok = true;
    for (size_t i = 0; i < kGuard * sizeof(T); ++i) ok = ok && g[i] == kPattern;
    guard(true);
    return ok;
  }

 private:
  static constexpr unsigned char kPattern = 0xA5;
  void guard(bool on) const {
#if defined(__SANITIZE_ADDRESS__) || FUZZ_HAS_ASAN
    const void* g = p_.get() + n_;
    if (on)
      ASAN_POISON_MEMORY_REGION(g, kGuard * sizeof(T));
    else
      ASAN_UNPOISON_MEMORY_REGION(g, kGuard * sizeof(T));
#else
    (void)on;
#endif
  }
  void release() {
    if (!p_) return;
    if (!intact()) {
      std::fprintf(stderr, "broken promise: a write past the end of a caller array\n");
      std::abort();
    }
    guard(false);
    p_.reset();
  }
  size_t n_;
  std::unique_ptr<T[]> p_;
};

// Element (r, c) (1-based) of a column-major table of ld rows.
template <class T>
T& at(Array<T>& a, int32_t ld, int32_t r, int32_t c) {
  return a[static_cast<size_t>(c - 1) * static_cast<size_t>(ld) + static_cast<size_t>(r - 1)];
}

class Input {
 public:
  Input(const uint8_t* data, size_t size) : fdp_(data, size) {}

  size_t remaining() { return fdp_.remaining_bytes(); }

  // An integer in lo..hi.
  int32_t range(int32_t lo, int32_t hi) { return fdp_.ConsumeIntegralInRange<int32_t>(lo, hi); }
  // True about once in `n` draws (never once the bytes are used up).
  bool one_in(int32_t n) { return remaining() > 0 && range(0, n - 1) == 0; }
  bool coin() { return fdp_.ConsumeBool(); }

  template <class T>
  T pick(std::initializer_list<T> values) {
    const int32_t k = range(0, static_cast<int32_t>(values.size()) - 1);
    return *(values.begin() + k);
  }

  // A real no caller should pass, or one at the edge of what is meant.
  double hostile_real() {
    const double inf = std::numeric_limits<double>::infinity();
    return pick<double>({std::numeric_limits<double>::quiet_NaN(), inf, -inf, 1e300, -1e300, 1e-300,
                         -1e-300, 0.0, -0.0, -999999.0, -999998.0, 999999.0, 1e9, -1e9, 1e20,
                         std::numeric_limits<double>::max(),
                         std::numeric_limits<double>::denorm_min(), 2147483648.0, -2147483649.0});
  }
  // An integer no caller should pass as a count, number or row.
  int32_t hostile_int() {
    return pick<int32_t>({0, -1, -2, INT32_MIN, INT32_MAX, INT32_MIN + 1, INT32_MAX - 1, 1 << 30,
                          -(1 << 30), 888888888, -888888888, 65536});
  }

  // Position k * step on a lattice of `cells` steps from `origin`, with a
  // small jitter now and then and, when `hostile`, a hostile real once in a
  // while.
  double lattice(int32_t cells, double step, double origin, bool hostile) {
    if (hostile && one_in(64)) return hostile_real();
    double v = origin + step * range(0, cells);
    if (one_in(8)) v += step * 1e-7 * range(-3, 3);
    return v;
  }
  // Any real: lattice-like most of the time, hostile sometimes.
  double real(double lo, double hi, bool hostile) {
    if (hostile && one_in(16)) return hostile_real();
    return fdp_.ConsumeFloatingPointInRange<double>(lo, hi);
  }

  // A count or capacity for a table that needs `need` entries: mostly a
  // little above, sometimes below, and when `hostile` now and then 0 or
  // negative.
  int32_t capacity(int64_t need, bool hostile) {
    if (hostile && one_in(32)) return pick<int32_t>({0, -1, INT32_MIN});
    const int64_t n = std::clamp<int64_t>(need, 0, 1 << 20);
    switch (range(0, 3)) {
      case 0:
        return static_cast<int32_t>(n);
      case 1:
        return static_cast<int32_t>(n + range(1, 4));
      case 2:
        return range(0, static_cast<int32_t>(n));
      default:
        return static_cast<int32_t>(n + range(0, 64));
    }
  }

  // An index into 1..n, or when `hostile` now and then one outside it.
  int32_t index(int32_t n, bool hostile) {
    if (hostile && one_in(16)) {
      return pick<int32_t>({0, -1, n + 1, n + 2, -n, INT32_MIN, INT32_MAX});
    }
    return n >= 1 ? range(1, n) : 0;
  }

  // The layout of a point table: the caller's array has `stride` rows per
  // point with x in row x_row, y in y_row and z in z_row (0: none); ld, ix,
  // iy, iz are what the call passes. When `hostile`, now and then one of
  // them is a value the export must refuse (a row outside 1..ld, ld < 1).
  struct Rows {
    int32_t ld, ix, iy, iz;
    int32_t stride, x_row, y_row, z_row;
  };
  Rows rows(bool with_z, bool hostile) {
    Rows r{};
    r.stride = with_z ? range(3, 4) : range(2, 4);
    r.x_row = 1;
    r.y_row = 2;
    r.z_row = with_z ? r.stride : 0;
    if (r.stride == 4 && coin()) {  // y before x, z in row 3
      r.x_row = 2;
      r.y_row = 1;
      r.z_row = with_z ? 3 : 0;
    }
    r.ld = r.stride;
    r.ix = r.x_row;
    r.iy = r.y_row;
    r.iz = r.z_row;
    if (hostile && one_in(24)) {
      const int32_t bad = pick<int32_t>({0, -1, INT32_MIN, INT32_MAX, r.ld + 1});
      switch (range(0, 3)) {
        case 0:
          r.ld = pick<int32_t>({0, -1, INT32_MIN, 1});
          break;
        case 1:
          r.ix = bad;
          break;
        case 2:
          r.iy = bad;
          break;
        default:
          r.iz = bad == 0 ? -1 : bad;
          break;
      }
    }
    return r;
  }

  // A capacity that the caller's array really has: mostly `need` or a
  // little more, sometimes less; when `hostile`, now and then 0 or negative
  // (the array then has no elements).
  int32_t room(int64_t need, bool hostile) {
    if (hostile && one_in(32)) return pick<int32_t>({0, -1, INT32_MIN});
    return capacity(need, false);
  }

 private:
  FuzzedDataProvider fdp_;
};

// x, y (and z) of a point in the caller's table.
inline double& px(Array<double>& pt, const Input::Rows& r, int32_t p) {
  return at(pt, r.stride, r.x_row, p);
}
inline double& py(Array<double>& pt, const Input::Rows& r, int32_t p) {
  return at(pt, r.stride, r.y_row, p);
}

// Writes points first..last of the table in one of a few shapes: a small
// lattice (duplicates, collinear runs, cocircular quadruples), zigzags (two
// of them crossing each other hundreds of times), survey-like coordinates
// far from the origin, points on one line, points on one circle. Heights are
// small lattice values, now and then the no-value -999999; when `hostile`,
// now and then a hostile real anywhere.
inline void fill_points(Input& in, Array<double>& pt, const Input::Rows& r, int32_t first,
                        int32_t last, bool hostile) {
  const int32_t shape = in.range(0, 6);
  const int32_t cells = in.pick<int32_t>({1, 2, 3, 5, 8, 16, 100});
  const double step = in.pick<double>({1.0, 0.5, 0.001, 10.0, 1e-5});
  const double ox = shape == 3 ? 2500000.0 : in.pick<double>({0.0, -3.0, 0.25});
  const double oy = shape == 3 ? 5600000.0 : in.pick<double>({0.0, 7.0, -0.5});
  for (int32_t p = first; p <= last; ++p) {
    double x = 0.0, y = 0.0;
    const int32_t k = p - first;
    switch (shape) {
      case 1:  // zigzag along x
        x = ox + step * k;
        y = oy + (k % 2 == 0 ? 0.0 : step * cells);
        break;
      case 2:  // zigzag along y, crossing the first
        x = ox + (k % 2 == 0 ? -step : step * (cells + 1));
        y = oy + step * k * 0.37;
        break;
      case 4:  // one line
        x = ox + step * in.range(0, cells);
        y = oy + 0.5 * (x - ox);
        break;
      case 6: {  // two zigzags across each other: polylines through the
                 // first and the second half cross up to (n / 2)^2 times
        const int32_t half = (last - first + 2) / 2;
        const double w = step * cells;
        const double along = w * (k % half) / half;
        const double across = (k % 2 == 0) ? -0.1 * w : 1.1 * w;
        x = ox + (k < half ? along : across);
        y = oy + (k < half ? across : along);
        break;
      }
      case 5: {  // one circle
        const double a = 0.39269908169872414 * in.range(0, 15);
        x = ox + step * cells * std::cos(a);
        y = oy + step * cells * std::sin(a);
        break;
      }
      default:
        x = in.lattice(cells, step, ox, false);
        y = in.lattice(cells, step, oy, false);
        break;
    }
    if (hostile && in.one_in(48)) x = in.hostile_real();
    if (hostile && in.one_in(48)) y = in.hostile_real();
    px(pt, r, p) = x;
    py(pt, r, p) = y;
    if (r.z_row != 0) {
      double z = in.range(0, 20) * 0.5;
      if (in.one_in(12)) z = -999999.0;
      if (hostile && in.one_in(48)) z = in.hostile_real();
      at(pt, r.stride, r.z_row, p) = z;
    }
  }
}

// True when FUZZ_TRACE is set: targets then print the arguments of their
// calls to stderr (replay a finding with FUZZ_TRACE=1 fuzz_<target> <input>).
inline bool tracing() {
  static const bool on = std::getenv("FUZZ_TRACE") != nullptr;
  return on;
}

// Whether a broken promise stops the run: with TARVIK_FUZZ_PROMISES set in
// the environment (CI's short runs and the long runs set it). Without it the
// first few are printed and the run goes on, so that while looking into one
// they do not hide crashes, sanitizer reports and hangs. A write past a
// caller array stops the run always (Array::release).
inline bool promises_stop() {
  static const bool stop = std::getenv("TARVIK_FUZZ_PROMISES") != nullptr;
  return stop;
}

// Reports "broken promise: <what>" when a result breaks what the header
// promises; stops the run where promises_stop().
inline void require(bool ok, const char* what) {
  if (!ok) {
    static int printed = 0;
    if (promises_stop() || printed < 10) {
      std::fprintf(stderr, "broken promise: %s\n", what);
      ++printed;
    }
    if (promises_stop()) std::abort();
  }
}

}  // namespace fuzz
