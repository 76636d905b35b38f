// The region contour of the trimming.
#include "compare/trim/region_contour.hpp"

#include "compare/trim/point_lookup.hpp"
#include "compare/trim/polyline_parts.hpp"
#include "overlay/overlay.hpp"
#include "planar/planar.hpp"
#include "tin/tin.hpp"

namespace tarvik {

namespace {

// Common body of both entries: lookup decides how a vertex is matched with a table point or
// appended, and all other steps are shared, so the two can differ only in that search.
template <class Lookup>
void polyline_to_contour(const f64* R, i32 dim, i32 n, f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ,
                         i32& N, i32* C, i32& nC, i32 capC, i32* ORDER, f64 tol, i32& status,
                         Lookup lookup) {
  if (dim != 2 && dim != 3) {
    status = -1;
    return;
  }
  // Kept before the reading, because lookup appends vertices and raises N. A table that was empty
  // on entry holds just the polyline's own points afterwards, and the split is then skipped.
  const i32 n0 = N;
  // Runs before any vertex is appended, so ORDER covers the entry points alone.
  UT_SORT_POINTS(PT, LD, IX, IY, IZ, N, tol, ORDER);
  status = detail::read_polyline_parts(R, dim, n, {kRegionEndOpen, kRegionEndClosed}, kNoValue, C,
                                       nC, capC, lookup);
  if (status != 0) return;
  // Table points on a segment that the contour does not hold yet become its
  // vertices.
  if (n0 >= 1 && OVL_SPLIT_AT_POINTS(C, nC, capC, PT, LD, IX, IY, N, tol) != 0) status = 2;
}

}  // namespace

void RGN_POLYLINE_TO_CONTOUR(const f64* R, i32 dim, i32 n, f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ,
                             i32& N, i32 NMAX, i32* C, i32& nC, i32 capC, i32* ORDER, f64 tol,
                             i32& status) {
  if (dim != 2 && dim != 3) {
    status = -1;
    return;
  }
  // Built from the table as it stands here, while the lambda goes on appending through the same N.
  // With 1000 points on entry and 20 added, a usable grid answers for 1..1000 and a scan for
  // 1001..1020.
  const PointLookup points(PT, LD, IX, IY, N, tol);
  polyline_to_contour(R, dim, n, PT, LD, IX, IY, IZ, N, C, nC, capC, ORDER, tol, status,
                      [&](f64 x, f64 y, f64 z, i32& index) {
                        points.find_or_add(PT, LD, IX, IY, IZ, N, NMAX, x, y, z, tol, index);
                      });
}

void RGN_POLYLINE_TO_CONTOUR_plain(const f64* R, i32 dim, i32 n, f64* PT, i32 LD, i32 IX, i32 IY,
                                   i32 IZ, i32& N, i32 NMAX, i32* C, i32& nC, i32 capC, i32* ORDER,
                                   f64 tol, i32& status) {
  polyline_to_contour(R, dim, n, PT, LD, IX, IY, IZ, N, C, nC, capC, ORDER, tol, status,
                      [&](f64 x, f64 y, f64 z, i32& index) {
                        PTB_FIND_OR_ADD_B(PT, LD, IX, IY, IZ, 0, N, NMAX, x, y, z, tol, index);
                      });
}

}  // namespace tarvik
