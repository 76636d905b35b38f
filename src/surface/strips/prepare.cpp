// Strip line preparation: two coordinate polylines into one point table and
// two oriented, noded index lists; extra points and their cut into a strip.
#include "surface/strips/prepare.hpp"

#include <algorithm>
#include <cstdlib>

#include "overlay/overlay.hpp"
#include "planar/planar.hpp"
#include "surface/strips/strip_lists.hpp"
#include "tin/tin.hpp"

namespace tarvik {

namespace {
// A column whose x lies below this ends a group of a coordinate polyline.
constexpr f64 kGroupMarker = -999990.0;
// The squared-distance bound of the orientation searches.
constexpr f64 kOrientBound = 1000000.0;
// The no-value height given to the inserted points that lack one.
constexpr f64 kNoHeight = -999999.0;

// Part table of STP_ORIENT_PARTS.
i32 g_orient_parts[2 * kStripOrientParts];

// Exchanges the contents of two lists in place (their arrays keep their
// capacities).
void swap_lists(i32* a, i32& na, i32* b, i32& nb) {
  // The common front part is exchanged and the longer list's tail copied across: with 3 and 5
  // entries, three are swapped and two copied into a. Each array must have room for the other's
  // count, which the caller checks beforehand.
  const i32 m = std::min(na, nb);
  std::swap_ranges(a, a + m, b);
  if (na > nb)
    std::copy(a + m, a + na, b + m);
  else
    std::copy(b + m, b + nb, a + m);
  std::swap(na, nb);
}

// Position of the non-zero REF entry nearest (x, y) by squared distance
// below kOrientBound, the first of equals; 0 when none.
i32 nearest_below_bound(const PointView<const f64>& p, const i32* REF, i32 NREF, f64 x, f64 y) {
  i32 pos = 0;
  // The bound is a squared distance, so 1000000 reaches 1000 units; a vertex exactly that far away
  // is not taken.
  f64 best = kOrientBound;
  for (i32 i = 1; i <= NREF; ++i) {
    const i32 v = REF[i - 1];
    if (v < 1) continue;
    const f64 d = PLN_DIST2(x, y, p.x(v), p.y(v));
    if (d < best) {
      best = d;
      pos = i;
    }
  }
  return pos;
}
}  // namespace

i32 STP_ADD_LINES(const f64* L1, i32 NL1, const f64* L2, i32 NL2, f64 TOL, f64* PT, i32 LD, i32 IX,
                  i32 IY, i32 IZ, i32& N, i32 NMAX, i32* IL1, i32& NIL1, i32 MIL1, i32* IL2,
                  i32& NIL2, i32 MIL2, i32* W) {
  i32 status = 0;
  STP_APPEND_LINES(PT, LD, IX, IY, IZ, N, NMAX, L1, NL1, L2, NL2, IL1, NIL1, MIL1, IL2, NIL2, MIL2,
                   W, kStripThinning, TOL, status);
  // Status 4, too many parts for the orientation table, leaves as 7; the other codes pass
  // unchanged.
  return status == 4 ? 7 : status;
}

void STP_APPEND_LINES(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32& N, i32 NMAX, const f64* L1,
                      i32 NL1, const f64* L2, i32 NL2, i32* IL1, i32& NIL1, i32 MIL1, i32* IL2,
                      i32& NIL2, i32 MIL2, i32* W, f64 fac, f64 TOL, i32& status) {
  status = 0;
  // The point table starts afresh here, so points it held before the call are given up.
  N = 0;
  NIL1 = 0;
  NIL2 = 0;
  // Marker columns are counted as well, which makes this an upper bound on the points that reading
  // can add. The sum is 64 bits wide so that it cannot overflow.
  if (static_cast<i64>(NL1) + NL2 > NMAX) {
    status = 1;
    return;
  }
  if (NL1 > MIL1) {
    status = 2;
    return;
  }
  i32 st = 0;
  STP_READ_LINE(PT, LD, IX, IY, IZ, N, NMAX, L1, NL1, IL1, NIL1, MIL1, TOL, fac, st);
  if (st != 0) {
    status = st;
    return;
  }
  if (NL2 > MIL2) {
    status = 3;
    return;
  }
  STP_READ_LINE(PT, LD, IX, IY, IZ, N, NMAX, L2, NL2, IL2, NIL2, MIL2, TOL, fac, st);
  if (st != 0) {
    // The reader reports its own list as 2 whichever line it reads; for the second line that
    // becomes 3.
    status = st == 1 ? 1 : 3;
    return;
  }
  LST_DROP_REPEATS(IL1, NIL1);
  LST_DROP_REPEATS(IL2, NIL2);
  st = OVL_NODE_LISTS(PT, LD, IX, IY, IZ, N, NMAX, IL1, NIL1, MIL1, IL2, NIL2, MIL2, TOL);
  if (st != 0) {
    status = st == 3 ? 1 : (st == 1 ? 2 : 3);
    return;
  }
  if (!detail::strip_closed(IL2, NIL2)) {
    STP_ORIENT_PARTS(PT, LD, IX, IY, IL1, NIL1, IL2, NIL2, MIL2, W, status);
    return;
  }
  STP_ORIENT_PARTS(PT, LD, IX, IY, IL2, NIL2, IL1, NIL1, MIL1, W, status);
  // The closed line becomes line 1; each list must fit the other's array.
  if (NIL2 > MIL1) {
    status = 2;
    return;
  }
  if (NIL1 > MIL2) {
    status = 3;
    return;
  }
  swap_lists(IL1, NIL1, IL2, NIL2);
}

void STP_READ_LINE(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32& N, i32 NMAX, const f64* L, i32 NL,
                   i32* IL, i32& NIL, i32 MIL, f64 TOL, f64 fac, i32& status) {
  status = 0;
  NIL = 0;
  if (NL <= 0) return;
  const Mat<const f64> line(L, 3, NL);
  const PointView<const f64> p(PT, LD, IX, IY);
  const Vec<i32> il(IL, MIL > 0 ? MIL : 0);
  // Squared so that the thinning can compare squared distances without taking roots.
  const f64 fac2 = fac * fac;
  auto enter = [&](i32 c, i32& k) {
    PTB_FIND_OR_ADD(PT, LD, IX, IY, IZ, N, NMAX, line(1, c), line(2, c), line(3, c), TOL, k);
    return k != -1;
  };
  i32 s = 1;
  for (i32 group = 1; group <= NL && s <= NL; ++group) {
    i32 e = s, closed = 0;
    STP_GROUP_END(L, NL, s, e, TOL, closed);
    // A marker at s gives e = s - 1, so e + 2 is the column after it. In the normal case, with
    // points in columns 1 to 4 and a marker in 5, e is 4 and the next group starts at 6.
    if (e < s) {  // a marker right after a marker: an empty group
      s = e + 2;
      continue;
    }
    i32 k = 0;
    if (!enter(s, k)) {
      status = 1;
      return;
    }
    if (NIL + 1 > MIL) {
      status = 2;
      return;
    }
    il(++NIL) = k;
    i32 last = k;
    for (i32 c = s + 1; c <= e - 1; ++c) {
      // Inner points closer than fac to the last one kept are thinned out, measured from its
      // position in the table. A group of three columns or fewer is exempt, so short lines keep
      // their middle point.
      if (e - s > 2 && PLN_DIST2(line(1, c), line(2, c), p.x(last), p.y(last)) < fac2) continue;
      if (!enter(c, k)) {
        status = 1;
        return;
      }
      // Within TOL the table returns the point already entered last; listing it again would make a
      // segment of no length.
      if (k == last) continue;
      if (NIL + 1 > MIL) {
        status = 2;
        return;
      }
      il(++NIL) = k;
      last = k;
    }
    if (e > s) {
      // The end point is not thinned, so the line keeps its full extent; if it repeats the last
      // entry, STP_APPEND_LINES drops the repeat later.
      if (!enter(e, k)) {
        status = 1;
        return;
      }
      // Room is needed for the point and the separator after it. The final separator counts too,
      // although it is removed at the end: a single group of 4 points needs MIL of at least 5.
      if (NIL + 2 > MIL) {
        status = 2;
        return;
      }
      il(++NIL) = k;
    } else if (NIL + 1 > MIL) {
      status = 2;
      return;
    }
    il(++NIL) = 0;
    s = e + 2;
  }
  if (NIL > 0 && il(NIL) == 0) --NIL;
}

void STP_GROUP_END(const f64* L, i32 NL, i32 s, i32& e, f64 TOL, i32& closed) {
  const Mat<const f64> line(L, 3, NL);
  e = NL;
  for (i32 c = s; c <= NL; ++c)
    if (line(1, c) < kGroupMarker) {
      // If no marker follows, e stays at NL and the last column ends the group.
      e = c - 1;
      break;
    }
  closed = 0;
  // For an empty group e lies before s and may be column 0, so the points are compared only when
  // the group has any.
  if (e >= s) closed = PLN_SAME_POINT(line(1, s), line(2, s), line(1, e), line(2, e), TOL, TOL);
}

void STP_ORIENT_PARTS(const f64* PT, i32 LD, i32 IX, i32 IY, i32* REF, i32 NREF, i32* LIST,
                      i32& NLIST, i32 /*capacity*/, i32* /*W*/, i32& status) {
  status = 0;
  // A part of one point has no direction to compare, so it is removed before the part table is
  // taken.
  LST_DROP_SINGLE_PARTS(LIST, NLIST);
  i32 nparts = 0, flag = 0;
  LST_SPLIT_PARTS(LIST, NLIST, g_orient_parts, nparts, kStripOrientParts, flag);
  if (flag != 0) {
    status = 4;
    return;
  }
  const Mat<const i32> parts(g_orient_parts, 2, kStripOrientParts);
  for (i32 j = 1; j <= nparts; ++j) {
    const i32 first = parts(1, j), last = parts(2, j);
    if (last < first) continue;
    i32 i1 = 0, i2 = 0;
    STP_ORIENT_PART(PT, LD, IX, IY, LIST, first, last, REF, NREF, i1, i2);
    // A part that starts near position 9 of the reference and ends near position 2 runs against it
    // and is turned round. Equal positions leave it as it is.
    if (i2 < i1) LST_REVERSE_RANGE(LIST, first, last);
  }
}

void STP_ORIENT_PART(const f64* PT, i32 LD, i32 IX, i32 IY, i32* LIST, i32 first, i32 last,
                     i32* REF, i32 NREF, i32& i1, i32& i2) {
  i1 = 0;
  i2 = 0;
  if (NREF < 1 || last < first) return;
  const PointView<const f64> p(PT, LD, IX, IY);
  const i32 a = LIST[first - 1], b = LIST[last - 1];
  if (a < 1 || b < 1) return;
  // Equal first and last entries mark a ring. For two rings the nearest positions of start and end
  // would coincide and show no direction, so the sense of rotation is compared instead.
  if (a == b && REF[0] == REF[NREF - 1]) {
    // Two rings: both clockwise, the reference starting opposite the part's
    // start.
    if (RING_AREA(PT, LD, IX, IY, LIST, first, last) > 0.0) LST_REVERSE_RANGE(LIST, first, last);
    // The reference is changed in place, so the caller's other line is turned and rotated as well.
    if (RING_AREA(PT, LD, IX, IY, REF, 1, NREF) > 0.0) LST_REVERSE_RANGE(REF, 1, NREF);
    const i32 a1 = LIST[first - 1];
    const i32 k = PTB_NEAREST_IN_LIST(PT, LD, IX, IY, REF, NREF, p.x(a1), p.y(a1));
    LST_ROTATE_RING(REF, NREF, k);
    // Rising positions tell STP_ORIENT_PARTS that the part already has its final direction.
    i1 = 1;
    i2 = NREF;
    return;
  }
  i1 = nearest_below_bound(p, REF, NREF, p.x(a), p.y(a));
  i2 = nearest_below_bound(p, REF, NREF, p.x(b), p.y(b));
}

void STP_ADD_EXTRA_POINTS(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32& N, i32 NMAX, const f64* XP,
                          i32 NXP, i32* IXP, i32& NIXP, i32 MIXP, f64 TOL, i32& status) {
  status = 0;
  if (NXP <= 0) return;
  // Both limits are tested before anything is written, so on failure the table and the extra list
  // are as they were.
  if (static_cast<i64>(N) + NXP > NMAX) {
    status = 1;
    return;
  }
  if (NXP > MIXP) {
    status = 2;
    return;
  }
  const Mat<const f64> xp(XP, 3, NXP);
  const Vec<i32> ixp(IXP, MIXP);
  i32 n = 0;
  for (i32 c = 1; c <= NXP; ++c) {
    i32 k = 0;
    if (xp(1, c) < kGroupMarker) {
      ixp(++n) = 0;
      continue;
    }
    // Room was checked: N + NXP <= NMAX, so every column finds or adds.
    PTB_FIND_OR_ADD(PT, LD, IX, IY, IZ, N, NMAX, xp(1, c), xp(2, c), xp(3, c), TOL, k);
    ixp(++n) = k;
  }
  // The closing marker column leaves no trailing separator; a point in the
  // last column is kept.
  if (n > 0 && ixp(n) == 0) --n;
  NIXP = n;
  // Neighbouring columns within TOL resolve to the same point number and would leave segments of
  // no length.
  LST_DROP_REPEATS(IXP, NIXP);
}

i32 STP_CUT_BY_LINES(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32* W, i32& N, i32 NMAX, i32* T,
                     i32* NB, i32& NT, i32 NTMAX, i32* IB, i32& NIB, i32 MIB, i32* IXP, i32& NIXP,
                     i32 MIXP, f64 TOL) {
  // A failure only sets result, which skips the remaining steps, so that the neighbour table at
  // the end is rebuilt on every path.
  i32 result = 0;
  i32 st = 0;
  OVL_NODE_TWO(PT, LD, IX, IY, IZ, N, NMAX, IB, NIB, MIB, IXP, NIXP, MIXP, TOL, 1, st);
  if (st != 0) result = (st >= 1 && st <= 3) ? st : 2;
  if (result == 0 && OVL_NODE_POINTS(IXP, NIXP, MIXP, PT, LD, IX, IY, IZ, N, TOL, 2) != 0)
    result = 1;
  if (result == 0) {
    // The noding can raise N, so the marks are cleared only now; W must have an entry for each
    // point of the grown table.
    std::fill(W, W + std::max(N, 0), 0);
    // The points of the extra lines have to be vertices of the triangulation before the segments
    // between them can be forced as edges.
    TIN_ADD_LIST_POINTS_B_KEEP_COUNT(PT, LD, IX, IY, IZ, N, W, T, NB, NT, NTMAX, IXP, NIXP, st, TOL,
                                     kNoHeight, 2);
    if (st != 0) result = 1;
  }
  if (result == 0) {
    TIN_FORCE_SEGS_INSIDE(T, NT, IB, NIB, PT, LD, IX, IY, IXP, NIXP, TOL, st);
    // Signs left on entries are taken off even after a failed forcing, because the list functions
    // here accept only entries from 1 as points.
    for (i32 i = 0; i < NIXP; ++i) IXP[i] = std::abs(IXP[i]);
    if (st != 0) result = 1;
  }
  TIN_BUILD_NEIGHBOURS(T, NT, NB);
  return result;
}

}  // namespace tarvik
