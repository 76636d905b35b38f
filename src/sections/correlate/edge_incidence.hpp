// The edges of a section by their points, for the pinch-out lookups (the
// first edge from a point into a column, the first edge with given ends):
// each point lists the edges that name it (by absolute value), so a lookup
// reads a point's few edges instead of the whole table and answers the
// smallest edge number that matches, as a scan of the table would. The index
// follows every change made through it (edges appended, an end replaced);
// exchanging the two entries of an edge or negating one needs no update.
#pragma once

#include "base/scratch.hpp"
#include "base/table_view.hpp"

namespace tarvik::detail {

class EdgeIncidence {
 public:
  // Indexes edges(1..ecount) of edges[2, *] with room for edge numbers up to
  // max_edges and point numbers up to max_points. False (the index stays
  // inactive) when the storage cannot be had or an entry is 0 or beyond
  // max_points.
  bool build(const i32* edges, i32 ecount, i32 max_edges, i32 max_points) {
    ok_ = false;
    if (ecount < 0 || max_edges < ecount || max_points < 1) return false;
    if (!head_.reserve(i64{max_points} + 1) || !next_.reserve(2 * i64{max_edges} + 1))
      return false;
    max_edges_ = max_edges;
    max_points_ = max_points;
    for (i64 p = 0; p <= max_points; ++p) head_[p] = 0;
    ok_ = true;
    const Mat<const i32> e(edges, 2, ecount);
    for (i32 k = 1; k <= ecount && ok_; ++k) add(k, e(1, k), e(2, k));
    return ok_;
  }
  bool active() const { return ok_; }
  void disable() { ok_ = false; }

  // Edge k now names a and b (k appended).
  void add(i32 k, i32 a, i32 b) {
    if (!ok_) return;
    if (k < 1 || k > max_edges_ || !fits(a) || !fits(b)) {
      ok_ = false;
      return;
    }
    link(2 * k - 1, mag(a));
    link(2 * k, mag(b));
  }
  // One end of edge k changed from point a to point b.
  void move_end(i32 k, i32 a, i32 b) {
    if (!ok_) return;
    if (!fits(b) || !fits(a)) {
      ok_ = false;
      return;
    }
    // Unlink one node of k from a's list.
    i32* prev = &head_[mag(a)];
    i32 guard = 2 * max_edges_ + 1;
    while (*prev != 0 && (*prev + 1) / 2 != k && guard-- > 0) prev = &next_[*prev];
    if (*prev == 0 || guard <= 0) {
      ok_ = false;
      return;
    }
    const i32 node = *prev;
    *prev = next_[node];
    link(node, mag(b));
  }
  // The smallest edge number among the edges naming point p that accept(k)
  // takes; 0 when none.
  template <class Accept>
  i32 first(i32 p, Accept accept) const {
    i32 best = 0;
    for (i32 node = head_[mag(p)]; node != 0; node = next_[node]) {
      const i32 k = (node + 1) / 2;
      if ((best == 0 || k < best) && accept(k)) best = k;
    }
    return best;
  }
  // Whether p is a point the index can answer for.
  bool fits(i32 p) const { return p != 0 && p != INT32_MIN && mag(p) <= max_points_; }

 private:
  static i32 mag(i32 p) { return p < 0 ? -p : p; }
  void link(i32 node, i32 p) {
    next_[node] = head_[p];
    head_[p] = node;
  }

  bool ok_ = false;
  i32 max_edges_ = 0, max_points_ = 0;
  Scratch<i32> head_, next_;
};

}  // namespace tarvik::detail
