// Lists of spiral-arc-spiral chain placements: the routines of this topic
// that only the vertex subsystem itself calls. The list constructions and
// the entry layout are declared in alignment/vertex/vertex.hpp, which this
// header includes.
#pragma once

#include "alignment/vertex/vertex.hpp"

namespace tarvik {

// One turning sense of the chain, signed arc radius Rs: up to two entries
// appended to LIST (no capacity: the caller's list has room for them), N
// advanced. Spiral 3 turns with spiral 2 in the model (V) or against it
// (W). Returns 0, or 1, 2, 3, 5 as TRN_SAS_A with nothing appended.
i32 TRN_SAS_SENSE_V(f64 X1, f64 Y1, f64 X2, f64 Y2, f64 PX, f64 PY, f64 R2, f64 Rs, f64* LIST,
                    i32& N, f64 L1, f64 L2, f64 L3);
i32 TRN_SAS_SENSE_W(f64 X1, f64 Y1, f64 X2, f64 Y2, f64 PX, f64 PY, f64 R2, f64 Rs, f64* LIST,
                    i32& N, f64 L1, f64 L2, f64 L3);
// Recomputes every entry's arc length with CIR_ARC_LENGTH_TO_END, then
// appends the mirror image of entries 1..N in the line through F and G
// (N doubles).
void TRN_SAS_ADD_MIRRORS(f64* LIST, i32& N, f64 FX, f64 FY, f64 GX, f64 GY);
// The element (7 f64, in-out) replaced by its mirror image in the line
// through A and B.
void TRN_MIRROR_ELEMENT(f64* E, f64 AX, f64 AY, f64 BX, f64 BY);
// The point replaced by its mirror image in the line through A and B.
void TRN_MIRROR_POINT(f64& X, f64& Y, f64 AX, f64 AY, f64 BX, f64 BY);

}  // namespace tarvik
