// Loop tracing of a section network.
#include "sections/trace/loops.hpp"

#include <algorithm>
#include <cmath>

#include "base/key_groups.hpp"
#include "planar/planar.hpp"

namespace tarvik {

namespace {

// Tolerance of the turn rule's sector test and of the point-in-loop tests.
constexpr f64 kTraceTol = f32(0.001f);

// Scratch lists of the left and right dangling ends, filled and used up within one call of
// prepare_with. All calls share them, so two preparations must not run at the same time.
i32 s_left[kDanglingEnds];
i32 s_right[kDanglingEnds];

i32 nonneg(i32 n) { return n < 0 ? 0 : n; }
i32 mag(i32 v) { return v < 0 ? -v : v; }

// The first candidate of the turn at node n after arriving along se, over
// the edges `seq` yields in table order.
template <class Seq>
i32 first_candidate(const Mat<const i32>& e, i32 se, i32 n, Seq seq) {
  // The sign gives the direction: j leaves the edge's first point, -j walks back from its second.
  // n is a positive point number, so an entry negated by mark no longer equals it and a walked
  // direction drops out without a test of its own.
  i32 cand = 0;
  seq([&](i32 j) {
    // The edge just walked is skipped in both directions, so a walk cannot turn straight back; at
    // a node with no other open edge the result stays 0.
    if (j == mag(se)) return true;
    if (e(1, j) == n) cand = j;
    else if (e(2, j) == n) cand = -j;
    return cand == 0;
  });
  return cand;
}

// The turn rule from the first candidate on, over the edges `seq` yields in
// table order.
template <class Seq>
void turn_from(const Mat<const f64>& pt, const Mat<const i32>& e, i32 p, i32 n, i32 se, i32 first,
               Seq seq, i32& chosen, i32& far) {
  // first must not be 0, since it is used as an edge number. The far entry may carry the mark of
  // the opposite direction, hence mag.
  chosen = first;
  far = first > 0 ? mag(e(2, first)) : mag(e(1, -first));
  seq([&](i32 j) {
    if (j == mag(se) || j == mag(first)) return true;
    // far is captured by reference, so an edge is tested against the best choice so far, not
    // against the first one. A winner changes the sector for the edges after it, which makes the
    // table order part of the result.
    auto wins = [&](i32 c) {
      return PLN_POINT_IN_SECTOR(pt(1, p), pt(2, p), pt(1, n), pt(2, n), pt(1, far), pt(2, far),
                                 pt(1, c), pt(2, c), kTraceTol) == 1;
    };
    if (e(1, j) == n && wins(mag(e(2, j)))) {
      chosen = j;
      far = mag(e(2, j));
    } else if (e(2, j) == n && wins(mag(e(1, j)))) {
      chosen = -j;
      far = mag(e(1, j));
    }
    return true;
  });
}

// Marks the walked direction of a signed edge.
void mark(const Mat<i32>& e, i32 se) {
  // The two signs are independent, so an edge can be walked once each way, and a point number read
  // during a trace needs mag. Edge 3 = (4, 9) walked as -3 becomes (4, -9).
  if (se > 0)
    e(1, se) = -e(1, se);
  else
    e(2, -se) = -e(2, -se);
}

// The walk of one loop (CTR_FOLLOW_LOOP without recording, or CTR_NEXT_LOOP
// recording into the list), over a turn function.
template <class Turn>
void follow_with(i32* edges, i32 ecount, i32& edge, Turn turn) {
  const Mat<i32> e(edges, 2, nonneg(ecount));
  // The start edge must be positive and not yet walked forwards: far is a plain point number, so a
  // negated entry taken as s would never match and the walk could not close.
  const i32 s = e(1, edge);
  e(1, edge) = -e(1, edge);
  i32 cur = edge;
  // A step marks one open direction, and ecount edges have 2 * ecount of them, so this bound does
  // not cut a walk short.
  for (i64 step = 1; step <= 2 * i64{ecount}; ++step) {
    i32 chosen = 0, far = 0;
    turn(cur, chosen, far);
    if (chosen == 0) return;  // nothing continues: the walk ends here
    mark(e, chosen);
    // Returning before the update leaves edge at the signed edge walked just before the closing
    // one.
    if (far == s) return;
    cur = chosen;
    edge = chosen;
  }
}

// Status 0 is a recorded loop, -1 no start edge, 1 a walk that did not close, 2 a full list and 3
// a full table. Marks and points written before a failure stay, but a row is added just for a loop
// that closes. A triangle 1, 2, 3 on an empty list gives 1 2 3 1 0, the row (0, 1, 4) and lcount
// 5.
template <class Turn>
void next_with(i32* edges, i32 ecount, i32 start_edge, i32* list, i32& lcount, i32 lcap,
               i32* table, i32& nloops, i32 tcap, i32& status, Turn turn) {
  const Mat<i32> e(edges, 2, nonneg(ecount));
  const Vec<i32> l(list, nonneg(lcap));
  const Mat<i32> t(table, 3, nonneg(tcap));
  status = 0;
  if (start_edge == 0) {
    status = -1;
    return;
  }
  // Both capacity tests come before the first mark, so a call refused here leaves edges, list and
  // table unchanged.
  if (nloops >= tcap) {
    status = 3;
    return;
  }
  if (i64{lcount} + 2 > lcap) {
    status = 2;
    return;
  }
  const i32 s = e(1, start_edge);
  const i32 first_pos = lcount + 1;
  l(lcount + 1) = s;
  l(lcount + 2) = mag(e(2, start_edge));
  lcount += 2;
  e(1, start_edge) = -e(1, start_edge);
  i32 cur = start_edge;
  for (i32 step = 1; step <= ecount; ++step) {
    i32 chosen = 0, far = 0;
    turn(cur, chosen, far);
    if (chosen == 0) {
      status = 1;
      return;
    }
    if (lcount >= lcap) {
      status = 2;
      return;
    }
    mark(e, chosen);
    l(lcount + 1) = far;
    if (far == s) {
      ++nloops;
      // The code starts as 0 and is set by CTR_CLASSIFY_LOOP. The row ends at the repeated start
      // point, so the closing edge is a pair of neighbours in the list like the others.
      t(1, nloops) = 0;
      t(2, nloops) = first_pos;
      t(3, nloops) = lcount + 1;
      // The loop is kept even when just the separating 0 finds no room: with lcount 3 and lcap 4
      // the row ends at 4, lcount becomes 4 and the status is 2.
      if (i64{lcount} + 2 <= lcap) {
        l(lcount + 2) = 0;
        lcount += 2;
      } else {
        lcount += 1;
        status = 2;
      }
      return;
    }
    ++lcount;
    cur = chosen;
  }
  status = 1;
}

// The code pair of point p.
void codes_of(const i32* attr, i32 p, i32& above, i32& below) {
  i32 f4 = 0;
  XSC_DECODE_ATTR(attr, p, f4, above, below);
}

// The directed pairs (list(k), list(k + 1)) of the loops, grouped by pair:
// items in row order, within a row by position, so a group's first item is
// the first pair in table order.
class LoopPairs {
 public:
  // A row holds last - first pairs; an empty row, whose last lies before its first, counts as
  // none. On false the callers scan the loops instead.
  bool build(const i32* list, const i32* table, i32 nloops) {
    const Mat<const i32> t(table, 3, nonneg(nloops));
    const Vec<const i32> l(list, kUnknownCount);
    i64 m = 0;
    for (i32 r = 1; r <= nloops; ++r) m += std::max(0, t(3, r) - t(2, r));
    if (m >= INT32_MAX || !row_.reserve(m + 1) || !pos_.reserve(m + 1)) return false;
    i64 i = 0;
    for (i32 r = 1; r <= nloops; ++r)
      for (i32 k = t(2, r); k <= t(3, r) - 1; ++k) {
        ++i;
        row_[i] = r;
        pos_[i] = k;
      }
    return groups_.build(m, [&](i64 j) { return pair_key(l(pos_[j]), l(pos_[j] + 1)); });
  }
  // The first row holding a followed by b, and the position of a; 0, 0 when none.
  void find(i32 a, i32 b, i32& row, i32& pos) const {
    const i32 g = groups_.find(pair_key(a, b));
    row = 0;
    pos = 0;
    if (g == 0) return;
    const i32 i = groups_.member(groups_.first(g));
    row = row_[i];
    pos = pos_[i];
  }

 private:
  Scratch<i32> row_, pos_;
  KeyGroups groups_;
};

// The first row and position of the pair (a, b) by a scan of the loops.
void scan_pair(const i32* list, const i32* table, i32 nloops, i32 a, i32 b, i32& row, i32& pos) {
  const Mat<const i32> t(table, 3, nonneg(nloops));
  const Vec<const i32> l(list, kUnknownCount);
  row = 0;
  pos = 0;
  for (i32 r = 1; r <= nloops; ++r)
    for (i32 k = t(2, r); k <= t(3, r) - 1; ++k)
      if (l(k) == a && l(k + 1) == b) {
        row = r;
        pos = k;
        return;
      }
}

// Row 0 is how the finders say that no loop holds the pair; it gives code 0, the same as a loop
// without a code.
i32 code_of_row(const i32* table, i32 nloops, i32 row) {
  return row == 0 ? 0 : Mat<const i32>(table, 3, nonneg(nloops))(1, row);
}

// The edge codes, or the count of edges with equal sides, over a pair finder.
template <class Find>
void edge_codes_with(const i32* table, i32 nloops, const i32* edges, i32 ecount, i32* codes,
                     Find find) {
  const Mat<const i32> e(edges, 2, nonneg(ecount));
  const Vec<i32> c(codes, nonneg(ecount));
  for (i32 k = 1; k <= ecount; ++k) {
    i32 ra = 0, rb = 0, pos = 0;
    // Pairs are compared by value and traced lists hold positive point numbers, so an entry still
    // negative from a trace finds no loop there.
    find(e(1, k), e(2, k), ra, pos);
    find(e(2, k), e(1, k), rb, pos);
    // Both codes share one number: 12 along the edge and 7 against it give 7012. They can be split
    // again as long as the code along lies between 0 and 999.
    c(k) = code_of_row(table, nloops, ra) + 1000 * code_of_row(table, nloops, rb);
  }
}

template <class Find>
void equal_sides_with(const i32* table, i32 nloops, i32* edges, i32 ecount, i32& count,
                      Find find) {
  const Mat<i32> e(edges, 2, nonneg(ecount));
  count = 0;
  for (i32 k = 1; k <= ecount; ++k) {
    i32 ra = 0, rb = 0, pos = 0;
    find(e(1, k), e(2, k), ra, pos);
    find(e(2, k), e(1, k), rb, pos);
    const i32 along = code_of_row(table, nloops, ra), against = code_of_row(table, nloops, rb);
    // Sides coded 5 and 5 are counted; 0 and 0 mean that no coded loop lies on either side, and
    // are not.
    if (along == against && !(along == 0 && against == 0)) {
      ++count;
      // The negated second entry shows the caller which edges were counted. Both lookups of this
      // edge are done by now, so the mark cannot disturb them.
      e(2, k) = -e(2, k);
    }
  }
}

// Whether an edge other than `skip` (and none whose first entry is negative)
// ends at p, through the index.
bool other_at(const detail::EdgeIncidence& idx, const Mat<const i32>& e, i32 p, i32 skip) {
  bool found = false;
  idx.for_each(p, [&](i32 j) {
    // Edges with a negative first entry are passed over just as in CTR_OTHER_SEG_AT_POINT, so that
    // both lookups agree on which ends dangle.
    if (j != skip && e(1, j) >= 0 && (e(1, j) == p || e(2, j) == p)) found = true;
  });
  return found;
}

// The dangling ends of the edges; `other(p, i)` answers whether an edge but
// i ends at p.
template <class Other>
void dangling_with(const f64* pts, const i32* edges, i32 ecount, i32* left, i32& nleft, i32 lcap,
                   i32* right, i32& nright, i32 rcap, i32& status, Other other) {
  const Mat<const i32> e(edges, 2, nonneg(ecount));
  const Mat<const f64> pt(pts, 2, kUnknownCount);
  const Vec<i32> lv(left, nonneg(lcap)), rv(right, nonneg(rcap));
  nleft = 0;
  nright = 0;
  status = 0;
  for (i32 i = 1; i <= ecount; ++i) {
    if (e(1, i) < 0) continue;
    const i32 a = e(1, i), b = e(2, i);
    // On equal stations the first point counts as the left one: an upright edge (3, 8) has 3 as
    // its left end and 8 as its right.
    const bool a_left = !(pt(1, mag(b)) < pt(1, mag(a)));
    const i32 lo = a_left ? a : b, hi = a_left ? b : a;
    // The two ends are judged separately, so an edge that touches no other puts a point in both
    // lists.
    if (!other(lo, i)) {
      if (nleft >= lcap) {
        status = 1;
        return;
      }
      lv(++nleft) = lo;
    }
    if (!other(hi, i)) {
      if (nright >= rcap) {
        status = 2;
        return;
      }
      rv(++nright) = hi;
    }
  }
  // This order decides which ends prepare_with links to each other. A full list returns earlier,
  // leaving both lists unsorted and possibly incomplete.
  CTR_SORT_BY_Y(pts, left, nleft);
  CTR_SORT_BY_Y(pts, right, nright);
}

// The ends are all found before the first link is added, so links cannot hide a dangling end and a
// lookup made for the old edge count stays valid. Status 1 means too many ends or a full edge
// table; if only the right links find no room, the left ones remain in the table and in ecount.
template <class Other>
void prepare_with(const f64* pts, i32* edges, i32& ecount, i32 ecap, i32& status, Other other) {
  i32 nl = 0, nr = 0, st = 0;
  dangling_with(pts, edges, ecount, s_left, nl, kDanglingEnds, s_right, nr, kDanglingEnds, st,
                other);
  if (st != 0) {
    status = 1;
    return;
  }
  CTR_LINK_POINTS(s_left, nl, edges, ecount, ecap, status);
  if (status == 0) CTR_LINK_POINTS(s_right, nr, edges, ecount, ecap, status);
}

}  // namespace

// ---- closing the sides ---------------------------------------------------

void CTR_ORIENT_SEGS(const f64* pts, i32* edges, i32 ecount) {
  // Entries serve directly as point indexes, so the edges must not carry marks here. Edges with
  // equal stations keep their direction.
  const Mat<i32> e(edges, 2, nonneg(ecount));
  const Mat<const f64> pt(pts, 2, kUnknownCount);
  for (i32 k = 1; k <= ecount; ++k)
    if (pt(1, e(1, k)) > pt(1, e(2, k))) std::swap(e(1, k), e(2, k));
}

// The result is a signed edge, negative when the point is its second entry, or 0 for none. The
// search stops at the second match and returns that one: with edges 1 = (5, 6), 2 = (4, 5), 3 =
// (5, 7), point 5 and skip 3, the result is -2.
i32 CTR_OTHER_SEG_AT_POINT(i32 point, i32 skip, const i32* edges, i32 ecount, i32& result) {
  const Mat<const i32> e(edges, 2, nonneg(ecount));
  result = 0;
  i32 matches = 0;
  for (i32 j = 1; j <= ecount && matches < 2; ++j) {
    if (j == skip || e(1, j) < 0) continue;
    if (e(1, j) == point) {
      result = j;
      ++matches;
    }
    if (matches < 2 && e(2, j) == point) {
      result = -j;
      ++matches;
    }
  }
  return result;
}

// An exchange sort, whose work grows with the square of count. Points of equal y may change
// places: points 1, 2, 3 with y 2, 2, 1 come out as 3, 2, 1.
void CTR_SORT_BY_Y(const f64* pts, i32* list, i32 count) {
  const Mat<const f64> pt(pts, 2, kUnknownCount);
  const Vec<i32> l(list, nonneg(count));
  for (i32 i = 1; i <= count - 1; ++i)
    for (i32 j = i + 1; j <= count; ++j)
      if (pt(2, l(j)) < pt(2, l(i))) std::swap(l(i), l(j));
}

void CTR_LINK_POINTS(const i32* list, i32 count, i32* edges, i32& ecount, i32 ecap, i32& status) {
  const Vec<const i32> l(list, nonneg(count));
  const Mat<i32> e(edges, 2, nonneg(ecap));
  status = 0;
  // Testing room for the whole list first means that either all links are added or none. Points 4,
  // 9, 2 become the edges (4, 9) and (9, 2); a single point adds nothing.
  if (i64{ecount} + count - 1 > ecap) {
    status = 1;
    return;
  }
  for (i32 k = 1; k <= count - 1; ++k) {
    ++ecount;
    e(1, ecount) = l(k);
    e(2, ecount) = l(k + 1);
  }
}

void CTR_DANGLING_ENDS(const f64* pts, const i32* edges, i32 ecount, i32* left, i32& nleft,
                       i32 lcap, i32* right, i32& nright, i32 rcap, i32& status) {
  dangling_with(pts, edges, ecount, left, nleft, lcap, right, nright, rcap, status,
                [&](i32 p, i32 skip) {
                  i32 r = 0;
                  return CTR_OTHER_SEG_AT_POINT(p, skip, edges, ecount, r) != 0;
                });
}

void CTR_PREPARE_SEGS_plain(const f64* pts, i32* edges, i32& ecount, i32 ecap, i32& status) {
  const i32 n = ecount;
  prepare_with(pts, edges, ecount, ecap, status, [&](i32 p, i32 skip) {
    i32 r = 0;
    return CTR_OTHER_SEG_AT_POINT(p, skip, edges, n, r) != 0;
  });
}

void CTR_PREPARE_SEGS(const f64* pts, i32* edges, i32& ecount, i32 ecap, i32& status) {
  const i32 n = ecount;
  i32 most = 0;
  const Mat<const i32> e(edges, 2, nonneg(n));
  for (i32 k = 1; k <= n; ++k) most = std::max({most, mag(e(1, k)), mag(e(2, k))});
  detail::EdgeIncidence idx;
  if (n < 1 || !idx.build(edges, n, n, most)) return CTR_PREPARE_SEGS_plain(pts, edges, ecount, ecap, status);
  prepare_with(pts, edges, ecount, ecap, status,
               [&](i32 p, i32 skip) { return idx.fits(p) && other_at(idx, e, p, skip); });
}

// The result is 1 when two conditions hold: each point from 1 to the last point of the last btab
// row is an end of some edge, and both ends of each edge are also ends of another edge. With nb 0
// the first holds without a test.
i32 CTR_ALL_POINTS_USED_plain(const i32* btab, i32 nb, const i32* edges, i32 ecount) {
  const Mat<const i32> e(edges, 2, nonneg(ecount));
  const i32 last = nb > 0 ? Mat<const i32>(btab, 3, nb)(3, nb) : 0;
  for (i32 p = 1; p <= last; ++p) {
    bool used = false;
    for (i32 k = 1; k <= ecount && !used; ++k) used = e(1, k) == p || e(2, k) == p;
    if (!used) return 0;
  }
  for (i32 k = 1; k <= ecount; ++k)
    for (i32 r = 1; r <= 2; ++r) {
      bool shared = false;
      for (i32 j = 1; j <= ecount && !shared; ++j)
        shared = j != k && (e(1, j) == e(r, k) || e(2, j) == e(r, k));
      if (!shared) return 0;
    }
  return 1;
}

i32 CTR_ALL_POINTS_USED(const i32* btab, i32 nb, const i32* edges, i32 ecount) {
  const Mat<const i32> e(edges, 2, nonneg(ecount));
  KeyGroups ends;
  // Items 2k - 1 and 2k are the first and second entry of edge k, so a group's size is the number
  // of edge ends at that point.
  if (ecount < 1 || !ends.build(2 * i64{ecount}, [&](i64 i) {
        return i64{e(i % 2 == 1 ? 1 : 2, static_cast<i32>((i + 1) / 2))};
      }))
    return CTR_ALL_POINTS_USED_plain(btab, nb, edges, ecount);
  const i32 last = nb > 0 ? Mat<const i32>(btab, 3, nb)(3, nb) : 0;
  for (i32 p = 1; p <= last; ++p)
    if (ends.find(p) == 0) return 0;
  for (i32 k = 1; k <= ecount; ++k)
    for (i32 r = 1; r <= 2; ++r) {
      const i32 g = ends.find(e(r, k));
      // An edge does not share a point with itself, so its own items are taken off. For (5, 5) own
      // is 2 and the group needs a third item; for (5, 6) a second one is enough.
      const i32 own = (e(1, k) == e(r, k) ? 1 : 0) + (e(2, k) == e(r, k) ? 1 : 0);
      if (ends.end(g) - ends.first(g) - own < 1) return 0;
    }
  return 1;
}

// ---- walking loops -------------------------------------------------------

void CTR_EDGE_ENDS(const i32* edges, i32 se, i32& from, i32& to) {
  // Absolute values see through the marks, so walked edges work too: edge 3 = (-4, 9) runs from 4
  // to 9 as 3 and from 9 to 4 as -3.
  const Mat<const i32> e(edges, 2, kUnknownCount);
  const i32 a = mag(e(1, mag(se))), b = mag(e(2, mag(se)));
  from = se > 0 ? a : b;
  to = se > 0 ? b : a;
}

void CTR_EDGE_ENDS_NEXT(const i32* edges, i32 ecount, i32 se, i32& cand) {
  i32 p = 0, n = 0;
  CTR_EDGE_ENDS(edges, se, p, n);
  const Mat<const i32> e(edges, 2, nonneg(ecount));
  cand = first_candidate(e, se, n, [&](auto f) {
    for (i32 j = 1; j <= ecount; ++j)
      if (!f(j)) return;
  });
}

void CTR_TURN_CHOICE(const f64* pts, const i32* edges, i32 ecount, i32 se, i32 first, i32& chosen,
                     i32& far) {
  i32 p = 0, n = 0;
  CTR_EDGE_ENDS(edges, se, p, n);
  const Mat<const i32> e(edges, 2, nonneg(ecount));
  turn_from(Mat<const f64>(pts, 2, kUnknownCount), e, p, n, se, first,
            [&](auto f) {
              for (i32 j = 1; j <= ecount; ++j) f(j);
            },
            chosen, far);
}

namespace {
// The plain turn: the first candidate, then the rule.
void plain_turn(const f64* pts, const i32* edges, i32 ecount, i32 se, i32& chosen, i32& far) {
  i32 first = 0;
  CTR_EDGE_ENDS_NEXT(edges, ecount, se, first);
  chosen = 0;
  far = 0;
  if (first == 0) return;
  CTR_TURN_CHOICE(pts, edges, ecount, se, first, chosen, far);
}
}  // namespace

void CTR_FOLLOW_LOOP(const f64* pts, i32* edges, i32 ecount, i32& e) {
  follow_with(edges, ecount, e,
              [&](i32 se, i32& chosen, i32& far) { plain_turn(pts, edges, ecount, se, chosen, far); });
}

// Looks at first entries alone: recorded loops start forwards, so a direction open only backwards
// does not start one.
void CTR_FIRST_OPEN_EDGE(const i32* edges, i32 ecount, i32& edge, i32& start) {
  const Mat<const i32> e(edges, 2, nonneg(ecount));
  edge = 0;
  start = 0;
  for (i32 k = 1; k <= ecount; ++k)
    if (e(1, k) > 0) {
      edge = k;
      start = e(1, k);
      return;
    }
}

void CTR_NEXT_LOOP(const f64* pts, i32* edges, i32 ecount, i32* list, i32& lcount, i32 lcap,
                   i32* table, i32& nloops, i32 tcap, i32& status) {
  i32 edge = 0, start = 0;
  CTR_FIRST_OPEN_EDGE(edges, ecount, edge, start);
  next_with(edges, ecount, edge, list, lcount, lcap, table, nloops, tcap, status,
            [&](i32 se, i32& chosen, i32& far) { plain_turn(pts, edges, ecount, se, chosen, far); });
}

// Keeps the caller's pointers, so both arrays must outlive the trace. Walking changes only the
// signs of entries, not which edges meet at a point, so one index serves all loops. On false the
// caller has to use the plain functions.
bool CtrTrace::build(const f64* pts, i32* edges, i32 ecount) {
  pts_ = pts;
  edges_ = edges;
  ecount_ = ecount;
  open_ = 1;
  if (ecount < 1) return false;
  const Mat<const i32> e(edges, 2, ecount);
  i32 most = 0;
  for (i32 k = 1; k <= ecount; ++k) {
    // INT32_MIN has no positive counterpart, so mag would overflow on it.
    if (e(1, k) == INT32_MIN || e(2, k) == INT32_MIN) return false;
    most = std::max({most, mag(e(1, k)), mag(e(2, k))});
  }
  // There is room for each edge twice, as both its ends may lie at the same node.
  return cand_.reserve(2 * i64{ecount}) && idx_.build(edges, ecount, ecount, most);
}

void CtrTrace::turn(i32 se, i32& chosen, i32& far) {
  i32 p = 0, n = 0;
  CTR_EDGE_ENDS(edges_, se, p, n);
  const Mat<const i32> e(edges_, 2, ecount_);
  chosen = 0;
  far = 0;
  if (!idx_.fits(n)) return;
  // The edges at the node in table order.
  i32 m = 0;
  idx_.for_each(n, [&](i32 j) { cand_[m++] = j; });
  // The turn rule depends on the order of the edges; sorting by edge number and dropping repeats
  // makes the choice match that of the plain scan.
  std::sort(cand_.data(), cand_.data() + m);
  m = static_cast<i32>(std::unique(cand_.data(), cand_.data() + m) - cand_.data());
  auto seq = [&](auto f) {
    for (i32 i = 0; i < m; ++i)
      if (!f(cand_[i])) return;
  };
  const i32 first = first_candidate(e, se, n, seq);
  if (first == 0) return;
  turn_from(Mat<const f64>(pts_, 2, kUnknownCount), e, p, n, se, first,
            [&](auto f) {
              for (i32 i = 0; i < m; ++i) f(cand_[i]);
            },
            chosen, far);
}

void CtrTrace::follow(i32& e) {
  follow_with(edges_, ecount_, e, [&](i32 se, i32& chosen, i32& far) { turn(se, chosen, far); });
}

void CtrTrace::next(i32* list, i32& lcount, i32 lcap, i32* table, i32& nloops, i32 tcap,
                    i32& status) {
  // Forward directions are only ever walked, never freed: the first open
  // edge lies at or after the last one found.
  const Mat<const i32> e(edges_, 2, ecount_);
  while (open_ <= ecount_ && !(e(1, open_) > 0)) ++open_;
  // A cursor past the last edge becomes start edge 0, which next_with reports as status -1.
  next_with(edges_, ecount_, open_ <= ecount_ ? open_ : 0, list, lcount, lcap, table, nloops, tcap,
            status, [&](i32 se, i32& chosen, i32& far) { turn(se, chosen, far); });
}

void CTR_TRACE_LOOPS(const f64* pts, i32* edges, i32 ecount, i32* list, i32& lcount, i32 lcap,
                     i32* table, i32& nloops, i32 tcap, i32& status) {
  lcount = 0;
  nloops = 0;
  status = 0;
  CtrTrace trace;
  const bool fast = trace.build(pts, edges, ecount);
  // The loop running forwards through the last edge is walked first without being recorded. Its
  // directions stay marked, so the rounds below do not walk them again. The last edge must come in
  // unmarked.
  i32 e = ecount;
  if (ecount >= 1) {
    if (fast)
      trace.follow(e);
    else
      CTR_FOLLOW_LOOP(pts, edges, ecount, e);
  }
  // Every loop uses at least one direction: at most 2 * ecount + 1 rounds.
  for (i64 round = 0; round <= 2 * i64{ecount}; ++round) {
    if (fast)
      trace.next(list, lcount, lcap, table, nloops, tcap, status);
    else
      CTR_NEXT_LOOP(pts, edges, ecount, list, lcount, lcap, table, nloops, tcap, status);
    // Status -1, no open edge left, is the normal end, also for an empty network; 1, 2 and 3 are
    // failures. The edges go back to the caller with their marks.
    if (status != 0) return;
  }
}

// ---- coding loops ----------------------------------------------------------

void CTR_BOREHOLE_OF_POINT(const i32* btab, i32 nb, i32 p, i32& row, i32& point) {
  const Mat<const i32> t(btab, 3, nonneg(nb));
  row = 0;
  point = 0;
  for (i32 r = 1; r <= nb; ++r)
    if (t(2, r) <= p && p <= t(3, r)) {
      row = r;
      point = p;
      return;
    }
}

// In a loop of negative area, a step between two borehole points with neighbouring numbers decides
// the code at once. Otherwise the first borehole point decides that has a halfway point to a
// neighbour in its borehole inside the loop. If nothing decides, the row keeps its code, which is
// 0 after tracing.
void CTR_CLASSIFY_LOOP(const i32* attr, const f64* pts, const i32* btab, i32 nb, const i32* list,
                       i32* table, i32 row) {
  const Mat<i32> t(table, 3, kUnknownCount);
  const Vec<const i32> l(list, kUnknownCount);
  const Mat<const f64> pt(pts, 2, kUnknownCount);
  const Mat<const i32> bt(btab, 3, nonneg(nb));
  const i32 first = t(2, row), last = t(3, row);
  const f64 area = RING_AREA_PARTS(pts, 2, 1, 2, list, first, last);
  const i32 top = nb > 0 ? bt(3, nb) : 0;
  auto borehole_point = [&](i32 v) { return v >= 1 && v <= top; };
  i32 above = 0, below = 0;
  if (area < 0.0) {
    for (i32 j = first; j <= last - 1; ++j) {
      const i32 u = l(j), v = l(j + 1);
      // The step counts in either direction, and the lower number supplies the code: 7 then 8, or
      // 8 then 7, both take the below code of point 7.
      if (borehole_point(u) && borehole_point(v) && (u - v == 1 || v - u == 1)) {
        codes_of(attr, std::min(u, v), above, below);
        t(1, row) = below;
        return;
      }
    }
  }
  auto mid_test = [&](i32 v, i32 w) {
    return PIP_RING(list, first, last, pts, 2, 1, 2, (pt(1, v) + pt(1, w)) * 0.5,
                    (pt(2, v) + pt(2, w)) * 0.5, kTraceTol);
  };
  for (i32 i = first; i <= last - 1; ++i) {
    const i32 v = l(i);
    if (!borehole_point(v)) continue;
    i32 r = 0, p = 0;
    CTR_BOREHOLE_OF_POINT(btab, nb, v, r, p);
    if (r == 0) continue;  // a point of no borehole decides nothing
    // b tests halfway to the previous point, c halfway to the next. A borehole's first and last
    // points lack one neighbour; without these checks v - 1 or v + 1 could belong to another
    // borehole.
    const i32 b = v != bt(2, r) ? mid_test(v, v - 1) : 0;
    const i32 c = v != bt(3, r) ? mid_test(v, v + 1) : 0;
    if (b == 0 && c == 0) continue;
    codes_of(attr, v, above, below);
    // b is asked first and wins when both are 1. For an area that is not negative, the above and
    // below codes trade places.
    if (area < 0.0)
      t(1, row) = b == 1 ? above : c == 1 ? below : 0;
    else
      t(1, row) = b == 1 ? below : c == 1 ? above : 0;
    return;
  }
}

// A 0 ends a loop, and so does the end of the list: 1 2 3 1 0 4 5 4 gives the rows (0, 1, 4) and
// (0, 6, 8), and a trailing 0 adds no extra row. Two zeros in a row give an empty loop whose last
// lies before its first. With flag 1 the rows stored so far remain.
void CTR_LOOPS_FROM_MARKS(const i32* list, i32 lcount, i32* table, i32& nloops, i32 tcap,
                          i32& flag) {
  const Vec<const i32> l(list, nonneg(lcount));
  const Mat<i32> t(table, 3, nonneg(tcap));
  nloops = 0;
  flag = 0;
  i32 s = 1;
  for (i32 i = 1; i <= lcount; ++i) {
    const bool ends = l(i) == 0;
    if (!ends && i != lcount) continue;
    if (nloops >= tcap) {
      flag = 1;
      return;
    }
    ++nloops;
    t(1, nloops) = 0;
    t(2, nloops) = s;
    t(3, nloops) = ends ? i - 1 : lcount;
    s = i + 1;
  }
}

void CTR_LOOP_ALONG_EDGE(const i32* list, const i32* table, i32 nloops, const i32* edges, i32 e,
                         i32& row, i32& pos) {
  const Mat<const i32> ed(edges, 2, kUnknownCount);
  scan_pair(list, table, nloops, ed(1, e), ed(2, e), row, pos);
}

void CTR_LOOP_AGAINST_EDGE(const i32* list, const i32* table, i32 nloops, const i32* edges, i32 e,
                           i32& row, i32& pos) {
  const Mat<const i32> ed(edges, 2, kUnknownCount);
  scan_pair(list, table, nloops, ed(2, e), ed(1, e), row, pos);
}

// Gives the two codes of one edge separately, where CTR_EDGE_CODES packs them into one number. The
// code against the edge is the first output.
void CTR_EDGE_SIDE_CODES(const i32* edges, i32 e, const i32* list, const i32* table, i32 nloops,
                         i32& against, i32& along) {
  i32 ra = 0, rb = 0, pos = 0;
  CTR_LOOP_ALONG_EDGE(list, table, nloops, edges, e, ra, pos);
  CTR_LOOP_AGAINST_EDGE(list, table, nloops, edges, e, rb, pos);
  along = code_of_row(table, nloops, ra);
  against = code_of_row(table, nloops, rb);
}

void CTR_EDGE_CODES_plain(const i32* list, const i32* table, i32 nloops, const i32* edges,
                          i32 ecount, i32* codes) {
  edge_codes_with(table, nloops, edges, ecount, codes,
                  [&](i32 a, i32 b, i32& row, i32& pos) {
                    scan_pair(list, table, nloops, a, b, row, pos);
                  });
}

void CTR_EDGE_CODES(const i32* list, const i32* table, i32 nloops, const i32* edges, i32 ecount,
                    i32* codes) {
  // The index reflects the loops as they are now and is built anew on each call. If it cannot be
  // built, the scan finds the same rows, only more slowly.
  LoopPairs pairs;
  if (!pairs.build(list, table, nloops))
    return CTR_EDGE_CODES_plain(list, table, nloops, edges, ecount, codes);
  edge_codes_with(table, nloops, edges, ecount, codes,
                  [&](i32 a, i32 b, i32& row, i32& pos) { pairs.find(a, b, row, pos); });
}

void CTR_COUNT_EQUAL_SIDES_plain(const i32* list, const i32* table, i32 nloops, i32* edges,
                                 i32 ecount, i32& count) {
  equal_sides_with(table, nloops, edges, ecount, count,
                   [&](i32 a, i32 b, i32& row, i32& pos) {
                     scan_pair(list, table, nloops, a, b, row, pos);
                   });
}

void CTR_COUNT_EQUAL_SIDES(const i32* list, const i32* table, i32 nloops, i32* edges, i32 ecount,
                           i32& count) {
  LoopPairs pairs;
  if (!pairs.build(list, table, nloops))
    return CTR_COUNT_EQUAL_SIDES_plain(list, table, nloops, edges, ecount, count);
  // The index is made from the loops, not the edges, so the sign changes made while counting do
  // not affect it.
  equal_sides_with(table, nloops, edges, ecount, count,
                   [&](i32 a, i32 b, i32& row, i32& pos) { pairs.find(a, b, row, pos); });
}

// The return value is 0 in all cases, since a failed index falls back to the scan and leaves no
// failure to report.
i32 CTR_EDGE_CODES_RUN(const i32* list, const i32* table, i32 nloops, const i32* edges,
                       i32 ecount, i32* codes) {
  CTR_EDGE_CODES(list, table, nloops, edges, ecount, codes);
  return 0;
}

}  // namespace tarvik
