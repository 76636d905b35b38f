// Pinch-outs with listed codes: the listed test and the tidy step.
#include "sections/correlate/listed.hpp"

#include "sections/trace/loops.hpp"

namespace tarvik {

namespace {

// A negative count gives a view of size zero, in step with the 1-based loops below, which then do
// not run.
i32 nonneg(i32 n) { return n < 0 ? 0 : n; }
i32 mag(i32 v) { return v < 0 ? -v : v; }

}  // namespace

void XSC_IN_LIST(i32 value, const i32* list, i32 count, i32& found) {
  const Vec<const i32> l(list, nonneg(count));
  found = 0;
  for (i32 i = 1; i <= count; ++i)
    if (l(i) == value) {
      found = 1;
      return;
    }
}

// Reports the smallest column whose second entry equals value; row stays 0 when there is none or
// count is not positive.
void XSC_FIND_COL2(i32 value, const i32* pairs, i32 count, i32& row) {
  const Mat<const i32> p(pairs, 2, nonneg(count));
  row = 0;
  for (i32 i = 1; i <= count; ++i)
    if (p(2, i) == value) {
      row = i;
      return;
    }
}

i32 XSC_PINCH_LISTED_AT(const i32* attr, i32 first, i32 last, i32 code, i32 bp,
                        const i32* listed, i32 count) {
  if (count == 0 || bp > last) return 0;
  i32 in = 0;
  XSC_IN_LIST(code, listed, count, in);
  if (in == 0) return 0;
  // With bp before first the loop does not run and the listed code alone gives 1. Otherwise a
  // single unlisted layer between first and bp ends the run.
  for (i32 p = first; p <= bp; ++p) {
    i32 f4 = 0, above = 0, below = 0;
    XSC_DECODE_ATTR(attr, p, f4, above, below);
    XSC_IN_LIST(below, listed, count, in);
    if (in == 0) return 0;
  }
  return 1;
}

// An edge counts as removed when its second entry is 0 or negative. The last edge fills the hole,
// so neither order nor edge numbers survive: numbers taken before the call are stale after it.
void XSC_COMPACT_EDGES(i32* edges, i32& ecount) {
  const Mat<i32> e(edges, 2, nonneg(ecount));
  // The inner loop tests the same place again because the edge moved in may be marked too. With 4
  // edges, 2 and 4 marked: edge 4 lands in place 2, then edge 3 replaces it, and ecount ends at 2.
  for (i32 i = 1; i <= ecount; ++i)
    while (i <= ecount && e(2, i) <= 0) {
      e(1, i) = e(1, ecount);
      e(2, i) = e(2, ecount);
      --ecount;
    }
}

void XSC_EDGES_BETWEEN(const f64* pts, const i32* stab, i32 left, i32 right, const i32* edges,
                       i32 ecount, i32* local, i32* global, i32& nlocal, i32 lcap, i32& flag) {
  const Mat<const f64> pt(pts, 2, kUnknownCount);
  const Mat<const i32> st(stab, 3, kUnknownCount), e(edges, 2, nonneg(ecount));
  const Mat<i32> l(local, 2, nonneg(lcap));
  const Vec<i32> g(global, nonneg(lcap));
  const f64 x1 = pt(1, st(2, left)), x2 = pt(1, st(2, right));
  const f64 lo = x1 < x2 ? x1 : x2, hi = x1 < x2 ? x2 : x1;
  nlocal = 0;
  flag = 0;
  for (i32 k = 1; k <= ecount; ++k) {
    const f64 h = (pt(1, mag(e(1, k))) + pt(1, mag(e(2, k)))) * 0.5;
    // Strict bounds drop edges running along a borehole: with stations 0 and 10, an edge with both
    // ends at 0 has its midpoint at 0 and is skipped.
    if (!(lo < h && h < hi)) continue;
    if (nlocal >= lcap) {
      flag = 1;
      return;
    }
    ++nlocal;
    l(1, nlocal) = e(1, k);
    l(2, nlocal) = e(2, k);
    g(nlocal) = k;
  }
}

void XSC_TRACE_LOCAL(const i32* attr, const f64* pts, const i32* tab2, i32 nrows, i32* local,
                     i32& nlocal, i32 lcap, i32* list, i32& lcount, i32 listcap, i32* table,
                     i32& nloops, i32 tcap, i32& status) {
  (void)attr;
  const Mat<i32> l(local, 2, nonneg(lcap));
  const Mat<const i32> t2(tab2, 3, nonneg(nrows));
  lcount = 0;
  nloops = 0;
  CTR_ORIENT_SEGS(pts, local, nlocal);
  CTR_PREPARE_SEGS(pts, local, nlocal, lcap, status);
  if (status != 0) {
    status = 1;
    return;
  }
  // Every point of the two boreholes is an end of some edge, and every edge
  // end an end of another edge (the points of the boreholes before them
  // are no business of this pair's edges).
  bool closed = CTR_ALL_POINTS_USED(tab2, 0, local, nlocal) == 1;
  for (i32 r = 1; r <= nrows && closed; ++r)
    for (i32 p = t2(2, r); p <= t2(3, r) && closed; ++p) {
      bool used = false;
      for (i32 k = 1; k <= nlocal && !used; ++k) used = l(1, k) == p || l(2, k) == p;
      closed = used;
    }
  if (!closed) {
    status = 1;
    return;
  }
  CTR_TRACE_LOOPS(pts, local, nlocal, list, lcount, listcap, table, nloops, tcap, status);
  // The tracer's -1 becomes 0 and its other values move up by one (1 to 2, 2 to 3), which keeps 1
  // for the loose ends found above.
  status = status == -1 ? 0 : status + 1;
  if (lcount > 0) --lcount;
  // Clears the signs left by orienting and tracing, so that a negative second entry can afterwards
  // serve as the caller's removal mark. The early returns above skip this.
  for (i32 k = 1; k <= nlocal; ++k) {
    l(1, k) = mag(l(1, k));
    l(2, k) = mag(l(2, k));
  }
}

void XSC_PINCH_TIDY_PAIR(const i32* attr, const f64* pts, const i32* stab, i32 left, i32 right,
                         i32* edges, i32& ecount, i32* local, i32* global, i32 lcap, i32* list,
                         i32 listcap, i32* table, i32 tcap, i32& status) {
  status = 0;
  i32 nlocal = 0, flag = 0;
  XSC_EDGES_BETWEEN(pts, stab, left, right, edges, ecount, local, global, nlocal, lcap, flag);
  if (flag != 0) {
    status = 2;
    return;
  }
  const Mat<const i32> st(stab, 3, kUnknownCount);
  // Copies the two rows side by side, so the trace sees them as rows 1 and 2 wherever they stand
  // in stab.
  const i32 tab2[6] = {st(1, left), st(2, left), st(3, left), st(1, right), st(2, right),
                       st(3, right)};
  // Taken before the trace, which can change nlocal: only these first edges have a number in
  // global, so only they may be written back.
  const i32 own = nlocal;
  i32 lcount = 0, nloops = 0;
  XSC_TRACE_LOCAL(attr, pts, tab2, 2, local, nlocal, lcap, list, lcount, listcap, table, nloops,
                  tcap, status);
  if (status != 0) return;
  for (i32 r = 1; r <= nloops; ++r) CTR_CLASSIFY_LOOP(attr, pts, tab2, 2, list, table, r);
  i32 count = 0;
  CTR_COUNT_EQUAL_SIDES(list, table, nloops, local, own, count);
  if (count == 0) return;
  const Mat<const i32> l(local, 2, nonneg(lcap));
  const Vec<const i32> g(global, nonneg(lcap));
  const Mat<i32> e(edges, 2, nonneg(ecount));
  // Marks every edge first and compacts once afterwards, since compacting moves edges and would
  // make the numbers in global point at others. The mark relies on the section's second entries
  // being positive beforehand.
  for (i32 k = 1; k <= own; ++k)
    if (l(2, k) < 0) e(2, g(k)) = -e(2, g(k));
  XSC_COMPACT_EDGES(edges, ecount);
}

}  // namespace tarvik
