// Circles through a point P tangent to two circles.
//
// The construction works in the two-circle local frame (circle 1 at the
// origin, circle 2 on the positive x axis, P mirrored to y >= 0), classifies
// P against the circles and their common tangents, and searches the families
// of solutions (point_families.cpp) by bisection of their touching point on
// circle 1 (point_branches.cpp). Points on a given circle and concentric
// circles are solved directly. Every record found is mapped back, repeated
// centres are dropped, every circle is checked against P, and the radius is
// signed by the arc on which P lies.
#include <algorithm>
#include <cmath>

#include "alignment/tangent/records.hpp"
#include "alignment/tangent/two_circles/point_branches.hpp"
#include "alignment/tangent/two_circles/point_families.hpp"
#include "alignment/tangent/two_circles/through_point.hpp"
#include "planar/planar.hpp"

namespace tarvik {

using detail::TcRec;

namespace {

constexpr f64 kDedupTol = f32(0.005f);
constexpr f64 kValidateFloor = f32(0.001f);
constexpr f64 kLargestRadius = 10000.0;

// P against a circle: 0 outside, 1 on, 2 inside or at the centre.
i32 point_code(f64 cx, f64 cy, f64 r, f64 px, f64 py, f64 tol) {
  switch (PLN_POINT_VS_CIRCLE(cx, cy, r, px, py, tol)) {
    case 0:
      return 0;
    case 3:
      return 1;
    default:
      return 2;
  }
}

// P against the directed line p -> q: 2 left, 3 right or on.
i32 tangent_side(f64 x1, f64 y1, f64 x2, f64 y2, f64 px, f64 py, f64 tol) {
  f64 k = 0.0, b = 0.0;
  PLN_LINE_KB(x1, y1, x2, y2, k, b);
  return PLN_SIDE_OF_SEG(x1, y1, x2, y2, k, b, px, py, tol) == 0 ? 2 : 3;
}

bool append(f64* records, i32& n, i32 capacity, const TcRec& r) {
  if (n >= capacity) return false;
  ++n;
  detail::store_rec(records, n, capacity, r);
  return true;
}

// Concentric circles, built in the caller's frame. Returns 1 when the list
// cannot take the two records.
i32 concentric(f64 cx1, f64 cy1, f64 r1, f64 cx2, f64 cy2, f64 r2, f64 px, f64 py, f64* records,
               i32& n, i32 capacity, f64 tol) {
  const i32 p1 = point_code(cx1, cy1, r1, px, py, tol);
  const i32 p2 = point_code(cx2, cy2, r2, px, py, tol);
  if ((p1 == 0 && p2 == 0) || (p1 == 2 && p2 == 2)) return 0;
  if (capacity < 2) return 1;
  const bool one_larger = r1 > r2;
  const i32 pA = one_larger ? p1 : p2, pB = one_larger ? p2 : p1;
  f64 s1[tc::kSize] = {}, s2[tc::kSize] = {};
  if (one_larger) {
    TCC_CCP_CONCENTRIC(cx1, cy1, r1, cx2, cy2, r2, px, py, pA, pB, s1, s2);
  } else {
    TCC_CCP_CONCENTRIC(cx2, cy2, r2, cx1, cy1, r1, px, py, pA, pB, s1, s2);
  }
  // Touching points in the slots of circle 1 and circle 2.
  auto as_record = [&](const f64* s) {
    TcRec r = detail::load_cells(s);
    if (!one_larger) detail::swap_touch(r);
    return r;
  };
  const TcRec left = as_record(s1), right = as_record(s2);
  append(records, n, capacity, one_larger ? left : right);
  if (pA == 2) append(records, n, capacity, one_larger ? right : left);
  return 0;
}

// Circles touching the given circle at P (P on it) and the other circle, in
// the order circle 1, circle 2. Returns 1 when the list is full.
i32 on_circle(f64 X1, f64 Y1, f64 R1, f64 X2, f64 Y2, f64 R2, f64 Px, f64 Py, bool on_first,
              f64* records, i32& n, i32 capacity, f64 tol) {
  f64 buf[tc::kSize * 2] = {};
  const i32 k = on_first ? CIR_TANGENT_CIRCLE_PT_CIRCLE(X1, Y1, R1, X2, Y2, R2, Px, Py, buf, tol)
                         : CIR_TANGENT_CIRCLE_PT_CIRCLE(X2, Y2, R2, X1, Y1, R1, Px, Py, buf, tol);
  for (i32 j = 1; j <= k; ++j) {
    TcRec r = detail::load_rec(buf, j, 2);
    if (!on_first) detail::swap_touch(r);
    if (!append(records, n, capacity, r)) return 1;
  }
  return 0;
}

}  // namespace

i32 TCC_CIRCLE_RELATION(f64 cx1, f64 cy1, f64 r1, f64 cx2, f64 cy2, f64 r2, f64 tol, i32& cls,
                        i32& flag) {
  flag = 0;
  const i32 code = PLN_CIRCLE_VS_CIRCLE(cx1, cy1, r1, cx2, cy2, r2, tol);
  switch (code) {
    case 0:
      flag = 2;
      break;
    case -1:
      flag = -1;
      break;
    case 1:
      cls = 1;
      break;
    case 10:
      cls = 0;
      break;
    case 11:
      cls = 2;
      break;
    case 21:
    case 31:
      cls = 3;
      break;
    case 20:
    case 30:
      cls = 4;
      break;
    default:
      break;
  }
  return code;
}

void TCC_LOCAL_FRAME(f64 cx1, f64 cy1, f64 r1, f64 cx2, f64 cy2, f64 r2, f64 px, f64 py, f64& X1,
                     f64& Y1, f64& R1, f64& X2, f64& Y2, f64& R2, f64& Px, f64& Py, f64& a1,
                     f64& a2, f64& a3, f64& b1, f64& b2, f64& b3, i32& mirrored) {
  // u along C1 -> C2, v to its left: local (x, y) = ((P - C1).u, (P - C1).v),
  // the map taking C1, C2 and the point 100 left of C1 -> C2 at C2 to
  // (0, 0), (d, 0), (d, 100).
  f64 ux = 1.0, uy = 0.0, d = 0.0;
  PLN_UNIT_DIR(cx1, cy1, cx2, cy2, ux, uy, d);
  X1 = 0.0;
  Y1 = 0.0;
  R1 = r1;
  X2 = d;
  Y2 = 0.0;
  R2 = r2;
  const f64 dx = px - cx1, dy = py - cy1;
  Px = dx * ux + dy * uy;
  Py = dy * ux - dx * uy;
  mirrored = 0;
  if (Py < 0.0) {
    Py = 0.0 - Py;
    mirrored = 1;
  }
  a1 = ux;
  a2 = -uy;
  a3 = cx1;
  b1 = uy;
  b2 = ux;
  b3 = cy1;
}

void TCC_CCP_ANALYSE(f64 Px, f64 Py, f64 X1, f64 Y1, f64 R1, f64 X2, f64 Y2, f64 R2, f64 tol,
                     i32 cls, i32& U, i32& Pvs1, i32& Pvs2, i32& So, i32& Smi, i32& Si, i32& Smo,
                     f64* touch) {
  Pvs1 = point_code(X1, Y1, R1, Px, Py, tol);
  Pvs2 = point_code(X2, Y2, R2, Px, Py, tol);
  So = Smi = Si = Smo = 0;
  U = 0;
  const Vec<f64> t(touch, tp::kSize);
  if (cls > 2) return;
  // The mirror images in the line of centres (the local x axis).
  auto mirror = [&](i32 from, i32 to) {
    t(to) = t(from);
    t(to + 1) = 0.0 - t(from + 1);
  };
  CIR_TANGENT_LINES(X1, Y1, R1, X2, Y2, R2, t(tp::kTo), t(tp::kTo + 1), t(tp::kT2o),
                    t(tp::kT2o + 1), tol);
  mirror(tp::kTo, tp::kTmo);
  mirror(tp::kT2o, tp::kT2mo);
  So = tangent_side(t(tp::kTo), t(tp::kTo + 1), t(tp::kT2o), t(tp::kT2o + 1), Px, Py, tol);
  Smo = tangent_side(t(tp::kTmo), t(tp::kTmo + 1), t(tp::kT2mo), t(tp::kT2mo + 1), Px, Py, tol);
  if (cls == 0) {
    CIR_TANGENT_INNER(X1, Y1, R1, X2, Y2, R2, t(tp::kTi), t(tp::kTi + 1), t(tp::kT2i),
                      t(tp::kT2i + 1), tol);
    mirror(tp::kTi, tp::kTmi);
    mirror(tp::kT2i, tp::kT2mi);
    Si = tangent_side(t(tp::kTi), t(tp::kTi + 1), t(tp::kT2i), t(tp::kT2i + 1), Px, Py, tol);
    Smi = tangent_side(t(tp::kTmi), t(tp::kTmi + 1), t(tp::kT2mi), t(tp::kT2mi + 1), Px, Py, tol);
  }
  if (t(tp::kTo) < Px && Px < t(tp::kT2o)) U = 1;
}

void TCC_CCP_CONCENTRIC(f64 cxA, f64 cyA, f64 rA, f64 /*cxB*/, f64 /*cyB*/, f64 rB, f64 px, f64 py,
                        i32 PvsA, i32 PvsB, f64* sol1, f64* sol2) {
  const f64 w = (rA - rB) / 2.0;
  const f64 c = (rA + rB) / 2.0;
  auto solution = [&](f64 x, f64 y) {
    TcRec r;
    r.cx = x;
    r.cy = y;
    r.R = w;
    PLN_POINT_ALONG(cxA, cyA, x, y, rA, r.t1x, r.t1y);
    PLN_POINT_ALONG(cxA, cyA, x, y, rB, r.t2x, r.t2y);
    return r;
  };
  // The circle on the ray from the centre through P.
  f64 ox = px, oy = py;
  PLN_POINT_ALONG(cxA, cyA, px, py, c, ox, oy);
  TcRec s = solution(ox, oy);
  TcRec t = s;
  if (PvsA == 2 && PvsB == 0) {  // strictly between the circles
    f64 lx = 0.0, ly = 0.0, rx = 0.0, ry = 0.0;
    i32 flag = 1;
    CIR_CIRCLES_MEET(px, py, w, cxA, cyA, c, lx, ly, rx, ry, flag);
    if (flag == 0) {
      s = solution(lx, ly);
      t = solution(rx, ry);
    }
  }
  detail::store_cells(sol1, s);
  detail::store_cells(sol2, t);
}

void TCC_CCP_VALIDATE(f64* records, i32& n, f64 px, f64 py, f64 tol) {
  const f64 t = std::max(kValidateFloor, tol);
  i32 j = 1;
  while (j <= n) {  // each pass deletes record j or moves on
    const TcRec r = detail::load_rec(records, j, n);
    const f64 R = std::fabs(r.R);
    if (!(R <= kLargestRadius) || PLN_POINT_VS_CIRCLE(r.cx, r.cy, R, px, py, t) != 3) {
      LST_DELETE_ROW_F64(records, tc::kSize, n, j);
    } else {
      ++j;
    }
  }
}

void TCC_ADD_STRAIGHT(f64 x1, f64 y1, f64 x2, f64 y2, f64* records, i32& n, i32 capacity,
                      i32& full) {
  if (n >= capacity) {
    full = 1;
    return;
  }
  full = 0;
  TcRec r;
  const f64 mx = (x1 + x2) / 2.0, my = (y1 + y2) / 2.0;
  r.cx = mx;
  r.cy = my;
  PLN_OFFSET_LEFT(mx, my, x1, y1, kStraightRadius, r.cx, r.cy);
  r.R = kStraightRadius;
  r.t1x = x1;
  r.t1y = y1;
  r.t2x = x2;
  r.t2y = y2;
  ++n;
  detail::store_rec(records, n, capacity, r);
}

void TCC_RECORDS_TO_WORLD(i32 n, f64* records, f64 a1, f64 a2, f64 a3, f64 b1, f64 b2, f64 b3) {
  if (n <= 0) return;
  const Mat<f64> t(records, tc::kSize, n);
  for (i32 j = 1; j <= n; ++j) {
    for (i32 s : {tc::kCX, tc::kT1X, tc::kT2X}) {
      const f64 x = t(s, j), y = t(s + 1, j);
      LIN_AFFINE_APPLY(a1, a2, a3, b1, b2, b3, x, y, t(s, j), t(s + 1, j));
    }
  }
}

i32 TCC_THROUGH_POINT(f64 cx1, f64 cy1, f64 r1, f64 cx2, f64 cy2, f64 r2, f64 px, f64 py,
                      f64* records, i32& n, i32 capacity, f64 tol) {
  n = 0;
  i32 cls = -1, flag = 0;
  TCC_CIRCLE_RELATION(cx1, cy1, r1, cx2, cy2, r2, tol, cls, flag);
  if (flag == 2) return 2;
  if (flag == -1) {
    if (concentric(cx1, cy1, r1, cx2, cy2, r2, px, py, records, n, capacity, tol) == 1) return 1;
  } else {
    // Positions of P that no circle of the class reaches (exact tests).
    const f64 d1 = PLN_DIST(px, py, cx1, cy1), d2 = PLN_DIST(px, py, cx2, cy2);
    if (cls == 0 || cls == 2) {
      if (d1 < r1 || d2 < r2) return 2;
      if (cls == 2 && d1 == r1 && d2 == r2) return 2;
    } else if (cls == 3 || cls == 4) {
      if ((r1 < r2 && d1 < r1) || (r2 < r1 && d2 < r2) || (d1 > r1 && d2 > r2)) return 2;
      if (cls == 3 && d1 == r1 && d2 == r2) return 2;
    }
    f64 X1 = 0, Y1 = 0, R1 = 0, X2 = 0, Y2 = 0, R2 = 0, Px = 0, Py = 0;
    f64 a1 = 1, a2 = 0, a3 = 0, b1 = 0, b2 = 1, b3 = 0;
    i32 mirrored = 0;
    TCC_LOCAL_FRAME(cx1, cy1, r1, cx2, cy2, r2, px, py, X1, Y1, R1, X2, Y2, R2, Px, Py, a1, a2, a3,
                    b1, b2, b3, mirrored);
    i32 U = 0, Pvs1 = 0, Pvs2 = 0, So = 0, Smi = 0, Si = 0, Smo = 0;
    f64 touch[tp::kSize] = {};
    TCC_CCP_ANALYSE(Px, Py, X1, Y1, R1, X2, Y2, R2, tol, cls, U, Pvs1, Pvs2, So, Smi, Si, Smo,
                    touch);
    const Vec<const f64> t(touch, tp::kSize);
    bool searched = false;  // a dispatch routine has run
    if (cls == 0) {
      f64 k = 0.0, kb = 0.0;
      PLN_LINE_KB(t(tp::kTo), t(tp::kTo + 1), t(tp::kT2o), t(tp::kT2o + 1), k, kb);
      const i32 s = PLN_SIDE_OF_SEG(t(tp::kTo), t(tp::kTo + 1), t(tp::kT2o), t(tp::kT2o + 1), k, kb,
                                    Px, Py, tol);
      i32 status = 0;
      if (t(tp::kTo) < Px && Px < t(tp::kT2o) && (s == 1 || s == 2)) {
        TCC_CCP_DISPATCH_BETWEEN(X1, Y1, R1, X2, Y2, R2, Px, Py, touch, records, n, capacity, tol,
                                 status);
        searched = true;
      } else if (Px <= t(tp::kTo) || Px >= t(tp::kT2o)) {
        TCC_CCP_DISPATCH_APART(X1, Y1, R1, X2, Y2, R2, Px, Py, touch, records, n, capacity, tol,
                               status);
        searched = true;
      }
      if (status == 1) return 1;
    }
    const bool inside_one = (cls == 0 || cls == 2) && (Pvs1 == 2 || Pvs2 == 2);
    const bool inside_both = (cls == 3 || cls == 4) && Pvs1 == 2 && Pvs2 == 2;
    if (searched || inside_one || inside_both) {
      // no circle of the class passes through P inside a circle
    } else if (Pvs1 == 1 || Pvs2 == 1) {
      if (on_circle(X1, Y1, R1, X2, Y2, R2, Px, Py, Pvs1 == 1, records, n, capacity, tol) == 1) {
        return 1;
      }
    } else if (TCC_CCP_RUN_FAMILIES(X1, Y1, R1, X2, Y2, R2, Px, Py, U, Pvs1, Pvs2, So, cls, Smi, Si,
                                    Smo, touch, records, n, capacity, tol) == 1) {
      return 1;
    }
    // Back to the caller's frame.
    if (mirrored == 1) {
      const Mat<f64> r(records, tc::kSize, n);
      for (i32 j = 1; j <= n; ++j) {
        for (i32 slot : {tc::kCX, tc::kT1X, tc::kT2X}) {
          TCC_MIRROR_IN_LINE(r(slot, j), r(slot + 1, j), X1, Y1, X2, Y2);
        }
      }
    }
    TCC_RECORDS_TO_WORLD(n, records, a1, a2, a3, b1, b2, b3);
  }
  VTX_ARCS_DEDUP(records, n, kDedupTol);
  TCC_CCP_VALIDATE(records, n, px, py, tol);
  VTX_ARCS_ORIENT(px, py, records, n);
  return 0;
}

}  // namespace tarvik
