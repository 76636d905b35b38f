// Grid-ordered incremental triangulation inside a frame of corner points.
//
// Where a point goes is fixed by the order in which candidate triangles are
// tried (1..m, then the newest first) and by the tolerant point tests. A
// point that lies clearly inside one triangle, farther from its sides than
// any tolerance reaches, is claimed by that triangle and by no other, so a
// walk across the neighbour links finds it at once. A point near a side or a
// vertex may be claimed by several triangles, all of them close to it: they
// are collected by a search around the point, and the one that comes first
// in the candidate order decides, as it does in the plain scan. Only where
// neither is possible (a walk that cannot reach the point, a crowded spot)
// does the plain scan run.
#include "tin/construct/grid_tri.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <utility>

#include "base/scratch.hpp"
#include "planar/planar.hpp"
#include "tin/construct/insert.hpp"
#include "tin/construct/swap_test.hpp"
#include "tin/edit/insert_existing.hpp"
#include "tin/slots.hpp"

namespace tarvik {

namespace {

using detail::slot_next;
using detail::slot_prev;

constexpr i32 kMaxCells = 102;           // cells of the insertion grid
constexpr f64 kMinHalfCell = f32(0.1f);  // a frame margin of 0 becomes this
constexpr i8 kCornerFlag = -1;           // flag of the corner points

// The fast location: a start triangle per cell of a grid of about two
// points a cell (at most kHintCap cells), and a list of the triangles around
// one point (a crowded spot takes the plain scan).
constexpr i32 kHintCap = 1 << 22;
constexpr i32 kNearCap = 512;
constexpr i32 kMaxWalkSteps = 1 << 20;
// A point counts as clearly inside when it lies farther than the tolerant
// tests reach from every side, plus kClearRel times the largest coordinate
// magnitude: far above the rounding of any side test.
constexpr f64 kClearRel = 1e-11;

i32 g_near[kNearCap];

// Twice the signed area of (a, b, P): positive when P lies left of a -> b,
// that is outside a clockwise triangle across that side.
inline f64 side_area(f64 xa, f64 ya, f64 xb, f64 yb, f64 px, f64 py) {
  return (xa - xb) * (ya + yb) + (xb - px) * (yb + py) + (px - xa) * (py + ya);
}

// Row or column of a value in a grid of n bands: trunc(v) + 1 for
// v = offset / band width, kept inside 1..n (a NaN or a value before the
// first band gives 1).
inline i32 band_of(f64 v, i32 n) {
  if (!(v >= 0.0)) return 1;
  if (v >= static_cast<f64>(n)) return n;
  const i32 b = static_cast<i32>(v) + 1;
  return b > n ? n : b;
}

// The insertion grid: NX by NY cells, limited to 102 as the flags carry the
// cell numbers. When the product exceeds 102 the larger count gives way
// (11 by 11 becomes 11 by 9); each count is first held at 102 so that it
// can never drop to 0.
struct CellGrid {
  i32 nx = 1, ny = 1;
  f64 xmin = 0, ymin = 0, xmax = 0, ymax = 0;

  CellGrid(i32 NX, i32 NY, f64 x0, f64 y0, f64 x1, f64 y1)
      : xmin(x0), ymin(y0), xmax(x1), ymax(y1) {
    nx = NX < 1 ? 1 : NX > kMaxCells ? kMaxCells : NX;
    ny = NY < 1 ? 1 : NY > kMaxCells ? kMaxCells : NY;
    if (nx * ny > kMaxCells) {
      if (ny < nx)
        nx = kMaxCells / ny;
      else
        ny = kMaxCells / nx;
    }
  }
  i32 count() const { return nx * ny; }
  // Cells run row by row from the lower left, x fastest.
  i32 cell(f64 x, f64 y) const {
    const i32 row = band_of((y - ymin) / ((ymax - ymin) / ny), ny);
    const i32 col = band_of((x - xmin) / ((xmax - xmin) / nx), nx);
    return (row - 1) * nx + col;
  }
};

struct Tables {
  const f64* PT;
  i32 LD, IX, IY;
  i32* T;
  i32* NB;
  i32 NTMAX;
  f64 tol;
  bool walk_test;  // candidates tested by TIN_LOCATE_BY_WALK (else TIN_POINT_IN_TRI)
  // Entries left for the saved copies of the guarded mends (two tables of
  // three per column each time): the mends are rare, and the room keeps a
  // call's work linear in the size of its tables.
  i64* guard_room;
  bool plain = false;  // the reference entry points: every search as written
  // The first of the four frame corners that the frame builders append
  // (first_corner..first_corner + 3); 0 where the triangles at the start
  // have no such corners.
  i32 first_corner = 0;
  // Each insertion checked by exact signs of any size and, where it leaves a
  // triangle that is not exactly clockwise, put back and made where the
  // point exactly lies (insert_guarded): the build again over points with
  // coordinates of the size of denormals, whose first build left a triangle
  // flat or turned over.
  bool guarded = false;
};

// Whether v is one of the frame's corners.
inline bool frame_corner(const Tables& tb, i32 v) {
  return tb.first_corner > 0 && v >= tb.first_corner && v <= tb.first_corner + 3;
}

// The guarded mends' room of a call over N points: four copies of the
// tables the call can grow to, and at least a few million entries, so that
// small tables are guarded at every mend.
i64 guard_room_for(i32 N, i32 NT0) {
  const i64 columns = 2 * static_cast<i64>(N > 0 ? N : 0) + NT0 + 16;
  return 4 * 6 * columns + 6 * (i64{1} << 20);
}

// The location code of P for candidate t, and the triangle u it refers to.
inline void test_candidate(const Tables& tb, f64 px, f64 py, i32 t, i32& code, i32& u) {
  if (tb.walk_test) {
    code = 0;
    u = t;
    TIN_LOCATE_BY_WALK(px, py, tb.tol, tb.PT, tb.LD, tb.IX, tb.IY, tb.T, tb.NB, t, code, u);
    return;
  }
  const Mat<const f64> P(tb.PT, tb.LD, kUnknownCount);
  const Mat<const i32> t3(tb.T, 3, kUnknownCount);
  const i32 a = t3(1, t), b = t3(2, t), c = t3(3, t);
  code = TIN_POINT_IN_TRI(P(tb.IX, a), P(tb.IY, a), P(tb.IX, b), P(tb.IY, b), P(tb.IX, c),
                          P(tb.IY, c), px, py, tb.tol);
  u = t;
}

// What became of a point offered to a located triangle.
enum class Offer {
  kPlaced,    // split and legalised
  kRefused,   // an edge split would turn a triangle over: nothing changed
  kLeftOut,   // at a vertex (or located nowhere): not inserted
  kOverflow,  // the triangle table is full: NT = -1
};

// Whether (a, b, c) is exactly flat or anticlockwise, asked only where the
// rounded area form lies within its rounding of zero (where the split's own
// check, on another rounded form, may find it clockwise all the same);
// false where it is clearly clockwise or its sign cannot be had exactly
// (coordinates not finite or out of the exact sign's range: the split's
// check decides).
bool flat_or_turned(const Mat<const f64>& P, i32 IX, i32 IY, i32 a, i32 b, i32 c) {
  const f64 xa = P(IX, a), ya = P(IY, a), xb = P(IX, b), yb = P(IY, b);
  const f64 xc = P(IX, c), yc = P(IY, c);
  if (detail::area2_surely_clockwise(xa, ya, xb, yb, xc, yc)) return false;
  const i32 exact = detail::area2_exact_sign(xa, ya, xb, yb, xc, yc);
  return exact == 0 || exact == 1;
}

// Whether the split's own check (TIN_TRI_AREA of each piece below zero, on
// the same coordinates in the same order) passes piece (a, b, c).
bool split_check_passes(const Mat<const f64>& P, i32 IX, i32 IY, i32 a, i32 b, i32 c) {
  const f64 xy[6] = {P(IX, a), P(IY, a), P(IX, b), P(IY, b), P(IX, c), P(IY, c)};
  return PLN_POLY_AREA_XY(xy, 3) < 0.0;
}

// Whether splitting edge e of triangle t (t = (A, B, C) from slot e on, the
// edge B-C, with D across it) at p would be made, by the split's own check
// on the rounded areas, and leave a piece exactly flat or turned over: p
// lies exactly on the line of another side, or a rounding step beyond it,
// so it is not on this edge of t at all. false where the table lacks the
// room for the split (the split then reports the overflow as before) or
// the triangle across does not name t back (the split refuses that
// itself), and wherever the split refuses anyway.
bool edge_split_leaves_bad_piece(const Tables& tb, i32 NT, i32 t, i32 e, i32 p) {
  const Mat<const f64> P(tb.PT, tb.LD, kUnknownCount);
  const Mat<const i32> t3(tb.T, 3, kUnknownCount);
  const i32 u = Mat<const i32>(tb.NB, 3, kUnknownCount)(e, t);
  if (static_cast<i64>(NT) + (u != 0 ? 2 : 1) > tb.NTMAX) return false;
  // The pieces with their vertices in the order the split writes them: t
  // and the triangle across keep their columns with one vertex replaced by
  // p, the new ones are (A, p, C) and (p, D, C).
  const i32 e2 = slot_next(slot_next(e));
  const i32 A = t3(e, t), C = t3(e2, t);
  i32 piece[4][3] = {{t3(1, t), t3(2, t), t3(3, t)}, {A, p, C}, {0, 0, 0}, {0, 0, 0}};
  piece[0][e2 - 1] = p;
  i32 count = 2;
  if (u != 0) {
    i32 j = 0;
    TIN_WHICH_NEIGHBOUR(t, u, tb.NB, j);
    if (j == 0) return false;
    const i32 D = t3(j, u);
    piece[2][0] = p, piece[2][1] = D, piece[2][2] = C;
    for (i32 k = 1; k <= 3; ++k) piece[3][k - 1] = t3(k, u);
    piece[3][slot_next(j) - 1] = p;
    count = 4;
  }
  bool bad = false;
  for (i32 i = 0; i < count && !bad; ++i)
    bad = flat_or_turned(P, tb.IX, tb.IY, piece[i][0], piece[i][1], piece[i][2]);
  if (!bad) return false;
  for (i32 i = 0; i < count; ++i)
    if (!split_check_passes(P, tb.IX, tb.IY, piece[i][0], piece[i][1], piece[i][2])) return false;
  return true;
}

// Whether p lies strictly inside triangle t, decided exactly (false where
// the signs cannot be had exactly).
bool strictly_inside_exactly(const Tables& tb, i32 t, i32 p) {
  const Mat<const f64> P(tb.PT, tb.LD, kUnknownCount);
  const Mat<const i32> t3(tb.T, 3, kUnknownCount);
  const f64 px = P(tb.IX, p), py = P(tb.IY, p);
  for (i32 k = 1; k <= 3; ++k) {
    const i32 a = t3(k, t), b = t3(slot_next(k), t);
    if (detail::area2_exact_sign(P(tb.IX, a), P(tb.IY, a), P(tb.IX, b), P(tb.IY, b), px, py) != -1)
      return false;
  }
  return true;
}

// Whether the inside answer for p in triangle u may owe itself to rounding:
// the rounded area form of some side with p is negative only within its
// rounding, so p may lie exactly on that side's line or beyond it.
[[gnu::noinline]] bool inside_by_rounding(const Tables& tb, i32 u, i32 p) {
  const Mat<const f64> P(tb.PT, tb.LD, kUnknownCount);
  const Mat<const i32> t3(tb.T, 3, kUnknownCount);
  const f64 px = P(tb.IX, p), py = P(tb.IY, p);
  for (i32 k = 1; k <= 3; ++k) {
    const i32 a = t3(k, u), b = t3(slot_next(k), u);
    if (!detail::area2_surely_clockwise(P(tb.IX, a), P(tb.IY, a), P(tb.IX, b), P(tb.IY, b), px, py))
      return true;
  }
  return false;
}

// Splits u at p, inside it, and legalises around p.
Offer split_inside(const Tables& tb, i32& NT, i32 p, i32 u, i32* split, i32& nsplit) {
  TIN_SPLIT_TRIANGLE(tb.T, NT, tb.NB, u, p, tb.NTMAX, split);
  if (NT < 0) return Offer::kOverflow;
  nsplit = 3;
  for (i32 k = 0; k < nsplit; ++k) {
    i32 flag = 0;
    TIN_LEGALISE(split[k], p, tb.T, tb.NB, tb.PT, tb.LD, tb.IX, tb.IY, flag);
  }
  return Offer::kPlaced;
}

// The tables saved before a mend, to be put back where the mend leaves a
// triangle that is not exactly clockwise (or links that do not agree).
class Saved {
 public:
  // Saves columns 1..NT + 2 (capped at NTMAX); held() false where the room
  // is spent or the scratch cannot be had (nothing saved).
  Saved(const Tables& tb, i32 NT) : tb_(tb), nt0_(NT) {
    ncol_ = NT + 2 < tb.NTMAX ? NT + 2 : tb.NTMAX;
    const i64 cost = 6 * static_cast<i64>(ncol_);
    if (ncol_ < 1 || *tb.guard_room < cost) return;
    *tb.guard_room -= cost;
    if (!copy_.reserve(cost)) return;
    detail::copy_columns(tb.T, copy_.data(), ncol_);
    detail::copy_columns(tb.NB, copy_.data() + 3 * static_cast<i64>(ncol_), ncol_);
  }
  bool held() const { return copy_.ok(); }
  // Whether the columns changed since the save make sound triangles; with
  // any_size the turns decided exactly for coordinates of any finite size
  // (the guarded build's check).
  bool sound(i32 NT, bool any_size = false) const {
    return detail::changed_columns_sound(tb_.T, tb_.NB, NT, copy_.data(),
                                         copy_.data() + 3 * static_cast<i64>(ncol_), nt0_, tb_.PT,
                                         tb_.LD, tb_.IX, tb_.IY, any_size);
  }
  // Puts the tables back as saved.
  void restore(i32& NT) const {
    detail::copy_columns(copy_.data(), tb_.T, ncol_);
    detail::copy_columns(copy_.data() + 3 * static_cast<i64>(ncol_), tb_.NB, ncol_);
    NT = nt0_;
  }

 private:
  const Tables& tb_;
  i32 nt0_;
  i32 ncol_ = 0;
  Scratch<i32> copy_;
};

// The exact turn of (a, b, c) for coordinates of any finite size: -1
// clockwise, 0 on one line, 1 anticlockwise, 2 a coordinate not finite.
inline i32 turn_any_size(const Mat<const f64>& P, i32 IX, i32 IY, i32 a, i32 b, i32 c) {
  return detail::area2_sign_any_size(P(IX, a), P(IY, a), P(IX, b), P(IY, b), P(IX, c), P(IY, c));
}

// Inserts p where an exact walk of any size from triangle start finds it,
// the tables saved first: where the legalisation after it leaves a triangle
// that is not exactly clockwise, they are put back and p is left out (as
// where no copy can be had).
Offer place_exactly_any_size(const Tables& tb, i32& NT, i32 p, i32 start) {
  const Saved saved(tb, NT);
  if (!saved.held()) return Offer::kLeftOut;
  const i32 r = detail::insert_where_exact(start, p, tb.T, tb.NB, NT, tb.NTMAX, tb.PT, tb.LD, tb.IX,
                                           tb.IY, true);
  if (r < 0) return Offer::kOverflow;
  if (r == 0) return Offer::kLeftOut;
  if (saved.sound(NT, true)) return Offer::kPlaced;
  saved.restore(NT);
  return Offer::kLeftOut;
}

// The guarded build's insertion of p by `insert` (which returns its Offer):
// the tables saved first; the location, the splits and the legalisation
// decide by rounded area forms whose bounds do not hold where their
// products underflow, so where they leave a triangle that is not exactly
// clockwise, the tables are put back and p goes where an exact walk from
// triangle 1 finds it (left out where that too leaves one). Without room
// for the copy the insertion stands as made.
// check_guarded is the step after the insertion, which made o with the
// tables saved in `saved` before it.
[[gnu::noinline]] Offer check_guarded(const Tables& tb, i32& NT, i32 p, i32& nsplit,
                                      const Saved& saved, Offer o) {
  if (o != Offer::kPlaced || !saved.held() || saved.sound(NT, true)) return o;
  saved.restore(NT);
  nsplit = 0;
  return place_exactly_any_size(tb, NT, p, 1);
}
template <class Insert>
Offer insert_guarded(const Tables& tb, i32& NT, i32 p, i32& nsplit, Insert insert) {
  const Saved saved(tb, NT);
  return check_guarded(tb, NT, p, nsplit, saved, insert());
}

// Inserts p where an exact walk from triangle start finds it, the tables
// saved first: where the legalisation after it leaves a triangle that is
// not exactly clockwise, they are put back and p is left out. p is left out
// too where no copy can be had.
Offer place_exactly(const Tables& tb, i32& NT, i32 p, i32 start) {
  const Saved saved(tb, NT);
  if (!saved.held()) return Offer::kLeftOut;
  const i32 r =
      detail::insert_where_exact(start, p, tb.T, tb.NB, NT, tb.NTMAX, tb.PT, tb.LD, tb.IX, tb.IY);
  if (r < 0) return Offer::kOverflow;
  if (r == 0) return Offer::kLeftOut;
  if (saved.sound(NT)) return Offer::kPlaced;
  saved.restore(NT);
  return Offer::kLeftOut;
}

// split_inside where the rounded side areas alone put p inside u; then
// mends a flat or turned piece that the split left around p (p exactly on a
// side's line, or a rounding step beyond it, as near-duplicate points far
// from the origin give) and the legalisation did not swap away. Where a
// piece is still not exactly clockwise after the mend, the tables are put
// back and p goes where an exact walk from u finds it (left out where that
// too leaves one, or where no copy of the tables can be had then). Without
// a copy of the tables to begin with, the split and mend stand as made.
// Kept out of line: the common split is clear of rounding.
[[gnu::noinline]] Offer split_inside_by_rounding(const Tables& tb, i32& NT, i32 p, i32 u,
                                                 i32* split, i32& nsplit) {
  const Saved saved(tb, NT);
  const Offer o = split_inside(tb, NT, p, u, split, nsplit);
  if (o != Offer::kPlaced) return o;
  detail::settle_around_point(u, p, tb.T, tb.NB, tb.PT, tb.LD, tb.IX, tb.IY);
  if (!saved.held() || saved.sound(NT)) return o;
  saved.restore(NT);
  nsplit = 0;
  return place_exactly(tb, NT, p, u);
}

// Whether p, found at vertex `code` of u by the vertex test, is there only
// at a frame corner: a corner is no point of the caller's, and where the
// frame lies within the test's reach of the points (their extent a few
// tolerances across) it must not take an extreme point's place. True where
// that vertex is a corner and no vertex of triangles 1..NT other than a
// corner lies within the reach (twice tol on each axis) of p.
[[gnu::noinline]] bool only_at_frame_corner(const Tables& tb, i32 NT, i32 p, i32 code, i32 u) {
  const Mat<const f64> P(tb.PT, tb.LD, kUnknownCount);
  const Mat<const i32> t3(tb.T, 3, kUnknownCount);
  if (!frame_corner(tb, t3(code, u))) return false;
  const f64 w = 2.0 * tb.tol;
  const f64 px = P(tb.IX, p), py = P(tb.IY, p);
  for (i32 t = 1; t <= NT; ++t)
    for (i32 k = 1; k <= 3; ++k) {
      const i32 v = t3(k, t);
      if (!frame_corner(tb, v) && PLN_SAME_POINT(P(tb.IX, v), P(tb.IY, v), px, py, w, w) == 1)
        return false;
    }
  return true;
}

// Splits at the location found and legalises around p. An edge split that
// would turn a triangle over or leave one flat is not made, with both
// tables as they were: a point within the tolerance of an edge's line but
// beyond its triangle (near a sharp corner) must not be snapped onto that
// edge. Where only the exact signs find a piece flat or turned, a point
// strictly inside the triangle is placed inside it instead (all three
// pieces are then clockwise); elsewhere the split is refused. A split
// inside u that may owe itself to rounding is mended around p where it
// leaves a flat or turned piece.
Offer offer(const Tables& tb, i32& NT, i32 p, i32 code, i32 u, i32* split, i32& nsplit) {
  nsplit = 0;
  if (code >= 4 && code <= 6 && edge_split_leaves_bad_piece(tb, NT, u, code - 3, p)) {
    if (!strictly_inside_exactly(tb, u, p)) return Offer::kRefused;
    code = 7;
  }
  if (code == 7) {
    if (inside_by_rounding(tb, u, p)) return split_inside_by_rounding(tb, NT, p, u, split, nsplit);
    return split_inside(tb, NT, p, u, split, nsplit);
  }
  if (code >= 4 && code <= 6) {
    i32 refused = 0;
    TIN_SPLIT_CHECKED(u, code - 3, p, tb.T, tb.NB, NT, tb.NTMAX, split, nsplit, tb.PT, tb.LD, tb.IX,
                      tb.IY, refused);
    if (NT < 0) return Offer::kOverflow;
    if (refused != 0) {
      nsplit = 0;
      return Offer::kRefused;
    }
  } else {
    // At a vertex: left out as coinciding with it, unless that vertex is a
    // frame corner alone; p then goes where it exactly lies.
    if (tb.first_corner > 0 && code >= 1 && code <= 3 && only_at_frame_corner(tb, NT, p, code, u))
      return place_exactly(tb, NT, p, u);
    return Offer::kLeftOut;
  }
  for (i32 k = 0; k < nsplit; ++k) {
    i32 flag = 0;
    TIN_LEGALISE(split[k], p, tb.T, tb.NB, tb.PT, tb.LD, tb.IX, tb.IY, flag);
  }
  return Offer::kPlaced;
}

// Whether p lies within the vertex test's reach (twice the tolerance on
// each axis, as TIN_POINT_IN_TRI has it) of a vertex of a refusing triangle
// or of a triangle beside one, or, where none refused, of any triangle
// 1..NT: a point that coincides with a vertex within the tolerance, left
// out as the vertex test leaves it out.
// Where none refused and the candidates were tested by TIN_POINT_IN_TRI,
// no triangle can have such a vertex, and the scan is not made: that test
// asks first for each vertex whether p is within this very reach (its box,
// widened by the reach, cannot turn such a p away), so a triangle with one
// would have claimed p; and no candidate claimed it, of the plain scan's
// all triangles, or of the fast search's every triangle within 5 tol of p
// (a vertex within the reach lies within 2.9 tol, and the triangles on it
// are among those the search collects). The walk's test
// (TIN_LOCATE_BY_WALK) turns away a triangle whose box misses p by a
// rounding step, whatever its vertices: there the scan stays.
bool near_refusing_vertex(const Tables& tb, i32 NT, i32 p, const i32* refusing, i32 count) {
  if (count == 0 && !tb.walk_test && !tb.plain) return false;
  const Mat<const f64> P(tb.PT, tb.LD, kUnknownCount);
  const Mat<const i32> t3(tb.T, 3, kUnknownCount);
  const Mat<const i32> nb(tb.NB, 3, kUnknownCount);
  const f64 w = 2.0 * tb.tol;
  const f64 px = P(tb.IX, p), py = P(tb.IY, p);
  auto near_of = [&](i32 t) {
    for (i32 k = 1; k <= 3; ++k) {
      const i32 v = t3(k, t);
      if (frame_corner(tb, v)) continue;  // no point to coincide with
      if (PLN_SAME_POINT(P(tb.IX, v), P(tb.IY, v), px, py, w, w) == 1) return true;
    }
    return false;
  };
  if (count == 0) {
    for (i32 t = 1; t <= NT; ++t)
      if (near_of(t)) return true;
    return false;
  }
  for (i32 i = 0; i < count; ++i) {
    const i32 t = refusing[i];
    if (near_of(t)) return true;
    for (i32 k = 1; k <= 3; ++k)
      if (nb(k, t) >= 1 && near_of(nb(k, t))) return true;
  }
  return false;
}

// A point that no candidate placed. One that every candidate refused, each
// edge split offered to it turning or flattening a triangle, is not left
// out when it lies strictly inside one of the refusing triangles (exact
// signs): it goes inside the first such triangle in the candidates' order,
// whose three pieces are then clockwise. Such a refusal comes from the other
// side of the edge (a triangle on the frame's corners beside a hull edge,
// say), whose shape follows ties that the rounding of the corners'
// coordinates decides, and would otherwise decide whether the point is kept.
// Where none holds it strictly, or no candidate claimed it at all (the
// point lies within rounding of an edge or a vertex, far from the origin,
// and the rounded side tests of the triangles on both sides turned it
// away), it goes where it exactly lies, found by an exact walk from the
// first refusing triangle, or from triangle 1 where none refused; it is
// left out where it lies within the vertex test's reach of a vertex of a
// refusing triangle or of one beside it (of any triangle where none
// refused), where the walk cannot place it
// (at a vertex exactly, or outside the triangles), and where the placement
// and its legalisation leave a triangle that is not exactly clockwise (the
// tables are then put back).
// at: the triangle it went into, or the one the exact walk set out from.
Offer place_unclaimed(const Tables& tb, i32& NT, i32 p, const i32* refusing, i32 count, i32* split,
                      i32& nsplit, i32& at) {
  nsplit = 0;
  at = 0;
  for (i32 i = 0; i < count; ++i)
    if (strictly_inside_exactly(tb, refusing[i], p)) {
      at = refusing[i];
      return offer(tb, NT, p, 7, at, split, nsplit);
    }
  if (near_refusing_vertex(tb, NT, p, refusing, count)) return Offer::kLeftOut;
  const i32 start = count > 0 ? refusing[0] : 1;
  const Offer o = place_exactly(tb, NT, p, start);
  if (o == Offer::kPlaced) at = start;
  return o;
}

// The plain scan of the candidates, 1..m then NT down to m + 1: the first
// that places p decides; a refused edge split passes on to the next.
Offer insert_by_scan(const Tables& tb, i32& NT, i32 m, i32 p, f64 px, f64 py, i32* split,
                     i32& nsplit) {
  nsplit = 0;
  const i32 nt0 = NT;
  i32 refusing[kNearCap];
  i32 nrefusing = 0;
  for (i32 r = 1; r <= nt0; ++r) {
    const i32 t = r <= m ? r : nt0 - (r - m) + 1;
    i32 code = 0, u = 0;
    test_candidate(tb, px, py, t, code, u);
    if (code == 0) continue;
    const Offer o = offer(tb, NT, p, code, u, split, nsplit);
    if (o != Offer::kRefused) return o;
    if (nrefusing < kNearCap) refusing[nrefusing++] = u;
  }
  i32 at = 0;
  return place_unclaimed(tb, NT, p, refusing, nrefusing, split, nsplit, at);
}

// All the triangles listed are strictly clockwise.
bool all_clockwise(const Tables& tb, const i32* list, i32 count) {
  const Mat<const f64> P(tb.PT, tb.LD, kUnknownCount);
  const Mat<const i32> t3(tb.T, 3, kUnknownCount);
  for (i32 k = 0; k < count; ++k) {
    const i32 t = list[k];
    const i32 a = t3(1, t), b = t3(2, t), c = t3(3, t);
    if (!(side_area(P(tb.IX, a), P(tb.IY, a), P(tb.IX, b), P(tb.IY, b), P(tb.IX, c), P(tb.IY, c)) <
          0.0))
      return false;
  }
  return true;
}

// Flags of the points 1..N with a flag of 0 or more become their cells.
void bucket_points(const f64* PT, i32 LD, i32 IX, i32 IY, i32 N, i8* FL, const CellGrid& grid) {
  const Mat<const f64> P(PT, LD, N);
  const Vec<i8> fl(FL, N);
  for (i32 i = 1; i <= N; ++i)
    if (fl(i) >= 0) fl(i) = static_cast<i8>(grid.cell(P(IX, i), P(IY, i)));
}

// The Part's loops as written: for every cell, every point of that cell in
// table order, located by the plain scan.
void insert_plain(const Tables& tb, i32 N, i8* FL, const CellGrid& grid, i32& NT) {
  const Mat<const f64> P(tb.PT, tb.LD, N);
  const Vec<const i8> fl(FL, N);
  const i32 m = NT;
  for (i32 c = 1; c <= grid.count(); ++c) {
    for (i32 i = 1; i <= N; ++i) {
      if (fl(i) != c) continue;
      i32 split[4], nsplit = 0;
      auto insert = [&] {
        return insert_by_scan(tb, NT, m, i, P(tb.IX, i), P(tb.IY, i), split, nsplit);
      };
      const Offer o = tb.guarded ? insert_guarded(tb, NT, i, nsplit, insert) : insert();
      if (o == Offer::kOverflow) {
        NT = -1;
        return;
      }
    }
  }
}

// ---- the fast location ------------------------------------------------------

struct Fast {
  const Tables& tb;
  i32 m;
  f64 tol;
  f64 margin2 = 0.0;  // squared clearance of the inside test
  f64 near = 0.0;     // radius of the search around a point
  // Grid of start triangles: the triangle of the last point placed in each
  // cell.
  i32* hint = nullptr;
  i32 hnx = 1, hny = 1;
  f64 hx0 = 0, hy0 = 0, hsx = 0, hsy = 0;
  i32 last = 0;

  // The number of start cells for npoints points over the extent.
  static i64 cells_for(i32 npoints) {
    i64 cells = npoints / 2;
    return cells < 1 ? 1 : cells > kHintCap ? kHintCap : cells;
  }

  Fast(const Tables& t, i32 m_, f64 x0, f64 y0, f64 x1, f64 y1, i32 npoints, i32* hints)
      : tb(t), m(m_), hint(hints) {
    tol = tb.tol;
    const f64 w = 2.0 * tol;  // the tolerance of TIN_POINT_IN_TRI
    const f64 mag =
        std::fmax(std::fmax(std::fabs(x0), std::fabs(x1)), std::fmax(std::fabs(y0), std::fabs(y1)));
    const f64 slack = kClearRel * mag;
    const f64 clear = 1.5 * w + slack;
    margin2 = clear * clear;
    near = 2.5 * w + 2.0 * slack;
    const i64 cells = cells_for(npoints);
    const f64 ex = x1 - x0, ey = y1 - y0;
    if (ex > 0.0 && ey > 0.0 && std::isfinite(ex) && std::isfinite(ey)) {
      f64 fx = std::sqrt(static_cast<f64>(cells) * ex / ey);
      if (!(fx >= 1.0)) fx = 1.0;
      if (fx > static_cast<f64>(cells)) fx = static_cast<f64>(cells);
      hnx = static_cast<i32>(fx);
      hny = static_cast<i32>(cells / hnx);
      if (hny < 1) hny = 1;
      hx0 = x0;
      hy0 = y0;
      hsx = hnx / ex;
      hsy = hny / ey;
    }
    for (i32 k = 0; k < hnx * hny; ++k) hint[k] = 0;
  }

  i32 hint_cell(f64 x, f64 y) const {
    const i32 cx = band_of((x - hx0) * hsx, hnx) - 1;
    const i32 cy = band_of((y - hy0) * hsy, hny) - 1;
    return cy * hnx + cx;
  }

  i32 start_for(f64 x, f64 y, i32 NT) const {
    const i32 c = hint_cell(x, y);
    const i32 h = hint[c];
    if (h >= 1 && h <= NT) return h;
    const i32 cx = c % hnx, cy = c / hnx;
    for (i32 dy = -1; dy <= 1; ++dy)
      for (i32 dx = -1; dx <= 1; ++dx) {
        const i32 x2 = cx + dx, y2 = cy + dy;
        if (x2 < 0 || x2 >= hnx || y2 < 0 || y2 >= hny) continue;
        const i32 h2 = hint[y2 * hnx + x2];
        if (h2 >= 1 && h2 <= NT) return h2;
      }
    if (last >= 1 && last <= NT) return last;
    return NT >= 1 ? 1 : 0;
  }

  void placed(f64 x, f64 y, i32 t) {
    hint[hint_cell(x, y)] = t;
    last = t;
  }

  // Walks from c towards P, each step across the first side (1->2, 2->3,
  // 3->1) that P lies beyond, never straight back. The triangle whose closed
  // area holds P, or 0 when the walk leaves the triangulation, finds no way
  // on or runs too long. inside: P lies clearly inside it.
  //
  // A step depends only on the triangle and on which of its sides, if any,
  // leads back to the one before (none at the start, one of three, or a
  // predecessor that is no neighbour): at most 5 NT states. A walk that has
  // not ended after more steps than that has met a state again and circles
  // for good (side tests that disagree across an edge, as rounding makes
  // them at coordinates far beyond the triangles' sizes), so it ends there
  // with the answer it would give at kMaxWalkSteps: no triangle, and the
  // plain scan places the point.
  i32 walk(i32 c, f64 px, f64 py, i32 NT, bool& inside) const {
    const Mat<const f64> P(tb.PT, tb.LD, kUnknownCount);
    const Mat<const i32> t3(tb.T, 3, kUnknownCount);
    const Mat<const i32> nb(tb.NB, 3, kUnknownCount);
    inside = false;
    i32 prev = 0;
    const i64 states = 5 * static_cast<i64>(NT > 0 ? NT : 0) + 1;
    const i32 steps = states < kMaxWalkSteps ? static_cast<i32>(states) : kMaxWalkSteps;
    for (i32 step = 0; step < steps; ++step) {
      const i32 v1 = t3(1, c), v2 = t3(2, c), v3 = t3(3, c);
      const f64 x1 = P(tb.IX, v1), y1 = P(tb.IY, v1);
      const f64 x2 = P(tb.IX, v2), y2 = P(tb.IY, v2);
      const f64 x3 = P(tb.IX, v3), y3 = P(tb.IY, v3);
      const f64 s3 = side_area(x1, y1, x2, y2, px, py);
      const f64 s1 = side_area(x2, y2, x3, y3, px, py);
      const f64 s2 = side_area(x3, y3, x1, y1, px, py);
      i32 e = 0;
      if (s3 > 0.0 && nb(3, c) != prev) {
        e = 3;
      } else if (s1 > 0.0 && nb(1, c) != prev) {
        e = 1;
      } else if (s2 > 0.0 && nb(2, c) != prev) {
        e = 2;
      }
      if (e == 0) {
        if (s1 > 0.0 || s2 > 0.0 || s3 > 0.0) return 0;        // only the way back
        if (!(s1 <= 0.0 && s2 <= 0.0 && s3 <= 0.0)) return 0;  // NaN
        if (s1 < 0.0 && s2 < 0.0 && s3 < 0.0) {
          const f64 l3 = (x2 - x1) * (x2 - x1) + (y2 - y1) * (y2 - y1);
          const f64 l1 = (x3 - x2) * (x3 - x2) + (y3 - y2) * (y3 - y2);
          const f64 l2 = (x1 - x3) * (x1 - x3) + (y1 - y3) * (y1 - y3);
          inside = s3 * s3 > margin2 * l3 && s1 * s1 > margin2 * l1 && s2 * s2 > margin2 * l2;
        }
        return c;
      }
      const i32 n = nb(e, c);
      if (n < 1) return 0;
      prev = c;
      c = n;
    }
    return 0;
  }

  // Squared distance from P to the segment a-b.
  static f64 seg_dist2(f64 xa, f64 ya, f64 xb, f64 yb, f64 px, f64 py) {
    const f64 dx = xb - xa, dy = yb - ya;
    const f64 l2 = dx * dx + dy * dy;
    f64 s = 0.0;
    if (l2 > 0.0) {
      s = ((px - xa) * dx + (py - ya) * dy) / l2;
      s = s < 0.0 ? 0.0 : s > 1.0 ? 1.0 : s;
    }
    const f64 ex = xa + s * dx - px, ey = ya + s * dy - py;
    return ex * ex + ey * ey;
  }

  static bool listed(i32 count, i32 t) {
    for (i32 i = 0; i < count; ++i)
      if (g_near[i] == t) return true;
    return false;
  }

  // Every triangle within `near` of P, collected from c (whose area holds
  // P) across the sides that pass within `near`; with with_neighbours the
  // neighbours of those as well. -1 when the list overflows.
  i32 collect(i32 c, f64 px, f64 py, bool with_neighbours) const {
    const Mat<const f64> P(tb.PT, tb.LD, kUnknownCount);
    const Mat<const i32> t3(tb.T, 3, kUnknownCount);
    const Mat<const i32> nb(tb.NB, 3, kUnknownCount);
    const f64 r2 = near * near;
    i32 count = 0;
    g_near[count++] = c;
    for (i32 i = 0; i < count; ++i) {
      const i32 t = g_near[i];
      for (i32 k = 1; k <= 3; ++k) {
        const i32 a = t3(slot_next(k), t), b = t3(slot_prev(k), t);
        const f64 d2 = seg_dist2(P(tb.IX, a), P(tb.IY, a), P(tb.IX, b), P(tb.IY, b), px, py);
        if (!(d2 <= r2)) continue;
        const i32 u = nb(k, t);
        if (u < 1 || listed(count, u)) continue;
        if (count >= kNearCap) return -1;
        g_near[count++] = u;
      }
    }
    if (with_neighbours) {
      const i32 n0 = count;
      for (i32 i = 0; i < n0; ++i) {
        const i32 t = g_near[i];
        for (i32 k = 1; k <= 3; ++k) {
          const i32 u = nb(k, t);
          if (u < 1 || listed(count, u)) continue;
          if (count >= kNearCap) return -1;
          g_near[count++] = u;
        }
      }
    }
    return count;
  }

  // Inserts p where the plain scan would, finding the candidates by the walk
  // or the search around the point; false when neither applies (nothing
  // done: the caller then scans).
  bool insert(i32& NT, i32 p, f64 px, f64 py, i32* split, i32& nsplit, Offer& result) {
    const i32 s = start_for(px, py, NT);
    if (s < 1) return false;
    bool inside = false;
    const i32 c = walk(s, px, py, NT, inside);
    if (c == 0) return false;
    if (inside) {
      // Clear of the sides by more than rounding: no mend can be needed.
      result = split_inside(tb, NT, p, c, split, nsplit);
      if (result == Offer::kPlaced) placed(px, py, c);
      return true;
    }
    const i32 count = collect(c, px, py, tb.walk_test);
    if (count < 0) return false;
    // The candidates that place p, in the plain scan's order: 1..m
    // ascending, then NT down to m + 1.
    struct Claim {
      i64 rank;
      i32 code, u;
    };
    static Claim claims[kNearCap];
    i32 nclaims = 0;
    const i32 nt0 = NT;
    for (i32 i = 0; i < count; ++i) {
      const i32 t = g_near[i];
      i32 cd = 0, uu = 0;
      test_candidate(tb, px, py, t, cd, uu);
      if (cd == 0) continue;
      claims[nclaims++] = {t <= m ? t : static_cast<i64>(m) + (nt0 - t + 1), cd, uu};
    }
    std::sort(claims, claims + nclaims,
              [](const Claim& a, const Claim& b) { return a.rank < b.rank; });
    result = Offer::kLeftOut;
    static i32 refusing[kNearCap];
    i32 nrefusing = 0;
    for (i32 i = 0; i < nclaims; ++i) {
      result = offer(tb, NT, p, claims[i].code, claims[i].u, split, nsplit);
      if (result == Offer::kPlaced) placed(px, py, claims[i].u);
      if (result != Offer::kRefused) return true;
      refusing[nrefusing++] = claims[i].u;
    }
    i32 at = 0;
    result = place_unclaimed(tb, NT, p, refusing, nrefusing, split, nsplit, at);
    if (result == Offer::kPlaced) placed(px, py, at);
    return true;
  }
};

// The fast insertion: points in the order of the plain loops (by cell, then
// by number), each located by Fast where it can be. false when the inputs
// are beyond the fast path's storage or its assumptions (the caller then
// runs the plain loops).
bool insert_fast(const Tables& tb, i32 N, i8* FL, const CellGrid& grid, i32& NT) {
  if (NT < 1 || !(tb.tol >= 0.0) || !std::isfinite(tb.tol)) return false;
  if (!(std::isfinite(grid.xmin) && std::isfinite(grid.xmax) && std::isfinite(grid.ymin) &&
        std::isfinite(grid.ymax)))
    return false;
  const Mat<const f64> P(tb.PT, tb.LD, N);
  const Vec<const i8> fl(FL, N);
  // Counting sort by cell, each cell in ascending point number.
  i32 start[kMaxCells + 2] = {};
  i32 nin = 0;
  for (i32 i = 1; i <= N; ++i) {
    const i8 c = fl(i);
    if (c >= 1 && c <= grid.count()) {
      ++start[c + 1];
      ++nin;
    }
  }
  Scratch<i32> order(nin);
  Scratch<i32> hints(Fast::cells_for(nin));
  if (!order.ok() || !hints.ok()) return false;
  for (i32 c = 1; c <= grid.count() + 1; ++c) start[c] += start[c - 1];
  for (i32 i = 1; i <= N; ++i) {
    const i8 c = fl(i);
    if (c >= 1 && c <= grid.count()) order[start[c]++] = i;
  }
  Fast fast(tb, NT, grid.xmin, grid.ymin, grid.xmax, grid.ymax, nin, hints.data());
  const i32 m = NT;
  // The walk and the search around a point rely on triangles that do not
  // overlap (no split turns one over); should one do so all the same, the
  // plain scan takes the rest.
  bool tiling = true;
  for (i32 k = 0; k < nin; ++k) {
    const i32 i = order[k];
    const f64 px = P(tb.IX, i), py = P(tb.IY, i);
    i32 split[4], nsplit = 0;
    // The guarded build saves the tables first (insert_guarded's steps, with
    // one call of the fast insertion in the loop).
    std::optional<Saved> saved;
    if (tb.guarded) saved.emplace(tb, NT);
    Offer o = Offer::kLeftOut;
    if (!tiling || !fast.insert(NT, i, px, py, split, nsplit, o))
      o = insert_by_scan(tb, NT, m, i, px, py, split, nsplit);
    if (saved) o = check_guarded(tb, NT, i, nsplit, *saved, o);
    if (o == Offer::kOverflow) {
      NT = -1;
      return true;
    }
    if (tiling && nsplit > 0) tiling = all_clockwise(tb, split, nsplit);
  }
  return true;
}

void build_common(const f64* PT, i32 LD, i32 IX, i32 IY, i32 N, i8* FL, f64 tol, i32 NX, i32 NY,
                  i32* T, i32* NB, i32& NT, i32 NTMAX, const CellGrid& grid, bool walk_test,
                  bool plain, i32 first_corner = 0, bool guarded = false) {
  if (N < 1) return;
  i64 guard_room = guard_room_for(N, NT);
  const Tables tb{PT,        LD,          IX,    IY,           T,      NB, NTMAX, tol,
                  walk_test, &guard_room, plain, first_corner, guarded};
  (void)NX;
  (void)NY;
  bucket_points(PT, LD, IX, IY, N, FL, grid);
  if (plain || !insert_fast(tb, N, FL, grid, NT)) insert_plain(tb, N, FL, grid, NT);
  if (walk_test) {
    const Vec<i8> fl(FL, N);
    for (i32 i = 1; i <= N; ++i)
      if (fl(i) >= 0) fl(i) = 0;
  }
}

CellGrid points_grid(const f64* PT, i32 LD, i32 IX, i32 IY, i32 N, i32 NX, i32 NY) {
  return CellGrid(NX, NY, PTB_COLUMN_MIN(PT, LD, N, IX), PTB_COLUMN_MIN(PT, LD, N, IY),
                  PTB_COLUMN_MAX(PT, LD, N, IX), PTB_COLUMN_MAX(PT, LD, N, IY));
}

// Corner points N+1..N+4 around the extent of the points 1..N (whatever
// their flags), a margin of half the larger cell size beyond it, and the two
// start triangles over them. NT = -1 when the table cannot hold them.
void corner_frame(f64* PT, i32 LD, i32 IX, i32 IY, i32 N, i8* FL, f64 tol, i32 NX, i32 NY, i32* T,
                  i32* NB, i32& NT, i32 NTMAX) {
  const f64 xmin = PTB_COLUMN_MIN(PT, LD, N, IX), xmax = PTB_COLUMN_MAX(PT, LD, N, IX);
  const f64 ymin = PTB_COLUMN_MIN(PT, LD, N, IY), ymax = PTB_COLUMN_MAX(PT, LD, N, IY);
  f64 hx = (xmax - xmin) * 0.5 / (NX < 1 ? 1 : NX);
  f64 hy = (ymax - ymin) * 0.5 / (NY < 1 ? 1 : NY);
  if (PLN_EQ_TOL(hx, 0.0, tol)) hx = kMinHalfCell;
  if (PLN_EQ_TOL(hy, 0.0, tol)) hy = kMinHalfCell;
  const f64 h = hx > hy ? hx : hy;
  const i64 n4 = static_cast<i64>(N) + 4;
  const Mat<f64> P(PT, LD, n4);
  const Vec<i8> fl(FL, n4);
  const f64 cx[4] = {xmin - h, xmax + h, xmax + h, xmin - h};
  const f64 cy[4] = {ymax + h, ymax + h, ymin - h, ymin - h};
  for (i32 k = 0; k < 4; ++k) {
    P(IX, N + 1 + k) = cx[k];
    P(IY, N + 1 + k) = cy[k];
    fl(N + 1 + k) = kCornerFlag;
  }
  if (NTMAX < 2) {
    NT = -1;
    return;
  }
  const Mat<i32> t3(T, 3, 2);
  const Mat<i32> nb(NB, 3, 2);
  const i32 a = N + 1, b = N + 2, c = N + 3, d = N + 4;
  t3(1, 1) = a;
  t3(2, 1) = b;
  t3(3, 1) = d;
  nb(1, 1) = 2;
  nb(2, 1) = 0;
  nb(3, 1) = 0;
  t3(1, 2) = b;
  t3(2, 2) = c;
  t3(3, 2) = d;
  nb(1, 2) = 0;
  nb(2, 2) = 1;
  nb(3, 2) = 0;
  NT = 2;
}

// TIN_BUILD_GRID's steps, the insertions guarded or not.
void build_grid(f64* PT, i32 LD, i32 IX, i32 IY, i32& N, i8* FL, f64 tol, i32 NX, i32 NY, i32* T,
                i32* NB, i32& NT, i32 NTMAX, bool guarded) {
  corner_frame(PT, LD, IX, IY, N, FL, tol, NX, NY, T, NB, NT, NTMAX);
  // TIN_BUILD over the points and the corners, the corners known as such.
  if (NT >= 0)
    build_common(PT, LD, IX, IY, N + 4, FL, tol, NX, NY, T, NB, NT, NTMAX,
                 points_grid(PT, LD, IX, IY, N + 4, NX, NY), false, false, N + 1, guarded);
  N += 4;
}

// TIN_TRIANGULATE_SIMPLE's steps, the insertions guarded or not.
void triangulate_simple(f64* PT, i32 LD, i32 IX, i32 IY, i32 N, i8* FL, f64 tol, i32 NX, i32 NY,
                        i32* T, i32* NB, i32& NT, i32 NTMAX, bool guarded) {
  corner_frame(PT, LD, IX, IY, N, FL, tol, NX, NY, T, NB, NT, NTMAX);
  if (NT < 0) return;
  // TIN_INSERT_ONE_BY_ONE over the points and the corners, the corners known
  // as such.
  build_common(PT, LD, IX, IY, N + 4, FL, tol, NX, NY, T, NB, NT, NTMAX,
               points_grid(PT, LD, IX, IY, N + 4, NX, NY), true, false, N + 1, guarded);
  if (NT < 0) return;
  const Mat<const i32> t3(T, 3, NTMAX);
  i32 t = 1;
  while (t <= NT) {
    if (t3(1, t) > N || t3(2, t) > N || t3(3, t) > N)
      TIN_DELETE_TRI_RELINK(T, NB, NT, t);
    else
      ++t;
  }
}

}  // namespace

bool detail::has_tiny_coordinates(const f64* PT, i32 LD, i32 IX, i32 IY, i32 N) {
  if (N < 1) return false;
  const Mat<const f64> P(PT, LD, N);
  for (i32 i = 1; i <= N; ++i)
    for (const f64 v : {P(IX, i), P(IY, i)})
      if (v != 0.0 && std::fabs(v) < 0x1p-400) return true;
  return false;
}

bool detail::has_flat_or_turned(const i32* T, i32 NT, const f64* PT, i32 LD, i32 IX, i32 IY) {
  if (NT < 1) return false;
  const Mat<const i32> t3(T, 3, NT);
  const Mat<const f64> P(PT, LD, kUnknownCount);
  for (i32 t = 1; t <= NT; ++t) {
    const i32 a = t3(1, t), b = t3(2, t), c = t3(3, t);
    if (a < 1 || b < 1 || c < 1) continue;
    const i32 turn = turn_any_size(P, IX, IY, a, b, c);
    if (turn == 0 || turn == 1) return true;
  }
  return false;
}

bool detail::keeps_vertices(const i32* T0, i32 NT0, const i32* T1, i32 NT1, i32 N) {
  if (NT0 < 1) return true;
  Scratch<i8> mark(static_cast<i64>(N) + 1);
  if (!mark.ok() || N < 1) return false;
  for (i32 i = 0; i <= N; ++i) mark[i] = 0;
  if (NT1 >= 1) {
    const Mat<const i32> t1(T1, 3, NT1);
    for (i32 t = 1; t <= NT1; ++t)
      for (i32 k = 1; k <= 3; ++k)
        if (t1(k, t) >= 1 && t1(k, t) <= N) mark[t1(k, t)] = 1;
  }
  const Mat<const i32> t0(T0, 3, NT0);
  for (i32 t = 1; t <= NT0; ++t)
    for (i32 k = 1; k <= 3; ++k)
      if (t0(k, t) >= 1 && t0(k, t) <= N && mark[t0(k, t)] == 0) return false;
  return true;
}

void TIN_LOCATE_BY_WALK(f64 px, f64 py, f64 tol, const f64* PT, i32 LD, i32 IX, i32 IY,
                        const i32* T, const i32* NB, i32 t, i32& code, i32& u) {
  code = 0;
  if (t < 1) return;
  const Mat<const f64> P(PT, LD, kUnknownCount);
  const Mat<const i32> t3(T, 3, kUnknownCount);
  const Mat<const i32> nb(NB, 3, kUnknownCount);
  const i32 v[4] = {0, t3(1, t), t3(2, t), t3(3, t)};
  const f64 x[4] = {0, P(IX, v[1]), P(IX, v[2]), P(IX, v[3])};
  const f64 y[4] = {0, P(IY, v[1]), P(IY, v[2]), P(IY, v[3])};
  const f64 xlo = x[1] < x[2] ? (x[1] < x[3] ? x[1] : x[3]) : (x[2] < x[3] ? x[2] : x[3]);
  const f64 xhi = x[1] > x[2] ? (x[1] > x[3] ? x[1] : x[3]) : (x[2] > x[3] ? x[2] : x[3]);
  const f64 ylo = y[1] < y[2] ? (y[1] < y[3] ? y[1] : y[3]) : (y[2] < y[3] ? y[2] : y[3]);
  const f64 yhi = y[1] > y[2] ? (y[1] > y[3] ? y[1] : y[3]) : (y[2] > y[3] ? y[2] : y[3]);
  if (px < xlo || px > xhi || py < ylo || py > yhi) return;
  // Sides a -> b with the edge they form and the codes of PLN_BBOX_TEST's
  // answers 3 (at a), 4 (at b) and 2 (between).
  struct Side {
    i32 a, b, edge, at_a, at_b, on;
  };
  constexpr Side kSides[3] = {{1, 2, 3, 1, 2, 6}, {2, 3, 1, 2, 3, 4}, {3, 1, 2, 3, 1, 5}};
  for (const Side& s : kSides) {
    const f64 S = side_area(x[s.a], y[s.a], x[s.b], y[s.b], px, py);
    if (S > 0.0) {
      const i32 n = nb(s.edge, t);
      if (n == 0) return;  // the hull: code 0
      u = n;
      const i32 a = t3(1, n), b = t3(2, n), c = t3(3, n);
      code =
          TIN_POINT_IN_TRI(P(IX, a), P(IY, a), P(IX, b), P(IY, b), P(IX, c), P(IY, c), px, py, tol);
      return;
    }
    if (S == 0.0) {
      const i32 r = PLN_BBOX_TEST(x[s.a], y[s.a], x[s.b], y[s.b], px, py, tol);
      code = r == 3 ? s.at_a : r == 4 ? s.at_b : r == 2 ? s.on : 0;
      u = t;
      return;
    }
    if (!(S < 0.0)) return;  // undefined coordinates: not located
  }
  code = 7;
  u = t;
}

i32 TIN_BUILD_GRID(f64* PT, i32 LD, i32 IX, i32 IY, i32& N, i8* FL, f64 tol, i32 NX, i32 NY, i32* T,
                   i32* NB, i32& NT, i32 NTMAX) {
  build_grid(PT, LD, IX, IY, N, FL, tol, NX, NY, T, NB, NT, NTMAX, false);
  return N;
}

i32 TIN_BUILD_GRID_guarded(f64* PT, i32 LD, i32 IX, i32 IY, i32& N, i8* FL, f64 tol, i32 NX, i32 NY,
                           i32* T, i32* NB, i32& NT, i32 NTMAX) {
  build_grid(PT, LD, IX, IY, N, FL, tol, NX, NY, T, NB, NT, NTMAX, true);
  return N;
}

void TIN_TRIANGULATE_SIMPLE(f64* PT, i32 LD, i32 IX, i32 IY, i32 N, i8* FL, f64 tol, i32 NX, i32 NY,
                            i32* T, i32* NB, i32& NT, i32 NTMAX, i32* /*W*/) {
  triangulate_simple(PT, LD, IX, IY, N, FL, tol, NX, NY, T, NB, NT, NTMAX, false);
  // Over points with coordinates of the size of denormals the rounded tests
  // of the insertion can leave a triangle exactly flat or turned over (their
  // rounding bounds underflow). Only there the triangulation is made again
  // with every insertion checked exactly, and that one is kept only where
  // all its triangles are exactly clockwise and every vertex of the first
  // is one of it; else the first stands.
  if (NT < 1 || !detail::has_tiny_coordinates(PT, LD, IX, IY, N) ||
      !detail::has_flat_or_turned(T, NT, PT, LD, IX, IY))
    return;
  const i32 nt0 = NT;
  Scratch<i32> first(6 * static_cast<i64>(nt0));
  if (!first.ok()) return;
  i32* const first_nb = first.data() + 3 * static_cast<i64>(nt0);
  detail::copy_columns(T, first.data(), nt0);
  detail::copy_columns(NB, first_nb, nt0);
  triangulate_simple(PT, LD, IX, IY, N, FL, tol, NX, NY, T, NB, NT, NTMAX, true);
  if (NT >= 0 && !detail::has_flat_or_turned(T, NT, PT, LD, IX, IY) &&
      detail::keeps_vertices(first.data(), nt0, T, NT, N))
    return;
  detail::copy_columns(first.data(), T, nt0);
  detail::copy_columns(first_nb, NB, nt0);
  NT = nt0;
}

void TIN_BUILD(const f64* PT, i32 LD, i32 IX, i32 IY, i32 N, i8* FL, f64 tol, i32 NX, i32 NY,
               i32* T, i32* NB, i32& NT, i32 NTMAX) {
  build_common(PT, LD, IX, IY, N, FL, tol, NX, NY, T, NB, NT, NTMAX,
               points_grid(PT, LD, IX, IY, N, NX, NY), false, false);
}

void TIN_BUILD_plain(const f64* PT, i32 LD, i32 IX, i32 IY, i32 N, i8* FL, f64 tol, i32 NX, i32 NY,
                     i32* T, i32* NB, i32& NT, i32 NTMAX) {
  build_common(PT, LD, IX, IY, N, FL, tol, NX, NY, T, NB, NT, NTMAX,
               points_grid(PT, LD, IX, IY, N, NX, NY), false, true);
}

void TIN_INSERT_ONE_BY_ONE(const f64* PT, i32 LD, i32 IX, i32 IY, i32 N, i8* FL, f64 tol, i32 NX,
                           i32 NY, i32* T, i32* NB, i32& NT, i32 NTMAX) {
  build_common(PT, LD, IX, IY, N, FL, tol, NX, NY, T, NB, NT, NTMAX,
               points_grid(PT, LD, IX, IY, N, NX, NY), true, false);
}

void TIN_INSERT_ONE_BY_ONE_plain(const f64* PT, i32 LD, i32 IX, i32 IY, i32 N, i8* FL, f64 tol,
                                 i32 NX, i32 NY, i32* T, i32* NB, i32& NT, i32 NTMAX) {
  build_common(PT, LD, IX, IY, N, FL, tol, NX, NY, T, NB, NT, NTMAX,
               points_grid(PT, LD, IX, IY, N, NX, NY), true, true);
}

void TIN_INSERT_LINE_POINTS(const f64* PT, i32 LD, i32 IX, i32 IY, i32 N, i8* FL, f64 tol, f64 xmin,
                            f64 ymin, f64 xmax, f64 ymax, i32 NX, i32 NY, i32* T, i32* NB, i32& NT,
                            i32 NTMAX) {
  build_common(PT, LD, IX, IY, N, FL, tol, NX, NY, T, NB, NT, NTMAX,
               CellGrid(NX, NY, xmin, ymin, xmax, ymax), false, false);
}

void TIN_INSERT_LINE_POINTS_plain(const f64* PT, i32 LD, i32 IX, i32 IY, i32 N, i8* FL, f64 tol,
                                  f64 xmin, f64 ymin, f64 xmax, f64 ymax, i32 NX, i32 NY, i32* T,
                                  i32* NB, i32& NT, i32 NTMAX) {
  build_common(PT, LD, IX, IY, N, FL, tol, NX, NY, T, NB, NT, NTMAX,
               CellGrid(NX, NY, xmin, ymin, xmax, ymax), false, true);
}

}  // namespace tarvik
