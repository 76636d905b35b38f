/*
 * Indexes of points form a stack through one file-wide pointer: a constructor puts its index on
 * top, the destructor brings back the one beneath. SZN_FIND_OR_ADD asks only the top one and
 * leaves the whole job to PTB_FIND_OR_ADD when it declines.
 */
#include "slopes/zones/found_points.hpp"

#include <algorithm>

#include "base/table_view.hpp"
#include "planar/planar.hpp"

namespace tarvik::detail {

namespace {
ZonePointIndex* g_active = nullptr;
}  // namespace

ZonePointIndex::ZonePointIndex(const f64* P, i32 LD, i32 IX, i32 IY, i32 n, i32 nmax, f64 tol)
    : outer_(g_active), P_(P), LD_(LD), IX_(IX), IY_(IY), tol_(tol) {
  ok_ = n >= 0 && nmax >= n && finder_.build(P, LD, IX, IY, n, std::min(nmax - n, kRoom), tol);
  g_active = this;
}

// Indexes must therefore end in reverse order of their construction, as scoped locals do.
ZonePointIndex::~ZonePointIndex() { g_active = outer_; }

ZonePointIndex* ZonePointIndex::active() { return g_active; }

bool ZonePointIndex::find(const f64* P, i32 LD, i32 IX, i32 IY, i32 n, f64 x, f64 y, f64 tol,
                          i32& found) {
  found = 0;
  // Written as a negation so that a NaN tolerance is refused too; follow(n) runs last, only for
  // the index's own table.
  if (!ok_ || P != P_ || LD != LD_ || IX != IX_ || IY != IY_ || !(tol <= tol_) ||
      !finder_.follow(n))
    return false;
  found = finder_.first(x, y, tol, [](i32) { return true; });
  return true;
}

}  // namespace tarvik::detail

namespace tarvik {

void SZN_FIND_OR_ADD(f64* P, i32 LD, i32 IX, i32 IY, i32 IZ, i32& n, i32 nmax, f64 x, f64 y, f64 z,
                     f64 tol, i32& idx) {
  detail::ZonePointIndex* index = detail::ZonePointIndex::active();
  i32 found = 0;
  if (index == nullptr || n > nmax || !index->find(P, LD, IX, IY, n, x, y, tol, found)) {
    PTB_FIND_OR_ADD(P, LD, IX, IY, IZ, n, nmax, x, y, z, tol, idx);
    return;
  }
  if (found != 0) {
    idx = found;
    return;
  }
  // Reached only for a new point, so a full table still returns points it holds.
  if (n >= nmax) {
    idx = -1;
    return;
  }
  const PointView<f64> p(P, LD, IX, IY, IZ, nmax);
  ++n;
  p.x(n) = x;
  p.y(n) = y;
  if (IZ >= 1) p.z(n) = z;
  idx = n;
  // Only the number is passed, so the coordinates must already be in the table.
  index->filed(n);
}

}  // namespace tarvik
