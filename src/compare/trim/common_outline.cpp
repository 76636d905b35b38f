// Common area of two surfaces by the intersection of their outlines.
#include "compare/trim/common_outline.hpp"

#include <cmath>

#include "compare/split_turn.hpp"
#include "compare/templates/seam.hpp"
#include "compare/trim/weld.hpp"
#include "overlay/overlay.hpp"
#include "planar/planar.hpp"
#include "tin/tin.hpp"

namespace tarvik {

namespace {

// Work of the breakline forcing of the pieces of one segment.
i32 g_force_e[2 * kSjCorridorCap];
i32 g_force_tl[kSjCorridorCap + 1];
i32 g_force_wt[3 * kSjCorridorCap];
i32 g_force_wnb[3 * kSjCorridorCap];
i32 g_force_r2[kSjCorridorCap];
// The fan of triangles around a segment's start.
i32 g_star[kSjCorridorCap];
// The corridor lists of the forcing.
i32 g_edges[2 * kSjCorridorCap];
i32 g_tris[kSjCorridorCap];

inline i32 iabs(i32 v) { return v < 0 ? -v : v; }

// Appends edge (a, b) and the triangle u beyond it to the corridor lists.
bool push_crossing(i32* EL, i32& ne, i32* TL, i32& nt, i32 a, i32 b, i32 u) {
  if (ne >= kSjCorridorCap || nt >= kSjCorridorCap) return false;
  const Mat<i32> el(EL, 2, kSjCorridorCap);
  const Vec<i32> tl(TL, kSjCorridorCap);
  ++ne;
  el(1, ne) = a;
  el(2, ne) = b;
  tl(++nt) = u;
  return true;
}

// Sorts the point columns first..last of the table along the segment P-Q:
// by y when the segment is steeper than 45 degrees, else by x, ascending
// when Q lies on the larger side of P on that axis.
void sort_along_segment(f64* PT, i32 LD, i32 IX, i32 IY, i32 first, i32 last, f64 xp, f64 yp,
                        f64 xq, f64 yq) {
  if (last <= first) return;
  const Mat<f64> pt(PT, LD, last);
  const bool by_y = std::fabs(yq - yp) > std::fabs(xq - xp);
  const i32 key = by_y ? IY : IX;
  const bool ascending = by_y ? yq > yp : xq > xp;
  // Insertion sort of the columns (at most 500 of them), stable.
  for (i32 j = first + 1; j <= last; ++j) {
    for (i32 i = j; i > first; --i) {
      const f64 a = pt(key, i - 1), b = pt(key, i);
      const bool swap = ascending ? b < a : b > a;
      if (!swap) break;
      for (i32 r = 1; r <= LD; ++r) {
        const f64 t = pt(r, i);
        pt(r, i) = pt(r, i - 1);
        pt(r, i - 1) = t;
      }
    }
  }
}

// Splits and forces the segment at L(k)-L(k+1) whose corridor holds ne
// crossed edges and nt triangles.
i32 force_outline_edges(i32* T, i32* NB, i32& NT, i32 NTMAX, f64* PT, i32 LD, i32 IX, i32 IY,
                        i32 IZ, i32& N, i32 NMAX, i32* L, i32& count, i32 cap, i32* EL, i32 ne,
                        i32* TL, i32 nt, i32& k, f64 tol) {
  if (N > NMAX - ne) return 1;
  if (NT > NTMAX - 2 * nt) return 2;
  if (3 * nt > kSjCorridorCap) return 3;
  const PointView<f64> p(PT, LD, IX, IY, IZ);
  const Vec<i32> l(L, cap);
  const Mat<const i32> el(EL, 2, kSjCorridorCap);
  const Vec<i32> tl(TL, kSjCorridorCap);
  const i32 P = l(k), Q = l(k + 1);
  const f64 xp = p.x(P), yp = p.y(P), xq = p.x(Q), yq = p.y(Q);
  f64 kpq = 0.0, bpq = 0.0;
  PLN_LINE_KB(xp, yp, xq, yq, kpq, bpq);
  const i32 n0 = N;
  for (i32 i = 1; i <= ne; ++i) {
    const i32 m = el(1, i), r = el(2, i);
    f64 kmr = 0.0, bmr = 0.0, x = 0.0, y = 0.0;
    i32 code = 0;
    PLN_LINE_KB(p.x(m), p.y(m), p.x(r), p.y(r), kmr, bmr);
    OVL_SEG_SEG(xp, yp, xq, yq, kpq, bpq, p.x(m), p.y(m), p.x(r), p.y(r), kmr, bmr, tol, code, x,
                y);
    // The walk found the edge crossed; a meet the relation does not confirm
    // adds no point.
    if (code == 0) continue;
    ++N;
    p.x(N) = x;
    p.y(N) = y;
    if (IZ > 0) p.z(N) = PLN_INTERP_Z(p.x(m), p.y(m), p.z(m), p.x(r), p.y(r), p.z(r), x, y);
  }
  sort_along_segment(PT, LD, IX, IY, n0 + 1, N, xp, yp, xq, yq);
  // Each new point goes into the first corridor triangle that holds it; the
  // triangles its insertion creates join the corridor for the later points.
  // Among the slivers of a fan a point on a crossed edge can lie beyond the
  // far side of the sliver across it: it then goes where it turns no
  // triangle over, or stays out (its pieces are then not forced, which the
  // caller reports).
  for (i32 v = n0 + 1; v <= N; ++v) {
    for (i32 j = 1; j <= nt; ++j) {
      const i32 t = tl(j);
      const i32 code = TIN_TEST_POINT_IN_TRIANGLE(PT, LD, IX, IY, T, t, p.x(v), p.y(v), tol);
      if (code == 0) continue;
      const i32 nt0 = NT;
      const i32 asked = code == 7 ? 0 : code - 3;
      i32 done = 0, at = t, slot = asked;
      if (code >= 4) {
        const Mat<i32> tt(T, 3, NT), nb(NB, 3, NT);
        if (!detail::keep_turn_place(p, tt, nb, NT, t, asked, v, at, slot)) break;
      }
      if (at == t && slot == asked) {
        TIN_ADD_POINT_Z(PT, LD, IX, IY, IZ, tol, T, NB, NT, NTMAX, v, t, done, kNoValue);
      } else if (slot == 0) {
        i32 three[3] = {0, 0, 0};
        TIN_SPLIT_TRIANGLE(T, NT, NB, at, v, NTMAX, three);
      } else {
        i32 touched[4] = {0, 0, 0, 0}, n = 0;
        TIN_SPLIT_EDGE(at, slot, v, T, NB, NT, NTMAX, touched, n);
      }
      if (NT < 0) {
        NT = nt0;
        return 1;
      }
      for (i32 u = nt0 + 1; u <= NT && nt < kSjCorridorCap; ++u) tl(++nt) = u;
      break;
    }
  }
  const i32 added = N - n0;
  if (count > cap - added) return 4;
  for (i32 i = 1; i <= added; ++i) {
    LST_INSERT_ROW(L, 1, count, k + i);
    l(k + i) = n0 + i;
  }
  i32 st = 0;
  TIN_ADD_BREAKLINES(T, NB, NT, PT, LD, IX, IY, L, k, k + added + 1, g_force_e, g_force_tl,
                     kSjCorridorCap, st, g_force_wt, g_force_wnb, g_force_r2);
  k = k + added + 1;
  return 0;
}

}  // namespace

void SJ_TRIANGLE_VERTEX_SLOT(const i32* T, i32 t, i32 v, i32& slot, i32& m, i32& r) {
  const Mat<const i32> tt(T, 3, t);
  slot = m = r = 0;
  for (i32 k = 1; k <= 3; ++k) {
    if (iabs(tt(k, t)) != v) continue;
    slot = k;
    m = iabs(tt(k % 3 + 1, t));
    r = iabs(tt((k + 1) % 3 + 1, t));
    return;
  }
}

void SJ_SEGMENT_CROSSINGS(const i32* T, const i32* NB, i32 NT, const f64* PT, i32 LD, i32 IX,
                          i32 IY, i32 P, i32 Q, i32* EL, i32& ne, i32* TL, i32& nt, i32& status) {
  status = 0;
  ne = nt = 0;
  const PointView<const f64> p(PT, LD, IX, IY);
  const Mat<const i32> t(T, 3, NT);
  const Mat<const i32> nb(NB, 3, NT);
  i32 ns = 0;
  // A star larger than the work list is a full corridor: the list then holds
  // a walk cut short, which may end in a marked (negative) link.
  if (TIN_STAR_OF_VERTEX(T, NB, NT, P, g_star, ns, kSjCorridorCap) == -1) {
    status = 1;
    return;
  }
  const f64 xp = p.x(P), yp = p.y(P), xq = p.x(Q), yq = p.y(Q);
  i32 cur = 0, a = 0, b = 0;
  for (i32 i = 1; i <= ns; ++i) {
    const i32 s = g_star[i - 1];
    if (s < 1 || s > NT) continue;
    i32 slot = 0, m = 0, r = 0;
    SJ_TRIANGLE_VERTEX_SLOT(T, s, P, slot, m, r);
    if (slot == 0) continue;
    if (m == Q || r == Q) return;  // already an edge
    if (TIN_SEGS_CROSS(p.x(m), p.y(m), p.x(r), p.y(r), xp, yp, xq, yq) != 1) continue;
    const i32 u = iabs(nb(slot, s));
    if (u == 0) {
      status = 2;
      return;
    }
    push_crossing(EL, ne, TL, nt, m, r, s);
    if (nt >= kSjCorridorCap) {
      status = 1;
      return;
    }
    Vec<i32>(TL, kSjCorridorCap)(++nt) = u;
    cur = u;
    a = m;
    b = r;
    break;
  }
  if (cur == 0) return;
  // Through the triangle entered across (a, b) to the edge of it that the
  // segment leaves by, until Q is reached; at most one step per list entry.
  for (i32 step = 0; step < kSjCorridorCap; ++step) {
    i32 sa = 0, m1 = 0, m2 = 0;
    SJ_TRIANGLE_VERTEX_SLOT(T, cur, a, sa, m1, m2);
    i32 sb = 0, w1 = 0, w2 = 0;
    SJ_TRIANGLE_VERTEX_SLOT(T, cur, b, sb, w1, w2);
    if (sa == 0 || sb == 0) return;
    const i32 sw = 6 - sa - sb;
    const i32 w = iabs(t(sw, cur));
    if (w == Q) return;
    // The edge opposite a (b-w) first, then the one opposite b (a-w).
    i32 na = 0, nbv = 0, opp = 0;
    if (TIN_SEGS_CROSS(p.x(b), p.y(b), p.x(w), p.y(w), xp, yp, xq, yq) == 1) {
      na = b;
      nbv = w;
      opp = sa;
    } else if (TIN_SEGS_CROSS(p.x(a), p.y(a), p.x(w), p.y(w), xp, yp, xq, yq) == 1) {
      na = a;
      nbv = w;
      opp = sb;
    } else {
      return;
    }
    const i32 u = iabs(nb(opp, cur));
    if (u == 0) {
      status = 2;
      return;
    }
    if (!push_crossing(EL, ne, TL, nt, na, nbv, u)) {
      status = 1;
      return;
    }
    cur = u;
    a = na;
    b = nbv;
  }
  status = 1;
}

i32 SJ_FORCE_COMMON_OUTLINE(i32* T, i32* NB, i32& NT, i32 NTMAX, f64* PT, i32 LD, i32 IX, i32 IY,
                            i32 IZ, i32& N, i32 NMAX, i32* L, i32& count, i32 cap, i32* EL, i32* TL,
                            f64 tol) {
  if (count < 2) return 0;
  i32 k = 1, status = 0;
  // k only moves forward and the list grows only by the crossing points,
  // which the point capacity bounds.
  while (status == 0 && k < count) {
    const Vec<i32> l(L, cap);
    const i32 P = l(k), Q = l(k + 1);
    if (P <= 0 || Q <= 0 || P == Q) {
      ++k;
      continue;
    }
    i32 ne = 0, nt = 0;
    SJ_SEGMENT_CROSSINGS(T, NB, NT, PT, LD, IX, IY, P, Q, EL, ne, TL, nt, status);
    if (status != 0) break;
    if (ne > 0) {
      status = force_outline_edges(T, NB, NT, NTMAX, PT, LD, IX, IY, IZ, N, NMAX, L, count, cap, EL,
                                   ne, TL, nt, k, tol);
    } else {
      ++k;
    }
  }
  return status;
}

void SJ_INSERT_CONTOUR_VERTICES(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32 N, i8* MK, i32* T,
                                i32* NB, i32& NT, i32 NTMAX, const i32* L, i32 count, i32& status,
                                f64 tol, f64 novalue) {
  TIN_ADD_LIST_POINTS_KEEP_COUNT(PT, LD, IX, IY, IZ, N, MK, T, NB, NT, NTMAX, L, count, status, tol,
                                 novalue, 0);
}

void SJ_CLIP_BY_COMMON_OUTLINE(const f64* PX, i32 LDX, i32 IXX, i32 IYX, i32* OX, i32& NOX,
                               i32 CAPOX, f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32& N, i32 NMAX,
                               i8* MK, i32* T, i32* NB, i32& NT, i32 NTMAX, i32* OY, i32& NOY,
                               i32 CAPOY, i32* R, i32& NR, i32 CAPR, i32* W, i32 WCAP, i32& status,
                               f64 novalue, f64 tol) {
  status = 0;
  NR = 0;
  i32 st = 0;
  SJ_MAP_CONTOUR_POINTS_B(PX, LDX, IXX, IYX, 0, OX, NOX, PT, LD, IX, IY, IZ, N, NMAX, MK, R, NR,
                          CAPR, st, tol, novalue);
  if (st != 0) {
    status = st == 1 ? 1 : 3;
    return;
  }
  // The translation has one entry per entry of X's outline, so it fits.
  const Vec<i32> ox(OX, CAPOX);
  const Vec<i32> r(R, CAPR);
  for (i32 i = 1; i <= NR; ++i) ox(i) = r(i);
  NOX = NR;
  NR = 0;
  const i32 m = N;
  st = CB_OVERLAY_S(PT, LD, IX, IY, N, NMAX, OY, NOY, CAPOY, OX, NOX, CAPOX, R, NR, CAPR, tol, W,
                    WCAP);
  if (st != 0) {
    constexpr i32 kMap[6] = {0, 5, 4, 1, 3, 6};
    status = st >= 1 && st <= 5 ? kMap[st] : 6;
    return;
  }
  if (NR == 0) {
    // Nothing in common: the surface keeps no triangle, matching its empty
    // outline.
    NT = 0;
    return;
  }
  if (IZ > 0) {
    const PointView<f64> p(PT, LD, IX, IY, IZ);
    for (i32 v = m + 1; v <= N; ++v) {
      i32 t = 0;
      p.z(v) = TIN_Z_AT(T, NT, PT, LD, IX, IY, IZ, p.x(v), p.y(v), t);
    }
  }
  if (OVL_SPLIT_AT_POINTS(R, NR, CAPR, PT, LD, IX, IY, N, tol) != 0) {
    status = 3;
    return;
  }
  st = 0;
  SJ_INSERT_CONTOUR_VERTICES(PT, LD, IX, IY, IZ, N, MK, T, NB, NT, NTMAX, R, NR, st, tol, novalue);
  // A vertex left out for want of room would leave its segments unforced
  // while the triangles outside are removed.
  if (st != 0) {
    status = 2;
    return;
  }
  st = SJ_FORCE_COMMON_OUTLINE(T, NB, NT, NTMAX, PT, LD, IX, IY, IZ, N, NMAX, R, NR, CAPR, g_edges,
                               g_tris, tol);
  if (st == 1 || st == 2) {
    status = st;
    return;
  }
  if (st == 3) {
    status = 7;
    return;
  }
  status = st;
  // The links are taken afresh from the triangles: the forcing among the
  // slivers of points inserted without swaps does not always keep them. A
  // piece the forcing could not make an edge would leave a triangle across
  // the common outline, kept or dropped whole by its centroid.
  TIN_BUILD_NEIGHBOURS(T, NT, NB);
  if (status == 0 && TPL_SEGMENTS_NOT_EDGES(T, NB, NT, R, NR) != 0) {
    status = 8;
    return;
  }
  PIP_DROP_TRIS_OUTSIDE(PT, LD, IX, IY, T, NB, NT, R, NR);
}

namespace {

// The direction's status as the routine's code; -1 goes on.
i32 direction_code(i32 st) {
  switch (st) {
    case 1:
      return 1;
    case 2:
      return 2;
    case 3:
      return 6;
    case 4:
      return 3;
    case 5:
      return 5;
    case 6:
      return 7;
    case 7:
      return 8;
    case 8:
      return 9;
    default:
      return -1;
  }
}

}  // namespace

i32 SJ_CLIP_TO_COMMON_OUTLINE(f64* PTA, i32 LDA, i32 IXA, i32 IYA, i32 IZA, i32& NA, i32 NMAXA,
                              i32* TA, i32* NBA, i32& NTA, i32 NTMAXA, i32* OLA, i32& NOLA,
                              i32 CAPOLA, f64* PTB, i32 LDB, i32 IXB, i32 IYB, i32 IZB, i32& NB,
                              i32 NMAXB, i8* MK, i32* CA, i32* CB, i32* TB, i32* NBB, i32& NTB,
                              i32 NTMAXB, i32* OLB, i32& NOLB, i32 CAPOLB, f64 tol, i32* R, i32* W,
                              i32 WCAP) {
  const f64 t = tol;
  detail::weld_surface(PTA, LDA, IXA, IYA, TA, NBA, NTA, t);
  if (NTA <= 0) return 0;
  detail::weld_surface(PTB, LDB, IXB, IYB, TB, NBB, NTB, t);
  if (NTB <= 0) return 0;
  // The work array is the pair list of the outline builds: an outline takes
  // no more edges than it has pairs.
  const i32 capB = CAPOLB < WCAP ? CAPOLB : WCAP;
  const i32 capA = CAPOLA < WCAP ? CAPOLA : WCAP;
  if (TIN_BOUNDARY_RINGS(TB, NTB, NBB, OLB, NOLB, capB, W) != 0) return 3;
  if (TIN_BOUNDARY_RINGS(TA, NTA, NBA, OLA, NOLA, capA, W) != 0) return 5;
  const i32 ncA = NOLA, ncB = NOLB;
  for (i32 i = 1; i <= ncA; ++i) Vec<i32>(CA, CAPOLA)(i) = Vec<i32>(OLA, CAPOLA)(i);
  for (i32 i = 1; i <= ncB; ++i) Vec<i32>(CB, CAPOLB)(i) = Vec<i32>(OLB, CAPOLB)(i);

  i32 nr = 0, st = 0;
  i32 nxa = NOLA;
  SJ_CLIP_BY_COMMON_OUTLINE(PTA, LDA, IXA, IYA, OLA, nxa, CAPOLA, PTB, LDB, IXB, IYB, IZB, NB,
                            NMAXB, MK, TB, NBB, NTB, NTMAXB, OLB, NOLB, CAPOLB, R, nr, CAPOLB, W,
                            WCAP, st, kNoValue, t);
  NOLA = nxa;
  i32 code = direction_code(st);
  if (code > 0) return code;
  for (i32 i = 1; i <= nr; ++i) Vec<i32>(OLB, CAPOLB)(i) = Vec<i32>(R, CAPOLB)(i);
  NOLB = nr;

  i32 nxb = ncB, nya = ncA;
  nr = 0;
  SJ_CLIP_BY_COMMON_OUTLINE(PTB, LDB, IXB, IYB, CB, nxb, CAPOLB, PTA, LDA, IXA, IYA, IZA, NA, NMAXA,
                            MK, TA, NBA, NTA, NTMAXA, CA, nya, CAPOLA, R, nr, CAPOLB, W, WCAP, st,
                            kNoValue, t);
  code = direction_code(st);
  if (code > 0) return code;
  // The common outline is written into A's list only when it fits there.
  if (nr > CAPOLA) return 5;
  for (i32 i = 1; i <= nr; ++i) Vec<i32>(OLA, CAPOLA)(i) = Vec<i32>(R, CAPOLB)(i);
  NOLA = nr;
  return 0;
}

}  // namespace tarvik
