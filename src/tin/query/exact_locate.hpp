// Point location in a TIN: a walk across the neighbour links from triangle 1
// with a scan of the whole table as fallback, and the exact point test that
// decides again, in a frame of the nearest corner, a point that the tolerant
// test put on an edge close to a vertex.
#pragma once

#include "base/constants.hpp"
#include "base/table_view.hpp"
#include "tin/tin.hpp"

namespace tarvik {

// Walk code of P against a clockwise triangle (tolerance 2 * tol): 1-3 at a
// vertex, 4-6 on edge 1-3, 7 inside, -1/-2/-3 beyond edge 3/1/2, 0 on the
// line of edge 2 outside it.
i32 TIN_SEG_END_TEST(f64 x1, f64 y1, f64 x2, f64 y2, f64 x3, f64 y3, f64 px, f64 py, f64 tol);
// For an edge code 4-6: 31, 12 or 23 when P also lies on the line of another
// edge (the corner at vertex 2, 3 or 1), else 1.
i32 TIN_EDGE_CASE(f64 x1, f64 y1, f64 x2, f64 y2, f64 x3, f64 y3, f64 px, f64 py, f64 tol,
                  i32 code);
// P in the corner b of the clockwise triangle a, b, c: 12 on the line a-b,
// 23 on the line b-c, 1 inside the corner, 0 outside.
i32 TIN_EDGE_FRAME_TEST(f64 xa, f64 ya, f64 xb, f64 yb, f64 xc, f64 yc, f64 px, f64 py, f64 tol);
// The affine frames of the corner: R puts a at (0, 0) and b at (|ab|, 0);
// L puts c at (0, 0) and b at (|cb|, 0). (Xa..Yc) are the targets of the
// three reference points, X = A x + B y + C, Y = D x + E y + F. A singular
// frame maps every point to the origin.
void TIN_EDGE_FRAME_R(f64 xa, f64 ya, f64 xb, f64 yb, f64 xc, f64 yc, f64& Xa, f64& Ya, f64& Xb,
                      f64& Yb, f64& Xc, f64& Yc, f64& A, f64& B, f64& C, f64& D, f64& E, f64& F);
void TIN_EDGE_FRAME_L(f64 xa, f64 ya, f64 xb, f64 yb, f64 xc, f64 yc, f64& Xa, f64& Ya, f64& Xb,
                      f64& Yb, f64& Xc, f64& Yc, f64& A, f64& B, f64& C, f64& D, f64& E, f64& F);

}  // namespace tarvik
