// Contour bands of one triangle.
//
// The general way: the level segments' ends are entered in the point table,
// the triangle's outline and the segments are noded against each other, and
// the faces of the noded edges are traced and assembled into polygons by the
// band builder.
//
// The quick way gives the same result without the noding and the face
// tracing when the configuration is plainly generic: every level point is a
// new point, well away (kFastMargin) from the other edges, from its
// neighbours along its edge and from the other level segments. The outline
// then runs through the level points in their order along each edge, every
// level segment joins two outline points, and the faces are the bands
// between consecutive segments, each walked clockwise from the first outline
// piece it owns, exactly as the tracer walks them. Anything less plain goes
// the general way.
#include <algorithm>
#include <cmath>

#include "overlay/overlay.hpp"
#include "planar/planar.hpp"
#include "surface/band_polygons.hpp"
#include "surface/band_split.hpp"

namespace tarvik {

namespace {

// Heights within this distance of a level are shifted up by it, and points
// within it on both axes are one point (single precision).
constexpr f64 kLevelShift = f32(0.001f);
constexpr f64 kSamePointTol = f32(0.001f);

// The quick way's margin (plan units, well above every tolerance the general
// way applies) and the coordinate range it is used in.
constexpr f64 kFastMargin = 0.01;
constexpr f64 kFastCoordLimit = 1e8;
constexpr i32 kFastMaxPoints = 3 + 2 * kSplitMaxLevels;

// Work tables: the level segments with the edges their ends lie on, the work
// list (outline and segments, later the builder's ring list), the edge list,
// and the builder's part table, depth counters and point rings.
f64 seg_table[6 * kSplitWorkCap];
i32 seg_edges[2 * kSplitWorkCap];
i32 work_list[kSplitWorkCap];
i32 edge_list[kSplitWorkCap];
i32 part_table[2 * kSplitWorkCap];
i32 depth_table[kSplitWorkCap];
i32 point_rings[kSplitWorkCap];

i32 level_segments(f64 X1, f64 Y1, f64 Z1, f64 X2, f64 Y2, f64 Z2, f64 X3, f64 Y3, f64 Z3,
                   const f64* LEV, i32 NLEV, i32& NSEG, f64* SEG, i32* EDGES, i32 CAP) {
  NSEG = 0;
  if (NLEV <= 0) return 0;
  const Vec<const f64> lev(LEV, NLEV);
  const Mat<f64> seg(SEG, 6, CAP < 0 ? 0 : CAP);
  const f64 zmin = std::min(Z1, std::min(Z2, Z3));
  const f64 zmax = std::max(Z1, std::max(Z2, Z3));
  for (i32 i = 1; i <= NLEV; ++i) {
    const f64 l = lev(i);
    if (!(zmin < l && l < zmax)) continue;
    const f64 z1 = PLN_EQ_TOL(l, Z1, kLevelShift) ? Z1 + kLevelShift : Z1;
    const f64 z2 = PLN_EQ_TOL(l, Z2, kLevelShift) ? Z2 + kLevelShift : Z2;
    const f64 z3 = PLN_EQ_TOL(l, Z3, kLevelShift) ? Z3 + kLevelShift : Z3;
    f64 xa = 0.0, ya = 0.0, xb = 0.0, yb = 0.0;
    i32 ea = 0, eb = 0;
    if (TRI3_LEVEL_CROSS_EDGES(X1, Y1, z1, X2, Y2, z2, X3, Y3, z3, l, xa, ya, xb, yb, ea, eb) != 0)
      continue;
    if (NSEG >= CAP) return 1;
    ++NSEG;
    seg(1, NSEG) = xa;
    seg(2, NSEG) = ya;
    seg(3, NSEG) = l;
    seg(4, NSEG) = xb;
    seg(5, NSEG) = yb;
    seg(6, NSEG) = l;
    if (EDGES != nullptr) {
      const Mat<i32> edges(EDGES, 2, CAP);
      edges(1, NSEG) = ea;
      edges(2, NSEG) = eb;
    }
  }
  return 0;
}

// The steps both ways share: the level segments, the vertices and the
// triangle no level crosses. GO is set when there are segments to build
// bands from; otherwise the result is final.
i32 start_split(f64 X1, f64 Y1, f64 Z1, f64 X2, f64 Y2, f64 Z2, f64 X3, f64 Y3, f64 Z3,
                const f64* LEV, i32 NLEV, f64* PTS, i32& NPTS, i32 PMAX, i32* L, i32& NL, i32 LMAX,
                i32* PARTS, i32& NPARTS, i32 PARTMAX, i32& nseg, bool& go) {
  go = false;
  const i32 full = level_segments(X1, Y1, Z1, X2, Y2, Z2, X3, Y3, Z3, LEV, NLEV, nseg, seg_table,
                                  seg_edges, kSplitWorkCap);
  if (full != 0 || nseg > kSplitMaxLevels) return kSplitTooManyLevels;
  if (PMAX < 3) return kSplitPointsFull;
  const Mat<f64> pts(PTS, 3, PMAX);
  const f64 v[9] = {X1, Y1, Z1, X2, Y2, Z2, X3, Y3, Z3};
  for (i32 k = 1; k <= 3; ++k) {
    for (i32 r = 1; r <= 3; ++r) pts(r, k) = v[3 * (k - 1) + r - 1];
  }
  NPTS = 3;
  if (nseg > 0) {
    go = true;
    return 0;
  }
  // No level crosses: the triangle itself, three entries as given.
  if (LMAX < 3) return kBandOutputFull;
  if (PARTMAX < 1) return kBandPartsFull;
  const Vec<i32> l(L, LMAX);
  l(1) = 1;
  l(2) = 2;
  l(3) = 3;
  NL = 3;
  const Mat<i32> parts(PARTS, 2, PARTMAX);
  parts(1, 1) = 1;
  parts(2, 1) = 3;
  NPARTS = 1;
  return 0;
}

// The work list: the outline 1, 2, 3, 1, then 0 and the two ends of each
// segment, entered in PTS by find-or-add. A segment whose ends are the two
// points of an earlier one (a level repeated, or one within the point
// tolerance of another) is entered once: a second copy would bound a band
// of no width, traced as a part of three entries that closes no area.
i32 enter_level_points(f64* PTS, i32& NPTS, i32 PMAX, i32 nseg, i32& nw) {
  const Vec<i32> w(work_list, kSplitWorkCap);
  const Mat<const f64> seg(seg_table, 6, kSplitWorkCap);
  w(1) = 1;
  w(2) = 2;
  w(3) = 3;
  w(4) = 1;
  nw = 4;
  for (i32 s = 1; s <= nseg; ++s) {
    if (nw + 3 > kSplitWorkCap) return kSplitTooManyLevels;
    i32 ends[2] = {0, 0};
    for (i32 end = 0; end < 2; ++end) {
      PTB_FIND_OR_ADD(PTS, 3, 1, 2, 3, NPTS, PMAX, seg(1 + 3 * end, s), seg(2 + 3 * end, s),
                      seg(3 + 3 * end, s), kSamePointTol, ends[end]);
      if (ends[end] < 1) return kSplitPointsFull;
    }
    bool repeated = false;
    for (i32 p = 5; p + 2 <= nw && !repeated; p += 3) {
      repeated = (w(p + 1) == ends[0] && w(p + 2) == ends[1]) ||
                 (w(p + 1) == ends[1] && w(p + 2) == ends[0]);
    }
    if (repeated) continue;
    w(++nw) = 0;
    w(++nw) = ends[0];
    w(++nw) = ends[1];
  }
  return 0;
}

// The general way from the work list on: noding, edge list, band builder.
i32 finish_by_tracing(f64* PTS, i32& NPTS, i32 PMAX, i32 nw, i32* L, i32& NL, i32 LMAX, i32* PARTS,
                      i32& NPARTS, i32 PARTMAX) {
  i32 status = 0;
  OVL_NODE_SELF(PTS, 3, 1, 2, 3, NPTS, PMAX, work_list, nw, kSplitWorkCap, status, kSamePointTol);
  if (status == 3) return kSplitPointsFull;
  if (status != 0) return kSplitTooManyLevels;
  // Every edge of the noded list as a two-point chain, in list order.
  const Vec<const i32> w(work_list, kSplitWorkCap);
  const Vec<i32> e(edge_list, kSplitWorkCap);
  i32 n = 0;
  for (i32 p = 1; p <= nw - 1; ++p) {
    if (w(p) == 0 || w(p + 1) == 0) continue;
    if (n + 3 > kSplitWorkCap) return kSplitTooManyLevels;
    e(++n) = w(p);
    e(++n) = w(p + 1);
    e(++n) = 0;
  }
  i32 ne = n - 1;  // the last separator is not part of the list
  return CNT_BAND_POLYGONS(PTS, 3, 1, 2, edge_list, ne, kSplitWorkCap, part_table, depth_table,
                           kSplitWorkCap, work_list, kSplitWorkCap, point_rings, kSplitWorkCap, L,
                           NL, LMAX, PARTS, NPARTS, PARTMAX);
}

// Distance of P from the line through A and B (A != B).
inline f64 line_distance(f64 ax, f64 ay, f64 bx, f64 by, f64 px, f64 py) {
  const f64 dx = bx - ax, dy = by - ay;
  return std::fabs(dx * (py - ay) - dy * (px - ax)) / std::sqrt(dx * dx + dy * dy);
}

// The quick way. Returns false, with nothing written, when the configuration
// is not plainly generic; otherwise true with the result in CODE.
bool bands_directly(const f64* PTS, i32 nseg, i32* L, i32& NL, i32 LMAX, i32* PARTS, i32& NPARTS,
                    i32 PARTMAX, i32& code) {
  const i32 npts = 3 + 2 * nseg;
  const Mat<const f64> p(PTS, 3, npts);
  for (i32 k = 1; k <= 3; ++k) {
    if (!(std::fabs(p(1, k)) <= kFastCoordLimit && std::fabs(p(2, k)) <= kFastCoordLimit))
      return false;
  }
  // Edge e (1..3) runs from vertex e to vertex e % 3 + 1.
  auto from = [](i32 e) { return e; };
  auto to = [](i32 e) { return e % 3 + 1; };
  for (i32 e = 1; e <= 3; ++e) {
    if (PLN_DIST(p(1, from(e)), p(2, from(e)), p(1, to(e)), p(2, to(e))) < kFastMargin)
      return false;
  }
  const Mat<const i32> edges(seg_edges, 2, kSplitWorkCap);
  // Level points by edge, each with its position along the edge.
  i32 on_edge[3][kFastMaxPoints];
  f64 along[3][kFastMaxPoints];
  i32 count[3] = {0, 0, 0};
  i32 partner[kFastMaxPoints + 1] = {};
  for (i32 s = 1; s <= nseg; ++s) {
    for (i32 end = 0; end < 2; ++end) {
      const i32 q = 3 + 2 * (s - 1) + end + 1;
      partner[q] = end == 0 ? q + 1 : q - 1;
      const i32 e = edges(1 + end, s);
      const f64 x = p(1, q), y = p(2, q);
      for (i32 o = 1; o <= 3; ++o) {
        if (o == e) continue;
        if (!(line_distance(p(1, from(o)), p(2, from(o)), p(1, to(o)), p(2, to(o)), x, y) >=
              kFastMargin))
          return false;
      }
      const f64 t = (x - p(1, from(e))) * (p(1, to(e)) - p(1, from(e))) +
                    (y - p(2, from(e))) * (p(2, to(e)) - p(2, from(e)));
      // Insertion by position along the edge.
      i32 i = count[e - 1]++;
      while (i > 0 && along[e - 1][i - 1] > t) {
        along[e - 1][i] = along[e - 1][i - 1];
        on_edge[e - 1][i] = on_edge[e - 1][i - 1];
        --i;
      }
      along[e - 1][i] = t;
      on_edge[e - 1][i] = q;
    }
  }
  for (i32 e = 0; e < 3; ++e) {
    for (i32 i = 1; i < count[e]; ++i) {
      const i32 a = on_edge[e][i - 1], b = on_edge[e][i];
      if (!(PLN_DIST(p(1, a), p(2, a), p(1, b), p(2, b)) >= kFastMargin)) return false;
    }
  }
  // Level segments well apart from one another.
  for (i32 s = 1; s <= nseg; ++s) {
    const i32 a = 2 + 2 * s, b = 3 + 2 * s;
    for (i32 r = s + 1; r <= nseg; ++r) {
      const i32 c = 2 + 2 * r, d = 3 + 2 * r;
      if (!(line_distance(p(1, a), p(2, a), p(1, b), p(2, b), p(1, c), p(2, c)) >= kFastMargin &&
            line_distance(p(1, a), p(2, a), p(1, b), p(2, b), p(1, d), p(2, d)) >= kFastMargin))
        return false;
    }
  }

  // The noded outline O(0..m-1) with the segment partner of each position.
  const i32 m = npts;
  i32 outline[kFastMaxPoints];
  i32 across[kFastMaxPoints];
  i32 pos_of[kFastMaxPoints + 1] = {};
  i32 n = 0;
  for (i32 e = 1; e <= 3; ++e) {
    outline[n++] = e;
    for (i32 i = 0; i < count[e - 1]; ++i) outline[n++] = on_edge[e - 1][i];
  }
  for (i32 i = 0; i < m; ++i) pos_of[outline[i]] = i;
  for (i32 i = 0; i < m; ++i) across[i] = outline[i] > 3 ? pos_of[partner[outline[i]]] : -1;

  // Clockwise triangles have their bands on the right of the outline's own
  // direction; counter-clockwise ones on the right of its reverse.
  const bool cw = PLN_TRI_AREA(p(1, 1), p(2, 1), p(1, 2), p(2, 2), p(1, 3), p(2, 3)) < 0.0;
  const i32 step = cw ? 1 : m - 1;
  const Vec<i32> w(point_rings, kSplitWorkCap);

  // The ring of the unbounded face must come out counter-clockwise, as the
  // tracer would find it: the outline backwards from O(1) (clockwise
  // triangle) or forwards from O(0).
  i32 nw = 0;
  if (cw) {
    for (i32 i = 0; i <= m; ++i) w(++nw) = outline[(1 - i + 2 * m) % m];
  } else {
    for (i32 i = 0; i <= m; ++i) w(++nw) = outline[i % m];
  }
  if (!(RING_AREA(PTS, 3, 1, 2, point_rings, 1, nw) > 0.0)) return false;

  // Bands: each walked from the first outline piece it owns, turning into
  // every level segment met along the outline and back onto the outline at
  // its far end.
  bool used[kFastMaxPoints] = {};
  i32 first[kSplitMaxLevels + 2], last[kSplitMaxLevels + 2];
  i32 nrings = 0;
  nw = 0;
  for (i32 j = 0; j < m; ++j) {
    // Piece j joins O(j) and O(j + 1); a counter-clockwise triangle walks it
    // from O(j + 1).
    if (used[j]) continue;
    if (nrings > nseg) return false;
    const i32 start = cw ? j : (j + 1) % m;
    first[nrings] = nw + 1;
    w(++nw) = outline[start];
    i32 at = start;
    bool closed = false;
    // Each outline piece is walked once, and the rings of the bands fit the
    // point-ring table; a walk that does otherwise is no plain configuration.
    for (i32 guard = 0; guard < 2 * m + 2 && !closed; ++guard) {
      bool& piece = used[cw ? at : (at + m - 1) % m];
      if (piece || nw + 3 > kSplitWorkCap) return false;
      piece = true;
      at = (at + step) % m;
      if (at == start) {
        closed = true;
        break;
      }
      w(++nw) = outline[at];
      if (across[at] >= 0) {
        at = across[at];
        if (at == start) {
          closed = true;
          break;
        }
        w(++nw) = outline[at];
      }
    }
    if (!closed) return false;
    w(++nw) = outline[start];
    last[nrings] = nw;
    if (!(RING_AREA(PTS, 3, 1, 2, point_rings, first[nrings], nw) < 0.0)) return false;
    ++nrings;
  }
  if (nrings != nseg + 1) return false;

  // Written one polygon after another, as the assembly writes them.
  const Vec<i32> l(L, LMAX < 0 ? 0 : LMAX);
  const Mat<i32> parts(PARTS, 2, PARTMAX < 0 ? 0 : PARTMAX);
  NL = 0;
  NPARTS = 0;
  for (i32 r = 0; r < nrings; ++r) {
    const i32 len = last[r] - first[r] + 1;
    if (NL + len + (NL > 0 ? 1 : 0) > LMAX) {
      code = kBandOutputFull;
      return true;
    }
    if (NPARTS >= PARTMAX) {
      code = kBandPartsFull;
      return true;
    }
    if (NL > 0) l(++NL) = 0;
    const i32 start = NL + 1;
    for (i32 i = first[r]; i <= last[r]; ++i) l(++NL) = w(i);
    ++NPARTS;
    parts(1, NPARTS) = start;
    parts(2, NPARTS) = NL;
  }
  code = 0;
  return true;
}

}  // namespace

i32 CNT_TRI_LEVEL_SEGMENTS(f64 X1, f64 Y1, f64 Z1, f64 X2, f64 Y2, f64 Z2, f64 X3, f64 Y3, f64 Z3,
                           const f64* LEV, i32 NLEV, i32& NSEG, f64* SEG, i32 CAP) {
  return level_segments(X1, Y1, Z1, X2, Y2, Z2, X3, Y3, Z3, LEV, NLEV, NSEG, SEG, nullptr, CAP);
}

i32 CNT_SPLIT_TRIANGLE_plain(f64 X1, f64 Y1, f64 Z1, f64 X2, f64 Y2, f64 Z2, f64 X3, f64 Y3, f64 Z3,
                             const f64* LEV, i32 NLEV, f64* PTS, i32& NPTS, i32 PMAX, i32* L,
                             i32& NL, i32 LMAX, i32* PARTS, i32& NPARTS, i32 PARTMAX) {
  i32 nseg = 0;
  bool go = false;
  const i32 code = start_split(X1, Y1, Z1, X2, Y2, Z2, X3, Y3, Z3, LEV, NLEV, PTS, NPTS, PMAX, L,
                               NL, LMAX, PARTS, NPARTS, PARTMAX, nseg, go);
  if (!go) return code;
  i32 nw = 0;
  const i32 entered = enter_level_points(PTS, NPTS, PMAX, nseg, nw);
  if (entered != 0) return entered;
  return finish_by_tracing(PTS, NPTS, PMAX, nw, L, NL, LMAX, PARTS, NPARTS, PARTMAX);
}

i32 CNT_SPLIT_TRIANGLE(f64 X1, f64 Y1, f64 Z1, f64 X2, f64 Y2, f64 Z2, f64 X3, f64 Y3, f64 Z3,
                       const f64* LEV, i32 NLEV, f64* PTS, i32& NPTS, i32 PMAX, i32* L, i32& NL,
                       i32 LMAX, i32* PARTS, i32& NPARTS, i32 PARTMAX) {
  i32 nseg = 0;
  bool go = false;
  const i32 code = start_split(X1, Y1, Z1, X2, Y2, Z2, X3, Y3, Z3, LEV, NLEV, PTS, NPTS, PMAX, L,
                               NL, LMAX, PARTS, NPARTS, PARTMAX, nseg, go);
  if (!go) return code;
  i32 nw = 0;
  const i32 entered = enter_level_points(PTS, NPTS, PMAX, nseg, nw);
  if (entered != 0) return entered;
  // Every level point new: the quick way may apply.
  if (NPTS == 3 + 2 * nseg) {
    i32 direct = 0;
    if (bands_directly(PTS, nseg, L, NL, LMAX, PARTS, NPARTS, PARTMAX, direct)) return direct;
  }
  return finish_by_tracing(PTS, NPTS, PMAX, nw, L, NL, LMAX, PARTS, NPARTS, PARTMAX);
}

}  // namespace tarvik
