// The edges of a correlated section filed by the station of their midpoint,
// one cell per gap between two consecutive borehole stations: the edges
// whose midpoint lies in a station range are found by reading the cells
// over the range instead of the whole table. Positions follow the edge
// table as edges are appended, removed and moved into gaps.
#pragma once

#include <cmath>

#include "base/scratch.hpp"
#include "base/table_view.hpp"

namespace tarvik::detail {

class MidpointCells {
 public:
  // Cells over the stations[0..nst-1] (ascending), with room for edge
  // positions up to max_edges. False when the storage cannot be had.
  bool build(const f64* stations, i32 nst, i32 max_edges) {
    ok_ = false;
    if (nst < 1 || max_edges < 0) return false;
    const i64 ne = i64{max_edges} + 1;
    if (!reals_.reserve(nst + ne) || !ints_.reserve(i64{nst} + 1 + 3 * ne)) return false;
    st_ = reals_.data();
    h_ = reals_.data() + nst;
    head_ = ints_.data();
    cell_ = head_ + nst + 1;
    prev_ = cell_ + ne;
    next_ = prev_ + ne;
    for (i32 i = 0; i < nst; ++i) {
      st_[i] = stations[i];
      if (!std::isfinite(st_[i]) || (i > 0 && st_[i] < st_[i - 1])) return false;
    }
    nst_ = nst;
    max_ = max_edges;
    for (i32 c = 0; c <= nst; ++c) head_[c] = 0;
    for (i32 p = 0; p <= max_edges; ++p) cell_[p] = -1;
    ok_ = true;
    return true;
  }
  bool active() const { return ok_; }
  void disable() { ok_ = false; }

  // Files position pos with midpoint h (pos not filed yet).
  void add(i32 pos, f64 h) {
    if (!ok_) return;
    if (pos < 1 || pos > max_) {
      ok_ = false;
      return;
    }
    const i32 c = cell_of(h);
    h_[pos] = h;
    cell_[pos] = c;
    prev_[pos] = 0;
    next_[pos] = head_[c];
    if (head_[c] != 0) prev_[head_[c]] = pos;
    head_[c] = pos;
  }
  void remove(i32 pos) {
    if (!ok_ || pos < 1 || pos > max_ || cell_[pos] < 0) return;
    const i32 c = cell_[pos];
    if (prev_[pos] != 0)
      next_[prev_[pos]] = next_[pos];
    else
      head_[c] = next_[pos];
    if (next_[pos] != 0) prev_[next_[pos]] = prev_[pos];
    cell_[pos] = -1;
  }
  // The edge at position from now stands at position to (to not filed).
  void move(i32 from, i32 to) {
    if (!ok_ || from < 1 || from > max_ || cell_[from] < 0) return;
    const f64 h = h_[from];
    remove(from);
    add(to, h);
  }
  // f(pos) for every filed position whose midpoint lies in [lo, hi]: the
  // cells over the range, in no particular order.
  template <class F>
  void query(f64 lo, f64 hi, F f) const {
    if (!(lo <= hi)) return;
    const i32 c0 = cell_of(lo), c1 = cell_of(hi);
    for (i32 c = c0; c <= c1; ++c)
      for (i32 p = head_[c]; p != 0; p = next_[p])
        if (lo <= h_[p] && h_[p] <= hi) f(p);
  }

 private:
  // The number of stations at or below h (0..nst); a midpoint that is not a
  // number goes to cell 0, where no range with finite ends finds it.
  i32 cell_of(f64 h) const {
    if (!(h >= st_[0])) return 0;
    i32 lo = 0, hi = nst_ - 1;  // st_[lo] <= h
    while (lo < hi) {
      const i32 mid = lo + (hi - lo + 1) / 2;
      if (st_[mid] <= h)
        lo = mid;
      else
        hi = mid - 1;
    }
    return lo + 1;
  }

  bool ok_ = false;
  i32 nst_ = 0, max_ = 0;
  // Reserved in this order (and given back the other way round).
  Scratch<f64> reals_;
  Scratch<i32> ints_;
  f64* st_ = nullptr;
  f64* h_ = nullptr;
  i32* head_ = nullptr;
  i32* cell_ = nullptr;
  i32* prev_ = nullptr;
  i32* next_ = nullptr;
};

}  // namespace tarvik::detail
