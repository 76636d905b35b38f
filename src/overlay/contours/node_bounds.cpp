// Noding of two contour boundaries: one number per place, crossings inserted
// into both contours, remaining near-touching vertices snapped, repeats
// removed.
#include "overlay/contours/node_bounds.hpp"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cfloat>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <new>
#include <type_traits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "base/grid_index.hpp"
#include "base/scratch.hpp"
#include "overlay/contours/forward_list.hpp"
#include "overlay/contours/layered_grid.hpp"
#include "overlay/contours/node_runs.hpp"
#include "overlay/contours/node_snap.hpp"
#include "overlay/list_edit.hpp"
#include "overlay/node_lists.hpp"
#include "planar/planar.hpp"

namespace tarvik {

namespace {

// Pairs of doubles (x, y) side by side, for the passes that treat both axes
// alike, and the few operations on them that plain vector code does not give
// in one instruction. min2(a, b) is a < b ? a : b in each lane and max2(a, b)
// a > b ? a : b (a NaN or equal values give b), as the scalar forms are.
// le2(a, b) is a lane of ones where a <= b (false with a NaN), or2 and and2
// join such masks, and any2 and all2 tell whether a lane (both lanes) of one
// is set.
using F64x2 = f64 __attribute__((vector_size(16)));
using I64x2 = i64 __attribute__((vector_size(16)));
#if defined(__SSE2__)
[[gnu::always_inline]] inline F64x2 min2(F64x2 a, F64x2 b) { return _mm_min_pd(a, b); }
[[gnu::always_inline]] inline F64x2 max2(F64x2 a, F64x2 b) { return _mm_max_pd(a, b); }
[[gnu::always_inline]] inline F64x2 le2(F64x2 a, F64x2 b) { return _mm_cmple_pd(a, b); }
[[gnu::always_inline]] inline F64x2 or2(F64x2 a, F64x2 b) { return _mm_or_pd(a, b); }
[[gnu::always_inline]] inline F64x2 and2(F64x2 a, F64x2 b) { return _mm_and_pd(a, b); }
[[gnu::always_inline]] inline bool any2(F64x2 m) { return _mm_movemask_pd(m) != 0; }
[[gnu::always_inline]] inline bool all2(F64x2 m) { return _mm_movemask_pd(m) == 3; }
// The cells of (x, y) as one key: cell_at of each coordinate, given as
// {y, x} with its origin {y0, x0} and inverse sides {inv, inv} (every
// coordinate finite, so that no product is a NaN), the column in the high
// half. The clamped values, in [0, 2^28 + 2], convert to 32 bits exactly.
[[gnu::always_inline]] inline std::uint64_t key2(F64x2 yx, F64x2 o, F64x2 inv, F64x2 bottom,
                                                 F64x2 top) {
  const F64x2 c = min2(max2((yx - o) * inv, bottom), top);
  return static_cast<std::uint64_t>(_mm_cvtsi128_si64(_mm_cvttpd_epi32(c)));
}
#else
inline F64x2 min2(F64x2 a, F64x2 b) { return a < b ? a : b; }
inline F64x2 max2(F64x2 a, F64x2 b) { return a > b ? a : b; }
inline F64x2 le2(F64x2 a, F64x2 b) { return std::bit_cast<F64x2>(I64x2(a <= b)); }
inline F64x2 or2(F64x2 a, F64x2 b) {
  return std::bit_cast<F64x2>(std::bit_cast<I64x2>(a) | std::bit_cast<I64x2>(b));
}
inline F64x2 and2(F64x2 a, F64x2 b) {
  return std::bit_cast<F64x2>(std::bit_cast<I64x2>(a) & std::bit_cast<I64x2>(b));
}
inline bool any2(F64x2 m) {
  const I64x2 i = std::bit_cast<I64x2>(m);
  return (i[0] | i[1]) != 0;
}
inline bool all2(F64x2 m) {
  const I64x2 i = std::bit_cast<I64x2>(m);
  return (i[0] & i[1]) != 0;
}
inline std::uint64_t key2(F64x2 yx, F64x2 o, F64x2 inv, F64x2 bottom, F64x2 top) {
  const F64x2 c = min2(max2((yx - o) * inv, bottom), top);
  return (static_cast<std::uint64_t>(static_cast<i64>(c[1])) << 32) |
         static_cast<std::uint64_t>(static_cast<i64>(c[0]));
}
#endif
// min_num and max_num in each lane: (a < b || b != b) ? a : b and (a > b ||
// b != b) ? a : b, NaNs and zeros as there.
#if defined(__SSE2__)
[[gnu::always_inline]] inline F64x2 min_num2(F64x2 a, F64x2 b) {
  const F64x2 take_a = _mm_or_pd(_mm_cmplt_pd(a, b), _mm_cmpunord_pd(b, b));
  return _mm_or_pd(_mm_and_pd(take_a, a), _mm_andnot_pd(take_a, b));
}
[[gnu::always_inline]] inline F64x2 max_num2(F64x2 a, F64x2 b) {
  const F64x2 take_a = _mm_or_pd(_mm_cmpgt_pd(a, b), _mm_cmpunord_pd(b, b));
  return _mm_or_pd(_mm_and_pd(take_a, a), _mm_andnot_pd(take_a, b));
}
#else
inline F64x2 min_num2(F64x2 a, F64x2 b) { return F64x2{min_num(a[0], b[0]), min_num(a[1], b[1])}; }
inline F64x2 max_num2(F64x2 a, F64x2 b) { return F64x2{max_num(a[0], b[0]), max_num(a[1], b[1])}; }
#endif
// |a| in each lane.
inline F64x2 abs2(F64x2 a) {
  const I64x2 m = {INT64_MAX, INT64_MAX};
  return std::bit_cast<F64x2>(std::bit_cast<I64x2>(a) & m);
}

// The point v of p as {x, y}; with kPairs (p a table of (x, y) pairs)
// read as one pair.
template <bool kPairs>
[[gnu::always_inline]] inline F64x2 point_pair(const PointView<const f64>& p, i32 v) {
  if constexpr (kPairs) {
    F64x2 q;
    std::memcpy(&q, &p.x(v), sizeof q);
    return q;
  } else {
    return F64x2{p.x(v), p.y(v)};
  }
}

// Below this many entries the pair scans are as quick as the grid.
constexpr i32 kUnifyIndexMin = 64;
// Rounding allowance of the grid boxes, relative to the largest coordinate.
constexpr f64 kUnifySlack = 1e-9;
// The widest cell of the unification's grid, in reaches.
constexpr f64 kPlaceCellReaches = 16.0;
// The snap proof's stretches: at most this many segments, and this many
// vertices of the other list gathered near one.
constexpr i32 kStretchMax = 32;
constexpr i32 kSnapNearMax = 64;

// The entries of a list on a grid by the place of their current point: the
// positions at one place (within tol per axis) as another come from the
// cells around it, in position order. A position whose number changes is
// registered again at its new place; its old registration stays and is
// passed over by the place test.
class PlaceGrid {
 public:
  // The positions 1..count of list; false (nothing built) when the grid does
  // not fit or a point is not finite.
  bool build(const PointView<const f64>& p, const Vec<i32>& list, i32 count, f64 tol) {
    p_ = p;
    l_ = list;
    PointExtent ext;
    for (i32 j = 1; j <= count; ++j) {
      if (list(j) >= 1 && !ext.add(p.x(list(j)), p.y(list(j)))) return false;
    }
    if (ext.empty() || !std::isfinite(tol)) return false;
    reach_ = std::fabs(tol) + kUnifySlack * (1.0 + ext.amax);
    if (!work_.reserve(2 * (static_cast<i64>(count) + 1))) return false;
    stamp_ = Vec<i32>(work_.data(), static_cast<i64>(count) + 1);
    cand_ = Vec<i32>(work_.data() + count + 1, static_cast<i64>(count) + 1);
    for (i32 j = 1; j <= count; ++j) stamp_(j) = 0;
    turn_ = 0;
    // The searches are boxes of twice the reach: cells a few reaches wide
    // hold only the points at about one place, where cells of the points'
    // spacing over their box would hold a crowd of points along a curve
    // (a comb's spike ends, two to a cell's width of the step). Only the
    // search's cost depends on the cell.
    const f64 cell = min_num(point_cell_side(p, list, count, ext), kPlaceCellReaches * reach_);
    const i64 room = 3 * static_cast<i64>(count) + 64;
    if (!grid_.init(ext.xmin, ext.ymin, ext.xmax, ext.ymax, max_num(cell, reach_), room, room, 1))
      return false;
    for (i32 j = 1; j <= count; ++j) {
      if (!add(j)) return false;
    }
    return true;
  }
  // Registers position j at its current point; false when the grid is full.
  bool add(i32 j) {
    const i32 v = l_(j);
    if (v < 1) return true;
    const f64 x = p_.x(v), y = p_.y(v);
    return grid_.insert(j, x, y, x, y);
  }
  // The positions from `from` on whose point is at (x, y) within the reach,
  // ascending, into cand(1..n); duplicates removed.
  i32 near(f64 x, f64 y, i32 from) {
    ++turn_;
    i32 n = 0;
    grid_.query(x - reach_, y - reach_, x + reach_, y + reach_, [&](i32 j) {
      if (j < from || stamp_(j) == turn_) return;
      stamp_(j) = turn_;
      cand_(++n) = j;
    });
    std::sort(cand_.at(1), cand_.at(1) + n);
    return n;
  }
  i32 cand(i32 k) const { return cand_(k); }

 private:
  PointView<const f64> p_;
  Vec<i32> l_, stamp_, cand_;
  Scratch<i32> work_;
  i32 turn_ = 0;
  f64 reach_ = 0.0;
  SparseGrid grid_;
};

// One turn of the unification within a list: position i against the later
// positions cand(1..n) (or all later positions when cand is null).
void unify_turn(const PointView<const f64>& p, const Vec<i32>& l, i32 count, i32 i, f64 tol,
                PlaceGrid* grid, bool& grid_ok) {
  const i32 b = l(i);
  if (b < 1) return;
  const f64 bx = p.x(b), by = p.y(b);
  auto visit = [&](i32 j) {
    const i32 f = l(j);
    if (f < 1 || f == b) return;
    if (!PLN_SAME_POINT(p.x(f), p.y(f), bx, by, tol, tol)) return;
    if (f < b) {
      l(i) = f;
    } else {
      l(j) = b;
      if (grid != nullptr && grid_ok) grid_ok = grid->add(j);
    }
  };
  if (grid == nullptr) {
    for (i32 j = i + 1; j <= count; ++j) visit(j);
    return;
  }
  const i32 n = grid->near(bx, by, i + 1);
  for (i32 k = 1; k <= n; ++k) visit(grid->cand(k));
}

// ---- proofs that a step of the noding changes nothing --------------------
//
// On most pairs of contours no two vertices share a place and no vertex lies
// on the other contour's segments away from the crossings: the unification
// and the snapping then change nothing, and proving that takes one look at
// each entry's neighbourhood instead of the steps' own scans.

// Entries of two lists (1..countA of A, then countA + 1.. of B) filed by the
// cell of their point, in runs of consecutive entries lying in one cell: a
// contour's entries come along a curve, so a run holds the entries it takes
// to cross a cell, filing costs one table search per run, and a visit of the
// cells along a curve finds the runs of the last cell without a search.
// Entries below 1 are not filed. The work of the visits is bounded (a few
// times the entries): beyond it a proof gives up and the steps run.
//
// The entries are filed as copies, so that the lists may be edited after
// the filing: entries inserted into them later can be filed behind the
// others (add_inserted), and one filing then serves the proofs before and
// after the pair scan.
class EntryCells {
 public:
  // False when the storage cannot be had, a point is not finite or there
  // is nothing to file. pairs: p is a table of (x, y) pairs (LD 2, IX 1,
  // IY 2), which the filing's passes then read with that layout fixed.
  bool build(const PointView<const f64>& p, const i32* A, i32 countA, const i32* B, i32 countB,
             f64 tol, bool pairs = false) {
    pairs_ = pairs;
    return pairs ? build_as<true>(p, A, countA, B, countB, tol)
                 : build_as<false>(p, A, countA, B, countB, tol);
  }
  // The points' table holds (x, y) pairs (as build was told).
  bool pairs() const { return pairs_; }
  template <bool kPairs>
  bool build_as(const PointView<const f64>& p, const i32* A, i32 countA, const i32* B, i32 countB,
                f64 tol) {
    p_ = p;
    na_ = countA > 0 ? countA : 0;
    nb_ = countB > 0 ? countB : 0;
    nextra_ = 0;
    // Entries are numbered across both lists, and those inserted later
    // (as many again at most), in an i32.
    if (static_cast<i64>(na_) + nb_ > INT32_MAX / 2 - 64) return false;
    const i64 room = 2 * (static_cast<i64>(na_) + nb_) + 64;
    if (!vals_.reserve(room)) return false;
    val_ = vals_.vec();
    // The entries copied in the pass that takes their box and the mean
    // step between consecutive ones (A's entries, then B's; no step joins
    // the two lists).
    f64 steps = 0.0;
    i64 nsteps = 0;
    negative_ = false;
    // The largest step of each list, as the steps are summed. The points'
    // view, the copies' table and the sign found are locals of the pass (a
    // flag stored into the filing each time could be any of them to the
    // compiler, which would then read them anew at every entry). With the
    // layout of pairs the view is made with its rows and leading dimension
    // as constants, which spares the index arithmetic, and a point is read
    // as one pair.
    // The box (PointExtent::add's sides: lo the least x and y, hi the
    // greatest) and the largest |x| and |y| are kept with x and y side by
    // side: each side is the same minimum or maximum, taken in the same
    // order, and the largest magnitude of finite values none of which is
    // -0 is the same whatever the order.
    const PointView<const f64> pv = pairs_view<kPairs>(p);
    const Vec<i32> val = val_;
    bool negative = false;
    F64x2 lo = {HUGE_VAL, HUGE_VAL}, hi = {-HUGE_VAL, -HUGE_VAL}, mag = {0.0, 0.0};
    const F64x2 finite = {DBL_MAX, DBL_MAX};
    auto take = [&](const i32* list, i32 count, i32 first, f64& largest) {
      const Vec<const i32> l(list, count);
      // The point of the entry before, when that is above 0: the step from
      // it ends here.
      bool joined = false;
      F64x2 pq = {0.0, 0.0};
      for (i32 k = 1; k <= count; ++k) {
        const i32 v = l(k);
        val(first + k) = v;
        if (v < 0) negative = true;
        if (v < 1) {
          joined = false;
          continue;
        }
        const F64x2 q = point_pair<kPairs>(pv, v);
        const F64x2 a = abs2(q);
        // Both coordinates finite (PointExtent::add's test).
        if (!all2(le2(a, finite))) return false;
        lo = min2(lo, q);
        hi = max2(hi, q);
        mag = max2(mag, a);
        if (joined) {
          // The step: the larger of |dx| and |dy| (max_num_of_number).
          const F64x2 d = abs2(q - pq);
          const f64 step = d[0] > d[1] ? d[0] : d[1];
          steps += step;
          largest = max_num_of_number(largest, step);
          ++nsteps;
        }
        pq = q;
        joined = true;
      }
      return true;
    };
    f64 largest_a = 0.0, largest_b = 0.0;
    const bool taken = take(A, na_, 0, largest_a) && take(B, nb_, na_, largest_b);
    PointExtent ext;
    ext.xmin = lo[0];
    ext.ymin = lo[1];
    ext.xmax = hi[0];
    ext.ymax = hi[1];
    ext.amax = max_num_of_number(mag[0], mag[1]);
    largest_step_b_ = largest_b;
    negative_ = negative;
    if (!taken) return false;
    ext_ = ext;
    if (ext.empty() || !std::isfinite(tol)) return false;
    reach_ = std::fabs(tol) + kUnifySlack * (1.0 + ext.amax);
    // Cells about eight mean steps wide: runs of several entries, a point's
    // neighbourhood mostly within its own cell.
    f64 cell = nsteps > 0 ? 8.0 * steps / static_cast<f64>(nsteps) : 0.0;
    cell = max_num(cell, 4.0 * reach_);
    const f64 span = max_num(ext.xmax - ext.xmin, ext.ymax - ext.ymin);
    cell = max_num(cell, span / kMaxCells);
    if (!(cell > 0.0) || !std::isfinite(cell) || !std::isfinite(span)) return false;
    x0_ = ext.xmin;
    y0_ = ext.ymin;
    inv_ = 1.0 / cell;
    if (!std::isfinite(inv_)) return false;
    side_ = 1.0 / inv_;
    // The runs, in entry order (at most one per entry), then linked into
    // their cells' chains in a table sized for them.
    if (!run_.reserve(static_cast<i64>(na_) + nb_)) return false;
    nruns_ = 0;
    settle_tol_ = tol;
    for_runs<kPairs>(pv, tol, [&](i32 start, i32 len, u64 key, bool settled, F64x2 lo, F64x2 hi) {
      Run& r = run_[nruns_++];
      r.key = key;
      r.start = start;
      r.len = len;
      r.in_b = start > na_;
      r.settled = settled;
      r.x0 = lo[0];
      r.y0 = lo[1];
      r.x1 = hi[0];
      r.y1 = hi[1];
    });
    i64 size = 4096;
    while (size < 2 * nruns_) size *= 2;
    if (!slot_.reserve(size)) return false;
    // Blocks of 2^bshift_ cells a side, at most about one per entry.
    {
      const i64 cmax = cell_of(ext.xmax, x0_), rmax = cell_of(ext.ymax, y0_);
      const i64 most = static_cast<i64>(na_) + nb_ + 4096;
      bshift_ = 0;
      while (((cmax >> bshift_) + 1) * ((rmax >> bshift_) + 1) > most) ++bshift_;
      bcols_ = (cmax >> bshift_) + 1;
      brows_ = (rmax >> bshift_) + 1;
      side_all_ = false;
      // The map, then room for its dilation (dilate()) and that pass's rows.
      blocks_ok_ = blocks_.reserve(3 * bcols_ * brows_);
      if (blocks_ok_) std::fill_n(blocks_.data(), bcols_ * brows_, static_cast<unsigned char>(0));
      dilated_marks_ = -1;
    }
    mask_ = size - 1;
    bits_ = std::countr_zero(static_cast<u64>(size));
    for (i64 s = 0; s < size; ++s) {
      slot_[s].head = -1;
      slot_[s].lists = 0;
    }
    i64 last = -1;
    u64 last_key = 0;
    // Each run's home slot, worked out once, is held in its link until the
    // run is linked (a slot index fits an i32: the table has fewer than four
    // slots a run, or 4096, and there are fewer than 2^30 runs).
    for (i64 k = 0; k < nruns_ && k < kLinkAhead; ++k)
      run_[k].next = static_cast<i32>(home(run_[k].key));
    for (i64 k = 0; k < nruns_; ++k) {
      Run& r = run_[k];
      // The home slot of a run some way ahead is fetched now: the slots of
      // a long table are mostly out of cache, and the links wait on them.
      if (k + kLinkAhead < nruns_) {
        Run& ahead = run_[k + kLinkAhead];
        ahead.next = static_cast<i32>(home(ahead.key));
        __builtin_prefetch(&slot_[ahead.next], 1);
      }
      const i64 s = r.key == last_key && last >= 0 ? last : slot_from(r.key, r.next);
      last = s;
      last_key = r.key;
      r.next = slot_[s].head;
      slot_[s].head = static_cast<i32>(k);
      slot_[s].lists |= list_bit(r.in_b);
      mark(r.key, list_bit(r.in_b));
    }
    return true;
  }

  // Files the entries that the lists A and B (as they are now) hold beyond
  // the filed ones, given that they hold all of those in order and lost
  // none: each list of entries now is the filed one with entries inserted.
  // A visit then finds every value of each list. False when the lists are
  // not so or the room runs out (the filing is then of no further use).
  bool add_inserted(const i32* A, i32 countA, const i32* B, i32 countB) {
    cache_[0].head = cache_[1].head = cache_[2].head = cache_[3].head = kNotCached;
    const i64 room = val_.size();
    auto add = [&](const i32* list, i32 count, i32 first, i32 filed, bool in_b) {
      if (count < 0) return false;
      const Vec<const i32> l(list, count);
      i32 j = first;  // the next filed entry to meet
      for (i32 i = 1; i <= count; ++i) {
        // A stretch of the list that repeats the filed entries is passed
        // over a block at a time, as entry by entry below.
        while (count - i >= kSameBlock && first + filed - j >= kSameBlock &&
               std::equal(l.at(i), l.at(i + kSameBlock), val_.at(j))) {
          i += kSameBlock;
          j += kSameBlock;
        }
        const i32 v = l(i);
        if (j < first + filed && v == val_(j)) {
          ++j;
          continue;
        }
        const i64 e = static_cast<i64>(na_) + nb_ + nextra_ + 1;
        if (e > room) return false;
        val_(e) = v;
        ++nextra_;
        if (v < 0) negative_ = true;
        if (v < 1) continue;
        // One run per inserted entry; the table stays at most 3/4 full.
        if (nruns_ >= run_.size() || 4 * (nruns_ + 1) > 3 * (mask_ + 1)) return false;
        const u64 key = key_of(cell_of(p_.x(v), x0_), cell_of(p_.y(v), y0_));
        const i64 s = slot_for(key);
        Run& r = run_[nruns_];
        r.key = key;
        r.start = static_cast<i32>(e);
        r.len = 1;
        r.in_b = in_b;
        r.settled = false;
        // (The segment that starts at it is not known here: a box that
        // nothing lies beside.)
        r.x0 = r.y0 = -HUGE_VAL;
        r.x1 = r.y1 = HUGE_VAL;
        r.next = slot_[s].head;
        slot_[s].head = static_cast<i32>(nruns_);
        slot_[s].lists |= list_bit(in_b);
        mark(key, list_bit(in_b));
        ++nruns_;
      }
      return j == first + filed;
    };
    return add(A, countA, 1, na_, false) && add(B, countB, na_ + 1, nb_, true);
  }

  // A proof may visit this many entries and cells (a few for each entry
  // of the lists) before it gives up.
  void new_budget() { budget_ = 32 * (static_cast<i64>(na_) + nb_ + nextra_) + 4096; }
  // For a search that must see every entry it asks for: the budget never
  // runs out.
  void no_budget() { budget_ = INT64_MAX / 2; }
  // Counts work done outside a visit against the budget; false once it has
  // run out.
  bool spend(i64 work) {
    budget_ -= work;
    return budget_ >= 0;
  }

  i32 value(i32 e) const { return val_(e); }
  // The filed entries from e on are list(1..count), entry for entry.
  bool holds(i32 e, const i32* list, i32 count) const {
    if (count <= 0) return true;
    const Vec<const i32> l(list, count);
    return std::equal(val_.at(e), val_.at(e + count), l.at(1));
  }
  // The box of the points of the entries build filed (of every value
  // above 0), and their largest coordinate.
  const PointExtent& extent() const { return ext_; }
  i32 count_a() const { return na_; }
  i32 count_b() const { return nb_; }
  // The largest of max(|dx|, |dy|) over the steps between consecutive
  // entries of B above 0 as build filed them (0 for none).
  f64 largest_step_b() const { return largest_step_b_; }
  f64 reach() const { return reach_; }
  // The side of a cell.
  f64 cell() const { return 1.0 / inv_; }

  // Notes that something (a segment of the pair scan's side grid) lies in
  // the box [x0, x1] x [y0, y1]; side_near then answers true for every box
  // that meets it.
  void mark_side(f64 x0, f64 y0, f64 x1, f64 y1) {
    ++nmarks_;
    i64 bc0 = 0, bc1 = 0, br0 = 0, br1 = 0;
    if (!block_span(x0, y0, x1, y1, bc0, bc1, br0, br1)) {
      side_all_ = true;
      return;
    }
    for (i64 br = br0; br <= br1; ++br)
      for (i64 bc = bc0; bc <= bc1; ++bc) blocks_[br * bcols_ + bc] |= kSideBit;
  }
  // Something marked by mark_side may meet the box (false only when
  // nothing can).
  bool side_near(f64 x0, f64 y0, f64 x1, f64 y1) const {
    if (side_all_) return true;
    i64 bc0 = 0, bc1 = 0, br0 = 0, br1 = 0;
    if (!block_span(x0, y0, x1, y1, bc0, bc1, br0, br1)) return true;
    for (i64 br = br0; br <= br1; ++br)
      for (i64 bc = bc0; bc <= bc1; ++bc)
        if ((blocks_[br * bcols_ + bc] & kSideBit) != 0) return true;
    return false;
  }
  // Nothing of B's filed entries nor of what mark_side noted lies in the
  // cells of the box (false whenever that cannot be told from the blocks).
  bool clear_of_b(f64 x0, f64 y0, f64 x1, f64 y1) const {
    if (side_all_) return false;
    i64 bc0 = 0, bc1 = 0, br0 = 0, br1 = 0;
    if (!block_span(x0, y0, x1, y1, bc0, bc1, br0, br1)) return false;
    // (Block by block, leaving at the first that holds something: the boxes
    // span a few blocks, too few for a loop over them in vector registers.)
    return blocks_clear(bc0, bc1, br0, br1, static_cast<unsigned char>(list_bit(true) | kSideBit));
  }
  // clear_of_b of an outer box, then (when that is not clear) of an inner
  // box: 2 when the outer box is clear (the inner's answer is then not
  // asked), 1 when only the inner box is, 0 when neither. A block of the
  // outer box found holding something that is also one of the inner box's
  // blocks answers for both at once.
  // With region given, where the answer is 1 or 2: region = {x0, y0, x1,
  // y1}, a box clear_of_b answers true for, as for every box in it (the
  // blocks of the box answered for, grown by clear_region; empty, x0 > x1,
  // when its sides could not be shown).
  i32 clear_of_b_within(f64 ox0, f64 oy0, f64 ox1, f64 oy1, f64 ix0, f64 iy0, f64 ix1, f64 iy1,
                        f64* region = nullptr) const {
    if (side_all_) return 0;
    const unsigned char want = static_cast<unsigned char>(list_bit(true) | kSideBit);
    i64 obc0 = 0, obc1 = 0, obr0 = 0, obr1 = 0, ibc0 = 0, ibc1 = 0, ibr0 = 0, ibr1 = 0;
    // The first block of the outer box holding something (-1: none looked
    // at, the outer box's blocks too many).
    i64 hit_c = -1, hit_r = -1;
    if (block_span(ox0, oy0, ox1, oy1, obc0, obc1, obr0, obr1)) {
      for (i64 br = obr0; br <= obr1 && hit_c < 0; ++br)
        for (i64 bc = obc0; bc <= obc1; ++bc)
          if ((blocks_[br * bcols_ + bc] & want) != 0) {
            hit_c = bc;
            hit_r = br;
            break;
          }
      if (hit_c < 0) {
        if (region != nullptr) clear_region(obc0, obc1, obr0, obr1, want, region);
        return 2;
      }
    }
    if (!block_span(ix0, iy0, ix1, iy1, ibc0, ibc1, ibr0, ibr1)) return 0;
    if (hit_c >= ibc0 && hit_c <= ibc1 && hit_r >= ibr0 && hit_r <= ibr1) return 0;
    if (!blocks_clear(ibc0, ibc1, ibr0, ibr1, want)) return 0;
    if (region != nullptr) clear_region(ibc0, ibc1, ibr0, ibr1, want, region);
    return 1;
  }
  // Given blocks bc0..bc1 x br0..br1 (at most kSideBlocksMax) holding
  // nothing of want: region = {x0, y0, x1, y1}, a box whose every point
  // lies in a cell of clear blocks, the given ones grown by a column or a
  // row of blocks on each side that holds nothing of want either (while
  // they stay at most kSideBlocksMax). A box in it then meets only those
  // blocks (box_cells gives each side cell_of's cell, which never falls as
  // the value grows): its blocks are clear and at most kSideBlocksMax.
  // Empty (x0 > x1) when the sides could not be shown to hold.
  void clear_region(i64 bc0, i64 bc1, i64 br0, i64 br1, unsigned char want, f64* region) const {
    for (i32 round = 0; round < kRegionRounds; ++round) {
      if (bc0 > 0 && (bc1 - bc0 + 2) * (br1 - br0 + 1) <= kSideBlocksMax &&
          blocks_clear(bc0 - 1, bc0 - 1, br0, br1, want))
        --bc0;
      if (bc1 + 1 < bcols_ && (bc1 - bc0 + 2) * (br1 - br0 + 1) <= kSideBlocksMax &&
          blocks_clear(bc1 + 1, bc1 + 1, br0, br1, want))
        ++bc1;
      if (br0 > 0 && (bc1 - bc0 + 1) * (br1 - br0 + 2) <= kSideBlocksMax &&
          blocks_clear(bc0, bc1, br0 - 1, br0 - 1, want))
        --br0;
      if (br1 + 1 < brows_ && (bc1 - bc0 + 1) * (br1 - br0 + 2) <= kSideBlocksMax &&
          blocks_clear(bc0, bc1, br1 + 1, br1 + 1, want))
        ++br1;
    }
    blocks_sides(bc0, bc1, x0_, region[0], region[2]);
    blocks_sides(br0, br1, y0_, region[1], region[3]);
  }
  // The values [lo, hi] of one axis (from t0) whose cell (cell_of) lies in
  // the blocks b0..b1 of that axis: the blocks' sides, brought in by a few
  // rounding steps, and checked at both ends through cell_of itself (as
  // inner() checks), so that every value between them is so. Empty (lo >
  // hi) where the ends do not check.
  void blocks_sides(i64 b0, i64 b1, f64 t0, f64& lo, f64& hi) const {
    const i64 c0 = b0 << bshift_, c1 = ((b1 + 1) << bshift_) - 1;
    const f64 e0 = t0 + static_cast<f64>(c0) * side_;
    const f64 e1 = t0 + static_cast<f64>(c1 + 1) * side_;
    const f64 margin = 1e-12 * (std::fabs(e0) + std::fabs(e1) + side_);
    lo = e0 + margin;
    hi = e1 - margin;
    if (!(lo <= hi && cell_of(lo, t0) >= c0 && cell_of(hi, t0) <= c1)) {
      lo = HUGE_VAL;
      hi = -HUGE_VAL;
    }
  }
  // The four cells of the box's sides as box_cells gives them and as
  // cell_of does, for the tests: true when they agree.
  bool box_cells_twins(f64 x0, f64 y0, f64 x1, f64 y1) const {
    i64 c0 = 0, c1 = 0, r0 = 0, r1 = 0;
    box_cells(x0, y0, x1, y1, c0, c1, r0, r1);
    return c0 == cell_of(x0, x0_) && c1 == cell_of(x1, x0_) && r0 == cell_of(y0, y0_) &&
           r1 == cell_of(y1, y0_);
  }
  // Nothing of the other list's entries (of B when x_is_a, else of A) lies
  // in the cells from the lesser to the greater of two cells' columns and
  // rows, one cell more on every side (false whenever that cannot be told
  // from the blocks: no map, a cell not known, too many blocks). True for
  // two cells makes it true for any two cells between them: their blocks
  // are some of the blocks looked at.
  // With the dilated map made (dilate(), no block marked since), two cells
  // of one block whose dilated byte holds nothing of the other list answer
  // at once: the blocks looked at below are some of the block and the
  // blocks around it. Otherwise the blocks are looked at one by one, the
  // same answer either way.
  bool other_clear_around(bool x_is_a, std::uint64_t k1, std::uint64_t k2) const {
    if (!blocks_ok_ || k1 == kNoKey || k2 == kNoKey) return false;
    const i64 ca = static_cast<i64>(k1 >> 32), cb = static_cast<i64>(k2 >> 32);
    const i64 ra = static_cast<i64>(k1 & 0xffffffffu), rb = static_cast<i64>(k2 & 0xffffffffu);
    if (dilated_marks_ == nmarks_) {
      const i64 bc = block_col(ca), br = block_row(ra);
      if (bc == block_col(cb) && br == block_row(rb) &&
          (blocks_[2 * bcols_ * brows_ + br * bcols_ + bc] & list_bit(x_is_a)) == 0)
        return true;
    }
    return other_clear_around_by_blocks(x_is_a, ca, cb, ra, rb);
  }
  // The same, block by block (the dilated map's twin for the tests).
  bool other_clear_around_plain(bool x_is_a, std::uint64_t k1, std::uint64_t k2) const {
    if (!blocks_ok_ || k1 == kNoKey || k2 == kNoKey) return false;
    const i64 ca = static_cast<i64>(k1 >> 32), cb = static_cast<i64>(k2 >> 32);
    const i64 ra = static_cast<i64>(k1 & 0xffffffffu), rb = static_cast<i64>(k2 & 0xffffffffu);
    return other_clear_around_by_blocks(x_is_a, ca, cb, ra, rb);
  }
  // Makes the dilated map of the blocks as they are now: each block's byte
  // the OR of its own and of the eight blocks around it (and, where a row
  // ends, of the next row's first or the last row's last block: more is
  // never wrong). Made anew only once blocks have been marked since.
  void dilate() {
    if (!blocks_ok_ || dilated_marks_ == nmarks_) return;
    const i64 n = bcols_ * brows_, w = bcols_;
    unsigned char* b = blocks_.data();
    unsigned char* rows = b + n;  // each block with the blocks above and below
    unsigned char* d = b + 2 * n;
    // (Plain loops over separate parts of the map, which the compiler runs
    // in vector registers.)
    for (i64 i = 0; i < n; ++i) rows[i] = b[i];
    for (i64 i = w; i < n; ++i) rows[i] |= b[i - w];
    for (i64 i = 0; i + w < n; ++i) rows[i] |= b[i + w];
    for (i64 i = 0; i < n; ++i) d[i] = rows[i];
    for (i64 i = 1; i < n; ++i) d[i] |= rows[i - 1];
    for (i64 i = 0; i + 1 < n; ++i) d[i] |= rows[i + 1];
    dilated_marks_ = nmarks_;
  }
  bool other_clear_around_by_blocks(bool x_is_a, i64 ca, i64 cb, i64 ra, i64 rb) const {
    const i64 c0 = (ca < cb ? ca : cb) - 1, c1 = (ca < cb ? cb : ca) + 1;
    const i64 r0 = (ra < rb ? ra : rb) - 1, r1 = (ra < rb ? rb : ra) + 1;
    const i64 bc0 = block_col(c0 > 0 ? c0 : 0), bc1 = block_col(c1);
    const i64 br0 = block_row(r0 > 0 ? r0 : 0), br1 = block_row(r1);
    if ((bc1 - bc0 + 1) * (br1 - br0 + 1) > kSideBlocksMax) return false;
    const unsigned char want = static_cast<unsigned char>(list_bit(x_is_a));
    for (i64 br = br0; br <= br1; ++br)
      for (i64 bc = bc0; bc <= bc1; ++bc)
        if ((blocks_[br * bcols_ + bc] & want) != 0) return false;
    return true;
  }
  // The cell key of a point, kNoKey when it is not finite.
  std::uint64_t key_at(f64 x, f64 y) const {
    if (!std::isfinite(x) || !std::isfinite(y)) return kNoKey;
    return key_of(cell_of(x, x0_), cell_of(y, y0_));
  }
  // The cell keys of the entries of list X (A when x_is_a, else B) in list
  // order, a chunk of entries of one key per call: kNoKey for an entry below
  // 1. The entries of X are met with the filed ones in the filed order, as
  // add_inserted meets them: the entries that match the rest of a run of the
  // filing take its key together; any other entry is keyed by its point,
  // alone. A key depends on the entry's value alone, so the keys are right
  // whichever entries are taken for filed ones.
  class ListKeys {
   public:
    ListKeys(const EntryCells& c, const Vec<const i32>& x, i32 countX, bool x_is_a)
        : c_(c),
          x_(x),
          n_(countX),
          j_(x_is_a ? 1 : c.na_ + 1),
          jend_(x_is_a ? c.na_ + 1 : c.na_ + c.nb_ + 1) {
      // The filed runs are in entry order; B's begin after A's.
      while (k_ < c_.nruns_ && c_.run_[k_].start < j_) ++k_;
    }
    // The key of the entries at positions i .. i + len - 1 (len >= 1), the
    // chunk that begins at i (the chunks are asked for in order).
    std::uint64_t chunk(i32 i, i32& len) {
      len = 1;
      const i32 v = x_(i);
      if (j_ < jend_ && v == c_.val_(j_)) {
        const i32 j = j_++;
        if (v < 1) return kNoKey;
        while (k_ < c_.nruns_ && c_.run_[k_].start + c_.run_[k_].len <= j) ++k_;
        if (k_ < c_.nruns_ && c_.run_[k_].start <= j) {
          const Run& r = c_.run_[k_];
          const i32 end = r.start + r.len;
          // The run's rest at once where the list holds it (the usual case),
          // else entry by entry up to the first that differs.
          const i32 rest = end - j_;
          if (rest > 0 && rest <= n_ - i && same_span(i + 1, j_, rest)) {
            len += rest;
            j_ = end;
            return r.key;
          }
          while (i + len <= n_ && j_ < end && x_(i + len) == c_.val_(j_)) {
            ++len;
            ++j_;
          }
          return r.key;
        }
      }
      return v >= 1 ? c_.key_at(c_.p_.x(v), c_.p_.y(v)) : kNoKey;
    }

    // Whether the list's entries at i0 .. i0 + n - 1 are the filed ones at
    // j0 .. j0 + n - 1 (j0 + n at most jend_). Between two entries inserted
    // after the filing the list holds the filed entries with one shift:
    // where that stretch goes, as far as the list and the filed entries
    // agree, is found once, a block at a time, and a run's rest in it needs
    // no comparison of its own.
    bool same_span(i32 i0, i32 j0, i32 n) {
      if (i0 - j0 != shift_ || i0 < from_ || i0 + n > to_) {
        shift_ = i0 - j0;
        from_ = i0;
        const i32 most = n_ + 1 - i0 < jend_ - j0 ? n_ + 1 - i0 : jend_ - j0;
        i32 m = 0;
        while (m + kSameBlock <= most &&
               std::equal(x_.at(i0 + m), x_.at(i0 + m + kSameBlock), c_.val_.at(j0 + m)))
          m += kSameBlock;
        while (m < most && x_(i0 + m) == c_.val_(j0 + m)) ++m;
        to_ = i0 + m;
      }
      return i0 + n <= to_;
    }

   private:
    const EntryCells& c_;
    Vec<const i32> x_;
    i32 n_, j_, jend_;
    i64 k_ = 0;
    // The list's entries from_ .. to_ - 1 are the filed ones shift_ before.
    i32 shift_ = 0, from_ = 0, to_ = 0;
  };
  static constexpr std::uint64_t kNoKey = ~std::uint64_t{0};

  // The cell key of each filed entry e (1..count_a() + count_b()) as its
  // run gives it, into out(e); kNoKey for an entry below 1.
  void run_keys(std::uint64_t* out) const {
    const Vec<std::uint64_t> o(out, na_ + nb_);
    for (i32 e = 1; e <= na_ + nb_; ++e) o(e) = kNoKey;
    for (i64 k = 0; k < nruns_ && run_[k].start <= na_ + nb_; ++k)
      for (i32 e = run_[k].start; e < run_[k].start + run_[k].len; ++e) o(e) = run_[k].key;
  }

  // For the tests: settled_runs, from every run on, gives the answer and
  // leaves the budget that settled_runs_plain does, on a fresh budget
  // (true) or not (false). runs: the filed runs, settled: those whose
  // settled flag is set.
  bool settled_twins(f64 tol, i64& runs, i64& settled) {
    runs = nruns_;
    settled = 0;
    for (i64 k = 0; k < nruns_; ++k) {
      settled += run_[k].settled ? 1 : 0;
      CellInner in1, in2;
      new_budget();
      const i64 fast = settled_runs(k, tol, in1);
      const i64 budget_fast = budget_;
      new_budget();
      const i64 plain = settled_runs_plain(k, tol, in2);
      if (fast != plain || budget_fast != budget_) return false;
    }
    return true;
  }

  // How many times blocks have been marked: a box found clear_of_b stays so
  // while this is unchanged.
  i64 marks() const { return nmarks_; }
  // Some entry of either list is below 0 (a mark).
  bool negative() const { return negative_; }

  // f(e) for every filed entry e >= from of A (when of_a) or of B (when
  // of_b) whose cell the box [x0, x1] x [y0, y1] meets (and some others)
  // until f answers true: then 1. 0 when f never did, -1 when the work of
  // the budget ran out first. With keep given, the entries of a run for
  // which keep(run) is false are passed over (the run's work still
  // counted).
  template <class F, class Keep = std::nullptr_t>
  i32 visit(f64 x0, f64 y0, f64 x1, f64 y1, bool of_a, bool of_b, i32 from, F f,
            Keep keep = nullptr) {
    i64 c0 = 0, c1 = 0, r0 = 0, r1 = 0;
    box_cells(x0, y0, x1, y1, c0, c1, r0, r1);
    auto runs = [&](i32 head) {
      // A cell's runs come last filed first, so in falling entry order.
      for (i32 k = head; k >= 0; k = run_[k].next) {
        const Run& r = run_[k];
        if (r.start + r.len <= from) break;
        if (!(r.in_b ? of_b : of_a)) continue;
        budget_ -= r.len;
        if constexpr (!std::is_same_v<Keep, std::nullptr_t>)
          if (!keep(r)) continue;
        for (i32 e = r.start > from ? r.start : from; e < r.start + r.len; ++e)
          if (f(e)) return 1;
      }
      return budget_ < 0 ? -1 : 0;
    };
    const f64 cells = (static_cast<f64>(c1 - c0) + 1.0) * (static_cast<f64>(r1 - r0) + 1.0);
    if (cells > static_cast<f64>(nruns_)) {
      // A box over more cells than there are runs: every run is looked at.
      budget_ -= nruns_;
      for (i64 k = 0; k < nruns_; ++k) {
        const Run& r = run_[k];
        if (r.start + r.len <= from || !(r.in_b ? of_b : of_a) || !within(r.key, c0, c1, r0, r1))
          continue;
        budget_ -= r.len;
        if constexpr (!std::is_same_v<Keep, std::nullptr_t>)
          if (!keep(r)) continue;
        for (i32 e = r.start > from ? r.start : from; e < r.start + r.len; ++e)
          if (f(e)) return 1;
      }
      return budget_ < 0 ? -1 : 0;
    }
    // A cell holding no run of the lists asked for is passed over.
    const i32 want = (of_a ? list_bit(false) : 0) | (of_b ? list_bit(true) : 0);
    for (i64 r = r0; r <= r1; ++r)
      for (i64 c = c0; c <= c1; ++c) {
        --budget_;
        // A block without the lists asked for spares the table search.
        if (blocks_ok_ && (blocks_[block_of(c, r)] & want) == 0) continue;
        i32 lists = 0;
        const i32 head = head_of(key_of(c, r), lists);
        if (head < 0 || (lists & want) == 0) continue;
        const i32 got = runs(head);
        if (got != 0) return got;
      }
    return budget_ < 0 ? -1 : 0;
  }

  // visit of B's entries from `from` on in the cells of the box Q = [x0, x1]
  // x [y0, y1] grown by h (of_b only), where the entries of a run whose
  // segments' box lies beside Q (detail::beside_box of its corners: every
  // segment from one of its entries to the next entry of the list as filed
  // then lies beside Q) are passed over; with_boxes false: none passed
  // over (the plain twin of the tests). A NaN side of Q passes over none.
  // With beside given, beside(l, r, b, t, x0, x1, y0, y1) is told of each
  // run passed over: the sides of Q it lies beyond (left, right, below,
  // above) and its box.
  template <class F, class Beside = std::nullptr_t>
  i32 visit_b_near(f64 x0, f64 y0, f64 x1, f64 y1, f64 h, i32 from, F f, bool with_boxes = true,
                   Beside beside = nullptr) {
    if (!with_boxes) return visit(x0 - h, y0 - h, x1 + h, y1 + h, false, true, from, f);
    if constexpr (!std::is_same_v<Beside, std::nullptr_t>) {
      return visit(x0 - h, y0 - h, x1 + h, y1 + h, false, true, from, f, [&](const Run& r) {
        const bool lt = r.x1 < x0, rt = r.x0 > x1, bl = r.y1 < y0, ab = r.y0 > y1;
        if (!(lt || rt || bl || ab)) return true;
        beside(lt, rt, bl, ab, r.x0, r.x1, r.y0, r.y1);
        return false;
      });
    }
    return visit(x0 - h, y0 - h, x1 + h, y1 + h, false, true, from, f, [&](const Run& r) {
      return !(r.x1 < x0 || r.x0 > x1 || r.y1 < y0 || r.y0 > y1);
    });
  }
  // The cells of the box's sides, as visit takes them: c0..c1 x r0..r1.
  void cells_of_box(f64 x0, f64 y0, f64 x1, f64 y1, i64& c0, i64& c1, i64& r0, i64& r1) const {
    box_cells(x0, y0, x1, y1, c0, c1, r0, r1);
  }

  // visit over the box [x0, x1] x [y0, y1] for a search of the points in
  // it: the entries of a run whose segments' box (which holds the run's
  // points) misses the box are passed over. A NaN side passes over none.
  template <class F>
  i32 visit_points_in(f64 x0, f64 y0, f64 x1, f64 y1, bool of_a, bool of_b, i32 from, F f) {
    return visit(x0, y0, x1, y1, of_a, of_b, from, f, [&](const Run& r) {
      return !(r.x1 < x0 || r.x0 > x1 || r.y1 < y0 || r.y0 > y1);
    });
  }

  // Whether two of the entries filed by build with different values lie at
  // one place (PLN_SAME_POINT within tol), run by run in entry order: the
  // entries of each run are compared among themselves and with those of
  // the cell's earlier runs (a long run piece by piece, each piece also
  // with the run's entries before it), and an entry whose box of the reach
  // leaves its cell with every entry of the cells that box meets. (A pair
  // in two cells is one whose boxes leave their cells.) 1 such a pair, 0
  // none, -1 the budget ran out first.
  i32 same_place_pairs(f64 tol) {
    const f64 g = reach_;
    f64 xs[kPiece], ys[kPiece];
    i32 vs[kPiece];
    // The box of the held entries' points: a point it leaves out by tol or
    // more on a side meets none of them (held.apart).
    HeldBox held;
    // Entries f of [from, to) against the piece's n entries.
    auto against = [&](i32 from, i32 to, i32 n) {
      budget_ -= static_cast<i64>(to - from) * n + 1;
      if (budget_ < 0) return -1;
      for (i32 f = from; f < to; ++f) {
        const i32 w = val_(f);
        const f64 x = p_.x(w), y = p_.y(w);
        if (!held.apart(x, y, tol) && meets_held(x, y, w, xs, ys, vs, n, tol)) return 1;
      }
      return 0;
    };
    // The values of x and y whose box of the reach lies in the column
    // (row) of the last run alone.
    CellInner in;
    f64 &gx0 = in.x0, &gx1 = in.x1, &gy0 = in.y0, &gy1 = in.y1;
    for (i64 k = 0; k < nruns_; ++k) {
      // Most runs are settled whole in a loop of their own.
      k = settled_runs(k, tol, in);
      if (k < 0) return -1;
      if (k >= nruns_) break;
      const Run& run = run_[k];
      // Runs of entries inserted later come after the filed ones.
      if (run.start > na_ + nb_) break;
      const i64 c = static_cast<i64>(run.key >> 32), r = static_cast<i64>(run.key & 0xffffffffu);
      inner_of(run.key, in);
      for (i32 from = run.start; from < run.start + run.len; from += kPiece) {
        const i32 left = run.start + run.len - from;
        const i32 n = left < kPiece ? left : kPiece;
        budget_ -= static_cast<i64>(n) * (n + 1) / 2;
        held = HeldBox{};
        for (i32 i = 0; i < n; ++i) {
          // Most entries are settled in a loop of their own.
          i = settled_entries(p_, val_, from, i, n, xs, ys, vs, held.x0, held.x1, held.y0, held.y1,
                              tol, gx0, gx1, gy0, gy1);
          if (i == n) break;
          const i32 v = val_(from + i);
          const f64 x = p_.x(v), y = p_.y(v);
          xs[i] = x;
          ys[i] = y;
          vs[i] = v;
          if (!held.apart(x, y, tol) && meets_held(x, y, v, xs, ys, vs, i, tol)) return 1;
          held.add(x, y);
          // The box of the reach in the run's cell: every entry at the
          // point's place is in that cell, compared run by run below. (Inside
          // the cell's inner interval it is so without working out the
          // box's cells.)
          if (x >= gx0 && x <= gx1 && y >= gy0 && y <= gy1) continue;
          if (cell_of(x - g, x0_) == c && cell_of(x + g, x0_) == c && cell_of(y - g, y0_) == r &&
              cell_of(y + g, y0_) == r)
            continue;
          const i32 got = visit(x - g, y - g, x + g, y + g, true, true, 1, [&](i32 f) {
            if (f > na_ + nb_) return false;
            const i32 w = val_(f);
            return w != v && PLN_SAME_POINT(p_.x(w), p_.y(w), x, y, tol, tol) != 0;
          });
          if (got != 0) return got;
        }
        // The run's entries before the piece, then the cell's earlier runs
        // (each run is linked to the one filed before it in its cell).
        if (from > run.start) {
          const i32 got = against(run.start, from, n);
          if (got != 0) return got;
        }
        for (i32 q = run.next; q >= 0; q = run_[q].next) {
          // An earlier run whose box (which holds its points) lies apart
          // from the held box holds no entry that meets a held one: its
          // entries are not looked at, their work counted as against does.
          const Run& earlier = run_[q];
          if (held.box_apart(earlier.x0, earlier.y0, earlier.x1, earlier.y1, tol)) {
            budget_ -= static_cast<i64>(earlier.len) * n + 1;
            if (budget_ < 0) return -1;
            continue;
          }
          const i32 got = against(earlier.start, earlier.start + earlier.len, n);
          if (got != 0) return got;
        }
        if (budget_ < 0) return -1;
      }
    }
    return 0;
  }

 private:
  using u64 = std::uint64_t;
  // The most entries of a run that same_place_pairs holds at once.
  static constexpr i32 kPiece = 256;
  // How many runs ahead build fetches the home slot of the run to link.
  static constexpr i64 kLinkAhead = 16;
  // Cells across the larger side of the box, at most.
  static constexpr f64 kMaxCells = 1 << 28;
  struct Run {
    u64 key;
    i32 start, len, next;
    bool in_b;  // an entry of B
    // The box of the segments that start at the run's entries (its points
    // and the next entry's where that is a point of the same list): a box
    // it lies beside (beside_box) every such segment lies beside.
    f64 x0, y0, x1, y1;
    // Every entry of the run settles (settles(), the held box grown from
    // empty along the run, the inner intervals of its cell, the filing's
    // tol), as found in the pass that makes the runs; false for the runs
    // of inserted entries.
    bool settled;
  };
  struct Slot {
    u64 key;
    i32 head;   // its last run, -1 for a free slot
    i32 lists;  // list_bit of each list that has a run in the cell
  };
  static i32 list_bit(bool in_b) { return in_b ? 2 : 1; }
  // The box of some finite points (empty: no point).
  struct HeldBox {
    f64 x0 = HUGE_VAL, x1 = -HUGE_VAL, y0 = HUGE_VAL, y1 = -HUGE_VAL;
    void add(f64 x, f64 y) {
      x0 = x < x0 ? x : x0;
      x1 = x > x1 ? x : x1;
      y0 = y < y0 ? y : y0;
      y1 = y > y1 ? y : y1;
    }
    // The finite point (x, y) is within tol per axis of no point of the
    // box: for a point q in it, q.x - x is at least x0 - x as rounded (the
    // rounding keeps the order), so |x - q.x| < tol fails when that is
    // tol or more; so on the other sides and in y.
    bool apart(f64 x, f64 y, f64 tol) const {
      return x0 - x >= tol || x - x1 >= tol || y0 - y >= tol || y - y1 >= tol;
    }
    // Every point of the box [bx0, bx1] x [by0, by1] is apart (as apart
    // tells): for x at most bx1, x0 - x is at least x0 - bx1 as rounded;
    // so on the other sides.
    bool box_apart(f64 bx0, f64 by0, f64 bx1, f64 by1, f64 tol) const {
      return x0 - bx1 >= tol || bx0 - x1 >= tol || y0 - by1 >= tol || by0 - y1 >= tol;
    }
  };
  // The values of x and y whose box of the reach lies in column c (row r)
  // alone, as inner gives them. (Along a curve the next run's cell mostly
  // shares its column or its row: each is worked out when it changes.)
  struct CellInner {
    f64 x0 = HUGE_VAL, x1 = -HUGE_VAL, y0 = HUGE_VAL, y1 = -HUGE_VAL;
    i64 c = -1, r = -1;
  };
  void inner_of(u64 key, CellInner& in) const {
    const i64 c = static_cast<i64>(key >> 32), r = static_cast<i64>(key & 0xffffffffu);
    if (c != in.c) {
      inner(c, x0_, reach_, in.x0, in.x1);
      in.c = c;
    }
    if (r != in.r) {
      inner(r, y0_, reach_, in.y0, in.y1);
      in.r = r;
    }
  }
  // The filed runs from k on while each is settled whole, as the run by
  // run loop of same_place_pairs settles it: a piece at most, the first run
  // of its cell (no run filed before it there to compare with), every entry
  // apart from the box of the run's entries before it and inside the inner
  // intervals of the run's cell. Each such run spends the budget as that
  // loop does. Returns the first run not so (nothing spent for it; nruns_
  // when there is none), -1 when the budget ran out after a run. (None of
  // the entries held there is compared again after its run: only the
  // entries of the run's piece are.)
  // (The entries' test was made when the runs were: where tol is the
  // filing's, each run's flag stands for it, and no point is read here.)
  [[gnu::noinline]] i64 settled_runs(i64 k, f64 tol, CellInner& in) {
    if (!(tol == settle_tol_)) return settled_runs_plain(k, tol, in);
    return settled_runs_while(k, [](const Run& run) { return run.settled; });
  }
  // The same, each run's entries tested here (the twin of the tests).
  [[gnu::noinline]] i64 settled_runs_plain(i64 k, f64 tol, CellInner& in) {
    const PointView<const f64> p = p_;
    const Vec<i32> val = val_;
    return settled_runs_while(k, [&](const Run& run) {
      inner_of(run.key, in);
      const f64 gx0 = in.x0, gx1 = in.x1, gy0 = in.y0, gy1 = in.y1;
      // HeldBox's sides, grown by settles().
      f64 hx0 = HUGE_VAL, hx1 = -HUGE_VAL, hy0 = HUGE_VAL, hy1 = -HUGE_VAL;
      const i32 end = run.start + run.len;
      for (i32 e = run.start; e < end; ++e) {
        const i32 v = val(e);
        if (!settles(p.x(v), p.y(v), hx0, hx1, hy0, hy1, tol, gx0, gx1, gy0, gy1)) return false;
      }
      return true;
    });
  }
  // The loop of both: the runs from k on while each is a piece at most,
  // the first of its cell, and settles whole (whole(run)), each spending
  // the budget.
  template <class Whole>
  i64 settled_runs_while(i64 k, Whole whole) {
    const Run* runs = run_.data();
    const i64 nruns = nruns_;
    const i32 filed = na_ + nb_;
    i64 budget = budget_;
    for (; k < nruns; ++k) {
      const Run& run = runs[k];
      if (run.start > filed || run.next >= 0 || run.len > kPiece || !whole(run)) break;
      const i64 n = run.len;
      budget -= n * (n + 1) / 2;
      if (budget < 0) {
        budget_ = budget;
        return -1;
      }
    }
    budget_ = budget;
    return k;
  }
  // Whether the point (x, y) is settled against the held box (sides hx0,
  // hx1, hy0, hy1): apart from it (held.apart: it meets no held point) and
  // inside the inner intervals [gx0, gx1] x [gy0, gy1] of its cell; if so
  // the box grows by it as held.add grows it, each side one minimum or
  // maximum in place. (Of two equal values only a zero's sign could
  // differ, which no comparison here tells apart.)
  [[gnu::always_inline]] static inline bool settles(f64 x, f64 y, f64& hx0, f64& hx1, f64& hy0,
                                                    f64& hy1, f64 tol, f64 gx0, f64 gx1, f64 gy0,
                                                    f64 gy1) {
    const bool apart = hx0 - x >= tol || x - hx1 >= tol || hy0 - y >= tol || y - hy1 >= tol;
    if (!apart || !(x >= gx0 && x <= gx1 && y >= gy0 && y <= gy1)) return false;
    hx0 = hx0 < x ? hx0 : x;
    hx1 = hx1 > x ? hx1 : x;
    hy0 = hy0 < y ? hy0 : y;
    hy1 = hy1 > y ? hy1 : y;
    return true;
  }
  // The entries of a piece (values val(from), val(from + 1), ...; n of
  // them) from its i-th on, while each is settled: its point is held (xs,
  // ys, vs from index i) and added to the held box (held_x0 .. held_y1, as
  // HeldBox's), while it lies apart from that box (it meets no held point)
  // and in the inner intervals [gx0, gx1] x [gy0, gy1] of its cell (its
  // box of the reach does not leave the cell). Returns the index of the
  // first entry not so (its point and value held, the box not grown by
  // it), n when every entry was. The same work as the entry by entry loop
  // of same_place_pairs, with only what it needs live.
  [[gnu::noinline]] static i32 settled_entries(const PointView<const f64> p, const Vec<i32> val,
                                               i32 from, i32 i, i32 n, f64* xs, f64* ys, i32* vs,
                                               f64& held_x0, f64& held_x1, f64& held_y0,
                                               f64& held_y1, f64 tol, f64 gx0, f64 gx1, f64 gy0,
                                               f64 gy1) {
    // The box's sides as four scalars, passed one by one (as a struct the
    // compiler packs them in pairs and unpacks them at every entry).
    f64 hx0 = held_x0, hx1 = held_x1, hy0 = held_y0, hy1 = held_y1;
    for (; i < n; ++i) {
      const i32 v = val(from + i);
      const f64 x = p.x(v), y = p.y(v);
      xs[i] = x;
      ys[i] = y;
      vs[i] = v;
      if (!settles(x, y, hx0, hx1, hy0, hy1, tol, gx0, gx1, gy0, gy1)) break;
    }
    held_x0 = hx0;
    held_x1 = hx1;
    held_y0 = hy0;
    held_y1 = hy1;
    return i;
  }
  // Whether the point (x, y) of value v is at one place (PLN_SAME_POINT
  // within tol) with one of the n held points of other values. The x test
  // first, as one branch for four held points: most pairs fail it.
  static bool meets_held(f64 x, f64 y, i32 v, const f64* xs, const f64* ys, const i32* vs, i32 n,
                         f64 tol) {
    auto meets = [&](i32 m) {
      return std::fabs(x - xs[m]) < tol && vs[m] != v &&
             PLN_SAME_POINT(x, y, xs[m], ys[m], tol, tol) != 0;
    };
    i32 m = 0;
    for (; m + 4 <= n; m += 4) {
      const bool near = (std::fabs(x - xs[m]) < tol) | (std::fabs(x - xs[m + 1]) < tol) |
                        (std::fabs(x - xs[m + 2]) < tol) | (std::fabs(x - xs[m + 3]) < tol);
      if (near && (meets(m) || meets(m + 1) || meets(m + 2) || meets(m + 3))) return true;
    }
    for (; m < n; ++m)
      if (meets(m)) return true;
    return false;
  }
  // The block byte's bit of mark_side.
  static constexpr unsigned char kSideBit = 4;
  // A box meeting at most this many blocks is marked block by block.
  static constexpr i64 kSideBlocksMax = 64;
  // The rounds in which clear_region grows its blocks.
  static constexpr i32 kRegionRounds = 1;

  // The block of cell (c, r), clamped to the map: a monotone function of
  // each, so a box's cells lie in the blocks between its corners' blocks.
  i64 block_col(i64 c) const {
    const i64 b = c >> bshift_;
    return b < bcols_ ? b : bcols_ - 1;
  }
  i64 block_row(i64 r) const {
    const i64 b = r >> bshift_;
    return b < brows_ ? b : brows_ - 1;
  }
  i64 block_of(i64 c, i64 r) const { return block_row(r) * bcols_ + block_col(c); }
  void mark(u64 key, i32 bit) {
    ++nmarks_;
    if (blocks_ok_)
      blocks_[block_of(static_cast<i64>(key >> 32), static_cast<i64>(key & 0xffffffffu))] |=
          static_cast<unsigned char>(bit);
  }
  // The blocks of the box's cells; false when there is no map or the box
  // meets more than kSideBlocksMax blocks.
  bool block_span(f64 x0, f64 y0, f64 x1, f64 y1, i64& bc0, i64& bc1, i64& br0, i64& br1) const {
    if (!blocks_ok_) return false;
    i64 c0 = 0, c1 = 0, r0 = 0, r1 = 0;
    box_cells(x0, y0, x1, y1, c0, c1, r0, r1);
    bc0 = block_col(c0);
    bc1 = block_col(c1);
    br0 = block_row(r0);
    br1 = block_row(r1);
    return (bc1 - bc0 + 1) * (br1 - br0 + 1) <= kSideBlocksMax;
  }
  // Whether no block of bc0..bc1 x br0..br1 holds a bit of want.
  bool blocks_clear(i64 bc0, i64 bc1, i64 br0, i64 br1, unsigned char want) const {
    for (i64 br = br0; br <= br1; ++br)
      for (i64 bc = bc0; bc <= bc1; ++bc)
        if ((blocks_[br * bcols_ + bc] & want) != 0) return false;
    return true;
  }

  // The view p, made anew with LD 2, IX 1 and IY 2 as constants when
  // kPairs (p must have that layout).
  template <bool kPairs>
  static PointView<const f64> pairs_view(const PointView<const f64>& p) {
    if constexpr (kPairs)
      return PointView<const f64>(p.table().data(), 2, 1, 2, 0, p.table().ncols());
    else
      return p;
  }

  i64 cell_of(f64 t, f64 t0) const { return cell_at(t, t0, inv_); }
  // The cells of a box's sides as cell_of gives each: column c0 of x0, c1
  // of x1, row r0 of y0, r1 of y1. Worked out for x and y side by side in
  // vector registers: each lane takes cell_at's difference, product, clamps
  // (a NaN to 0: the maximum of a NaN and 0, in that order, is 0) and
  // truncation, so each value is cell_of's.
  void box_cells(f64 x0, f64 y0, f64 x1, f64 y1, i64& c0, i64& c1, i64& r0, i64& r1) const {
    const F64x2 o = {x0_, y0_}, inv = {inv_, inv_};
    F64x2 bottom = {0.0, 0.0}, top = {kMaxCells + 2.0, kMaxCells + 2.0};
    asm("" : "+x"(bottom), "+x"(top));
    const F64x2 lo = min2(max2((F64x2{x0, y0} - o) * inv, bottom), top);
    const F64x2 hi = min2(max2((F64x2{x1, y1} - o) * inv, bottom), top);
#if defined(__SSE2__)
    // (The clamped values, in [0, 2^28 + 2], convert to 32 bits exactly.)
    const u64 l = static_cast<u64>(_mm_cvtsi128_si64(_mm_cvttpd_epi32(lo)));
    const u64 h = static_cast<u64>(_mm_cvtsi128_si64(_mm_cvttpd_epi32(hi)));
    c0 = static_cast<i64>(l & 0xffffffffu);
    r0 = static_cast<i64>(l >> 32);
    c1 = static_cast<i64>(h & 0xffffffffu);
    r1 = static_cast<i64>(h >> 32);
#else
    c0 = static_cast<i64>(lo[0]);
    r0 = static_cast<i64>(lo[1]);
    c1 = static_cast<i64>(hi[0]);
    r1 = static_cast<i64>(hi[1]);
#endif
  }
  // The cell of coordinate t on an axis from t0, cells 1 / inv wide.
  // (The bounds are made opaque to the compiler so that the clamps become a
  // maximum and a minimum, not two compares and branches: c > 0 ? c : 0 is
  // 0 for a NaN, as the maximum of c and 0 taken in that order is.)
  static i64 cell_at(f64 t, f64 t0, f64 inv) {
    f64 bottom = 0.0, top = kMaxCells + 2.0;
    asm("" : "+x"(bottom), "+x"(top));
    f64 c = (t - t0) * inv;
    c = c > bottom ? c : bottom;
    c = c < top ? c : top;
    return static_cast<i64>(c);
  }
  static u64 key_of(i64 c, i64 r) { return (static_cast<u64>(c) << 32) | static_cast<u64>(r); }
  static bool within(u64 key, i64 c0, i64 c1, i64 r0, i64 r1) {
    const i64 c = static_cast<i64>(key >> 32), r = static_cast<i64>(key & 0xffffffffu);
    return c >= c0 && c <= c1 && r >= r0 && r <= r1;
  }
  // The first slot tried for a cell: blocks of 32 x 32 cells at hashed
  // places, the cells of a block in Z order, so that cells along a curve
  // lie close together in the table.
  i64 home(u64 key) const {
    const u64 c = key >> 32, r = key & 0xffffffffu;
    const u64 block = ((c >> 5) << 32) | (r >> 5);
    const u64 z = kSpread5[c & 31] | (u64{kSpread5[r & 31]} << 1);
    return static_cast<i64>(((block * 0x9E3779B97F4A7C15ull) >> (64 - bits_)) + z) & mask_;
  }
  // The bits of a number 0..31 spread to the even bits (Z order).
  static constexpr std::uint16_t kSpread5[32] = {
      0x000, 0x001, 0x004, 0x005, 0x010, 0x011, 0x014, 0x015, 0x040, 0x041, 0x044,
      0x045, 0x050, 0x051, 0x054, 0x055, 0x100, 0x101, 0x104, 0x105, 0x110, 0x111,
      0x114, 0x115, 0x140, 0x141, 0x144, 0x145, 0x150, 0x151, 0x154, 0x155};
  i64 slot_for(u64 key) { return slot_from(key, home(key)); }
  // The same, given the key's home slot s.
  i64 slot_from(u64 key, i64 s) {
    while (slot_[s].head >= 0 && slot_[s].key != key) s = (s + 1) & mask_;
    slot_[s].key = key;
    return s;
  }
  // The last run of a cell, -1 for none, and the lists with runs there.
  // The last cell searched in each of the four classes of (column, row)
  // parity is remembered: a box of two by two cells, moved along a curve,
  // mostly finds its cells there.
  i32 head_of(u64 key, i32& lists) {
    Cached& m = cache_[(key & 1) | ((key >> 31) & 2)];
    if (m.head == kNotCached || m.key != key) {
      i64 s = home(key);
      while (slot_[s].head >= 0 && slot_[s].key != key) {
        s = (s + 1) & mask_;
        --budget_;
      }
      m.key = key;
      m.head = slot_[s].head;
      m.lists = slot_[s].head >= 0 ? slot_[s].lists : 0;
    }
    lists = m.lists;
    return m.head;
  }
  // The values [v0, v1] of one axis (from t0) whose every value within m
  // lies in cell c: cell_of(v - m, t0) == cell_of(v + m, t0) == c for every
  // v in [v0, v1]. Checked at both ends through cell_of itself (a rounded
  // v - m or v + m never falls as v grows, nor does cell_of), so any value
  // between them is so; empty (v0 > v1) where the ends do not check.
  void inner(i64 c, f64 t0, f64 m, f64& v0, f64& v1) const {
    v0 = HUGE_VAL;
    v1 = -HUGE_VAL;
    const f64 step = side_;
    const f64 e0 = t0 + static_cast<f64>(c) * step;
    const f64 e1 = t0 + static_cast<f64>(c + 1) * step;
    // Away from the cell's sides by a few rounding steps of the values.
    const f64 margin = 1e-12 * (std::fabs(e0) + std::fabs(e1) + step);
    const f64 lo = e0 + m + margin, hi = e1 - m - margin;
    if (lo <= hi && cell_of(lo - m, t0) == c && cell_of(hi + m, t0) == c) {
      v0 = lo;
      v1 = hi;
    }
  }
  // f(start, length, cell key, settled, lo, hi) for each run, in entry
  // order: lo and hi are the least and the greatest x and y of the run's
  // points and of the next entry's point where that is a point of the same
  // list (the box of the segments that start in the run); settled tells
  // whether every entry of the run settles (settles() with tol, the held
  // box grown from empty along the run, the inner intervals of its cell),
  // as settled_runs_plain tests a run's entries. Here each
  // entry is tested apart from the box of the run's entries before it,
  // with x and y side by side in vector registers, and the inner intervals
  // once for the run's box: every point lies in them when its box does
  // (the points are finite), and the box of the entries before one is the
  // held box as long as each has settled.
  // The points are read through pv (p_, or with kPairs its twin with the
  // layout of pairs fixed, a point read as one pair).
  template <bool kPairs, class F>
  void for_runs(const PointView<const f64>& pv, f64 tol, F f) const {
    // The filing's fields as locals: f may store through references the
    // compiler cannot tell from them.
    const PointView<const f64> p = pv;
    const Vec<i32> val = val_;
    // A point's cell key worked out on {y, x} (key2: cell_at on each axis).
    const F64x2 origin = {y0_, x0_}, inv2 = {inv_, inv_};
    F64x2 bottom = {0.0, 0.0}, top = {kMaxCells + 2.0, kMaxCells + 2.0};
    asm("" : "+x"(bottom), "+x"(top));
    const F64x2 t2 = {tol, tol};
    const F64x2 empty_lo = {HUGE_VAL, HUGE_VAL}, empty_hi = {-HUGE_VAL, -HUGE_VAL};
    // The inner intervals of the current run's cell, worked out as its
    // column or row changes.
    CellInner in;
    // A's entries, then B's: no run joins the two lists, and an entry below
    // 1 ends the run before it. (One loop over both parts, not a function
    // called for each, so that the fields above stay in registers.)
    const i32 na = na_, nb = nb_;
    for (i32 part = 0; part < 2; ++part) {
      const i32 e0 = part == 0 ? 1 : na + 1, e1 = part == 0 ? na : na + nb;
      i32 start = 0, len = 0;
      u64 key = 0;
      // All entries of the run so far apart from the box of those before
      // them; the box (lo: the least x and y, hi: the greatest).
      bool apart = false;
      F64x2 lo = empty_lo, hi = empty_hi;
      // (With the next entry's point q when that is a point: the run's last
      // segment ends there.)
      auto emit = [&]() {
        inner_of(key, in);
        const bool inside = lo[0] >= in.x0 && hi[0] <= in.x1 && lo[1] >= in.y0 && hi[1] <= in.y1;
        f(start, len, key, apart && inside, lo, hi);
      };
      auto emit_to = [&](F64x2 q) {
        inner_of(key, in);
        const bool inside = lo[0] >= in.x0 && hi[0] <= in.x1 && lo[1] >= in.y0 && hi[1] <= in.y1;
        f(start, len, key, apart && inside, min2(lo, q), max2(hi, q));
      };
      for (i32 e = e0; e <= e1; ++e) {
        const i32 v = val(e);
        if (v < 1) {
          if (len > 0) emit();
          len = 0;
          continue;
        }
        const F64x2 q = point_pair<kPairs>(p, v);
        const u64 k = key2(__builtin_shufflevector(q, q, 1, 0), origin, inv2, bottom, top);
        if (len > 0 && k == key) {
          ++len;
          apart = apart && any2(or2(le2(t2, lo - q), le2(t2, q - hi)));
          lo = min2(lo, q);
          hi = max2(hi, q);
          continue;
        }
        if (len > 0) emit_to(q);
        start = e;
        len = 1;
        key = k;
        // The first entry is apart from the empty box.
        apart = true;
        lo = q;
        hi = q;
      }
      if (len > 0) emit();
    }
  }

  PointView<const f64> p_;
  bool pairs_ = false;
  // The filed entries: A(1..na_), then B(1..nb_), then those inserted.
  Scratch<i32> vals_;
  Vec<i32> val_;
  i32 na_ = 0, nb_ = 0, nextra_ = 0;
  PointExtent ext_;
  f64 largest_step_b_ = 0.0;
  bool negative_ = false;
  f64 x0_ = 0.0, y0_ = 0.0, inv_ = 1.0, reach_ = 0.0;
  f64 side_ = 1.0;  // 1 / inv_
  // The tol of the runs' settled flags.
  f64 settle_tol_ = 0.0;
  Scratch<Run> run_;
  Scratch<Slot> slot_;
  // Per block of cells: list_bit of each list with a run in it, and
  // kSideBit.
  Scratch<unsigned char> blocks_;
  i64 bcols_ = 1, brows_ = 1;
  i32 bshift_ = 0;
  bool blocks_ok_ = false, side_all_ = false;
  i64 nmarks_ = 0;
  // nmarks_ when the dilated map was made (-1: not made).
  i64 dilated_marks_ = -1;
  i64 nruns_ = 0, mask_ = 0, budget_ = 0;
  i32 bits_ = 12;
  static constexpr i32 kNotCached = -2;
  // The block of entries add_inserted compares at a time.
  static constexpr i32 kSameBlock = 64;
  struct Cached {
    u64 key;
    i32 head, lists;
  };
  Cached cache_[4] = {
      {0, kNotCached, 0}, {0, kNotCached, 0}, {0, kNotCached, 0}, {0, kNotCached, 0}};
};

// No two entries of A and B (within A, within B or across) with different
// numbers lie at one place: the three unifications then change nothing.
// False when that could not be shown.
// Each entry looks for a later entry at its place in the cells around it
// (the tests' reference for the run by run search below).
bool no_two_places_meet_by_entries(EntryCells& cells, const PointView<const f64>& p, f64 tol) {
  const f64 g = cells.reach();
  const i32 n = cells.count_a() + cells.count_b();
  cells.new_budget();
  for (i32 e = 1; e <= n; ++e) {
    const i32 v = cells.value(e);
    if (v < 1) continue;
    const f64 x = p.x(v), y = p.y(v);
    // Each pair is found from its first entry.
    const i32 got = cells.visit(x - g, y - g, x + g, y + g, true, true, e + 1, [&](i32 f) {
      const i32 w = cells.value(f);
      return w != v && PLN_SAME_POINT(p.x(w), p.y(w), x, y, tol, tol) != 0;
    });
    if (got != 0) return false;
  }
  return true;
}

// The same, run by run (one look at each run's cell in place of a visit per
// entry).
bool no_two_places_meet(EntryCells& cells, f64 tol) {
  cells.new_budget();
  return cells.same_place_pairs(tol) == 0;
}

// Whether a vertex of the other list (of B when x_is_a) snaps onto the
// segment from point u to point v: 1 one does, 0 none, -1 the budget ran out.
i32 snaps_onto(EntryCells& cells, const PointView<const f64>& p, i32 u, i32 v, bool x_is_a,
               f64 tol) {
  const f64 g = 2.0 * cells.reach();
  const f64 sx = p.x(u), sy = p.y(u), ex = p.x(v), ey = p.y(v);
  const f64 qx0 = min_num(sx, ex) - g, qy0 = min_num(sy, ey) - g;
  const f64 qx1 = max_num(sx, ex) + g, qy1 = max_num(sy, ey) + g;
  return cells.visit(qx0, qy0, qx1, qy1, !x_is_a, x_is_a, 1, [&](i32 f) {
    const i32 w = cells.value(f);
    if (w == u || w == v) return false;
    // A vertex that snaps lies within tol of the segment, so in the box;
    // the cells also give vertices beyond it.
    const f64 wx = p.x(w), wy = p.y(w);
    if (wx < qx0 || wx > qx1 || wy < qy0 || wy > qy1) return false;
    const i32 r = PLN_POINT_VS_SEG(sx, sy, ex, ey, wx, wy, tol);
    return r == 1 || r == 2 || r == 3;
  });
}

// No vertex of the other list snaps onto a segment of list X(1..countX)
// (A when x_is_a): OVL_SNAP_LIST would change nothing. The cells must hold
// every value of the other list. False when that could not be shown.
// Each segment visits the cells around it (the tests' reference for the
// search by stretches below).
bool nothing_snaps_by_segments(EntryCells& cells, const PointView<const f64>& p, const i32* X,
                               i32 countX, bool x_is_a, f64 tol) {
  const Vec<const i32> x(X, countX > 0 ? countX : 0);
  cells.new_budget();
  for (i32 e = 1; e < countX; ++e) {
    const i32 u = x(e), v = x(e + 1);
    if (u < 1 || v < 1 || u == v) continue;
    if (snaps_onto(cells, p, u, v, x_is_a, tol) != 0) return false;
  }
  return true;
}

// The same by stretches of consecutive segments whose box is at most a cell
// wide: one visit gathers the other list's vertices near the stretch, and
// each segment of it tests those in its own box. (A contour's segments are
// short beside the cells, so a visit serves several segments; where more
// vertices lie near a stretch than are held at once, its segments visit
// one by one.)
// The segments at positions first .. last - 1 of list x (last at most its
// count), on the budget the caller set. With kPairs (the filing's table of
// (x, y) pairs) the points are read through a view with that layout fixed,
// a point as one pair.
template <bool kPairs>
bool nothing_snaps_between_as(EntryCells& cells, const PointView<const f64>& pt,
                              const Vec<const i32>& x, i32 first, i32 last, bool x_is_a, f64 tol) {
  const PointView<const f64> p =
      kPairs ? PointView<const f64>(pt.table().data(), 2, 1, 2, 0, pt.table().ncols()) : pt;
  const f64 g = 2.0 * cells.reach();
  const f64 span = cells.cell();
  const F64x2 span2 = {span, span};
  i32 ws[kSnapNearMax];
  f64 wxs[kSnapNearMax], wys[kSnapNearMax];
  i32 e = first;
  const i32 countX = last;
  while (e < countX) {
    // The stretch: the segments at positions e .. t - 1, and the box of
    // those that are segments.
    // (A segment that starts where the one before it in the stretch ended
    // adds only its end: min_num and max_num pass over a NaN, so the box
    // of the ends is the box of the segments' boxes.) The box's least and
    // greatest x and y are kept side by side, each taken by the same
    // min_num or max_num in the same order.
    F64x2 blo = {0.0, 0.0}, bhi = {0.0, 0.0};
    i32 t = e, nseg = 0, joined = 0;
    for (; t < countX && t - e < kStretchMax; ++t) {
      const i32 u = x(t), v = x(t + 1);
      if (u < 1 || v < 1 || u == v) continue;
      const F64x2 qv = point_pair<kPairs>(p, v);
      F64x2 nlo = qv, nhi = qv;
      if (t != joined) {
        const F64x2 qu = point_pair<kPairs>(p, u);
        nlo = min_num2(qu, qv);
        nhi = max_num2(qu, qv);
      }
      if (nseg > 0) {
        nlo = min_num2(nlo, blo);
        nhi = max_num2(nhi, bhi);
        // (Both sides at most a cell: a NaN fails.)
        if (!all2(le2(nhi - nlo, span2))) break;
      }
      blo = nlo;
      bhi = nhi;
      ++nseg;
      joined = t + 1;
    }
    const f64 bx0 = blo[0], by0 = blo[1], bx1 = bhi[0], by1 = bhi[1];
    if (nseg > 0) {
      // Every vertex in a segment's box grown by g is in this box.
      const f64 qx0 = bx0 - g, qy0 = by0 - g, qx1 = bx1 + g, qy1 = by1 + g;
      i32 n = 0;
      // (Only the vertices in the box are gathered: a run with none there
      // is passed over whole.)
      const i32 got = cells.visit_points_in(qx0, qy0, qx1, qy1, !x_is_a, x_is_a, 1, [&](i32 f) {
        const i32 w = cells.value(f);
        const f64 wx = p.x(w), wy = p.y(w);
        if (wx < qx0 || wx > qx1 || wy < qy0 || wy > qy1) return false;
        if (n == kSnapNearMax) return true;
        ws[n] = w;
        wxs[n] = wx;
        wys[n] = wy;
        ++n;
        return false;
      });
      if (got < 0) return false;
      if (got > 0) {
        // Too many near the stretch: segment by segment.
        for (i32 s = e; s < t; ++s) {
          const i32 u = x(s), v = x(s + 1);
          if (u < 1 || v < 1 || u == v) continue;
          if (snaps_onto(cells, p, u, v, x_is_a, tol) != 0) return false;
        }
      } else if (n > 0) {
        if (!cells.spend(static_cast<i64>(nseg) * n)) return false;
        for (i32 s = e; s < t; ++s) {
          const i32 u = x(s), v = x(s + 1);
          if (u < 1 || v < 1 || u == v) continue;
          const f64 sx = p.x(u), sy = p.y(u), ex = p.x(v), ey = p.y(v);
          const f64 sx0 = min_num(sx, ex) - g, sy0 = min_num(sy, ey) - g;
          const f64 sx1 = max_num(sx, ex) + g, sy1 = max_num(sy, ey) + g;
          for (i32 m = 0; m < n; ++m) {
            const f64 wx = wxs[m], wy = wys[m];
            if (wx < sx0 || wx > sx1 || wy < sy0 || wy > sy1) continue;
            const i32 w = ws[m];
            if (w == u || w == v) continue;
            const i32 r = PLN_POINT_VS_SEG(sx, sy, ex, ey, wx, wy, tol);
            if (r == 1 || r == 2 || r == 3) return false;
          }
        }
      }
    }
    e = t;
  }
  return true;
}

bool nothing_snaps_between(EntryCells& cells, const PointView<const f64>& p,
                           const Vec<const i32>& x, i32 first, i32 last, bool x_is_a, f64 tol) {
  return cells.pairs() ? nothing_snaps_between_as<true>(cells, p, x, first, last, x_is_a, tol)
                       : nothing_snaps_between_as<false>(cells, p, x, first, last, x_is_a, tol);
}

bool nothing_snaps(EntryCells& cells, const PointView<const f64>& p, const i32* X, i32 countX,
                   bool x_is_a, f64 tol) {
  const Vec<const i32> x(X, countX > 0 ? countX : 0);
  cells.new_budget();
  return nothing_snaps_between(cells, p, x, 1, countX, x_is_a, tol);
}

// The same, most segments settled by the blocks of the filing: a vertex
// that snaps onto a segment lies in the segment's box grown by twice the
// reach, less than a cell, so in the cells of its two ends' cells and one
// more around them; where the blocks of those cells hold nothing of the
// other list, nothing snaps onto it. Each entry's cell comes from its run
// of the filing, without its point; only the stretches of segments the
// blocks do not settle are searched as above. (Contours far apart along
// most of their length have most of their segments settled so.)
bool nothing_snaps_by_blocks(EntryCells& cells, const PointView<const f64>& p, const i32* X,
                             i32 countX, bool x_is_a, f64 tol) {
  if (countX < 2) return true;
  const Vec<const i32> x(X, countX);
  cells.new_budget();
  cells.dilate();
  EntryCells::ListKeys keys(cells, x, countX, x_is_a);
  // The last pair of cells asked about, and the answer.
  std::uint64_t asked1 = EntryCells::kNoKey, asked2 = EntryCells::kNoKey;
  bool clear = false;
  auto clear_around = [&](std::uint64_t k1, std::uint64_t k2) {
    if (k1 != asked1 || k2 != asked2) {
      asked1 = k1;
      asked2 = k2;
      clear = cells.other_clear_around(x_is_a, k1, k2);
    }
    return clear;
  };
  i32 open = 0;  // the first of the unsettled segments so far, 0 for none
  // Segments from t0 on, all settled or all not (up to the next call);
  // false when a search of the unsettled ones before them finds a snap (or
  // gives up).
  auto segments = [&](i32 t0, bool settled) {
    if (!settled) {
      if (open == 0) open = t0;
      return true;
    }
    if (open == 0) return true;
    const bool ok = nothing_snaps_between(cells, p, x, open, t0, x_is_a, tol);
    open = 0;
    return ok;
  };
  std::uint64_t before = EntryCells::kNoKey;  // the key of the entry before i
  for (i32 i = 1, len = 0; i <= countX; i += len) {
    const std::uint64_t key = keys.chunk(i, len);
    // The cells around the two cells of the segment ending at i were found
    // clear: those around the chunk's own cell, one of the two, are among
    // them, so clear too.
    bool around_clear = false;
    // The segment that ends at i: settled when it is none.
    if (i > 1) {
      const i32 u = x(i - 1), v = x(i);
      const bool none = u < 1 || v < 1 || u == v;
      around_clear = !none && clear_around(before, key);
      if (!segments(i - 1, none || around_clear)) return false;
    }
    // The segments inside the chunk lie in its cell (a chunk of more than
    // one entry is a piece of a filed run: every entry a point).
    if (len > 1 && !segments(i, around_clear || clear_around(key, key))) return false;
    before = key;
  }
  return open == 0 || nothing_snaps_between(cells, p, x, open, countX, x_is_a, tol);
}

// ---- the pair scan of the boundary noding -------------------------------
//
// Every segment of A is compared with every segment of B in list order, and
// each meeting is inserted into both lists at once. The plain scan below can
// start at position e0 of A and j0 of B, with the line (k0, q0) that the
// segment at e0 had when its scan began, and stop after the segment at
// position e_last; the fast scan finishes with it the segment at which its
// node storage runs out, and a new fast scan goes on from the next one.

i32 node_pairs_plain(f64* PT, i32 LD, i32 IX, i32 IY, i32& N, i32 NMAX, i32* A, i32& countA,
                     i32 capA, i32* B, i32& countB, i32 capB, f64 tol, i32 e0 = 1, i32 j0 = 1,
                     const f64* k0q0 = nullptr, i32 e_last = INT32_MAX) {
  i32 status = 0;
  const PointView<const f64> p(PT, LD, IX, IY, 0, NMAX);
  const Vec<const i32> a(A, capA), b(B, capB);
  for (i32 e = e0; e < countA && e <= e_last; ++e) {
    i32 a1 = a(e), a2 = a(e + 1);
    if (a1 < 1 || a2 < 1 || a1 == a2) continue;
    // Kept for this position; an insertion only shortens the segment.
    f64 k1 = 0.0, q1 = 0.0;
    PLN_LINE_KB(p.x(a1), p.y(a1), p.x(a2), p.y(a2), k1, q1);
    if (e == e0 && k0q0 != nullptr) {
      k1 = k0q0[0];
      q1 = k0q0[1];
    }
    for (i32 j = e == e0 ? j0 : 1; j < countB; ++j) {
      const i32 b1 = b(j), b2 = b(j + 1);
      // A zero-length segment of B (equal numbers) is compared as well.
      if (b1 < 1 || b2 < 1 || b1 == a1 || b1 == a2 || b2 == a1 || b2 == a2) continue;
      f64 k2 = 0.0, q2 = 0.0;
      PLN_LINE_KB(p.x(b1), p.y(b1), p.x(b2), p.y(b2), k2, q2);
      i32 code = 0, npieces = 0;
      f64 x = 0.0, y = 0.0;
      i32 pieces[8] = {};
      OVL_SEG_RELATION(p.x(a1), p.y(a1), p.x(a2), p.y(a2), k1, q1, p.x(b1), p.y(b1), p.x(b2),
                       p.y(b2), k2, q2, tol, code, x, y, npieces, pieces);
      i32 posA = e, posB = j;
      if (code > 0) {
        OVL_NODE_PLANE_INSERT(PT, LD, IX, IY, N, NMAX, x, y, A, posA, countA, capA, B, posB, countB,
                              capB, status, code);
      } else if (code < 0) {
        OVL_NODE_LIST_OVERLAP(A, e, countA, capA, B, j, countB, capB, status, code);
      }
      if (status != 0) return status;
      a1 = a(e);
      a2 = a(e + 1);
    }
  }
  return status;
}

// Below this many entries of B the plain scan is as quick as the grid.
constexpr i32 kPairScanIndexMin = 64;
// Rounding allowance of the grid boxes, relative to the largest coordinate.
constexpr f64 kPairScanSlack = 1e-9;
// Below this many entries of B the grid of its segments stays in the cache
// and the pair scan is quicker with it than through the filing. (The fuzz
// build goes through the filing from the fast scan's own threshold on.)
#if defined(TARVIK_FUZZ_SMALL_THRESHOLDS) && TARVIK_FUZZ_SMALL_THRESHOLDS
constexpr i32 kPairScanFiledMin = kPairScanIndexMin;
#else
constexpr i32 kPairScanFiledMin = 16384;
#endif
// The full grid's pair scan finds B's segments as they came in through
// runs turned to their directions (node_runs.hpp) where the grid hands a
// sample of A's segments more than kRunsPerQuery segments of B each, by
// more than kRunsCrowded in all on average (a comb's spikes at an angle
// across the other contour's short steps: a share of the spikes meets
// many; contours that run together meet a few each), for B of at least
// kRunsMin entries. (The fuzz build takes the runs on small inputs too.)
#if defined(TARVIK_FUZZ_SMALL_THRESHOLDS) && TARVIK_FUZZ_SMALL_THRESHOLDS
constexpr i32 kRunsMin = kPairScanIndexMin;
#else
constexpr i32 kRunsMin = 4096;
#endif
using detail::kRunsCrowded;
using detail::kRunsPerQuery;
using detail::kRunsSample;
// The ways the fast pair scans so far found B's segments
// (detail::pair_scan_paths).
detail::PairScanPaths g_scan_paths;
// Test switch (detail::refuse_resumed_scans).
std::atomic<bool> g_refuse_resumed{false};
// Test switch: the pair scan's visits of the filing pass over the runs whose
// segments' box lies beside the query box (off: every run's entries are
// looked at).
std::atomic<bool> g_run_boxes{true};
// Test switch (detail::pass_empty_searches).
std::atomic<bool> g_pass_empty{true};

// From this many candidates on, a segment of A passes over those of B's
// segments that lie wholly on one side of its line (node_pairs_fast).
constexpr i32 kSideFilterMin = 16;
// The pair scan's plain cells (SegmentCells) are this share of the full
// grid's width (or two or four times that, where SegmentCells widens
// them): about two of B's steps, so that most segments of A far from B
// find every cell of their box empty (nothing_in) and need no search.
constexpr f64 kPlainCellsShare = 0.5;
// How many times the pair scan's runs may double their pad (node_pairs_fast).
constexpr i32 kRunPadGrowths = 4;
// How far around a segment of A (in filing cells) the pair scan tries the
// blocks for a box clear of B, which then serves the segments after it.
constexpr f64 kClearMarginCells = 2.0;
// Insertions into B the fast scan reserves nodes for: as many as B's
// capacity has room for, but at least as many as B has entries or
// kNodeReserveMin, and beyond that at most kNodeReserveMax (32 bytes a
// node, of which only the nodes the scan makes are ever touched). A scan
// that runs out of them is followed by one with room for twice as many.
constexpr i32 kNodeReserveMin = 1 << 20;
constexpr i32 kNodeReserveMax = 1 << 24;
// node_pairs_fast's answer when its node storage ran out: the lists are
// written back, noded as the plain scan leaves them up to and including a
// position of A, and a new fast scan is to go on from the next one.
constexpr i32 kPairScanResume = -3;
// Label space of one original entry of B and the entries inserted behind it.
constexpr i64 kLabelGroup = i64{1} << 32;

// List B as linked nodes (node k is B's entry k; inserted entries get new
// nodes), each with an order label, on a grid by the boxes of the segments
// that start at them.
class NodeList {
 public:
  bool init(const Vec<i32>& b, i32 countB, i32 capB, i32 limit) {
    cap_ = capB < limit ? capB : limit;
    if (cap_ < countB) return false;
    const i64 n = static_cast<i64>(cap_) + 1;
    if (!block_.reserve(6 * n) || !labels_.reserve(n)) return false;
    i32* w = block_.data();
    val = Vec<i32>(w, n);
    next = Vec<i32>(w + n, n);
    group = Vec<i32>(w + 2 * n, n);
    born = Vec<i32>(w + 3 * n, n);
    stamp = Vec<i32>(w + 4 * n, n);
    cand = Vec<i32>(w + 5 * n, n);
    label = labels_.vec();
    nnodes = countB;
    // Node k is B's entry k, each its own group, labelled k * kLabelGroup:
    // a few plain loops, each of which the compiler runs in vector
    // registers (one loop over all six arrays it runs entry by entry).
    for (i32 k = 1; k <= countB; ++k) {
      val(k) = b(k);
      born(k) = 0;
      stamp(k) = 0;
    }
    for (i32 k = 1; k <= countB; ++k) next(k) = k + 1;
    if (countB > 0) next(countB) = 0;
    for (i32 k = 1; k <= countB; ++k) group(k) = k;
    for (i32 k = 1; k <= countB; ++k) label(k) = static_cast<i64>(k) * kLabelGroup;
    head = countB > 0 ? 1 : 0;
    return true;
  }
  bool room(i32 m) const { return static_cast<i64>(nnodes) + m <= cap_; }
  i32 capacity() const { return cap_; }
  // A new node for value v behind node u (room(1) must hold).
  i32 insert_after(i32 u, i32 v, i32 scan) {
    i64 hi = next(u) != 0 ? label(next(u)) : (static_cast<i64>(group(u)) + 1) * kLabelGroup;
    if (hi - label(u) < 2) {
      relabel(group(u));
      hi = next(u) != 0 ? label(next(u)) : (static_cast<i64>(group(u)) + 1) * kLabelGroup;
    }
    const i32 w = ++nnodes;
    val(w) = v;
    next(w) = next(u);
    next(u) = w;
    group(w) = group(u);
    born(w) = scan;
    stamp(w) = 0;
    label(w) = label(u) + (hi - label(u)) / 2;
    return w;
  }
  void write_back(const Vec<i32>& b) const {
    i32 k = 0;
    for (i32 u = head; u != 0; u = next(u)) b(++k) = val(u);
  }
  i32 position_of(i32 node) const {
    i32 k = 0;
    for (i32 u = head; u != 0; u = next(u)) {
      ++k;
      if (u == node) return k;
    }
    return k + 1;
  }

  Vec<i32> val, next, group, born, stamp, cand;
  Vec<i64> label;
  i32 nnodes = 0, head = 0;

 private:
  // Spreads the labels of group g (the original node g and the nodes behind
  // it) evenly over the group's label space.
  void relabel(i32 g) {
    i64 c = 0;
    for (i32 u = g; u != 0 && group(u) == g; u = next(u)) ++c;
    const i64 step = kLabelGroup / (c + 1);
    i64 k = 0;
    for (i32 u = g; u != 0 && group(u) == g; u = next(u))
      label(u) = static_cast<i64>(g) * kLabelGroup + step * k++;
  }
  i32 cap_ = 0;
  Scratch<i32> block_;
  Scratch<i64> labels_;
};

// B's segments as the scan begins, filed once into the cells of a plain
// grid (a cell's list found by its column and row, with no table search),
// and which cells the boxes of segments filed elsewhere meet (noted by
// note_side): for lists of B short enough that such a grid, with cells a
// few of B's steps wide, stays small. A segment is filed in every cell its
// box meets, or, beyond kMaxCellsPerItem cells, in a list that every search
// gives. Each axis's cell is a non-decreasing function of the coordinate
// (clamped to the grid), so a box meeting a segment's box shares a cell
// with it.
class SegmentCells {
 public:
  static constexpr i64 kMaxCellsPerItem = 64;
  // The segments from entry u to u + 1 of b(1..count) (both above 0, every
  // point finite), over the box ext with cells about `cell` wide (doubled,
  // at most `widen` times, while more than kCellsPerEntry cells an entry
  // would be needed).
  // False when the storage cannot be had, the sides are not finite or the
  // cells would have to be wider still (a sparse grid then serves better).
  template <class View>
  bool build(const View& p, const Vec<i32>& b, i32 count, const PointExtent& ext, f64 cell,
             i32 widen = 1) {
    const f64 w = ext.xmax - ext.xmin, h = ext.ymax - ext.ymin;
    if (!(cell > 0.0) || !std::isfinite(cell) || !std::isfinite(w) || !std::isfinite(h) ||
        static_cast<i64>(count) * kMaxCellsPerItem > INT32_MAX / 2)
      return false;
    const f64 most = static_cast<f64>(kCellsPerEntry) * (static_cast<f64>(count) + 64.0);
    for (i32 k = 0; k < widen && (w / cell + 1.0) * (h / cell + 1.0) > most; ++k) cell *= 2.0;
    if (!((w / cell + 1.0) * (h / cell + 1.0) <= most)) return false;
    inv_ = 1.0 / cell;
    if (!std::isfinite(inv_) || !(inv_ > 0.0)) return false;
    x0_ = ext.xmin;
    y0_ = ext.ymin;
    nx_ = static_cast<i64>(w * inv_) + 1;
    ny_ = static_cast<i64>(h * inv_) + 1;
    const i64 ncells = nx_ * ny_;
    // The first place of each cell's list (two more for the counting), and
    // a byte a cell for note_side.
    if (!start_.reserve(ncells + 2) || !side_.reserve(ncells)) return false;
    i32* st = start_.data();
    std::fill_n(st, ncells + 2, 0);
    std::fill_n(side_.data(), ncells, static_cast<unsigned char>(0));
    side_all_ = false;
    nlarge_ = 0;
    // Each segment's cells, from its ends' cells (those of its box's
    // corners), counted, then filed.
    auto each = [&](auto into, auto large) {
      i64 pc = 0, pr = 0;
      bool held = false;  // pc, pr: the cell of entry u
      for (i32 u = 1; u <= count; ++u) {
        const i32 v = b(u);
        if (v < 1) {
          held = false;
          continue;
        }
        const i64 c = col(p.x(v)), r = row(p.y(v));
        if (held) {
          const i64 c0 = c < pc ? c : pc, c1 = c < pc ? pc : c;
          const i64 r0 = r < pr ? r : pr, r1 = r < pr ? pr : r;
          if ((c1 - c0 + 1) * (r1 - r0 + 1) > kMaxCellsPerItem) {
            large(u - 1);
          } else {
            for (i64 rr = r0; rr <= r1; ++rr)
              for (i64 cc = c0; cc <= c1; ++cc) into(rr * nx_ + cc, u - 1);
          }
        }
        pc = c;
        pr = r;
        held = true;
      }
    };
    i64 nlarge = 0;
    each([&](i64 k, i32) { ++st[k + 2]; }, [&](i32) { ++nlarge; });
    for (i64 k = 2; k <= ncells + 1; ++k) st[k] += st[k - 1];
    const i64 total = st[ncells + 1];
    if (total > INT32_MAX / 2 || !items_.reserve(total + nlarge + 1)) return false;
    i32* it = items_.data();
    large_ = it + total;
    each([&](i64 k, i32 u) { it[st[k + 1]++] = u; }, [&](i32 u) { large_[nlarge_++] = u; });
    // Cell k now lists items[start[k] .. start[k + 1] - 1].
    return true;
  }
  // f(u) for every segment filed in the cells the box meets, and every
  // large one (some more than once); side: whether a box noted by
  // note_side meets one of those cells (true also when that cannot be told).
  template <class F>
  void query(f64 x0, f64 y0, f64 x1, f64 y1, bool& side, F f) const {
    const i64 c0 = col(x0), c1 = col(x1), r0 = row(y0), r1 = row(y1);
    const i32* st = start_.data();
    const i32* it = items_.data();
    const unsigned char* sd = side_.data();
    unsigned char any = side_all_ ? 1 : 0;
    for (i64 r = r0; r <= r1; ++r)
      for (i64 c = c0; c <= c1; ++c) {
        const i64 k = r * nx_ + c;
        any |= sd[k];
        for (i32 e = st[k]; e < st[k + 1]; ++e) f(it[e]);
      }
    for (i64 e = 0; e < nlarge_; ++e) f(large_[e]);
    side = any != 0 || !(x0 <= x1 && y0 <= y1);
  }
  // Whether query would give nothing for the box and answer side false:
  // no segment filed in its cells, none large, no box noted there.
  bool nothing_in(f64 x0, f64 y0, f64 x1, f64 y1) const {
    if (nlarge_ != 0 || side_all_ || !(x0 <= x1 && y0 <= y1)) return false;
    const i64 c0 = col(x0), c1 = col(x1), r0 = row(y0), r1 = row(y1);
    const i32* st = start_.data();
    const unsigned char* sd = side_.data();
    for (i64 r = r0; r <= r1; ++r)
      for (i64 c = c0; c <= c1; ++c) {
        const i64 k = r * nx_ + c;
        if (st[k] != st[k + 1] || sd[k] != 0) return false;
      }
    return true;
  }
  // Notes that a segment filed elsewhere has the box [x0, x1] x [y0, y1].
  void note_side(f64 x0, f64 y0, f64 x1, f64 y1) {
    if (side_all_) return;
    if (!(std::isfinite(x0) && std::isfinite(y0) && std::isfinite(x1) && std::isfinite(y1))) {
      side_all_ = true;
      return;
    }
    const i64 c0 = col(x0), c1 = col(x1), r0 = row(y0), r1 = row(y1);
    if ((c1 - c0 + 1) * (r1 - r0 + 1) > kMaxCellsPerItem) {
      side_all_ = true;
      return;
    }
    for (i64 r = r0; r <= r1; ++r)
      for (i64 c = c0; c <= c1; ++c) side_[r * nx_ + c] = 1;
  }

 private:
  // Cells at most, for each entry of B (and 64 more).
  static constexpr i64 kCellsPerEntry = 4;
  i64 col(f64 x) const { return clamp_cell((x - x0_) * inv_, nx_); }
  i64 row(f64 y) const { return clamp_cell((y - y0_) * inv_, ny_); }
  // t as a cell 0..n - 1 (a NaN as 0).
  static i64 clamp_cell(f64 t, i64 n) {
    t = t > 0.0 ? t : 0.0;
    const f64 top = static_cast<f64>(n - 1);
    t = t < top ? t : top;
    return static_cast<i64>(t);
  }
  // (Taken in this order, given back in the reverse one.)
  Scratch<i32> start_;
  Scratch<unsigned char> side_;
  Scratch<i32> items_;
  i32* large_ = nullptr;
  i64 nlarge_ = 0;
  f64 x0_ = 0.0, y0_ = 0.0, inv_ = 1.0;
  i64 nx_ = 1, ny_ = 1;
  bool side_all_ = true;
};

// The box of the points of A(1..countA) and B(1..countB) (entries below 1
// aside), B's first: false when a point is not finite.
template <class View>
bool lists_extent(const View& p, const i32* A, i32 countA, const i32* B, i32 countB,
                  PointExtent& ext) {
  ext = PointExtent{};
  auto extend = [&](i32 v) { return v < 1 || ext.add(p.x(v), p.y(v)); };
  {
    const Vec<const i32> b(B, countB);
    for (i32 j = 1; j <= countB; ++j)
      if (!extend(b(j))) return false;
  }
  const Vec<const i32> a(A, countA);
  for (i32 e = 1; e <= countA; ++e)
    if (!extend(a(e))) return false;
  return true;
}

// The filing holds A(1..countA) and B(1..countB) entry for entry.
bool filed_holds_lists(const EntryCells& filed, const i32* A, i32 countA, const i32* B,
                       i32 countB) {
  if (filed.count_a() != countA || filed.count_b() != countB) return false;
  return filed.holds(1, A, countA) && filed.holds(countA + 1, B, countB);
}

// A box found clear of B by the pair scan's blocks (grown by its margin
// around a segment's box), and the filing's count of marks then.
struct ClearBox {
  f64 x0, y0, x1, y1;
  i64 marks;
};

// The pair scan's run over the segments of A from x's position on whose box
// (the segment's, grown by g and then by h on each side) lies in the clear
// box c, passed over as the scan would pass each one: the count passed
// (positions with an entry below 1 or a zero-length segment are passed but
// not counted). The first segment not so, or with an end not a number, is
// left at the position. Each segment's first end is the previous one's
// second, carried on; with a table of (x, y) pairs (kPairs) both coordinates
// of an end are read as one pair. The comparisons are those of the scan's
// own test (the plain twin, taken segment by segment): the least and the
// greatest of the ends' coordinates as a < b ? a : b and its mirror, grown
// by g then h, against the box's sides; a NaN fails them.
template <bool kPairs>
[[gnu::noinline]] i64 pass_clear_box(detail::ForwardList& x, const f64* PT, i32 LD, i32 IX, i32 IY,
                                     i32 NMAX, const ClearBox& c, f64 g, f64 h) {
  const PointView<const f64> p = kPairs ? PointView<const f64>(PT, 2, 1, 2, 0, NMAX)
                                        : PointView<const f64>(PT, LD, IX, IY, 0, NMAX);
  const F64x2 g2 = {g, g}, h2 = {h, h};
  const F64x2 c0 = {c.x0, c.y0}, c1 = {c.x1, c.y1};
  i64 passed = 0;
  // The entry whose point is carried (0: none yet) and that point.
  i32 held = 0;
  F64x2 hq = {0.0, 0.0};
  x.advance_while([&](i32 a1, i32 a2) {
    if (a1 < 1 || a2 < 1 || a1 == a2) return true;
    const F64x2 q1 = a1 == held ? hq : point_pair<kPairs>(p, a1);
    const F64x2 q2 = point_pair<kPairs>(p, a2);
    held = a2;
    hq = q2;
    // (q1 < q2 ? q2 : q1 is q2 > q1 ? q2 : q1, NaNs and zeros included.)
    const F64x2 lo = min2(q1, q2) - g2 - h2;
    const F64x2 hi = max2(q2, q1) + g2 + h2;
    if (!all2(and2(le2(c0, lo), le2(hi, c1)))) return false;
    ++passed;
    return true;
  });
  return passed;
}

// Whether the full grid hands a sample of A's segments (their boxes grown
// by g) more than kRunsPerQuery segments of B each, by more than
// kRunsCrowded in all on average (the nodes' stamps are left below 0).
template <class View>
bool crowded_by_grid(const View& p, const i32* A, i32 countA, NodeList& nodes, LayeredGrid& grid,
                     f64 g) {
  if (countA < 2) return false;
  const Vec<const i32> a(A, countA);
  const i32 step = (countA - 1) / kRunsSample > 1 ? (countA - 1) / kRunsSample : 1;
  i64 excess = 0;
  i32 queries = 0;
  for (i32 e = 1; e < countA; e += step) {
    const i32 a1 = a(e), a2 = a(e + 1);
    if (a1 < 1 || a2 < 1 || a1 == a2) continue;
    const f64 qx0 = min_num(p.x(a1), p.x(a2)) - g, qx1 = max_num(p.x(a1), p.x(a2)) + g;
    const f64 qy0 = min_num(p.y(a1), p.y(a2)) - g, qy1 = max_num(p.y(a1), p.y(a2)) + g;
    ++queries;
    i64 hits = 0;
    grid.query(qx0, qy0, qx1, qy1, [&](i32 u) {
      if (nodes.stamp(u) == -queries) return;
      nodes.stamp(u) = -queries;
      const i32 w = nodes.next(u);
      if (w == 0) return;
      const i32 b1 = nodes.val(u), b2 = nodes.val(w);
      if (b1 < 1 || b2 < 1) return;
      const f64 x1 = p.x(b1), y1 = p.y(b1), x2 = p.x(b2), y2 = p.y(b2);
      if (detail::beside_box(x1, y1, x2, y2, qx0, qy0, qx1, qy1)) return;
      ++hits;
    });
    if (hits > kRunsPerQuery) excess += hits - kRunsPerQuery;
  }
  return excess > kRunsCrowded * queries;
}

// Whether the steps of list(1..count) are long beside the spacing of its
// points over the box ext (a comb's spikes): the mean box side of a sample
// of at most kSpikySample steps over twice the side of a square of the
// box's area shared among the entries. Decides only a path's cost.
constexpr i64 kSpikySample = 256;
template <class View>
bool spiky_steps(const View& p, const Vec<i32>& list, i32 count, const PointExtent& ext) {
  const f64 share = std::sqrt((ext.xmax - ext.xmin) * (ext.ymax - ext.ymin) /
                              static_cast<f64>(count > 1 ? count : 1));
  if (!(share > 0.0) || count < 2) return false;
  const i64 stride = (count - 1) / kSpikySample > 1 ? (count - 1) / kSpikySample : 1;
  f64 sum = 0.0;
  i64 n = 0;
  for (i64 j = 1; j < count; j += stride) {
    const i32 u = list(static_cast<i32>(j)), v = list(static_cast<i32>(j) + 1);
    if (u < 1 || v < 1) continue;
    sum += max_num(std::fabs(p.x(v) - p.x(u)), std::fabs(p.y(v) - p.y(u)));
    ++n;
  }
  return n > 0 && sum / static_cast<f64>(n) > 2.0 * share;
}

// What rules a segment of B out of the scan of a segment of A besides its
// box: the pair's comparison answers "apart" at once when both ends of B's
// segment lie strictly on one side of A's line as its side test draws it
// (through A's first end with A's slope k1, or the vertical through it when
// the ends' x differ by less than the tolerance), clear of the tolerance,
// and neither end is on A's segment by the point-on-segment test. It is
// enough that B's segment lies wholly on one side of the side test's line
// beyond the tolerance (f1), and wholly on one side of A's own line farther
// than the point-on-segment square reaches (f2), with room for A's far end
// to move off its line as insertions shorten the segment (drift, checked
// as they come: beyond it, or with the side test turned vertical or back,
// the scan walks B entry by entry) and for the rounding of both tests. Both
// are affine, so a run's turned box answers for all its segments at once.
struct PairSideTest {
  detail::SideAffine f1, f2;
  f64 drift;
  bool usable;
  bool vertical;  // the side test's line is the vertical through A's first end
};
constexpr f64 kRunsEps = 2.220446049250313e-16;
// The half side of the point-on-segment square below which it does not shrink.
constexpr f64 kOnSegMinHalfSide = double(1e-6f);

// The side test of the segment (x1, y1)-(x2, y2) with slope code k1, about
// the local point (ox, oy), for coordinates at most big in size.
PairSideTest pair_side_test(f64 x1, f64 y1, f64 x2, f64 y2, f64 k1, f64 tol, f64 ox, f64 oy,
                            f64 big) {
  PairSideTest q{};
  const f64 rb = 64.0 * kRunsEps * big;
  const f64 band = (tol > 0.0 ? tol : 0.0) + rb;
  q.vertical = x1 == x2 || std::fabs(x1 - x2) < tol;
  if (q.vertical) {
    q.f1 = detail::SideAffine{ox - x1, 1.0, 0.0, band};
  } else {
    q.f1 = detail::SideAffine{(oy - y1) - k1 * (ox - x1), -k1, 1.0, band + rb * std::fabs(k1)};
  }
  const f64 dx = x2 - x1, dy = y2 - y1, len = std::sqrt(dx * dx + dy * dy);
  const f64 h = tol > kOnSegMinHalfSide ? tol : kOnSegMinHalfSide;
  q.drift = 2.0 * h;
  q.f2 = detail::SideAffine{(dx * (oy - y1) - dy * (ox - x1)) / len, -dy / len, dx / len,
                            std::sqrt(2.0) * h + q.drift + rb};
  q.usable = len > 0.0 && std::isfinite(len) && std::isfinite(k1) && std::isfinite(q.f1.f0) &&
             std::isfinite(q.f1.tau) && std::isfinite(q.f2.f0) && std::isfinite(q.f2.gx) &&
             std::isfinite(q.f2.gy);
  return q;
}

// The value of a at (x, y) about (ox, oy), and its rounding.
inline f64 side_value(const detail::SideAffine& a, f64 x, f64 y, f64 ox, f64 oy, f64& err) {
  const f64 qx = x - ox, qy = y - oy;
  err = 8.0 * kRunsEps * (std::fabs(a.f0) + std::fabs(a.gx * qx) + std::fabs(a.gy * qy));
  return a.f0 + a.gx * qx + a.gy * qy;
}
// Both points lie on one side of a, clear of its band.
inline bool side_clear(const detail::SideAffine& a, f64 x1, f64 y1, f64 x2, f64 y2, f64 ox,
                       f64 oy) {
  f64 e1 = 0.0, e2 = 0.0;
  const f64 f1 = side_value(a, x1, y1, ox, oy, e1), f2 = side_value(a, x2, y2, ox, oy, e2);
  const f64 e = e1 + e2;
  return a.one_sided((f1 < f2 ? f1 : f2) - e, (f1 < f2 ? f2 : f1) + e);
}

// The segment meet's first test: segment 1 lies wholly beyond one side of
// segment 2's box grown by twice the tolerance, its answer then "apart"
// (code 0). The same expressions as the meet's (its std::fmin and
// std::fmax written out; a zero's sign, where min and max may differ from
// them, changes no comparison), so that a pair it answers for is passed
// over with the very answer the meet would give.
inline bool meet_boxes_apart(f64 x1, f64 y1, f64 x2, f64 y2, f64 x3, f64 y3, f64 x4, f64 y4,
                             f64 tol) {
  // fmin and fmax as the standard has them (a NaN gives the other value),
  // in line.
  auto fmin = [](f64 a, f64 b) { return a < b || b != b ? a : b; };
  auto fmax = [](f64 a, f64 b) { return a > b || b != b ? a : b; };
  const f64 g = 2.0 * tol;
  const f64 xlo = fmin(x3, x4) - g;
  const f64 xhi = fmax(x3, x4) + g;
  const f64 ylo = fmin(y3, y4) - g;
  const f64 yhi = fmax(y3, y4) + g;
  return (x1 < xlo && x2 < xlo) || (x1 > xhi && x2 > xhi) || (y1 < ylo && y2 < ylo) ||
         (y1 > yhi && y2 > yhi);
}

// The pair scan with A edited just behind its position and B as linked nodes
// on a grid: the segments of B that can meet a segment of A are those whose
// boxes come within the segment meet's box rejection (2 * tol) of it; they
// are visited in list order, together with the nodes that the scan inserts
// behind them, as the plain scan would reach them. Returns -2 when the
// storage does not fit (nothing changed); otherwise the status, with both
// lists written back.
//
// When `filed` holds B's entries as B stands (checked), B's short segments
// (sides at most a quarter of the filing's cell) are not put on a grid of
// their own: a short segment whose box meets the query box starts at an
// entry filed in the cells of that box grown by a quarter cell. B's long
// segments, and the segments that the scan makes or shortens, go on a small
// side grid. Should that fill up, all of B's segments as they then are go
// on the full grid, which is taken anew, larger, whenever it fills up in
// turn. `side_limit` > 0 caps the side grid's registrations and the full
// grid's first room (for the tests); B must have at least filed_min entries.
//
// On the full grid of a crowded pair (a sample of A's segments handed many
// of B's segments each), B's segments as they came in are found through
// runs turned to their directions instead (SegmentRuns), which also rule
// out whole runs on one side of the scanned segment's line (PairSideTest);
// the grid then keeps only the segments that the scan makes or shortens.
// runs_mode: -1 as the sample shows, 0 never, 1 always (straight to the
// full grid, for the tests).
//
// The scan begins at position a_from of A (the plain scan having noded the
// segments before it against B as it stands; a scan that goes on from
// there counts no path of its own in g_scan_paths). Should its node storage
// (node_limit nodes, at most one for every entry B can hold) run out, the
// segment of A in hand is finished plainly, and unless that stops with a
// status, kPairScanResume comes back with the next position in resume.at
// (and in resume.runs whether this scan went through the runs: the next one
// is sent there straight away, as B's spikes, cut into many pieces by then,
// may no longer look spiky to it).
struct PairScanResume {
  i32 at = 0;
  bool runs = false;
};
i32 node_pairs_fast(f64* PT, i32 LD, i32 IX, i32 IY, i32& N, i32 NMAX, i32* A, i32& countA,
                    i32 capA, i32* B, i32& countB, i32 capB, f64 tol, i32 node_limit,
                    PairScanResume& resume, EntryCells* filed = nullptr, i32 side_limit = 0,
                    i32 filed_min = kPairScanFiledMin, i32 runs_mode = -1, i32 a_from = 1) {
  constexpr i32 kNoFastPath = -2;
  if (countB < kPairScanIndexMin || countA < 2 || !std::isfinite(tol)) return kNoFastPath;
  if (a_from > 1 && g_refuse_resumed.load(std::memory_order_relaxed)) return kNoFastPath;
  const bool run_boxes = g_run_boxes.load(std::memory_order_relaxed);
  const bool pass_empty = g_pass_empty.load(std::memory_order_relaxed);
  const PointView<f64> p(PT, LD, IX, IY, 0, NMAX);
  const Vec<i32> b(B, capB);
  // The box of A's and B's points: the filing's when it holds both lists
  // as they stand (the same points, all finite), else from a pass of its own.
  const bool filed_lists = filed != nullptr && filed_holds_lists(*filed, A, countA, B, countB);
  PointExtent ext;
  if (filed_lists) {
    ext = filed->extent();
  } else if (!lists_extent(p, A, countA, B, countB, ext)) {
    return kNoFastPath;
  }
  if (ext.empty()) return kNoFastPath;
  NodeList nodes;
  if (!nodes.init(b, countB, capB, node_limit)) return kNoFastPath;
  // A's copy is taken before the grids (the full grid may be taken midway,
  // and the work storage is given back in the reverse order).
  detail::ForwardList x;
  x.init(A, countA, capA);
  for (i32 e = 1; e < a_from && x.has_next(); ++e) x.advance();
  // (The scan that began the noding counts its path.)
  const bool first = a_from <= 1;
  const f64 slack = kPairScanSlack * (1.0 + ext.amax);
  const f64 reach = std::fabs(tol) + slack;
  // The cells of B's segments (for a B too short for the filing), the side
  // grid, and the full grid (which may be taken later: it gives its storage
  // back first).
  SegmentCells cells;
  bool through_cells = false;
  SparseGrid side;
  LayeredGrid grid;
  // B's segments as they came in, by runs (segment v starts at node v + 1),
  // on a crowded pair taken through the full grid; the local point of the
  // side tests.
  detail::SegmentRuns runs;
  bool through_runs = false;
  // (The runs' build was called: their storage may lie above the grid's.)
  bool runs_tried = false;
  // Segment v of the runs: B's entries v + 1 and v + 2 as they came in.
  auto run_seg = [&](i32 v, f64& x1, f64& y1, f64& x2, f64& y2) {
    const i32 b1 = b(v + 1), b2 = b(v + 2);
    if (b1 < 1 || b2 < 1) return false;
    x1 = p.x(b1), y1 = p.y(b1), x2 = p.x(b2), y2 = p.y(b2);
    return true;
  };
  const f64 ox = 0.5 * ext.xmin + 0.5 * ext.xmax, oy = 0.5 * ext.ymin + 0.5 * ext.ymax;
  // The points the scan inserts into a segment of B as it came in (crossing
  // points, ends of A on it, ends of an overlap) lie within a few
  // tolerances of it: the runs hold the segment's stretch (node v + 1 and
  // the nodes inserted behind it) while each inserted point is found within
  // half this pad of it; a stretch with a point beyond goes onto the grid.
  // (Each point lies within the tolerance of the piece it goes into, and a
  // chain of them creeps off: near the tip of a comb's spike that many
  // spikes of the other comb cross, past two tolerances from 64k spikes on.
  // Half a pad of eight tolerances keeps those stretches on the runs; on
  // the grid, their pieces came back for every segment of A near them.)
  // Past 128k spikes the chains creep farther still: a point beyond half
  // the pad first doubles the pad, up to kRunPadGrowths times (the runs'
  // bounds made anew, each time, around the segments still on them).
  f64 run_pad = 16.0 * (tol > kOnSegMinHalfSide ? tol : kOnSegMinHalfSide);
  i32 run_pad_growths = 0;
  // The runs' side test of a segment is drawn with its line's band (f1)
  // widened by as much again, so that a later piece of the segment, whose
  // own side test is drawn through its own first end with its own slope,
  // can take the same candidates: B's points lie within the box of both
  // lists (grown by what the scan inserts), where the two lines' tests
  // differ by less than the widening.
  f64 side_wx = (ext.xmax - ext.xmin) + reach + run_pad;
  f64 side_wy = (ext.ymax - ext.ymin) + reach + run_pad;
  // Registers segment u (from node u to the next) on g by its box as it is
  // now (on the side grid also marked in the filing); true also when u
  // starts no segment.
  auto file = [&](auto& g, i32 u) {
    if (u == 0 || nodes.next(u) == 0) return true;
    const i32 b1 = nodes.val(u), b2 = nodes.val(nodes.next(u));
    if (b1 < 1 || b2 < 1) return true;
    const f64 x0 = min_num(p.x(b1), p.x(b2)), y0 = min_num(p.y(b1), p.y(b2));
    const f64 x1 = max_num(p.x(b1), p.x(b2)), y1 = max_num(p.y(b1), p.y(b2));
    if constexpr (std::is_same_v<std::remove_reference_t<decltype(g)>, SparseGrid>) {
      if (through_cells) {
        cells.note_side(x0, y0, x1, y1);
      } else {
        filed->mark_side(x0, y0, x1, y1);
      }
    }
    return g.insert(u, x0, y0, x1, y1);
  };
  // Cells about four of B's segments wide: most segments of A, with the
  // margin around them, then look into one cell. (B's array is not written
  // before the scan ends, so the width stays the same.)
  // Where B's steps are long beside the spacing of its points over the box
  // (a comb's spikes, hundreds of them through every such cell), cells
  // twice the side of a square of the box's area shared among B's entries,
  // at least a quarter of a step: a long segment then goes into a few
  // cells, and a search meets the spikes near its box rather than all of
  // those in its cell.
  auto cell_of_b = [&]() {
    const f64 step = mean_step_side(p, b, countB);
    const f64 share =
        std::sqrt((ext.xmax - ext.xmin) * (ext.ymax - ext.ymin) / static_cast<f64>(countB));
    if (share > 0.0 && share < step) {
      const f64 c = 2.0 * share, least = 0.25 * step;
      return c > least ? c : least;
    }
    return 4.0 * step;
  };
  // The full grid of the given cell width, then every segment of B as it is
  // now on it.
  // (Its cell side and room, for regrow_full.)
  f64 full_cell = 0.0;
  i64 full_room = 0;
  // (side_limit > 0 caps its first room too, for the tests.)
  auto init_full = [&](f64 cell) {
    i64 room = 4 * static_cast<i64>(nodes.nnodes) + 64;
    if (side_limit > 0 && side_limit < room) room = side_limit;
    full_cell = cell;
    full_room = room;
    return grid.init(ext.xmin, ext.ymin, ext.xmax, ext.ymax, cell, room, room, nodes.nnodes + 64);
  };
  auto file_all = [&]() {
    for (i32 u = 1; u <= nodes.nnodes; ++u)
      if (!file(grid, u)) return false;
    return true;
  };
  // The full grid has no room for a registration (every segment the scan
  // shortens is filed again, and the list grows with its insertions): it
  // is taken anew with room for twice as many, every segment of B as it
  // now is on it, so that the scan goes on through a grid rather than
  // walking all of B for every later segment of A. Only while the grid is
  // the last work storage taken (not once the runs were tried: they are
  // taken after it, and a build that failed may still hold part of its
  // storage); false when that, or the storage, cannot be had.
  auto regrow_full = [&]() {
    if (runs_tried) return false;
    for (i32 tries = 0; tries < 8; ++tries) {
      const i64 fresh = 4 * static_cast<i64>(nodes.nnodes) + 64;
      const i64 room = 2 * full_room > fresh ? 2 * full_room : fresh;
      grid.~LayeredGrid();
      new (&grid) LayeredGrid();
      full_room = room;
      ++g_scan_paths.full_grid_regrown;
      if (!grid.init(ext.xmin, ext.ymin, ext.xmax, ext.ymax, full_cell, room, room, room))
        return false;
      if (file_all()) return true;
    }
    return false;
  };
  // The filing serves only when it holds B's entries as they stand.
  const i32 fa = filed != nullptr ? filed->count_a() : 0;
  // A spiky B (a sample of its steps far longer than the spacing of its
  // points over the box: a comb) goes straight to the full grid, whose
  // sample then decides on the runs: the filing's and the plain cells'
  // side grids would fill with the segments that the many crossings of
  // such a pair make, and their searches meet hundreds of spikes each.
  const bool spiky = runs_mode < 0 && countB >= kRunsMin && spiky_steps(p, b, countB, ext);
  // (Runs asked for always: straight to the full grid.)
  const bool straight_to_full = runs_mode > 0 || spiky;
  bool use_filed =
      filed != nullptr && filed->count_b() == countB && countB >= filed_min && !straight_to_full;
  // (With both lists found held above, B's entries are.)
  for (i32 j = 1; use_filed && !filed_lists && j <= countB; ++j)
    use_filed = filed->value(fa + j) == b(j);
  const bool filing_meant = use_filed;
  // A short segment's sides are at most a quarter of the filing's cell.
  const f64 short_side = use_filed ? 0.25 * filed->cell() : 0.0;
  auto is_long = [&](i32 u) {
    const i32 b1 = b(u), b2 = b(u + 1);
    if (b1 < 1 || b2 < 1) return false;
    return !(max_num(std::fabs(p.x(b2) - p.x(b1)), std::fabs(p.y(b2) - p.y(b1))) <= short_side);
  };
  if (use_filed) {
    // B's long segments, ascending, held in the candidates' storage until
    // the scan begins (it has room for every node).
    // (None where the filing found no step of B longer than a short side:
    // B is the filed list here, step for step.)
    i32 nlong = 0;
    if (!(filed->largest_step_b() <= short_side))
      for (i32 u = 1; u < countB; ++u)
        if (is_long(u)) nodes.cand(++nlong) = u;
    // A small table (most pairs of contours cross a few hundred times at
    // most), with cells as wide as the filing's.
    i64 room = 4 * static_cast<i64>(nlong) + countB / 16 + 1024;
    if (side_limit > 0) room = side_limit;
    use_filed = side.init(ext.xmin, ext.ymin, ext.xmax, ext.ymax, filed->cell(), room, room, room);
    for (i32 k = 1; use_filed && k <= nlong; ++k) use_filed = file(side, nodes.cand(k));
  }
  // The last box found clear of B through the blocks (the box of the clear
  // blocks a segment's test answered for, or its box grown by
  // clear_margin), and the filing's marks then: later segments of A whose
  // box lies in it are passed over without looking at the blocks.
  ClearBox clear = {0.0, 0.0, -1.0, -1.0, -1};
  const f64 clear_margin = use_filed ? kClearMarginCells * filed->cell() : 0.0;
  // A grid that cannot take a registration is given up: every later segment
  // of A is then compared with all of B, in list order.
  bool grid_ok = true;
  // The width, when the plain cells worked it out.
  f64 cells_cell = 0.0;
  bool cell_known = false;
  if (!use_filed && !filing_meant && !straight_to_full) {
    // B's segments in the cells of a plain grid, about two of B's steps
    // wide (kPlainCellsShare of the full grid's), those the scan makes or
    // shortens on a small side grid (as wide as the full grid's cells).
    const f64 cell = cell_of_b();
    cells_cell = cell;
    cell_known = true;
    const i64 room = side_limit > 0 ? side_limit : countB / 16 + 1024;
    // (Too many such cells: as wide as the full grid's, or twice that.)
    through_cells = cells.build(p, b, countB, ext, kPlainCellsShare * cell, 2) &&
                    side.init(ext.xmin, ext.ymin, ext.xmax, ext.ymax, cell, room, room, room);
    if (through_cells && first) ++g_scan_paths.through_cells;
  }
  if (use_filed) {
    if (first) ++g_scan_paths.through_filing;
  } else if (!through_cells) {
    if (!init_full(cell_known ? cells_cell : cell_of_b())) return kNoFastPath;
    grid_ok = file_all() || regrow_full();
    if (first) ++(filing_meant ? g_scan_paths.filing_left_at_start : g_scan_paths.full_grid);
    // (Coordinates near the end of the double range would overflow the
    // turned boxes: grid only.)
    if (grid_ok && runs_mode != 0 && ext.amax < 1e300 &&
        (runs_mode > 0 ||
         (countB >= kRunsMin && crowded_by_grid(p, A, countA, nodes, grid, 3.0 * reach)))) {
      runs_tried = true;
      if (runs.build(countB - 1, ox, oy, ext.amax, run_pad, run_seg)) {
        grid.clear();
        through_runs = true;
        if (first) ++g_scan_paths.through_runs;
      }
    }
  }
  // Gives consider(w) for every node w of a stretch on the runs whose
  // segment meets the box q and is not ruled out by the side test st.
  auto run_candidates = [&](f64 qx0, f64 qy0, f64 qx1, f64 qy1, const PairSideTest& st,
                            auto&& consider) {
    auto keep_run = [&](const detail::RunBox& n) {
      if (n.x1 < qx0 || n.x0 > qx1 || n.y1 < qy0 || n.y0 > qy1) return false;
      if (!st.usable) return true;
      f64 lo = 0.0, hi = 0.0;
      detail::turned_range(st.f1, n, lo, hi);
      if (!st.f1.one_sided(lo, hi)) return true;
      detail::turned_range(st.f2, n, lo, hi);
      return !st.f2.one_sided(lo, hi);
    };
    runs.visit(keep_run, [&](i32 v) {
      // The stretch of segment v: node v + 1 and the nodes behind it in
      // its group.
      const i32 g = v + 1;
      for (i32 w = g; w != 0 && nodes.group(w) == g; w = nodes.next(w)) {
        const i32 nx = nodes.next(w);
        if (nx == 0) break;
        const i32 b1 = nodes.val(w), b2 = nodes.val(nx);
        if (b1 < 1 || b2 < 1) continue;
        const f64 x1 = p.x(b1), y1 = p.y(b1), x2 = p.x(b2), y2 = p.y(b2);
        if (detail::beside_box(x1, y1, x2, y2, qx0, qy0, qx1, qy1)) continue;
        if (st.usable && side_clear(st.f1, x1, y1, x2, y2, ox, oy) &&
            side_clear(st.f2, x1, y1, x2, y2, ox, oy))
          continue;
        consider(w);
      }
    });
  };
  // Whether point q lies within half the pad of segment v as it came in
  // (in the segment's box grown by that, and as near its line), rounding
  // included.
  auto near_run_segment = [&](i32 v, i32 q) {
    const i32 b1 = b(v + 1), b2 = b(v + 2);
    const f64 x1 = p.x(b1), y1 = p.y(b1), x2 = p.x(b2), y2 = p.y(b2), qx = p.x(q), qy = p.y(q);
    const f64 m = 0.5 * run_pad;
    if (!(qx >= min_num(x1, x2) - m && qx <= max_num(x1, x2) + m && qy >= min_num(y1, y2) - m &&
          qy <= max_num(y1, y2) + m))
      return false;
    const f64 dx = x2 - x1, dy = y2 - y1, len = std::sqrt(dx * dx + dy * dy);
    if (!(len > 0.0)) return true;  // the box holds it
    const f64 c = dx * (qy - y1) - dy * (qx - x1);
    const f64 err = 16.0 * kRunsEps * (std::fabs(dx * (qy - y1)) + std::fabs(dy * (qx - x1)));
    return std::fabs(c) + err <= m * len * (1.0 - 8.0 * kRunsEps);
  };
  // Whether a larger pad, within kRunPadGrowths doublings in all, holds
  // point q near segment v: the runs' bounds are then made anew with it
  // (every point of a stretch on them lies within half the old pad of its
  // segment, so within half the new one), and the side tests' widening
  // follows it.
  auto widen_runs = [&](i32 v, i32 q) {
    const f64 old_pad = run_pad;
    i32 k = run_pad_growths;
    bool held = false;
    while (!held && k < kRunPadGrowths) {
      run_pad *= 2.0;
      ++k;
      held = near_run_segment(v, q);
    }
    if (!held) {
      run_pad = old_pad;
      return false;
    }
    run_pad_growths = k;
    runs.rebuild(ox, oy, ext.amax, run_pad, run_seg);
    side_wx = (ext.xmax - ext.xmin) + reach + run_pad;
    side_wy = (ext.ymax - ext.ymin) + reach + run_pad;
    ++g_scan_paths.runs_widened;
    return true;
  };
  // A segment made or shortened by the scan: onto the side grid (or, when
  // that is full, the filing is left and all goes on the full grid).
  auto enter = [&](i32 u) {
    if (!grid_ok) return;
    if (through_runs) {
      // Node u of the stretch of segment g - 1: a point found near that
      // segment keeps the stretch on the runs; else the stretch leaves them
      // and its nodes go onto the grid.
      const i32 g = nodes.group(u);
      if (runs.holds(g - 1)) {
        if (near_run_segment(g - 1, nodes.val(u)) || widen_runs(g - 1, nodes.val(u))) return;
        runs.kill(g - 1);
        ++g_scan_paths.runs_left;
        for (i32 w = g; w != 0 && nodes.group(w) == g && grid_ok; w = nodes.next(w))
          grid_ok = file(grid, w);
        return;
      }
    }
    if (!use_filed && !through_cells) {
      grid_ok = file(grid, u) || regrow_full();
    } else if (!file(side, u)) {
      ++(through_cells ? g_scan_paths.cells_left_midway : g_scan_paths.filing_left_midway);
      use_filed = through_cells = false;
      grid_ok = init_full(cell_of_b()) && (file_all() || regrow_full());
    }
  };

  i32 status = 0;
  i32 scan = 0;
  // The node storage ran out at B's node u: the lists written back, the
  // plain scan finishes the segment of A in hand from there (its line
  // (k1, q1) as its scan began), and a new fast scan is to go on from the
  // next position (kPairScanResume), unless the plain one stopped with a
  // status.
  auto bail_out = [&](i32 u, f64 k1, f64 q1) {
    if (first) ++g_scan_paths.handed_over;
    ++g_scan_paths.resumed;
    x.flush();
    const i32 e = x.pos();
    const i32 j0 = nodes.position_of(u);
    countB = nodes.nnodes;
    nodes.write_back(b);
    const f64 kq[2] = {k1, q1};
    const i32 s = node_pairs_plain(PT, LD, IX, IY, N, NMAX, A, countA, capA, B, countB, capB, tol,
                                   e, j0, kq, e);
    if (s != 0) return s;
    resume.at = e + 1;
    resume.runs = through_runs;
    return kPairScanResume;
  };

  // The candidates of the segment of A from a1 to a2 (at the scan's
  // position, a segment) and its pairs with them, as the plain scan meets
  // them. False when the node storage ran out (bail_out's answer in
  // handed); the scan's own status is in status. Kept out of the loop below:
  // most segments of A are settled by the blocks before they get here.
  i32 handed = 0;
  // The side test the runs' candidates of the segment were taken for (set
  // for each segment that takes candidates from the runs).
  PairSideTest st{};
  // The candidates last taken from the grids (nodes.cand(1..kept.count),
  // in list order) serve again a later segment of A whose query box lies
  // in theirs (kept.x0 .. kept.y1): the pieces into which the crossings cut
  // a segment of A follow it and lie in its box, and without this each
  // piece would search and sort again every candidate of the whole segment
  // (a comb's spike crossing a comb's spikes at a small angle: a number of
  // pieces and a number of candidates that both grow with the spikes).
  // Every node of B that is no candidate then lay beside that box and has
  // kept its segment since (entries are inserted only behind nodes that a
  // scan visits), and every node inserted since was inserted behind a
  // candidate or behind a node so inserted: it is visited after the node
  // in front of it, as in the list (kept.scan, the scan the candidates were
  // taken in, tells such nodes: born in it or later). A scan that walked B
  // entry by entry may have inserted elsewhere: the candidates then serve
  // no more. With the runs, a node of B may also have been passed over
  // by the side test of the segment's line (st, kept with the list): the
  // list serves a piece only while that test still rules the node out for
  // the piece too (piece_keeps_side).
  struct KeptCandidates {
    bool ok = false;
    f64 x0 = 0.0, y0 = 0.0, x1 = 0.0, y1 = 0.0;
    i32 count = 0, scan = 0;
    PairSideTest st{};
  } kept;
  // (side_wx and side_wy, the widening of the side tests, are above.)
  // Whether the piece from a1 to a2 (slope code k1) of the segment whose
  // candidates were kept through the runs is ruled out of nothing that the
  // kept side test ruled out: a node of B beyond the kept test is beyond
  // the side test the piece's own search would draw (both ends near the
  // segment's line, within the drift its scan allows; its line's test
  // turned the same way and near enough the kept one over the box).
  auto piece_keeps_side = [&](i32 a1, i32 a2, f64 k1) {
    const PairSideTest& ks = kept.st;
    if (!ks.usable) return false;
    const PairSideTest q =
        pair_side_test(p.x(a1), p.y(a1), p.x(a2), p.y(a2), k1, tol, ox, oy, ext.amax);
    if (!q.usable || q.vertical != ks.vertical) return false;
    f64 e1 = 0.0, e2 = 0.0;
    const f64 g1 = side_value(ks.f2, p.x(a1), p.y(a1), ox, oy, e1);
    const f64 g2 = side_value(ks.f2, p.x(a2), p.y(a2), ox, oy, e2);
    if (!(std::fabs(g1) + e1 <= ks.drift && std::fabs(g2) + e2 <= ks.drift)) return false;
    const f64 diff = std::fabs(q.f1.f0 - ks.f1.f0) + std::fabs(q.f1.gx - ks.f1.gx) * side_wx +
                     std::fabs(q.f1.gy - ks.f1.gy) * side_wy;
    // (Twice the difference: room for its own rounding.)
    return q.f1.tau + 2.0 * diff <= ks.f1.tau;
  };
  // The box last found empty: a search of the filing (with nothing of the
  // side grid near) that found no candidate for query box Q, with nothing
  // of B changed since (B changes only in a search that finds candidates,
  // and every search first drops this). Each segment of B the search met,
  // and each run it passed over, lies beside Q, and beyond the box (x0, x1)
  // x (y0, y1) on the side where it lies farthest from Q (the bounds are
  // open: a box inside them lies beside each such segment too). The cells
  // looked into were c0..c1 x r0..r1 (of Q grown by h, as the visit takes
  // them; their blocks hold nothing of the side grid).
  struct EmptyBox {
    bool ok = false;
    f64 x0 = 0.0, y0 = 0.0, x1 = 0.0, y1 = 0.0;
    i64 c0 = 0, c1 = 0, r0 = 0, r1 = 0;
  } empty;
  // Whether the search for the segment of A from a1 to a2 would find no
  // candidate because the last empty one found none: its query box Q' (as
  // scan_segment makes it) lies inside the empty box and the cells of Q'
  // grown by h inside the cells looked into then. A segment of B not beside
  // Q' is either as filed and short, so its entry lies in those cells, met
  // then: beside the empty box, so beside Q'; or on the side grid, marked
  // in the blocks of its box, some of those cells' blocks, which held no
  // mark. So the search would find no candidate, and the side grid near
  // nothing either.
  auto found_empty = [&](i32 a1, i32 a2) {
    const f64 g = 3.0 * reach;
    const f64 qx0 = min_num(p.x(a1), p.x(a2)) - g, qx1 = max_num(p.x(a1), p.x(a2)) + g;
    const f64 qy0 = min_num(p.y(a1), p.y(a2)) - g, qy1 = max_num(p.y(a1), p.y(a2)) + g;
    if (!(qx0 > empty.x0 && qx1 < empty.x1 && qy0 > empty.y0 && qy1 < empty.y1)) return false;
    i64 c0 = 0, c1 = 0, r0 = 0, r1 = 0;
    const f64 h = short_side + slack;
    filed->cells_of_box(qx0 - h, qy0 - h, qx1 + h, qy1 + h, c0, c1, r0, r1);
    return c0 >= empty.c0 && c1 <= empty.c1 && r0 >= empty.r0 && r1 <= empty.r1;
  };
  auto scan_segment = [&](i32 a1, i32 a2) __attribute__((noinline)) {
    // Points inserted into this segment lie within tol of it: its later
    // shorter forms stay inside its box grown by reach, which the guard
    // checks. B's segments within 2 * tol of that are the candidates.
    const f64 bx0 = min_num(p.x(a1), p.x(a2)), bx1 = max_num(p.x(a1), p.x(a2));
    const f64 by0 = min_num(p.y(a1), p.y(a2)), by1 = max_num(p.y(a1), p.y(a2));
    bool walk = !grid_ok;
    empty.ok = false;
    i32 ncand = 0;
    // Nodes born in this scan or later, behind a visited one, come next.
    i32 born_from = scan;
    // The segment is not the one its candidates were searched for.
    bool narrowed = false;
    if (!walk) {
      const f64 g = 3.0 * reach;
      const f64 qx0 = bx0 - g, qy0 = by0 - g, qx1 = bx1 + g, qy1 = by1 + g;
      bool reuse =
          kept.ok && qx0 >= kept.x0 && qy0 >= kept.y0 && qx1 <= kept.x1 && qy1 <= kept.y1;
      if (reuse && through_runs) {
        f64 kp = 0.0, qp = 0.0;
        PLN_LINE_KB(p.x(a1), p.y(a1), p.x(a2), p.y(a2), kp, qp);
        reuse = piece_keeps_side(a1, a2, kp);
        // (The drift of the piece's far end is checked against the kept test.)
        if (reuse) st = kept.st;
      }
      auto consider = [&](i32 u) {
        if (nodes.stamp(u) == scan) return;
        nodes.stamp(u) = scan;
        // The grid gives every segment of B filed in the cells the box
        // meets. One whose own box lies wholly beyond it (or that is no
        // segment) is passed over here: the pair would answer "apart" now
        // and at every later, shorter form of this segment of A, and
        // nothing is ever inserted behind a node that is not visited.
        const i32 w = nodes.next(u);
        if (w == 0) return;
        const i32 b1 = nodes.val(u), b2 = nodes.val(w);
        if (b1 < 1 || b2 < 1) return;
        const f64 x1 = p.x(b1), y1 = p.y(b1), x2 = p.x(b2), y2 = p.y(b2);
        if (detail::beside_box(x1, y1, x2, y2, qx0, qy0, qx1, qy1)) return;
        nodes.cand(++ncand) = u;
      };
      if (reuse) {
        ncand = kept.count;
        born_from = kept.scan;
        narrowed = true;
        ++g_scan_paths.candidates_kept;
        if (through_runs) ++g_scan_paths.kept_through_runs;
      } else if (use_filed) {
        // (Out of line: the other paths' searches stay inlined here.)
        auto search_filed = [&]() __attribute__((noinline)) {
          // A short segment of B as filed (entry j of B, node j) whose box
          // meets the query box starts within short_side of it. A run of the
          // filing whose segments' box lies beside the query box gives none:
          // each of its nodes whose segment is still the one filed lies
          // beside it, and one whose segment the scan has shortened is on the
          // side grid (with every box it has had), searched above wherever
          // such a box meets the query box.
          // (The side grid is searched wherever something it holds may meet
          // the box grown by h: the empty box then holds for the cells of
          // that box. Searched where nothing it holds meets the box, it
          // gives no candidate.)
          const f64 h = short_side + slack;
          // The empty box of this search, while it is made: each segment or
          // run met beside Q narrows it on the side where it lies farthest
          // beyond Q. (A side it lies beyond has both its ends' values, so
          // its box's, compared: numbers.)
          f64 ex0 = -HUGE_VAL, ey0 = -HUGE_VAL, ex1 = HUGE_VAL, ey1 = HUGE_VAL;
          auto narrow = [&](bool lt, bool rt, bool bl, bool ab, f64 sx0, f64 sx1, f64 sy0,
                            f64 sy1) {
            i32 side = -1;
            f64 far = 0.0;
            if (lt) {
              side = 0;
              far = qx0 - sx1;
            }
            if (rt && (side < 0 || sx0 - qx1 > far)) {
              side = 1;
              far = sx0 - qx1;
            }
            if (bl && (side < 0 || qy0 - sy1 > far)) {
              side = 2;
              far = qy0 - sy1;
            }
            if (ab && (side < 0 || sy0 - qy1 > far)) side = 3;
            if (side == 0) {
              ex0 = ex0 > sx1 ? ex0 : sx1;
            } else if (side == 1) {
              ex1 = ex1 < sx0 ? ex1 : sx0;
            } else if (side == 2) {
              ey0 = ey0 > sy1 ? ey0 : sy1;
            } else if (side == 3) {
              ey1 = ey1 < sy0 ? ey1 : sy0;
            }
          };
          // (consider, narrowing the empty box by each segment beside Q.)
          auto consider_near = [&](i32 u) {
            if (nodes.stamp(u) == scan) return;
            nodes.stamp(u) = scan;
            const i32 w = nodes.next(u);
            if (w == 0) return;
            const i32 b1 = nodes.val(u), b2 = nodes.val(w);
            if (b1 < 1 || b2 < 1) return;
            const f64 x1 = p.x(b1), y1 = p.y(b1), x2 = p.x(b2), y2 = p.y(b2);
            if (detail::beside_box(x1, y1, x2, y2, qx0, qy0, qx1, qy1)) {
              narrow(x1 < qx0 && x2 < qx0, x1 > qx1 && x2 > qx1, y1 < qy0 && y2 < qy0,
                     y1 > qy1 && y2 > qy1, x1 < x2 ? x1 : x2, x1 < x2 ? x2 : x1,
                     y1 < y2 ? y1 : y2, y1 < y2 ? y2 : y1);
              return;
            }
            nodes.cand(++ncand) = u;
          };
          // (The side grid is searched wherever something it holds may meet
          // the box grown by h: the empty box then holds for the cells of
          // that box. Searched where nothing it holds meets the box, it
          // gives no candidate.)
          const bool side_searched = filed->side_near(qx0 - h, qy0 - h, qx1 + h, qy1 + h);
          if (side_searched) side.query(qx0, qy0, qx1, qy1, consider_near);
          // The visit must see every entry it asks for: with no budget it
          // never gives up (it answers -1 only once its budget is spent).
          filed->no_budget();
          filed->visit_b_near(
              qx0, qy0, qx1, qy1, h, fa + 1,
              [&](i32 e) {
                if (e - fa <= countB) consider_near(e - fa);
                return false;
              },
              run_boxes, narrow);
          if (pass_empty && ncand == 0 && !side_searched && qx0 <= qx1 && qy0 <= qy1) {
            empty = {true, ex0, ey0, ex1, ey1, 0, 0, 0, 0};
            filed->cells_of_box(qx0 - h, qy0 - h, qx1 + h, qy1 + h, empty.c0, empty.c1, empty.r0,
                                empty.r1);
          }
        };
        search_filed();
      } else if (through_cells) {
        // The side grid is searched only where it has segments.
        bool near_side = true;
        cells.query(qx0, qy0, qx1, qy1, near_side, consider);
        if (near_side) side.query(qx0, qy0, qx1, qy1, consider);
      } else {
        grid.query(qx0, qy0, qx1, qy1, consider);
        if (through_runs) {
          f64 ks = 0.0, qs = 0.0;
          PLN_LINE_KB(p.x(a1), p.y(a1), p.x(a2), p.y(a2), ks, qs);
          st = pair_side_test(p.x(a1), p.y(a1), p.x(a2), p.y(a2), ks, tol, ox, oy, ext.amax);
          st.f1.tau *= 2.0;
          run_candidates(qx0, qy0, qx1, qy1, st, consider);
        }
      }
      if (!reuse) {
        // A segment no segment of B comes near is left as it is.
        if (ncand == 0) {
          kept.ok = false;
          return true;
        }
        std::sort(nodes.cand.at(1), nodes.cand.at(1) + ncand,
                  [&](i32 p, i32 q) { return nodes.label(p) < nodes.label(q); });
        kept = {true, qx0, qy0, qx1, qy1, ncand, scan, st};
      }
    }
    f64 k1 = 0.0, q1 = 0.0;
    PLN_LINE_KB(p.x(a1), p.y(a1), p.x(a2), p.y(a2), k1, q1);
    // Many candidates (a spike among spikes at small angles: their boxes
    // overlap, most lie beside its line): those wholly on one side of the
    // segment's line are passed over by the side test the runs take
    // (PairSideTest), its drift checked as the segment is shortened.
    const bool side_filter = !walk && !through_runs && ncand >= kSideFilterMin;
    if (side_filter)
      st = pair_side_test(p.x(a1), p.y(a1), p.x(a2), p.y(a2), k1, tol, ox, oy, ext.amax);
    // One pair, as the plain scan treats it; false when the scan must stop.
    auto pair = [&](i32 u) {
      const i32 w = nodes.next(u);
      if (w == 0) return true;
      const i32 b1 = nodes.val(u), b2 = nodes.val(w);
      if (b1 < 1 || b2 < 1 || b1 == a1 || b1 == a2 || b2 == a1 || b2 == a2) return true;
      // Most candidates lie beside the segment once insertions have
      // shortened it, or beside a piece that took the candidates of the
      // segment it came from: the meet's own box rejection, answered here.
      // (The candidates of the segment as it was searched lie near its
      // box: the test would seldom answer for them.)
      if (narrowed && meet_boxes_apart(p.x(a1), p.y(a1), p.x(a2), p.y(a2), p.x(b1), p.y(b1),
                                       p.x(b2), p.y(b2), tol))
        return true;
      if (side_filter && st.usable && !walk &&
          side_clear(st.f1, p.x(b1), p.y(b1), p.x(b2), p.y(b2), ox, oy) &&
          side_clear(st.f2, p.x(b1), p.y(b1), p.x(b2), p.y(b2), ox, oy))
        return true;
      f64 k2 = 0.0, q2 = 0.0;
      PLN_LINE_KB(p.x(b1), p.y(b1), p.x(b2), p.y(b2), k2, q2);
      i32 code = 0, npieces = 0;
      f64 cx = 0.0, cy = 0.0;
      i32 pieces[8] = {};
      OVL_SEG_RELATION(p.x(a1), p.y(a1), p.x(a2), p.y(a2), k1, q1, p.x(b1), p.y(b1), p.x(b2),
                       p.y(b2), k2, q2, tol, code, cx, cy, npieces, pieces);
      if (code == 0) return true;
      i32 countB_now = nodes.nnodes;  // every node is in the list
      auto into_a = [&](i32 v) { x.insert_next(v); };
      auto into_b = [&](i32 v) {
        const i32 nw = nodes.insert_after(u, v, scan);
        enter(u);
        enter(nw);
      };
      bool a_changed = false;
      switch (code) {
        case 10:
          if (!detail::has_room(x.count(), capA, 1)) {
            status = 1;
          } else if (!detail::has_room(countB_now, capB, 1)) {
            status = 2;
          } else if (N >= NMAX) {
            status = 3;
          } else {
            const i32 q = N + 1;
            p.x(q) = cx;
            p.y(q) = cy;
            N = q;
            into_a(q);
            into_b(q);
            a_changed = true;
          }
          break;
        case 1:
        case 2:
          if (!detail::has_room(countB_now, capB, 1)) {
            status = 2;
          } else {
            into_b(code == 1 ? a1 : a2);
          }
          break;
        case 3:
        case 4:
          if (!detail::has_room(x.count(), capA, 1)) {
            status = 1;
          } else {
            into_a(code == 3 ? b1 : b2);
            a_changed = true;
          }
          break;
        case 13:
        case 14:
        case 23:
        case 24:
          break;
        case -5:
        case -6:
        case -10:
        case -20:
        case -30:
        case -40:
          break;
        case -11:
        case -31:
        case -21:
        case -42:
          if (!detail::has_room(x.count(), capA, 1)) {
            status = 1;
          } else {
            into_a(code == -11 || code == -31 ? b2 : b1);
            a_changed = true;
          }
          break;
        case -12:
        case -41:
        case -22:
        case -32:
          if (!detail::has_room(countB_now, capB, 1)) {
            status = 2;
          } else {
            into_b(code == -12 || code == -41 ? a2 : a1);
          }
          break;
        case -15:
        case -16:
          if (!detail::has_room(x.count(), capA, 2)) {
            status = 1;
          } else {
            // Behind a1 in chain order: v then w (the later one goes in first).
            const i32 v = code == -15 ? b1 : b2, wv = code == -15 ? b2 : b1;
            into_a(wv);
            into_a(v);
            a_changed = true;
          }
          break;
        case -25:
        case -26:
          if (!detail::has_room(countB_now, capB, 2)) {
            status = 2;
          } else {
            const i32 v = code == -25 ? a1 : a2, wv = code == -25 ? a2 : a1;
            const i32 n1 = nodes.insert_after(u, v, scan);
            const i32 n2 = nodes.insert_after(n1, wv, scan);
            enter(u);
            enter(n1);
            enter(n2);
          }
          break;
        case -35:
        case -36:
        case -45:
        case -46: {
          // A first; B's room is tested after A has its entry.
          const i32 va = code == -35 || code == -46 ? b1 : b2;
          const i32 vb = code == -35 || code == -36 ? a2 : a1;
          if (!detail::has_room(x.count(), capA, 1)) {
            status = 1;
            break;
          }
          into_a(va);
          a_changed = true;
          if (!detail::has_room(countB_now, capB, 1)) {
            status = 2;
          } else {
            into_b(vb);
          }
          break;
        }
        default:
          status = -1;
          break;
      }
      if (a_changed) {
        narrowed = true;
        a2 = x.next();
        const f64 ex = p.x(a2), ey = p.y(a2);
        if (!(ex >= bx0 - reach && ex <= bx1 + reach && ey >= by0 - reach && ey <= by1 + reach))
          walk = true;
        // The runs' candidates hold for the side test as it was drawn.
        if ((through_runs || side_filter) && st.usable && !walk) {
          const f64 sx = p.x(a1);
          f64 e = 0.0;
          const f64 f = side_value(st.f2, ex, ey, ox, oy, e);
          if ((sx == ex || std::fabs(sx - ex) < tol) != st.vertical ||
              !(std::fabs(f) + e <= st.drift))
            walk = true;
        }
      }
      return status == 0;
    };

    i32 cur = 0, ci = 0;
    for (;;) {
      i32 u = 0;
      if (walk) {
        u = cur == 0 ? nodes.head : nodes.next(cur);
      } else if (cur != 0 && nodes.next(cur) != 0 && nodes.born(nodes.next(cur)) >= born_from) {
        // Entries inserted behind the last pair come next, as in the list.
        u = nodes.next(cur);
      } else if (ci < ncand) {
        u = nodes.cand(++ci);
      }
      if (u == 0) break;
      // Nodes for every entry B can hold, unless its capacity is beyond the
      // work storage: then the segment is finished plainly once that is
      // short, and a scan with more nodes goes on.
      if (nodes.capacity() < capB && !nodes.room(2)) {
        handed = bail_out(u, k1, q1);
        return false;
      }
      cur = u;
      if (!pair(u)) break;
    }
    if (walk) kept.ok = false;
    return true;
  };

  for (; x.has_next() && status == 0; x.advance()) {
    if (use_filed && grid_ok && clear.marks == filed->marks()) {
      // The segments of A from here on that lie in the box last found clear
      // (no block marked since) are passed over in one loop, each as below.
      // A segment with an end not a number stops the loop, to be taken
      // below: plain comparisons then give min_num's and max_num's values
      // (a zero's sign aside, which the comparisons with the box do not
      // tell), and a NaN fails the box test.
      const f64 g = 3.0 * reach, h = short_side + slack;
      const i64 passed = is_pairs_layout(LD, IX, IY)
                             ? pass_clear_box<true>(x, PT, LD, IX, IY, NMAX, clear, g, h)
                             : pass_clear_box<false>(x, PT, LD, IX, IY, NMAX, clear, g, h);
      scan += static_cast<i32>(passed);
      g_scan_paths.passed_by_blocks += passed;
      g_scan_paths.passed_in_clear_box += passed;
      if (!x.has_next()) break;
    }
    const i32 a1 = x.here();
    const i32 a2 = x.next();
    if (a1 < 1 || a2 < 1 || a1 == a2) continue;
    ++scan;
    if (use_filed && grid_ok) {
      // Most segments of A lie in blocks that neither B's entries nor the
      // side grid's segments come near: no candidate. (The box is the one
      // scan_segment queries, grown by a short side of B.)
      const f64 g = 3.0 * reach, h = short_side + slack;
      const f64 ux0 = min_num(p.x(a1), p.x(a2)) - g - h, ux1 = max_num(p.x(a1), p.x(a2)) + g + h;
      const f64 uy0 = min_num(p.y(a1), p.y(a2)) - g - h, uy1 = max_num(p.y(a1), p.y(a2)) + g + h;
      if (clear.marks == filed->marks() && ux0 >= clear.x0 && uy0 >= clear.y0 && ux1 <= clear.x1 &&
          uy1 <= clear.y1) {
        // Inside a box found clear, with no block marked since: the
        // blocks of this box are some of that box's blocks.
        ++g_scan_paths.passed_by_blocks;
        ++g_scan_paths.passed_in_clear_box;
        continue;
      }
      // The box grown by the margin first, then the box itself. Found
      // clear either way, the box of the clear blocks answered for (grown
      // by clear ones around them) is kept: a later segment of A whose box
      // lies in it, no block marked since, finds its own blocks clear (some
      // of those, at most as many), as the test here would. (Where that
      // box's sides cannot be shown, the grown box found clear is kept.)
      const f64 m = clear_margin;
      f64 region[4] = {};
      const i32 clear_now = filed->clear_of_b_within(ux0 - m, uy0 - m, ux1 + m, uy1 + m, ux0,
                                                     uy0, ux1, uy1, region);
      if (clear_now != 0) {
        if (region[0] <= region[2] && region[1] <= region[3])
          clear = {region[0], region[1], region[2], region[3], filed->marks()};
        else if (clear_now == 2)
          clear = {ux0 - m, uy0 - m, ux1 + m, uy1 + m, filed->marks()};
        ++g_scan_paths.passed_by_blocks;
        continue;
      }
    }
    // (The last search found no candidate, and this one would find none.)
    if (empty.ok && found_empty(a1, a2)) {
      ++g_scan_paths.passed_empty;
      continue;
    }
    // On the plain cells, a segment of A whose cells hold nothing (no
    // segment of B filed there, none large, none noted by the side grid)
    // has no candidate: its search would find none, with no candidates
    // kept to serve it instead.
    if (through_cells && grid_ok && !kept.ok && pass_empty) {
      const f64 g = 3.0 * reach;
      if (cells.nothing_in(min_num(p.x(a1), p.x(a2)) - g, min_num(p.y(a1), p.y(a2)) - g,
                           max_num(p.x(a1), p.x(a2)) + g, max_num(p.y(a1), p.y(a2)) + g)) {
        ++g_scan_paths.passed_empty;
        continue;
      }
    }
    if (!scan_segment(a1, a2)) return handed;
  }
  x.flush();
  countB = nodes.nnodes;
  nodes.write_back(b);
  return status;
}

}  // namespace

i32 OVL_UNIFY_SAME_POINTS_plain(const f64* PT, i32 LD, i32 IX, i32 IY, i32* list, i32 count,
                                f64 tol) {
  if (count < 2) return 0;
  const PointView<const f64> p(PT, LD, IX, IY);
  const Vec<i32> l(list, count);
  for (i32 i = 1; i <= count - 1; ++i) {
    const i32 b = l(i);
    if (b < 1) continue;
    const f64 bx = p.x(b), by = p.y(b);
    for (i32 j = i + 1; j <= count; ++j) {
      const i32 f = l(j);
      if (f < 1 || f == b) continue;
      if (!PLN_SAME_POINT(p.x(f), p.y(f), bx, by, tol, tol)) continue;
      if (f < b) {
        l(i) = f;
      } else {
        l(j) = b;
      }
    }
  }
  return 0;
}

i32 OVL_UNIFY_SAME_POINTS(const f64* PT, i32 LD, i32 IX, i32 IY, i32* list, i32 count, f64 tol) {
  if (count < kUnifyIndexMin) return OVL_UNIFY_SAME_POINTS_plain(PT, LD, IX, IY, list, count, tol);
  const PointView<const f64> p(PT, LD, IX, IY);
  const Vec<i32> l(list, count);
  PlaceGrid grid;
  bool grid_ok = grid.build(p, l, count, tol);
  // A grid that cannot take a new registration hands the remaining turns to
  // the plain scan, which needs no more than the list as it stands.
  for (i32 i = 1; i <= count - 1; ++i)
    unify_turn(p, l, count, i, tol, grid_ok ? &grid : nullptr, grid_ok);
  return 0;
}

i32 OVL_UNIFY_SAME_POINTS_AB_plain(const f64* PT, i32 LD, i32 IX, i32 IY, i32* A, i32 countA,
                                   i32* B, i32 countB, f64 tol) {
  if (countA < 1 || countB < 1) return 0;
  const PointView<const f64> p(PT, LD, IX, IY);
  const Vec<i32> a(A, countA), b(B, countB);
  for (i32 i = 1; i <= countA; ++i) {
    const i32 v = a(i);
    if (v < 1) continue;
    const f64 vx = p.x(v), vy = p.y(v);
    for (i32 j = 1; j <= countB; ++j) {
      const i32 f = b(j);
      if (f < 1 || f == v) continue;
      if (!PLN_SAME_POINT(p.x(f), p.y(f), vx, vy, tol, tol)) continue;
      if (f < v) {
        a(i) = f;
      } else {
        b(j) = v;
      }
    }
  }
  return 0;
}

i32 OVL_UNIFY_SAME_POINTS_AB(const f64* PT, i32 LD, i32 IX, i32 IY, i32* A, i32 countA, i32* B,
                             i32 countB, f64 tol) {
  if (countA < 1 || countB < kUnifyIndexMin)
    return OVL_UNIFY_SAME_POINTS_AB_plain(PT, LD, IX, IY, A, countA, B, countB, tol);
  const PointView<const f64> p(PT, LD, IX, IY);
  const Vec<i32> a(A, countA), b(B, countB);
  PlaceGrid grid;
  bool grid_ok = grid.build(p, b, countB, tol);
  for (i32 i = 1; i <= countA; ++i) {
    const i32 v = a(i);
    if (v < 1) continue;
    const f64 vx = p.x(v), vy = p.y(v);
    auto visit = [&](i32 j) {
      const i32 f = b(j);
      if (f < 1 || f == v) return;
      if (!PLN_SAME_POINT(p.x(f), p.y(f), vx, vy, tol, tol)) return;
      if (f < v) {
        a(i) = f;
      } else {
        b(j) = v;
        if (grid_ok) grid_ok = grid.add(j);
      }
    };
    if (!grid_ok) {
      for (i32 j = 1; j <= countB; ++j) visit(j);
      continue;
    }
    const i32 n = grid.near(vx, vy, 1);
    for (i32 k = 1; k <= n; ++k) visit(grid.cand(k));
  }
  return 0;
}

void OVL_NODE_PLANE_INSERT(f64* PT, i32 LD, i32 IX, i32 IY, i32& N, i32 NMAX, f64 x, f64 y, i32* A,
                           i32& posA, i32& countA, i32 capA, i32* B, i32& posB, i32& countB,
                           i32 capB, i32& status, i32 code) {
  // Without a z row the list inserter appends the point as (x, y) only.
  OVL_NODE_LIST_INSERT(PT, LD, IX, IY, 0, N, NMAX, x, y, A, posA, countA, capA, B, posB, countB,
                       capB, status, code);
}

// Both scans of OVL_NODE_BOUNDARIES after the unification: the pair scan and
// the snapping, then the repeats.
void OVL_NODE_BOUNDARIES_plain(f64* PT, i32 LD, i32 IX, i32 IY, i32& N, i32 NMAX, i32* A,
                               i32& countA, i32 capA, i32* B, i32& countB, i32 capB, i32& status,
                               f64 tol) {
  status = 0;
  OVL_UNIFY_SAME_POINTS_plain(PT, LD, IX, IY, A, countA, tol);
  OVL_UNIFY_SAME_POINTS_plain(PT, LD, IX, IY, B, countB, tol);
  OVL_UNIFY_SAME_POINTS_AB_plain(PT, LD, IX, IY, A, countA, B, countB, tol);
  status = node_pairs_plain(PT, LD, IX, IY, N, NMAX, A, countA, capA, B, countB, capB, tol);
  if (status != 0) return;
  i32 s = 0;
  OVL_SNAP_LIST_plain(PT, LD, IX, IY, A, countA, capA, tol, s, B, countB);
  if (s != 0) {
    status = 1;
    return;
  }
  OVL_SNAP_LIST_plain(PT, LD, IX, IY, B, countB, capB, tol, s, A, countA);
  if (s != 0) {
    status = 2;
    return;
  }
  LST_DROP_REPEATS(A, countA);
  LST_DROP_REPEATS(B, countB);
}

detail::PairScanPaths detail::pair_scan_paths() { return g_scan_paths; }

bool detail::refuse_resumed_scans(bool refuse) { return g_refuse_resumed.exchange(refuse); }

bool detail::pass_runs_by_boxes(bool on) { return g_run_boxes.exchange(on); }

bool detail::pass_empty_searches(bool on) { return g_pass_empty.exchange(on); }

void detail::unify_proofs(const f64* PT, i32 LD, i32 IX, i32 IY, const i32* A, i32 countA,
                          const i32* B, i32 countB, f64 tol, i32& by_runs, i32& by_entries) {
  const PointView<const f64> p(PT, LD, IX, IY);
  EntryCells cells;
  by_runs = by_entries = -3;
  if (!cells.build(p, A, countA, B, countB, tol, is_pairs_layout(LD, IX, IY))) return;
  cells.new_budget();
  by_runs = cells.same_place_pairs(tol);
  by_entries = no_two_places_meet_by_entries(cells, p, tol) ? 0 : 1;
}

bool detail::settled_run_twins(const f64* PT, i32 LD, i32 IX, i32 IY, const i32* A, i32 countA,
                               const i32* B, i32 countB, f64 tol, f64 proof_tol, i64& runs,
                               i64& settled) {
  const PointView<const f64> p(PT, LD, IX, IY);
  EntryCells cells;
  runs = settled = -3;
  if (!cells.build(p, A, countA, B, countB, tol, is_pairs_layout(LD, IX, IY))) return true;
  return cells.settled_twins(proof_tol, runs, settled);
}

bool detail::extent_twins(const f64* PT, i32 LD, i32 IX, i32 IY, const i32* A, i32 countA,
                          const i32* B, i32 countB, f64 tol, f64* filed, f64* own) {
  const PointView<const f64> p(PT, LD, IX, IY);
  EntryCells cells;
  if (!cells.build(p, A, countA, B, countB, tol, is_pairs_layout(LD, IX, IY))) return false;
  if (!filed_holds_lists(cells, A, countA, B, countB)) return false;
  PointExtent e;
  if (!lists_extent(p, A, countA, B, countB, e)) return false;
  const PointExtent& f = cells.extent();
  const f64 fv[5] = {f.xmin, f.ymin, f.xmax, f.ymax, f.amax};
  const f64 ov[5] = {e.xmin, e.ymin, e.xmax, e.ymax, e.amax};
  for (i32 k = 0; k < 5; ++k) {
    filed[k] = fv[k];
    own[k] = ov[k];
  }
  return true;
}

bool detail::filing_steps(const f64* PT, i32 LD, i32 IX, i32 IY, const i32* A, i32 countA,
                          const i32* B, i32 countB, f64 tol, f64& cell, f64& largest_b) {
  const PointView<const f64> p(PT, LD, IX, IY);
  EntryCells cells;
  if (!cells.build(p, A, countA, B, countB, tol, is_pairs_layout(LD, IX, IY))) return false;
  cell = cells.cell();
  largest_b = cells.largest_step_b();
  return true;
}
bool detail::filing_keys(const f64* PT, i32 LD, i32 IX, i32 IY, const i32* A, i32 countA,
                         const i32* B, i32 countB, f64 tol, std::uint64_t* run_keys,
                         std::uint64_t* own) {
  const PointView<const f64> p(PT, LD, IX, IY);
  EntryCells cells;
  if (!cells.build(p, A, countA, B, countB, tol, is_pairs_layout(LD, IX, IY))) return false;
  cells.run_keys(run_keys);
  const Vec<std::uint64_t> o(own, cells.count_a() + cells.count_b());
  for (i32 e = 1; e <= cells.count_a() + cells.count_b(); ++e) {
    const i32 v = cells.value(e);
    o(e) = v >= 1 ? cells.key_at(p.x(v), p.y(v)) : EntryCells::kNoKey;
  }
  return true;
}

void detail::snap_proofs(const f64* PT, i32 LD, i32 IX, i32 IY, const i32* A, i32 countA,
                         const i32* B, i32 countB, f64 tol, bool x_is_a, i32& by_stretches,
                         i32& by_segments, i32* by_blocks, const i32* A0, i32 countA0,
                         const i32* B0, i32 countB0) {
  const PointView<const f64> p(PT, LD, IX, IY);
  EntryCells cells;
  by_stretches = by_segments = -3;
  if (by_blocks != nullptr) *by_blocks = -3;
  const bool refiled = A0 != nullptr && B0 != nullptr;
  const bool pairs = is_pairs_layout(LD, IX, IY);
  if (refiled ? !cells.build(p, A0, countA0, B0, countB0, tol, pairs)
              : !cells.build(p, A, countA, B, countB, tol, pairs))
    return;
  if (refiled && !cells.add_inserted(A, countA, B, countB)) return;
  const i32* X = x_is_a ? A : B;
  const i32 countX = x_is_a ? countA : countB;
  by_stretches = nothing_snaps(cells, p, X, countX, x_is_a, tol) ? 0 : 1;
  by_segments = nothing_snaps_by_segments(cells, p, X, countX, x_is_a, tol) ? 0 : 1;
  if (by_blocks != nullptr)
    *by_blocks = nothing_snaps_by_blocks(cells, p, X, countX, x_is_a, tol) ? 0 : 1;
}

bool detail::clear_around_twins(const f64* PT, i32 LD, i32 IX, i32 IY, const i32* A, i32 countA,
                                const i32* B, i32 countB, f64 tol, bool x_is_a, i64& asked,
                                i64& clear) {
  const PointView<const f64> p(PT, LD, IX, IY);
  EntryCells cells;
  asked = clear = -3;
  if (!cells.build(p, A, countA, B, countB, tol, is_pairs_layout(LD, IX, IY))) return false;
  cells.dilate();
  asked = clear = 0;
  const i32 countX = x_is_a ? countA : countB;
  const Vec<const i32> x(x_is_a ? A : B, countX > 0 ? countX : 0);
  auto key = [&](i32 i) {
    const i32 v = x(i);
    return v >= 1 ? cells.key_at(p.x(v), p.y(v)) : EntryCells::kNoKey;
  };
  bool same = true;
  auto ask = [&](std::uint64_t k1, std::uint64_t k2) {
    const bool fast = cells.other_clear_around(x_is_a, k1, k2);
    ++asked;
    clear += fast ? 1 : 0;
    same = same && fast == cells.other_clear_around_plain(x_is_a, k1, k2);
  };
  for (i32 i = 1; i <= countX; ++i) {
    ask(key(i), key(i));
    if (i > 1) ask(key(i - 1), key(i));
  }
  return same;
}

bool detail::block_test_twins(const f64* PT, i32 LD, i32 IX, i32 IY, const i32* A, i32 countA,
                              const i32* B, i32 countB, f64 tol, const f64* marks, i32 nmarks,
                              const f64* boxes, i32 nboxes, f64 margin, i64& outer, i64& inner,
                              f64* regions) {
  const PointView<const f64> p(PT, LD, IX, IY);
  EntryCells cells;
  outer = inner = -3;
  if (!cells.build(p, A, countA, B, countB, tol, is_pairs_layout(LD, IX, IY))) return false;
  outer = inner = 0;
  for (i32 k = 0; k < nmarks; ++k) {
    const f64* m = marks + 4 * static_cast<i64>(k);
    cells.mark_side(m[0], m[1], m[2], m[3]);
  }
  bool same = true;
  for (i32 k = 0; k < nboxes; ++k) {
    const f64* q = boxes + 4 * static_cast<i64>(k);
    const f64 x0 = q[0], y0 = q[1], x1 = q[2], y1 = q[3];
    const f64 gx0 = x0 - margin, gy0 = y0 - margin, gx1 = x1 + margin, gy1 = y1 + margin;
    f64 region[4] = {};
    const i32 both = cells.clear_of_b_within(gx0, gy0, gx1, gy1, x0, y0, x1, y1, region);
    const bool has_region = both != 0 && region[0] <= region[2] && region[1] <= region[3];
    if (has_region) same = same && cells.clear_of_b(region[0], region[1], region[2], region[3]);
    if (regions != nullptr)
      for (i32 j = 0; j < 4; ++j)
        regions[4 * static_cast<i64>(k) + j] = has_region ? region[j] : std::nan("");
    const i32 one_by_one = cells.clear_of_b(gx0, gy0, gx1, gy1) ? 2
                           : cells.clear_of_b(x0, y0, x1, y1)   ? 1
                                                                : 0;
    outer += both == 2 ? 1 : 0;
    inner += both == 1 ? 1 : 0;
    same = same && both == one_by_one && cells.box_cells_twins(x0, y0, x1, y1) &&
           cells.box_cells_twins(gx0, gy0, gx1, gy1);
  }
  return same;
}

void detail::node_boundaries_limited(f64* PT, i32 LD, i32 IX, i32 IY, i32& N, i32 NMAX, i32* A,
                                     i32& countA, i32 capA, i32* B, i32& countB, i32 capB,
                                     i32& status, f64 tol, i32 node_limit, i32 side_limit,
                                     i32 filed_min, i32 runs, i32* snapped) {
  status = 0;
  if (snapped != nullptr) snapped[0] = snapped[1] = 0;
  const PointView<const f64> p(PT, LD, IX, IY, 0, NMAX);
  // The entries filed once: for the proof before the unification and,
  // with the entries the pair scan inserts, for the proofs of the snaps.
  EntryCells cells;
  const bool pairs = is_pairs_layout(LD, IX, IY);
  const bool filed = cells.build(p, A, countA, B, countB, tol, pairs);
  const bool unified = filed && no_two_places_meet(cells, tol);
  if (!unified) {
    OVL_UNIFY_SAME_POINTS(PT, LD, IX, IY, A, countA, tol);
    OVL_UNIFY_SAME_POINTS(PT, LD, IX, IY, B, countB, tol);
    OVL_UNIFY_SAME_POINTS_AB(PT, LD, IX, IY, A, countA, B, countB, tol);
  }
  // The fast scan from position `from` of A; one whose node storage runs out
  // is followed by one with room for twice as many insertions, from the
  // next position of A on (B no longer as filed). Each finishes at least
  // one segment of A, and the nodes never outnumber B's capacity.
  i64 reserve = static_cast<i64>(node_limit) - countB;
  i32 from = 1;
  for (;;) {
    PairScanResume resume;
    status =
        node_pairs_fast(PT, LD, IX, IY, N, NMAX, A, countA, capA, B, countB, capB, tol, node_limit,
                        resume, unified && from == 1 ? &cells : nullptr, side_limit,
                        filed_min >= 0 ? filed_min : kPairScanFiledMin, runs, from);
    if (status != kPairScanResume) break;
    from = resume.at;
    if (resume.runs) runs = 1;
    reserve = 2 * (reserve > 1 ? reserve : 1);
    const i64 limit = static_cast<i64>(countB) + reserve;
    node_limit = static_cast<i32>(limit < INT32_MAX ? limit : INT32_MAX - 1);
  }
  if (status == -2)
    status = node_pairs_plain(PT, LD, IX, IY, N, NMAX, A, countA, capA, B, countB, capB, tol, from);
  if (status != 0) return;
  // Snapping A onto B's vertices, then B onto A's. Where the lists carry no
  // marks (which the snapping clears) and a snap is shown to change nothing,
  // it is passed over.
  bool skip_a = false, skip_b = false;
  auto prove = [&](EntryCells& c) {
    if (c.negative()) return;
    skip_a = nothing_snaps_by_blocks(c, p, A, countA, true, tol);
    // After a snap of A the index no longer holds A's entries.
    skip_b = skip_a && nothing_snaps_by_blocks(c, p, B, countB, false, tol);
  };
  // Without the unification the lists hold what was filed, with the pair
  // scan's insertions; otherwise (or when they cannot be added) they are
  // filed anew.
  if (unified && cells.add_inserted(A, countA, B, countB)) {
    prove(cells);
  } else {
    EntryCells fresh;
    if (fresh.build(p, A, countA, B, countB, tol, pairs)) prove(fresh);
  }
  i32 s = 0;
  if (!skip_a) {
    const i32 before = countA;
    OVL_SNAP_LIST(PT, LD, IX, IY, A, countA, capA, tol, s, B, countB);
    if (snapped != nullptr) snapped[0] = countA - before;
    if (s != 0) {
      status = 1;
      return;
    }
  }
  if (!skip_b) {
    const i32 before = countB;
    OVL_SNAP_LIST(PT, LD, IX, IY, B, countB, capB, tol, s, A, countA);
    if (snapped != nullptr) snapped[1] = countB - before;
    if (s != 0) status = 2;
  }
  if (status != 0) return;
  LST_DROP_REPEATS(A, countA);
  LST_DROP_REPEATS(B, countB);
}

void detail::node_boundaries_noting_snaps(f64* PT, i32 LD, i32 IX, i32 IY, i32& N, i32 NMAX,
                                          i32* A, i32& countA, i32 capA, i32* B, i32& countB,
                                          i32 capB, i32& status, f64 tol, i32& snappedA,
                                          i32& snappedB) {
  // Nodes for B's entries and the insertions B's capacity has room for
  // (kNodeReserveMin .. kNodeReserveMax of them, or as many as B has
  // entries): should the insertions reach the limit, a scan with room for
  // twice as many goes on. (The node storage never outnumbers B's
  // capacity.) Two combs crossing at small angles make about 17 insertions
  // into B an entry at 64k entries each, and twice as many an entry at twice
  // the size: a fixed reserve would run out midway, and the scans that go on
  // from there find B's segments cut into pieces, every piece a segment of
  // its own (far more candidates for each segment of A).
  const i64 room = static_cast<i64>(capB) - countB;
  i64 reserve = room < kNodeReserveMax ? room : kNodeReserveMax;
  if (reserve < kNodeReserveMin) reserve = kNodeReserveMin;
  if (reserve < countB) reserve = countB;
  const i64 limit = static_cast<i64>(countB) + reserve;
  i32 snapped[2] = {0, 0};
  detail::node_boundaries_limited(PT, LD, IX, IY, N, NMAX, A, countA, capA, B, countB, capB, status,
                                  tol, static_cast<i32>(limit < INT32_MAX ? limit : INT32_MAX - 1),
                                  0, -1, -1, snapped);
  snappedA = snapped[0];
  snappedB = snapped[1];
}

void OVL_NODE_BOUNDARIES(f64* PT, i32 LD, i32 IX, i32 IY, i32& N, i32 NMAX, i32* A, i32& countA,
                         i32 capA, i32* B, i32& countB, i32 capB, i32& status, f64 tol) {
  i32 snappedA = 0, snappedB = 0;
  detail::node_boundaries_noting_snaps(PT, LD, IX, IY, N, NMAX, A, countA, capA, B, countB, capB,
                                       status, tol, snappedA, snappedB);
}

}  // namespace tarvik
