// The two-pass builder of a slope body: pass 1 (fill) lets every face fall
// from the edge to the lower level with the angles of row 4, pass 2 (cut)
// lets it rise to the upper level with those of row 5; each pass runs the
// toe step, the corner strips, the arc faces and the write-out.
#pragma once

#include "slopes/bodies/pass.hpp"
#include "slopes/slopes.hpp"

namespace tarvik {

// The steps of one pass after its set-up, with the level: toe polygon and
// faces, corner strips (their polygons' values set to 0), arc and
// transition faces, write-out. Returns 4 when a step fails, else the
// write-out's status (0, 1 point table, 2 part table, 3 list).
i32 SLB_RUN_PASS(PassWork& w, f64 level, f64 m, i32* vlist, i32 nv, i8* flags, f64* values, f64* PT,
                 i32& N, i32 NMAX, i32* parts, i32& np, i32 pcap, i32* list, i32& nl, i32 lcap,
                 i8* codes, PointFinder* finder);

// The builder of QX_JS_D03W (its arguments with the chord measure m of the
// arc step after n, and the flags and values after the edge vertex list).
i32 SLB_BUILD_TO_LEVEL(f64* PT, i32& N, i32 NMAX, const f64* E, i32 n, f64 m, i32* vlist, i32& nv,
                       i8* flags, f64* values, i32* parts1, i32& np1, i32 pcap1, i32* list1,
                       i32& nl1, i32 lcap1, i8* codes1, i32* parts2, i32& np2, i32 pcap2,
                       i32* list2, i32& nl2, i32 lcap2, i8* codes2, f64& L, f64& U);

// The builder of QX_JS_D02W: the same with the levels taken from the
// terrain's height range (TP[TLD, NP], rows TIX, TIY, TIZ; TIZ 0 or no
// point of three coordinates: no pass runs). values1 receives the values
// of pass 1 (max(faces, 1) .. 500 entries kept), which the caller's values
// no longer hold after pass 2. The write-outs go through finder when it
// covers the table.
i32 SLB_BUILD_TO_TIN(f64* PT, i32& N, i32 NMAX, const f64* E, i32 n, f64 m, i32* vlist, i32& nv,
                     i8* flags, f64* values, i32* parts1, i32& np1, i32 pcap1, i32* list1, i32& nl1,
                     i32 lcap1, i8* codes1, i32* parts2, i32& np2, i32 pcap2, i32* list2, i32& nl2,
                     i32 lcap2, i8* codes2, const f64* TP, i32 TLD, i32 TIX, i32 TIY, i32 TIZ,
                     i32 NP, f64* values1, PointFinder* finder);

}  // namespace tarvik
