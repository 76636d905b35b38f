// Common area of two surfaces by exchanged outlines.
#include "compare/trim/common_area.hpp"

#include "compare/trim/weld.hpp"
#include "tin/tin.hpp"

namespace tarvik {

void SJ_CLIP_BY_OTHER_OUTLINE(const f64* PS, i32 LDS, i32 IXS, i32 IYS, const i32* OS, i32 NOS,
                              f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32& N, i32 NMAX, i32* T,
                              i32* NB, i32& NT, i32 NTMAX, i32* OL, i32& NOL, i32 OLCAP, i32* C,
                              i32& NC, i32 CAPC, i32* W, i32 WCAP, i32& status, f64 novalue,
                              f64 tol) {
  status = 0;
  NC = 0;
  if (NOS <= 0) {
    // Nothing to be common with: the surface keeps no triangle.
    NT = 0;
    NOL = 0;
    return;
  }
  i32 st = 0;
  // OS holds point numbers of the source table, which mean nothing in PT, so the outline is
  // renumbered first. Points appended here remain in PT if a later step fails.
  SJ_MAP_CONTOUR_POINTS(PS, LDS, IXS, IYS, 0, OS, NOS, PT, LD, IX, IY, IZ, N, NMAX, C, NC, CAPC, st,
                        tol, novalue);
  if (st != 0) {
    status = st == 1 ? 1 : 3;
    return;
  }
  RGN_INSERT_AND_KEEP_INSIDE(PT, LD, IX, IY, IZ, N, NMAX, T, NB, NT, NTMAX, OL, NOL, OLCAP, W, WCAP,
                             C, NC, CAPC, tol, 2, st);
  // The trim's codes are renumbered because 3 already means that C filled during the translation;
  // the trim's own 3 therefore becomes 6.
  switch (st) {
    case 0:
      break;
    case 1:
      status = 1;
      break;
    case 2:
      status = 5;
      break;
    case 3:
    case 6:
      status = 6;
      break;
    case 4:
      status = 2;
      break;
    case 7:
      status = 9;
      break;
    default:
      status = 10;
      break;
  }
}

namespace {

// A trim's status as the routine's code; -1 goes on.
i32 trim_code(i32 st) {
  // Each nonzero status the clip sets has a case, so -1 stands for status 0. The result does not
  // tell which surface failed: a full point table gives 1 for A and B alike.
  switch (st) {
    case 1:
      return 1;
    case 2:
      return 2;
    case 3:
      return 6;
    case 5:
      return 5;
    case 6:
      return 7;
    case 9:
      return 8;
    case 10:
      return 9;
    default:
      return -1;
  }
}

}  // namespace

i32 SJ_CLIP_TO_COMMON_AREA(f64* PTA, i32 LDA, i32 IXA, i32 IYA, i32 IZA, i32& NA, i32 NMAXA,
                           i32* TA, i32* NBA, i32& NTA, i32 NTMAXA, i32* OLA, i32& NOLA, i32 CAPOLA,
                           f64* PTB, i32 LDB, i32 IXB, i32 IYB, i32 IZB, i32& NB, i32 NMAXB,
                           i32* /*unused*/, i32* COPYA, i32* TB, i32* NBB, i32& NTB, i32 NTMAXB,
                           i32* OLB, i32& NOLB, i32 CAPOLB, f64 tol, i32* C, i32* W, i32 WCAP) {
  const f64 t = tol;
  detail::weld_surface(PTA, LDA, IXA, IYA, TA, NBA, NTA, t);
  // A surface without triangles ends the work with code 0, and the other one is not trimmed.
  if (NTA <= 0) return 0;
  detail::weld_surface(PTB, LDB, IXB, IYB, TB, NBB, NTB, t);
  if (NTB <= 0) return 0;
  // The work array is the pair list of the outline builds.
  if (TIN_BOUNDARY_RINGS(TB, NTB, NBB, OLB, NOLB, CAPOLB < WCAP ? CAPOLB : WCAP, W) != 0) return 3;
  if (TIN_BOUNDARY_RINGS(TA, NTA, NBA, OLA, NOLA, CAPOLA < WCAP ? CAPOLA : WCAP, W) != 0) return 5;
  // Copied before the clips because the second one passes OLA as the list to be rewritten; COPYA
  // keeps A's outline from before the trim.
  for (i32 i = 1; i <= NOLA; ++i) Vec<i32>(COPYA, CAPOLA)(i) = Vec<const i32>(OLA, CAPOLA)(i);
  // C is taken to hold CAPOLB entries in both directions, also when A is the target.
  const i32 capc = CAPOLB;
  i32 nc = 0, st = 0;
  // B is trimmed first, to A's whole outline, and OLB is rewritten to match.
  SJ_CLIP_BY_OTHER_OUTLINE(PTA, LDA, IXA, IYA, OLA, NOLA, PTB, LDB, IXB, IYB, IZB, NB, NMAXB, TB,
                           NBB, NTB, NTMAXB, OLB, NOLB, CAPOLB, C, nc, capc, W, WCAP, st, kNoValue,
                           t);
  i32 code = trim_code(st);
  if (code > 0) return code;
  // A is then trimmed to B's new outline, so the order of the two calls matters. If NOLB came back
  // as 0, this call takes the empty source branch and leaves A without triangles as well.
  SJ_CLIP_BY_OTHER_OUTLINE(PTB, LDB, IXB, IYB, OLB, NOLB, PTA, LDA, IXA, IYA, IZA, NA, NMAXA, TA,
                           NBA, NTA, NTMAXA, OLA, NOLA, CAPOLA, C, nc, capc, W, WCAP, st, kNoValue,
                           t);
  code = trim_code(st);
  return code > 0 ? code : 0;
}

}  // namespace tarvik
