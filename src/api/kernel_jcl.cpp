// JCL family of the alignment element kernel: alignment elements and the
// queries on one element, transition limits and egg windows, and the point
// queries on arcs and segments.
#include "alignment/kernel/arc_queries.hpp"
#include "alignment/kernel/kernel.hpp"
#include "alignment/kernel/queries/circle_meet.hpp"
#include "alignment/kernel/queries/element_meet.hpp"
#include "alignment/kernel/queries/element_points.hpp"
#include "alignment/kernel/queries/full_spiral.hpp"
#include "alignment/kernel/queries/projection.hpp"
#include "alignment/kernel/queries/sample_fit.hpp"
#include "alignment/kernel/queries/tangents.hpp"
#include "alignment/kernel/transition_limits.hpp"
#include "api/checks.hpp"

namespace {

// A radius of an egg window, a length bound or a length bracket: positive
// (a NaN is not).
bool radius_ok(double r) { return r > 0.0; }

}  // namespace

// Takes an element as eight scalars, R1, R2, L, X, Y, DX, DY and D, and hands one back in the same
// order. Each argument is dereferenced without a null test, so the caller must supply valid
// storage for all sixteen, outputs included. The inputs share one type, so two swapped in a call
// still compile and pass the wrong geometry.
TARVIK_EXPORT int32_t QX_JCL_F1A(const double* r1, const double* r2, const double* l,
                                 const double* x, const double* y, const double* dx,
                                 const double* dy, const double* d, double* r1r, double* r2r,
                                 double* lr, double* xr, double* yr, double* dxr, double* dyr,
                                 double* dr) {
  // No check is made at this level: the values reach the kernel as given, NaN included, and its
  // return value goes back to the caller unchanged.
  return tarvik::ELM_REVERSE(*r1, *r2, *l, *x, *y, *dx, *dy, *d, *r1r, *r2r, *lr, *xr, *yr, *dxr,
                             *dyr, *dr);
}

// ---- queries on one element -------------------------------------------

TARVIK_EXPORT int32_t QX_JCL_F2A(const double* r1, const double* r2, const double* l,
                                 const double* x, const double* y, const double* dx,
                                 const double* dy, const double* d, double* xt, double* yt) {
  // XT and YT are not preset here, so after the call they hold whatever the kernel left in them.
  return tarvik::ELM_TANGENT_VERTEX(*r1, *r2, *l, *x, *y, *dx, *dy, *d, *xt, *yt);
}

TARVIK_EXPORT int32_t QX_JCL_F3(const double* r1, const double* r2, const double* l,
                                const double* x, const double* y, const double* dx,
                                const double* dy, const double* d, const double* s, double* xo,
                                double* yo) {
  // Nothing here compares S with L: for L = 50 and S = 60 the kernel receives 60 and decides
  // itself what to do with it.
  return tarvik::CLO_STATION_AT(*r1, *r2, *l, *x, *y, *dx, *dy, *d, *s, *xo, *yo);
}

TARVIK_EXPORT int32_t QX_JCL_F5(const double* r1, const double* r2, const double* l,
                                const double* x, const double* y, const double* dx,
                                const double* dy, const double* d, const double* s, double* xo,
                                double* yo, double* r) {
  // Takes the same inputs as QX_JCL_F3 and adds the output R, but through a different kernel
  // routine, so the two entries agree only as far as those routines do.
  return tarvik::ELM_POINT_RADIUS_AT(*r1, *r2, *l, *x, *y, *dx, *dy, *d, *s, *xo, *yo, *r);
}

TARVIK_EXPORT int32_t QX_JCL_F5A(const double* r1, const double* r2, const double* l,
                                 const double* x, const double* y, const double* dx,
                                 const double* dy, const double* d, const double* s, double* xo,
                                 double* yo, double* r, double* cx, double* cy) {
  // All five outputs are dereferenced, so a caller that needs only some of them must still provide
  // storage for the rest.
  return tarvik::ELM_POINT_FRAME_AT(*r1, *r2, *l, *x, *y, *dx, *dy, *d, *s, *xo, *yo, *r, *cx, *cy);
}

TARVIK_EXPORT int32_t QX_JCL_F6(const double* r1, const double* r2, const double* l,
                                const double* x, const double* y, const double* dx,
                                const double* dy, const double* d, const double* s, double* xo,
                                double* yo, double* xb, double* yb, double* tx, double* ty) {
  // The outputs go in as three pairs, XO and YO, XB and YB, TX and TY. The call is positional, so
  // a changed order here would mix the pairs without a compile error.
  return tarvik::CLO_OFFSET_AT(*r1, *r2, *l, *x, *y, *dx, *dy, *d, *s, *xo, *yo, *xb, *yb, *tx,
                               *ty);
}

TARVIK_EXPORT int32_t QX_JCL_F12(const double* r1, const double* r2, const double* l,
                                 const double* x, const double* y, const double* dx,
                                 const double* dy, const double* d, double* len) {
  // The result goes to LEN; the element's own L is const and stays as the caller gave it.
  return tarvik::ELM_OFFSET_LENGTH(*r1, *r2, *l, *x, *y, *dx, *dy, *d, *len);
}

TARVIK_EXPORT int32_t QX_JCL_F13(const double* r1, const double* r2, const double* l,
                                 const double* x, const double* y, const double* dx,
                                 const double* dy, const double* d, const double* r, double* s) {
  // R and S trade roles against QX_JCL_F5: there S is read and R written, here R is read and S
  // written. R is not put through radius_ok, so zero, negative and NaN values reach the kernel.
  return tarvik::ELM_STATION_OF_RADIUS(*r1, *r2, *l, *x, *y, *dx, *dy, *d, *r, *s);
}

TARVIK_EXPORT int32_t QX_JCL_F15(const double* r1, const double* r2, const double* l,
                                 const double* x, const double* y, const double* dx,
                                 const double* dy, const double* d) {
  // With no output pointers, the return value is the whole answer. No other entry in this file
  // calls ELM_VALIDATE itself, so a caller that wants this answer before another query has to ask
  // for it.
  return tarvik::ELM_VALIDATE(*r1, *r2, *l, *x, *y, *dx, *dy, *d);
}

TARVIK_EXPORT int32_t QX_JCL_F4(const double* r1, const double* r2, const double* l,
                                const double* x, const double* y, const double* dx,
                                const double* dy, const double* d, const double* px,
                                const double* py, double* s) {
  // The reverse direction of QX_JCL_F3: a point PX, PY goes in and S comes out.
  return tarvik::CLO_STATION_OF_POINT(*r1, *r2, *l, *x, *y, *dx, *dy, *d, *px, *py, *s);
}

TARVIK_EXPORT int32_t QX_JCL_F7(const double* r1, const double* r2, const double* l,
                                const double* x, const double* y, const double* dx,
                                const double* dy, const double* d, const double* px,
                                const double* py, double* xn, double* yn) {
  // Same inputs as QX_JCL_F4, but the answer is a point and not S; a caller that needs both makes
  // both calls.
  return tarvik::CLO_NEAREST_POINT(*r1, *r2, *l, *x, *y, *dx, *dy, *d, *px, *py, *xn, *yn);
}

TARVIK_EXPORT int32_t QX_JCL_F16(const double* r1, const double* r2, const double* l,
                                 const double* x, const double* y, const double* dx,
                                 const double* dy, const double* d, const double* px,
                                 const double* py, double* feet) {
  // FEET is a bare pointer and no capacity goes with it, so its size cannot be tested here or in
  // the kernel. The caller must make it large enough for everything the kernel may write.
  return tarvik::CLO_NEAREST_TO(*r1, *r2, *l, *x, *y, *dx, *dy, *d, *px, *py, feet);
}

TARVIK_EXPORT int32_t QX_JCL_F9(const double* r1, const double* r2, const double* l,
                                const double* x, const double* y, const double* dx,
                                const double* dy, const double* d, const double* ax,
                                const double* ay, const double* bx, const double* by, double* x1,
                                double* y1, int32_t* in1, double* x2, double* y2, int32_t* in2) {
  // Each result group is two doubles closed by an int32_t, X1, Y1, IN1 and then X2, Y2, IN2. A
  // caller in another language must match the four-byte integers at those places.
  return tarvik::CLO_POINT_RELATION(*r1, *r2, *l, *x, *y, *dx, *dy, *d, *ax, *ay, *bx, *by, *x1,
                                    *y1, *in1, *x2, *y2, *in2);
}

TARVIK_EXPORT int32_t QX_JCL_F50(const double* r1, const double* r2, const double* l,
                                 const double* x, const double* y, const double* dx,
                                 const double* dy, double* r1s, double* r2s, double* ls, double* xs,
                                 double* ys, double* dxs, double* dys) {
  // There is no D here, neither among the seven inputs nor in the element handed back, which keeps
  // the order R1, R2, L, X, Y, DX, DY.
  return tarvik::ELM_FULL_SPIRAL(*r1, *r2, *l, *x, *y, *dx, *dy, *r1s, *r2s, *ls, *xs, *ys, *dxs,
                                 *dys);
}

TARVIK_EXPORT int32_t QX_JCL_F49(const double* r1, const double* r2, const double* l,
                                 const double* x, const double* y, const double* dx,
                                 const double* dy, double* a, double* b) {
  // Uses the seven inputs of QX_JCL_F50 but returns just the two numbers A and B, not an element.
  return tarvik::ELM_FULL_SPIRAL_REACH(*r1, *r2, *l, *x, *y, *dx, *dy, *a, *b);
}

TARVIK_EXPORT int32_t QX_JCL_F48(const double* r1, const double* r2, const double* l,
                                 const double* x, const double* y, const double* dx,
                                 const double* dy, const double* lnew, double* r1n, double* r2n,
                                 double* ln, double* xn, double* yn, double* dxn, double* dyn,
                                 double* reach) {
  // LNEW is the request and is const; the length of the element handed back is in LN. Read LN
  // afterwards instead of assuming that it equals LNEW.
  return tarvik::ELM_LENGTH_ON_SPIRAL(*r1, *r2, *l, *x, *y, *dx, *dy, *lnew, *r1n, *r2n, *ln, *xn,
                                      *yn, *dxn, *dyn, *reach);
}

TARVIK_EXPORT int32_t QX_JCL_F0A(const double* r1, const double* r2, const double* l,
                                 const double* x, const double* y, const double* dx,
                                 const double* dy, const double* d, const double* step,
                                 double* rows, int32_t* n, const int32_t* capacity) {
  // The table holds capacity + 1 rows, the first always written, and their
  // count is an int32_t.
  if (*capacity < 0 || *capacity == INT32_MAX) return tarvik::api::kArgumentError;
  // CAPACITY is one less than the rows that ROWS must hold: 4 needs storage for 5 rows, and 0
  // still needs 1. The largest value let through, INT32_MAX - 1, gives INT32_MAX rows, which N can
  // just count.
  return tarvik::ELM_SAMPLE(*r1, *r2, *l, *x, *y, *dx, *dy, *d, *step, rows, *n, *capacity);
}

TARVIK_EXPORT int32_t QX_JCL_F0D(const double* r1, const double* r2, const double* l,
                                 const double* x, const double* y, const double* dx,
                                 const double* dy, const double* d, double* r1f, double* r2f,
                                 double* lf, double* xf, double* yf, double* dxf, double* dyf) {
  // Eight values go in and seven come back: D has no counterpart among the outputs, so a caller
  // that passes the fitted element to an entry taking D must supply one.
  return tarvik::ELM_FIT_OFFSET(*r1, *r2, *l, *x, *y, *dx, *dy, *d, *r1f, *r2f, *lf, *xf, *yf, *dxf,
                                *dyf);
}

TARVIK_EXPORT int32_t QX_JCL_F14(const double* r1, const double* r2, const double* l,
                                 const double* x, const double* y, const double* dx,
                                 const double* dy, const double* d, const double* px,
                                 const double* py, double* contacts) {
  // As with FEET in QX_JCL_F16, CONTACTS comes without a size, so the caller answers for its
  // length.
  return tarvik::ELM_TANGENTS_FROM_POINT(*r1, *r2, *l, *x, *y, *dx, *dy, *d, *px, *py, contacts);
}

TARVIK_EXPORT int32_t QX_JCL_F10(const double* r1, const double* r2, const double* l,
                                 const double* x, const double* y, const double* dx,
                                 const double* dy, const double* d, const double* cx,
                                 const double* cy, const double* r, const double* xs,
                                 const double* ys, const double* xe, const double* ye,
                                 double* points, int32_t* flags) {
  // POINTS and FLAGS are two separate arrays, neither with a capacity; both must be sized by the
  // caller for the most the kernel can write. R is not tested here.
  return tarvik::ELM_X_CIRCLE(*r1, *r2, *l, *x, *y, *dx, *dy, *d, *cx, *cy, *r, *xs, *ys, *xe, *ye,
                              points, flags);
}

TARVIK_EXPORT int32_t QX_JCL_F31(const double* x1, const double* y1, const double* x2,
                                 const double* y2, const double* cx, const double* cy,
                                 const double* r, double* lo1, double* hi1, double* lo2,
                                 double* hi2) {
  // The four outputs form two pairs, LO1 with HI1 and LO2 with HI2, and all four need storage even
  // when the caller expects a single range.
  return tarvik::ELM_LINE_CIRCLE(*x1, *y1, *x2, *y2, *cx, *cy, *r, *lo1, *hi1, *lo2, *hi2);
}

TARVIK_EXPORT int32_t QX_JCL_F11(const double* r1, const double* r2, const double* l,
                                 const double* x, const double* y, const double* dx,
                                 const double* dy, const double* d, const double* r1b,
                                 const double* r2b, const double* lb, const double* xb,
                                 const double* yb, const double* dxb, const double* dyb,
                                 const double* db, double* points, const int32_t* capacity) {
  // Zero is accepted and only a negative capacity is refused. The return comes before the kernel
  // call, so POINTS is then untouched.
  if (*capacity < 0) return tarvik::api::kArgumentError;
  // The first element's eight scalars are followed by the second's eight in the same order. One
  // value left out would shift all those behind it.
  return tarvik::ELM_X_ELEMENT(*r1, *r2, *l, *x, *y, *dx, *dy, *d, *r1b, *r2b, *lb, *xb, *yb, *dxb,
                               *dyb, *db, points, *capacity);
}

// ---- transition limits and egg windows ----------------------------------

TARVIK_EXPORT int32_t QX_JCL_F17(const double* x1, const double* y1, const double* xv,
                                 const double* yv, const double* x2, const double* y2,
                                 const double* l1, const double* l2, const double* r, double* w) {
  // L1, L2 and R go in untested, unlike the radii of the window entries further down.
  return tarvik::ELM_VERTEX_FEASIBLE(*x1, *y1, *xv, *yv, *x2, *y2, *l1, *l2, *r, *w);
}

TARVIK_EXPORT int32_t QX_JCL_F18(const double* x1, const double* y1, const double* r1,
                                 const double* x2, const double* y2, const double* r2,
                                 double* ranges) {
  // RANGES has no size argument. R1 and R2 skip radius_ok here, so a zero or negative radius
  // reaches the kernel.
  return tarvik::ELM_CIRCLE_PAIR_RANGES(*x1, *y1, *r1, *x2, *y2, *r2, ranges);
}

TARVIK_EXPORT int32_t QX_JCL_F21(const double* r1, const double* r2, double* dhigh, double* dlow) {
  // Both radii must pass before the kernel runs: R1 = 300 with R2 = 0 returns kArgumentError and
  // leaves DHIGH and DLOW as they were. An infinite radius passes, being greater than zero.
  if (!radius_ok(*r1) || !radius_ok(*r2)) return tarvik::api::kArgumentError;
  // The high value comes first here, while QX_JCL_F22 and QX_JCL_F40 put the low one first.
  return tarvik::ELM_EGG_WINDOW(*r1, *r2, *dhigh, *dlow);
}

TARVIK_EXPORT int32_t QX_JCL_F22(const double* ra, const double* rb, double* lmin, double* lmax) {
  // The radii are tested one by one and not against each other, so 200 with 500 and 500 with 200
  // both pass.
  if (!radius_ok(*ra) || !radius_ok(*rb)) return tarvik::api::kArgumentError;
  return tarvik::ELM_CLOTHOID_LENGTH_BOUNDS(*ra, *rb, *lmin, *lmax);
}

TARVIK_EXPORT int32_t QX_JCL_F40(const double* r, const double* q, double* lo, double* hi) {
  // Only R is tested; Q reaches the kernel with any value, NaN included.
  if (!radius_ok(*r)) return tarvik::api::kArgumentError;
  return tarvik::ELM_LENGTH_BRACKET(*r, *q, *lo, *hi);
}

TARVIK_EXPORT int32_t QX_JCL_F27(const double* x1, const double* y1, const double* x2,
                                 const double* y2, const double* px, const double* py,
                                 const double* r, double* lo, double* hi) {
  return tarvik::ELM_POINT_LINE_DIST(*x1, *y1, *x2, *y2, *px, *py, *r, *lo, *hi);
}

TARVIK_EXPORT int32_t QX_JCL_F46(const double* x1, const double* y1, const double* x2,
                                 const double* y2, const double* b, const double* px,
                                 const double* py, double* xn, double* yn, double* dist) {
  // B sits between the end points and the query point. QX_JCL_F47 has no such argument, so the two
  // argument lists are not interchangeable.
  return tarvik::CIR_ARC_NEAREST(*x1, *y1, *x2, *y2, *b, *px, *py, *xn, *yn, *dist);
}

TARVIK_EXPORT int32_t QX_JCL_F47(const double* x1, const double* y1, const double* x2,
                                 const double* y2, const double* px, const double* py, double* fx,
                                 double* fy, double* dist) {
  // Coinciding end points, X1 = X2 and Y1 = Y2, are not filtered out here and reach the kernel.
  return tarvik::ELM_FOOT_ON_SEGMENT(*x1, *y1, *x2, *y2, *px, *py, *fx, *fy, *dist);
}
