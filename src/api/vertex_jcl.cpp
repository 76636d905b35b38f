// JCL family of the vertex curves: circular arcs, symmetric clothoid pairs
// and clothoid-arc-clothoid curves at the vertex of two tangents.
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
