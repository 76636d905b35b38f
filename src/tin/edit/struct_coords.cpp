// Structure lines given as coordinates, put into an existing TIN: the
// coordinates become points and lines, the lines are noded against the
// outline and cut to it, joined with the table points on them, noded
// against themselves, merged and densified, then embedded.
#include "tin/edit/struct_coords.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "overlay/node_self.hpp"
#include "overlay/overlay.hpp"
#include "planar/planar.hpp"
#include "tin/tin.hpp"

namespace tarvik {

namespace {

// x of a coordinate column below this ends a part; above kOpenEnd it closes
// the part first.
constexpr f64 kEndBelow = -999990.0;
// Both comparisons are strict: x = -999995 closes the part, while x = -999999 itself leaves it
// open.
constexpr f64 kOpenEnd = -999999.0;
// A height counts in the self-noding when it lies above this.
constexpr f64 kHeightAbove = -999989.0;
// The shortest densification step.
constexpr f64 kShortestStep = 5.0;

inline i32 absv(i32 v) { return v < 0 ? -v : v; }

// Appends v to L when there is room.
inline bool append(i32* L, i32& nL, i32 capL, i32 v) {
  // A failed append changes neither the list nor nL, so the entries read so far stay usable.
  if (nL >= capL) return false;
  Vec<i32>(L, capL)(++nL) = v;
  return true;
}

}  // namespace

// Points become numbers at once, so the lines share the table's points. With columns p, q, r and
// then x = -999995, L becomes p q r p 0, and the last 0 is dropped at the end.
void TED_READ_LINES(const f64* C, i32 D, i32 n, f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32& N,
                    i32 NMAX, i32* L, i32& nL, i32 capL, i32& status, f64 tol, i32* P, i8* FL) {
  (void)P;
  if (D != 2 && D != 3) {
    status = -1;
    return;
  }
  status = 0;
  nL = 0;
  if (n < 1) return;
  const Mat<const f64> c(C, D, n);
  const Vec<i8> fl(FL, NMAX);
  i32 first = 0;
  for (i32 i = 1; i <= n; ++i) {
    const f64 x = c(1, i);
    if (x < kEndBelow) {
      // first is 0 after a separator and before any point, so a separator without points before it
      // adds its 0 but no closing entry.
      if (x > kOpenEnd && first != 0 && !append(L, nL, capL, first)) {
        status = 2;
        return;
      }
      if (!append(L, nL, capL, 0)) {
        status = 2;
        return;
      }
      first = 0;
      continue;
    }
    const f64 z = D == 3 ? c(3, i) : kNoValue;
    i32 k = 0;
    PTB_FIND_OR_ADD_B(PT, LD, IX, IY, IZ, 0, N, NMAX, x, c(2, i), z, tol, k);
    if (k < 0) {
      status = 1;
      return;
    }
    // The flag is cleared for a point that was found as well as for one that was added.
    fl(k) = 0;
    if (!append(L, nL, capL, k)) {
      status = 2;
      return;
    }
    // Closing repeats this number rather than looking the coordinates up again, so the part ends
    // at exactly the point it began with.
    if (first == 0) first = k;
  }
  // Just one 0 is dropped; separators repeated at the end leave the others in L.
  if (nL > 0 && Vec<i32>(L, nL)(nL) == 0) --nL;
}

void TED_MEDIAN_SQUARED_LENGTH(const f64* PT, i32 LD, i32 IX, i32 IY, const i32* L, i32 nL, f64* W,
                               f64& m) {
  m = 0.0;
  if (nL < 2) return;
  const Mat<const f64> p(PT, LD, kUnknownCount);
  const Vec<const i32> l(L, nL);
  i32 k = 0;
  for (i32 j = 1; j <= nL - 1; ++j) {
    const i32 a = l(j), b = l(j + 1);
    if (a == 0 || b == 0) continue;
    // Entries may carry a minus mark, so the points are read by absolute value.
    const i32 u = absv(a), v = absv(b);
    W[k++] = PLN_DIST2(p(IX, u), p(IY, u), p(IX, v), p(IY, v));
  }
  if (k == 0) return;
  PTB_SORT_ROWS(W, 1, 1, k, 1, 1, 1);
  // The choice leans low: five segments give the second smallest, four also the second, and one
  // segment gives itself, where k / 2 would be 0.
  m = W[(k / 2 > 0 ? k / 2 : 1) - 1];
}

// The mark sits on the entry that starts the segment, so the last entry of a part is never marked
// here. One midpoint can speak for a whole segment only if the segment does not cross A, which is
// why the lines are noded against the outline first.
void TED_MARK_INSIDE_SEGMENTS(const f64* PT, i32 LD, i32 IX, i32 IY, const i32* A, i32 nA, i32* L,
                              i32 nL, f64 tol) {
  if (nL < 2) return;
  const Mat<const f64> p(PT, LD, kUnknownCount);
  const Vec<i32> l(L, nL);
  for (i32 i = 1; i <= nL - 1; ++i) {
    if (l(i) == 0 || l(i + 1) == 0) continue;
    const i32 a = absv(l(i)), b = absv(l(i + 1));
    const f64 x = (p(IX, a) + p(IX, b)) / 2.0, y = (p(IY, a) + p(IY, b)) / 2.0;
    if (PIP_RING_ALL(A, nA, PT, LD, IX, IY, x, y, tol) == 1) l(i) = -absv(l(i));
  }
}

// The signs drive a single walk over L. With 1 2 3 4 and only 2-3 inside, the marks give 1 -2 3 4,
// and the walk leaves 0 2 3 0 for LST_NORMALISE_PARTS.
void TED_CLIP_LINES_TO_OUTLINE(const f64* PT, i32 LD, i32 IX, i32 IY, const i32* A, i32 nA, i32* L,
                               i32& nL, i32 capL, i32& status, f64 tol) {
  status = 0;
  TED_MARK_INSIDE_SEGMENTS(PT, LD, IX, IY, A, nA, L, nL, tol);
  const Vec<i32> l(L, capL);
  bool inside = false;
  for (i32 i = 1; i <= nL; ++i) {
    const i32 v = l(i);
    if (v == 0) {
      inside = false;
    } else if (v < 0) {
      l(i) = -v;  // an inside segment starts here
      inside = true;
    } else if (!inside) {
      l(i) = 0;  // a point of no inside segment
    } else {
      // The end of an inside run; an inside segment starting at the next
      // entry begins a part of its own.
      if (i < nL && l(i + 1) < 0) {
        // The segment between these two entries is outside and must be cut: -1 2 -3 4 becomes 1 2
        // 0 3 4. Without the 0, the outside segment 2-3 would stay in the line. When there is no
        // room, the entries further on keep their minus marks.
        if (nL >= capL) {
          status = 1;
          return;
        }
        LST_INSERT_ROW(L, 1, nL, i + 1);
        l(i + 1) = 0;
        // Steps over the new 0, so that the next round meets the marked entry.
        ++i;
      }
      inside = false;
    }
  }
  LST_NORMALISE_PARTS(L, nL);
}

void TED_INSERT_CROSSING(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32& N, i32 NMAX, f64 x, f64 y,
                         i32* L, i32& pos1, i32& nL, i32 capL, i32& pos2, i32& status, i32 code,
                         f64 z, i32* P, f64 tol) {
  (void)P;
  status = 0;
  if (code >= 13) {
    pos2 += 1;
    return;
  }
  if (code != 10) {
    // Codes 0 to 4 insert as the self-noding does; others have no place.
    if (code < 0 || code > 4) {
      status = -1;
      return;
    }
    OVL_NODE_SELF_INSERT(PT, LD, IX, IY, IZ, N, NMAX, x, y, L, pos1, nL, capL, pos2, status, code);
    return;
  }
  // Code 10 puts the point into both segments, so room for two entries is checked before anything
  // is changed.
  if (static_cast<i64>(nL) + 2 > capL) {
    status = 1;
    return;
  }
  i32 k = 0;
  PTB_FIND_OR_ADD_B(PT, LD, IX, IY, IZ, 0, N, NMAX, x, y, z, tol, k);
  if (k < 0) {
    status = 3;
    return;
  }
  const Vec<i32> l(L, capL);
  // With L = 1 2 0 3 4, pos1 = 1 and pos2 = 4, the first insertion gives 1 k 2 0 3 4 and the
  // second 1 k 2 0 3 k 4.
  LST_INSERT_ROW(L, 1, nL, pos1 + 1);
  l(pos1 + 1) = k;
  // Segment 2 has moved up by the entry just inserted.
  LST_INSERT_ROW(L, 1, nL, pos2 + 2);
  l(pos2 + 2) = k;
  pos1 -= 1;
  pos2 += 3;
}

// Compares each segment with those starting at least two entries later, as neighbours in the list
// already share an entry. nL is read afresh in both loops, so pieces made by an insertion are
// visited too.
i32 TED_LINE_THROUGH_TRIANGLES(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32& N, i32 NMAX, i32* L,
                               i32& nL, i32 capL, i32& status, f64 z0, i32* P, f64 tol) {
  status = 0;
  const Mat<f64> p(PT, LD, kUnknownCount);
  const Vec<i32> l(L, capL);
  for (i32 i = 1; i + 2 <= nL - 1; ++i) {
    i32 a1 = l(i), a2 = l(i + 1);
    if (a1 < 1 || a2 < 1 || a1 == a2) continue;
    f64 k1 = 0.0, b1 = 0.0;
    PLN_LINE_KB(p(IX, a1), p(IY, a1), p(IX, a2), p(IY, a2), k1, b1);
    for (i32 j = i + 2; j < nL; ++j) {
      const i32 c1 = l(j), c2 = l(j + 1);
      // Ends are compared by number, not by position: two points at the same place with different
      // numbers still go through OVL_SEG_RELATION.
      if (c1 < 1 || c2 < 1 || c1 == c2 || c1 == a1 || c1 == a2 || c2 == a1 || c2 == a2) continue;
      f64 k2 = 0.0, b2 = 0.0;
      PLN_LINE_KB(p(IX, c1), p(IY, c1), p(IX, c2), p(IY, c2), k2, b2);
      i32 code = 0, npieces = 0;
      f64 x = 0.0, y = 0.0;
      i32 pieces[8] = {};
      OVL_SEG_RELATION(p(IX, a1), p(IY, a1), p(IX, a2), p(IY, a2), k1, b1, p(IX, c1), p(IY, c1),
                       p(IX, c2), p(IY, c2), k2, b2, tol, code, x, y, npieces, pieces);
      // These are copies: the insertion moves them, while i and j advance by one. After a crossing
      // k, the next pairs hold k, which is now also the end of the first segment, and are skipped.
      i32 pos1 = i, pos2 = j;
      if (code > 0) {
        f64 z = z0;
        if (IZ > 0) {
          const f64 za =
              PLN_INTERP_Z(p(IX, a1), p(IY, a1), p(IZ, a1), p(IX, a2), p(IY, a2), p(IZ, a2), x, y);
          const f64 zb =
              PLN_INTERP_Z(p(IX, c1), p(IY, c1), p(IZ, c1), p(IX, c2), p(IY, c2), p(IZ, c2), x, y);
          const bool ha = za > kHeightAbove, hb = zb > kHeightAbove;
          // A missing height does not spoil the mean: 10 and 14 give 12, 10 and none give 10. z0
          // is used only when there is no height row.
          z = ha && hb ? (za + zb) / 2.0 : ha ? za : hb ? zb : kNoValue;
        }
        TED_INSERT_CROSSING(PT, LD, IX, IY, IZ, N, NMAX, x, y, L, pos1, nL, capL, pos2, status,
                            code, z, P, tol);
      } else if (code < 0) {
        OVL_NODE_SELF_OVERLAP(L, pos1, nL, capL, pos2, status, code);
      }
      if (status == 2) status = 1;
      if (status != 0) return status;
      // An insertion can shorten the first segment, so its ends are read again before the next
      // comparison.
      a1 = l(i);
      a2 = l(i + 1);
    }
  }
  return status;
}

// The walk stays at i until the segment starting there is short enough, then moves on to the other
// halves. A length of 16 with d = 5 is cut at 8, then 4, and later at 12, leaving four pieces of
// 4.
i32 TED_DENSIFY_LINES(i32* L, i32& nL, i32 capL, f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32& N,
                      i32 NMAX, i8* FL, f64 d, f64 z0, i32* P, f64 tol) {
  (void)P;
  const Mat<f64> p(PT, LD, kUnknownCount);
  const Vec<i32> l(L, capL);
  const Vec<i8> fl(FL, NMAX);
  for (i32 i = 1; i < nL; ++i) {
    // Each round inserts one entry or moves on, and the list's capacity
    // bounds the insertions.
    for (;;) {
      const i32 a = l(i), b = l(i + 1);
      if (a < 1 || b < 1) break;
      // Written as a negated comparison, the test also stops on a distance that is NaN, and a
      // segment of exactly d is left whole.
      if (!(PLN_DIST2(p(IX, a), p(IY, a), p(IX, b), p(IY, b)) > d * d)) break;
      if (nL >= capL) return 1;
      // Tested before the lookup, so a full table ends the work even where the midpoint would have
      // been found in it.
      if (N >= NMAX) return 2;
      const f64 x = (p(IX, a) + p(IX, b)) / 2.0, y = (p(IY, a) + p(IY, b)) / 2.0;
      f64 z = z0;
      if (IZ > 0 && p(IZ, a) > kNoValue && p(IZ, b) > kNoValue) z = (p(IZ, a) + p(IZ, b)) / 2.0;
      i32 k = 0;
      PTB_FIND_OR_ADD_B(PT, LD, IX, IY, IZ, 0, N, NMAX, x, y, z, tol, k);
      if (k < 0) return 2;
      fl(k) = 0;
      LST_INSERT_ROW(L, 1, nL, i + 1);
      l(i + 1) = k;
    }
  }
  return 0;
}

void TED_PREPARE_LINES(f64* C, i32 D, i32 nC, f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32& N,
                       i32 NMAX, i32* A, i32& nA, i32 capA, i32* L, i32& nL, i32 capL, i32& status,
                       f64 tol, i32* P, i8* FL, f64 z0) {
  // The sign of nC is a switch: a negative count reads the same columns but leaves out the
  // densification at the end.
  const i32 n = nC < 0 ? -nC : nC;
  const i32 n0 = N;
  status = 0;
  UT_SORT_POINTS(PT, LD, IX, IY, 0, N, tol, P);
  f64 h = 0.0;
  PTB_MEAN_SPACING(PT, LD, IX, IY, N, A, nA, h);
  auto finish = [&]() {
    // Every point this preparation added is active.
    const Vec<i8> fl(FL, NMAX);
    for (i32 i = n0 + 1; i <= N; ++i) fl(i) = 0;
  };
  // Fewer than two entries hold no segment. The list is then emptied and the preparation ends with
  // the status it has, which is 0 after a successful read.
  auto too_short = [&]() {
    if (nL >= 2) return false;
    nL = 0;
    return true;
  };
  TED_READ_LINES(C, D, n, PT, LD, IX, IY, IZ, N, NMAX, L, nL, capL, status, tol, P, FL);
  if (status != 0) {
    // What was read before the failure stays in L if it has at least two entries.
    if (nL < 2) nL = 0;
    return finish();
  }
  if (too_short()) return finish();
  f64 m = 0.0;
  // C serves as the work array, so the coordinates are lost here. It is large enough: a column
  // adds at most one segment, and C has D entries per column.
  TED_MEDIAN_SQUARED_LENGTH(PT, LD, IX, IY, L, nL, C, m);
  const f64 d = std::max(kShortestStep, std::min(h, m));

  i32 st = 0;
  OVL_NODE_3D(PT, LD, IX, IY, IZ, N, NMAX, A, nA, capA, L, nL, capL, st, z0, 0, tol);
  // Tested before st, so an emptied list ends with status 0 even if the noding reported a failure.
  if (too_short()) return finish();
  if (st != 0) {
    status = st == 1 ? 3 : st == 2 ? 2 : 1;
    return;
  }
  TED_CLIP_LINES_TO_OUTLINE(PT, LD, IX, IY, A, nA, L, nL, capL, st, tol);
  if (st != 0) {
    status = 2;
    return;
  }
  if (too_short()) return finish();
  // A result of 2 does not stop the work here; it is reported only after the self-noding, and not
  // at all if the list becomes too short before that.
  const i32 r = OVL_NODE_POINT_ON(L, nL, capL, PT, LD, IX, IY, IZ, N, NMAX, tol, FL, 0);
  if (r == 1) {
    status = 2;
    return;
  }
  if (too_short()) return finish();
  i32 flag = 0;
  LST_CUT_REPEATED_EDGES(L, nL, capL, flag);
  if (flag != 0) {
    status = 2;
    return;
  }
  if (too_short()) return finish();
  OVL_MERGE_SAME_POINTS(PT, LD, IX, IY, L, nL, tol);
  if (too_short()) return finish();
  const i32 t =
      TED_LINE_THROUGH_TRIANGLES(PT, LD, IX, IY, IZ, N, NMAX, L, nL, capL, st, z0, P, tol);
  if (t == 1) {
    status = 2;
    return;
  }
  if (t == 3 || r == 2) {
    status = 1;
    return;
  }
  if (too_short()) return finish();
  if (nC > 0) {
    const i32 dn = TED_DENSIFY_LINES(L, nL, capL, PT, LD, IX, IY, IZ, N, NMAX, FL, d, z0, P, tol);
    if (dn != 0) {
      // The two numberings are crossed: 1 from the densification means the list is full, which is
      // status 2 here, and its 2 becomes status 1.
      status = dn == 1 ? 2 : 1;
      return;
    }
    too_short();
  }
  finish();
}

i32 TED_INSERT_LINES(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i8* FL, i32& N, i32 NMAX, i32* T,
                     i32* NB, i32& NT, i32 NTMAX, i32* A, i32& nA, i32 capA, i32* L, i32& nL,
                     i32 capL, f64 tol) {
  return TIN_EMBED_BREAKLINES(PT, LD, IX, IY, IZ, FL, N, NMAX, T, NB, NT, NTMAX, A, nA, capA, L, nL,
                              capL, tol);
}

i32 TED_INSERT_STRUCTURE_LINES(i32* T, i32* NB, i32& NT, i32 NTMAX, f64* PT, i32 LD, i32 IX, i32 IY,
                               i32 IZ, i32& N, i32 NMAX, i32* A, i32& nA, i32 capA, f64 tol, i8* FL,
                               f64* C, i32 nC, i32* L, i32& nL, i32 capL, i32* P) {
  // The height row decides how C is laid out: with IZ set, the caller must supply three rows per
  // column, otherwise two.
  const i32 D = IZ != 0 ? 3 : 2;
  i32 prep = 0;
  TED_PREPARE_LINES(C, D, nC, PT, LD, IX, IY, IZ, N, NMAX, A, nA, capA, L, nL, capL, prep, tol, P,
                    FL, kNoValue);
  // The embedding runs whatever prep says, on the lines that L then holds.
  const i32 r = TED_INSERT_LINES(PT, LD, IX, IY, IZ, FL, N, NMAX, T, NB, NT, NTMAX, A, nA, capA, L,
                                 nL, capL, tol);
  // A preparation that ran out of room is reported in the embedding's
  // terms (1 the outline full, 2 the lines' list full, 3 the point table
  // full) unless the embedding itself ran out of room.
  if (r > 0 || prep <= 0) return r;
  // A full point table (prep 1) with r = 0 returns 3. A negative r is replaced in the same way
  // when prep is positive.
  return prep == 1 ? 3 : prep == 2 ? 2 : 1;
}

}  // namespace tarvik
