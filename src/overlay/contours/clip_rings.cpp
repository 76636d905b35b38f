// Clipping polylines by closed rings into the pieces inside and outside.
#include "overlay/contours/clip_rings.hpp"

#include "planar/planar.hpp"

namespace tarvik {

namespace {

constexpr f64 kNodeTol = f32(0.001f);      // noding of the two copies (single precision)
constexpr f64 kInsideTol = f32(0.00001f);  // inside test, raised to 0.0001 by the test

// Copies from(1..count) into to(1..count).
void copy_list(const i32* from, i32 count, i32* to) {
  if (count <= 0) return;
  const Vec<const i32> f(from, count);
  const Vec<i32> t(to, count);
  for (i32 i = 1; i <= count; ++i) t(i) = f(i);
}

// True when the inside test cannot decide some edge of list: its crossing
// table overflows at the midpoint (more than 500 crossings of A's boundary
// with the midpoint's level). Such an edge would silently count as outside.
bool inside_test_undecided(const f64* PT, i32 LD, i32 IX, i32 IY, const i32* A, i32 countA,
                           const i32* list, i32 count) {
  if (count < 2 || countA < 2) return false;
  const RingIndex rings(A, countA, PT, LD, IX, IY, kInsideTol);
  const Vec<const i32> l(list, count);
  const PointView<const f64> p(PT, LD, IX, IY);
  for (i32 i = 1; i < count; ++i) {
    const i32 a = l(i), b = l(i + 1);
    if (a == 0 || b == 0) continue;
    if (rings.test((p.x(a) + p.x(b)) * 0.5, (p.y(a) + p.y(b)) * 0.5) == 3) return true;
  }
  return false;
}

}  // namespace

void CLIP_CUT_INSIDE_EDGES(const f64* PT, i32 LD, i32 IX, i32 IY, const i32* polygon, i32 npolygon,
                           i32* list, i32& count, i32 capacity, i32& flag) {
  flag = 0;
  PIP_MARK_INSIDE_SEGS(PT, LD, IX, IY, polygon, npolygon, list, count);
  LST_CUT_MARKED_EDGES(list, count, capacity, flag);
  if (flag != 0) return;
  // The cut leaves the far end of an inside edge alone at the second
  // position of the list: a point inside the rings is no outside piece.
  LST_DROP_SINGLE_PARTS(list, count);
}

void CLIP_RINGS(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32& N, i32 NMAX, const i32* A, i32 countA,
                const i32* B, i32 countB, i32* R1, i32& countR1, i32 capR1, i32* R2, i32& countR2,
                i32 capR2, i32& status) {
  if (capR1 < countA) {
    status = 2;
    return;
  }
  status = 0;
  copy_list(A, countA, R1);
  countR1 = countA;
  if (capR2 < countB) {
    status = 3;
    return;
  }
  copy_list(B, countB, R2);
  countR2 = countB;

  // Both copies get every meeting place as a vertex under one number.
  i32 node = 0;
  OVL_NODE_WITH_TABLE(PT, LD, IX, IY, IZ, N, NMAX, R1, countR1, capR1, R2, countR2, capR2, node,
                      kNodeTol);
  if (node == 3 || node == 1 || node == 2) {
    status = node == 3 ? 1 : node + 1;
    return;
  }

  // The noded B goes into R1 as well; the noded A is no longer needed.
  if (countR2 > capR1) {
    status = 2;
    return;
  }
  copy_list(R2, countR2, R1);
  countR1 = countR2;
  if (inside_test_undecided(PT, LD, IX, IY, A, countA, R1, countR1)) {
    status = 4;
    return;
  }

  // A as the caller passed it decides: its noding moved nothing by more than
  // the tolerance.
  i32 flag = 0;
  PIP_CLIP_POLYLINE(PT, LD, IX, IY, A, countA, R1, countR1, capR1, flag);
  if (flag != 0) {
    status = 2;
    return;
  }
  CLIP_CUT_INSIDE_EDGES(PT, LD, IX, IY, A, countA, R2, countR2, capR2, flag);
  status = flag != 0 ? 3 : 0;
}

i32 CLIP_RINGS_ENTRY(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32& N, i32 NMAX, const i32* A,
                     i32 countA, const i32* B, i32 countB, i32* R1, i32& countR1, i32 capR1,
                     i32* R2, i32& countR2, i32 capR2) {
  i32 status = 0;
  CLIP_RINGS(PT, LD, IX, IY, IZ, N, NMAX, A, countA, B, countB, R1, countR1, capR1, R2, countR2,
             capR2, status);
  return status;
}

}  // namespace tarvik
