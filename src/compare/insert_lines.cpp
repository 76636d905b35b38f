// Making intersection lines edges of a surface.
#include "compare/insert_lines.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "base/scratch.hpp"
#include "overlay/overlay.hpp"
#include "planar/planar.hpp"
#include "tin/query/tri_boxes.hpp"
#include "tin/tin.hpp"

namespace tarvik {

namespace {

// Room around a point when the triangles that may hold it are searched: the
// exact point test answers within its tolerance of a triangle.
constexpr f64 kLocateMarginFactor = 100.0;
constexpr f64 kLocateRelMargin = 1e-9;
// Triangles around one vertex followed through the links.
constexpr i32 kFanCap = 512;

// The largest vertex number any triangle uses.
i32 largest_vertex(const i32* T, i32 NT) {
  const Mat<const i32> t(T, 3, NT);
  i32 n = 0;
  for (i32 i = 1; i <= NT; ++i)
    for (i32 k = 1; k <= 3; ++k) n = std::max(n, std::abs(t(k, i)));
  return n;
}

// Forces one pair without rebuilding NB; n is the largest vertex number.
i32 force_pair(i32* T, i32 NT, const f64* PT, i32 LD, i32 IX, i32 IY, i32 from, i32 to, i32 n) {
  static i32 list[kForcePairListCap];
  static i32 tris[kForcePairWorkCap + 1];
  static i32 pairs[2 * kForcePairWorkCap];
  list[0] = from, list[1] = to;
  i32 count = 2;
  if (OVL_SPLIT_AT_POINTS(list, count, kForcePairListCap, PT, LD, IX, IY, n, kForcePairTol) != 0)
    return 1;
  i32 st = 0;
  TIN_FORCE_EDGE_CORE(T, NT, PT, LD, IX, IY, list, count, tris, pairs, kForcePairWorkCap,
                      kForcePairTol, st);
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

// Code of TIN_SCAN_LOCATE_EXACT for one triangle: 0 when it does not hold
// (x, y) or is deleted.
i32 locate_code(const f64* PT, i32 LD, i32 IX, i32 IY, const i32* T, i32 NT, i32 t, f64 x, f64 y,
                f64 tol) {
  const Mat<const i32> tt(T, 3, NT);
  if (tt(1, t) < 0) return 0;
  const PointView<const f64> p(PT, LD, IX, IY);
  const i32 a = std::abs(tt(1, t)), b = std::abs(tt(2, t)), c = std::abs(tt(3, t));
  const i32 r = TIN_POINT_IN_TRI_EXACT(p.x(a), p.y(a), p.x(b), p.y(b), p.x(c), p.y(c), x, y, tol);
  return r < 0 ? 7 : r;
}

// TIN_SCAN_LOCATE_EXACT while points are inserted: the triangles present at
// the start are filed in a box grid; those an insertion changes (every
// triangle around the new vertex afterwards) are marked changed and tested
// apart, and those appended since are scanned. The first triangle in table
// order that holds the point is the scan's.
class Locator {
 public:
  bool build(const f64* PT, i32 LD, i32 IX, i32 IY, const i32* T, i32 NT, i32 NTMAX) {
    pt_ = PT, ld_ = LD, ix_ = IX, iy_ = IY, nt0_ = NT;
    // The grid first: its storage is given back after the marks'.
    if (NT < 1 || !grid_.build(PT, LD, IX, IY, T, NT, true) ||
        !changed_.reserve(static_cast<i64>(NTMAX) + 1) ||
        !changed_list_.reserve(static_cast<i64>(NTMAX) + 1))
      return false;
    for (i32 t = 0; t <= NTMAX; ++t) changed_[t] = 0;
    nchanged_ = 0;
    return true;
  }
  i32 locate(const i32* T, i32 NT, f64 x, f64 y, f64 tol, i32& code) {
    code = 0;
    i32 best = 0, best_code = 0;
    const f64 m = kLocateMarginFactor * std::fabs(tol) +
                  kLocateRelMargin * (1.0 + std::fabs(x) + std::fabs(y));
    const f64 xy[6] = {x - m, y - m, x + m, y + m, x - m, y + m};
    const i32 nc = grid_.candidates_of(xy, 1, nt0_);
    for (i32 k = 0; k < nc; ++k) {
      const i32 t = grid_.list()[k];
      if (changed_[t] != 0) continue;
      const i32 c = locate_code(pt_, ld_, ix_, iy_, T, NT, t, x, y, tol);
      if (c != 0) {
        best = t, best_code = c;
        break;
      }
    }
    for (i32 k = 0; k < nchanged_; ++k) {
      const i32 t = changed_list_[k];
      if (best != 0 && t >= best) continue;
      const i32 c = locate_code(pt_, ld_, ix_, iy_, T, NT, t, x, y, tol);
      if (c != 0) best = t, best_code = c;
    }
    for (i32 t = nt0_ + 1; best == 0 && t <= NT; ++t) {
      const i32 c = locate_code(pt_, ld_, ix_, iy_, T, NT, t, x, y, tol);
      if (c != 0) best = t, best_code = c;
    }
    code = best_code;
    return best;
  }
  // After p went into triangle t: every triangle around p has changed.
  void inserted(const i32* T, const i32* NB, i32 NT, i32 t, i32 p) {
    static i32 fan[kFanCap];
    const Mat<const i32> tt(T, 3, NT);
    i32 k = 0;
    for (i32 s = 1; s <= 3; ++s)
      if (tt(s, t) == p) k = s;
    i32 n = 0;
    if (k != 0 && TIN_FAN_WALK(T, NB, t, k, fan, n, kFanCap) >= 0) {
      for (i32 i = 0; i < n; ++i) mark(fan[i]);
      return;
    }
    // No fan by the links: every triangle with p as a corner.
    for (i32 u = 1; u <= std::min(NT, nt0_); ++u)
      for (i32 s = 1; s <= 3; ++s)
        if (std::abs(tt(s, u)) == p) mark(u);
  }

 private:
  void mark(i32 t) {
    if (t < 1 || t > nt0_ || changed_[t] != 0) return;
    changed_[t] = 1;
    changed_list_[nchanged_++] = t;
  }
  const f64* pt_ = nullptr;
  i32 ld_ = 0, ix_ = 0, iy_ = 0, nt0_ = 0;
  TriBoxGrid grid_;
  Scratch<i32> changed_, changed_list_;
  i32 nchanged_ = 0;
};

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
  const i32 nt0 = NT;
  i32 list[4] = {0, 0, 0, 0};
  i32 n = 0;
  if (code == 7 || code < 0) {
    TIN_SPLIT_TRIANGLE(T, NT, NB, t, p, NTMAX, list);
    n = 3;
  } else {
    TIN_SPLIT_EDGE(t, code - 3, p, T, NB, NT, NTMAX, list, n);
  }
  if (NT < 0) {
    // No room: the split left the tables as they were.
    NT = nt0;
    status = 2;
    return;
  }
  if (code != 7 && code > 0 && NT == nt0) return;  // broken links: nothing split
  for (i32 k = 0; k < n && k < 4; ++k) {
    i32 flag = 0;
    if (list[k] >= 1) TIN_LEGALISE(list[k], p, T, NB, PT, LD, IX, IY, flag);
  }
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
  status = 0;
  Locator loc;
  if (N > N0 && !loc.build(PT, LD, IX, IY, T, NT, NTMAX)) {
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
  // links are not read while forcing, so one rebuild at the end serves.
  const i32 n = largest_vertex(T, NT);
  const Mat<const i32> pr(P, 2, nP);
  for (i32 k = 1; k <= nP; ++k) force_pair(T, NT, PT, LD, IX, IY, pr(1, k), pr(2, k), n);
  TIN_BUILD_NEIGHBOURS(T, NT, NB);
}

i32 SJ_WALK_PAIR_EDGE(i32* T, i32 NT, const f64* PT, i32 LD, i32 IX, i32 IY, const i32* S, i32 n,
                      f64 tol) {
  static i32 E[2 * kWalkPairWorkCap];
  static i32 TL[kWalkPairWorkCap + 1];
  i32 st = 0;
  TIN_WALK_SEGMENT_B(T, NT, PT, LD, IX, IY, S, n, E, TL, kWalkPairWorkCap, tol, st);
  return st;
}

void SJ_WALK_LINES_INTO_SURFACE(i32* T, i32 NT, const f64* PT, i32 LD, i32 IX, i32 IY, const i32* P,
                                i32 nP, f64 tol) {
  const Mat<const i32> pr(P, 2, nP);
  for (i32 k = 1; k <= nP; ++k) {
    const i32 s[2] = {pr(1, k), pr(2, k)};
    SJ_WALK_PAIR_EDGE(T, NT, PT, LD, IX, IY, s, 2, tol);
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
  TriBoxGrid grid;
  const bool indexed = grid.build(PT, LD, IX, IY, T, NT, true);
  i32 bad = 0;
  for (i32 k = 1; k <= nP; ++k) {
    const i32 a = pr(1, k), b = pr(2, k);
    if (a < 1 || b < 1) continue;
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
