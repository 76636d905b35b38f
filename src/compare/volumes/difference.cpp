// Comparing two surfaces by the difference of their heights.
#include "compare/volumes/difference.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "base/grid_index.hpp"
#include "base/scratch.hpp"
#include "compare/volumes/tri_locator.hpp"
#include "compare/volumes/zero_regions.hpp"
#include "overlay/overlay.hpp"
#include "planar/planar.hpp"
#include "tin/query/tri_boxes.hpp"
#include "tin/tin.hpp"

namespace tarvik {

namespace {

// Tolerance with which TIN_LOCATE takes a point as lying in a triangle or
// at its corner.
const f64 kHeightLocateTol = f32(0.0001f);

// TIN_LOCATE's answer for a point inside A, read off a box grid of A's live
// triangles: the first triangle in table order that has a corner equal to
// the point or holds it. 0 when none does (the caller then scans for the
// nearest centroid).
class HeightLocator {
 public:
  // Keeps pointers to the caller's tables instead of copying them, so PT and T must stay in place
  // and unchanged until the last call of holding. An empty table gives false without building the
  // grid.
  bool build(const f64* PT, i32 LD, i32 IX, i32 IY, const i32* T, i32 NT) {
    pt_ = PT, ld_ = LD, ix_ = IX, iy_ = IY, t_ = T, nt_ = NT;
    return NT >= 1 && grid_.build(PT, LD, IX, IY, T, NT, true);
  }
  // Returns the first candidate that passes, so agreement with a scan in table order rests on the
  // grid listing its candidates in ascending triangle number.
  i32 holding(f64 x, f64 y) {
    const f64 w = kHeightLocateTol;
    // The search square is wider than the acceptance tolerance, and its relative part grows with
    // the coordinates: at x = 500000, y = 4000000 it is multiplied by 4500001. Without it,
    // rounding at large coordinates could keep a triangle that just touches the point off the
    // candidate list.
    const f64 m = detail::kLocateMarginFactor * w +
                  detail::kLocateRelMargin * (1.0 + std::fabs(x) + std::fabs(y));
    // Three corners whose bounding box is the square of half-width m around the point: x = 10, y =
    // 20, m = 1 gives (9, 19), (11, 21) and (9, 21).
    const f64 xy[6] = {x - m, y - m, x + m, y + m, x - m, y + m};
    const i32 nc = grid_.candidates_of(xy, 1, nt_);
    const PointView<const f64> p(pt_, ld_, ix_, iy_);
    const Mat<const i32> tt(t_, 3, nt_);
    for (i32 k = 0; k < nc; ++k) {
      const i32 t = grid_.list()[k];
      // A negative first vertex marks a deleted triangle. It has to be passed over before a, b and
      // c serve as point numbers, since a negative one would index outside the table.
      if (tt(1, t) < 0) continue;
      const i32 a = tt(1, t), b = tt(2, t), c = tt(3, t);
      const f64 x1 = p.x(a), y1 = p.y(a), x2 = p.x(b), y2 = p.y(b), x3 = p.x(c), y3 = p.y(c);
      if (PLN_SAME_POINT(x, y, x1, y1, w, w) || PLN_SAME_POINT(x, y, x2, y2, w, w) ||
          PLN_SAME_POINT(x, y, x3, y3, w, w) ||
          TIN_POINT_IN_TRI(x1, y1, x2, y2, x3, y3, x, y, w) != 0)
        return t;
    }
    return 0;
  }

 private:
  const f64* pt_ = nullptr;
  i32 ld_ = 0, ix_ = 0, iy_ = 0;
  const i32* t_ = nullptr;
  i32 nt_ = 0;
  TriBoxGrid grid_;
};

// TIN_LOCATE's answer for a point that no triangle of A holds: the live
// triangle whose centroid lies nearest (the first in table order among
// equals; none at 1e9 or beyond), read off a grid of the centroids by rings
// of cells around the point until no nearer centroid can lie outside them.
class NearestCentroid {
 public:
  // Gives false for an empty table, when storage cannot be had, when no live centroid is finite,
  // or when their extent overflows. The caller then uses the plain lookup.
  bool build(const f64* PT, i32 LD, i32 IX, i32 IY, const i32* T, i32 NT) {
    // Triangle numbers start at 1, so entries 0 and 1 stay unused and the last index is 2 NT + 1:
    // NT = 3 fills entries 2 to 7 of 8.
    if (NT < 1 || !c_.reserve(2 * static_cast<i64>(NT) + 2)) return false;
    const PointView<const f64> p(PT, LD, IX, IY);
    const Mat<const i32> tt(T, 3, NT);
    f64 x0 = INFINITY, x1 = -INFINITY, y0 = INFINITY, y1 = -INFINITY;
    i32 n = 0;
    for (i32 t = 1; t <= NT; ++t) {
      f64& cx = c_[2 * t];
      f64& cy = c_[2 * t + 1];
      // NAN is the mark for "no centroid". The filing step below tests for it, so a deleted
      // triangle never gets into a cell.
      cx = cy = NAN;
      if (tt(1, t) < 0) continue;
      const i32 a = tt(1, t), b = tt(2, t), c = tt(3, t);
      cx = (p.x(a) + p.x(b) + p.x(c)) / 3.0;
      cy = (p.y(a) + p.y(b) + p.y(c)) / 3.0;
      // A centroid that is not finite must not reach the extents, where it would spoil the cell
      // size for all the others.
      if (!std::isfinite(cx) || !std::isfinite(cy)) continue;
      x0 = std::fmin(x0, cx), x1 = std::fmax(x1, cx), y0 = std::fmin(y0, cy),
      y1 = std::fmax(y1, cy);
      ++n;
    }
    if (n == 0) return false;
    const f64 w = x1 - x0, h = y1 - y0;
    if (!std::isfinite(w) || !std::isfinite(h)) return false;
    // Aims at about two centroids a cell: n = 200 gives side 10, hence 100 cells. The lower bound
    // of 1 covers n = 1, where the root truncates to 0.
    const i32 side = std::max(1, static_cast<i32>(std::sqrt(n / 2.0)));
    // The scale is in cells per unit of length. An axis without extent gets 0 instead of a
    // division by zero, and nearest tests for that 0 before inverting it.
    ax_ = GridAxis{x0, w > 0 ? side / w : 0.0, side};
    ay_ = GridAxis{y0, h > 0 ? side / h : 0.0, side};
    x0_ = x0, y0_ = y0, x1_ = x1, y1_ = y1;
    return cells_.build(side * side, NT, NT, [&](i32 t, auto emit) {
      const f64 cx = c_[2 * t], cy = c_[2 * t + 1];
      // Cells are numbered row by row; nearest computes the same j * side + i, so the two formulas
      // must change together.
      if (std::isfinite(cx) && std::isfinite(cy)) emit(ay_.cell(cy) * side + ax_.cell(cx));
    });
  }
  // The nearest live triangle (0 when none lies nearer than 1e9).
  i32 nearest(f64 x, f64 y) const {
    const i32 side = ax_.cells;
    const i32 ci = ax_.cell(x), cj = ay_.cell(y);
    // Starting at the limit with a strict comparison means a centroid at exactly 1e9 is refused
    // too, and bt stays 0.
    f64 best = kFarCentroid;
    i32 bt = 0;
    for (i32 r = 0; r < side; ++r) {
      for (i32 j = cj - r; j <= cj + r; ++j) {
        if (j < 0 || j >= side) continue;
        const bool edge_row = j == cj - r || j == cj + r;
        // Only the rim of the square is visited, because the inside was covered by smaller rings.
        // For r = 2 the top and bottom rows take five cells each and the three rows between take
        // their two end cells, 16 in all. At r = 0 the row counts as an edge row, so the step is
        // never 0.
        for (i32 i = ci - r; i <= ci + r; i += edge_row ? 1 : 2 * r) {
          if (i >= 0 && i < side) {
            const i32 cell = j * side + i;
            for (const i32* e = cells_.begin(cell); e != cells_.end(cell); ++e) {
              const i32 t = *e;
              const f64 d = PLN_DIST(x, y, c_[2 * t], c_[2 * t + 1]);
              // Cells are not visited in table order, so equal distances are settled by the lower
              // triangle number to give the answer a scan from 1 to NT would give.
              if (d < best || (d == best && t < bt)) best = d, bt = t;
            }
          }
          if (r == 0) break;
        }
      }
      // Every centroid beyond these rings lies farther than the nearest side
      // of their square that is not the grid's own border.
      const bool all = ci - r <= 0 && cj - r <= 0 && ci + r >= side - 1 && cj + r >= side - 1;
      if (all) break;
      // lb becomes the smallest distance from the point to those sides of the searched square that
      // still have cells beyond them. With x0_ = 0, cells 10 wide, ci = 3 and r = 1, the sides lie
      // at 20 and 50, so x = 34 gives 14 and 16. A point already past a side counts as 0, which
      // keeps the search going.
      f64 lb = INFINITY;
      const f64 cw = ax_.scale > 0 ? 1.0 / ax_.scale : 0.0,
                ch = ay_.scale > 0 ? 1.0 / ay_.scale : 0.0;
      if (ci - r > 0) lb = std::fmin(lb, std::fmax(0.0, x - (x0_ + (ci - r) * cw)));
      if (ci + r < side - 1) lb = std::fmin(lb, std::fmax(0.0, (x0_ + (ci + r + 1) * cw) - x));
      if (cj - r > 0) lb = std::fmin(lb, std::fmax(0.0, y - (y0_ + (cj - r) * ch)));
      if (cj + r < side - 1) lb = std::fmin(lb, std::fmax(0.0, (y0_ + (cj + r + 1) * ch) - y));
      // The stop needs a clear margin over best. Stopping on a bare lb > best could, through
      // rounding, miss a centroid that is slightly nearer or equally near with a lower number.
      const f64 slack = kRingSlack * (1.0 + best + std::fabs(x) + std::fabs(y) + std::fabs(x0_) +
                                      std::fabs(y0_) + (x1_ - x0_) + (y1_ - y0_));
      if (bt != 0 && lb > best + slack) break;
    }
    return bt;
  }

 private:
  static constexpr f64 kFarCentroid = 1e9;  // TIN_LOCATE's start distance
  static constexpr f64 kRingSlack = 1e-9;   // room for the rounding of a ring's side
  Scratch<f64> c_;                          // centroid of triangle t at 2 t, 2 t + 1
  GridAxis ax_, ay_;
  f64 x0_ = 0.0, y0_ = 0.0, x1_ = 0.0, y1_ = 0.0;
  CellLists cells_;
};

// A corner of triangle t equals point p per axis within tol.
bool near_corner(const f64* PT, i32 LD, i32 IX, i32 IY, const i32* T, i32 t, i32 p, f64 tol) {
  const PointView<const f64> pt(PT, LD, IX, IY);
  const Mat<const i32> tt(T, 3, kUnknownCount);
  for (i32 k = 1; k <= 3; ++k) {
    // The sign can carry the deleted mark, so the vertex number is its absolute value.
    const i32 v = std::abs(tt(k, t));
    if (PLN_SAME_POINT(pt.x(v), pt.y(v), pt.x(p), pt.y(p), tol, tol) == 1) return true;
  }
  return false;
}

// Works in two passes over B: first every used vertex of A is located while B's triangles stand
// still, and only then are the appended points inserted. The triangle numbers found in the first
// pass therefore remain valid for taking plane heights. The flag indexed chooses between grids and
// scans for each lookup.
void exchange(const f64* PTA, i32 LDA, i32 IXA, i32 IYA, i32 IZA, i32 NA, i8* FLA, const i32* TA,
              i32 NTA, f64* PTB, i32 LDB, i32 IXB, i32 IYB, i32 IZB, i32 ID, i32& NB_, i32 NMAXB,
              f64 noValue, i32* MAP, i32 capMAP, i32* PL, i32* TB, i32* NBB, i32& NTB, i32 NTMAXB,
              i32* OLB, i32& nOLB, i32 capOLB, f64 tol, i32& status, bool indexed) {
  status = 0;
  // The point map.
  const i32 nmap = std::max(NA, NB_);
  // Tested before anything is written, so this status leaves B and the map as they were.
  if (nmap > capMAP) {
    status = kExchangeMapTooSmall;
    return;
  }
  for (i32 j = 0; j < nmap; ++j) MAP[j] = 0;
  // A's height under every point of B.
  if (indexed)
    SJ_HEIGHTS_OF_OTHER_SURFACE(PTA, LDA, IXA, IYA, IZA, TA, NTA, PTB, LDB, IXB, IYB, ID, NB_);
  else
    SJ_HEIGHTS_OF_OTHER_SURFACE_plain(PTA, LDA, IXA, IYA, IZA, TA, NTA, PTB, LDB, IXB, IYB, ID,
                                      NB_);
  // The points A's triangles use.
  for (i32 j = 0; j < NA; ++j) FLA[j] = 0;
  {
    // FLA is indexed from 0 while point numbers start at 1. A point of A that no triangle uses
    // keeps 0 here, is not located below, and so stays unmapped.
    const Mat<const i32> ta(TA, 3, NTA);
    for (i32 t = 1; t <= NTA; ++t)
      for (i32 k = 1; k <= 3; ++k) FLA[std::abs(ta(k, t)) - 1] = 1;
  }
  // Each of them located among B's triangles (unchanged until the insertions).
  const i32 n0 = NB_;
  {
    const PointView<const f64> a(PTA, LDA, IXA, IYA, IZA);
    detail::Locator loc;
    // The last argument is 0 because this loop adds no triangles; if the grid cannot be built,
    // each point is located by a scan instead.
    const bool grid = indexed && loc.build(PTB, LDB, IXB, IYB, TB, NTB, NTMAXB, 0);
    for (i32 j = 1; j <= NA; ++j) {
      if (FLA[j - 1] != 1) continue;
      i32 code = 0;
      const i32 t =
          grid ? loc.locate(TB, NTB, a.x(j), a.y(j), tol, code)
               : TIN_SCAN_LOCATE_EXACT(PTB, LDB, IXB, IYB, TB, NTB, a.x(j), a.y(j), code, tol);
      if (t == 0 || code == 0) continue;
      Mat<f64> b(PTB, LDB, kUnknownCount);
      // Codes 1 to 3 name the corner of t that the point meets. A's own vertex height replaces the
      // one interpolated there earlier; when several vertices of A meet the same corner, the last
      // one stays.
      if (code >= 1 && code <= 3) {
        const i32 v = std::abs(Mat<const i32>(TB, 3, NTB)(code, t));
        b(ID, v) = a.z(j);
        MAP[j - 1] = v;
        continue;
      }
      // Returns before any insertion, so B's triangles are unchanged, but NB_ still counts the
      // points appended up to here.
      if (NB_ >= NMAXB) {
        status = 1;
        return;
      }
      ++NB_;
      b(IXB, NB_) = a.x(j), b(IYB, NB_) = a.y(j), b(ID, NB_) = a.z(j);
      // The height must start out as missing: SJ_PLANE_HEIGHT_OF_NEW_POINT fills only heights
      // below noValue + 9. If a corner of t has no height either, noValue remains.
      if (IZB >= 1) b(IZB, NB_) = noValue;
      MAP[j - 1] = NB_;
      i32 flag = 0;
      SJ_PLANE_HEIGHT_OF_NEW_POINT(PTB, LDB, IXB, IYB, IZB, tol, TB, NTB, NB_, t, flag, noValue);
    }
  }
  // The new points into B's TIN.
  if (NB_ > n0) {
    i32 st = 0;
    if (indexed)
      SJ_INSERT_NEW_POINTS(PTB, LDB, IXB, IYB, n0, NB_, TB, NBB, NTB, NTMAXB, tol, st);
    else
      SJ_INSERT_NEW_POINTS_plain(PTB, LDB, IXB, IYB, n0, NB_, TB, NBB, NTB, NTMAXB, tol, st);
    // No return here: triangles split before the table filled up have changed B, so its links and
    // outline still have to be rebuilt.
    if (st != 0) status = 2;
  }
  // Links and outline.
  TIN_BUILD_NEIGHBOURS(TB, NTB, NBB);
  // The rings are traced through NBB, so the links come first. The outline is then split at B's
  // points lying on it within tol. A failure of either step sets 3, also over an earlier 2.
  if (TIN_BOUNDARY_RINGS(TB, NTB, NBB, OLB, nOLB, capOLB, PL) != 0 ||
      OVL_SPLIT_AT_POINTS_B(OLB, nOLB, capOLB, PTB, LDB, IXB, IYB, NB_, tol) != 0)
    status = 3;
}

template <class Locate>
void insert_new_points(f64* PT, i32 LD, i32 IX, i32 IY, i32 N0, i32 N, i32* T, i32* NB, i32& NT,
                       i32 NTMAX, f64 tol, i32& status, Locate locate) {
  status = 0;
  for (i32 p = N0 + 1; p <= N; ++p) {
    const PointView<const f64> pt(PT, LD, IX, IY);
    i32 code = 0;
    const i32 t = locate(pt.x(p), pt.y(p), code);
    // Such a point stays in the point table without becoming a vertex. With a corner at (10, 10),
    // the point (10.4, 9.7) is passed over, while (10.6, 10) goes on to be inserted.
    if (t == 0 || near_corner(PT, LD, IX, IY, T, t, p, kExchangeCornerTol)) continue;
    i32 st = 0;
    // Height row 0 makes the insertion leave heights alone; the exchange has already set them.
    SJ_INSERT_POINT_IN_TRIANGLE(PT, LD, IX, IY, 0, tol, T, NB, NT, NTMAX, p, t, st, kNoValue);
    if (st == 2) {
      status = 2;
      return;
    }
  }
}

}  // namespace

void SJ_HEIGHTS_OF_OTHER_SURFACE_plain(const f64* PTA, i32 LDA, i32 IXA, i32 IYA, i32 IZA,
                                       const i32* TA, i32 NTA, f64* PT, i32 LD, i32 IX, i32 IY,
                                       i32 IR, i32 N) {
  Mat<f64> p(PT, LD, kUnknownCount);
  for (i32 i = 1; i <= N; ++i) {
    i32 t = 0;
    p(IR, i) = TIN_Z_AT(TA, NTA, PTA, LDA, IXA, IYA, IZA, p(IX, i), p(IY, i), t);
  }
}

void SJ_HEIGHTS_OF_OTHER_SURFACE(const f64* PTA, i32 LDA, i32 IXA, i32 IYA, i32 IZA, const i32* TA,
                                 i32 NTA, f64* PT, i32 LD, i32 IX, i32 IY, i32 IR, i32 N) {
  HeightLocator loc;
  if (!loc.build(PTA, LDA, IXA, IYA, TA, NTA)) {
    SJ_HEIGHTS_OF_OTHER_SURFACE_plain(PTA, LDA, IXA, IYA, IZA, TA, NTA, PT, LD, IX, IY, IR, N);
    return;
  }
  Mat<f64> p(PT, LD, kUnknownCount);
  NearestCentroid near;
  // The centroid grid is built at the first point outside A, so a B lying wholly inside A never
  // pays for it. The value -1 remembers a failure and saves trying again for each later point.
  i32 near_state = 0;  // 0 not built, 1 built, -1 not to be had
  for (i32 i = 1; i <= N; ++i) {
    const f64 x = p(IX, i), y = p(IY, i);
    // A coordinate that is not finite has no meaningful grid cell, so such points go to TIN_Z_AT.
    const bool finite = std::isfinite(x) && std::isfinite(y);
    i32 t = finite ? loc.holding(x, y) : 0;
    if (t == 0 && finite) {
      // Outside A: the plane of the triangle whose centroid lies nearest.
      if (near_state == 0) near_state = near.build(PTA, LDA, IXA, IYA, TA, NTA) ? 1 : -1;
      if (near_state == 1) {
        const i32 u = near.nearest(x, y);
        p(IR, i) = TIN_TRI_PLANE_Z(TA, PTA, LDA, IXA, IYA, IZA, x, y, u);
        continue;
      }
    }
    if (t == 0) {
      // Not a finite point, or no grid: the plain lookup.
      i32 u = 0;
      p(IR, i) = TIN_Z_AT(TA, NTA, PTA, LDA, IXA, IYA, IZA, x, y, u);
      continue;
    }
    p(IR, i) = TIN_TRI_PLANE_Z(TA, PTA, LDA, IXA, IYA, IZA, x, y, t);
  }
}

void SJ_PLANE_HEIGHT_OF_NEW_POINT(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, f64 tol, const i32* T,
                                  i32 /*NT*/, i32 p, i32 t, i32& flag, f64 noValue) {
  flag = 0;
  if (IZ < 1 || t < 1) return;
  const PointView<f64> pt(PT, LD, IX, IY, IZ);
  const Mat<const i32> tt(T, 3, kUnknownCount);
  const i32 a = std::abs(tt(1, t)), b = std::abs(tt(2, t)), c = std::abs(tt(3, t));
  if (TIN_POINT_IN_TRI(pt.x(a), pt.y(a), pt.x(b), pt.y(b), pt.x(c), pt.y(c), pt.x(p), pt.y(p),
                       tol) == 0)
    return;
  const f64 missing = noValue + 9.0;
  // The negated comparison also turns away a NaN height at p. With noValue = -1000 the limit is
  // -991: a point at -1000 takes the plane's height, one at 12 keeps its own, and a corner at
  // -1000 stops the step.
  if (!(pt.z(p) < missing) || pt.z(a) < missing || pt.z(b) < missing || pt.z(c) < missing) return;
  pt.z(p) = PLN_TRI_PLANE_Z(pt.x(a), pt.y(a), pt.z(a), pt.x(b), pt.y(b), pt.z(b), pt.x(c), pt.y(c),
                            pt.z(c), pt.x(p), pt.y(p));
  flag = 1;
}

void SJ_INSERT_NEW_POINTS_plain(f64* PT, i32 LD, i32 IX, i32 IY, i32 N0, i32 N, i32* T, i32* NB,
                                i32& NT, i32 NTMAX, f64 tol, i32& status) {
  // NT is captured by reference, so each scan also covers the triangles added by the points before
  // it.
  insert_new_points(PT, LD, IX, IY, N0, N, T, NB, NT, NTMAX, tol, status,
                    [&](f64 x, f64 y, i32& code) {
                      return TIN_SCAN_LOCATE_EXACT(PT, LD, IX, IY, T, NT, x, y, code, tol);
                    });
}

void SJ_INSERT_NEW_POINTS(f64* PT, i32 LD, i32 IX, i32 IY, i32 N0, i32 N, i32* T, i32* NB, i32& NT,
                          i32 NTMAX, f64 tol, i32& status) {
  detail::Locator loc;
  // With no new points the plain version is called as well; its loop does not run and it just sets
  // status to 0.
  if (N <= N0 || !loc.build(PT, LD, IX, IY, T, NT, NTMAX, N - N0)) {
    SJ_INSERT_NEW_POINTS_plain(PT, LD, IX, IY, N0, N, T, NB, NT, NTMAX, tol, status);
    return;
  }
  status = 0;
  for (i32 p = N0 + 1; p <= N; ++p) {
    const PointView<const f64> pt(PT, LD, IX, IY);
    i32 code = 0;
    const i32 t = loc.locate(T, NT, pt.x(p), pt.y(p), tol, code);
    if (t == 0 || near_corner(PT, LD, IX, IY, T, t, p, kExchangeCornerTol)) continue;
    i32 st = 0;
    SJ_INSERT_POINT_IN_TRIANGLE(PT, LD, IX, IY, 0, tol, T, NB, NT, NTMAX, p, t, st, kNoValue);
    if (st == 2) {
      status = 2;
      return;
    }
    // The grid must learn of the split before the next point is located, or a point falling in one
    // of the new triangles would be looked up against outdated ones.
    if (st == 1) loc.inserted(T, NB, NT, t, p);
  }
}

void SJ_EXCHANGE_VERTICES(const f64* PTA, i32 LDA, i32 IXA, i32 IYA, i32 IZA, i32 NA, i8* FLA,
                          const i32* TA, i32 NTA, f64* PTB, i32 LDB, i32 IXB, i32 IYB, i32 IZB,
                          i32 ID, i32& NB_, i32 NMAXB, f64 noValue, i32* MAP, i32 capMAP, i32* PL,
                          i32* TB, i32* NBB, i32& NTB, i32 NTMAXB, i32* OLB, i32& nOLB, i32 capOLB,
                          f64 tol, i32& status) {
  exchange(PTA, LDA, IXA, IYA, IZA, NA, FLA, TA, NTA, PTB, LDB, IXB, IYB, IZB, ID, NB_, NMAXB,
           noValue, MAP, capMAP, PL, TB, NBB, NTB, NTMAXB, OLB, nOLB, capOLB, tol, status, true);
}

void SJ_EXCHANGE_VERTICES_plain(const f64* PTA, i32 LDA, i32 IXA, i32 IYA, i32 IZA, i32 NA, i8* FLA,
                                const i32* TA, i32 NTA, f64* PTB, i32 LDB, i32 IXB, i32 IYB,
                                i32 IZB, i32 ID, i32& NB_, i32 NMAXB, f64 noValue, i32* MAP,
                                i32 capMAP, i32* PL, i32* TB, i32* NBB, i32& NTB, i32 NTMAXB,
                                i32* OLB, i32& nOLB, i32 capOLB, f64 tol, i32& status) {
  exchange(PTA, LDA, IXA, IYA, IZA, NA, FLA, TA, NTA, PTB, LDB, IXB, IYB, IZB, ID, NB_, NMAXB,
           noValue, MAP, capMAP, PL, TB, NBB, NTB, NTMAXB, OLB, nOLB, capOLB, tol, status, false);
}

// Runs clipping, exchange, subtraction and splitting in that order, each on the tables the one
// before left. Both surfaces are altered in place, and A's TA and NBA end as scratch of the last
// stage, so A's triangulation cannot be used afterwards. An empty result at any early exit returns
// 0 with nRL and nR set to 0.
i32 SJ_REGIONS_BY_DIFFERENCE(f64* PTA, i32 LDA, i32 IXA, i32 IYA, i32 IZA, i32& NA, i32 NMAXA,
                             i8* FLA, i32* TA, i32* NBA, i32& NTA, i32 NTMAXA, const i32* OLA,
                             i32 nOLA, f64* PTB, i32 LDB, i32 IXB, i32 IYB, i32 IZB, i32 ID,
                             i32& NB_, i32 NMAXB, i32* S24, i32* TB, i32* NBB, i32& NTB, i32 NTMAXB,
                             i32* OLB, i32& nOLB, i32 capOLB, f64 tol, i32* S33, i32* W34, i32 cap,
                             i32* PL, const f64* R, i32 n, i32* OA, i32& nOA, i32 capOA, i32* OB,
                             i32& nOB, i32 capOB, i32* RL, i32& nRL, i32 capRL, i32* RT, i32& nR,
                             i32 capRT, f64* RV, i32* ZL, i32& nZL, i32 mode) {
  // A surface without triangles: nothing to compare.
  if (NTA == 0 || NTB == 0) {
    nRL = 0, nR = 0;
    return 0;
  }
  // Both surfaces clipped to the region.
  const i32 clip =
      SJ_CLIP_BOTH_TO_REGION(PTA, LDA, IXA, IYA, IZA, NA, NMAXA, TA, NBA, NTA, NTMAXA, OLA, nOLA,
                             PTB, LDB, IXB, IYB, IZB, NB_, NMAXB, S24, TB, NBB, NTB, NTMAXB, OLB,
                             nOLB, tol, S33, W34, cap, R, n, OA, nOA, capOA, OB, nOB, capOB);
  if (clip != 0) return clip;
  // Nothing left to compare.
  if (nOA == 0 || NTA == 0 || NTB == 0) {
    nRL = 0, nR = 0;
    return 0;
  }
  // A's vertices into B, A's heights into row D.
  i32 st = 0;
  // S24 serves as the point map here and is handed to the splitting stage as work space later, so
  // the map does not outlive this function.
  SJ_EXCHANGE_VERTICES(PTA, LDA, IXA, IYA, IZA, NA, FLA, TA, NTA, PTB, LDB, IXB, IYB, IZB, ID, NB_,
                       NMAXB, kNoValue, S24, cap, PL, TB, NBB, NTB, NTMAXB, OLB, nOLB, capOLB, tol,
                       st);
  if (st == kExchangeMapTooSmall) return kDifferenceScratchCode;
  if (st != 0) return st;
  // Nothing left to compare.
  if (NTA == 0 || NTB == 0) {
    nRL = 0, nR = 0;
    return 0;
  }
  // Row D becomes B's height minus A's.
  {
    Mat<f64> b(PTB, LDB, kUnknownCount);
    // Row ID holds A's height before this loop and the difference after it, so it must run exactly
    // once, after the exchange has filled the appended points too. B at 105 over A at 102 gives 3;
    // negative values mean B lies lower.
    for (i32 i = 1; i <= NB_; ++i) b(ID, i) = b(IZB, i) - b(ID, i);
  }
  // The zero-difference regions; A's tables serve as scratch.
  const i32 z = SJ_SPLIT_AT_ZERO_DIFFERENCE(PTB, LDB, IXB, IYB, ID, NB_, NMAXB, TB, NBB, NTB,
                                            NTMAXB, tol, S24, PL, cap, TA, NBA, RL, nRL, capRL, S33,
                                            RT, nR, capRT, RV, ZL, nZL, mode, IZB, NTMAXA);
  // The exchange already returns 1 to 3 from this function, so the splitting stage's 3 becomes 10
  // to stay distinct from an outline that does not fit. Its 5 and 6 become 12 and 13, and codes
  // not listed pass through unchanged.
  switch (z) {
    case 3:
      return 10;
    case kZeroScratchTooSmall:
      return kDifferenceScratchCode;
    case 5:
      return 12;
    case 6:
      return 13;
    default:
      return z;
  }
}

}  // namespace tarvik
