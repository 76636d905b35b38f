/* A small tour of the Tarvik entry points, called through the public header. */
#include <stdio.h>

#include "tarvik.h"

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
  return 0;
}
