// Point insertion into a TIN: splitting a triangle or an edge at a new
// vertex, and restoring the Delaunay condition around it by edge swaps.
//
// Splits keep the split triangle's number for one piece and append the others
// at the end of the table; no existing triangle changes its number. A split
// that needs a triangle number above the capacity NTMAX sets NT = -1 and leaves
// the tables as they were.
#include "tin/construct/insert.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <utility>

#include "base/scratch.hpp"
#include "planar/planar.hpp"
#include "tin/construct/swap_test.hpp"
#include "tin/slots.hpp"
#include "tin/tin.hpp"

namespace tarvik {

namespace {

using detail::kLegaliseQueue;
using detail::swap_test;

using detail::slot_next;
using detail::slot_prev;

// Points the entry of w that names old_t at new_t (nothing when w is 0 or
// does not name old_t).
inline void relink(const Mat<i32>& nb, i32* NB, i32 w, i32 old_t, i32 new_t) {
  if (w == 0) return;
  i32 j = 0;
  TIN_WHICH_NEIGHBOUR(old_t, w, NB, j);
  if (j != 0) nb(j, w) = new_t;
}

// The swap proper of the diagonal shared by t and u (detail::swap_diagonal),
// the links of the triangles beside found by TIN_WHICH_NEIGHBOUR.
inline void swap_across(const Mat<i32>& t3, const Mat<i32>& nb, i32* NB, i32 t, i32 c, i32 u,
                        i32 s) {
  detail::swap_diagonal(t3, nb, t, c, u, s,
                        [&](i32 w, i32 old_t, i32 new_t) { relink(nb, NB, w, old_t, new_t); });
}

// Swap of the diagonal shared by t and u; with abs_vertices the coordinates
// are read at |vertex| so that negatively marked entries work too (the marks
// move with their vertices).
void swap_if_needed(i32 t, i32 u, const f64* PT, i32 LD, i32 IX, i32 IY, i32* T, i32* NB,
                    i32& result, bool abs_vertices) {
  i32 c = 0;
  i32 s = 0;
  TIN_WHICH_NEIGHBOUR(u, t, NB, c);
  TIN_WHICH_NEIGHBOUR(t, u, NB, s);
  if (c == 0 || s == 0) {
    result = -1;
    return;
  }
  const Mat<i32> t3(T, 3, kUnknownCount);
  const Mat<i32> nb(NB, 3, kUnknownCount);
  const PointView<const f64> pt(PT, LD, IX, IY);
  const i32 P1 = t3(c, t);
  const i32 P2 = t3(slot_next(c), t);
  const i32 P3 = t3(slot_prev(c), t);
  const i32 P4 = t3(s, u);
  auto col = [abs_vertices](i32 v) { return abs_vertices && v < 0 ? -v : v; };
  i32 swap = 0;
  TIN_SWAP_TEST(pt.x(col(P1)), pt.y(col(P1)), pt.x(col(P2)), pt.y(col(P2)), pt.x(col(P3)),
                pt.y(col(P3)), pt.x(col(P4)), pt.y(col(P4)), swap);
  if (swap == 0) {
    result = 0;
    return;
  }
  swap_across(t3, nb, NB, t, c, u, s);
  result = 1;
}

// Asks early for the vertex column of triangle w (nothing for w below 1).
inline void prefetch_triangle(const i32* T, i32 w) {
#if defined(__GNUC__)
  if (w >= 1) __builtin_prefetch(T + 3 * (static_cast<i64>(w) - 1));
#else
  (void)T, (void)w;
#endif
}

}  // namespace

void TIN_SPLIT_TRIANGLE(i32* T, i32& NT, i32* NB, i32 t, i32 p, i32 NTMAX, i32* tri) {
  const i32 L = NT + 1;
  const i32 M = NT + 2;
  const Vec<i32> tr(tri, 3);
  tr(1) = t;
  tr(2) = L;
  tr(3) = M;
  // Both new columns must fit before anything is written.
  if (M > NTMAX) {
    NT = -1;
    return;
  }
  if (t < 1 || t > NT) return;  // no such triangle
  const Mat<i32> t3(T, 3, NTMAX);
  const Mat<i32> nb(NB, 3, NTMAX);
  const i32 A = t3(1, t);
  const i32 B = t3(2, t);
  const i32 C = t3(3, t);
  const i32 nA = nb(1, t);
  const i32 nB = nb(2, t);
  const i32 nC = nb(3, t);

  t3(1, t) = p;
  relink(nb, NB, nB, t, L);
  t3(1, L) = A;
  t3(2, L) = p;
  t3(3, L) = C;
  nb(1, L) = t;
  nb(2, L) = nB;
  nb(3, L) = M;
  relink(nb, NB, nC, t, M);
  t3(1, M) = A;
  t3(2, M) = B;
  t3(3, M) = p;
  nb(1, M) = t;
  nb(2, M) = L;
  nb(3, M) = nC;
  NT = M;
  nb(1, t) = nA;
  nb(2, t) = L;
  nb(3, t) = M;
}

void TIN_SPLIT_EDGE(i32 t, i32 k, i32 p, i32* T, i32* NB, i32& NT, i32 NTMAX, i32* list,
                    i32& count) {
  const Vec<i32> lst(list, 4);
  lst(1) = t;
  count = 1;
  if (t < 1 || t > NT || k < 1 || k > 3) return;  // no such edge
  const i32 L = NT + 1;
  const i32 M = NT + 2;
  const Mat<i32> t3(T, 3, kUnknownCount);
  const Mat<i32> nb(NB, 3, kUnknownCount);

  // t = (A, B, C) with the edge B -> C opposite slot k; n holds C -> B, its
  // apex D in slot s.
  const i32 k1 = slot_next(k);
  const i32 k2 = slot_prev(k);
  const i32 A = t3(k, t);
  const i32 C = t3(k2, t);
  const i32 nCA = nb(k1, t);
  const i32 nAB = nb(k2, t);
  const i32 n = nb(k, t);

  // Every neighbour must name t (or n) back; otherwise leave all as it is.
  i32 j = 0;
  for (const i32 w : {nCA, nAB, n}) {
    if (w == 0) continue;
    TIN_WHICH_NEIGHBOUR(t, w, NB, j);
    if (j == 0) return;
  }
  i32 s = 0;
  i32 D = 0;
  i32 nBD = 0;
  i32 nDC = 0;
  if (n != 0) {
    TIN_WHICH_NEIGHBOUR(t, n, NB, s);
    D = t3(s, n);
    nBD = nb(slot_next(s), n);
    nDC = nb(slot_prev(s), n);
    for (const i32 w : {nBD, nDC}) {
      if (w == 0) continue;
      TIN_WHICH_NEIGHBOUR(n, w, NB, j);
      if (j == 0) return;
    }
  }

  // Room for the new triangles (one on the hull, two inside) before any
  // write; the list still names the numbers the split would have used.
  if (L > NTMAX || (n != 0 && M > NTMAX)) {
    lst(2) = L;
    count = 2;
    if (n != 0 && L <= NTMAX) {
      lst(3) = M;
      count = 3;
    }
    NT = -1;
    return;
  }

  t3(k2, t) = p;  // t = (A, B, p)
  nb(k1, t) = L;
  lst(2) = L;
  count = 2;
  t3(1, L) = A;
  t3(2, L) = p;
  t3(3, L) = C;
  nb(2, L) = nCA;
  nb(3, L) = t;
  relink(nb, NB, nCA, t, L);
  if (n == 0) {
    nb(1, L) = 0;
    NT = L;
    return;
  }
  nb(1, L) = M;
  lst(3) = M;
  count = 3;
  NT = M;
  t3(1, M) = p;
  t3(2, M) = D;
  t3(3, M) = C;
  nb(1, M) = nDC;
  nb(2, M) = L;
  nb(3, M) = n;
  relink(nb, NB, nDC, n, M);
  t3(slot_next(s), n) = p;  // n = (D, p, B)
  nb(slot_prev(s), n) = M;
  lst(4) = n;
  count = 4;
}

// The test itself is detail::swap_test (swap_test.hpp), shared with the
// insertion on packed records.
void TIN_SWAP_TEST(f64 x1, f64 y1, f64 x2, f64 y2, f64 x3, f64 y3, f64 x4, f64 y4, i32& swap) {
  swap = swap_test(x1, y1, x2, y2, x3, y3, x4, y4);
}

void TIN_SWAP_IF_NEEDED(i32 t, i32 u, const f64* PT, i32 LD, i32 IX, i32 IY, i32* T, i32* NB,
                        i32& result) {
  swap_if_needed(t, u, PT, LD, IX, IY, T, NB, result, false);
}

void TIN_SWAP_IF_NEEDED_B(i32 t, i32 u, const f64* PT, i32 LD, i32 IX, i32 IY, i32* T, i32* NB,
                          i32& result) {
  swap_if_needed(t, u, PT, LD, IX, IY, T, NB, result, true);
}

// Each triangle in the queue holds p; the edge opposite p is tested against
// the triangle beyond it. After a swap the same triangle holds p opposite a
// new edge and is tested again; the neighbour, which now holds p too, is
// queued. Queue positions are not reused: the swap whose neighbour would take
// position 101 is the last (one call makes at most 100 swaps), and the call
// stops with flag 2, the triangulation valid but not fully Delaunay.
// A pair that is not linked both ways counts like a swap and so ends in flag 2.
namespace {

// The legalisation; kPairs: the points are (x, y) pairs (LD 2, IX 1, IY 2),
// the layout of the renumbered copy, with the row arithmetic fixed.
template <bool kPairs>
void legalise(i32 t, i32 p, i32* T, i32* NB, const f64* PT, i32 LD_, i32 IX_, i32 IY_, i32& flag) {
  const i32 LD = kPairs ? 2 : LD_;
  const i32 IX = kPairs ? 1 : IX_;
  const i32 IY = kPairs ? 2 : IY_;
  static i32 queue_store[kLegaliseQueue];
  const Vec<i32> queue(queue_store, kLegaliseQueue);
  const Mat<i32> t3(T, 3, kUnknownCount);
  const Mat<i32> nb(NB, 3, kUnknownCount);
  const PointView<const f64> pt(PT, LD, IX, IY);
  flag = 0;
  queue(1) = t;
  i32 last = 1;
  i32 read = 1;
  // The swap of TIN_SWAP_IF_NEEDED, done here with the slots the scans below
  // already hold, so that neither triangle's links are searched twice.
  while (read <= last) {
    const i32 b = queue(read);
    if (b < 1) {
      flag = 1;
      return;
    }
    const i32 v1 = t3(1, b), v2 = t3(2, b), v3 = t3(3, b);
    const i32 j = v1 == p ? 1 : v2 == p ? 2 : v3 == p ? 3 : 0;
    if (j == 0) {
      flag = 1;
      return;
    }
    const i32 n1 = nb(1, b), n2 = nb(2, b), n3 = nb(3, b);
    const i32 u = j == 1 ? n1 : j == 2 ? n2 : n3;
    if (u != 0) {
      // c: the first slot of b naming u (j does); s: the first of u naming b.
      // u's vertices are read beside its links, not after them: the two
      // loads do not wait on each other.
      i32 s = 0;
      i32 w1 = 0, w2 = 0, w3 = 0;
      if (u >= 1) {
        w1 = t3(1, u);
        w2 = t3(2, u);
        w3 = t3(3, u);
        s = nb(1, u) == b ? 1 : nb(2, u) == b ? 2 : nb(3, u) == b ? 3 : 0;
      }
      bool swapped = true;  // a pair not linked both ways counts like a swap
      if (s != 0) {
        const i32 c = n1 == u ? 1 : n2 == u ? 2 : 3;
        const i32 c1 = slot_next(c);
        const i32 c2 = slot_prev(c);
        const i32 P1 = c == 1 ? v1 : c == 2 ? v2 : v3;
        const i32 P2 = c1 == 1 ? v1 : c1 == 2 ? v2 : v3;
        const i32 P3 = c2 == 1 ? v1 : c2 == 2 ? v2 : v3;
        const i32 P4 = s == 1 ? w1 : s == 2 ? w2 : w3;
        swapped = swap_test(pt.x(P1), pt.y(P1), pt.x(P2), pt.y(P2), pt.x(P3), pt.y(P3), pt.x(P4),
                            pt.y(P4)) != 0;
        if (swapped) {
          swap_across(t3, nb, NB, b, c, u, s);
          // The next two tests read the triangles now beyond b and u.
          prefetch_triangle(T, nb(c, b));
          prefetch_triangle(T, nb(s, u));
        }
      }
      if (swapped) {
        if (last + 1 > kLegaliseQueue) {
          flag = 2;
          return;
        }
        queue(++last) = u;
        continue;
      }
    }
    ++read;
  }
}

}  // namespace

void TIN_LEGALISE(i32 t, i32 p, i32* T, i32* NB, const f64* PT, i32 LD, i32 IX, i32 IY, i32& flag) {
  if (LD == 2 && IX == 1 && IY == 2)
    legalise<true>(t, p, T, NB, PT, LD, IX, IY, flag);
  else
    legalise<false>(t, p, T, NB, PT, LD, IX, IY, flag);
}

namespace {

// The turn of (a, b, c) for the mend: -1 strictly clockwise, 0 on one line,
// 1 anticlockwise, 2 not decidable (coordinates beyond the exact sign's
// range: left as the rounded form has it). The rounded form decides where
// its sign cannot owe anything to rounding.
i32 exact_turn(f64 xa, f64 ya, f64 xb, f64 yb, f64 xc, f64 yc) {
  const f64 t1 = (xa - xb) * (ya + yb);
  const f64 t2 = (xb - xc) * (yb + yc);
  const f64 t3 = (xc - xa) * (yc + ya);
  const f64 s = t1 + t2 + t3;
  if (s < 0.0 && !detail::area2_within_rounding(s, t1, t2, t3)) return -1;
  if (s > 0.0 && !detail::area2_within_rounding(-s, -t1, -t2, -t3)) return 1;
  return detail::area2_exact_sign(xa, ya, xb, yb, xc, yc);
}

// At most this many pieces are mended around one point, and a turn round
// the point looks at most this many triangles (links that do not close).
constexpr i32 kMaxSettle = 16;
constexpr i32 kMaxStar = 1 << 16;

// How a turn round a point ended: back at its first triangle, at the hull
// both ways, stopped by the visitor, or lost (a triangle without the point,
// or more than kMaxStar triangles).
enum class Turn { kClosed, kOpen, kStopped, kLost };

// Visits the triangles around p from b0 (fn(b, j), j the slot of p in b;
// false stops the turn): across the edge from p to the vertex after it
// until back at b0; where the hull stops that, from b0 the other way too.
template <class Fn>
Turn turn_round(i32 b0, i32 p, const Mat<i32>& t3, const Mat<i32>& nb, Fn&& fn) {
  for (i32 way = 0; way < 2; ++way) {
    i32 b = b0;
    for (i32 step = 0;; ++step) {
      if (step >= kMaxStar) return Turn::kLost;
      const i32 j = t3(1, b) == p ? 1 : t3(2, b) == p ? 2 : t3(3, b) == p ? 3 : 0;
      if (j == 0) return Turn::kLost;
      if (!fn(b, j)) return Turn::kStopped;
      b = way == 0 ? nb(slot_prev(j), b) : nb(slot_next(j), b);
      if (b == b0) return Turn::kClosed;
      if (b < 1) break;  // the hull: turn the other way
    }
  }
  return Turn::kOpen;
}

// At most this many flips in one chain of flip_outward.
constexpr i32 kMaxChain = 8;

// Rows of T and NB saved before a trial rewrites them, to be put back in
// the reverse order when the trial does not stand (a column saved twice
// gets its first row back). Holds at most kCap rows; save answers false
// when it has no room, and nothing is saved then.
template <i32 kCap>
class SavedRows {
 public:
  SavedRows(const Mat<i32>& t3, const Mat<i32>& nb) : t3_(t3), nb_(nb) {}
  // Saves column x's row (nothing for x below 1).
  bool save(i32 x) {
    if (x < 1) return true;
    if (n_ == kCap) return false;
    Row& r = rows_[n_++];
    r.tri = x;
    for (i32 k = 1; k <= 3; ++k) {
      r.v[k - 1] = t3_(k, x);
      r.n[k - 1] = nb_(k, x);
    }
    return true;
  }
  // Every saved row back, the last saved first.
  void undo() const {
    for (i32 i = n_ - 1; i >= 0; --i)
      for (i32 k = 1; k <= 3; ++k) {
        t3_(k, rows_[i].tri) = rows_[i].v[k - 1];
        nb_(k, rows_[i].tri) = rows_[i].n[k - 1];
      }
  }

 private:
  struct Row {
    i32 tri;
    i32 v[3];
    i32 n[3];
  };
  Mat<i32> t3_;
  Mat<i32> nb_;
  Row rows_[kCap];
  i32 n_ = 0;
};

// Finds a triangle around p that is not proved strictly clockwise, turning
// from b both ways where the hull stops the turn. found: that triangle and
// the slot holding p (0 when every triangle around p is clockwise). ring:
// every triangle around p is clockwise, the turn closes, and the ring of
// their outer edges goes once round p (so they tile a polygon about p).
// false where the turn cannot be followed (a triangle without p, or a turn
// that does not close within kMaxStar triangles) or a triangle's turn
// cannot be decided: nothing can then be proved.
bool find_unclockwise(i32 b0, i32 p, const Mat<i32>& t3, const Mat<i32>& nb,
                      const PointView<const f64>& pt, i32& found, i32& slot, bool& ring) {
  found = 0;
  slot = 0;
  ring = false;
  const f64 px = pt.x(p), py = pt.y(p);
  // Whether v lies at an angle in [0, pi) about p, exactly.
  auto upper = [&](i32 v) { return pt.y(v) > py || (pt.y(v) == py && pt.x(v) > px); };
  // A clockwise triangle (p, a, c) turns from a to c by less than pi; it
  // passes the ray from p along +x exactly when a is upper and c is not.
  i32 crossings = 0;
  bool undecided = false;
  const Turn end = turn_round(b0, p, t3, nb, [&](i32 b, i32 j) {
    const i32 a = t3(slot_next(j), b);
    const i32 c = t3(slot_prev(j), b);
    const i32 turn = exact_turn(px, py, pt.x(a), pt.y(a), pt.x(c), pt.y(c));
    if (turn == 2) {
      undecided = true;
      return false;
    }
    if (turn != -1) {
      found = b;
      slot = j;
      return false;
    }
    if (upper(a) && !upper(c)) ++crossings;
    return true;
  });
  if (end == Turn::kLost || undecided) return false;
  if (end == Turn::kClosed) ring = crossings == 1;
  return true;
}

// Whether the flip of b (p in slot j) with u across the edge opposite p
// keeps the tables a proper triangulation's: u must not hold p, and its
// far vertex d must not be joined to p already (the new edge p-d would be
// a second one). Turns round p from b both ways where the hull stops it;
// false too where the turn cannot be followed.
bool new_edge_at(i32 b0, i32 p, i32 d, const Mat<i32>& t3, const Mat<i32>& nb) {
  if (d == p) return false;
  bool joined = false;
  const Turn end = turn_round(b0, p, t3, nb, [&](i32 b, i32 j) {
    joined = t3(slot_next(j), b) == d || t3(slot_prev(j), b) == d;
    return !joined;
  });
  return end != Turn::kLost && !joined;
}

// Whether m lies strictly between e1 and e2, the three exactly on one line.
bool strictly_between(const PointView<const f64>& pt, i32 m, i32 e1, i32 e2) {
  const f64 x1 = pt.x(e1), x2 = pt.x(e2), y1 = pt.y(e1), y2 = pt.y(e2);
  if (x1 != x2) return std::fmin(x1, x2) < pt.x(m) && pt.x(m) < std::fmax(x1, x2);
  if (y1 != y2) return std::fmin(y1, y2) < pt.y(m) && pt.y(m) < std::fmax(y1, y2);
  return false;
}

// The mend of a flat piece b = (p, a, c) whose middle point is a or c, not
// p: that vertex m (slot k of b) lies on the long edge, so the triangle
// across the long edge holds m on its edge, and the flip of that edge
// splits it at m. Made only where both new triangles are exactly clockwise
// and m is not joined to the far vertex already; then the edge opposite p
// and the one opposite m are legalised. Returns the new triangle holding p,
// 0 where nothing was made.
i32 flip_long_edge(i32 b, i32 k, i32 p, i32* T, i32* NB, const f64* PT, i32 LD, i32 IX, i32 IY) {
  const Mat<i32> t3(T, 3, kUnknownCount);
  const Mat<i32> nb(NB, 3, kUnknownCount);
  const PointView<const f64> pt(PT, LD, IX, IY);
  const i32 u = nb(k, b);
  i32 s = 0;
  if (u >= 1) TIN_WHICH_NEIGHBOUR(b, u, NB, s);
  if (s == 0) return 0;
  const i32 m = t3(k, b);
  const i32 e2 = t3(slot_next(k), b);
  const i32 e3 = t3(slot_prev(k), b);
  // u must hold the long edge as (e3, e2) beside x.
  if (t3(slot_next(s), u) != e3 || t3(slot_prev(s), u) != e2) return 0;
  const i32 x = t3(s, u);
  // The new pair: (m, x, e3) and (x, m, e2).
  if (exact_turn(pt.x(m), pt.y(m), pt.x(x), pt.y(x), pt.x(e3), pt.y(e3)) != -1 ||
      exact_turn(pt.x(x), pt.y(x), pt.x(m), pt.y(m), pt.x(e2), pt.y(e2)) != -1)
    return 0;
  if (!new_edge_at(b, m, x, t3, nb)) return 0;
  swap_across(t3, nb, NB, b, k, u, s);  // b = (m, x, e3), u = (x, m, e2)
  const i32 with_p = e3 == p ? b : u;
  i32 flag = 0;
  TIN_LEGALISE(with_p, p, T, NB, PT, LD, IX, IY, flag);
  TIN_LEGALISE(with_p == b ? u : b, m, T, NB, PT, LD, IX, IY, flag);
  return with_p;
}

// The mend where the one flip across a-c is not sound: b = (p, a, c) with p
// in slot j is flat or turned, u lies across a-c (s: the slot of u naming
// b), and the flip would leave p on or beyond a side of the new pair as
// well, because p lies exactly in a triangle further out. The flip is made
// all the same, and while some triangle around p is not clockwise, it is
// flipped with the triangle across its edge opposite p: each flip moves
// p's star one triangle outward. Where after at most kMaxChain flips every
// triangle around p is exactly clockwise and they close once round p, the
// chain stands (the flips keep the outline of the triangles they touched,
// now tiled about p) and the new triangles are legalised; otherwise every
// row the chain touched is put back as it was. Returns whether the chain
// stands.
bool flip_outward(i32 b, i32 j, i32 u, i32 s, i32 p, i32* T, i32* NB, const f64* PT, i32 LD, i32 IX,
                  i32 IY) {
  const Mat<i32> t3(T, 3, kUnknownCount);
  const Mat<i32> nb(NB, 3, kUnknownCount);
  const PointView<const f64> pt(PT, LD, IX, IY);
  // Four rows a flip.
  SavedRows<4 * kMaxChain> saved(t3, nb);
  i32 made[2 * kMaxChain];
  i32 nmade = 0;
  bool stands = false;
  for (i32 flips = 0; flips < kMaxChain; ++flips) {
    // swap_across rewrites b, u and the links of the two triangles that
    // change sides.
    if (t3(1, u) == p || t3(2, u) == p || t3(3, u) == p) break;
    // u must hold b's edge opposite p the other way round, beside its far
    // vertex.
    if (t3(slot_next(s), u) != t3(slot_prev(j), b) || t3(slot_prev(s), u) != t3(slot_next(j), b))
      break;
    if (!new_edge_at(b, p, t3(s, u), t3, nb)) break;
    if (!saved.save(b) || !saved.save(u) || !saved.save(nb(slot_prev(j), b)) ||
        !saved.save(nb(slot_prev(s), u)))
      break;
    swap_across(t3, nb, NB, b, j, u, s);
    made[nmade++] = b;
    made[nmade++] = u;
    i32 bad = 0;
    i32 jb = 0;
    bool ring = false;
    if (!find_unclockwise(b, p, t3, nb, pt, bad, jb, ring)) break;
    if (bad == 0) {
      stands = ring;
      break;
    }
    b = bad;
    j = jb;
    u = nb(j, b);
    s = 0;
    if (u >= 1) TIN_WHICH_NEIGHBOUR(b, u, NB, s);
    if (s == 0) break;
  }
  if (!stands) {
    saved.undo();
    return false;
  }
  for (i32 i = 0; i < nmade; ++i) {
    i32 flag = 0;
    TIN_LEGALISE(made[i], p, T, NB, PT, LD, IX, IY, flag);
  }
  return true;
}

// At most this many triangles around p are taken out and put back.
constexpr i32 kMaxReseat = 32;

// Whether v lies inside the clockwise triangle (x, y, z) or on its border,
// exactly: no side has v strictly to its left. undecided: a turn could not
// be had exactly.
bool inside_or_on(const PointView<const f64>& pt, i32 x, i32 y, i32 z, i32 v, bool& undecided) {
  const i32 s1 = exact_turn(pt.x(x), pt.y(x), pt.x(y), pt.y(y), pt.x(v), pt.y(v));
  const i32 s2 = exact_turn(pt.x(y), pt.y(y), pt.x(z), pt.y(z), pt.x(v), pt.y(v));
  const i32 s3 = exact_turn(pt.x(z), pt.y(z), pt.x(x), pt.y(x), pt.x(v), pt.y(v));
  if (s1 == 2 || s2 == 2 || s3 == 2) undecided = true;
  return s1 != 1 && s2 != 1 && s3 != 1;
}

// Whether the closed segments a-b and c-d share a point, exactly.
bool segments_meet(const PointView<const f64>& pt, i32 a, i32 b, i32 c, i32 d, bool& undecided) {
  auto turn = [&](i32 u, i32 v, i32 w) {
    const i32 r = exact_turn(pt.x(u), pt.y(u), pt.x(v), pt.y(v), pt.x(w), pt.y(w));
    if (r == 2) undecided = true;
    return r;
  };
  auto within = [&](i32 u, i32 v, i32 w) {  // w on the line of u-v: within its box
    return std::fmin(pt.x(u), pt.x(v)) <= pt.x(w) && pt.x(w) <= std::fmax(pt.x(u), pt.x(v)) &&
           std::fmin(pt.y(u), pt.y(v)) <= pt.y(w) && pt.y(w) <= std::fmax(pt.y(u), pt.y(v));
  };
  const i32 o1 = turn(a, b, c), o2 = turn(a, b, d), o3 = turn(c, d, a), o4 = turn(c, d, b);
  if (o1 != o2 && o3 != o4 && o1 * o2 <= 0 && o3 * o4 <= 0 && o1 != 0 && o2 != 0 && o3 != 0 &&
      o4 != 0)
    return true;
  return (o1 == 0 && within(a, b, c)) || (o2 == 0 && within(a, b, d)) ||
         (o3 == 0 && within(c, d, a)) || (o4 == 0 && within(c, d, b));
}

// The last mend, where p's star is folded over itself: a piece around p is
// flat or turned and its repair would need a second edge between p and a
// vertex already joined to it, so no flip mends it. p is taken out and put
// back: the ring of the star's outer edges is cut into k - 2 triangles by
// exact tests (ears holding no other ring vertex, inside or on a side),
// which take the first k - 2 of the star's k columns. An exact walk from
// them (across a side that has p strictly to its left) finds the exactly
// clockwise triangle that holds p, inside or on a side; it is split there
// into three, or with the triangle across that side into four, the last two
// columns of the star taking the new pieces, and the pieces are legalised
// as after a split. Made only where the turn round p from b0 closes within
// kMaxReseat triangles, the ring's vertices are distinct and the ring is
// simple and clockwise; where p cannot be placed (at a vertex, on the hull,
// a walk that does not end, a turn that cannot be had exactly) every row
// written is put back. Returns whether p was put back.
bool reseat_point(i32 b0, i32 p, i32* T, i32* NB, const f64* PT, i32 LD, i32 IX, i32 IY) {
  const Mat<i32> t3(T, 3, kUnknownCount);
  const Mat<i32> nb(NB, 3, kUnknownCount);
  const PointView<const f64> pt(PT, LD, IX, IY);
  // The star in turn order: column, the vertex after p (a), the one before
  // it (c), the triangle across a-c.
  i32 col[kMaxReseat], va[kMaxReseat], vc[kMaxReseat], out[kMaxReseat];
  i32 k = 0;
  bool full = false;
  const Turn end = turn_round(b0, p, t3, nb, [&](i32 b, i32 j) {
    if (k == kMaxReseat) {
      full = true;
      return false;
    }
    col[k] = b;
    va[k] = t3(slot_next(j), b);
    vc[k] = t3(slot_prev(j), b);
    out[k] = nb(j, b);
    ++k;
    return true;
  });
  if (end != Turn::kClosed || full || k < 3) return false;
  // The ring, clockwise about p: a(k-1), a(k-2), ..., a(0); the edge from
  // a(i) runs to c(i) = a(i-1), beside the outer triangle out(i).
  i32 ring[kMaxReseat], edge_out[kMaxReseat];
  for (i32 m = 0; m < k; ++m) {
    const i32 i = k - 1 - m;
    if (vc[i] != va[i == 0 ? k - 1 : i - 1]) return false;
    ring[m] = va[i];
    edge_out[m] = out[i];
  }
  for (i32 m = 0; m < k; ++m) {
    if (ring[m] == p) return false;
    for (i32 q = m + 1; q < k; ++q)
      if (ring[m] == ring[q]) return false;
  }
  bool undecided = false;
  // Simple: edges that are not neighbours in the ring share no point.
  for (i32 m = 0; m < k; ++m)
    for (i32 q = m + 2; q < k; ++q) {
      if (m == 0 && q == k - 1) continue;
      if (segments_meet(pt, ring[m], ring[(m + 1) % k], ring[q], ring[(q + 1) % k], undecided))
        return false;
    }
  if (undecided) return false;
  // Clockwise: the turn at the lowest (then leftmost) vertex.
  i32 low = 0;
  for (i32 m = 1; m < k; ++m)
    if (pt.y(ring[m]) < pt.y(ring[low]) ||
        (pt.y(ring[m]) == pt.y(ring[low]) && pt.x(ring[m]) < pt.x(ring[low])))
      low = m;
  {
    const i32 u = ring[(low + k - 1) % k], v = ring[low], w = ring[(low + 1) % k];
    if (exact_turn(pt.x(u), pt.y(u), pt.x(v), pt.y(v), pt.x(w), pt.y(w)) != -1) return false;
  }
  // Ears, exactly: a clockwise corner whose triangle holds no other ring
  // vertex, inside or on its border.
  i32 tri[kMaxReseat + 2][3];
  i32 ntri = 0;
  i32 rest[kMaxReseat];
  i32 nrest = k;
  for (i32 m = 0; m < k; ++m) rest[m] = ring[m];
  while (nrest > 3) {
    i32 ear = -1;
    for (i32 m = 0; m < nrest && ear < 0; ++m) {
      const i32 u = rest[(m + nrest - 1) % nrest], v = rest[m], w = rest[(m + 1) % nrest];
      const i32 turn = exact_turn(pt.x(u), pt.y(u), pt.x(v), pt.y(v), pt.x(w), pt.y(w));
      if (turn == 2) return false;
      if (turn != -1) continue;
      bool empty = true;
      for (i32 q = 0; q < nrest && empty; ++q) {
        const i32 x = rest[q];
        if (x == u || x == v || x == w) continue;
        if (inside_or_on(pt, u, v, w, x, undecided)) empty = false;
      }
      if (undecided) return false;
      if (empty) ear = m;
    }
    if (ear < 0) return false;
    tri[ntri][0] = rest[(ear + nrest - 1) % nrest];
    tri[ntri][1] = rest[ear];
    tri[ntri][2] = rest[(ear + 1) % nrest];
    ++ntri;
    for (i32 q = ear; q + 1 < nrest; ++q) rest[q] = rest[q + 1];
    --nrest;
  }
  tri[ntri][0] = rest[0];
  tri[ntri][1] = rest[1];
  tri[ntri][2] = rest[2];
  ++ntri;
  // Every row the mend may write is saved first, to be put back where p
  // cannot be placed.
  // The star's columns and the triangles across its ring, then the cavity
  // of p's new place: at most 2 * kMaxReseat + 6 rows.
  SavedRows<4 * kMaxReseat + 8> saved(t3, nb);
  auto undo = [&]() {
    saved.undo();
    return false;
  };
  bool room = true;
  auto save = [&](i32 x) { room = saved.save(x) && room; };
  // Links of the cut triangles: across a new edge to the cut triangle
  // holding it the other way, across a ring edge to the outer triangle,
  // whose slot opposite that edge must hold it the other way round.
  i32 link[kMaxReseat][3], back[kMaxReseat][3];
  for (i32 f = 0; f < ntri; ++f)
    for (i32 e = 0; e < 3; ++e) {
      const i32 u = tri[f][(e + 1) % 3], v = tri[f][(e + 2) % 3];
      link[f][e] = 0;
      back[f][e] = 0;
      bool inner = false;
      for (i32 g = 0; g < ntri && !inner; ++g)
        for (i32 h = 0; h < 3; ++h)
          if (g != f && tri[g][(h + 1) % 3] == v && tri[g][(h + 2) % 3] == u) {
            link[f][e] = col[g];
            inner = true;
          }
      if (inner) continue;
      i32 m = 0;
      while (m < k && !(ring[m] == u && ring[(m + 1) % k] == v)) ++m;
      if (m == k) return false;
      const i32 o = edge_out[m];
      link[f][e] = o;
      if (o >= 1) {
        i32 slot = 0;
        for (i32 h = 1; h <= 3; ++h)
          if (t3(slot_next(h), o) == v && t3(slot_prev(h), o) == u) slot = h;
        if (slot == 0) return false;
        back[f][e] = slot;
      }
    }
  // p taken out: the cut triangles take the first k - 2 columns of the
  // star, the last two are free.
  for (i32 m = 0; m < k; ++m) save(col[m]);
  for (i32 m = 0; m < k; ++m) save(edge_out[m]);
  if (!room) return undo();
  for (i32 f = 0; f < ntri; ++f)
    for (i32 e = 0; e < 3; ++e) {
      t3(e + 1, col[f]) = tri[f][e];
      nb(e + 1, col[f]) = link[f][e];
      if (back[f][e] != 0) nb(back[f][e], link[f][e]) = col[f];
    }
  const i32 spare1 = col[k - 2], spare2 = col[k - 1];
  // p put back: an exact walk from the first cut triangle across the side
  // that has p strictly to its left, to the exactly clockwise triangle that
  // holds p inside or on a side.
  i32 f = col[0];
  i32 from = 0;
  i32 side = 0;  // the slot opposite the side holding p, 0 inside
  for (i32 step = 0;; ++step) {
    if (step >= kMaxStar || f < 1) return undo();
    const i32 x = t3(1, f), y = t3(2, f), z = t3(3, f);
    if (x == p || y == p || z == p) return undo();
    if (exact_turn(pt.x(x), pt.y(x), pt.x(y), pt.y(y), pt.x(z), pt.y(z)) != -1) return undo();
    i32 across = 0, nzero = 0;
    side = 0;
    for (i32 e = 1; e <= 3; ++e) {
      const i32 u = t3(slot_next(e), f), v = t3(slot_prev(e), f);
      const i32 turn = exact_turn(pt.x(u), pt.y(u), pt.x(v), pt.y(v), pt.x(p), pt.y(p));
      if (turn == 2) return undo();
      if (turn == 1 && (across == 0 || nb(across, f) == from)) across = e;
      if (turn == 0) {
        side = e;
        ++nzero;
      }
    }
    if (across == 0) {
      if (nzero >= 2) return undo();  // at a vertex
      break;
    }
    from = f;
    f = nb(across, f);
  }
  // The cavity: f, or f and the triangle across the side holding p; its
  // border edges (u, v) in turn with the triangles beyond them, and the
  // columns the pieces (u, v, p) take.
  i32 g = 0;
  if (side != 0) {
    g = nb(side, f);
    if (g < 1) return undo();  // on the hull
  }
  i32 eu[4], ev[4], eo[4], ec[4];
  i32 ne = 0;
  auto border = [&](i32 tr, i32 skip_neighbour) {
    for (i32 e = 1; e <= 3; ++e) {
      if (skip_neighbour != 0 && nb(e, tr) == skip_neighbour) continue;
      eu[ne] = t3(slot_next(e), tr);
      ev[ne] = t3(slot_prev(e), tr);
      eo[ne] = nb(e, tr);
      ++ne;
    }
  };
  if (g == 0) {
    border(f, 0);
  } else {
    i32 s = 0;
    TIN_WHICH_NEIGHBOUR(f, g, NB, s);
    if (s == 0 || t3(slot_next(s), g) != t3(slot_prev(side), f) ||
        t3(slot_prev(s), g) != t3(slot_next(side), f))
      return undo();
    border(f, g);
    border(g, f);
  }
  if (ne != (g == 0 ? 3 : 4)) return undo();
  ec[0] = f;
  ec[1] = g == 0 ? spare1 : g;
  ec[2] = g == 0 ? spare2 : spare1;
  if (ne == 4) ec[3] = spare2;
  for (i32 e = 0; e < ne; ++e) {
    if (exact_turn(pt.x(eu[e]), pt.y(eu[e]), pt.x(ev[e]), pt.y(ev[e]), pt.x(p), pt.y(p)) != -1)
      return undo();
  }
  save(f);
  save(g);
  for (i32 e = 0; e < ne; ++e) save(eo[e]);
  if (!room) return undo();
  // Piece e = (u, v, p): across u-v the outer triangle, across v-p the piece
  // that starts at v, across p-u the piece that ends at u.
  for (i32 e = 0; e < ne; ++e) {
    i32 next = -1, prev = -1;
    for (i32 h = 0; h < ne; ++h) {
      if (eu[h] == ev[e]) next = h;
      if (ev[h] == eu[e]) prev = h;
    }
    if (next < 0 || prev < 0) return undo();
    const i32 c = ec[e];
    t3(1, c) = eu[e];
    t3(2, c) = ev[e];
    t3(3, c) = p;
    nb(1, c) = ec[next];
    nb(2, c) = ec[prev];
    nb(3, c) = eo[e];
  }
  for (i32 e = 0; e < ne; ++e) {
    const i32 o = eo[e];
    if (o < 1) continue;
    i32 slot = 0;
    for (i32 h = 1; h <= 3; ++h)
      if (t3(slot_next(h), o) == ev[e] && t3(slot_prev(h), o) == eu[e]) slot = h;
    if (slot == 0) return undo();
    nb(slot, o) = ec[e];
  }
  for (i32 e = 0; e < ne; ++e) {
    i32 flag = 0;
    TIN_LEGALISE(ec[e], p, T, NB, PT, LD, IX, IY, flag);
  }
  return true;
}

}  // namespace

// Out of line and cold: it runs only after a split within rounding of an
// edge, and must not weigh on the insertion loops that call it.
[[gnu::noinline, gnu::cold]] i32 detail::settle_around_point(i32 t, i32 p, i32* T, i32* NB,
                                                             const f64* PT, i32 LD, i32 IX,
                                                             i32 IY) {
  const Mat<i32> t3(T, 3, kUnknownCount);
  const Mat<i32> nb(NB, 3, kUnknownCount);
  const PointView<const f64> pt(PT, LD, IX, IY);
  const f64 px = pt.x(p), py = pt.y(p);
  i32 mended = 0;
  i32 start = t;
  // Each pass turns round p from start, first across the edge from p to the
  // vertex after it; where the hull stops that turn, the other way too.
  // After a mend the pass begins again from the mended triangle.
  bool again = true;
  while (again && mended < kMaxSettle) {
    again = false;
    bool closed = false;
    for (i32 way = 0; way < 2 && !again && !closed; ++way) {
      i32 b = start;
      for (i32 step = 0; step < kMaxStar && b >= 1; ++step) {
        const i32 j = t3(1, b) == p ? 1 : t3(2, b) == p ? 2 : t3(3, b) == p ? 3 : 0;
        if (j == 0) break;
        const i32 j1 = slot_next(j);
        const i32 j2 = slot_prev(j);
        const i32 a = t3(j1, b);
        const i32 c = t3(j2, b);
        const i32 turn = exact_turn(px, py, pt.x(a), pt.y(a), pt.x(c), pt.y(c));
        if (turn == 0) {
          // Flat with a or c in the middle: split the triangle across the
          // long edge at it instead.
          const i32 k = strictly_between(pt, a, p, c) ? j1 : strictly_between(pt, c, p, a) ? j2 : 0;
          const i32 with_p = k != 0 ? flip_long_edge(b, k, p, T, NB, PT, LD, IX, IY) : 0;
          if (with_p != 0) {
            ++mended;
            start = with_p;
            again = true;
            break;
          }
        }
        if (turn == 0 || turn == 1) {
          // b = (p, a, c) is flat or turned; u = (d, c, a) lies across a-c.
          const i32 u = nb(j, b);
          i32 s = 0;
          if (u >= 1) TIN_WHICH_NEIGHBOUR(b, u, NB, s);
          // u must hold the edge as (c, a) beside d for the flip to give
          // the two triangles tested below.
          if (s != 0 && t3(slot_next(s), u) == c && t3(slot_prev(s), u) == a) {
            const i32 d = t3(s, u);
            const f64 xd = pt.x(d), yd = pt.y(d);
            if (exact_turn(px, py, xd, yd, pt.x(c), pt.y(c)) == -1 &&
                exact_turn(xd, yd, px, py, pt.x(a), pt.y(a)) == -1) {
              swap_across(t3, nb, NB, b, j, u, s);  // b = (p, d, c), u = (d, p, a)
              i32 flag = 0;
              TIN_LEGALISE(b, p, T, NB, PT, LD, IX, IY, flag);
              TIN_LEGALISE(u, p, T, NB, PT, LD, IX, IY, flag);
              ++mended;
              start = b;
              again = true;
              break;
            }
            if (flip_outward(b, j, u, s, p, T, NB, PT, LD, IX, IY)) {
              ++mended;
              start = b;
              again = true;
              break;
            }
          }
        }
        // Across the edge p -> a (the first way) or c -> p (the second).
        b = way == 0 ? nb(j2, b) : nb(j1, b);
        if (b == start) {
          closed = true;
          break;
        }
      }
    }
  }
  // A piece the flips could not mend, inside the TIN: p is taken out and
  // put back where it exactly lies.
  i32 bad = 0, slot = 0;
  bool ring = false;
  if (find_unclockwise(start, p, t3, nb, pt, bad, slot, ring) && bad != 0 &&
      reseat_point(bad, p, T, NB, PT, LD, IX, IY))
    ++mended;
  return mended;
}

bool detail::coincides_near(i32 u, i32 p, const i32* T, const i32* NB, const f64* PT, i32 LD,
                            i32 IX, i32 IY) {
  if (u < 1) return false;
  const Mat<const i32> t3(T, 3, kUnknownCount);
  const Mat<const i32> nb(NB, 3, kUnknownCount);
  const PointView<const f64> pt(PT, LD, IX, IY);
  const f64 px = pt.x(p), py = pt.y(p);
  auto same = [&](i32 v) { return v >= 1 && v != p && pt.x(v) == px && pt.y(v) == py; };
  for (i32 k = 1; k <= 3; ++k) {
    if (same(t3(k, u))) return true;
    const i32 w = nb(k, u);
    if (w < 1) continue;
    for (i32 h = 1; h <= 3; ++h)
      if (same(t3(h, w))) return true;
  }
  return false;
}

bool detail::placement_exact(i32 u, i32 code, i32 p, const i32* T, const i32* NB, const f64* PT,
                             i32 LD, i32 IX, i32 IY) {
  if (u < 1 || code < 4 || code > 7) return false;
  const Mat<const i32> t3(T, 3, kUnknownCount);
  const Mat<const i32> nb(NB, 3, kUnknownCount);
  const PointView<const f64> pt(PT, LD, IX, IY);
  const f64 px = pt.x(p), py = pt.y(p);
  // The turn of p against the side of triangle w opposite slot k.
  auto side = [&](i32 w, i32 k) {
    const i32 a = t3(slot_next(k), w), b = t3(slot_prev(k), w);
    return exact_turn(pt.x(a), pt.y(a), pt.x(b), pt.y(b), px, py);
  };
  const i32 on = code == 7 ? 0 : code - 3;
  for (i32 k = 1; k <= 3; ++k)
    if (side(u, k) != (k == on ? 0 : -1)) return false;
  if (on == 0) return true;
  const i32 n = nb(on, u);
  if (n < 1) return true;
  i32 s = 0;
  for (i32 h = 1; h <= 3; ++h)
    if (nb(h, n) == u) s = h;
  if (s == 0) return false;
  // n must hold the edge the other way round.
  if (t3(slot_next(s), n) != t3(slot_prev(on), u) || t3(slot_prev(s), n) != t3(slot_next(on), u))
    return false;
  return side(n, slot_next(s)) == -1 && side(n, slot_prev(s)) == -1;
}

namespace {
// The exact turn of a -> b -> c (-1 clockwise, 0 on one line, 1
// anticlockwise, 2 undecided): exact_turn's, or with any_size the exact
// sign of any finite size.
inline i32 turn_exactly(bool any_size, f64 xa, f64 ya, f64 xb, f64 yb, f64 xc, f64 yc) {
  return any_size ? detail::area2_sign_any_size(xa, ya, xb, yb, xc, yc)
                  : exact_turn(xa, ya, xb, yb, xc, yc);
}
}  // namespace

bool detail::changed_columns_sound(const i32* T, const i32* NB, i32 NT, const i32* ST,
                                   const i32* SNB, i32 nsaved, const f64* PT, i32 LD, i32 IX,
                                   i32 IY, bool any_size) {
  if (NT < 1) return false;
  const Mat<const i32> t3(T, 3, NT);
  const Mat<const i32> nb(NB, 3, NT);
  const Mat<const i32> st(ST, 3, nsaved < 1 ? 1 : nsaved);
  const Mat<const i32> snb(SNB, 3, nsaved < 1 ? 1 : nsaved);
  const PointView<const f64> pt(PT, LD, IX, IY);
  i64 nchanged = 0;
  auto changed = [&](i32 c) {
    if (c > nsaved) return true;
    for (i32 k = 1; k <= 3; ++k)
      if (t3(k, c) != st(k, c) || nb(k, c) != snb(k, c)) return true;
    return false;
  };
  for (i32 c = 1; c <= NT; ++c)
    if (changed(c)) ++nchanged;
  // The directed edges of the changed columns, to find one held twice.
  Scratch<std::pair<i32, i32>> edges(3 * nchanged);
  if (!edges.ok()) return false;
  i64 ne = 0;
  for (i32 c = 1; c <= NT; ++c) {
    if (!changed(c)) continue;
    const i32 a = t3(1, c), b = t3(2, c), d = t3(3, c);
    if (a < 1 || b < 1 || d < 1) return false;
    if (turn_exactly(any_size, pt.x(a), pt.y(a), pt.x(b), pt.y(b), pt.x(d), pt.y(d)) != -1)
      return false;
    for (i32 k = 1; k <= 3; ++k) {
      const i32 v1 = t3(slot_next(k), c), v2 = t3(slot_prev(k), c);
      edges[ne++] = {v1, v2};
      const i32 w = nb(k, c);
      if (w == 0) continue;
      if (w < 1 || w > NT) return false;
      i32 h = 0;
      for (i32 q = 1; q <= 3; ++q)
        if (t3(slot_next(q), w) == v2 && t3(slot_prev(q), w) == v1) h = q;
      if (h == 0 || nb(h, w) != c) return false;
    }
  }
  std::sort(edges.data(), edges.data() + ne);
  for (i64 i = 1; i < ne; ++i)
    if (edges[i] == edges[i - 1]) return false;
  return true;
}

i32 detail::insert_where_exact(i32 u, i32 p, i32* T, i32* NB, i32& NT, i32 NTMAX, const f64* PT,
                               i32 LD, i32 IX, i32 IY, bool any_size) {
  if (u < 1 || u > NT) return 0;
  const Mat<i32> t3(T, 3, kUnknownCount);
  const Mat<i32> nb(NB, 3, kUnknownCount);
  const PointView<const f64> pt(PT, LD, IX, IY);
  const f64 px = pt.x(p), py = pt.y(p);
  auto turn_of = [&](i32 a, i32 b, f64 x, f64 y) {
    return turn_exactly(any_size, pt.x(a), pt.y(a), pt.x(b), pt.y(b), x, y);
  };
  // The walk: across a side that has p strictly to its left, not straight
  // back where another side will do.
  i32 f = u;
  i32 from = 0;
  i32 side = 0;  // the slot opposite the side holding p, 0 inside
  for (i32 step = 0;; ++step) {
    if (step > NT || f < 1 || f > NT) return 0;
    const i32 x = t3(1, f), y = t3(2, f), z = t3(3, f);
    if (x == p || y == p || z == p) return 0;
    if (turn_exactly(any_size, pt.x(x), pt.y(x), pt.x(y), pt.y(y), pt.x(z), pt.y(z)) != -1)
      return 0;
    i32 across = 0, nzero = 0;
    side = 0;
    for (i32 e = 1; e <= 3; ++e) {
      const i32 turn = turn_of(t3(slot_next(e), f), t3(slot_prev(e), f), px, py);
      if (turn == 2) return 0;
      if (turn == 1 && (across == 0 || nb(across, f) == from)) across = e;
      if (turn == 0) {
        side = e;
        ++nzero;
      }
    }
    if (across == 0) {
      if (nzero >= 2) return 0;  // at a vertex
      break;
    }
    from = f;
    f = nb(across, f);
  }
  if (side == 0) {
    i32 tri[3];
    TIN_SPLIT_TRIANGLE(T, NT, NB, f, p, NTMAX, tri);
    if (NT < 0) return -1;
    for (const i32 c : tri) {
      i32 flag = 0;
      TIN_LEGALISE(c, p, T, NB, PT, LD, IX, IY, flag);
    }
    return 1;
  }
  // On the side opposite slot `side`: the triangle across must hold it the
  // other way round and be exactly clockwise with p strictly inside its
  // other two sides.
  const i32 g = nb(side, f);
  if (g >= 1) {
    if (g > NT) return 0;
    i32 s = 0;
    for (i32 h = 1; h <= 3; ++h)
      if (nb(h, g) == f) s = h;
    if (s == 0 || t3(slot_next(s), g) != t3(slot_prev(side), f) ||
        t3(slot_prev(s), g) != t3(slot_next(side), f))
      return 0;
    // g = (d, c, b) in its slots s, s+1, s+2, the edge c -> b shared.
    const i32 d = t3(s, g), c = t3(slot_next(s), g), b = t3(slot_prev(s), g);
    if (turn_of(d, c, pt.x(b), pt.y(b)) != -1) return 0;
    if (turn_of(d, c, px, py) != -1 || turn_of(b, d, px, py) != -1) return 0;
  }
  i32 list[4];
  i32 count = 0;
  TIN_SPLIT_EDGE(f, side, p, T, NB, NT, NTMAX, list, count);
  if (NT < 0) return -1;
  if (count < 2) return 0;  // links that do not agree: nothing written
  for (i32 i = 0; i < count; ++i) {
    i32 flag = 0;
    TIN_LEGALISE(list[i], p, T, NB, PT, LD, IX, IY, flag);
  }
  return 1;
}

void detail::stand_in_vertices(const i32* T, i32 NT, i32 N, const f64* PT, i32 LD, i32 IX, i32 IY,
                               const i32* Q, i32 m, f64 reach, i32* S) {
  if (m < 1) return;
  const Vec<const i32> q(Q, m);
  const Vec<i32> s(S, m);
  const PointView<const f64> pt(PT, LD, IX, IY);
  for (i32 i = 1; i <= m; ++i) s(i) = 0;
  if (NT < 1 || N < 1) return;
  const Mat<const i32> t3(T, 3, NT);
  auto usable = [&](i32 p) {
    return p >= 1 && p <= N && std::isfinite(pt.x(p)) && std::isfinite(pt.y(p));
  };
  // Vertex v offered to the i-th point: taken where it is the point itself,
  // else where it is within reach and nearer than the one held.
  auto offer = [&](i32 i, i32 v) {
    const i32 p = q(i), held = s(i);
    if (held == p) return;
    if (v == p) {
      s(i) = p;
      return;
    }
    const f64 dx = pt.x(v) - pt.x(p), dy = pt.y(v) - pt.y(p);
    if (!(std::fabs(dx) <= reach && std::fabs(dy) <= reach)) return;
    if (held != 0) {
      const f64 hx = pt.x(held) - pt.x(p), hy = pt.y(held) - pt.y(p);
      const f64 d2 = dx * dx + dy * dy, h2 = hx * hx + hy * hy;
      if (d2 > h2) return;
      if (d2 == h2 && (pt.x(v) > pt.x(held) || (pt.x(v) == pt.x(held) && pt.y(v) >= pt.y(held))))
        return;
    }
    s(i) = v;
  };
  Scratch<i32> order(m);
  if (!order.ok()) {
    for (i32 j = 1; j <= NT; ++j)
      for (i32 k = 1; k <= 3; ++k) {
        const i32 v = t3(k, j);
        if (v < 1 || v > N) continue;
        for (i32 i = 1; i <= m; ++i)
          if (usable(q(i))) offer(i, v);
      }
    return;
  }
  // The usable points by x; each vertex looks only at those within twice
  // the reach of it in x (the reach test itself decides).
  i32 n = 0;
  for (i32 i = 1; i <= m; ++i)
    if (usable(q(i))) order[n++] = i;
  std::sort(order.data(), order.data() + n, [&](i32 a, i32 b) {
    return pt.x(q(a)) < pt.x(q(b)) || (pt.x(q(a)) == pt.x(q(b)) && a < b);
  });
  const f64 w = 2.0 * reach;
  for (i32 j = 1; j <= NT; ++j)
    for (i32 k = 1; k <= 3; ++k) {
      const i32 v = t3(k, j);
      if (v < 1 || v > N) continue;
      const f64 vx = pt.x(v);
      if (!std::isfinite(vx)) continue;
      const i32* first = std::lower_bound(order.data(), order.data() + n, vx - w,
                                          [&](i32 i, f64 x) { return pt.x(q(i)) < x; });
      for (const i32* it = first; it != order.data() + n && !(pt.x(q(*it)) > vx + w); ++it)
        offer(*it, v);
    }
}

}  // namespace tarvik
