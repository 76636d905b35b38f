// The slot after and before slot k (1, 2, 3) of a triangle, turning round,
// the slot of a vertex, and the swap of a diagonal. Private to the tin
// folder.
#pragma once

#include "base/table_view.hpp"

namespace tarvik::detail {

inline i32 slot_next(i32 k) { return k == 3 ? 1 : k + 1; }
inline i32 slot_prev(i32 k) { return k == 1 ? 3 : k - 1; }

// The first slot of triangle t of t3 holding vertex v (0 when none).
inline i32 slot_of(const Mat<const i32>& t3, i32 t, i32 v) {
  for (i32 k = 1; k <= 3; ++k)
    if (t3(k, t) == v) return k;
  return 0;
}

// The swap of the diagonal shared by t and u, t holding it opposite slot c
// and u opposite slot s: t = (P1, P2, P3) in slots c, c+1, c+2 and
// u = (P4, P3, P2) in slots s, s+1, s+2 become t = (P1, P4, P3) and
// u = (P4, P1, P2), and the links across P4-P3 and P1-P2 move with their
// sides: relink(w, old_t, new_t) points the link of the triangle w across
// such a side (0 where there is none) from old_t to new_t.
template <class Relink>
inline void swap_diagonal(const Mat<i32>& t3, const Mat<i32>& nb, i32 t, i32 c, i32 u, i32 s,
                          Relink relink) {
  const i32 c1 = slot_next(c);
  const i32 c2 = slot_prev(c);
  const i32 s1 = slot_next(s);
  const i32 s2 = slot_prev(s);
  const i32 P1 = t3(c, t);
  const i32 P4 = t3(s, u);
  const i32 w1 = nb(s2, u);  // across P4-P3, moves to t
  const i32 w2 = nb(c2, t);  // across P1-P2, moves to u
  t3(c1, t) = P4;
  t3(s1, u) = P1;
  nb(c, t) = w1;
  relink(w1, u, t);
  nb(c2, t) = u;
  nb(s2, u) = t;
  nb(s, u) = w2;
  relink(w2, t, u);
}

}  // namespace tarvik::detail
