// Noding of two contour boundaries in the plane. OVL_NODE_BOUNDARIES itself
// is declared in overlay/overlay.hpp.
#pragma once

#include <cstdint>

#include "overlay/overlay.hpp"

namespace tarvik {

// Gives the entries of one list at one place (within tol per axis) one
// number: for each position i in turn, with b its number at the start of its
// turn, every later entry f at b's place makes the larger of b and f take
// the smaller (list(i) ends with the last such f in list order). Entries
// below 1 are not points. Always 0.
i32 OVL_UNIFY_SAME_POINTS(const f64* PT, i32 LD, i32 IX, i32 IY, i32* list, i32 count, f64 tol);
i32 OVL_UNIFY_SAME_POINTS_plain(const f64* PT, i32 LD, i32 IX, i32 IY, i32* list, i32 count,
                                f64 tol);
// The same across two lists: for every A(i) (its number taken once) and
// every B(j) at its place, the larger number takes the smaller. Always 0.
i32 OVL_UNIFY_SAME_POINTS_AB(const f64* PT, i32 LD, i32 IX, i32 IY, i32* A, i32 countA, i32* B,
                             i32 countB, f64 tol);
i32 OVL_UNIFY_SAME_POINTS_AB_plain(const f64* PT, i32 LD, i32 IX, i32 IY, i32* A, i32 countA,
                                   i32* B, i32 countB, f64 tol);
// One crossing or touching (positive relation code) of segment A(posA) with
// segment B(posB): as OVL_NODE_LIST_INSERT, the new crossing point appended
// as (x, y) only. Status 0, 1 A full, 2 B full, 3 table full, -1 a code
// outside the table; the positions come back moved as OVL_NODE_LIST_INSERT
// moves them.
void OVL_NODE_PLANE_INSERT(f64* PT, i32 LD, i32 IX, i32 IY, i32& N, i32 NMAX, f64 x, f64 y, i32* A,
                           i32& posA, i32& countA, i32 capA, i32* B, i32& posB, i32& countB,
                           i32 capB, i32& status, i32 code);

// OVL_NODE_BOUNDARIES with every step scanning all pairs (the reference of
// the tests).
void OVL_NODE_BOUNDARIES_plain(f64* PT, i32 LD, i32 IX, i32 IY, i32& N, i32 NMAX, i32* A,
                               i32& countA, i32 capA, i32* B, i32& countB, i32 capB, i32& status,
                               f64 tol);

namespace detail {
// OVL_NODE_BOUNDARIES with the fast scan's node storage limited to
// node_limit nodes (the routine takes the work storage's size), so that the
// tests can make it run out midway (the segment of A in hand is then
// finished plainly and a new fast scan, with room for twice as many
// insertions, goes on from the next one). When B has at
// least filed_min entries (-1: the routine's own threshold) and the filing
// of the entries showed that no two places of A and B meet (the unification
// is passed over), the scan finds B's short segments through that filing
// (otherwise, or when its side grid cannot be had, through a grid of all of
// B's segments); side_limit > 0 then
// caps the registrations of its side grid (the segments that it makes or
// shortens and B's long ones), so that they can make it go over to the full
// grid of B's segments midway, and the first room of that full grid, so that
// it fills up and is taken anew. runs: where the scan goes through the full
// grid, whether B's segments as they came in are found through runs turned
// to their directions (-1 when a sample shows the grid crowded, 0 never,
// 1 always, the scan then going to the full grid straight away).
// snapped, when given, receives the count of entries the snapping inserted
// into A and into B (0 where it was passed over).
void node_boundaries_limited(f64* PT, i32 LD, i32 IX, i32 IY, i32& N, i32 NMAX, i32* A, i32& countA,
                             i32 capA, i32* B, i32& countB, i32 capB, i32& status, f64 tol,
                             i32 node_limit, i32 side_limit = 0, i32 filed_min = -1, i32 runs = -1,
                             i32* snapped = nullptr);
// OVL_NODE_BOUNDARIES, telling also how many entries the snapping inserted
// into A (snappedA) and into B (snappedB): a point of the other list goes
// into the first segment within tol of it only, so a list that runs a line
// twice gets it in one copy.
void node_boundaries_noting_snaps(f64* PT, i32 LD, i32 IX, i32 IY, i32& N, i32 NMAX, i32* A,
                                  i32& countA, i32 capA, i32* B, i32& countB, i32 capB,
                                  i32& status, f64 tol, i32& snappedA, i32& snappedB);

// How the fast pair scans of the boundary noding so far found the segments
// of B that can meet a segment of A (for the tests: each count only grows).
// A scan that does not start (B too short, a point not finite, no storage)
// runs plainly and is counted nowhere.
struct PairScanPaths {
  i64 through_filing = 0;        // began through the filing and its side grid
  i64 filing_left_at_start = 0;  // filing offered, its side grid could not be had
                                 // or filled with B's long segments: full grid
  i64 filing_left_midway = 0;    // side grid filled up midway: full grid from there
  i64 full_grid = 0;             // the full grid of B's segments, filing not offered
  i64 through_runs = 0;          // of the full grid's (with filing_left_at_start),
                                 // B's segments as they came in found through runs
  i64 runs_left = 0;             // stretches of B with an inserted point off their
                                 // segment, moved from the runs onto the grid
  i64 through_cells = 0;         // filing not offered: began through the plain
                                 // cells of B's segments and the side grid
  i64 cells_left_midway = 0;     // of those, side grid filled up midway: full grid
  i64 handed_over = 0;           // node storage ran out (once a noding): that segment
                                 // of A finished plainly, a new fast scan went on
  i64 resumed = 0;               // node storage ran out, a new fast scan to go on
                                 // (unless that segment's plain scan stopped with a
                                 // status; the path is counted for the noding's
                                 // first scan only)
  i64 full_grid_regrown = 0;     // the full grid filled up and was taken anew, larger
  i64 candidates_kept = 0;       // segments of A that took the candidates of an earlier
                                 // one, lying in its query box
  i64 kept_through_runs = 0;     // of those, candidates found through the runs
  i64 passed_by_blocks = 0;      // segments of A passed over through the filing:
                                 // nothing of B in the blocks around them
  i64 passed_in_clear_box = 0;   // of those, in a box found clear for an earlier one
  i64 runs_widened = 0;          // the runs' pad doubled to hold a point off its segment
  i64 passed_empty = 0;          // segments of A passed over without a search: every
                                 // plain cell of their box empty, or (filing) in the box
                                 // where the last search found no candidate
};
PairScanPaths pair_scan_paths();
// Test switch: refuse every fast scan that would go on after the node
// storage ran out, so that the plain scan finishes the noding from the
// next segment of A (the path taken when the larger storage cannot be
// had). Returns the previous setting.
bool refuse_resumed_scans(bool refuse);
// Test switch: whether the pair scan's searches of the filing pass over the
// runs of B's entries whose segments' box lies beside the searched box (on
// by default; off, every entry of the cells searched is looked at).
// Returns the previous setting.
bool pass_runs_by_boxes(bool on);
// Test switch: whether the pair scan passes over, without a search, a
// segment of A whose plain cells hold nothing, or that lies in the box
// where the filing's last search found no candidate (on by default; off,
// every such segment is searched). Returns the previous setting.
bool pass_empty_searches(bool on);

// The two ways of showing that the unification would change nothing (no two
// entries of A and B with different numbers at one place), for the tests.
// by_runs (each run of entries in one cell compared with the cell's
// earlier runs, as the noding does it): 1 such a pair found, 0 none, -1
// gave up (work budget);
// by_entries (each entry's neighbourhood searched): 1 a pair found or gave
// up, 0 none. Both -3 when the entries could not be filed.
void unify_proofs(const f64* PT, i32 LD, i32 IX, i32 IY, const i32* A, i32 countA, const i32* B,
                  i32 countB, f64 tol, i32& by_runs, i32& by_entries);

// The run by run proof's test of whole runs (that every entry of a run in
// a cell of its own is apart from those before it and keeps its reach in
// the cell) made on the flags the filing's pass sets and made entry by
// entry, with the proof's tol proof_tol (the flags stand where it is the
// filing's tol), for the tests: true when the two give the same answer
// and budget from every run on. runs: the runs filed, settled: those
// whose flag is set (both -3, and true, when the entries could not be
// filed).
bool settled_run_twins(const f64* PT, i32 LD, i32 IX, i32 IY, const i32* A, i32 countA,
                       const i32* B, i32 countB, f64 tol, f64 proof_tol, i64& runs, i64& settled);

// The box of the points of A and B as the filing of their entries takes it
// and as the pair scan's own pass takes it (the scan takes the filing's
// when the filing holds both lists as they stand), for the tests: xmin,
// ymin, xmax, ymax and the largest coordinate into filed[5] and own[5].
// False when the entries could not be filed (a point not finite, no
// storage).
bool extent_twins(const f64* PT, i32 LD, i32 IX, i32 IY, const i32* A, i32 countA, const i32* B,
                  i32 countB, f64 tol, f64* filed, f64* own);

// The side of the filing's cells and the largest step between consecutive
// entries of B (both above 0) as the filing takes them, for the tests.
// False when the entries could not be filed.
bool filing_steps(const f64* PT, i32 LD, i32 IX, i32 IY, const i32* A, i32 countA, const i32* B,
                  i32 countB, f64 tol, f64& cell, f64& largest_b);

// The cell key of each entry of A (countA), then of B (countB), as the
// filing's runs give it (run_keys) and as the entry's own point gives it
// (own), ~0 for an entry below 1, for the tests: countA + countB values
// into each. False (nothing written) when the entries could not be filed.
bool filing_keys(const f64* PT, i32 LD, i32 IX, i32 IY, const i32* A, i32 countA, const i32* B,
                 i32 countB, f64 tol, std::uint64_t* run_keys, std::uint64_t* own);

// The ways of showing that snapping list X (A when x_is_a, else B) onto
// the vertices of the other list changes nothing, for the tests:
// by_stretches (one visit of the filing for a stretch of segments) and
// by_segments (a visit for each segment): 0 shown, 1 not (a vertex snaps,
// or the work budget ran out). by_blocks, when given, receives the answer
// of the noding's own way (the segments whose cells' blocks hold nothing of
// the other list passed over, the others by stretches). With filed lists A0
// and B0 given, those are filed and the entries of A and B beyond them
// filed behind (as after the pair scan; A and B must hold A0's and B0's
// entries in order). Every answer is -3 when the entries could not be
// filed or added.
void snap_proofs(const f64* PT, i32 LD, i32 IX, i32 IY, const i32* A, i32 countA, const i32* B,
                 i32 countB, f64 tol, bool x_is_a, i32& by_stretches, i32& by_segments,
                 i32* by_blocks = nullptr, const i32* A0 = nullptr, i32 countA0 = 0,
                 const i32* B0 = nullptr, i32 countB0 = 0);

// The blocks' test of the snap proof by blocks (nothing of the other list
// in the cells around two cells) through the dilated map and block by
// block, for the tests: for the cells of every two consecutive entries of
// X (A when x_is_a, else B), and of every entry alone, with A and B filed
// as they stand. True when the two ways always agree; asked counts the
// questions, clear the answers "nothing there" (both -3, and false, when
// the entries could not be filed).
bool clear_around_twins(const f64* PT, i32 LD, i32 IX, i32 IY, const i32* A, i32 countA,
                        const i32* B, i32 countB, f64 tol, bool x_is_a, i64& asked, i64& clear);

// The pair scan's tests of the filing's blocks, for the tests: with A and
// B filed and the boxes of marks (nmarks of them, xmin, ymin, xmax, ymax
// each) noted as the side grid's segments, each box of boxes (nboxes, the
// same form) taken as the inner box and, grown by margin on every side, as
// the outer one, and asked of the test of both at once and of the two
// tests one after the other; the cells of its sides are also taken both
// ways (two at a time and one by one). True when every answer agrees;
// outer counts the boxes found clear grown, inner those found clear only as
// they are (both -3, and false, when the entries could not be filed).
// Where the box of both at once is found clear, the region of clear blocks
// it gives must be found clear as a box too; with regions given (4 *
// nboxes values), each box's region goes there (NaN where it gives none).
bool block_test_twins(const f64* PT, i32 LD, i32 IX, i32 IY, const i32* A, i32 countA,
                      const i32* B, i32 countB, f64 tol, const f64* marks, i32 nmarks,
                      const f64* boxes, i32 nboxes, f64 margin, i64& outer, i64& inner,
                      f64* regions = nullptr);
}  // namespace detail

}  // namespace tarvik
