// JCL family of the tangent-circle constructions: circles tangent to two
// circles of a given radius, touching circle 1 at a given point's
// projection, through a point, and with a given arc length; circles tangent
// to a line and a circle touching either at a given point, of a given
// radius, through a point and with a given arc length; circles tangent to
// an element at a located point or of a given radius; common tangent lines
// of circles and elements; transitions from an element through a circle of
// given radius to a line or, by an egg, to a circle.
#include "alignment/tangent/tangent.hpp"
#include "api/checks.hpp"

// Neither a count nor a capacity is passed, so the size of records is an agreement between the
// caller and the routine. The caller must provide room for the largest number of circles the
// routine can write, whatever the given circles are.
TARVIK_EXPORT int32_t QX_JCL_OK1(const double* cx1, const double* cy1, const double* r1,
                                 const double* cx2, const double* cy2, const double* r2,
                                 const double* r, double* records, const double* tol) {
  return tarvik::TCC_BY_RADIUS(*cx1, *cy1, *r1, *cx2, *cy2, *r2, *r, records, *tol);
}

TARVIK_EXPORT int32_t QX_JCL_OK2(const double* cx1, const double* cy1, const double* r1,
                                 const double* cx2, const double* cy2, const double* r2,
                                 const double* px, const double* py, double* records,
                                 const double* tol) {
  // The point px, py comes after both circles, and circle 1 is the one touched at its projection.
  // Exchanging the two circles in the call therefore asks for a different construction.
  return tarvik::CIR_TANGENT_CIRCLE_PT_CIRCLE(*cx1, *cy1, *r1, *cx2, *cy2, *r2, *px, *py, records,
                                              *tol);
}

TARVIK_EXPORT int32_t QX_JCL_OK4(const double* cx1, const double* cy1, const double* r1,
                                 const double* cx2, const double* cy2, const double* r2,
                                 const double* px, const double* py, double* records, int32_t* n,
                                 const int32_t* capacity, const double* tol) {
  // A negative capacity is refused before n and records are touched. Zero goes through, and the
  // routine answers for a list without room.
  if (*capacity < 0) return tarvik::api::kArgumentError;
  // Unlike QX_JCL_OK1 and QX_JCL_OK2, the number of circles is reported: n takes the count and
  // capacity tells the routine how much room records has.
  return tarvik::TCC_THROUGH_POINT(*cx1, *cy1, *r1, *cx2, *cy2, *r2, *px, *py, records, *n,
                                   *capacity, *tol);
}

TARVIK_EXPORT int32_t QX_JCL_OK5(const double* cx1, const double* cy1, const double* r1,
                                 const double* cx2, const double* cy2, const double* r2,
                                 const double* l, double* records, int32_t* n,
                                 const int32_t* capacity, const double* tol) {
  // The same rule as in QX_JCL_OK4: the capacity must not be negative, since it is a number of
  // places in records.
  if (*capacity < 0) return tarvik::api::kArgumentError;
  return tarvik::TCC_BY_ARC_LENGTH(*cx1, *cy1, *r1, *cx2, *cy2, *r2, *l, records, *n, *capacity,
                                   *tol);
}

// Two solutions come back in two groups of five scalars, first those ending in 1, then those
// ending in 2. Within a group the order is tx, ty, xc, yc, r. QX_JCL_RC2 places xc, yc, r first,
// so the two output lists are not interchangeable.
TARVIK_EXPORT int32_t QX_JCL_RC1(const double* x1, const double* y1, const double* x2,
                                 const double* y2, const double* px, const double* py,
                                 const double* cx, const double* cy, const double* cr, double* tx1,
                                 double* ty1, double* xc1, double* yc1, double* r1, double* tx2,
                                 double* ty2, double* xc2, double* yc2, double* r2,
                                 const double* tol) {
  return tarvik::CIR_TANGENT_LINE_PT_CIRCLE(*x1, *y1, *x2, *y2, *px, *py, *cx, *cy, *cr, *tx1, *ty1,
                                            *xc1, *yc1, *r1, *tx2, *ty2, *xc2, *yc2, *r2, *tol);
}

TARVIK_EXPORT int32_t QX_JCL_RC2(const double* x1, const double* y1, const double* x2,
                                 const double* y2, const double* cx, const double* cy,
                                 const double* cr, const double* px, const double* py, double* xc1,
                                 double* yc1, double* r1, double* xt1, double* yt1, double* xc2,
                                 double* yc2, double* r2, double* xt2, double* yt2,
                                 const double* tol) {
  // Here the given point px, py follows the circle, whereas in QX_JCL_RC1 it stands before it.
  // Both calls take nine double inputs, so a list copied from one to the other would compile with
  // the values misplaced.
  return tarvik::TARC_LINE_DIR(*x1, *y1, *x2, *y2, *cx, *cy, *cr, *px, *py, *xc1, *yc1, *r1, *xt1,
                               *yt1, *xc2, *yc2, *r2, *xt2, *yt2, *tol);
}

TARVIK_EXPORT int32_t QX_JCL_RC3(const double* x1, const double* y1, const double* x2,
                                 const double* y2, const double* cx, const double* cy,
                                 const double* cr, const double* r, double* rows,
                                 const double* tol) {
  // rows has no count or capacity beside it; as with QX_JCL_OK1 the caller must allow for the
  // largest result.
  return tarvik::TLC_BY_RADIUS(*x1, *y1, *x2, *y2, *cx, *cy, *cr, *r, rows, *tol);
}

TARVIK_EXPORT int32_t QX_JCL_RC4(const double* x1, const double* y1, const double* x2,
                                 const double* y2, const double* cx, const double* cy,
                                 const double* cr, const double* px, const double* py,
                                 double* records, int32_t* n, const int32_t* capacity,
                                 const double* tol) {
  // Tested here because capacity limits the writes into records; the geometry itself is left to
  // the routine.
  if (*capacity < 0) return tarvik::api::kArgumentError;
  return tarvik::TLC_THROUGH_POINT(*x1, *y1, *x2, *y2, *cx, *cy, *cr, *px, *py, records, *n,
                                   *capacity, *tol);
}

TARVIK_EXPORT int32_t QX_JCL_RC5(const double* x1, const double* y1, const double* x2,
                                 const double* y2, const double* cx, const double* cy,
                                 const double* cr, const double* l, double* records, int32_t* n,
                                 const int32_t* capacity, const double* tol) {
  // The line and circle entries with a variable number of results, this one and QX_JCL_RC4, follow
  // the same capacity rule as their two-circle counterparts QX_JCL_OK4 and QX_JCL_OK5.
  if (*capacity < 0) return tarvik::api::kArgumentError;
  return tarvik::TLC_BY_ARC_LENGTH(*x1, *y1, *x2, *y2, *cx, *cy, *cr, *l, records, *n, *capacity,
                                   *tol);
}

// The first seven values, r1 to dy, describe the element and px, py the located point; the line
// follows as two points. tol stands before the outputs here, while the OK and RC entries above
// have it last.
TARVIK_EXPORT int32_t QX_JCL_CA1(const double* r1, const double* r2, const double* l,
                                 const double* x, const double* y, const double* dx,
                                 const double* dy, const double* px, const double* py,
                                 const double* x1, const double* y1, const double* x2,
                                 const double* y2, const double* tol, double* records, int32_t* n) {
  return tarvik::TARC_AT_POINT_LINE(*r1, *r2, *l, *x, *y, *dx, *dy, *px, *py, *x1, *y1, *x2, *y2,
                                    *tol, records, *n);
}

TARVIK_EXPORT int32_t QX_JCL_CA2(const double* r1, const double* r2, const double* l,
                                 const double* x, const double* y, const double* dx,
                                 const double* dy, const double* px, const double* py,
                                 const double* cx, const double* cy, const double* cr,
                                 const double* tol, double* records, int32_t* n) {
  // The element and the point are passed as in QX_JCL_CA1; the line's four coordinates give way to
  // the circle's three values cx, cy, cr, so the positions of tol and the outputs move up by one.
  return tarvik::TARC_AT_POINT_CIRCLE(*r1, *r2, *l, *x, *y, *dx, *dy, *px, *py, *cx, *cy, *cr, *tol,
                                      records, *n);
}

TARVIK_EXPORT int32_t QX_JCL_CA3(const double* x1, const double* y1, const double* x2,
                                 const double* y2, const double* r1, const double* r2,
                                 const double* l, const double* x, const double* y,
                                 const double* dx, const double* dy, const double* r,
                                 const double* tol, double* records, int32_t* n) {
  // The number of records needed depends on l, and a negative answer means that no size can be
  // given for this l. The call ends here in that case, before records is written. A caller can ask
  // the same function for the size of its array.
  if (tarvik::TARC_RADIUS_RECORDS_NEEDED(*l) < 0) return tarvik::api::kArgumentError;
  return tarvik::TARC_RADIUS_LINE(*x1, *y1, *x2, *y2, *r1, *r2, *l, *x, *y, *dx, *dy, *r, *tol,
                                  records, *n);
}

TARVIK_EXPORT int32_t QX_JCL_CA4(const double* cx, const double* cy, const double* cr,
                                 const double* r1, const double* r2, const double* l,
                                 const double* x, const double* y, const double* dx,
                                 const double* dy, const double* r, const double* tol,
                                 double* records, int32_t* n) {
  // The same size test as in QX_JCL_CA3, because it looks at the element's l and not at the line
  // or circle to be touched.
  if (tarvik::TARC_RADIUS_RECORDS_NEEDED(*l) < 0) return tarvik::api::kArgumentError;
  return tarvik::TARC_RADIUS_POINT(*cx, *cy, *cr, *r1, *r2, *l, *x, *y, *dx, *dy, *r, *tol, records,
                                   *n);
}

TARVIK_EXPORT int32_t QX_JCL_RR2(const double* cx, const double* cy, const double* r,
                                 const double* r1, const double* r2, const double* l,
                                 const double* x, const double* y, const double* dx,
                                 const double* dy, const double* tol, double* segments,
                                 int32_t* n) {
  // The tolerance test is written as !(tol > 0) rather than tol <= 0 so that a NaN is refused too:
  // NaN > 0 is false and its negation true, while NaN <= 0 would be false and let it pass. Zero is
  // refused as well.
  if (tarvik::CTL_SEGMENTS_NEEDED(*l) < 0 || !(*tol > 0.0)) return tarvik::api::kArgumentError;
  // segments has no capacity argument; n tells how many tangent segments the caller may read
  // afterwards.
  return tarvik::CTL_SPIRAL_CIRCLE(*cx, *cy, *r, *r1, *r2, *l, *x, *y, *dx, *dy, *tol, segments,
                                   *n);
}

// Two elements are given, each as seven values in the same order; the names of the second end in
// b.
TARVIK_EXPORT int32_t QX_JCL_RR3(const double* r1, const double* r2, const double* l,
                                 const double* x, const double* y, const double* dx,
                                 const double* dy, const double* r1b, const double* r2b,
                                 const double* lb, const double* xb, const double* yb,
                                 const double* dxb, const double* dyb, const double* tol,
                                 double* segments, int32_t* n) {
  // As in QX_JCL_RR2, the tolerance must be a number above zero: 0, a negative value and NaN end
  // the call.
  if (tarvik::CTL_SEGMENTS_NEEDED(*l) < 0 || !(*tol > 0.0)) return tarvik::api::kArgumentError;
  return tarvik::CTL_SPIRAL_SPIRAL(*r1, *r2, *l, *x, *y, *dx, *dy, *r1b, *r2b, *lb, *xb, *yb, *dxb,
                                   *dyb, *tol, segments, *n);
}

TARVIK_EXPORT int32_t QX_JCL_RR4(const double* cx1, const double* cy1, const double* r1,
                                 const double* cx2, const double* cy2, const double* r2,
                                 const double* tol, double* segments, int32_t* n) {
  // Two plain circles have no l to derive a size from, so the step that asks for the number of
  // segments is absent here.
  return tarvik::CTL_CIRCLE_CIRCLE(*cx1, *cy1, *r1, *cx2, *cy2, *r2, *tol, segments, *n);
}

// Up to two results are returned, each with a status of its own: record1 with status1, record2
// with status2. The return value is separate from both, so a caller should look at the status
// before using a record.
TARVIK_EXPORT int32_t QX_JCL_CA5(const double* r1, const double* r2, const double* l,
                                 const double* x, const double* y, const double* dx,
                                 const double* dy, const double* x1, const double* y1,
                                 const double* x2, const double* y2, const double* r,
                                 const double* px, const double* py, const double* lc,
                                 double* record1, int32_t* status1, double* record2,
                                 int32_t* status2) {
  return tarvik::TARC_RADIUS_LINE_B(*r1, *r2, *l, *x, *y, *dx, *dy, *x1, *y1, *x2, *y2, *r, *px,
                                    *py, *lc, record1, *status1, record2, *status2);
}

TARVIK_EXPORT int32_t QX_JCL_CA6(const double* r1, const double* r2, const double* l,
                                 const double* x, const double* y, const double* dx,
                                 const double* dy, const double* cx, const double* cy,
                                 const double* cr, const double* r, const double* px,
                                 const double* py, const double* lc, double* record1,
                                 int32_t* status1, double* record2, int32_t* status2) {
  // The layout is that of QX_JCL_CA5 with the line's two points replaced by the circle's centre
  // and radius; the record and status pairs keep their order.
  return tarvik::TARC_EGG_ELEMENT(*r1, *r2, *l, *x, *y, *dx, *dy, *cx, *cy, *cr, *r, *px, *py, *lc,
                                  record1, *status1, record2, *status2);
}
