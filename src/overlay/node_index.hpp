// Work structures of the indexed noding, private to the overlay folder.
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
    if (!val_.reserve(room) || !nxt_.reserve(room) || !prv_.reserve(room) || !lab_.reserve(room))
      return false;
    room_ = room;
    nodes_ = count;
    head_ = 0;
    const u64 step = kLabelEnd / (static_cast<u64>(count) + 1);
    const Vec<const i32> l(list, count);
    for (i32 k = 0; k < count; ++k) {
      val_[k] = l(k + 1);
      nxt_[k] = k + 1 < count ? k + 1 : kNoNode;
      prv_[k] = k - 1;
      lab_[k] = step * (static_cast<u64>(k) + 1);
    }
    return true;
  }

  i32 head() const { return head_; }
  i32 next(i32 x) const { return nxt_[x]; }
  i32 prev(i32 x) const { return prv_[x]; }
  i32 value(i32 x) const { return val_[x]; }
  void set_value(i32 x, i32 v) { val_[x] = v; }
  i32 nodes() const { return nodes_; }
  i32 spare() const { return room_ - nodes_; }
  // a comes before b in the list.
  bool before(i32 a, i32 b) const { return lab_[a] < lab_[b]; }

  // A new node holding v right behind x (spare() must be at least 1).
  i32 insert_after(i32 x, i32 v) {
    if (gap_after(x) < 2) spread_around(x);
    const u64 lo = lab_[x];
    const i32 y = nxt_[x];
    const u64 hi = y == kNoNode ? kLabelEnd : lab_[y];
    const i32 z = nodes_++;
    val_[z] = v;
    lab_[z] = lo + (hi - lo) / 2;
    prv_[z] = x;
    nxt_[z] = y;
    nxt_[x] = z;
    if (y != kNoNode) prv_[y] = z;
    return z;
  }

  // The entries in list order into list(1..); their number. pos, when
  // given, receives the position of each node.
  i32 write(i32* list, i32 capacity, i32* pos = nullptr) const {
    const Vec<i32> l(list, capacity);
    i32 n = 0;
    for (i32 x = head_; x != kNoNode; x = nxt_[x]) {
      l(++n) = val_[x];
      if (pos != nullptr) pos[x] = n;
    }
    return n;
  }

 private:
  // Labels lie in [0, kLabelEnd); a node at the end has kLabelEnd above it.
  static constexpr u64 kLabelEnd = u64{1} << 62;

  u64 gap_after(i32 x) const {
    const i32 y = nxt_[x];
    return (y == kNoNode ? kLabelEnd : lab_[y]) - lab_[x];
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
      const u64 base = lab_[x] & ~(size - 1);
      const u64 end = base + size;
      while (prv_[left] != kNoNode && lab_[prv_[left]] >= base) {
        left = prv_[left];
        ++in_range;
      }
      while (nxt_[right] != kNoNode && lab_[nxt_[right]] < end) {
        right = nxt_[right];
        ++in_range;
      }
      const u64 step = size / (static_cast<u64>(in_range) + 1);
      const bool sparse =
          k == 62 || static_cast<f64>(in_range + 1) * std::pow(1.4, k) <= static_cast<f64>(size);
      if (step < 2 || !sparse) continue;
      u64 label = base + step;
      for (i32 y = left;; y = nxt_[y]) {
        lab_[y] = label;
        label += step;
        if (y == right) break;
      }
      return;
    }
  }

  Scratch<i32> val_, nxt_, prv_;
  Scratch<u64> lab_;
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

// Segments filed by their boxes in a grid of several levels: level 0 has
// cells of about the shape of a typical segment box, each level above cells
// twice as wide and high. A box is filed at the lowest level where it meets
// at most two cells on each axis, so that filing a segment, long or short,
// takes at most four entries, and refiling it when it changes gives the
// entries back. A visit of a box looks at the cells it meets on every level
// that holds a segment.
class SegmentGrid {
 public:
  // A grid over `area` whose level-0 cells have about the shape (w, h), at
  // most max_cells of them, for nodes 0..nodes-1.
  bool init(const Box& area, f64 w, f64 h, i32 max_cells, i32 nodes) {
    const f64 W = area.x1 - area.x0, H = area.y1 - area.y0;
    if (!area.finite() || !std::isfinite(W) || !std::isfinite(H) || max_cells < 1) return false;
    w = std::fmax(w, 1e-9 * (W + H));
    h = std::fmax(h, 1e-9 * (W + H));
    if (!(w > 0.0) || !(h > 0.0)) w = h = 1.0;
    // Cells of the typical shape, enlarged until they number at most
    // max_cells.
    f64 s = 1.0;
    if (W > 0.0 && H > 0.0) s = std::fmax(1.0, std::sqrt(W * H / (w * h * max_cells)));
    f64 cw = w * s, ch = h * s;
    auto count = [](f64 extent, f64 cell) {
      return static_cast<i64>(std::fmin(std::ceil(extent / cell) + 1.0, 1e9));
    };
    while (count(W, cw) * count(H, ch) > max_cells) {
      cw *= 2.0;
      ch *= 2.0;
    }
    ncells_ = 0;
    nlevels_ = 0;
    for (i32 l = 0; l < kMaxLevels; ++l) {
      const i32 nx = static_cast<i32>(count(W, cw)), ny = static_cast<i32>(count(H, ch));
      Level& lv = level_[l];
      lv.ax = GridAxis{area.x0, 1.0 / cw, nx};
      lv.ay = GridAxis{area.y0, 1.0 / ch, ny};
      lv.first = ncells_;
      lv.filed = 0;
      ncells_ += static_cast<i64>(nx) * ny;
      nlevels_ = l + 1;
      if (nx <= 2 && ny <= 2) break;
      cw *= 2.0;
      ch *= 2.0;
    }
    const i64 entries = 4 * static_cast<i64>(nodes);
    if (!head_.reserve(ncells_) || !enode_.reserve(entries) || !eprev_.reserve(entries) ||
        !enext_.reserve(entries) || !filing_.reserve(5 * static_cast<i64>(nodes)) ||
        !overflow_.reserve(nodes) || !box_.reserve(nodes))
      return false;
    for (i64 c = 0; c < ncells_; ++c) head_[c] = -1;
    // Each node owns the four entries 4 v .. 4 v + 3. Node states are set
    // up as the nodes come (the room beyond them is not touched).
    ready_ = 0;
    noverflow_ = 0;
    return true;
  }

  // Files node under box b (grown as the caller wants it found), replacing
  // its earlier filing. A box that is not finite puts the node on the
  // overflow list that every visit reads.
  // The box node was last filed under (as given to file()).
  const Box& box(i32 node) const { return box_[node]; }

  void file(i32 node, const Box& b) {
    ready(node);
    box_[node] = b;
    i32 lv = kOverflow, c0 = 0, c1 = -1, r0 = 0, r1 = -1;
    if (b.finite()) {
      for (i32 l = 0; l < nlevels_; ++l) {
        const Level& L = level_[l];
        c0 = L.ax.cell(b.x0);
        c1 = L.ax.cell(b.x1);
        r0 = L.ay.cell(b.y0);
        r1 = L.ay.cell(b.y1);
        if ((c1 - c0 <= 1 && r1 - r0 <= 1) || l == nlevels_ - 1) {
          lv = l;
          break;
        }
      }
    }
    i32* f = &filing_[5 * static_cast<i64>(node)];
    if (f[0] == lv && lv != kOverflow && f[1] == c0 && f[2] == r0 && f[3] == c1 && f[4] == r1)
      return;
    unfile(node);
    f[0] = lv;
    if (lv == kOverflow) {
      f[1] = noverflow_;
      overflow_[noverflow_++] = node;
      return;
    }
    f[1] = c0;
    f[2] = r0;
    f[3] = c1;
    f[4] = r1;
    Level& L = level_[lv];
    ++L.filed;
    i32 e = 4 * node;
    for (i32 r = r0; r <= r1; ++r)
      for (i32 c = c0; c <= c1; ++c, ++e) {
        const i64 cell = L.first + static_cast<i64>(r) * L.ax.cells + c;
        enode_[e] = node;
        eprev_[e] = -1;
        enext_[e] = head_[cell];
        if (head_[cell] >= 0) eprev_[head_[cell]] = e;
        head_[cell] = e;
      }
  }

  // Takes node out of the grid.
  void unfile(i32 node) {
    ready(node);
    i32* f = &filing_[5 * static_cast<i64>(node)];
    if (f[0] == kNotFiled) return;
    if (f[0] == kOverflow) {
      const i32 at = f[1];
      const i32 moved = overflow_[--noverflow_];
      overflow_[at] = moved;
      filing_[5 * static_cast<i64>(moved) + 1] = at;
      f[0] = kNotFiled;
      return;
    }
    Level& L = level_[f[0]];
    --L.filed;
    i32 e = 4 * node;
    for (i32 r = f[2]; r <= f[4]; ++r)
      for (i32 c = f[1]; c <= f[3]; ++c, ++e) {
        const i64 cell = L.first + static_cast<i64>(r) * L.ax.cells + c;
        if (eprev_[e] >= 0) {
          enext_[eprev_[e]] = enext_[e];
        } else {
          head_[cell] = enext_[e];
        }
        if (enext_[e] >= 0) eprev_[enext_[e]] = eprev_[e];
      }
    f[0] = kNotFiled;
  }

  // f(node) for every node filed under a cell that b meets and every node
  // on the overflow list; a node may come more than once. b must be finite.
  template <class F>
  void visit(const Box& b, F f) const {
    for (i32 l = 0; l < nlevels_; ++l) {
      const Level& L = level_[l];
      if (L.filed == 0) continue;
      const i32 c0 = L.ax.cell(b.x0), c1 = L.ax.cell(b.x1);
      const i32 r0 = L.ay.cell(b.y0), r1 = L.ay.cell(b.y1);
      for (i32 r = r0; r <= r1; ++r)
        for (i32 c = c0; c <= c1; ++c)
          for (i32 e = head_[L.first + static_cast<i64>(r) * L.ax.cells + c]; e >= 0; e = enext_[e])
            f(enode_[e]);
    }
    for (i32 k = 0; k < noverflow_; ++k) f(overflow_[k]);
  }

 private:
  // Nodes up to `node` have a state (not filed at first).
  void ready(i32 node) {
    for (; ready_ <= node; ++ready_) filing_[5 * static_cast<i64>(ready_)] = kNotFiled;
  }

  static constexpr i32 kMaxLevels = 40;
  static constexpr i32 kNotFiled = -1;
  static constexpr i32 kOverflow = -2;
  struct Level {
    GridAxis ax, ay;
    i64 first = 0;  // its first cell in head_
    i64 filed = 0;  // nodes filed on it
  };
  Level level_[kMaxLevels];
  i32 nlevels_ = 0;
  i64 ncells_ = 0;
  Scratch<i32> head_, enode_, eprev_, enext_, filing_, overflow_;
  Scratch<Box> box_;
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
