// Slope hachures: the stroke records, the placement of one stroke clipped to
// its zone, the zone widths that percentage lengths refer to, and the small
// searches over a zone outline that every zone kind shares.
//
// A zone is drawn in a frame whose origin is point 1 of the caller's table
// (x and y less that point's); the columns count + 1 and count + 2 of the
// table are the scratch points of every clipped ray, and the crossing points
// the clipping makes go into the columns after them. A stroke record is
// four reals x1, y1, x2, y2 (one inside piece of a stroke, from its end
// nearer the stroke's start); a stroke list is f64[4, |cap|].
#pragma once

#include "slopes/slopes.hpp"

namespace tarvik {

// Capacities of the private work storage.
inline constexpr i32 kHchZoneEntries = 1000;  // entries of the drawn zone
inline constexpr i32 kHchCutRoom = 10;        // room the shared-edge cut may add
inline constexpr i32 kHchClipList = 20;       // entries of a clipped two-point list
inline constexpr i32 kHchClipParts = 20;      // parts of a clipped list
inline constexpr i32 kHchMaxChords = 400;     // bound of the width sweep (about 80 are made)

inline constexpr f64 kHchTol = f32(0.001f);         // point tests, noding of strokes
inline constexpr f64 kHchChordTol = f32(1e-5f);     // noding of the width chords
inline constexpr f64 kHchFarLineTol = 0.5;          // a zone point on the bottom line
inline constexpr f64 kHchReachExtension = 1.0;      // the reach test's run past the start
inline constexpr f64 kHchStraightCode = 999990.0;   // |code| above: a straight segment
inline constexpr f64 kHchCornerCodeTol = f32(0.001f);  // |code| below: a corner


// The segment A -> B as the scratch points N + 1 and N + 2, noded against
// the zone outline Z(1..m) at tol (crossing points appended after N + 2 up
// to NMAX) and clipped to it: the inside runs, zero-separated, in
// list(1..count) (capacity kHchClipList). 0 done; 1 the noding failed (the
// table has no room for the scratch points, a list or the table filled, a
// relation it cannot insert); 3 the clipping failed. The segment is noded
// against the edges the live zone edge index selects (zone_edges.hpp), the
// same result as the plain twin's noding against every edge of Z; within a
// sweep over Z (zone_edges.hpp) the pieces' inside test reads the sweep's
// index of Z, the same answers as the plain twin's test of every edge.
i32 HCH_CLIP_SEGMENT(f64* PT, i32 LD, i32 IX, i32 IY, i32 N, i32 NMAX, const i32* Z, i32 m, f64 ax,
                     f64 ay, f64 bx, f64 by, f64 tol, i32* list, i32& count);
i32 HCH_CLIP_SEGMENT_plain(f64* PT, i32 LD, i32 IX, i32 IY, i32 N, i32 NMAX, const i32* Z, i32 m,
                           f64 ax, f64 ay, f64 bx, f64 by, f64 tol, i32* list, i32& count);

// Clips the ray S -> R to the zone: (ox, oy) = S, F = the point of the last
// entry that remains. code 1 noding failed, 3 clipping failed, -1 nothing
// remains, -2 (only with m > 0) the first remaining point is not S within
// 0.001 per axis, else 0. |m| entries of Z are used.
void HCH_STROKE_FOOT(f64* PT, i32 LD, i32 IX, i32 IY, i32 N, i32 NMAX, const i32* Z, i32 m, f64 sx,
                     f64 sy, f64 rx, f64 ry, f64& ox, f64& oy, f64& fx, f64& fy, i32& code);

// L when L > 0, else |L| percent of the distance from S to E.
void HCH_STROKE_LENGTH(f64 sx, f64 sy, f64 ex, f64 ey, f64 L, f64& len);

// Places stroke number k on the ray S -> R (reaching beyond the zone): its
// kind and list by the mode, its length, hanging side and the clipped pieces
// appended as records. f, g: the first and last position of the zone's run
// on the bottom line (the reach test of negative modes). ref1, ref2 have no
// effect. status 0 placed or nothing to place, 1 noding failed, 2 list 1
// full, 3 list 2 full, 4 clipping or splitting failed.
void HCH_PLACE_STROKE(f64* PT, i32 LD, i32 IX, i32 IY, i32 N, i32 NMAX, const i32* Z, i32 m, f64 sx,
                      f64 sy, f64 rx, f64 ry, i32 k, i32 f, i32 g, i32 mode, i32 endflag, f64 L1,
                      f64 L2, f64 ref1, f64 ref2, f64* S1, i32& n1, i32 cap1, f64* S2, i32& n2,
                      i32 cap2, i32& status);

// Reach test of negative modes: 1 when the segment from F to the point ext
// beyond S meets the zone outline's segments from position f to g - 1, -1
// when the noding failed, 0 when it falls short.
i32 HCH_REACHES_FAR_LINE(f64* PT, i32 LD, i32 IX, i32 IY, i32 N, i32 NMAX, const i32* Z, i32 m,
                         i32 f, i32 g, f64 fx, f64 fy, f64 sx, f64 sy, f64 ext);
// The meeting points of list(1..2) with Z's segments f..g - 1 inserted into
// list (capacity kHchClipList), repeats dropped; the noding status. Z(1..m)
// is the whole outline (the index files it once for every stroke); the
// plain twin reads the run f..g alone.
void HCH_NODE_SEGMENT_RUN(f64* PT, i32 LD, i32 IX, i32 IY, i32 N, i32 NMAX, const i32* Z, i32 m,
                          i32 f, i32 g, i32* list, i32& count, i32& status, f64 tol);
void HCH_NODE_SEGMENT_RUN_plain(f64* PT, i32 LD, i32 IX, i32 IY, i32 N, i32 NMAX, const i32* Z,
                                i32 m, i32 f, i32 g, i32* list, i32& count, i32& status, f64 tol);

// ---- zone widths ----------------------------------------------------------
// The widest chord of zone z (parallel to its record's line), the table
// moved to point 1 while measuring and restored. status 0; 1 the table has
// no room for count + the zone's entries; 3 more than kHchZoneEntries
// entries, or the chord pass failed. zparts[2, *], records[4, *].
i32 HCH_ZONE_WIDTH(f64* PT, i32 LD, i32 IX, i32 IY, i32 N, i32 NMAX, const i32* zlist,
                   const i32* zparts, f64* records, i32 z, f64& width);
// HCH_ZONE_WIDTH of zones 1..nz: the widest and the mean (not computed when
// a zone fails: its status is returned).
i32 HCH_MEAN_WIDTH(f64* PT, i32 LD, i32 IX, i32 IY, i32 N, i32 NMAX, const i32* zlist,
                   const i32* zparts, f64* records, i32 nz, f64& widest, f64& mean);
// HCH_ZONE_WIDTH and HCH_MEAN_WIDTH in a table already moved to point 1
// (x0, y0): the records are read less those offsets. The mean is left as
// it was when nz < 1.
i32 hch_zone_width_moved(f64* PT, i32 LD, i32 IX, i32 IY, i32 N, i32 NMAX, const i32* zlist,
                         const i32* zparts, const f64* records, f64 x0, f64 y0, i32 z,
                         f64& width);
i32 hch_mean_width_moved(f64* PT, i32 LD, i32 IX, i32 IY, i32 N, i32 NMAX, const i32* zlist,
                         const i32* zparts, const f64* records, f64 x0, f64 y0, i32 nz,
                         f64& widest, f64& mean);
// The widest of zones 1..nz as far as it clamps the lengths: the zones are
// measured in order until 1.5 times the widest so far is at least every
// positive length among L1, L2 (a positive length is clamped to 1.5 times
// the widest zone, and later zones can only widen it), until one cannot be
// measured (its status is returned, widest that of the zones before it),
// or to the last zone.
i32 hch_widest_reaching_moved(f64* PT, i32 LD, i32 IX, i32 IY, i32 N, i32 NMAX, const i32* zlist,
                              const i32* zparts, const f64* records, f64 x0, f64 y0, i32 nz,
                              f64 L1, f64 L2, f64& widest);
// The width of the zone copy Z(1..m) across the line rx1,ry1 -> rx2,ry2, in
// a table already moved; Z may be cleaned of shared edges in place (room m
// + kHchCutRoom). status 0, or 4 when the pass failed.
i32 HCH_ZONE_CHORD_MAX(f64* PT, i32 LD, i32 IX, i32 IY, i32 N, i32 NMAX, i32* Z, i32 m, f64 rx1,
                       f64 ry1, f64 rx2, f64 ry2, f64 s, f64& width);
// The zone vertices farthest to the left and to the right of the line
// (each the line's first point when there is none) with their distances.
void HCH_EXTREME_VERTICES(const f64* PT, i32 LD, i32 IX, i32 IY, const i32* Z, i32 m, f64 x1,
                          f64 y1, f64 x2, f64 y2, f64& lx, f64& ly, f64& dl, f64& rx, f64& ry,
                          f64& dr);
// One chord: the line clipped to the zone; chord the distance between the
// first and the last remaining point (0 when nothing remains). status 0 or 4.
i32 HCH_CLIP_CHORD(f64* PT, i32 LD, i32 IX, i32 IY, i32 N, i32 NMAX, const i32* Z, i32 m, f64 x1,
                   f64 y1, f64 x2, f64 y2, f64& chord);

// ---- searches over the zone outline -------------------------------------
// First position of Z(1..m) whose point occurs in L(1..nL) (zeros skipped)
// and the last, searched backwards from m (from m - 1 when first is 1); 0
// when none.
void HCH_FIRST_LAST_VERTEX(const i32* L, i32 nL, const i32* Z, i32 m, i32& first, i32& last);
i32 HCH_FIRST_COMMON(const i32* L, i32 nL, const i32* Z, i32 from, i32 to);
i32 HCH_LAST_COMMON(const i32* L, i32 nL, const i32* Z, i32 from, i32 to);
// First position from 2 on, and the last (backwards from m), of a zone
// point on the bottom line B(1..nB): one of its vertices, or within tol of
// one of its segments.
// (The bottom line's entries and segments are indexed once a call; the
// plain twin tests each point against the whole line.)
void HCH_FAR_LINE_RUN(const f64* PT, i32 LD, i32 IX, i32 IY, const i32* B, i32 nB, const i32* Z,
                      i32 m, i32& first, i32& last, f64 tol);
void HCH_FAR_LINE_RUN_plain(const f64* PT, i32 LD, i32 IX, i32 IY, const i32* B, i32 nB,
                            const i32* Z, i32 m, i32& first, i32& last, f64 tol);
i32 HCH_FIRST_ON_LINE(const f64* PT, i32 LD, i32 IX, i32 IY, const i32* B, i32 nB, const i32* Z,
                      i32 from, i32 to, f64 tol);
i32 HCH_LAST_ON_LINE(const f64* PT, i32 LD, i32 IX, i32 IY, const i32* B, i32 nB, const i32* Z,
                     i32 from, i32 to, f64 tol);
// The top-line segment j that generates zone z: the first segment b of
// V(1..nv) whose vertices both lie in zone z and in no zone before it (only
// tried when z < nv); j stays as given when none. (Only the segments with
// both vertices in zone z are asked about, each earlier zone read once; the
// plain twin asks every segment in turn.)
void HCH_ZONE_SEGMENT(const i32* V, i32 nv, i32 z, const i32* zlist, const i32* zparts, i32 nz,
                      i32& j);
void HCH_ZONE_SEGMENT_plain(const i32* V, i32 nv, i32 z, const i32* zlist, const i32* zparts,
                            i32 nz, i32& j);
// The first zone whose entries first..last - 1 hold a (forwards) and b
// (backwards); 0 when none.
i32 HCH_SEGMENT_ZONE(i32 a, i32 b, const i32* zlist, const i32* zparts, i32 nz);
i32 HCH_FIND_FORWARD(i32 value, const i32* list, i32 first, i32 last);
i32 HCH_FIND_BACKWARD(i32 value, const i32* list, i32 first, i32 last);

}  // namespace tarvik
