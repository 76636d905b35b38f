// Moved copies: an export that takes coordinates must answer a figure moved
// by (sx, sy) as it answers the figure itself. Each row of a family's table
// names one export and, one character per argument, which arguments are
// coordinates; the harness runs every case of a row at the origin and moved
// to national-grid coordinates, on the figure as given and on randomly
// jittered copies of it, and expects the same status, every output
// coordinate moved by (sx, sy) and every other output the same, within the
// row's tolerance.
//
// Argument codes (one per argument, in order):
//   '.'  an input that is no coordinate (radius, length, direction, flag,
//        count, capacity, tolerance)
//   'x' 'y'  an input coordinate, moved with the figure
//   'i'  an in-out value that is no coordinate
//   'u' 'v'  an in-out coordinate: moved in, compared moved out
//   'o'  an output that is no coordinate (integers compared exactly)
//   'X' 'Y'  an output coordinate, compared moved
//   'R'  an array of records of points (the row's `records` entry for its
//        position tells which slots are points and how many records count)
//   'a'  an array that holds no coordinates (given by the case or left
//        unwritten), compared exactly for integers and within the tolerance
//        for reals
//   'w'  a work array (given by the case or left unwritten), not compared
//   '-'  an argument the export does not read (a null pointer is passed)
//
// A case gives the values of the inputs and in-out values in argument order
// (integers as doubles) and, where it has them, the contents of its input
// arrays. Output scalars and arrays start with a marker (kU, kUi) that an
// unwritten output keeps in every frame.
//
// Later families add a file of their own with a table and one TEST that
// calls check_table (see alignment.cpp).
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <random>
#include <sstream>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "tarvik.h"

namespace moved {

constexpr int kMaxArgs = 64;
constexpr double kU = 12345.678;      // an output scalar or array slot not written
constexpr int32_t kUi = -77;          // an integer output not written
constexpr std::size_t kArray = 8192;  // entries of an array a case does not give

// The frames: the origin and two national-grid offsets.
inline const std::array<std::array<double, 2>, 3> kFrames = {
    {{0.0, 0.0}, {5e5, 5e6}, {3.5e6, 5.8e6}}};
// Randomly jittered copies of each case.
constexpr int kRandomCopies = 2;

// A record array: the argument position of the array, the values per
// record, the slots (1-based) of each point's x and y, and how many records
// are live after the call: count > 0 the position of an i32 count argument,
// 0 the export's result, -k a fixed k records. Input arrays have their
// records moved over the whole array as given.
struct Records {
  int at = 0;
  int size = 7;
  std::vector<std::pair<int, int>> points = {{1, 2}, {4, 5}, {6, 7}};
  int count = 0;
  // A contour stream of (x, y) pairs instead of records: headers (a marker,
  // then the count n of the points that follow) and the end pair hold no
  // coordinates; count is that of the positions (pairs) written.
  bool stream = false;
  // With local_frame rows: the position of this record's own i32 status; a
  // status other than 0 leaves its points relative to the frame's origin.
  int status = 0;
  // Input points the export uses as scratch: moved in, not compared.
  bool scratch = false;
};

// Every argument of one call, addressed by its 1-based position.
struct Args {
  std::array<std::vector<double>, kMaxArgs + 1> d;
  std::array<std::vector<int32_t>, kMaxArgs + 1> i;
  std::array<std::vector<int8_t>, kMaxArgs + 1> b;

  template <class P>
  P ptr(int k) {
    using T = std::remove_cv_t<std::remove_pointer_t<P>>;
    if constexpr (std::is_same_v<T, double>) {
      return d[k].data();
    } else if constexpr (std::is_same_v<T, int32_t>) {
      return i[k].data();
    } else if constexpr (std::is_same_v<T, int8_t>) {
      return b[k].data();
    } else {
      return nullptr;
    }
  }
};

// What an argument is by its C type: 'd' const double*, 'D' double*, 'i'
// const int32_t*, 'I' int32_t*, 'b' const int8_t*, 'B' int8_t*, 'v' other.
template <class P>
constexpr char type_of() {
  using T = std::remove_pointer_t<P>;
  using U = std::remove_cv_t<T>;
  constexpr bool c = std::is_const_v<T>;
  if constexpr (std::is_same_v<U, double>) return c ? 'd' : 'D';
  if constexpr (std::is_same_v<U, int32_t>) return c ? 'i' : 'I';
  if constexpr (std::is_same_v<U, int8_t>) return c ? 'b' : 'B';
  return 'v';
}

// One export: the C types of its arguments and a call on Args; the result
// as a double (an i32 status converts exactly).
struct Export {
  std::string types;
  double (*call)(Args&) = nullptr;
  bool real_result = false;
};

template <class R, class... P, std::size_t... K>
double invoke(R (*f)(P...), Args& a, std::index_sequence<K...>) {
  return double(f(a.template ptr<P>(int(K) + 1)...));
}

template <auto F>
double call_export(Args& a) {
  return [&]<class R, class... P>(R (*f)(P...)) {
    static_assert(sizeof...(P) <= kMaxArgs);
    return invoke(f, a, std::index_sequence_for<P...>{});
  }(F);
}

template <auto F>
Export ex() {
  return [&]<class R, class... P>(R (*)(P...)) {
    return Export{std::string{type_of<P>()...}, &call_export<F>, std::is_same_v<R, double>};
  }(F);
}

// One figure: the input and in-out values in argument order, and the
// contents of input arrays by position.
struct Case {
  std::vector<double> in;
  std::vector<std::pair<int, std::vector<double>>> arrays = {};
  std::vector<std::pair<int, std::vector<int32_t>>> ints = {};
  std::vector<std::pair<int, std::vector<int8_t>>> bytes = {};  // flag arrays
};

struct Row {
  const char* name;
  Export fn;
  std::string codes;
  std::vector<Case> cases;
  double tol = 1e-6;  // the Part's own tolerance where it searches or stops
  std::vector<Records> records = {};
  double jitter = 1.0;  // the random copies move each input point by up to this
  // A local-origin twin: on a result other than 0 its output points stay
  // relative to its origin point, the same in every frame.
  bool local_frame = false;
};

// Triangulated figures whose jittered copies must keep every triangle
// turning as it turns in the figure: a copy that turns one over holds
// overlapping triangles, no TIN, and what an export answers on it tests
// less than it seems. A case array whose points begin with a kept figure's
// points has the jitter of the corners of any triangle that would turn
// over (or lie flat) held back until none does.
struct Figure {
  std::vector<double> xy;  // the points, x and y
  std::vector<int32_t> t;  // the triangles [3, nt], 1-based point numbers
};
inline std::vector<Figure>& kept_figures() {
  static std::vector<Figure> f;
  return f;
}
inline void keep_turning(Figure f) { kept_figures().push_back(std::move(f)); }

// Concatenates argument codes ("xy." + kElementOut ...).
inline std::string operator""_c(const char* s, std::size_t) { return s; }
// An ElementRecord given (r1, r2, l, x, y, dx, dy) or written.
inline const std::string kElementIn = "...xy..";
inline const std::string kElementOut = "oooXYoo";

// A point table pt[3, cap] of (x, y, z) columns; the columns past the
// given points are zero.
inline std::vector<double> point_table(const std::vector<std::array<double, 3>>& p,
                                       std::size_t cap) {
  std::vector<double> t(3 * std::max(cap, p.size()), 0.0);
  for (std::size_t k = 0; k < p.size(); ++k)
    for (std::size_t r = 0; r < 3; ++r) t[3 * k + r] = p[k][r];
  return t;
}
// An integer list (point numbers, zeros between parts) padded with zeros to
// its capacity.
inline std::vector<int32_t> padded(std::vector<int32_t> v, std::size_t cap) {
  v.resize(std::max(cap, v.size()), 0);
  return v;
}

namespace detail {

inline bool input_code(char c) {
  return c == '.' || c == 'x' || c == 'y' || c == 'i' || c == 'u' || c == 'v';
}
inline bool moved_code(char c) {
  return c == 'x' || c == 'y' || c == 'u' || c == 'v' || c == 'X' || c == 'Y';
}
inline int axis_of(char c) { return (c == 'x' || c == 'u' || c == 'X') ? 0 : 1; }

inline const Records* records_at(const Row& r, int k) {
  for (const Records& g : r.records)
    if (g.at == k) return &g;
  return nullptr;
}

// Markers that stand in place of a coordinate (an unwritten slot, a column
// that ends a part, a contour header, "no value"); they do not move.
inline bool marker(double v) {
  const double a = std::fabs(v);
  return v == kU || a == 1e9 || a == 999999.0 || a == 1e20 || v == QX_BOUNDARY_END_CLOSED ||
         v == -999999999.0 || v == -999999998.0 || v == QX_CONTOUR_OPEN ||
         v == QX_CONTOUR_CLOSED || v == QX_CONTOUR_END;
}

// The arguments of one case in the frame (sx, sy), its input points
// jittered by the given offsets (one per moved input value, in order).
inline Args build(const Row& r, const Case& c, double sx, double sy,
                  const std::vector<double>& jit) {
  Args a;
  const std::string& t = r.fn.types;
  std::size_t next = 0, j = 0;
  auto moved = [&](double v, int axis) {
    const double o = j < jit.size() ? jit[j] : 0.0;
    ++j;
    return (v + o) + (axis == 0 ? sx : sy);
  };
  for (int k = 1; k <= int(t.size()); ++k) {
    const char code = r.codes[std::size_t(k - 1)];
    const char ty = t[std::size_t(k - 1)];
    a.d[k].assign(1, kU);
    a.i[k].assign(1, kUi);
    a.b[k].assign(1, 0);
    if (code == '-') continue;
    if (code == 'R' || code == 'a' || code == 'w') {
      a.d[k].assign(kArray, kU);
      a.i[k].assign(kArray, kUi);
      a.b[k].assign(kArray, 0);
      for (const auto& [pos, vals] : c.arrays)
        if (pos == k) a.d[k] = vals;
      for (const auto& [pos, vals] : c.ints)
        if (pos == k) a.i[k] = vals;
      for (const auto& [pos, vals] : c.bytes)
        if (pos == k) a.b[k] = vals;
      if (const Records* g = records_at(r, k); g != nullptr && !g->stream) {
        bool given = false;
        for (const auto& [pos, vals] : c.arrays) given |= pos == k;
        if (given) {
          std::vector<double>& v = a.d[k];
          for (std::size_t rec = 0; (rec + 1) * std::size_t(g->size) <= v.size(); ++rec)
            for (auto [px, py] : g->points) {
              double& x = v[rec * std::size_t(g->size) + std::size_t(px - 1)];
              double& y = v[rec * std::size_t(g->size) + std::size_t(py - 1)];
              if (marker(x)) continue;  // a column that ends a part
              x = moved(x, 0);
              y = moved(y, 1);
            }
        }
      }
      continue;
    }
    if (!input_code(code)) continue;
    if (next >= c.in.size()) {
      ADD_FAILURE() << r.name << ": the case gives too few inputs";
      return a;
    }
    const double v = c.in[next++];
    if (ty == 'i' || ty == 'I') {
      a.i[k][0] = int32_t(v);
    } else if (ty == 'b' || ty == 'B') {
      a.b[k][0] = int8_t(v);
    } else {
      a.d[k][0] = moved_code(code) ? moved(v, axis_of(code)) : v;
    }
  }
  if (next != c.in.size()) ADD_FAILURE() << r.name << ": the case gives too many inputs";
  return a;
}

// How many values the case moves (the length of a jitter vector).
inline std::size_t moved_inputs(const Row& r, const Case& c) {
  std::size_t n = 0;
  for (char code : r.codes) n += (code == 'x' || code == 'y' || code == 'u' || code == 'v') ? 1 : 0;
  for (const Records& g : r.records)
    for (const auto& [pos, vals] : c.arrays)
      if (pos == g.at) n += 2 * g.points.size() * (vals.size() / std::size_t(g.size));
  return n;
}

// Where the jitter of a case lands: for each kept figure that begins one
// of its arrays (arrays of single-point records), the position in the
// jitter vector of each of the figure's points' x (its y follows), as
// build draws them.
struct KeptIn {
  const Figure* f;
  std::vector<double> xy;       // the points as the case gives them
  std::vector<std::size_t> at;  // their x's position in the jitter vector
};

inline std::vector<KeptIn> kept_in(const Row& r, const Case& c) {
  std::vector<KeptIn> in;
  const std::string& t = r.fn.types;
  std::size_t j = 0;  // the jitter consumed so far, in build's order
  for (int k = 1; k <= int(t.size()) && k <= int(r.codes.size()); ++k) {
    const char code = r.codes[std::size_t(k - 1)];
    const char ty = t[std::size_t(k - 1)];
    if (code == 'R' || code == 'a' || code == 'w') {
      const Records* g = records_at(r, k);
      if (g == nullptr || g->stream) continue;
      const std::vector<double>* vals = nullptr;
      for (const auto& [pos, v] : c.arrays)
        if (pos == k) vals = &v;
      if (vals == nullptr) continue;
      const std::size_t size = std::size_t(g->size);
      std::vector<std::size_t> first;  // per record, the jitter of its first point
      for (std::size_t rec = 0; (rec + 1) * size <= vals->size(); ++rec) {
        first.push_back(j);
        for (auto [px, py] : g->points)
          if (!marker((*vals)[rec * size + std::size_t(px - 1)])) j += 2;
      }
      if (g->points.size() != 1) continue;
      const std::size_t px = std::size_t(g->points[0].first - 1),
                        py = std::size_t(g->points[0].second - 1);
      for (const Figure& f : kept_figures()) {
        const std::size_t m = f.xy.size() / 2;
        bool same = m <= first.size();
        for (std::size_t q = 0; q < m && same; ++q)
          same = (*vals)[q * size + px] == f.xy[2 * q] && (*vals)[q * size + py] == f.xy[2 * q + 1];
        if (same)
          in.push_back(
              {&f, f.xy, std::vector<std::size_t>(first.begin(), first.begin() + long(m))});
      }
      continue;
    }
    if (input_code(code) && ty != 'i' && ty != 'I' && ty != 'b' && ty != 'B' && moved_code(code))
      ++j;
  }
  return in;
}

// Keeps every triangle of the kept figures turning as it turns in the
// figure: while one turns over or lies flat in the jittered copy, the
// jitter of its three corners is halved (to nothing at the last). Thin
// triangles only hold their corners back; the rest of the copy keeps its
// jitter. Returns how many corners were held back.
inline int hold_back(const std::vector<KeptIn>& kept, std::vector<double>& jit) {
  int held = 0;
  for (const KeptIn& k : kept) {
    const std::vector<int32_t>& t = k.f->t;
    auto x = [&](std::size_t i) { return k.xy[2 * i] + jit[k.at[i]]; };
    auto y = [&](std::size_t i) { return k.xy[2 * i + 1] + jit[k.at[i] + 1]; };
    auto turn = [](double ax, double ay, double bx, double by, double cx, double cy) {
      return (bx - ax) * (cy - ay) - (by - ay) * (cx - ax);
    };
    for (bool again = true; again;) {
      again = false;
      for (std::size_t q = 0; q + 2 < t.size(); q += 3) {
        const std::size_t c[3] = {std::size_t(t[q] - 1), std::size_t(t[q + 1] - 1),
                                  std::size_t(t[q + 2] - 1)};
        const double was = turn(k.xy[2 * c[0]], k.xy[2 * c[0] + 1], k.xy[2 * c[1]],
                                k.xy[2 * c[1] + 1], k.xy[2 * c[2]], k.xy[2 * c[2] + 1]);
        const double is = turn(x(c[0]), y(c[0]), x(c[1]), y(c[1]), x(c[2]), y(c[2]));
        if (is != 0.0 && (is > 0.0) == (was > 0.0)) continue;
        for (const std::size_t i : c)
          for (std::size_t a = 0; a < 2; ++a) {
            // Halved on the jitter's grid of 2^-20; its last step is 0.
            double& o = jit[k.at[i] + a];
            o = std::ldexp(std::trunc(std::ldexp(o, 19)), -20);
          }
        held += 3;
        again = true;
      }
    }
  }
  return held;
}

// Figures lie within some hundreds of metres of the origin. A point an
// export puts farther out (the centre of a circle that has grown nearly
// into a line) is reached over a lever that multiplies the rounding of the
// moved inputs (1e-9 at national-grid values): its tolerance grows with its
// distance, tol for every kLever metres.
constexpr double kLever = 100.0;

// |got - shift - want| within tol for coordinates, within tol relative to
// the magnitude for other reals; markers and unwritten slots equal.
inline bool close(double got, double want, double shift, double tol, bool coordinate) {
  if (std::isnan(got) && std::isnan(want)) return true;
  if (got == want && (marker(want) || shift == 0.0)) return true;
  if (!coordinate) return std::fabs(got - want) <= tol * std::fmax(1.0, std::fabs(want));
  return std::fabs((got - shift) - want) <= tol * std::fmax(1.0, std::fabs(want) / kLever);
}

struct Worst {
  int failures = 0;
  std::string status;  // status changes, origin -> moved
  double dev = 0.0;
  std::string where;
};

inline void note(Worst& w, double dev, const std::string& where) {
  if (dev > w.dev) {
    w.dev = dev;
    w.where = where;
  }
}

// Compares the moved call (got, frame s) with the call at the origin (want).
inline void compare(const Row& r, const Args& got, const Args& want, double sx, double sy,
                    double res_got, double res_want, const std::string& where, Worst& worst) {
  const std::string& t = r.fn.types;
  if (r.fn.real_result) {
    EXPECT_TRUE(close(res_got, res_want, 0.0, r.tol, false))
        << where << ": result " << res_got << ", at the origin " << res_want;
  } else {
    EXPECT_EQ(res_got, res_want) << where << ": status";
    if (res_got != res_want) {
      ++worst.failures;
      worst.status += " " + std::to_string(int(res_want)) + "->" + std::to_string(int(res_got));
    }
  }
  if (res_got != res_want && !r.fn.real_result) return;
  for (int k = 1; k <= int(t.size()); ++k) {
    const char code = r.codes[std::size_t(k - 1)];
    const char ty = t[std::size_t(k - 1)];
    const std::string at = where + ", argument " + std::to_string(k);
    if (code == 'w' || code == '-') continue;
    if (ty == 'I' || ty == 'i') {
      EXPECT_EQ(got.i[k], want.i[k]) << at;
      continue;
    }
    if (ty == 'B' || ty == 'b') {
      EXPECT_EQ(got.b[k], want.b[k]) << at;
      continue;
    }
    if (ty != 'D' || code == 'w' || code == '-') continue;
    const std::vector<double>& g = got.d[k];
    const std::vector<double>& w = want.d[k];
    if (g.size() != w.size()) {
      ADD_FAILURE() << at << ": array sizes differ";
      continue;
    }
    // Which slots of an array hold points of live records (0 x, 1 y), no
    // coordinate (-1) or nothing promised (-2).
    std::vector<int> axis(g.size(), -1);
    if (const Records* rec = records_at(r, k); rec != nullptr && rec->stream) {
      std::size_t live = res_want > 0 ? std::size_t(res_want) : std::size_t(-res_want);
      live = std::min(live, g.size() / 2);
      for (std::size_t q = 2 * live; q < g.size(); ++q) axis[q] = -2;
      for (std::size_t q = 0; q + 1 < 2 * live;) {
        const double head = w[q];
        if (head == QX_CONTOUR_OPEN || head == QX_CONTOUR_CLOSED) {
          const std::size_t pts = std::size_t(std::max(0.0, w[q + 1]));
          q += 2;
          for (std::size_t j = 0; j < pts && q + 1 < 2 * live; ++j, q += 2) {
            axis[q] = 0;
            axis[q + 1] = 1;
          }
        } else {
          q += 2;  // the end pair
        }
      }
    } else if (const Records* rec = records_at(r, k); rec != nullptr && rec->scratch) {
      std::fill(axis.begin(), axis.end(), -2);
    } else if (const Records* rec = records_at(r, k); rec != nullptr) {
      // Records that stay in the twin's frame are compared as they are.
      const bool relative =
          r.local_frame && (res_want != 0 || (rec->status > 0 && want.i[rec->status][0] != 0));
      std::size_t live = g.size() / std::size_t(rec->size);
      if (rec->count > 0) live = std::size_t(std::max(0, want.i[rec->count][0]));
      if (rec->count == 0 && res_want > 0) live = std::size_t(res_want);
      if (rec->count < 0) live = std::size_t(-rec->count);
      // Slots past the live records hold nothing the export promises.
      for (std::size_t q = live * std::size_t(rec->size); q < g.size(); ++q) axis[q] = -2;
      for (std::size_t q = 0; q < live && (q + 1) * std::size_t(rec->size) <= g.size(); ++q) {
        const std::size_t at = q * std::size_t(rec->size);
        // A record whose first x is a marker ends a part: it holds nothing
        // but the marker (a table that takes such columns in as points
        // leaves the rest of them to the export). A later point whose x is
        // a marker holds no point: its slots compare as plain values.
        if (marker(w[at + std::size_t(rec->points.front().first - 1)])) {
          for (std::size_t k = at; k < at + std::size_t(rec->size); ++k) axis[k] = -2;
          axis[at + std::size_t(rec->points.front().first - 1)] = -1;
          continue;
        }
        for (auto [px, py] : rec->points) {
          const bool none = marker(w[at + std::size_t(px - 1)]);
          axis[at + std::size_t(px - 1)] = none ? -1 : relative ? 2 : 0;
          axis[at + std::size_t(py - 1)] = none ? -1 : relative ? 2 : 1;
        }
      }
    } else if (moved_code(code)) {
      axis[0] = r.local_frame && res_want != 0 ? 2 : axis_of(code);
    }
    for (std::size_t q = 0; q < g.size(); ++q) {
      if (axis[q] == -2) continue;
      const bool coord = axis[q] >= 0;  // 2: a coordinate that does not move
      const double shift = axis[q] == 0 ? sx : axis[q] == 1 ? sy : 0.0;
      const double dev = coord ? std::fabs((g[q] - shift) - w[q])
                               : std::fabs(g[q] - w[q]) / std::fmax(1.0, std::fabs(w[q]));
      const std::string slot = at + (g.size() > 1 ? "[" + std::to_string(q + 1) + "]" : "");
      if (!close(g[q], w[q], shift, r.tol, coord)) {
        ADD_FAILURE() << slot << (coord ? " (coordinate)" : "") << ": " << g[q]
                      << " less the shift " << shift << " is off the origin's " << w[q] << " by "
                      << dev;
        ++worst.failures;
      }
      if (!(g[q] == w[q] && marker(w[q])) && std::isfinite(dev)) note(worst, dev, slot);
    }
  }
}

}  // namespace detail

// Runs every case of every row (and kRandomCopies jittered copies of each)
// in each frame against the same case at the origin. With the environment
// variable MOVED_REPORT set, prints each row's largest deviation.
inline void check_table(const std::vector<Row>& rows) {
  const bool report = std::getenv("MOVED_REPORT") != nullptr;
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    if (r.codes.size() != r.fn.types.size()) {
      ADD_FAILURE() << r.name << ": " << r.codes.size() << " codes for " << r.fn.types.size()
                    << " arguments";
      continue;
    }
    detail::Worst worst;
    std::string statuses;
    int held = 0;  // triangle corners whose jitter was held back
    std::mt19937_64 rng(std::hash<std::string>{}(r.name));
    std::uniform_real_distribution<double> unit(-1.0, 1.0);
    for (std::size_t ci = 0; ci < r.cases.size(); ++ci) {
      const Case& c = r.cases[ci];
      for (int copy = 0; copy <= kRandomCopies; ++copy) {
        // Offsets on a grid of 2^-20, so that the moved inputs are exact.
        std::vector<double> jit(detail::moved_inputs(r, c), 0.0);
        if (copy > 0) {
          for (double& o : jit)
            o = std::ldexp(std::round(std::ldexp(unit(rng) * r.jitter, 20)), -20);
          held += detail::hold_back(detail::kept_in(r, c), jit);
        }
        Args origin = detail::build(r, c, 0.0, 0.0, jit);
        const double res0 = r.fn.call(origin);
        statuses += (copy == 0 ? " " : "/") + std::to_string(res0).substr(0, 6);
        for (std::size_t f = 1; f < kFrames.size(); ++f) {
          const double sx = kFrames[f][0], sy = kFrames[f][1];
          Args moved_args = detail::build(r, c, sx, sy, jit);
          const double res = r.fn.call(moved_args);
          std::ostringstream where;
          where << r.name << " case " << ci + 1 << (copy > 0 ? " copy " + std::to_string(copy) : "")
                << " at (" << sx << ", " << sy << ")";
          detail::compare(r, moved_args, origin, sx, sy, res, res0, where.str(), worst);
        }
      }
    }
    if (report)
      std::cout << r.name << " (status at the origin" << statuses << "): largest deviation "
                << worst.dev << " at " << worst.where
                << (held > 0 ? "; jitter held back at " + std::to_string(held) + " corners" : "")
                << (worst.failures > 0 ? "; FAILS " + std::to_string(worst.failures) + worst.status
                                       : "")
                << "\n";
  }
}

}  // namespace moved
