// Loops of a section by strips: the network cut at cut stations into
// vertical strips, each traced and coded from per-point layer codes on its
// own, the loops of all strips returned together.
#include "sections/trace/strips.hpp"

#include <algorithm>
#include <cmath>

#include "base/scratch.hpp"
#include "planar/planar.hpp"
#include "sections/trace/loops.hpp"

namespace tarvik {

namespace {

constexpr f64 kEqTol = f32(0.001f);
// The tracing works on elevations times 100.
constexpr f64 kStripScale = 100.0;
// Two ends lie on a line within this distance (in the scaled frame).
constexpr f64 kOnLineTol = 1.0;

i32 nonneg(i32 n) { return n < 0 ? 0 : n; }
i32 mag(i32 v) { return v < 0 ? -v : v; }

// Westward step (list(i), list(i + 1)): the first point lies east of the
// second by 0.001 or more.
bool westward(const Mat<const f64>& pt, i32 v, i32 w) { return pt(1, v) - pt(1, w) >= kEqTol; }

// Negates the first entry of every westward step of row r; unmarks with
// mark = false.
void mark_westward(const Mat<const f64>& pt, const Vec<i32>& l, const Mat<const i32>& t, i32 r,
                   bool mark) {
  for (i32 i = t(2, r); i <= t(3, r) - 1; ++i) {
    if (mark) {
      if (l(i) > 0 && l(i + 1) != 0 && westward(pt, l(i), mag(l(i + 1)))) l(i) = -l(i);
    } else {
      l(i) = mag(l(i));
    }
  }
}

}  // namespace

void CTR_POINT_CODES(const i32* codes, i32 p, i32& above, i32& below) {
  const Vec<const i32> c(codes, kUnknownCount);
  const float v = static_cast<float>(c(p));
  above = static_cast<i32>(v / 1000.0f);
  below = static_cast<i32>(v - static_cast<float>(above) * 1000.0f);
}

void CTR_EDGES_IN_STRIP(const f64* pts, const i32* edges, i32 ecount, f64 a, f64 b, i32* work,
                        i32& nwork, i32 wcap, i32& flag) {
  const Mat<const f64> pt(pts, 2, kUnknownCount);
  const Mat<const i32> e(edges, 2, nonneg(ecount));
  const Mat<i32> w(work, 2, nonneg(wcap));
  nwork = 0;
  flag = 0;
  for (i32 k = 1; k <= ecount; ++k) {
    const f64 h = (pt(1, mag(e(1, k))) + pt(1, mag(e(2, k)))) * 0.5;
    if (!(a < h && h < b)) continue;
    if (nwork >= wcap) {
      flag = 1;
      return;
    }
    ++nwork;
    w(1, nwork) = e(1, k);
    w(2, nwork) = e(2, k);
  }
}

void CTR_TRACE_ALL_LOOPS(const f64* pts, i32* edges, i32& ecount, i32 ecap, i32* list, i32& lcount,
                         i32 lcap, i32* table, i32& nloops, i32 tcap, i32& status) {
  lcount = 0;
  nloops = 0;
  CTR_PREPARE_SEGS(pts, edges, ecount, ecap, status);
  if (status == 0) {
    CTR_TRACE_LOOPS(pts, edges, ecount, list, lcount, lcap, table, nloops, tcap, status);
    status = status == -1 ? 0 : status + 1;
  }
  const Mat<i32> e(edges, 2, nonneg(ecap));
  bool open = false;
  for (i32 k = 1; k <= ecount; ++k)
    for (i32 r = 1; r <= 2; ++r) {
      open = open || e(r, k) > 0;
      e(r, k) = mag(e(r, k));
    }
  if (status == 0 && open) status = 1;
}

void CTR_CODE_LOOP_FROM_POINTS(const i32* codes, const f64* pts, const i32* list, i32* table,
                               i32 row) {
  const Mat<i32> t(table, 3, kUnknownCount);
  const Vec<const i32> l(list, kUnknownCount);
  const Mat<const f64> pt(pts, 2, kUnknownCount);
  const i32 first = t(2, row), last = t(3, row);
  const f64 area = RING_AREA_PARTS(pts, 2, 1, 2, list, first, last);
  i32 code = 0;
  if (area != 0.0) {
    const bool cw = area < 0.0;
    for (i32 i = first; i <= last - 1 && code == 0; ++i) {
      const i32 v = mag(l(i)), w = mag(l(i + 1));
      if (v == 0 || w == 0) continue;
      i32 av = 0, bv = 0, aw = 0, bw = 0;
      CTR_POINT_CODES(codes, v, av, bv);
      CTR_POINT_CODES(codes, w, aw, bw);
      if (PLN_EQ_TOL(pt(1, v), pt(1, w), kEqTol) == 1) {
        // A vertical step decides at once.
        if (pt(2, w) > pt(2, v))
          code = cw ? bw : bv;
        else if (pt(2, w) < pt(2, v))
          code = cw ? bv : bw;
        break;
      }
      const bool east = pt(1, w) > pt(1, v);
      if (cw == east)
        code = bv != 0 ? bv : bw;  // the region lies below the step
      else
        code = av != 0 ? av : aw;  // the region lies above the step
    }
  }
  t(1, row) = code;
}

void CTR_CODE_FROM_NEIGHBOURS(const f64* pts, i32* list, i32* table, i32 nloops) {
  const Mat<i32> t(table, 3, nonneg(nloops));
  const Vec<i32> l(list, kUnknownCount);
  const Mat<const f64> pt(pts, 2, kUnknownCount);
  const Mat<const i32> tc(table, 3, nonneg(nloops));
  for (i32 q = 1; q <= nloops; ++q) {
    if (t(1, q) != 0) continue;
    mark_westward(pt, l, tc, q, true);
    i32 answer = 0;
    for (i32 i = t(2, q); i <= t(3, q) - 1 && answer == 0; ++i) {
      if (l(i) >= 0) continue;
      const i32 v = mag(l(i)), w = mag(l(i + 1));
      f64 k = 0.0, b = 0.0;
      PLN_LINE_KB(pt(1, v), pt(2, v), pt(1, w), pt(2, w), k, b);
      for (i32 r = 1; r <= nloops && answer == 0; ++r) {
        if (r == q || t(1, r) == 0) continue;
        mark_westward(pt, l, tc, r, true);
        for (i32 j = t(2, r); j <= t(3, r) - 1 && answer == 0; ++j) {
          if (l(j) >= 0) continue;
          const i32 a = mag(l(j)), c = mag(l(j + 1));
          const bool on = PLN_SIDE_OF_SEG(pt(1, v), pt(2, v), pt(1, w), pt(2, w), k, b, pt(1, a),
                                          pt(2, a), kOnLineTol) == 2 &&
                          PLN_SIDE_OF_SEG(pt(1, v), pt(2, v), pt(1, w), pt(2, w), k, b, pt(1, c),
                                          pt(2, c), kOnLineTol) == 2;
          if (on) answer = r;
        }
        mark_westward(pt, l, tc, r, false);
      }
    }
    mark_westward(pt, l, tc, q, false);
    if (answer != 0) t(1, q) = t(1, answer);
  }
}

void CTR_STRIP_LOOPS(const i32* codes, const f64* pts, i32* edges, i32& ecount, i32 ecap,
                     i32* list, i32& lcount, i32 lcap, i32* table, i32& nloops, i32 tcap,
                     i32& status) {
  i32 own = ecount;
  for (i32 pass = 1; pass <= 2; ++pass) {
    ecount = own;
    CTR_TRACE_ALL_LOOPS(pts, edges, ecount, ecap, list, lcount, lcap, table, nloops, tcap, status);
    if (status != 0) {
      ecount = own;
      return;
    }
    for (i32 r = 1; r <= nloops; ++r) CTR_CODE_LOOP_FROM_POINTS(codes, pts, list, table, r);
    if (pass == 2) break;
    // Edges with one code on both sides go, and the strip is traced again.
    i32 equal = 0;
    CTR_COUNT_EQUAL_SIDES(list, table, nloops, edges, own, equal);
    if (equal == 0) break;
    XSC_COMPACT_EDGES(edges, own);
  }
  CTR_CODE_FROM_NEIGHBOURS(pts, list, table, nloops);
  ecount = own;
}

void CTR_DROP_COLUMN_LOOPS(const f64* pts, i32* list, i32& lcount, i32* table, i32& nloops,
                           f64 w1, f64 w2, f64 w3) {
  const Mat<i32> t(table, 3, nonneg(nloops));
  const Vec<i32> l(list, nonneg(lcount));
  const Mat<const f64> pt(pts, 2, kUnknownCount);
  const f64 width = w1 + w2 + w3;
  // The rectangles of the given width: their four corners are loop points.
  for (i32 r = 1; r <= nloops; ++r) {
    f64 x0 = HUGE_VAL, y0 = HUGE_VAL, x1 = -HUGE_VAL, y1 = -HUGE_VAL;
    for (i32 i = t(2, r); i <= t(3, r); ++i) {
      if (l(i) == 0) continue;
      const i32 p = mag(l(i));
      x0 = std::min(x0, pt(1, p));
      x1 = std::max(x1, pt(1, p));
      y0 = std::min(y0, pt(2, p));
      y1 = std::max(y1, pt(2, p));
    }
    const f64 cx[4] = {x0, x0, x1, x1}, cy[4] = {y0, y1, y1, y0};
    bool corners = true;
    for (i32 c = 0; c < 4 && corners; ++c) {
      bool found = false;
      for (i32 i = t(2, r); i <= t(3, r) && !found; ++i)
        found = l(i) != 0 && PLN_SAME_POINT(pt(1, mag(l(i))), pt(2, mag(l(i))), cx[c], cy[c],
                                            kEqTol, kEqTol) == 1;
      corners = found;
    }
    if (corners && std::fabs(width - (x1 - x0)) < kEqTol) t(2, r) = -t(2, r);
  }
  // The marked loops and the 0 behind each leave the list in one pass; the
  // rows behind move up and their positions down by what went before them.
  i32 kept_rows = 0, removed = 0, write = 0, read = 1;
  for (i32 r = 1; r <= nloops; ++r) {
    const bool drop = t(2, r) < 0;
    const i32 first = mag(t(2, r)), last = t(3, r);
    for (; read < first; ++read) l(++write) = l(read);
    if (drop) {
      const i32 end = std::min(last + 1, lcount);
      removed += end - first + 1;
      read = end + 1;
      continue;
    }
    ++kept_rows;
    t(1, kept_rows) = t(1, r);
    t(2, kept_rows) = first - removed;
    t(3, kept_rows) = last - removed;
  }
  for (; read <= lcount; ++read) l(++write) = l(read);
  lcount = write;
  nloops = kept_rows;
}

namespace {

i32 probe(const i32* codes, f64* pts, const f64* cuts, i32 ncuts, const i32* edges, i32 ecount,
          bool drop_columns, f64 w1, f64 w2, f64 w3, i32* list, i32& lcount, i32 lcap,
          i32* table, i32& nloops, i32 tcap, i32* work, i32 wcap, i32* wlist, i32 wlcap,
          i32* wtable, i32 wtcap) {
  nloops = 0;
  lcount = 0;
  const Mat<const i32> e(edges, 2, nonneg(ecount));
  i32 m = 0;
  for (i32 k = 1; k <= ecount; ++k) m = std::max({m, mag(e(1, k)), mag(e(2, k))});
  // The elevations are scaled for the tracing and come back exactly: a copy
  // is kept (or, without room for one, they are divided back).
  Mat<f64> pt(pts, 2, kUnknownCount);
  Scratch<f64> saved(m);
  for (i32 p = 1; p <= m; ++p) {
    if (saved.ok()) saved[p - 1] = pt(2, p);
    if (!(pt(2, p) < kMissingElevation)) pt(2, p) *= kStripScale;
  }
  // The cut stations in increasing order (unordered cuts would make strips
  // that overlap or leave gaps).
  Scratch<f64> at(ncuts);
  const Mat<const f64> cut(cuts, 2, nonneg(ncuts));
  i32 status = 0;
  bool failed_strip = false;
  if (ncuts > 0 && !at.ok()) status = 5;
  for (i32 c = 1; c <= ncuts && status == 0; ++c) at[c - 1] = cut(1, c);
  if (ncuts > 0 && status == 0) std::sort(at.data(), at.data() + ncuts);
  const Vec<i32> l(list, nonneg(lcap));
  const Mat<i32> t(table, 3, nonneg(tcap));
  const Mat<const i32> wt(wtable, 3, nonneg(wtcap));
  const Vec<const i32> wl(wlist, nonneg(wlcap));
  // The edges of each strip in table order, by one pass that puts every edge
  // into the strip its midpoint lies in (none when it lies on a cut or is
  // not finite); without room, each strip scans the edges.
  Scratch<i32> start(i64{ncuts} + 3), order(ecount);
  const bool bucketed = status == 0 && start.ok() && order.ok();
  if (bucketed) {
    auto strip_of = [&](i32 k) {
      const f64 h = (pt(1, mag(e(1, k))) + pt(1, mag(e(2, k)))) * 0.5;
      if (!std::isfinite(h)) return 0;
      const i32 j = static_cast<i32>(std::lower_bound(at.data(), at.data() + ncuts, h) - at.data());
      return j < ncuts && at[j] == h ? 0 : j + 1;
    };
    for (i32 s = 0; s <= ncuts + 2; ++s) start[s] = 0;
    for (i32 k = 1; k <= ecount; ++k) ++start[strip_of(k) + 1];
    for (i32 s = 1; s <= ncuts + 2; ++s) start[s] += start[s - 1];
    for (i32 k = 1; k <= ecount; ++k) order[start[strip_of(k)]++] = k;
    // start[s] is now the end of strip s's run, start[s - 1] its beginning.
  }
  const Mat<i32> w(work, 2, nonneg(wcap));
  for (i32 s = 1; s <= ncuts + 1 && status == 0; ++s) {
    i32 nwork = 0, flag = 0;
    if (bucketed) {
      const i32 from = start[s - 1], to = start[s];
      if (to - from > wcap) {
        flag = 1;
      } else {
        for (i32 i = from; i < to; ++i) {
          ++nwork;
          w(1, nwork) = e(1, order[i]);
          w(2, nwork) = e(2, order[i]);
        }
      }
    } else {
      const f64 a = s == 1 ? -HUGE_VAL : at[s - 2], b = s == ncuts + 1 ? HUGE_VAL : at[s - 1];
      CTR_EDGES_IN_STRIP(pts, edges, ecount, a, b, work, nwork, wcap, flag);
    }
    if (flag != 0) {
      status = 5;
      break;
    }
    if (nwork == 0) continue;
    i32 c = 0, r = 0, st = 0;
    CTR_STRIP_LOOPS(codes, pts, work, nwork, wcap, wlist, c, wlcap, wtable, r, wtcap, st);
    if (st >= 2) {
      status = 5;
      break;
    }
    // A strip whose tracing left directions unwalked keeps its loops and is
    // reported when all strips are done.
    if (st == 1) failed_strip = true;
    if (i64{lcount} + c >= lcap) {
      status = 3;
      break;
    }
    if (i64{nloops} + r > tcap) {
      status = 4;
      break;
    }
    const i32 base = lcount;
    for (i32 i = 1; i <= c; ++i) l(base + i) = wl(i);
    l(base + c + 1) = 0;
    lcount = base + c + 1;
    for (i32 i = 1; i <= r; ++i) {
      ++nloops;
      t(1, nloops) = wt(1, i);
      t(2, nloops) = wt(2, i) + base;
      t(3, nloops) = wt(3, i) + base;
    }
  }
  if (status == 0) {
    if (lcount > 0) --lcount;
    if (drop_columns) CTR_DROP_COLUMN_LOOPS(pts, list, lcount, table, nloops, w1, w2, w3);
    if (failed_strip) status = 1;
  }
  for (i32 p = 1; p <= m; ++p) {
    if (saved.ok())
      pt(2, p) = saved[p - 1];
    else if (!(pt(2, p) < kMissingElevation))
      pt(2, p) /= kStripScale;
  }
  for (i32 i = 1; i <= lcount; ++i) l(i) = mag(l(i));
  return status;
}

}  // namespace

i32 CTR_PROBE_LOOPS(const i32* codes, f64* pts, const f64* cuts, i32 ncuts, const i32* edges,
                    i32 ecount, i32* list, i32& lcount, i32 lcap, i32* table, i32& nloops,
                    i32 tcap, i32* work, i32 wcap, i32* wlist, i32 wlcap, i32* wtable,
                    i32 wtcap) {
  return probe(codes, pts, cuts, ncuts, edges, ecount, false, 0, 0, 0, list, lcount, lcap, table,
               nloops, tcap, work, wcap, wlist, wlcap, wtable, wtcap);
}

i32 CTR_PROBE_LOOPS_EX(const i32* codes, f64* pts, const f64* cuts, i32 ncuts, const i32* edges,
                       i32 ecount, f64 w1, f64 w2, f64 w3, i32* list, i32& lcount, i32 lcap,
                       i32* table, i32& nloops, i32 tcap, i32* work, i32 wcap, i32* wlist,
                       i32 wlcap, i32* wtable, i32 wtcap) {
  return probe(codes, pts, cuts, ncuts, edges, ecount, true, w1, w2, w3, list, lcount, lcap, table,
               nloops, tcap, work, wcap, wlist, wlcap, wtable, wtcap);
}

}  // namespace tarvik
