// Slope faces and dividing lines of the general zone construction.
#include "slopes/zones/faces.hpp"

#include <algorithm>
#include <cmath>

#include "base/grid_index.hpp"
#include "planar/planar.hpp"
#include "slopes/zones/convert.hpp"
#include "slopes/zones/found_points.hpp"
#include "slopes/zones/outlines.hpp"

namespace tarvik {

namespace {
// Tolerances of the dividing lines.
constexpr f64 kFixedClipTol = f32(0.0001f);  // clipping by A and the end edges
constexpr f64 kBandTol = f32(0.001f);         // clipping by B, meetings, snapping
constexpr f64 kOvershoot = f32(1.001f);       // lines end 0.1 % past what stopped them
constexpr f64 kEndSideTol = f32(0.00001f);
// Normals whose sum is shorter than this fraction of the ray have no bisector.
constexpr f64 kNoBisector = 1e-9;

// FaceRecord table (one slot more for the copy of face 1 of a closed A) and
// the pieces of one end edge.
f64 g_faces[kFaceFields * (kZoneWork + 1)];
i32 g_pieces[kEdgeFields * kZoneEndPieces];

struct Pt {
  f64 x, y;
};

// The search margin of the indexes below, in tolerances: a segment meets
// another (any code but 0 and -1) only where their boxes come within twice
// the tolerance (the box rejection of the meeting test); searching 8 covers
// that with room for rounding, and a search stays valid while the line it
// was made for keeps within 2 of its box.
constexpr f64 kSearchMargin = 8.0;
constexpr f64 kKeepMargin = 2.0;

struct Box {
  f64 x0, y0, x1, y1;
  bool finite() const {
    return std::isfinite(x0) && std::isfinite(y0) && std::isfinite(x1) && std::isfinite(y1);
  }
  bool holds(f64 x, f64 y) const { return x >= x0 && x <= x1 && y >= y0 && y <= y1; }
  Box grown(f64 g) const { return {x0 - g, y0 - g, x1 + g, y1 + g}; }
};

Box box_of(f64 ax, f64 ay, f64 bx, f64 by) {
  return {std::fmin(ax, bx), std::fmin(ay, by), std::fmax(ax, bx), std::fmax(ay, by)};
}

// Grids of the band's edges and of B's segments by their boxes, so that a
// new dividing line is clipped and trimmed against the edges and segments
// near it only, in table order as the full scans meet them. Edges are filed
// under numbers that stay with them while the table closes up over deleted
// edges; an edge whose end moves is filed again over its new box (old
// filings stay: a search returns a superset). Anything the grids cannot
// take (no storage, a full grid, a coordinate that is not finite) turns
// them off for the rest of the call, and the scans run in full.
class BandIndex {
 public:
  // The grids over the points of A and B and the edges 1..count.
  bool build(const f64* P, const i32* A, i32 nA, const i32* B, i32 nB, const Mat<i32>& E,
             i32 count) {
    if (nA < 1 || nB > kZoneWork || count > kZoneWork) return false;
    const PointView<const f64> p(P, 3, 1, 2, 3);
    const Vec<const i32> a(A, nA), b(B, nB);
    PointExtent ext;
    for (i32 i = 1; i <= nA; ++i)
      if (a(i) > 0 && !ext.add(p.x(a(i)), p.y(a(i)))) return false;
    for (i32 i = 1; i <= nB; ++i)
      if (b(i) > 0 && !ext.add(p.x(b(i)), p.y(b(i)))) return false;
    if (ext.empty()) return false;
    const f64 cell = mean_step_side(p, a, nA);
    const i64 eitems = 4 * static_cast<i64>(nA) + 64, bitems = static_cast<i64>(nB) + 16;
    if (!egrid_.init(ext.xmin, ext.ymin, ext.xmax, ext.ymax, cell, 24 * eitems, 24 * eitems,
                     eitems) ||
        !bgrid_.init(ext.xmin, ext.ymin, ext.xmax, ext.ymax, cell, 16 * bitems, 16 * bitems,
                     bitems) ||
        !pos_of_id_.reserve(kIds + 1) || !id_of_pos_.reserve(kZoneWork + 1) ||
        !stamp_.reserve(kZoneWork + 1) || !cand_.reserve(kZoneWork))
      return false;
    for (i32 j = 0; j <= kZoneWork; ++j) stamp_[j] = 0;
    for (i32 k = 1; k <= nB - 1; ++k) {
      if (b(k) == 0 || b(k + 1) == 0) continue;
      const Box bx = box_of(p.x(b(k)), p.y(b(k)), p.x(b(k + 1)), p.y(b(k + 1)));
      if (!bx.finite() || !bgrid_.insert(k, bx.x0, bx.y0, bx.x1, bx.y1)) return false;
    }
    ids_ = 0;
    on_ = true;
    for (i32 j = 1; j <= count && on_; ++j) appended(P, E, j);
    return on_;
  }

  bool on() const { return on_; }

  // Edge j was appended to the table.
  void appended(const f64* P, const Mat<i32>& E, i32 j) {
    if (!on_) return;
    if (ids_ >= kIds) {
      on_ = false;
      return;
    }
    ++ids_;
    pos_of_id_[ids_] = j;
    id_of_pos_[j] = ids_;
    file(P, E, j);
  }
  // Edge j has a new end.
  void moved(const f64* P, const Mat<i32>& E, i32 j) {
    if (on_) file(P, E, j);
  }
  // The table closed up: the edge at position from is now at position to
  // (to = 0: deleted).
  void renumbered(i32 from, i32 to) {
    if (!on_) return;
    const i32 id = id_of_pos_[from];
    pos_of_id_[id] = to;
    if (to > 0) id_of_pos_[to] = id;
  }

  // The table positions of the edges whose filed boxes meet q, ascending,
  // in cand(1..n); false when the search cannot be made.
  bool edges_near(const Box& q, i32& n) {
    if (!on_ || !q.finite()) return false;
    n = 0;
    next_stamp();
    egrid_.query(q.x0, q.y0, q.x1, q.y1, [&](i32 id) {
      const i32 j = pos_of_id_[id];
      if (j > 0 && stamp_[j] != stamp_no_) {
        stamp_[j] = stamp_no_;
        cand_[n++] = j;
      }
    });
    std::sort(cand_.data(), cand_.data() + n);
    return true;
  }
  // The same for the segments k (from B(k) to B(k + 1)) of B.
  bool segments_near(const Box& q, i32& n) {
    if (!on_ || !q.finite()) return false;
    n = 0;
    next_stamp();
    bgrid_.query(q.x0, q.y0, q.x1, q.y1, [&](i32 k) {
      if (stamp_[k] != stamp_no_) {
        stamp_[k] = stamp_no_;
        cand_[n++] = k;
      }
    });
    std::sort(cand_.data(), cand_.data() + n);
    return true;
  }
  i32 cand(i32 i) const { return cand_[i]; }

 private:
  // Edge numbers one call may hand out (appends, counting deleted edges).
  static constexpr i32 kIds = 4 * kZoneWork;

  void file(const f64* P, const Mat<i32>& E, i32 j) {
    const PointView<const f64> p(P, 3, 1, 2, 3);
    const i32 s = std::abs(E(kEdgeStart, j)), e = std::abs(E(kEdgeEnd, j));
    const Box bx = box_of(p.x(s), p.y(s), p.x(e), p.y(e));
    if (!bx.finite() || !egrid_.insert(id_of_pos_[j], bx.x0, bx.y0, bx.x1, bx.y1)) on_ = false;
  }
  void next_stamp() {
    if (++stamp_no_ == 0) {
      for (i32 j = 0; j <= kZoneWork; ++j) stamp_[j] = 0;
      stamp_no_ = 1;
    }
  }

  SparseGrid egrid_, bgrid_;
  Scratch<i32> pos_of_id_, id_of_pos_, stamp_, cand_;
  i32 ids_ = 0, stamp_no_ = 0;
  bool on_ = false;
};

// The work of one SZN_DIVIDE_BAND call.
struct Band {
  f64* P;
  i32& n;
  i32 nmax;
  const i32* B;
  i32 nB;
  const i32* A;
  i32 nA;
  const f64* bulges;
  f64 L;
  i32 F;
  BandEdges edges;
  f64 ox, oy;  // local origin of the face planes
  BandIndex* ix = nullptr;  // the edge and segment grids while lines are added

  PointView<f64> p() const { return PointView<f64>(P, 3, 1, 2, 3); }
  Mat<f64> faces() const { return Mat<f64>(g_faces, kFaceFields, kZoneWork + 1); }
  Mat<i32> E() const { return edges.m(); }
  Pt pt(i32 v) const { return {p().x(v), p().y(v)}; }
  // Height on face f's plane at (x, y).
  f64 face_z(i32 f, f64 x, f64 y) const {
    const Mat<f64> fr = faces();
    return DAY_PLANE_Z(fr(1, f), fr(2, f), fr(3, f), fr(4, f), x - ox, y - oy);
  }
  // The number of (x, y, z) found or added (tolerance kBandTol); -1 when full.
  i32 enter(f64 x, f64 y, f64 z) {
    i32 idx = 0;
    SZN_FIND_OR_ADD(P, 3, 1, 2, 3, n, nmax, x, y, z, kBandTol, idx);
    return idx;
  }
  i32 append_edge(i32 s, i32 e, i32 l, i32 r, i32 kind, i32 made) {
    if (edges.count >= kZoneWork) return 2;
    const Mat<i32> m = E();
    const i32 j = ++edges.count;
    m(kEdgeStart, j) = s;
    m(kEdgeEnd, j) = e;
    m(kEdgeLeft, j) = l;
    m(kEdgeRight, j) = r;
    m(kEdgeKind, j) = kind;
    m(kEdgeFlag, j) = 0;
    m(kEdgeMade, j) = made;
    if (ix != nullptr) ix->appended(P, m, j);
    return 0;
  }
  // Edge j ends at v from now on.
  void set_end(i32 j, i32 v) {
    const Mat<i32> m = E();
    m(kEdgeEnd, j) = v;
    if (ix != nullptr && v > 0) ix->moved(P, m, j);
  }
  bool indexed() const { return ix != nullptr && ix->on(); }
};

void face_record(Band& bd, i32 i, Pt p1, f64 z1, Pt p2, f64 z2) {
  const Mat<f64> fr = bd.faces();
  // The plane through the segment and the point one segment length to its
  // left, raised by tan(30 deg) times that length; relative to the origin.
  const f64 x1 = p1.x - bd.ox, y1 = p1.y - bd.oy, x2 = p2.x - bd.ox, y2 = p2.y - bd.oy;
  const f64 l12 = PLN_DIST(x1, y1, x2, y2);
  f64 qx = 0.0, qy = 0.0;
  PLN_OFFSET_LEFT(x1, y1, x2, y2, l12, qx, qy);
  const f64 qz = z1 + std::tan(kFaceSlopeDeg * kDegToRad) * l12;
  PLN_PLANE_3PT(x1, y1, z1, x2, y2, z2, qx, qy, qz, fr(1, i), fr(2, i), fr(3, i), fr(4, i));
  fr(5, i) = p1.x;
  fr(6, i) = p1.y;
  f64 nx = 0.0, ny = 0.0;
  PLN_OFFSET_LEFT(x1, y1, x2, y2, kNormalRay, nx, ny);
  fr(7, i) = nx + bd.ox;
  fr(8, i) = ny + bd.oy;
  fr(9, i) = p1.x;
  fr(10, i) = p1.y;
  fr(11, i) = p2.x;
  fr(12, i) = p2.y;
}

// The faces and the fixed edges of A's segments; 0, 3 or 4.
i32 build_faces(Band& bd) {
  bd.edges.count = 0;
  bd.F = 0;
  const Vec<const i32> a(bd.A, bd.nA);
  const PointView<f64> p = bd.p();
  for (i32 i = 1; i <= bd.nA - 1; ++i) {
    if (i > kZoneWork) return 3;
    face_record(bd, i, bd.pt(a(i)), p.z(a(i)), bd.pt(a(i + 1)), p.z(a(i + 1)));
    bd.F = i;
    if (bd.append_edge(-a(i), a(i + 1), i, 0, kKindA, a(i + 1)) != 0) return 4;
  }
  return 0;
}

// The normal at the end (at_end) or start of segment P1P2 of bulge b,
// pointing L into the band (left of a straight, towards the centre of a
// counter-clockwise arc, away from that of a clockwise one), as a vector.
Pt normal_of(Pt p1, Pt p2, f64 b, f64 L, bool at_end) {
  const Pt at = at_end ? p2 : p1;
  f64 x = 0.0, y = 0.0;
  if (szn_bulge_is_straight(b) || b > kTransitionMark) {
    // Left of P1 -> P2 taken at the end point: the same vector at either end.
    PLN_OFFSET_LEFT(0.0, 0.0, p2.x - p1.x, p2.y - p1.y, L, x, y);
    return {x, y};
  }
  f64 cx = 0.0, cy = 0.0, r = 0.0, xs = 0.0, ys = 0.0, xe = 0.0, ye = 0.0;
  CIR_ARC_FROM_BULGE(0.0, 0.0, p2.x - p1.x, p2.y - p1.y, b, cx, cy, r, xs, ys, xe, ye);
  const f64 ax = at.x - p1.x, ay = at.y - p1.y;
  if (b > 0.0) {
    PLN_POINT_ALONG(ax, ay, cx, cy, L, x, y);
  } else {
    PLN_POINT_ALONG(cx, cy, ax, ay, PLN_DIST(cx, cy, ax, ay) + L, x, y);
  }
  return {x - ax, y - ay};
}

i32 edge_start(const Mat<i32>& E, i32 j) { return std::abs(E(kEdgeStart, j)); }

// Deletes every edge whose end is marked (negative), keeping the order.
void drop_marked_edges(Band& bd) {
  const Mat<i32> E = bd.E();
  i32 w = 0;
  const bool follow = bd.ix != nullptr && bd.ix->on();
  for (i32 j = 1; j <= bd.edges.count; ++j) {
    if (E(kEdgeEnd, j) < 0) {
      if (follow) bd.ix->renumbered(j, 0);
      continue;
    }
    ++w;
    if (follow && w != j) bd.ix->renumbered(j, w);
    if (w != j)
      for (i32 f = 1; f <= kEdgeFields; ++f) E(f, w) = E(f, j);
  }
  bd.edges.count = w;
}

// The dividing lines that continued from a meeting at v that no longer
// happens are marked, one meeting after the other, and the partner that
// ended at each meeting gets back the end it was made with.
void follow_links(Band& bd, i32 v) {
  const Mat<i32> E = bd.E();
  for (i32 guard = 0; guard <= bd.edges.count; ++guard) {
    i32 e1 = 0;
    for (i32 j = 1; j <= bd.edges.count && e1 == 0; ++j)
      if (edge_start(E, j) == v) e1 = j;
    if (e1 == 0 || E(kEdgeStart, e1) < 0 || E(kEdgeEnd, e1) < 0) return;
    // The partner: another live edge that ends at v.
    i32 e2 = 0;
    for (i32 j = 1; j <= bd.edges.count && e2 == 0; ++j)
      if (j != e1 && E(kEdgeEnd, j) == v) e2 = j;
    const i32 next = E(kEdgeEnd, e1);
    E(kEdgeEnd, e1) = -next;
    if (e2 != 0) bd.set_end(e2, E(kEdgeMade, e2));
    if (next == v) return;
    v = next;
  }
}

void follow_to_mark(Band& bd, i32 v) {
  follow_links(bd, v);
  drop_marked_edges(bd);
}

// The outer faces of a meeting of the new edge j with edge k; faces above F
// read as 1.
void outer_faces(const Band& bd, i32 j, i32 k, i32& left, i32& right) {
  const Mat<i32> E = bd.E();
  const auto rd = [&](i32 f) { return f > bd.F ? 1 : f; };
  if (rd(E(kEdgeLeft, j)) == rd(E(kEdgeRight, k))) {
    left = E(kEdgeLeft, k);
    right = E(kEdgeRight, j);
  } else if (rd(E(kEdgeRight, j)) == rd(E(kEdgeLeft, k))) {
    left = E(kEdgeLeft, j);
    right = E(kEdgeRight, k);
  }
}

// Visits the edges j of the table that can meet the line from s to e (end()
// its end as it stands), in ascending order as a scan of the table meets
// them: those near the line as drawn, from the grid, while the end stays in
// the box searched, the rest of the table once it leaves it; without the
// grid the whole table. True as soon as visit(j) is (the table may then
// have changed).
template <class Visit, class End>
bool walk_edges_near(Band& bd, Pt s, Pt e, f64 tol, Visit visit, End end) {
  const Box drawn = box_of(s.x, s.y, e.x, e.y);
  i32 nc = 0, from = 1;
  if (bd.indexed() && bd.ix->edges_near(drawn.grown(kSearchMargin * tol), nc)) {
    const Box keep = drawn.grown(kKeepMargin * tol);
    from = bd.edges.count + 1;
    for (i32 c = 0; c < nc; ++c) {
      const i32 j = bd.ix->cand(c);
      if (visit(j)) return true;
      const Pt now = end();
      if (!keep.holds(now.x, now.y)) {
        from = j + 1;
        break;
      }
    }
  }
  for (i32 j = from; j <= bd.edges.count; ++j)
    if (visit(j)) return true;
  return false;
}

// A new dividing line between faces c and b from point f, appended to the
// edge table. status 0; -1 no line (b < 2); 1 point table full; 2 edge
// table full; 3 no bisector (A turns back at the vertex).
i32 new_dividing_line(Band& bd, i32 c, i32 b, i32 f, bool use_bulges) {
  if (b < 2) return -1;
  const Mat<f64> fr = bd.faces();
  const Pt p1{fr(9, c), fr(10, c)}, p2{fr(11, c), fr(12, c)};
  const Pt q1{fr(9, b), fr(10, b)}, p3{fr(11, b), fr(12, b)};
  const Vec<const f64> bl(bd.bulges, bd.nA);
  const f64 b1 = use_bulges ? bl(c) : 0.0;
  const f64 b2 = use_bulges ? bl(b) : 0.0;
  const Pt s = bd.pt(f);
  // The bisector of the two faces' normals, laid through the line's start:
  // at a vertex that is the vertex itself (P2), after a meeting the meeting
  // point, so that the line follows the ridge of the two faces.
  const Pt n1 = normal_of(p1, p2, b1, bd.L, true);
  const Pt n2 = normal_of(q1, p3, b2, bd.L, false);
  const Pt base = use_bulges ? p2 : s;
  f64 dx = (n1.x + n2.x) / 2.0, dy = (n1.y + n2.y) / 2.0;
  if (std::hypot(dx, dy) <= kNoBisector * bd.L) {
    if (use_bulges) return 3;
    // Faces on opposite parallel lines: the ridge runs along them, away from
    // the face that ended at the meeting.
    const Pt aim = normal_of(p2, p3, 0.0, bd.L, false);
    dx = -n1.y;
    dy = n1.x;
    f64 dot = dx * (n1.x + aim.x) + dy * (n1.y + aim.y);
    if (dot == 0.0) dot = dx * (s.x - p2.x) + dy * (s.y - p2.y);
    if (dot < 0.0) {
      dx = -dx;
      dy = -dy;
    }
  }
  f64 ex = 0.0, ey = 0.0;
  PLN_POINT_ALONG(base.x, base.y, base.x + dx, base.y + dy, bd.L, ex, ey);
  // Clipped by the fixed edges (A and the end edges), in table order.
  const Mat<i32> E = bd.E();
  const auto clip_fixed = [&](i32 j) {
    if (E(kEdgeStart, j) > 0) return;
    const Pt a = bd.pt(edge_start(E, j)), e = bd.pt(std::abs(E(kEdgeEnd, j)));
    if (PLN_SAME_POINT(a.x, a.y, s.x, s.y, kFixedClipTol, kFixedClipTol) == 1 ||
        PLN_SAME_POINT(a.x, a.y, ex, ey, kFixedClipTol, kFixedClipTol) == 1 ||
        PLN_SAME_POINT(e.x, e.y, s.x, s.y, kFixedClipTol, kFixedClipTol) == 1 ||
        PLN_SAME_POINT(e.x, e.y, ex, ey, kFixedClipTol, kFixedClipTol) == 1)
      return;
    i32 code = 0;
    f64 x = 0.0, y = 0.0;
    szn_seg_seg(s.x, s.y, ex, ey, a.x, a.y, e.x, e.y, kFixedClipTol, code, x, y);
    if (code == 1 || code == 3 || code == 4 || code == 10) {
      ex = x;
      ey = y;
    }
  };
  walk_edges_near(
      bd, s, {ex, ey}, kFixedClipTol,
      [&](i32 j) {
        clip_fixed(j);
        return false;
      },
      [&] { return Pt{ex, ey}; });
  // Clipped by B: the nearest meeting with a segment that has S on its right.
  f64 d0 = PLN_DIST(s.x, s.y, ex, ey);
  f64 nx = ex, ny = ey;
  const Vec<const i32> bv(bd.B, bd.nB);
  const auto clip_b = [&](i32 k) {
    if (bv(k) == 0 || bv(k + 1) == 0) return;
    const Pt u = bd.pt(bv(k)), w = bd.pt(bv(k + 1));
    f64 kk = 0.0, bb = 0.0;
    PLN_LINE_KB(u.x, u.y, w.x, w.y, kk, bb);
    if (PLN_SIDE_OF_SEG(u.x, u.y, w.x, w.y, kk, bb, s.x, s.y, kBandTol) != 1) return;
    i32 code = 0;
    f64 x = 0.0, y = 0.0;
    szn_seg_seg(s.x, s.y, ex, ey, u.x, u.y, w.x, w.y, kBandTol, code, x, y);
    if (!(code == 1 || code == 3 || code == 4 || code == 10)) return;
    const f64 d = PLN_DIST(s.x, s.y, x, y);
    if (d < d0) {
      d0 = d;
      nx = x;
      ny = y;
    }
  };
  {
    i32 nc = 0;
    if (bd.indexed() &&
        bd.ix->segments_near(box_of(s.x, s.y, ex, ey).grown(kSearchMargin * kBandTol), nc)) {
      for (i32 c = 0; c < nc; ++c) clip_b(bd.ix->cand(c));
    } else {
      for (i32 k = 1; k <= bd.nB - 1; ++k) clip_b(k);
    }
  }
  PLN_POINT_ALONG(s.x, s.y, nx, ny, kOvershoot * d0, ex, ey);
  i32 end = 0;
  i32 pos = 0;
  LST_FIND_ALL(bd.B, bd.nB, f, pos);
  if (pos != 0) {
    end = f;
  } else {
    end = bd.enter(ex, ey, bd.face_z(b, ex, ey));
    if (end < 0) return 1;
  }
  return bd.append_edge(f, end, c, b, kKindDividing, end);
}

// Trims the new (last) edge against the free dividing lines. Result 0 no
// meeting; 1 the line ends on another line's end or start; 3 it crossed
// edge k at d (new face c, outer faces left/right); 4 point table full;
// 5 edge table full.
i32 trim_dividing_line(Band& bd, i32& d, i32& c, i32& left, i32& right) {
  const Mat<i32> E = bd.E();
  const i32 j = bd.edges.count;
  const i32 f = E(kEdgeStart, j), e = E(kEdgeEnd, j);
  const Pt s = bd.pt(f);
  Pt t = bd.pt(e);
  i32 kmet = 0;
  f64 mx = 0.0, my = 0.0;
  // One edge k against the line; 1 or 2 when the trim ends there (the
  // result 1, or 1 after the table changed), else 0.
  const auto meet = [&](i32 k) -> i32 {
    if (k == j || E(kEdgeStart, k) < 0 || E(kEdgeEnd, k) <= 0) return 0;
    if (E(kEdgeEnd, k) == f || E(kEdgeEnd, k) == e) return 0;
    const Pt a = bd.pt(E(kEdgeStart, k)), b = bd.pt(E(kEdgeEnd, k));
    i32 code = 0;
    f64 x = 0.0, y = 0.0;
    szn_seg_seg(s.x, s.y, t.x, t.y, a.x, a.y, b.x, b.y, kBandTol, code, x, y);
    if (code == 3) {
      bd.set_end(j, E(kEdgeStart, k));
      return 1;
    }
    if (code == 4) {
      // The other line's end lies on the new one: the new line ends there,
      // and the line that continued from that meeting goes.
      const i32 q = E(kEdgeEnd, k);
      bd.set_end(j, q);
      for (i32 m = 1; m <= bd.edges.count; ++m) {
        if (E(kEdgeStart, m) != q || E(kEdgeEnd, m) <= 0) continue;
        const i32 old = E(kEdgeEnd, m);
        E(kEdgeEnd, m) = -old;
        follow_to_mark(bd, old);
        break;
      }
      return 1;
    }
    if (code == 13 || code == 14 || code == 23 || code == 24) return 1;
    if (code == 1 || code == 2 || code == 10) {
      // Both shortened by 0.1 % from their starts: only a proper crossing counts.
      f64 t2x = 0.0, t2y = 0.0, b2x = 0.0, b2y = 0.0;
      PLN_POINT_ALONG(s.x, s.y, t.x, t.y, PLN_DIST(s.x, s.y, t.x, t.y) / kOvershoot, t2x, t2y);
      PLN_POINT_ALONG(a.x, a.y, b.x, b.y, PLN_DIST(a.x, a.y, b.x, b.y) / kOvershoot, b2x, b2y);
      szn_seg_seg(s.x, s.y, t2x, t2y, a.x, a.y, b2x, b2y, kBandTol, code, x, y);
      if (code == 10) {
        kmet = k;
        mx = x;
        my = y;
        t = {x, y};
      }
    }
    return 0;
  };
  if (walk_edges_near(bd, s, t, kBandTol, [&](i32 k) { return meet(k) != 0; },
                      [&] { return t; }))
    return 1;
  if (kmet == 0) return 0;
  c = E(kEdgeLeft, kmet);
  const i32 xnum = bd.enter(mx, my, bd.face_z(c, mx, my));
  if (xnum < 0) return 4;
  outer_faces(bd, j, kmet, left, right);
  const i32 old = E(kEdgeEnd, kmet);
  bd.set_end(kmet, xnum);
  bd.set_end(j, xnum);
  d = xnum;
  if (bd.edges.count >= kZoneWork) return 5;
  follow_to_mark(bd, old);
  return 3;
}

// The dividing lines from the vertex between faces i - 1 and i; 0, 1 point
// table full, 2 edge table full, 3 no bisector.
i32 divide_at_vertex(Band& bd, i32 i) {
  const Mat<f64> fr = bd.faces();
  i32 f = bd.enter(fr(9, i), fr(10, i), 0.0);
  if (f < 0) return 1;
  i32 c = i - 1;
  const i32 b = i;
  i32 left = i - 1, right = i;
  bool use_bulges = true;
  // Every pass appends an edge, so the table's capacity bounds the walk.
  for (i32 guard = 0; guard <= kZoneWork; ++guard) {
    const i32 st = new_dividing_line(bd, c, b, f, use_bulges);
    if (st == -1) return 0;
    if (st != 0) return st;
    const Mat<i32> E = bd.E();
    E(kEdgeLeft, bd.edges.count) = left;
    E(kEdgeRight, bd.edges.count) = right;
    i32 d = 0, cn = c;
    const i32 r = trim_dividing_line(bd, d, cn, left, right);
    if (r == 4) return 1;
    if (r == 5) return 2;
    if (r != 3 || cn <= 0) return 0;
    f = d;
    c = cn;
    use_bulges = false;
  }
  return 2;
}

// The edge whose start is point x and whose end lies right of or on the
// piece's line; 0 when none.
i32 find_edge_on_side(const Band& bd, i32 x, Pt a, Pt b) {
  const Mat<i32> E = bd.E();
  f64 k = 0.0, bb = 0.0;
  PLN_LINE_KB(a.x, a.y, b.x, b.y, k, bb);
  for (i32 j = 1; j <= bd.edges.count; ++j) {
    if (E(kEdgeStart, j) != x || E(kEdgeEnd, j) <= 0) continue;
    const Pt e = bd.pt(E(kEdgeEnd, j));
    if (PLN_SIDE_OF_SEG(a.x, a.y, b.x, b.y, k, bb, e.x, e.y, kEndSideTol) != 0) return j;
  }
  return 0;
}

// Cuts the end edge's piece p and the dividing line k at their meeting X
// (code w). status 0; 1 point table full; 2 edge table full; 3 pieces full.
i32 split_by_end_edge(Band& bd, Mat<i32>& pc, i32& npc, i32 p, i32 k, f64 xx, f64 xy, i32 w,
                      bool first_side) {
  if (bd.edges.count >= kZoneWork) return 2;
  if (npc >= kZoneEndPieces) return 3;
  const PointView<f64> pv = bd.p();
  const i32 ps = pc(kEdgeStart, p), pe = pc(kEdgeEnd, p);
  const f64 z = PLN_INTERP_ON_SEG(pv.x(ps), pv.y(ps), pv.z(ps), pv.x(pe), pv.y(pe), pv.z(pe), xx, xy);
  const i32 x = bd.enter(xx, xy, z);
  if (x < 0) return 1;
  if (w > 10) return 0;  // a shared end: nothing is cut
  const Mat<i32> E = bd.E();
  i32 g = 0;
  if (w < 10) {
    g = -find_edge_on_side(bd, x, bd.pt(ps), bd.pt(pe));
  } else {
    g = k;
  }
  const i32 old = E(kEdgeEnd, k);
  E(kEdgeEnd, k) = x;
  E(kEdgeMade, k) = x;
  const bool skip = first_side ? w == 1 : w == 2;
  if (!skip) {
    ++npc;
    for (i32 f = 1; f <= kEdgeFields; ++f) pc(f, npc) = pc(f, p);
    pc(kEdgeStart, npc) = x;
    pc(kEdgeEnd, p) = x;
    pc(kEdgeMade, p) = x;
    if (first_side) {
      if (g == k) pc(kEdgeLeft, p) = E(kEdgeRight, k);
      if (g < 0) pc(kEdgeLeft, p) = E(kEdgeLeft, -g);
    } else {
      if (g == k) pc(kEdgeLeft, npc) = E(kEdgeLeft, k);
      if (g < 0) pc(kEdgeLeft, npc) = E(kEdgeRight, -g);
    }
  }
  if (old > 0 && old != x) follow_links(bd, old);
  return 0;
}

// The end edge from the start target to A's first vertex (first_side) or
// from A's last vertex to the end target, cut by the dividing lines it
// meets and appended as fixed edges. 0, 1, 2 edge table, 3 pieces.
i32 end_edge(Band& bd, bool first_side, f64 tx, f64 ty) {
  const i32 T = bd.enter(tx, ty, 0.0);
  if (T < 0) return 1;
  const Vec<const i32> a(bd.A, bd.nA);
  Mat<i32> pc(g_pieces, kEdgeFields, kZoneEndPieces);
  i32 npc = 1;
  if (first_side) {
    const i32 v[kEdgeFields] = {T, a(1), 1, 0, kKindEnd, 0, a(1)};
    for (i32 f = 1; f <= kEdgeFields; ++f) pc(f, 1) = v[f - 1];
  } else {
    const i32 v[kEdgeFields] = {a(bd.nA), T, bd.F, 0, kKindEnd, 0, T};
    for (i32 f = 1; f <= kEdgeFields; ++f) pc(f, 1) = v[f - 1];
  }
  const Mat<i32> E = bd.E();
  for (i32 k = 1; k <= bd.edges.count; ++k) {
    if (E(kEdgeStart, k) < 0 || E(kEdgeEnd, k) < 0) continue;
    const Pt a1 = bd.pt(E(kEdgeStart, k)), a2 = bd.pt(E(kEdgeEnd, k));
    for (i32 p = 1; p <= npc; ++p) {
      const Pt s = bd.pt(pc(kEdgeStart, p)), e = bd.pt(pc(kEdgeEnd, p));
      i32 code = 0;
      f64 x = 0.0, y = 0.0;
      szn_seg_seg(s.x, s.y, e.x, e.y, a1.x, a1.y, a2.x, a2.y, kBandTol, code, x, y);
      // Collinear pieces have no meeting point to cut at.
      if (code == 0 || code == -1) continue;
      const i32 st = split_by_end_edge(bd, pc, npc, p, k, x, y, code, first_side);
      if (st != 0) return st;
      break;
    }
  }
  drop_marked_edges(bd);
  if (bd.edges.count + npc > kZoneWork) return 2;
  for (i32 p = 1; p <= npc; ++p)
    bd.append_edge(-pc(kEdgeStart, p), pc(kEdgeEnd, p), pc(kEdgeLeft, p), pc(kEdgeRight, p),
                   kKindEnd, pc(kEdgeMade, p));
  return 0;
}

// A's segments filed by their boxes, for the steps that look for the vertex
// or segment of A at an edge's end: the segments whose boxes come within
// kSearchMargin tolerances of a point, and the vertices that end them, in
// ascending order as a scan of A meets them.
class ASegments {
 public:
  bool build(const Band& bd) {
    if (bd.nA < 2) return false;
    const Vec<const i32> a(bd.A, bd.nA);
    PointExtent ext;
    // A vertex between separators would be in no segment's box.
    for (i32 i = 1; i <= bd.nA; ++i)
      if (a(i) == 0 || !ext.add(bd.pt(a(i)).x, bd.pt(a(i)).y)) return false;
    if (ext.empty()) return false;
    const f64 cell = mean_step_side(bd.p(), a, bd.nA);
    const i64 m = bd.nA;
    if (!grid_.init(ext.xmin, ext.ymin, ext.xmax, ext.ymax, cell, 8 * m + 64, 8 * m + 64, m + 16) ||
        !stamp_.reserve(m + 2) || !cand_.reserve(2 * m + 2))
      return false;
    for (i32 i = 0; i <= bd.nA + 1; ++i) stamp_[i] = 0;
    for (i32 i = 1; i <= bd.nA - 1; ++i) {
      if (a(i) == 0 || a(i + 1) == 0) continue;
      const Box bx = box_of(bd.pt(a(i)).x, bd.pt(a(i)).y, bd.pt(a(i + 1)).x, bd.pt(a(i + 1)).y);
      if (!grid_.insert(i, bx.x0, bx.y0, bx.x1, bx.y1)) return false;
    }
    slack_ = kSearchMargin * kBandTol + 1e-9 * ext.amax;
    return true;
  }
  // Segments (vertices = false) or vertices (true) near the points q1, q2.
  bool near(Pt q1, Pt q2, bool vertices, i32& n) {
    if (!box_of(q1.x, q1.y, q2.x, q2.y).finite() || ++stamp_no_ == 0) return false;
    n = 0;
    const auto take = [&](i32 i) {
      if (stamp_[i] == stamp_no_) return;
      stamp_[i] = stamp_no_;
      cand_[n++] = i;
    };
    const auto search = [&](const Box& bx) {
      grid_.query(bx.x0, bx.y0, bx.x1, bx.y1, [&](i32 i) {
        take(i);
        if (vertices) take(i + 1);
      });
    };
    search(box_of(q1.x, q1.y, q1.x, q1.y).grown(slack_));
    search(box_of(q2.x, q2.y, q2.x, q2.y).grown(slack_));
    std::sort(cand_.data(), cand_.data() + n);
    return true;
  }
  i32 cand(i32 c) const { return cand_[c]; }

 private:
  SparseGrid grid_;
  Scratch<i32> stamp_, cand_;
  f64 slack_ = 0.0;
  i32 stamp_no_ = 0;
};

// Edge ends within kBandTol of a vertex of A take the vertex's number.
void snap_to_a(Band& bd, ASegments* segs) {
  const Mat<i32> E = bd.E();
  const Vec<const i32> a(bd.A, bd.nA);
  for (i32 j = 1; j <= bd.edges.count; ++j) {
    const Pt s = bd.pt(E(kEdgeStart, j)), e = bd.pt(E(kEdgeEnd, j));
    // Vertex i against the edge's ends; true when the scan of A stops.
    const auto vertex = [&](i32 i) {
      const i32 v = a(i);
      if (v == 0) return false;
      const Pt q = bd.pt(v);
      bool moved = false;
      if (E(kEdgeStart, j) != v && PLN_SAME_POINT(s.x, s.y, q.x, q.y, kBandTol, kBandTol) == 1) {
        E(kEdgeStart, j) = v;
        moved = true;
      }
      if (E(kEdgeEnd, j) == v) return true;
      if (PLN_SAME_POINT(e.x, e.y, q.x, q.y, kBandTol, kBandTol) == 1) {
        E(kEdgeEnd, j) = v;
        return true;
      }
      return moved;
    };
    // Only the vertices at an end's place can change the edge or stop the scan.
    i32 nc = 0;
    if (segs != nullptr && segs->near(s, e, true, nc)) {
      for (i32 c = 0; c < nc; ++c)
        if (vertex(segs->cand(c))) break;
      continue;
    }
    for (i32 i = 1; i <= bd.nA; ++i)
      if (vertex(i)) break;
  }
}

// Edges that start inside a segment of A go; the face on their right is
// merged into the face on their left.
void drop_edges_on_a(Band& bd, ASegments* segs) {
  const Mat<i32> E = bd.E();
  const Vec<const i32> a(bd.A, bd.nA);
  bool any = false;
  for (i32 j = 1; j <= bd.edges.count; ++j) {
    const i32 s = E(kEdgeStart, j);
    const Pt q = bd.pt(s);
    // Segment i against the edge's start; true when the scan of A stops.
    const auto segment = [&](i32 i) {
      const i32 o = a(i), t = a(i + 1);
      if (o == 0 || t == 0) return false;
      if (s == o || s == t) return true;
      const Pt po = bd.pt(o), pt = bd.pt(t);
      f64 k = 0.0, bb = 0.0;
      PLN_LINE_KB(po.x, po.y, pt.x, pt.y, k, bb);
      if (PLN_SIDE_OF_SEG(po.x, po.y, pt.x, pt.y, k, bb, q.x, q.y, kBandTol) == 2 &&
          PLN_BBOX_TEST(po.x, po.y, pt.x, pt.y, q.x, q.y, kBandTol) != 0) {
        E(kEdgeEnd, j) = -std::abs(E(kEdgeEnd, j));
        any = true;
        for (i32 m = 1; m <= bd.edges.count; ++m)
          if (E(kEdgeLeft, m) == E(kEdgeRight, j)) E(kEdgeLeft, m) = E(kEdgeLeft, j);
        return true;
      }
      return false;
    };
    // Only the segments whose boxes hold the start's place (those it ends
    // among them) can take it.
    i32 nc = 0;
    if (segs != nullptr && segs->near(q, q, false, nc)) {
      for (i32 c = 0; c < nc; ++c)
        if (segment(segs->cand(c))) break;
      continue;
    }
    for (i32 i = 1; i <= bd.nA - 1; ++i)
      if (segment(i)) break;
  }
  if (any) drop_marked_edges(bd);
}
}  // namespace

void szn_seg_seg(f64 x1, f64 y1, f64 x2, f64 y2, f64 x3, f64 y3, f64 x4, f64 y4, f64 tol,
                 i32& code, f64& x, f64& y) {
  f64 k1 = 0.0, b1 = 0.0, k2 = 0.0, b2 = 0.0;
  PLN_LINE_KB(x1, y1, x2, y2, k1, b1);
  PLN_LINE_KB(x3, y3, x4, y4, k2, b2);
  OVL_SEG_SEG(x1, y1, x2, y2, k1, b1, x3, y3, x4, y4, k2, b2, tol, code, x, y);
}

namespace {
i32 divide_band(f64* P, i32& n, i32 nmax, const i32* B, i32 countB, const i32* A, i32 countA,
                const f64* bulges, f64 L, i32 sflag, f64 sx, f64 sy, i32 eflag, f64 ex, f64 ey,
                i32& F, BandEdges edges, FacePolygons polys, bool indexed) {
  F = 0;
  polys.count = 0;
  edges.count = 0;
  if (countA < 1) return 0;
  const PointView<f64> p(P, 3, 1, 2, 3);
  const Vec<const i32> a(A, countA);
  detail::ZonePointIndex index(P, 3, 1, 2, n, nmax, kBandTol);
  Band bd{P, n, nmax, B, countB, A, countA, bulges, L, 0, edges, p.x(a(1)), p.y(a(1))};
  const bool closed = countA >= 2 && a(1) == a(countA);
  i32 st = build_faces(bd);
  F = bd.F;
  if (st != 0) return st;
  const Mat<f64> fr = bd.faces();
  if (closed && F >= 1) {
    if (F >= kZoneWork) return 3;
    for (i32 k = 1; k <= kFaceFields; ++k) fr(k, F + 1) = fr(k, 1);
  }
  const i32 last = F + ((closed && F >= 1) ? 1 : 0);
  if (last > 1) {
    // The dividing lines meet the edges and B's segments near them through
    // the grids (the end edges below scan the table: two of them).
    BandIndex grids;
    if (indexed && grids.build(P, A, countA, B, countB, bd.E(), edges.count)) bd.ix = &grids;
    for (i32 i = 2; i <= last; ++i) {
      st = divide_at_vertex(bd, i);
      if (st != 0) break;
    }
    bd.ix = nullptr;
    if (st == 1) return 1;
    if (st == 2) return 4;
    if (st == 3) return 5;
  }
  const Mat<i32> E = bd.E();
  for (i32 j = 1; j <= edges.count; ++j) {
    if (E(kEdgeLeft, j) > F) E(kEdgeLeft, j) = 1;
    if (E(kEdgeRight, j) > F) E(kEdgeRight, j) = 1;
  }
  if (sflag == 1) {
    st = end_edge(bd, true, sx, sy);
    if (st == 1) return 1;
    if (st != 0) return 4;
  }
  if (eflag == 1) {
    st = end_edge(bd, false, ex, ey);
    if (st == 1) return 1;
    if (st != 0) return 4;
  }
  for (i32 j = 1; j <= edges.count; ++j) E(kEdgeStart, j) = std::abs(E(kEdgeStart, j));
  {
    ASegments segs;
    const bool grid = indexed && segs.build(bd);
    snap_to_a(bd, grid ? &segs : nullptr);
    drop_edges_on_a(bd, grid ? &segs : nullptr);
  }
  st = SZN_FACE_POLYGONS(P, edges, F, polys, kBandTol);
  if (st == 1) return 2;
  if (st != 0) return 4;
  return 0;
}
}  // namespace

i32 SZN_DIVIDE_BAND(f64* P, i32& n, i32 nmax, const i32* B, i32 countB, const i32* A, i32 countA,
                    const f64* bulges, f64 L, i32 sflag, f64 sx, f64 sy, i32 eflag, f64 ex, f64 ey,
                    i32& F, BandEdges edges, FacePolygons polys) {
  return divide_band(P, n, nmax, B, countB, A, countA, bulges, L, sflag, sx, sy, eflag, ex, ey, F,
                     edges, polys, true);
}

i32 SZN_DIVIDE_BAND_plain(f64* P, i32& n, i32 nmax, const i32* B, i32 countB, const i32* A,
                          i32 countA, const f64* bulges, f64 L, i32 sflag, f64 sx, f64 sy,
                          i32 eflag, f64 ex, f64 ey, i32& F, BandEdges edges, FacePolygons polys) {
  return divide_band(P, n, nmax, B, countB, A, countA, bulges, L, sflag, sx, sy, eflag, ex, ey, F,
                     edges, polys, false);
}

}  // namespace tarvik
