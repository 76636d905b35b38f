// Point chain ordering: sweeps that take the points in order of their
// distance from a reference while the gaps between them stay small, by
// re-sorting the remaining columns (the plain routine) or by taking the
// points nearest first from a grid of them; and the running chain length.
#include "route/chains/ordering.hpp"

#include <cmath>
#include <limits>

#include "base/grid_index.hpp"
#include "base/scratch.hpp"
#include "planar/planar.hpp"
#include "route/min_heap.hpp"

namespace tarvik {

namespace {

constexpr i32 kKeyRow = 3;        // the sort key of every sweep
constexpr i32 kFastMin = 48;      // fewer columns than this: the plain sweeps
constexpr f64 kFastMaxAbs = 1e150;  // coordinates whose squares do not overflow

// The points 1..n in grid cells, each cell's live points first in its slice
// (a taken point is swapped behind them), and the points of the cells about
// a reference handed out nearest first, ring of cells after ring.
class NearestFirst {
 public:
  bool build(const f64* xs, const f64* ys, i32 n) {
    xs_ = xs;
    ys_ = ys;
    f64 xmin = xs[1], xmax = xs[1], ymin = ys[1], ymax = ys[1];
    for (i32 i = 2; i <= n; ++i) {
      xmin = std::fmin(xmin, xs[i]);
      xmax = std::fmax(xmax, xs[i]);
      ymin = std::fmin(ymin, ys[i]);
      ymax = std::fmax(ymax, ys[i]);
    }
    grid_axes(xmin, ymin, xmax - xmin, ymax - ymin, n / 2 > 1 ? n / 2 : 1, ax_, ay_);
    ncells_ = ax_.cells * ay_.cells;
    cw_ = ax_.scale > 0.0 ? 1.0 / ax_.scale : kInf;
    ch_ = ay_.scale > 0.0 ? 1.0 / ay_.scale : kInf;
    if (!begin_.reserve(static_cast<i64>(ncells_) + 1) || !live_.reserve(ncells_) ||
        !ids_.reserve(n) || !slot_.reserve(static_cast<i64>(n) + 1) || !cell_.reserve(static_cast<i64>(n) + 1) ||
        !heap_.reserve(n))
      return false;
    queue_ = detail::MinHeap<Entry>(heap_.data());
    for (i32 c = 0; c <= ncells_; ++c) begin_[c] = 0;
    for (i32 i = 1; i <= n; ++i) {
      cell_[i] = ay_.cell(ys[i]) * ax_.cells + ax_.cell(xs[i]);
      ++begin_[cell_[i] + 1];
    }
    for (i32 c = 1; c <= ncells_; ++c) begin_[c] += begin_[c - 1];
    for (i32 c = 0; c < ncells_; ++c) live_[c] = 0;
    for (i32 i = 1; i <= n; ++i) {
      const i32 c = cell_[i];
      slot_[i] = begin_[c] + live_[c]++;
      ids_[slot_[i]] = i;
    }
    return true;
  }

  // Point i is taken: it leaves its cell.
  void remove(i32 i) {
    const i32 c = cell_[i];
    const i32 last = begin_[c] + --live_[c];
    const i32 j = ids_[last];
    ids_[slot_[i]] = j;
    slot_[j] = slot_[i];
    ids_[last] = i;
    slot_[i] = last;
  }

  // A new enumeration about (rx, ry).
  void start(f64 rx, f64 ry) {
    rx_ = rx;
    ry_ = ry;
    i0_ = ax_.cell(rx);
    j0_ = ay_.cell(ry);
    ring_ = 0;
    queue_.clear();
  }

  // The next point (0 when none is left) and its distance from the
  // reference, in ascending distance; equal distances in any order.
  i32 next(f64& dist) {
    const i32 rings = ax_.cells > ay_.cells ? ax_.cells : ay_.cells;
    for (;;) {
      if (queue_.size() > 0 && (ring_ > rings || queue_.top().dist <= lower_bound(ring_))) {
        dist = queue_.top().dist;
        const i32 i = queue_.top().id;
        queue_.pop();
        return i;
      }
      if (ring_ > rings) return 0;
      push_ring(ring_++);
    }
  }

 private:
  struct Entry {
    f64 dist;
    i32 id;
  };
  static constexpr f64 kInf = std::numeric_limits<f64>::infinity();

  // No point of ring k or beyond lies nearer than this.
  f64 lower_bound(i32 k) const {
    if (k <= 1) return 0.0;
    return (k - 1) * (cw_ < ch_ ? cw_ : ch_);
  }

  void push_cell(i32 i, i32 j) {
    if (i < 0 || j < 0 || i >= ax_.cells || j >= ay_.cells) return;
    const i32 c = j * ax_.cells + i;
    for (i32 s = begin_[c]; s < begin_[c] + live_[c]; ++s) {
      const i32 p = ids_[s];
      queue_.push(Entry{PLN_DIST(rx_, ry_, xs_[p], ys_[p]), p});
    }
  }

  void push_ring(i32 k) {
    if (k == 0) {
      push_cell(i0_, j0_);
      return;
    }
    const i32 ilo = i0_ - k > 0 ? i0_ - k : 0;
    const i32 ihi = i0_ + k < ax_.cells - 1 ? i0_ + k : ax_.cells - 1;
    for (i32 i = ilo; i <= ihi; ++i) {
      push_cell(i, j0_ - k);
      push_cell(i, j0_ + k);
    }
    const i32 jlo = j0_ - k + 1 > 0 ? j0_ - k + 1 : 0;
    const i32 jhi = j0_ + k - 1 < ay_.cells - 1 ? j0_ + k - 1 : ay_.cells - 1;
    for (i32 j = jlo; j <= jhi; ++j) {
      push_cell(i0_ - k, j);
      push_cell(i0_ + k, j);
    }
  }

  const f64* xs_ = nullptr;
  const f64* ys_ = nullptr;
  GridAxis ax_, ay_;
  i32 ncells_ = 0;
  f64 cw_ = 0.0, ch_ = 0.0;
  Scratch<i32> begin_, live_, ids_, slot_, cell_;
  Scratch<Entry> heap_;
  f64 rx_ = 0.0, ry_ = 0.0;
  i32 i0_ = 0, j0_ = 0, ring_ = 0;
  detail::MinHeap<Entry> queue_{nullptr};
};

bool fast_inputs(const Mat<f64>& t, i32 n, f64 x0, f64 y0) {
  if (!(std::fabs(x0) <= kFastMaxAbs && std::fabs(y0) <= kFastMaxAbs)) return false;
  for (i32 c = 1; c <= n; ++c)
    if (!(std::fabs(t(1, c)) <= kFastMaxAbs && std::fabs(t(2, c)) <= kFastMaxAbs)) return false;
  return true;
}

}  // namespace

void PCH_SHELL_SORT_ROWS(f64* table, i32 ld, i32 first, i32 last, i32 key, i32* companion) {
  const i32 m = last - first + 1;
  if (m < 2) return;
  const Mat<f64> t(table, ld, last);
  const Vec<i32> comp(companion, last);
  i32 h = 1;
  while (h <= m / 2) h *= 2;  // the largest power of two not above m
  for (h = h - 1; h >= 1; h = (h - 1) / 2) {
    for (i32 i = 1; i <= m - h; ++i) {
      for (i32 f = i; f >= 1; f -= h) {
        const i32 a = first + f - 1, b = a + h;
        if (!(t(key, b) < t(key, a))) break;
        for (i32 r = 1; r <= ld; ++r) {
          const f64 v = t(r, a);
          t(r, a) = t(r, b);
          t(r, b) = v;
        }
        const i32 c = comp(a);
        comp(a) = comp(b);
        comp(b) = c;
      }
    }
  }
}

void PCH_NEAREST_CHAIN_plain(f64* table, i32 ld, i32* companion, i32 n, f64 gap, f64 x0, f64 y0) {
  if (n < 1) return;
  const Mat<f64> t(table, ld, n);
  for (i32 c = 1; c <= n; ++c) t(kKeyRow, c) = PLN_DIST(x0, y0, t(1, c), t(2, c));
  i32 from = 1;
  for (i32 sweep = 1; sweep <= n; ++sweep) {
    PCH_SHELL_SORT_ROWS(table, ld, from, n, kKeyRow, companion);
    i32 cut = 0;
    for (i32 j = from; j <= n - 1 && cut == 0; ++j)
      if (PLN_DIST(t(1, j), t(2, j), t(1, j + 1), t(2, j + 1)) > gap) cut = j;
    if (cut == 0) return;
    from = cut > from ? cut : from + 1;
    const f64 rx = t(1, from), ry = t(2, from);
    for (i32 c = from; c <= n; ++c) t(kKeyRow, c) = PLN_DIST(rx, ry, t(1, c), t(2, c));
  }
}

void PCH_NEAREST_CHAIN(f64* table, i32 ld, i32* companion, i32 n, f64 gap, f64 x0, f64 y0) {
  if (n < kFastMin) return PCH_NEAREST_CHAIN_plain(table, ld, companion, n, gap, x0, y0);
  const Mat<f64> t(table, ld, n);
  if (!fast_inputs(t, n, x0, y0))
    return PCH_NEAREST_CHAIN_plain(table, ld, companion, n, gap, x0, y0);
  // Coordinates by column (index 0 unused), the chain order (original
  // columns), the keys written with it, and the grid.
  Scratch<f64> xy(2 * (static_cast<i64>(n) + 1));
  Scratch<i32> order(static_cast<i64>(n) + 1);
  Scratch<f64> keys(static_cast<i64>(n) + 1);
  NearestFirst grid;
  if (!xy.ok() || !order.ok() || !keys.ok())
    return PCH_NEAREST_CHAIN_plain(table, ld, companion, n, gap, x0, y0);
  f64* xs = xy.data();
  f64* ys = xy.data() + n + 1;
  for (i32 c = 1; c <= n; ++c) {
    xs[c] = t(1, c);
    ys[c] = t(2, c);
  }
  if (!grid.build(xs, ys, n)) return PCH_NEAREST_CHAIN_plain(table, ld, companion, n, gap, x0, y0);
  i32 placed = 0;
  const auto place = [&](i32 p, f64 key) {
    order[++placed] = p;
    keys[placed] = key;
    grid.remove(p);
  };
  // Sweep 1 about the start: its nearest point is the first column.
  f64 d = 0.0;
  grid.start(x0, y0);
  const i32 first = grid.next(d);
  place(first, d);
  i32 prev = order[1];
  // Every sweep places at least one point.
  while (placed < n) {
    i32 taken = 0;  // points placed in this sweep after its first column
    for (;;) {
      const i32 q = grid.next(d);
      if (q == 0) break;
      if (PLN_DIST(xs[prev], ys[prev], xs[q], ys[q]) > gap) {
        if (taken == 0) place(q, d);  // across the gap: the nearest point
        // The new reference is the last point placed; its key is 0.
        keys[placed] = 0.0;
        prev = order[placed];
        break;
      }
      place(q, d);
      prev = q;
      ++taken;
    }
    if (placed == n) break;
    grid.start(xs[prev], ys[prev]);
  }
  // The columns in chain order, through a copy of the table.
  Scratch<f64> copy(static_cast<i64>(ld) * n);
  Scratch<i32> comp(n);
  if (!copy.ok() || !comp.ok()) return PCH_NEAREST_CHAIN_plain(table, ld, companion, n, gap, x0, y0);
  const Mat<f64> c(copy.data(), ld, n);
  const Vec<i32> cv(companion, n);
  for (i32 k = 1; k <= n; ++k) {
    for (i32 r = 1; r <= ld; ++r) c(r, k) = t(r, k);
    comp[k - 1] = cv(k);
  }
  for (i32 k = 1; k <= n; ++k) {
    const i32 p = order[k];
    for (i32 r = 1; r <= ld; ++r) t(r, k) = c(r, p);
    t(kKeyRow, k) = keys[k];
    cv(k) = comp[p - 1];
  }
}

void PCH_CHAIN_LENGTHS(f64* table, i32 n, f64 x1, f64 y1) {
  if (n < 1) return;
  const Mat<f64> t(table, 3, n);
  t(3, 1) = 0.0;
  f64 px = x1, py = y1;
  for (i32 i = 2; i <= n; ++i) {
    t(3, i) = t(3, i - 1) + PLN_DIST(px, py, t(1, i), t(2, i));
    px = t(1, i);
    py = t(2, i);
  }
}

void PCH_CHAIN_BY_DISTANCE(f64* table, i32* companion, i32 n, f64 x0, f64 y0, f64 gap) {
  if (n < 1) return;
  PCH_NEAREST_CHAIN(table, 3, companion, n, gap, x0, y0);
  const Mat<f64> t(table, 3, n);
  PCH_CHAIN_LENGTHS(table, n, t(1, 1), t(2, 1));
}

i32 PCH_SRTL_ENTRY(f64* table, i32* companion, i32 n, f64 x0, f64 y0, f64 gap) {
  PCH_CHAIN_BY_DISTANCE(table, companion, n, x0, y0, gap);
  return 0;
}

}  // namespace tarvik
