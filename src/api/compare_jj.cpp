// JJ family of surface comparison: the common area of two surfaces.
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
         count_ok(nt, ntmax) && triangles_ok(t, nt, Deleted::kNotAllowed, n) &&
         neighbours_ok(nb, nt) && olcap >= 0;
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
