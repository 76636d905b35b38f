// One pass of a slope body: its work stores, the set-up from the edge
// records (levels, closed edges, repeated vertices) and the write-out of its
// polygons into the caller's point table, part table, list and code bytes.
//
// A pass works in a frame whose origin is the first edge vertex (x and y
// less that vertex's), so that edges far from the origin give the same
// faces as near it; the write-out moves the points back.
#pragma once

#include "slopes/bodies/records.hpp"
#include "slopes/slopes.hpp"

namespace tarvik {

// Capacities of a pass's work stores.
inline constexpr i32 kMaxEdgeVertices = 2000;  // edge records a call may pass
inline constexpr i32 kPassPoints = 2000;       // work point table
inline constexpr i32 kPassList = 2000;         // work IndexList (with a code byte each)
inline constexpr i32 kPassRanges = 500;        // work polygons
inline constexpr i32 kToeEntries = 2000;       // toe list

// Tolerances of the set-up and the write-out (single precision).
inline constexpr f64 kEdgeSameTol = f32(0.01f);  // repeated and closing edge vertices
inline constexpr f64 kOutputXyTol = f32(0.01f);  // point reuse in the caller's table, x and y
inline constexpr f64 kOutputZTol = f32(0.001f);  // point reuse, z

// Rows of a SlopeEdgeVertex record.
inline constexpr i32 kEdgeRows = 6;
inline constexpr i32 kPass1AngleRow = 4;
inline constexpr i32 kPass2AngleRow = 5;
inline constexpr i32 kBulgeRow = 6;

// The work stores of one builder.
struct PassWork {
  f64 pt[3 * kPassPoints];  // x, y (relative to the origin), z
  i32 npt = 0;
  f64 angle[kPassPoints];  // the pass's slope angle of each edge position
  i32 toe[kToeEntries];
  i32 ntoe = 0;
  i32 ranges[2 * kPassRanges];
  i32 nranges = 0;
  i32 list[kPassList];
  i8 codes[kPassList];
  i32 nlist = 0;
  f64 ox = 0.0, oy = 0.0;  // the origin of the pass's frame
};

// Set-up of a pass from the edge records E[6, n] with the angles of row
// `row` (4 pass 1, 5 pass 2): the vertices taken (a record repeating the one
// before it within 0.01 is passed over) become work points 1..m and the edge
// vertex list 1..m (a closed edge, first and last record within 0.01, ends
// with 1 and has m - 1 work points); values(k) = the bulge and flags(k) the
// corner flag of the k-th vertex taken. For QX_JS_D03W the levels L and U
// become min(L, zmin) - 1 and max(U, zmax) + 1 over the edge heights, pass 1
// runs when L <= max(U, zmax) and pass 2 when U >= min(L, zmin) (the
// caller's L and U). Returns 0, or 4 when n is above kMaxEdgeVertices
// (nothing else done).
i32 SLB_SETUP_LEVEL(const f64* E, i32 n, PassWork& w, i32 row, f64* values, i32* vlist, i32& nv,
                    i8* flags, f64& L, f64& U, f64 tol, i32& run1, i32& run2);
// The same for QX_JS_D02W, the levels and passes taken from the terrain on
// the first set-up of a call (first = 1): pass 1 runs when the edge's
// highest vertex reaches the terrain's lowest point, pass 2 when its lowest
// vertex reaches down to the terrain's highest; the levels are one below
// the lower and one above the higher of both ranges. A terrain without a
// point of three coordinates runs neither.
i32 SLB_SETUP_TIN(const f64* E, i32 n, PassWork& w, i32 row, f64* values, i32* vlist, i32& nv,
                  i8* flags, const f64* TP, i32 TLD, i32 TIX, i32 TIY, i32 TIZ, i32 NP, i32 first,
                  f64& lo, f64& hi, f64 tol, i32& run1, i32& run2);
// The ranges of the terrain points none of whose coordinates lies below
// -999990 (IZ = 0: none qualifies); 1e9 and -1e9 when no point counts.
void SLB_TIN_Z_RANGE(const f64* TP, i32 TLD, i32 NP, i32 TIX, i32 TIY, i32 TIZ, f64& xmin,
                     f64& xmax, f64& ymin, f64& ymax, f64& zmin, f64& zmax);
// Write-out of the pass's work polygons into the caller's point table
// PT[3, NMAX] (count N), part table pairs[2, pcap] (count np), list[lcap]
// (count nl) and codes: polygons of more than three entries, each found or
// added point by point (0.01 in x and y, 0.001 in z), with a (first, last)
// pair carrying the work polygon's marks, a 0 after each polygon (the count
// stops before the last one). 0 done (also with no polygon); 2 the part
// table cannot take the polygons, 3 the list cannot (nothing written); 1 the
// point table filled (the polygons before the one that found it full stay
// written and counted, that one is left out).
i32 SLB_WRITE_RESULT(f64* PT, i32& N, i32 NMAX, i32* pairs, i32& np, i32 pcap, i32* list, i32& nl,
                     i32 lcap, i8* codes, f64 tolxy, f64 tolz, const PassWork& w,
                     PointFinder* finder = nullptr);

}  // namespace tarvik
