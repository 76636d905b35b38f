// Running a construction in a local frame: the given points are translated
// so that one of them (the origin point O) becomes (0, 0), the construction
// runs on those values, and on success its output points are translated back
// by O. Large survey coordinates (millions of metres) lose digits in the
// constructions' intermediate products; relative to a nearby given point
// they do not.
//
// A construction is described by a ShiftLayout: which of its arguments
// (1-based positions in its argument list) are the origin, the other input
// points and the output points, and which record lists and single records
// carry points. run_in_local_frame() applies a layout to any construction
// whose inputs are passed by value and outputs by reference: the inputs it
// moves are its own copies, so the caller's values are never touched.
#pragma once

#include <array>
#include <type_traits>

#include "alignment/tangent/tangent.hpp"

namespace tarvik {

// ---- translation primitives -------------------------------------------------

// x = x + dx, y = y + dy.
void LOC_TRANSLATE(f64& x, f64& y, f64 dx, f64 dy);

// Which slots of a record hold points (the x of each; y follows).
struct RecordShape {
  i32 size = 0;                 // values per record
  std::array<i32, 5> points{};  // slot of each point's x (0 ends the list)
};

// TangentCircleRecord: centre (1-2) and both touching points (4-5, 6-7).
inline constexpr RecordShape kCircleRecordShape{tc::kSize, {tc::kCX, tc::kT1X, tc::kT2X}};
// Clothoid-arc solution between two circles, 15 values: the clothoid's start
// (4-5), its end where the arc starts (8-9), the arc's contact with circle 2
// (10-11).
inline constexpr RecordShape kClothoidArcRecordShape{15, {4, 8, 10}};
// Transition from an element through a circle: the start points of its two
// elements (4-5, 11-12), the circle's centre (15-16), the end of clothoid 1
// (17-18) and the start of clothoid 2 (19-20); 21 values, 23 for the egg
// form (its last two values are no points).
inline constexpr RecordShape kCircleTransitionShape{21, {4, 11, 15, 17, 19}};
inline constexpr RecordShape kEggTransitionShape{23, {4, 11, 15, 17, 19}};

// Translates the points of records 1..n of a list of records of the given
// shape; n <= 0 does nothing.
void LOC_TRANSLATE_RECORDS(f64* records, i32 n, const RecordShape& shape, f64 dx, f64 dy);
// The same for the three kinds of record the local-origin entries move.
void LOC_TRANSLATE_CIRCLE_LIST(f64* records, i32 n, f64 dx, f64 dy);
void LOC_TRANSLATE_A83_RECORDS(f64* records, i32 n, f64 dx, f64 dy);
void LOC_TRANSLATE_CA5_RECORD(f64* record, f64 dx, f64 dy);

// ---- layouts ----------------------------------------------------------------

// Points that carry records: a list (count = position of its i32 count,
// written by the construction) or a single record (count = 0), translated
// only when its i32 status (position status, 0 for none) is 0.
struct ShiftRecords {
  i32 at = 0;  // position of the f64 array (0: unused)
  RecordShape shape{};
  i32 count = 0;
  i32 status = 0;
};

// Argument positions (1-based, the position of each point's x; its y is the
// next argument). Unused slots are 0.
struct ShiftLayout {
  i32 origin = 0;            // O, an input point
  std::array<i32, 4> in{};   // the other input points
  std::array<i32, 4> out{};  // output points, moved back on success
  std::array<ShiftRecords, 2> records{};
};

namespace detail {

// What an argument of a construction is, by its C++ type.
enum class ArgKind { kRealIn, kRealOut, kArray, kIntIn, kIntOut, kOther };

template <class P>
constexpr ArgKind arg_kind() {
  if constexpr (std::is_same_v<P, f64>) return ArgKind::kRealIn;
  if constexpr (std::is_same_v<P, f64&>) return ArgKind::kRealOut;
  if constexpr (std::is_same_v<P, f64*>) return ArgKind::kArray;
  if constexpr (std::is_same_v<P, i32>) return ArgKind::kIntIn;
  if constexpr (std::is_same_v<P, i32&>) return ArgKind::kIntOut;
  return ArgKind::kOther;
}

// True when every position of the layout names an argument of the right
// kind: input points by value (so moving them touches only copies), output
// points and counts and statuses by reference, records as arrays.
template <std::size_t N>
consteval bool layout_fits(const ShiftLayout& L, const std::array<ArgKind, N>& kinds) {
  auto is = [&](i32 pos, ArgKind k) { return pos >= 1 && pos <= i32(N) && kinds[pos - 1] == k; };
  auto point = [&](i32 pos, ArgKind k) { return is(pos, k) && is(pos + 1, k); };
  if (!point(L.origin, ArgKind::kRealIn)) return false;
  for (i32 p : L.in) {
    if (p != 0 && !point(p, ArgKind::kRealIn)) return false;
  }
  for (i32 p : L.out) {
    if (p != 0 && !point(p, ArgKind::kRealOut)) return false;
  }
  for (const ShiftRecords& r : L.records) {
    if (r.at == 0) continue;
    if (!is(r.at, ArgKind::kArray)) return false;
    if (r.count != 0 && !is(r.count, ArgKind::kIntOut)) return false;
    if (r.status != 0 && !is(r.status, ArgKind::kIntOut)) return false;
  }
  return true;
}

// One argument seen through its kind.
struct ArgRef {
  f64* real = nullptr;
  f64* array = nullptr;
  i32* integer = nullptr;
  explicit ArgRef(f64& v) : real(&v) {}
  explicit ArgRef(f64* p) : array(p) {}
  explicit ArgRef(i32& v) : integer(&v) {}
};

template <class A>
ArgRef arg_ref(A& a) {
  if constexpr (std::is_pointer_v<A>) {
    return ArgRef(static_cast<f64*>(a));
  } else {
    return ArgRef(a);
  }
}

}  // namespace detail

// Runs body(args...) in the frame of the layout's origin point: the input
// points among args (copies held by the caller of this routine) are moved by
// -O, O taken before anything moves; after the call, only when it returned
// 0, the output points and the records are moved by +O (a record list over
// the count the construction wrote, a single record when its own status is
// also 0). Any other result leaves the outputs as the construction left
// them, relative to O. Returns the construction's result.
template <ShiftLayout L, class Body, class... A>
i32 run_in_local_frame(Body body, A&... args) {
  const std::array<detail::ArgRef, sizeof...(A)> refs{detail::arg_ref(args)...};
  const Vec<const detail::ArgRef> arg(refs.data(), i64(refs.size()));
  auto x = [&](i32 pos) -> f64& { return *arg(pos).real; };
  auto y = [&](i32 pos) -> f64& { return *arg(pos + 1).real; };

  const f64 dx = -x(L.origin);
  const f64 dy = -y(L.origin);
  LOC_TRANSLATE(x(L.origin), y(L.origin), dx, dy);
  for (const i32 p : L.in) {
    if (p != 0) LOC_TRANSLATE(x(p), y(p), dx, dy);
  }

  const i32 result = body(args...);
  if (result != 0) return result;

  const f64 bx = -dx;
  const f64 by = -dy;
  for (const i32 p : L.out) {
    if (p != 0) LOC_TRANSLATE(x(p), y(p), bx, by);
  }
  for (const ShiftRecords& r : L.records) {
    if (r.at == 0) continue;
    if (r.status != 0 && *arg(r.status).integer != 0) continue;
    const i32 n = r.count != 0 ? *arg(r.count).integer : 1;
    LOC_TRANSLATE_RECORDS(arg(r.at).array, n, r.shape, bx, by);
  }
  return result;
}

// The local-frame twin of a construction Body: the same signature, run
// through run_in_local_frame with layout L (checked against the signature
// when instantiated).
template <auto Body, ShiftLayout L>
struct LocalFrame;

template <class... P, i32 (*Body)(P...), ShiftLayout L>
struct LocalFrame<Body, L> {
  static_assert(
      detail::layout_fits(L, std::array<detail::ArgKind, sizeof...(P)>{detail::arg_kind<P>()...}),
      "a layout position does not name an argument of its kind");
  static i32 run(P... p) { return run_in_local_frame<L>(Body, p...); }
};

}  // namespace tarvik
