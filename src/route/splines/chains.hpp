// Spline chains: a chain of nodes (x, y, forward tangent, lateral limits e1
// and e2) turned into span records, each span a straight, one conic arc, two
// arcs turning one way or an S-bend of four arcs.
#pragma once

#include "route/route.hpp"

namespace tarvik {

// Closes the chain (node n equal to node 1 within 0.001 per axis) and
// defaults tangents: node i's tangent is replaced, and node i + 1's with
// it, by half the chord vector of span i when node i has no tangent (null
// tx, or a component not finite), e1 or e2 not above 0, or a tangent along
// the chord. An open chain's last node without tangent takes half the last
// chord vector; a closed chain's last node takes node 1's tangent. closed
// is 1 for a closed chain. nodes[6, n], n >= 2.
void SPL_CHAIN_TANGENTS(f64* nodes, i32 n, i32& closed);
// Records 1 to n - 1 of the spans, and values 1-4 of record n (the last
// node, which span n - 1 reads as its end). Each span is built relative to
// its start node. nodes[6, n], records[16, n], n >= 2.
void SPL_CHAIN_RECORDS(const f64* nodes, i32 n, f64* records);
// The SplineRecord (values 1-20) of the span from P1 (forward tangent T1,
// limits e1, e2) to P2 (forward tangent T2). A span with exactly one
// tangent along its chord, or whose frame lines do not meet, is a straight.
void SPL_SPAN_RECORD(f64 x1, f64 y1, f64 tx1, f64 ty1, f64 e1, f64 x2, f64 y2, f64 tx2, f64 ty2,
                     f64 e2, f64* record);
// The tangent vertex V of the single conic arc from P1 (tangent T1) to P2
// (tangent U2, back into the span), and the distance of its shoulder from
// the chord (the result). flag 1 when the tangents do not meet (V not
// written, result 0) or the shoulder lies farther than e1 from the chord.
f64 SPL_SHOULDER_DEVIATION(f64 x1, f64 y1, f64 tx1, f64 ty1, f64 e1, f64 x2, f64 y2, f64 ux2,
                           f64 uy2, f64& vx, f64& vy, i32& flag);
// Frame of the two-arc span touching the chord moved e1 to the side of T1:
// P1, X1, J, X2, P2 and four null points (marker). false (frame not
// written) when a tangent line does not meet that line.
bool SPL_SPAN_ONE_BEND(f64 x1, f64 y1, f64 tx1, f64 ty1, f64 e1, f64 x2, f64 y2, f64 ux2, f64 uy2,
                       f64* frame, f64 marker);
// Frame of the S-shaped span touching the chord moved e1 to the side of T1
// and the chord moved e2 to the other side: P1, X1, J1, Y1, I, Y2, J2, X2,
// P2. false (frame not written) when a line meet fails.
bool SPL_SPAN_S_BEND(f64 x1, f64 y1, f64 tx1, f64 ty1, f64 e1, f64 x2, f64 y2, f64 ux2, f64 uy2,
                     f64 e2, f64* frame);

}  // namespace tarvik
