// Profile lines (station against height) noded against each other and cut
// into parts that run between the same common points.
#include "overlay/profile_parts.hpp"

#include "base/scratch.hpp"
#include "overlay/list_edit.hpp"
#include "planar/planar.hpp"

namespace tarvik {

void OVL_PROFILE_INSERT(f64* PT, i32 LD, i32 IX, i32 IY, i32& N, i32 NMAX, f64 x, f64 y,
                        const i32* A, i32 posA, i32* B, i32& posB, i32& countB, i32 capB,
                        i32& status, i32 code) {
  status = 0;
  switch (code) {
    case 10: {
      if (countB >= capB) {
        status = 2;
        return;
      }
      if (N >= NMAX) {
        status = 3;
        return;
      }
      const PointView<f64> p(PT, LD, IX, IY, 0, NMAX);
      ++N;
      p.x(N) = x;
      p.y(N) = y;
      detail::insert_after(B, countB, capB, posB, N);
      ++posB;
      return;
    }
    case 1:
    case 2: {
      const i32 a = Vec<const i32>(A, posA + 1)(code == 1 ? posA : posA + 1);
      if (!detail::insert_if_room(B, countB, capB, posB, a)) {
        status = 2;
        return;
      }
      ++posB;
      return;
    }
    case 0:
    case 3:
    case 4:
    case 13:
    case 14:
    case 23:
    case 24:
      return;
    default:
      status = -1;
  }
}

void OVL_PROFILE_INSERT_B(const i32* A, i32 posA, i32* B, i32& posB, i32& countB, i32 capB,
                          i32& status, i32 code) {
  status = 0;
  const Vec<const i32> a(A, posA + 1);
  const i32 a1 = a(posA), a2 = a(posA + 1);
  i32 first = 0, second = 0;  // what goes into B, in order (0: nothing)
  switch (code) {
    case -5:
    case -6:
    case -10:
    case -11:
    case -15:
    case -16:
    case -20:
    case -21:
    case -30:
    case -31:
    case -40:
    case -42:
      return;
    case -12:
    case -35:
    case -36:
    case -41:
      first = a2;
      break;
    case -22:
    case -32:
    case -45:
    case -46:
      first = a1;
      break;
    case -25:
      first = a1;
      second = a2;
      break;
    case -26:
      first = a2;
      second = a1;
      break;
    default:
      status = -1;
      return;
  }
  if (second == 0) {
    if (!detail::insert_if_room(B, countB, capB, posB, first)) {
      status = 2;
      return;
    }
    ++posB;
    return;
  }
  if (!detail::insert_two_if_room(B, countB, capB, posB, first, second)) {
    status = 2;
    return;
  }
  posB += 2;
}

void OVL_NODE_PROFILE(f64* PT, i32 LD, i32 IX, i32 IY, i32& N, i32 NMAX, const i32* A, i32 countA,
                      i32* B, i32& countB, i32 capB, i32& status, f64 tol) {
  status = 0;
  const Vec<const i32> a(A, countA);
  const Vec<i32> b(B, capB);
  const PointView<const f64> p(PT, LD, IX, IY, 0, NMAX);
  i32 pieces[8] = {};
  for (i32 e = 1; e < countA; ++e) {
    const i32 a1 = a(e), a2 = a(e + 1);
    if (a1 < 1 || a2 < 1) continue;
    f64 k1 = 0.0, q1 = 0.0;
    PLN_LINE_KB(p.x(a1), p.y(a1), p.x(a2), p.y(a2), k1, q1);
    // countB grows with every insertion and is read afresh each time.
    for (i32 m = 1; m < countB;) {
      const i32 b1 = b(m), b2 = b(m + 1);
      if (b1 < 1 || b2 < 1 || b1 == a1 || b1 == a2 || b2 == a1 || b2 == a2) {
        ++m;
        continue;
      }
      f64 k2 = 0.0, q2 = 0.0;
      PLN_LINE_KB(p.x(b1), p.y(b1), p.x(b2), p.y(b2), k2, q2);
      i32 code = 0, npieces = 0;
      f64 x = 0.0, y = 0.0;
      OVL_SEG_RELATION(p.x(a1), p.y(a1), p.x(a2), p.y(a2), k1, q1, p.x(b1), p.y(b1), p.x(b2),
                       p.y(b2), k2, q2, tol, code, x, y, npieces, pieces);
      if (code == 0) {
        ++m;
        continue;
      }
      // The inserters hand back m moved past what they put into this
      // segment, so the scan goes on with the segment that followed it.
      i32 pos = m;
      if (code > 0)
        OVL_PROFILE_INSERT(PT, LD, IX, IY, N, NMAX, x, y, A, e, B, pos, countB, capB, status, code);
      else
        OVL_PROFILE_INSERT_B(A, e, B, pos, countB, capB, status, code);
      if (status != 0) return;
      m = pos + 1;
    }
  }
  LST_DROP_REPEATS(B, countB);
}

void SEC_PROFILE_PARTS_plain(i32* L1, i32& count1, i32 cap1, i32* L2, i32& count2, i32 cap2,
                             i32& status) {
  status = 0;
  const Vec<i32> l1(L1, cap1);
  const Vec<i32> l2(L2, cap2);
  i32 c = 1;  // first position of the current part of L2
  // The first entry of a part is never a cut: the walk starts at 2 and
  // steps over the entry behind each separator.
  for (i32 i = 2; i <= count1;) {
    const i32 e = l1(i);
    if (e == 0) {
      for (i32 k = c + 1; k <= count2; ++k) {
        if (l2(k) == 0) {
          c = k + 1;
          break;
        }
      }
      i += 2;
      continue;
    }
    i32 cuts = 0;
    for (i32 j = c + 1; j <= count2;) {
      if (l2(j) != e) {
        ++j;
        continue;
      }
      if (!detail::insert_two_if_room(L1, count1, cap1, i, 0, e)) {
        status = 1;
        return;
      }
      if (!detail::insert_two_if_room(L2, count2, cap2, j, 0, e)) {
        status = 2;
        return;
      }
      ++cuts;
      j += 4;
    }
    // Past the copies of e just inserted; the entry behind them is the next
    // one examined (it may be a common point too, as where the two profiles
    // share a segment).
    i += 1 + 2 * cuts;
  }
  LST_DROP_REPEATS(L1, count1);
  LST_DROP_SINGLE_PARTS(L1, count1);
  LST_DROP_REPEATS(L2, count2);
  LST_DROP_SINGLE_PARTS(L2, count2);
}

// The same cuts: an entry of L1 that L2 never holds finds nothing in L2's
// search, so a table of the values L2 holds (a repeat inserted into L2 is
// a value it already held) lets the walk pass over it without the search.
// Without the table (negative entries, values far beyond the lists'
// lengths, no scratch) the plain walk runs.
void SEC_PROFILE_PARTS(i32* L1, i32& count1, i32 cap1, i32* L2, i32& count2, i32 cap2,
                       i32& status) {
  i32 vmax = 0;
  {
    const Vec<const i32> l2(L2, count2 > 0 ? count2 : 0);
    for (i32 j = 1; j <= count2; ++j) {
      const i32 v = l2(j);
      if (v < 0) {
        SEC_PROFILE_PARTS_plain(L1, count1, cap1, L2, count2, cap2, status);
        return;
      }
      if (v > vmax) vmax = v;
    }
  }
  const i64 reach =
      64 * (static_cast<i64>(count1 > 0 ? count1 : 0) + (count2 > 0 ? count2 : 0)) + 1024;
  Scratch<i8> held;
  if (vmax > reach || !held.reserve(static_cast<i64>(vmax) + 1)) {
    SEC_PROFILE_PARTS_plain(L1, count1, cap1, L2, count2, cap2, status);
    return;
  }
  for (i64 v = 0; v <= vmax; ++v) held[v] = 0;
  {
    const Vec<const i32> l2(L2, count2 > 0 ? count2 : 0);
    for (i32 j = 1; j <= count2; ++j) held[l2(j)] = 1;
  }
  status = 0;
  const Vec<i32> l1(L1, cap1);
  const Vec<i32> l2(L2, cap2);
  i32 c = 1;  // first position of the current part of L2
  for (i32 i = 2; i <= count1;) {
    const i32 e = l1(i);
    if (e == 0) {
      for (i32 k = c + 1; k <= count2; ++k) {
        if (l2(k) == 0) {
          c = k + 1;
          break;
        }
      }
      i += 2;
      continue;
    }
    if (e < 0 || e > vmax || held[e] == 0) {
      ++i;
      continue;
    }
    i32 cuts = 0;
    for (i32 j = c + 1; j <= count2;) {
      if (l2(j) != e) {
        ++j;
        continue;
      }
      if (!detail::insert_two_if_room(L1, count1, cap1, i, 0, e)) {
        status = 1;
        return;
      }
      if (!detail::insert_two_if_room(L2, count2, cap2, j, 0, e)) {
        status = 2;
        return;
      }
      ++cuts;
      j += 4;
    }
    i += 1 + 2 * cuts;
  }
  LST_DROP_REPEATS(L1, count1);
  LST_DROP_SINGLE_PARTS(L1, count1);
  LST_DROP_REPEATS(L2, count2);
  LST_DROP_SINGLE_PARTS(L2, count2);
}

}  // namespace tarvik
