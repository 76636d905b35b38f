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
    printf("level %g: %s line of %d points:", level, out[2 * k] == -999999998.0 ? "closed" : "open",
           n);
    for (int32_t p = 1; p <= n; ++p) printf(" (%g, %g)", out[2 * (k + p)], out[2 * (k + p) + 1]);
    printf("\n");
    k += n + 1;
  }
}

/* A small terrain of 20 points with heights, triangulated inside a boundary
 * ring given by coordinates. The ring's corners have no height (-999999):
 * they are appended to the point table and take their heights from their
 * neighbours. Two points lie outside the ring and stay out of the TIN. */
static void triangulate_terrain(void) {
  enum { NMAX = 40, NBMAX = 40, NCELL = 20, NTMAX = 80 };
  static const double terrain[20][3] = {
      {12, 10, 101.2}, {30, 8, 102.0},  {52, 12, 103.1}, {75, 9, 104.0},  {85, 20, 104.6},
      {15, 30, 102.3}, {35, 28, 103.5}, {55, 33, 104.9}, {72, 30, 105.2}, {88, 45, 106.0},
      {10, 52, 103.0}, {28, 50, 104.4}, {47, 55, 106.1}, {66, 52, 106.8}, {80, 58, 107.0},
      {14, 70, 104.1}, {33, 72, 105.6}, {50, 70, 107.3}, {98, 90, 109.0}, {-8, 40, 101.0}};
  /* Clockwise ring (x, y, z) closed by the marker -999998 in x. */
  static const double ring[6][3] = {{5, 5, -999999},   {5, 75, -999999}, {60, 78, -999999},
                                    {95, 60, -999999}, {90, 5, -999999}, {-999998, 0, 0}};
  double pt[3 * NMAX], g[12];
  int8_t fl[NMAX] = {0};
  int32_t bnd[NBMAX], w[2 * NBMAX], cell[NCELL], next[NMAX], t[3 * NTMAX], nb[3 * NTMAX];
  const int32_t ld = 3, ix = 1, iy = 2, iz = 3, nmax = NMAX, nbxy = 6, nbmax = NBMAX;
  const int32_t ncell = NCELL, ntmax = NTMAX;
  const double tol = 0.001;
  int32_t n = 20, nbnd = 0, nt = 0;
  for (int i = 0; i < 20; ++i)
    for (int r = 0; r < 3; ++r) pt[3 * i + r] = terrain[i][r];

  const int32_t rc =
      QX_JZ_TRI(pt, &ld, &ix, &iy, &iz, &n, &nmax, fl, &ring[0][0], &nbxy, bnd, &nbnd, &nbmax, cell,
                &ncell, next, g, &tol, NULL, t, nb, &nt, &ntmax, w);
  printf("QX_JZ_TRI returned %d: %d points, %d triangles\n", rc, n, nt);
  if (rc != 0) return;
  printf("boundary:");
  for (int i = 0; i < nbnd; ++i) printf(" %d", bnd[i]);
  printf("\n");
  for (int i = 20; i < n; ++i)
    printf("ring corner %d at (%g, %g) took the height %.2f\n", i + 1, pt[3 * i], pt[3 * i + 1],
           pt[3 * i + 2]);
  for (int i = 0; i < nt; ++i)
    printf("triangle %2d: vertices %2d %2d %2d, neighbours %2d %2d %2d\n", i + 1, t[3 * i],
           t[3 * i + 1], t[3 * i + 2], nb[3 * i], nb[3 * i + 1], nb[3 * i + 2]);

  /* Contour lines of the terrain every metre. */
  for (double level = 102.0; level <= 108.0; level += 1.0) print_contours(pt, t, nb, nt, level);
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

  triangulate_terrain();
  return 0;
}
