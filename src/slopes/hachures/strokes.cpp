/*
 * Cuts rays to a zone and stores them as strokes, measures zone widths, and searches outlines for
 * points of the top and bottom lines. HCH_PLACE_STROKE drives the strokes: it finds the foot, sets
 * the length, clips again and appends the pieces as columns of x1, y1, x2, y2. Clipping writes the
 * segment's ends into table columns N + 1 and N + 2, so a list of point numbers from one clip
 * holds only until the next. Widths come from parallel chords swept over a copy of the zone. Work
 * lists are static, so calls must not overlap.
 */
#include "slopes/hachures/strokes.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "base/scratch.hpp"
#include "base/table_view.hpp"
#include "overlay/overlay.hpp"
#include "planar/planar.hpp"
#include "slopes/hachures/frame.hpp"
#include "slopes/hachures/zone_edges.hpp"

namespace tarvik {

namespace {

// The two scratch columns receive A and B; the two-point list is noded
// against the edges of A_list(1..countA) and clipped to the zone Z(1..m)
// (its pieces' midpoints tested by `inside`, an index of Z, when given).
i32 clip_two_points(f64* PT, i32 LD, i32 IX, i32 IY, i32 N, i32 NMAX, const i32* Z, i32 m,
                    const i32* A, i32 countA, f64 ax, f64 ay, f64 bx, f64 by, f64 tol, i32* list,
                    i32& count, const RingIndex* inside) {
  // Returns 0 on success, 1 when the table has no room or noding fails, and 3 when clipping fails.
  // The list is empty after a failure.
  count = 0;
  // The two scratch columns must lie within the table.
  if (N < 0 || N > NMAX - 2) return 1;
  const PointView<f64> p(PT, LD, IX, IY, 0, NMAX);
  p.x(N + 1) = ax;
  p.y(N + 1) = ay;
  p.x(N + 2) = bx;
  p.y(N + 2) = by;
  list[0] = N + 1;
  list[1] = N + 2;
  count = 2;
  // A local count: points that noding adds behind N + 2 are not kept in the caller's N, so the
  // next clip may write over them.
  i32 n = N + 2, status = 0;
  // Noding must come before clipping. The clip judges each piece by its midpoint, so a piece that
  // still crossed the outline would be kept or dropped whole.
  OVL_NODE_PROFILE(PT, LD, IX, IY, n, NMAX, A, countA, list, count, kHchClipList, status, tol);
  if (status != 0) {
    count = 0;
    return 1;
  }
  i32 flag = 0;
  if (inside != nullptr)
    PIP_CLIP_POLYLINE_INDEXED(PT, LD, IX, IY, Z, m, *inside, list, count, kHchClipList, flag);
  else
    PIP_CLIP_POLYLINE(PT, LD, IX, IY, Z, m, list, count, kHchClipList, flag);
  if (flag != 0) {
    count = 0;
    return 3;
  }
  return 0;
}

// Room for the edges an index selects from a zone copy, as triples.
i32 g_selected[3 * (kHchZoneEntries + kHchCutRoom)];

}  // namespace

i32 HCH_CLIP_SEGMENT_plain(f64* PT, i32 LD, i32 IX, i32 IY, i32 N, i32 NMAX, const i32* Z, i32 m,
                           f64 ax, f64 ay, f64 bx, f64 by, f64 tol, i32* list, i32& count) {
  return clip_two_points(PT, LD, IX, IY, N, NMAX, Z, m, Z, m, ax, ay, bx, by, tol, list, count,
                         nullptr);
}

// With an active index, the segment is noded only against the outline edges selected for it, while
// the clip still uses the whole ring Z. Without an index, or when the selection fails, the plain
// version nodes against the whole outline.
i32 HCH_CLIP_SEGMENT(f64* PT, i32 LD, i32 IX, i32 IY, i32 N, i32 NMAX, const i32* Z, i32 m, f64 ax,
                     f64 ay, f64 bx, f64 by, f64 tol, i32* list, i32& count) {
  detail::ZoneEdgeIndex* index = detail::ZoneEdgeIndex::active();
  i32 nsel = 0;
  if (index == nullptr ||
      !index->select(PT, LD, IX, IY, Z, m, 1, m, ax, ay, bx, by, tol, g_selected, nsel))
    return HCH_CLIP_SEGMENT_plain(PT, LD, IX, IY, N, NMAX, Z, m, ax, ay, bx, by, tol, list, count);
  const detail::ZoneSweep* sweep = detail::ZoneSweep::active();
  // A null result is allowed here: clip_two_points then tests the pieces against the ring
  // directly.
  const RingIndex* inside =
      sweep != nullptr ? sweep->inside(PT, LD, IX, IY, Z, m) : nullptr;
  return clip_two_points(PT, LD, IX, IY, N, NMAX, Z, m, g_selected, nsel, ax, ay, bx, by, tol, list,
                         count, inside);
}

// Code 0 means a foot was found, -1 that nothing of the ray lies inside, -2 that the inside part
// does not begin at the start point; 1 and 3 are passed on from the clip. The -2 test is made only
// for a positive m, so a caller can turn it off by negating m.
void HCH_STROKE_FOOT(f64* PT, i32 LD, i32 IX, i32 IY, i32 N, i32 NMAX, const i32* Z, i32 m, f64 sx,
                     f64 sy, f64 rx, f64 ry, f64& ox, f64& oy, f64& fx, f64& fy, i32& code) {
  static i32 list[kHchClipList];
  i32 count = 0;
  // The outputs are set first, so both ends equal the start point when the routine returns early.
  ox = sx;
  oy = sy;
  fx = sx;
  fy = sy;
  code = HCH_CLIP_SEGMENT(PT, LD, IX, IY, N, NMAX, Z, std::abs(m), sx, sy, rx, ry, kHchTol, list,
                          count);
  if (code != 0) return;
  // The last point that remains (a run's end; a trailing separator skipped).
  i32 last = count;
  while (last >= 1 && list[last - 1] == 0) --last;
  if (last < 1) {
    code = -1;
    return;
  }
  const PointView<f64> p(PT, LD, IX, IY, 0, NMAX);
  // The foot is the end of the last inside piece. Where the ray leaves the zone and enters it
  // again, the foot therefore lies beyond the gap.
  fx = p.x(list[last - 1]);
  fy = p.y(list[last - 1]);
  i32 first = 1;
  while (first < last && list[first - 1] == 0) ++first;
  if (m > 0 && PLN_SAME_POINT(p.x(list[first - 1]), p.y(list[first - 1]), sx, sy, kHchTol,
                              kHchTol) == 0)
    code = -2;
}

// A positive L is a length; any other value is a percentage of the distance between the two
// points. L = -50 over a distance of 8 gives 4.
void HCH_STROKE_LENGTH(f64 sx, f64 sy, f64 ex, f64 ey, f64 L, f64& len) {
  len = L > 0.0 ? L : std::fabs(L) * PLN_DIST(sx, sy, ex, ey) / 100.0;
}

void HCH_NODE_SEGMENT_RUN_plain(f64* PT, i32 LD, i32 IX, i32 IY, i32 N, i32 NMAX, const i32* Z,
                                i32 m, i32 f, i32 g, i32* list, i32& count, i32& status, f64 tol) {
  (void)m;
  status = 0;
  // The outline's run f..g as a list of its own: every segment of it with
  // both entries positive meets the two-point list once, in order along it.
  i32 n = N + 2;
  // The pointer is shifted so that entry f becomes the first of the run. For f = 3 and g = 5,
  // three entries are passed, starting with the third.
  OVL_NODE_PROFILE(PT, LD, IX, IY, n, NMAX, Z + (f - 1), g - f + 1, list, count, kHchClipList,
                   status, tol);
  // HCH_REACHES_FAR_LINE counts the entries to detect a crossing, so a repeated point must not
  // stay in the list.
  if (status == 0) LST_DROP_REPEATS(list, count);
}

void HCH_NODE_SEGMENT_RUN(f64* PT, i32 LD, i32 IX, i32 IY, i32 N, i32 NMAX, const i32* Z, i32 m,
                          i32 f, i32 g, i32* list, i32& count, i32& status, f64 tol) {
  // The two points of the list (the scratch columns) give the segment.
  detail::ZoneEdgeIndex* index = detail::ZoneEdgeIndex::active();
  i32 nsel = 0;
  const PointView<const f64> p(PT, LD, IX, IY, 0, NMAX);
  // The index selects edges around one segment, so the list must hold exactly two points, both
  // valid table columns. Otherwise the whole run f..g is used.
  if (index == nullptr || count != 2 || list[0] < 1 || list[1] < 1 || list[0] > NMAX ||
      list[1] > NMAX ||
      !index->select(PT, LD, IX, IY, Z, m, f, g, p.x(list[0]), p.y(list[0]), p.x(list[1]),
                     p.y(list[1]), tol, g_selected, nsel)) {
    HCH_NODE_SEGMENT_RUN_plain(PT, LD, IX, IY, N, NMAX, Z, m, f, g, list, count, status, tol);
    return;
  }
  status = 0;
  i32 n = N + 2;
  OVL_NODE_PROFILE(PT, LD, IX, IY, n, NMAX, g_selected, nsel, list, count, kHchClipList, status,
                   tol);
  if (status == 0) LST_DROP_REPEATS(list, count);
}

// Returns 1 when the line from (fx, fy) through (sx, sy), lengthened by ext beyond it, meets the
// run f..g, 0 when it does not or there is no such run, and -1 when the table has no room or
// noding fails.
i32 HCH_REACHES_FAR_LINE(f64* PT, i32 LD, i32 IX, i32 IY, i32 N, i32 NMAX, const i32* Z, i32 m,
                         i32 f, i32 g, f64 fx, f64 fy, f64 sx, f64 sy, f64 ext) {
  if (f < 1 || g > std::abs(m) || g <= f) return 0;
  if (N < 0 || N > NMAX - 2) return -1;
  f64 xx = 0.0, xy = 0.0;
  PLN_POINT_ALONG(fx, fy, sx, sy, PLN_DIST(fx, fy, sx, sy) + ext, xx, xy);
  const PointView<f64> p(PT, LD, IX, IY, 0, NMAX);
  p.x(N + 1) = fx;
  p.y(N + 1) = fy;
  p.x(N + 2) = xx;
  p.y(N + 2) = xy;
  static i32 list[kHchClipList];
  list[0] = N + 1;
  list[1] = N + 2;
  i32 count = 2, status = 0;
  HCH_NODE_SEGMENT_RUN(PT, LD, IX, IY, N, NMAX, Z, std::abs(m), f, g, list, count, status, kHchTol);
  if (status != 0) return -1;
  // The list starts with the two ends, so a third entry can only be a point where the run was met.
  return count >= 3 ? 1 : 0;
}

namespace {

// Appends the pieces of list(1..q) (pairs of consecutive non-zero entries)
// to the stroke list S (count n, capacity cap). False when it is full.
bool append_pieces(const PointView<f64>& p, const i32* list, i32 q, f64* S, i32& n, i32 cap) {
  const Mat<f64> s(S, 4, cap);
  for (i32 i = 1; i < q; ++i) {
    const i32 a = list[i - 1], b = list[i];
    // A zero parts the pieces, so 7 8 0 9 10 gives the strokes 7-8 and 9-10 and nothing between 8
    // and 9.
    if (a == 0 || b == 0) continue;
    if (n >= cap) return false;
    ++n;
    s(1, n) = p.x(a);
    s(2, n) = p.y(a);
    s(3, n) = p.x(b);
    s(4, n) = p.y(b);
  }
  return true;
}

}  // namespace

// Places stroke number k, whose parity picks its length, its list or whether it is drawn. A stroke
// that is left out returns with status 0; status 1 reports a clip without table room or with
// failed noding, 2 a full S1, 3 a full S2, and 4 a failed clip or split.
void HCH_PLACE_STROKE(f64* PT, i32 LD, i32 IX, i32 IY, i32 N, i32 NMAX, const i32* Z, i32 m, f64 sx,
                      f64 sy, f64 rx, f64 ry, i32 k, i32 f, i32 g, i32 mode, i32 endflag, f64 L1,
                      f64 L2, f64 ref1, f64 ref2, f64* S1, i32& n1, i32 cap1, f64* S2, i32& n2,
                      i32 cap2, i32& status) {
  (void)ref1;
  (void)ref2;
  status = 0;
  f64 ox = 0.0, oy = 0.0, fx = 0.0, fy = 0.0;
  i32 code = 0;
  HCH_STROKE_FOOT(PT, LD, IX, IY, N, NMAX, Z, m, sx, sy, rx, ry, ox, oy, fx, fy, code);
  if (code == -1) return;
  if (code == 1) {
    status = 1;
    return;
  }
  if (code == 3) {
    status = 4;
    return;
  }
  // With endflag 0, a ray whose inside part does not begin at its start point gives no stroke.
  if (code == -2 && endflag == 0) return;
  const i32 amode = std::abs(mode);
  const f64 d0 = PLN_DIST(ox, oy, fx, fy);
  if (amode == 4 || std::fabs(d0) < kHchTol) return;

  // Kind and list of the stroke.
  const bool odd = (k % 2) != 0;
  // In mode 2 odd strokes take L1 and go to S1, even ones take L2 and go to S2. In mode 1 only the
  // odd strokes get a length, and the even ones run full length into S2. Mode 0 sends all strokes
  // to S2 at full length.
  const bool with_length = amode == 2 || (odd && mode != 0);
  const bool first_length = with_length && odd;
  f64 len = 0.0;
  if (with_length) {
    // Mode 3 drops its odd strokes here, which leaves the even ones at full length. Other modes
    // except 2 drop an odd stroke that does not begin at its start point when endflag is 1.
    if (amode != 2 && ((code == -2 && endflag == 1) || amode == 3)) return;
    // Negative modes measure from the foot, so the ends trade places before the length is applied.
    if (mode < 0) {
      std::swap(ox, fx);
      std::swap(oy, fy);
    }
    const f64 L = odd ? L1 : L2;
    if (L == 0.0) return;
    HCH_STROKE_LENGTH(ox, oy, fx, fy, L, len);
  }
  // The hanging side.
  const bool from_foot = first_length ? cap2 < 0 : cap1 < 0;
  if (with_length && len > 0.0) {
    // With the ends at 0 and 10 and a length of 4, hanging from the far end moves the near one and
    // gives 6 to 10. Otherwise the far end moves and the stroke is 0 to 4. A hanging stroke that
    // would fill the whole width is left out.
    if (from_foot) {
      if (len >= d0) return;
      PLN_POINT_ALONG(fx, fy, ox, oy, len, ox, oy);
    } else {
      PLN_POINT_ALONG(ox, oy, fx, fy, len, fx, fy);
    }
  }
  if (mode < 0) {
    if (f == g || f <= 0 || g <= 0) return;
    // The line is lengthened beyond (ox, oy), so a stroke ending just short of the far line still
    // counts as reaching it. This call overwrites the scratch columns, which is harmless because
    // the ends are held as coordinates.
    if (HCH_REACHES_FAR_LINE(PT, LD, IX, IY, N, NMAX, Z, m, f, g, fx, fy, ox, oy,
                             kHchReachExtension) == 0)
      return;
  }
  // A length larger than the zone is cut back to the full distance: 12 asked for where the foot is
  // 10 away gives 10.
  if (PLN_DIST(ox, oy, fx, fy) > d0) PLN_POINT_ALONG(ox, oy, fx, fy, d0, fx, fy);

  static i32 list[kHchClipList];
  i32 q = 0;
  // A second clip is needed because the ends may have moved since the first, and because the
  // pieces must be in the table as points to be stored.
  const i32 rc =
      HCH_CLIP_SEGMENT(PT, LD, IX, IY, N, NMAX, Z, std::abs(m), ox, oy, fx, fy, kHchTol, list, q);
  if (rc != 0) {
    status = rc == 1 ? 1 : 4;
    return;
  }
  if (q == 0) return;
  // The absolute value of INT32_MIN does not fit an i32, so that capacity is read as INT32_MAX.
  const i32 c1 = cap1 == INT32_MIN ? INT32_MAX : std::abs(cap1);
  const i32 c2 = cap2 == INT32_MIN ? INT32_MAX : std::abs(cap2);
  // A list of q entries gives at most q - 1 pieces. Room for them is asked of both lists,
  // whichever one takes the stroke: with 998 strokes stored, q = 4 and a capacity of 1000, 1001 is
  // too many and status is 2.
  if (static_cast<i64>(n1) + q - 1 > c1) {
    status = 2;
    return;
  }
  if (static_cast<i64>(n2) + q - 1 > c2) {
    status = 3;
    return;
  }
  if (q > 2) {
    // Each inside run reduced to its two ends.
    static i32 parts[2 * kHchClipParts];
    i32 nparts = 0, flag = 0;
    LST_SPLIT_PARTS(list, q, parts, nparts, kHchClipParts, flag);
    if (flag != 0) {
      status = 4;
      return;
    }
    // Points inside a run are marked by a negative sign and then dropped. The run 7 8 9 becomes 7
    // 9 and is stored as one stroke instead of two.
    for (i32 r = 0; r < nparts; ++r)
      for (i32 i = parts[2 * r] + 1; i < parts[2 * r + 1]; ++i) list[i - 1] = -std::abs(list[i - 1]);
    LST_DROP_NEGATIVE(list, q);
  }
  const PointView<f64> p(PT, LD, IX, IY, 0, NMAX);
  if (first_length) {
    if (!append_pieces(p, list, q, S1, n1, c1)) status = 2;
  } else if (!append_pieces(p, list, q, S2, n2, c2)) {
    status = 3;
  }
}

// ---- zone widths ------------------------------------------------------------

i32 HCH_CLIP_CHORD(f64* PT, i32 LD, i32 IX, i32 IY, i32 N, i32 NMAX, const i32* Z, i32 m, f64 x1,
                   f64 y1, f64 x2, f64 y2, f64& chord) {
  static i32 list[kHchClipList];
  i32 count = 0;
  chord = 0.0;
  if (HCH_CLIP_SEGMENT(PT, LD, IX, IY, N, NMAX, Z, m, x1, y1, x2, y2, kHchChordTol, list, count) !=
      0)
    return 4;
  if (count < 1 || list[0] == 0 || list[count - 1] == 0) return 0;
  const PointView<f64> p(PT, LD, IX, IY, 0, NMAX);
  // Measured from the first remaining point to the last, so gaps count. Pieces from 0 to 3 and
  // from 5 to 9 give a chord of 9.
  chord = PLN_DIST(p.x(list[0]), p.y(list[0]), p.x(list[count - 1]), p.y(list[count - 1]));
  return 0;
}

// Finds the vertex farthest from the line on its left (side 0) and on its right (side 1). A side
// without vertices keeps (x1, y1) and distance 0, and of equally distant vertices the first one
// stays.
void HCH_EXTREME_VERTICES(const f64* PT, i32 LD, i32 IX, i32 IY, const i32* Z, i32 m, f64 x1,
                          f64 y1, f64 x2, f64 y2, f64& lx, f64& ly, f64& dl, f64& rx, f64& ry,
                          f64& dr) {
  lx = rx = x1;
  ly = ry = y1;
  dl = dr = 0.0;
  f64 k = 0.0, b = 0.0, a = 0.0, bb = 0.0, c = 0.0;
  PLN_LINE_KB(x1, y1, x2, y2, k, b);
  PLN_LINE_ABC(x1, y1, x2, y2, a, bb, c);
  const PointView<const f64> p(PT, LD, IX, IY);
  for (i32 i = 1; i <= m; ++i) {
    const i32 v = Z[i - 1];
    if (v <= 0) continue;
    const i32 side = PLN_SIDE_OF_SEG(x1, y1, x2, y2, k, b, p.x(v), p.y(v), kHchTol);
    f64 d = 0.0;
    PLN_DIST_TO_ABC(a, bb, c, p.x(v), p.y(v), d);
    if (side == 0 && d > dl) {
      dl = d;
      lx = p.x(v);
      ly = p.y(v);
    } else if (side == 1 && d > dr) {
      dr = d;
      rx = p.x(v);
      ry = p.y(v);
    }
  }
}

i32 HCH_ZONE_CHORD_MAX(f64* PT, i32 LD, i32 IX, i32 IY, i32 N, i32 NMAX, i32* Z, i32 m, f64 rx1,
                       f64 ry1, f64 rx2, f64 ry2, f64 s, f64& width) {
  width = 0.0;
  if (std::fabs(RING_AREA(PT, LD, IX, IY, Z, 1, m)) < kHchTol) return 0;
  f64 lx = 0.0, ly = 0.0, dl = 0.0, vx = 0.0, vy = 0.0, dr = 0.0;
  HCH_EXTREME_VERTICES(PT, LD, IX, IY, Z, m, rx1, ry1, rx2, ry2, lx, ly, dl, vx, vy, dr);
  // The record's line moved sideways onto the leftmost vertex.
  f64 x1 = 0.0, y1 = 0.0, x2 = 0.0, y2 = 0.0;
  PLN_OFFSET_LEFT(rx1, ry1, rx2, ry2, dl, x1, y1);
  PLN_TRANSLATE_BY(rx1, ry1, x1, y1, rx2, ry2, x2, y2);
  i32 flag = 0;
  // Comes after the search for the extreme vertices and before the first chord. The cut edits Z in
  // place, so the array needs kHchCutRoom entries beyond m.
  LST_CUT_SHARED_EDGES(Z, m, m + kHchCutRoom, flag);
  if (flag != 0) return 4;
  // The sweep ends once past the rightmost vertex, seen from the first line.
  f64 a = 0.0, b = 0.0, c = 0.0, reach = 0.0;
  PLN_LINE_ABC(x1, y1, x2, y2, a, b, c);
  PLN_DIST_TO_ABC(a, b, c, vx, vy, reach);
  // With reach 10 and step 3, chords are taken at 0, 3, 6 and 9, and the sweep stops at 12. The
  // fixed limit ends it when the step is zero or tiny.
  for (i32 it = 0; it < kHchMaxChords; ++it) {
    f64 chord = 0.0;
    if (HCH_CLIP_CHORD(PT, LD, IX, IY, N, NMAX, Z, m, x1, y1, x2, y2, chord) != 0) return 4;
    if (chord > width) width = chord;
    f64 nx = 0.0, ny = 0.0;
    PLN_OFFSET_RIGHT(x1, y1, x2, y2, s, nx, ny);
    // The second end is moved by the shift from the old first end to the new one, so x1 and y1 may
    // be updated only afterwards.
    PLN_TRANSLATE_BY(x1, y1, nx, ny, x2, y2, x2, y2);
    x1 = nx;
    y1 = ny;
    f64 moved = 0.0;
    PLN_DIST_TO_ABC(a, b, c, x1, y1, moved);
    // Negated so that a NaN distance ends the sweep too.
    if (!(moved <= reach)) break;
  }
  return 0;
}

// Expects the table already moved by (x0, y0). The records still hold unmoved coordinates, so the
// offsets are taken off them in the call at the end. Returns 1 when the table has no room for as
// many extra points as the zone has entries, and 3 for a zone too long for the copy or a failed
// sweep.
i32 hch_zone_width_moved(f64* PT, i32 LD, i32 IX, i32 IY, i32 N, i32 NMAX, const i32* zlist,
                         const i32* zparts, const f64* records, f64 x0, f64 y0, i32 z,
                         f64& width) {
  static i32 copy[kHchZoneEntries + kHchCutRoom];
  width = 0.0;
  const Mat<const i32> zp(zparts, 2, z);
  const Mat<const f64> r(records, 4, z);
  const i32 first = zp(1, z), last = zp(2, z) == INT32_MIN ? INT32_MAX : std::abs(zp(2, z));
  const i64 entries = static_cast<i64>(last) - first + 1;
  if (entries > kHchZoneEntries) return 3;
  if (static_cast<i64>(NMAX) < static_cast<i64>(N) + entries) return 1;
  i32 m = 0;
  // The sweep cuts shared edges out of its list, so it works on a copy and zlist stays as it is.
  for (i32 i = first; i <= last; ++i) copy[m++] = zlist[i - 1];
  f64 perimeter = 0.0;
  const PointView<f64> p(PT, LD, IX, IY);
  for (i32 i = 1; i < m; ++i) {
    const i32 a = copy[i - 1], b = copy[i];
    if (a > 0 && b > 0) perimeter += PLN_DIST(p.x(a), p.y(a), p.x(b), p.y(b));
  }
  // The step is a fortieth of a quarter of the outline's length. An outline 400 long gives 2.5,
  // which is 40 steps across a square of side 100.
  const f64 s = perimeter * 0.25 / 40.0;
  return HCH_ZONE_CHORD_MAX(PT, LD, IX, IY, N, NMAX, copy, m, r(1, z) - x0, r(2, z) - y0,
                            r(3, z) - x0, r(4, z) - y0, s, width) == 0
             ? 0
             : 3;
}

i32 hch_mean_width_moved(f64* PT, i32 LD, i32 IX, i32 IY, i32 N, i32 NMAX, const i32* zlist,
                         const i32* zparts, const f64* records, f64 x0, f64 y0, i32 nz,
                         f64& widest, f64& mean) {
  widest = 0.0;
  f64 sum = 0.0;
  for (i32 z = 1; z <= nz; ++z) {
    f64 w = 0.0;
    const i32 st =
        hch_zone_width_moved(PT, LD, IX, IY, N, NMAX, zlist, zparts, records, x0, y0, z, w);
    if (st != 0) return st;
    if (w > widest) widest = w;
    sum += w;
  }
  // mean is written only when all zones succeeded and there is at least one. After a failure
  // widest covers just the zones measured before it.
  if (nz >= 1) mean = sum / nz;
  return 0;
}

i32 hch_widest_reaching_moved(f64* PT, i32 LD, i32 IX, i32 IY, i32 N, i32 NMAX, const i32* zlist,
                              const i32* zparts, const f64* records, f64 x0, f64 y0, i32 nz,
                              f64 L1, f64 L2, f64& widest) {
  widest = 0.0;
  // A positive length is satisfied once it is at most 1.5 times the widest zone so far, and other
  // lengths ask for nothing. With L1 = 12 and L2 = 0, the search stops at the first zone 8 or more
  // wide, so the result need not be the widest of all.
  const auto reached = [&] {
    return !(L1 > 0.0 && !(L1 <= 1.5 * widest)) && !(L2 > 0.0 && !(L2 <= 1.5 * widest));
  };
  for (i32 z = 1; z <= nz && !reached(); ++z) {
    f64 w = 0.0;
    const i32 st =
        hch_zone_width_moved(PT, LD, IX, IY, N, NMAX, zlist, zparts, records, x0, y0, z, w);
    if (st != 0) return st;
    if (w > widest) widest = w;
  }
  return 0;
}

i32 HCH_ZONE_WIDTH(f64* PT, i32 LD, i32 IX, i32 IY, i32 N, i32 NMAX, const i32* zlist,
                   const i32* zparts, f64* records, i32 z, f64& width) {
  width = 0.0;
  if (N < 1) return 1;
  // The frame needs point 1, hence the test for N before it. The points return to their places
  // when it goes out of scope, after the result has been computed and the edge index destroyed.
  detail::HachureFrame frame(PT, LD, IX, IY, N);
  detail::ZoneEdgeIndex edges;  // the zone's edges for every clipped segment
  return hch_zone_width_moved(PT, LD, IX, IY, N, NMAX, zlist, zparts, records, frame.x0, frame.y0,
                              z, width);
}

i32 HCH_MEAN_WIDTH(f64* PT, i32 LD, i32 IX, i32 IY, i32 N, i32 NMAX, const i32* zlist,
                   const i32* zparts, f64* records, i32 nz, f64& widest, f64& mean) {
  widest = 0.0;
  if (N < 1 || nz < 1) return 0;
  detail::HachureFrame frame(PT, LD, IX, IY, N);
  detail::ZoneEdgeIndex edges;  // the zone's edges for every clipped segment
  return hch_mean_width_moved(PT, LD, IX, IY, N, NMAX, zlist, zparts, records, frame.x0, frame.y0,
                              nz, widest, mean);
}

// ---- searches ---------------------------------------------------------------

i32 HCH_FIRST_COMMON(const i32* L, i32 nL, const i32* Z, i32 from, i32 to) {
  for (i32 i = from; i <= to; ++i) {
    if (Z[i - 1] == 0) continue;
    for (i32 k = 0; k < nL; ++k)
      if (L[k] != 0 && L[k] == Z[i - 1]) return i;
  }
  return 0;
}

i32 HCH_LAST_COMMON(const i32* L, i32 nL, const i32* Z, i32 from, i32 to) {
  for (i32 i = to; i >= from; --i) {
    if (Z[i - 1] == 0) continue;
    for (i32 k = 0; k < nL; ++k)
      if (L[k] != 0 && L[k] == Z[i - 1]) return i;
  }
  return 0;
}

// When the match is entry 1, the closing entry m repeats it and would be found as the last one.
// With L = 5 6 and Z = 5 6 7 8 5, stopping at m - 1 gives positions 1 and 2 instead of 1 and 5.
void HCH_FIRST_LAST_VERTEX(const i32* L, i32 nL, const i32* Z, i32 m, i32& first, i32& last) {
  first = HCH_FIRST_COMMON(L, nL, Z, 1, m);
  last = 0;
  if (first == 0) return;
  last = HCH_LAST_COMMON(L, nL, Z, 1, first == 1 ? m - 1 : m);
}

namespace {

bool on_line(const PointView<const f64>& p, const i32* B, i32 nB, i32 v, f64 tol) {
  for (i32 k = 0; k < nB; ++k)
    if (B[k] == v) return true;
  // A zone point can lie on the line without being one of its entries, so after the comparison of
  // numbers each segment is tested by position. Pairs with a separator form no segment.
  for (i32 k = 1; k < nB; ++k) {
    const i32 a = B[k - 1], b = B[k];
    if (a <= 0 || b <= 0) continue;
    if (PLN_POINT_ON_SEG(p.x(v), p.y(v), p.x(a), p.y(a), p.x(b), p.y(b), tol) == 1) return true;
  }
  return false;
}

}  // namespace

i32 HCH_FIRST_ON_LINE(const f64* PT, i32 LD, i32 IX, i32 IY, const i32* B, i32 nB, const i32* Z,
                      i32 from, i32 to, f64 tol) {
  const PointView<const f64> p(PT, LD, IX, IY);
  for (i32 i = from; i <= to; ++i)
    if (Z[i - 1] > 0 && on_line(p, B, nB, Z[i - 1], tol)) return i;
  return 0;
}

i32 HCH_LAST_ON_LINE(const f64* PT, i32 LD, i32 IX, i32 IY, const i32* B, i32 nB, const i32* Z,
                     i32 from, i32 to, f64 tol) {
  const PointView<const f64> p(PT, LD, IX, IY);
  for (i32 i = to; i >= from; --i)
    if (Z[i - 1] > 0 && on_line(p, B, nB, Z[i - 1], tol)) return i;
  return 0;
}

void HCH_FAR_LINE_RUN_plain(const f64* PT, i32 LD, i32 IX, i32 IY, const i32* B, i32 nB,
                            const i32* Z, i32 m, i32& first, i32& last, f64 tol) {
  // The forward search starts at 2 because point 1 comes again as the closing entry m. With Z = 5
  // 6 7 8 5 and points 7 and 8 on the line, first is 3 and last is 4.
  first = HCH_FIRST_ON_LINE(PT, LD, IX, IY, B, nB, Z, 2, m, tol);
  last = first == 0 ? 0 : HCH_LAST_ON_LINE(PT, LD, IX, IY, B, nB, Z, 1, m, tol);
}

namespace {

// The bottom line B(1..nB) as the points of one zone Z(1..m) see it: which
// of the zone's points are entries of the line (one pass over the line
// against the zone's sorted points), and the line's segments (both
// entries 1 or more, in line order) whose boxes meet the zone's box grown
// by the point-on-segment square of half side max(tol, 1e-6): only such a
// segment can pass that test for a point of the zone. So a point lies on
// the line exactly when on_line's scan says so, and the line is read once
// a call instead of once a zone point.
class BottomLine {
 public:
  // ok_ is set only at the very end, so a failed allocation or a coordinate that is not finite
  // leaves it false and HCH_FAR_LINE_RUN falls back to the plain scan.
  BottomLine(const PointView<const f64>& p, const i32* B, i32 nB, const i32* Z, i32 m, f64 tol)
      : p_(p), B_(B), tol_(tol), points_(m), hit_(m), segs_(std::max(nB - 1, 0)) {
    if (!points_.ok() || !hit_.ok() || !segs_.ok()) return;
    // The zone's points, sorted, and their box.
    f64 xmin = 0.0, ymin = 0.0, xmax = 0.0, ymax = 0.0;
    for (i32 i = 0; i < m; ++i) {
      const i32 v = Z[i];
      if (v <= 0) continue;
      const f64 x = p.x(v), y = p.y(v);
      if (!std::isfinite(x) || !std::isfinite(y)) return;
      xmin = npoints_ == 0 ? x : std::min(xmin, x);
      xmax = npoints_ == 0 ? x : std::max(xmax, x);
      ymin = npoints_ == 0 ? y : std::min(ymin, y);
      ymax = npoints_ == 0 ? y : std::max(ymax, y);
      points_[npoints_++] = v;
    }
    // find searches by halving, so the points must be sorted, and duplicates are removed to give
    // each point a single hit_ entry.
    std::sort(points_.data(), points_.data() + npoints_);
    npoints_ = static_cast<i32>(std::unique(points_.data(), points_.data() + npoints_) - points_.data());
    for (i32 i = 0; i < npoints_; ++i) hit_[i] = 0;
    const f64 g = std::max(tol, kMinHalfSide) * kGrow;
    for (i32 k = 0; k < nB; ++k) {
      const i32 v = B[k];
      const i32 at = find(v);
      if (at >= 0) hit_[at] = 1;
      if (k == 0 || B[k - 1] <= 0 || v <= 0) continue;
      const i32 a = B[k - 1];
      // Leaves out a segment only when its box lies wholly beyond one side of the grown zone box.
      // Comparing boxes may keep a segment that no point touches, which costs time but not
      // correctness.
      if (std::max(p.x(a), p.x(v)) < xmin - g || std::min(p.x(a), p.x(v)) > xmax + g ||
          std::max(p.y(a), p.y(v)) < ymin - g || std::min(p.y(a), p.y(v)) > ymax + g)
        continue;
      segs_[nsegs_++] = k;
    }
    ok_ = true;
  }
  bool ok() const { return ok_; }
  // Meant for points of the zone given to the constructor: both the hits and the kept segments
  // were chosen for those points, so another point could be missed.
  bool on_line(i32 v) const {
    const i32 at = find(v);
    if (at >= 0 && hit_[at] != 0) return true;
    const f64 x = p_.x(v), y = p_.y(v);
    for (i32 s = 0; s < nsegs_; ++s) {
      const i32 a = B_[segs_[s] - 1], b = B_[segs_[s]];
      if (PLN_POINT_ON_SEG(x, y, p_.x(a), p_.y(a), p_.x(b), p_.y(b), tol_) == 1) return true;
    }
    return false;
  }

 private:
  static constexpr f64 kMinHalfSide = 1e-6;  // the point-on-segment square's least half side
  static constexpr f64 kGrow = 2.0;          // the square grown for rounding
  // The position of v among the zone's sorted points, -1 when it is none.
  i32 find(i32 v) const {
    if (v <= 0) return -1;
    const i32* at = std::lower_bound(points_.data(), points_.data() + npoints_, v);
    return at != points_.data() + npoints_ && *at == v ? static_cast<i32>(at - points_.data()) : -1;
  }
  PointView<const f64> p_;
  const i32* B_;
  f64 tol_;
  Scratch<i32> points_, hit_, segs_;
  i32 npoints_ = 0, nsegs_ = 0;
  bool ok_ = false;
};

}  // namespace

void HCH_FAR_LINE_RUN(const f64* PT, i32 LD, i32 IX, i32 IY, const i32* B, i32 nB, const i32* Z,
                      i32 m, i32& first, i32& last, f64 tol) {
  const PointView<const f64> p(PT, LD, IX, IY);
  const BottomLine line(p, B, nB, Z, m, tol);
  if (!line.ok()) {
    HCH_FAR_LINE_RUN_plain(PT, LD, IX, IY, B, nB, Z, m, first, last, tol);
    return;
  }
  first = last = 0;
  // Uses the same bounds as the plain version, from 2 upwards and then from m downwards, so both
  // give the same run.
  for (i32 i = 2; i <= m && first == 0; ++i)
    if (Z[i - 1] > 0 && line.on_line(Z[i - 1])) first = i;
  if (first == 0) return;
  for (i32 i = m; i >= 1 && last == 0; --i)
    if (Z[i - 1] > 0 && line.on_line(Z[i - 1])) last = i;
}

// Returns a position counted from 1, or 0 when the value is absent or the range is empty. Zeros
// are compared like other entries, unlike in HCH_FIRST_COMMON.
i32 HCH_FIND_FORWARD(i32 value, const i32* list, i32 first, i32 last) {
  for (i32 i = first; i <= last; ++i)
    if (list[i - 1] == value) return i;
  return 0;
}

i32 HCH_FIND_BACKWARD(i32 value, const i32* list, i32 first, i32 last) {
  for (i32 i = last; i >= first; --i)
    if (list[i - 1] == value) return i;
  return 0;
}

// Gives the first zone that holds both points, next to each other or not, so the order of the
// zones decides when several do. The search leaves out each zone's closing entry.
i32 HCH_SEGMENT_ZONE(i32 a, i32 b, const i32* zlist, const i32* zparts, i32 nz) {
  const Mat<const i32> zp(zparts, 2, nz);
  for (i32 z = 1; z <= nz; ++z) {
    const i32 first = zp(1, z), last = zp(2, z);
    if (HCH_FIND_FORWARD(a, zlist, first, last - 1) != 0 &&
        HCH_FIND_BACKWARD(b, zlist, first, last - 1) != 0)
      return z;
  }
  return 0;
}

void HCH_ZONE_SEGMENT_plain(const i32* V, i32 nv, i32 z, const i32* zlist, const i32* zparts,
                            i32 nz, i32& j) {
  // A list of nv vertices has nv - 1 segments, so a larger z has none. Here and when no segment
  // matches, j keeps the caller's value.
  if (z >= nv) return;
  for (i32 b = 1; b < nv; ++b) {
    if (HCH_SEGMENT_ZONE(V[b - 1], V[b], zlist, zparts, nz) == z) {
      j = b;
      return;
    }
  }
}

void HCH_ZONE_SEGMENT(const i32* V, i32 nv, i32 z, const i32* zlist, const i32* zparts, i32 nz,
                      i32& j) {
  if (z >= nv) return;
  // A segment names zone z only when both its vertices lie in zone z (its
  // range first..last - 1) and no earlier zone holds both. The candidates
  // come from one pass over V against zone z's sorted entries; then each
  // earlier zone is read once, striking out the candidates it holds. The
  // first candidate left is the one the plain search meets first.
  const Mat<const i32> zp(zparts, 2, nz);
  const i32 first = zp(1, z);
  // The closing entry is left out, as in HCH_SEGMENT_ZONE, and an empty or reversed range counts
  // as length 0.
  const i64 len = std::max<i64>(static_cast<i64>(zp(2, z)) - first, 0);
  Scratch<i32> own(len), cand(static_cast<i64>(nv) - 1);
  if (!own.ok() || !cand.ok()) {
    HCH_ZONE_SEGMENT_plain(V, nv, z, zlist, zparts, nz, j);
    return;
  }
  i32* o = own.data();
  for (i64 i = 0; i < len; ++i) o[i] = zlist[first - 1 + i];
  std::sort(o, o + len);
  const auto in_own = [&](i32 v) { return std::binary_search(o, o + len, v); };
  i32 ncand = 0;
  for (i32 b = 1; b < nv; ++b)
    if (in_own(V[b - 1]) && in_own(V[b])) cand[ncand++] = b;
  // With V = 1 2 3 and z = 2 holding all three points, the candidates are 1 and 2. If zone 1 holds
  // points 1 and 2 but not 3, candidate 1 is struck out and j becomes 2.
  for (i32 k = 1; k < z && ncand > 0; ++k) {
    const i32 f = zp(1, k), l = zp(2, k);
    if (l - 1 < f) continue;
    i32 kept = 0;
    for (i32 c = 0; c < ncand; ++c) {
      const i32 b = cand[c];
      if (HCH_FIND_FORWARD(V[b - 1], zlist, f, l - 1) != 0 &&
          HCH_FIND_BACKWARD(V[b], zlist, f, l - 1) != 0)
        continue;
      // The survivors are moved up in their old order, so cand[0] stays the lowest segment number.
      cand[kept++] = b;
    }
    ncand = kept;
  }
  if (ncand > 0) j = cand[0];
}

}  // namespace tarvik
