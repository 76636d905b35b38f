// J family of the contours and grids subsystem: grids sampled from a TIN,
// strip surfaces between two 3-D lines, and affine, projective and
// rubber-sheet transformations of point tables.
#include "api/checks.hpp"
#include "surface/rubber_sheet.hpp"
#include "surface/surface.hpp"

using namespace tarvik::api;

namespace {
// The sampling reads x, y and z of every vertex of the live triangles.
bool grid_tables_ok(int32_t ld, int32_t ix, int32_t iy, int32_t iz, const int32_t* t, int32_t nt) {
  // No vertex limit is passed, because the entries that use this are not given the number of
  // points in pt. Deleted triangles are passed over, so a table with gaps needs no packing before
  // it is sampled.
  return point_rows_ok(ld, ix, iy, iz, ZRow::kRequired) && triangles_ok(t, nt, Deleted::kSkipped);
}
}  // namespace

TARVIK_EXPORT int32_t QX_J_GRTR(const double* pt, const int32_t* ld, const int32_t* ix,
                                const int32_t* iy, const int32_t* iz, const int32_t* t,
                                const int32_t* nt, const double* x0, const double* y0,
                                const double* x1, const double* y1, const double* a,
                                const double* novalue, const double* dx, const double* dy,
                                double* z, int32_t* nx, int32_t* ny, const int32_t* cap) {
  // The check comes before the sampler because the sampler goes from t to pt by vertex number; on
  // this return z, nx and ny are untouched.
  if (!grid_tables_ok(*ld, *ix, *iy, *iz, t, *nt)) return kArgumentError;
  return tarvik::DEM_GRID_FROM_TIN(pt, *ld, *ix, *iy, *iz, t, *nt, *x0, *y0, *x1, *y1, *a, *novalue,
                                   *dx, *dy, z, *nx, *ny, *cap);
}

// The corners x0, y0, x1 and y1 are writable here, while QX_J_GRTR takes them as const input. A
// caller must therefore pass variables and expect their values to change. The remaining parameters
// are the same and in the same order as in QX_J_GRTR.
TARVIK_EXPORT int32_t QX_J_TRGR(const double* pt, const int32_t* ld, const int32_t* ix,
                                const int32_t* iy, const int32_t* iz, const int32_t* t,
                                const int32_t* nt, double* x0, double* y0, double* x1, double* y1,
                                const double* a, const double* novalue, const double* dx,
                                const double* dy, double* z, int32_t* nx, int32_t* ny,
                                const int32_t* cap) {
  // The table rules are those of QX_J_GRTR, kept in one helper so that both entries accept the
  // same triangulations.
  if (!grid_tables_ok(*ld, *ix, *iy, *iz, t, *nt)) return kArgumentError;
  return tarvik::DEM_GRID_FROM_TIN_AUTO(pt, *ld, *ix, *iy, *iz, t, *nt, *x0, *y0, *x1, *y1, *a,
                                        *novalue, *dx, *dy, z, *nx, *ny, *cap);
}

TARVIK_EXPORT int32_t QX_J_G1OUT(const double* x0, const double* y0, const double* dx,
                                 const double* dy, const double* a, const double* z,
                                 const int32_t* nx, const int32_t* ny, const int32_t* i,
                                 const int32_t* j, double* x, double* y, double* zn) {
  // The entry makes no test of its own: the node numbers i and j go on together with nx and ny,
  // and the return value is that of the called routine.
  return tarvik::DEM_GRID_NODE_ENTRY(*x0, *y0, *dx, *dy, *a, z, *nx, *ny, *i, *j, *x, *y, *zn);
}

// ---- strip surfaces between two 3-D lines --------------------------------
namespace {
// The strip builders index the line tables by their column counts and every
// caller list and table by its capacity; the point table's rows must lie
// within LD (IZ = 0: no heights).
bool strip_args_ok(int32_t nl1, int32_t nl2, int32_t nxp, int32_t ld, int32_t ix, int32_t iy,
                   int32_t iz, int32_t nmax, int32_t mil1, int32_t mil2, int32_t mixp,
                   int32_t ntmax, int32_t mib) {
  // Zero passes for each count and capacity, so an empty line or a list without room is left to
  // the builder to answer. One value of -1 is enough to fail the whole set. Heights are optional,
  // unlike in the grid entries above.
  return nl1 >= 0 && nl2 >= 0 && nxp >= 0 && point_rows_ok(ld, ix, iy, iz, ZRow::kOptional) &&
         nmax >= 0 && mil1 >= 0 && mil2 >= 0 && mixp >= 0 && ntmax >= 0 && mib >= 0;
}
}  // namespace

TARVIK_EXPORT int32_t QX_J_TRS4S(
    const double* l1, const int32_t* nl1, const double* l2, const int32_t* nl2, const double* xp,
    const int32_t* nxp, const double* tol, double* pt, const int32_t* ld, const int32_t* ix,
    const int32_t* iy, const int32_t* iz, int32_t* n, const int32_t* nmax, int32_t* il1,
    int32_t* nil1, const int32_t* mil1, int32_t* il2, int32_t* nil2, const int32_t* mil2,
    int32_t* ixp, int32_t* nixp, const int32_t* mixp, int32_t* t, int32_t* nb, int32_t* nt,
    const int32_t* ntmax, int32_t* ib, int32_t* nib, const int32_t* mib, int32_t* w) {
  // Counts and capacities are tested together before the builder starts, so a refused call leaves
  // pt, the index lists and the triangle tables as they were.
  if (!strip_args_ok(*nl1, *nl2, *nxp, *ld, *ix, *iy, *iz, *nmax, *mil1, *mil2, *mixp, *ntmax,
                     *mib))
    return kArgumentError;
  // Each output list travels with its count and its capacity in that order, as in il1, nil1, mil1.
  // The types on both sides are plain int32_t, so a swapped pair could compile unnoticed.
  return tarvik::STP_STRIP_BY_RINGS(l1, *nl1, l2, *nl2, xp, *nxp, *tol, pt, *ld, *ix, *iy, *iz, *n,
                                    *nmax, il1, *nil1, *mil1, il2, *nil2, *mil2, ixp, *nixp, *mixp,
                                    t, nb, *nt, *ntmax, ib, *nib, *mib, w);
}

TARVIK_EXPORT int32_t QX_J_TRS5S(const double* l1, const int32_t* nl1, const double* l2,
                                 const int32_t* nl2, const double* tol, double* pt,
                                 const int32_t* ld, const int32_t* ix, const int32_t* iy,
                                 const int32_t* iz, int32_t* n, const int32_t* nmax, int32_t* il1,
                                 int32_t* nil1, const int32_t* mil1, int32_t* il2, int32_t* nil2,
                                 const int32_t* mil2, int32_t* t, int32_t* nb, int32_t* nt,
                                 const int32_t* ntmax, int32_t* ib, int32_t* nib,
                                 const int32_t* mib, int32_t* w, const void* spare) {
  // This variant has no extra points, so 0 stands in for nxp and mixp. Zero satisfies their >= 0
  // tests, which leaves the remaining tests the same as for QX_J_TRS4S.
  if (!strip_args_ok(*nl1, *nl2, 0, *ld, *ix, *iy, *iz, *nmax, *mil1, *mil2, 0, *ntmax, *mib))
    return kArgumentError;
  // spare is handed on as received, neither tested nor read here. QX_J_TRS5T, otherwise the same
  // in its parameters, has no such argument.
  return tarvik::STP_RINGS_NO_EXTRA(l1, *nl1, l2, *nl2, *tol, pt, *ld, *ix, *iy, *iz, *n, *nmax,
                                    il1, *nil1, *mil1, il2, *nil2, *mil2, t, nb, *nt, *ntmax, ib,
                                    *nib, *mib, w, spare);
}

// The parameter list repeats that of QX_J_TRS4S item by item, so a caller can change from one
// builder to the other by name alone. Keep the two lists in step when one is altered.
TARVIK_EXPORT int32_t QX_J_TRS4T(
    const double* l1, const int32_t* nl1, const double* l2, const int32_t* nl2, const double* xp,
    const int32_t* nxp, const double* tol, double* pt, const int32_t* ld, const int32_t* ix,
    const int32_t* iy, const int32_t* iz, int32_t* n, const int32_t* nmax, int32_t* il1,
    int32_t* nil1, const int32_t* mil1, int32_t* il2, int32_t* nil2, const int32_t* mil2,
    int32_t* ixp, int32_t* nixp, const int32_t* mixp, int32_t* t, int32_t* nb, int32_t* nt,
    const int32_t* ntmax, int32_t* ib, int32_t* nib, const int32_t* mib, int32_t* w) {
  // The same conditions as in QX_J_TRS4S, extra points and their index list included, so the
  // choice of builder does not change which arguments are refused at this level.
  if (!strip_args_ok(*nl1, *nl2, *nxp, *ld, *ix, *iy, *iz, *nmax, *mil1, *mil2, *mixp, *ntmax,
                     *mib))
    return kArgumentError;
  // From here on the result code is the builder's own; kArgumentError from the test above comes
  // before any work on the lines.
  return tarvik::STP_STRIP_AS_POLYGON(l1, *nl1, l2, *nl2, xp, *nxp, *tol, pt, *ld, *ix, *iy, *iz,
                                      *n, *nmax, il1, *nil1, *mil1, il2, *nil2, *mil2, ixp, *nixp,
                                      *mixp, t, nb, *nt, *ntmax, ib, *nib, *mib, w);
}

TARVIK_EXPORT int32_t QX_J_TRS5T(const double* l1, const int32_t* nl1, const double* l2,
                                 const int32_t* nl2, const double* tol, double* pt,
                                 const int32_t* ld, const int32_t* ix, const int32_t* iy,
                                 const int32_t* iz, int32_t* n, const int32_t* nmax, int32_t* il1,
                                 int32_t* nil1, const int32_t* mil1, int32_t* il2, int32_t* nil2,
                                 const int32_t* mil2, int32_t* t, int32_t* nb, int32_t* nt,
                                 const int32_t* ntmax, int32_t* ib, int32_t* nib,
                                 const int32_t* mib, int32_t* w) {
  // As in QX_J_TRS5S, the two zeros fill the places of the extra point count and of the capacity
  // of its index list, which this entry does not have.
  if (!strip_args_ok(*nl1, *nl2, 0, *ld, *ix, *iy, *iz, *nmax, *mil1, *mil2, 0, *ntmax, *mib))
    return kArgumentError;
  // n, nil1, nil2, nt and nib are the counts the caller reads back, each beside the array it
  // belongs to; nmax, mil1, mil2, ntmax and mib are const and stay as given.
  return tarvik::STP_POLYGON_NO_EXTRA(l1, *nl1, l2, *nl2, *tol, pt, *ld, *ix, *iy, *iz, *n, *nmax,
                                      il1, *nil1, *mil1, il2, *nil2, *mil2, t, nb, *nt, *ntmax, ib,
                                      *nib, *mib, w);
}
// ---- end of the strip surfaces ---------------------------------------------

namespace {
// The transformations move the points 1..n_pts of PT[LD, *] in rows IX, IY.
bool moved_points_ok(int32_t ld, int32_t ix, int32_t iy, int32_t n_pts) {
  // The height row and its rule are left out of the call because the transformations move x and y
  // alone. A table with no points, n_pts = 0, is accepted.
  return point_rows_ok(ld, ix, iy) && n_pts >= 0;
}
}  // namespace

// Lower-case and upper-case names are different parameters: x1 belongs to one system and X1 to the
// other. Each system gives three points; x, y is the point to carry over and X, Y, the two
// writable arguments, receive it.
TARVIK_EXPORT int32_t QX_J_AFFTR(const double* x1, const double* y1, const double* x2,
                                 const double* y2, const double* x3, const double* y3,
                                 const double* x, const double* y, const double* X1,
                                 const double* Y1, const double* X2, const double* Y2,
                                 const double* X3, const double* Y3, double* X, double* Y) {
  // The order is three source points, the point itself, three target points, the result. Every
  // input is a double, so the compiler would not notice two exchanged coordinates.
  return tarvik::XFM_AFFINE_3PT(*x1, *y1, *x2, *y2, *x3, *y3, *x, *y, *X1, *Y1, *X2, *Y2, *X3, *Y3,
                                *X, *Y);
}

TARVIK_EXPORT int32_t QX_J_VTRP(double* pt, const int32_t* ld, const int32_t* ix, const int32_t* iy,
                                const int32_t* n_pts, const double* cp, const int32_t* n,
                                double* w) {
  // The test covers the table to be moved. The control points cp and their count n go on
  // unchanged, and the answer for them is the callee's.
  if (!moved_points_ok(*ld, *ix, *iy, *n_pts)) return kArgumentError;
  // pt is both input and output: the points are replaced in place, so a second call would
  // transform points that have already been moved.
  return tarvik::XFM_PROJECTIVE_APPLY_ALL(pt, *ld, *ix, *iy, *n_pts, cp, *n, w);
}

TARVIK_EXPORT int32_t QX_J_VTRC(double* pt, const int32_t* ld, const int32_t* ix, const int32_t* iy,
                                const int32_t* n_pts, const double* cp1, const int32_t* m1,
                                double* w1, double* w2, const double* cp2, const int32_t* m2,
                                double* w3) {
  if (!moved_points_ok(*ld, *ix, *iy, *n_pts)) return kArgumentError;
  // Two control sets take part, cp1 with m1 and cp2 with m2. The work arrays w1 and w2 stand
  // beside the first set and w3 beside the second, and this order must be kept.
  return tarvik::XFM_PROJECTIVE_CHAIN(pt, *ld, *ix, *iy, *n_pts, cp1, *m1, w1, w2, cp2, *m2, w3);
}

TARVIK_EXPORT int32_t QX_J_VTRA(double* pt, const int32_t* ld, const int32_t* ix, const int32_t* iy,
                                const int32_t* n_pts, const double* cp, const int32_t* n,
                                double* pairs, int32_t* tri, int32_t* nb, double* aff,
                                int8_t* flags) {
  // Beyond kXfmRubberMaxPairs the table sizes derived from n (2n + 2) overflow.
  if (!moved_points_ok(*ld, *ix, *iy, *n_pts) || *n > tarvik::kXfmRubberMaxPairs)
    return kArgumentError;
  // For an i32, 2n + 2 fits up to n = 1073741822, where it is 2147483646; one pair more would give
  // 2147483648. The arrays pairs, tri, nb, aff and flags belong to the caller, who must size them
  // for n before the call, as no capacity is passed.
  return tarvik::XFM_RUBBER_SHEET(pt, *ld, *ix, *iy, *n_pts, cp, *n, pairs, tri, nb, aff, flags);
}

// ---- intersection lines of two surfaces ------------------------------------

TARVIK_EXPORT int32_t QX_J_CRTR4(double* pt1, const int32_t* ld1, const int32_t* ix1,
                                 const int32_t* iy1, const int32_t* iz1, int32_t* n1,
                                 const int32_t* nmax1, const int32_t* t1, const int32_t* nt1,
                                 const double* pt2, const int32_t* ld2, const int32_t* ix2,
                                 const int32_t* iy2, const int32_t* iz2, const int32_t* t2,
                                 const int32_t* nt2, int32_t* lines, int32_t* nlines,
                                 const int32_t* cap, int32_t* pairs, const double* tol) {
  // Surface 2's point count is not passed: its vertex numbers can only be
  // checked to be points at all.
  if (!point_rows_ok(*ld1, *ix1, *iy1, *iz1, ZRow::kRequired) || !count_ok(*n1, *nmax1) ||
      !triangles_ok(t1, *nt1, Deleted::kNotAllowed, *n1) ||
      !point_rows_ok(*ld2, *ix2, *iy2, *iz2, ZRow::kRequired) ||
      !triangles_ok(t2, *nt2, Deleted::kNotAllowed))
    return kArgumentError;
  // pt1 and n1 are writable and nmax1 limits them, while pt2 is const, so surface 2 stays as it
  // was. The vertex numbers in t1 were tested against the value n1 had on entry. The caller should
  // read n1 again after the call rather than rely on its old value.
  return tarvik::STP_INTERSECT_TINS_ENTRY(pt1, *ld1, *ix1, *iy1, *iz1, *n1, *nmax1, t1, *nt1, pt2,
                                          *ld2, *ix2, *iy2, *iz2, t2, *nt2, lines, *nlines, *cap,
                                          pairs, *tol);
}
