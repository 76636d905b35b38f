// Circles tangent to an alignment element and a line or a circle.
//
// At a located point the element is replaced by its osculating circle and
// the direct constructions answer. For a given radius the element is
// scanned station by station: each station's two circles (touching the
// element there and the other object) are ordered, a radius equal to R is a
// solution, and a radius passing R between two stations is bisected. A
// bisection that closes on a jump of the radius (a circle that appears or
// changes places) instead of R stores nothing.
#include "alignment/tangent/element/element_circles.hpp"

#include <algorithm>
#include <cmath>

#include "alignment/tangent/records.hpp"
#include "planar/planar.hpp"

namespace tarvik {

using detail::TcRec;

namespace {

constexpr f64 kSideTol = kTol1e3f;
constexpr f64 kStationMin = kTol1e7f;
constexpr f64 kStationResolution = 1e-13;
constexpr f64 kAcceptFloor = kTol1e3f;  // a bisected radius within this of R (or tol) is R
constexpr f64 kAside = 1000.0;          // second point of a tangent line

struct Sol {
  f64 cx = 0.0, cy = 0.0, r = 0.0, tx = 0.0, ty = 0.0;
};

struct Element {
  f64 R1, R2, L, X, Y, DX, DY, D;
};

// One station: Q, the centre of curvature K (for a straight, a point on
// the normal at Q) and |rho|, and the ordered circles; count 0 also when
// the element cannot be evaluated there.
struct Station {
  f64 s = 0.0, qx = 0.0, qy = 0.0, kx = 0.0, ky = 0.0, rho = 0.0;
  Sol c[2];
  i32 count = 0;

  f64 radius(i32 i) const { return i < count ? c[i].r : 0.0; }
  bool has(i32 i) const { return i < count; }
};

bool frame(const Element& e, f64 s, Station& st) {
  st = Station{};
  st.s = s;
  f64 R = 0.0;
  if (ELM_POINT_FRAME_AT(e.R1, e.R2, e.L, e.X, e.Y, e.DX, e.DY, e.D, s, st.qx, st.qy, R, st.kx,
                         st.ky) != 0) {
    return false;
  }
  st.rho = std::fabs(R);
  if (!(st.rho <= kStraightAbove)) {
    // No centre of curvature: a point on the left normal stands for it.
    f64 px = 0.0, py = 0.0, rr = 0.0, kx = 0.0, ky = 0.0, tx = 0.0, ty = 0.0;
    if (CLO_OFFSET_AT_B(e.R1, e.R2, e.L, e.X, e.Y, e.DX, e.DY, e.D, s, px, py, rr, kx, ky, tx,
                        ty) != 0) {
      return false;
    }
    PLN_OFFSET_LEFT(st.qx, st.qy, st.qx + tx, st.qy + ty, 1.0, st.kx, st.ky);
  }
  // A point or normal that is not finite, or a normal of length 0 (elements
  // of length 0 or close to it), gives the station no circles.
  return std::isfinite(st.qx) && std::isfinite(st.qy) && std::isfinite(st.kx) &&
         std::isfinite(st.ky) && (st.kx != st.qx || st.ky != st.qy);
}

void order(Station& st) {
  Sol& a = st.c[0];
  Sol& b = st.c[1];
  TARC_ORDER_SOLUTIONS(st.qx, st.qy, st.kx, st.ky, a.cx, a.cy, a.r, a.tx, a.ty, b.cx, b.cy, b.r,
                       b.tx, b.ty, st.count);
}

// The station of the line scan: the circles touching the element at Q and
// the line. A straight's osculating circle is replaced by the unit circle
// on its normal: the construction takes only the direction of the normal
// from it, and whether the line touches it at Q (the line is the tangent).
void line_station(const Element& e, f64 x1, f64 y1, f64 x2, f64 y2, f64 s, f64 tol, Station& st) {
  if (!frame(e, s, st)) return;
  const bool straight = !(st.rho <= kStraightAbove);
  Sol& a = st.c[0];
  Sol& b = st.c[1];
  st.count = TARC_LINE_DIR(x1, y1, x2, y2, st.kx, st.ky, straight ? 1.0 : st.rho, st.qx, st.qy,
                           a.cx, a.cy, a.r, a.tx, a.ty, b.cx, b.cy, b.r, b.tx, b.ty, tol);
  order(st);
}

void circle_station(const Element& e, f64 x, f64 y, f64 r, f64 s, f64 tol, Station& st) {
  if (!frame(e, s, st)) return;
  f64 store[tc::kSize * 2] = {};
  Sol& a = st.c[0];
  Sol& b = st.c[1];
  st.count = TARC_SCAN_STEP(st.kx, st.ky, st.rho, x, y, r, st.qx, st.qy, store, tol, a.cx, a.cy,
                            a.r, a.tx, a.ty, b.cx, b.cy, b.r, b.tx, b.ty);
  order(st);
}

bool append(f64* records, i32& n, i32 capacity, const Station& st, i32 i, f64 R) {
  if (n >= capacity) return false;
  TcRec rec;
  rec.cx = st.c[i].cx;
  rec.cy = st.c[i].cy;
  rec.R = R;
  rec.t1x = st.qx;
  rec.t1y = st.qy;
  rec.t2x = st.c[i].tx;
  rec.t2y = st.c[i].ty;
  ++n;
  detail::store_rec(records, n, capacity, rec);
  return true;
}

// A bisection between stations for circle i of the stations that build()
// makes: the radius grows from sa to sb (up) or falls.
template <class Build>
void bisect(Build build, i32 i, bool up, f64 R, f64 sa, f64 sb, f64 tol, f64* records, i32& n,
            i32 capacity, i32& full) {
  full = 0;
  f64 a = sa, b = sb;
  Station st;
  bool built = false;
  for (i32 k = 0; k < kRadiusHalvingsMax; ++k) {
    const f64 m = (a + b) * 0.5;
    if (m < kStationMin) break;
    // The bracket is as narrow as the stations resolve.
    if (!(std::fabs(b - a) > kStationResolution * std::max(1.0, std::fabs(m)))) break;
    build(m, st);
    built = true;
    const f64 r = st.radius(i);
    if (PLN_EQ_TOL(r, R, tol) == 1) break;
    if (r > R) {
      (up ? b : a) = m;
    } else if (r < R) {
      (up ? a : b) = m;
    } else {
      break;  // not a number
    }
  }
  if (!built || !st.has(i) || !(std::fabs(st.radius(i) - R) < std::max(tol, kAcceptFloor))) {
    return;
  }
  if (!append(records, n, capacity, st, i, R)) full = 1;
}

// Stations a scan visits at most: s0, each step up to send, and send.
i32 station_count(f64 s0, f64 send, f64 step) {
  const f64 k = (send - s0) / step;
  if (!(k >= 0.0)) return 2;
  return k < 1e9 ? static_cast<i32>(k) + 3 : 1000000003;
}

struct Bisections {
  // bisect(i, up, sa, sb, full) for circle i.
  template <class Fn>
  static bool crossings(Fn bisect_fn, f64 R, f64 p1, f64 p2, f64 r1, f64 r2, f64 sa, f64 sb) {
    i32 full = 0;
    if (p1 < R && R < r1) bisect_fn(0, true, sa, sb, full);
    if (full == 0 && p1 > R && R > r1) bisect_fn(0, false, sa, sb, full);
    if (full == 0 && p2 < R && R < r2) bisect_fn(1, true, sa, sb, full);
    if (full == 0 && p2 > R && R > r2) bisect_fn(1, false, sa, sb, full);
    return full == 0;
  }
};

// The common scan. line_rules: the reference moves on after a match, and
// the crossing tests are skipped at stations whose radii agree within tol
// or reach kScanRadiusMax.
template <class Build>
i32 scan(Build build, bool line_rules, f64 R, f64 s0, f64 send, f64 step, f64 tol, f64* records,
         i32& n, i32 capacity) {
  n = 0;
  auto bisect_fn = [&](i32 i, bool up, f64 sa, f64 sb, i32& full) {
    bisect(build, i, up, R, sa, sb, tol, records, n, capacity, full);
  };
  Station st;
  build(s0, st);
  for (i32 i = 0; i < 2; ++i) {
    if (st.has(i) && PLN_EQ_TOL(st.radius(i), R, tol) == 1 &&
        !append(records, n, capacity, st, i, R)) {
      return 1;
    }
  }
  Station ref = st;
  f64 last = s0;
  const i32 stations = station_count(s0, send, step);
  for (i32 k = 0; k < stations; ++k) {
    const f64 s = std::min(send, last + step);
    if (!(std::fabs(s - last) >= tol) || s == last) break;
    build(s, st);
    last = s;
    i32 match = -1;
    if (st.has(0) && PLN_EQ_TOL(st.radius(0), R, tol) == 1) {
      match = 0;
    } else if (st.has(1) && PLN_EQ_TOL(st.radius(1), R, tol) == 1) {
      match = 1;
    }
    if (match >= 0) {
      if (!append(records, n, capacity, st, match, R)) return 1;
      if (line_rules) ref = st;
      continue;
    }
    const f64 r1 = st.radius(0), r2 = st.radius(1);
    const bool skip = line_rules && (PLN_EQ_TOL(r1, r2, tol) == 1 || !(r1 < kScanRadiusMax) ||
                                     !(r2 < kScanRadiusMax));
    if (!skip &&
        !Bisections::crossings(bisect_fn, R, ref.radius(0), ref.radius(1), r1, r2, ref.s, st.s)) {
      return 1;
    }
    ref = st;
  }
  TARC_DROP_REPEATS(records, n, tol);
  return 0;
}

}  // namespace

i32 TARC_CENTRE_SIDE(f64 qx, f64 qy, f64 kx, f64 ky, f64 cx, f64 cy) {
  if (PLN_BBOX_TEST(kx, ky, qx, qy, cx, cy, kSideTol) > 0) return 1;
  if (PLN_BBOX_TEST(cx, cy, qx, qy, kx, ky, kSideTol) > 0) return 1;
  return 2;
}

void TARC_ORDER_SOLUTIONS(f64 qx, f64 qy, f64 kx, f64 ky, f64& c1x, f64& c1y, f64& r1, f64& t1x,
                          f64& t1y, f64& c2x, f64& c2y, f64& r2, f64& t2x, f64& t2y, i32 count) {
  if (count <= 0) {
    r1 = 0.0;
    r2 = 0.0;
    return;
  }
  if (count == 1) {
    r2 = 0.0;
    return;
  }
  const i32 s1 = TARC_CENTRE_SIDE(qx, qy, kx, ky, c1x, c1y);
  const i32 s2 = TARC_CENTRE_SIDE(qx, qy, kx, ky, c2x, c2y);
  if (s1 == s2 ? r1 > r2 : s1 == 2) {
    std::swap(c1x, c2x);
    std::swap(c1y, c2y);
    std::swap(r1, r2);
    std::swap(t1x, t2x);
    std::swap(t1y, t2y);
  }
}

i32 TARC_SCAN_STEP(f64 kx, f64 ky, f64 rho, f64 x, f64 y, f64 r, f64 qx, f64 qy, f64* store,
                   f64 tol, f64& c1x, f64& c1y, f64& r1, f64& t1x, f64& t1y, f64& c2x, f64& c2y,
                   f64& r2, f64& t2x, f64& t2y) {
  c1x = c1y = r1 = t1x = t1y = 0.0;
  c2x = c2y = r2 = t2x = t2y = 0.0;
  const Mat<f64> t(store, tc::kSize, 2);
  i32 count = 0;
  if (rho <= kStraightAbove) {
    count = CIR_TANGENT_CIRCLE_PT_CIRCLE(kx, ky, rho, x, y, r, qx, qy, store, tol);
  } else {
    // A straight: the circles touching its tangent line at Q.
    f64 ux = qx, uy = qy;
    PLN_OFFSET_LEFT(qx, qy, kx, ky, kAside, ux, uy);
    Sol a, b;
    count = CIR_TANGENT_LINE_PT_CIRCLE(qx, qy, ux, uy, qx, qy, x, y, r, a.tx, a.ty, a.cx, a.cy, a.r,
                                       b.tx, b.ty, b.cx, b.cy, b.r, tol);
    const Sol* sols[2] = {&a, &b};
    for (i32 j = 1; j <= count; ++j) {
      const Sol& s = *sols[j - 1];
      t(tc::kCX, j) = s.cx;
      t(tc::kCY, j) = s.cy;
      t(tc::kR, j) = s.r;
      t(tc::kT1X, j) = qx;
      t(tc::kT1Y, j) = qy;
      t(tc::kT2X, j) = s.tx;
      t(tc::kT2Y, j) = s.ty;
    }
  }
  if (count >= 1) {
    c1x = t(tc::kCX, 1);
    c1y = t(tc::kCY, 1);
    r1 = t(tc::kR, 1);
    t1x = t(tc::kT2X, 1);
    t1y = t(tc::kT2Y, 1);
  }
  if (count >= 2) {
    c2x = t(tc::kCX, 2);
    c2y = t(tc::kCY, 2);
    r2 = t(tc::kR, 2);
    t2x = t(tc::kT2X, 2);
    t2y = t(tc::kT2Y, 2);
  }
  return count;
}

void TARC_DROP_REPEATS(f64* records, i32& n, f64 tol) {
  if (n < 2) return;
  const Mat<f64> t(records, tc::kSize, n);
  // From the last record down: a record's test reads only earlier records,
  // which no deletion behind them moves.
  for (i32 j = n; j >= 2; --j) {
    bool repeat = false;
    for (i32 i = 1; i < j && !repeat; ++i) {
      repeat = PLN_SAME_POINT(t(tc::kCX, i), t(tc::kCY, i), t(tc::kCX, j), t(tc::kCY, j), tol,
                              tol) == 1 &&
               PLN_EQ_TOL(t(tc::kR, i), t(tc::kR, j), tol) == 1;
    }
    if (!repeat) continue;
    for (i32 k = j; k < n; ++k) {
      for (i32 slot = 1; slot <= tc::kSize; ++slot) t(slot, k) = t(slot, k + 1);
    }
    --n;
  }
}

#define TARVIK_LINE_BISECT_BODY(name, index, up)                                                 \
  void name(f64 x1, f64 y1, f64 x2, f64 y2, f64 R1, f64 R2, f64 L, f64 X, f64 Y, f64 DX, f64 DY, \
            f64 D, f64 R, f64 sa, f64 sb, f64 tol, f64* records, i32& n, i32 capacity,           \
            i32& full) {                                                                         \
    const Element e{R1, R2, L, X, Y, DX, DY, D};                                                 \
    auto build = [&](f64 s, Station& st) { line_station(e, x1, y1, x2, y2, s, tol, st); };       \
    bisect(build, index, up, R, sa, sb, tol, records, n, capacity, full);                        \
  }
TARVIK_LINE_BISECT_BODY(TARC_LINE_BISECT_1_UP, 0, true)
TARVIK_LINE_BISECT_BODY(TARC_LINE_BISECT_1_DOWN, 0, false)
TARVIK_LINE_BISECT_BODY(TARC_LINE_BISECT_2_UP, 1, true)
TARVIK_LINE_BISECT_BODY(TARC_LINE_BISECT_2_DOWN, 1, false)
#undef TARVIK_LINE_BISECT_BODY

#define TARVIK_CIRCLE_BISECT_BODY(name, index, up)                                           \
  void name(f64 x, f64 y, f64 r, f64 R1, f64 R2, f64 L, f64 X, f64 Y, f64 DX, f64 DY, f64 D, \
            f64 R, f64 sa, f64 sb, f64 tol, f64* records, i32& n, i32 capacity, i32& full) { \
    const Element e{R1, R2, L, X, Y, DX, DY, D};                                             \
    auto build = [&](f64 s, Station& st) { circle_station(e, x, y, r, s, tol, st); };        \
    bisect(build, index, up, R, sa, sb, tol, records, n, capacity, full);                    \
  }
TARVIK_CIRCLE_BISECT_BODY(TARC_CIRCLE_BISECT_1_UP, 0, true)
TARVIK_CIRCLE_BISECT_BODY(TARC_CIRCLE_BISECT_1_DOWN, 0, false)
TARVIK_CIRCLE_BISECT_BODY(TARC_CIRCLE_BISECT_2_UP, 1, true)
TARVIK_CIRCLE_BISECT_BODY(TARC_CIRCLE_BISECT_2_DOWN, 1, false)
#undef TARVIK_CIRCLE_BISECT_BODY

i32 TARC_RADIUS_LINE_SOLVE(f64 x1, f64 y1, f64 x2, f64 y2, f64 R1, f64 R2, f64 L, f64 X, f64 Y,
                           f64 DX, f64 DY, f64 D, f64 R, f64 s0, f64 send, f64 step, f64 tol,
                           f64* records, i32& n, i32 capacity) {
  const Element e{R1, R2, L, X, Y, DX, DY, D};
  auto build = [&](f64 s, Station& st) { line_station(e, x1, y1, x2, y2, s, tol, st); };
  return scan(build, true, R, s0, send, step, tol, records, n, capacity);
}

i32 TARC_RADIUS_POINT_SOLVE(f64 x, f64 y, f64 r, f64 R1, f64 R2, f64 L, f64 X, f64 Y, f64 DX,
                            f64 DY, f64 D, f64 R, f64 s0, f64 send, f64 step, f64 tol, f64* records,
                            i32& n, i32 capacity) {
  const Element e{R1, R2, L, X, Y, DX, DY, D};
  auto build = [&](f64 s, Station& st) { circle_station(e, x, y, r, s, tol, st); };
  return scan(build, false, R, s0, send, step, tol, records, n, capacity);
}

i32 TARC_AT_POINT_LINE(f64 R1, f64 R2, f64 L, f64 X, f64 Y, f64 DX, f64 DY, f64 px, f64 py, f64 x1,
                       f64 y1, f64 x2, f64 y2, f64 tol, f64* records, i32& n) {
  const Element e{R1, R2, L, X, Y, DX, DY, 0.0};
  f64 s = 0.0;
  if (CLO_STATION_OF_POINT(R1, R2, L, X, Y, DX, DY, 0.0, px, py, s) != 0) return 1;
  Station st;
  if (!frame(e, s, st)) return 1;
  const bool straight = !(st.rho <= kStraightAbove);
  Sol& a = st.c[0];
  Sol& b = st.c[1];
  const i32 k = TARC_LINE_DIR(x1, y1, x2, y2, st.kx, st.ky, straight ? 1.0 : st.rho, st.qx, st.qy,
                              a.cx, a.cy, a.r, a.tx, a.ty, b.cx, b.cy, b.r, b.tx, b.ty, tol);
  n = k;
  const Mat<f64> t(records, tc::kSize, kElementPointMax);
  for (i32 j = 1; j <= k; ++j) {
    const Sol& c = st.c[j - 1];
    t(tc::kCX, j) = c.cx;
    t(tc::kCY, j) = c.cy;
    t(tc::kR, j) = c.r;
    t(tc::kT1X, j) = c.tx;
    t(tc::kT1Y, j) = c.ty;
    t(tc::kT2X, j) = st.qx;
    t(tc::kT2Y, j) = st.qy;
  }
  return 0;
}

i32 TARC_AT_POINT_CIRCLE(f64 R1, f64 R2, f64 L, f64 X, f64 Y, f64 DX, f64 DY, f64 px, f64 py,
                         f64 cx, f64 cy, f64 cr, f64 tol, f64* records, i32& n) {
  const Element e{R1, R2, L, X, Y, DX, DY, 0.0};
  f64 s = 0.0;
  if (CLO_STATION_OF_POINT(R1, R2, L, X, Y, DX, DY, 0.0, px, py, s) != 0) return 1;
  Station st;
  if (!frame(e, s, st)) return 1;
  f64 store[tc::kSize * 2] = {};
  Sol a, b;
  n = TARC_SCAN_STEP(st.kx, st.ky, st.rho, cx, cy, cr, st.qx, st.qy, store, tol, a.cx, a.cy, a.r,
                     a.tx, a.ty, b.cx, b.cy, b.r, b.tx, b.ty);
  const Mat<f64> out(records, tc::kSize, kElementPointMax);
  const Mat<const f64> in(store, tc::kSize, 2);
  for (i32 j = 1; j <= n; ++j) {
    for (i32 slot = 1; slot <= tc::kSize; ++slot) out(slot, j) = in(slot, j);
  }
  return 0;
}

i32 TARC_RADIUS_LINE(f64 x1, f64 y1, f64 x2, f64 y2, f64 R1, f64 R2, f64 L, f64 X, f64 Y, f64 DX,
                     f64 DY, f64 R, f64 tol, f64* records, i32& n) {
  n = 0;
  const i32 capacity = TARC_RADIUS_RECORDS_NEEDED(L);
  if (capacity < 0) return 0;
  TARC_RADIUS_LINE_SOLVE(x1, y1, x2, y2, R1, R2, L, X, Y, DX, DY, 0.0, R, 0.0, L, 1.0, tol, records,
                         n, capacity);
  return 0;
}

i32 TARC_RADIUS_POINT(f64 cx, f64 cy, f64 cr, f64 R1, f64 R2, f64 L, f64 X, f64 Y, f64 DX, f64 DY,
                      f64 R, f64 tol, f64* records, i32& n) {
  n = 0;
  const i32 capacity = TARC_RADIUS_RECORDS_NEEDED(L);
  if (capacity < 0) return 0;
  TARC_RADIUS_POINT_SOLVE(cx, cy, cr, R1, R2, L, X, Y, DX, DY, 0.0, R, 0.0, L, 1.0, tol, records, n,
                          capacity);
  return 0;
}

i32 TARC_RADIUS_RECORDS_NEEDED(f64 L) {
  if (!(L >= 0.0) || !(L <= kElementLengthMax)) return -1;
  return 4 * (static_cast<i32>(std::floor(L)) + 2);
}

}  // namespace tarvik
