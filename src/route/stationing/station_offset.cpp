// Stations and offsets of points against a route: which elements' end
// normals enclose a point, its foot on such an element, and the nearest of
// them per point, found through a tree of element boxes.
#include "route/stationing/station_offset.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "alignment/kernel/kernel.hpp"
#include "base/scratch.hpp"
#include "planar/planar.hpp"
#include "route/min_heap.hpp"
#include "route/stationing/elements.hpp"

namespace tarvik {

namespace {

constexpr f64 kNormalReach = 1000.0;  // far point of an end normal, left of travel
constexpr f64 kUntaken = 1000000.0;   // the offset of a row no element takes (before negation)
// A piece's box is widened so that every foot, end point and on-circle point
// the projection may answer lies in it: the arc tests accept points 0.001
// off the arc, and rounding grows with the coordinates.
constexpr f64 kBoxPad = 0.005;
constexpr f64 kBoxPadRelative = 1e-9;
constexpr i32 kLeafPieces = 4;  // pieces per leaf of the box tree

// One element, or one half of an arc of more than half a circle, with its end
// normals and its station along the route.
struct Piece {
  i32 kind = 1;
  f64 x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  f64 bulge = 0, cx = 0, cy = 0;
  f64 rec[7] = {};
  f64 vx = 0, vy = 0;
  f64 n1x = 0, n1y = 0, n2x = 0, n2y = 0, k1 = 0, b1 = 0, k2 = 0, b2 = 0;
  f64 S0 = 0, L = 0;
  i32 index = 0;  // its place in route order, from 1 (the later one wins a tie)
};

struct Box {
  f64 xmin, ymin, xmax, ymax;
};

constexpr f64 kInf = std::numeric_limits<f64>::infinity();
constexpr Box kEmptyBox{kInf, kInf, -kInf, -kInf};
constexpr Box kWholePlane{-kInf, -kInf, kInf, kInf};

void set_normals(Piece& p) {
  switch (p.kind) {
    case 2:
      if (p.bulge > 0.0) {  // counter-clockwise: both normals run to the centre
        p.n1x = p.n2x = p.cx;
        p.n1y = p.n2y = p.cy;
      } else {  // clockwise: out from the centre through each end
        PLN_POINT_ALONG(p.cx, p.cy, p.x1, p.y1, PLN_DIST(p.cx, p.cy, p.x1, p.y1) + kNormalReach,
                        p.n1x, p.n1y);
        PLN_POINT_ALONG(p.cx, p.cy, p.x2, p.y2, PLN_DIST(p.cx, p.cy, p.x2, p.y2) + kNormalReach,
                        p.n2x, p.n2y);
      }
      break;
    case 3:
      PLN_OFFSET_LEFT(p.x1, p.y1, p.vx, p.vy, kNormalReach, p.n1x, p.n1y);
      PLN_OFFSET_RIGHT(p.x2, p.y2, p.vx, p.vy, kNormalReach, p.n2x, p.n2y);
      break;
    default:
      PLN_OFFSET_LEFT(p.x1, p.y1, p.x2, p.y2, kNormalReach, p.n1x, p.n1y);
      PLN_OFFSET_RIGHT(p.x2, p.y2, p.x1, p.y1, kNormalReach, p.n2x, p.n2y);
      break;
  }
  PLN_LINE_KB(p.x1, p.y1, p.n1x, p.n1y, p.k1, p.b1);
  PLN_LINE_KB(p.x2, p.y2, p.n2x, p.n2y, p.k2, p.b2);
}

// The pieces of element e starting at station S0: one, or the two halves of
// an arc of more than half a circle (each of its own bulge). Returns their
// number.
i32 element_pieces(const RouteElement& e, f64 S0, Piece* out) {
  Piece p;
  p.kind = e.kind;
  p.x1 = e.x1;
  p.y1 = e.y1;
  p.x2 = e.x2;
  p.y2 = e.y2;
  p.bulge = e.bulge;
  p.cx = e.cx;
  p.cy = e.cy;
  for (i32 k = 0; k < 7; ++k) p.rec[k] = e.rec[k];
  p.vx = e.vx;
  p.vy = e.vy;
  p.S0 = S0;
  p.L = e.L;
  if (e.kind != 2 || e.halves != 2) {
    set_normals(p);
    out[0] = p;
    return 1;
  }
  const f64 h = std::tan(std::atan(std::fabs(e.bulge)) / 2.0);
  p.bulge = e.bulge > 0.0 ? h : 0.0 - h;
  Piece q = p;
  p.x2 = e.mx;
  p.y2 = e.my;
  p.L = CIR_ARC_LENGTH_CHORD(e.R, e.x1, e.y1, e.mx, e.my);
  q.x1 = e.mx;
  q.y1 = e.my;
  q.L = CIR_ARC_LENGTH_CHORD(e.R, e.mx, e.my, e.x2, e.y2);
  q.S0 = S0 + p.L;
  set_normals(p);
  set_normals(q);
  out[0] = p;
  out[1] = q;
  return 2;
}

// The candidate of piece p for the point Q: station s from the piece's start
// and offset d, positive left of travel. False when the piece does not take
// the point.
bool piece_candidate(const Piece& p, f64 qx, f64 qy, f64 TOL, f64& s, f64& d) {
  const i32 c = RTE_PROJECT_KIND(p.x1, p.y1, p.n1x, p.n1y, p.k1, p.b1, p.x2, p.y2, p.n2x, p.n2y,
                                 p.k2, p.b2, qx, qy, TOL);
  switch (c) {
    case 11:
    case 12:  // on the start normal: negative beyond P1 from N1
      s = 0.0;
      d = PLN_DIST(p.x1, p.y1, qx, qy);
      if (PLN_EQ_TOL(PLN_DIST(p.x1, p.y1, p.n1x, p.n1y) + d, PLN_DIST(qx, qy, p.n1x, p.n1y), TOL))
        d = -d;
      return true;
    case 21:
    case 22:  // on the end normal
      s = p.L;
      d = PLN_DIST(p.x2, p.y2, qx, qy);
      if (PLN_EQ_TOL(PLN_DIST(p.x2, p.y2, p.n2x, p.n2y) + d, PLN_DIST(qx, qy, p.n2x, p.n2y), TOL))
        d = -d;
      return true;
    case 1: {
      f64 fx = 0.0, fy = 0.0;
      return RTE_PROJECT_ON_ELEMENT(p.x1, p.y1, p.x2, p.y2, p.kind, qx, qy, TOL, p.cx, p.cy,
                                    p.bulge, p.rec[0], p.rec[1], p.rec[2], p.rec[3], p.rec[4],
                                    p.rec[5], p.rec[6], fx, fy, s, d) == 1;
    }
    default:
      return false;
  }
}

// The rows' start values, and their last step: every offset negated.
void rows_start(const Mat<f64>& rows, i32 NROWS, f64 NULLV) {
  for (i32 j = 1; j <= NROWS; ++j) {
    rows(3, j) = NULLV;
    rows(4, j) = kUntaken;
  }
}

void add_point(Box& b, f64 x, f64 y) {
  b.xmin = std::fmin(b.xmin, x);
  b.ymin = std::fmin(b.ymin, y);
  b.xmax = std::fmax(b.xmax, x);
  b.ymax = std::fmax(b.ymax, y);
}

// A box holding every point piece_candidate may measure an offset to: the
// straight's ends; an arc's ends and their chord moved out to the arc's
// middle (a half circle at most); the clothoid's ends and the meeting point
// of its end tangents (it turns one way through less than half a turn).
// Unbounded when a value is not finite.
Box piece_box(const Piece& p) {
  Box b = kEmptyBox;
  add_point(b, p.x1, p.y1);
  add_point(b, p.x2, p.y2);
  if (p.kind == 2) {
    const f64 half = 2.0 * std::atan(std::fabs(p.bulge));
    f64 ax = 0.0, ay = 0.0;
    if (p.bulge > 0.0) {
      PLN_ROTATE_CCW(p.cx, p.cy, p.x1, p.y1, half, ax, ay);
    } else {
      PLN_ROTATE_CW(p.cx, p.cy, p.x1, p.y1, half, ax, ay);
    }
    const f64 sx = ax - (p.x1 + p.x2) / 2.0, sy = ay - (p.y1 + p.y2) / 2.0;
    add_point(b, p.x1 + sx, p.y1 + sy);
    add_point(b, p.x2 + sx, p.y2 + sy);
  } else if (p.kind == 3) {
    f64 tx = 0.0, ty = 0.0, ex = 0.0, ey = 0.0;
    if (ELM_TANGENT_VERTEX(p.rec[0], p.rec[1], p.rec[2], p.rec[3], p.rec[4], p.rec[5], p.rec[6], 0.0,
                           tx, ty) != 0)
      return kWholePlane;
    CLO_END_POINT(p.rec[0], p.rec[1], p.rec[2], p.rec[3], p.rec[4], p.rec[3] + p.rec[5],
                  p.rec[4] + p.rec[6], 0.0, ex, ey);
    add_point(b, tx, ty);
    add_point(b, ex, ey);
  }
  if (!(std::isfinite(b.xmin) && std::isfinite(b.ymin) && std::isfinite(b.xmax) &&
        std::isfinite(b.ymax)))
    return kWholePlane;
  const f64 big = std::fmax(std::fmax(std::fabs(b.xmin), std::fabs(b.xmax)),
                            std::fmax(std::fabs(b.ymin), std::fabs(b.ymax)));
  const f64 pad = kBoxPad + kBoxPadRelative * big;
  return Box{b.xmin - pad, b.ymin - pad, b.xmax + pad, b.ymax + pad};
}

Box box_union(const Box& a, const Box& b) {
  return Box{std::fmin(a.xmin, b.xmin), std::fmin(a.ymin, b.ymin), std::fmax(a.xmax, b.xmax),
             std::fmax(a.ymax, b.ymax)};
}

// Z-order keys of points over a box: their cells of a 65536 x 65536 grid
// (clamped; every point gets 0 when the box is not finite) with the bits of
// x and y interleaved.
class ZFrame {
 public:
  explicit ZFrame(const Box& b) : x0_(b.xmin), y0_(b.ymin) {
    const bool finite = std::isfinite(b.xmin) && std::isfinite(b.ymin) && std::isfinite(b.xmax) &&
                        std::isfinite(b.ymax);
    const f64 w = finite ? std::fmax(b.xmax - b.xmin, b.ymax - b.ymin) : 0.0;
    scale_ = w > 0.0 && std::isfinite(w) ? 65535.0 / w : 0.0;
  }
  std::uint64_t key(f64 x, f64 y) const {
    const std::uint32_t cx = cell((x - x0_) * scale_), cy = cell((y - y0_) * scale_);
    std::uint64_t k = 0;
    for (i32 b = 0; b < 16; ++b)
      k |= static_cast<std::uint64_t>(((cx >> b) & 1u) | (((cy >> b) & 1u) << 1)) << (2 * b);
    return k;
  }

 private:
  static std::uint32_t cell(f64 c) {
    if (!(c > 0.0)) return 0;
    return c >= 65535.0 ? 65535u : static_cast<std::uint32_t>(c);
  }
  f64 x0_, y0_, scale_ = 0.0;
};

f64 box_distance(const Box& b, f64 x, f64 y) {
  const f64 dx = std::fmax(std::fmax(b.xmin - x, x - b.xmax), 0.0);
  const f64 dy = std::fmax(std::fmax(b.ymin - y, y - b.ymax), 0.0);
  if (dx == kInf || dy == kInf) return kInf;
  return std::sqrt(dx * dx + dy * dy);
}

// A node of the box tree waiting to be visited, by the distance of its box.
struct Visit {
  f64 dist;
  i64 node;
};

// The nearest piece of a row: the one of smallest |d| (at most the start
// offset), the later one on a tie.
struct Best {
  f64 abs_d = kUntaken;
  i32 piece = 0;
  f64 station = 0.0;
  f64 d = 0.0;

  void offer(i32 k, const Piece& p, f64 s, f64 dk) {
    const f64 a = std::fabs(dk);
    if (a < abs_d || (a == abs_d && k > piece)) {
      abs_d = a;
      piece = k;
      station = p.S0 + s;
      d = dk;
    }
  }
};

// The distance dd of Q from its foot as an offset, positive left of the line
// A -> B: 0 within TOL, negated when Q lies right of it.
f64 offset_beside(f64 ax, f64 ay, f64 bx, f64 by, f64 qx, f64 qy, f64 dd, f64 TOL) {
  if (PLN_EQ_TOL(dd, 0.0, TOL)) return 0.0;
  f64 k = 0.0, b = 0.0;
  PLN_LINE_KB(ax, ay, bx, by, k, b);
  return PLN_SIDE_OF_SEG(ax, ay, bx, by, k, b, qx, qy, TOL) == 1 ? -dd : dd;
}

}  // namespace

i32 RTE_PROJECT_KIND(f64 x1, f64 y1, f64 n1x, f64 n1y, f64 k1, f64 b1, f64 x2, f64 y2, f64 n2x,
                     f64 n2y, f64 k2, f64 b2, f64 qx, f64 qy, f64 TOL) {
  const i32 a = PLN_SIDE_OF_SEG(x1, y1, n1x, n1y, k1, b1, qx, qy, TOL);
  if (a == 0) return 0;
  const i32 b = PLN_SIDE_OF_SEG(x2, y2, n2x, n2y, k2, b2, qx, qy, TOL);
  if (b == 1) return 0;
  if (a == 1) return b == 2 ? 22 : 1;
  if (b != 2) return 11;
  return PLN_DIST2(qx, qy, x2, y2) < PLN_DIST2(qx, qy, x1, y1) ? 21 : 12;
}

i32 RTE_PROJECT_ON_ELEMENT(f64 x1, f64 y1, f64 x2, f64 y2, i32 kind, f64 qx, f64 qy, f64 TOL, f64 cx,
                           f64 cy, f64 bulge, f64 R1, f64 R2, f64 L, f64 X, f64 Y, f64 DX, f64 DY,
                           f64& fx, f64& fy, f64& s, f64& d) {
  f64 ux = x1, uy = y1;
  switch (kind) {
    case 2: {
      f64 dist = 0.0;
      if (CIR_ARC_NEAREST(x1, y1, x2, y2, bulge, qx, qy, ux, uy, dist) == 0) return 0;
      const f64 r = PLN_DIST(cx, cy, x1, y1);
      f64 dd = PLN_DIST(qx, qy, ux, uy);
      // w: Q within the box of the segment from the foot to the centre, on
      // the centre's side.
      const i32 w = PLN_BBOX_TEST(ux, uy, cx, cy, qx, qy, TOL);
      f64 R = r;
      if (bulge > 0.0) {
        R = 0.0 - r;
        if (w == 0) dd = -dd;
      } else if (w != 0) {
        dd = -dd;
      }
      fx = ux;
      fy = uy;
      s = CIR_ARC_LENGTH_CHORD(R, x1, y1, ux, uy);
      d = dd;
      return 1;
    }
    case 3: {
      f64 feet[6] = {};
      const i32 n = CLO_NEAREST_TO(R1, R2, L, X, Y, DX, DY, 0.0, qx, qy, feet);
      if (n < 1) return 0;
      const Mat<const f64> f(feet, 2, 3);
      ux = f(1, 1);
      uy = f(2, 1);
      f64 dd = PLN_DIST(qx, qy, ux, uy);
      for (i32 k = 2; k <= n && k <= 3; ++k) {
        const f64 dk = PLN_DIST(qx, qy, f(1, k), f(2, k));
        if (dk < dd) {
          dd = dk;
          ux = f(1, k);
          uy = f(2, k);
        }
      }
      f64 st = 0.0;
      if (CLO_STATION_OF_POINT(R1, R2, L, X, Y, DX, DY, 0.0, ux, uy, st) != 0) return 0;
      fx = ux;
      fy = uy;
      s = st;
      d = offset_beside(x1, y1, ux, uy, qx, qy, dd, TOL);
      return 1;
    }
    default: {
      PLN_FOOT(x1, y1, x2, y2, qx, qy, ux, uy);
      fx = ux;
      fy = uy;
      s = PLN_DIST(x1, y1, ux, uy);
      d = offset_beside(x1, y1, x2, y2, qx, qy, PLN_DIST(qx, qy, ux, uy), TOL);
      return 1;
    }
  }
}

void RTE_KEEP_NEAREST(f64* ROWS, i32 j, f64 S0, f64 s, f64 d) {
  const Mat<f64> rows(ROWS, 4, kUnknownCount);
  if (std::fabs(d) <= std::fabs(rows(4, j))) {
    rows(4, j) = d;
    rows(3, j) = S0 + s;
  }
}

i32 RTE_STATION_OFFSET_plain(const f64* V, i32 NV, f64* ROWS, i32 NROWS, f64 NULLV, f64 TOL) {
  if (NROWS <= 0) return 0;
  const Mat<f64> rows(ROWS, 4, NROWS);
  rows_start(rows, NROWS, NULLV);
  f64 ox = 0.0, oy = 0.0;
  RTE_LOCAL_ORIGIN(V, NV, ox, oy);
  f64 S0 = 0.0;
  RouteElement e;
  Piece pieces[2];
  for (i32 i = 1; i <= NV - 1; ++i) {
    RTE_ELEMENT_GEOMETRY(V, NV, i, NULLV, ox, oy, e);
    const i32 np = element_pieces(e, S0, pieces);
    for (i32 k = 0; k < np; ++k) {
      for (i32 j = 1; j <= NROWS; ++j) {
        f64 s = 0.0, d = 0.0;
        if (piece_candidate(pieces[k], rows(1, j) - ox, rows(2, j) - oy, TOL, s, d))
          RTE_KEEP_NEAREST(ROWS, j, pieces[k].S0, s, d);
      }
    }
    S0 = S0 + e.L;
  }
  for (i32 j = 1; j <= NROWS; ++j) rows(4, j) = -rows(4, j);
  return 0;
}

i32 RTE_STATION_OFFSET(const f64* V, i32 NV, f64* ROWS, i32 NROWS, f64 NULLV, f64 TOL) {
  if (NROWS <= 0) return 0;
  const i64 ne = NV > 1 ? static_cast<i64>(NV) - 1 : 0;
  // The pieces in route order (at most two an element) with their boxes.
  Scratch<Piece> route(2 * ne);
  Scratch<Box> route_box(2 * ne);
  if (!route.ok() || !route_box.ok()) return RTE_STATION_OFFSET_plain(V, NV, ROWS, NROWS, NULLV, TOL);
  f64 ox = 0.0, oy = 0.0;
  RTE_LOCAL_ORIGIN(V, NV, ox, oy);
  i64 np = 0;
  f64 S0 = 0.0;
  RouteElement e;
  for (i32 i = 1; i <= NV - 1; ++i) {
    RTE_ELEMENT_GEOMETRY(V, NV, i, NULLV, ox, oy, e);
    np += element_pieces(e, S0, route.data() + np);
    S0 = S0 + e.L;
  }
  Box all = kEmptyBox;
  for (i64 k = 0; k < np; ++k) {
    route[k].index = static_cast<i32>(k + 1);
    route_box[k] = piece_box(route[k]);
    all = box_union(all, route_box[k]);
  }
  const ZFrame frame(all);
  // The pieces again in Z order of their boxes' centres, so that a leaf of
  // the tree holds pieces near each other even where the route comes back
  // on itself; and a complete binary tree of boxes over leaves of
  // kLeafPieces of them (heap order, root 1).
  Scratch<std::uint64_t> zkey(np);
  Scratch<Piece> pieces(np);
  const i64 nleaves = (np + kLeafPieces - 1) / kLeafPieces;
  i64 m = 1;
  while (m < nleaves) m *= 2;
  Scratch<Box> tree(2 * m);
  Scratch<Visit> heap(2 * m);
  if (!zkey.ok() || !pieces.ok() || !tree.ok() || !heap.ok())
    return RTE_STATION_OFFSET_plain(V, NV, ROWS, NROWS, NULLV, TOL);
  for (i64 k = 0; k < np; ++k) {
    const Box& b = route_box[k];
    zkey[k] = frame.key((b.xmin + b.xmax) / 2.0, (b.ymin + b.ymax) / 2.0) << 32 |
              static_cast<std::uint64_t>(k);
  }
  std::sort(zkey.data(), zkey.data() + np);
  for (i64 b = 0; b < m; ++b) {
    Box box = kEmptyBox;
    for (i64 k = b * kLeafPieces; k < np && k < (b + 1) * kLeafPieces; ++k) {
      const i64 from = static_cast<i64>(zkey[k] & 0xffffffffu);
      pieces[k] = route[from];
      box = box_union(box, route_box[from]);
    }
    tree[m + b] = box;
  }
  for (i64 k = m - 1; k >= 1; --k) tree[k] = box_union(tree[2 * k], tree[2 * k + 1]);
  const Mat<f64> rows(ROWS, 4, NROWS);
  // Rows are visited in Z order too, so that consecutive rows meet the same
  // pieces and nodes; each row's answer does not depend on the order.
  Scratch<std::uint64_t> order(NROWS);
  if (order.ok()) {
    for (i32 j = 1; j <= NROWS; ++j)
      order[j - 1] = frame.key(rows(1, j) - ox, rows(2, j) - oy) << 32 | static_cast<std::uint64_t>(j);
    std::sort(order.data(), order.data() + NROWS);
  }
  for (i32 t = 1; t <= NROWS; ++t) {
    const i32 j = order.ok() ? static_cast<i32>(order[t - 1] & 0xffffffffu) : t;
    const f64 qx = rows(1, j) - ox, qy = rows(2, j) - oy;
    Best best;
    const auto offer = [&](i64 k) {
      f64 s = 0.0, d = 0.0;
      if (piece_candidate(pieces[k], qx, qy, TOL, s, d))
        best.offer(pieces[k].index, pieces[k], s, d);
    };
    if (!(std::isfinite(qx) && std::isfinite(qy))) {
      for (i64 k = 0; k < np; ++k) offer(k);
    } else {
      // Best first: the node of the nearest box next; once that box lies
      // farther than the best offset so far, no piece left could take the
      // row (an equally near one still could: it would win the tie).
      detail::MinHeap<Visit> queue(heap.data());
      const auto push = [&](i64 node) {
        const f64 dist = box_distance(tree[node], qx, qy);
        if (dist <= best.abs_d) queue.push(Visit{dist, node});
      };
      push(1);
      while (queue.size() > 0 && queue.top().dist <= best.abs_d) {
        const i64 node = queue.top().node;
        queue.pop();
        if (node >= m) {
          const i64 b = node - m;
          for (i64 q = b * kLeafPieces; q < np && q < (b + 1) * kLeafPieces; ++q) offer(q);
        } else {
          push(2 * node);
          push(2 * node + 1);
        }
      }
    }
    if (best.piece == 0) {
      rows(3, j) = NULLV;
      rows(4, j) = -kUntaken;
    } else {
      rows(3, j) = best.station;
      rows(4, j) = -best.d;
    }
  }
  return 0;
}

}  // namespace tarvik
