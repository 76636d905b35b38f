// Heights for the vertices of a finished TIN that have none: the
// inverse-distance mean of their neighbours' heights.
#pragma once

#include "base/constants.hpp"
#include "base/table_view.hpp"
#include "tin/tin.hpp"

namespace tarvik {

// A height is missing when z < nov + 10. Missing heights are filled with
// the inverse-distance (1/d) mean of up to 10 neighbours in the TIN that
// have one; a neighbour that coincides in plan gives its own height.
//
// One pass over the points 1..N with a flag of 0 or more (every point for
// the _B form): missing counts the points without height, filled those that
// got one. A filled height is used at once by later points. Nothing is done
// when IZ is 0.
void TIN_FILL_MISSING_Z(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32 N, f64 nov, const i32* T,
                        const i32* NB, i32 NT, i32& missing, i32& filled, const i8* FL);
// TIN_FILL_MISSING_Z scanning the triangle table for each point's star: the
// reference of the gathered stars.
void TIN_FILL_MISSING_Z_plain(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32 N, f64 nov, const i32* T,
                              const i32* NB, i32 NT, i32& missing, i32& filled, const i8* FL);
void TIN_FILL_MISSING_Z_B(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32 N, f64 nov, const i32* T,
                          const i32* NB, i32 NT, i32& missing, i32& filled);
// Passes of TIN_FILL_MISSING_Z (FL null: every point examined, as the _B
// form) repeated while a pass fills some heights but not all, at most
// max_passes of them; with stop_when_stalled also stopped after a pass that
// leaves as many points to fill as the pass before it (its means were not
// usable heights, and a further pass would only repeat it). passes counts
// the passes made; missing and filled are those of the last one.
void TIN_FILL_MISSING_Z_PASSES(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32 N, f64 nov,
                               const i32* T, const i32* NB, i32 NT, const i8* FL,
                               bool stop_when_stalled, i32 max_passes, i32& passes, i32& missing,
                               i32& filled);
// The same by whole passes of TIN_FILL_MISSING_Z_plain: the reference of the
// pass emulation above.
void TIN_FILL_MISSING_Z_PASSES_plain(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32 N, f64 nov,
                                     const i32* T, const i32* NB, i32 NT, const i8* FL,
                                     bool stop_when_stalled, i32 max_passes, i32& passes,
                                     i32& missing, i32& filled);
// The distinct neighbours of vertex v with a usable height, in star order,
// at most min(cap, 10).
void TIN_STAR_WITH_Z(const f64* PT, i32 LD, i32 IZ, f64 nov, const i32* T, const i32* NB, i32 NT,
                     i32 v, i32* list, i32& k, i32 cap);
// The collecting step of TIN_STAR_WITH_Z over the triangles star(1..ns).
void TIN_STAR_NEIGHBOURS_WITH_Z(const f64* PT, i32 LD, i32 IZ, f64 nov, const i32* T, i32 v,
                                const i32* star, i32 ns, i32* list, i32& k, i32 cap);
// Inverse-distance mean, seen from point v, of the heights of list(1..k).
// A listed point at plan distance 0 from v gives its height (the mean of
// such points when there are several); k <= 0 gives -999999.
void TIN_IDW_Z(const f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32 v, const i32* list, i32 k,
               f64& z);

}  // namespace tarvik
