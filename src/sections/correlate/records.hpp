// Records of a section: the layer code pairs, the vertical scale, the search
// of a borehole by its id, and the clean-up steps every section build shares
// (snapping coincident edge ends, dropping points no edge uses).
#pragma once

#include "sections/sections.hpp"

namespace tarvik {

// The position of the first pair of pairs(1..m) holding value (by absolute
// value) as either entry; 0 when none.
i32 XSC_IN_SIGNED_PAIRS(const i32* pairs, i32 m, i32 value);
// Removes the one point p (n < p <= total) that no edge names: the last point
// fills its place and the edges naming it follow; total shrinks.
void XSC_DROP_ORPHAN_POINT(f64* pts, i32& total, i32* edges, i32 ecount, i32 p);
// The plain twins of XSC_SNAP_ENDPOINTS (every pair of edges) and
// XSC_DROP_ORPHAN_POINTS (a scan of the edges per point); the fast ones find
// the points near an end through cells of side tol and the edges of a point
// through an index of the edges by their points, with the same results.
void XSC_SNAP_ENDPOINTS_plain(const f64* pts, i32* edges, i32 ecount, f64 tol);
void XSC_DROP_ORPHAN_POINTS_plain(f64* pts, i32 n, i32& total, i32* edges, i32 ecount);

}  // namespace tarvik
