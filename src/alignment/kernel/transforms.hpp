// Operations on a whole element: its end point, the same element travelled
// backwards, its mirror image, and its image under a similarity.
#pragma once

#include "alignment/kernel/kernel.hpp"
#include "base/constants.hpp"
#include "base/table_view.hpp"

namespace tarvik {

// Reversal of an element of (about) zero length: the start stays, the radii
// exchange as in CLO_REVERSE, and the direction and the offset turn round.
void CLO_REVERSE_ZERO(f64 R1, f64 R2, f64 L, f64 X, f64 Y, f64 DX, f64 DY, f64 D, f64& R1r,
                      f64& R2r, f64& Lr, f64& Xr, f64& Yr, f64& DXr, f64& DYr, f64& Dr);

}  // namespace tarvik
