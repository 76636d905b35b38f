// J family: triangulation and editing.
#include "api/export.hpp"
#include "planar/planar.hpp"
#include "surface/surface.hpp"
#include "tin/tin.hpp"

TARVIK_EXPORT int32_t QX_J_TS2(const int32_t* t, const int32_t* nt, int32_t* nb) { return tarvik::TIN_BUILD_NEIGHBOURS(t, *nt, nb); }

namespace {
// QX_J_TS6: -1 when the rows cannot index the point table (LD < 1, IX or IY
// outside 1..LD) or a vertex of T(1..NT) is 0 (nothing changed).
int32_t orient_checked(const double* pt, int32_t ld, int32_t ix, int32_t iy, int32_t* t,
                       int32_t* nb, int32_t nt) {
  if (!tarvik::api::xy_rows_ok(ld, ix, iy)) return -1;
  const tarvik::Mat<const int32_t> tt(t, 3, nt > 0 ? nt : 0);
  for (int32_t j = 1; j <= nt; ++j)
    for (int32_t k = 1; k <= 3; ++k)
      if (tt(k, j) == 0 || tt(k, j) == INT32_MIN) return -1;
  return tarvik::TIN_ORIENT_AND_LINK(pt, ld, ix, iy, t, nb, nt);
}
}  // namespace

TARVIK_EXPORT int32_t QX_J_TS6(const double* pt, const int32_t* ld, const int32_t* ix, const int32_t* iy, int32_t* t, int32_t* nb, const int32_t* nt) { return orient_checked(pt, *ld, *ix, *iy, t, nb, *nt); }
TARVIK_EXPORT int32_t QX_J_TS1(const int32_t* t, const int32_t* nt, const int32_t* n, int32_t* nb, int32_t* w, const int32_t* wsize) { return tarvik::TIN_NEIGHBOURS_BY_VERTEX(t, *nt, *n, nb, w, *wsize); }
TARVIK_EXPORT int32_t QX_J_LIMMI(const int32_t* t, const int32_t* nb, const int32_t* nt, int32_t* list, int32_t* count, const int32_t* cap, int32_t* pairs) { return tarvik::TIN_BOUNDARY_PARTS(t, nb, *nt, list, *count, *cap, pairs); }

namespace {
// QX_J_ADDTR: -2 when the rows, the count or a point number cannot index the
// caller's tables (NT < 0, LD < 1, IX or IY outside 1..LD, a, b or c below 1,
// a vertex of T(1..NT) below 1).
int32_t add_triangle_checked(const double* pt, int32_t ld, int32_t ix, int32_t iy, int32_t* t,
                             int32_t* nb, int32_t* nt, int32_t ntmax, int32_t a, int32_t b,
                             int32_t c, int8_t* w) {
  if (*nt < 0 || !tarvik::api::xy_rows_ok(ld, ix, iy) || a < 1 || b < 1 || c < 1) return -2;
  if (*nt < ntmax) {
    const tarvik::Mat<const int32_t> tt(t, 3, *nt);
    for (int32_t j = 1; j <= *nt; ++j) {
      if (tt(1, j) < 1 || tt(2, j) < 1 || tt(3, j) < 1) return -2;
    }
  }
  return tarvik::TIN_ADD_TRIANGLE(pt, ld, ix, iy, t, nb, *nt, ntmax, a, b, c, w);
}
}  // namespace

TARVIK_EXPORT int32_t QX_J_ADDTR(const double* pt, const int32_t* ld, const int32_t* ix, const int32_t* iy, int32_t* t, int32_t* nb, int32_t* nt, const int32_t* ntmax, const int32_t* a, const int32_t* b, const int32_t* c, int8_t* w) { return add_triangle_checked(pt, *ld, *ix, *iy, t, nb, nt, *ntmax, *a, *b, *c, w); }
TARVIK_EXPORT int32_t QX_J_DETR1(int32_t* t, int32_t* nt, int32_t* nb, const int32_t* tri) { return tarvik::TIN_DELETE_TRIANGLE(t, *nt, nb, *tri); }

namespace {
// QX_J_DLOO5: -1 when the point table rows or the list count cannot index the
// caller's arrays (LD < 1, IX or IY outside 1..LD, count < 0 or count > cap).
int32_t build_polygon_checked(const double* pt, int32_t ld, int32_t ix, int32_t iy, int32_t* list,
                              int32_t* count, int32_t cap, int32_t mode) {
  if (!tarvik::api::xy_rows_ok(ld, ix, iy) || *count < 0 || *count > cap) return -1;
  return tarvik::RING_BUILD_POLYGON(pt, ld, ix, iy, list, *count, cap, mode);
}
}  // namespace

TARVIK_EXPORT int32_t QX_J_DLOO(int32_t* list, int32_t* count) { tarvik::CHAIN_CLOSE_LOOP(list, *count); return 0; }
TARVIK_EXPORT int32_t QX_J_DLOO5(const double* pt, const int32_t* ld, const int32_t* ix, const int32_t* iy, int32_t* list, int32_t* count, const int32_t* cap, const int32_t* mode) { return build_polygon_checked(pt, *ld, *ix, *iy, list, count, *cap, *mode); }

namespace {
// QX_J_GRTR, QX_J_TRGR: -1 when LD, IX, IY, IZ cannot index the point table
// or a live triangle of T(1..NT) (first vertex not negative) names a point
// below 1 (nothing written).
bool grid_tables_ok(int32_t ld, int32_t ix, int32_t iy, int32_t iz, const int32_t* t, int32_t nt) {
  if (!tarvik::api::xy_rows_ok(ld, ix, iy) || !tarvik::api::row_ok(ld, iz)) return false;
  const tarvik::Mat<const int32_t> tt(t, 3, nt > 0 ? nt : 0);
  for (int32_t j = 1; j <= nt; ++j) {
    if (tt(1, j) < 0) continue;
    if (tt(1, j) < 1 || tt(2, j) < 1 || tt(3, j) < 1) return false;
  }
  return true;
}
}  // namespace

TARVIK_EXPORT int32_t QX_J_GRTR(const double* pt, const int32_t* ld, const int32_t* ix, const int32_t* iy, const int32_t* iz, const int32_t* t, const int32_t* nt, const double* x0, const double* y0, const double* x1, const double* y1, const double* a, const double* novalue, const double* dx, const double* dy, double* z, int32_t* nx, int32_t* ny, const int32_t* cap) { return grid_tables_ok(*ld, *ix, *iy, *iz, t, *nt) ? tarvik::DEM_GRID_FROM_TIN(pt, *ld, *ix, *iy, *iz, t, *nt, *x0, *y0, *x1, *y1, *a, *novalue, *dx, *dy, z, *nx, *ny, *cap) : -1; }
TARVIK_EXPORT int32_t QX_J_TRGR(const double* pt, const int32_t* ld, const int32_t* ix, const int32_t* iy, const int32_t* iz, const int32_t* t, const int32_t* nt, double* x0, double* y0, double* x1, double* y1, const double* a, const double* novalue, const double* dx, const double* dy, double* z, int32_t* nx, int32_t* ny, const int32_t* cap) { return grid_tables_ok(*ld, *ix, *iy, *iz, t, *nt) ? tarvik::DEM_GRID_FROM_TIN_AUTO(pt, *ld, *ix, *iy, *iz, t, *nt, *x0, *y0, *x1, *y1, *a, *novalue, *dx, *dy, z, *nx, *ny, *cap) : -1; }
TARVIK_EXPORT int32_t QX_J_G1OUT(const double* x0, const double* y0, const double* dx, const double* dy, const double* a, const double* z, const int32_t* nx, const int32_t* ny, const int32_t* i, const int32_t* j, double* x, double* y, double* zn) { return tarvik::DEM_GRID_NODE_ENTRY(*x0, *y0, *dx, *dy, *a, z, *nx, *ny, *i, *j, *x, *y, *zn); }

namespace {
// Rows x, y (and z: 0 = none) inside a point column of ld rows.
bool point_rows_ok(int32_t ld, int32_t ix, int32_t iy, int32_t iz) {
  return tarvik::api::xy_rows_ok(ld, ix, iy) && tarvik::api::optional_row_ok(ld, iz);
}
// Every entry of list(1..count) is 0 or names a point 1..n (marks by their
// absolute value).
bool list_points_ok(const int32_t* list, int32_t count, int32_t n) {
  if (count <= 0) return true;
  const tarvik::Vec<const int32_t> l(list, count);
  for (int32_t i = 1; i <= count; ++i)
    if (l(i) < -n || l(i) > n) return false;
  return true;
}
// QX_J_CLNT: -1 when ld < 1 or n < 0 (nothing changed).
int32_t drop_points_checked(double* pt, int32_t ld, int32_t* n, int32_t v, int8_t* fl) {
  if (ld < 1 || *n < 0) return -1;
  return tarvik::TIN_DROP_FLAGGED_POINTS(pt, ld, *n, v, fl);
}
// QX_J_STRL: -1 when the rows cannot index the point table, n is outside
// 0..nmax, a count is outside 0..its capacity (nb may be negative: no
// boundary) or a list entry names no point 1..n (nothing changed).
int32_t struct_lines_checked(double* pt, int32_t ld, int32_t ix, int32_t iy, int32_t iz, int32_t* n,
                             int32_t nmax, int8_t* fl, double tol, int32_t* b, int32_t* nb,
                             int32_t bmax, int32_t* sl, int32_t* nsl, int32_t slmax) {
  if (!point_rows_ok(ld, ix, iy, iz) || *n < 0 || *n > nmax) return -1;
  if (*nb > bmax || *nsl < 0 || *nsl > slmax) return -1;
  if (!list_points_ok(b, *nb, *n) || !list_points_ok(sl, *nsl, *n)) return -1;
  return tarvik::TIN_NODE_STRUCT_LINES(pt, ld, ix, iy, iz, *n, nmax, fl, tol, b, *nb, bmax, sl,
                                       *nsl, slmax);
}
// QX_J_DLOO6: -1 when the rows cannot index the point table, n is outside
// 0..nmax, nbnd outside 0..bndmax or an entry names no point 1..n (nothing
// changed).
int32_t prepare_boundary_checked(double* pt, int32_t ld, int32_t ix, int32_t iy, int32_t iz,
                                 int32_t* n, int32_t nmax, int32_t* bnd, int32_t* nbnd,
                                 int32_t bndmax, int32_t mode) {
  if (!point_rows_ok(ld, ix, iy, iz) || *n < 0 || *n > nmax) return -1;
  if (*nbnd < 0 || *nbnd > bndmax || !list_points_ok(bnd, *nbnd, *n)) return -1;
  return tarvik::TIN_PREPARE_BOUNDARY(pt, ld, ix, iy, iz, *n, nmax, bnd, *nbnd, bndmax, mode);
}
}  // namespace

TARVIK_EXPORT int32_t QX_J_CLNT(double* pt, const int32_t* ld, int32_t* n, const int32_t* v, int8_t* fl) { return drop_points_checked(pt, *ld, n, *v, fl); }
TARVIK_EXPORT int32_t QX_J_STRL(double* pt, const int32_t* ld, const int32_t* ix, const int32_t* iy, const int32_t* iz, int32_t* n, const int32_t* nmax, int8_t* fl, const double* tol, int32_t* b, int32_t* nb, const int32_t* bmax, int32_t* sl, int32_t* nsl, const int32_t* slmax) { return struct_lines_checked(pt, *ld, *ix, *iy, *iz, n, *nmax, fl, *tol, b, nb, *bmax, sl, nsl, *slmax); }
TARVIK_EXPORT int32_t QX_J_DLOO6(double* pt, const int32_t* ld, const int32_t* ix, const int32_t* iy, const int32_t* iz, int32_t* n, const int32_t* nmax, int32_t* bnd, int32_t* nbnd, const int32_t* bndmax, const int32_t* mode) { return prepare_boundary_checked(pt, *ld, *ix, *iy, *iz, n, *nmax, bnd, nbnd, *bndmax, *mode); }

namespace {
// QX_J_TRP2: -1 when the arguments cannot index the caller's arrays (ld < 1,
// ix or iy outside 1..ld, n, ntmax or bndmax negative, nbnd above bndmax, or
// a polygon entry outside 0..n).
int32_t polygon_tri_checked(const double* pt, int32_t ld, int32_t ix, int32_t iy, int32_t n,
                            int8_t* fl, int32_t* t, int32_t* nb, int32_t* nt, int32_t ntmax,
                            int32_t* bnd, int32_t* nbnd, int32_t bndmax, int32_t* pw, double tol) {
  if (!tarvik::api::xy_rows_ok(ld, ix, iy) || n < 0 || ntmax < 0 || bndmax < 0 ||
      *nbnd > bndmax)
    return -1;
  if (*nbnd > 0) {
    const tarvik::Vec<const int32_t> b(bnd, *nbnd);
    for (int32_t i = 1; i <= *nbnd; ++i)
      if (b(i) < 0 || b(i) > n) return -1;
  }
  return tarvik::TIN_TRIANGULATE_IN_POLYGON(pt, ld, ix, iy, n, fl, t, nb, *nt, ntmax, bnd, *nbnd,
                                            bndmax, pw, tol);
}
}  // namespace

TARVIK_EXPORT int32_t QX_J_TRP2(const double* pt, const int32_t* ld, const int32_t* ix, const int32_t* iy, const int32_t* n, int8_t* fl, int32_t* t, int32_t* nb, int32_t* nt, const int32_t* ntmax, int32_t* bnd, int32_t* nbnd, const int32_t* bndmax, int32_t* pw, const double* tol) { return polygon_tri_checked(pt, *ld, *ix, *iy, *n, fl, t, nb, nt, *ntmax, bnd, nbnd, *bndmax, pw, *tol); }
