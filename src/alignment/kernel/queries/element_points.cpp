// Points, stations and radii on one element with its parallel offset.
//
// Every routine evaluates its element into a record of its own and works on
// the local clothoid: a station s on the element (the distance along the
// offset curve from the element's start) is the local offset station
// slot 7 + s when the element runs along the clothoid (orientation 1) and
// slot 8 - s when it runs backwards (orientation 2).
#include "alignment/kernel/queries/element_points.hpp"

#include <cmath>
#include <cstring>
#include <initializer_list>

#include "alignment/kernel/clothoid.hpp"
#include "alignment/kernel/element.hpp"
#include "alignment/kernel/kernel.hpp"
#include "alignment/kernel/lines_meet.hpp"
#include "alignment/kernel/queries/record.hpp"
#include "planar/planar.hpp"

namespace tarvik {

namespace {

constexpr f64 kAhead = 10.0;             // length of the tangent vectors
constexpr f64 kZeroLength = f32(1e-4f);  // an element this short is its start point
constexpr f64 kZeroOffset = f32(1e-4f);  // an offset this small is none
constexpr f64 kRadiusTol = f32(1e-5f);   // a radius this close to an end radius is that end's
constexpr f64 kMinParam = f32(0.001f);   // smallest radius, length and tangent of a valid element

i32 orientation_of(const f64* EV) {
  return static_cast<i32>(0.5 + detail::slot(EV, ev::kOrientation));
}

// Local offset station of the element station s.
f64 local_station(const f64* EV, f64 s) {
  return orientation_of(EV) == 1 ? detail::slot(EV, ev::kOffsetStationLs) + s
                                 : detail::slot(EV, ev::kOffsetStationLe) - s;
}

// Base point, offset point, centre and radius at the local offset station
// r, in the caller's frame.
void global_point_at(const f64* EV, f64 r, f64& x, f64& y, f64& xo, f64& yo, f64& cx, f64& cy,
                     f64& R) {
  f64 lx = 0.0, ly = 0.0, lxo = 0.0, lyo = 0.0, lcx = 0.0, lcy = 0.0;
  CLO_POINT_AT(detail::slot(EV, ev::kA), r, detail::slot(EV, ev::kOffset), lx, ly, lxo, lyo, lcx,
               lcy, R);
  detail::to_global(EV, lx, ly, x, y);
  detail::to_global(EV, lxo, lyo, xo, yo);
  detail::to_global(EV, lcx, lcy, cx, cy);
}

// Evaluator failures as the codes of the point queries: 2 turning, 3 offset.
i32 marker_code(const detail::Evaluated& e) {
  if (e.turns_too_far()) return 2;
  if (e.offset_too_far()) return 3;
  return 0;
}

// An element shorter than kZeroLength has no clothoid to evaluate (its
// parameter is 0): it is its start point. The frame there for a station s
// of 0 (within kZeroLength): the offset point D right of the tangent, the
// radius R1 (1e20 for a straight start, signed like R1), the centre of
// curvature |R1| beside the start on the side of the turn and the tangent
// vector of length 10. 1 for any other station; 2 without a direction; 3
// when the offset reaches the centre.
constexpr f64 kStraightAbove = 999995.0;

i32 zero_length_frame(f64 R1, f64 X, f64 Y, f64 DX, f64 DY, f64 D, f64 s, f64& xo, f64& yo, f64& R,
                      f64& cx, f64& cy, f64& tx, f64& ty) {
  if (PLN_EQ_TOL(s, 0.0, kZeroLength) != 1) return 1;
  const f64 m = std::hypot(DX, DY);
  if (!(m > 0.0) || !std::isfinite(m)) return 2;
  const f64 ux = DX / m, uy = DY / m;
  const f64 r = std::fabs(R1) > kStraightAbove ? kInfiniteRadius : std::fabs(R1);
  // Right of travel is (uy, -ux); a clockwise turn (R1 > 0) has its centre
  // there, and a positive offset lies there too.
  const f64 side = R1 > 0.0 ? 1.0 : -1.0;
  if (side * D >= r) return 3;
  xo = X + D * uy;
  yo = Y - D * ux;
  R = R1 < 0.0 ? 0.0 - r : r;
  cx = X + side * r * uy;
  cy = Y - side * r * ux;
  tx = kAhead * ux;
  ty = kAhead * uy;
  return 0;
}

// The record of the element the point queries evaluated last, by the bits
// of its eight arguments. A caller asks for station after station of one
// element (stationing, sampling, drawing it): the element is evaluated once
// for all of them. The record is what evaluate_to_global gives for those
// arguments, whichever query asked first.
struct LastElement {
  f64 args[8] = {};
  bool valid = false;
  detail::Evaluated record;
};
LastElement last_element;

// nullptr when the last element had these arguments (its record stands);
// else the record for them, which the caller fills, these arguments now
// being the last element's.
detail::Evaluated* last_record_of(f64 R1, f64 R2, f64 L, f64 X, f64 Y, f64 DX, f64 DY, f64 D) {
  const f64 args[8] = {R1, R2, L, X, Y, DX, DY, D};
  LastElement& m = last_element;
  if (m.valid && std::memcmp(args, m.args, sizeof args) == 0) return nullptr;
  std::memcpy(m.args, args, sizeof args);
  m.valid = true;
  return &m.record;
}

const detail::Evaluated& record_for_point(f64 R1, f64 R2, f64 L, f64 X, f64 Y, f64 DX, f64 DY,
                                          f64 D) {
  if (detail::Evaluated* fresh = last_record_of(R1, R2, L, X, Y, DX, DY, D)) {
    detail::evaluate_to_global(*fresh, R1, R2, L, X, Y, DX, DY, D);
  }
  return last_element.record;
}

}  // namespace

void CLO_POSITION_AT(const f64* EV, f64 s, f64& x, f64& y, f64& xo, f64& yo, f64& cx, f64& cy,
                     f64& R, i32& status) {
  f64 lx = 0.0, ly = 0.0, lxo = 0.0, lyo = 0.0, lcx = 0.0, lcy = 0.0;
  CLO_LOCAL_POSITION_AT(EV, s, lx, ly, lxo, lyo, lcx, lcy, R, status);
  if (status != 0) return;
  detail::to_global(EV, lx, ly, x, y);
  detail::to_global(EV, lxo, lyo, xo, yo);
  detail::to_global(EV, lcx, lcy, cx, cy);
}

void CLO_POSITION_ANY(const f64* EV, f64 s, f64& x, f64& y, f64& xo, f64& yo, f64& cx, f64& cy,
                      f64& R, i32& status) {
  global_point_at(EV, local_station(EV, s), x, y, xo, yo, cx, cy, R);
  status = 0;
}

void CLO_OFFSET_POINT_LR(const f64* EV, f64 s, f64& x, f64& y, f64& xo, f64& yo, f64& cx, f64& cy,
                         f64& R, f64& ux, f64& uy, f64& vx, f64& vy) {
  const i32 o = orientation_of(EV);
  CLO_POINT_AT(detail::slot(EV, ev::kA), local_station(EV, s), detail::slot(EV, ev::kOffset), x, y,
               xo, yo, cx, cy, R);
  // Right of the direction towards the centre is ahead along the local
  // clothoid; an element of orientation 2 travels it backwards.
  if (o == 1) {
    PLN_OFFSET_RIGHT(xo, yo, cx, cy, kAhead, ux, uy);
    PLN_OFFSET_RIGHT(x, y, cx, cy, kAhead, vx, vy);
  } else {
    PLN_OFFSET_LEFT(xo, yo, cx, cy, kAhead, ux, uy);
    PLN_OFFSET_LEFT(x, y, cx, cy, kAhead, vx, vy);
  }
}

void CLO_OFFSET_POINT(const f64* EV, f64 s, f64& x, f64& y, f64& xo, f64& yo, f64& cx, f64& cy,
                      f64& R, i32& status, f64& tx, f64& ty) {
  f64 lx = 0.0, ly = 0.0, lxo = 0.0, lyo = 0.0, lcx = 0.0, lcy = 0.0;
  f64 ux = 0.0, uy = 0.0, vx = 0.0, vy = 0.0;
  CLO_OFFSET_POINT_LR(EV, s, lx, ly, lxo, lyo, lcx, lcy, R, ux, uy, vx, vy);
  detail::to_global(EV, lx, ly, x, y);
  detail::to_global(EV, lxo, lyo, xo, yo);
  detail::to_global(EV, lcx, lcy, cx, cy);
  detail::to_global(EV, vx, vy, tx, ty);
  status = 0;
}

void CLO_OFFSET_STATION(f64 A, f64 e, f64& sp, f64 t) {
  sp = CLO_TANGENT_TERM(A, A * A / t) * e + t;
}

// Tangent-intersection point of the element, or of its offset curve: the
// two end tangents moved parallel by |D| to the side of the offset.
i32 ELM_TANGENT_VERTEX(f64 R1, f64 R2, f64 L, f64 X, f64 Y, f64 DX, f64 DY, f64 D, f64& xt,
                       f64& yt) {
  const detail::Evaluated e = detail::evaluate(R1, R2, L, X, Y, DX, DY, D);
  if (e.turns_too_far()) return 1;
  if (e.offset_too_far()) return 2;
  const f64 vx = e(ev::kGlobalVX), vy = e(ev::kGlobalVY);
  if (PLN_EQ_TOL(D, 0.0, kZeroOffset) == 1) {
    xt = vx;
    yt = vy;
    return 0;
  }
  const f64 psx = e(ev::kGlobalLsX), psy = e(ev::kGlobalLsY);
  const f64 pex = e(ev::kGlobalLeX), pey = e(ev::kGlobalLeY);
  const f64 d = std::fabs(e(ev::kOffset));
  const f64 r1 = std::fabs(R1);
  const bool not_mirrored = (R2 > r1 && R1 > 0.0) || (R2 < r1 && R1 < 0.0);
  const bool right =
      (not_mirrored && e(ev::kOffset) > 0.0) || (!not_mirrored && e(ev::kOffset) < 0.0);
  f64 p1x = psx, p1y = psy, p2x = pex, p2y = pey;
  if (right) {
    PLN_OFFSET_RIGHT(psx, psy, vx, vy, d, p1x, p1y);
    PLN_OFFSET_LEFT(pex, pey, vx, vy, d, p2x, p2y);
  } else {
    PLN_OFFSET_LEFT(psx, psy, vx, vy, d, p1x, p1y);
    PLN_OFFSET_RIGHT(pex, pey, vx, vy, d, p2x, p2y);
  }
  f64 q1x = 0.0, q1y = 0.0, q2x = 0.0, q2y = 0.0;
  PLN_TRANSLATE_BY(psx, psy, p1x, p1y, vx, vy, q1x, q1y);
  PLN_TRANSLATE_BY(pex, pey, p2x, p2y, vx, vy, q2x, q2y);
  f64 k1 = 0.0, b1 = 0.0, k2 = 0.0, b2 = 0.0;
  PLN_LINE_KB(p1x, p1y, q1x, q1y, k1, b1);
  PLN_LINE_KB(p2x, p2y, q2x, q2y, k2, b2);
  i32 flag = 0;
  f64 x = 0.0, y = 0.0;
  PLN_LINES_MEET_KB(k1, b1, k2, b2, flag, x, y);
  if (flag == 1) {
    xt = x;
    yt = y;
  } else if (detail::lines_meet_parametric(p1x, p1y, q1x - p1x, q1y - p1y, p2x, p2y, q2x - p2x,
                                           q2y - p2y, 1, x, y)) {
    // Tangents turning less than the slope test resolves still meet.
    xt = x;
    yt = y;
  }
  return 0;
}

i32 CLO_STATION_AT(f64 R1, f64 R2, f64 L, f64 X, f64 Y, f64 DX, f64 DY, f64 D, f64 s, f64& xo,
                   f64& yo) {
  if (PLN_EQ_TOL(L, 0.0, kZeroLength) == 1) {
    if (PLN_EQ_TOL(s, 0.0, kZeroLength) != 1) return 1;
    xo = X;
    yo = Y;
    return 0;
  }
  f64 lxo = 0.0, lyo = 0.0;
  i32 status = 0;
  detail::Evaluated* e = last_record_of(R1, R2, L, X, Y, DX, DY, D);
  if (e != nullptr) {
    // A new element: its record and the local point in one pass.
    detail::clear(*e);
    CLO_ELEMENT_TO_GLOBAL_AT(R1, R2, L, X, Y, X + DX, Y + DY, D, e->s, s, lxo, lyo, status);
  } else {
    e = &last_element.record;
    if (marker_code(*e) == 0) detail::clo_local_offset_point_at(e->s, s, lxo, lyo, status);
  }
  if (const i32 code = marker_code(*e); code != 0) return code;
  if (status != 0) return status;
  detail::to_global(e->s, lxo, lyo, xo, yo);
  return 0;
}

i32 ELM_POINT_RADIUS_AT(f64 R1, f64 R2, f64 L, f64 X, f64 Y, f64 DX, f64 DY, f64 D, f64 s, f64& xo,
                        f64& yo, f64& R) {
  f64 cx = 0.0, cy = 0.0;
  return ELM_POINT_FRAME_AT(R1, R2, L, X, Y, DX, DY, D, s, xo, yo, R, cx, cy);
}

i32 ELM_POINT_FRAME_AT(f64 R1, f64 R2, f64 L, f64 X, f64 Y, f64 DX, f64 DY, f64 D, f64 s, f64& xo,
                       f64& yo, f64& R, f64& cx, f64& cy) {
  if (PLN_EQ_TOL(L, 0.0, kZeroLength) == 1) {
    f64 x = 0.0, y = 0.0, r = 0.0, kx = 0.0, ky = 0.0, tx = 0.0, ty = 0.0;
    const i32 code = zero_length_frame(R1, X, Y, DX, DY, D, s, x, y, r, kx, ky, tx, ty);
    if (code != 0) return code;
    xo = x, yo = y, R = r, cx = kx, cy = ky;
    return 0;
  }
  const detail::Evaluated& e = record_for_point(R1, R2, L, X, Y, DX, DY, D);
  if (const i32 code = marker_code(e); code != 0) return code;
  f64 x = 0.0, y = 0.0, px = 0.0, py = 0.0, qx = 0.0, qy = 0.0, rad = 0.0;
  i32 status = 0;
  CLO_POSITION_AT(e.s, s, x, y, px, py, qx, qy, rad, status);
  if (status != 0) return status;
  xo = px;
  yo = py;
  R = R1 < 0.0 ? -rad : rad;
  cx = qx;
  cy = qy;
  return 0;
}

i32 CLO_OFFSET_AT(f64 R1, f64 R2, f64 L, f64 X, f64 Y, f64 DX, f64 DY, f64 D, f64 s, f64& xo,
                  f64& yo, f64& x, f64& y, f64& tx, f64& ty) {
  if (PLN_EQ_TOL(L, 0.0, kZeroLength) == 1) {
    f64 px = 0.0, py = 0.0, r = 0.0, kx = 0.0, ky = 0.0, ax = 0.0, ay = 0.0;
    const i32 code = zero_length_frame(R1, X, Y, DX, DY, D, s, px, py, r, kx, ky, ax, ay);
    if (code != 0) return code;
    xo = px, yo = py, x = X, y = Y, tx = ax, ty = ay;
    return 0;
  }
  const detail::Evaluated& e = record_for_point(R1, R2, L, X, Y, DX, DY, D);
  if (const i32 code = marker_code(e); code != 0) return code;
  f64 bx = 0.0, by = 0.0, px = 0.0, py = 0.0, cx = 0.0, cy = 0.0, R = 0.0, ax = 0.0, ay = 0.0;
  i32 status = 0;
  CLO_OFFSET_POINT(e.s, s, bx, by, px, py, cx, cy, R, status, ax, ay);
  xo = px;
  yo = py;
  x = bx;
  y = by;
  tx = ax - bx;
  ty = ay - by;
  return 0;
}

i32 CLO_OFFSET_AT_B(f64 R1, f64 R2, f64 L, f64 X, f64 Y, f64 DX, f64 DY, f64 D, f64 s, f64& xo,
                    f64& yo, f64& R, f64& cx, f64& cy, f64& tx, f64& ty) {
  if (PLN_EQ_TOL(L, 0.0, kZeroLength) == 1) {
    f64 x = 0.0, y = 0.0, r = 0.0, kx = 0.0, ky = 0.0, ax = 0.0, ay = 0.0;
    const i32 code = zero_length_frame(R1, X, Y, DX, DY, D, s, x, y, r, kx, ky, ax, ay);
    if (code != 0) return code;
    xo = x, yo = y, R = r, cx = kx, cy = ky, tx = ax, ty = ay;
    return 0;
  }
  const detail::Evaluated& e = record_for_point(R1, R2, L, X, Y, DX, DY, D);
  if (const i32 code = marker_code(e); code != 0) return code;
  f64 bx = 0.0, by = 0.0, px = 0.0, py = 0.0, qx = 0.0, qy = 0.0, rad = 0.0, ax = 0.0, ay = 0.0;
  i32 status = 0;
  CLO_OFFSET_POINT(e.s, s, bx, by, px, py, qx, qy, rad, status, ax, ay);
  xo = px;
  yo = py;
  R = R1 < 0.0 ? -rad : rad;
  cx = qx;
  cy = qy;
  tx = ax - bx;
  ty = ay - by;
  return 0;
}

i32 ELM_OFFSET_LENGTH(f64 R1, f64 R2, f64 L, f64 X, f64 Y, f64 DX, f64 DY, f64 D, f64& len) {
  const detail::Evaluated e = detail::evaluate_ends(R1, R2, L, X, Y, DX, DY, D);
  if (e.turns_too_far()) return 1;
  if (e.offset_too_far()) return 2;
  len = e(ev::kOffsetStationLe) - e(ev::kOffsetStationLs);
  return 0;
}

i32 ELM_STATION_OF_RADIUS(f64 R1, f64 R2, f64 L, f64 X, f64 Y, f64 DX, f64 DY, f64 D, f64 R,
                          f64& s) {
  const detail::Evaluated e = detail::evaluate_ends(R1, R2, L, X, Y, DX, DY, D);
  if (const i32 code = marker_code(e); code != 0) return code;
  const f64 rq = std::fabs(R);
  const f64 r1 = std::fabs(R1);
  if (PLN_EQ_TOL(rq, r1, kRadiusTol) == 1) {
    s = 0.0;
    return 0;
  }
  if (PLN_EQ_TOL(rq, R2, kRadiusTol) == 1) {
    s = e(ev::kOffsetStationLe) - e(ev::kOffsetStationLs);
    return 0;
  }
  // Only a radius between the two end radii is reached (NaN is not).
  const bool between = (r1 <= rq && rq <= R2) || (R2 <= rq && rq <= r1);
  if (!between) return 1;
  const f64 A = e(ev::kA);
  const f64 t = A * A / rq;
  f64 sp = 0.0;
  CLO_OFFSET_STATION(A, e(ev::kOffset), sp, t);
  s = r1 > R2 ? sp - e(ev::kOffsetStationLs) : e(ev::kOffsetStationLe) - sp;
  return 0;
}

i32 ELM_VALIDATE(f64 R1, f64 R2, f64 L, f64 X, f64 Y, f64 DX, f64 DY, f64 D) {
  // Written so that a value that is not a number fails each test.
  if (!(std::fabs(R1) >= kMinParam) || !(std::fabs(R2) >= kMinParam) ||
      !(std::fabs(L) >= kMinParam)) {
    return 2;
  }
  if (!(std::fabs(DX) >= kMinParam) && !(std::fabs(DY) >= kMinParam)) return 2;
  for (const f64 v : {L, X, Y, DX, DY, D}) {
    if (!std::isfinite(v)) return 2;
  }
  const detail::Evaluated e = detail::evaluate_ends(R1, R2, L, X, Y, DX, DY, D);
  if (e.turns_too_far()) return 1;
  const f64 off = e(ev::kOffset);
  if (e.offset_too_far() || (off < 0.0 && -off > std::fmin(std::fabs(R1), R2))) return 3;
  if (e(ev::kLe) > e(ev::kHalfTurnStation)) return 1;
  return 0;
}

}  // namespace tarvik
