// The outline of a TIN: its hull edges (neighbour entry 0) linked into closed
// point-number rings, clockwise around the surface and counter-clockwise
// around holes when the triangles are clockwise.
//
// The chaining looks up, for the end point of a growing chain, the first live
// pair (in table order) that starts or ends there. The plain way scans the
// pair table for each step; the indexed way sorts the pairs once by point
// number and keeps a cursor per point past the pairs already used, which
// finds the same pair. Both are kept: the *_plain routines are the reference.
#pragma once

#include "base/constants.hpp"
#include "base/table_view.hpp"
#include "tin/tin.hpp"

namespace tarvik {

// The hull edges are those with NB(k, t) = 0 of live triangles, taken as
// (T(k+1, t), T(k+2, t)). The outline is an IndexList of closed rings
// (first point repeated) separated by single zeros. pairs is a work table
// i32[2, cap]; list has capacity cap.
//
// Hull pairs into pairs(1..2, 1..n); n = -(cap + 1) when one more did not fit.
// Returns n.
i32 TIN_HULL_EDGES(const i32* T, i32 NT, const i32* NB, i32* pairs, i32& n, i32 cap);
// The same by a scan of every triangle (the reference for the block scan
// that TIN_HULL_EDGES uses).
i32 TIN_HULL_EDGES_plain(const i32* T, i32 NT, const i32* NB, i32* pairs, i32& n, i32 cap);
// Directed chains of the live pairs, zero-separated; flag 1 when the list is
// full. The pairs come back live when it is not.
void TIN_GROUP_DIRECTED_CHAINS(i32* pairs, i32 n, i32* list, i32& count, i32 cap, i32& flag);
// The same by plain scans of the pair table (the reference for the indexed
// search that TIN_GROUP_DIRECTED_CHAINS uses).
void TIN_GROUP_DIRECTED_CHAINS_plain(i32* pairs, i32 n, i32* list, i32& count, i32 cap, i32& flag);
// Appends the directed chain that starts with live pair s, and a 0.
void TIN_DIRECTED_CHAIN(i32* pairs, i32 n, i32 s, i32* list, i32& count, i32 cap, i32& flag);
// NB of T over the points 1..N through a private vertex-slot table. Returns 0.
i32 UT_FAST_NEIGHBOURS(const i32* T, i32 NT, i32 N, i32* NB);
// Chains of pairs grown forward at each end, zero-separated; flag 1 when the
// list is full. The pairs come back live when it is not.
void UT_CHAIN_BOUNDARY_EDGES(i32* pairs, i32 n, i32* list, i32& count, i32 cap, i32& flag);
// The same by plain scans of the pair table (the reference).
void UT_CHAIN_BOUNDARY_EDGES_plain(i32* pairs, i32 n, i32* list, i32& count, i32 cap, i32& flag);
// Grows the chain at its end point v through live pairs that start at v.
void UT_CHAIN_STEP_FORWARD(i32* pairs, i32 n, i32 v, i32* list, i32& count, i32 cap, i32& flag);

}  // namespace tarvik
