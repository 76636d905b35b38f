// Bisection branches of the circles tangent to a line and a circle with a
// given arc length: one template, the members differing in their bracket,
// the limit tested first, the candidate kept and the sense of the arc.
#include "alignment/tangent/line_circle/line_arc_search.hpp"

#include <cmath>

#include "alignment/tangent/line_circle/line_circle.hpp"
#include "planar/planar.hpp"

namespace tarvik {

namespace {

constexpr f64 kBracketMin = kTol1e7f;
constexpr f64 kHalfPi = 1.5707963267948966;

enum class Bracket { kFootEnclosing, kFootOutside, kOuter, kChordUpper, kChordLower };
enum class Keep { kEnclosing, kNotEnclosing, kLeft, kRight };

struct Member {
  Bracket bracket;
  Keep keep;
  bool counter_clockwise;
};

struct Cand {
  f64 tx = 0.0, ty = 0.0, cx = 0.0, cy = 0.0, R = 0.0;
};

void no_solution(f64& ox, f64& oy, f64& R) {
  ox = 0.0;
  oy = 0.0;
  R = -1.0;
}

void search(const Member& m, f64 L, f64 cx, f64 cy, f64 r, f64 x1, f64 y1, f64 x2, f64 y2, f64& ox,
            f64& oy, f64& R, f64& lx, f64& ly, f64& mx, f64& my, f64 tol) {
  f64 ux = x1, uy = y1, vx = x2, vy = y2;
  // The side line of the keep test (outer and chord brackets).
  f64 sx1 = x1, sy1 = y1, sx2 = x2, sy2 = y2;
  bool chord = false;
  switch (m.bracket) {
    case Bracket::kFootEnclosing:
    case Bracket::kFootOutside: {
      f64 fx = cx, fy = cy;
      PLN_FOOT(x1, y1, x2, y2, cx, cy, fx, fy);
      const f64 d = PLN_DIST(cx, cy, fx, fy);
      no_solution(ox, oy, R);
      const f64 least = (m.bracket == Bracket::kFootEnclosing ? r + d : d - r) * kHalfPi;
      if (!(least <= L)) return;  // also for a NaN
      // The points of the line L either side of N, U the one with smaller x.
      f64 rx = fx, ry = fy, qx = fx, qy = fy;
      TLC_BOTH_NORMALS(fx, fy, cx, cy, L, rx, ry, qx, qy);
      const bool right_first = rx > qx;
      ux = right_first ? qx : rx;
      uy = right_first ? qy : ry;
      vx = right_first ? rx : qx;
      vy = right_first ? ry : qy;
      break;
    }
    case Bracket::kOuter: {
      f64 ax = 0.0, ay = 0.0, bx = 0.0, by = 0.0;
      i32 miss = 1;
      PLN_CIRCLE_X_LINE(cx, cy, r, x1, y1, x2, y2, ax, ay, bx, by, miss);
      if (miss == 1) {
        no_solution(ox, oy, R);
        return;
      }
      const bool a_left = ax <= bx;
      const f64 xlx = a_left ? ax : bx, xly = a_left ? ay : by;
      const f64 xrx = a_left ? bx : ax, xry = a_left ? by : ay;
      const f64 c = PLN_DIST(xlx, xly, xrx, xry);
      f64 wx = xlx, wy = xly;
      if (c > kLineMinLength) {
        PLN_POINT_ALONG(xrx, xry, xlx, xly, L + c, wx, wy);
      } else {
        // A touching line: the chord gives no direction. W lies towards
        // smaller x, as far from the touching point X as any solution can
        // touch the line: an arc of length L from M reaches the circle only
        // when |M - C| - r <= L, |M - X| <= sqrt(L^2 + 2 L r).
        const f64 len = PLN_DIST(x1, y1, x2, y2);
        f64 ex = (x2 - x1) / len, ey = (y2 - y1) / len;
        if (ex > 0.0) {
          ex = 0.0 - ex;
          ey = 0.0 - ey;
        }
        const f64 reach = std::sqrt(L * L + 2.0 * L * r);
        wx = xlx + ex * reach;
        wy = xly + ey * reach;
      }
      ux = wx;
      uy = wy;
      vx = xlx;
      vy = xly;
      sx1 = wx;
      sy1 = wy;
      sx2 = xlx;
      sy2 = xly;
      break;
    }
    case Bracket::kChordUpper:
    case Bracket::kChordLower: {
      chord = true;
      f64 qx = cx, qy = cy;
      if (m.bracket == Bracket::kChordUpper) {
        CIR_ARC_MIDPOINT(cx, cy, vx, vy, ux, uy, qx, qy);
      } else {
        CIR_ARC_MIDPOINT(cx, cy, ux, uy, vx, vy, qx, qy);
      }
      const f64 s = PLN_DIST((ux + vx) / 2.0, (uy + vy) / 2.0, qx, qy);
      no_solution(ox, oy, R);
      if (!(L <= kHalfPi * s)) return;
      break;
    }
  }
  f64 k = 0.0, b = 0.0;
  PLN_LINE_KB(sx1, sy1, sx2, sy2, k, b);
  for (i32 step = 0; step < kLineArcStepsMax; ++step) {
    const f64 px = (ux + vx) / 2.0, py = (uy + vy) / 2.0;
    Cand c1, c2;
    const i32 n = CIR_TANGENT_LINE_PT_CIRCLE(x1, y1, x2, y2, px, py, cx, cy, r, c1.tx, c1.ty, c1.cx,
                                             c1.cy, c1.R, c2.tx, c2.ty, c2.cx, c2.cy, c2.R, tol);
    if (n == 0) return;  // M at the touching point of a touching line
    if (n == 1) c2 = c1;
    bool first = false;
    switch (m.keep) {
      case Keep::kEnclosing:
        first = PLN_POINT_VS_CIRCLE(c1.cx, c1.cy, c1.R, cx, cy, tol) == 1;
        break;
      case Keep::kNotEnclosing:
        first = PLN_POINT_VS_CIRCLE(c1.cx, c1.cy, c1.R, cx, cy, tol) != 1;
        break;
      case Keep::kLeft:
        first = PLN_SIDE_OF_SEG(sx1, sy1, sx2, sy2, k, b, c1.cx, c1.cy, tol) == 0;
        break;
      case Keep::kRight:
        first = PLN_SIDE_OF_SEG(sx1, sy1, sx2, sy2, k, b, c1.cx, c1.cy, tol) == 1;
        break;
    }
    const Cand& kept = first ? c1 : c2;
    ox = kept.cx;
    oy = kept.cy;
    R = kept.R;
    lx = px;
    ly = py;
    mx = kept.tx;
    my = kept.ty;
    if (PLN_DIST(ux, uy, vx, vy) <= kBracketMin) return;
    const f64 a = TCC_ARC_LENGTH(kept.cx, kept.cy, m.counter_clockwise ? 0.0 - kept.R : kept.R, px,
                                 py, kept.tx, kept.ty);
    if (PLN_EQ_TOL(a, L, tol) == 1) return;
    if (chord ? a > L : L > a) {
      vx = px;
      vy = py;
    } else {
      ux = px;
      uy = py;
    }
  }
}

constexpr Member kA{Bracket::kFootEnclosing, Keep::kEnclosing, false};
constexpr Member kB{Bracket::kFootEnclosing, Keep::kEnclosing, true};
constexpr Member kC{Bracket::kFootOutside, Keep::kNotEnclosing, false};
constexpr Member kD{Bracket::kFootOutside, Keep::kNotEnclosing, true};
constexpr Member kE{Bracket::kOuter, Keep::kLeft, false};
constexpr Member kF{Bracket::kOuter, Keep::kLeft, true};
constexpr Member kG{Bracket::kChordUpper, Keep::kLeft, false};
constexpr Member kH{Bracket::kChordUpper, Keep::kLeft, true};
constexpr Member kI{Bracket::kOuter, Keep::kRight, false};
constexpr Member kJ{Bracket::kOuter, Keep::kRight, true};
constexpr Member kK{Bracket::kChordLower, Keep::kRight, false};
constexpr Member kL{Bracket::kChordLower, Keep::kRight, true};

}  // namespace

#define TARVIK_LINE_ARC_SEARCH_BODY(name, member)                                             \
  void name(f64 L, f64 cx, f64 cy, f64 r, f64, f64, f64, f64, f64 x1, f64 y1, f64 x2, f64 y2, \
            f64& ox, f64& oy, f64& R, f64& lx, f64& ly, f64& mx, f64& my, f64 tol) {          \
    search(member, L, cx, cy, r, x1, y1, x2, y2, ox, oy, R, lx, ly, mx, my, tol);             \
  }
TARVIK_LINE_ARC_SEARCH_BODY(TLC_ARC_SEARCH_A, kA)
TARVIK_LINE_ARC_SEARCH_BODY(TLC_ARC_SEARCH_B, kB)
TARVIK_LINE_ARC_SEARCH_BODY(TLC_ARC_SEARCH_C, kC)
TARVIK_LINE_ARC_SEARCH_BODY(TLC_ARC_SEARCH_D, kD)
TARVIK_LINE_ARC_SEARCH_BODY(TLC_ARC_SEARCH_E, kE)
TARVIK_LINE_ARC_SEARCH_BODY(TLC_ARC_SEARCH_F, kF)
TARVIK_LINE_ARC_SEARCH_BODY(TLC_ARC_SEARCH_G, kG)
TARVIK_LINE_ARC_SEARCH_BODY(TLC_ARC_SEARCH_H, kH)
TARVIK_LINE_ARC_SEARCH_BODY(TLC_ARC_SEARCH_I, kI)
TARVIK_LINE_ARC_SEARCH_BODY(TLC_ARC_SEARCH_J, kJ)
TARVIK_LINE_ARC_SEARCH_BODY(TLC_ARC_SEARCH_K, kK)
TARVIK_LINE_ARC_SEARCH_BODY(TLC_ARC_SEARCH_L, kL)
#undef TARVIK_LINE_ARC_SEARCH_BODY

}  // namespace tarvik
