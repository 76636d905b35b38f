// The slope zone boundary: the two edge lines prepared for the zone
// construction, and the zones built from them.
#include "slopes/zones/boundary.hpp"

#include <algorithm>
#include <cmath>

#include "alignment/kernel/kernel.hpp"
#include "base/grid_index.hpp"
#include "planar/planar.hpp"
#include "slopes/zones/convert.hpp"
#include "slopes/zones/found_points.hpp"

namespace tarvik {

namespace {
// The tolerances are single-precision constants widened to f64, so 0.001f is slightly above 0.001.
// Replacing them with plain f64 literals would move borderline comparisons.
constexpr f64 kEndTol = f32(0.001f);   // shared ends of the two boundaries
constexpr f64 kSideTol = f32(0.001f);  // sides of the pushed points
constexpr f64 kNearMin = f32(0.0001f);
constexpr f64 kTangentReach = 1000.0;  // the direction point of a push-off
constexpr f64 kFrameRay = 10000.0;
// The driver's own list of B's vertices.
constexpr i32 kZoneBCap = 2000;

// The sign of an arc's bulge changes with the direction; straights and
// markers stay.
f64 reversed_bulge(f64 b) {
  // The test is strict at both marks: 0.5 becomes -0.5, while 0.0005 and both 999999 and -999999
  // come back unchanged, so a marker cannot turn into its opposite.
  const f64 a = std::fabs(b);
  return (a > kStraightBulge && a < kTransitionMark) ? -b : b;
}

// The bulge list of list(1..count) reversed in place: segment i of the
// reversed list is segment count - i of the old one.
void reverse_with_bulges(i32* list, f64* bulges, i32 count) {
  // For four vertices with bulges b1, b2, b3, b4 the result is -b3, -b2, -b1, b4: count - 1 bulges
  // turn, not count, because a bulge belongs to the segment after its vertex and the last entry
  // starts no segment.
  if (count < 1) return;
  LST_PARTS_EACH(list, count);
  const Vec<f64> b(bulges, count);
  const f64 last = b(count);
  std::reverse(bulges, bulges + (count - 1));
  for (i32 i = 1; i <= count - 1; ++i) b(i) = reversed_bulge(b(i));
  b(count) = last;
}

bool closed_list(const i32* l, i32 n) { return n >= 2 && l[0] == l[n - 1]; }

// The corner flags of a closed list's places before it is turned: the
// first and the closing entry are one vertex and share its flag.
void join_ring_flags(i8* flags, i32 count) {
  // Has to run before rotate_flags, which drops the closing place's flag and rewrites it from the
  // new first one. When both places carry a flag, the first one wins.
  if (flags == nullptr || count < 2) return;
  if (flags[0] == 0) flags[0] = flags[count - 1];
  flags[count - 1] = flags[0];
}

// The flags turned as SZN_ROTATE_LIST turns their list.
void rotate_flags(i8* flags, i32 count, i32 k) {
  if (flags == nullptr || count <= 1 || k <= 1) return;
  const i32 turns = k > count ? 1 : k - 1;
  const i32 m = count - 1;
  std::rotate(flags, flags + turns % m, flags + m);
  flags[count - 1] = flags[0];
}
}  // namespace

// Turns the vertices L[3, nl] (x, y, bulge) into point numbers with one bulge each. A vertex
// within tol of a known point takes that point's number, so a line that ends where it began gets
// equal first and last entries, which is what closed_list tests. Status 1 means the point table
// gave no number, 2 that the list is full; count then covers the vertices entered so far.
void SZN_ADD_LINE(f64* P, i32 LD, i32 IX, i32 IY, const f64* L, i32 nl, i32& n, i32 nmax, i32* list,
                  i32& count, i32 cap, f64* bulges, i32& status, f64 tol) {
  status = 0;
  count = 0;
  if (nl <= 0) return;
  const Mat<const f64> l(L, 3, nl);
  const Vec<i32> out(list, cap > 0 ? cap : 0);
  const Vec<f64> ob(bulges, cap > 0 ? cap : 0);
  detail::ZonePointIndex index(P, LD, IX, IY, n, nmax, tol);
  for (i32 i = 1; i <= nl; ++i) {
    i32 idx = 0;
    SZN_FIND_OR_ADD(P, LD, IX, IY, 0, n, nmax, l(1, i), l(2, i), 0.0, tol, idx);
    if (idx < 0) {
      status = 1;
      return;
    }
    // Only consecutive repeats collapse. Vertices P, P, Q with bulges 0.3, 0.5, 0 give the list P,
    // Q with bulges 0.5, 0, since the segment to Q leaves from the second P.
    if (count >= 1 && out(count) == idx) {
      // A repeated vertex: the segment on from this place is its own.
      ob(count) = l(3, i);
      continue;
    }
    if (count >= cap) {
      status = 2;
      return;
    }
    out(++count) = idx;
    ob(count) = l(3, i);
  }
}

// Turns a closed list so that place k comes first; the list must already repeat its first entry at
// the end. With 7 8 9 7 and k = 3, two turns over the three distinct places give 9 7 8, and the
// closing entry becomes 9.
void SZN_ROTATE_LIST(i32* list, f64* par, i32 count, i32 k) {
  if (count <= 1 || k <= 1) return;
  const i32 turns = k > count ? 1 : k - 1;
  // count - 1 distinct places turn; the last repeats the new first.
  const i32 m = count - 1;
  // For k = count the turns equal m and the remainder is 0: the closing place is the first vertex
  // again, so nothing moves. A k beyond count turns the list by one place.
  const i32 s = turns % m;
  std::rotate(list, list + s, list + m);
  std::rotate(par, par + s, par + m);
  list[count - 1] = list[0];
  par[count - 1] = par[0];
}

// Makes the closed line C an open one that runs alongside the open line O. C is turned to start at
// its vertex nearest an end of O, given O's sense of rotation, then cut at that vertex by a small
// gap. The point of C's first vertex is moved in the table itself, so every list holding that
// number sees the move. One free column is needed; with status 1 the turning is already done but
// no point has moved.
void SZN_OPEN_RING_AT(f64* P, i32 LD, i32 IX, i32 IY, i32& n, i32 nmax, i32* C, f64* Cb, i32& nC,
                      const i32* O, i32 nO, f64 tol, i32& status, i8* flags) {
  status = 0;
  if (nC < 3 || nO < 1) return;
  const PointView<f64> p(P, LD, IX, IY);
  const Vec<i32> c(C, nC);
  const Vec<const i32> o(O, nO);
  const i32 i1 = PTB_NEAREST_IN_LIST(P, LD, IX, IY, C, nC, p.x(o(1)), p.y(o(1)));
  const i32 i2 = PTB_NEAREST_IN_LIST(P, LD, IX, IY, C, nC, p.x(o(nO)), p.y(o(nO)));
  // The vertex nearest O's first point is the default; the one nearest O's last point replaces it
  // only when strictly closer, so a tie keeps the first.
  i32 k = i1;
  if (i1 >= 1 && i2 >= 1 &&
      PLN_DIST2(p.x(o(1)), p.y(o(1)), p.x(c(i1)), p.y(c(i1))) >
          PLN_DIST2(p.x(o(nO)), p.y(o(nO)), p.x(c(i2)), p.y(c(i2))))
    k = i2;
  join_ring_flags(flags, nC);
  if (k >= 1) {
    SZN_ROTATE_LIST(C, Cb, nC, k);
    rotate_flags(flags, nC, k);
  }
  const f64 ac = RING_AREA(P, LD, IX, IY, C, 1, nC);
  // O closed by its first point.
  f64 ao = 0.0;
  {
    const f64 x0 = p.x(o(1)), y0 = p.y(o(1));
    // Trapezoid form of the signed area, positive counter-clockwise: the square (0,0), (1,0),
    // (1,1), (0,1) sums to 2 and halves to 1. Measuring y from O's first point leaves the sum
    // unchanged, because the x differences of a closed ring add up to 0, and keeps the products
    // small for large coordinates.
    for (i32 i = 1; i <= nO; ++i) {
      const i32 u = o(i), v = i < nO ? o(i + 1) : o(1);
      ao += (p.x(u) - p.x(v)) * (p.y(u) + p.y(v) - 2.0 * y0);
    }
    (void)x0;
    ao *= 0.5;
  }
  // Reversing a closed list leaves the same vertex at both ends, so the start chosen above
  // survives. If either area is 0 there is no sense to compare and C stays as it is.
  if ((ac > 0.0 && ao < 0.0) || (ac < 0.0 && ao > 0.0)) {
    reverse_with_bulges(C, Cb, nC);
    if (flags != nullptr) std::reverse(flags, flags + nC);
  }
  if (n >= nmax) {
    status = 1;
    return;
  }
  // The first point moves 2 tol along the first segment; a new last point
  // 2 tol from it towards the last-but-one vertex opens the ring.
  f64 x = 0.0, y = 0.0;
  // With tol 0.01 the first point moves 0.02 along the first segment, and the new end is placed
  // 0.02 from that moved point towards the last-but-one vertex. Giving the last entry a number of
  // its own is what makes closed_list report C as open from here on.
  PLN_POINT_ALONG(p.x(c(1)), p.y(c(1)), p.x(c(2)), p.y(c(2)), 2.0 * tol, x, y);
  p.x(c(1)) = x;
  p.y(c(1)) = y;
  PLN_POINT_ALONG(x, y, p.x(c(nC - 1)), p.y(c(nC - 1)), 2.0 * tol, x, y);
  ++n;
  p.x(n) = x;
  p.y(n) = y;
  c(nC) = n;
  // The new end is no corner.
  if (flags != nullptr) flags[nC - 1] = 0;
}

// Acts only when exactly one of the lines is closed; two open or two closed lines pass through
// untouched. Only A has corner flags, so opening B passes none.
void SZN_ALIGN_OPEN_CLOSED(f64* P, i32 LD, i32 IX, i32 IY, i32& n, i32 nmax, i32* A, f64* Ab,
                           i32& nA, i32* B, f64* Bb, i32& nB, f64 tol, i32& status, i8* Aflags) {
  status = 0;
  const bool ca = closed_list(A, nA), cb = closed_list(B, nB);
  if (ca && !cb) SZN_OPEN_RING_AT(P, LD, IX, IY, n, nmax, A, Ab, nA, B, nB, tol, status, Aflags);
  if (!ca && cb) SZN_OPEN_RING_AT(P, LD, IX, IY, n, nmax, B, Bb, nB, A, nA, tol, status);
}

// Where an end of A lies within tol of the matching end of B, A's entry is switched to a new point
// 2 tol along A's end segment. The old point is not moved, because B may hold the same number. On
// status 1 the first end may already have been changed.
void SZN_SEPARATE_ENDS(f64* P, i32 LD, i32 IX, i32 IY, i32& n, i32 nmax, i32* A, f64* Ab, i32 nA,
                       const i32* B, i32 nB, f64 tol, i32& status) {
  (void)Ab;
  status = 0;
  if (nA < 2 || nB < 1) return;
  const PointView<f64> p(P, LD, IX, IY);
  const Vec<i32> a(A, nA);
  const Vec<const i32> b(B, nB);
  const auto separate = [&](i32 end, i32 next, i32 bend) {
    if (PLN_SAME_POINT(p.x(a(end)), p.y(a(end)), p.x(b(bend)), p.y(b(bend)), tol, tol) != 1)
      return true;
    if (n >= nmax) return false;
    f64 x = 0.0, y = 0.0;
    PLN_POINT_ALONG(p.x(a(end)), p.y(a(end)), p.x(a(next)), p.y(a(next)), 2.0 * tol, x, y);
    ++n;
    p.x(n) = x;
    p.y(n) = y;
    a(end) = n;
    return true;
  };
  if (!separate(1, 2, 1) || !separate(nA, nA - 1, nB)) status = 1;
}

// Brings list2 into the sense of list1 and, when just one of them is closed, turns that one to
// start near the other's first point. list1 is only rotated, never reversed, and its bulges and
// flags turn with it. list2 has no bulges here, so a caller that keeps some for it must turn them
// itself when flag is -1, as SZN_BUILD_ZONES does.
void SZN_MATCH_SENSE(const f64* P, i32 LD, i32 IX, i32 IY, i32* list1, f64* bulges1, i32 n1,
                     i32* list2, i32 n2, i32& flag, i8* flags1) {
  flag = 0;
  if (n1 < 1 || n2 < 1) return;
  const PointView<const f64> p(P, LD, IX, IY);
  bool reversed = false;
  if (RING_SAME_SENSE(P, LD, IX, IY, list1, n1, list2, n2) == 2) {
    LST_PARTS_EACH(list2, n2);
    reversed = true;
  }
  const bool c1 = closed_list(list1, n1), c2 = closed_list(list2, n2);
  if (!c1 && c2) {
    const i32 k = PTB_NEAREST_IN_LIST(P, LD, IX, IY, list2, n2, p.x(list1[0]), p.y(list1[0]));
    LST_ROTATE_RING(list2, n2, k);
  } else if (c1 && !c2) {
    const i32 k = PTB_NEAREST_IN_LIST(P, LD, IX, IY, list1, n1, p.x(list2[0]), p.y(list2[0]));
    join_ring_flags(flags1, n1);
    SZN_ROTATE_LIST(list1, bulges1, n1, k);
    rotate_flags(flags1, n1, k);
  } else if (!c1 && !c2) {
    // Two open lines have no start to turn to, so the sense comparison above is the whole answer.
    flag = reversed ? -1 : 0;
    return;
  }
  const f64 a1 = RING_AREA(P, LD, IX, IY, list1, 1, n1);
  const f64 a2 = RING_AREA(P, LD, IX, IY, list2, 1, n2);
  if ((a1 > 0.0 && a2 < 0.0) || (a1 < 0.0 && a2 > 0.0)) {
    LST_REVERSE_RANGE(list2, 1, n2);
    flag = -1;
  } else {
    flag = reversed ? -1 : 0;
  }
}

// Reports the first segment in list order that meets P1P2, which need not be the one nearest P1.
// The range names entries: from = 2 and to = 5 test segments 2-3, 3-4 and 4-5. Pairs touching a
// zero separator are skipped, and code and pos are 0 when nothing is met.
void SZN_FIRST_CROSSING(const f64* P, i32 LD, i32 IX, i32 IY, f64 x1, f64 y1, f64 x2, f64 y2,
                        const i32* list, i32 from, i32 to, f64 tol, i32& code, f64& x, f64& y,
                        i32& pos) {
  code = 0;
  pos = 0;
  const PointView<const f64> p(P, LD, IX, IY);
  const Vec<const i32> l(list, to > 0 ? to : 0);
  f64 k1 = 0.0, b1 = 0.0;
  PLN_LINE_KB(x1, y1, x2, y2, k1, b1);
  for (i32 i = std::max(from, 1); i <= to - 1; ++i) {
    if (l(i) == 0 || l(i + 1) == 0) continue;
    const f64 x3 = p.x(l(i)), y3 = p.y(l(i)), x4 = p.x(l(i + 1)), y4 = p.y(l(i + 1));
    f64 k2 = 0.0, b2 = 0.0;
    PLN_LINE_KB(x3, y3, x4, y4, k2, b2);
    OVL_SEG_SEG(x1, y1, x2, y2, k1, b1, x3, y3, x4, y4, k2, b2, tol, code, x, y);
    if (code != 0) {
      pos = i;
      return;
    }
  }
}

// Tests whether a link between matching ends of the two lines runs into list2. Each link ends on
// list2, so the segment at that end is left out of its range (from entry 2 for the first link, up
// to n2 - 1 for the last); otherwise the link would meet its own end point. A closed list1 has no
// end links and gives 0.
void SZN_CHECK_END_LINKS(const f64* P, i32 LD, i32 IX, i32 IY, const i32* list1, i32 n1,
                         const i32* list2, i32 n2, f64 tol, i32& flag) {
  flag = 0;
  if (n1 < 1 || n2 < 1 || closed_list(list1, n1)) return;
  const PointView<const f64> p(P, LD, IX, IY);
  i32 code = 0, pos = 0;
  f64 x = 0.0, y = 0.0;
  SZN_FIRST_CROSSING(P, LD, IX, IY, p.x(list1[0]), p.y(list1[0]), p.x(list2[0]), p.y(list2[0]),
                     list2, 2, n2, tol, code, x, y, pos);
  if (code == 3 || code == 4 || code == 10) {
    flag = 1;
    return;
  }
  SZN_FIRST_CROSSING(P, LD, IX, IY, p.x(list1[n1 - 1]), p.y(list1[n1 - 1]), p.x(list2[n2 - 1]),
                     p.y(list2[n2 - 1]), list2, 1, n2 - 1, tol, code, x, y, pos);
  if (code == 10) flag = 1;
}

void SZN_SPLIT_SHARED_ENDS(f64* P, i32 LD, i32 IX, i32 IY, i32& n, i32 nmax, const i32* A, i32 nA,
                           i32* B, i32 nB, i32 o, i32& status) {
  status = 0;
  if (nA < 2 || nB < 2 || closed_list(A, nA) || closed_list(B, nB)) return;
  const PointView<f64> p(P, LD, IX, IY);
  const Vec<const i32> a(A, nA);
  const Vec<i32> b(B, nB);
  // The offset direction runs from the shared end towards the middle of the two next vertices,
  // that is, into the band. With o == 1 the band lies right of A, so looking in from the first end
  // B is on the right; looking back in from the last end it is on the left. That is why the two
  // calls below pass opposite sides.
  const auto split = [&](i32 ea, i32 na, i32 eb, i32 nb, bool right) {
    const i32 u = a(ea), v = b(eb);
    if (u != v && PLN_SAME_POINT(p.x(u), p.y(u), p.x(v), p.y(v), kEndTol, kEndTol) != 1) return true;
    if (n >= nmax) return false;
    const f64 mx = (p.x(a(na)) + p.x(b(nb))) / 2.0, my = (p.y(a(na)) + p.y(b(nb))) / 2.0;
    f64 x = 0.0, y = 0.0;
    if (right) {
      PLN_OFFSET_RIGHT(p.x(u), p.y(u), mx, my, kZonePushOff, x, y);
    } else {
      PLN_OFFSET_LEFT(p.x(u), p.y(u), mx, my, kZonePushOff, x, y);
    }
    ++n;
    p.x(n) = x;
    p.y(n) = y;
    // Only B's entry changes; A keeps the shared point where it was.
    b(eb) = n;
    return true;
  };
  if (!split(1, 2, 1, 2, o == 1) || !split(nA, nA - 1, nB, nB - 1, o != 1)) status = 1;
}

i32 SZN_SEGMENT_NEAR_POINT(f64 qx, f64 qy, f64 x1, f64 y1, f64 x2, f64 y2, f64 tol) {
  const f64 c = std::max(tol, kNearMin);
  i32 visible = 0, m1 = 0, m2 = 0;
  f64 cx1 = 0.0, cy1 = 0.0, cx2 = 0.0, cy2 = 0.0;
  PLN_CLIP_SEG_BOX(qx - c, qy - c, qx + c, qy + c, x1, y1, x2, y2, visible, cx1, cy1, cx2, cy2, m1,
                   m2);
  if (visible == 0) return 0;
  if (m1 != 0) return 2;
  if (m2 != 0) return 3;
  return 1;
}

// The offset is taken from the foot on the line, not from Q, so the result lies d from the line
// however far Q was and whichever side it started on.
void HCH_ARC_TANGENT_LEFT(f64 x1, f64 y1, f64 x2, f64 y2, f64 qx, f64 qy, f64 d, f64& x, f64& y) {
  f64 fx = x1, fy = y1, dx = 0.0, dy = 0.0;
  PLN_FOOT(x1, y1, x2, y2, qx, qy, fx, fy);
  PLN_POINT_ALONG(x1, y1, x2, y2, kTangentReach, dx, dy);
  PLN_OFFSET_LEFT(fx, fy, dx, dy, d, x, y);
}

void HCH_ARC_TANGENT_RIGHT(f64 x1, f64 y1, f64 x2, f64 y2, f64 qx, f64 qy, f64 d, f64& x, f64& y) {
  f64 fx = x1, fy = y1, dx = 0.0, dy = 0.0;
  PLN_FOOT(x1, y1, x2, y2, qx, qy, fx, fy);
  PLN_POINT_ALONG(x1, y1, x2, y2, kTangentReach, dx, dy);
  PLN_OFFSET_RIGHT(fx, fy, dx, dy, d, x, y);
}

namespace {
// The points of list2 filed by place for SZN_PUSH_OFF_SEGMENTS: positions
// 1..n2 - 1 (those that start a pair) in a grid, each filed again where its
// point is pushed to (with every other position of the same point), and
// searched about each segment of list1 in ascending order.
class PushIndex {
 public:
  // False means the grid cannot be used (too few positions, an unusable coordinate, no memory) and
  // the caller then scans every position instead. The arrays take m + 1 places because positions
  // count from 1.
  bool build(const PointView<f64>& p, const Vec<const i32>& l2, i32 n2, f64 reach) {
    if (n2 < 2) return false;
    PointExtent ext;
    for (i32 j = 1; j <= n2 - 1; ++j) {
      const i32 q = std::abs(l2(j));
      if (q != 0 && !ext.add(p.x(q), p.y(q))) return false;
    }
    if (ext.empty()) return false;
    const f64 cell = mean_step_side(p, l2, n2);
    const i64 m = static_cast<i64>(n2);
    if (!grid_.init(ext.xmin, ext.ymin, ext.xmax, ext.ymax, cell, 8 * m + 64, 8 * m + 64, m + 16) ||
        !same_.reserve(m + 1) || !stamp_.reserve(m + 1) || !cand_.reserve(m + 1) ||
        !order_.reserve(m + 1))
      return false;
    // same_(j): the next position holding the same point (a ring).
    i32 k = 0;
    for (i32 j = 1; j <= n2 - 1; ++j) {
      stamp_[j] = 0;
      same_[j] = j;
      if (l2(j) != 0) order_[k++] = j;
    }
    // Sorting by point number and then position brings the positions of one point together, to be
    // linked in a ring: if positions 1 and 4 both hold point 7, same_ leads from 1 to 4 and back
    // to 1. A point held once leads to itself.
    std::sort(order_.data(), order_.data() + k, [&](i32 x, i32 y) {
      const i32 a = std::abs(l2(x)), b = std::abs(l2(y));
      return a != b ? a < b : x < y;
    });
    for (i32 t = 0; t < k;) {
      i32 e = t;
      while (e + 1 < k && std::abs(l2(order_[e + 1])) == std::abs(l2(order_[t]))) ++e;
      for (i32 u = t; u <= e; ++u) same_[order_[u]] = order_[u == e ? t : u + 1];
      t = e + 1;
    }
    for (i32 t = 0; t < k; ++t)
      if (!file(p, l2, order_[t])) return false;
    // The small share of the extent's size covers rounding, which grows with the coordinates, so a
    // point just at the reach is not missed.
    reach_ = reach + 1e-9 * ext.amax;
    return true;
  }
  // The positions whose points may lie near segment (u, v), ascending.
  bool near(const PointView<f64>& p, i32 u, i32 v, i32& n) {
    const f64 x0 = std::fmin(p.x(u), p.x(v)) - reach_, x1 = std::fmax(p.x(u), p.x(v)) + reach_;
    const f64 y0 = std::fmin(p.y(u), p.y(v)) - reach_, y1 = std::fmax(p.y(u), p.y(v)) + reach_;
    if (!(std::isfinite(x0) && std::isfinite(x1) && std::isfinite(y0) && std::isfinite(y1)))
      return false;
    if (++stamp_no_ == 0) return false;
    n = 0;
    grid_.query(x0, y0, x1, y1, [&](i32 j) {
      // A position can be found several times, since moved files it again without removing the old
      // place. The stamp lets it through once per search, and a stale place costs only one more
      // exact test.
      if (stamp_[j] == stamp_no_) return;
      stamp_[j] = stamp_no_;
      cand_[n++] = j;
    });
    // Ascending order matches the plain scan. It matters because each push moves a point that
    // later tests read.
    std::sort(cand_.data(), cand_.data() + n);
    return true;
  }
  i32 cand(i32 c) const { return cand_[c]; }
  // The point at position j moved: every position holding it filed again.
  bool moved(const PointView<f64>& p, const Vec<const i32>& l2, i32 j) {
    i32 k = j;
    do {
      if (!file(p, l2, k)) return false;
      k = same_[k];
    } while (k != j);
    return true;
  }

 private:
  bool file(const PointView<f64>& p, const Vec<const i32>& l2, i32 j) {
    const i32 q = std::abs(l2(j));
    const f64 x = p.x(q), y = p.y(q);
    return std::isfinite(x) && std::isfinite(y) && grid_.insert(j, x, y, x, y);
  }

  SparseGrid grid_;
  Scratch<i32> same_, stamp_, cand_, order_;
  f64 reach_ = 0.0;
  i32 stamp_no_ = 0;
};

// Walks the segments of list1 and moves each nearby point of list2 to kZonePushOff from the
// segment's line, writing straight into the point table. Later segments therefore see the moved
// points, and the order of both loops is part of the result. The grid only narrows down which
// positions are tested.
void push_off_segments(f64* P, i32 LD, i32 IX, i32 IY, const i32* list1, i32 n1, const i32* list2,
                       i32 n2, f64 tol, bool indexed) {
  if (n1 < 2 || n2 < 1) return;
  const PointView<f64> p(P, LD, IX, IY);
  const Vec<const i32> l1(list1, n1);
  const Vec<const i32> l2(list2, n2);
  const auto push = [&](i32 u, i32 v, i32 q, bool left) {
    f64 x = 0.0, y = 0.0;
    if (left) {
      HCH_ARC_TANGENT_LEFT(p.x(u), p.y(u), p.x(v), p.y(v), p.x(q), p.y(q), kZonePushOff, x, y);
    } else {
      HCH_ARC_TANGENT_RIGHT(p.x(u), p.y(u), p.x(v), p.y(v), p.x(q), p.y(q), kZonePushOff, x, y);
    }
    p.x(q) = x;
    p.y(q) = y;
  };
  const auto side = [&](i32 u, i32 v, i32 q) {
    f64 k = 0.0, b = 0.0;
    PLN_LINE_KB(p.x(u), p.y(u), p.x(v), p.y(v), k, b);
    return PLN_SIDE_OF_SEG(p.x(u), p.y(u), p.x(v), p.y(v), k, b, p.x(q), p.y(q), kSideTol);
  };
  // A point is near a segment when the segment meets the square of half side
  // max(tol, kNearMin) about it: within that of the segment's box.
  PushIndex index;
  // The search reach is twice the half side used by the exact test, so the candidates include
  // every position that test could accept.
  bool grid = indexed && index.build(p, l2, n2, 2.0 * std::max(tol, kNearMin));
  // Pair (segment u v, position j); true when q was pushed.
  const auto pair = [&](i32 u, i32 v, i32 j) {
    const i32 q = std::abs(l2(j)), r = std::abs(l2(j + 1));
    // A point of the segment itself is not pushed off it (it would move
    // both lines).
    if (q == 0 || r == 0 || q == u || q == v) return false;
    if (SZN_SEGMENT_NEAR_POINT(p.x(q), p.y(q), p.x(u), p.y(u), p.x(v), p.y(v), tol) == 0)
      return false;
    push(u, v, q, side(u, v, r) == 0);
    return true;
  };
  for (i32 i = 1; i <= n1 - 1; ++i) {
    const i32 u = std::abs(l1(i)), v = std::abs(l1(i + 1));
    if (u == 0 || v == 0) continue;
    i32 nc = 0, from = 1;
    if (grid) grid = index.near(p, u, v, nc);
    if (grid) {
      // Starting at n2 makes the full scan below empty while the grid works. If refiling fails at
      // position j, the scan resumes at j + 1, so no position is tested twice for this segment;
      // once grid is false it stays false. Candidates gathered before a push remain complete,
      // because other positions of the moved point shared its place and were found with it.
      from = n2;
      for (i32 c = 0; c < nc; ++c) {
        const i32 j = index.cand(c);
        if (pair(u, v, j) && !index.moved(p, l2, j)) {
          // The grid lost track: the rest of this segment, and every later
          // one, in full.
          grid = false;
          from = j + 1;
          break;
        }
      }
    }
    for (i32 j = from; j <= n2 - 1; ++j) pair(u, v, j);
  }
  // The last position of list2 starts no pair, so the loops above never reach it. It is tested
  // here on its own, only against the last segment of list1 and only when list1 is open.
  if (closed_list(list1, n1) || n2 < 2) return;
  const i32 u = std::abs(l1(n1 - 1)), v = std::abs(l1(n1));
  const i32 q = std::abs(l2(n2)), r = std::abs(l2(n2 - 1));
  if (u == 0 || v == 0 || q == 0 || r == 0 || q == u || q == v) return;
  if (SZN_SEGMENT_NEAR_POINT(p.x(q), p.y(q), p.x(u), p.y(u), p.x(v), p.y(v), tol) == 0) return;
  push(u, v, q, side(u, v, r) != 0);
}
}  // namespace

void SZN_PUSH_OFF_SEGMENTS(f64* P, i32 LD, i32 IX, i32 IY, const i32* list1, i32 n1,
                           const i32* list2, i32 n2, f64 tol) {
  push_off_segments(P, LD, IX, IY, list1, n1, list2, n2, tol, true);
}

// The same work without the grid, testing every position against every segment.
void SZN_PUSH_OFF_SEGMENTS_plain(f64* P, i32 LD, i32 IX, i32 IY, const i32* list1, i32 n1,
                                 const i32* list2, i32 n2, f64 tol) {
  push_off_segments(P, LD, IX, IY, list1, n1, list2, n2, tol, false);
}

// Moves the points of B lying on an arc of A away from it along the radius, by kZonePushOff from
// where they stand. Straights and transitions are passed over, and so are points that are the
// arc's own ends.
void SZN_PUSH_OFF_ARCS(f64* P, i32 LD, i32 IX, i32 IY, const i32* A, const f64* Ab, i32 nA,
                       const i32* B, i32 nB, i32 o, f64 step) {
  if (nA < 2 || nB < 1) return;
  const PointView<f64> p(P, LD, IX, IY);
  const Vec<const i32> a(A, nA);
  const Vec<const f64> ab(Ab, nA);
  const Vec<const i32> b(B, nB);
  // A closed B repeats its first point at the end; leaving that entry out keeps the point from
  // being pushed twice off the same arc.
  const i32 nb = closed_list(B, nB) ? nB - 1 : nB;
  // The greatest distance between an arc and a chord spanning step degrees, per unit of radius.
  // For a step of 5 it is 1 - cos 2.5, about 0.00095, so at radius 100 a point within about 0.095
  // counts as on the arc.
  const f64 chord = 1.0 - std::cos(step * kDegToRad * 0.5);
  for (i32 i = 1; i <= nA - 1; ++i) {
    const i32 u = std::abs(a(i)), v = std::abs(a(i + 1));
    const f64 bl = ab(i);
    if (u == 0 || v == 0 || szn_bulge_is_straight(bl) || bl > kTransitionMark) continue;
    f64 cx = 0.0, cy = 0.0, r = 0.0, xs = 0.0, ys = 0.0, xe = 0.0, ye = 0.0;
    CIR_ARC_FROM_BULGE(p.x(u), p.y(u), p.x(v), p.y(v), bl, cx, cy, r, xs, ys, xe, ye);
    const f64 tol = r * chord;
    // A positive bulge has its centre on the left of the segment. With o == 1 the band is on the
    // right, so moving into the band means moving away from the centre; changing either one turns
    // the direction round.
    const bool outward = (bl > 0.0 && o == 1) || (bl < 0.0 && o == 2);
    for (i32 j = 1; j <= nb; ++j) {
      const i32 q = std::abs(b(j));
      if (q == 0 || q == u || q == v) continue;
      // The arc runs clockwise from S to E: counter-clockwise from E to S.
      const i32 on = CIR_ON_ARC_TEST_B(cx, cy, xe, ye, xs, ys, p.x(q), p.y(q), tol);
      if (on != 1 && on != 2 && on != 3) continue;
      const f64 d = PLN_DIST(cx, cy, p.x(q), p.y(q));
      f64 x = 0.0, y = 0.0;
      PLN_POINT_ALONG(cx, cy, p.x(q), p.y(q), outward ? d + kZonePushOff : d - kZonePushOff, x, y);
      p.x(q) = x;
      p.y(q) = y;
    }
  }
}

// Caps each arc at limit degrees, then halves those still wider than limit / 2. With limit 180, t
// is 1; an arc of 120 degrees (bulge 0.577) has a quarter angle of 30, above 22.5, and becomes two
// of 60 (bulge 0.268), while one of 80 stays whole. Status 1 means no room for a point, 2 no room
// in the list; earlier splits remain in place.
void SZN_SPLIT_WIDE_ARCS(f64* P, i32 LD, i32 IX, i32 IY, i32& n, i32 nmax, i32* A, f64* Ab, i32& nA,
                         i32 capA, f64 limit, i32& status) {
  status = 0;
  const PointView<f64> p(P, LD, IX, IY);
  const f64 q = limit / 4.0 * kDegToRad;
  const f64 t = std::tan(q);
  const Vec<i32> a(A, capA);
  const Vec<f64> ab(Ab, capA);
  for (i32 i = 1; i <= nA - 1; ++i) {
    f64 b = ab(i);
    const f64 m = std::fabs(b);
    if (!(m >= kStraightBulge && m <= kTransitionMark)) continue;
    if (m > t) {
      b = b > 0.0 ? t : -t;
      ab(i) = b;
    }
    if (!(std::atan(std::fabs(b)) > q / 2.0)) continue;
    const i32 u = std::abs(a(i)), v = std::abs(a(i + 1));
    f64 cx = 0.0, cy = 0.0, r = 0.0, xs = 0.0, ys = 0.0, xe = 0.0, ye = 0.0;
    CIR_ARC_FROM_BULGE(p.x(u), p.y(u), p.x(v), p.y(v), b, cx, cy, r, xs, ys, xe, ye);
    f64 xm = 0.0, ym = 0.0;
    CIR_ARC_MIDPOINT(cx, cy, xe, ye, xs, ys, xm, ym);
    if (n >= nmax) {
      status = 1;
      return;
    }
    if (nA >= capA) {
      status = 2;
      return;
    }
    ++n;
    p.x(n) = xm;
    p.y(n) = ym;
    // The bulge list needs the count from before the first insertion, so it works on a copy; both
    // lists then open up the same place.
    i32 cnt = nA;
    LST_INSERT_ROW(A, 1, nA, i + 1);
    LST_INSERT_ROW_F64(Ab, 1, cnt, i + 1);
    // The minus sign marks a vertex that was put in by the split. Code reading the list must
    // therefore take absolute values before using an entry as a point number.
    a(i + 1) = -n;
    const f64 half = std::tan(std::atan(b) / 2.0);
    ab(i) = half;
    ab(i + 1) = half;
    ++i;  // on after the second half
  }
}

// Builds the one zone of a single-segment A: a closed clockwise ring of A's points and B, with the
// two end links as dividing lines. The capacities are checked before anything is written.
void SZN_ZONES_TWO_POINT(const f64* P, i32 LD, i32 IX, i32 IY, const i32* A, i32 m, const i32* B,
                         i32 nb, i32 o, i32* zlist, i32& zcount, i32 zcap, i32* zparts, i32& nz,
                         i32 zpcap, f64* frames, i32* divs, i32& ndivs, i32 divcap, i32& status) {
  status = 0;
  if (m < 1 || nb < 1) return;
  // The ring repeats its first point, so it takes m + nb + 1 entries; equality with zcap is
  // already one too few.
  if (static_cast<i64>(m) + nb >= zcap) {
    status = 4;
    return;
  }
  if (divcap < 2) {
    status = 6;
    return;
  }
  if (zpcap < 1) {
    status = 5;
    return;
  }
  const PointView<const f64> p(P, LD, IX, IY);
  const Vec<const i32> a(A, m);
  const Vec<const i32> b(B, nb);
  const Vec<i32> z(zlist, zcap);
  i32 k = 0;
  // With two points of A and three of B, o == 1 gives b1 a1 a2 b3 b2 b1 and o == 2 gives b3 a2 a1
  // b1 b2 b3. Either way the ring runs clockwise, so the zone lies on its right.
  if (o == 1) {
    z(++k) = b(1);
    for (i32 i = 1; i <= m; ++i) z(++k) = a(i);
    for (i32 i = nb; i >= 1; --i) z(++k) = b(i);
  } else {
    z(++k) = b(nb);
    for (i32 i = m; i >= 1; --i) z(++k) = a(i);
    for (i32 i = 1; i <= nb; ++i) z(++k) = b(i);
  }
  zcount = k;
  nz = 1;
  const Mat<i32> zp(zparts, 2, zpcap);
  zp(1, 1) = 1;
  zp(2, 1) = k;
  const Mat<i32> d(divs, 2, divcap);
  d(1, 1) = a(1);
  d(2, 1) = b(1);
  d(1, 2) = a(m);
  d(2, 2) = b(nb);
  ndivs = 2;
  // u is the end of A the ring meets first, so the right of u -> w points into the zone. The
  // offset is formed at the origin and then shifted to u.
  const i32 u = o == 1 ? a(1) : a(m), w = o == 1 ? a(m) : a(1);
  f64 x = 0.0, y = 0.0;
  PLN_OFFSET_RIGHT(0.0, 0.0, p.x(w) - p.x(u), p.y(w) - p.y(u), kFrameRay, x, y);
  const Mat<f64> f(frames, 4, zpcap);
  f(1, 1) = p.x(u);
  f(2, 1) = p.y(u);
  f(3, 1) = x + p.x(u);
  f(4, 1) = y + p.y(u);
}

namespace {
// B's vertex list before its clean-up, to carry the bulges over.
i32 g_bkeep[kZoneBCap];
// Filled twice in SZN_BUILD_ZONES: before B's clean-up and again when B is reversed, each time
// used up by carry_bulges before the next fill. Being shared statics, they serve one call at a
// time and hold at most kZoneBCap entries.
f64 g_bkeepb[kZoneBCap];

// The bulge of every segment of list from the segment with the same two
// points in old (its own bulge), or run the other way (an arc's sign
// turned); 0 when old has neither. The last entry keeps old's last.
void carry_bulges(const i32* old, const f64* oldb, i32 nold, const i32* list, i32 count,
                  f64* bulges) {
  const Vec<const i32> o(old, nold);
  const Vec<const f64> ob(oldb, nold);
  const Vec<const i32> l(list, count);
  const Vec<f64> b(bulges, count);
  // Old list 1 2 3 with bulges 0.5, 0.2 and new list 3 2 1 give -0.2, -0.5. The first match wins,
  // and a segment the clean-up created becomes straight. The old arrays must be separate copies,
  // as bulges is overwritten during the search.
  for (i32 i = 1; i <= count - 1; ++i) {
    const i32 u = std::abs(l(i)), v = std::abs(l(i + 1));
    f64 value = 0.0;
    for (i32 j = 1; j <= nold - 1; ++j) {
      if (std::abs(o(j)) == u && std::abs(o(j + 1)) == v) {
        value = ob(j);
        break;
      }
      if (std::abs(o(j)) == v && std::abs(o(j + 1)) == u) {
        value = reversed_bulge(ob(j));
        break;
      }
    }
    b(i) = value;
  }
  if (count >= 1) b(count) = nold >= 1 ? ob(nold) : 0.0;
}

// Keeps the longest zero-separated part of list(1..count) (the first of
// equals) at the front.
void keep_longest_part(i32* list, i32& count) {
  i32 best = 0, blen = 0, start = 1;
  // Running one place past the end closes a last part that has no zero after it. For 4 5 0 6 7 8
  // the parts have lengths 2 and 3, and 6 7 8 is kept.
  for (i32 i = 1; i <= count + 1; ++i) {
    if (i <= count && list[i - 1] != 0) continue;
    if (i - start > blen) {
      blen = i - start;
      best = start;
    }
    start = i + 1;
  }
  if (blen == 0) {
    count = 0;
    return;
  }
  std::copy(list + best - 1, list + best - 1 + blen, list);
  count = blen;
}
}  // namespace

// Runs the whole preparation and then one of the two zone constructions. Returns 0, or -1 when B
// had to be reversed; 1 for a full point table, 2 or 3 for a full line list, 8 when an end link
// crosses a line, and otherwise the code of the step that failed. The steps share one point table
// and edit the lists in place, so their order cannot be changed freely.
i32 SZN_BUILD_ZONES(const f64* A, i32 nA, const f64* B, i32 nB, f64 limit, i32* Av, i32& nAv,
                    i32* Bv, i32& nBv, f64* P, i32& n, i32 nmax, i32* Ab, i32& nAb, f64* bulges,
                    i32 capA, i32* Bb, i32& nBb, f64* Bbul, i32 c, f64 tol, i32* zlist,
                    i32& zcount, i32 zcap, i32* zparts, i32& nz, i32 zpcap, f64* frames,
                    i32* wlist, i32* wparts, i32& o, i32* divs, i32& ndivs, i32 divcap,
                    i8* Aflags) {
  constexpr i32 LD = 3, IX = 1, IY = 2;
  n = 0;
  i32 st = 0;
  // B goes in first, so a vertex of A within tol of one of B takes B's number. SZN_SEPARATE_ENDS
  // later undoes this at the line ends.
  SZN_ADD_LINE(P, LD, IX, IY, B, nB, n, nmax, Bv, nBv, c, Bbul, st, tol);
  if (st != 0) return st == 1 ? 1 : 2;
  SZN_ADD_LINE(P, LD, IX, IY, A, nA, n, nmax, Av, nAv, capA, bulges, st, tol);
  if (st != 0) return st == 1 ? 1 : 3;
  SZN_ALIGN_OPEN_CLOSED(P, LD, IX, IY, n, nmax, Av, bulges, nAv, Bv, Bbul, nBv, tol, st, Aflags);
  if (st != 0) return 1;
  SZN_SEPARATE_ENDS(P, LD, IX, IY, n, nmax, Av, bulges, nAv, Bv, nBv, tol, st);
  if (st != 0) return 1;

  // B's clean-up: repeated edges cut out, a closed B reduced to its largest
  // ring (turned clockwise first, so that the ring is kept), its bulges
  // carried along.
  const i32 nkeep = nBv;
  std::copy(Bv, Bv + nBv, g_bkeep);
  std::copy(Bbul, Bbul + nBv, g_bkeepb);
  i32 flag = 0;
  LST_CUT_REPEATED_EDGES(Bv, nBv, nBv, flag);
  for (i32 i = 0; i < nBv; ++i) Bv[i] = std::abs(Bv[i]);
  keep_longest_part(Bv, nBv);
  if (nBv >= 2 && Bv[0] != Bv[1]) {
    if (closed_list(Bv, nBv) && RING_AREA(P, LD, IX, IY, Bv, 1, nBv) > 0.0)
      LST_REVERSE_RANGE(Bv, 1, nBv);
    RING_BUILD_POLYGON(P, LD, IX, IY, Bv, nBv, nBv, 1);
    keep_longest_part(Bv, nBv);
  }
  carry_bulges(g_bkeep, g_bkeepb, nkeep, Bv, nBv, Bbul);
  // Nothing left of B is not an error: the call returns 0 with no zones.
  if (nBv == 0) {
    nBb = 0;
    zcount = 0;
    nz = 0;
    ndivs = 0;
    return 0;
  }
  SZN_CONVERT_SEGMENTS(P, n, nmax, Bv, Bbul, nBv, Bb, nBb, c, st);
  if (st != 0) return st == 1 ? 1 : (st == 2 ? 3 : 6);
  i32 sense = 0;
  SZN_MATCH_SENSE(P, LD, IX, IY, Av, bulges, nAv, Bb, nBb, sense, Aflags);
  // The match reversed only the converted list Bb. The vertex list Bv has to follow, with its arc
  // bulges changing sign, or the two would describe opposite directions. A is converted only after
  // this match because the match may have rotated Av.
  if (sense == -1) {
    std::copy(Bv, Bv + nBv, g_bkeep);
    std::copy(Bbul, Bbul + nBv, g_bkeepb);
    LST_PARTS_EACH(Bv, nBv);
    carry_bulges(g_bkeep, g_bkeepb, nBv, Bv, nBv, Bbul);
  }
  SZN_CONVERT_SEGMENTS(P, n, nmax, Av, bulges, nAv, Ab, nAb, capA, st);
  if (st != 0) return st == 1 ? 1 : (st == 2 ? 3 : 6);
  i32 nw = 0;
  // Keeps the converted points of a single-segment A, because Ab is overwritten with plain
  // vertices further down. The entries are point numbers, so later push-offs still reach them.
  if (nAv == 2) {
    if (nAb > zcap) return 4;
    std::copy(Ab, Ab + nAb, wlist);
    nw = nAb;
  }
  // With A from (0,10) to (10,10) and B from (0,0) to (10,0), the ring is clockwise and o is 1:
  // the band lies right of A. A counter-clockwise ring gives 2, and no area gives 1.
  o = SZN_SIGNED_AREA(P, Ab, nAb, Bb, nBb) > 0.0 ? 2 : 1;
  if (!closed_list(Ab, nAb)) {
    SZN_CHECK_END_LINKS(P, LD, IX, IY, Ab, nAb, Bb, nBb, tol, flag);
    if (flag == 1) return 8;
  }
  if (!closed_list(Bv, nBv)) {
    SZN_CHECK_END_LINKS(P, LD, IX, IY, Bv, nBv, Av, nAv, tol, flag);
    if (flag == 1) return 8;
  }
  SZN_SPLIT_SHARED_ENDS(P, LD, IX, IY, n, nmax, Ab, nAb, Bb, nBb, o, st);
  if (st != 0) return 1;
  // B's points are pushed off A first, then A's points off B as it now stands.
  SZN_PUSH_OFF_SEGMENTS(P, LD, IX, IY, Ab, nAb, Bb, nBb, tol);
  SZN_PUSH_OFF_SEGMENTS(P, LD, IX, IY, Bb, nBb, Ab, nAb, tol);
  SZN_PUSH_OFF_ARCS(P, LD, IX, IY, Av, bulges, nAv, Bb, nBb, o, kZoneArcTolStep);
  SZN_SPLIT_WIDE_ARCS(P, LD, IX, IY, n, nmax, Av, bulges, nAv, capA, limit, st);
  if (st != 0) return st == 1 ? 1 : 3;
  // From here Ab holds A's vertices again, without marks and with bulges entry for entry, in place
  // of the points its arcs were converted to.
  nAb = nAv;
  for (i32 i = 0; i < nAv; ++i) Ab[i] = std::abs(Av[i]);
  SZN_MATCH_SENSE(P, LD, IX, IY, Ab, bulges, nAb, Bb, nBb, flag);
  LST_DROP_SINGLE_PARTS(wlist, nw);
  LST_DROP_SINGLE_PARTS(Bb, nBb);
  // This is the count after the wide arcs were split: a single arc wider than limit / 2 now has
  // three vertices and takes the general way. The split never shortens the list, so a count of 2
  // here means wlist was filled above.
  if (nAv == 2) {
    SZN_ZONES_TWO_POINT(P, LD, IX, IY, wlist, nw, Bb, nBb, o, zlist, zcount, zcap, zparts, nz,
                        zpcap, frames, divs, ndivs, divcap, st);
    if (st != 0) return st;
    SZN_ZONE_DIRECTIONS(P, Ab, nAb, zparts, nz, zlist, frames);
  } else {
    st = SZN_ZONES_GENERAL(P, n, nmax, Ab, nAb, capA, Bb, nBb, c, tol, bulges, zlist, zcount, zcap,
                           zparts, nz, zpcap, frames, wparts, wlist, o, divs, ndivs, divcap);
    if (st != 0) return st;
    DAY_DROP_COINCIDENT(P, LD, IX, IY, zlist, zcount, tol);
    // The near-vertex merge shortened the list the zones were built on: the
    // top-edge vertex list follows it, its marks kept.
    if (nAb != nAv) {
      // Both lists run in the same order, so the search for each entry resumes after the last
      // match. With Av = 5 -9 6 7 and Ab = 5 9 7 the result is 5 -9 7, the mark on 9 kept.
      i32 j = 1;
      for (i32 i = 1; i <= nAb; ++i) {
        i32 sign = 1;
        for (i32 k = j; k <= nAv; ++k) {
          if (std::abs(Av[k - 1]) == Ab[i - 1]) {
            sign = Av[k - 1] < 0 ? -1 : 1;
            j = k + 1;
            break;
          }
        }
        Av[i - 1] = sign * Ab[i - 1];
      }
      nAv = nAb;
    }
  }
  return sense == -1 ? -1 : 0;
}

}  // namespace tarvik
