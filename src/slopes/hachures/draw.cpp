#include "slopes/hachures/draw.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "base/table_view.hpp"
#include "planar/planar.hpp"
#include "alignment/kernel/kernel.hpp"
#include "slopes/hachures/arc.hpp"
#include "slopes/hachures/corner.hpp"
#include "slopes/hachures/frame.hpp"
#include "slopes/hachures/zone_edges.hpp"
#include "slopes/hachures/strip.hpp"

namespace tarvik {

namespace {

i32 abs_kind(i32 k) { return k == INT32_MIN ? INT32_MAX : std::abs(k); }

// Moves the strokes of S(1..n) back by (x0, y0).
void move_back(f64* S, i32 n, f64 x0, f64 y0) {
  const Mat<f64> s(S, 4, n);
  for (i32 i = 1; i <= n; ++i) {
    s(1, i) += x0;
    s(2, i) += y0;
    s(3, i) += x0;
    s(4, i) += y0;
  }
}

// The lengths by their kinds and the reference widths, clamped.
void scale_lengths(f64& L1, i32 kind1, f64& L2, i32 kind2, f64 wmax, f64 wmean, f64& ref1) {
  const i32 k1 = abs_kind(kind1), k2 = abs_kind(kind2);
  if (L1 < 0.0 && (k1 == 2 || k1 == 3)) L1 = std::fabs(L1) * wmax / 100.0;
  if (L1 < 0.0 && k1 >= 4) L1 = std::fabs(L1) * wmean / 100.0;
  ref1 = k1 >= 4 ? wmean : wmax;
  if (L2 < 0.0) {
    if (k2 == 2) L2 = std::fabs(L2) * ref1 / 100.0;
    else if (k2 == 3) L2 = std::fabs(L2) * wmax / 100.0;
    else if (k2 >= 4) L2 = std::fabs(L2) * wmean / 100.0;
  }
  for (f64* L : {&L1, &L2}) {
    if (*L > 0.0) *L = std::min(*L, 1.5 * wmax);
    if (*L < 0.0) *L = std::max(*L, -100.0);
  }
}

}  // namespace

i32 HCH_DRAW(f64* PT, i32 LD, i32 IX, i32 IY, i32 N, i32 NMAX, f64 step, i32 mode, f64 L1,
             i32 kind1, f64 L2, i32 kind2, i32 endh, f64 scale, i32 endstrokes, const i32* zlist,
             const i32* zparts, f64* records, i32 z, i32 nz, const i32* top, i32 ntop,
             i32* bottom, i32 nbottom, const i32* V, i32 nv, const f64* codes, f64* S1, i32& n1,
             i32 cap1, f64* S2, i32& n2, i32 cap2) {
  if (mode == 20 || mode == -20)
    return HCH_DOUBLE_RUN(PT, LD, IX, IY, N, NMAX, step, mode, L1, kind1, L2, kind2, endh, scale,
                          endstrokes, zlist, zparts, records, z, nz, top, ntop, bottom, nbottom, V,
                          nv, codes, S1, n1, cap1, S2, n2, cap2);
  n1 = n2 = 0;
  if (ntop == 0 || nbottom == 0) return 0;
  if (L1 == 0.0 && L2 == 0.0) return 0;
  if (N < 1 || z < 1 || z > nz) return 0;
  if (L1 > 0.0) L1 *= scale;
  if (L2 > 0.0) L2 *= scale;
  step *= scale;
  if (mode < 0) endh = 2;
  const i32 c1 = kind1 < 0 ? -cap1 : cap1, c2 = kind1 < 0 ? -cap2 : cap2;

  detail::HachureFrame frame(PT, LD, IX, IY, N);
  detail::ZoneEdgeIndex edges;  // the zone's edges for every clipped segment
  const f64 x0 = frame.x0, y0 = frame.y0;
  f64 own = 0.0;
  if (hch_zone_width_moved(PT, LD, IX, IY, N, NMAX, zlist, zparts, records, x0, y0, z, own) != 0)
    return 4;
  // The widths of the set. A percentage of the widest or the mean zone
  // reads every zone's width (a zone that cannot be measured ends the
  // survey, and the mean is then the widest of the zones before it).
  // Otherwise the widths only clamp positive lengths to 1.5 times the
  // widest zone: the zones are measured in order until the widest so far
  // leaves both lengths unclamped or one cannot be measured, since the
  // widest only grows and no later zone can change the clamp.
  f64 wmax = 0.0, wmean = 0.0;
  if ((L1 < 0.0 && abs_kind(kind1) >= 2) || (L2 < 0.0 && abs_kind(kind2) >= 2)) {
    if (hch_mean_width_moved(PT, LD, IX, IY, N, NMAX, zlist, zparts, records, x0, y0, nz, wmax,
                             wmean) != 0)
      wmean = wmax;
  } else if (L1 > 0.0 || L2 > 0.0) {
    hch_widest_reaching_moved(PT, LD, IX, IY, N, NMAX, zlist, zparts, records, x0, y0, nz, L1, L2,
                              wmax);
    wmean = wmax;
  }
  f64 ref = 0.0;
  scale_lengths(L1, kind1, L2, kind2, wmax, wmean, ref);

  // The zone's entries (none for a fan's negative last position), cleaned.
  static i32 Z[kHchZoneEntries + kHchCutRoom];
  const Mat<const i32> zp(zparts, 2, nz);
  i32 m = 0;
  for (i32 i = zp(1, z); i <= zp(2, z); ++i) Z[m++] = zlist[i - 1];
  CHAIN_SPLIT_REPEATS(Z, m);
  // The drawn zone's record in the moved frame.
  const Mat<const f64> rec(records, 4, nz);
  const f64 record[4] = {rec(1, z) - x0, rec(2, z) - y0, rec(3, z) - x0, rec(4, z) - y0};

  i32 tf = 0, tl = 0, bf = 0, bl = 0;
  HCH_FIRST_LAST_VERTEX(top, ntop, Z, m, tf, tl);
  HCH_FAR_LINE_RUN(PT, LD, IX, IY, bottom, nbottom, Z, m, bf, bl, kHchFarLineTol);
  if (bf > 0 && nbottom >= 2 && bottom[0] == bottom[nbottom - 1]) {
    i32 pos = 0;
    LST_FIND_FROM(Z[bf - 1], bottom, 1, nbottom, pos);
    if (pos >= 2) {
      LST_ROTATE_RANGE(bottom, 1, nbottom, pos);
      HCH_FAR_LINE_RUN(PT, LD, IX, IY, bottom, nbottom, Z, m, bf, bl, kHchFarLineTol);
    }
  }

  // Modes in which no stroke can be placed: 4 draws none, and in mode 2
  // every stroke takes L1 or L2, which the clamp to the widest zone may
  // have made 0 (a length of 0 places nothing). The zone's sweep would clip
  // each of its rays, up to kHchMaxRays of them, to place nothing; its
  // statuses do not reach the result.
  const bool none = mode == 4 || mode == -4;
  if (none || ((mode == 2 || mode == -2) && L1 == 0.0 && L2 == 0.0)) return 0;

  i32 j = z;
  HCH_ZONE_SEGMENT(V, nv, z, zlist, zparts, nz, j);
  i32 status = 0;
  if (zp(2, z) < 0) {
    if (mode >= 1)
      HCH_APEX_FAN(PT, LD, IX, IY, N, NMAX, step, mode, L1, L2, ref, 2, zlist, zparts, record, z,
                   bottom, nbottom, S1, n1, c1, S2, n2, c2, status);
  } else if (j >= 1 && j <= nv) {
    const f64 c = codes[j - 1];
    if (std::fabs(c) > kHchStraightCode) {
      static f64 SP[2 * kHchStartPoints];
      i32 count = 0, flag = 0;
      f64 scratch = 0.0, Mx = 0.0, My = 0.0, ux = 0.0, uy = 0.0;
      HCH_STRAIGHT_SETUP(PT, LD, IX, IY, V, nv, Z, m, scratch, step, SP, count, kHchStartPoints,
                         Mx, My, flag, status, ux, uy);
      if (status == 0 && flag == 1)
        HCH_STRIP_STROKES_TOWARD(PT, LD, IX, IY, N, NMAX, Z, m, bf, bl, mode, L1, L2, ref, 2, SP,
                                 count, Mx, My, S1, n1, c1, S2, n2, c2, status);
      else if (status == 0)
        HCH_STRIP_STROKES_AWAY(PT, LD, IX, IY, N, NMAX, Z, m, bf, bl, mode, L1, L2, ref, 2, SP,
                               count, Mx, My, S1, n1, c1, S2, n2, c2, status, flag, ux, uy);
    } else if (std::fabs(c) < kHchCornerCodeTol) {
      HCH_CORNER_FAN_STROKES(PT, LD, IX, IY, N, NMAX, Z, m, tf, tl, bf, bl, step, mode, L1, L2,
                             ref, endh, record, S1, n1, c1, S2, n2, c2, status);
      if (status == 0 && (mode == 2 || mode == 3) && endstrokes > 0)
        HCH_END_STROKES(PT, LD, IX, IY, step, kHchEndFactor, mode, zlist, zparts, z, codes, nv,
                        S1, n1, S2, n2);
    } else if (std::fabs(c) > 0.0 && j < nv && V[j - 1] >= 1 && V[j] >= 1) {
      const PointView<const f64> p(PT, LD, IX, IY);
      f64 cx = 0.0, cy = 0.0, r = 0.0, xs = 0.0, ys = 0.0, xe = 0.0, ye = 0.0;
      CIR_ARC_FROM_BULGE(p.x(V[j - 1]), p.y(V[j - 1]), p.x(V[j]), p.y(V[j]), c, cx, cy, r, xs, ys,
                         xe, ye);
      f64 midx = 0.5 * (xs + xe), midy = 0.5 * (ys + ye);
      CIR_ARC_MIDPOINT(cx, cy, xs, ys, xe, ye, midx, midy);
      i32 side = 0;
      HCH_ARC_SIDE(PT, LD, IX, IY, N, NMAX, Z, m, cx, cy, midx, midy, side, status);
      if (status == 0 && side == 1)
        HCH_ARC_ZONE_STROKES_REV(PT, LD, IX, IY, N, NMAX, Z, m, tf, tl, bf, bl, mode, L1, L2, ref,
                                 step, endh, midx, midy, cx, cy, S1, n1, c1, S2, n2, c2, status);
      else if (status == 0)
        HCH_ARC_ZONE_STROKES(PT, LD, IX, IY, N, NMAX, Z, m, tf, tl, bf, bl, mode, L1, L2, ref, step,
                             endh, midx, midy, cx, cy, S1, n1, c1, S2, n2, c2, status);
    }
  }
  move_back(S1, n1, x0, y0);
  move_back(S2, n2, x0, y0);
  return 0;
}

// ---- every third stroke long ----------------------------------------------

void HCH_FIRST_COMMON_START(const f64* A, i32 nA, f64 tol, const f64* D, i32 nD, i32& i, i32& j) {
  i = j = 0;
  const Mat<const f64> a(A, 4, nA), d(D, 4, nD);
  for (i32 q = 1; q <= nD; ++q)
    for (i32 p = 1; p <= nA; ++p)
      if (PLN_SAME_POINT(a(1, p), a(2, p), d(1, q), d(2, q), tol, tol) == 1) {
        i = p;
        j = q;
        return;
      }
}

void HCH_MARK_EVERY_THIRD(f64* S, i32 start, i32 count, i32 row, f64 marker) {
  (void)row;
  const Mat<f64> s(S, 4, count);
  for (i32 k = std::max(start, 1); k <= count; k += 3) s(4, k) = marker;
}

void HCH_KEEP_EVERY_THIRD(f64* S, i32 start, i32 count, i32 row, f64 marker) {
  (void)row;
  const Mat<f64> s(S, 4, count);
  const i32 keep = start == 0 ? 3 : start;
  for (i32 k = 1; k <= count; ++k)
    if (((k - keep) % 3 + 3) % 3 != 0) s(4, k) = marker;
}

void HCH_DELETE_ROW(f64* S, i32 rows, i32& count, i32 row) {
  const Mat<f64> s(S, rows, count);
  for (i32 k = row; k < count; ++k)
    for (i32 r = 1; r <= rows; ++r) s(r, k) = s(r, k + 1);
  --count;
}

void HCH_DROP_MARKED(f64* S, i32& count) {
  // One pass that keeps the order: the same as deleting the marked strokes
  // one by one.
  const Mat<f64> s(S, 4, count);
  i32 kept = 0;
  for (i32 k = 1; k <= count; ++k) {
    if (s(4, k) < kHchDroppedBelow) continue;
    ++kept;
    if (kept != k)
      for (i32 r = 1; r <= 4; ++r) s(r, kept) = s(r, k);
  }
  count = kept;
}

i32 HCH_DOUBLE_RUN(f64* PT, i32 LD, i32 IX, i32 IY, i32 N, i32 NMAX, f64 step, i32 mode, f64 L1,
                   i32 kind1, f64 L2, i32 kind2, i32 endh, f64 scale, i32 endstrokes,
                   const i32* zlist, const i32* zparts, f64* records, i32 z, i32 nz,
                   const i32* top, i32 ntop, i32* bottom, i32 nbottom, const i32* V, i32 nv,
                   const f64* codes, f64* S1, i32& n1, i32 cap1, f64* S2, i32& n2, i32 cap2) {
  if (mode != 20 && mode != -20) return 0;
  // Both counts are set, also when the first run fails.
  n1 = n2 = 0;
  static f64 scratch[4 * kHchScratchStrokes];
  i32 ns = 0;
  const f64 h = step * 0.5;
  const i32 run_mode = mode < 0 ? -2 : 2;
  const f64 Ls = L2 < 0.0 ? std::fabs(L2) * L1 / 100.0 : L2;
  i32 rc = HCH_DRAW(PT, LD, IX, IY, N, NMAX, h, run_mode, Ls, kind1, 0.0, kind2, endh, scale,
                    endstrokes, zlist, zparts, records, z, nz, top, ntop, bottom, nbottom, V, nv,
                    codes, S1, n1, cap1, scratch, ns, kHchScratchStrokes);
  if (rc != 0) return rc;
  rc = HCH_DRAW(PT, LD, IX, IY, N, NMAX, h, run_mode, L1, kind2, 0.0, kind1, endh, scale,
                endstrokes, zlist, zparts, records, z, nz, top, ntop, bottom, nbottom, V, nv, codes,
                S2, n2, cap2, scratch, ns, kHchScratchStrokes);
  if (rc != 0) return rc;
  i32 i = 0, j = 0;
  HCH_FIRST_COMMON_START(S1, n1, h / 10.0, S2, n2, j, i);
  HCH_MARK_EVERY_THIRD(S1, 1, n1, 2, kHchDroppedY);
  HCH_KEEP_EVERY_THIRD(S2, i, n2, 2, kHchDroppedY);
  HCH_DROP_MARKED(S2, n2);
  HCH_DROP_MARKED(S1, n1);
  return 0;
}

}  // namespace tarvik
