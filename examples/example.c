/* A small tour of the Tarvik entry points, called through the public header. */
#include <stdio.h>

#include "tarvik.h"

/* Prints the contour lines of one level over a TIN: points pts[3, *] (x, y, z),
 * clockwise triangles tri[3, nt] and their neighbours nb[3, nt]. */
static void print_contours(const double* pts, int32_t* tri, const int32_t* nb, int32_t nt,
                           double level) {
  enum { CAP = 256 };
  double out[2 * CAP];
  const int32_t ld = 3, ix = 1, iy = 2, iz = 3, cap = CAP;
  const double eps = 0.001; /* vertices within eps of the level count as below it */
  const int32_t count = QX_ISO_2SD(pts, &ld, &ix, &iy, &iz, &level, &eps, tri, nb, &nt, out, &cap);
  if (count < 0) {
    printf("level %g: more than %d output pairs\n", level, CAP);
    return;
  }
  /* Each line: a header (kind, n) and n points; the end pair closes the stream. */
  for (int32_t k = 0; k < count && out[2 * k] != -999999999.0;) {
    const int32_t n = (int32_t)out[2 * k + 1];
    printf("level %g: %s line of %d points:", level,
           out[2 * k] == -999999998.0 ? "closed" : "open", n);
    for (int32_t p = 1; p <= n; ++p) printf(" (%g, %g)", out[2 * (k + p)], out[2 * (k + p) + 1]);
    printf("\n");
    k += n + 1;
  }
}

int main(void) {
  double deg = 45.0;
  double rad = QX_FM_GRRD(&deg);
  printf("45 degrees = %.15f radians = %.12f degrees\n", rad, QX_FM_RDGR(&rad));

  double x = 2.0, y = 3.0, xmin = 0.0, ymin = 0.0, xmax = 10.0, ymax = 5.0;
  printf("point (2, 3) strictly inside [0, 10] x [0, 5]: %d\n",
         QX_MM_KA4(&x, &y, &xmin, &ymin, &xmax, &ymax));

  /* Four terrain points and two clockwise triangles over them. */
  int32_t tri[6] = {1, 2, 3, 1, 3, 4};
  int32_t nb[6];
  int32_t nt = 2;
  QX_J_TS2(tri, &nt, nb);
  for (int i = 0; i < nt; ++i)
    printf("triangle %d: vertices %d %d %d, neighbours %d %d %d\n", i + 1, tri[3 * i],
           tri[3 * i + 1], tri[3 * i + 2], nb[3 * i], nb[3 * i + 1], nb[3 * i + 2]);

  /* The four points as the square (0,0), (0,10), (10,10), (10,0) with heights:
   * contour lines of two levels over the two triangles. */
  const double pts[12] = {0, 0, 100, 0, 10, 104, 10, 10, 108, 10, 0, 102};
  print_contours(pts, tri, nb, nt, 103.0);
  print_contours(pts, tri, nb, nt, 105.0);
  return 0;
}
