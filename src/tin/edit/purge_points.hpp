// Purging the points of a point table that no triangle and no line uses:
// each is overwritten by the last point, whose number changes to the freed
// one in the triangles and in the two line lists.
#pragma once

#include "base/constants.hpp"
#include "base/table_view.hpp"
#include "tin/tin.hpp"

namespace tarvik {

// 1 when k is used: it stands in LA(1..nLA) or LB(1..nLB) with its own
// number (a negated mark does not count), or it is a vertex of one of the
// triangles 1..NT in either sign; else 0.
i32 TIN_POINT_IS_USED(i32 k, const i32* T, i32 NT, const i32* LA, i32 nLA, const i32* LB, i32 nLB);
// Removes point k when nothing uses it: the last point N (all LD rows) is
// copied into column k, every reference to N in the triangles and the lists
// becomes k (a negated reference keeps its sign), and N shrinks by one.
void TIN_PURGE_ONE_POINT(f64* PT, i32 LD, i32& N, i32* T, i32 NT, i32* LA, i32 nLA, i32* LB,
                         i32 nLB, i32 k);
// Removes every point that nothing uses, examining k = 1, 2, ... (k again
// after a removal, as the former last point now lies there), through use
// counts taken once; then, when N shrank, rebuilds PA from LA and PB from LB
// (only those with parts on entry, the former count as capacity). status 0,
// 1 PA, 2 PB would need more parts than before.
void TIN_PURGE_POINTS(f64* PT, i32 LD, i32& N, i32* T, i32 NT, i32* LA, i32 nLA, i32* PA, i32& nPA,
                      i32* LB, i32 nLB, i32* PB, i32& nPB, i32& status);
// The same by TIN_PURGE_ONE_POINT for every k (a scan of the tables per
// point): the reference of TIN_PURGE_POINTS, identical in every output.
void TIN_PURGE_POINTS_plain(f64* PT, i32 LD, i32& N, i32* T, i32 NT, i32* LA, i32 nLA, i32* PA,
                            i32& nPA, i32* LB, i32 nLB, i32* PB, i32& nPB, i32& status);

}  // namespace tarvik
