// JCS family: the local-origin twins of 37 constructions of the JCL family.
// Each QX_JCS_<item> takes the arguments of QX_JCL_<item> and runs the same
// construction in the frame of one of its given points (LOC_<item>): the
// output points come back in the caller's frame when the result is 0, and
// the caller's inputs are never changed.
#include "alignment/tangent/local_origin/entries.hpp"
#include "api/checks.hpp"

namespace {
using D = const double*;   // an input scalar
using I = const int32_t*;  // an input integer
using W = double*;         // an output or in-out scalar
}  // namespace

// ---- circle-to-circle transitions ------------------------------------------

TARVIK_EXPORT int32_t QX_JCS_A1(D x1, D y1, D r1, D x2, D y2, D r2, W dmax, W dmin, W e1r1, W e1r2,
                                W e1l, W e1x, W e1y, W e1dx, W e1dy, W e2r1, W e2r2, W e2l, W e2x,
                                W e2y, W e2dx, W e2dy) {
  // Six inputs are followed by sixteen outputs: dmax and dmin, then two elements of seven values
  // each in the order r1, r2, l, x, y, dx, dy. Each pointer is dereferenced for the call, so none
  // may be null, even for a value the caller does not need.
  return tarvik::LOC_A1(*x1, *y1, *r1, *x2, *y2, *r2, *dmax, *dmin, *e1r1, *e1r2, *e1l, *e1x, *e1y,
                        *e1dx, *e1dy, *e2r1, *e2r2, *e2l, *e2x, *e2y, *e2dx, *e2dy);
}

TARVIK_EXPORT int32_t QX_JCS_A2(D xc, D yc, D rc, D xs, D ys, I t, D r2, D l, W lmax, W xe, W ye,
                                W er1, W er2, W el, W ex, W ey, W edx, W edy) {
  return tarvik::LOC_A2(*xc, *yc, *rc, *xs, *ys, *t, *r2, *l, *lmax, *xe, *ye, *er1, *er2, *el, *ex,
                        *ey, *edx, *edy);
}

// The parameters are the same as those of QX_JCS_A2, in number, type and order. The two entries
// differ in the construction they call, so mixing them up gives no compile error.
TARVIK_EXPORT int32_t QX_JCS_A3(D xc, D yc, D rc, D xs, D ys, I t, D r2, D l, W lmax, W xe, W ye,
                                W er1, W er2, W el, W ex, W ey, W edx, W edy) {
  return tarvik::LOC_A3(*xc, *yc, *rc, *xs, *ys, *t, *r2, *l, *lmax, *xe, *ye, *er1, *er2, *el, *ex,
                        *ey, *edx, *edy);
}

// Compared with QX_JCS_A2, l and lmax are gone and the writable p takes their place. The caller
// must pass a variable for p, as its value may be different after the call.
TARVIK_EXPORT int32_t QX_JCS_A2F(D xc, D yc, D rc, D xs, D ys, I t, D r2, W p, W xe, W ye, W er1,
                                 W er2, W el, W ex, W ey, W edx, W edy) {
  return tarvik::LOC_A2F(*xc, *yc, *rc, *xs, *ys, *t, *r2, *p, *xe, *ye, *er1, *er2, *el, *ex, *ey,
                         *edx, *edy);
}

// a1 to a7 and b1 to b7 are two runs of seven outputs. Both must be supplied in full, also where a
// caller wants just one of them.
TARVIK_EXPORT int32_t QX_JCS_A4(D x1, D y1, D r1, D x2, D y2, D r2, D l1, D l2, I side, W a1, W a2,
                                W a3, W a4, W a5, W a6, W a7, W b1, W b2, W b3, W b4, W b5, W b6,
                                W b7) {
  return tarvik::LOC_A4(*x1, *y1, *r1, *x2, *y2, *r2, *l1, *l2, *side, *a1, *a2, *a3, *a4, *a5, *a6,
                        *a7, *b1, *b2, *b3, *b4, *b5, *b6, *b7);
}

TARVIK_EXPORT int32_t QX_JCS_A5(D x1, D y1, D r1, D x2, D y2, D r2, D l, D rm, I side, W a1, W a2,
                                W a3, W a4, W a5, W a6, W a7, W b1, W b2, W b3, W b4, W b5, W b6,
                                W b7) {
  // l and rm stand where QX_JCS_A4 has l1 and l2. Since these are all doubles, a call written for
  // one of the two entries compiles with the other.
  return tarvik::LOC_A5(*x1, *y1, *r1, *x2, *y2, *r2, *l, *rm, *side, *a1, *a2, *a3, *a4, *a5, *a6,
                        *a7, *b1, *b2, *b3, *b4, *b5, *b6, *b7);
}

// Same parameter list as QX_JCS_A5, so the name alone selects the construction; a change to one
// list belongs in the other too.
TARVIK_EXPORT int32_t QX_JCS_A6(D x1, D y1, D r1, D x2, D y2, D r2, D l, D rm, I side, W a1, W a2,
                                W a3, W a4, W a5, W a6, W a7, W b1, W b2, W b3, W b4, W b5, W b6,
                                W b7) {
  return tarvik::LOC_A6(*x1, *y1, *r1, *x2, *y2, *r2, *l, *rm, *side, *a1, *a2, *a3, *a4, *a5, *a6,
                        *a7, *b1, *b2, *b3, *b4, *b5, *b6, *b7);
}

TARVIK_EXPORT int32_t QX_JCS_A7(D x1, D y1, D r1, D x2, D y2, D r2, D q, D rm, I side, W e1r1,
                                W e1r2, W e1l, W e1x, W e1y, W e1dx, W e1dy, W e2r1, W e2r2, W e2l,
                                W e2x, W e2y, W e2dx, W e2dy) {
  // The two elements are written out by name here, e1r1 to e1dy and e2r1 to e2dy, where QX_JCS_A5
  // numbers its outputs. The inputs differ in having q in the place of l.
  return tarvik::LOC_A7(*x1, *y1, *r1, *x2, *y2, *r2, *q, *rm, *side, *e1r1, *e1r2, *e1l, *e1x,
                        *e1y, *e1dx, *e1dy, *e2r1, *e2r2, *e2l, *e2x, *e2y, *e2dx, *e2dy);
}

TARVIK_EXPORT int32_t QX_JCS_A8(D x1, D y1, D r1, D x2, D y2, D r2, D l1, D l2, D rm, I side, W a1,
                                W a2, W a3, W a4, W a5, W a6, W a7, W xa, W ya, W xb, W yb, W ra,
                                W la, W b1, W b2, W b3, W b4, W b5, W b6, W b7) {
  // Between the two runs of seven stand six values, xa to la. The run b1 to b7 therefore begins
  // six places later than in QX_JCS_A5, although the names are the same.
  return tarvik::LOC_A8(*x1, *y1, *r1, *x2, *y2, *r2, *l1, *l2, *rm, *side, *a1, *a2, *a3, *a4, *a5,
                        *a6, *a7, *xa, *ya, *xb, *yb, *ra, *la, *b1, *b2, *b3, *b4, *b5, *b6, *b7);
}

TARVIK_EXPORT int32_t QX_JCS_A80(D x1, D y1, D r1, D x2, D y2, D r2, D l, D rm, I side, W a1, W a2,
                                 W a3, W a4, W a5, W a6, W a7, W xa, W ya, W xb, W yb, W ra, W la,
                                 W tx, W ty) {
  // The first thirteen outputs match those of QX_JCS_A8, but a single pair tx, ty follows in place
  // of the second run of seven.
  return tarvik::LOC_A80(*x1, *y1, *r1, *x2, *y2, *r2, *l, *rm, *side, *a1, *a2, *a3, *a4, *a5, *a6,
                         *a7, *xa, *ya, *xb, *yb, *ra, *la, *tx, *ty);
}

// The list of QX_JCS_A80 without the closing pair tx, ty; the arguments before it keep their
// positions.
TARVIK_EXPORT int32_t QX_JCS_A81(D x1, D y1, D r1, D x2, D y2, D r2, D l, D rm, I side, W a1, W a2,
                                 W a3, W a4, W a5, W a6, W a7, W xa, W ya, W xb, W yb, W ra, W la) {
  return tarvik::LOC_A81(*x1, *y1, *r1, *x2, *y2, *r2, *l, *rm, *side, *a1, *a2, *a3, *a4, *a5, *a6,
                         *a7, *xa, *ya, *xb, *yb, *ra, *la);
}

// Each circle is given with its radius first, r1, x1, y1, whereas the A entries above put the
// centre first. The values must be rearranged when a call is adapted from one of those.
TARVIK_EXPORT int32_t QX_JCS_A9(D r1, D x1, D y1, D r2, D x2, D y2, I t, D l, W lmax, W xc1, W yc1,
                                W xc2, W yc2, W er1, W er2, W el, W ex, W ey, W edx, W edy) {
  return tarvik::LOC_A9(*r1, *x1, *y1, *r2, *x2, *y2, *t, *l, *lmax, *xc1, *yc1, *xc2, *yc2, *er1,
                        *er2, *el, *ex, *ey, *edx, *edy);
}

// Three points are the whole input. The element comes back in r1, r2, l, x, y, dx, dy, which are
// outputs here although other entries use some of these names for inputs.
TARVIK_EXPORT int32_t QX_JCS_A10(D x1, D y1, D x2, D y2, D x3, D y3, W r1, W r2, W l, W x, W y,
                                 W dx, W dy) {
  return tarvik::LOC_A10(*x1, *y1, *x2, *y2, *x3, *y3, *r1, *r2, *l, *x, *y, *dx, *dy);
}

TARVIK_EXPORT int32_t QX_JCS_A11(D x1, D y1, D x2, D y2, D dx, D dy, D v, W er1, W er2, W el, W ex,
                                 W ey, W edx, W edy) {
  // dx and dy are inputs in this entry, and the element's own pair is edx, edy. Exchanging them in
  // the call would be caught, because a const value cannot be written through.
  return tarvik::LOC_A11(*x1, *y1, *x2, *y2, *dx, *dy, *v, *er1, *er2, *el, *ex, *ey, *edx, *edy);
}

TARVIK_EXPORT int32_t QX_JCS_A83(D x1, D y1, D r1, D x2, D y2, D r2, D l, W rm, W list, int32_t* n,
                                 I cap) {
  // The room in list must not be negative. This is tested ahead of the call, so rm, list and n are
  // unchanged on this return.
  if (*cap < 0) return tarvik::api::kArgumentError;
  // list is passed on as a pointer, being an array, while rm and n are dereferenced as single
  // values.
  return tarvik::LOC_A83(*x1, *y1, *r1, *x2, *y2, *r2, *l, *rm, list, *n, *cap);
}

// ---- vertex curves ---------------------------------------------------------

TARVIK_EXPORT int32_t QX_JCS_B1(D x1, D y1, D xv, D yv, D x2, D y2, D r, W xc, W yc, W shift,
                                W apex, W e1r1, W e1r2, W e1l, W e1x, W e1y, W e1dx, W e1dy, W e2r1,
                                W e2r2, W e2l, W e2x, W e2y, W e2dx, W e2dy) {
  // After xc, yc, shift and apex come the two elements of seven values each. The input is the
  // three points 1, v and 2, followed by r.
  return tarvik::LOC_B1(*x1, *y1, *xv, *yv, *x2, *y2, *r, *xc, *yc, *shift, *apex, *e1r1, *e1r2,
                        *e1l, *e1x, *e1y, *e1dx, *e1dy, *e2r1, *e2r2, *e2l, *e2x, *e2y, *e2dx,
                        *e2dy);
}

TARVIK_EXPORT int32_t QX_JCS_B2(D x1, D y1, D xv, D yv, D x2, D y2, D xt, D yt, W xc, W yc, W shift,
                                W apex, W e1r1, W e1r2, W e1l, W e1x, W e1y, W e1dx, W e1dy, W e2r1,
                                W e2r2, W e2l, W e2x, W e2y, W e2dx, W e2dy) {
  // The pair xt, yt replaces the r of QX_JCS_B1, so each output sits one place further on than
  // there.
  return tarvik::LOC_B2(*x1, *y1, *xv, *yv, *x2, *y2, *xt, *yt, *xc, *yc, *shift, *apex, *e1r1,
                        *e1r2, *e1l, *e1x, *e1y, *e1dx, *e1dy, *e2r1, *e2r2, *e2l, *e2x, *e2y,
                        *e2dx, *e2dy);
}

// Takes the same parameters as QX_JCS_B2; which of the two constructions runs is decided by the
// name, not by a value.
TARVIK_EXPORT int32_t QX_JCS_B3(D x1, D y1, D xv, D yv, D x2, D y2, D xt, D yt, W xc, W yc, W shift,
                                W apex, W e1r1, W e1r2, W e1l, W e1x, W e1y, W e1dx, W e1dy, W e2r1,
                                W e2r2, W e2l, W e2x, W e2y, W e2dx, W e2dy) {
  return tarvik::LOC_B3(*x1, *y1, *xv, *yv, *x2, *y2, *xt, *yt, *xc, *yc, *shift, *apex, *e1r1,
                        *e1r2, *e1l, *e1x, *e1y, *e1dx, *e1dy, *e2r1, *e2r2, *e2l, *e2x, *e2y,
                        *e2dx, *e2dy);
}

// Here lt is the const input and r is writable, the reverse of QX_JCS_B1, where r is given. A
// caller must not pass its own stored radius unless it may be overwritten.
TARVIK_EXPORT int32_t QX_JCS_B4(D x1, D y1, D xv, D yv, D x2, D y2, D lt, W r, W xc, W yc, W shift,
                                W apex, W e1r1, W e1r2, W e1l, W e1x, W e1y, W e1dx, W e1dy, W e2r1,
                                W e2r2, W e2l, W e2x, W e2y, W e2dx, W e2dy) {
  return tarvik::LOC_B4(*x1, *y1, *xv, *yv, *x2, *y2, *lt, *r, *xc, *yc, *shift, *apex, *e1r1,
                        *e1r2, *e1l, *e1x, *e1y, *e1dx, *e1dy, *e2r1, *e2r2, *e2l, *e2x, *e2y,
                        *e2dx, *e2dy);
}

// With k the two sides are reported separately: shift1 with s1 and shift2 with s2, in place of the
// single shift and apex of the entries before. The elements follow in the same order of seven
// values as elsewhere.
TARVIK_EXPORT int32_t QX_JCS_B5(D x1, D y1, D xv, D yv, D x2, D y2, D px, D py, D k, W xc, W yc,
                                W shift1, W s1, W shift2, W s2, W e1r1, W e1r2, W e1l, W e1x, W e1y,
                                W e1dx, W e1dy, W e2r1, W e2r2, W e2l, W e2x, W e2y, W e2dx,
                                W e2dy) {
  return tarvik::LOC_B5(*x1, *y1, *xv, *yv, *x2, *y2, *px, *py, *k, *xc, *yc, *shift1, *s1, *shift2,
                        *s2, *e1r1, *e1r2, *e1l, *e1x, *e1y, *e1dx, *e1dy, *e2r1, *e2r2, *e2l, *e2x,
                        *e2y, *e2dx, *e2dy);
}

TARVIK_EXPORT int32_t QX_JCS_B7(D x1, D y1, D xv, D yv, D x2, D y2, D r, D k, W xc, W yc, W shift1,
                                W s1, W shift2, W s2, W e1r1, W e1r2, W e1l, W e1x, W e1y, W e1dx,
                                W e1dy, W e2r1, W e2r2, W e2l, W e2x, W e2y, W e2dx, W e2dy) {
  // Differs from QX_JCS_B5 in its input, where r stands for the pair px, py; the eighteen doubles
  // from shift1 on, after the centre, are the same.
  return tarvik::LOC_B7(*x1, *y1, *xv, *yv, *x2, *y2, *r, *k, *xc, *yc, *shift1, *s1, *shift2, *s2,
                        *e1r1, *e1r2, *e1l, *e1x, *e1y, *e1dx, *e1dy, *e2r1, *e2r2, *e2l, *e2x,
                        *e2y, *e2dx, *e2dy);
}

// There is no k here and r is writable, so the list is one argument shorter than that of QX_JCS_B7
// and r must be a variable.
TARVIK_EXPORT int32_t QX_JCS_B8(D x1, D y1, D xv, D yv, D x2, D y2, W r, W xc, W yc, W shift1, W s1,
                                W shift2, W s2, W e1r1, W e1r2, W e1l, W e1x, W e1y, W e1dx, W e1dy,
                                W e2r1, W e2r2, W e2l, W e2x, W e2y, W e2dx, W e2dy) {
  return tarvik::LOC_B8(*x1, *y1, *xv, *yv, *x2, *y2, *r, *xc, *yc, *shift1, *s1, *shift2, *s2,
                        *e1r1, *e1r2, *e1l, *e1x, *e1y, *e1dx, *e1dy, *e2r1, *e2r2, *e2l, *e2x,
                        *e2y, *e2dx, *e2dy);
}

// Shares its parameter list with QX_JCS_B5, so that a caller can try either construction on the
// same set of variables.
TARVIK_EXPORT int32_t QX_JCS_B9(D x1, D y1, D xv, D yv, D x2, D y2, D px, D py, D k, W xc, W yc,
                                W shift1, W s1, W shift2, W s2, W e1r1, W e1r2, W e1l, W e1x, W e1y,
                                W e1dx, W e1dy, W e2r1, W e2r2, W e2l, W e2x, W e2y, W e2dx,
                                W e2dy) {
  return tarvik::LOC_B9(*x1, *y1, *xv, *yv, *x2, *y2, *px, *py, *k, *xc, *yc, *shift1, *s1, *shift2,
                        *s2, *e1r1, *e1r2, *e1l, *e1x, *e1y, *e1dx, *e1dy, *e2r1, *e2r2, *e2l, *e2x,
                        *e2y, *e2dx, *e2dy);
}

// QX_JCS_C1 to QX_JCS_C4 share one order of fourteen arguments, and const marks what is given.
// Here the eight after the three points are all writable, so each of them has to be a variable.
TARVIK_EXPORT int32_t QX_JCS_C1(D x1, D y1, D xv, D yv, D x2, D y2, W r, W xc, W yc, W t1x, W t1y,
                                W t2x, W t2y, W lc) {
  return tarvik::LOC_C1(*x1, *y1, *xv, *yv, *x2, *y2, *r, *xc, *yc, *t1x, *t1y, *t2x, *t2y, *lc);
}

// lc, the last argument, is const here and so is given rather than returned; the other seven after
// the points stay writable.
TARVIK_EXPORT int32_t QX_JCS_C2(D x1, D y1, D xv, D yv, D x2, D y2, W r, W xc, W yc, W t1x, W t1y,
                                W t2x, W t2y, D lc) {
  return tarvik::LOC_C2(*x1, *y1, *xv, *yv, *x2, *y2, *r, *xc, *yc, *t1x, *t1y, *t2x, *t2y, *lc);
}

// The pair t1x, t1y is the given part, marked const in the middle of the writable arguments, and
// lc is writable again.
TARVIK_EXPORT int32_t QX_JCS_C3(D x1, D y1, D xv, D yv, D x2, D y2, W r, W xc, W yc, D t1x, D t1y,
                                W t2x, W t2y, W lc) {
  return tarvik::LOC_C3(*x1, *y1, *xv, *yv, *x2, *y2, *r, *xc, *yc, *t1x, *t1y, *t2x, *t2y, *lc);
}

// The mirror of QX_JCS_C3: the second pair t2x, t2y is given and the first is returned. Both keep
// their positions.
TARVIK_EXPORT int32_t QX_JCS_C4(D x1, D y1, D xv, D yv, D x2, D y2, W r, W xc, W yc, W t1x, W t1y,
                                D t2x, D t2y, W lc) {
  return tarvik::LOC_C4(*x1, *y1, *xv, *yv, *x2, *y2, *r, *xc, *yc, *t1x, *t1y, *t2x, *t2y, *lc);
}

// lc moves ahead of r, to the inputs, and a separate lcabs receives a value at the end. The
// caller's lc is thus left alone, and the arguments do not line up with those of QX_JCS_C2.
TARVIK_EXPORT int32_t QX_JCS_C2P(D x1, D y1, D xv, D yv, D x2, D y2, D lc, W r, W xc, W yc, W t1x,
                                 W t1y, W t2x, W t2y, W lcabs) {
  return tarvik::LOC_C2P(*x1, *y1, *xv, *yv, *x2, *y2, *lc, *r, *xc, *yc, *t1x, *t1y, *t2x, *t2y,
                         *lcabs);
}

TARVIK_EXPORT int32_t QX_JCS_C3P(D x1, D y1, D xv, D yv, D x2, D y2, W r, W xc, W yc, D px, D py,
                                 W ox, W oy, W lc) {
  // The given pair is px, py and the returned one ox, oy, at the positions where QX_JCS_C3 has its
  // first and second pair.
  return tarvik::LOC_C3P(*x1, *y1, *xv, *yv, *x2, *y2, *r, *xc, *yc, *px, *py, *ox, *oy, *lc);
}

TARVIK_EXPORT int32_t QX_JCS_C4P(D x1, D y1, D xv, D yv, D x2, D y2, W r, W xc, W yc, W ox, W oy,
                                 D px, D py, W lc) {
  // Here ox, oy comes before px, py, the opposite of QX_JCS_C3P. The const on px, py makes the
  // compiler refuse a forwarding call with the pairs exchanged.
  return tarvik::LOC_C4P(*x1, *y1, *xv, *yv, *x2, *y2, *r, *xc, *yc, *ox, *oy, *px, *py, *lc);
}

// The point px, py belongs to the inputs and stands before r, so both pairs t1x, t1y and t2x, t2y
// can be returned along with the circle and lc.
TARVIK_EXPORT int32_t QX_JCS_C5(D x1, D y1, D xv, D yv, D x2, D y2, D px, D py, W r, W xc, W yc,
                                W t1x, W t1y, W t2x, W t2y, W lc) {
  return tarvik::LOC_C5(*x1, *y1, *xv, *yv, *x2, *y2, *px, *py, *r, *xc, *yc, *t1x, *t1y, *t2x,
                        *t2y, *lc);
}

// ---- circles tangent to an element -----------------------------------------

TARVIK_EXPORT int32_t QX_JCS_CA1(const double* r1, const double* r2, const double* l,
                                 const double* x, const double* y, const double* dx,
                                 const double* dy, const double* px, const double* py,
                                 const double* x1, const double* y1, const double* x2,
                                 const double* y2, const double* tol, double* records, int32_t* n) {
  // The order is that of QX_JCL_CA1 exactly, tol before the outputs included, so a caller can
  // change between the twins by name.
  return tarvik::LOC_CA1(*r1, *r2, *l, *x, *y, *dx, *dy, *px, *py, *x1, *y1, *x2, *y2, *tol,
                         records, *n);
}

TARVIK_EXPORT int32_t QX_JCS_CA2(const double* r1, const double* r2, const double* l,
                                 const double* x, const double* y, const double* dx,
                                 const double* dy, const double* px, const double* py,
                                 const double* cx, const double* cy, const double* cr,
                                 const double* tol, double* records, int32_t* n) {
  // No capacity goes with records; as in QX_JCL_CA2 the caller provides the room, and n reports
  // how much of it was filled.
  return tarvik::LOC_CA2(*r1, *r2, *l, *x, *y, *dx, *dy, *px, *py, *cx, *cy, *cr, *tol, records,
                         *n);
}

TARVIK_EXPORT int32_t QX_JCS_CA3(const double* x1, const double* y1, const double* x2,
                                 const double* y2, const double* r1, const double* r2,
                                 const double* l, const double* x, const double* y,
                                 const double* dx, const double* dy, const double* r,
                                 const double* tol, double* records, int32_t* n) {
  // The test can be made on the caller's own l before the change of frame, because a shift of the
  // origin leaves a length as it is. It is the test of QX_JCL_CA3, so both twins refuse the same
  // values with the same code.
  if (tarvik::TARC_RADIUS_RECORDS_NEEDED(*l) < 0) return tarvik::api::kArgumentError;
  return tarvik::LOC_CA3(*x1, *y1, *x2, *y2, *r1, *r2, *l, *x, *y, *dx, *dy, *r, *tol, records, *n);
}

TARVIK_EXPORT int32_t QX_JCS_CA4(const double* cx, const double* cy, const double* cr,
                                 const double* r1, const double* r2, const double* l,
                                 const double* x, const double* y, const double* dx,
                                 const double* dy, const double* r, const double* tol,
                                 double* records, int32_t* n) {
  // The size rule of QX_JCL_CA4 is repeated here and not left to LOC_CA4. If one of the twins gets
  // a new rule, the other needs it as well.
  if (tarvik::TARC_RADIUS_RECORDS_NEEDED(*l) < 0) return tarvik::api::kArgumentError;
  return tarvik::LOC_CA4(*cx, *cy, *cr, *r1, *r2, *l, *x, *y, *dx, *dy, *r, *tol, records, *n);
}

TARVIK_EXPORT int32_t QX_JCS_CA5(const double* r1, const double* r2, const double* l,
                                 const double* x, const double* y, const double* dx,
                                 const double* dy, const double* x1, const double* y1,
                                 const double* x2, const double* y2, const double* r,
                                 const double* px, const double* py, const double* lc,
                                 double* record1, int32_t* status1, double* record2,
                                 int32_t* status2) {
  // Both records and both status values are passed as in QX_JCL_CA5. The return value comes from
  // LOC_CA5 unchanged, and it should be compared with 0 before the points in the records are used.
  return tarvik::LOC_CA5(*r1, *r2, *l, *x, *y, *dx, *dy, *x1, *y1, *x2, *y2, *r, *px, *py, *lc,
                         record1, *status1, record2, *status2);
}

TARVIK_EXPORT int32_t QX_JCS_CA6(const double* r1, const double* r2, const double* l,
                                 const double* x, const double* y, const double* dx,
                                 const double* dy, const double* cx, const double* cy,
                                 const double* cr, const double* r, const double* px,
                                 const double* py, const double* lc, double* record1,
                                 int32_t* status1, double* record2, int32_t* status2) {
  // record1 and record2 are arrays and go on as pointers; status1 and status2 are single values
  // and are dereferenced. Each status belongs to the record before it.
  return tarvik::LOC_CA6(*r1, *r2, *l, *x, *y, *dx, *dy, *cx, *cy, *cr, *r, *px, *py, *lc, record1,
                         *status1, record2, *status2);
}
