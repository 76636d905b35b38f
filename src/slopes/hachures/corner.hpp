// Hachures at corners of the top line: parallel strokes swept across a
// corner zone in the direction of its record, the fan of strokes from the
// apex of an apex-fan zone, and the end strokes re-aimed after a corner
// zone.
#pragma once

#include "slopes/hachures/strokes.hpp"

namespace tarvik {

inline constexpr i32 kHchMaxRays = 100000;    // bound of a sweep or a fan
inline constexpr f64 kHchEndFactor = 10.0;    // end-stroke reach in steps
inline constexpr f64 kHchEndTol = f32(0.0001f);
inline constexpr f64 kHchFanReach = 1000.0;   // how far a fan ray reaches past its side

// The sweep of a corner zone: Z(1..m) the zone copy (cleaned of shared
// edges in place, room m + kHchCutRoom), tf, tl its first and last top-line
// positions, bf, bl its bottom-line run, rec the record (direction from
// (rec[0], rec[1]) to (rec[2], rec[3]), in the moved frame). status 0, 1 or
// 4 (the stroke placement's statuses end the sweep). The sweep ends early
// where it stands still (a record direction shorter than 1e-6, a spacing
// lost in rounding) once a ray of each parity there has placed nothing,
// with the same strokes as the plain twin, which repeats that ray to the
// bound of kHchMaxRays.
void HCH_CORNER_FAN_STROKES(f64* PT, i32 LD, i32 IX, i32 IY, i32 N, i32 NMAX, i32* Z, i32 m, i32 tf,
                            i32 tl, i32 bf, i32 bl, f64 step, i32 mode, f64 L1, f64 L2, f64 ref,
                            i32 endh, const f64* rec, f64* S1, i32& n1, i32 cap1, f64* S2, i32& n2,
                            i32 cap2, i32& status);
void HCH_CORNER_FAN_STROKES_plain(f64* PT, i32 LD, i32 IX, i32 IY, i32 N, i32 NMAX, i32* Z, i32 m,
                                  i32 tf, i32 tl, i32 bf, i32 bl, f64 step, i32 mode, f64 L1,
                                  f64 L2, f64 ref, i32 endh, const f64* rec, f64* S1, i32& n1,
                                  i32 cap1, f64* S2, i32& n2, i32 cap2, i32& status);
// The first ray (C -> E), the far extent point and the spacing of the
// sweep. Without a vertex left of the direction line, or with the run's
// ends at one point, the spacing is the step.
void HCH_CORNER_SETUP(const f64* PT, i32 LD, i32 IX, i32 IY, const i32* Z, i32 m, i32 tf, i32 tl,
                      const f64* rec, f64 step, f64& cx, f64& cy, f64& ex, f64& ey, f64& fx,
                      f64& fy, f64& sp);
// The spacing (an even number of spacings along the run Pf -> Pl) and the
// sweep's start point, an even number of spacings beyond the run end nearer
// the leftmost vertex (tx, ty).
void HCH_CORNER_SPACING(f64 pfx, f64 pfy, f64 plx, f64 ply, f64 step, f64 tx, f64 ty, f64& sp,
                        f64& wx, f64& wy);
// The end strokes after a corner zone (modes 2 and 3): the strokes that
// start within the end length of the ends of the zone edge that the middle
// stroke starts on are re-aimed at the meeting points of the end lines.
// Returns 0.
i32 HCH_END_STROKES(const f64* PT, i32 LD, i32 IX, i32 IY, f64 step, f64 factor, i32 mode,
                    const i32* zlist, const i32* zparts, i32 z, const f64* codes, i32 ncodes,
                    f64* S1, i32 n1, f64* S2, i32 n2);
// The strokes of an apex fan: rays from the apex (rec[2], rec[3]) through
// the points step, 2 step, ... of the outline side opposite it. status 0,
// 1 (table too small), 3 (more than 1000 entries) or the placement's.
void HCH_APEX_FAN(f64* PT, i32 LD, i32 IX, i32 IY, i32 N, i32 NMAX, f64 step, i32 mode, f64 L1,
                  f64 L2, f64 ref, i32 endflag, const i32* zlist, const i32* zparts,
                  const f64* rec, i32 z, const i32* bottom, i32 nbottom, f64* S1, i32& n1,
                  i32 cap1, f64* S2, i32& n2, i32 cap2, i32& status);

}  // namespace tarvik
