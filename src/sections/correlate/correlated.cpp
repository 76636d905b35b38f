// The correlated section: slotted placement, the pair correlation of each
// group with its pass-through points, and the build.
#include "sections/correlate/correlated.hpp"

#include <algorithm>
#include <cmath>

#include "base/key_groups.hpp"
#include "base/scratch.hpp"
#include "planar/planar.hpp"
#include "sections/correlate/aligned.hpp"
#include "sections/correlate/edge_incidence.hpp"
#include "sections/correlate/midpoint_cells.hpp"
#include "sections/correlate/pinch.hpp"
#include "sections/correlate/records.hpp"
#include "sections/correlate/simple.hpp"

namespace tarvik {

namespace {

constexpr f64 kEqTol = f32(0.001f);
// The pinch length is this fraction of the mean station gap.
constexpr f64 kPinchFraction = 0.75;

i32 s_ordered[kGroupRows];
i32 s_pairs[2 * kGroupRows];

i32 nonneg(i32 n) { return n < 0 ? 0 : n; }
i32 mag(i32 v) { return v < 0 ? -v : v; }
i32 entry_id(i32 v) { return v == INT32_MIN ? 0 : mag(v); }

void codes_of(const i32* attr, i32 p, i32& above, i32& below) {
  i32 f4 = 0;
  XSC_DECODE_ATTR(attr, p, f4, above, below);
}

// The edges of the correlation as it changes them: the table with its codes,
// and, when it can be had, the midpoint cells over the group rows' stations.
struct Correlation {
  i32* edges;
  i32* ecodes;
  i32& ecount;
  i32 ecap;
  const f64* pts;
  detail::MidpointCells* cells;  // null: plain scans
  bool fast = true;              // the pinch-out lookups through an index
  detail::EdgeIncidence* pinch_index = nullptr;  // kept for every join
  // The listed-code builds: pinch-outs with listed codes, and the ordering
  // by true elevation (the lowered bottom plus the group's top) when the
  // tops are aligned.
  const i32* listed = nullptr;
  i32 nlisted = 0;
  bool listed_pinch = false;
  const f64* tops = nullptr;

  f64 mid(i32 k) const {
    const Mat<const i32> e(edges, 2, ecap);
    const Mat<const f64> pt(pts, 2, kUnknownCount);
    return (pt(1, mag(e(1, k))) + pt(1, mag(e(2, k)))) * 0.5;
  }
  // Files the edges first..ecount (new since first).
  void file_from(i32 first) {
    if (cells == nullptr) return;
    for (i32 k = first; k <= ecount; ++k) cells->add(k, mid(k));
  }
};

// Compaction of the marked edges (first entry 0 or negative), given their
// positions in ascending order: each gap takes the last edge (and is tested
// again), as a scan from the first edge does.
void compact_marked(Correlation& c, const i32* marked, i32 nmarked) {
  const Mat<i32> e(c.edges, 2, c.ecap), code(c.ecodes, 2, c.ecap);
  for (i32 m = 0; m < nmarked; ++m) {
    const i32 i = marked[m];
    while (i <= c.ecount && e(1, i) <= 0) {
      const i32 last = c.ecount;
      if (c.cells != nullptr) c.cells->remove(i);
      if (last != i) {
        for (i32 r = 1; r <= 2; ++r) {
          e(r, i) = e(r, last);
          code(r, i) = code(r, last);
        }
        if (c.cells != nullptr) c.cells->move(last, i);
      }
      --c.ecount;
    }
  }
}

// The pass-through points of row s from the edges k (in table order) that
// lie between rows a and b; the edges are marked.
template <class Edges>
void pass_points_of(i32* attr, f64* pts, i32* groups, i32 a, i32 b, i32 s, Correlation& c,
                    Edges each_edge, i32& dropped) {
  const Mat<i32> g(groups, 4, kUnknownCount), at(attr, 5, kUnknownCount);
  const Mat<f64> pt(pts, 2, kUnknownCount);
  const Mat<i32> e(c.edges, 2, c.ecap), code(c.ecodes, 2, c.ecap);
  const f64 sa = pt(1, g(2, a)), sb = pt(1, g(2, b)), ss = pt(1, g(2, s));
  const f64 ys = pt(2, g(3, s));
  const i32 first = g(2, s);
  i32 free = g(3, s);
  each_edge([&](i32 k) {
    const i32 p = mag(e(1, k)), q = mag(e(2, k));
    const f64 h = (pt(1, p) + pt(1, q)) * 0.5;
    if (!(sa <= h && h <= sb)) return;
    e(1, k) = -e(1, k);
    if (code(1, k) == 0 && code(2, k) == 0) return;
    if (!(pt(1, p) <= ss && ss <= pt(1, q))) return;
    const f64 v = XSC_LERP_Y(pt(1, p), pt(2, p), pt(1, q), pt(2, q), ss);
    if (!(v <= ys)) return;
    if (free >= first + kSlotsPerBorehole - 1) {
      ++dropped;  // the column's slots are full: the boundary ends here
      return;
    }
    pt(1, free) = ss;
    pt(2, free) = v;
    at(3, free) = code(1, k);
    g(4, s) = free;
    ++free;
  });
}

}  // namespace

// ---- placement ------------------------------------------------------------

void XSC_PLACE_SLOTTED(const i32* in_attr, const f64* bpts, const i32* btab, i32 nb,
                       const i32* ids, i32 k, f64 factor, i32* attr, f64* pts, i32& npoints,
                       i32 pcap, i32 slots, i32* groups, i32& nrows, i32 rcap, i32& status) {
  const Mat<const i32> ia(in_attr, 5, kUnknownCount), bt(btab, 3, nonneg(nb));
  const Mat<const f64> bp(bpts, 3, kUnknownCount);
  const Mat<i32> a(attr, 5, nonneg(pcap)), g(groups, 4, nonneg(rcap));
  const Mat<f64> pt(pts, 2, nonneg(pcap));
  const Vec<const i32> id(ids, nonneg(k));
  npoints = 0;
  nrows = 0;
  status = 0;
  KeyGroups rows;
  const bool hashed = nb >= 0 && rows.build(nb, [&](i64 i) { return i64{bt(1, i)}; });
  f64 station = 0.0;
  i32 prev = 0;
  for (i32 j = 1; j <= k; ++j) {
    const i32 v = entry_id(id(j));
    i32 row = 0;
    if (v != 0) {
      if (hashed) {
        const i32 gr = rows.find(v);
        row = gr == 0 ? 0 : rows.member(rows.first(gr));
      } else {
        XSC_FIND_ID(btab, nb, v, row);
      }
    }
    if (row == 0) continue;
    const i32 first = bt(2, row), n = bt(3, row) - first + 1;
    const f64 d = prev == 0 ? 0.0
                            : PLN_DIST(bp(1, bt(2, prev)), bp(2, bt(2, prev)), bp(1, first),
                                       bp(2, first));
    if (i64{npoints} + slots > pcap) {
      status = 1;
      return;
    }
    if (nrows >= rcap) {
      status = 2;
      return;
    }
    station += d;
    const i32 c = npoints;
    for (i32 i = 1; i <= n; ++i) {
      pt(1, c + i) = station;
      pt(2, c + i) = bp(3, first + i - 1) * factor;
      for (i32 f = 1; f <= 5; ++f) a(f, c + i) = ia(f, first + i - 1);
    }
    ++nrows;
    g(1, nrows) = v;
    g(2, nrows) = c + 1;
    g(3, nrows) = c + n;
    g(4, nrows) = c + n;
    for (i32 i = n + 1; i <= slots - 1; ++i) {
      pt(1, c + i) = kNoValue;
      pt(2, c + i) = kNoValue;
      for (i32 f = 1; f <= 5; ++f) a(f, c + i) = 0;
    }
    // The last slot keeps a copy of the bottom that names the bottom's slot.
    pt(1, c + slots) = pt(1, c + n);
    pt(2, c + slots) = pt(2, c + n);
    for (i32 f = 1; f <= 4; ++f) a(f, c + slots) = a(f, c + n);
    a(5, c + slots) = c + n;
    npoints = c + slots;
    prev = row;
  }
}

// ---- the pair correlation ---------------------------------------------------

namespace {

// The rows s..e by a key of the row, the least first (the smaller row on a
// tie); rows whose keys are not numbers come last, in row order.
template <class Key>
void order_rows(i32* groups, i32 s, i32 e, i32* ordered, i32& count, Key key) {
  const Mat<i32> g(groups, 4, kUnknownCount);
  const Vec<i32> o(ordered, kGroupRows);
  count = 0;
  for (i32 round = s; round <= e; ++round) {
    // Any key can be the least: the search starts from none.
    i32 best_row = 0, spare = 0;
    f64 best = HUGE_VAL;
    for (i32 r = s; r <= e; ++r) {
      if (g(4, r) < 0) continue;
      if (spare == 0) spare = r;
      if (key(r) < best) {
        best = key(r);
        best_row = r;
      }
    }
    if (best_row == 0) best_row = spare;
    o(++count) = best_row;
    g(4, best_row) = -g(4, best_row);
  }
  for (i32 r = s; r <= e; ++r) g(4, r) = mag(g(4, r));
}

}  // namespace

void XSC_ORDER_BY_ELEVATION(const f64* pts, i32* groups, i32 s, i32 e, i32* ordered, i32& count) {
  const Mat<const f64> pt(pts, 2, kUnknownCount);
  const Mat<const i32> g(groups, 4, kUnknownCount);
  order_rows(groups, s, e, ordered, count, [&](i32 r) { return pt(2, g(4, r)); });
}

void XSC_ORDER_BY_TRUE_ELEVATION(const f64* pts, i32* groups, i32 s, i32 e, i32* ordered,
                                 i32& count, const f64* tops) {
  const Mat<const f64> pt(pts, 2, kUnknownCount);
  const Mat<const i32> g(groups, 4, kUnknownCount);
  const Vec<const f64> t(tops, kUnknownCount);
  order_rows(groups, s, e, ordered, count, [&](i32 r) { return t(r) + pt(2, mag(g(4, r))); });
}

void XSC_EDGE_CODES_SET(const i32* attr, const f64* pts, i32 lf, i32 ll, i32 rf, i32 rl,
                        const i32* edges, i32* ecodes, i32 first, i32 last) {
  const Mat<const f64> pt(pts, 2, kUnknownCount);
  const Mat<const i32> e(edges, 2, kUnknownCount), at(attr, 5, kUnknownCount);
  const Mat<i32> code(ecodes, 2, kUnknownCount);
  const f64 sl = pt(1, lf), sr = pt(1, rf);
  for (i32 k = first; k <= last; ++k) {
    const i32 a = e(1, k), b = e(2, k);
    const f64 h = (pt(1, mag(a)) + pt(1, mag(b))) * 0.5;
    if (h < sl || h > sr) continue;
    i32 v = 0;
    if (lf <= a && a <= ll)
      v = at(3, a);
    else if (rf <= b && b <= rl)
      v = at(3, b);
    code(1, k) = v;
    code(2, k) = v;
  }
}

void XSC_FIND_BRACKET(i32 r, const i32* pairs, i32 npairs, i32 nrows, i32& pos, i32& left,
                      i32& right) {
  const Mat<const i32> p(pairs, 2, nonneg(npairs));
  pos = 0;
  left = 0;
  right = 0;
  i32 m = nrows, big = 1;
  for (i32 i = 1; i <= npairs; ++i) {
    if (p(1, i) < r && r < p(2, i)) {
      pos = i;
      left = p(1, i);
      right = p(2, i);
      return;
    }
    m = std::min(m, p(1, i));
    big = std::max(big, p(2, i));
  }
  if (r < m)
    left = m;
  else if (r > big)
    right = big;
}

f64 XSC_LERP_Y(f64 x1, f64 y1, f64 x2, f64 y2, f64 x) {
  if (std::fabs(x2 - x1) < kEqTol) return y1;
  return y1 + (x - x1) / (x2 - x1) * (y2 - y1);
}

void XSC_SORT_COLUMN(i32* attr, f64* pts, i32 first, i32 last) {
  const Mat<f64> pt(pts, 2, kUnknownCount);
  const Mat<i32> a(attr, 5, kUnknownCount);
  for (i32 i = first; i <= last; ++i)
    for (i32 j = i + 1; j <= last; ++j)
      if (pt(2, j) > pt(2, i)) {
        std::swap(pt(2, i), pt(2, j));
        for (i32 f = 1; f <= 5; ++f) std::swap(a(f, i), a(f, j));
      }
}

void XSC_COMPACT_MARKED_EDGES(i32* edges, i32* ecodes, i32& ecount) {
  const Mat<i32> e(edges, 2, nonneg(ecount)), code(ecodes, 2, nonneg(ecount));
  for (i32 i = 1; i <= ecount; ++i)
    while (i <= ecount && e(1, i) <= 0) {
      for (i32 r = 1; r <= 2; ++r) {
        e(r, i) = e(r, ecount);
        code(r, i) = code(r, ecount);
      }
      --ecount;
    }
}

void XSC_FIX_CODE_GAP(i32* attr, f64* pts, i32* groups, i32 s, i32 slots) {
  const Mat<i32> g(groups, 4, kUnknownCount), a(attr, 5, kUnknownCount);
  const Mat<f64> pt(pts, 2, kUnknownCount);
  const i32 f = g(2, s), l = g(4, s);
  if (l - 1 < f) return;
  i32 gap = 0, above = 0, below = 0, next_above = 0, next_below = 0;
  for (i32 i = f; i <= l - 1 && gap == 0; ++i) {
    codes_of(attr, i, above, below);
    codes_of(attr, i + 1, next_above, next_below);
    if (below != next_above) gap = i;
  }
  if (gap == 0) return;
  const i32 i = gap;
  codes_of(attr, i, above, below);
  codes_of(attr, i + 1, next_above, next_below);
  const i32 copy = f + slots - 1;  // the bottom's copy
  // The new boundary lies halfway between the next point and the bottom: the
  // gap between the column's own boundaries and the first boundary passing
  // below it. A gap further down (between two boundaries that pass below the
  // bottom) would land there above the point over it, out of the column's
  // order, and its edges would cross the edges of the points it jumped: it
  // goes halfway between the two points of the gap.
  f64 m = (pt(2, i + 1) + pt(2, copy)) * 0.5;
  if (m > pt(2, i) || m < pt(2, i + 1)) m = (pt(2, i) + pt(2, i + 1)) * 0.5;
  const i32 pair = static_cast<i32>(i64{below} * 1000 + next_above);
  // A column whose slots are full up to the copy has no room for one more
  // boundary: the gap is recoded in place.
  if (std::fabs(m - pt(2, copy)) < kEqTol || l + 1 >= copy) {
    a(3, i + 1) = pair;
    return;
  }
  for (i32 p = l; p >= i + 1; --p) {
    pt(1, p + 1) = pt(1, p);
    pt(2, p + 1) = pt(2, p);
    for (i32 r = 1; r <= 5; ++r) a(r, p + 1) = a(r, p);
  }
  g(4, s) = l + 1;
  pt(1, i + 1) = pt(1, i);
  pt(2, i + 1) = m;
  for (i32 r = 1; r <= 5; ++r) a(r, i + 1) = a(r, i);
  a(3, i + 1) = pair;
}

void XSC_INSERT_PASS_POINTS(i32* attr, f64* pts, i32 slots, i32* groups, i32 a, i32 b, i32 s,
                            i32* edges, i32* ecodes, i32& ecount, i32& dropped) {
  Correlation c{edges, ecodes, ecount, ecount, pts, nullptr};
  const i32 n = ecount;
  pass_points_of(attr, pts, groups, a, b, s, c,
                 [&](auto f) {
                   for (i32 k = 1; k <= n; ++k) f(k);
                 },
                 dropped);
  const Mat<i32> g(groups, 4, kUnknownCount);
  XSC_SORT_COLUMN(attr, pts, g(2, s), g(4, s));
  XSC_COMPACT_MARKED_EDGES(edges, ecodes, ecount);
  XSC_FIX_CODE_GAP(attr, pts, groups, s, slots);
}

namespace {

// XSC_INSERT_PASS_POINTS through the midpoint cells: the edges between a and
// b are read from the cells over their stations, in table order.
void insert_pass_points(i32* attr, f64* pts, i32 slots, i32* groups, i32 a, i32 b, i32 s,
                        Correlation& c, i32& dropped) {
  if (c.cells == nullptr || !c.cells->active()) {
    c.cells = nullptr;
    return XSC_INSERT_PASS_POINTS(attr, pts, slots, groups, a, b, s, c.edges, c.ecodes, c.ecount,
                                  dropped);
  }
  const Mat<const i32> g(groups, 4, kUnknownCount);
  const Mat<const f64> pt(pts, 2, kUnknownCount);
  Scratch<i32> found(i64{c.ecount} + 1);
  if (!found.ok()) {
    c.cells = nullptr;
    return XSC_INSERT_PASS_POINTS(attr, pts, slots, groups, a, b, s, c.edges, c.ecodes, c.ecount,
                                  dropped);
  }
  i32 nf = 0;
  c.cells->query(pt(1, g(2, a)), pt(1, g(2, b)), [&](i32 k) {
    if (k <= c.ecount) found[nf++] = k;
  });
  std::sort(found.data(), found.data() + nf);
  pass_points_of(attr, pts, groups, a, b, s, c,
                 [&](auto f) {
                   for (i32 i = 0; i < nf; ++i) f(found[i]);
                 },
                 dropped);
  XSC_SORT_COLUMN(attr, pts, g(2, s), g(4, s));
  compact_marked(c, found.data(), nf);
  XSC_FIX_CODE_GAP(attr, pts, groups, s, slots);
}

void join_with(const i32* attr, f64* pts, i32& total, i32 pcap, i32* groups, i32 npoints, i32 lo,
               i32 hi, i32 mode, i32* edges, i32* ecodes, i32& ecount, i32 ecap, i32& status,
               f64 pinch, bool& incomplete, bool fast, detail::EdgeIncidence* reuse = nullptr,
               const Correlation* variant = nullptr) {
  const Mat<const i32> g(groups, 4, kUnknownCount);
  const i32 f0 = ecount + 1;
  const i32 lf = g(2, lo), ll = g(4, lo), rf = g(2, hi), rl = g(4, hi);
  status = 0;
  i32 flag = 0;
  XSC_JOIN_TWO(attr, pts, lf, ll, rf, rl, edges, ecount, ecap, flag);
  if (flag == 1) {
    status = 2;
    return;
  }
  if (flag == 2) incomplete = true;
  if (mode == 2) {
    // No edge drawn before this join runs between the two columns: the
    // pinch-out lookups need only the edges from f0 on.
    const bool listed = variant != nullptr && variant->listed_pinch;
    const i32* codes = listed ? variant->listed : nullptr;
    const i32 k = listed ? variant->nlisted : 0;
    if (fast && listed)
      XSC_PINCH_PAIR_G_SINCE(attr, pts, total, pcap, groups, npoints, lo, hi, edges, ecount, ecap,
                             flag, pinch, codes, k, f0, reuse);
    else if (listed)
      XSC_PINCH_PAIR_G_plain(attr, pts, total, pcap, groups, npoints, lo, hi, edges, ecount, ecap,
                             flag, pinch, codes, k);
    else if (fast)
      XSC_PINCH_PAIR_SINCE(attr, pts, total, pcap, groups, npoints, lo, hi, edges, ecount, ecap,
                           flag, pinch, f0, reuse);
    else
      XSC_PINCH_PAIR_plain(attr, pts, total, pcap, groups, npoints, lo, hi, edges, ecount, ecap,
                           flag, pinch);
    if (flag == 1 || flag == 2) {
      status = flag;
      return;
    }
    if (flag == 3) incomplete = true;
  }
  XSC_EDGE_CODES_SET(attr, pts, lf, ll, rf, rl, edges, ecodes, f0, ecount);
}

// XSC_JOIN_ENTRIES with its edges filed into the cells.
void join_entries(const i32* attr, f64* pts, i32& total, i32 pcap, i32* groups, i32 npoints,
                  i32 lo, i32 hi, i32 mode, Correlation& c, i32& status, f64 pinch,
                  bool& incomplete) {
  const i32 f0 = c.ecount + 1;
  join_with(attr, pts, total, pcap, groups, npoints, lo, hi, mode, c.edges, c.ecodes, c.ecount,
            c.ecap, status, pinch, incomplete, c.fast, c.pinch_index, &c);
  c.file_from(f0);
}

void pair_correlate(const i32* attr, f64* pts, i32 npoints, i32& total, i32 pcap, i32* groups,
                    i32 nrows, i32 s, i32 e, i32 slots, Correlation& c, i32 mode, i32& status,
                    f64 pinch, bool& incomplete) {
  status = 0;
  i32 n = 0;
  if (c.tops != nullptr)
    XSC_ORDER_BY_TRUE_ELEVATION(pts, groups, s, e, s_ordered, n, c.tops);
  else
    XSC_ORDER_BY_ELEVATION(pts, groups, s, e, s_ordered, n);
  if (s == e) return;
  const Vec<const i32> o(s_ordered, kGroupRows);
  const Mat<i32> pr(s_pairs, 2, kGroupRows);
  i32 np = 0;
  i32 st = 0;
  auto join = [&](i32 lo, i32 hi) {
    join_entries(attr, pts, total, pcap, groups, npoints, lo, hi, mode, c, st, pinch, incomplete);
    if (st != 0) status = st == 1 ? 1 : 3;
    return st == 0;
  };
  const i32 lo = std::min(o(1), o(2)), hi = std::max(o(1), o(2));
  if (!join(lo, hi)) return;
  pr(1, ++np) = lo;
  pr(2, np) = hi;
  i32* attr_w = const_cast<i32*>(attr);
  for (i32 j = 3; j <= n; ++j) {
    const i32 r = o(j);
    i32 pos = 0, left = 0, right = 0;
    XSC_FIND_BRACKET(r, s_pairs, np, nrows, pos, left, right);
    if (pos > 0) {
      i32 dropped = 0;
      insert_pass_points(attr_w, pts, slots, groups, left, right, r, c, dropped);
      if (dropped > 0) incomplete = true;
      if (!join(left, r)) return;
      pr(2, pos) = r;
      if (!join(r, right)) return;
      pr(1, ++np) = r;
      pr(2, np) = right;
    } else if (left != 0) {
      if (!join(r, left)) return;
      pr(1, ++np) = r;
      pr(2, np) = left;
    } else {
      if (!join(right, r)) return;
      pr(1, ++np) = right;
      pr(2, np) = r;
    }
  }
}

}  // namespace

void XSC_JOIN_ENTRIES(const i32* attr, f64* pts, i32& total, i32 pcap, i32* groups, i32 npoints,
                      i32 lo, i32 hi, i32 mode, i32* edges, i32* ecodes, i32& ecount, i32 ecap,
                      i32& status, f64 pinch, bool& incomplete) {
  join_with(attr, pts, total, pcap, groups, npoints, lo, hi, mode, edges, ecodes, ecount, ecap,
            status, pinch, incomplete, true);
}

void XSC_PAIR_CORRELATE(const i32* attr, f64* pts, i32 npoints, i32& total, i32 pcap, i32* groups,
                        i32 nrows, i32 s, i32 e, i32 slots, i32* edges, i32* ecodes, i32& ecount,
                        i32 ecap, i32 mode, i32& status, f64 pinch, bool& incomplete) {
  Correlation c{edges, ecodes, ecount, ecap, pts, nullptr};
  pair_correlate(attr, pts, npoints, total, pcap, groups, nrows, s, e, slots, c, mode, status,
                 pinch, incomplete);
}

}  // namespace tarvik

namespace tarvik {

namespace {

// The correlated build; `fast` uses the midpoint cells and the indexes of
// the clean-up steps.
// Undoes XSC_SHIFT_GROUP_POINTS (a failed build gives its points back at
// their elevations).
void raise_groups(f64* pts, const i32* groups, i32 nrows, const f64* tops) {
  const Mat<f64> pt(pts, 2, kUnknownCount);
  const Mat<const i32> g(groups, 4, nonneg(nrows));
  const Vec<const f64> t(tops, nonneg(nrows));
  for (i32 r = 1; r <= nrows; ++r) {
    auto raise = [&](i32 p) {
      if (!(pt(2, p) < kMissingElevation)) pt(2, p) += t(r);
    };
    for (i32 p = g(2, r); p <= g(3, r); ++p) raise(p);
    const i32 copy = g(2, r) + kSlotsPerBorehole - 1;
    if (copy > g(3, r)) raise(copy);
  }
}

// Whether every boundary of every column but the column's last point (a
// borehole's bottom may end inside a layer that runs on beneath it) lies on
// an edge. With pinch-outs every boundary is meant to end somewhere between
// the boreholes; one the correlation left without any edge is reported.
bool boundaries_on_edges(const i32* stab, i32 nsb, i32 total, const i32* edges, i32 ecount) {
  const Mat<const i32> st(stab, 3, nonneg(nsb)), e(edges, 2, nonneg(ecount));
  Scratch<char> named;
  if (named.reserve(i64{nonneg(total)} + 1)) {
    for (i32 p = 0; p <= total; ++p) named[p] = 0;
    for (i32 k = 1; k <= ecount; ++k)
      for (i32 r = 1; r <= 2; ++r)
        if (e(r, k) >= 1 && e(r, k) <= total) named[e(r, k)] = 1;
    for (i32 b = 1; b <= nsb; ++b)
      for (i32 p = st(2, b); p < st(3, b); ++p)
        if (named[p] == 0) return false;
    return true;
  }
  for (i32 b = 1; b <= nsb; ++b)
    for (i32 p = st(2, b); p < st(3, b); ++p) {
      bool on = false;
      for (i32 k = 1; k <= ecount && !on; ++k) on = e(1, k) == p || e(2, k) == p;
      if (!on) return false;
    }
  return true;
}

// Removes every edge that repeats an earlier one (the same two points, in
// either order; the last edge and its codes fill each gap). Snapping the
// ends of the edges together merges points that stood at one place (the
// boundaries of one pinch-out point passing below a borehole exactly at its
// station), and two edges from them to one partner become the same edge.
// `fast` finds them by sorting, else by scans (same marks, same result).
void drop_repeated_edges(i32* edges, i32* ecodes, i32& ecount, bool fast) {
  const Mat<i32> e(edges, 2, nonneg(ecount));
  // The ends of edge k whatever its mark.
  auto lo = [&](i32 k) { return std::min(mag(e(1, k)), e(2, k)); };
  auto hi = [&](i32 k) { return std::max(mag(e(1, k)), e(2, k)); };
  Scratch<i32> order;
  bool any = false;
  if (fast && order.reserve(nonneg(ecount))) {
    for (i32 k = 1; k <= ecount; ++k) order[k - 1] = k;
    std::sort(order.data(), order.data() + ecount, [&](i32 a, i32 b) {
      if (lo(a) != lo(b)) return lo(a) < lo(b);
      if (hi(a) != hi(b)) return hi(a) < hi(b);
      return a < b;
    });
    for (i32 i = 1; i < ecount; ++i) {
      const i32 a = order[i - 1], b = order[i];
      if (lo(a) == lo(b) && hi(a) == hi(b)) {
        e(1, b) = -e(1, b);  // marked: the first of the run keeps its entries
        any = true;
      }
    }
  } else {
    for (i32 k = 2; k <= ecount; ++k)
      for (i32 j = 1; j < k; ++j)
        if (e(1, j) > 0 && lo(j) == lo(k) && hi(j) == hi(k)) {
          e(1, k) = -e(1, k);
          any = true;
          break;
        }
  }
  if (any) XSC_COMPACT_MARKED_EDGES(edges, ecodes, ecount);
}

// How a variant of the correlated build differs from the plain one.
struct Variant {
  bool fast = true;              // the indexes of the faster paths
  const i32* listed = nullptr;   // listed codes (their pinch-outs)
  i32 nlisted = 0;
  bool listed_pinch = false;     // pinch-outs with listed codes
  bool align_tops = false;       // boundaries compared by depth below the top
  bool simple_listed = false;    // the fallback simple build with listed codes
};

i32 build_correlated(const i32* in_attr, const f64* bpts, const i32* btab, i32 nb, const i32* ids,
                     i32 k, i32* attr, f64* pts, i32& npoints, i32& total, i32 pcap, i32* stab,
                     i32& nsb, i32 bcap, i32* groups, i32* edges, i32* ecodes, i32& ecount,
                     i32 ecap, i32 mode, f64* tops, i32* codes, const Variant& v) {
  bool fast = v.fast;
  const Vec<const i32> id(ids, nonneg(k));
  bool positive = false;
  for (i32 j = 1; j <= k; ++j) positive = positive || id(j) > 0;
  if (!positive && v.simple_listed)
    return XSC_BUILD_SIMPLE_M12(in_attr, bpts, btab, nb, ids, k, attr, pts, npoints, total, pcap,
                                stab, nsb, bcap, edges, ecount, ecap, mode, tops, codes, v.listed,
                                v.nlisted);
  if (!positive)
    return XSC_BUILD_SIMPLE(in_attr, bpts, btab, nb, ids, k, attr, pts, npoints, total, pcap, stab,
                            nsb, bcap, edges, ecount, ecap, mode, tops, codes);
  // Which list entries name a borehole (the others place nothing), and the
  // input the slots and the group lists can take.
  const Mat<const i32> bt(btab, 3, nonneg(nb));
  KeyGroups known;
  if (!known.build(nonneg(nb), [&](i64 i) { return i64{bt(1, i)}; })) fast = false;
  auto row_of = [&](i32 j) {
    const i32 v = entry_id(id(j));
    if (v == 0) return 0;
    if (fast) {
      const i32 g = known.find(v);
      return g == 0 ? 0 : known.member(known.first(g));
    }
    i32 r = 0;
    XSC_FIND_ID(btab, nb, v, r);
    return r;
  };
  // A group runs from a list position to the next position j >= 2 whose
  // entry is 0 or negative (or the last); list positions become group rows
  // through the count of the entries placed up to them, so that an entry
  // naming no borehole shifts nothing.
  i32 placed = 0, group_start = 0;
  for (i32 j = 1; j <= k; ++j) {
    const i32 r = row_of(j);
    if (r != 0) {
      ++placed;
      if (bt(3, r) - bt(2, r) + 1 > kSlotsPerBorehole) return 5;
    }
    if (j == 1) group_start = std::max(placed, 1);
    if (j >= 2 && (j == k || id(j) <= 0)) {
      if (placed - group_start + 1 > kGroupRows) return 5;
      group_start = std::max(placed, 1);
    }
  }
  f64 f = 1.0;
  i32 nrows = 0, status = 0;
  XSC_PLACE_SLOTTED(in_attr, bpts, btab, nb, ids, k, f, attr, pts, npoints, pcap,
                    kSlotsPerBorehole, groups, nrows, bcap, status);
  if (status != 0) return status;
  total = npoints;
  ecount = 0;
  if (nrows == 0) {
    nsb = 0;  // no listed id in the table: an empty section
    return 0;
  }
  bool incomplete = false;
  const Mat<i32> g(groups, 4, nonneg(bcap));
  const Mat<f64> pt(pts, 2, nonneg(pcap));
  if (nrows >= 2) {
    f64 gaps = 0.0;
    for (i32 r = 1; r <= nrows - 1; ++r) gaps += pt(1, g(2, r + 1)) - pt(1, g(2, r));
    const f64 pinch = kPinchFraction * (gaps / (nrows - 1));
    XSC_SCALE_FACTOR(pts, groups, 4, nrows, f);
    XSC_SCALE_Y(pts, npoints, f);
    if (v.align_tops) {
      // The tops wait in the first entries of the tops output.
      XSC_GATHER_BY_COLUMN(pts, groups, 4, nrows, tops);
      XSC_SHIFT_GROUP_POINTS(pts, groups, 4, nrows, tops, kSlotsPerBorehole);
    }
    {
      // The cells of the pass-through search over the rows' stations.
      Scratch<f64> stations;
      detail::MidpointCells cells;
      bool with_cells = false;
      if (fast && stations.reserve(nrows)) {
        for (i32 r = 1; r <= nrows; ++r) stations[r - 1] = pt(1, g(2, r));
        with_cells = cells.build(stations.data(), nrows,
                                 static_cast<i32>(std::min<i64>(ecap, 16 * i64{pcap} + 4096)));
      }
      // One index of the edges by their points for every pinch-out stage.
      detail::EdgeIncidence pinch_index;
      const bool with_index =
          fast && mode == 2 &&
          pinch_index.build(edges, 0, static_cast<i32>(std::min<i64>(ecap, 16 * i64{pcap} + 4096)),
                            pcap);
      Correlation c{edges, ecodes, ecount, ecap, pts, with_cells ? &cells : nullptr, fast,
                    with_index ? &pinch_index : nullptr};
      c.listed = v.listed;
      c.nlisted = v.nlisted;
      c.listed_pinch = v.listed_pinch;
      c.tops = v.align_tops ? tops : nullptr;
      i32 placed_rows = 0, start = 1;
      for (i32 j = 1; j <= k; ++j) {
        if (row_of(j) != 0) ++placed_rows;
        if (j == 1) start = std::max(placed_rows, 1);
        if (j < 2 || !(j == k || id(j) <= 0)) continue;
        const i32 end = std::max(placed_rows, 1);
        pair_correlate(attr, pts, npoints, total, pcap, groups, nrows, start, end,
                       kSlotsPerBorehole, c, mode, status, pinch, incomplete);
        if (status != 0) {
          if (v.align_tops) raise_groups(pts, groups, nrows, tops);
          XSC_SCALE_Y(pts, npoints, 1.0 / f);
          return 3;
        }
        start = end;
      }
    }
    if (fast)
      XSC_SNAP_ENDPOINTS(pts, edges, ecount, kEqTol);
    else
      XSC_SNAP_ENDPOINTS_plain(pts, edges, ecount, kEqTol);
  }
  if (fast)
    XSC_COMPACT_SLOTS(attr, pts, npoints, total, pcap, groups, nrows, stab, nsb, edges, ecount,
                      kSlotsPerBorehole, status);
  else
    XSC_COMPACT_SLOTS_plain(attr, pts, npoints, total, pcap, groups, nrows, stab, nsb, edges,
                            ecount, kSlotsPerBorehole, status);
  if (status != 0) {
    // The slots stay as they were left; the elevations come back.
    if (v.align_tops && nrows >= 2) raise_groups(pts, groups, nrows, tops);
    XSC_SCALE_Y(pts, std::max(npoints, total), 1.0 / f);
    return 1;
  }
  const Mat<i32> e(edges, 2, nonneg(ecap));
  if (fast) {
    XSC_DROP_ORPHAN_POINTS(pts, npoints, total, edges, ecount);
    for (i32 j = 1; j <= ecount; ++j) e(1, j) = mag(e(1, j)), e(2, j) = mag(e(2, j));
    drop_repeated_edges(edges, ecodes, ecount, true);
    XSC_DROP_ORPHAN_POINTS(pts, npoints, total, edges, ecount);
    XSC_DROP_DANGLING(pts, npoints, total, edges, ecodes, ecount);
  } else {
    XSC_DROP_ORPHAN_POINTS_plain(pts, npoints, total, edges, ecount);
    for (i32 j = 1; j <= ecount; ++j) e(1, j) = mag(e(1, j)), e(2, j) = mag(e(2, j));
    drop_repeated_edges(edges, ecodes, ecount, false);
    XSC_DROP_ORPHAN_POINTS_plain(pts, npoints, total, edges, ecount);
    XSC_DROP_DANGLING_plain(pts, npoints, total, edges, ecodes, ecount);
  }
  if (mode == 2 && nsb >= 2 && !boundaries_on_edges(stab, nsb, total, edges, ecount))
    incomplete = true;
  if (v.align_tops && nrows >= 2) {
    if (fast)
      XSC_REMAP_INTERVAL(pts, total, stab, nsb, tops);
    else
      XSC_REMAP_INTERVAL_plain(pts, total, stab, nsb, tops);
  }
  XSC_SCALE_Y(pts, total, 1.0 / f);
  XSC_GATHER_POINTS(pts, stab, nsb, tops);
  i32 written = 0;
  XSC_GATHER_CODES(attr, total, stab, nsb, codes, written);
  return incomplete ? 4 : 0;
}

}  // namespace

i32 XSC_BUILD_CORRELATED(const i32* in_attr, const f64* bpts, const i32* btab, i32 nb,
                         const i32* ids, i32 k, i32* attr, f64* pts, i32& npoints, i32& total,
                         i32 pcap, i32* stab, i32& nsb, i32 bcap, i32* groups, i32* edges,
                         i32* ecodes, i32& ecount, i32 ecap, i32 mode, f64* tops, i32* codes) {
  return build_correlated(in_attr, bpts, btab, nb, ids, k, attr, pts, npoints, total, pcap, stab,
                          nsb, bcap, groups, edges, ecodes, ecount, ecap, mode, tops, codes,
                          Variant{});
}

i32 XSC_BUILD_CORRELATED_plain(const i32* in_attr, const f64* bpts, const i32* btab, i32 nb,
                               const i32* ids, i32 k, i32* attr, f64* pts, i32& npoints,
                               i32& total, i32 pcap, i32* stab, i32& nsb, i32 bcap, i32* groups,
                               i32* edges, i32* ecodes, i32& ecount, i32 ecap, i32 mode, f64* tops,
                               i32* codes) {
  Variant v;
  v.fast = false;
  return build_correlated(in_attr, bpts, btab, nb, ids, k, attr, pts, npoints, total, pcap, stab,
                          nsb, bcap, groups, edges, ecodes, ecount, ecap, mode, tops, codes, v);
}

i32 XSC_BUILD_CORR_M12(const i32* in_attr, const f64* bpts, const i32* btab, i32 nb,
                       const i32* ids, i32 k, i32* attr, f64* pts, i32& npoints, i32& total,
                       i32 pcap, i32* stab, i32& nsb, i32 bcap, i32* groups, i32* edges,
                       i32* ecodes, i32& ecount, i32 ecap, i32 mode, f64* tops, i32* codes,
                       const i32* listed, i32 nlisted) {
  Variant v;
  v.listed = listed;
  v.nlisted = nlisted;
  v.listed_pinch = true;
  v.simple_listed = true;
  return build_correlated(in_attr, bpts, btab, nb, ids, k, attr, pts, npoints, total, pcap, stab,
                          nsb, bcap, groups, edges, ecodes, ecount, ecap, mode, tops, codes, v);
}

i32 XSC_BUILD_CORR_M34(const i32* in_attr, const f64* bpts, const i32* btab, i32 nb,
                       const i32* ids, i32 k, i32* attr, f64* pts, i32& npoints, i32& total,
                       i32 pcap, i32* stab, i32& nsb, i32 bcap, i32* groups, i32* edges,
                       i32* ecodes, i32& ecount, i32 ecap, i32 mode, f64* tops, i32* codes,
                       const i32* listed, i32 nlisted) {
  Variant v;
  v.listed = listed;
  v.nlisted = nlisted;
  v.listed_pinch = true;
  v.align_tops = true;
  return build_correlated(in_attr, bpts, btab, nb, ids, k, attr, pts, npoints, total, pcap, stab,
                          nsb, bcap, groups, edges, ecodes, ecount, ecap, mode, tops, codes, v);
}

i32 XSC_BUILD_CORR_M34B(const i32* in_attr, const f64* bpts, const i32* btab, i32 nb,
                        const i32* ids, i32 k, i32* attr, f64* pts, i32& npoints, i32& total,
                        i32 pcap, i32* stab, i32& nsb, i32 bcap, i32* groups, i32* edges,
                        i32* ecodes, i32& ecount, i32 ecap, i32 mode, f64* tops, i32* codes) {
  Variant v;
  v.align_tops = true;
  return build_correlated(in_attr, bpts, btab, nb, ids, k, attr, pts, npoints, total, pcap, stab,
                          nsb, bcap, groups, edges, ecodes, ecount, ecap, mode, tops, codes, v);
}

}  // namespace tarvik
