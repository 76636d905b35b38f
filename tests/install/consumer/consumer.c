/* A program built against the installed package. */
#include <stdio.h>

#include "tarvik.h"

int main(void) {
  double x = 1.0, y = 1.0, x0 = 0.0, y0 = 0.0, x1 = 2.0, y1 = 2.0;
  if (QX_MM_KA4(&x, &y, &x0, &y0, &x1, &y1) != 1) return 1;
  double d = 90.0;
  double r = QX_FM_GRRD(&d);
  if (r < 1.5707 || r > 1.5708) return 1;
  printf("installed tarvik works\n");
  return 0;
}
