// Point insertion into a TIN: splitting a triangle or an edge at a new
// vertex, and restoring the Delaunay condition around it by edge swaps.
//
// Splits keep the split triangle's number for one piece and append the others
// at the end of the table; no existing triangle changes its number. A split
// that needs a triangle number above the capacity NTMAX sets NT = -1 and leaves
// the tables as they were.
#pragma once

#include "base/constants.hpp"
#include "base/table_view.hpp"
#include "tin/tin.hpp"

namespace tarvik {

// Swaps the common diagonal of t and u when the swap test asks for it.
// result: 1 swapped, 0 not, -1 t and u are not linked.
void TIN_SWAP_IF_NEEDED(i32 t, i32 u, const f64* PT, i32 LD, i32 IX, i32 IY, i32* T, i32* NB,
                        i32& result);
// The same on tables whose vertex entries may carry a negative mark.
void TIN_SWAP_IF_NEEDED_B(i32 t, i32 u, const f64* PT, i32 LD, i32 IX, i32 IY, i32* T, i32* NB,
                          i32& result);
// 1 when the diagonal P2-P3 of P1 (apex of t), P2, P3, P4 (apex of the
// neighbour) is to be replaced by P1-P4, else 0.
void TIN_SWAP_TEST(f64 x1, f64 y1, f64 x2, f64 y2, f64 x3, f64 y3, f64 x4, f64 y4, i32& swap);

namespace detail {
// Columns 1..ncol of a three-row table (triangles or links) copied from
// `from` to `to`, both holding at least ncol columns: the save and the
// putting back of a trial that rewrites a table.
inline void copy_columns(const i32* from, i32* to, i32 ncol) {
  const Mat<const i32> f(from, 3, ncol);
  const Mat<i32> t(to, 3, ncol);
  for (i32 c = 1; c <= ncol; ++c)
    for (i32 k = 1; k <= 3; ++k) t(k, c) = f(k, c);
}
// Mends the triangles around a newly inserted point p (t one of them) whose
// exact area is zero or of the wrong turn: a split into three at a point
// that lies exactly on an edge line of the split triangle, or a rounding
// step beyond it, leaves such a piece (p, a, b), and the legalisation
// cannot always swap it away. Where p lies on the edge a-b or just beyond
// it, the triangle (b, a, c) across a-b holds p on its edge or inside; the
// pair becomes (p, c, b) and (c, p, a) whenever both are exactly clockwise
// (never where a turn cannot be had exactly), and the edges opposite p are
// legalised as after a split. Where that pair would not be strictly
// clockwise (p lies exactly in a triangle further out), a chain of up to 8
// such flips, each with the triangle across the edge opposite p of a piece
// still not clockwise, is tried, and kept only if it ends with every
// triangle around p exactly clockwise and closing once round p; otherwise
// the tables are put back. A flat piece with p on the line of a-b beyond a
// or b has the triangle across its long edge split at that middle point
// instead (where both new triangles are exactly clockwise). Where a piece
// is still not clockwise after that and p's star closes round it (the star
// is folded over itself: a flip would need a second edge from p to a vertex
// joined to it already), p is taken out and put back: the ring of the
// star's outer edges is cut into triangles by exact tests, and p goes into
// the triangle, or onto the edge between two, that holds it exactly (found
// by an exact walk), the triangle count unchanged; nothing changes where p
// lies at a vertex, on the hull or the ring cannot be cut. A piece on the
// hull stays. Returns the number of pieces mended; nothing changes where
// every triangle around p is exactly clockwise or of a turn that cannot be
// had exactly.
i32 settle_around_point(i32 t, i32 p, i32* T, i32* NB, const f64* PT, i32 LD, i32 IX, i32 IY);

// Whether p has exactly the coordinates of a vertex of triangle u or of the
// far vertex of one of u's neighbours: a repeat of a point already in the
// TIN, which a walk reports on an edge or inside where a triangle there is
// flat (its middle vertex on the edge it reports).
bool coincides_near(i32 u, i32 p, const i32* T, const i32* NB, const f64* PT, i32 LD, i32 IX,
                    i32 IY);

// The vertex of the TIN T(1..NT) (the points its triangles name within
// 1..N; other entries are passed over) that stands for each of the m points
// Q(1..m), into S(1..m): Q(i) itself where it is a vertex, else the nearest
// vertex within reach of it on both axes (|dx| <= reach and |dy| <= reach;
// reach 0: one at its very coordinates), measured as differences of
// coordinates so that the answer is the same at any origin; of two at the
// same distance the one of lower x, then lower y (so that the answer does
// not depend on how the points are numbered); 0 where none. A point of Q
// outside 1..N or not finite gets 0. Each triangle is read once; the points
// are sorted by x in the scratch area (without it, every point is looked at
// for every vertex).
void stand_in_vertices(const i32* T, i32 NT, i32 N, const f64* PT, i32 LD, i32 IX, i32 IY,
                       const i32* Q, i32 m, f64 reach, i32* S);

// Whether a walk's answer for p holds exactly: code 7 p strictly inside the
// exactly clockwise triangle u; 4, 5, 6 p on the line of edge code - 3 of u
// and strictly inside u's other two sides and, where a triangle lies across
// the edge, strictly inside its other two sides too (every piece of the
// split exactly clockwise). false for every other code.
bool placement_exact(i32 u, i32 code, i32 p, const i32* T, const i32* NB, const f64* PT, i32 LD,
                     i32 IX, i32 IY);

// Whether the columns of T and NB that differ from the saved copy (ST, SNB
// hold columns 1..nsaved as they were; columns above nsaved count as
// changed) make sound triangles: each exactly clockwise, and each link
// naming a triangle that holds the same edge the other way round and links
// back (0 only where no triangle of the table holds the edge the other way
// among the changed ones and their neighbours), and no directed edge held
// twice. Reads columns 1..NT. With any_size the turns are the exact signs
// of any finite size (detail::area2_sign_any_size), for coordinates of the
// size of denormals where the rounded filter of the exact turn underflows.
bool changed_columns_sound(const i32* T, const i32* NB, i32 NT, const i32* ST, const i32* SNB,
                           i32 nsaved, const f64* PT, i32 LD, i32 IX, i32 IY,
                           bool any_size = false);

// Inserts p where it exactly lies: an exact walk from triangle u (across a
// side that has p strictly to its left) to the exactly clockwise triangle
// holding p inside or on a side, split there into three or, with the
// triangle across that side, into four, and the pieces legalised. Returns
// 1 inserted, 0 not placed (p at a vertex, a triangle met that is not
// exactly clockwise, a turn that cannot be had exactly, a walk that does
// not end within NT steps, links that do not agree: the tables as they
// were), -1 overflow (NT = -1). any_size as for changed_columns_sound.
i32 insert_where_exact(i32 u, i32 p, i32* T, i32* NB, i32& NT, i32 NTMAX, const f64* PT, i32 LD,
                       i32 IX, i32 IY, bool any_size = false);
}  // namespace detail

}  // namespace tarvik
