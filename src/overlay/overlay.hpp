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
// One collinear overlap (negative code) of segment A(posA) with B(posB).
// For the partial overlaps A is changed before B's room is tested.
void OVL_NODE_LIST_OVERLAP(i32* A, i32 posA, i32& countA, i32 capA, i32* B, i32 posB, i32& countB,
                           i32 capB, i32& status, i32 code);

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
// OVL_DROP_ZERO_SEGS, then OVL_SPLIT_AT_POINTS.
i32 OVL_SPLIT_AT_POINTS_B(i32* list, i32& count, i32 capacity, const f64* PT, i32 LD, i32 IX,
                          i32 IY, i32 N, f64 tol);
// Deletes the first entry of every segment whose ends coincide within tol
// (equal numbers too). Always 0.
i32 OVL_DROP_ZERO_SEGS(i32* list, i32& count, const f64* PT, i32 LD, i32 IX, i32 IY, f64 tol);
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

}  // namespace tarvik
