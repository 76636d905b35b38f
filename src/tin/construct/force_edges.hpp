// Forcing segments between two vertices into a TIN as edges.
//
// The triangles that a segment a-b crosses (the cavity) are found by walking
// from a across the edges it crosses. They are replaced by the triangulations
// of the two polygons on either side of a-b: each side is cut into ears, the
// cavity's inner vertices are inserted again, and the side is made Delaunay
// within its borders. The new triangles take the numbers of the cavity
// triangles and are linked to the triangles around the cavity.
//
// Nothing is written back before both sides are built and together fill the
// cavity exactly (as many triangles as it had, bounded by its one outline),
// so a segment that cannot be forced leaves the TIN as it was.
#pragma once

#include "base/constants.hpp"
#include "base/table_view.hpp"
#include "tin/tin.hpp"

namespace tarvik {

// TIN_ADD_BREAKLINES from entry first with work lists of its own (capacity
// 1000). Always 0.
i32 TIN_FORCE_BOUNDARY(i32* T, i32* NB, i32 NT, const f64* PT, i32 LD, i32 IX, i32 IY, const i32* L,
                       i32 first, i32 NL);
// Edges E(1..2, 1..nE) and triangles TL(1..nT) crossed by a-b, in order from
// a. status 0 done (nE = nT = 0 when a-b is an edge), 1 a list is full, 2 a
// is no vertex, 3 a fan of more than 500 triangles, 4 the walk cannot go on
// (the segment leaves the triangulation, passes through a vertex, or no
// crossed edge is found). hint: a triangle holding a (0 for none); on
// success a triangle holding b. through (when given): the vertex at which
// a walk ending with status 4 met the line of a-b, when it lies strictly
// between a and b (a-b runs through it), else 0. With through given, a
// vertex within 0.00001 of a-b counts as lying on it where the walk cannot
// pass it: when the walk cannot be followed (status 4, no vertex on the
// line) or reaches b without crossing an edge out of a's star (rounding put
// the vertex to the side where the walk fails, or the edge across a-b at it
// is shorter than 0.00001 and is not crossed), the vertex of a's star or of
// the triangles listed that lies strictly between a and b within 0.00001 of
// a-b, nearest to a along a-b and then nearest to its line, is reported
// with status 4. Where the walk cannot be followed and no such vertex
// exists, a vertex of those triangles within 0.00001 of b (ahead of a and
// nearer to b than to a) that an edge joins to b is reported, the nearest
// to b: it lies within the tolerance of a-b at its end (a duplicate of b or
// a few rounding steps beside it, on the line at or beyond b as rounding
// has it), the walk met it instead of b, and the segment ends there as at
// b, the edge from it to b being the rest. Where there is none either, a
// vertex of a's star within 0.00001 of a (behind b along a-b and nearer to
// a than to b) from which the segment leaves that vertex's star (its star
// holds b, or an edge opposite it is crossed with neither end on the line
// from it to b) is reported, the nearest to a: a duplicate of a or a few
// rounding steps beside it, at whose place the only way out of a's star
// touches the line, so that the walk from a cannot go on; the segment
// starts there as at a, the edge from a to it being its first piece.
// stand_in (when given) tells these two kinds of vertex, standing in for an
// end, from one between a and b: true for them, else false. Without
// through the walk answers as described first. With
// or without it, an edge of a's star opposite a that meets the line of a-b
// only at an end behind a or beyond b is not taken for the edge a-b leaves
// the star by (the walk would stop there as at a vertex on the segment, and
// a-b would be left out) while another edge of the star is crossed; where
// none is, the walk stops at that end as before (status 4; the end may lie
// within rounding of a, its edge then the true way out). With through and
// graze given, where the walk cannot be followed (status 4), it is walked
// again with an edge of a's star opposite a that passes the straddle test
// only because a lies within rounding of its line (the far edge of a sliver
// at a, whose third vertex is a few rounding steps beside a), while a and b
// lie strictly on one side of it by the exact signs, passed over while
// another edge of the star is crossed; where none is, that walk goes on
// across it as before. A walk that can be followed is kept as it is. The
// structural forcing asks for graze only where the segment was lost without
// it.
void TIN_CROSSED_TRIS(const i32* T, const i32* NB, i32 NT, i32 a, i32 b, const f64* PT, i32 LD,
                      i32 IX, i32 IY, i32* E, i32& nE, i32* TL, i32& nT, i32 cap, i32& status,
                      i32& hint, i32* through = nullptr, bool* stand_in = nullptr,
                      bool graze = false);
// TIN_CROSSED_TRIS with known, a triangle holding a (0 for none), used when
// the hint does not hold a: the star of a is then taken around it through
// the links instead of by a scan of the table, and the triangle beyond each
// crossed edge is read off the links (checked to hold the edge) while the
// fans of its ends are small. In a TIN without deleted columns whose links
// name each other both ways this gives the same lists, status and hint as
// TIN_CROSSED_TRIS. Over broken links the two may differ: the fan search of
// TIN_CROSSED_TRIS may run out of room going round a loop of them (status
// 3) where this walk does not, and a star closed early through the links
// may start this walk elsewhere (another status, or a first triangle that
// does not hold a); a walk that reaches b lists triangles of which each two
// in turn share an edge that a-b crosses.
void TIN_CROSSED_TRIS_KNOWN(const i32* T, const i32* NB, i32 NT, i32 a, i32 b, const f64* PT,
                            i32 LD, i32 IX, i32 IY, i32* E, i32& nE, i32* TL, i32& nT, i32 cap,
                            i32& status, i32& hint, i32 known, i32* through = nullptr,
                            bool* stand_in = nullptr, bool graze = false);
// Replaces the cavity TL(1..nT) crossed by a-b with the triangulations of
// its two sides. A cavity that cannot be refilled so (an inner vertex
// closer to a-b than the refill's location tolerance, an outline that
// touches itself) is forced by swapping the diagonals inside it and then
// swapping its inner edges while the swap test asks for it: the same
// constrained Delaunay triangulation of the two sides; where the swaps do
// not make a-b an edge (a vertex within the swap walk's tolerance of a-b,
// or a few rounding steps from a or b), the forcing has failed. status 0
// done (a-b an edge), 1 failed (the TIN is left as it was). R is not used:
// the cavity outline has storage of its own. The links of the cavity and
// of the triangles around it are taken from NB where they agree with T and
// give what matching the cavity's edges gives (detail::cavity_links);
// otherwise the edges are matched.
void TIN_INSERT_BREAKLINE(i32* T, i32* NB, i32 a, i32 b, const f64* PT, i32 LD, i32 IX, i32 IY,
                          i32* TL, i32& nT, i32* WT, i32* WNB, i32* R, i32* R2, i32& status);
// The same with the cavity's links found by matching its edges, each new
// edge searched for in the lists around it and every swap test of the sides'
// swap passes made: the reference of TIN_INSERT_BREAKLINE.
void TIN_INSERT_BREAKLINE_plain(i32* T, i32* NB, i32 a, i32 b, const f64* PT, i32 LD, i32 IX,
                                i32 IY, i32* TL, i32& nT, i32* WT, i32* WNB, i32* R, i32* R2,
                                i32& status);
namespace detail {
// Told by a cavity refill, just before it writes them over, of the
// triangles it rewrites: the cavity and the triangles it encloses (which
// the crossed triangles alone do not name), T and NB as they still are.
// The one-edge flip and the swap forcing write the crossed triangles only
// and tell nothing.
class CavityWatch {
 public:
  virtual void rewriting(const i32* T, const i32* NB, const i32* tris, i32 n) = 0;

 protected:
  ~CavityWatch() = default;
};
// The number of triangles of a TIN that hold each vertex v = 1..n, kept at
// count[v - 1] by the structural forcing through every triangle it writes.
// Where the links name each other both ways a vertex's fan has no more
// triangles than that, so the crossing walk can take the count for the fan
// sizes it would otherwise turn round the fans to find.
struct VertexCounts {
  i32* count = nullptr;
  i32 n = 0;
  // The count of v; -1 for a vertex outside 1..n (none kept).
  i32 of(i32 v) const { return v >= 1 && v <= n ? count[v - 1] : -1; }
  // Adds d to the count of each vertex of the triangles tris[0..m) of T (a
  // number below 1 and a vertex outside 1..n passed over).
  void add(const i32* T, const i32* tris, i32 m, i32 d) const {
    if (count == nullptr) return;
    const Mat<const i32> t3(T, 3, kUnknownCount);
    for (i32 i = 0; i < m; ++i) {
      if (tris[i] < 1) continue;
      for (i32 k = 1; k <= 3; ++k) {
        const i32 v = t3(k, tris[i]);
        if (v >= 1 && v <= n) count[v - 1] += d;
      }
    }
  }
};
// TIN_CROSSED_TRIS_KNOWN (graze as there) with the fan sizes of the crossed
// edges' ends read from counts (fan_size where a vertex has none kept).
// Where counts holds, for every vertex kept, no fewer than the triangles
// that hold it, and the links name each other both ways, the same lists,
// status and hint.
void crossed_tris_counted(const i32* T, const i32* NB, i32 NT, i32 a, i32 b, const f64* PT, i32 LD,
                          i32 IX, i32 IY, i32* E, i32& nE, i32* TL, i32& nT, i32 cap, i32& status,
                          i32& hint, i32 known, const VertexCounts& counts, i32* through,
                          bool* stand_in, bool graze = false);
// TIN_INSERT_BREAKLINE that keeps counts through every triangle it writes:
// each count kept stays the number of triangles holding its vertex when it
// was so on entry (the cavity's triangles, the ones it encloses included,
// taken off before they are written and added back after).
void insert_breakline_counted(i32* T, i32* NB, i32 a, i32 b, const f64* PT, i32 LD, i32 IX, i32 IY,
                              i32* TL, i32& nT, i32* WT, i32* WNB, i32* R, i32* R2, i32& status,
                              const VertexCounts& counts, CavityWatch* watch = nullptr);
// TIN_INSERT_BREAKLINE with watch (or null) told of the triangles a refill
// writes over.
void insert_breakline_watched(i32* T, i32* NB, i32 a, i32 b, const f64* PT, i32 LD, i32 IX, i32 IY,
                              i32* TL, i32& nT, i32* WT, i32* WNB, i32* R, i32* R2, i32& status,
                              CavityWatch* watch);
// The links of the cavity triangles cav(1..n) among themselves, read off
// NB: WNB(k, i) the position in cav of the triangle across edge k of
// cav(i), 0 when that triangle is not in the cavity. true only when these
// are the links that edge matching of the cavity's copy (TIN_BUILD_NEIGHBOURS
// of its T columns) gives: each link names a triangle holding the shared
// edge the other way round and naming it back, no triangle is listed twice
// or has a vertex below 1 or twice, and no two edges of the cavity join the
// same two vertices unless they are linked to each other (as where a broken
// table holds an edge in three or four triangles). false otherwise, or for
// more than 682 triangles (WNB then undefined; TIN_INSERT_BREAKLINE matches
// edges instead).
bool cavity_links(const i32* T, const i32* NB, const i32* cav, i32 n, i32* WNB);
// cavity_links as TIN_INSERT_BREAKLINE makes it: after the check of the
// cavity's neighbours has mapped the same list, whose map and answers for
// each link it takes over where no triangle is listed twice. The same result
// as cavity_links; false also when that check cannot be made (a listed
// number below 1, more than 500 triangles, or more than 500 neighbours
// outside).
bool cavity_links_after_check(const i32* T, const i32* NB, const i32* cav, i32 n, i32* WNB);
// The number of triangles of the fan around the vertex in slot k (1..3) of
// triangle t, turning backwards from t until back at t (a closed fan) and,
// when that stops (no link, or a triangle beyond that does not hold the
// vertex), forwards from t until that stops or comes back to t; `limit`
// once it counts that many (t alone, for a t below 1 or a k outside 1..3,
// from which no turn is made). The crossing walk reads the triangle beyond an
// edge off the links while the fans of both its ends stay below a quarter
// of its fan list.
i32 fan_size(const i32* T, const i32* NB, i32 t, i32 k, i32 limit);
// The same count made turn by turn with TIN_TURN_PREV and TIN_TURN_NEXT:
// the reference of fan_size.
i32 fan_size_plain(const i32* T, const i32* NB, i32 t, i32 k, i32 limit);
// The vertex through which a structural segment a-b starts (as
// TIN_CROSSED_TRIS reports it with through where the walk cannot be
// followed): a vertex of a's star within 0.00001 of a, behind b along a-b,
// nearer to a than to b, from which the segment leaves that vertex's star,
// the nearest to a; 0 when none or when a is no vertex. For a segment whose
// walk reached b without crossing an edge out of a's star and that crosses
// no edge there exactly: a beside the hull with the segment running just
// outside it, past a vertex a few rounding steps from a. The star of a is
// taken around `known` (a triangle holding a; 0 for none: a scan).
i32 struct_start_vertex(const i32* T, const i32* NB, i32 NT, i32 a, i32 b, const f64* PT, i32 LD,
                        i32 IX, i32 IY, i32 known);
// The vertex joined to v by an edge that lies within 0.00001 of v and
// nearer to v than to w, the nearest to v; 0 when none (or v has no
// triangle: known, one holding it, else a scan; a star of more than 500
// triangles is not read whole). A structural segment v-w that runs a few
// rounding steps outside the TIN at v, v on the outline with such a vertex
// beside it, is made through that vertex.
i32 struct_near_neighbour(const i32* T, const i32* NB, i32 NT, i32 v, i32 w, const f64* PT, i32 LD,
                          i32 IX, i32 IY, i32 known);
// The forcing of a structural segment a-b by exact signs, for a piece whose
// cavity the refill (and its swaps) could not fill: their tolerances take a
// vertex a few rounding steps beside a-b, or beside an end, as lying on it,
// where exact signs still tell on which side it lies. A vertex cuts a-b
// here only when it lies exactly on it, strictly between its ends: q is the
// first such vertex from a, else b, and only a-q is forced. Its crossed
// edges are found by a walk from a by the links whose every step is decided
// by exact signs, and swapped away while the quadrilateral of an edge is
// strictly convex (both new triangles exactly clockwise); a new diagonal
// that still crosses a-q goes back on the list. The links of the swapped
// triangles and of those around them are made again, counts (or null) kept.
// true with a-q an edge: TL(1..nT) the triangles rewritten (nT = 0 where
// a-q was an edge already). false, with T, NB and counts as they were, where
// a has no triangle (known: one holding it, else a scan), a star or the
// list E(1..2, 1..cap), TL(1..cap) fills (cap at most 500), a sign cannot
// be had exactly, the links do not agree, or the swaps stop before a-q is
// an edge. The swapped triangles keep a-q but are not made Delaunay. With
// nE given nothing is swapped: true where the walk reached q, with the
// crossed edges E(1..2, 1..nE) and triangles TL(1..nT) of a-q listed
// (nE = nT = 0 where a-q is an edge). With swapped given (2 cap entries)
// and nE not, the crossed edges as the walk listed them, before the swaps
// take them away, are copied to swapped(1..2, 1..nswapped) (nswapped = 0
// where nothing is swapped); read only where the forcing succeeds.
bool force_struct_exact(i32* T, i32* NB, i32 NT, const f64* PT, i32 LD, i32 IX, i32 IY, i32 a,
                        i32 b, i32 known, i32* E, i32* TL, i32 cap, i32& q, i32& nT,
                        const VertexCounts* counts, i32* nE = nullptr, i32* swapped = nullptr,
                        i32* nswapped = nullptr);
// The signed area of the triangle xy = (x1, y1, x2, y2, x3, y3), negative
// when clockwise, worked out with the very operations, in the same order,
// that PLN_POLY_AREA_XY(xy, 3) makes (heights from the first vertex, the
// sum started at zero), so the same value to the bit for any coordinates:
// the ear clipping asks it of every corner it tries, and the polygon
// routine's loop is not inlined.
inline f64 corner_area(const f64* xy) {
  const f64 y1 = xy[1];
  f64 sum = 0.0;
  sum += (xy[0] - xy[2]) * (xy[1] + xy[3] - 2.0 * y1);
  sum += (xy[2] - xy[4]) * (xy[3] + xy[5] - 2.0 * y1);
  sum += (xy[4] - xy[0]) * (xy[5] - y1);
  return 0.5 * sum;
}
}  // namespace detail
// Cavity steps of TIN_INSERT_BREAKLINE.
// O = the neighbours of the cavity triangles outside it, in the order met;
// status 1 when more than cap.
void TIN_CAVITY_CHECK(const i32* NB, const i32* TL, i32 nT, i32* O, i32& nO, i32 cap, i32& status);
// Absorbs into TL the outer neighbours whose centroid lies in a loop of the
// outline R that runs counter-clockwise (a region enclosed by the cavity),
// and drops those loops from R. parts: a work PartTable of 500 pairs.
// status 1 TL full, 2 the outline could not be split.
void TIN_CAVITY_RINGS(const f64* PT, i32 LD, i32 IX, i32 IY, const i32* T, i32* TL, i32& nT,
                      i32 cap, i32* R, i32& nR, i32 capR, i32* O, i32& nO, i32* parts, i32& status,
                      f64 tol);
// Rotates the open ring R(1..nR) to begin at a; pos = the position of b.
// status 2 when a or b is missing or nR < 2.
void TIN_CAVITY_SIDE(i32* R, i32 nR, i32 a, i32 b, i32& pos, i32& status);
// The same by turning R one place at a time (the reference).
void TIN_CAVITY_SIDE_plain(i32* R, i32 nR, i32 a, i32 b, i32& pos, i32& status);
void TIN_CAVITY_COPY(const i32* R, i32 nR, i32* R2);
// V = the distinct vertices of WT(1..nW) not on R2(1..nR), negated unless
// they lie left of R2(1) -> R2(pos).
void TIN_CAVITY_ORDER(const f64* PT, i32 LD, i32 IX, i32 IY, const i32* WT, i32 nW, const i32* R2,
                      i32 nR, i32 pos, i32* V, i32& nV, i32 cap);
// Triangulates the polygon R(1..pos) (closed by R(pos) -> R(1)) into WT
// after nW, links and swaps it. status 1 when it cannot be cut.
void TIN_CAVITY_FILL(const f64* PT, i32 LD, i32 IX, i32 IY, i32* R, i32 nR, i32 pos, i32* WT,
                     i32* WNB, i32& nW, i32 cap, i32& status);
// Ear clipping of the polygon R(1..n) whose first and last entries stay;
// status 1 when WT is full or no corner can be cut.
void TIN_CAVITY_EAR_CLIP(const f64* PT, i32 LD, i32 IX, i32 IY, i32* R, i32& nR, i32& n, i32* WT,
                         i32& nW, i32 cap, i32& status);
// The same with the point test made for every other vertex of the polygon:
// the reference of TIN_CAVITY_EAR_CLIP, which passes over the vertices
// outside each corner's box (grown by the test's tolerance) first.
void TIN_CAVITY_EAR_CLIP_plain(const f64* PT, i32 LD, i32 IX, i32 IY, i32* R, i32& nR, i32& n,
                               i32* WT, i32& nW, i32 cap, i32& status);
// TIN_CAVITY_EAR_CLIP into an empty WT (nW = 0) with the links of the
// triangles cut, kept as they are cut: WNB(1..3, 1..nW) as
// TIN_BUILD_NEIGHBOURS gives them for WT(1..nW) (WNB has room for cap
// triangles), also when the clipping stops with status 1. linked = false,
// WNB not written, unless nW = 0 and R(1..n) (n <= nR, n <= 500) are
// distinct vertex numbers >= 1. WT, R, nR, n, nW and status as
// TIN_CAVITY_EAR_CLIP gives them, either way.
void TIN_CAVITY_EAR_CLIP_LINKED(const f64* PT, i32 LD, i32 IX, i32 IY, i32* R, i32& nR, i32& n,
                                i32* WT, i32* WNB, i32& nW, i32 cap, i32& status, bool& linked);
// Appends (R(r-1), R(r), R(r+1)) to WT and deletes R(r); status 1, nothing
// changed, when nW = cap.
void TIN_CAVITY_EMIT_TRIANGLE(i32* WT, i32& nW, i32 cap, i32* R, i32& nR, i32 r, i32& status);
// Legalises every corner of WT(1..nW); status: the first nonzero flag.
void TIN_CAVITY_SWAP(i32* WT, i32* WNB, i32 nW, const f64* PT, i32 LD, i32 IX, i32 IY, i32& status);
// Delaunay swaps around vertex |v| from work triangle t. flag 0 done, 1 a
// queued triangle lost the vertex, 2 more than 1000 triangles queued.
void TIN_CAVITY_LEGALISE(i32 t, i32 v, i32* WT, i32* WNB, const f64* PT, i32 LD, i32 IX, i32 IY,
                         i32& flag);
// Removes every 0 entry of L(1..n), keeping the order.
void TIN_LIST_DROP_ZEROS(i32* L, i32& n);

}  // namespace tarvik
