// J family of the triangulated surface model: neighbour tables, outlines,
// editing, boundaries, structural lines and small triangulations.
#include "api/checks.hpp"
#include "planar/planar.hpp"
#include "tin/tin.hpp"

using namespace tarvik::api;

// Adapts calls that pass every argument by pointer to the tarvik triangulation routines, which
// take scalars directly. Where an entry point tests its arguments, it does so before the routine
// runs and answers a failure with kArgumentError; otherwise the routine's own status comes back.
// The wrappers keep no state: points, triangles t, links nb and index lists belong to the caller
// and travel from call to call. Links must therefore match the triangles before they reach an
// entry point that tests both through tin_ok. Scalar pointers are read without a null test.
TARVIK_EXPORT int32_t QX_J_TS2(const int32_t* t, const int32_t* nt, int32_t* nb) {
  return tarvik::TIN_BUILD_NEIGHBOURS(t, *nt, nb);
}

TARVIK_EXPORT int32_t QX_J_TS6(const double* pt, const int32_t* ld, const int32_t* ix,
                               const int32_t* iy, int32_t* t, int32_t* nb, const int32_t* nt) {
  // No point count comes in, so vertex numbers cannot be held against one; the caller must make
  // sure that each lies in pt.
  if (!point_rows_ok(*ld, *ix, *iy) || !triangles_ok(t, *nt, Deleted::kAnySign))
    return kArgumentError;
  return tarvik::TIN_ORIENT_AND_LINK(pt, *ld, *ix, *iy, t, nb, *nt);
}

// Unlike QX_J_TS2, this call also needs the point count n and an array w with its size wsize.
TARVIK_EXPORT int32_t QX_J_TS1(const int32_t* t, const int32_t* nt, const int32_t* n, int32_t* nb,
                               int32_t* w, const int32_t* wsize) {
  return tarvik::TIN_NEIGHBOURS_BY_VERTEX(t, *nt, *n, nb, w, *wsize);
}

// t and nb are const here, so the triangulation stays as it was; results go to list, count and
// pairs.
TARVIK_EXPORT int32_t QX_J_LIMMI(const int32_t* t, const int32_t* nb, const int32_t* nt,
                                 int32_t* list, int32_t* count, const int32_t* cap,
                                 int32_t* pairs) {
  return tarvik::TIN_BOUNDARY_PARTS(t, nb, *nt, list, *count, *cap, pairs);
}

TARVIK_EXPORT int32_t QX_J_ADDTR(const double* pt, const int32_t* ld, const int32_t* ix,
                                 const int32_t* iy, int32_t* t, int32_t* nb, int32_t* nt,
                                 const int32_t* ntmax, const int32_t* a, const int32_t* b,
                                 const int32_t* c, int8_t* w) {
  // a, b and c are tested from below only, since no point count comes in; the caller answers for
  // the upper end. With nt = ntmax = 10 the triangle check further down is skipped and the call
  // still goes through, so the answer for a full table comes from TIN_ADD_TRIANGLE.
  if (*nt < 0 || !point_rows_ok(*ld, *ix, *iy) || *a < 1 || *b < 1 || *c < 1) return kArgumentError;
  // A full table is answered before any vertex is read.
  if (*nt < *ntmax && !triangles_ok(t, *nt, Deleted::kNotAllowed)) return kArgumentError;
  return tarvik::TIN_ADD_TRIANGLE(pt, *ld, *ix, *iy, t, nb, *nt, *ntmax, *a, *b, *c, w);
}

// tri and nt go through as given, so the caller must name a triangle that is in the table.
TARVIK_EXPORT int32_t QX_J_DETR1(int32_t* t, int32_t* nt, int32_t* nb, const int32_t* tri) {
  return tarvik::TIN_DELETE_TRIANGLE(t, *nt, nb, *tri);
}

// Returns 0 whatever the list holds, so the outcome has to be read from list and count.
TARVIK_EXPORT int32_t QX_J_DLOO(int32_t* list, int32_t* count) {
  tarvik::CHAIN_CLOSE_LOOP(list, *count);
  return 0;
}

TARVIK_EXPORT int32_t QX_J_DLOO5(const double* pt, const int32_t* ld, const int32_t* ix,
                                 const int32_t* iy, int32_t* list, int32_t* count,
                                 const int32_t* cap, const int32_t* mode) {
  // Only the length of the list is tested here. Its entries cannot be held against a point count,
  // because none comes in.
  if (!point_rows_ok(*ld, *ix, *iy) || !count_ok(*count, *cap)) return kArgumentError;
  return tarvik::RING_BUILD_POLYGON(pt, *ld, *ix, *iy, list, *count, *cap, *mode);
}

TARVIK_EXPORT int32_t QX_J_CLNT(double* pt, const int32_t* ld, int32_t* n, const int32_t* v,
                                int8_t* fl) {
  // Without ix and iy there are no row numbers to test, so ld alone must be at least 1. An n of 0
  // passes as an empty table.
  if (*ld < 1 || *n < 0) return kArgumentError;
  return tarvik::TIN_DROP_FLAGGED_POINTS(pt, *ld, *n, *v, fl);
}

// Here nb is the number of entries in b, not a neighbour table as in the calls that take
// triangles. It is compared with bmax from above only: -1 against a bmax of 0 gets past that
// comparison, while 5 against 4 is refused.
TARVIK_EXPORT int32_t QX_J_STRL(double* pt, const int32_t* ld, const int32_t* ix, const int32_t* iy,
                                const int32_t* iz, int32_t* n, const int32_t* nmax, int8_t* fl,
                                const double* tol, int32_t* b, int32_t* nb, const int32_t* bmax,
                                int32_t* sl, int32_t* nsl, const int32_t* slmax) {
  // nb may be negative: no boundary.
  if (!point_rows_ok(*ld, *ix, *iy, *iz, ZRow::kOptional) || !count_ok(*n, *nmax) || *nb > *bmax ||
      !entries_ok(b, *nb, *n, Entries::kMarkedPoints) ||
      !index_list_ok(sl, *nsl, *slmax, *n, Entries::kMarkedPoints))
    return kArgumentError;
  return tarvik::TIN_NODE_STRUCT_LINES(pt, *ld, *ix, *iy, *iz, *n, *nmax, fl, *tol, b, *nb, *bmax,
                                       sl, *nsl, *slmax);
}

TARVIK_EXPORT int32_t QX_J_DLOO6(double* pt, const int32_t* ld, const int32_t* ix,
                                 const int32_t* iy, const int32_t* iz, int32_t* n,
                                 const int32_t* nmax, int32_t* bnd, int32_t* nbnd,
                                 const int32_t* bndmax, const int32_t* mode) {
  // n is held against nmax first, because the entries of bnd are then judged by n.
  // Entries::kMarkedPoints lets marked entries through, where QX_J_TRP2 checks its rings with
  // kPointsOrZero.
  if (!point_rows_ok(*ld, *ix, *iy, *iz, ZRow::kOptional) || !count_ok(*n, *nmax) ||
      !index_list_ok(bnd, *nbnd, *bndmax, *n, Entries::kMarkedPoints))
    return kArgumentError;
  return tarvik::TIN_PREPARE_BOUNDARY(pt, *ld, *ix, *iy, *iz, *n, *nmax, bnd, *nbnd, *bndmax,
                                      *mode);
}

// The tolerance test is written as a negated comparison so that NaN is refused too: every ordered
// comparison with NaN is false, and tol <= 0.0 would let it pass. pt and n are const in this call,
// so n has no capacity to fit and is tested for its sign only.
TARVIK_EXPORT int32_t QX_J_TRP2(const double* pt, const int32_t* ld, const int32_t* ix,
                                const int32_t* iy, const int32_t* n, int8_t* fl, int32_t* t,
                                int32_t* nb, int32_t* nt, const int32_t* ntmax, int32_t* bnd,
                                int32_t* nbnd, const int32_t* bndmax, int32_t* pw,
                                const double* tol) {
  // nbnd <= 0 asks for the convex hull. The location tests compare within
  // the tolerance strictly: with none above 0 a point is never found at its
  // own vertex again and is inserted there a second time.
  if (!point_rows_ok(*ld, *ix, *iy) || *n < 0 || *ntmax < 0 || *bndmax < 0 || *nbnd > *bndmax ||
      !(*tol > 0.0) || !entries_ok(bnd, *nbnd, *n, Entries::kPointsOrZero))
    return kArgumentError;
  return tarvik::TIN_TRIANGULATE_IN_POLYGON(pt, *ld, *ix, *iy, *n, fl, t, nb, *nt, *ntmax, bnd,
                                            *nbnd, *bndmax, pw, *tol);
}

// Unlike in QX_J_TRP2, pt and n are writable here, so n must also fit nmax on entry. An nbnd of 0
// or -1 is accepted with a bndmax of 0, but an nbnd of 5 with a bndmax of 4 is refused.
TARVIK_EXPORT int32_t QX_J_TRP(double* pt, const int32_t* ld, const int32_t* ix, const int32_t* iy,
                               int32_t* n, const int32_t* nmax, int8_t* fl, int32_t* t, int32_t* nb,
                               int32_t* nt, const int32_t* ntmax, int32_t* bnd, int32_t* nbnd,
                               const int32_t* bndmax, int32_t* pw, const double* tol) {
  // nbnd <= 0 selects a mode; only positive counts are read as rings.
  if (!point_rows_ok(*ld, *ix, *iy) || !count_ok(*n, *nmax) || *ntmax < 0 || *bndmax < 0 ||
      *nbnd > *bndmax || !entries_ok(bnd, *nbnd, *n, Entries::kMarkedPoints))
    return kArgumentError;
  return tarvik::TIN_TRIANGULATE_POINTS(pt, *ld, *ix, *iy, *n, *nmax, fl, t, nb, *nt, *ntmax, bnd,
                                        *nbnd, *bndmax, pw, *tol);
}

TARVIK_EXPORT int32_t QX_J_RTR1(const double* pt, const int32_t* ld, const int32_t* ix,
                                const int32_t* iy, int32_t* t, int32_t* nt) {
  // Deleted::kAnySign admits tables that kNotAllowed would refuse for their marked triangles. As
  // in QX_J_TS6, the caller must keep vertex numbers inside pt.
  if (!point_rows_ok(*ld, *ix, *iy) || !triangles_ok(t, *nt, Deleted::kAnySign))
    return kArgumentError;
  return tarvik::TIN_REPAIR_TRIANGLES(pt, *ld, *ix, *iy, t, *nt);
}

TARVIK_EXPORT int32_t QX_J_RTR6(double* pt, const int32_t* ld, const int32_t* ix, const int32_t* iy,
                                const int32_t* iz, int32_t* n, const int32_t* nmax, int32_t* t,
                                const int32_t* nt, const int32_t* spare, const double* tol) {
  (void)spare;
  // Marked triangles are never read beyond their first entry.
  if (!point_rows_ok(*ld, *ix, *iy, *iz, ZRow::kOptional) || !count_ok(*n, *nmax) ||
      !triangles_ok(t, *nt, Deleted::kSkipped, *n))
    return kArgumentError;
  // spare is never dereferenced, so its value has no effect; the routine receives a fixed 0 in the
  // place before the tolerance.
  return tarvik::TIN_FIX_OVERLAPS(pt, *ld, *ix, *iy, *iz, *n, *nmax, t, *nt, 0, *tol);
}

TARVIK_EXPORT int32_t QX_J_LMPT(double* pt, const int32_t* ld, int32_t* n, int32_t* t,
                                const int32_t* nt, int32_t* la, const int32_t* nla, int32_t* pa,
                                int32_t* npa, int32_t* lb, const int32_t* nlb, int32_t* pb,
                                int32_t* npb) {
  // Entries of the triangles and lists are only compared with point
  // numbers, never used to reach a point.
  if (*ld < 1 || *n < 0 || *nt < 0 || *nla < 0 || *nlb < 0 || *npa < 0 || *npb < 0)
    return kArgumentError;
  // Besides the triangles, two lists la and lb go in, each followed by a second array with its own
  // count. All the counts may be 0, so a caller without lists can pass zero lengths.
  return tarvik::TIN_PURGE_POINTS_ENTRY(pt, *ld, *n, t, *nt, la, *nla, pa, *npa, lb, *nlb, pb,
                                        *npb);
}

// The triangles are checked before largest_vertex scans them, because the short-circuit order
// stops at a bad table. If the highest vertex in t is 40, v = 41 is refused even when pt holds
// more points, and with no triangles there is no vertex to move.
TARVIK_EXPORT int32_t QX_J_MOVTR(double* pt, const int32_t* ld, const int32_t* ix,
                                 const int32_t* iy, const int32_t* t, const int32_t* nb,
                                 const int32_t* nt, const int32_t* v, const double* x,
                                 const double* y) {
  // Without a point count, v is known to lie in the table only up to the
  // largest vertex number of the triangles.
  if (!point_rows_ok(*ld, *ix, *iy) || *nt < 0 || !triangles_ok(t, *nt, Deleted::kNotAllowed) ||
      *v < 1 || *v > largest_vertex(t, *nt))
    return kArgumentError;
  return tarvik::TIN_MOVE_POINT(pt, *ld, *ix, *iy, t, nb, *nt, *v, *x, *y);
}

// n bounds both v and the vertices of t: with n = 8, v may run from 1 to 8. Marked triangles are
// refused, so a table with deletions has to be compacted before this call. The links are tested
// last, once nt and the triangles have passed.
TARVIK_EXPORT int32_t QX_J_DEPTR(double* pt, const int32_t* ld, const int32_t* ix,
                                 const int32_t* iy, int32_t* n, int32_t* t, int32_t* nb,
                                 int32_t* nt, const int32_t* v, int32_t* old, int32_t* nold,
                                 int32_t* new_t, int32_t* nnew, int32_t* moves, int32_t* nmoves) {
  // The deletion follows the links of the star's neighbours.
  if (!point_rows_ok(*ld, *ix, *iy) || *n < 1 || *nt < 0 || *v < 1 || *v > *n ||
      !triangles_ok(t, *nt, Deleted::kNotAllowed, *n) || !neighbours_ok(nb, *nt))
    return kArgumentError;
  return tarvik::TIN_DELETE_POINT(pt, *ld, *ix, *iy, *n, t, nb, *nt, *v, old, *nold, new_t, *nnew,
                                  moves, *nmoves);
}

TARVIK_EXPORT int32_t QX_J_RTR7(double* pt, const int32_t* ld, const int32_t* ix, const int32_t* iy,
                                const int32_t* iz, int32_t* n, const int32_t* nmax, int32_t* t,
                                int32_t* nt, const int32_t* ntmax, const double* tol, int32_t* w) {
  // Marked triangles are refused here, whereas QX_J_RTR6 skips them. nt is writable and comes with
  // a capacity, so it must fit ntmax on entry; QX_J_RTR6 takes nt as const and needs no such
  // limit.
  if (!point_rows_ok(*ld, *ix, *iy, *iz, ZRow::kOptional) || !count_ok(*n, *nmax) ||
      !count_ok(*nt, *ntmax) || !triangles_ok(t, *nt, Deleted::kNotAllowed, *n))
    return kArgumentError;
  return tarvik::TIN_FIX_OVERLAPS_WINDOWED(pt, *ld, *ix, *iy, *iz, *n, *nmax, t, *nt, *ntmax, *tol,
                                           w);
}

// ---- embedding polylines, adding points, cutting along a polygon -----------

namespace {

// A compact TIN over the points 1..n: counts within their capacities, every
// vertex a point, every link a triangle of the table.
bool tin_ok(const int32_t* t, const int32_t* nb, int32_t nt, int32_t ntmax, int32_t n,
            int32_t nmax) {
  // The count comes first because linked_tin_ok judges vertices by n: an n of 5 with an nmax of 4
  // fails before t or nb is read.
  return count_ok(n, nmax) && linked_tin_ok(t, nb, nt, ntmax, n);
}

}  // namespace

// fl stands before n in this parameter list, but after nmax in QX_J_ADTR; callers must not carry
// the order over from one to the other.
TARVIK_EXPORT int32_t QX_J_STRP(double* pt, const int32_t* ld, const int32_t* ix, const int32_t* iy,
                                const int32_t* iz, int8_t* fl, int32_t* n, const int32_t* nmax,
                                int32_t* t, int32_t* nb, int32_t* nt, const int32_t* ntmax,
                                int32_t* a, int32_t* na, const int32_t* capa, int32_t* l,
                                int32_t* nl, const int32_t* capl, const double* tol) {
  // Both lists are tested against the same n as the triangles, so tin_ok has to run before them.
  // Each list must also fit its own capacity, capa or capl.
  if (!point_rows_ok(*ld, *ix, *iy, *iz, ZRow::kOptional) ||
      !tin_ok(t, nb, *nt, *ntmax, *n, *nmax) ||
      !index_list_ok(a, *na, *capa, *n, Entries::kMarkedPoints) ||
      !index_list_ok(l, *nl, *capl, *n, Entries::kMarkedPoints))
    return kArgumentError;
  return tarvik::TIN_EMBED_BREAKLINES(pt, *ld, *ix, *iy, *iz, fl, *n, *nmax, t, nb, *nt, *ntmax, a,
                                      *na, *capa, l, *nl, *capl, *tol);
}

TARVIK_EXPORT int32_t QX_J_ADTR(double* pt, const int32_t* ld, const int32_t* ix, const int32_t* iy,
                                const int32_t* iz, int32_t* n, const int32_t* nmax, int8_t* fl,
                                const double* tol, int32_t* t, int32_t* nb, int32_t* nt,
                                const int32_t* ntmax, const double* x, const double* y,
                                const double* z) {
  // The counts are judged as they stand on entry, before the new point is added. The tests do not
  // look at x, y and z.
  if (!point_rows_ok(*ld, *ix, *iy, *iz, ZRow::kOptional) || !tin_ok(t, nb, *nt, *ntmax, *n, *nmax))
    return kArgumentError;
  return tarvik::TIN_ADD_POINT(pt, *ld, *ix, *iy, *iz, *n, *nmax, fl, *tol, t, nb, *nt, *ntmax, *x,
                               *y, *z);
}

// This variant takes no flag array fl; instead it carries the list ol with its count and limit, an
// array w and a distance dmax.
TARVIK_EXPORT int32_t QX_J_ADTR2(double* pt, const int32_t* ld, const int32_t* ix,
                                 const int32_t* iy, const int32_t* iz, int32_t* n,
                                 const int32_t* nmax, const double* tol, int32_t* t, int32_t* nb,
                                 int32_t* nt, const int32_t* ntmax, int32_t* ol, int32_t* oln,
                                 const int32_t* olmax, int32_t* w, const double* x, const double* y,
                                 const double* z, const double* dmax) {
  // ol is checked with Entries::kPointsOrZero, so 0 is a legal entry here, as it is in the rings
  // of QX_J_TRP2. Its count oln must be set before the call, because it is tested along with the
  // entries.
  if (!point_rows_ok(*ld, *ix, *iy, *iz, ZRow::kOptional) ||
      !tin_ok(t, nb, *nt, *ntmax, *n, *nmax) ||
      !index_list_ok(ol, *oln, *olmax, *n, Entries::kPointsOrZero))
    return kArgumentError;
  return tarvik::TIN_ADD_POINT_EXTEND(pt, *ld, *ix, *iy, *iz, *n, *nmax, *tol, t, nb, *nt, *ntmax,
                                      ol, *oln, *olmax, w, *x, *y, *z, *dmax);
}

// nbb counts the entries of b, while nb is the neighbour table; mixing them up compiles without
// complaint because both are int32_t pointers.
TARVIK_EXPORT int32_t QX_J_SECR(double* pt, const int32_t* ld, const int32_t* ix, const int32_t* iy,
                                const int32_t* iz, int32_t* n, const int32_t* nmax, int32_t* t,
                                int32_t* nb, int32_t* nt, const int32_t* ntmax, int32_t* a,
                                int32_t* na, const int32_t* capa, int32_t* b, int32_t* nbb,
                                const int32_t* capb, int32_t* wt, const int32_t* capwt,
                                const double* tol, const int32_t* mode) {
  // Tests run from layout to triangulation to lists, since a and b are judged by an n that tin_ok
  // has already held against nmax. A capwt of 0 passes. INT32_MIN is refused for mode because its
  // negation does not fit in int32_t; other negative values go through.
  if (!point_rows_ok(*ld, *ix, *iy, *iz, ZRow::kOptional) ||
      !tin_ok(t, nb, *nt, *ntmax, *n, *nmax) ||
      !index_list_ok(a, *na, *capa, *n, Entries::kMarkedPoints) ||
      !index_list_ok(b, *nbb, *capb, *n, Entries::kMarkedPoints) || *capwt < 0 ||
      *mode == INT32_MIN)
    return kArgumentError;
  return tarvik::TIN_CUT_BY_POLYGON(pt, *ld, *ix, *iy, *iz, *n, *nmax, t, nb, *nt, *ntmax, a, *na,
                                    *capa, b, *nbb, *capb, wt, *capwt, *tol, *mode);
}
