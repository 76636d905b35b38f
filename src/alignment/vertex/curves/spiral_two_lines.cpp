// Clothoid pair between two lines: pairs of the asymmetric kind (ratio K)
// that leave line 1 at a given point and join line 2 where the two lines
// meet in a vertex. The pairs are found from line 1 (starting at its first
// point, and at its second point when that lies between the first and the
// vertex), their ends on line 2 are clipped to the segment P3-P4, and the
// construction is run again from line 2 (ratio 1/K), so that the results
// describe the pairs with both lines in either role.
#include "alignment/vertex/curves/spiral_two_lines.hpp"

#include <cmath>

#include "alignment/kernel/kernel.hpp"
#include "planar/planar.hpp"

namespace tarvik {

namespace {

// Between-test of the second start point, and the value that stands for the
// lengths and the radius of a second pair that does not exist.
constexpr f64 kNoPair = f32(0.01f);
constexpr f64 kOverlapTol = f32(0.001f);  // end points against the segment P3-P4

struct Pairs {
  f64 la1 = 0.0, la2 = 0.0, lb1 = 0.0, lb2 = 0.0, ra = 0.0, rb = 0.0;
  f64 ebx = 0.0, eby = 0.0, eax = 0.0, eay = 0.0;
  bool second = false;  // whether the second pair exists
};

// One pair from the start-distance point P: its two lengths, its apex
// radius and its end on the other line.
i32 one_pair(f64 q1x, f64 q1y, f64 vx, f64 vy, f64 q4x, f64 q4y, f64 px, f64 py, f64 K, f64& l1,
             f64& l2, f64& r, f64& ex, f64& ey) {
  f64 xc = 0.0, yc = 0.0, s1 = 0.0, a1 = 0.0, s2 = 0.0, a2 = 0.0;
  f64 e1[7] = {}, e2[7] = {};
  const i32 code = VTX_SPIRALS_RATIO_BY_START(
      q1x, q1y, vx, vy, q4x, q4y, px, py, K, xc, yc, s1, a1, s2, a2, e1[0], e1[1], e1[2], e1[3],
      e1[4], e1[5], e1[6], e2[0], e2[1], e2[2], e2[3], e2[4], e2[5], e2[6]);
  if (code > 3) return code;
  l1 = e1[2];
  l2 = e2[2];
  r = std::fabs(e2[0]);
  CLO_END_POINT(e2[0], e2[1], e2[2], e2[3], e2[4], e2[3] + e2[5], e2[4] + e2[6], 0.0, ex, ey);
  return 0;
}

// The pairs from the line Q1 Q2 onto the line Q3 Q4; a second pair only
// when allow_second.
i32 solve(f64 q1x, f64 q1y, f64 q2x, f64 q2y, f64 q3x, f64 q3y, f64 q4x, f64 q4y, f64 K,
          bool allow_second, Pairs& p) {
  f64 k1 = 0.0, b1 = 0.0, k2 = 0.0, b2 = 0.0, vx = 0.0, vy = 0.0;
  PLN_LINE_KB(q1x, q1y, q2x, q2y, k1, b1);
  PLN_LINE_KB(q3x, q3y, q4x, q4y, k2, b2);
  i32 flag = 0;
  PLN_LINES_MEET_KB(k1, b1, k2, b2, flag, vx, vy);
  if (flag != 1) return 1;
  i32 code = one_pair(q1x, q1y, vx, vy, q4x, q4y, q1x, q1y, K, p.la1, p.la2, p.ra, p.ebx, p.eby);
  if (code != 0) return code;
  // No second pair: its end stands 0.01 from V on the line the pairs end on.
  p.lb1 = p.lb2 = p.rb = kNoPair;
  PLN_POINT_ALONG(vx, vy, q4x, q4y, kNoPair, p.eax, p.eay);
  p.second = false;
  if (allow_second && PLN_BBOX_TEST(q1x, q1y, vx, vy, q2x, q2y, kNoPair) == 2) {
    code = one_pair(q1x, q1y, vx, vy, q4x, q4y, q2x, q2y, K, p.lb1, p.lb2, p.rb, p.eax, p.eay);
    if (code != 0) return code;
    p.second = true;
  }
  return 0;
}

// A point counts as lying on a segment unless the box test answers 0.
bool in_box(f64 ax, f64 ay, f64 bx, f64 by, f64 px, f64 py) {
  return PLN_BBOX_TEST(ax, ay, bx, by, px, py, kOverlapTol) != 0;
}

i32 status_of(i32 code) { return code == 4 ? 4 : 1; }

}  // namespace

i32 VTX_SPIRALS_TWO_LINES_SOLVE(f64 q1x, f64 q1y, f64 q2x, f64 q2y, f64 q3x, f64 q3y, f64 q4x,
                                f64 q4y, f64 K, f64& La1, f64& La2, f64& Lb1, f64& Lb2, f64& Ra,
                                f64& Rb, f64& E2x, f64& E2y, f64& E1x, f64& E1y) {
  Pairs p;
  const i32 code = solve(q1x, q1y, q2x, q2y, q3x, q3y, q4x, q4y, K, true, p);
  if (code != 0) return code;
  La1 = p.la1;
  La2 = p.la2;
  Lb1 = p.lb1;
  Lb2 = p.lb2;
  Ra = p.ra;
  Rb = p.rb;
  E2x = p.eax;
  E2y = p.eay;
  E1x = p.ebx;
  E1y = p.eby;
  return 0;
}

i32 VTX_SPIRALS_TWO_LINES(f64 x1, f64 y1, f64 x2, f64 y2, f64 x3, f64 y3, f64 x4, f64 y4, f64 K,
                          f64& L1a, f64& L2a, f64& L1b, f64& L2b, f64& Ra, f64& Rb, f64& E1x,
                          f64& E1y, f64& E2x, f64& E2y, f64& Ax, f64& Ay, f64& Bx, f64& By) {
  Pairs first;
  i32 code = solve(x1, y1, x2, y2, x3, y3, x4, y4, K, true, first);
  if (code != 0) return status_of(code);
  f64 ax = first.eax, ay = first.eay, bx = first.ebx, by = first.eby;
  Ax = ax;
  Ay = ay;
  Bx = bx;
  By = by;
  // The pairs' ends on line 2 against the segment P3-P4.
  const bool p3_in = in_box(ax, ay, bx, by, x3, y3);
  const bool p4_in = in_box(ax, ay, bx, by, x4, y4);
  if (!in_box(x3, y3, x4, y4, ax, ay) && !in_box(x3, y3, x4, y4, bx, by) && !p3_in && !p4_in) {
    return 2;
  }
  if (p3_in) {
    ax = x3;
    ay = y3;
  }
  if (p4_in) {
    bx = x4;
    by = y4;
  }
  Ax = ax;
  Ay = ay;
  Bx = bx;
  By = by;
  // From line 2: the first pair starts at B, a second one at A when A is a
  // pair's end or P3 (the stand-in end of a missing pair starts none).
  Pairs back;
  code = solve(bx, by, ax, ay, x2, y2, x1, y1, 1.0 / K, first.second || p3_in, back);
  if (code != 0) return status_of(code);
  L2a = back.la1;
  L1a = back.la2;
  L2b = back.lb1;
  L1b = back.lb2;
  Ra = back.ra;
  Rb = back.rb;
  E1x = back.ebx;
  E1y = back.eby;
  E2x = back.eax;
  E2y = back.eay;
  return 0;
}

}  // namespace tarvik
