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
}  // namespace detail

}  // namespace tarvik
