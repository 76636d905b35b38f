// Adding and deleting edges of a section network, and purging the added
// points that no edge uses.
#include "sections/edit/topology.hpp"

#include <cmath>

#include "overlay/overlay.hpp"
#include "planar/planar.hpp"
#include "sections/edit/picks.hpp"

namespace tarvik {

namespace {

i32 magnitude(i32 v) { return v < 0 ? -v : v; }

}  // namespace

void EDT_CHECK_NEW_EDGE(const f64* pts, i32 count, const i32* btab, i32 nb, f64 x1, f64 y1, f64 x2,
                        f64 y2, const i32* edges, i32 ecount, f64& lx, f64& ly, f64& rx, f64& ry,
                        i32& lp, i32& rp, i32& status) {
  const Mat<const f64> pt(pts, 2, kUnknownCount);
  const Mat<const i32> e(edges, 2, ecount < 0 ? 0 : ecount);
  status = 0;
  const bool swap = x2 < x1;
  lx = swap ? x2 : x1;
  ly = swap ? y2 : y1;
  rx = swap ? x1 : x2;
  ry = swap ? y1 : y2;
  lp = EDT_FIND_POINT(pts, 2, 1, 2, count, lx, ly, kEditTol);
  rp = EDT_FIND_POINT(pts, 2, 1, 2, count, rx, ry, kEditTol);
  if (lp != 0) {
    lx = pt(1, lp);
    ly = pt(2, lp);
  }
  if (rp != 0) {
    rx = pt(1, rp);
    ry = pt(2, rp);
  }
  // Both ends one point: nothing to test (and no edge to add).
  if (PLN_SAME_POINT(lx, ly, rx, ry, kEditTol, kEditTol)) return;
  i32 column = 0;
  EDT_LINE_CROSSES_COLUMN(pts, btab, nb, lx, ly, rx, ry, column, kEditTol);
  if (column != 0) {
    status = 4;
    return;
  }
  f64 k1 = 0, b1 = 0;
  PLN_LINE_KB(lx, ly, rx, ry, k1, b1);
  i32 pieces[8];
  for (i32 k = 1; k <= ecount; ++k) {
    const i32 a = magnitude(e(1, k)), b = magnitude(e(2, k));
    // The edge that already joins the two points is the new edge itself.
    if (lp != 0 && rp != 0 && ((a == lp && b == rp) || (a == rp && b == lp))) continue;
    f64 k2 = 0, b2 = 0, x = 0, y = 0;
    i32 code = 0, n = 0;
    PLN_LINE_KB(pt(1, a), pt(2, a), pt(1, b), pt(2, b), k2, b2);
    OVL_SEG_RELATION(lx, ly, rx, ry, k1, b1, pt(1, a), pt(2, a), pt(1, b), pt(2, b), k2, b2,
                     kEditTol, code, x, y, n, pieces);
    // A proper crossing, an overlap (end to end on one line is no overlap),
    // or an end of the edge inside the new one (the new edge would pass
    // through a point).
    const bool overlap = code < 0 && code != -10 && code != -20 && code != -30 && code != -40;
    if (code == 10 || overlap || code == 3 || code == 4) {
      status = 2;
      return;
    }
  }
}

i32 EDT_POINT_ON_EDGE_LINE(const i32* edges, i32 k, f64 x, f64 y, const f64* pts, f64 tol) {
  const Mat<const f64> pt(pts, 2, kUnknownCount);
  const Mat<const i32> e(edges, 2, kUnknownCount);
  const i32 a = magnitude(e(1, k)), b = magnitude(e(2, k));
  f64 kk = 0, bb = 0;
  PLN_LINE_KB(pt(1, a), pt(2, a), pt(1, b), pt(2, b), kk, bb);
  return PLN_SIDE_OF_SEG(pt(1, a), pt(2, a), pt(1, b), pt(2, b), kk, bb, x, y, tol);
}

void EDT_SPLIT_EDGE(i32* edges, i32& ecount, i32 ecap, i32 k, i32 v, i32& status) {
  status = 0;
  if (ecount >= ecap) {
    status = 1;
    return;
  }
  const Mat<i32> e(edges, 2, ecap);
  ++ecount;
  e(1, ecount) = v;
  e(2, ecount) = e(2, k);
  e(2, k) = v;
}

void EDT_ADD_EDGE(f64* pts, i32& count, i32 pcap, const i32* btab, i32 nb, f64 x1, f64 y1, f64 x2,
                  f64 y2, i32* edges, i32& ecount, i32 ecap, i32& status) {
  // A position that is no number cannot be placed.
  if (!std::isfinite(x1) || !std::isfinite(y1) || !std::isfinite(x2) || !std::isfinite(y2)) {
    status = 2;
    return;
  }
  f64 lx = 0, ly = 0, rx = 0, ry = 0;
  i32 lp = 0, rp = 0;
  EDT_CHECK_NEW_EDGE(pts, count, btab, nb, x1, y1, x2, y2, edges, ecount, lx, ly, rx, ry, lp, rp,
                     status);
  if (status != 0) return;
  const Mat<f64> pt(pts, 2, pcap);
  const Mat<i32> e(edges, 2, ecap);
  // Both ends one point: no edge to add.
  if (PLN_SAME_POINT(lx, ly, rx, ry, kEditTol, kEditTol)) return;
  if (lp != 0 && rp != 0) {
    for (i32 k = 1; k <= ecount; ++k)
      if ((e(1, k) == lp && e(2, k) == rp) || (e(1, k) == rp && e(2, k) == lp)) return;
  }
  // What a refusal puts back: the counts, the second ends of the split
  // edges, and the slots past the counts that the new points and edges
  // took (a refusal writes nothing).
  const i32 count0 = count, ecount0 = ecount;
  i32 split[2] = {0, 0}, old_end[2] = {0, 0}, nsplit = 0;
  f64 pslot[4] = {0, 0, 0, 0};
  i32 eslot[6] = {0, 0, 0, 0, 0, 0};
  const i32 np = pcap - count0 < 2 ? pcap - count0 : 2, ne = ecap - ecount0 < 3 ? ecap - ecount0 : 3;
  for (i32 i = 0; i < np; ++i) {
    pslot[2 * i] = pt(1, count0 + 1 + i);
    pslot[2 * i + 1] = pt(2, count0 + 1 + i);
  }
  for (i32 i = 0; i < ne; ++i) {
    eslot[2 * i] = e(1, ecount0 + 1 + i);
    eslot[2 * i + 1] = e(2, ecount0 + 1 + i);
  }
  const auto undo = [&]() {
    for (i32 i = nsplit - 1; i >= 0; --i) e(2, split[i]) = old_end[i];
    for (i32 i = 0; i < np; ++i) {
      pt(1, count0 + 1 + i) = pslot[2 * i];
      pt(2, count0 + 1 + i) = pslot[2 * i + 1];
    }
    for (i32 i = 0; i < ne; ++i) {
      e(1, ecount0 + 1 + i) = eslot[2 * i];
      e(2, ecount0 + 1 + i) = eslot[2 * i + 1];
    }
    count = count0;
    ecount = ecount0;
  };
  // A new end: a point at its position, moved onto the edge it falls on
  // (within 0.1) and splitting it. false: stop (status set, or 0 with the
  // other end on that edge's line: no edge is added).
  const auto new_end = [&](f64& x, f64& y, f64 ox, f64 oy, i32& p) {
    if (count >= pcap) {
      status = 6;
      return false;
    }
    f64 fx = 0, fy = 0;
    const i32 k = EDT_EDGE_THROUGH_POINT(pts, 2, 1, 2, edges, ecount, x, y, fx, fy, kEditPick);
    if (k != 0 && EDT_POINT_ON_EDGE_LINE(edges, k, ox, oy, pts, kEditPick) == 2) return false;
    p = ++count;
    if (k != 0) {
      x = fx;
      y = fy;
      split[nsplit] = k;
      old_end[nsplit] = e(2, k);
      i32 st = 0;
      EDT_SPLIT_EDGE(edges, ecount, ecap, k, p, st);
      if (st != 0) {
        status = 1;
        return false;
      }
      ++nsplit;
    }
    pt(1, p) = x;
    pt(2, p) = y;
    return true;
  };
  if (lp == 0 && !new_end(lx, ly, rx, ry, lp)) return undo();
  if (rp == 0 && !new_end(rx, ry, lx, ly, rp)) return undo();
  if (ecount >= ecap) {
    status = 1;
    return undo();
  }
  ++ecount;
  e(1, ecount) = lp;
  e(2, ecount) = rp;
}

i32 EDT_ADD_EDGE_RUN(f64* pts, i32& count, i32 pcap, const i32* btab, i32 nb, f64 x1, f64 y1,
                     f64 x2, f64 y2, i32* edges, i32& ecount, i32 ecap) {
  i32 status = 0;
  EDT_ADD_EDGE(pts, count, pcap, btab, nb, x1, y1, x2, y2, edges, ecount, ecap, status);
  return status;
}

void EDT_DISSOLVE_POINT(const f64* pts, i32* edges, i32& ecount, i32 p) {
  const Mat<const f64> pt(pts, 2, kUnknownCount);
  const Mat<i32> e(edges, 2, ecount < 0 ? 0 : ecount);
  i32 uses = 0, f = 0, g = 0;
  for (i32 k = 1; k <= ecount; ++k) {
    if (e(1, k) == p) {
      ++uses;
      f = k;
    }
    if (e(2, k) == p) {
      ++uses;
      g = k;
    }
    if (uses > 2) return;
  }
  if (f == 0 || g == 0 || f == g) return;
  const i32 c = e(2, f), a = e(1, g);
  // Two edges back and forth between the same points would become one
  // edge from a point to itself.
  if (a == c) return;
  const f64 area = PLN_TRI_AREA(pt(1, p), pt(2, p), pt(1, c), pt(2, c), pt(1, a), pt(2, a));
  if (!PLN_EQ_TOL(std::fabs(area), 0.0, kEditTol)) return;
  e(2, g) = c;
  e(1, f) = e(1, ecount);
  e(2, f) = e(2, ecount);
  --ecount;
}

void EDT_DELETE_EDGE_AT(const f64* pts, i32 L, f64 x, f64 y, i32* edges, i32& ecount) {
  f64 fx = 0, fy = 0;
  const i32 k = EDT_EDGE_THROUGH_POINT(pts, 2, 1, 2, edges, ecount, x, y, fx, fy, kEditPick);
  if (k == 0) return;
  const Mat<i32> e(edges, 2, ecount);
  const i32 a = e(1, k), b = e(2, k);
  e(1, k) = e(1, ecount);
  e(2, k) = e(2, ecount);
  --ecount;
  if (a > L) EDT_DISSOLVE_POINT(pts, edges, ecount, a);
  if (b > L) EDT_DISSOLVE_POINT(pts, edges, ecount, b);
}

void EDT_DROP_ORPHANS_RUN(f64* pts, i32 L, i32& total, i32* edges, i32 ecount) {
  XSC_DROP_ORPHAN_POINTS(pts, L, total, edges, ecount);
}

i32 EDT_DELETE_NEAR_EDGE(f64* pts, i32& total, const i32* btab, i32 nb, f64 x, f64 y, i32* edges,
                         i32& ecount) {
  const i32 L = EDT_LAST_BOREHOLE_POINT(btab, nb);
  EDT_DELETE_EDGE_AT(pts, L, x, y, edges, ecount);
  EDT_DROP_ORPHANS_RUN(pts, L, total, edges, ecount);
  return 0;
}

i32 EDT_PURGE_ORPHAN_POINTS(f64* pts, i32& count, const i32* btab, i32 nb, i32* edges,
                            i32 ecount) {
  EDT_DELETE_ORPHANS_ABOVE(pts, EDT_LAST_BOREHOLE_POINT(btab, nb), count, edges, ecount);
  return 0;
}

}  // namespace tarvik
