// Checks of what callers rely on, made by the fuzz targets after a call.
//
// Every caller array of the targets is an Array<T> (fuzz_input.hpp): its
// guard cells past the declared size catch a write past a capacity (or,
// poisoned for AddressSanitizer, any access). The helpers here check the
// rest of the header's promises:
//
//   Watch          caller memory copied before a call: inputs (const
//                  arrays and scalars, and what the header says is only
//                  read) must come back bit for bit; on QX_ARGUMENT_ERROR
//                  the outputs too ("changes nothing").
//   in_range       a count within lo..hi (a count kept on failure, a count
//                  within its capacity on success).
//   rings_closed   every part of a zero-separated list is a ring: at least
//                  four entries, the last equal to the first.
//   entries_within every entry of a list names a point 1..n (or is 0).
//   finite, finite_rows
//                  reals that a status of 0 promises: no NaN, no infinity.
//   tin_named      a triangle table whose vertices name points 1..n and
//                  whose links lie within -nt..nt.
//
// Each takes the export's name; a broken promise stops the run with
// "broken promise: <name>: <what>".
#pragma once

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "fuzz_input.hpp"
#include "tarvik.h"

namespace fuzz {

// Reports "broken promise: <name>: <what>"; stops the run where
// promises_stop().
inline void require(bool ok, const char* name, const char* what) {
  if (!ok) {
    static int printed = 0;
    if (promises_stop() || printed < 10) {
      std::fprintf(stderr, "broken promise: %s: %s\n", name, what);
      ++printed;
    }
    if (promises_stop()) std::abort();
  }
}

// Copies of caller memory before a call: inputs(...) the arrays and scalars
// the call must leave as they are, outputs(...) those it may write (never
// on an argument error). Arrays are Array<T>, a pointer and a count, or a
// scalar by reference.
class Watch {
 public:
  template <class... A>
  Watch& inputs(const A&... a) {
    (add(inputs_, a), ...);
    return *this;
  }
  template <class... A>
  Watch& outputs(const A&... a) {
    (add(outputs_, a), ...);
    return *this;
  }
  template <class T>
  Watch& input(const T* p, int64_t n) {
    add_bytes(inputs_, p, n);
    return *this;
  }
  template <class T>
  Watch& output(const T* p, int64_t n) {
    add_bytes(outputs_, p, n);
    return *this;
  }

  // After the call `name` answered rc: the inputs unchanged, and on
  // QX_ARGUMENT_ERROR the outputs too ("changes nothing").
  void check(int32_t rc, const char* name) const {
    for (size_t k = 0; k < inputs_.size(); ++k)
      require(inputs_[k].same(), name, "an input changed", "input", k);
    if (rc == QX_ARGUMENT_ERROR)
      for (size_t k = 0; k < outputs_.size(); ++k)
        require(outputs_[k].same(), name, "written on an argument error", "output", k);
  }
  // A routine returning a double: NaN is its argument error.
  void check_real(double result, const char* name) const {
    check(std::isnan(result) ? QX_ARGUMENT_ERROR : 0, name);
  }
  // Inputs and outputs alike unchanged (a failure that writes nothing).
  void check_untouched(const char* name) const {
    for (size_t k = 0; k < inputs_.size(); ++k)
      require(inputs_[k].same(), name, "an input changed", "input", k);
    for (size_t k = 0; k < outputs_.size(); ++k)
      require(outputs_[k].same(), name, "written on a failure that writes nothing", "output", k);
  }

 private:
  struct Region {
    const void* p;
    std::vector<unsigned char> bytes;
    bool same() const { return bytes.empty() || std::memcmp(p, bytes.data(), bytes.size()) == 0; }
    // The first byte that differs (for the report).
    size_t first_change() const {
      const auto* b = static_cast<const unsigned char*>(p);
      size_t i = 0;
      while (i < bytes.size() && b[i] == bytes[i]) ++i;
      return i;
    }
  };
  // Names the region (its place in inputs(...) or outputs(...), counted
  // from 0, and the byte) before the broken promise stops the run.
  void require(bool ok, const char* name, const char* what, const char* kind, size_t k) const {
    if (!ok) {
      const Region& r = (kind[0] == 'i' ? inputs_ : outputs_)[k];
      std::fprintf(stderr, "%s %zu of the call, byte %zu of %zu\n", kind, k, r.first_change(),
                   r.bytes.size());
      fuzz::require(false, name, what);
    }
  }
  template <class T>
  static void add_bytes(std::vector<Region>& to, const T* p, int64_t n) {
    if (p == nullptr || n <= 0) return;
    const size_t size = static_cast<size_t>(n) * sizeof(T);
    const auto* b = reinterpret_cast<const unsigned char*>(p);
    to.push_back(Region{p, std::vector<unsigned char>(b, b + size)});
  }
  template <class T>
  static void add(std::vector<Region>& to, const Array<T>& a) {
    add_bytes(to, a.data(), static_cast<int64_t>(a.size()));
  }
  template <class T>
  static void add(std::vector<Region>& to, const T& scalar) {
    add_bytes(to, &scalar, 1);
  }
  std::vector<Region> inputs_, outputs_;
};

// lo <= v <= hi.
inline void in_range(int64_t v, int64_t lo, int64_t hi, const char* name, const char* what) {
  require(v >= lo && v <= hi, name, what);
}

// The parts of list(1..count) (zero-separated; empty parts between doubled
// zeros allowed) are closed rings of four or more entries.
inline void rings_closed(const int32_t* list, int32_t count, const char* name) {
  int32_t first = 0;
  for (int32_t i = 0; i <= count; ++i) {
    if (i < count && list[i] != 0) continue;
    const int32_t len = i - first;
    if (len > 0 && !(len >= 4 && list[first] == list[i - 1])) {
      std::fprintf(stderr, "part at %d of %d entries:", first + 1, count);
      for (int32_t k = first; k < i && k < first + 40; ++k) std::fprintf(stderr, " %d", list[k]);
      std::fprintf(stderr, "\n");
      require(false, name, "rings closed");
    }
    first = i + 1;
  }
}
inline void rings_closed(const Array<int32_t>& list, int32_t count, const char* name) {
  if (count > 0 && static_cast<size_t>(count) <= list.size())
    rings_closed(list.data(), count, name);
}

// Every entry of list(1..count) is 0 or a point number 1..n.
inline void entries_within(const int32_t* list, int32_t count, int32_t n, const char* name) {
  for (int32_t i = 0; i < count; ++i)
    require(list[i] >= 0 && list[i] <= n, name, "entries name points");
}

// v(1..n) are numbers (no NaN, no infinity).
inline void finite(const double* v, int64_t n, const char* name, const char* what) {
  for (int64_t i = 0; i < n; ++i) require(std::isfinite(v[i]), name, what);
}
// Rows first..last of columns 1..ncols of a table with ld rows.
inline void finite_rows(const double* t, int32_t ld, int32_t first, int32_t last, int64_t ncols,
                        const char* name, const char* what) {
  for (int64_t c = 0; c < ncols; ++c)
    for (int32_t r = first; r <= last; ++r) require(std::isfinite(t[c * ld + (r - 1)]), name, what);
}

// T(1..nt) names points 1..n (a deleted triangle's first vertex negated
// when `deleted`), NB (when given) lies within -nt..nt.
inline void tin_named(const int32_t* t, const int32_t* nb, int32_t nt, int32_t n, bool deleted,
                      const char* name) {
  for (int64_t j = 0; j < nt; ++j) {
    for (int k = 0; k < 3; ++k) {
      int64_t v = t[3 * j + k];
      if (k == 0 && deleted && v < 0) v = -v;
      require(v >= 1 && v <= n, name, "triangles name points 1..n");
      if (nb != nullptr)
        require(nb[3 * j + k] >= -nt && nb[3 * j + k] <= nt, name, "links within -nt..nt");
    }
  }
}

}  // namespace fuzz
