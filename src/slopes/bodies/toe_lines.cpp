// Toe lines of a slope pass. x to the right, y up; slope angles in degrees,
// a face falling by tan(angle) times the distance to the left of the edge.
#include "slopes/bodies/toe_lines.hpp"

#include <cmath>

#include "overlay/overlay.hpp"
#include "planar/planar.hpp"
#include "slopes/bodies/pass.hpp"

namespace tarvik {

namespace {
// The intercept of the line of slope k through (xa, ya) (a vertical line: k
// the vertical code, b its x) in the frame of (x0, y0).
f64 intercept_about(f64 k, f64 b, f64 xa, f64 ya, f64 x0, f64 y0) {
  if (k == kVerticalSlope) return b - x0;
  return (ya - y0) - k * (xa - x0);
}
}  // namespace

f64 SLB_DEG_TO_RAD(f64 a) { return a * kDegToRad; }

f64 SLB_SLOPE_DROP(f64 angle, f64 dist) { return std::tan(SLB_DEG_TO_RAD(angle)) * dist; }

void SLB_OFFSET_AT_LEVEL(f64 x1, f64 y1, f64 z1, f64 x2, f64 y2, f64 z2, f64 angle, f64 level,
                         f64& l1x, f64& l1y, f64& l1z, f64& l2x, f64& l2y, f64& l2z) {
  f64 q1x = 0.0, q1y = 0.0, q2x = 0.0, q2y = 0.0;
  PLN_OFFSET_LEFT(x1, y1, x2, y2, kToeReach, q1x, q1y);
  PLN_OFFSET_RIGHT(x2, y2, x1, y1, kToeReach, q2x, q2y);
  const f64 d = SLB_SLOPE_DROP(angle, kToeReach);
  const auto at_level = [&](f64 px, f64 py, f64 pz, f64 qx, f64 qy, f64& lx, f64& ly) {
    if (PLN_EQ_TOL(pz, level, kLevelTol) == 1) {
      lx = px;
      ly = py;
    } else {
      PLN_INTERP_POINT(px, py, pz, qx, qy, pz - d, lx, ly, level);
    }
  };
  at_level(x1, y1, z1, q1x, q1y, l1x, l1y);
  at_level(x2, y2, z2, q2x, q2y, l2x, l2y);
  l1z = l2z = level;
}

void SLB_CORNER_AT_LEVEL(f64 x1, f64 y1, f64 z1, f64 a1, f64 x2, f64 y2, f64 z2, f64 a2, f64 x3,
                         f64 y3, f64 z3, f64 level, f64& cx, f64& cy, f64& cz) {
  f64 l1x = 0, l1y = 0, l1z = 0, l2x = 0, l2y = 0, l2z = 0;
  f64 m1x = 0, m1y = 0, m1z = 0, m2x = 0, m2y = 0, m2z = 0;
  SLB_OFFSET_AT_LEVEL(x1, y1, z1, x2, y2, z2, a1, level, l1x, l1y, l1z, l2x, l2y, l2z);
  SLB_OFFSET_AT_LEVEL(x2, y2, z2, x3, y3, z3, a2, level, m1x, m1y, m1z, m2x, m2y, m2z);
  // The toe lines in the frame of P2: their constants on absolute
  // coordinates would carry the coordinates' size into the meet.
  f64 a = 0, b = 0, c = 0, d = 0, e = 0, f = 0;
  PLN_LINE_ABC(l1x - x2, l1y - y2, l2x - x2, l2y - y2, a, b, c);
  PLN_LINE_ABC(m1x - x2, m1y - y2, m2x - x2, m2y - y2, d, e, f);
  i32 flag = 0;
  f64 xl = 0, yl = 0;
  PLN_LINES_MEET_ABC(a, b, c, d, e, f, flag, xl, yl);
  if (flag != 0) {
    // Parallel toe lines (a straight run): between their points at P2.
    cx = (l2x + m1x) / 2.0;
    cy = (l2y + m1y) / 2.0;
  } else {
    cx = x2 + xl;
    cy = y2 + yl;
  }
  cz = level;
}

void SLB_CLIP_SLOPE_LINES(f64 p1x, f64 p1y, f64 p1z, f64& c1x, f64& c1y, f64& c1z, f64 p2x, f64 p2y,
                          f64 p2z, f64& c2x, f64& c2y, f64& c2z, f64 tol) {
  // Side lines ending at one toe point meet only there: pulling both back
  // would open a hole in the toe where the faces close over it.
  if (PLN_SAME_POINT(c1x, c1y, c2x, c2y, tol, tol) == 1) return;
  f64 k1 = 0, b1 = 0, k2 = 0, b2 = 0;
  PLN_LINE_KB(p1x, p1y, c1x, c1y, k1, b1);
  PLN_LINE_KB(p2x, p2y, c2x, c2y, k2, b2);
  i32 code = 0;
  f64 x = 0, y = 0;
  SLB_SEGMENT_CROSSING(p1x, p1y, c1x, c1y, k1, b1, p2x, p2y, c2x, c2y, k2, b2, tol, code, x, y);
  if (code != 10) return;
  const auto pull = [&](f64 px, f64 py, f64 pz, f64& cx, f64& cy, f64& cz) {
    if (PLN_BBOX_TEST(px, py, cx, cy, x, y, tol) == 0) return;
    f64 nx = 0, ny = 0;
    PLN_POINT_ALONG(x, y, px, py, PLN_DIST(px, py, x, y) / kPullBackParts, nx, ny);
    cz = PLN_INTERP_Z(px, py, pz, cx, cy, cz, nx, ny);
    cx = nx;
    cy = ny;
  };
  pull(p1x, p1y, p1z, c1x, c1y, c1z);
  pull(p2x, p2y, p2z, c2x, c2y, c2z);
}

void SLB_CLIP_AGAINST_ALL(f64* records, i32 count, i32 r, f64 tol) {
  const Mat<f64> rec(records, kCornerRecordRows, count);
  for (i32 j = 1; j <= count; ++j) {
    if (j == r) continue;
    SLB_CLIP_SLOPE_LINES(rec(1, r), rec(2, r), rec(3, r), rec(4, r), rec(5, r), rec(6, r),
                         rec(1, j), rec(2, j), rec(3, j), rec(4, j), rec(5, j), rec(6, j), tol);
  }
}

i32 SLB_CORNER_POINTS(f64* PT, i32& npt, i32 ptcap, i32* vlist, i32 nv, const f64* angles, f64 tol,
                      f64 level, i32* toe, i32& ntoe, i32 toecap) {
  static f64 records[kCornerRecordRows * kCornerRecords];
  const Mat<f64> rec(records, kCornerRecordRows, kCornerRecords);
  ntoe = 0;
  if (toecap < nv || nv < 2) return kToeFailed;
  const Vec<i32> vl(vlist, nv + 1);
  const Vec<const f64> ang(angles, nv);
  const Vec<i32> t(toe, toecap);
  const PointView<f64> p(PT, 3, 1, 2, 3, ptcap);
  const bool closed = vl(1) == vl(nv);
  if (closed) vl(nv + 1) = vl(2);
  i32 nrec = 0;
  const auto add_record = [&](i32 v, f64 cx, f64 cy, f64 cz) {
    if (nrec >= kCornerRecords) return false;
    ++nrec;
    rec(1, nrec) = p.x(v);
    rec(2, nrec) = p.y(v);
    rec(3, nrec) = p.z(v);
    rec(4, nrec) = cx;
    rec(5, nrec) = cy;
    rec(6, nrec) = cz;
    return true;
  };
  const auto toe_point = [&](i32 r, i32& num) {
    PTB_FIND_OR_ADD(PT, 3, 1, 2, 3, npt, ptcap, rec(4, r), rec(5, r), rec(6, r), tol, num);
    return num > 0;
  };
  // The toe corners of the inner positions (and a closed edge's closing one).
  const i32 last_inner = closed ? nv : nv - 1;
  for (i32 i = 2; i <= last_inner; ++i) {
    const i32 a = vl(i - 1), b = vl(i), c = vl(i + 1);
    f64 cx = 0, cy = 0, cz = 0;
    SLB_CORNER_AT_LEVEL(p.x(a), p.y(a), p.z(a), ang(i - 1), p.x(b), p.y(b), p.z(b), ang(i), p.x(c),
                        p.y(c), p.z(c), level, cx, cy, cz);
    if (!add_record(b, cx, cy, cz)) return kToeFailed;
  }
  for (i32 i = 1; i <= nrec; ++i)
    for (i32 j = i + 1; j <= nrec; ++j)
      SLB_CLIP_SLOPE_LINES(rec(1, i), rec(2, i), rec(3, i), rec(4, i), rec(5, i), rec(6, i),
                           rec(1, j), rec(2, j), rec(3, j), rec(4, j), rec(5, j), rec(6, j), tol);
  // Position 1 waits for its point; the inner positions follow in order.
  ntoe = 1;
  t(1) = 0;
  for (i32 r = 1; r <= nrec; ++r) {
    i32 num = 0;
    if (!toe_point(r, num)) return kToeFailed;
    t(++ntoe) = num;
  }
  if (closed) {
    t(1) = t(ntoe);
    return 0;
  }
  // The side lines of an open edge's two ends, square to the end segments.
  const auto end_record = [&](i32 v, i32 w, f64 angle, bool start, i32& num) {
    f64 qx = 0, qy = 0;
    if (start) {
      PLN_OFFSET_LEFT(p.x(v), p.y(v), p.x(w), p.y(w), kEndReach, qx, qy);
    } else {
      PLN_OFFSET_RIGHT(p.x(v), p.y(v), p.x(w), p.y(w), kEndReach, qx, qy);
    }
    const f64 qz = p.z(v) - SLB_SLOPE_DROP(angle, kEndReach);
    f64 tx = 0, ty = 0;
    PLN_INTERP_POINT(p.x(v), p.y(v), p.z(v), qx, qy, qz, tx, ty, level);
    if (!add_record(v, tx, ty, level)) return false;
    SLB_CLIP_AGAINST_ALL(records, nrec, nrec, tol);
    return toe_point(nrec, num);
  };
  i32 num = 0;
  if (!end_record(vl(1), vl(2), ang(1), true, num)) return kToeFailed;
  t(1) = num;
  if (!end_record(vl(nv), vl(nv - 1), ang(nv - 1), false, num)) return kToeFailed;
  t(++ntoe) = num;
  return 0;
}

void SLB_ASSEMBLE_STRIPS(const i32* vlist, const i32* toecopy, i32 nv, i32* ranges, i32& nranges,
                         i32 rcap, i32* list, i32& nlist, i32 lcap, i8* codes, i32& status) {
  status = 0;
  if (nv < 2) return;
  if (nv - 1 > rcap) {
    status = kToeTooManyFaces;
    return;
  }
  const Vec<const i32> vl(vlist, nv);
  const Vec<const i32> t(toecopy, nv);
  const Mat<i32> r(ranges, 2, rcap);
  const Vec<i32> l(list, lcap);
  const Vec<i8> c(codes, lcap);
  const auto put = [&](i32 v, i32 code) {
    if (nlist >= lcap) return false;
    ++nlist;
    l(nlist) = v;
    c(nlist) = static_cast<i8>(code);
    return true;
  };
  for (i32 k = 1; k <= nv - 1; ++k) {
    const bool one_toe = t(k) == t(k + 1);
    const i32 first = nlist + 1;
    if (!put(vl(k + 1), 1) || !put(vl(k), 3) || !put(t(k), one_toe ? 3 : 4) ||
        (!one_toe && !put(t(k + 1), 3)) || !put(vl(k + 1), 0)) {
      status = kToeListFull;
      return;
    }
    ++nranges;
    r(1, nranges) = first;
    r(2, nranges) = nlist;
    if (!put(0, 0)) {
      status = kToeListFull;
      return;
    }
  }
  --nlist;  // the count stops before the last separator
  // An open edge's two outer sides.
  if (vl(1) != vl(nv)) {
    c(2) = 2;
    c(nlist - 1) = 2;
  }
}

void SLB_TOE_POLYGON(f64* PT, i32& npt, i32 ptcap, i32* vlist, i32 nv, const f64* angles, f64 tol,
                     f64 level, i32* toe, i32& ntoe, i32 toecap, i32* ranges, i32& nranges,
                     i32 rcap, i32* list, i32& nlist, i32 lcap, i8* codes, i32& status) {
  static i32 toecopy[kToeEntries];
  status = 0;
  nranges = 0;
  nlist = 0;
  ntoe = 0;
  if (nv < 2) return;  // no segment, no face
  status = SLB_CORNER_POINTS(PT, npt, ptcap, vlist, nv, angles, tol, level, toe, ntoe, toecap);
  if (status != 0) return;
  if (ntoe > kToeMostEntries) {
    status = kToeTooLong;
    return;
  }
  status = SLB_UNTANGLE_TOE(PT, npt, ptcap, toe, ntoe, toecap, toecopy, tol);
  if (status != 0) return;
  SLB_ASSEMBLE_STRIPS(vlist, toecopy, nv, ranges, nranges, rcap, list, nlist, lcap, codes, status);
}

void SLB_SEGMENT_CROSSING(f64 x1, f64 y1, f64 x2, f64 y2, f64 k1, f64 b1, f64 x3, f64 y3, f64 x4,
                          f64 y4, f64 k2, f64 b2, f64 tol, i32& code, f64& x, f64& y) {
  // The meeting point in the frame of P1: intercepts on absolute coordinates
  // carry the slope times the coordinates, and at national-grid coordinates
  // their rounding alone would move the point along a steep line.
  i32 flag = 0;
  f64 mx = 0.0, my = 0.0;
  PLN_LINES_MEET_KB(k1, intercept_about(k1, b1, x1, y1, x1, y1), k2,
                    intercept_about(k2, b2, x3, y3, x1, y1), flag, mx, my);
  if (flag != 1) {
    code = flag == 2 ? -1 : 0;
    return;
  }
  mx += x1;
  my += y1;
  code = 0;
  if (PLN_SAME_POINT(x1, y1, x3, y3, tol, tol) || PLN_SAME_POINT(x1, y1, x4, y4, tol, tol) ||
      PLN_SAME_POINT(x2, y2, x3, y3, tol, tol))
    return;
  if (PLN_POINT_ON_SEG(x1, y1, x3, y3, x4, y4, tol) ||
      PLN_POINT_ON_SEG(x3, y3, x1, y1, x2, y2, tol))
    return;
  // Behind a start: nearer that start than the other end, and farther from
  // the other end than the segment is long.
  const auto behind = [&](f64 ax, f64 ay, f64 bx, f64 by) {
    const f64 da = PLN_DIST2(mx, my, ax, ay), db = PLN_DIST2(mx, my, bx, by);
    return da < db && db > PLN_DIST2(ax, ay, bx, by);
  };
  if (behind(x1, y1, x2, y2) || behind(x3, y3, x4, y4)) return;
  code = 10;
  x = mx;
  y = my;
}

}  // namespace tarvik
