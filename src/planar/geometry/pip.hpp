// Point in polygon by crossings of the horizontal line through the point, and
// the ring, polyline and triangle routines built on it.
#pragma once

#include <cstdint>

#include "base/constants.hpp"
#include "base/grid_index.hpp"
#include "base/scratch.hpp"
#include "base/table_view.hpp"
#include "planar/planar.hpp"

namespace tarvik {

// GridAxis::cell with no branch, over a copy of the axis held by a pass
// (the passes over a ring list that find several cells an edge): the offset
// in cells clamped to 0 .. the last cell by a maximum and a minimum, then
// truncated. The same cell as GridAxis::cell for every coordinate (NaN and
// infinities included) on an axis that fits(): at least one cell, and a
// scale above zero or a single cell. A coordinate at or before lo, or NaN,
// has an offset of zero or below, or NaN (0 * inf where the scale is
// infinite), which the maximum takes to 0; one beyond lo a positive offset
// (+inf where it overflows). An offset at or past the cell count is taken to
// the last cell by the minimum, as by the comparison, and one in [last,
// cells) truncates to the last cell either way. A single cell is cell 0
// whatever the offset.
// (The lower bound is +0 as top * 0: a zero the compiler cannot take for a
// constant, which it would clamp to by a branch; a bound in a register makes
// the clamps a maximum and a minimum instruction. The top is the cell count
// less one taken in doubles, the same value: taken from the count less one,
// the compiler knows its truncation and clamps to it by a compare and a
// branch instead.)
struct AxisCellsFlat {
  f64 lo, scale, top, bottom;
  explicit AxisCellsFlat(const GridAxis& a)
      : lo(a.lo), scale(a.scale), top(static_cast<f64>(a.cells) - 1.0), bottom(top * 0.0) {}
  static bool fits(const GridAxis& a) { return a.cells >= 1 && (a.scale > 0.0 || a.cells == 1); }
  [[gnu::always_inline]] i32 cell(f64 v) const {
    f64 c = (v - lo) * scale;
    c = c > bottom ? c : bottom;
    c = c < top ? c : top;
    return static_cast<i32>(c);
  }
};

// Two cells at once, lane by lane by the steps of AxisCellsFlat::cell over
// the axis of each lane (the same cells): the offsets, their clamps and
// their truncation each one vector instruction for both.
struct AxisCellsFlat2 {
  using F64x2 = f64 __attribute__((vector_size(16)));
  using I32x2 = i32 __attribute__((vector_size(8)));
  F64x2 lo, scale, top, bottom;
  AxisCellsFlat2(const AxisCellsFlat& a, const AxisCellsFlat& b)
      : lo{a.lo, b.lo}, scale{a.scale, b.scale}, top{a.top, b.top}, bottom{a.bottom, b.bottom} {}
  [[gnu::always_inline]] I32x2 cells(F64x2 v) const {
    F64x2 c = (v - lo) * scale;
    c = c > bottom ? c : bottom;
    c = c < top ? c : top;
    return __builtin_convertvector(c, I32x2);
  }
};

// The span of the edge from (xa, ya) to (xb, yb) as RingIndex keeps it
// with each of its band entries: sp[0], sp[1] its lower and upper y, sp[2],
// sp[3] the x range within which a point can be found on it or its crossing
// can lie (its reach), for tolerance t and rounding slack; both NaN where an
// x or the reach is not a number.
void edge_span(f64 xa, f64 ya, f64 xb, f64 yb, f64 t, f64 slack, f64* sp);
// The same by the pairs {x, y} of the ends, as the passes over a table of
// pairs form it (for tests): the same four values, bit for bit.
void edge_span_of_pair(f64 xa, f64 ya, f64 xb, f64 yb, f64 t, f64 slack, f64* sp);

// A grid of cells over the ring's box, each clear when no edge's reach (the
// box within which test() looks at the edge itself, grown by a few
// tolerances in y) comes into it: two points joined by a path through clear
// cells get the same answer, with no test. Built, for about `tests` tests
// to come (none when they are few beside the edges), from an index (not
// kept) that must not be given rows (build_inside_rows) while the grid
// lives, or by the index itself while (or, in the needed filing, before) it
// files its edges (RingIndexTwins::filed); empty, so that same() is always
// false, when test() would not take the crossing parity (no spans, a part
// not closed, coordinates too large beside the tolerance), when an edge's
// reach is not a number or a coordinate not finite, when its storage cannot
// be had, or when the edges would mark more of it than it is worth. Built
// by the index while it files, its grid lies in the index's storage (taken
// after the index's own, so given back first): it must not be used once the
// index is gone. Built by the needed filing, while the index counts its
// bands' entries, it lies in the clearance's own storage, taken before the
// index's: such a clearance must be made before the index (and so outlive
// it).
class RingClearance {
 public:
  RingClearance() = default;  // empty
  RingClearance(const RingIndex& index, i64 tests);
  bool ok() const { return ok_; }
  // True only when test(px, py) == test(qx, qy), both 0 or 1: the
  // segment PQ (its box) lies in clear cells and both tests take the
  // parity. False where it cannot say, and for a box over more than a few
  // words of the grid (reading them would cost more than a test).
  bool same(f64 px, f64 py, f64 qx, f64 qy) const;
  // same() for many points in turn, each point's cell found once: cell()
  // gives the cell of (x, y) (false where same() would answer false for
  // any segment from it: no grid, or a coordinate not within the limit),
  // and same_cells(p, q) for two points that cell() took answers
  // same(px, py, qx, qy).
  struct Cell {
    i32 col = 0, row = 0;
  };
  bool cell(f64 x, f64 y, Cell& c) const;
  bool same_cells(Cell p, Cell q) const;
  // True when both are empty, or both hold the same grid (for tests).
  bool same_grid(const RingClearance& other) const;

 private:
  friend class RingIndex;
  // The steps of a build: begin() (the grid cleared, sized from the
  // index's edges, so the index's own build begins it before it counts its
  // bands' entries; false when none is to be built), mark() for the span
  // of every edge, end() once the bands' entries are counted. The grid goes
  // into store. The index's own build marks a box within one word of
  // each row by a mask (kByMask); the build from an index word by word,
  // the reference the tests compare it with.
  bool begin(const RingIndex& r, i64 tests, Scratch<std::uint64_t>& store);
  template <bool kByMask>
  inline void mark(const f64* sp);
  // mark() for the span of every edge of r's list, while the grid builds
  // (the build from an index).
  template <bool kByMask>
  void mark_edges(const RingIndex& r);
  void end(const RingIndex& r);
  // Marks the cells c0..c1 of the rows r0..r1; false once the marks
  // passed their budget. mark_box: the same, one mask per row where the
  // cells lie in one word.
  inline bool mark_cells(i32 c0, i32 c1, i32 r0, i32 r1);
  inline bool mark_box(i32 c0, i32 c1, i32 r0, i32 r1);
  // Whether the cells c0..c1 of the rows r0..r1 are all clear (false too
  // for a box over more than a few words).
  inline bool clear_box(i32 c0, i32 c1, i32 r0, i32 r1) const;
  // same_cells(), inlined into the marks' passes over a list (a call per
  // edge there).
  inline bool joined(Cell p, Cell q) const;
  // The grid as cell() and joined() read it, copied into a pass's locals
  // (a pass that writes a byte table would otherwise reread every member
  // after each byte it writes); reader() for a grid that is ok().
  struct Reader {
    f64 lim;
    GridAxis ax, ay;
    i64 words;
    const std::uint64_t* bits;
    inline bool cell(f64 x, f64 y, Cell& c) const;
    inline bool joined(Cell p, Cell q) const;
    inline bool clear_box(i32 c0, i32 c1, i32 r0, i32 r1) const;
  };
  Reader reader() const { return Reader{lim_, ax_, ay_, words_, bits_}; }
  friend i32 PIP_MARK_KINDS(const RingClearance&, const f64*, i32, i32, i32, const i32*, i32,
                            std::uint8_t*, i32*);
  friend i32 PIP_MARK_KINDS_NEEDED(const RingClearance&, const RingIndex&, const f64*, i32, i32,
                                   i32, const i32*, i32, std::uint8_t*, std::uint64_t*, i32*, i32*);
  bool ok_ = false;
  bool building_ = false;  // between begin() and end(), no edge refused
  f64 lim_ = 0.0;
  f64 margin_ = 0.0;  // the y margin of the edges' boxes
  i64 work_ = 0;      // the marks' budget left
  GridAxis ax_, ay_;
  i64 words_ = 0;                  // 64-bit words per row of the grid
  std::uint64_t* bits_ = nullptr;  // a set bit: a cell some edge's reach comes into
  Scratch<std::uint64_t> own_;     // the grid's storage when built from an index
};

// RingIndex built a chosen way, and compared.
class RingIndexTwins {
 public:
  // The index filed as `filing` says; with clear (clear_tests > 0 and the
  // fused or the needed filing) also the clear cells for about that many
  // tests, built while it counts or files the edges as
  // RingClearance(index, clear_tests) would build them (for the needed
  // filing, clear must be made before the index).
  static RingIndex filed(const i32* list, i32 count, const f64* P, i32 n, i32 ix, i32 iy, f64 tol,
                         RingFiling filing, RingClearance* clear = nullptr, i64 clear_tests = 0) {
    return RingIndex(list, count, P, n, ix, iy, tol, filing, clear, clear_tests);
  }
  // The bands of an index of the needed filing whose lists wait to be
  // filed (0 when none wait), and their filing: the bands k whose bit k
  // is set in need (bit k & 63 of word k >> 6), every band when need is
  // null. Until then every test runs PIP_RING_ALL; after it, test() may be
  // asked only at heights whose band (band(y)) need sets: the other bands'
  // lists are not written.
  static i32 pending_bands(const RingIndex& r) { return r.pending_ ? r.edges_.cells() : 0; }
  static void file_needed(RingIndex& r, const std::uint64_t* need) { r.file_needed(need); }
  // True when both were built over the same list and hold the same bands,
  // band lists, spans (bit for bit) and bounds (for tests); with need, the
  // lists and spans of the bands whose bits it sets only (every band's
  // place still).
  static bool same_filing(const RingIndex& a, const RingIndex& b,
                          const std::uint64_t* need = nullptr);
  // test() reading every band whole, split or not, each entry by the
  // general steps (the reference of the split bands and of the quick
  // parity pass over a band read whole), and the number of bands split.
  static i32 test_whole_bands(const RingIndex& r, f64 px, f64 py);
  static i32 split_bands(const RingIndex& r) { return r.nsplit_; }
};

// The edges of a RingIndex's list by the heights they cross, for the many
// wide tests of a ring whose bands are crowded with edges running across
// them (a comb's teeth, where every level meets a share of all the edges):
// a test walks its band's entries in list order, and an edge running from
// below the point's level to above it, with the point outside its reach,
// gives a crossing left of the point exactly where the point lies right of
// its reach. Here the heights are cut into leaves (a power of two of them)
// under a tree of halvings; an edge that crosses a run of whole leaves
// (both its ends well beyond them) is kept at the few nodes that cover the
// run, each node's edges sorted by the right end of their reach, and in
// the leaves about its ends with the others. A test in a leaf counts the
// crossings left of the point at each node above it by a binary search,
// tests the edges whose reach can hold the point (from there on, up to the
// node's widest reach past the point), and the leaf's other edges as the
// walk does: the first edge in list order that finds the point on the ring,
// or a crossing that is not a number, decides as it would stop the walk, and
// the parity is the walk's otherwise. So test_wide() answers as the index's.
// Built for an index that takes the crossing parity (spans kept, every part
// closed, coordinates small beside the tolerance) whose bands hold more
// than kReachCrowd entries each on average, for at least kReachTestsMin
// tests to come and enough of them beside the edges (kReachWalkPerEdge),
// with kReachDepthsFree scratch depths free; empty (ok() false, every test
// walks) otherwise, or where its storage cannot be had. It reads the
// index's list and points, which must outlive it unchanged.
inline constexpr i64 kReachCrowd = 32;
inline constexpr i64 kReachTestsMin = 256;
// And only where the tests by the entries of a band (the band walks it
// spares) reach this many times the edges (its build places and orders
// each edge, at about the cost of this many entries walked).
inline constexpr i64 kReachWalkPerEdge = 64;
namespace detail {
// How many height orders were not built for want of tests beside the edges
// (kReachWalkPerEdge) so far: for the tests, it only grows.
i64 reach_orders_declined();
}  // namespace detail
// The scratch depths that must be free to build one: the three its build
// takes (two held through the tests) and room for the reservations the
// marks and the walk nest beneath it, with some to spare.
inline constexpr i32 kReachDepthsFree = 7;
class RingReaches {
 public:
  RingReaches() = default;  // empty
  RingReaches(const RingIndex& index, i64 tests);
  bool ok() const { return ok_; }
  // index.test_wide(px, py), index the one it was built over.
  i32 test_wide(const RingIndex& index, f64 px, f64 py) const;
  // The leaves, and the edges kept at the nodes (for tests).
  i32 leaves() const { return ok_ ? leaves_.cells : 0; }
  i64 kept() const { return ok_ ? nkept_ : 0; }

 private:
  friend class RingIndex;
  // Edge i's span and its leaves: ca..cb those it comes near, ja..jb those
  // it crosses (jb < ja for none); false for no edge.
  bool place(const RingIndex& r, i32 i, f64* sp, i32& ca, i32& cb, i32& ja, i32& jb) const;
  bool ok_ = false;
  GridAxis leaves_;
  f64 margin_ = 0.0, t_ = 0.0;
  i64 nkept_ = 0, nother_ = 0;
  // i32: the nodes' starts (2 * leaves + 1; node 1 the root, node leaves + j
  // leaf j), the leaves' starts among the others (leaves + 1), the kept
  // edges' list places by node, the others' by leaf. f64: each node's
  // widest reach, the kept edges' right and left reach ends, the others'
  // spans (four each).
  Scratch<i32> ints_;
  Scratch<f64> reals_;
  const i32* node_at_ = nullptr;
  const i32* leaf_at_ = nullptr;
  const i32* kept_ = nullptr;
  const i32* other_ = nullptr;
  const f64* width_ = nullptr;
  const f64* keys_ = nullptr;
  const f64* spans_ = nullptr;
};

// The edges of list(1..count) that PIP_MARK_SEGS_IN_OR_ON tests beside the
// polygon's clear cells (clear.ok()): kind[i] (i = 1..count - 1) 0 no edge
// to mark (a break, or an entry marked already), 1 tested, 2 follows edge
// i - 1 (its midpoint joined to that edge's through clear cells: the same
// answer, with no test). Answers the number tested; with noted (room for
// count entries), also the tested edges' i in list order in noted[0 ..
// answer - 1].
i32 PIP_MARK_KINDS(const RingClearance& clear, const f64* P, i32 n, i32 ix, i32 iy, const i32* list,
                   i32 count, std::uint8_t* kind, i32* noted = nullptr);
// The bits of need ((nband + 63) / 64 words for the nband bands of index
// that wait to be filed, band k at bit k & 63 of word k >> 6) set for every
// band that a test of a tested edge (kind[i] == 1) may read: the bands of
// its midpoint and of both its ends; the others clear. Nothing is written
// for an index with no bands waiting.
void PIP_MARK_NEEDED_BANDS(const RingIndex& index, const f64* P, i32 n, i32 ix, i32 iy,
                           const i32* list, i32 count, const std::uint8_t* kind,
                           std::uint64_t* need);
// PIP_MARK_KINDS and PIP_MARK_NEEDED_BANDS together, for an index with
// bands waiting (the same kinds, answer and need), in one pass; with counts
// (nband + 2 entries), also counts[band(y) + 2] the number of tested edges
// whose midpoint's height y lies in each band (the other entries 0); with
// noted, also the tested edges as PIP_MARK_KINDS notes them.
i32 PIP_MARK_KINDS_NEEDED(const RingClearance& clear, const RingIndex& index, const f64* P, i32 n,
                          i32 ix, i32 iy, const i32* list, i32 count, std::uint8_t* kind,
                          std::uint64_t* need, i32* counts, i32* noted = nullptr);
// A tested edge's midpoint, as PIP_MARK_SEGS_IN_OR_ON tests it.
struct MarkMid {
  f64 x, y;
  i32 i;  // the edge (from entry i of the list)
};
// The midpoints of the edges tested[0 .. ntested - 1] (edges of
// list(1..count) to mark, in list order) put in the order of the bands of
// index (filed) that their heights lie in, into out (ntested entries),
// each band's in list order: band k's from out[s], s the sum of counts[j +
// 2] over the bands j < k. counts (bands() + 2 entries) must hold each
// band's number of midpoints at counts[k + 2], as PIP_MARK_KINDS_NEEDED
// counts them; its entries are overwritten. False, the order unfinished,
// where they do not match the midpoints (a band given more or fewer, a
// sum not ntested), where an edge listed is none to mark, or where no
// room can be had: nothing is written outside out(0 .. ntested - 1) and
// counts(0 .. bands() + 1).
bool PIP_MARK_BAND_ORDER(const RingIndex& index, const f64* P, i32 n, i32 ix, i32 iy,
                         const i32* list, i32 count, const i32* tested, i32 ntested, i32* counts,
                         MarkMid* out);
// Whether band k's bit is set in need.
inline bool band_needed(const std::uint64_t* need, i32 k) { return (need[k >> 6] >> (k & 63)) & 1; }

// The point of B that decides PIP_RING_PAIR; (-999999, -999999) when none.
void PIP_PAIR_TEST_POINT(const i32* list, i32 firstA, i32 lastA, i32 firstB, i32 lastB, f64& x,
                         f64& y, const f64* P, i32 n, i32 ix, i32 iy);
// PIP_DROP_TRIS_OUTSIDE by a scan of the whole triangle table per deletion
// and a plain point test per triangle: the reference of the fast routine.
void PIP_DROP_TRIS_OUTSIDE_plain(const f64* PT, i32 LD, i32 IX, i32 IY, i32* T, i32* NB, i32& NT,
                                 const i32* ring, i32 nring);
// Whether every entry of the neighbour table NB(1..3, 1..NT) is 0 or names
// a triangle 1..NT whose own entries name it back: then the neighbours of a
// triangle hold every entry that names it. Each entry that names a higher
// triangle is checked there, and counts the entries of that triangle naming
// it back; the entries naming lower triangles must all have been so counted.
bool PIP_LINKS_NAMED_BACK(const i32* NB, i32 NT);
// The same by a look at the named triangle for every entry (the reference).
bool PIP_LINKS_NAMED_BACK_plain(const i32* NB, i32 NT);
// Deletes triangle j (1..NT) of T, NB(1..3, 1..NT), whose links name each
// other both ways: the last triangle moves into j, the links to j become 0
// and those to the last follow it to j (only the two triangles' neighbours
// are visited); NT shrinks by one. A j or a link outside 1..NT is passed
// over, so nothing outside the tables is read or written.
void PIP_DROP_TRIANGLE_NAMED_BACK(i32* T, i32* NB, i32& NT, i32 j);
// PIP_DROP_TRIS_OUTSIDE for a table whose links name each other both ways,
// as a caller that built the table itself knows (the triangulations of the
// TIN driver: the insertion and the forcing write links in pairs): the
// check of the links is not made. On a table that breaks that promise the
// answer is not defined, but nothing outside T, NB(1..3, 1..NT) is read or
// written; checked builds stop there.
void PIP_DROP_TRIS_OUTSIDE_NAMED_BACK(const f64* PT, i32 LD, i32 IX, i32 IY, i32* T, i32* NB,
                                      i32& NT, const i32* ring, i32 nring);
// Below this many polygon entries PIP_MARK_SEGS_IN_OR_ON runs the plain
// crossing scan, as quick there as the banded index.
inline constexpr i32 kMarkIndexMin = 64;
// PIP_MARK_SEGS_IN_OR_ON by a plain point test per edge (the reference).
void PIP_MARK_SEGS_IN_OR_ON_plain(const f64* P, i32 n, i32 ix, i32 iy, const i32* polygon,
                                  i32 npolygon, i32* list, i32 count);

}  // namespace tarvik
