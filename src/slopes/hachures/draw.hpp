// The hachures of one zone per call: the driver behind QX_JS_F9FS (stroke
// lengths, reference widths, modes, the zone kinds) and the mode that draws
// every third stroke long.
#pragma once

#include "slopes/hachures/strokes.hpp"

namespace tarvik {

inline constexpr i32 kHchScratchStrokes = 1000;  // the unused second list of mode 20
inline constexpr f64 kHchDroppedY = -999999999.0;  // a stroke marked for removal
inline constexpr f64 kHchDroppedBelow = -999999990.0;

// HCH_DRAW is declared in slopes/slopes.hpp.

// Mode 20 and -20: two runs of mode 2 (-2) at half the step, the short and
// the long strokes, thinned to long, short, short, ...
i32 HCH_DOUBLE_RUN(f64* PT, i32 LD, i32 IX, i32 IY, i32 N, i32 NMAX, f64 step, i32 mode, f64 L1,
                   i32 kind1, f64 L2, i32 kind2, i32 endh, f64 scale, i32 endstrokes,
                   const i32* zlist, const i32* zparts, f64* records, i32 z, i32 nz,
                   const i32* top, i32 ntop, i32* bottom, i32 nbottom, const i32* V, i32 nv,
                   const f64* codes, f64* S1, i32& n1, i32 cap1, f64* S2, i32& n2, i32 cap2);
// The first pair of strokes of A (position i) and D (position j), D's
// outer loop, whose starts agree within tol per axis; (0, 0) when none.
void HCH_FIRST_COMMON_START(const f64* A, i32 nA, f64 tol, const f64* D, i32 nD, i32& i, i32& j);
// Marks positions start, start + 3, ... (every third from start).
void HCH_MARK_EVERY_THIRD(f64* S, i32 start, i32 count, i32 row, f64 marker);
// Marks every position except start, start +- 3, ... (start 0: keeps 3, 6, ...).
void HCH_KEEP_EVERY_THIRD(f64* S, i32 start, i32 count, i32 row, f64 marker);
// Removes the marked strokes (y2 below -999999990), keeping the order.
void HCH_DROP_MARKED(f64* S, i32& count);
void HCH_DELETE_ROW(f64* S, i32 rows, i32& count, i32 row);

}  // namespace tarvik
