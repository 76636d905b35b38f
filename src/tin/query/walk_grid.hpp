// The point location of a walk across a TIN's links, read off a grid of its
// triangles: for the points of a known set (the cells they fall in are
// marked first), the triangle TIN_WALK_LOCATE would end in, or word that
// the grid cannot decide it. Shared by the insertion of points into an
// existing TIN and the terrain heights of the slope daylight lines.
#pragma once

#include <algorithm>
#include <cmath>

#include "base/grid_index.hpp"
#include "base/scratch.hpp"
#include "base/table_view.hpp"
#include "tin/tin.hpp"

namespace tarvik {

// The triangles, filed by the grid cells that the region where a point test
// of them can answer other than "outside" meets, over the box of the points
// to be located. A point meets a triangle's exact test, and the scan's test,
// only within twice the tolerance of the triangle's box; the walk's test,
// whose sides are lines widened by twice the tolerance, within the triangle
// grown by that much, which reaches at most w (1 + d p / 2A) beyond its box
// (d the longest side, p the perimeter, A the area); twice that is filed. Triangles that are not
// clockwise, or whose reach spans too many cells, are kept in a short list
// that every point meets.
class TriGrid {
 public:
  // The region (the box x0..y1 grown by what the tests' tolerance reaches)
  // and its cells for the triangles 1..NT of T over PT (rows IX, IY), with
  // room for `spare` filings of triangles added later. No cell is marked
  // yet. False when the box or tol is not finite or the storage cannot be
  // had: the caller then takes the walk itself.
  bool begin(const f64* PT, i32 LD, i32 IX, i32 IY, const i32* T, i32 NT, f64 x0, f64 y0, f64 x1,
             f64 y1, f64 tol, i64 spare);
  // Marks the cell of (x, y): only marked cells are ever asked for.
  void occupy(f64 x, f64 y);
  // Files the triangles 1..NT that reach a marked cell. False when the
  // storage cannot be had or the filings overflow.
  bool file_all();
  // begin over the box x0..y1, the cells of the points of list L(1..count)
  // (absolute values, 1..N) marked, with room for the triangles their
  // insertions add, then file_all.
  bool build(const f64* PT, i32 LD, i32 IX, i32 IY, const i32* T, i32 NT, const i32* L, i32 count,
             i32 N, f64 x0, f64 y0, f64 x1, f64 y1, f64 tol);

  bool ok() const { return ok_; }

  // Files triangle t as T holds it now (its earlier filings stay: they only
  // make it a candidate more often).
  void file(i32 t) {
    f64 bx0 = 0.0, by0 = 0.0, bx1 = 0.0, by1 = 0.0, reach = 0.0;
    if (!shape_of(t, bx0, by0, bx1, by1, reach) || !(reach <= max_reach_)) return add_odd(t);
    bx0 -= reach;
    by0 -= reach;
    bx1 += reach;
    by1 += reach;
    if (bx1 < rx0_ || bx0 > rx1_ || by1 < ry0_ || by0 > ry1_) return;
    const i32 c0 = ax_.cell(bx0), c1 = ax_.cell(bx1), r0 = ay_.cell(by0), r1 = ay_.cell(by1);
    bool wanted = false;
    for (i32 r = r0; r <= r1 && !wanted; ++r)
      for (i32 c = c0; c <= c1 && !wanted; ++c)
        wanted = occupied_[static_cast<i64>(r) * ncx_ + c] != 0;
    if (!wanted) return;
    for (i32 r = r0; r <= r1; ++r)
      for (i32 c = c0; c <= c1; ++c) {
        if (used_ >= cap_) {
          ok_ = false;
          return;
        }
        const i64 cell = static_cast<i64>(r) * ncx_ + c;
        tri_[used_] = t;
        next_[used_] = head_[cell];
        head_[cell] = static_cast<i32>(used_++);
      }
  }

  // Calls f(t) for every candidate triangle of (x, y), repeats possible.
  // False when the point lies outside the region or in a cell not marked,
  // or is not finite.
  template <class F>
  bool candidates(f64 x, f64 y, F f) const {
    if (!(x >= rx0_ && x <= rx1_ && y >= ry0_ && y <= ry1_)) return false;
    const i64 cell = static_cast<i64>(ay_.cell(y)) * ncx_ + ax_.cell(x);
    // Only a marked cell has all its triangles filed.
    if (occupied_[cell] == 0) return false;
    for (i32 e = head_[cell]; e >= 0; e = next_[e]) f(tri_[e]);
    for (i32 i = 0; i < nodd_; ++i) f(odd_[i]);
    return true;
  }

 private:
  static constexpr f64 kRelSlack = 1e-9;
  static constexpr f64 kDiagonal = 1.5;
  static constexpr f64 kOnSegFloor = 1e-6;
  static constexpr i64 kMaxCells = 1 << 22;
  static constexpr f64 kMaxReachCells = 4.0;
  static constexpr i64 kSpareFilings = 64;
  static constexpr i32 kOddCap = 256;
  static constexpr i32 kSample = 4096;

  // The box of triangle t and how far beyond it a point test of t can reach
  // (NaN for a triangle that is not clockwise); false when a corner is not
  // finite. The sides are bounded by |dx| + |dy|.
  bool shape_of(i32 t, f64& x0, f64& y0, f64& x1, f64& y1, f64& reach) const {
    const Mat<const f64> P(PT_, LD_, kUnknownCount);
    const Mat<const i32> t3(T_, 3, kUnknownCount);
    const i32 a = t3(1, t), b = t3(2, t), c = t3(3, t);
    const f64 xa = P(IX_, a), xb = P(IX_, b), xc = P(IX_, c);
    const f64 ya = P(IY_, a), yb = P(IY_, b), yc = P(IY_, c);
    x0 = std::min({xa, xb, xc});
    x1 = std::max({xa, xb, xc});
    y0 = std::min({ya, yb, yc});
    y1 = std::max({ya, yb, yc});
    if (!(std::isfinite(x0) && std::isfinite(x1) && std::isfinite(y0) && std::isfinite(y1)))
      return false;
    const f64 area2 = -((xb - xa) * (yc - ya) - (yb - ya) * (xc - xa));
    const f64 s1 = std::fabs(xb - xa) + std::fabs(yb - ya);
    const f64 s2 = std::fabs(xc - xb) + std::fabs(yc - yb);
    const f64 s3 = std::fabs(xa - xc) + std::fabs(ya - yc);
    // Twice the offset bound, for sides that the tests take through one end
    // and a nearly equal slope.
    reach = area2 > 0.0
                ? 2.0 * w_ * (1.0 + std::max({s1, s2, s3}) * (s1 + s2 + s3) / area2) + w_ + slack_
                : std::nan("");
    return true;
  }

  void add_odd(i32 t) {
    if (nodd_ >= kOddCap) {
      ok_ = false;
      return;
    }
    odd_[nodd_++] = t;
  }

  const f64* PT_ = nullptr;
  i32 LD_ = 0, IX_ = 0, IY_ = 0;
  const i32* T_ = nullptr;
  f64 w_ = 0.0, slack_ = 0.0, max_reach_ = 0.0;
  f64 rx0_ = 0.0, ry0_ = 0.0, rx1_ = 0.0, ry1_ = 0.0;
  i32 ncx_ = 1, ncy_ = 1;
  GridAxis ax_, ay_;
  Scratch<i32> head_;
  Scratch<unsigned char> occupied_;
  Scratch<i32> tri_;
  Scratch<i32> next_;
  i64 cap_ = 0, used_ = 0, inside_ = 0, spare_ = 0;
  i32 nt_ = 0;
  i32 odd_[kOddCap] = {};
  i32 nodd_ = 0;
  bool ok_ = false;
};

}  // namespace tarvik
