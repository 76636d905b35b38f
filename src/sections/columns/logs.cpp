// Borehole points from layer logs, and the layer statistics.
#include "sections/columns/logs.hpp"

#include "base/key_groups.hpp"
#include "planar/planar.hpp"

namespace tarvik {

namespace {

i32 nonneg(i32 n) { return n < 0 ? 0 : n; }

// A code pair above * 1000 + below in i32 as the stored pairs are made
// (wrapping for codes beyond 0..999, which have no meaning).
i32 code_pair(i32 above, i32 below) { return static_cast<i32>(i64{above} * 1000 + below); }

// Writes the points of the listed boreholes (steps 3 to 5 of the log
// reading); find_listed(id) gives the first list position of the id, 0 when
// it is not listed.
template <class FindListed>
void write_points(const i32* rows, const f64* thick, const f64* tops, i32 m, i32* attr,
                  f64* bpts, i32& count, i32 cap, i32* btab, i32& nb, i32 bcap, i32& status,
                  FindListed find_listed) {
  const Mat<const i32> lr(rows, 3, kUnknownCount);
  const Vec<const f64> th(thick, kUnknownCount);
  const Mat<const f64> tp(tops, 3, nonneg(m));
  const Mat<i32> a(attr, 5, nonneg(cap));
  const Mat<f64> bp(bpts, 3, nonneg(cap));
  const Mat<const i32> bt(btab, 3, nonneg(bcap));
  for (i32 k = 1; k <= nb; ++k) {
    const i32 j = find_listed(bt(1, k));
    if (j == 0) continue;
    const i32 first = bt(2, k), last = bt(3, k);
    if (i64{count} + last - first >= cap) {
      status = 1;
      return;
    }
    f64 z = tp(3, j);
    for (i32 r = first; r <= last; ++r) {
      z = z - th(r);
      ++count;
      bp(1, count) = tp(1, j);
      bp(2, count) = tp(2, j);
      bp(3, count) = z;
      a(1, count) = lr(1, r);
      a(2, count) = lr(2, r);
      a(3, count) = lr(3, r);
      a(4, count) = 0;  // no pairing key of its own
      a(5, count) = count;
    }
  }
  i32 flag = 0;
  COL_ID_RUNS(attr, 5, 1, 1, count, btab, nb, bcap, flag);
  if (flag != 0) {
    status = 2;
    return;
  }
  const Mat<const i32> bt2(btab, 3, nonneg(nb));
  for (i32 k = 1; k <= nb; ++k) COL_CODE_PAIRS(attr, bt2(2, k), bt2(3, k));
}

// The greatest field 3 over rows 1..n, 0 when none is positive.
i32 greatest_code(const i32* rows, i32 n) {
  const Mat<const i32> lr(rows, 3, nonneg(n));
  i32 g = 0;
  for (i32 r = 1; r <= n; ++r)
    if (lr(3, r) > g) g = lr(3, r);
  return g;
}

// Step 1 of the log reading: the borehole table of the logs' id runs;
// false (status 2) when it is full.
bool log_runs(const i32* rows, i32 n, i32* btab, i32& nb, i32 bcap, i32& count, i32& status) {
  status = 0;
  count = 0;
  i32 flag = 0;
  COL_ID_RUNS(rows, 3, 1, 1, n, btab, nb, bcap, flag);
  if (flag != 0) status = 2;
  return flag == 0;
}

}  // namespace

void COL_RUN_AT(const i32* table, i32 ld, i32 field, i32 value, i32 start, i32 end, i32& first,
                i32& last) {
  const Mat<const i32> t(table, ld, nonneg(end));
  first = 0;
  last = 0;
  for (i32 r = start; r <= end; ++r)
    if (t(field, r) == value) {
      first = r;
      break;
    }
  if (first == 0) return;
  last = first;
  while (last < end && t(field, last + 1) == value) ++last;
}

void COL_ID_RUNS(const i32* table, i32 ld, i32 field, i32 first, i32 last, i32* runs, i32& nruns,
                 i32 cap, i32& flag) {
  const Mat<const i32> t(table, ld, nonneg(last));
  const Mat<i32> r(runs, 3, nonneg(cap));
  nruns = 0;
  flag = 0;
  i32 start = first;
  while (start <= last) {
    i32 a = 0, b = 0;
    COL_RUN_AT(table, ld, field, t(field, start), start, last, a, b);
    if (nruns >= cap) {
      flag = 1;
      return;
    }
    ++nruns;
    r(1, nruns) = t(field, start);
    r(2, nruns) = a;
    r(3, nruns) = b;
    start = b + 1;
  }
}

void COL_INSERT_TOP_ROW(i32* rows, f64* thick, i32& n, i32* btab, i32 nb, i32 k) {
  const Mat<i32> bt(btab, 3, nonneg(nb));
  const i32 at = bt(2, k);
  i32 n2 = n;
  LST_INSERT_ROW(rows, 3, n, at);
  LST_INSERT_ROW_F64(thick, 1, n2, at);
  for (i32 j = 1; j <= nb; ++j) {
    if (bt(2, j) > at) ++bt(2, j);
    if (bt(3, j) >= at) ++bt(3, j);
  }
  const Mat<i32> lr(rows, 3, n);
  lr(1, at) = bt(1, k);
  lr(2, at) = 0;
  lr(3, at) = 0;
  Vec<f64>(thick, n)(at) = 0.0;
}

void COL_CODE_PAIRS(i32* attr, i32 first, i32 last) {
  const Mat<i32> a(attr, 5, kUnknownCount);
  for (i32 p = first; p <= last - 1; ++p) {
    const i32 ap = a(2, p), bp = a(3, p), aq = a(2, p + 1), bq = a(3, p + 1);
    a(2, p) = code_pair(ap, aq);
    a(3, p) = code_pair(aq == ap ? bp : 0, bq);
  }
  if (last >= first) {
    a(2, last) = code_pair(a(2, last), 0);
    a(3, last) = code_pair(a(3, last), 0);
  }
}

void COL_LOG_POINTS_plain(i32* rows, f64* thick, i32& n, const i32* ids, const f64* tops, i32 m,
                          i32* attr, f64* bpts, i32& count, i32 cap, i32* btab, i32& nb, i32 bcap,
                          i32& status) {
  if (!log_runs(rows, n, btab, nb, bcap, count, status)) return;
  for (i32 k = 1; k <= nb; ++k) COL_INSERT_TOP_ROW(rows, thick, n, btab, nb, k);
  const Vec<const i32> id(ids, nonneg(m));
  write_points(rows, thick, tops, m, attr, bpts, count, cap, btab, nb, bcap, status, [&](i32 v) {
    for (i32 j = 1; j <= m; ++j)
      if (id(j) == v) return j;
    return 0;
  });
}

void COL_LOG_POINTS(i32* rows, f64* thick, i32& n, const i32* ids, const f64* tops, i32 m,
                    i32* attr, f64* bpts, i32& count, i32 cap, i32* btab, i32& nb, i32 bcap,
                    i32& status) {
  const Vec<const i32> id(ids, nonneg(m));
  KeyGroups listed;
  if (!listed.build(nonneg(m), [&](i64 j) { return i64{id(j)}; })) {
    COL_LOG_POINTS_plain(rows, thick, n, ids, tops, m, attr, bpts, count, cap, btab, nb, bcap,
                         status);
    return;
  }
  if (!log_runs(rows, n, btab, nb, bcap, count, status)) return;
  // Every top row at once: the rows of borehole k move down by k (the top
  // rows of boreholes 1..k come before them), its top row lands just before
  // them. Moving from the back keeps every row's source intact.
  const Mat<i32> bt(btab, 3, nonneg(bcap));
  const i32 n0 = n;
  const Mat<i32> lr(rows, 3, i64{n0} + nb);
  const Vec<f64> th(thick, i64{n0} + nb);
  for (i32 k = nb; k >= 1; --k) {
    for (i32 r = bt(3, k); r >= bt(2, k); --r) {
      for (i32 f = 1; f <= 3; ++f) lr(f, r + k) = lr(f, r);
      th(r + k) = th(r);
    }
    const i32 top = bt(2, k) + k - 1;
    lr(1, top) = bt(1, k);
    lr(2, top) = 0;
    lr(3, top) = 0;
    th(top) = 0.0;
    bt(2, k) = top;
    bt(3, k) += k;
  }
  n = n0 + nb;
  write_points(rows, thick, tops, m, attr, bpts, count, cap, btab, nb, bcap, status, [&](i32 v) {
    const i32 g = listed.find(v);
    return g == 0 ? 0 : listed.member(listed.first(g));
  });
}

void COL_CODE_COUNTS_plain(const i32* rows, i32 n, const i32* btab, i32 nb, i32* stats,
                           i32& greatest, i32 cap, i32& status) {
  status = 0;
  greatest = greatest_code(rows, n);
  if (greatest > cap) {
    status = 1;
    return;
  }
  const Mat<const i32> lr(rows, 3, nonneg(n));
  const Mat<const i32> bt(btab, 3, nonneg(nb));
  const Mat<i32> s(stats, 2, nonneg(cap));
  for (i32 c = 1; c <= greatest; ++c) {
    i32 holders = 0;
    for (i32 k = 1; k <= nb; ++k)
      for (i32 r = bt(2, k); r <= bt(3, k); ++r)
        if (lr(3, r) == c) {
          ++holders;
          break;
        }
    s(1, c) = c;
    s(2, c) = holders;
  }
  LST_SORT_ROWS_DESC(stats, 2, 1, greatest, 1, 2, 2);
}

void COL_CODE_COUNTS(const i32* rows, i32 n, const i32* btab, i32 nb, i32* stats, i32& greatest,
                     i32 cap, i32& status) {
  status = 0;
  greatest = greatest_code(rows, n);
  if (greatest > cap) {
    status = 1;
    return;
  }
  // seen(c) = the last borehole counted for code c.
  Scratch<i32> seen(i64{greatest} + 1);
  if (!seen.ok()) {
    COL_CODE_COUNTS_plain(rows, n, btab, nb, stats, greatest, cap, status);
    return;
  }
  const Mat<const i32> lr(rows, 3, nonneg(n));
  const Mat<const i32> bt(btab, 3, nonneg(nb));
  const Mat<i32> s(stats, 2, nonneg(cap));
  for (i32 c = 1; c <= greatest; ++c) {
    s(1, c) = c;
    s(2, c) = 0;
    seen[c] = 0;
  }
  for (i32 k = 1; k <= nb; ++k)
    for (i32 r = bt(2, k); r <= bt(3, k); ++r) {
      const i32 c = lr(3, r);
      if (c >= 1 && c <= greatest && seen[c] != k) {
        seen[c] = k;
        ++s(2, c);
      }
    }
  LST_SORT_ROWS_DESC(stats, 2, 1, greatest, 1, 2, 2);
}

i32 COL_BOREHOLES_FROM_LOGS(i32* rows, f64* thick, i32& n, const i32* ids, const f64* tops, i32 m,
                            i32* attr, f64* bpts, i32& count, i32 cap, i32* btab, i32& nb,
                            i32 bcap, i32* stats, i32& greatest, i32 scap) {
  i32 status = 0;
  COL_LOG_POINTS(rows, thick, n, ids, tops, m, attr, bpts, count, cap, btab, nb, bcap, status);
  if (status != 0) return 3;
  // The statistics read each placed borehole's own layer rows: the runs of
  // the layer rows whose ids are listed. When every borehole is listed these
  // are the rows of the rebuilt table (the points are the layer rows); the
  // rebuilt table serves when no room for the runs can be had.
  const Vec<const i32> id(ids, nonneg(m));
  Scratch<i32> runs(3 * (i64{n} + 1));
  KeyGroups listed;
  i32 nruns = 0, flag = 1;
  if (runs.ok() && listed.build(nonneg(m), [&](i64 j) { return i64{id(j)}; }))
    COL_ID_RUNS(rows, 3, 1, 1, n, runs.data(), nruns, n + 1, flag);
  if (flag == 0) {
    const Mat<i32> r(runs.data(), 3, i64{n} + 1);
    i32 kept = 0;
    for (i32 k = 1; k <= nruns; ++k) {
      if (listed.find(r(1, k)) == 0) continue;
      ++kept;
      for (i32 f = 1; f <= 3; ++f) r(f, kept) = r(f, k);
    }
    COL_CODE_COUNTS(rows, n, runs.data(), kept, stats, greatest, scap, status);
  } else {
    COL_CODE_COUNTS(rows, n, btab, nb, stats, greatest, scap, status);
  }
  return status != 0 ? 3 : 0;
}

}  // namespace tarvik
