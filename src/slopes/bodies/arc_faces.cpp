// Faces of arc and transition segments.
#include "slopes/bodies/arc_faces.hpp"

#include <cmath>
#include <cstdlib>

#include "planar/planar.hpp"
#include "slopes/bodies/arc_segments.hpp"
#include "slopes/bodies/records.hpp"

namespace tarvik {

namespace {
// Status codes of the rebuilding of one face.
constexpr i32 kTrimPointsFull = 1;
// From reshape this means the rebuilt face or the curve exceeds its room. SLB_TRIM_POLYLINE turns
// that into kTrimFaceTooLong and itself reports this code only when SLB_COPY_RANGE_CODES fails.
constexpr i32 kTrimDoesNotFit = 2;
constexpr i32 kTrimFaceTooLong = 4;

// points[2, count] replaced by their images under the affine map.
void apply_affine(f64* points, i32 count, f64 c1, f64 c2, f64 c3, f64 d1, f64 d2, f64 d3) {
  const Mat<f64> pts(points, 2, count);
  for (i32 j = 1; j <= count; ++j) {
    f64 x = 0, y = 0;
    LIN_AFFINE_APPLY(c1, c2, c3, d1, d2, d3, pts(1, j), pts(2, j), x, y);
    pts(1, j) = x;
    pts(2, j) = y;
  }
}

// Rebuilds the ring of the face that holds its first top-edge entry with
// the curve curve[2, n] (P1 .. P2) as top edge and its image on the toe
// chord as toe; everything else of the face is kept.
void reshape(f64* PT, i32& npt, i32 ptcap, const i32* face, const i8* fcodes, i32 nface,
             const f64* curve, i32 n, i32* out, i8* outc, i32& nout, i32 cap, f64 tol,
             i32& status) {
  // Static work arrays are shared by all calls, so only one call may run at a time. They are
  // separate from the callers' curve arrays because curve is still read after toe is filled.
  static i32 ring[kArcFaceCap];
  static i8 ringc[kArcFaceCap];
  static f64 toe[2 * kArcFaceCap];
  status = 0;
  const Vec<const i32> f(face, nface);
  const Vec<const i8> fc(fcodes, nface);
  const Vec<i32> o(out, cap);
  const Vec<i8> oc(outc, cap);
  const PointView<f64> p(PT, 3, 1, 2, 3, ptcap);
  nout = 0;
  // The way out when there is nothing to bend: the face is copied unchanged with status 0, or
  // refused when it is longer than cap. Callers ask for this copy by passing n = 0.
  const auto keep_all = [&]() {
    if (nface > cap) {
      status = kTrimDoesNotFit;
      return;
    }
    for (i32 i = 1; i <= nface; ++i) {
      o(i) = f(i);
      oc(i) = fc(i);
    }
    nout = nface;
  };
  // The ring of the first top-edge entry.
  i32 l = 0;
  // A code belongs to the edge from its entry to the next one, and a 0 separates rings. Both ends
  // must be nonzero so that the edge does not run across a separator.
  for (i32 i = 1; i <= nface - 1 && l == 0; ++i)
    if (fc(i) == 1 && f(i) != 0 && f(i + 1) != 0) l = i;
  if (l == 0) return keep_all();
  // Widened to the separators around l. With the face 1 2 3 1 0 4 5 6 7 4 and the top edge at
  // entry 7 (5 to 6), the ring is entries 6..10, so len = 5.
  i32 rs = l, re = l;
  while (rs > 1 && f(rs - 1) != 0) --rs;
  while (re < nface && f(re + 1) != 0) ++re;
  const i32 len = re - rs + 1;
  // The rebuilding needs a closed ring of at least three corners (four entries, the first
  // repeated) and a curve with both its ends.
  if (len < 4 || f(rs) != f(re) || n < 2) return keep_all();
  for (i32 i = 1; i <= len; ++i) {
    ring[i - 1] = f(rs + i - 1);
    ringc[i - 1] = fc(rs + i - 1);
  }
  // Brings the top edge to the front. The ring 4 5 6 7 4 with its top edge at 5 becomes 5 6 7 4 5,
  // so P1 = 5, P2 = 6, Ta = 7 and Tb = 4.
  SLB_ROTATE_CLOSED(ring, ringc, len, l - rs + 1);
  const i32 P1 = ring[0], P2 = ring[1], Ta = ring[2];
  const bool triangle = len == 4;
  const i32 Tb = triangle ? Ta : ring[3];
  // The new face: the rings before, the rebuilt ring, the rings after.
  // P1, the inner curve, P2, Ta, (the toe's inner points, Tb, the entries
  // beyond Tb), P1.
  const i64 ring_new = triangle ? n + 2 : 2 * static_cast<i64>(n) + len - 4;
  const i64 grown = static_cast<i64>(nface) - len + ring_new;
  // Tested before the first put, so a refused face leaves nout at 0 and PT without new points, and
  // put needs no bound of its own.
  if (grown > cap || n + 1 > kArcFaceCap) {
    status = kTrimDoesNotFit;
    return;
  }
  const auto put = [&](i32 v, i8 code) {
    ++nout;
    o(nout) = v;
    oc(nout) = code;
  };
  for (i32 i = 1; i <= rs - 1; ++i) put(f(i), fc(i));
  const Mat<const f64> cv(curve, 2, n);
  const f64 x1 = p.x(P1), y1 = p.y(P1), z1 = p.z(P1), x2 = p.x(P2), y2 = p.y(P2), z2 = p.z(P2);
  // A curve point found or added in the work points and appended.
  const auto enter = [&](f64 x, f64 y, f64 z, i8 code) {
    i32 num = 0;
    PTB_FIND_OR_ADD(PT, 3, 1, 2, 3, npt, ptcap, x, y, z, tol, num);
    if (num < 0) {
      status = kTrimPointsFull;
      return false;
    }
    put(num, code);
    return true;
  };
  put(P1, ringc[0]);
  // The ends of the curve are skipped because P1 and P2 keep their existing point numbers. Inner
  // points take their height from the chord P1-P2 and code 1, so the whole curve remains top edge.
  for (i32 j = 2; j <= n - 1; ++j)
    if (!enter(cv(1, j), cv(2, j), SLB_FOOT_ON_LINE(x1, y1, z1, x2, y2, z2, cv(1, j), cv(2, j)), 1))
      return;
  put(P2, ringc[1]);
  put(Ta, ringc[2]);
  if (!triangle) {
    // The curve on the toe chord: P1 onto Tb, P2 onto Ta; the toe runs from
    // Ta back towards Tb.
    const Mat<f64> t(toe, 2, kArcFaceCap);
    // Transformed on a copy, since the toe heights below still need the original curve points.
    for (i32 j = 1; j <= n; ++j) {
      t(1, j) = cv(1, j);
      t(2, j) = cv(2, j);
    }
    SLB_TRANSFORM_POINTS(toe, n, x1, y1, x2, y2, p.x(Tb), p.y(Tb), p.x(Ta), p.y(Ta));
    const f64 zb = p.z(Tb), za = p.z(Ta);
    // Runs backwards because the ring goes from Ta to Tb while the curve goes from P1 to P2. The
    // height is read at the foot of the untransformed point on P1-P2, but between the heights of
    // Tb and Ta, so a toe point has the same share of its chord as the top point it comes from.
    for (i32 j = n - 1; j >= 2; --j)
      if (!enter(t(1, j), t(2, j), SLB_FOOT_ON_LINE(x1, y1, zb, x2, y2, za, cv(1, j), cv(2, j)), 4))
        return;
    put(Tb, ringc[3]);
    // Entries of the ring beyond Tb stay.
    for (i32 i = 5; i <= len - 1; ++i) put(ring[i - 1], ringc[i - 1]);
  }
  // The closing entry carries P1's code.
  put(P1, ringc[0]);
  for (i32 i = re + 1; i <= nface; ++i) put(f(i), fc(i));
}
}  // namespace

// Height at the foot of (px, py) on the line, taken in plan. For a line from (0, 0, 10) to (10, 0,
// 20) and the point (5, 2), the foot is (5, 0) and the result 15.
f64 SLB_FOOT_ON_LINE(f64 x1, f64 y1, f64 z1, f64 x2, f64 y2, f64 z2, f64 px, f64 py) {
  f64 fx = px, fy = py;
  PLN_FOOT(x1, y1, x2, y2, px, py, fx, fy);
  return PLN_INTERP_ON_SEG(x1, y1, z1, x2, y2, z2, fx, fy);
}

// Makes entry i the first of a closed ring whose last entry repeats the first. The repeat is left
// out of the rotation and written anew: 7 8 9 6 7 with i = 3 gives 9 6 7 8 9. An i below 2 or at
// the closing entry changes nothing.
void SLB_ROTATE_CLOSED(i32* entries, i8* codes, i32 count, i32 i) {
  if (i < 2 || i >= count) return;
  const Vec<i32> e(entries, count);
  const Vec<i8> c(codes, count);
  // Rotate 1..count - 1 left by i - 1, then close with the new first.
  for (i32 r = 1; r <= i - 1; ++r) {
    const i32 v = e(1);
    const i8 k = c(1);
    for (i32 j = 1; j <= count - 2; ++j) {
      e(j) = e(j + 1);
      c(j) = c(j + 1);
    }
    e(count - 1) = v;
    c(count - 1) = k;
  }
  e(count) = e(1);
  c(count) = c(1);
}

// Map taking a1 to b1 and a2 to b2 without distorting shape. The third pair of points lies square
// to each chord at its first point, on the same side, with the offset scaled by the ratio of chord
// lengths: if chord b is twice as long as chord a, a point 1 off chord a lands 2 off chord b. The
// ratio divides by the length of chord a, so a1 and a2 must be apart.
void SLB_CHORD_MAP(f64 a1x, f64 a1y, f64 a2x, f64 a2y, f64 b1x, f64 b1y, f64 b2x, f64 b2y, f64& c1,
                   f64& c2, f64& c3, f64& d1, f64& d2, f64& d3) {
  c1 = c2 = d1 = d2 = 0.0;
  c3 = b1x;
  d3 = b1y;
  f64 a3x = 0, a3y = 0, b3x = 0, b3y = 0;
  PLN_OFFSET_RIGHT(a2x, a2y, a1x, a1y, kChordMapReach, a3x, a3y);
  const f64 ratio = PLN_DIST(b1x, b1y, b2x, b2y) / PLN_DIST(a1x, a1y, a2x, a2y);
  PLN_OFFSET_RIGHT(b2x, b2y, b1x, b1y, kChordMapReach * ratio, b3x, b3y);
  i32 flag = 0;
  LIN_AFFINE_FROM_3PT(a1x, a1y, a2x, a2y, a3x, a3y, b1x, b1y, b2x, b2y, b3x, b3y, c1, c2, c3, d1,
                      d2, d3, flag);
}

void SLB_TRANSFORM_POINTS(f64* points, i32 count, f64 a1x, f64 a1y, f64 a2x, f64 a2y, f64 b1x,
                          f64 b1y, f64 b2x, f64 b2y) {
  if (count < 1) return;
  f64 c1 = 0, c2 = 0, c3 = 0, d1 = 0, d2 = 0, d3 = 0;
  SLB_CHORD_MAP(a1x, a1y, a2x, a2y, b1x, b1y, b2x, b2y, c1, c2, c3, d1, d2, d3);
  apply_affine(points, count, c1, c2, c3, d1, d2, d3);
}

// Quarter circle from (0, radius) clockwise to (radius, 0), followed by its centre, d + 2 points
// in all. With a step t of 0.4, q is 3 and the inner points lie at 0.4 and 0.8. The last gap takes
// up the remainder and is longer than t. A capacity below 3 gives count 0.
void SLB_QUARTER_TEMPLATE(f64* points, i32& count, i32 capacity, f64 m) {
  count = 0;
  if (capacity < 3) return;
  const Mat<f64> pts(points, 2, capacity);
  const f64 t = SLB_CHORD_TO_RAD(m);
  const f64 q = std::trunc((kPi / 2.0) / t);
  // The range is tested before the cast because converting a double outside the range of i32 is
  // undefined. An infinite, negative or too large q becomes capacity and is then cut to capacity -
  // 2, leaving room for the two ends and the centre.
  i32 d = q >= 0.0 && q < capacity ? static_cast<i32>(q) : capacity;  // NaN: as many as fit
  if (capacity < d + 2) d = capacity - 2;
  const auto put = [&](f64 x, f64 y) {
    ++count;
    pts(1, count) = x;
    pts(2, count) = y;
  };
  put(0.0, kTemplateRadius);
  if (d >= 2) {
    for (i32 k = 1; k <= d - 1; ++k) {
      f64 x = 0, y = 0;
      PLN_ROTATE_CW(0.0, 0.0, 0.0, kTemplateRadius, k * t, x, y);
      put(x, y);
    }
  }
  put(kTemplateRadius, 0.0);
  put(0.0, 0.0);
}

// The tangents at the ends of the quarter circle meet at (radius, radius). An affine map keeps
// tangency, so sending that corner to (xx, xy) makes the curve leave (x1, y1) and reach (x2, y2)
// along the lines through (xx, xy). The centre is mapped as well and stays the last point; callers
// must leave it out.
void SLB_TANGENT_CURVE(f64 x1, f64 y1, f64 x2, f64 y2, f64 xx, f64 xy, f64 m, f64* points,
                       i32& count, i32 capacity) {
  SLB_QUARTER_TEMPLATE(points, count, capacity, m);
  if (count < 1) return;
  f64 c1 = 0, c2 = 0, c3 = 0, d1 = 0, d2 = 0, d3 = 0;
  i32 flag = 0;
  LIN_AFFINE_FROM_3PT(0.0, kTemplateRadius, kTemplateRadius, 0.0, kTemplateRadius, kTemplateRadius,
                      x1, y1, x2, y2, xx, xy, c1, c2, c3, d1, d2, d3, flag);
  apply_affine(points, count, c1, c2, c3, d1, d2, d3);
}

void SLB_TRIM_ARC_ANGLE(f64* PT, i32& npt, i32 ptcap, const i32* face, const i8* fcodes, i32 nface,
                        f64 bulge, f64 m, i32* out, i8* outc, i32& nout, i32 cap, f64 tol,
                        i32& status) {
  static f64 curve[2 * kArcFaceCap];
  status = 0;
  nout = 0;
  const Vec<const i32> f(face, nface);
  const Vec<const i8> fc(fcodes, nface);
  // A straight (within 0.001 of 0) or the negated no-value marker stays.
  if (PLN_EQ_TOL(bulge, 0.0, kStraightBulge) == 1 || bulge > kTransitionMark || nface < 2) {
    reshape(PT, npt, ptcap, face, fcodes, nface, curve, 0, out, outc, nout, cap, tol, status);
    return;
  }
  i32 l = 0;
  // The search must stay the same as in reshape, which finds the edge again by itself and sets
  // this curve between the ends it finds.
  for (i32 i = 1; i <= nface - 1 && l == 0; ++i)
    if (fc(i) == 1 && f(i) != 0 && f(i + 1) != 0) l = i;
  if (l == 0) {
    reshape(PT, npt, ptcap, face, fcodes, nface, curve, 0, out, outc, nout, cap, tol, status);
    return;
  }
  const PointView<const f64> p(PT, 3, 1, 2, 3, ptcap);
  const i32 P1 = f(l), P2 = f(l + 1);
  i32 n = 0;
  f64 cx = 0, cy = 0, r = 0;
  SLB_ARC_POINTS(p.x(P1), p.y(P1), p.x(P2), p.y(P2), bulge, SLB_CHORD_TO_ANGLE(m), curve, n,
                 kArcFaceCap, cx, cy, r);
  if (n + 1 > kArcFaceCap) {
    status = kTrimDoesNotFit;
    return;
  }
  reshape(PT, npt, ptcap, face, fcodes, nface, curve, n, out, outc, nout, cap, tol, status);
}

void SLB_TRIM_ARC(f64* PT, i32& npt, i32 ptcap, const i32* face, const i8* fcodes, i32 nface,
                  f64 xx, f64 xy, f64 m, i32* out, i8* outc, i32& nout, i32 cap, f64 tol,
                  i32& status) {
  static f64 curve[2 * kArcFaceCap];
  status = 0;
  nout = 0;
  const Vec<const i32> f(face, nface > 0 ? nface : 0);
  const Vec<const i8> fc(fcodes, nface > 0 ? nface : 0);
  i32 l = 0;
  for (i32 i = 1; i <= nface - 1 && l == 0; ++i)
    if (fc(i) == 1 && f(i) != 0 && f(i + 1) != 0) l = i;
  i32 n = 0;
  if (l != 0) {
    const PointView<const f64> p(PT, 3, 1, 2, 3, ptcap);
    const i32 P1 = f(l), P2 = f(l + 1);
    i32 count = 0;
    SLB_TANGENT_CURVE(p.x(P1), p.y(P1), p.x(P2), p.y(P2), xx, xy, m, curve, count, kArcFaceCap);
    // With no inner template points count is 3 and n is 2, so the edge stays straight; a count of
    // 0 gives n = -1, and reshape copies the face.
    n = count - 1;  // the last template point is the image of the centre
  }
  reshape(PT, npt, ptcap, face, fcodes, nface, curve, n, out, outc, nout, cap, tol, status);
}

// Finds the first face edge that is also a segment of vlist, in either direction. The face 4 5 9 8
// 4 and the list 3 5 4 7 give pos 1 and seg 2, as 4-5 matches 5-4. All four results stay 0 when
// nothing matches.
void SLB_FIND_EDGE_SEGMENT(const i32* face, i32 nface, i32& pos, const i32* vlist, i32 nv,
                           i32& prev, i32& seg, i32& next) {
  pos = prev = seg = next = 0;
  if (nface < 2 || nv < 2) return;
  const Vec<const i32> f(face, nface);
  const Vec<const i32> vl(vlist, nv);
  for (i32 k = 1; k <= nface - 1; ++k) {
    const i32 a = f(k), b = f(k + 1);
    if (a == 0 || b == 0) continue;
    for (i32 j = 1; j <= nv - 1; ++j) {
      if ((vl(j) == a && vl(j + 1) == b) || (vl(j) == b && vl(j + 1) == a)) {
        pos = k;
        seg = j;
        SLB_NEIGHBOUR_INDEX(vlist, nv, prev, j, next);
        return;
      }
    }
  }
}

// Bends the face of segment i by its value: near 0 it stays straight, above kTransitionMark it
// gets a tangent curve, otherwise an arc with the negated value as bulge. The face is copied out
// of list, rebuilt in out, and written back only if that succeeded.
void SLB_TRIM_POLYLINE(f64* PT, i32& npt, i32 ptcap, const i32* vlist, f64* values, i32 nv, f64 m,
                       i32* list, i8* codes, i32& nlist, i32 lcap, i32* ranges, i32 nranges, i32 i,
                       i32& status) {
  static i32 face[kArcFaceCap], out[kArcFaceCap];
  static i8 fcodes[kArcFaceCap], outc[kArcFaceCap];
  status = 0;
  const Vec<f64> val(values, nv);
  const f64 v = val(i);
  if (PLN_EQ_TOL(v, 0.0, kStraightBulge) == 1) return;
  const Mat<const i32> rg(ranges, 2, nranges);
  if (rg(2, i) < 0) return;
  const i32 first = std::abs(rg(1, i)), last = std::abs(rg(2, i));
  const i32 n = last - first + 1;
  if (n > kArcFaceCap) {
    status = kTrimFaceTooLong;
    return;
  }
  if (n < 3) return;
  const Vec<const i32> l(list, lcap);
  const Vec<const i8> c(codes, lcap);
  for (i32 k = 1; k <= n; ++k) {
    face[k - 1] = l(first + k - 1);
    fcodes[k - 1] = c(first + k - 1);
  }
  i32 nout = 0;
  if (v > kTransitionMark) {
    i32 pos = 0, prev = 0, seg = 0, next = 0;
    SLB_FIND_EDGE_SEGMENT(face, n, pos, vlist, nv, prev, seg, next);
    f64 sx = 0, sy = 0, ex = 0, ey = 0, xx = 0, xy = 0;
    // Starts as failed, so a segment without a neighbour on either side is treated like one whose
    // frame cannot be found.
    i32 fail = 1;
    if (seg != 0 && prev != 0 && next != 0)
      SLB_SEGMENT_FRAME(PT, vlist, nv, prev, seg, next, values, sx, sy, ex, ey, xx, xy, fail);
    if (fail != 0) {
      // Written to the caller's values, so later SLB_SEGMENT_FRAME calls for other segments also
      // get this one as straight.
      val(i) = 0.0;  // the face stays straight
      return;
    }
    SLB_TRIM_ARC(PT, npt, ptcap, face, fcodes, n, xx, xy, m, out, outc, nout, kArcFaceCap,
                 kArcPointTol, status);
  } else {
    SLB_TRIM_ARC_ANGLE(PT, npt, ptcap, face, fcodes, n, -v, m, out, outc, nout, kArcFaceCap,
                       kArcPointTol, status);
  }
  if (status == kTrimDoesNotFit) status = kTrimFaceTooLong;
  if (status != 0) return;
  SLB_COPY_RANGE_CODES(ranges, nranges, i, list, codes, nlist, lcap, out, nout, outc, status);
  if (status != 0) status = kTrimDoesNotFit;
}

// Ranges are read afresh for each segment, since writing back a longer face may move those after
// it. The first failure ends the loop, with the faces before it already rebuilt.
void SLB_TRIM_ALL(f64* PT, i32& npt, i32 ptcap, const i32* vlist, f64* values, i32 nv, f64 m,
                  i32* list, i8* codes, i32& nlist, i32 lcap, i32* ranges, i32 nranges,
                  i32& status) {
  status = 0;
  for (i32 i = 1; i <= nv - 1 && i <= nranges; ++i) {
    SLB_TRIM_POLYLINE(PT, npt, ptcap, vlist, values, nv, m, list, codes, nlist, lcap, ranges,
                      nranges, i, status);
    if (status != 0) return;
  }
}

}  // namespace tarvik
