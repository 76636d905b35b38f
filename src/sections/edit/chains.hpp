// Boundary chains of a section network walked from a picked added point.
#pragma once

#include "sections/sections.hpp"

namespace tarvik {

// Edges seen at a node by a walk, and the work list of the merges (the
// edges that have the merged or moved point as an entry).
inline constexpr i32 kEdgesAtNode = 50;

// The signed edges at node in table order (+j: node is edge j's first
// entry, -j its second); flag 1 when there are more than cap (the first cap
// listed).
void EDT_EDGES_AT_NODE(i32 node, const i32* edges, i32 ecount, i32* list, i32& n, i32 cap,
                       i32& flag);
// The turn at the head of the signed edge cur: the only edge turns back,
// otherwise the sharpest right (left) turn among the other edges at the
// node. next is signed so that its head is the far end.
void EDT_TURN_RIGHT(const f64* pts, const i32* edges, const i32* at, i32 n, i32 cur, i32& next);
void EDT_TURN_LEFT(const f64* pts, const i32* edges, const i32* at, i32 n, i32 cur, i32& next);
// The walk from the signed edge s, appending each head to the chain until a
// borehole point or the chain's first entry is reached. status 0; 1 the
// chain is full or a node has more than kEdgesAtNode edges.
void EDT_WALK_CHAIN_FWD(const f64* pts, const i32* btab, i32 nb, const i32* edges, i32 ecount,
                        i32 s, i32* chain, i32& count, i32 cap, i32& status);
void EDT_WALK_CHAIN_BACK(const f64* pts, const i32* btab, i32 nb, const i32* edges, i32 ecount,
                         i32 s, i32* chain, i32& count, i32 cap, i32& status);
// The first edge (p, q) or (q, p); 0 when none.
i32 EDT_EDGE_BETWEEN(const i32* edges, i32 ecount, i32 p, i32 q);
// Every edge with the end of smaller station first (equal stations stay).
void EDT_ORIENT_EDGES(const f64* pts, i32* edges, i32 ecount);

// The added point nearest the first pick and the point nearest the second
// (squared distances below 1e9; 0 when none).
void EDT_NEAREST_POINTS(const f64* pts, i32 L, i32 count, f64 x1, f64 y1, i32& p1, f64 x2, f64 y2,
                        i32& p2);
// The chains of QX_IG_R15 and QX_IG_R19.
void EDT_CHAIN_TWO_PICKS(const f64* pts, i32 count, const i32* btab, i32 nb, const i32* edges,
                         i32 ecount, f64 x1, f64 y1, f64 x2, f64 y2, i32* chain, i32& ccount,
                         i32 ccap, i32& picked, i32& status);
void EDT_CHAIN_ONE_PICK(const f64* pts, i32 count, const i32* btab, i32 nb, i32* edges,
                        const i32* codes, i32 ecount, f64 x, f64 y, f64 tol, i32* chain,
                        i32& ccount, i32 ccap, i32* at, i32& nat, i32 atcap, i32 side,
                        i32& status);
// The first added point (after L) equal to (x, y) within tol per axis.
void EDT_FIND_ADDED_POINT(const f64* pts, i32 L, i32 count, f64 x, f64 y, f64 tol, i32& point);
// The first pair of the listed edges at a node whose codes agree on the
// side (1: code / 1000, 2: code mod 1000): e1 the one of larger (side 1) or
// smaller (side 2) mid-station, e2 the other; the pair leaves the list.
// e1 = e2 = 0 when none.
void EDT_PAIR_AT_NODE(const f64* pts, const i32* edges, const i32* codes, i32* at, i32& n, i32& e1,
                      i32& e2, i32 side);
}  // namespace tarvik
