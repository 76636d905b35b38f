// Intersections of two elements.
//
// Both elements are evaluated; the search runs in element 1's local frame,
// where its offset curve turns left inside the triangle of its chord and end
// tangents. Element 2's offset curve is sampled every 5 of its stations (at
// most 4000 samples: a longer curve takes longer steps) and each sample
// classified against element 1 by the foot of its perpendicular:
// a change between the centre side and the outer side brackets a crossing.
#include "alignment/kernel/queries/element_meet.hpp"

#include <cmath>

#include "alignment/kernel/kernel.hpp"
#include "alignment/kernel/queries/line_meet.hpp"
#include "alignment/kernel/queries/projection.hpp"
#include "alignment/kernel/queries/record.hpp"
#include "overlay/overlay.hpp"
#include "planar/planar.hpp"
#include "tin/tin.hpp"

namespace tarvik {

namespace {

constexpr f64 kTol = f32(1e-4f);     // tolerance of the search and of the stored points
constexpr f64 kStep = 5.0;           // scan step along element 2
// Samples of element 2 at most: a curve longer than kScanSamples steps of 5
// (20 km) is sampled in kScanSamples equal steps, so that the scan's work is
// bounded by a count rather than by the length (a straight of 1e9 took
// minutes).
constexpr f64 kScanSamples = 4000.0;
constexpr f64 kWiden = 5.0;          // widening of element 1's triangle
constexpr f64 kMergeDistance = 5.0;  // stations closer than this are one point
constexpr f64 kFarReach = 1e5;       // reach of the centre side beyond the centre
constexpr i32 kWorkCapacity = 10;    // points of one search
constexpr i32 kNormalSpans = 10;     // normals scanned along element 1
constexpr i32 kMaxFeet = 3;
constexpr i32 kBandRows = 6;
constexpr i32 kRecordSize = 8;
constexpr i32 kSubSteps = 16;      // finer samples of a bracket whose middle has no class
constexpr i32 kMaxResearches = 4;  // times one bisection searches its bracket again
constexpr i32 kInTriangle = 3;     // TIN_POINT_IN_TRI above this: on an edge or inside
constexpr i32 kCrossing = 10;      // OVL_SEG_RELATION: a proper crossing

// Work list of the search (x, y in element 1's frame, station on element 2).
f64 g_work[3 * kWorkCapacity];

// Element 2's offset point at its station s, in element 1's frame.
void point2(const f64* EV1, const f64* EV2, f64 s, f64& x, f64& y) {
  f64 lx = 0.0, ly = 0.0;
  detail::offset_point(EV2, s, lx, ly);
  ELM_X_TO_FIRST_FRAME(EV1, EV2, lx, ly, x, y);
}

i32 class_at(const f64* EV1, const f64* EV2, const f64* band, f64 s, f64 tol) {
  f64 x = 0.0, y = 0.0;
  point2(EV1, EV2, s, x, y);
  return ELM_X_EVAL(EV1, band, x, y, tol);
}

// Side of P on element 1's normal at s, directed from the offset point to
// the centre.
i32 normal_side(const f64* EV1, f64 s, f64 px, f64 py, f64 tol) {
  f64 x = 0.0, y = 0.0, xo = 0.0, yo = 0.0, cx = 0.0, cy = 0.0, R = 0.0, tx = 0.0, ty = 0.0;
  CLO_NORMAL_AT(EV1, s, x, y, xo, yo, cx, cy, R, tx, ty);
  return detail::side_of(xo, yo, cx, cy, px, py, tol);
}

bool same(f64 ax, f64 ay, f64 bx, f64 by, f64 tol) {
  return PLN_SAME_POINT(ax, ay, bx, by, tol, tol) == 1;
}

// The scan step along element 2: 5, or its offset curve's station range in
// kScanSamples steps when that is longer.
f64 scan_step(const f64* EV2) {
  const f64 span =
      detail::slot(EV2, ev::kOffsetStationLe) - detail::slot(EV2, ev::kOffsetStationLs);
  const f64 step = span / kScanSamples;
  return step > kStep ? step : kStep;
}

}  // namespace

void ELM_X_TO_FIRST_FRAME(const f64* EV1, const f64* EV2, f64 x, f64 y, f64& x1, f64& y1) {
  f64 gx = 0.0, gy = 0.0;
  detail::to_global(EV2, x, y, gx, gy);
  detail::to_local(EV1, gx, gy, x1, y1);
}

void ELM_X_BAND(const f64* EV1, f64 widen, f64* band) {
  const Mat<f64> b(band, kBandRows, 3);
  f64 sx = 0.0, sy = 0.0, ex = 0.0, ey = 0.0, mx = 0.0, my = 0.0, tx = 0.0, ty = 0.0;
  CLO_CHORD_POINTS(EV1, detail::slot(EV1, ev::kOffsetStationLs),
                   detail::slot(EV1, ev::kOffsetStationLe), sx, sy, ex, ey, mx, my, tx, ty);
  constexpr f64 kNoWidening = f32(0.001f);
  const f64 corners[4][2] = {{sx, sy}, {ex, ey}, {tx, ty}, {sx, sy}};
  for (i32 j = 1; j <= 3; ++j) {
    f64 px = corners[j - 1][0], py = corners[j - 1][1];
    f64 qx = corners[j][0], qy = corners[j][1];
    if (PLN_EQ_TOL(widen, 0.0, kNoWidening) != 1) {
      f64 ux = px, uy = py, vx = qx, vy = qy;
      PLN_OFFSET_LEFT(px, py, qx, qy, widen, ux, uy);
      PLN_OFFSET_RIGHT(qx, qy, px, py, widen, vx, vy);
      px = ux, py = uy, qx = vx, qy = vy;
    }
    b(1, j) = px;
    b(2, j) = py;
    b(3, j) = qx;
    b(4, j) = qy;
    PLN_LINE_KB(px, py, qx, qy, b(5, j), b(6, j));
  }
}

i32 ELM_X_TRIANGLES(f64 s1x, f64 s1y, f64 e1x, f64 e1y, f64 t1x, f64 t1y, f64 s2x, f64 s2y, f64 e2x,
                    f64 e2y, f64 t2x, f64 t2y, f64 tol) {
  if (same(s1x, s1y, s2x, s2y, tol) && same(e1x, e1y, e2x, e2y, tol) &&
      same(t1x, t1y, t2x, t2y, tol)) {
    return 3;
  }
  if ((same(s1x, s1y, s2x, s2y, tol) && same(e1x, e1y, e2x, e2y, tol)) ||
      (same(s1x, s1y, e2x, e2y, tol) && same(e1x, e1y, s2x, s2y, tol))) {
    return 2;
  }
  const f64 a[3][2] = {{s1x, s1y}, {e1x, e1y}, {t1x, t1y}};
  const f64 b[3][2] = {{s2x, s2y}, {e2x, e2y}, {t2x, t2y}};
  for (i32 i = 0; i < 3; ++i) {
    if (TIN_POINT_IN_TRI(s1x, s1y, e1x, e1y, t1x, t1y, b[i][0], b[i][1], tol) > kInTriangle ||
        TIN_POINT_IN_TRI(s2x, s2y, e2x, e2y, t2x, t2y, a[i][0], a[i][1], tol) > kInTriangle) {
      return 1;
    }
  }
  bool all_apart = true;
  for (i32 i = 0; i < 3; ++i) {
    const f64* p1 = a[i];
    const f64* p2 = a[(i + 1) % 3];
    f64 k1 = 0.0, b1 = 0.0;
    PLN_LINE_KB(p1[0], p1[1], p2[0], p2[1], k1, b1);
    for (i32 j = 0; j < 3; ++j) {
      const f64* q1 = b[j];
      const f64* q2 = b[(j + 1) % 3];
      f64 k2 = 0.0, b2 = 0.0;
      PLN_LINE_KB(q1[0], q1[1], q2[0], q2[1], k2, b2);
      i32 code = 0, count = 0;
      i32 pieces[8] = {};
      f64 x = 0.0, y = 0.0;
      OVL_SEG_RELATION(p1[0], p1[1], p2[0], p2[1], k1, b1, q1[0], q1[1], q2[0], q2[1], k2, b2, tol,
                       code, x, y, count, pieces);
      if (code == kCrossing) return 1;
      if (code != 0) all_apart = false;
    }
  }
  if (all_apart) return 0;
  if (same(s1x, s1y, s2x, s2y, tol)) return 11;
  if (same(s1x, s1y, e2x, e2y, tol)) return 12;
  if (same(e1x, e1y, s2x, s2y, tol)) return 21;
  if (same(e1x, e1y, e2x, e2y, tol)) return 22;
  return 0;
}

void ELM_LINE_RECORD(const f64* EV1, f64 s, f64* rec) {
  const Vec<f64> r(rec, kRecordSize);
  f64 x = 0.0, y = 0.0, xo = 0.0, yo = 0.0, cx = 0.0, cy = 0.0, R = 0.0;
  CLO_POINT_AT(detail::slot(EV1, ev::kA), s, detail::slot(EV1, ev::kOffset), x, y, xo, yo, cx, cy,
               R);
  r(1) = xo;
  r(2) = yo;
  r(3) = x;
  r(4) = y;
  r(5) = cx;
  r(6) = cy;
  // Right of the direction from the base point to the centre: forward.
  f64 ux = 0.0, uy = 0.0, len = 0.0;
  PLN_UNIT_DIR(x, y, cx, cy, ux, uy, len);
  r(7) = uy;
  r(8) = -ux;
}

void ELM_X_KEEP_NEAREST(f64* best, const f64* cand, f64 px, f64 py, bool& have) {
  const Vec<f64> b(best, kRecordSize);
  const Vec<const f64> c(cand, kRecordSize);
  if (!have || PLN_DIST2(c(1), c(2), px, py) < PLN_DIST2(b(1), b(2), px, py)) {
    for (i32 i = 1; i <= kRecordSize; ++i) b(i) = c(i);
    have = true;
  }
}

void ELM_X_NORMAL_HALVE(const f64* EV1, f64 a, f64 b, f64 px, f64 py, f64 tol, f64& s) {
  f64 half = (b - a) / 2.0;
  f64 m = a + half;
  const i32 side_a = normal_side(EV1, a, px, py, tol);
  for (i32 i = 0; i < detail::kMaxHalvings; ++i) {
    s = m;
    const i32 side = normal_side(EV1, m, px, py, tol);
    if (side == 2) return;
    half = half / 2.0;
    if (!(half >= tol)) return;
    const f64 next = side == side_a ? m + half : m - half;
    if (next == m) return;
    m = next;
  }
}

void ELM_X_NORMAL_SCAN(const f64* EV1, f64 start, f64 hi, f64 step, f64 px, f64 py, f64 tol, f64& s,
                       bool& found) {
  found = true;
  i32 prev = normal_side(EV1, start, px, py, tol);
  if (prev == 2) {
    s = start;
    return;
  }
  f64 a = start;
  for (;;) {
    const f64 next = a + step;
    const f64 b = hi < next ? hi : next;
    if (!(b > a)) break;
    const i32 side = normal_side(EV1, b, px, py, tol);
    if (side == 2) {
      s = b;
      return;
    }
    if (side != prev) {
      ELM_X_NORMAL_HALVE(EV1, a, b, px, py, tol, s);
      return;
    }
    a = b;
  }
  found = false;
}

void ELM_X_FOOT(const f64* EV1, f64 px, f64 py, f64 tol, f64* rec, bool& found) {
  const f64 lo = detail::slot(EV1, ev::kOffsetStationLs);
  const f64 hi = detail::slot(EV1, ev::kOffsetStationLe);
  const f64 step = (hi - lo) / kNormalSpans;
  found = false;
  f64 start = lo;
  for (i32 round = 0; round < kMaxFeet; ++round) {
    f64 s = 0.0;
    bool got = false;
    ELM_X_NORMAL_SCAN(EV1, start, hi, step, px, py, tol, s, got);
    if (!got) return;
    f64 cand[kRecordSize] = {};
    ELM_LINE_RECORD(EV1, s, cand);
    ELM_X_KEEP_NEAREST(rec, cand, px, py, found);
    const f64 next = s + step;
    if (!(next <= hi) || !(next > start)) return;
    start = next;
  }
}

i32 ELM_X_EVAL(const f64* EV1, const f64* band, f64 px, f64 py, f64 tol) {
  const Mat<const f64> b(band, kBandRows, 3);
  for (i32 j = 1; j <= 3; ++j) {
    if (PLN_SIDE_OF_SEG(b(1, j), b(2, j), b(3, j), b(4, j), b(5, j), b(6, j), px, py, tol) == 0) {
      return 0;
    }
  }
  f64 rec[kRecordSize] = {};
  bool found = false;
  ELM_X_FOOT(EV1, px, py, tol, rec, found);
  if (!found) return 0;
  const Vec<const f64> r(rec, kRecordSize);
  const f64 R = PLN_DIST(r(3), r(4), r(5), r(6));
  f64 gx = r(1), gy = r(2);
  PLN_POINT_ALONG(r(1), r(2), r(5), r(6), kFarReach + R, gx, gy);
  const i32 box = PLN_BBOX_TEST(r(1), r(2), gx, gy, px, py, tol);
  if (box == 2) return 1;
  if (box == 3) return 3;
  return 2;
}

void ELM_X_STORE(f64* list, i32& count, i32 cap, f64 x, f64 y, f64 value, f64 tol, i32& overflow) {
  const Mat<f64> l(list, 3, cap > 0 ? cap : 1);
  overflow = 0;
  for (i32 i = 1; i <= count; ++i) {
    if (same(x, y, l(1, i), l(2, i), tol)) return;
  }
  if (count >= cap) {
    overflow = 1;
    return;
  }
  count = count + 1;
  l(1, count) = x;
  l(2, count) = y;
  l(3, count) = value;
}

void ELM_X_MERGE(const f64* EV1, const f64* EV2, f64* list, i32& count) {
  const Mat<f64> l(list, 3, count > 0 ? count : 1);
  i32 groups = 0;
  i32 first = 1;
  while (first <= count) {
    i32 last = first;
    f64 sum = l(3, first);
    while (last < count && std::fabs(l(3, last + 1) - l(3, last)) < kMergeDistance) {
      last = last + 1;
      sum = sum + l(3, last);
    }
    groups = groups + 1;
    if (last > first) {
      const f64 mean = sum / static_cast<f64>(last - first + 1);
      f64 x = 0.0, y = 0.0;
      point2(EV1, EV2, mean, x, y);
      l(1, groups) = x;
      l(2, groups) = y;
      l(3, groups) = mean;
    } else if (groups != first) {
      l(1, groups) = l(1, first);
      l(2, groups) = l(2, first);
      l(3, groups) = l(3, first);
    }
    first = last + 1;
  }
  count = groups;
}

void ELM_X_BISECT(const f64* EV1, const f64* EV2, const f64* band, f64 s, i32 c1, f64 s2, i32 c2,
                  f64 tol, f64& x, f64& y, f64& m, bool& found) {
  found = false;
  i32 researches = 0;
  for (i32 i = 0; i < detail::kMaxHalvings; ++i) {
    m = (s + s2) / 2.0;
    if (!(std::fabs(m - s) >= tol) || !(s < m && m < s2)) break;
    const i32 k = class_at(EV1, EV2, band, m, tol);
    if (k == 3) break;
    if (k == c1) {
      s = m;
    } else if (k == c2) {
      s2 = m;
    } else {
      // The middle lies outside the band or has no foot, and tells neither
      // half: the bracket is sampled again for neighbours on the two sides.
      if (++researches > kMaxResearches) return;
      const f64 lo = s;
      const f64 h = (s2 - lo) / kSubSteps;
      f64 a = lo;
      i32 ca = 0;
      bool bracketed = false;
      for (i32 j = 0; j <= kSubSteps && !bracketed; ++j) {
        const f64 b = j == kSubSteps ? s2 : lo + h * j;
        const i32 cb = class_at(EV1, EV2, band, b, tol);
        if (cb == 3) {
          m = b;
          point2(EV1, EV2, m, x, y);
          found = true;
          return;
        }
        if (j > 0 && ca != 0 && cb != 0 && ca != cb) {
          s = a, c1 = ca, s2 = b, c2 = cb;
          bracketed = true;
        }
        a = b;
        ca = cb;
      }
      if (!bracketed) return;
    }
  }
  point2(EV1, EV2, m, x, y);
  found = true;
}

void ELM_X_SCAN(const f64* EV1, const f64* EV2, const f64* band, f64 s, f64 tol, f64& sa, i32& ca,
                f64& sb, i32& cb, i32& kind) {
  const f64 end = detail::slot(EV2, ev::kOffsetStationLe);
  const f64 step = scan_step(EV2);
  kind = 0;
  // The first station from s with a class.
  f64 st = s;
  i32 c = 0;
  for (i32 k = 0;; ++k) {
    if (k == detail::kMaxWalkSteps) return;
    c = class_at(EV1, EV2, band, st, tol);
    if (c != 0) break;
    if (PLN_GE_TOL(st, end, tol) == 1) return;
    const f64 next = st + step;
    const f64 nst = end < next ? end : next;
    if (!(nst > st)) return;
    st = nst;
  }
  if (c == 3) {
    sa = st;
    kind = 1;
    return;
  }
  // Onwards until the class changes; stations without a class are passed.
  i32 remembered = c;
  f64 prev = st;
  for (i32 k = 0; k < detail::kMaxWalkSteps && PLN_GE_TOL(prev, end, tol) == 0; ++k) {
    const f64 next = prev + step;
    const f64 s2 = end < next ? end : next;
    if (!(s2 > prev)) return;
    const i32 c2 = class_at(EV1, EV2, band, s2, tol);
    if (c2 == 3) {
      sa = s2;
      kind = 1;
      return;
    }
    if (c2 != 0 && c2 != remembered) {
      sa = prev;
      ca = remembered;
      sb = s2;
      cb = c2;
      kind = 2;
      return;
    }
    prev = s2;
  }
}

void ELM_X_ELEMENT_SEARCH(const f64* EV1, const f64* EV2, i32& count, f64* work, i32 cap, f64 tol) {
  count = 0;
  f64 band[kBandRows * 3] = {};
  ELM_X_BAND(EV1, kWiden, band);
  f64 s1x = 0.0, s1y = 0.0, e1x = 0.0, e1y = 0.0, m1x = 0.0, m1y = 0.0, t1x = 0.0, t1y = 0.0;
  CLO_CHORD_POINTS(EV1, detail::slot(EV1, ev::kOffsetStationLs),
                   detail::slot(EV1, ev::kOffsetStationLe), s1x, s1y, e1x, e1y, m1x, m1y, t1x, t1y);
  f64 s2x = 0.0, s2y = 0.0, e2x = 0.0, e2y = 0.0, m2x = 0.0, m2y = 0.0, t2x = 0.0, t2y = 0.0;
  const f64 lo = detail::slot(EV2, ev::kOffsetStationLs);
  const f64 end = detail::slot(EV2, ev::kOffsetStationLe);
  CLO_CHORD_POINTS(EV2, lo, end, s2x, s2y, e2x, e2y, m2x, m2y, t2x, t2y);
  ELM_X_TO_FIRST_FRAME(EV1, EV2, s2x, s2y, s2x, s2y);
  ELM_X_TO_FIRST_FRAME(EV1, EV2, e2x, e2y, e2x, e2y);
  ELM_X_TO_FIRST_FRAME(EV1, EV2, t2x, t2y, t2x, t2y);
  if (ELM_X_TRIANGLES(s1x, s1y, e1x, e1y, t1x, t1y, s2x, s2y, e2x, e2y, t2x, t2y, tol) == 3) {
    count = -1;
    return;
  }
  const f64 step = scan_step(EV2);
  f64 s = lo;
  for (i32 k = 0; k < detail::kMaxWalkSteps && s <= end; ++k) {
    f64 sa = 0.0, sb = 0.0;
    i32 ca = 0, cb = 0, kind = 0;
    ELM_X_SCAN(EV1, EV2, band, s, tol, sa, ca, sb, cb, kind);
    if (kind == 0) break;
    f64 next = s;
    f64 x = 0.0, y = 0.0, m = sa;
    bool found = true;
    if (kind == 1) {
      point2(EV1, EV2, sa, x, y);
    } else {
      ELM_X_BISECT(EV1, EV2, band, sa, ca, sb, cb, tol, x, y, m, found);
    }
    if (found) {
      i32 overflow = 0;
      ELM_X_STORE(work, count, cap, x, y, m, tol, overflow);
      if (overflow == 1) break;
      next = m + step;
    } else {
      next = sb;  // no crossing in the bracket: go on from its far end
    }
    if (!(next > s)) break;
    s = next;
  }
  ELM_X_MERGE(EV1, EV2, work, count);
}

i32 ELM_X_ELEMENT(f64 R1, f64 R2, f64 L, f64 X, f64 Y, f64 DX, f64 DY, f64 D1, f64 R1b, f64 R2b,
                  f64 Lb, f64 Xb, f64 Yb, f64 DXb, f64 DYb, f64 D2, f64* points, i32 capacity) {
  const detail::Evaluated e1 = detail::evaluate(R1, R2, L, X, Y, DX, DY, D1);
  if (e1.turns_too_far()) return -1;
  if (e1.offset_too_far()) return -2;
  const detail::Evaluated e2 = detail::evaluate(R1b, R2b, Lb, Xb, Yb, DXb, DYb, D2);
  if (e2.turns_too_far()) return -3;
  if (e2.offset_too_far()) return -4;
  i32 found = 0;
  ELM_X_ELEMENT_SEARCH(e1.s, e2.s, found, g_work, kWorkCapacity, kTol);
  if (found <= 0) return 0;
  const Mat<const f64> w(g_work, 3, kWorkCapacity);
  i32 n = 0;
  for (i32 i = 1; i <= found; ++i) {
    f64 x = 0.0, y = 0.0;
    detail::to_global(e1.s, w(1, i), w(2, i), x, y);
    i32 overflow = 0;
    ELM_X_STORE(points, n, capacity, x, y, w(3, i), kTol, overflow);
  }
  return n;
}

}  // namespace tarvik
