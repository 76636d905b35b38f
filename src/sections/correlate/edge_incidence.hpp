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
  // Indexes edges(first..ecount) of edges[2, *] with room for edge numbers up
  // to max_edges and point numbers up to max_points (the edges before first
  // are not seen by the index). False (the index stays inactive) when the
  // storage cannot be had or an entry is 0 or beyond max_points.
  bool build(const i32* edges, i32 ecount, i32 max_edges, i32 max_points, i32 first = 1) {
    ok_ = false;
    built_ = false;
    if (ecount < 0 || max_edges < ecount || max_points < 1) return false;
    // One block: the list heads, the node links, the lists in use.
    const i64 nh = i64{max_points} + 1, nn = 2 * i64{max_edges} + 1, nt = 2 * i64{max_edges} + 2;
    if (!block_.reserve(nh + nn + nt)) return false;
    head_ = block_.data();
    next_ = block_.data() + nh;
    touched_ = block_.data() + nh + nn;
    max_edges_ = max_edges;
    max_points_ = max_points;
    for (i64 p = 0; p <= max_points; ++p) head_[p] = 0;
    ntouched_ = 0;
    built_ = true;
    return index(edges, ecount, first);
  }
  // Forgets every edge and indexes edges(first..ecount) afresh, clearing
  // only the lists that were in use: the cost of a stage over a few edges of
  // a large table stays with those edges.
  bool index(const i32* edges, i32 ecount, i32 first) {
    if (!built_ || ecount > max_edges_) return ok_ = false;
    if (ntouched_ < 0) {
      for (i64 p = 0; p <= max_points_; ++p) head_[p] = 0;
    } else {
      for (i64 i = 0; i < ntouched_; ++i) head_[touched_[i]] = 0;
    }
    ntouched_ = 0;
    ok_ = true;
    const Mat<const i32> e(edges, 2, ecount < 0 ? 0 : ecount);
    for (i32 k = first < 1 ? 1 : first; k <= ecount && ok_; ++k) add(k, e(1, k), e(2, k));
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
    const i32 node = unlink(k, a);
    if (node != 0) link(node, mag(b));
  }
  // Edge k, naming a and b, leaves the index (its numbers can be given again).
  void remove(i32 k, i32 a, i32 b) {
    unlink(k, a);
    unlink(k, b);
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
  // f(k) for every edge k naming point p (an edge naming it twice comes
  // twice), in no particular order.
  template <class F>
  void for_each(i32 p, F f) const {
    for (i32 node = head_[mag(p)]; node != 0; node = next_[node]) f((node + 1) / 2);
  }
  // Whether p is a point the index can answer for.
  bool fits(i32 p) const { return p != 0 && p != INT32_MIN && mag(p) <= max_points_; }

 private:
  static i32 mag(i32 p) { return p < 0 ? -p : p; }
  // Takes one node of edge k out of point a's list; 0 (and the index off)
  // when there is none.
  i32 unlink(i32 k, i32 a) {
    if (!ok_) return 0;
    if (!fits(a)) {
      ok_ = false;
      return 0;
    }
    i32* prev = &head_[mag(a)];
    i32 guard = 2 * max_edges_ + 1;
    while (*prev != 0 && (*prev + 1) / 2 != k && guard-- > 0) prev = &next_[*prev];
    if (*prev == 0 || guard <= 0) {
      ok_ = false;
      return 0;
    }
    const i32 node = *prev;
    *prev = next_[node];
    return node;
  }
  void link(i32 node, i32 p) {
    if (head_[p] == 0 && ntouched_ >= 0) {
      // Past its room the list of lists in use is given up: the next
      // index() clears every list.
      if (ntouched_ >= 2 * i64{max_edges_} + 2)
        ntouched_ = -1;
      else
        touched_[ntouched_++] = p;
    }
    next_[node] = head_[p];
    head_[p] = node;
  }

  bool ok_ = false, built_ = false;
  i32 max_edges_ = 0, max_points_ = 0;
  i64 ntouched_ = 0;  // -1: the lists in use are not known
  Scratch<i32> block_;
  i32* head_ = nullptr;
  i32* next_ = nullptr;
  i32* touched_ = nullptr;
};

}  // namespace tarvik::detail
