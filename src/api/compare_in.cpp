// IN family of surface comparison: inserting a placed template surface into
// a base surface.
#include "api/checks.hpp"
#include "compare/compare.hpp"

using namespace tarvik::api;

namespace {

// The base surface (z row optional) and the template (z row required) of an
// insertion: rows that index their tables, counts within capacities,
// triangles naming their points, links naming their triangles, outlines of
// point numbers or zeros, and a work capacity that is not negative.
bool insertion_ok(int32_t ld, int32_t ix, int32_t iy, int32_t iz, int32_t n, int32_t nmax,
                  const int32_t* t, const int32_t* nb, int32_t nt, int32_t ntmax, int32_t wcap,
                  const int32_t* ol, int32_t nol, int32_t olcap, int32_t ld2, int32_t ix2,
                  int32_t iy2, int32_t iz2, int32_t m, const int32_t* t2, const int32_t* nb2,
                  int32_t nt2, int32_t ntmax2, const int32_t* ol2, int32_t nol2) {
  // The later tests rely on the earlier ones: n is known to lie in 0..nmax before it bounds the
  // vertices and the outline entries, and m is known not to be negative before it does the same
  // for the template. With n = 0 a base surface passes only if nt is 0 as well, since no vertex
  // can lie in 1..0. The template brings no point capacity and no outline capacity, so m and nol2
  // are tested only against zero. The test on nol2 is needed because entries_ok accepts a negative
  // count as an empty list.
  return point_rows_ok(ld, ix, iy, iz, ZRow::kOptional) && count_ok(n, nmax) &&
         linked_tin_ok(t, nb, nt, ntmax, n) && wcap >= 0 &&
         index_list_ok(ol, nol, olcap, n, Entries::kPointsOrZero) &&
         point_rows_ok(ld2, ix2, iy2, iz2, ZRow::kRequired) && m >= 0 &&
         linked_tin_ok(t2, nb2, nt2, ntmax2, m) && nol2 >= 0 &&
         entries_ok(ol2, nol2, m, Entries::kPointsOrZero);
}

}  // namespace

// ---- plain insertions ------------------------------------------------------

TARVIK_EXPORT int32_t QX_IN_MTR1(
    double* pt, const int32_t* ld, const int32_t* ix, const int32_t* iy, const int32_t* iz,
    int32_t* n, const int32_t* nmax, int32_t* t, int32_t* nb, int32_t* nt, const int32_t* ntmax,
    int32_t* w, const int32_t* wcap, int32_t* ol, int32_t* nol, const int32_t* olcap, double* pt2,
    const int32_t* ld2, const int32_t* ix2, const int32_t* iy2, const int32_t* iz2,
    const int32_t* m, int32_t* t2, int32_t* nb2, int32_t* nt2, const int32_t* ntmax2,
    const int32_t* ol2, const int32_t* nol2, const double* tx, const double* ty, const double* x0,
    const double* y0, const double* a, const double* s) {
  // The counts and row numbers arrive by pointer and are dereferenced here, so none of them may be
  // null, not even for an empty table. They form long runs of the same integer type, and two
  // swapped by mistake would still compile; keep them in the order of insertion_ok.
  if (!insertion_ok(*ld, *ix, *iy, *iz, *n, *nmax, t, nb, *nt, *ntmax, *wcap, ol, *nol, *olcap,
                    *ld2, *ix2, *iy2, *iz2, *m, t2, nb2, *nt2, *ntmax2, ol2, *nol2))
    return kArgumentError;
  // The six doubles from tx to s are not part of the check and reach the routine as the caller
  // gave them, NaN included.
  return tarvik::TPL_INSERT_1(pt, *ld, *ix, *iy, *iz, *n, *nmax, t, nb, *nt, *ntmax, w, *wcap, ol,
                              *nol, *olcap, pt2, *ld2, *ix2, *iy2, *iz2, *m, t2, nb2, *nt2, *ntmax2,
                              ol2, *nol2, *tx, *ty, *x0, *y0, *a, *s);
}

// Takes the same argument list as QX_IN_MTR1 and runs the same check; only the routine it ends in
// differs. A change to the argument rules belongs in insertion_ok, where all three insertions pick
// it up.
TARVIK_EXPORT int32_t QX_IN_MTR3(
    double* pt, const int32_t* ld, const int32_t* ix, const int32_t* iy, const int32_t* iz,
    int32_t* n, const int32_t* nmax, int32_t* t, int32_t* nb, int32_t* nt, const int32_t* ntmax,
    int32_t* w, const int32_t* wcap, int32_t* ol, int32_t* nol, const int32_t* olcap, double* pt2,
    const int32_t* ld2, const int32_t* ix2, const int32_t* iy2, const int32_t* iz2,
    const int32_t* m, int32_t* t2, int32_t* nb2, int32_t* nt2, const int32_t* ntmax2,
    const int32_t* ol2, const int32_t* nol2, const double* tx, const double* ty, const double* x0,
    const double* y0, const double* a, const double* s) {
  // n is compared with nmax alone, without adding m: n = 100, nmax = 100 and m = 20 pass, so a
  // passed check says nothing about room for further points.
  if (!insertion_ok(*ld, *ix, *iy, *iz, *n, *nmax, t, nb, *nt, *ntmax, *wcap, ol, *nol, *olcap,
                    *ld2, *ix2, *iy2, *iz2, *m, t2, nb2, *nt2, *ntmax2, ol2, *nol2))
    return kArgumentError;
  return tarvik::TPL_INSERT_3(pt, *ld, *ix, *iy, *iz, *n, *nmax, t, nb, *nt, *ntmax, w, *wcap, ol,
                              *nol, *olcap, pt2, *ld2, *ix2, *iy2, *iz2, *m, t2, nb2, *nt2, *ntmax2,
                              ol2, *nol2, *tx, *ty, *x0, *y0, *a, *s);
}

// ---- insertion with an offset band ----------------------------------------

TARVIK_EXPORT int32_t QX_IN_MTR2(
    double* pt, const int32_t* ld, const int32_t* ix, const int32_t* iy, const int32_t* iz,
    int32_t* n, const int32_t* nmax, int32_t* t, int32_t* nb, int32_t* nt, const int32_t* ntmax,
    int32_t* w, const int32_t* wcap, int32_t* ol, int32_t* nol, const int32_t* olcap,
    const double* d, double* pt2, const int32_t* ld2, const int32_t* ix2, const int32_t* iy2,
    const int32_t* iz2, const int32_t* m, int32_t* t2, int32_t* nb2, int32_t* nt2,
    const int32_t* ntmax2, int32_t* ol2, const int32_t* nol2, const double* tx, const double* ty,
    const double* x0, const double* y0, const double* a, const double* s) {
  // The extra argument d is not handed to the check, so zero, a negative value or NaN gets past
  // this point.
  if (!insertion_ok(*ld, *ix, *iy, *iz, *n, *nmax, t, nb, *nt, *ntmax, *wcap, ol, *nol, *olcap,
                    *ld2, *ix2, *iy2, *iz2, *m, t2, nb2, *nt2, *ntmax2, ol2, *nol2))
    return kArgumentError;
  // *d goes between *olcap and pt2, which shifts each later argument by one place against the
  // calls in the other two insertions.
  return tarvik::TPL_INSERT_2(pt, *ld, *ix, *iy, *iz, *n, *nmax, t, nb, *nt, *ntmax, w, *wcap, ol,
                              *nol, *olcap, *d, pt2, *ld2, *ix2, *iy2, *iz2, *m, t2, nb2, *nt2,
                              *ntmax2, ol2, *nol2, *tx, *ty, *x0, *y0, *a, *s);
}
