/*
 * Tarvik: numerical geometry for surveying and civil engineering.
 *
 * Every argument is passed by reference (a pointer). Tables are caller-owned,
 * column-major and 1-based in the numbers they exchange (point, triangle and
 * list positions count from 1). A routine never writes past a capacity it is
 * given; it reports failure through its integer status (0 = success) or, for
 * the few routines that return a double, through its documented value.
 * The library keeps static work storage: make one call at a time.
 */
#ifndef TARVIK_H
#define TARVIK_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* ---- FM: angle units and packing --------------------------------------- */

/* Degrees to radians: a * 0.0174532925199433. */
double QX_FM_GRRD(const double* a);
/* Radians to degrees: a / 0.0174532925199433. */
double QX_FM_RDGR(const double* a);

/* ---- MM: point utilities ----------------------------------------------- */

/* 1 when xmin < x < xmax and ymin < y < ymax (a point on the border is
 * outside), else 0. */
int32_t QX_MM_KA4(const double* x, const double* y, const double* xmin, const double* ymin,
                  const double* xmax, const double* ymax);

/* ---- J: triangulation and editing ------------------------------------- */

/* Builds the neighbour table nb[3, nt] of the triangle table t[3, nt] by
 * edge matching: nb(k, i) is the triangle across the edge opposite slot k,
 * 0 on the hull. Deleted triangles (first vertex negative) get zero columns.
 * Returns 0. */
int32_t QX_J_TS2(const int32_t* t, const int32_t* nt, int32_t* nb);

#ifdef __cplusplus
}
#endif

#endif /* TARVIK_H */
