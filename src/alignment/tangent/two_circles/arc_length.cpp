// Circles tangent to two circles with a given arc length L between their
// touching points.
//
// In the local frame (circle 1 at the origin, circle 2 on the positive x
// axis) the solutions fall into families by how they touch the circles; each
// family's touching points on circle 1 fill a known arc, which its branches
// bisect (arc_branches.cpp). Only the solutions above the line of centres
// (or on it) are searched: each one off the line gets its mirror image. A
// common tangent whose segment has the length L is a straight solution.
#include "alignment/tangent/two_circles/arc_length.hpp"

#include <cmath>

#include "alignment/tangent/two_circles/arc_branches.hpp"
#include "alignment/tangent/two_circles/through_point.hpp"
#include "planar/planar.hpp"

namespace tarvik {

using detail::TcRec;

namespace {

// Fixed for the relation codes in pick, whatever tol the caller of TCC_BY_ARC_LENGTH passes.
constexpr f64 kPickTol = f32(0.001f);
constexpr f64 kRadiiTol = f32(0.001f);

struct Pt {
  f64 x, y;
};

Pt touch_pt(const f64* touch, i32 slot) {
  const Vec<const f64> t(touch, tp::kSize);
  return {t(slot), t(slot + 1)};
}

// k counts from 1, so family 3 fills bracket values 9 to 12: end A first, then start B. The run
// lambda in TCC_BY_ARC_LENGTH reads the same layout from 0, as br + 4 * (k - 1).
void set_family(i32* flags, f64* brackets, i32 k, i32 value, Pt a, Pt b) {
  const Vec<i32> f(flags, 13);
  const Vec<f64> br(brackets, 52);
  f(k) = value;
  br(4 * k - 3) = a.x;
  br(4 * k - 2) = a.y;
  br(4 * k - 1) = b.x;
  br(4 * k) = b.y;
}

// The crossing point of the circles left of C1 -> C2.
Pt left_crossing(f64 X1, f64 Y1, f64 R1, f64 X2, f64 Y2, f64 R2) {
  // Both points start at centre 1, which is what comes back if the call leaves them unwritten; the
  // flag is not passed on.
  f64 ax = X1, ay = Y1, bx = X1, by = Y1;
  i32 flag = 1;
  CIR_CIRCLES_MEET(X1, Y1, R1, X2, Y2, R2, ax, ay, bx, by, flag);
  return {ax, ay};
}

// The first record in the relation (r1rel, r2rel) to the two circles.
i32 pick(f64 x1, f64 y1, f64 r1, f64 x2, f64 y2, f64 r2, const f64* records, i32 count, f64* out,
         i32 want1, i32 want2) {
  for (i32 j = 1; j <= count; ++j) {
    const TcRec c = detail::load_rec(records, j, count);
    // Stored before the test, so after a failed search out still holds the last record, as the
    // header promises.
    detail::store_cells(out, c);
    // Code 11 means touching from outside and 21 touching from inside; the three TCC_PICK
    // functions differ only in the pair they ask for.
    const i32 rel1 = PLN_CIRCLE_VS_CIRCLE(c.cx, c.cy, c.R, x1, y1, r1, kPickTol);
    const i32 rel2 = PLN_CIRCLE_VS_CIRCLE(c.cx, c.cy, c.R, x2, y2, r2, kPickTol);
    if (rel1 == want1 && rel2 == want2) return 1;
  }
  return 0;
}

using ArcBranch = void (*)(f64, f64, f64, f64, f64, f64, f64, f64, f64, f64, f64, f64*, i32&, i32,
                           f64, i32&);

}  // namespace

void TCC_ARC_LOCAL_FRAME(f64 cx1, f64 cy1, f64 r1, f64 cx2, f64 cy2, f64 r2, f64& X1, f64& Y1,
                         f64& R1, f64& X2, f64& Y2, f64& R2, f64& a1, f64& a2, f64& a3, f64& b1,
                         f64& b2, f64& b3) {
  // The shared frame routine needs a point, so centre 1 stands in for it; its local image and the
  // mirrored flag are dropped.
  f64 px = 0.0, py = 0.0;
  i32 mirrored = 0;
  TCC_LOCAL_FRAME(cx1, cy1, r1, cx2, cy2, r2, cx1, cy1, X1, Y1, R1, X2, Y2, R2, px, py, a1, a2, a3,
                  b1, b2, b3, mirrored);
}

void TCC_ARC_TANGENTS(f64 X1, f64 Y1, f64 R1, f64 X2, f64 Y2, f64 R2, i32 cls, f64 tol, f64* touch,
                      i32& count) {
  count = 0;
  if (cls == 3 || cls == 4) return;
  const Vec<f64> t(touch, tp::kSize);
  f64 a = 0.0, b = 0.0, c = 0.0;
  PLN_LINE_ABC(X1, Y1, X2, Y2, a, b, c);
  // Both arguments are the slot of an x value, with y in the next slot. The mirror line is the
  // line of centres.
  auto mirror = [&](i32 from, i32 to) {
    PLN_MIRROR(t(from), t(from + 1), a, b, c, t(to), t(to + 1));
  };
  count = 2;
  CIR_TANGENT_LINES(X1, Y1, R1, X2, Y2, R2, t(tp::kTo), t(tp::kTo + 1), t(tp::kT2o),
                    t(tp::kT2o + 1), tol);
  mirror(tp::kTo, tp::kTmo);
  mirror(tp::kT2o, tp::kT2mo);
  if (cls != 0) return;
  count = 4;
  CIR_TANGENT_INNER(X1, Y1, R1, X2, Y2, R2, t(tp::kTi), t(tp::kTi + 1), t(tp::kT2i),
                    t(tp::kT2i + 1), tol);
  mirror(tp::kTi, tp::kTmi);
  mirror(tp::kT2i, tp::kT2mi);
}

void TCC_ARC_FAMILIES(f64 X1, f64 Y1, f64 R1, f64 X2, f64 Y2, f64 R2, i32 cls, f64 L,
                      const f64* touch, i32* flags, f64* brackets) {
  for (i32 k = 0; k < 13; ++k) flags[k] = 0;
  if (cls == 3 || cls == 4) {
    // The gaps between the circles at the two ends of the line of centres.
    const f64 gp = std::fabs((X1 + R1 - (X2 + R2)) * 0.5) * kPi;
    const f64 gm = std::fabs((X1 - R1 - (X2 - R2)) * 0.5) * kPi;
    const f64 lo = gp < gm ? gp : gm, hi = gp < gm ? gm : gp;
    if (!(lo < L && L < hi)) return;
    const Pt a = R2 > R1 ? Pt{X1 - R1, Y1} : Pt{X1, Y1 - R1};
    const Pt b{X1 + R1, Y1};
    // The sign tells which circle is larger and the size tells at which end the gap is narrower;
    // TCC_BY_ARC_LENGTH turns this value into a table index.
    const i32 v = R2 > R1 ? (gm < gp ? -2 : -1) : (gm < gp ? 2 : 1);
    set_family(flags, brackets, 12, v, a, b);
    set_family(flags, brackets, 13, v, a, b);
    return;
  }
  const Pt To = touch_pt(touch, tp::kTo), T2o = touch_pt(touch, tp::kT2o);
  const Pt Tmo = touch_pt(touch, tp::kTmo);
  // E is the length of the outer tangent and J the half circumference of the circle filling the
  // gap between separate circles. With R1 = 2, R2 = 1 and X2 = 7, J is about 6.28 and E about
  // 6.93: L = 6.5 flags families 3 and 4, L = 8 flags 1 and 3.
  const f64 E = PLN_DIST(To.x, To.y, T2o.x, T2o.y);
  const f64 J = cls == 0 ? (X2 - X1 - R1 - R2) * 0.5 * kPi : 0.0;
  if (L > E) set_family(flags, brackets, 1, 1, Tmo, To);
  if (L > J) {
    Pt b = Tmo;
    if (cls == 1) {
      const Pt I = left_crossing(X1, Y1, R1, X2, Y2, R2);
      // The absolute value gives the crossing above the line of centres whichever one the call
      // returned.
      b = {I.x, std::fabs(I.y)};
    } else if (cls == 2) {
      // Circles touching from outside: the bracket starts at their contact point.
      b = {X1 + R1, Y1};
    }
    set_family(flags, brackets, 3, 1, To, b);
    if (E > L) set_family(flags, brackets, 4, 1, To, b);
  }
  if (cls == 0) {
    const Pt Ti = touch_pt(touch, tp::kTi), T2i = touch_pt(touch, tp::kT2i);
    const Pt Tmi = touch_pt(touch, tp::kTmi);
    if (L > PLN_DIST(Ti.x, Ti.y, T2i.x, T2i.y)) {
      set_family(flags, brackets, 5, 1, Ti, Tmi);
      set_family(flags, brackets, 6, 1, Ti, Tmi);
      set_family(flags, brackets, 7, 1, Tmi, Ti);
      set_family(flags, brackets, 8, 1, Tmi, Ti);
    }
    return;
  }
  if (cls == 1) {
    f64 p = 0.0, q = 0.0, s = 0.0, t = 0.0, e = 0.0, d = 0.0;
    CIR_TRIANGLE_RADII(X1, Y1, R1, X2, Y2, R2, kRadiiTol, p, q, s, t, e, d);
    const Pt I = left_crossing(X1, Y1, R1, X2, Y2, R2);
    const f64 m = std::fabs(I.y);
    const f64 half = kPi * 0.5;
    const Pt up{I.x, m}, down{I.x, -m};
    // s is r1 + r2 - d, the diameter of the largest circle in the lens, so s * half is its half
    // circumference and the longest arc there. With radii 5 and 4 and d = 6, s = 3 and the limit
    // is about 4.71. Counter-clockwise from down to up is the part of circle 1 inside circle 2;
    // family 10 takes the rest.
    if (s * half > L) set_family(flags, brackets, 9, 1, up, down);
    if (p * half > L) set_family(flags, brackets, 10, 1, down, up);
    if (q * half > L) set_family(flags, brackets, 11, 1, up, down);
  }
}

i32 TCC_PICK_OUT_IN(f64 x1, f64 y1, f64 r1, f64 x2, f64 y2, f64 r2, const f64* records, i32 count,
                    f64* out) {
  return pick(x1, y1, r1, x2, y2, r2, records, count, out, 11, 21);
}
i32 TCC_PICK_IN_OUT(f64 x1, f64 y1, f64 r1, f64 x2, f64 y2, f64 r2, const f64* records, i32 count,
                    f64* out) {
  return pick(x1, y1, r1, x2, y2, r2, records, count, out, 21, 11);
}
i32 TCC_PICK_OUT_OUT(f64 x1, f64 y1, f64 r1, f64 x2, f64 y2, f64 r2, const f64* records, i32 count,
                     f64* out) {
  return pick(x1, y1, r1, x2, y2, r2, records, count, out, 11, 11);
}

f64 TCC_ARC_LENGTH(f64 cx, f64 cy, f64 R, f64 x1, f64 y1, f64 x2, f64 y2) {
  // A zero radius has no arc. A search that has no candidate yet also measures 0 here.
  if (R == 0.0) return 0.0;
  f64 tx = 0.0, ty = 0.0;
  if (R > 0.0) {
    // The unit offset to the left of the line from the end point to the centre gives the clockwise
    // tangent direction there. A negative radius swaps the ends below, so the arc then runs
    // counter-clockwise from the first point to the second.
    PLN_OFFSET_LEFT(x2, y2, cx, cy, 1.0, tx, ty);
    return CIR_ARC_LENGTH_TO_END(std::fabs(R), x1, y1, x2, y2, tx - x2, ty - y2);
  }
  PLN_OFFSET_LEFT(x1, y1, cx, cy, 1.0, tx, ty);
  return CIR_ARC_LENGTH_TO_END(std::fabs(R), x2, y2, x1, y1, tx - x1, ty - y1);
}

// Returns 1 when the list is too small and 0 otherwise, including when nothing is found. A result
// of 1 comes before the final transform, so records written by then are still in local
// coordinates.
i32 TCC_BY_ARC_LENGTH(f64 cx1, f64 cy1, f64 r1, f64 cx2, f64 cy2, f64 r2, f64 L, f64* records,
                      i32& n, i32 capacity, f64 tol) {
  n = 0;
  i32 cls = -1, flag = 0;
  TCC_CIRCLE_RELATION(cx1, cy1, r1, cx2, cy2, r2, tol, cls, flag);
  if (flag != 0) return 0;  // identical or concentric
  f64 X1 = 0, Y1 = 0, R1 = 0, X2 = 0, Y2 = 0, R2 = 0;
  f64 a1 = 1, a2 = 0, a3 = 0, b1 = 0, b2 = 1, b3 = 0;
  TCC_ARC_LOCAL_FRAME(cx1, cy1, r1, cx2, cy2, r2, X1, Y1, R1, X2, Y2, R2, a1, a2, a3, b1, b2, b3);
  f64 touch[tp::kSize] = {};
  i32 count = 0;
  TCC_ARC_TANGENTS(X1, Y1, R1, X2, Y2, R2, cls, tol, touch, count);
  i32 flags[13] = {};
  f64 br[52] = {};
  TCC_ARC_FAMILIES(X1, Y1, R1, X2, Y2, R2, cls, L, touch, flags, br);

  // Straight solutions. The outer tangent replaces the families that grow
  // into it (1 and 4); family 3 keeps its own circle at this length. One
  // inner tangent is added: its mirror image is the other.
  i32 full = 0;
  if (count >= 2) {
    const Pt To = touch_pt(touch, tp::kTo), T2o = touch_pt(touch, tp::kT2o);
    if (PLN_EQ_TOL(PLN_DIST(To.x, To.y, T2o.x, T2o.y), L, tol) == 1) {
      TCC_ADD_STRAIGHT(To.x, To.y, T2o.x, T2o.y, records, n, capacity, full);
      if (full == 1) return 1;
      // Indices here count from 0: these are families 1 and 4. Both are cleared because an L
      // within tol of the tangent length may lie on either side of it.
      flags[0] = flags[3] = 0;
    }
  }
  if (count == 4) {
    const Pt Tmi = touch_pt(touch, tp::kTmi), T2mi = touch_pt(touch, tp::kT2mi);
    if (PLN_EQ_TOL(PLN_DIST(Tmi.x, Tmi.y, T2mi.x, T2mi.y), L, tol) == 1) {
      TCC_ADD_STRAIGHT(Tmi.x, Tmi.y, T2mi.x, T2mi.y, records, n, capacity, full);
      if (full == 1) return 1;
      flags[4] = flags[5] = flags[6] = flags[7] = 0;
    }
  }

  auto run = [&](i32 k, ArcBranch b) {
    // The bracket is passed by value, so two branches can search the same family one after the
    // other.
    const f64* a = br + 4 * (k - 1);
    b(X1, Y1, R1, X2, Y2, R2, L, a[0], a[1], a[2], a[3], records, n, capacity, tol, full);
    return full == 1;
  };
  auto F = [&](i32 k) { return flags[k - 1]; };
  if (F(1) == 1 && run(1, TCC_ARC_SEARCH_A)) return 1;
  if (F(3) == 1 && run(3, TCC_ARC_SEARCH_OUT_OUT)) return 1;
  if (F(4) == 1 && run(4, TCC_ARC_SEARCH_OUT_OUT_REV)) return 1;
  if (F(5) == 1 && run(5, TCC_ARC_SEARCH_INNER_BACK)) return 1;
  if (F(7) == 1 && run(7, TCC_ARC_SEARCH_INNER_FRONT)) return 1;
  if (F(9) == 1 && (run(9, TCC_ARC_SEARCH_LENS) || run(9, TCC_ARC_SEARCH_LENS_REV))) return 1;
  if (F(10) == 1 && (run(10, TCC_ARC_SEARCH_IN_OUT) || run(10, TCC_ARC_SEARCH_IN_OUT_REV))) {
    return 1;
  }
  if (F(11) == 1 && (run(11, TCC_ARC_SEARCH_OUT_IN) || run(11, TCC_ARC_SEARCH_OUT_IN_REV))) {
    return 1;
  }
  // Indexed by flag + 2, so -2 to 2 map to slots 0 to 4. The empty middle slot belongs to flag 0,
  // which the tests below keep out.
  const ArcBranch first12[] = {TCC_ARC_SEARCH_NESTED, TCC_ARC_SEARCH_OUT_IN, nullptr,
                               TCC_ARC_SEARCH_IN_OUT, TCC_ARC_SEARCH_NESTED_B};
  const ArcBranch then13[] = {TCC_ARC_SEARCH_NESTED_REV, TCC_ARC_SEARCH_IN_OUT_REV, nullptr,
                              TCC_ARC_SEARCH_OUT_IN_REV, TCC_ARC_SEARCH_NESTED_C_REV};
  if (F(12) != 0 && run(12, first12[F(12) + 2])) return 1;
  if (F(13) != 0 && run(13, then13[F(13) + 2])) return 1;

  // Reserves a mirror image for every original, even those on the line that need none, so the loop
  // below cannot overrun. Three originals with capacity 5 already return 1.
  if (2 * n > capacity) return 1;
  // Mirror images in the line of centres, after all the originals.
  const i32 found = n;
  for (i32 j = 1; j <= found; ++j) {
    const TcRec r = detail::load_rec(records, j, capacity);
    // A circle centred on the line is its own mirror image and would be listed twice.
    if (PLN_EQ_TOL(r.cy, 0.0, tol) == 1) continue;
    TcRec m;
    m.cx = r.cx;
    // Subtracting from zero keeps a zero coordinate at +0, where plain negation would give -0.
    m.cy = 0.0 - r.cy;
    m.R = r.R;
    // Mirroring reverses the sense of rotation, so the touching points trade places to keep the
    // arc clockwise from first to second and its length equal to L.
    m.t1x = r.t2x;
    m.t1y = 0.0 - r.t2y;
    m.t2x = r.t1x;
    m.t2y = 0.0 - r.t1y;
    ++n;
    detail::store_rec(records, n, capacity, m);
  }
  // Comes last because the sign change above is a mirror image only while the line of centres is
  // the x axis.
  TCC_RECORDS_TO_WORLD(n, records, a1, a2, a3, b1, b2, b3);
  return 0;
}

}  // namespace tarvik
