// The driver of QX_JS_F05W: tiny input normalised, the zone boundary and
// zones built, zones merged at marked vertices and corner fans added, the
// dividing edges cleaned, and everything moved back.
#include <algorithm>
#include <cmath>

#include "base/grid_index.hpp"
#include "base/key_groups.hpp"
#include "base/scratch.hpp"
#include "base/table_view.hpp"
#include "planar/planar.hpp"
#include "slopes/slopes.hpp"
#include "slopes/zones/boundary.hpp"
#include "slopes/zones/driver.hpp"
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

void SZN_DROP_REPEATED_DIVS_plain(i32* divs, i32& ndivs) {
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
}

void SZN_DROP_REPEATED_DIVS(i32* divs, i32& ndivs) {
  // Edges (first entry 0 or more) grouped by their two ends in either order:
  // the first of each group stays, the plain scan marks every later one.
  const Mat<i32> d(divs, 2, std::max(ndivs, 0));
  KeyGroups groups;
  const auto key = [&](i64 k) {
    const i32 a = d(1, static_cast<i32>(k)), b = d(2, static_cast<i32>(k));
    // An edge already marked goes in a group of its own: no pair of ends
    // (smaller first) has INT32_MAX before a smaller number.
    if (a < 0) return pair_key(INT32_MAX, static_cast<i32>(k));
    return pair_key(std::min(a, b), std::max(a, b));
  };
  if (ndivs < 2 || !groups.build(ndivs, key)) {
    SZN_DROP_REPEATED_DIVS_plain(divs, ndivs);
    return;
  }
  for (i32 g = 1; g <= groups.ngroups(); ++g) {
    const i32 head = groups.member(groups.first(g));
    if (d(1, head) < 0) continue;
    for (i32 q = groups.first(g) + 1; q < groups.end(g); ++q) {
      const i32 m = groups.member(q);
      d(1, m) = -d(1, m);
    }
  }
  drop_marked_divs(divs, ndivs);
}

namespace {
// Marks and drops the dividing edges (both ends points 1..n) whose
// midpoint a zone holds inside: zones_of(mx, my, ask) calls ask(z) for the
// zones to ask, in zone order, while it answers true. 1 when a point test's
// crossing table filled (the marks made so far stay), else 0.
template <class ZonesOf>
i32 drop_divs_in_zones(const f64* PT, i32 n, const i32* zlist, const i32* zparts, i32 nz, f64 tol,
                       i32* divs, i32& ndivs, ZonesOf zones_of) {
  const PointView<const f64> p(PT, 3, 1, 2, 3);
  const Mat<const i32> zp(zparts, 2, std::max(nz, 0));
  for (i32 j = 1; j <= ndivs; ++j) {
    const i32 a = divs[2 * (j - 1)], b = divs[2 * (j - 1) + 1];
    if (a <= 0 || b <= 0 || a > n || b > n) continue;
    const f64 mx = (p.x(a) + p.x(b)) / 2.0, my = (p.y(a) + p.y(b)) / 2.0;
    bool full = false;
    // A marked fan zone is a zone like any other here (its mark only tells
    // the caller how it was built).
    zones_of(mx, my, [&](i32 z) {
      const i32 ans = PIP_RING(zlist, std::abs(zp(1, z)), std::abs(zp(2, z)), PT, 3, 1, 2, mx, my,
                               tol);
      full = ans == 3;
      if (ans == 1) divs[2 * (j - 1)] = -a;
      return ans != 3 && ans != 1;
    });
    if (full) return 1;
  }
  drop_marked_divs(divs, ndivs);
  return 0;
}
}  // namespace

i32 SZN_DROP_DIVS_IN_ZONES_plain(const f64* PT, i32 n, const i32* zlist, const i32* zparts, i32 nz,
                                 f64 tol, i32* divs, i32& ndivs) {
  return drop_divs_in_zones(PT, n, zlist, zparts, nz, tol, divs, ndivs,
                            [&](f64, f64, auto ask) {
                              for (i32 z = 1; z <= nz && ask(z); ++z) {
                              }
                            });
}

i32 SZN_DROP_DIVS_IN_ZONES(const f64* PT, i32 n, const i32* zlist, const i32* zparts, i32 nz,
                           f64 tol, i32* divs, i32& ndivs) {
  // Only a zone whose box (grown by a few tolerances) holds the midpoint can
  // answer inside or on; one of kZoneRingCrossings edges or fewer, outside the
  // box, answers outside. The zones are filed by the cells of a grid their
  // boxes cover; the larger zones are asked about every midpoint. The
  // candidates go in zone order, as the plain scan asks them.
  const auto plain = [&] {
    return SZN_DROP_DIVS_IN_ZONES_plain(PT, n, zlist, zparts, nz, tol, divs, ndivs);
  };
  if (nz < 1) return plain();
  const PointView<const f64> p(PT, 3, 1, 2, 3);
  const Mat<const i32> zp(zparts, 2, nz);
  Scratch<f64> box(4 * static_cast<i64>(nz));
  Scratch<i32> big(nz);
  if (!box.ok() || !big.ok()) return plain();
  const f64 t = std::max(tol, kZoneInsideTolFloor);
  f64 xmin = 0.0, ymin = 0.0, xmax = 0.0, ymax = 0.0;
  bool any = false;
  i32 nbig = 0;
  for (i32 z = 1; z <= nz; ++z) {
    const i32 first = std::abs(zp(1, z)), last = std::abs(zp(2, z));
    f64 b[4] = {0.0, 0.0, 0.0, 0.0};
    bool have = false, finite = true;
    for (i32 i = std::max(first, 1); i <= last; ++i) {
      const i32 v = std::abs(zlist[i - 1]);
      if (v == 0) continue;
      const f64 x = p.x(v), y = p.y(v);
      finite = finite && std::isfinite(x) && std::isfinite(y);
      b[0] = have ? std::min(b[0], x) : x;
      b[1] = have ? std::min(b[1], y) : y;
      b[2] = have ? std::max(b[2], x) : x;
      b[3] = have ? std::max(b[3], y) : y;
      have = true;
    }
    for (i32 k = 0; k < 4; ++k) box[4 * (z - 1) + k] = b[k];
    if (!finite || static_cast<i64>(last) - first > kZoneRingCrossings) {
      big[nbig++] = z;
      box[4 * (z - 1)] = 1.0;  // an empty box: filed nowhere
      box[4 * (z - 1) + 2] = -1.0;
      continue;
    }
    if (!have) continue;
    xmin = any ? std::min(xmin, b[0]) : b[0];
    ymin = any ? std::min(ymin, b[1]) : b[1];
    xmax = any ? std::max(xmax, b[2]) : b[2];
    ymax = any ? std::max(ymax, b[3]) : b[3];
    any = true;
  }
  GridAxis ax, ay;
  grid_axes(xmin, ymin, xmax - xmin, ymax - ymin, std::max(nz, 1), ax, ay);
  // The growth covers the point test's tolerances (its level raise and the
  // rounding of its crossings).
  const f64 g = kZoneInsideGrowth * t;
  CellLists cells;
  const bool filed = cells.build(ax.cells * ay.cells, nz, 16 * static_cast<i64>(nz) + 1024,
                                 [&](i32 z, auto emit) {
                                   const f64* b = &box[4 * (z - 1)];
                                   if (!(b[0] <= b[2])) return;
                                   for (i32 r = ay.cell(b[1] - g); r <= ay.cell(b[3] + g); ++r)
                                     for (i32 c = ax.cell(b[0] - g); c <= ax.cell(b[2] + g); ++c)
                                       emit(r * ax.cells + c);
                                 });
  if (!filed) return plain();
  // The cell's zones and the large ones merged in zone order.
  return drop_divs_in_zones(PT, n, zlist, zparts, nz, tol, divs, ndivs,
                            [&](f64 mx, f64 my, auto ask) {
                              const i32 cell = ay.cell(my) * ax.cells + ax.cell(mx);
                              const i32* c = cells.begin(cell);
                              const i32* ce = cells.end(cell);
                              i32 q = 0;
                              while (c != ce || q < nbig) {
                                const bool from_big = q < nbig && (c == ce || big[q] < *c);
                                if (!ask(from_big ? big[q++] : *c++)) return;
                              }
                            });
}

namespace {
i32 driver(f64* A, i32 nA, f64* B, i32 nB, i32* Av, i32& nAv, f64* PT, i32& n, i32 nmax, i32* Ab,
           i32& nAb, i32 capA, f64* bulges, i32* Bb, i32& nBb, i32 capB, f64 tol, i32* zlist,
           i32& zcount, i32 zcap, i32* zparts, i32& nz, i32 zpcap, f64* frames, i32* wlist,
           i32* wparts, i8* flags, i32* divs, i32& ndivs, i32 divcap, bool indexed) {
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
                               nz, zpcap, frames, wlist, wparts, o, divs, ndivs, divcap, flags);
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
    if (indexed) {
      SZN_MERGE_AT_MARKS(Av, bulges, nAv, zlist, zcount, zcap, zparts, nz, frames, st);
    } else {
      SZN_MERGE_AT_MARKS_plain(Av, bulges, nAv, zlist, zcount, zcap, zparts, nz, frames, st);
    }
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
    // The zones at each flagged vertex from an index of the zones by point
    // (made at the first flag), which follows the fans' edits.
    detail::ZonesOfPoints index;
    bool made = !indexed;
    for (i32 i = 1; i <= nAv && i <= capA; ++i) {
      if (flags[i - 1] == 0) continue;
      const i32 v = std::abs(Av[i - 1]);
      if (!made) {
        made = true;
        i32 top = 0;
        for (i32 z = 1; z <= nz; ++z) top = std::max(top, std::abs(zparts[2 * z - 1]));
        i32 n0 = 0;
        for (i32 j = 1; j <= top; ++j) n0 = std::max(n0, std::abs(zlist[j - 1]));
        index.build(zlist, zcap, zparts, nz, zpcap, n0);
      }
      i32 z1 = 0, z2 = 0, nc = 0;
      if (index.zones_of(v, nz, nc)) {
        SZN_RANGES_OF_POINT_IN(zparts, nz, zlist, v, index.zones(), nc, z1, z2);
      } else {
        SZN_RANGES_OF_POINT(zparts, nz, zlist, v, z1, z2);
      }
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
        // The fan is the one zone a split adds (a cut that would leave
        // nothing of a zone fails the split, so no row leaves the table).
        // Should the count still not be one more, the append below turns
        // the index off and the scans answer for the flags left.
        index.appended(zlist, zparts, nz);
        index.filed(zlist, zparts, z1);
        index.filed(zlist, zparts, z2);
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
  // Repeated dividing edges (also after a failure, on the edges as they
  // stand), then those that run inside a zone.
  SZN_DROP_REPEATED_DIVS(divs, ndivs);
  if (SZN_DROP_DIVS_IN_ZONES(PT, n, zlist, zparts, nz, tol, divs, ndivs) != 0 && result <= 0)
    result = 6;
  if (scaled) {
    SZN_DENORMALISE(PT, 3, 1, 2, n, x0, y0, k);
    SZN_DENORMALISE(A, 3, 1, 2, nA, x0, y0, k);
    SZN_DENORMALISE(B, 3, 1, 2, nB, x0, y0, k);
    // The zone frames are points of the same plane.
    SZN_DENORMALISE(frames, 2, 1, 2, 2 * nz, x0, y0, k);
  }
  return result;
}
}  // namespace

i32 SZN_DRIVER(f64* A, i32 nA, f64* B, i32 nB, i32* Av, i32& nAv, f64* PT, i32& n, i32 nmax,
               i32* Ab, i32& nAb, i32 capA, f64* bulges, i32* Bb, i32& nBb, i32 capB, f64 tol,
               i32* zlist, i32& zcount, i32 zcap, i32* zparts, i32& nz, i32 zpcap, f64* frames,
               i32* wlist, i32* wparts, i8* flags, i32* divs, i32& ndivs, i32 divcap) {
  return driver(A, nA, B, nB, Av, nAv, PT, n, nmax, Ab, nAb, capA, bulges, Bb, nBb, capB, tol,
                zlist, zcount, zcap, zparts, nz, zpcap, frames, wlist, wparts, flags, divs, ndivs,
                divcap, true);
}

i32 SZN_DRIVER_plain(f64* A, i32 nA, f64* B, i32 nB, i32* Av, i32& nAv, f64* PT, i32& n,
                     i32 nmax, i32* Ab, i32& nAb, i32 capA, f64* bulges, i32* Bb, i32& nBb,
                     i32 capB, f64 tol, i32* zlist, i32& zcount, i32 zcap, i32* zparts, i32& nz,
                     i32 zpcap, f64* frames, i32* wlist, i32* wparts, i8* flags, i32* divs,
                     i32& ndivs, i32 divcap) {
  return driver(A, nA, B, nB, Av, nAv, PT, n, nmax, Ab, nAb, capA, bulges, Bb, nBb, capB, tol,
                zlist, zcount, zcap, zparts, nz, zpcap, frames, wlist, wparts, flags, divs, ndivs,
                divcap, false);
}

}  // namespace tarvik
