// JCL family of the circle-to-circle transitions: the clothoid leaving or
// reaching a circle, the clothoid fitted to a tangent triangle, the egg of
// two nested circles, the clothoid by shift and the length for a shift; U
// and S connections through a straight; clothoid pairs through an
// intermediate radius; clothoid - arc - clothoid and clothoid - arc routes;
// the admissible ranges of the connections through an intermediate radius;
// the length windows, ratios and leaving points of the U and S connections;
// the connections by a length ratio and the tables of their windows;
// clothoids fitted between two points; lists of clothoid-arc solutions;
// U and S connections with both lengths given; double U and S connections
// through an intermediate circle.
#include "alignment/kernel/kernel.hpp"
#include "alignment/transitions/arc_between.hpp"
#include "alignment/transitions/circle_ranges.hpp"
#include "alignment/transitions/double_connections.hpp"
#include "alignment/transitions/egg.hpp"
#include "alignment/transitions/radius_ratio.hpp"
#include "alignment/transitions/transitions.hpp"
#include "alignment/transitions/two_clothoids.hpp"
#include "alignment/transitions/u_s_connections.hpp"
#include "alignment/transitions/us_lengths.hpp"
#include "alignment/transitions/us_window.hpp"
#include "alignment/transitions/via_radius.hpp"
#include "alignment/transitions/window_tables.hpp"
#include "api/checks.hpp"

namespace {
using D = const double*;   // an input scalar
using I = const int32_t*;  // an input integer
using W = double*;         // an output or in-out scalar
}  // namespace

// ---- clothoid leaving or reaching a circle ------------------------------

TARVIK_EXPORT int32_t QX_JCL_A2(D xc, D yc, D rc, D xs, D ys, I t, D r2, D l, W lmax, W xe, W ye,
                                W er1, W er2, W el, W ex, W ey, W edx, W edy) {
  // Scalars arrive as pointers and are dereferenced in this call, so each one, input or output,
  // must point to real storage. No range is tested here, and the return code is passed back
  // unchanged. lmax is a W although it stands next to the inputs, so it needs a writable variable.
  return tarvik::CCT_CLOTHOID_FROM_CIRCLE(*xc, *yc, *rc, *xs, *ys, *t, *r2, *l, *lmax, *xe, *ye,
                                          *er1, *er2, *el, *ex, *ey, *edx, *edy);
}

// The argument list is the same as in QX_JCL_A2, including the places of t and lmax. A call meant
// for one entry therefore compiles with the other, and only the name decides which end of the
// clothoid lies on the circle.
TARVIK_EXPORT int32_t QX_JCL_A3(D xc, D yc, D rc, D xs, D ys, I t, D r2, D l, W lmax, W xe, W ye,
                                W er1, W er2, W el, W ex, W ey, W edx, W edy) {
  return tarvik::CCT_CLOTHOID_TO_CIRCLE(*xc, *yc, *rc, *xs, *ys, *t, *r2, *l, *lmax, *xe, *ye, *er1,
                                        *er2, *el, *ex, *ey, *edx, *edy);
}

// No circle goes in, only six coordinates. Both radii are W slots here, whereas QX_JCL_A2 takes rc
// and r2 as inputs.
TARVIK_EXPORT int32_t QX_JCL_A10(D x1, D y1, D x2, D y2, D x3, D y3, W r1, W r2, W l, W x, W y,
                                 W dx, W dy) {
  return tarvik::CLO_FIT_3PT(*x1, *y1, *x2, *y2, *x3, *y3, *r1, *r2, *l, *x, *y, *dx, *dy);
}

// ---- egg, clothoid by shift, length for a shift -------------------------

TARVIK_EXPORT int32_t QX_JCL_A1(D x1, D y1, D r1, D x2, D y2, D r2, W dmax, W dmin, W e1r1, W e1r2,
                                W e1l, W e1x, W e1y, W e1dx, W e1dy, W e2r1, W e2r2, W e2l, W e2x,
                                W e2y, W e2dx, W e2dy) {
  // After dmax and dmin come two blocks of seven, e1 and e2, both in the order r1, r2, l, x, y,
  // dx, dy. The upper limit stands before the lower one here, while QX_JCL_AF02 puts dmin first,
  // so take care when copying a call.
  return tarvik::CCT_EGG(*x1, *y1, *r1, *x2, *y2, *r2, *dmax, *dmin, *e1r1, *e1r2, *e1l, *e1x, *e1y,
                         *e1dx, *e1dy, *e2r1, *e2r2, *e2l, *e2x, *e2y, *e2dx, *e2dy);
}

// The shift p takes the place of both l and lmax in QX_JCL_A2. It is a W, not a D, so the call can
// change the caller's variable; keep a copy if the requested value is needed afterwards.
TARVIK_EXPORT int32_t QX_JCL_A2F(D xc, D yc, D rc, D xs, D ys, I t, D r2, W p, W xe, W ye, W er1,
                                 W er2, W el, W ex, W ey, W edx, W edy) {
  return tarvik::CCT_CLOTHOID_BY_SHIFT(*xc, *yc, *rc, *xs, *ys, *t, *r2, *p, *xe, *ye, *er1, *er2,
                                       *el, *ex, *ey, *edx, *edy);
}

// Both l and p are W, so the address of a constant is not accepted for either, and both may hold
// new values after the call. Only the radii are read-only.
TARVIK_EXPORT int32_t QX_JCL_FA2(D r1, D r2, W l, W p) {
  return tarvik::CCT_LENGTH_FOR_SHIFT(*r1, *r2, *l, *p);
}

// ---- U and S connections through a straight ----------------------------

TARVIK_EXPORT int32_t QX_JCL_U1(D x1, D y1, D r1, D l1, D x2, D y2, D r2, I side, W a1, W a2, W a3,
                                W a4, W a5, W a6, W a7, W b1, W b2, W b3, W b4, W b5, W b6, W b7) {
  // l1 is the given length and stands right after its radius r1. The other length is not an input;
  // to give that one instead, use QX_JCL_U2.
  return tarvik::SUC_U1(*x1, *y1, *r1, *l1, *x2, *y2, *r2, *side, *a1, *a2, *a3, *a4, *a5, *a6, *a7,
                        *b1, *b2, *b3, *b4, *b5, *b6, *b7);
}

// Takes the arguments of QX_JCL_U1 in the same order. Whether a U or an S connection is built
// depends on the entry called, not on side, which is an input to both.
TARVIK_EXPORT int32_t QX_JCL_S1(D x1, D y1, D r1, D l1, D x2, D y2, D r2, I side, W a1, W a2, W a3,
                                W a4, W a5, W a6, W a7, W b1, W b2, W b3, W b4, W b5, W b6, W b7) {
  return tarvik::SUC_S1(*x1, *y1, *r1, *l1, *x2, *y2, *r2, *side, *a1, *a2, *a3, *a4, *a5, *a6, *a7,
                        *b1, *b2, *b3, *b4, *b5, *b6, *b7);
}

// The given length is last among the circle data here, not fourth as in QX_JCL_U1. All of these
// are const double*, so arguments in the order of QX_JCL_U1 still compile: l1 would land in x2, x2
// in y2, y2 in r2 and r2 in l2.
TARVIK_EXPORT int32_t QX_JCL_U2(D x1, D y1, D r1, D x2, D y2, D r2, D l2, I side, W a1, W a2, W a3,
                                W a4, W a5, W a6, W a7, W b1, W b2, W b3, W b4, W b5, W b6, W b7) {
  return tarvik::SUC_U2(*x1, *y1, *r1, *x2, *y2, *r2, *l2, *side, *a1, *a2, *a3, *a4, *a5, *a6, *a7,
                        *b1, *b2, *b3, *b4, *b5, *b6, *b7);
}

// Has the argument order of QX_JCL_U2, and differs from QX_JCL_S1 in which of the two lengths is
// given.
TARVIK_EXPORT int32_t QX_JCL_S2(D x1, D y1, D r1, D x2, D y2, D r2, D l2, I side, W a1, W a2, W a3,
                                W a4, W a5, W a6, W a7, W b1, W b2, W b3, W b4, W b5, W b6, W b7) {
  return tarvik::SUC_S2(*x1, *y1, *r1, *x2, *y2, *r2, *l2, *side, *a1, *a2, *a3, *a4, *a5, *a6, *a7,
                        *b1, *b2, *b3, *b4, *b5, *b6, *b7);
}

// t comes between l1 and x2. Once the straight has a length of its own, the two clothoids no
// longer meet in one point, so the outputs also hold the points xe1, ye1 and xs2, ys2, which
// QX_JCL_U1 does not have.
TARVIK_EXPORT int32_t QX_JCL_U4(D x1, D y1, D r1, D l1, D t, D x2, D y2, D r2, I side, W a1, W a2,
                                W a3, W a4, W a5, W a6, W a7, W xe1, W ye1, W xs2, W ys2, W b1,
                                W b2, W b3, W b4, W b5, W b6, W b7) {
  return tarvik::SUC_U_WITH_STRAIGHT(*x1, *y1, *r1, *l1, *t, *x2, *y2, *r2, *side, *a1, *a2, *a3,
                                     *a4, *a5, *a6, *a7, *xe1, *ye1, *xs2, *ys2, *b1, *b2, *b3, *b4,
                                     *b5, *b6, *b7);
}

TARVIK_EXPORT int32_t QX_JCL_S4(D x1, D y1, D r1, D l1, D t, D x2, D y2, D r2, I side, W a1, W a2,
                                W a3, W a4, W a5, W a6, W a7, W xe1, W ye1, W xs2, W ys2, W b1,
                                W b2, W b3, W b4, W b5, W b6, W b7) {
  // The two extra points sit between the a and b blocks, so b1 is the twelfth output here and not
  // the eighth as in QX_JCL_S1.
  return tarvik::SUC_S_WITH_STRAIGHT(*x1, *y1, *r1, *l1, *t, *x2, *y2, *r2, *side, *a1, *a2, *a3,
                                     *a4, *a5, *a6, *a7, *xe1, *ye1, *xs2, *ys2, *b1, *b2, *b3, *b4,
                                     *b5, *b6, *b7);
}

// The order is not simply that of QX_JCL_U4 with l2 for l1: the inputs end with r2, t, l2, side,
// so t now stands before the length instead of after it.
TARVIK_EXPORT int32_t QX_JCL_U5(D x1, D y1, D r1, D x2, D y2, D r2, D t, D l2, I side, W a1, W a2,
                                W a3, W a4, W a5, W a6, W a7, W xe1, W ye1, W xs2, W ys2, W b1,
                                W b2, W b3, W b4, W b5, W b6, W b7) {
  return tarvik::SUC_U_WITH_STRAIGHT_REV(*x1, *y1, *r1, *x2, *y2, *r2, *t, *l2, *side, *a1, *a2,
                                         *a3, *a4, *a5, *a6, *a7, *xe1, *ye1, *xs2, *ys2, *b1, *b2,
                                         *b3, *b4, *b5, *b6, *b7);
}

// The circles are still passed first and then second, as in QX_JCL_S4. No exchange is made here
// before the _REV routine is called.
TARVIK_EXPORT int32_t QX_JCL_S5(D x1, D y1, D r1, D x2, D y2, D r2, D t, D l2, I side, W a1, W a2,
                                W a3, W a4, W a5, W a6, W a7, W xe1, W ye1, W xs2, W ys2, W b1,
                                W b2, W b3, W b4, W b5, W b6, W b7) {
  return tarvik::SUC_S_WITH_STRAIGHT_REV(*x1, *y1, *r1, *x2, *y2, *r2, *t, *l2, *side, *a1, *a2,
                                         *a3, *a4, *a5, *a6, *a7, *xe1, *ye1, *xs2, *ys2, *b1, *b2,
                                         *b3, *b4, *b5, *b6, *b7);
}

// ---- admissible ranges of the connections through a radius --------------

TARVIK_EXPORT int32_t QX_JCL_AF01(D x1, D y1, D r1, D x2, D y2, D r2, W rmmin, W rmmax) {
  // rmmin and rmmax bound the intermediate radius rm that QX_JCL_A5 and QX_JCL_A6 take as an
  // input. The centres are needed because the range depends on how the circles lie.
  return tarvik::CCT_LIMITS(*x1, *y1, *r1, *x2, *y2, *r2, *rmmin, *rmmax);
}

// Turns the question of QX_JCL_AF01 round: rm is given and the limits are for d. No centres go in,
// so the answer depends on the three radii alone.
TARVIK_EXPORT int32_t QX_JCL_AF02(D r1, D r2, D rm, W dmin, W dmax) {
  return tarvik::CCT_RADII_LIMITS(*r1, *r2, *rm, *dmin, *dmax);
}

// Belongs to the E entries, such as QX_JCL_E5, as QX_JCL_AF02 belongs to the A entries. The
// arguments are identical, so only the name keeps the two cases apart.
TARVIK_EXPORT int32_t QX_JCL_EF02(D r1, D r2, D rm, W dmin, W dmax) {
  return tarvik::CCT_RADII_LIMITS_IN(*r1, *r2, *rm, *dmin, *dmax);
}

// ---- clothoid pairs through an intermediate radius ----------------------

TARVIK_EXPORT int32_t QX_JCL_A5(D x1, D y1, D r1, D x2, D y2, D r2, D l, D rm, I side, W a1, W a2,
                                W a3, W a4, W a5, W a6, W a7, W b1, W b2, W b3, W b4, W b5, W b6,
                                W b7) {
  // One length and the radius between the clothoids are given, and the second length is not an
  // input. When both lengths are known, QX_JCL_A4 takes them and no rm.
  return tarvik::CCT_VIA_RADIUS(*x1, *y1, *r1, *x2, *y2, *r2, *l, *rm, *side, *a1, *a2, *a3, *a4,
                                *a5, *a6, *a7, *b1, *b2, *b3, *b4, *b5, *b6, *b7);
}

// Here as in the rest of the family, an entry whose name begins with E after the prefix leads to
// an _IN routine and its A partner to the one without that suffix. The parameters of this pair
// match one for one.
TARVIK_EXPORT int32_t QX_JCL_E5(D x1, D y1, D r1, D x2, D y2, D r2, D l, D rm, I side, W a1, W a2,
                                W a3, W a4, W a5, W a6, W a7, W b1, W b2, W b3, W b4, W b5, W b6,
                                W b7) {
  return tarvik::CCT_VIA_RADIUS_IN(*x1, *y1, *r1, *x2, *y2, *r2, *l, *rm, *side, *a1, *a2, *a3, *a4,
                                   *a5, *a6, *a7, *b1, *b2, *b3, *b4, *b5, *b6, *b7);
}

// l and rm keep the places they have in QX_JCL_A5, and the circles are not exchanged here. The
// reversed treatment lies wholly in the routine called.
TARVIK_EXPORT int32_t QX_JCL_A6(D x1, D y1, D r1, D x2, D y2, D r2, D l, D rm, I side, W a1, W a2,
                                W a3, W a4, W a5, W a6, W a7, W b1, W b2, W b3, W b4, W b5, W b6,
                                W b7) {
  return tarvik::CCT_VIA_RADIUS_REV(*x1, *y1, *r1, *x2, *y2, *r2, *l, *rm, *side, *a1, *a2, *a3,
                                    *a4, *a5, *a6, *a7, *b1, *b2, *b3, *b4, *b5, *b6, *b7);
}

// Combines the _IN case of QX_JCL_E5 with the _REV case of QX_JCL_A6. No flag selects among these
// four; the entry does, and side is a further choice within each.
TARVIK_EXPORT int32_t QX_JCL_E6(D x1, D y1, D r1, D x2, D y2, D r2, D l, D rm, I side, W a1, W a2,
                                W a3, W a4, W a5, W a6, W a7, W b1, W b2, W b3, W b4, W b5, W b6,
                                W b7) {
  return tarvik::CCT_VIA_RADIUS_IN_REV(*x1, *y1, *r1, *x2, *y2, *r2, *l, *rm, *side, *a1, *a2, *a3,
                                       *a4, *a5, *a6, *a7, *b1, *b2, *b3, *b4, *b5, *b6, *b7);
}

// The seventh and eighth inputs are l1 and l2 here but l and rm in QX_JCL_A5. Both lists consist
// of the same types, so a call with the wrong pair compiles and a radius would be taken for a
// length.
TARVIK_EXPORT int32_t QX_JCL_A4(D x1, D y1, D r1, D x2, D y2, D r2, D l1, D l2, I side, W a1, W a2,
                                W a3, W a4, W a5, W a6, W a7, W b1, W b2, W b3, W b4, W b5, W b6,
                                W b7) {
  return tarvik::CCT_TWO_CLOTHOIDS(*x1, *y1, *r1, *x2, *y2, *r2, *l1, *l2, *side, *a1, *a2, *a3,
                                   *a4, *a5, *a6, *a7, *b1, *b2, *b3, *b4, *b5, *b6, *b7);
}

// Uses the places of QX_JCL_A4 for both lengths, so the same mix-up is possible with QX_JCL_E5,
// which expects rm in eighth place.
TARVIK_EXPORT int32_t QX_JCL_E4(D x1, D y1, D r1, D x2, D y2, D r2, D l1, D l2, I side, W a1, W a2,
                                W a3, W a4, W a5, W a6, W a7, W b1, W b2, W b3, W b4, W b5, W b6,
                                W b7) {
  return tarvik::CCT_TWO_CLOTHOIDS_IN(*x1, *y1, *r1, *x2, *y2, *r2, *l1, *l2, *side, *a1, *a2, *a3,
                                      *a4, *a5, *a6, *a7, *b1, *b2, *b3, *b4, *b5, *b6, *b7);
}

// ---- clothoid - arc - clothoid and clothoid - arc routes ----------------

TARVIK_EXPORT int32_t QX_JCL_A8(D x1, D y1, D r1, D x2, D y2, D r2, D l1, D l2, D rm, I side, W a1,
                                W a2, W a3, W a4, W a5, W a6, W a7, W xa, W ya, W xb, W yb, W ra,
                                W la, W b1, W b2, W b3, W b4, W b5, W b6, W b7) {
  // With l1, l2 and rm all given, an arc has to fill what the clothoids leave open. Its six
  // values, xa to la, stand between the two clothoid blocks, so b1 is the fourteenth output.
  return tarvik::CCT_ARC_BETWEEN(*x1, *y1, *r1, *x2, *y2, *r2, *l1, *l2, *rm, *side, *a1, *a2, *a3,
                                 *a4, *a5, *a6, *a7, *xa, *ya, *xb, *yb, *ra, *la, *b1, *b2, *b3,
                                 *b4, *b5, *b6, *b7);
}

// The arc values keep the places they have in QX_JCL_A8, so code that stores the results can serve
// both entries. Change the two lists together.
TARVIK_EXPORT int32_t QX_JCL_E8(D x1, D y1, D r1, D x2, D y2, D r2, D l1, D l2, D rm, I side, W a1,
                                W a2, W a3, W a4, W a5, W a6, W a7, W xa, W ya, W xb, W yb, W ra,
                                W la, W b1, W b2, W b3, W b4, W b5, W b6, W b7) {
  return tarvik::CCT_ARC_BETWEEN_IN(*x1, *y1, *r1, *x2, *y2, *r2, *l1, *l2, *rm, *side, *a1, *a2,
                                    *a3, *a4, *a5, *a6, *a7, *xa, *ya, *xb, *yb, *ra, *la, *b1, *b2,
                                    *b3, *b4, *b5, *b6, *b7);
}

// Only one clothoid is involved, so there is one length and no b block. Two further outputs, tx
// and ty, follow la.
TARVIK_EXPORT int32_t QX_JCL_A80(D x1, D y1, D r1, D x2, D y2, D r2, D l, D rm, I side, W a1, W a2,
                                 W a3, W a4, W a5, W a6, W a7, W xa, W ya, W xb, W yb, W ra, W la,
                                 W tx, W ty) {
  return tarvik::CCT_CLOTHOID_ARC(*x1, *y1, *r1, *x2, *y2, *r2, *l, *rm, *side, *a1, *a2, *a3, *a4,
                                  *a5, *a6, *a7, *xa, *ya, *xb, *yb, *ra, *la, *tx, *ty);
}

// Has tx and ty at the end like QX_JCL_A80, whereas QX_JCL_E81 stops at la.
TARVIK_EXPORT int32_t QX_JCL_E80(D x1, D y1, D r1, D x2, D y2, D r2, D l, D rm, I side, W a1, W a2,
                                 W a3, W a4, W a5, W a6, W a7, W xa, W ya, W xb, W yb, W ra, W la,
                                 W tx, W ty) {
  return tarvik::CCT_CLOTHOID_ARC_IN(*x1, *y1, *r1, *x2, *y2, *r2, *l, *rm, *side, *a1, *a2, *a3,
                                     *a4, *a5, *a6, *a7, *xa, *ya, *xb, *yb, *ra, *la, *tx, *ty);
}

// Matches QX_JCL_A80 up to la but has no tx and ty, so the two cannot be called through one
// function pointer type. The clothoid's seven values still come before the arc's six, whichever
// the route runs through first.
TARVIK_EXPORT int32_t QX_JCL_A81(D x1, D y1, D r1, D x2, D y2, D r2, D l, D rm, I side, W a1, W a2,
                                 W a3, W a4, W a5, W a6, W a7, W xa, W ya, W xb, W yb, W ra, W la) {
  return tarvik::CCT_ARC_CLOTHOID(*x1, *y1, *r1, *x2, *y2, *r2, *l, *rm, *side, *a1, *a2, *a3, *a4,
                                  *a5, *a6, *a7, *xa, *ya, *xb, *yb, *ra, *la);
}

// Shares its parameter types with QX_JCL_A81, so one function pointer type fits both.
TARVIK_EXPORT int32_t QX_JCL_E81(D x1, D y1, D r1, D x2, D y2, D r2, D l, D rm, I side, W a1, W a2,
                                 W a3, W a4, W a5, W a6, W a7, W xa, W ya, W xb, W yb, W ra, W la) {
  return tarvik::CCT_ARC_CLOTHOID_IN(*x1, *y1, *r1, *x2, *y2, *r2, *l, *rm, *side, *a1, *a2, *a3,
                                     *a4, *a5, *a6, *a7, *xa, *ya, *xb, *yb, *ra, *la);
}

// ---- length windows, ratios and leaving points of U and S connections ---

TARVIK_EXPORT int32_t QX_JCL_UF0(D x1, D y1, D r1, D x2, D y2, D r2, D t, I side, W xa, W ya, W xb,
                                 W yb, W l1min, W l1max, W xc, W yc, W xd, W yd, W l2min, W l2max,
                                 W qmin, W qmax) {
  // One call returns a range for each of the two lengths and one for their ratio. The ranges do
  // not follow each other directly: xc, yc, xd and yd stand between l1max and l2min.
  return tarvik::SUC_U_ALL(*x1, *y1, *r1, *x2, *y2, *r2, *t, *side, *xa, *ya, *xb, *yb, *l1min,
                           *l1max, *xc, *yc, *xd, *yd, *l2min, *l2max, *qmin, *qmax);
}

// Has the layout of QX_JCL_UF0. A range obtained here applies to S connections only, so take the
// window from the entry with the same letter as the connection to be built.
TARVIK_EXPORT int32_t QX_JCL_SF0(D x1, D y1, D r1, D x2, D y2, D r2, D t, I side, W xa, W ya, W xb,
                                 W yb, W l1min, W l1max, W xc, W yc, W xd, W yd, W l2min, W l2max,
                                 W qmin, W qmax) {
  return tarvik::SUC_S_ALL(*x1, *y1, *r1, *x2, *y2, *r2, *t, *side, *xa, *ya, *xb, *yb, *l1min,
                           *l1max, *xc, *yc, *xd, *yd, *l2min, *l2max, *qmin, *qmax);
}

// The ratio q goes in instead of a length, and both lengths come out as e1l and e2l. There is no
// t, and the e2 block follows the e1 block directly.
TARVIK_EXPORT int32_t QX_JCL_U3(D x1, D y1, D r1, D x2, D y2, D r2, D q, I side, W e1r1, W e1r2,
                                W e1l, W e1x, W e1y, W e1dx, W e1dy, W e2r1, W e2r2, W e2l, W e2x,
                                W e2y, W e2dx, W e2dy) {
  return tarvik::SUC_U3(*x1, *y1, *r1, *x2, *y2, *r2, *q, *side, *e1r1, *e1r2, *e1l, *e1x, *e1y,
                        *e1dx, *e1dy, *e2r1, *e2r2, *e2l, *e2x, *e2y, *e2dx, *e2dy);
}

// q alone does not fix the lengths: 80 with 40 and 60 with 30 both have the ratio 2. The circles
// have to supply the scale, which is why the lengths are results here.
TARVIK_EXPORT int32_t QX_JCL_S3(D x1, D y1, D r1, D x2, D y2, D r2, D q, I side, W e1r1, W e1r2,
                                W e1l, W e1x, W e1y, W e1dx, W e1dy, W e2r1, W e2r2, W e2l, W e2x,
                                W e2y, W e2dx, W e2dy) {
  return tarvik::SUC_S3(*x1, *y1, *r1, *x2, *y2, *r2, *q, *side, *e1r1, *e1r2, *e1l, *e1x, *e1y,
                        *e1dx, *e1dy, *e2r1, *e2r2, *e2l, *e2x, *e2y, *e2dx, *e2dy);
}

// The point px, py takes the place of a given length or ratio: neither l1, l2 nor q is an input. t
// is given as well, so xe1, ye1 and xs2, ys2 are returned between the clothoid blocks.
TARVIK_EXPORT int32_t QX_JCL_U7(D x1, D y1, D r1, D x2, D y2, D r2, D px, D py, D t, I side, W e1r1,
                                W e1r2, W e1l, W e1x, W e1y, W e1dx, W e1dy, W xe1, W ye1, W xs2,
                                W ys2, W e2r1, W e2r2, W e2l, W e2x, W e2y, W e2dx, W e2dy) {
  return tarvik::SUC_U_THROUGH(*x1, *y1, *r1, *x2, *y2, *r2, *px, *py, *t, *side, *e1r1, *e1r2,
                               *e1l, *e1x, *e1y, *e1dx, *e1dy, *xe1, *ye1, *xs2, *ys2, *e2r1, *e2r2,
                               *e2l, *e2x, *e2y, *e2dx, *e2dy);
}

// The outputs have the order of QX_JCL_S6: e1 block, xe1, ye1, xs2, ys2, e2 block. Results of both
// entries can be stored by the same code.
TARVIK_EXPORT int32_t QX_JCL_S7(D x1, D y1, D r1, D x2, D y2, D r2, D px, D py, D t, I side, W e1r1,
                                W e1r2, W e1l, W e1x, W e1y, W e1dx, W e1dy, W xe1, W ye1, W xs2,
                                W ys2, W e2r1, W e2r2, W e2l, W e2x, W e2y, W e2dx, W e2dy) {
  return tarvik::SUC_S_THROUGH(*x1, *y1, *r1, *x2, *y2, *r2, *px, *py, *t, *side, *e1r1, *e1r2,
                               *e1l, *e1x, *e1y, *e1dx, *e1dy, *xe1, *ye1, *xs2, *ys2, *e2r1, *e2r2,
                               *e2l, *e2x, *e2y, *e2dx, *e2dy);
}

// ---- connection by a length ratio and its window ------------------------

TARVIK_EXPORT int32_t QX_JCL_A7(D x1, D y1, D r1, D x2, D y2, D r2, D q, D rm, I side, W e1r1,
                                W e1r2, W e1l, W e1x, W e1y, W e1dx, W e1dy, W e2r1, W e2r2, W e2l,
                                W e2x, W e2y, W e2dx, W e2dy) {
  // q stands seventh, where QX_JCL_A5 has its length l, and rm stays eighth. A length of 60 passed
  // here by mistake would be read as a ratio of 60.
  return tarvik::CCT_VIA_RADIUS_RATIO(*x1, *y1, *r1, *x2, *y2, *r2, *q, *rm, *side, *e1r1, *e1r2,
                                      *e1l, *e1x, *e1y, *e1dx, *e1dy, *e2r1, *e2r2, *e2l, *e2x,
                                      *e2y, *e2dx, *e2dy);
}

// The ratio window that goes with this entry comes from QX_JCL_EF03, not from QX_JCL_AF03.
TARVIK_EXPORT int32_t QX_JCL_E7(D x1, D y1, D r1, D x2, D y2, D r2, D q, D rm, I side, W e1r1,
                                W e1r2, W e1l, W e1x, W e1y, W e1dx, W e1dy, W e2r1, W e2r2, W e2l,
                                W e2x, W e2y, W e2dx, W e2dy) {
  return tarvik::CCT_VIA_RADIUS_RATIO_IN(*x1, *y1, *r1, *x2, *y2, *r2, *q, *rm, *side, *e1r1, *e1r2,
                                         *e1l, *e1x, *e1y, *e1dx, *e1dy, *e2r1, *e2r2, *e2l, *e2x,
                                         *e2y, *e2dx, *e2dy);
}

// The window holds for one fixed rm, so it must be asked for again when rm changes. Its ends are
// labelled a and b, not minimum and maximum, and nothing here puts them in order. Note that the
// second length is returned as l2b, l2a, the reverse of l1a, l1b.
TARVIK_EXPORT int32_t QX_JCL_AF03(D x1, D y1, D r1, D x2, D y2, D r2, D rm, W qa, W qb, W l1a,
                                  W l1b, W l2b, W l2a) {
  return tarvik::CCT_AUX_LIMITS(*x1, *y1, *r1, *x2, *y2, *r2, *rm, *qa, *qb, *l1a, *l1b, *l2b,
                                *l2a);
}

// Keeps the reversed order l2b, l2a of QX_JCL_AF03, as the summary values of QX_JCL_AF04 and
// QX_JCL_EF04 do with l2bmin, l2amax.
TARVIK_EXPORT int32_t QX_JCL_EF03(D x1, D y1, D r1, D x2, D y2, D r2, D rm, W qa, W qb, W l1a,
                                  W l1b, W l2b, W l2a) {
  return tarvik::CCT_AUX_LIMITS_IN(*x1, *y1, *r1, *x2, *y2, *r2, *rm, *qa, *qb, *l1a, *l1b, *l2b,
                                   *l2a);
}

// ---- tables and ranges of intermediate radii ----------------------------

TARVIK_EXPORT int32_t QX_JCL_EF01(D x1, D y1, D r1, D x2, D y2, D r2, W rmmin, W rmmax) {
  // Gives the range of rm for the E entries, where QX_JCL_AF01 gives it for the A entries.
  return tarvik::CCT_LIMITS_IN(*x1, *y1, *r1, *x2, *y2, *r2, *rmmin, *rmmax);
}

// table is passed on as a pointer, while the other W arguments are dereferenced: it is an array.
// It comes without a capacity, so the caller must provide room for all that the routine writes.
TARVIK_EXPORT int32_t QX_JCL_AF04(D x1, D y1, D r1, D x2, D y2, D r2, D rma, D rmb, W table,
                                  W l1amin, W l1bmax, W l2bmin, W l2amax) {
  return tarvik::CCT_AUX_TABLE(*x1, *y1, *r1, *x2, *y2, *r2, *rma, *rmb, table, *l1amin, *l1bmax,
                               *l2bmin, *l2amax);
}

// Returns two values more than QX_JCL_AF04, rmlo and rmhi at the end of the list, so the two
// entries need different prototypes although they agree up to l2amax.
TARVIK_EXPORT int32_t QX_JCL_EF04(D x1, D y1, D r1, D x2, D y2, D r2, D rma, D rmb, W table,
                                  W l1amin, W l1bmax, W l2bmin, W l2amax, W rmlo, W rmhi) {
  return tarvik::CCT_AUX_TABLE_IN(*x1, *y1, *r1, *x2, *y2, *r2, *rma, *rmb, table, *l1amin, *l1bmax,
                                  *l2bmin, *l2amax, *rmlo, *rmhi);
}

// rma and rmb are W here, so the range handed in may be changed by the call. Pass copies if the
// same range is to be used again.
TARVIK_EXPORT int32_t QX_JCL_AF05(D x1, D y1, D r1, D x2, D y2, D r2, W rma, W rmb, D l, W l2bx,
                                  W l2ax) {
  return tarvik::CCT_AUX_ITERATE(*x1, *y1, *r1, *x2, *y2, *r2, *rma, *rmb, *l, *l2bx, *l2ax);
}

// Shares its argument list with QX_JCL_AF05, including the writable rma and rmb. When both are
// called for one range, set the two variables anew in between.
TARVIK_EXPORT int32_t QX_JCL_AF06(D x1, D y1, D r1, D x2, D y2, D r2, W rma, W rmb, D l, W l2bx,
                                  W l2ax) {
  return tarvik::CCT_AUX_ITERATE_REV(*x1, *y1, *r1, *x2, *y2, *r2, *rma, *rmb, *l, *l2bx, *l2ax);
}

// Here rma and rmb are read-only, unlike in QX_JCL_AF05, so one pair of variables can serve this
// entry and QX_JCL_EF06 in turn.
TARVIK_EXPORT int32_t QX_JCL_EF05(D x1, D y1, D r1, D x2, D y2, D r2, D rma, D rmb, D l, W l2min,
                                  W l2max) {
  return tarvik::CCT_AUX_ITERATE_IN(*x1, *y1, *r1, *x2, *y2, *r2, *rma, *rmb, *l, *l2min, *l2max);
}

TARVIK_EXPORT int32_t QX_JCL_EF06(D x1, D y1, D r1, D x2, D y2, D r2, D rma, D rmb, D l, W l2min,
                                  W l2max) {
  // No check is made that rma lies below rmb; the two go on in the order the caller gave them.
  return tarvik::CCT_AUX_ITERATE_IN_REV(*x1, *y1, *r1, *x2, *y2, *r2, *rma, *rmb, *l, *l2min,
                                        *l2max);
}

// ---- clothoids fitted between two points --------------------------------

TARVIK_EXPORT int32_t QX_JCL_A9(D r1, D x1, D y1, D r2, D x2, D y2, I t, D l, W lmax, W xc1, W yc1,
                                W xc2, W yc2, W er1, W er2, W el, W ex, W ey, W edx, W edy) {
  // The radius comes before the coordinates here: r1, x1, y1, not x1, y1, r1 as in QX_JCL_A1. All
  // are doubles, so the wrong order compiles. t is an integer as in QX_JCL_A2, not the double t of
  // QX_JCL_U4.
  return tarvik::CCT_CIRCLE_CLOTHOID_SIDE(*r1, *x1, *y1, *r2, *x2, *y2, *t, *l, *lmax, *xc1, *yc1,
                                          *xc2, *yc2, *er1, *er2, *el, *ex, *ey, *edx, *edy);
}

// dx, dy and v are inputs, while edx and edy, so alike in name, are results. No radius goes in:
// er1 and er2 are part of the returned block.
TARVIK_EXPORT int32_t QX_JCL_A11(D x1, D y1, D x2, D y2, D dx, D dy, D v, W er1, W er2, W el, W ex,
                                 W ey, W edx, W edy) {
  return tarvik::CCT_AUX_SEARCH(*x1, *y1, *x2, *y2, *dx, *dy, *v, *er1, *er2, *el, *ex, *ey, *edx,
                                *edy);
}

// ---- lists of clothoid-arc solutions ------------------------------------

TARVIK_EXPORT int32_t QX_JCL_A83(D x1, D y1, D r1, D x2, D y2, D r2, D l, W rm, W list, int32_t* n,
                                 I cap) {
  // cap limits what may be stored in list, so a negative value is refused before any other
  // argument is read. Zero passes and leaves the routine with no room. The constant is written
  // with its full scope because this file has no using directive for tarvik::api.
  if (*cap < 0) return tarvik::api::kArgumentError;
  // list goes on as a plain pointer, bounded by cap, and n is writable for the count. rm is a W
  // too, so the caller's radius may be changed.
  return tarvik::CCT_SOLUTION_LIST(*x1, *y1, *r1, *x2, *y2, *r2, *l, *rm, list, *n, *cap);
}

// ---- U and S connections with both clothoid lengths given ---------------

TARVIK_EXPORT int32_t QX_JCL_UF1(D r1, D r2, D l1, D l2, D t, W d) {
  // Neither centres nor side go in, so d cannot depend on where the circles lie. It follows from
  // the radii, the two lengths and t.
  return tarvik::SUC_U_LIMIT1(*r1, *r2, *l1, *l2, *t, *d);
}

// The inputs are grouped by kind, r1, r2, l1, l2, while QX_JCL_S6 puts each length after its own
// circle. Do not carry the order over from one to the other.
TARVIK_EXPORT int32_t QX_JCL_SF1(D r1, D r2, D l1, D l2, D t, W d) {
  return tarvik::SUC_S_LIMIT1(*r1, *r2, *l1, *l2, *t, *d);
}

TARVIK_EXPORT int32_t QX_JCL_U6(D x1, D y1, D r1, D l1, D x2, D y2, D r2, D l2, I side, W e1r1,
                                W e1r2, W e1l, W e1x, W e1y, W e1dx, W e1dy, W xe1, W ye1, W xs2,
                                W ys2, W e2r1, W e2r2, W e2l, W e2x, W e2y, W e2dx, W e2dy) {
  // With both lengths given, the straight is what remains to be found, so t is not an input. Its
  // ends are xe1, ye1 and xs2, ys2, and its length follows from them: from (10, 0) to (13, 4) it
  // is 5.
  return tarvik::SUC_U6(*x1, *y1, *r1, *l1, *x2, *y2, *r2, *l2, *side, *e1r1, *e1r2, *e1l, *e1x,
                        *e1y, *e1dx, *e1dy, *xe1, *ye1, *xs2, *ys2, *e2r1, *e2r2, *e2l, *e2x, *e2y,
                        *e2dx, *e2dy);
}

// Each length stands directly after the radius of its circle: r1, l1, then x2, y2, r2, l2.
// QX_JCL_S1 has the same order without l2, so an added or dropped length shifts what follows it.
TARVIK_EXPORT int32_t QX_JCL_S6(D x1, D y1, D r1, D l1, D x2, D y2, D r2, D l2, I side, W e1r1,
                                W e1r2, W e1l, W e1x, W e1y, W e1dx, W e1dy, W xe1, W ye1, W xs2,
                                W ys2, W e2r1, W e2r2, W e2l, W e2x, W e2y, W e2dx, W e2dy) {
  return tarvik::SUC_S6(*x1, *y1, *r1, *l1, *x2, *y2, *r2, *l2, *side, *e1r1, *e1r2, *e1l, *e1x,
                        *e1y, *e1dx, *e1dy, *xe1, *ye1, *xs2, *ys2, *e2r1, *e2r2, *e2l, *e2x, *e2y,
                        *e2dx, *e2dy);
}

// In spite of their matching names, l2short is an input and l2long a W that the call can fill. l1
// is fixed, so tmin and tmax hold for that length only.
TARVIK_EXPORT int32_t QX_JCL_UF2(D x1, D y1, D r1, D l1, D x2, D y2, D r2, D l2short, W l2long,
                                 W tmin, W tmax) {
  return tarvik::SUC_U_LENGTH_LIMITS(*x1, *y1, *r1, *l1, *x2, *y2, *r2, *l2short, *l2long, *tmin,
                                     *tmax);
}

// Needs the centres of both circles, unlike QX_JCL_SF1 and QX_JCL_SF3, which work from sizes
// alone.
TARVIK_EXPORT int32_t QX_JCL_SF2(D x1, D y1, D r1, D l1, D x2, D y2, D r2, D l2short, W l2long,
                                 W tmin, W tmax) {
  return tarvik::SUC_S_LENGTH_LIMITS(*x1, *y1, *r1, *l1, *x2, *y2, *r2, *l2short, *l2long, *tmin,
                                     *tmax);
}

// No clothoid length goes in: the limits are for given radii and a given t. The lower limit comes
// first, unlike in QX_JCL_A1.
TARVIK_EXPORT int32_t QX_JCL_UF3(D r1, D r2, D t, W dmin, W dmax) {
  return tarvik::SUC_U_DIST_LIMITS(*r1, *r2, *t, *dmin, *dmax);
}

// Takes the same five arguments as QX_JCL_UF3, so only the name tells whether the limits are for S
// or U connections.
TARVIK_EXPORT int32_t QX_JCL_SF3(D r1, D r2, D t, W dmin, W dmax) {
  return tarvik::SUC_S_DIST_LIMITS(*r1, *r2, *t, *dmin, *dmax);
}

// ---- double U and S connections through an intermediate circle ----------

TARVIK_EXPORT int32_t QX_JCL_UU1(D x1, D y1, D r1, D x2, D y2, D r2, D l1, D l2, D rm, D l3, D l4,
                                 I side, W e1r1, W e1r2, W e1l, W e1x, W e1y, W e1dx, W e1dy,
                                 W e2r1, W e2r2, W e2l, W e2x, W e2y, W e2dx, W e2dy, W e3r1,
                                 W e3r2, W e3l, W e3x, W e3y, W e3dx, W e3dy, W e4r1, W e4r2, W e4l,
                                 W e4x, W e4y, W e4dx, W e4dy, W xa, W ya, W xb, W yb, W ra, W la) {
  // The four clothoid blocks take outputs 1 to 28, seven each, and the arc on the intermediate
  // circle comes last, as outputs 29 to 34. In QX_JCL_A8 the arc stands between the blocks
  // instead.
  return tarvik::SUC_UU(*x1, *y1, *r1, *x2, *y2, *r2, *l1, *l2, *rm, *l3, *l4, *side, *e1r1, *e1r2,
                        *e1l, *e1x, *e1y, *e1dx, *e1dy, *e2r1, *e2r2, *e2l, *e2x, *e2y, *e2dx,
                        *e2dy, *e3r1, *e3r2, *e3l, *e3x, *e3y, *e3dx, *e3dy, *e4r1, *e4r2, *e4l,
                        *e4x, *e4y, *e4dx, *e4dy, *xa, *ya, *xb, *yb, *ra, *la);
}

// The lengths are split round the intermediate radius: l1 and l2 before rm, l3 and l4 after it.
// Keep this order in step with QX_JCL_UU1, whose list is identical.
TARVIK_EXPORT int32_t QX_JCL_SS1(D x1, D y1, D r1, D x2, D y2, D r2, D l1, D l2, D rm, D l3, D l4,
                                 I side, W e1r1, W e1r2, W e1l, W e1x, W e1y, W e1dx, W e1dy,
                                 W e2r1, W e2r2, W e2l, W e2x, W e2y, W e2dx, W e2dy, W e3r1,
                                 W e3r2, W e3l, W e3x, W e3y, W e3dx, W e3dy, W e4r1, W e4r2, W e4l,
                                 W e4x, W e4y, W e4dx, W e4dy, W xa, W ya, W xb, W yb, W ra, W la) {
  return tarvik::SUC_SS(*x1, *y1, *r1, *x2, *y2, *r2, *l1, *l2, *rm, *l3, *l4, *side, *e1r1, *e1r2,
                        *e1l, *e1x, *e1y, *e1dx, *e1dy, *e2r1, *e2r2, *e2l, *e2x, *e2y, *e2dx,
                        *e2dy, *e3r1, *e3r2, *e3l, *e3x, *e3y, *e3dx, *e3dy, *e4r1, *e4r2, *e4l,
                        *e4x, *e4y, *e4dx, *e4dy, *xa, *ya, *xb, *yb, *ra, *la);
}

// Returns a lower and an upper limit for each of the four lengths that QX_JCL_UU1 takes. For the
// distance there is only dmax, with no lower limit beside it.
TARVIK_EXPORT int32_t QX_JCL_UUF2(D r1, D r2, D rm, W l1min, W l1max, W l2min, W l2max, W l3min,
                                  W l3max, W l4min, W l4max, W dmax) {
  return tarvik::SUC_UU_LIMIT(*r1, *r2, *rm, *l1min, *l1max, *l2min, *l2max, *l3min, *l3max, *l4min,
                              *l4max, *dmax);
}

// These limits come from the three radii alone. The centres first enter in QX_JCL_SS1, so lengths
// chosen inside the limits still need its return code checked.
TARVIK_EXPORT int32_t QX_JCL_SSF2(D r1, D r2, D rm, W l1min, W l1max, W l2min, W l2max, W l3min,
                                  W l3max, W l4min, W l4max, W dmax) {
  return tarvik::SUC_SS_LIMIT(*r1, *r2, *rm, *l1min, *l1max, *l2min, *l2max, *l3min, *l3max, *l4min,
                              *l4max, *dmax);
}
