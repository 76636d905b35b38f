// Double U and S connections: two circles joined through an intermediate
// circle by two clothoid pairs without straights, the pair steps they are
// built from, and their length bounds. SUC_STRAIGHT_CLOTHOIDS is declared in
// alignment/transitions/transitions.hpp, which this header includes.
#pragma once

#include "alignment/transitions/transitions.hpp"

namespace tarvik {

// Status codes of the double connections beside those of the turning step
// (1 and 2, CCT_ROTATE_TO_CENTRE).
namespace suc {
inline constexpr i32 kChainNotLaid = 3;   // a clothoid of the chain cannot be laid
inline constexpr i32 kChainBadInput = 4;  // a radius, a length or a value refused
}  // namespace suc

// One pair step from the circle (cx, cy, R1) in its provisional frame:
// element 1 (length L1) leaves the circle clockwise and ends on a straight
// heading +x 2 R1 above the centre, element 2 (length L2) runs from its end
// into +R2, clockwise (SUC_SS_STEP: -R2, counter-clockwise);
// SUC_SS_STEP_CCW lays the straight 2 R1 below the centre, so that element 1
// leaves the circle counter-clockwise, and element 2 into -R2 turns
// counter-clockwise too. (x2, y2) is the centre of the circle reached.
// Returns 0; 1 element 1 cannot be laid (L1 / (2 R1) >= pi); 2 element 2
// cannot be laid (L2 / (2 R2) above 3.13 rad; one at the limit itself is
// built). Nothing is written unless 0.
i32 SUC_UU_STEP(f64 cx, f64 cy, f64 R1, f64 L1, f64 L2, f64 R2, f64& E1R1, f64& E1R2, f64& E1L,
                f64& E1X, f64& E1Y, f64& E1DX, f64& E1DY, f64& E2R1, f64& E2R2, f64& E2L, f64& E2X,
                f64& E2Y, f64& E2DX, f64& E2DY, f64& x2, f64& y2);
i32 SUC_SS_STEP(f64 cx, f64 cy, f64 R1, f64 L1, f64 L2, f64 R2, f64& E1R1, f64& E1R2, f64& E1L,
                f64& E1X, f64& E1Y, f64& E1DX, f64& E1DY, f64& E2R1, f64& E2R2, f64& E2L, f64& E2X,
                f64& E2Y, f64& E2DX, f64& E2DY, f64& x2, f64& y2);
i32 SUC_SS_STEP_CCW(f64 cx, f64 cy, f64 R1, f64 L1, f64 L2, f64 R2, f64& E1R1, f64& E1R2, f64& E1L,
                    f64& E1X, f64& E1Y, f64& E1DX, f64& E1DY, f64& E2R1, f64& E2R2, f64& E2L,
                    f64& E2X, f64& E2Y, f64& E2DX, f64& E2DY, f64& x2, f64& y2);

// Elements a and b and the point (xc, yc) carried by the similarity that
// takes M -> (start of a) onto M -> T: the rotation about M that brings a's
// start onto T when T lies as far from M.
void SUC_DOUBLE_STEP(f64 AR1, f64 AR2, f64 AL, f64 AX, f64 AY, f64 ADX, f64 ADY, f64 xm, f64 ym,
                     f64 BR1, f64 BR2, f64 BL, f64 BX, f64 BY, f64 BDX, f64 BDY, f64 xc, f64 yc,
                     f64 xt, f64 yt, f64& AR1o, f64& AR2o, f64& ALo, f64& AXo, f64& AYo, f64& ADXo,
                     f64& ADYo, f64& BR1o, f64& BR2o, f64& BLo, f64& BXo, f64& BYo, f64& BDXo,
                     f64& BDYo, f64& xco, f64& yco);

// The chain without an arc: step 1 from circle 1 (x1, y1, R1) with L1, L2
// into the intermediate radius RM about (xm, ym) (reached at A, the end of
// element 2); step 2 from that circle with L3, L4 into R2, turned about M so
// that element 3 starts at A; (x2c, y2c) is the chain's end centre.
// SUC_UU_BUILD turns clockwise throughout; SUC_SS_BUILD reaches the
// intermediate circle counter-clockwise and goes on counter-clockwise.
// Returns 0; kChainNotLaid when a clothoid cannot be laid. Nothing is
// written unless 0.
i32 SUC_UU_BUILD(f64 x1, f64 y1, f64 R1, f64 L1, f64 L2, f64 RM, f64 L3, f64 L4, f64 R2, f64& E1R1,
                 f64& E1R2, f64& E1L, f64& E1X, f64& E1Y, f64& E1DX, f64& E1DY, f64& E2R1,
                 f64& E2R2, f64& E2L, f64& E2X, f64& E2Y, f64& E2DX, f64& E2DY, f64& xm, f64& ym,
                 f64& E3R1, f64& E3R2, f64& E3L, f64& E3X, f64& E3Y, f64& E3DX, f64& E3DY,
                 f64& E4R1, f64& E4R2, f64& E4L, f64& E4X, f64& E4Y, f64& E4DX, f64& E4DY, f64& x2c,
                 f64& y2c);
i32 SUC_SS_BUILD(f64 x1, f64 y1, f64 R1, f64 L1, f64 L2, f64 RM, f64 L3, f64 L4, f64 R2, f64& E1R1,
                 f64& E1R2, f64& E1L, f64& E1X, f64& E1Y, f64& E1DX, f64& E1DY, f64& E2R1,
                 f64& E2R2, f64& E2L, f64& E2X, f64& E2Y, f64& E2DX, f64& E2DY, f64& xm, f64& ym,
                 f64& E3R1, f64& E3R2, f64& E3L, f64& E3X, f64& E3Y, f64& E3DX, f64& E3DY,
                 f64& E4R1, f64& E4R2, f64& E4L, f64& E4X, f64& E4Y, f64& E4DX, f64& E4DY, f64& x2c,
                 f64& y2c);

// The counter-clockwise twin of CCT_ROTATE_TO_CENTRE: Q turned about M,
// through the smallest counter-clockwise angle, onto the circle of radius D
// about C. The same codes; nothing written unless CODE is 0.
void SUC_ROTATE_TO_CENTRE_CCW(f64 XC, f64 YC, f64 D, f64 XM, f64 YM, f64 XQ, f64 YQ, f64& XQ2,
                              f64& YQ2, i32& CODE);

// The double connections: circle 1 (x1, y1, R1) - clothoids L1, L2 - arc on
// the intermediate circle of radius RM from A to B - clothoids L3, L4 -
// circle 2 (x2, y2, R2), no straights. SUC_UU turns clockwise throughout
// (SIDE = 1); SUC_SS leaves circle 1 clockwise and turns counter-clockwise
// from element 2 on. Any SIDE other than 1 mirrors the route across the line
// C1C2 (A, B reflected, RA negated). The arc is the smallest turn of step 2
// about M (clockwise for U, counter-clockwise for S) that brings the end
// centre onto circle 2's; RA is the start radius of element 3 and LA the
// arc's length (0 when A = B). Returns 0; 1 the circle about M through the
// chain's end centre and the circle of radius d12 about C1 lie apart or
// touch outside; 2 one lies inside the other, touches it inside, they are
// identical or concentric (also C1 = C2); 3 a clothoid of the chain cannot
// be laid (leaving a circle: L / (2 R) >= pi; reaching one: above 3.13
// rad); 4 a radius not a circle's, a negative length or a value (or a
// result) not finite. Nothing is written unless 0.
i32 SUC_UU(f64 x1, f64 y1, f64 R1, f64 x2, f64 y2, f64 R2, f64 L1, f64 L2, f64 RM, f64 L3, f64 L4,
           i32 SIDE, f64& E1R1, f64& E1R2, f64& E1L, f64& E1X, f64& E1Y, f64& E1DX, f64& E1DY,
           f64& E2R1, f64& E2R2, f64& E2L, f64& E2X, f64& E2Y, f64& E2DX, f64& E2DY, f64& E3R1,
           f64& E3R2, f64& E3L, f64& E3X, f64& E3Y, f64& E3DX, f64& E3DY, f64& E4R1, f64& E4R2,
           f64& E4L, f64& E4X, f64& E4Y, f64& E4DX, f64& E4DY, f64& xa, f64& ya, f64& xb, f64& yb,
           f64& RA, f64& LA);
i32 SUC_SS(f64 x1, f64 y1, f64 R1, f64 x2, f64 y2, f64 R2, f64 L1, f64 L2, f64 RM, f64 L3, f64 L4,
           i32 SIDE, f64& E1R1, f64& E1R2, f64& E1L, f64& E1X, f64& E1Y, f64& E1DX, f64& E1DY,
           f64& E2R1, f64& E2R2, f64& E2L, f64& E2X, f64& E2Y, f64& E2DX, f64& E2DY, f64& E3R1,
           f64& E3R2, f64& E3L, f64& E3X, f64& E3Y, f64& E3DX, f64& E3DY, f64& E4R1, f64& E4R2,
           f64& E4L, f64& E4X, f64& E4Y, f64& E4DX, f64& E4DY, f64& xa, f64& ya, f64& xb, f64& yb,
           f64& RA, f64& LA);

// The length bounds of the four clothoids of a double connection (L1 at R1,
// L2 and L3 at RM, L4 at R2: 1 and 6.26 R (1 - R / 1e5) of
// SUC_U_L1_RANGE / SUC_S_L1_RANGE) and dmax, the centre distance of the
// chain of the longest clothoids without an arc. Returns 0; usw::kNoLengths
// (nothing written) when a radius admits no length or that chain cannot be
// laid.
i32 SUC_UU_LIMIT(f64 R1, f64 R2, f64 RM, f64& L1min, f64& L1max, f64& L2min, f64& L2max, f64& L3min,
                 f64& L3max, f64& L4min, f64& L4max, f64& dmax);
i32 SUC_SS_LIMIT(f64 R1, f64 R2, f64 RM, f64& L1min, f64& L1max, f64& L2min, f64& L2max, f64& L3min,
                 f64& L3max, f64& L4min, f64& L4max, f64& dmax);

}  // namespace tarvik
