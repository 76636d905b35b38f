// Small helpers the strip builders share: closed lists, the validity checks
// of two prepared lines, and the ear clipping of a list of rings within the
// triangle table's capacity.
#pragma once

#include <algorithm>

#include "planar/planar.hpp"
#include "surface/surface.hpp"
#include "tin/tin.hpp"

namespace tarvik::detail {

// A list is closed when its first entry comes again at its end (a list of
// one entry is a point, not a ring).
inline bool strip_closed(const i32* list, i32 count) {
  return count >= 2 && list[0] == list[count - 1];
}

// The checks of two prepared lines that every strip builder runs first: a
// proper self-crossing of line 2 (-3), then of line 1 (-4); 0 when neither.
inline i32 strip_cross_checks(const f64* PT, i32 LD, i32 IX, i32 IY, const i32* IL1, i32 NIL1,
                              const i32* IL2, i32 NIL2) {
  i32 flag = 0;
  RING_SELF_CROSS(PT, LD, IX, IY, IL2, NIL2, flag);
  if (flag != 0) return -3;
  RING_SELF_CROSS(PT, LD, IX, IY, IL1, NIL1, flag);
  if (flag != 0) return -4;
  return 0;
}

// The midpoint of the first edge of a closed list, when it has one.
inline bool strip_first_mid(const f64* PT, i32 LD, i32 IX, i32 IY, const i32* L, i32 n, f64& x,
                            f64& y) {
  if (n < 2 || L[0] < 1 || L[1] < 1) return false;
  const PointView<const f64> p(PT, LD, IX, IY);
  x = (p.x(L[0]) + p.x(L[1])) / 2.0;
  y = (p.y(L[0]) + p.y(L[1])) / 2.0;
  return true;
}

// The checks of closed lines: a closed line (line 2 first) whose area is 0
// within 0.001 gives -1; two closed lines of which neither holds the
// midpoint of the other's first edge give -2 (on the boundary counts as
// inside); 0 otherwise.
inline i32 strip_closed_checks(const f64* PT, i32 LD, i32 IX, i32 IY, const i32* IL1, i32 NIL1,
                               const i32* IL2, i32 NIL2, f64 TOL) {
  const bool c1 = strip_closed(IL1, NIL1), c2 = strip_closed(IL2, NIL2);
  if (c2 && PLN_EQ_TOL(RING_AREA_PARTS(PT, LD, IX, IY, IL2, 1, NIL2), 0.0, f32(0.001f)) != 0)
    return -1;
  if (c1 && PLN_EQ_TOL(RING_AREA_PARTS(PT, LD, IX, IY, IL1, 1, NIL1), 0.0, f32(0.001f)) != 0)
    return -1;
  if (c1 && c2) {
    f64 x = 0, y = 0;
    i32 in2 = 1, in1 = 1;
    if (strip_first_mid(PT, LD, IX, IY, IL2, NIL2, x, y))
      in2 = PIP_RING(IL1, 1, NIL1, PT, LD, IX, IY, x, y, TOL);
    if (strip_first_mid(PT, LD, IX, IY, IL1, NIL1, x, y))
      in1 = PIP_RING(IL2, 1, NIL2, PT, LD, IX, IY, x, y, TOL);
    if (in2 == 0 && in1 == 0) return -2;
  }
  return 0;
}

// Ear clipping of every closed part (four entries or more) of R(1..NR), each
// ring by itself, copied into W (room for its length) and cut there; parts
// that are not closed enclose nothing and are passed over. The triangles are
// appended after NT; false, with the rings before it triangulated, when a
// ring could need more triangles than NTMAX leaves room for.
inline bool strip_clip_rings(const f64* PT, i32 LD, i32 IX, i32 IY, const i32* R, i32 NR, i32* W,
                             i32* T, i32& NT, i32 NTMAX, f64 TOL) {
  i32 i = 1;
  while (i <= NR) {
    if (R[i - 1] == 0) {
      ++i;
      continue;
    }
    i32 last = i;
    while (last < NR && R[last] != 0) ++last;  // R[last] is entry last + 1
    const i32 len = last - i + 1;
    if (len >= 4 && R[i - 1] == R[last - 1]) {
      if (static_cast<i64>(NT) + (len - 3) > NTMAX) return false;
      std::copy(R + i - 1, R + last, W);
      i32 nw = len;
      TIN_EAR_CLIP_POLYGON(PT, LD, IX, IY, W, nw, T, NT, TOL);
    }
    i = last + 1;
  }
  return true;
}

}  // namespace tarvik::detail
