// Triangulation of the active points of a point table in one of three
// boundary modes, with the small sets of fewer than four points handled
// directly.
#include "tin/construct/active_tri.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "base/scratch.hpp"
#include "overlay/overlay.hpp"
#include "planar/planar.hpp"
#include "tin/construct/edge_crossings.hpp"
#include "tin/construct/exact_swaps.hpp"
#include "tin/construct/grid_tri.hpp"
#include "tin/construct/hull4.hpp"
#include "tin/construct/insert.hpp"
#include "tin/construct/struct_lines.hpp"
#include "tin/construct/swap_test.hpp"
#include "tin/edit/swap_force.hpp"
#include "tin/query/links.hpp"
#include "tin/slots.hpp"

namespace tarvik {

namespace {

constexpr i32 kHullWork = 10000;  // crossed triangles and vertex slots of the hull mode
constexpr i32 kSimpleCellsX = 5, kSimpleCellsY = 3;  // grid of the mode without boundary
constexpr i32 kHullCells = 5;                        // grid of the hull mode (5 by 5)
constexpr i8 kDuplicate = -1;
constexpr i8 kUnused = -1;
constexpr i32 kCorners = 4;

i32 g_work[kHullWork];

constexpr i32 kInTin = 1, kHullCorner = 2;

// Adds bit to the marks M(1..N) of the points 1..N that a triangle of
// T(1..NT) uses.
void or_tin_vertices(const i32* T, i32 NT, i32 N, i32 bit, i32* M) {
  if (NT < 1) return;
  const Vec<i32> m(M, N);
  const Mat<const i32> t3(T, 3, NT);
  for (i32 t = 1; t <= NT; ++t)
    for (i32 k = 1; k <= 3; ++k) {
      const i32 v = t3(k, t);
      if (v >= 1 && v <= N) m(v) |= bit;
    }
}

// Marks with bit the points 1..N that a triangle of T(1..NT) uses in
// M(1..N) (other marks cleared).
void mark_tin_vertices(const i32* T, i32 NT, i32 N, i32 bit, i32* M) {
  const Vec<i32> m(M, N);
  for (i32 i = 1; i <= N; ++i) m(i) = 0;
  or_tin_vertices(T, NT, N, bit, M);
}

// The vertex of the TIN that stands for point v, which the grid build left
// out as coinciding with it: the nearest point that a triangle uses within
// twice tol of v on both axes (the build's own test of a point at a vertex;
// the lower number on a tie), or 0. Measured as differences of coordinates,
// so it is the same at any origin. The points a triangle uses are sorted by
// x once, at the first question, and each question looks only at those
// within 4 tol of v in x (beyond 1.5 times the reach even where rounding
// moves the window's ends); without storage for the order, every point is
// looked at.
struct StandIns {
  const Mat<const f64>& P;
  i32 IX, IY;
  const Vec<i32>& m;
  i32 N;
  f64 w;
  i32 bit;
  bool equal_too = false;  // a point at the very coordinates of v counts
  Scratch<i32> order;
  i32 n = -1;  // points in the order; -1 before the first question

  StandIns(const Mat<const f64>& pt, i32 ix, i32 iy, const Vec<i32>& marks, i32 np, f64 tol)
      : P(pt), IX(ix), IY(iy), m(marks), N(np), w(2.0 * tol), bit(kInTin) {}
  // The same search among the points marked with bit, within reach (0 or
  // more) of v on both axes or at its very coordinates.
  StandIns(const Mat<const f64>& pt, i32 ix, i32 iy, const Vec<i32>& marks, i32 np, f64 reach,
           i32 marked)
      : P(pt), IX(ix), IY(iy), m(marks), N(np), w(reach), bit(marked), equal_too(true) {}

  void consider(i32 u, i32 v, f64 vx, f64 vy, i32& best, f64& best_d2) const {
    if (u == v || (m(u) & bit) == 0) return;
    if (!PLN_SAME_POINT(P(IX, u), P(IY, u), vx, vy, w, w) &&
        !(equal_too && P(IX, u) == vx && P(IY, u) == vy))
      return;
    const f64 dx = P(IX, u) - vx, dy = P(IY, u) - vy;
    const f64 d2 = dx * dx + dy * dy;
    if (best == 0 || d2 < best_d2 || (d2 == best_d2 && u < best)) best = u, best_d2 = d2;
  }

  i32 find(i32 v) {
    const f64 vx = P(IX, v), vy = P(IY, v);
    i32 best = 0;
    f64 best_d2 = 0.0;
    if (n < 0) {
      // Points that are not finite coincide with none (and cannot be sorted).
      order.reserve(N);
      n = 0;
      if (order.ok())
        for (i32 u = 1; u <= N; ++u)
          if ((m(u) & bit) != 0 && std::isfinite(P(IX, u)) && std::isfinite(P(IY, u)))
            order[n++] = u;
      std::sort(order.data(), order.data() + n, [&](i32 a, i32 b) {
        return P(IX, a) < P(IX, b) || (P(IX, a) == P(IX, b) && a < b);
      });
    }
    if (!order.ok()) {
      for (i32 u = 1; u <= N; ++u) consider(u, v, vx, vy, best, best_d2);
      return best;
    }
    const f64 lo = vx - 2.0 * w, hi = vx + 2.0 * w;
    const i32* first = std::lower_bound(order.data(), order.data() + n, lo,
                                        [&](i32 u, f64 x) { return P(IX, u) < x; });
    for (const i32* it = first; it != order.data() + n && !(P(IX, *it) > hi); ++it)
      consider(*it, v, vx, vy, best, best_d2);
    return best;
  }
};

// The closed ring R(1..NR) into W (returns its count) without the points
// that the split put on it (no corner of the hull ring H(1..nh), entries
// into the copied points 1..n whose table numbers map holds), that no
// triangle of T(1..NT) uses and that lie within tol of the segment from the
// ring point kept before them to the next point a triangle uses. With
// stand_ins, any other ring point that no triangle uses (a hull corner the
// build left out as coinciding with a point near it) is replaced by the
// vertex that stands for it (StandIns), and a replaced entry equal
// to the one before it is dropped; false when one cannot be replaced.
// Where that vertex is itself a ring point other than the places beside
// this one (a cluster of ring points within twice tol, one of them left out
// beside another), the replacement would pinch the ring there: the point is
// dropped instead, and the ring runs from the point before it to the one
// after, its stand-in keeping its own place. stood counts the replacements
// and the points so dropped. M(1..N) is work.
bool hull_walk_ring(const i32* T, i32 NT, const f64* PT, i32 LD, i32 IX, i32 IY, const i32* R,
                    i32 NR, const i32* H, i32 nh, const i32* map, i32 n, i32 N, f64 tol,
                    bool stand_ins, i32* M, i32* W, i32& nw, i32& stood) {
  constexpr i32 kOnRing = 4;
  mark_tin_vertices(T, NT, N, kInTin, M);
  const Vec<i32> m(M, N);
  for (i32 i = 0; i < nh; ++i) {
    if (H[i] < 1 || H[i] > n) continue;
    const i32 v = map[H[i] - 1];
    if (v >= 1 && v <= N) m(v) |= kHullCorner;
  }
  const auto unused = [&](i32 v) { return v >= 1 && v <= N && (m(v) & kInTin) == 0; };
  const Mat<const f64> P(PT, LD, N);
  const Vec<const i32> r(R, NR);
  for (i32 i = 1; i <= NR; ++i)
    if (r(i) >= 1 && r(i) <= N) m(r(i)) |= kOnRing;
  const Vec<i32> w(W, NR);
  StandIns stand_in(P, IX, IY, m, N, tol);
  nw = 0;
  stood = 0;
  i32 j = 0;  // the next ring place after i that a triangle uses (or NR)
  bool replaced_last = false;
  for (i32 i = 1; i <= NR; ++i) {
    i32 v = r(i);
    if (i > 1 && i < NR && unused(v) && (m(v) & kHullCorner) == 0 && w(nw) >= 1 && w(nw) <= N) {
      // Found once for a run of unused places: every place up to j is one.
      if (j <= i) {
        j = i + 1;
        while (j < NR && unused(r(j))) ++j;
      }
      const i32 a = w(nw), c = r(j);
      if (c >= 1 && c <= N) {
        const i32 on =
            PLN_POINT_VS_SEG(P(IX, a), P(IY, a), P(IX, c), P(IY, c), P(IX, v), P(IY, v), tol);
        if (on == 1 || on == 2 || on == 3) continue;
      }
    }
    bool replaced = false;
    if (stand_ins && unused(v)) {
      const i32 u = stand_in.find(v);
      if (u == 0) return false;
      // A ring point that a triangle uses keeps its own place on the walk;
      // beside this place (the entry before, the next ring point, or the
      // first where this place closes the ring) the entries merge below.
      const bool beside = (nw >= 1 && w(nw) == u) || (i < NR && r(i + 1) == u) ||
                          (i >= NR - 1 && nw >= 1 && w(1) == u);
      if (i > 1 && i < NR && (m(u) & kOnRing) != 0 && !beside) {
        ++stood;
        continue;
      }
      v = u;
      replaced = true;
      ++stood;
    }
    if ((replaced || replaced_last) && nw >= 1 && w(nw) == v) {
      replaced_last = replaced;
      continue;
    }
    w(++nw) = v;
    replaced_last = replaced;
  }
  return true;
}

// Deletes the triangles of T(1..NT) for which drop(t3, t) holds (t3 the
// view of T): the last triangle moves into a deleted one's column and is
// looked at there.
template <class Drop>
void drop_tris_where(i32* T, i32& NT, Drop drop) {
  if (NT < 1) return;
  const Mat<i32> t3(T, 3, NT);
  i32 t = 1;
  while (t <= NT) {
    if (!drop(t3, t)) {
      ++t;
      continue;
    }
    for (i32 k = 1; k <= 3; ++k) t3(k, t) = t3(k, NT);
    --NT;
  }
}

// Whether a point marked kInTin in M(1..N) has no triangle in T(1..NT).
bool lost_a_vertex(const i32* T, i32 NT, i32 N, i32* M) {
  constexpr i32 kStill = 4;
  or_tin_vertices(T, NT, N, kStill, M);
  const Vec<const i32> m(M, N);
  for (i32 i = 1; i <= N; ++i)
    if ((m(i) & kInTin) != 0 && (m(i) & kStill) == 0) return true;
  return false;
}

// Whether a point has neither a triangle in T(1..NT) nor a vertex that
// stands for it (StandIns: a vertex within twice tol of it on both axes, the
// build's test of a point at a vertex; a point at the very coordinates of a
// vertex, whatever tol), among the active points (flag 0 or
// more in FL(1..N)) and the points left out as duplicates of them (within
// tol on both axes of an active point; a point the caller left out that
// lies as close is taken as one). A duplicate of a point that the build
// left out beside a vertex may lie up to three times tol from it: it stands
// where the active point it repeats stands. M(1..N) is work.
bool left_out_unstood(const i32* T, i32 NT, const f64* PT, i32 LD, i32 IX, i32 IY, i32 N,
                      const i8* FL, f64 tol, i32* M) {
  constexpr i32 kActive = 8, kDuplicateOf = 16;
  mark_tin_vertices(T, NT, N, kInTin, M);
  const Mat<const f64> P(PT, LD, N);
  const Vec<const i8> fl(FL, N);
  const Vec<i32> m(M, N);
  for (i32 i = 1; i <= N; ++i)
    if (fl(i) >= 0) m(i) |= kActive;
  const f64 reach = tol > 0.0 ? tol : 0.0;  // (0 for NaN)
  // (The searches take scratch in turn: the duplicates are marked first;
  // the second search is given back before the first.)
  StandIns duplicate_of(P, IX, IY, m, N, reach, kActive);
  for (i32 i = 1; i <= N; ++i)
    if (fl(i) < 0 && (m(i) & kInTin) == 0 && duplicate_of.find(i) != 0) m(i) |= kDuplicateOf;
  StandIns stand_in(P, IX, IY, m, N, 2.0 * reach, kInTin);
  for (i32 i = 1; i <= N; ++i) {
    if ((m(i) & (kActive | kDuplicateOf)) == 0 || (m(i) & kInTin) != 0 || stand_in.find(i) != 0)
      continue;
    // A duplicate stands where the active point it repeats stands: that
    // point is a vertex or has a vertex that stands for it.
    if ((m(i) & kActive) == 0) {
      const i32 a = duplicate_of.find(i);
      if (a != 0 && ((m(a) & kInTin) != 0 || stand_in.find(a) != 0)) continue;
    }
    return true;
  }
  return false;
}

// Whether the closed ring W(1..nw) has at least three points and none of
// them twice (a stand-in that meets another ring point pinches the ring).
bool simple_closed_ring(const i32* W, i32 nw, i32* M, i32 N) {
  if (nw < 4) return false;
  const Vec<const i32> w(W, nw);
  if (w(1) != w(nw)) return false;
  const Vec<i32> m(M, N);
  for (i32 i = 1; i <= N; ++i) m(i) = 0;
  for (i32 i = 1; i <= nw - 1; ++i) {
    const i32 v = w(i);
    if (v < 1 || v > N || m(v) != 0) return false;
    m(v) = 1;
  }
  return true;
}

}  // namespace

i32 TIN_MARK_DUPLICATES_plain(const f64* PT, i32 LD, i32 IX, i32 IY, i32 N, f64 tol, i8* FL) {
  if (N < 2) return 0;
  const Mat<const f64> P(PT, LD, N);
  const Vec<i8> fl(FL, N);
  i32 marked = 0;
  for (i32 i = 1; i <= N - 1; ++i) {
    if (fl(i) < 0) continue;
    const f64 xi = P(IX, i), yi = P(IY, i);
    for (i32 j = i + 1; j <= N; ++j) {
      if (fl(j) < 0) continue;
      if (PLN_SAME_POINT(xi, yi, P(IX, j), P(IY, j), tol, tol)) {
        fl(j) = kDuplicate;
        ++marked;
      }
    }
  }
  return marked;
}

// Point j is flagged when an earlier point that was still active at its own
// turn equals it. Taking the points in table order, those earlier points are
// known when j is reached, and every point equal to j lies in the run of the
// x-sorted order whose x differs from j's by less than tol.
i32 TIN_MARK_DUPLICATES(const f64* PT, i32 LD, i32 IX, i32 IY, i32 N, f64 tol, i8* FL) {
  if (N < 2) return 0;
  // No two points are closer than a tolerance of 0 or less (or NaN).
  if (!(tol > 0.0)) return 0;
  if (!std::isfinite(tol)) return TIN_MARK_DUPLICATES_plain(PT, LD, IX, IY, N, tol, FL);
  Scratch<i32> order_store(N), pos_store(N);
  if (!order_store.ok() || !pos_store.ok())
    return TIN_MARK_DUPLICATES_plain(PT, LD, IX, IY, N, tol, FL);
  const Mat<const f64> P(PT, LD, N);
  const Vec<i8> fl(FL, N);
  i32* order = order_store.data();  // active points by x, then by number
  i32* pos = pos_store.data();      // position of each point in the order
  i32 n = 0;
  for (i32 i = 1; i <= N; ++i) {
    if (fl(i) < 0) continue;
    if (!std::isfinite(P(IX, i)) || !std::isfinite(P(IY, i)))
      return TIN_MARK_DUPLICATES_plain(PT, LD, IX, IY, N, tol, FL);
    order[n++] = i;
  }
  std::stable_sort(order, order + n, [&](i32 a, i32 b) { return P(IX, a) < P(IX, b); });
  for (i32 k = 0; k < n; ++k) pos[order[k] - 1] = k;
  i32 marked = 0;
  for (i32 j = 1; j <= N; ++j) {
    if (fl(j) < 0) continue;
    const f64 xj = P(IX, j), yj = P(IY, j);
    const i32 pj = pos[j - 1];
    bool dup = false;
    for (i32 k = pj - 1; k >= 0 && !dup; --k) {
      const i32 i = order[k];
      if (!(std::fabs(P(IX, i) - xj) < tol)) break;
      dup = i < j && fl(i) >= 0 && PLN_SAME_POINT(P(IX, i), P(IY, i), xj, yj, tol, tol);
    }
    for (i32 k = pj + 1; k < n && !dup; ++k) {
      const i32 i = order[k];
      if (!(std::fabs(P(IX, i) - xj) < tol)) break;
      dup = i < j && fl(i) >= 0 && PLN_SAME_POINT(P(IX, i), P(IY, i), xj, yj, tol, tol);
    }
    if (dup) {
      fl(j) = kDuplicate;
      ++marked;
    }
  }
  return marked;
}

void TIN_RESET_FLAGS(const i32* T, i32 NT, i8* FL, i32 N) {
  if (N < 1) return;
  const Vec<i8> fl(FL, N);
  for (i32 i = 1; i <= N; ++i) fl(i) = kUnused;
  if (NT < 1) return;
  const Mat<const i32> t3(T, 3, NT);
  for (i32 t = 1; t <= NT; ++t)
    for (i32 k = 1; k <= 3; ++k) {
      const i32 v = t3(k, t);
      if (v >= 1 && v <= N) fl(v) = 0;
    }
}

void TIN_CHECK_HULL_EDGES(const f64* PT, i32 LD, i32 IX, i32 IY, i32* T, i32& NT, const i32* R,
                          i32 NR) {
  const Mat<const f64> P(PT, LD, kUnknownCount);
  drop_tris_where(T, NT, [&](const Mat<i32>& t3, i32 t) {
    const i32 a = t3(1, t), b = t3(2, t), c = t3(3, t);
    const f64 cx = (P(IX, a) + P(IX, b) + P(IX, c)) / 3.0;
    const f64 cy = (P(IY, a) + P(IY, b) + P(IY, c)) / 3.0;
    return TIN_EDGE_VS_TRIS(R, NR, PT, LD, IX, IY, cx, cy, 0.0) == 0;
  });
}

namespace {

// Deletes every triangle that still has a frame corner (a vertex past N),
// as TIN_CHECK_HULL_EDGES deletes.
// The corners lie outside the hull, so with the hull edges forced each
// triangle on one lies outside it; the centroid test finds them all unless
// the points span little more than its 0.0001 (a centroid that close to the
// ring's top or bottom counts as on it), and a triangle on a corner must
// never reach the caller, whose point count ends before the corners.
void drop_corner_tris(i32* T, i32& NT, i32 N) {
  drop_tris_where(T, NT, [&](const Mat<i32>& t3, i32 t) {
    return t3(1, t) > N || t3(2, t) > N || t3(3, t) > N;
  });
}

// Triangles around one vertex in the exact forcing's own list; a larger star
// is listed in the scratch area.
constexpr i32 kExactStarCap = 500;
i32 g_exact_star[kExactStarCap];

// The whole-table lookups of the exact forcing (a star, the triangle across
// a side) made before it builds its links: a short forcing keeps the plain
// scans, a long one (many pieces, a long walk) turns to the links. Building
// them costs some 30 to 40 scans' instructions, so a forcing that turns to
// them has spent about as much on scans first: at most about twice the
// plain forcing's work, however few lookups follow.
constexpr i32 kScansBeforeLinks = 32;

// The links of the exact forcing over the triangles T(1..NT), kept through
// its swaps: for each side of a triangle the one across it, for each vertex
// the number of triangles on it and one of them. They are built only where
// every vertex number is at least 1, no triangle names a vertex twice and
// no directed side is held by two triangles: the triangle across a side is
// then the one TIN_FIND_EDGE finds, and a fan around a vertex of as many
// triangles as the vertex has is its whole star, the list TIN_TRIS_OF_VERTEX
// gives once sorted. A swap whose new diagonal is already a side elsewhere
// (overlapping triangles), or a star that cannot be checked complete, drops
// them and the forcing scans the table from there on.
class ExactLinks final : public detail::ExactSwapWatch {
 public:
  ExactLinks(const i32* T, i32 NT) : T_(T), NT_(NT), t3_(T, 3, NT) {}
  bool on() const { return on_; }
  void drop() { on_ = false; }

  // The swaps of the forcing: a new diagonal g-h already a side elsewhere
  // (overlapping triangles), or one whose check cannot be made, drops the
  // links; else they follow the swap.
  void before(i32 g, i32 h) override {
    if (!on_) return;
    bool known = false;
    if (joined(g, h, known) || !known) drop();
  }
  void after(i32 t1, i32 k1, i32 t2, i32 k2, i32 X, i32 Y, i32 g, i32 h) override {
    if (on_) swapped(t1, k1, t2, k2, X, Y, g, h);
  }

  // Builds the links from the table as it stands; false (links off) where
  // it cannot be trusted or there is no storage.
  bool build() {
    on_ = false;
    // Positions in the grouped stars run to 3 NT + 1 and are counted in i32.
    if (NT_ < 1 || NT_ > (INT32_MAX - 1) / 3) return false;
    i32 vmax = 0;
    for (i32 t = 1; t <= NT_; ++t) {
      const i32 a = t3_(1, t), b = t3_(2, t), c = t3_(3, t);
      if (a < 1 || b < 1 || c < 1 || a == b || b == c || c == a) return false;
      vmax = std::max({vmax, a, b, c});
    }
    if (vmax > 4 * static_cast<i64>(NT_) + 64) return false;
    const i64 sides = 3 * static_cast<i64>(NT_);
    // Links, counts and a triangle per vertex; then, for the build only, the
    // stars grouped by vertex and two marks per vertex. A build again (links
    // kept over several forcings and dropped by one) reuses the storage.
    const i64 need = 2 * sides + 5 * static_cast<i64>(vmax) + 1;
    if (store_.ok() ? store_.size() < need : !store_.reserve(need)) return false;
    vmax_ = vmax;
    i32* p = store_.data();
    nb_ = Mat<i32>(p, 3, NT_);
    vt_ = Vec<i32>(p + sides, vmax);
    deg_ = Vec<i32>(p + sides + vmax, vmax);
    const Vec<i32> first(p + sides + 2 * static_cast<i64>(vmax), static_cast<i64>(vmax) + 1);
    const Vec<i32> stars(p + sides + 3 * static_cast<i64>(vmax) + 1, sides);
    const Vec<i32> to_tri(p + 2 * sides + 3 * static_cast<i64>(vmax) + 1, vmax);
    const Vec<i32> mark(p + 2 * sides + 4 * static_cast<i64>(vmax) + 1, vmax);
    for (i32 v = 1; v <= vmax; ++v) deg_(v) = 0, mark(v) = 0;
    for (i32 t = 1; t <= NT_; ++t)
      for (i32 k = 1; k <= 3; ++k) ++deg_(t3_(k, t));
    first(1) = 1;
    for (i32 v = 1; v <= vmax; ++v) first(v + 1) = first(v) + deg_(v);
    for (i32 v = 1; v <= vmax; ++v) to_tri(v) = first(v);  // the fill positions meanwhile
    for (i32 t = 1; t <= NT_; ++t)
      for (i32 k = 1; k <= 3; ++k) stars(to_tri(t3_(k, t))++) = t;
    for (i32 y = 1; y <= vmax; ++y) {
      vt_(y) = deg_(y) > 0 ? stars(first(y)) : 0;
      // The sides y -> w of the star, each held once; then each side x -> y
      // of the star is linked to the triangle holding y -> x.
      for (i32 i = first(y); i < first(y + 1); ++i) {
        const i32 t = stars(i), w = t3_(detail::slot_next(detail::slot_of(c3(), t, y)), t);
        if (mark(w) == y) return false;
        mark(w) = y;
        to_tri(w) = t;
      }
      for (i32 i = first(y); i < first(y + 1); ++i) {
        const i32 t = stars(i), j = detail::slot_of(c3(), t, y);
        const i32 x = t3_(detail::slot_prev(j), t);
        nb_(detail::slot_next(j), t) = mark(x) == y ? to_tri(x) : 0;
      }
    }
    on_ = true;
    return true;
  }

  // The links into NB(1..3, 1..NT) in its order (the triangle across the
  // side facing each slot, 0 at the edge of the triangles): what
  // TIN_BUILD_NEIGHBOURS gives for a table whose every directed side is
  // held once. False (NB not written) where the links are off.
  bool write(i32* NB) const {
    if (!on_) return false;
    const Mat<i32> nb(NB, 3, NT_);
    for (i32 t = 1; t <= NT_; ++t)
      for (i32 k = 1; k <= 3; ++k) nb(k, t) = nb_(k, t);
    return true;
  }

  // TIN_FIND_EDGE(L, K, T, 1, NT, slot, u) for the side L -> K of triangle
  // cur: the triangle across it and the slot facing the side there (0 and 0
  // at the edge of the triangles). False where cur does not hold L -> K.
  bool across(i32 cur, i32 L, i32 K, i32& slot, i32& u) const {
    const i32 i = detail::slot_of(c3(), cur, L);
    if (i == 0 || t3_(detail::slot_next(i), cur) != K) return false;
    u = nb_(detail::slot_prev(i), cur);
    slot = 0;
    if (u == 0) return true;
    const i32 j = detail::slot_of(c3(), u, K);
    if (j == 0 || t3_(detail::slot_next(j), u) != L) return false;
    slot = detail::slot_prev(j);
    return true;
  }

  // TIN_TRIS_OF_VERTEX(T, NT, v, list, count, cap), answered from the fan
  // around v: r its return; false where the fan is not the whole star, and
  // for a vertex without triangles or with more than cap (either ends the
  // forcing: the scan answers, once).
  bool star(i32 v, i32* list, i32& count, i32 cap, i32& r) const {
    count = 0;
    r = 0;
    if (v < 1 || v > vmax_) return true;
    if (deg_(v) == 0 || deg_(v) > cap) return false;
    if (!fan(v, [&](i32 t) { list[count++] = t; })) return false;
    std::sort(list, list + count);
    return true;
  }

  // Whether a triangle holds both g and h (false too where g has no
  // triangle); unknown (false returned in known) where the fan of the vertex
  // with fewer triangles is not its whole star.
  bool joined(i32 g, i32 h, bool& known) const {
    known = true;
    if (g < 1 || g > vmax_ || h < 1 || h > vmax_) return false;
    const i32 v = deg_(g) <= deg_(h) ? g : h, w = v == g ? h : g;
    bool hit = false;
    known = fan(v, [&](i32 t) { hit = hit || detail::slot_of(c3(), t, w) != 0; });
    return hit;
  }

  // The links after the swap that gave t1 vertex h in slot n1 = next(k1)
  // and t2 vertex g in slot n2 = next(k2), X the vertex t1 had in n1 and Y
  // the one t2 had in n2 (the sides X -> Y of t1 and Y -> X of t2 before).
  void swapped(i32 t1, i32 k1, i32 t2, i32 k2, i32 X, i32 Y, i32 g, i32 h) {
    const i32 p1 = detail::slot_prev(k1), p2 = detail::slot_prev(k2);
    const i32 A = nb_(p2, t2), C = nb_(p1, t1);  // across h -> Y of t2, g -> X of t1
    nb_(k1, t1) = A;
    nb_(p1, t1) = t2;
    nb_(k2, t2) = C;
    nb_(p2, t2) = t1;
    on_ = relink(A, Y, h, t1) && relink(C, X, g, t2);
    if (vt_(X) == t1) vt_(X) = t2;
    if (vt_(Y) == t2) vt_(Y) = t1;
    --deg_(X), --deg_(Y), ++deg_(g), ++deg_(h);
#if defined(TARVIK_CHECKED) && TARVIK_CHECKED
    // Checked builds hold the swap's bookkeeping to the table: every side of
    // the four triangles touched is linked to the triangle holding it
    // reversed, and named back there.
    for (const i32 t : {t1, t2, A, C})
      if (on_ && t != 0 && !linked_back(t)) {
        std::fprintf(stderr, "tarvik: exact forcing's links wrong at triangle %d\n", t);
        std::abort();
      }
#endif
  }

 private:
  Mat<const i32> c3() const { return Mat<const i32>(T_, 3, NT_); }

  // Points the side u -> w of triangle n (if any) at t; false where n does
  // not hold that side.
  bool relink(i32 n, i32 u, i32 w, i32 t) {
    if (n == 0) return true;
    const i32 i = detail::slot_of(c3(), n, u);
    if (i == 0 || t3_(detail::slot_next(i), n) != w) return false;
    nb_(detail::slot_prev(i), n) = t;
    return true;
  }

  // Whether each side x -> y of triangle t is linked to a triangle holding
  // y -> x that links it back (or to none).
  bool linked_back(i32 t) const {
    for (i32 k = 1; k <= 3; ++k) {
      const i32 u = nb_(k, t);
      if (u == 0) continue;
      const i32 j = detail::slot_of(c3(), u, t3_(detail::slot_prev(k), t));
      if (j == 0 || t3_(detail::slot_next(j), u) != t3_(detail::slot_next(k), t) ||
          nb_(detail::slot_prev(j), u) != t)
        return false;
    }
    return true;
  }

  // Visits the triangles of the fan around v: turning one way from vt(v)
  // until back at it or at the edge of the triangles, then the other way
  // from vt(v) to the edge. True when it met as many triangles as v has
  // (then the whole star, each once); false as soon as it meets more, or
  // where it met fewer.
  template <class Visit>
  bool fan(i32 v, Visit visit) const {
    const i32 d = deg_(v), t0 = vt_(v);
    i32 n = 0, t = t0;
    bool closed = false;
    while (t != 0) {
      if (++n > d) return false;
      visit(t);
      t = nb_(detail::slot_prev(detail::slot_of(c3(), t, v)), t);  // across v -> next
      if (t == t0) {
        closed = true;
        break;
      }
    }
    if (!closed) {
      t = nb_(detail::slot_next(detail::slot_of(c3(), t0, v)), t0);  // across prev -> v
      while (t != 0) {
        if (t == t0 || ++n > d) return false;
        visit(t);
        t = nb_(detail::slot_next(detail::slot_of(c3(), t, v)), t);
      }
    }
    return n == d;
  }

  const i32* T_;
  i32 NT_;
  Mat<const i32> t3_;
  bool on_ = false;
  i32 vmax_ = 0;
  Scratch<i32> store_;
  Mat<i32> nb_;
  Vec<i32> vt_, deg_;
};

// The forcing of a hull edge a-b by exact signs, for an edge that the
// tolerant crossing search or its swaps could not make: the tolerant tests
// take a vertex within their tolerance (at least 0.000001, a square about
// the point) of the segment as lying on it and cannot pass it, and a
// segment shorter than that tolerance as a point. Here a vertex lies on the
// segment only when it is exactly on it, strictly between its ends; the
// segment is then cut there and its pieces forced in turn. Each piece's
// crossed edges are listed by a walk from its start whose every step is
// decided by exact signs, and swapped away as long as the quadrilateral of
// an edge is strictly convex (both new triangles exactly clockwise); a new
// diagonal that still crosses the piece exactly goes back on the list.
// E(1..2, 1..cap) and TL(1..cap + 1) are work; where they might be too short
// for a walk (cap <= NT) the walk's lists are taken from the scratch area,
// and a star of more than kExactStarCap triangles is listed there too, so
// that no room of the forcing's own decides its answer (without the scratch,
// the given lists and the fixed star list serve, and a list that fills
// fails the forcing). True when a-b, or its pieces through the vertices
// exactly on it, are edges; false (the triangles clockwise as the swaps left
// them) when an end has no triangle, a sign cannot be had exactly, a list
// fills or the swaps stop before the piece is an edge.
//
// The stars and the triangles across the crossed sides are found by scans
// of the whole table at first and, from the links_after-th such scan on
// (at once for 0, never for a negative count), through the links of
// ExactLinks where the table allows them: the same answers. The swaps find
// the two triangles of a crossed side through their index of the crossed
// triangles' sides, and with a negative count by scans of the list.
//
// With kept links (kept not null), those links answer from the first lookup
// wherever they are on, and are left as the swaps leave them for the next
// forcing over the same table: links_after is not read.
bool force_edge_exact_with(i32* T, i32 NT, const f64* PT, i32 LD, i32 IX, i32 IY, i32 a, i32 b,
                           i32* E, i32* TL, i32 cap, i32 links_after, bool widen = true,
                           ExactLinks* kept = nullptr) {
  if (NT < 1 || cap < 1 || a == b) return false;
  // A walk crosses each triangle once at most: lists of NT + 1 sides and
  // NT + 2 triangles always hold it.
  Scratch<i32> wide_e, wide_tl;
  if (widen && cap <= NT && wide_e.reserve(2 * (static_cast<i64>(NT) + 1)) &&
      wide_tl.reserve(static_cast<i64>(NT) + 2)) {
    E = wide_e.data();
    TL = wide_tl.data();
    cap = NT + 1;
  }
  // A star beyond the fixed list (at most NT triangles). Reserved here, not
  // when first needed: the links below reserve theirs later and give it back
  // first.
  Scratch<i32> wide_star;
  if (widen && NT > kExactStarCap) wide_star.reserve(NT);
  ExactLinks own(T, NT);
  ExactLinks& links = kept != nullptr ? *kept : own;
  i32 scans = 0;
  // Counts a scan about to be made; builds the links when their turn comes
  // (once: a table they cannot be trusted on keeps the scans).
  const auto scan_or_link = [&]() {
    if (kept != nullptr || links_after < 0 || scans > links_after) return;
    if (scans++ == links_after) links.build();
  };
  const Mat<const i32> c3(T, 3, NT);
  const Mat<i32> e2(E, 2, cap);
  const Vec<i32> tl(TL, static_cast<i64>(cap) + 1);
  const detail::ExactSigns signs{PointView<const f64>(PT, LD, IX, IY), true};
  i32 s = a;
  for (i32 pieces = 0; pieces <= NT && s != b; ++pieces) {
    // The star of s: b a neighbour ends the forcing; a neighbour exactly on
    // s-b cuts it there; else the star triangle whose far edge s-b crosses.
    i32 ns = 0, r = 0;
    i32* star = g_exact_star;
    scan_or_link();
    if (!links.on() || !links.star(s, star, ns, kExactStarCap, r))
      r = TIN_TRIS_OF_VERTEX(T, NT, s, star, ns, kExactStarCap);
    if (r != 0 && wide_star.ok()) {
      // More than the fixed list holds: the whole star (at most NT) again.
      star = wide_star.data();
      if (!links.on() || !links.star(s, star, ns, NT, r))
        r = TIN_TRIS_OF_VERTEX(T, NT, s, star, ns, NT);
    }
    if (r != 0 || ns == 0) return false;
    i32 c = 0, L = 0, K = 0, cut = 0;
    for (i32 i = 0; i < ns && cut == 0; ++i) {
      const i32 t = star[i];
      const i32 j = detail::slot_of(c3, t, s);
      if (j == 0) continue;
      const i32 l = c3(detail::slot_next(j), t), k = c3(detail::slot_prev(j), t);
      if (l == b || k == b) cut = b;
      for (const i32 w : {l, k})
        if (cut == 0 && signs.sign(s, b, w) == 0 && signs.between(s, b, w)) cut = w;
      if (cut == 0 && c == 0 && signs.crosses(l, k, s, b)) c = t, L = l, K = k;
    }
    if (cut != 0) {
      s = cut;
      continue;
    }
    if (c == 0) return false;
    // The walk across the crossed edges to b or to the first vertex exactly
    // on s-b.
    i32 ne = 1, nt = 1;
    e2(1, 1) = L;
    e2(2, 1) = K;
    tl(1) = c;
    i32 q = 0;
    const i32 sL = signs.sign(s, b, L);
    for (i32 steps = 0; steps <= NT && q == 0; ++steps) {
      i32 slot = 0, u = 0;
      scan_or_link();
      if (!links.on() || !links.across(tl(nt), L, K, slot, u))
        TIN_FIND_EDGE(L, K, T, 1, NT, slot, u);
      if (u == 0 || nt >= cap + 1) return false;
      tl(++nt) = u;
      const i32 V = c3(slot, u);
      const i32 sV = V == b ? 0 : signs.sign(s, b, V);
      if (sV == 2) return false;
      if (V == b || sV == 0) {
        q = V;
        break;
      }
      if (ne >= cap) return false;
      ++ne;
      if (sV == sL) {
        L = V;
      } else {
        K = V;
      }
      e2(1, ne) = L;
      e2(2, ne) = K;
    }
    if (q == 0 || (q != b && !signs.between(s, b, q))) return false;
    // The swaps, the links kept through them.
    if (!detail::swap_exact_crossings(T, NT, signs, s, q, E, ne, cap, TL, nt, &links,
                                      kept != nullptr || links_after >= 0))
      return false;
    s = q;
  }
  return s == b;
}

}  // namespace

bool force_edge_exact(i32* T, i32 NT, const f64* PT, i32 LD, i32 IX, i32 IY, i32 a, i32 b, i32* E,
                      i32* TL, i32 cap) {
  return force_edge_exact_with(T, NT, PT, LD, IX, IY, a, b, E, TL, cap, kScansBeforeLinks);
}

bool force_edge_exact_in_lists(i32* T, i32 NT, const f64* PT, i32 LD, i32 IX, i32 IY, i32 a, i32 b,
                               i32* E, i32* TL, i32 cap) {
  return force_edge_exact_with(T, NT, PT, LD, IX, IY, a, b, E, TL, cap, kScansBeforeLinks, false);
}

bool force_edges_exact_in_lists(i32* T, i32 NT, const f64* PT, i32 LD, i32 IX, i32 IY, i32 N,
                                const i32* R, i32 NR, i32* E, i32* TL, i32 cap, i32* NB,
                                bool& linked) {
  linked = false;
  const Vec<const i32> r(R, NR > 0 ? NR : 0);
  ExactLinks links(T, NT);
  // Built before the first piece, and again before a later one where a swap
  // dropped them; a table they cannot be built on keeps the scans.
  bool refused = false;
  for (i32 i = 1; i < NR; ++i) {
    const i32 a = r(i), c = r(i + 1);
    if (a < 1 || a > N || c < 1 || c > N || a == c) continue;
    if (!links.on() && !refused) refused = !links.build();
    if (!force_edge_exact_with(T, NT, PT, LD, IX, IY, a, c, E, TL, cap, kScansBeforeLinks, false,
                               &links))
      return false;
  }
  linked = NB != nullptr && links.on() && links.write(NB);
  return true;
}

bool force_edge_exact_plain(i32* T, i32 NT, const f64* PT, i32 LD, i32 IX, i32 IY, i32 a, i32 b,
                            i32* E, i32* TL, i32 cap) {
  return force_edge_exact_with(T, NT, PT, LD, IX, IY, a, b, E, TL, cap, -1);
}

bool force_edge_exact_linked(i32* T, i32 NT, const f64* PT, i32 LD, i32 IX, i32 IY, i32 a, i32 b,
                             i32* E, i32* TL, i32 cap) {
  return force_edge_exact_with(T, NT, PT, LD, IX, IY, a, b, E, TL, cap, 0);
}

namespace {

// The segments of R forced one after another (TIN_WALK_SEGMENT_B). With
// past_start, a crossing search that set out across the far edge of a sliver
// at a segment's start (the start within tol of it) and failed beyond is made
// again past that edge: the hull ring's walk asks for it; the other callers
// (the surface comparison's walk and its indexed twin among them) keep the
// one search.
// Whether every triangle of T(1..NT) is clockwise by the exact sign.
bool all_exactly_clockwise(const i32* T, i32 NT, const f64* PT, i32 LD, i32 IX, i32 IY) {
  if (NT < 1) return true;
  const Mat<const f64> P(PT, LD, kUnknownCount);
  const Mat<const i32> t3(T, 3, NT);
  for (i32 t = 1; t <= NT; ++t) {
    const i32 a = t3(1, t), b = t3(2, t), c = t3(3, t);
    if (detail::area2_sign_any_size(P(IX, a), P(IY, a), P(IX, b), P(IY, b), P(IX, c), P(IY, c)) !=
        -1)
      return false;
  }
  return true;
}

// Whether a triangle of T(1..NT) uses a point beyond N (a frame corner: the
// forcing crossed a hull edge forced before it).
bool uses_a_corner(const i32* T, i32 NT, i32 N) {
  if (NT < 1) return false;
  const Mat<const i32> t3(T, 3, NT);
  for (i32 t = 1; t <= NT; ++t)
    for (i32 k = 1; k <= 3; ++k)
      if (t3(k, t) < 1 || t3(k, t) > N) return true;
  return false;
}

// Whether the triangles T(1..NT) cover the closed ring R(1..NR) to within tol
// times its perimeter: their area is not less than the ring's by more (each
// area taken about a point of its own, so the same at any origin; a
// millionth of a millionth of the ring's area allowed for the rounding).
bool covers_ring(const i32* T, i32 NT, const f64* PT, i32 LD, i32 IX, i32 IY, const i32* R, i32 NR,
                 f64 tol) {
  if (NR < 4) return false;
  const Mat<const f64> P(PT, LD, kUnknownCount);
  const Vec<const i32> r(R, NR);
  const f64 ox = P(IX, r(1)), oy = P(IY, r(1));
  f64 ring2 = 0.0, perimeter = 0.0;
  for (i32 i = 1; i < NR; ++i) {
    const f64 xa = P(IX, r(i)) - ox, ya = P(IY, r(i)) - oy;
    const f64 xb = P(IX, r(i + 1)) - ox, yb = P(IY, r(i + 1)) - oy;
    ring2 += xa * yb - xb * ya;
    perimeter += std::hypot(xb - xa, yb - ya);
  }
  f64 tin2 = 0.0;
  if (NT >= 1) {
    const Mat<const i32> t3(T, 3, NT);
    for (i32 t = 1; t <= NT; ++t) {
      const i32 a = t3(1, t), b = t3(2, t), c = t3(3, t);
      const f64 xb = P(IX, b) - P(IX, a), yb = P(IY, b) - P(IY, a);
      const f64 xc = P(IX, c) - P(IX, a), yc = P(IY, c) - P(IY, a);
      tin2 += xb * yc - xc * yb;
    }
  }
  const f64 ring_area = 0.5 * std::fabs(ring2), tin_area = 0.5 * std::fabs(tin2);
  return tin_area >= ring_area - tol * perimeter - 1e-12 * ring_area;
}

// Whether a triangle among TL(1..nt) of T is exactly flat or anticlockwise
// (one with a coordinate that is not finite, whose sign cannot be had,
// counts as clockwise).
bool listed_flat_or_turned(const i32* T, const i32* TL, i32 nt, const f64* PT, i32 LD, i32 IX,
                           i32 IY) {
  const Mat<const f64> P(PT, LD, kUnknownCount);
  const Mat<const i32> t3(T, 3, kUnknownCount);
  const Vec<const i32> tl(TL, nt);
  for (i32 k = 1; k <= nt; ++k) {
    const i32 t = tl(k);
    const f64 xa = P(IX, t3(1, t)), ya = P(IY, t3(1, t)), xb = P(IX, t3(2, t)),
              yb = P(IY, t3(2, t)), xc = P(IX, t3(3, t)), yc = P(IY, t3(3, t));
    if (detail::area2_surely_clockwise(xa, ya, xb, yb, xc, yc)) continue;
    const i32 e = detail::area2_sign_any_size(xa, ya, xb, yb, xc, yc);
    if (e == 0 || e == 1) return true;
  }
  return false;
}

// The corners of the exact convex hull of the points 1..N marked kInTin in
// M(1..N), clockwise into H(1..nh) with H(nh + 1) = H(1) (a point on a side
// is no corner; of points at one place, one), through order(1..N), the
// points sorted by x, then y, then number. H holds N + 1 entries. False
// where a coordinate is not finite or fewer than three corners are found
// (the points on one line).
bool exact_hull_of_marked(const f64* PT, i32 LD, i32 IX, i32 IY, i32 N, const i32* M, i32* order,
                          i32* H, i32& nh) {
  nh = 0;
  const Mat<const f64> P(PT, LD, N);
  const Vec<const i32> m(M, N);
  i32 n = 0;
  for (i32 i = 1; i <= N; ++i) {
    if ((m(i) & kInTin) == 0) continue;
    if (!std::isfinite(P(IX, i)) || !std::isfinite(P(IY, i))) return false;
    order[n++] = i;
  }
  if (n < 3) return false;
  std::sort(order, order + n, [&](i32 a, i32 b) {
    if (P(IX, a) != P(IX, b)) return P(IX, a) < P(IX, b);
    if (P(IY, a) != P(IY, b)) return P(IY, a) < P(IY, b);
    return a < b;
  });
  // Whether c lies strictly left of the line from a to b (exact sign).
  const auto left = [&](i32 a, i32 b, i32 c) {
    return detail::area2_sign_any_size(P(IX, a), P(IY, a), P(IX, b), P(IY, b), P(IX, c),
                                       P(IY, c)) == 1;
  };
  // The anticlockwise hull, lower chain then upper, in H(1..k), the first
  // point again at k (then reversed). The upper chain starts from the
  // lower one's last point and ends at its first, so k <= n + 1.
  const Vec<i32> h(H, static_cast<i64>(N) + 1);
  i32 k = 0;
  for (i32 q = 0; q < n; ++q) {
    while (k >= 2 && !left(h(k - 1), h(k), order[q])) --k;
    h(++k) = order[q];
  }
  const i32 lower = k;
  for (i32 q = n - 2; q >= 0; --q) {
    while (k > lower && !left(h(k - 1), h(k), order[q])) --k;
    h(++k) = order[q];
  }
  if (k < 4) return false;
  std::reverse(H, H + k);
  nh = k - 1;
  return true;
}

// The hull mode's second way, where the forcing of the hull ring failed or
// its result was refused: T(1..NT), the triangles of the grid build (frame
// corners among their vertices), made a TIN of the exact convex hull of the
// points they use. The hull's sides are forced by exact signs in turn; the
// sides of a convex ring cross no other, so none undoes a side forced
// before it, and every triangle still on a frame corner then lies outside
// the hull and is deleted. The result stands only by the checks of an
// exactly forced ring: no vertex of the build lost, every triangle exactly
// clockwise, the hull ring BND(1..NBND) covered to within tol times its
// perimeter, and every active point a vertex or with a vertex that stands
// for it. E(1..2, 1..cap) and TL(1..cap + 1) are the forcing's work, M(1..N)
// marks. False where it fails (T as the swaps left it, NT maybe less).
bool hull_tin_exactly(i32* T, i32& NT, const f64* PT, i32 LD, i32 IX, i32 IY, i32 N, const i8* FL,
                      f64 tol, const i32* BND, i32 NBND, i32* E, i32* TL, i32 cap, i32* M) {
  Scratch<i32> order(N), hull(static_cast<i64>(N) + 1);
  if (!order.ok() || !hull.ok()) return false;
  mark_tin_vertices(T, NT, N, kInTin, M);
  i32 nh = 0;
  if (!exact_hull_of_marked(PT, LD, IX, IY, N, M, order.data(), hull.data(), nh)) return false;
  const Vec<const i32> h(hull.data(), static_cast<i64>(nh) + 1);
  for (i32 i = 1; i <= nh; ++i)
    if (!force_edge_exact(T, NT, PT, LD, IX, IY, h(i), h(i + 1), E, TL, cap)) return false;
  drop_corner_tris(T, NT, N);
  return !lost_a_vertex(T, NT, N, M) && all_exactly_clockwise(T, NT, PT, LD, IX, IY) &&
         covers_ring(T, NT, PT, LD, IX, IY, BND, NBND, tol) &&
         !left_out_unstood(T, NT, PT, LD, IX, IY, N, FL, tol, M);
}

// exact counts the segments forced by exact signs (force_edge_exact), which
// only the hull ring's walk asks for, where the tolerant forcing failed or
// left its segment no edge. On the hull ring the crossed triangles are saved
// before the tolerant swaps: where those leave one of them flat or turned
// over (the tolerant tests take a quadrilateral within the tolerance of
// flat as convex), the triangles are put back and the segment is forced by
// exact signs instead.
void walk_ring_segments(i32* T, i32 NT, const f64* PT, i32 LD, i32 IX, i32 IY, const i32* R, i32 NR,
                        i32* E, i32* TL, i32 cap, f64 tol, bool past_start, i32& status,
                        i32& exact) {
  exact = 0;
  status = 0;
  if (NR < 2) return;
  const Vec<const i32> r(R, NR);
  for (i32 i = 1; i <= NR - 1; ++i) {
    const i32 a = r(i), b = r(i + 1);
    if (a <= 0 || b <= 0) continue;
    i32 ne = 0, nt = 0, st = 0;
    TIN_EDGE_CROSSINGS(T, NT, a, b, PT, LD, IX, IY, E, ne, TL, nt, cap, st, tol);
    if (past_start && st == 4)
      TIN_EDGE_CROSSINGS_PAST_START(T, NT, a, b, PT, LD, IX, IY, E, ne, TL, nt, cap, st, tol);
    const bool crossed = st == 0 && ne > 0;
    Scratch<i32> saved;
    const bool guarded = past_start && crossed && saved.reserve(3 * static_cast<i64>(nt));
    const Mat<i32> t3(T, 3, NT);
    const Vec<const i32> tl(TL, nt);
    if (guarded)
      for (i32 k = 1; k <= nt; ++k)
        for (i32 j = 1; j <= 3; ++j) saved.vec()(3 * (k - 1) + j) = t3(j, tl(k));
    bool made = st == 0 && TIN_WALK_SEGMENT(T, a, b, PT, LD, IX, IY, E, ne, TL, nt, tol) == 0;
    // The swaps may empty the crossed edges with a-b still no edge (a new
    // diagonal meeting it within the tolerance leaves the list).
    if (made && crossed && past_start) made = TIN_HAS_EDGE_IN(a, b, TL, nt, T);
    if (guarded && listed_flat_or_turned(T, TL, nt, PT, LD, IX, IY)) {
      for (i32 k = 1; k <= nt; ++k)
        for (i32 j = 1; j <= 3; ++j) t3(j, tl(k)) = saved.vec()(3 * (k - 1) + j);
      made = false;
    }
    if (!made && past_start) {
      ++exact;
      made = force_edge_exact(T, NT, PT, LD, IX, IY, a, b, E, TL, cap);
    }
    if (!made) {
      status = 1;
      return;
    }
  }
}

}  // namespace

void TIN_WALK_SEGMENT_B(i32* T, i32 NT, const f64* PT, i32 LD, i32 IX, i32 IY, const i32* R, i32 NR,
                        i32* E, i32* TL, i32 cap, f64 tol, i32& status) {
  i32 exact = 0;
  walk_ring_segments(T, NT, PT, LD, IX, IY, R, NR, E, TL, cap, tol, false, status, exact);
}

namespace {

// Steps 4 and 5 of the hull mode: the edges of the hull ring BND(1..NBND)
// forced into the build's triangles T(1..NT), the outside deleted, and the
// checks of a forcing through stand-ins or by exact signs. ring(1..nr) is
// the hull ring before the split, in the numbers 1..n of the copied points
// whose table numbers map holds; mark(1..N) is work. False where the mode
// fails there (T as the forcing left it).
bool force_hull_ring(const f64* PT, i32 LD, i32 IX, i32 IY, i32 N, const i8* FL, f64 tol, i32* T,
                     i32* NB, i32& NT, i32 NTMAX, const i32* BND, i32 NBND, const i32* ring, i32 nr,
                     const i32* map, i32 n, i32* mark) {
  // 4. The hull edges forced; the neighbour table holds the crossed edges
  // meanwhile, the work array the crossed triangles. A point that the split
  // put on a hull edge and that the grid build left out (within tol of a
  // vertex or an edge there) has no triangle to start or end a segment in:
  // when it lies within tol of the segment from the ring point before it to
  // the next one in the TIN, that segment is forced in its place and the
  // point stays out, as the build left it. Any other ring point without a
  // triangle (a hull corner the build left out within twice tol of a point
  // near it on both axes, its test of a point at a vertex) is walked
  // through the vertex the build kept in its place; where one has none, or
  // the stand-ins would pinch the ring, the ring is walked as before and
  // the crossing search from or to that point fails.
  // (Without room for the copy the ring is walked as it is.)
  Scratch<i32> walk(NBND);
  i32 nwalk = NBND, stood = 0;
  if (walk.ok()) {
    const bool whole = hull_walk_ring(T, NT, PT, LD, IX, IY, BND, NBND, ring, nr, map, n, N, tol,
                                      true, mark, walk.data(), nwalk, stood);
    if (!whole || !simple_closed_ring(walk.data(), nwalk, mark, N))
      hull_walk_ring(T, NT, PT, LD, IX, IY, BND, NBND, ring, nr, map, n, N, tol, false, mark,
                     walk.data(), nwalk, stood);
  }
  const i64 pairs = 3 * static_cast<i64>(NTMAX) / 2;
  const i32 cap = static_cast<i32>(std::min<i64>(kHullWork - 1, pairs));
  i32 st = 0, exact = 0;
  const i32* walked = walk.ok() ? walk.data() : BND;
  // The vertices of the build, for the checks after the forcing.
  mark_tin_vertices(T, NT, N, kInTin, mark);
  walk_ring_segments(T, NT, PT, LD, IX, IY, walked, nwalk, NB, g_work, cap, tol, true, st, exact);
  if (st != 0) return false;
  // 5. Outside triangles (those on the corners among them) deleted. Where
  // the ring was walked through stand-ins, a point that loses its last
  // triangle there lies outside the ring (a hull ring that missed a corner):
  // the stand-ins do not make that a TIN of the hull, and the forcing fails
  // as it would have without them. Where a segment was forced by exact
  // signs, the result stands only as a TIN of the hull: no vertex of the
  // build loses its last triangle, every other active point has a vertex
  // that stands for it (a point the build left out far from every vertex is
  // not one of a sound TIN, whatever the forcing), every triangle is exactly
  // clockwise and the triangles cover the hull ring to within tol times its
  // perimeter; else the forcing fails as it would have without the exact
  // signs.
  TIN_CHECK_HULL_EDGES(PT, LD, IX, IY, T, NT, BND, NBND);
  // A corner triangle left by the centroid test after an exact forcing may
  // stand where that forcing swapped a hull edge forced before it away: the
  // forcing fails. Elsewhere such triangles are deleted with the outside ones.
  if (exact > 0 && uses_a_corner(T, NT, N)) return false;
  drop_corner_tris(T, NT, N);
  if ((stood > 0 || exact > 0) && lost_a_vertex(T, NT, N, mark)) return false;
  return exact == 0 || (all_exactly_clockwise(T, NT, PT, LD, IX, IY) &&
                        covers_ring(T, NT, PT, LD, IX, IY, BND, NBND, tol) &&
                        !left_out_unstood(T, NT, PT, LD, IX, IY, N, FL, tol, mark));
}

// TIN_TRIANGULATE_HULL's steps, the grid build's insertions checked
// (TIN_BUILD_GRID_guarded) or not.
void triangulate_hull(f64* PT, i32 LD, i32 IX, i32 IY, i32& N, i8* FL, f64 tol, i32* T, i32* NB,
                      i32& NT, i32 NTMAX, i32* BND, i32& NBND, i32 BNDMAX, i32& status,
                      bool guarded) {
  status = 0;
  NT = 0;
  // 1. The hull of the points that will be vertices: those with a flag of 0
  // or more, copied in table order so that the hull's tie rules hold.
  Scratch<f64> xy(2 * static_cast<i64>(N > 0 ? N : 0));
  Scratch<i32> map(N), ring(static_cast<i64>(N) + 1), mark(N);
  if (!xy.ok() || !map.ok() || !ring.ok() || !mark.ok()) {
    status = 1;  // no storage for the copy: the hull cannot be built
    return;
  }
  const Mat<const f64> P(PT, LD, N);
  const Vec<const i8> fl(FL, N);
  i32 n = 0;
  for (i32 i = 1; i <= N; ++i) {
    if (fl(i) < 0) continue;
    xy[2 * n] = P(IX, i);
    xy[2 * n + 1] = P(IY, i);
    map[n++] = i;
  }
  i32 nr = 0;
  TIN_CONVEX_HULL_RING_B(xy.data(), 2, 1, 2, n, ring.data(), nr, mark.data());
  // 2. The closed ring, with the active points on its edges as vertices.
  if (nr + 1 > BNDMAX) {
    status = 1;
    return;
  }
  const Vec<i32> bnd(BND, BNDMAX);
  for (i32 i = 1; i <= nr; ++i) bnd(i) = ring[i - 1];
  NBND = nr + 1;
  if (nr >= 1) bnd(NBND) = bnd(1);
  const i32 split = OVL_SPLIT_AT_POINTS_B(BND, NBND, BNDMAX, xy.data(), 2, 1, 2, n, tol);
  for (i32 i = 1; i <= NBND; ++i)
    if (bnd(i) >= 1 && bnd(i) <= n) bnd(i) = map[bnd(i) - 1];
  if (split != 0) {
    status = 1;
    return;
  }
  // 3. The grid triangulation inside its corner frame.
  if (guarded)
    TIN_BUILD_GRID_guarded(PT, LD, IX, IY, N, FL, tol, kHullCells, kHullCells, T, NB, NT, NTMAX);
  else
    TIN_BUILD_GRID(PT, LD, IX, IY, N, FL, tol, kHullCells, kHullCells, T, NB, NT, NTMAX);
  N -= kCorners;
  if (NT < 0) {
    status = 1;
    return;
  }
  // 4, 5. The hull edges forced and the outside deleted (force_hull_ring).
  // The build's triangles are kept for the second way below.
  Scratch<i32> built;
  if (built.reserve(3 * static_cast<i64>(NT)))
    for (i64 k = 0; k < 3 * static_cast<i64>(NT); ++k) built[k] = T[k];
  if (!force_hull_ring(PT, LD, IX, IY, N, FL, tol, T, NB, NT, NTMAX, BND, NBND, ring.data(), nr,
                       map.data(), n, mark.data())) {
    // Where the hull ring could not be forced, or its result was refused,
    // the build's triangles are made a TIN of the exact hull of their
    // vertices instead, on the copy (T keeps the failed result where that
    // fails too, or where no copy could be had).
    if (!built.ok()) {
      status = 1;
      return;
    }
    i32 nt = static_cast<i32>(built.size() / 3);
    const i32 cap = static_cast<i32>(std::min<i64>(kHullWork - 1, 3 * static_cast<i64>(NTMAX) / 2));
    if (!hull_tin_exactly(built.data(), nt, PT, LD, IX, IY, N, FL, tol, BND, NBND, NB, g_work, cap,
                          mark.data())) {
      status = 1;
      return;
    }
    for (i64 k = 0; k < 3 * static_cast<i64>(nt); ++k) T[k] = built[k];
    NT = nt;
  }
  // 6. The links rebuilt.
  TIN_NEIGHBOURS_BY_VERTEX(T, NT, N, NB, g_work, kHullWork);
}

}  // namespace

void TIN_TRIANGULATE_HULL(f64* PT, i32 LD, i32 IX, i32 IY, i32& N, i8* FL, f64 tol, i32* T, i32* NB,
                          i32& NT, i32 NTMAX, i32* BND, i32& NBND, i32 BNDMAX, i32& status) {
  // Over points with coordinates of the size of denormals the grid build's
  // rounded tests can leave a triangle exactly flat or turned over (their
  // rounding bounds underflow). Only where the result holds such a triangle
  // is it made again with the build's insertions checked, from the flags as
  // given, and that result is kept only where it is done (status 0), all its
  // triangles are exactly clockwise and every vertex of the first is one of
  // it; else the first stands.
  const bool tiny = detail::has_tiny_coordinates(PT, LD, IX, IY, N);
  const i32 n = N;
  Scratch<i8> flags;
  if (tiny && flags.reserve(n))
    for (i32 i = 1; i <= n; ++i) flags.vec()(i) = Vec<const i8>(FL, n)(i);
  triangulate_hull(PT, LD, IX, IY, N, FL, tol, T, NB, NT, NTMAX, BND, NBND, BNDMAX, status, false);
  if (!flags.ok() || status != 0 || NT < 1 || !detail::has_flat_or_turned(T, NT, PT, LD, IX, IY))
    return;
  // The first result: T and NB, the ring and the flags.
  const i32 nt0 = NT, nbnd0 = NBND;
  const i64 nbnd_kept = nbnd0 > 0 ? nbnd0 : 0;
  Scratch<i32> first(6 * static_cast<i64>(nt0) + nbnd_kept);
  Scratch<i8> first_flags(n);
  if (!first.ok() || !first_flags.ok()) return;
  i32* const first_nb = first.data() + 3 * static_cast<i64>(nt0);
  const Vec<i32> first_bnd(first_nb + 3 * static_cast<i64>(nt0), nbnd_kept);
  const Vec<i32> bnd(BND, nbnd_kept);
  const Vec<i8> fl(FL, n);
  detail::copy_columns(T, first.data(), nt0);
  detail::copy_columns(NB, first_nb, nt0);
  for (i64 k = 1; k <= nbnd_kept; ++k) first_bnd(k) = bnd(k);
  for (i32 i = 1; i <= n; ++i) {
    first_flags.vec()(i) = fl(i);
    fl(i) = flags.vec()(i);
  }
  i32 again = 0;
  triangulate_hull(PT, LD, IX, IY, N, FL, tol, T, NB, NT, NTMAX, BND, NBND, BNDMAX, again, true);
  if (again == 0 && NT >= 0 && !detail::has_flat_or_turned(T, NT, PT, LD, IX, IY) &&
      detail::keeps_vertices(first.data(), nt0, T, NT, N))
    return;
  detail::copy_columns(first.data(), T, nt0);
  detail::copy_columns(first_nb, NB, nt0);
  for (i64 k = 1; k <= nbnd_kept; ++k) bnd(k) = first_bnd(k);
  for (i32 i = 1; i <= n; ++i) fl(i) = first_flags.vec()(i);
  NT = nt0;
  NBND = nbnd0;
  status = 0;
}

i32 TIN_TRIANGULATE_POINTS(f64* PT, i32 LD, i32 IX, i32 IY, i32& N, i32 NMAX, i8* FL, i32* T,
                           i32* NB, i32& NT, i32 NTMAX, i32* BND, i32& NBND, i32 BNDMAX, i32* PW,
                           f64 tol) {
  NT = 0;
  if (N <= 0) return 0;
  TIN_MARK_DUPLICATES(PT, LD, IX, IY, N, tol, FL);
  // The first four points whose flag is exactly 0.
  i32 first[5] = {0, 0, 0, 0, 0};
  i32 nact = 0;
  {
    const Vec<const i8> fl(FL, N);
    for (i32 i = 1; i <= N && nact < 4; ++i)
      if (fl(i) == 0) first[nact++] = i;
  }
  if (nact < 4) {
    if (nact < 3) return 0;
    // Three points: one clockwise triangle, or none when they are collinear.
    i32 ring[4] = {first[0], first[1], first[2], first[0]};
    const f64 A = RING_AREA(PT, LD, IX, IY, ring, 1, 4);
    if (PLN_EQ_TOL(A, 0.0, tol)) return 0;
    if (A > 0.0) LST_REVERSE_ROWS(ring, 1, 1, 4);
    if (NTMAX < 1) return 1;
    if (BNDMAX < 4) return 2;
    const Mat<i32> t3(T, 3, 1);
    const Mat<i32> nb(NB, 3, 1);
    for (i32 k = 1; k <= 3; ++k) {
      t3(k, 1) = ring[k - 1];
      nb(k, 1) = 0;
    }
    NT = 1;
    const Vec<i32> bnd(BND, 4);
    for (i32 k = 1; k <= 4; ++k) bnd(k) = ring[k - 1];
    NBND = 4;
    return 0;
  }

  if (NBND == 0 || NBND == -1) {
    // The frame corners go after the last point.
    if (N > NMAX - kCorners) return 1;
    if (NBND == 0) {
      TIN_TRIANGULATE_SIMPLE(PT, LD, IX, IY, N, FL, tol, kSimpleCellsX, kSimpleCellsY, T, NB, NT,
                             NTMAX, g_work);
      if (NT < 0) return 1;
      if (TIN_BOUNDARY_RINGS(T, NT, NB, BND, NBND, BNDMAX, PW) != 0) return 2;
    } else {
      i32 status = 0;
      TIN_TRIANGULATE_HULL(PT, LD, IX, IY, N, FL, tol, T, NB, NT, NTMAX, BND, NBND, BNDMAX, status);
      if (NT < 0) return 1;
      if (status != 0) return 2;
    }
  } else if (NBND > 0) {
    if (TIN_CHECK_LINES(BND, NBND, BNDMAX, PT, LD, IX, IY, N, tol, FL) != 0) return 2;
    if (RING_VALIDATE(PT, LD, IX, IY, BND, NBND, BNDMAX) != 0) return 2;
    i32 status = 0;
    TIN_TRIANGULATE_CONSTRAINED(PT, LD, IX, IY, 0, N, NMAX, FL, BND, NBND, BNDMAX, tol, 0.0, T, NB,
                                NT, NTMAX, status);
    if (status != 0) return 1;
  }
  TIN_RESET_FLAGS(T, NT, FL, N);
  return TIN_BOUNDARY_PARTS(T, NB, NT, BND, NBND, BNDMAX, PW) != 0 ? 2 : 0;
}

}  // namespace tarvik
