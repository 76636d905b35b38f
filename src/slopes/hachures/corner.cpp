#include "slopes/hachures/corner.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>

#include "alignment/kernel/kernel.hpp"
#include "base/table_view.hpp"
#include "planar/planar.hpp"
#include "slopes/hachures/zone_edges.hpp"

namespace tarvik {

namespace {

// Side of P against the line through A with direction A -> B (0 left, 1
// right, 2 on it).
i32 side_of(f64 ax, f64 ay, f64 bx, f64 by, f64 px, f64 py) {
  f64 k = 0.0, b = 0.0;
  PLN_LINE_KB(ax, ay, bx, by, k, b);
  return PLN_SIDE_OF_SEG(ax, ay, bx, by, k, b, px, py, kHchTol);
}

f64 dist_to_line(f64 ax, f64 ay, f64 bx, f64 by, f64 px, f64 py) {
  f64 a = 0.0, b = 0.0, c = 0.0, d = 0.0;
  PLN_LINE_ABC(ax, ay, bx, by, a, b, c);
  PLN_DIST_TO_ABC(a, b, c, px, py, d);
  return d;
}

}  // namespace

void HCH_CORNER_SPACING(f64 pfx, f64 pfy, f64 plx, f64 ply, f64 step, f64 tx, f64 ty, f64& sp,
                        f64& wx, f64& wy) {
  const f64 o = PLN_DIST(pfx, pfy, plx, ply);
  f64 ax = 0.0, ay = 0.0, bx = 0.0, by = 0.0;
  PLN_OFFSET_LEFT(pfx, pfy, plx, ply, 1000.0, ax, ay);
  const f64 u1 = dist_to_line(pfx, pfy, ax, ay, tx, ty);
  PLN_OFFSET_LEFT(plx, ply, pfx, pfy, 1000.0, bx, by);
  const f64 u2 = dist_to_line(plx, ply, bx, by, tx, ty);
  const f64 wq = std::trunc(o / step + 0.5);
  const i64 w = wq >= 1.0 && wq < 1e9 ? static_cast<i64>(wq) : 1;
  sp = w % 2 == 0 ? o / static_cast<f64>(w) : o / static_cast<f64>(w + 1);
  const f64 cq = std::trunc(0.5 + std::min(u1, u2) / sp);
  i64 c = cq >= 1.0 && cq < 1e9 ? static_cast<i64>(cq) : 1;
  if (c % 2 != 0) ++c;
  const f64 dist = o + sp * static_cast<f64>(c);
  if (u2 <= u1)
    PLN_POINT_ALONG(pfx, pfy, plx, ply, dist, wx, wy);
  else
    PLN_POINT_ALONG(plx, ply, pfx, pfy, dist, wx, wy);
}

void HCH_CORNER_SETUP(const f64* PT, i32 LD, i32 IX, i32 IY, const i32* Z, i32 m, i32 tf, i32 tl,
                      const f64* rec, f64 step, f64& cx, f64& cy, f64& ex, f64& ey, f64& fx,
                      f64& fy, f64& sp) {
  const f64 x0 = rec[0], y0 = rec[1], x1 = rec[2], y1 = rec[3];
  f64 lx = 0.0, ly = 0.0, dl = 0.0, rx = 0.0, ry = 0.0, dr = 0.0;
  HCH_EXTREME_VERTICES(PT, LD, IX, IY, Z, m, x0, y0, x1, y1, lx, ly, dl, rx, ry, dr);
  cx = x0;
  cy = y0;
  ex = x1;
  ey = y1;
  fx = x0;
  fy = y0;
  sp = step;
  const PointView<const f64> p(PT, LD, IX, IY);
  const bool run = tf >= 1 && tl >= 1 && Z[tf - 1] > 0 && Z[tl - 1] > 0;
  if (dl > 0.0) {
    f64 wx = 0.0, wy = 0.0, shift = dl;
    if (run) {
      const f64 pfx = p.x(Z[tf - 1]), pfy = p.y(Z[tf - 1]), plx = p.x(Z[tl - 1]),
                ply = p.y(Z[tl - 1]);
      // The run's ends at one point (a corner fan's only top-line point)
      // give no spacing: the sweep then steps by the step from the
      // leftmost vertex.
      if (PLN_DIST(pfx, pfy, plx, ply) >= kHchTol) {
        HCH_CORNER_SPACING(pfx, pfy, plx, ply, step, lx, ly, sp, wx, wy);
        shift = dist_to_line(x0, y0, x1, y1, wx, wy);
      }
    }
    f64 nx = 0.0, ny = 0.0;
    PLN_OFFSET_LEFT(x0, y0, x1, y1, shift, nx, ny);
    PLN_TRANSLATE_BY(x0, y0, nx, ny, x1, y1, ex, ey);
    cx = nx;
    cy = ny;
  }
  if (dr > 0.0) {
    fx = rx;
    fy = ry;
  }
}

namespace {

// The corner sweep. With `stop_when_still` the sweep also ends where it no
// longer moves: a direction too short for a sideways step (the record's two
// points within 1e-6 of each other) or a spacing lost in the rounding of C
// leaves the next ray exactly the ray just drawn, and the rays from there on
// only alternate in number. Once one ray of each parity has been drawn there
// without placing a stroke, no later ray places one either (the placement
// reads nothing but the ray, its parity and the counts it appends to), so
// the strokes are those of the full sweep, which would repeat that ray up to
// kHchMaxRays times. Rays that do place strokes go on until a list is full,
// as the full sweep does.
void corner_sweep(f64* PT, i32 LD, i32 IX, i32 IY, i32 N, i32 NMAX, i32* Z, i32 m, i32 tf, i32 tl,
                  i32 bf, i32 bl, f64 step, i32 mode, f64 L1, f64 L2, f64 ref, i32 endh,
                  const f64* rec, f64* S1, i32& n1, i32 cap1, f64* S2, i32& n2, i32 cap2,
                  i32& status, bool stop_when_still) {
  status = 0;
  if (std::fabs(RING_AREA(PT, LD, IX, IY, Z, 1, m)) < kHchTol) return;
  f64 cx = 0.0, cy = 0.0, ex = 0.0, ey = 0.0, fx = 0.0, fy = 0.0, sp = 0.0;
  HCH_CORNER_SETUP(PT, LD, IX, IY, Z, m, tf, tl, rec, step, cx, cy, ex, ey, fx, fy, sp);
  if (!(sp > 0.0)) return;
  // Lines through the run's ends parallel to the first ray.
  const PointView<const f64> p(PT, LD, IX, IY);
  const bool run = tf >= 1 && tl >= 1 && Z[tf - 1] > 0 && Z[tl - 1] > 0;
  const f64 pfx = run ? p.x(Z[tf - 1]) : cx, pfy = run ? p.y(Z[tf - 1]) : cy;
  const f64 plx = run ? p.x(Z[tl - 1]) : cx, ply = run ? p.y(Z[tl - 1]) : cy;
  const f64 dx = ex - cx, dy = ey - cy;
  n1 = n2 = 0;
  const f64 ax = cx, ay = cy, bx = ex, by = ey;
  const f64 ext = dist_to_line(ax, ay, bx, by, fx, fy);
  i32 cut = 0;
  LST_CUT_SHARED_EDGES(Z, m, m + kHchCutRoom, cut);
  if (cut != 0) {
    status = 4;
    return;
  }
  // The zone stays as it is for the whole sweep: the fast sweep indexes it
  // once for every ray's clipping.
  std::optional<detail::ZoneSweep> indexed;
  if (stop_when_still) indexed.emplace(PT, LD, IX, IY, Z, m);
  i32 idle = 0;  // rays in a row drawn from an unmoved sweep, placing nothing
  for (i32 i = 1; i <= kHchMaxRays; ++i) {
    const i32 left_of_ll = side_of(plx, ply, plx + dx, ply + dy, cx, cy) == 0;
    const i32 right_of_lf = side_of(pfx, pfy, pfx + dx, pfy + dy, cx, cy) == 1;
    bool skip = false;
    if (endh == 0) {
      if (right_of_lf) break;
      skip = left_of_ll;
    } else if (endh == 1) {
      skip = i % 2 == 0 && (left_of_ll || right_of_lf);
    }
    const i32 before1 = n1, before2 = n2;
    if (!skip) {
      HCH_PLACE_STROKE(PT, LD, IX, IY, N, NMAX, Z, -m, cx, cy, ex, ey, i, bf, bl, mode, endh, L1,
                       L2, ref, ref, S1, n1, cap1, S2, n2, cap2, status);
      if (status > 0) return;
    }
    f64 nx = 0.0, ny = 0.0;
    PLN_OFFSET_RIGHT(cx, cy, ex, ey, sp, nx, ny);
    if (!(dist_to_line(ax, ay, bx, by, nx, ny) <= ext)) break;
    const f64 nex = nx + (ex - cx), ney = ny + (ey - cy);
    const bool still = nx == cx && ny == cy && nex == ex && ney == ey;
    idle = still && n1 == before1 && n2 == before2 ? idle + 1 : 0;
    if (stop_when_still && idle >= 2) break;
    ex = nex;
    ey = ney;
    cx = nx;
    cy = ny;
  }
}

}  // namespace

void HCH_CORNER_FAN_STROKES(f64* PT, i32 LD, i32 IX, i32 IY, i32 N, i32 NMAX, i32* Z, i32 m, i32 tf,
                            i32 tl, i32 bf, i32 bl, f64 step, i32 mode, f64 L1, f64 L2, f64 ref,
                            i32 endh, const f64* rec, f64* S1, i32& n1, i32 cap1, f64* S2, i32& n2,
                            i32 cap2, i32& status) {
  corner_sweep(PT, LD, IX, IY, N, NMAX, Z, m, tf, tl, bf, bl, step, mode, L1, L2, ref, endh, rec,
               S1, n1, cap1, S2, n2, cap2, status, true);
}

void HCH_CORNER_FAN_STROKES_plain(f64* PT, i32 LD, i32 IX, i32 IY, i32 N, i32 NMAX, i32* Z, i32 m,
                                  i32 tf, i32 tl, i32 bf, i32 bl, f64 step, i32 mode, f64 L1,
                                  f64 L2, f64 ref, i32 endh, const f64* rec, f64* S1, i32& n1,
                                  i32 cap1, f64* S2, i32& n2, i32 cap2, i32& status) {
  corner_sweep(PT, LD, IX, IY, N, NMAX, Z, m, tf, tl, bf, bl, step, mode, L1, L2, ref, endh, rec,
               S1, n1, cap1, S2, n2, cap2, status, false);
}

// ---- end strokes ------------------------------------------------------------

namespace {

struct EndLine {
  f64 ax, ay, qx, qy, x, y;
  i32 flag;
};

// The end line at Q perpendicular to A1 A2, met with the line through P and
// A: flag 1 (X not left of A1 -> A2), -1 (left), 0 (no meeting).
EndLine end_line(f64 a1x, f64 a1y, f64 a2x, f64 a2y, f64 qx, f64 qy, f64 px, f64 py, f64 ax,
                 f64 ay) {
  EndLine e{ax, ay, qx, qy, 0.0, 0.0, 0};
  f64 a = 0.0, b = 0.0, c = 0.0, pa = 0.0, pb = 0.0, pc = 0.0, la = 0.0, lb = 0.0, lc = 0.0;
  PLN_LINE_ABC(a1x, a1y, a2x, a2y, a, b, c);
  PLN_PERP_ABC(a, b, c, qx, qy, pa, pb, pc);
  PLN_LINE_ABC(px, py, ax, ay, la, lb, lc);
  i32 flag = 0;
  PLN_LINES_MEET_ABC_B(pa, pb, pc, la, lb, lc, flag, e.x, e.y);
  if (flag == 1) e.flag = side_of(a1x, a1y, a2x, a2y, e.x, e.y) == 0 ? -1 : 1;
  return e;
}

void adjust(f64* s, f64 len, const EndLine& e) {
  if (e.flag == 1) {
    PLN_POINT_ALONG(s[0], s[1], e.x, e.y, len, s[2], s[3]);
  } else if (e.flag == -1) {
    PLN_POINT_ALONG(e.x, e.y, s[0], s[1], len + PLN_DIST(e.x, e.y, s[0], s[1]), s[2], s[3]);
  }
}

f64 stroke_length(const f64* S, i32 t) {
  const f64* s = S + 4 * static_cast<i64>(t - 1);
  return PLN_DIST(s[0], s[1], s[2], s[3]);
}

}  // namespace

i32 HCH_END_STROKES(const f64* PT, i32 LD, i32 IX, i32 IY, f64 step, f64 factor, i32 mode,
                    const i32* zlist, const i32* zparts, i32 z, const f64* codes, i32 ncodes,
                    f64* S1, i32 n1, f64* S2, i32 n2) {
  if ((mode != 2 && mode != 3) || std::fabs(step) < kHchEndTol) return 0;
  f64 lend = step * factor;
  if (z < 1 || z > ncodes || !(std::fabs(codes[z - 1]) < kHchEndTol)) return 0;
  // The reference stroke: the middle one of list 1, else of list 2 (one
  // stroke names stroke 1).
  const f64* ref = nullptr;
  f64 len1 = 0.0, len2 = 0.0;
  i32 t = 0;
  if (n1 > 0) {
    t = std::max(n1 / 2, 1);
    ref = S1 + 4 * static_cast<i64>(t - 1);
    len1 = stroke_length(S1, t);
  } else if (n2 > 0) {
    t = std::max(n2 / 2, 1);
    ref = S2 + 4 * static_cast<i64>(t - 1);
  } else {
    return 0;
  }
  if (n1 == 0 || n2 > 0) {
    // list 2 holding fewer strokes than t: its own middle stroke.
    const i32 t2 = t <= n2 ? t : std::max(n2 / 2, 1);
    len2 = n2 > 0 ? stroke_length(S2, t2) : 0.0;
  }
  const f64 rx = ref[0], ry = ref[1];
  const i32 first = zparts[2 * (z - 1)], last = zparts[2 * (z - 1) + 1];
  if (first < 1 || last - first < 2) return 0;
  const PointView<const f64> p(PT, LD, IX, IY);
  i32 j = 0;
  for (i32 k = first; k <= last - 1; ++k) {
    const i32 a = zlist[k - 1], b = zlist[k];
    if (a <= 0 || b <= 0) continue;
    if (side_of(p.x(a), p.y(a), p.x(b), p.y(b), rx, ry) == 2) {
      j = k;
      break;
    }
  }
  if (j == 0) return 0;
  const i32 a1 = zlist[j - 1], a2 = zlist[j];
  const i32 pb = j == first ? zlist[last - 2] : zlist[j - 2];
  const i32 pa = j == last - 1 ? zlist[first] : zlist[j + 1];
  if (pb <= 0 || pa <= 0) return 0;
  const f64 a1x = p.x(a1), a1y = p.y(a1), a2x = p.x(a2), a2y = p.y(a2);
  lend = std::min(lend, PLN_DIST(a1x, a1y, a2x, a2y) / 2.0);
  f64 q1x = 0.0, q1y = 0.0, q2x = 0.0, q2y = 0.0;
  PLN_POINT_ALONG(a1x, a1y, a2x, a2y, lend, q1x, q1y);
  PLN_POINT_ALONG(a2x, a2y, a1x, a1y, lend, q2x, q2y);
  const EndLine e1 = end_line(a1x, a1y, a2x, a2y, q1x, q1y, p.x(pb), p.y(pb), a1x, a1y);
  const EndLine e2 = end_line(a1x, a1y, a2x, a2y, q2x, q2y, a2x, a2y, p.x(pa), p.y(pa));
  const auto pass = [&](f64* S, i32 n, f64 len) {
    for (i32 i = 1; i <= n; ++i) {
      f64* s = S + 4 * static_cast<i64>(i - 1);
      if (PLN_BBOX_TEST(a1x, a1y, q1x, q1y, s[0], s[1], kHchTol) != 0)
        adjust(s, len, e1);
      else if (PLN_BBOX_TEST(q2x, q2y, a2x, a2y, s[0], s[1], kHchTol) != 0)
        adjust(s, len, e2);
    }
  };
  pass(S1, n1, len1);
  pass(S2, n2, len2);
  return 0;
}

// ---- apex fans ----------------------------------------------------------------

void HCH_APEX_FAN(f64* PT, i32 LD, i32 IX, i32 IY, i32 N, i32 NMAX, f64 step, i32 mode, f64 L1,
                  f64 L2, f64 ref, i32 endflag, const i32* zlist, const i32* zparts,
                  const f64* rec, i32 z, const i32* bottom, i32 nbottom, f64* S1, i32& n1,
                  i32 cap1, f64* S2, i32& n2, i32 cap2, i32& status) {
  status = 0;
  if (mode == 4) return;
  const i32 first = zparts[2 * (z - 1)], last = std::abs(zparts[2 * (z - 1) + 1]);
  const i64 entries = static_cast<i64>(last) - first + 1;
  if (entries > kHchZoneEntries) {
    status = 3;
    return;
  }
  if (static_cast<i64>(NMAX) < static_cast<i64>(N) + entries) {
    status = 1;
    return;
  }
  static i32 Z[kHchZoneEntries];
  i32 m = 0;
  for (i32 i = first; i <= last; ++i) Z[m++] = zlist[i - 1];
  i32 bf = 0, bl = 0;
  HCH_FIRST_LAST_VERTEX(bottom, nbottom, Z, m, bf, bl);
  n1 = n2 = 0;
  if (std::fabs(RING_AREA(PT, LD, IX, IY, Z, 1, m)) < kHchTol) return;
  const f64 apx = rec[2], apy = rec[3];
  const PointView<const f64> p(PT, LD, IX, IY);
  i32 u = 0;
  for (i32 i = 1; i <= m - 1 && u == 0; ++i)
    if (Z[i - 1] > 0 && PLN_SAME_POINT(p.x(Z[i - 1]), p.y(Z[i - 1]), apx, apy, kHchTol, kHchTol))
      u = i;
  // The apex not among the outline's points: its neighbours are unknown.
  if (u == 0) return;
  const i32 a = u == 1 ? Z[m - 2] : Z[u - 2], b = Z[u];
  if (a <= 0 || b <= 0) return;
  const f64 ax = p.x(a), ay = p.y(a), bx = p.x(b), by = p.y(b);
  const f64 D = PLN_DIST(ax, ay, bx, by);
  f64 pos = step;
  const detail::ZoneSweep indexed(PT, LD, IX, IY, Z, m);
  for (i32 i = 1; i <= kHchMaxRays; ++i) {
    f64 qx = 0.0, qy = 0.0, fx = 0.0, fy = 0.0;
    PLN_POINT_ALONG(ax, ay, bx, by, pos, qx, qy);
    PLN_POINT_ALONG(apx, apy, qx, qy, PLN_DIST(apx, apy, qx, qy) + kHchFanReach, fx, fy);
    if (!(pos + step < D)) return;
    pos += step;
    HCH_PLACE_STROKE(PT, LD, IX, IY, N, NMAX, Z, m, apx, apy, fx, fy, i, bf, bl, mode, endflag,
                     L1, L2, ref, ref, S1, n1, cap1, S2, n2, cap2, status);
    if (status != 0) return;
  }
}

}  // namespace tarvik
