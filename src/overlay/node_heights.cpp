// Noding of two 3-D index lists with a height rule: the meeting points become
// vertices of both lists, and where the lists meet their heights are made to
// agree (the first list's prevail, the second's, or their mean).
#include "overlay/node_heights.hpp"

#include <cmath>
#include <cstdint>

#include "overlay/list_edit.hpp"
#include "overlay/overlay.hpp"
#include "planar/planar.hpp"

namespace tarvik {

namespace {

using detail::has_room;
using detail::insert_after;
using detail::insert_if_room;

// Height modes of the noding.
constexpr i32 kFirstPrevails = 1;
constexpr i32 kSecondPrevails = 2;
constexpr i32 kMean = 3;

inline bool has_height(f64 z) { return z > kNoValue; }

// The ends an overlap concerns, by the labels of the relation (1, 2 the ends
// of A's segment, 3, 4 those of B's): the ends of B inserted into A's
// segment, the ends of A inserted into B's, and the coinciding pairs (A end,
// B end). 0 marks an unused place.
struct OverlapEnds {
  i32 code;
  i32 b_in_a[2];
  i32 a_in_b[2];
  i32 pairs[2][2];
};

constexpr OverlapEnds kOverlapEnds[] = {
    {-5, {0, 0}, {0, 0}, {{1, 3}, {2, 4}}},  {-6, {0, 0}, {0, 0}, {{1, 4}, {2, 3}}},
    {-10, {0, 0}, {0, 0}, {{1, 3}, {0, 0}}}, {-11, {4, 0}, {0, 0}, {{1, 3}, {0, 0}}},
    {-12, {0, 0}, {2, 0}, {{1, 3}, {0, 0}}}, {-20, {0, 0}, {0, 0}, {{2, 4}, {0, 0}}},
    {-21, {3, 0}, {0, 0}, {{2, 4}, {0, 0}}}, {-22, {0, 0}, {1, 0}, {{2, 4}, {0, 0}}},
    {-30, {0, 0}, {0, 0}, {{2, 3}, {0, 0}}}, {-31, {4, 0}, {0, 0}, {{2, 3}, {0, 0}}},
    {-32, {0, 0}, {1, 0}, {{2, 3}, {0, 0}}}, {-40, {0, 0}, {0, 0}, {{1, 4}, {0, 0}}},
    {-41, {0, 0}, {2, 0}, {{1, 4}, {0, 0}}}, {-42, {3, 0}, {0, 0}, {{1, 4}, {0, 0}}},
    {-15, {3, 4}, {0, 0}, {{0, 0}, {0, 0}}}, {-16, {3, 4}, {0, 0}, {{0, 0}, {0, 0}}},
    {-25, {0, 0}, {1, 2}, {{0, 0}, {0, 0}}}, {-26, {0, 0}, {1, 2}, {{0, 0}, {0, 0}}},
    {-35, {3, 0}, {2, 0}, {{0, 0}, {0, 0}}}, {-36, {4, 0}, {2, 0}, {{0, 0}, {0, 0}}},
    {-45, {4, 0}, {1, 0}, {{0, 0}, {0, 0}}}, {-46, {3, 0}, {1, 0}, {{0, 0}, {0, 0}}},
};

// The mean of a point's own height and the one interpolated for it; a value
// without height does not enter it (the other one is kept).
inline f64 mean_height(f64 own, f64 other) {
  if (has_height(own) && has_height(other)) return (own + other) / 2.0;
  return has_height(own) ? own : other;
}

// Segment 1-2 lies wholly beyond one side of the box of segment 3-4 grown by
// twice the tolerance: the test the segment meet starts with, in its own
// arithmetic, so that it answers "apart" exactly when the meet would.
inline bool beyond_box(f64 x1, f64 y1, f64 x2, f64 y2, f64 x3, f64 y3, f64 x4, f64 y4, f64 tol) {
  const f64 g = 2.0 * tol;
  const f64 xlo = std::fmin(x3, x4) - g, xhi = std::fmax(x3, x4) + g;
  const f64 ylo = std::fmin(y3, y4) - g, yhi = std::fmax(y3, y4) + g;
  return (x1 < xlo && x2 < xlo) || (x1 > xhi && x2 > xhi) || (y1 < ylo && y2 < ylo) ||
         (y1 > yhi && y2 > yhi);
}

}  // namespace

void OVL_NODE_INSERT(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32& N, i32 NMAX, f64 x, f64 y,
                     i32* A, i32& posA, i32& countA, i32 capA, i32* B, i32& posB, i32& countB,
                     i32 capB, i32& status, i32 code, i32 mode) {
  status = 0;
  const Vec<i32> a(A, capA), b(B, capB);
  switch (code) {
    case 10: {
      if (!has_room(countA, capA, 1)) {
        status = 1;
        return;
      }
      if (!has_room(countB, capB, 1)) {
        status = 2;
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
      if (IZ >= 1) {
        const i32 a1 = a(posA), a2 = a(posA + 1), b1 = b(posB), b2 = b(posB + 1);
        const f64 z1 =
            PLN_INTERP_Z(P(IX, a1), P(IY, a1), P(IZ, a1), P(IX, a2), P(IY, a2), P(IZ, a2), x, y);
        const f64 z2 =
            PLN_INTERP_Z(P(IX, b1), P(IY, b1), P(IZ, b1), P(IX, b2), P(IY, b2), P(IZ, b2), x, y);
        f64 z = z1;
        if (has_height(z1) && has_height(z2)) {
          if (mode == kSecondPrevails) z = z2;
          if (mode == kMean) z = (z1 + z2) / 2.0;
        }
        P(IZ, p) = z;
      }
      N = p;
      insert_after(A, countA, capA, posA, p);
      insert_after(B, countB, capB, posB, p);
      posA -= 1;
      posB += 2;
      return;
    }
    case 1:
    case 2:
      if (!insert_if_room(B, countB, capB, posB, code == 1 ? a(posA) : a(posA + 1))) {
        status = 2;
        return;
      }
      posB += 2;
      return;
    case 3:
    case 4:
      if (!insert_if_room(A, countA, capA, posA, code == 3 ? b(posB) : b(posB + 1))) {
        status = 1;
        return;
      }
      posA -= 1;
      posB += 1;
      return;
    case 13:
    case 14:
    case 23:
    case 24: {
      // The coinciding ends: A's at posA (1x) or posA + 1 (2x), B's at posB
      // (x3) or posB + 1 (x4).
      const i32 ia = code < 20 ? posA : posA + 1;
      const i32 ib = (code % 10 == 3) ? posB : posB + 1;
      if (mode == kFirstPrevails) b(ib) = a(ia);
      if (mode == kSecondPrevails) a(ia) = b(ib);
      posB += 1;
      return;
    }
    case 0:
      posB += 1;
      return;
    default:
      status = -1;
      return;
  }
}

void OVL_NODE_INSERT_OVERLAP(f64* PT, i32 LD, i32 IZ, i32* A, i32 posA, i32& countA, i32 capA,
                             i32* B, i32 posB, i32& countB, i32 capB, f64 x1, f64 y1, f64 z1,
                             f64 x2, f64 y2, f64 z2, f64 x3, f64 y3, f64 z3, f64 x4, f64 y4, f64 z4,
                             i32& status, i32 mode, i32 code) {
  // The point numbers of the four ends, read before the insertions move them.
  i32 num[5] = {0, 0, 0, 0, 0};
  {
    const Vec<const i32> a(A, capA), b(B, capB);
    num[1] = a(posA);
    num[2] = a(posA + 1);
    num[3] = b(posB);
    num[4] = b(posB + 1);
  }
  OVL_NODE_LIST_OVERLAP(A, posA, countA, capA, B, posB, countB, capB, status, code);
  if (status != 0 || IZ < 1) return;
  if (mode != kFirstPrevails && mode != kSecondPrevails && mode != kMean) return;

  const OverlapEnds* row = nullptr;
  for (const OverlapEnds& r : kOverlapEnds)
    if (r.code == code) row = &r;
  if (row == nullptr) return;

  const f64 X[5] = {0.0, x1, x2, x3, x4};
  const f64 Y[5] = {0.0, y1, y2, y3, y4};
  const f64 Z[5] = {0.0, z1, z2, z3, z4};
  const Mat<f64> P(PT, LD, kUnknownCount);
  // Heights along A's and B's segments at the end with label k.
  auto along_a = [&](i32 k) { return PLN_INTERP_Z(x1, y1, z1, x2, y2, z2, X[k], Y[k]); };
  auto along_b = [&](i32 k) { return PLN_INTERP_Z(x3, y3, z3, x4, y4, z4, X[k], Y[k]); };

  for (const i32 k : row->b_in_a) {
    if (k == 0) continue;
    if (mode == kFirstPrevails) P(IZ, num[k]) = along_a(k);
    if (mode == kMean) P(IZ, num[k]) = mean_height(Z[k], along_a(k));
  }
  for (const i32 k : row->a_in_b) {
    if (k == 0) continue;
    if (mode == kSecondPrevails) P(IZ, num[k]) = along_b(k);
    if (mode == kMean) P(IZ, num[k]) = mean_height(Z[k], along_b(k));
  }
  for (const auto& pr : row->pairs) {
    const i32 ka = pr[0], kb = pr[1];
    if (ka == 0) continue;
    if (mode == kFirstPrevails) P(IZ, num[kb]) = Z[ka];
    if (mode == kSecondPrevails) P(IZ, num[ka]) = Z[kb];
    if (mode == kMean) P(IZ, num[ka]) = mean_height(Z[ka], Z[kb]);
  }
}

void OVL_NODE_TWO(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32& N, i32 NMAX, i32* A, i32& countA,
                  i32 capA, i32* B, i32& countB, i32 capB, f64 tol, i32 mode, i32& status) {
  status = 0;
  const Mat<f64> P(PT, LD, NMAX);
  const Vec<i32> a(A, capA), b(B, capB);
  auto z_of = [&](i32 p) { return IZ >= 1 ? P(IZ, p) : kNoValue; };

  for (i32 e = 1; e < countA; ++e) {
    i32 a1 = a(e), a2 = a(e + 1);
    if (a1 < 1 || a2 < 1 || a1 == a2) continue;
    // Kept for this position: an insertion only shortens the segment along
    // its line.
    f64 k1 = 0.0, q1 = 0.0;
    PLN_LINE_KB(P(IX, a1), P(IY, a1), P(IX, a2), P(IY, a2), k1, q1);
    for (i32 j = 1; j < countB; ++j) {
      const i32 b1 = b(j), b2 = b(j + 1);
      if (b1 < 1 || b2 < 1 || b1 == b2 || b1 == a1 || b1 == a2 || b2 == a1 || b2 == a2) continue;
      // The segment meet's own first test, made before the slope forms: a
      // segment of A wholly beyond one side of B's box grown by twice the
      // tolerance meets nothing (relation 0, nothing to insert).
      if (beyond_box(P(IX, a1), P(IY, a1), P(IX, a2), P(IY, a2), P(IX, b1), P(IY, b1), P(IX, b2),
                     P(IY, b2), tol))
        continue;
      f64 k2 = 0.0, q2 = 0.0;
      PLN_LINE_KB(P(IX, b1), P(IY, b1), P(IX, b2), P(IY, b2), k2, q2);
      i32 code = 0, npieces = 0;
      f64 x = 0.0, y = 0.0;
      i32 pieces[8] = {};
      OVL_SEG_RELATION(P(IX, a1), P(IY, a1), P(IX, a2), P(IY, a2), k1, q1, P(IX, b1), P(IY, b1),
                       P(IX, b2), P(IY, b2), k2, q2, tol, code, x, y, npieces, pieces);
      if (code > 0) {
        i32 posA = e, posB = j;
        OVL_NODE_INSERT(PT, LD, IX, IY, IZ, N, NMAX, x, y, A, posA, countA, capA, B, posB, countB,
                        capB, status, code, mode);
      } else if (code < 0) {
        OVL_NODE_INSERT_OVERLAP(PT, LD, IZ, A, e, countA, capA, B, j, countB, capB, P(IX, a1),
                                P(IY, a1), z_of(a1), P(IX, a2), P(IY, a2), z_of(a2), P(IX, b1),
                                P(IY, b1), z_of(b1), P(IX, b2), P(IY, b2), z_of(b2), status, mode,
                                code);
      }
      if (status != 0) return;
      // A shortened (or renumbered) segment of A is read again.
      a1 = a(e);
      a2 = a(e + 1);
    }
  }
}

}  // namespace tarvik
