// Extra lines clipped to the strip outline and lengthened to reach it.
#include "surface/strips/extra_lines.hpp"

#include <algorithm>

#include "overlay/overlay.hpp"
#include "planar/planar.hpp"
#include "surface/strips/prepare.hpp"

namespace tarvik {

namespace {
i32 g_extra_parts[2 * kStripExtraLines];
// A table of its own, because STP_KEEP_PARTS_WITH runs inside the loop of STP_EXTRA_POINTS that
// still reads g_extra_parts.
i32 g_keep_parts[2 * kStripKeepParts];

// A new point on the ray from point a through point b at kStripLengthen
// from a, with the height of b; false when the table is full.
bool lengthen(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32& N, i32 NMAX, i32 a, i32 b, i32& k) {
  if (N >= NMAX) return false;
  const PointView<f64> p(PT, LD, IX, IY, IZ);
  k = N + 1;
  f64 x = 0, y = 0;
  PLN_POINT_ALONG(p.x(a), p.y(a), p.x(b), p.y(b), kStripLengthen, x, y);
  p.x(k) = x;
  p.y(k) = y;
  if (IZ > 0) p.z(k) = p.z(b);
  N = k;
  return true;
}
}  // namespace

i32 STP_EXTRA_POINTS(const f64* XP, i32 NXP, f64 TOL, f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ,
                     i32& N, i32 NMAX, i32* IXP, i32& NIXP, i32 MIXP, i32* IB, i32& NIB, i32 MIB,
                     i32* W) {
  NIXP = 0;
  if (NIB == 0 || NXP == 0) return 0;
  i32 st = 0;
  STP_ADD_EXTRA_POINTS(PT, LD, IX, IY, IZ, N, NMAX, XP, NXP, IXP, NIXP, MIXP, TOL, st);
  if (st != 0) return st == 1 ? 1 : 4;
  st = STP_CLIP_TO_OUTLINE(PT, LD, IX, IY, IZ, N, NMAX, IB, NIB, MIB, IXP, NIXP, MIXP, TOL);
  if (st != 0) return st == 1 ? 1 : (st == 2 ? 4 : 5);
  if (NIXP == 0) return 0;
  OVL_DROP_ZERO_SEGS(IXP, NIXP, PT, LD, IX, IY, TOL);
  if (NIXP == 0) return 0;
  i32 nparts = 0, flag = 0;
  LST_SPLIT_PARTS(IXP, NIXP, g_extra_parts, nparts, kStripExtraLines, flag);
  if (flag != 0) return 7;
  const Mat<i32> parts(g_extra_parts, 2, kStripExtraLines);
  for (i32 j = 1; j <= nparts; ++j) {
    const i32 u = parts(1, j), t = parts(2, j);
    // The line has t - u + 1 entries, so at most MIXP of them pass on to the copy in W.
    if (t - u >= MIXP) return 7;
    if (t - u < 1) continue;  // a single point reaches nothing
    i32 k = t - u + 1;
    std::copy(IXP + u - 1, IXP + t, W);
    bool lengthened = false;
    i32 pos = 0;
    // The clip gave the outline its meeting points with the lines, so an end that is missing from
    // IB is an open end.
    LST_FIND(W[0], IB, NIB, pos);
    if (pos == 0) {
      i32 q = 0;
      if (k >= MIXP) return 5;
      // The distance counts from the neighbour W[1], not from the open end: with W[1] at x = 10
      // and W[0] at x = 4 on a level line the new point lands at x = 10 - 1000 = -990.
      if (!lengthen(PT, LD, IX, IY, IZ, N, NMAX, W[1], W[0], q)) return 1;
      LST_INSERT_ROW(W, 1, k, 1);
      W[0] = q;
      lengthened = true;
    }
    i32 v = W[k - 1];
    LST_FIND(W[k - 1], IB, NIB, pos);
    if (pos == 0) {
      i32 q = 0;
      // The vertex before the open end identifies the piece to keep. For a line p, q open at both
      // ends W is now new, p, q, so v becomes p.
      v = W[k - 2];
      if (k >= MIXP) return 5;
      if (!lengthen(PT, LD, IX, IY, IZ, N, NMAX, W[k - 2], W[k - 1], q)) return 1;
      W[k++] = q;
      lengthened = true;
    }
    if (!lengthened) continue;
    st = STP_CLIP_TO_OUTLINE(PT, LD, IX, IY, IZ, N, NMAX, IB, NIB, MIB, W, k, MIXP, TOL);
    // The codes differ from those of the first clip: a full list gives 5 here instead of 4, a full
    // outline or clip 7 instead of 5.
    if (st != 0) return st == 1 ? 1 : (st == 2 ? 5 : 7);
    STP_KEEP_PARTS_WITH(W, k, v);
    // The view parts looks into g_extra_parts, which the copy receives too, so positions changed
    // there are what the next pass reads.
    LST_SEG_COPY_IN(g_extra_parts, nparts, j, IXP, NIXP, MIXP, W, k, flag);
    if (flag != 0) return 4;
  }
  return 0;
}

i32 STP_CLIP_TO_OUTLINE(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32& N, i32 NMAX, i32* IB,
                        i32& NIB, i32 MIB, i32* L, i32& NL, i32 ML, f64 TOL) {
  i32 st = 0;
  OVL_NODE_WITH_TABLE(PT, LD, IX, IY, IZ, N, NMAX, L, NL, ML, IB, NIB, MIB, st, TOL);
  if (st != 0) return st == 3 ? 1 : (st == 1 ? 2 : 3);
  i32 flag = 0;
  // After the noding the crossings are vertices of both lists, so the clip can choose between
  // whole pieces.
  PIP_CLIP_POLYLINE(PT, LD, IX, IY, IB, NIB, L, NL, ML, flag);
  return flag != 0 ? 3 : 0;
}

void STP_KEEP_PARTS_WITH(i32* L, i32& NL, i32 v) {
  i32 nparts = 0, flag = 0;
  LST_SPLIT_PARTS(L, NL, g_keep_parts, nparts, kStripKeepParts, flag);
  if (flag != 0 || nparts <= 1) return;
  const Mat<const i32> parts(g_keep_parts, 2, kStripKeepParts);
  for (i32 j = 1; j <= nparts; ++j) {
    const i32 first = parts(1, j), last = parts(2, j);
    if (last < first) continue;
    i32 pos = 0;
    LST_FIND_FROM(v, L, first, last, pos);
    // Negating keeps the positions in the parts table valid until the loop ends; the marked
    // entries are then dropped in one pass.
    if (pos == 0)
      for (i32 i = first; i <= last; ++i) L[i - 1] = -L[i - 1];
  }
  LST_DROP_NEGATIVE(L, NL);
  LST_DROP_SINGLE_PARTS(L, NL);
}

}  // namespace tarvik
