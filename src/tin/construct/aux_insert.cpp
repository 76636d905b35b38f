// Delaunay triangulation of a point table from an auxiliary rectangle: four
// corner points beyond the bucket grid, two start triangles over them, and
// every active point inserted cell by cell and legalised.
//
// Where a point goes is defined by the order in which start triangles are
// tried: triangles 1 .. NT0 of the start, then every triangle from the
// newest backwards, each looked at with the one-step walk. The first start
// triangle whose walk reports a location decides the triangle that is split.
// A point that lies clearly inside one triangle is reported by every start
// triangle that reports anything at all, so for such points a walk across
// the neighbour links from a recently placed point finds the same triangle
// at a fraction of the cost; points on or near an edge or a vertex, where
// the order matters, take the ordered search.
#include "tin/construct/aux_insert.hpp"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>

#include "base/scratch.hpp"
#include "planar/planar.hpp"
#include "tin/construct/insert.hpp"
#include "tin/construct/swap_test.hpp"
#include "tin/edit/insert_existing.hpp"
#include "tin/grid_record.hpp"
#include "tin/query/locate.hpp"
#include "tin/tin.hpp"

namespace tarvik {

namespace {

constexpr i8 kNotInserted = -11;             // flag of a point that is not a vertex
constexpr i8 kAuxFlag = -1;                  // flag of the corner points
constexpr f64 kZeroHalfCell = f32(0.0001f);  // a half cell this small ...
constexpr f64 kMinHalfCell = f32(0.1f);      // ... becomes 0.1

// The straight walk gives up after this many steps, or after as many steps
// as there are triangles: a walk that does not cycle visits each triangle at
// most once, and one that cycles (rounding on near-degenerate or huge
// coordinates) would otherwise spin to the limit for every point. Giving up
// only sends the point to the ordered search.
constexpr i32 kMaxWalkSteps = 1 << 20;
// A point counts as clearly inside a triangle when it lies farther than
// kClearRel times the largest coordinate magnitude from each edge line:
// thousands of times the rounding error of any side test, so that no other
// triangle can claim the point.
constexpr f64 kClearRel = 1e-11;
// Number of recently placed points among which the walk picks its start.
constexpr i32 kRecent = 8;

// Twice the signed area of (a, b, P), as the walk computes it: positive when
// P lies left of a -> b, that is outside a clockwise triangle.
inline f64 side_area(f64 xa, f64 ya, f64 xb, f64 yb, f64 px, f64 py) {
  return (xa - xb) * (ya + yb) + (xb - px) * (yb + py) + (px - xa) * (py + ya);
}

// Point numbers follow the cells, not memory: ask early for the entries of
// the next point of the cell list.
inline void prefetch_point(const f64* PT, i32 LD, i32 IX, const i32* NEXT, const i8* FL, i32 p) {
#if defined(__GNUC__)
  __builtin_prefetch(PT + (static_cast<i64>(p) - 1) * LD + (IX - 1));
  __builtin_prefetch(NEXT + (p - 1));
  __builtin_prefetch(FL + (p - 1));
#else
  (void)PT, (void)LD, (void)IX, (void)NEXT, (void)FL, (void)p;
#endif
}

struct Tables {
  const f64* PT;
  i32 LD, IX, IY;
  i32* T;
  i32* NB;
  i32 NTMAX;
  // Table entries the guarded insertions of this call may still copy (each
  // copies the whole tables once): with it spent, a doubtful point is
  // inserted as the walk places it, so that a call with very many of them
  // stays linear in the size of its tables.
  i64* guard_room;
};

// The guarded insertions' room of a call over N points: four copies of the
// tables the call can grow to, and at least a few million entries, so that
// small tables are guarded at every doubtful point.
i64 guard_room_for(i32 N, i32 NT0) {
  const i64 columns = 2 * static_cast<i64>(N > 0 ? N : 0) + NT0 + 16;
  return 4 * 6 * columns + 6 * (i64{1} << 20);
}

// Legalises around p from each listed triangle in turn.
void legalise_list(const Tables& tb, i32 p, const i32* list, i32 count) {
  for (i32 i = 0; i < count; ++i) {
    i32 flag = 0;
    TIN_LEGALISE(list[i], p, tb.T, tb.NB, tb.PT, tb.LD, tb.IX, tb.IY, flag);
  }
}

// Splits triangle t at p (strictly inside) and legalises. false on overflow.
bool insert_inside(const Tables& tb, i32& NT, i32 t, i32 p) {
  i32 tri[3];
  TIN_SPLIT_TRIANGLE(tb.T, NT, tb.NB, t, p, tb.NTMAX, tri);
  if (NT < 0) return false;
  legalise_list(tb, p, tri, 3);
  return true;
}

// Whether (a, b, c) may not be strictly clockwise: its rounded area form is
// not below zero by more than its rounding can reach.
bool maybe_not_clockwise(f64 xa, f64 ya, f64 xb, f64 yb, f64 xc, f64 yc) {
  return !detail::area2_surely_clockwise(xa, ya, xb, yb, xc, yc);
}

// Whether the walk's "inside" for P in triangle u may owe itself to
// rounding: the rounded side form of some edge is negative only within its
// rounding, so P may lie exactly on that edge's line or beyond it.
bool inside_by_rounding(const Tables& tb, i32 u, f64 px, f64 py) {
  const PointView<const f64> pt(tb.PT, tb.LD, tb.IX, tb.IY);
  const Mat<const i32> t3(tb.T, 3, kUnknownCount);
  for (i32 k = 1; k <= 3; ++k) {
    const i32 a = t3(k, u);
    const i32 b = t3(k == 3 ? 1 : k + 1, u);
    if (maybe_not_clockwise(pt.x(a), pt.y(a), pt.x(b), pt.y(b), px, py)) return true;
  }
  return false;
}

// Splits u at p (placed inside it by the walk) and legalises; where the
// walk's answer may owe itself to rounding, mends a flat or turned piece
// the split left. false on overflow.
bool insert_placed_inside(const Tables& tb, i32& NT, i32 u, i32 p, f64 px, f64 py) {
  const bool uncertain = inside_by_rounding(tb, u, px, py);
  if (!insert_inside(tb, NT, u, p)) return false;
  if (uncertain) detail::settle_around_point(u, p, tb.T, tb.NB, tb.PT, tb.LD, tb.IX, tb.IY);
  return true;
}

// Whether some triangle of list may not be strictly clockwise.
bool some_piece_uncertain(const Tables& tb, const i32* list, i32 count) {
  const PointView<const f64> pt(tb.PT, tb.LD, tb.IX, tb.IY);
  const Mat<const i32> t3(tb.T, 3, kUnknownCount);
  for (i32 i = 0; i < count; ++i) {
    const i32 t = list[i];
    const i32 a = t3(1, t), b = t3(2, t), c = t3(3, t);
    if (maybe_not_clockwise(pt.x(a), pt.y(a), pt.x(b), pt.y(b), pt.x(c), pt.y(c))) return true;
  }
  return false;
}

// Runs split, the insertion of p at the walk's answer (u and its code),
// where that answer may not hold exactly. A repeat of a vertex of u or of
// its neighbours is not inserted (flag -11). Otherwise the tables are saved
// first; where the split and its mend leave a changed triangle that is not
// exactly clockwise, a link that does not agree or an edge held twice, they
// are put back and p goes where it exactly lies (detail::insert_where_exact),
// or, where no triangle holds it exactly, stays out with the flag -11.
// Where the split and its mend leave sound triangles, the result is theirs.
// Returns 1 done, 0 split refused (tables as they were), -1 overflow.
template <class Split>
i32 insert_guarded(const Tables& tb, i32& NT, i32 u, i32 p, i8& flag, Split&& split) {
  if (detail::coincides_near(u, p, tb.T, tb.NB, tb.PT, tb.LD, tb.IX, tb.IY)) {
    flag = kNotInserted;
    return 1;
  }
  const i32 nt0 = NT;
  const i32 ncol = nt0 + 2 < tb.NTMAX ? nt0 + 2 : tb.NTMAX;
  const i64 cost = 6 * static_cast<i64>(ncol);
  if (*tb.guard_room < cost) return split();
  *tb.guard_room -= cost;
  Scratch<i32> saved(cost);
  if (!saved.ok() || ncol < 1) return split();
  const i64 len = 3 * static_cast<i64>(ncol);
  detail::copy_columns(tb.T, saved.data(), ncol);
  detail::copy_columns(tb.NB, saved.data() + len, ncol);
  const i32 r = split();
  if (r <= 0) return r;
  if (detail::changed_columns_sound(tb.T, tb.NB, NT, saved.data(), saved.data() + len, nt0, tb.PT,
                                    tb.LD, tb.IX, tb.IY))
    return 1;
  detail::copy_columns(saved.data(), tb.T, ncol);
  detail::copy_columns(saved.data() + len, tb.NB, ncol);
  NT = nt0;
  const i32 e =
      detail::insert_where_exact(u, p, tb.T, tb.NB, NT, tb.NTMAX, tb.PT, tb.LD, tb.IX, tb.IY);
  if (e < 0) return -1;
  if (e == 0) flag = kNotInserted;
  return 1;
}

// Locates and inserts point p by the ordered search over start triangles.
// hint receives a triangle near p. false on overflow (NT = -1).
bool insert_in_search_order(const Tables& tb, i32& NT, i32 NT0, i32 p, i8& flag, f64 tol,
                            i32& hint) {
  const Mat<const f64> P(tb.PT, tb.LD, kUnknownCount);
  const f64 px = P(tb.IX, p);
  const f64 py = P(tb.IY, p);
  i32 code = 0;
  i32 u = 0;
  // Whether the walk's answer may not hold exactly: then the insertion runs
  // guarded.
  auto doubtful = [&]() {
    if (code == 7 && !inside_by_rounding(tb, u, px, py)) return false;
    return !detail::placement_exact(u, code, p, tb.T, tb.NB, tb.PT, tb.LD, tb.IX, tb.IY);
  };
  // Phase 1: the start triangles of the triangulation.
  for (i32 s = 1; s <= NT0; ++s) {
    TIN_WALK_FROM_TRIANGLE(px, py, tol, tb.PT, tb.LD, tb.IX, tb.IY, tb.T, tb.NB, s, code, u);
    if (code == 0) continue;
    hint = u;
    if (code <= 3) {
      flag = kNotInserted;  // at a vertex
      return true;
    }
    auto split = [&]() -> i32 {
      if (code == 7) return insert_placed_inside(tb, NT, u, p, px, py) ? 1 : -1;
      i32 list[4];
      i32 count = 0;
      TIN_SPLIT_EDGE(u, code - 3, p, tb.T, tb.NB, NT, tb.NTMAX, list, count);
      if (NT < 0) return -1;
      const bool uncertain = some_piece_uncertain(tb, list, count);
      legalise_list(tb, p, list, count);
      if (uncertain)
        detail::settle_around_point(list[0], p, tb.T, tb.NB, tb.PT, tb.LD, tb.IX, tb.IY);
      return 1;
    };
    return (doubtful() ? insert_guarded(tb, NT, u, p, flag, split) : split()) > 0;
  }
  // Phase 2: every later triangle, the newest first. A refused edge split
  // leaves the tables as they were and the search goes on.
  for (i32 s = NT; s >= NT0 + 1; --s) {
    TIN_WALK_FROM_TRIANGLE(px, py, tol, tb.PT, tb.LD, tb.IX, tb.IY, tb.T, tb.NB, s, code, u);
    if (code == 0) continue;
    hint = u;
    if (code <= 3) {
      flag = kNotInserted;
      return true;
    }
    auto split = [&]() -> i32 {
      if (code == 7) return insert_placed_inside(tb, NT, u, p, px, py) ? 1 : -1;
      i32 touched[4];
      i32 ntouched = 0;
      i32 refused = 0;
      TIN_SPLIT_CHECKED(u, code - 3, p, tb.T, tb.NB, NT, tb.NTMAX, touched, ntouched, tb.PT, tb.LD,
                        tb.IX, tb.IY, refused);
      if (NT < 0) return -1;
      if (refused != 0) return 0;
      const bool uncertain = some_piece_uncertain(tb, touched, ntouched);
      legalise_list(tb, p, touched, ntouched);
      if (uncertain)
        detail::settle_around_point(touched[0], p, tb.T, tb.NB, tb.PT, tb.LD, tb.IX, tb.IY);
      return 1;
    };
    const i32 r = doubtful() ? insert_guarded(tb, NT, u, p, flag, split) : split();
    if (r < 0) return false;
    if (r == 0) continue;
    return true;
  }
  // No start triangle places the point (it lies within rounding of an edge
  // that neither side accepts, or every split of it was refused): it is not
  // a vertex, and its flag says so.
  flag = kNotInserted;
  return true;
}

// The start rectangle of the fast location: set when the triangulation on
// entry is the two start triangles over an axis-parallel rectangle.
struct Rect {
  bool ok = false;
  f64 x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  f64 clear = 0;  // squared clearance factor for the inside test
};

Rect start_rectangle(const Tables& tb, i32 NT) {
  Rect r;
  if (NT != 2) return r;
  const Mat<const i32> t3(tb.T, 3, 2);
  const Mat<const i32> nb(tb.NB, 3, 2);
  const i32 a = t3(1, 1), b = t3(2, 1), d = t3(3, 1);
  const i32 c = t3(2, 2);
  if (t3(1, 2) != b || t3(3, 2) != d || a < 1 || b < 1 || c < 1 || d < 1) return r;
  if (nb(1, 1) != 2 || nb(2, 1) != 0 || nb(3, 1) != 0) return r;
  if (nb(1, 2) != 0 || nb(2, 2) != 1 || nb(3, 2) != 0) return r;
  const Mat<const f64> P(tb.PT, tb.LD, kUnknownCount);
  // a upper left, b upper right, c lower right, d lower left.
  const f64 xa = P(tb.IX, a), ya = P(tb.IY, a), xb = P(tb.IX, b), yb = P(tb.IY, b);
  const f64 xc = P(tb.IX, c), yc = P(tb.IY, c), xd = P(tb.IX, d), yd = P(tb.IY, d);
  if (!(xa == xd && xb == xc && ya == yb && yc == yd && xa < xb && yd < ya)) return r;
  r.ok = true;
  r.x0 = xa;
  r.x1 = xb;
  r.y0 = yd;
  r.y1 = ya;
  const f64 m = std::fmax(std::fmax(std::fabs(r.x0), std::fabs(r.x1)),
                          std::fmax(std::fabs(r.y0), std::fabs(r.y1)));
  const f64 delta = kClearRel * m;
  r.clear = delta * delta;
  return r;
}

// Straight walk from triangle c towards P: each step across the first side
// (1 -> 2, 2 -> 3, 3 -> 1) that P lies beyond, never straight back. Returns
// the triangle that holds P when P lies clearly inside it, else 0.
// tri(c, v, n) gives the vertices and neighbour numbers of triangle c in its
// slots, x(v) and y(v) the coordinates of vertex v.
template <class Tri, class X, class Y>
[[gnu::always_inline]] inline i32 walk_clear_inside_by(const Tri& tri, const X& x, const Y& y,
                                                       const Rect& rc, i32 c, f64 px, f64 py,
                                                       i32 NT) {
  i32 prev = 0;
  const i32 steps = NT < kMaxWalkSteps ? NT : kMaxWalkSteps;
  for (i32 step = 0; step <= steps; ++step) {
    i32 v[3], n[3];
    tri(c, v, n);
    const f64 x1 = x(v[0]), y1 = y(v[0]);
    const f64 x2 = x(v[1]), y2 = y(v[1]);
    const f64 x3 = x(v[2]), y3 = y(v[2]);
    // Edges 3 (1 -> 2), 1 (2 -> 3), 2 (3 -> 1).
    const f64 s3 = side_area(x1, y1, x2, y2, px, py);
    const f64 s1 = side_area(x2, y2, x3, y3, px, py);
    const f64 s2 = side_area(x3, y3, x1, y1, px, py);
    i32 e = 0;
    if (s3 > 0.0 && n[2] != prev) {
      e = 3;
    } else if (s1 > 0.0 && n[0] != prev) {
      e = 1;
    } else if (s2 > 0.0 && n[1] != prev) {
      e = 2;
    }
    if (e == 0) {
      if (!(s1 < 0.0 && s2 < 0.0 && s3 < 0.0)) return 0;
      // Clear of every edge line: S^2 > delta^2 * |edge|^2.
      const f64 l3 = (x2 - x1) * (x2 - x1) + (y2 - y1) * (y2 - y1);
      const f64 l1 = (x3 - x2) * (x3 - x2) + (y3 - y2) * (y3 - y2);
      const f64 l2 = (x1 - x3) * (x1 - x3) + (y1 - y3) * (y1 - y3);
      if (s3 * s3 <= rc.clear * l3 || s1 * s1 <= rc.clear * l1 || s2 * s2 <= rc.clear * l2)
        return 0;
      return c;
    }
    const i32 next = n[e - 1];
    if (next < 1) return 0;  // the hull: leave it to the ordered search
    prev = c;
    c = next;
  }
  return 0;
}

// The walk on the caller's tables.
i32 walk_clear_inside(const Tables& tb, const Rect& rc, i32 c, f64 px, f64 py, i32 NT) {
  const Mat<const f64> P(tb.PT, tb.LD, kUnknownCount);
  const Mat<const i32> t3(tb.T, 3, kUnknownCount);
  const Mat<const i32> nb(tb.NB, 3, kUnknownCount);
  return walk_clear_inside_by(
      [&](i32 t, i32* v, i32* n) {
        for (i32 k = 0; k < 3; ++k) {
          v[k] = t3(k + 1, t);
          n[k] = nb(k + 1, t);
        }
      },
      [&](i32 v) { return P(tb.IX, v); }, [&](i32 v) { return P(tb.IY, v); }, rc, c, px, py, NT);
}

// ---- the packed insertion ----------------------------------------------------
//
// While every point lies clearly inside a triangle, the insertion runs on a
// packed copy of the tables: the vertices and neighbours of a triangle in
// one 32-byte record (the swap test and the walk read one cache line per
// triangle instead of two), each neighbour entry carrying the slot of the
// neighbour that names the triangle back (4 * triangle + slot, slots 0..2;
// 0 no neighbour), so that neither a split nor a swap searches a slot. The
// splits, swaps, queue and triangle numbers are those of TIN_SPLIT_TRIANGLE
// and TIN_LEGALISE, so the tables written back are the same. A point that
// the walk does not place clearly inside a triangle has the tables written
// back, and the insertion goes on in them; it takes the records up again
// once enough points have been placed on the tables to pay for the copy.

// Triangle numbers up to this fit the neighbour entries.
constexpr i32 kMaxPackedTris = (1 << 29) - 1;

#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
#define TARVIK_STREAMING_STORES 1
#endif
// From this many triangles (12 MB of triangle and neighbour entries) the
// last copy-back writes by streaming stores (detail::stream_copy_back_from).
constexpr i32 kStreamFrom = 1 << 19;
std::atomic<i32> g_stream_from{kStreamFrom};

struct Rec {
  i32 v[3];  // vertices, slots 0..2 (the table's rows 1..3)
  i32 n[3];  // 4 * neighbour + the neighbour's slot naming this triangle
  i32 spare[2];
};
static_assert(sizeof(Rec) == 32, "one record is half a cache line");

inline i32 link_to(i32 t, i32 s) { return (t << 2) | s; }
// The slot after and before k (0..2), read from two-bit fields of a
// constant rather than chosen by a branch: the slot that holds the new
// point in a queued triangle follows no pattern once swaps have begun.
inline i32 next3(i32 k) { return (0b00'10'01 >> (2 * k)) & 3; }  // 0 -> 1, 1 -> 2, 2 -> 0
inline i32 prev3(i32 k) { return (0b01'00'10 >> (2 * k)) & 3; }  // 0 -> 2, 1 -> 0, 2 -> 1

// kPairs: the points are (x, y) pairs, the layout of the driver's
// renumbered copy. There the coordinates are read through a view whose
// stride the compiler knows: the apex of the neighbour, loaded last in each
// swap test, is then one shift from its coordinates instead of a
// multiplication by the table's leading dimension.
template <bool kPairs>
struct Packed {
  Vec<Rec> r;  // r(1) .. r(cap)
  PointView<const f64> P;
  Vec<const f64> xy;  // x(v) = xy(2v - 1), y(v) = xy(2v) (kPairs)

  Packed(Rec* records, i32 cap, const f64* PT, i32 LD, i32 IX, i32 IY)
      : r(records, cap), P(PT, LD, IX, IY), xy(PT, kUnknownCount) {}
  i32 cap() const { return static_cast<i32>(r.size()); }
  f64 x(i32 v) const {
    if constexpr (kPairs) return xy(2 * static_cast<i64>(v) - 1);
    return P.x(v);
  }
  f64 y(i32 v) const {
    if constexpr (kPairs) return xy(2 * static_cast<i64>(v));
    return P.y(v);
  }
  // Asks early for the record a link names (nothing for no link).
  void prefetch(i32 link) const {
#if defined(__GNUC__)
    if (link != 0) __builtin_prefetch(&r(link >> 2));
#else
    (void)link;
#endif
  }

  // The caller's triangles 1..NT with their back slots; false when a link
  // is not returned (the packed form needs them both ways).
  bool load(const i32* T, const i32* NB, i32 NT) {
    const Mat<const i32> t3(T, 3, NT);
    const Mat<const i32> nb(NB, 3, NT);
    for (i32 t = 1; t <= NT; ++t)
      for (i32 k = 0; k < 3; ++k) {
        r(t).v[k] = t3(k + 1, t);
        const i32 w = nb(k + 1, t);
        if (w == 0) {
          r(t).n[k] = 0;
          continue;
        }
        if (w < 1 || w > NT) return false;
        const i32 s = nb(1, w) == t ? 0 : nb(2, w) == t ? 1 : nb(3, w) == t ? 2 : -1;
        if (s < 0) return false;
        r(t).n[k] = link_to(w, s);
      }
    return true;
  }

  void store(i32* T, i32* NB, i32 NT) const {
    const Mat<i32> t3(T, 3, NT);
    const Mat<i32> nb(NB, 3, NT);
    for (i32 t = 1; t <= NT; ++t) {
      const Rec& R = r(t);
      for (i32 k = 0; k < 3; ++k) {
        t3(k + 1, t) = R.v[k];
        nb(k + 1, t) = R.n[k] >> 2;
      }
    }
  }
  // store at the end of the insertion, where the tables are larger than
  // the caches: the entries go to memory by streaming stores, which write
  // whole lines without reading them first (the same values).
  void store_last(i32* T, i32* NB, i32 NT) const {
#ifdef TARVIK_STREAMING_STORES
    if (NT >= g_stream_from) {
      const Mat<i32> t3(T, 3, NT);
      const Mat<i32> nb(NB, 3, NT);
      for (i32 t = 1; t <= NT; ++t) {
        const Rec& R = r(t);
        for (i32 k = 0; k < 3; ++k) {
          __builtin_ia32_movnti(&t3(k + 1, t), R.v[k]);
          __builtin_ia32_movnti(&nb(k + 1, t), R.n[k] >> 2);
        }
      }
      __builtin_ia32_sfence();
      return;
    }
#endif
    store(T, NB, NT);
  }

  // walk_clear_inside on the records, step for step.
  [[gnu::always_inline]] inline i32 walk(const Rect& rc, i32 c, f64 px, f64 py, i32 NT) const {
    return walk_clear_inside_by(
        [&](i32 t, i32* v, i32* n) {
          const Rec& R = r(t);
          for (i32 k = 0; k < 3; ++k) {
            v[k] = R.v[k];
            n[k] = R.n[k] >> 2;
          }
        },
        [&](i32 v) { return x(v); }, [&](i32 v) { return y(v); }, rc, c, px, py, NT);
  }

  // TIN_SPLIT_TRIANGLE of t at p into t = (p, B, C), L = (A, p, C),
  // M = (A, B, p); the caller has checked that L and M fit.
  void split(i32& NT, i32 t, i32 p) {
    const i32 L = NT + 1;
    const i32 M = NT + 2;
    Rec& R = r(t);
    const i32 A = R.v[0], B = R.v[1], C = R.v[2];
    const i32 nA = R.n[0], nB = R.n[1], nC = R.n[2];
    // The first swap test reads the triangle across B-C; the records of
    // the next splits are written a few points from now.
    prefetch(nA);
#if defined(__GNUC__)
    if (M + 16 <= cap()) __builtin_prefetch(&r(M + 16), 1);
#endif
    Rec& RL = r(L);
    Rec& RM = r(M);
    R.v[0] = p;
    R.n[1] = link_to(L, 0);
    R.n[2] = link_to(M, 0);
    RL.v[0] = A;
    RL.v[1] = p;
    RL.v[2] = C;
    RL.n[0] = link_to(t, 1);
    RL.n[1] = nB;
    RL.n[2] = link_to(M, 1);
    if (nB != 0) r(nB >> 2).n[nB & 3] = link_to(L, 1);
    RM.v[0] = A;
    RM.v[1] = B;
    RM.v[2] = p;
    RM.n[0] = link_to(t, 2);
    RM.n[1] = link_to(L, 2);
    RM.n[2] = nC;
    if (nC != 0) r(nC >> 2).n[nC & 3] = link_to(M, 2);
    NT = M;
  }

  // TIN_LEGALISE around p (at px, py) from t: the same queue, swaps and
  // stop at the queue's last place. Each queued triangle carries the slot
  // holding p; slot is where t is expected to hold it (the split's pieces
  // hold p in slots 0, 1 and 2), and t's slots are searched where it does
  // not. Called out of line for the three pieces of a split together
  // (legalise_records below): inlined three times into the insertion's
  // loop it measured no faster on random points and slower on a lattice.
  //
  // A queued triangle b = (p, P2, P3) is tested until it keeps its side:
  // a swap makes the neighbour's apex P4 its P2 and leaves p and P3 where
  // they were, so the next test of b takes P2's coordinates from the test
  // before instead of reading them back from the record just written (the
  // same values, tests and swaps; only where u were b itself, which no
  // linked triangulation has, could the swap rewrite b's other corners:
  // they are read again there).
  [[gnu::always_inline]] inline void legalise(i32 t, i32 slot, i32 p, f64 px, f64 py) {
    const Rec& T0 = r(t);
    const i32 j = T0.v[slot] == p ? slot
                  : T0.v[0] == p  ? 0
                  : T0.v[1] == p  ? 1
                  : T0.v[2] == p  ? 2
                                  : -1;
    if (j < 0) return;
    i32 queue[detail::kLegaliseQueue];  // link_to(triangle, slot of p)
    queue[0] = link_to(t, j);
    i32 count = 1;
    for (i32 read = 0; read < count; ++read) {
      const i32 b = queue[read] >> 2;
      const i32 c = queue[read] & 3;
      Rec& RB = r(b);
      const i32 c1 = next3(c), c2 = prev3(c);
      i32 P1 = RB.v[c], P2 = RB.v[c1], P3 = RB.v[c2];
      f64 x2 = x(P2), y2 = y(P2), x3 = x(P3), y3 = y(P3);
      for (;;) {
        const i32 un = RB.n[c];
        if (un == 0) break;
        const i32 u = un >> 2, s = un & 3;
        Rec& RU = r(u);
        const i32 P4 = RU.v[s];
        const f64 x4 = x(P4), y4 = y(P4);
        if (detail::swap_test_paired(px, py, x2, y2, x3, y3, x4, y4) == 0) break;
        // b = (P1, P2, P3) and u = (P4, P3, P2) become b = (P1, P4, P3) and
        // u = (P4, P1, P2): swap_diagonal with the back slots known.
        const i32 s1 = next3(s), s2 = prev3(s);
        const i32 w1 = RU.n[s2];  // across P4-P3, moves to b
        const i32 w2 = RB.n[c2];  // across P1-P2, moves to u
        RB.v[c1] = P4;
        RU.v[s1] = P1;
        RB.n[c] = w1;
        if (w1 != 0) r(w1 >> 2).n[w1 & 3] = link_to(b, c);
        RB.n[c2] = link_to(u, s2);
        RU.n[s2] = link_to(b, c2);
        RU.n[s] = w2;
        if (w2 != 0) r(w2 >> 2).n[w2 & 3] = link_to(u, s);
        // The next two tests read the triangles now beyond b and u.
        prefetch(w1);
        prefetch(RU.n[s1]);
        if (count + 1 > detail::kLegaliseQueue) return;
        queue[count++] = link_to(u, s1);
        if (u == b) [[unlikely]] {
          P1 = RB.v[c], P2 = RB.v[c1], P3 = RB.v[c2];
          x2 = x(P2), y2 = y(P2), x3 = x(P3), y3 = y(P3);
          continue;
        }
        P2 = P4;
        x2 = x4;
        y2 = y4;
      }
    }
  }
};

// Packed::legalise of the three pieces of a split in turn, out of line,
// and a build of it for processors with AVX2: the same scalar operations in
// the same order (nothing fused: the build never contracts), the same values
// bit for bit, in three-operand forms that save the register copies the
// swap test's two-operand code needs. The pieces t, L and M hold p in their
// slots 0, 1 and 2 and keep it there until their own turn: a swap rewrites
// the vertices of a queued triangle and of the one across its side opposite
// p, which cannot hold p too.
template <bool kPairs>
[[gnu::noinline]] void legalise_records(Packed<kPairs>& pk, const i32 (&pieces)[3], i32 p, f64 px,
                                        f64 py) {
  for (i32 k = 0; k < 3; ++k) pk.legalise(pieces[k], k, p, px, py);
}

#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
#define TARVIK_RECORDS_AVX2 1
template <bool kPairs>
[[gnu::noinline, gnu::target("avx2")]] void legalise_records_avx2(Packed<kPairs>& pk,
                                                                  const i32 (&pieces)[3], i32 p,
                                                                  f64 px, f64 py) {
  for (i32 k = 0; k < 3; ++k) pk.legalise(pieces[k], k, p, px, py);
}
#endif

// Whether the AVX2 build may run (detail::allow_records_avx2).
std::atomic<bool> g_records_avx2{true};

// Whether this insertion takes the AVX2 build.
bool records_avx2() {
#ifdef TARVIK_RECORDS_AVX2
  return g_records_avx2 && __builtin_cpu_supports("avx2");
#else
  return false;
#endif
}

// The legalisation around p from each of the three pieces of a split, in
// turn, by the build chosen.
template <bool kPairs>
inline void legalise_pieces(Packed<kPairs>& pk, bool avx2, const i32 (&pieces)[3], i32 p, f64 px,
                            f64 py) {
#ifdef TARVIK_RECORDS_AVX2
  if (avx2) {
    legalise_records_avx2(pk, pieces, p, px, py);
    return;
  }
#else
  (void)avx2;
#endif
  legalise_records(pk, pieces, p, px, py);
}

}  // namespace

namespace {
// Returns to the packed records (detail::insert_record_returns) and points
// split on them (detail::insert_record_points).
i64 g_record_returns = 0;
i64 g_record_points = 0;
// Counts points split on the records during one insertion, added to the
// total when the insertion ends (on every way out).
struct RecordPointTally {
  i64 n = 0;
  ~RecordPointTally() { g_record_points += n; }
};
}  // namespace

namespace {

// The insertion's loop (start choice, walk, split), inlined into a
// baseline build and, as the legalisation, into an AVX2 build (the same
// scalar operations in the same order, never fused); avx2 is the choice of
// records_avx2() for the whole insertion.
template <bool kPairs>
[[gnu::always_inline]] inline void insert_all_points_body(const f64* PT, i32 LD, i32 IX, i32 IY,
                                                          i32 N, i8* FL, i32* T, i32* NB, i32& NT,
                                                          i32 NTMAX, const i32* CELL,
                                                          const i32* NEXT, const f64* G,
                                                          bool avx2) {
  const Vec<const f64> g(G, 12);
  const f64 tol = g(gr::kXyTol);
  const i32 nx = count_of(g(gr::kNx));
  const i32 ny = count_of(g(gr::kNy));
  const i32 NT0 = NT;
  if (ny < 1 || nx < 1 || N < 1) return;
  i64 guard_room = guard_room_for(N, NT0);
  const Tables tb{PT, LD, IX, IY, T, NB, NTMAX, &guard_room};
  const PointView<const f64> P(PT, LD, IX, IY);
  const Mat<const i32> cells(CELL, nx, ny);
  const Vec<const i32> next(NEXT, N);
  const Vec<i8> fl(FL, N);
  const Rect rc = start_rectangle(tb, NT0);
  // The packed records: every point inserted adds two triangles.
  Scratch<Rec> records;
  Rec* first = nullptr;
  const i64 need = std::min<i64>(NTMAX, 2 + 2 * static_cast<i64>(N));
  if (rc.ok && need >= NT0 && need <= kMaxPackedTris && records.reserve(need + 1)) {
    // Records on 32-byte boundaries: one never straddles a cache line.
    const auto a = reinterpret_cast<std::uintptr_t>(records.data());
    first = reinterpret_cast<Rec*>((a + 31) & ~std::uintptr_t{31});
  }
  Packed<kPairs> pk(first, first != nullptr ? static_cast<i32>(need) : 0, PT, LD, IX, IY);
  bool packed = first != nullptr && pk.load(T, NB, NT0);
  // A point this close to the hull could be snapped onto it (hull edges are
  // tested with the tolerance). The hull is the rectangle, moved by the
  // points that were inserted near it; margin follows them.
  const f64 near_hull = 4.0 * std::fabs(tol) + std::sqrt(rc.clear);
  f64 margin = near_hull;
  i32 hint = NT >= 1 ? NT : 0;
  // The walk starts at a triangle of the nearest of the last points placed.
  static f64 recent_x[kRecent];
  static f64 recent_y[kRecent];
  // For a point q split into a triangle (A, B, C) on the records: its three
  // pieces t = (q, B, C), L = (A, q, C), M = (A, B, q) and the corners.
  // Each piece holds q through the swaps that follow and stays within the
  // angle at q between the two corners it kept, so the piece whose angle
  // holds the direction to the next point lies towards it, and the walk
  // starts there: about 3.3 triangles a walk against 4.6 from t alone at 1M
  // uniform points (any start finds the same triangle). A point placed
  // otherwise keeps its triangle in all three places.
  static i32 recent_piece[kRecent][3];
  static f64 recent_corner[kRecent][6];
  for (i32 k = 0; k < kRecent; ++k) {
    recent_x[k] = INFINITY;
    recent_y[k] = INFINITY;
    for (i32 m = 0; m < 3; ++m) recent_piece[k][m] = 0;
  }
  i32 nrecent = 0;
  i32 irecent = 0;
  RecordPointTally on_records;
  i32 plain_since = 0;   // points placed on the tables since the records were left
  i32 packed_since = 0;  // points placed on the records since they were taken up
  i32 backoff = 1;       // the tables place backoff * NT / 16 points before a return
  // The start of the walk for a point at (px, py): a piece of the nearest
  // recent point.
  auto start_piece = [&](f64 px, f64 py) -> i32 {
    // All slots at once (unused ones lie at infinity), then the first
    // nearest: the walk finds the same triangle from any start.
    f64 d2[kRecent];
    for (i32 k = 0; k < kRecent; ++k) {
      const f64 dx = recent_x[k] - px;
      const f64 dy = recent_y[k] - py;
      d2[k] = dx * dx + dy * dy;
    }
    i32 kbest = 0;
    f64 best = d2[0];
    for (i32 k = 1; k < kRecent; ++k) {
      const bool nearer = d2[k] < best;
      best = nearer ? d2[k] : best;
      kbest = nearer ? k : kbest;
    }
    // Where the new point lies against the rays q -> A, q -> B,
    // q -> C of the nearest recent point q (clockwise triangles: a
    // negative product is clockwise of the ray).
    const f64* k6 = recent_corner[kbest];
    const f64 qx = recent_x[kbest], qy = recent_y[kbest];
    const f64 ux = px - qx, uy = py - qy;
    const f64 ca = (k6[0] - qx) * uy - (k6[1] - qy) * ux;
    const f64 cb = (k6[2] - qx) * uy - (k6[3] - qy) * ux;
    const f64 cc = (k6[4] - qx) * uy - (k6[5] - qy) * ux;
    // The piece is looked up from the three signs rather than chosen
    // by branches (the direction is a coin toss): bit 0 clockwise of
    // q -> B, bit 1 of q -> C, bit 2 of q -> A; t's angle is clockwise
    // of q -> B and not of q -> C, L's clockwise of q -> C and not of
    // q -> A, M's the rest.
    constexpr i8 kPiece[8] = {2, 0, 1, 1, 2, 0, 2, 2};
    const i32 piece = kPiece[static_cast<i32>(cb < 0.0) | static_cast<i32>(cc < 0.0) << 1 |
                             static_cast<i32>(ca < 0.0) << 2];
    return recent_piece[kbest][piece];
  };
  // The recent point q at (px, py) with its pieces (or its triangle) and
  // the corners of the triangle it split.
  auto remember = [&](f64 px, f64 py, const i32(&pieces)[3], i32 hint, const f64(&corners)[6]) {
    recent_x[irecent] = px;
    recent_y[irecent] = py;
    for (i32 k = 0; k < 3; ++k) recent_piece[irecent][k] = pieces[0] != 0 ? pieces[k] : hint;
    for (i32 k = 0; k < 6; ++k) recent_corner[irecent][k] = corners[k];
    irecent = (irecent + 1) % kRecent;
    if (nrecent < kRecent) ++nrecent;
  };
  // The start worked out ahead for the point visited next (early_for),
  // while the point before it is legalised: it reads only the recent
  // points, which the legalisation does not change, and is the start the
  // visit would work out (that point is no row's first, and nothing joins
  // the recent points in between).
  i32 early_for = 0;
  i32 early_hint = 0;
  // The first point of a row starts from the first point of the row below
  // (the recent points all lie at the far end of that row).
  i32 row_hint = 0;
  for (i32 iy = 1; iy <= ny; ++iy) {
    bool row_start = true;
    for (i32 ix = 1; ix <= nx; ++ix) {
      i32 p = cells(ix, iy);
      for (i32 taken = 0; p != 0 && p != kEndOfCell && taken < N; ++taken) {
        if (p < 1 || p > N) break;  // not a point of the table: a broken list
        const i32 q = p;
        p = next(q);
        if (p >= 1 && p <= N) prefetch_point(PT, LD, IX, NEXT, FL, p);
        // The start worked out ahead holds for this visit only.
        const bool early = early_for == q;
        early_for = 0;
        if (fl(q) < 0) continue;
        const f64 px = P.x(q);
        const f64 py = P.y(q);
        const bool first_of_row = row_start;
        row_start = false;
        if (first_of_row && row_hint >= 1) {
          hint = row_hint;
        } else if (nrecent > 0) {
          hint = early ? early_hint : start_piece(px, py);
        }
        const f64 dist = min_num(min_num(px - rc.x0, rc.x1 - px), min_num(py - rc.y0, rc.y1 - py));
        i32 t = 0;
        if (rc.ok && hint >= 1 && dist > margin) {
          t = packed ? pk.walk(rc, hint, px, py, NT) : walk_clear_inside(tb, rc, hint, px, py, NT);
        } else if (rc.ok && std::fabs(dist) <= margin) {
          margin = max_num(margin, std::fabs(dist) + near_hull);
        }
        // The ordered search, and a split beyond the records, run on the
        // caller's tables (until the return to the records below).
        if (packed && (t == 0 || NT + 2 > pk.cap())) {
          pk.store(T, NB, NT);
          packed = false;
          // Records left again soon after they were taken up (points on
          // edges all over a lattice) make the next return wait twice as
          // long; after five such, the insertion stays on the tables.
          if (packed_since <= NT / 16) {
            backoff *= 2;
            if (backoff > 16) first = nullptr;
          }
        }
        i32 pieces[3] = {0, 0, 0};
        f64 corners[6] = {px, py, px, py, px, py};
        bool remembered = false;
        if (t != 0) {
          hint = t;
          if (packed) {
            for (i32 k = 0; k < 3; ++k) {
              const i32 v = pk.r(t).v[k];
              corners[2 * k] = pk.x(v);
              corners[2 * k + 1] = pk.y(v);
            }
            pk.split(NT, t, q);
            ++on_records.n;
            pieces[0] = t;
            pieces[1] = NT - 1;
            pieces[2] = NT;
            // q joins the recent points now, and the next point of the cell
            // (or the first of the next cell in the row) has its start
            // worked out before q's legalisation, off the path from one
            // point to the next.
            remember(px, py, pieces, hint, corners);
            remembered = true;
            const i32 after = p != 0 && p != kEndOfCell ? p : ix < nx ? cells(ix + 1, iy) : 0;
            if (after >= 1 && after <= N) {
              early_for = after;
              early_hint = start_piece(P.x(after), P.y(after));
            }
            legalise_pieces(pk, avx2, pieces, q, px, py);
          } else if (!insert_inside(tb, NT, t, q)) {
            NT = -1;
            return;
          }
        } else if (!insert_in_search_order(tb, NT, NT0, q, fl(q), tol, hint)) {
          NT = -1;
          return;
        }
        // A point placed on the caller's tables sends the insertion there;
        // it goes back to the records once the plain path has placed enough
        // points to pay for the copy (a sixteenth of the triangles).
        if (packed) {
          ++packed_since;
        } else if (first != nullptr && ++plain_since > NT / 16 * backoff && NT + 2 <= pk.cap()) {
          packed = pk.load(T, NB, NT);
          if (!packed) first = nullptr;  // a link not returned: stay on the tables
          if (packed) ++g_record_returns;
          plain_since = 0;
          packed_since = 0;
        }
        if (first_of_row) row_hint = hint;
        if (hint >= 1 && !remembered) remember(px, py, pieces, hint, corners);
      }
    }
  }
  if (packed) pk.store_last(T, NB, NT);
}

template <bool kPairs>
[[gnu::noinline]] void insert_all_points(const f64* PT, i32 LD, i32 IX, i32 IY, i32 N, i8* FL,
                                         i32* T, i32* NB, i32& NT, i32 NTMAX, const i32* CELL,
                                         const i32* NEXT, const f64* G) {
  insert_all_points_body<kPairs>(PT, LD, IX, IY, N, FL, T, NB, NT, NTMAX, CELL, NEXT, G, false);
}

#ifdef TARVIK_RECORDS_AVX2
template <bool kPairs>
[[gnu::noinline, gnu::target("avx2")]] void insert_all_points_avx2(const f64* PT, i32 LD, i32 IX,
                                                                   i32 IY, i32 N, i8* FL, i32* T,
                                                                   i32* NB, i32& NT, i32 NTMAX,
                                                                   const i32* CELL, const i32* NEXT,
                                                                   const f64* G) {
  insert_all_points_body<kPairs>(PT, LD, IX, IY, N, FL, T, NB, NT, NTMAX, CELL, NEXT, G, true);
}
#endif

// The insertion by the build chosen.
template <bool kPairs>
void insert_all_points_chosen(const f64* PT, i32 LD, i32 IX, i32 IY, i32 N, i8* FL, i32* T, i32* NB,
                              i32& NT, i32 NTMAX, const i32* CELL, const i32* NEXT, const f64* G) {
#ifdef TARVIK_RECORDS_AVX2
  if (records_avx2()) {
    insert_all_points_avx2<kPairs>(PT, LD, IX, IY, N, FL, T, NB, NT, NTMAX, CELL, NEXT, G);
    return;
  }
#endif
  insert_all_points<kPairs>(PT, LD, IX, IY, N, FL, T, NB, NT, NTMAX, CELL, NEXT, G);
}

}  // namespace

i64 detail::insert_record_returns() { return g_record_returns; }
bool detail::allow_records_avx2(bool allowed) {
  g_records_avx2 = allowed;
  return records_avx2() || !allowed;
}
i64 detail::insert_record_points() { return g_record_points; }
i32 detail::stream_copy_back_from(i32 triangles) { return g_stream_from.exchange(triangles); }

void TIN_INSERT_ALL_POINTS(const f64* PT, i32 LD, i32 IX, i32 IY, i32 N, i8* FL, i32* T, i32* NB,
                           i32& NT, i32 NTMAX, const i32* CELL, const i32* NEXT, const f64* G) {
  if (LD == 2 && IX == 1 && IY == 2)
    insert_all_points_chosen<true>(PT, LD, IX, IY, N, FL, T, NB, NT, NTMAX, CELL, NEXT, G);
  else
    insert_all_points_chosen<false>(PT, LD, IX, IY, N, FL, T, NB, NT, NTMAX, CELL, NEXT, G);
}

void TIN_INSERT_ALL_POINTS_plain(const f64* PT, i32 LD, i32 IX, i32 IY, i32 N, i8* FL, i32* T,
                                 i32* NB, i32& NT, i32 NTMAX, const i32* CELL, const i32* NEXT,
                                 const f64* G) {
  const Vec<const f64> g(G, 12);
  const f64 tol = g(gr::kXyTol);
  const i32 nx = count_of(g(gr::kNx));
  const i32 ny = count_of(g(gr::kNy));
  const i32 NT0 = NT;
  if (ny < 1 || nx < 1 || N < 1) return;
  i64 guard_room = guard_room_for(N, NT0);
  const Tables tb{PT, LD, IX, IY, T, NB, NTMAX, &guard_room};
  const Mat<const i32> cells(CELL, nx, ny);
  const Vec<const i32> next(NEXT, N);
  const Vec<i8> fl(FL, N);
  i32 hint = 0;
  for (i32 iy = 1; iy <= ny; ++iy) {
    for (i32 ix = 1; ix <= nx; ++ix) {
      i32 p = cells(ix, iy);
      for (i32 taken = 0; p != 0 && p != kEndOfCell && taken < N; ++taken) {
        if (p < 1 || p > N) break;
        const i32 q = p;
        p = next(q);
        if (fl(q) < 0) continue;
        if (!insert_in_search_order(tb, NT, NT0, q, fl(q), tol, hint)) {
          NT = -1;
          return;
        }
      }
    }
  }
}

namespace {

// Corner points N+1 .. N+4 half a cell beyond the grid box, flagged -1, and
// the two start triangles over them. false when the table has no room.
bool start_rectangle_over_grid(f64* PT, i32 LD, i32 IX, i32 IY, i32 N, i8* FL, i32* T, i32* NB,
                               i32& NT, i32 NTMAX, const f64* G) {
  const Vec<const f64> g(G, 12);
  const i32 nx = count_of(g(gr::kNx));
  const i32 ny = count_of(g(gr::kNy));
  f64 hx = 0.5 * (g(gr::kXmax) - g(gr::kXmin)) / (nx < 1 ? 1 : nx);
  f64 hy = 0.5 * (g(gr::kYmax) - g(gr::kYmin)) / (ny < 1 ? 1 : ny);
  if (PLN_EQ_TOL(hx, 0.0, kZeroHalfCell)) hx = kMinHalfCell;
  if (PLN_EQ_TOL(hy, 0.0, kZeroHalfCell)) hy = kMinHalfCell;
  const f64 h = hx > hy ? hx : hy;
  const Mat<f64> P(PT, LD, static_cast<i64>(N) + 4);
  const Vec<i8> fl(FL, static_cast<i64>(N) + 4);
  const f64 cx[4] = {g(gr::kXmin) - h, g(gr::kXmax) + h, g(gr::kXmax) + h, g(gr::kXmin) - h};
  const f64 cy[4] = {g(gr::kYmax) + h, g(gr::kYmax) + h, g(gr::kYmin) - h, g(gr::kYmin) - h};
  for (i32 i = 0; i < 4; ++i) {
    P(IX, N + 1 + i) = cx[i];
    P(IY, N + 1 + i) = cy[i];
    fl(N + 1 + i) = kAuxFlag;
  }
  if (NTMAX < 2) {
    NT = -1;
    return false;
  }
  const Mat<i32> t3(T, 3, NTMAX);
  const Mat<i32> nb(NB, 3, NTMAX);
  t3(1, 1) = N + 1;
  t3(2, 1) = N + 2;
  t3(3, 1) = N + 4;
  nb(1, 1) = 2;
  nb(2, 1) = 0;
  nb(3, 1) = 0;
  t3(1, 2) = N + 2;
  t3(2, 2) = N + 3;
  t3(3, 2) = N + 4;
  nb(1, 2) = 0;
  nb(2, 2) = 1;
  nb(3, 2) = 0;
  NT = 2;
  return true;
}

}  // namespace

void TIN_TRIANGULATE_START(f64* PT, i32 LD, i32 IX, i32 IY, i32& N, i8* FL, i32* T, i32* NB,
                           i32& NT, i32 NTMAX, const i32* CELL, const i32* NEXT, const f64* G) {
  if (start_rectangle_over_grid(PT, LD, IX, IY, N, FL, T, NB, NT, NTMAX, G))
    TIN_INSERT_ALL_POINTS(PT, LD, IX, IY, N, FL, T, NB, NT, NTMAX, CELL, NEXT, G);
  N += 4;
}

void TIN_TRIANGULATE_NO_BOUNDARY(f64* PT, i32 LD, i32 IX, i32 IY, i32 N, i8* FL, i32* T, i32* NB,
                                 i32& NT, i32 NTMAX, const i32* CELL, const i32* NEXT,
                                 const f64* G) {
  if (!start_rectangle_over_grid(PT, LD, IX, IY, N, FL, T, NB, NT, NTMAX, G)) return;
  TIN_INSERT_ALL_POINTS(PT, LD, IX, IY, N, FL, T, NB, NT, NTMAX, CELL, NEXT, G);
  if (NT < 0) return;
  // Remove every triangle on a corner point.
  TIN_DROP_AUX_TRIANGLES(N, T, NB, NT);
}

namespace {
// Triangles passed over at once by the corner-triangle drop's scan.
constexpr i32 kDropBlock = 8;
}  // namespace

void TIN_DROP_AUX_TRIANGLES(i32 N, i32* T, i32* NB, i32& NT) {
  if (NT < 1) return;
  const Mat<i32> t3(T, 3, NT);
  const Mat<i32> nb(NB, 3, NT);
  // The vertex rows as one column: a block of kDropBlock triangles without
  // a corner is passed over by one test of all its entries (corner
  // triangles are few, along the outline). Read as one column, the block's
  // 3 * kDropBlock entries are tested in one vector pass; through the
  // two-index view the same test costs half as much again.
  const Vec<const i32> vertices(T, 3 * static_cast<i64>(NT));
  i32 j = 1;
  while (j <= NT) {
    if (j + kDropBlock - 1 <= NT) {
      const i64 k0 = 3 * (static_cast<i64>(j) - 1);
      i32 beyond = 0;
      for (i64 k = 1; k <= 3 * kDropBlock; ++k) beyond |= vertices(k0 + k) > N ? 1 : 0;
      if (beyond == 0) {
        j += kDropBlock;
        continue;
      }
    }
    if (!(t3(1, j) > N || t3(2, j) > N || t3(3, j) > N)) {
      ++j;
      continue;
    }
    const i32 L = NT;
    // The entries that name j (in its neighbours, as the links are
    // symmetric) become 0.
    for (i32 k = 1; k <= 3; ++k) {
      const i32 u = nb(k, j);
      if (u < 1 || u > NT || u == j) continue;
      for (i32 s = 1; s <= 3; ++s)
        if (nb(s, u) == j) nb(s, u) = 0;
    }
    if (L != j) {
      // The entries that name L (in L's neighbours) become j, and L moves in.
      for (i32 k = 1; k <= 3; ++k) {
        const i32 w = nb(k, L);
        if (w < 1 || w > NT || w == j || w == L) continue;
        for (i32 s = 1; s <= 3; ++s)
          if (nb(s, w) == L) nb(s, w) = j;
      }
      for (i32 k = 1; k <= 3; ++k) {
        t3(k, j) = t3(k, L);
        nb(k, j) = nb(k, L) == j ? 0 : nb(k, L);
      }
    }
    --NT;
  }
}

}  // namespace tarvik
