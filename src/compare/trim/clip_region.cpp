// Clipping the two surfaces of a comparison to one region polyline.
#include "compare/trim/clip_region.hpp"

#include "compare/trim/point_lookup.hpp"
#include "compare/trim/polyline_parts.hpp"
#include "compare/trim/trim.hpp"
#include "planar/planar.hpp"
#include "tin/tin.hpp"

namespace tarvik {

namespace {

// The trimming's height mode of the clip: crossings take the surface's
// heights, new region vertices the surface's height there.
constexpr i32 kClipMode = 2;

// Shared body of the two public versions, which differ only in how `lookup` turns a vertex into a
// point number. The parts are read, cleaned and validated in that order, and the first step that
// fails sets status and ends the work. Nothing is rolled back: points the lookup appended before a
// failure stay in the table.
template <class Lookup>
void region_points(const f64* R, i32 dim, i32 n, const f64* PT, i32 LD, i32 IX, i32 IY, i32* C,
                   i32& nC, i32 capC, i32& status, f64 tol, f64 zdef, Lookup lookup) {
  if (dim != 2 && dim != 3) {
    status = -1;
    return;
  }
  status = detail::read_polyline_parts(R, dim, n, {kClipEndOpen, kClipEndClosed}, zdef, C, nC, capC,
                                       lookup);
  if (status != 0) return;
  i32 st = 0;
  SJ_CLEAN_REGION_CONTOUR(PT, LD, IX, IY, C, nC, capC, tol, st);
  // The cleaning fails only when its list fills, so it shares code 2 with a contour that filled
  // while being read.
  if (st != 0) {
    status = 2;
    return;
  }
  if (RING_VALIDATE(PT, LD, IX, IY, C, nC, capC) != 0) status = 3;
}

// Pairs that the segments of a list use: (from, to) in either order.
inline bool same_segment(i32 a, i32 b, i32 c, i32 d) {
  return (a == c && b == d) || (a == d && b == c);
}

}  // namespace

void SJ_REGION_POINTS(const f64* R, i32 dim, i32 n, f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32& N,
                      i32 NMAX, i32* C, i32& nC, i32 capC, i32& status, f64 tol, f64 zdef) {
  // Tested here as well as in region_points so that a bad dim returns before the lookup is built.
  if (dim != 2 && dim != 3) {
    status = -1;
    return;
  }
  // Built once from the points present on entry. The lambda captures N by reference, so one
  // running count is carried through all vertices.
  const PointLookup points(PT, LD, IX, IY, N, tol);
  region_points(R, dim, n, PT, LD, IX, IY, C, nC, capC, status, tol, zdef,
                [&](f64 x, f64 y, f64 z, i32& index) {
                  points.find_or_add(PT, LD, IX, IY, IZ, N, NMAX, x, y, z, tol, index);
                });
}

void SJ_REGION_POINTS_plain(const f64* R, i32 dim, i32 n, f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ,
                            i32& N, i32 NMAX, i32* C, i32& nC, i32 capC, i32& status, f64 tol,
                            f64 zdef) {
  region_points(R, dim, n, PT, LD, IX, IY, C, nC, capC, status, tol, zdef,
                [&](f64 x, f64 y, f64 z, i32& index) {
                  PTB_FIND_OR_ADD(PT, LD, IX, IY, IZ, N, NMAX, x, y, z, tol, index);
                });
}

void SJ_SPLIT_AT_LATER_VERTICES(const f64* PT, i32 LD, i32 IX, i32 IY, i32* L, i32& n, i32 cap,
                                f64 tol, i32& status) {
  status = 0;
  // With fewer than three entries no segment has a later vertex to test.
  if (n < 3) return;
  const PointView<const f64> p(PT, LD, IX, IY);
  const Vec<i32> l(L, cap);
  // Each insertion lengthens the list, which holds at most cap entries.
  for (i32 k = 1; k <= n - 2; ++k) {
    const i32 a = l(k);
    // A zero separates parts, so a pair holding one is no segment, and equal ends have no inside.
    if (a == 0 || l(k + 1) == 0 || a == l(k + 1)) continue;
    for (i32 m = k + 2; m <= n; ++m) {
      // The end b is read again on each pass because an insertion replaces it: after a hit the
      // tested segment is a-v, and the rest, v-b, is tested when k advances. With 4 inside 1-2,
      // the list 1 2 3 4 becomes 1 4 2 3 4.
      const i32 v = l(m), b = l(k + 1);
      if (v == 0) continue;
      if (PLN_POINT_VS_SEG(p.x(a), p.y(a), p.x(b), p.y(b), p.x(v), p.y(v), tol) != 3) continue;
      // On a full list the vertices inserted so far remain, so the caller gets a partly split list
      // along with status 1.
      if (n >= cap) {
        status = 1;
        return;
      }
      LST_INSERT_ROW(L, 1, n, k + 1);
      l(k + 1) = v;
      ++m;  // the entry found moved up one place
    }
  }
}

void SJ_MARK_REPEATED_SEGMENTS(i32* L, i32 n) {
  if (n < 3) return;
  const Vec<i32> l(L, n);
  // The last pair is left out since no segment follows it. Negating entry k cannot disturb later
  // tests, which read from k + 1 onwards.
  for (i32 k = 1; k <= n - 2; ++k) {
    const i32 a = l(k), b = l(k + 1);
    if (a == 0 || b == 0) continue;
    bool repeated = a == b;
    for (i32 m = k + 2; m < n && !repeated; ++m) {
      const i32 c = l(m), d = l(m + 1);
      if (c != 0 && d != 0 && c != d && same_segment(a, b, c, d)) repeated = true;
    }
    // The earlier copy is marked and the last one survives: 1 2 3 0 2 1 becomes -1 2 3 0 2 1,
    // because 1-2 returns as 2-1.
    if (repeated) l(k) = -a;
  }
}

void SJ_CLEAN_REGION_CONTOUR(const f64* PT, i32 LD, i32 IX, i32 IY, i32* L, i32& n, i32 cap,
                             f64 tol, i32& status) {
  // Splitting must come before marking, since repeats are found by comparing point numbers only.
  // With 3 inside 1-2, the list 1 2 0 3 2 shows no repeat until the split makes it 1 3 2 0 3 2,
  // where 3-2 occurs twice.
  SJ_SPLIT_AT_LATER_VERTICES(PT, LD, IX, IY, L, n, cap, tol, status);
  if (status != 0) return;
  SJ_MARK_REPEATED_SEGMENTS(L, n);
  LST_PARTS_CLEAN(L, n);
  LST_DROP_REPEATS(L, n);
}

void SJ_CLIP_SURFACE_TO_REGION(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32& N, i32 NMAX, i32* T,
                               i32* NB, i32& NT, i32 NTMAX, f64 tol, const f64* R, i32 n, i32* C,
                               i32* W, i32 cap, i32* OUT, i32& nOUT, i32 capOUT, i32& status) {
  status = 0;
  if (NT <= 0) {
    nOUT = 0;
    return;
  }
  // Tested before any array is touched, so this refusal leaves the surface as it was; the same
  // status from a later step can come after points were appended.
  if (!RGN_WORK_FITS(cap, NMAX, capOUT, kClipMode)) {
    status = kClipListsTooSmall;
    return;
  }
  TIN_BUILD_NEIGHBOURS(T, NT, NB);
  // The insertion nodes the region with this outline: it must be whole.
  if (TIN_BOUNDARY_RINGS(T, NT, NB, OUT, nOUT, capOUT, W) != 0) {
    status = 5;
    return;
  }
  i32 nC = 0, st = 0;
  // Appended vertices get kNoValue for now; the insertion in kClipMode then gives them the
  // surface's height. As dim is fixed at 2, status -1 cannot come back.
  SJ_REGION_POINTS(R, 2, n, PT, LD, IX, IY, IZ, N, NMAX, C, nC, cap, st, tol, kNoValue);
  if (st != 0) {
    status = st == 1 ? 1 : st == 3 ? kClipRegionInvalid : kClipListsTooSmall;
    return;
  }
  i32 outline_failed = 0;
  RGN_INSERT_AND_KEEP(PT, LD, IX, IY, IZ, N, NMAX, T, NB, NT, NTMAX, OUT, nOUT, capOUT, W, cap, C,
                      nC, cap, tol, kClipMode, 1, st, outline_failed);
  switch (st) {
    case 0:
      return;
    case 1:
      status = 1;
      return;
    case 4:
      status = 2;
      return;
    case 2:
      status = 5;
      return;
    case 3:
      // Code 3 has two causes, told apart by outline_failed: the outline list, or a region segment
      // that could not be forced.
      status = outline_failed != 0 ? 5 : kClipListsTooSmall;
      return;
    case 7:
      status = kClipRegionInvalid;
      return;
    default:  // 6 the contour filled, kTrimWorkTooSmall
      status = kClipListsTooSmall;
      return;
  }
}

i32 SJ_CLIP_BOTH_TO_REGION(f64* PTA, i32 LDA, i32 IXA, i32 IYA, i32 IZA, i32& NA, i32 NMAXA,
                           i32* TA, i32* NBA, i32& NTA, i32 NTMAXA, const i32* OLA, i32 nOLA,
                           f64* PTB, i32 LDB, i32 IXB, i32 IYB, i32 IZB, i32& NB_, i32 NMAXB,
                           i32* C, i32* TB, i32* NBB, i32& NTB, i32 NTMAXB, const i32* OLB,
                           i32 nOLB, f64 tol, i32* /*SCRATCH*/, i32* W, i32 cap, const f64* R,
                           i32 n, i32* OA, i32& nOA, i32 capOA, i32* OB, i32& nOB, i32 capOB) {
  if (n <= 0) {
    // Both capacities are tested before either copy starts, so a refusal writes to neither
    // outline.
    if (capOA < nOLA) return 8;
    if (capOB < nOLB) return 9;
    const Vec<i32> oa(OA, capOA), ob(OB, capOB);
    const Vec<const i32> ia(OLA, nOLA), ib(OLB, nOLB);
    for (i32 i = 1; i <= nOLA; ++i) oa(i) = ia(i);
    for (i32 i = 1; i <= nOLB; ++i) ob(i) = ib(i);
    nOA = nOLA < 0 ? 0 : nOLA;
    nOB = nOLB < 0 ? 0 : nOLB;
    return 0;
  }
  // The codes of one surface's clip, for A and for B.
  auto code = [](i32 st, i32 table_full, i32 tris_full, i32 outline_full) {
    // Full tables and outlines get a code per surface, while region and work list faults share
    // one: status 2 gives 2 for A and 4 for B, but status 7 gives 6 for both.
    switch (st) {
      case 1:
        return table_full;
      case 2:
        return tris_full;
      case 5:
        return outline_full;
      case kClipListsTooSmall:
        return 5;
      case kClipRegionInvalid:
        return 6;
      default:
        return 0;
    }
  };
  i32 st = 0;
  // C and W serve both clips in turn. The contour in C holds A's point numbers here and is built
  // anew with B's numbers below.
  SJ_CLIP_SURFACE_TO_REGION(PTA, LDA, IXA, IYA, IZA, NA, NMAXA, TA, NBA, NTA, NTMAXA, tol, R, n, C,
                            W, cap, OA, nOA, capOA, st);
  if (st != 0) return code(st, 1, 2, 8);
  // With no outline left for A there is nothing to compare, so B is emptied without being clipped.
  if (nOA == 0) {
    nOB = 0;
    NTB = 0;
    return 0;
  }
  if (NTA == 0) {
    NTB = 0;
    return 0;
  }
  SJ_CLIP_SURFACE_TO_REGION(PTB, LDB, IXB, IYB, IZB, NB_, NMAXB, TB, NBB, NTB, NTMAXB, tol, R, n, C,
                            W, cap, OB, nOB, capOB, st);
  // A has already been trimmed by now, and a failure on B does not restore it.
  if (st != 0) return code(st, 3, 4, 9);
  // A loses its triangles too when B keeps none.
  if (NTB == 0) NTA = 0;
  return 0;
}

}  // namespace tarvik
