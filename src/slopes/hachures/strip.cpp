/*
 * Finds the stretch of a zone's outline that runs along the top line, spaces start points on it
 * and sends one ray from each into the zone. HCH_STRAIGHT_SETUP must run first: its start points,
 * meeting point, direction and flag are the input of the two stroke routines. Those routines work
 * out where each ray ends and leave clipping, length and storage to HCH_PLACE_STROKE. Lists count
 * from 1 and hold point numbers, with 0 as a separator.
 */
#include "slopes/hachures/strip.hpp"

#include <cmath>
#include <cstdlib>

#include "base/table_view.hpp"
#include "planar/planar.hpp"
#include "slopes/hachures/zone_edges.hpp"

namespace tarvik {

// Entry m of Z is taken as the repeat of entry 1, so both searches stop at m - 1. With Z = 5 6 7 8
// 5 and V = 6 7, p is 2 and q is 3, pb is 1, qa is 4 and seg is 1.
void HCH_RUN_ON_LINE(const i32* Z, i32 m, const i32* V, i32 nv, i32& p, i32& q, i32& pb, i32& qa,
                     i32& seg) {
  p = q = pb = qa = seg = 0;
  i32 d = 0;
  for (i32 i = 1; i <= m - 1 && d == 0; ++i) {
    if (Z[i - 1] == 0) continue;
    for (i32 k = 1; k <= nv; ++k)
      if (V[k - 1] == Z[i - 1]) {
        p = i;
        d = k;
        break;
      }
  }
  if (p == 0 || p >= m - 1) {
    p = 0;
    return;
  }
  i32 l = 0;
  for (i32 i = p + 1; i <= m - 1 && l == 0; ++i) {
    if (Z[i - 1] == 0) continue;
    for (i32 k = 1; k <= nv; ++k)
      if (k != d && V[k - 1] == Z[i - 1]) {
        q = i;
        l = k;
        break;
      }
  }
  if (q == 0) {
    p = 0;
    return;
  }
  pb = p == 1 ? m - 1 : p - 1;
  qa = q + 1 > m ? 2 : q + 1;
  // The segment is named by its lower position in V. Positions d = 3 and l = 2 give -2, the
  // segment from entry 2 to entry 3 met backwards.
  seg = l < d ? -l : d;
  // A closed V repeats its first vertex at the end, but the searches find it at position 1. With
  // nv = 5, d = 1 and l = 4 are the ends of closing segment 4, not of a segment starting at 1, so
  // seg becomes -4.
  if (nv >= 2 && V[0] == V[nv - 1]) {
    if (d == 1 && l == nv - 1) seg = -(nv - 1);
    if (d == nv - 1 && l == 1) seg = nv - 1;
  }
}

namespace {

bool append_point(f64* SP, i32& count, i32 cap, f64 x, f64 y) {
  if (count >= cap) return false;
  const Mat<f64> sp(SP, 2, cap);
  ++count;
  sp(1, count) = x;
  sp(2, count) = y;
  return true;
}

}  // namespace

// remaining is the distance from A to the next point, and keeps counting from A after a point is
// placed inside the segment. With spacing 4 on a segment 10 long, points fall at 0, 4 and 8;
// remaining is then 12, so the next segment starts with 2.
void HCH_SPACED_STEP(f64 ax, f64 ay, f64 bx, f64 by, f64& remaining, f64 spacing, f64* SP,
                     i32& count, i32 cap, i32& s, i32& status) {
  const f64 Ls = PLN_DIST(ax, ay, bx, by);
  if (std::fabs(remaining) < kHchTol) {
    if (!append_point(SP, count, cap, ax, ay)) status = 1;
    remaining = spacing;
  } else if (std::fabs(Ls - remaining) < kHchTol) {
    // The point at B also starts the next segment, so a full spacing remains from there. Leaving 0
    // would store B twice.
    remaining = spacing;
    if (!append_point(SP, count, cap, bx, by)) status = 1;
    ++s;
  } else if (Ls < remaining) {
    remaining -= Ls;
    ++s;
  } else {
    f64 x = 0.0, y = 0.0;
    PLN_POINT_ALONG(ax, ay, bx, by, remaining, x, y);
    if (!append_point(SP, count, cap, x, y)) status = 1;
    remaining += spacing;
  }
}

void HCH_SPACED_POINTS(const f64* PT, i32 LD, i32 IX, i32 IY, const i32* run, i32 nrun,
                       f64& remaining, f64 spacing, f64* SP, i32& count, i32 cap, i32& status) {
  status = 0;
  remaining = 0.0;
  const PointView<const f64> p(PT, LD, IX, IY);
  i32 s = 1;
  // Every step appends a point or moves to the next segment: bounded by the
  // capacity and the run's length.
  while (s < nrun && status == 0) {
    const i32 a = run[s - 1], b = run[s];
    HCH_SPACED_STEP(p.x(a), p.y(a), p.x(b), p.y(b), remaining, spacing, SP, count, cap, s, status);
  }
  if (status != 0 || nrun < 1) return;
  const Mat<f64> sp(SP, 2, cap);
  const f64 ex = p.x(run[nrun - 1]), ey = p.y(run[nrun - 1]);
  if (count >= 1 && PLN_SAME_POINT(sp(1, count), sp(2, count), ex, ey, kHchTol, kHchTol) == 1)
    return;
  if (!append_point(SP, count, cap, ex, ey)) status = 1;
}

void HCH_STRAIGHT_SETUP(const f64* PT, i32 LD, i32 IX, i32 IY, const i32* V, i32 nv, const i32* Z,
                        i32 m, f64& scratch, f64 step, f64* SP, i32& count, i32 cap, f64& Mx,
                        f64& My, i32& flag, i32& status, f64& ux, f64& uy) {
  count = 0;
  status = 0;
  flag = 0;
  ux = uy = 0.0;
  i32 p = 0, q = 0, pb = 0, qa = 0, seg = 0;
  HCH_RUN_ON_LINE(Z, m, V, nv, p, q, pb, qa, seg);
  if (p == 0 || q == 0) return;
  // The static run array holds kHchRunEntries points, so a longer run is cut and q then names the
  // last entry kept.
  const i32 n = std::min(q - p, kHchRunEntries - 1);
  q = p + n;
  // A separator of the zone list inside the run or next to it names no
  // point: no strip, as for a separator in V beside the run's vertex.
  if (Z[pb - 1] < 1 || Z[qa - 1] < 1) return;
  for (i32 i = p; i <= q; ++i)
    if (Z[i - 1] < 1) return;
  static i32 run[kHchRunEntries];
  i32 nrun = 0;
  for (i32 i = p; i <= q; ++i) run[nrun++] = Z[i - 1];
  const PointView<const f64> pt(PT, LD, IX, IY);
  f64 L = 0.0;
  for (i32 i = 1; i < nrun; ++i)
    L += PLN_DIST(pt.x(run[i - 1]), pt.y(run[i - 1]), pt.x(run[i]), pt.y(run[i]));
  // More spacings than the start points hold: the run divided into 997, so
  // that its points and its end vertex fit.
  f64 spacing = step;
  const f64 quotient = std::trunc(L / step);
  // With cap 1000 and step 1, a run 2000 long has a quotient of 2000, at least 999, so the spacing
  // grows to 2000 / 997, about 2.006.
  if (quotient >= static_cast<f64>(cap - 1)) spacing = L / (cap - 3);
  HCH_SPACED_POINTS(PT, LD, IX, IY, run, nrun, scratch, spacing, SP, count, cap, status);
  if (status != 0) return;
  // A single start point gives no middle point and no stroke.
  if (count < 2) return;
  const Mat<const f64> sp(SP, 2, cap);
  const f64 midx = sp(1, count / 2), midy = sp(2, count / 2);
  const i32 s = std::abs(seg);
  // A separator in V next to the run's vertex names no segment.
  if (V[s - 1] < 1 || V[s] < 1) {
    count = 0;
    return;
  }
  const f64 p1x = pt.x(V[s - 1]), p1y = pt.y(V[s - 1]), p2x = pt.x(V[s]), p2y = pt.y(V[s]);
  f64 k = 0.0, b = 0.0;
  PLN_LINE_KB(p1x, p1y, p2x, p2y, k, b);
  const i32 side = PLN_SIDE_OF_SEG(p1x, p1y, p2x, p2y, k, b, midx, midy, kHchTol);
  bool perpendicular = false;
  // The side is judged against V's direction, so its meaning turns over when the zone runs against
  // V. In both orders the perpendicular side lines go with flag 2.
  if (seg < 0) {
    flag = side == 0 ? 2 : 1;
    perpendicular = side == 0;
  } else {
    // The middle point on the segment's line: the zone edge lines, as on its
    // left.
    flag = side + 1;
    perpendicular = side == 1;
  }
  const auto X = [&](i32 i) { return pt.x(Z[i - 1]); };
  const auto Y = [&](i32 i) { return pt.y(Z[i - 1]); };
  f64 ax1 = 0.0, ay1 = 0.0, ax2 = 0.0, ay2 = 0.0, bx1 = 0.0, by1 = 0.0, bx2 = 0.0, by2 = 0.0;
  if (perpendicular) {
    ax1 = X(p);
    ay1 = Y(p);
    PLN_OFFSET_LEFT(X(p), Y(p), X(p + 1), Y(p + 1), 1000.0, ax2, ay2);
    bx1 = X(q - 1);
    by1 = Y(q - 1);
    PLN_OFFSET_RIGHT(X(q - 1), Y(q - 1), X(q), Y(q), 1000.0, bx2, by2);
  } else {
    ax1 = X(p);
    ay1 = Y(p);
    ax2 = X(pb);
    ay2 = Y(pb);
    bx1 = X(q);
    by1 = Y(q);
    bx2 = X(qa);
    by2 = Y(qa);
  }
  f64 a1 = 0.0, b1 = 0.0, c1 = 0.0, a2 = 0.0, b2 = 0.0, c2 = 0.0;
  PLN_LINE_ABC(ax1, ay1, ax2, ay2, a1, b1, c1);
  PLN_LINE_ABC(bx1, by1, bx2, by2, a2, b2, c2);
  i32 meet = 0;
  PLN_LINES_MEET_ABC(a1, b1, c1, a2, b2, c2, meet, Mx, My);
  // A meet of 0 means that M was found, so the flag chosen above stands.
  if (meet == 0) return;
  // Parallel side lines: the strokes run along them, into the zone (the
  // side of the run that a clockwise outline keeps on its right).
  flag = -1;
  f64 len = 0.0;
  PLN_UNIT_DIR(ax1, ay1, ax2, ay2, ux, uy, len);
  // Written as a negation so that a NaN length also ends here. The zero direction left behind
  // makes HCH_STRIP_STROKES_AWAY draw nothing.
  if (!(len >= 1e-5)) {
    ux = uy = 0.0;
    return;
  }
  const f64 rx = X(q) - X(p), ry = Y(q) - Y(p);
  const f64 cross = rx * uy - ry * ux;  // > 0: (ux, uy) left of the run
  const bool clockwise = RING_AREA(PT, LD, IX, IY, Z, 1, m) < 0.0;
  // For a run from (0, 0) to (10, 0) and direction (0, 1), cross is 10, so the direction points
  // left. A clockwise outline has its inside on the right, and the direction is turned to (0, -1).
  if ((cross > 0.0) == clockwise) {
    ux = -ux;
    uy = -uy;
  }
}

void HCH_STRIP_STROKES_TOWARD(f64* PT, i32 LD, i32 IX, i32 IY, i32 N, i32 NMAX, const i32* Z, i32 m,
                              i32 f, i32 g, i32 mode, f64 L1, f64 L2, f64 ref, i32 endflag,
                              const f64* SP, i32 count, f64 Mx, f64 My, f64* S1, i32& n1, i32 cap1,
                              f64* S2, i32& n2, i32 cap2, i32& status) {
  n1 = n2 = 0;
  status = 0;
  if (count < 2) return;
  const Mat<const f64> sp(SP, 2, count);
  // Not named again in the loop: HCH_CLIP_SEGMENT asks for the active sweep, so this object has to
  // live until the last stroke is placed.
  const detail::ZoneSweep indexed(PT, LD, IX, IY, Z, std::abs(m));
  for (i32 i = 1; i <= count - 1 && status == 0; ++i)
    HCH_PLACE_STROKE(PT, LD, IX, IY, N, NMAX, Z, m, sp(1, i), sp(2, i), Mx, My, i, f, g, mode,
                     endflag, L1, L2, ref, ref, S1, n1, cap1, S2, n2, cap2, status);
}

void HCH_STRIP_STROKES_AWAY(f64* PT, i32 LD, i32 IX, i32 IY, i32 N, i32 NMAX, i32* Z, i32 m, i32 f,
                            i32 g, i32 mode, f64 L1, f64 L2, f64 ref, i32 endflag, const f64* SP,
                            i32 count, f64 Mx, f64 My, f64* S1, i32& n1, i32 cap1, f64* S2,
                            i32& n2, i32 cap2, i32& status, i32 flag, f64 ux, f64 uy) {
  n1 = n2 = 0;
  status = 0;
  i32 cut = 0;
  // The zone list is edited in place, so the array behind Z needs kHchCutRoom entries beyond m.
  // This has to come before the sweep is built on Z.
  LST_CUT_SHARED_EDGES(Z, m, m + kHchCutRoom, cut);
  if (cut != 0) {
    status = 4;
    return;
  }
  if (count < 1) return;
  const Mat<const f64> sp(SP, 2, count);
  if (flag == -1 && ux == 0.0 && uy == 0.0) return;
  const f64 v = flag == -1 ? 0.0 : PLN_DIST(Mx, My, sp(1, 1), sp(2, 1));
  const detail::ZoneSweep indexed(PT, LD, IX, IY, Z, std::abs(m));
  for (i32 i = 1; i <= count - 1 && status == 0; ++i) {
    f64 ex = 0.0, ey = 0.0;
    if (flag == -1) {
      const f64 reach = kHchRayReach + PLN_DIST(sp(1, 1), sp(2, 1), sp(1, count), sp(2, count));
      ex = sp(1, i) + reach * ux;
      ey = sp(2, i) + reach * uy;
    } else {
      // The distance counts from M, not from the start point. If the first start point lies 50
      // from M, the ray ends 10050 from M, which is 10000 past that point.
      PLN_POINT_ALONG(Mx, My, sp(1, i), sp(2, i), kHchRayReach + v, ex, ey);
    }
    HCH_PLACE_STROKE(PT, LD, IX, IY, N, NMAX, Z, m, sp(1, i), sp(2, i), ex, ey, i, f, g, mode,
                     endflag, L1, L2, ref, ref, S1, n1, cap1, S2, n2, cap2, status);
  }
}

}  // namespace tarvik
