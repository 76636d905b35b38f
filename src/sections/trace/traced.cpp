// Traced section builds: a correlated build, then the network traced into
// coded loops; loops no borehole interval codes are merged into a neighbour
// until the network stops shrinking (XSC_BUILD_TRACED), or the loops and
// edges of listed layers are marked (XSC_BUILD_TRACED_EX).
#include "sections/trace/traced.hpp"

#include <algorithm>
#include <cmath>

#include "base/key_groups.hpp"
#include "planar/planar.hpp"
#include "sections/correlate/correlated.hpp"
#include "sections/correlate/listed.hpp"
#include "sections/correlate/records.hpp"
#include "sections/correlate/simple.hpp"
#include "sections/trace/loops.hpp"
#include "sections/trace/network.hpp"

namespace tarvik {

namespace {

constexpr f64 kTraceTol = f32(0.001f);

i32 nonneg(i32 n) { return n < 0 ? 0 : n; }
i32 mag(i32 v) { return v < 0 ? -v : v; }

// Room of the loop list: each face of e edges (the closing edges of the
// sides included) takes its walk, one repeated point and one 0; the faces
// walk every edge at most twice and there are no more faces than edges.
i64 loop_list_room(i32 ecap) { return 4 * i64{ecap}; }

// Writes the end row (0, 0, 0) of a loop table when there is room for it.
void end_loop_table(i32* table, i32 nloops, i32 tcap) {
  if (nloops >= tcap) return;
  const Mat<i32> t(table, 3, nonneg(tcap));
  t(1, nloops + 1) = 0;
  t(2, nloops + 1) = 0;
  t(3, nloops + 1) = 0;
}

// XSC_DROP_ORPHAN_POINTS that renames the moved points in the loop list as
// well (the loops were traced before the points moved).
void drop_orphans(f64* pts, i32 n, i32& total, i32* edges, i32 ecount, i32* list, i32 lcount) {
  const Mat<i32> e(edges, 2, nonneg(ecount));
  const Vec<i32> l(list, nonneg(lcount));
  const Mat<f64> pt(pts, 2, kUnknownCount);
  Scratch<i32> to(i64{total} + 1);
  Scratch<i8> used(i64{total} + 1);
  if (!to.ok() || !used.ok() || total < 0) {
    XSC_DROP_ORPHAN_POINTS(pts, n, total, edges, ecount);
    return;
  }
  for (i32 p = 0; p <= total; ++p) {
    to[p] = p;
    used[p] = 0;
  }
  for (i32 k = 1; k <= ecount; ++k)
    for (i32 r = 1; r <= 2; ++r)
      if (mag(e(r, k)) <= total) used[mag(e(r, k))] = 1;
  // The moves of XSC_DROP_ORPHAN_POINTS: the last point fills each gap.
  i32 p = n + 1, t = total;
  while (p <= t) {
    if (used[p] != 0) {
      ++p;
      continue;
    }
    pt(1, p) = pt(1, t);
    pt(2, p) = pt(2, t);
    used[p] = used[t];
    to[t] = p;
    --t;
  }
  total = t;
  for (i32 k = 1; k <= ecount; ++k)
    for (i32 r = 1; r <= 2; ++r) {
      const i32 v = e(r, k), a = mag(v);
      if (a <= static_cast<i32>(to.size() - 1)) e(r, k) = v < 0 ? -to[a] : to[a];
    }
  for (i32 i = 1; i <= lcount; ++i) {
    const i32 v = l(i), a = mag(v);
    if (a <= static_cast<i32>(to.size() - 1)) l(i) = v < 0 ? -to[a] : to[a];
  }
}

}  // namespace

void XSC_MERGE_UNCODED_LOOP(const f64* pts, i32* list, const i32* table, i32 nloops, i32* edges,
                            const i32* ecodes, i32& ecount) {
  const Mat<const i32> t(table, 3, nonneg(nloops));
  const Mat<const f64> pt(pts, 2, kUnknownCount);
  const Vec<i32> l(list, kUnknownCount);
  const Mat<i32> e(edges, 2, nonneg(ecount));
  const Vec<const i32> code(ecodes, nonneg(ecount));
  i32 row = 0;
  for (i32 r = 1; r <= nloops && row == 0; ++r)
    if (t(1, r) == 0) row = r;
  if (row == 0) return;
  const i32 first = t(2, row), last = t(3, row);
  // The leftmost point's position and the rightmost point (any station can
  // be the least or the greatest).
  i32 at_min = first, far = l(first);
  f64 lo = HUGE_VAL, hi = -HUGE_VAL;
  for (i32 p = first; p <= last; ++p) {
    const f64 x = pt(1, l(p));
    if (x < lo) {
      lo = x;
      at_min = p;
    }
    if (x > hi) {
      hi = x;
      far = l(p);
    }
  }
  LST_ROTATE_RANGE(list, first, last, at_min);
  // The edges (u, v) as stored, in row order, by a hash of their ends.
  KeyGroups ends;
  const bool hashed = ends.build(ecount, [&](i64 k) {
    return pair_key(e(1, static_cast<i32>(k)), e(2, static_cast<i32>(k)));
  });
  bool have_ref = false;
  i32 ref = 0;
  auto visit = [&](i32 k) {  // false ends the walk
    if (e(1, k) < 0) return true;
    if (!have_ref) {
      have_ref = true;
      ref = code(k);
    }
    if (code(k) != ref) return false;
    e(1, k) = -e(1, k);
    return true;
  };
  bool going = true;
  for (i32 p = first; p <= last - 1 && going && l(p) != far; ++p) {
    const i32 u = l(p), v = l(p + 1);
    if (hashed) {
      const i32 g = ends.find(pair_key(u, v));
      for (i32 m = g == 0 ? 0 : ends.first(g); g != 0 && m < ends.end(g) && going; ++m)
        going = visit(ends.member(m));
    } else {
      for (i32 k = 1; k <= ecount && going; ++k)
        if (e(1, k) == u && e(2, k) == v) going = visit(k);
    }
  }
  LST_PAIRS_COMPACT(edges, ecount);
}

void XSC_CHECK_CONNECTED_plain(const i32* stab, i32 nsb, const i32* edges, i32 ecount,
                               i32& count) {
  const Mat<const i32> st(stab, 3, nonneg(nsb)), e(edges, 2, nonneg(ecount));
  count = 0;
  for (i32 b = 1; b <= nsb - 1; ++b)
    for (i32 p = st(2, b); p <= st(3, b) - 1; ++p) {
      bool found = false;
      for (i32 k = 1; k <= ecount && !found; ++k) found = e(1, k) == p;
      if (!found) ++count;
    }
  for (i32 b = 2; b <= nsb; ++b)
    for (i32 p = st(2, b); p <= st(3, b) - 1; ++p) {
      i32 row = 0;
      XSC_FIND_COL2(p, edges, ecount, row);
      if (row == 0) ++count;
    }
}

void XSC_CHECK_CONNECTED(const i32* stab, i32 nsb, const i32* edges, i32 ecount, i32& count) {
  const Mat<const i32> st(stab, 3, nonneg(nsb)), e(edges, 2, nonneg(ecount));
  const i32 last = nsb > 0 ? st(3, nsb) : 0;
  // Marks of the points that start an edge (1) and end one (2).
  Scratch<i8> has(i64{last} + 1);
  if (!has.ok()) return XSC_CHECK_CONNECTED_plain(stab, nsb, edges, ecount, count);
  for (i32 p = 0; p <= last; ++p) has[p] = 0;
  for (i32 k = 1; k <= ecount; ++k) {
    if (e(1, k) >= 1 && e(1, k) <= last) has[e(1, k)] |= 1;
    if (e(2, k) >= 1 && e(2, k) <= last) has[e(2, k)] |= 2;
  }
  count = 0;
  for (i32 b = 1; b <= nsb - 1; ++b)
    for (i32 p = st(2, b); p <= st(3, b) - 1; ++p) count += (has[p] & 1) == 0 ? 1 : 0;
  for (i32 b = 2; b <= nsb; ++b)
    for (i32 p = st(2, b); p <= st(3, b) - 1; ++p) count += (has[p] & 2) == 0 ? 1 : 0;
}

void XSC_PINCH_RANGE(const i32* attr, const i32* stab, i32 b, const i32* listed, i32 k, i32& s,
                     i32& t) {
  const Mat<const i32> st(stab, 3, kUnknownCount);
  s = st(2, b);
  t = s;
  if (k == 0) return;
  for (i32 p = st(2, b); p <= st(3, b); ++p) {
    i32 f4 = 0, above = 0, below = 0, in = 0;
    XSC_DECODE_ATTR(attr, p, f4, above, below);
    XSC_IN_LIST(below, listed, k, in);
    if (in == 0) {
      t = p;
      return;
    }
  }
}

i32 XSC_MIDPOINTS_IN_LOOP(const f64* pts, i32 s, i32 t, const i32* list, i32 first, i32 last) {
  const Mat<const f64> pt(pts, 2, kUnknownCount);
  for (i32 k = s; k <= t - 1; ++k) {
    const f64 x = (pt(1, k) + pt(1, k + 1)) * 0.5, y = (pt(2, k) + pt(2, k + 1)) * 0.5;
    if (PIP_RING(list, first, last, pts, 2, 1, 2, x, y, kTraceTol) != 0) return 1;
  }
  return 0;
}

void XSC_MARK_PINCHED_LOOPS(const i32* attr, const f64* pts, const i32* stab, i32 nsb,
                            const i32* list, i32* table, i32 nloops, const i32* listed, i32 k) {
  if (k == 0 || nsb == 0) return;
  const Mat<i32> t(table, 3, nonneg(nloops));
  for (i32 b = 1; b <= nsb; ++b) {
    i32 s = 0, u = 0;
    XSC_PINCH_RANGE(attr, stab, b, listed, k, s, u);
    if (u <= s) continue;
    for (i32 j = 1; j <= nloops; ++j) {
      i32 in = 0;
      if (t(1, j) < 0) continue;
      XSC_IN_LIST(t(1, j), listed, k, in);
      if (in == 0) continue;
      if (XSC_MIDPOINTS_IN_LOOP(pts, s, u, list, t(2, j), t(3, j)) == 1) t(1, j) = -t(1, j);
    }
  }
}

void XSC_MARK_PINCHED_EDGES(i32* edges, i32 ecount, const i32* list, const i32* table,
                            i32 nloops) {
  const Mat<i32> e(edges, 2, nonneg(ecount));
  const Mat<const i32> t(table, 3, nonneg(nloops));
  const Vec<const i32> l(list, kUnknownCount);
  auto key = [](i32 a, i32 b) { return a < b ? pair_key(a, b) : pair_key(b, a); };
  // The neighbouring entries of the loops with a negative code, in row order,
  // by a hash of the unordered pair.
  i64 m = 0;
  for (i32 r = 1; r <= nloops; ++r)
    if (t(1, r) < 0) m += std::max(0, t(3, r) - t(2, r));
  Scratch<i32> pos(m + 1);
  KeyGroups pairs;
  i64 n = 0;
  if (pos.ok()) {
    for (i32 r = 1; r <= nloops; ++r)
      if (t(1, r) < 0)
        for (i32 q = t(2, r); q <= t(3, r) - 1; ++q)
          if (l(q) != 0 && l(q + 1) != 0) pos[n++] = q;
  }
  const bool hashed =
      pos.ok() && pairs.build(n, [&](i64 i) { return key(l(pos[i - 1]), l(pos[i - 1] + 1)); });
  for (i32 k = 1; k <= ecount; ++k) {
    const i32 a = e(1, k), b = e(2, k);
    bool found = false;
    if (hashed) {
      found = pairs.find(key(a, b)) != 0;
    } else {
      for (i32 r = 1; r <= nloops && !found; ++r) {
        if (t(1, r) >= 0) continue;
        for (i32 q = t(2, r); q <= t(3, r) - 1 && !found; ++q)
          found = l(q) != 0 && l(q + 1) != 0 &&
                  ((l(q) == a && l(q + 1) == b) || (l(q) == b && l(q + 1) == a));
      }
    }
    if (found) e(1, k) = -e(1, k);
  }
}

i32 XSC_BUILD_TRACED(const i32* in_attr, const f64* bpts, const i32* btab, i32 nb, const i32* ids,
                     i32 m, i32* attr, f64* pts, i32& npoints, i32& total, i32 pcap, i32* stab,
                     i32& nsb, i32 bcap, i32* edges, i32* ecodes, i32& ecount, i32 ecap, i32 mode,
                     f64* tops, i32* codes, i32* list, i32* table) {
  i32 status = 0;
  if (mode == 1 || mode == 2)
    status = XSC_BUILD_CORRELATED(in_attr, bpts, btab, nb, ids, m, attr, pts, npoints, total, pcap,
                                  stab, nsb, bcap, table, edges, ecodes, ecount, ecap, mode, tops,
                                  codes);
  else
    status = XSC_BUILD_CORR_M34B(in_attr, bpts, btab, nb, ids, m, attr, pts, npoints, total, pcap,
                                 stab, nsb, bcap, table, edges, ecodes, ecount, ecap, mode - 2,
                                 tops, codes);
  // A build that is complete but for some pinch-outs or pass-through points
  // (4) is traced all the same and reported at the end.
  const bool incomplete = status == 4;
  if (status != 0 && !incomplete) return status;
  if (mode != 1) {
    const i64 room = loop_list_room(ecap);
    i32 n = ecount, nloops = 0, lcount = 0;
    // Each round removes at least one edge or ends the rounds.
    for (i32 round = 0; round <= ecap; ++round) {
      ecount = n;
      status = XSC_TRACE_NETWORK(attr, pts, stab, nsb, edges, ecount, ecap, list, lcount,
                                 static_cast<i32>(std::min<i64>(room, INT32_MAX)), table, nloops,
                                 ecap);
      if (status != 0) return status;
      CTR_EDGE_CODES(list, table, nloops, edges, n, ecodes);
      const i32 before = n;
      XSC_MERGE_UNCODED_LOOP(pts, list, table, nloops, edges, ecodes, n);
      if (n == before) break;
      // The run of edges deleted may leave the rest of a loop's boundary
      // with the same region on both sides (a lens whose both sides lay
      // against one region): those edges end loose inside the section and
      // go too, so that the next tracing finds every edge between two faces.
      XSC_DROP_DANGLING(pts, npoints, total, edges, ecodes, n);
    }
    ecount = n;
    drop_orphans(pts, npoints, total, edges, ecount, list, lcount);
    end_loop_table(table, nloops, ecap);
  }
  i32 loose = 0;
  XSC_CHECK_CONNECTED(stab, nsb, edges, ecount, loose);
  return loose > 0 ? -1 : incomplete ? 6 : 0;
}

i32 XSC_BUILD_TRACED_EX(const i32* in_attr, const f64* bpts, const i32* btab, i32 nb,
                        const i32* ids, i32 m, i32* attr, f64* pts, i32& npoints, i32& total,
                        i32 pcap, i32* stab, i32& nsb, i32 bcap, i32* edges, i32* ecodes,
                        i32& ecount, i32 ecap, i32 mode, f64* tops, i32* codes, i32* list,
                        i32* table, const i32* listed, i32 k) {
  if (m == 0) {
    nsb = 0;
    ecount = 0;
    npoints = 0;
    total = 0;
    return 0;
  }
  if (m == 1) {
    ecount = 0;
    const i32 status = XSC_PLACE_SIMPLE(in_attr, bpts, btab, nb, ids, m, 1.0, attr, pts, npoints,
                                        pcap, stab, nsb, bcap);
    total = npoints;
    return status;
  }
  i32 status = 0;
  if (mode == 1 || mode == 2)
    status = XSC_BUILD_CORR_M12(in_attr, bpts, btab, nb, ids, m, attr, pts, npoints, total, pcap,
                                stab, nsb, bcap, table, edges, ecodes, ecount, ecap, mode, tops,
                                codes, listed, k);
  else
    status = XSC_BUILD_CORR_M34(in_attr, bpts, btab, nb, ids, m, attr, pts, npoints, total, pcap,
                                stab, nsb, bcap, table, edges, ecodes, ecount, ecap, mode - 2,
                                tops, codes, listed, k);
  const bool incomplete = status == 4;
  if (status != 0 && !incomplete) return status;
  if (mode == 2 || mode == 4) {
    if (nsb <= 0 || total <= 0) return -2;
    const i32 n = ecount;
    i32 lcount = 0, nloops = 0;
    status = XSC_TRACE_NETWORK(
        attr, pts, stab, nsb, edges, ecount, ecap, list, lcount,
        static_cast<i32>(std::min<i64>(loop_list_room(ecap), INT32_MAX)), table, nloops, ecap);
    if (status != 0) return status;
    ecount = n;
    drop_orphans(pts, npoints, total, edges, ecount, list, lcount);
    end_loop_table(table, nloops, ecap);
    i32 loose = 0;
    XSC_CHECK_CONNECTED(stab, nsb, edges, ecount, loose);
    if (loose > 0) return -1;
    XSC_MARK_PINCHED_LOOPS(attr, pts, stab, nsb, list, table, nloops, listed, k);
    XSC_MARK_PINCHED_EDGES(edges, ecount, list, table, nloops);
  }
  if (ecount >= ecap) return 3;
  const Mat<i32> e(edges, 2, nonneg(ecap));
  e(1, ecount + 1) = 0;
  e(2, ecount + 1) = 0;
  return incomplete ? 6 : 0;
}

}  // namespace tarvik
