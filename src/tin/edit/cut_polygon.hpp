// Cutting and merging a TIN along a polygon: the polygon's segments become
// edges of the TIN, so that the triangles on either side can be selected.
#pragma once

#include "base/constants.hpp"
#include "base/table_view.hpp"
#include "tin/tin.hpp"

namespace tarvik {

// Nodes every edge pairs(1..ne) (i32[2, cap]) against the list B, an edge
// that B splits being replaced by its pieces (appended behind; at most 1,000
// pieces an edge). status 0; the noding's 1 (B full) and 3 (point table
// full); 2 the pair list is full; 4 an edge's piece list is full. Each edge
// is noded only against the segments of B whose boxes come near its pieces.
void TIN_NODE_EDGES_WITH_LIST(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32& N, i32 NMAX, i32* B,
                              i32& nB, i32 capB, i32* pairs, i32& ne, i32 cap, i32 m, f64 tol,
                              i32& status);
// The same noding every edge in turn: the reference of the indexed one.
void TIN_NODE_EDGES_WITH_LIST_plain(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32& N, i32 NMAX,
                                    i32* B, i32& nB, i32 capB, i32* pairs, i32& ne, i32 cap, i32 m,
                                    f64 tol, i32& status);
// Nodes edge pairs(i) against B (mode 4: OVL_NODE_LISTS_B, else OVL_NODE_TWO
// with height mode m); pairs(i) becomes the first piece and the others are
// appended. status as TIN_NODE_EDGES_WITH_LIST.
void TIN_NODE_ONE_EDGE(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32& N, i32 NMAX, i32* B, i32& nB,
                       i32 capB, i32* pairs, i32 i, i32& ne, i32 cap, i32 m, f64 tol, i32& status);
// Removes every triangle with two equal vertex numbers, the last triangle
// moving into its column; NB is not touched. 1 when one was removed, else 0.
i32 TIN_DROP_DEGENERATE(i32* T, i32& NT);

}  // namespace tarvik
