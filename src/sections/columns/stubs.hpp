// The stubs that carry a section's boundaries out to the outer column sides:
// short edges from the points of the first borehole to the left and from
// the points of the last borehole to the right, rebuilt in place (the stubs
// of an earlier run are removed first).
//
// Tables: section points f64[2, *] (station, elevation), the section
// borehole table i32[3, r], edges i32[2, *].
#pragma once

#include "sections/sections.hpp"

namespace tarvik {

// Room of the list of one side's stubs, and the offset below which a side
// gets no stubs, which is also the clearance a shortened stub keeps from the
// stub it meets (single precision).
inline constexpr i32 kStubCap = 100;
inline constexpr f64 kStubGap = f32(0.1f);

// Negates the second entry of every edge that starts left of row 1's station
// or ends right of row r's by more than 0.001; marked = how many.
void COL_MARK_OUTER_EDGES(const f64* pts, const i32* btab, i32 r, i32* edges, i32 ecount,
                          i32& marked);
// Removes the marked outer edges and the added points no edge uses any more.
void COL_DROP_OUTER_STUBS(f64* pts, i32& count, const i32* btab, i32 r, i32* edges, i32& ecount);
// The first edge whose first (second) entry is p as stored; 0 when none.
void COL_FIND_FIRST_END(const i32* edges, i32 ecount, i32 p, i32& e);
void COL_FIND_SECOND_END(const i32* edges, i32 ecount, i32 p, i32& e);
// Stub `fresh` (new outer point, borehole point), ends as stored, against
// the earlier stub `old`: when the two meet, fresh's outer point moves onto
// its line to 0.1 short of the meeting point. A meeting closer than that to
// the borehole point, or two stubs on one line, leave fresh as it is.
void COL_SHORTEN_CROSSING_STUB(f64* pts, const i32* edges, i32 old, i32 fresh, i32 outer,
                               i32 inner);
// fresh against every stub of the list (nothing in mode 2).
void COL_LINK_STUBS(f64* pts, const i32* edges, const i32* stubs, i32 nstubs, i32 fresh, i32 outer,
                    i32 inner, i32 mode);
// One borehole: every point gets a stub on each side whose offset is not
// below 0.001. status 0; 1 the point table or 2 the edge list is full.
void COL_ADD_OFFSET_ONE(f64* pts, i32& count, i32 cap, const i32* btab, i32* edges, i32& ecount,
                        i32 ecap, f64 dL, f64 dR, i32& status);
// More boreholes: the points of row 1 that start an edge get a left stub,
// those of row r that end one a right stub (mode 1 along the edge's line,
// else level); a side whose offset is below 0.1 gets none. status 0; 1 the
// point table, 2 the edge list, 3 the stub list of a side is full.
void COL_ADD_OFFSET_PAIR(f64* pts, i32& count, i32 cap, const i32* btab, i32 r, i32* edges,
                         i32& ecount, i32 ecap, f64 dL, f64 dR, i32 mode, i32& status);
// QX_IG_H4: the outer stubs of a section rebuilt. Returns 0; 1 the point
// table or 2 the edge list is full; 3 a side has more than 100 stubs (in a
// mode that links them).
i32 COL_REBUILD_OUTER_SIDES(f64* pts, i32& count, i32 cap, const i32* btab, i32 r, i32* edges,
                            i32& ecount, i32 ecap, f64 dL, f64 dR, i32 mode);

}  // namespace tarvik
