// JZ family of the tangent constructions: single clothoids sampled as
// points, fitted into the triangle of two end points and the meeting point
// of their tangents (given directly, by two segments with offset rows, or
// after both tangents are shifted), and the egg clothoid between two nested
// circles with its mirror image. Each checks its table capacity first.
#include "alignment/tangent/tangent.hpp"
#include "api/checks.hpp"

TARVIK_EXPORT int32_t QX_JZ_CLO3(const double* x1, const double* y1, const double* x2,
                                 const double* y2, const double* x3, const double* y3,
                                 const double* step, double* pts, int32_t* n, const int32_t* cap,
                                 double* a, double* s1, double* s2, double* smax, double* t1x,
                                 double* t1y, double* t2x, double* t2y) {
  if (*cap < 0) return tarvik::api::kArgumentError;
  return tarvik::CLO_SINGLE_BY_TANGENTS(*x1, *y1, *x2, *y2, *x3, *y3, *step, pts, *n, *cap, *a, *s1,
                                        *s2, *smax, *t1x, *t1y, *t2x, *t2y);
}

TARVIK_EXPORT int32_t QX_JZ_CLO3D(const double* p1x, const double* p1y, const double* q2x,
                                  const double* q2y, const double* q1x, const double* q1y,
                                  const double* p2x, const double* p2y, const double* off,
                                  const int32_t* side, const double* step, double* pts, int32_t* n,
                                  const int32_t* cap, double* a, double* s1, double* s2,
                                  double* smax, double* t1x, double* t1y, double* t2x,
                                  double* t2y) {
  if (*cap < 0) return tarvik::api::kArgumentError;
  return tarvik::CLO_SINGLE_FROM_SEGMENTS(*p1x, *p1y, *q2x, *q2y, *q1x, *q1y, *p2x, *p2y, *off,
                                          *side, *step, pts, *n, *cap, *a, *s1, *s2, *smax, *t1x,
                                          *t1y, *t2x, *t2y);
}

TARVIK_EXPORT int32_t QX_JZ_CL3S(const double* p1x, const double* p1y, const double* q2x,
                                 const double* q2y, const double* q1x, const double* q1y,
                                 const double* p2x, const double* p2y, const double* off,
                                 const int32_t* side, const double* step, double* pts, int32_t* n,
                                 const int32_t* cap, double* a, double* s1, double* s2,
                                 double* smax, double* t1x, double* t1y, double* t2x, double* t2y) {
  if (*cap < 0) return tarvik::api::kArgumentError;
  return tarvik::CLO_SINGLE_OFFSET_LINES(*p1x, *p1y, *q2x, *q2y, *q1x, *q1y, *p2x, *p2y, *off,
                                         *side, *step, pts, *n, *cap, *a, *s1, *s2, *smax, *t1x,
                                         *t1y, *t2x, *t2y);
}

TARVIK_EXPORT int32_t QX_JZ_CLO4(const double* x1, const double* y1, const double* r1,
                                 const double* x2, const double* y2, const double* r2,
                                 const double* step, double* dmax, double* dmin, double* a,
                                 double* s1, double* s2, double* pts, double* ptsm, int32_t* n,
                                 const int32_t* cap, double* t1x, double* t1y, double* t2x,
                                 double* t2y, double* t1mx, double* t1my, double* t2mx,
                                 double* t2my) {
  if (*cap < 0) return tarvik::api::kArgumentError;
  return tarvik::CLO_BETWEEN_CIRCLES(*x1, *y1, *r1, *x2, *y2, *r2, *step, *dmax, *dmin, *a, *s1,
                                     *s2, pts, ptsm, *n, *cap, *t1x, *t1y, *t2x, *t2y, *t1mx, *t1my,
                                     *t2mx, *t2my);
}
