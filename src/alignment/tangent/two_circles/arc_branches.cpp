// Bisection branches of the circles tangent to two circles with a given arc
// length.
//
// Every branch is one ArcMember of a common search; members differ in how
// the candidate is taken from the trial circles, whether its touching points
// are exchanged before measuring, the direction of the bracket update and a
// limit on L above which the family has no circle. The search refines down
// to the fine chord (a coarser stop leaves arcs that miss L) and keeps only a
// circle whose arc matches L.
#include "alignment/tangent/two_circles/arc_branches.hpp"

#include <algorithm>
#include <cmath>

#include "alignment/tangent/records.hpp"
#include "alignment/tangent/two_circles/arc_length.hpp"
#include "planar/planar.hpp"

namespace tarvik {

using detail::TcRec;

namespace {

constexpr f64 kChordFine = f32(1e-7f);
constexpr f64 kLimitFactor = f32(1.57f);   // a little below pi/2
constexpr f64 kLimitTol = f32(0.001f);     // tolerance of the pair measures
constexpr f64 kAcceptFloor = f32(0.001f);  // an arc within this of L (or tol) is a solution

struct Circles {
  f64 x1, y1, r1, x2, y2, r2, tol;
};

// The step's trial circles: their number, the constructor's two slots, and
// the second circle of the latest step that gave two (this call only).
struct Trial {
  i32 k;
  TcRec first, second;
  const f64* slots;
};

enum class Rule { kA, kLens, kInnerBack, kInnerFront, kNested, kNestedC, kOutIn, kInOut, kOutOut };
enum class Limit { kNone, kLens, kInOut };

struct ArcMember {
  Rule rule;
  bool exchange;  // measure from the touching point on circle 2
  bool reverse;   // a shorter arc moves A
  Limit limit;
};

i32 vs(f64 cx, f64 cy, f64 r, f64 px, f64 py, f64 tol) {
  return PLN_POINT_VS_CIRCLE(cx, cy, r, px, py, tol);
}

// Chooses the candidate; returns false when the rule keeps the previous one.
bool choose(const ArcMember& m, const Circles& c, const Trial& t, TcRec& cand) {
  const TcRec& f = t.first;
  switch (m.rule) {
    case Rule::kA:
      cand = vs(f.cx, f.cy, f.R, c.x2, c.y2, c.tol) == 0 ? t.second : f;
      return true;
    case Rule::kLens:
      cand = vs(c.x1, c.y1, c.r1, f.cx, f.cy, c.tol) != 0 &&
                     vs(c.x2, c.y2, c.r2, f.cx, f.cy, c.tol) != 0
                 ? f
                 : t.second;
      return true;
    case Rule::kNested:
      cand = vs(c.x1, c.y1, c.r1, f.cx, f.cy, c.tol) + vs(c.x2, c.y2, c.r2, f.cx, f.cy, c.tol) == 1
                 ? f
                 : t.second;
      return true;
    case Rule::kNestedC:
      cand = vs(c.x1, c.y1, c.r1, f.cx, f.cy, c.tol) == 0 &&
                     vs(c.x2, c.y2, c.r2, f.cx, f.cy, c.tol) == 1
                 ? f
                 : t.second;
      return true;
    case Rule::kInnerBack:
    case Rule::kInnerFront: {
      if (t.k == 0) return false;
      const i32 a1 = vs(f.cx, f.cy, f.R, c.x1, c.y1, c.tol);
      const i32 a2 = vs(f.cx, f.cy, f.R, c.x2, c.y2, c.tol);
      if (t.k == 1) {
        // At a touching point of a common tangent the pair's other member
        // has grown into that line. The one circle is the family's own when
        // it passes the rule's test without a second to compare (circle 1's
        // centre inside it and circle 2's outside, or the reverse); then it
        // steers the bisection, else the previous candidate stays.
        const bool own = m.rule == Rule::kInnerBack ? a1 == 1 && a2 == 0 : a2 == 1 && a1 == 0;
        if (own) cand = f;
        return own;
      }
      const bool first = m.rule == Rule::kInnerBack
                             ? a1 == 1 && (a2 == 0 || (a2 == 1 && t.second.R > f.R))
                             : a2 == 1 && (a1 == 0 || (a1 == 1 && f.R > t.second.R));
      cand = first ? f : t.second;
      return true;
    }
    default: {
      if (t.k == 0) return false;
      f64 out[tc::kSize] = {};
      if (m.rule == Rule::kOutIn) {
        TCC_PICK_OUT_IN(c.x1, c.y1, c.r1, c.x2, c.y2, c.r2, t.slots, t.k, out);
      } else if (m.rule == Rule::kInOut) {
        TCC_PICK_IN_OUT(c.x1, c.y1, c.r1, c.x2, c.y2, c.r2, t.slots, t.k, out);
      } else {
        TCC_PICK_OUT_OUT(c.x1, c.y1, c.r1, c.x2, c.y2, c.r2, t.slots, t.k, out);
      }
      cand = detail::load_cells(out);
      return true;
    }
  }
}

void search(const ArcMember& m, f64 x1, f64 y1, f64 r1, f64 x2, f64 y2, f64 r2, f64 L, f64 ax,
            f64 ay, f64 bx, f64 by, f64* records, i32& n, i32 capacity, f64 tol, i32& status) {
  const Circles c{x1, y1, r1, x2, y2, r2, tol};
  if (m.limit != Limit::kNone) {
    f64 p = 0.0, q = 0.0, s = 0.0, t = 0.0, e = 0.0, d = 0.0;
    CIR_TRIANGLE_RADII(x1, y1, r1, x2, y2, r2, kLimitTol, p, q, s, t, e, d);
    if (L > kLimitFactor * (m.limit == Limit::kLens ? s : p)) return;
  }
  f64 work[tc::kSize * 2] = {};
  TcRec second;  // second trial circle of the latest step with two
  TcRec cand;
  bool have = false;
  f64 arc = 0.0;
  f64 mx = bx, my = by;
  for (i32 it = 0; it < kArcHalvingsMax; ++it) {
    CIR_ARC_MIDPOINT(x1, y1, bx, by, ax, ay, mx, my);
    Trial t;
    t.k = CIR_TANGENT_CIRCLE_PT_CIRCLE(x1, y1, r1, x2, y2, r2, mx, my, work, tol);
    t.first = detail::load_rec(work, 1, 2);
    if (t.k == 2) second = detail::load_rec(work, 2, 2);
    t.second = second;
    t.slots = work;
    TcRec next;
    if (choose(m, c, t, next)) {
      cand = next;
      if (m.exchange) detail::swap_touch(cand);
      have = true;
    } else if (!have && t.k == 1) {  // no pair seen yet: the one trial circle
      cand = t.first;
      if (m.exchange) detail::swap_touch(cand);
      have = true;
    }
    arc = TCC_ARC_LENGTH(cand.cx, cand.cy, cand.R, cand.t1x, cand.t1y, cand.t2x, cand.t2y);
    if (PLN_EQ_TOL(arc, L, tol) == 1) break;
    if (PLN_DIST(ax, ay, bx, by) <= kChordFine) break;
    const bool move_a = m.reverse ? arc < L : arc > L;
    if (move_a) {
      ax = mx;
      ay = my;
    } else {
      bx = mx;
      by = my;
    }
  }
  if (!have || !(std::fabs(arc - L) < std::max(tol, kAcceptFloor))) return;
  if (n >= capacity) {
    status = 1;
    return;
  }
  ++n;
  detail::store_rec(records, n, capacity, cand);
}

constexpr ArcMember kA{Rule::kA, false, false, Limit::kNone};
constexpr ArcMember kOutOut{Rule::kOutOut, false, false, Limit::kNone};
constexpr ArcMember kOutOutRev{Rule::kOutOut, true, false, Limit::kNone};
constexpr ArcMember kInnerBack{Rule::kInnerBack, false, false, Limit::kNone};
constexpr ArcMember kInnerFront{Rule::kInnerFront, false, false, Limit::kNone};
constexpr ArcMember kLens{Rule::kLens, false, false, Limit::kLens};
constexpr ArcMember kLensRev{Rule::kLens, true, false, Limit::kLens};
constexpr ArcMember kInOut{Rule::kInOut, false, false, Limit::kInOut};
constexpr ArcMember kInOutRev{Rule::kInOut, true, false, Limit::kInOut};
constexpr ArcMember kOutIn{Rule::kOutIn, false, false, Limit::kNone};
constexpr ArcMember kOutInRev{Rule::kOutIn, true, false, Limit::kNone};
constexpr ArcMember kNested{Rule::kNested, false, true, Limit::kNone};
constexpr ArcMember kNestedRev{Rule::kNested, true, true, Limit::kNone};
constexpr ArcMember kNestedCRev{Rule::kNestedC, true, true, Limit::kNone};

}  // namespace

#define TARVIK_ARC_BRANCH_BODY(name, member)                                                       \
  void name(f64 x1, f64 y1, f64 r1, f64 x2, f64 y2, f64 r2, f64 L, f64 Ax, f64 Ay, f64 Bx, f64 By, \
            f64* records, i32& n, i32 capacity, f64 tol, i32& status) {                            \
    search(member, x1, y1, r1, x2, y2, r2, L, Ax, Ay, Bx, By, records, n, capacity, tol, status);  \
  }

TARVIK_ARC_BRANCH_BODY(TCC_ARC_SEARCH_A, kA)
TARVIK_ARC_BRANCH_BODY(TCC_ARC_SEARCH_OUT_OUT, kOutOut)
TARVIK_ARC_BRANCH_BODY(TCC_ARC_SEARCH_OUT_OUT_REV, kOutOutRev)
TARVIK_ARC_BRANCH_BODY(TCC_ARC_SEARCH_INNER_BACK, kInnerBack)
TARVIK_ARC_BRANCH_BODY(TCC_ARC_SEARCH_INNER_FRONT, kInnerFront)
TARVIK_ARC_BRANCH_BODY(TCC_ARC_SEARCH_LENS, kLens)
TARVIK_ARC_BRANCH_BODY(TCC_ARC_SEARCH_LENS_REV, kLensRev)
TARVIK_ARC_BRANCH_BODY(TCC_ARC_SEARCH_IN_OUT, kInOut)
TARVIK_ARC_BRANCH_BODY(TCC_ARC_SEARCH_IN_OUT_REV, kInOutRev)
TARVIK_ARC_BRANCH_BODY(TCC_ARC_SEARCH_OUT_IN, kOutIn)
TARVIK_ARC_BRANCH_BODY(TCC_ARC_SEARCH_OUT_IN_REV, kOutInRev)
TARVIK_ARC_BRANCH_BODY(TCC_ARC_SEARCH_NESTED, kNested)
TARVIK_ARC_BRANCH_BODY(TCC_ARC_SEARCH_NESTED_B, kNested)
TARVIK_ARC_BRANCH_BODY(TCC_ARC_SEARCH_NESTED_REV, kNestedRev)
TARVIK_ARC_BRANCH_BODY(TCC_ARC_SEARCH_NESTED_C_REV, kNestedCRev)

#undef TARVIK_ARC_BRANCH_BODY

}  // namespace tarvik
