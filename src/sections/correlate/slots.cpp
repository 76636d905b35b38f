// The segment stage of the correlated section: the slots become columns,
// and edges with a loose end are removed.
#include <algorithm>
#include <cmath>

#include "base/scratch.hpp"
#include "planar/planar.hpp"
#include "sections/correlate/correlated.hpp"
#include "sections/correlate/edge_incidence.hpp"

namespace tarvik {

namespace {

constexpr f64 kEqTol = f32(0.001f);

i32 nonneg(i32 n) { return n < 0 ? 0 : n; }
i32 mag(i32 v) { return v < 0 ? -v : v; }

// The first pass-through slot of a row: the slot after the real bottom, or
// the real bottom's own slot when a pass-through point took it (it no longer
// holds the bottom's elevation). Left where it is, such a point would keep a
// number that the compaction gives to another point.
i32 first_pass_slot(const Mat<f64>& pt, const Mat<i32>& a, i32 copy) {
  const i32 bottom = a(5, copy);
  return std::fabs(pt(2, bottom) - pt(2, copy)) < kEqTol ? bottom + 1 : bottom;
}

// Each row's column compacted from its first slot on: its points above the
// real bottom, then the bottom's copy from the last slot; replace(from, to)
// renumbers the edges' entries of each point moved (the real bottom's slot
// only while it holds the bottom's elevation). The section borehole table
// gets the columns; field 4 of the group rows the running count of the slots
// left behind.
template <class Replace>
void compact_columns(i32* attr, f64* pts, i32* groups, i32 nrows, i32* stab, i32 slots,
                     Replace replace) {
  const Mat<f64> pt(pts, 2, kUnknownCount);
  const Mat<i32> a(attr, 5, kUnknownCount), g(groups, 4, nonneg(nrows)), st(stab, 3, nonneg(nrows));
  i32 c = 0;
  i32 left_behind = 0;
  for (i32 i = 1; i <= nrows; ++i) {
    const i32 fi = g(2, i), bi = g(3, i), copy = slots * i;
    const i32 shift = c + 1 - fi;
    const i32 first = c + 1;
    for (i32 p = fi; p <= bi - 1; ++p) {
      ++c;
      pt(1, c) = pt(1, p);
      pt(2, c) = pt(2, p);
      for (i32 f = 1; f <= 5; ++f) a(f, c) = a(f, p);
      replace(p, p + shift);
    }
    const bool bottom_kept = std::fabs(pt(2, copy) - pt(2, bi)) < kEqTol;
    ++c;
    pt(1, c) = pt(1, copy);
    pt(2, c) = pt(2, copy);
    for (i32 f = 1; f <= 5; ++f) a(f, c) = a(f, copy);
    if (bottom_kept) replace(bi, bi + shift);
    st(1, i) = g(1, i);
    st(2, i) = first;
    st(3, i) = c;
    left_behind += slots * i - (c - first + 1);
    g(4, i) = left_behind;
  }
}

}  // namespace

void XSC_COMPACT_SLOTS_plain(i32* attr, f64* pts, i32& npoints, i32& total, i32 pcap,
                             i32* groups, i32 nrows, i32* stab, i32& nsb, i32* edges, i32 ecount,
                             i32 slots, i32& status) {
  const Mat<f64> pt(pts, 2, nonneg(pcap));
  const Mat<i32> a(attr, 5, nonneg(pcap)), g(groups, 4, nonneg(nrows)), st(stab, 3, nonneg(nrows));
  const Mat<i32> e(edges, 2, nonneg(ecount));
  status = 0;
  auto replace = [&](i32 from, i32 to) {
    for (i32 k = 1; k <= ecount; ++k)
      for (i32 r = 1; r <= 2; ++r)
        if (e(r, k) == from) e(r, k) = to;
  };
  i32 t = total;
  for (i32 j = 1; j <= nrows; ++j) {
    for (i32 p = first_pass_slot(pt, a, slots * j); p <= g(4, j); ++p) {
      if (t >= pcap) {
        status = 1;
        return;
      }
      ++t;
      pt(1, t) = pt(1, p);
      pt(2, t) = pt(2, p);
      replace(p, t);
    }
  }
  compact_columns(attr, pts, groups, nrows, stab, slots, [&](i32 from, i32 to) { replace(from, to); });
  nsb = nrows;
  const i32 last = st(3, nrows);
  i32 at = last;
  for (i32 p = slots * nrows + 1; p <= t; ++p) {
    ++at;
    pt(1, at) = pt(1, p);
    pt(2, at) = pt(2, p);
    replace(p, at);
  }
  npoints = last;
  total = last;
  for (i32 k = 1; k <= ecount; ++k) total = std::max({total, e(1, k), e(2, k)});
}

void XSC_COMPACT_SLOTS(i32* attr, f64* pts, i32& npoints, i32& total, i32 pcap, i32* groups,
                       i32 nrows, i32* stab, i32& nsb, i32* edges, i32 ecount, i32 slots,
                       i32& status) {
  const Mat<f64> pt(pts, 2, nonneg(pcap));
  const Mat<i32> a(attr, 5, nonneg(pcap)), g(groups, 4, nonneg(nrows)), st(stab, 3, nonneg(nrows));
  const Mat<i32> e(edges, 2, nonneg(ecount));
  // The final number of every point an edge names: the renumberings of the
  // three steps touch disjoint ranges and none of them meets a number
  // another step gives, so one map applied once gives what three rounds of
  // replacements give.
  Scratch<i32> to(i64{pcap} + 1);
  if (nrows < 1 || total < slots * nrows || !to.ok())
    return XSC_COMPACT_SLOTS_plain(attr, pts, npoints, total, pcap, groups, nrows, stab, nsb, edges,
                                   ecount, slots, status);
  status = 0;
  const i32 t0 = total;
  for (i32 v = 0; v <= t0; ++v) to[v] = v;
  i32 t = t0;
  for (i32 j = 1; j <= nrows; ++j) {
    for (i32 p = first_pass_slot(pt, a, slots * j); p <= g(4, j); ++p) {
      if (t >= pcap) {
        // The moves made so far reach the edges, as they do step by step.
        for (i32 k = 1; k <= ecount; ++k)
          for (i32 r = 1; r <= 2; ++r)
            if (e(r, k) >= 1 && e(r, k) <= t0) e(r, k) = to[e(r, k)];
        status = 1;
        return;
      }
      ++t;
      pt(1, t) = pt(1, p);
      pt(2, t) = pt(2, p);
      to[p] = t;
    }
  }
  compact_columns(attr, pts, groups, nrows, stab, slots, [&](i32 from, i32 dest) {
    if (to[from] == from) to[from] = dest;
  });
  nsb = nrows;
  const i32 last = st(3, nrows);
  i32 at = last;
  for (i32 p = slots * nrows + 1; p <= t; ++p) {
    ++at;
    pt(1, at) = pt(1, p);
    pt(2, at) = pt(2, p);
    to[p] = at;
  }
  // Moved slots were sent beyond the slots; follow them to their last place.
  for (i32 v = 1; v <= slots * nrows; ++v)
    if (to[v] > slots * nrows) to[v] = to[to[v]];
  npoints = last;
  total = last;
  for (i32 k = 1; k <= ecount; ++k)
    for (i32 r = 1; r <= 2; ++r) {
      const i32 v = e(r, k);
      if (v >= 1 && v <= t) e(r, k) = to[v];
      total = std::max(total, e(r, k));
    }
}

}  // namespace tarvik

namespace tarvik {

namespace {

// Stations of the points the edges use, and the degree of a point: 11 at
// the least station, 12 at the greatest (within 0.001), else the number of
// edges that use it. An end of degree below 2 dangles.
struct Extent {
  f64 lo = kEmptyMin, hi = kEmptyMax;
  i32 degree_of(f64 x, i32 uses) const {
    if (PLN_EQ_TOL(x, lo, kEqTol) == 1) return 11;
    if (PLN_EQ_TOL(x, hi, kEqTol) == 1) return 12;
    return uses;
  }
};

Extent edge_extent(const Mat<f64>& pt, const Mat<i32>& e, i32 ecount) {
  Extent x;
  for (i32 k = 1; k <= ecount; ++k)
    for (i32 r = 1; r <= 2; ++r)
      if (e(r, k) > 0) {
        x.lo = std::min(x.lo, pt(1, e(r, k)));
        x.hi = std::max(x.hi, pt(1, e(r, k)));
      }
  return x;
}

// Removes edge k (the last edge and its codes fill its place).
void remove_edge(const Mat<i32>& e, const Mat<i32>& code, i32& ecount, i32 k) {
  for (i32 r = 1; r <= 2; ++r) {
    e(r, k) = e(r, ecount);
    code(r, k) = code(r, ecount);
  }
  --ecount;
}

}  // namespace

void XSC_DROP_DANGLING_plain(f64* pts, i32 npoints, i32& total, i32* edges, i32* ecodes,
                             i32& ecount) {
  const Mat<f64> pt(pts, 2, kUnknownCount);
  const Mat<i32> e(edges, 2, nonneg(ecount)), code(ecodes, 2, nonneg(ecount));
  const Extent x = edge_extent(pt, e, ecount);
  auto uses = [&](i32 p) {
    i32 n = 0;
    for (i32 k = 1; k <= ecount; ++k) n += (e(1, k) == p || e(2, k) == p) ? 1 : 0;
    return n;
  };
  auto dangles = [&](i32 p) { return x.degree_of(pt(1, mag(p)), uses(p)) < 2; };
  const i32 rounds = ecount;
  for (i32 round = 1; round <= rounds; ++round) {
    i32 k = 0;
    bool d1 = false, d2 = false;
    for (i32 j = 1; j <= ecount && k == 0; ++j) {
      d1 = dangles(e(1, j));
      d2 = dangles(e(2, j));
      if (d1 || d2) k = j;
    }
    if (k == 0) return;
    const i32 p = e(1, k);
    i32 q = e(2, k);
    remove_edge(e, code, ecount, k);
    auto drop_point = [&](i32 v) {
      if (!(v > npoints && v <= total)) return;
      const i32 t = total;
      pt(1, v) = pt(1, t);
      pt(2, v) = pt(2, t);
      for (i32 j = 1; j <= ecount; ++j) {
        if (e(1, j) == t)
          e(1, j) = v;
        else if (e(2, j) == t)
          e(2, j) = v;
      }
      --total;
      // The second end, when it was the last point, now has v's number.
      if (q == t) q = v;
    };
    // The first end, then the second (renamed when it was the last point);
    // an edge from a point to itself has one end to drop.
    const bool one_end = p == q;
    if (d1) drop_point(p);
    if (d2 && !one_end) drop_point(q);
  }
}

void XSC_DROP_DANGLING(f64* pts, i32 npoints, i32& total, i32* edges, i32* ecodes, i32& ecount) {
  const Mat<f64> pt(pts, 2, kUnknownCount);
  const Mat<i32> e(edges, 2, nonneg(ecount)), code(ecodes, 2, nonneg(ecount));
  i32 most = total;
  bool unmarked = true;
  for (i32 k = 1; k <= ecount; ++k) {
    most = std::max({most, e(1, k), e(2, k)});
    unmarked = unmarked && e(1, k) >= 1 && e(2, k) >= 1;
  }
  // The uses of each point, the edges at each point, and a heap of edge
  // positions that may dangle: the first dangling edge is the least position
  // in the heap whose edge dangles now. An edge starts to dangle only when a
  // use of one of its ends goes, so each round pushes at most three.
  Scratch<i32> uses, heap, at;
  detail::EdgeIncidence idx;
  const i64 heap_cap = 4 * i64{ecount} + 8;
  if (!unmarked || ecount < 1 || !uses.reserve(i64{most} + 1) || !heap.reserve(heap_cap) ||
      !at.reserve(2 * i64{ecount} + 2) || !idx.build(edges, ecount, ecount, most))
    return XSC_DROP_DANGLING_plain(pts, npoints, total, edges, ecodes, ecount);
  const Extent x = edge_extent(pt, e, ecount);
  for (i32 p = 0; p <= most; ++p) uses[p] = 0;
  for (i32 k = 1; k <= ecount; ++k) {
    ++uses[e(1, k)];
    if (e(2, k) != e(1, k)) ++uses[e(2, k)];
  }
  auto dangles = [&](i32 p) { return x.degree_of(pt(1, p), uses[p]) < 2; };
  auto edge_dangles = [&](i32 k) { return dangles(e(1, k)) || dangles(e(2, k)); };
  i64 nheap = 0;
  auto push = [&](i32 k) {
    heap[nheap++] = -k;  // the heap keeps its greatest entry first
    std::push_heap(heap.data(), heap.data() + nheap);
  };
  for (i32 k = 1; k <= ecount; ++k)
    if (edge_dangles(k)) push(k);
  // The edges at p (each once, in no order) into `at`; their number.
  auto edges_at = [&](i32 p) {
    i32 m = 0;
    idx.for_each(p, [&](i32 j) { at[m++] = j; });
    std::sort(at.data(), at.data() + m);
    return static_cast<i32>(std::unique(at.data(), at.data() + m) - at.data());
  };
  // After a use of p went: the edge left at p may dangle now.
  auto lost_use = [&](i32 p) {
    if (uses[p] != 1 || !dangles(p)) return;
    const i32 m = edges_at(p);
    for (i32 i = 0; i < m; ++i) push(at[i]);
  };
  while (true) {
    i32 k = 0;
    while (nheap > 0 && k == 0) {
      std::pop_heap(heap.data(), heap.data() + nheap);
      const i32 c = -heap[--nheap];
      if (c <= ecount && edge_dangles(c)) k = c;
    }
    if (k == 0) return;
    const i32 p = e(1, k);
    i32 q = e(2, k);
    const bool d1 = dangles(p), d2 = dangles(q);
    // Edge k goes; the last edge takes its place.
    const i32 last = ecount;
    idx.remove(k, p, q);
    --uses[p];
    if (q != p) --uses[q];
    if (last != k) {
      const i32 a = e(1, last), b = e(2, last);
      idx.remove(last, a, b);
      remove_edge(e, code, ecount, k);
      idx.add(k, a, b);
      if (edge_dangles(k)) push(k);
    } else {
      --ecount;
    }
    lost_use(p);
    lost_use(q);
    auto drop_point = [&](i32 v) {
      if (!(v > npoints && v <= total)) return;
      const i32 t = total;
      pt(1, v) = pt(1, t);
      pt(2, v) = pt(2, t);
      // In every edge the first entry naming t, else the second, takes v
      // (by a scan when the index could not follow the last change).
      auto rename = [&](i32 j) {
        const i32 r = e(1, j) == t ? 1 : e(2, j) == t ? 2 : 0;
        if (r == 0) return;
        e(r, j) = v;
        idx.move_end(j, t, v);
      };
      if (idx.active()) {
        const i32 m = edges_at(t);
        for (i32 i = 0; i < m; ++i) rename(at[i]);
      } else {
        for (i32 j = 1; j <= ecount; ++j) rename(j);
      }
      uses[v] = uses[t];
      --total;
      if (q == t) q = v;
    };
    const bool one_end = p == q;
    if (d1) drop_point(p);
    if (d2 && !one_end) drop_point(q);
    if (!idx.active() || nheap + 4 > heap_cap) break;
  }
  // The index could not follow: the scans finish the work from here.
  XSC_DROP_DANGLING_plain(pts, npoints, total, edges, ecodes, ecount);
}

}  // namespace tarvik
