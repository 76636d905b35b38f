// The main triangulation: duplicates removed, a boundary chosen (none, the
// convex hull or the caller's rings), the points inserted over a bucket grid
// from an auxiliary rectangle, the boundary edges forced, the outside
// triangles deleted and missing heights filled.
#include "tin/construct/driver.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "base/scratch.hpp"
#include "overlay/overlay.hpp"
#include "planar/geometry/pip.hpp"
#include "planar/planar.hpp"
#include "tin/construct/active_tri.hpp"
#include "tin/construct/aux_insert.hpp"
#include "tin/construct/buckets.hpp"
#include "tin/construct/hull.hpp"
#include "tin/construct/insert.hpp"
#include "tin/construct/seg_box.hpp"
#include "tin/construct/struct_lines.hpp"
#include "tin/construct/swap_test.hpp"
#include "tin/construct/vertex_boxes.hpp"
#include "tin/edit/fill_heights.hpp"
#include "tin/grid_record.hpp"
#include "tin/slots.hpp"
#include "tin/tin.hpp"

namespace tarvik {

namespace {

constexpr f64 kDedupTol = f32(0.0001f);       // coincident points
constexpr f64 kBoundaryTol = f32(0.0001f);    // boundary vertices found in the table
constexpr f64 kGridTol = f32(0.0001f);        // the xy tolerance slot of the preparation
constexpr f64 kLocateTolCap = f32(0.00001f);  // the xy tolerance slot is at most this
constexpr f64 kWiden = f32(0.1f);             // the grid box grows by a tenth on each side
constexpr f64 kBoxMargin = 1.0;               // the point test box around the rings
constexpr i32 kPointsPerCell = 10;
constexpr i32 kSmallSet = 5;    // below this the small-set triangulation answers
constexpr i32 kCrossCap = 500;  // crossing lists of the edge forcing
constexpr i32 kWorkTris = 500;  // work tables of the edge forcing
constexpr i32 kAux = 4;         // auxiliary corner points

constexpr i8 kDuplicate = -9;
constexpr i8 kNotInserted = -11;  // not a vertex: it repeats one, or no triangle placed it
constexpr f64 kStandInReach = f32(0.00001f);  // a vertex this near stands for a left-out point
constexpr i8 kOutside = -3;                   // temporary: outside the caller's rings

// Links the points first..last, appended after the grid was laid, into the
// cells that hold them, so that the insertion meets them.
void link_new_points(const f64* PT, i32 LD, i32 IX, i32 IY, i32 first, i32 last, i8* FL, i32* CELL,
                     i32* NEXT, const f64* G) {
  const Vec<const f64> g(G, 12);
  const i32 nx = static_cast<i32>(g(gr::kNx));
  const i32 ny = static_cast<i32>(g(gr::kNy));
  const f64 dx = g(gr::kCellWidth) > 0.0 ? g(gr::kCellWidth) : 1.0;
  const f64 dy = g(gr::kCellHeight) > 0.0 ? g(gr::kCellHeight) : 1.0;
  const Mat<const f64> P(PT, LD, last);
  const Vec<i8> F(FL, last);
  const Vec<i32> X(NEXT, last);
  for (i32 p = first; p <= last; ++p) {
    F(p) = 0;
    X(p) = 0;
    i32 ix = 0;
    i32 iy = 0;
    PLN_GRID_INDEX(g(gr::kXmin), g(gr::kYmin), g(gr::kXmax), g(gr::kYmax), P(IX, p), P(IY, p), dx,
                   dy, ix, iy);
    if (ix >= 1 && ix <= nx && iy >= 1 && iy <= ny) TIN_GRID_LINK_POINT(CELL, nx, NEXT, p, ix, iy);
  }
}

// The hull ring BND(1..NBND) (closed: its last entry repeats the first)
// with every point that the insertion left out (flag -11) named by the
// vertex that stands for it: the nearest within kStandInReach on both axes
// (detail::stand_in_vertices; a point at its very coordinates, or a few
// rounding steps from it). The hull's ring is chosen among the active
// points before they are inserted, so it may name the later of two points
// at one place, which the insertion leaves out: the ring's edges to it
// could not be forced, and the hull would lose the triangles beyond them.
// Where that vertex is on the ring already, the point is passed over
// instead (so that the ring does not name it twice); an entry that repeats
// the one kept before it goes, and NBND counts what is left. A left-out
// point with no vertex so near stays.
void ring_through_stand_ins(const f64* PT, i32 LD, i32 IX, i32 IY, i32 N, const i8* FL,
                            const i32* T, i32 NT, i32* BND, i32& NBND) {
  if (NBND < 2) return;
  const Vec<i32> b(BND, NBND);
  const Vec<const i8> F(FL, N);
  auto left_out = [&](i32 v) { return v >= 1 && v <= N && F(v) == kNotInserted; };
  i32 m = 0;
  for (i32 i = 1; i <= NBND; ++i)
    if (left_out(b(i))) ++m;
  if (m == 0) return;
  const bool closed = b(1) == b(NBND);
  // The stand-ins all at once, else one at a time (the same answers); 0
  // marks an entry passed over (ring entries are point numbers, never 0).
  // A stand-in is on the ring where an entry that is not left out names it
  // (looked up among those entries sorted, else by reading the ring).
  Scratch<i32> q(m), s(m), kept_sorted(NBND);
  if (q.ok() && s.ok() && kept_sorted.ok()) {
    i32 k = 0, nk = 0;
    for (i32 i = 1; i <= NBND; ++i) {
      if (left_out(b(i)))
        q[k++] = b(i);
      else
        kept_sorted[nk++] = b(i);
    }
    std::sort(kept_sorted.data(), kept_sorted.data() + nk);
    detail::stand_in_vertices(T, NT, N, PT, LD, IX, IY, q.data(), m, kStandInReach, s.data());
    k = 0;
    for (i32 i = 1; i <= NBND; ++i)
      if (left_out(b(i))) {
        const i32 v = s[k++];
        if (v == 0) continue;
        b(i) = std::binary_search(kept_sorted.data(), kept_sorted.data() + nk, v) ? 0 : v;
      }
  } else {
    // Decided on the ring as it came: a replaced entry is held negated
    // until every entry is decided, so that only the ring's own entries
    // are read as on it.
    auto on_ring = [&](i32 v) {
      for (i32 i = 1; i <= NBND; ++i)
        if (b(i) == v && !left_out(b(i))) return true;
      return false;
    };
    for (i32 i = 1; i <= NBND; ++i) {
      if (!left_out(b(i))) continue;
      const i32 p = b(i);
      i32 v = 0;
      detail::stand_in_vertices(T, NT, N, PT, LD, IX, IY, &p, 1, kStandInReach, &v);
      if (v != 0) b(i) = on_ring(v) ? 0 : -v;
    }
    for (i32 i = 1; i <= NBND; ++i)
      if (b(i) < 0) b(i) = -b(i);
  }
  // Passed-over entries and repeats out; the ring closed again.
  const i32 last = closed ? NBND - 1 : NBND;
  i32 kept = 0;
  for (i32 i = 1; i <= last; ++i)
    if (b(i) != 0 && (kept == 0 || b(i) != b(kept))) b(++kept) = b(i);
  if (closed && kept >= 2 && b(kept) == b(1)) --kept;
  if (closed && kept >= 1) {
    b(kept + 1) = b(1);
    ++kept;
  }
  NBND = kept;
}

// The triangles of each point 1..N of T(1..NT) (corner points and other
// numbers left aside), grouped by point: those of v are star(first(v) ..
// first(v + 1) - 1). first holds N + 2 entries, star 3 NT.
void stars_of_points(const i32* T, i32 NT, i32 N, i32* first, i32* star) {
  const Mat<const i32> t3(T, 3, NT);
  for (i32 v = 0; v <= N + 1; ++v) first[v] = 0;
  for (i32 t = 1; t <= NT; ++t)
    for (i32 k = 1; k <= 3; ++k) {
      const i32 v = t3(k, t);
      if (v >= 1 && v <= N) ++first[v + 1];
    }
  for (i32 v = 1; v <= N; ++v) first[v + 1] += first[v];
  // first(v) runs up to first(v + 1) while v's triangles are filed, and is
  // moved back after.
  for (i32 t = 1; t <= NT; ++t)
    for (i32 k = 1; k <= 3; ++k) {
      const i32 v = t3(k, t);
      if (v >= 1 && v <= N) star[first[v]++] = t;
    }
  for (i32 v = N; v >= 1; --v) first[v] = first[v - 1];
  first[0] = 0;
}

// The triangles of T(1..NT) outside the closed ring R(1..n), as the exact
// forcing leaves it: each piece R(i)-R(i + 1) an edge, or a row of edges
// through vertices exactly on it. The triangles on the corner points (a
// vertex outside 1..N) are outside, and so is every triangle reached from
// them across an edge that is no edge of such a row (by the links NB); the
// rest lies inside. Each row is walked from R(i) to the nearest vertex on
// the piece (by its place along the piece's main axis, exact) among those
// of the triangles at the current one (first/star: stars_of_points), so a
// flat triangle along a piece is crossed through its long side. The
// triangles' marks go to mark(1..NT): bit k - 1 edge k on the ring, bit 3
// outside; queue(1..NT) work. False (marks then meaningless) where the
// ring names a point outside 1..N or a piece is no row of edges.
bool outside_by_ring_edges(const PointView<const f64>& P, i32 N, const i32* T, const i32* NB,
                           i32 NT, const i32* R, i32 n, const i32* first, const i32* star, i8* mark,
                           i32* queue) {
  constexpr i8 kOut = 8;
  const Mat<const i32> t3(T, 3, NT);
  const Mat<const i32> nb(NB, 3, NT);
  const Vec<i8> mk(mark, NT);
  const Vec<i32> q(queue, NT);
  const Vec<const i32> r(R, n);
  for (i32 t = 1; t <= NT; ++t) mk(t) = 0;
  for (i32 i = 1; i < n; ++i) {
    const i32 a = r(i), c = r(i + 1);
    if (a < 1 || a > N || c < 1 || c > N) return false;
    if (a == c) continue;
    // Places along the piece by its main axis: exact, and strictly
    // increasing along it for distinct points on its line.
    const bool by_x = P.x(c) != P.x(a);
    const f64 dir = by_x ? (P.x(c) > P.x(a) ? 1.0 : -1.0) : (P.y(c) > P.y(a) ? 1.0 : -1.0);
    const auto place = [&](i32 v) { return dir * (by_x ? P.x(v) : P.y(v)); };
    i32 u = a;
    for (i32 steps = 0; steps <= N && u != c; ++steps) {
      i32 next = 0;
      for (i32 j = first[u]; j < first[u + 1]; ++j)
        for (i32 k = 1; k <= 3; ++k) {
          const i32 w = t3(k, star[j]);
          if (w < 1 || w > N || w == u || !(place(w) > place(u)) || place(w) > place(c)) continue;
          if (w != c &&
              detail::area2_sign_any_size(P.x(a), P.y(a), P.x(c), P.y(c), P.x(w), P.y(w)) != 0)
            continue;
          if (next == 0 || place(w) < place(next)) next = w;
        }
      if (next == 0) return false;
      for (i32 j = first[u]; j < first[u + 1]; ++j) {
        const i32 t = star[j];
        for (i32 k = 1; k <= 3; ++k) {
          const i32 v = t3(k, t);
          if (v != u && v != next && (t3(k % 3 + 1, t) == next || t3((k + 1) % 3 + 1, t) == next))
            mk(t) = static_cast<i8>(mk(t) | (1 << (k - 1)));
        }
      }
      u = next;
    }
    if (u != c) return false;
  }
  i32 nq = 0;
  for (i32 t = 1; t <= NT; ++t) {
    bool corner = false;
    for (i32 k = 1; k <= 3; ++k) corner = corner || t3(k, t) < 1 || t3(k, t) > N;
    if (corner) {
      mk(t) = static_cast<i8>(mk(t) | kOut);
      q(++nq) = t;
    }
  }
  for (i32 h = 1; h <= nq; ++h) {
    const i32 t = q(h);
    for (i32 k = 1; k <= 3; ++k) {
      const i32 o = nb(k, t);
      if ((mk(t) & (1 << (k - 1))) != 0 || o < 1 || o > NT || (mk(o) & kOut) != 0) continue;
      mk(o) = static_cast<i8>(mk(o) | kOut);
      q(++nq) = o;
    }
  }
  return true;
}

// The triangles marked outside (bit 3 of mark(1..NT)) deleted from
// T(1..NT) with their links, as PIP_DROP_TRIS_OUTSIDE deletes those it
// finds outside: the last triangle moves into the gap, the links to the
// deleted one become 0 and those to the moved one follow it.
void drop_marked_triangles(i32* T, i32* NB, i32& NT, i8* mark) {
  constexpr i8 kOut = 8;
  const Vec<i8> mk(mark, NT);
  i32 j = 1;
  while (j <= NT) {
    if ((mk(j) & kOut) == 0) {
      ++j;
      continue;
    }
    mk(j) = mk(NT);
    PIP_DROP_TRIANGLE_NAMED_BACK(T, NB, NT, j);
  }
}

// The triangles outside the closed hull ring BND(1..NBND) deleted from
// T(1..NT), which holds the points 1..N and the corner points N + 1..N + 4
// after the tolerant forcing of the ring, and those on the corner points.
// Where that forcing passed over an edge of the ring (passed), the result
// is checked, and where it is not the TIN of the hull the ring is forced by
// exact signs instead. The tolerant crossing search takes a vertex within
// its tolerance of an edge as lying on it and cannot pass it, and the
// hull's ring is chosen within a tolerance of its own: a ring edge may run a
// rounding step beside a vertex (a near pair at a corner), through a vertex
// the ring did not name (points on one row), or a few units of 1e-7 inside
// a vertex that the ring missed. Such an edge a-c (of a clockwise ring, the
// inside on its right) is to run through the vertices outside it (left of
// a -> c, between a and c along it) or exactly on it that the hull of a, c
// and them passes through, as the hull of the points does: the ring the TIN
// is to cover. The tolerant result stands where it loses no vertex and each piece
// of that ring is an edge of it, or a row of its edges through vertices
// exactly on the piece. Else the triangles are put back as the tolerant
// forcing left them, the pieces are forced by exact signs
// (force_edge_exact_in_lists: a vertex exactly on a piece cuts it there), the links
// rebuilt and the outside deleted; that result, with the ring through the
// added vertices (where NBMAX has room), stands where every piece was made
// and no vertex is lost. That ring misses a vertex a rounding step beyond a
// corner (outside both its edges there) or outside an edge that was made,
// and its forcing then loses it; a ring that names a vertex twice is not
// forced. Where the tolerant result loses a vertex, or covers less than the
// exact hull of the vertices by more than kShortOfHull times its perimeter,
// and the ring names no point that is no vertex, that hull is forced the
// same way and its result, with BND the hull, stands on the same terms.
// The outside of those forced rings is found by the centroids, as of the
// tolerant one; where neither result stands, each is forced once more and
// its outside found by its edges instead (outside_by_ring_edges: a thin
// triangle in a corner of the ring whose centroid the point test misjudges
// is kept), on the same terms. Where none does, or no storage can be had,
// the tolerant result stands as before. Each piece is forced within E and TL
// alone (a walk longer than they hold fails it), and all the pieces share
// the links between the triangles, built once and kept through the swaps
// (force_edges_exact_in_lists), which also give NB back; the vertices
// outside an edge are found in a tree of boxes of the vertices once more
// than a few edges need them: a ring of many short pieces costs about its
// size, not the square of it. E(1..2, 1..cap), TL(1..cap + 1) work.
// Share of the tolerant result's area by which the hull ring's exact
// forcing may fall short of it before it is refused: rounding of the sums.
constexpr f64 kCoverSlack = 1e-9;
// Share of the exact hull's perimeter by which a tolerant result that keeps
// every vertex may fall short of the hull's area and stand: the tolerance
// of the hull ring's choice.
constexpr f64 kShortOfHull = f32(0.00001f);

void drop_outside_hull(const f64* PT, i32 LD, i32 IX, i32 IY, i32 N, i32* T, i32* NB, i32& NT,
                       i32* BND, i32& NBND, i32 NBMAX, i32* E, i32* TL, i32 cap, bool passed) {
  const auto drop = [&]() {
    PIP_DROP_TRIS_OUTSIDE_NAMED_BACK(PT, LD, IX, IY, T, NB, NT, BND, NBND);
    TIN_DROP_AUX_TRIANGLES(N, T, NB, NT);
  };
  if (!passed || NT < 1 || NBND < 2 || N < 1) return drop();
  const i64 m3 = 3 * static_cast<i64>(NT);
  Scratch<i32> saved(2 * m3), first(static_cast<i64>(N) + 2), star(m3),
      ring(static_cast<i64>(NBMAX) + 1), outside(N);
  Scratch<i8> vertex(static_cast<i64>(N) + 1);
  if (!saved.ok() || !first.ok() || !star.ok() || !ring.ok() || !outside.ok() || !vertex.ok())
    return drop();
  const i32 nt0 = NT;
  std::copy(T, T + m3, saved.data());
  std::copy(NB, NB + m3, saved.data() + m3);
  const auto put_back = [&]() {
    NT = nt0;
    std::copy(saved.data(), saved.data() + m3, T);
    std::copy(saved.data() + m3, saved.data() + 2 * m3, NB);
  };
  i32* f = first.data();
  i32* st = star.data();
  // Whether a-c is an edge of T(1..NT) as last filed, or a row of its edges
  // through vertices exactly on a-c.
  const PointView<const f64> P(PT, LD, IX, IY);
  const auto sign = [&](i32 u, i32 v, i32 w) {
    return detail::area2_sign_any_size(P.x(u), P.y(u), P.x(v), P.y(v), P.x(w), P.y(w));
  };
  const auto made = [&](i32 a, i32 c) {
    const Mat<const i32> t3(T, 3, NT);
    const f64 dx = P.x(c) - P.x(a), dy = P.y(c) - P.y(a);
    const auto along = [&](i32 v) { return (P.x(v) - P.x(a)) * dx + (P.y(v) - P.y(a)) * dy; };
    i32 u = a;
    for (i32 steps = 0; steps <= N && u != c; ++steps) {
      i32 next = 0;
      for (i32 i = f[u]; i < f[u + 1] && next != c; ++i)
        for (i32 k = 1; k <= 3; ++k) {
          const i32 w = t3(k, st[i]);
          if (w == c) next = c;
          if (next != c && w >= 1 && w <= N && w != u && along(w) > along(u) &&
              along(w) < along(c) && sign(a, c, w) == 0)
            next = w;
        }
      if (next == 0) return false;
      u = next;
    }
    return u == c;
  };
  // The points with triangles, and the ring to cover: each edge that is no
  // edge with the vertices outside it that it must turn through.
  stars_of_points(T, NT, N, f, st);
  for (i32 v = 1; v <= N; ++v) vertex[v] = f[v + 1] > f[v] ? 1 : 0;
  const Vec<const i32> b(BND, NBND);
  const Vec<i32> r(ring.data(), static_cast<i64>(NBMAX) + 1);
  i32 nr = 0;
  bool room = true;
  const auto put = [&](i32 v) {
    if (nr >= NBMAX) room = false;
    if (room) r(++nr) = v;
  };
  // The vertices outside an edge: the first few edges read every point; from
  // then on the points are filed in a tree of boxes, if it can be had.
  // The tree is given back before the forcing.
  constexpr i32 kEdgesByScan = 4;
  i32 scanned = 0;
  {
    detail::VertexBoxes boxes;
    bool filed = false;
    for (i32 i = 1; i <= NBND; ++i) {
      const i32 a = b(i);
      put(a);
      if (i == NBND) break;
      const i32 c = b(i + 1);
      if (a < 1 || a > N || c < 1 || c > N || a == c || !vertex[a] || !vertex[c] || made(a, c))
        continue;
      // The vertices outside a -> c or exactly on it, between its ends along
      // it, by their place along it; the chain from a to c turns clockwise
      // round them or runs straight on through them (their hull on the
      // outside, with the vertices on its sides).
      const f64 dx = P.x(c) - P.x(a), dy = P.y(c) - P.y(a);
      const auto along = [&](i32 v) { return (P.x(v) - P.x(a)) * dx + (P.y(v) - P.y(a)) * dy; };
      i32 no = 0;
      const auto take = [&](i32 v) {
        if (!vertex[v] || v == a || v == c || !(along(v) > 0.0) || !(along(v) < along(c))) return;
        if (sign(a, c, v) >= 0) outside[no++] = v;
      };
      if (scanned == kEdgesByScan && !filed) filed = boxes.build(P, N, vertex.data());
      if (filed) {
        boxes.visit(a, c, take);
      } else {
        ++scanned;
        for (i32 v = 1; v <= N; ++v) take(v);
      }
      std::sort(outside.data(), outside.data() + no,
                [&](i32 u, i32 w) { return along(u) != along(w) ? along(u) < along(w) : u < w; });
      const i32 start = nr;  // the chain after a (at r(start))
      for (i32 k = 0; k <= no && room; ++k) {
        const i32 v = k < no ? outside[k] : c;
        while (nr > start && sign(r(nr - 1), r(nr), v) == 1) --nr;
        if (v != c) put(v);
      }
    }
  }
  // The tolerant result, and whether it covers that ring. A ring that
  // names a vertex twice (a hull ring folded back on itself within its
  // tolerance, whose pieces then meet) is not forced.
  drop();
  if (!room) return;
  for (i32 v = 1; v <= N; ++v) outside[v - 1] = 0;
  bool twice = false;
  for (i32 i = 1; i < nr && !twice; ++i) {
    const i32 v = r(i);
    if (v < 1 || v > N) continue;
    twice = outside[v - 1] != 0;
    outside[v - 1] = 1;
  }
  stars_of_points(T, NT, N, f, st);
  bool kept = true;  // every vertex kept
  for (i32 v = 1; v <= N && kept; ++v) kept = !vertex[v] || f[v + 1] > f[v];
  bool sound = kept;
  for (i32 i = 1; i < nr && sound; ++i) {
    const i32 a = r(i), c = r(i + 1);
    if (a >= 1 && a <= N && c >= 1 && c <= N && a != c) sound = made(a, c);
  }
  if (sound) return;
  // Twice the area the triangles cover (clockwise counted positive), each
  // measured from its own first corner so that far-off coordinates keep
  // their digits. The forced ring only adds vertices outside the tolerant
  // one, so its TIN covers no less: where it would (the order along an
  // edge of points whose offsets are of the size of denormals underflows),
  // the tolerant result stands.
  const auto covered = [&]() {
    const Mat<const i32> t3(T, 3, NT);
    f64 sum = 0.0;
    for (i32 t = 1; t <= NT; ++t) {
      const i32 u = t3(1, t), v = t3(2, t), w = t3(3, t);
      sum -= (P.x(v) - P.x(u)) * (P.y(w) - P.y(u)) - (P.y(v) - P.y(u)) * (P.x(w) - P.x(u));
    }
    return sum;
  };
  const f64 covered0 = covered();
  Scratch<i32> old_ring(NBND);
  if (!old_ring.ok()) return;
  const i32 nbnd0 = NBND;
  std::copy(BND, BND + NBND, old_ring.data());
  // The closed ring R(1..n) forced by exact signs on the triangles as the
  // tolerant forcing left them; it stands (BND then R) where every piece was
  // made, no vertex is lost and the TIN covers least (twice its area) or
  // more.
  const auto force_ring = [&](const i32* R, i32 n, f64 least, bool by_edges) {
    put_back();
    bool linked = false;
    bool forced =
        force_edges_exact_in_lists(T, NT, PT, LD, IX, IY, N, R, n, E, TL, cap, NB, linked);
    if (!forced) return false;
    // The links the forcing kept through its swaps, else built again.
    if (!linked) TIN_BUILD_NEIGHBOURS(T, NT, NB);
    if (by_edges) {
      // The swaps keep the count of triangles.
      Scratch<i8> mark(NT);
      Scratch<i32> queue(NT);
      if (NT != nt0 || !mark.ok() || !queue.ok()) return false;
      stars_of_points(T, NT, N, f, st);
      if (!outside_by_ring_edges(P, N, T, NB, NT, R, n, f, st, mark.data(), queue.data()))
        return false;
      std::copy(R, R + n, BND);
      NBND = n;
      drop_marked_triangles(T, NB, NT, mark.data());
    } else {
      std::copy(R, R + n, BND);
      NBND = n;
      drop();
    }
    stars_of_points(T, NT, N, f, st);
    for (i32 v = 1; v <= N && forced; ++v) forced = !vertex[v] || f[v + 1] > f[v];
    if (forced && covered() >= least) return true;
    std::copy(old_ring.data(), old_ring.data() + nbnd0, BND);
    NBND = nbnd0;
    return false;
  };
  const f64 no_less = covered0 - kCoverSlack * std::fabs(covered0);
  if (!twice && force_ring(ring.data(), nr, no_less, false)) return;
  // That ring folds back, or its TIN loses a vertex (one a rounding step
  // outside a ring edge that was made, or beyond a corner outside both its
  // edges) or a piece. Where the tolerant result loses a vertex, or falls
  // short of the exact hull of the vertices by more than kShortOfHull times
  // its perimeter (the hull ring's own tolerance), that hull is forced
  // instead: it holds every vertex and covers all the ring does. A ring
  // that names a point which is no vertex (the insertion or the forcing
  // lost it) is left as it is: the hull of the vertices would drop it.
  bool named = true;
  for (i32 i = 1; i <= NBND && named; ++i) named = b(i) < 1 || b(i) > N || vertex[b(i)] != 0;
  Scratch<i32> hull(3 * static_cast<i64>(N) + 1);
  i32 nhull = 0;  // the hull's ring to force, and its least cover
  f64 hull_least = 0.0;
  if (named && hull.ok()) {
    i32 m = 0;
    for (i32 v = 1; v <= N; ++v)
      if (vertex[v]) hull[m++] = v;
    const i32 nh = detail::exact_hull_of_places(P, hull.data(), m, hull.size(), b(1));
    bool same = nh + 1 == nr;
    for (i32 i = 1; i <= nh && same; ++i) same = hull[i - 1] == r(i);
    if (nh >= 3 && nh + 1 <= NBMAX && !same) {
      hull[nh] = hull[0];
      f64 perimeter = 0.0;
      for (i32 i = 0; i < nh; ++i)
        perimeter += std::hypot(P.x(hull[i + 1]) - P.x(hull[i]), P.y(hull[i + 1]) - P.y(hull[i]));
      const f64 least = kept ? covered0 + 2.0 * kShortOfHull * perimeter : no_less;
      if (force_ring(hull.data(), nh + 1, least, false)) return;
      nhull = nh + 1;
      hull_least = least;
    }
  }
  // Neither stood with the outside found by centroids. Where the forcing
  // made every piece, the test of the centroids can still misjudge a
  // triangle at the ring (one in a thin corner beside a nearly level piece,
  // whose ends its tolerance lifts), drop it and lose a vertex: the same
  // rings are forced again and the outside found by their edges instead.
  if (!twice && force_ring(ring.data(), nr, no_less, true)) return;
  if (nhull > 0 && force_ring(hull.data(), nhull, hull_least, true)) return;
  put_back();
  drop();
}

}  // namespace

void DispatchNumbers::to_caller(i32* T, i32 NT) {
  if (!held) return;
  held = false;
  if (NT <= 0) return;
  const Mat<i32> t3(T, 3, NT);
  const i32* map = perm();
  for (i32 j = 1; j <= NT; ++j)
    for (i32 m = 1; m <= 3; ++m) {
      const i32 v = t3(m, j);
      if (v >= 1 && v <= n0) t3(m, j) = map[v - 1];
    }
}

i32 TIN_TRIANGULATE_DISPATCH(f64* PT, i32 LD, i32 IX, i32 IY, i32 spare1, i32 spare2, i32& N,
                             i8* FL, i32* T, i32* NB, i32& NT, i32 NTMAX, i32* BND, i32& NBND,
                             i32 NBMAX, i32* W, i32* CELL, i32* NEXT, f64* G) {
  DispatchNumbers run;
  return TIN_TRIANGULATE_DISPATCH_HELD(PT, LD, IX, IY, spare1, spare2, N, FL, T, NB, NT, NTMAX, BND,
                                       NBND, NBMAX, W, CELL, NEXT, G, false, run);
}

i32 TIN_TRIANGULATE_DISPATCH_HELD(f64* PT, i32 LD, i32 IX, i32 IY, i32 spare1, i32 spare2, i32& N,
                                  i8* FL, i32* T, i32* NB, i32& NT, i32 NTMAX, i32* BND, i32& NBND,
                                  i32 NBMAX, i32* W, i32* CELL, i32* NEXT, f64* G, bool hold,
                                  DispatchNumbers& run) {
  static_assert(DispatchNumbers::kCorners == kAux);
  const Vec<const f64> g(G, 12);
  const i32 nx = count_of(g(gr::kNx));
  const i32 ny = count_of(g(gr::kNy));
  const i32 N0 = N;
  const i32 nbnd0 = NBND < 0 ? -NBND : NBND;
  const i64 ncells = static_cast<i64>(nx) * ny;
  // The renumbered copy from the scratch area: x and y of each point
  // (corners included), the flags, and in one block of numbers perm (new
  // number -> caller's), inv (caller's -> new), the grid in the new numbers,
  // its links, the cell of each point and two entries per cell.
  Scratch<f64>& xy_store = run.xy;
  Scratch<i8>& fl_store = run.fl;
  Scratch<i32>& numbers = run.numbers;
  run.n0 = N0;
  if (N0 < 1 || nx < 1 || ny < 1 || ncells > INT32_MAX || nbnd0 > NBMAX ||
      !xy_store.reserve(2 * (static_cast<i64>(N0) + kAux)) ||
      !fl_store.reserve(static_cast<i64>(N0) + kAux) ||
      !numbers.reserve(4 * static_cast<i64>(N0) + 2 * kAux + 3 * ncells)) {
    return TIN_TRIANGULATE_DISPATCH_plain(PT, LD, IX, IY, spare1, spare2, N, FL, T, NB, NT, NTMAX,
                                          BND, NBND, NBMAX, W, CELL, NEXT, G);
  }
  i32* perm = numbers.data();      // N0 + kAux
  i32* next = perm + (N0 + kAux);  // N0 + kAux
  i32* inv = next + (N0 + kAux);   // N0
  i32* cell_of_point = inv + N0;   // N0: 0-based cell of each point, -1 none
  i32* cell = cell_of_point + N0;  // ncells
  // 2 ncells: per cell the count of its points and the list entry its next
  // point is to match (side by side: one line per point); then the next
  // free position of each cell in the first half.
  i32* slot = cell + ncells;
  i8* fl = fl_store.data();
  // New numbers in insertion order: cell by cell, each cell's list in order.
  // The grid assignment lists the points of a cell by ascending number, so a
  // counting sort by cell gives that order without walking the lists. The
  // lists are checked against it on the way, in the caller's order: the
  // points of a cell come up in ascending order, the first must be the
  // cell's head and each next the link of the one before, and the last
  // link must end the list (a cell without points has no head). Any other
  // table takes the plain dispatch.
  const Mat<const i32> cells(CELL, nx, ny);
  const Mat<const f64> P0(PT, LD, N0);
  const Vec<const i32> nxt(NEXT, N0);
  const i32 nc = nx * ny;
  const f64 gx0 = g(gr::kXmin), gy0 = g(gr::kYmin), gx1 = g(gr::kXmax), gy1 = g(gr::kYmax);
  const f64 cdx = g(gr::kCellWidth) > 0.0 ? g(gr::kCellWidth) : 1.0;
  const f64 cdy = g(gr::kCellHeight) > 0.0 ? g(gr::kCellHeight) : 1.0;
  auto cell_of = [&](i32 p) {
    i32 ix = 0, iy = 0;
    PLN_GRID_INDEX(gx0, gy0, gx1, gy1, P0(IX, p), P0(IY, p), cdx, cdy, ix, iy);
    return (ix < 1 || ix > nx || iy < 1 || iy > ny) ? -1 : (iy - 1) * nx + (ix - 1);
  };
  for (i32 iy = 1; iy <= ny; ++iy)
    for (i32 ix = 1; ix <= nx; ++ix) {
      i32* s = slot + 2 * ((iy - 1) * static_cast<i64>(nx) + (ix - 1));
      s[0] = 0;
      s[1] = cells(ix, iy);
    }
  bool broken = false;
  i32 incells = 0;
  for (i32 p = 1; p <= N0 && !broken; ++p) {
    const i32 succ = nxt(p);
    if (succ == 0) {  // in no cell
      cell_of_point[p - 1] = -1;
      continue;
    }
    const i32 c = cell_of(p);
    cell_of_point[p - 1] = c;
    if (c < 0) {
      broken = true;
    } else {
      i32* s = slot + 2 * static_cast<i64>(c);
      broken = s[1] != p;
      ++s[0];
      s[1] = succ;
      ++incells;
    }
  }
  // The counts turned into positions, each at its cell's own index in the
  // first half of the slots (as the cells go up, the entries written belong
  // to cells passed already): the scatter below reads half as many lines.
  i32* pos = slot;
  if (!broken) {
    i32 sum = 0;
    for (i32 c = 0; c < nc && !broken; ++c) {
      const i32* s = slot + 2 * static_cast<i64>(c);
      const i32 m = s[0];
      broken = s[1] != (m > 0 ? kEndOfCell : 0);
      pos[c] = sum;
      cell[c] = m > 0 ? sum + 1 : 0;  // the first new number of the cell
      // The cell's list: each new number links to the one after it.
      for (i32 k = sum; k < sum + m - 1; ++k) next[k] = k + 2;
      if (m > 0) next[sum + m - 1] = kEndOfCell;
      sum += m;
    }
  }
  if (broken) {
    return TIN_TRIANGULATE_DISPATCH_plain(PT, LD, IX, IY, spare1, spare2, N, FL, T, NB, NT, NTMAX,
                                          BND, NBND, NBMAX, W, CELL, NEXT, G);
  }
  // Both maps in one pass in the caller's order (points in no cell follow
  // those in cells).
  {
    i32 rest = incells;
    for (i32 p = 1; p <= N0; ++p) {
      const i32 c = cell_of_point[p - 1];
      i32 j;
      if (c < 0) {
        j = rest++;
        next[j] = 0;
      } else {
        j = pos[c]++;
      }
      perm[j] = p;
      inv[p - 1] = j + 1;
    }
  }
  // The copy: x, y and flag of each point under its new number. Read in the
  // caller's order and written to the new numbers: the scattered side is
  // the stores, which do not hold up the loop (and the copy is a pass of its
  // own: the stores of the pass above would push the positions out of the
  // cache).
  const Mat<f64> P(PT, LD, static_cast<i64>(N0) + kAux);
  const Vec<i8> F(FL, static_cast<i64>(N0) + kAux);
  f64* xy = xy_store.data();
  for (i32 p = 1; p <= N0; ++p) {
    const i32 j = inv[p - 1] - 1;
    xy[2 * j] = P(IX, p);
    xy[2 * j + 1] = P(IY, p);
    fl[j] = F(p);
  }
  // The corner slots as the caller's table holds them: a triangulation that
  // stops before placing the corners hands them back unchanged.
  for (i32 i = 1; i <= kAux; ++i) {
    xy[2 * (N0 + i - 1)] = P(IX, N0 + i);
    xy[2 * (N0 + i - 1) + 1] = P(IY, N0 + i);
    fl[N0 + i - 1] = F(N0 + i);
  }
  auto renumber = [&](const i32* map, i32 count) {
    if (count < 1) return;
    const Vec<i32> b(BND, count);
    for (i32 i = 1; i <= count; ++i) {
      const i32 v = b(i);
      if (v >= 1 && v <= N0) b(i) = map[v - 1];
      if (v <= -1 && v >= -N0) b(i) = -map[-v - 1];
    }
  };
  renumber(inv, nbnd0);
  const i32 r = TIN_TRIANGULATE_DISPATCH_plain(xy, 2, 1, 2, spare1, spare2, N, fl, T, NB, NT, NTMAX,
                                               BND, NBND, NBMAX, W, cell, next, G);
  // Back to the caller's numbers (the flags read through inv: the
  // caller's table is written in order).
  for (i32 p = 1; p <= N0; ++p) F(p) = fl[inv[p - 1] - 1];
  for (i32 i = 1; i <= kAux; ++i) {
    P(IX, N0 + i) = xy[2 * (N0 + i - 1)];
    P(IY, N0 + i) = xy[2 * (N0 + i - 1) + 1];
    F(N0 + i) = fl[N0 + i - 1];
  }
  // T stays in the run's numbers where the caller goes on in them.
  run.held = true;
  if (!hold || r != 0) run.to_caller(T, NT);
  const i32 nbnd1 = NBND < 0 ? -NBND : NBND;
  renumber(perm, std::max(nbnd0, nbnd1 <= NBMAX ? nbnd1 : NBMAX));
  return r;
}

i32 TIN_DROP_FLAGGED_POINTS(f64* PT, i32 LD, i32& N, i32 v, i8* FL) {
  if (N < 1) return 0;
  const Mat<f64> P(PT, LD, N);
  const Vec<i8> F(FL, N);
  i32 removed = 0;
  i32 j = 1;
  while (j <= N) {
    if (F(j) != v) {
      ++j;
      continue;
    }
    for (i32 r = 1; r <= LD; ++r) P(r, j) = P(r, N);
    F(j) = F(N);
    F(N) = 0;
    --N;
    ++removed;
  }
  return removed;
}

void TIN_BOUNDARY_BBOX(const f64* PT, i32 LD, i32 IX, i32 IY, const i32* BND, i32 NBND, f64& xmin,
                       f64& ymin, f64& xmax, f64& ymax) {
  xmin = ymin = kEmptyMin;
  xmax = ymax = kEmptyMax;
  if (NBND <= 0) return;
  const Vec<const i32> b(BND, NBND);
  const PointView<const f64> P(PT, LD, IX, IY);
  for (i32 i = 1; i <= NBND; ++i) {
    const i32 v = std::abs(b(i));
    if (v == 0) continue;
    const f64 x = P.x(v);
    const f64 y = P.y(v);
    if (x < xmin) xmin = x;
    if (x > xmax) xmax = x;
    if (y < ymin) ymin = y;
    if (y > ymax) ymax = y;
  }
}

i32 TIN_POINT_VS_BOUNDARY(const i32* BND, i32 NBND, const f64* PT, i32 LD, i32 IX, i32 IY, f64 x,
                          f64 y, f64 tol, f64 xmin, f64 ymin, f64 xmax, f64 ymax) {
  if (x < xmin || x > xmax || y < ymin || y > ymax) return 0;
  return PIP_RING_ALL(BND, NBND, PT, LD, IX, IY, x, y, tol);
}

void TIN_POINTS_VS_BOUNDARY(const i32* BND, i32 NBND, const f64* PT, i32 LD, i32 IX, i32 IY,
                            const f64* XY, i32 n, f64 tol, f64 xmin, f64 ymin, f64 xmax, f64 ymax,
                            i32* R) {
  if (n < 1) return;
  const RingIndex rings(BND, NBND, PT, LD, IX, IY, tol);
  const Mat<const f64> q(XY, 2, n);
  const Vec<i32> r(R, n);
  for (i32 i = 1; i <= n; ++i) {
    const f64 x = q(1, i), y = q(2, i);
    r(i) = (x < xmin || x > xmax || y < ymin || y > ymax) ? 0 : rings.test(x, y);
  }
}

void TIN_TRIANGULATE_PREPARE(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32& N, i32 NMAX, i8* FL,
                             const f64* BXY, i32 D, i32 NBXY, i32 mode, i32* BND, i32& NBND,
                             i32 NBMAX, i32* CELL, i32 NCELL, i32* NEXT, f64* G, i32& ixmin,
                             i32& ixmax, i32& iymin, i32& iymax, i32& izmin, i32& izmax, i32& err) {
  err = 0;
  NBND = 0;
  // Coincident points: the later members of each group are flagged and go.
  PTB_SORT_DEDUP(PT, LD, IX, IY, N, kDedupTol, FL, NEXT);
  TIN_DROP_FLAGGED_POINTS(PT, LD, N, kDuplicate, FL);
  if (N < 3) return;

  f64 xmin, ymin, zmin, xmax, ymax, zmax;
  TIN_POINTS_BBOX(PT, LD, 1, N, IX, IY, IZ, ixmin, xmin, iymin, ymin, izmin, zmin, ixmax, xmax,
                  iymax, ymax, izmax, zmax, FL);

  if (mode == 0) {
    i32 n = 0;
    const i32 r = TIN_CONVEX_HULL_Q4(PT, LD, IX, IY, N, BND, n, NBMAX, FL, NEXT, ixmin, xmin, iymin,
                                     ymin, ixmax, xmax, iymax);
    if (r != 0) {
      err = 1;
      return;
    }
    if (n < 1 || n >= NBMAX) {
      err = 2;
      return;
    }
    const Vec<i32> b(BND, NBMAX);
    b(n + 1) = b(1);
    NBND = -(n + 1);
  } else if (mode >= 2) {
    const i32 before = N;
    TIN_BOUNDARY_FROM_COORDS(BXY, D, NBXY, PT, LD, IX, IY, IZ, N, NMAX, BND, NBND, NBMAX, err,
                             kBoundaryTol, NEXT, FL);
    if (err != 0) return;
    const Vec<i8> F(FL, NMAX);
    for (i32 i = before + 1; i <= N; ++i) F(i) = 0;
  }

  // Bucket grid over the active points (boundary vertices included).
  {
    const Vec<const i8> F(FL, N);
    const Vec<i32> X(NEXT, N);
    for (i32 i = 1; i <= N; ++i) X(i) = F(i);
  }
  // Without a boundary or with the hull the points and flags are those the
  // box above was taken of; the caller's boundary may have added vertices.
  f64 bx0 = xmin, by0 = ymin, bx1 = xmax, by1 = ymax;
  if (mode >= 2) {
    i32 jx0, jy0, jz0, jx1, jy1, jz1;
    f64 bz0, bz1;
    TIN_POINTS_BBOX(PT, LD, 1, N, IX, IY, 0, jx0, bx0, jy0, by0, jz0, bz0, jx1, bx1, jy1, by1, jz1,
                    bz1, FL);
  }
  bx0 = bx0 - kWiden * (bx1 - bx0);
  bx1 = bx1 + kWiden * (bx1 - bx0);
  by0 = by0 - kWiden * (by1 - by0);
  by1 = by1 + kWiden * (by1 - by0);
  const Vec<f64> g(G, 12);
  g(gr::kXmin) = bx0;
  g(gr::kYmin) = by0;
  g(gr::kXmax) = bx1;
  g(gr::kYmax) = by1;
  i32 nx = 1;
  i32 ny = 1;
  TIN_GRID_DIMS(NCELL, N, kPointsPerCell, bx0, by0, bx1, by1, nx, ny);
  if (NCELL >= 1) {
    TIN_GRID_ASSIGN(PT, LD, IX, IY, N, nx, ny, CELL, NEXT, bx0, by0, bx1, by1, G);
  } else {
    // No cell table: the grid is described, but no point is in a cell.
    const Vec<i32> X(NEXT, N);
    for (i32 i = 1; i <= N; ++i) X(i) = 0;
    TIN_GRID_ASSIGN(PT, LD, IX, IY, 0, nx, ny, CELL, NEXT, bx0, by0, bx1, by1, G);
  }
  g(gr::kXyTol) = kGridTol;
  g(gr::kZTol) = IZ != 0 ? TIN_Z_TOLERANCE(zmin, zmax) : 0.0;
  g(gr::kSpacing) = TIN_MEAN_SPACING(G, N);
}

void TIN_TRIANGULATE_IN_BOUNDARY(f64* PT, i32 LD, i32 IX, i32 IY, i32 /*spare1*/, i32 /*spare2*/,
                                 i32& N, i8* FL, i32* T, i32* NB, i32& NT, i32 NTMAX, i32* BND,
                                 i32 NBND, i32& status, i32* WT, i32* WNB, i32* R2, i32* CELL,
                                 i32* NEXT, f64* G) {
  static i32 E[2 * kCrossCap];
  static i32 TL[kCrossCap];
  status = 0;
  const Vec<f64> g(G, 12);
  TIN_BOUNDARY_BBOX(PT, LD, IX, IY, BND, NBND, g(gr::kXmin), g(gr::kYmin), g(gr::kXmax),
                    g(gr::kYmax));
  const f64 x0 = g(gr::kXmin) - kBoxMargin, y0 = g(gr::kYmin) - kBoxMargin;
  const f64 x1 = g(gr::kXmax) + kBoxMargin, y1 = g(gr::kYmax) + kBoxMargin;
  const Mat<const f64> P(PT, LD, N + kAux);
  {
    const Vec<i8> F(FL, N);
    RingIndex rings(BND, NBND, PT, LD, IX, IY, g(gr::kXyTol));
    rings.build_inside_rows(N);
    for (i32 i = 1; i <= N; ++i) {
      if (F(i) < 0) continue;
      const f64 px = P(IX, i), py = P(IY, i);
      // TIN_POINT_VS_BOUNDARY with the indexed ring test.
      i32 r = 0;
      if (!(px < x0 || px > x1 || py < y0 || py > y1))
        r = rings.surely_inside(px, py) ? 1 : rings.test(px, py);
      if (r == 3) {
        // The point test cannot decide: no triangles, the flags as they came.
        for (i32 k = 1; k < i; ++k)
          if (F(k) == kOutside) F(k) = 0;
        status = 2;
        return;
      }
      if (r == 0) F(i) = kOutside;
    }
    const Vec<const i32> b(BND, NBND);
    for (i32 i = 1; i <= NBND; ++i) {
      const i32 v = std::abs(b(i));
      if (v >= 1 && v <= N) F(v) = 0;
    }
  }
  TIN_TRIANGULATE_START(PT, LD, IX, IY, N, FL, T, NB, NT, NTMAX, CELL, NEXT, G);
  if (NT >= 0) {
    i32 st = 0;
    TIN_ADD_BREAKLINES(T, NB, NT, PT, LD, IX, IY, BND, 1, NBND, E, TL, kCrossCap, st, WT, WNB, R2);
    N = N - kAux;
    // The insertion and the forcing write every link with its partner, so
    // the links name each other both ways: the drop need not check them.
    PIP_DROP_TRIS_OUTSIDE_NAMED_BACK(PT, LD, IX, IY, T, NB, NT, BND, NBND);
    // A ring edge that could not be forced may leave a triangle on a corner
    // point with its centroid inside: the corners are never part of the TIN.
    TIN_DROP_AUX_TRIANGLES(N, T, NB, NT);
  } else {
    status = 1;
  }
  const Vec<i8> F(FL, N);
  for (i32 i = 1; i <= N; ++i)
    if (F(i) == kOutside) F(i) = 0;
}

void TIN_TRIANGULATE_IN_HULL(f64* PT, i32 LD, i32 IX, i32 IY, i32& N, i8* FL, i32* T, i32* NB,
                             i32& NT, i32 NTMAX, i32* BND, i32& NBND, i32 NBMAX, i32& status,
                             i32* WT, i32* WNB, i32* R2, i32* CELL, i32* NEXT, f64* G) {
  static i32 E[2 * kCrossCap];
  static i32 TL[kCrossCap];
  status = 0;
  TIN_TRIANGULATE_START(PT, LD, IX, IY, N, FL, T, NB, NT, NTMAX, CELL, NEXT, G);
  if (NT < 0) {
    status = 1;
    return;
  }
  ring_through_stand_ins(PT, LD, IX, IY, N, FL, T, NT, BND, NBND);
  i32 st = 0, passed = 0;
  TIN_ADD_BREAKLINES_B(T, NB, NT, PT, LD, IX, IY, BND, NBND, E, TL, kCrossCap, st, WT, WNB, R2,
                       &passed);
  N = N - kAux;
  // The outside deleted (links named back, as above); where a ring edge
  // was passed over, the ring forced by exact signs if the result is no
  // TIN of the hull.
  drop_outside_hull(PT, LD, IX, IY, N, T, NB, NT, BND, NBND, NBMAX, E, TL, kCrossCap - 1,
                    passed > 0);
  // A hull ring of two points or one (every point on one line) encloses
  // nothing, and no triangle lies inside it. Its edge was forced through the
  // points on the line all the same; where their coordinates round (a point
  // far out along the line) that can leave a triangle of no area, which the
  // outside test keeps: none is kept.
  if (NBND <= 3) NT = 0;
}

i32 TIN_TRIANGULATE_DISPATCH_plain(f64* PT, i32 LD, i32 IX, i32 IY, i32 spare1, i32 spare2, i32& N,
                                   i8* FL, i32* T, i32* NB, i32& NT, i32 NTMAX, i32* BND, i32& NBND,
                                   i32 NBMAX, i32* W, i32* CELL, i32* NEXT, f64* G) {
  static i32 WT[3 * kWorkTris];
  static i32 WNB[3 * kWorkTris];
  static i32 R2[kWorkTris];
  if (NBND == 0) {
    TIN_TRIANGULATE_NO_BOUNDARY(PT, LD, IX, IY, N, FL, T, NB, NT, NTMAX, CELL, NEXT, G);
    if (NT == 0) return 0;
    if (NT < 0) return 1;
    return TIN_BOUNDARY_RINGS(T, NT, NB, BND, NBND, NBMAX, W) != 0 ? 2 : 0;
  }
  i32 status = 0;
  if (NBND < 0) {
    NBND = -NBND;
    TIN_TRIANGULATE_IN_HULL(PT, LD, IX, IY, N, FL, T, NB, NT, NTMAX, BND, NBND, NBMAX, status, WT,
                            WNB, R2, CELL, NEXT, G);
    return NT < 0 ? 1 : 0;
  }
  TIN_TRIANGULATE_IN_BOUNDARY(PT, LD, IX, IY, spare1, spare2, N, FL, T, NB, NT, NTMAX, BND, NBND,
                              status, WT, WNB, R2, CELL, NEXT, G);
  if (NT < 0) return 1;
  return status == 2 ? 2 : 0;
}

i32 TIN_TRIANGULATE_FULL(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32& N, i32 NMAX, i8* FL,
                         const f64* BXY, i32 NBXY, i32* BND, i32& NBND, i32 NBMAX, i32* CELL,
                         i32 NCELL, i32* NEXT, f64* G, f64 tol, const void* /*spare*/, i32* T,
                         i32* NB, i32& NT, i32 NTMAX, i32* W) {
  NT = 0;
  NBND = NBXY;
  {
    // The duplicate search writes its order into NEXT(1..N) before anything
    // reads it, whichever way it goes: only the entries beyond are cleared
    // here (4 MB less to write at a million points).
    const Vec<i32> X(NEXT, NMAX);
    for (i32 i = (N > 0 ? N : 0) + 1; i <= NMAX; ++i) X(i) = 0;
    const Vec<i32> C(CELL, NCELL);
    for (i32 i = 1; i <= NCELL; ++i) C(i) = 0;
  }
  const i32 mode = NBXY == 0 ? 1 : NBXY < 0 ? 0 : 2;
  const i32 D = IZ != 0 ? 3 : 2;

  i32 ixmin, ixmax, iymin, iymax, izmin, izmax, err;
  TIN_TRIANGULATE_PREPARE(PT, LD, IX, IY, IZ, N, NMAX, FL, BXY, D, NBXY, mode, BND, NBND, NBMAX,
                          CELL, NCELL, NEXT, G, ixmin, ixmax, iymin, iymax, izmin, izmax, err);
  if (err != 0) return 2;
  if (N < 3) return 0;

  if (NBXY > 0) {
    const Vec<const i32> b(BND, NBMAX);
    bool single = true;
    for (i32 i = 1; i <= NBND - 1; ++i)
      if (b(i) == 0) single = false;
    if (single) {
      const i32 before = N;
      if (OVL_CLEAN_SELF(PT, LD, IX, IY, IZ, N, NMAX, BND, NBND, NBMAX, tol) != 0) return 2;
      const f64 a = RING_AREA(PT, LD, IX, IY, BND, 1, NBND);
      if (PLN_EQ_TOL(a, 0.0, tol) != 0) return 0;
      TIN_PREPARE_BOUNDARY(PT, LD, IX, IY, IZ, N, NMAX, BND, NBND, NBMAX, a > 0.0 ? 2 : 1);
      // Crossing points made vertices of the ring must be inserted too.
      if (N > before) link_new_points(PT, LD, IX, IY, before + 1, N, FL, CELL, NEXT, G);
    }
  }

  const Vec<f64> g(G, 12);
  g(gr::kMarker) = kNoValue;
  g(gr::kXyTol) = std::fmin(kLocateTolCap, tol);

  if (N < kSmallSet) {
    if (mode == 1) NBND = 0;
    if (mode == 0) NBND = -1;
    // The small-set triangulation finds a point at its own vertex only
    // within a tolerance above 0 (its tests are strict): with none, every
    // hull point went in a second time (triangles repeating a vertex, an
    // outline of two-entry parts). The points lie kDedupTol apart or more
    // by now, so the locating cap serves in place of such a tolerance.
    const f64 small_tol = tol > 0.0 ? tol : kLocateTolCap;
    return TIN_TRIANGULATE_IN_POLYGON(PT, LD, IX, IY, N, FL, T, NB, NT, NTMAX, BND, NBND, NBMAX, W,
                                      small_tol);
  }

  if (NBXY > 0) {
    if (TIN_CHECK_LINES_GRID(BND, NBND, NBMAX, PT, LD, IX, IY, N, tol, FL, CELL, NEXT, G) != 0)
      return 2;
    const i32 r = RING_VALIDATE(PT, LD, IX, IY, BND, NBND, NBMAX);
    if (r == 1) return 3;
    if (r == 2) return 4;
  }

  // The corner points go after the last point.
  if (N > NMAX - kAux) return 2;
  const i32 r = TIN_TRIANGULATE_DISPATCH(PT, LD, IX, IY, 0, 0, N, FL, T, NB, NT, NTMAX, BND, NBND,
                                         NBMAX, W, CELL, NEXT, G);
  if (r == 1) return 1;
  if (r == 2) return 2;

  if (IZ != 0) {
    // Passes repeat while one fills some heights but not all. A pass whose
    // fills give usable heights leaves fewer points to fill; one that leaves
    // as many (its means are not numbers: neighbours with infinite or
    // undefined values) changed nothing the next pass could use, and every
    // further pass would repeat it: the filling stops there.
    i32 passes = 0;
    i32 missing = 0;
    i32 filled = 0;
    TIN_FILL_MISSING_Z_PASSES(PT, LD, IX, IY, IZ, N, kNoValue, T, NB, NT, FL, true, INT32_MAX,
                              passes, missing, filled);
  }
  return 0;
}

}  // namespace tarvik
