// Trimming a surface to a region contour, and cutting the region out of it:
// the contour is made part of the TIN, then whole triangles are kept or
// dropped by where their centroid lies.
#pragma once

#include "compare/compare.hpp"

namespace tarvik {

// RGN_INSERT_AND_KEEP_INSIDE (keep_inside 1) or _OUTSIDE (0); outline_failed
// is set when status 3 came from the final outline rebuild (the clip of two
// surfaces reports that as its output outline being too small).
void RGN_INSERT_AND_KEEP(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32& N, i32 NMAX, i32* T, i32* NB,
                         i32& NT, i32 NTMAX, i32* OL, i32& nOL, i32 capOL, i32* W, i32 capW, i32* C,
                         i32& nC, i32 capC, f64 tol, i32 mode, i32 keep_inside, i32& status,
                         i32& outline_failed);

// Where (px, py) lies against the contour C(1..nC) (every segment of every
// part): PIP_RING_ALL's 0 outside, 1 inside, 2 on it, with an overflowing
// crossing table decided by an even-odd count of the crossings left of the
// point instead (0 or 1).
i32 RGN_CENTROID_SIDE(const i32* C, i32 nC, const f64* PT, i32 LD, i32 IX, i32 IY, f64 px, f64 py,
                      f64 tol);

// Marks (negates the first vertex of) every triangle 1..NT whose centroid
// ((x1 + x2) + x3) / 3 lies outside the contour, and removes the marked ones
// (the last triangle moves into each hole). ..._INSIDE_TRIANGLES removes
// those whose centroid lies inside or on the contour instead. NB is not
// kept. Tolerance raised to at least 0.0001.
void RGN_DELETE_OUTSIDE_TRIANGLES(const f64* PT, i32 LD, i32 IX, i32 IY, i32* T, i32& NT,
                                  const i32* C, i32 nC, f64 tol);
void RGN_DELETE_INSIDE_TRIANGLES(const f64* PT, i32 LD, i32 IX, i32 IY, i32* T, i32& NT,
                                 const i32* C, i32 nC, f64 tol);
// The same with every centroid tested against every contour segment: the
// references of the banded tests.
void RGN_DELETE_OUTSIDE_TRIANGLES_plain(const f64* PT, i32 LD, i32 IX, i32 IY, i32* T, i32& NT,
                                        const i32* C, i32 nC, f64 tol);
void RGN_DELETE_INSIDE_TRIANGLES_plain(const f64* PT, i32 LD, i32 IX, i32 IY, i32* T, i32& NT,
                                       const i32* C, i32 nC, f64 tol);

// Copies to TN (count nTN from 0, capacity capN), in order and unchanged,
// the triangles of S(1..nS) that do not lie with all three corners strictly
// beyond one side of the box of the contour's points (TIN_BBOX). 0, or 1
// when TN filled (it holds the triangles copied so far).
i32 RGN_SELECT_BBOX_TRIANGLES(const f64* PT, i32 LD, i32 IX, i32 IY, const i32* C, i32 nC,
                              const i32* S, i32 nS, i32* TN, i32& nTN, i32 capN);

// True when the work array of capW pairs serves the trimming: the marks of
// up to NMAX points (mode != 0) and the outline rebuild of capOL pairs.
bool RGN_WORK_FITS(i32 capW, i32 NMAX, i32 capOL, i32 mode);

}  // namespace tarvik
