// Section areas between two surfaces. The section is carried into each
// surface's point table on its own (so each profile is draped with its own
// surface's numbers), cut there to the inside of both outlines, draped, and
// the two profiles of (station, height) are measured against each other.
#include "compare/volumes/section_areas.hpp"

#include <array>
#include <cstdlib>

#include "overlay/overlay.hpp"
#include "planar/planar.hpp"
#include "tin/tin.hpp"

namespace tarvik {

namespace {

// Codes of the routine.
constexpr i32 kPt1Full = 1;
constexpr i32 kPt2Full = 2;
constexpr i32 kSl1Small = 3;
constexpr i32 kSl2Small = 4;
constexpr i32 kMapSmall = 5;
constexpr i32 kProfileTableFull = 6;
constexpr i32 kPl1Full = 7;
constexpr i32 kPl2Full = 8;
constexpr i32 kTooManyParts = 9;

// What preparing one surface's section list answers besides a code: go on
// with the next step, or stop with success (the section misses the common
// area).
constexpr i32 kGoOn = -1;

// The codes one surface's steps report: its point table full, its section
// list too small.
struct SideCodes {
  i32 table_full;
  i32 list_small;
};

// Gives the section list SL a vertex wherever it meets the rings A(1..nA)
// of the same table and keeps its stretches inside them.
i32 node_and_cut(f64* PT, i32 LD, i32 IX, i32 IY, i32& N, i32 NMAX, const i32* A, i32 nA, i32* SL,
                 i32& NSL, i32 CSL, f64 tol, SideCodes codes) {
  i32 st = 0;
  OVL_NODE_PROFILE(PT, LD, IX, IY, N, NMAX, A, nA, SL, NSL, CSL, st, tol);
  if (st == 3) return codes.table_full;
  if (st == 2) return codes.list_small;
  i32 flag = 0;
  PIP_CLIP_POLYLINE(PT, LD, IX, IY, A, nA, SL, NSL, CSL, flag);
  if (flag != 0) return codes.list_small;
  return kGoOn;
}

// The section SEC[2, n] into one surface's table: appended as points
// N + 1 .. N + n, listed in SL, noded with and cut to the surface's own
// outline OWN, then to the other surface's outline OTHER (copied into this
// table with its point numbers in MAP). kGoOn, 0 when nothing is left, or a
// code.
i32 section_into(f64* PT, i32 LD, i32 IX, i32 IY, i32& N, i32 NMAX, const i32* OWN, i32 NOWN,
                 const f64* PTO, i32 LDO, i32 IXO, i32 IYO, i32 NO, const i32* OTHER, i32 NOTHER,
                 const f64* SEC, i32 n, i32* MAP, i32 CMAP, i32* SL, i32& NSL, i32 CSL, f64 tol,
                 SideCodes codes) {
  const i32 R = N;
  if (static_cast<i64>(NMAX) - R < n) return codes.table_full;
  if (CSL < n) {
    NSL = 0;
    return codes.list_small;
  }
  if (n > 0) {
    const PointView<f64> p(PT, LD, IX, IY, 0, NMAX);
    const Mat<const f64> s(SEC, 2, n);
    const Vec<i32> l(SL, CSL);
    for (i32 k = 1; k <= n; ++k) {
      p.x(R + k) = s(1, k);
      p.y(R + k) = s(2, k);
      l(k) = R + k;
    }
  }
  NSL = n;
  N = R + n;
  i32 code = node_and_cut(PT, LD, IX, IY, N, NMAX, OWN, NOWN, SL, NSL, CSL, tol, codes);
  if (code != kGoOn) return code;
  if (NSL == 0) return 0;

  // The other outline in this table's numbers; 0 separators stay 0.
  if (static_cast<i64>(NMAX) - N < NOTHER) return codes.table_full;
  if (CMAP < NOTHER) return kMapSmall;
  if (NOTHER > 0) {
    const PointView<f64> p(PT, LD, IX, IY, 0, NMAX);
    const PointView<const f64> o(PTO, LDO, IXO, IYO, 0, NO);
    const Vec<const i32> out(OTHER, NOTHER);
    const Vec<i32> m(MAP, NOTHER);
    for (i32 i = 1; i <= NOTHER; ++i) {
      const i32 e = out(i);
      if (e == 0) {
        m(i) = 0;
        continue;
      }
      ++N;
      p.x(N) = o.x(e);
      p.y(N) = o.y(e);
      m(i) = N;
    }
  }
  code = node_and_cut(PT, LD, IX, IY, N, NMAX, MAP, NOTHER, SL, NSL, CSL, tol, codes);
  if (code != kGoOn) return code;
  if (NSL == 0) return 0;
  return kGoOn;
}

// Height 0 for every point of SL(1..NSL) added by this call (numbers above
// R), so that the draping gives it the surface height.
void clear_new_heights(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32 N, const i32* SL, i32 NSL,
                       i32 R) {
  const PointView<f64> p(PT, LD, IX, IY, IZ, N);
  const Vec<const i32> l(SL, NSL);
  for (i32 j = 1; j <= NSL; ++j) {
    const i32 e = std::abs(l(j));
    if (e > R) p.z(e) = 0.0;
  }
}

// One profile: a PF column (station, height) per non-zero entry of
// SL(1..m), from column col + 1 on, its column numbers in PL(1..m) (0 for
// a separator). Stations start at 0 and grow by the plan distance from the
// previous listed point, across separators too.
void build_profile(const f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32 N, const i32* SL, i32 m,
                   f64* PF, i32 CPF, i32& col, i32* PL) {
  const PointView<const f64> p(PT, LD, IX, IY, IZ, N);
  const Vec<const i32> s(SL, m);
  const Mat<f64> pf(PF, 2, CPF);
  const Vec<i32> pl(PL, m);
  f64 station = 0.0;
  i32 prev = 0;
  for (i32 j = 1; j <= m; ++j) {
    const i32 e = std::abs(s(j));
    if (e == 0) {
      pl(j) = 0;
      continue;
    }
    if (prev != 0) station = station + PLN_DIST(p.x(prev), p.y(prev), p.x(e), p.y(e));
    ++col;
    pf(1, col) = station;
    pf(2, col) = p.z(e);
    pl(j) = col;
    prev = e;
  }
}

// The area under a profile from position f to position l of PL, by
// trapezoids in list order; nothing when l <= f.
f64 area_under(const f64* PF, i32 NPF, const i32* PL, i32 NPL, i32 f, i32 l) {
  f64 sum = 0.0;
  if (l <= f) return sum;
  const Mat<const f64> pf(PF, 2, NPF);
  const Vec<const i32> pl(PL, NPL);
  for (i32 k = f; k < l; ++k) {
    const i32 a = pl(k), b = pl(k + 1);
    sum = sum + (pf(2, a) + pf(2, b)) * 0.5 * (pf(1, b) - pf(1, a));
  }
  return sum;
}

// The part tables of the two profile lists (their capacity is the most
// parts a call measures).
i32 g_parts1[2 * kSectionPartCap];
i32 g_parts2[2 * kSectionPartCap];

}  // namespace

void SEC_PAIR_PARTS_BY_STATION(const f64* PF, i32 NPF, const i32* PL1, i32 NPL1, const i32* P1,
                               i32 n1, const i32* PL2, i32 NPL2, const i32* P2, i32 n2, i32* pair1,
                               i32* pair2, i32& npairs, f64 tol) {
  npairs = 0;
  if (n1 <= 0 || n2 <= 0) return;
  const f64 t = tol > 0.0 ? tol : 0.0;
  const Mat<const f64> pf(PF, 2, NPF);
  const Vec<const i32> l1(PL1, NPL1), l2(PL2, NPL2);
  const Mat<const i32> t1(P1, 2, n1), t2(P2, 2, n2);
  const Vec<i32> q1(pair1, n1 < n2 ? n1 : n2), q2(pair2, n1 < n2 ? n1 : n2);
  // Every round passes over at least one part: at most n1 + n2 rounds.
  i32 i = 1, j = 1;
  while (i <= n1 && j <= n2) {
    if (t1(2, i) < t1(1, i)) {
      ++i;
      continue;
    }
    if (t2(2, j) < t2(1, j)) {
      ++j;
      continue;
    }
    const f64 a1 = pf(1, l1(t1(1, i))), b1 = pf(1, l1(t1(2, i)));
    const f64 a2 = pf(1, l2(t2(1, j))), b2 = pf(1, l2(t2(2, j)));
    const f64 lo = a1 > a2 ? a1 : a2;
    const f64 hi = b1 < b2 ? b1 : b2;
    if (hi - lo > t) {
      ++npairs;
      q1(npairs) = i;
      q2(npairs) = j;
      ++i;
      ++j;
    } else if (b1 < b2) {
      ++i;
    } else if (b2 < b1) {
      ++j;
    } else {
      ++i;
      ++j;
    }
  }
}

void SEC_MEASURE_PROFILES(f64* PF, i32& NPF, i32 CPF, i32* PL1, i32& NPL1, i32 CPL1, i32* PL2,
                          i32& NPL2, i32 CPL2, i32& NPARTS, i32* RANGES, f64* AREAS, f64 TOL,
                          i32& status) {
  status = 0;
  NPARTS = 0;
  // Crossings and touchings of the two profiles become shared columns.
  i32 st = 0;
  OVL_NODE_BOUNDARIES(PF, 2, 1, 2, NPF, CPF, PL1, NPL1, CPL1, PL2, NPL2, CPL2, st, TOL);
  if (st == 3) {
    status = kProfileTableFull;
    return;
  }
  if (st == 1) {
    status = kPl1Full;
    return;
  }
  if (st == 2) {
    status = kPl2Full;
    return;
  }
  SEC_PROFILE_PARTS(PL1, NPL1, CPL1, PL2, NPL2, CPL2, st);
  if (st == 1) {
    status = kPl1Full;
    return;
  }
  if (st == 2) {
    status = kPl2Full;
    return;
  }
  i32 n1 = 0, n2 = 0, flag = 0;
  LST_SPLIT_PARTS(PL1, NPL1, g_parts1, n1, kSectionPartCap, flag);
  if (flag != 0) {
    status = kTooManyParts;
    return;
  }
  LST_SPLIT_PARTS(PL2, NPL2, g_parts2, n2, kSectionPartCap, flag);
  if (flag != 0) {
    status = kTooManyParts;
    return;
  }
  // Lists cut alike pair part by part; otherwise by their station ranges,
  // never reading a part past either table's count.
  std::array<i32, kSectionPartCap> pair1{}, pair2{};
  i32 np = 0;
  if (n1 == n2) {
    for (i32 k = 1; k <= n1; ++k) pair1[k - 1] = pair2[k - 1] = k;
    np = n1;
  } else {
    SEC_PAIR_PARTS_BY_STATION(PF, NPF, PL1, NPL1, g_parts1, n1, PL2, NPL2, g_parts2, n2,
                              pair1.data(), pair2.data(), np, TOL);
  }
  if (np == 0) return;
  const Mat<const i32> t1(g_parts1, 2, n1), t2(g_parts2, 2, n2);
  const Mat<i32> r(RANGES, 4, np);
  const Vec<f64> a(AREAS, np);
  for (i32 p = 1; p <= np; ++p) {
    const i32 f1 = t1(1, pair1[p - 1]), l1 = t1(2, pair1[p - 1]);
    const i32 f2 = t2(1, pair2[p - 1]), l2 = t2(2, pair2[p - 1]);
    a(p) = area_under(PF, NPF, PL2, NPL2, f2, l2) - area_under(PF, NPF, PL1, NPL1, f1, l1);
    r(1, p) = f1;
    r(2, p) = l1;
    r(3, p) = f2;
    r(4, p) = l2;
  }
  NPARTS = np;
}

void SEC_PROFILE_AREAS(f64* PT1, i32 LD1, i32 IX1, i32 IY1, i32 IZ1, i32& N1, i32 NMAX1,
                       const i32* TRI1, const i32* NB1, i32 NT1, const i32* OUT1, i32 NOUT1,
                       f64* PT2, i32 LD2, i32 IX2, i32 IY2, i32 IZ2, i32& N2, i32 NMAX2,
                       const i32* TRI2, const i32* NB2, i32 NT2, const i32* OUT2, i32 NOUT2,
                       const f64* SEC, i32 n, i32* MAP, i32 CMAP, i32* SL1, i32& NSL1, i32 CSL1,
                       i32* SL2, i32& NSL2, i32 CSL2, f64* PF, i32& NPF, i32 CPF, i32* PL1,
                       i32& NPL1, i32 CPL1, i32* PL2, i32& NPL2, i32 CPL2, i32& NPARTS, i32* RANGES,
                       f64* AREAS, f64 TOL, i32& status) {
  status = 0;
  NPARTS = 0;
  // Counts of lists a failure keeps the call from reaching read as empty.
  NSL1 = NSL2 = NPF = NPL1 = NPL2 = 0;
  const i32 R = N1, S = N2;

  i32 code = section_into(PT1, LD1, IX1, IY1, N1, NMAX1, OUT1, NOUT1, PT2, LD2, IX2, IY2, N2, OUT2,
                          NOUT2, SEC, n, MAP, CMAP, SL1, NSL1, CSL1, TOL, {kPt1Full, kSl1Small});
  if (code != kGoOn) {
    status = code;
    return;
  }
  code = section_into(PT2, LD2, IX2, IY2, N2, NMAX2, OUT2, NOUT2, PT1, LD1, IX1, IY1, N1, OUT1,
                      NOUT1, SEC, n, MAP, CMAP, SL2, NSL2, CSL2, TOL, {kPt2Full, kSl2Small});
  if (code != kGoOn) {
    status = code;
    return;
  }

  // The points this call added have no height yet: 0 asks the draping for
  // the surface's.
  clear_new_heights(PT1, LD1, IX1, IY1, IZ1, N1, SL1, NSL1, R);
  clear_new_heights(PT2, LD2, IX2, IY2, IZ2, N2, SL2, NSL2, S);

  // Each section list gets a vertex on every triangle edge it crosses; MAP
  // is the edge list now.
  i32 st = 0;
  TIN_DRAPE_POLYLINE(PT1, LD1, IX1, IY1, IZ1, R + 1, N1, NMAX1, TRI1, NB1, NT1, MAP, CMAP, SL1,
                     NSL1, CSL1, st, TOL);
  if (st != 0) {
    status = st == 1 ? kPt1Full : st == 2 ? kSl1Small : kMapSmall;
    return;
  }
  TIN_DRAPE_POLYLINE(PT2, LD2, IX2, IY2, IZ2, S + 1, N2, NMAX2, TRI2, NB2, NT2, MAP, CMAP, SL2,
                     NSL2, CSL2, st, TOL);
  if (st != 0) {
    status = st == 1 ? kPt2Full : st == 2 ? kSl2Small : kMapSmall;
    return;
  }

  const i32 m1 = NSL1, m2 = NSL2;
  if (static_cast<i64>(CPF) < static_cast<i64>(m1) + m2) {
    status = kProfileTableFull;
    return;
  }
  if (CPL1 < m1) {
    status = kPl1Full;
    return;
  }
  if (CPL2 < m2) {
    status = kPl2Full;
    return;
  }
  i32 col = 0;
  build_profile(PT1, LD1, IX1, IY1, IZ1, N1, SL1, m1, PF, CPF, col, PL1);
  NPL1 = m1;
  build_profile(PT2, LD2, IX2, IY2, IZ2, N2, SL2, m2, PF, CPF, col, PL2);
  NPL2 = m2;
  NPF = col;

  SEC_MEASURE_PROFILES(PF, NPF, CPF, PL1, NPL1, CPL1, PL2, NPL2, CPL2, NPARTS, RANGES, AREAS, TOL,
                       status);
}

i32 SEC_AREAS(f64* PT1, i32 LD1, i32 IX1, i32 IY1, i32 IZ1, i32& N1, i32 NMAX1, const i32* TRI1,
              const i32* NB1, i32 NT1, const i32* OUT1, i32 NOUT1, f64* PT2, i32 LD2, i32 IX2,
              i32 IY2, i32 IZ2, i32& N2, i32 NMAX2, const i32* TRI2, const i32* NB2, i32 NT2,
              const i32* OUT2, i32 NOUT2, const f64* SEC, i32 n, i32* MAP, i32 CMAP, i32* SL1,
              i32& NSL1, i32 CSL1, i32* SL2, i32& NSL2, i32 CSL2, f64* PF, i32& NPF, i32 CPF,
              i32* PL1, i32& NPL1, i32 CPL1, i32* PL2, i32& NPL2, i32 CPL2, i32& NPARTS,
              i32* RANGES, f64* AREAS, f64 TOL) {
  i32 status = 0;
  SEC_PROFILE_AREAS(PT1, LD1, IX1, IY1, IZ1, N1, NMAX1, TRI1, NB1, NT1, OUT1, NOUT1, PT2, LD2, IX2,
                    IY2, IZ2, N2, NMAX2, TRI2, NB2, NT2, OUT2, NOUT2, SEC, n, MAP, CMAP, SL1, NSL1,
                    CSL1, SL2, NSL2, CSL2, PF, NPF, CPF, PL1, NPL1, CPL1, PL2, NPL2, CPL2, NPARTS,
                    RANGES, AREAS, TOL, status);
  return status;
}

}  // namespace tarvik
