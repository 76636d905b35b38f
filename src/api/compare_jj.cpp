// JJ family of the surface comparison: the common area of two surfaces, and
// regions, areas and volumes between two surfaces by their intersection line
// and by the difference of their heights.
#include "api/checks.hpp"
#include "compare/compare.hpp"

using namespace tarvik::api;

namespace {

// One surface of a common-area call: its point rows (z optional), its point
// and triangle counts within their capacities, live triangles naming its
// points, links naming its triangles and outline and work capacities that
// are not negative.
bool surface_ok(int32_t ld, int32_t ix, int32_t iy, int32_t iz, int32_t n, int32_t nmax,
                const int32_t* t, const int32_t* nb, int32_t nt, int32_t ntmax, int32_t olcap) {
  // The outline and its current count are not parameters, so only the outline's capacity is
  // tested, and whatever the count holds on entry has no effect here. With ld = 3, iz = 0 passes
  // as no z row and iz = 4 is refused. The count test on n comes before linked_tin_ok, which takes
  // n as the largest vertex number allowed. One column with a negative first vertex fails the
  // whole surface.
  return point_rows_ok(ld, ix, iy, iz, ZRow::kOptional) && count_ok(n, nmax) &&
         linked_tin_ok(t, nb, nt, ntmax, n) && olcap >= 0;
}

// One surface of a comparison: its table, TIN without deleted triangles and
// input outline.
bool compared_surface_ok(int32_t ld, int32_t ix, int32_t iy, int32_t iz, int32_t n, int32_t nmax,
                         const int32_t* t, const int32_t* nb, int32_t nt, int32_t ntmax,
                         const int32_t* ol, int32_t nol) {
  // Stricter than surface_ok in two ways: iz = 0 is refused, and the outline entries are read. The
  // outline has no capacity parameter, so nol is only held to be at least 0; without that test a
  // negative nol would pass, because entries_ok takes it as an empty list. With n = 5 the entries
  // 0 and 5 pass, while 6 and -1 do not.
  return point_rows_ok(ld, ix, iy, iz, ZRow::kRequired) && count_ok(n, nmax) &&
         linked_tin_ok(t, nb, nt, ntmax, n) && nol >= 0 &&
         entries_ok(ol, nol, n, Entries::kPointsOrZero);
}

}  // namespace

// ---- common area by exchanged outlines -------------------------------------

TARVIK_EXPORT int32_t QX_JJ_BR01(
    double* pta, const int32_t* lda, const int32_t* ixa, const int32_t* iya, const int32_t* iza,
    int32_t* na, const int32_t* nmaxa, int32_t* ta, int32_t* nba, int32_t* nta,
    const int32_t* ntmaxa, int32_t* ola, int32_t* nola, const int32_t* capola, double* ptb,
    const int32_t* ldb, const int32_t* ixb, const int32_t* iyb, const int32_t* izb, int32_t* nb,
    const int32_t* nmaxb, int32_t* unused, int32_t* copya, int32_t* tb, int32_t* nbb, int32_t* ntb,
    const int32_t* ntmaxb, int32_t* olb, int32_t* nolb, const int32_t* capolb, const double* tol,
    int32_t* contour, int32_t* work, const int32_t* workcap) {
  // In this signature nb is the point count of surface B and nbb is its link table, while nba is
  // the link table of surface A. Both surfaces must pass before any array is handed on, so a bad B
  // also leaves A as it was.
  if (!surface_ok(*lda, *ixa, *iya, *iza, *na, *nmaxa, ta, nba, *nta, *ntmaxa, *capola) ||
      !surface_ok(*ldb, *ixb, *iyb, *izb, *nb, *nmaxb, tb, nbb, *ntb, *ntmaxb, *capolb) ||
      *workcap < 0)
    return kArgumentError;
  // Despite its name, unused is forwarded, so its place in the call has to stay. It and copya come
  // without a capacity of their own.
  return tarvik::SJ_CLIP_TO_COMMON_AREA(pta, *lda, *ixa, *iya, *iza, *na, *nmaxa, ta, nba, *nta,
                                        *ntmaxa, ola, *nola, *capola, ptb, *ldb, *ixb, *iyb, *izb,
                                        *nb, *nmaxb, unused, copya, tb, nbb, *ntb, *ntmaxb, olb,
                                        *nolb, *capolb, *tol, contour, work, *workcap);
}

// ---- common area by the intersection of the outlines ----------------------

TARVIK_EXPORT int32_t QX_JJ_BR10(
    double* pta, const int32_t* lda, const int32_t* ixa, const int32_t* iya, const int32_t* iza,
    int32_t* na, const int32_t* nmaxa, int32_t* ta, int32_t* nba, int32_t* nta,
    const int32_t* ntmaxa, int32_t* ola, int32_t* nola, const int32_t* capola, double* ptb,
    const int32_t* ldb, const int32_t* ixb, const int32_t* iyb, const int32_t* izb, int32_t* nb,
    const int32_t* nmaxb, int8_t* marks, int32_t* copya, int32_t* copyb, int32_t* tb, int32_t* nbb,
    int32_t* ntb, const int32_t* ntmaxb, int32_t* olb, int32_t* nolb, const int32_t* capolb,
    const double* tol, int32_t* result, int32_t* work, const int32_t* workcap) {
  // The conditions are those of QX_JJ_BR01. Only the sign of workcap is tested, so 0 passes here
  // and the routine has to cope with it.
  if (!surface_ok(*lda, *ixa, *iya, *iza, *na, *nmaxa, ta, nba, *nta, *ntmaxa, *capola) ||
      !surface_ok(*ldb, *ixb, *iyb, *izb, *nb, *nmaxb, tb, nbb, *ntb, *ntmaxb, *capolb) ||
      *workcap < 0)
    return kArgumentError;
  // Against the call in QX_JJ_BR01, marks is an int8_t array in the place of unused, and copyb is
  // added after copya.
  return tarvik::SJ_CLIP_TO_COMMON_OUTLINE(
      pta, *lda, *ixa, *iya, *iza, *na, *nmaxa, ta, nba, *nta, *ntmaxa, ola, *nola, *capola, ptb,
      *ldb, *ixb, *iyb, *izb, *nb, *nmaxb, marks, copya, copyb, tb, nbb, *ntb, *ntmaxb, olb, *nolb,
      *capolb, *tol, result, work, *workcap);
}

// ---- regions, areas and volumes by the intersection line ----------------

TARVIK_EXPORT int32_t QX_JJ_BR30(
    double* pta, const int32_t* lda, const int32_t* ixa, const int32_t* iya, const int32_t* iza,
    int32_t* na, const int32_t* nmaxa, const int32_t* /*unused8*/, int32_t* ta, int32_t* nba,
    int32_t* nta, const int32_t* ntmaxa, const int32_t* ola, const int32_t* nola,
    const int32_t* /*unused15*/, double* ptb, const int32_t* ldb, const int32_t* ixb,
    const int32_t* iyb, const int32_t* izb, int32_t* nb, const int32_t* nmaxb, int32_t* c,
    int32_t* tb, int32_t* nbb, int32_t* ntb, const int32_t* ntmaxb, const int32_t* olb,
    const int32_t* nolb, const int32_t* /*unused30*/, const double* tol, int32_t* scratch,
    int32_t* pa, const int32_t* cap, int32_t* pb, const int32_t* /*unused36*/, const double* r,
    const int32_t* n, int32_t* oa, int32_t* noa, const int32_t* capoa, int32_t* ob, int32_t* nob,
    const int32_t* capob, int32_t* rl, int32_t* nrl, const int32_t* caprl, int32_t* rt, int32_t* nr,
    const int32_t* caprt, double* av, int32_t* il, int32_t* nil) {
  // The outlines are input here, so their entries are checked against each surface's own point
  // count. The n in the last line is the count passed along with r and has nothing to do with
  // points; 0 is accepted. The output counts noa, nob, nrl, nr and nil are not looked at, only the
  // capacities that go with the first four.
  if (!compared_surface_ok(*lda, *ixa, *iya, *iza, *na, *nmaxa, ta, nba, *nta, *ntmaxa, ola,
                           *nola) ||
      !compared_surface_ok(*ldb, *ixb, *iyb, *izb, *nb, *nmaxb, tb, nbb, *ntb, *ntmaxb, olb,
                           *nolb) ||
      *cap < 0 || *n < 0 || *capoa < 0 || *capob < 0 || *caprl < 0 || *caprt < 0)
    return kArgumentError;
  // The four parameters without a name are not forwarded, but they must stay in the signature: C
  // linkage carries no argument types, so dropping one would shift the later arguments of existing
  // callers unnoticed. cap is the only size passed along with pa and pb.
  return tarvik::SJ_REGIONS_BY_INTERSECTION(
      pta, *lda, *ixa, *iya, *iza, *na, *nmaxa, ta, nba, *nta, *ntmaxa, ola, *nola, ptb, *ldb, *ixb,
      *iyb, *izb, *nb, *nmaxb, c, tb, nbb, *ntb, *ntmaxb, olb, *nolb, *tol, scratch, pa, *cap, pb,
      r, *n, oa, *noa, *capoa, ob, *nob, *capob, rl, *nrl, *caprl, rt, *nr, *caprt, av, il, *nil);
}

// ---- section areas between two surfaces ---------------------------------

namespace {

// One surface of a section: point rows with heights, a point count within
// its capacity, live triangles naming its points, links naming its
// triangles and an outline of its points.
bool section_surface_ok(int32_t ld, int32_t ix, int32_t iy, int32_t iz, int32_t n, int32_t nmax,
                        const int32_t* t, const int32_t* nb, int32_t nt, const int32_t* out,
                        int32_t nout) {
  // This surface has no triangle capacity, so linked_tin_ok cannot be used and its parts are
  // called one by one. nt >= 0 then has to be tested here, because triangles_ok and neighbours_ok
  // both return true for a negative count. The same holds for nout and entries_ok. A link is
  // bounded by nt itself: with nt = 4, links from -4 to 4 pass and 5 is refused.
  return point_rows_ok(ld, ix, iy, iz, ZRow::kRequired) && count_ok(n, nmax) && nt >= 0 &&
         triangles_ok(t, nt, Deleted::kNotAllowed, n) && neighbours_ok(nb, nt) && nout >= 0 &&
         entries_ok(out, nout, n, Entries::kPointsOrZero);
}

}  // namespace

// Unlike the other exports of this family it takes the triangle and link tables as const, while
// the point tables and the counts n1 and n2 stay writable. Here nb1 and nb2 are link tables, not
// point counts. Most output lists come as array, count and capacity in that order; map has a
// capacity but no count.
TARVIK_EXPORT int32_t QX_JJ_SECA(
    double* pt1, const int32_t* ld1, const int32_t* ix1, const int32_t* iy1, const int32_t* iz1,
    int32_t* n1, const int32_t* nmax1, const int32_t* tri1, const int32_t* nb1, const int32_t* nt1,
    const int32_t* out1, const int32_t* nout1, double* pt2, const int32_t* ld2, const int32_t* ix2,
    const int32_t* iy2, const int32_t* iz2, int32_t* n2, const int32_t* nmax2, const int32_t* tri2,
    const int32_t* nb2, const int32_t* nt2, const int32_t* out2, const int32_t* nout2,
    const double* sec, const int32_t* n, int32_t* map, const int32_t* cmap, int32_t* sl1,
    int32_t* nsl1, const int32_t* csl1, int32_t* sl2, int32_t* nsl2, const int32_t* csl2,
    double* pf, int32_t* npf, const int32_t* cpf, int32_t* pl1, int32_t* npl1, const int32_t* cpl1,
    int32_t* pl2, int32_t* npl2, const int32_t* cpl2, int32_t* nparts, int32_t* ranges,
    double* areas, const double* tol) {
  // Each capacity is tested for its sign only, so a capacity of 0 gets through. The incoming
  // values of nsl1, nsl2, npf, npl1 and npl2 are not tested, and sec is not read.
  if (!section_surface_ok(*ld1, *ix1, *iy1, *iz1, *n1, *nmax1, tri1, nb1, *nt1, out1, *nout1) ||
      !section_surface_ok(*ld2, *ix2, *iy2, *iz2, *n2, *nmax2, tri2, nb2, *nt2, out2, *nout2) ||
      *n < 0 || *cmap < 0 || *csl1 < 0 || *csl2 < 0 || *cpf < 0 || *cpl1 < 0 || *cpl2 < 0)
    return kArgumentError;
  // ranges and areas are passed without a capacity, so the caller has to provide enough room for
  // them.
  return tarvik::SEC_AREAS(pt1, *ld1, *ix1, *iy1, *iz1, *n1, *nmax1, tri1, nb1, *nt1, out1, *nout1,
                           pt2, *ld2, *ix2, *iy2, *iz2, *n2, *nmax2, tri2, nb2, *nt2, out2, *nout2,
                           sec, *n, map, *cmap, sl1, *nsl1, *csl1, sl2, *nsl2, *csl2, pf, *npf,
                           *cpf, pl1, *npl1, *cpl1, pl2, *npl2, *cpl2, *nparts, ranges, areas,
                           *tol);
}

// ---- regions, areas and volumes by the height difference ------------------

TARVIK_EXPORT int32_t QX_JJ_BR03(
    double* pta, const int32_t* lda, const int32_t* ixa, const int32_t* iya, const int32_t* iza,
    int32_t* na, const int32_t* nmaxa, int8_t* fla, int32_t* ta, int32_t* nba, int32_t* nta,
    const int32_t* ntmaxa, const int32_t* ola, const int32_t* nola, const int32_t* /*unused15*/,
    double* ptb, const int32_t* ldb, const int32_t* ixb, const int32_t* iyb, const int32_t* izb,
    const int32_t* idb, int32_t* nb, const int32_t* nmaxb, int32_t* scratch, int32_t* tb,
    int32_t* nbb, int32_t* ntb, const int32_t* ntmaxb, int32_t* olb, int32_t* nolb,
    const int32_t* capolb, const double* tol, int32_t* outline, int32_t* work, const int32_t* cap,
    int32_t* pairs, const int32_t* /*unused37*/, const double* r, const int32_t* n, int32_t* oa,
    int32_t* noa, const int32_t* capoa, int32_t* ob, int32_t* nob, const int32_t* capob,
    int32_t* rl, int32_t* nrl, const int32_t* caprl, int32_t* rt, int32_t* nr, const int32_t* caprt,
    double* rv, int32_t* zl, int32_t* nzl, const int32_t* mode) {
  // The difference row is a row of B's table of its own.
  const bool row_ok = *idb >= 1 && *idb <= *ldb && *idb != *ixb && *idb != *iyb && *idb != *izb;
  // row_ok keeps the difference row from overwriting B's coordinates or heights: with ldb = 4 and
  // rows 1, 2 and 3 for x, y and z, only idb = 4 passes, and with ldb = 3 no idb does. B's outline
  // is writable here and has a capacity, unlike in QX_JJ_BR30, hence the added count_ok on nolb.
  if (!compared_surface_ok(*lda, *ixa, *iya, *iza, *na, *nmaxa, ta, nba, *nta, *ntmaxa, ola,
                           *nola) ||
      !compared_surface_ok(*ldb, *ixb, *iyb, *izb, *nb, *nmaxb, tb, nbb, *ntb, *ntmaxb, olb,
                           *nolb) ||
      !row_ok || !count_ok(*nolb, *capolb) || *cap < 0 || *n < 0 || *capoa < 0 || *capob < 0 ||
      *caprl < 0 || *caprt < 0)
    return kArgumentError;
  // The check does not look at tol or mode, so the routine receives any value the caller gave.
  // *idb follows *izb in the argument list, and the two unnamed parameters are left out of the
  // call.
  return tarvik::SJ_REGIONS_BY_DIFFERENCE(
      pta, *lda, *ixa, *iya, *iza, *na, *nmaxa, fla, ta, nba, *nta, *ntmaxa, ola, *nola, ptb, *ldb,
      *ixb, *iyb, *izb, *idb, *nb, *nmaxb, scratch, tb, nbb, *ntb, *ntmaxb, olb, *nolb, *capolb,
      *tol, outline, work, *cap, pairs, r, *n, oa, *noa, *capoa, ob, *nob, *capob, rl, *nrl, *caprl,
      rt, *nr, *caprt, rv, zl, *nzl, *mode);
}
