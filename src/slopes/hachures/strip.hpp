// Hachures of a strip zone (the zone of a straight top-line segment): start
// points spaced along the zone's run on the top line, rays through the
// meeting point of the zone's two side lines.
#pragma once

#include "slopes/hachures/strokes.hpp"

namespace tarvik {

inline constexpr i32 kHchStartPoints = 1000;  // start points of a run
inline constexpr i32 kHchRunEntries = 101;    // entries of a run (100 segments)
inline constexpr f64 kHchRayReach = 10000.0;  // how far a ray reaches past its zone

// The run of the zone copy Z(1..m) on the top-line vertex list V(1..nv):
// p the first position whose point is a vertex of V (d its first position
// there), q the next position holding another vertex of V; pb and qa their
// neighbours in the ring; seg the segment of V between them, negative when
// Z meets its vertices against V's order. All 0 when there is no run.
void HCH_RUN_ON_LINE(const i32* Z, i32 m, const i32* V, i32 nv, i32& p, i32& q, i32& pb, i32& qa,
                     i32& seg);
// One step of the walk along the segment A -> B of length Ls.
void HCH_SPACED_STEP(f64 ax, f64 ay, f64 bx, f64 by, f64& remaining, f64 spacing, f64* SP,
                     i32& count, i32 cap, i32& s, i32& status);
// Points every `spacing` along the run list run(1..nrun) from its start,
// its end appended unless already there; status 1 when SP (f64[2, cap])
// filled.
void HCH_SPACED_POINTS(const f64* PT, i32 LD, i32 IX, i32 IY, const i32* run, i32 nrun,
                       f64& remaining, f64 spacing, f64* SP, i32& count, i32 cap, i32& status);
// The start points of a strip zone and the meeting point M of its side
// lines, with the side flag (1 rays toward M, 2 or 3 away from it, -1 side
// lines parallel: M unset, (ux, uy) then the unit direction of the side
// lines into the zone). status 1 when the start points overflow. No start
// points where a separator (0) of Z lies in the run or next to it, or of V
// next to the run's vertex.
void HCH_STRAIGHT_SETUP(const f64* PT, i32 LD, i32 IX, i32 IY, const i32* V, i32 nv, const i32* Z,
                        i32 m, f64& scratch, f64 step, f64* SP, i32& count, i32 cap, f64& Mx,
                        f64& My, i32& flag, i32& status, f64& ux, f64& uy);
// The strokes from start points 1..count - 1 toward M (flag 1), or away from
// M (any other flag; along (ux, uy) when the flag is -1).
void HCH_STRIP_STROKES_TOWARD(f64* PT, i32 LD, i32 IX, i32 IY, i32 N, i32 NMAX, const i32* Z, i32 m,
                              i32 f, i32 g, i32 mode, f64 L1, f64 L2, f64 ref, i32 endflag,
                              const f64* SP, i32 count, f64 Mx, f64 My, f64* S1, i32& n1, i32 cap1,
                              f64* S2, i32& n2, i32 cap2, i32& status);
void HCH_STRIP_STROKES_AWAY(f64* PT, i32 LD, i32 IX, i32 IY, i32 N, i32 NMAX, i32* Z, i32 m, i32 f,
                            i32 g, i32 mode, f64 L1, f64 L2, f64 ref, i32 endflag, const f64* SP,
                            i32 count, f64 Mx, f64 My, f64* S1, i32& n1, i32 cap1, f64* S2,
                            i32& n2, i32 cap2, i32& status, i32 flag, f64 ux, f64 uy);

}  // namespace tarvik
