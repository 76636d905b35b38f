// Strip surface from facing stretches: rings between the two lines, ear
// clipping, Delaunay swaps, the outline, and the extra lines clipped to it.
#include "surface/strips/rings.hpp"

#include <algorithm>
#include <cmath>

#include "overlay/overlay.hpp"
#include "planar/planar.hpp"
#include "surface/strips/constrained.hpp"
#include "surface/strips/extra_lines.hpp"
#include "surface/strips/prepare.hpp"
#include "surface/strips/strip_lists.hpp"
#include "tin/tin.hpp"

namespace tarvik {

namespace {
// The internal extra list of the variant without extra points.
inline constexpr i32 kNoExtraCapacity = 10;
// Bound of the nearest-vertex searches on squared distances.
constexpr f64 kFarSquared = 1e9;

// Part table of the second line in STP_STRIP_RINGS.
i32 g_ring_parts[2 * kStripRingParts];

// A pair with a 0 at either end adds nothing, so the gap between two parts does not count as
// length. With squared set, the squares of the segment lengths are summed, which favours long
// segments: one segment of 4 gives 16, four segments of 1 give 4, though both are 4 long.
f64 plan_length(const PointView<const f64>& p, const i32* L, i32 n, bool squared) {
  f64 s = 0.0;
  for (i32 i = 1; i < n; ++i) {
    const i32 a = L[i - 1], b = L[i];
    if (a < 1 || b < 1) continue;
    s += squared ? PLN_DIST2(p.x(a), p.y(a), p.x(b), p.y(b))
                 : PLN_DIST(p.x(a), p.y(a), p.x(b), p.y(b));
  }
  return s;
}

// Accumulates (x_i - x_i+1)(y_i + y_i+1 - 2 y0) along a walk of points.
struct AreaWalk {
  // Over a walk that ends where it began, the sum is twice the enclosed area, positive for a
  // counterclockwise walk. The unit square (0,0), (1,0), (1,1), (0,1) gives 2. For such a closed
  // walk y0 cancels out; it only keeps the products small when coordinates are large.
  const PointView<const f64>& p;
  f64 y0;
  i32 prev = 0;
  f64 sum = 0.0;
  void add(i32 v) {
    // Separators are passed over without clearing prev, so the walk jumps straight from one part
    // to the next, unlike plan_length, which leaves the gap out.
    if (v < 1) return;
    if (prev >= 1) sum += (p.x(prev) - p.x(v)) * (p.y(prev) + p.y(v) - 2.0 * y0);
    prev = v;
  }
};

// Position in list(1..n) of the point nearest point v; 0 when v is no point.
i32 nearest_to_point(const f64* PT, i32 LD, i32 IX, i32 IY, const i32* list, i32 n, i32 v) {
  // v is a point number while the result is a position in list, ready to be handed to
  // LST_ROTATE_RING.
  if (v < 1) return 0;
  const PointView<const f64> p(PT, LD, IX, IY);
  return PTB_NEAREST_IN_LIST(PT, LD, IX, IY, list, n, p.x(v), p.y(v));
}

// Walking X from position `from` to `to` by `step` (1 or -1; zero entries
// skipped, marks read as points): the position of the entry nearest to P
// before the distance first grows (0 when none lies within the bound).
i32 nearest_walking(const PointView<const f64>& p, const i32* X, i32 from, i32 to, i32 step, f64 px,
                    f64 py) {
  // The bound is on the square, so the walk accepts points up to about 31,600 units away.
  f64 best = kFarSquared;
  i32 pos = 0;
  for (i32 i = from; step > 0 ? i <= to : i >= to; i += step) {
    const i32 v = X[i - 1];
    if (v == 0) continue;
    const i32 a = v < 0 ? -v : v;
    const f64 d = PLN_DIST2(px, py, p.x(a), p.y(a));
    // An equal distance neither moves pos nor ends the walk, so a repeated vertex does no harm.
    // Distances 9, 4, 4, 6, 1 give position 2: the 6 stops the walk and the closer 1 is not
    // reached. This keeps the result on the near stretch of a line that comes back later.
    if (d < best) {
      best = d;
      pos = i;
    } else if (d > best) {
      break;
    }
  }
  return pos;
}
}  // namespace

// Prepares and checks the two lines, then takes one of two ways: lines that meet go to the
// constrained build, others are cut into rings, clipped into triangles and swapped. Both ways end
// by reading the outline off the finished triangles. W is scratch for several steps, so nothing in
// it may be relied on from one call to the next.
i32 STP_STRIP_BY_RINGS(const f64* L1, i32 NL1, const f64* L2, i32 NL2, const f64* XP, i32 NXP,
                       f64 TOL, f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32& N, i32 NMAX, i32* IL1,
                       i32& NIL1, i32 MIL1, i32* IL2, i32& NIL2, i32 MIL2, i32* IXP, i32& NIXP,
                       i32 MIXP, i32* T, i32* NB, i32& NT, i32 NTMAX, i32* IB, i32& NIB, i32 MIB,
                       i32* W) {
  i32 r = STP_ADD_LINES(L1, NL1, L2, NL2, TOL, PT, LD, IX, IY, IZ, N, NMAX, IL1, NIL1, MIL1, IL2,
                        NIL2, MIL2, W);
  if (r != 0) return r;
  r = detail::strip_cross_checks(PT, LD, IX, IY, IL1, NIL1, IL2, NIL2);
  if (r != 0) return r;
  i32 flag = 0;
  STP_CHECK_RUNGS(PT, LD, IX, IY, IL1, NIL1, IL2, NIL2, TOL, flag);
  // Up to this point only the point table and the two line lists have been filled; the triangle
  // and outline arguments still hold what the caller passed.
  if (flag != 0) return -2;

  STP_LINES_MEET(PT, LD, IX, IY, IL1, NIL1, IL2, NIL2, flag);
  // This test decides the way because the ring method relies on a band between separate lines,
  // while the constrained one accepts lines that touch or cross.
  if (flag != 0) {
    r = STP_STRIP_CONSTRAINED(PT, LD, IX, IY, IZ, N, NMAX, IL1, NIL1, MIL1, IL2, NIL2, MIL2, T, NB,
                              NT, NTMAX, IB, NIB, MIB, W, TOL);
    if (r != 0) return r;
    if (NXP > 0) {
      i32 st = 0;
      STP_ADD_EXTRA_POINTS(PT, LD, IX, IY, IZ, N, NMAX, XP, NXP, IXP, NIXP, MIXP, TOL, st);
      // Both failures of entering the extra points, a full point table as well as a full extra
      // list, are reported as 4.
      if (st != 0) return 4;
      st = STP_CUT_BY_LINES(PT, LD, IX, IY, IZ, W, N, NMAX, T, NB, NT, NTMAX, IB, NIB, MIB, IXP,
                            NIXP, MIXP, TOL);
      // Only the extra list filling up during noding gives 4; the other failures, among them a
      // full point table, give 1.
      if (st != 0) return st == 2 ? 4 : 1;
    } else {
      NIXP = 0;
    }
  } else {
    r = detail::strip_closed_checks(PT, LD, IX, IY, IL1, NIL1, IL2, NIL2, TOL);
    if (r != 0) return r;
    r = STP_STRIP_OUTLINE(PT, LD, IX, IY, IZ, N, NMAX, TOL, IL1, NIL1, MIL1, IL2, NIL2, MIL2, IB,
                          NIB, MIB, W);
    if (r != 0) return r;
    // Clipping appends to T, so the count has to start at zero.
    NT = 0;
    if (!detail::strip_clip_rings(PT, LD, IX, IY, IB, NIB, W, T, NT, NTMAX, TOL)) {
      // The neighbours are built even on failure, so that NB matches the triangles made so far.
      TIN_BUILD_NEIGHBOURS(T, NT, NB);
      return kStripTrianglesFull;
    }
    NIB = 0;  // the rings are used up
    // The swaps walk from triangle to triangle through NB, so it must be built before them.
    TIN_BUILD_NEIGHBOURS(T, NT, NB);
    TIN_SWAP_PASSES(T, NB, NT, PT, LD, IX, IY);
    NIXP = 0;
    if (NXP != 0) {
      // The extra lines are clipped to the finished outline, which is then
      // built again without the points the clipping put on it.
      NIB = 0;
      // The extra lines need a real outline to be clipped to, and IB held the clipping rings until
      // now, so it is filled from the swapped triangles first.
      if (TIN_BOUNDARY_RINGS(T, NT, NB, IB, NIB, MIB, W) != 0) {
        NIB = 0;
        return 1;
      }
      r = STP_EXTRA_POINTS(XP, NXP, TOL, PT, LD, IX, IY, IZ, N, NMAX, IXP, NIXP, MIXP, IB, NIB, MIB,
                           W);
      if (r != 0) return r;
    }
  }
  // IB is rebuilt from the triangles whichever way was taken, so any points put on it in between
  // drop out. If it does not fit, NIB stays 0 and no partial outline is returned.
  NIB = 0;
  if (TIN_BOUNDARY_RINGS(T, NT, NB, IB, NIB, MIB, W) != 0) {
    NIB = 0;
    return 1;
  }
  return 0;
}

i32 STP_RINGS_NO_EXTRA(const f64* L1, i32 NL1, const f64* L2, i32 NL2, f64 TOL, f64* PT, i32 LD,
                       i32 IX, i32 IY, i32 IZ, i32& N, i32 NMAX, i32* IL1, i32& NIL1, i32 MIL1,
                       i32* IL2, i32& NIL2, i32 MIL2, i32* T, i32* NB, i32& NT, i32 NTMAX, i32* IB,
                       i32& NIB, i32 MIB, i32* W, const void* /*spare*/) {
  // With a count of 0 extra points neither array is read or written; they only fill the
  // parameters.
  static i32 ixp[kNoExtraCapacity];
  static const f64 xp[3] = {0.0, 0.0, 0.0};
  i32 nixp = 0;
  return STP_STRIP_BY_RINGS(L1, NL1, L2, NL2, xp, 0, TOL, PT, LD, IX, IY, IZ, N, NMAX, IL1, NIL1,
                            MIL1, IL2, NIL2, MIL2, ixp, nixp, kNoExtraCapacity, T, NB, NT, NTMAX,
                            IB, NIB, MIB, W);
}

void STP_CHECK_RUNGS(const f64* PT, i32 LD, i32 IX, i32 IY, const i32* IL1, i32 NIL1,
                     const i32* IL2, i32 NIL2, f64 TOL, i32& flag) {
  flag = 0;
  // The loop needs an inner vertex with at least one segment before the one that leads to it,
  // which takes four entries.
  if (NIL2 < 4) return;
  const PointView<const f64> p(PT, LD, IX, IY);
  for (i32 i = 2; i <= NIL2 - 2; ++i) {
    const i32 P = IL2[i];  // IL2(i + 1)
    if (P < 1) continue;
    const i32 q = PTB_NEAREST_IN_RANGE(PT, LD, IX, IY, IL1, 1, NIL1, p.x(P), p.y(P));
    if (q < 1) continue;
    const i32 Q = IL1[q - 1];
    i32 f = 0;
    // The range ends at IL2(i), so the segment that leads into P is left out. For i = 4, P is the
    // fifth entry and the segments 1-2, 2-3 and 3-4 are tested.
    STP_SEG_CROSSES_LINE(PT, LD, IX, IY, IL2, 1, i, p.x(P), p.y(P), p.x(Q), p.y(Q), TOL, f);
    if (f != 0) {
      flag = 2;
      return;
    }
  }
}

void STP_SEG_CROSSES_LINE(const f64* PT, i32 LD, i32 IX, i32 IY, const i32* list, i32 from, i32 to,
                          f64 x1, f64 y1, f64 x2, f64 y2, f64 TOL, i32& flag) {
  flag = 0;
  const PointView<const f64> p(PT, LD, IX, IY);
  f64 k1 = 0, b1 = 0;
  PLN_LINE_KB(x1, y1, x2, y2, k1, b1);
  for (i32 k = std::max(from, 1); k <= to - 1; ++k) {
    const i32 a = list[k - 1], b = list[k];
    if (a < 1 || b < 1) continue;
    f64 k2 = 0, b2 = 0, x = 0, y = 0;
    i32 code = 0, count = 0, pieces[8] = {};
    PLN_LINE_KB(p.x(a), p.y(a), p.x(b), p.y(b), k2, b2);
    OVL_SEG_RELATION(x1, y1, x2, y2, k1, b1, p.x(a), p.y(a), p.x(b), p.y(b), k2, b2, TOL, code, x,
                     y, count, pieces);
    // Code 0 means the segments do not meet, and the four listed codes stand for one shared end
    // point. Every other relation counts as a crossing, an overlap or an end touching the inside
    // included.
    if (code != 0 && code != 13 && code != 14 && code != 23 && code != 24) {
      flag = 1;
      return;
    }
  }
}

void STP_LINES_MEET(const f64* PT, i32 LD, i32 IX, i32 IY, const i32* IL1, i32 NIL1, const i32* IL2,
                    i32 NIL2, i32& flag) {
  flag = 0;
  const PointView<const f64> p(PT, LD, IX, IY);
  // The tolerance is fixed here and does not follow the caller's TOL. It is the single precision
  // value widened to f64, so it differs slightly from the f64 constant 0.001.
  const f64 tol = f32(0.001f);
  for (i32 i = 1; i < NIL1; ++i) {
    const i32 a = IL1[i - 1], b = IL1[i];
    if (a < 1 || b < 1) continue;
    f64 k1 = 0, b1 = 0;
    PLN_LINE_KB(p.x(a), p.y(a), p.x(b), p.y(b), k1, b1);
    for (i32 j = 1; j < NIL2; ++j) {
      const i32 c = IL2[j - 1], d = IL2[j];
      // The comparison is by point number, which works because the preparation gives vertices at
      // the same place one number. Only the start c is compared; a segment that ends at a or b
      // still goes to the test.
      if (c < 1 || d < 1 || c == a || c == b) continue;
      f64 k2 = 0, b2 = 0, x = 0, y = 0;
      i32 code = 0;
      PLN_LINE_KB(p.x(c), p.y(c), p.x(d), p.y(d), k2, b2);
      OVL_SEG_SEG(p.x(a), p.y(a), p.x(b), p.y(b), k1, b1, p.x(c), p.y(c), p.x(d), p.y(d), k2, b2,
                  tol, code, x, y);
      if (code != 0) {
        flag = 1;
        return;
      }
    }
  }
}

i32 STP_STRIP_OUTLINE(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32& N, i32 NMAX, f64 TOL, i32* IL1,
                      i32& NIL1, i32 MIL1, i32* IL2, i32& NIL2, i32 MIL2, i32* IB, i32& NIB,
                      i32 MIB, i32* W) {
  NIB = 0;
  if (NIL1 < 2) return 0;
  i32 lead = 0;
  STP_CHOOSE_LEAD(PT, LD, IX, IY, IL2, NIL2, IL1, NIL1, lead);
  const bool c1 = detail::strip_closed(IL1, NIL1), c2 = detail::strip_closed(IL2, NIL2);
  // The value 2 stands for "case does not apply", so two open lines go straight on to the ring
  // building.
  i32 st = 2;
  if (c2)
    STP_RING_THROUGH_LINE(PT, LD, IX, IY, IL1, NIL1, IL2, NIL2, IB, NIB, MIB, st);
  else if (c1)
    STP_RING_THROUGH_LINE(PT, LD, IX, IY, IL2, NIL2, IL1, NIL1, IB, NIB, MIB, st);
  if (st == 1) return 5;
  if (st == 0) return 0;
  const i32 both_open = (!c1 && !c2) ? 1 : 0;
  // The lead line goes in as A, which receives the feet and may grow, so its capacity is the one
  // passed.
  if (lead == 1)
    STP_STRIP_RINGS(PT, LD, IX, IY, IZ, N, NMAX, IL2, NIL2, MIL2, IL1, NIL1, both_open, IB, NIB,
                    MIB, W, TOL, st);
  else
    STP_STRIP_RINGS(PT, LD, IX, IY, IZ, N, NMAX, IL1, NIL1, MIL1, IL2, NIL2, both_open, IB, NIB,
                    MIB, W, TOL, st);
  switch (st) {
    case 0:
      return 0;
    case 1:
      return 5;
    case 2:
      return 7;
    case 3:
      return 1;
    default:
      return lead == 1 ? 3 : 2;
  }
}

void STP_CHOOSE_LEAD(const f64* PT, i32 LD, i32 IX, i32 IY, i32* A, i32 NA, i32* B, i32 NB,
                     i32& lead) {
  const PointView<const f64> p(PT, LD, IX, IY);
  const bool ca = detail::strip_closed(A, NA), cb = detail::strip_closed(B, NB);
  // The order matters: when both lines are closed, A leads. A line A with several parts may not
  // lead, because STP_STRIP_RINGS takes the parts from the other line and looks for a facing
  // stretch for each. For two plain lines of equal length A leads.
  if (ca)
    lead = 1;
  else if (cb || std::find(A, A + std::max(NA, 0), 0) != A + std::max(NA, 0))
    lead = 2;
  else
    lead = plan_length(p, A, NA, false) < plan_length(p, B, NB, false) ? 2 : 1;
  STP_ORIENT_PAIR(PT, LD, IX, IY, A, NA, B, NB);
  // The rotation follows the orientation, which may itself rotate or reverse the ring and so move
  // its start. For two rings it brings the starts together, which keeps the bridge between them
  // short.
  if (lead == 1 && ca && NB >= 1)
    LST_ROTATE_RING(A, NA, nearest_to_point(PT, LD, IX, IY, A, NA, B[0]));
  else if (lead == 2 && cb && NA >= 1)
    LST_ROTATE_RING(B, NB, nearest_to_point(PT, LD, IX, IY, B, NB, A[0]));
}

void STP_ORIENT_PAIR(const f64* PT, i32 LD, i32 IX, i32 IY, const i32* A, i32 NA, i32* B, i32 NB) {
  const bool ca = detail::strip_closed(A, NA), cb = detail::strip_closed(B, NB);
  if (ca && cb) {
    const f64 aa = RING_AREA(PT, LD, IX, IY, A, 1, NA);
    const f64 ab = RING_AREA(PT, LD, IX, IY, B, 1, NB);
    // Only strictly opposite signs cause a reversal, so a ring of zero area leaves B as it is.
    if ((aa > 0.0 && ab < 0.0) || (aa < 0.0 && ab > 0.0)) LST_REVERSE_RANGE(B, 1, NB);
  } else if (ca) {
    // The ring is the line that gets turned, even when it is A. The cast writes through a const
    // parameter, so callers must pass writable storage for A too.
    STP_ORIENT_RING_TO_LINE(PT, LD, IX, IY, B, NB, const_cast<i32*>(A), NA);
  } else if (cb) {
    STP_ORIENT_RING_TO_LINE(PT, LD, IX, IY, A, NA, B, NB);
  } else {
    const PointView<const f64> p(PT, LD, IX, IY);
    if (plan_length(p, A, NA, true) <= plan_length(p, B, NB, true))
      STP_ORIENT_ALONG(PT, LD, IX, IY, A, NA, B, NB);
    else
      STP_ORIENT_ALONG(PT, LD, IX, IY, B, NB, const_cast<i32*>(A), NA);
  }
}

void STP_ORIENT_ALONG(const f64* PT, i32 LD, i32 IX, i32 IY, const i32* X, i32 NX, i32* Y, i32 NY) {
  if (NX < 1) return;
  const i32 pl = nearest_to_point(PT, LD, IX, IY, Y, NY, X[NX - 1]);
  const i32 pf = nearest_to_point(PT, LD, IX, IY, Y, NY, X[0]);
  // If X's last point is nearest position 2 of Y and its first point nearest position 9, Y runs
  // against X and is reversed. Equal positions leave Y alone.
  if (pl < pf) LST_REVERSE_RANGE(Y, 1, NY);
}

void STP_ORIENT_RING_TO_LINE(const f64* PT, i32 LD, i32 IX, i32 IY, const i32* X, i32 NX, i32* Y,
                             i32 NY) {
  if (NX < 1 || NY < 2) return;
  // The rotation comes before s is searched, since it shifts the positions. Afterwards Y(1) faces
  // the end of X, and s marks where the ring passes the start of X.
  LST_ROTATE_RING(Y, NY, nearest_to_point(PT, LD, IX, IY, Y, NY, X[NX - 1]));
  const i32 s = nearest_to_point(PT, LD, IX, IY, Y, NY, X[0]);
  if (s < 1) return;
  const f64 fwd = STP_AREA_WITH_RUN(PT, LD, IX, IY, X, NX, Y, s);
  const f64 back = STP_AREA_WITH_RUN_BACK(PT, LD, IX, IY, X, NX, Y, NY, s);
  // Y runs on from the end of X to its start by one of two arcs, and the direction enclosing more
  // area with X wins. Doubled areas of 10 forwards and 30 backwards reverse the ring; equal areas
  // keep it.
  if (fwd < back) LST_REVERSE_RANGE(Y, 1, NY);
}

f64 STP_AREA_WITH_RUN(const f64* PT, i32 LD, i32 IX, i32 IY, const i32* X, i32 NX, const i32* Y,
                      i32 s) {
  const PointView<const f64> p(PT, LD, IX, IY);
  // The first point of X both sets the height reference and closes the walk, so without it there
  // is no area to give.
  if (NX < 1 || X[0] < 1) return 0.0;
  AreaWalk w{p, p.y(X[0])};
  for (i32 i = 1; i <= NX; ++i) w.add(X[i - 1]);
  for (i32 i = 1; i <= s; ++i) w.add(Y[i - 1]);
  w.add(X[0]);
  return std::fabs(w.sum);
}

f64 STP_AREA_WITH_RUN_BACK(const f64* PT, i32 LD, i32 IX, i32 IY, const i32* X, i32 NX,
                           const i32* Y, i32 NY, i32 s) {
  const PointView<const f64> p(PT, LD, IX, IY);
  if (NX < 1 || X[0] < 1) return 0.0;
  AreaWalk w{p, p.y(X[0])};
  for (i32 i = 1; i <= NX; ++i) w.add(X[i - 1]);
  // Going down from NY covers the arc that STP_AREA_WITH_RUN leaves out; the two arcs share Y(s)
  // and the ring's start vertex. The second condition keeps the index valid for s below 1.
  for (i32 i = NY; i >= s && i >= 1; --i) w.add(Y[i - 1]);
  w.add(X[0]);
  return std::fabs(w.sum);
}

void STP_RING_THROUGH_LINE(const f64* PT, i32 LD, i32 IX, i32 IY, i32* X, i32& NX, const i32* Y,
                           i32 NY, i32* IB, i32& NIB, i32 MIB, i32& status) {
  status = 2;
  if (!detail::strip_closed(Y, NY) || detail::strip_closed(X, NX)) return;
  if (MIB < NY) {
    status = 1;
    return;
  }
  // The search is for the same point number, not for a nearby position, so it depends on the lines
  // having been noded with each other.
  if (std::find(X, X + std::max(NX, 0), Y[0]) == X + std::max(NX, 0)) return;
  // The count belongs to the caller, so the open line is gone from its list once the ring alone
  // forms the strip.
  NX = 0;
  std::copy(Y, Y + NY, IB);
  NIB = NY;
  if (RING_AREA_PARTS(PT, LD, IX, IY, IB, 1, NIB) > 0.0) LST_REVERSE_ROWS(IB, 1, 1, NIB);
  status = 0;
}

void STP_STRIP_RINGS(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32& N, i32 NMAX, i32* A, i32& NA,
                     i32 MA, i32* B, i32 NB, i32 both_open, i32* IB, i32& NIB, i32 MIB, i32* W,
                     f64 TOL, i32& status) {
  NIB = 0;
  status = 0;
  const PointView<const f64> p(PT, LD, IX, IY);
  // Any change to the order of A must happen before feet and stretches are looked up, because
  // these are positions in A.
  if (RING_SAME_SENSE(PT, LD, IX, IY, B, NB, A, NA) == 2) LST_PARTS_EACH(A, NA);
  i32 nparts = 0, flag = 0;
  LST_SPLIT_PARTS(B, NB, g_ring_parts, nparts, kStripRingParts, flag);
  if (flag != 0) {
    status = 2;
    return;
  }
  const Mat<const i32> parts(g_ring_parts, 2, kStripRingParts);
  i32 st = 0;
  // The feet go into A only, so the part positions taken from B stay valid. NA may grow here,
  // which is why the view of A is made afterwards.
  STP_FEET_OF_PART_ENDS(PT, LD, IX, IY, IZ, N, NMAX, A, NA, MA, B, g_ring_parts, nparts, TOL, st);
  if (st != 0) {
    status = st == 1 ? 3 : 4;
    return;
  }
  // W is used with the length MIB, so the caller must provide at least that many entries.
  const Vec<i32> ib(IB, MIB > 0 ? MIB : 0), w(W, MIB > 0 ? MIB : 0);
  const Vec<const i32> a(A, NA), b(B, NB);
  const bool a_closed = detail::strip_closed(A, NA);
  for (i32 j = 1; j <= nparts; ++j) {
    i32 first = parts(1, j), last = parts(2, j);
    if (last - first < 1) continue;
    if (b(first) == b(last) && a_closed) {
      // Two rings: one ring through the bridge at their starts.
      if (static_cast<i64>(NA) + NB >= MIB) {
        status = 1;
        return;
      }
      NIB = 0;
      for (i32 i = first; i <= last; ++i) ib(++NIB) = b(i);
      for (i32 i = NA; i >= 1; --i) ib(++NIB) = a(i);
      ib(++NIB) = b(first);
      // Clockwise also when B is the inner ring (the ear clipping needs it).
      if (RING_AREA(PT, LD, IX, IY, IB, 1, NIB) > 0.0) LST_REVERSE_RANGE(IB, 1, NIB);
      return;
    }
    i32 from = 0, to = 0;
    STP_FACING_STRETCH(PT, LD, IX, IY, A, NA, B, first, last, from, to);
    if (from < 1 || to < 1) continue;
    i32 s = 0, e = 0;
    // The second search runs the other way, from the stretch found on A to the whole of B, and its
    // result replaces the part's range. Each of the two calls may reverse its Y range in place,
    // B's part in the first and A's stretch in the second.
    STP_FACING_STRETCH(PT, LD, IX, IY, B, NB, A, from, to, s, e);
    if (s < 1 || e < 1) continue;
    first = s;
    last = e;
    if (both_open == 1 && !a_closed) {
      const f64 grow = f32(0.1f);
      // The stretch is widened past its start while the next vertex of A is at most 1.1 times as
      // far from B(first) as the original end. With d0 = 10, vertices at 10.4 and 10.9 are taken
      // and one at 11.5 stops it. d0 stays fixed, so the limit does not creep outwards. Ends that
      // touch within TOL are not widened.
      if (!(first == 1 && from == 1) && b(first) >= 1 && a(from) >= 1) {
        const i32 q = b(first);
        const f64 d0 = PLN_DIST(p.x(q), p.y(q), p.x(a(from)), p.y(a(from)));
        if (PLN_EQ_TOL(d0, 0.0, TOL) == 0) {
          while (from > 1) {
            const i32 v = a(from - 1);
            if (v < 1 || PLN_DIST(p.x(q), p.y(q), p.x(v), p.y(v)) > d0 + grow * d0) break;
            --from;
          }
        }
      }
      // The same widening at the other end, upwards towards NA and measured from B(last).
      if (!(last == NB && to == NA) && b(last) >= 1 && a(to) >= 1) {
        const i32 q = b(last);
        const f64 d1 = PLN_DIST(p.x(q), p.y(q), p.x(a(to)), p.y(a(to)));
        if (PLN_EQ_TOL(d1, 0.0, TOL) == 0) {
          while (to < NA) {
            const i32 v = a(to + 1);
            if (v < 1 || PLN_DIST(p.x(q), p.y(q), p.x(v), p.y(v)) > d1 + grow * d1) break;
            ++to;
          }
        }
      }
    }
    // The ring in W: B(first..last), a 0 when that part is closed, A(to)
    // down to A(from), B(first) again to close it, and a 0.
    const bool b_closed = b(first) == b(last);
    // The 3 covers the closing entry, a possible second one and the final 0. With B(1..4) open and
    // A(2..6) this gives 4 + 5 + 3 = 12, while 11 are written, so W cannot overrun.
    const i64 need = static_cast<i64>(last - first + 1) + (b_closed ? 1 : 0) + (to - from + 1) + 3;
    if (to < from || need > MIB) {
      status = 2;
      return;
    }
    i32 nw = 0;
    for (i32 i = first; i <= last; ++i) w(++nw) = b(i);
    if (b_closed) w(++nw) = 0;
    for (i32 i = to; i >= from; --i) w(++nw) = a(i);
    if (a(from) != a(to)) w(++nw) = b(first);
    // Each ring is closed by itself, so that several rings stay apart.
    if (!b_closed && w(nw) != w(1)) w(++nw) = w(1);
    if (RING_AREA_PARTS(PT, LD, IX, IY, W, 1, nw) > 0.0) LST_PARTS_EACH(W, nw);
    w(++nw) = 0;
    if (static_cast<i64>(NIB) + nw >= MIB) {
      status = 1;
      return;
    }
    for (i32 i = 1; i <= nw; ++i) ib(++NIB) = w(i);
  }
  // Each ring ended in a 0 that separates it from the next, so the last one has to go. The bridged
  // ring returns earlier because it wrote none.
  if (NIB > 0) --NIB;  // the trailing 0
  // Equal neighbours arise where the two lines share an end point, for instance when B(last) and
  // A(to) are the same point.
  LST_DROP_REPEATS(IB, NIB);
}

void STP_FEET_OF_PART_ENDS(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32& N, i32 NMAX, i32* A,
                           i32& NA, i32 MA, const i32* B, const i32* pairs, i32 nparts, f64 TOL,
                           i32& status) {
  status = 0;
  const PointView<const f64> p(PT, LD, IX, IY);
  const Mat<const i32> parts(pairs, 2, std::max(nparts, 1));
  for (i32 j = 1; j <= nparts; ++j) {
    for (i32 end = 0; end < 2; ++end) {
      const i32 pos = end == 0 ? parts(1, j) : parts(2, j);
      if (pos < 1) continue;
      const i32 P = B[pos - 1];
      if (P < 1) continue;
      // The search is repeated for every end because an earlier foot may have shifted the
      // positions in A or become the nearest vertex itself.
      const i32 v = PTB_NEAREST_IN_LIST(PT, LD, IX, IY, A, NA, p.x(P), p.y(P));
      if (v < 1) continue;
      i32 r = STP_INSERT_FOOT(PT, LD, IX, IY, IZ, N, NMAX, P, A, NA, MA, -v, TOL);
      // The segment after the vertex is tried only when the foot lies beyond the vertex on the
      // side before it, or when there is no such segment. A result of -1 ends the matter, as the
      // vertex or an existing point already serves as the foot.
      if (r == -2) r = STP_INSERT_FOOT(PT, LD, IX, IY, IZ, N, NMAX, P, A, NA, MA, v, TOL);
      if (r == 1 || r == 2) {
        status = r;
        return;
      }
    }
  }
}

i32 STP_INSERT_FOOT(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32& N, i32 NMAX, i32 P, i32* A,
                    i32& NA, i32 MA, i32 p, f64 TOL) {
  const PointView<f64> pt(PT, LD, IX, IY, IZ);
  const i32 ap = p < 0 ? -p : p;
  const i32 wpos = p < 0 ? ap - 1 : ap + 1;
  // A missing neighbour, at an end of A or at a separator, is reported like a foot on the wrong
  // side, so that the caller tries the other segment.
  if (ap < 1 || ap > NA || wpos < 1 || wpos > NA) return -2;
  const i32 V = A[ap - 1], Wv = A[wpos - 1];
  if (V < 1 || Wv < 1) return -2;
  const f64 px = pt.x(P), py = pt.y(P);
  if (PLN_SAME_POINT(px, py, pt.x(V), pt.y(V), TOL, TOL) != 0) return -1;
  // Comparing squares tells on which side of V the foot falls. With V (0,0), Wv (4,0) and P (1,2),
  // u = 16 + 5 = 21 exceeds w = 13, and the foot (1,0) lies towards Wv. With P (-1,2), w = 29
  // exceeds 21 and the foot lies beyond V. Equality is a right angle at V, so V is the foot.
  const f64 u =
      PLN_DIST2(pt.x(V), pt.y(V), pt.x(Wv), pt.y(Wv)) + PLN_DIST2(pt.x(V), pt.y(V), px, py);
  const f64 w = PLN_DIST2(pt.x(Wv), pt.y(Wv), px, py);
  if (PLN_EQ_TOL(u, w, 5.0 * TOL * TOL) != 0) return -1;
  // That the foot does not run past Wv rests on V being the vertex nearest P: it then lies at most
  // half way along the segment.
  if (!(u > w)) return -2;
  f64 fx = pt.x(V), fy = pt.y(V);
  PLN_FOOT(pt.x(Wv), pt.y(Wv), pt.x(V), pt.y(V), px, py, fx, fy);
  if (PLN_SAME_POINT(fx, fy, pt.x(V), pt.y(V), TOL, TOL) != 0 ||
      PLN_SAME_POINT(fx, fy, pt.x(Wv), pt.y(Wv), TOL, TOL) != 0)
    return -1;
  // Both capacities are checked before anything is written, so a failure leaves the table and the
  // list unchanged.
  if (N >= NMAX) return 1;
  if (NA >= MA) return 2;
  const i32 k = N + 1;
  pt.x(k) = fx;
  pt.y(k) = fy;
  // The height comes from the segment of A and not from P, so the line keeps its profile. Without
  // a z column nothing is written.
  if (IZ > 0)
    pt.z(k) = PLN_INTERP_ON_SEG(pt.x(Wv), pt.y(Wv), pt.z(Wv), pt.x(V), pt.y(V), pt.z(V), fx, fy);
  N = k;
  // For A = 7, 8, 9 and |p| = 2, a negative p gives 7, k, 8, 9 and a positive one 7, 8, k, 9, so
  // the new point k lands inside the segment it was computed on.
  const i32 at = p < 0 ? ap : ap + 1;
  LST_INSERT_ROW(A, 1, NA, at);
  A[at - 1] = k;
  return 0;
}

void STP_FACING_STRETCH(const f64* PT, i32 LD, i32 IX, i32 IY, const i32* X, i32 NX, i32* Y, i32 ys,
                        i32 ye, i32& s, i32& e) {
  const PointView<const f64> p(PT, LD, IX, IY);
  s = 0;
  e = 0;
  // Integer division takes the lower middle: ys = 3 and ye = 8 give position 5.
  const i32 a = Y[ys - 1], b = Y[ye - 1], m = Y[(ys + ye) / 2 - 1];
  if (a < 1 || b < 1) return;
  s = STP_NEAREST_FORWARD(PT, LD, IX, IY, X, NX, p.x(a), p.y(a));
  e = STP_NEAREST_BACKWARD(PT, LD, IX, IY, X, NX, p.x(b), p.y(b));
  if (s < 1 || e < 1) {
    s = e = 0;
    return;
  }
  const i32 t = m < 1 ? 0 : PTB_NEAREST_IN_LIST(PT, LD, IX, IY, X, NX, p.x(m), p.y(m));
  // On a ring, positions 1 and NX are the same vertex, so the middle point decides which of them
  // is meant. With NX = 10, s = 1, e = 4 and t = 7, the stretch must pass 7, so s becomes 10; the
  // exchange below then gives 4..10.
  if (detail::strip_closed(X, NX)) {
    if (s == 1 && e < t)
      s = NX;
    else if (s == NX && t < e)
      s = 1;
    if (e == 1 && s < t)
      e = NX;
    else if (e == NX && t < s)
      e = 1;
  }
  // Y is reversed together with the exchange so that s still faces Y(ys) and e still faces Y(ye).
  if (e < s) {
    LST_REVERSE_RANGE(Y, ys, ye);
    std::swap(s, e);
  }
}

i32 STP_NEAREST_FORWARD(const f64* PT, i32 LD, i32 IX, i32 IY, const i32* X, i32 NX, f64 px,
                        f64 py) {
  return nearest_walking(PointView<const f64>(PT, LD, IX, IY), X, 1, NX, 1, px, py);
}

i32 STP_NEAREST_BACKWARD(const f64* PT, i32 LD, i32 IX, i32 IY, const i32* X, i32 NX, f64 px,
                         f64 py) {
  // Positions still count from the front. On a line that passes the point twice, this finds the
  // later passage and the forward search the earlier one.
  return nearest_walking(PointView<const f64>(PT, LD, IX, IY), X, NX, 1, -1, px, py);
}

}  // namespace tarvik
