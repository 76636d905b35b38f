// JN family of the surface comparison: trimming a surface to a region,
// cutting a region out of it, and joining a second surface into a base
// surface.
#include "api/checks.hpp"
#include "compare/compare.hpp"

using namespace tarvik::api;

namespace {

// The in-place trims: a TIN without deleted triangles, its outline, the
// work, polyline and contour counts.
bool trim_args_ok(int32_t ld, int32_t ix, int32_t iy, int32_t iz, int32_t n, int32_t nmax,
                  const int32_t* t, const int32_t* nb, int32_t nt, int32_t ntmax, const int32_t* ol,
                  int32_t nol, int32_t olmax, int32_t wcap, int32_t ncol, int32_t ccap,
                  int32_t mode) {
  // The && chain stops at the first failure, so its order matters. The point count n is held
  // against nmax before it serves as the upper limit for the vertices in t and the entries in ol.
  // INT32_MIN is refused as a mode because its negation does not fit an int32_t, while -2147483647
  // still passes.
  return point_rows_ok(ld, ix, iy, iz, ZRow::kOptional) && count_ok(n, nmax) &&
         linked_tin_ok(t, nb, nt, ntmax, n) &&
         index_list_ok(ol, nol, olmax, n, Entries::kMarkedPoints) && wcap >= 0 && ncol >= 0 &&
         ccap >= 0 && mode != INT32_MIN;
}

// The copying trims: the source triangles and the capacities of the copy.
bool copy_args_ok(int32_t ld, int32_t ix, int32_t iy, int32_t iz, int32_t n, int32_t nmax,
                  const int32_t* s, int32_t ns, int32_t wcap, int32_t ncol, int32_t ccap,
                  int32_t mode, int32_t capn, int32_t olmax) {
  // The source triangles come without a neighbour table, so triangles_ok stands where the in-place
  // check uses linked_tin_ok. ns is tested for a negative value before the walk over s. It has no
  // capacity beside it because s is only read. capn and olmax describe room for results, so zero
  // passes and -1 does not.
  return point_rows_ok(ld, ix, iy, iz, ZRow::kOptional) && count_ok(n, nmax) && ns >= 0 &&
         triangles_ok(s, ns, Deleted::kNotAllowed, n) && wcap >= 0 && ncol >= 0 && ccap >= 0 &&
         mode != INT32_MIN && capn >= 0 && olmax >= 0;
}

// The base and the second surface of a join: rows that index their tables
// (z rows optional), counts within capacities, triangles naming their
// points, links naming their triangles, outlines of point numbers or zeros
// and a work capacity that is not negative.
bool join_ok(int32_t ld, int32_t ix, int32_t iy, int32_t iz, int32_t n, int32_t nmax,
             const int32_t* t, const int32_t* nb, int32_t nt, int32_t ntmax, int32_t wcap,
             const int32_t* ol, int32_t nol, int32_t olcap, int32_t ld2, int32_t ix2, int32_t iy2,
             int32_t iz2, int32_t m, const int32_t* t2, const int32_t* nb2, int32_t nt2,
             int32_t ntmax2, const int32_t* ol2, int32_t nol2, int32_t olcap2) {
  // Each surface is measured against its own point count: t and ol against n, t2 and ol2 against
  // m. With n = 100 and m = 4, a 5 in ol may name a point, but in ol2 it names none. m has no
  // capacity to be compared with, so only its sign is tested, and that happens before it limits
  // t2.
  return point_rows_ok(ld, ix, iy, iz, ZRow::kOptional) && count_ok(n, nmax) &&
         linked_tin_ok(t, nb, nt, ntmax, n) && wcap >= 0 &&
         index_list_ok(ol, nol, olcap, n, Entries::kPointsOrZero) &&
         point_rows_ok(ld2, ix2, iy2, iz2, ZRow::kOptional) && m >= 0 &&
         linked_tin_ok(t2, nb2, nt2, ntmax2, m) &&
         index_list_ok(ol2, nol2, olcap2, m, Entries::kPointsOrZero);
}

}  // namespace

// Trims in place and keeps the part inside the region. The scalars arrive by pointer and are
// dereferenced before any test, so none of them may be null. The writable counts n, nt, nol and nc
// are the caller's own variables, while the capacities are const.
TARVIK_EXPORT int32_t QX_JN_MTR5(double* pt, const int32_t* ld, const int32_t* ix,
                                 const int32_t* iy, const int32_t* iz, int32_t* n,
                                 const int32_t* nmax, int32_t* t, int32_t* nb, int32_t* nt,
                                 const int32_t* ntmax, int32_t* ol, int32_t* nol,
                                 const int32_t* olmax, int32_t* w, const int32_t* wcap,
                                 const double* r, const int32_t* dim, const int32_t* ncol,
                                 int32_t* c, int32_t* nc, const int32_t* ccap, int32_t* order,
                                 const double* tol, const int32_t* mode) {
  // The check takes the tables as const and runs ahead of the trim, so a kArgumentError return
  // leaves the caller's tables and counts as they were.
  if (!trim_args_ok(*ld, *ix, *iy, *iz, *n, *nmax, t, nb, *nt, *ntmax, ol, *nol, *olmax, *wcap,
                    *ncol, *ccap, *mode))
    return kArgumentError;
  // The result of the trim goes back unchanged, so a caller has to tell its codes apart from
  // kArgumentError.
  return tarvik::RGN_TRIM_KEEP_INSIDE(pt, *ld, *ix, *iy, *iz, *n, *nmax, t, nb, *nt, *ntmax, ol,
                                      *nol, *olmax, w, *wcap, r, *dim, *ncol, c, *nc, *ccap, order,
                                      *tol, *mode);
}

// Counterpart of QX_JN_MTR5 with the same parameter list, keeping what lies outside the region.
// Only the function called at the end differs, so a change to one signature or check belongs in
// both.
TARVIK_EXPORT int32_t QX_JN_MTV5(double* pt, const int32_t* ld, const int32_t* ix,
                                 const int32_t* iy, const int32_t* iz, int32_t* n,
                                 const int32_t* nmax, int32_t* t, int32_t* nb, int32_t* nt,
                                 const int32_t* ntmax, int32_t* ol, int32_t* nol,
                                 const int32_t* olmax, int32_t* w, const int32_t* wcap,
                                 const double* r, const int32_t* dim, const int32_t* ncol,
                                 int32_t* c, int32_t* nc, const int32_t* ccap, int32_t* order,
                                 const double* tol, const int32_t* mode) {
  // Zero for wcap, ncol or ccap passes here, since only negative values are refused. Whether the
  // room is enough for the work is not settled by this check.
  if (!trim_args_ok(*ld, *ix, *iy, *iz, *n, *nmax, t, nb, *nt, *ntmax, ol, *nol, *olmax, *wcap,
                    *ncol, *ccap, *mode))
    return kArgumentError;
  return tarvik::RGN_TRIM_KEEP_OUTSIDE(pt, *ld, *ix, *iy, *iz, *n, *nmax, t, nb, *nt, *ntmax, ol,
                                       *nol, *olmax, w, *wcap, r, *dim, *ncol, c, *nc, *ccap, order,
                                       *tol, *mode);
}

// Keeps the inside like QX_JN_MTR5, but leaves the source triangles s alone and delivers the
// result in tn, nbn and ol. There is one point table for both, and pt and n are writable, so the
// source and the copy share their point numbering.
TARVIK_EXPORT int32_t QX_JN_MTR7(double* pt, const int32_t* ld, const int32_t* ix,
                                 const int32_t* iy, const int32_t* iz, int32_t* n,
                                 const int32_t* nmax, const int32_t* s, const int32_t* ns,
                                 int32_t* w, const int32_t* wcap, const double* r,
                                 const int32_t* dim, const int32_t* ncol, int32_t* c, int32_t* nc,
                                 const int32_t* ccap, int32_t* order, const double* tol,
                                 const int32_t* mode, int32_t* tn, int32_t* nbn, int32_t* ntn,
                                 const int32_t* capn, int32_t* ol, int32_t* nol,
                                 const int32_t* olmax) {
  // ntn and nol are not handed to the check, so their values on entry cannot cause a refusal; only
  // the capacities capn and olmax count.
  if (!copy_args_ok(*ld, *ix, *iy, *iz, *n, *nmax, s, *ns, *wcap, *ncol, *ccap, *mode, *capn,
                    *olmax))
    return kArgumentError;
  // Nearly all arguments are int32_t values or pointers to them, so two swapped neighbours would
  // still compile. The source pair s, ns stands where the in-place call has its four triangle
  // arguments.
  return tarvik::RGN_COPY_AND_TRIM_INSIDE(pt, *ld, *ix, *iy, *iz, *n, *nmax, s, *ns, w, *wcap, r,
                                          *dim, *ncol, c, *nc, *ccap, order, *tol, *mode, tn, nbn,
                                          *ntn, *capn, ol, *nol, *olmax);
}

// Copying counterpart of QX_JN_MTV5: the source stays as it is and the copy keeps the part outside
// the region.
TARVIK_EXPORT int32_t QX_JN_MTV7(double* pt, const int32_t* ld, const int32_t* ix,
                                 const int32_t* iy, const int32_t* iz, int32_t* n,
                                 const int32_t* nmax, const int32_t* s, const int32_t* ns,
                                 int32_t* w, const int32_t* wcap, const double* r,
                                 const int32_t* dim, const int32_t* ncol, int32_t* c, int32_t* nc,
                                 const int32_t* ccap, int32_t* order, const double* tol,
                                 const int32_t* mode, int32_t* tn, int32_t* nbn, int32_t* ntn,
                                 const int32_t* capn, int32_t* ol, int32_t* nol,
                                 const int32_t* olmax) {
  // A deleted triangle in s leads to a refusal here, so a caller must compact its triangles before
  // asking for a copy.
  if (!copy_args_ok(*ld, *ix, *iy, *iz, *n, *nmax, s, *ns, *wcap, *ncol, *ccap, *mode, *capn,
                    *olmax))
    return kArgumentError;
  return tarvik::RGN_COPY_AND_TRIM_OUTSIDE(pt, *ld, *ix, *iy, *iz, *n, *nmax, s, *ns, w, *wcap, r,
                                           *dim, *ncol, c, *nc, *ccap, order, *tol, *mode, tn, nbn,
                                           *ntn, *capn, ol, *nol, *olmax);
}

// ---- joining a second surface ----------------------------------------------

TARVIK_EXPORT int32_t QX_JN_MTR3(
    double* pt, const int32_t* ld, const int32_t* ix, const int32_t* iy, const int32_t* iz,
    int32_t* n, const int32_t* nmax, int32_t* t, int32_t* nb, int32_t* nt, const int32_t* ntmax,
    int32_t* w, const int32_t* wcap, int32_t* ol, int32_t* nol, const int32_t* olcap, double* pt2,
    const int32_t* ld2, const int32_t* ix2, const int32_t* iy2, const int32_t* iz2,
    const int32_t* m, int32_t* map, int32_t* t2, int32_t* nb2, int32_t* nt2, const int32_t* ntmax2,
    int32_t* ol2, int32_t* nol2, const int32_t* olcap2, const double* tx, const double* ty,
    const double* x0, const double* y0, const double* a, const double* s, const double* tol) {
  // The second surface brings its own row layout, so the two point tables need not match: ld = 3
  // beside ld2 = 5 is fine as long as each set of rows fits its own column.
  if (!join_ok(*ld, *ix, *iy, *iz, *n, *nmax, t, nb, *nt, *ntmax, *wcap, ol, *nol, *olcap, *ld2,
               *ix2, *iy2, *iz2, *m, t2, nb2, *nt2, *ntmax2, ol2, *nol2, *olcap2))
    return kArgumentError;
  // Points are one within tol, compared strictly: with tol 0 not even two
  // points at one place would be, and the joined TIN would hold both.
  if (!(*tol > 0.0)) return kArgumentError;
  // By this point tol is above zero and not a NaN, because the negated comparison also turns away
  // a value for which the test is false.
  return tarvik::TPL_JOIN_3(pt, *ld, *ix, *iy, *iz, *n, *nmax, t, nb, *nt, *ntmax, w, *wcap, ol,
                            *nol, *olcap, pt2, *ld2, *ix2, *iy2, *iz2, *m, map, t2, nb2, *nt2,
                            *ntmax2, ol2, *nol2, *olcap2, *tx, *ty, *x0, *y0, *a, *s, *tol);
}

// Join with the same two surfaces as QX_JN_MTR3, plus two caller buffers, off and bt, each with
// its own capacity, and a second tolerance, tol2.
TARVIK_EXPORT int32_t QX_JN_MTR2(
    double* pt, const int32_t* ld, const int32_t* ix, const int32_t* iy, const int32_t* iz,
    int32_t* n, const int32_t* nmax, int32_t* t, int32_t* nb, int32_t* nt, const int32_t* ntmax,
    int32_t* w, const int32_t* wcap, int32_t* ol, int32_t* nol, const int32_t* olcap, double* pt2,
    const int32_t* ld2, const int32_t* ix2, const int32_t* iy2, const int32_t* iz2,
    const int32_t* m, int32_t* map, int32_t* t2, int32_t* nb2, int32_t* nt2, const int32_t* ntmax2,
    int32_t* ol2, int32_t* nol2, const int32_t* olcap2, int32_t* off, const int32_t* offcap,
    int32_t* bt, const int32_t* btcap, const double* tx, const double* ty, const double* x0,
    const double* y0, const double* a, const double* s, const double* tol2, const double* tol) {
  // The two extra capacities are tested only once join_ok has passed. Zero is accepted for both,
  // and the contents of off and bt are not looked at.
  if (!join_ok(*ld, *ix, *iy, *iz, *n, *nmax, t, nb, *nt, *ntmax, *wcap, ol, *nol, *olcap, *ld2,
               *ix2, *iy2, *iz2, *m, t2, nb2, *nt2, *ntmax2, ol2, *nol2, *olcap2) ||
      *offcap < 0 || *btcap < 0)
    return kArgumentError;
  // The buffers go in between olcap2 and tx, and tol2 comes before tol. Both are doubles, so
  // exchanging them would compile without complaint.
  return tarvik::TPL_JOIN_2(pt, *ld, *ix, *iy, *iz, *n, *nmax, t, nb, *nt, *ntmax, w, *wcap, ol,
                            *nol, *olcap, pt2, *ld2, *ix2, *iy2, *iz2, *m, map, t2, nb2, *nt2,
                            *ntmax2, ol2, *nol2, *olcap2, off, *offcap, bt, *btcap, *tx, *ty, *x0,
                            *y0, *a, *s, *tol2, *tol);
}
