// The two-pass builder of a slope body.
#include "slopes/bodies/builder.hpp"

#include "slopes/bodies/arc_faces.hpp"
#include "slopes/bodies/corner_cut.hpp"
#include "slopes/bodies/records.hpp"
#include "slopes/bodies/toe_lines.hpp"
#include "slopes/daylight/daylight.hpp"

namespace tarvik {

namespace {
// Points the two write-outs of a call can append at most.
constexpr i32 kWrittenPoints = 2 * kPassList;
// Room in the index for the points of the rewritten faces.
constexpr i32 kDaylightPoints = 64000;
}  // namespace

// Everything up to the write-out happens in w, which the set-up must have filled with the edge
// points and the angles. PT and the part and list tables are passed on only at the end, so a
// return of 4 leaves them as they were. The caller's values do change on the way, in the strip and
// arc steps.
i32 SLB_RUN_PASS(PassWork& w, f64 level, f64 m, i32* vlist, i32 nv, i8* flags, f64* values, f64* PT,
                 i32& N, i32 NMAX, i32* parts, i32& np, i32 pcap, i32* list, i32& nl, i32 lcap,
                 i8* codes, PointFinder* finder) {
  i32 status = 0;
  SLB_TOE_POLYGON(w.pt, w.npt, kPassPoints, vlist, nv, w.angle, kEdgeSameTol, level, w.toe, w.ntoe,
                  kToeEntries, w.ranges, w.nranges, kPassRanges, w.list, w.nlist, kPassList,
                  w.codes, status);
  if (status != 0) return 4;
  // The face count has to be taken before the strips are appended, as it tells where their
  // polygons begin: with 6 faces and 2 strips, w.nranges ends at 8 and entries 7 and 8 of the
  // values are cleared.
  const i32 faces = w.nranges;
  SLB_STRIPS_AT_FLAGS(w.pt, w.npt, kPassPoints, vlist, nv, flags, w.ranges, w.nranges, kPassRanges,
                      w.list, w.codes, w.nlist, kPassList, kEdgeSameTol, SLB_CHORD_TO_ANGLE(m),
                      status);
  if (status != 0) return 4;
  // Values are indexed by polygon here, not only by edge segment, so the caller's array needs room
  // for kPassRanges entries even when nv is small.
  const Vec<f64> val(values, kPassRanges > nv ? kPassRanges : nv);
  for (i32 k = faces + 1; k <= w.nranges; ++k) val(k) = 0.0;
  // Runs after the strips because it receives the final range count, and before the write-out so
  // that the curved edges and toes are what reaches the caller's tables.
  SLB_TRIM_ALL(w.pt, w.npt, kPassPoints, vlist, values, nv, m, w.list, w.codes, w.nlist, kPassList,
               w.ranges, w.nranges, status);
  if (status != 0) return 4;
  return SLB_WRITE_RESULT(PT, N, NMAX, parts, np, pcap, list, nl, lcap, codes, kOutputXyTol,
                          kOutputZTol, w, finder);
}

// L and U go in as the wanted levels and come back as the last set-up left them. The work space is
// static, so calls must not overlap. Pass 2 starts only after pass 1 has succeeded or was not
// called for; a failure in pass 1 returns at once with the second tables empty.
i32 SLB_BUILD_TO_LEVEL(f64* PT, i32& N, i32 NMAX, const f64* E, i32 n, f64 m, i32* vlist, i32& nv,
                       i8* flags, f64* values, i32* parts1, i32& np1, i32 pcap1, i32* list1,
                       i32& nl1, i32 lcap1, i8* codes1, i32* parts2, i32& np2, i32 pcap2,
                       i32* list2, i32& nl2, i32 lcap2, i8* codes2, f64& L, f64& U) {
  static PassWork w;
  np1 = nl1 = np2 = nl2 = 0;
  const f64 L0 = L, U0 = U;
  i32 run1 = 0, run2 = 0;
  if (SLB_SETUP_LEVEL(E, n, w, kPass1AngleRow, values, vlist, nv, flags, L, U, kEdgeSameTol, run1,
                      run2) != 0)
    return 4;
  // The point search of both write-outs goes through one index of the
  // caller's table (the plain scan when it cannot be had).
  PointFinder finder;
  // Built once, ahead of both passes, with room beyond N for what the two write-outs may append.
  const bool indexed = finder.build(PT, 3, 1, 2, N, kWrittenPoints, kOutputXyTol);
  PointFinder* f = indexed ? &finder : nullptr;
  if (run1 == 1) {
    const i32 s = SLB_RUN_PASS(w, L, m, vlist, nv, flags, values, PT, N, NMAX, parts1, np1, pcap1,
                               list1, nl1, lcap1, codes1, f);
    if (s != 0) return s;
  }
  if (run2 == 0) return 0;
  // The first set-up takes both levels by reference and may have altered them, so the second
  // starts again from the caller's numbers.
  L = L0;
  U = U0;
  if (SLB_SETUP_LEVEL(E, n, w, kPass2AngleRow, values, vlist, nv, flags, L, U, kEdgeSameTol, run1,
                      run2) != 0)
    return 4;
  // The toe step is shared by both passes, and the sign of the angle turns falling faces into
  // rising ones: 0.5 becomes -0.5. This must follow the set-up, which loads the row of pass 2, and
  // must happen once per pass.
  for (i32 k = 1; k <= nv; ++k) w.angle[k - 1] = -w.angle[k - 1];
  const i32 s = SLB_RUN_PASS(w, U, m, vlist, nv, flags, values, PT, N, NMAX, parts2, np2, pcap2,
                             list2, nl2, lcap2, codes2, f);
  // Full part and list tables of pass 2 get their own numbers, 5 and 6, to tell them from 2 and 3
  // of pass 1; 1 and 4 mean the same in both passes.
  if (s == 2) return 5;
  if (s == 3) return 6;
  return s;
}

// Here the levels are locals that each set-up derives from the terrain, so nothing is restored
// between passes.
i32 SLB_BUILD_TO_TIN(f64* PT, i32& N, i32 NMAX, const f64* E, i32 n, f64 m, i32* vlist, i32& nv,
                     i8* flags, f64* values, i32* parts1, i32& np1, i32 pcap1, i32* list1, i32& nl1,
                     i32 lcap1, i8* codes1, i32* parts2, i32& np2, i32 pcap2, i32* list2, i32& nl2,
                     i32 lcap2, i8* codes2, const f64* TP, i32 TLD, i32 TIX, i32 TIY, i32 TIZ,
                     i32 NP, f64* values1, PointFinder* finder) {
  static PassWork w;
  np1 = nl1 = np2 = nl2 = 0;
  f64 lo = 0.0, hi = 0.0;
  i32 run1 = 0, run2 = 0;
  if (SLB_SETUP_TIN(E, n, w, kPass1AngleRow, values, vlist, nv, flags, TP, TLD, TIX, TIY, TIZ, NP,
                    1, lo, hi, kEdgeSameTol, run1, run2) != 0)
    return 4;
  if (run1 == 1) {
    const i32 s = SLB_RUN_PASS(w, lo, m, vlist, nv, flags, values, PT, N, NMAX, parts1, np1, pcap1,
                               list1, nl1, lcap1, codes1, finder);
    if (s != 0) return s;
  }
  // Pass 1's values, kept for its daylight step.
  for (i32 k = 0; k < kPassRanges; ++k) values1[k] = values[k];
  // The copy above comes before this return and before the second set-up reloads values, so
  // values1 is filled even when pass 2 does not run.
  if (run2 == 0) return 0;
  if (SLB_SETUP_TIN(E, n, w, kPass2AngleRow, values, vlist, nv, flags, TP, TLD, TIX, TIY, TIZ, NP,
                    0, lo, hi, kEdgeSameTol, run1, run2) != 0)
    return 4;
  for (i32 k = 1; k <= nv; ++k) w.angle[k - 1] = -w.angle[k - 1];
  const i32 s = SLB_RUN_PASS(w, hi, m, vlist, nv, flags, values, PT, N, NMAX, parts2, np2, pcap2,
                             list2, nl2, lcap2, codes2, finder);
  if (s == 2) return 5;
  if (s == 3) return 6;
  return s;
}

i32 SLB_TERRAIN_DRIVER(f64* PT, i32& N, i32 NMAX, const f64* E, i32 n, i8* flags, f64* values,
                       i32* vlist, i32& nv, i32* parts1, i32& np1, i32 pcap1, i32* list1, i32& nl1,
                       i32 lcap1, i8* codes1, i32* day1, i32& nd1, i32 dcap1, i32* parts2, i32& np2,
                       i32 pcap2, i32* list2, i32& nl2, i32 lcap2, i8* codes2, i32* day2, i32& nd2,
                       i32 dcap2, const f64* TP, i32 TLD, i32 TIX, i32 TIY, i32 TIZ, i32 NP,
                       const i32* TT, const i32* TNB, i32 TNT) {
  // Kept between calls, but read only after the builder has returned 0, by which point it has been
  // refilled.
  static f64 values1[kPassRanges];
  const f64 m = SLB_ANGLE_TO_CHORD(kArcStepDeg);
  nd1 = nd2 = 0;
  // The point search of the write-outs and of the rewritten faces goes
  // through one index of the caller's table (the plain scan when it cannot
  // be had or fills).
  PointFinder finder;
  PointFinder* f = finder.build(PT, 3, 1, 2, N, kWrittenPoints + kDaylightPoints, kOutputXyTol)
                       ? &finder
                       : nullptr;
  i32 s = SLB_BUILD_TO_TIN(PT, N, NMAX, E, n, m, vlist, nv, flags, values, parts1, np1, pcap1,
                           list1, nl1, lcap1, codes1, parts2, np2, pcap2, list2, nl2, lcap2, codes2,
                           TP, TLD, TIX, TIY, TIZ, NP, values1, f);
  if (s != 0) return s;
  i32 status = 0;
  // Both build passes are finished by now and values belongs to pass 2, hence values1 here.
  DAY_PASS(TP, TLD, TIX, TIY, TIZ, TT, TNB, TNT, 1, values1, PT, N, NMAX, parts1, np1, list1,
           codes1, nl1, lcap1, status, f);
  if (status != 0) return status;
  DAY_CHAIN(parts1, np1, list1, codes1, kDaylightCode, day1, nd1, dcap1, status);
  if (status == 1) return 7;
  // More than the daylight segments a pass may chain: pass 1's list stays
  // empty, pass 2 runs, and the call reports it at the end.
  const bool pass1_too_many = status == 2;
  DAY_PASS(TP, TLD, TIX, TIY, TIZ, TT, TNB, TNT, 2, values, PT, N, NMAX, parts2, np2, list2, codes2,
           nl2, lcap2, status, f);
  // A 3 from pass 2 becomes 6, matching the builder's number for the second list.
  if (status == 3) return 6;
  if (status != 0) return status;
  DAY_CHAIN(parts2, np2, list2, codes2, kDaylightCode, day2, nd2, dcap2, status);
  if (status == 1) return 8;
  s = status;
  // A failure of pass 2 wins; the postponed 2 of pass 1 is returned only when pass 2 ended with 0.
  return s == 0 && pass1_too_many ? 2 : s;
}

i32 SLB_LEVEL_DRIVER(f64* PT, i32& N, i32 NMAX, const f64* E, i32 n, i8* flags, f64* values,
                     i32* vlist, i32& nv, i32* parts1, i32& np1, i32 pcap1, i32* list1, i32& nl1,
                     i32 lcap1, i8* codes1, i32* parts2, i32& np2, i32 pcap2, i32* list2, i32& nl2,
                     i32 lcap2, i8* codes2, f64& L, f64& U) {
  // The arc step is converted once, so both passes use the same chord measure.
  const f64 m = SLB_ANGLE_TO_CHORD(kArcStepDeg);
  return SLB_BUILD_TO_LEVEL(PT, N, NMAX, E, n, m, vlist, nv, flags, values, parts1, np1, pcap1,
                            list1, nl1, lcap1, codes1, parts2, np2, pcap2, list2, nl2, lcap2,
                            codes2, L, U);
}

}  // namespace tarvik
