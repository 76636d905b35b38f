// Edge marks and pair tables of the contour Booleans. An edge is a pair of
// consecutive non-zero entries of a list; it is marked by negating its first
// entry, and the marking routines compare point numbers by absolute value.
// The routines other subsystems call are declared in overlay/overlay.hpp.
#pragma once

#include "overlay/overlay.hpp"

namespace tarvik {

// Marks the edges (a, b) of A that B runs along in the opposite direction,
// marked or not: the first such edge (b, a) of B gets its first entry made
// negative, and so does a (each only when positive). Returns the count of
// A's edges that found one.
i32 CB_MARK_COMMON_EDGES(i32* A, i32 countA, i32* B, i32 countB);
i32 CB_MARK_COMMON_EDGES_plain(i32* A, i32 countA, i32* B, i32 countB);
// count := the position of the last non-zero entry (0 when there is none).
void CB_TRIM_TRAILING_ZEROS(const i32* list, i32& count);
// Marks the edges that occur twice: for each edge (a, c) with a > 0, the
// first later edge (c, a) or (a, c) marks a and that edge's first entry (the
// latter only when positive); n counts two per match.
void CB_MARK_DOUBLE_EDGES(i32* list, i32 count, i32& n);
void CB_MARK_DOUBLE_EDGES_plain(i32* list, i32 count, i32& n);
// Marks the unmarked edges that the same list runs back along: for each
// edge (a, c) with a > 0 and a != c, in list order, the first later edge
// (c, a) whose first entry is positive; both get their first entries made
// negative. Such a pair goes there and back (a spike of zero width, which
// snapping leaves where a narrow spike of one contour crosses a narrow
// notch of the other near its end) and bounds nothing. An edge ending at
// an entry INT32_MIN (no point number) pairs with nothing. Returns the
// count of pairs marked.
i32 CB_MARK_BACK_EDGES(i32* list, i32 count);
i32 CB_MARK_BACK_EDGES_plain(i32* list, i32 count);
// Where a list runs an edge a -> b whole and elsewhere back from b to a
// through points lying on it (the snapping puts a point of the other contour
// into the first copy of a line it meets only, so a copy run back stays
// whole), the whole copy takes the same points, in its own direction: both
// copies then pair edge by edge. In list order, each edge (a, b) (numbers 1
// to N, a != b) looks for the first position k (its own end b included)
// holding b from which the list runs on through one or more points of the
// other contour (entries of other[countOther]), each closer than tol to the
// line a b and strictly nearer to a along it than the one before, to a;
// those points are inserted after a (an edge made so is not looked at
// again). The list's own points near one of its lines (a sliver narrower
// than tol) are never taken. An edge whose points do not fit the capacity
// stays whole. Nothing is done unless tol > 0 (no point snaps then).
// Returns the count of edges split.
i32 CB_SPLIT_WHOLE_COPIES(const f64* PT, i32 LD, i32 IX, i32 IY, i32 N, i32* list, i32& count,
                          i32 cap, const i32* other, i32 countOther, f64 tol);
i32 CB_SPLIT_WHOLE_COPIES_plain(const f64* PT, i32 LD, i32 IX, i32 IY, i32 N, i32* list,
                                i32& count, i32 cap, const i32* other, i32 countOther, f64 tol);
// Marks the kept edges of Y (first entry positive, next entry not 0) that
// run along an edge X runs both ways, where X lies on neither side of it.
// X runs u -> v and v -> u once each, both copies marked (cut as a pair
// there and back): the region of X beside them is the same on both sides,
// the two copies cancelling. It is read at each end from the other two
// edges of X there (one into the point, one out of it; at an end with more
// or fewer it stays undecided; where the two run to one point and back,
// X going on there and back along a path, the reading moves on to that
// point, the same region lying beside the whole path): the direction
// towards the far end lies in
// X's inside sector between them (X on both sides: a slit, two rings of X
// sharing a side) or outside it (neither side: a spike, a hole touching the
// outer ring along a side). Signs are taken only where the rounding cannot
// turn them; every end that decides must agree, and one must. X's inside
// lies on the side its signed area gives (clockwise rings with anticlockwise
// holes: right). Such an edge of Y bounds nothing of the part of X's area it
// is kept for. Point numbers above N, or an entry INT32_MIN, decide nothing.
// Returns the count of edges marked; X is not changed.
i32 CB_DROP_COPIES_ALONG_BACK_EDGES(const f64* PT, i32 LD, i32 IX, i32 IY, i32 N, const i32* X,
                                    i32 countX, i32* Y, i32 countY);
i32 CB_DROP_COPIES_ALONG_BACK_EDGES_plain(const f64* PT, i32 LD, i32 IX, i32 IY, i32 N,
                                          const i32* X, i32 countX, i32* Y, i32 countY);
// The difference's copies along an edge a contour runs once each way with
// its area on both sides (a slit, two rings sharing a side), after
// CB_MARK_COMMON_EDGES, B reversed with its marks. A marked edge of B along
// such an edge of A (both of A's copies marked, lying on B): it bounds A
// minus B (A beside it also where B is not), yet went with A's opposite
// copy; its mark is cleared. A kept edge of B along such an edge of B whose
// other copy is marked, A holding the edge: that copy went with A's, and
// this one bounds nothing (B on both sides); it is marked. The sides are
// read as by CB_DROP_COPIES_ALONG_BACK_EDGES. Returns the count of entries
// changed; A is not changed.
i32 CB_KEEP_SLIT_COPIES(const f64* PT, i32 LD, i32 IX, i32 IY, i32 N, const i32* A, i32 countA,
                        i32* B, i32 countB);
i32 CB_KEEP_SLIT_COPIES_plain(const f64* PT, i32 LD, i32 IX, i32 IY, i32 N, const i32* A,
                              i32 countA, i32* B, i32 countB);
// Drops the kept edges that the tolerant inside test misjudged where they
// leave the result of an intersection or a difference unable to close. The
// kept edges (first entry positive, next entry not 0) of A and of B (for the
// difference already reversed with its marks), made into the assembly's
// pair table in pairs (copies and reverses taken out; nothing is done where
// they do not fit), should hold every point an even number of times. Where
// one is held an odd number of times, each kept edge, A's then B's in list
// order, held once by both lists together (either way round) and joining
// two such points is marked if the side test at its noded ends puts it
// strictly on its list's dropping side (A's edges on side dropA of B: 1
// inside for the difference, -1 outside for the intersection; B's edges
// outside A for both); both points then count even. An edge the two
// contours share is held by both lists, and an edge along the other contour
// has no sure side there: the open chains of a shared boundary stay. The
// side test looks at the other contour's two edges at the end (its only
// visit of that point), its inside on the side its signed area gives
// (clockwise rings with anticlockwise holes: right), with signs taken only
// where the rounding cannot turn them; every end it decides must agree, and
// at least one must. Such an edge joins two crossings closer together than
// the inside test's floor and lies within that floor of the other contour
// without running along it (a narrow spike across the end of a narrow
// notch). Nothing changes where every point is held evenly. ready: the
// count of that pair table, left in pairs, when no edge was dropped (readyA
// of its pairs, before the copies and reverses were taken out, came from
// A), so that the assembly need not make it again; -1 where pairs does not
// hold it. N: the point numbers in use (a bit per number up to N).
void CB_DROP_UNBALANCED_EDGES(const f64* PT, i32 LD, i32 IX, i32 IY, i32 N, i32* A, i32 countA,
                              i32* B, i32 countB, i32 dropA, i32* pairs, i32 pairCap, i32& ready,
                              i32& readyA);
void CB_DROP_UNBALANCED_EDGES_plain(const f64* PT, i32 LD, i32 IX, i32 IY, i32* A, i32 countA,
                                    i32* B, i32 countB, i32 dropA, i32* pairs, i32 pairCap,
                                    i32& ready, i32& readyA);
// OVL_MARK_SHARED and OVL_DEDUP_PAIRS by scans of the other list or the
// later pairs (the references of the tests).
void OVL_MARK_SHARED_plain(i32* A, i32 countA, i32* B, i32 countB);
void OVL_DEDUP_PAIRS_plain(i32* pairs, i32& npairs);
// The bucketed deduplication OVL_DEDUP_PAIRS tries first (pairs bucketed by
// their smaller value), the same kills as the plain passes. kChoose gathers
// the buckets met more than once alone when their pairs are few, else it
// files every bucket in a table (kCounted); kGathered or kCounted force that
// way (the tests reach each). Returns the way taken, or kRefused with
// nothing changed (values spread too wide, a bucket too large, no storage).
enum class DedupBuckets { kChoose, kGathered, kCounted, kRefused };
DedupBuckets OVL_DEDUP_PAIRS_bucketed(i32* pairs, i32& npairs, DedupBuckets how);

}  // namespace tarvik
