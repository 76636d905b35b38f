// Draping polylines over a TIN: every crossing of a line segment with a
// triangle edge becomes a vertex of the line, with the height interpolated
// along the edge, and the line's vertices without height take the surface
// height below them.
#include "tin/query/drape.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "base/grid_index.hpp"
#include "base/scratch.hpp"
#include "overlay/overlay.hpp"
#include "planar/planar.hpp"

namespace tarvik {

namespace {

// A height below this, or within kZeroHeightTol of 0, counts as missing.
constexpr f64 kMissingBelow = -999989.0;
constexpr f64 kZeroHeightTol = f32(0.001f);
// The collected edges are paired with the segments through a grid when
// there are at least this many of them.
constexpr i32 kEdgeGridMin = 64;
// Relative room for the rounding of a box edge.
constexpr f64 kBoxSlack = 1e-9;

inline i32 absv(i32 v) { return v < 0 ? -v : v; }

// A segment of the line and its slope form.
struct Seg {
  f64 x1, y1, x2, y2, k1, c1;
};

// Relates segment s to edge (F, G) and inserts the points that relation
// picks between positions i and e. status as TIN_DRAPE_ADD.
void drape_with_edge(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32 from, i32& N, i32 NMAX, i32* list,
                     i32& count, i32 cap, i32 i, i32& e, const Seg& s, i32 F, i32 G, f64 tol,
                     i32& status) {
  const Mat<const f64> P(PT, LD, kUnknownCount);
  const f64 xf = P(IX, F), yf = P(IY, F), xg = P(IX, G), yg = P(IY, G);
  f64 k2 = 0.0, c2 = 0.0;
  PLN_LINE_KB(xf, yf, xg, yg, k2, c2);
  i32 code = 0, npieces = 0;
  f64 mx = 0.0, my = 0.0;
  i32 pieces[8] = {};
  OVL_SEG_RELATION(s.x1, s.y1, s.x2, s.y2, s.k1, s.c1, xf, yf, xg, yg, k2, c2, tol, code, mx, my,
                   npieces, pieces);
  if (code == 0) return;
  i32 n = 0;
  f64 pts[4] = {0.0, 0.0, 0.0, 0.0};
  TIN_DRAPE_PICK_POINTS(s.x1, s.y1, s.x2, s.y2, xf, yf, xg, yg, code, mx, my, n, pts);
  for (i32 j = 0; j < n; ++j) {
    const f64 px = pts[2 * j], py = pts[2 * j + 1];
    // The height comes from the edge, not from the line.
    const f64 pz = IZ == 0 ? 0.0 : PLN_INTERP_Z(xf, yf, P(IZ, F), xg, yg, P(IZ, G), px, py);
    TIN_DRAPE_ADD(PT, LD, IX, IY, IZ, from, N, NMAX, list, count, cap, i, e, px, py, pz, tol,
                  status);
    if (status != 0) return;
  }
}

// The segment list(i)-list(i + 1) and its slope form.
Seg segment_at(const f64* PT, i32 LD, i32 IX, i32 IY, i32 a, i32 b) {
  const Mat<const f64> P(PT, LD, kUnknownCount);
  Seg s{P(IX, a), P(IY, a), P(IX, b), P(IY, b), 0.0, 0.0};
  PLN_LINE_KB(s.x1, s.y1, s.x2, s.y2, s.k1, s.c1);
  return s;
}

// Missing heights of the line's points from the surface.
void fill_line_heights(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32 N, const i32* T, const i32* NB,
                       i32 NT, const i32* list, i32 count, f64 tol) {
  if (IZ <= 0 || count <= 0) return;
  const Mat<f64> P(PT, LD, kUnknownCount);
  const Vec<const i32> l(list, count);
  for (i32 j = 1; j <= count; ++j) {
    const i32 p = absv(l(j));
    if (p == 0 || p > N) continue;
    const f64 z = P(IZ, p);
    if (z < kMissingBelow || PLN_EQ_TOL(z, 0.0, kZeroHeightTol) == 1) {
      i32 t = 0;
      P(IZ, p) = TIN_Z_AT_WALK(T, NB, NT, PT, LD, IX, IY, IZ, P(IX, p), P(IY, p), t, tol);
    }
  }
}

// The collected edges filed by the cells their box (grown by the reach of
// the segment relation) meets.
struct EdgeGrid {
  GridAxis ax, ay;
  CellLists cells;
  f64 grow = 0.0;
};

bool build_edge_grid(const f64* PT, i32 LD, i32 IX, i32 IY, const i32* edges, i32 ne, f64 tol,
                     EdgeGrid& g) {
  if (ne < kEdgeGridMin || !(tol >= 0.0) || !std::isfinite(tol)) return false;
  const Mat<const f64> P(PT, LD, kUnknownCount);
  const Mat<const i32> E(edges, 2, ne);
  f64 xmin = 0.0, xmax = 0.0, ymin = 0.0, ymax = 0.0;
  for (i32 i = 1; i <= ne; ++i) {
    for (i32 r = 1; r <= 2; ++r) {
      const f64 x = P(IX, E(r, i)), y = P(IY, E(r, i));
      if (!std::isfinite(x) || !std::isfinite(y)) return false;
      if (i == 1 && r == 1) {
        xmin = xmax = x;
        ymin = ymax = y;
      }
      xmin = std::fmin(xmin, x);
      xmax = std::fmax(xmax, x);
      ymin = std::fmin(ymin, y);
      ymax = std::fmax(ymax, y);
    }
  }
  const f64 w = xmax - xmin, h = ymax - ymin;
  if (!std::isfinite(w) || !std::isfinite(h)) return false;
  // The segment meet rejects a segment lying beyond the edge's box grown by
  // twice the tolerance; a little more covers the rounding of that box.
  g.grow = 2.0 * tol + kBoxSlack * (1.0 + std::fmax(std::fabs(xmin), std::fabs(xmax)) +
                                    std::fmax(std::fabs(ymin), std::fabs(ymax)) + w + h);
  const i32 ncells = ne / 2 > 1 ? ne / 2 : 1;
  grid_axes(xmin, ymin, w, h, ncells, g.ax, g.ay);
  const i32 ncx = g.ax.cells;
  return g.cells.build(ncx * g.ay.cells, ne, static_cast<i64>(ne) * 16, [&](i32 i, auto emit) {
    const f64 xa = P(IX, E(1, i)), ya = P(IY, E(1, i)), xb = P(IX, E(2, i)), yb = P(IY, E(2, i));
    const i32 c0 = g.ax.cell(std::fmin(xa, xb) - g.grow),
              c1 = g.ax.cell(std::fmax(xa, xb) + g.grow);
    const i32 r0 = g.ay.cell(std::fmin(ya, yb) - g.grow),
              r1 = g.ay.cell(std::fmax(ya, yb) + g.grow);
    for (i32 r = r0; r <= r1; ++r)
      for (i32 c = c0; c <= c1; ++c) emit(r * ncx + c);
  });
}

}  // namespace

void TIN_BBOX(const f64* PT, i32 LD, i32 IX, i32 IY, const i32* list, i32 count, f64& xmin,
              f64& ymin, f64& xmax, f64& ymax) {
  xmin = ymin = kEmptyMin;
  xmax = ymax = kEmptyMax;
  if (count <= 0) return;
  const Mat<const f64> P(PT, LD, kUnknownCount);
  const Vec<const i32> l(list, count);
  for (i32 i = 1; i <= count; ++i) {
    const i32 p = absv(l(i));
    if (p == 0) continue;
    const f64 x = P(IX, p), y = P(IY, p);
    if (x < xmin) xmin = x;
    if (x > xmax) xmax = x;
    if (y < ymin) ymin = y;
    if (y > ymax) ymax = y;
  }
}

namespace {

// A triangle whose three corners lie strictly beyond one side of the box.
bool beyond_box(const Mat<const f64>& P, i32 IX, i32 IY, i32 a, i32 b, i32 c, f64 xmin, f64 ymin,
                f64 xmax, f64 ymax) {
  const f64 xa = P(IX, a), xb = P(IX, b), xc = P(IX, c);
  const f64 ya = P(IY, a), yb = P(IY, b), yc = P(IY, c);
  return (xa < xmin && xb < xmin && xc < xmin) || (xa > xmax && xb > xmax && xc > xmax) ||
         (ya < ymin && yb < ymin && yc < ymin) || (ya > ymax && yb > ymax && yc > ymax);
}

}  // namespace

i32 TIN_TRIS_IN_BBOX_plain(const f64* PT, i32 LD, i32 IX, i32 IY, f64 xmin, f64 ymin, f64 xmax,
                           f64 ymax, const i32* T, i32 NT, i32* edges, i32& ne, i32 ecap) {
  ne = 0;
  if (NT <= 0) return 0;
  const Mat<const f64> P(PT, LD, kUnknownCount);
  const Mat<const i32> tt(T, 3, NT);
  const Mat<i32> E(edges, 2, ecap > 0 ? ecap : 0);
  for (i32 t = 1; t <= NT; ++t) {
    const i32 a = tt(1, t), b = tt(2, t), c = tt(3, t);
    // A deleted column is no triangle.
    if (a < 0) continue;
    if (beyond_box(P, IX, IY, a, b, c, xmin, ymin, xmax, ymax)) continue;
    const i32 ends[3][2] = {{a, b}, {b, c}, {c, a}};
    for (const auto& ed : ends) {
      bool listed = false;
      for (i32 i = 1; i <= ne && !listed; ++i)
        listed = (E(1, i) == ed[0] && E(2, i) == ed[1]) || (E(1, i) == ed[1] && E(2, i) == ed[0]);
      if (listed) continue;
      if (ne >= ecap) return 1;
      ++ne;
      E(1, ne) = ed[0];
      E(2, ne) = ed[1];
    }
  }
  return 0;
}

// The same edges in the same order: whether an edge was listed before is
// looked up in a hash of the listed edges instead of by a scan of the list.
i32 TIN_TRIS_IN_BBOX(const f64* PT, i32 LD, i32 IX, i32 IY, f64 xmin, f64 ymin, f64 xmax, f64 ymax,
                     const i32* T, i32 NT, i32* edges, i32& ne, i32 ecap) {
  ne = 0;
  if (NT <= 0) return 0;
  // Room for every distinct edge that can be listed, at most half full.
  const i64 most = std::min<i64>(ecap > 0 ? ecap : 0, 3 * static_cast<i64>(NT)) + 1;
  i64 size = 16;
  while (size < 2 * most) size *= 2;
  Scratch<i32> slots(size);
  if (!slots.ok())
    return TIN_TRIS_IN_BBOX_plain(PT, LD, IX, IY, xmin, ymin, xmax, ymax, T, NT, edges, ne, ecap);
  for (i64 s = 0; s < size; ++s) slots[s] = 0;
  const Mat<const f64> P(PT, LD, kUnknownCount);
  const Mat<const i32> tt(T, 3, NT);
  const Mat<i32> E(edges, 2, ecap > 0 ? ecap : 0);
  const std::uint64_t mask = static_cast<std::uint64_t>(size - 1);
  for (i32 t = 1; t <= NT; ++t) {
    const i32 a = tt(1, t), b = tt(2, t), c = tt(3, t);
    if (a < 0) continue;
    if (beyond_box(P, IX, IY, a, b, c, xmin, ymin, xmax, ymax)) continue;
    const i32 ends[3][2] = {{a, b}, {b, c}, {c, a}};
    for (const auto& ed : ends) {
      const i32 lo = std::min(ed[0], ed[1]), hi = std::max(ed[0], ed[1]);
      std::uint64_t h = (static_cast<std::uint64_t>(static_cast<std::uint32_t>(lo)) << 32) |
                        static_cast<std::uint32_t>(hi);
      h *= 0x9E3779B97F4A7C15ULL;
      std::uint64_t s = (h >> 20) & mask;
      bool listed = false;
      while (slots[static_cast<i64>(s)] != 0) {
        const i32 i = slots[static_cast<i64>(s)];
        if (std::min(E(1, i), E(2, i)) == lo && std::max(E(1, i), E(2, i)) == hi) {
          listed = true;
          break;
        }
        s = (s + 1) & mask;
      }
      if (listed) continue;
      if (ne >= ecap) return 1;
      ++ne;
      E(1, ne) = ed[0];
      E(2, ne) = ed[1];
      slots[static_cast<i64>(s)] = ne;
    }
  }
  return 0;
}

void TIN_DRAPE_PICK_POINTS(f64 x1, f64 y1, f64 x2, f64 y2, f64 x3, f64 y3, f64 x4, f64 y4, i32 code,
                           f64 mx, f64 my, i32& n, f64* pts) {
  n = 0;
  const f64 X[6] = {0.0, x1, x2, x3, x4, mx};
  const f64 Y[6] = {0.0, y1, y2, y3, y4, my};
  auto put = [&](i32 label) {
    pts[2 * n] = X[label];
    pts[2 * n + 1] = Y[label];
    ++n;
  };
  if (code >= 10 || code == 3 || code == 4) {
    put(5);
    return;
  }
  switch (code) {
    case -5:
    case -6:
    case -12:
    case -22:
    case -25:
    case -32:
      put(1);
      put(2);
      return;
    case -26:
      put(2);
      put(1);
      return;
    case -10:
    case -40:
      put(1);
      return;
    case -30:
      put(2);
      return;
    case -11:
    case -45:
      put(1);
      put(4);
      return;
    case -31:
    case -36:
      put(4);
      put(2);
      return;
    case -21:
    case -35:
      put(3);
      put(2);
      return;
    case -41:
    case -46:
      put(1);
      put(3);
      return;
    case -15:
      put(3);
      put(4);
      return;
    default:
      return;
  }
}

void TIN_DRAPE_ADD(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32 from, i32& N, i32 NMAX, i32* list,
                   i32& count, i32 cap, i32 i, i32& e, f64 px, f64 py, f64 pz, f64 tol,
                   i32& status) {
  status = 0;
  if (e < i) return;
  const Mat<const f64> P(PT, LD, kUnknownCount);
  const Vec<i32> l(list, cap);
  const i32 s = absv(l(i));
  const f64 sx = P(IX, s), sy = P(IY, s);
  const f64 d = PLN_DIST(sx, sy, px, py);
  i32 q = 0;
  for (i32 r = i; r <= e; ++r) {
    const i32 v = absv(l(r));
    const f64 dq = PLN_DIST(sx, sy, P(IX, v), P(IY, v));
    if (PLN_EQ_TOL(d, dq, tol) == 1) return;  // a point at that distance is there already
    if (dq > d) {
      q = r;
      break;
    }
  }
  if (q == 0) return;  // not before the segment's end
  i32 k = 0;
  PTB_FIND_OR_ADD_FROM(PT, LD, IX, IY, IZ, from, N, NMAX, px, py, pz, tol, k);
  if (k < 0) {
    status = 1;
    return;
  }
  if (count >= cap) {
    status = 2;
    return;
  }
  LST_INSERT_ROW(list, 1, count, q);
  l(q) = k;
  ++e;
}

void TIN_DRAPE_SEGMENT(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32 from, i32& N, i32 NMAX,
                       const i32* T, const i32* NB, i32 NT, const i32* edges, i32 ne, i32* list,
                       i32& count, i32& i, i32 cap, f64 tol, i32& status) {
  (void)T;
  (void)NB;
  (void)NT;
  status = 0;
  if (i >= count) return;
  const Vec<const i32> l(list, count);
  const i32 a = l(i), b = l(i + 1);
  // A separator or a marked entry ends no segment that could be draped.
  if (a < 1 || b < 1) {
    i = i + 1;
    return;
  }
  const Seg s = segment_at(PT, LD, IX, IY, a, b);
  i32 e = i + 1;
  const Mat<const i32> E(edges, 2, ne > 0 ? ne : 0);
  for (i32 j = 1; j <= ne; ++j) {
    drape_with_edge(PT, LD, IX, IY, IZ, from, N, NMAX, list, count, cap, i, e, s, E(1, j), E(2, j),
                    tol, status);
    if (status != 0) return;
  }
  i = e;
}

f64 TIN_Z_AT_WALK(const i32* T, const i32* NB, i32 NT, const f64* PT, i32 LD, i32 IX, i32 IY,
                  i32 IZ, f64 x, f64 y, i32& t, f64 tol) {
  i32 code = 0;
  t = TIN_WALK_LOCATE(PT, LD, IX, IY, T, NB, NT, x, y, code, tol);
  return TIN_TRI_PLANE_Z(T, PT, LD, IX, IY, IZ, x, y, absv(t));
}

void TIN_DRAPE_POLYLINE_plain(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32 from, i32& N, i32 NMAX,
                              const i32* T, const i32* NB, i32 NT, i32* edges, i32 ecap, i32* list,
                              i32& count, i32 cap, i32& status, f64 tol) {
  status = 0;
  f64 xmin = 0.0, ymin = 0.0, xmax = 0.0, ymax = 0.0;
  TIN_BBOX(PT, LD, IX, IY, list, count, xmin, ymin, xmax, ymax);
  i32 ne = 0;
  if (TIN_TRIS_IN_BBOX(PT, LD, IX, IY, xmin, ymin, xmax, ymax, T, NT, edges, ne, ecap) != 0) {
    status = 3;
    return;
  }
  i32 i = 1;
  while (i < count) {
    const Vec<const i32> l(list, count);
    if (l(i) < 1 || l(i + 1) < 1) {
      ++i;
      continue;
    }
    TIN_DRAPE_SEGMENT(PT, LD, IX, IY, IZ, from, N, NMAX, T, NB, NT, edges, ne, list, count, i, cap,
                      tol, status);
    if (status != 0) break;
  }
  fill_line_heights(PT, LD, IX, IY, IZ, N, T, NB, NT, list, count, tol);
}

// The same drape: a segment meets only the edges whose box, grown by the
// reach of the segment relation, overlaps its own (the relation answers 0
// for the others), so each segment is related to the edges of the grid
// cells its box meets, in the order of the edge list.
void TIN_DRAPE_POLYLINE(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32 from, i32& N, i32 NMAX,
                        const i32* T, const i32* NB, i32 NT, i32* edges, i32 ecap, i32* list,
                        i32& count, i32 cap, i32& status, f64 tol) {
  status = 0;
  f64 xmin = 0.0, ymin = 0.0, xmax = 0.0, ymax = 0.0;
  TIN_BBOX(PT, LD, IX, IY, list, count, xmin, ymin, xmax, ymax);
  i32 ne = 0;
  if (TIN_TRIS_IN_BBOX(PT, LD, IX, IY, xmin, ymin, xmax, ymax, T, NT, edges, ne, ecap) != 0) {
    status = 3;
    return;
  }
  EdgeGrid g;
  Scratch<i32> seen, cand;
  if (!build_edge_grid(PT, LD, IX, IY, edges, ne, tol, g) || !seen.reserve(ne + 1) ||
      !cand.reserve(ne)) {
    // The plain pairing over the edges just collected.
    i32 i = 1;
    while (i < count) {
      const Vec<const i32> l(list, count);
      if (l(i) < 1 || l(i + 1) < 1) {
        ++i;
        continue;
      }
      TIN_DRAPE_SEGMENT(PT, LD, IX, IY, IZ, from, N, NMAX, T, NB, NT, edges, ne, list, count, i,
                        cap, tol, status);
      if (status != 0) break;
    }
    fill_line_heights(PT, LD, IX, IY, IZ, N, T, NB, NT, list, count, tol);
    return;
  }
  for (i32 j = 0; j <= ne; ++j) seen[j] = 0;
  const Mat<const i32> E(edges, 2, ne);
  i32 stamp = 0;
  i32 i = 1;
  while (i < count) {
    const Vec<const i32> l(list, count);
    const i32 a = l(i), b = l(i + 1);
    if (a < 1 || b < 1) {
      ++i;
      continue;
    }
    const Seg s = segment_at(PT, LD, IX, IY, a, b);
    ++stamp;
    i32 nc = 0;
    if (std::isfinite(s.x1) && std::isfinite(s.y1) && std::isfinite(s.x2) && std::isfinite(s.y2)) {
      const i32 c0 = g.ax.cell(std::fmin(s.x1, s.x2)), c1 = g.ax.cell(std::fmax(s.x1, s.x2));
      const i32 r0 = g.ay.cell(std::fmin(s.y1, s.y2)), r1 = g.ay.cell(std::fmax(s.y1, s.y2));
      for (i32 r = r0; r <= r1; ++r)
        for (i32 c = c0; c <= c1; ++c) {
          const i32 cell = r * g.ax.cells + c;
          for (const i32* it = g.cells.begin(cell); it != g.cells.end(cell); ++it)
            if (seen[*it] != stamp) {
              seen[*it] = stamp;
              cand[nc++] = *it;
            }
        }
      std::sort(cand.data(), cand.data() + nc);
    } else {
      // A segment the grid cannot place meets every edge as the plain scan does.
      for (i32 j = 1; j <= ne; ++j) cand[nc++] = j;
    }
    i32 e = i + 1;
    for (i32 m = 0; m < nc && status == 0; ++m)
      drape_with_edge(PT, LD, IX, IY, IZ, from, N, NMAX, list, count, cap, i, e, s, E(1, cand[m]),
                      E(2, cand[m]), tol, status);
    if (status != 0) break;
    i = e;
  }
  fill_line_heights(PT, LD, IX, IY, IZ, N, T, NB, NT, list, count, tol);
}

}  // namespace tarvik
