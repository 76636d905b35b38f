// Loop tracing of a section network: the open sides of the network are
// closed, every face is walked once as a closed loop of point numbers with
// its region on the right (the sharpest right turn at each node), the loops
// are listed in a loop table and coded from the borehole data, and each edge
// gets the codes of the regions on its two sides.
//
// Edges are walked once in each direction: forward (a to b) marks an edge by
// negating its first entry, backward by negating its second; comparisons
// with point numbers use the stored values, so a walked direction never
// matches. A loop list holds each loop as p1 .. pk p1 followed by one 0; a
// loop table row is (code, first, last), the positions of the two copies of
// p1. Elevations are used as the caller passes them (scaled by the callers).
#pragma once

#include "base/scratch.hpp"
#include "sections/correlate/edge_incidence.hpp"
#include "sections/sections.hpp"

namespace tarvik {

// Room of each dangling-end list of the side closing.
inline constexpr i32 kDanglingEnds = 500;

// The plain twins of CTR_PREPARE_SEGS, CTR_ALL_POINTS_USED, CTR_EDGE_CODES
// and CTR_COUNT_EQUAL_SIDES: scans of the whole edge table, or of every loop
// for each edge.
void CTR_PREPARE_SEGS_plain(const f64* pts, i32* edges, i32& ecount, i32 ecap, i32& status);
// The dangling ends facing left and right (sorted by elevation). status 0, 1
// the left list or 2 the right list is full.
void CTR_DANGLING_ENDS(const f64* pts, const i32* edges, i32 ecount, i32* left, i32& nleft,
                       i32 lcap, i32* right, i32& nright, i32 rcap, i32& status);
// +j when edge j's first entry is the point, -j when its second is, 0 when no
// edge but `skip` (and no edge with a negative first entry) ends there; the
// scan stops at the second match and answers the last one.
i32 CTR_OTHER_SEG_AT_POINT(i32 point, i32 skip, const i32* edges, i32 ecount, i32& result);
// Sorts the points of list(1..count) by ascending elevation (exchange sort).
void CTR_SORT_BY_Y(const f64* pts, i32* list, i32 count);
// Appends the edges (list(k), list(k + 1)); status 1 (nothing added) when
// they do not fit.
void CTR_LINK_POINTS(const i32* list, i32 count, i32* edges, i32& ecount, i32 ecap, i32& status);
i32 CTR_ALL_POINTS_USED_plain(const i32* btab, i32 nb, const i32* edges, i32 ecount);

// The ends of a signed edge in walking order (point numbers).
void CTR_EDGE_ENDS(const i32* edges, i32 se, i32& from, i32& to);
// The first continuation at the end of the walk along se: the first edge in
// table order, se's own aside, that leaves that end unwalked (+j forward, -j
// backward); 0 when none.
void CTR_EDGE_ENDS_NEXT(const i32* edges, i32 ecount, i32 se, i32& cand);
// The turn rule: among the edges leaving the end of se, from the first
// candidate on, the one met first turning counter-clockwise from the way
// back (the sharpest right turn); far is its far end.
void CTR_TURN_CHOICE(const f64* pts, const i32* edges, i32 ecount, i32 se, i32 first, i32& chosen,
                     i32& far);
// The first edge whose forward direction is unwalked and its first entry;
// edge 0 when none.
void CTR_FIRST_OPEN_EDGE(const i32* edges, i32 ecount, i32& edge, i32& start);

// The first row of the borehole table whose points hold p, and p; both 0 when
// none.
void CTR_BOREHOLE_OF_POINT(const i32* btab, i32 nb, i32 p, i32& row, i32& point);
// The first row (in table order) whose loop holds edge e's ends in its order
// (along) or the other way round (against), and the position of the first
// of the two; 0, 0 when none.
void CTR_LOOP_ALONG_EDGE(const i32* list, const i32* table, i32 nloops, const i32* edges, i32 e,
                         i32& row, i32& pos);
void CTR_LOOP_AGAINST_EDGE(const i32* list, const i32* table, i32 nloops, const i32* edges, i32 e,
                           i32& row, i32& pos);
// The codes of the rows against and along edge e (0 where there is none).
void CTR_EDGE_SIDE_CODES(const i32* edges, i32 e, const i32* list, const i32* table, i32 nloops,
                         i32& against, i32& along);
void CTR_EDGE_CODES_plain(const i32* list, const i32* table, i32 nloops, const i32* edges,
                          i32 ecount, i32* codes);
void CTR_COUNT_EQUAL_SIDES_plain(const i32* list, const i32* table, i32 nloops, i32* edges,
                                 i32 ecount, i32& count);

// The walks of one tracing (the outer walk, then loop after loop) through an
// index of the edges by their points: a step reads the edges at its node
// instead of the whole table. Built over the edges after the side closing;
// the edges then change only by their marks. follow() and next() give what
// CTR_FOLLOW_LOOP and CTR_NEXT_LOOP give, step for step.
class CtrTrace {
 public:
  // False when the index cannot be had (the plain routines then serve).
  bool build(const f64* pts, i32* edges, i32 ecount);
  void follow(i32& e);
  void next(i32* list, i32& lcount, i32 lcap, i32* table, i32& nloops, i32 tcap, i32& status);

 private:
  // The turn rule at the end of se; chosen 0 when no edge continues.
  void turn(i32 se, i32& chosen, i32& far);
  const f64* pts_ = nullptr;
  i32* edges_ = nullptr;
  i32 ecount_ = 0;
  i32 open_ = 1;  // no edge before it has an unwalked forward direction
  // Reserved in this order (and given back the other way round).
  Scratch<i32> cand_;
  detail::EdgeIncidence idx_;
};


}  // namespace tarvik
