// JCL family of the vertex curves and single transitions: circular arcs,
// symmetric clothoid pairs and clothoid-arc-clothoid curves at the vertex of
// two tangents; single clothoids from a straight into a circle (three of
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
  return tarvik::VTX_ARC_BY_RADIUS(*x1, *y1, *xv, *yv, *x2, *y2, *r, *xc, *yc, *t1x, *t1y, *t2x,
                                   *t2y, *lc);
}

TARVIK_EXPORT int32_t QX_JCL_C2(D x1, D y1, D xv, D yv, D x2, D y2, W r, W xc, W yc, W t1x, W t1y,
                                W t2x, W t2y, D lc) {
  return tarvik::VTX_ARC_BY_LENGTH(*x1, *y1, *xv, *yv, *x2, *y2, *r, *xc, *yc, *t1x, *t1y, *t2x,
                                   *t2y, *lc);
}

TARVIK_EXPORT int32_t QX_JCL_C3(D x1, D y1, D xv, D yv, D x2, D y2, W r, W xc, W yc, D t1x, D t1y,
                                W t2x, W t2y, W lc) {
  return tarvik::VTX_ARC_BY_START_POINT(*x1, *y1, *xv, *yv, *x2, *y2, *r, *xc, *yc, *t1x, *t1y,
                                        *t2x, *t2y, *lc);
}

TARVIK_EXPORT int32_t QX_JCL_C4(D x1, D y1, D xv, D yv, D x2, D y2, W r, W xc, W yc, W t1x, W t1y,
                                D t2x, D t2y, W lc) {
  return tarvik::VTX_ARC_BY_END_POINT(*x1, *y1, *xv, *yv, *x2, *y2, *r, *xc, *yc, *t1x, *t1y, *t2x,
                                      *t2y, *lc);
}

TARVIK_EXPORT int32_t QX_JCL_C2P(D x1, D y1, D xv, D yv, D x2, D y2, D lc, W r, W xc, W yc, W t1x,
                                 W t1y, W t2x, W t2y, W lcabs) {
  return tarvik::VTX_ARC_BY_SIGNED_LENGTH(*x1, *y1, *xv, *yv, *x2, *y2, *lc, *r, *xc, *yc, *t1x,
                                          *t1y, *t2x, *t2y, *lcabs);
}

TARVIK_EXPORT int32_t QX_JCL_C3P(D x1, D y1, D xv, D yv, D x2, D y2, W r, W xc, W yc, D px, D py,
                                 W ox, W oy, W lc) {
  return tarvik::VTX_ARC_BY_POINT_EITHER(*x1, *y1, *xv, *yv, *x2, *y2, *r, *xc, *yc, *px, *py, *ox,
                                         *oy, *lc);
}

TARVIK_EXPORT int32_t QX_JCL_C4P(D x1, D y1, D xv, D yv, D x2, D y2, W r, W xc, W yc, W ox, W oy,
                                 D px, D py, W lc) {
  return tarvik::VTX_ARC_BY_POINT_EITHER_B(*x1, *y1, *xv, *yv, *x2, *y2, *r, *xc, *yc, *ox, *oy,
                                           *px, *py, *lc);
}

// ---- symmetric clothoid pair at a vertex --------------------------------

TARVIK_EXPORT int32_t QX_JCL_B1(D x1, D y1, D xv, D yv, D x2, D y2, D r, W xc, W yc, W shift,
                                W apex, W e1r1, W e1r2, W e1l, W e1x, W e1y, W e1dx, W e1dy, W e2r1,
                                W e2r2, W e2l, W e2x, W e2y, W e2dx, W e2dy) {
  return tarvik::VTX_SPIRALS_BY_RADIUS(*x1, *y1, *xv, *yv, *x2, *y2, *r, *xc, *yc, *shift, *apex,
                                       *e1r1, *e1r2, *e1l, *e1x, *e1y, *e1dx, *e1dy, *e2r1, *e2r2,
                                       *e2l, *e2x, *e2y, *e2dx, *e2dy);
}

TARVIK_EXPORT int32_t QX_JCL_B2(D x1, D y1, D xv, D yv, D x2, D y2, D xt, D yt, W xc, W yc, W shift,
                                W apex, W e1r1, W e1r2, W e1l, W e1x, W e1y, W e1dx, W e1dy, W e2r1,
                                W e2r2, W e2l, W e2x, W e2y, W e2dx, W e2dy) {
  return tarvik::VTX_SPIRALS_BY_START(*x1, *y1, *xv, *yv, *x2, *y2, *xt, *yt, *xc, *yc, *shift,
                                      *apex, *e1r1, *e1r2, *e1l, *e1x, *e1y, *e1dx, *e1dy, *e2r1,
                                      *e2r2, *e2l, *e2x, *e2y, *e2dx, *e2dy);
}

TARVIK_EXPORT int32_t QX_JCL_B3(D x1, D y1, D xv, D yv, D x2, D y2, D xt, D yt, W xc, W yc, W shift,
                                W apex, W e1r1, W e1r2, W e1l, W e1x, W e1y, W e1dx, W e1dy, W e2r1,
                                W e2r2, W e2l, W e2x, W e2y, W e2dx, W e2dy) {
  return tarvik::VTX_SPIRALS_BY_END(*x1, *y1, *xv, *yv, *x2, *y2, *xt, *yt, *xc, *yc, *shift, *apex,
                                    *e1r1, *e1r2, *e1l, *e1x, *e1y, *e1dx, *e1dy, *e2r1, *e2r2,
                                    *e2l, *e2x, *e2y, *e2dx, *e2dy);
}

TARVIK_EXPORT int32_t QX_JCL_B4(D x1, D y1, D xv, D yv, D x2, D y2, D lt, W r, W xc, W yc, W shift,
                                W apex, W e1r1, W e1r2, W e1l, W e1x, W e1y, W e1dx, W e1dy, W e2r1,
                                W e2r2, W e2l, W e2x, W e2y, W e2dx, W e2dy) {
  return tarvik::VTX_SPIRALS_BY_LENGTH(*x1, *y1, *xv, *yv, *x2, *y2, *lt, *r, *xc, *yc, *shift,
                                       *apex, *e1r1, *e1r2, *e1l, *e1x, *e1y, *e1dx, *e1dy, *e2r1,
                                       *e2r2, *e2l, *e2x, *e2y, *e2dx, *e2dy);
}

// ---- clothoid-arc-clothoid at a vertex ----------------------------------

TARVIK_EXPORT int32_t QX_JCL_D1(D x1, D y1, D xv, D yv, D x2, D y2, D l1, D l2, W r, W xc, W yc,
                                W xa1, W ya1, W xa2, W ya2, W lc, W c1r1, W c1r2, W c1l, W c1x,
                                W c1y, W c1dx, W c1dy, W p1, W c2r1, W c2r2, W c2l, W c2x, W c2y,
                                W c2dx, W c2dy, W p2) {
  return tarvik::SAS_BY_LENGTHS(*x1, *y1, *xv, *yv, *x2, *y2, *l1, *l2, *r, *xc, *yc, *xa1, *ya1,
                                *xa2, *ya2, *lc, *c1r1, *c1r2, *c1l, *c1x, *c1y, *c1dx, *c1dy, *p1,
                                *c2r1, *c2r2, *c2l, *c2x, *c2y, *c2dx, *c2dy, *p2);
}

TARVIK_EXPORT int32_t QX_JCL_D1S(D x1, D y1, D xv, D yv, D x2, D y2, D l1, D l2, W r, W xc, W yc,
                                 W xa1, W ya1, W xa2, W ya2, W lc, W c1r1, W c1r2, W c1l, W c1x,
                                 W c1y, W c1dx, W c1dy, W p1, W c2r1, W c2r2, W c2l, W c2x, W c2y,
                                 W c2dx, W c2dy, W p2) {
  return tarvik::SAS_BY_LENGTHS_S(*x1, *y1, *xv, *yv, *x2, *y2, *l1, *l2, *r, *xc, *yc, *xa1, *ya1,
                                  *xa2, *ya2, *lc, *c1r1, *c1r2, *c1l, *c1x, *c1y, *c1dx, *c1dy,
                                  *p1, *c2r1, *c2r2, *c2l, *c2x, *c2y, *c2dx, *c2dy, *p2);
}

TARVIK_EXPORT int32_t QX_JCL_D1P(D x1, D y1, D xv, D yv, D x2, D y2, D l1, D l2, W r, W xc, W yc,
                                 W xa1, W ya1, W xa2, W ya2, W lc, W c1r1, W c1r2, W c1l, W c1x,
                                 W c1y, W c1dx, W c1dy, W p1, W c2r1, W c2r2, W c2l, W c2x, W c2y,
                                 W c2dx, W c2dy, W p2) {
  return tarvik::SAS_BY_LENGTHS_P(*x1, *y1, *xv, *yv, *x2, *y2, *l1, *l2, *r, *xc, *yc, *xa1, *ya1,
                                  *xa2, *ya2, *lc, *c1r1, *c1r2, *c1l, *c1x, *c1y, *c1dx, *c1dy,
                                  *p1, *c2r1, *c2r2, *c2l, *c2x, *c2y, *c2dx, *c2dy, *p2);
}

// ---- single transitions from a straight into a circle --------------------

TARVIK_EXPORT int32_t QX_JCL_R1(D x1, D y1, D x2, D y2, D xs, D ys, D l, D r, W xc, W yc, W xn,
                                W yn, W p, W k, W e_r1, W e_r2, W e_l, W e_x, W e_y, W e_dx,
                                W e_dy) {
  return tarvik::CLO_BY_LENGTH_RADIUS(*x1, *y1, *x2, *y2, *xs, *ys, *l, *r, *xc, *yc, *xn, *yn, *p,
                                      *k, *e_r1, *e_r2, *e_l, *e_x, *e_y, *e_dx, *e_dy);
}

TARVIK_EXPORT int32_t QX_JCL_R2(D x1, D y1, D x2, D y2, D xs, D ys, D r, W xc, W yc, W xn, W yn,
                                W p, W k, W e_r1, W e_r2, W e_l, W e_x, W e_y, W e_dx, W e_dy) {
  return tarvik::ELM_CLOTHOID_BY_RATIO(*x1, *y1, *x2, *y2, *xs, *ys, *r, *xc, *yc, *xn, *yn, *p, *k,
                                       *e_r1, *e_r2, *e_l, *e_x, *e_y, *e_dx, *e_dy);
}

TARVIK_EXPORT int32_t QX_JCL_R3(D x1, D y1, D x2, D y2, D xs, D ys, D ang, D r, W xc, W yc, W xn,
                                W yn, W p, W k, W e_r1, W e_r2, W e_l, W e_x, W e_y, W e_dx,
                                W e_dy) {
  return tarvik::TRN_BY_ANGLE(*x1, *y1, *x2, *y2, *xs, *ys, *ang, *r, *xc, *yc, *xn, *yn, *p, *k,
                              *e_r1, *e_r2, *e_l, *e_x, *e_y, *e_dx, *e_dy);
}

TARVIK_EXPORT int32_t QX_JCL_R4(D x1, D y1, D x2, D y2, D l, D r, D cx, D cy, W xn, W yn, W p, W k,
                                W e_r1, W e_r2, W e_l, W e_x, W e_y, W e_dx, W e_dy, W xq, W yq,
                                W xs, W ys) {
  return tarvik::TRN_CIRCLE_BY_LENGTH(*x1, *y1, *x2, *y2, *l, *r, *cx, *cy, *xn, *yn, *p, *k, *e_r1,
                                      *e_r2, *e_l, *e_x, *e_y, *e_dx, *e_dy, *xq, *yq, *xs, *ys);
}

TARVIK_EXPORT int32_t QX_JCL_R5(D x1, D y1, D x2, D y2, D r, D cx, D cy, W xn, W yn, W p, W k,
                                W e_r1, W e_r2, W e_l, W e_x, W e_y, W e_dx, W e_dy, W xq, W yq,
                                W xs, W ys) {
  return tarvik::SAS_SPIRAL_TO_POINT(*x1, *y1, *x2, *y2, *r, *cx, *cy, *xn, *yn, *p, *k, *e_r1,
                                     *e_r2, *e_l, *e_x, *e_y, *e_dx, *e_dy, *xq, *yq, *xs, *ys);
}

TARVIK_EXPORT int32_t QX_JCL_R6(D x1, D y1, D x2, D y2, D ang, D r, D cx, D cy, W xn, W yn, W p,
                                W k, W e_r1, W e_r2, W e_l, W e_x, W e_y, W e_dx, W e_dy, W xq,
                                W yq, W xs, W ys) {
  return tarvik::TRN_CIRCLE_BY_ANGLE(*x1, *y1, *x2, *y2, *ang, *r, *cx, *cy, *xn, *yn, *p, *k,
                                     *e_r1, *e_r2, *e_l, *e_x, *e_y, *e_dx, *e_dy, *xq, *yq, *xs,
                                     *ys);
}

TARVIK_EXPORT int32_t QX_JCL_R8(D cx, D cy, D r, D x1, D y1, D x2, D y2, W xn, W yn, W p, W k,
                                W e_r1, W e_r2, W e_l, W e_x, W e_y, W e_dx, W e_dy, W xq, W yq,
                                W xs, W ys) {
  return tarvik::TRN_CENTRE_BY_SHIFT(*cx, *cy, *r, *x1, *y1, *x2, *y2, *xn, *yn, *p, *k, *e_r1,
                                     *e_r2, *e_l, *e_x, *e_y, *e_dx, *e_dy, *xq, *yq, *xs, *ys);
}

TARVIK_EXPORT int32_t QX_JCL_R9(D cx, D cy, D r, D x1, D y1, D x2, D y2, D ang, W xn, W yn, W p,
                                W k, W e_r1, W e_r2, W e_l, W e_x, W e_y, W e_dx, W e_dy, W xq,
                                W yq, W xs, W ys) {
  return tarvik::TRN_CENTRE_BY_ANGLE(*cx, *cy, *r, *x1, *y1, *x2, *y2, *ang, *xn, *yn, *p, *k,
                                     *e_r1, *e_r2, *e_l, *e_x, *e_y, *e_dx, *e_dy, *xq, *yq, *xs,
                                     *ys);
}

TARVIK_EXPORT int32_t QX_JCL_R10(D cx, D cy, D l, D r, D x1, D y1, D x2, D y2, W xn, W yn, W p, W k,
                                 W e_r1, W e_r2, W e_l, W e_x, W e_y, W e_dx, W e_dy, W xq, W yq,
                                 W xs, W ys) {
  return tarvik::ELM_CLOTHOID_AT_RADIUS(*cx, *cy, *l, *r, *x1, *y1, *x2, *y2, *xn, *yn, *p, *k,
                                        *e_r1, *e_r2, *e_l, *e_x, *e_y, *e_dx, *e_dy, *xq, *yq, *xs,
                                        *ys);
}

TARVIK_EXPORT int32_t QX_JCL_R13(D x1, D y1, D x2, D y2, D r, D cx, D cy, W xn, W yn, W p, W k,
                                 W e_r1, W e_r2, W e_l, W e_x, W e_y, W e_dx, W e_dy) {
  return tarvik::TRN_CIRCLE_BY_CLEARANCE(*x1, *y1, *x2, *y2, *r, *cx, *cy, *xn, *yn, *p, *k, *e_r1,
                                         *e_r2, *e_l, *e_x, *e_y, *e_dx, *e_dy);
}
