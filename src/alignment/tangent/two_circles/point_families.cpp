// Families of the circles through a point tangent to two circles.
//
// Each family is an arc of circle 1 on which the touching point of some
// solutions must lie, given where P lies against the circles and their common
// tangents; its branch bisects that arc. Families 5 to 8 (circles lying
// apart) are gated, near the circles, by the limiting circle of the family:
// P must lie on the family's side of it.
#include "alignment/tangent/two_circles/point_families.hpp"

#include <cmath>
#include <cstdlib>
#include <initializer_list>

#include "alignment/tangent/records.hpp"
#include "alignment/tangent/two_circles/point_branches.hpp"
#include "alignment/tangent/two_circles/through_point.hpp"
#include "planar/planar.hpp"

namespace tarvik {

namespace {

constexpr f64 kWindow = f32(0.1f);    // margin of the window test beside the outer tangent
constexpr f64 kSideTol1 = 1.0;        // side test of family 1
constexpr f64 kSideTol3 = f32(0.1f);  // side tests of family 3 and of the dispatch routines

using Branch = void (*)(f64, f64, f64, f64, f64, f64, f64, f64, f64, f64, f64, f64, f64*, i32&, i32,
                        f64, i32&);

struct Pt {
  f64 x, y;
};

Pt touch_pt(const f64* touch, i32 slot) {
  const Vec<const f64> t(touch, tp::kSize);
  return {t(slot), t(slot + 1)};
}

void set_family(i32* flags, f64* brackets, i32 k, i32 value, Pt a, Pt b) {
  const Vec<i32> f(flags, kFamilies);
  const Vec<f64> br(brackets, kBracketSize);
  f(k) = value;
  br(4 * k - 3) = a.x;
  br(4 * k - 2) = a.y;
  br(4 * k - 1) = b.x;
  br(4 * k) = b.y;
}

// The crossing point of the circles left of C1 -> C2 (the upper one in the
// local frame), as (x, |y|); C1 when they do not cross.
Pt upper_crossing(f64 X1, f64 Y1, f64 R1, f64 X2, f64 Y2, f64 R2) {
  f64 ax = X1, ay = Y1, bx = X1, by = Y1;
  i32 flag = 1;
  CIR_CIRCLES_MEET(X1, Y1, R1, X2, Y2, R2, ax, ay, bx, by, flag);
  return {ax, std::fabs(ay)};
}

// P's side of the line p -> q: 0 left, 1 right, 2 on.
i32 side(Pt p, Pt q, f64 px, f64 py, f64 tol) {
  f64 k = 0.0, b = 0.0;
  PLN_LINE_KB(p.x, p.y, q.x, q.y, k, b);
  return PLN_SIDE_OF_SEG(p.x, p.y, q.x, q.y, k, b, px, py, tol);
}

// The point where the ray from centre 1 through P meets circle 1 (the
// crossing of the segment from the centre to P).
Pt ray_point(f64 X1, f64 Y1, f64 R1, f64 Px, f64 Py, f64 tol) {
  f64 ax = 0.0, ay = 0.0, bx = 0.0, by = 0.0;
  i32 cnt = 0;
  CIR_X_LINE_IN_SEG(X1, Y1, R1, X1, Y1, Px, Py, ax, ay, bx, by, cnt, tol);
  return {ax, ay};
}

// One search context: runs branches over arcs and remembers a full list.
struct Runner {
  f64 X1, Y1, R1, X2, Y2, R2, Px, Py;
  f64* records;
  i32& n;
  i32 capacity;
  f64 tol;
  i32 full = 0;

  bool run(Branch b, Pt a, Pt e) {
    b(X1, Y1, R1, X2, Y2, R2, Px, Py, a.x, a.y, e.x, e.y, records, n, capacity, tol, full);
    return full == 1;
  }
  // With the circles exchanged: the branch's circle 1 is circle 2; its record
  // gets the touching points back in the order circle 1, circle 2.
  bool run_exchanged(Branch b, Pt a, Pt e) {
    const i32 before = n;
    b(X2, Y2, R2, X1, Y1, R1, Px, Py, a.x, a.y, e.x, e.y, records, n, capacity, tol, full);
    if (n > before) detail::swap_touch_range(records, before + 1, n, capacity);
    return full == 1;
  }
  // P against a limiting circle.
  i32 p_against(const f64* circle) const {
    const detail::TcRec c = detail::load_cells(circle);
    return PLN_POINT_VS_CIRCLE(c.cx, c.cy, c.R, Px, Py, tol);
  }
};

}  // namespace

void TCC_CCP_FAMILIES(f64 X1, f64 Y1, f64 R1, f64 X2, f64 Y2, f64 R2, i32 U, i32 Pvs1, i32 Pvs2,
                      i32 So, i32 cls, i32 Smi, i32 Si, i32 Smo, const f64* touch, i32* flags,
                      f64* brackets) {
  for (i32 k = 0; k < kFamilies; ++k) flags[k] = 0;
  const Pt To = touch_pt(touch, tp::kTo), Tmo = touch_pt(touch, tp::kTmo);
  const Pt Ti = touch_pt(touch, tp::kTi), Tmi = touch_pt(touch, tp::kTmi);
  const bool out_both = Pvs1 == 0 && Pvs2 == 0;
  const Pt I = cls == 1 ? upper_crossing(X1, Y1, R1, X2, Y2, R2) : Pt{X1, Y1};
  const Pt top{X1, Y1 + R1}, bottom{X1, Y1 - R1}, right{X1 + R1, Y1}, left{X1 - R1, Y1};
  if (out_both && ((So == 3 && U == 0) || (So == 2 && U == 1 && Smo != 3))) {
    set_family(flags, brackets, 1, 1, Tmo, To);
  }
  if (out_both && Smo == 2 && U == 0) set_family(flags, brackets, 2, 1, Tmo, To);
  if ((out_both && U == 1) || So == 2) {
    set_family(flags, brackets, 3, 1, top, cls == 1 ? I : bottom);
  }
  if (out_both && U == 1 && So == 3) {
    // Classes 1 and 2 have no inner tangent: their arc runs from the
    // crossing (touching) point up to the outer touching point To.
    const Pt b = cls == 0 ? Tmo : cls == 1 ? I : right;
    set_family(flags, brackets, 4, 1, cls == 0 ? Tmi : To, b);
  }
  if (cls == 0 && out_both) {
    if (Si == 2) set_family(flags, brackets, 5, 1, Tmi, Ti);  // B: the search stage's ray point
    if (Smi == 3) set_family(flags, brackets, 6, 1, Ti, Tmi);
    if (Smi == 2) set_family(flags, brackets, 7, 1, Tmi, Ti);
    if (Si == 3) set_family(flags, brackets, 8, 1, Tmi, Ti);
  }
  if (cls == 1) {
    const Pt up{I.x, std::fabs(I.y)}, down{I.x, -std::fabs(I.y)};
    if (Pvs1 == 2 && Pvs2 == 2) set_family(flags, brackets, 9, 1, up, down);
    if (Pvs1 == 2 && Pvs2 != 2) set_family(flags, brackets, 10, 1, down, up);
    if (Pvs1 != 2 && Pvs2 == 2) set_family(flags, brackets, 11, 1, up, down);
  }
  if (cls == 3 || cls == 4) {
    const i32 v = R2 > R1 ? -1 : 1;
    const Pt a = cls == 3 && R2 > R1 ? left : bottom;
    set_family(flags, brackets, 12, v, a, right);
    set_family(flags, brackets, 13, v, a, right);
  }
}

i32 TCC_CCP_RUN_FAMILIES(f64 X1, f64 Y1, f64 R1, f64 X2, f64 Y2, f64 R2, f64 Px, f64 Py, i32 U,
                         i32 Pvs1, i32 Pvs2, i32 So, i32 cls, i32 Smi, i32 Si, i32 Smo,
                         const f64* touch, f64* records, i32& n, i32 capacity, f64 tol) {
  i32 flags[kFamilies] = {};
  f64 brackets[kBracketSize] = {};
  TCC_CCP_FAMILIES(X1, Y1, R1, X2, Y2, R2, U, Pvs1, Pvs2, So, cls, Smi, Si, Smo, touch, flags,
                   brackets);
  if (So == 2) flags[2] = 1;  // F3 for every P left of the outer tangent
  const Vec<const f64> br(brackets, kBracketSize);
  auto A = [&](i32 k) { return Pt{br(4 * k - 3), br(4 * k - 2)}; };
  auto B = [&](i32 k) { return Pt{br(4 * k - 1), br(4 * k)}; };
  auto F = [&](i32 k) { return flags[k - 1]; };
  Runner r{X1, Y1, R1, X2, Y2, R2, Px, Py, records, n, capacity, tol};
  const Pt To = touch_pt(touch, tp::kTo), T2o = touch_pt(touch, tp::kT2o);
  const Pt Tmo = touch_pt(touch, tp::kTmo), T2mo = touch_pt(touch, tp::kT2mo);
  const Pt Ti = touch_pt(touch, tp::kTi), Tmi = touch_pt(touch, tp::kTmi);
  const bool W = cls <= 2 && To.x - kWindow < Px && Px < T2o.x + kWindow;

  if (F(1) == 1) {
    i32 gate = 0;
    TCC_CCP_LEFT_OF_TANGENT(To.x, To.y, T2o.x, T2o.y, Px, Py, gate);
    if (gate == 1) {
      const i32 s1 = side(To, T2o, Px, Py, kSideTol1);
      if (s1 == 1 && r.run(TCC_CCP_SEARCH_G, A(1), B(1))) return 1;
      if (s1 == 0 && r.run(TCC_CCP_SEARCH_F, A(1), B(1))) return 1;
    }
  }
  if (F(2) == 1) {
    i32 gate = 0;
    TCC_CCP_RIGHT_OF_TANGENT(Tmo.x, Tmo.y, T2mo.x, T2mo.y, Px, Py, gate);
    if (gate == 1) {
      const Branch b = Py > Tmo.y || Py > T2mo.y ? TCC_CCP_SEARCH_F : TCC_CCP_SEARCH_G;
      if (r.run(b, A(2), B(2))) return 1;
    }
  }
  if (F(3) == 1) {
    const i32 s3 = side(To, T2o, Px, Py, kSideTol3);
    if (!(W && s3 == 2)) {
      Branch b = nullptr;
      if (cls == 0) b = TCC_CCP_SEARCH_E;
      if (cls == 1 && s3 == 0) b = TCC_CCP_SEARCH_E;
      if (cls == 1 && s3 == 1) b = TCC_CCP_SEARCH_X4;
      if (b != nullptr && r.run(b, A(3), B(3))) return 1;
    }
    if (cls == 1 && U == 1 && s3 == 1) return 0;
  }
  if (F(4) == 1) {
    if (r.run(cls == 1 ? TCC_CCP_SEARCH_X3 : TCC_CCP_SEARCH_RFIX, A(4), B(4))) return 1;
  }
  // Families 5 and 6 search the arc facing away from circle 2 between the
  // inner touching points; their limiting circles follow the family from
  // its moving end Tmi towards Ti (a search's bracket moves from its end B).
  // Family 5's arc runs from the point of circle 1 towards P round to Tmi.
  f64 limit[tc::kSize] = {};
  if (F(5) == 1) {
    bool go = true;
    if (W) {
      TCC_CCP_LIMIT_SEARCH_X2(X1, Y1, R1, X2, Y2, R2, Tmi.x, Tmi.y, Ti.x, Ti.y, tol, limit);
      go = r.p_against(limit) != 0;
    }
    if (go && r.run(TCC_CCP_SEARCH_X2, A(5), ray_point(X1, Y1, R1, Px, Py, tol))) return 1;
  }
  if (F(6) == 1) {
    bool go = true;
    if (W) {
      TCC_CCP_LIMIT_SEARCH_X1(X1, Y1, R1, X2, Y2, R2, Tmi.x, Tmi.y, Ti.x, Ti.y, tol, limit);
      go = r.p_against(limit) != 0;
    }
    if (go && r.run(TCC_CCP_SEARCH_X1, A(6), B(6))) return 1;
  }
  if (F(7) == 1) {
    bool go = true;
    if (W) {
      TCC_CCP_LIMIT_SEARCH_B(X1, Y1, R1, X2, Y2, R2, A(7).x, A(7).y, B(7).x, B(7).y, tol, limit);
      go = r.p_against(limit) == 0;
    }
    if (go && r.run(TCC_CCP_SEARCH_M, A(7), B(7))) return 1;
  }
  if (F(8) == 1) {
    bool go = true;
    if (W) {
      TCC_CCP_LIMIT_SEARCH(X1, Y1, R1, X2, Y2, R2, A(8).x, A(8).y, B(8).x, B(8).y, tol, limit);
      go = r.p_against(limit) == 0;
    }
    if (go && r.run(TCC_CCP_SEARCH_L, A(8), B(8))) return 1;
  }
  if (F(9) == 1) {
    if (r.run(TCC_CCP_SEARCH_J, A(9), B(9)) || r.run(TCC_CCP_SEARCH_K, A(9), B(9))) return 1;
  } else if (F(10) == 1) {
    if (r.run(TCC_CCP_SEARCH_A, A(10), B(10)) || r.run(TCC_CCP_SEARCH_C, A(10), B(10))) return 1;
  } else if (F(11) == 1) {
    if (r.run(TCC_CCP_SEARCH_N, A(11), B(11)) || r.run(TCC_CCP_SEARCH_O, A(11), B(11))) return 1;
  }
  if (F(12) != 0) {
    if (r.run(F(12) == 1 ? TCC_CCP_SEARCH_A : TCC_CCP_SEARCH_B, A(12), B(12))) return 1;
  }
  if (F(13) != 0) {
    if (r.run(F(13) == 1 ? TCC_CCP_SEARCH_C : TCC_CCP_SEARCH_D, A(13), B(13))) return 1;
  }
  return 0;
}

void TCC_CCP_DISPATCH_BETWEEN(f64 X1, f64 Y1, f64 R1, f64 X2, f64 Y2, f64 R2, f64 Px, f64 Py,
                              const f64* touch, f64* records, i32& n, i32 capacity, f64 tol,
                              i32& status) {
  status = 0;
  const Pt To = touch_pt(touch, tp::kTo), T2o = touch_pt(touch, tp::kT2o);
  const Pt Tmo = touch_pt(touch, tp::kTmo);
  const Pt Ti = touch_pt(touch, tp::kTi), T2i = touch_pt(touch, tp::kT2i);
  const Pt Tmi = touch_pt(touch, tp::kTmi), T2mi = touch_pt(touch, tp::kT2mi);
  const f64 d = PLN_DIST(X1, Y1, X2, Y2);
  const i32 o = side(To, T2o, Px, Py, kSideTol3);
  if (Px < To.x || Px > T2o.x || d <= R1 + R2 || o == 0) {
    status = -1;
    return;
  }
  const i32 m = side(Tmi, T2mi, Px, Py, kSideTol3);
  const i32 i = side(Ti, T2i, Px, Py, kSideTol3);
  Runner r{X1, Y1, R1, X2, Y2, R2, Px, Py, records, n, capacity, tol};
  if (o == 1) {
    const Pt q1 = ray_point(X1, Y1, R1, Px, Py, tol);
    if (r.run(TCC_CCP_SEARCH_E, q1, Tmo) || r.run(TCC_CCP_SEARCH_RFIX, To, q1)) {
      status = 1;
      return;
    }
  }
  if (m == 0 && r.run(TCC_CCP_SEARCH_H, Ti, Tmi)) {
    status = 1;
    return;
  }
  if (i == 0 && r.run_exchanged(TCC_CCP_SEARCH_I, T2i, T2mi)) status = 1;
}

namespace {
// The apart dispatch for P beside circle 1 (left of it in the local frame).
bool apart_left(Runner& r, const f64* touch) {
  const Pt To = touch_pt(touch, tp::kTo), T2o = touch_pt(touch, tp::kT2o);
  const Pt Tmo = touch_pt(touch, tp::kTmo);
  const Pt Ti = touch_pt(touch, tp::kTi), T2i = touch_pt(touch, tp::kT2i);
  const Pt Tmi = touch_pt(touch, tp::kTmi), T2mi = touch_pt(touch, tp::kT2mi);
  const i32 o = side(To, T2o, r.Px, r.Py, kSideTol3);
  const i32 m = side(Tmi, T2mi, r.Px, r.Py, kSideTol3);
  const i32 i = side(Ti, T2i, r.Px, r.Py, kSideTol3);
  if (o == 0 && r.run(TCC_CCP_SEARCH_F, Tmo, To)) return true;
  if (o == 1 && (r.run(TCC_CCP_SEARCH_F, Tmo, To) || r.run(TCC_CCP_SEARCH_G, Tmo, To))) return true;
  if (m == 0 && i == 0 && r.run(TCC_CCP_SEARCH_E, Pt{r.X1, r.Y1 + r.R1}, Pt{r.X1, r.Y1 - r.R1})) {
    return true;
  }
  if (o == 1) {
    if (i == 0 && (r.run(TCC_CCP_SEARCH_H, Ti, Tmi) || r.run(TCC_CCP_SEARCH_I, Ti, Tmi)))
      return true;
  } else if (o == 0 && m == 1) {
    if (r.run(TCC_CCP_SEARCH_H, Tmi, To) || r.run(TCC_CCP_SEARCH_I, Ti, To)) return true;
  } else if (o == 0 && m == 0) {
    if (r.run(TCC_CCP_SEARCH_H, Ti, Tmi)) return true;
  }
  return false;
}
}  // namespace

void TCC_CCP_DISPATCH_APART(f64 X1, f64 Y1, f64 R1, f64 X2, f64 Y2, f64 R2, f64 Px, f64 Py,
                            const f64* touch, f64* records, i32& n, i32 capacity, f64 tol,
                            i32& status) {
  status = 0;
  const f64 d = PLN_DIST(X1, Y1, X2, Y2);
  if (d <= R1 + R2) {
    status = -1;
    return;
  }
  const Pt To = touch_pt(touch, tp::kTo);
  if (Px <= To.x) {
    Runner r{X1, Y1, R1, X2, Y2, R2, Px, Py, records, n, capacity, tol};
    if (apart_left(r, touch)) status = 1;
    return;
  }
  // P beside circle 2: the same dispatch on the picture mirrored in the
  // perpendicular bisector of the centres (circle 2 at the origin), whose
  // records are mirrored back with their touching points exchanged.
  f64 mt[tp::kSize] = {};
  i32 U = 0, p1 = 0, p2 = 0, so = 0, smi = 0, si = 0, smo = 0;
  const f64 mx1 = X1, my1 = Y1, mx2 = X1 + d, my2 = Y1;
  const f64 qx = X1 + X2 - Px, qy = Py;
  TCC_CCP_ANALYSE(qx, qy, mx1, my1, R2, mx2, my2, R1, tol, 0, U, p1, p2, so, smi, si, smo, mt);
  const i32 before = n;
  Runner r{mx1, my1, R2, mx2, my2, R1, qx, qy, records, n, capacity, tol};
  if (apart_left(r, mt)) status = 1;
  const Mat<f64> t(records, tc::kSize, capacity);
  for (i32 j = before + 1; j <= n; ++j) {
    for (i32 slot : {tc::kCX, tc::kT1X, tc::kT2X}) t(slot, j) = X1 + X2 - t(slot, j);
  }
  if (n > before) detail::swap_touch_range(records, before + 1, n, capacity);
}

}  // namespace tarvik
