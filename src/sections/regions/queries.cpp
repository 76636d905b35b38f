// Region queries of a traced section and the holes of a region.
#include "sections/regions/queries.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <initializer_list>

#include "base/scratch.hpp"
#include "planar/planar.hpp"

namespace tarvik {

namespace {

i32 nonneg(i32 n) { return n < 0 ? 0 : n; }

// Box of the non-zero entries of list(first..last), grown by margin.
struct Box {
  f64 x0 = 1e300, y0 = 1e300, x1 = -1e300, y1 = -1e300;
  bool meets(const Box& o) const { return x0 <= o.x1 && o.x0 <= x1 && y0 <= o.y1 && o.y0 <= y1; }
};

Box loop_box(const f64* pts, i32 ld, i32 ix, i32 iy, const i32* list, i32 first, i32 last,
             f64 margin) {
  const Vec<const i32> l(list, kUnknownCount);
  const PointView<const f64> p(pts, ld, ix, iy);
  Box b;
  for (i32 j = first; j <= last; ++j) {
    const i32 v = std::abs(l(j));
    if (v == 0) continue;
    if (p.x(v) < b.x0) b.x0 = p.x(v);
    if (p.x(v) > b.x1) b.x1 = p.x(v);
    if (p.y(v) < b.y0) b.y0 = p.y(v);
    if (p.y(v) > b.y1) b.y1 = p.y(v);
  }
  b.x0 -= margin;
  b.y0 -= margin;
  b.x1 += margin;
  b.y1 += margin;
  return b;
}

// The midpoints of the steps (pairs of consecutive non-zero entries) of loop
// row r, in walking order: forwards, or backwards for a loop of positive
// area (the order in which the loop, turned clockwise, would be walked).
// visit(u, v, x, y) returns true to stop.
template <class F>
void each_step_midpoint(const f64* pts, i32 ld, i32 ix, i32 iy, const i32* list, i32 first,
                        i32 last, F&& visit) {
  const Vec<const i32> l(list, kUnknownCount);
  const PointView<const f64> p(pts, ld, ix, iy);
  const bool backwards = RING_AREA_PARTS(pts, ld, ix, iy, list, first, last) > 0.0;
  for (i32 k = 0; k <= last - 1 - first; ++k) {
    const i32 j = backwards ? last - 1 - k : first + k;
    const i32 u = std::abs(l(j)), v = std::abs(l(j + 1));
    if (u == 0 || v == 0) continue;
    if (visit(u, v, (p.x(u) + p.x(v)) * 0.5, (p.y(u) + p.y(v)) * 0.5)) return;
  }
}

// The steps of one loop as a sorted table of point pairs. A step of another
// loop that is also a step of this one has its midpoint on this loop: the
// crossing test answers "on" (or "table full", which the nesting test reads
// alike), provided the step is long against the tolerance (its midpoint is
// then apart from its ends, and level with both or with neither) and its
// coordinates are of survey size. Such steps are passed over without the
// test. Empty (every step tested) when its storage cannot be had.
class LoopSteps {
 public:
  LoopSteps(const f64* pts, i32 ld, i32 ix, i32 iy, const i32* list, i32 first, i32 last, f64 tol)
      : p_(pts, ld, ix, iy), reach_(10.0 * (tol < kTol1e4f ? kTol1e4f : tol)) {
    const i64 n = i64{last} - first;
    if (n < 1 || !keys_.reserve(n)) return;
    const Vec<const i32> l(list, kUnknownCount);
    for (i32 j = first; j <= last - 1; ++j) {
      const i32 u = std::abs(l(j)), v = std::abs(l(j + 1));
      if (u != 0 && v != 0) keys_[n_++] = key(u, v);
    }
    std::sort(keys_.data(), keys_.data() + n_);
  }
  bool on_loop(i32 u, i32 v) const {
    if (n_ == 0 || !std::binary_search(keys_.data(), keys_.data() + n_, key(u, v))) return false;
    const f64 x1 = p_.x(u), y1 = p_.y(u), x2 = p_.x(v), y2 = p_.y(v);
    for (const f64 c : {x1, y1, x2, y2})
      if (!(std::abs(c) < kSurveySize)) return false;
    return std::hypot(x2 - x1, y2 - y1) >= reach_;
  }

 private:
  static constexpr f64 kSurveySize = 1e9;
  static i64 key(i32 u, i32 v) {
    const i64 a = u < v ? u : v, b = u < v ? v : u;
    return (a << 32) | b;
  }
  PointView<const f64> p_;
  f64 reach_;
  Scratch<i64> keys_;
  i64 n_ = 0;
};

// Where loop b lies against loop a, with the steps of each (null: none).
i32 inside_loop(const f64* pts, i32 ld, i32 ix, i32 iy, const i32* list, const i32* table, i32 a,
                i32 b, f64 tol, const LoopSteps* sa, const LoopSteps* sb) {
  const Mat<const i32> t(table, 3, kUnknownCount);
  const i32 fa = t(2, a), la = t(3, a), fb = t(2, b), lb = t(3, b);
  if (lb - fb + 1 < 2) return 3;
  i32 answer = 3;
  each_step_midpoint(pts, ld, ix, iy, list, fb, lb, [&](i32 u, i32 v, f64 mx, f64 my) {
    if (sa != nullptr && sa->on_loop(u, v)) return false;
    const i32 r = PIP_RING(list, fa, la, pts, ld, ix, iy, mx, my, tol);
    if (r == 1) {
      answer = 2;
      return true;
    }
    if (r != 0) return false;  // on loop a, or undecided: the next step of b
    // A point of b outside a: a lies inside b or the two lie apart, as the
    // first midpoint of a that b decides tells.
    answer = 0;
    each_step_midpoint(pts, ld, ix, iy, list, fa, la, [&](i32 s1, i32 s2, f64 nx, f64 ny) {
      if (sb != nullptr && sb->on_loop(s1, s2)) return false;
      const i32 s = PIP_RING(list, fb, lb, pts, ld, ix, iy, nx, ny, tol);
      if (s == 1) answer = 1;
      return s == 0 || s == 1;
    });
    return true;
  });
  return answer;
}

}  // namespace

void EDT_LOOP_INSIDE_LOOP(const f64* pts, i32 ld, i32 ix, i32 iy, const i32* list, const i32* table,
                          i32 a, i32 b, f64 tol, i32& answer) {
  const Mat<const i32> t(table, 3, kUnknownCount);
  const LoopSteps sa(pts, ld, ix, iy, list, t(2, a), t(3, a), tol);
  const LoopSteps sb(pts, ld, ix, iy, list, t(2, b), t(3, b), tol);
  answer = inside_loop(pts, ld, ix, iy, list, table, a, b, tol, &sa, &sb);
}

void EDT_LOOP_INSIDE_LOOP_plain(const f64* pts, i32 ld, i32 ix, i32 iy, const i32* list,
                                const i32* table, i32 a, i32 b, f64 tol, i32& answer) {
  answer = inside_loop(pts, ld, ix, iy, list, table, a, b, tol, nullptr, nullptr);
}

namespace {

void gather_holes(const f64* pts, i32 ld, i32 ix, i32 iy, const i32* list, const i32* table,
                  i32 nloops, i32 row, i32* rows, i32& nrows, f64 tol, bool by_box) {
  const Mat<const i32> t(table, 3, nonneg(nloops));
  const Vec<i32> r(rows, nonneg(nloops) < 1 ? 1 : nonneg(nloops));
  r(1) = row;
  nrows = 1;
  // A loop b can only lie inside a when some midpoint of b does, so loops
  // whose boxes do not meet a's (grown by the crossing test's reach) are
  // passed over: the same answers without the point tests.
  const f64 reach = 2.0 * (tol < kTol1e4f ? kTol1e4f : tol);
  const Box ba = loop_box(pts, ld, ix, iy, list, t(2, row), t(3, row), reach);
  // The steps of the outer loop, once for all the tests (fast path only).
  const LoopSteps sa = by_box ? LoopSteps(pts, ld, ix, iy, list, t(2, row), t(3, row), tol)
                              : LoopSteps(pts, ld, ix, iy, list, 1, 0, tol);
  for (i32 b = 1; b <= nloops; ++b) {
    if (b == row) continue;
    if (RING_AREA_PARTS(pts, ld, ix, iy, list, t(2, b), t(3, b)) < 0.0) continue;
    i32 answer = 0;
    if (by_box) {
      if (!ba.meets(loop_box(pts, ld, ix, iy, list, t(2, b), t(3, b), 0.0))) continue;
      const LoopSteps sb(pts, ld, ix, iy, list, t(2, b), t(3, b), tol);
      answer = inside_loop(pts, ld, ix, iy, list, table, row, b, tol, &sa, &sb);
    } else {
      answer = inside_loop(pts, ld, ix, iy, list, table, row, b, tol, nullptr, nullptr);
    }
    if (answer == 2 && nrows < nloops) r(++nrows) = b;
  }
}

}  // namespace

void EDT_GATHER_HOLES(const f64* pts, i32 ld, i32 ix, i32 iy, const i32* list, const i32* table,
                      i32 nloops, i32 row, i32* rows, i32& nrows, f64 tol) {
  gather_holes(pts, ld, ix, iy, list, table, nloops, row, rows, nrows, tol, true);
}

void EDT_GATHER_HOLES_plain(const f64* pts, i32 ld, i32 ix, i32 iy, const i32* list,
                            const i32* table, i32 nloops, i32 row, i32* rows, i32& nrows, f64 tol) {
  gather_holes(pts, ld, ix, iy, list, table, nloops, row, rows, nrows, tol, false);
}

namespace {

void drop_holes_in_hole(const f64* pts, i32 ld, i32 ix, i32 iy, const i32* list, const i32* table,
                        i32* rows, i32& nrows, i32 p, f64 tol, bool fast) {
  const Vec<i32> r(rows, nonneg(nrows));
  const Mat<const i32> t(table, 3, kUnknownCount);
  const i32 hole = r(p);
  const LoopSteps sh = fast ? LoopSteps(pts, ld, ix, iy, list, t(2, hole), t(3, hole), tol)
                            : LoopSteps(pts, ld, ix, iy, list, 1, 0, tol);
  i32 j = 2;
  while (j <= nrows) {
    if (r(j) == hole) {
      ++j;
      continue;
    }
    i32 answer = 0;
    if (fast) {
      const LoopSteps sj(pts, ld, ix, iy, list, t(2, r(j)), t(3, r(j)), tol);
      answer = inside_loop(pts, ld, ix, iy, list, table, hole, r(j), tol, &sh, &sj);
    } else {
      answer = inside_loop(pts, ld, ix, iy, list, table, hole, r(j), tol, nullptr, nullptr);
    }
    if (answer != 2) {
      ++j;
      continue;
    }
    for (i32 k = j; k <= nrows - 1; ++k) r(k) = r(k + 1);
    --nrows;
  }
}

void drop_nested_holes(const f64* pts, i32 ld, i32 ix, i32 iy, const i32* list, const i32* table,
                       i32* rows, i32& nrows, f64 tol, bool fast) {
  if (nrows < 3) return;
  // Every restart follows a removal, so the scans are bounded by the list.
  i32 p = 2;
  while (p <= nrows && nrows > 2) {
    const i32 before = nrows;
    drop_holes_in_hole(pts, ld, ix, iy, list, table, rows, nrows, p, tol, fast);
    p = nrows < before ? 2 : p + 1;
  }
}

void gather_holes_all(const f64* pts, i32 ld, i32 ix, i32 iy, const i32* list, const i32* table,
                      i32 nloops, i32 row, i32* rows, i32& nrows, f64 tol, bool fast) {
  gather_holes(pts, ld, ix, iy, list, table, nloops, row, rows, nrows, tol, fast);
  drop_nested_holes(pts, ld, ix, iy, list, table, rows, nrows, tol, fast);
}

}  // namespace

void EDT_DROP_HOLES_IN_HOLE(const f64* pts, i32 ld, i32 ix, i32 iy, const i32* list,
                            const i32* table, i32* rows, i32& nrows, i32 p, f64 tol) {
  drop_holes_in_hole(pts, ld, ix, iy, list, table, rows, nrows, p, tol, true);
}

void EDT_DROP_NESTED_HOLES(const f64* pts, i32 ld, i32 ix, i32 iy, const i32* list,
                           const i32* table, i32 nloops, i32* rows, i32& nrows, f64 tol) {
  (void)nloops;
  drop_nested_holes(pts, ld, ix, iy, list, table, rows, nrows, tol, true);
}

void EDT_GATHER_HOLES_ALL(const f64* pts, i32 ld, i32 ix, i32 iy, const i32* list, const i32* table,
                          i32 nloops, i32 row, i32* rows, i32& nrows, f64 tol) {
  gather_holes_all(pts, ld, ix, iy, list, table, nloops, row, rows, nrows, tol, true);
}

i64 EDT_RING_SET_ROOM(const i32* table, i32 nloops) {
  const Mat<const i32> t(table, 3, nonneg(nloops));
  i64 room = 0;
  for (i32 k = 1; k <= nloops; ++k) {
    const i64 len = i64{t(3, k)} - t(2, k) + 2;
    if (len > 0) room += len;
  }
  return room;
}

void EDT_RING_APPEND(const i32* list, const i32* table, i32 r, i32* ring, i32& count) {
  const Mat<const i32> t(table, 3, kUnknownCount);
  const Vec<const i32> l(list, kUnknownCount);
  const Vec<i32> g(ring, kUnknownCount);
  for (i32 j = t(2, r); j <= t(3, r); ++j) g(++count) = l(j);
  g(++count) = 0;
}

i32 EDT_REGION_AT_POINT(const f64* pts, const i32* list, const i32* table, i32 nloops, f64 x, f64 y,
                        i32& code, i32& row) {
  code = 0;
  row = 0;
  if (nloops <= 0) return 1;
  const Mat<const i32> t(table, 3, nloops);
  for (i32 k = 1; k <= nloops; ++k) {
    const f64 area = RING_AREA_PARTS(pts, 2, 1, 2, list, t(2, k), t(3, k));
    if (!(area > -1e9 && area <= 0.0)) continue;
    const i32 r = PIP_RING(list, t(2, k), t(3, k), pts, 2, 1, 2, x, y, kOnLoopTol);
    if (r == 2) {
      code = 0;
      row = 0;
      return 1;
    }
    if (r == 1) {
      code = t(1, k);
      row = k;
    }
  }
  return row != 0 ? 0 : 1;
}

namespace {

void region_at_point_holes(const f64* pts, const i32* list, const i32* table, i32 nloops, f64 x,
                           f64 y, i32* rows, i32& nrows, i32* ring, i32& code, bool by_box) {
  code = 0;
  nrows = 0;
  const Mat<const i32> t(table, 3, nonneg(nloops));
  // The holes of a region lie inside its outer loop (the loops of a section
  // network do not cross), so a point off the outer loop's box, by more
  // than the crossing test's reach, is off every ring of the region: such
  // rows are passed over without gathering their holes.
  const Box at{x, y, x, y};
  for (i32 i = 1; i <= nloops; ++i) {
    if (RING_AREA_PARTS(pts, 2, 1, 2, list, t(2, i), t(3, i)) > 0.0) continue;
    if (by_box && !at.meets(loop_box(pts, 2, 1, 2, list, t(2, i), t(3, i), 4.0 * kRegionTol)))
      continue;
    i32 count = 0;
    EDT_RING_APPEND(list, table, i, ring, count);
    gather_holes_all(pts, 2, 1, 2, list, table, nloops, i, rows, nrows, kRegionTol, by_box);
    const Vec<const i32> r(rows, nrows);
    for (i32 h = 2; h <= nrows; ++h) EDT_RING_APPEND(list, table, r(h), ring, count);
    const i32 where = PIP_RING(ring, 1, count - 1, pts, 2, 1, 2, x, y, kRegionTol);
    if (where == 2) {
      nrows = 0;
      return;
    }
    if (where == 1) {
      code = t(1, i);
      return;
    }
  }
  nrows = 0;
}

}  // namespace

i32 EDT_REGION_AT_POINT_HOLES(const f64* pts, const i32* list, const i32* table, i32 nloops, f64 x,
                              f64 y, i32* rows, i32& nrows, i32* ring, i32& code) {
  region_at_point_holes(pts, list, table, nloops, x, y, rows, nrows, ring, code, true);
  return 0;
}

i32 EDT_REGION_AT_POINT_HOLES_plain(const f64* pts, const i32* list, const i32* table, i32 nloops,
                                    f64 x, f64 y, i32* rows, i32& nrows, i32* ring, i32& code) {
  region_at_point_holes(pts, list, table, nloops, x, y, rows, nrows, ring, code, false);
  return 0;
}

}  // namespace tarvik
