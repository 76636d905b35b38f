// Walking the segments of a working list across a TIN, from triangle to
// triangle, with the exit points inserted into the list.
#include "route/zoning/segment_walk.hpp"

#include <cmath>
#include <cstdlib>
#include <utility>

#include "overlay/overlay.hpp"
#include "planar/planar.hpp"
#include "tin/tin.hpp"

namespace tarvik {

namespace {

// A corner's own height within this of it (per axis).
constexpr f64 kCornerTol = f32(0.001f);
// A triangle whose plane normal has a vertical part below this stands
// vertical in plan.
constexpr f64 kVerticalNormal = f32(1e-6f);
// A height below this is none.
constexpr f64 kNoHeightBelow = -999990.0;
constexpr f64 kNoHeight = -999999.0;
// The lengths of the rays of the angle test: the two sides and the direction.
constexpr f64 kRayA = 50.0;
constexpr f64 kRayB = 100.0;
constexpr f64 kRayE = 120.0;
// A start off the surface moves by 1/kMoveShare of its distance to the end.
constexpr f64 kMoveShare = 100.0;

i32 next_slot(i32 k) { return k % 3 + 1; }
i32 prev_slot(i32 k) { return (k + 1) % 3 + 1; }

// The triangles of a vertex by a scan of the table, every start located
// from triangle 1.
struct PlainWalk {
  const f64* P;
  i32 LD, IX, IY;
  const i32* T;
  const i32* NB;
  i32 NT;
  f64 tol;
  i32 hint = 0;
  i32 locate(f64 x, f64 y, i32& c) const {
    return TIN_WALK_LOCATE_EXACT(P, LD, IX, IY, T, NB, NT, x, y, c, tol);
  }
  i32 relocate(f64 x, f64 y, i32& c) const { return locate(x, y, c); }
  i32 fan(i32 v, i32* FAN, i32& NFAN, i32 cap) const {
    return DRZ_TRIS_AT_VERTEX(T, NT, v, FAN, NFAN, cap);
  }
};

// The walk going on from the triangle where the last step stood: a start
// that this triangle claims by the walk's own test is taken there (a
// triangle the walk from triangle 1 may end in, every such one giving the
// step the same course), any other is located as the plain walk does; the
// triangles of a vertex come from the vertex-to-triangle index.
struct FastWalk : PlainWalk {
  const VertexTris* vt = nullptr;
  i32 locate(f64 x, f64 y, i32& c) const {
    if (hint >= 1 && hint <= NT) {
      const i32 s = TIN_WALK_STEP(P, LD, IX, IY, T, hint, x, y, tol);
      if (s > 0) {
        c = s;
        return hint;
      }
    }
    return PlainWalk::locate(x, y, c);
  }
  i32 fan(i32 v, i32* FAN, i32& NFAN, i32 cap) const {
    const i32 n = vt->triangles_of(v, FAN, cap);
    NFAN = n < cap ? n : cap;
    return n > cap ? -1 : 0;
  }
};

// The work table of the triangles of a vertex.
i32 g_fan[kFanCap];

// Height at (x, y) on triangle t.
f64 height_on(const PointView<f64>& p, const Mat<const i32>& tt, i32 t, f64 x, f64 y) {
  const i32 a = tt(1, t), b = tt(2, t), c = tt(3, t);
  return DRZ_TRIANGLE_Z(p.x(a), p.y(a), p.z(a), p.x(b), p.y(b), p.z(b), p.x(c), p.y(c), p.z(c), x,
                        y);
}

// Height at (x, y) along the edge a-b, worked relative to its lower-numbered
// end: the same bits whichever triangle the edge is taken from.
template <class View>
f64 edge_height(const View& p, i32 a, i32 b, f64 x, f64 y) {
  if (b < a) std::swap(a, b);
  const f64 x0 = p.x(a), y0 = p.y(a);
  return PLN_INTERP_Z(0.0, 0.0, p.z(a), p.x(b) - x0, p.y(b) - y0, p.z(b), x - x0, y - y0);
}

// Height at (x, y) along the edge opposite slot k of t.
f64 height_on_edge(const PointView<f64>& p, const Mat<const i32>& tt, i32 t, i32 k, f64 x, f64 y) {
  return edge_height(p, tt(next_slot(k), t), tt(prev_slot(k), t), x, y);
}

// Side of (px, py) against the directed line a -> b (0 left, 1 right, 2 on
// it), worked relative to a.
i32 side_of(f64 xa, f64 ya, f64 xb, f64 yb, f64 px, f64 py, f64 tol) {
  const f64 bx = xb - xa, by = yb - ya;
  f64 k = 0.0, b = 0.0;
  PLN_LINE_KB(0.0, 0.0, bx, by, k, b);
  return PLN_SIDE_OF_SEG(0.0, 0.0, bx, by, k, b, px - xa, py - ya, tol);
}

// One step of the walk at list position i (see DRZ_DRAPE_SEGMENT_GRID).
template <class Walk>
void walk_step(const Walk& w, f64* P, i32 LD, i32 IX, i32 IY, i32 IZ, i32& N, i32 NMAX,
               const i32* T, const i32* NB, i32 NT, i32& tri, i32& code, i32* FAN, i32& NFAN,
               i32 CAPFAN, i32* LIST, i32& count, i32 CAPL, i32& i, i32& status, f64 tol) {
  status = 0;
  tri = 0;
  code = 0;
  const PointView<f64> p(P, LD, IX, IY, IZ);
  const Mat<const i32> tt(T, 3, NT);
  const Vec<i32> l(LIST, CAPL);
  const i32 S = std::abs(l(i)), E = std::abs(l(i + 1));
  if (S == E) {
    ++i;
    return;
  }
  const f64 xe = p.x(E), ye = p.y(E);
  // The start as the walk sees it: off the surface it moves towards the end
  // until it meets the surface; the point itself stays where it is.
  f64 xs = p.x(S), ys = p.y(S);
  i32 c = 0;
  i32 t = w.locate(xs, ys, c);
  for (i32 m = 1; t <= 0 && m <= kMaxStartMoves; ++m) {
    if (PLN_SAME_POINT(xs, ys, xe, ye, tol, tol)) break;
    PLN_POINT_AT_RATIO(xs, ys, xe - xs, ye - ys, kMoveShare, 1.0, xs, ys);
    t = w.locate(xs, ys, c);
  }
  if (t <= 0) {
    // The segment never meets the surface.
    ++i;
    return;
  }
  p.z(S) = height_on(p, tt, t, xs, ys);
  if (c >= 1 && c <= 3) {
    // At a vertex: along one of its edges, or into the triangle whose angle
    // there holds the segment.
    const i32 V = tt(c, t);
    if (w.fan(V, FAN, NFAN, CAPFAN) != 0) {
      status = 3;
      return;
    }
    i32 slot = 0, ecode = 0, kind = 0;
    const i32 f =
        DRZ_START_TRIANGLE(P, LD, IX, IY, T, xs, ys, xe, ye, slot, ecode, FAN, NFAN, tol, kind);
    if (kind != 0) {
      DRZ_ALONG_EDGE_STEP(P, LD, IX, IY, IZ, T, f, ecode, kind, E, LIST, count, CAPL, i, status);
      if (status == 0) tri = f, code = ecode;
      return;
    }
    i32 s = 0;
    const i32 g = DRZ_FAN_TRIANGLE(P, LD, IX, IY, T, xs, ys, xe, ye, s, FAN, NFAN, tol);
    if (g > 0) {
      t = g;
      c = s;
      p.z(S) = p.z(V);
    } else {
      t = w.relocate(xs, ys, c);
      if (t <= 0) {
        ++i;
        return;
      }
    }
  } else if (c >= 4 && c <= 6) {
    p.z(S) = height_on_edge(p, tt, t, c - 3, xs, ys);
    t = DRZ_EDGE_SIDE_TRIANGLE(P, LD, IX, IY, T, NB, xe, ye, c, t, tol);
  }
  i32 q = TIN_TEST_POINT_IN_TRIANGLE(P, LD, IX, IY, T, t, xe, ye, tol);
  if (q < 0) q = 7;
  if (q != 0) {
    // The end lies in this triangle: the segment is finished.
    if (q <= 3) {
      p.z(E) = p.z(tt(q, t));
    } else if (q <= 6) {
      p.z(E) = height_on_edge(p, tt, t, q - 3, xe, ye);
    } else {
      p.z(E) = height_on(p, tt, t, xe, ye);
    }
    tri = t;
    code = q;
    ++i;
    return;
  }
  i32 exit = 0, u = 0, ucode = 0, v = 0;
  f64 x = 0.0, y = 0.0, z = 0.0;
  DRZ_EXIT_EDGE(P, LD, IX, IY, IZ, T, NB, xs, ys, xe, ye, t, c, exit, u, ucode, x, y, z, v, tol);
  if (exit == 0) {
    // The segment leaves the surface here (or the triangle gives no way
    // on): it ends.
    ++i;
    return;
  }
  i32 entry = v;
  if (exit == 1) {
    if (N >= NMAX) {
      status = 1;
      return;
    }
    ++N;
    p.x(N) = x, p.y(N) = y, p.z(N) = z;
    entry = N;
    tri = u;
    code = ucode;
  } else {
    tri = t;
    for (i32 k = 1; k <= 3; ++k)
      if (tt(k, t) == v) code = k;
  }
  if (count >= CAPL) {
    status = 2;
    return;
  }
  LST_INSERT_ROW(LIST, 1, count, i + 1);
  l(i + 1) = entry;
  ++i;
}

// Walks every segment of the list with w (see DRZ_DRAPE_BY_GRID). Every
// step moves i on by one and inserts at most one entry, so the walk ends
// after at most count + CAPL steps.
template <class Walk>
void walk_all(Walk& w, f64* P, i32 LD, i32 IX, i32 IY, i32 IZ, i32& N, i32 NMAX, const i32* T,
              const i32* NB, i32 NT, i32* LIST, i32& count, i32 CAPL, i32& status, f64 tol) {
  status = 0;
  i32 i = 1;
  while (i < count) {
    const Vec<const i32> l(LIST, count);
    if (l(i) > 0 && l(i + 1) != 0) {
      i32 tri = 0, code = 0, nfan = 0;
      walk_step(w, P, LD, IX, IY, IZ, N, NMAX, T, NB, NT, tri, code, g_fan, nfan, kFanCap, LIST,
                count, CAPL, i, status, tol);
      if (status != 0) return;
      w.hint = tri;
    } else {
      ++i;
    }
  }
}

// The exit of segment S -> E (relative to S: (0, 0) -> (ex, ey)) through the
// edge from slot sa to slot sb of t; returns the relation code.
i32 exit_through(const PointView<const f64>& p, const Mat<const i32>& tt, const i32* NB, f64 xs, f64 ys,
                 f64 ex, f64 ey, f64 k1, f64 b1, i32 t, i32 sa, i32 sb, i32& exit, i32& u,
                 i32& ucode, f64& x, f64& y, f64& z, i32& v, f64 tol) {
  const i32 A = tt(sa, t), B = tt(sb, t);
  const f64 ax = p.x(A) - xs, ay = p.y(A) - ys, bx = p.x(B) - xs, by = p.y(B) - ys;
  f64 k2 = 0.0, b2 = 0.0;
  PLN_LINE_KB(ax, ay, bx, by, k2, b2);
  i32 code = 0, npieces = 0;
  i32 pieces[8] = {};
  f64 mx = 0.0, my = 0.0;
  OVL_SEG_RELATION(0.0, 0.0, ex, ey, k1, b1, ax, ay, bx, by, k2, b2, tol, code, mx, my, npieces,
                   pieces);
  if (code == 3 || code == 4) {
    exit = 2;
    v = code == 3 ? A : B;
  } else if (code == 10) {
    exit = 1;
    x = mx + xs, y = my + ys;
    z = edge_height(p, A, B, x, y);
    const i32 opposite = 6 - sa - sb;
    u = Mat<const i32>(NB, 3, kUnknownCount)(opposite, t);
    i32 j = 0;
    if (u >= 1) TIN_WHICH_NEIGHBOUR(t, u, NB, j);
    // A link that is not returned leads nowhere the walk can go on from.
    if (j == 0) u = 0;
    ucode = j == 0 ? 0 : 3 + j;
  }
  return code;
}

}  // namespace

f64 DRZ_TRIANGLE_Z(f64 x1, f64 y1, f64 z1, f64 x2, f64 y2, f64 z2, f64 x3, f64 y3, f64 z3, f64 x,
                   f64 y) {
  if (PLN_SAME_POINT(x, y, x1, y1, kCornerTol, kCornerTol)) return z1;
  if (PLN_SAME_POINT(x, y, x2, y2, kCornerTol, kCornerTol)) return z2;
  if (PLN_SAME_POINT(x, y, x3, y3, kCornerTol, kCornerTol)) return z3;
  if (z1 < kNoHeightBelow || z2 < kNoHeightBelow || z3 < kNoHeightBelow) return kNoHeight;
  // The plane worked relative to the first corner (national-grid
  // coordinates keep their digits).
  f64 a = 0.0, b = 0.0, c = 0.0, d = 0.0;
  PLN_PLANE_3PT(0.0, 0.0, z1, x2 - x1, y2 - y1, z2, x3 - x1, y3 - y1, z3, a, b, c, d);
  if (std::fabs(c) >= kVerticalNormal) return (-a * (x - x1) - d - b * (y - y1)) / c;
  // Vertical in plan: along the longest side (the first among equals).
  const f64 d12 = PLN_DIST2(x1, y1, x2, y2), d23 = PLN_DIST2(x2, y2, x3, y3),
            d31 = PLN_DIST2(x3, y3, x1, y1);
  if (d12 >= d23 && d12 >= d31) return PLN_INTERP_Z(x1, y1, z1, x2, y2, z2, x, y);
  if (d23 >= d31) return PLN_INTERP_Z(x2, y2, z2, x3, y3, z3, x, y);
  return PLN_INTERP_Z(x3, y3, z3, x1, y1, z1, x, y);
}

i32 DRZ_TRIS_AT_VERTEX(const i32* T, i32 NT, i32 v, i32* FAN, i32& NFAN, i32 CAPFAN) {
  NFAN = 0;
  const Mat<const i32> tt(T, 3, NT > 0 ? NT : 0);
  const Vec<i32> fan(FAN, CAPFAN > 0 ? CAPFAN : 0);
  for (i32 t = 1; t <= NT; ++t) {
    if (tt(1, t) != v && tt(2, t) != v && tt(3, t) != v) continue;
    if (NFAN >= CAPFAN) return -1;
    fan(++NFAN) = t;
  }
  return 0;
}

i32 DRZ_START_TRIANGLE(const f64* P, i32 LD, i32 IX, i32 IY, const i32* T, f64 xs, f64 ys,
                       f64 xe, f64 ye, i32& slot, i32& code, const i32* FAN, i32 NFAN, f64 tol,
                       i32& kind) {
  kind = 0;
  code = 0;
  const PointView<const f64> p(P, LD, IX, IY);
  const Mat<const i32> tt(T, 3, kUnknownCount);
  const Vec<const i32> fan(FAN, NFAN > 0 ? NFAN : 0);
  // Relative to the start.
  const f64 ex = xe - xs, ey = ye - ys;
  for (i32 m = 1; m <= NFAN; ++m) {
    const i32 f = fan(m);
    for (i32 s = 1; s <= 3; ++s) {
      const i32 vs = tt(s, f);
      if (!PLN_SAME_POINT(p.x(vs), p.y(vs), xs, ys, tol, tol)) continue;
      // The edge to the next corner (opposite the previous slot), then the
      // edge to the previous corner (opposite the next slot).
      const i32 far[2] = {next_slot(s), prev_slot(s)};
      const i32 opposite[2] = {prev_slot(s), next_slot(s)};
      for (i32 h = 0; h < 2; ++h) {
        const i32 w = tt(far[h], f);
        const f64 wx = p.x(w) - xs, wy = p.y(w) - ys;
        // An edge of no length carries no direction.
        if (PLN_SAME_POINT(wx, wy, 0.0, 0.0, tol, tol)) continue;
        f64 k = 0.0, b = 0.0;
        PLN_LINE_KB(0.0, 0.0, wx, wy, k, b);
        if (PLN_SIDE_OF_SEG(0.0, 0.0, wx, wy, k, b, ex, ey, tol) != 2) continue;
        f64 cs = 0.0, sn = 0.0;
        PLN_LINES_COS_SIN(0.0, 0.0, wx, wy, 0.0, 0.0, ex, ey, cs, sn);
        if (cs < 0.0) continue;
        const i32 r = PLN_BBOX_TEST(0.0, 0.0, wx, wy, ex, ey, tol);
        if (r == 0) {
          kind = 3, code = far[h];
        } else if (r == 2) {
          kind = 2, code = 3 + opposite[h];
        } else if (r == 4) {
          kind = 1, code = far[h];
        } else {
          continue;
        }
        slot = s;
        return f;
      }
    }
  }
  return 0;
}

void DRZ_ALONG_EDGE_STEP(f64* P, i32 LD, i32 IX, i32 IY, i32 IZ, const i32* T, i32 t, i32 code,
                         i32 kind, i32 E, i32* LIST, i32& count, i32 CAPL, i32& i, i32& status) {
  status = 0;
  const PointView<f64> p(P, LD, IX, IY, IZ);
  const Mat<const i32> tt(T, 3, kUnknownCount);
  if (kind == 1 || kind == 2) {
    // The end lies on the edge: it takes its height there now, as it would
    // when a next segment starts from it.
    p.z(E) = kind == 1 ? p.z(tt(code, t)) : height_on_edge(p, tt, t, code - 3, p.x(E), p.y(E));
    ++i;
    return;
  }
  if (count >= CAPL) {
    status = 2;
    return;
  }
  LST_INSERT_ROW(LIST, 1, count, i + 1);
  Vec<i32>(LIST, CAPL)(i + 1) = tt(code, t);
  ++i;
}

i32 DRZ_FAN_TRIANGLE(const f64* P, i32 LD, i32 IX, i32 IY, const i32* T, f64 xs, f64 ys, f64 xe,
                     f64 ye, i32& slot, const i32* FAN, i32 NFAN, f64 tol) {
  const PointView<const f64> p(P, LD, IX, IY);
  const Mat<const i32> tt(T, 3, kUnknownCount);
  const Vec<const i32> fan(FAN, NFAN > 0 ? NFAN : 0);
  for (i32 m = 1; m <= NFAN; ++m) {
    const i32 f = fan(m);
    for (i32 s = 1; s <= 3; ++s) {
      const i32 vs = tt(s, f);
      if (!PLN_SAME_POINT(p.x(vs), p.y(vs), xs, ys, tol, tol)) continue;
      const i32 a = tt(prev_slot(s), f), b = tt(next_slot(s), f);
      if (DRZ_DIRECTION_IN_ANGLE(p.x(a), p.y(a), xs, ys, p.x(b), p.y(b), xe, ye, tol) != 0) {
        slot = s;
        return f;
      }
    }
  }
  return 0;
}

i32 DRZ_DIRECTION_IN_ANGLE(f64 xa, f64 ya, f64 xv, f64 yv, f64 xb, f64 yb, f64 xe, f64 ye,
                           f64 tol) {
  // Relative to the apex.
  const f64 ax = xa - xv, ay = ya - yv, bx = xb - xv, by = yb - yv, ex = xe - xv, ey = ye - yv;
  if (PLN_EQ_TOL(PLN_DIST(0.0, 0.0, ax, ay), 0.0, tol) ||
      PLN_EQ_TOL(PLN_DIST(0.0, 0.0, bx, by), 0.0, tol) ||
      PLN_EQ_TOL(PLN_DIST(0.0, 0.0, ex, ey), 0.0, tol))
    return 0;
  f64 pax = 0.0, pay = 0.0, pbx = 0.0, pby = 0.0, pex = 0.0, pey = 0.0;
  PLN_POINT_ALONG(0.0, 0.0, ax, ay, kRayA, pax, pay);
  PLN_POINT_ALONG(0.0, 0.0, bx, by, kRayB, pbx, pby);
  PLN_POINT_ALONG(0.0, 0.0, ex, ey, kRayE, pex, pey);
  f64 k = 0.0, b = 0.0;
  PLN_LINE_KB(pax, pay, 0.0, 0.0, k, b);
  if (PLN_SIDE_OF_SEG(pax, pay, 0.0, 0.0, k, b, pex, pey, tol) == 2)
    return PLN_BBOX_NEAREST_END(0.0, 0.0, pax, pay, pex, pey, tol) == -1 ? 0 : 2;
  PLN_LINE_KB(0.0, 0.0, pbx, pby, k, b);
  if (PLN_SIDE_OF_SEG(0.0, 0.0, pbx, pby, k, b, pex, pey, tol) == 2)
    return PLN_BBOX_NEAREST_END(0.0, 0.0, pbx, pby, pex, pey, tol) == -1 ? 0 : 3;
  // Strictly inside the angle, the direction crosses the chord A'B'.
  f64 k1 = 0.0, b1 = 0.0, k2 = 0.0, b2 = 0.0;
  PLN_LINE_KB(0.0, 0.0, pex, pey, k1, b1);
  PLN_LINE_KB(pax, pay, pbx, pby, k2, b2);
  i32 code = 0;
  f64 x = 0.0, y = 0.0;
  OVL_SEG_SEG(0.0, 0.0, pex, pey, k1, b1, pax, pay, pbx, pby, k2, b2, tol, code, x, y);
  return code == 10 ? 1 : 0;
}

i32 DRZ_EDGE_SIDE_TRIANGLE(const f64* P, i32 LD, i32 IX, i32 IY, const i32* T, const i32* NB,
                           f64 xe, f64 ye, i32& code, i32& t, f64 tol) {
  const i32 k = code - 3;
  if (k < 1 || k > 3) return t;
  const i32 u = Mat<const i32>(NB, 3, kUnknownCount)(k, t);
  if (u < 1) return t;  // a hull edge
  const PointView<const f64> p(P, LD, IX, IY);
  const Mat<const i32> tt(T, 3, kUnknownCount);
  const i32 a = tt(next_slot(k), t), b = tt(prev_slot(k), t);
  if (side_of(p.x(a), p.y(a), p.x(b), p.y(b), xe, ye, tol) != 0) return t;
  i32 j = 0;
  TIN_WHICH_NEIGHBOUR(t, u, NB, j);
  if (j == 0) return t;  // the neighbour does not name t back
  t = u;
  code = 3 + j;
  return t;
}

void DRZ_EXIT_EDGE(const f64* P, i32 LD, i32 IX, i32 IY, i32 IZ, const i32* T, const i32* NB,
                   f64 xs, f64 ys, f64 xe, f64 ye, i32 t, i32 c, i32& exit, i32& u, i32& ucode,
                   f64& x, f64& y, f64& z, i32& v, f64 tol) {
  exit = 0, u = 0, ucode = 0, v = 0;
  const PointView<const f64> p(P, LD, IX, IY, IZ);
  const Mat<const i32> tt(T, 3, kUnknownCount);
  const f64 ex = xe - xs, ey = ye - ys;
  f64 k1 = 0.0, b1 = 0.0;
  PLN_LINE_KB(0.0, 0.0, ex, ey, k1, b1);
  auto through = [&](i32 sa, i32 sb) {
    return exit_through(p, tt, NB, xs, ys, ex, ey, k1, b1, t, sa, sb, exit, u, ucode, x, y, z, v,
                        tol);
  };
  if (c == 7) {
    // Inside: the first of the three edges it leaves by.
    for (i32 k = 1; k <= 3 && exit == 0; ++k) through(k, next_slot(k));
  } else if (c >= 4 && c <= 6) {
    // On the edge opposite k: the edges from corner k, the second only when
    // the first is apart from the segment.
    const i32 k = c - 3;
    if (through(k, next_slot(k)) == 0 && exit == 0) through(prev_slot(k), k);
  } else if (c >= 1 && c <= 3) {
    // At corner c: the edge opposite it.
    through(next_slot(c), prev_slot(c));
  }
}

void DRZ_DRAPE_SEGMENT_GRID(f64* P, i32 LD, i32 IX, i32 IY, i32 IZ, i32& N, i32 NMAX,
                            const i32* T, const i32* NB, i32 NT, i32& tri, i32& code, i32* FAN,
                            i32& NFAN, i32 CAPFAN, i32* LIST, i32& count, i32 CAPL, i32& i,
                            i32& status, f64 tol) {
  const PlainWalk w{P, LD, IX, IY, T, NB, NT, tol};
  walk_step(w, P, LD, IX, IY, IZ, N, NMAX, T, NB, NT, tri, code, FAN, NFAN, CAPFAN, LIST, count,
            CAPL, i, status, tol);
}

void DRZ_DRAPE_BY_GRID_plain(f64* P, i32 LD, i32 IX, i32 IY, i32 IZ, i32& N, i32 NMAX,
                             const i32* T, const i32* NB, i32 NT, i32* LIST, i32& count, i32 CAPL,
                             i32& status, f64 tol) {
  PlainWalk w{P, LD, IX, IY, T, NB, NT, tol};
  walk_all(w, P, LD, IX, IY, IZ, N, NMAX, T, NB, NT, LIST, count, CAPL, status, tol);
}

void DRZ_DRAPE_BY_GRID(f64* P, i32 LD, i32 IX, i32 IY, i32 IZ, i32& N, i32 NMAX, const i32* T,
                       const i32* NB, i32 NT, i32* LIST, i32& count, i32 CAPL, i32& status,
                       f64 tol) {
  VertexTris vt;
  if (!vt.build(T, NT, N)) {
    DRZ_DRAPE_BY_GRID_plain(P, LD, IX, IY, IZ, N, NMAX, T, NB, NT, LIST, count, CAPL, status, tol);
    return;
  }
  FastWalk w{PlainWalk{P, LD, IX, IY, T, NB, NT, tol}, &vt};
  walk_all(w, P, LD, IX, IY, IZ, N, NMAX, T, NB, NT, LIST, count, CAPL, status, tol);
}

}  // namespace tarvik
