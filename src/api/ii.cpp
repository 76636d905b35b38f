// II family: duplicate points.
#include "api/export.hpp"
#include "planar/planar.hpp"

// With LD = 2 and IY = 3 the row check fails, so -1 returns and fl stays unwritten.
TARVIK_EXPORT int32_t QX_II_DENT(const double* pt, const int32_t* ld, const int32_t* ix, const int32_t* iy, const int32_t* n, const double* tol, int8_t* fl, int32_t* w) { return tarvik::api::xy_rows_ok(*ld, *ix, *iy) ? tarvik::PTB_SORT_DEDUP(pt, *ld, *ix, *iy, *n, *tol, fl, w) : -1; }
