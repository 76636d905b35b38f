// Making intersection lines edges of a surface.
#include "compare/volumes/insert_lines.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "base/grid_index.hpp"
#include "base/scratch.hpp"
#include "compare/split_turn.hpp"
#include "compare/volumes/tri_locator.hpp"
#include "overlay/overlay.hpp"
#include "planar/planar.hpp"
#include "tin/construct/embed.hpp"
#include "tin/edit/swap_force.hpp"
#include "tin/query/tri_boxes.hpp"
#include "tin/tin.hpp"

namespace tarvik {

using detail::Locator;

namespace {

// The largest vertex number any triangle uses.
i32 largest_vertex(const i32* T, i32 NT) {
  const Mat<const i32> t(T, 3, NT);
  i32 n = 0;
  for (i32 i = 1; i <= NT; ++i)
    for (i32 k = 1; k <= 3; ++k) n = std::max(n, std::abs(t(k, i)));
  return n;
}

// Relative room for the rounding of a box test.
constexpr f64 kBoxSlack = 1e-9;

// The points 1..n of a table filed in a grid of about four points a cell:
// tells whether any point but two given ones lies in a box. A table with a
// coordinate that is not finite, or storage that cannot be had, leaves it
// unusable (every question answered yes).
class PointBoxes {
 public:
  void build(const f64* PT, i32 LD, i32 IX, i32 IY, i32 n) {
    ok_ = false;
    if (n < 1) return;
    const PointView<const f64> p(PT, LD, IX, IY);
    pt_ = PT, ld_ = LD, ix_ = IX, iy_ = IY;
    f64 x0 = p.x(1), x1 = x0, y0 = p.y(1), y1 = y0;
    for (i32 i = 1; i <= n; ++i) {
      if (!std::isfinite(p.x(i)) || !std::isfinite(p.y(i))) return;
      x0 = std::fmin(x0, p.x(i)), x1 = std::fmax(x1, p.x(i));
      y0 = std::fmin(y0, p.y(i)), y1 = std::fmax(y1, p.y(i));
    }
    const f64 w = x1 - x0, h = y1 - y0;
    if (!std::isfinite(w) || !std::isfinite(h)) return;
    const i32 side = std::max(1, static_cast<i32>(std::sqrt(n / 4.0)));
    ax_ = GridAxis{x0, w > 0 ? side / w : 0.0, side};
    ay_ = GridAxis{y0, h > 0 ? side / h : 0.0, side};
    ok_ = cells_.build(side * side, n, n,
                       [&](i32 i, auto emit) { emit(ay_.cell(p.y(i)) * side + ax_.cell(p.x(i))); });
  }
  bool other_point_in_box(f64 x0, f64 y0, f64 x1, f64 y1, i32 u, i32 v) const {
    if (!ok_) return true;
    const PointView<const f64> p(pt_, ld_, ix_, iy_);
    for (i32 r = ay_.cell(y0); r <= ay_.cell(y1); ++r)
      for (i32 c = ax_.cell(x0); c <= ax_.cell(x1); ++c)
        for (const i32* e = cells_.begin(r * ax_.cells + c); e != cells_.end(r * ax_.cells + c);
             ++e) {
          const i32 i = *e;
          if (i == u || i == v) continue;
          if (p.x(i) >= x0 && p.x(i) <= x1 && p.y(i) >= y0 && p.y(i) <= y1) return true;
        }
    return false;
  }

 private:
  const f64* pt_ = nullptr;
  i32 ld_ = 0, ix_ = 0, iy_ = 0;
  GridAxis ax_, ay_;
  CellLists cells_;
  bool ok_ = false;
};

// Forces one pair without rebuilding NB; n is the largest vertex number.
// With a point grid, a segment whose grown box holds no other point of
// 1..n is not searched for points lying on it: there are none. With an
// index of the triangles of each vertex (kept current through the
// rebuilds), the triangles around each piece's start come from the index
// instead of a scan of the table: the same crossings, the same rebuilds.
i32 force_pair(i32* T, i32 NT, const f64* PT, i32 LD, i32 IX, i32 IY, i32 from, i32 to, i32 n,
               const PointBoxes* points = nullptr, VertexTris* index = nullptr) {
  static i32 list[kForcePairListCap];
  static i32 tris[kForcePairWorkCap + 1];
  static i32 pairs[2 * kForcePairWorkCap];
  list[0] = from, list[1] = to;
  i32 count = 2;
  bool search = true;
  if (points != nullptr && from >= 1 && to >= 1 && from <= n && to <= n) {
    const PointView<const f64> p(PT, LD, IX, IY);
    const f64 ux = p.x(from), uy = p.y(from), vx = p.x(to), vy = p.y(to);
    const f64 m = kForcePairTol +
                  kBoxSlack * (1.0 + std::fabs(ux) + std::fabs(uy) + std::fabs(vx) + std::fabs(vy));
    if (std::isfinite(m))
      search = points->other_point_in_box(std::fmin(ux, vx) - m, std::fmin(uy, vy) - m,
                                          std::fmax(ux, vx) + m, std::fmax(uy, vy) + m, from, to);
  }
  if (search &&
      OVL_SPLIT_AT_POINTS(list, count, kForcePairListCap, PT, LD, IX, IY, n, kForcePairTol) != 0)
    return 1;
  i32 st = 0;
  if (index != nullptr) {
    TIN_FORCE_EDGE_CORE_INDEXED(*index, T, NT, PT, LD, IX, IY, list, count, tris, pairs,
                                kForcePairWorkCap, kForcePairTol, st);
  } else {
    TIN_FORCE_EDGE_CORE(T, NT, PT, LD, IX, IY, list, count, tris, pairs, kForcePairWorkCap,
                        kForcePairTol, st);
  }
  return st;
}

// A corner of triangle t equals point p per axis within tol.
bool at_corner(const f64* PT, i32 LD, i32 IX, i32 IY, const i32* T, i32 NT, i32 t, i32 p, f64 tol) {
  const PointView<const f64> pt(PT, LD, IX, IY);
  const Mat<const i32> tt(T, 3, NT);
  for (i32 k = 1; k <= 3; ++k) {
    const i32 v = std::abs(tt(k, t));
    if (PLN_SAME_POINT(pt.x(v), pt.y(v), pt.x(p), pt.y(p), tol, tol) == 1) return true;
  }
  return false;
}

}  // namespace

void SJ_INSERT_POINT_IN_TRIANGLE(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, f64 tol, i32* T, i32* NB,
                                 i32& NT, i32 NTMAX, i32 p, i32 t, i32& status, f64 noValue) {
  status = 0;
  const PointView<f64> pt(PT, LD, IX, IY, IZ);
  const Mat<i32> tt(T, 3, NT);
  const i32 a = std::abs(tt(1, t)), b = std::abs(tt(2, t)), c = std::abs(tt(3, t));
  const i32 code = TIN_POINT_IN_TRI_EXACT(pt.x(a), pt.y(a), pt.x(b), pt.y(b), pt.x(c), pt.y(c),
                                          pt.x(p), pt.y(p), tol);
  if (code == 0) return;
  if (code >= 1 && code <= 3) {
    status = 1;
    return;
  }
  const f64 missing = noValue + 9.0;
  if (IZ >= 1 && pt.z(p) < missing && pt.z(a) >= missing && pt.z(b) >= missing &&
      pt.z(c) >= missing)
    pt.z(p) = PLN_TRI_PLANE_Z(pt.x(a), pt.y(a), pt.z(a), pt.x(b), pt.y(b), pt.z(b), pt.x(c),
                              pt.y(c), pt.z(c), pt.x(p), pt.y(p));
  // The split the tolerant test asks for; where it would turn a triangle
  // over, the split of the triangle or edge that holds p strictly.
  const Mat<i32> nb(NB, 3, NT);
  i32 at = t, slot = 0;
  if (!detail::keep_turn_place(pt, tt, nb, NT, t, code >= 4 && code <= 6 ? code - 3 : 0, p, at,
                               slot))
    return;
  const i32 nt0 = NT;
  i32 list[4] = {0, 0, 0, 0};
  i32 n = 0;
  if (slot == 0) {
    TIN_SPLIT_TRIANGLE(T, NT, NB, at, p, NTMAX, list);
    n = 3;
  } else {
    TIN_SPLIT_EDGE(at, slot, p, T, NB, NT, NTMAX, list, n);
  }
  if (NT < 0) {
    // No room: the split left the tables as they were.
    NT = nt0;
    status = 2;
    return;
  }
  if (slot != 0 && NT == nt0) return;  // broken links: nothing split
  // No Delaunay swaps around p: a swap across two triangles that are not
  // coplanar would change the surface's heights, and with them the volumes
  // measured on it. The split alone keeps every height where it was.
  (void)list;
  status = 1;
}

i32 SJ_FORCE_PAIR_EDGE(i32* T, i32* NB, i32 NT, const f64* PT, i32 LD, i32 IX, i32 IY, i32 from,
                       i32 to) {
  const i32 st = force_pair(T, NT, PT, LD, IX, IY, from, to, largest_vertex(T, NT));
  TIN_BUILD_NEIGHBOURS(T, NT, NB);
  return st;
}

void SJ_INSERT_LINES_INTO_SURFACE_plain(f64* PT, i32 LD, i32 IX, i32 IY, i32 N0, i32 N, i32* T,
                                        i32* NB, i32& NT, i32 NTMAX, const i32* P, i32 nP, f64 tol,
                                        i32& status) {
  status = 0;
  for (i32 p = N0 + 1; p <= N; ++p) {
    const PointView<const f64> pt(PT, LD, IX, IY);
    i32 code = 0;
    const i32 t = TIN_SCAN_LOCATE_EXACT(PT, LD, IX, IY, T, NT, pt.x(p), pt.y(p), code, tol);
    if (t == 0 || at_corner(PT, LD, IX, IY, T, NT, t, p, tol)) continue;
    i32 st = 0;
    SJ_INSERT_POINT_IN_TRIANGLE(PT, LD, IX, IY, 0, tol, T, NB, NT, NTMAX, p, t, st, kNoValue);
    if (st == 2) {
      status = 1;
      return;
    }
  }
  const Mat<const i32> pr(P, 2, nP);
  for (i32 k = 1; k <= nP; ++k) SJ_FORCE_PAIR_EDGE(T, NB, NT, PT, LD, IX, IY, pr(1, k), pr(2, k));
}

void SJ_INSERT_LINES_INTO_SURFACE(f64* PT, i32 LD, i32 IX, i32 IY, i32 N0, i32 N, i32* T, i32* NB,
                                  i32& NT, i32 NTMAX, const i32* P, i32 nP, f64 tol, i32& status) {
  bool forced = false;
  SJ_INSERT_LINES_LINKS_LEFT(PT, LD, IX, IY, N0, N, T, NB, NT, NTMAX, P, nP, tol, status, forced);
  if (forced) TIN_BUILD_NEIGHBOURS(T, NT, NB);
}

void SJ_INSERT_LINES_LINKS_LEFT(f64* PT, i32 LD, i32 IX, i32 IY, i32 N0, i32 N, i32* T, i32* NB,
                                i32& NT, i32 NTMAX, const i32* P, i32 nP, f64 tol, i32& status,
                                bool& forced) {
  status = 0;
  forced = false;
  Locator loc;
  if (N > N0 && !loc.build(PT, LD, IX, IY, T, NT, NTMAX, N - N0)) {
    // The plain insertion rebuilds the links after every pair.
    SJ_INSERT_LINES_INTO_SURFACE_plain(PT, LD, IX, IY, N0, N, T, NB, NT, NTMAX, P, nP, tol, status);
    return;
  }
  for (i32 p = N0 + 1; p <= N; ++p) {
    const PointView<const f64> pt(PT, LD, IX, IY);
    i32 code = 0;
    const i32 t = loc.locate(T, NT, pt.x(p), pt.y(p), tol, code);
    if (t == 0 || at_corner(PT, LD, IX, IY, T, NT, t, p, tol)) continue;
    i32 st = 0;
    SJ_INSERT_POINT_IN_TRIANGLE(PT, LD, IX, IY, 0, tol, T, NB, NT, NTMAX, p, t, st, kNoValue);
    if (st == 2) {
      status = 1;
      return;
    }
    if (st == 1) loc.inserted(T, NB, NT, t, p);
  }
  if (nP < 1) return;
  // Forcing keeps every vertex, so the largest number in use stays; the
  // links are not read while forcing, so one rebuild after it serves.
  forced = true;
  const i32 n = largest_vertex(T, NT);
  {
    PointBoxes points;
    points.build(PT, LD, IX, IY, n);
    // One index of the triangles of each vertex for the whole surface; where
    // it cannot be had, each piece's start is found by the scan.
    VertexTris index;
    VertexTris* vt = index.build(T, NT, n) ? &index : nullptr;
    const Mat<const i32> pr(P, 2, nP);
    for (i32 k = 1; k <= nP; ++k)
      force_pair(T, NT, PT, LD, IX, IY, pr(1, k), pr(2, k), n, &points, vt);
  }
  // The grid and the index give their scratch back here, before the links'
  // rebuild takes its own.
}

i32 SJ_WALK_PAIR_EDGE(i32* T, i32 NT, const f64* PT, i32 LD, i32 IX, i32 IY, const i32* S, i32 n,
                      f64 tol) {
  static i32 E[2 * kWalkPairWorkCap];
  static i32 TL[kWalkPairWorkCap + 1];
  i32 st = 0;
  TIN_WALK_SEGMENT_B(T, NT, PT, LD, IX, IY, S, n, E, TL, kWalkPairWorkCap, tol, st);
  return st;
}

void SJ_WALK_LINES_INTO_SURFACE_plain(i32* T, i32 NT, const f64* PT, i32 LD, i32 IX, i32 IY,
                                      const i32* P, i32 nP, f64 tol) {
  const Mat<const i32> pr(P, 2, nP);
  for (i32 k = 1; k <= nP; ++k) {
    const i32 s[2] = {pr(1, k), pr(2, k)};
    SJ_WALK_PAIR_EDGE(T, NT, PT, LD, IX, IY, s, 2, tol);
  }
}

void SJ_WALK_LINES_INTO_SURFACE(i32* T, i32 NT, const f64* PT, i32 LD, i32 IX, i32 IY, const i32* P,
                                i32 nP, f64 tol) {
  if (nP < 1) return;
  // The triangles around each pair's start come from one index of the
  // triangles of each vertex, kept current through the swaps (which rewrite
  // only the triangles the pair crosses), instead of a scan of the table.
  VertexTris index;
  if (NT < 1 || !index.build(T, NT, largest_vertex(T, NT))) {
    SJ_WALK_LINES_INTO_SURFACE_plain(T, NT, PT, LD, IX, IY, P, nP, tol);
    return;
  }
  static i32 E[2 * kWalkPairWorkCap];
  static i32 TL[kWalkPairWorkCap + 1];
  const Mat<const i32> pr(P, 2, nP);
  for (i32 k = 1; k <= nP; ++k) {
    const i32 a = pr(1, k), b = pr(2, k);
    if (a <= 0 || b <= 0) continue;
    i32 ne = 0, nt = 0, st = 0;
    TIN_EDGE_CROSSINGS_INDEXED(index, T, NT, a, b, PT, LD, IX, IY, E, ne, TL, nt, kWalkPairWorkCap,
                               st, tol);
    if (st != 0) continue;
    for (i32 i = 0; i < nt; ++i) index.remove(TL[i]);
    TIN_WALK_SEGMENT(T, a, b, PT, LD, IX, IY, E, ne, TL, nt, tol);
    for (i32 i = 0; i < nt; ++i) index.add(TL[i]);
  }
}

i32 SJ_COUNT_UNFORCED_PAIRS(const f64* PT, i32 LD, i32 IX, i32 IY, const i32* T, i32 NT,
                            const i32* P, i32 nP, f64 tol) {
  if (nP < 1 || NT < 1) return 0;
  const PointView<const f64> pt(PT, LD, IX, IY);
  const Mat<const i32> tt(T, 3, NT);
  const Mat<const i32> pr(P, 2, nP);
  // Signed distance of (px, py) from the line a-b, and whether the segments
  // a-b and c-d cross with every end clear of the other's line.
  const auto side = [](f64 ax, f64 ay, f64 bx, f64 by, f64 px, f64 py) {
    const f64 len = std::hypot(bx - ax, by - ay);
    return len > 0.0 ? ((bx - ax) * (py - ay) - (by - ay) * (px - ax)) / len : 0.0;
  };
  const auto crosses = [&](i32 a, i32 b, i32 c, i32 d) {
    const f64 s1 = side(pt.x(a), pt.y(a), pt.x(b), pt.y(b), pt.x(c), pt.y(c));
    const f64 s2 = side(pt.x(a), pt.y(a), pt.x(b), pt.y(b), pt.x(d), pt.y(d));
    const f64 s3 = side(pt.x(c), pt.y(c), pt.x(d), pt.y(d), pt.x(a), pt.y(a));
    const f64 s4 = side(pt.x(c), pt.y(c), pt.x(d), pt.y(d), pt.x(b), pt.y(b));
    return ((s1 > tol && s2 < -tol) || (s1 < -tol && s2 > tol)) &&
           ((s3 > tol && s4 < -tol) || (s3 < -tol && s4 > tol));
  };
  // Only pairs whose two ends are vertices can be edges: an end that was
  // not inserted (outside the TIN, or at a corner within the tolerance)
  // leaves its pair to the corner it stands for.
  const i32 nv = largest_vertex(T, NT);
  Scratch<i8> used(static_cast<i64>(nv) + 1);
  if (!used.ok()) return 0;
  for (i32 v = 0; v <= nv; ++v) used[v] = 0;
  for (i32 t = 1; t <= NT; ++t)
    if (tt(1, t) >= 0)
      for (i32 s = 1; s <= 3; ++s) used[std::abs(tt(s, t))] = 1;
  TriBoxGrid grid;
  const bool indexed = grid.build(PT, LD, IX, IY, T, NT, true);
  i32 bad = 0;
  for (i32 k = 1; k <= nP; ++k) {
    const i32 a = pr(1, k), b = pr(2, k);
    if (a < 1 || b < 1 || a > nv || b > nv || used[a] == 0 || used[b] == 0) continue;
    const f64 xy[6] = {pt.x(a), pt.y(a), pt.x(b), pt.y(b), pt.x(b), pt.y(b)};
    const i32 nc = indexed ? grid.candidates_of(xy, 1, NT) : 0;
    bool found = false;
    for (i32 j = 0; !found && j < (indexed ? nc : NT); ++j) {
      const i32 t = indexed ? grid.list()[j] : j + 1;
      if (tt(1, t) < 0) continue;
      for (i32 s = 1; s <= 3 && !found; ++s) {
        const i32 c = std::abs(tt(s, t)), d = std::abs(tt(s % 3 + 1, t));
        if (c == a || c == b || d == a || d == b) continue;
        found = crosses(a, b, c, d);
      }
    }
    if (found) ++bad;
  }
  return bad;
}

}  // namespace tarvik
