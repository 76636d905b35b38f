// The simple section: placement of the listed boreholes, the join of two
// columns, the build and its gathering steps.
#include "sections/correlate/simple.hpp"

#include <algorithm>
#include <cmath>

#include "base/key_groups.hpp"
#include "planar/planar.hpp"
#include "sections/correlate/pinch.hpp"
#include "sections/correlate/records.hpp"

namespace tarvik {

namespace {

// The join's work list of intervals (first and last point of the left part,
// first and last point of the right part).
i32 s_join[4 * kJoinIntervals];

// The id of a list entry; INT32_MIN has no absolute value and names nothing.
i32 entry_id(i32 v) { return v == INT32_MIN ? 0 : (v < 0 ? -v : v); }

// Appends the borehole of table row `row` after the borehole of table row
// `prev_row` (the last one placed; unused for the first).
void append_row(const i32* in_attr, const f64* bpts, const i32* btab, i32 row, i32 prev_row,
                i32* attr, f64* pts, i32& npoints, i32 pcap, i32* stab, i32& nsb, i32 bcap,
                i32& status) {
  status = 0;
  // Row 0 stands for a borehole that was not found: nothing is appended and the status stays 0.
  if (row == 0) return;
  const Mat<const i32> ia(in_attr, 5, kUnknownCount);
  const Mat<const f64> bp(bpts, 3, kUnknownCount);
  const Mat<const i32> bt(btab, 3, kUnknownCount);
  const Mat<i32> a(attr, 5, pcap);
  const Mat<f64> pt(pts, 2, pcap);
  const Mat<i32> st(stab, 3, bcap);
  const i32 first = bt(2, row), last = bt(3, row);
  // Every point of the borehole is counted; one point makes a top and a bottom.
  const i64 need = std::max<i64>(i64{last} - first + 1, 2);
  // The check counts interior points that the loop below may skip, so a borehole can be refused
  // although its kept points would fit. It comes before any write, which means a refusal leaves
  // only whole boreholes in the tables. The sum is taken in 64 bits so that it cannot overflow.
  if (i64{npoints} + need > pcap) {
    status = 1;
    return;
  }
  if (nsb >= bcap) {
    status = 2;
    return;
  }
  f64 s = 0.0;
  // The station is the previous top's station plus the plan distance between the two first points.
  // With the previous top at station 100 and plan position (0, 0), a borehole at (30, 40) gets 100
  // + 50 = 150. The first borehole stands at 0.
  if (nsb > 0) {
    const i32 p0 = bt(2, prev_row);
    s = pt(1, st(2, nsb)) + PLN_DIST(bp(1, p0), bp(2, p0), bp(1, first), bp(2, first));
  }
  ++nsb;
  st(1, nsb) = bt(1, row);
  st(2, nsb) = npoints + 1;
  // Copies one input point behind the last one placed. All points of a borehole share the station
  // s, so it becomes a vertical column.
  auto put = [&](i32 p) {
    ++npoints;
    pt(1, npoints) = s;
    pt(2, npoints) = bp(3, p);
    for (i32 r = 1; r <= 5; ++r) a(r, npoints) = ia(r, p);
  };
  put(first);
  for (i32 i = first + 1; i <= last - 1; ++i) {
    i32 f4 = 0, above = 0, below = 0;
    XSC_DECODE_ATTR(in_attr, i, f4, above, below);
    // A boundary with the same layer on both sides separates nothing and is left out. The top and
    // the bottom are put without this test, so a column has at least two points.
    if (above != below) put(i);
  }
  put(last);
  st(3, nsb) = npoints;
}

}  // namespace

void XSC_APPEND_BOREHOLE(const i32* in_attr, const f64* bpts, const i32* btab, i32 nb, i32 id,
                         i32* attr, f64* pts, i32& npoints, i32 pcap, i32* stab, i32& nsb,
                         i32 bcap, i32& status) {
  status = 0;
  i32 row = 0, prev_row = 0;
  const i32 v = entry_id(id);
  if (v == 0) return;
  XSC_FIND_ID(btab, nb, v, row);
  if (row == 0) return;
  // The previous borehole's row is looked up again from the id stored in the section table, so
  // boreholes can be appended one call at a time without the caller keeping that row.
  if (nsb > 0) XSC_FIND_ID(btab, nb, Mat<const i32>(stab, 3, nsb)(1, nsb), prev_row);
  append_row(in_attr, bpts, btab, row, prev_row, attr, pts, npoints, pcap, stab, nsb, bcap,
             status);
}

void XSC_PLACE_LIST_plain(const i32* in_attr, const f64* bpts, const i32* btab, i32 nb,
                          const i32* ids, i32 k, f64 factor, i32* attr, f64* pts, i32& npoints,
                          i32 pcap, i32* stab, i32& nsb, i32 bcap, i32& status) {
  const Vec<const i32> id(ids, k < 0 ? 0 : k);
  npoints = 0;
  nsb = 0;
  status = 0;
  for (i32 j = 1; j <= k; ++j) {
    XSC_APPEND_BOREHOLE(in_attr, bpts, btab, nb, id(j), attr, pts, npoints, pcap, stab, nsb, bcap,
                        status);
    if (status != 0) return;
  }
  // Reached only when the whole list went through; a full table returns above with the elevations
  // still unscaled.
  XSC_SCALE_Y(pts, npoints, factor);
}

void XSC_PLACE_LIST(const i32* in_attr, const f64* bpts, const i32* btab, i32 nb, const i32* ids,
                    i32 k, f64 factor, i32* attr, f64* pts, i32& npoints, i32 pcap, i32* stab,
                    i32& nsb, i32 bcap, i32& status) {
  // The rows of the table grouped by id: a group lists its rows in ascending
  // order, so its first member is the row a search from the top finds.
  KeyGroups rows;
  const Mat<const i32> bt(btab, 3, nb < 0 ? 0 : nb);
  // Without the grouping (a negative nb or a failed build) the searching twin does the whole job.
  if (nb < 0 || !rows.build(nb, [&](i64 i) { return i64{bt(1, i)}; })) {
    XSC_PLACE_LIST_plain(in_attr, bpts, btab, nb, ids, k, factor, attr, pts, npoints, pcap, stab,
                         nsb, bcap, status);
    return;
  }
  const Vec<const i32> id(ids, k < 0 ? 0 : k);
  npoints = 0;
  nsb = 0;
  status = 0;
  i32 prev_row = 0;
  for (i32 j = 1; j <= k; ++j) {
    const i32 v = entry_id(id(j));
    const i32 g = v == 0 ? 0 : rows.find(v);
    // An unknown id leaves prev_row alone, so the next station is measured from the last borehole
    // really placed. For ids 5, 9, 7 with 9 not in the table, 7 is placed at its distance from 5.
    if (g == 0) continue;
    const i32 row = rows.member(rows.first(g));
    append_row(in_attr, bpts, btab, row, prev_row, attr, pts, npoints, pcap, stab, nsb, bcap,
               status);
    if (status != 0) return;
    prev_row = row;
  }
  XSC_SCALE_Y(pts, npoints, factor);
}

i32 XSC_PLACE_SIMPLE(const i32* in_attr, const f64* bpts, const i32* btab, i32 nb, const i32* ids,
                     i32 k, f64 factor, i32* attr, f64* pts, i32& npoints, i32 pcap, i32* stab,
                     i32& nsb, i32 bcap) {
  i32 status = 0;
  XSC_PLACE_LIST(in_attr, bpts, btab, nb, ids, k, factor, attr, pts, npoints, pcap, stab, nsb,
                 bcap, status);
  return status;
}

void XSC_FIND_SPLIT_PAIR(const i32* attr, const f64* pts, i32 a, i32 b, i32 c, i32 d, i32& i,
                         i32& j) {
  const Mat<const f64> pt(pts, 2, kUnknownCount);
  i = 0;
  j = 0;
  // Both intervals need a point strictly between their ends: 3 to 4 has none, 3 to 5 has one.
  if (b - a < 2 || d - c < 2) return;
  // Any elevation difference can be the least: the search starts from none.
  f64 best = HUGE_VAL;
  for (i32 ii = a + 1; ii <= b - 1; ++ii) {
    i32 f4 = 0, above_i = 0, below = 0;
    XSC_DECODE_ATTR(attr, ii, f4, above_i, below);
    for (i32 jj = c + 1; jj <= d - 1; ++jj) {
      i32 above_j = 0;
      XSC_DECODE_ATTR(attr, jj, f4, above_j, below);
      const f64 diff = std::fabs(pt(2, jj) - pt(2, ii));
      // The strict comparison keeps the first pair found on a tie, and a NaN difference is never
      // chosen.
      if (above_j == above_i && diff < best) {
        best = diff;
        i = ii;
        j = jj;
      }
    }
  }
}

void XSC_JOIN_TWO(const i32* attr, const f64* pts, i32 lf, i32 ll, i32 rf, i32 rl, i32* edges,
                  i32& ecount, i32 ecap, i32& flag) {
  const Mat<i32> e(edges, 2, ecap < 0 ? 0 : ecap);
  // The work list is shared by all calls, so two joins must not run at the same time.
  const Mat<i32> w(s_join, 4, kJoinIntervals);
  if (i64{ecount} + 2 > ecap) {
    flag = 1;
    return;
  }
  flag = 0;
  auto add = [&](i32 p, i32 q) {
    ++ecount;
    e(1, ecount) = p;
    e(2, ecount) = q;
  };
  // Top to top and bottom to bottom are joined whatever their layers; only the interior edges
  // depend on matching layers.
  add(lf, rf);
  add(ll, rl);
  w(1, 1) = lf;
  w(2, 1) = ll;
  w(3, 1) = rf;
  w(4, 1) = rl;
  i32 p = 1, m = 1;
  // Each round either moves on to the next interval or stores one more.
  while (p <= m) {
    const i32 a = w(1, p), b = w(2, p), c = w(3, p), d = w(4, p);
    i32 i = 0, j = 0;
    XSC_FIND_SPLIT_PAIR(attr, pts, a, b, c, d, i, j);
    if (i == 0) {
      ++p;
      continue;
    }
    if (ecount >= ecap) {
      flag = 1;
      return;
    }
    add(i, j);
    // The edge just added stays, but neither of its halves nor any later interval is searched.
    // Finished intervals keep their places in the list, so the limit is on intervals stored in the
    // whole join, not on those waiting.
    if (m == kJoinIntervals) {
      flag = 2;
      return;
    }
    // The lower part goes to the end of the list and the upper part replaces interval p, which is
    // searched again. With left 1 to 4, right 5 to 8 and a split at (2, 6), the list gets 2 to 4
    // with 6 to 8, and p becomes 1 to 2 with 5 to 6. The split lies strictly inside, so the parts
    // shrink and the loop ends. Later edges can share an end with this one but not cross it.
    ++m;
    w(1, m) = i;
    w(2, m) = b;
    w(3, m) = j;
    w(4, m) = d;
    w(2, p) = i;
    w(4, p) = j;
  }
}

void XSC_JOIN_PAIRS(const i32* attr, const f64* pts, const i32* stab, i32 nsb, i32* edges,
                    i32& ecount, i32 ecap, i32& flag) {
  const Mat<const i32> st(stab, 3, nsb < 0 ? 0 : nsb);
  ecount = 0;
  flag = 0;
  bool short_list = false;
  for (i32 i = 1; i <= nsb - 1; ++i) {
    XSC_JOIN_TWO(attr, pts, st(2, i), st(3, i), st(2, i + 1), st(3, i + 1), edges, ecount, ecap,
                 flag);
    if (flag == 1) return;
    // The next join resets flag, so a full work list has to be remembered here.
    if (flag == 2) short_list = true;
  }
  flag = short_list ? 2 : 0;
}

i32 XSC_GATHER_POINTS(const f64* pts, const i32* stab, i32 nb, f64* tops) {
  const Mat<const f64> pt(pts, 2, kUnknownCount);
  const Mat<const i32> st(stab, 3, nb < 0 ? 0 : nb);
  const Mat<f64> tp(tops, 2, nb < 0 ? 0 : nb);
  for (i32 i = 1; i <= nb; ++i) {
    // The first point of each column is its top.
    tp(1, i) = pt(1, st(2, i));
    tp(2, i) = pt(2, st(2, i));
  }
  return 0;
}

i32 XSC_GATHER_CODES(const i32* attr, i32 total, const i32* stab, i32 nb, i32* codes,
                     i32& written) {
  const Mat<const i32> a(attr, 5, kUnknownCount);
  const Mat<const i32> st(stab, 3, nb < 0 ? 0 : nb);
  const i32 last = nb > 0 ? st(3, nb) : 0;
  const Vec<i32> c(codes, std::max(last, total));
  for (i32 p = 1; p <= last; ++p) c(p) = a(3, p);
  // Points numbered after the last column have no attributes to read and get code 0. With the last
  // column ending at 10 and a total of 12, points 11 and 12 get 0.
  for (i32 p = last + 1; p <= total; ++p) c(p) = 0;
  written = total;
  return 0;
}

namespace {

// The simple build; with `listed_stage` the pinch-outs of mode 2 follow the
// listed codes and tidy each pair.
i32 build_simple(const i32* in_attr, const f64* bpts, const i32* btab, i32 nb, const i32* ids,
                 i32 k, i32* attr, f64* pts, i32& npoints, i32& total, i32 pcap, i32* stab,
                 i32& nsb, i32 bcap, i32* edges, i32& ecount, i32 ecap, i32 mode, f64* tops,
                 i32* codes, bool listed_stage, const i32* listed, i32 nlisted) {
  // Placed at factor 1, because the vertical scale is worked out from the placed points
  // themselves.
  f64 f = 1.0;
  const i32 status = XSC_PLACE_SIMPLE(in_attr, bpts, btab, nb, ids, k, f, attr, pts, npoints, pcap,
                                      stab, nsb, bcap);
  // On this return total and ecount have not been set here.
  if (status != 0) return status;
  total = npoints;
  ecount = 0;
  bool incomplete = false;
  if (nsb >= 2) {
    XSC_SCALE_FACTOR(pts, stab, 3, nsb, f);
    // The joins and pinch-outs work on scaled elevations; each way out below multiplies by 1 / f
    // to put them back.
    XSC_SCALE_Y(pts, npoints, f);
    i32 flag = 0;
    XSC_JOIN_PAIRS(attr, pts, stab, nsb, edges, ecount, ecap, flag);
    if (flag == 1) {
      // Nothing has been added behind the columns yet, so npoints covers every point. The tops and
      // codes are not written on this return.
      XSC_SCALE_Y(pts, npoints, 1.0 / f);
      return 3;
    }
    // Kept apart because the pinch-out step is handed the same flag.
    incomplete = flag == 2;
    if (mode == 2) {
      if (listed_stage)
        XSC_PINCH_NEIGHBOURS_H(attr, pts, total, pcap, stab, nsb, edges, ecount, ecap, flag, listed,
                               nlisted);
      else
        XSC_PINCH_NEIGHBOURS(attr, pts, total, pcap, stab, nsb, edges, ecount, ecap, flag);
      incomplete = incomplete || flag != 0;
    }
  }
  // This runs over total, not npoints, so that points added behind the columns are scaled back
  // too. With fewer than two boreholes f is still 1.
  XSC_SCALE_Y(pts, total, 1.0 / f);
  XSC_GATHER_POINTS(pts, stab, nsb, tops);
  i32 written = 0;
  XSC_GATHER_CODES(attr, total, stab, nsb, codes, written);
  // Status 4 still delivers points, edges, tops and codes; only some joins or pinch-outs may be
  // absent.
  return incomplete ? 4 : 0;
}

}  // namespace

i32 XSC_BUILD_SIMPLE(const i32* in_attr, const f64* bpts, const i32* btab, i32 nb, const i32* ids,
                     i32 k, i32* attr, f64* pts, i32& npoints, i32& total, i32 pcap, i32* stab,
                     i32& nsb, i32 bcap, i32* edges, i32& ecount, i32 ecap, i32 mode, f64* tops,
                     i32* codes) {
  return build_simple(in_attr, bpts, btab, nb, ids, k, attr, pts, npoints, total, pcap, stab, nsb,
                      bcap, edges, ecount, ecap, mode, tops, codes, false, nullptr, 0);
}

i32 XSC_BUILD_SIMPLE_M12(const i32* in_attr, const f64* bpts, const i32* btab, i32 nb,
                         const i32* ids, i32 k, i32* attr, f64* pts, i32& npoints, i32& total,
                         i32 pcap, i32* stab, i32& nsb, i32 bcap, i32* edges, i32& ecount,
                         i32 ecap, i32 mode, f64* tops, i32* codes, const i32* listed,
                         i32 nlisted) {
  // The listed codes are used only in mode 2 with at least two boreholes placed; otherwise the
  // result is that of XSC_BUILD_SIMPLE.
  return build_simple(in_attr, bpts, btab, nb, ids, k, attr, pts, npoints, total, pcap, stab, nsb,
                      bcap, edges, ecount, ecap, mode, tops, codes, true, listed, nlisted);
}

}  // namespace tarvik
