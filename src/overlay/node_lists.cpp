// Noding of two index lists against each other: wherever a segment of list A
// meets a segment of list B (crossing, touching, collinear overlap), the
// meeting point becomes a vertex of both.
#include "overlay/node_lists.hpp"

#include <cstdint>

#include "alignment/kernel/kernel.hpp"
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

// The three drivers share one scan and differ in these ways.
enum class Driver {
  kLists,   // skips short segments, appends every crossing point
  kListsB,  // skips segments with equal numbers, appends every crossing point
  kThreeD,  // as kListsB, crossing points found or added by tolerance
};

// The codes 1..4 and the touchings are the same for both crossing inserters;
// true when the code was one of them (status set).
bool insert_touching(i32* A, i32& posA, i32& countA, i32 capA, i32* B, i32& posB, i32& countB,
                     i32 capB, i32& status, i32 code) {
  const Vec<i32> a(A, capA), b(B, capB);
  switch (code) {
    case 1:
    case 2:
      if (!insert_if_room(B, countB, capB, posB, code == 1 ? a(posA) : a(posA + 1))) {
        status = 2;
        return true;
      }
      posB += 2;
      return true;
    case 3:
    case 4:
      if (!insert_if_room(A, countA, capA, posA, code == 3 ? b(posB) : b(posB + 1))) {
        status = 1;
        return true;
      }
      posA -= 1;
      posB += 1;
      return true;
    case 0:
    case 13:
    case 14:
    case 23:
    case 24:
      posB += 1;
      return true;
    default:
      return false;
  }
}

// What both crossing inserters do before they have a crossing point: the
// touchings (any code but 10) are inserted here, and a crossing needs room
// for one entry in each list. true when the inserter is done (status set).
bool touching_or_no_room(i32* A, i32& posA, i32& countA, i32 capA, i32* B, i32& posB, i32& countB,
                         i32 capB, i32& status, i32 code) {
  status = 0;
  if (code != 10) {
    if (!insert_touching(A, posA, countA, capA, B, posB, countB, capB, status, code)) status = -1;
    return true;
  }
  if (!has_room(countA, capA, 1)) {
    status = 1;
    return true;
  }
  if (!has_room(countB, capB, 1)) {
    status = 2;
    return true;
  }
  return false;
}

// Crossing point p goes into both segments; the positions come back moved
// (A's back by one, B's past p).
void insert_crossing(i32* A, i32& posA, i32& countA, i32 capA, i32* B, i32& posB, i32& countB,
                     i32 capB, i32 p) {
  insert_after(A, countA, capA, posA, p);
  insert_after(B, countB, capB, posB, p);
  posA -= 1;
  posB += 2;
}

void node_two(Driver kind, f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32& N, i32 NMAX, i32* A,
              i32& countA, i32 capA, i32* B, i32& countB, i32 capB, i32& status, f64 z0, i32 spare,
              f64 tol) {
  status = 0;
  const Mat<f64> P(PT, LD, NMAX);
  const Vec<i32> a(A, capA), b(B, capB);
  auto short_seg = [&](i32 p, i32 q) {
    return PLN_EQ_TOL(PLN_DIST(P(IX, p), P(IY, p), P(IX, q), P(IY, q)), 0.0, tol) == 1;
  };

  for (i32 e = 1; e < countA; ++e) {
    i32 a1 = a(e), a2 = a(e + 1);
    if (a1 < 1 || a2 < 1) continue;
    if (kind == Driver::kLists) {
      if (short_seg(a1, a2)) continue;
    } else if (a1 == a2) {
      continue;
    }
    // Kept for this position; an insertion only shortens the segment along
    // its line.
    f64 k1 = 0.0, q1 = 0.0;
    PLN_LINE_KB(P(IX, a1), P(IY, a1), P(IX, a2), P(IY, a2), k1, q1);

    for (i32 j = 1; j < countB; ++j) {
      const i32 b1 = b(j), b2 = b(j + 1);
      if (b1 < 1 || b2 < 1 || b1 == a1 || b1 == a2 || b2 == a1 || b2 == a2) continue;
      if (kind == Driver::kLists) {
        if (short_seg(b1, b2)) continue;
      } else if (b1 == b2) {
        continue;
      }

      f64 k2 = 0.0, q2 = 0.0;
      PLN_LINE_KB(P(IX, b1), P(IY, b1), P(IX, b2), P(IY, b2), k2, q2);
      i32 code = 0, npieces = 0;
      f64 x = 0.0, y = 0.0;
      i32 pieces[8] = {};
      OVL_SEG_RELATION(P(IX, a1), P(IY, a1), P(IX, a2), P(IY, a2), k1, q1, P(IX, b1), P(IY, b1),
                       P(IX, b2), P(IY, b2), k2, q2, tol, code, x, y, npieces, pieces);
      i32 posA = e, posB = j;
      if (code > 0) {
        if (kind == Driver::kThreeD) {
          f64 z = z0;
          if (IZ >= 1) {
            z = PLN_INTERP_Z(P(IX, a1), P(IY, a1), P(IZ, a1), P(IX, a2), P(IY, a2), P(IZ, a2), x,
                             y);
          }
          OVL_NODE_3D_INSERT(PT, LD, IX, IY, IZ, N, NMAX, x, y, A, posA, countA, capA, B, posB,
                             countB, capB, status, code, z, spare, tol);
        } else {
          OVL_NODE_LIST_INSERT(PT, LD, IX, IY, IZ, N, NMAX, x, y, A, posA, countA, capA, B, posB,
                               countB, capB, status, code);
        }
      } else if (code < 0) {
        OVL_NODE_LIST_OVERLAP(A, e, countA, capA, B, j, countB, capB, status, code);
      }
      if (status != 0) return;
      // A shortened segment of A now ends at the inserted point; segments of
      // B through that point share its number and are skipped.
      a1 = a(e);
      a2 = a(e + 1);
    }
  }
}

}  // namespace

void OVL_NODE_LIST_INSERT(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32& N, i32 NMAX, f64 x, f64 y,
                          i32* A, i32& posA, i32& countA, i32 capA, i32* B, i32& posB, i32& countB,
                          i32 capB, i32& status, i32 code) {
  if (touching_or_no_room(A, posA, countA, capA, B, posB, countB, capB, status, code)) return;
  if (N >= NMAX) {
    status = 3;
    return;
  }
  const Mat<f64> P(PT, LD, NMAX);
  const Vec<i32> a(A, capA), b(B, capB);
  const i32 p = N + 1;
  P(IX, p) = x;
  P(IY, p) = y;
  if (IZ >= 1) {
    const i32 a1 = a(posA), a2 = a(posA + 1), b1 = b(posB), b2 = b(posB + 1);
    P(IZ, p) = crossing_height(P, IX, IY, IZ, a1, a2, b1, b2, x, y);
  }
  N = p;
  insert_crossing(A, posA, countA, capA, B, posB, countB, capB, p);
}

void OVL_NODE_3D_INSERT(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32& N, i32 NMAX, f64 x, f64 y,
                        i32* A, i32& posA, i32& countA, i32 capA, i32* B, i32& posB, i32& countB,
                        i32 capB, i32& status, i32 code, f64 z, i32 spare, f64 tol) {
  if (touching_or_no_room(A, posA, countA, capA, B, posB, countB, capB, status, code)) return;
  // A point already at the crossing is reused and keeps its height.
  i32 p = 0;
  PTB_FIND_OR_ADD_B(PT, LD, IX, IY, IZ, spare, N, NMAX, x, y, z, tol, p);
  if (p < 0) {
    status = 3;
    return;
  }
  insert_crossing(A, posA, countA, capA, B, posB, countB, capB, p);
}

void OVL_NODE_LIST_OVERLAP(i32* A, i32 posA, i32& countA, i32 capA, i32* B, i32 posB, i32& countB,
                           i32 capB, i32& status, i32 code) {
  const Vec<i32> a(A, capA), b(B, capB);
  const i32 a1 = a(posA), a2 = a(posA + 1);
  const i32 b1 = b(posB), b2 = b(posB + 1);
  status = 0;

  // Each sets the status of its list when that list is full.
  auto into_a = [&](i32 v) {
    if (insert_if_room(A, countA, capA, posA, v)) return true;
    status = 1;
    return false;
  };
  auto into_b = [&](i32 v) {
    if (insert_if_room(B, countB, capB, posB, v)) return true;
    status = 2;
    return false;
  };
  auto two_into_a = [&](i32 v, i32 w) {
    if (!insert_two_if_room(A, countA, capA, posA, v, w)) status = 1;
  };
  auto two_into_b = [&](i32 v, i32 w) {
    if (!insert_two_if_room(B, countB, capB, posB, v, w)) status = 2;
  };

  switch (code) {
    case -5:
    case -6:
    case -10:
    case -20:
    case -30:
    case -40:
      return;
    case -11:
    case -31:
      into_a(b2);
      return;
    case -21:
    case -42:
      into_a(b1);
      return;
    case -12:
    case -41:
      into_b(a2);
      return;
    case -22:
    case -32:
      into_b(a1);
      return;
    case -15:
      two_into_a(b1, b2);
      return;
    case -16:
      two_into_a(b2, b1);
      return;
    case -25:
      two_into_b(a1, a2);
      return;
    case -26:
      two_into_b(a2, a1);
      return;
    // Partial overlaps: A first; B's room is tested after A has its entry,
    // which stays when B turns out full (the entry lies on A's segment).
    case -35:
      if (into_a(b1)) into_b(a2);
      return;
    case -36:
      if (into_a(b2)) into_b(a2);
      return;
    case -45:
      if (into_a(b2)) into_b(a1);
      return;
    case -46:
      if (into_a(b1)) into_b(a1);
      return;
    default:
      status = -1;
      return;
  }
}

i32 OVL_NODE_LISTS(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32& N, i32 NMAX, i32* A, i32& countA,
                   i32 capA, i32* B, i32& countB, i32 capB, f64 tol) {
  i32 status = 0;
  node_two(Driver::kLists, PT, LD, IX, IY, IZ, N, NMAX, A, countA, capA, B, countB, capB, status,
           0.0, 0, tol);
  return status;
}

void OVL_NODE_LISTS_B(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32& N, i32 NMAX, i32* A,
                      i32& countA, i32 capA, i32* B, i32& countB, i32 capB, i32& status, f64 tol) {
  node_two(Driver::kListsB, PT, LD, IX, IY, IZ, N, NMAX, A, countA, capA, B, countB, capB, status,
           0.0, 0, tol);
}

void OVL_NODE_3D(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32& N, i32 NMAX, i32* A, i32& countA,
                 i32 capA, i32* B, i32& countB, i32 capB, i32& status, f64 z0, i32 spare, f64 tol) {
  node_two(Driver::kThreeD, PT, LD, IX, IY, IZ, N, NMAX, A, countA, capA, B, countB, capB, status,
           z0, spare, tol);
}

}  // namespace tarvik
