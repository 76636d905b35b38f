// Band polygons from noded edges: the faces of the planar graph that an edge
// list forms, written as polygons (an outer ring and its holes).
//
// Edges come as an IndexList E over a point table PT[LD, *] (x in row IX, y
// in row IY): each run between zeros is a chain of points, and chains meet
// only at shared point numbers. Faces are traced by taking the sharpest right
// turn at every point, so bounded faces come out clockwise (x right, y up)
// and the unbounded face counter-clockwise; the latter is dropped, and so is
// a face of no width (an edge there and back, fewer than four entries).
//
// Output, shared with the triangle split: L is an IndexList of polygons
// separated by single zeros, each polygon its outer ring followed by each
// hole preceded by a 0; every ring is closed (its first point repeated at its
// end), outer rings clockwise and holes counter-clockwise. PARTS[2, *] holds
// the first and last position in L of each polygon.
#pragma once

#include "base/constants.hpp"
#include "base/table_view.hpp"
#include "surface/surface.hpp"

namespace tarvik {

// Codes of CNT_BAND_POLYGONS.
inline constexpr i32 kBandRingListFull = 1;    // R is full
inline constexpr i32 kBandFixedTableFull = 2;  // a fixed table below is full
inline constexpr i32 kBandEdgeListFull = 3;    // E is full while chains are cut at junctions
inline constexpr i32 kBandPartTableFull = 4;   // T is full (parts of E or rings of W)
inline constexpr i32 kBandPointRingsFull = 5;  // W is full
inline constexpr i32 kBandOutputFull = 6;      // L is full
inline constexpr i32 kBandPartsFull = 7;       // PARTS is full

// Fixed tables of the builder: the parts that end at one point, the ring
// records, and one polygon during the final orientation.
inline constexpr i32 kBandStarCap = 500;
inline constexpr i32 kBandRingTableCap = 1000;
inline constexpr i32 kBandOrientCap = 5000;

// Builds the polygons of the faces of E. T[2, CAPP] and D[CAPP] are work (the
// part table of E, later of W, and one depth counter per ring), R[CAPR] holds
// the traced ring records and W[CAPW] the rings as point numbers. E may come
// back with chains cut at junctions. Returns 0 or one of the codes above;
// a failure before the assembly leaves L, NL, PARTS and NPARTS as passed, a
// later one leaves the polygons written so far. A face that cannot be closed
// (a dead end) is dropped without a code.
i32 CNT_BAND_POLYGONS(const f64* PT, i32 LD, i32 IX, i32 IY, i32* E, i32& NE, i32 CAPE, i32* T,
                      i32* D, i32 CAPP, i32* R, i32 CAPR, i32* W, i32 CAPW, i32* L, i32& NL,
                      i32 LMAX, i32* PARTS, i32& NPARTS, i32 PARTMAX);

// ---- stage 1: faces -------------------------------------------------------
// A part (first, last) of T runs forward from E(first) to E(last) and
// backward the other way; a negative first (last) marks the forward
// (backward) direction as used. A part with fewer than two entries has no
// direction. A ring record in R is its start point and the numbers of the
// parts it runs along; a ring of one closed part is the negated position of
// the part's first entry and the part number. STATUS is 0 or a code above.

// Cuts the chains of E and splits it into T, then traces every face into R.
void CNT_TRACE_FACES(const f64* PT, i32 LD, i32 IX, i32 IY, i32* E, i32& NE, i32 CAPE, i32* T,
                     i32& NT, i32 CAPP, i32* R, i32& NR, i32 CAPR, i32& STATUS);
// Every point met twice in E (at positions inside a chain of three or more
// points) is made a chain end there by inserting 0 and a copy of the point.
void CNT_SPLIT_AT_JUNCTIONS(i32* E, i32& NE, i32 CAPE, i32& STATUS);
// Starts rings at the first free direction, at most 2 NT times; every entry
// of T is positive again on return.
void CNT_TRACE_ALL_RINGS(const f64* PT, i32 LD, i32 IX, i32 IY, const i32* E, i32* T, i32 NT,
                         i32* R, i32& NR, i32 CAPR, i32& STATUS);
// The first free direction (part 1 forward, part 1 backward, part 2 forward,
// ...), marked used: start point S, current end C, the point P before it;
// CLOSED 1 for a closed part met forward (both its directions marked).
// PART 0 when every direction is used.
void CNT_FIRST_FREE_DIRECTION(const i32* E, i32* T, i32 NT, i32& PART, i32& S, i32& C, i32& P,
                              i32& CLOSED);
// Appends the ring that starts with PART to R. STATUS 0 closed, -1 the ring
// failed (dead end or more steps than parts; NR is restored), or a code.
void CNT_WALK_RING(const f64* PT, i32 LD, i32 IX, i32 IY, const i32* E, i32* T, i32 NT, i32 PART,
                   i32 S, i32 C, i32 P, i32 CLOSED, i32* R, i32& NR, i32 CAPR, i32& STATUS);
// The parts with an end at point C, in part order, into STAR[CAP].
void CNT_STAR_OF_POINT(const i32* E, const i32* T, i32 NT, i32 C, i32* STAR, i32& NSTAR, i32 CAP,
                       i32& STATUS);
// The free direction that leaves C first when the ray C -> P is turned
// counter-clockwise (the sharpest right turn), among the star parts other
// than the arriving part CUR; marked used. NEXT 0 when there is none; FAR is
// its far end and BEFORE the point before the far end along it.
void CNT_NEXT_EDGE_RIGHTMOST(const f64* PT, i32 LD, i32 IX, i32 IY, const i32* E, i32* T,
                             const i32* STAR, i32 NSTAR, i32 CUR, i32 C, i32 P, i32& NEXT, i32& FAR,
                             i32& BEFORE);
// How part K leaves point C: DIR 1 forward (its first point is C), 2 backward
// (its last point is C), 0 neither; Q the next point along it, FAR its far
// end, BEFORE the point before FAR, FREE 1 when that direction is unused.
void CNT_PART_END_AT(const i32* E, const i32* T, i32 K, i32 C, i32& DIR, i32& Q, i32& FAR,
                     i32& BEFORE, i32& FREE);

// ---- stage 2: point rings -------------------------------------------------
// Writes every record of R as a closed ring of point numbers into W (rings
// separated by 0); a record of one closed part gives the ring both ways.
void CNT_RINGS_TO_POINTS(const i32* E, const i32* T, const i32* R, i32 NR, i32* W, i32& NW,
                         i32 CAPW, i32& STATUS);
void CNT_RING_POINTS(const i32* E, const i32* T, const i32* R, i32 FIRST, i32 LAST, i32* W, i32& NW,
                     i32 CAPW, i32& STATUS);

// ---- stage 3: polygons ----------------------------------------------------
// Drops the counter-clockwise rings of W and those of fewer than four
// entries, orients the rest by nesting depth and assembles them into L and
// PARTS.
void CNT_ASSEMBLE_POLYGONS(const f64* PT, i32 LD, i32 IX, i32 IY, i32* W, i32& NW, i32* T, i32* D,
                           i32 CAPP, i32* L, i32& NL, i32 LMAX, i32* PARTS, i32& NPARTS,
                           i32 PARTMAX, i32& STATUS);
// D(j) counts the rings that contain ring j (tested at the midpoint of its
// first edge not shared with the other ring); rings of even depth end
// clockwise, of odd depth counter-clockwise.
void CNT_ORIENT_BY_DEPTH(const f64* PT, i32 LD, i32 IX, i32 IY, i32* W, i32 NW, i32* T, i32* D,
                         i32 CAPP, i32& STATUS);
// POS: the position in W of the first edge of ring (FJ..LJ) that ring
// (FI..LI) does not have in either direction; 0 when there is none.
void CNT_FIRST_UNSHARED_EDGE(const i32* W, i32 FI, i32 LI, i32 FJ, i32 LJ, i32& POS);
// Writes outer rings with their holes, one polygon per pass, until no outer
// ring is left. T holds the NRINGS rings of W and is rebuilt after each pass.
void CNT_POLYGONS_WITH_HOLES(const f64* PT, i32 LD, i32 IX, i32 IY, i32* W, i32& NW, i32* T,
                             i32 NRINGS, i32* L, i32& NL, i32 LMAX, i32* PARTS, i32& NPARTS,
                             i32 PARTMAX, i32& STATUS);
// The first ring, in ring order, that lies in no other clockwise ring (its
// first entry in T is negated); 0 when there is none. A ring without entries
// is never an outer ring.
void CNT_PICK_OUTER_RING(const f64* PT, i32 LD, i32 IX, i32 IY, const i32* W, i32* T, i32 NRINGS,
                         i32& OUTER);
void CNT_TEST_OUTER_RING(const f64* PT, i32 LD, i32 IX, i32 IY, const i32* W, i32* T, i32 NRINGS,
                         i32 S, i32& MARKED);
// Marks (negated last entry in T) every ring that lies inside ring B and in
// no third ring.
void CNT_MARK_HOLES(const f64* PT, i32 LD, i32 IX, i32 IY, const i32* W, i32* T, i32 NRINGS, i32 B);
// Ring J against ring B, by the first point of J that B does not have: 1
// inside, 0 not inside (or B has no area), 2 when B has every point of J.
i32 CNT_RING_INSIDE(const f64* PT, i32 LD, i32 IX, i32 IY, const i32* W, const i32* T, i32 B,
                    i32 J);
// POS: the first position FROM..TO of W holding VALUE, 0 when none.
void CNT_FIND_SAME_FROM(i32 VALUE, const i32* W, i32 FROM, i32 TO, i32& POS);
// Appends outer ring B and its marked holes to L as one polygon, turns the
// holes round in W and removes B from W; T is rebuilt (NRINGS updated).
void CNT_WRITE_POLYGON(i32* W, i32& NW, i32* T, i32& NRINGS, i32 B, i32* L, i32& NL, i32 LMAX,
                       i32* PARTS, i32& NPARTS, i32 PARTMAX, i32& STATUS);
// Outer rings clockwise and holes counter-clockwise within every polygon.
void CNT_ORIENT_POLYGONS(const f64* PT, i32 LD, i32 IX, i32 IY, i32* L, const i32* PARTS,
                         i32 NPARTS, i32& STATUS);

}  // namespace tarvik
