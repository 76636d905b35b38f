// Making ring lists usable: self-crossing test, splitting at repeated points,
// duplicate rings, boundary validation, loop removal from chains and the
// assembly of one polygon from a ring list.
#include "planar/lists/ringvalid.hpp"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <type_traits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "base/grid_index.hpp"
#include "base/scratch.hpp"
#include "planar/geometry/pip.hpp"
#include "planar/lists/ring_depth.hpp"
#include "planar/lists/rings.hpp"
#include "planar/planar.hpp"

namespace tarvik {

namespace {

// Tolerance of the crossing test between edges (single precision).
constexpr f64 kCrossTol = f32(0.001f);
// Below this many entries the pair scan of the crossing test is as quick as
// the grid.
constexpr i32 kCrossIndexMin = 64;
// The crossing test's grid of cells: cells about this many mean edge boxes
// wide, at most this many cells and filings per edge, and at most this many
// pairs looked at per edge (else the sparse grid is searched). Every run of
// edges in a cell costs its filing, its place in the sort by cell and its
// cell's proof or search, a few hundred instructions: a ring whose edges are
// long against its box (a wavy outline of a few thousand points) gets cells
// that hold long runs; most rings get the one cell per edge first.
constexpr f64 kCrossCellEdges = 24.0;
constexpr f64 kCrossCellsPerEdge = 1.0;
constexpr i64 kCrossSlotsPerEdge = 8;
constexpr i64 kCrossPairsPerEdge = 64;
// Lists whose edges' boxes overlap more than this many others each (were
// they spread evenly) are searched through the hierarchy of edge groups.
constexpr f64 kCrossTreeCrowd = 8.0;
// Cells holding more edges than this are searched by a sweep along one axis
// (a finely divided ring in a large box crowds a hundred edges and more into
// a cell, of which each meets only its neighbours along the ring).
constexpr i64 kCrossSweepMin = 8;
// A crowded cell's edges in at most this many stretches in order along the
// sweep axis are merged, not sorted.
constexpr i32 kSweepPieces = 8;
// Rounding allowance of the box tests, relative to the largest coordinate.
constexpr f64 kBoxSlack = 1e-9;
// Rounding allowance of the sure steps of the crossing test's proof, relative
// to the largest coordinate: four units in the last place.
constexpr f64 kStepSlack = 4.0 * DBL_EPSILON;
// Duplicate rings: vertex means within this distance per axis (exact) and
// areas within this fraction (single precision).
constexpr f64 kDupMeanTol = 1.0;
constexpr f64 kDupAreaFrac = f32(0.001f);
// Parts a boundary validation can hold.
constexpr i32 kValidatePartCap = 500;
// Nesting test tolerance of the validation; the point test raises it to 0.0001.
constexpr f64 kValidateNestTol = 0.0;
// Parts the polygon assembly can hold.
constexpr i32 kPolygonPartCap = 1000;
// Ends of an open ring list closer than this per axis are joined.
constexpr f64 kCloseGap = f32(0.005f);
// Point-in-ring tolerance of the inner-ring test (single precision).
constexpr f64 kInnerTol = f32(0.001f);

i32 validate_pairs[2 * kValidatePartCap];
i32 validate_depth[kValidatePartCap];
i32 polygon_pairs[2 * kPolygonPartCap];

using RepeatSearch = void (*)(const i32*, i32, i32, i32&, i32&);

// Split every part at its repeated points until none repeats one; returns the
// flag (0, 1 list full, 2 part table full) and the final part count.
i32 split_loop(i32* list, i32& count, i32 capacity, i32* pairs, i32& nparts, i32 paircap,
               RepeatSearch search) {
  i32 current = 1;
  for (;;) {
    i32 over = 0;
    LST_SPLIT_PARTS(list, count, pairs, nparts, paircap, over);
    if (over != 0) return 2;
    const Mat<const i32> pr(pairs, 2, paircap);
    bool split = false;
    for (i32 p = current; p <= nparts; ++p) {
      i32 i = 0, j = 0;
      search(list, pr(1, p), pr(2, p), i, j);
      if (i <= 0) continue;
      i32 full = 0;
      RING_SPLIT_AT_REPEAT(list, count, capacity, i, j, full);
      if (full != 0) return 1;
      current = p;
      split = true;
      break;
    }
    if (!split) return 0;
  }
}

bool part_closed(const i32* list, i32 first, i32 last) {
  const Vec<const i32> l(list, last);
  return last >= first && first >= 1 && l(first) == l(last);
}

using u32 = std::uint32_t;
using u64 = std::uint64_t;

// Below this many entries the loop and repeat searches stay plain: the
// indexed ones would spend more on their set-up.
constexpr i32 kIndexedListMin = 32;

// next[p] = the next position after p holding the same value as v[p], 0 when
// none (p = 1..n; v and next 1-based). False when the sort keys cannot be had.
bool next_occurrences(const i32* v, i32 n, i32* next) {
  if (n < 1) return true;
  i32 lo = v[1], hi = v[1];
  for (i32 p = 2; p <= n; ++p) {
    lo = v[p] < lo ? v[p] : lo;
    hi = v[p] > hi ? v[p] : hi;
  }
  // Values within a few times the list's length of each other (point
  // numbers, as a rule): the last position of each value, scanned backwards.
  const i64 range = static_cast<i64>(hi) - lo + 1;
  if (range <= 4 * static_cast<i64>(n) + 64) {
    Scratch<i32> last(range);
    if (last.ok()) {
      i32* t = last.data();
      for (i64 k = 0; k < range; ++k) t[k] = 0;
      for (i32 p = n; p >= 1; --p) {
        i32& slot = t[static_cast<i64>(v[p]) - lo];
        next[p] = slot;
        slot = p;
      }
      return true;
    }
  }
  Scratch<u64> keys(n);
  if (!keys.ok()) return false;
  for (i32 p = 1; p <= n; ++p) {
    // Value first (offset so that the order of the unsigned keys is that of
    // the signed values), then position.
    const u64 hi = static_cast<u64>(static_cast<u32>(v[p]) ^ 0x80000000u);
    keys[p - 1] = (hi << 32) | static_cast<u32>(p);
  }
  std::sort(keys.data(), keys.data() + n);
  for (i32 k = 0; k < n; ++k) {
    const i32 p = static_cast<i32>(keys[k] & 0xffffffffu);
    const bool same = k + 1 < n && (keys[k] >> 32) == (keys[k + 1] >> 32);
    next[p] = same ? static_cast<i32>(keys[k + 1] & 0xffffffffu) : 0;
  }
  return true;
}

// What the repeated search-and-split of split_loop does, in one pass: 0 done
// (list, count, pairs and nparts written as split_loop leaves them), or -1
// when the plain loop must run (storage not to be had, or the splits would
// fill the list or the part table, whose failure states the plain loop
// leaves). Nothing is written on -1.
//
// A part is searched from its first entry for the first entry that comes
// again before the part's last; the loop up to that repeat leaves the part
// (the entry stays once) and becomes a new part at the end of the list, and
// the search goes on in the same part at the same entry, because no earlier
// entry repeats within what is left. Each part is therefore one scan over an
// entry followed by a stretch of the original list; with the next occurrence
// of every value known, the whole splitting is linear.
i32 split_all_indexed(i32* list, i32& count, i32 capacity, i32* pairs, i32& nparts, i32 paircap,
                      bool skip_negative) {
  const i32 n = count;
  Scratch<i32> orig(static_cast<i64>(n) + 2), next(static_cast<i64>(n) + 2),
      cut_end(static_cast<i64>(n) + 2);
  if (!orig.ok() || !next.ok() || !cut_end.ok()) return -1;
  i32* o = orig.data();  // 1-based copies
  const Vec<i32> l(list, n);
  for (i32 p = 1; p <= n; ++p) o[p] = l(p);
  if (!next_occurrences(o, n, next.data())) return -1;
  const i32* nx = next.data();
  i32* ce = cut_end.data();
  for (i32 p = 0; p <= n + 1; ++p) ce[p] = 0;

  // The parts to search: the original ones (head = the part's first entry)
  // and the loops split off, in the order the plain loop meets them. A part
  // is its head value followed by the original positions r0..e.
  struct Part {
    i32 head;
    i32 r0;
    i32 e;
    bool loop;
  };
  // Parts never outnumber the entries plus the loops, each loop taking an
  // entry of its own part.
  Scratch<Part> queue(2 * static_cast<i64>(n) + 2);
  if (!queue.ok()) return -1;
  Part* qu = queue.data();
  i64 nq = 0;
  i32 originals = 0;
  for (i32 p = 1; p <= n;) {
    if (o[p] == 0) {
      ++p;
      continue;
    }
    i32 e = p;
    while (e < n && o[e + 1] != 0) ++e;
    qu[nq++] = Part{o[p], p + 1, e, false};
    ++originals;
    p = e + 1;
  }
  i64 splits = 0;
  for (i64 k = 0; k < nq; ++k) {
    const Part part = qu[k];
    i32 x = part.head;
    i32 r = part.r0;  // o[r - 1] holds x
    // The scanned entry needs two entries after it; the repeat lies before
    // the part's last entry.
    while (r <= part.e - 1) {
      const i32 q = nx[r - 1];
      if ((!skip_negative || x >= 0) && q != 0 && q <= part.e - 1) {
        ce[r] = q;
        qu[nq++] = Part{x, r, q, true};
        ++splits;
        r = q + 1;
        continue;
      }
      x = o[r];
      ++r;
    }
  }
  const i64 total = static_cast<i64>(n) + 2 * splits;
  if (total > capacity) return -1;

  // The list: the original layout with the loops cut out of their parts,
  // then each loop behind a 0, in the order of splitting.
  Scratch<i32> out(total + 1);
  if (!out.ok()) return -1;
  i32* w = out.data();
  i64 m = 0;
  auto emit_part = [&](const Part& part) {
    w[++m] = part.head;
    i32 p = part.r0;
    // A loop's own range starts where its parent's cut does.
    if (part.loop && p <= part.e) w[++m] = o[p++];
    while (p <= part.e) {
      if (ce[p] != 0) {
        p = ce[p] + 1;
      } else {
        w[++m] = o[p++];
      }
    }
  };
  i64 k = 0;
  for (i32 p = 1; p <= n;) {
    if (o[p] == 0) {
      w[++m] = 0;
      ++p;
      continue;
    }
    emit_part(qu[k]);
    p = qu[k].e + 1;
    ++k;
  }
  for (; k < nq; ++k) {
    w[++m] = 0;
    emit_part(qu[k]);
  }
  // The part table of the result must fit, as every intermediate one does.
  i32 parts_needed = 0;
  for (i64 p = 1; p <= m; ++p)
    if (w[p] == 0 || p == m) ++parts_needed;
  if (parts_needed > paircap) return -1;

  const Vec<i32> lw(list, static_cast<i32>(m));
  for (i64 p = 1; p <= m; ++p) lw(static_cast<i32>(p)) = w[p];
  count = static_cast<i32>(m);
  i32 flag = 0;
  LST_SPLIT_PARTS(list, count, pairs, nparts, paircap, flag);
  return flag == 0 ? 0 : -1;
}

}  // namespace

void RING_SELF_CROSS_plain(const f64* P, i32 n, i32 ix, i32 iy, const i32* list, i32 count,
                           i32& flag) {
  flag = 0;
  if (count < 3) return;
  const Vec<const i32> l(list, count);
  const PointView<const f64> p(P, n, ix, iy);
  for (i32 i = 1; i <= count - 2; ++i) {
    const i32 a = l(i);
    const i32 b = l(i + 1);
    if (a == 0 || b == 0) continue;
    const f64 xa = p.x(std::abs(a)), ya = p.y(std::abs(a));
    const f64 xb = p.x(std::abs(b)), yb = p.y(std::abs(b));
    f64 k1 = 0.0, b1 = 0.0;
    PLN_LINE_KB(xa, ya, xb, yb, k1, b1);
    for (i32 j = i + 1; j <= count - 1; ++j) {
      const i32 c = l(j);
      const i32 d = l(j + 1);
      // Edges that share a point number are never tested.
      if (c == 0 || d == 0 || c == a || c == b || d == a || d == b) continue;
      const f64 xc = p.x(std::abs(c)), yc = p.y(std::abs(c));
      const f64 xd = p.x(std::abs(d)), yd = p.y(std::abs(d));
      f64 k2 = 0.0, b2 = 0.0;
      PLN_LINE_KB(xc, yc, xd, yd, k2, b2);
      i32 code = 0;
      f64 x = 0.0, y = 0.0;
      OVL_SEG_SEG(xa, ya, xb, yb, k1, b1, xc, yc, xd, yd, k2, b2, kCrossTol, code, x, y);
      if (code == 10) {
        flag = 1;
        return;
      }
    }
  }
}

namespace {

// Two doubles or two 64-bit lanes side by side (GCC's vector extension).
using F64x2 = f64 __attribute__((vector_size(16)));

// The sign bits of a two-lane comparison (lane 0 in bit 0).
template <class Mask>
inline i32 lane_bits(Mask m) {
#if defined(__SSE2__)
  return _mm_movemask_pd(reinterpret_cast<__m128d>(m));
#else
  return static_cast<i32>((m[0] != 0 ? 1 : 0) | (m[1] != 0 ? 2 : 0));
#endif
}
using I64x2 = i64 __attribute__((vector_size(16)));

// The sign bits of two two-lane comparisons: lo's in bits 0 and 1, hi's in
// bits 2 and 3 (lane 0 first), as lane_bits(lo) | lane_bits(hi) << 2. The
// lanes' upper halves (each lane's mask is all ones or all zeros) are
// gathered into one register and their signs read at once.
template <class Mask>
inline i32 lane_bits_2(Mask lo, Mask hi) {
#if defined(__SSE2__)
  return _mm_movemask_ps(_mm_shuffle_ps(reinterpret_cast<__m128>(lo), reinterpret_cast<__m128>(hi),
                                        _MM_SHUFFLE(3, 1, 3, 1)));
#else
  return lane_bits(lo) | (lane_bits(hi) << 2);
#endif
}

// a < b ? a : b and a > b ? a : b in each lane (one minpd or maxpd: the
// compiler forms a blend where one comparison serves both).
inline F64x2 min_of(F64x2 a, F64x2 b) {
#if defined(__SSE2__)
  return reinterpret_cast<F64x2>(
      _mm_min_pd(reinterpret_cast<__m128d>(a), reinterpret_cast<__m128d>(b)));
#else
  return a < b ? a : b;
#endif
}
inline F64x2 max_of(F64x2 a, F64x2 b) {
#if defined(__SSE2__)
  return reinterpret_cast<F64x2>(
      _mm_max_pd(reinterpret_cast<__m128d>(a), reinterpret_cast<__m128d>(b)));
#else
  return a > b ? a : b;
#endif
}

// The crossing test through a hierarchy of groups of edges, for lists whose
// edges crowd each other's boxes without coming near each other: a comb of
// long thin spikes side by side, whose every spike's box overlaps those of a
// few hundredths of the ring, hands a grid of boxes that many pairs per edge
// though none comes within the reach. The edges are halved across the longer
// side of their midpoints' box down to groups of kTreeLeaf; each group keeps
// the box of its ends, a box turned to its edges' mean direction and its
// latest edge. Each edge j then looks for the later edges i > j (the earlier
// one is the segment meet's first segment, as in the pair scan), passing
// over a group when
// - none of its edges comes after j;
// - j's two ends lie beyond its box grown by twice the tolerance (the box
//   rejection of the meet, for every edge of the group: a rounded v - g
//   never grows as v falls);
// - it lies wholly on one side of j's line farther than the meet's side
//   test can reach: both ends of each of its edges then get the same side,
//   left or right, and the meet answers "apart" at once.
// Pairs not passed over go to the meet, so the answer is the pair scan's.
constexpr i32 kTreeLeaf = 8;
// Room the side test leaves beyond its tolerance and the point-on-segment
// square (twice the tolerance): the axis-parallel clip's 1e-6 and the
// rounding of the side test's line at national-grid coordinates, with room
// to spare.
constexpr f64 kTreeSideRoom = 1e-5;
constexpr f64 kTreeRoundRel = 64.0 * DBL_EPSILON;

struct TreeNode {
  f64 x0, x1, y0, y1;        // the box of the group's ends
  f64 c, s;                  // the mean direction of its edges (unit)
  f64 u0, u1, v0, v1;        // its ends about the origin o, along (c, s) and across
  i32 last;                  // its latest edge
};

// 1 a crossing, 0 none, -1 when the work storage cannot be had. `crosses`
// (j, i) is the pair scan's test of edges j < i.
template <bool kPairs, class Crosses>
i32 tree_cross(const f64* P, i32 n, i32 ix, i32 iy, const i32* list, i32 count, i32 nedges,
               f64 xmin, f64 ymin, f64 xmax, f64 ymax, f64 amax, const Crosses& crosses) {
  const Vec<const i32> l(list, count);
  const PointView<const f64> p = layout_view<kPairs>(P, n, ix, iy);
  struct Item {
    f64 mx, my;
    i32 e;
  };
  Scratch<Item> items(nedges);
  i32 depth = 0;
  while ((static_cast<i64>(nedges) >> depth) > kTreeLeaf) ++depth;
  const i64 nodes = (i64{2} << (depth + 1));
  Scratch<TreeNode> tree(nodes);
  if (!items.ok() || !tree.ok()) return -1;
  Item* it = items.data();
  i32 m = 0;
  for (i32 e = 1; e <= count - 1; ++e) {
    if (l(e) == 0 || l(e + 1) == 0) continue;
    const i32 a = std::abs(l(e)), b = std::abs(l(e + 1));
    if (m >= nedges) return -1;
    it[m++] = Item{0.5 * (p.x(a) + p.x(b)), 0.5 * (p.y(a) + p.y(b)), e};
  }
  if (m != nedges) return -1;
  // Turned boxes are worked about the list's lower left corner: their
  // numbers then carry the list's extent, not the coordinates' size.
  const f64 ox = xmin, oy = ymin;
  const f64 ext = std::fmax(xmax - xmin, ymax - ymin);
  TreeNode* tn = tree.data();
  auto fill = [&](TreeNode& nd, i32 lo, i32 hi) {
    f64 x0 = HUGE_VAL, x1 = -HUGE_VAL, y0 = HUGE_VAL, y1 = -HUGE_VAL;
    f64 sx = 0.0, sy = 0.0, rx = 0.0, ry = 0.0;
    i32 last = 0;
    for (i32 k = lo; k < hi; ++k) {
      const i32 e = it[k].e;
      const i32 a = std::abs(l(e)), b = std::abs(l(e + 1));
      const f64 xa = p.x(a), ya = p.y(a), xb = p.x(b), yb = p.y(b);
      // (The points are finite: plain comparisons.)
      x0 = xa < x0 ? xa : x0;
      x0 = xb < x0 ? xb : x0;
      x1 = xa > x1 ? xa : x1;
      x1 = xb > x1 ? xb : x1;
      y0 = ya < y0 ? ya : y0;
      y0 = yb < y0 ? yb : y0;
      y1 = ya > y1 ? ya : y1;
      y1 = yb > y1 ? yb : y1;
      // Directions summed the way of the first (a spike's two sides run
      // opposite ways along nearly one line).
      f64 dx = xb - xa, dy = yb - ya;
      if (k == lo) {
        rx = dx;
        ry = dy;
      }
      if (dx * rx + dy * ry < 0.0) {
        dx = -dx;
        dy = -dy;
      }
      sx += dx;
      sy += dy;
      last = e > last ? e : last;
    }
    nd.x0 = x0;
    nd.x1 = x1;
    nd.y0 = y0;
    nd.y1 = y1;
    nd.last = last;
    const f64 len = std::hypot(sx, sy);
    nd.c = 1.0;
    nd.s = 0.0;
    if (len > 0.0 && std::isfinite(len)) {
      nd.c = sx / len;
      nd.s = sy / len;
    }
    f64 u0 = HUGE_VAL, u1 = -HUGE_VAL, v0 = HUGE_VAL, v1 = -HUGE_VAL;
    for (i32 k = lo; k < hi; ++k) {
      const i32 e = it[k].e;
      for (i32 t = 0; t < 2; ++t) {
        const i32 v = std::abs(l(e + t));
        const f64 qx = p.x(v) - ox, qy = p.y(v) - oy;
        const f64 u = nd.c * qx + nd.s * qy, w = nd.c * qy - nd.s * qx;
        u0 = u < u0 ? u : u0;
        u1 = u > u1 ? u : u1;
        v0 = w < v0 ? w : v0;
        v1 = w > v1 ? w : v1;
      }
    }
    nd.u0 = u0;
    nd.u1 = u1;
    nd.v0 = v0;
    nd.v1 = v1;
  };
  // Groups by halving, node k's halves at 2k + 1 and 2k + 2.
  auto build = [&](auto&& self, i64 k, i32 lo, i32 hi) -> void {
    if (hi - lo > kTreeLeaf) {
      f64 x0 = HUGE_VAL, x1 = -HUGE_VAL, y0 = HUGE_VAL, y1 = -HUGE_VAL;
      for (i32 t = lo; t < hi; ++t) {
        x0 = it[t].mx < x0 ? it[t].mx : x0;
        x1 = it[t].mx > x1 ? it[t].mx : x1;
        y0 = it[t].my < y0 ? it[t].my : y0;
        y1 = it[t].my > y1 ? it[t].my : y1;
      }
      const i32 mid = lo + (hi - lo) / 2;
      if (x1 - x0 >= y1 - y0)
        std::nth_element(it + lo, it + mid, it + hi,
                         [](const Item& a, const Item& b) { return a.mx < b.mx; });
      else
        std::nth_element(it + lo, it + mid, it + hi,
                         [](const Item& a, const Item& b) { return a.my < b.my; });
      self(self, 2 * k + 1, lo, mid);
      self(self, 2 * k + 2, mid, hi);
    }
    fill(tn[k], lo, hi);
  };
  build(build, 0, 0, m);

  const f64 g = 2.0 * kCrossTol;
  // Beyond `reach` from j's line (in the meet's own terms, below) a point
  // gets the side test's answer left or right, never "on".
  const f64 reach = kCrossTol + 2.0 * kCrossTol + kTreeSideRoom + kTreeRoundRel * (1.0 + amax);
  struct Frame {
    i64 k;
    i32 lo, hi;
  };
  Frame stack[2 * 64 + 4];
  for (i32 j = 1; j <= count - 1; ++j) {
    if (l(j) == 0 || l(j + 1) == 0) continue;
    const i32 a = std::abs(l(j)), b = std::abs(l(j + 1));
    const f64 xa = p.x(a), ya = p.y(a), xb = p.x(b), yb = p.y(b);
    const f64 exlo = xa < xb ? xa : xb, exhi = xa < xb ? xb : xa;
    const f64 eylo = ya < yb ? ya : yb, eyhi = ya < yb ? yb : ya;
    // The side test takes the line as vertical, its side from x alone, when
    // the ends' x are within the tolerance; otherwise as y = k x + b.
    const bool vertical = xa == xb || PLN_EQ_TOL(xa, xb, kCrossTol) != 0;
    // Otherwise the distance across the line, about o.
    const f64 ax = xa - ox, ay = ya - oy, dx = (xb - ox) - ax, dy = (yb - oy) - ay;
    const f64 len = std::hypot(dx, dy);
    const f64 nx = -dy / len, ny = dx / len;
    const f64 gamma = nx * ax + ny * ay;
    const f64 room = reach + kTreeRoundRel * (1.0 + ext) * (3.0 + ext / len);
    i32 top = 0;
    stack[top++] = Frame{0, 0, m};
    while (top > 0) {
      const Frame f = stack[--top];
      const TreeNode& nd = tn[f.k];
      if (nd.last <= j) continue;
      if (exhi < nd.x0 - g || exlo > nd.x1 + g || eyhi < nd.y0 - g || eylo > nd.y1 + g)
        continue;
      if (vertical) {
        if (nd.x0 - xa > reach || xa - nd.x1 > reach) continue;
      } else {
        const f64 al = nx * nd.c + ny * nd.s, be = ny * nd.c - nx * nd.s;
        const f64 dlo = al * (al >= 0.0 ? nd.u0 : nd.u1) + be * (be >= 0.0 ? nd.v0 : nd.v1) - gamma;
        const f64 dhi = al * (al >= 0.0 ? nd.u1 : nd.u0) + be * (be >= 0.0 ? nd.v1 : nd.v0) - gamma;
        if (dlo > room || dhi < -room) continue;
      }
      if (f.hi - f.lo > kTreeLeaf) {
        const i32 mid = f.lo + (f.hi - f.lo) / 2;
        stack[top++] = Frame{2 * f.k + 2, mid, f.hi};
        stack[top++] = Frame{2 * f.k + 1, f.lo, mid};
        continue;
      }
      // An edge whose two ends lie on one side of j's line beyond the reach
      // is apart as a group of one.
      for (i32 t = f.lo; t < f.hi; ++t) {
        const i32 e = it[t].e;
        if (e <= j) continue;
        const i32 c = std::abs(l(e)), d = std::abs(l(e + 1));
        const f64 xc = p.x(c), yc = p.y(c), xd = p.x(d), yd = p.y(d);
        if (vertical) {
          if ((xc - xa > reach && xd - xa > reach) || (xa - xc > reach && xa - xd > reach))
            continue;
        } else {
          const f64 dc = nx * (xc - ox) + ny * (yc - oy) - gamma;
          const f64 dd = nx * (xd - ox) + ny * (yd - oy) - gamma;
          if ((dc > room && dd > room) || (dc < -room && dd < -room)) continue;
        }
        if (crosses(j, e)) return 1;
      }
    }
  }
  return 0;
}

// The crossing test by chains: a list is cut into stretches of consecutive
// edges whose points all step one way along x or along y (up or down) by more
// than twice the tolerance, each step sure in the rounding of the meet's own
// box test (t < fl(t' - g), or t > fl(t' + g) downwards, checked as written).
// Within such a chain no two edges meet the box rejection: for edges j < i - 1
// of a chain stepping up, both ends of j lie below fl(x_i - g) (the step after
// j + 1 already clears it, and a rounded x - g never falls as x grows), and
// consecutive edges share a point. Only pairs of edges of two chains are
// then left, and only where the chains' boxes come within the reach of each
// other. Each chain keeps the boxes of its edges in blocks of kChainBlock
// along the list; along the chain's own axis the blocks follow each other in
// order, so two chains are walked block against block from both ends of their
// common stretch, and only blocks whose boxes come within the reach have
// their edges tested (the earlier edge first, as the pair scan tests them).
// A wavy outline is a few hundred such chains (the flanks of its waves),
// each lying apart from all but its neighbours: the walk then costs a few
// steps an edge, where the grid files, sorts and sweeps every edge.
#if defined(TARVIK_FUZZ_SMALL_THRESHOLDS) && TARVIK_FUZZ_SMALL_THRESHOLDS
constexpr i32 kChainBlock = 2;
constexpr i32 kChainSuper = 2;
constexpr i32 kChainMeanEdges = 2;
constexpr i32 kChainProbeSlack = 4;
#else
constexpr i32 kChainBlock = 8;
// Blocks in a run whose box the walk looks at first.
constexpr i32 kChainSuper = 8;
// Lists cut into chains of fewer edges than this on average take the grid;
// the cut gives up as soon as the chains so far outnumber the entries
// passed over this many times, and this many more (a zigzag gives up within
// a few dozen edges).
constexpr i32 kChainMeanEdges = 8;
constexpr i32 kChainProbeSlack = 32;
#endif
// Block pairs and edge pairs looked at, per edge, before the walk gives up
// (rings winding round each other many times: the grid then searches).
constexpr i64 kChainWorkPerEdge = 24;
// Longer lists take the grid unless they wind to and fro (below): their
// edges are short against its cells, most cells hold one stretch stepping
// apart and are passed over, while the chains cost their cut of every edge
// (smooth outlines: the grid quicker beyond about 40,000 edges).
constexpr i32 kChainEdgesMax = 32768;
// Lists whose edges' box sides sum to this many times the half perimeter of
// their box (a wavy outline: 9, a smooth one: 1.4) take the chains at every
// length: the grid's cells then hold several stretches each, searched.
constexpr f64 kChainWinding = 4.0;
// Where a longer list is cut into chains in the first pass, it is looked at
// every this many entries: the cut goes on only while its sides sum so far to
// at least a quarter of kChainWinding times the half perimeter of their box
// (a smooth outline: about 0.75 at every look but the last, a wavy one: 1.4
// at the first look and more at each later one).
constexpr i32 kChainLookAt = 1024;

struct ChainBox {
  f64 x0, x1, y0, y1;
};

struct Chain {
  ChainBox box;  // the box of its points
  i32 first;     // its first edge (the list position of its start)
  i32 last;      // its last edge
  i32 block;     // its first block's place among the blocks
  i32 super;     // its first run of blocks' place among the runs
  i32 ways;      // the ways every step takes: bits x up, y up, x down, y down
  i32 axis;      // 0 its points step along x, 1 along y (the first of its ways)
  bool up;       // ascending along that axis in list order
};

// Writes the chain first..last whose blocks are bl[chain_block..nb): its box
// is the union of theirs, its axis and direction those of the first of its
// ways. Both cuts of the chains close their chains through it.
inline void fill_chain(Chain& c, const ChainBox* bl, i64 chain_block, i64 nb, i32 first, i32 last,
                       i32 ways) {
  ChainBox b = bl[chain_block];
  for (i64 t = chain_block + 1; t < nb; ++t) {
    const ChainBox& o = bl[t];
    b.x0 = o.x0 < b.x0 ? o.x0 : b.x0;
    b.x1 = o.x1 > b.x1 ? o.x1 : b.x1;
    b.y0 = o.y0 < b.y0 ? o.y0 : b.y0;
    b.y1 = o.y1 > b.y1 ? o.y1 : b.y1;
  }
  c.box = b;
  c.first = first;
  c.last = last;
  c.block = static_cast<i32>(chain_block);
  c.ways = ways;
  c.axis = (ways & 5) != 0 ? 0 : (ways & 10) != 0 ? 1 : 0;
  c.up = (ways & 5) != 0 ? (ways & 1) != 0 : (ways & 10) != 0 ? (ways & 2) != 0 : true;
}

// The cut of chains_cross: the chains of the list's parts into ch, their
// blocks' boxes into bl (nc chains, nb blocks); false when the cut gives up
// (more than max_chains chains, more than max_blocks blocks, or with `probe`
// too many chains for the entries passed over). A function of its own, the
// list, the points and the counts its locals: no write of the pass can then
// be taken to change them, and the view's constant rows stay constants.
template <bool kPairs>
bool cut_chains(const f64* P, i32 n, i32 ix, i32 iy, const i32* list, i32 count, f64 g,
                i64 max_chains, i64 max_blocks, bool probe, Chain* ch, ChainBox* bl, i64& nc_out,
                i64& nb_out) {
  const Vec<const i32> l(list, count);
  const PointView<const f64> p = layout_view<kPairs>(P, n, ix, iy);
  i64 nc = 0, nb = 0;
  {
    const F64x2 gv = {g, g};
    auto point = [&](i32 v) {
      const i32 a = std::abs(v);
      return F64x2{p.x(a), p.y(a)};
    };
    auto box_of = [](F64x2 lo, F64x2 hi) { return ChainBox{lo[0], hi[0], lo[1], hi[1]}; };
    for (i32 i = 1; i <= count - 1;) {
      if (l(i) == 0 || l(i + 1) == 0) {
        ++i;
        continue;
      }
      // A part's edges from i on, cut into chains; each chain's blocks of
      // edges as they fill. The ways of a step, as bits: x up, y up, x down,
      // y down (the signs of the two lanes' comparisons).
      F64x2 qp = point(l(i));
      F64x2 blo = qp, bhi = qp;
      i32 first = i, ways = 0, in_block = 0;
      i64 chain_block = nb;
      // The chain first..last, its blocks from chain_block on written; its
      // box is theirs.
      auto close = [&](i32 last) {
        if (nc >= max_chains || (probe && nc > last / kChainMeanEdges + kChainProbeSlack))
          return false;
        fill_chain(ch[nc++], bl, chain_block, nb, first, last, ways);
        return true;
      };
      for (; i <= count - 1; ++i) {
        const i32 e = l(i + 1);
        if (e == 0) break;
        const F64x2 q = point(e);
        const i32 w = lane_bits_2(qp < q - gv, qp > q + gv);
        if ((ways & w) == 0 && i > first) {
          // The chain ends with the edge before: its last block too.
          if (nb >= max_blocks) return false;
          bl[nb++] = box_of(blo, bhi);
          if (!close(i - 1)) return false;
          first = i;
          chain_block = nb;
          ways = w;
          blo = qp < q ? qp : q;
          bhi = qp > q ? qp : q;
          in_block = 1;
        } else {
          ways = i == first ? w : (ways & w);
          if (in_block == kChainBlock) {
            if (nb >= max_blocks) return false;
            bl[nb++] = box_of(blo, bhi);
            blo = qp;
            bhi = qp;
            in_block = 0;
          }
          blo = blo < q ? blo : q;
          bhi = bhi > q ? bhi : q;
          ++in_block;
        }
        qp = q;
      }
      if (nb >= max_blocks) return false;
      bl[nb++] = box_of(blo, bhi);
      if (!close(i - 1)) return false;
    }
  }
  nc_out = nc;
  nb_out = nb;
  return true;
}

// A cut of chains_cross made beforehand, by the first pass of self_cross_as:
// its chains and their blocks (the storage the pass was given).
struct ChainCut {
  Chain* ch = nullptr;
  ChainBox* bl = nullptr;
  i64 nc = 0, nb = 0;
};

// What the first pass of self_cross_as finds: the box of the points (lane 0
// x, lane 1 y), whether they are all finite (both lanes of `finite` +0), the
// edges, the sum of their box sides and the area sum of a list of one part
// (`whole`).
struct PassSums {
  F64x2 lo, hi, finite;
  f64 side_sum, asum;
  i32 nedges;
  bool whole;
};

// The storage of a cut made in the first pass, and what the pass tells of it:
// `ok` false when the cut gave up (as cut_chains with `probe` would, or out of
// its room, which is cut_chains' most for any number of edges the list can
// hold), or left off early on a long list whose sides sum so far to less
// than the half perimeter of their box (a smooth outline, which the grid
// searches: the cut would be work for nothing; see kChainLookAt).
struct PassCut {
  Chain* ch;
  ChainBox* bl;
  i64 room_chains, room_blocks;
  i64 check_at;  // the entry at which a long list is looked at next (INT64_MAX: never)
  i64 nc = 0, nb = 0;
  bool ok = true;
};

// The first pass of self_cross_as over the points; with kCut, the cut of
// cut_chains (with `probe`) made in the same pass: the same chains and blocks
// (each edge's step and its block boxes formed as cut_chains forms them),
// every point read once. A function of its own, the list, the points and the
// counts its locals.
template <bool kPairs, bool kCut>
PassSums first_pass(const f64* P, i32 n, i32 ix, i32 iy, const i32* list, i32 count, PassCut* cut) {
  const Vec<const i32> l(list, count);
  const PointView<const f64> p = layout_view<kPairs>(P, n, ix, iy);
  // Each lane stays +0 while every coordinate of its axis is finite
  // ((0 + v) - v is +0 exactly for a finite v) and turns NaN at the first
  // that is not (inf - inf, or a NaN), for good: such a list goes the
  // plain way, told after the pass (which writes nothing but its locals and
  // the cut's storage; the values it forms from a coordinate not finite are
  // then not used).
  F64x2 finite = {0.0, 0.0};
  F64x2 lo = {HUGE_VAL, HUGE_VAL}, hi = {-HUGE_VAL, -HUGE_VAL};
  const I64x2 magnitude = {INT64_MAX, INT64_MAX};  // all bits but the sign
  f64 side_sum = 0.0;
  i32 nedges = 0;
  // A point's coordinates in the bounds (the bound first: its register
  // then takes the minimum or maximum in place, with no copy in and out.
  // Of two equal coordinates either is the same number, only a zero's sign
  // could differ: no later step sees it).
  auto take = [&](F64x2 q) {
    finite = (finite + q) - q;
    lo = lo < q ? lo : q;
    hi = hi > q ? hi : q;
  };
  // While the cut goes on, the points go into the bounds with the box of
  // their block when it is closed; each is still tested finite. The bounds
  // are those point by point, a zero's sign included: of equal coordinates
  // each keeps the later point's, and a block's points follow those in the
  // bounds before it (but its first, the last block's last).
  auto take_block = [&](F64x2 blo, F64x2 bhi) {
    lo = lo < blo ? lo : blo;
    hi = hi > bhi ? hi : bhi;
  };
  auto point = [&](i32 v) {
    const i32 a = std::abs(v);
    return F64x2{p.x(a), p.y(a)};
  };
  // The area's sum (area_by_runs in rings.cpp): heights over the first
  // point's y, each edge (a, b) adding (xa - xb) (ya + yb) in list order.
  f64 asum = 0.0, y0 = 0.0;
  bool whole = false;
  // The cut's state: its chains and blocks so far, and whether it goes on.
  i64 nc = 0, nb = 0;
  bool cutting = kCut;
  const F64x2 gv = {2.0 * kCrossTol, 2.0 * kCrossTol};
  // The ways of the step from a to b, as bits: x up, y up, x down, y down.
  auto ways_of = [&](F64x2 a, F64x2 b) {
    return lane_bits_2(a < b - gv, a > b + gv);
  };
  auto box_of = [](F64x2 blo, F64x2 bhi) { return ChainBox{blo[0], bhi[0], blo[1], bhi[1]}; };
  // A block written, a chain closed (its blocks from chain_block on, edges
  // first..last, its steps' ways), as cut_chains writes them; false when the
  // cut gives up there. Every block closed goes into the bounds, written or
  // not.
  auto put_block = [&](F64x2 blo, F64x2 bhi) {
    take_block(blo, bhi);
    if (nb >= cut->room_blocks) return false;
    cut->bl[nb++] = box_of(blo, bhi);
    return true;
  };
  auto close = [&](i32 first, i32 last, i64 chain_block, i32 ways) {
    if (nc >= cut->room_chains || nc > last / kChainMeanEdges + kChainProbeSlack) return false;
    fill_chain(cut->ch[nc++], cut->bl, chain_block, nb, first, last, ways);
    return true;
  };
  for (i32 i = 1; i <= count;) {
    if (l(i) == 0) {
      ++i;
      continue;
    }
    // A part: its first point, then each point after it ends an edge.
    const i32 first = i;
    F64x2 qp = point(l(i));
    take(qp);
    if (first == 1) y0 = qp[1];
    f64 hp = qp[1] - y0;  // the height of the edge's start
    // The sums of the edge from qp to q; q becomes qp. With `bounds` false
    // q is only tested finite: it lies in the box of the cut's block.
    auto add = [&](F64x2 q, auto bounds) {
      if constexpr (decltype(bounds)::value)
        take(q);
      else
        finite = (finite + q) - q;
      // |x - xp| and |y - yp| (fabs: the sign bit cleared), and the sides
      // are numbers: max_num's value.
      const F64x2 d = reinterpret_cast<F64x2>(reinterpret_cast<I64x2>(q - qp) & magnitude);
      side_sum += max_num_of_number(d[0], d[1]);
      const f64 h = q[1] - y0;
      asum = asum + (qp[0] - q[0]) * (hp + h);
      hp = h;
      qp = q;
    };
    ++i;
    if constexpr (kCut) {
      if (cutting && i <= count && l(i) != 0) {
        // The part's edges cut into chains, edge t running from entry t to
        // t + 1: the first edge (first) starts a chain and its first block.
        F64x2 q = point(l(i));
        i32 ways = ways_of(qp, q);
        F64x2 blo = qp < q ? qp : q, bhi = qp > q ? qp : q;
        i32 in_block = 1, cfirst = first;
        i64 chain_block = nb;
        add(q, std::false_type{});
        for (++i; i <= count; ++i) {
          const i32 e = l(i);
          if (e == 0) break;
          q = point(e);
          const i32 w = ways_of(qp, q);
          if ((ways & w) == 0) [[unlikely]] {
            // The chain ends with the edge before (i - 2): its last block too.
            if (!put_block(blo, bhi) || !close(cfirst, i - 2, chain_block, ways)) {
              cutting = false;
              break;
            }
            cfirst = i - 1;
            chain_block = nb;
            ways = w;
            blo = qp < q ? qp : q;
            bhi = qp > q ? qp : q;
            in_block = 1;
          } else {
            ways &= w;
            if (in_block == kChainBlock) [[unlikely]] {
              if (!put_block(blo, bhi)) {
                cutting = false;
                break;
              }
              // A long list looked at every kChainLookAt entries.
              if (i >= cut->check_at) {
                cut->check_at += kChainLookAt;
                if (!(side_sum >= 0.25 * kChainWinding * ((hi[0] - lo[0]) + (hi[1] - lo[1])))) {
                  cutting = false;
                  break;
                }
              }
              blo = qp;
              bhi = qp;
              in_block = 0;
            }
            blo = blo < q ? blo : q;
            bhi = bhi > q ? bhi : q;
            ++in_block;
          }
          add(q, std::false_type{});
        }
        if (!cutting) {
          // Given up at the point q of entry i (in no block): its edge's
          // sums, then the rest.
          add(q, std::true_type{});
          ++i;
        } else if (!(put_block(blo, bhi) && close(cfirst, i - 2, chain_block, ways))) {
          cutting = false;
        }
      }
    }
    // The part's edges (those left, where the cut went before).
    for (; i <= count; ++i) {
      const i32 e = l(i);
      if (e == 0) break;
      add(point(e), std::true_type{});
    }
    nedges += i - first - 1;
    whole = first == 1 && i > count;
  }
  if constexpr (kCut) {
    cut->nc = nc;
    cut->nb = nb;
    cut->ok = cutting;
    // A NaN upsets the bounds of the blocks otherwise than the bounds point
    // by point (each forgets it at the next point, at a different place):
    // a list with a point not finite, which then goes the plain way, has
    // its bounds as the pass without the cut forms them.
    if (!(finite[0] == 0.0 && finite[1] == 0.0)) {
      const PassSums plain = first_pass<kPairs, false>(P, n, ix, iy, list, count, nullptr);
      lo = plain.lo;
      hi = plain.hi;
    }
  }
  return PassSums{lo, hi, finite, side_sum, asum, nedges, whole};
}

// The edges a0..a1 and b0..b1 of two blocks of chains_cross near each other
// (boxes ka and jb), pair by pair where their boxes come within the reach
// `grow`: of each block only the edges near the other block's box, each pair
// tested the earlier edge first, as the pair scan tests them; true at the
// first pair that crosses. `work` grows by the edges looked at and the pairs
// looked at. An edge's box and the tests of nearness take x and y side by
// side in the two lanes of a vector: the same comparisons of the same
// numbers as box by box (a box is near another unless one's lower side
// lies beyond the other's upper side grown by `grow`, along x or y), and
// consecutive edges share their point. A function of its own, the list, the
// points and the counts its locals: the view's constant rows stay constants.
template <bool kPairs, class Crosses>
bool block_edges_cross(const f64* P, i32 n, i32 ix, i32 iy, const i32* list, i32 count, f64 grow,
                       i32 a0, i32 a1, const ChainBox& ka, i32 b0, i32 b1, const ChainBox& jb,
                       const Crosses& crosses, i64& work) {
  const Vec<const i32> l(list, count);
  const PointView<const f64> p = layout_view<kPairs>(P, n, ix, iy);
  auto point = [&](i32 v) {
    const i32 a = std::abs(v);
    return F64x2{p.x(a), p.y(a)};
  };
  const F64x2 gv = {grow, grow};
  // Whether a box (lo, hi) lies beyond another (olo, and its ohi grown by
  // `grow`) along x or y.
  // (An edge's box: lo as x_c < x_d ? x_c : x_d, hi as x_c < x_d ? x_d : x_c,
  // that is x_d > x_c ? x_d : x_c.)
  auto apart = [&](F64x2 lo, F64x2 hi, F64x2 olo, F64x2 ohi_grown) {
    return lane_bits_2(olo > hi + gv, lo > ohi_grown) != 0;
  };
  const F64x2 ka_lo = {ka.x0, ka.y0}, ka_hi = F64x2{ka.x1, ka.y1} + gv;
  const F64x2 jb_lo = {jb.x0, jb.y0}, jb_hi = F64x2{jb.x1, jb.y1} + gv;
  // B's edges near A's block: their boxes (the upper side grown) and edges.
  F64x2 eb_lo[kChainBlock], eb_hi[kChainBlock];
  i32 fs[kChainBlock];
  i32 m = 0;
  F64x2 qc = point(l(b0));
  for (i32 f = b0; f <= b1; ++f) {
    const F64x2 qd = point(l(f + 1));
    const F64x2 lo = min_of(qc, qd), hi = max_of(qd, qc);
    qc = qd;
    if (apart(lo, hi, ka_lo, ka_hi)) continue;
    eb_lo[m] = lo;
    eb_hi[m] = hi + gv;
    fs[m++] = f;
  }
  work += static_cast<i64>(a1 - a0 + 1) + (b1 - b0 + 1);
  if (m == 0) return false;
  F64x2 qa = point(l(a0));
  for (i32 e = a0; e <= a1; ++e) {
    const F64x2 qb = point(l(e + 1));
    const F64x2 lo = min_of(qa, qb), hi = max_of(qb, qa);
    qa = qb;
    if (apart(lo, hi, jb_lo, jb_hi)) continue;
    work += m;
    const F64x2 hi_grown = hi + gv;
    for (i32 q = 0; q < m; ++q) {
      if (lane_bits_2(eb_lo[q] > hi_grown, lo > eb_hi[q]) != 0) continue;
      const i32 f = fs[q];
      if (e < f ? crosses(e, f) : crosses(f, e)) return true;
    }
  }
  return false;
}

// 1 a crossing, 0 none, -1 when the list does not fall into long enough
// chains, the walk runs over its budget or the work storage cannot be had.
// `crosses` (j, i) is the pair scan's test of edges j < i; the points are
// finite. max_chains: the most chains taken before giving up; with `probe`,
// the cut also gives up once the chains outnumber the entries passed over
// as kChainMeanEdges and kChainProbeSlack tell.
template <bool kPairs, class Crosses>
i32 chains_cross(const f64* P, i32 n, i32 ix, i32 iy, const i32* list, i32 count, i32 nedges, f64 g,
                 f64 grow, i64 max_chains, bool probe, i64 budget, const Crosses& crosses,
                 const ChainCut* made = nullptr) {
  if (max_chains < 1) return -1;
  const i64 max_blocks = static_cast<i64>(nedges) / kChainBlock + max_chains;
  Scratch<Chain> chain_store;
  Scratch<ChainBox> block_store;
  Chain* ch = nullptr;
  ChainBox* bl = nullptr;
  i64 nc = 0, nb = 0;
  if (made != nullptr) {
    // A cut made with `probe` in storage of its own: cut_chains gives up on
    // the first chain past max_chains or block past max_blocks, so on more
    // of them in all.
    if (made->nc > max_chains || made->nb > max_blocks) return -1;
    ch = made->ch;
    bl = made->bl;
    nc = made->nc;
    nb = made->nb;
  } else {
    if (!chain_store.reserve(max_chains) || !block_store.reserve(max_blocks)) return -1;
    ch = chain_store.data();
    bl = block_store.data();
  }
  Scratch<ChainBox> super_store(max_blocks / kChainSuper + max_chains);
  Scratch<i32> order_store(max_chains);
  if (!super_store.ok() || !order_store.ok()) return -1;
  if (made == nullptr && !cut_chains<kPairs>(P, n, ix, iy, list, count, g, max_chains, max_blocks,
                                             probe, ch, bl, nc, nb))
    return -1;
  if (nc == 0) return 0;
  // Each chain's blocks in runs of kChainSuper along the list, with their
  // boxes: the walk passes over runs apart before it looks at their blocks.
  ChainBox* su = super_store.data();
  {
    i64 ns = 0;
    for (i64 c = 0; c < nc; ++c) {
      Chain& h = ch[c];
      h.super = static_cast<i32>(ns);
      const i32 nbk = (h.last - h.first) / kChainBlock + 1;
      for (i32 t0 = 0; t0 < nbk; t0 += kChainSuper) {
        const i32 t1 = t0 + kChainSuper < nbk ? t0 + kChainSuper : nbk;
        ChainBox b = bl[h.block + t0];
        for (i32 t = t0 + 1; t < t1; ++t) {
          const ChainBox& o = bl[h.block + t];
          b.x0 = o.x0 < b.x0 ? o.x0 : b.x0;
          b.x1 = o.x1 > b.x1 ? o.x1 : b.x1;
          b.y0 = o.y0 < b.y0 ? o.y0 : b.y0;
          b.y1 = o.y1 > b.y1 ? o.y1 : b.y1;
        }
        su[ns++] = b;
      }
    }
  }

  i64 work = 0;
  auto near = [&](const ChainBox& a, const ChainBox& b) {
    return !(b.x0 > a.x1 + grow || a.x0 > b.x1 + grow || b.y0 > a.y1 + grow ||
             a.y0 > b.y1 + grow);
  };
  auto blocks = [](const Chain& c) { return (c.last - c.first) / kChainBlock + 1; };
  // Block k of a chain counted ascending along its axis.
  auto block_at = [&](const Chain& c, i32 nbk, i32 k) -> const ChainBox& {
    return bl[c.block + (c.up ? k : nbk - 1 - k)];
  };
  auto block_edges = [&](const Chain& c, i32 nbk, i32 k, i32& e0, i32& e1) {
    const i32 t = c.up ? k : nbk - 1 - k;
    e0 = c.first + t * kChainBlock;
    e1 = e0 + kChainBlock - 1 < c.last ? e0 + kChainBlock - 1 : c.last;
  };
  // The edges of two blocks near each other (boxes ka and jb), pair by pair
  // where their boxes come within the reach.
  auto edges = [&](i32 a0, i32 a1, const ChainBox& ka, i32 b0, i32 b1, const ChainBox& jb) {
    return block_edges_cross<kPairs>(P, n, ix, iy, list, count, grow, a0, a1, ka, b0, b1, jb,
                                     crosses, work);
  };
  auto pair_blocks = [&](const Chain& A, i32 nba, i32 k, const Chain& B, i32 nbb, i32 j) {
    i32 a0 = 0, a1 = 0, b0 = 0, b1 = 0;
    block_edges(A, nba, k, a0, a1);
    block_edges(B, nbb, j, b0, b1);
    return edges(a0, a1, block_at(A, nba, k), b0, b1, block_at(B, nbb, j));
  };
  // Items k0..k1 of A against items j0..j1 of B (blocks or runs of blocks,
  // box_a(k) and box_b(j) counted ascending along each chain's axis, abox
  // and bbox the boxes holding them): pair(k, j) for each pair of items near
  // each other, its answer where not 0 (1 a crossing, -1 over the budget);
  // -1 once the walk itself is over the budget; 0 none.
  auto walk_items = [&](i32 ax, i32 bx, i32 k0, i32 k1, auto box_a, const ChainBox& abox, i32 j0,
                        i32 j1, auto box_b, const ChainBox& bbox, auto&& pair) -> i32 {
    // The reach, the budget and the work done as locals (the work written
    // back around each pair, which counts its own), the axes as constants.
    const f64 gr = grow;
    const i64 most = budget;
    i64 w = work;
    auto close_by = [gr](const ChainBox& a, const ChainBox& b) {
      return !(b.x0 > a.x1 + gr || a.x0 > b.x1 + gr || b.y0 > a.y1 + gr || a.y0 > b.y1 + gr);
    };
    auto lo_on = [](const ChainBox& b, auto axis) {
      if constexpr (decltype(axis)::value == 0)
        return b.x0;
      else
        return b.y0;
    };
    auto hi_on = [](const ChainBox& b, auto axis) {
      if constexpr (decltype(axis)::value == 0)
        return b.x1;
      else
        return b.y1;
    };
    auto pair_of = [&](i32 k, i32 j) {
      work = w;
      const i32 r = pair(k, j);
      w = work;
      return r;
    };
    // Both along one axis: B's items near A's item k start no earlier than
    // those near item k - 1.
    auto along_one = [&](auto a) -> i32 {
      i32 js = j0;
      for (i32 k = k0; k <= k1; ++k) {
        const ChainBox& ka = box_a(k);
        const f64 lo = lo_on(ka, a), reach = hi_on(ka, a) + gr;
        if (lo > hi_on(bbox, a) + gr) break;
        while (js <= j1 && hi_on(box_b(js), a) + gr < lo) ++js;
        for (i32 j = js; j <= j1; ++j) {
          const ChainBox& jb = box_b(j);
          if (lo_on(jb, a) > reach) break;
          ++w;
          if (close_by(ka, jb)) {
            const i32 r = pair_of(k, j);
            if (r != 0) return r;
          }
        }
        ++w;
        if (w > most) return -1;
      }
      return 0;
    };
    // A along one axis (a), B along the other (b): each of B's items near
    // A's box looks for the items of A along A's axis from the first that
    // reaches it.
    auto across = [&](auto a, auto b) -> i32 {
      for (i32 j = j0; j <= j1; ++j) {
        const ChainBox& jb = box_b(j);
        ++w;
        if (lo_on(jb, b) > hi_on(abox, b) + gr) break;
        if (!close_by(jb, abox)) continue;
        const f64 lo = lo_on(jb, a), reach = hi_on(jb, a) + gr;
        i32 ka = k0, kb = k1 + 1;  // the first item of A whose end along a reaches lo
        while (ka < kb) {
          const i32 mid = ka + (kb - ka) / 2;
          if (hi_on(box_a(mid), a) + gr < lo)
            ka = mid + 1;
          else
            kb = mid;
        }
        for (i32 k = ka; k <= k1; ++k) {
          const ChainBox& kbx = box_a(k);
          if (lo_on(kbx, a) > reach) break;
          ++w;
          if (close_by(kbx, jb)) {
            const i32 r = pair_of(k, j);
            if (r != 0) return r;
          }
        }
        if (w > most) return -1;
      }
      return 0;
    };
    using AlongX = std::integral_constant<i32, 0>;
    using AlongY = std::integral_constant<i32, 1>;
    const i32 r = ax == bx ? (ax == 0 ? along_one(AlongX{}) : along_one(AlongY{}))
                           : (ax == 0 ? across(AlongX{}, AlongY{}) : across(AlongY{}, AlongX{}));
    work = w;
    return r;
  };
  // The blocks k0..k1 of run k of a chain (of nsk runs), runs and blocks
  // counted ascending along its axis.
  auto super_blocks = [&](const Chain& c, i32 nbk, i32 nsk, i32 k, i32& k0, i32& k1) {
    const i32 t = c.up ? k : nsk - 1 - k;
    const i32 b0 = t * kChainSuper;
    const i32 b1 = b0 + kChainSuper - 1 < nbk - 1 ? b0 + kChainSuper - 1 : nbk - 1;
    k0 = c.up ? b0 : nbk - 1 - b1;
    k1 = c.up ? b1 : nbk - 1 - b0;
  };
  // Two chains whose boxes come within the reach: 1 a crossing, 0 none, -1
  // over the budget. Their runs of blocks are walked as the blocks are
  // (each run's box holds its blocks'), and the blocks of runs near each
  // other then.
  auto walk = [&](const Chain& A, const Chain& B) -> i32 {
    const i32 nba = blocks(A), nbb = blocks(B);
    const i32 nsa = (nba - 1) / kChainSuper + 1, nsb = (nbb - 1) / kChainSuper + 1;
    // Run or block k counted ascending along a chain's axis: from its first
    // so counted (its last in the store where the chain descends), one step
    // up or down the store.
    const i32 da = A.up ? 1 : -1, db = B.up ? 1 : -1;
    const ChainBox* const ra = su + A.super + (A.up ? 0 : nsa - 1);
    const ChainBox* const rb = su + B.super + (B.up ? 0 : nsb - 1);
    const ChainBox* const ba = bl + A.block + (A.up ? 0 : nba - 1);
    const ChainBox* const bb = bl + B.block + (B.up ? 0 : nbb - 1);
    auto run_a = [ra, da](i32 k) -> const ChainBox& { return ra[k * da]; };
    auto run_b = [rb, db](i32 j) -> const ChainBox& { return rb[j * db]; };
    auto block_a = [ba, da](i32 k) -> const ChainBox& { return ba[k * da]; };
    auto block_b = [bb, db](i32 j) -> const ChainBox& { return bb[j * db]; };
    auto runs = [&](i32 k, i32 j) -> i32 {
      i32 k0 = 0, k1 = 0, j0 = 0, j1 = 0;
      super_blocks(A, nba, nsa, k, k0, k1);
      super_blocks(B, nbb, nsb, j, j0, j1);
      return walk_items(A.axis, B.axis, k0, k1, block_a, run_a(k), j0, j1, block_b, run_b(j),
                        [&](i32 kk, i32 jj) { return pair_blocks(A, nba, kk, B, nbb, jj) ? 1 : 0; });
    };
    return walk_items(A.axis, B.axis, 0, nsa - 1, run_a, A.box, 0, nsb - 1, run_b, B.box, runs);
  };
  // The chains in the order of their boxes' left sides: each meets those
  // after it whose left side lies within the reach of its right side.
  i32* ord = order_store.data();
  for (i32 c = 0; c < static_cast<i32>(nc); ++c) ord[c] = c;
  std::sort(ord, ord + nc, [&](i32 a, i32 b) { return ch[a].box.x0 < ch[b].box.x0; });
  for (i64 a = 0; a < nc; ++a) {
    const Chain& A = ch[ord[a]];
    const f64 reach = A.box.x1 + grow;
    for (i64 b = a + 1; b < nc; ++b) {
      const Chain& B = ch[ord[b]];
      if (B.box.x0 > reach) break;
      ++work;
      if (!near(A.box, B.box)) continue;
      const i32 r = walk(A, B);
      if (r != 0) return r;
    }
    if (work > budget) return -1;
  }
  return 0;
}

// RING_SELF_CROSS through its grids. With `prove`, a cell whose edges are one
// stretch along the list that steps monotonically along an axis by more than
// the reach is passed over without its pairs; without, every cell is searched.
// kPairs: the point table is one of (x, y) pairs (is_pairs_layout; the
// view, layout_view, is made anew in each pass so that its constants are
// seen there).
// With `tree_only`, the hierarchy of groups alone, with `chains_only` the
// chains alone (their twins in the tests); `prove` also lets the chains answer.
// With `area`, the first pass also forms the list's area as RING_AREA forms
// it over entries 1..count (the same products added in the same order), for
// a list of one part without zeros and finite points: it is then written
// there and `area_whole` set (left false otherwise).
template <bool kPairs>
void self_cross_as(const f64* P, i32 n, i32 ix, i32 iy, const i32* list, i32 count, i32& flag,
                   bool prove, bool tree_only = false, bool chains_only = false,
                   f64* area = nullptr, bool* area_whole = nullptr) {
  flag = 0;
  if (count < kCrossIndexMin && !tree_only && !chains_only) {
    RING_SELF_CROSS_plain(P, n, ix, iy, list, count, flag);
    return;
  }
  // Only the existence of a crossing counts, so the pairs may be tested in
  // any order: each edge against the other edges whose boxes come within the
  // segment meet's box rejection (2 * tolerance) of its own.
  const Vec<const i32> l(list, count);
  const PointView<const f64> p = layout_view<kPairs>(P, n, ix, iy);
  // One pass over the points: the box, the edges and the sum of their box
  // sides (in list order, as mean_box_side forms it). A point's x and y go
  // side by side in the two lanes of a vector (GCC's vector extension): the
  // same operations on each coordinate, two at a time.
  // Where the chains will be asked (with `prove`, unless the hierarchy of
  // groups answers first), the pass also cuts the list into them: each point
  // is then read once for both. Its storage is given back once the chains
  // have answered, before the grids reserve theirs; it is taken only where
  // the hierarchy and the chains can still have theirs after it.
  const i64 room_chains = static_cast<i64>(count - 1) / kChainMeanEdges;
  const i64 room_blocks = static_cast<i64>(count - 1) / kChainBlock + room_chains;
  std::optional<Scratch<Chain>> cut_chain_store;
  std::optional<Scratch<ChainBox>> cut_block_store;
  ChainCut made;
  bool cut_made = false;
  PassSums sums{};
  bool passed = false;
  if (prove && room_chains >= 1 && scratch_depths_free() >= 4) {
    cut_chain_store.emplace(room_chains);
    cut_block_store.emplace(room_blocks);
    if (cut_chain_store->ok() && cut_block_store->ok()) {
      PassCut cut{cut_chain_store->data(), cut_block_store->data(), room_chains, room_blocks,
                  count - 1 > kChainEdgesMax ? i64{kChainLookAt} : INT64_MAX};
      sums = first_pass<kPairs, true>(P, n, ix, iy, list, count, &cut);
      passed = true;
      if (cut.ok) {
        made = ChainCut{cut.ch, cut.bl, cut.nc, cut.nb};
        cut_made = true;
      }
    }
  }
  if (!passed) sums = first_pass<kPairs, false>(P, n, ix, iy, list, count, nullptr);
  if (!(sums.finite[0] == 0.0 && sums.finite[1] == 0.0)) {
    RING_SELF_CROSS_plain(P, n, ix, iy, list, count, flag);
    return;
  }
  if (area != nullptr && area_whole != nullptr && sums.whole) {
    *area = count >= 2 ? 0.5 * sums.asum : 0.0;
    *area_whole = true;
  }
  const f64 xmin = sums.lo[0], ymin = sums.lo[1], xmax = sums.hi[0], ymax = sums.hi[1];
  const i32 nedges = sums.nedges;
  const f64 side_sum = sums.side_sum;
  // The mean box side of the edges, as mean_box_side gives it.
  const f64 mean_side = mean_side_or_one(side_sum, nedges);
  // The points are finite here: plain comparisons give fmin's and fmax's
  // values (a zero's sign aside, which no later step sees).
  auto box = [&](i64 i, f64& x0, f64& y0, f64& x1, f64& y1) {
    if (l(i) == 0 || l(i + 1) == 0) return false;
    const i32 a = std::abs(l(i)), b = std::abs(l(i + 1));
    const f64 xa = p.x(a), xb = p.x(b), ya = p.y(a), yb = p.y(b);
    x0 = xa < xb ? xa : xb;
    x1 = xa < xb ? xb : xa;
    y0 = ya < yb ? ya : yb;
    y1 = ya < yb ? yb : ya;
    return true;
  };
  const f64 amax = std::fmax(std::fmax(std::fabs(xmin), std::fabs(xmax)),
                             std::fmax(std::fabs(ymin), std::fabs(ymax)));
  const f64 grow = 2.0 * kCrossTol + kBoxSlack * (1.0 + amax);
  // Edges j < i as the pair scan tests them, the earlier one first: the
  // segment meet's own box rejection (the earlier edge's two ends beyond the
  // later edge's box grown by twice the tolerance) is made here, before the
  // lines are formed.
  const f64 g = 2.0 * kCrossTol;
  // A step d = fl(b - a) of one coordinate beyond step_sure makes a < fl(b - g)
  // sure (and d below -step_sure, a > fl(b + g)): b - a then exceeds g by more
  // than the rounding of b - a and of b - g together, each at most half a
  // unit in the last place of a number up to amax + g.
  const f64 step_sure = g + kStepSlack * (1.0 + amax);
  auto crosses = [&](i32 j, i32 i) {
    const i32 a = l(j), b = l(j + 1), c = l(i), d = l(i + 1);
    // Edges that share a point number are never tested.
    if (c == a || c == b || d == a || d == b) return false;
    const f64 xc = p.x(std::abs(c)), yc = p.y(std::abs(c));
    const f64 xd = p.x(std::abs(d)), yd = p.y(std::abs(d));
    const f64 xlo = (xc < xd ? xc : xd) - g, xhi = (xc < xd ? xd : xc) + g;
    const f64 ylo = (yc < yd ? yc : yd) - g, yhi = (yc < yd ? yd : yc) + g;
    const f64 xa = p.x(std::abs(a)), ya = p.y(std::abs(a));
    const f64 xb = p.x(std::abs(b)), yb = p.y(std::abs(b));
    if ((xa < xlo && xb < xlo) || (xa > xhi && xb > xhi) || (ya < ylo && yb < ylo) ||
        (ya > yhi && yb > yhi))
      return false;
    f64 k1 = 0.0, b1 = 0.0, k2 = 0.0, b2 = 0.0;
    PLN_LINE_KB(xa, ya, xb, yb, k1, b1);
    PLN_LINE_KB(xc, yc, xd, yd, k2, b2);
    i32 code = 0;
    f64 x = 0.0, y = 0.0;
    OVL_SEG_SEG(xa, ya, xb, yb, k1, b1, xc, yc, xd, yd, k2, b2, kCrossTol, code, x, y);
    return code == 10;
  };
  if (nedges == 0) return;
  // The hierarchy of groups: 1 a crossing, 0 none, -1 without its storage.
  auto by_tree = [&] {
    return tree_cross<kPairs>(P, n, ix, iy, list, count, nedges, xmin, ymin, xmax, ymax, amax,
                              crosses);
  };
  // The chains: 1 a crossing, 0 none, -1 where they do not serve. Only
  // lists that fall into chains of kChainMeanEdges edges on average are
  // taken (the cut gives up on the chain after that many).
  auto by_chains = [&](bool any) {
    const i64 most = any ? static_cast<i64>(nedges) : static_cast<i64>(nedges) / kChainMeanEdges;
    const i64 budget = any ? INT64_MAX : kChainWorkPerEdge * static_cast<i64>(nedges) + 4096;
    return chains_cross<kPairs>(P, n, ix, iy, list, count, nedges, g, grow, most, !any, budget,
                                crosses, !any && cut_made ? &made : nullptr);
  };
  if (chains_only) {
    const i32 r = by_chains(true);
    if (r >= 0)
      flag = r;
    else
      RING_SELF_CROSS_plain(P, n, ix, iy, list, count, flag);
    return;
  }
  if (tree_only) {
    const i32 r = by_tree();
    if (r >= 0)
      flag = r;
    else
      RING_SELF_CROSS_plain(P, n, ix, iy, list, count, flag);
    return;
  }
  // About how many boxes each edge's box overlaps, were the edges spread
  // evenly over the list's box: edges (w_i, h_i) and (w_j, h_j) overlap
  // when their corners lie within (w_i + w_j) (h_i + h_j) of each other,
  // which over all pairs sums to 2 n (sum w h + sum w sum h / n), taken here
  // as 4 sum w sum h / n. A ring is a line, not an even spread, so this is
  // low for most rings; it is high where long edges lie side by side across
  // the box (a comb), and then the cells of a grid hold many pairs of
  // overlapping boxes each.
  // The sums of w and of h are each at most that of max(w, h) (side_sum):
  // the pass that forms them is made only where that bound is over the mark.
  {
    const f64 area = (xmax - xmin + grow) * (ymax - ymin + grow);
    if (4.0 * side_sum * mean_side / area > kCrossTreeCrowd) {
      f64 sw = 0.0, sh = 0.0;
      for (i32 i = 1; i <= count - 1; ++i) {
        if (l(i) == 0 || l(i + 1) == 0) continue;
        const i32 a = std::abs(l(i)), b = std::abs(l(i + 1));
        sw += std::fabs(p.x(b) - p.x(a));
        sh += std::fabs(p.y(b) - p.y(a));
      }
      if (4.0 * sw * sh / static_cast<f64>(nedges) / area > kCrossTreeCrowd) {
        const i32 r = by_tree();
        if (r >= 0) {
          flag = r;
          return;
        }
      }
    }
  }

  if (prove && (nedges <= kChainEdgesMax ||
                side_sum >= kChainWinding * (xmax - xmin + (ymax - ymin)))) {
    const i32 r = by_chains(false);
    if (r >= 0) {
      flag = r;
      return;
    }
  }
  cut_made = false;
  cut_block_store.reset();
  cut_chain_store.reset();

  // First a grid of cells a few edges wide, every edge filed in the cells of
  // its box grown by half the reach, so that two edges within the reach of
  // each other share a cell; each cell's edges are tested pair by pair (a
  // pair sharing several cells is tested in each). Where the edges crowd
  // into few cells (rings far apart in a wide box), the pairs would be too
  // many: the sparse grid below searches edge by edge instead.
  {
    const f64 half = 0.5 * grow;
    const f64 side = kCrossCellEdges * mean_side;
    const f64 w = xmax - xmin + grow, h = ymax - ymin + grow;
    const f64 want = (w / side + 1.0) * (h / side + 1.0);
    const f64 cap = kCrossCellsPerEdge * static_cast<f64>(nedges) + 16.0;
    GridAxis ax, ay;
    grid_axes(xmin - half, ymin - half, w, h, static_cast<i32>(want < cap ? want : cap), ax, ay);
    // Each edge is filed in the cells of its box grown by half the reach.
    // Most edges lie in one cell, and along a ring the edges of one cell
    // mostly come one after the other: the cells hold runs of consecutive
    // edges of one cell (an edge over several cells is a run of its own in
    // each of them, row by row), filed in list order, so that a cell's edges
    // come out in list order as edge by edge filing gives them.
    // A run also keeps ways its edges are sure to step apart (see
    // stretch_apart below): bit 0 every edge's end x beyond its start x by
    // more than the reach with room for the rounding, bit 1 the same
    // downwards, bits 2 and 3 the same along y.
    struct Run {
      i32 first, last, cell, ways;
    };
    // One pass over the list writes the runs while they fit in `room`, and
    // counts them and the filings (an edge's filings are its cells).
    // A point's cells are found by AxisCellsFlat where both axes fit it
    // (the grid spans a box of positive size: they do, unless its width or
    // height overflows), by GridAxis::cell otherwise: the same cells.
    i64 nruns = 0, filings = 0;
    auto file_runs = [&](Run* ru, i64 room, auto axis_kind) {
      using Axis = typename decltype(axis_kind)::type;
      // The list, the points, the grid and the counts as locals of the pass:
      // the run writes cannot then be taken to change them, and they stay in
      // registers through the loop.
      const Vec<const i32> lv = l;
      const PointView<const f64> pv = layout_view<kPairs>(P, n, ix, iy);
      const GridAxis gx = ax, gy = ay;
      const Axis cells_x(gx), cells_y(gy);
      const f64 hw = half;
      const i32 n_entries = count;
      i64 nfilings = 0;
      // An edge's cell range is that of its two ends' ranges together (the
      // cell of a coordinate grows with it, and the lower end of the box less
      // half the reach is the lower of the ends less half the reach), so each
      // point's range is worked out once and carried to the next edge.
      struct Range {
        i32 c0, c1, r0, r1;
      };
      auto point = [&](i32 v) {
        const i32 a = std::abs(v);
        return F64x2{pv.x(a), pv.y(a)};
      };
      auto range = [&](F64x2 q) {
        return Range{cells_x.cell(q[0] - hw), cells_x.cell(q[0] + hw), cells_y.cell(q[1] - hw),
                     cells_y.cell(q[1] + hw)};
      };
      // The ways sure to be stepped by edges whose steps (end less start,
      // per axis) are at least lo and at most hi.
      const F64x2 sure = {step_sure, step_sure};
      auto ways_of = [&](F64x2 lo, F64x2 hi) {
        const I64x2 up = reinterpret_cast<I64x2>(lo > sure);
        const I64x2 down = reinterpret_cast<I64x2>(hi < -sure);
        return static_cast<i32>((up[0] & 1) | ((down[0] & 1) << 1) | ((up[1] & 1) << 2) |
                                ((down[1] & 1) << 3));
      };
      // Inside a cell, a point whose range is that cell alone continues the
      // run of the edge before it: the values [v0, v1] of one axis that keep
      // both v - half and v + half in cell c, checked at both ends through
      // the axis's own rule (a coordinate's cell never falls as it grows, so
      // every value between the two ends has the cell c both ways).
      // Otherwise the interval is empty and the point's range is worked out.
      const f64 xstep = gx.scale > 0.0 ? 1.0 / gx.scale : 0.0;
      const f64 ystep = gy.scale > 0.0 ? 1.0 / gy.scale : 0.0;
      auto inside = [&](const GridAxis& a, f64 step, i32 c, f64& v0, f64& v1) {
        v0 = HUGE_VAL;
        v1 = -HUGE_VAL;
        if (!(a.scale > 0.0)) return;
        const f64 e0 = a.lo + static_cast<f64>(c) * step;
        const f64 e1 = a.lo + static_cast<f64>(c + 1) * step;
        // Away from the cell's sides by a few rounding steps of the values.
        const f64 margin = 1e-12 * (std::fabs(e0) + std::fabs(e1) + step);
        const f64 lo = e0 + hw + margin, hi = e1 - hw - margin;
        if (lo <= hi && a.cell(lo - hw) == c && a.cell(hi + hw) == c) {
          v0 = lo;
          v1 = hi;
        }
      };
      // The values of x and y whose range is the cell `last` alone.
      f64 cx0 = HUGE_VAL, cx1 = -HUGE_VAL, cy0 = HUGE_VAL, cy1 = -HUGE_VAL;
      Range ra{};
      F64x2 qa = {0.0, 0.0};  // with ra, the point of the entry at i
      bool have = false;      // ra and qa are those of the entry at i
      i32 last = -1;          // the cell of the edge before, when it lay in one
      // The least and the largest step of the edges of the run being written
      // (the last one).
      F64x2 run_lo = {0.0, 0.0}, run_hi = {0.0, 0.0};
      i64 k = 0;
      for (i32 i = 1; i <= n_entries - 1; ++i) {
        if (last >= 0) {
          // The entry at i lies in the cell `last` alone (it ended an edge of
          // that cell, so it is a point, and ra is that cell's range
          // already). The edges whose end lies there too go on the run: they
          // are most edges, passed in a loop of their own, which holds only
          // the list, the points and the cell's bounds, and writes the run's
          // end once.
          i32 j = i;
          F64x2 qp = qa;
          F64x2 lo = run_lo, hi = run_hi;
          while (j <= n_entries - 1) {
            const i32 e = lv(j + 1);
            if (e == 0) break;
            const i32 b = std::abs(e);
            const F64x2 q = {pv.x(b), pv.y(b)};
            if (!(q[0] >= cx0 && q[0] <= cx1 && q[1] >= cy0 && q[1] <= cy1)) break;
            const F64x2 d = q - qp;
            lo = lo < d ? lo : d;
            hi = hi > d ? hi : d;
            qp = q;
            ++j;
          }
          if (j > i) {
            nfilings += j - i;
            run_lo = lo;
            run_hi = hi;
            if (k <= room) {
              ru[k - 1].last = j - 1;
              ru[k - 1].ways = ways_of(lo, hi);
            }
            i = j;
            qa = qp;
            if (i > n_entries - 1) break;
          }
        }
        if (lv(i) == 0 || lv(i + 1) == 0) {
          have = false;
          last = -1;
          continue;
        }
        if (!have) {
          qa = point(lv(i));
          ra = range(qa);
        }
        const F64x2 qb = point(lv(i + 1));
        const Range rb = range(qb);
        const i32 c0 = ra.c0 < rb.c0 ? ra.c0 : rb.c0, c1 = ra.c1 > rb.c1 ? ra.c1 : rb.c1;
        const i32 r0 = ra.r0 < rb.r0 ? ra.r0 : rb.r0, r1 = ra.r1 > rb.r1 ? ra.r1 : rb.r1;
        const F64x2 d = qb - qa;
        ra = rb;
        qa = qb;
        have = true;
        if (c0 == c1 && r0 == r1) {
          const i32 c = r0 * gx.cells + c0;
          ++nfilings;
          if (c == last) {
            // The run of the edge before goes on (written when k <= room:
            // k never falls back once past the room).
            run_lo = run_lo < d ? run_lo : d;
            run_hi = run_hi > d ? run_hi : d;
            if (k <= room) {
              ru[k - 1].last = i;
              ru[k - 1].ways = ways_of(run_lo, run_hi);
            }
            continue;
          }
          run_lo = d;
          run_hi = d;
          if (k < room) ru[k] = Run{i, i, c, ways_of(d, d)};
          ++k;
          last = c;
          inside(gx, xstep, c0, cx0, cx1);
          inside(gy, ystep, r0, cy0, cy1);
        } else {
          const i64 here = (static_cast<i64>(c1) - c0 + 1) * (static_cast<i64>(r1) - r0 + 1);
          nfilings += here;
          if (k + here <= room) {
            const i32 ways = ways_of(d, d);
            for (i32 r = r0; r <= r1; ++r)
              for (i32 c = c0; c <= c1; ++c) ru[k++] = Run{i, i, r * gx.cells + c, ways};
          } else {
            k += here;
          }
          last = -1;
        }
      }
      filings = nfilings;
      nruns = k;
    };
    // Room for a run per edge first; when that does not do, a second pass
    // into the room counted. Short rings in wide boxes (a few thousand
    // points) have edges a fifth of a cell long or more, and then up to a
    // run for every edge or two: room for half of that would file them all
    // twice. Unused room costs no time, only room the scratch area keeps
    // (it only grows): about 12 bytes an edge.
    Scratch<Run> guess(static_cast<i64>(nedges) + 64), exact;
    const Run* ru = nullptr;
    const bool flat = AxisCellsFlat::fits(ax) && AxisCellsFlat::fits(ay);
    auto file = [&](Run* r, i64 room) {
      if (flat)
        file_runs(r, room, std::type_identity<AxisCellsFlat>{});
      else
        file_runs(r, room, std::type_identity<GridAxis>{});
    };
    if (guess.ok()) {
      file(guess.data(), guess.size());
      if (nruns <= guess.size()) {
        ru = guess.data();
      } else if (filings <= kCrossSlotsPerEdge * static_cast<i64>(nedges) && exact.reserve(nruns)) {
        file(exact.data(), exact.size());
        ru = exact.data();
      }
    }
    const i32 nr = nruns <= 0x7fffffff ? static_cast<i32>(nruns) : 0;
    // The runs (numbered from 1) grouped by cell, in list order within a
    // cell: a stable radix sort on the cell number, 11 bits a pass, costs a
    // few passes over the runs, where lists of every cell would cost passes
    // over the whole grid (about a cell per edge, most of them empty). A
    // cell's runs are one stretch of `order`, and its first run is where the
    // list first enters the cell.
    Scratch<i32> by, spare, at;
    if (ru != nullptr && filings <= kCrossSlotsPerEdge * static_cast<i64>(nedges) &&
        nruns <= 0x7fffffff && by.reserve(nr) && spare.reserve(nr) && at.reserve(nr)) {
      const i32* order = detail::order_by_cell(
          nr, static_cast<i64>(ax.cells) * ay.cells, [&](i32 r) { return ru[r - 1].cell; },
          by.data(), spare.data());
      i32* place = at.data();  // place[r - 1]: where run r stands in order
      for (i32 k = 0; k < nr; ++k) place[order[k] - 1] = k;
      auto cell_at = [&](i32 k) { return ru[order[k] - 1].cell; };
      i64 most = 0, m = 0;
      for (i32 k = 0; k < nr; ++k) {
        if (k > 0 && cell_at(k) != cell_at(k - 1)) m = 0;
        m += ru[order[k] - 1].last - ru[order[k] - 1].first + 1;
        most = m > most ? m : most;
      }
      // The boxes of one crowded cell's edges, sorted along the sweep axis.
      struct Swept {
        f64 lo, hi, ylo, yhi;
        i32 edge;
      };
      // (Twice a crowded cell's edges: the second half takes the merges.)
      Scratch<Swept> swept(most > kCrossSweepMin ? 2 * most : 0);
      // Pairs looked at, all cells together; beyond the budget the sparse
      // grid below takes over.
      const i64 budget = kCrossPairsPerEdge * static_cast<i64>(nedges) + 4096;
      i64 work = 0;
      // One cell's edges against each other: true when a pair crosses (flag
      // set) or the budget is spent.
      auto search_cell = [&](const i32* rb, const i32* re) {
        i64 m = 0;
        for (const i32* r = rb; r != re; ++r) m += ru[*r - 1].last - ru[*r - 1].first + 1;
        if (m <= kCrossSweepMin || !swept.ok()) {
          work += m * (m - 1) / 2;
          if (work > budget) return true;
          // Every pair, the earlier edge first: the edges after u in its own
          // run, then those of the later runs.
          for (const i32* r = rb; r != re; ++r)
            for (i32 u = ru[*r - 1].first; u <= ru[*r - 1].last; ++u) {
              for (i32 v = u + 1; v <= ru[*r - 1].last; ++v)
                if (crosses(u, v)) {
                  flag = 1;
                  return true;
                }
              for (const i32* q = r + 1; q != re; ++q)
                for (i32 v = ru[*q - 1].first; v <= ru[*q - 1].last; ++v)
                  if (crosses(u, v)) {
                    flag = 1;
                    return true;
                  }
            }
          return false;
        }
        // Sweep along the axis on which the edges overlap least: the sum of
        // their extents over the extent of the cell's edges as a whole.
        Swept* s = swept.data();
        f64 sx = 0.0, sy = 0.0, xlo = HUGE_VAL, xhi = -HUGE_VAL, ylo = HUGE_VAL, yhi = -HUGE_VAL;
        i64 k = 0;
        for (const i32* r = rb; r != re; ++r) {
          // Along a run each point ends one edge and starts the next.
          i32 u = ru[*r - 1].first;
          f64 xa = p.x(std::abs(l(u))), ya = p.y(std::abs(l(u)));
          for (; u <= ru[*r - 1].last; ++u, ++k) {
            const f64 xb = p.x(std::abs(l(u + 1))), yb = p.y(std::abs(l(u + 1)));
            const f64 x0 = xa < xb ? xa : xb, x1 = xa < xb ? xb : xa;
            const f64 y0 = ya < yb ? ya : yb, y1 = ya < yb ? yb : ya;
            s[k] = Swept{x0, x1, y0, y1, u};
            sx += x1 - x0;
            sy += y1 - y0;
            xlo = x0 < xlo ? x0 : xlo;
            xhi = x1 > xhi ? x1 : xhi;
            ylo = y0 < ylo ? y0 : ylo;
            yhi = y1 > yhi ? y1 : yhi;
            xa = xb;
            ya = yb;
          }
        }
        const f64 mg = static_cast<f64>(m) * grow;
        if ((sy + mg) * (xhi - xlo + grow) < (sx + mg) * (yhi - ylo + grow))
          for (k = 0; k < m; ++k) {
            std::swap(s[k].lo, s[k].ylo);
            std::swap(s[k].hi, s[k].yhi);
          }
        // The edges come in list order: along a wall, or up and down the
        // flanks of a wave, a few stretches each in order along the sweep
        // axis already, forwards or backwards. The stretches, each turned
        // to ascending, are merged; more than kSweepPieces of them are
        // sorted as a whole. Any order of ascending starts meets the same
        // pairs below, whatever it does with equal starts.
        auto before = [](const Swept& a, const Swept& b) { return a.lo < b.lo; };
        i64 cut[kSweepPieces];
        i32 pieces = 0;
        for (i64 k0 = 0; k0 < m;) {
          if (pieces == kSweepPieces) {
            pieces = 0;
            break;
          }
          cut[pieces++] = k0;
          i64 k1 = k0 + 1;
          if (k1 < m && s[k1].lo < s[k0].lo) {
            while (k1 < m && !(s[k1].lo > s[k1 - 1].lo)) ++k1;
            std::reverse(s + k0, s + k1);
          } else {
            while (k1 < m && !(s[k1].lo < s[k1 - 1].lo)) ++k1;
          }
          k0 = k1;
        }
        if (pieces == 0) {
          std::sort(s, s + m, before);
        } else {
          Swept *from = s, *to = s + m;
          while (pieces > 1) {
            i32 merged = 0;
            for (i32 q = 0; q < pieces; q += 2) {
              const i64 b0 = cut[q], b1 = q + 1 < pieces ? cut[q + 1] : m,
                        b2 = q + 2 < pieces ? cut[q + 2] : m;
              std::merge(from + b0, from + b1, from + b1, from + b2, to + b0, before);
              cut[merged++] = b0;
            }
            pieces = merged;
            std::swap(from, to);
          }
          s = from;
        }
        // Two edges whose boxes lie more than the reach apart on either
        // axis are rejected by the segment meet's box test: only the others
        // are tested, the earlier edge first.
        for (i64 a = 0; a < m && work <= budget; ++a) {
          const f64 reach = s[a].hi + grow;
          for (i64 b = a + 1; b < m && !(s[b].lo > reach); ++b) {
            ++work;
            const i32 u = s[a].edge, v = s[b].edge;
            // Consecutive edges share a point and are never tested: along a
            // wall they are most of the pairs met.
            if (u - v == 1 || v - u == 1) continue;
            if (s[b].ylo > s[a].yhi + grow || s[a].ylo > s[b].yhi + grow) continue;
            if (u < v ? crosses(u, v) : crosses(v, u)) {
              flag = 1;
              return true;
            }
          }
        }
        return work > budget;
      };
      // A cell whose edges are one stretch of consecutive edges (its runs
      // follow each other along the list), whose points step along x or y
      // all one way, each step beyond the reach (x_k < x_(k+1) - g, rounded
      // as the box test rounds), holds no pair that the segment meet's box
      // test lets through: for edges j < i - 1 of the stretch, the earlier
      // edge's two ends lie before the later edge's box less g (the step
      // after j + 1 already clears it, and a rounded x - g never falls as x
      // grows), and consecutive edges share a point. So its search would
      // find nothing, and it is passed over; a stretch of one or two edges
      // holds no such pair at all. Only the budget's count of pairs looked
      // at is spared, and the sparse grid's answer on a spent budget is the
      // same existence of a crossing.
      auto stretch_apart = [&](const i32* rb, const i32* re) {
        const i32 e0 = ru[*rb - 1].first;
        i32 e1 = ru[*rb - 1].last;
        i32 ways = ru[*rb - 1].ways;
        for (const i32* r = rb + 1; r != re; ++r) {
          if (ru[*r - 1].first != e1 + 1) return false;
          e1 = ru[*r - 1].last;
          ways &= ru[*r - 1].ways;
        }
        if (e1 - e0 < 2) return true;
        // The runs hold the edges e0..e1 once each: a way every run is sure
        // of is one every step of the stretch takes.
        if (ways != 0) return true;
        // Else each of the four ways (x or y, up or down) in a pass of its
        // own over the stretch, ended by its first step that fails: the two
        // ways against the first step's fail at once. The stretch steps apart
        // when one way holds for every step, whichever is tried first.
        const Vec<const i32> lv = l;
        const PointView<const f64> pv = layout_view<kPairs>(P, n, ix, iy);
        const f64 gap = g;
        auto one_way = [&](auto along_x, auto up) {
          auto coord = [&](i32 v) {
            if constexpr (decltype(along_x)::value)
              return pv.x(v);
            else
              return pv.y(v);
          };
          f64 t = coord(std::abs(lv(e0)));
          for (i32 k = e0; k <= e1; ++k) {
            const f64 tn = coord(std::abs(lv(k + 1)));
            if constexpr (decltype(up)::value) {
              if (!(t < tn - gap)) return false;
            } else {
              if (!(t > tn + gap)) return false;
            }
            t = tn;
          }
          return true;
        };
        return one_way(std::true_type{}, std::true_type{}) ||
               one_way(std::true_type{}, std::false_type{}) ||
               one_way(std::false_type{}, std::true_type{}) ||
               one_way(std::false_type{}, std::false_type{});
      };
      // The cells in the order the list first enters them, so that a cell's
      // edges (mostly one run) are read just after their neighbours along
      // the list, not from all over the point table. Every cell holding an
      // edge is met; whether a pair crosses does not depend on the order,
      // nor does the budget's verdict when none does.
      for (i32 r = 0; r < nr; ++r) {
        const i32 k = place[r], c = ru[r].cell;
        if (k > 0 && cell_at(k - 1) == c) continue;  // the cell was met before
        i32 e = k + 1;
        while (e < nr && cell_at(e) == c) ++e;
        if (prove && stretch_apart(order + k, order + e)) continue;
        if (search_cell(order + k, order + e)) break;
      }
      if (flag != 0) return;
      if (work <= budget) return;
      // Edges crowding each other's boxes: the hierarchy of groups passes
      // over those that lie apart across their lines.
      const i32 r = by_tree();
      if (r >= 0) {
        flag = r;
        return;
      }
    }
  }

  // Each edge is searched for among the edges before it, and then filed:
  // every pair is met once, on the later edge's turn, and half the grid is
  // still empty while the first half is searched. The stamps are reserved
  // before the grid and so given back after it.
  Scratch<i32> stamp(count + 1);
  SparseGrid grid;
  const i64 room = 4 * static_cast<i64>(nedges) + 64;
  if (!stamp.ok() || !grid.init(xmin, ymin, xmax, ymax, mean_side, room, room, nedges)) {
    RING_SELF_CROSS_plain(P, n, ix, iy, list, count, flag);
    return;
  }
  const Vec<i32> seen = stamp.vec();
  for (i32 k = 1; k <= count; ++k) seen(k) = 0;
  for (i32 i = 1; i <= count - 1 && flag == 0; ++i) {
    f64 x0 = 0.0, y0 = 0.0, x1 = 0.0, y1 = 0.0;
    if (!box(i, x0, y0, x1, y1)) continue;
    grid.query(x0 - grow, y0 - grow, x1 + grow, y1 + grow, [&](i32 j) {
      if (flag != 0 || seen(j) == i) return;
      seen(j) = i;
      if (crosses(j, i)) flag = 1;
    });
    if (flag == 0 && !grid.insert(i, x0, y0, x1, y1)) {
      RING_SELF_CROSS_plain(P, n, ix, iy, list, count, flag);
      return;
    }
  }
}

}  // namespace

void RING_SELF_CROSS(const f64* P, i32 n, i32 ix, i32 iy, const i32* list, i32 count, i32& flag) {
  if (is_pairs_layout(n, ix, iy))
    self_cross_as<true>(P, n, ix, iy, list, count, flag, true);
  else
    self_cross_as<false>(P, n, ix, iy, list, count, flag, true);
}

void RING_SELF_CROSS_tree(const f64* P, i32 n, i32 ix, i32 iy, const i32* list, i32 count,
                          i32& flag) {
  if (is_pairs_layout(n, ix, iy))
    self_cross_as<true>(P, n, ix, iy, list, count, flag, false, true);
  else
    self_cross_as<false>(P, n, ix, iy, list, count, flag, false, true);
}

void RING_SELF_CROSS_chains(const f64* P, i32 n, i32 ix, i32 iy, const i32* list, i32 count,
                            i32& flag) {
  if (is_pairs_layout(n, ix, iy))
    self_cross_as<true>(P, n, ix, iy, list, count, flag, false, false, true);
  else
    self_cross_as<false>(P, n, ix, iy, list, count, flag, false, false, true);
}

void RING_SELF_CROSS_searched(const f64* P, i32 n, i32 ix, i32 iy, const i32* list, i32 count,
                              i32& flag) {
  if (is_pairs_layout(n, ix, iy))
    self_cross_as<true>(P, n, ix, iy, list, count, flag, false);
  else
    self_cross_as<false>(P, n, ix, iy, list, count, flag, false);
}

namespace {

template <bool kPairs>
i32 chain_cut_twins_as(const f64* P, i32 n, i32 ix, i32 iy, const i32* list, i32 count) {
  if (count < 2) return 2;
  const i64 room_chains = static_cast<i64>(count - 1) / kChainMeanEdges;
  const i64 room_blocks = static_cast<i64>(count - 1) / kChainBlock + room_chains;
  Scratch<Chain> pass_ch(room_chains), own_ch(room_chains);
  Scratch<ChainBox> pass_bl(room_blocks), own_bl(room_blocks);
  if (!pass_ch.ok() || !own_ch.ok() || !pass_bl.ok() || !own_bl.ok()) return 0;
  PassCut cut{pass_ch.data(), pass_bl.data(), room_chains, room_blocks,
              count - 1 > kChainEdgesMax ? i64{kChainLookAt} : INT64_MAX};
  const PassSums with = first_pass<kPairs, true>(P, n, ix, iy, list, count, &cut);
  const PassSums plain = first_pass<kPairs, false>(P, n, ix, iy, list, count, nullptr);
  auto same_bits = [](const auto& a, const auto& b) { return std::memcmp(&a, &b, sizeof(a)) == 0; };
  if (!same_bits(with.lo, plain.lo) || !same_bits(with.hi, plain.hi) ||
      !same_bits(with.finite, plain.finite) || !same_bits(with.side_sum, plain.side_sum) ||
      !same_bits(with.asum, plain.asum) || with.nedges != plain.nedges || with.whole != plain.whole)
    return 0;
  // The cut of chains_cross for the list's edges, with `probe`.
  const i64 max_chains = static_cast<i64>(plain.nedges) / kChainMeanEdges;
  const i64 max_blocks = static_cast<i64>(plain.nedges) / kChainBlock + max_chains;
  i64 nc = 0, nb = 0;
  const bool own =
      max_chains >= 1 && cut_chains<kPairs>(P, n, ix, iy, list, count, 2.0 * kCrossTol, max_chains,
                                            max_blocks, true, own_ch.data(), own_bl.data(), nc, nb);
  const bool taken = cut.ok && max_chains >= 1 && cut.nc <= max_chains && cut.nb <= max_blocks;
  if (!taken) {
    if (!own) return 2;
    return cut.ok || cut.check_at == INT64_MAX ? 0 : 3;
  }
  if (!own || cut.nc != nc || cut.nb != nb) return 0;
  for (i64 c = 0; c < nc; ++c) {
    const Chain &a = pass_ch[c], &b = own_ch[c];
    if (!same_bits(a.box, b.box) || a.first != b.first || a.last != b.last || a.block != b.block ||
        a.ways != b.ways || a.axis != b.axis || a.up != b.up)
      return 0;
  }
  for (i64 k = 0; k < nb; ++k)
    if (!same_bits(pass_bl[k], own_bl[k])) return 0;
  return 1;
}

}  // namespace

i32 RING_CHAIN_CUT_twins(const f64* P, i32 n, i32 ix, i32 iy, const i32* list, i32 count) {
  return is_pairs_layout(n, ix, iy) ? chain_cut_twins_as<true>(P, n, ix, iy, list, count)
                                    : chain_cut_twins_as<false>(P, n, ix, iy, list, count);
}

void RING_SPLIT_AT_REPEAT(i32* list, i32& count, i32 capacity, i32& i, i32& j, i32& flag) {
  if (capacity < count + 2) {
    flag = 1;
    return;
  }
  flag = 0;
  const Vec<i32> l(list, capacity);
  const i32 x = l(i);
  count = count + 1;
  l(count) = 0;
  LST_INSERT_ROW(list, 1, count, i);
  l(i) = x;
  i = i + 1;
  j = j + 1;
  // Move X, the loop and the repeat of X behind the new separator: entry by
  // entry, j - i + 1 times the entry at i goes to the end and the rest moves
  // down, which as a whole rotates i..count left by j - i + 1.
  if (j >= i) {
    i32* base = list - 1;  // base[k] is list position k
    std::rotate(base + i, base + j + 1, base + count + 1);
  }
}

void RING_SPLIT_ALL_plain(i32* list, i32& count, i32 capacity, i32* pairs, i32& nparts, i32 paircap,
                          i32& flag) {
  flag = split_loop(list, count, capacity, pairs, nparts, paircap, LST_FIND_REPEAT);
}

void RING_SPLIT_ALL(i32* list, i32& count, i32 capacity, i32* pairs, i32& nparts, i32 paircap,
                    i32& flag) {
  if (count >= kIndexedListMin &&
      split_all_indexed(list, count, capacity, pairs, nparts, paircap, true) == 0) {
    flag = 0;
    return;
  }
  RING_SPLIT_ALL_plain(list, count, capacity, pairs, nparts, paircap, flag);
}

namespace {

// The part of RING_SPLIT_TOUCHING after a successful split: the two-entry
// parts go.
void drop_two_entry_parts(i32* list, i32& count, i32* pairs, i32 nparts, i32 paircap) {
  const Mat<i32> pr(pairs, 2, paircap);
  for (i32 k = 1; k <= nparts; ++k)
    if (pr(2, k) - pr(1, k) == 1) pr(1, k) = -pr(1, k);
  RING_PARTS_REJOIN(pairs, nparts, list, count);
}

// Stretches of at least this many entries stepping by one are entered as a
// range of values.
constexpr i32 kRangeStretchMin = 8;
// Entries a stretch is extended by at once.
constexpr i32 kStretchBlock = 16;

// True when no value stands twice in the list, the last entry of each part
// (the closing repeat of a ring) and the zeros between parts aside: then no
// part holds a value twice before its last entry, and a search of repeats
// splits nothing. False too when the values spread too widely for the table
// of seen values, or it cannot be had.
bool no_repeated_entry(const i32* list, i32 count) {
  if (count < 1) return true;
  const Vec<const i32> l(list, count);
  i32 lo = l(1), hi = l(1);
  for (i32 p = 2; p <= count; ++p) {
    lo = l(p) < lo ? l(p) : lo;
    hi = l(p) > hi ? l(p) : hi;
  }
  const i64 range = static_cast<i64>(hi) - lo + 1;
  if (range > 4 * static_cast<i64>(count) + 64) return false;
  Scratch<u64> seen(range / 64 + 1);
  if (!seen.ok()) return false;
  u64* s = seen.data();
  for (i64 w = 0; w < seen.size(); ++w) s[w] = 0;
  // An entry counts when it and the entry after it are points. A stretch of
  // such entries whose values step by one, all up or all down (a ring listed
  // in point order, either way round), holds each value of a range once: the
  // range is tested and set a word at a time. Shorter stretches go entry by
  // entry, the word of the value met last kept in a register while the
  // values stay within it, and stored when another word is wanted.
  u64 at = 0, word = s[0];
  auto enter = [&](i32 v) {
    const u64 k = static_cast<u64>(static_cast<i64>(v) - lo);
    if ((k >> 6) != at) {
      s[at] = word;
      at = k >> 6;
      word = s[at];
    }
    const u64 bit = u64{1} << (k & 63u);
    if ((word & bit) != 0) return false;
    word |= bit;
    return true;
  };
  // Values lo + k0 .. lo + k1: false when one of them was met before.
  auto enter_range = [&](u64 k0, u64 k1) {
    s[at] = word;
    for (u64 w = k0 >> 6; w <= k1 >> 6; ++w) {
      const u64 b0 = w == (k0 >> 6) ? (k0 & 63u) : 0, b1 = w == (k1 >> 6) ? (k1 & 63u) : 63;
      const u64 mask = (~u64{0} >> (63 - b1)) & (~u64{0} << b0);
      if ((s[w] & mask) != 0) return false;
      s[w] |= mask;
    }
    word = s[at];
    return true;
  };
  for (i32 p = 1; p <= count - 1;) {
    if (l(p) == 0 || l(p + 1) == 0) {
      ++p;
      continue;
    }
    // q: the last entry of the stretch from p (l(q + 1) is a point, since
    // q counts).
    i32 q = p;
    i64 step = 0;
    if (p + 1 <= count - 1 && l(p + 2) != 0) {
      step = static_cast<i64>(l(p + 1)) - l(p);
      if (step == 1 || step == -1) {
        q = p + 1;
        // Whole blocks first, their steps compared with no branch between
        // them (in 32 bits, so wrapping round: checked below), then entry
        // by entry.
        const u32 us = static_cast<u32>(static_cast<i32>(step));
        while (q <= count - 1 - kStretchBlock) {
          i32 off = 0;
          for (i32 k = 1; k <= kStretchBlock; ++k)
            off += static_cast<i32>(static_cast<u32>(l(q + k)) - static_cast<u32>(l(q + k - 1)) !=
                                    us) |
                   static_cast<i32>(l(q + k + 1) == 0);
          if (off != 0) break;
          q += kStretchBlock;
        }
        while (q + 1 <= count - 1 && l(q + 2) != 0 && static_cast<i64>(l(q + 1)) - l(q) == step)
          ++q;
      }
    }
    // Every step one up (or down) modulo 2^32 and the ends that many apart
    // in whole numbers: no step wrapped round, so the stretch holds the
    // values between its ends once each.
    if (q - p + 1 >= kRangeStretchMin &&
        static_cast<i64>(l(q)) - l(p) == step * (static_cast<i64>(q) - p)) {
      const i32 a = l(p) < l(q) ? l(p) : l(q), b = l(p) < l(q) ? l(q) : l(p);
      if (!enter_range(static_cast<u64>(static_cast<i64>(a) - lo),
                       static_cast<u64>(static_cast<i64>(b) - lo)))
        return false;
    } else {
      for (i32 t = p; t <= q; ++t)
        if (!enter(l(t))) return false;
    }
    p = q + 1;
  }
  return true;
}

}  // namespace

void RING_SPLIT_TOUCHING_plain(i32* list, i32& count, i32 capacity, i32* pairs, i32 paircap,
                               i32& flag) {
  i32 nparts = 0;
  flag = split_loop(list, count, capacity, pairs, nparts, paircap, LST_FIND_REPEAT_ANY);
  if (flag != 0) return;
  drop_two_entry_parts(list, count, pairs, nparts, paircap);
}

namespace {

// RING_SPLIT_TOUCHING; true when the list comes back as it went in, one
// part (1, count) with no 0 and no point twice (nothing split, nothing
// dropped), and the part table holds that part.
bool split_touching(i32* list, i32& count, i32 capacity, i32* pairs, i32 paircap, i32& flag) {
  i32 nparts = 0;
  // A list of simple rings, no point twice: the search of repeats splits
  // nothing, and only the two-entry parts go.
  if (count >= kIndexedListMin && count <= capacity && no_repeated_entry(list, count)) {
    LST_SPLIT_PARTS(list, count, pairs, nparts, paircap, flag);
    if (flag == 0) {
      // One part, entries 1..count, no 0 among them and more than two:
      // nothing to drop, and the rejoin of that one part would leave the
      // list, its count and the part table as they are.
      const Mat<const i32> pr(pairs, 2, paircap);
      if (nparts == 1 && pr(1, 1) == 1 && pr(2, 1) == count && count >= 3) return true;
      drop_two_entry_parts(list, count, pairs, nparts, paircap);
      return false;
    }
  }
  if (count < kIndexedListMin ||
      split_all_indexed(list, count, capacity, pairs, nparts, paircap, false) != 0) {
    RING_SPLIT_TOUCHING_plain(list, count, capacity, pairs, paircap, flag);
    return false;
  }
  flag = 0;
  drop_two_entry_parts(list, count, pairs, nparts, paircap);
  return false;
}

}  // namespace

void RING_SPLIT_TOUCHING(i32* list, i32& count, i32 capacity, i32* pairs, i32 paircap, i32& flag) {
  split_touching(list, count, capacity, pairs, paircap, flag);
}

void RING_PARTS_REJOIN(i32* pairs, i32& nparts, i32* list, i32& count) {
  LST_JOIN_PARTS(pairs, nparts, list, count);
  LST_PAIRS_REMOVE_DEAD(pairs, nparts);
}

void RING_DROP_DUPLICATES(const f64* P, i32 n, i32 ix, i32 iy, i32* pairs, i32& nparts, i32* list) {
  if (nparts < 2) return;
  const i32 cap = nparts;
  const Mat<i32> pr(pairs, 2, nparts);
  for (i32 b = 1; b <= nparts - 1; ++b) {
    if (pr(1, b) < 0) continue;
    const i32 fb = pr(1, b), lb = pr(2, b);
    f64 mbx = 0.0, mby = 0.0;
    RING_SAMPLE_POINT(P, n, ix, iy, list, fb, lb, mbx, mby);
    detail::orient_part(P, n, ix, iy, list, fb, lb, false);
    for (i32 i = b + 1; i <= nparts; ++i) {
      if (pr(1, i) < 0) continue;
      const i32 fi = pr(1, i), li = pr(2, i);
      f64 mix = 0.0, miy = 0.0;
      RING_SAMPLE_POINT(P, n, ix, iy, list, fi, li, mix, miy);
      if (PLN_SAME_POINT(mbx, mby, mix, miy, kDupMeanTol, kDupMeanTol) == 0) continue;
      const f64 ai = RING_AREA(P, n, ix, iy, list, fi, li);
      if (ai < 0.0) LST_REVERSE_RANGE(list, fi, li);
      // b is clockwise and i now counter-clockwise: equal rings cancel.
      const f64 mean = RING_PAIR_AREA_MEAN(P, n, ix, iy, list, fb, lb, fi, li);
      if (PLN_EQ_TOL(std::fabs(mean), 0.0, kDupAreaFrac * std::fabs(ai))) pr(1, i) = -pr(1, i);
    }
  }
  i32 count = pr(2, nparts);
  LST_JOIN_PARTS(pairs, nparts, list, count);
  i32 flag = 0;
  LST_SPLIT_PARTS(list, count, pairs, nparts, cap, flag);
}

i32 RING_VALIDATE(const f64* P, i32 n, i32 ix, i32 iy, i32* list, i32& count, i32 capacity) {
  {
    const Vec<const i32> l(list, count > 0 ? count : 1);
    while (count > 0 && l(count) == 0) --count;
  }
  i32 flag = 0;
  // The crossing test's first pass also gives the area of a list of one
  // part (area_whole): when the split leaves such a list as it was, that is
  // the area orient_part would form again.
  f64 area = 0.0;
  bool area_whole = false;
  if (is_pairs_layout(n, ix, iy))
    self_cross_as<true>(P, n, ix, iy, list, count, flag, true, false, false, &area, &area_whole);
  else
    self_cross_as<false>(P, n, ix, iy, list, count, flag, true, false, false, &area, &area_whole);
  if (flag != 0) return 2;
  // A split that does not fit (list or part table full) leaves the list
  // unusable: report it as not held rather than as valid.
  const bool untouched =
      split_touching(list, count, capacity, validate_pairs, kValidatePartCap, flag);
  if (flag != 0) return 1;
  const Mat<const i32> pr(validate_pairs, 2, kValidatePartCap);
  i32 nparts = 0;
  if (untouched) {
    // The part table holds the one part (1, count) already, as the split
    // below would write it.
    nparts = 1;
  } else {
    LST_SPLIT_PARTS(list, count, validate_pairs, nparts, kValidatePartCap, flag);
    if (flag != 0) return 1;
  }
  if (nparts == 0) return 0;
  if (untouched && area_whole) {
    // orient_part with the area known: reversed when counter-clockwise.
    if (part_closed(list, 1, count) && area > 0.0) LST_REVERSE_RANGE(list, 1, count);
    return 0;
  }
  for (i32 k = 1; k <= nparts; ++k) {
    if (part_closed(list, pr(1, k), pr(2, k)))
      detail::orient_part(P, n, ix, iy, list, pr(1, k), pr(2, k), false);
  }
  if (nparts == 1) return 0;
  RING_DROP_DUPLICATES(P, n, ix, iy, validate_pairs, nparts, list);
  count = pr(2, nparts);
  detail::ring_nesting_depths(P, n, ix, iy, list, validate_pairs, nparts, kValidateNestTol,
                              validate_depth);
  const Vec<const i32> dep(validate_depth, kValidatePartCap);
  for (i32 k = 1; k <= nparts; ++k) {
    if (part_closed(list, pr(1, k), pr(2, k)))
      detail::orient_part(P, n, ix, iy, list, pr(1, k), pr(2, k), (dep(k) % 2) != 0);
  }
  return 0;
}

void LST_FIND_LOOP(const i32* list, i32 count, i32& i, i32& j) {
  i = 0;
  j = 0;
  if (count < 4) return;
  const Vec<const i32> l(list, count);
  for (i32 a = 2; a <= count - 2; ++a) {
    if (l(a - 1) == 0 || l(a) == 0 || l(a + 1) == 0 || l(a + 2) == 0) continue;
    if (a > 2 && l(a - 2) == 0) continue;
    for (i32 b = a + 1; b <= count - 1; ++b) {
      if (l(b) == 0 || l(b + 1) == 0 || (b + 1 < count && l(b + 2) == 0)) break;
      if (l(b) == l(a)) {
        i = a;
        j = b;
        return;
      }
    }
  }
}

void LST_CUT_LOOP(i32* list, i32& count, i32 i, i32 j) {
  const i32 gap = j - i;
  if (gap <= 0) return;
  const Vec<i32> l(list, count);
  for (i32 t = j + 1; t <= count; ++t) l(t - gap) = l(t);
  count = count - gap;
}

void CHAIN_CLOSE_LOOP_plain(i32* list, i32& count) {
  const i32 rounds = count;
  for (i32 r = 0; r < rounds; ++r) {
    i32 i = 0, j = 0;
    LST_FIND_LOOP(list, count, i, j);
    if (i == 0) return;
    LST_CUT_LOOP(list, count, i, j);
    const Vec<const i32> l(list, count);
    if (count == 3 && l(1) == l(3)) {
      // A degenerate ring A B A vanishes.
      count = 0;
      return;
    }
  }
}

void CHAIN_CLOSE_LOOP(i32* list, i32& count) {
  const i32 n = count;
  if (n < kIndexedListMin) return CHAIN_CLOSE_LOOP_plain(list, count);
  Scratch<i32> orig(static_cast<i64>(n) + 3), next(static_cast<i64>(n) + 3),
      stop(static_cast<i64>(n) + 3), prefix(static_cast<i64>(n) + 1),
      counts(static_cast<i64>(n) + 1);
  if (!orig.ok() || !next.ok() || !stop.ok() || !prefix.ok() || !counts.ok())
    return CHAIN_CLOSE_LOOP_plain(list, count);
  i32* o = orig.data();  // 1-based copy, two zeros of padding behind
  const Vec<i32> l(list, n);
  for (i32 p = 1; p <= n; ++p) o[p] = l(p);
  o[n + 1] = 0;
  o[n + 2] = 0;
  if (!next_occurrences(o, n, next.data())) return CHAIN_CLOSE_LOOP_plain(list, count);
  const i32* nx = next.data();
  // The search of a loop from entry a looks at the entries b = a + 1, ...
  // and ends at the first b near a separator (b, b + 1 or, before the last,
  // b + 2 a zero) or at the last entry. st[b] = the first such end at or
  // after b. Cutting a loop out keeps every entry behind it where it was
  // relative to the end, so these ends hold for the stretch behind the
  // scanned entry whatever was cut before it.
  i32* st = stop.data();
  st[n] = n;
  st[n + 1] = n;
  for (i32 b = n - 1; b >= 1; --b) {
    const bool ends = o[b] == 0 || o[b + 1] == 0 || (b + 1 < n && o[b + 2] == 0);
    st[b] = ends ? b : st[b + 1];
  }

  // The list as the loop removal leaves it: pre(1..a) the entries up to the
  // scanned entry a, then the original stretch o(r..n). No loop starts
  // before a once the search has passed it (cutting a loop only shortens the
  // searches of earlier entries), so one scan finds the loops in the order
  // the repeated search does; the entry at a may start another loop at once.
  i32* pre = prefix.data();
  i32* cnt = counts.data();  // the count after each cut
  i32 cuts = 0;
  pre[1] = o[1];
  pre[2] = o[2];
  i32 a = 2;
  i32 r = 3;  // o[r - 1] holds the value of pre[a]
  bool vanished = false;
  while (cuts < n) {
    const i32 c = a + (n - r + 1);  // the current count
    if (a > c - 2) break;
    const bool qualifies =
        pre[a - 1] != 0 && pre[a] != 0 && o[r] != 0 && o[r + 1] != 0 && (a == 2 || pre[a - 2] != 0);
    if (qualifies) {
      const i32 q = nx[r - 1];
      if (q != 0 && q < st[r]) {
        // Entries r..q go; the point stays once at a.
        r = q + 1;
        cnt[cuts++] = a + (n - r + 1);
        const i32 third = a >= 3 ? pre[3] : o[r];
        if (cnt[cuts - 1] == 3 && pre[1] == third) {
          vanished = true;  // a degenerate ring A B A
          break;
        }
        continue;
      }
    }
    pre[++a] = o[r++];
  }
  const i32 c = a + (n - r + 1);
  // Positions past the result keep what the shifting of the cut loops left
  // there: the entry the list held at that position after the last cut that
  // still reached it (the input entry when none did).
  for (i32 k = cuts - 1; k >= -1; --k) {
    const i32 hi = k >= 0 ? cnt[k] : n;  // the count after that cut
    const i32 lo = k + 1 < cuts ? cnt[k + 1] : c;
    for (i32 p = lo + 1; p <= hi; ++p) l(p) = o[p + (n - hi)];
  }
  for (i32 p = 1; p <= a; ++p) l(p) = pre[p];
  for (i32 p = r; p <= n; ++p) l(a + p - r + 1) = o[p];
  count = vanished ? 0 : c;
}

void RING_DROP_INNER(const f64* P, i32 n, i32 ix, i32 iy, const i32* list, i32* pairs, i32 i, i32 j,
                     i32 mode) {
  const Mat<i32> pr(pairs, 2, i > j ? i : j);
  auto test = [&](f64 x, f64 y, i32 f, i32 l) {
    return mode == 1 ? PIP_RING(list, f, l, P, n, ix, iy, x, y, kInnerTol)
                     : PIP_RING_ALT(list, f, l, P, n, ix, iy, x, y, kInnerTol);
  };
  // Inside or on the other part marks a part dead. A full crossing table
  // (3) decides nothing, so no ring is dropped on it.
  auto within = [](i32 r) { return r == 1 || r == 2; };
  f64 x = 0.0, y = 0.0;
  RING_SAMPLE_POINT(P, n, ix, iy, list, pr(1, i), pr(2, i), x, y);
  if (within(test(x, y, pr(1, j), pr(2, j)))) {
    pr(1, i) = -pr(1, i);
    return;
  }
  RING_SAMPLE_POINT(P, n, ix, iy, list, pr(1, j), pr(2, j), x, y);
  if (within(test(x, y, pr(1, i), pr(2, i)))) pr(1, j) = -pr(1, j);
}

i32 RING_BUILD_POLYGON(const f64* P, i32 n, i32 ix, i32 iy, i32* list, i32& count, i32 capacity,
                       i32 mode) {
  if (count < 1) return 0;
  const PointView<const f64> p(P, n, ix, iy);
  {
    const Vec<i32> l(list, count);
    const i32 a = l(1), b = l(count);
    if (a != b && a > 0 && b > 0 &&
        PLN_SAME_POINT(p.x(a), p.y(a), p.x(b), p.y(b), kCloseGap, kCloseGap))
      l(count) = a;
  }
  CHAIN_CLOSE_LOOP(list, count);
  if (count == 0 || !part_closed(list, 1, count)) return 0;

  i32 nparts = 0;
  i32 flag = 0;
  RING_SPLIT_ALL(list, count, capacity, polygon_pairs, nparts, kPolygonPartCap, flag);
  if (flag == 1) return 1;
  if (flag == 2) return 2;
  if (nparts == 1) return 0;
  const Mat<i32> pr(polygon_pairs, 2, kPolygonPartCap);
  for (i32 k = 1; k <= nparts; ++k) {
    if (!part_closed(list, pr(1, k), pr(2, k))) {
      CHAIN_CLOSE_LOOP(list, count);
      return 0;
    }
  }

  // Drop the rings of the unwanted orientation; when that leaves none, the
  // list ends empty (count 0), a normal outcome for the callers.
  if (mode == 1)
    RING_DROP_CCW_PARTS(P, n, ix, iy, list, count);
  else if (mode == 2)
    RING_DROP_CW_PARTS(P, n, ix, iy, list, count);

  LST_SPLIT_PARTS(list, count, polygon_pairs, nparts, kPolygonPartCap, flag);
  if (flag != 0) return 2;
  if (nparts < 2) return 0;
  // Rings lying in or on another ring go.
  for (i32 i = 1; i <= nparts; ++i) {
    for (i32 j = 1; j <= nparts && pr(1, i) > 0; ++j) {
      if (j == i || pr(1, j) <= 0) continue;
      RING_DROP_INNER(P, n, ix, iy, list, polygon_pairs, i, j, mode);
    }
  }
  LST_JOIN_PARTS(polygon_pairs, nparts, list, count);
  LST_SPLIT_PARTS(list, count, polygon_pairs, nparts, kPolygonPartCap, flag);
  if (flag != 0) return 2;
  if (nparts < 2) return 0;

  // Keep the largest ring; the first of equal ones wins, area 0 never does.
  f64 best = 0.0;
  i32 keep = 0;
  for (i32 k = 1; k <= nparts; ++k) {
    const f64 a = std::fabs(RING_AREA_PARTS(P, n, ix, iy, list, pr(1, k), pr(2, k)));
    if (a > best) {
      best = a;
      keep = k;
    }
  }
  for (i32 k = 1; k <= nparts; ++k)
    if (k != keep) pr(1, k) = -pr(1, k);
  LST_JOIN_PARTS(polygon_pairs, nparts, list, count);
  return 0;
}

}  // namespace tarvik
