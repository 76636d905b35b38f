// Replacing a window of overlapping triangles by a clean triangulation of
// the same area: every edge of the window is a segment, the segments are
// noded against each other, the faces of the arrangement that lie under the
// window are traced as rings and cut into triangles by ear clipping, and the
// new triangles take the columns of the old ones.
#pragma once

#include "base/constants.hpp"
#include "base/table_view.hpp"
#include "tin/tin.hpp"

namespace tarvik {

// Capacities of the rebuild's edge pairs and segment list, of its part
// table, and of a face.
inline constexpr i32 kRebuildPairCap = 500;
inline constexpr i32 kRebuildSegCap = 500;
inline constexpr i32 kRebuildPartCap = 500;
inline constexpr i32 kFaceCap = 1000;

// The edges (slot 1-2, 2-3, 3-1) of the live triangles of Tw(1..NW) as
// pairs, each undirected edge once. status 1 (np = 0) when pcap < 3 NW.
void TIN_TRI_EDGE_PAIRS(const i32* Tw, i32 NW, i32* pairs, i32& np, i32 pcap, i32& status);
// S = a1, b1, 0, a2, b2, 0, ..., a, b. status 1 when a pair and its
// separator would not fit (the list holds the pairs before it). No pair:
// n = 0.
void TIN_PAIRS_TO_LIST(const i32* pairs, i32 np, i32* S, i32& n, i32 scap, i32& status);
// Nodes the segments of S against each other (tolerance tol): ends within
// tol of an end of an earlier segment take its number, crossings enter
// both segments (an existing point within tol, else a new point), touching
// ends and collinear overlaps are inserted. No point of the table is moved
// or given another height. status 0 done, 1 the list or the point table
// filled (or an inserter met an unknown relation code).
void TIN_NODE_SEGMENT_LIST(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32& N, i32 NMAX, i32* S,
                           i32& n, i32 scap, i32& status, f64 tol);
// The insertion for one relation code of the segments after p1 and p2.
// status 0; 1 no room in the list; 3 no room in the list or the point table
// for a crossing; -1 an unknown code.
void TIN_NODE_INSERT_CROSSING(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32& N, i32 NMAX, f64 x,
                              f64 y, i32* S, i32& p1, i32& n, i32 scap, i32& p2, i32& status,
                              i32 code, f64 tol);
// Drops every later pair equal to an earlier live one in either direction
// (the order is not kept).
void TIN_PAIRS_DROP_REPEATS(i32* pairs, i32& np);
// For a ring list of two or more parts (at most 10), joins part 2 to part 1
// at its point nearest R(1); one part is left as it is.
void TIN_RING_JOIN_SECOND_PART(const f64* PT, i32 LD, i32 IX, i32 IY, i32* R, i32 n);
// Keeps the faces of S (parts) under the window: a face stays when the
// centroid of some triangle of Tw lies inside it; S is rewritten from the
// kept faces and the part table rebuilt.
void TIN_DROP_UNCOVERED_FACES(const f64* PT, i32 LD, i32 IX, i32 IY, i32* S, i32& n, i32* parts,
                              i32& nparts, const i32* Tw, i32 NW);
// Ear-clips every clockwise face of S into To (NO triangles, capacity
// capO). status 2 when a face has 1,000 entries or more or To is full (NO
// then holds what was done).
void TIN_FILL_RING_PARTS(const f64* PT, i32 LD, i32 IX, i32 IY, const i32* S, const i32* parts,
                         i32 nparts, i32* To, i32& NO, i32 capO, f64 tol, i32& status);
// The clean triangulation To(1..NO) of the area of the window Tw(1..NW):
// status 0; 1 the noding failed (list or point table full); 2 a face too
// large or To full; 3 the pair list too small (3 NW needed) or full; 4 the
// segment list too small; 5 the face tracing failed.
void TIN_RETRIANGULATE_REGION(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32& N, i32 NMAX,
                              const i32* Tw, i32 NW, i32* To, i32& NO, i32 capO, i32* pairs,
                              i32 pcap, i32* S, i32 scap, f64 tol, i32& status);
// Writes To(1..NO) into the window columns Wl(1..NW) of T: the first
// min(NO, NW) in place, the surplus new ones appended, the surplus window
// columns removed (the last triangle fills each, highest column first).
// Nothing when NO = 0. status 2 (nothing written) when NT - NW + NO would
// exceed NTMAX. NB is not touched.
void TIN_WINDOW_WRITE_BACK(i32* T, i32& NT, i32 NTMAX, const i32* Wl, i32 NW, const i32* To, i32 NO,
                           i32& status);
// The rebuild of the window Wl/Tw (NW triangles) of T: To receives the new
// triangles, then they are written back. status as TIN_RETRIANGULATE_REGION
// (T unchanged), or 2 when they do not fit into NTMAX. NB is not read.
void TIN_WINDOW_REBUILD(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32& N, i32 NMAX, i32* T,
                        const i32* NB, i32& NT, i32 NTMAX, const i32* Wl, const i32* Tw, i32 NW,
                        i32* To, i32& NO, i32 capO, f64 tol, i32& status);

}  // namespace tarvik
