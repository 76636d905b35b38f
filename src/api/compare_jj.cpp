// JJ family of the surface comparison: the common area of two surfaces, and
// regions, areas and volumes between two surfaces by their intersection line.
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
  return point_rows_ok(ld, ix, iy, iz, ZRow::kOptional) && count_ok(n, nmax) &&
         linked_tin_ok(t, nb, nt, ntmax, n) && olcap >= 0;
}

// One surface of a comparison: its table, TIN without deleted triangles and
// input outline.
bool compared_surface_ok(int32_t ld, int32_t ix, int32_t iy, int32_t iz, int32_t n, int32_t nmax,
                         const int32_t* t, const int32_t* nb, int32_t nt, int32_t ntmax,
                         const int32_t* ol, int32_t nol) {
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
  if (!surface_ok(*lda, *ixa, *iya, *iza, *na, *nmaxa, ta, nba, *nta, *ntmaxa, *capola) ||
      !surface_ok(*ldb, *ixb, *iyb, *izb, *nb, *nmaxb, tb, nbb, *ntb, *ntmaxb, *capolb) ||
      *workcap < 0)
    return kArgumentError;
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
  if (!surface_ok(*lda, *ixa, *iya, *iza, *na, *nmaxa, ta, nba, *nta, *ntmaxa, *capola) ||
      !surface_ok(*ldb, *ixb, *iyb, *izb, *nb, *nmaxb, tb, nbb, *ntb, *ntmaxb, *capolb) ||
      *workcap < 0)
    return kArgumentError;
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
  if (!compared_surface_ok(*lda, *ixa, *iya, *iza, *na, *nmaxa, ta, nba, *nta, *ntmaxa, ola,
                           *nola) ||
      !compared_surface_ok(*ldb, *ixb, *iyb, *izb, *nb, *nmaxb, tb, nbb, *ntb, *ntmaxb, olb,
                           *nolb) ||
      *cap < 0 || *n < 0 || *capoa < 0 || *capob < 0 || *caprl < 0 || *caprt < 0)
    return kArgumentError;
  return tarvik::SJ_REGIONS_BY_INTERSECTION(
      pta, *lda, *ixa, *iya, *iza, *na, *nmaxa, ta, nba, *nta, *ntmaxa, ola, *nola, ptb, *ldb, *ixb,
      *iyb, *izb, *nb, *nmaxb, c, tb, nbb, *ntb, *ntmaxb, olb, *nolb, *tol, scratch, pa, *cap, pb,
      r, *n, oa, *noa, *capoa, ob, *nob, *capob, rl, *nrl, *caprl, rt, *nr, *caprt, av, il, *nil);
}
