// The point location of a walk, read off a grid of the triangles.
#include "tin/query/walk_grid.hpp"

#include <cmath>
#include <cstdlib>

#include <algorithm>

#include "planar/planar.hpp"
#include "tin/query/exact_locate.hpp"

namespace tarvik {

bool TriGrid::begin(const f64* PT, i32 LD, i32 IX, i32 IY, const i32* T, i32 NT, f64 x0, f64 y0,
                    f64 x1, f64 y1, f64 tol, i64 spare) {
  ok_ = false;
  nt_ = NT;
  spare_ = spare;

  PT_ = PT;
  LD_ = LD;
  IX_ = IX;
  IY_ = IY;
  T_ = T;
  // The widest a tolerance of the tests reaches: twice the tolerance (at
  // least the on-segment test's floor), by a diagonal of its square.
  w_ = kDiagonal * std::fmax(2.0 * tol, kOnSegFloor);
  // A tolerance that is not a number would let the tests' box checks pass
  // anywhere: such calls take the scans.
  if (!(tol >= 0.0) || !std::isfinite(tol) || !(w_ >= 0.0) || !std::isfinite(w_) ||
      !std::isfinite(x0) || !std::isfinite(x1) || !std::isfinite(y0) || !std::isfinite(y1))
    return false;
  slack_ = kRelSlack * (1.0 + std::fmax(std::fabs(x0), std::fabs(x1)) +
                        std::fmax(std::fabs(y0), std::fabs(y1)));
  rx0_ = x0 - w_ - slack_;
  ry0_ = y0 - w_ - slack_;
  rx1_ = x1 + w_ + slack_;
  ry1_ = y1 + w_ + slack_;
  // Cells of about four triangles of the region each; the share of the
  // triangles in the region is estimated from a sample of the table.
  i64 sampled = 0, hits = 0;
  const i32 stride = NT / kSample > 1 ? NT / kSample : 1;
  for (i32 t = 1; t <= NT; t += stride) {
    f64 bx0 = 0.0, by0 = 0.0, bx1 = 0.0, by1 = 0.0, reach = 0.0;
    ++sampled;
    if (!shape_of(t, bx0, by0, bx1, by1, reach)) continue;
    if (bx1 >= rx0_ && bx0 <= rx1_ && by1 >= ry0_ && by0 <= ry1_) ++hits;
  }
  const i64 inside = sampled > 0 ? static_cast<i64>(NT) * hits / sampled + 1 : 1;
  const i64 want = std::max<i64>(1, std::min<i64>(inside / 4, kMaxCells));
  const f64 wx = rx1_ - rx0_, wy = ry1_ - ry0_;
  ncx_ = 1;
  ncy_ = 1;
  if (wx > 0 && wy > 0) {
    const f64 a = std::sqrt(static_cast<f64>(want) * wx / wy);
    // Extents too wide for the quotient (a region reaching infinity gives
    // no number) take one column.
    ncx_ = !(a >= 1) ? 1 : a > want ? static_cast<i32>(want) : static_cast<i32>(a);
    ncy_ = std::max<i32>(1, static_cast<i32>(want / ncx_));
  }
  ax_ = GridAxis{rx0_, wx > 0 ? ncx_ / wx : 0.0, ncx_};
  ay_ = GridAxis{ry0_, wy > 0 ? ncy_ / wy : 0.0, ncy_};
  max_reach_ = kMaxReachCells * std::fmax(wx / ncx_, wy / ncy_);
  const i64 ncells = static_cast<i64>(ncx_) * ncy_;
  if (!head_.reserve(ncells) || !occupied_.reserve(ncells)) return false;
  for (i64 c = 0; c < ncells; ++c) {
    head_[c] = -1;
    occupied_[c] = 0;
  }
  inside_ = inside;
  return true;
}

void TriGrid::occupy(f64 x, f64 y) {
  if (!(x >= rx0_ && x <= rx1_ && y >= ry0_ && y <= ry1_)) return;
  occupied_[static_cast<i64>(ay_.cell(y)) * ncx_ + ax_.cell(x)] = 1;
}

bool TriGrid::file_all() {
  // Room for the triangles filed now and for those added later.
  cap_ = 6 * inside_ + spare_ + 1024;
  if (cap_ > INT32_MAX) return false;
  if (!tri_.reserve(cap_) || !next_.reserve(cap_)) return false;
  used_ = 0;
  nodd_ = 0;
  ok_ = true;
  for (i32 t = 1; t <= nt_ && ok_; ++t) file(t);
  return ok_;
}

bool TriGrid::build(const f64* PT, i32 LD, i32 IX, i32 IY, const i32* T, i32 NT, const i32* L,
                    i32 count, i32 N, f64 x0, f64 y0, f64 x1, f64 y1, f64 tol) {
  if (!begin(PT, LD, IX, IY, T, NT, x0, y0, x1, y1, tol, kSpareFilings * static_cast<i64>(count)))
    return false;
  // Only the cells that hold points to be inserted are ever asked for.
  const Mat<const f64> P(PT, LD, kUnknownCount);
  const Vec<const i32> l(L, count);
  for (i32 h = 1; h <= count; ++h) {
    const i32 p = std::abs(l(h));
    if (p < 1 || p > N) continue;
    occupy(P(IX, p), P(IY, p));
  }
  return file_all();
}

// TIN_WALK_LOCATE's triangle for (x, y) when the grid decides it: the walk
// ends in the first triangle whose walk test holds the point, and when it
// fails, the scan takes the first whose scan test holds it. With F the
// first triangle the scan would take, every triangle that the walk test
// accepts being F means the answer is F whatever the walk's path; with no
// triangle accepted by either test the answer is not a triangle (0 here).
// -1 when the grid cannot decide.
i32 walk_locate_by_grid(const TriGrid& grid, const f64* PT, i32 LD, i32 IX, i32 IY, const i32* T,
                        f64 x, f64 y, f64 tol) {
  const Mat<const f64> P(PT, LD, kUnknownCount);
  const Mat<const i32> t3(T, 3, kUnknownCount);
  i32 first_scan = 0, walk_one = 0;
  bool walk_many = false;
  const bool placed = grid.candidates(x, y, [&](i32 t) {
    if (TIN_WALK_STEP(PT, LD, IX, IY, T, t, x, y, tol) > 0) {
      if (walk_one == 0) {
        walk_one = t;
      } else if (walk_one != t) {
        walk_many = true;
      }
    }
    if (first_scan != 0 && t >= first_scan) return;
    const i32 a = t3(1, t), b = t3(2, t), c = t3(3, t);
    if (a < 0) return;
    const f64 xa = P(IX, a), ya = P(IY, a), xb = P(IX, b), yb = P(IY, b), xc = P(IX, c),
              yc = P(IY, c);
    if (PLN_SAME_POINT(x, y, xa, ya, tol, tol) || PLN_SAME_POINT(x, y, xb, yb, tol, tol) ||
        PLN_SAME_POINT(x, y, xc, yc, tol, tol) ||
        TIN_POINT_IN_TRI(xa, ya, xb, yb, xc, yc, x, y, tol) != 0)
      first_scan = t;
  });
  if (!placed || walk_many) return -1;
  if (walk_one == 0) return first_scan == 0 ? 0 : first_scan;
  return walk_one == first_scan ? first_scan : -1;
}

}  // namespace tarvik
