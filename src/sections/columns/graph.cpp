// The column graph and the moved edge ends of borehole columns.
#include "sections/columns/graph.hpp"

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "base/scratch.hpp"
#include "overlay/overlay.hpp"
#include "planar/planar.hpp"
#include "sections/columns/point_cells.hpp"

namespace tarvik {

namespace {

i32 nonneg(i32 n) { return n < 0 ? 0 : n; }

// The projective map of a gap between rows L and R onto the gap between
// their column edges, worked about row L's top (the system's coefficients
// would otherwise carry the stations' size); ok false when it is singular.
struct GapMap {
  f64 c[8] = {};
  f64 ox = 0.0, oy = 0.0;
  bool ok = false;
  void apply(f64 x, f64 y, f64& X, f64& Y) const {
    if (!ok) {
      X = x;
      Y = y;
      return;
    }
    f64 u = 0.0, v = 0.0;
    LIN_PROJECTIVE_APPLY(x - ox, y - oy, c[0], c[1], c[2], c[3], c[4], c[5], c[6], c[7], u, v);
    X = u + ox;
    Y = v + oy;
  }
};

void gap_map(const f64* pts, const i32* btab, i32 L, i32 R, f64 dL, f64 dR, GapMap& m) {
  const Mat<const f64> pt(pts, 2, kUnknownCount);
  const Mat<const i32> bt(btab, 3, kUnknownCount);
  const i32 bl = bt(3, L), tl = bt(2, L), tr = bt(2, R), br = bt(3, R);
  m.ox = pt(1, tl);
  m.oy = pt(2, tl);
  auto x = [&](i32 q) { return pt(1, q) - m.ox; };
  auto y = [&](i32 q) { return pt(2, q) - m.oy; };
  i32 flag = 1;
  XSC_PROJ_FROM_4_PAIRS(x(bl), y(bl), x(tl), y(tl), x(tr), y(tr), x(br), y(br), x(bl) + dR, y(bl),
                        x(tl) + dR, y(tl), x(tr) - dL, y(tr), x(br) - dL, y(br), m.c, flag);
  m.ok = flag == 0;
}

// The maps of the gaps between neighbouring rows (L, L + 1), each solved
// once when first asked for; other pairs are solved each time.
class GapMaps {
 public:
  GapMaps(const f64* pts, const i32* btab, i32 nb, f64 dL, f64 dR)
      : pts_(pts), btab_(btab), dL_(dL), dR_(dR), maps_(nonneg(nb)), known_(nonneg(nb)) {
    if (nb < 1 || !maps_.ok() || !known_.ok()) return;
    for (i32 j = 0; j < nb; ++j) known_[j] = 0;
    ok_ = true;
  }
  void apply(i32 L, i32 R, i32 p, f64& X, f64& Y) {
    const Mat<const f64> pt(pts_, 2, kUnknownCount);
    if (L == R || !ok_ || R != L + 1)
      return COL_MAP_TO_COLUMN_EDGE(pts_, btab_, L, R, dL_, dR_, p, X, Y);
    if (known_[L - 1] == 0) {
      gap_map(pts_, btab_, L, R, dL_, dR_, maps_[L - 1]);
      known_[L - 1] = 1;
    }
    maps_[L - 1].apply(pt(1, p), pt(2, p), X, Y);
  }

 private:
  const f64* pts_;
  const i32* btab_;
  f64 dL_, dR_;
  Scratch<GapMap> maps_;
  Scratch<i8> known_;
  bool ok_ = false;
};

// The stations of the rows' first points, for the side of many points: a
// station is placed by halving when the stations do not fall along the rows
// (which the rows of a section never do), by COL_POINT_COLUMN_SIDE's scan
// otherwise. Both give the same rows.
class ColumnSides {
 public:
  ColumnSides(const f64* pts, const i32* btab, i32 nb, bool plain)
      : pts_(pts), btab_(btab), nb_(nb), s_(plain ? 0 : nonneg(nb)) {
    if (plain || !s_.ok() || nb < 1) return;
    const Mat<const f64> p(pts, 2, kUnknownCount);
    const Mat<const i32> bt(btab, 3, nb);
    sorted_ = true;
    for (i32 j = 1; j <= nb; ++j) {
      s_[j - 1] = p(1, bt(2, j));
      if (std::isnan(s_[j - 1]) || (j > 1 && s_[j - 1] < s_[j - 2])) sorted_ = false;
    }
  }

  void side(f64 x, i32& L, i32& R) const {
    if (!sorted_) return COL_POINT_COLUMN_SIDE(pts_, btab_, nb_, x, L, R);
    L = R = 0;
    if (std::isnan(x)) return;
    const f64 s1 = s_[0], sn = s_[nb_ - 1];
    if (x < s1) {
      R = 1;
      return;
    }
    if (PLN_EQ_TOL(x, s1, kColumnTol) == 1) {
      L = R = 1;
      return;
    }
    if (x > sn) {
      L = nb_;
      return;
    }
    // m: the first row from 2 that the scan does not pass over (a station
    // below x by the tolerance or more is passed over).
    f64* const first = s_.data() + 1;
    f64* const end = s_.data() + nb_;
    const f64* at = std::lower_bound(first, end, x, [](f64 s, f64 v) {
      return s < v && PLN_EQ_TOL(v, s, kColumnTol) == 0;
    });
    if (at == end) return COL_POINT_COLUMN_SIDE(pts_, btab_, nb_, x, L, R);
    const i32 m = static_cast<i32>(at - s_.data()) + 1;
    if (PLN_EQ_TOL(x, s_[m - 1], kColumnTol) == 1) {
      L = R = m;
    } else if (s_[m - 2] < x && x < s_[m - 1]) {
      L = m - 1;
      R = m;
    } else {
      COL_POINT_COLUMN_SIDE(pts_, btab_, nb_, x, L, R);
    }
  }

 private:
  const f64* pts_;
  const i32* btab_;
  i32 nb_;
  Scratch<f64> s_;
  bool sorted_ = false;
};

// The box of the section's borehole points grown by the offsets, and the
// number of output points a graph of ne edges and the columns can take.
struct GraphFrame {
  f64 xmin = HUGE_VAL, ymin = HUGE_VAL, xmax = -HUGE_VAL, ymax = -HUGE_VAL;
  i64 expected = 0;
};

GraphFrame graph_frame(const f64* pts, const i32* btab, i32 nb, i32 ne, f64 reach) {
  GraphFrame f;
  const Mat<const f64> p(pts, 2, kUnknownCount);
  const Mat<const i32> bt(btab, 3, nonneg(nb));
  f.expected = 2 * static_cast<i64>(nonneg(ne));
  for (i32 h = 1; h <= nb; ++h) {
    f.expected += 2 * (static_cast<i64>(bt(3, h)) - bt(2, h) + 2);
    for (const i32 k : {bt(2, h), bt(3, h)}) {
      if (!std::isfinite(p(1, k)) || !std::isfinite(p(2, k))) continue;
      f.xmin = std::fmin(f.xmin, p(1, k));
      f.xmax = std::fmax(f.xmax, p(1, k));
      f.ymin = std::fmin(f.ymin, p(2, k));
      f.ymax = std::fmax(f.ymax, p(2, k));
    }
  }
  if (!(f.xmin <= f.xmax)) f.xmin = f.ymin = f.xmax = f.ymax = 0.0;
  if (std::isfinite(reach)) {
    f.xmin -= reach;
    f.xmax += reach;
  }
  return f;
}

// The place an edge end moves to. first: the end the edge leaves from (it
// moves to the right column edge of its borehole), else the end it arrives
// at (the left column edge). Ends beyond the outer boreholes keep their
// distance to them: before the first borehole they move left by dL, after
// the last right by dR.
void moved_end(const f64* pts, const ColumnSides& sides, GapMaps& maps, i32 plast, i32 q,
               bool first, f64 dL, f64 dR, f64& X, f64& Y) {
  const Mat<const f64> p(pts, 2, kUnknownCount);
  X = p(1, q);
  Y = p(2, q);
  if (q <= plast) {
    X = first ? p(1, q) + dR : p(1, q) - dL;
    return;
  }
  i32 L = 0, R = 0;
  sides.side(p(1, q), L, R);
  if (L != 0 && R != 0) {
    maps.apply(L, R, q, X, Y);
  } else if (L == 0 && R != 0) {
    X = p(1, q) - dL;
  } else if (L != 0) {
    X = p(1, q) + dR;
  }
}

// Moves every edge of the list and appends the pairs. status 0; 1 the
// output table or 2 the pair list is full. h5: the first end's code is its
// field 3 also for an added point.
void move_edges(const i32* attr, const f64* pts, const i32* btab, i32 nb, const i32* edges, i32 ne,
                f64 dL, f64 dR, detail::PointCells& cells, i32* codes, i32* pairs, i32& npairs,
                i32 pcap, bool h5, bool plain, i32& status) {
  status = 0;
  const Mat<const i32> e(edges, 2, nonneg(ne));
  const Mat<const i32> at(attr, 5, kUnknownCount);
  const Mat<i32> o(pairs, 2, nonneg(pcap));
  const Vec<i32> c(codes, kUnknownCount);
  const i32 plast = nb > 0 ? Mat<const i32>(btab, 3, nb)(3, nb) : 0;
  const ColumnSides sides(pts, btab, nb, plain);
  GapMaps maps(pts, btab, plain ? 0 : nb, dL, dR);
  for (i32 k = 1; k <= ne; ++k) {
    i32 ends[2] = {0, 0};
    for (i32 j = 0; j < 2; ++j) {
      const i32 q = e(j + 1, k);
      f64 X = 0.0, Y = 0.0;
      moved_end(pts, sides, maps, plast, q, j == 0, dL, dR, X, Y);
      cells.find_or_add(X, Y, ends[j]);
      if (ends[j] < 0) {
        status = 1;
        return;
      }
      c(ends[j]) = (q <= plast || (h5 && j == 0)) ? at(3, q) : 0;
    }
    if (npairs >= pcap) {
      status = 2;
      return;
    }
    ++npairs;
    o(1, npairs) = ends[0];
    o(2, npairs) = ends[1];
  }
}

// COL_BOREHOLE_OUTLINE with the points found through cells. The list as
// written starts at the top-left corner and writes each new point at the
// current last position and the next one, so that the first right-side
// point replaces the corner and the last left-side point stands twice (the
// clip removes the repeat): the outline runs down the right side, across
// the bottom and up the left side, open over the top.
void outline_points(const f64* pts, const i32* btab, i32 h, f64 w, f64 gL, f64 gR,
                    detail::PointCells& cells, i32* codes, i32* list, i32& count, i32& status) {
  const Mat<const f64> p(pts, 2, kUnknownCount);
  const Mat<const i32> bt(btab, 3, kUnknownCount);
  const Vec<i32> l(list, kOutlineCap);
  const Vec<i32> c(codes, kUnknownCount);
  status = 0;
  count = 0;
  const i32 f = bt(2, h), last = bt(3, h);
  if (2 * (static_cast<i64>(last) - f) + 2 >= kOutlineCap) {
    status = 3;
    return;
  }
  // A new point has code 0; a point found keeps its code.
  auto add = [&](f64 x, f64 y, bool corner) {
    const i32 before = cells.count();
    i32 id = 0;
    cells.find_or_add(x, y, id);
    if (id < 0) return false;
    if (cells.count() > before) c(id) = 0;
    if (corner) {
      count = 1;
      l(1) = id;
    } else {
      l(count) = id;
      l(count + 1) = id;
      ++count;
    }
    return true;
  };
  bool ok = add(p(1, f) - w / 2 - gL, p(2, f), true);
  for (i32 k = f; k <= last && ok; ++k) ok = add(p(1, k) + w / 2 + gR, p(2, k), false);
  for (i32 k = last; k >= f && ok; --k) ok = add(p(1, k) - w / 2 - gL, p(2, k), false);
  if (!ok) status = 1;
}

}  // namespace

void COL_POINT_COLUMN_SIDE(const f64* pts, const i32* btab, i32 nb, f64 x, i32& L, i32& R) {
  L = R = 0;
  if (nb < 1) return;
  const Mat<const f64> p(pts, 2, kUnknownCount);
  const Mat<const i32> bt(btab, 3, nb);
  auto s = [&](i32 j) { return p(1, bt(2, j)); };
  if (x < s(1)) {
    R = 1;
    return;
  }
  if (PLN_EQ_TOL(x, s(1), kColumnTol) == 1) {
    L = R = 1;
    return;
  }
  if (x > s(nb)) {
    L = nb;
    return;
  }
  for (i32 j = 1; j <= nb - 1; ++j) {
    if (PLN_EQ_TOL(x, s(j + 1), kColumnTol) == 1) {
      L = R = j + 1;
      return;
    }
    if (s(j) < x && x < s(j + 1)) {
      L = j;
      R = j + 1;
      return;
    }
  }
}

void COL_MAP_TO_COLUMN_EDGE(const f64* pts, const i32* btab, i32 L, i32 R, f64 dL, f64 dR, i32 p,
                            f64& X, f64& Y) {
  const Mat<const f64> pt(pts, 2, kUnknownCount);
  X = pt(1, p);
  Y = pt(2, p);
  if (L == R) return;
  GapMap m;
  gap_map(pts, btab, L, R, dL, dR, m);
  m.apply(pt(1, p), pt(2, p), X, Y);
}

void COL_BOREHOLE_OUTLINE(const f64* pts, const i32* btab, i32 h, f64 w, f64 gL, f64 gR, f64* out,
                          i32* codes, i32& ocount, i32 ocap, i32* list, i32& count, i32& status) {
  detail::PointCells cells(out, ocount, ocap, kColumnTol, 0, 1.0, 1.0, 0.0, 0.0);
  outline_points(pts, btab, h, w, gL, gR, cells, codes, list, count, status);
}

void COL_CLIP_BY_COLUMN_plain(f64* out, i32& ocount, i32 ocap, i32* list, i32& count, i32* work,
                              i32& wcount, i32 wcap, i32& status) {
  status = 0;
  i32 nst = 0;
  OVL_NODE_BOUNDARIES(out, 2, 1, 2, ocount, ocap, list, count, kOutlineCap, work, wcount, wcap, nst,
                      kColumnTol);
  if (nst != 0) {
    status = nst == 3 ? 1 : nst == 1 ? 4 : 3;
    return;
  }
  OVL_MARK_SHARED(list, count, work, wcount);
  PIP_MARK_SEGS_IN_OR_ON(out, 2, 1, 2, work, wcount, list, count);
  i32 flag = 0;
  LST_CUT_MARKED_EDGES(list, count, kOutlineCap, flag);
  if (flag != 0) status = 4;
}

void COL_CLIP_BY_COLUMN(f64* out, i32& ocount, i32 ocap, i32* list, i32& count, i32* work,
                        i32& wcount, i32 wcap, i32& status) {
  // Against an empty polygon the noding finds nothing to insert or snap and
  // no two outline points at one place (they were found or added at the
  // noding's tolerance), and nothing is cut: only the repeats go.
  if (wcount > 0)
    return COL_CLIP_BY_COLUMN_plain(out, ocount, ocap, list, count, work, wcount, wcap, status);
  status = 0;
  LST_DROP_REPEATS(list, count);
}

void COL_DROP_ORPHAN_POINTS_plain(f64* out, i32* codes, i32& count, i32* edges, i32 ecount) {
  const Mat<f64> p(out, 2, kUnknownCount);
  const Vec<i32> c(codes, kUnknownCount);
  const Mat<i32> e(edges, 2, nonneg(ecount));
  auto used = [&](i32 q) {
    for (i32 k = 1; k <= ecount; ++k)
      if (e(1, k) == q || e(2, k) == q) return true;
    return false;
  };
  i32 q = 1;
  while (q <= count) {
    if (used(q)) {
      ++q;
      continue;
    }
    const i32 n = count;
    p(1, q) = p(1, n);
    p(2, q) = p(2, n);
    c(q) = c(n);
    for (i32 k = 1; k <= ecount; ++k)
      for (i32 j = 1; j <= 2; ++j)
        if (e(j, k) == n) e(j, k) = q;
    --count;
  }
}

void COL_DROP_ORPHAN_POINTS(f64* out, i32* codes, i32& count, i32* edges, i32 ecount) {
  // The moves are played on the numbers first (slot q holds the point that
  // was numbered from[q]), the edges renumbered once at the end.
  Scratch<i32> uses(nonneg(count) + 1), from(nonneg(count) + 1);
  if (!uses.ok() || !from.ok()) return COL_DROP_ORPHAN_POINTS_plain(out, codes, count, edges, ecount);
  const Mat<f64> p(out, 2, kUnknownCount);
  const Vec<i32> c(codes, kUnknownCount);
  const Mat<i32> e(edges, 2, nonneg(ecount));
  for (i32 q = 0; q <= count; ++q) {
    uses[q] = 0;
    from[q] = q;
  }
  for (i32 k = 1; k <= ecount; ++k)
    for (i32 j = 1; j <= 2; ++j)
      if (e(j, k) >= 1 && e(j, k) <= count) ++uses[e(j, k)];
  const i32 n0 = count;
  bool moved = false;
  i32 q = 1;
  while (q <= count) {
    if (uses[from[q]] > 0) {
      ++q;
      continue;
    }
    const i32 n = count;
    p(1, q) = p(1, n);
    p(2, q) = p(2, n);
    c(q) = c(n);
    from[q] = from[n];
    moved = true;
    --count;
  }
  if (!moved) return;
  // to[] over the old numbers: reuse uses[] as the new number of each.
  for (i32 r = 0; r <= n0; ++r) uses[r] = 0;
  for (i32 r = 1; r <= count; ++r) uses[from[r]] = r;
  for (i32 k = 1; k <= ecount; ++k)
    for (i32 j = 1; j <= 2; ++j)
      if (e(j, k) >= 1 && e(j, k) <= n0 && uses[e(j, k)] > 0) e(j, k) = uses[e(j, k)];
}

namespace {

// COL_GRAPH_BUILD; plain: every point found by a scan of the output table,
// every row by COL_POINT_COLUMN_SIDE's scan, the orphans by scans.
i32 graph_build(const i32* attr, const f64* pts, const i32* btab, i32 nb, const i32* edges, i32 ne,
                f64 w, f64 gL, f64 gR, const i32* plist, i32 pcount, i32* work, i32 wcap, f64* out,
                i32* codes, i32& ocount, i32 ocap, i32* oedges, i32& oecount, i32 oecap,
                bool plain) {
  // The point list is not used (it must be empty); the work list stays
  // empty, so that the clipping only removes repeated outline entries.
  static_cast<void>(plist);
  ocount = 0;
  oecount = 0;
  if (pcount > 0) return 1;
  const f64 dL = gL + w / 2, dR = gR + w / 2;
  const GraphFrame fr = graph_frame(pts, btab, nb, ne, std::fabs(w) + std::fabs(gL) + std::fabs(gR));
  detail::PointCells cells(out, ocount, ocap, kColumnTol, plain ? -1 : fr.expected, fr.xmin,
                           fr.ymin, fr.xmax, fr.ymax);
  i32 status = 0;
  move_edges(attr, pts, btab, nb, edges, ne, dL, dR, cells, codes, oedges, oecount, oecap, false,
             plain, status);
  if (status != 0) return status;
  const Mat<i32> oe(oedges, 2, nonneg(oecap));
  static i32 outline[kOutlineCap];
  i32 wcount = 0;
  for (i32 h = 1; h <= nb; ++h) {
    i32 count = 0;
    outline_points(pts, btab, h, w, gL, gR, cells, codes, outline, count, status);
    if (status != 0) return status;
    const i32 before = ocount;
    if (plain)
      COL_CLIP_BY_COLUMN_plain(out, ocount, ocap, outline, count, work, wcount, wcap, status);
    else
      COL_CLIP_BY_COLUMN(out, ocount, ocap, outline, count, work, wcount, wcap, status);
    for (i32 q = before + 1; q <= ocount; ++q) Vec<i32>(codes, kUnknownCount)(q) = 0;
    cells.catch_up(before + 1);
    if (status != 0) return status;
    if (static_cast<i64>(oecap) < static_cast<i64>(oecount) + count) return 2;
    for (i32 i = 1; i + 1 <= count; ++i) {
      if (outline[i - 1] == 0 || outline[i] == 0) continue;
      ++oecount;
      oe(1, oecount) = outline[i - 1];
      oe(2, oecount) = outline[i];
    }
  }
  if (plain)
    COL_DROP_ORPHAN_POINTS_plain(out, codes, ocount, oedges, oecount);
  else
    COL_DROP_ORPHAN_POINTS(out, codes, ocount, oedges, oecount);
  return 0;
}

}  // namespace

i32 COL_GRAPH_BUILD(const i32* attr, const f64* pts, const i32* btab, i32 nb, const i32* edges,
                    i32 ne, f64 w, f64 gL, f64 gR, const i32* plist, i32 pcount, i32* work,
                    i32 wcap, f64* out, i32* codes, i32& ocount, i32 ocap, i32* oedges,
                    i32& oecount, i32 oecap) {
  return graph_build(attr, pts, btab, nb, edges, ne, w, gL, gR, plist, pcount, work, wcap, out,
                     codes, ocount, ocap, oedges, oecount, oecap, false);
}

i32 COL_GRAPH_BUILD_plain(const i32* attr, const f64* pts, const i32* btab, i32 nb,
                          const i32* edges, i32 ne, f64 w, f64 gL, f64 gR, const i32* plist,
                          i32 pcount, i32* work, i32 wcap, f64* out, i32* codes, i32& ocount,
                          i32 ocap, i32* oedges, i32& oecount, i32 oecap) {
  return graph_build(attr, pts, btab, nb, edges, ne, w, gL, gR, plist, pcount, work, wcap, out,
                     codes, ocount, ocap, oedges, oecount, oecap, true);
}



i32 COL_EDGE_POINTS(const i32* attr, const f64* pts, const i32* btab, i32 nb, const i32* edges,
                    i32 ne, f64 w, f64 gL, f64 gR, f64* out, i32* codes, i32& ocount, i32 ocap,
                    i32* pairs, i32& npairs, i32 pcap) {
  ocount = 0;
  npairs = 0;
  if (ne <= 0) return 0;
  const f64 dL = gL + w / 2, dR = gR + w / 2;
  const GraphFrame fr = graph_frame(pts, btab, nb, ne, std::fabs(dL) + std::fabs(dR));
  detail::PointCells cells(out, ocount, ocap, kColumnTol, 2 * static_cast<i64>(ne), fr.xmin,
                           fr.ymin, fr.xmax, fr.ymax);
  i32 status = 0;
  move_edges(attr, pts, btab, nb, edges, ne, dL, dR, cells, codes, pairs, npairs, pcap, true, false,
             status);
  return status;
}

}  // namespace tarvik
