// Local-origin family: every QX_JCS_ entry against its QX_JCL_ twin. The
// figure is drawn near the origin and carried by a far offset (survey
// coordinates, off the integers, now and then hostile); the entry must
// return the twin's result on the inputs less O, give its outputs (plus O on
// the documented points when the result is 0) bit for bit, and leave every
// input as it was. Record lists have exactly the size the header states.
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <type_traits>
#include <utility>
#include <vector>

#include "fuzz_input.hpp"
#include "tarvik.h"

namespace {

using fuzz::Array;
using fuzz::Input;

constexpr int kMaxArgs = 32;

// Every argument of one call by its 1-based position; the record arrays (at
// positions at[0], at[1]) have exactly their documented size.
struct Args {
  double v[kMaxArgs + 1] = {};
  int32_t i[kMaxArgs + 1] = {};
  std::vector<double> rec[2];
  int at[2] = {0, 0};

  template <class P>
  P ptr(int k) {
    if constexpr (std::is_same_v<P, double*>) {
      if (k == at[0]) return rec[0].data();
      if (k == at[1]) return rec[1].data();
      return &v[k];
    } else if constexpr (std::is_same_v<P, const double*>) {
      return &v[k];
    } else {
      return &i[k];
    }
  }
};

template <class... P, std::size_t... K>
int32_t invoke(int32_t (*f)(P...), Args& a, std::index_sequence<K...>) {
  return f(a.template ptr<P>(static_cast<int>(K) + 1)...);
}
template <class... P>
int32_t call(int32_t (*f)(P...), Args& a) {
  static_assert(sizeof...(P) <= kMaxArgs);
  return invoke(f, a, std::index_sequence_for<P...>{});
}
template <auto Jcl, auto Jcs>
int32_t run(bool jcs, Args& a) {
  return call(jcs ? Jcs : Jcl, a);
}
#define TWINS(item) run<QX_JCL_##item, QX_JCS_##item>

// A record array: `size` values a record, points at the slots `points`;
// a list of `records` records (0: as many as TARC_RADIUS_RECORDS_NEEDED of
// the length at position length) with its count at position count, or one
// record (count 0) moved only when its status (position status) is 0.
struct Records {
  int at = 0;
  int size = 7;
  std::vector<int> points = {1, 4, 6};
  int count = 0, records = 0, length = 0, status = 0;
  int capacity = 0;  // position of the list's capacity (its array then holds exactly that)
};

// Documented points: origin, other given points, outputs moved back on 0,
// and the record arrays.
struct Entry {
  Entry(const char* name_, int32_t (*run_)(bool, Args&), int origin_, std::vector<int> in_,
        std::vector<int> out_, std::vector<Records> records_ = {})
      : name(name_),
        run(run_),
        origin(origin_),
        in(std::move(in_)),
        out(std::move(out_)),
        records(std::move(records_)) {}
  const char* name;
  int32_t (*run)(bool, Args&);
  int origin;
  std::vector<int> in, out;
  std::vector<Records> records;
};

const std::vector<Entry>& entries() {
  static const std::vector<Entry> t = {
      {"A1", TWINS(A1), 1, {4}, {12, 19}},
      {"A2", TWINS(A2), 1, {4}, {10, 15}},
      {"A3", TWINS(A3), 1, {4}, {10, 15}},
      {"A2F", TWINS(A2F), 1, {4}, {9, 14}},
      {"A4", TWINS(A4), 1, {4}, {13, 20}},
      {"A5", TWINS(A5), 1, {4}, {13, 20}},
      {"A6", TWINS(A6), 1, {4}, {13, 20}},
      {"A7", TWINS(A7), 1, {4}, {13, 20}},
      {"A8", TWINS(A8), 1, {4}, {14, 18, 20, 27}},
      {"A80", TWINS(A80), 1, {4}, {13, 17, 19}},
      {"A81", TWINS(A81), 1, {4}, {13, 17, 19}},
      {"A83", TWINS(A83), 1, {4}, {}, {{9, 15, {4, 8, 10}, 10, 6, 0, 0, 11}}},
      {"A9", TWINS(A9), 2, {5}, {10, 12, 17}},
      {"A10", TWINS(A10), 1, {3, 5}, {10}},
      {"A11", TWINS(A11), 1, {3}, {11}},
      {"B1", TWINS(B1), 1, {3, 5}, {8, 15, 22}},
      {"B2", TWINS(B2), 1, {3, 5, 7}, {9, 16, 23}},
      {"B3", TWINS(B3), 1, {3, 5, 7}, {9, 16, 23}},
      {"B4", TWINS(B4), 1, {3, 5}, {9, 16, 23}},
      {"B5", TWINS(B5), 1, {3, 5, 7}, {10, 19, 26}},
      {"B7", TWINS(B7), 1, {3, 5}, {9, 18, 25}},
      {"B8", TWINS(B8), 1, {3, 5}, {8, 17, 24}},
      {"B9", TWINS(B9), 1, {3, 5, 7}, {10, 19, 26}},
      {"C1", TWINS(C1), 1, {3, 5}, {8, 10, 12}},
      {"C2", TWINS(C2), 1, {3, 5}, {8, 10, 12}},
      {"C3", TWINS(C3), 1, {3, 5, 10}, {8, 12}},
      {"C4", TWINS(C4), 1, {3, 5, 12}, {8, 10}},
      {"C2P", TWINS(C2P), 1, {3, 5}, {9, 11, 13}},
      {"C3P", TWINS(C3P), 1, {3, 5, 10}, {8, 12}},
      {"C4P", TWINS(C4P), 1, {3, 5, 12}, {8, 10}},
      {"C5", TWINS(C5), 1, {3, 5, 7}, {10, 12, 14}},
      {"CA1", TWINS(CA1), 10, {12, 4, 8}, {}, {{15, 7, {1, 4, 6}, 16, 2}}},
      {"CA2", TWINS(CA2), 10, {4, 8}, {}, {{14, 7, {1, 4, 6}, 15, 2}}},
      {"CA3", TWINS(CA3), 1, {3, 8}, {}, {{14, 7, {1, 4, 6}, 15, 0, 7}}},
      {"CA4", TWINS(CA4), 1, {7}, {}, {{13, 7, {1, 4, 6}, 14, 0, 6}}},
      {"CA5",
       TWINS(CA5),
       8,
       {10, 4, 13},
       {},
       {{16, 21, {4, 11, 15, 17, 19}, 0, 1, 0, 17}, {18, 21, {4, 11, 15, 17, 19}, 0, 1, 0, 19}}},
      {"CA6",
       TWINS(CA6),
       8,
       {4, 12},
       {},
       {{15, 23, {4, 11, 15, 17, 19}, 0, 1, 0, 16}, {17, 23, {4, 11, 15, 17, 19}, 0, 1, 0, 18}}},
  };
  return t;
}

bool same_bits(double a, double b) {
  return std::bit_cast<uint64_t>(a) == std::bit_cast<uint64_t>(b);
}

// A real argument that is not a point: radii, lengths, ratios, tolerances,
// direction components and the in-out values of the constructions.
double scalar(Input& in, bool hostile) {
  if (hostile && in.one_in(8)) return in.hostile_real();
  switch (in.range(0, 2)) {
    case 0:
      return in.pick<double>({0.0, 1e-9, 1.0, 2.5, 10.0, 20.0, 50.0, 80.0, 100.0, 300.0, 600.0,
                              1e20, -1e20, 999999.0, -50.0, -100.0});
    case 1:
      return in.real(-400.0, 400.0, hostile);
    default:
      return in.real(0.0, 1.0, hostile);
  }
}

std::vector<int> inputs_of(const Entry& e) {
  std::vector<int> p = {e.origin};
  p.insert(p.end(), e.in.begin(), e.in.end());
  return p;
}

bool is_point(const std::vector<int>& pts, int k) {
  for (int p : pts) {
    if (k == p || k == p + 1) return true;
  }
  return false;
}

void check(const Entry& e, Input& in, bool hostile) {
  Args world;
  const std::vector<int> given = inputs_of(e);
  for (int k = 1; k <= kMaxArgs; ++k) {
    world.v[k] = is_point(given, k) ? in.lattice(10, 25.0, -125.0, hostile) : scalar(in, hostile);
    world.i[k] = hostile && in.one_in(16) ? in.hostile_int() : in.range(0, 3);
  }
  for (size_t r = 0; r < e.records.size(); ++r) {
    const Records& g = e.records[r];
    // Lengths of the element scans: a few stations.
    if (g.length != 0 && !(hostile && in.one_in(8))) {
      world.v[g.length] = in.pick<double>({0.0, 1e-9, 2.5, 10.0, 40.0});
    }
    int64_t n = g.count == 0 ? 1 : g.records;
    if (g.capacity != 0) {
      world.i[g.capacity] = in.room(g.records, hostile);
      n = std::max<int64_t>(world.i[g.capacity], 0);
    }
    if (n == 0) {
      const double l = world.v[g.length];
      n = (std::isfinite(l) && l >= 0 && l <= 1e5) ? 4 * (static_cast<int64_t>(l) + 2) : 0;
    }
    world.at[r] = g.at;
    world.rec[r].assign(static_cast<size_t>(g.size * n), 4321.0);
  }
  // Carry the figure far out.
  double sx = in.pick<double>({0.0, 3.5e6 + 0.1, -2.7e5, 1.2e7 - 0.3, 6.25e5});
  double sy = in.pick<double>({0.0, 5.8e6 - 0.3, 1.2e7, -4.4e6 + 0.7, 2.5e-3});
  if (hostile && in.one_in(8)) sx = in.hostile_real();
  if (hostile && in.one_in(8)) sy = in.hostile_real();
  for (int p : given) {
    world.v[p] += sx;
    world.v[p + 1] += sy;
  }
  const double ox = world.v[e.origin], oy = world.v[e.origin + 1];
  Args local = world;
  for (int p : given) {
    local.v[p] = world.v[p] - ox;
    local.v[p + 1] = world.v[p + 1] - oy;
  }
  if (fuzz::tracing()) std::fprintf(stderr, "%s O = (%.17g, %.17g)\n", e.name, ox, oy);

  Args got = world;
  const int32_t result = e.run(true, got);
  const int32_t twin = e.run(false, local);
  fuzz::require(result == twin, "QX_JCS_: the twin's result");

  Args want = local;
  for (int p : given) {
    want.v[p] = world.v[p];
    want.v[p + 1] = world.v[p + 1];
  }
  if (result == 0) {
    for (int p : e.out) {
      want.v[p] = local.v[p] + ox;
      want.v[p + 1] = local.v[p + 1] + oy;
    }
    for (size_t r = 0; r < e.records.size(); ++r) {
      const Records& g = e.records[r];
      if (g.status != 0 && local.i[g.status] != 0) continue;
      const int32_t n = g.count != 0 ? local.i[g.count] : 1;
      const size_t size = static_cast<size_t>(g.size);
      fuzz::require(n <= 0 || size * static_cast<size_t>(n) <= want.rec[r].size(),
                    "QX_JCS_: count within the list");
      for (int32_t k = 0; k < n; ++k) {
        for (int slot : g.points) {
          const size_t x = size * static_cast<size_t>(k) + static_cast<size_t>(slot - 1);
          want.rec[r][x] = local.rec[r][x] + ox;
          want.rec[r][x + 1] = local.rec[r][x + 1] + oy;
        }
      }
    }
  }
  for (int k = 1; k <= kMaxArgs; ++k) {
    fuzz::require(same_bits(got.v[k], want.v[k]), "QX_JCS_: a real argument as documented");
    fuzz::require(got.i[k] == want.i[k], "QX_JCS_: an integer argument as documented");
  }
  for (int r = 0; r < 2; ++r) {
    for (size_t k = 0; k < want.rec[r].size(); ++k) {
      fuzz::require(same_bits(got.rec[r][k], want.rec[r][k]),
                    "QX_JCS_: a record value as documented");
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Input in(data, size);
  const bool hostile = in.coin();
  const auto& t = entries();
  const Entry& e = t[static_cast<size_t>(in.range(0, static_cast<int32_t>(t.size()) - 1))];
  check(e, in, hostile);
  return 0;
}
