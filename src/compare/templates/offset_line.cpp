// Offset line of a ring list.
#include "compare/templates/offset_line.hpp"

#include <cmath>

#include "planar/planar.hpp"
#include "tin/tin.hpp"

namespace tarvik {

namespace {

i32 g_parts[2 * kTplOffsetParts];

struct Xy {
  f64 x = 0.0, y = 0.0;
};

// The far point on the bisector of the vertex at position pos of the part
// first..last (closed when its ends are equal).
Xy edge_point(const PointView<f64>& p, const Vec<const i32>& l, i32 first, i32 last, i32 pos,
              f64 dist, f64 tol) {
  const bool closed = l(first) == l(last);
  i32 h = 0, g = 0;
  const i32 v = l(pos);
  if (pos == first) {
    h = closed ? l(last - 1) : v;
    g = l(first + 1);
  } else if (pos == last) {
    h = l(last - 1);
    g = closed ? l(first + 1) : v;
  } else {
    h = l(pos - 1);
    g = l(pos + 1);
  }
  Xy r;
  TPL_OFFSET_POINT(p.x(g), p.y(g), p.x(v), p.y(v), p.x(h), p.y(h), dist, r.x, r.y, tol);
  return r;
}

// Enters (x, y) in the table: status 1 when it is full.
i32 enter(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32& N, i32 NMAX, f64 x, f64 y, f64 tol,
          i32& k) {
  PTB_FIND_OR_ADD(PT, LD, IX, IY, IZ, N, NMAX, x, y, kNoValue, tol, k);
  return k < 1 ? 1 : 0;
}

// Meets line (a, b, c) with the line through P and Q; false when they are
// parallel or one of them is no line.
bool meet(f64 a, f64 b, f64 c, f64 px, f64 py, f64 qx, f64 qy, f64& x, f64& y) {
  f64 a2 = 0.0, b2 = 0.0, c2 = 0.0;
  PLN_LINE_ABC(px, py, qx, qy, a2, b2, c2);
  i32 flag = 0;
  PLN_LINES_MEET_ABC(a, b, c, a2, b2, c2, flag, x, y);
  return flag == 0;
}

}  // namespace

void TPL_OFFSET_POINT(f64 gx, f64 gy, f64 lx, f64 ly, f64 hx, f64 hy, f64 dist, f64& x, f64& y,
                      f64 tol) {
  f64 g2x = gx, g2y = gy, h2x = hx, h2y = hy;
  if (PLN_SAME_POINT(lx, ly, gx, gy, tol, tol) == 0 &&
      PLN_SAME_POINT(lx, ly, hx, hy, tol, tol) == 0) {
    PLN_POINT_ALONG(lx, ly, gx, gy, kTplChordDistance, g2x, g2y);
    PLN_POINT_ALONG(lx, ly, hx, hy, kTplChordDistance, h2x, h2y);
  }
  PLN_OFFSET_RIGHT_AT(g2x, g2y, h2x, h2y, dist, x, y, lx, ly);
}

void TPL_SEGMENTS_MEET(f64 ax1, f64 ay1, f64 ax2, f64 ay2, f64 bx1, f64 by1, f64 bx2, f64 by2,
                       i32& code, f64& x, f64& y) {
  code = 0;
  // The lines in the frame of A1 (intercepts on absolute coordinates carry
  // the slope times the coordinates), the meeting point moved back.
  f64 k1 = 0.0, b1 = 0.0, k2 = 0.0, b2 = 0.0;
  PLN_LINE_KB(0.0, 0.0, ax2 - ax1, ay2 - ay1, k1, b1);
  PLN_LINE_KB(bx1 - ax1, by1 - ay1, bx2 - ax1, by2 - ay1, k2, b2);
  const f64 axl = std::fmin(ax1, ax2), axh = std::fmax(ax1, ax2);
  const f64 ayl = std::fmin(ay1, ay2), ayh = std::fmax(ay1, ay2);
  const f64 bxl = std::fmin(bx1, bx2), bxh = std::fmax(bx1, bx2);
  const f64 byl = std::fmin(by1, by2), byh = std::fmax(by1, by2);
  if (axl > bxh || bxl > axh || ayl > byh || byl > ayh) return;
  i32 flag = 0;
  f64 xl = 0.0, yl = 0.0;
  PLN_LINES_MEET_KB(k1, b1, k2, b2, flag, xl, yl);
  if (flag == 2) {
    code = -1;
    return;
  }
  if (flag != 1) return;
  x = ax1 + xl;
  y = ay1 + yl;
  if (x >= axl && x <= axh && y >= ayl && y <= ayh && x >= bxl && x <= bxh && y >= byl && y <= byh)
    code = 10;
}

namespace {

// TPL_OFFSET_CORNER in the frame of its first point.
void offset_corner(f64 x1, f64 y1, f64 x2, f64 y2, f64 fx1, f64 fy1, f64 fx2, f64 fy2, f64 d, f64& cx,
                   f64& cy, f64& sx, f64& sy, i32& flag, f64 tol) {
  flag = 0;
  f64 q1x = 0.0, q1y = 0.0, q2x = 0.0, q2y = 0.0;
  PLN_OFFSET_LEFT(x1, y1, x2, y2, d, q1x, q1y);
  PLN_TRANSLATE_BY(x1, y1, x2, y2, q1x, q1y, q2x, q2y);
  f64 a0 = 0.0, b0 = 0.0, c0 = 0.0;
  PLN_LINE_ABC(q1x, q1y, q2x, q2y, a0, b0, c0);
  // A bisector along the offset line (the part turns back on itself there)
  // cuts it nowhere: the perpendicular offset of that end stands in.
  if (!meet(a0, b0, c0, x1, y1, fx1, fy1, cx, cy)) {
    cx = q1x;
    cy = q1y;
  }
  if (!meet(a0, b0, c0, x2, y2, fx2, fy2, sx, sy)) {
    sx = q2x;
    sy = q2y;
  }
  if (PLN_SAME_POINT(cx, cy, sx, sy, tol, tol) == 1) {
    flag = 1;
    return;
  }
  f64 a1 = 0.0, b1 = 0.0, c1 = 0.0;
  PLN_LINE_ABC(x1, y1, cx, cy, a1, b1, c1);
  f64 mx = 0.0, my = 0.0;
  if (!meet(a1, b1, c1, x2, y2, sx, sy, mx, my)) return;
  i32 code = 0;
  f64 x = 0.0, y = 0.0;
  TPL_SEGMENTS_MEET(x1, y1, cx, cy, x2, y2, sx, sy, code, x, y);
  if (code == 0) return;
  if (code == 10) {
    mx = x;
    my = y;
  }
  // The segment is too short for the offset: the two bisector pieces cross
  // before the offset line, whose stretch collapses to where the bisector
  // of the angle C, M, S meets it.
  f64 tx = 0.0, ty = 0.0;
  TPL_OFFSET_POINT(sx, sy, mx, my, cx, cy, kTplFarDistance, tx, ty, tol);
  f64 a2 = 0.0, b2 = 0.0, c2 = 0.0;
  PLN_LINE_ABC(cx, cy, sx, sy, a2, b2, c2);
  f64 nx = cx, ny = cy;
  if (meet(a2, b2, c2, mx, my, tx, ty, nx, ny)) {
    cx = nx;
    cy = ny;
  }
  sx = cx;
  sy = cy;
  flag = 1;
}

}  // namespace

void TPL_OFFSET_CORNER(f64 x1, f64 y1, f64 x2, f64 y2, f64 fx1, f64 fy1, f64 fx2, f64 fy2, f64 d,
                       f64& cx, f64& cy, f64& sx, f64& sy, i32& flag, f64 tol) {
  // The corner in the frame of P1: the lines it meets would carry the
  // coordinates' size in their constants.
  offset_corner(0.0, 0.0, x2 - x1, y2 - y1, fx1 - x1, fy1 - y1, fx2 - x1, fy2 - y1, d, cx, cy, sx, sy,
                flag, tol);
  cx += x1;
  cy += y1;
  sx += x1;
  sy += y1;
}

void TPL_OFFSET_PARTS(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32& N, i32 NMAX, const i32* RL,
                      i32 NRL, f64 d, i32* OFF, i32& NOFF, i32 CAP, i32& status, f64 tol) {
  status = 0;
  NOFF = 0;
  i32 nparts = 0, flag = 0;
  LST_SPLIT_PARTS(RL, NRL, g_parts, nparts, kTplOffsetParts, flag);
  if (flag != 0) {
    status = 3;
    return;
  }
  const PointView<f64> p(PT, LD, IX, IY, IZ);
  const Vec<const i32> l(RL, NRL < 0 ? 0 : NRL);
  const Vec<i32> off(OFF, CAP < 0 ? 0 : CAP);
  const Mat<const i32> parts(g_parts, 2, kTplOffsetParts);
  auto append = [&](i32 k) {
    if (NOFF >= CAP) return false;
    off(++NOFF) = k;
    return true;
  };
  for (i32 j = 1; j <= nparts; ++j) {
    const i32 first = parts(1, j), last = parts(2, j);
    if (last - first >= 1) {
      // The first segment.
      Xy f1 = edge_point(p, l, first, last, first, kTplFarDistance, tol);
      Xy f = edge_point(p, l, first, last, first + 1, kTplFarDistance, tol);
      const i32 a = l(first), b = l(first + 1);
      f64 cx = 0.0, cy = 0.0, sx = 0.0, sy = 0.0;
      i32 collapsed = 0, k = 0;
      TPL_OFFSET_CORNER(p.x(a), p.y(a), p.x(b), p.y(b), f1.x, f1.y, f.x, f.y, d, cx, cy, sx, sy,
                        collapsed, tol);
      if (enter(PT, LD, IX, IY, IZ, N, NMAX, cx, cy, tol, k) != 0) {
        status = 1;
        return;
      }
      if (!append(k)) {
        status = 2;
        return;
      }
      if (collapsed == 0) {
        if (enter(PT, LD, IX, IY, IZ, N, NMAX, sx, sy, tol, k) != 0) {
          status = 1;
          return;
        }
        if (!append(k)) {
          status = 2;
          return;
        }
      }
      // The following segments, each from the far point of its start.
      for (i32 i = first + 1; i <= last - 1; ++i) {
        const Xy fi = f;
        f = edge_point(p, l, first, last, i + 1, kTplFarDistance, tol);
        const i32 u = l(i), v = l(i + 1);
        TPL_OFFSET_CORNER(p.x(u), p.y(u), p.x(v), p.y(v), fi.x, fi.y, f.x, f.y, d, cx, cy, sx, sy,
                          collapsed, tol);
        if (enter(PT, LD, IX, IY, IZ, N, NMAX, cx, cy, tol, k) != 0) {
          status = 1;
          return;
        }
        if (NOFF >= CAP) {
          status = 2;
          return;
        }
        if (collapsed == 1) {
          if (NOFF >= 1) off(NOFF) = k;
          continue;
        }
        if (enter(PT, LD, IX, IY, IZ, N, NMAX, sx, sy, tol, k) != 0) {
          status = 1;
          return;
        }
        if (!append(k)) {
          status = 2;
          return;
        }
      }
    }
    if (!append(0)) {
      status = 2;
      return;
    }
  }
  if (NOFF > 0 && off(NOFF) == 0) --NOFF;
}

void TPL_OFFSET_BOUNDARY(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32& N, i32 NMAX, i32* RL,
                         i32& NRL, i32 CAP, f64 d, i32* OFF, i32& NOFF, i32& status, f64 tol) {
  status = 0;
  NOFF = 0;
  i32 st = 0;
  TIN_RING_FILL(RL, NRL, CAP, OFF, st);
  if (st != 0) {
    status = 2;
    return;
  }
  TPL_OFFSET_PARTS(PT, LD, IX, IY, IZ, N, NMAX, RL, NRL, d, OFF, NOFF, CAP, status, tol);
}

}  // namespace tarvik
