// J family of the contours and grids subsystem: grids sampled from a TIN.
#include "api/checks.hpp"
#include "surface/surface.hpp"

using namespace tarvik::api;

namespace {
// The sampling reads x, y and z of every vertex of the live triangles.
bool grid_tables_ok(int32_t ld, int32_t ix, int32_t iy, int32_t iz, const int32_t* t, int32_t nt) {
  return point_rows_ok(ld, ix, iy, iz, ZRow::kRequired) && triangles_ok(t, nt, Deleted::kSkipped);
}
}  // namespace

TARVIK_EXPORT int32_t QX_J_GRTR(const double* pt, const int32_t* ld, const int32_t* ix,
                                const int32_t* iy, const int32_t* iz, const int32_t* t,
                                const int32_t* nt, const double* x0, const double* y0,
                                const double* x1, const double* y1, const double* a,
                                const double* novalue, const double* dx, const double* dy,
                                double* z, int32_t* nx, int32_t* ny, const int32_t* cap) {
  if (!grid_tables_ok(*ld, *ix, *iy, *iz, t, *nt)) return kArgumentError;
  return tarvik::DEM_GRID_FROM_TIN(pt, *ld, *ix, *iy, *iz, t, *nt, *x0, *y0, *x1, *y1, *a, *novalue,
                                   *dx, *dy, z, *nx, *ny, *cap);
}

TARVIK_EXPORT int32_t QX_J_TRGR(const double* pt, const int32_t* ld, const int32_t* ix,
                                const int32_t* iy, const int32_t* iz, const int32_t* t,
                                const int32_t* nt, double* x0, double* y0, double* x1, double* y1,
                                const double* a, const double* novalue, const double* dx,
                                const double* dy, double* z, int32_t* nx, int32_t* ny,
                                const int32_t* cap) {
  if (!grid_tables_ok(*ld, *ix, *iy, *iz, t, *nt)) return kArgumentError;
  return tarvik::DEM_GRID_FROM_TIN_AUTO(pt, *ld, *ix, *iy, *iz, t, *nt, *x0, *y0, *x1, *y1, *a,
                                        *novalue, *dx, *dy, z, *nx, *ny, *cap);
}

TARVIK_EXPORT int32_t QX_J_G1OUT(const double* x0, const double* y0, const double* dx,
                                 const double* dy, const double* a, const double* z,
                                 const int32_t* nx, const int32_t* ny, const int32_t* i,
                                 const int32_t* j, double* x, double* y, double* zn) {
  return tarvik::DEM_GRID_NODE_ENTRY(*x0, *y0, *dx, *dy, *a, z, *nx, *ny, *i, *j, *x, *y, *zn);
}
