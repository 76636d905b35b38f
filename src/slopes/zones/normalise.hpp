// Normalisation of tiny slope-zone input: a shift and a scale that bring the
// top edge to a box of about 100 units, so that the fixed distances of the
// zone construction (0.5 vertex merges, 0.003 push-offs, 10000 rays) fit.
#pragma once

#include "slopes/slopes.hpp"

namespace tarvik {

// Values of a row below this are no-value markers and are skipped.
inline constexpr f64 kZoneNoValue = -999990.0;
// A range of the top edge within this of 0 counts as kZoneFlatRange.
inline constexpr f64 kZoneFlatTol = f32(0.0001f);
inline constexpr f64 kZoneFlatRange = 10.0;
// The size the top edge's larger range is scaled to.
inline constexpr f64 kZoneScaleTarget = 100.0;

}  // namespace tarvik
