// The two sources of a triangulation boundary: the convex hull of the
// points by gift wrapping, and a boundary given by the caller as coordinate
// columns with part markers.
#pragma once

#include "base/constants.hpp"
#include "base/table_view.hpp"
#include "tin/tin.hpp"

namespace tarvik {

// Convex hull of the points 1..N with a flag of 0 or more, by gift wrapping
// in four chains between the extreme points (left -> top -> right -> bottom
// -> left): BND(1..NBND) is the open clockwise ring, the first vertex not
// repeated. A vertex standing more than 0.00001 inside the line between its
// neighbours (one a chain's near-vertical rule took inside the hull) is
// taken out, as are the tips of a fold the ring makes down a near-vertical
// line and back where taking them out uncovers such a vertex; a vertex taken
// out that lies within 0.00001 on another edge of the ring goes back onto
// it. Vertices up to 0.00001 inside stay, except where the ring then names
// one place twice (a vertex twice, or two vertices equal in x and y: it runs
// out to a corner and back through that place): a vertex at such a place
// whose corner turns inwards at all goes, with the deep dents that uncovers,
// and goes back onto an edge that holds it. Where something was taken out,
// the ring named a place twice or one of its corners turns inwards at all
// (exact sign), a ring that still names a place twice, turns inwards
// deeper than 0.00001, encloses less than the exact hull of the points by
// more than 0.00001 times the hull's perimeter or leaves a point outside
// farther than 0.00001 (the near-vertical rule ran it along a column past a
// hull corner), or folds back (along a run of corners turning inwards by
// the exact sign a later edge goes against an earlier one, both longer
// than 0.00001: up a column of points a few rounding steps apart and back
// down beside it, a fold of no width; where the fold's vertices are all in
// the range of the exact signs, only with an edge between the two, as up,
// across and down), or runs into the hull and back out (a vertex farther
// than 0.00001 from every side of the exact hull: a zigzag down a column of
// such points deep into it and back up beside itself), is replaced by that
// exact hull: every point on a side of it between the corners, each place
// once (the first in table order), clockwise from ixmin, where it fits into
// BND (points on one line: the ring stays). The signs of this check and of
// the exact hull are exact for any finite coordinates, those of the size of
// denormals included. The last chain keeps the first point on the line of its best slope but scans
// on for one strictly beyond it. In chains 1 to 3, a point straight above
// or below the current one that a tie's height held back is taken in place
// of a later candidate with a better slope where that candidate's edge
// leaves it strictly outside (by the exact sign, or for coordinates of the
// size of denormals by a rounded form beyond its rounding) and the next
// pass's window no longer holds it (the nearest such point). The extremes are the point numbers of
// TIN_POINTS_BBOX; the real arguments are not read. W: work storage of N
// entries (the list of points a pass still looks at); its contents on return
// are not defined, and differ from those the plain routine leaves. 0 done, 1
// BND full.
i32 TIN_CONVEX_HULL_Q4(const f64* PT, i32 LD, i32 IX, i32 IY, i32 N, i32* BND, i32& NBND, i32 NBMAX,
                       const i8* FL, i32* W, i32 ixmin, f64 xmin, i32 iymin, f64 ymin, i32 ixmax,
                       f64 xmax, i32 iymax);
// TIN_CONVEX_HULL_Q4 scanning every point still in the window at each step:
// the reference of the box tree (same BND, NBND and result).
i32 TIN_CONVEX_HULL_Q4_plain(const f64* PT, i32 LD, i32 IX, i32 IY, i32 N, i32* BND, i32& NBND,
                             i32 NBMAX, const i8* FL, i32* W, i32 ixmin, f64 xmin, i32 iymin,
                             f64 ymin, i32 ixmax, f64 xmax, i32 iymax);
namespace detail {
// The put-back at the end of the Q4 ring's dent removal: the vertices
// out(1..nout) taken out of the open ring r(1..n), in that order, each one
// not in the ring (as it stands then) put back after the first place i in
// ring order whose edge from r(i) to the next vertex holds it (within
// 0.00001 beside it, its foot more than 0.00001 from either end); r holds
// at least n + nout entries. put_back takes the index below where the
// plain loop's scans would be long; put_back_plain is the plain loop, from
// the vertex out(from) on; put_back_indexed puts back through a grid of the
// edges and returns the first k it did not do (nout + 1: all done), from
// which the plain loop is to go on (the three give the same ring).
void put_back(const Mat<const f64>& P, i32 IX, i32 IY, const Vec<i32>& r, i32& n,
              const Vec<i32>& out, i32 nout);
void put_back_plain(const Mat<const f64>& P, i32 IX, i32 IY, const Vec<i32>& r, i32& n,
                    const Vec<i32>& out, i32 nout, i32 from = 1);
i32 put_back_indexed(const Mat<const f64>& P, i32 IX, i32 IY, const Vec<i32>& r, i32& n,
                     const Vec<i32>& out, i32 nout);
// The convex hull of the places named in s[0..m) (point numbers whose
// coordinates in P are finite), by exact signs of any finite size: written
// over s[0..) as the open clockwise ring from `from` where it is on the
// ring (else from the lowest of the leftmost), every place on a hull side
// between its corners a vertex in order along it, each place once (of
// points equal in x and y the lowest number). s holds `room` entries, at
// least 3 m: the sorted places, then the two chains, each up to all of
// them where the places lie on one line. Returns the ring's count; 0 where
// fewer than three places remain or they lie on one line.
i32 exact_hull_of_places(const PointView<const f64>& P, i32* s, i32 m, i64 room, i32 from);
}  // namespace detail
// The boundary BXY[D, NBXY] (x = -999999 ends a part open, -999998 closes
// it) as an IndexList of point numbers in BND: vertices are found in PT or
// appended (within tol per axis; z -999999 when D = 2), then the active
// table points lying on its segments become vertices (OVL_NODE_POINT_ON).
// err: 0 done, 1 the point table is full, 2 BND is full, -1 D not 2 or 3.
// W is not used.
void TIN_BOUNDARY_FROM_COORDS(const f64* BXY, i32 D, i32 NBXY, f64* PT, i32 LD, i32 IX, i32 IY,
                              i32 IZ, i32& N, i32 NMAX, i32* BND, i32& NBND, i32 NBMAX, i32& err,
                              f64 tol, i32* W, i8* FL);
// TIN_BOUNDARY_FROM_COORDS searching the whole table for each vertex: the
// reference of the grid lookup.
void TIN_BOUNDARY_FROM_COORDS_plain(const f64* BXY, i32 D, i32 NBXY, f64* PT, i32 LD, i32 IX,
                                    i32 IY, i32 IZ, i32& N, i32 NMAX, i32* BND, i32& NBND,
                                    i32 NBMAX, i32& err, f64 tol, i32* W, i8* FL);

}  // namespace tarvik
