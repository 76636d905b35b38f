// Strip surface as polygons of matched ranges of the two lines.
#include "surface/strips/polygon.hpp"

#include <algorithm>
#include <cmath>

#include "overlay/overlay.hpp"
#include "planar/planar.hpp"
#include "surface/strips/prepare.hpp"
#include "surface/strips/strip_lists.hpp"
#include "tin/tin.hpp"

namespace tarvik {

namespace {
// The internal extra list of the variant without extra points.
inline constexpr i32 kNoExtraCapacity = 10;
// Start value of the nearest-vertex search; a vertex at this distance or beyond is not picked.
constexpr f64 kFar = 1e9;
// How far off its base line a vertex must lie to make a bend.
constexpr f64 kBendOffset = 0.5;

// Column i of g_pairs_a (positions in IL1) faces column i of g_pairs_b (positions in IL2). These
// tables and g_ranges are shared by all calls, so two strips cannot be built at the same time.
i32 g_pairs_a[2 * kStripRangePairs];
i32 g_pairs_b[2 * kStripRangePairs];
i32 g_ranges[2 * kStripRanges];

// List entries are point numbers from 1; 0 separates parts, and a negative entry is no vertex
// either.
bool point(i32 v) { return v >= 1; }
}  // namespace

// The steps share W as scratch: it takes one pair polygon or the boundary work (the polygon may
// fill MIB entries) and, with extra points, one entry for each of the N points. T and NB are
// brought into agreement again after each step that changes triangles, because the next step or
// the caller reads both.
i32 STP_STRIP_AS_POLYGON(const f64* L1, i32 NL1, const f64* L2, i32 NL2, const f64* XP, i32 NXP,
                         f64 TOL, f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32& N, i32 NMAX,
                         i32* IL1, i32& NIL1, i32 MIL1, i32* IL2, i32& NIL2, i32 MIL2, i32* IXP,
                         i32& NIXP, i32 MIXP, i32* T, i32* NB, i32& NT, i32 NTMAX, i32* IB,
                         i32& NIB, i32 MIB, i32* W) {
  // When the second line is closed the two lists come back exchanged, so from here on IL1 may hold
  // the points of L2.
  i32 r = STP_ADD_LINES(L1, NL1, L2, NL2, TOL, PT, LD, IX, IY, IZ, N, NMAX, IL1, NIL1, MIL1, IL2,
                        NIL2, MIL2, W);
  if (r != 0) return r;
  r = detail::strip_cross_checks(PT, LD, IX, IY, IL1, NIL1, IL2, NIL2);
  if (r != 0) return r;
  r = detail::strip_closed_checks(PT, LD, IX, IY, IL1, NIL1, IL2, NIL2, TOL);
  if (r != 0) return r;
  i32 na = 0, nb = 0, st = 0;
  STP_STRIP_INDEX_CORE(PT, LD, IX, IY, IZ, N, NMAX, IL1, NIL1, MIL1, IL2, NIL2, MIL2, g_pairs_a, na,
                       kStripRangePairs, g_pairs_b, nb, kStripRangePairs, TOL, st);
  if (st > 0) return kStripMatchFailed;
  // The value -1 is only a notice. It is kept aside because st is reused below, and it is reported
  // only if everything else succeeds.
  const bool same_height = st == -1;

  NT = 0;
  const Mat<const i32> pa(g_pairs_a, 2, kStripRangePairs), pb(g_pairs_b, 2, kStripRangePairs);
  for (i32 i = 1; i <= nb; ++i) {
    i32 a1 = 1, a2 = 0;  // no stretch of line 1 when the table has none
    if (i <= na) {
      a1 = pa(1, i);
      a2 = pa(2, i);
    }
    i32 count = 0;
    STP_PAIR_POLYGON(PT, LD, IX, IY, IL1, a1, a2, IL2, pb(1, i), pb(2, i), W, count, MIB, st);
    if (st != 0) return 5;
    // The count includes the repeated first vertex, so a triangle has 4 entries and anything
    // shorter encloses no area.
    if (count < 4) continue;
    // A closed polygon of count entries has count - 1 vertices and gives count - 3 triangles: a
    // quadrilateral has 5 entries and needs room for 2. The sum is taken in 64 bits so that it
    // cannot overflow.
    if (static_cast<i64>(NT) + (count - 3) > NTMAX) {
      // The neighbours are built even on this exit, so NB describes the triangles made so far.
      TIN_BUILD_NEIGHBOURS(T, NT, NB);
      return kStripTrianglesFull;
    }
    TIN_EAR_CLIP_POLYGON(PT, LD, IX, IY, W, count, T, NT, TOL);
  }
  TIN_BUILD_NEIGHBOURS(T, NT, NB);
  TIN_SWAP_PASSES(T, NB, NT, PT, LD, IX, IY);
  // An outline that does not fit IB is reported, not passed on in part.
  NIB = 0;
  if (TIN_BOUNDARY_PARTS(T, NB, NT, IB, NIB, MIB, W) != 0) {
    NIB = 0;
    return 5;
  }
  // The rungs come after the swaps, which could otherwise turn the forced edges away again, and
  // after the boundary, which limits where they may run. Forcing does not maintain NB, hence the
  // rebuild that follows.
  STP_FORCE_BEND_RUNGS(PT, LD, IX, IY, T, NT, IB, NIB, IL1, NIL1, IL2, NIL2);
  TIN_BUILD_NEIGHBOURS(T, NT, NB);
  if (NXP > 0) {
    STP_ADD_EXTRA_POINTS(PT, LD, IX, IY, IZ, N, NMAX, XP, NXP, IXP, NIXP, MIXP, TOL, st);
    if (st != 0) return 4;
    st = STP_CUT_BY_LINES(PT, LD, IX, IY, IZ, W, N, NMAX, T, NB, NT, NTMAX, IB, NIB, MIB, IXP, NIXP,
                          MIXP, TOL);
    if (st != 0) return st == 2 ? 4 : 1;
  } else {
    NIXP = 0;
  }
  return same_height ? kStripSameHeight : 0;
}

i32 STP_POLYGON_NO_EXTRA(const f64* L1, i32 NL1, const f64* L2, i32 NL2, f64 TOL, f64* PT, i32 LD,
                         i32 IX, i32 IY, i32 IZ, i32& N, i32 NMAX, i32* IL1, i32& NIL1, i32 MIL1,
                         i32* IL2, i32& NIL2, i32 MIL2, i32* T, i32* NB, i32& NT, i32 NTMAX,
                         i32* IB, i32& NIB, i32 MIB, i32* W) {
  // With NXP = 0 the called function neither reads xp nor writes ixp; they only fill the parameter
  // places.
  static i32 ixp[kNoExtraCapacity];
  static const f64 xp[3] = {0.0, 0.0, 0.0};
  i32 nixp = 0;
  return STP_STRIP_AS_POLYGON(L1, NL1, L2, NL2, xp, 0, TOL, PT, LD, IX, IY, IZ, N, NMAX, IL1, NIL1,
                              MIL1, IL2, NIL2, MIL2, ixp, nixp, kNoExtraCapacity, T, NB, NT, NTMAX,
                              IB, NIB, MIB, W);
}

void STP_STRIP_INDEX_CORE(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32& N, i32 NMAX, i32* IL1,
                          i32& NIL1, i32 MIL1, i32* IL2, i32& NIL2, i32 MIL2, i32* A, i32& na,
                          i32 capA, i32* B, i32& nb, i32 capB, f64 TOL, i32& status) {
  status = 0;
  na = 0;
  nb = 0;
  const PointView<const f64> p(PT, LD, IX, IY);
  // Closedness is taken before feet are inserted and the lists are rotated, and it steers all the
  // cases below.
  const bool c1 = detail::strip_closed(IL1, NIL1), c2 = detail::strip_closed(IL2, NIL2);

  // Entries of line 2 beyond the foot of line 1's end are set aside from the
  // matching: parked at the top of IL2's array (its capacity shrinks by
  // their number meanwhile) and put back after the entries the matching
  // leaves.
  i32 parked = 0, cap2 = MIL2;
  auto put_back = [&]() {
    if (parked == 0) return;
    if (NIL2 != MIL2 - parked) std::copy(IL2 + MIL2 - parked, IL2 + MIL2, IL2 + NIL2);
    NIL2 += parked;
    parked = 0;
  };
  // The foot of point P inserted into list after the segment it falls in
  // (at = its position, 0 when none falls inside a segment).
  auto foot_into = [&](i32 P, i32* list, i32& n, i32 cap, i32 full, i32& at) -> i32 {
    at = 0;
    if (!point(P)) return 0;
    f64 fx = 0, fy = 0, fz = 0;
    const i32 k =
        STP_FOOT_ON_LINE(PT, LD, IX, IY, IZ, list, 1, n, p.x(P), p.y(P), TOL, 1.0, fx, fy, fz);
    if (k == 0) return 0;
    i32 idx = 0;
    PTB_FIND_OR_ADD_FROM(PT, LD, IX, IY, IZ, 1, N, NMAX, fx, fy, fz, TOL, idx);
    if (idx == -1) return 1;
    if (n >= cap) return full;
    // The foot on segment k goes between positions k and k + 1. With k = 3 it becomes position 4,
    // which is list[3], and the old position 4 moves to 5.
    LST_INSERT_ROW(list, 1, n, k + 1);
    list[k] = idx;
    at = k + 1;
    return 0;
  };

  i32 at = 0;
  if (!c2) {
    if (!c1 && NIL1 >= 1) {
      status = foot_into(IL1[0], IL2, NIL2, cap2, 3, at);
      if (status == 0) status = foot_into(IL1[NIL1 - 1], IL2, NIL2, cap2, 3, at);
      if (status != 0) return;
      // With 8 entries and the foot at position 5, entries 6 to 8 are parked, NIL2 becomes 5 and
      // three places fewer are free for insertions.
      if (at > 0 && at < NIL2) {
        parked = NIL2 - at;
        if (NIL2 != MIL2) std::copy_backward(IL2 + at, IL2 + NIL2, IL2 + MIL2);
        NIL2 = at;
        cap2 = MIL2 - parked;
      }
    }
    if (NIL2 >= 1) {
      status = foot_into(IL2[0], IL1, NIL1, MIL1, 3, at);
      if (status == 0) status = foot_into(IL2[NIL2 - 1], IL1, NIL1, MIL1, 3, at);
    }
  } else if (!c1 && NIL1 >= 1) {
    status = foot_into(IL1[0], IL2, NIL2, cap2, 2, at);
    if (status == 0) status = foot_into(IL1[NIL1 - 1], IL2, NIL2, cap2, 2, at);
  }
  if (status != 0) {
    put_back();
    return;
  }

  i32 flag = 0;
  LST_SPLIT_PARTS(IL2, NIL2, B, nb, capB, flag);
  if (flag != 0) {
    status = 6;
    put_back();
    return;
  }
  LST_SPLIT_PARTS(IL1, NIL1, A, na, capA, flag);
  if (flag != 0) {
    status = 7;
    put_back();
    return;
  }
  // Only a single part is rotated: the closed line is made to start at its vertex nearest the
  // other line's start, so that both lists begin facing each other.
  const bool one_part = nb == 1;
  if (one_part) {
    if (c2 && NIL1 >= 1 && point(IL1[0])) {
      const i32 j = PTB_NEAREST_IN_RANGE(PT, LD, IX, IY, IL2, 1, NIL2, p.x(IL1[0]), p.y(IL1[0]));
      if (j >= 1) LST_ROTATE_RANGE(IL2, 1, NIL2, j);
    } else if (c1 && NIL2 >= 1 && point(IL2[0])) {
      const i32 j = PTB_NEAREST_IN_RANGE(PT, LD, IX, IY, IL1, 1, NIL1, p.x(IL2[0]), p.y(IL2[0]));
      if (j >= 1) LST_ROTATE_RANGE(IL1, 1, NIL1, j);
    }
  }
  // The reduced capacity cap2 is passed, not MIL2; otherwise inserted crossings could overwrite
  // the parked entries.
  const i32 rn = OVL_NODE_LISTS(PT, LD, IX, IY, IZ, N, NMAX, IL2, NIL2, cap2, IL1, NIL1, MIL1, TOL);
  if (rn != 0) {
    status = rn == 1 ? 2 : (rn == 2 ? 3 : 1);
    put_back();
    return;
  }
  // The noding may have moved entries: the part tables are taken again.
  LST_SPLIT_PARTS(IL2, NIL2, B, nb, capB, flag);
  if (flag == 0) LST_SPLIT_PARTS(IL1, NIL1, A, na, capA, flag);
  if (flag != 0) {
    status = 6;
    put_back();
    return;
  }

  i32 same = 0;
  if (IZ > 0) STP_SAME_HEIGHT_CHECK(PT, LD, IZ, IL1, NIL1, IL2, NIL2, f32(0.001f), same);

  // Ranges of line 2 between the vertices it shares with line 1.
  const Mat<i32> pb(B, 2, std::max(capB, 1));
  const Mat<i32> pa(A, 2, std::max(capA, 1));
  const Mat<i32> rg(g_ranges, 2, kStripRanges);
  i32 nr = 0;
  for (i32 j = 1; j <= nb && status == 0; ++j) {
    const i32 k = pb(1, j), e = pb(2, j);
    i32 start = k;
    auto add = [&](i32 f, i32 l) {
      if (nr >= kStripRanges) {
        status = 5;
        return;
      }
      ++nr;
      rg(1, nr) = f;
      rg(2, nr) = l;
    };
    // Only inner positions can cut, and the shared vertex belongs to both neighbours: a part at
    // positions 1 to 7 with a shared vertex at 4 gives the ranges 1 to 4 and 4 to 7. Each part
    // yields at least one range, so the limit kStripRanges also bounds the number of parts.
    for (i32 q = k + 1; q <= e - 1 && status == 0; ++q) {
      if (STP_FIND_IN_LIST(IL1, 1, NIL1, IL2[q - 1]) != 0) {
        add(start, q);
        start = q;
      }
    }
    if (status == 0) add(start, e);
  }
  if (status != 0) {
    put_back();
    return;
  }
  // With no cut there is one range per part and table B already holds them. Otherwise it is
  // rewritten from the separate table rg, leaving out ranges of a single position.
  if (nr > nb) {
    nb = 0;
    for (i32 j = 1; j <= nr; ++j) {
      if (rg(1, j) == rg(2, j)) continue;
      ++nb;
      pb(1, nb) = rg(1, j);
      pb(2, nb) = rg(2, j);
    }
  }
  if (!(one_part && c2)) {
    for (i32 j = 1; j <= nb; ++j) {
      const i32 v1 = IL2[pb(1, j) - 1], v2 = IL2[pb(2, j) - 1];
      pa(1, j) =
          point(v1) ? PTB_NEAREST_IN_RANGE(PT, LD, IX, IY, IL1, 1, NIL1, p.x(v1), p.y(v1)) : 0;
      pa(2, j) =
          point(v2) ? PTB_NEAREST_IN_RANGE(PT, LD, IX, IY, IL1, 1, NIL1, p.x(v2), p.y(v2)) : 0;
    }
    na = nb;
  }
  if (same != 0) status = -1;
  put_back();
}

i32 STP_FOOT_ON_LINE(const f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, const i32* list, i32 from,
                     i32 count, f64 px, f64 py, f64 TOL, f64 factor, f64& fx, f64& fy, f64& fz) {
  const PointView<const f64> p(PT, LD, IX, IY, IZ);
  for (i32 k = std::max(from, 1); k <= count - 1; ++k) {
    const i32 a = list[k - 1], b = list[k];
    // A segment that touches a separator would join two parts, so it is passed over.
    if (!point(a) || !point(b)) continue;
    if (STP_FOOT_INSIDE_SEG(p.x(a), p.y(a), p.x(b), p.y(b), px, py, TOL, factor, fx, fy) != 2)
      continue;
    if (IZ > 0) fz = PLN_INTERP_Z(p.x(a), p.y(a), p.z(a), p.x(b), p.y(b), p.z(b), fx, fy);
    return k;
  }
  return 0;
}

i32 STP_FOOT_INSIDE_SEG(f64 x1, f64 y1, f64 x2, f64 y2, f64 px, f64 py, f64 tol, f64 factor,
                        f64& fx, f64& fy) {
  fx = x1;
  fy = y1;
  PLN_FOOT(x1, y1, x2, y2, px, py, fx, fy);
  const i32 r = PLN_BBOX_TEST(x1, y1, x2, y2, fx, fy, tol);
  if (r != 2) return r;
  // With factor 1 the foot must lie further from the segment's ends than P lies from the line. On
  // (0,0)-(10,0), P = (2,1) tests with tolerance 1 and stays inside, while P = (2,3) tests with 3
  // and its foot counts as being at an end.
  const f64 t = std::max(tol, factor * std::max(tol, PLN_DIST(px, py, fx, fy)));
  return PLN_BBOX_TEST(x1, y1, x2, y2, fx, fy, t);
}

void STP_SAME_HEIGHT_CHECK(const f64* PT, i32 LD, i32 IZ, const i32* IL1, i32 NIL1, const i32* IL2,
                           i32 NIL2, f64 tol, i32& flag) {
  flag = 0;
  if (IZ < 1) return;
  const Mat<const f64> P(PT, LD, kUnknownCount);
  i32 end1 = 0;
  while (end1 < NIL1 && IL1[end1] != 0) ++end1;
  for (i32 j = 0; j < NIL2; ++j) {
    const i32 v = IL2[j];
    if (!point(v)) continue;
    for (i32 i = 0; i < end1; ++i) {
      const i32 u = IL1[i];
      // A vertex shared by both lines has equal height by nature and says nothing about the strip.
      if (!point(u) || u == v) continue;
      if (PLN_EQ_TOL(P(IZ, v), P(IZ, u), tol) != 0) {
        flag = 1;
        return;
      }
    }
  }
}

i32 STP_FIND_IN_LIST(const i32* list, i32 from, i32 count, i32 value) {
  for (i32 i = std::max(from, 1); i <= count; ++i)
    if (list[i - 1] == value) return i;
  return 0;
}

void STP_PAIR_POLYGON(const f64* PT, i32 LD, i32 IX, i32 IY, const i32* IL1, i32 a1, i32 a2,
                      const i32* IL2, i32 b1, i32 b2, i32* W, i32& count, i32 cap, i32& status) {
  status = 0;
  count = 0;
  const Vec<i32> w(W, cap > 0 ? cap : 0);
  const Vec<const i32> l1(IL1, a2 > 0 ? a2 : 0), l2(IL2, b2 > 0 ? b2 : 0);
  auto put = [&](i32 v) {
    if (!point(v)) return true;  // separators are no vertices
    if (count >= cap) return false;
    w(++count) = v;
    return true;
  };
  const bool stretch = a1 >= 1 && a2 >= a1;
  if (stretch)
    for (i32 i = a1; i <= a2; ++i)
      if (!put(l1(i))) {
        status = 1;
        return;
      }
  for (i32 i = b2; i >= b1 && i >= 1; --i) {
    if (stretch && i == b2 && l2(b2) == l1(a2)) continue;
    if (stretch && i == b1 && l2(b1) == l1(a1)) continue;
    if (!put(l2(i))) {
      status = 1;
      return;
    }
  }
  if (count == 0) return;
  if (!put(w(1))) {
    status = 1;
    return;
  }
  // A positive area means counterclockwise. Reversing all entries keeps the ring closed, because
  // the first and last are the same vertex.
  if (RING_AREA(PT, LD, IX, IY, W, 1, count) > 0.0) LST_REVERSE_ROWS(W, 1, 1, count);
}

void STP_FORCE_BEND_RUNGS(const f64* PT, i32 LD, i32 IX, i32 IY, i32* T, i32 NT, const i32* IB,
                          i32 NIB, const i32* IL1, i32 NIL1, const i32* IL2, i32 NIL2) {
  for (i32 pass = 0; pass < 2; ++pass) {
    const i32* L = pass == 0 ? IL1 : IL2;
    const i32 NL = pass == 0 ? NIL1 : NIL2;
    const i32* O = pass == 0 ? IL2 : IL1;
    const i32 NO = pass == 0 ? NIL2 : NIL1;
    i32 from = 1;
    for (i32 round = 0; round < NL; ++round) {
      i32 b = 0;
      STP_NEXT_BEND(PT, LD, IX, IY, L, from, NL, b);
      // A found bend lies beyond from, so the search always advances; 0 for none ends it here as
      // well.
      if (b <= from) break;
      from = b;
      if (!point(L[b - 1])) continue;
      i32 q = 0;
      STP_NEAREST_VERTEX(PT, LD, IX, IY, L[b - 1], O, 1, NO, q);
      if (q < 1) continue;
      i32 rung[2] = {L[b - 1], O[q - 1]};
      i32 st = 0;
      TIN_FORCE_SEGS_INSIDE(T, NT, IB, NIB, PT, LD, IX, IY, rung, 2, f32(0.001f), st);
    }
  }
}

void STP_NEXT_BEND(const f64* PT, i32 LD, i32 IX, i32 IY, const i32* list, i32 from, i32 to,
                   i32& position) {
  position = 0;
  if (to - from < 2 || from < 1) return;
  const PointView<const f64> p(PT, LD, IX, IY);
  i32 u = list[from - 1], v = list[from];
  f64 k = 0, b = 0;
  bool base = point(u) && point(v);
  if (base) PLN_LINE_KB(p.x(u), p.y(u), p.x(v), p.y(v), k, b);
  // Vertices are measured against the line through the first two, not against the previous
  // segment, so a slow curve adds up until it counts as a bend.
  for (i32 i = from + 2; i <= to - 2; ++i) {
    const i32 w = list[i - 1];
    // The entry after a separator starts a new part, and the base line is taken anew from it and
    // its successor; a bend never spans two parts.
    if (list[i - 2] == 0) {
      u = w;
      v = list[i];
      base = point(u) && point(v);
      if (base) PLN_LINE_KB(p.x(u), p.y(u), p.x(v), p.y(v), k, b);
      continue;
    }
    if (!base || !point(w)) continue;
    if (PLN_SIDE_OF_SEG(p.x(u), p.y(u), p.x(v), p.y(v), k, b, p.x(w), p.y(w), kBendOffset) != 2) {
      // The bend is the last vertex still on the base line: with (0,0), (10,0), (20,0), (30,5) the
      // fourth is 5 off, so position 3 is returned.
      position = i - 1;
      return;
    }
  }
}

void STP_NEAREST_VERTEX(const f64* PT, i32 LD, i32 IX, i32 IY, i32 v, const i32* list, i32 from,
                        i32 count, i32& position) {
  position = 0;
  if (!point(v)) return;
  const PointView<const f64> p(PT, LD, IX, IY);
  f64 best = kFar;
  for (i32 i = std::max(from, 1); i <= count; ++i) {
    const i32 u = list[i - 1];
    if (!point(u)) continue;
    const f64 d = PLN_DIST(p.x(v), p.y(v), p.x(u), p.y(u));
    // The strict comparison keeps the first of equally near vertices.
    if (d < best) {
      best = d;
      position = i;
    }
  }
}

}  // namespace tarvik
