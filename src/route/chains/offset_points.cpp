// Offset points of a flagged chain: the chain ordered, consecutive points
// too close listed, and for each run of equal points the point where the
// feature line touches its circle, built from the neighbouring runs: offsets
// at right angles where neighbours are flagged to one side, tangents to the
// neighbour's circle where the feature crosses between them.
#include "route/chains/offset_points.hpp"

#include <cmath>
#include <cstdlib>

#include "alignment/kernel/kernel.hpp"
#include "planar/planar.hpp"
#include "route/chains/ordering.hpp"

namespace tarvik {

namespace {

constexpr f64 kMaxGap = 45.0;                 // the chain ordering's largest gap
constexpr f64 kSideTol = f32(0.0001f);        // side tests that pick a tangent point
constexpr f64 kOnCircleTol = f32(0.00001f);   // a point on a circle: squared distances this close
constexpr f64 kTangentLineTol = f32(0.001f);  // the common tangents of two circles
constexpr f64 kAimArm = 100.0;                // aim points of a middle run, from its point
constexpr f64 kRunTol = 0.0;                  // points of one run are equal

struct Pt {
  f64 x = 0.0, y = 0.0;
};

Pt left_of(Pt a, Pt b, f64 r) {
  Pt o;
  PLN_OFFSET_LEFT(a.x, a.y, b.x, b.y, r, o.x, o.y);
  return o;
}

Pt right_of(Pt a, Pt b, f64 r) {
  Pt o;
  PLN_OFFSET_RIGHT(a.x, a.y, b.x, b.y, r, o.x, o.y);
  return o;
}

// TA(K, X) and TB(K, X): the tangent point on the circle of radius r about K
// seen from X.
Pt ta(Pt k, Pt x, f64 r) {
  Pt t;
  PCH_CIRCLE_TANGENT_A(k.x, k.y, r, x.x, x.y, t.x, t.y);
  return t;
}

Pt tb(Pt k, Pt x, f64 r) {
  Pt t;
  PCH_CIRCLE_TANGENT_B(k.x, k.y, r, x.x, x.y, t.x, t.y);
  return t;
}

i32 side_of(Pt a, Pt b, Pt p, f64 tol) {
  f64 k = 0.0, c = 0.0;
  PLN_LINE_KB(a.x, a.y, b.x, b.y, k, c);
  return PLN_SIDE_OF_SEG(a.x, a.y, b.x, b.y, k, c, p.x, p.y, tol);
}

// The point r from the run's point P (the origin) on the side its flag
// names, taken at right angles to the direction to Q (P first) or from A
// (A before P): where a two-run tangent does not exist.
Pt square_offset(Pt p, i32 fp, Pt toward, bool first, f64 r) {
  if (first) return fp > 0 ? left_of(p, toward, r) : right_of(p, toward, r);
  return fp > 0 ? right_of(p, toward, r) : left_of(p, toward, r);
}

}  // namespace

i32 PCH_NEXT_RUN(const f64* table, i32 n, i32 i, f64 tol) {
  if (i < 1 || i >= n) return 0;
  const Mat<const f64> t(table, 4, n);
  for (i32 j = i + 1; j <= n; ++j)
    if (!(std::fabs(t(1, j) - t(1, i)) <= tol && std::fabs(t(2, j) - t(2, i)) <= tol)) return j;
  return 0;
}

void PCH_TANGENTS_TO_CIRCLE(f64 cx, f64 cy, f64 r, f64 px, f64 py, f64& t1x, f64& t1y, f64& t2x,
                            f64& t2y, i32& flag) {
  const f64 d2 = PLN_DIST2(cx, cy, px, py), r2 = r * r;
  if (PLN_EQ_TOL(d2, r2, kOnCircleTol)) {
    flag = 1;
    return;
  }
  if (!(d2 > r2)) {
    flag = 2;
    return;
  }
  i32 meet = 1;
  CIR_CIRCLES_MEET(cx, cy, r, px, py, std::sqrt(d2 - r2), t1x, t1y, t2x, t2y, meet);
  flag = meet == 0 ? 0 : 2;
}

namespace {

// The touching point from P on the circle (C, r) on the given side of P -> C
// (1 right, 0 left); C itself when there is none.
void tangent_on_side(f64 cx, f64 cy, f64 r, f64 px, f64 py, i32 side, f64& tx, f64& ty) {
  f64 ax = 0.0, ay = 0.0, bx = 0.0, by = 0.0;
  i32 flag = 1;
  PCH_TANGENTS_TO_CIRCLE(cx, cy, r, px, py, ax, ay, bx, by, flag);
  tx = cx;
  ty = cy;
  if (flag != 0) return;
  const bool first = side_of(Pt{px, py}, Pt{cx, cy}, Pt{ax, ay}, kSideTol) == side;
  tx = first ? ax : bx;
  ty = first ? ay : by;
}

}  // namespace

void PCH_CIRCLE_TANGENT_A(f64 cx, f64 cy, f64 r, f64 px, f64 py, f64& tx, f64& ty) {
  tangent_on_side(cx, cy, r, px, py, 1, tx, ty);
}

void PCH_CIRCLE_TANGENT_B(f64 cx, f64 cy, f64 r, f64 px, f64 py, f64& tx, f64& ty) {
  tangent_on_side(cx, cy, r, px, py, 0, tx, ty);
}

bool PCH_INNER_TANGENT_LR(f64 c1x, f64 c1y, f64 r1, f64 c2x, f64 c2y, f64 r2, f64& t1x, f64& t1y,
                          f64& t2x, f64& t2y, f64 tol) {
  const f64 d = PLN_DIST(c1x, c1y, c2x, c2y);
  if (!(d > r1 + r2) || !(r1 > 0.0) || !(r2 > 0.0)) return false;
  f64 mx = 0.0, my = 0.0;
  PLN_POINT_ALONG(c1x, c1y, c2x, c2y, d * r1 / (r1 + r2), mx, my);
  const f64 l1 = std::sqrt(PLN_DIST2(mx, my, c1x, c1y) - r1 * r1);
  const f64 l2 = std::sqrt(PLN_DIST2(mx, my, c2x, c2y) - r2 * r2);
  f64 ax = 0.0, ay = 0.0, bx = 0.0, by = 0.0, cx = 0.0, cy = 0.0, ex = 0.0, ey = 0.0;
  i32 f1 = 1, f2 = 1;
  CIR_CIRCLES_MEET(c1x, c1y, r1, mx, my, l1, ax, ay, bx, by, f1);
  CIR_CIRCLES_MEET(c2x, c2y, r2, mx, my, l2, cx, cy, ex, ey, f2);
  if (f1 != 0 || f2 != 0) return false;
  const Pt p1{c1x, c1y}, p2{c2x, c2y};
  const bool a_left = side_of(p1, p2, Pt{ax, ay}, tol) == 0;
  const bool c_right = side_of(p1, p2, Pt{cx, cy}, tol) == 1;
  t1x = a_left ? ax : bx;
  t1y = a_left ? ay : by;
  t2x = c_right ? cx : ex;
  t2y = c_right ? cy : ey;
  return true;
}

void PCH_FIRST_RUN_OFFSET(f64 px, f64 py, i32 fp, f64 qx, f64 qy, i32 fq, f64 r, f64& ox, f64& oy) {
  const Pt p{px, py}, q{qx, qy};
  Pt o;
  if (fp > 0) {
    o = fq > 0 ? left_of(p, q, r) : left_of(p, ta(q, p, r), r);
  } else {
    o = fq < 0 ? right_of(p, q, r) : right_of(p, tb(q, p, r), r);
  }
  ox = o.x;
  oy = o.y;
}

void PCH_LAST_RUN_OFFSET(f64 cx, f64 cy, i32 fc, f64 ax, f64 ay, i32 fa, f64 r, f64& ox, f64& oy) {
  const Pt c{cx, cy}, a{ax, ay};
  Pt o;
  if (fa > 0) {
    o = fc > 0 ? right_of(c, a, r) : left_of(c, tb(a, c, r), r);
  } else if (fc < 0) {
    o = left_of(c, a, r);
  } else if (fc > 0) {
    o = right_of(c, ta(a, c, r), r);
  } else {
    o = left_of(c, ta(a, c, r), r);
  }
  ox = o.x;
  oy = o.y;
}

void PCH_MIDDLE_RUN_OFFSET(f64 cx, f64 cy, i32 fc, f64 ax, f64 ay, i32 fa, f64 bx, f64 by, i32 fb,
                           f64 r, f64& ox, f64& oy) {
  const Pt c{cx, cy}, a{ax, ay}, b{bx, by};
  Pt u = a, v = b;
  if (fa > 0 && fb <= 0) {
    if (fc > 0) {
      v = ta(b, c, r);
    } else {
      u = tb(a, c, r);
    }
  } else if (fa <= 0 && fb > 0) {
    if (fc < 0) {
      v = tb(b, c, r);
    } else {
      u = ta(a, c, r);
    }
  }
  Pt pu, pv, w, o;
  PLN_POINT_ALONG(c.x, c.y, u.x, u.y, kAimArm, pu.x, pu.y);
  PLN_POINT_ALONG(c.x, c.y, v.x, v.y, kAimArm, pv.x, pv.y);
  const Pt m{(pu.x + pv.x) * 0.5, (pu.y + pv.y) * 0.5};
  w = fc > 0 ? left_of(m, pv, kAimArm) : right_of(m, pv, kAimArm);
  PLN_POINT_ALONG(c.x, c.y, w.x, w.y, r, o.x, o.y);
  ox = o.x;
  oy = o.y;
}

void PCH_TWO_RUN_TANGENT(f64* table, const i32* flags, i32 i, i32 j, f64 r) {
  const Mat<f64> t(table, 4, j);
  const Vec<const i32> fl(flags, j);
  // Relative to the first point.
  const f64 x0 = t(1, i), y0 = t(2, i);
  const Pt p{0.0, 0.0}, q{t(1, j) - x0, t(2, j) - y0};
  const bool up_p = fl(i) > 0, up_q = fl(j) > 0;
  Pt op, oq;
  bool done = true;
  if (up_p && up_q) {
    CIR_TANGENT_LINES(p.x, p.y, r, q.x, q.y, r, op.x, op.y, oq.x, oq.y, kTangentLineTol);
  } else if (!up_p && !up_q) {
    CIR_TANGENT_LINES(q.x, q.y, r, p.x, p.y, r, oq.x, oq.y, op.x, op.y, kTangentLineTol);
  } else if (up_p) {
    done = PCH_INNER_TANGENT_LR(p.x, p.y, r, q.x, q.y, r, op.x, op.y, oq.x, oq.y, kTangentLineTol);
  } else {
    done = PLN_DIST(p.x, p.y, q.x, q.y) > 2.0 * r;
    if (done) CIR_TANGENT_INNER(p.x, p.y, r, q.x, q.y, r, op.x, op.y, oq.x, oq.y, kTangentLineTol);
  }
  if (!done) {
    op = square_offset(p, fl(i), q, true, r);
    oq = square_offset(q, fl(j), p, false, r);
  }
  t(3, i) = op.x + x0;
  t(4, i) = op.y + y0;
  t(3, j) = oq.x + x0;
  t(4, j) = oq.y + y0;
}

void PCH_RUN_OFFSET(f64* table, const i32* flags, i32 run, i32 prev, i32 next, f64 r) {
  // Relative to the run's point.
  const Mat<f64> t(table, 4, kUnknownCount);
  const Vec<const i32> fl(flags, kUnknownCount);
  const f64 x0 = t(1, run), y0 = t(2, run);
  const auto rx = [&](i32 k) { return t(1, k) - x0; };
  const auto ry = [&](i32 k) { return t(2, k) - y0; };
  f64 ox = 0.0, oy = 0.0;
  if (prev == 0) {
    PCH_FIRST_RUN_OFFSET(0.0, 0.0, fl(run), rx(next), ry(next), fl(next), r, ox, oy);
  } else if (next == 0) {
    PCH_LAST_RUN_OFFSET(0.0, 0.0, fl(run), rx(prev), ry(prev), fl(prev), r, ox, oy);
  } else {
    PCH_MIDDLE_RUN_OFFSET(0.0, 0.0, fl(run), rx(prev), ry(prev), fl(prev), rx(next), ry(next),
                          fl(next), r, ox, oy);
  }
  t(3, run) = ox + x0;
  t(4, run) = oy + y0;
}

void PCH_OFFSET_RUNS(f64* table, const i32* flags, i32 n, f64 r, f64 tol) {
  if (n < 1) return;
  const Mat<f64> t(table, 4, n);
  const auto no_point = [&](i32 from, i32 to) {
    for (i32 k = from; k <= to; ++k) {
      t(3, k) = kNoValue;
      t(4, k) = kNoValue;
    }
  };
  const i32 second = PCH_NEXT_RUN(table, n, 1, tol);
  if (second == 0) {  // one run: no direction, no offset point
    no_point(1, n);
    return;
  }
  if (second == n) {  // two runs, the second the last column
    no_point(2, n - 1);
    PCH_TWO_RUN_TANGENT(table, flags, 1, n, r);
    return;
  }
  // Each step moves on to the next run; the offsets go to the first
  // columns only after every run's neighbours have been read.
  i32 prev = 0, run = 1, next = second;
  while (run != 0) {
    const i32 after = next == 0 ? 0 : PCH_NEXT_RUN(table, n, next, tol);
    const i32 last = next == 0 ? n : next - 1;
    PCH_RUN_OFFSET(table, flags, run, prev, next, r);
    no_point(run + 1, last);
    prev = run;
    run = next;
    next = after;
  }
}

void PCH_CHAIN_OFFSET_POINTS(f64* table, i32* flags, i32 n, f64 x0, f64 y0, f64 closeness,
                             f64 gap, f64 radius, i32* close, i32& count, i32 capacity, i32& code) {
  code = 0;
  if (n < 1) return;
  const Vec<i32> fl(flags, n);
  // Flags of -1, 0 and 1 become signed input positions.
  i64 largest = 0;
  for (i32 k = 1; k <= n; ++k) {
    const i64 m = std::llabs(static_cast<i64>(fl(k)));
    if (m > largest) largest = m;
  }
  if (largest == 1)
    for (i32 k = 1; k <= n; ++k) fl(k) *= k;
  PCH_NEAREST_CHAIN(table, 4, flags, n, gap, x0, y0);
  const Mat<f64> t(table, 4, n);
  const Vec<i32> out(close, capacity > 0 ? capacity : 0);
  for (i32 j = 2; j <= n; ++j) {
    if (!(PLN_DIST(t(1, j - 1), t(2, j - 1), t(1, j), t(2, j)) < closeness)) continue;
    if (count >= capacity) {
      code = 1;
      return;
    }
    out(++count) = fl(j);
  }
  PCH_OFFSET_RUNS(table, flags, n, radius, kRunTol);
}

i32 PCH_SORT_ENTRY(f64* table, i32* flags, i32 n, f64 x0, f64 y0, f64 closeness, f64 radius,
                   i32* close, i32& count, i32 capacity) {
  i32 code = 0;
  PCH_CHAIN_OFFSET_POINTS(table, flags, n, x0, y0, closeness, kMaxGap, radius, close, count,
                          capacity, code);
  return code;
}

}  // namespace tarvik
