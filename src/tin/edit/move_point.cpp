// Moving one vertex of a TIN.
//
// The move is checked on every triangle that holds the vertex: each must
// stay clockwise with a non-zero area, and neither of its two edges at the
// vertex may meet an outline edge of the TIN that does not end at one of
// its ends. A refused move writes the old coordinates back exactly.
#include "tin/edit/move_point.hpp"

#include "tin/edit/tri_edit.hpp"

namespace tarvik {

void TIN_STAR_EDGE_VS_BORDER(const f64* PT, i32 LD, i32 IX, i32 IY, const i32* T, const i32* NB,
                             i32 NT, i32 s, i32 e, i32& flag) {
  flag = 0;
  if (NT <= 0) return;
  const PointView<const f64> p(PT, LD, IX, IY);
  const Mat<const i32> t(T, 3, NT);
  const Mat<const i32> nb(NB, 3, NT);
  for (i32 u = 1; u <= NT; ++u) {
    for (i32 j = 1; j <= 3; ++j) {
      if (nb(j, u) != 0) continue;
      const i32 d = t(j % 3 + 1, u), f = t((j + 1) % 3 + 1, u);
      if (d == s || d == e || f == s || f == e) continue;
      i32 code = 0;
      f64 x = 0.0, y = 0.0;
      TIN_SEGMENTS_CROSS(p.x(d), p.y(d), p.x(f), p.y(f), p.x(s), p.y(s), p.x(e), p.y(e), code, x,
                         y);
      if (code != 0) {
        flag = 1;
        return;
      }
    }
  }
}

i32 TIN_MOVE_POINT(f64* PT, i32 LD, i32 IX, i32 IY, const i32* T, const i32* NB, i32 NT, i32 v,
                   f64 x, f64 y) {
  const PointView<f64> p(PT, LD, IX, IY);
  const f64 x0 = p.x(v), y0 = p.y(v);
  p.x(v) = x;
  p.y(v) = y;
  if (NT <= 0) return 0;
  const Mat<const i32> t(T, 3, NT);
  // Every triangle of the star is checked, however many there are.
  bool refused = false;
  for (i32 k = 1; k <= NT && !refused; ++k) {
    i32 slot = 0;
    for (i32 s = 1; s <= 3; ++s)
      if (t(s, k) == v && slot == 0) slot = s;
    if (slot == 0) continue;
    if (TIN_TRI_AREA(PT, LD, IX, IY, T, k) >= 0.0) {
      refused = true;
      break;
    }
    const i32 a = t(slot % 3 + 1, k), b = t((slot + 1) % 3 + 1, k);
    i32 flag = 0;
    TIN_STAR_EDGE_VS_BORDER(PT, LD, IX, IY, T, NB, NT, v, a, flag);
    if (flag == 0) TIN_STAR_EDGE_VS_BORDER(PT, LD, IX, IY, T, NB, NT, b, v, flag);
    refused = flag != 0;
  }
  if (!refused) return 0;
  p.x(v) = x0;
  p.y(v) = y0;
  return 1;
}

}  // namespace tarvik
