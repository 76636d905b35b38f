// Boundary chains of a section network walked from a picked added point.
//
// A walk step is a signed edge number: its head is the edge's first entry
// when positive, its second when negative. A walk that has just walked s
// stands at its head and came from its tail.
#include "sections/edit/chains.hpp"

#include <algorithm>

#include "planar/planar.hpp"
#include "sections/edit/picks.hpp"

namespace tarvik {

namespace {

i32 magnitude(i32 v) { return v < 0 ? -v : v; }

// The sign carries the direction walked: for edge 7 = (12, 30), +7 has head 12 and tail 30, and -7
// has head 30 and tail 12. s must not be 0, which names no edge.
i32 head_of(const Mat<const i32>& e, i32 s) { return s > 0 ? e(1, s) : e(2, -s); }
i32 tail_of(const Mat<const i32>& e, i32 s) { return s > 0 ? e(2, s) : e(1, -s); }

// Narrows a sector at the head F. The first other edge bounds it together with the edge just
// walked; each later edge whose far point falls inside becomes the new bound, so the last one kept
// is the turn. Right and left differ only in the order in which the two bounds are handed to the
// sector test. H is the far point of the current bound, 0 (no point number) until there is one.
void turn(bool right, const f64* pts, const i32* edges, const i32* at, i32 n, i32 cur, i32& next) {
  const Mat<const f64> pt(pts, 2, kUnknownCount);
  const Mat<const i32> e(edges, 2, kUnknownCount);
  const i32 F = head_of(e, cur), E = tail_of(e, cur);
  next = -cur;  // the only edge at the node: turn back
  i32 H = 0;
  for (i32 i = 0; i < n; ++i) {
    // The list holds cur as well, since its head is this node. It must not compete: its far end is
    // E, one side of the sector.
    if (magnitude(at[i]) == magnitude(cur)) continue;
    // The edge signed so that its head is the far end from F.
    const i32 cand = -at[i];
    const i32 P = head_of(e, cand);
    if (H == 0) {
      next = cand;
      H = P;
      continue;
    }
    const i32 in = right ? PLN_POINT_IN_SECTOR(pt(1, E), pt(2, E), pt(1, F), pt(2, F), pt(1, H),
                                               pt(2, H), pt(1, P), pt(2, P), kEditTol)
                         : PLN_POINT_IN_SECTOR(pt(1, H), pt(2, H), pt(1, F), pt(2, F), pt(1, E),
                                               pt(2, E), pt(1, P), pt(2, P), kEditTol);
    if (in != 0) {
      next = cand;
      H = P;
    }
  }
}

// The signed edge s is all that passes from step to step: the edges at its head are listed, the
// turn picks one, and the head of that one is the next point. The caller enters the starting point
// in the chain beforehand, as the walk appends only the points after it. Each step scans the whole
// edge table.
void walk(bool right, const f64* pts, const i32* btab, i32 nb, const i32* edges, i32 ecount, i32 s,
          i32* chain, i32& count, i32 cap, i32& status) {
  static i32 at[kEdgesAtNode];
  const Mat<const i32> e(edges, 2, ecount);
  const Vec<i32> ch(chain, cap);
  const i32 L = EDT_LAST_BOREHOLE_POINT(btab, nb);
  // An empty chain gives 0, which equals no point number, so such a walk can end only at a
  // borehole point.
  const i32 c = count >= 1 ? ch(1) : 0;
  status = 0;
  // Every step appends one entry: at most cap steps.
  for (i32 step = 0; step <= cap; ++step) {
    i32 n = 0, full = 0;
    EDT_EDGES_AT_NODE(head_of(e, s), edges, ecount, at, n, kEdgesAtNode, full);
    // Edges the list cannot hold would be passed over by the turn.
    if (full != 0 || count >= cap) {
      status = 1;
      return;
    }
    i32 next = 0;
    turn(right, pts, edges, at, n, s, next);
    s = next;
    const i32 p = head_of(e, s);
    ch(++count) = p;
    // The end point is already appended here, so a closed walk holds its first point at both ends.
    // The callers tell a loop from an open chain by comparing the first and last entries.
    if (p <= L || p == c) return;
  }
  status = 1;
}

}  // namespace

void EDT_EDGES_AT_NODE(i32 node, const i32* edges, i32 ecount, i32* list, i32& n, i32 cap,
                       i32& flag) {
  const Mat<const i32> e(edges, 2, ecount < 0 ? 0 : ecount);
  n = 0;
  flag = 0;
  for (i32 k = 1; k <= ecount; ++k) {
    // An edge with the node at both ends is listed once, as +k.
    const i32 v = e(1, k) == node ? k : e(2, k) == node ? -k : 0;
    if (v == 0) continue;
    // Tested only when a further edge turns up, so a node with exactly cap edges leaves the flag
    // 0.
    if (n >= cap) {
      flag = 1;
      return;
    }
    list[n++] = v;
  }
}

// at must be the list for the head of cur with its signs intact, because the far end of each edge
// is read by flipping its sign.
void EDT_TURN_RIGHT(const f64* pts, const i32* edges, const i32* at, i32 n, i32 cur, i32& next) {
  turn(true, pts, edges, at, n, cur, next);
}

void EDT_TURN_LEFT(const f64* pts, const i32* edges, const i32* at, i32 n, i32 cur, i32& next) {
  turn(false, pts, edges, at, n, cur, next);
}

void EDT_WALK_CHAIN_FWD(const f64* pts, const i32* btab, i32 nb, const i32* edges, i32 ecount,
                        i32 s, i32* chain, i32& count, i32 cap, i32& status) {
  walk(true, pts, btab, nb, edges, ecount, s, chain, count, cap, status);
}

void EDT_WALK_CHAIN_BACK(const f64* pts, const i32* btab, i32 nb, const i32* edges, i32 ecount,
                         i32 s, i32* chain, i32& count, i32 cap, i32& status) {
  walk(false, pts, btab, nb, edges, ecount, s, chain, count, cap, status);
}

i32 EDT_EDGE_BETWEEN(const i32* edges, i32 ecount, i32 p, i32 q) {
  const Mat<const i32> e(edges, 2, ecount < 0 ? 0 : ecount);
  for (i32 k = 1; k <= ecount; ++k)
    if ((e(1, k) == p && e(2, k) == q) || (e(1, k) == q && e(2, k) == p)) return k;
  return 0;
}

void EDT_NEAREST_POINTS(const f64* pts, i32 L, i32 count, f64 x1, f64 y1, i32& p1, f64 x2, f64 y2,
                        i32& p2) {
  const Mat<const f64> pt(pts, 2, kUnknownCount);
  // These are squared distances, so a pick reaches about 31623 units. The strict comparison gives
  // the lower number among equally near points.
  f64 best1 = 1e9, best2 = 1e9;
  p1 = p2 = 0;
  for (i32 p = 1; p <= count; ++p) {
    const f64 d2 = PLN_DIST2(pt(1, p), pt(2, p), x2, y2);
    if (d2 < best2) {
      best2 = d2;
      p2 = p;
    }
    // Borehole points can answer only the second pick; the first must start a walk from an added
    // point.
    if (p <= L) continue;
    const f64 d1 = PLN_DIST2(pt(1, p), pt(2, p), x1, y1);
    if (d1 < best1) {
      best1 = d1;
      p1 = p;
    }
  }
}

namespace {

// Reverses chain(1..count).
void reverse_chain(i32* chain, i32 count) { std::reverse(chain, chain + (count < 0 ? 0 : count)); }

}  // namespace

void EDT_CHAIN_TWO_PICKS(const f64* pts, i32 count, const i32* btab, i32 nb, const i32* edges,
                         i32 ecount, f64 x1, f64 y1, f64 x2, f64 y2, i32* chain, i32& ccount,
                         i32 ccap, i32& picked, i32& status) {
  const Mat<const i32> e(edges, 2, ecount);
  const Vec<i32> ch(chain, ccap);
  const i32 L = EDT_LAST_BOREHOLE_POINT(btab, nb);
  ccount = 0;
  status = 0;
  i32 p1 = 0, p2 = 0;
  EDT_NEAREST_POINTS(pts, L, count, x1, y1, p1, x2, y2, p2);
  const i32 k = p1 == 0 || p2 == 0 ? 0 : EDT_EDGE_BETWEEN(edges, ecount, p1, p2);
  if (k == 0 || ccap < 1) {
    status = 1;
    return;
  }
  // Signed so that the head is p1: the first walk stands at p1 as if it had come from p2 and so
  // leaves on the far side of p2.
  picked = e(1, k) == p1 ? k : -k;
  ch(++ccount) = p1;
  i32 st = 0;
  EDT_WALK_CHAIN_FWD(pts, btab, nb, edges, ecount, picked, chain, ccount, ccap, st);
  if (st != 0) {
    status = 2;
    return;
  }
  if (ch(1) != ch(ccount)) {
    // full needs no test: the first walk listed this same node with the same room and would
    // already have ended in status 2.
    i32 at[kEdgesAtNode], n = 0, full = 0;
    EDT_EDGES_AT_NODE(p1, edges, ecount, at, n, kEdgesAtNode, full);
    // With the picked edge alone at p1 the first walk turned back along it
    // and holds the whole chain.
    if (n > 1) {
      // The second walk can only append, so the first is turned round to end at p1: 12, 15, 3
      // becomes 3, 15, 12, and later points follow 12. The minus put on p1 is taken off at the
      // end.
      reverse_chain(chain, ccount);
      ch(ccount) = -ch(ccount);
      if (n == 2) {
        // Through a point of two edges both turns lead the same way: the
        // other side of the chain lies beyond p2, along the picked edge.
        if (ccount >= ccap) {
          status = 1;
          return;
        }
        ch(++ccount) = p2;
        // The walk looks for its end only after a step, so it must not start when p2 is a borehole
        // point and already ends the chain.
        if (p2 > L && p2 != ch(1))
          EDT_WALK_CHAIN_BACK(pts, btab, nb, edges, ecount, -picked, chain, ccount, ccap, st);
      } else {
        // With three or more edges, the left turn from the same arrival at p1 opens the other
        // side.
        EDT_WALK_CHAIN_BACK(pts, btab, nb, edges, ecount, picked, chain, ccount, ccap, st);
      }
      if (st != 0) {
        status = 1;
        return;
      }
    }
  }
  for (i32 i = 1; i <= ccount; ++i) ch(i) = magnitude(ch(i));
}

i32 EDT_CHAIN_TWO_PICKS_RUN(const f64* pts, i32 count, const i32* btab, i32 nb, const i32* edges,
                            i32 ecount, f64 x1, f64 y1, f64 x2, f64 y2, i32* chain, i32& ccount,
                            i32 ccap, i32& picked) {
  i32 status = 0;
  EDT_CHAIN_TWO_PICKS(pts, count, btab, nb, edges, ecount, x1, y1, x2, y2, chain, ccount, ccap,
                      picked, status);
  return status;
}

// Swaps in place, so a signed edge number taken before this call means the opposite direction for
// a swapped edge.
void EDT_ORIENT_EDGES(const f64* pts, i32* edges, i32 ecount) {
  const Mat<const f64> pt(pts, 2, kUnknownCount);
  const Mat<i32> e(edges, 2, ecount < 0 ? 0 : ecount);
  for (i32 k = 1; k <= ecount; ++k)
    if (pt(1, e(1, k)) > pt(1, e(2, k))) std::swap(e(1, k), e(2, k));
}

void EDT_FIND_ADDED_POINT(const f64* pts, i32 L, i32 count, f64 x, f64 y, f64 tol, i32& point) {
  const Mat<const f64> pt(pts, 2, kUnknownCount);
  point = 0;
  // The lowest-numbered match is taken, even if a later point lies nearer.
  for (i32 p = std::max(L, 0) + 1; p <= count; ++p)
    if (PLN_SAME_POINT(pt(1, p), pt(2, p), x, y, tol, tol)) {
      point = p;
      return;
    }
}

// Tries pairs in list order and stops at the first match. The list loses its signs even when no
// pair is found, so it no longer suits the turns.
void EDT_PAIR_AT_NODE(const f64* pts, const i32* edges, const i32* codes, i32* at, i32& n, i32& e1,
                      i32& e2, i32 side) {
  const Mat<const f64> pt(pts, 2, kUnknownCount);
  const Mat<const i32> e(edges, 2, kUnknownCount);
  const Vec<const i32> cd(codes, kUnknownCount);
  const Vec<i32> l(at, n);
  for (i32 i = 1; i <= n; ++i) l(i) = magnitude(l(i));
  e1 = e2 = 0;
  // Code 12034 gives 12 for side 1 and 34 for side 2.
  const auto key = [&](i32 k) { return side == 1 ? cd(k) / 1000 : cd(k) % 1000; };
  const auto mid = [&](i32 k) { return (pt(1, e(1, k)) + pt(1, e(2, k))) / 2; };
  for (i32 i = 1; i <= n - 1; ++i)
    for (i32 j = i + 1; j <= n; ++j) {
      if (key(l(i)) != key(l(j))) continue;
      const f64 mi = mid(l(i)), mj = mid(l(j));
      const bool second = side == 1 ? mj > mi : mj < mi;
      e1 = second ? l(j) : l(i);
      e2 = second ? l(i) : l(j);
      // The pair leaves the list; it keeps the other edges at the node.
      i32 m = 0;
      // Compacts in place: m never passes r, so no entry is overwritten before it is read.
      for (i32 r = 1; r <= n; ++r)
        if (r != i && r != j) l(++m) = l(r);
      n = m;
      return;
    }
}

// Walks both ways from the picked point along the pair of edges sharing a code there. The edges
// stay reoriented whatever the status; -1 means that no two edges at the point agree on that side.
void EDT_CHAIN_ONE_PICK(const f64* pts, i32 count, const i32* btab, i32 nb, i32* edges,
                        const i32* codes, i32 ecount, f64 x, f64 y, f64 tol, i32* chain,
                        i32& ccount, i32 ccap, i32* at, i32& nat, i32 atcap, i32 side,
                        i32& status) {
  const Vec<i32> ch(chain, ccap);
  const i32 L = EDT_LAST_BOREHOLE_POINT(btab, nb);
  status = 0;
  EDT_ORIENT_EDGES(pts, edges, ecount);
  ccount = 0;
  nat = 0;
  i32 node = 0;
  EDT_FIND_ADDED_POINT(pts, L, count, x, y, tol, node);
  if (node == 0) {
    status = 1;
    return;
  }
  i32 full = 0;
  EDT_EDGES_AT_NODE(node, edges, ecount, at, nat, atcap, full);
  if (full != 0) {
    status = 3;
    return;
  }
  i32 e1 = 0, e2 = 0;
  EDT_PAIR_AT_NODE(pts, edges, codes, at, nat, e1, e2, side);
  if (e1 == 0) {
    status = -1;
    return;
  }
  if (ccap < 1) {
    status = 1;
    return;
  }
  ch(++ccount) = node;
  // Relies on the orientation made above. For a node at station 50 with edges 50 to 70 and 30 to
  // 50, side 1 takes the first as e1 and the second as e2; +e1 and -e2 then both have the node as
  // head. Side 2 swaps the roles, and so the signs.
  if (side == 1)
    e2 = -e2;
  else
    e1 = -e1;
  i32 st = 0;
  EDT_WALK_CHAIN_FWD(pts, btab, nb, edges, ecount, e1, chain, ccount, ccap, st);
  if (st == 0 && ch(1) != ch(ccount)) {
    reverse_chain(chain, ccount);
    // In an open chain the minus stays in the result and marks where the picked point sits between
    // the two walks; a closed chain has no such mark.
    ch(ccount) = -ch(ccount);
    EDT_WALK_CHAIN_BACK(pts, btab, nb, edges, ecount, e2, chain, ccount, ccap, st);
  }
  if (st != 0) status = 1;
}

i32 EDT_CHAIN_ONE_PICK_RUN(const f64* pts, i32 count, const i32* btab, i32 nb, i32* edges,
                           const i32* codes, i32 ecount, f64 x, f64 y, f64 tol, i32* chain,
                           i32& ccount, i32 ccap, i32* at, i32& nat, i32 atcap, i32 side) {
  i32 status = 0;
  EDT_CHAIN_ONE_PICK(pts, count, btab, nb, edges, codes, ecount, x, y, tol, chain, ccount, ccap, at,
                     nat, atcap, side, status);
  return status;
}

}  // namespace tarvik
