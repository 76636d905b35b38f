// Bringing a list of closed rings into the one-ring form that ear clipping
// needs: rings that touch at a point are joined through it, rings are split
// at their other repeated points, and holes are bridged to the outer ring
// through the nearest visible vertex.
#include "tin/construct/ring_fill.hpp"

#include <cstdint>
#include <cstdlib>

#include "planar/planar.hpp"
#include "tin/tin.hpp"

namespace tarvik {

namespace {

// Tolerance of the bridge visibility test (single precision).
constexpr f64 kBridgeTol = f32(0.0001f);
// Start value of the nearest-pair search.
constexpr f64 kFar = 1e9;

// Part tables, one (first, last) pair of positions per part. TIN_RING_FILL overwrites
// g_fill_parts, so RING_CLOSE_PARTS keeps its own table.
i32 g_fill_parts[2 * kRingPartCap];
i32 g_close_parts[2 * kRingPartCap];

inline i32 absv(i32 v) { return v < 0 ? -v : v; }

// The part table of R; false when it has more than kRingPartCap parts.
bool split_parts(const i32* R, i32 n, i32* parts, i32& np) {
  i32 flag = 0;
  LST_SPLIT_PARTS(R, n, parts, np, kRingPartCap, flag);
  return flag == 0;
}

// Takes off the minus signs that joins and bridges leave on vertices; the zeros between parts stay
// zeros.
void make_positive(i32* R, i32 n) {
  if (n <= 0) return;
  const Vec<i32> r(R, n);
  for (i32 i = 1; i <= n; ++i) r(i) = absv(r(i));
}

}  // namespace

// Rotates closed part i so that the entry at position k comes first. A k at the part's start or
// outside the part changes nothing.
void LST_ROTATE_PART(i32* R, const i32* parts, i32 i, i32 k) {
  const Mat<const i32> pr(parts, 2, i);
  const i32 first = pr(1, i), last = pr(2, i);
  if (k <= first || k > last) return;
  LST_ROTATE_RANGE(R, first, last, k);
}

// Compares ring i with later parts only; earlier pairs were covered when i was smaller. j stays 0
// when no point is shared.
void RING_FIND_SHARED_POINT(const i32* R, const i32* parts, i32 np, i32 i, i32& j, i32& pi,
                            i32& pj) {
  j = pi = pj = 0;
  const Mat<const i32> pr(parts, 2, np);
  const i32 last_pos = pr(2, np);
  const Vec<const i32> r(R, last_pos > 0 ? last_pos : 0);
  // The last entry repeats the first, so both loops stop one short of it.
  for (i32 a = pr(1, i); a <= pr(2, i) - 1; ++a) {
    const i32 s = r(a);
    // A negative entry is a joint already made. As s is positive from here on, negative entries of
    // the later parts do not match either.
    if (s < 0) continue;
    for (i32 m = i + 1; m <= np; ++m) {
      for (i32 b = pr(1, m); b <= pr(2, m) - 1; ++b) {
        if (r(b) == s) {
          j = m;
          pi = a;
          pj = b;
          return;
        }
      }
    }
  }
}

// Writes the joined ring to D first, then the other parts, each behind a 0. Rings (1,2,3,1) and
// (5,2,6,5) sharing 2 are rotated in R to (2,3,1,2) and (2,6,5,2) and give (-2,3,1,-2,6,5,-2).
void RING_JOIN_AT_SHARED_POINT(i32* R, const i32* parts, i32 np, i32 i, i32 pi, i32 j, i32 pj,
                               i32* D, i32& nD, i32 cap, i32& status) {
  nD = 0;
  status = 0;
  const Mat<const i32> pr(parts, 2, np);
  // A join drops one separator and one copy of the shared point, so room for the old list is
  // enough for D.
  if (cap < pr(2, np)) {
    status = 1;
    return;
  }
  LST_ROTATE_PART(R, parts, i, pi);
  LST_ROTATE_PART(R, parts, j, pj);
  const Vec<const i32> r(R, pr(2, np));
  const Vec<i32> d(D, cap);
  auto put = [&](i32 v) { d(++nD) = v; };
  // -s, ring i, -s
  for (i32 a = pr(1, i); a <= pr(2, i); ++a) put(r(a));
  d(1) = -absv(d(1));
  d(nD) = -absv(d(nD));
  // ring j without its first entry, -s
  if (pr(2, j) > pr(1, j)) {
    for (i32 b = pr(1, j) + 1; b <= pr(2, j); ++b) put(r(b));
    d(nD) = -absv(d(nD));
  }
  for (i32 m = 1; m <= np; ++m) {
    if (m == i || m == j) continue;
    put(0);
    for (i32 a = pr(1, m); a <= pr(2, m); ++a) put(r(a));
  }
}

void RING_SPLIT_ALL_REPEATS(i32* R, i32& n, i32 cap, i32* parts, i32 pcap, i32& status) {
  i32 np = 0;
  RING_SPLIT_ALL(R, n, cap, parts, np, pcap, status);
}

// Joins touching rings until no two parts share an unmarked point, then splits at repeats and
// clears the signs. W needs room for cap entries. R is in its final form only when status is 0.
void TIN_RING_FILL(i32* R, i32& n, i32 cap, i32* W, i32& status) {
  status = 0;
  i32 flag = 0;
  RING_SPLIT_TOUCHING(R, n, cap, g_fill_parts, kRingPartCap, flag);
  if (flag != 0) {
    status = flag;
    return;
  }
  i32 np = 0;
  if (!split_parts(R, n, g_fill_parts, np)) {
    status = 2;
    return;
  }
  // Each join leaves one part fewer, so the search restarts at most np times.
  for (i32 i = 1, joins = 0; np > 1 && i < np && joins < kRingPartCap;) {
    i32 j = 0, pi = 0, pj = 0;
    RING_FIND_SHARED_POINT(R, g_fill_parts, np, i, j, pi, pj);
    if (j == 0) {
      ++i;
      continue;
    }
    i32 nD = 0;
    RING_JOIN_AT_SHARED_POINT(R, g_fill_parts, np, i, pi, j, pj, W, nD, cap, status);
    if (status != 0) return;
    const Vec<i32> r(R, cap);
    const Vec<const i32> w(W, nD);
    for (i32 a = 1; a <= nD; ++a) r(a) = w(a);
    n = nD;
    if (!split_parts(R, n, g_fill_parts, np)) {
      status = 2;
      return;
    }
    ++joins;
    // The joined ring is now part 1 and the others have moved behind it, so the old index i means
    // nothing.
    i = 1;
  }
  RING_SPLIT_ALL_REPEATS(R, n, cap, g_fill_parts, kRingPartCap, status);
  if (status != 0) return;
  // The signs go last, because the search for shared points relies on them to pass over finished
  // joints.
  make_positive(R, n);
}

// Tests the ring edge from position i to i + 1, so i must lie before the last entry. k and b
// describe the line of the segment x1,y1-x2,y2 and are worked out once by the caller.
i32 RING_SEG_TOUCHES(const f64* PT, i32 LD, i32 IX, i32 IY, const i32* R, i32 i, f64 x1, f64 y1,
                     f64 x2, f64 y2, f64 k, f64 b, f64 tol) {
  const Mat<const f64> P(PT, LD, kUnknownCount);
  const Vec<const i32> r(R, i + 1);
  const i32 u = absv(r(i)), v = absv(r(i + 1));
  const f64 xu = P(IX, u), yu = P(IY, u), xv = P(IX, v), yv = P(IY, v);
  f64 k2 = 0.0, b2 = 0.0;
  PLN_LINE_KB(xu, yu, xv, yv, k2, b2);
  i32 code = 0;
  f64 x = 0.0, y = 0.0;
  OVL_SEG_SEG(x1, y1, x2, y2, k, b, xu, yu, xv, yv, k2, b2, tol, code, x, y);
  return (code == -1 || (code >= 1 && code <= 4) || code == 10) ? 1 : 0;
}

// Tests the edges of the whole list, so other holes block a bridge as well as the outer ring.
// Pairs next to a 0 are no edge, as they would link two parts.
i32 RING_SEG_BLOCKED(const f64* PT, i32 LD, i32 IX, i32 IY, const i32* R, i32 n, f64 x1, f64 y1,
                     f64 x2, f64 y2, f64 k, f64 b, f64 tol) {
  if (n < 2) return 0;
  const Vec<const i32> r(R, n);
  for (i32 i = 1; i <= n - 1; ++i) {
    if (r(i) == 0 || r(i + 1) == 0) continue;
    if (RING_SEG_TOUCHES(PT, LD, IX, IY, R, i, x1, y1, x2, y2, k, b, tol) == 1) return 1;
  }
  return 0;
}

// best is both limit and result: only a strictly nearer vertex counts, and ties keep the earlier
// one. Returns a position in R, not a vertex number.
i32 RING_NEAREST_VISIBLE_VERTEX(const f64* PT, i32 LD, i32 IX, i32 IY, const i32* R, i32 n, i32 f1,
                                i32 l1, f64 x, f64 y, f64 tol, f64& best, i32& found) {
  found = 0;
  i32 result = 0;
  const Mat<const f64> P(PT, LD, kUnknownCount);
  const Vec<const i32> r(R, n);
  for (i32 o = f1; o <= l1 - 1; ++o) {
    if (r(o) == 0 || r(o + 1) == 0) continue;
    const i32 v = absv(r(o));
    const f64 xv = P(IX, v), yv = P(IY, v);
    const f64 d = PLN_DIST(x, y, xv, yv);
    // The cheap distance test comes first, since the visibility test walks the whole list.
    if (!(d < best)) continue;
    f64 k = 0.0, b = 0.0;
    PLN_LINE_KB(x, y, xv, yv, k, b);
    if (RING_SEG_BLOCKED(PT, LD, IX, IY, R, n, x, y, xv, yv, k, b, tol) == 1) continue;
    result = o;
    best = d;
    found = 1;
  }
  return result;
}

// best carries over from one hole vertex to the next, so the last pair stored is the nearest. With
// nearest visible distances 5, 7 and 3, the 7 is refused and the 3 replaces the 5. Pairs 1e9 or
// more apart are not found.
void RING_NEAREST_VISIBLE_PAIR(const f64* PT, i32 LD, i32 IX, i32 IY, const i32* R, i32 n, i32 f1,
                               i32 l1, i32 fh, i32 lh, i32& po, i32& ph, f64 tol) {
  po = ph = 0;
  f64 best = kFar;
  const Mat<const f64> P(PT, LD, kUnknownCount);
  const Vec<const i32> r(R, n);
  for (i32 h = fh; h <= lh; ++h) {
    if (r(h) == 0) continue;
    const i32 p = absv(r(h));
    i32 found = 0;
    const i32 o = RING_NEAREST_VISIBLE_VERTEX(PT, LD, IX, IY, R, n, f1, l1, P(IX, p), P(IY, p), tol,
                                              best, found);
    if (o != 0 && found == 1) {
      po = o;
      ph = h;
    }
  }
}

// Adds a spike from the outer ring to the hole's vertex and back; the hole stays a part of its
// own. Outer ring (1,2,3,1), po = 3 and hole vertex 7 give (3,1,2,3,-7,3).
void RING_SPLICE_HOLE(i32* R, i32 f1, i32 l1, i32& n, i32 cap, i32 po, i32 ph, i32& status) {
  if (cap < n + 2) {
    status = 1;
    return;
  }
  status = 0;
  const Vec<i32> r(R, cap);
  const i32 h = absv(r(ph));
  // Marked before the insertions, which move the hole up by two and would make ph point elsewhere.
  r(ph) = -h;
  LST_ROTATE_RANGE(R, f1, l1, po);
  const i32 v = r(f1);  // the outer vertex, now first and last of the ring
  LST_INSERT_ROW(R, 1, n, l1 + 1);
  LST_INSERT_ROW(R, 1, n, l1 + 1);
  r(l1 + 1) = -h;
  r(l1 + 2) = v;
}

// Builds one bridge; the outer ring's range (part 1) grows by the two spike
// entries and every later part moves up by two, so that the next bridge is
// built on the ring that already holds this one.
void RING_BRIDGE_ONE_HOLE(const f64* PT, i32 LD, i32 IX, i32 IY, i32* R, i32& n, i32 cap,
                          i32* parts, i32 np, i32 i, f64 tol, i32& status) {
  status = 0;
  const Mat<i32> pr(parts, 2, np);
  i32 po = 0, ph = 0;
  RING_NEAREST_VISIBLE_PAIR(PT, LD, IX, IY, R, n, pr(1, 1), pr(2, 1), pr(1, i), pr(2, i), po, ph,
                            tol);
  if (po == 0) {
    status = 3;  // no visible pair: the hole is left out
    return;
  }
  RING_SPLICE_HOLE(R, pr(1, 1), pr(2, 1), n, cap, po, ph, status);
  if (status != 0) return;
  // Parts (1,4) and (6,9) become (1,6) and (8,11).
  pr(2, 1) += 2;
  for (i32 m = 2; m <= np; ++m) {
    pr(1, m) += 2;
    pr(2, m) += 2;
  }
}

// Part 1 is taken as the outer ring and the rest as holes. A hole without a visible pair is passed
// over and reported as 3 at the end; another failure stops at once.
void RING_BRIDGE_HOLES(const f64* PT, i32 LD, i32 IX, i32 IY, i32* R, i32& n, i32 cap, i32* parts,
                       i32 np, f64 tol, i32& status) {
  status = 0;
  if (np <= 1) return;
  i32 missed = 0;
  for (i32 i = 2; i <= np; ++i) {
    i32 st = 0;
    RING_BRIDGE_ONE_HOLE(PT, LD, IX, IY, R, n, cap, parts, np, i, tol, st);
    if (st == 3) {
      missed = 3;
      continue;
    }
    if (st != 0) {
      status = st;
      return;
    }
  }
  const Mat<i32> pr(parts, 2, np);
  for (i32 m = 1; m <= np; ++m) pr(1, m) = absv(pr(1, m));
  make_positive(R, n);
  status = missed;
}

// Touching rings are joined first, and only the parts still separate get bridges. A list of one
// part returns unchanged.
void RING_CLOSE_PARTS(const f64* PT, i32 LD, i32 IX, i32 IY, i32* R, i32& n, i32 cap, i32* W,
                      i32& status) {
  status = 0;
  i32 np = 0;
  if (!split_parts(R, n, g_close_parts, np)) {
    status = 2;
    return;
  }
  if (np <= 1) return;
  TIN_RING_FILL(R, n, cap, W, status);
  if (status != 0) return;
  // The fill has rewritten R, so the earlier positions no longer hold.
  if (!split_parts(R, n, g_close_parts, np)) {
    status = 2;
    return;
  }
  if (np <= 1) return;
  i32 bridged = 0;
  RING_BRIDGE_HOLES(PT, LD, IX, IY, R, n, cap, g_close_parts, np, kBridgeTol, bridged);
  // Status 3 goes on, so that the holes that did get a bridge are still joined.
  if (bridged != 0 && bridged != 3) {
    status = bridged;
    return;
  }
  // Each spike shares its hole's vertex, so this second fill can join the two like any touching
  // rings.
  TIN_RING_FILL(R, n, cap, W, status);
  if (status == 0) status = bridged;
}

}  // namespace tarvik
