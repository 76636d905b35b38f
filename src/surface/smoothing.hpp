// Contour smoothing: a contour polyline, open or closed, made into a denser
// smooth polyline for drawing, by parabolas through point triples (method 1,
// through every input point) or by corner curves between segment midpoints
// (method 2).
//
// Polylines are tables of (x, y) columns: P[LD, *] with x in row IX and y in
// row IY, points FIRST..LAST; OUT[2, CAP] with its count NOUT. The sampling
// step of a span or corner is max(H, L / 10), L the longer of the two
// (half-)segments that meet at its middle point. CNT_SMOOTH_POLYLINE itself
// is declared in surface/surface.hpp.
#pragma once

#include "base/constants.hpp"
#include "base/table_view.hpp"
#include "surface/surface.hpp"

namespace tarvik {

// Points of each method's sample buffer.
inline constexpr i32 kSmoothBufCap = 500;

// Method 1 over P(FIRST..LAST); ENDS 0 writes every span, 2 neither the first
// nor the last, 3 not the first, 4 not the last. CODE 1 when OUT filled.
void CNT_SMOOTH_PARABOLAS(const f64* P, i32 LD, i32 IX, i32 IY, i32 FIRST, i32 LAST, f64 H,
                          i32 ENDS, f64* OUT, i32& NOUT, i32 CAP, i32& CODE);
// Method 2 over P(FIRST..LAST); WRAP 1 closes the line. K <= 0 copies it.
void CNT_SMOOTH_CORNERS(const f64* P, i32 LD, i32 IX, i32 IY, i32 FIRST, i32 LAST, f64 H, i32 WRAP,
                        f64 K, f64* OUT, i32& NOUT, i32 CAP, i32& CODE);
// Appends BUF(1..M) (pairs) to OUT; an empty OUT first gets (X0, Y0), the
// start of the span. CODE 1 when OUT filled (nothing more is stored).
void CNT_APPEND_POINTS(f64 X0, f64 Y0, const f64* BUF, i32 M, f64* OUT, i32& NOUT, i32 CAP,
                       i32& CODE);
// STEP = max(H, L / DIV), L the longer of |P0 P1| and |P1 P2|.
void CNT_STEP_LENGTH(f64 X0, f64 Y0, f64 X1, f64 Y1, f64 X2, f64 Y2, f64 H, f64 DIV, f64& STEP);
// The curve B + (A - B)(1 - v)^K + (C - B) v^K from A (v = 0) to C (v = 1),
// sampled into BUF[2, BUFCAP]: N1 samples up to v = 0.5, then from v = 0.5 on,
// then C; N2 the number in all. CODE 1 when BUF would overflow.
void CNT_CORNER_CURVE(f64 AX, f64 AY, f64 BX, f64 BY, f64 CX, f64 CY, f64 STEP, f64 K, f64* BUF,
                      i32& N1, i32& N2, i32 BUFCAP, i32& CODE);

// ---- parabolas -------------------------------------------------------------
// A curve lives in a frame turned by (COS, SIN) (PLN_ROT_COS_SIN into it,
// (COS, -SIN) back): Y = Ymid + A t^2 - B t with t = X - Xmid through its
// first, middle and last framed points. The parabola routines keep the last
// triple's curve in a block of their own from one span to the next.

// First span (MODE 1: P0 -> P1) or last span (MODE 2: P1 -> P2) of the
// triple, sampled into BUF (M points, the last being the span's end); the
// difference vectors D01 = P0 - P1, D12 = P1 - P2 and their lengths come back.
void CNT_PARABOLA_TRIPLE(f64 X0, f64 Y0, f64 X1, f64 Y1, f64 X2, f64 Y2, f64& D01X, f64& D01Y,
                         f64& L01, f64& D12X, f64& D12Y, f64& L12, f64 STEP, i32 BUFCAP, f64* BUF,
                         i32& M, i32 MODE);
// The span P1 -> P2 of the triple P1, P2, P3 as a blend from the kept curve
// (at P1) to the triple's own (at P2); D12 and L12 in, D23 and L23 out.
void CNT_PARABOLA_INNER_SPAN(f64 X1, f64 Y1, f64 X2, f64 Y2, f64 X3, f64 Y3, f64 D12X, f64 D12Y,
                             f64 L12, f64& D23X, f64& D23Y, f64& L23, f64 STEP, i32 BUFCAP,
                             f64* BUF, i32& M);
// The frame of a triple: its y axis from a point on the chord P0P2 towards
// P1, with the framed points. OK 0 when the triple is almost straight
// (nothing more set) or P0 and P2 coincide (the points come back unturned).
void CNT_PARABOLA_FRAME(f64 X0, f64 Y0, f64 X1, f64 Y1, f64 X2, f64 Y2, f64 L01, f64 L12, i32& OK,
                        f64& COS, f64& SIN, f64& FX0, f64& FY0, f64& FX1, f64& FY1, f64& FX2,
                        f64& FY2);
// A and B of the parabola through three framed points (0 and 0 when two of
// them lie within 1e-6 of one abscissa, or when the coefficients are not
// finite).
void CNT_PARABOLA_COEFFS(f64 X0, f64 Y0, f64 X1, f64 Y1, f64 X2, f64 Y2, f64& A, f64& B);
// The frame of a straight span Pa -> Pb, (DX, DY) = Pa - Pb of length LEN:
// its x axis along Pa - Pb (no turn for a span shorter than 1e-6).
void CNT_CHORD_FRAME(f64 XA, f64 YA, f64 XB, f64 YB, f64 DX, f64 DY, f64 LEN, f64& COS, f64& SIN,
                     f64& FXA, f64& FYA, f64& FXB, f64& FYB);
// M = min(500, trunc(LEN / STEP) + 1) samples over the abscissae XS..XE, DX
// apart (1 when the count is not a number).
void CNT_SAMPLE_COUNT(f64 XS, f64 XE, f64 LEN, f64 STEP, i32& M, f64& DX);
// F on the chord P0P2 (length C) at C L12 / (L01 + L12) from P2: the foot of
// the bisector of the angle at P1.
void CNT_BISECTOR_FOOT(f64 X0, f64 Y0, f64 X2, f64 Y2, f64 C, f64 L01, f64 L12, f64& FX, f64& FY);

}  // namespace tarvik
