/* Calls the entry points through the public header from C. */
#include <math.h>
#include <stdio.h>

#include "tarvik.h"

static int failures = 0;

#define CHECK(cond)                                                            \
  do {                                                                         \
    if (!(cond)) {                                                             \
      fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #cond); \
      ++failures;                                                              \
    }                                                                          \
  } while (0)

int main(void) {
  /* Angle units: 180 degrees is pi within rounding, and back. */
  double a = 180.0;
  double r = QX_FM_GRRD(&a);
  CHECK(fabs(r - 3.14159265358979) < 1e-13);
  CHECK(fabs(QX_FM_RDGR(&r) - 180.0) < 1e-12);

  /* Open rectangle test: inside, and on the border (outside). */
  double x = 1.0, y = 1.0, x0 = 0.0, y0 = 0.0, x1 = 2.0, y1 = 2.0;
  CHECK(QX_MM_KA4(&x, &y, &x0, &y0, &x1, &y1) == 1);
  x = 2.0;
  CHECK(QX_MM_KA4(&x, &y, &x0, &y0, &x1, &y1) == 0);

  /* Neighbours of a square split along its diagonal into two clockwise
   * triangles: points 1 (0,0), 2 (0,1), 3 (1,1), 4 (1,0); triangles
   * (1,2,3) and (1,3,4) share the diagonal 1-3 in opposite directions. */
  int32_t t[6] = {1, 2, 3, 1, 3, 4};
  int32_t nb[6] = {9, 9, 9, 9, 9, 9};
  int32_t nt = 2;
  CHECK(QX_J_TS2(t, &nt, nb) == 0);
  CHECK(nb[0] == 0 && nb[1] == 2 && nb[2] == 0);
  CHECK(nb[3] == 0 && nb[4] == 0 && nb[5] == 1);

  /* The affine map of three pairs moved by (1, 2) moves a fourth point by
   * (1, 2); collinear sources are refused. */
  {
    double p[6] = {0, 0, 4, 0, 0, 3}, q[6] = {1, 2, 5, 2, 1, 5}, px = 3, py = 7, X = 0, Y = 0;
    CHECK(QX_J_AFFTR(&p[0], &p[1], &p[2], &p[3], &p[4], &p[5], &px, &py, &q[0], &q[1], &q[2], &q[3],
                     &q[4], &q[5], &X, &Y) == 0);
    CHECK(fabs(X - 4.0) < 1e-12 && fabs(Y - 9.0) < 1e-12);
    CHECK(QX_J_AFFTR(&p[0], &p[1], &p[2], &p[3], &p[0], &p[1], &px, &py, &q[0], &q[1], &q[2], &q[3],
                     &q[4], &q[5], &X, &Y) == 1);
    CHECK(QX_ARGUMENT_ERROR == INT32_MIN);
  }

  /* Band split of a triangle that one level crosses: two bands. */
  {
    double tx1 = 0, ty1 = 0, tz1 = 0, tx2 = 0, ty2 = 10, tz2 = 10, tx3 = 10, ty3 = 0, tz3 = 20;
    double lev = 5.0, pts[3 * 8];
    int32_t nlev = 1, npts = 0, pmax = 8, l[16], nl = 0, lmax = 16, parts[4], nparts = 0, pcap = 2;
    CHECK(QX_ISO_TR2(&tx1, &ty1, &tz1, &tx2, &ty2, &tz2, &tx3, &ty3, &tz3, &lev, &nlev, pts, &npts,
                     &pmax, l, &nl, &lmax, parts, &nparts, &pcap) == 0);
    CHECK(npts == 5 && nl == 10 && nparts == 2);
    nlev = -1;
    CHECK(QX_ISO_TR2(&tx1, &ty1, &tz1, &tx2, &ty2, &tz2, &tx3, &ty3, &tz3, &lev, &nlev, pts, &npts,
                     &pmax, l, &nl, &lmax, parts, &nparts, &pcap) == QX_ARGUMENT_ERROR);
  }

  /* The arc of radius 50 at a right-angled clockwise vertex: centre
   * (50, -50), tangent points (50, 0) and (100, -50). */
  {
    double ax = 0, ay = 0, vx = 100, vy = 0, bx = 100, by = -100, r = 50;
    double cx = 0, cy = 0, t1x = 0, t1y = 0, t2x = 0, t2y = 0, lc = 0;
    CHECK(QX_JCL_C1(&ax, &ay, &vx, &vy, &bx, &by, &r, &cx, &cy, &t1x, &t1y, &t2x, &t2y, &lc) == 0);
    CHECK(fabs(cx - 50.0) < 1e-9 && fabs(cy + 50.0) < 1e-9 && fabs(t2y + 50.0) < 1e-9);
  }

  /* A point of an alignment element: the clothoid from a straight into
   * radius 100 ends near (49.7, 4.15). */
  {
    double r1 = -1e20, r2 = 100.0, len = 50.0, ex = 0.0, ey = 0.0, dx = 1.0, dy = 0.0, d = 0.0;
    double s = 50.0, px = 0.0, py = 0.0;
    CHECK(QX_JCL_F3(&r1, &r2, &len, &ex, &ey, &dx, &dy, &d, &s, &px, &py) == 0);
    CHECK(fabs(px - 49.7) < 0.05 && fabs(py - 4.15) < 0.05);
  }

  printf("%d passed, %d failed\n", failures == 0 ? 1 : 0, failures == 0 ? 0 : 1);
  return failures == 0 ? 0 : 1;
}
