// Face polygons and zone outlines of the general zone construction.
#include "slopes/zones/outlines.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "base/grid_index.hpp"
#include "base/scratch.hpp"
#include "overlay/contours/node_bounds.hpp"
#include "overlay/overlay.hpp"
#include "planar/planar.hpp"
#include "slopes/zones/convert.hpp"
#include "slopes/zones/found_points.hpp"

namespace tarvik {

namespace {
// Side tolerance of a touching edge against the edge it splits.
constexpr f64 kTouchSideTol = f32(0.0001f);
// Arc points of one segment of A in an outline.
constexpr i32 kOutlineArcPoints = 100;
// The transition template of an outline: a quarter circle of radius 100.
constexpr f64 kQuarterRadius = 100.0;
constexpr i32 kQuarterPlaces = 20;
// The two-point lists noded against B grow to at most this.
constexpr i32 kTwoPointCap = 5;

// Work storage: the collected edges of one face and its chain list, one
// outline, the reversed copy of B.
i32 g_face_edges[kEdgeFields * kZoneFaceEdges];
i32 g_chain[kZoneFaceEdges];
i8 g_used[kZoneFaceEdges];
i32 g_outline[kZoneWork];
i32 g_revb[kZoneWork];
i32 g_window[kZoneWork];
f64 g_arc[2 * kOutlineArcPoints];

struct Pt {
  f64 x, y;
};

Pt point(const f64* P, i32 v) {
  const PointView<const f64> p(P, 3, 1, 2, 3);
  return {p.x(v), p.y(v)};
}

i32 side_of(Pt a, Pt b, Pt q, f64 tol) {
  f64 k = 0.0, bb = 0.0;
  PLN_LINE_KB(a.x, a.y, b.x, b.y, k, bb);
  return PLN_SIDE_OF_SEG(a.x, a.y, b.x, b.y, k, bb, q.x, q.y, tol);
}

// Splits edge s of the table at point X (an end of edge t lying inside s):
// a new record after s runs from X on, s ends at X, and on t's side the two
// pieces take the faces of t that border them.
i32 split_edge_at_touch(f64* P, BandEdges edges, i32 s, i32 t, i32 X) {
  const Mat<i32> E = edges.m();
  if (edges.count >= kZoneWork) return 3;
  LST_INSERT_ROW(edges.e, kEdgeFields, edges.count, s + 1);
  for (i32 f = 1; f <= kEdgeFields; ++f) E(f, s + 1) = E(f, s);
  E(kEdgeStart, s + 1) = X;
  E(kEdgeEnd, s) = X;
  E(kEdgeMade, s) = X;
  const i32 tt = t > s ? t + 1 : t;  // t moved up when it lay after s
  const bool t_ends_here = std::abs(E(kEdgeEnd, tt)) == X;
  const i32 far = t_ends_here ? std::abs(E(kEdgeStart, tt)) : std::abs(E(kEdgeEnd, tt));
  const i32 side = side_of(point(P, std::abs(E(kEdgeStart, s))), point(P, X), point(P, far),
                           kTouchSideTol);
  if (side == 2) return 0;
  const i32 tl = E(kEdgeLeft, tt), tr = E(kEdgeRight, tt);
  const i32 field = side == 0 ? kEdgeLeft : kEdgeRight;
  i32 before = 0, after = 0;
  if (t_ends_here) {
    // Coming in from the left: its right face lies before X; from the right
    // its left face does.
    before = side == 0 ? tr : tl;
    after = side == 0 ? tl : tr;
  } else {
    // Leaving to the right: its right face lies before X; to the left its
    // left face does.
    before = side == 1 ? tr : tl;
    after = side == 1 ? tl : tr;
  }
  E(field, s) = before;
  E(field, s + 1) = after;
  return 0;
}

// One pair (i, j) of SZN_SPLIT_AT_TOUCHES; returns the status (0 or 3);
// split receives the edge split (i or j; a record was inserted after it) or
// 0, X the point it was split at.
i32 touch_pair(f64* P, BandEdges edges, i32 i, i32 j, f64 tol, i32& split, i32& X) {
  split = 0;
  const Mat<i32> E = edges.m();
  const PointView<f64> p(P, 3, 1, 2, 3);
  const i32 is = std::abs(E(kEdgeStart, i)), ie = std::abs(E(kEdgeEnd, i));
  const i32 js = std::abs(E(kEdgeStart, j)), je = std::abs(E(kEdgeEnd, j));
  const i32 jends[2] = {js, je};
  const i32 iends[2] = {is, ie};
  for (i32 a = 0; a < 2; ++a) {
    for (i32 b = 0; b < 2; ++b) {
      if (PLN_SAME_POINT(p.x(jends[a]), p.y(jends[a]), p.x(iends[b]), p.y(iends[b]), tol, tol) ==
          1) {
        p.z(jends[a]) = p.z(iends[b]);
        return 0;
      }
    }
  }
  i32 code = 0;
  f64 x = 0.0, y = 0.0;
  szn_seg_seg(p.x(is), p.y(is), p.x(ie), p.y(ie), p.x(js), p.y(js), p.x(je), p.y(je), tol, code, x,
              y);
  switch (code) {
    case 1:
    case 2:
      split = j;
      X = code == 1 ? is : ie;
      return split_edge_at_touch(P, edges, j, i, X);
    case 3:
    case 4:
      split = i;
      X = code == 3 ? js : je;
      return split_edge_at_touch(P, edges, i, j, X);
    default:
      return 0;
  }
}

bool shares_end(const Mat<i32>& E, i32 i, i32 j) {
  const i32 is = std::abs(E(kEdgeStart, i)), ie = std::abs(E(kEdgeEnd, i));
  const i32 js = std::abs(E(kEdgeStart, j)), je = std::abs(E(kEdgeEnd, j));
  return js == is || js == ie || je == is || je == ie;
}

bool degenerate(const Mat<i32>& E, i32 i) {
  return std::abs(E(kEdgeStart, i)) == std::abs(E(kEdgeEnd, i));
}
}  // namespace

i32 SZN_SPLIT_AT_TOUCHES_plain(f64* P, BandEdges edges, f64 tol) {
  const Mat<i32> E = edges.m();
  // The count grows with every split; each split adds one edge, so the
  // table's capacity bounds both loops.
  for (i32 i = 1; i <= edges.count; ++i) {
    if (degenerate(E, i)) continue;
    for (i32 j = i + 1; j <= edges.count; ++j) {
      if (degenerate(E, j) || shares_end(E, i, j)) continue;
      i32 split = 0, X = 0;
      const i32 st = touch_pair(P, edges, i, j, tol, split, X);
      if (st != 0) return st;
    }
  }
  return 0;
}

namespace {
// The search margin of the touch grid in tolerances: two edges touch (or
// share an end's place) only where their boxes come within twice the
// tolerance; 8 leaves room for rounding.
constexpr f64 kTouchSearch = 8.0;

// A grid of the edges' boxes for SZN_SPLIT_AT_TOUCHES. Edges are filed by
// their number in the table as given (their origin); the pieces a split
// makes of an edge follow it in the table, so the pieces of one origin
// always form one run of records, whose first record and length are kept
// up as records are inserted. An origin's filed box grows to take in every
// point it is split at (a point within the tolerance of the edge, not
// always inside its box).
class TouchIndex {
 public:
  bool build(const f64* P, const Mat<i32>& E, i32 count) {
    const PointView<const f64> p(P, 3, 1, 2, 3);
    if (count < 1 || count > kZoneWork) return false;
    // Records with both ends at one point take part in no pair and are
    // never split: they are not filed.
    PointExtent ext;
    for (i32 j = 1; j <= count; ++j) {
      if (degenerate(E, j)) continue;
      if (!ext.add(p.x(std::abs(E(kEdgeStart, j))), p.y(std::abs(E(kEdgeStart, j)))) ||
          !ext.add(p.x(std::abs(E(kEdgeEnd, j))), p.y(std::abs(E(kEdgeEnd, j)))))
        return false;
    }
    if (ext.empty()) return false;
    const f64 cell = mean_box_side(count, [&](i64 j, f64& x0, f64& y0, f64& x1, f64& y1) {
      if (degenerate(E, static_cast<i32>(j))) return false;
      const i32 a = std::abs(E(kEdgeStart, static_cast<i32>(j)));
      const i32 b = std::abs(E(kEdgeEnd, static_cast<i32>(j)));
      x0 = std::fmin(p.x(a), p.x(b));
      x1 = std::fmax(p.x(a), p.x(b));
      y0 = std::fmin(p.y(a), p.y(b));
      y1 = std::fmax(p.y(a), p.y(b));
      return true;
    });
    const i64 room = 16 * (static_cast<i64>(count) + 64);
    if (!grid_.init(ext.xmin, ext.ymin, ext.xmax, ext.ymax, cell, room, room, count + 64) ||
        !first_.reserve(count + 1) || !len_.reserve(count + 1) || !box_.reserve(4 * (count + 1)) ||
        !stamp_.reserve(count + 1) || !cand_.reserve(kZoneWork + 1))
      return false;
    norigins_ = count;
    for (i32 o = 1; o <= count; ++o) {
      first_[o] = o;
      len_[o] = 1;
      stamp_[o] = 0;
      if (degenerate(E, o)) continue;
      const i32 a = std::abs(E(kEdgeStart, o)), b = std::abs(E(kEdgeEnd, o));
      f64* bx = &box_[4 * o];
      bx[0] = std::fmin(p.x(a), p.x(b));
      bx[1] = std::fmin(p.y(a), p.y(b));
      bx[2] = std::fmax(p.x(a), p.x(b));
      bx[3] = std::fmax(p.y(a), p.y(b));
      if (!grid_.insert(o, bx[0], bx[1], bx[2], bx[3])) return false;
    }
    return true;
  }

  // The records after position i whose origins' boxes come near the box of
  // record i (ends a and b), ascending, into cand(0..n - 1); false when the
  // search cannot be made.
  bool near(const f64* P, i32 i, i32 a, i32 b, f64 tol, i32& n) {
    const PointView<const f64> p(P, 3, 1, 2, 3);
    const f64 g = kTouchSearch * tol;
    n = 0;
    if (++stamp_no_ == 0) {
      for (i32 o = 1; o <= norigins_; ++o) stamp_[o] = 0;
      stamp_no_ = 1;
    }
    bool ok = true;
    grid_.query(std::fmin(p.x(a), p.x(b)) - g, std::fmin(p.y(a), p.y(b)) - g,
                std::fmax(p.x(a), p.x(b)) + g, std::fmax(p.y(a), p.y(b)) + g, [&](i32 o) {
                  if (stamp_[o] == stamp_no_) return;
                  stamp_[o] = stamp_no_;
                  for (i32 q = first_[o]; q < first_[o] + len_[o]; ++q) {
                    if (q <= i) continue;
                    if (n >= kZoneWork) {
                      ok = false;
                      return;
                    }
                    cand_[n++] = q;
                  }
                });
    if (!ok) return false;
    std::sort(cand_.data(), cand_.data() + n);
    return true;
  }
  i32& cand(i32 k) { return cand_[k]; }

  // Record s was split at point X (a record inserted after it); false when
  // the grid cannot take the origin's grown box.
  bool split(const f64* P, i32 s, i32 X) {
    i32 o = 0;
    for (i32 k = 1; k <= norigins_ && o == 0; ++k)
      if (s >= first_[k] && s < first_[k] + len_[k]) o = k;
    if (o == 0) return false;
    for (i32 k = 1; k <= norigins_; ++k)
      if (first_[k] > s) ++first_[k];
    ++len_[o];
    const PointView<const f64> p(P, 3, 1, 2, 3);
    f64* bx = &box_[4 * o];
    const f64 x = p.x(X), y = p.y(X);
    if (x >= bx[0] && x <= bx[2] && y >= bx[1] && y <= bx[3]) return true;
    bx[0] = std::fmin(bx[0], x);
    bx[1] = std::fmin(bx[1], y);
    bx[2] = std::fmax(bx[2], x);
    bx[3] = std::fmax(bx[3], y);
    return grid_.insert(o, bx[0], bx[1], bx[2], bx[3]);
  }

 private:
  // Declared in the order of their reservations (given back in reverse).
  SparseGrid grid_;
  Scratch<i32> first_, len_;
  Scratch<f64> box_;
  Scratch<i32> stamp_, cand_;
  i32 norigins_ = 0, stamp_no_ = 0;
};
}  // namespace

i32 SZN_SPLIT_AT_TOUCHES(f64* P, BandEdges edges, f64 tol) {
  const Mat<i32> E = edges.m();
  TouchIndex ix;
  bool grid = ix.build(P, E, edges.count);
  for (i32 i = 1; i <= edges.count; ++i) {
    if (degenerate(E, i)) continue;
    // The pairs (i, j) of the full scan whose boxes come near, in the
    // scan's order: a split of j puts its new piece next; a split of i
    // moves every later record up one and tests the same j again. Should
    // the grid fail, it stays off, and the scan goes on in full from the
    // pair it takes next.
    i32 nc = 0, from = i + 1;
    if (grid) grid = ix.near(P, i, std::abs(E(kEdgeStart, i)), std::abs(E(kEdgeEnd, i)), tol, nc);
    if (grid) {
      from = edges.count + 1;
      for (i32 c = 0; c < nc;) {
        const i32 j = ix.cand(c);
        if (degenerate(E, j) || shares_end(E, i, j)) {
          ++c;
          continue;
        }
        i32 split = 0, X = 0;
        const i32 st = touch_pair(P, edges, i, j, tol, split, X);
        if (st != 0) return st;
        if (split == 0) {
          ++c;
          continue;
        }
        if (!ix.split(P, split, X)) {
          grid = false;
          from = j + 1;
          break;
        }
        for (i32 k = c + 1; k < nc; ++k) ++ix.cand(k);
        ix.cand(c) = j + 1;
      }
    }
    for (i32 j = from; j <= edges.count; ++j) {
      if (degenerate(E, j) || shares_end(E, i, j)) continue;
      i32 split = 0, X = 0;
      const i32 st = touch_pair(P, edges, i, j, tol, split, X);
      if (st != 0) return st;
    }
  }
  return 0;
}

namespace {
// Chains the (start, end) pairs of the collected edges of one face into
// chain(1..len), chains separated by 0; 1 when the list is full.
i32 chain_edges(const Mat<i32>& W, i32 nw, i32& len) {
  len = 0;
  const Vec<i8> used(g_used, kZoneFaceEdges);
  const Vec<i32> ch(g_chain, kZoneFaceEdges);
  for (i32 k = 1; k <= nw; ++k) used(k) = 0;
  i32 left = nw;
  while (left > 0) {
    // The first free pair whose start ends no other free pair; else the first.
    i32 first = 0;
    for (i32 k = 1; k <= nw && first == 0; ++k) {
      if (used(k) != 0) continue;
      bool is_end = false;
      for (i32 m = 1; m <= nw && !is_end; ++m)
        is_end = m != k && used(m) == 0 && W(kEdgeEnd, m) == W(kEdgeStart, k);
      if (!is_end) first = k;
    }
    for (i32 k = 1; k <= nw && first == 0; ++k)
      if (used(k) == 0) first = k;
    if (len > 0) {
      if (len >= kZoneFaceEdges) return 1;
      ch(++len) = 0;
    }
    if (len + 2 > kZoneFaceEdges) return 1;
    used(first) = 1;
    --left;
    const i32 start = W(kEdgeStart, first);
    ch(++len) = start;
    ch(++len) = W(kEdgeEnd, first);
    i32 cur = W(kEdgeEnd, first);
    while (cur != start) {
      i32 next = 0;
      for (i32 k = 1; k <= nw && next == 0; ++k)
        if (used(k) == 0 && W(kEdgeStart, k) == cur) next = k;
      if (next == 0) break;
      if (len >= kZoneFaceEdges) return 1;
      used(next) = 1;
      --left;
      cur = W(kEdgeEnd, next);
      ch(++len) = cur;
    }
  }
  return 0;
}
}  // namespace

namespace {
// Face polygons from the split edge table; each face collects its edges in
// table order, from the face's own bucket of edge numbers (indexed) or by
// a scan of the whole table (plain).
i32 face_polygons(f64* P, BandEdges edges, i32 F, FacePolygons polys, f64 tol, bool indexed) {
  polys.count = 0;
  const i32 st = SZN_SPLIT_AT_TOUCHES(P, edges, tol);
  if (st != 0) return st;
  const Mat<i32> E = edges.m();
  const Mat<i32> W(g_face_edges, kEdgeFields, kZoneFaceEdges);
  const Mat<i32> R = polys.m();
  const Mat<i32> rg = polys.r();
  const Vec<i32> ch(g_chain, kZoneFaceEdges);
  // The edges of each face 1..F by a counting sort, each bucket in
  // ascending edge number (an edge with the face on both sides once).
  const i32 ne = edges.count;
  Scratch<i32> start(indexed && F >= 1 ? static_cast<i64>(F) + 2 : -1),
      ids(indexed && F >= 1 ? 2 * static_cast<i64>(ne) : -1);
  const bool buckets = start.ok() && ids.ok();
  if (buckets) {
    const auto face_ok = [&](i32 f) { return f >= 1 && f <= F; };
    for (i32 f = 0; f <= F + 1; ++f) start[f] = 0;
    for (i32 j = 1; j <= ne; ++j) {
      const i32 l = E(kEdgeLeft, j), r = E(kEdgeRight, j);
      if (face_ok(l)) ++start[l + 1];
      if (r != l && face_ok(r)) ++start[r + 1];
    }
    for (i32 f = 1; f <= F + 1; ++f) start[f] += start[f - 1];
    for (i32 j = 1; j <= ne; ++j) {
      const i32 l = E(kEdgeLeft, j), r = E(kEdgeRight, j);
      if (face_ok(l)) ids[start[l]++] = j;
      if (r != l && face_ok(r)) ids[start[r]++] = j;
    }
    // start[f] is now the end of face f's bucket, start[f - 1] its beginning.
  }
  i32 pos = 0;  // records written so far (the next face overwrites the last)
  for (i32 f = 1; f <= F; ++f) {
    // The face's edges, each turned so that f lies on its right.
    i32 nw = 0;
    const auto take = [&](i32 j) {
      const i32 l = E(kEdgeLeft, j), r = E(kEdgeRight, j);
      if (l != f && r != f) return true;
      if (nw >= kZoneFaceEdges) return false;
      ++nw;
      for (i32 k = 1; k <= kEdgeFields; ++k) W(k, nw) = E(k, j);
      W(kEdgeStart, nw) = std::abs(W(kEdgeStart, nw));
      if (l == f && r != f) {
        const i32 s = W(kEdgeStart, nw);
        W(kEdgeStart, nw) = W(kEdgeEnd, nw);
        W(kEdgeEnd, nw) = s;
        W(kEdgeMade, nw) = s;
        W(kEdgeLeft, nw) = r;
        W(kEdgeRight, nw) = l;
      }
      return true;
    };
    if (buckets) {
      for (i32 q = f == 1 ? 0 : start[f - 1]; q < start[f]; ++q)
        if (!take(ids[q])) return 2;
    } else {
      for (i32 j = 1; j <= ne; ++j)
        if (!take(j)) return 2;
    }
    i32 len = 0;
    if (chain_edges(W, nw, len) != 0) return 1;
    if (pos + len > kZoneWork) return 1;
    const i32 first = pos + 1;
    for (i32 c = 1; c <= len; ++c) {
      const i32 rec = pos + c;
      R(kEdgeStart, rec) = ch(c);
      for (i32 k = 2; k <= kEdgeFields; ++k) R(k, rec) = 0;
      if (ch(c) == 0) continue;
      for (i32 w = 1; w <= nw; ++w) {
        if (W(kEdgeStart, w) != ch(c)) continue;
        for (i32 k = 2; k <= kEdgeFields; ++k) R(k, rec) = W(k, w);
        break;
      }
    }
    // The last record (a closed chain's repeat, or an open chain's far end)
    // is left out; the next face starts on it.
    rg(1, f) = first;
    rg(2, f) = pos + len - 1;
    if (len > 0) pos += len - 1;
  }
  polys.count = pos;
  return 0;
}
}  // namespace

i32 SZN_FACE_POLYGONS(f64* P, BandEdges edges, i32 F, FacePolygons polys, f64 tol) {
  return face_polygons(P, edges, F, polys, tol, true);
}

i32 SZN_FACE_POLYGONS_plain(f64* P, BandEdges edges, i32 F, FacePolygons polys, f64 tol) {
  return face_polygons(P, edges, F, polys, tol, false);
}

namespace {
// The search margin of the windows of B in tolerances: the noding changes
// nothing of B farther than twice the tolerance from a dividing line's box
// (crossings, snaps and points at one place are all within it); 8 leaves
// room for rounding.
constexpr f64 kWindowSearch = 8.0;

// The noding of an outline's two dividing lines with the reversed copy of B
// through windows of it. Noding a line with B changes B only near the line
// when B holds no two different points at one place (its unification then
// changes nothing) nor a point twice in a row nor separators: what the
// noding does to B is then what it does to the run of B between the first
// and the last segment near the line, one entry more on each side, and the
// points it appends are the same, in the same order. After the first line
// the second one's run also takes in the first one's (the points the first
// added may lie at one place with points of B there). The segments of the
// reversed copy are filed once, by position, in a grid of their boxes.
class BWindows {
 public:
  // Files the reversed copy rb(1..nr); false (noding in full) when B is not
  // as above or the grid cannot be had.
  bool build(const f64* P, const i32* rb, i32 nr, f64 tol) {
    on_ = false;
    if (nr < 3 || nr > kZoneWork) return false;
    const PointView<const f64> p(P, 3, 1, 2, 3);
    PointExtent ext;
    for (i32 q = 1; q <= nr; ++q) {
      if (rb[q - 1] < 1 || (q > 1 && rb[q - 1] == rb[q - 2])) return false;
      if (!ext.add(p.x(rb[q - 1]), p.y(rb[q - 1]))) return false;
    }
    // No two different points at one place: the unification leaves it as it is.
    if (!copy_.reserve(nr)) return false;
    for (i32 q = 0; q < nr; ++q) copy_[q] = rb[q];
    OVL_UNIFY_SAME_POINTS(P, 3, 1, 2, copy_.data(), nr, tol);
    for (i32 q = 0; q < nr; ++q)
      if (copy_[q] != rb[q]) return false;
    const Vec<const i32> l(rb, nr);
    const f64 cell = mean_step_side(p, l, nr);
    if (!grid_.init(ext.xmin, ext.ymin, ext.xmax, ext.ymax, cell, 16 * (static_cast<i64>(nr) + 16),
                    16 * (static_cast<i64>(nr) + 16), static_cast<i64>(nr) + 16))
      return false;
    for (i32 q = 1; q <= nr - 1; ++q) {
      const i32 a = l(q), b = l(q + 1);
      if (!grid_.insert(q, std::fmin(p.x(a), p.x(b)), std::fmin(p.y(a), p.y(b)),
                        std::fmax(p.x(a), p.x(b)), std::fmax(p.y(a), p.y(b))))
        return false;
    }
    nr0_ = nr;
    slack_ = kWindowSearch * tol + 1e-9 * ext.amax;
    on_ = true;
    return true;
  }
  bool on() const { return on_; }

  // Nodes the line two(1..2) with the list rb(1..nr) (the reversed copy,
  // or what an earlier line of the outline made of it; earlier gives that
  // line's run in rb, lo > hi for none, and receives this one's) as
  // OVL_NODE_BOUNDARIES(P, .., rb, nr, kZoneWork, two, ..) does; false when
  // the window cannot be formed (nothing changed: the caller nodes in full).
  bool node(f64* P, i32& n, i32 nmax, i32* rb, i32& nr, i32* two, i32& ntwo, i32& lo, i32& hi,
            i32& st, f64 tol) {
    st = 0;
    const PointView<const f64> p(P, 3, 1, 2, 3);
    const f64 x0 = std::fmin(p.x(two[0]), p.x(two[1])) - slack_;
    const f64 x1 = std::fmax(p.x(two[0]), p.x(two[1])) + slack_;
    const f64 y0 = std::fmin(p.y(two[0]), p.y(two[1])) - slack_;
    const f64 y1 = std::fmax(p.y(two[0]), p.y(two[1])) + slack_;
    if (!(std::isfinite(x0) && std::isfinite(x1) && std::isfinite(y0) && std::isfinite(y1)))
      return false;
    // Positions of the first list moved by the earlier line's run.
    const bool earlier = lo <= hi;
    const i32 shift = nr - nr0_;
    const i32 lo0 = earlier ? lo : 0, hi0 = earlier ? hi - shift : -1;
    i32 first = earlier ? lo : INT32_MAX, last = earlier ? hi : 0;
    grid_.query(x0, y0, x1, y1, [&](i32 q) {
      // Segment q of the first list: entries q and q + 1, now at ...
      for (i32 e = q; e <= q + 1; ++e) {
        i32 now = e;
        if (earlier && e > hi0) now = e + shift;
        if (earlier && e >= lo0 && e <= hi0) continue;  // inside the earlier run
        first = std::min(first, now);
        last = std::max(last, now);
      }
    });
    if (first > last) {
      // Nothing of B near the line: the noding leaves B as it is.
      lo = earlier ? lo : 1;
      hi = earlier ? hi : 0;
      return true;
    }
    first = std::max(first - 1, 1);
    last = std::min(last + 1, nr);
    i32 wn = last - first + 1;
    for (i32 q = 0; q < wn; ++q) g_window[q] = rb[first - 1 + q];
    const i32 outside = nr - wn;
    OVL_NODE_BOUNDARIES(P, 3, 1, 2, n, nmax, g_window, wn, kZoneWork - outside, two, ntwo,
                        kTwoPointCap, st, tol);
    if (st != 0) return true;
    // The run back into the list (it fits: the noding kept the whole list
    // within kZoneWork), what follows it moved.
    std::copy(rb + last, rb + nr, g_window + wn);
    std::copy(g_window, g_window + wn + (nr - last), rb + first - 1);
    nr = outside + wn;
    lo = first;
    hi = first + wn - 1;
    return true;
  }

 private:
  // Declared in the order of their reservations (given back in reverse).
  Scratch<i32> copy_;
  SparseGrid grid_;
  i32 nr0_ = 0;
  f64 slack_ = 0.0;
  bool on_ = false;
};
}  // namespace

namespace {
// The dividing edges of the table as unordered pairs of point numbers in a
// hash set, so that an outline's lines are looked up, not scanned for.
// Should it fill, it turns off and the table is scanned.
class EdgePairs {
 public:
  bool build(const i32* divs, i32 ndivs, i32 room) {
    i64 h = 64;
    while (h < 2 * (static_cast<i64>(ndivs) + room)) h *= 2;
    if (!keys_.reserve(h)) return false;
    mask_ = h - 1;
    cap_ = h / 2;
    for (i64 k = 0; k < h; ++k) keys_[k] = kEmpty;
    on_ = true;
    for (i32 k = 0; k < ndivs && on_; ++k) add(divs[2 * k], divs[2 * k + 1]);
    return on_;
  }
  bool on() const { return on_; }
  bool has(i32 a, i32 b) const {
    const i64 key = key_of(a, b);
    for (i64 s = slot(key);; s = (s + 1) & mask_) {
      if (keys_[s] == key) return true;
      if (keys_[s] == kEmpty) return false;
    }
  }
  void add(i32 a, i32 b) {
    if (!on_) return;
    const i64 key = key_of(a, b);
    i64 s = slot(key);
    for (; keys_[s] != kEmpty; s = (s + 1) & mask_)
      if (keys_[s] == key) return;
    if (n_ >= cap_) {
      on_ = false;
      return;
    }
    keys_[s] = key;
    ++n_;
  }

 private:
  static constexpr i64 kEmpty = INT64_MIN;
  static i64 key_of(i32 a, i32 b) {
    const i64 lo = std::min(a, b), hi = std::max(a, b);
    return (lo << 32) ^ (hi & 0xffffffff);
  }
  i64 slot(i64 key) const {
    return static_cast<i64>((static_cast<std::uint64_t>(key) * 0x9E3779B97F4A7C15ull) >> 20) & mask_;
  }
  Scratch<i64> keys_;
  i64 mask_ = 0, cap_ = 0, n_ = 0;
  bool on_ = false;
};
}  // namespace

namespace {
// Work state of the outlines of one call.
struct OutlineJob {
  f64* P;
  i32& n;
  i32 nmax;
  const i32* A;
  const f64* bulges;
  i32 countA;
  const i32* B;
  i32 countB;
  i32* divs;
  i32& ndivs;
  i32 divcap;
  BWindows* windows;  // null: every line noded with the whole of B
  EdgePairs* pairs;   // null: the dividing-edge table scanned for repeats
};

// The position p of (a, b) among the segments of A (pairs with a 0
// skipped), -p for (b, a); 0 when neither.
i32 find_segment_signed(const i32* A, i32 countA, i32 a, i32 b) {
  const Vec<const i32> l(A, countA);
  for (i32 i = 1; i <= countA - 1; ++i) {
    if (l(i) == 0 || l(i + 1) == 0) continue;
    if (l(i) == a && l(i + 1) == b) return i;
    if (l(i) == b && l(i + 1) == a) return -i;
  }
  return 0;
}

// Appends (x, y) found or added to the outline; 1 table full, 2 outline full.
i32 append_point(OutlineJob& job, i32& len, f64 x, f64 y) {
  i32 idx = 0;
  SZN_FIND_OR_ADD(job.P, 3, 1, 2, 0, job.n, job.nmax, x, y, 0.0, kBandPointTol, idx);
  if (idx < 0) return 1;
  if (len >= kZoneWork) return 2;
  g_outline[len++] = idx;
  return 0;
}

// The inner points of the segment of A from a to b; 0, 1 point table full,
// 2 outline full, 4 no room for the transition template.
i32 outline_arc_points(OutlineJob& job, i32& len, i32 a, i32 b) {
  const i32 p = find_segment_signed(job.A, job.countA, a, b);
  if (p == 0) return 0;
  const i32 s = std::abs(p);
  f64 bulge = Vec<const f64>(job.bulges, job.countA)(s);
  if (szn_bulge_is_straight(bulge)) return 0;
  const Pt pa = point(job.P, a), pb = point(job.P, b);
  const Mat<f64> c(g_arc, 2, kOutlineArcPoints);
  i32 npts = 0;
  if (bulge > kTransitionMark) {
    i32 prev = 0, next = 0;
    SLB_NEIGHBOUR_INDEX(job.A, job.countA, prev, s, next);
    if (prev == 0 || next == 0) return 0;
    f64 sx = 0, sy = 0, ex = 0, ey = 0, vx = 0, vy = 0;
    i32 fail = 0;
    SLB_SEGMENT_FRAME(job.P, job.A, job.countA, prev, s, next, job.bulges, sx, sy, ex, ey, vx, vy,
                      fail);
    if (fail != 0) return 0;
    if (kOutlineArcPoints < kQuarterPlaces) return 4;
    i32 st = 0;
    SZN_FRAME_ARC_POINTS(1, g_arc, npts, kOutlineArcPoints, st);
    if (st != 0) return 4;
    // The quarter circle mapped onto S, E and the tangents' corner, relative to S.
    f64 a1 = 0, a2 = 0, a3 = 0, b1 = 0, b2 = 0, b3 = 0;
    i32 flag = 0;
    LIN_AFFINE_FROM_3PT(0.0, kQuarterRadius, kQuarterRadius, 0.0, kQuarterRadius, kQuarterRadius,
                        0.0, 0.0, ex - sx, ey - sy, vx - sx, vy - sy, a1, a2, a3, b1, b2, b3, flag);
    for (i32 k = 1; k <= npts; ++k) {
      f64 x = 0.0, y = 0.0;
      LIN_AFFINE_APPLY(a1, a2, a3, b1, b2, b3, c(1, k), c(2, k), x, y);
      c(1, k) = x + sx;
      c(2, k) = y + sy;
    }
    // The points after the record's start, in the record's direction.
    for (i32 k = 2; k <= npts; ++k) {
      const i32 q = p > 0 ? k : npts + 1 - k;
      const i32 st2 = append_point(job, len, c(1, q), c(2, q));
      if (st2 != 0) return st2;
    }
    return 0;
  }
  if (p < 0) bulge = -bulge;
  f64 step = 0.0;
  SZN_ARC_STEP(bulge, kZoneArcStep, kZoneArcMinSteps, step);
  f64 cx = 0.0, cy = 0.0, r = 0.0;
  SLB_ARC_POINTS(0.0, 0.0, pb.x - pa.x, pb.y - pa.y, bulge, step, g_arc, npts, kOutlineArcPoints,
                 cx, cy, r);
  for (i32 k = 2; k <= npts - 1; ++k) {
    const i32 st = append_point(job, len, c(1, k) + pa.x, c(2, k) + pa.y);
    if (st != 0) return st;
  }
  return 0;
}

// Appends the dividing line (a, b) unless it is there in either direction;
// false when the table is full.
bool add_dividing_edge(OutlineJob& job, i32 a, i32 b) {
  const Mat<i32> D(job.divs, 2, job.divcap > 0 ? job.divcap : 0);
  if (job.pairs != nullptr && job.pairs->on()) {
    if (job.pairs->has(a, b)) return true;
  } else {
    for (i32 k = 1; k <= job.ndivs; ++k)
      if ((D(1, k) == a && D(2, k) == b) || (D(1, k) == b && D(2, k) == a)) return true;
  }
  if (job.ndivs >= job.divcap) return false;
  ++job.ndivs;
  D(1, job.ndivs) = a;
  D(2, job.ndivs) = b;
  if (job.pairs != nullptr) job.pairs->add(a, b);
  return true;
}

// Closes the outline along B (reversed, noded): from the B point nearest the
// outline's last point back to the one nearest its first. 1 when it does
// not fit.
i32 splice_b(OutlineJob& job, i32& len, i32 nrev, i32 hint) {
  const Vec<i32> o(g_outline, kZoneWork);
  const Vec<i32> rb(g_revb, kZoneWork);
  const Pt pf = point(job.P, o(1)), pl = point(job.P, o(len));
  if (PLN_SAME_POINT(pf.x, pf.y, pl.x, pl.y, kBandPointTol, kBandPointTol) == 1) {
    o(len) = o(1);
    return 0;
  }
  if (nrev < 1) return 0;
  const bool closed = nrev >= 2 && rb(1) == rb(nrev);
  if (!closed && len >= 2) {
    const i32 bfirst = hint == 1 ? rb(nrev) : rb(1);
    const i32 blast = hint == 1 ? rb(1) : rb(nrev);
    if (o(2) == bfirst) {
      for (i32 k = 1; k <= len - 1; ++k) o(k) = o(k + 1);
      --len;
    } else if (o(len - 1) == blast) {
      --len;
    }
  }
  const Pt qf = point(job.P, o(1)), ql = point(job.P, o(len));
  i32 k = PTB_NEAREST_IN_LIST(job.P, 3, 1, 2, g_revb, nrev, ql.x, ql.y);
  if (k == 0) return 0;
  if (closed) {
    LST_ROTATE_RING(g_revb, nrev, k);
    k = nrev;
  }
  i32 m = PTB_NEAREST_IN_LIST(job.P, 3, 1, 2, g_revb, nrev, qf.x, qf.y);
  if (m == 0) return 0;
  // One B point nearest both ends: nothing of B between them.
  if (rb(m) == rb(k)) m = k;
  const i64 need = static_cast<i64>(len) + (k >= m ? k - m + 1 : 1) + 1;
  if (need >= kZoneWork) return 1;
  if (rb(k) != o(len)) o(++len) = rb(k);
  for (i32 q = k - 1; q >= m; --q) o(++len) = rb(q);
  if (o(len) != o(1)) o(++len) = o(1);
  return 0;
}

// Every p, 0, p of the outline becomes p.
void drop_zero_spikes(i32& len) {
  const Vec<i32> o(g_outline, kZoneWork);
  i32 w = 0;
  for (i32 r = 1; r <= len; ++r) {
    if (o(r) == 0 && w >= 1 && r < len && o(r + 1) == o(w)) {
      ++r;  // skip the 0 and the repeat
      continue;
    }
    o(++w) = o(r);
  }
  len = w;
}

// The outline of face f into g_outline(1..len); 0, 1, 3, or 6.
i32 zone_outline(OutlineJob& job, FacePolygons polys, i32 f, i32 hint, i32& len) {
  const Mat<i32> R = polys.m();
  const Mat<i32> rg = polys.r();
  const Vec<i32> o(g_outline, kZoneWork);
  len = 0;
  const i32 r1 = rg(1, f), r2 = rg(2, f);
  if (r2 < r1) return 0;
  for (i32 r = r1; r <= r2; ++r) {
    if (len >= kZoneWork) return 3;
    o(++len) = R(kEdgeStart, r);
    if (R(kEdgeStart, r) == 0) continue;
    if (R(kEdgeKind, r) == kKindDividing) {
      if (!add_dividing_edge(job, R(kEdgeStart, r), R(kEdgeEnd, r))) return 6;
    } else if (R(kEdgeKind, r) == kKindA) {
      const i32 st = outline_arc_points(job, len, R(kEdgeStart, r), R(kEdgeEnd, r));
      if (st == 1) return 1;
      if (st != 0) return 3;
    }
  }
  if (R(kEdgeStart, r1) != R(kEdgeStart, r2) && R(kEdgeEnd, r2) != 0) {
    if (len >= kZoneWork) return 3;
    o(++len) = R(kEdgeEnd, r2);
  }
  if (len < 2 || o(1) == o(len)) return 0;
  // A reversed copy of B, noded with the two dividing lines' ends.
  const i32 nrev = job.countB;
  if (nrev > kZoneWork) return 3;
  const Vec<const i32> bl(job.B, job.countB);
  for (i32 k = 1; k <= nrev; ++k) g_revb[k - 1] = bl(k);
  LST_REVERSE_RANGE(g_revb, 1, nrev);
  i32 nr = nrev;
  bool windows = job.windows != nullptr && job.windows->on();
  i32 lo = 1, hi = 0;  // the run of B the last line changed (none yet)
  for (i32 pass = 0; pass < 2; ++pass) {
    i32 two[kTwoPointCap] = {0, 0, 0, 0, 0};
    two[0] = pass == 0 ? o(2) : o(len - 1);
    two[1] = pass == 0 ? o(1) : o(len);
    if (two[0] == 0 || two[1] == 0) continue;
    i32 ntwo = 2, st = 0;
    if (windows && job.windows->node(job.P, job.n, job.nmax, g_revb, nr, two, ntwo, lo, hi, st,
                                     kBandPointTol)) {
      if (st != 0) return 3;
      continue;
    }
    windows = false;
    OVL_NODE_BOUNDARIES(job.P, 3, 1, 2, job.n, job.nmax, g_revb, nr, kZoneWork, two, ntwo,
                        kTwoPointCap, st, kBandPointTol);
    if (st != 0) return 3;
  }
  if (splice_b(job, len, nr, hint) != 0) return 3;
  drop_zero_spikes(len);
  return 0;
}
}  // namespace

namespace {
void zone_outlines(f64* P, i32& n, i32 nmax, const i32* A, const f64* bulges, i32 countA, i32 F,
                   FacePolygons polys, const i32* B, i32 countB, i32* parts, i32& nparts,
                   i32 partcap, i32* list, i32& count, i32 listcap, i32* divs, i32& ndivs,
                   i32 divcap, i32& status, bool indexed) {
  status = 0;
  detail::ZonePointIndex index(P, 3, 1, 2, n, nmax, kBandPointTol);
  // B's windows, over the reversed copy every outline starts from.
  BWindows windows;
  bool windowed = false;
  if (indexed && countB >= 1 && countB <= kZoneWork) {
    for (i32 k = 1; k <= countB; ++k) g_revb[k - 1] = B[k - 1];
    LST_REVERSE_RANGE(g_revb, 1, countB);
    windowed = windows.build(P, g_revb, countB, kBandPointTol);
  }
  EdgePairs pairs;
  const bool paired = indexed && ndivs >= 0 && pairs.build(divs, ndivs, 2 * F + 16);
  OutlineJob job{P,      n,     nmax,  A,
                 bulges, countA, B,    countB,
                 divs,   ndivs, divcap, windowed ? &windows : nullptr,
                 paired ? &pairs : nullptr};
  const Mat<i32> R = polys.m();
  const Mat<i32> rg = polys.r();
  const Vec<i32> o(g_outline, kZoneWork);
  // Which way face 1 runs along A (in the caller's sense): 1 from A's second
  // vertex back to its first.
  i32 hint = 0;
  if (F >= 1 && countA >= 2) {
    const Vec<const i32> a(A, countA);
    for (i32 r = rg(1, 1); r <= rg(2, 1); ++r) {
      if (R(kEdgeStart, r) == 0 || R(kEdgeKind, r) != kKindA) continue;
      hint = (R(kEdgeStart, r) == a(2) && R(kEdgeEnd, r) == a(1)) ? 1 : 0;
      break;
    }
  }
  const Mat<i32> pt(parts, 2, partcap > 0 ? partcap : 0);
  const Vec<i32> wl(list, listcap > 0 ? listcap : 0);
  for (i32 f = 1; f <= F; ++f) {
    i32 len = 0;
    const i32 st = zone_outline(job, polys, f, hint, len);
    if (st != 0) {
      status = st;
      return;
    }
    if (len - 1 <= 2) continue;  // three entries or fewer: no zone
    if (nparts >= partcap) {
      status = 4;
      return;
    }
    if (static_cast<i64>(count) + len >= listcap) {
      status = 5;
      return;
    }
    ++nparts;
    pt(1, nparts) = count + 1;
    pt(2, nparts) = count + len;
    for (i32 k = 1; k <= len; ++k) wl(count + k) = o(k);
    count += len;
    wl(++count) = 0;
  }
  if (count > 0) --count;  // no 0 after the last zone
  LST_DROP_REPEATS(list, count);
  i32 flag = 0;
  LST_SPLIT_PARTS(list, count, parts, nparts, partcap, flag);
  if (count == 0) nparts = 0;
  if (flag != 0) status = 1;
}
}  // namespace

void SZN_ZONE_OUTLINES(f64* P, i32& n, i32 nmax, const i32* A, const f64* bulges, i32 countA, i32 F,
                       FacePolygons polys, const i32* B, i32 countB, i32* parts, i32& nparts,
                       i32 partcap, i32* list, i32& count, i32 listcap, i32* divs, i32& ndivs,
                       i32 divcap, i32& status) {
  zone_outlines(P, n, nmax, A, bulges, countA, F, polys, B, countB, parts, nparts, partcap, list,
                count, listcap, divs, ndivs, divcap, status, true);
}

void SZN_ZONE_OUTLINES_plain(f64* P, i32& n, i32 nmax, const i32* A, const f64* bulges,
                             i32 countA, i32 F, FacePolygons polys, const i32* B, i32 countB,
                             i32* parts, i32& nparts, i32 partcap, i32* list, i32& count,
                             i32 listcap, i32* divs, i32& ndivs, i32 divcap, i32& status) {
  zone_outlines(P, n, nmax, A, bulges, countA, F, polys, B, countB, parts, nparts, partcap, list,
                count, listcap, divs, ndivs, divcap, status, false);
}

}  // namespace tarvik
