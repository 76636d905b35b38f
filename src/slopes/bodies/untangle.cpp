// Untangling the toe line of a slope pass: where the toe line crosses
// itself (at a sharp concave corner, the toe lines of short segments pass
// each other), the crossing becomes a vertex, and every clockwise loop that
// closes at such a crossing (a swallowtail) is cut out, the faces that stood
// on its toe points meeting at the crossing instead.
#include <cstdlib>

#include "overlay/overlay.hpp"
#include "planar/planar.hpp"
#include "slopes/bodies/pass.hpp"
#include "slopes/bodies/toe_lines.hpp"

namespace tarvik {

namespace {
// The runs whose area decides a loop are gathered in a list of this size.
constexpr i32 kLoopRunCap = 1000;
}  // namespace

i32 SLB_UNTANGLE_TOE(f64* PT, i32& npt, i32 ptcap, i32* toe, i32& ntoe, i32 toecap, i32* toecopy,
                     f64 tol) {
  const Vec<i32> t(toe, toecap);
  const Vec<i32> copy(toecopy, toecap);
  const i32 ncopy = ntoe;
  for (i32 i = 1; i <= ntoe; ++i) copy(i) = t(i);
  if (OVL_NODE_SELF_B(PT, 3, 1, 2, 3, npt, ptcap, toe, ntoe, toecap, tol) != 0) return kToeFailed;
  SLB_UNTANGLE_ROUNDS(PT, toe, ntoe, toecopy, ncopy, ntoe);
  return 0;
}

void SLB_UNTANGLE_ROUNDS(const f64* PT, i32* toe, i32& ntoe, i32* toecopy, i32 ncopy, i32 rounds) {
  for (i32 r = 1; r <= rounds; ++r) {
    const i32 before = ntoe;
    SLB_CUT_ONE_LOOP(PT, toe, ntoe, toecopy, ncopy);
    if (ntoe == before) return;
  }
}

bool SLB_CUT_ONE_LOOP(const f64* PT, i32* toe, i32& ntoe, i32* toecopy, i32 ncopy) {
  SLB_MARK_REPEATS(toe, ntoe);
  if (SLB_NEXT_MARKED(toe, 1, ntoe) == 0) return false;
  i32 p = 0, q = 0, wrap = 0;
  SLB_FIND_LOOP(PT, toe, ntoe, p, q, wrap);
  if (p == 0) return false;  // the marks stay; the next sweep renews them
  const Vec<i32> t(toe, ntoe);
  for (i32 i = 1; i <= ntoe; ++i) t(i) = std::abs(t(i));
  SLB_REMOVE_LOOP(toe, ntoe, p, q, wrap, toecopy, ncopy);
  return true;
}

void SLB_MARK_REPEATS(i32* list, i32 count) {
  // Occurrences counted per point number (the work points number at most
  // kPassPoints); numbers outside that range are counted by a scan.
  static i32 seen[kPassPoints + 1];
  if (count < 1) return;
  const Vec<i32> l(list, count);
  const bool closed = count >= 2 && std::abs(l(1)) == std::abs(l(count));
  const i32 last = closed ? count - 1 : count;
  const auto in_range = [](i32 v) { return v >= 1 && v <= kPassPoints; };
  for (i32 i = 1; i <= last; ++i) {
    const i32 v = std::abs(l(i));
    if (in_range(v)) seen[v] = 0;
  }
  for (i32 i = 1; i <= last; ++i) {
    const i32 v = std::abs(l(i));
    if (in_range(v)) ++seen[v];
  }
  for (i32 i = 1; i <= last; ++i) {
    const i32 v = std::abs(l(i));
    i32 n = 0;
    if (in_range(v)) {
      n = seen[v];
    } else {
      for (i32 j = 1; j <= last && n < 2; ++j) n += std::abs(l(j)) == v ? 1 : 0;
    }
    if (n >= 2) l(i) = -v;
  }
}

void SLB_MARK_REPEATS_plain(i32* list, i32 count) {
  if (count < 1) return;
  const Vec<i32> l(list, count);
  const bool closed = count >= 2 && std::abs(l(1)) == std::abs(l(count));
  const i32 last = closed ? count - 1 : count;
  for (i32 i = 1; i <= last; ++i) {
    bool repeated = false;
    for (i32 j = 1; j <= last && !repeated; ++j)
      repeated = j != i && std::abs(l(j)) == std::abs(l(i));
    if (repeated) l(i) = -std::abs(l(i));
  }
}

i32 SLB_NEXT_MARKED(const i32* list, i32 from, i32 to) {
  const Vec<const i32> l(list, to);
  for (i32 i = from < 1 ? 1 : from; i <= to; ++i)
    if (l(i) < 0) return i;
  return 0;
}

f64 SLB_SUBLIST_AREA(const f64* PT, const i32* list, i32 count, i32 p, i32 q, i32 wrap) {
  static i32 run[kLoopRunCap];
  const Vec<const i32> l(list, count);
  i32 n = 0;
  const auto take = [&](i32 i) {
    if (n >= kLoopRunCap) return false;
    run[n++] = std::abs(l(i));
    return true;
  };
  if (wrap == 0) {
    for (i32 i = p; i <= q; ++i)
      if (!take(i)) return 0.0;
  } else {
    for (i32 i = q; i <= count - 1; ++i)
      if (!take(i)) return 0.0;
    for (i32 i = 1; i <= p; ++i)
      if (!take(i)) return 0.0;
  }
  return RING_AREA(PT, 3, 1, 2, run, 1, n);
}

i32 SLB_LOOP_FORWARD(const f64* PT, const i32* list, i32 count, i32 p, i32 q) {
  const Vec<const i32> l(list, count);
  return std::abs(l(p)) == std::abs(l(q)) && SLB_SUBLIST_AREA(PT, list, count, p, q, 0) < 0.0 ? 1
                                                                                              : 0;
}

i32 SLB_LOOP_WRAP(const f64* PT, const i32* list, i32 count, i32 p, i32 q) {
  const Vec<const i32> l(list, count);
  return std::abs(l(p)) == std::abs(l(q)) && SLB_SUBLIST_AREA(PT, list, count, p, q, 1) < 0.0 ? 1
                                                                                              : 0;
}

void SLB_FIND_LOOP(const f64* PT, const i32* list, i32 count, i32& p, i32& q, i32& wrap) {
  p = q = wrap = 0;
  if (count < 2) return;
  const Vec<const i32> l(list, count);
  const bool closed = std::abs(l(1)) == std::abs(l(count));
  const i32 first = SLB_NEXT_MARKED(list, 1, count);
  if (first == 0) return;
  if (closed) {
    // The last mark before the closing entry, paired with the first one
    // around the end of the ring.
    i32 last = 0;
    for (i32 i = count - 1; i > first && last == 0; --i)
      if (l(i) < 0) last = i;
    if (last != 0 && SLB_LOOP_WRAP(PT, list, count, first, last) == 1) {
      p = first;
      q = last;
      wrap = 1;
      return;
    }
  }
  // Each mark with the next one.
  for (i32 a = first; a != 0;) {
    const i32 b = SLB_NEXT_MARKED(list, a + 1, count);
    if (b == 0) return;
    if (SLB_LOOP_FORWARD(PT, list, count, a, b) == 1) {
      p = a;
      q = b;
      return;
    }
    a = b;
  }
}

void SLB_REPLACE_ALL(i32* list, i32 count, i32 from, i32 to) {
  if (count < 1) return;
  const Vec<i32> l(list, count);
  for (i32 i = 1; i <= count; ++i)
    if (l(i) == from) l(i) = to;
}

void SLB_REMOVE_LOOP(i32* list, i32& count, i32 p, i32 q, i32 wrap, i32* toecopy, i32 ncopy) {
  const Vec<i32> l(list, count);
  const i32 x = std::abs(l(p));
  if (wrap == 0) {
    // The run p..q becomes X.
    for (i32 i = p + 1; i <= q - 1; ++i)
      if (l(i) != x) SLB_REPLACE_ALL(toecopy, ncopy, l(i), x);
    const i32 gone = q - p;
    for (i32 i = q + 1; i <= count; ++i) l(i - gone) = l(i);
    count -= gone;
    return;
  }
  // Around the end: the list keeps p..q, which starts and ends with X.
  for (i32 i = q + 1; i <= count; ++i)
    if (l(i) != x) SLB_REPLACE_ALL(toecopy, ncopy, l(i), x);
  for (i32 i = 1; i <= p - 1; ++i)
    if (l(i) != x) SLB_REPLACE_ALL(toecopy, ncopy, l(i), x);
  for (i32 i = p; i <= q; ++i) l(i - p + 1) = l(i);
  count = q - p + 1;
}

}  // namespace tarvik
