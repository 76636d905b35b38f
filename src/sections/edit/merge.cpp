// Added points of a section network merged into one another, or moved to a
// new position where they may split the edge they land on.
#include "sections/edit/merge.hpp"

#include <cmath>

#include "overlay/overlay.hpp"
#include "planar/planar.hpp"
#include "sections/edit/picks.hpp"

namespace tarvik {

namespace {

bool listed(i32 v, const i32* list, i32 n) {
  for (i32 i = 0; i < n; ++i)
    if (list[i] == v) return true;
  return false;
}

// The edges that have d as an entry, in table order; false when there are
// more than the work list holds.
bool edges_of(i32 d, const i32* edges, i32 ecount, i32* list, i32& n) {
  const Mat<const i32> e(edges, 2, ecount);
  n = 0;
  for (i32 k = 1; k <= ecount; ++k)
    if (e(1, k) == d || e(2, k) == d) {
      if (n >= kEdgesAtNode) return false;
      list[n++] = k;
    }
  return true;
}

// How strictly a re-pointed or moved edge is tested against the others.
enum class Meet {
  kStrict,  // every meeting but at shared ends refuses
  kMerge,   // a proper crossing, an overlap or an edge's end inside refuses
  kMove,    // as kMerge; the edge under the new position may be touched
};

// The crossing test of the listed edges of d with d's end at (x, y): each
// segment from the edge's other end to (x, y) against the borehole columns
// and every other edge of some length. A new edge must keep the network
// planar: under kMerge and kMove an end of the segment lying on an edge was
// there before the call (its fixed end) or lies on the edge `under`, which
// the move splits there, and an overlap is allowed only along that edge
// from one of its ends (the split makes it a repeat, which goes) or along
// an edge of the same two points c and the far end (a merge into c drops
// the repeat). 1 refused, else 0.
i32 moved_edges_cross(const f64* pts, const i32* btab, i32 nb, const i32* edges, i32 ecount, i32 d,
                      f64 x, f64 y, const i32* skip, i32 nskip, Meet rule, i32 under, i32 c) {
  const Mat<const f64> pt(pts, 2, kUnknownCount);
  const Mat<const i32> e(edges, 2, ecount);
  for (i32 i = 0; i < nskip; ++i) {
    const i32 o = e(1, skip[i]) == d ? e(2, skip[i]) : e(1, skip[i]);
    const f64 ox = pt(1, o), oy = pt(2, o);
    if (PLN_SAME_POINT(ox, oy, x, y, kEditTol, kEditTol)) continue;
    i32 column = 0;
    EDT_LINE_CROSSES_COLUMN(pts, btab, nb, ox, oy, x, y, column, kEditTol);
    if (column != 0) return 1;
    for (i32 k = 1; k <= ecount; ++k) {
      if (listed(k, skip, nskip)) continue;
      const i32 a = e(1, k), b = e(2, k);
      if (PLN_SAME_POINT(pt(1, a), pt(2, a), pt(1, b), pt(2, b), kEditTol, kEditTol)) continue;
      i32 code = EDT_SEG_CODE(pts, ox, oy, x, y, a, b, kEditTol);
      // On one line but meeting only end to end at a shared point: no
      // overlap (along the dominant axis the two spans share at most tol).
      if (code == -1 && (a == o || b == o || (c != 0 && (a == c || b == c)))) {
        const bool by_x = std::fabs(x - ox) >= std::fabs(y - oy);
        const f64 s1 = by_x ? ox : oy, s2 = by_x ? x : y;
        const f64 t1 = by_x ? pt(1, a) : pt(2, a), t2 = by_x ? pt(1, b) : pt(2, b);
        const f64 common = std::fmin(std::fmax(s1, s2), std::fmax(t1, t2)) -
                           std::fmax(std::fmin(s1, s2), std::fmin(t1, t2));
        if (!(common > kEditTol)) code = 0;
      }
      bool refused = false;
      if (code == 10 || code == 3 || code == 4) {
        refused = true;
      } else if (code == -1) {
        // Along the split edge from one of its ends, or a repeat of an edge
        // that joins o and c already (the merge drops it).
        const bool repeat = (a == o && b == c) || (a == c && b == o);
        refused = rule == Meet::kStrict ||
                  (rule == Meet::kMerge && !repeat) ||
                  (rule == Meet::kMove && (k != under || (o != a && o != b)));
      } else if (code == 1) {
        refused = rule == Meet::kStrict;
      } else if (code == 2) {
        refused = rule == Meet::kStrict || (rule == Meet::kMove && k != under);
      }
      if (refused) return 1;
    }
  }
  return 0;
}

// Steps of a merge once it is accepted: the edges of d re-pointed to c (an
// edge joining them, or one that would repeat an edge of c, goes), then d
// removed, the last point taking its number.
void merge_into(f64* pts, i32& count, i32* edges, i32& ecount, i32 d, i32 c, const i32* list,
                i32 n) {
  const Mat<i32> e(edges, 2, ecount);
  for (i32 i = 0; i < n; ++i) {
    const i32 k = list[i];
    if ((e(1, k) == d && e(2, k) == c) || (e(1, k) == c && e(2, k) == d)) {
      e(1, k) = -e(1, k);
      continue;
    }
    if (e(1, k) == d) e(1, k) = c;
    if (e(2, k) == d) e(2, k) = c;
    const i32 o = e(1, k) == c ? e(2, k) : e(1, k);
    for (i32 j = 1; j <= ecount; ++j)
      if (j != k && e(1, j) > 0 &&
          ((e(1, j) == c && e(2, j) == o) || (e(1, j) == o && e(2, j) == c))) {
        e(1, k) = -e(1, k);
        break;
      }
  }
  LST_PAIRS_COMPACT(edges, ecount);
  EDT_MOVE_POINT_INDEX(pts, count, d, edges, ecount);
}

}  // namespace

void EDT_MERGE_PICKS(f64* pts, i32& count, const i32* btab, i32 nb, f64 x1, f64 y1, f64 x2, f64 y2,
                     i32* edges, i32& ecount, i32& status) {
  static i32 list[kEdgesAtNode];
  const Mat<const f64> pt(pts, 2, kUnknownCount);
  const i32 L = EDT_LAST_BOREHOLE_POINT(btab, nb);
  status = 0;
  const i32 d = EDT_FIND_POINT(pts, 2, 1, 2, count, x1, y1, kEditPick);
  const i32 c = EDT_FIND_POINT(pts, 2, 1, 2, count, x2, y2, kEditPick);
  if (d <= L || c <= L || d == c) return;
  i32 n = 0;
  if (!edges_of(d, edges, ecount, list, n)) {
    status = 1;
    return;
  }
  if (n == 0) return;
  // The re-pointed edges end at c itself.
  if (moved_edges_cross(pts, btab, nb, edges, ecount, d, pt(1, c), pt(2, c), list, n, Meet::kStrict, 0, c)) {
    status = 1;
    return;
  }
  merge_into(pts, count, edges, ecount, d, c, list, n);
}

i32 EDT_MERGE_PICKS_RUN(f64* pts, i32& count, const i32* btab, i32 nb, f64 x1, f64 y1, f64 x2,
                        f64 y2, i32* edges, i32& ecount) {
  i32 status = 0;
  EDT_MERGE_PICKS(pts, count, btab, nb, x1, y1, x2, y2, edges, ecount, status);
  return status != 0 ? 1 : 0;
}

void EDT_POINT_EXTENT(const f64* pts, i32 ld, i32 ix, i32 iy, i32 count, f64& xmin, f64& ymin,
                      f64& xmax, f64& ymax) {
  const PointView<const f64> p(pts, ld, ix, iy);
  xmin = ymin = 1e9;
  xmax = ymax = -1e9;
  for (i32 i = 1; i <= count; ++i) {
    xmin = std::fmin(xmin, p.x(i));
    ymin = std::fmin(ymin, p.y(i));
    xmax = std::fmax(xmax, p.x(i));
    ymax = std::fmax(ymax, p.y(i));
  }
}

void EDT_MAX_COLUMN_HEIGHT(const f64* pts, const i32* btab, i32 nb, f64& height) {
  const Mat<const f64> pt(pts, 2, kUnknownCount);
  const Mat<const i32> t(btab, 3, nb < 0 ? 0 : nb);
  height = 0;
  for (i32 r = 1; r <= nb; ++r) height = std::fmax(height, std::fabs(pt(2, t(2, r)) - pt(2, t(3, r))));
}

i32 EDT_EDGE_UNDER_POSITION(const f64* pts, i32 ld, i32 ix, i32 iy, const i32* edges, i32 ecount,
                            f64 x, f64 y, const i32* skip, i32 nskip) {
  const PointView<const f64> p(pts, ld, ix, iy);
  const Mat<const i32> e(edges, 2, ecount);
  f64 best = 1e6;
  i32 under = 0;
  for (i32 k = 1; k <= ecount; ++k) {
    if (listed(k, skip, nskip)) continue;
    const i32 a = e(1, k), b = e(2, k);
    f64 fx = 0, fy = 0;
    if (OVL_FOOT_IN_SEG(p.x(a), p.y(a), p.x(b), p.y(b), x, y, kEditTol, kEditRatio, fx, fy) != 3)
      continue;
    const f64 d2 = PLN_DIST2(x, y, fx, fy);
    if (d2 < best) {
      best = d2;
      under = k;
    }
  }
  return under;
}

void EDT_MERGE_OR_MOVE(f64* pts, i32& count, const i32* btab, i32 nb, f64 x1, f64 y1, f64 x2,
                       f64 y2, i32* edges, i32& ecount, i32 ecap, i32& status) {
  static i32 list[kEdgesAtNode];
  const Mat<f64> pt(pts, 2, kUnknownCount);
  const i32 L = EDT_LAST_BOREHOLE_POINT(btab, nb);
  status = 0;
  f64 xmin = 0, ymin = 0, xmax = 0, ymax = 0, h = 0;
  EDT_POINT_EXTENT(pts, 2, 1, 2, count, xmin, ymin, xmax, ymax);
  EDT_MAX_COLUMN_HEIGHT(pts, btab, nb, h);
  // Bounds inclusive; a position that is no number lies outside.
  if (!(x2 >= xmin - 2 * h && x2 <= xmax + 2 * h && y2 >= ymin - 2 * h && y2 <= ymax + 2 * h)) {
    status = 1;
    return;
  }
  const i32 d = EDT_FIND_POINT(pts, 2, 1, 2, count, x1, y1, kEditPick);
  const i32 c = EDT_FIND_POINT(pts, 2, 1, 2, count, x2, y2, kEditPick);
  i32 n = 0;
  if (d <= L || (c != 0 && (c <= L || c == d)) || !edges_of(d, edges, ecount, list, n) || n == 0) {
    status = 1;
    return;
  }
  if (c != 0) {
    // A merge: the re-pointed edges end at c; only proper crossings refuse.
    if (moved_edges_cross(pts, btab, nb, edges, ecount, d, pt(1, c), pt(2, c), list, n, Meet::kMerge, 0, c)) {
      status = 1;
      return;
    }
    merge_into(pts, count, edges, ecount, d, c, list, n);
    return;
  }
  // A move: the edge under the new position is split there; the edges of d
  // may end on it or run along it, nothing else.
  const i32 under = EDT_EDGE_UNDER_POSITION(pts, 2, 1, 2, edges, ecount, x2, y2, list, n);
  const f64 ox = pt(1, d), oy = pt(2, d);
  pt(1, d) = x2;
  pt(2, d) = y2;
  if (moved_edges_cross(pts, btab, nb, edges, ecount, d, x2, y2, list, n, Meet::kMove, under, 0)) {
    pt(1, d) = ox;
    pt(2, d) = oy;
    status = 1;
    return;
  }
  if (under == 0) return;
  if (ecount >= ecap) {
    pt(1, d) = ox;
    pt(2, d) = oy;
    status = 2;
    return;
  }
  const Mat<i32> e(edges, 2, ecap);
  const i32 a = e(1, under), b = e(2, under);
  e(2, under) = d;
  ++ecount;
  e(1, ecount) = d;
  e(2, ecount) = b;
  bool marked = false;
  for (i32 i = 0; i < n; ++i) {
    const i32 k = list[i];
    const i32 u = e(1, k), v = e(2, k);
    if ((u == a && v == d) || (u == d && v == a) || (u == d && v == b) || (u == b && v == d)) {
      e(1, k) = -e(1, k);
      marked = true;
    }
  }
  if (marked) LST_PAIRS_COMPACT(edges, ecount);
}

i32 EDT_MERGE_OR_MOVE_RUN(f64* pts, i32& count, const i32* btab, i32 nb, f64 x1, f64 y1, f64 x2,
                          f64 y2, i32* edges, i32& ecount, i32 ecap) {
  i32 status = 0;
  EDT_MERGE_OR_MOVE(pts, count, btab, nb, x1, y1, x2, y2, edges, ecount, ecap, status);
  return status;
}

}  // namespace tarvik
