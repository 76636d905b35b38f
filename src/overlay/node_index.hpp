// Work structures of the indexed noding (the overlay's list noding and the
// TIN's edge noding against a list).
//
// OrderedList holds the entries of an index list as linked nodes that keep
// their identity while entries are inserted, with labels that compare as
// their list positions do (order maintenance: a new node takes a label
// between its neighbours', and a crowded stretch of labels is spread out
// again). SegmentGrid files the segment that starts at each node under the
// cells of its box, so that a segment finds the segments whose boxes come
// near its own without looking at the others; a segment that changes is
// filed again under its new box. The storage of both comes
// from the scratch area; init() answers false when it cannot be had.
#pragma once

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

#include "base/grid_index.hpp"
#include "base/scratch.hpp"
#include "base/table_view.hpp"

namespace tarvik::detail {

using u64 = std::uint64_t;

inline constexpr i32 kNoNode = -1;

class OrderedList {
 public:
  // Nodes 0..count-1 hold list(1..count) in order; room nodes in all.
  bool init(const i32* list, i32 count, i32 room) {
    if (count < 1 || room < count) return false;
    if (!node_.reserve(room)) return false;
    room_ = room;
    nodes_ = count;
    head_ = 0;
    const u64 step = kLabelEnd / (static_cast<u64>(count) + 1);
    const Vec<const i32> l(list, count);
    for (i32 k = 0; k < count; ++k) {
      Node& n = node_[k];
      n.val = l(k + 1);
      n.nxt = k + 1 < count ? k + 1 : kNoNode;
      n.prv = k - 1;
      n.lab = step * (static_cast<u64>(k) + 1);
    }
    return true;
  }

  i32 head() const { return head_; }
  i32 next(i32 x) const { return node_[x].nxt; }
  i32 prev(i32 x) const { return node_[x].prv; }
  i32 value(i32 x) const { return node_[x].val; }
  void set_value(i32 x, i32 v) { node_[x].val = v; }
  i32 nodes() const { return nodes_; }
  i32 spare() const { return room_ - nodes_; }
  // a comes before b in the list.
  bool before(i32 a, i32 b) const { return node_[a].lab < node_[b].lab; }

  // A new node holding v right behind x (spare() must be at least 1).
  i32 insert_after(i32 x, i32 v) {
    if (gap_after(x) < 2) spread_around(x);
    const u64 lo = node_[x].lab;
    const i32 y = node_[x].nxt;
    const u64 hi = y == kNoNode ? kLabelEnd : node_[y].lab;
    const i32 z = nodes_++;
    Node& n = node_[z];
    n.val = v;
    n.lab = lo + (hi - lo) / 2;
    n.prv = x;
    n.nxt = y;
    node_[x].nxt = z;
    if (y != kNoNode) node_[y].prv = z;
    return z;
  }

  // The entries in list order into list(1..); their number. pos, when
  // given, receives the position of each node.
  i32 write(i32* list, i32 capacity, i32* pos = nullptr) const {
    const Vec<i32> l(list, capacity);
    i32 n = 0;
    for (i32 x = head_; x != kNoNode; x = node_[x].nxt) {
      l(++n) = node_[x].val;
      if (pos != nullptr) pos[x] = n;
    }
    return n;
  }

 private:
  // Labels lie in [0, kLabelEnd); a node at the end has kLabelEnd above it.
  static constexpr u64 kLabelEnd = u64{1} << 62;

  struct Node {
    u64 lab;
    i32 val, nxt, prv;
  };

  u64 gap_after(i32 x) const {
    const i32 y = node_[x].nxt;
    return (y == kNoNode ? kLabelEnd : node_[y].lab) - node_[x].lab;
  }

  // Spreads the labels of the smallest aligned label range around x that is
  // sparse enough (at most (2 / 1.4)^k nodes in a range of 2^k labels; the
  // whole label space always is), leaving at least two labels between
  // neighbours. Amortised, a logarithmic number of relabellings per insert.
  void spread_around(i32 x) {
    i32 left = x, right = x;
    i64 in_range = 1;
    for (i32 k = 1; k <= 62; ++k) {
      const u64 size = u64{1} << k;
      const u64 base = node_[x].lab & ~(size - 1);
      const u64 end = base + size;
      while (node_[left].prv != kNoNode && node_[node_[left].prv].lab >= base) {
        left = node_[left].prv;
        ++in_range;
      }
      while (node_[right].nxt != kNoNode && node_[node_[right].nxt].lab < end) {
        right = node_[right].nxt;
        ++in_range;
      }
      const u64 step = size / (static_cast<u64>(in_range) + 1);
      const bool sparse =
          k == 62 || static_cast<f64>(in_range + 1) * std::pow(1.4, k) <= static_cast<f64>(size);
      if (step < 2 || !sparse) continue;
      u64 label = base + step;
      for (i32 y = left;; y = node_[y].nxt) {
        node_[y].lab = label;
        label += step;
        if (y == right) break;
      }
      return;
    }
  }

  Scratch<Node> node_;
  i32 room_ = 0;
  i32 nodes_ = 0;
  i32 head_ = kNoNode;
};

// An axis-parallel box.
struct Box {
  f64 x0, y0, x1, y1;
  bool finite() const {
    return std::isfinite(x0) && std::isfinite(y0) && std::isfinite(x1) && std::isfinite(y1);
  }
};

// The box of two points (the callers hold finite coordinates only).
inline Box box_of(f64 xa, f64 ya, f64 xb, f64 yb) {
  return Box{xa < xb ? xa : xb, ya < yb ? ya : yb, xa < xb ? xb : xa, ya < yb ? yb : ya};
}

// The two boxes lie more than m apart on some axis. Never true for a box
// with NaN in it.
inline bool apart(const Box& a, const Box& b, f64 m) {
  return a.x1 < b.x0 - m || a.x0 > b.x1 + m || a.y1 < b.y0 - m || a.y0 > b.y1 + m;
}

// Segments filed by their boxes in a hashed grid of several levels: level 0
// has cells of about the shape of a typical segment box, each level above
// cells twice as wide and high. A box is filed at the lowest level where it
// meets at most two cells on each axis, so that filing a segment, long or
// short, takes at most four entries, and refiling it when it changes gives
// the entries back. Cells are not stored: the cells of a level fold onto a
// fixed array of buckets (cell (c, r) into bucket (c mod cols, r mod rows)),
// a bucket holding the entries of all cells that fold onto it, so the cells
// can be as small as the segments wherever these lie (along a curve, say)
// for storage proportional to the segments, and neighbouring cells keep
// neighbouring buckets. A visit
// of a box takes, on each level that holds a segment, the buckets of the
// cells it meets, or that level's whole list when that is shorter.
class SegmentGrid {
 public:
  // A grid over `area` whose level-0 cells have about the shape (w, h),
  // for nodes 0..nodes-1, with about two buckets per segment of `segments`.
  bool init(const Box& area, f64 w, f64 h, i32 nodes, i64 segments) {
    const f64 W = area.x1 - area.x0, H = area.y1 - area.y0;
    if (!area.finite() || !std::isfinite(W) || !std::isfinite(H) || nodes < 1) return false;
    const f64 floor = 1e-9 * (W + H);
    w = std::fmax(w, floor);
    h = std::fmax(h, floor);
    if (!(w > 0.0) || !(h > 0.0)) w = h = 1.0;
    x0_ = area.x0;
    y0_ = area.y0;
    nbuckets_ = 1;
    while (nbuckets_ < 2 * segments) nbuckets_ *= 2;
    nlevels_ = 0;
    for (i32 l = 0; l < kMaxLevels; ++l) {
      Level& lv = level_[l];
      lv.sx = 1.0 / w;
      lv.sy = 1.0 / h;
      lv.filed = 0;
      lv.head = kNoNode;
      // The level's cells fold onto the buckets as a grid of cols by rows
      // (powers of two), as wide as the cells across the area where they
      // fit, so that neighbouring cells keep neighbouring buckets.
      i64 cols = 1;
      while (cols < nbuckets_ && static_cast<f64>(cols) < W / w + 1.0) cols *= 2;
      lv.colmask = static_cast<i32>(cols - 1);
      lv.shift = 0;
      while ((i64{1} << lv.shift) < cols) ++lv.shift;
      lv.rowmask = static_cast<i32>(nbuckets_ / cols - 1);
      nlevels_ = l + 1;
      if (w >= W && h >= H) break;
      w *= 2.0;
      h *= 2.0;
    }
    if (!bucket_.reserve(nbuckets_) || !rec_.reserve(nodes) || !overflow_.reserve(nodes))
      return false;
    for (i64 b = 0; b < nbuckets_; ++b) bucket_[b] = -1;
    // Node records are set up as the nodes come (the room beyond them is
    // not touched).
    ready_ = 0;
    noverflow_ = 0;
    used_ = 0;
    return true;
  }

  // The box node was last filed under (as given to file()).
  const Box& box(i32 node) const { return rec_[node].box; }

  // Files node under box b (grown as the caller wants it found), replacing
  // its earlier filing. A box that is not finite puts the node on the
  // overflow list that every visit reads.
  void file(i32 node, const Box& b) {
    ready(node);
    Rec& rc = rec_[node];
    rc.box = b;
    i32 lv = kOverflow, c0 = 0, c1 = -1, r0 = 0, r1 = -1;
    if (b.finite()) {
      for (i32 l = 0; l < nlevels_; ++l) {
        c0 = cx(l, b.x0);
        c1 = cx(l, b.x1);
        r0 = cy(l, b.y0);
        r1 = cy(l, b.y1);
        if (c1 - c0 <= 1 && r1 - r0 <= 1) {
          lv = l;
          break;
        }
      }
    }
    if (rc.level == lv && lv != kOverflow && rc.c0 == c0 && rc.r0 == r0 && rc.c1 == c1 &&
        rc.r1 == r1)
      return;
    unfile(node);
    rc.level = lv;
    if (lv == kOverflow) {
      rc.at = noverflow_;
      overflow_[noverflow_++] = node;
      return;
    }
    rc.c0 = c0;
    rc.r0 = r0;
    rc.c1 = c1;
    rc.r1 = r1;
    Level& L = level_[lv];
    if (L.filed++ == 0) used_ |= u64{1} << lv;
    // On the level's list of nodes.
    rc.lprev = kNoNode;
    rc.lnext = L.head;
    if (L.head != kNoNode) rec_[L.head].lprev = node;
    L.head = node;
    i32 k = 0;
    for (i32 r = r0; r <= r1; ++r)
      for (i32 c = c0; c <= c1; ++c, ++k) {
        const i64 bk = bucket_of(lv, c, r);
        const i32 e = 4 * node + k;
        rc.e[k].prev = -1;
        rc.e[k].next = bucket_[bk];
        if (bucket_[bk] >= 0) entry(bucket_[bk]).prev = e;
        bucket_[bk] = e;
      }
  }

  // Takes node out of the grid.
  void unfile(i32 node) {
    ready(node);
    Rec& rc = rec_[node];
    if (rc.level == kNotFiled) return;
    if (rc.level == kOverflow) {
      const i32 moved = overflow_[--noverflow_];
      overflow_[rc.at] = moved;
      rec_[moved].at = rc.at;
      rc.level = kNotFiled;
      return;
    }
    Level& L = level_[rc.level];
    if (--L.filed == 0) used_ &= ~(u64{1} << rc.level);
    if (rc.lprev != kNoNode) {
      rec_[rc.lprev].lnext = rc.lnext;
    } else {
      L.head = rc.lnext;
    }
    if (rc.lnext != kNoNode) rec_[rc.lnext].lprev = rc.lprev;
    i32 k = 0;
    for (i32 r = rc.r0; r <= rc.r1; ++r)
      for (i32 c = rc.c0; c <= rc.c1; ++c, ++k) {
        const Entry& en = rc.e[k];
        if (en.prev >= 0) {
          entry(en.prev).next = en.next;
        } else {
          bucket_[bucket_of(rc.level, c, r)] = en.next;
        }
        if (en.next >= 0) entry(en.next).prev = en.prev;
      }
    rc.level = kNotFiled;
  }

  // f(node, filed box) for every node filed under a cell that b meets (and
  // some others: those of cells sharing a bucket, or of a level read whole)
  // and every node on the overflow list; a node may come more than once. b
  // must be finite.
  template <class F>
  void visit(const Box& b, F f) const {
    for (u64 levels = used_; levels != 0; levels &= levels - 1) {
      const i32 l = std::countr_zero(levels);
      const Level& L = level_[l];
      const i32 c0 = cx(l, b.x0), c1 = cx(l, b.x1);
      const i32 r0 = cy(l, b.y0), r1 = cy(l, b.y1);
      const f64 cells = (static_cast<f64>(c1) - c0 + 1.0) * (static_cast<f64>(r1) - r0 + 1.0);
      if (cells > static_cast<f64>(L.filed)) {
        for (i32 v = L.head; v != kNoNode; v = rec_[v].lnext) f(v, rec_[v].box);
        continue;
      }
      for (i32 r = r0; r <= r1; ++r)
        for (i32 c = c0; c <= c1; ++c)
          for (i32 e = bucket_[bucket_of(l, c, r)]; e >= 0;) {
            const Rec& rc = rec_[e >> 2];
            f(e >> 2, rc.box);
            e = rc.e[e & 3].next;
          }
    }
    for (i32 k = 0; k < noverflow_; ++k) f(overflow_[k], rec_[overflow_[k]].box);
  }

 private:
  static constexpr i32 kMaxLevels = 48;
  static constexpr i32 kNotFiled = -1;
  static constexpr i32 kOverflow = -2;
  // Cell coordinates are kept within [0, kMaxCell]; boxes beyond that many
  // cells of the top level go to the overflow list.
  static constexpr f64 kMaxCell = 1073741824.0;

  struct Level {
    f64 sx, sy;            // cells per unit of length
    i32 colmask, rowmask;  // the folding onto the buckets
    i32 shift;             // log2 of the folded columns
    i32 head;              // its list of nodes
    i64 filed;             // nodes filed on it
  };
  // A cell entry, in its bucket's doubly linked list; entry 4 v + k is the
  // k-th entry of node v.
  struct Entry {
    i32 prev, next;
  };
  // A node's record, kept together for the visits: its box, its level (or
  // not filed, or overflow), its place on the overflow list, its
  // neighbours on the level's list, its cell range and its entries.
  struct Rec {
    Box box;
    i32 level, at, lprev, lnext;
    i32 c0, r0, c1, r1;
    Entry e[4];
  };

  Entry& entry(i32 e) { return rec_[e >> 2].e[e & 3]; }
  static i32 clamp_cell(f64 t) {
    if (!(t > 0.0)) return 0;
    return static_cast<i32>(t < kMaxCell ? t : kMaxCell);
  }
  i32 cx(i32 l, f64 x) const { return clamp_cell((x - x0_) * level_[l].sx); }
  i32 cy(i32 l, f64 y) const { return clamp_cell((y - y0_) * level_[l].sy); }
  i64 bucket_of(i32 l, i32 c, i32 r) const {
    const Level& L = level_[l];
    // Levels start at different places of the bucket array.
    return ((static_cast<i64>(r & L.rowmask) << L.shift) + (c & L.colmask) + l * 40503) &
           (nbuckets_ - 1);
  }
  // Nodes up to `node` have a record (not filed at first).
  void ready(i32 node) {
    for (; ready_ <= node; ++ready_) rec_[ready_].level = kNotFiled;
  }

  Level level_[kMaxLevels];
  i32 nlevels_ = 0;
  u64 used_ = 0;  // the levels that hold a node, one bit each
  f64 x0_ = 0.0, y0_ = 0.0;
  i64 nbuckets_ = 0;
  Scratch<i32> bucket_;
  Scratch<Rec> rec_;
  Scratch<i32> overflow_;
  i32 noverflow_ = 0;
  i32 ready_ = 0;
};

// The median of v[0..n-1] (reordered), 0 for n = 0.
inline f64 median_of(f64* v, i64 n) {
  if (n <= 0) return 0.0;
  std::nth_element(v, v + n / 2, v + n);
  return v[n / 2];
}

}  // namespace tarvik::detail
