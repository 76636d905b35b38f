// Overlapping triangles: the test that classifies a pair of triangles as
// apart, touching or overlapping (noding their outlines against each other,
// so that every crossing point of overlapping triangles enters the point
// table), the collection of the triangles that touch or overlap one
// triangle, and the orientation-and-check pass over a whole table.
#pragma once

#include "base/constants.hpp"
#include "base/table_view.hpp"
#include "tin/tin.hpp"

namespace tarvik {

// Capacity of a collection (triangle numbers and copies).
inline constexpr i32 kCollectionCap = 500;

// a = TIN_TRI_AREA(t); when a > 0 the entries 2 and 3 of t are exchanged
// (a triangle of area exactly 0 stays). Returns a, the area before.
f64 TIN_ORIENT_ONE(const f64* PT, i32 LD, i32 IX, i32 IY, i32* T, i32 t);
// Column k of C = column i of T.
void TIN_COPY_TRIANGLE(const i32* T, i32 i, i32* C, i32 k);
// cls: 0 apart; 1 touching (boxes overlap, outlines do not cross, neither
// holds the other's centroid, and they share a point number); 2 overlapping
// (outlines cross, or one holds or touches the other's centroid). The
// outlines are noded against each other (tolerance tol), so the crossing
// points of overlapping triangles are added to PT (N grows, within NMAX).
// Marked triangles (first entry negative) and i = j are apart. status 1
// when the noding failed (a ring of 500 entries or the point table filled),
// else 0.
void TIN_OVERLAP_PAIR(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32& N, i32 NMAX, const i32* T,
                      i32 i, i32 j, f64 tol, i32& cls, i32& status);
// Collects around triangle k: L(1) = k and C(1) its copy, then every
// triangle of first..NT of class 1 or 2 with k, in table order; the copies
// C(1..n) are turned clockwise (T is not). status 0 nothing overlaps k, -1
// some triangle overlaps it, 1 a noding failed, 2 the collection is full
// (n = cap); after 1 and 2 the copies are not turned.
void TIN_OVERLAPS_OF(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32& N, i32 NMAX, const i32* T, i32 k,
                     i32 first, i32 NT, i32* L, i32* C, i32& n, i32 cap, f64 tol, i32& status);
// TIN_OVERLAPS_OF comparing k only with the triangles cand[0..m-1]
// (ascending): the same collection as over first..NT when they are within
// first..NT and hold every triangle there whose box meets k's
// (TRI3_BOXES_OVERLAP; the pair test leaves the others apart before it
// writes anything).
void TIN_OVERLAPS_OF_CANDIDATES(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32& N, i32 NMAX,
                                const i32* T, i32 k, const i32* cand, i32 m, i32* L, i32* C,
                                i32& n, i32 cap, f64 tol, i32& status);
// TIN_FIX_OVERLAPS (tin.hpp) comparing each triangle with every other one:
// its reference.
i32 TIN_FIX_OVERLAPS_plain(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32& N, i32 NMAX, i32* T,
                           i32 NT, i32 spare, f64 tol);

}  // namespace tarvik
