// Noding two lists that share a point table by tolerance: vertices lying on
// the other list's segments are snapped into them first, then crossings are
// looked up in the table before a new point is appended. The routines other
// subsystems call are declared in overlay/overlay.hpp.
#pragma once

#include "overlay/overlay.hpp"

namespace tarvik {

// Snaps the vertices of list Y onto the segments of list X: a vertex w of Y
// (w >= 1) within tol of a segment's interior is inserted into it (its
// entries in Y are negated while the routine runs, so it goes in once), one
// at the segment's start or end (within tol per axis) replaces that entry of
// X. Segments are pairs of consecutive entries >= 1 with different numbers.
// On return every entry of Y is non-negative. status 0, or 1 when X is full
// (what was inserted stays).
void OVL_SNAP_LIST(const f64* PT, i32 LD, i32 IX, i32 IY, i32* X, i32& countX, i32 capX, f64 tol,
                   i32& status, i32* Y, i32 countY);
void OVL_SNAP_LIST_plain(const f64* PT, i32 LD, i32 IX, i32 IY, i32* X, i32& countX, i32 capX,
                         f64 tol, i32& status, i32* Y, i32 countY);
namespace detail {
// OVL_SNAP_LIST with Y's points found through runs turned to their
// directions as runs says: -1 when a sample shows the grid crowded (as
// OVL_SNAP_LIST), 0 never, 1 always (for the tests).
void snap_list_runs(const f64* PT, i32 LD, i32 IX, i32 IY, i32* X, i32& countX, i32 capX, f64 tol,
                    i32& status, i32* Y, i32 countY, i32 runs);
}  // namespace detail
// Negates every entry of list(1..count) that equals v.
void LST_NEGATE_VALUE(i32* list, i32 count, i32 v);
// One crossing or touching (positive relation code) of segment A(posA) with
// segment B(posB). A crossing reuses the first table point within tol or
// appends one; with a z row its height becomes the height along segment B
// (a found point keeps its own when an end of B has none, a new one gets
// the no-value marker). status 0; 1 A full, 2 B full, 3 table full (tested
// in this order, before anything changes); -1 a code outside the table. The
// positions are only read.
void OVL_NODE_TABLE_INSERT(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32& N, i32 NMAX, f64 x, f64 y,
                           i32* A, i32 posA, i32& countA, i32 capA, i32* B, i32 posB, i32& countB,
                           i32 capB, i32& status, i32 code, f64 tol);

}  // namespace tarvik
