// II family: duplicate points.
#include "api/export.hpp"
#include "planar/planar.hpp"

namespace {
// The x and y rows must lie inside a column of the point table.
bool rows_ok(int32_t ld, int32_t ix, int32_t iy) { return ld >= 1 && ix >= 1 && ix <= ld && iy >= 1 && iy <= ld; }
}  // namespace

TARVIK_EXPORT int32_t QX_II_DENT(const double* pt, const int32_t* ld, const int32_t* ix, const int32_t* iy, const int32_t* n, const double* tol, int8_t* fl, int32_t* w) { return rows_ok(*ld, *ix, *iy) ? tarvik::PTB_SORT_DEDUP(pt, *ld, *ix, *iy, *n, *tol, fl, w) : -1; }
