// The driver of QX_JS_F05W: tiny input normalised, the zone boundary and
// zones built, zones merged at marked vertices and corner fans added, the
// dividing edges cleaned, and everything moved back.
#include <algorithm>
#include <cmath>

#include "planar/planar.hpp"
#include "slopes/slopes.hpp"
#include "slopes/zones/boundary.hpp"
#include "slopes/zones/fans.hpp"
#include "slopes/zones/normalise.hpp"

namespace tarvik {

namespace {
// The driver's own list of B's vertices and their bulges.
constexpr i32 kDriverBCap = 2000;
// The widest arc kept whole, in degrees.
constexpr f64 kArcLimit = 270.0;

i32 g_bv[kDriverBCap];
f64 g_bbul[kDriverBCap];

// Removes the dividing edges whose first entry is negative, order kept.
void drop_marked_divs(i32* divs, i32& ndivs) {
  i32 w = 0;
  for (i32 k = 0; k < ndivs; ++k) {
    if (divs[2 * k] < 0) continue;
    divs[2 * w] = divs[2 * k];
    divs[2 * w + 1] = divs[2 * k + 1];
    ++w;
  }
  ndivs = w;
}
}  // namespace

i32 SZN_DRIVER(f64* A, i32 nA, f64* B, i32 nB, i32* Av, i32& nAv, f64* PT, i32& n, i32 nmax,
               i32* Ab, i32& nAb, i32 capA, f64* bulges, i32* Bb, i32& nBb, i32 capB, f64 tol,
               i32* zlist, i32& zcount, i32 zcap, i32* zparts, i32& nz, i32 zpcap, f64* frames,
               i32* wlist, i32* wparts, i8* flags, i32* divs, i32& ndivs, i32 divcap) {
  // Every count the steps report is set before any of them can fail.
  nAv = n = nAb = nBb = zcount = nz = ndivs = 0;
  const i32 nflags = std::min(nA, capA);
  // Flags of repeated input vertices (dropped when A is read) go with the
  // vertex kept, so that they stay with the vertex list's positions.
  if (nA >= 2 && nflags >= 1) {
    const Mat<const f64> a(A, 3, nA);
    i32 w = 1, kept = 1;
    for (i32 j = 2; j <= nflags; ++j) {
      if (PLN_SAME_POINT(a(1, j), a(2, j), a(1, kept), a(2, kept), tol, tol) == 1) {
        if (flags[w - 1] == 0) flags[w - 1] = flags[j - 1];
        continue;
      }
      kept = j;
      flags[w++] = flags[j - 1];
    }
    for (i32 j = w + 1; j <= nflags; ++j) flags[j - 1] = 0;
  }
  // Tiny input: both plan extents of B below 1.
  const bool scaled = SZN_COLUMN_MAX(B, 3, nB, 1) - SZN_COLUMN_MIN(B, 3, nB, 1) < 1.0 &&
                      SZN_COLUMN_MAX(B, 3, nB, 2) - SZN_COLUMN_MIN(B, 3, nB, 2) < 1.0 && nB >= 1;
  f64 x0 = 0.0, y0 = 0.0, k = 1.0;
  if (scaled) {
    SZN_NORMALISE(A, 3, 1, 2, nA, x0, y0, k);
    SZN_NORMALISE_APPLY(B, 3, 1, 2, nB, x0, y0, k);
  }
  const i32 c = std::min(capB, kDriverBCap);
  i32 nbv = 0, o = 0;
  i32 result = SZN_BUILD_ZONES(A, nA, B, nB, kArcLimit, Av, nAv, g_bv, nbv, PT, n, nmax, Ab, nAb,
                               bulges, capA, Bb, nBb, g_bbul, c, tol, zlist, zcount, zcap, zparts,
                               nz, zpcap, frames, wlist, wparts, o, divs, ndivs, divcap);
  bool finish = result <= 0 && nAv != 2;
  if (finish) {
    // The near-vertex merge of the zone walk shortened the list the zones
    // stand on: the vertex list and the flags follow it, marks kept.
    if (nAb != nAv && nAb >= 1) {
      i32 j = 1;
      for (i32 i = 1; i <= nAb; ++i) {
        i32 sign = 1;
        i8 fl = 0;
        for (i32 m = j; m <= nAv; ++m) {
          if (std::abs(Av[m - 1]) != Ab[i - 1]) continue;
          sign = Av[m - 1] < 0 ? -1 : 1;
          fl = m <= capA ? flags[m - 1] : 0;
          j = m + 1;
          break;
        }
        Av[i - 1] = sign * Ab[i - 1];
        flags[i - 1] = fl;
      }
      for (i32 i = nAb + 1; i <= std::min(nAv, capA); ++i) flags[i - 1] = 0;
      nAv = nAb;
    }
    i32 st = 0;
    SZN_MERGE_AT_MARKS(Av, bulges, nAv, zlist, zcount, zcap, zparts, nz, frames, st);
    if (st == 1) {
      result = 4;
      finish = false;
    } else if (st == 2) {
      result = 7;
      finish = false;
    }
  }
  if (finish) {
    for (i32 i = nA + 1; i <= std::min(nAb, capA); ++i) flags[i - 1] = 0;
    for (i32 i = 1; i <= nAv && i <= capA; ++i) {
      if (flags[i - 1] == 0) continue;
      const i32 v = std::abs(Av[i - 1]);
      i32 z1 = 0, z2 = 0;
      SZN_RANGES_OF_POINT(zparts, nz, zlist, v, z1, z2);
      if (z1 == 0 || z2 == 0) {
        flags[i - 1] = 0;
        continue;
      }
      i32 st = 0;
      SZN_SPLIT_AT_VERTEX(PT, 3, 1, 2, n, nmax, zparts, nz, zpcap, v, z1, z2, zlist, zcount, zcap,
                          frames, tol, divs, ndivs, divcap, st);
      if (st == -1) {
        flags[i - 1] = 0;
        continue;
      }
      if (st == 0) {
        if (flags[i - 1] == 2) zparts[2 * nz - 1] = -zparts[2 * nz - 1];
        // The fan's segment bulge goes at its zone number.
        if (nz > capA) {
          result = 3;
          break;
        }
        bulges[nz - 1] = 0.0;
        continue;
      }
      result = st == 1 ? 1 : st == 2 ? 4 : st == 3 ? 5 : st == 4 ? 7 : 6;
      break;
    }
  }
  {
    // Repeated dividing edges (also after a failure, on the edges as they
    // stand), then those that run inside a zone.
    for (i32 j = 1; j <= ndivs - 1; ++j) {
      if (divs[2 * (j - 1)] < 0) continue;
      const i32 a = divs[2 * (j - 1)], b = divs[2 * (j - 1) + 1];
      for (i32 m = j + 1; m <= ndivs; ++m) {
        const i32 u = divs[2 * (m - 1)], w = divs[2 * (m - 1) + 1];
        if (u < 0) continue;
        if ((u == a && w == b) || (u == b && w == a)) divs[2 * (m - 1)] = -u;
      }
    }
    drop_marked_divs(divs, ndivs);
    const PointView<const f64> p(PT, 3, 1, 2, 3);
    bool overflow = false;
    for (i32 j = 1; j <= ndivs && !overflow; ++j) {
      const i32 a = divs[2 * (j - 1)], b = divs[2 * (j - 1) + 1];
      if (a <= 0 || b <= 0 || a > n || b > n) continue;
      const f64 mx = (p.x(a) + p.x(b)) / 2.0, my = (p.y(a) + p.y(b)) / 2.0;
      for (i32 z = 1; z <= nz; ++z) {
        // A marked fan zone is a zone like any other here (its mark only
        // tells the caller how it was built).
        const i32 ans = PIP_RING(zlist, std::abs(zparts[2 * z - 2]), std::abs(zparts[2 * z - 1]),
                                 PT, 3, 1, 2, mx, my, tol);
        if (ans == 3) {
          if (result <= 0) result = 6;
          overflow = true;
          break;
        }
        if (ans == 1) {
          divs[2 * (j - 1)] = -a;
          break;
        }
      }
    }
    if (!overflow) drop_marked_divs(divs, ndivs);
  }
  if (scaled) {
    SZN_DENORMALISE(PT, 3, 1, 2, n, x0, y0, k);
    SZN_DENORMALISE(A, 3, 1, 2, nA, x0, y0, k);
    SZN_DENORMALISE(B, 3, 1, 2, nB, x0, y0, k);
    // The zone frames are points of the same plane.
    SZN_DENORMALISE(frames, 2, 1, 2, 2 * nz, x0, y0, k);
  }
  return result;
}

}  // namespace tarvik
