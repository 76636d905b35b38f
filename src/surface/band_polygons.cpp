// Band polygons from noded edges.
//
// Stage 1 traces every face of the graph of the edge chains: from each free
// direction of a chain the walk takes, at every point, the leaving chain
// that comes first when the ray back along the arriving chain is turned
// counter-clockwise, so each face is walked with itself on the right.
// Stage 2 writes the traced rings as closed rings of point numbers. Stage 3
// drops the counter-clockwise ring of the unbounded face, orients the rings
// by how deeply they nest and writes each outer ring with the rings directly
// inside it as its holes.
#include <cstdlib>

#include "planar/planar.hpp"
#include "surface/band_polygons.hpp"

namespace tarvik {

namespace {

// Tolerances (single precision): the turn test, the containment tests of the
// assembly and the nesting test of the orientation by depth.
constexpr f64 kTurnTol = f32(1e-5f);
// Passed to the ring tests in CNT_RING_INSIDE and CNT_TEST_OUTER_RING, and also used there as the
// limit under which a ring counts as having no area.
constexpr f64 kInsideTol = f32(1e-5f);
constexpr f64 kDepthTol = f32(1e-7f);

// Scratch tables shared by all calls in the program. Their contents hold only from the fill to the
// use inside one call, so two calls must not run at the same time.
i32 star_parts[kBandStarCap];
i32 ring_pairs[2 * kBandRingTableCap];
i32 orient_copy[kBandOrientCap];

// A view must not get a negative size, so a negative capacity becomes a table of no entries.
inline i32 cap_of(i32 n) { return n < 0 ? 0 : n; }

// A part needs two entries to have a direction.
inline bool traceable(const Mat<i32>& t, i32 k) { return std::abs(t(2, k)) > std::abs(t(1, k)); }

// An empty part is stored with its last position before its first. The positions are compared
// without sign because the signs carry marks.
inline bool empty_ring(const Mat<i32>& t, i32 k) { return std::abs(t(2, k)) < std::abs(t(1, k)); }

}  // namespace

// ---- stage 1 ----------------------------------------------------------------

void CNT_SPLIT_AT_JUNCTIONS(i32* E, i32& NE, i32 CAPE, i32& STATUS) {
  // Cuts every chain at each point number that occurs more than once in the list, so that
  // afterwards chains meet only at their ends. For 1 2 3 0 4 2 5 the pair of 2s gives 1 2 0 2 3 0
  // 4 2 0 2 5. When the list is full, the cuts already made stay in E.
  STATUS = 0;
  const Vec<i32> e(E, cap_of(CAPE));
  // Cuts the chain at position p when p lies inside it: a, 0, a.
  auto cut = [&](i32 p, bool& done) -> bool {
    done = false;
    // An entry at the end of the list or next to a 0 is already a chain end. This also keeps a
    // closed chain such as 1 2 3 1 whole, and makes a second cut at the same place do nothing.
    if (p <= 1 || p >= NE || e(p - 1) == 0 || e(p + 1) == 0) return true;
    if (NE + 2 > CAPE) {
      STATUS = kBandEdgeListFull;
      return false;
    }
    // Two insertions at the same place turn a into a, 0, a: the first puts in the copy, the second
    // pushes that copy on and leaves room for the 0.
    const i32 a = e(p);
    LST_INSERT_ROW(E, 1, NE, p + 1);
    e(p + 1) = a;
    LST_INSERT_ROW(E, 1, NE, p + 1);
    e(p + 1) = 0;
    done = true;
    return true;
  };
  for (i32 i = 1; i <= NE; ++i) {
    const i32 a = e(i);
    if (a <= 0) continue;
    for (i32 j = i + 1; j <= NE; ++j) {
      if (e(j) != a) continue;
      bool at_i = false, at_j = false;
      if (!cut(i, at_i)) return;
      // The cut at i moved the entry from j two places on.
      const i32 jj = at_i ? j + 2 : j;
      if (!cut(jj, at_j)) return;
      // Goes on behind the entry just handled. If it was cut, its copy two places further on is
      // met next, but that copy follows a 0 and is left alone.
      j = jj;
    }
  }
}

// Tells which end of part K lies on C, seen as a chain leaving C: Q is its next point, FAR its
// other end and BEFORE the point ahead of FAR. The chain 4 7 9 2 with C = 4 gives DIR 1, Q 7, FAR
// 2, BEFORE 9. With DIR 0 those three outputs are not set.
void CNT_PART_END_AT(const i32* E, const i32* T, i32 K, i32 C, i32& DIR, i32& Q, i32& FAR,
                     i32& BEFORE, i32& FREE) {
  const Mat<const i32> t(T, 2, K);
  const i32 f = std::abs(t(1, K));
  const i32 l = std::abs(t(2, K));
  const Vec<const i32> e(E, l);
  DIR = 0;
  FREE = 0;
  if (l <= f) return;
  if (e(f) == C) {
    DIR = 1;
    Q = e(f + 1);
    FAR = e(l);
    BEFORE = e(l - 1);
    // The sign of a part's table entry is the mark of its direction: positive is free, negative
    // already walked. The first entry stands for the way forward, the second for the way back.
    FREE = t(1, K) > 0 ? 1 : 0;
  } else if (e(l) == C) {
    DIR = 2;
    Q = e(l - 1);
    FAR = e(f);
    BEFORE = e(f + 1);
    FREE = t(2, K) > 0 ? 1 : 0;
  }
}

// Collects the parts with an end on C in table order, including those whose directions are used
// up; CNT_NEXT_EDGE_RIGHTMOST sorts these out. A part with both ends on C is entered once.
void CNT_STAR_OF_POINT(const i32* E, const i32* T, i32 NT, i32 C, i32* STAR, i32& NSTAR, i32 CAP,
                       i32& STATUS) {
  STATUS = 0;
  NSTAR = 0;
  const Mat<const i32> t(T, 2, NT);
  const Vec<i32> star(STAR, cap_of(CAP));
  for (i32 k = 1; k <= NT; ++k) {
    const i32 f = std::abs(t(1, k));
    const i32 l = std::abs(t(2, k));
    if (l <= f) continue;
    const Vec<const i32> e(E, l);
    if (e(f) != C && e(l) != C) continue;
    if (NSTAR >= CAP) {
      STATUS = kBandFixedTableFull;
      return;
    }
    star(++NSTAR) = k;
  }
}

// Picks the chain on which the walk leaves C after arriving from P, and marks that direction as
// used in T. The first free chain is the provisional choice and each later one replaces it if it
// lies nearer to the way back. NEXT stays 0, and T unchanged, when no other free chain leaves C.
void CNT_NEXT_EDGE_RIGHTMOST(const f64* PT, i32 LD, i32 IX, i32 IY, const i32* E, i32* T,
                             const i32* STAR, i32 NSTAR, i32 CUR, i32 C, i32 P, i32& NEXT, i32& FAR,
                             i32& BEFORE) {
  const PointView<const f64> pt(PT, LD, IX, IY);
  const Vec<const i32> star(STAR, NSTAR);
  NEXT = 0;
  i32 dir = 0, qx = 0;
  i32 first = 0;
  f64 kq = 0.0, bq = 0.0;
  for (i32 s = 1; s <= NSTAR && first == 0; ++s) {
    const i32 k = star(s);
    // The arriving chain is never taken straight back, so a walk into a loose end finds nothing
    // and stops.
    if (k == CUR) continue;
    i32 d = 0, q = 0, far = 0, before = 0, free = 0;
    CNT_PART_END_AT(E, T, k, C, d, q, far, before, free);
    if (d == 0 || free == 0) continue;
    first = s;
    NEXT = k, dir = d, qx = q, FAR = far, BEFORE = before;
    PLN_LINE_KB(pt.x(C), pt.y(C), pt.x(q), pt.y(q), kq, bq);
  }
  if (NEXT == 0) return;
  f64 kp = 0.0, bp = 0.0;
  PLN_LINE_KB(pt.x(C), pt.y(C), pt.x(P), pt.y(P), kp, bp);
  // Each win narrows the sector, so the order of the star does not matter. Arriving eastward with
  // chains leaving north, east and south, north is the first choice, east replaces it and south
  // replaces east: the sharpest right turn.
  for (i32 s = first + 1; s <= NSTAR; ++s) {
    const i32 k = star(s);
    if (k == CUR) continue;
    i32 d = 0, q = 0, far = 0, before = 0, free = 0;
    CNT_PART_END_AT(E, T, k, C, d, q, far, before, free);
    if (d == 0 || free == 0) continue;
    // The candidate wins when it leaves C inside the sector swept clockwise
    // from the current choice round to the ray back along the arrival.
    if (CIR_ARC_CONTAINS(pt.x(P), pt.y(P), pt.x(C), pt.y(C), pt.x(qx), pt.y(qx), kp, bp, kq, bq,
                         pt.x(q), pt.y(q), kTurnTol) != 1) {
      continue;
    }
    NEXT = k, dir = d, qx = q, FAR = far, BEFORE = before;
    PLN_LINE_KB(pt.x(q), pt.y(q), pt.x(C), pt.y(C), kq, bq);
  }
  const Mat<i32> t(T, 2, NEXT);
  // Negating the entry here, at the moment of the choice, keeps a direction from being walked
  // twice.
  if (dir == 1) {
    t(1, NEXT) = -t(1, NEXT);
  } else {
    t(2, NEXT) = -t(2, NEXT);
  }
}

// Finds the start of the next ring: the lowest part with a free direction, forward before
// backward. S is the start point, C the end reached after this part and P the point just before C,
// as the next turn needs. The direction is marked as used at once; PART 0 means none is left.
void CNT_FIRST_FREE_DIRECTION(const i32* E, i32* T, i32 NT, i32& PART, i32& S, i32& C, i32& P,
                              i32& CLOSED) {
  const Mat<i32> t(T, 2, NT);
  PART = 0;
  CLOSED = 0;
  for (i32 k = 1; k <= NT; ++k) {
    if (!traceable(t, k)) continue;
    const i32 f = std::abs(t(1, k));
    const i32 l = std::abs(t(2, k));
    const Vec<const i32> e(E, l);
    if (t(1, k) > 0) {
      PART = k;
      S = e(f);
      C = e(l);
      P = e(l - 1);
      if (e(f) == e(l)) {
        // A closed chain is a ring by itself, in both directions at once.
        CLOSED = 1;
        t(1, k) = -f;
        t(2, k) = -l;
      } else {
        t(1, k) = -f;
      }
      return;
    }
    if (t(2, k) > 0) {
      PART = k;
      S = e(l);
      C = e(f);
      P = e(f + 1);
      t(2, k) = -l;
      return;
    }
  }
}

// Appends one ring to R as a head followed by part numbers, with a 0 between rings. The head is
// the start point S, so 12 3 5 8 means from point 12 along parts 3, 5 and 8; a closed chain has a
// negative head and a single part.
void CNT_WALK_RING(const f64* PT, i32 LD, i32 IX, i32 IY, const i32* E, i32* T, i32 NT, i32 PART,
                   i32 S, i32 C, i32 P, i32 CLOSED, i32* R, i32& NR, i32 CAPR, i32& STATUS) {
  STATUS = 0;
  const Vec<i32> r(R, cap_of(CAPR));
  // Taken before the separator is written, so that dropping a failed ring removes its separator
  // too.
  const i32 saved = NR;
  if (NR > 0) {
    if (NR >= CAPR) {
      STATUS = kBandRingListFull;
      return;
    }
    r(++NR) = 0;
  }
  if (NR + 2 > CAPR) {
    STATUS = kBandRingListFull;
    return;
  }
  const Mat<const i32> t(T, 2, NT);
  // Only the sign of this head matters to CNT_RING_POINTS, which takes the positions from the part
  // table.
  r(++NR) = CLOSED ? -std::abs(t(1, PART)) : S;
  r(++NR) = PART;
  if (CLOSED) return;
  i32 cur = PART;
  // The limit on the steps ends a walk that never comes back to S.
  for (i32 step = 1; step <= NT; ++step) {
    i32 nstar = 0;
    CNT_STAR_OF_POINT(E, T, NT, C, star_parts, nstar, kBandStarCap, STATUS);
    if (STATUS != 0) return;
    i32 next = 0, far = 0, before = 0;
    CNT_NEXT_EDGE_RIGHTMOST(PT, LD, IX, IY, E, T, star_parts, nstar, cur, C, P, next, far, before);
    if (next == 0) break;  // a dead end
    if (NR >= CAPR) {
      STATUS = kBandRingListFull;
      return;
    }
    r(++NR) = next;
    if (far == S) return;
    cur = next;
    C = far;
    P = before;
  }
  // The ring could not be closed: it is dropped, its directions stay used.
  NR = saved;
  // Negative, unlike the table-full codes: CNT_TRACE_ALL_RINGS stops only on a positive status and
  // goes on with the next free direction after this one.
  STATUS = -1;
}

void CNT_TRACE_ALL_RINGS(const f64* PT, i32 LD, i32 IX, i32 IY, const i32* E, i32* T, i32 NT,
                         i32* R, i32& NR, i32 CAPR, i32& STATUS) {
  STATUS = 0;
  NR = 0;
  // Each round uses up at least one direction and a part has two, so 2 * NT rounds are enough.
  for (i32 round = 1; round <= 2 * NT; ++round) {
    i32 part = 0, s = 0, c = 0, p = 0, closed = 0;
    CNT_FIRST_FREE_DIRECTION(E, T, NT, part, s, c, p, closed);
    if (part == 0) break;
    i32 status = 0;
    CNT_WALK_RING(PT, LD, IX, IY, E, T, NT, part, s, c, p, closed, R, NR, CAPR, status);
    if (status > 0) {
      STATUS = status;
      break;
    }
  }
  const Mat<i32> t(T, 2, NT);
  // Takes the marks off again, also after a failure. CNT_RING_POINTS reads the table entries as
  // plain positions and would go wrong on a negative one.
  for (i32 k = 1; k <= NT; ++k) {
    t(1, k) = std::abs(t(1, k));
    t(2, k) = std::abs(t(2, k));
  }
}

void CNT_TRACE_FACES(const f64* PT, i32 LD, i32 IX, i32 IY, i32* E, i32& NE, i32 CAPE, i32* T,
                     i32& NT, i32 CAPP, i32* R, i32& NR, i32 CAPR, i32& STATUS) {
  NT = 0;
  NR = 0;
  // Must come before the part table is built, because every cut moves the entries behind it and
  // would make stored positions stale.
  CNT_SPLIT_AT_JUNCTIONS(E, NE, CAPE, STATUS);
  if (STATUS != 0) return;
  i32 flag = 0;
  LST_SPLIT_PARTS(E, NE, T, NT, CAPP, flag);
  if (flag != 0) {
    STATUS = kBandPartTableFull;
    return;
  }
  CNT_TRACE_ALL_RINGS(PT, LD, IX, IY, E, T, NT, R, NR, CAPR, STATUS);
}

// ---- stage 2 ----------------------------------------------------------------

void CNT_RING_POINTS(const i32* E, const i32* T, const i32* R, i32 FIRST, i32 LAST, i32* W, i32& NW,
                     i32 CAPW, i32& STATUS) {
  STATUS = 0;
  const Vec<const i32> r(R, LAST);
  const Vec<i32> w(W, cap_of(CAPW));
  auto put = [&](i32 v) {
    if (NW >= CAPW) {
      STATUS = kBandPointRingsFull;
      return false;
    }
    w(++NW) = v;
    return true;
  };
  // The separator goes in front of each ring but the first, so W never ends with a 0 left over
  // from a finished ring.
  if (NW > 0 && !put(0)) return;
  const Mat<const i32> t(T, 2, kUnknownCount);
  if (r(FIRST) < 0) {
    // One closed chain: the ring forward, then backward.
    const i32 k = r(FIRST + 1);
    const i32 f = t(1, k), l = t(2, k);
    const Vec<const i32> e(E, l);
    // CNT_FIRST_FREE_DIRECTION used both directions of this chain at once, so both rings are
    // written here: 1 2 3 1 becomes 1 2 3 1 0 1 3 2 1. Stage 3 later drops the counter-clockwise
    // one.
    for (i32 p = f; p <= l; ++p)
      if (!put(e(p))) return;
    if (!put(0)) return;
    for (i32 p = l; p >= f; --p)
      if (!put(e(p))) return;
    return;
  }
  const i32 start = r(FIRST);
  // Here a is the point reached so far. Each part is written without its last point, since the
  // next part begins with it. From start 4, the parts 4 7 9 and 4 2 9 give 4 7, then 9 2 backward,
  // then the closing 4.
  i32 a = start;
  for (i32 i = FIRST + 1; i <= LAST; ++i) {
    const i32 k = r(i);
    const i32 f = t(1, k), l = t(2, k);
    const Vec<const i32> e(E, l);
    if (e(f) == a) {
      for (i32 p = f; p <= l - 1; ++p)
        if (!put(e(p))) return;
      a = e(l);
    } else {
      for (i32 p = l; p >= f + 1; --p)
        if (!put(e(p))) return;
      a = e(f);
    }
  }
  put(start);
}

void CNT_RINGS_TO_POINTS(const i32* E, const i32* T, const i32* R, i32 NR, i32* W, i32& NW,
                         i32 CAPW, i32& STATUS) {
  STATUS = 0;
  NW = 0;
  i32 nrings = 0, flag = 0;
  // R uses the same 0 separators as the chain list, so the same routine cuts it into rings. This
  // table has a fixed size, hence a status of its own instead of the one for the caller's part
  // table.
  LST_SPLIT_PARTS(R, NR, ring_pairs, nrings, kBandRingTableCap, flag);
  if (flag != 0) {
    STATUS = kBandFixedTableFull;
    return;
  }
  const Mat<const i32> rp(ring_pairs, 2, kBandRingTableCap);
  for (i32 k = 1; k <= nrings; ++k) {
    if (rp(2, k) < rp(1, k)) continue;
    CNT_RING_POINTS(E, T, R, rp(1, k), rp(2, k), W, NW, CAPW, STATUS);
    if (STATUS != 0) return;
  }
}

// ---- stage 3 ----------------------------------------------------------------

void CNT_FIRST_UNSHARED_EDGE(const i32* W, i32 FI, i32 LI, i32 FJ, i32 LJ, i32& POS) {
  POS = 0;
  const Vec<const i32> w(W, LI > LJ ? LI : LJ);
  for (i32 p = FJ; p <= LJ - 1; ++p) {
    const i32 u = w(p), v = w(p + 1);
    if (u == 0 || v == 0) continue;
    bool shared = false;
    for (i32 q = FI; q <= LI - 1 && !shared; ++q) {
      const i32 a = w(q), b = w(q + 1);
      shared = (a == u && b == v) || (a == v && b == u);
    }
    if (!shared) {
      POS = p;
      return;
    }
  }
}

void CNT_ORIENT_BY_DEPTH(const f64* PT, i32 LD, i32 IX, i32 IY, i32* W, i32 NW, i32* T, i32* D,
                         i32 CAPP, i32& STATUS) {
  STATUS = 0;
  i32 nrings = 0, flag = 0;
  LST_SPLIT_PARTS(W, NW, T, nrings, CAPP, flag);
  if (flag != 0) {
    STATUS = kBandPartTableFull;
    return;
  }
  const Mat<const i32> t(T, 2, cap_of(CAPP));
  const Vec<i32> d(D, cap_of(CAPP));
  const Vec<const i32> w(W, NW);
  const PointView<const f64> pt(PT, LD, IX, IY);
  // D counts for each ring how many other rings contain it.
  for (i32 k = 1; k <= CAPP; ++k) d(k) = 0;
  for (i32 i = 1; i <= nrings; ++i) {
    if (empty_ring(Mat<i32>(T, 2, cap_of(CAPP)), i)) continue;
    for (i32 j = 1; j <= nrings; ++j) {
      if (j == i) continue;
      i32 pos = 0;
      CNT_FIRST_UNSHARED_EDGE(W, t(1, i), t(2, i), t(1, j), t(2, j), pos);
      // Without an edge of its own, j has nothing to test against i, so it is not counted as
      // inside it.
      if (pos == 0) continue;
      // The middle of an unshared edge is tested rather than a corner, because neighbouring faces
      // share corners and such a point would lie on the border of i.
      const f64 mx = 0.5 * (pt.x(w(pos)) + pt.x(w(pos + 1)));
      const f64 my = 0.5 * (pt.y(w(pos)) + pt.y(w(pos + 1)));
      if (PIP_RING(W, t(1, i), t(2, i), PT, LD, IX, IY, mx, my, kDepthTol) == 1) d(j) += 1;
    }
  }
  for (i32 k = 1; k <= nrings; ++k) {
    const f64 a = RING_AREA(PT, LD, IX, IY, W, t(1, k), t(2, k));
    const bool even = d(k) % 2 == 0;
    // Even depth is left with negative area and odd depth with positive: an outermost ring has
    // depth 0, a ring in it 1, a ring in that 2. CNT_TEST_OUTER_RING relies on these signs.
    if ((even && a > 0.0) || (!even && a < 0.0)) LST_REVERSE_RANGE(W, t(1, k), t(2, k));
  }
}

void CNT_FIND_SAME_FROM(i32 VALUE, const i32* W, i32 FROM, i32 TO, i32& POS) {
  POS = 0;
  if (TO < FROM) return;
  const Vec<const i32> w(W, TO);
  for (i32 p = FROM; p <= TO; ++p) {
    if (w(p) == VALUE) {
      POS = p;
      return;
    }
  }
}

// Returns 1 when ring J lies inside ring B, 0 when it does not, and 2 when every point of J is
// also a point of B, so that no point can decide. The first point of J that B lacks decides for
// the whole ring, which holds because noded rings do not cross.
i32 CNT_RING_INSIDE(const f64* PT, i32 LD, i32 IX, i32 IY, const i32* W, const i32* T, i32 B,
                    i32 J) {
  const Mat<const i32> t(T, 2, B > J ? B : J);
  const i32 fb = std::abs(t(1, B)), lb = std::abs(t(2, B));
  const i32 fj = std::abs(t(1, J)), lj = std::abs(t(2, J));
  const Vec<const i32> w(W, lb > lj ? lb : lj);
  i32 point = 0;
  for (i32 p = fj; p <= lj && point == 0; ++p) {
    i32 pos = 0;
    CNT_FIND_SAME_FROM(w(p), W, fb, lb, pos);
    if (pos == 0) point = w(p);
  }
  if (point == 0) return 2;
  const f64 a = RING_AREA(PT, LD, IX, IY, W, fb, lb);
  // A ring without area contains nothing, and the sign that selects the test below would mean
  // nothing for it.
  if (PLN_EQ_TOL(a, 0.0, kInsideTol)) return 0;
  const PointView<const f64> pt(PT, LD, IX, IY);
  const f64 x = pt.x(point), y = pt.y(point);
  const i32 r = a >= 0.0 ? PIP_RING_ALT(W, fb, lb, PT, LD, IX, IY, x, y, kInsideTol)
                         : PIP_RING(W, fb, lb, PT, LD, IX, IY, x, y, kInsideTol);
  return r == 1 ? 1 : 0;
}

// Marks ring S as outer, by a negative first position, unless it lies in another ring. Only rings
// without positive area count as containers. A ring that is alone in the table is marked without a
// test.
void CNT_TEST_OUTER_RING(const f64* PT, i32 LD, i32 IX, i32 IY, const i32* W, i32* T, i32 NRINGS,
                         i32 S, i32& MARKED) {
  MARKED = 0;
  const Mat<i32> t(T, 2, NRINGS);
  if (empty_ring(t, S)) return;
  const PointView<const f64> pt(PT, LD, IX, IY);
  const i32 fs = std::abs(t(1, S)), ls = std::abs(t(2, S));
  if (NRINGS > 1) {
    const Vec<const i32> w(W, kUnknownCount);
    for (i32 i = 1; i <= NRINGS; ++i) {
      if (i == S || t(1, i) < 0 || empty_ring(t, i)) continue;
      const i32 fi = std::abs(t(1, i)), li = std::abs(t(2, i));
      if (RING_AREA(PT, LD, IX, IY, W, fi, li) > 0.0) continue;
      // S lies in ring i when one of its points that i does not have does.
      for (i32 p = fs; p <= ls; ++p) {
        i32 pos = 0;
        CNT_FIND_SAME_FROM(w(p), W, fi, li, pos);
        if (pos != 0) continue;
        if (PIP_RING(W, fi, li, PT, LD, IX, IY, pt.x(w(p)), pt.y(w(p)), kInsideTol) == 1) return;
      }
    }
  }
  t(1, S) = -t(1, S);
  MARKED = 1;
}

// Takes the first ring in table order that passes the test; OUTER 0 means that no ring does.
void CNT_PICK_OUTER_RING(const f64* PT, i32 LD, i32 IX, i32 IY, const i32* W, i32* T, i32 NRINGS,
                         i32& OUTER) {
  OUTER = 0;
  for (i32 s = 1; s <= NRINGS; ++s) {
    i32 marked = 0;
    CNT_TEST_OUTER_RING(PT, LD, IX, IY, W, T, NRINGS, s, marked);
    if (marked) {
      OUTER = s;
      return;
    }
  }
}

void CNT_MARK_HOLES(const f64* PT, i32 LD, i32 IX, i32 IY, const i32* W, i32* T, i32 NRINGS,
                    i32 B) {
  const Mat<i32> t(T, 2, NRINGS);
  for (i32 j = 1; j <= NRINGS; ++j) {
    if (j == B || empty_ring(t, j)) continue;
    if (CNT_RING_INSIDE(PT, LD, IX, IY, W, T, B, j) != 1) continue;
    bool elsewhere = false;
    for (i32 k = 1; k <= NRINGS && !elsewhere; ++k) {
      if (k == B || k == j) continue;
      // The undecided answer 2 counts as lying elsewhere here, while the test against B above
      // accepts only a clear 1.
      elsewhere = CNT_RING_INSIDE(PT, LD, IX, IY, W, T, k, j) != 0;
    }
    if (!elsewhere) t(2, j) = -std::abs(t(2, j));
  }
}

// Moves ring B and its marked holes to L as one polygon, rings separated by 0, and takes B out of
// W. If a table is full, NPARTS is not raised, though L may already hold part of the polygon.
void CNT_WRITE_POLYGON(i32* W, i32& NW, i32* T, i32& NRINGS, i32 B, i32* L, i32& NL, i32 LMAX,
                       i32* PARTS, i32& NPARTS, i32 PARTMAX, i32& STATUS) {
  STATUS = 0;
  const Mat<i32> t(T, 2, NRINGS);
  const Vec<i32> w(W, NW);
  const Vec<i32> l(L, cap_of(LMAX));
  const i32 fb = std::abs(t(1, B)), lb = std::abs(t(2, B));
  const i32 m = lb - fb + 1;
  // The separator is only needed after an earlier polygon.
  const i32 sep = NL > 0 ? 1 : 0;
  if (NL + m + sep > LMAX) {
    STATUS = kBandOutputFull;
    return;
  }
  if (NPARTS >= PARTMAX) {
    STATUS = kBandPartsFull;
    return;
  }
  if (NL > 0) l(++NL) = 0;
  // Taken after the separator, so the part begins on a point: with NL = 5 the 0 goes to 6 and the
  // polygon starts at 7.
  const i32 start = NL + 1;
  for (i32 p = fb; p <= lb; ++p) {
    l(++NL) = w(p);
    // The negative sign marks these points for the cleaning below, which takes the ring out of W.
    w(p) = -std::abs(w(p));
  }
  for (i32 j = 1; j <= NRINGS; ++j) {
    if (t(2, j) >= 0) continue;
    const i32 fj = std::abs(t(1, j)), lj = -t(2, j);
    if (NL + (lj - fj + 1) + 1 > LMAX) {
      STATUS = kBandOutputFull;
      return;
    }
    l(++NL) = 0;
    for (i32 p = fj; p <= lj; ++p) l(++NL) = w(p);
    // Clears the hole mark once the ring is copied.
    t(2, j) = lj;
    // The hole stays in W, turned round: it is the outer ring of whatever
    // lies inside it in a later pass.
    LST_PART_SIGN_REVERSE(W, fj, lj);
  }
  ++NPARTS;
  const Mat<i32> parts(PARTS, 2, PARTMAX);
  parts(1, NPARTS) = start;
  parts(2, NPARTS) = NL;
  // Remove the outer ring and rebuild the ring table.
  LST_PARTS_CLEAN(W, NW);
  // The old count serves as the table's capacity. It is saved first because the split overwrites
  // NRINGS.
  const i32 before = NRINGS;
  i32 flag = 0;
  LST_SPLIT_PARTS(W, NW, T, NRINGS, before, flag);
}

void CNT_POLYGONS_WITH_HOLES(const f64* PT, i32 LD, i32 IX, i32 IY, i32* W, i32& NW, i32* T,
                             i32 NRINGS, i32* L, i32& NL, i32 LMAX, i32* PARTS, i32& NPARTS,
                             i32 PARTMAX, i32& STATUS) {
  STATUS = 0;
  NL = 0;
  NPARTS = 0;
  // Every pass removes one ring.
  const i32 passes = NRINGS;
  for (i32 pass = 1; pass <= passes; ++pass) {
    i32 outer = 0;
    CNT_PICK_OUTER_RING(PT, LD, IX, IY, W, T, NRINGS, outer);
    if (outer == 0) return;
    CNT_MARK_HOLES(PT, LD, IX, IY, W, T, NRINGS, outer);
    CNT_WRITE_POLYGON(W, NW, T, NRINGS, outer, L, NL, LMAX, PARTS, NPARTS, PARTMAX, STATUS);
    if (STATUS != 0) return;
  }
}

void CNT_ORIENT_POLYGONS(const f64* PT, i32 LD, i32 IX, i32 IY, i32* L, const i32* PARTS,
                         i32 NPARTS, i32& STATUS) {
  STATUS = 0;
  const Mat<const i32> parts(PARTS, 2, NPARTS);
  // The orientation works on a list that starts at 1, so each polygon with its holes is copied
  // out, turned and copied back. A polygon longer than the copy table ends the run, with the
  // earlier ones already turned.
  const Vec<i32> copy(orient_copy, kBandOrientCap);
  for (i32 k = 1; k <= NPARTS; ++k) {
    const i32 f = parts(1, k), last = parts(2, k);
    const i32 n = last - f + 1;
    if (n > kBandOrientCap) {
      STATUS = kBandFixedTableFull;
      return;
    }
    if (n < 1) continue;
    const Vec<i32> l(L, last);
    for (i32 i = 1; i <= n; ++i) copy(i) = l(f + i - 1);
    if (RING_ORIENT_NESTED(PT, LD, IX, IY, orient_copy, n) != 0) {
      STATUS = kBandFixedTableFull;
      return;
    }
    for (i32 i = 1; i <= n; ++i) l(f + i - 1) = copy(i);
  }
}

void CNT_ASSEMBLE_POLYGONS(const f64* PT, i32 LD, i32 IX, i32 IY, i32* W, i32& NW, i32* T, i32* D,
                           i32 CAPP, i32* L, i32& NL, i32 LMAX, i32* PARTS, i32& NPARTS,
                           i32 PARTMAX, i32& STATUS) {
  // Must come before the orientation by depth, which turns rings of odd depth counter-clockwise on
  // purpose; dropping afterwards would throw those away.
  RING_DROP_CCW_PARTS(PT, LD, IX, IY, W, NW);
  // A face of no width (two copies of one edge, or a sliver thinner than the
  // point tolerance that the noding collapsed) is traced as an edge there
  // and back: it bounds no band.
  RING_DROP_PARTS_WITHOUT_AREA(W, NW);
  CNT_ORIENT_BY_DEPTH(PT, LD, IX, IY, W, NW, T, D, CAPP, STATUS);
  if (STATUS != 0) return;
  i32 nrings = 0, flag = 0;
  // CNT_ORIENT_BY_DEPTH does not hand out its ring count, so the split is repeated. The reversals
  // stayed within each ring, so the positions are the same.
  LST_SPLIT_PARTS(W, NW, T, nrings, CAPP, flag);
  if (flag != 0) {
    STATUS = kBandPartTableFull;
    return;
  }
  CNT_POLYGONS_WITH_HOLES(PT, LD, IX, IY, W, NW, T, nrings, L, NL, LMAX, PARTS, NPARTS, PARTMAX,
                          STATUS);
  if (STATUS != 0) return;
  CNT_ORIENT_POLYGONS(PT, LD, IX, IY, L, PARTS, NPARTS, STATUS);
}

// Runs the three stages and returns the first status that is not 0. E gains the junction cuts, and
// T serves twice: as part table of the chains in stages 1 and 2, then as ring table of W in stage
// 3, so the chain parts are gone on return. NL and NPARTS are first set in stage 3 and keep the
// caller's values if an earlier stage fails.
i32 CNT_BAND_POLYGONS(const f64* PT, i32 LD, i32 IX, i32 IY, i32* E, i32& NE, i32 CAPE, i32* T,
                      i32* D, i32 CAPP, i32* R, i32 CAPR, i32* W, i32 CAPW, i32* L, i32& NL,
                      i32 LMAX, i32* PARTS, i32& NPARTS, i32 PARTMAX) {
  i32 status = 0, nt = 0, nr = 0, nw = 0;
  CNT_TRACE_FACES(PT, LD, IX, IY, E, NE, CAPE, T, nt, CAPP, R, nr, CAPR, status);
  if (status != 0) return status;
  CNT_RINGS_TO_POINTS(E, T, R, nr, W, nw, CAPW, status);
  if (status != 0) return status;
  CNT_ASSEMBLE_POLYGONS(PT, LD, IX, IY, W, nw, T, D, CAPP, L, NL, LMAX, PARTS, NPARTS, PARTMAX,
                        status);
  return status;
}

}  // namespace tarvik
