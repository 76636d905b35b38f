// Edge lines into points: straight ends, arc points and transition curves.
#include "slopes/zones/convert.hpp"

#include <cmath>

#include "planar/planar.hpp"
#include "slopes/zones/found_points.hpp"

namespace tarvik {

namespace {
// Degrees to radians for the arc steps (the full double).
constexpr f64 kStepDegToRad = 0.017453292519943295;
constexpr f64 kStepRadToDeg = 180.0 / 3.141592653589793;
// Tolerances of the transition tests.
constexpr f64 kTangentStraight = f32(0.0001f);  // |bulge| of a neighbour taken as straight
constexpr f64 kSameSideArea = f32(0.0001f);
constexpr f64 kChordSideTol = f32(0.001f);
// Length of the tangent vectors taken from an arc neighbour.
constexpr f64 kTangentLength = 100.0;
// The far corner of parallel tangents.
constexpr f64 kFarCorner = 1e9;
// The transition template: radius and step.
constexpr f64 kFrameRadius = 100.0;
// The arc loops take sweep / step - 1 inner points and then write the end point exactly, so the
// step has to divide 90, 180 and 270. At 5 degrees the longest template, 270 degrees, needs 53
// inner points and 2 ends, 55 in all; a smaller step needs more room in the curve lists.
constexpr f64 kTemplateStep = 5.0;

// Work list of the curve of one segment: (x, y) pairs.
f64 g_curve[2 * kZoneCurvePoints];
}  // namespace

// Tested before the transition mark and the arc case, so a value below the no-bulge mark never
// reaches the arc formulas as a real bulge.
bool szn_bulge_is_straight(f64 b) {
  return b < kNoBulgeMark || PLN_EQ_TOL(b, 0.0, kStraightBulge) == 1;
}

// Builds out as one running chain: the first vertex is entered here, then each segment appends its
// inner points and its end vertex, so shared vertices appear once. A failing segment stops the
// loop and its status is passed on, with out filled up to that place.
void SZN_CONVERT_SEGMENTS(f64* P, i32& n, i32 nmax, const i32* list, const f64* bulges, i32 count,
                          i32* out, i32& outcount, i32 outcap, i32& status) {
  status = 0;
  outcount = 0;
  if (outcap <= 0) {
    status = 2;
    return;
  }
  // An empty line is no error: status 0 and an empty out. A single vertex gives a list of one, as
  // the loop below has no segment to run on.
  if (count <= 0) return;
  const Vec<const i32> l(list, count);
  const Vec<i32> o(out, outcap);
  detail::ZonePointIndex index(P, 3, 1, 2, n, nmax, kZonePointTol);
  outcount = 1;
  o(1) = l(1);
  for (i32 i = 1; i <= count - 1; ++i) {
    SZN_SEGMENT_TO_POINTS(P, n, nmax, list, bulges, count, i, out, outcount, outcap, status);
    if (status != 0) return;
  }
}

// Appends segment i behind the outcount entries already in out; the start vertex must be there
// from the segment before. Status 1 means the point table is full, 2 that out is full, 4 that the
// transition curve failed. The curve goes through the shared list g_curve, which the next curved
// segment overwrites.
void SZN_SEGMENT_TO_POINTS(f64* P, i32& n, i32 nmax, const i32* list, const f64* bulges, i32 count,
                           i32 i, i32* out, i32& outcount, i32 outcap, i32& status) {
  status = 0;
  const Vec<const i32> l(list, count);
  const Vec<const f64> bl(bulges, count);
  const Vec<i32> o(out, outcap);
  const PointView<f64> p(P, 3, 1, 2, 3);
  const f64 b = bl(i);
  const f64 x1 = p.x(l(i)), y1 = p.y(l(i));
  const f64 x2 = p.x(l(i + 1)), y2 = p.y(l(i + 1));
  i32 npts = 0;
  if (szn_bulge_is_straight(b)) {
    npts = 0;
  } else if (b > kTransitionMark) {
    i32 prev = 0, next = 0;
    SLB_NEIGHBOUR_INDEX(list, count, prev, i, next);
    // There are count - 1 segments, so both neighbours must lie in that range. A transition
    // lacking one of them keeps npts at 0 and becomes its straight chord, as do those for which no
    // curve kind is found.
    if (prev >= 1 && prev <= count - 1 && next >= 1 && next <= count - 1) {
      f64 t1x = 0.0, t1y = 0.0, t2x = 0.0, t2y = 0.0;
      i32 kind = 0;
      SZN_ARC_TANGENTS(P, list, bulges, prev, i, next, t1x, t1y, t2x, t2y, kind);
      if (kind != 0) {
        // The curve is built relative to P1 and moved back.
        i32 st = 0;
        SZN_TRANSITION_CURVE(0.0, 0.0, x2 - x1, y2 - y1, t1x, t1y, t2x, t2y, g_curve, npts,
                             kZoneCurvePoints, st);
        if (st != 0) {
          status = 4;
          return;
        }
      }
    }
  } else {
    f64 step = 0.0;
    SZN_ARC_STEP(b, kZoneArcStep, kZoneArcMinSteps, step);
    f64 cx = 0.0, cy = 0.0, r = 0.0;
    SLB_ARC_POINTS(0.0, 0.0, x2 - x1, y2 - y1, b, step, g_curve, npts, kZoneCurvePoints, cx, cy, r);
  }
  const Mat<f64> c(g_curve, 2, kZoneCurvePoints);
  // The first and last curve points are the segment's own vertices and are left out; with npts 0
  // the loop does not run. The curve is relative to P1, so x1 and y1 are added back here.
  for (i32 k = 2; k <= npts - 1; ++k) {
    i32 idx = 0;
    SZN_FIND_OR_ADD(P, 3, 1, 2, 0, n, nmax, c(1, k) + x1, c(2, k) + y1, 0.0, kZonePointTol, idx);
    if (idx < 0) {
      status = 1;
      return;
    }
    // The point has its place in P by now, and n is not set back when out turns out to be full.
    if (outcount >= outcap) {
      status = 2;
      return;
    }
    o(++outcount) = idx;
  }
  if (outcount >= outcap) {
    status = 2;
    return;
  }
  // The end vertex keeps its own index from list and is not looked up by position, so the vertices
  // of the line stay recognisable in out.
  o(++outcount) = l(i + 1);
}

// Step in degrees for an arc of included angle 4 atan|bulge|: s itself, or the angle over m when s
// would give fewer than m whole steps. Bulge 0.1 is about 22.8 degrees; with s = 10 and m = 4 that
// is 2 whole steps, so the step becomes about 5.7.
void SZN_ARC_STEP(f64 bulge, f64 s, i32 m, f64& step) {
  const f64 angle = 4.0 * std::atan(std::fabs(bulge));
  const f64 f = angle / (s * kDegToRad);
  if (std::trunc(f) < m) {
    step = angle / m * kStepRadToDeg;
  } else {
    step = s;
  }
}

// Gives t1 from P1 back along the segment before and t2 from P2 on along the segment after. The
// views carry no real count, so the caller must keep prev, i and next within the segments; next +
// 1 is read as well.
void SZN_ARC_TANGENTS(const f64* P, const i32* list, const f64* bulges, i32 prev, i32 i, i32 next,
                      f64& t1x, f64& t1y, f64& t2x, f64& t2y, i32& kind) {
  const PointView<const f64> p(P, 3, 1, 2, 3);
  const Vec<const i32> l(list, kUnknownCount);
  const Vec<const f64> bl(bulges, kUnknownCount);
  // Everything relative to P1.
  const f64 ox = p.x(l(i)), oy = p.y(l(i));
  const f64 x2 = p.x(l(i + 1)) - ox, y2 = p.y(l(i + 1)) - oy;
  const f64 b0 = bl(prev), b3 = bl(next);
  f64 cx = 0.0, cy = 0.0, r = 0.0, sx = 0.0, sy = 0.0, ex = 0.0, ey = 0.0;
  i32 straight = 0;
  // T1: back along the segment before (its start for a straight).
  f64 T1x = 0.0, T1y = 0.0;
  // A neighbour that is itself a transition has no arc to take a tangent from, so its chord gives
  // the direction.
  const bool straight0 = szn_bulge_is_straight(b0) || b0 > kTransitionMark ||
                         PLN_EQ_TOL(b0, 0.0, kTangentStraight) == 1;
  if (!straight0) SLB_SEGMENT_ARC(P, list, bulges, prev, cx, cy, r, sx, sy, ex, ey, straight);
  if (straight0 || straight == 1) {
    T1x = p.x(l(prev)) - ox;
    T1y = p.y(l(prev)) - oy;
  } else if (b0 < 0.0) {
    PLN_OFFSET_RIGHT(0.0, 0.0, cx - ox, cy - oy, kTangentLength, T1x, T1y);
  } else {
    // Square to the radius at P1, pointing against the run of the arc. With the centre at (0, 10)
    // from P1 and a positive bulge the arc leaves along +x, so T1 is (-100, 0).
    PLN_OFFSET_LEFT(0.0, 0.0, cx - ox, cy - oy, kTangentLength, T1x, T1y);
  }
  // T2: on along the segment after (its end for a straight).
  f64 T2x = 0.0, T2y = 0.0;
  // Cleared so that a 1 from the segment before cannot decide the one after.
  straight = 0;
  const bool straight3 = szn_bulge_is_straight(b3) || b3 > kTransitionMark ||
                         PLN_EQ_TOL(b3, 0.0, kTangentStraight) == 1;
  if (!straight3) SLB_SEGMENT_ARC(P, list, bulges, next, cx, cy, r, sx, sy, ex, ey, straight);
  if (straight3 || straight == 1) {
    T2x = p.x(l(next + 1)) - ox;
    T2y = p.y(l(next + 1)) - oy;
  } else if (b3 < 0.0) {
    // The sides are swapped against T1 because this tangent points with the run of the arc, not
    // against it.
    PLN_OFFSET_LEFT(x2, y2, cx - ox, cy - oy, kTangentLength, T2x, T2y);
  } else {
    PLN_OFFSET_RIGHT(x2, y2, cx - ox, cy - oy, kTangentLength, T2x, T2y);
  }
  t1x = T1x;
  t1y = T1y;
  // T2 is still a point relative to P1; taking P2 off makes it a vector, as T1 already is.
  t2x = T2x - x2;
  t2y = T2y - y2;
  // The kind from where the tangent lines meet.
  f64 a1 = 0.0, bb1 = 0.0, c1 = 0.0, a2 = 0.0, bb2 = 0.0, c2 = 0.0;
  PLN_LINE_ABC(0.0, 0.0, T1x, T1y, a1, bb1, c1);
  PLN_LINE_ABC(x2, y2, T2x, T2y, a2, bb2, c2);
  i32 flag = 0;
  f64 vx = 0.0, vy = 0.0;
  PLN_LINES_MEET_ABC(a1, bb1, c1, a2, bb2, c2, flag, vx, vy);
  if (flag == 1) {
    kind = 3;
  } else if (flag == 2) {
    kind = 0;
  } else {
    f64 k = 0.0, bk = 0.0;
    PLN_LINE_KB(0.0, 0.0, x2, y2, k, bk);
    const i32 sv = PLN_SIDE_OF_SEG(0.0, 0.0, x2, y2, k, bk, vx, vy, kChordSideTol);
    const i32 st = PLN_SIDE_OF_SEG(0.0, 0.0, x2, y2, k, bk, T1x, T1y, kChordSideTol);
    // T1 points backwards, so a corner across the chord from it lies ahead and a short curve
    // reaches P2 (kind 1). A corner on T1's own side lies behind and the curve must go the long
    // way round (kind 2).
    kind = sv == st ? 2 : 1;
  }
}

// Both triangles are ordered so that their signed areas agree exactly when the two tangents lie on
// one side of the chord. Tangents on opposite sides would need an S-shaped curve and give 0, as
// does a tangent running along the chord.
i32 SZN_TANGENTS_SAME_SIDE(f64 p1x, f64 p1y, f64 p2x, f64 p2y, f64 t1x, f64 t1y, f64 t2x,
                           f64 t2y) {
  const f64 mx = (p1x + p2x) / 2.0, my = (p1y + p2y) / 2.0;
  const f64 a1 = PLN_TRI_AREA(p1x + t1x, p1y + t1y, p1x, p1y, mx, my);
  const f64 a2 = PLN_TRI_AREA(p2x, p2y, p2x + t2x, p2y + t2y, mx, my);
  if (PLN_EQ_TOL(a1, 0.0, kSameSideArea) == 1 || PLN_EQ_TOL(a2, 0.0, kSameSideArea) == 1) return 0;
  return (a1 > 0.0) == (a2 > 0.0) ? 1 : 0;
}

// Kind 0 means no curve; when the side test fails, vx and vy are left as the caller set them. For
// P1 (0, 0), P2 (10, 0), t1 (-1, -1) and t2 (1, -1) the tangent lines meet at (5, 5), across the
// chord from T1, which is kind 1. Swapping t1 and t2 puts the corner at (5, -5) and gives kind 2.
void SZN_CLASSIFY_TRANSITION(f64 p1x, f64 p1y, f64 p2x, f64 p2y, f64 t1x, f64 t1y, f64 t2x,
                             f64 t2y, i32& kind, f64& vx, f64& vy) {
  kind = 0;
  if (SZN_TANGENTS_SAME_SIDE(p1x, p1y, p2x, p2y, t1x, t1y, t2x, t2y) == 0) return;
  const f64 T1x = p1x + t1x, T1y = p1y + t1y;
  f64 a1 = 0.0, b1 = 0.0, c1 = 0.0, a2 = 0.0, b2 = 0.0, c2 = 0.0;
  PLN_LINE_ABC(p1x, p1y, T1x, T1y, a1, b1, c1);
  PLN_LINE_ABC(p2x, p2y, p2x + t2x, p2y + t2y, a2, b2, c2);
  i32 flag = 0;
  PLN_LINES_MEET_ABC(a1, b1, c1, a2, b2, c2, flag, vx, vy);
  f64 k = 0.0, bk = 0.0;
  PLN_LINE_KB(p1x, p1y, p2x, p2y, k, bk);
  const i32 s1 = PLN_SIDE_OF_SEG(p1x, p1y, p2x, p2y, k, bk, T1x, T1y, kChordSideTol);
  if (flag == 1) {
    kind = 3;
    vx = vy = (s1 == 0) ? kFarCorner : -kFarCorner;
    return;
  }
  if (flag == 2) return;
  const i32 sv = PLN_SIDE_OF_SEG(p1x, p1y, p2x, p2y, k, bk, vx, vy, kChordSideTol);
  kind = sv == s1 ? 2 : 1;
}

void SZN_TRANSITION_CURVE(f64 p1x, f64 p1y, f64 p2x, f64 p2y, f64 t1x, f64 t1y, f64 t2x, f64 t2y,
                          f64* pts, i32& count, i32 cap, i32& status) {
  status = 0;
  count = 0;
  i32 kind = 0;
  f64 vx = 0.0, vy = 0.0;
  SZN_CLASSIFY_TRANSITION(p1x, p1y, p2x, p2y, t1x, t1y, t2x, t2y, kind, vx, vy);
  // Count 0 with status 0 tells the caller to keep the straight chord.
  if (kind == 0) return;
  if (kind == 3) {
    SZN_HALF_CIRCLE_POINTS(p1x, p1y, p2x, p2y, t1x, t1y, pts, count, cap, status);
  } else {
    SZN_TRANSITION_FRAME(p1x, p1y, p2x, p2y, vx, vy, kind, pts, count, cap, status);
  }
}

// For parallel tangents: a half circle over the chord, turned point by point about its midpoint,
// then sheared to follow t1. It takes 35 inner points and 2 ends, so cap must be at least 37;
// otherwise status is 1 and count 0.
void SZN_HALF_CIRCLE_POINTS(f64 p1x, f64 p1y, f64 p2x, f64 p2y, f64 t1x, f64 t1y, f64* pts,
                            i32& count, i32 cap, i32& status) {
  status = 0;
  count = 0;
  const i32 inner = static_cast<i32>(180.0 / kTemplateStep) - 1;
  if (inner + 2 > cap) {
    status = 1;
    return;
  }
  const Mat<f64> o(pts, 2, cap);
  const f64 mx = (p1x + p2x) / 2.0, my = (p1y + p2y) / 2.0;
  f64 k = 0.0, bk = 0.0;
  PLN_LINE_KB(p1x, p1y, p2x, p2y, k, bk);
  // The curve bulges away from T1 (the segment before lies behind P1).
  const bool t1_left =
      PLN_SIDE_OF_SEG(p1x, p1y, p2x, p2y, k, bk, p1x + t1x, p1y + t1y, kChordSideTol) == 0;
  const f64 e = kTemplateStep * kStepDegToRad;
  o(1, 1) = p1x;
  o(2, 1) = p1y;
  count = 1;
  for (i32 s = 1; s <= inner; ++s) {
    f64 x = 0.0, y = 0.0;
    if (t1_left) {
      PLN_ROTATE_CCW(mx, my, o(1, count), o(2, count), e, x, y);
    } else {
      PLN_ROTATE_CW(mx, my, o(1, count), o(2, count), e, x, y);
    }
    ++count;
    o(1, count) = x;
    o(2, count) = y;
  }
  ++count;
  // P2 is written as given, so rounding gathered over the repeated turns does not reach the end.
  o(1, count) = p2x;
  o(2, count) = p2y;
  // Shear: the point |t1| off P1 square to the chord on the curve's side goes
  // to P1 - t1, so that the curve leaves P1 the way the segment before runs.
  const f64 len = std::hypot(t1x, t1y);
  f64 hx = 0.0, hy = 0.0;
  if (t1_left) {
    PLN_OFFSET_RIGHT(p1x, p1y, p2x, p2y, len, hx, hy);
  } else {
    PLN_OFFSET_LEFT(p1x, p1y, p2x, p2y, len, hx, hy);
  }
  f64 a1 = 0, a2 = 0, a3 = 0, b1 = 0, b2 = 0, b3 = 0, c1 = 0, c2 = 0, c3 = 0, d1 = 0, d2 = 0,
      d3 = 0;
  // Both chord ends map to themselves, so the curve still joins P1 to P2. With chord (0, 0) to
  // (10, 0) and t1 (3, 4), the point (0, -5) goes to (-3, -4) and the lowest point of the half
  // circle, (5, -5), to (2, -4).
  LIN_AFFINE_BOTH_WAYS(p1x, p1y, p2x, p2y, hx, hy, a1, a2, a3, b1, b2, b3, p1x, p1y, p2x, p2y,
                       p1x - t1x, p1y - t1y, c1, c2, c3, d1, d2, d3);
  // Collinear frame points (no tangent length) leave the half circle as it is.
  if (a1 == 0.0 && a2 == 0.0 && b1 == 0.0 && b2 == 0.0) return;
  for (i32 s = 2; s <= count - 1; ++s) {
    f64 x = 0.0, y = 0.0;
    LIN_AFFINE_APPLY(a1, a2, a3, b1, b2, b3, o(1, s), o(2, s), x, y);
    o(1, s) = x;
    o(2, s) = y;
  }
}

// Template arc of radius 100 about the origin from (0, 100) to (100, 0), whose end tangents meet
// at (100, 100). Kind 2 goes 270 degrees counterclockwise, away from that corner; otherwise it
// goes 90 degrees clockwise, past it.
void SZN_FRAME_ARC_POINTS(i32 kind, f64* pts, i32& count, i32 cap, i32& status) {
  status = 0;
  count = 0;
  const f64 sweep = kind == 2 ? 270.0 : 90.0;
  const i32 inner = static_cast<i32>(sweep / kTemplateStep) - 1;
  if (inner + 2 > cap || inner + 2 > kZoneFramePoints) {
    status = 1;
    return;
  }
  const Mat<f64> o(pts, 2, cap);
  const f64 e = kTemplateStep * kStepDegToRad;
  o(1, 1) = 0.0;
  o(2, 1) = kFrameRadius;
  count = 1;
  for (i32 s = 1; s <= inner; ++s) {
    f64 x = 0.0, y = 0.0;
    if (kind == 2) {
      PLN_ROTATE_CCW(0.0, 0.0, o(1, count), o(2, count), e, x, y);
    } else {
      PLN_ROTATE_CW(0.0, 0.0, o(1, count), o(2, count), e, x, y);
    }
    ++count;
    o(1, count) = x;
    o(2, count) = y;
  }
  ++count;
  o(1, count) = kFrameRadius;
  o(2, count) = 0.0;
}

void SZN_TRANSITION_FRAME(f64 p1x, f64 p1y, f64 p2x, f64 p2y, f64 vx, f64 vy, i32 kind, f64* pts,
                          i32& count, i32 cap, i32& status) {
  SZN_FRAME_ARC_POINTS(kind, pts, count, cap, status);
  if (status != 0) return;
  f64 a1 = 0, a2 = 0, a3 = 0, b1 = 0, b2 = 0, b3 = 0;
  i32 flag = 0;
  // An affine map keeps tangency, so sending the template's ends to P1 and P2 and its corner to V
  // makes the curve touch the lines P1V and P2V. With P1 (0, 0), P2 (10, 0) and V (5, 5), the
  // middle of the 90 degree arc lands at about (5, 2.07).
  LIN_AFFINE_FROM_3PT(0.0, kFrameRadius, kFrameRadius, 0.0, kFrameRadius, kFrameRadius, p1x, p1y,
                      p2x, p2y, vx, vy, a1, a2, a3, b1, b2, b3, flag);
  const Mat<f64> o(pts, 2, cap);
  for (i32 s = 2; s <= count - 1; ++s) {
    f64 x = 0.0, y = 0.0;
    LIN_AFFINE_APPLY(a1, a2, a3, b1, b2, b3, o(1, s), o(2, s), x, y);
    o(1, s) = x;
    o(2, s) = y;
  }
  // The ends are set directly instead of mapped, so they match the vertices without rounding.
  o(1, 1) = p1x;
  o(2, 1) = p1y;
  o(1, count) = p2x;
  o(2, count) = p2y;
}

}  // namespace tarvik
