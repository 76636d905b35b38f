// The element evaluator: places an element on one clothoid in that
// clothoid's own frame and records the end points, the tangent-intersection
// point and the rigid maps between the local and the caller's frame.
#include "alignment/kernel/element.hpp"

#include <cmath>

#include "alignment/kernel/clothoid.hpp"
#include "alignment/kernel/kernel.hpp"
#include "alignment/kernel/lines_meet.hpp"
#include "base/mathrt.hpp"
#include "planar/planar.hpp"

namespace tarvik {

namespace {
constexpr f64 kStraightEnd = 999995.0;           // a larger radius is a straight end
constexpr f64 kMaxTurn = f32(3.14f);             // turning limit of one element (rad)
constexpr f64 kHalfTurnFactor = f32(2.5065f);    // sqrt(2 pi): tangent turned through pi
constexpr f64 kFarFactor = f32(9.0378f);         // sqrt(26 pi): turned through 13 pi
constexpr f64 kQuarterTurnFactor = f32(1.77f);   // about sqrt(pi): largest local x
constexpr f64 kThreeQuarterFactor = f32(3.06f);  // about sqrt(3 pi): smallest local x
constexpr f64 kNoMeet = -1e9;                    // tangent-intersection point missing

// Meeting point of the local tangents at the stations ls < le, whose
// directions are (cos tau, sin tau) with tau = t^2/(2 A^2), from the lines
// through the end points Ps and Pe. Anchored at Ps for orientation 1 and at
// Pe for orientation 2; V must lie ahead of Ps (behind Pe) along the
// tangent. Nothing is written when there is no such point.
void tangent_meet(f64 A, f64 ls, f64 le, f64 psx, f64 psy, f64 pex, f64 pey, i32 orientation,
                  f64& vx, f64& vy) {
  if (!(le > ls) || !(A > 0.0)) return;
  const f64 two_a2 = 2.0 * A * A;
  f64 s1 = 0.0, c1 = 0.0, s2 = 0.0, c2 = 0.0;
  sincos(ls * ls / two_a2, s1, c1);
  sincos(le * le / two_a2, s2, c2);
  f64 x = 0.0, y = 0.0;
  if (!detail::lines_meet_parametric(psx, psy, c1, s1, pex, pey, c2, s2, orientation, x, y)) return;
  // Ahead of the Ls end and behind the Le end along their tangents.
  const f64 along =
      orientation == 1 ? (x - psx) * c1 + (y - psy) * s1 : (x - pex) * c2 + (y - pey) * s2;
  if (orientation == 1 ? !(along > 0.0) : !(along < 0.0)) return;
  vx = x;
  vy = y;
}
// Slot k of a record.
f64 slot_of(const f64* EV, i32 k) { return Vec<const f64>(EV, ev::kSize)(k); }

// How much of the evaluation a caller needs: everything; all but the
// points at fixed turns (slots 9 to 11) and the map into the local frame
// (31 to 36); or only the stations, flags and end and tangent-intersection
// points (no slots 9 to 11 and 25 to 36). The slots written take the same
// values at every level.
enum class Level { kAll, kToGlobal, kEnds };

// The points at fixed turns by the one coordinate each of them records
// (the clothoid coordinates as callers get them), or by both coordinates
// computed afresh (the plain evaluation, the reference).
enum class Turns { kOneCoordinate, kPlain };

// Two places where a caller's own work on the record joins the evaluation:
// after_stations(EV) runs as soon as the stations, the offset and the
// orientation are in the record, after_ends(EV) once the local end points
// are computed, before the record's points are carried into the caller's
// frame. A query's local point computed there overlaps with that chain
// rather than waiting for it. Neither runs when the evaluation stops early
// at a failure.
struct Nothing {
  void operator()(const f64*) const {}
};

template <class AfterStations = Nothing, class AfterEnds = Nothing>
void evaluate(f64 R1, f64 R2, f64 L, f64 X, f64 Y, f64 XD, f64 YD, f64 D, f64* EV, Level level,
              Turns turns = Turns::kOneCoordinate, AfterStations after_stations = {},
              AfterEnds after_ends = {}) {
  const Vec<f64> r(EV, ev::kSize);

  // Which end lies nearer the clothoid origin, and whether the left-turning
  // local clothoid has to be mirrored to turn as the element does.
  const f64 absR1 = std::fabs(R1);
  i32 orientation = 1;
  f64 rbig = absR1;
  f64 rsmall = R2;
  bool mirror = R1 > 0.0;
  if (R2 > absR1) {
    orientation = 2;
    rbig = R2;
    rsmall = absR1;
    mirror = R1 <= 0.0;
  }
  const f64 e = R1 > 0.0 ? -D : D;

  // Clothoid parameter and the stations of both ends.
  f64 A = 0.0;
  f64 ls = 0.0;
  f64 le = 0.0;
  if (rbig > kStraightEnd) {
    A = std::sqrt(L * rsmall);
    ls = 0.0;
    le = L;
  } else {
    const f64 A2 = L / (1.0 / rsmall - 1.0 / rbig);
    ls = A2 / rbig;
    le = A2 / rsmall;
    A = std::sqrt(A2);
  }
  r(ev::kA) = A;
  r(ev::kLs) = ls;
  r(ev::kLe) = le;
  r(ev::kHalfTurnStation) = kHalfTurnFactor * A;
  r(ev::kFarStation) = kFarFactor * A;
  r(ev::kOffset) = e;

  // An inner offset beyond the centre of curvature of the sharper end.
  if (e < 0.0 && std::fabs(e) > rsmall) {
    r(ev::kOffsetStationLe) = ev::kFail;
    return;
  }
  // The tangent angles of both ends, each the turn from the origin (the
  // angle at the origin is exactly 0, so they are the turns the offset
  // stations take and their difference is the turn between the ends).
  f64 tau_s = 0.0;
  f64 tau_e = 0.0;
  CLO_TURN_BETWEEN(A, 0.0, ls, tau_s);
  CLO_TURN_BETWEEN(A, 0.0, le, tau_e);
  const f64 turn = tau_e - tau_s;
  if (turn > kMaxTurn) {
    r(ev::kLe) = ev::kFail;
    return;
  }

  if (e == 0.0) {
    r(ev::kOffsetStationLs) = ls;
    r(ev::kOffsetStationLe) = le;
  } else {
    r(ev::kOffsetStationLs) = ls == 0.0 ? 0.0 : tau_s * e + ls;
    r(ev::kOffsetStationLe) = le == 0.0 ? 0.0 : tau_e * e + le;
  }

  if (level == Level::kAll && turns == Turns::kOneCoordinate) {
    r(ev::kXQuarterTurn) = detail::clo_x_series(A, kQuarterTurnFactor * A);
    r(ev::kYHalfTurn) = detail::clo_y_series(A, kHalfTurnFactor * A);
    r(ev::kXThreeQuarterTurn) = detail::clo_x_series(A, kThreeQuarterFactor * A);
  } else if (level == Level::kAll) {
    f64 px = 0.0;
    f64 py = 0.0;
    CLO_XY_SERIES_plain(A, kQuarterTurnFactor * A, px, py);
    r(ev::kXQuarterTurn) = px;
    CLO_XY_SERIES_plain(A, kHalfTurnFactor * A, px, py);
    r(ev::kYHalfTurn) = py;
    CLO_XY_SERIES_plain(A, kThreeQuarterFactor * A, px, py);
    r(ev::kXThreeQuarterTurn) = px;
  }
  r(ev::kOrientation) = static_cast<f64>(orientation);
  after_stations(EV);

  // Local end points, their tangents and the tangent-intersection point V;
  // T is a third local point off the chord for the frame maps.
  f64 psx = 0.0, psy = 0.0, tsx = 0.0, tsy = 0.0;
  f64 pex = 0.0, pey = 0.0, tex = 0.0, tey = 0.0;
  CLO_POINT_AND_TANGENT_2(A, ls, le, psx, psy, tsx, tsy, pex, pey, tex, tey);
  after_ends(EV);
  f64 vx = 0.0, vy = 0.0, xa = 0.0, ya = 0.0, xb = 0.0, yb = 0.0;
  PLN_SEGS_LINE_MEET(psx, psy, tsx, tsy, pex, pey, tex, tey, xa, ya, xb, yb, vx, vy);
  if (vx == kNoMeet && vy == kNoMeet) {
    // The slope test calls tangents that turn less than about 1e-4 rad
    // parallel, yet they meet: solve the two lines along the exact tangent
    // directions, anchored at the element's start so that the direction
    // start -> V is its start tangent.
    tangent_meet(A, ls, le, psx, psy, pex, pey, orientation, vx, vy);
  }
  const f64 chord = PLN_DIST(psx, psy, pex, pey);
  f64 tx = psx;
  f64 ty = psy;
  PLN_OFFSET_LEFT(psx, psy, pex, pey, chord, tx, ty);
  r(ev::kLocalLsX) = psx;
  r(ev::kLocalLsY) = psy;
  r(ev::kLocalLeX) = pex;
  r(ev::kLocalLeY) = pey;
  r(ev::kLocalVX) = vx;
  r(ev::kLocalVY) = vy;

  // Move the local start onto (X, Y).
  const f64 qx = orientation == 1 ? psx : pex;
  const f64 qy = orientation == 1 ? psy : pey;
  const f64 sx = X - qx;
  const f64 sy = Y - qy;
  f64 gsx = psx + sx, gsy = psy + sy;  // Ls end
  f64 gex = pex + sx, gey = pey + sy;  // Le end
  f64 gvx = vx + sx, gvy = vy + sy;    // V

  // Turn the far end and V about the start until the direction start -> V
  // (the element's direction of travel at its start) is the given one:
  // theta counter-clockwise, so PLN_ROT_ABOUT gets (cos, -sin).
  f64 c = 0.0;
  f64 s = 0.0;
  PLN_LINES_COS_SIN(X, Y, gvx, gvy, X, Y, XD, YD, c, s);
  f64& farx = orientation == 1 ? gex : gsx;
  f64& fary = orientation == 1 ? gey : gsy;
  const f64 startx = orientation == 1 ? gsx : gex;
  const f64 starty = orientation == 1 ? gsy : gey;
  PLN_ROT_ABOUT(farx, fary, X, Y, c, -s, farx, fary);
  PLN_ROT_ABOUT(gvx, gvy, X, Y, c, -s, gvx, gvy);

  // Reflect the far end across the start tangent when the element turns
  // the other way from the local clothoid; V lies on that line.
  if (mirror) {
    f64 la = 0.0, lb = 0.0, lc = 0.0;
    PLN_LINE_ABC(startx, starty, gvx, gvy, la, lb, lc);
    f64 mx = farx;
    f64 my = fary;
    PLN_MIRROR(farx, fary, la, lb, lc, mx, my);
    farx = mx;
    fary = my;
  }
  r(ev::kGlobalLsX) = gsx;
  r(ev::kGlobalLsY) = gsy;
  r(ev::kGlobalLeX) = gex;
  r(ev::kGlobalLeY) = gey;
  r(ev::kGlobalVX) = gvx;
  r(ev::kGlobalVY) = gvy;
  if (level == Level::kEnds) return;

  // Third global point, on the side the rigid motion (or reflection) takes
  // the local T to; then the maps both ways. A degenerate chord leaves the
  // map slots as they were.
  f64 gtx = gsx;
  f64 gty = gsy;
  if (mirror) {
    PLN_OFFSET_RIGHT(gsx, gsy, gex, gey, chord, gtx, gty);
  } else {
    PLN_OFFSET_LEFT(gsx, gsy, gex, gey, chord, gtx, gty);
  }
  i32 flag = 0;
  const i32 g = ev::kToGlobal;
  const i32 l = ev::kToLocal;
  LIN_AFFINE_FROM_3PT(psx, psy, pex, pey, tx, ty, gsx, gsy, gex, gey, gtx, gty, r(g), r(g + 1),
                      r(g + 2), r(g + 3), r(g + 4), r(g + 5), flag);
  if (level == Level::kAll) {
    LIN_AFFINE_FROM_3PT(gsx, gsy, gex, gey, gtx, gty, psx, psy, pex, pey, tx, ty, r(l), r(l + 1),
                        r(l + 2), r(l + 3), r(l + 4), r(l + 5), flag);
  }
}

}  // namespace

void CLO_ELEMENT(f64 R1, f64 R2, f64 L, f64 X, f64 Y, f64 XD, f64 YD, f64 D, f64* EV) {
  evaluate(R1, R2, L, X, Y, XD, YD, D, EV, Level::kAll);
}

void CLO_ELEMENT_plain(f64 R1, f64 R2, f64 L, f64 X, f64 Y, f64 XD, f64 YD, f64 D, f64* EV) {
  evaluate(R1, R2, L, X, Y, XD, YD, D, EV, Level::kAll, Turns::kPlain);
}

void CLO_ELEMENT_TO_GLOBAL(f64 R1, f64 R2, f64 L, f64 X, f64 Y, f64 XD, f64 YD, f64 D, f64* EV) {
  evaluate(R1, R2, L, X, Y, XD, YD, D, EV, Level::kToGlobal);
}

void CLO_ELEMENT_ENDS(f64 R1, f64 R2, f64 L, f64 X, f64 Y, f64 XD, f64 YD, f64 D, f64* EV) {
  evaluate(R1, R2, L, X, Y, XD, YD, D, EV, Level::kEnds);
}

i32 CLO_LOCAL_STATION(const f64* EV, f64 s, f64& r) {
  constexpr f64 kStationTol = f32(1e-5f);  // a station this close to an end is on the element
  const Vec<const f64> v(EV, ev::kSize);
  const f64 lo = v(ev::kOffsetStationLs);
  const f64 hi = v(ev::kOffsetStationLe);
  r = static_cast<i32>(0.5 + v(ev::kOrientation)) == 1 ? lo + s : hi - s;
  // Within the range widened by the tolerance; a station that is not a
  // number is outside.
  const bool at_end = PLN_EQ_TOL(r, lo, kStationTol) == 1 || PLN_EQ_TOL(r, hi, kStationTol) == 1;
  return at_end || (r - kStationTol <= hi && lo <= r + kStationTol) ? 0 : 1;
}

void CLO_LOCAL_POSITION_AT(const f64* EV, f64 s, f64& x, f64& y, f64& xo, f64& yo, f64& cx,
                           f64& cy, f64& R, i32& status) {
  f64 r = 0.0;
  status = CLO_LOCAL_STATION(EV, s, r);
  if (status != 0) return;
  CLO_POINT_AT(slot_of(EV, ev::kA), r, slot_of(EV, ev::kOffset), x, y, xo, yo, cx, cy, R);
}

void detail::clo_local_offset_point_at(const f64* EV, f64 s, f64& xo, f64& yo, i32& status) {
  f64 r = 0.0;
  status = CLO_LOCAL_STATION(EV, s, r);
  if (status != 0) return;
  // The base station as CLO_POINT_AT solves it (its span from 0 to r).
  const f64 A = slot_of(EV, ev::kA);
  const f64 e = slot_of(EV, ev::kOffset);
  f64 t = 0.0;
  CLO_SOLVE_LOCAL(A, r, e, t);
  clo_offset_point_at_base(A, t, e, xo, yo);
}

void CLO_ELEMENT_TO_GLOBAL_AT(f64 R1, f64 R2, f64 L, f64 X, f64 Y, f64 XD, f64 YD, f64 D,
                              f64* EV, f64 s, f64& xo, f64& yo, i32& status) {
  // The base station is solved with the stations, the point with the ends.
  status = 2;
  f64 t = 0.0;
  evaluate(
      R1, R2, L, X, Y, XD, YD, D, EV, Level::kToGlobal, Turns::kOneCoordinate,
      [&](const f64* rec) {
        f64 r = 0.0;
        status = CLO_LOCAL_STATION(rec, s, r);
        if (status == 0) CLO_SOLVE_LOCAL(slot_of(rec, ev::kA), r, slot_of(rec, ev::kOffset), t);
      },
      [&](const f64* rec) {
        if (status != 0) return;
        detail::clo_offset_point_at_base(slot_of(rec, ev::kA), t, slot_of(rec, ev::kOffset), xo,
                                         yo);
      });
}

}  // namespace tarvik
