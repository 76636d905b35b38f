// Structural triangulation in one call: the points indexed and triangulated
// in one of four boundary modes, long border edges trimmed, the structural
// lines noded against the boundary and forced in as edges (or their
// crossings reported), the boundary and structural-line vertices flagged,
// missing heights filled.
#pragma once

#include "tin/tin.hpp"

namespace tarvik {

// The same with the star of every structural segment's start taken by a scan
// of the table, as TIN_INSERT_STRUCT_SEGMENT does: the reference of
// TIN_TRIANGULATE_STRUCT, which carries a triangle of each vertex instead.
i32 TIN_TRIANGULATE_STRUCT_plain(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32 N0, i32& N, i32 NMAX,
                                 i8* FL, i32* BND, i32& NBND, i32 BNDMAX, i32 TRIM, f64 LMAX,
                                 i32* CELL, i32 NCELL, i32* NEXT, f64* G, i32* W, f64 DENS, i32* T,
                                 i32* NB, i32& NT, i32 NTMAX, i32* PW, i32* SL, i32& NSL, i32 SLMAX,
                                 i32 MODE, i32 XMODE, i32* REC, i32& NREC, i32 RMAX, f64* XP,
                                 i32& NXP, i32 XPMAX);

// TIN_TRIANGULATE_STRUCT with the forcing always in its own grid order of
// the vertices (renamed from the caller's numbers and back), never in the
// numbers of the triangulation's renumbered run: the twin of the run order.
i32 TIN_TRIANGULATE_STRUCT_GRID_ORDER(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32 N0, i32& N,
                                      i32 NMAX, i8* FL, i32* BND, i32& NBND, i32 BNDMAX, i32 TRIM,
                                      f64 LMAX, i32* CELL, i32 NCELL, i32* NEXT, f64* G, i32* W,
                                      f64 DENS, i32* T, i32* NB, i32& NT, i32 NTMAX, i32* PW,
                                      i32* SL, i32& NSL, i32 SLMAX, i32 MODE, i32 XMODE, i32* REC,
                                      i32& NREC, i32 RMAX, f64* XP, i32& NXP, i32 XPMAX);

namespace detail {

// The last kCap pieces (start, end) a segment's forcing tried, a ring:
// seen_or_add answers true for a piece among them (the directed pair, as
// tried), else notes it, forgetting the oldest once kCap are held. The
// forcing refuses a piece tried again, so that its pieces cannot go round
// in a cycle of up to kCap pieces.
class RecentPieces {
 public:
  static constexpr i32 kCap = 64;
  bool seen_or_add(i32 p, i32 q) {
    for (i32 i = 0; i < held_; ++i)
      if (ends_[2 * i] == p && ends_[2 * i + 1] == q) return true;
    ends_[2 * next_] = p;
    ends_[2 * next_ + 1] = q;
    next_ = (next_ + 1) % kCap;
    if (held_ < kCap) ++held_;
    return false;
  }

 private:
  i32 ends_[2 * kCap];
  i32 held_ = 0, next_ = 0;
};

}  // namespace detail

// Forces the structural segment a = SL(i), b = SL(j): both get the flag v;
// the crossed edges and triangles (E i32[2, 500], TL i32[500], searched with
// the capacity min(cap, 500)) are listed from a; with XMODE = 1 crossings of
// earlier structural lines are recorded (TIN_STRUCT_CROSSINGS) and such a
// segment is not forced; otherwise the cavity is refilled
// (TIN_INSERT_BREAKLINE; WT, WNB i32[3, 500], R2 i32[500] work). A segment
// that runs through other vertices is cut at them (they get the flag v
// unless it is -1) and each piece is forced, or recorded, as a segment of
// its own. A piece of a segment that its walk or its refill loses is then
// forced by exact signs (detail::force_struct_exact), cut only at a vertex
// exactly on it, or, where it runs a rounding step outside the TIN at an
// end, made through a vertex beside that end joined to it by an edge; with
// XMODE = 1 a piece the walk did not follow has its crossings searched first
// on the edges the exact walk crosses (recorded where it crosses an earlier
// line), and is not made through such a vertex. status 0 when every piece is
// an edge or was recorded; otherwise the first failure (the other pieces are
// still worked on): 1 a crossing could not be recorded (REC or XP full: that
// piece is neither forced nor recorded), 2 a piece could not be followed
// (more crossed edges or triangles than the capacity, a fan of more than 500
// triangles, an end that is no vertex, a walk that leaves the TIN), 3 its
// cavity could not be refilled; either only where the piece could not be
// forced by exact signs either.
void TIN_INSERT_STRUCT_SEGMENT(i32* T, i32* NB, i32 NT, const f64* PT, i32 LD, i32 IX, i32 IY,
                               i8* FL, const i32* SL, i32 i, i32 j, i32 v, i32 XMODE, i32* E,
                               i32* TL, i32 cap, i32* WT, i32* WNB, i32* R2, i32* REC, i32& NREC,
                               i32 RMAX, f64* XP, i32& NXP, i32 XPMAX, f64 tol, i32& status);
// Records the crossings of a-b with the crossed edges E(1..2, 1..nE) that
// have an end flagged v (a structural-line vertex forced before): each not
// yet recorded gives the record (3, a, b, p, q, k) with its meeting point
// found or added within 0.001 as XP(1..2, k). found = 1 when such an edge
// was met. status 0, or 1 when REC or XP was full: the search stops and
// NREC and NXP return to their values on entry (the segment's records and
// points taken back). Within TIN_TRIANGULATE_STRUCT's forcing (not the
// plain one) the records and points are looked up through hashes of REC
// and XP (crossing_index.hpp), elsewhere by scans: the same answers.
void TIN_STRUCT_CROSSINGS(const f64* PT, i32 LD, i32 IX, i32 IY, const i8* FL, i32 v, i32 a, i32 b,
                          const i32* E, i32 nE, i32* REC, i32& NREC, i32 RMAX, f64* XP, i32& NXP,
                          i32 XPMAX, f64 tol, i32& found, i32& status);
// The first record of REC(1..6, 1..NREC) whose fields 2 to 5 are (a, b, p,
// q), (p, q, a, b), (b, a, q, p) or (q, p, b, a); 0 when none.
i32 TIN_FIND_CROSSING_RECORD(const i32* REC, i32 NREC, i32 a, i32 b, i32 p, i32 q);

}  // namespace tarvik
