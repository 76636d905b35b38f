// Polyline intersection, clipping and contour overlay: what the other
// subsystems may call.
//
// Lists are IndexLists over a PointTable P[LD, *] (rows IX, IY and IZ; IZ <= 0
// means no z row): point numbers from 1, 0 separates parts, a negative entry
// is a temporary mark. A segment is a pair of consecutive entries that are
// both 1 or more. Noding inserts a vertex right after the first entry of the
// segment it lies on. Noding status: 0 done, 1 the (first) list is full, 2 the
// second list is full, 3 the point table is full, -1 an inserter was handed a
// relation code outside its table; on failure the lists and the table keep
// what was done until then.
#pragma once

#include "base/constants.hpp"
#include "base/table_view.hpp"

namespace tarvik {

// ---- segment relation with pieces ---------------------------------------
// SegmentRelation of P1P2 (ends 1, 2) and P3P4 (ends 3, 4); label 5 is the
// meeting point (x, y). code: 0 apart, 10 proper crossing, 1..4 that end lies
// inside the other segment, 13/14/23/24 shared ends, -5..-46 a collinear
// overlap (the negated OVL_COLLINEAR_CASES code). pieces[2, 4] holds count
// (start label, end label) pairs: for crossings and touchings segment 1's
// pieces then segment 2's, for an overlap one chain along segment 1's
// direction. (x, y) is written only for the codes 1..4, 10, 13, 14, 23, 24.
// (k1, b1), (k2, b2) are the segments' PLN_LINE_KB forms.
void OVL_SEG_RELATION(f64 x1, f64 y1, f64 x2, f64 y2, f64 k1, f64 b1, f64 x3, f64 y3, f64 x4,
                      f64 y4, f64 k2, f64 b2, f64 tol, i32& code, f64& x, f64& y, i32& count,
                      i32* pieces);
// The same from the coordinates alone (segment meet in the general line form).
void OVL_SEG_RELATION_B(f64 x1, f64 y1, f64 x2, f64 y2, f64 x3, f64 y3, f64 x4, f64 y4, f64 tol,
                        i32& code, f64& x, f64& y, i32& count, i32* pieces);

// ---- noding one list against itself -------------------------------------
// Nodes list(1..count) against itself: every later non-adjacent segment that
// shares no point number with segment i is compared with it; ends that
// coincide within tol take the earlier number (with a z row the replaced
// point's z becomes the kept point's z), crossing points are appended to P
// (N + 1, z from the crossing segments) and inserted into both segments,
// touching vertices and overlap ends into the segments they lie in.
// Returns the status it writes: 0, 1 list full, 3 table full.
i32 OVL_NODE_SELF(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32& N, i32 NMAX, i32* list, i32& count,
                  i32 capacity, i32& status, f64 tol);
// OVL_NODE_SELF with a status of its own.
i32 OVL_NODE_SELF_B(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32& N, i32 NMAX, i32* list,
                    i32& count, i32 capacity, f64 tol);
// Names every place by the number of its first occurrence in the list (points
// equal within tol on both axes), then drops repeated entries. Entries below
// 1 are not points and are left alone.
void OVL_MERGE_SAME_POINTS(const f64* PT, i32 LD, i32 IX, i32 IY, i32* list, i32& count, f64 tol);
// Merge of coincident vertices, self-noding, removal of repeated entries (also
// after a failure); returns the noding status.
i32 OVL_CLEAN_SELF(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32& N, i32 NMAX, i32* list, i32& count,
                   i32 capacity, f64 tol);

// ---- noding two lists ---------------------------------------------------
// Every segment of list A against every segment of list B that shares no
// point number with it; crossings, touchings and overlap ends become vertices
// of both. Status 0, 1 A full, 2 B full, 3 table full.
// OVL_NODE_LISTS skips segments shorter than tol and always appends a new
// crossing point (z the mean of both lines' heights, or A's).
i32 OVL_NODE_LISTS(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32& N, i32 NMAX, i32* A, i32& countA,
                   i32 capA, i32* B, i32& countB, i32 capB, f64 tol);
// As OVL_NODE_LISTS, but skips segments with equal point numbers instead of
// short ones.
void OVL_NODE_LISTS_B(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32& N, i32 NMAX, i32* A,
                      i32& countA, i32 capA, i32* B, i32& countB, i32 capB, i32& status, f64 tol);
// As OVL_NODE_LISTS_B, but a crossing reuses the first table point within
// tol and a new one takes A's interpolated height (z0 without a z row, where
// it is not stored); status as OVL_NODE_LISTS_B, the lists and the table
// keeping what was done on failure. spare is not read.
void OVL_NODE_3D(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32& N, i32 NMAX, i32* A, i32& countA,
                 i32 capA, i32* B, i32& countB, i32 capB, i32& status, f64 z0, i32 spare, f64 tol);
// One collinear overlap (negative code) of segment A(posA) with B(posB).
// For the partial overlaps A is changed before B's room is tested.
void OVL_NODE_LIST_OVERLAP(i32* A, i32 posA, i32& countA, i32 capA, i32* B, i32 posB, i32& countB,
                           i32 capB, i32& status, i32 code);

// ---- noding two lists with height rules ---------------------------------
// The two-list noding of OVL_NODE_LISTS_B (segments with equal numbers
// skipped, B segments sharing a number with the A segment skipped, no length
// test) with a height mode: 1 A's heights prevail, 2 B's, 3 their mean, any
// other value changes no height and no number. A crossing appended as point
// N + 1 takes the height interpolated along A's segment (mode 2 along B's,
// mode 3 the mean, each only when both segments give a height); ends of A
// and B that coincide within tol (shared-end codes) are given one number
// (mode 1 B's entry takes A's number, mode 2 A's entry takes B's); an end
// lying on the other segment is inserted into it; in a collinear overlap the
// ends inserted into the other list and the coinciding ends take heights by
// the mode (a missing height never enters a mean). status 0; 1 A full; 2 B
// full; 3 the point table full; -1 a relation code outside the inserters'
// tables; the first failure ends the noding with what was done kept.
void OVL_NODE_TWO(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32& N, i32 NMAX, i32* A, i32& countA,
                  i32 capA, i32* B, i32& countB, i32 capB, f64 tol, i32 mode, i32& status);

// ---- profile noding and section parts -----------------------------------
// Inserts into list B every place where a segment of list A (both entries 1
// or more) crosses or touches a segment of B (both entries 1 or more and
// neither one of the A segment's ends), by OVL_SEG_RELATION at tol: a
// proper crossing is appended to P as point N + 1 (rows IX, IY only; no
// search for an existing point), an end of A on a B segment (also in a
// collinear overlap) goes in under its own number. After each compared B
// segment the scan goes on with the segment that followed it. A is not
// changed; at the end repeated consecutive entries of B collapse to one.
// status 0; 2 B full (countB would pass capB); 3 the point table full (N
// would pass NMAX); -1 a relation code no inserter handles. The first
// failure ends the routine with B and P as far as they had come.
void OVL_NODE_PROFILE(f64* PT, i32 LD, i32 IX, i32 IY, i32& N, i32 NMAX, const i32* A, i32 countA,
                      i32* B, i32& countB, i32 capB, i32& status, f64 tol);
// Cuts two noded, zero-separated profile lists L1 and L2 at the entries
// they share, so that part k of one and part k of the other run between the
// same two common points: after every entry e of L1 (the first entry of each
// part excepted) that occurs in L2 after the start of L2's current part, a 0
// and a repeat of e go in right behind e in L1 and behind that occurrence in
// L2 (L2's current part moves past its next 0 whenever L1 passes a 0). Then
// in both lists repeats collapse and one-point parts go. status 0; 1 L1
// full (count1 + 2 > cap1); 2 L2 full; on failure the lists stay as far as
// they had come, without the final clean-up.
void SEC_PROFILE_PARTS(i32* L1, i32& count1, i32 cap1, i32* L2, i32& count2, i32 cap2, i32& status);

// ---- table points on polylines ------------------------------------------
// Table point i lies on segment P(u)P(v) when it is neither end by number or
// place (tol per axis), is on its line (PLN_SIDE_OF_SEG) and in its box grown
// by tol. The inserters keep one entry of the capacity free: they return 1
// when a point is found while count + 1 >= capacity.
// Inserts every point 1..N lying on a segment that is not yet in the list;
// points on one segment end up in their order along it. 0 or 1 (list full).
i32 OVL_SPLIT_AT_POINTS(i32* list, i32& count, i32 capacity, const f64* PT, i32 LD, i32 IX, i32 IY,
                        i32 N, f64 tol);
// OVL_DROP_ZERO_SEGS_RINGS, then OVL_SPLIT_AT_POINTS.
i32 OVL_SPLIT_AT_POINTS_B(i32* list, i32& count, i32 capacity, const f64* PT, i32 LD, i32 IX,
                          i32 IY, i32 N, f64 tol);
// Deletes the first entry of every segment whose ends coincide within tol
// (equal numbers too). Always 0.
i32 OVL_DROP_ZERO_SEGS(i32* list, i32& count, const f64* PT, i32 LD, i32 IX, i32 IY, f64 tol);
// OVL_DROP_ZERO_SEGS part by part (a segment never spans a separator, so the
// entries dropped are the same). When the first segment of a closed part (3
// or more entries, first = last) is of zero length, the part loses its first
// entry while its closing entry, the same point, stays: the ring would come
// back open, its missing edge letting the point tests see through the gap
// between its ends. Such a part is closed again on the entry it now starts
// with (within tol of the point it lost, or of a chain of such points), and
// the seam is looked at once more, as the new last segment may be of zero
// length in turn. A part left with fewer than three entries stays as it
// is. No entry is added. Always 0.
i32 OVL_DROP_ZERO_SEGS_RINGS(i32* list, i32& count, const f64* PT, i32 LD, i32 IX, i32 IY,
                             f64 tol);
// As OVL_SPLIT_AT_POINTS without the membership test; mode 1 with a z row
// gives each inserted point the segment's interpolated height.
i32 OVL_NODE_POINTS(i32* list, i32& count, i32 capacity, f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ,
                    i32 N, f64 tol, i32 mode);
// Snapping band: a point (flag >= 0) within tol of a segment is inserted; one
// farther than tol but closer than L * 5 * tol (L the segment's length) with
// its foot inside makes the foot a vertex (found or appended by tolerance,
// flag set to 0). flags has NMAX bytes; spare is not read. 0, 1 list full,
// 2 table full.
i32 OVL_NODE_POINT_ON(i32* list, i32& count, i32 capacity, f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ,
                      i32& N, i32 NMAX, f64 tol, i8* flags, i32 spare);
// Where the foot F of P on the line P1P2 falls (F always written): within tol
// of the line 1 at P1, 2 at P2, 3 inside; within L * ratio -1, -2, -3 the
// same in the box grown by L * ratio; 0 otherwise or beyond the segment.
i32 OVL_FOOT_IN_SEG(f64 x1, f64 y1, f64 x2, f64 y2, f64 px, f64 py, f64 tol, f64 ratio, f64& fx,
                    f64& fy);

// ---- contour Boolean operations -----------------------------------------
// Contours A and B are lists of closed rings over the point table (outer
// rings clockwise, holes counter-clockwise); both are noded, marked and cut
// in place. The result R is a list of closed rings (0-separated, no trailing
// 0). pairs[2, pairCap] is work space for the kept edges. Returns 0 (also
// for an empty result), 1 / 2 A / B unusable (CB_INTERSECT only: crossing
// edges or more than 500 rings), the noding of A / B overflowed, or cutting
// A's / B's edges overflowed; 3 the point table is full; 4 the chaining of
// the result failed (R full, or for CB_OVERLAY_S a ring left open); 5 the
// pair table is full.
// The common area of A and B.
i32 CB_INTERSECT(f64* PT, i32 LD, i32 IX, i32 IY, i32& N, i32 NMAX, i32* A, i32& countA, i32 capA,
                 i32* B, i32& countB, i32 capB, i32* R, i32& countR, i32 capR, f64 tol, i32* pairs,
                 i32 pairCap);
// A minus B: A's edges outside B and B's edges inside A, reversed.
i32 CB_DIFFERENCE(f64* PT, i32 LD, i32 IX, i32 IY, i32& N, i32 NMAX, i32* A, i32& countA, i32 capA,
                  i32* B, i32& countB, i32 capB, i32* R, i32& countR, i32 capR, f64 tol, i32* pairs,
                  i32 pairCap);
// The common area of A and B, noded with tol * 0.01 and cleaned: split at
// self-crossings and touching points, doubled edges and parts without area
// (fewer than four entries) removed, outer rings clockwise and holes
// counter-clockwise.
i32 CB_OVERLAY_S(f64* PT, i32 LD, i32 IX, i32 IY, i32& N, i32 NMAX, i32* A, i32& countA, i32 capA,
                 i32* B, i32& countB, i32 capB, i32* R, i32& countR, i32 capR, f64 tol, i32* pairs,
                 i32 pairCap);
// For each edge (a, b) of A with a > 0, the first edge of B that is (b, a)
// marks both copies (B's only when positive); failing that, the first that
// is (a, b) marks B's copy only.
void OVL_MARK_SHARED(i32* A, i32 countA, i32* B, i32 countB);
// Negates every entry that starts an edge: the edge marks are inverted.
void CB_FLIP_EDGE_MARKS(i32* list, i32 count);
// The edges of A and of B (entries as they stand) into the pair table,
// without repeats in either direction, chained into R. status 0, 1 R full
// (LST_CHAIN_PAIRS), 2 the pair table is full (R untouched). directed: the
// chains by LST_CHAIN_PAIRS_DIRECTED, so that rings of the result touching
// at a point are each walked in their own direction.
void CB_ASSEMBLE_RESULT(const i32* A, i32 countA, const i32* B, i32 countB, i32* R, i32& countR,
                        i32 capR, i32& status, i32* pairs, i32 pairCap, bool directed = false);
// Appends every edge of list as a pair (entries as they stand); flag 1 and
// nothing appended when npairs + count > pairCap.
void OVL_SEGS_TO_PAIRS(const i32* list, i32 count, i32* pairs, i32& npairs, i32 pairCap, i32& flag);
// Removes repeated edges: for each live pair (first entry >= 0) a later one
// running back along it, then a later equal one, is dropped; the last pair
// fills each gap (the order is not kept), and pairs dead on entry go too.
void OVL_DEDUP_PAIRS(i32* pairs, i32& npairs);

// ---- self-crossings, simple loops and region splitting ------------------
// Turns a contour that crosses or touches itself into simple clockwise
// loops: self-noded (crossing points appended, heights from row IZ when
// IZ >= 1), rebuilt from its edges by the sharpest right turn, and the
// counter-clockwise loops dropped (their separators stay, so doubled zeros
// can remain). pairs[2, pairCap] is work space. Returns 0 (also for fewer
// than 3 entries); 1 the list filled during the noding; 2 the chaining
// failed (list full or more than 50 edges at a point); 3 the pair table is
// too small for the edges or the loops; 4 the point table filled during the
// noding (list as far as it was noded).
i32 CB_RESOLVE_SELF_CROSSINGS(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32& N, i32 NMAX, i32* list,
                              i32& count, i32 capacity, i32* pairs, i32 pairCap, f64 tol);
// Splits the closed region C by the cut lines L into the closed rings they
// bound, written to R with their part table (clockwise regions, holes kept
// counter-clockwise inside them). C and L are noded (cuts against each other
// and against C), the cuts clipped to the region and appended to C. Returns
// 0; 1 the point table is full; 2 C full (noding or appending); 3 L full;
// 4 no cut line inside and capR < countC, or R full; 6 more than 500
// combined entries, more than 50 segments at one point, or the part table
// full.
i32 CB_SPLIT_REGION_RINGS(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32& N, i32 NMAX, i32* C,
                          i32& countC, i32 capC, i32* L, i32& countL, i32 capL, f64 tol, i32* R,
                          i32& countR, i32 capR, i32* parts, i32& nparts, i32 partCap);
// The same, tracing the rings from the caller's segment table
// segs[2, segCap] (no limit of its own). Returns as CB_SPLIT_REGION_RINGS,
// except: 4 no cut line inside and capR < countC, or R full while tracing;
// 5 the part table is full; 6 segCap < countC (combined), or more than 50
// segments at one point.
i32 CB_SPLIT_REGION_PAIRS(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32& N, i32 NMAX, i32* C,
                          i32& countC, i32 capC, i32* L, i32& countL, i32 capL, f64 tol, i32* R,
                          i32& countR, i32 capR, i32* parts, i32& nparts, i32 partCap, i32* segs,
                          i32 segCap);

// ---- noding with snapping to edges --------------------------------------
// Snaps the vertices of each list lying within tol on a segment of the other
// into it (OVL_SNAP_TO_EDGES), then nodes the lists as OVL_NODE_LISTS_B does,
// except that a crossing reuses the first table point within tol before it
// appends one, and with a z row the crossing gets the height along B's
// segment (never one made from a missing height). Status 0, 1 A full, 2 B
// full, 3 table full, -1 a relation code outside the inserters' tables.
void OVL_NODE_WITH_TABLE(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32& N, i32 NMAX, i32* A,
                         i32& countA, i32 capA, i32* B, i32& countB, i32 capB, i32& status,
                         f64 tol);
// Vertices of B lying within tol inside a segment of A are inserted into A
// (one at a segment's end, per axis within tol, takes that entry's place),
// then the same with the roles exchanged. Status 0, 1 A full, 2 B full; both
// lists come back without negative entries.
void OVL_SNAP_TO_EDGES(const f64* PT, i32 LD, i32 IX, i32 IY, i32* A, i32& countA, i32 capA, i32* B,
                       i32& countB, i32 capB, f64 tol, i32& status);

// ---- noding of contour boundaries ---------------------------------------
// Nodes two contours (entries point numbers or 0, no marks) in the plane:
// entries at one place (within tol per axis) take one number, within each
// list and across them; every crossing is appended as a new point (x, y only)
// and inserted into both lists, touching vertices and overlap ends into the
// segments they lie in; vertices left within tol of the other list's
// segments are snapped into them; repeated entries are dropped. Status 0, 1
// A full, 2 B full, 3 table full (no snapping, no repeat removal after a
// failed insertion).
void OVL_NODE_BOUNDARIES(f64* PT, i32 LD, i32 IX, i32 IY, i32& N, i32 NMAX, i32* A, i32& countA,
                         i32 capA, i32* B, i32& countB, i32 capB, i32& status, f64 tol);

// Inserts the ends of a collinear overlap (negative relation code) of the
// segments at pos1 < pos2 of one list into each other; no point is
// created. status 0, 1 the list is full (capacity), -1 an unknown code.
void OVL_NODE_SELF_OVERLAP(i32* list, i32& pos1, i32& count, i32 capacity, i32& pos2, i32& status,
                           i32 code);

}  // namespace tarvik
