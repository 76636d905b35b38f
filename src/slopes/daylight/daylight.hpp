// The daylight line of a slope pass: each face cut with the terrain, the
// part beyond the daylight line removed and the face closed along it with
// segments coded 6, and the pass's daylight segments chained into lines.
//
// A face's height difference d to the terrain (pass 1: face minus
// terrain; pass 2: terrain minus face) is positive on the face's own side.
// Beyond the terrain's surface there is no terrain height: a point there
// counts on the face's side in pass 1 (a fill face is kept where there is
// no ground to meet) and beyond it in pass 2 (a cut face is dropped).
#pragma once

#include "slopes/bodies/records.hpp"
#include "slopes/daylight/face_cut.hpp"
#include "slopes/slopes.hpp"

namespace tarvik {

// Capacities of the daylight step.
inline constexpr i32 kFaceOutline = 1000;    // a face's outline, untrimmed and rebuilt
inline constexpr i32 kPassFaces = 500;       // faces of a pass
inline constexpr i32 kDaylightPairs = 1000;  // daylight segments of a pass
inline constexpr i32 kAttachParts = 500;     // chains of a face's cut
// The code of a daylight segment.
inline constexpr i32 kDaylightCode = 6;
// A face's value within this of 0 makes it a polygon (or a fan).
inline constexpr f64 kKindTol = f32(0.001f);
// The height difference given to the daylight points.
inline constexpr f64 kDaylightD = f32(0.01f);
// Point reuse of the rewritten faces in the output table.
inline constexpr f64 kDayXyTol = f32(0.001f);
inline constexpr f64 kDayZTol = f32(0.01f);

// Status of DAY_PASS and DAY_POLYLINE_VS_TIN.
inline constexpr i32 kDayPointsFull = 1;  // the output point table
inline constexpr i32 kDayListFull = 2;    // the pass's list
inline constexpr i32 kDayWorkFull = 3;    // a work table, or a face that cannot be triangulated

// Every face of the pass (parts[2, np] over list with its codes, count nl in
// capacity lcap, points PT[3, NMAX] with count N) cut with the terrain
// (TP[TLD, *] with rows TIX, TIY, TIZ, its triangles TT and links TNB,
// TNT of them, none deleted), values(f) the value of face f; then the
// coincident points of the pass's list named by one number. status 0, or
// the first face's failure (the faces before it stay rewritten, the
// points written stay in the table).
void DAY_PASS(const f64* TP, i32 TLD, i32 TIX, i32 TIY, i32 TIZ, const i32* TT, const i32* TNB,
              i32 TNT, i32 pass, const f64* values, f64* PT, i32& N, i32 NMAX, i32* parts, i32 np,
              i32* list, i8* codes, i32& nl, i32 lcap, i32& status, PointFinder* finder = nullptr);
// Face f of the pass: unchanged when it does not reach the terrain on its
// own side; one empty entry when it lies wholly beyond the daylight line;
// otherwise rewritten as its part on its own side, closed along the
// daylight line. status 0; kDayPointsFull (the face unchanged, points
// written so far stay); kDayListFull (the list, codes and parts
// unchanged); kDayWorkFull (nothing changed).
void DAY_POLYLINE_VS_TIN(const f64* TP, i32 TLD, i32 TIX, i32 TIY, i32 TIZ, const i32* TT,
                         const i32* TNB, i32 TNT, i32 pass, const f64* values, f64* PT, i32& N,
                         i32 NMAX, i32* parts, i32 np, i32 f, i32* list, i8* codes, i32& nl,
                         i32 lcap, i32& status, const TerrainIndex& index,
                         PointFinder* finder = nullptr);
// The segments coded `code` of every face, chained into the daylight list
// (zero-separated chains, a closed one repeating its first point). status
// 0; 1 the daylight list full (it holds what was chained); 2 more than
// kDaylightPairs segments (the list empty).
void DAY_CHAIN(const i32* parts, i32 np, const i32* list, const i8* codes, i32 code, i32* day,
               i32& nday, i32 dcap, i32& status);
// The two ends of every open chain of the cut list moved onto the line of
// the outline segment nearest each (the first of equal distances) and
// inserted into the outline there. flag 1 when the outline is full.
void DAY_ATTACH_ENDS(f64* W, i32 LD, i32 IX, i32 IY, i32* outline, i32& ocount, i32 ocap,
                     const i32* cut, i32 ccount, i32& flag);
// Every entry of the rebuilt outline still coded 0 takes the code of the
// first untrimmed segment with the same start and end, in that order.
void DAY_MARK_SAME_SEGMENT(const i32* rebuilt, i32 count, i8* codes, const i32* untrimmed,
                           i32 ucount, const i8* ucodes);
// The points of the rebuilt outline found or added in the output table
// (0.001 in x and y, 0.01 in z; the work table's x and y moved by ox, oy)
// and the outline renumbered. flag 1 (the outline partly renumbered) when
// the table is full.
void DAY_WRITE_POINTS(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32& N, i32 NMAX, const f64* W,
                      i32 WLD, i32 WIX, i32 WIY, i32 WIZ, i32* rebuilt, i32 count, i32& flag,
                      f64 ox = 0.0, f64 oy = 0.0, PointFinder* finder = nullptr);
// Turns each open chain of the cut list round when its ends show it running
// from the start of a piece of the trimmed outline to the end of another
// (so that the pieces and the chains join into closed rings).
void day_orient_chains(const i32* outline, i32 no, i32* cut, i32 ncut);
// Splices every open chain of the cut list whose two ends stand next to each
// other in the trimmed outline into the outline between them, turned to
// run the outline's way (the daylight line takes a bite out of one outline
// segment: without it the chain would find no piece to join); such chains
// are cleared (0) in join, a copy of the cut list. False when the outline
// cannot take them.
bool day_splice_bites(i32* outline, i32& no, i32 ocap, i32* cut, i32 ncut, i32* join);
// Closes every zero-separated piece of list(1..count) whose last entry is
// not its first by repeating its first. False (the list as far as it got)
// when the capacity is reached.
bool day_close_pieces(i32* list, i32& count, i32 cap);
// Face f reduced to one entry 0 (code 0) at its first position, both its
// positions that one; the later entries and parts move down.
void DAY_EMPTY_PART(i32* parts, i32 np, i32 f, i32* list, i8* codes, i32& nl);

}  // namespace tarvik
