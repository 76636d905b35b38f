// JCL family of the vertex curves and single transitions: circular arcs,
// arcs through a point, symmetric and asymmetric clothoid pairs, pairs
// between two lines and clothoid-arc-clothoid curves at the vertex of two
// tangents; single clothoids from a straight into a circle (three of
// them constructions of the element kernel).
#include "alignment/kernel/kernel.hpp"
#include "alignment/vertex/vertex.hpp"
#include "api/checks.hpp"

namespace {
using D = const double*;  // an input scalar
using W = double*;        // an output or in-out scalar
}  // namespace

// ---- circular arc at a vertex -------------------------------------------

TARVIK_EXPORT int32_t QX_JCL_C1(D x1, D y1, D xv, D yv, D x2, D y2, W r, W xc, W yc, W t1x, W t1y,
                                W t2x, W t2y, W lc) {
  // Dereferencing a W pointer hands the kernel the caller's own variable, so results land there
  // with no local copy in between, and each output needs its own storage. Every pointer is
  // dereferenced before the call and must be valid. The kernel's status is returned unchanged. The
  // slot r is W here as well, so the caller must not count on r keeping its value.
  return tarvik::VTX_ARC_BY_RADIUS(*x1, *y1, *xv, *yv, *x2, *y2, *r, *xc, *yc, *t1x, *t1y, *t2x,
                                   *t2y, *lc);
}

// Takes the same fourteen arguments in the same order as QX_JCL_C1. The difference is that lc is
// read-only here, so it has to be set before the call, while r stays writable.
TARVIK_EXPORT int32_t QX_JCL_C2(D x1, D y1, D xv, D yv, D x2, D y2, W r, W xc, W yc, W t1x, W t1y,
                                W t2x, W t2y, D lc) {
  return tarvik::VTX_ARC_BY_LENGTH(*x1, *y1, *xv, *yv, *x2, *y2, *r, *xc, *yc, *t1x, *t1y, *t2x,
                                   *t2y, *lc);
}

// The first tangent point is the given quantity: t1x and t1y are read-only, and r, the centre
// slots, the second tangent point and lc are writable. QX_JCL_C4 is the mirror case.
TARVIK_EXPORT int32_t QX_JCL_C3(D x1, D y1, D xv, D yv, D x2, D y2, W r, W xc, W yc, D t1x, D t1y,
                                W t2x, W t2y, W lc) {
  return tarvik::VTX_ARC_BY_START_POINT(*x1, *y1, *xv, *yv, *x2, *y2, *r, *xc, *yc, *t1x, *t1y,
                                        *t2x, *t2y, *lc);
}

// Mirror of QX_JCL_C3: t2x and t2y are given and t1x, t1y are written. The positions in the list
// do not move, so a caller that mixes up the two entry points supplies its point in the slots
// meant for results.
TARVIK_EXPORT int32_t QX_JCL_C4(D x1, D y1, D xv, D yv, D x2, D y2, W r, W xc, W yc, W t1x, W t1y,
                                D t2x, D t2y, W lc) {
  return tarvik::VTX_ARC_BY_END_POINT(*x1, *y1, *xv, *yv, *x2, *y2, *r, *xc, *yc, *t1x, *t1y, *t2x,
                                      *t2y, *lc);
}

// Unlike in QX_JCL_C2, lc comes straight after the six coordinates, ahead of r, and a separate
// writable slot lcabs closes the list. The caller's lc therefore stays as it was, and a QX_JCL_C2
// argument list cannot be reused here because everything from r on is shifted.
TARVIK_EXPORT int32_t QX_JCL_C2P(D x1, D y1, D xv, D yv, D x2, D y2, D lc, W r, W xc, W yc, W t1x,
                                 W t1y, W t2x, W t2y, W lcabs) {
  return tarvik::VTX_ARC_BY_SIGNED_LENGTH(*x1, *y1, *xv, *yv, *x2, *y2, *lc, *r, *xc, *yc, *t1x,
                                          *t1y, *t2x, *t2y, *lcabs);
}

// The given point px, py takes the places that t1x, t1y have in QX_JCL_C3, and the writable ox, oy
// follow it where t2x, t2y would be.
TARVIK_EXPORT int32_t QX_JCL_C3P(D x1, D y1, D xv, D yv, D x2, D y2, W r, W xc, W yc, D px, D py,
                                 W ox, W oy, W lc) {
  return tarvik::VTX_ARC_BY_POINT_EITHER(*x1, *y1, *xv, *yv, *x2, *y2, *r, *xc, *yc, *px, *py, *ox,
                                         *oy, *lc);
}

// Here the writable pair ox, oy comes before the given px, py, the reverse of QX_JCL_C3P. Both
// lists have fourteen entries, so a caller that passes plain double pointers throughout gets no
// compile error when the pairs are swapped.
TARVIK_EXPORT int32_t QX_JCL_C4P(D x1, D y1, D xv, D yv, D x2, D y2, W r, W xc, W yc, W ox, W oy,
                                 D px, D py, W lc) {
  return tarvik::VTX_ARC_BY_POINT_EITHER_B(*x1, *y1, *xv, *yv, *x2, *y2, *r, *xc, *yc, *ox, *oy,
                                           *px, *py, *lc);
}

// ---- arcs tangent to two lines through a point --------------------------

TARVIK_EXPORT int32_t QX_JCL_C5(D x1, D y1, D xv, D yv, D x2, D y2, D px, D py, W r, W xc, W yc,
                                W t1x, W t1y, W t2x, W t2y, W lc) {
  // The point px, py is read-only and precedes r, so the eight results from r to lc form one
  // unbroken run at the end, in the order QX_JCL_C1 uses.
  return tarvik::VTX_ARC_THROUGH_POINT(*x1, *y1, *xv, *yv, *x2, *y2, *px, *py, *r, *xc, *yc, *t1x,
                                       *t1y, *t2x, *t2y, *lc);
}

// Can return several arcs, so records goes to the kernel as a bare pointer and count as a writable
// integer. No capacity is passed along, unlike nmax in QX_JC_RA41, so the caller has to provide a
// large enough array before the call.
TARVIK_EXPORT int32_t QX_JCL_C5S(D x1, D y1, D xv, D yv, D x2, D y2, D px, D py, double* records,
                                 int32_t* count, D tol) {
  return tarvik::VTX_ARCS_THROUGH_POINT(*x1, *y1, *xv, *yv, *x2, *y2, *px, *py, records, *count,
                                        *tol);
}

// Same argument list as QX_JCL_C5S without tol, and served by a different kernel routine. The
// caller has to size records here too, as only count travels with it.
TARVIK_EXPORT int32_t QX_JCL_C6(D x1, D y1, D xv, D yv, D x2, D y2, D px, D py, double* records,
                                int32_t* count) {
  return tarvik::VTX_ARCS_THROUGH_POINT_B(*x1, *y1, *xv, *yv, *x2, *y2, *px, *py, records, *count);
}

// ---- symmetric clothoid pair at a vertex --------------------------------

TARVIK_EXPORT int32_t QX_JCL_B1(D x1, D y1, D xv, D yv, D x2, D y2, D r, W xc, W yc, W shift,
                                W apex, W e1r1, W e1r2, W e1l, W e1x, W e1y, W e1dx, W e1dy, W e2r1,
                                W e2r2, W e2l, W e2x, W e2y, W e2dx, W e2dy) {
  // In contrast to the arc entry points, r is read-only here. After xc, yc, shift and apex come
  // two groups of seven writable slots, e1 and e2, each ordered r1, r2, l, x, y, dx, dy; this
  // order recurs for the other clothoids returned in this family.
  return tarvik::VTX_SPIRALS_BY_RADIUS(*x1, *y1, *xv, *yv, *x2, *y2, *r, *xc, *yc, *shift, *apex,
                                       *e1r1, *e1r2, *e1l, *e1x, *e1y, *e1dx, *e1dy, *e2r1, *e2r2,
                                       *e2l, *e2x, *e2y, *e2dx, *e2dy);
}

// A given point xt, yt replaces the r of QX_JCL_B1. No slot returns r separately, so a caller has
// to look for radii in the e1 and e2 groups.
TARVIK_EXPORT int32_t QX_JCL_B2(D x1, D y1, D xv, D yv, D x2, D y2, D xt, D yt, W xc, W yc, W shift,
                                W apex, W e1r1, W e1r2, W e1l, W e1x, W e1y, W e1dx, W e1dy, W e2r1,
                                W e2r2, W e2l, W e2x, W e2y, W e2dx, W e2dy) {
  return tarvik::VTX_SPIRALS_BY_START(*x1, *y1, *xv, *yv, *x2, *y2, *xt, *yt, *xc, *yc, *shift,
                                      *apex, *e1r1, *e1r2, *e1l, *e1x, *e1y, *e1dx, *e1dy, *e2r1,
                                      *e2r2, *e2l, *e2x, *e2y, *e2dx, *e2dy);
}

// Has exactly the parameter list of QX_JCL_B2, so the compiler cannot notice a mix-up; which
// tangent the point xt, yt belongs to is settled purely by the kernel routine called.
TARVIK_EXPORT int32_t QX_JCL_B3(D x1, D y1, D xv, D yv, D x2, D y2, D xt, D yt, W xc, W yc, W shift,
                                W apex, W e1r1, W e1r2, W e1l, W e1x, W e1y, W e1dx, W e1dy, W e2r1,
                                W e2r2, W e2l, W e2x, W e2y, W e2dx, W e2dy) {
  return tarvik::VTX_SPIRALS_BY_END(*x1, *y1, *xv, *yv, *x2, *y2, *xt, *yt, *xc, *yc, *shift, *apex,
                                    *e1r1, *e1r2, *e1l, *e1x, *e1y, *e1dx, *e1dy, *e2r1, *e2r2,
                                    *e2l, *e2x, *e2y, *e2dx, *e2dy);
}

// Given lt, the pair is solved with r as a result: r is writable and sits between lt and xc, so
// the outputs start one place earlier than in QX_JCL_B1.
TARVIK_EXPORT int32_t QX_JCL_B4(D x1, D y1, D xv, D yv, D x2, D y2, D lt, W r, W xc, W yc, W shift,
                                W apex, W e1r1, W e1r2, W e1l, W e1x, W e1y, W e1dx, W e1dy, W e2r1,
                                W e2r2, W e2l, W e2x, W e2y, W e2dx, W e2dy) {
  return tarvik::VTX_SPIRALS_BY_LENGTH(*x1, *y1, *xv, *yv, *x2, *y2, *lt, *r, *xc, *yc, *shift,
                                       *apex, *e1r1, *e1r2, *e1l, *e1x, *e1y, *e1dx, *e1dy, *e2r1,
                                       *e2r2, *e2l, *e2x, *e2y, *e2dx, *e2dy);
}

// ---- asymmetric clothoid pairs, pairs between two lines -----------------

TARVIK_EXPORT int32_t QX_JCL_B7(D x1, D y1, D xv, D yv, D x2, D y2, D r, D k, W xc, W yc, W shift1,
                                W s1, W shift2, W s2, W e1r1, W e1r2, W e1l, W e1x, W e1y, W e1dx,
                                W e1dy, W e2r1, W e2r2, W e2l, W e2x, W e2y, W e2dx, W e2dy) {
  // The asymmetric form replaces the shared shift and apex of the symmetric pair with one couple
  // per side, interleaved as shift1, s1, shift2, s2. Code that stores the results must keep this
  // order and not group both shifts together. Both r and k are read-only.
  return tarvik::VTX_SPIRALS_RATIO(*x1, *y1, *xv, *yv, *x2, *y2, *r, *k, *xc, *yc, *shift1, *s1,
                                   *shift2, *s2, *e1r1, *e1r2, *e1l, *e1x, *e1y, *e1dx, *e1dy,
                                   *e2r1, *e2r2, *e2l, *e2x, *e2y, *e2dx, *e2dy);
}

// Only the six coordinates are read-only here. There is no k, and r, e1l and e2l are all writable,
// so a value the kernel is to start from can reach it only through a W slot, which the caller must
// fill before the call.
TARVIK_EXPORT int32_t QX_JCL_B8(D x1, D y1, D xv, D yv, D x2, D y2, W r, W xc, W yc, W shift1, W s1,
                                W shift2, W s2, W e1r1, W e1r2, W e1l, W e1x, W e1y, W e1dx, W e1dy,
                                W e2r1, W e2r2, W e2l, W e2x, W e2y, W e2dx, W e2dy) {
  return tarvik::VTX_SPIRALS_BY_L1_L2(*x1, *y1, *xv, *yv, *x2, *y2, *r, *xc, *yc, *shift1, *s1,
                                      *shift2, *s2, *e1r1, *e1r2, *e1l, *e1x, *e1y, *e1dx, *e1dy,
                                      *e2r1, *e2r2, *e2l, *e2x, *e2y, *e2dx, *e2dy);
}

// A given point px, py and k are read-only, and there is no separate r slot, unlike in QX_JCL_B7.
// From xc onwards the outputs follow the order of QX_JCL_B7.
TARVIK_EXPORT int32_t QX_JCL_B5(D x1, D y1, D xv, D yv, D x2, D y2, D px, D py, D k, W xc, W yc,
                                W shift1, W s1, W shift2, W s2, W e1r1, W e1r2, W e1l, W e1x, W e1y,
                                W e1dx, W e1dy, W e2r1, W e2r2, W e2l, W e2x, W e2y, W e2dx,
                                W e2dy) {
  return tarvik::VTX_SPIRALS_RATIO_BY_START(
      *x1, *y1, *xv, *yv, *x2, *y2, *px, *py, *k, *xc, *yc, *shift1, *s1, *shift2, *s2, *e1r1,
      *e1r2, *e1l, *e1x, *e1y, *e1dx, *e1dy, *e2r1, *e2r2, *e2l, *e2x, *e2y, *e2dx, *e2dy);
}

// Parameter for parameter the same as QX_JCL_B5; only the kernel routine differs. A change to one
// signature should be mirrored in the other so that callers can keep switching between them by
// name alone.
TARVIK_EXPORT int32_t QX_JCL_B9(D x1, D y1, D xv, D yv, D x2, D y2, D px, D py, D k, W xc, W yc,
                                W shift1, W s1, W shift2, W s2, W e1r1, W e1r2, W e1l, W e1x, W e1y,
                                W e1dx, W e1dy, W e2r1, W e2r2, W e2l, W e2x, W e2y, W e2dx,
                                W e2dy) {
  return tarvik::VTX_SPIRALS_RATIO_BY_END(
      *x1, *y1, *xv, *yv, *x2, *y2, *px, *py, *k, *xc, *yc, *shift1, *s1, *shift2, *s2, *e1r1,
      *e1r2, *e1l, *e1x, *e1y, *e1dx, *e1dy, *e2r1, *e2r2, *e2l, *e2x, *e2y, *e2dx, *e2dy);
}

// Takes two lines as four points, with no common vertex passed in. The results are not the usual
// groups of seven: four lengths come first, ordered l1a, l2a, l1b, l2b, so by suffix a or b and
// not by number, then ra, rb and four coordinate pairs.
TARVIK_EXPORT int32_t QX_JCL_FB2(D x1, D y1, D x2, D y2, D x3, D y3, D x4, D y4, D k, W l1a, W l2a,
                                 W l1b, W l2b, W ra, W rb, W e1x, W e1y, W e2x, W e2y, W ax, W ay,
                                 W bx, W by) {
  return tarvik::VTX_SPIRALS_TWO_LINES(*x1, *y1, *x2, *y2, *x3, *y3, *x4, *y4, *k, *l1a, *l2a, *l1b,
                                       *l2b, *ra, *rb, *e1x, *e1y, *e2x, *e2y, *ax, *ay, *bx, *by);
}

// ---- clothoid-arc-clothoid at a vertex ----------------------------------

TARVIK_EXPORT int32_t QX_JCL_D1(D x1, D y1, D xv, D yv, D x2, D y2, D l1, D l2, W r, W xc, W yc,
                                W xa1, W ya1, W xa2, W ya2, W lc, W c1r1, W c1r2, W c1l, W c1x,
                                W c1y, W c1dx, W c1dy, W p1, W c2r1, W c2r2, W c2l, W c2x, W c2y,
                                W c2dx, W c2dy, W p2) {
  // Eight read-only values are followed by 24 writable ones: eight from r to lc, then two groups
  // of eight. Each group is the usual seven clothoid values plus a trailing p1 or p2, so p1 stands
  // between the two clothoids and not next to p2. The given l1 and l2 are kept apart from the
  // writable c1l and c2l.
  return tarvik::SAS_BY_LENGTHS(*x1, *y1, *xv, *yv, *x2, *y2, *l1, *l2, *r, *xc, *yc, *xa1, *ya1,
                                *xa2, *ya2, *lc, *c1r1, *c1r2, *c1l, *c1x, *c1y, *c1dx, *c1dy, *p1,
                                *c2r1, *c2r2, *c2l, *c2x, *c2y, *c2dx, *c2dy, *p2);
}

// Shares the 32-entry list of QX_JCL_D1 exactly. The S form is chosen by entry point name and not
// by an argument, so a caller can switch variants without touching its call arguments.
TARVIK_EXPORT int32_t QX_JCL_D1S(D x1, D y1, D xv, D yv, D x2, D y2, D l1, D l2, W r, W xc, W yc,
                                 W xa1, W ya1, W xa2, W ya2, W lc, W c1r1, W c1r2, W c1l, W c1x,
                                 W c1y, W c1dx, W c1dy, W p1, W c2r1, W c2r2, W c2l, W c2x, W c2y,
                                 W c2dx, W c2dy, W p2) {
  return tarvik::SAS_BY_LENGTHS_S(*x1, *y1, *xv, *yv, *x2, *y2, *l1, *l2, *r, *xc, *yc, *xa1, *ya1,
                                  *xa2, *ya2, *lc, *c1r1, *c1r2, *c1l, *c1x, *c1y, *c1dx, *c1dy,
                                  *p1, *c2r1, *c2r2, *c2l, *c2x, *c2y, *c2dx, *c2dy, *p2);
}

// Third variant with the list of QX_JCL_D1. The three must stay in step: an argument added to or
// moved in one of them breaks the interchange with the other two.
TARVIK_EXPORT int32_t QX_JCL_D1P(D x1, D y1, D xv, D yv, D x2, D y2, D l1, D l2, W r, W xc, W yc,
                                 W xa1, W ya1, W xa2, W ya2, W lc, W c1r1, W c1r2, W c1l, W c1x,
                                 W c1y, W c1dx, W c1dy, W p1, W c2r1, W c2r2, W c2l, W c2x, W c2y,
                                 W c2dx, W c2dy, W p2) {
  return tarvik::SAS_BY_LENGTHS_P(*x1, *y1, *xv, *yv, *x2, *y2, *l1, *l2, *r, *xc, *yc, *xa1, *ya1,
                                  *xa2, *ya2, *lc, *c1r1, *c1r2, *c1l, *c1x, *c1y, *c1dx, *c1dy,
                                  *p1, *c2r1, *c2r2, *c2l, *c2x, *c2y, *c2dx, *c2dy, *p2);
}

// ---- clothoid-arc-clothoid through a given circle -----------------------

TARVIK_EXPORT int32_t QX_JCL_D2(D x1, D y1, D xv, D yv, D x2, D y2, W r, D xm, D ym, W xa1, W ya1,
                                W xa2, W ya2, W lc, W c1r1, W c1r2, W c1l, W c1x, W c1y, W c1dx,
                                W c1dy, W p1, W c2r1, W c2r2, W c2l, W c2x, W c2y, W c2dx, W c2dy,
                                W p2) {
  // The centre xm, ym is given here instead of returned, and l1 and l2 are gone from the inputs.
  // Lengths therefore come back only through c1l, c2l and lc. The writable r stands before the
  // read-only xm, ym, so inputs and outputs are not cleanly separated in this list.
  return tarvik::SAS_THROUGH_POINT(*x1, *y1, *xv, *yv, *x2, *y2, *r, *xm, *ym, *xa1, *ya1, *xa2,
                                   *ya2, *lc, *c1r1, *c1r2, *c1l, *c1x, *c1y, *c1dx, *c1dy, *p1,
                                   *c2r1, *c2r2, *c2l, *c2x, *c2y, *c2dx, *c2dy, *p2);
}

// Same list as QX_JCL_D2, passed to the S routine. Both xm and ym must be set before the call
// although they follow the writable r.
TARVIK_EXPORT int32_t QX_JCL_D2S(D x1, D y1, D xv, D yv, D x2, D y2, W r, D xm, D ym, W xa1, W ya1,
                                 W xa2, W ya2, W lc, W c1r1, W c1r2, W c1l, W c1x, W c1y, W c1dx,
                                 W c1dy, W p1, W c2r1, W c2r2, W c2l, W c2x, W c2y, W c2dx, W c2dy,
                                 W p2) {
  return tarvik::SAS_THROUGH_POINT_S(*x1, *y1, *xv, *yv, *x2, *y2, *r, *xm, *ym, *xa1, *ya1, *xa2,
                                     *ya2, *lc, *c1r1, *c1r2, *c1l, *c1x, *c1y, *c1dx, *c1dy, *p1,
                                     *c2r1, *c2r2, *c2l, *c2x, *c2y, *c2dx, *c2dy, *p2);
}

// Same list as QX_JCL_D2 again, passed to the P routine; the status of that routine is what the
// caller receives.
TARVIK_EXPORT int32_t QX_JCL_D2P(D x1, D y1, D xv, D yv, D x2, D y2, W r, D xm, D ym, W xa1, W ya1,
                                 W xa2, W ya2, W lc, W c1r1, W c1r2, W c1l, W c1x, W c1y, W c1dx,
                                 W c1dy, W p1, W c2r1, W c2r2, W c2l, W c2x, W c2y, W c2dx, W c2dy,
                                 W p2) {
  return tarvik::SAS_THROUGH_POINT_P(*x1, *y1, *xv, *yv, *x2, *y2, *r, *xm, *ym, *xa1, *ya1, *xa2,
                                     *ya2, *lc, *c1r1, *c1r2, *c1l, *c1x, *c1y, *c1dx, *c1dy, *p1,
                                     *c2r1, *c2r2, *c2l, *c2x, *c2y, *c2dx, *c2dy, *p2);
}

// ---- scaled clothoid-arc-clothoid from a tangent point ------------------

TARVIK_EXPORT int32_t QX_JCL_D3(D x1, D y1, D xv, D yv, D x2, D y2, D xt, D yt, D l1, D l2, D r,
                                W xc, W yc, W xa1, W ya1, W xa2, W ya2, W lc, W rf, W c1r1, W c1r2,
                                W c1l, W c1x, W c1y, W c1dx, W c1dy, W p1, W c2r1, W c2r2, W c2l,
                                W c2x, W c2y, W c2dx, W c2dy, W p2) {
  // Besides l1 and l2 this form takes a point xt, yt and a read-only r. Since r cannot be written,
  // the extra slot rf, placed between lc and the first clothoid group, is where the kernel returns
  // a further value; it shifts both groups by one place compared with a list that ends its arc
  // part at lc.
  return tarvik::SAS_SCALED_FROM_START(*x1, *y1, *xv, *yv, *x2, *y2, *xt, *yt, *l1, *l2, *r, *xc,
                                       *yc, *xa1, *ya1, *xa2, *ya2, *lc, *rf, *c1r1, *c1r2, *c1l,
                                       *c1x, *c1y, *c1dx, *c1dy, *p1, *c2r1, *c2r2, *c2l, *c2x,
                                       *c2y, *c2dx, *c2dy, *p2);
}

// S variant of QX_JCL_D3 with an identical list. The given l1, l2 and r remain unchanged for the
// caller, so the same inputs can be passed to several variants in turn.
TARVIK_EXPORT int32_t QX_JCL_D3S(D x1, D y1, D xv, D yv, D x2, D y2, D xt, D yt, D l1, D l2, D r,
                                 W xc, W yc, W xa1, W ya1, W xa2, W ya2, W lc, W rf, W c1r1, W c1r2,
                                 W c1l, W c1x, W c1y, W c1dx, W c1dy, W p1, W c2r1, W c2r2, W c2l,
                                 W c2x, W c2y, W c2dx, W c2dy, W p2) {
  return tarvik::SAS_SCALED_FROM_START_S(*x1, *y1, *xv, *yv, *x2, *y2, *xt, *yt, *l1, *l2, *r, *xc,
                                         *yc, *xa1, *ya1, *xa2, *ya2, *lc, *rf, *c1r1, *c1r2, *c1l,
                                         *c1x, *c1y, *c1dx, *c1dy, *p1, *c2r1, *c2r2, *c2l, *c2x,
                                         *c2y, *c2dx, *c2dy, *p2);
}

// P variant of QX_JCL_D3 with an identical list. To compare variants, give each call its own set
// of output variables, since a second call writes through whatever pointers it receives.
TARVIK_EXPORT int32_t QX_JCL_D3P(D x1, D y1, D xv, D yv, D x2, D y2, D xt, D yt, D l1, D l2, D r,
                                 W xc, W yc, W xa1, W ya1, W xa2, W ya2, W lc, W rf, W c1r1, W c1r2,
                                 W c1l, W c1x, W c1y, W c1dx, W c1dy, W p1, W c2r1, W c2r2, W c2l,
                                 W c2x, W c2y, W c2dx, W c2dy, W p2) {
  return tarvik::SAS_SCALED_FROM_START_P(*x1, *y1, *xv, *yv, *x2, *y2, *xt, *yt, *l1, *l2, *r, *xc,
                                         *yc, *xa1, *ya1, *xa2, *ya2, *lc, *rf, *c1r1, *c1r2, *c1l,
                                         *c1x, *c1y, *c1dx, *c1dy, *p1, *c2r1, *c2r2, *c2l, *c2x,
                                         *c2y, *c2dx, *c2dy, *p2);
}

// Takes the list of QX_JCL_D3 unchanged, so nothing in the types tells the two apart. The
// difference is in how the kernel reads xt, yt: the routine called here places the curve from the
// other end.
TARVIK_EXPORT int32_t QX_JCL_D4(D x1, D y1, D xv, D yv, D x2, D y2, D xt, D yt, D l1, D l2, D r,
                                W xc, W yc, W xa1, W ya1, W xa2, W ya2, W lc, W rf, W c1r1, W c1r2,
                                W c1l, W c1x, W c1y, W c1dx, W c1dy, W p1, W c2r1, W c2r2, W c2l,
                                W c2x, W c2y, W c2dx, W c2dy, W p2) {
  return tarvik::SAS_SCALED_TO_END(*x1, *y1, *xv, *yv, *x2, *y2, *xt, *yt, *l1, *l2, *r, *xc, *yc,
                                   *xa1, *ya1, *xa2, *ya2, *lc, *rf, *c1r1, *c1r2, *c1l, *c1x, *c1y,
                                   *c1dx, *c1dy, *p1, *c2r1, *c2r2, *c2l, *c2x, *c2y, *c2dx, *c2dy,
                                   *p2);
}

// S variant of QX_JCL_D4. Its list also equals that of QX_JCL_D3S, so check the start or end form
// by name when editing a call.
TARVIK_EXPORT int32_t QX_JCL_D4S(D x1, D y1, D xv, D yv, D x2, D y2, D xt, D yt, D l1, D l2, D r,
                                 W xc, W yc, W xa1, W ya1, W xa2, W ya2, W lc, W rf, W c1r1, W c1r2,
                                 W c1l, W c1x, W c1y, W c1dx, W c1dy, W p1, W c2r1, W c2r2, W c2l,
                                 W c2x, W c2y, W c2dx, W c2dy, W p2) {
  return tarvik::SAS_SCALED_TO_END_S(*x1, *y1, *xv, *yv, *x2, *y2, *xt, *yt, *l1, *l2, *r, *xc, *yc,
                                     *xa1, *ya1, *xa2, *ya2, *lc, *rf, *c1r1, *c1r2, *c1l, *c1x,
                                     *c1y, *c1dx, *c1dy, *p1, *c2r1, *c2r2, *c2l, *c2x, *c2y, *c2dx,
                                     *c2dy, *p2);
}

// P variant of QX_JCL_D4, the last of six entry points that share one 35-entry list: eleven
// read-only values, eight from xc to rf, and two groups of eight.
TARVIK_EXPORT int32_t QX_JCL_D4P(D x1, D y1, D xv, D yv, D x2, D y2, D xt, D yt, D l1, D l2, D r,
                                 W xc, W yc, W xa1, W ya1, W xa2, W ya2, W lc, W rf, W c1r1, W c1r2,
                                 W c1l, W c1x, W c1y, W c1dx, W c1dy, W p1, W c2r1, W c2r2, W c2l,
                                 W c2x, W c2y, W c2dx, W c2dy, W p2) {
  return tarvik::SAS_SCALED_TO_END_P(*x1, *y1, *xv, *yv, *x2, *y2, *xt, *yt, *l1, *l2, *r, *xc, *yc,
                                     *xa1, *ya1, *xa2, *ya2, *lc, *rf, *c1r1, *c1r2, *c1l, *c1x,
                                     *c1y, *c1dx, *c1dy, *p1, *c2r1, *c2r2, *c2l, *c2x, *c2y, *c2dx,
                                     *c2dy, *p2);
}

// ---- single transitions from a straight into a circle --------------------

TARVIK_EXPORT int32_t QX_JCL_R1(D x1, D y1, D x2, D y2, D xs, D ys, D l, D r, W xc, W yc, W xn,
                                W yn, W p, W k, W e_r1, W e_r2, W e_l, W e_x, W e_y, W e_dx,
                                W e_dy) {
  // Reads two line points, the point xs, ys, and l and r. The 13 results are xc, yc, xn, yn, p and
  // k, then one clothoid group e_ in the usual order of seven.
  return tarvik::CLO_BY_LENGTH_RADIUS(*x1, *y1, *x2, *y2, *xs, *ys, *l, *r, *xc, *yc, *xn, *yn, *p,
                                      *k, *e_r1, *e_r2, *e_l, *e_x, *e_y, *e_dx, *e_dy);
}

// QX_JCL_R1 without l: r is the only read-only value besides the three points, and the length
// comes back in e_l. The call goes to an ELM_ routine, but the results keep the order of
// QX_JCL_R1.
TARVIK_EXPORT int32_t QX_JCL_R2(D x1, D y1, D x2, D y2, D xs, D ys, D r, W xc, W yc, W xn, W yn,
                                W p, W k, W e_r1, W e_r2, W e_l, W e_x, W e_y, W e_dx, W e_dy) {
  return tarvik::ELM_CLOTHOID_BY_RATIO(*x1, *y1, *x2, *y2, *xs, *ys, *r, *xc, *yc, *xn, *yn, *p, *k,
                                       *e_r1, *e_r2, *e_l, *e_x, *e_y, *e_dx, *e_dy);
}

// ang takes the place of l in QX_JCL_R1, again ahead of r. It is passed on without conversion, so
// it must already be in the unit the kernel works in.
TARVIK_EXPORT int32_t QX_JCL_R3(D x1, D y1, D x2, D y2, D xs, D ys, D ang, D r, W xc, W yc, W xn,
                                W yn, W p, W k, W e_r1, W e_r2, W e_l, W e_x, W e_y, W e_dx,
                                W e_dy) {
  return tarvik::TRN_BY_ANGLE(*x1, *y1, *x2, *y2, *xs, *ys, *ang, *r, *xc, *yc, *xn, *yn, *p, *k,
                              *e_r1, *e_r2, *e_l, *e_x, *e_y, *e_dx, *e_dy);
}

// The centre cx, cy is now given and the point on the line becomes a result. So xs, ys, which are
// inputs in QX_JCL_R1, move to the very end as outputs, after xq, yq, and there is no xc, yc pair
// to write.
TARVIK_EXPORT int32_t QX_JCL_R4(D x1, D y1, D x2, D y2, D l, D r, D cx, D cy, W xn, W yn, W p, W k,
                                W e_r1, W e_r2, W e_l, W e_x, W e_y, W e_dx, W e_dy, W xq, W yq,
                                W xs, W ys) {
  return tarvik::TRN_CIRCLE_BY_LENGTH(*x1, *y1, *x2, *y2, *l, *r, *cx, *cy, *xn, *yn, *p, *k, *e_r1,
                                      *e_r2, *e_l, *e_x, *e_y, *e_dx, *e_dy, *xq, *yq, *xs, *ys);
}

// QX_JCL_R4 without l, which leaves seven read-only values: the line, r and the centre. The length
// is read back from e_l.
TARVIK_EXPORT int32_t QX_JCL_R5(D x1, D y1, D x2, D y2, D r, D cx, D cy, W xn, W yn, W p, W k,
                                W e_r1, W e_r2, W e_l, W e_x, W e_y, W e_dx, W e_dy, W xq, W yq,
                                W xs, W ys) {
  return tarvik::SAS_SPIRAL_TO_POINT(*x1, *y1, *x2, *y2, *r, *cx, *cy, *xn, *yn, *p, *k, *e_r1,
                                     *e_r2, *e_l, *e_x, *e_y, *e_dx, *e_dy, *xq, *yq, *xs, *ys);
}

// QX_JCL_R4 with ang in place of l. The two lists have the same types throughout, so a length
// passed here by mistake would be taken as an angle without any diagnostic.
TARVIK_EXPORT int32_t QX_JCL_R6(D x1, D y1, D x2, D y2, D ang, D r, D cx, D cy, W xn, W yn, W p,
                                W k, W e_r1, W e_r2, W e_l, W e_x, W e_y, W e_dx, W e_dy, W xq,
                                W yq, W xs, W ys) {
  return tarvik::TRN_CIRCLE_BY_ANGLE(*x1, *y1, *x2, *y2, *ang, *r, *cx, *cy, *xn, *yn, *p, *k,
                                     *e_r1, *e_r2, *e_l, *e_x, *e_y, *e_dx, *e_dy, *xq, *yq, *xs,
                                     *ys);
}

// Puts the circle first: cx, cy, r and then the line, where QX_JCL_R5 has the line, r and then the
// centre. Both take seven read-only values and the same 15 outputs, so only care with the order
// keeps a line point from being read as a centre.
TARVIK_EXPORT int32_t QX_JCL_R8(D cx, D cy, D r, D x1, D y1, D x2, D y2, W xn, W yn, W p, W k,
                                W e_r1, W e_r2, W e_l, W e_x, W e_y, W e_dx, W e_dy, W xq, W yq,
                                W xs, W ys) {
  return tarvik::TRN_CENTRE_BY_SHIFT(*cx, *cy, *r, *x1, *y1, *x2, *y2, *xn, *yn, *p, *k, *e_r1,
                                     *e_r2, *e_l, *e_x, *e_y, *e_dx, *e_dy, *xq, *yq, *xs, *ys);
}

// Circle first, then the line, with ang last among the inputs; in QX_JCL_R6 ang comes right after
// the line. The outputs match from xn to ys.
TARVIK_EXPORT int32_t QX_JCL_R9(D cx, D cy, D r, D x1, D y1, D x2, D y2, D ang, W xn, W yn, W p,
                                W k, W e_r1, W e_r2, W e_l, W e_x, W e_y, W e_dx, W e_dy, W xq,
                                W yq, W xs, W ys) {
  return tarvik::TRN_CENTRE_BY_ANGLE(*cx, *cy, *r, *x1, *y1, *x2, *y2, *ang, *xn, *yn, *p, *k,
                                     *e_r1, *e_r2, *e_l, *e_x, *e_y, *e_dx, *e_dy, *xq, *yq, *xs,
                                     *ys);
}

// Here l is placed between the centre and r, so the order is cx, cy, l, r and then the line. Its
// types match those of QX_JCL_R9 entry for entry, although from the third entry on the inputs mean
// different things.
TARVIK_EXPORT int32_t QX_JCL_R10(D cx, D cy, D l, D r, D x1, D y1, D x2, D y2, W xn, W yn, W p, W k,
                                 W e_r1, W e_r2, W e_l, W e_x, W e_y, W e_dx, W e_dy, W xq, W yq,
                                 W xs, W ys) {
  return tarvik::ELM_CLOTHOID_AT_RADIUS(*cx, *cy, *l, *r, *x1, *y1, *x2, *y2, *xn, *yn, *p, *k,
                                        *e_r1, *e_r2, *e_l, *e_x, *e_y, *e_dx, *e_dy, *xq, *yq, *xs,
                                        *ys);
}

// Has the inputs of QX_JCL_R5 in the same order but ends after the e_ group: xq, yq, xs and ys are
// not returned, so a caller needing those points cannot get them from this call.
TARVIK_EXPORT int32_t QX_JCL_R13(D x1, D y1, D x2, D y2, D r, D cx, D cy, W xn, W yn, W p, W k,
                                 W e_r1, W e_r2, W e_l, W e_x, W e_y, W e_dx, W e_dy) {
  return tarvik::TRN_CIRCLE_BY_CLEARANCE(*x1, *y1, *x2, *y2, *r, *cx, *cy, *xn, *yn, *p, *k, *e_r1,
                                         *e_r2, *e_l, *e_x, *e_y, *e_dx, *e_dy);
}

// ---- single transitions through a point or from a circle -----------------

TARVIK_EXPORT int32_t QX_JCL_R7(W xc, W yc, D r, D xp, D yp, D x1, D y1, D x2, D y2, W xn, W yn,
                                W p, W k, W e_r1, W e_r2, W e_l, W e_x, W e_y, W e_dx, W e_dy, W xf,
                                W yf, W xg, W yg) {
  // The centre slots xc, yc open the list although they are writable; the read-only values start
  // with r in third place. After the e_ group come two more points, xf, yf and xg, yg.
  return tarvik::TRN_CIRCLE_TO_LINE(*xc, *yc, *r, *xp, *yp, *x1, *y1, *x2, *y2, *xn, *yn, *p, *k,
                                    *e_r1, *e_r2, *e_l, *e_x, *e_y, *e_dx, *e_dy, *xf, *yf, *xg,
                                    *yg);
}

// The start is described by a point and a direction dxs, dys and not by two points on a line. The
// direction is forwarded as given, with no normalising here. Unlike in QX_JCL_R3, r is writable
// and follows ang.
TARVIK_EXPORT int32_t QX_JCL_R11(D xs, D ys, D dxs, D dys, D xe, D ye, D ang, W r, W xc, W yc, W xn,
                                 W yn, W p, W k, W e_r1, W e_r2, W e_l, W e_x, W e_y, W e_dx,
                                 W e_dy) {
  return tarvik::TRN_THROUGH_POINT_ANGLE(*xs, *ys, *dxs, *dys, *xe, *ye, *ang, *r, *xc, *yc, *xn,
                                         *yn, *p, *k, *e_r1, *e_r2, *e_l, *e_x, *e_y, *e_dx, *e_dy);
}

// The shortest of the through-point forms: with ang dropped, r, the centre, xn, yn, p and k
// disappear from the results too, and only the seven clothoid values are written.
TARVIK_EXPORT int32_t QX_JCL_R12(D xs, D ys, D dxs, D dys, D xe, D ye, W e_r1, W e_r2, W e_l, W e_x,
                                 W e_y, W e_dx, W e_dy) {
  return tarvik::TRN_THROUGH_POINT(*xs, *ys, *dxs, *dys, *xe, *ye, *e_r1, *e_r2, *e_l, *e_x, *e_y,
                                   *e_dx, *e_dy);
}

// ---- clothoid and arc from a line touching a circle ----------------------

TARVIK_EXPORT int32_t QX_JCL_R40(D x1, D y1, D x2, D y2, D xm, D ym, D rm, D r, W e_r1, W e_r2,
                                 D e_l, W e_x, W e_y, W e_dx, W e_dy, W xe, W ye, W xt, W yt, W tx,
                                 W ty, W rs, W la) {
  // Within the e_ group e_l is read-only while its six neighbours are writable, so the caller must
  // set the length before the call even though it sits among the results. The eight slots from xe
  // to la follow the group. Only one placement is returned, whereas QX_JC_RA41 fills a list.
  return tarvik::TRN_LINE_CIRCLE(*x1, *y1, *x2, *y2, *xm, *ym, *rm, *r, *e_r1, *e_r2, *e_l, *e_x,
                                 *e_y, *e_dx, *e_dy, *xe, *ye, *xt, *yt, *tx, *ty, *rs, *la);
}

// ---- spiral-arc-spiral chains placed on a line ---------------------------

TARVIK_EXPORT int32_t QX_JCL_RA3(D x1, D y1, D x2, D y2, D px, D py, D r2, D r, const int32_t* flag,
                                 W a_r1, W a_r2, D a_l, W a_x, W a_y, W a_dx, W a_dy, W b_r1,
                                 W b_r2, D b_l, W b_x, W b_y, W b_dx, W b_dy, W c_r1, W c_r2, D c_l,
                                 W c_x, W c_y, W c_dx, W c_dy, W xa, W ya, W xb, W yb, W rs, W la) {
  // Each of the three groups a, b and c mixes one input with six outputs: a_l, b_l and c_l must be
  // filled in beforehand, the rest are written. The integer flag is passed by value and not
  // checked here, so its accepted values are set by the kernel routine.
  return tarvik::TRN_SAS_SWITCH(*x1, *y1, *x2, *y2, *px, *py, *r2, *r, *flag, *a_r1, *a_r2, *a_l,
                                *a_x, *a_y, *a_dx, *a_dy, *b_r1, *b_r2, *b_l, *b_x, *b_y, *b_dx,
                                *b_dy, *c_r1, *c_r2, *c_l, *c_x, *c_y, *c_dx, *c_dy, *xa, *ya, *xb,
                                *yb, *rs, *la);
}

// QX_JCL_RA3 without flag: the choice of form is fixed by the entry point. The three lengths
// inside the groups are still inputs.
TARVIK_EXPORT int32_t QX_JCL_RA3A(D x1, D y1, D x2, D y2, D px, D py, D r2, D r, W a_r1, W a_r2,
                                  D a_l, W a_x, W a_y, W a_dx, W a_dy, W b_r1, W b_r2, D b_l, W b_x,
                                  W b_y, W b_dx, W b_dy, W c_r1, W c_r2, D c_l, W c_x, W c_y,
                                  W c_dx, W c_dy, W xa, W ya, W xb, W yb, W rs, W la) {
  return tarvik::TRN_SAS_A(*x1, *y1, *x2, *y2, *px, *py, *r2, *r, *a_r1, *a_r2, *a_l, *a_x, *a_y,
                           *a_dx, *a_dy, *b_r1, *b_r2, *b_l, *b_x, *b_y, *b_dx, *b_dy, *c_r1, *c_r2,
                           *c_l, *c_x, *c_y, *c_dx, *c_dy, *xa, *ya, *xb, *yb, *rs, *la);
}

// Same list as QX_JCL_RA3A, so the A and B forms can be called one after the other on the same
// inputs, provided the outputs of the first are saved or separate.
TARVIK_EXPORT int32_t QX_JCL_RA3B(D x1, D y1, D x2, D y2, D px, D py, D r2, D r, W a_r1, W a_r2,
                                  D a_l, W a_x, W a_y, W a_dx, W a_dy, W b_r1, W b_r2, D b_l, W b_x,
                                  W b_y, W b_dx, W b_dy, W c_r1, W c_r2, D c_l, W c_x, W c_y,
                                  W c_dx, W c_dy, W xa, W ya, W xb, W yb, W rs, W la) {
  return tarvik::TRN_SAS_B(*x1, *y1, *x2, *y2, *px, *py, *r2, *r, *a_r1, *a_r2, *a_l, *a_x, *a_y,
                           *a_dx, *a_dy, *b_r1, *b_r2, *b_l, *b_x, *b_y, *b_dx, *b_dy, *c_r1, *c_r2,
                           *c_l, *c_x, *c_y, *c_dx, *c_dy, *xa, *ya, *xb, *yb, *rs, *la);
}

// ---- lists of spiral-arc-spiral chain placements -------------------------

TARVIK_EXPORT int32_t QX_JCL_RA3V(D x1, D y1, D x2, D y2, D px, D py, D r2, D r, D l1, D l2, D l3,
                                  W list, int32_t* n) {
  // The lengths are plain inputs l1, l2, l3 here and not embedded in clothoid groups, because the
  // placements go to list. The array is passed as a pointer with no capacity, so it must be large
  // enough beforehand; n is a writable integer.
  return tarvik::TRN_SAS_LIST_V(*x1, *y1, *x2, *y2, *px, *py, *r2, *r, *l1, *l2, *l3, list, *n);
}

// Same list as QX_JCL_RA3V, handled by the W routine. Use a separate list and n for each if both
// sets of placements are to be kept.
TARVIK_EXPORT int32_t QX_JCL_RA3W(D x1, D y1, D x2, D y2, D px, D py, D r2, D r, D l1, D l2, D l3,
                                  W list, int32_t* n) {
  return tarvik::TRN_SAS_LIST_W(*x1, *y1, *x2, *y2, *px, *py, *r2, *r, *l1, *l2, *l3, list, *n);
}

// Unlike the V and W forms this one adds to existing lists, so n must hold a valid count on entry.
// With n = 2 the new entries take positions 3 and 4. The bound keeps n + 2 within int32_t:
// 2147483645 is accepted and gives 2147483647, while 2147483646 is refused, as is any negative n.
// A refused call returns before the kernel runs and writes nothing.
TARVIK_EXPORT int32_t QX_JCL_RA3R(D x1, D y1, D x2, D y2, D px, D py, D r2, D r, W list, W slist,
                                  int32_t* n, D l1, D l2, D l3, D t) {
  // The two entries go to positions n + 1 and n + 2.
  if (*n < 0 || *n > INT32_MAX - 2) return tarvik::api::kArgumentError;
  // list, slist and n come before l1, l2, l3 in the parameter list, but the kernel takes them in
  // that same order, so the call maps one to one. The range check has to stay ahead of this call,
  // since the positions are derived from n.
  return tarvik::TRN_SAS_ALL(*x1, *y1, *x2, *y2, *px, *py, *r2, *r, list, slist, *n, *l1, *l2, *l3,
                             *t);
}

// ---- spiral, arc and compound spiral placed on a line --------------------

TARVIK_EXPORT int32_t QX_JCL_RA4(D x1, D y1, D x2, D y2, D px, D py, D r2, D r1,
                                 const int32_t* flag, W a_r1, W a_r2, D a_l, W a_x, W a_y, W a_dx,
                                 W a_dy, W b_r1, W b_r2, D b_l, W b_x, W b_y, W b_dx, W b_dy, W xa,
                                 W ya, W xb, W yb, W rs, W la) {
  // Note the order r2, r1 ahead of flag. There are two groups, a and b, instead of three, each
  // with its length as a read-only entry among writable ones, followed by xa, ya, xb, yb, rs and
  // la as in QX_JCL_RA3.
  return tarvik::TRN_SS_SWITCH(*x1, *y1, *x2, *y2, *px, *py, *r2, *r1, *flag, *a_r1, *a_r2, *a_l,
                               *a_x, *a_y, *a_dx, *a_dy, *b_r1, *b_r2, *b_l, *b_x, *b_y, *b_dx,
                               *b_dy, *xa, *ya, *xb, *yb, *rs, *la);
}

// QX_JCL_RA4 with the form fixed by name instead of flag. Both a_l and b_l must be set before the
// call.
TARVIK_EXPORT int32_t QX_JCL_RA4A(D x1, D y1, D x2, D y2, D px, D py, D r2, D r1, W a_r1, W a_r2,
                                  D a_l, W a_x, W a_y, W a_dx, W a_dy, W b_r1, W b_r2, D b_l, W b_x,
                                  W b_y, W b_dx, W b_dy, W xa, W ya, W xb, W yb, W rs, W la) {
  return tarvik::TRN_SS_A(*x1, *y1, *x2, *y2, *px, *py, *r2, *r1, *a_r1, *a_r2, *a_l, *a_x, *a_y,
                          *a_dx, *a_dy, *b_r1, *b_r2, *b_l, *b_x, *b_y, *b_dx, *b_dy, *xa, *ya, *xb,
                          *yb, *rs, *la);
}

// Same list as QX_JCL_RA4A. As r2 precedes r1 in all three RA4 forms, a call written in numeric
// order would swap the two radii without a compile error.
TARVIK_EXPORT int32_t QX_JCL_RA4B(D x1, D y1, D x2, D y2, D px, D py, D r2, D r1, W a_r1, W a_r2,
                                  D a_l, W a_x, W a_y, W a_dx, W a_dy, W b_r1, W b_r2, D b_l, W b_x,
                                  W b_y, W b_dx, W b_dy, W xa, W ya, W xb, W yb, W rs, W la) {
  return tarvik::TRN_SS_B(*x1, *y1, *x2, *y2, *px, *py, *r2, *r1, *a_r1, *a_r2, *a_l, *a_x, *a_y,
                          *a_dx, *a_dy, *b_r1, *b_r2, *b_l, *b_x, *b_y, *b_dx, *b_dy, *xa, *ya, *xb,
                          *yb, *rs, *la);
}

// ---- limits of single transitions ----------------------------------------

TARVIK_EXPORT int32_t QX_JCL_FA1(D r1, D r2, D l, W p) {
  // Three read-only values give the single result p; the return value is still the status, so p
  // has to be fetched through its pointer.
  return tarvik::TRN_SHIFT_FOR_LENGTH(*r1, *r2, *l, *p);
}

// Solves for a length: ra and r are given, and l is the first of four writable slots, followed by
// l1, l2 and d.
TARVIK_EXPORT int32_t QX_JCL_FRA1(D ra, D r, W l, W l1, W l2, W d) {
  return tarvik::TRN_MAX_LENGTH(*ra, *r, *l, *l1, *l2, *d);
}

// Counterpart of QX_JCL_FRA1 with the roles of r and l exchanged: l is given and r is written. The
// positions are unchanged, so the variable that was an input there is overwritten here.
TARVIK_EXPORT int32_t QX_JCL_FRA2(D ra, W r, D l, W l1, W l2, W d) {
  return tarvik::TRN_MIN_RADIUS(*ra, *r, *l, *l1, *l2, *d);
}
