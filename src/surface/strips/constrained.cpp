// Strip surface of two lines that meet: region rings and the constrained
// triangulation.
#include "surface/strips/constrained.hpp"

#include <algorithm>
#include <cstring>

#include "base/scratch.hpp"
#include "overlay/overlay.hpp"
#include "planar/planar.hpp"
#include "surface/strips/rings.hpp"
#include "surface/strips/strip_lists.hpp"
#include "tin/tin.hpp"

namespace tarvik {

namespace {
constexpr f64 kFarSquared = 1e9;

i32 g_line2_parts[2 * kStripConstrainedParts];
i32 g_ring_list_parts[2 * kStripConstrainedParts];

// v appended to ib(1..NIB); false (nothing written) when ib is full.
bool append(const Vec<i32>& ib, i32& NIB, i32 v) {
  if (NIB >= ib.size()) return false;
  ib(++NIB) = v;
  return true;
}
// Lets callers skip a vertex that already ends the list, so that no edge runs from a vertex to
// itself.
bool ends_with(const Vec<i32>& ib, i32 NIB, i32 v) { return NIB >= 1 && ib(NIB) == v; }
}  // namespace

i32 STP_STRIP_CONSTRAINED(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32& N, i32 NMAX, i32* IL1,
                          i32& NIL1, i32 MIL1, i32* IL2, i32& NIL2, i32 MIL2, i32* T, i32* NB,
                          i32& NT, i32 NTMAX, i32* IB, i32& NIB, i32 MIB, i32* W, f64 TOL) {
  if (NMAX < kStripConstrainedMinPoints) return 1;
  i32 r = detail::strip_closed_checks(PT, LD, IX, IY, IL1, NIL1, IL2, NIL2, TOL);
  if (r != 0) return r;
  i32 st = 0;
  OVL_NODE_BOUNDARIES(PT, LD, IX, IY, N, NMAX, IL1, NIL1, MIL1, IL2, NIL2, MIL2, st, TOL);
  if (st != 0) return st;
  i32 nparts = 0, flag = 0;
  LST_SPLIT_PARTS(IL2, NIL2, g_line2_parts, nparts, kStripConstrainedParts, flag);
  if (flag != 0) return 7;
  NIB = 0;
  for (i32 j = 1; j <= nparts; ++j) {
    STP_PART_RING(PT, LD, IX, IY, IL1, NIL1, IL2, g_line2_parts, nparts, j, IB, NIB, MIB, W, st);
    if (st != 0) return 5;
  }
  const Vec<const i32> ib(IB, MIB > 0 ? MIB : 0);
  while (NIB > 0 && ib(NIB) == 0) --NIB;
  i32 nrings = 0;
  STP_ORIENT_RINGS_CW(PT, LD, IX, IY, IB, NIB, g_ring_list_parts, nrings, kStripConstrainedParts,
                      st);
  if (st != 0) return 7;
  LST_CUT_SHARED_EDGES(IB, NIB, MIB, flag);
  if (flag != 0) return 2;
  if (NIL1 > 0 && NIL2 > 0) {
    OVL_NODE_BOUNDARIES(PT, LD, IX, IY, N, NMAX, IB, NIB, MIB, IL1, NIL1, MIL1, st, TOL);
    if (st != 0) return 2;
    OVL_NODE_BOUNDARIES(PT, LD, IX, IY, N, NMAX, IB, NIB, MIB, IL2, NIL2, MIL2, st, TOL);
    if (st != 0) return 3;
  }
  // One flag per point of the whole table, cleared: the triangulation reads
  // and sets them.
  Scratch<i8> fl(NMAX);
  if (!fl.ok()) return 1;
  std::memset(fl.data(), 0, static_cast<size_t>(NMAX));
  TIN_TRIANGULATE_CONSTRAINED(PT, LD, IX, IY, IZ, N, NMAX, fl.data(), IB, NIB, MIB, TOL, -1.0, T,
                              NB, NT, NTMAX, st);
  if (NT < 0) NT = 0;
  // 5 already means a ring failure here, so the triangulation's own 5 is reported as 1.
  return st == 5 ? 1 : st;
}

// The closed cases are tried first; a mixed case that cannot be built falls back to the
// construction for two open lines. An empty part leaves IB untouched with status 0.
void STP_PART_RING(const f64* PT, i32 LD, i32 IX, i32 IY, i32* A, i32 NA, i32* B, const i32* pairs,
                   i32 nparts, i32 j, i32* IB, i32& NIB, i32 MIB, i32* W, i32& status) {
  status = 0;
  const Mat<const i32> parts(pairs, 2, std::max(nparts, 1));
  const i32 first = parts(1, j), last = parts(2, j);
  if (last < first) return;
  const PointView<const f64> p(PT, LD, IX, IY);
  const Vec<i32> ib(IB, MIB > 0 ? MIB : 0);
  const Vec<const i32> a(A, NA), b(B, last);
  const bool a_closed = detail::strip_closed(A, NA) && NA >= 2;
  const bool b_closed = last > first && b(first) == b(last);
  // 2 means no ring built yet, and is the only value that leads into the open construction below.
  i32 st = 2;
  if (a_closed && b_closed) {
    for (i32 i = 1; i <= NA; ++i)
      if (!append(ib, NIB, a(i))) {
        status = 2;
        return;
      }
    if (!append(ib, NIB, 0)) {
      status = 2;
      return;
    }
    for (i32 i = first; i <= last; ++i)
      if (!append(ib, NIB, b(i))) {
        status = 2;
        return;
      }
    // The whole of IB is checked, including the rings of earlier parts.
    if (RING_VALIDATE(PT, LD, IX, IY, IB, NIB, MIB) != 0) {
      status = 2;
      return;
    }
    st = 0;
  } else if (a_closed) {
    const i32 nib0 = NIB;
    STP_RING_CLOSED_OPEN(PT, LD, IX, IY, A, NA, B, first, last, IB, NIB, MIB, st);
    if (st == 1) {
      status = 2;
      return;
    }
    // The builder may have appended some vertices before giving up, so the list is cut back; a
    // rotation of A it has made stays.
    if (st == 2) NIB = nib0;
  } else if (b_closed) {
    const i32 nib0 = NIB;
    STP_RING_OPEN_CLOSED(PT, LD, IX, IY, A, NA, B, first, last, IB, NIB, MIB, st);
    if (st == 1) {
      status = 2;
      return;
    }
    if (st == 2) NIB = nib0;
  }
  if (st == 2) {
    // Both open: the part, back along line 1 between the vertices seen from
    // its two ends.
    for (i32 i = first; i <= last; ++i)
      if (!append(ib, NIB, b(i))) {
        status = 2;
        return;
      }
    // A fixed tolerance for the crossing test, separate from the driver's TOL.
    const f64 tol = f32(0.001f);
    const i32 bl = b(last), bf = b(first);
    const i32 k = bl < 1 ? 0
                         : STP_NEAREST_VISIBLE(PT, LD, IX, IY, A, NA, B, pairs, nparts, p.x(bl),
                                               p.y(bl), tol);
    const i32 d = bf < 1 ? 0
                         : STP_NEAREST_VISIBLE(PT, LD, IX, IY, A, NA, B, pairs, nparts, p.x(bf),
                                               p.y(bf), tol);
    if (k >= 1 && d >= 1) {
      if (!ends_with(ib, NIB, a(k)) && !append(ib, NIB, a(k))) {
        status = 2;
        return;
      }
      for (i32 i = k - 1; i >= d && d < k; --i)
        if (!append(ib, NIB, a(i))) {
          status = 2;
          return;
        }
    }
    if (!ends_with(ib, NIB, bf) && !append(ib, NIB, bf)) {
      status = 2;
      return;
    }
    i32 flag = 0;
    LST_CUT_SHARED_EDGES(IB, NIB, MIB, flag);
    if (flag != 0) {
      status = 2;
      return;
    }
    i32 nw = 0;
    // The ordered list is built in W and copied back over IB, so W needs room for MIB entries.
    LST_PARTS_ORDER(IB, NIB, W, nw, MIB, flag);
    if (flag != 0) {
      status = 2;
      return;
    }
    std::copy(W, W + nw, IB);
    NIB = nw;
  }
  // The mixed builders write their own closing 0, hence the test against a second one.
  if (!ends_with(ib, NIB, 0) && !append(ib, NIB, 0)) status = 2;
}

void STP_RING_CLOSED_OPEN(const f64* PT, i32 LD, i32 IX, i32 IY, i32* A, i32 NA, const i32* B,
                          i32 first, i32 last, i32* IB, i32& NIB, i32 MIB, i32& status) {
  status = 2;
  const Vec<const i32> a(A, NA), b(B, last);
  const Vec<i32> ib(IB, MIB > 0 ? MIB : 0);
  if (!detail::strip_closed(A, NA) || NA < 2 || last <= first || b(first) == b(last)) return;
  const PointView<const f64> p(PT, LD, IX, IY);
  const i32 bf = b(first), bl = b(last);
  if (bf < 1 || bl < 1) return;
  for (i32 i = first; i <= last; ++i)
    if (!append(ib, NIB, b(i))) return;
  // A is turned to start at its vertex nearest the part's start, so walking back to position 1
  // ends beside bf. The search for k must follow, as the rotation moves positions.
  const i32 j = PTB_NEAREST_IN_RANGE(PT, LD, IX, IY, A, 1, NA, p.x(bf), p.y(bf));
  if (j >= 1) LST_ROTATE_RANGE(A, 1, NA, j);
  i32 k = PTB_NEAREST_IN_RANGE(PT, LD, IX, IY, A, 1, NA, p.x(bl), p.y(bl));
  if (k < 1) return;
  // Position 1 and NA are the same vertex of a closed line. Taking NA walks the full loop: A = 5 6
  // 7 5 with part 20 21 gives 20 21 5 7 6 5 20 0.
  if (k == 1) k = NA;
  // The writes below are unchecked and add at most k + 2 entries, which this bound covers; i64
  // keeps the sum from overflowing.
  if (static_cast<i64>(MIB) < static_cast<i64>(k) + last + NIB - first + 3) {
    status = 1;
    return;
  }
  if (!ends_with(ib, NIB, a(k))) ib(++NIB) = a(k);
  for (i32 i = k - 1; i >= 1; --i) ib(++NIB) = a(i);
  if (!ends_with(ib, NIB, bf)) ib(++NIB) = bf;
  ib(++NIB) = 0;
  status = 0;
}

void STP_RING_OPEN_CLOSED(const f64* PT, i32 LD, i32 IX, i32 IY, const i32* A, i32 NA, i32* B,
                          i32 first, i32 last, i32* IB, i32& NIB, i32 MIB, i32& status) {
  status = 2;
  const Vec<const i32> a(A, NA), b(B, last);
  const Vec<i32> ib(IB, MIB > 0 ? MIB : 0);
  if (detail::strip_closed(A, NA) || NA < 1 || last <= first || b(first) != b(last)) return;
  if (a(1) < 1) return;
  const PointView<const f64> p(PT, LD, IX, IY);
  const i32 j = PTB_NEAREST_IN_RANGE(PT, LD, IX, IY, B, first, last, p.x(a(1)), p.y(a(1)));
  if (j >= 1) LST_ROTATE_RANGE(B, first, last, j);
  for (i32 i = first; i <= last; ++i)
    if (!append(ib, NIB, b(i))) return;
  // Covers the unchecked writes below, at most NA + 2 entries. A part 20 21 22 20 with A = 10 11
  // 12 gives 20 21 22 20 12 11 10 20 0.
  if (static_cast<i64>(MIB) < static_cast<i64>(NIB) + (last - first) + NA + 3) {
    status = 1;
    return;
  }
  // Along line 1 backwards, then closed back to the part's start.
  if (!ends_with(ib, NIB, a(NA))) ib(++NIB) = a(NA);
  for (i32 i = NA - 1; i >= 2; --i) ib(++NIB) = a(i);
  if (NA >= 2 && a(1) != b(last)) ib(++NIB) = a(1);
  if (!ends_with(ib, NIB, b(first))) ib(++NIB) = b(first);
  ib(++NIB) = 0;
  status = 0;
}

i32 STP_NEAREST_VISIBLE(const f64* PT, i32 LD, i32 IX, i32 IY, const i32* A, i32 NA, const i32* B,
                        const i32* pairs, i32 nparts, f64 px, f64 py, f64 tol) {
  const PointView<const f64> p(PT, LD, IX, IY);
  const Vec<const i32> a(A, NA);
  // The search limit: a vertex about 31623 units away or farther is never chosen. Of equally near
  // visible vertices the first is kept.
  f64 best = kFarSquared;
  i32 pos = 0;
  for (i32 i = 1; i <= NA; ++i) {
    const i32 v = a(i);
    if (v < 1) continue;
    const f64 d = PLN_DIST2(px, py, p.x(v), p.y(v));
    // Only a nearer vertex can win: the crossing test runs for those alone.
    if (!(d < best)) continue;
    i32 flag = 0;
    STP_RUNG_CROSSES_PARTS(PT, LD, IX, IY, B, pairs, nparts, px, py, p.x(v), p.y(v), tol, flag);
    if (flag == 0) {
      best = d;
      pos = i;
    }
  }
  return pos;
}

void STP_RUNG_CROSSES_PARTS(const f64* PT, i32 LD, i32 IX, i32 IY, const i32* B, const i32* pairs,
                            i32 nparts, f64 x1, f64 y1, f64 x2, f64 y2, f64 tol, i32& flag) {
  flag = 0;
  // A vertex lying on the query point gives a rung without length, which counts as visible.
  if (PLN_SAME_POINT(x1, y1, x2, y2, tol, tol) != 0) return;
  const Mat<const i32> parts(pairs, 2, std::max(nparts, 1));
  for (i32 j = 1; j <= nparts && flag == 0; ++j)
    STP_SEG_CROSSES_LINE(PT, LD, IX, IY, B, parts(1, j), parts(2, j), x1, y1, x2, y2, tol, flag);
}

void STP_ORIENT_RINGS_CW(const f64* PT, i32 LD, i32 IX, i32 IY, i32* IB, i32 NIB, i32* pairs,
                         i32& nparts, i32 capacity, i32& status) {
  status = 0;
  i32 flag = 0;
  LST_SPLIT_PARTS(IB, NIB, pairs, nparts, capacity, flag);
  if (flag != 0) {
    status = 1;
    return;
  }
  const Mat<const i32> parts(pairs, 2, std::max(capacity, 1));
  for (i32 j = 1; j <= nparts; ++j) {
    const i32 first = parts(1, j), last = parts(2, j);
    if (last <= first) continue;
    // Positive area marks a counterclockwise ring; one of zero area keeps its order. Reversing
    // within first..last leaves the part bounds valid.
    if (RING_AREA_PARTS(PT, LD, IX, IY, IB, first, last) > 0.0)
      LST_REVERSE_ROWS(IB, 1, first, last);
  }
}

}  // namespace tarvik
