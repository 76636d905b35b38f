// Noding of two index lists against each other: wherever a segment of list A
// meets a segment of list B (crossing, touching, collinear overlap), the
// meeting point becomes a vertex of both.
#pragma once

#include "base/constants.hpp"
#include "base/table_view.hpp"
#include "overlay/node_self.hpp"
#include "overlay/overlay.hpp"

namespace tarvik {

// The plain references of the three two-list drivers (OVL_NODE_LISTS,
// OVL_NODE_LISTS_B, OVL_NODE_3D): every segment of B is compared with each
// segment of A in turn. The drivers of the same names give the same lists,
// points and statuses with a grid over B's segments.
i32 OVL_NODE_LISTS_plain(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32& N, i32 NMAX, i32* A,
                         i32& countA, i32 capA, i32* B, i32& countB, i32 capB, f64 tol);
void OVL_NODE_LISTS_B_plain(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32& N, i32 NMAX, i32* A,
                            i32& countA, i32 capA, i32* B, i32& countB, i32 capB, i32& status,
                            f64 tol);
void OVL_NODE_3D_plain(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32& N, i32 NMAX, i32* A,
                       i32& countA, i32 capA, i32* B, i32& countB, i32 capB, i32& status, f64 z0,
                       i32 spare, f64 tol);

namespace detail {

// How the indexed two-list drivers so far ran. Lists that the plain scan
// takes from the start are counted nowhere.
IndexedScanPaths node_lists_paths();

}  // namespace detail

// One crossing or touching (positive code) of segment A(posA) with B(posB).
void OVL_NODE_LIST_INSERT(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32& N, i32 NMAX, f64 x, f64 y,
                          i32* A, i32& posA, i32& countA, i32 capA, i32* B, i32& posB, i32& countB,
                          i32 capB, i32& status, i32 code);
// The same with the crossing point found or added by tolerance (height z
// for a new point).
void OVL_NODE_3D_INSERT(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32& N, i32 NMAX, f64 x, f64 y,
                        i32* A, i32& posA, i32& countA, i32 capA, i32* B, i32& posB, i32& countB,
                        i32 capB, i32& status, i32 code, f64 z, i32 spare, f64 tol);

}  // namespace tarvik
