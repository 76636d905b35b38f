// Common tangent lines of circles and elements.
//
// Two circles are solved in closed form. For an element the scans walk it
// at whole stations, classify the element's tangent line at each against
// the other object (touching, missing, cutting or crossing it) and bisect
// the station wherever the class changes between missing and cutting.
// Stations never leave the element: the station after a touching one or a
// bisection, and the upper end of the last bracket, are clamped to its end.
#include "alignment/tangent/element/common_tangents.hpp"

#include <algorithm>
#include <cmath>

#include "planar/planar.hpp"

namespace tarvik {

namespace {

constexpr f64 kFarPoints = 1000.0;  // half-size of the square that gives the line's far points

struct Pts {
  f64 x1 = 0.0, y1 = 0.0, x2 = 0.0, y2 = 0.0;
};

// Appends a segment; false (nothing written) when the list is full.
bool append(f64* segments, i32& n, i32 capacity, const Pts& p) {
  if (n >= capacity) return false;
  ++n;
  const Mat<f64> t(segments, 4, capacity);
  t(1, n) = p.x1;
  t(2, n) = p.y1;
  t(3, n) = p.x2;
  t(4, n) = p.y2;
  return true;
}

// The point and tangent vector of the element at station s; false when the
// evaluator refuses the element or gives no usable tangent line there (a
// point or tangent that is not finite, or a tangent of length 0, as for
// elements of length 0 or close to it).
bool station_frame(f64 R1, f64 R2, f64 L, f64 X, f64 Y, f64 DX, f64 DY, f64 D, f64 s, f64& px,
                   f64& py, f64& tx, f64& ty) {
  f64 R = 0.0, kx = 0.0, ky = 0.0;
  if (CLO_OFFSET_AT_B(R1, R2, L, X, Y, DX, DY, D, s, px, py, R, kx, ky, tx, ty) != 0) return false;
  return std::isfinite(px) && std::isfinite(py) && std::isfinite(tx) && std::isfinite(ty) &&
         (tx != 0.0 || ty != 0.0);
}

// Stations a scan visits at most: every pass moves the reference on by one
// step (or ends), and the stations are clamped to send.
i32 scan_passes(f64 s0, f64 send, f64 step) {
  const f64 k = (send - s0) / step;
  if (!(k >= 0.0)) return 4;
  return k < 1e9 ? static_cast<i32>(k) + 4 : 1000000004;
}

// The common scan. test(s, pts) gives the state of station s (negative: the
// element cannot be evaluated); hit is the touching state; changes(a, b)
// says whether the states of two stations call for a bisection;
// refine(a, b, sa, sb) bisects and appends at most one segment (false when
// the list was full).
template <class Test, class Changes, class Refine>
i32 scan(f64 s0, f64 send, f64 step, f64 tol, i32 hit, f64* segments, i32& n, i32 capacity,
         Test test, Changes changes, Refine refine) {
  n = 0;
  if (!(tol > 0.0) || !(step > 0.0)) return 0;
  auto next = [&](f64 s) { return std::min(send, s + step); };
  Pts pts;
  f64 s = s0;
  i32 prev = test(s, pts);
  if (prev < 0) return 0;
  if (prev == hit) {
    if (!append(segments, n, capacity, pts)) return 1;
    if (PLN_EQ_TOL(s, send, tol) == 1) return 0;
    s = next(s);
    prev = test(s, pts);
  }
  f64 p = s;
  const i32 passes = scan_passes(s0, send, step);
  for (i32 pass = 0; pass < passes; ++pass) {
    const f64 u = p + step;
    s = std::min(send, u);
    const i32 cur = test(s, pts);
    if (cur < 0) return 0;
    if (cur == hit) {
      if (!append(segments, n, capacity, pts)) return 1;
      if (PLN_EQ_TOL(s, send, tol) == 1) return 0;
      s = next(s);
      prev = test(s, pts);
      p = s;
    } else if (changes(prev, cur)) {
      if (!refine(p, s, prev, cur)) return 1;
      if (s + step > send) return 0;
      s = s + step;
      prev = test(s, pts);
      p = s;
    } else {
      prev = cur;
      p = u;
      if (PLN_EQ_TOL(s, send, tol) == 1) return 0;
    }
  }
  return 0;
}

}  // namespace

void CTL_LINE_FAR_POINTS(f64 a, f64 b, f64 c, f64 fx, f64 fy, f64 d, f64& x1, f64& y1, f64& x2,
                         f64& y2) {
  f64 p1x = fx, p1y = fy, p2x = fx, p2y = fy;
  if (std::fabs(a) > std::fabs(b)) {
    p1y = fy - d;
    p2y = fy + d;
    p1x = (0.0 - (b * p1y + c)) / a;
    p2x = (0.0 - (b * p2y + c)) / a;
  } else {
    p1x = fx - d;
    p2x = fx + d;
    p1y = (0.0 - (a * p1x + c)) / b;
    p2y = (0.0 - (a * p2x + c)) / b;
  }
  const f64 len = PLN_DIST(p1x, p1y, p2x, p2y);
  PLN_POINT_ALONG(p2x, p2y, p1x, p1y, d + len, x1, y1);
  PLN_POINT_ALONG(p1x, p1y, p2x, p2y, d + len, x2, y2);
}

void CTL_LINE_VS_CIRCLE(f64 cx, f64 cy, f64 r, f64 a, f64 b, f64 c, f64& x1, f64& y1, f64& x2,
                        f64& y2, f64 tol, i32& state) {
  f64 pa = 0.0, pb = 0.0, pc = 0.0;
  PLN_PERP_ABC(a, b, c, cx, cy, pa, pb, pc);
  f64 fx = cx, fy = cy;
  i32 flag = 0;
  PLN_LINES_MEET_ABC(pa, pb, pc, a, b, c, flag, fx, fy);
  const f64 delta = PLN_DIST(cx, cy, fx, fy);
  if (PLN_EQ_TOL(delta, r, tol) == 1) {
    state = 2;
    x1 = x2 = fx;
    y1 = y2 = fy;
    return;
  }
  if (!(delta <= r)) {  // missing it (also for a line that is not one)
    state = 1;
    return;
  }
  state = 0;
  const f64 h = std::sqrt(r * r - delta * delta);
  f64 q1x = 0.0, q1y = 0.0, q2x = 0.0, q2y = 0.0;
  CTL_LINE_FAR_POINTS(a, b, c, fx, fy, kFarPoints, q1x, q1y, q2x, q2y);
  PLN_POINT_ALONG(fx, fy, q1x, q1y, h, x1, y1);
  PLN_POINT_ALONG(fx, fy, q2x, q2y, h, x2, y2);
}

i32 CTL_TEST_STATION_SC(f64 cx, f64 cy, f64 r, f64 R1, f64 R2, f64 L, f64 X, f64 Y, f64 DX, f64 DY,
                        f64 D, f64 s, f64 tol, f64& x1, f64& y1, f64& x2, f64& y2) {
  f64 px = 0.0, py = 0.0, tx = 0.0, ty = 0.0;
  if (!station_frame(R1, R2, L, X, Y, DX, DY, D, s, px, py, tx, ty)) return -1;
  f64 a = 0.0, b = 0.0, c = 0.0;
  PLN_LINE_ABC(px, py, px + tx, py + ty, a, b, c);
  f64 ax = px, ay = py, bx = px, by = py;
  i32 state = 1;
  CTL_LINE_VS_CIRCLE(cx, cy, r, a, b, c, ax, ay, bx, by, tol, state);
  x1 = px;
  y1 = py;
  x2 = (ax + bx) * 0.5;
  y2 = (ay + by) * 0.5;
  return state;
}

void CTL_REFINE_SC(f64 cx, f64 cy, f64 r, f64 R1, f64 R2, f64 L, f64 X, f64 Y, f64 DX, f64 DY,
                   f64 D, f64 sa, f64 sb, i32 statea, i32 /*stateb*/, f64 tol, f64* segments,
                   i32& n, i32 capacity, i32& full) {
  full = 0;
  f64 a = sa, b = sb;
  for (i32 k = 0; k < kStationHalvingsMax; ++k) {
    const f64 m = (a + b) * 0.5;
    Pts p;
    const i32 t =
        CTL_TEST_STATION_SC(cx, cy, r, R1, R2, L, X, Y, DX, DY, D, m, tol, p.x1, p.y1, p.x2, p.y2);
    if (t < 0) return;
    if (t == 2 || (t == 0 && std::fabs(a - b) < tol)) {
      if (!append(segments, n, capacity, p)) full = 1;
      return;
    }
    if (m == a || m == b) return;  // the bracket cannot shrink further
    if (t == statea) {
      a = m;
    } else {
      b = m;
    }
  }
}

i32 CTL_SCAN_SPIRAL_CIRCLE(f64 cx, f64 cy, f64 r, f64 R1, f64 R2, f64 L, f64 X, f64 Y, f64 DX,
                           f64 DY, f64 D, f64 s0, f64 send, f64 step, f64 tol, f64* segments,
                           i32& n, i32 capacity) {
  auto test = [&](f64 s, Pts& p) {
    return CTL_TEST_STATION_SC(cx, cy, r, R1, R2, L, X, Y, DX, DY, D, s, tol, p.x1, p.y1, p.x2,
                               p.y2);
  };
  auto changes = [](i32 a, i32 b) { return a + b == 1; };
  auto refine = [&](f64 a, f64 b, i32 sa, i32 sb) {
    i32 full = 0;
    CTL_REFINE_SC(cx, cy, r, R1, R2, L, X, Y, DX, DY, D, a, b, sa, sb, tol, segments, n, capacity,
                  full);
    return full == 0;
  };
  return scan(s0, send, step, tol, 2, segments, n, capacity, test, changes, refine);
}

i32 CTL_LINE_VS_ELEMENT(f64 R1, f64 R2, f64 L, f64 X, f64 Y, f64 DX, f64 DY, f64 D2, f64 x1, f64 y1,
                        f64 x2, f64 y2, f64& px1, f64& py1, f64& px2, f64& py2, f64 tol) {
  f64 ev[ev::kSize] = {};
  CLO_ELEMENT(R1, R2, L, X, Y, X + DX, Y + DY, D2, ev);
  const Vec<const f64> e(ev, ev::kSize);
  // Refused: turning too far or an offset past the centre (the failure
  // marker, or any station that is not a finite number, or a negative end
  // station, as for an arc with equal finite radii, whose record is
  // infinite and NaN); its frames would place NaN points.
  const f64 a = e(ev::kA), ls = e(ev::kLs), le = e(ev::kLe);
  const f64 os = e(ev::kOffsetStationLs), oe = e(ev::kOffsetStationLe);
  if (!(le >= 0.0) || !std::isfinite(a) || !std::isfinite(ls) || !std::isfinite(le) ||
      !(oe >= 0.0) || !std::isfinite(os) || !std::isfinite(oe)) {
    return -1;
  }
  const i32 g = ev::kToGlobal, l = ev::kToLocal;
  f64 ax = 0.0, ay = 0.0, bx = 0.0, by = 0.0;
  LIN_AFFINE_APPLY(e(l), e(l + 1), e(l + 2), e(l + 3), e(l + 4), e(l + 5), x1, y1, ax, ay);
  LIN_AFFINE_APPLY(e(l), e(l + 1), e(l + 2), e(l + 3), e(l + 4), e(l + 5), x2, y2, bx, by);
  i32 code = 0;
  f64 m1x = 0.0, m1y = 0.0, s1 = 0.0, m2x = 0.0, m2y = 0.0, s2 = 0.0;
  CLO_PROJECT_EXACT(ev, ax, ay, bx, by, code, m1x, m1y, s1, m2x, m2y, s2, tol);
  if (code == 0) return 0;
  f64 ax1 = 0.0, ay1 = 0.0, ax2 = 0.0, ay2 = 0.0;
  LIN_AFFINE_APPLY(e(g), e(g + 1), e(g + 2), e(g + 3), e(g + 4), e(g + 5), m1x, m1y, ax1, ay1);
  const bool two = code == 3 || code == 5;
  if (two) {
    LIN_AFFINE_APPLY(e(g), e(g + 1), e(g + 2), e(g + 3), e(g + 4), e(g + 5), m2x, m2y, ax2, ay2);
  } else {
    ax2 = ax1;
    ay2 = ay1;
  }
  // An element that gives meeting points that are not numbers (length 0)
  // cannot be met.
  if (!std::isfinite(ax1) || !std::isfinite(ay1) || !std::isfinite(ax2) || !std::isfinite(ay2)) {
    return -1;
  }
  px1 = ax1;
  py1 = ay1;
  px2 = ax2;
  py2 = ay2;
  if (two) return 3;
  return code == 6 ? 1 : 2;
}

i32 CTL_TEST_STATION_SS(f64 R1, f64 R2, f64 L, f64 X, f64 Y, f64 DX, f64 DY, f64 D1, f64 s, f64 R1b,
                        f64 R2b, f64 Lb, f64 Xb, f64 Yb, f64 DXb, f64 DYb, f64 D2, f64 tol, f64& x1,
                        f64& y1, f64& x2, f64& y2) {
  f64 px = 0.0, py = 0.0, tx = 0.0, ty = 0.0;
  if (!station_frame(R1, R2, L, X, Y, DX, DY, D1, s, px, py, tx, ty)) return -1;
  f64 ax = 0.0, ay = 0.0, bx = 0.0, by = 0.0;
  const i32 state = CTL_LINE_VS_ELEMENT(R1b, R2b, Lb, Xb, Yb, DXb, DYb, D2, px, py, px + tx,
                                        py + ty, ax, ay, bx, by, tol);
  x1 = px;
  y1 = py;
  if (state >= 1) {
    x2 = (ax + bx) * 0.5;
    y2 = (ay + by) * 0.5;
  }
  return state;
}

void CTL_REFINE_SS(f64 R1, f64 R2, f64 L, f64 X, f64 Y, f64 DX, f64 DY, f64 D1, f64 sa, f64 sb,
                   i32 statea, i32 stateb, f64 R1b, f64 R2b, f64 Lb, f64 Xb, f64 Yb, f64 DXb,
                   f64 DYb, f64 D2, f64 tol, f64* segments, i32& n, i32 capacity, i32& full) {
  full = 0;
  auto put = [&](const Pts& p) {
    if (!append(segments, n, capacity, p)) full = 1;
  };
  auto test = [&](f64 s, Pts& p) {
    return CTL_TEST_STATION_SS(R1, R2, L, X, Y, DX, DY, D1, s, R1b, R2b, Lb, Xb, Yb, DXb, DYb, D2,
                               tol, p.x1, p.y1, p.x2, p.y2);
  };
  f64 a = sa, b = sb;
  i32 ta = statea, tb = stateb;
  if (ta == 1) {
    // The reference station touches element 2 itself: that is the tangent.
    Pts p;
    if (test(a, p) == 1) put(p);
    return;
  }
  for (i32 k = 0; k < kStationHalvingsMax; ++k) {
    const f64 m = (a + b) * 0.5;
    Pts p;
    const i32 t = test(m, p);
    if (t < 0) return;
    if (t == 1) {
      put(p);
      return;
    }
    if (std::fabs(a - b) < tol || m == a || m == b) {
      if (ta + tb == 3) {
        // Between missing element 2 and meeting it twice: the tangent
        // station lies in the bracket. Without a meeting point at the
        // midpoint, the one of the end that meets element 2 serves.
        if (t == 0) {
          Pts q;
          if (test(ta == 3 ? a : b, q) >= 2) {
            p.x2 = q.x2;
            p.y2 = q.y2;
          }
        }
        put(p);
      }
      return;
    }
    if (ta == 0) {
      if (t == 0) {
        a = m;
      } else {
        b = m;
        tb = t;
      }
    } else if (t >= 2) {
      a = m;
      ta = t;
    } else {
      b = m;
      tb = t;
    }
  }
}

i32 CTL_SCAN_SPIRAL_SPIRAL(f64 R1, f64 R2, f64 L, f64 X, f64 Y, f64 DX, f64 DY, f64 s0, f64 send,
                           f64 step, f64 R1b, f64 R2b, f64 Lb, f64 Xb, f64 Yb, f64 DXb, f64 DYb,
                           f64 tol, f64* segments, i32& n, i32 capacity) {
  auto test = [&](f64 s, Pts& p) {
    return CTL_TEST_STATION_SS(R1, R2, L, X, Y, DX, DY, 0.0, s, R1b, R2b, Lb, Xb, Yb, DXb, DYb, 0.0,
                               tol, p.x1, p.y1, p.x2, p.y2);
  };
  auto changes = [](i32 a, i32 b) { return a + b >= 1 && a + b <= 3; };
  auto refine = [&](f64 a, f64 b, i32 sa, i32 sb) {
    i32 full = 0;
    CTL_REFINE_SS(R1, R2, L, X, Y, DX, DY, 0.0, a, b, sa, sb, R1b, R2b, Lb, Xb, Yb, DXb, DYb, 0.0,
                  tol, segments, n, capacity, full);
    return full == 0;
  };
  return scan(s0, send, step, tol, 1, segments, n, capacity, test, changes, refine);
}

i32 CTL_SEGMENTS_NEEDED(f64 L) {
  if (!(L >= 0.0) || !(L <= kElementLengthMax)) return -1;
  return static_cast<i32>(std::floor(L)) + 2;
}

i32 CTL_CIRCLE_CIRCLE(f64 cx1, f64 cy1, f64 r1, f64 cx2, f64 cy2, f64 r2, f64 tol, f64* segments,
                      i32& n) {
  n = 0;
  const i32 rel = PLN_CIRCLE_VS_CIRCLE(cx1, cy1, r1, cx2, cy2, r2, tol);
  // Identical or concentric circles have no line of centres: no tangent
  // is reported. One inside the other (touching or not): none exist.
  if (rel == 0 || rel == -1 || rel == 20 || rel == 21 || rel == 30 || rel == 31) return 0;
  Pts outer;
  outer.x1 = cx1;
  outer.y1 = cy1;
  outer.x2 = cx2;
  outer.y2 = cy2;
  CIR_TANGENT_LINES(cx1, cy1, r1, cx2, cy2, r2, outer.x1, outer.y1, outer.x2, outer.y2, tol);
  append(segments, n, kCommonTangentsMax, outer);
  f64 a = 0.0, b = 0.0, c = 0.0;
  PLN_LINE_ABC(cx1, cy1, cx2, cy2, a, b, c);
  auto mirrored = [&](const Pts& p) {
    Pts m;
    PLN_MIRROR(p.x1, p.y1, a, b, c, m.x1, m.y1);
    PLN_MIRROR(p.x2, p.y2, a, b, c, m.x2, m.y2);
    return m;
  };
  if (rel != 1 && rel != 11) {
    Pts inner = outer;
    CIR_TANGENT_INNER(cx1, cy1, r1, cx2, cy2, r2, inner.x1, inner.y1, inner.x2, inner.y2, tol);
    append(segments, n, kCommonTangentsMax, mirrored(inner));
  }
  const Mat<const f64> t(segments, 4, kCommonTangentsMax);
  const i32 found = n;
  for (i32 j = 1; j <= found; ++j) {
    const Pts p{t(1, j), t(2, j), t(3, j), t(4, j)};
    append(segments, n, kCommonTangentsMax, mirrored(p));
  }
  return 0;
}

i32 CTL_SPIRAL_CIRCLE(f64 cx, f64 cy, f64 r, f64 R1, f64 R2, f64 L, f64 X, f64 Y, f64 DX, f64 DY,
                      f64 tol, f64* segments, i32& n) {
  n = 0;
  const i32 capacity = CTL_SEGMENTS_NEEDED(L);
  if (capacity < 0 || !(tol > 0.0)) return 0;
  CTL_SCAN_SPIRAL_CIRCLE(cx, cy, r, R1, R2, L, X, Y, DX, DY, 0.0, 0.0, L, 1.0, tol, segments, n,
                         capacity);
  return 0;
}

i32 CTL_SPIRAL_SPIRAL(f64 R1, f64 R2, f64 L, f64 X, f64 Y, f64 DX, f64 DY, f64 R1b, f64 R2b, f64 Lb,
                      f64 Xb, f64 Yb, f64 DXb, f64 DYb, f64 tol, f64* segments, i32& n) {
  n = 0;
  const i32 capacity = CTL_SEGMENTS_NEEDED(L);
  if (capacity < 0 || !(tol > 0.0)) return 0;
  CTL_SCAN_SPIRAL_SPIRAL(R1, R2, L, X, Y, DX, DY, 0.0, L, 1.0, R1b, R2b, Lb, Xb, Yb, DXb, DYb, tol,
                         segments, n, capacity);
  return 0;
}

}  // namespace tarvik
