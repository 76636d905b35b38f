// Forcing segments between two vertices into a TIN as edges.
//
// The triangles that a segment a-b crosses (the cavity) are found by walking
// from a across the edges it crosses. They are replaced by the triangulations
// of the two polygons on either side of a-b: each side is cut into ears, the
// cavity's inner vertices are inserted again, and the side is made Delaunay
// within its borders. The new triangles take the numbers of the cavity
// triangles and are linked to the triangles around the cavity.
//
// Nothing is written back before both sides are built and together fill the
// cavity exactly (as many triangles as it had, bounded by its one outline),
// so a segment that cannot be forced leaves the TIN as it was.
#include "tin/construct/force_edges.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <utility>

#include "base/scratch.hpp"
#include "planar/planar.hpp"
#include "tin/construct/boundary_clean.hpp"
#include "tin/construct/exact_swaps.hpp"
#include "tin/construct/insert.hpp"
#include "tin/construct/polygon_tri.hpp"
#include "tin/construct/swap_test.hpp"
#include "tin/edit/flip_edge.hpp"
#include "tin/edit/swap_force.hpp"
#include "tin/query/links.hpp"
#include "tin/slots.hpp"
#include "tin/tin.hpp"

namespace tarvik {

namespace {

constexpr i32 kFanList = 500;         // star or fan list of the crossing walk
constexpr i32 kWork = 500;            // work triangles, outline and cavity lists
constexpr i32 kPairs = kWork + 10;    // hull-edge pairs of a cavity outline
constexpr i32 kLegaliseQueue = 1000;  // queue of the cavity legalisation
constexpr i32 kForceCap = 1000;       // crossing lists of TIN_FORCE_BOUNDARY
constexpr i32 kCavityParts = 500;     // part tables of the cavity outline

constexpr f64 kSideTol = kTol1e6f;          // side of an inner vertex against a-b
constexpr f64 kReinsertTol = kTol1e4f;      // location of a re-inserted inner vertex
constexpr f64 kFlatArea = kTol1e3f;         // corner area counted as flat
constexpr f64 kEarPointTol = kTol1e6f;      // a vertex in or on a cavity ear
constexpr f64 kIslandTol = kTol1e4f;        // centroid of an enclosed triangle
constexpr f64 kSwapTol = f32(0.00001f);     // a swapped diagonal still crossing a-b
constexpr f64 kUnitMinLen = f32(0.00001f);  // PLN_UNIT_DIR's shortest direction
constexpr f64 kCutTol = f32(0.00001f);      // a vertex this near a structural segment cuts it

i32 g_fan[kFanList];       // the star of a segment's start
i32 g_walk_fan[kFanList];  // the fans searched for the triangle across an edge
i32 g_outer[3 * kWork];    // O: neighbours around the cavity (at most three a triangle)
i32 g_inner[kWork];        // V: inner vertices of the cavity
i32 g_cavity[kWork];       // the cavity triangles, enclosed ones included
i32 g_side1[3 * kWork];    // triangles of side 1 until both sides are built
i32 g_pairs[2 * kPairs];   // hull-edge pairs of the outline
i32 g_ring[kPairs];        // the cavity outline
i32 g_ring_parts[2 * kCavityParts];
i32 g_outer_parts[2 * kCavityParts];
i32 g_queue[kLegaliseQueue];
i32 g_force_e[2 * kForceCap];
i32 g_force_tl[kForceCap];
i32 g_force_wt[3 * kWork];
i32 g_force_wnb[3 * kWork];
i32 g_force_r2[kWork];

using detail::slot_next;
using detail::slot_of;
using detail::slot_prev;

// The line of a segment a-b as PLN_SEG_STRADDLES_LINE measures against it
// (its unit direction and the offset of a), worked out once for all the
// tests of one segment.
struct LineOf {
  f64 ux = 0.0, uy = 0.0, len = 0.0, o3 = 0.0;
  LineOf(const PointView<const f64>& pt, i32 a, i32 b) {
    PLN_UNIT_DIR(pt.x(a), pt.y(a), pt.x(b), pt.y(b), ux, uy, len);
    o3 = PLN_CROSS_DIR(pt.x(a), pt.y(a), ux, uy);
  }
  // PLN_SEG_STRADDLES_LINE(p1, p2, a, b).
  i32 straddled_by(f64 x1, f64 y1, f64 x2, f64 y2) const {
    if (len < kUnitMinLen) return -1;
    return straddled_at(offset(x1, y1), offset(x2, y2));
  }
  // The offset of a point across the line, as the straddle test measures it.
  f64 offset(f64 x, f64 y) const { return PLN_CROSS_DIR(x, y, ux, uy); }
  // straddled_by from the offsets of p1 and p2.
  i32 straddled_at(f64 o1, f64 o2) const {
    if (len < kUnitMinLen) return -1;
    if ((o3 < o1 && o3 < o2) || (o3 > o1 && o3 > o2)) return 0;
    return 1;
  }
};

// TIN_SEGS_CROSS(p, q, a, b) with the line of a-b taken once.
i32 segs_cross(const PointView<const f64>& pt, i32 p, i32 q, i32 a, i32 b, const LineOf& ab) {
  const i32 r = ab.straddled_by(pt.x(p), pt.y(p), pt.x(q), pt.y(q));
  if (r <= 0) return r;
  return PLN_SEG_STRADDLES_LINE(pt.x(a), pt.y(a), pt.x(b), pt.y(b), pt.x(p), pt.y(p), pt.x(q),
                                pt.y(q));
}

// 1 when vertex v lies exactly on the line of a-b, by the same straddle test
// that decides the crossings (an end on the line counts as a crossing, so a
// crossed edge with an end on the line means that a-b passes through that
// vertex).
bool on_line(const PointView<const f64>& pt, i32 v, const LineOf& ab) {
  return ab.straddled_by(pt.x(v), pt.y(v), pt.x(v), pt.y(v)) == 1;
}

// The star of vertex a exactly as TIN_STAR_OF_VERTEX lists it, found by the
// links from a triangle `known` that holds a instead of a scan of the table.
// A closed star starts at its lowest-numbered triangle, which is the first
// one a scan meets when every triangle holding a belongs to the star (a
// valid TIN without deleted columns). false (nothing listed) when known does
// not hold a or the star is open (the caller then scans).
bool star_by_links(const i32* T, const i32* NB, i32 NT, i32 a, i32 known, i32* list, i32& count) {
  count = 0;
  if (known < 1 || known > NT) return false;
  const Mat<const i32> t3(T, 3, NT);
  const i32 k0 = slot_of(t3, known, a);
  if (k0 == 0) return false;
  i32 tmin = known;
  i32 kmin = k0;
  i32 c = known;
  i32 kc = k0;
  for (i32 steps = 0;; ++steps) {
    if (steps > NT) return false;
    i32 u = 0;
    i32 k2 = 0;
    TIN_TURN_PREV(T, NB, c, kc, u, k2);
    if (u == known) break;
    if (u < 1 || u > NT || k2 == 0) return false;
    if (u < tmin) {
      tmin = u;
      kmin = k2;
    }
    c = u;
    kc = k2;
  }
  // A list that fills is used as far as it goes, as with the scan.
  TIN_FAN_WALK(T, NB, tmin, kmin, list, count, kFanList);
  return true;
}

// Slot of triangle u opposite its directed edge w -> v, tried as the
// edge search of TIN_FIND_EDGE_IN tries them (2, 3, 1); 0 when none.
inline i32 slot_facing(const Mat<const i32>& t3, i32 u, i32 v, i32 w) {
  const i32 A = t3(1, u), B = t3(2, u), C = t3(3, u);
  if (v == A && w == C) return 2;
  if (v == B && w == A) return 3;
  if (v == C && w == B) return 1;
  return 0;
}

}  // namespace

namespace detail {

// See force_edges.hpp.
i32 fan_size_plain(const i32* T, const i32* NB, i32 t, i32 k, i32 limit) {
  i32 n = 1;
  for (const bool prev : {true, false}) {
    i32 c = t, kc = k;
    while (n < limit) {
      i32 u = 0, k2 = 0;
      if (prev)
        TIN_TURN_PREV(T, NB, c, kc, u, k2);
      else
        TIN_TURN_NEXT(T, NB, c, kc, u, k2);
      if (u == t) return n;  // closed
      if (u < 1 || k2 == 0) break;
      ++n;
      c = u;
      kc = k2;
    }
    if (n >= limit) return limit;
  }
  return n;
}

// The turns written out: the vertex is the same one all round (the slot
// found in each triangle holds it), and the links of the triangle beyond
// are read with its vertices, before the slot that picks the next one is
// known, so that the two reads (both usually cache misses) are under way
// together rather than one after the other.
i32 fan_size(const i32* T, const i32* NB, i32 t, i32 k, i32 limit) {
  if (t < 1 || k < 1 || k > 3) return limit <= 1 ? limit : 1;  // no turn from there
  const Mat<const i32> t3(T, 3, kUnknownCount);
  const Mat<const i32> nb(NB, 3, kUnknownCount);
  const i32 v = t3(k, t);
  const i32 t1 = nb(1, t), t2 = nb(2, t), t3l = nb(3, t);
  i32 n = 1;
  for (const bool prev : {true, false}) {
    i32 kc = k, l1 = t1, l2 = t2, l3 = t3l;
    while (n < limit) {
      const i32 e = prev ? slot_prev(kc) : slot_next(kc);
      const i32 u = e == 1 ? l1 : e == 2 ? l2 : l3;
      if (u == t) return n;  // closed
      if (u < 1) break;
      const i32 v1 = t3(1, u), v2 = t3(2, u), v3 = t3(3, u);
      l1 = nb(1, u);
      l2 = nb(2, u);
      l3 = nb(3, u);
      const i32 k2 = v1 == v ? 1 : v2 == v ? 2 : v3 == v ? 3 : 0;
      if (k2 == 0) break;
      ++n;
      kc = k2;
    }
    if (n >= limit) return limit;
  }
  return n;
}

}  // namespace detail

namespace {

using detail::fan_size;

// Asks early for the vertex and link columns of triangle u (nothing for u
// below 1). The addresses are formed as integers: a prefetch reads nothing
// and cannot fault, so a number beyond the table (a broken link) is harmless.
inline void prefetch_rows(const i32* T, const i32* NB, i32 u) {
#if defined(__GNUC__)
  if (u < 1) return;
  const std::uintptr_t offset = 3 * sizeof(i32) * (static_cast<std::uintptr_t>(u) - 1);
  __builtin_prefetch(reinterpret_cast<const void*>(reinterpret_cast<std::uintptr_t>(T) + offset));
  __builtin_prefetch(reinterpret_cast<const void*>(reinterpret_cast<std::uintptr_t>(NB) + offset));
#else
  (void)T, (void)NB, (void)u;
#endif
}

// Fans of at most this many triangles around both ends of a crossed edge
// keep the walk's fan list (TIN_FAN_FROM) far from full, so the neighbour
// across the edge can be read off the links: it is the one triangle of the
// list holding the edge the other way. This holds where the links name each
// other both ways; over broken links the fan search can still fill its list
// going round a loop of them from another triangle, where the links walk
// goes on.
constexpr i32 kDirectFan = kFanList / 4;

// Whether the triangle (p, q, u) that a forcing would write is strictly
// clockwise: its rounded area negative, and where that sign is within the
// rounding of the area form, the exact sign negative too. A vertex within
// rounding of the forced segment (on it exactly, or a few units to the other
// side) passes the rounded test in a flat or turned piece; the exact sign
// refuses it. Where the exact sign cannot be had the rounded area decides.
bool forced_clockwise(const PointView<const f64>& pt, i32 p, i32 q, i32 u) {
  const f64 xp = pt.x(p), yp = pt.y(p), xq = pt.x(q), yq = pt.y(q), xu = pt.x(u), yu = pt.y(u);
  if (!(PLN_TRI_AREA_XY(xp, yp, xq, yq, xu, yu) < 0.0)) return false;
  if (detail::area2_surely_clockwise(xp, yp, xq, yq, xu, yu)) return true;
  const i32 exact = detail::area2_exact_sign(xp, yp, xq, yq, xu, yu);
  return exact == -1 || exact == 2;
}

// The walk of crossed_tris (below); ns: the count of a's star, which stays
// in g_fan (the walk's own fan searches use g_walk_fan). With graze, a star
// edge that a-b misses although it passes the straddle test (see misses
// below) is passed over while another edge of the star may be crossed.
void crossed_walk(const i32* T, const i32* NB, i32 NT, i32 a, i32 b, const f64* PT, i32 LD, i32 IX,
                  i32 IY, i32* E, i32& nE, i32* TL, i32& nT, i32 cap, i32& status, i32& hint,
                  i32 known, bool links, i32* through, i32& ns, const detail::VertexCounts* counts,
                  bool graze) {
  status = 0;
  nE = 0;
  nT = 0;
  ns = 0;
  if (through != nullptr) *through = 0;
  if (NT <= 0) {
    status = 2;
    return;
  }
  const Mat<const i32> t3(T, 3, NT);
  const Mat<const i32> nb(NB, 3, NT);
  const PointView<const f64> pt(PT, LD, IX, IY);
  const Mat<i32> e2(E, 2, cap > 0 ? cap : 1);
  const Vec<i32> tl(TL, cap > 0 ? cap : 1);
  const Vec<i32> fan(g_fan, kFanList);

  // 1. The star of a.
  const i32 kh = (hint >= 1 && hint <= NT) ? slot_of(t3, hint, a) : 0;
  if (kh != 0) {
    if (TIN_FAN_WALK(T, NB, hint, kh, g_fan, ns, kFanList) == -1) {
      status = 3;
      return;
    }
  } else if (!star_by_links(T, NB, NT, a, known, g_fan, ns)) {
    TIN_STAR_OF_VERTEX(T, NB, NT, a, g_fan, ns, kFanList);
  }
  if (ns == 0) {
    status = 2;
    return;
  }

  // 2. a-b already an edge: the first star triangle that holds b.
  for (i32 i = 1; i <= ns; ++i) {
    if (slot_of(t3, fan(i), b) != 0) {
      hint = fan(i);
      return;
    }
  }

  const LineOf ab(pt, a, b);
  // A vertex on the line of a-b at which the walk stops is reported when it
  // lies strictly between a and b.
  auto between = [&](i32 v) {
    const f64 dx = pt.x(b) - pt.x(a), dy = pt.y(b) - pt.y(a);
    const f64 along = (pt.x(v) - pt.x(a)) * dx + (pt.y(v) - pt.y(a)) * dy;
    return v != a && v != b && along > 0.0 && along < dx * dx + dy * dy;
  };
  auto report = [&](i32 v) {
    if (through != nullptr && between(v)) *through = v;
  };
  // 3. The star triangle whose opposite edge the segment crosses.
  i32 cur = 0, U = 0, W = 0;
  i32 touching = 0;  // the first star triangle passed over below
  i32 grazing = 0;   // the first star triangle whose edge a-b misses exactly
  // The side of v from the line D1 -> D2 by the exact sign (-1 clockwise,
  // 1 anticlockwise, 0 on it, 2 not to be had), the rounded form trusted
  // where it is clear by more than its rounding.
  auto side = [&](i32 D1, i32 D2, i32 v) {
    const f64 x1 = pt.x(D1), y1 = pt.y(D1), x2 = pt.x(D2), y2 = pt.y(D2), x = pt.x(v), y = pt.y(v);
    if (detail::area2_surely_clockwise(x1, y1, x2, y2, x, y)) return -1;
    if (detail::area2_surely_clockwise(x2, y2, x1, y1, x, y)) return 1;
    return detail::area2_exact_sign(x1, y1, x2, y2, x, y);
  };
  auto misses = [&](i32 D1, i32 D2) {
    const i32 sb = side(D1, D2, b);
    if (sb != 1 && sb != -1) return false;
    return side(D1, D2, a) == sb;
  };
  for (i32 i = 1; i <= ns + 1 && cur == 0; ++i) {
    // After the star, the triangle passed over as grazing, if no other edge
    // was crossed: the walk goes on there as it would without the check.
    if (i == ns + 1 && grazing == 0) break;
    const i32 C = i <= ns ? fan(i) : grazing;
    const i32 j = slot_of(t3, C, a);
    if (j == 0) continue;
    const i32 D1 = t3(slot_next(j), C);
    const i32 D2 = t3(slot_prev(j), C);
    if (D1 < 1 || D2 < 1) {
      status = 4;  // a vertex that names no point
      return;
    }
    if (segs_cross(pt, D1, D2, a, b, ab) != 1) continue;
    // An edge that meets the line of a-b only at an end behind a or beyond
    // b is not where a-b leaves the star (it passes the straddle test by
    // touching): the next triangle is tried.
    {
      const bool on1 = on_line(pt, D1, ab), on2 = on_line(pt, D2, ab);
      if ((on1 || on2) && !(on1 && between(D1)) && !(on2 && between(D2))) {
        if (touching == 0) touching = C;
        continue;
      }
    }
    // Nor is an edge whose line passes within rounding of a (the far edge of
    // a sliver at a: a vertex a few rounding steps beside a is its end) while
    // a and b lie strictly on one side of it by the exact signs: a-b does
    // not cross it. A structural walk whose plain walk failed passes it over
    // while another edge of the star may be crossed.
    if (i <= ns && graze && misses(D1, D2)) {
      if (grazing == 0) grazing = C;
      continue;
    }
    if (nb(j, C) == 0 || on_line(pt, D1, ab) || on_line(pt, D2, ab)) {
      if (on_line(pt, D1, ab))
        report(D1);
      else if (on_line(pt, D2, ab))
        report(D2);
      status = 4;
      return;
    }
    if (nE >= cap || nT >= cap) {
      status = 1;
      return;
    }
    ++nE;
    e2(1, nE) = D1;
    e2(2, nE) = D2;
    tl(++nT) = C;
    cur = C;
    U = D1;
    W = D2;
  }
  if (cur == 0 && touching != 0) {
    // No other edge out of the star is crossed: the touching edge may be
    // the way out after all (its end on the line within rounding of a), and
    // a walk from the last star triangle would not record it. The walk stops
    // at that end, as at a vertex on the line.
    const i32 j = slot_of(t3, touching, a);
    const i32 D1 = t3(slot_next(j), touching);
    report(on_line(pt, D1, ab) ? D1 : t3(slot_prev(j), touching));
    status = 4;
    return;
  }
  if (cur == 0) {
    // No opposite edge crossed: go on from the last star triangle.
    cur = fan(ns);
    const i32 j = slot_of(t3, cur, a);
    if (j == 0) {
      status = 4;
      return;
    }
    U = t3(slot_next(j), cur);
    W = t3(slot_prev(j), cur);
    if (U < 1 || W < 1) {
      status = 4;
      return;
    }
  }

  // 4, 5. Walk across the crossed edges until the triangle with apex b.
  // cur holds the edge U -> W; sU and sW are the fan sizes of U and W (-1
  // not known yet), kept while the walk goes on from one of them.
  i32 sU = -1, sW = -1;
  // The offsets of U and W across the line of a-b, once each is known: an
  // end kept from one crossed edge to the next keeps its offset, and the
  // new vertex's offset serves its three tests (the same values each time).
  f64 oU = 0.0, oW = 0.0;
  bool knownU = false, knownW = false;
  // segs_cross(p, q, a, b) from the offsets of p and q.
  auto crossing = [&](i32 p, i32 q, f64 op, f64 oq) {
    const i32 r = ab.straddled_at(op, oq);
    if (r <= 0) return r;
    return PLN_SEG_STRADDLES_LINE(pt.x(a), pt.y(a), pt.x(b), pt.y(b), pt.x(p), pt.y(p), pt.x(q),
                                  pt.y(q));
  };
  auto size_in = [&](i32 t, i32 v) {
    const i32 k = slot_of(t3, t, v);
    if (k == 0) return kDirectFan;
    // The triangles holding v bound its fan: no turn round it is needed.
    const i32 c = counts != nullptr ? counts->of(v) : -1;
    return c >= 0 ? std::min(c, kDirectFan) : fan_size(T, NB, t, k, kDirectFan);
  };
  for (;;) {
    i32 which = 0;
    i32 X = 0;
    if (links) {
      if (sU < 0) sU = size_in(cur, U);
      if (sW < 0) sW = size_in(cur, W);
      if (sU < kDirectFan && sW < kDirectFan) {
        const i32 k = slot_facing(t3, cur, W, U);  // the slot facing U -> W
        const i32 u = k != 0 ? nb(k, cur) : 0;
        if (u >= 1 && u <= NT) {
          // The fan count of u's third vertex reads u's links next.
          __builtin_prefetch(NB + 3 * (static_cast<i64>(u) - 1));
          which = slot_facing(t3, u, U, W);
        }
        if (which != 0) X = u;
      }
    }
    if (X == 0) {
      i32 nf = 0;
      if (TIN_FAN_FROM(T, NB, cur, U, W, g_walk_fan, nf, kFanList) == -1) {
        status = 3;
        return;
      }
      TIN_FIND_EDGE_IN(U, W, T, g_walk_fan, nf, which, X);
    }
    if (X == 0) {
      status = 4;
      return;
    }
    if (nT >= cap) {
      status = 1;
      return;
    }
    tl(++nT) = X;
    // The walk goes on across one of X's two other edges, and the refill's
    // check of the cavity's links reads the triangle across the other: both
    // asked for now, while the walk decides which edge it crosses.
    prefetch_rows(T, NB, nb(slot_next(which), X));
    prefetch_rows(T, NB, nb(slot_prev(which), X));
    const i32 F = t3(which, X);
    if (F == b) {
      hint = X;
      return;
    }
    if (F < 1) {
      status = 4;  // a vertex that names no point
      return;
    }
    i32 nU = 0, nW2 = 0;
    const f64 oF = ab.offset(pt.x(F), pt.y(F));
    if (ab.straddled_at(oF, oF) == 1) {  // on_line(pt, F, ab)
      report(F);
      status = 4;  // a-b runs through F
      return;
    }
    if (!knownU) {
      oU = ab.offset(pt.x(U), pt.y(U));
      knownU = true;
    }
    const bool by_U = crossing(U, F, oU, oF) == 1;
    if (!by_U && !knownW) {
      oW = ab.offset(pt.x(W), pt.y(W));
      knownW = true;
    }
    if (by_U) {
      nU = U;
      nW2 = F;
      sW = -1;
      oW = oF;
      knownW = true;
    } else if (crossing(F, W, oF, oW) == 1) {
      nU = F;
      nW2 = W;
      sU = -1;
      oU = oF;
    } else {
      status = 4;
      return;
    }
    if (nE >= cap) {
      status = 1;
      return;
    }
    ++nE;
    e2(1, nE) = nU;
    e2(2, nE) = nW2;
    cur = X;
    U = nU;
    W = nW2;
  }
}

// f(t, k, v) for each vertex v = T(k, t) of each triangle t of star(1..ns)
// and then of tl(1..nT), in that order (a t outside 1..NT passed over; a
// vertex of several triangles once for each): the vertices the cut
// searches below look at.
template <class F>
void each_reached_vertex(const Mat<const i32>& t3, i32 NT, const i32* star, i32 ns, const i32* tl,
                         i32 nT, F f) {
  auto in = [&](i32 t) {
    if (t < 1 || t > NT) return;
    for (i32 k = 1; k <= 3; ++k) f(t, k, t3(k, t));
  };
  const Vec<const i32> st(star, ns > 0 ? ns : 0), tris(tl, nT > 0 ? nT : 0);
  for (i32 i = 1; i <= ns; ++i) in(st(i));
  for (i32 i = 1; i <= nT; ++i) in(tris(i));
}

// The vertex at which a structural segment a-b is cut where its walk cannot
// be followed: of the vertices of a's star star(1..ns) and of the triangles
// tl(1..nT) the walk reached, those strictly between a and b along a-b and
// within kCutTol of its line, the nearest to a along it (then the nearest to
// the line); 0 when none. Such a vertex counts as lying on the segment, but
// rounding can put it to the side where the walk cannot pass it: beside a
// segment along the hull, or at the end of an edge across the segment too
// short to be crossed. Measured from a, so that the rounding of national
// grid coordinates does not enter.
i32 near_cut_vertex(const i32* T, i32 NT, i32 a, i32 b, const PointView<const f64>& pt,
                    const i32* star, i32 ns, const i32* tl, i32 nT) {
  const Mat<const i32> t3(T, 3, NT);
  const f64 dx = pt.x(b) - pt.x(a), dy = pt.y(b) - pt.y(a);
  const f64 len2 = dx * dx + dy * dy;
  const f64 reach = kCutTol * std::sqrt(len2);
  i32 best = 0;
  f64 best_along = 0.0, best_off = 0.0;
  each_reached_vertex(t3, NT, star, ns, tl, nT, [&](i32, i32, i32 v) {
    if (v < 1 || v == a || v == b) return;
    const f64 ex = pt.x(v) - pt.x(a), ey = pt.y(v) - pt.y(a);
    const f64 along = ex * dx + ey * dy;
    const f64 off = std::fabs(dx * ey - dy * ex);
    if (!(along > 0.0 && along < len2 && off < reach)) return;
    if (best == 0 || along < best_along || (along == best_along && off < best_off)) {
      best = v;
      best_along = along;
      best_off = off;
    }
  });
  return best;
}

// The vertex at which a structural segment a-b is cut where its walk cannot
// be followed and no vertex lies within kCutTol of it between its ends: of
// the vertices of a's star star(1..ns) and of the triangles tl(1..nT) the
// walk reached, one within kCutTol of b, ahead of a along a-b, nearer to b
// than to a and joined to b by an edge, the nearest to b; 0 when none. Such
// a vertex lies within the cut tolerance of the segment at its end (a
// duplicate of b, or a few rounding steps beside it): whether it counts as
// between a and b or as beyond b is decided by rounding alone, and the walk
// that meets it instead of b cannot go on. The segment then ends there as at
// b: the piece up to the vertex is forced and the edge from it to b is the
// rest. The edge is looked for in the vertex's fan by the links (fan list
// g_walk_fan); a fan that does not fit is passed over. Measured from b, so
// that the rounding of national grid coordinates does not enter.
i32 end_cut_vertex(const i32* T, const i32* NB, i32 NT, i32 a, i32 b,
                   const PointView<const f64>& pt, const i32* star, i32 ns, const i32* tl, i32 nT) {
  const Mat<const i32> t3(T, 3, NT);
  const f64 dx = pt.x(b) - pt.x(a), dy = pt.y(b) - pt.y(a);
  const f64 reach2 = kCutTol * kCutTol;
  i32 best = 0;
  f64 best_d2 = 0.0;
  auto joined_to_b = [&](i32 t, i32 k) {
    i32 nf = 0;
    if (TIN_FAN_WALK(T, NB, t, k, g_walk_fan, nf, kFanList) == -1) return false;
    const Vec<const i32> fan(g_walk_fan, kFanList);
    for (i32 i = 1; i <= nf; ++i) {
      const i32 u = fan(i);
      if (u >= 1 && u <= NT && slot_of(t3, u, b) != 0) return true;
    }
    return false;
  };
  each_reached_vertex(t3, NT, star, ns, tl, nT, [&](i32 t, i32 k, i32 v) {
    if (v < 1 || v == a || v == b || v == best) return;
    const f64 bx = pt.x(v) - pt.x(b), by = pt.y(v) - pt.y(b);
    const f64 d2 = bx * bx + by * by;
    if (!(d2 < reach2) || (best != 0 && !(d2 < best_d2))) return;
    const f64 ax = pt.x(v) - pt.x(a), ay = pt.y(v) - pt.y(a);
    if (!(ax * dx + ay * dy > 0.0 && d2 < ax * ax + ay * ay)) return;
    if (!joined_to_b(t, k)) return;
    best = v;
    best_d2 = d2;
  });
  return best;
}

// The vertex through which a structural segment a-b starts where its walk
// cannot leave a's star and no vertex lies within kCutTol of it between its
// ends or at b (near_cut_vertex, end_cut_vertex): of the vertices of a's
// star star(1..ns) (each joined to a by an edge), one within kCutTol of a,
// behind b along a-b, nearer to a than to b and from which the segment
// leaves its own star (below), the nearest to a; 0 when none. Such a vertex
// lies within the cut tolerance of the segment at its start (a duplicate of
// a, or a few rounding steps beside it): the star of a may then have no way
// out but an edge that touches the line at that vertex, which rounding puts
// at or behind a, so that the walk from a cannot go on. The segment then
// starts there as at a: the edge from a to the vertex is its first piece
// and the rest is forced from the vertex. The vertex's star is taken by the
// links (fan list g_walk_fan; a star that does not fit is passed over); the
// segment leaves it where the star holds b, or where an edge opposite the
// vertex is crossed by the segment from it with neither end on its line.
// Measured from a, so that the rounding of national grid coordinates does
// not enter.
i32 start_cut_vertex(const i32* T, const i32* NB, i32 NT, i32 a, i32 b,
                     const PointView<const f64>& pt, const i32* star, i32 ns) {
  const Mat<const i32> t3(T, 3, NT);
  const f64 dx = pt.x(b) - pt.x(a), dy = pt.y(b) - pt.y(a);
  const f64 len2 = dx * dx + dy * dy;
  const f64 reach2 = kCutTol * kCutTol;
  i32 best = 0;
  f64 best_d2 = 0.0;
  auto leaves = [&](i32 t, i32 k, i32 f) {
    i32 nf = 0;
    if (TIN_FAN_WALK(T, NB, t, k, g_walk_fan, nf, kFanList) == -1) return false;
    const Vec<const i32> fan(g_walk_fan, kFanList);
    const LineOf fb(pt, f, b);
    for (i32 i = 1; i <= nf; ++i) {
      const i32 u = fan(i);
      if (u < 1 || u > NT) continue;
      const i32 j = slot_of(t3, u, f);
      if (j == 0) continue;
      if (slot_of(t3, u, b) != 0) return true;
      const i32 D1 = t3(slot_next(j), u), D2 = t3(slot_prev(j), u);
      if (D1 < 1 || D2 < 1) continue;
      if (segs_cross(pt, D1, D2, f, b, fb) == 1 && !on_line(pt, D1, fb) && !on_line(pt, D2, fb))
        return true;
    }
    return false;
  };
  each_reached_vertex(t3, NT, star, ns, nullptr, 0, [&](i32 t, i32 k, i32 v) {
    if (v < 1 || v == a || v == b || v == best) return;
    const f64 ax = pt.x(v) - pt.x(a), ay = pt.y(v) - pt.y(a);
    const f64 d2 = ax * ax + ay * ay;
    if (!(d2 < reach2) || (best != 0 && !(d2 < best_d2))) return;
    const f64 bx = pt.x(v) - pt.x(b), by = pt.y(v) - pt.y(b);
    if (!(ax * dx + ay * dy < len2 && d2 < bx * bx + by * by)) return;
    if (!leaves(t, k, v)) return;
    best = v;
    best_d2 = d2;
  });
  return best;
}

}  // namespace

namespace detail {

// See force_edges.hpp.
i32 struct_start_vertex(const i32* T, const i32* NB, i32 NT, i32 a, i32 b, const f64* PT, i32 LD,
                        i32 IX, i32 IY, i32 known) {
  if (NT <= 0) return 0;
  i32 ns = 0;
  if (!star_by_links(T, NB, NT, a, known, g_fan, ns))
    TIN_STAR_OF_VERTEX(T, NB, NT, a, g_fan, ns, kFanList);
  if (ns <= 0) return 0;
  const PointView<const f64> pt(PT, LD, IX, IY);
  return start_cut_vertex(T, NB, NT, a, b, pt, g_fan, std::min(ns, kFanList));
}

namespace {
constexpr i32 kExactCap = 500;  // crossed triangles of one exact forcing
// The rows of the triangles an exact forcing may rewrite, kept to put back;
// the links of the triangles around them into the region.
i32 g_exact_t[3 * kExactCap];
i32 g_exact_nb[3 * kExactCap];
// Per edge of the region's outline: its ends u -> v as the region's
// triangle t holds them, the triangle across (0 at the hull) and t.
i32 g_exact_out[4 * (kExactCap + 2)];
i32 g_exact_slot[kExactCap + 2];  // the slot of that triangle facing the region
}  // namespace

// See force_edges.hpp.
i32 struct_near_neighbour(const i32* T, const i32* NB, i32 NT, i32 v, i32 w, const f64* PT, i32 LD,
                          i32 IX, i32 IY, i32 known) {
  if (NT < 1 || v < 1 || v == w) return 0;
  const Mat<const i32> c3(T, 3, NT);
  i32 h = known >= 1 && known <= NT && slot_of(c3, known, v) != 0 ? known : 0;
  for (i32 t = 1; t <= NT && h == 0; ++t)
    if (c3(1, t) >= 1 && slot_of(c3, t, v) != 0) h = t;
  if (h == 0) return 0;
  i32 ns = 0;
  if (TIN_FAN_WALK(T, NB, h, slot_of(c3, h, v), g_fan, ns, kFanList) == -1) return 0;
  const PointView<const f64> pt(PT, LD, IX, IY);
  const f64 dw = std::hypot(pt.x(w) - pt.x(v), pt.y(w) - pt.y(v));
  i32 best = 0;
  f64 bd = 0.0;
  for (i32 i = 0; i < ns; ++i) {
    const i32 t = g_fan[i];
    const i32 j = slot_of(c3, t, v);
    if (j == 0) continue;
    for (const i32 u : {c3(slot_next(j), t), c3(slot_prev(j), t)}) {
      if (u < 1 || u == w) continue;
      const f64 d = std::hypot(pt.x(u) - pt.x(v), pt.y(u) - pt.y(v));
      if (!(d < kCutTol) || !(d < dw - d)) continue;
      if (best == 0 || d < bd) best = u, bd = d;
    }
  }
  return best;
}

// See force_edges.hpp.
bool force_struct_exact(i32* T, i32* NB, i32 NT, const f64* PT, i32 LD, i32 IX, i32 IY, i32 a,
                        i32 b, i32 known, i32* E, i32* TL, i32 cap, i32& q, i32& nT,
                        const VertexCounts* counts, i32* nE, i32* swapped,
                        i32* nswapped) {
  q = 0;
  nT = 0;
  if (nE != nullptr) *nE = 0;
  if (nswapped != nullptr) *nswapped = 0;
  cap = std::min(cap, kExactCap);
  if (NT < 1 || cap < 2 || a == b || a < 1 || b < 1) return false;
  const Mat<i32> t3(T, 3, NT);
  const Mat<const i32> c3(T, 3, NT);
  const Mat<i32> nb(NB, 3, NT);
  const Mat<i32> e2(E, 2, cap);
  const Vec<i32> tl(TL, cap);
  const ExactSigns signs{PointView<const f64>(PT, LD, IX, IY), false};
  // The star of a, by the links from a triangle holding it.
  i32 h = known >= 1 && known <= NT && slot_of(c3, known, a) != 0 ? known : 0;
  for (i32 t = 1; t <= NT && h == 0; ++t)
    if (c3(1, t) >= 1 && slot_of(c3, t, a) != 0) h = t;
  if (h == 0) return false;
  i32 ns = 0;
  if (TIN_FAN_WALK(T, NB, h, slot_of(c3, h, a), g_fan, ns, kFanList) == -1 || ns == 0) return false;
  // b a neighbour, or one exactly on a-b between its ends: that edge is the
  // piece, nothing to force. Else the star triangle whose far edge a-b
  // crosses.
  i32 c = 0, L = 0, K = 0;
  for (i32 i = 0; i < ns; ++i) {
    const i32 t = g_fan[i];
    const i32 j = slot_of(c3, t, a);
    if (j == 0) continue;
    const i32 l = c3(slot_next(j), t), k = c3(slot_prev(j), t);
    if (l < 1 || k < 1) return false;
    for (const i32 w : {l, k})
      if (w == b || (signs.sign(a, b, w) == 0 && signs.between(a, b, w))) {
        q = w;
        return true;
      }
    if (c == 0 && signs.crosses(l, k, a, b)) c = t, L = l, K = k;
  }
  if (c == 0) return false;
  // The walk by the links across the crossed edges, to b or to the first
  // vertex exactly on a-b.
  i32 ne = 1, nt = 1;
  e2(1, 1) = L;
  e2(2, 1) = K;
  tl(1) = c;
  const i32 sL = signs.sign(a, b, L);
  i32 cur = c;
  while (q == 0) {
    i32 k = 0;
    for (i32 j = 1; j <= 3 && k == 0; ++j)
      if (c3(j, cur) != L && c3(j, cur) != K) k = j;
    const i32 u = k != 0 ? nb(k, cur) : 0;
    if (u < 1 || u > NT || slot_of(c3, u, L) == 0 || slot_of(c3, u, K) == 0 || nt >= cap)
      return false;
    for (i32 i = 1; i <= nt; ++i)
      if (tl(i) == u) return false;  // links that loop
    tl(++nt) = u;
    i32 V = 0;
    for (i32 j = 1; j <= 3; ++j)
      if (c3(j, u) != L && c3(j, u) != K) V = c3(j, u);
    if (V < 1) return false;
    const i32 sV = V == b ? 0 : signs.sign(a, b, V);
    if (sV == 2) return false;
    if (V == b || sV == 0) {
      if (V != b && !signs.between(a, b, V)) return false;
      q = V;
      break;
    }
    if (ne >= cap) return false;
    ++ne;
    if (sV == sL)
      L = V;
    else
      K = V;
    e2(1, ne) = L;
    e2(2, ne) = K;
    cur = u;
  }
  if (nE != nullptr) {
    // Only the crossed edges asked for.
    *nE = ne;
    nT = nt;
    return true;
  }
  // The region's rows and the links into it from around, kept to put back.
  const Mat<i32> saved_t(g_exact_t, 3, kExactCap), saved_nb(g_exact_nb, 3, kExactCap);
  const Mat<i32> out(g_exact_out, 4, kExactCap + 2);
  const Vec<i32> out_slot(g_exact_slot, kExactCap + 2);
  i32 nout = 0;
  for (i32 i = 1; i <= nt; ++i) {
    const i32 t = tl(i);
    for (i32 k = 1; k <= 3; ++k) {
      saved_t(k, i) = c3(k, t);
      saved_nb(k, i) = nb(k, t);
      const i32 o = nb(k, t);
      bool inside = false;
      for (i32 m = 1; m <= nt && !inside; ++m) inside = tl(m) == o;
      if (inside) continue;
      if (nout >= kExactCap + 2) return false;
      const i32 u = c3(slot_next(k), t), v = c3(slot_prev(k), t);
      i32 slot = 0;
      if (o >= 1 && o <= NT) {
        for (i32 j = 1; j <= 3 && slot == 0; ++j)
          if (c3(slot_next(j), o) == v && c3(slot_prev(j), o) == u) slot = j;
        if (slot == 0 || nb(slot, o) != t) return false;  // links that do not agree
      } else if (o != 0) {
        return false;
      }
      ++nout;
      out(1, nout) = u;
      out(2, nout) = v;
      out(3, nout) = o;
      out(4, nout) = t;
      out_slot(nout) = slot;
    }
  }
  const auto put_back = [&]() {
    for (i32 i = 1; i <= nt; ++i)
      for (i32 k = 1; k <= 3; ++k) {
        t3(k, tl(i)) = saved_t(k, i);
        nb(k, tl(i)) = saved_nb(k, i);
      }
    for (i32 m = 1; m <= nout; ++m)
      if (out(3, m) != 0) nb(out_slot(m), out(3, m)) = out(4, m);
  };
  if (swapped != nullptr && nswapped != nullptr) {
    std::copy(E, E + 2 * ne, swapped);
    *nswapped = ne;
  }
  if (counts != nullptr) counts->add(T, TL, nt, -1);
  // The swaps, then the links of the region again: among its triangles by
  // their edges, to the outer triangles by the edges kept.
  bool ok = swap_exact_crossings(T, NT, signs, a, q, E, ne, cap, TL, nt, nullptr);
  for (i32 i = 1; i <= nt && ok; ++i) {
    const i32 t = tl(i);
    for (i32 k = 1; k <= 3 && ok; ++k) {
      const i32 u = c3(slot_next(k), t), v = c3(slot_prev(k), t);
      i32 across = -1;
      for (i32 m = 1; m <= nt && across < 0; ++m) {
        const i32 o = tl(m);
        if (o == t) continue;
        for (i32 j = 1; j <= 3; ++j)
          if (c3(slot_next(j), o) == v && c3(slot_prev(j), o) == u) across = o;
      }
      for (i32 m = 1; m <= nout && across < 0; ++m)
        if (out(1, m) == u && out(2, m) == v) {
          across = out(3, m);
          if (across != 0) nb(out_slot(m), across) = t;
        }
      if (across < 0)
        ok = false;
      else
        nb(k, t) = across;
    }
  }
  if (!ok) put_back();
  if (counts != nullptr) counts->add(T, TL, nt, 1);
  if (!ok) {
    q = 0;
    return false;
  }
  nT = nt;
  return true;
}

}  // namespace detail

namespace {

// TIN_CROSSED_TRIS with two aids: `known`, a triangle known to hold a,
// replaces the scan for the star when the hint does not hold a; with
// `links`, the triangle across each crossed edge is taken from the links
// (checked to hold the edge) instead of a search of the fans of its ends,
// while those fans are small enough that the search could not run out of
// room over links that name each other both ways. With through, a walk that
// cannot be followed (status 4), or that reached b without crossing an edge
// out of a's star, stops at the vertex near_cut_vertex finds (status 4); a
// walk that cannot be followed and finds none there stops at the vertex
// end_cut_vertex finds, else at the one start_cut_vertex finds, if any
// (stand_in, when given, then true). With graze and through, a walk that
// cannot be followed is made again with the grazing edge passed over (see
// crossed_walk), and the vertex is sought after that walk.
void crossed_tris(const i32* T, const i32* NB, i32 NT, i32 a, i32 b, const f64* PT, i32 LD, i32 IX,
                  i32 IY, i32* E, i32& nE, i32* TL, i32& nT, i32 cap, i32& status, i32& hint,
                  i32 known, bool links, i32* through, bool* stand_in, bool graze,
                  const detail::VertexCounts* counts = nullptr) {
  const i32 hint_in = hint;
  i32 raw = 0;  // the walk's own status
  auto run = [&](bool pass_grazing) {
    i32 ns = 0;
    hint = hint_in;
    if (stand_in != nullptr) *stand_in = false;
    crossed_walk(T, NB, NT, a, b, PT, LD, IX, IY, E, nE, TL, nT, cap, status, hint, known, links,
                 through, ns, counts, pass_grazing);
    raw = status;
    if (through == nullptr || *through != 0 || ns == 0) return;
    if (!(status == 4 || (status == 0 && nE == 0 && nT > 0))) return;
    const PointView<const f64> pt(PT, LD, IX, IY);
    const i32 v = near_cut_vertex(T, NT, a, b, pt, g_fan, std::min(ns, kFanList), TL, nT);
    if (v != 0) {
      *through = v;
      status = 4;
      return;
    }
    if (status == 4) {
      *through = end_cut_vertex(T, NB, NT, a, b, pt, g_fan, std::min(ns, kFanList), TL, nT);
      if (*through == 0)
        *through = start_cut_vertex(T, NB, NT, a, b, pt, g_fan, std::min(ns, kFanList));
      if (stand_in != nullptr) *stand_in = *through != 0;
    }
  };
  run(false);
  // A structural walk that cannot be followed may have gone off across the
  // far edge of a sliver at a, which a-b does not cross: where asked, it is
  // walked again with such an edge passed over (the same walk where there
  // is none).
  if (graze && through != nullptr && raw == 4) run(true);
}

// Whether triangle t, which holds b, has a vertex other than b exactly on
// the segment a-b, strictly between its ends (by the exact sign of the area
// form and the place along a-b): a -> v -> b is then a row of edges through
// a vertex on the segment. Measured from a.
bool bent_through_row(const i32* T, const f64* PT, i32 LD, i32 IX, i32 IY, i32 a, i32 b, i32 t) {
  const Mat<const i32> t3(T, 3, t);
  const PointView<const f64> pt(PT, LD, IX, IY);
  const f64 dx = pt.x(b) - pt.x(a), dy = pt.y(b) - pt.y(a);
  for (i32 k = 1; k <= 3; ++k) {
    const i32 v = t3(k, t);
    if (v < 1 || v == a || v == b) continue;
    const f64 along = (pt.x(v) - pt.x(a)) * dx + (pt.y(v) - pt.y(a)) * dy;
    if (!(along > 0.0) || !(along < dx * dx + dy * dy)) continue;
    if (detail::area2_sign_any_size(pt.x(a), pt.y(a), pt.x(b), pt.y(b), pt.x(v), pt.y(v)) == 0)
      return true;
  }
  return false;
}

// The driver loop of TIN_ADD_BREAKLINES (always_insert: the _B form).
void add_breaklines(i32* T, i32* NB, i32 NT, const f64* PT, i32 LD, i32 IX, i32 IY, const i32* L,
                    i32 first, i32 NL, i32* E, i32* TL, i32 cap, i32& status, i32* WT, i32* WNB,
                    i32* R2, bool always_insert, i32* passed = nullptr) {
  status = 0;
  if (NL - first <= 0) return;
  const Vec<const i32> l(L, NL);
  const Mat<const i32> t3(T, 3, NT > 0 ? NT : 1);
  i32 hint = 0;
  i32 known = 0;  // a triangle holding the start of the next segment
  // A triangle holding each vertex, made on the first segment that has
  // neither (one that was not forced, or the start of a part) so that its
  // star is not searched for in the whole table; kept up to date with the
  // triangles that the insertions make. An entry that no longer holds its
  // vertex only sends that vertex back to the search.
  Scratch<i32> holder;
  i32 top = -1;  // the highest vertex with an entry; -1 not made yet, 0 none
  auto holder_of = [&](i32 v) -> i32 {
    if (top < 0) {
      top = 0;
      for (i32 t = 1; t <= NT; ++t)
        for (i32 k = 1; k <= 3; ++k) top = std::max(top, t3(k, t));
      if (top > 0 && holder.reserve(static_cast<i64>(top) + 1)) {
        for (i32 u = 0; u <= top; ++u) holder[u] = 0;
        for (i32 t = NT; t >= 1; --t)
          for (i32 k = 1; k <= 3; ++k)
            if (t3(k, t) >= 1) holder[t3(k, t)] = t;
      } else {
        top = 0;
      }
    }
    return v >= 1 && v <= top ? holder[v] : 0;
  };
  for (i32 i = first; i <= NL - 1; ++i) {
    const i32 a = l(i);
    const i32 b = l(i + 1);
    if (a <= 0 || b <= 0) {
      hint = 0;
      known = 0;
      continue;
    }
    if (a == b) continue;
    if (known == 0 && (hint < 1 || hint > NT || slot_of(t3, hint, a) == 0)) known = holder_of(a);
    i32 nE = 0, nT = 0, st = 0;
    crossed_tris(T, NB, NT, a, b, PT, LD, IX, IY, E, nE, TL, nT, cap, st, hint, known, true,
                 nullptr, nullptr, false);
    if (st != 0) {
      if (passed != nullptr) ++*passed;
      hint = 0;
      known = 0;
      continue;
    }
    known = hint;
    // A walk that found no edge out of a's star crossed goes on from its
    // last triangle and may reach b at once across that triangle's far edge
    // (a vertex within rounding of a-b beside a: the line runs through its
    // star's corner): nothing is crossed, the refill of the one triangle
    // does nothing, and a-b is no edge. The TIN then runs a -> v -> b
    // through a vertex v of that triangle, which is a row of edges along
    // a-b only where v lies on it exactly, between its ends; else the
    // segment counts as passed over.
    if (passed != nullptr && nE == 0 && nT == 1 &&
        !bent_through_row(T, PT, LD, IX, IY, a, b, Vec<const i32>(TL, nT)(1)))
      ++*passed;
    if (always_insert || (nE > 0 && nT > 0)) {
      i32 ist = 0;
      TIN_INSERT_BREAKLINE(T, NB, a, b, PT, LD, IX, IY, TL, nT, WT, WNB, E, R2, ist);
      if (ist != 0) {
        if (passed != nullptr) ++*passed;
        hint = 0;
        known = 0;
        continue;
      }
      // The cavity's numbers now hold the new triangles: take one with b.
      if (nT >= 2) {
        known = 0;
        const Vec<const i32> tl(TL, nT);
        for (i32 j = 1; j <= nT && top > 0; ++j)
          for (i32 k = 1; k <= 3; ++k) {
            const i32 v = t3(k, tl(j));
            if (v >= 1 && v <= top) holder[v] = tl(j);
          }
        for (i32 j = 1; j <= nT && known == 0; ++j)
          if (slot_of(t3, tl(j), b) != 0) known = tl(j);
      }
    }
  }
}

// Whether corner i of the side polygon R(1..n) may be cut (see
// TIN_CAVITY_EAR_CLIP); with strict, only a clockwise corner that is not
// flat qualifies. With boxed, a vertex outside the corner's box grown by
// twice the tolerance is passed over before the point test, whose own
// first step answers 0 for it from the same values.
bool corner_cuttable(const Mat<const f64>& pt, i32 IX, i32 IY, const Vec<i32>& r, i32 n, i32 i,
                     bool strict, bool boxed) {
  const i32 p = r(i - 1), c = r(i), q = r(i + 1);
  const f64 xy[6] = {pt(IX, p), pt(IY, p), pt(IX, c), pt(IY, c), pt(IX, q), pt(IY, q)};
  const f64 area = boxed ? detail::corner_area(xy) : PLN_POLY_AREA_XY(xy, 3);
  const bool flat = PLN_EQ_TOL(area, 0.0, kFlatArea) == 1;
  if (strict ? (flat || !(area < 0.0)) : (!(area < 0.0) && !flat)) return false;
  const f64 w = 2.0 * kEarPointTol;
  const f64 xmax = std::max({xy[0], xy[2], xy[4]}) + w, xmin = std::min({xy[0], xy[2], xy[4]}) - w;
  const f64 ymax = std::max({xy[1], xy[3], xy[5]}) + w, ymin = std::min({xy[1], xy[3], xy[5]}) - w;
  if (boxed) {
    // The vertices before the corner's three, then those after them. Most
    // lie outside the box, which is asked first: a vertex of the corner
    // listed again lies inside it, and is passed over after it.
    auto blocks = [&](i32 j) {
      const i32 v = r(j);
      const f64 px = pt(IX, v), py = pt(IY, v);
      if (px > xmax || px < xmin || py > ymax || py < ymin) return false;
      if (v == p || v == c || v == q) return false;
      return TIN_POINT_IN_TRI(xy[0], xy[1], xy[2], xy[3], xy[4], xy[5], px, py, kEarPointTol) != 0;
    };
    for (i32 j = 1; j <= i - 2; ++j)
      if (blocks(j)) return false;
    for (i32 j = i + 2; j <= n; ++j)
      if (blocks(j)) return false;
    return true;
  }
  for (i32 j = 1; j <= n; ++j) {
    if (j >= i - 1 && j <= i + 1) continue;
    const i32 v = r(j);
    if (v == p || v == c || v == q) continue;
    const f64 px = pt(IX, v), py = pt(IY, v);
    if (TIN_POINT_IN_TRI(xy[0], xy[1], xy[2], xy[3], xy[4], xy[5], px, py, kEarPointTol) != 0)
      return false;
  }
  return true;
}

}  // namespace

i32 TIN_SEGS_CROSS(f64 x1, f64 y1, f64 x2, f64 y2, f64 x3, f64 y3, f64 x4, f64 y4) {
  const i32 r = PLN_SEG_STRADDLES_LINE(x1, y1, x2, y2, x3, y3, x4, y4);
  if (r <= 0) return r;
  return PLN_SEG_STRADDLES_LINE(x3, y3, x4, y4, x1, y1, x2, y2);
}

void TIN_CROSSED_TRIS(const i32* T, const i32* NB, i32 NT, i32 a, i32 b, const f64* PT, i32 LD,
                      i32 IX, i32 IY, i32* E, i32& nE, i32* TL, i32& nT, i32 cap, i32& status,
                      i32& hint, i32* through, bool* stand_in, bool graze) {
  crossed_tris(T, NB, NT, a, b, PT, LD, IX, IY, E, nE, TL, nT, cap, status, hint, 0, false, through,
               stand_in, graze);
}

void TIN_CROSSED_TRIS_KNOWN(const i32* T, const i32* NB, i32 NT, i32 a, i32 b, const f64* PT,
                            i32 LD, i32 IX, i32 IY, i32* E, i32& nE, i32* TL, i32& nT, i32 cap,
                            i32& status, i32& hint, i32 known, i32* through, bool* stand_in,
                            bool graze) {
  crossed_tris(T, NB, NT, a, b, PT, LD, IX, IY, E, nE, TL, nT, cap, status, hint, known, true,
               through, stand_in, graze);
}

void detail::crossed_tris_counted(const i32* T, const i32* NB, i32 NT, i32 a, i32 b, const f64* PT,
                                  i32 LD, i32 IX, i32 IY, i32* E, i32& nE, i32* TL, i32& nT,
                                  i32 cap, i32& status, i32& hint, i32 known,
                                  const VertexCounts& counts, i32* through, bool* stand_in,
                                  bool graze) {
  crossed_tris(T, NB, NT, a, b, PT, LD, IX, IY, E, nE, TL, nT, cap, status, hint, known, true,
               through, stand_in, graze, &counts);
}

void TIN_ADD_BREAKLINES(i32* T, i32* NB, i32 NT, const f64* PT, i32 LD, i32 IX, i32 IY,
                        const i32* L, i32 first, i32 NL, i32* E, i32* TL, i32 cap, i32& status,
                        i32* WT, i32* WNB, i32* R2) {
  add_breaklines(T, NB, NT, PT, LD, IX, IY, L, first, NL, E, TL, cap, status, WT, WNB, R2, false);
}

void TIN_ADD_BREAKLINES_B(i32* T, i32* NB, i32 NT, const f64* PT, i32 LD, i32 IX, i32 IY,
                          const i32* L, i32 NL, i32* E, i32* TL, i32 cap, i32& status, i32* WT,
                          i32* WNB, i32* R2, i32* passed) {
  if (passed != nullptr) *passed = 0;
  add_breaklines(T, NB, NT, PT, LD, IX, IY, L, 1, NL, E, TL, cap, status, WT, WNB, R2, true,
                 passed);
}

i32 TIN_FORCE_BOUNDARY(i32* T, i32* NB, i32 NT, const f64* PT, i32 LD, i32 IX, i32 IY, const i32* L,
                       i32 first, i32 NL) {
  if (NL - first <= 0) return 0;
  i32 status = 0;
  add_breaklines(T, NB, NT, PT, LD, IX, IY, L, first, NL, g_force_e, g_force_tl, kForceCap, status,
                 g_force_wt, g_force_wnb, g_force_r2, false);
  return 0;
}

namespace {

// The bits of the smallest table of 2^bits slots (at least 2^6, at most
// 2^max_bits) with four slots per key for `keys` keys: a cavity's tables then
// stay a few cache lines in place of the whole room kept for the largest.
inline i32 table_bits(i64 keys, i32 max_bits) {
  i32 bits = 6;
  while (bits < max_bits && (i64{1} << bits) < 4 * keys) ++bits;
  return bits;
}

// A small map of positive numbers (triangles or vertices, or pairs of
// them as 64-bit keys) to their place in a list, for the membership tests
// of one cavity: open addressing over a table that a generation count
// empties at once. Each filling uses the first slots only, as many as the
// keys it was cleared for ask.
template <i32 kBits, class Key = i32>
struct IdMap {
  static constexpr i32 kSize = 1 << kBits;
  struct Slot {
    Key key;
    i32 value, gen;
  };
  Slot table[kSize] = {};
  i32 gen = 0;
  i32 used = 0;
  i32 bits = kBits;  // the slots in use: table[0 .. 2^bits)

  // Empties the map for at most `keys` keys (with more it may report full).
  void clear(i32 keys) {
    used = 0;
    bits = table_bits(keys, kBits);
    if (++gen == INT32_MAX) {
      gen = 1;
      for (Slot& s : table) s.gen = 0;
    }
  }
  i32 hash_of(Key key) const {
    if constexpr (sizeof(Key) == 8)
      return static_cast<i32>((static_cast<uint64_t>(key) * 0x9E3779B97F4A7C15ull) >> (64 - bits));
    else
      return static_cast<i32>((static_cast<uint32_t>(key) * 0x9E3779B1u) >> (32 - bits));
  }
  // The value stored under key, or 0.
  i32 find(Key key) const {
    const i32 mask = (1 << bits) - 1;
    for (i32 h = hash_of(key);; h = (h + 1) & mask) {
      const Slot& s = table[h];
      if (s.gen != gen) return 0;
      if (s.key == key) return s.value;
    }
  }
  // Stores key -> value (value >= 1) unless the key is there; false when it
  // was, or when the slots in use are half full (the caller then goes the
  // plain way).
  bool add(Key key, i32 value) {
    const i32 mask = (1 << bits) - 1;
    if (2 * used >= mask + 1) return false;
    for (i32 h = hash_of(key);; h = (h + 1) & mask) {
      Slot& s = table[h];
      if (s.gen != gen) {
        s = Slot{key, value, gen};
        ++used;
        return true;
      }
      if (s.key == key) return false;
    }
  }
};

IdMap<11> g_cavity_map;  // cavity triangle -> its place in the cavity list
IdMap<12> g_vertex_set;  // vertices met: TIN_CAVITY_ORDER, the outline, the ear clipping

// The pairs of vertices joined by edges of one cavity, keyed lo < hi, to
// tell whether a pair comes twice: four slots per pair for 3 x 682 pairs.
IdMap<13, i64> g_cavity_pairs;
constexpr i32 kCavityPairsMax = (1 << 13) / 4;
inline i64 vertex_pair_key(i32 lo, i32 hi) {
  return (static_cast<i64>(static_cast<uint32_t>(lo)) << 32) | static_cast<uint32_t>(hi);
}

// The place in the cavity list of the triangle across each edge of each
// cavity triangle (0 none or outside), as cavity_check_mapped found it.
i32 g_link_place[3 * kWork];

// TIN_CAVITY_CHECK with the membership in TL(1..nT) taken from a map of the
// list; false (nothing done) when the list cannot be mapped. once: no
// triangle is listed twice, so the map holds TL(i) -> i for every i, and
// g_link_place holds the map's answer for NB(k, TL(i)) (nT <= kWork, status
// 0).
bool cavity_check_mapped(const i32* T, const i32* NB, const i32* TL, i32 nT, i32* O, i32& nO,
                         i32 cap, i32& status, bool& once) {
  IdMap<11>& in = g_cavity_map;
  in.clear(nT);
  once = nT <= kWork;
  for (i32 i = 1; i <= nT; ++i) {
    if (TL[i - 1] < 1) return false;
    if (in.add(TL[i - 1], i)) continue;
    once = false;
    if (in.find(TL[i - 1]) == 0) return false;
  }
  status = 0;
  nO = 0;
  const Mat<const i32> nb(NB, 3, kUnknownCount);
  const Vec<i32> o(O, cap > 0 ? cap : 1);
  const Mat<i32> place(g_link_place, 3, once ? nT : 0);
  for (i32 i = 1; i <= nT; ++i) {
    for (i32 k = 1; k <= 3; ++k) {
      const i32 u = nb(k, TL[i - 1]);
      const i32 at = u == 0 ? 0 : in.find(u);
      if (once) place(k, i) = at;
      if (u == 0 || at != 0) continue;
      if (nO >= cap) {
        status = 1;
        once = false;
        return true;
      }
      o(++nO) = u;
      // The links check and the edge index read this triangle's vertices
      // and links next, and nothing has read them yet: asked for now, the
      // reads of all the triangles around the cavity overlap.
      prefetch_rows(T, NB, u);
    }
  }
  return true;
}

// TIN_CAVITY_ORDER with the vertices already met held in a set; false
// (nothing done) when the set runs full. ring_held: the vertex set holds
// R2(1..nR) already, each under a value >= 1, and nothing else (the set
// simple_outline left), so the ring is not entered again.
bool cavity_order_mapped(const f64* PT, i32 LD, i32 IX, i32 IY, const i32* WT, i32 nW,
                         const i32* R2, i32 nR, i32 pos, i32* V, i32& nV, i32 cap, bool ring_held) {
  nV = 0;
  if (nW <= 0 || cap <= 0) return true;
  IdMap<12>& seen = g_vertex_set;
  const Mat<const i32> wt(WT, 3, nW);
  const Vec<const i32> r2(R2, nR > 0 ? nR : 1);
  const Vec<i32> v(V, cap);
  if (!ring_held) {
    seen.clear(nR + 3 * nW);
    for (i32 i = 1; i <= nR; ++i)
      if (!seen.add(r2(i), 1) && seen.find(r2(i)) == 0) return false;
  }
  for (i32 t = 1; t <= nW; ++t) {
    for (i32 k = 1; k <= 3; ++k) {
      const i32 p = wt(k, t);
      if (p < 1) return false;
      if (seen.find(p) != 0) continue;
      if (nV >= cap) break;
      if (!seen.add(p, 1)) return false;
      v(++nV) = p;
    }
  }
  if (nV == 0 || nR < 1 || pos < 1 || pos > nR) return true;
  const PointView<const f64> pt(PT, LD, IX, IY);
  const i32 a = r2(1), b = r2(pos);
  f64 k = 0.0, q = 0.0;
  PLN_LINE_KB(pt.x(a), pt.y(a), pt.x(b), pt.y(b), k, q);
  for (i32 i = 1; i <= nV; ++i) {
    const i32 p = v(i);
    if (PLN_SIDE_OF_SEG(pt.x(a), pt.y(a), pt.x(b), pt.y(b), k, q, pt.x(p), pt.y(p), kSideTol) != 0)
      v(i) = -p;
  }
  return true;
}

}  // namespace

// The cavity's links read off the TIN's links (see force_edges.hpp). With
// the links checked both ways (triangles of three distinct vertices), the
// cavity's edges joining two vertices are two linked to each other or one
// without a link into the cavity exactly when each pair of vertices comes
// once from the linked pairs and the unlinked edges together. Then every
// edge is held once in the cavity, and edge matching links each edge to the
// one holder of its reverse: the triangle the checked link names when it
// lies in the cavity, none otherwise. An edge held by three or four
// triangles of a broken table passes every link check: only the pairs of
// vertices show it.
//
// placed: g_cavity_map already holds cav(i) -> i for every i, each listed
// once, and g_link_place its answers for each link (cavity_check_mapped of
// the same list): the same map and answers this would find.
namespace {

bool cavity_links_in(const i32* T, const i32* NB, const i32* cav, i32 n, i32* WNB, bool placed) {
  const Mat<const i32> t3(T, 3, kUnknownCount);
  const Mat<const i32> nb(NB, 3, kUnknownCount);
  const Mat<i32> wnb(WNB, 3, n);
  IdMap<11>& place = g_cavity_map;
  const Mat<const i32> found(g_link_place, 3, placed ? n : 0);
  if (!placed) {
    place.clear(n);
    for (i32 i = 1; i <= n; ++i)
      if (!place.add(cav[i - 1], i)) return false;  // listed twice, or too many
  }
  if (3 * n > kCavityPairsMax) return false;
  IdMap<13, i64>& pairs = g_cavity_pairs;
  pairs.clear(3 * n);
  for (i32 i = 1; i <= n; ++i) {
    const i32 c = cav[i - 1];
    for (i32 k = 1; k <= 3; ++k) {
      wnb(k, i) = 0;
      const i32 p = t3(slot_next(k), c), q = t3(slot_prev(k), c);
      if (p < 1 || p == q) return false;
      const i32 u = nb(k, c);
      if (u != 0) {
        if (u < 1) return false;
        const i32 j = slot_of(t3, u, q);
        if (j == 0 || t3(slot_next(j), u) != p || nb(slot_prev(j), u) != c) return false;
        wnb(k, i) = placed ? found(k, i) : place.find(u);
      }
      // Each pair of vertices once: from an edge without a link into the
      // cavity, or from the first of two cavity triangles linked across it.
      if (wnb(k, i) != 0 && wnb(k, i) < i) continue;
      if (!pairs.add(vertex_pair_key(std::min(p, q), std::max(p, q)), 1)) return false;
    }
  }
  return true;
}

}  // namespace

namespace detail {

bool cavity_links(const i32* T, const i32* NB, const i32* cav, i32 n, i32* WNB) {
  return cavity_links_in(T, NB, cav, n, WNB, false);
}

bool cavity_links_after_check(const i32* T, const i32* NB, const i32* cav, i32 n, i32* WNB) {
  if (n > kWork) return false;
  i32 nO = 0, status = 0;
  bool placed = false;
  if (!cavity_check_mapped(T, NB, cav, n, g_outer, nO, kWork, status, placed) || status != 0)
    return false;
  return cavity_links_in(T, NB, cav, n, WNB, placed);
}

}  // namespace detail

namespace {

// The directed edges of the triangles around a cavity and of the cavity, to
// find the triangle holding an edge as TIN_FIND_EDGE_IN would: the first of
// the outer list that holds it, else the first of the cavity list. An open
// addressing table that keeps the first entry of each key.
struct EdgeIndex {
  static constexpr i32 kSize = 8192;  // a power of 2 above 2 x 3 x (500 + 500)
  struct Slot {
    i64 key;
    i32 tri, opposite, gen;
    i32 around;  // 1: entered from the list of triangles around the cavity
  };
  static inline Slot table[kSize];
  static inline i32 gen = 0;
  i32 bits = 13;  // the slots in use: table[0 .. 2^bits), four per edge or more

  static i64 key_of(i32 from, i32 to) {
    return (static_cast<i64>(static_cast<uint32_t>(from)) << 32) | static_cast<uint32_t>(to);
  }
  i32 hash_of(i64 key) const {
    const uint64_t h = static_cast<uint64_t>(key) * 0x9E3779B97F4A7C15ull;
    return static_cast<i32>(h >> (64 - bits));
  }
  // Enters the edge unless it is there (the first holder stays); true when
  // a triangle around the cavity holds it already.
  bool add(i64 key, i32 tri, i32 opposite, i32 around) {
    const i32 mask = (1 << bits) - 1;
    for (i32 h = hash_of(key);; h = (h + 1) & mask) {
      Slot& s = table[h];
      if (s.gen != gen) {
        s = Slot{key, tri, opposite, gen, around};
        return false;
      }
      if (s.key == key) return s.around != 0;
    }
  }
  // The triangles around the cavity as T holds them, then the cavity's
  // cav(1..n) with the vertices they are about to take, fresh(1..3, i) for
  // cav(i). false (nothing indexed) when the lists are too long or a
  // triangle has a repeated vertex (its slot order would decide). overlap:
  // a new triangle holds an edge the same way as a triangle around the
  // cavity.
  bool build(const i32* T, const i32* outer, i32 nO, const i32* cav, i32 n, const i32* fresh,
             bool& overlap) {
    overlap = false;
    if (nO > kWork || n > kWork) return false;
    bits = table_bits(3 * (static_cast<i64>(nO) + n), 13);
    if (++gen == INT32_MAX) {
      gen = 1;
      for (Slot& s : table) s.gen = 0;
    }
    const Mat<const i32> t3(T, 3, kUnknownCount);
    const Mat<const i32> f3(fresh, 3, n);
    // The vertices of the new triangles in a bit filter: an edge of a
    // triangle around the cavity with an end that is none of them is no edge
    // of a new triangle either way round, so no question put to the index
    // names it, and it is left out (the answers stay those of the whole
    // index).
    std::uint64_t ends[4] = {};
    auto bit_of = [](i32 v) { return (static_cast<std::uint32_t>(v) * 0x9E3779B1u) >> 24; };
    for (i32 i = 1; i <= n; ++i)
      for (i32 k = 1; k <= 3; ++k) {
        const std::uint32_t b = bit_of(f3(k, i));
        ends[b >> 6] |= std::uint64_t{1} << (b & 63);
      }
    auto may_end = [&](i32 v) {
      const std::uint32_t b = bit_of(v);
      return ((ends[b >> 6] >> (b & 63)) & 1) != 0;
    };
    for (const i32 around : {1, 0}) {
      const i32* list = around != 0 ? outer : cav;
      const i32 count = around != 0 ? nO : n;
      for (i32 i = 0; i < count; ++i) {
        const i32 t = list[i];
        if (t < 1) continue;
        const i32 x = around != 0 ? t3(1, t) : f3(1, i + 1);
        const i32 y = around != 0 ? t3(2, t) : f3(2, i + 1);
        const i32 z = around != 0 ? t3(3, t) : f3(3, i + 1);
        if (x == y || y == z || z == x) {
          overlap = false;
          return false;
        }
        // Edge 3 (x -> y), 1 (y -> z), 2 (z -> x).
        if (around != 0) {
          const bool mx = may_end(x), my = may_end(y), mz = may_end(z);
          if (mx && my) add(key_of(x, y), t, 3, around);
          if (my && mz) add(key_of(y, z), t, 1, around);
          if (mz && mx) add(key_of(z, x), t, 2, around);
          continue;
        }
        bool held = add(key_of(x, y), t, 3, around);
        held = add(key_of(y, z), t, 1, around) || held;
        held = add(key_of(z, x), t, 2, around) || held;
        if (held) overlap = true;
      }
    }
    return true;
  }
  // The triangle holding the directed edge from -> to, and its slot
  // opposite it; 0 when none.
  void find(i32 from, i32 to, i32& tri, i32& opposite) const {
    tri = 0;
    opposite = 0;
    const i64 key = key_of(from, to);
    const i32 mask = (1 << bits) - 1;
    for (i32 h = hash_of(key);; h = (h + 1) & mask) {
      const Slot& s = table[h];
      if (s.gen != gen) return;
      if (s.key == key) {
        tri = s.tri;
        opposite = s.opposite;
        return;
      }
    }
  }
};

// The outline of the cavity WT(1..3, 1..n) (links WNB among themselves)
// when it is one simple ring: each edge without a neighbour runs from a
// vertex that starts no other such edge, and following them from a comes
// back to a only after the last. The ring then goes in R(1..nR) open, as the
// edges run, from a; pos is the place of b in it. This is the ring the
// general outline search (hull edges chained, touching loops split, the
// outer loop kept) gives after it is turned to start at a. false, with
// nothing promised, for any other outline. On true the vertex set holds
// R(1..nR) and nothing else, each under the next vertex of the ring: a
// start met twice fails its entry, and a walk that met a vertex twice would
// go round a loop without a and not come back to it.
bool simple_outline(const i32* WT, const i32* WNB, i32 n, i32 a, i32 b, i32* R, i32& nR, i32& pos) {
  nR = 0;
  pos = 0;
  const Mat<const i32> wt(WT, 3, n);
  const Mat<const i32> wnb(WNB, 3, n);
  IdMap<12>& succ = g_vertex_set;
  succ.clear(3 * n);
  i32 edges = 0;
  for (i32 i = 1; i <= n; ++i)
    for (i32 k = 1; k <= 3; ++k) {
      if (wnb(k, i) != 0) continue;
      const i32 from = wt(slot_next(k), i), to = wt(slot_prev(k), i);
      if (from < 1 || to < 1 || !succ.add(from, to)) return false;
      ++edges;
    }
  if (edges < 3 || edges > kWork) return false;
  const Vec<i32> ring(R, kWork);
  i32 v = a;
  for (i32 i = 1; i <= edges; ++i) {
    ring(i) = v;
    if (v == b) pos = i;
    v = succ.find(v);
    if (v == 0 || (v == a) != (i == edges)) return false;
  }
  if (pos == 0) return false;
  nR = edges;
  return true;
}

// For each edge of the path still to be cut, the triangle already cut on
// its inner side, which holds it as its edge 2 (see ear_clip).
i32 g_edge_owner[kWork];

// Whether R(1..n) are distinct vertex numbers >= 1 (false also when they
// cannot be told apart through the vertex set).
bool distinct_vertices(const i32* R, i32 n) {
  IdMap<12>& seen = g_vertex_set;
  seen.clear(n);
  const Vec<const i32> r(R, n);
  for (i32 i = 1; i <= n; ++i)
    if (r(i) < 1 || !seen.add(r(i), 1)) return false;
  return true;
}

// TIN_CAVITY_EAR_CLIP; with WNB (WT empty on entry, R(1..n) distinct vertex
// numbers >= 1, n <= kWork) also the links of the triangles cut. The cut at
// corner r gives (R(r-1), R(r), R(r+1)): its edge 3 is the path edge
// R(r-1) -> R(r), its edge 1 the path edge R(r) -> R(r+1), and its edge 2
// runs R(r+1) -> R(r-1), the path edge R(r-1) -> R(r+1) of what is left seen
// from inside. Each path edge j (R(j) -> R(j+1)) keeps in owner(j) the
// triangle already cut that holds it the other way, always as its edge 2
// (0 for none: a border edge). With distinct vertices each directed edge is held
// by one triangle at most, and two triangles share an edge only where the
// later one takes a path edge left by the earlier one, so these are the
// links that matching the edges would give (TIN_BUILD_NEIGHBOURS).
//
// boxed: the point tests behind a box test (see corner_cuttable).
void ear_clip(const f64* PT, i32 LD, i32 IX, i32 IY, i32* R, i32& nR, i32& n, i32* WT, i32& nW,
              i32 cap, i32& status, i32* WNB, bool boxed) {
  status = 0;
  const PointView<const f64> pt(PT, LD, IX, IY);
  const Vec<i32> owner(g_edge_owner, kWork);
  const Mat<i32> wnb(WNB, 3, WNB != nullptr ? cap : 0);
  if (WNB != nullptr)
    for (i32 j = 1; j < n; ++j) owner(j) = 0;
  while (n > 2) {
    const Vec<i32> r(R, nR);
    i32 cut = 0;
    for (i32 i = 2; i <= n - 1 && cut == 0; ++i)
      if (corner_cuttable(pt, IX, IY, r, n, i, true, boxed)) cut = i;
    for (i32 i = 2; i <= n - 1 && cut == 0; ++i)
      if (corner_cuttable(pt, IX, IY, r, n, i, false, boxed)) cut = i;
    if (cut == 0) {
      status = 1;
      return;
    }
    TIN_CAVITY_EMIT_TRIANGLE(WT, nW, cap, R, nR, cut, status);
    if (status != 0) return;
    if (WNB != nullptr) {
      const i32 t = nW;
      auto link = [&](i32 k, i32 o) {
        wnb(k, t) = o;
        if (o != 0) wnb(2, o) = t;
      };
      link(3, owner(cut - 1));
      link(1, owner(cut));
      wnb(2, t) = 0;
      owner(cut - 1) = t;
      for (i32 j = cut; j < n - 1; ++j) owner(j) = owner(j + 1);
    }
    --n;
  }
}

// TIN_CAVITY_FILL; settled as TIN_SWAP_PASSES tells it (false when the ear
// clipping failed). plain: the links by edge matching and the swap passes
// that make every swap test.
void cavity_fill(const f64* PT, i32 LD, i32 IX, i32 IY, i32* R, i32 nR, i32 pos, i32* WT, i32* WNB,
                 i32& nW, i32 cap, i32& status, bool& settled, bool plain) {
  settled = false;
  i32 n = pos;
  i32 count = nR;
  bool linked = false;
  if (plain)
    TIN_CAVITY_EAR_CLIP_plain(PT, LD, IX, IY, R, count, n, WT, nW, cap, status);
  else
    TIN_CAVITY_EAR_CLIP_LINKED(PT, LD, IX, IY, R, count, n, WT, WNB, nW, cap, status, linked);
  if (status != 0) return;
  if (!linked) TIN_BUILD_NEIGHBOURS(WT, nW, WNB);
  if (plain)
    TIN_SWAP_PASSES_plain(WT, WNB, nW, PT, LD, IX, IY, settled);
  else
    TIN_SWAP_PASSES(WT, WNB, nW, PT, LD, IX, IY, settled);
}

// The cavity refill proper (see TIN_INSERT_BREAKLINE); status 1 when it
// cannot be done, the TIN then as it was.
void refill_cavity(i32* T, i32* NB, i32 a, i32 b, const f64* PT, i32 LD, i32 IX, i32 IY, i32* TL,
                   i32& nT, i32* WT, i32* WNB, i32* R, i32* R2, i32& status, bool plain,
                   const detail::VertexCounts* counts = nullptr,
                   detail::CavityWatch* watch = nullptr) {
  status = 0;
  if (nT < 2) return;
  const Mat<i32> t3(T, 3, kUnknownCount);
  const Mat<i32> nb(NB, 3, kUnknownCount);
  const PointView<const f64> pt(PT, LD, IX, IY);
  const Vec<const i32> tl(TL, nT);
  // Every entry must name a triangle before any table is read at it: no walk
  // lists 0 or a negative number, but a caller's list may.
  for (i32 i = 1; i <= nT; ++i)
    if (tl(i) < 1) {
      status = 1;
      return;
    }

  if (nT == 2) {
    // One edge crossed: flip it, when that makes a-b an edge of two
    // clockwise triangles (the quadrilateral a, D1, b, D2 strictly convex).
    const i32 t1 = tl(1), t2 = tl(2);
    i32 k1 = 0, k2 = 0;
    TIN_WHICH_NEIGHBOUR(t2, t1, NB, k1);
    TIN_WHICH_NEIGHBOUR(t1, t2, NB, k2);
    if (k1 == 0 || k2 == 0) {
      status = 1;
      return;
    }
    const i32 p = t3(k1, t1), f = t3(slot_next(k1), t1), g = t3(slot_prev(k1), t1);
    const i32 q = t3(k2, t2);
    const bool ends = (p == a && q == b) || (p == b && q == a);
    if (!ends || !forced_clockwise(pt, p, q, g) || !forced_clockwise(pt, p, f, q)) {
      status = 1;
      return;
    }
    i32 st = 0;
    const i32 pair[2] = {t1, t2};
    if (counts != nullptr) counts->add(T, pair, 2, -1);
    TIN_FLIP_EDGE(t1, t2, PT, LD, IX, IY, T, NB, st);
    if (counts != nullptr) counts->add(T, pair, 2, 1);
    if (st != 0) status = 1;
    return;
  }
  if (nT > kWork) {
    status = 1;
    return;
  }

  // The outline is kept in storage of its own: the caller's list R (the
  // crossed edges) need not have room for it.
  (void)R;
  R = g_ring;
  const Vec<i32> cav(g_cavity, kWork);
  const Mat<i32> wt(WT, 3, kWork);
  const Vec<i32> r(R, kPairs);
  i32 ncav = nT;
  for (i32 i = 1; i <= nT; ++i) cav(i) = tl(i);

  // 2. The triangles around the cavity.
  i32 nO = 0, st = 0;
  // placed: the cavity map holds g_cavity(1..ncav) for the first loading.
  bool placed = false;
  if (plain || !cavity_check_mapped(T, NB, g_cavity, ncav, g_outer, nO, kWork, st, placed)) {
    placed = false;
    TIN_CAVITY_CHECK(NB, g_cavity, ncav, g_outer, nO, kWork, st);
  }
  if (st != 0) {
    status = 1;
    return;
  }

  // 3, 4. The cavity in the work tables and its outline, after absorbing the
  // triangles that it encloses.
  i32 nR = 0;
  auto load_tables = [&]() {
    for (i32 i = 1; i <= ncav; ++i)
      for (i32 k = 1; k <= 3; ++k) wt(k, i) = t3(k, cav(i));
    const bool taken = !plain && cavity_links_in(T, NB, g_cavity, ncav, WNB, placed);
    placed = false;  // the map is the cavity's no longer after absorbing
    if (!taken) TIN_BUILD_NEIGHBOURS(WT, ncav, WNB);
  };
  auto load = [&]() -> bool {
    load_tables();
    return TIN_BOUNDARY_RINGS(WT, ncav, WNB, R, nR, ncav + 10, g_pairs) == 0;
  };
  // An outline that is one simple ring (the usual cavity: nothing enclosed,
  // no vertex met twice) is read straight off the links, already turned to
  // start at a; any other goes the general way.
  i32 pos = 0;
  bool outlined = false;
  if (!plain) {
    load_tables();
    outlined = simple_outline(WT, WNB, ncav, a, b, R, nR, pos);
  }
  if (!outlined) {
    if (!load()) {
      status = 1;
      return;
    }
    TIN_CAVITY_RINGS(PT, LD, IX, IY, T, g_cavity, ncav, kWork, R, nR, ncav + 10, g_outer, nO,
                     g_ring_parts, st, kIslandTol);
    if (st != 0 || (ncav != nT && !load())) {
      status = 1;
      return;
    }
    i32 flag = 0;
    TIN_CAVITY_OUTER(PT, LD, IX, IY, R, nR, ncav + 10, g_outer_parts, kCavityParts, flag);
    if (flag != 0 || nR < 4 || r(1) != r(nR)) {
      status = 1;
      return;
    }
    // The kept ring must be the whole outline: no enclosed part left over.
    {
      const Mat<const i32> wnb(WNB, 3, kWork);
      i32 hull = 0;
      for (i32 i = 1; i <= ncav; ++i)
        for (i32 k = 1; k <= 3; ++k)
          if (wnb(k, i) == 0) ++hull;
      if (hull != nR - 1) {
        status = 1;
        return;
      }
    }
    nR = nR - 1;  // the open ring
    if (nR > kWork) {
      status = 1;
      return;
    }
    // Turned to start at a.
    TIN_CAVITY_SIDE(R, nR, a, b, pos, st);
    if (st != 0) {
      status = 1;
      return;
    }
  }

  // 5. Side 1, from a along the outline to b, closed by b -> a.
  i32 nV = 0, nW = 0;
  TIN_CAVITY_COPY(R, nR, R2);
  if (plain ||
      !cavity_order_mapped(PT, LD, IX, IY, WT, ncav, R2, nR, pos, g_inner, nV, kWork, outlined))
    TIN_CAVITY_ORDER(PT, LD, IX, IY, WT, ncav, R2, nR, pos, g_inner, nV, kWork);
  const Vec<i32> inner(g_inner, kWork);
  // A side whose swap passes settled and took no inner vertex is legal
  // corner by corner: its second legalisation would change nothing.
  bool settled = false;
  cavity_fill(PT, LD, IX, IY, R2, nR, pos, WT, WNB, nW, kWork, st, settled, plain);
  if (st != 0) {
    status = 1;
    return;
  }
  for (i32 i = 1; i <= nV; ++i) {
    if (inner(i) <= 0) continue;
    settled = false;
    TIN_RESWAP_AROUND(PT, LD, IX, IY, kReinsertTol, WT, WNB, nW, kWork, inner(i));
    if (nW < 0) {
      status = 1;
      return;
    }
  }
  if (plain || !settled) TIN_CAVITY_SWAP(WT, WNB, nW, PT, LD, IX, IY, st);
  if (st != 0) {
    status = 1;
    return;
  }
  const i32 n1 = nW;
  const Mat<i32> side1(g_side1, 3, kWork);
  for (i32 i = 1; i <= n1; ++i)
    for (i32 k = 1; k <= 3; ++k) side1(k, i) = wt(k, i);

  // 6. Side 2, from b along the outline to a.
  TIN_CAVITY_SIDE(R, nR, b, a, pos, st);
  if (st != 0) {
    status = 1;
    return;
  }
  nW = 0;
  i32 nR2 = nR;
  cavity_fill(PT, LD, IX, IY, R, nR2, pos, WT, WNB, nW, kWork, st, settled, plain);
  if (st != 0) {
    status = 1;
    return;
  }
  for (i32 i = 1; i <= nV; ++i) {
    if (inner(i) >= 0) continue;
    settled = false;
    TIN_RESWAP_AROUND(PT, LD, IX, IY, kReinsertTol, WT, WNB, nW, kWork, -inner(i));
    if (nW < 0) {
      status = 1;
      return;
    }
  }
  if (plain || !settled) TIN_CAVITY_SWAP(WT, WNB, nW, PT, LD, IX, IY, st);
  if (st != 0 || n1 + nW != ncav) {
    status = 1;
    return;
  }

  // A vertex within rounding of a-b can leave a refilled triangle flat or
  // turned over: such a refill is refused.
  auto clockwise = [&](const Mat<i32>& w, i32 i) {
    return forced_clockwise(pt, w(1, i), w(2, i), w(3, i));
  };
  for (i32 i = 1; i <= n1; ++i)
    if (!clockwise(side1, i)) {
      status = 1;
      return;
    }
  for (i32 i = 1; i <= nW; ++i)
    if (!clockwise(wt, i)) {
      status = 1;
      return;
    }

  // Both sides in one list, cav(i) to take column i.
  for (i32 i = 1; i <= nW; ++i)
    for (i32 k = 1; k <= 3; ++k) side1(k, n1 + i) = wt(k, i);

  // Where the table is folded over itself beside a-b (a turned triangle next
  // to the cavity), the outline can wind round a triangle outside the
  // cavity, and a new triangle then holds an edge the same way as a triangle
  // around it, where no cavity triangle held it so: the two would lie over
  // each other, the edge held three times and its links broken. Such a
  // refill is refused. (An edge a broken table held so already, in the
  // cavity and around it, is no new overlap.) The index tells where to look.
  EdgeIndex index;
  bool suspect = false, overlap = false;
  const bool indexed = !plain && index.build(T, g_outer, nO, g_cavity, ncav, g_side1, suspect);
  if (!indexed || suspect)
    for (i32 i = 1; i <= ncav && !overlap; ++i)
      for (i32 k = 1; k <= 3 && !overlap; ++k) {
        const i32 u = side1(slot_next(k), i), w = side1(slot_prev(k), i);
        i32 which = 0, f = 0;
        TIN_FIND_EDGE_IN(w, u, T, g_outer, nO, which, f);
        if (f == 0) continue;
        TIN_FIND_EDGE_IN(w, u, T, g_cavity, ncav, which, f);  // T still as it was
        overlap = f == 0;
      }
  if (overlap) {
    status = 1;
    return;
  }

  // Write both sides over the cavity triangles.
  if (watch != nullptr) watch->rewriting(T, NB, g_cavity, ncav);
  if (counts != nullptr) counts->add(T, g_cavity, ncav, -1);
  for (i32 i = 1; i <= ncav; ++i)
    for (i32 k = 1; k <= 3; ++k) t3(k, cav(i)) = side1(k, i);
  if (counts != nullptr) counts->add(T, g_cavity, ncav, 1);

  // 7. Relink every edge of the new triangles: first to the triangles around
  // the cavity, then among themselves.
  for (i32 i = 1; i <= ncav; ++i) {
    const i32 e = cav(i);
    for (i32 k = 1; k <= 3; ++k) {
      const i32 u = t3(slot_next(k), e);
      const i32 w = t3(slot_prev(k), e);
      i32 which = 0, f = 0;
      if (indexed) {
        index.find(w, u, f, which);
      } else {
        TIN_FIND_EDGE_IN(u, w, T, g_outer, nO, which, f);
        if (f == 0) TIN_FIND_EDGE_IN(u, w, T, g_cavity, ncav, which, f);
      }
      nb(k, e) = f;
      if (f != 0) nb(which, f) = e;
    }
  }
}

// The second way of forcing a-b through the cavity TL(1..nT) (crossed in
// order from a, so consecutive triangles share the crossed edges): the
// diagonals inside it are swapped until a-b is an edge (TIN_WALK_SEGMENT),
// then every edge inside the cavity but a-b is swapped while the swap test
// asks for it, which leaves each side of a-b as Delaunay as its border
// allows; the links are renewed around the cavity. The triangle numbers are
// those of the cavity. false, with the TIN as it was, when the cavity's
// links do not agree with T (a link below 0 included), it lists a number
// below 1 or a deleted triangle, the swaps cannot make a-b an edge or they
// would leave a triangle that is not clockwise.
bool force_by_swaps(i32* T, i32* NB, i32 a, i32 b, const f64* PT, i32 LD, i32 IX, i32 IY,
                    const i32* TL, i32 nT) {
  if (nT < 2 || nT > kWork) return false;
  const Mat<i32> t3(T, 3, kUnknownCount);
  const Mat<i32> nb(NB, 3, kUnknownCount);
  const PointView<const f64> pt(PT, LD, IX, IY);
  const Vec<const i32> tl(TL, nT);
  // The cavity's neighbours outside it, the links checked both ways.
  i32 nO = 0;
  for (i32 i = 1; i <= nT; ++i) {
    const i32 c = tl(i);
    if (c < 1) return false;  // no triangle
    for (i32 j = 1; j < i; ++j)
      if (tl(j) == c) return false;  // a triangle listed twice
    // A deleted triangle (a vertex below 1) names no points to swap with.
    if (t3(1, c) < 1 || t3(2, c) < 1 || t3(3, c) < 1) return false;
    for (i32 k = 1; k <= 3; ++k) {
      const i32 u = nb(k, c);
      if (u == 0) continue;
      if (u < 1) return false;  // a link to no triangle
      const i32 p = t3(slot_next(k), c), q = t3(slot_prev(k), c);
      const i32 j = slot_of(Mat<const i32>(T, 3, kUnknownCount), u, q);
      if (j == 0 || t3(slot_next(j), u) != p || nb(slot_prev(j), u) != c) return false;
      bool inner = false;
      for (i32 m = 1; m <= nT && !inner; ++m) inner = tl(m) == u;
      if (!inner) g_outer[nO++] = u;  // nO < 3 * nT <= 3 * kWork
    }
  }
  // The crossed edges, as the triangle the segment leaves holds them.
  static i32 edges[2 * kWork];
  const Mat<i32> e2(edges, 2, kWork);
  i32 ne = 0;
  for (i32 i = 1; i < nT; ++i) {
    const i32 c = tl(i), d = tl(i + 1);
    i32 k = 0;
    for (i32 s = 1; s <= 3 && k == 0; ++s)
      if (nb(s, c) == d) k = s;
    if (k == 0) return false;
    ++ne;
    e2(1, ne) = t3(slot_next(k), c);
    e2(2, ne) = t3(slot_prev(k), c);
  }
  const Mat<i32> keep(g_side1, 3, kWork);
  for (i32 i = 1; i <= nT; ++i)
    for (i32 k = 1; k <= 3; ++k) keep(k, i) = t3(k, tl(i));
  auto restore = [&]() {
    for (i32 i = 1; i <= nT; ++i)
      for (i32 k = 1; k <= 3; ++k) t3(k, tl(i)) = keep(k, i);
  };
  if (TIN_WALK_SEGMENT(T, a, b, PT, LD, IX, IY, edges, ne, TL, nT, kSwapTol) != 0) {
    restore();
    return false;
  }
  // Swaps inside the cavity until none is asked for (a bounded number of
  // passes; each swap makes the pair of triangles more nearly equiangular).
  const i32 passes = 4 * nT + 16;
  for (i32 pass = 0; pass < passes; ++pass) {
    bool swapped = false;
    for (i32 i = 1; i <= nT; ++i) {
      const i32 t = tl(i);
      for (i32 k = 1; k <= 3; ++k) {
        const i32 e = t3(k, t), s1 = t3(slot_next(k), t), d1 = t3(slot_prev(k), t);
        if ((s1 == a && d1 == b) || (s1 == b && d1 == a)) continue;
        i32 j = 0, u = 0;
        TIN_FIND_EDGE_IN(s1, d1, T, TL, nT, j, u);
        if (u == 0) continue;
        const i32 f = t3(j, u);
        i32 swap = 0;
        TIN_SWAP_TEST(pt.x(e), pt.y(e), pt.x(s1), pt.y(s1), pt.x(d1), pt.y(d1), pt.x(f), pt.y(f),
                      swap);
        if (swap == 0) continue;
        t3(slot_next(k), t) = f;  // t = (e, f, d)
        t3(slot_next(j), u) = e;  // u = (f, e, s)
        swapped = true;
      }
    }
    if (!swapped) break;
  }
  // The swap walk also ends with 0 when its list of crossed edges runs out
  // without a-b made: a new diagonal that meets a-b only within the walk's
  // tolerance, or at a or b, is taken off the list. Beside a vertex a few
  // rounding steps from a or b (or just beyond the tolerance from a-b) a-b
  // can then still be no edge after the swaps above, and the forcing has
  // failed.
  {
    const Mat<const i32> tc(T, 3, kUnknownCount);
    bool made = false;
    for (i32 i = 1; i <= nT && !made; ++i)
      made = slot_of(tc, tl(i), a) != 0 && slot_of(tc, tl(i), b) != 0;
    if (!made) {
      restore();
      return false;
    }
  }
  // A vertex within rounding of a-b can leave a swapped pair turned over;
  // such a forcing is refused.
  for (i32 i = 1; i <= nT; ++i) {
    const i32 c = tl(i);
    if (!forced_clockwise(pt, t3(1, c), t3(2, c), t3(3, c))) {
      restore();
      return false;
    }
  }
  // On a table folded over itself beside a-b, a swapped triangle can hold an
  // edge the same way as a triangle around the cavity, lying over it (the
  // edge held three times, the links broken): refused as well.
  // (An edge the cavity held so before is no new overlap.)
  for (i32 i = 1; i <= nT; ++i) {
    const i32 c = tl(i);
    for (i32 k = 1; k <= 3; ++k) {
      const i32 u = t3(slot_next(k), c), w = t3(slot_prev(k), c);
      i32 which = 0, f = 0;
      TIN_FIND_EDGE_IN(w, u, T, g_outer, nO, which, f);
      if (f == 0) continue;
      bool held = false;
      for (i32 m = 1; m <= nT && !held; ++m)
        for (i32 j = 1; j <= 3 && !held; ++j)
          held = keep(slot_next(j), m) == u && keep(slot_prev(j), m) == w;
      if (!held) {
        restore();
        return false;
      }
    }
  }
  // Links: each edge of a cavity triangle to the triangle of the cavity or
  // around it that holds it the other way round, and back.
  for (i32 i = 1; i <= nT; ++i) {
    const i32 c = tl(i);
    for (i32 k = 1; k <= 3; ++k) {
      const i32 p = t3(slot_next(k), c), q = t3(slot_prev(k), c);
      i32 which = 0, f = 0;
      TIN_FIND_EDGE_IN(p, q, T, TL, nT, which, f);
      if (f == 0) TIN_FIND_EDGE_IN(p, q, T, g_outer, nO, which, f);
      nb(k, c) = f;
      if (f != 0) nb(which, f) = c;
    }
  }
  return true;
}

}  // namespace

// A cavity whose refill fails (an inner vertex closer to a-b than the
// refill's location tolerance, or an outline that touches itself where the
// segment runs past a vertex on one side twice) is forced by swaps instead,
// which gives the same constrained triangulation of its two sides.
void TIN_INSERT_BREAKLINE(i32* T, i32* NB, i32 a, i32 b, const f64* PT, i32 LD, i32 IX, i32 IY,
                          i32* TL, i32& nT, i32* WT, i32* WNB, i32* R, i32* R2, i32& status) {
  detail::insert_breakline_watched(T, NB, a, b, PT, LD, IX, IY, TL, nT, WT, WNB, R, R2, status,
                                   nullptr);
}

void detail::insert_breakline_watched(i32* T, i32* NB, i32 a, i32 b, const f64* PT, i32 LD, i32 IX,
                                      i32 IY, i32* TL, i32& nT, i32* WT, i32* WNB, i32* R, i32* R2,
                                      i32& status, CavityWatch* watch) {
  refill_cavity(T, NB, a, b, PT, LD, IX, IY, TL, nT, WT, WNB, R, R2, status, false, nullptr, watch);
  if (status != 0 && force_by_swaps(T, NB, a, b, PT, LD, IX, IY, TL, nT)) status = 0;
}

void detail::insert_breakline_counted(i32* T, i32* NB, i32 a, i32 b, const f64* PT, i32 LD, i32 IX,
                                      i32 IY, i32* TL, i32& nT, i32* WT, i32* WNB, i32* R, i32* R2,
                                      i32& status, const VertexCounts& counts,
                                      CavityWatch* watch) {
  refill_cavity(T, NB, a, b, PT, LD, IX, IY, TL, nT, WT, WNB, R, R2, status, false, &counts,
                watch);
  if (status == 0) return;
  // The swaps write the cavity's triangles TL(1..nT) only (and put them
  // back when they fail).
  counts.add(T, TL, nT, -1);
  if (force_by_swaps(T, NB, a, b, PT, LD, IX, IY, TL, nT)) status = 0;
  counts.add(T, TL, nT, 1);
}

void TIN_INSERT_BREAKLINE_plain(i32* T, i32* NB, i32 a, i32 b, const f64* PT, i32 LD, i32 IX,
                                i32 IY, i32* TL, i32& nT, i32* WT, i32* WNB, i32* R, i32* R2,
                                i32& status) {
  refill_cavity(T, NB, a, b, PT, LD, IX, IY, TL, nT, WT, WNB, R, R2, status, true);
  if (status != 0 && force_by_swaps(T, NB, a, b, PT, LD, IX, IY, TL, nT)) status = 0;
}

void TIN_CAVITY_CHECK(const i32* NB, const i32* TL, i32 nT, i32* O, i32& nO, i32 cap, i32& status) {
  status = 0;
  nO = 0;
  if (nT <= 0) return;
  const Mat<const i32> nb(NB, 3, kUnknownCount);
  const Vec<const i32> tl(TL, nT);
  const Vec<i32> o(O, cap > 0 ? cap : 1);
  for (i32 i = 1; i <= nT; ++i) {
    for (i32 k = 1; k <= 3; ++k) {
      const i32 u = nb(k, tl(i));
      if (u == 0) continue;
      bool in = false;
      for (i32 j = 1; j <= nT && !in; ++j) in = tl(j) == u;
      if (in) continue;
      if (nO >= cap) {
        status = 1;
        return;
      }
      o(++nO) = u;
    }
  }
}

void TIN_CAVITY_RINGS(const f64* PT, i32 LD, i32 IX, i32 IY, const i32* T, i32* TL, i32& nT,
                      i32 cap, i32* R, i32& nR, i32 capR, i32* O, i32& nO, i32* parts, i32& status,
                      f64 tol) {
  status = 0;
  i32 flag = 0;
  RING_SPLIT_TOUCHING(R, nR, capR, parts, kCavityParts, flag);
  if (flag != 0) {
    status = 2;
    return;
  }
  i32 np = 0;
  LST_SPLIT_PARTS(R, nR, parts, np, kCavityParts, flag);
  if (flag != 0) {
    status = 2;
    return;
  }
  if (np < 2) return;
  const Mat<const i32> pr(parts, 2, kCavityParts);
  const Mat<const i32> t3(T, 3, kUnknownCount);
  const PointView<const f64> pt(PT, LD, IX, IY);
  const Vec<i32> r(R, capR);
  const Vec<i32> o(O, nO > 0 ? nO : 1);
  const Vec<i32> tl(TL, cap);
  for (i32 p = 1; p <= np; ++p) {
    const i32 first = pr(1, p), last = pr(2, p);
    if (first < 1 || last < first) continue;
    if (RING_AREA(PT, LD, IX, IY, R, first, last) < 0.0) continue;
    // A counter-clockwise loop: a region that the cavity encloses.
    for (i32 i = 1; i <= nO; ++i) {
      const i32 u = o(i);
      if (u < 1) continue;  // no triangle (a link below 0 on a broken table)
      const i32 v1 = t3(1, u), v2 = t3(2, u), v3 = t3(3, u);
      const f64 cx = (pt.x(v1) + pt.x(v2) + pt.x(v3)) / 3.0;
      const f64 cy = (pt.y(v1) + pt.y(v2) + pt.y(v3)) / 3.0;
      if (PIP_RING_ALT(R, first, last, PT, LD, IX, IY, cx, cy, tol) != 1) continue;
      o(i) = 0;
      bool listed = false;  // a triangle may stand in O more than once
      for (i32 j = 1; j <= nT && !listed; ++j) listed = tl(j) == u;
      if (listed) continue;
      if (nT >= cap) {
        status = 1;
        return;
      }
      tl(++nT) = u;
    }
    for (i32 i = first; i <= last; ++i) r(i) = 0;
  }
  TIN_LIST_DROP_ZEROS(R, nR);
  TIN_LIST_DROP_ZEROS(O, nO);
}

namespace {

// The first places of a and b in R(1..nR) (both twins of TIN_CAVITY_SIDE
// start so): false, with status 2, where the list is shorter than two or
// either is missing.
bool cavity_side_places(const i32* R, i32 nR, i32 a, i32 b, i32& ia, i32& ib, i32& pos,
                        i32& status) {
  status = 0;
  pos = 0;
  if (nR < 2) {
    status = 2;
    return false;
  }
  const Vec<const i32> r(R, nR);
  for (i32 i = 1; i <= nR; ++i) {
    if (ia == 0 && r(i) == a) ia = i;
    if (ib == 0 && r(i) == b) ib = i;
  }
  if (ia == 0 || ib == 0) {
    status = 2;
    return false;
  }
  return true;
}

}  // namespace

void TIN_CAVITY_SIDE(i32* R, i32 nR, i32 a, i32 b, i32& pos, i32& status) {
  i32 ia = 0, ib = 0;
  if (!cavity_side_places(R, nR, a, b, ia, ib, pos, status)) return;
  const Vec<i32> r(R, nR);
  // After the turn the list reads R(ia..nR) then R(1..ia-1): b's first
  // place is its first from ia on, else ib in the second part.
  i32 ib_on = ib >= ia ? ib : 0;
  for (i32 i = ia; i <= nR && ib_on == 0; ++i)
    if (r(i) == b) ib_on = i;
  // Turned in one move: the ia - 1 entries before a go last in their order,
  // as turning one place at a time ia - 1 times leaves them.
  constexpr i32 kHeld = 64;
  const i32 head = ia - 1;
  if (head > kHeld) {
    std::rotate(r.at(1), r.at(ia), r.at(nR + 1));
  } else if (head > 0) {
    i32 held[kHeld];
    for (i32 i = 1; i <= head; ++i) held[i - 1] = r(i);
    for (i32 i = ia; i <= nR; ++i) r(i - head) = r(i);
    for (i32 i = 1; i <= head; ++i) r(nR - head + i) = held[i - 1];
  }
  pos = ib_on != 0 ? ib_on - head : ib + (nR - head);
}

void TIN_CAVITY_SIDE_plain(i32* R, i32 nR, i32 a, i32 b, i32& pos, i32& status) {
  i32 ia = 0, ib = 0;
  if (!cavity_side_places(R, nR, a, b, ia, ib, pos, status)) return;
  const Vec<i32> r(R, nR);
  for (i32 step = 1; step < ia; ++step) {
    const i32 head = r(1);
    for (i32 i = 1; i < nR; ++i) r(i) = r(i + 1);
    r(nR) = head;
  }
  for (i32 i = 1; i <= nR; ++i) {
    if (r(i) == b) {
      pos = i;
      break;
    }
  }
}

void TIN_CAVITY_COPY(const i32* R, i32 nR, i32* R2) {
  if (nR <= 0) return;
  const Vec<const i32> r(R, nR);
  const Vec<i32> r2(R2, nR);
  for (i32 i = 1; i <= nR; ++i) r2(i) = r(i);
}

void TIN_CAVITY_ORDER(const f64* PT, i32 LD, i32 IX, i32 IY, const i32* WT, i32 nW, const i32* R2,
                      i32 nR, i32 pos, i32* V, i32& nV, i32 cap) {
  nV = 0;
  if (nW <= 0 || cap <= 0) return;
  const Mat<const i32> wt(WT, 3, nW);
  const Vec<const i32> r2(R2, nR > 0 ? nR : 1);
  const Vec<i32> v(V, cap);
  for (i32 t = 1; t <= nW; ++t) {
    for (i32 k = 1; k <= 3; ++k) {
      const i32 p = wt(k, t);
      bool seen = false;
      for (i32 i = 1; i <= nR && !seen; ++i) seen = r2(i) == p;
      for (i32 i = 1; i <= nV && !seen; ++i) seen = std::abs(v(i)) == p;
      if (seen) continue;
      if (nV >= cap) break;
      v(++nV) = p;
    }
  }
  if (nV == 0 || nR < 1 || pos < 1 || pos > nR) return;
  const PointView<const f64> pt(PT, LD, IX, IY);
  const i32 a = r2(1), b = r2(pos);
  f64 k = 0.0, q = 0.0;
  PLN_LINE_KB(pt.x(a), pt.y(a), pt.x(b), pt.y(b), k, q);
  for (i32 i = 1; i <= nV; ++i) {
    const i32 p = v(i);
    if (PLN_SIDE_OF_SEG(pt.x(a), pt.y(a), pt.x(b), pt.y(b), k, q, pt.x(p), pt.y(p), kSideTol) != 0)
      v(i) = -p;
  }
}

void TIN_CAVITY_FILL(const f64* PT, i32 LD, i32 IX, i32 IY, i32* R, i32 nR, i32 pos, i32* WT,
                     i32* WNB, i32& nW, i32 cap, i32& status) {
  bool settled = false;
  cavity_fill(PT, LD, IX, IY, R, nR, pos, WT, WNB, nW, cap, status, settled, false);
}

// Cuts the polygon R(1..n) (closed by R(n) -> R(1), which stay) into ears.
// A corner is cut when it turns clockwise or is flat within 0.001 of area,
// and no other vertex of the polygon lies in or on its triangle (a cut over
// such a vertex would overlap the triangles around it). Clockwise corners
// that are not flat go first, so that flat triangles arise only where
// nothing else can be cut. status 1 when WT is full or no corner can be cut
// (the polygon is not a simple clockwise one).
void TIN_CAVITY_EAR_CLIP(const f64* PT, i32 LD, i32 IX, i32 IY, i32* R, i32& nR, i32& n, i32* WT,
                         i32& nW, i32 cap, i32& status) {
  ear_clip(PT, LD, IX, IY, R, nR, n, WT, nW, cap, status, nullptr, true);
}

void TIN_CAVITY_EAR_CLIP_plain(const f64* PT, i32 LD, i32 IX, i32 IY, i32* R, i32& nR, i32& n,
                               i32* WT, i32& nW, i32 cap, i32& status) {
  ear_clip(PT, LD, IX, IY, R, nR, n, WT, nW, cap, status, nullptr, false);
}

void TIN_CAVITY_EAR_CLIP_LINKED(const f64* PT, i32 LD, i32 IX, i32 IY, i32* R, i32& nR, i32& n,
                                i32* WT, i32* WNB, i32& nW, i32 cap, i32& status, bool& linked) {
  linked = nW == 0 && n <= nR && n <= kWork && distinct_vertices(R, std::max(n, 0));
  ear_clip(PT, LD, IX, IY, R, nR, n, WT, nW, cap, status, linked ? WNB : nullptr, true);
}

void TIN_CAVITY_EMIT_TRIANGLE(i32* WT, i32& nW, i32 cap, i32* R, i32& nR, i32 r, i32& status) {
  status = 0;
  if (nW >= cap) {
    status = 1;
    return;
  }
  const Vec<i32> rr(R, nR);
  const Mat<i32> wt(WT, 3, cap);
  ++nW;
  wt(1, nW) = rr(r - 1);
  wt(2, nW) = rr(r);
  wt(3, nW) = rr(r + 1);
  LST_DELETE_ROW(R, 1, nR, r);
}

void TIN_CAVITY_SWAP(i32* WT, i32* WNB, i32 nW, const f64* PT, i32 LD, i32 IX, i32 IY,
                     i32& status) {
  status = 0;
  if (nW <= 0) return;
  const Mat<i32> wt(WT, 3, nW);
  for (i32 i = 1; i <= nW && status == 0; ++i) {
    for (i32 k = 1; k <= 3 && status == 0; ++k) {
      const i32 v = wt(k, i);
      if (v < 0) continue;
      i32 flag = 0;
      TIN_CAVITY_LEGALISE(i, v, WT, WNB, PT, LD, IX, IY, flag);
      wt(k, i) = -wt(k, i);
      status = flag;
    }
  }
  for (i32 i = 1; i <= nW; ++i)
    for (i32 k = 1; k <= 3; ++k) wt(k, i) = std::abs(wt(k, i));
}

void TIN_CAVITY_LEGALISE(i32 t, i32 v, i32* WT, i32* WNB, const f64* PT, i32 LD, i32 IX, i32 IY,
                         i32& flag) {
  flag = 0;
  const Mat<const i32> wt(WT, 3, kUnknownCount);
  const Mat<const i32> wnb(WNB, 3, kUnknownCount);
  const Vec<i32> queue(g_queue, kLegaliseQueue);
  const i32 av = std::abs(v);
  queue(1) = t;
  i32 head = 1;
  i32 tail = 1;
  while (head <= tail) {
    const i32 u = queue(head);
    i32 j = 0;
    for (i32 k = 1; k <= 3; ++k) {
      if (std::abs(wt(k, u)) == av) {
        j = k;
        break;
      }
    }
    if (j == 0) {
      flag = 1;
      return;
    }
    const i32 w = wnb(j, u);
    i32 result = 0;
    if (w != 0) TIN_SWAP_IF_NEEDED_B(u, w, PT, LD, IX, IY, WT, WNB, result);
    if (w != 0 && result != 0) {
      if (tail + 1 > kLegaliseQueue) {
        flag = 2;
        return;
      }
      queue(++tail) = w;
      continue;
    }
    ++head;
  }
}

void TIN_LIST_DROP_ZEROS(i32* L, i32& n) {
  if (n <= 0) return;
  const Vec<i32> l(L, n);
  i32 m = 0;
  for (i32 i = 1; i <= n; ++i)
    if (l(i) != 0) l(++m) = l(i);
  n = m;
}

}  // namespace tarvik
