// The complete spiral of an element: the clothoid it is a piece of, from the
// point of infinite radius to the station 0.99 * 2.5065 A, just before its
// tangent has turned through pi, as an element in the caller's frame that
// runs in the element's direction of travel. No offset is taken.
#pragma once

#include "alignment/kernel/kernel.hpp"

namespace tarvik {

// The complete spiral (R1', R2', L', X', Y', DX', DY') with its straight end
// written as the radius -999999 (+999999 for a clockwise turn), and the
// stations Ls, Le of the element's ends and Lmax of the spiral's end on
// the clothoid. 0; 1 (nothing written) when the element turns through more
// than 3.14 rad.
i32 ELM_FULL_SPIRAL_CORE(f64 R1, f64 R2, f64 L, f64 X, f64 Y, f64 DX, f64 DY, f64& R1s, f64& R2s,
                         f64& Ls_, f64& Xs, f64& Ys, f64& DXs, f64& DYs, f64& Ls, f64& Le,
                         f64& Lmax);
// ELM_FULL_SPIRAL_CORE without the three stations.
i32 ELM_FULL_SPIRAL(f64 R1, f64 R2, f64 L, f64 X, f64 Y, f64 DX, f64 DY, f64& R1s, f64& R2s,
                    f64& Lsp, f64& Xs, f64& Ys, f64& DXs, f64& DYs);
// How far the complete spiral reaches beyond the element: a from the
// element's start along its direction of travel to the spiral's end ahead,
// -b from its end back to the spiral's end behind. 0; 1 turning.
i32 ELM_FULL_SPIRAL_REACH(f64 R1, f64 R2, f64 L, f64 X, f64 Y, f64 DX, f64 DY, f64& a, f64& b);
// A new element of length |Lnew| cut from the complete spiral, keeping the
// element's start (Lnew > 0) or its end (Lnew < 0), cut at the spiral's
// ends; reach is the longest such length, negated for Lnew < 0. Lnew = 0
// (or not a number) gives the element with length 0 and reach Le. 0; 1
// (nothing written) turning.
i32 ELM_LENGTH_ON_SPIRAL(f64 R1, f64 R2, f64 L, f64 X, f64 Y, f64 DX, f64 DY, f64 Lnew, f64& R1n,
                         f64& R2n, f64& Ln, f64& Xn, f64& Yn, f64& DXn, f64& DYn, f64& reach);
// The offset point, radius (negated when R1 < 0) and centre at station s,
// without a range test: a station beyond the element is a point of the
// continued clothoid. 0; 2 turning; 3 offset past the centre (nothing
// written on 2 and 3).
i32 ELM_POINT_FRAME_ANY(f64 R1, f64 R2, f64 L, f64 X, f64 Y, f64 DX, f64 DY, f64 D, f64 s, f64& xo,
                        f64& yo, f64& R, f64& cx, f64& cy);

}  // namespace tarvik
