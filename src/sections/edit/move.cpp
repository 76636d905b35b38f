// Moving nodes and edge ends of a section network.
//
// The node move carries a node between two boreholes to a new position and
// the boundary lines that lead to it from two reference points along: the
// points between a reference point and the node are re-mapped by an affine
// map that keeps the vertical line through the reference point fixed and
// takes the node to its new position. The edge-end move puts one end of an
// edge on a region outline, on a point that is there or on a new point
// splitting the edge under it.
#include "sections/edit/move.hpp"

#include <cmath>
#include <cstdlib>

#include "overlay/overlay.hpp"
#include "planar/planar.hpp"
#include "base/scratch.hpp"
#include "sections/edit/picks.hpp"

namespace tarvik {

namespace {

i32 magnitude(i32 v) { return v < 0 ? -v : v; }

bool listed(i32 v, const i32* list, i32 n) {
  for (i32 i = 0; i < n; ++i)
    if (list[i] == v) return true;
  return false;
}

// An affine map in the frame of an origin point (ox, oy): national-grid
// coordinates never enter the solve.
struct LocalMap {
  f64 ox = 0, oy = 0, a1 = 0, a2 = 0, a3 = 0, b1 = 0, b2 = 0, b3 = 0;
  void apply(f64& x, f64& y) const {
    f64 X = 0, Y = 0;
    LIN_AFFINE_APPLY(a1, a2, a3, b1, b2, b3, x - ox, y - oy, X, Y);
    x = ox + X;
    y = oy + Y;
  }
};

// The map taking (s1, s2, s3) to (t1, t2, t3), all given relative to the
// origin; false when the source points are collinear.
bool local_map(f64 ox, f64 oy, const f64 s[6], const f64 t[6], LocalMap& m) {
  m.ox = ox;
  m.oy = oy;
  i32 flag = 0;
  LIN_AFFINE_FROM_3PT(s[0], s[1], s[2], s[3], s[4], s[5], t[0], t[1], t[2], t[3], t[4], t[5], m.a1,
                      m.a2, m.a3, m.b1, m.b2, m.b3, flag);
  return flag == 0;
}

// One point walk from start towards the node (forward: along edges from
// their first entry while the far end lies below the limit by 0.001;
// backward: from their second entry while it lies above). Each point is
// listed once, however many paths reach it. flag 1 a walk table is full
// (moved points, the front, or more edges at a point than it takes), 2 the
// marked-edge list is full.
void collect(bool forward, const f64* pts, const i32* edges, i32 ecount, i32 start, f64 limit,
             i32* moved, i32& nmoved, i32 mcap, i32* marked, i32& nmarked, i32 kcap, i32& flag) {
  static i32 front[kWalkFront];
  static i32 next[kWalkFront];
  static i32 at[kEdgesAtWalkPoint];
  const Mat<const f64> pt(pts, 2, kUnknownCount);
  const Mat<const i32> e(edges, 2, ecount);
  flag = 0;
  i32 nf = 1;
  front[0] = start;
  // Every round lists at least one point or ends the walk: at most mcap + 1.
  for (i32 round = 0; round <= mcap && nf > 0; ++round) {
    i32 nn = 0;
    for (i32 i = 0; i < nf; ++i) {
      const i32 p = front[i];
      if (nmoved >= mcap) {
        flag = 1;
        return;
      }
      moved[nmoved++] = p;
      i32 n = 0, full = 0;
      if (forward)
        EDT_EDGES_FROM_POINT(p, edges, ecount, at, n, kEdgesAtWalkPoint, full);
      else
        EDT_EDGES_TO_POINT(p, edges, ecount, at, n, kEdgesAtWalkPoint, full);
      if (full != 0) {
        flag = 1;
        return;
      }
      if (nmarked + n > kcap) {
        flag = 2;
        return;
      }
      for (i32 j = 0; j < n; ++j) {
        i32 f = 0;
        EDT_ADD_UNIQUE(at[j], marked, nmarked, kcap, f);
        const i32 q = magnitude(forward ? e(2, at[j]) : e(1, at[j]));
        const bool inside = forward ? PLN_LT_TOL(pt(1, q), limit, kEditTol) != 0
                                    : PLN_GT_TOL(pt(1, q), limit, kEditTol) != 0;
        if (!inside || listed(q, moved, nmoved) || listed(q, front + i + 1, nf - i - 1) ||
            listed(q, next, nn))
          continue;
        if (nn >= kWalkFront) {
          flag = 1;
          return;
        }
        next[nn++] = q;
      }
    }
    for (i32 i = 0; i < nn; ++i) front[i] = next[i];
    nf = nn;
  }
  if (nf > 0) flag = 1;
}

}  // namespace

void EDT_ADD_UNIQUE(i32 value, i32* list, i32& count, i32 cap, i32& flag) {
  flag = 0;
  if (listed(value, list, count) || count >= cap) return;
  list[count++] = value;
}

namespace {

// The edges whose entry r (1 or 2) is p, in table order; flag 1 when there
// are more than cap.
void edges_with_entry(i32 r, i32 p, const i32* edges, i32 ecount, i32* list, i32& n, i32 cap,
                      i32& flag) {
  const Mat<const i32> e(edges, 2, ecount < 0 ? 0 : ecount);
  n = 0;
  flag = 0;
  for (i32 k = 1; k <= ecount; ++k)
    if (e(r, k) == p) {
      if (n >= cap) {
        flag = 1;
        return;
      }
      list[n++] = k;
    }
}

}  // namespace

void EDT_EDGES_FROM_POINT(i32 p, const i32* edges, i32 ecount, i32* list, i32& n, i32 cap,
                          i32& flag) {
  edges_with_entry(1, p, edges, ecount, list, n, cap, flag);
}

void EDT_EDGES_TO_POINT(i32 p, const i32* edges, i32 ecount, i32* list, i32& n, i32 cap,
                        i32& flag) {
  edges_with_entry(2, p, edges, ecount, list, n, cap, flag);
}

void EDT_COLLECT_FORWARD(const f64* pts, const i32* edges, i32 ecount, i32 start, f64 limit,
                         i32* moved, i32& nmoved, i32 mcap, i32* marked, i32& nmarked, i32 kcap,
                         i32& flag) {
  collect(true, pts, edges, ecount, start, limit, moved, nmoved, mcap, marked, nmarked, kcap,
          flag);
}

void EDT_COLLECT_BACKWARD(const f64* pts, const i32* edges, i32 ecount, f64 limit, i32 start,
                          i32* moved, i32& nmoved, i32 mcap, i32* marked, i32& nmarked, i32 kcap,
                          i32& flag) {
  collect(false, pts, edges, ecount, start, limit, moved, nmoved, mcap, marked, nmarked, kcap,
          flag);
}

void EDT_NEW_LINE_CROSSES(const f64* pts, const i32* btab, i32 nb, const i32* edges, i32 ecount,
                          f64 sx, f64 sy, f64 ex, f64 ey, i32& result) {
  const Mat<const i32> e(edges, 2, ecount < 0 ? 0 : ecount);
  i32 column = 0;
  EDT_LINE_CROSSES_COLUMN(pts, btab, nb, sx, sy, ex, ey, column, kEditTol);
  result = 0;
  if (column != 0) {
    result = 4;
    return;
  }
  for (i32 k = 1; k <= ecount; ++k) {
    if (e(1, k) < 0) continue;  // a marked edge moves with the node
    if (EDT_SEG_CODE(pts, sx, sy, ex, ey, e(1, k), e(2, k), kEditTol) == 10) {
      result = 2;
      return;
    }
  }
}

void EDT_NODE_EDGES(const f64* pts, i32 limit, const i32* edges, i32 ecount, f64 x, f64 y, f64 tol,
                    i32& e1, i32& e2) {
  const Mat<const f64> pt(pts, 2, kUnknownCount);
  const Mat<const i32> e(edges, 2, ecount < 0 ? 0 : ecount);
  f64 fx = 0, fy = 0;
  e2 = 0;
  e1 = EDT_EDGE_THROUGH_POINT(pts, 2, 1, 2, edges, ecount, x, y, fx, fy, tol);
  if (e1 == 0) return;
  const i32 a = e(1, e1), b = e(2, e1);
  if (PLN_SAME_POINT(fx, fy, pt(1, a), pt(2, a), kEditTol, kEditTol)) {
    if (a <= limit) {
      e1 = 0;
      return;
    }
    XSC_FIND_COL2(a, edges, ecount, e2);
  } else if (PLN_SAME_POINT(fx, fy, pt(1, b), pt(2, b), kEditTol, kEditTol)) {
    if (b <= limit) {
      e1 = 0;
      return;
    }
    CTR_FIND_EDGE_END(b, edges, ecount, e2);
  }
}

void EDT_NODE_ON_EDGE(f64* pts, i32& count, i32 pcap, i32* edges, i32& ecount, i32 ecap, f64 x,
                      f64 y, f64 tol, i32& node, i32& status) {
  const Mat<f64> pt(pts, 2, pcap);
  f64 fx = 0, fy = 0;
  const i32 k = EDT_EDGE_THROUGH_POINT(pts, 2, 1, 2, edges, ecount, x, y, fx, fy, tol);
  status = 0;
  if (k == 0) {
    status = -1;
    return;
  }
  if (count >= pcap) {
    status = 1;
    return;
  }
  if (ecount >= ecap) {
    status = 2;
    return;
  }
  const Mat<i32> e(edges, 2, ecap);
  const i32 a = e(1, k), b = e(2, k);
  if (PLN_SAME_POINT(fx, fy, pt(1, a), pt(2, a), kEditTol, kEditTol)) {
    node = a;
  } else if (PLN_SAME_POINT(fx, fy, pt(1, b), pt(2, b), kEditTol, kEditTol)) {
    node = b;
  } else {
    node = ++count;
    pt(1, node) = fx;
    pt(2, node) = fy;
    e(2, k) = node;
    ++ecount;
    e(1, ecount) = node;
    e(2, ecount) = b;
  }
}

void EDT_MOVE_NODE_CORE(f64* pts, i32& count, i32 pcap, const i32* btab, i32 nb, i32 left,
                        i32 right, i32* edges, i32& ecount, i32 ecap, f64 ax, f64 ay, f64 bx,
                        f64 by, f64 nx, f64 ny, f64 mx, f64 my, f64 tol, i32& status) {
  static i32 marked[kMarkedEdges];
  static i32 moved[kMovedPoints];
  const Mat<f64> pt(pts, 2, pcap);
  const Mat<const i32> t(btab, 3, nb);
  const Mat<i32> e(edges, 2, ecap);
  const f64 lx = pt(1, t(2, left)), rx = pt(1, t(2, right));
  // Borehole points never move: a node must be an added point.
  const i32 limit = EDT_LAST_BOREHOLE_POINT(btab, nb);
  status = 0;

  // The reference points within the interval, the node strictly inside it,
  // the three apart.
  const auto outside = [&](f64 v) { return PLN_LT_TOL(v, lx, tol) || PLN_GT_TOL(v, rx, tol); };
  if (outside(ax) || outside(bx) || !PLN_GT_TOL(nx, lx, tol) || !PLN_LT_TOL(nx, rx, tol) ||
      PLN_SAME_POINT(nx, ny, ax, ay, tol, tol) || PLN_SAME_POINT(nx, ny, bx, by, tol, tol) ||
      PLN_SAME_POINT(ax, ay, bx, by, tol, tol) || !std::isfinite(mx) || !std::isfinite(my)) {
    status = -4;
    return;
  }
  const i32 pa = EDT_FIND_POINT(pts, 2, 1, 2, count, ax, ay, tol);
  if (pa == 0) {
    status = -1;
    return;
  }
  const i32 pb = EDT_FIND_POINT(pts, 2, 1, 2, count, bx, by, tol);
  if (pb == 0) {
    status = -2;
    return;
  }
  const f64 ax1 = pt(1, pa), ay1 = pt(2, pa), bx1 = pt(1, pb), by1 = pt(2, pb);

  i32 e1 = 0, e2 = 0;
  EDT_NODE_EDGES(pts, limit, edges, ecount, nx, ny, tol, e1, e2);
  if (e1 == 0) {
    status = -3;
    return;
  }
  i32 nmarked = 0, nmoved = 0, flag = 0;
  marked[nmarked++] = e1;
  if (e2 != 0 && e2 != e1) marked[nmarked++] = e2;

  // The points to carry along, the A side first.
  if (nx > ax1)
    EDT_COLLECT_FORWARD(pts, edges, ecount, pa, nx, moved, nmoved, kMovedPoints, marked, nmarked,
                        kMarkedEdges, flag);
  else
    EDT_COLLECT_BACKWARD(pts, edges, ecount, nx, pa, moved, nmoved, kMovedPoints, marked, nmarked,
                         kMarkedEdges, flag);
  const i32 na = nmoved;
  if (flag == 0) {
    if (nx > bx1)
      EDT_COLLECT_FORWARD(pts, edges, ecount, pb, nx, moved, nmoved, kMovedPoints, marked,
                          nmarked, kMarkedEdges, flag);
    else
      EDT_COLLECT_BACKWARD(pts, edges, ecount, nx, pb, moved, nmoved, kMovedPoints, marked,
                           nmarked, kMarkedEdges, flag);
  }
  if (flag != 0) {
    status = 3;
    return;
  }

  // The two maps, formed before anything changes: each keeps the vertical
  // through its reference point and takes the node to its new position.
  LocalMap ma, mb;
  {
    const f64 sa[6] = {0.0, 0.0, nx - ax1, ny - ay1, 0.0, -10.0};
    const f64 ta[6] = {0.0, 0.0, mx - ax1, my - ay1, 0.0, -10.0};
    const f64 sb[6] = {nx - bx1, ny - by1, 0.0, 0.0, 0.0, -10.0};
    const f64 tb[6] = {mx - bx1, my - by1, 0.0, 0.0, 0.0, -10.0};
    if (!local_map(ax1, ay1, sa, ta, ma) || (nmoved > na && !local_map(bx1, by1, sb, tb, mb))) {
      status = 3;
      return;
    }
  }

  // The new lines from the reference points to the node's new position must
  // cross neither a borehole column nor an edge that stays.
  for (i32 i = 0; i < nmarked; ++i) e(1, marked[i]) = -e(1, marked[i]);
  i32 res = 0;
  EDT_NEW_LINE_CROSSES(pts, btab, nb, edges, ecount, ax1, ay1, mx, my, res);
  if (res == 0) EDT_NEW_LINE_CROSSES(pts, btab, nb, edges, ecount, bx1, by1, mx, my, res);
  for (i32 i = 0; i < nmarked; ++i) e(1, marked[i]) = -e(1, marked[i]);
  if (res != 0) {
    status = 3;
    return;
  }

  // What a refusal after the move puts back: the counts, the split edge's
  // second end, the slots past the counts, the old positions.
  const i32 count0 = count, ecount0 = ecount;
  const i32 e1end = e(2, e1);
  f64 pslot[2] = {0, 0};
  i32 eslot[2] = {0, 0};
  if (count0 < pcap) {
    pslot[0] = pt(1, count0 + 1);
    pslot[1] = pt(2, count0 + 1);
  }
  if (ecount0 < ecap) {
    eslot[0] = e(1, ecount0 + 1);
    eslot[1] = e(2, ecount0 + 1);
  }
  i32 node = 0, st = 0;
  EDT_NODE_ON_EDGE(pts, count, pcap, edges, ecount, ecap, nx, ny, tol, node, st);
  if (st != 0) {
    status = st == -1 ? -3 : st;
    return;
  }
  f64 old[2 * (kMovedPoints + 1)];
  i32 changed[kMovedPoints + 1], nchanged = 0;
  old[0] = pt(1, node);
  old[1] = pt(2, node);
  changed[nchanged++] = node;
  pt(1, node) = mx;
  pt(2, node) = my;
  // The start points stay where they are (the maps fix them); borehole
  // points and the node are never re-mapped.
  for (i32 i = 0; i < nmoved; ++i) {
    const i32 p = moved[i];
    if (i == 0 || i == na || p <= limit || p == node) continue;
    old[2 * nchanged] = pt(1, p);
    old[2 * nchanged + 1] = pt(2, p);
    changed[nchanged++] = p;
    f64 x = pt(1, p), y = pt(2, p);
    (i < na ? ma : mb).apply(x, y);
    pt(1, p) = x;
    pt(2, p) = y;
  }
  // The lines tested above stand for the boundaries carried along; every
  // edge at a moved point must still meet the others only at shared ends.
  if (EDT_MOVED_EDGES_MEET(pts, btab, nb, edges, ecount, changed, nchanged) == 0) return;
  for (i32 i = nchanged - 1; i >= 0; --i) {
    pt(1, changed[i]) = old[2 * i];
    pt(2, changed[i]) = old[2 * i + 1];
  }
  if (count > count0) {
    e(2, e1) = e1end;
    if (count0 < pcap) {
      pt(1, count0 + 1) = pslot[0];
      pt(2, count0 + 1) = pslot[1];
    }
    if (ecount0 < ecap) {
      e(1, ecount0 + 1) = eslot[0];
      e(2, ecount0 + 1) = eslot[1];
    }
    count = count0;
    ecount = ecount0;
  }
  status = 3;
}

i32 EDT_MOVED_EDGES_MEET(const f64* pts, const i32* btab, i32 nb, const i32* edges, i32 ecount,
                         const i32* changed, i32 nchanged) {
  const Mat<const f64> pt(pts, 2, kUnknownCount);
  const Mat<const i32> e(edges, 2, ecount);
  const auto moved_end = [&](i32 k) {
    return listed(magnitude(e(1, k)), changed, nchanged) ||
           listed(magnitude(e(2, k)), changed, nchanged);
  };
  for (i32 k = 1; k <= ecount; ++k) {
    if (!moved_end(k)) continue;
    const i32 a = magnitude(e(1, k)), b = magnitude(e(2, k));
    const f64 ax = pt(1, a), ay = pt(2, a), bx = pt(1, b), by = pt(2, b);
    i32 column = 0;
    EDT_LINE_CROSSES_COLUMN(pts, btab, nb, ax, ay, bx, by, column, kEditTol);
    if (column != 0) return 1;
    for (i32 j = 1; j <= ecount; ++j) {
      if (j == k || (j < k && moved_end(j))) continue;
      const i32 c = magnitude(e(1, j)), d = magnitude(e(2, j));
      const i32 code = EDT_SEG_CODE(pts, ax, ay, bx, by, c, d, kEditTol);
      if (code == 0) continue;
      const i32 shared = (a == c || a == d) ? a : (b == c || b == d) ? b : 0;
      if (shared == 0) return 1;
      // Sharing a point: only an overlap, or the other end on the other
      // edge, is a meeting away from the ends.
      if (code == 1 || code == 2) {
        if ((code == 1 ? a : b) != shared) return 1;
      } else if (code == 3 || code == 4) {
        if ((code == 3 ? c : d) != shared) return 1;
      } else if (code == -1) {
        const bool by_x = std::fabs(bx - ax) >= std::fabs(by - ay);
        const f64 s1 = by_x ? ax : ay, s2 = by_x ? bx : by;
        const f64 t1 = by_x ? pt(1, c) : pt(2, c), t2 = by_x ? pt(1, d) : pt(2, d);
        const f64 common = std::fmin(std::fmax(s1, s2), std::fmax(t1, t2)) -
                           std::fmax(std::fmin(s1, s2), std::fmin(t1, t2));
        if (common > kEditTol) return 1;
      } else if (code == 10) {
        return 1;
      }
    }
  }
  return 0;
}

i32 EDT_MOVE_NODE(f64* pts, i32& count, i32 pcap, const i32* btab, i32 nb, i32* edges,
                  i32& ecount, i32 ecap, f64 ax, f64 ay, f64 bx, f64 by, f64 nx, f64 ny, f64 mx,
                  f64 my, f64 tol) {
  if (nb < 2) return -3;
  const Mat<const f64> pt(pts, 2, kUnknownCount);
  const Mat<const i32> t(btab, 3, nb);
  for (i32 i = 1; i <= nb - 1; ++i) {
    if (pt(1, t(2, i)) - tol < nx && nx < pt(1, t(2, i + 1)) + tol) {
      i32 status = 0;
      EDT_MOVE_NODE_CORE(pts, count, pcap, btab, nb, i, i + 1, edges, ecount, ecap, ax, ay, bx, by,
                         nx, ny, mx, my, tol, status);
      return status;
    }
  }
  return -3;
}

// ---- the edge-end move ----------------------------------------------------

i32 EDT_SEG_CROSSES_LOOP(const f64* pts, const i32* loop, i32 lcount, f64 x, f64 y, f64 kx,
                         f64 ky) {
  const Mat<const f64> pt(pts, 2, kUnknownCount);
  const Vec<const i32> l(loop, lcount < 0 ? 0 : lcount);
  i32 pieces[8];
  for (i32 i = 1; i + 1 <= lcount; ++i) {
    const i32 a = magnitude(l(i)), b = magnitude(l(i + 1));
    if (a == 0 || b == 0) continue;
    i32 code = 0, n = 0;
    f64 cx = 0, cy = 0;
    OVL_SEG_RELATION_B(x, y, kx, ky, pt(1, a), pt(2, a), pt(1, b), pt(2, b), kEditTol, code, cx, cy,
                       n, pieces);
    if (code == 10 || code < 0 || code == 3 || code == 4) return 1;
  }
  return 0;
}

void EDT_LOOP_POINT_AT(const f64* pts, i32 L, const i32* loop, i32 lcount, f64 x, f64 y, f64 tol,
                       i32& result) {
  const Mat<const f64> pt(pts, 2, kUnknownCount);
  const Vec<const i32> l(loop, lcount < 0 ? 0 : lcount);
  result = 0;
  for (i32 i = 1; i <= lcount; ++i) {
    const i32 p = magnitude(l(i));
    if (p == 0 || !PLN_SAME_POINT(pt(1, p), pt(2, p), x, y, tol, tol)) continue;
    result = p > L ? p : -p;
    return;
  }
}

void EDT_LOOP_SEG_AT(const f64* pts, i32 ld, i32 ix, i32 iy, const i32* loop, i32 lcount, f64 x,
                     f64 y, f64& fx, f64& fy, f64 tol, i32& pos) {
  const PointView<const f64> p(pts, ld, ix, iy);
  const Vec<const i32> l(loop, lcount < 0 ? 0 : lcount);
  pos = 0;
  for (i32 i = 1; i + 1 <= lcount; ++i) {
    const i32 a = magnitude(l(i)), b = magnitude(l(i + 1));
    if (a == 0 || b == 0) continue;
    f64 gx = 0, gy = 0;
    if (OVL_FOOT_IN_SEG(p.x(a), p.y(a), p.x(b), p.y(b), x, y, tol, kEditRatio, gx, gy) == 0)
      continue;
    if (PLN_DIST(x, y, gx, gy) > tol) continue;
    fx = gx;
    fy = gy;
    pos = i;
    return;
  }
}

void EDT_MOVE_EDGE_END(f64* pts, i32& count, i32 pcap, const i32* btab, i32 nb, i32* edges,
                       i32& ecount, i32 ecap, const i32* loop, i32 lcount, i32& edge, f64 x, f64 y,
                       i32& status) {
  if (edge == 0 || edge == INT32_MIN || magnitude(edge) > ecount) {
    status = 1;
    return;
  }
  status = 0;
  const Mat<f64> pt(pts, 2, pcap);
  const Mat<i32> e(edges, 2, ecap);
  const Vec<const i32> l(loop, lcount < 0 ? 0 : lcount);
  const i32 L = EDT_LAST_BOREHOLE_POINT(btab, nb);
  const i32 m = magnitude(edge);
  // Negative: the second end moves; positive: the first.
  const i32 K = edge < 0 ? e(1, m) : e(2, m);
  const i32 R = edge < 0 ? e(2, m) : e(1, m);
  if (PLN_SAME_POINT(x, y, pt(1, R), pt(2, R), kEditTol, kEditTol)) return;
  // The end cannot move onto the kept end: the edge would have no length.
  if (PLN_SAME_POINT(x, y, pt(1, K), pt(2, K), kEditTol, kEditTol) ||
      EDT_SEG_CROSSES_LOOP(pts, loop, lcount, x, y, pt(1, K), pt(2, K))) {
    status = 3;
    return;
  }
  bool on_loop = false;
  for (i32 i = 1; i <= lcount && !on_loop; ++i)
    on_loop = l(i) != 0 && (magnitude(l(i)) == K || magnitude(l(i)) == R);
  if (!on_loop) {
    status = 2;
    return;
  }
  // The edge re-pointed in place to an added point, the smaller station
  // first; refused (3) when another edge joins K and v already.
  const auto repoint = [&](i32 v) {
    for (i32 k = 1; k <= ecount; ++k)
      if (k != m && ((e(1, k) == K && e(2, k) == v) || (e(1, k) == v && e(2, k) == K))) {
        status = 3;
        return;
      }
    if (pt(1, v) <= pt(1, K)) {
      e(1, m) = v;
      e(2, m) = K;
    } else {
      e(1, m) = K;
      e(2, m) = v;
    }
  };
  i32 at = 0;
  EDT_LOOP_POINT_AT(pts, L, loop, lcount, x, y, kEditTol, at);
  if (at < 0) {
    status = 3;
    return;
  }
  if (at > 0) {
    repoint(at);
    return;
  }
  f64 fx = 0, fy = 0;
  i32 pos = 0;
  EDT_LOOP_SEG_AT(pts, 2, 1, 2, loop, lcount, x, y, fx, fy, kEditTol, pos);
  if (pos == 0) {
    status = 3;
    return;
  }
  for (i32 s = 0; s < 2; ++s) {
    const i32 end = magnitude(l(pos + s));
    if (!PLN_SAME_POINT(fx, fy, pt(1, end), pt(2, end), kEditTol, kEditTol)) continue;
    // The foot is an end of the outline segment: an added point takes the
    // edge as a point found there would; a borehole point refuses.
    if (end <= L || end == K) {
      status = 3;
      return;
    }
    repoint(end);
    return;
  }
  // The edge under the new position (the moved edge aside) is split there
  // and the kept end joined to the new point. Every test and room comes
  // first, so that a refusal leaves the network as it was.
  i32 under = 0;
  for (i32 k = 1; k <= ecount && under == 0; ++k) {
    if (k == m) continue;
    f64 gx = 0, gy = 0;
    const i32 a = magnitude(e(1, k)), b = magnitude(e(2, k));
    if (OVL_FOOT_IN_SEG(pt(1, a), pt(2, a), pt(1, b), pt(2, b), x, y, kEditTol, kEditRatio, gx,
                        gy) == 3 &&
        !(PLN_DIST(x, y, gx, gy) > kEditTol)) {
      under = k;
      fx = gx;
      fy = gy;
    }
  }
  if (under == 0) {
    // No edge passes under the position: an added point there (one that an
    // earlier move of a list put there) takes the edge; otherwise refused.
    for (i32 p = L + 1; p <= count; ++p)
      if (p != K && PLN_SAME_POINT(x, y, pt(1, p), pt(2, p), kEditTol, kEditTol)) {
        repoint(p);
        return;
      }
    status = 3;
    return;
  }
  if (count >= pcap) {
    status = 4;
    return;
  }
  if (ecount >= ecap) {
    status = 6;
    return;
  }
  // The moved edge goes by its number: the last edge takes its place.
  if (m != ecount) {
    e(1, m) = e(1, ecount);
    e(2, m) = e(2, ecount);
    if (under == ecount) under = m;
  }
  --ecount;
  const i32 v = ++count;
  pt(1, v) = fx;
  pt(2, v) = fy;
  const i32 b = e(2, under);
  e(2, under) = v;
  ++ecount;
  e(1, ecount) = v;
  e(2, ecount) = b;
  ++ecount;
  if (pt(1, v) <= pt(1, K)) {
    e(1, ecount) = v;
    e(2, ecount) = K;
  } else {
    e(1, ecount) = K;
    e(2, ecount) = v;
  }
  edge = ecount;
}

i32 EDT_MOVE_EDGE_END_RUN(f64* pts, i32& count, i32 pcap, const i32* btab, i32 nb, i32* edges,
                          i32& ecount, i32 ecap, const i32* loop, i32 lcount, i32& edge, f64 x,
                          f64 y) {
  i32 status = 0;
  EDT_MOVE_EDGE_END(pts, count, pcap, btab, nb, edges, ecount, ecap, loop, lcount, edge, x, y,
                    status);
  return status;
}

void EDT_MOVE_EDGE_LIST(f64* pts, i32& count, i32 pcap, const i32* btab, i32 nb, i32* edges,
                        i32& ecount, i32 ecap, const i32* loop, i32 lcount, const i32* list,
                        i32 n, f64 x, f64 y, i32& status) {
  status = 0;
  if (n <= 0) return;
  const Vec<const i32> ls(list, n);
  const Mat<const i32> e(edges, 2, ecap);
  // Each listed edge is known by its ends as they were when the call began:
  // a move takes an edge out of the table and the last edge into its place,
  // so a later number may name another edge by then.
  Scratch<i32> ends(2 * i64{n});
  for (i32 i = 1; i <= n; ++i) {
    i32 number = ls(i);
    if (ends.ok()) {
      const i32 k = magnitude(number);
      ends[2 * (i - 1)] = (number == INT32_MIN || k < 1 || k > ecount) ? 0 : e(1, k);
      ends[2 * (i - 1) + 1] = (number == INT32_MIN || k < 1 || k > ecount) ? 0 : e(2, k);
    }
  }
  for (i32 i = 1; i <= n; ++i) {
    i32 number = ls(i);
    if (ends.ok() && ends[2 * (i - 1)] != 0) {
      const i32 k = XSC_FIND_PAIR(edges, ecount, ends[2 * (i - 1)], ends[2 * (i - 1) + 1]);
      // An edge whose ends an earlier move changed is no longer there.
      number = k == 0 ? 0 : (number < 0 ? -k : k);
    }
    EDT_MOVE_EDGE_END(pts, count, pcap, btab, nb, edges, ecount, ecap, loop, lcount, number, x, y,
                      status);
    if (status != 0) return;
  }
}

i32 EDT_MOVE_EDGE_LIST_RUN(f64* pts, i32& count, i32 pcap, const i32* btab, i32 nb, i32* edges,
                           i32& ecount, i32 ecap, const i32* loop, i32 lcount, const i32* list,
                           i32 n, f64 x, f64 y) {
  i32 status = 0;
  EDT_MOVE_EDGE_LIST(pts, count, pcap, btab, nb, edges, ecount, ecap, loop, lcount, list, n, x, y,
                     status);
  return status;
}

}  // namespace tarvik
