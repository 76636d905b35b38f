// Sweep searches of the circles tangent to two circles with a given arc
// length L between their touch points.
//
// A search starts at the point of circle 1 where its configuration's circle
// spans the gap between the two circles along the line of centres (a half
// circle of diameter d), then walks the touch point clockwise; the trial
// circle of each step comes from the previous radius (sweep_trial.cpp). A
// step whose arc passes L is refined between its own two points. The mirror
// images supply the counter-clockwise side.
#include "alignment/tangent/sweeps/sweep_length.hpp"

#include <cmath>

#include "alignment/tangent/local_origin/shift.hpp"
#include "alignment/tangent/records.hpp"
#include "alignment/tangent/sweeps/sweep_trial.hpp"
#include "base/mathrt.hpp"
#include "planar/planar.hpp"

namespace tarvik {

using detail::TcRec;

namespace {

constexpr f64 kLenTol = f32(1e-5f);
constexpr f64 kStep = f32(0.36f);      // degrees
constexpr f64 kHalfPi = 1.5707963265;  // the half-circle factor
constexpr f64 kCentreTol = f32(1e-5f);

enum class Exit { kWhenA0AboveL, kWhenLAboveA0 };
enum class Start { kNear, kFar };  // C1 + r1 u or C1 - r1 u
enum class Refine { kA, kB };

struct Search {
  i32 code;
  f64 (*gap)(f64 c, f64 r1, f64 r2);
  Exit exit;
  Start start;
  Start half_t2;  // the half circle's touch point on circle 2: C2 - r2 u (near) or C2 + r2 u
  Refine refine;
  f64 stop_angle;
  i32 solutions;
};

f64 gap1(f64 c, f64 r1, f64 r2) { return c - r1 - r2; }
f64 gap2(f64 c, f64 r1, f64 r2) { return c + r1 - r2; }
f64 gap3(f64 c, f64 r1, f64 r2) { return c + r1 + r2; }
f64 gap4(f64 c, f64 r1, f64 r2) { return r1 + c - r2; }
f64 gap5(f64 c, f64 r1, f64 r2) { return r1 - c + r2; }
f64 gap6(f64 c, f64 r1, f64 r2) { return r1 - c - r2; }
// The far configuration spans from the far point of circle 1 to the far
// point of circle 2.
f64 gap7(f64 c, f64 r1, f64 r2) { return r1 + c + r2; }
f64 gap9(f64 c, f64 r1, f64 r2) { return c - r1 + r2; }

// Appends the trial circle with its mirror image when it touches both.
void store(const TcRec& t, i32 met, i32& count, f64* list, f64 c1x, f64 c1y, f64 c2x, f64 c2y) {
  if (met != 1) return;
  CIR_STORE_SOLUTION(list, count, t.cx, t.cy, t.R, t.t1x, t.t1y, t.t2x, t.t2y, c1x, c1y, c2x, c2y);
}

i32 run(const Search& s, f64 L, f64 c1x, f64 c1y, f64 r1, f64 c2x, f64 c2y, f64 r2, i32& count,
        f64* list) {
  f64 ux = 0.0, uy = 0.0, c = 0.0;
  PLN_UNIT_DIR(c1x, c1y, c2x, c2y, ux, uy, c);
  f64 d = s.gap(c, r1, r2);
  const f64 a0 = kHalfPi * d;
  const f64 sgn1 = s.start == Start::kNear ? r1 : -r1;
  f64 sx = c1x + sgn1 * ux, sy = c1y + sgn1 * uy;
  // The half circle on the gap.
  if (std::fabs(a0 - L) < kLenTol) {
    if (count + 1 > kSweepLengthMax) return 0;
    const f64 sgn2 = s.half_t2 == Start::kNear ? -r2 : r2;
    TcRec r;
    r.t1x = sx;
    r.t1y = sy;
    r.t2x = c2x + sgn2 * ux;
    r.t2y = c2y + sgn2 * uy;
    r.cx = (r.t1x + r.t2x) / 2.0;
    r.cy = (r.t1y + r.t2y) / 2.0;
    r.R = d / 2.0;
    ++count;
    detail::store_rec(list, count, kSweepLengthMax, r);
    return 0;
  }
  f64 swept = 0.0;
  if (s.code == 1) {
    f64 x1 = 0.0, y1 = 0.0, x2 = 0.0, y2 = 0.0, angle = 0.0;
    i32 flag = 1;
    CIR_CUT_START(c1x, c1y, r1, c2x, c2y, r2, kCentreTol, x1, y1, x2, y2, angle, flag);
    if (flag == 0) {  // crossing circles: start at the crossing right of C1 -> C2
      sx = x1;
      sy = y1;
      swept = angle;
      d = 0.0;
    }
  }
  const f64 a0s = kHalfPi * d;
  if (s.exit == Exit::kWhenA0AboveL ? a0s > L : L > a0s) return 0;
  const f64 cs = cosd(kStep), sn = sind(kStep);
  const i32 nsteps = static_cast<i32>(180.0 / kStep);
  if (nsteps < 1) return 1;
  f64 h = d / 2.0;
  if (h <= 0.0) h = (r1 < r2 ? r1 : r2) / 100.0;
  f64 curx = sx, cury = sy;
  // The arcs at cur (at the start, the half circle's: both a0).
  f64 prev_lo = a0s, prev_hi = a0s;
  i32 i = 0;
  for (i32 k = 1; k <= nsteps; ++k) {
    f64 nx = curx, ny = cury;
    CIR_ROTATE_SCALE_POINT(c1x, c1y, curx, cury, cs, sn, nx, ny);
    swept += kStep;
    if (swept >= s.stop_angle) return 0;
    f64 tr[tc::kSize] = {};
    const i32 met = CIR_TRIAL_CIRCLE_SETTLED(c1x, c1y, r1, nx, ny, h, c2x, c2y, r2, s.code, tr);
    TcRec t = detail::load_cells(tr);
    f64 a1 = 0.0, a2 = 0.0;
    CIR_ARC_LENGTHS(t.cx, t.cy, t.R, t.t1x, t.t1y, t.t2x, t.t2y, a1, a2);
    const f64 lo = a1 < a2 ? a1 : a2, hi = a1 < a2 ? a2 : a1;
    const bool larger = i == 0 && s.solutions == 2;
    const f64 v = larger ? hi : lo;
    const f64 vprev = larger ? prev_hi : prev_lo;
    if (std::fabs(v - L) < kLenTol) {
      store(t, met, count, list, c1x, c1y, c2x, c2y);
      if (i == 1 || s.solutions == 1) return 0;
      i = 1;  // the same point again, now against the smaller arc
      continue;
    }
    // The arc passed L since cur: rising through it (B) or falling (A).
    const bool passed = s.refine == Refine::kB ? vprev < L && L < v : vprev > L && L > v;
    if (passed) {
      // The arc passed L between cur and new: refine that step from cur,
      // measuring the arc the sweep tested.
      const i32 index = larger ? 0 : 1;
      ++i;
      f64 hr = h;
      const i32 rmet = s.refine == Refine::kA ? CIR_REFINE_A(c1x, c1y, r1, curx, cury, c2x, c2y, r2,
                                                             kStep, L, index, s.code, hr, tr)
                                              : CIR_REFINE_B(c1x, c1y, r1, curx, cury, c2x, c2y, r2,
                                                             kStep, L, index, s.code, hr, tr);
      t = detail::load_cells(tr);
      store(t, rmet, count, list, c1x, c1y, c2x, c2y);
      if (i >= 2 || s.solutions == 1) return 0;
    }
    h = t.R;
    curx = nx;
    cury = ny;
    prev_lo = lo;
    prev_hi = hi;
  }
  return 0;
}

constexpr Start kNear = Start::kNear, kFar = Start::kFar;
constexpr Exit kAbove = Exit::kWhenA0AboveL, kBelow = Exit::kWhenLAboveA0;

const Search kOutsideBoth{1, gap1, kAbove, kNear, kNear, Refine::kB, 90.0, 2};
const Search kEncloseFirst{2, gap2, kBelow, kFar, kNear, Refine::kA, 90.0, 1};
const Search kEncloseBoth{3, gap3, kAbove, kFar, kFar, Refine::kB, 90.0, 2};
const Search kRingWide{4, gap4, kBelow, kFar, kNear, Refine::kA, 90.0, 2};
const Search kAroundNear{5, gap5, kAbove, kNear, kNear, Refine::kB, 90.0, 2};
const Search kRingNarrow{6, gap6, kAbove, kNear, kFar, Refine::kB, 90.0, 2};
const Search kAroundFar{7, gap7, kBelow, kFar, kFar, Refine::kA, 90.0, 2};
const Search kInsideBoth{8, gap5, kBelow, kNear, kNear, Refine::kA, 180.0, 2};
const Search kInsideSecond{9, gap9, kBelow, kNear, kFar, Refine::kA, 180.0, 2};

}  // namespace

#define TARVIK_LEN_SEARCH_BODY(name, search)                                                   \
  i32 name(f64 L, f64 c1x, f64 c1y, f64 r1, f64 c2x, f64 c2y, f64 r2, i32& count, f64* list) { \
    return run(search, L, c1x, c1y, r1, c2x, c2y, r2, count, list);                            \
  }

TARVIK_LEN_SEARCH_BODY(CIR_LEN_OUTSIDE_BOTH, kOutsideBoth)
TARVIK_LEN_SEARCH_BODY(CIR_LEN_ENCLOSE_FIRST, kEncloseFirst)
TARVIK_LEN_SEARCH_BODY(CIR_LEN_ENCLOSE_BOTH, kEncloseBoth)
TARVIK_LEN_SEARCH_BODY(CIR_LEN_RING_WIDE, kRingWide)
TARVIK_LEN_SEARCH_BODY(CIR_LEN_AROUND_SECOND_NEAR, kAroundNear)
TARVIK_LEN_SEARCH_BODY(CIR_LEN_RING_NARROW, kRingNarrow)
TARVIK_LEN_SEARCH_BODY(CIR_LEN_AROUND_SECOND_FAR, kAroundFar)
TARVIK_LEN_SEARCH_BODY(CIR_LEN_INSIDE_BOTH, kInsideBoth)
TARVIK_LEN_SEARCH_BODY(CIR_LEN_INSIDE_SECOND, kInsideSecond)

#undef TARVIK_LEN_SEARCH_BODY

void CIR_CUT_START(f64 c1x, f64 c1y, f64 r1, f64 c2x, f64 c2y, f64 r2, f64 tol, f64& X1, f64& Y1,
                   f64& X2, f64& Y2, f64& angle, i32& flag) {
  f64 ax = 0.0, ay = 0.0, bx = 0.0, by = 0.0;
  CIR_CIRCLES_MEET(c1x, c1y, r1, c2x, c2y, r2, ax, ay, bx, by, flag);
  if (flag != 0) return;
  f64 k = 0.0, b = 0.0;
  PLN_LINE_KB(c1x, c1y, c2x, c2y, k, b);
  if (PLN_SIDE_OF_SEG(c1x, c1y, c2x, c2y, k, b, ax, ay, tol) == 0) {
    std::swap(ax, bx);
    std::swap(ay, by);
  }
  X1 = ax;
  Y1 = ay;
  X2 = bx;
  Y2 = by;
  f64 cs = 0.0, sn = 0.0;
  PLN_LINES_COS_SIN(c1x, c1y, c2x, c2y, c1x, c1y, X1, Y1, cs, sn);
  angle = acosd(std::fabs(cs));
}

void CIR_COLLECT_SOLUTIONS(f64* list, i32 first, i32 count) {
  if (count < first || first < 1) return;
  detail::swap_touch_range(list, first, count, count);
}

// The searches run with circle 1's centre as the origin (a touch is where a
// crossing angle passes zero, which absolute coordinates of millions of
// metres would blur); the records are moved back at the end.
i32 CIR_TANGENT_BY_LENGTH(f64 L, f64 cx1, f64 cy1, f64 r1, f64 cx2, f64 cy2, f64 r2, f64* records) {
  if (PLN_SAME_POINT(cx1, cy1, cx2, cy2, kCentreTol, kCentreTol) == 1) return -1;
  const f64 x1 = 0.0, y1 = 0.0, x2 = cx2 - cx1, y2 = cy2 - cy1;
  const i32 rel = PLN_CIRCLE_VS_CIRCLE(x1, y1, r1, x2, y2, r2, kCentreTol);
  i32 n = 0;
  // Searches with circle 1 first, then those with circle 2 first (their
  // records get the touch points exchanged back).
  using Fn = i32 (*)(f64, f64, f64, f64, f64, f64, f64, i32&, f64*);
  auto direct = [&](Fn f) { f(L, x1, y1, r1, x2, y2, r2, n, records); };
  auto exchanged = [&](Fn f) { f(L, x2, y2, r2, x1, y1, r1, n, records); };
  i32 first_exchanged = 0;
  switch (rel) {
    case 1:
      direct(CIR_LEN_OUTSIDE_BOTH);
      direct(CIR_LEN_ENCLOSE_BOTH);
      direct(CIR_LEN_INSIDE_BOTH);
      direct(CIR_LEN_INSIDE_SECOND);
      first_exchanged = n + 1;
      exchanged(CIR_LEN_INSIDE_SECOND);
      break;
    case 10:
      direct(CIR_LEN_OUTSIDE_BOTH);
      direct(CIR_LEN_ENCLOSE_BOTH);
      direct(CIR_LEN_ENCLOSE_FIRST);
      first_exchanged = n + 1;
      exchanged(CIR_LEN_ENCLOSE_FIRST);
      break;
    case 11:
      direct(CIR_LEN_OUTSIDE_BOTH);
      direct(CIR_LEN_ENCLOSE_BOTH);
      break;
    case 30:
      direct(CIR_LEN_RING_WIDE);
      direct(CIR_LEN_RING_NARROW);
      direct(CIR_LEN_AROUND_SECOND_NEAR);
      direct(CIR_LEN_AROUND_SECOND_FAR);
      break;
    case 31:
      direct(CIR_LEN_RING_WIDE);
      direct(CIR_LEN_RING_NARROW);
      break;
    case 20:
      first_exchanged = 1;
      exchanged(CIR_LEN_RING_WIDE);
      exchanged(CIR_LEN_RING_NARROW);
      exchanged(CIR_LEN_AROUND_SECOND_NEAR);
      exchanged(CIR_LEN_AROUND_SECOND_FAR);
      break;
    case 21:
      first_exchanged = 1;
      exchanged(CIR_LEN_RING_WIDE);
      exchanged(CIR_LEN_RING_NARROW);
      break;
    default:
      return 0;
  }
  if (first_exchanged > 0) CIR_COLLECT_SOLUTIONS(records, first_exchanged, n);
  LOC_TRANSLATE_CIRCLE_LIST(records, n, cx1, cy1);
  return n;
}

}  // namespace tarvik
