/*
 * Builds a table of profile rows (x, y, z, station) where a chain of straights, arcs and clothoids
 * runs over a TIN. GPR_PRFC_ENTRY sets up two optional search aids and hands them to
 * GPR_ELEMENT_PROFILE, which adds the requested stations, then the element ends, then the
 * crossings with triangle edges, and last sorts by station. The three passes add their points
 * through GPR_ADD_SURFACE_POINT, which drops a point that has a row within TOL, so the earlier
 * pass decides a shared row's station and source. Each pass rebuilds the elements with element_at
 * and sums their lengths itself. Shapes are worked relative to the start of the first element, and
 * the origin is added back before a point meets the TIN or the table.
 */
#include "route/profiles/element_profile.hpp"

#include <cmath>
#include <cstdlib>

#include "alignment/kernel/kernel.hpp"
#include "overlay/overlay.hpp"
#include "planar/planar.hpp"
#include "route/profiles/edge_set.hpp"
#include "tin/tin.hpp"

namespace tarvik {

namespace {

// Requested stations match an element's ends within this (single
// precision, as stored); arc boxes and clothoid boxes use it too.
constexpr f64 kStationTol = f32(0.001f);
// Station given to rows not yet added.
constexpr f64 kUnsetStation = -1000.0;
// Height of a point on no triangle.
constexpr f64 kNoHeight = -999999.0;
constexpr f64 kPi = 3.141592653589793;

// One element of the list, relative to the list's origin (ox, oy).
struct Element {
  i32 kind = 1;  // 1 straight (also an arc through three points on a line), 2 arc, 3 clothoid
  // Point 3 is the arc's through point or the clothoid's third defining point. E keeps it last, in
  // rows 5 and 6.
  f64 x1 = 0, y1 = 0, x2 = 0, y2 = 0, x3 = 0, y3 = 0;
  f64 cx = 0, cy = 0, R = 0;  // arc: centre and signed radius (negative counter-clockwise)
  f64 rec[7] = {};            // clothoid: R1, R2, L, X, Y, DX, DY
  // Stays 0 for kind 0, so such an element never moves the running station.
  f64 L = 0;
};

// Element k's geometry and length; false for a clothoid that cannot be
// fitted. An arc whose three points lie on a line has the length of its
// chord and no circle: it is taken as the straight P1 P2. The length of an
// arc is that of the arc through its third point, also beyond half a
// circle.
bool element_at(const f64* E, const i32* KIND, i32 N, i32 k, f64 NULLV, f64 ox, f64 oy,
                Element& g) {
  const Mat<const f64> e(E, 6, N);
  const Vec<const i32> kind(KIND, N);
  g = Element{};
  g.x1 = e(1, k) - ox, g.y1 = e(2, k) - oy;
  g.x2 = e(3, k) - ox, g.y2 = e(4, k) - oy;
  g.x3 = e(5, k) - ox, g.y3 = e(6, k) - oy;
  g.kind = kind(k);
  if (g.kind == 2) {
    f64 len = 0.0;
    // The through point goes in second, between the two ends, because the call takes the points in
    // their order along the arc.
    RTE_ARC_3PT_LENGTH(g.x1, g.y1, g.x3, g.y3, g.x2, g.y2, g.cx, g.cy, g.R, len, NULLV);
    g.L = len;
    // Without a usable circle only the kind changes. L keeps the length just returned, so the
    // stations after this element still add up.
    if (g.R == NULLV || !std::isfinite(g.R)) g.kind = 1;
    return true;
  }
  if (g.kind == 3) {
    // The seven results fill rec in the order in which CLO_STATION_AT and GPR_CLOTHOID_EDGE_WALK
    // take them, so the order must not change here alone.
    if (CLO_FIT_3PT(g.x1, g.y1, g.x2, g.y2, g.x3, g.y3, g.rec[0], g.rec[1], g.rec[2], g.rec[3],
                    g.rec[4], g.rec[5], g.rec[6]) != 0)
      return false;
    g.L = g.rec[2];
    return true;
  }
  g.kind = g.kind == 1 ? 1 : 0;  // another kind has no shape and no length
  if (g.kind == 1) g.L = PLN_DIST(g.x1, g.y1, g.x2, g.y2);
  return true;
}

// Arc length from P1 to the arc's point (x, y), along the arc about C from
// P1 to P2 (clockwise for R >= 0). Up to half a circle this is the shorter
// arc over the chord; an arc beyond half a circle is measured by the angle
// swept from P1.
f64 arc_station(f64 x1, f64 y1, f64 x2, f64 y2, f64 cx, f64 cy, f64 R, f64 x, f64 y) {
  // The angle turned from C->A to C->B in the arc's direction, in [0, 2 pi).
  auto turn = [&](f64 ax, f64 ay, f64 bx, f64 by) {
    const f64 a = std::atan2(ay - cy, ax - cx), b = std::atan2(by - cy, bx - cx);
    // With C at (0, 0) and R > 0, turning from (0, 1) to (1, 0) gives pi/2 - 0 = pi/2. The way
    // back gives -pi/2, which the next line lifts to 3 pi/2, the long way round clockwise.
    f64 t = R >= 0.0 ? a - b : b - a;
    if (t < 0.0) t += 2.0 * kPi;
    return t;
  };
  const f64 whole = turn(x1, y1, x2, y2);
  if (whole <= kPi) return CIR_ARC_LENGTH_CHORD(R, x1, y1, x, y);
  // For a three-quarter arc, whole is about 4.712. A point with t = 6.280 is 0.003 short of a full
  // turn and snaps to 0, while t = 4.720 is just past P2 and snaps to whole. Without this a
  // rounding at P1 would give a station near a full circle's length.
  f64 t = turn(x1, y1, x, y);
  // A point a rounding behind P1 is at P1.
  if (t > whole) t = (t - whole < 2.0 * kPi - t) ? whole : 0.0;
  return t * std::fabs(R);
}

// The plane height of triangle t at (x, y), worked relative to its first corner.
f64 plane_z(const f64* P, i32 LD, i32 IX, i32 IY, i32 IZ, const i32* T, i32 NT, i32 t, f64 x,
            f64 y) {
  const Mat<const i32> tt(T, 3, NT);
  const PointView<const f64> p(P, LD, IX, IY, IZ);
  const i32 a = tt(1, t), b = tt(2, t), c = tt(3, t);
  const f64 x0 = p.x(a), y0 = p.y(a);
  // Only x and y are shifted, to keep digits when plan coordinates are large. The heights go in as
  // stored, so the result is an absolute height.
  return PLN_TRI_PLANE_Z(0.0, 0.0, p.z(a), p.x(b) - x0, p.y(b) - y0, p.z(b), p.x(c) - x0,
                         p.y(c) - y0, p.z(c), x - x0, y - y0);
}

}  // namespace

// The point at arc length s from P1, found by turning P1 about the centre by s / |R|. R = -100 and
// s = 50 turn it 0.5 rad counter-clockwise. R must not be 0, as it is the divisor.
void GPR_ARC_POINT_AT(f64 x1, f64 y1, f64 cx, f64 cy, f64 R, f64 s, f64& x, f64& y) {
  const f64 a = s / std::fabs(R);
  if (R > 0.0) {
    PLN_ROTATE_CW(cx, cy, x1, y1, a, x, y);
  } else {
    PLN_ROTATE_CCW(cx, cy, x1, y1, a, x, y);
  }
}

// Returns the triangle under (x, y), or 0 with z = kNoHeight. The exact test runs over the whole
// table before the tolerant one, so a triangle that really holds the point wins over an earlier
// one that is merely near. code is nonzero for an exact hit only: a tolerant hit returns a
// triangle and a height with code 0.
i32 GPR_SURFACE_Z_AT(const f64* P, i32 LD, i32 IX, i32 IY, i32 IZ, const i32* T, i32 NT, f64 x,
                     f64 y, f64& z, f64 TOL, i32& code, const ProfileTriGrid* grid) {
  code = 0;
  const i32 nt = NT > 0 ? NT : 0;
  const Mat<const i32> tt(T, 3, nt);
  const PointView<const f64> p(P, LD, IX, IY);
  i32 c = 0;
  // c keeps the code of the last triangle tested, so it belongs to t only if the search stops at
  // the first triangle accepted, as the plain loop below does.
  auto exact = [&](i32 j) {
    const i32 a = tt(1, j), b = tt(2, j), d = tt(3, j);
    c = TIN_POINT_IN_TRI_EXACT(p.x(a), p.y(a), p.x(b), p.y(b), p.x(d), p.y(d), x, y, TOL);
    return c != 0;
  };
  i32 t = 0;
  if (grid != nullptr) {
    t = grid->first_at(x, y, exact);
  } else {
    for (i32 j = 1; j <= nt && t == 0; ++j)
      if (exact(j)) t = j;
  }
  if (t != 0) {
    code = c;
    z = plane_z(P, LD, IX, IY, IZ, T, nt, t, x, y);
    return t;
  }
  // No exact hit: the tolerant test (a corner within TOL, or held). A point
  // that no triangle holds is off the surface.
  if (grid != nullptr) {
    // This accepts points up to TOL outside a triangle, so the grid's boxes must be grown by at
    // least that reach or a hit could be missed. GPR_PRFC_ENTRY's margin provides for it.
    t = grid->first_at(x, y, [&](i32 j) {
      const i32 a = tt(1, j), b = tt(2, j), d = tt(3, j);
      return PLN_SAME_POINT(x, y, p.x(a), p.y(a), TOL, TOL) ||
             PLN_SAME_POINT(x, y, p.x(b), p.y(b), TOL, TOL) ||
             PLN_SAME_POINT(x, y, p.x(d), p.y(d), TOL, TOL) ||
             TIN_POINT_IN_TRI(p.x(a), p.y(a), p.x(b), p.y(b), p.x(d), p.y(d), x, y, TOL) != 0;
    });
  } else {
    t = TIN_SCAN_LOCATE(P, LD, IX, IY, T, nt, x, y, TOL);
    // Results below 1 are folded into 0, the one value that means no triangle from here on.
    if (t < 1) t = 0;
  }
  z = t != 0 ? plane_z(P, LD, IX, IY, IZ, T, nt, t, x, y) : kNoHeight;
  return t;
}

// Appends one row with its height and flags unless a row within TOL exists. That row then keeps
// its station, height and flags, and this counts as success. fail = 1 means the table is full. On
// the path with plan cells the duplicate test comes before the capacity test, so a repeated point
// does not fail on a full table.
void GPR_ADD_SURFACE_POINT(const f64* P, i32 LD, i32 IX, i32 IY, i32 IZ, const i32* T,
                           const i32* NB, i32 NT, f64 x, f64 y, i32 source, f64 TOL, f64 station,
                           f64* ROWS, i32& NPROF, i32 CAP, i8* FLAGS, f64 NULLV, i32& fail,
                           ElementSearch* search) {
  fail = 0;
  const i32 N0 = NPROF;
  i32 k = 0;
  if (search != nullptr && search->rows != nullptr) {
    const Mat<const f64> rows(ROWS, 4, CAP);
    const i32 found = search->rows->first(x, y, NPROF, [&](i32 j) {
      return PLN_SAME_POINT(rows(1, j), rows(2, j), x, y, TOL, TOL) == 1;
    });
    if (found != 0) return;
    if (NPROF >= CAP) {
      fail = 1;
      return;
    }
    // The search starts past the last row, since the cells have already looked through the stored
    // ones, so this call just appends.
    PTB_FIND_OR_ADD_FROM(ROWS, 4, 1, 2, 0, NPROF + 1, NPROF, CAP, x, y, NULLV, TOL, k);
  } else {
    PTB_FIND_OR_ADD(ROWS, 4, 1, 2, 0, NPROF, CAP, x, y, NULLV, TOL, k);
  }
  if (k == -1) {
    fail = 1;
    return;
  }
  // An unchanged count means the point matched a stored row, which must not be overwritten.
  if (NPROF == N0) return;
  const Mat<f64> rows(ROWS, 4, CAP);
  const Mat<i8> flags(FLAGS, 2, CAP);
  // The sources passed in this file are 1 for an element end, 2 or 3 for an edge crossing and 4
  // for a requested station.
  flags(1, k) = static_cast<i8>(source);
  rows(4, k) = station;
  i32 c = 0;
  f64 z = kNoHeight;
  const i32 t = GPR_SURFACE_Z_AT(P, LD, IX, IY, IZ, T, NT, x, y, z, TOL, c,
                                 search != nullptr ? search->grid : nullptr);
  rows(3, k) = z;
  i8 where = 3;  // at a vertex, or a negative code
  // Code 0 covers both a point off the surface and a tolerant hit. The two share where = 1 and
  // differ in the height, which is kNoHeight for the first.
  if (c == 0) {
    where = 1;
  } else if (c == 7) {
    where = 2;
  } else if (c >= 4 && c <= 6) {
    // Codes 4 to 6 select NB rows 1 to 3, so c = 5 reads nb(2, t). A zero there means no triangle
    // across that edge and gives 3, like a vertex. t is at least 1 here, because code is nonzero
    // only with a hit.
    const Mat<const i32> nb(NB, 3, NT);
    where = nb(c - 3, t) != 0 ? 2 : 3;
  }
  flags(2, k) = where;
  // A new row must be entered here, or a later point beside it would not find it and would be
  // added twice.
  if (search != nullptr && search->rows != nullptr) search->rows->add(k, x, y);
}

// Runs through all the stations for each element, so ST needs no order. A station at a joint
// matches the end of one element and the start of the next, and the second point is dropped as a
// duplicate if the two ends coincide within TOL. A station beyond the chain gives no row. code = 1
// is a full table, 2 a clothoid that cannot be fitted; rows added before either stay.
void GPR_PROFILE_AT_STATIONS(const f64* P, i32 LD, i32 IX, i32 IY, i32 IZ, const i32* T,
                             const i32* NB, i32 NT, const f64* ST, i32 NS, const f64* E,
                             const i32* KIND, i32 N, f64* ROWS, i8* FLAGS, i32& NPROF, i32 CAP,
                             f64 NULLV, f64 TOL, i32& code, ElementSearch* search) {
  code = 0;
  if (NS <= 0 || N <= 0) return;
  const Vec<const f64> st(ST, NS);
  const Mat<const f64> e(E, 6, N);
  const f64 ox = e(1, 1), oy = e(2, 1);
  f64 S0 = 0.0;
  for (i32 k = 1; k <= N; ++k) {
    Element g;
    if (!element_at(E, KIND, N, k, NULLV, ox, oy, g)) {
      code = 2;
      return;
    }
    for (i32 j = 1; j <= NS; ++j) {
      const f64 s = st(j);
      f64 x = 0.0, y = 0.0;
      // The ends are tested before the range, so a station a little outside still gets a point, at
      // the stored end without computation. With S0 = 0 and L = 50, station 50.0005 takes P2,
      // though the range test would refuse it.
      if (PLN_EQ_TOL(s, S0, kStationTol)) {
        x = g.x1, y = g.y1;
      } else if (PLN_EQ_TOL(s, S0 + g.L, kStationTol)) {
        x = g.x2, y = g.y2;
      } else if (S0 <= s && s <= S0 + g.L && g.kind != 0) {
        const f64 ds = s - S0;
        if (g.kind == 1) {
          PLN_POINT_ALONG(g.x1, g.y1, g.x2, g.y2, ds, x, y);
        } else if (g.kind == 2) {
          GPR_ARC_POINT_AT(g.x1, g.y1, g.cx, g.cy, g.R, ds, x, y);
        } else if (CLO_STATION_AT(g.rec[0], g.rec[1], g.rec[2], g.rec[3], g.rec[4], g.rec[5],
                                  g.rec[6], 0.0, ds, x, y) != 0) {
          continue;
        }
      } else {
        continue;
      }
      i32 fail = 0;
      // The row gets the station as requested, not one recomputed from the point, so the caller
      // finds the same value again.
      GPR_ADD_SURFACE_POINT(P, LD, IX, IY, IZ, T, NB, NT, x + ox, y + oy, 4, TOL, s, ROWS, NPROF,
                            CAP, FLAGS, NULLV, fail, search);
      if (fail != 0) {
        code = 1;
        return;
      }
    }
    S0 += g.L;
  }
}

// Adds the start of the chain at station 0 and then the end of each element at the summed length:
// lengths 30 and 20 give rows at 0, 30 and 50. The elements are taken as joined, so a start that
// differs from the end before it gets no row from this pass. A table already full on entry gives
// code 1 at once, even if the ends have rows.
void GPR_PROFILE_ELEMENT_ENDS(const f64* P, i32 LD, i32 IX, i32 IY, i32 IZ, const i32* T,
                              const i32* NB, i32 NT, const f64* E, const i32* KIND, i32 N,
                              f64* ROWS, i8* FLAGS, i32& NPROF, i32 CAP, f64 NULLV, f64 TOL,
                              i32& code, ElementSearch* search) {
  code = 0;
  if (NPROF >= CAP) {
    code = 1;
    return;
  }
  if (N < 1) return;
  const Mat<const f64> e(E, 6, N);
  i32 fail = 0;
  GPR_ADD_SURFACE_POINT(P, LD, IX, IY, IZ, T, NB, NT, e(1, 1), e(2, 1), 1, TOL, 0.0, ROWS, NPROF,
                        CAP, FLAGS, NULLV, fail, search);
  if (fail != 0) {
    code = 1;
    return;
  }
  const f64 ox = e(1, 1), oy = e(2, 1);
  f64 S = 0.0;
  for (i32 k = 1; k <= N; ++k) {
    Element g;
    if (!element_at(E, KIND, N, k, NULLV, ox, oy, g)) {
      code = 2;
      return;
    }
    S += g.L;
    GPR_ADD_SURFACE_POINT(P, LD, IX, IY, IZ, T, NB, NT, e(3, k), e(4, k), 1, TOL, S, ROWS, NPROF,
                          CAP, FLAGS, NULLV, fail, search);
    if (fail != 0) {
      code = 1;
      return;
    }
  }
}

// ---- the crossing pass --------------------------------------------------------

void GPR_SEGMENT_BOX(f64 x1, f64 y1, f64 x2, f64 y2, f64& xmin, f64& ymin, f64& xmax, f64& ymax) {
  xmin = x1 < x2 ? x1 : x2;
  xmax = x1 < x2 ? x2 : x1;
  ymin = y1 < y2 ? y1 : y2;
  ymax = y1 < y2 ? y2 : y1;
}

// Starts from the box of the chord and widens it by those of the circle's four extreme points that
// lie on the arc. For centre (0, 0) and R = 10 from (-6, 8) to (6, 8), the chord box is flat at y
// = 8 and the top point (0, 10) raises ymax to 10.
void GPR_ARC_BOX(f64 x1, f64 y1, f64 x3, f64 y3, f64 x2, f64 y2, f64 cx, f64 cy, f64 R, f64& xmin,
                 f64& ymin, f64& xmax, f64& ymax) {
  GPR_SEGMENT_BOX(x1, y1, x2, y2, xmin, ymin, xmax, ymax);
  if (PLN_EQ_TOL(PLN_TRI_AREA(x1, y1, x3, y3, x2, y2), 0.0, kStationTol)) return;
  const f64 r = std::fabs(R);
  // The arc counter-clockwise from T1 to T2.
  const bool ccw = R < 0.0;
  // The test below gets its arc counter-clockwise, so a clockwise arc has its ends swapped.
  // Unswapped, it would be asked about the other part of the circle.
  const f64 t1x = ccw ? x1 : x2, t1y = ccw ? y1 : y2, t2x = ccw ? x2 : x1, t2y = ccw ? y2 : y1;
  const f64 ext[4][2] = {{cx, cy + r}, {cx, cy - r}, {cx - r, cy}, {cx + r, cy}};
  for (const auto& q : ext) {
    if (CIR_ON_ARC_TEST_B(cx, cy, t1x, t1y, t2x, t2y, q[0], q[1], kStationTol) != 3) continue;
    xmin = std::fmin(xmin, q[0]), ymin = std::fmin(ymin, q[1]);
    xmax = std::fmax(xmax, q[0]), ymax = std::fmax(ymax, q[1]);
  }
}

// The box of the three defining points. A curve that bends one way, with end tangents meeting at
// point 3, stays inside their triangle, so no point on the curve has to be computed.
void GPR_CLOTHOID_BOX(f64 x1, f64 y1, f64 x3, f64 y3, f64 x2, f64 y2, f64& xmin, f64& ymin,
                      f64& xmax, f64& ymax) {
  GPR_SEGMENT_BOX(x1, y1, x2, y2, xmin, ymin, xmax, ymax);
  if (PLN_EQ_TOL(PLN_TRI_AREA(x1, y1, x3, y3, x2, y2), 0.0, kStationTol)) return;
  xmin = std::fmin(xmin, x3), ymin = std::fmin(ymin, y3);
  xmax = std::fmax(xmax, x3), ymax = std::fmax(ymax, y3);
}

// Keeps a triangle unless its three corners lie strictly beyond the same side of the box. One that
// only touches the box stays, and so may one that passes a corner of it without meeting it; that
// costs time but adds no false row, since the walks test each edge. The box is in the coordinates
// of P, not relative to the origin.
void GPR_TRIANGLES_IN_BOX(const f64* P, i32 LD, i32 IX, i32 IY, const i32* T, i32 NT, f64 xmin,
                          f64 ymin, f64 xmax, f64 ymax, i32* TL, i32& count, i32 TLCAP, i32& fail,
                          ProfileTriGrid* grid) {
  count = 0;
  fail = 0;
  const i32 nt = NT > 0 ? NT : 0;
  const Mat<const i32> tt(T, 3, nt);
  const PointView<const f64> p(P, LD, IX, IY);
  const Vec<i32> tl(TL, TLCAP > 0 ? TLCAP : 0);
  i32 ncand = nt;
  const i32* cand = nullptr;
  if (grid != nullptr) {
    // The grid only proposes candidates. They go through the same corner test below, so extra ones
    // do no harm.
    ncand = grid->in_box(xmin, ymin, xmax, ymax);
    cand = grid->list();
  }
  for (i32 n = 1; n <= ncand; ++n) {
    const i32 t = cand != nullptr ? cand[n - 1] : n;
    const i32 a = tt(1, t), b = tt(2, t), c = tt(3, t);
    const f64 xa = p.x(a), ya = p.y(a), xb = p.x(b), yb = p.y(b), xc = p.x(c), yc = p.y(c);
    if ((xa < xmin && xb < xmin && xc < xmin) || (xa > xmax && xb > xmax && xc > xmax) ||
        (ya < ymin && yb < ymin && yc < ymin) || (ya > ymax && yb > ymax && yc > ymax))
      continue;
    if (count >= TLCAP) {
      fail = 1;
      return;
    }
    tl(++count) = t;
  }
}

// Lists the edges of the chosen triangles, leaving out one whose reverse is already listed.
// Triangles (1, 2, 3) and (3, 2, 4) give five edges: the second one's (3, 2) is dropped because
// (2, 3) is held. This relies on neighbours running round the same way.
void GPR_BOX_EDGES(const i32* T, const i32* NB, const i32* TL, i32 count, i32* EL, i32& ne,
                   i32 ELCAP, i32& fail) {
  ne = 0;
  fail = 0;
  if (count <= 0) return;
  const Vec<const i32> tl(TL, count);
  const Mat<const i32> tt(T, 3, kUnknownCount), nb(NB, 3, kUnknownCount);
  const Mat<i32> el(EL, 2, ELCAP > 0 ? ELCAP : 0);
  // Edges as stored (first, second), hashed for the search of a reverse
  // pair; without the storage the list itself is searched.
  detail::EdgeSet seen(3 * static_cast<i64>(count) < ELCAP ? 3 * static_cast<i64>(count)
                                                           : static_cast<i64>(ELCAP));
  auto held = [&](i32 a, i32 b) {
    if (seen.ok()) return seen.contains(a, b);
    for (i32 q = 1; q <= ne; ++q)
      if (el(1, q) == a && el(2, q) == b) return true;
    return false;
  };
  for (i32 j = 1; j <= count; ++j) {
    const i32 t = tl(j);
    const i32 v[3] = {tt(1, t), tt(2, t), tt(3, t)};
    // Edge (v1, v2) lies opposite vertex 3, (v2, v3) opposite 1, (v3, v1) opposite 2.
    const i32 opposite[3] = {3, 1, 2};
    for (i32 s = 0; s < 3; ++s) {
      const i32 d = v[s], e = v[(s + 1) % 3];
      const bool hull = nb(opposite[s], t) == 0;
      // A hull edge has no second triangle and the first triangle has nothing listed before it
      // from another one, so neither needs the search.
      if (!hull && j > 1 && held(e, d)) continue;
      if (ne >= ELCAP) {
        fail = 1;
        return;
      }
      ++ne;
      // The minus sign marks a hull edge, and edge_of removes it again. The set receives the same
      // signed pair, so hashed and plain searches agree.
      el(1, ne) = hull ? -d : d;
      el(2, ne) = e;
      if (seen.ok()) seen.insert(el(1, ne), e);
    }
  }
}

namespace {

// The ends of edge q of EL relative to (ox, oy).
struct EdgeEnds {
  f64 x1, y1, x2, y2;
};
EdgeEnds edge_of(const f64* P, i32 LD, i32 IX, i32 IY, const Mat<const i32>& el, i32 q, f64 ox,
                 f64 oy) {
  const PointView<const f64> p(P, LD, IX, IY);
  const i32 a = std::abs(el(1, q)), b = el(2, q);
  return {p.x(a) - ox, p.y(a) - oy, p.x(b) - ox, p.y(b) - oy};
}

}  // namespace

// Crossings of a straight with the listed edges. A point's station is S0 plus its distance from
// P1, which holds for a straight only. Where several edges meet at a vertex on the line, the point
// comes up once per edge and the duplicate test leaves one row.
void GPR_EDGE_CROSS_WALK(const f64* P, i32 LD, i32 IX, i32 IY, i32 IZ, const i32* T, const i32* NB,
                         i32 NT, const i32* EL, i32 ne, f64 S0, f64 x1, f64 y1, f64 x2, f64 y2,
                         f64* ROWS, i8* FLAGS, i32& NPROF, i32 CAP, f64 NULLV, f64 TOL, i32& fail,
                         f64 ox, f64 oy, ElementSearch* search) {
  fail = 0;
  if (ne <= 0) return;
  const Mat<const i32> el(EL, 2, ne);
  auto add = [&](f64 x, f64 y, i32 source) {
    GPR_ADD_SURFACE_POINT(P, LD, IX, IY, IZ, T, NB, NT, x + ox, y + oy, source, TOL,
                          S0 + PLN_DIST(x1, y1, x, y), ROWS, NPROF, CAP, FLAGS, NULLV, fail,
                          search);
    return fail == 0;
  };
  for (i32 q = 1; q <= ne; ++q) {
    const EdgeEnds g = edge_of(P, LD, IX, IY, el, q, ox, oy);
    i32 c = 0, cnt = 0, pieces[8] = {};
    f64 x = 0.0, y = 0.0;
    OVL_SEG_RELATION_B(x1, y1, x2, y2, g.x1, g.y1, g.x2, g.y2, TOL, c, x, y, cnt, pieces);
    if (c > 0) {
      // These four codes add a row of source 3 and codes 1 to 10 one of source 2. Other positive
      // codes add nothing.
      const bool shared = c == 13 || c == 14 || c == 23 || c == 24;
      if ((c <= 10 || shared) && !add(x, y, shared ? 3 : 2)) return;
    } else if (c < 0) {
      // Collinear: the edge's ends strictly inside the element.
      const bool e1 = c == -15 || c == -16 || c == -21 || c == -35 || c == -42 || c == -46;
      const bool e2 = c == -15 || c == -16 || c == -11 || c == -31 || c == -36 || c == -45;
      if (e1 && !add(g.x1, g.y1, 2)) return;
      if (e2 && !add(g.x2, g.y2, 2)) return;
    }
  }
}

void GPR_ARC_EDGE_WALK(const f64* P, i32 LD, i32 IX, i32 IY, i32 IZ, const i32* T, const i32* NB,
                       i32 NT, const i32* EL, i32 ne, f64 S0, f64 x1, f64 y1, f64 x2, f64 y2,
                       f64 cx, f64 cy, f64 R, f64* ROWS, i8* FLAGS, i32& NPROF, i32 CAP, f64 NULLV,
                       f64 TOL, i32& fail, f64 ox, f64 oy, ElementSearch* search) {
  fail = 0;
  if (ne <= 0) return;
  const Mat<const i32> el(EL, 2, ne);
  // The arc in clockwise form.
  const f64 sx = R >= 0.0 ? x1 : x2, sy = R >= 0.0 ? y1 : y2;
  const f64 ex = R >= 0.0 ? x2 : x1, ey = R >= 0.0 ? y2 : y1;
  for (i32 q = 1; q <= ne; ++q) {
    const EdgeEnds e = edge_of(P, LD, IX, IY, el, q, ox, oy);
    i32 n = 0;
    f64 xa = 0.0, ya = 0.0, xb = 0.0, yb = 0.0;
    GPR_CIRCLE_SEG_CROSS(cx, cy, sx, sy, ex, ey, e.x1, e.y1, e.x2, e.y2, TOL, n, xa, ya, xb, yb);
    const f64 px[2] = {xa, xb}, py[2] = {ya, yb};
    for (i32 m = 0; m < n; ++m) {
      // The crossing test used the arc turned clockwise, but the station takes the original ends
      // and the signed R, because it must grow from P1 whichever way the arc runs.
      GPR_ADD_SURFACE_POINT(P, LD, IX, IY, IZ, T, NB, NT, px[m] + ox, py[m] + oy, 2, TOL,
                            S0 + arc_station(x1, y1, x2, y2, cx, cy, R, px[m], py[m]), ROWS, NPROF,
                            CAP, FLAGS, NULLV, fail, search);
      if (fail != 0) return;
    }
  }
}

void GPR_CLOTHOID_EDGE_WALK(const f64* P, i32 LD, i32 IX, i32 IY, i32 IZ, const i32* T,
                            const i32* NB, i32 NT, const i32* EL, i32 ne, f64 S0, f64 R1, f64 R2,
                            f64 L, f64 X, f64 Y, f64 DX, f64 DY, f64 offset, f64* ROWS, i8* FLAGS,
                            i32& NPROF, i32 CAP, f64 NULLV, f64 TOL, i32& fail, f64 ox, f64 oy,
                            ElementSearch* search) {
  fail = 0;
  if (ne <= 0) return;
  const Mat<const i32> el(EL, 2, ne);
  for (i32 q = 1; q <= ne; ++q) {
    const EdgeEnds e = edge_of(P, LD, IX, IY, el, q, ox, oy);
    f64 xs[2] = {}, ys[2] = {};
    i32 in[2] = {};
    const i32 K = CLO_POINT_RELATION(R1, R2, L, X, Y, DX, DY, offset, e.x1, e.y1, e.x2, e.y2, xs[0],
                                     ys[0], in[0], xs[1], ys[1], in[1]);
    if (K == 0) continue;
    // The second point is looked at only for K above 2, and a point counts only if its own in flag
    // is 1.
    for (i32 m = 0; m < (K > 2 ? 2 : 1); ++m) {
      if (in[m] != 1) continue;
      const bool end = PLN_SAME_POINT(xs[m], ys[m], e.x1, e.y1, TOL, TOL) ||
                       PLN_SAME_POINT(xs[m], ys[m], e.x2, e.y2, TOL, TOL);
      // A point whose station cannot be had has no place in the profile.
      f64 s = 0.0;
      if (CLO_STATION_OF_POINT(R1, R2, L, X, Y, DX, DY, offset, xs[m], ys[m], s) != 0) continue;
      GPR_ADD_SURFACE_POINT(P, LD, IX, IY, IZ, T, NB, NT, xs[m] + ox, ys[m] + oy, end ? 3 : 2, TOL,
                            S0 + s, ROWS, NPROF, CAP, FLAGS, NULLV, fail, search);
      if (fail != 0) return;
    }
  }
}

// For each element: box, triangles in the box, their edges, then the walk for its kind. TL and EL
// are the caller's work arrays and are overwritten for each element. code = 1 means ROWS is full,
// while 2 stands for a clothoid that cannot be fitted as well as for TL or EL being too small.
void GPR_PROFILE_EDGE_CROSSINGS(const f64* P, i32 LD, i32 IX, i32 IY, i32 IZ, const i32* T,
                                const i32* NB, i32 NT, i32* TL, i32 TLCAP, i32* EL, i32 ELCAP,
                                const f64* E, const i32* KIND, i32 N, f64* ROWS, i8* FLAGS,
                                i32& NPROF, i32 CAP, f64 NULLV, f64 TOL, i32& code,
                                ElementSearch* search) {
  code = 0;
  if (N <= 0) return;
  const Mat<const f64> e(E, 6, N);
  const f64 ox = e(1, 1), oy = e(2, 1);
  ProfileTriGrid* grid = search != nullptr ? search->grid : nullptr;
  f64 S0 = 0.0;
  for (i32 k = 1; k <= N; ++k) {
    Element g;
    if (!element_at(E, KIND, N, k, NULLV, ox, oy, g)) {
      code = 2;
      return;
    }
    if (g.kind == 0) continue;  // no shape: no crossings, no length
    f64 xmin = 0.0, ymin = 0.0, xmax = 0.0, ymax = 0.0;
    if (g.kind == 1) {
      GPR_SEGMENT_BOX(g.x1, g.y1, g.x2, g.y2, xmin, ymin, xmax, ymax);
    } else if (g.kind == 2) {
      GPR_ARC_BOX(g.x1, g.y1, g.x3, g.y3, g.x2, g.y2, g.cx, g.cy, g.R, xmin, ymin, xmax, ymax);
    } else {
      GPR_CLOTHOID_BOX(g.x1, g.y1, g.x3, g.y3, g.x2, g.y2, xmin, ymin, xmax, ymax);
    }
    i32 count = 0, ne = 0, fail = 0;
    // The shapes are relative to the origin but the triangle corners are not, so the box is moved
    // back before the search.
    GPR_TRIANGLES_IN_BOX(P, LD, IX, IY, T, NT, xmin + ox, ymin + oy, xmax + ox, ymax + oy, TL,
                         count, TLCAP, fail, grid);
    if (fail == 0) GPR_BOX_EDGES(T, NB, TL, count, EL, ne, ELCAP, fail);
    if (fail != 0) {
      code = 2;
      return;
    }
    if (g.kind == 1) {
      GPR_EDGE_CROSS_WALK(P, LD, IX, IY, IZ, T, NB, NT, EL, ne, S0, g.x1, g.y1, g.x2, g.y2, ROWS,
                          FLAGS, NPROF, CAP, NULLV, TOL, fail, ox, oy, search);
    } else if (g.kind == 2) {
      GPR_ARC_EDGE_WALK(P, LD, IX, IY, IZ, T, NB, NT, EL, ne, S0, g.x1, g.y1, g.x2, g.y2, g.cx, g.cy,
                        g.R, ROWS, FLAGS, NPROF, CAP, NULLV, TOL, fail, ox, oy, search);
    } else {
      GPR_CLOTHOID_EDGE_WALK(P, LD, IX, IY, IZ, T, NB, NT, EL, ne, S0, g.rec[0], g.rec[1],
                             g.rec[2], g.rec[3], g.rec[4], g.rec[5], g.rec[6], 0.0, ROWS, FLAGS,
                             NPROF, CAP, NULLV, TOL, fail, ox, oy, search);
    }
    if (fail != 0) {
      code = 1;
      return;
    }
    S0 += g.L;
  }
}

// The order of passes sets priorities. If station 50 is requested and an element ends there, the
// first pass makes the row with source 4 and the ends pass then adds none. On a nonzero code the
// rows added so far stay in the table unsorted.
void GPR_ELEMENT_PROFILE(const f64* P, i32 LD, i32 IX, i32 IY, i32 IZ, const i32* T, const i32* NB,
                         i32 NT, i32* TL, i32 TLCAP, i32* EL, i32 ELCAP, const f64* E,
                         const i32* KIND, i32 N, const f64* ST, i32 NS, f64* ROWS, i8* FLAGS,
                         i32& NPROF, i32 CAP, f64 NULLV, f64 TOL, i32& code,
                         ElementSearch* search) {
  code = 0;
  // Rows held at entry keep their stations; the free ones are marked.
  const Mat<f64> rows(ROWS, 4, CAP > 0 ? CAP : 0);
  for (i32 k = (NPROF > 0 ? NPROF : 0) + 1; k <= CAP; ++k) rows(4, k) = kUnsetStation;
  GPR_PROFILE_AT_STATIONS(P, LD, IX, IY, IZ, T, NB, NT, ST, NS, E, KIND, N, ROWS, FLAGS, NPROF, CAP,
                          NULLV, TOL, code, search);
  if (code != 0) return;
  GPR_PROFILE_ELEMENT_ENDS(P, LD, IX, IY, IZ, T, NB, NT, E, KIND, N, ROWS, FLAGS, NPROF, CAP, NULLV,
                           TOL, code, search);
  if (code != 0) return;
  GPR_PROFILE_EDGE_CROSSINGS(P, LD, IX, IY, IZ, T, NB, NT, TL, TLCAP, EL, ELCAP, E, KIND, N, ROWS,
                             FLAGS, NPROF, CAP, NULLV, TOL, code, search);
  if (code != 0) return;
  // Sorting comes last because the plan cells refer to rows by number, and moving rows earlier
  // would break the duplicate search. Rows held at entry are sorted in with the new ones, and
  // FLAGS is handed over so its columns stay with their rows.
  GPR_SORT_BY_STATION(ROWS, 4, 1, NPROF, 1, 4, 4, FLAGS, 2);
}

// Both aids are optional: if either cannot be built its pointer stays null and the code falls back
// to scanning the tables.
i32 GPR_PRFC_ENTRY(const f64* P, i32 LD, i32 IX, i32 IY, i32 IZ, const i32* T, const i32* NB,
                   i32 NT, i32* TL, i32 TLCAP, i32* EL, i32 ELCAP, const f64* E, const i32* KIND,
                   i32 N, const f64* ST, i32 NS, f64* ROWS, i8* FLAGS, i32& NPROF, i32 CAP,
                   f64 NULLV, f64 TOL) {
  // The faster paths: the triangles' boxes grown by the reach of the
  // containment tests, and the rows' plan cells.
  const f64 margin = TOL > 0.0 ? 3.0 * TOL : 0.0;
  ProfileTriGrid grid;
  const bool gridded = NT > 0 && grid.build(P, LD, IX, IY, T, NT, margin);
  // An estimate of the rows to come, in 64 bits so that doubling NT cannot overflow. NPROF = 0, NS
  // = 10, N = 3 and NT = 1000 give 3039. The cells are sized by this or by CAP, whichever is
  // smaller.
  const i64 most = static_cast<i64>(NPROF) + NS + N + 2 + 2 * static_cast<i64>(NT) + 1024;
  detail::PlanCells cells(TOL, most < CAP ? most : CAP);
  if (cells.ok()) {
    const Mat<const f64> rows(ROWS, 4, CAP);
    // With cells in use the stored rows are no longer scanned, so those held at entry must be
    // entered first or their points could be added again.
    for (i32 k = 1; k <= NPROF; ++k) cells.add(k, rows(1, k), rows(2, k));
  }
  ElementSearch search;
  search.grid = gridded ? &grid : nullptr;
  search.rows = cells.ok() ? &cells : nullptr;
  i32 code = 0;
  GPR_ELEMENT_PROFILE(P, LD, IX, IY, IZ, T, NB, NT, TL, TLCAP, EL, ELCAP, E, KIND, N, ST, NS, ROWS,
                      FLAGS, NPROF, CAP, NULLV, TOL, code, &search);
  return code;
}

}  // namespace tarvik
