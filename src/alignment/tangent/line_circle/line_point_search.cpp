// Bisections and limiting scans of the circles through a point tangent to a
// line and a circle. Each routine is one member of a template: the members
// differ in the trial circle they keep and in which bracket end moves.
#include "alignment/tangent/line_circle/line_point_search.hpp"

#include "planar/planar.hpp"

namespace tarvik {

namespace {

// Absolute chord length, whatever tol the caller gives; scan, by contrast, closes on tol. A
// quarter arc of radius 100 is about 157 long and falls below this after 31 halvings.
constexpr f64 kBracketMin = kTol1e7f;

// The leading number is the circle kept when the test T1 or T2 holds; the other one is kept when
// it fails.
enum class Keep { kTwoWhenT1, kOneWhenT1, kTwoWhenT2, kOneWhenT2 };

struct Trial {
  f64 cx = 0.0, cy = 0.0, R = 0.0, lx = 0.0, ly = 0.0;
};

// The trial circles of this call: circle 1 and circle 2 as the solver last
// wrote them (a step with one circle keeps the previous circle 2, a step
// with none keeps both).
struct Trials {
  Trial c1, c2;
  bool have1 = false, have2 = false;

  i32 solve(f64 x1, f64 y1, f64 x2, f64 y2, f64 cx, f64 cy, f64 r, f64 mx, f64 my, f64 tol) {
    const i32 k = TARC_LINE_DIR(x1, y1, x2, y2, cx, cy, r, mx, my, c1.cx, c1.cy, c1.R, c1.lx, c1.ly,
                                c2.cx, c2.cy, c2.R, c2.lx, c2.ly, tol);
    // The flags latch for the whole search: after one step with two circles, a later step with one
    // still counts circle 2 as known, with the values of the earlier M.
    have1 = have1 || k >= 1;
    have2 = have2 || k == 2;
    return k;
  }

  // The kept circle, or null when none is known yet.
  const Trial* keep(Keep rule, f64 cx, f64 cy, f64 r, f64 tol) const {
    if (!have1) return nullptr;
    bool second = false;
    switch (rule) {
      case Keep::kTwoWhenT1:
      case Keep::kOneWhenT1: {
        // T1 tells an enclosing circle from an outer one, whichever the solver lists first. Line y
        // = 0, C = (0, 5), r = 1, M = (1, 5): the trial circles have R = 5 and centres (6, 5) and
        // (-4, 5). C is 6 from the first, so outside it, and 4 from the second, so inside.
        // kTwoWhenT1 keeps (6, 5) in either order, kOneWhenT1 keeps (-4, 5).
        const bool t1 = PLN_POINT_VS_CIRCLE(c1.cx, c1.cy, c1.R, cx, cy, tol) != 0;
        second = rule == Keep::kTwoWhenT1 ? t1 : !t1;
        break;
      }
      case Keep::kTwoWhenT2:
      case Keep::kOneWhenT2: {
        // T2 swaps the roles: circle 1's centre is tested against the given circle. Line y = 0, C
        // = (0, 1), r = 2, M = (2, 1): the centres are (3, 1) and (1, 1), both with R = 1.
        // kTwoWhenT2 keeps (3, 1), kOneWhenT2 keeps (1, 1).
        const bool t2 = PLN_POINT_VS_CIRCLE(cx, cy, r, c1.cx, c1.cy, tol) != 0;
        second = rule == Keep::kTwoWhenT2 ? t2 : !t2;
        break;
      }
    }
    return second && have2 ? &c2 : &c1;
  }
};

struct SearchMember {
  Keep keep;
  bool single_moves_end;  // a step with one trial circle moves the end to M
  bool inside_moves_start;
};

void search(const SearchMember& m, f64 px, f64 py, f64 cx, f64 cy, f64 r, f64 ex, f64 ey, f64 sx,
            f64 sy, f64 x1, f64 y1, f64 x2, f64 y2, f64& ox, f64& oy, f64& R, f64& lx, f64& ly,
            f64& mx, f64& my, f64 tol) {
  Trials t;
  for (i32 step = 0; step < kLinePointStepsMax; ++step) {
    f64 x = sx, y = sy;
    CIR_ARC_MIDPOINT(cx, cy, sx, sy, ex, ey, x, y);
    const i32 k = t.solve(x1, y1, x2, y2, cx, cy, r, x, y, tol);
    // Must come before keep, which could otherwise pair circle 2 of an earlier M with this one.
    // The continue also passes over the chord test, so a run of such steps is ended by the step
    // limit alone.
    if (m.single_moves_end && k == 1) {
      ex = x;
      ey = y;
      continue;
    }
    const Trial* kept = t.keep(m.keep, cx, cy, r, tol);
    if (kept != nullptr) {
      ox = kept->cx;
      oy = kept->cy;
      R = kept->R;
      lx = kept->lx;
      ly = kept->ly;
      mx = x;
      my = y;
    }
    // Tested after the outputs are written, so a closed bracket still delivers its last circle. It
    // measures the chord, not the arc: a bracket whose ends coincide stops here on its first pass.
    if (PLN_DIST(sx, sy, ex, ey) <= kBracketMin) return;
    // With no circle kept, P counts as outside, so the bracket still shrinks.
    const i32 v =
        kept != nullptr ? PLN_POINT_VS_CIRCLE(kept->cx, kept->cy, kept->R, px, py, tol) : 0;
    if (v == 3) return;
    // For A, P inside moves the start and P outside the end; for B, where inside_moves_start is
    // false, the two are exchanged.
    if ((v == 1) == m.inside_moves_start) {
      sx = x;
      sy = y;
    } else {
      ex = x;
      ey = y;
    }
  }
}

enum class Named { kTop, kBottom, kLeft, kRight };

struct ScanMember {
  Named start, end;
  bool single_moves_start;  // a step with one trial circle moves the start
  Keep keep;
};

void named_point(Named p, f64 cx, f64 cy, f64 r, f64& x, f64& y) {
  x = cx;
  y = cy;
  switch (p) {
    case Named::kTop:
      y = cy + r;
      break;
    case Named::kBottom:
      y = cy - r;
      break;
    case Named::kLeft:
      x = cx - r;
      break;
    case Named::kRight:
      x = cx + r;
      break;
  }
}

void scan(const ScanMember& m, f64 x1, f64 y1, f64 x2, f64 y2, f64 cx, f64 cy, f64 r, f64 tol,
          f64& ox, f64& oy, f64& R, f64& lx, f64& ly, f64& mx, f64& my) {
  // Zero lets the first kept circle win the comparison below, and tells the caller that none was
  // kept if it stays.
  R = 0.0;
  f64 sx = 0.0, sy = 0.0, ex = 0.0, ey = 0.0;
  named_point(m.start, cx, cy, r, sx, sy);
  named_point(m.end, cx, cy, r, ex, ey);
  Trials t;
  for (i32 step = 0; step < kLinePointStepsMax; ++step) {
    f64 x = sx, y = sy;
    CIR_ARC_MIDPOINT(cx, cy, sx, sy, ex, ey, x, y);
    const i32 k = t.solve(x1, y1, x2, y2, cx, cy, r, x, y, tol);
    // Closes the bracket on the border between one and two circles. For kUpperLeft a single circle
    // moves the start away from the top, while any other count moves the end towards it.
    if ((k == 1) == m.single_moves_start) {
      sx = x;
      sy = y;
    } else {
      ex = x;
      ey = y;
    }
    if (k != 1) {
      const Trial* kept = t.keep(m.keep, cx, cy, r, tol);
      // The radius grows towards the single-circle point. With line y = 0, C = (0, 5), r = 1, the
      // outer circle has R = 5 at the left point and about 19.5 halfway to the top.
      if (kept != nullptr && kept->R > R) {
        ox = kept->cx;
        oy = kept->cy;
        R = kept->R;
        lx = kept->lx;
        ly = kept->ly;
        mx = x;
        my = y;
      }
    }
    if (PLN_SAME_POINT(sx, sy, ex, ey, tol, tol) == 1) return;
  }
}

// Members that share a keep rule, A and B for example, move opposite ends when P is inside, so
// they are not interchangeable on the same arc.
constexpr SearchMember kA{Keep::kTwoWhenT1, false, true};
constexpr SearchMember kB{Keep::kTwoWhenT1, true, false};
constexpr SearchMember kC{Keep::kOneWhenT1, false, true};
constexpr SearchMember kD{Keep::kOneWhenT1, false, false};
constexpr SearchMember kE{Keep::kTwoWhenT2, false, true};
constexpr SearchMember kF{Keep::kTwoWhenT2, true, false};
constexpr SearchMember kG{Keep::kOneWhenT2, false, false};
constexpr SearchMember kH{Keep::kOneWhenT2, false, true};

// Start and end are in counter-clockwise order, so each pair spans one quarter; exchanged, they
// would span the other three.
constexpr ScanMember kUpperLeft{Named::kTop, Named::kLeft, true, Keep::kTwoWhenT1};
constexpr ScanMember kUpperRight{Named::kRight, Named::kTop, false, Keep::kTwoWhenT1};
constexpr ScanMember kLowerRight{Named::kBottom, Named::kRight, true, Keep::kOneWhenT1};
constexpr ScanMember kLowerLeft{Named::kLeft, Named::kBottom, false, Keep::kOneWhenT1};
constexpr ScanMember kUpperLeftB{Named::kTop, Named::kLeft, true, Keep::kTwoWhenT2};
constexpr ScanMember kUpperRightB{Named::kRight, Named::kTop, false, Keep::kTwoWhenT2};

}  // namespace

// The end point (ex, ey) comes before the start point (sx, sy) in the parameters. Passing them the
// other way round searches the complementary arc.
#define TARVIK_LCP_SEARCH_BODY(name, member)                                                       \
  void name(f64 px, f64 py, f64 cx, f64 cy, f64 r, f64 ex, f64 ey, f64 sx, f64 sy, f64 x1, f64 y1, \
            f64 x2, f64 y2, f64& ox, f64& oy, f64& R, f64& lx, f64& ly, f64& mx, f64& my,          \
            f64 tol) {                                                                             \
    search(member, px, py, cx, cy, r, ex, ey, sx, sy, x1, y1, x2, y2, ox, oy, R, lx, ly, mx, my,   \
           tol);                                                                                   \
  }
TARVIK_LCP_SEARCH_BODY(TLC_LCP_SEARCH_A, kA)
TARVIK_LCP_SEARCH_BODY(TLC_LCP_SEARCH_B, kB)
TARVIK_LCP_SEARCH_BODY(TLC_LCP_SEARCH_C, kC)
TARVIK_LCP_SEARCH_BODY(TLC_LCP_SEARCH_D, kD)
TARVIK_LCP_SEARCH_BODY(TLC_LCP_SEARCH_E, kE)
TARVIK_LCP_SEARCH_BODY(TLC_LCP_SEARCH_F, kF)
TARVIK_LCP_SEARCH_BODY(TLC_LCP_SEARCH_G, kG)
TARVIK_LCP_SEARCH_BODY(TLC_LCP_SEARCH_H, kH)
#undef TARVIK_LCP_SEARCH_BODY

#define TARVIK_LCP_SCAN_BODY(name, member)                                                    \
  void name(f64 x1, f64 y1, f64 x2, f64 y2, f64 cx, f64 cy, f64 r, f64 tol, f64& ox, f64& oy, \
            f64& R, f64& lx, f64& ly, f64& mx, f64& my) {                                     \
    scan(member, x1, y1, x2, y2, cx, cy, r, tol, ox, oy, R, lx, ly, mx, my);                  \
  }
TARVIK_LCP_SCAN_BODY(TLC_LCP_SCAN_UPPER_LEFT, kUpperLeft)
TARVIK_LCP_SCAN_BODY(TLC_LCP_SCAN_UPPER_RIGHT, kUpperRight)
TARVIK_LCP_SCAN_BODY(TLC_LCP_SCAN_LOWER_RIGHT, kLowerRight)
TARVIK_LCP_SCAN_BODY(TLC_LCP_SCAN_LOWER_LEFT, kLowerLeft)
TARVIK_LCP_SCAN_BODY(TLC_LCP_SCAN_UPPER_LEFT_B, kUpperLeftB)
TARVIK_LCP_SCAN_BODY(TLC_LCP_SCAN_UPPER_RIGHT_B, kUpperRightB)
#undef TARVIK_LCP_SCAN_BODY

}  // namespace tarvik
