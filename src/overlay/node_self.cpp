// Noding of one index list against itself: every place where the polyline
// crosses, touches or runs back over itself becomes a vertex shared by all
// segments concerned.
#include "overlay/node_self.hpp"

#include <cstdint>

#include "overlay/list_edit.hpp"
#include "overlay/overlay.hpp"
#include "planar/planar.hpp"

namespace tarvik {

namespace {

using detail::crossing_height;
using detail::has_room;
using detail::insert_after;
using detail::insert_if_room;
using detail::insert_two_if_room;

}  // namespace

void OVL_NODE_SELF_INSERT(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32& N, i32 NMAX, f64 x, f64 y,
                          i32* list, i32& pos1, i32& count, i32 capacity, i32& pos2, i32& status,
                          i32 code) {
  const Vec<i32> L(list, capacity);
  const i32 a1 = L(pos1), a2 = L(pos1 + 1);
  const i32 b1 = L(pos2), b2 = L(pos2 + 1);
  status = 0;
  switch (code) {
    case 10: {
      if (!has_room(count, capacity, 2)) {
        status = 1;
        return;
      }
      if (N >= NMAX) {
        status = 3;
        return;
      }
      const Mat<f64> P(PT, LD, NMAX);
      const i32 p = N + 1;
      P(IX, p) = x;
      P(IY, p) = y;
      if (IZ >= 1) P(IZ, p) = crossing_height(P, IX, IY, IZ, a1, a2, b1, b2, x, y);
      N = p;
      insert_after(list, count, capacity, pos1, p);
      // Segment 2 has moved up by the entry just inserted.
      insert_after(list, count, capacity, pos2 + 1, p);
      pos1 -= 1;
      pos2 += 3;
      return;
    }
    case 1:
    case 2:
      if (!insert_if_room(list, count, capacity, pos2, code == 1 ? a1 : a2)) {
        status = 1;
        return;
      }
      pos2 += 2;
      return;
    case 3:
    case 4:
      if (!insert_if_room(list, count, capacity, pos1, code == 3 ? b1 : b2)) {
        status = 1;
        return;
      }
      pos1 -= 1;
      pos2 += 1;
      return;
    case 0:
    case 13:
    case 14:
    case 23:
    case 24:
      pos2 += 1;
      return;
    default:
      status = -1;
      return;
  }
}

void OVL_NODE_SELF_OVERLAP(i32* list, i32& pos1, i32& count, i32 capacity, i32& pos2, i32& status,
                           i32 code) {
  const Vec<i32> L(list, capacity);
  const i32 a1 = L(pos1), a2 = L(pos1 + 1);
  const i32 b1 = L(pos2), b2 = L(pos2 + 1);
  status = 0;

  // One end into segment 1 (after pos1), which moves segment 2 up by one.
  auto one_into_1 = [&](i32 v, i32 dpos2) {
    if (!insert_if_room(list, count, capacity, pos1, v)) {
      status = 1;
      return;
    }
    pos1 -= 1;
    pos2 += dpos2;
  };
  // One end into segment 2 (after pos2).
  auto one_into_2 = [&](i32 v) {
    if (!insert_if_room(list, count, capacity, pos2, v)) {
      status = 1;
      return;
    }
    pos2 += 2;
  };
  // Two ends into segment 1, in chain order.
  auto two_into_1 = [&](i32 v, i32 w) {
    if (!insert_two_if_room(list, count, capacity, pos1, v, w)) {
      status = 1;
      return;
    }
    pos1 -= 1;
    pos2 += 2;
  };
  // Two ends into segment 2, in chain order.
  auto two_into_2 = [&](i32 v, i32 w) {
    if (!insert_two_if_room(list, count, capacity, pos2, v, w)) {
      status = 1;
      return;
    }
    pos2 += 3;
  };
  // A partial overlap: one end into each segment, segment 1 first; a list
  // that fills after the first insertion stops there.
  auto one_into_each = [&](i32 v, i32 w) {
    // Segment 2's start stands at pos2 + 1 once segment 1 has its entry.
    if (!insert_if_room(list, count, capacity, pos1, v) ||
        !insert_if_room(list, count, capacity, pos2 + 1, w)) {
      status = 1;
      return;
    }
    pos1 -= 1;
    pos2 += 3;
  };

  switch (code) {
    case -5:
    case -6:
    case -10:
    case -20:
    case -30:
    case -40:
      pos2 += 1;
      return;
    case -11:
    case -31:
      one_into_1(b2, 2);
      return;
    case -21:
      one_into_1(b1, 2);
      return;
    case -42:
      one_into_1(b1, 1);
      return;
    case -12:
    case -41:
      one_into_2(a2);
      return;
    case -22:
    case -32:
      one_into_2(a1);
      return;
    case -15:
      two_into_1(b1, b2);
      return;
    case -16:
      two_into_1(b2, b1);
      return;
    case -25:
      two_into_2(a1, a2);
      return;
    case -26:
      two_into_2(a2, a1);
      return;
    case -35:
      one_into_each(b1, a2);
      return;
    case -36:
      one_into_each(b2, a2);
      return;
    case -45:
      one_into_each(b2, a1);
      return;
    case -46:
      one_into_each(b1, a1);
      return;
    default:
      status = -1;
      return;
  }
}

i32 OVL_NODE_SELF(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32& N, i32 NMAX, i32* list, i32& count,
                  i32 capacity, i32& status, f64 tol) {
  status = 0;
  const Mat<f64> P(PT, LD, NMAX);
  const Vec<i32> L(list, capacity);
  for (i32 i = 1; i < count; ++i) {
    i32 a1 = L(i), a2 = L(i + 1);
    if (a1 < 1 || a2 < 1 || a1 == a2) continue;
    // Kept while segment i is scanned, also once an insertion shortens it
    // (the shortened segment lies on the same line).
    f64 k1 = 0.0, b1 = 0.0;
    PLN_LINE_KB(P(IX, a1), P(IY, a1), P(IX, a2), P(IY, a2), k1, b1);

    for (i32 j = i + 2; j < count; ++j) {
      const i32 c1 = L(j), c2 = L(j + 1);
      // Segments sharing a point number are never compared.
      if (c1 < 1 || c2 < 1 || c1 == c2 || c1 == a1 || c1 == a2 || c2 == a1 || c2 == a2) continue;

      // Coincident ends: the later entry takes the earlier segment's number.
      i32 at = 0, keep = 0, gone = 0;
      if (PLN_SAME_POINT(P(IX, c1), P(IY, c1), P(IX, a1), P(IY, a1), tol, tol)) {
        at = j, keep = a1, gone = c1;
      } else if (PLN_SAME_POINT(P(IX, c1), P(IY, c1), P(IX, a2), P(IY, a2), tol, tol)) {
        at = j, keep = a2, gone = c1;
      } else if (PLN_SAME_POINT(P(IX, c2), P(IY, c2), P(IX, a1), P(IY, a1), tol, tol)) {
        at = j + 1, keep = a1, gone = c2;
      } else if (PLN_SAME_POINT(P(IX, c2), P(IY, c2), P(IX, a2), P(IY, a2), tol, tol)) {
        at = j + 1, keep = a2, gone = c2;
      }
      if (at != 0) {
        L(at) = keep;
        // Other entries may still name the replaced point (a ring's closing
        // repeat): they get the height of the place they now share.
        if (IZ >= 1) P(IZ, gone) = P(IZ, keep);
      } else {
        f64 k2 = 0.0, b2 = 0.0;
        PLN_LINE_KB(P(IX, c1), P(IY, c1), P(IX, c2), P(IY, c2), k2, b2);
        i32 code = 0, npieces = 0;
        f64 x = 0.0, y = 0.0;
        i32 pieces[8] = {};
        OVL_SEG_RELATION(P(IX, a1), P(IY, a1), P(IX, a2), P(IY, a2), k1, b1, P(IX, c1), P(IY, c1),
                         P(IX, c2), P(IY, c2), k2, b2, tol, code, x, y, npieces, pieces);
        // The positions the inserters hand back are not needed here.
        i32 pos1 = i, pos2 = j;
        if (code > 0) {
          OVL_NODE_SELF_INSERT(PT, LD, IX, IY, IZ, N, NMAX, x, y, list, pos1, count, capacity, pos2,
                               status, code);
        } else if (code < 0) {
          OVL_NODE_SELF_OVERLAP(list, pos1, count, capacity, pos2, status, code);
        }
        if (status != 0) return status;
      }
      // An insertion into segment i shortens it; the rest of the former
      // segment becomes segment i + 1, which the outer loop reaches later.
      a1 = L(i);
      a2 = L(i + 1);
    }
  }
  return status;
}

i32 OVL_NODE_SELF_B(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32& N, i32 NMAX, i32* list,
                    i32& count, i32 capacity, f64 tol) {
  i32 status = 0;
  OVL_NODE_SELF(PT, LD, IX, IY, IZ, N, NMAX, list, count, capacity, status, tol);
  return status;
}

void OVL_MERGE_SAME_POINTS(const f64* PT, i32 LD, i32 IX, i32 IY, i32* list, i32& count, f64 tol) {
  const Mat<const f64> P(PT, LD, kUnknownCount);
  const Vec<i32> L(list, count < 0 ? 0 : count);
  for (i32 i = 1; i <= count - 1; ++i) {
    const i32 v = L(i);
    // Separators and marks name no point.
    if (v < 1) continue;
    for (i32 j = i + 1; j <= count; ++j) {
      const i32 w = L(j);
      if (w < 1 || w == v) continue;
      if (PLN_SAME_POINT(P(IX, w), P(IY, w), P(IX, v), P(IY, v), tol, tol)) L(j) = v;
    }
  }
  LST_DROP_REPEATS(list, count);
}

i32 OVL_CLEAN_SELF(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32& N, i32 NMAX, i32* list, i32& count,
                   i32 capacity, f64 tol) {
  OVL_MERGE_SAME_POINTS(PT, LD, IX, IY, list, count, tol);
  i32 status = 0;
  OVL_NODE_SELF(PT, LD, IX, IY, IZ, N, NMAX, list, count, capacity, status, tol);
  LST_DROP_REPEATS(list, count);
  return status;
}

}  // namespace tarvik
