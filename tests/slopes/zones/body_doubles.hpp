// Stand-ins for the slope-body helpers the zone construction calls, until
// those land in the library: plain versions of the same contracts. Include
// from one source file of a test executable only.
#pragma once

#include <cmath>

#include "planar/planar.hpp"
#include "slopes/zones/pending_services.hpp"

namespace tarvik {

void SLB_ARC_POINTS(f64 x1, f64 y1, f64 x2, f64 y2, f64 bulge, f64 step, f64* points,
                           i32& count, i32 capacity, f64& cx, f64& cy, f64& r) {
  count = 0;
  const Mat<f64> o(points, 2, capacity);
  o(1, ++count) = x1;
  o(2, count) = y1;
  const f64 angle = 4.0 * std::atan(std::fabs(bulge));
  f64 e = 0.017453292519943295 * step;
  f64 f = angle / e;
  if (!(std::trunc(f) < capacity)) {
    e = angle / (capacity - 1);
    f = angle / e;
  }
  f64 xs, ys, xe, ye;
  CIR_ARC_FROM_BULGE(x1, y1, x2, y2, bulge, cx, cy, r, xs, ys, xe, ye);
  // Whole steps counted with a little slack, so that an arc cut into m
  // equal steps gets them all.
  const i32 turns = static_cast<i32>(std::trunc(f - 1.0 + 1e-9));
  for (i32 k = 1; k <= turns && count < capacity - 1; ++k) {
    f64 x, y;
    if (bulge > 0.0)
      PLN_ROTATE_CCW(cx, cy, o(1, count), o(2, count), e, x, y);
    else
      PLN_ROTATE_CW(cx, cy, o(1, count), o(2, count), e, x, y);
    o(1, ++count) = x;
    o(2, count) = y;
  }
  if (PLN_SAME_POINT(o(1, count), o(2, count), x2, y2, 0.01, 0.01) == 1) {
    o(1, count) = x2;
    o(2, count) = y2;
  } else {
    o(1, ++count) = x2;
    o(2, count) = y2;
  }
}

void SLB_NEIGHBOUR_INDEX(const i32* list, i32 count, i32& prev, i32 k, i32& next) {
  const bool closed = count >= 2 && list[0] == list[count - 1];
  if (k == 1) {
    next = 2;
    prev = closed ? count - 1 : 0;
    return;
  }
  prev = k - 1;
  next = k + 1;
  if (k + 1 == count) next = closed ? 1 : 0;
}

void SLB_SEGMENT_ARC(const f64* PT, const i32* list, const f64* values, i32 s, f64& cx,
                            f64& cy, f64& r, f64& sx, f64& sy, f64& ex, f64& ey, i32& straight) {
  const PointView<const f64> p(PT, 3, 1, 2, 3);
  sx = p.x(list[s - 1]);
  sy = p.y(list[s - 1]);
  ex = p.x(list[s]);
  ey = p.y(list[s]);
  const f64 v = values[s - 1];
  cx = cy = r = 0.0;
  straight = (v > 999990.0 || v < -999990.0 || std::fabs(v) < f32(0.001f)) ? 1 : 0;
  if (straight == 1) return;
  f64 xs, ys, xe, ye;
  CIR_ARC_FROM_BULGE(sx, sy, ex, ey, v, cx, cy, r, xs, ys, xe, ye);
}

void SLB_SEGMENT_FRAME(const f64*, const i32*, i32, i32, i32, i32, const f64*, f64&, f64&,
                              f64&, f64&, f64&, f64&, i32& fail) {
  fail = 1;
}

f64 DAY_PLANE_Z(f64 A, f64 B, f64 C, f64 D, f64 x, f64 y) {
  if (std::fabs(C) < f32(1e-5f)) return -999999.0;
  return ((0.0 - A * x) - D - B * y) / C;
}

}  // namespace tarvik
