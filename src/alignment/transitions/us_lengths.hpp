// U and S connections of two circles through a straight with both clothoid
// lengths given: the forward construction (the centre distance that given
// lengths and a straight make), the connection whose straight is solved in
// closed form, the straights a range of second lengths needs, and the
// window of centre distances. The U routes turn the same way at both
// circles, the S routes the other way at circle 2. The entries' routines
// are declared here; the status codes are in transitions.hpp.
#pragma once

#include "alignment/transitions/transitions.hpp"

namespace tarvik {

// The forward construction: clothoid 1 (length L1) leaves the circle
// (cx, cy, R1) clockwise and ends on a horizontal straight 100 above the
// centre heading +x; the straight runs T on (none for T <= 0); clothoid 2
// (length L2) turns from it into +R2 (SUC_S_LAY_REPORT: -R2, counter-
// clockwise) and reaches the circle about (c2x, c2y). status 0; 1 clothoid
// 1 cannot be laid (L1 / (2 R1) >= pi); 2 clothoid 2 cannot be laid
// (L2 / (2 R2) above 3.13). The outputs are written on 0 only.
void SUC_U_LAY_REPORT(f64 cx, f64 cy, f64 R1, f64 L1, f64& c2x, f64& c2y, f64 R2, f64 L2, f64 T,
                      f64& E1R1, f64& E1R2, f64& E1L, f64& E1X, f64& E1Y, f64& E1DX, f64& E1DY,
                      f64& E2R1, f64& E2R2, f64& E2L, f64& E2X, f64& E2Y, f64& E2DX, f64& E2DY,
                      i32& status);
void SUC_S_LAY_REPORT(f64 cx, f64 cy, f64 R1, f64 L1, f64& c2x, f64& c2y, f64 R2, f64 L2, f64 T,
                      f64& E1R1, f64& E1R2, f64& E1L, f64& E1X, f64& E1Y, f64& E1DX, f64& E1DY,
                      f64& E2R1, f64& E2R2, f64& E2L, f64& E2X, f64& E2Y, f64& E2DX, f64& E2DY,
                      i32& status);

// The centre distance d of the forward construction from circle 1 at the
// origin. Returns 0; 1 clothoid 1, 2 clothoid 2 cannot be laid; 3 a radius
// not a circle's, a negative length or a value not finite. d is written on
// 0 only.
i32 SUC_U_LIMIT1(f64 R1, f64 R2, f64 L1, f64 L2, f64 T, f64& d);
i32 SUC_S_LIMIT1(f64 R1, f64 R2, f64 L1, f64 L2, f64 T, f64& d);

// The connection of circle 1 (x1, y1, R1) and circle 2 (x2, y2, R2) with
// both lengths given and the straight solved in closed form, leaving circle
// 1 clockwise (the _DIRECT forms, SIDE = 1) or its mirror image across the
// line of centres (_MIRRORED). (xe1, ye1) is the end of element 1 and
// (xs2, ys2) the start of element 2: the straight between them. Returns 0;
// 1 L1 above 6.24 R1 or clothoid 1 cannot be laid; 2 the same for L2 and
// R2; 5 the circles lie closer than the route without a straight (also one
// centre on the other); 3 a radius not a circle's, a negative length or a
// value (or a result) not finite. Nothing is written unless 0.
i32 SUC_U6_DIRECT(f64 x1, f64 y1, f64 R1, f64 L1, f64 x2, f64 y2, f64 R2, f64 L2, f64& E1R1,
                  f64& E1R2, f64& E1L, f64& E1X, f64& E1Y, f64& E1DX, f64& E1DY, f64& xe1, f64& ye1,
                  f64& xs2, f64& ys2, f64& E2R1, f64& E2R2, f64& E2L, f64& E2X, f64& E2Y, f64& E2DX,
                  f64& E2DY);
i32 SUC_S6_DIRECT(f64 x1, f64 y1, f64 R1, f64 L1, f64 x2, f64 y2, f64 R2, f64 L2, f64& E1R1,
                  f64& E1R2, f64& E1L, f64& E1X, f64& E1Y, f64& E1DX, f64& E1DY, f64& xe1, f64& ye1,
                  f64& xs2, f64& ys2, f64& E2R1, f64& E2R2, f64& E2L, f64& E2X, f64& E2Y, f64& E2DX,
                  f64& E2DY);
i32 SUC_U6_MIRRORED(f64 x1, f64 y1, f64 R1, f64 L1, f64 x2, f64 y2, f64 R2, f64 L2, f64& E1R1,
                    f64& E1R2, f64& E1L, f64& E1X, f64& E1Y, f64& E1DX, f64& E1DY, f64& xe1,
                    f64& ye1, f64& xs2, f64& ys2, f64& E2R1, f64& E2R2, f64& E2L, f64& E2X,
                    f64& E2Y, f64& E2DX, f64& E2DY);
i32 SUC_S6_MIRRORED(f64 x1, f64 y1, f64 R1, f64 L1, f64 x2, f64 y2, f64 R2, f64 L2, f64& E1R1,
                    f64& E1R2, f64& E1L, f64& E1X, f64& E1Y, f64& E1DX, f64& E1DY, f64& xe1,
                    f64& ye1, f64& xs2, f64& ys2, f64& E2R1, f64& E2R2, f64& E2L, f64& E2X,
                    f64& E2Y, f64& E2DX, f64& E2DY);
// SIDE = 1 the _DIRECT form, any other value the _MIRRORED one.
i32 SUC_U6(f64 x1, f64 y1, f64 R1, f64 L1, f64 x2, f64 y2, f64 R2, f64 L2, i32 SIDE, f64& E1R1,
           f64& E1R2, f64& E1L, f64& E1X, f64& E1Y, f64& E1DX, f64& E1DY, f64& xe1, f64& ye1,
           f64& xs2, f64& ys2, f64& E2R1, f64& E2R2, f64& E2L, f64& E2X, f64& E2Y, f64& E2DX,
           f64& E2DY);
i32 SUC_S6(f64 x1, f64 y1, f64 R1, f64 L1, f64 x2, f64 y2, f64 R2, f64 L2, i32 SIDE, f64& E1R1,
           f64& E1R2, f64& E1L, f64& E1X, f64& E1Y, f64& E1DX, f64& E1DY, f64& xe1, f64& ye1,
           f64& xs2, f64& ys2, f64& E2R1, f64& E2R2, f64& E2L, f64& E2X, f64& E2Y, f64& E2DX,
           f64& E2DY);

// For the first clothoid L1 and second lengths from L2short to L2long: Tmax
// the straight of the connection with L2short, Tmin that with L2long (0
// when L2long reaches circle 2 without one), and L2long rewritten with the
// second length that the straight Tmin needs (with Tmin = 0: the length
// that needs no straight). Returns 0; 1 even L2short without a straight
// carries the centre beyond C2; 2 a construction fails (a clothoid cannot
// be laid, or the second length for Tmin is not found); 3 a radius not a
// circle's, a negative length or a value not finite. Nothing is written
// unless 0.
i32 SUC_U_LENGTH_LIMITS(f64 x1, f64 y1, f64 R1, f64 L1, f64 x2, f64 y2, f64 R2, f64 L2short,
                        f64& L2long, f64& Tmin, f64& Tmax);
i32 SUC_S_LENGTH_LIMITS(f64 x1, f64 y1, f64 R1, f64 L1, f64 x2, f64 y2, f64 R2, f64 L2short,
                        f64& L2long, f64& Tmin, f64& Tmax);

// The window [dmin, dmax] of centre distances of the routes with the
// straight T: the routes of the shortest and of the longest clothoids
// (SUC_U_L1_RANGE, SUC_S_L1_RANGE). Returns 0; usw::kNoLengths (nothing
// written) when a radius admits no length or a route cannot be laid.
i32 SUC_U_DIST_LIMITS(f64 R1, f64 R2, f64 T, f64& dmin, f64& dmax);
i32 SUC_S_DIST_LIMITS(f64 R1, f64 R2, f64 T, f64& dmin, f64& dmax);

}  // namespace tarvik
