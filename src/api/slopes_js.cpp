// JS family of the side slopes: slope bodies, daylight lines, slope zones and hachures.
#include <cmath>
#include <cstdlib>

#include "api/checks.hpp"
#include "slopes/slopes.hpp"

using namespace tarvik::api;

// ---- slope bodies and daylight lines --------------------------------------

TARVIK_EXPORT int32_t QX_JS_D03W(double* pt, int32_t* n, const int32_t* nmax, const double* edge,
                                 const int32_t* ne, int8_t* flags, double* values, int32_t* vlist,
                                 int32_t* nv, int32_t* parts1, int32_t* np1, const int32_t* pcap1,
                                 int32_t* list1, int32_t* nl1, const int32_t* lcap1, int8_t* codes1,
                                 int32_t* parts2, int32_t* np2, const int32_t* pcap2,
                                 int32_t* list2, int32_t* nl2, const int32_t* lcap2, int8_t* codes2,
                                 double* lo, double* hi) {
  // The point count is held against its capacity, while the part and list capacities only have to
  // be non-negative. Each of the two result sets has its own pair, so neither can stand in for the
  // other.
  if (!count_ok(*n, *nmax) || *ne < 0 || *pcap1 < 0 || *lcap1 < 0 || *pcap2 < 0 || *lcap2 < 0)
    return kArgumentError;
  return tarvik::SLB_LEVEL_DRIVER(pt, *n, *nmax, edge, *ne, flags, values, vlist, *nv, parts1, *np1,
                                  *pcap1, list1, *nl1, *lcap1, codes1, parts2, *np2, *pcap2, list2,
                                  *nl2, *lcap2, codes2, *lo, *hi);
}

// This is the terrain counterpart of QX_JS_D03W: instead of lo and hi it takes a triangle mesh,
// and each result set gains a daylight list with a capacity of its own.
TARVIK_EXPORT int32_t QX_JS_D02W(double* pt, int32_t* n, const int32_t* nmax, const double* edge,
                                 const int32_t* ne, int8_t* flags, double* values, int32_t* vlist,
                                 int32_t* nv, int32_t* parts1, int32_t* np1, const int32_t* pcap1,
                                 int32_t* list1, int32_t* nl1, const int32_t* lcap1, int8_t* codes1,
                                 int32_t* day1, int32_t* nd1, const int32_t* dcap1, int32_t* parts2,
                                 int32_t* np2, const int32_t* pcap2, int32_t* list2, int32_t* nl2,
                                 const int32_t* lcap2, int8_t* codes2, int32_t* day2, int32_t* nd2,
                                 const int32_t* dcap2, const double* tp, const int32_t* tld,
                                 const int32_t* tix, const int32_t* tiy, const int32_t* tiz,
                                 const int32_t* np, const int32_t* tt, const int32_t* tnb,
                                 const int32_t* tnt) {
  // The sizes *np and *tnt are tested before the triangle and neighbour checks that scan with
  // them, so the order of these conditions has to stay. Triangles marked as deleted are not
  // allowed here.
  if (!count_ok(*n, *nmax) || *ne < 0 || *pcap1 < 0 || *lcap1 < 0 || *dcap1 < 0 || *pcap2 < 0 ||
      *lcap2 < 0 || *dcap2 < 0 || !point_rows_ok(*tld, *tix, *tiy, *tiz, ZRow::kOptional) ||
      *np < 0 || *tnt < 0 || !triangles_ok(tt, *tnt, Deleted::kNotAllowed, *np) ||
      !neighbours_ok(tnb, *tnt))
    return kArgumentError;
  return tarvik::SLB_TERRAIN_DRIVER(pt, *n, *nmax, edge, *ne, flags, values, vlist, *nv, parts1,
                                    *np1, *pcap1, list1, *nl1, *lcap1, codes1, day1, *nd1, *dcap1,
                                    parts2, *np2, *pcap2, list2, *nl2, *lcap2, codes2, day2, *nd2,
                                    *dcap2, tp, *tld, *tix, *tiy, *tiz, *np, tt, tnb, *tnt);
}

// ---- slope zones and hachures ------------------------------------------------

TARVIK_EXPORT int32_t QX_JS_F05W(double* a, const int32_t* na, double* b, const int32_t* nb,
                                 int32_t* av, int32_t* nav, double* pt, int32_t* n,
                                 const int32_t* nmax, int32_t* ab, int32_t* nab,
                                 const int32_t* cap, double* sb, int32_t* bb, int32_t* nbb,
                                 const int32_t* capb, const double* tol, int32_t* zl,
                                 int32_t* nzl, const int32_t* zcap, int32_t* zt, int32_t* nz,
                                 const int32_t* ztcap, double* zf, int32_t* w, int32_t* wt,
                                 int8_t* fl, int32_t* dv, int32_t* ndv, const int32_t* dcap) {
  // Only the sizes that come in as const are tested. The counts handed over as writable pointers,
  // such as nav and nab, go to SZN_DRIVER unexamined.
  if (*na < 0 || *nb < 0 || *nmax < 0 || *cap < 0 || *capb < 0 || *zcap < 0 || *ztcap < 0 ||
      *dcap < 0)
    return kArgumentError;
  return tarvik::SZN_DRIVER(a, *na, b, *nb, av, *nav, pt, *n, *nmax, ab, *nab, *cap, sb, bb, *nbb,
                            *capb, *tol, zl, *nzl, *zcap, zt, *nz, *ztcap, zf, w, wt, fl, dv, *ndv,
                            *dcap);
}

namespace {

// The zone table zt[2, nz]: ranges 1 <= first, first - 1 <= |last|, their
// entries points or separators.
bool zones_ok(const int32_t* zl, const int32_t* zt, int32_t nz, int32_t n) {
  // The table is indexed from 0 here, two entries per zone, while the positions stored in it count
  // from 1. For nz <= 0 nothing is read and the answer is true, so the caller tests nz itself.
  for (int32_t k = 0; k < nz; ++k) {
    const int32_t first = zt[2 * k], last = zt[2 * k + 1];
    // INT32_MIN is caught before std::abs, which has no valid result for it. |last| = first - 1 is
    // accepted as an empty range, for example first = 5 and last = 4; anything lower would give a
    // negative length.
    if (first < 1 || last == INT32_MIN || static_cast<int64_t>(std::abs(last)) < first - 1)
      return false;
    // The position turns into a 0-based offset and the sign of last is dropped: first = 4 and last
    // = -9 checks 6 entries starting at zl + 3.
    if (!entries_ok(zl + (first - 1), std::abs(last) - first + 1, n, Entries::kPointsOrZero))
      return false;
  }
  return true;
}

}  // namespace

TARVIK_EXPORT int32_t QX_JS_F9FS(double* pt, const int32_t* ld, const int32_t* ix,
                                 const int32_t* iy, const int32_t* n, const int32_t* nmax,
                                 const double* step, const int32_t* mode, const double* l1,
                                 const int32_t* kind1, const double* l2, const int32_t* kind2,
                                 const int32_t* endh, const double* scale,
                                 const int32_t* endstrokes, const int32_t* zl, const int32_t* zt,
                                 double* zf, const int32_t* z, const int32_t* nz,
                                 const int32_t* top, const int32_t* ntop, int32_t* bot,
                                 const int32_t* nbot, const int32_t* v, const int32_t* nv,
                                 const double* codes, double* s1, int32_t* n1,
                                 const int32_t* cap1, double* s2, int32_t* n2,
                                 const int32_t* cap2) {
  // The product is formed once so that the test covers what the two factors give together: a step
  // of 2.0 at scale 0.5 gives 1.0, and two huge values that overflow to infinity are refused.
  const double spacing = *step * *scale;
  // Sizes come before contents: *n and *nz must be accepted before zones_ok and entries_ok scan
  // with them. At least one zone is required and *z must pick one of them, so with nz = 3 only 1
  // to 3 pass. NaN fails the isfinite test, zero the comparison after it.
  if (!point_rows_ok(*ld, *ix, *iy) || !count_ok(*n, *nmax) || *nz < 1 || *z < 1 || *z > *nz ||
      *ntop < 0 || *nbot < 0 || *nv < 0 || !std::isfinite(spacing) || !(spacing > 0.0) ||
      !zones_ok(zl, zt, *nz, *n) || !entries_ok(bot, *nbot, *n, Entries::kAtMostN) ||
      !entries_ok(v, *nv, *n, Entries::kPointsOrZero))
    return kArgumentError;
  // Step and scale are passed on separately; spacing serves only for the test above, so a change
  // to its formula does not alter the drawing.
  return tarvik::HCH_DRAW(pt, *ld, *ix, *iy, *n, *nmax, *step, *mode, *l1, *kind1, *l2, *kind2,
                          *endh, *scale, *endstrokes, zl, zt, zf, *z, *nz, top, *ntop, bot, *nbot,
                          v, *nv, codes, s1, *n1, *cap1, s2, *n2, *cap2);
}
