// Bisection branches of the circles through a point tangent to two circles.
//
// Every branch is one Member of a common search: the member fixes how the
// candidate is taken from the trial circles, which end of the arc moves when
// P lies inside or outside the candidate, the chord limit and the finish.
// The trial table and the second circle last seen belong to each call.
#include "alignment/tangent/two_circles/point_branches.hpp"

#include <algorithm>
#include <cmath>

#include "alignment/tangent/records.hpp"
#include "alignment/tangent/two_circles/radius_refine.hpp"
#include "planar/planar.hpp"

namespace tarvik {

using detail::TcRec;

namespace {

constexpr f64 kChord0001 = f32(0.001f);
constexpr f64 kChord0005 = f32(0.005f);
constexpr f64 kChord1e4 = f32(0.0001f);
constexpr f64 kChordFine = f32(1e-7f);
constexpr f64 kRadiusLimitFactor = 15.0;  // F and G: largest trial radius / max(r1, r2)
constexpr f64 kLimitFactor = 1000.0;      // limit searches: largest radius / max(r1, r2)
constexpr f64 kBestStart = -1000.0;
constexpr f64 kGateTol = f32(0.1f);

struct Circles {
  f64 x1, y1, r1, x2, y2, r2, px, py, tol;
};

// The trial circles at one point M and what the pick rules test.
struct Trial {
  TcRec first, second;  // the constructor's slots (second: as last written)
  i32 n;
};

using PickFn = bool (*)(const Circles&, const Trial&);

// Position codes: of a given centre against a trial circle, of a trial
// centre against a given circle.
i32 centre_in_trial(const Circles& c, const TcRec& t, f64 x, f64 y) {
  return PLN_POINT_VS_CIRCLE(t.cx, t.cy, t.R, x, y, c.tol);
}
i32 trial_in_given(const Circles& c, const TcRec& t, f64 gx, f64 gy, f64 gr) {
  return PLN_POINT_VS_CIRCLE(gx, gy, gr, t.cx, t.cy, c.tol);
}

// a, b: centre 1 and centre 2 against the first trial circle.
i32 a_of(const Circles& c, const Trial& t) { return centre_in_trial(c, t.first, c.x1, c.y1); }
i32 b_of(const Circles& c, const Trial& t) { return centre_in_trial(c, t.first, c.x2, c.y2); }
// a', b': the first trial circle's centre against circle 1 and circle 2.
i32 a2_of(const Circles& c, const Trial& t) { return trial_in_given(c, t.first, c.x1, c.y1, c.r1); }
i32 b2_of(const Circles& c, const Trial& t) { return trial_in_given(c, t.first, c.x2, c.y2, c.r2); }

// Family tests of the first trial circle.
bool pick_out_out(const Circles& c, const Trial& t) { return a_of(c, t) == 0 && b_of(c, t) == 0; }
bool pick_b_not_out(const Circles& c, const Trial& t) { return b_of(c, t) != 0; }
bool pick_a_in_b_out(const Circles& c, const Trial& t) {
  return a_of(c, t) == 1 && b_of(c, t) == 0;
}
bool pick_x1(const Circles& c, const Trial& t) {
  const i32 a = a_of(c, t), b = b_of(c, t);
  return a == 1 && (b == 0 || (b == 1 && t.second.R > t.first.R));
}
bool pick_a_not_out(const Circles& c, const Trial& t) { return a_of(c, t) != 0; }
bool pick_out_of_1(const Circles& c, const Trial& t) { return a2_of(c, t) == 0; }
bool pick_out1_in2(const Circles& c, const Trial& t) {
  return a2_of(c, t) == 0 && b2_of(c, t) == 1;
}
bool pick_in1_out2(const Circles& c, const Trial& t) {
  return a2_of(c, t) == 1 && b2_of(c, t) == 0;
}
bool pick_in1_in2(const Circles& c, const Trial& t) { return a2_of(c, t) != 0 && b2_of(c, t) != 0; }
// Both given centres inside the larger first circle, or centre 1 outside and
// centre 2 inside it.
bool pick_lm(const Circles& c, const Trial& t) {
  const i32 a = a_of(c, t), b = b_of(c, t);
  return (a == 1 && b == 1 && t.first.R > t.second.R) || (a == 0 && b == 1);
}
// Limit search _B: centre 1 outside the first circle, centre 2 not outside.
bool pick_out_notout(const Circles& c, const Trial& t) {
  return a_of(c, t) == 0 && b_of(c, t) != 0;
}

// Which end of the arc takes M: A (the start of the caller's arc, "far"),
// B (its end, "near"), by P's side of the line from centre 1 through M.
enum class Move { kA, kB, kBySide };
enum class Finish { kRefine, kRefineBisect };
enum class Replace { kNone, kA, kB };

struct Member {
  PickFn pick;
  bool keep;  // pick only with two trial circles, else keep the candidate
  f64 chord;  // stop when |A B| <= chord
  Move inside, outside;
  Move side_left, side_right;  // kBySide: the move for P left / right of the line
  bool side_by_candidate;      // the side line runs through the candidate's centre
  bool radius_limit;
  Replace replace;
  Finish finish;
};

Trial make_trial(const Circles& c, f64 mx, f64 my, f64* work) {
  Trial t;
  t.n = CIR_TANGENT_CIRCLE_PT_CIRCLE(c.x1, c.y1, c.r1, c.x2, c.y2, c.r2, mx, my, work, c.tol);
  t.first = detail::load_rec(work, 1, 2);
  t.second = detail::load_rec(work, 2, 2);
  return t;
}

void keep_better(TcRec& best, const TcRec& cand, f64 px, f64 py) {
  f64 bx = best.cx, by = best.cy, bR = best.R;
  TCC_KEEP_BETTER(bx, by, bR, cand.cx, cand.cy, cand.R, px, py);
  if (bx != best.cx || by != best.cy || bR != best.R) best = cand;
}

void finish(const Circles& c, Finish f, TcRec& r) {
  f64 cells[tc::kSize];
  detail::store_cells(cells, r);
  TCC_REFINE_RADIUS(c.x1, c.y1, c.r1, c.x2, c.y2, c.r2, c.px, c.py, cells, c.tol);
  if (f == Finish::kRefineBisect) {
    TCC_BISECT_RADIUS(c.x1, c.y1, c.r1, c.x2, c.y2, c.r2, c.px, c.py, cells, c.tol);
  }
  r = detail::load_cells(cells);
}

void append(const TcRec& r, f64* records, i32& n, i32 capacity, i32& full) {
  if (n >= capacity) {
    full = 1;
    return;
  }
  ++n;
  detail::store_rec(records, n, capacity, r);
}

// The point where the ray from centre 1 through P meets circle 1; false when
// P is centre 1 (no direction).
bool ray_point(const Circles& c, f64& qx, f64& qy) {
  if (c.px == c.x1 && c.py == c.y1) return false;
  f64 ax = 0.0, ay = 0.0, bx = 0.0, by = 0.0;
  i32 cnt = 0;
  CIR_X_LINE_IN_SEG(c.x1, c.y1, c.r1, c.x1, c.y1, c.px, c.py, ax, ay, bx, by, cnt, c.tol);
  if (cnt == 0 && ax == -1e9) return false;
  qx = ax;
  qy = ay;
  return true;
}

// The common search. Returns false when it ends without a record (radius
// limit); otherwise rec is the record to append.
bool run(const Member& m, const Circles& c, f64 ax, f64 ay, f64 bx, f64 by, TcRec& rec) {
  if (m.replace == Replace::kA) ray_point(c, ax, ay);
  if (m.replace == Replace::kB) ray_point(c, bx, by);
  f64 work[tc::kSize * 2] = {};
  TcRec cand;
  bool have = false;
  TcRec best;
  best.cx = best.cy = best.R = kBestStart;
  const f64 limit = kRadiusLimitFactor * std::max(c.r1, c.r2);
  f64 mx = bx, my = by;
  for (i32 it = 0; it < kPointHalvingsMax; ++it) {
    CIR_ARC_MIDPOINT(c.x1, c.y1, bx, by, ax, ay, mx, my);
    const Trial t = make_trial(c, mx, my, work);
    if (!m.keep) {
      cand = m.pick(c, t) ? t.first : t.second;
    } else if (t.n == 2) {
      cand = m.pick(c, t) ? t.first : t.second;
      have = true;
    } else if (!have && t.n == 1) {  // no pair seen yet: the one trial circle
      cand = t.first;
      have = true;
    }
    keep_better(best, cand, c.px, c.py);
    if (PLN_DIST(ax, ay, bx, by) <= m.chord) break;
    if (m.radius_limit && (t.first.R > limit || t.second.R > limit)) return false;
    const i32 g = PLN_POINT_VS_CIRCLE(cand.cx, cand.cy, cand.R, c.px, c.py, c.tol);
    if (g == 3) {
      rec = cand;
      return true;
    }
    Move mv = g == 0 ? m.outside : m.inside;
    if (mv == Move::kBySide) {
      const f64 lx = m.side_by_candidate ? cand.cx : mx;
      const f64 ly = m.side_by_candidate ? cand.cy : my;
      f64 k = 0.0, kb = 0.0;
      PLN_LINE_KB(c.x1, c.y1, lx, ly, k, kb);
      const i32 s = PLN_SIDE_OF_SEG(c.x1, c.y1, lx, ly, k, kb, c.px, c.py, c.tol);
      if (s == 2) break;  // P on the line: no half is closer, stop as at the chord
      mv = s == 0 ? m.side_left : m.side_right;
    }
    if (mv == Move::kA) {
      ax = mx;
      ay = my;
    } else {
      bx = mx;
      by = my;
    }
  }
  finish(c, m.finish, best);
  rec = best;
  return true;
}

void branch(const Member& m, f64 X1, f64 Y1, f64 R1, f64 X2, f64 Y2, f64 R2, f64 Px, f64 Py, f64 Ax,
            f64 Ay, f64 Bx, f64 By, f64* records, i32& n, i32 capacity, f64 tol, i32& full) {
  const Circles c{X1, Y1, R1, X2, Y2, R2, Px, Py, tol};
  TcRec rec;
  if (run(m, c, Ax, Ay, Bx, By, rec)) append(rec, records, n, capacity, full);
}

constexpr Move kA = Move::kA, kB = Move::kB, kSide = Move::kBySide;
constexpr Finish kRef = Finish::kRefine;

// Template members: inside, outside by side (left, right).
constexpr Member side_member(PickFn p, bool keep, Move in, Move left, Move right,
                             bool by_cand = false) {
  return {p, keep, kChord0001, in, kSide, left, right, by_cand, false, Replace::kNone, kRef};
}
// Members with fixed moves.
constexpr Member fixed_member(PickFn p, bool keep, f64 chord, Move in, Move out,
                              bool radius_limit = false, Replace rep = Replace::kNone,
                              Finish f = kRef) {
  return {p, keep, chord, in, out, kA, kB, false, radius_limit, rep, f};
}

const Member kSearchA = side_member(pick_in1_out2, false, kB, kB, kA);
const Member kSearchB = side_member(pick_out1_in2, false, kA, kB, kA);
const Member kSearchC = side_member(pick_in1_out2, false, kA, kB, kA, true);
const Member kSearchD = side_member(pick_out1_in2, false, kB, kB, kA);
const Member kSearchJ = side_member(pick_in1_in2, false, kA, kB, kA);
const Member kSearchK = side_member(pick_in1_in2, false, kB, kB, kA);
const Member kSearchL = side_member(pick_lm, true, kB, kA, kB);
const Member kSearchM = side_member(pick_lm, true, kA, kB, kA);
const Member kSearchE = fixed_member(pick_out_out, false, kChord0001, kA, kB);
const Member kSearchRfix = fixed_member(pick_out_out, false, kChordFine, kB, kA, false,
                                        Replace::kNone, Finish::kRefineBisect);
const Member kSearchF = fixed_member(pick_b_not_out, false, kChord1e4, kA, kB, true);
const Member kSearchG = fixed_member(pick_b_not_out, false, kChord0001, kB, kA, true);
const Member kSearchH = fixed_member(pick_a_in_b_out, true, kChord0005, kA, kB);
const Member kSearchI = fixed_member(pick_a_in_b_out, true, kChord0005, kB, kA);
const Member kSearchX1 = {pick_x1, true,  kChord0005,     kB,  kSide, kA, kB,
                          false,   false, Replace::kNone, kRef};
const Member kSearchX2 = fixed_member(pick_a_not_out, true, kChord0005, kB, kA);
// X3 stops only on P; the fine chord limit of its sisters bounds it.
const Member kSearchX3 = fixed_member(pick_out_of_1, false, kChordFine, kA, kB, false, Replace::kA);
const Member kSearchX4 = fixed_member(pick_out_of_1, false, kChord1e4, kB, kA, false, Replace::kB);

// X5 and X6: the candidate goes straight to the output cells; the bracket is
// updated before the best circle and the chord test.
void search_x56(bool x5, f64 X1, f64 Y1, f64 R1, f64 X2, f64 Y2, f64 R2, f64 Px, f64 Py, f64 ax,
                f64 ay, f64 bx, f64 by, f64* out, f64 tol) {
  const Circles c{X1, Y1, R1, X2, Y2, R2, Px, Py, tol};
  f64 work[tc::kSize * 2] = {};
  TcRec best;
  best.cx = best.cy = best.R = kBestStart;
  f64 mx = bx, my = by;
  for (i32 it = 0; it < kPointHalvingsMax; ++it) {
    CIR_ARC_MIDPOINT(c.x1, c.y1, bx, by, ax, ay, mx, my);
    const Trial t = make_trial(c, mx, my, work);
    const TcRec cand = pick_out1_in2(c, t) ? t.first : t.second;
    detail::store_cells(out, cand);
    const i32 g = PLN_POINT_VS_CIRCLE(cand.cx, cand.cy, cand.R, Px, Py, tol);
    f64 k = 0.0, kb = 0.0;
    PLN_LINE_KB(cand.t1x, cand.t1y, cand.t2x, cand.t2y, k, kb);
    const i32 s = PLN_SIDE_OF_SEG(cand.t1x, cand.t1y, cand.t2x, cand.t2y, k, kb, Px, Py, tol);
    bool move_a = false;
    if (g == 0) {
      move_a = s == 1;
    } else if (g == 3) {
      if (x5 ? s != 1 : s != 0) return;  // on the candidate and on the stopping side
      move_a = x5;
    } else {
      move_a = x5;
    }
    if (move_a) {
      ax = mx;
      ay = my;
    } else {
      bx = mx;
      by = my;
    }
    keep_better(best, cand, Px, Py);
    if (PLN_DIST(ax, ay, bx, by) <= kChord0001) break;
  }
  detail::store_cells(out, best);
  TCC_REFINE_RADIUS(X1, Y1, R1, X2, Y2, R2, Px, Py, out, tol);
}

void search_no(bool x5, f64 X1, f64 Y1, f64 R1, f64 X2, f64 Y2, f64 R2, f64 Px, f64 Py, f64 Ax,
               f64 Ay, f64 Bx, f64 By, f64* records, i32& n, i32 capacity, f64 tol, i32& full) {
  full = 0;
  f64 out[tc::kSize] = {};
  search_x56(x5, X1, Y1, R1, X2, Y2, R2, Px, Py, Ax, Ay, Bx, By, out, tol);
  append(detail::load_cells(out), records, n, capacity, full);
}

// Limit searches of the X1 family: X moves from S towards G along the arc
// running counter-clockwise from X to G, as the bracket of a family's search
// runs from its moving end.
void limit_x(const Circles& c, f64 sx, f64 sy, f64 gx, f64 gy, f64* out) {
  f64 work[tc::kSize * 2] = {};
  TcRec o;  // centre (0, 0), radius 0 before any choice
  const f64 big = kLimitFactor * std::max(c.r1, c.r2);
  for (i32 it = 0; it < kPointHalvingsMax; ++it) {
    f64 mx = sx, my = sy;
    CIR_ARC_MIDPOINT(c.x1, c.y1, sx, sy, gx, gy, mx, my);
    const Trial t = make_trial(c, mx, my, work);
    if (t.n == 2) o = pick_x1(c, t) ? t.first : t.second;
    sx = mx;
    sy = my;
    if (PLN_SAME_POINT(sx, sy, gx, gy, c.tol, c.tol) == 1 || o.R > big) break;
  }
  detail::store_cells(out, o);
}

}  // namespace

void TCC_CCP_SEARCH_A(f64 X1, f64 Y1, f64 R1, f64 X2, f64 Y2, f64 R2, f64 Px, f64 Py, f64 Ax,
                      f64 Ay, f64 Bx, f64 By, f64* records, i32& n, i32 capacity, f64 tol,
                      i32& full) {
  branch(kSearchA, X1, Y1, R1, X2, Y2, R2, Px, Py, Ax, Ay, Bx, By, records, n, capacity, tol, full);
}
void TCC_CCP_SEARCH_B(f64 X1, f64 Y1, f64 R1, f64 X2, f64 Y2, f64 R2, f64 Px, f64 Py, f64 Ax,
                      f64 Ay, f64 Bx, f64 By, f64* records, i32& n, i32 capacity, f64 tol,
                      i32& full) {
  branch(kSearchB, X1, Y1, R1, X2, Y2, R2, Px, Py, Ax, Ay, Bx, By, records, n, capacity, tol, full);
}
void TCC_CCP_SEARCH_C(f64 X1, f64 Y1, f64 R1, f64 X2, f64 Y2, f64 R2, f64 Px, f64 Py, f64 Ax,
                      f64 Ay, f64 Bx, f64 By, f64* records, i32& n, i32 capacity, f64 tol,
                      i32& full) {
  branch(kSearchC, X1, Y1, R1, X2, Y2, R2, Px, Py, Ax, Ay, Bx, By, records, n, capacity, tol, full);
}
void TCC_CCP_SEARCH_D(f64 X1, f64 Y1, f64 R1, f64 X2, f64 Y2, f64 R2, f64 Px, f64 Py, f64 Ax,
                      f64 Ay, f64 Bx, f64 By, f64* records, i32& n, i32 capacity, f64 tol,
                      i32& full) {
  branch(kSearchD, X1, Y1, R1, X2, Y2, R2, Px, Py, Ax, Ay, Bx, By, records, n, capacity, tol, full);
}
void TCC_CCP_SEARCH_J(f64 X1, f64 Y1, f64 R1, f64 X2, f64 Y2, f64 R2, f64 Px, f64 Py, f64 Ax,
                      f64 Ay, f64 Bx, f64 By, f64* records, i32& n, i32 capacity, f64 tol,
                      i32& full) {
  branch(kSearchJ, X1, Y1, R1, X2, Y2, R2, Px, Py, Ax, Ay, Bx, By, records, n, capacity, tol, full);
}
void TCC_CCP_SEARCH_K(f64 X1, f64 Y1, f64 R1, f64 X2, f64 Y2, f64 R2, f64 Px, f64 Py, f64 Ax,
                      f64 Ay, f64 Bx, f64 By, f64* records, i32& n, i32 capacity, f64 tol,
                      i32& full) {
  branch(kSearchK, X1, Y1, R1, X2, Y2, R2, Px, Py, Ax, Ay, Bx, By, records, n, capacity, tol, full);
}
void TCC_CCP_SEARCH_L(f64 X1, f64 Y1, f64 R1, f64 X2, f64 Y2, f64 R2, f64 Px, f64 Py, f64 Ax,
                      f64 Ay, f64 Bx, f64 By, f64* records, i32& n, i32 capacity, f64 tol,
                      i32& full) {
  branch(kSearchL, X1, Y1, R1, X2, Y2, R2, Px, Py, Ax, Ay, Bx, By, records, n, capacity, tol, full);
}
void TCC_CCP_SEARCH_M(f64 X1, f64 Y1, f64 R1, f64 X2, f64 Y2, f64 R2, f64 Px, f64 Py, f64 Ax,
                      f64 Ay, f64 Bx, f64 By, f64* records, i32& n, i32 capacity, f64 tol,
                      i32& full) {
  branch(kSearchM, X1, Y1, R1, X2, Y2, R2, Px, Py, Ax, Ay, Bx, By, records, n, capacity, tol, full);
}
void TCC_CCP_SEARCH_E(f64 X1, f64 Y1, f64 R1, f64 X2, f64 Y2, f64 R2, f64 Px, f64 Py, f64 Ax,
                      f64 Ay, f64 Bx, f64 By, f64* records, i32& n, i32 capacity, f64 tol,
                      i32& full) {
  branch(kSearchE, X1, Y1, R1, X2, Y2, R2, Px, Py, Ax, Ay, Bx, By, records, n, capacity, tol, full);
}
void TCC_CCP_SEARCH_F(f64 X1, f64 Y1, f64 R1, f64 X2, f64 Y2, f64 R2, f64 Px, f64 Py, f64 Ax,
                      f64 Ay, f64 Bx, f64 By, f64* records, i32& n, i32 capacity, f64 tol,
                      i32& full) {
  branch(kSearchF, X1, Y1, R1, X2, Y2, R2, Px, Py, Ax, Ay, Bx, By, records, n, capacity, tol, full);
}
void TCC_CCP_SEARCH_G(f64 X1, f64 Y1, f64 R1, f64 X2, f64 Y2, f64 R2, f64 Px, f64 Py, f64 Ax,
                      f64 Ay, f64 Bx, f64 By, f64* records, i32& n, i32 capacity, f64 tol,
                      i32& full) {
  branch(kSearchG, X1, Y1, R1, X2, Y2, R2, Px, Py, Ax, Ay, Bx, By, records, n, capacity, tol, full);
}
void TCC_CCP_SEARCH_H(f64 X1, f64 Y1, f64 R1, f64 X2, f64 Y2, f64 R2, f64 Px, f64 Py, f64 Ax,
                      f64 Ay, f64 Bx, f64 By, f64* records, i32& n, i32 capacity, f64 tol,
                      i32& full) {
  branch(kSearchH, X1, Y1, R1, X2, Y2, R2, Px, Py, Ax, Ay, Bx, By, records, n, capacity, tol, full);
}
void TCC_CCP_SEARCH_I(f64 X1, f64 Y1, f64 R1, f64 X2, f64 Y2, f64 R2, f64 Px, f64 Py, f64 Ax,
                      f64 Ay, f64 Bx, f64 By, f64* records, i32& n, i32 capacity, f64 tol,
                      i32& full) {
  branch(kSearchI, X1, Y1, R1, X2, Y2, R2, Px, Py, Ax, Ay, Bx, By, records, n, capacity, tol, full);
}
void TCC_CCP_SEARCH_RFIX(f64 X1, f64 Y1, f64 R1, f64 X2, f64 Y2, f64 R2, f64 Px, f64 Py, f64 Ax,
                         f64 Ay, f64 Bx, f64 By, f64* records, i32& n, i32 capacity, f64 tol,
                         i32& full) {
  branch(kSearchRfix, X1, Y1, R1, X2, Y2, R2, Px, Py, Ax, Ay, Bx, By, records, n, capacity, tol,
         full);
}
void TCC_CCP_SEARCH_X1(f64 X1, f64 Y1, f64 R1, f64 X2, f64 Y2, f64 R2, f64 Px, f64 Py, f64 Ax,
                       f64 Ay, f64 Bx, f64 By, f64* records, i32& n, i32 capacity, f64 tol,
                       i32& full) {
  branch(kSearchX1, X1, Y1, R1, X2, Y2, R2, Px, Py, Ax, Ay, Bx, By, records, n, capacity, tol,
         full);
}
void TCC_CCP_SEARCH_X2(f64 X1, f64 Y1, f64 R1, f64 X2, f64 Y2, f64 R2, f64 Px, f64 Py, f64 Ax,
                       f64 Ay, f64 Bx, f64 By, f64* records, i32& n, i32 capacity, f64 tol,
                       i32& full) {
  branch(kSearchX2, X1, Y1, R1, X2, Y2, R2, Px, Py, Ax, Ay, Bx, By, records, n, capacity, tol,
         full);
}
void TCC_CCP_SEARCH_X3(f64 X1, f64 Y1, f64 R1, f64 X2, f64 Y2, f64 R2, f64 Px, f64 Py, f64 Ax,
                       f64 Ay, f64 Bx, f64 By, f64* records, i32& n, i32 capacity, f64 tol,
                       i32& full) {
  branch(kSearchX3, X1, Y1, R1, X2, Y2, R2, Px, Py, Ax, Ay, Bx, By, records, n, capacity, tol,
         full);
}
void TCC_CCP_SEARCH_X4(f64 X1, f64 Y1, f64 R1, f64 X2, f64 Y2, f64 R2, f64 Px, f64 Py, f64 Ax,
                       f64 Ay, f64 Bx, f64 By, f64* records, i32& n, i32 capacity, f64 tol,
                       i32& full) {
  branch(kSearchX4, X1, Y1, R1, X2, Y2, R2, Px, Py, Ax, Ay, Bx, By, records, n, capacity, tol,
         full);
}
void TCC_CCP_SEARCH_N(f64 X1, f64 Y1, f64 R1, f64 X2, f64 Y2, f64 R2, f64 Px, f64 Py, f64 Ax,
                      f64 Ay, f64 Bx, f64 By, f64* records, i32& n, i32 capacity, f64 tol,
                      i32& full) {
  search_no(true, X1, Y1, R1, X2, Y2, R2, Px, Py, Ax, Ay, Bx, By, records, n, capacity, tol, full);
}
void TCC_CCP_SEARCH_O(f64 X1, f64 Y1, f64 R1, f64 X2, f64 Y2, f64 R2, f64 Px, f64 Py, f64 Ax,
                      f64 Ay, f64 Bx, f64 By, f64* records, i32& n, i32 capacity, f64 tol,
                      i32& full) {
  search_no(false, X1, Y1, R1, X2, Y2, R2, Px, Py, Ax, Ay, Bx, By, records, n, capacity, tol, full);
}

void TCC_CCP_SEARCH_X5(f64 X1, f64 Y1, f64 R1, f64 X2, f64 Y2, f64 R2, f64 Px, f64 Py, f64 Ax,
                       f64 Ay, f64 Bx, f64 By, f64* out, f64 tol) {
  search_x56(true, X1, Y1, R1, X2, Y2, R2, Px, Py, Ax, Ay, Bx, By, out, tol);
}
void TCC_CCP_SEARCH_X6(f64 X1, f64 Y1, f64 R1, f64 X2, f64 Y2, f64 R2, f64 Px, f64 Py, f64 Ax,
                       f64 Ay, f64 Bx, f64 By, f64* out, f64 tol) {
  search_x56(false, X1, Y1, R1, X2, Y2, R2, Px, Py, Ax, Ay, Bx, By, out, tol);
}

i32 TCC_CCP_LIMIT_SEARCH(f64 X1, f64 Y1, f64 R1, f64 X2, f64 Y2, f64 R2, f64 Ax, f64 Ay, f64 Bx,
                         f64 By, f64 tol, f64* out) {
  const Circles c{X1, Y1, R1, X2, Y2, R2, 0.0, 0.0, tol};
  f64 work[tc::kSize * 2] = {};
  TcRec o;
  f64 ux = Bx, uy = By;  // moving end
  i32 met = PLN_SAME_POINT(ux, uy, Ax, Ay, tol, tol);
  for (i32 it = 0; it < kPointHalvingsMax; ++it) {
    f64 mx = ux, my = uy;
    CIR_ARC_MIDPOINT(X1, Y1, ux, uy, Ax, Ay, mx, my);
    const Trial t = make_trial(c, mx, my, work);
    if (t.n == 2) o = pick_lm(c, t) ? t.first : t.second;
    // With fewer than two circles the end still moves: the same trial would
    // come back unchanged.
    ux = mx;
    uy = my;
    met = PLN_SAME_POINT(ux, uy, Ax, Ay, tol, tol);
    if (met == 1 || o.R / std::max(R1, R2) > kLimitFactor) break;
  }
  detail::store_cells(out, o);
  return met;
}

i32 TCC_CCP_LIMIT_SEARCH_B(f64 X1, f64 Y1, f64 R1, f64 X2, f64 Y2, f64 R2, f64 Ax, f64 Ay, f64 Bx,
                           f64 By, f64 tol, f64* out) {
  const Circles c{X1, Y1, R1, X2, Y2, R2, 0.0, 0.0, tol};
  f64 work[tc::kSize * 2] = {};
  TcRec o;
  f64 ux = Bx, uy = By, vx = Ax, vy = Ay;
  i32 met = PLN_SAME_POINT(ux, uy, vx, vy, tol, tol);
  for (i32 it = 0; it < kPointHalvingsMax; ++it) {
    f64 mx = ux, my = uy;
    CIR_ARC_MIDPOINT(X1, Y1, ux, uy, vx, vy, mx, my);
    const Trial t = make_trial(c, mx, my, work);
    if (t.n == 1) {
      ux = mx;
      uy = my;
    } else {
      vx = mx;
      vy = my;
      o = pick_out_notout(c, t) ? t.first : t.second;
    }
    met = PLN_SAME_POINT(ux, uy, vx, vy, tol, tol);
    if (met == 1 || o.R / std::max(R1, R2) > kLimitFactor) break;
  }
  detail::store_cells(out, o);
  return met;
}

void TCC_CCP_LIMIT_SEARCH_X1(f64 X1, f64 Y1, f64 R1, f64 X2, f64 Y2, f64 R2, f64 sx, f64 sy, f64 gx,
                             f64 gy, f64 tol, f64* out) {
  limit_x({X1, Y1, R1, X2, Y2, R2, 0.0, 0.0, tol}, sx, sy, gx, gy, out);
}

void TCC_CCP_LIMIT_SEARCH_X2(f64 X1, f64 Y1, f64 R1, f64 X2, f64 Y2, f64 R2, f64 /*sx*/, f64 /*sy*/,
                             f64 gx, f64 gy, f64 tol, f64* out) {
  limit_x({X1, Y1, R1, X2, Y2, R2, 0.0, 0.0, tol}, X1, Y1 - R1, gx, gy, out);
}

void TCC_CCP_RIGHT_OF_TANGENT(f64 x1, f64 y1, f64 x2, f64 y2, f64 px, f64 py, i32& flag) {
  flag = 1;
  if (px < x1 - kGateTol || px > x2 + kGateTol) return;
  f64 k = 0.0, b = 0.0;
  PLN_LINE_KB(x2, y2, x1, y1, k, b);
  // Right of the reversed line is left of the segment's own direction.
  if (PLN_SIDE_OF_SEG(x2, y2, x1, y1, k, b, px, py, kGateTol) != 0) flag = 0;
}

void TCC_CCP_LEFT_OF_TANGENT(f64 x1, f64 y1, f64 x2, f64 y2, f64 px, f64 py, i32& flag) {
  flag = 1;
  if (px < x1 - kGateTol || px > x2 + kGateTol) return;
  f64 k = 0.0, b = 0.0;
  PLN_LINE_KB(x1, y1, x2, y2, k, b);
  if (PLN_SIDE_OF_SEG(x1, y1, x2, y2, k, b, px, py, kGateTol) != 0) flag = 0;
}

void TCC_MIRROR_IN_LINE(f64& x, f64& y, f64 x1, f64 y1, f64 x2, f64 y2) {
  f64 a = 0.0, b = 0.0, c = 0.0;
  PLN_LINE_ABC(x1, y1, x2, y2, a, b, c);
  f64 mx = x, my = y;
  PLN_MIRROR(x, y, a, b, c, mx, my);
  x = mx;
  y = my;
}

}  // namespace tarvik
