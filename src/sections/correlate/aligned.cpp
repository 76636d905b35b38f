// Correlation with the tops aligned: lowering the groups, raising and
// remapping the section.
#include "sections/correlate/aligned.hpp"

#include <algorithm>
#include <cmath>

#include "base/scratch.hpp"
#include "planar/planar.hpp"

namespace tarvik {

namespace {

constexpr f64 kEqTol = f32(0.001f);

i32 nonneg(i32 n) { return n < 0 ? 0 : n; }

bool missing(f64 y) { return y < kMissingElevation; }

// The map of one pair of neighbouring rows: the projective map of their end
// points, or (singular) the tops interpolated linearly in station.
struct PairMap {
  f64 c[8] = {0, 0, 0, 0, 0, 0, 0, 0};
  bool projective = false;
  f64 s1 = 0, s3 = 0, t1 = 0, t3 = 0;
  void apply(f64& x, f64& y) const {
    if (projective) {
      f64 X = 0.0, Y = 0.0;
      LIN_PROJECTIVE_APPLY(x, y, c[0], c[1], c[2], c[3], c[4], c[5], c[6], c[7], X, Y);
      x = X;
      y = Y;
    } else {
      y = y + t1 + (x - s1) * (t3 - t1) / (s3 - s1);
    }
  }
};

// Step 1 of the remap: the columns and the points at their stations raised.
// at(k) answers XSC_FIND_BOREHOLE_AT_X for point k.
template <class At>
void raise_columns(const Mat<f64>& pt, i32 total, const Mat<const i32>& st, i32 nb,
                   const Vec<const f64>& tops, At at) {
  const i32 last = st(3, nb);
  for (i32 i = 1; i <= nb; ++i)
    for (i32 p = st(2, i); p <= st(3, i); ++p)
      if (!missing(pt(2, p))) pt(2, p) += tops(i);
  for (i32 k = last + 1; k <= total; ++k) {
    const i32 i = at(k);
    if (i != 0 && !missing(pt(2, k))) pt(2, k) += tops(i);
  }
}

PairMap pair_map(const Mat<f64>& pt, const Mat<const i32>& st, const Vec<const f64>& tops, i32 i) {
  PairMap m;
  const i32 p1 = st(3, i), p2 = st(2, i), p3 = st(2, i + 1), p4 = st(3, i + 1);
  i32 flag = 0;
  XSC_PROJ_FROM_4_PAIRS(pt(1, p1), pt(2, p1), pt(1, p2), pt(2, p2), pt(1, p3), pt(2, p3), pt(1, p4),
                        pt(2, p4), pt(1, p1), pt(2, p1) + tops(i), pt(1, p2), pt(2, p2) + tops(i),
                        pt(1, p3), pt(2, p3) + tops(i + 1), pt(1, p4), pt(2, p4) + tops(i + 1),
                        m.c, flag);
  m.projective = flag == 0;
  m.s1 = pt(1, p1);
  m.s3 = pt(1, p3);
  m.t1 = tops(i);
  m.t3 = tops(i + 1);
  return m;
}

// Whether added point k lies strictly between the pair's stations and not
// at its left station.
bool inside_pair(const Mat<f64>& pt, i32 k, f64 s1, f64 s3) {
  return PLN_EQ_TOL(pt(1, k), s1, kEqTol) == 0 && s1 < pt(1, k) && pt(1, k) < s3;
}

}  // namespace

void XSC_GATHER_BY_COLUMN(const f64* pts, const i32* groups, i32 ld, i32 rows, f64* tops) {
  const Mat<const f64> pt(pts, 2, kUnknownCount);
  const Mat<const i32> g(groups, ld, nonneg(rows));
  const Vec<f64> t(tops, nonneg(rows));
  for (i32 r = 1; r <= rows; ++r) t(r) = pt(2, g(2, r));
}

void XSC_SHIFT_GROUP_POINTS(f64* pts, const i32* groups, i32 ld, i32 rows, const f64* tops,
                            i32 slots) {
  const Mat<f64> pt(pts, 2, kUnknownCount);
  const Mat<const i32> g(groups, ld, nonneg(rows));
  const Vec<const f64> t(tops, nonneg(rows));
  for (i32 r = 1; r <= rows; ++r) {
    auto lower = [&](i32 p) {
      if (!missing(pt(2, p))) pt(2, p) -= t(r);
    };
    for (i32 p = g(2, r); p <= g(3, r); ++p) lower(p);
    const i32 copy = g(2, r) + slots - 1;
    if (copy > g(3, r)) lower(copy);
  }
}

i32 XSC_FIND_BOREHOLE_AT_X(const f64* pts, const i32* stab, i32 nb, i32 p, f64 tol) {
  const Mat<const f64> pt(pts, 2, kUnknownCount);
  const Mat<const i32> st(stab, 3, nonneg(nb));
  for (i32 r = 1; r <= nb; ++r)
    if (PLN_EQ_TOL(pt(1, st(2, r)), pt(1, p), tol) == 1) return r;
  return 0;
}

void XSC_PROJ_SYSTEM(f64 x1, f64 y1, f64 x2, f64 y2, f64 x3, f64 y3, f64 x4, f64 y4, f64 X1, f64 Y1,
                     f64 X2, f64 Y2, f64 X3, f64 Y3, f64 X4, f64 Y4, f64* c, i32& flag) {
  f64 a1 = 0, a2 = 0, a3 = 0, b1 = 0, b2 = 0, b3 = 0, c1 = 0, c2 = 0;
  // clang-format off
  LIN_SOLVE8(x1, y1, 1, 0, 0, 0, -x1 * X1, -y1 * X1, X1,
             x2, y2, 1, 0, 0, 0, -x2 * X2, -y2 * X2, X2,
             x3, y3, 1, 0, 0, 0, -x3 * X3, -y3 * X3, X3,
             x4, y4, 1, 0, 0, 0, -x4 * X4, -y4 * X4, X4,
             0, 0, 0, x1, y1, 1, -x1 * Y1, -y1 * Y1, Y1,
             0, 0, 0, x2, y2, 1, -x2 * Y2, -y2 * Y2, Y2,
             0, 0, 0, x3, y3, 1, -x3 * Y3, -y3 * Y3, Y3,
             0, 0, 0, x4, y4, 1, -x4 * Y4, -y4 * Y4, Y4,
             a1, a2, a3, b1, b2, b3, c1, c2, flag);
  // clang-format on
  if (flag != 0) return;
  const f64 out[8] = {a1, a2, a3, b1, b2, b3, c1, c2};
  for (i32 i = 0; i < 8; ++i) c[i] = out[i];
}

void XSC_PROJ_FROM_4_PAIRS(f64 x1, f64 y1, f64 x2, f64 y2, f64 x3, f64 y3, f64 x4, f64 y4, f64 X1,
                           f64 Y1, f64 X2, f64 Y2, f64 X3, f64 Y3, f64 X4, f64 Y4, f64* c,
                           i32& flag) {
  XSC_PROJ_SYSTEM(x1, y1, x2, y2, x3, y3, x4, y4, X1, Y1, X2, Y2, X3, Y3, X4, Y4, c, flag);
}

void XSC_REMAP_INTERVAL_plain(f64* pts, i32 total, const i32* stab, i32 nb, const f64* tops) {
  if (nb < 1) return;
  const Mat<f64> pt(pts, 2, kUnknownCount);
  const Mat<const i32> st(stab, 3, nb);
  const Vec<const f64> t(tops, nb);
  raise_columns(pt, total, st, nb, t,
                [&](i32 k) { return XSC_FIND_BOREHOLE_AT_X(pts, stab, nb, k, kEqTol); });
  const i32 last = st(3, nb);
  for (i32 i = 1; i <= nb - 1; ++i) {
    const PairMap m = pair_map(pt, st, t, i);
    for (i32 k = last + 1; k <= total; ++k) {
      if (!inside_pair(pt, k, m.s1, m.s3) || missing(pt(2, k))) continue;
      m.apply(pt(1, k), pt(2, k));
    }
  }
}

void XSC_REMAP_INTERVAL(f64* pts, i32 total, const i32* stab, i32 nb, const f64* tops) {
  if (nb < 1) return;
  const Mat<f64> pt(pts, 2, kUnknownCount);
  const Mat<const i32> st(stab, 3, nb);
  const i32 last = st(3, nb);
  // The added points by station, and the borehole stations in row order
  // (they grow along the section: a station's first row is found by halving).
  bool sorted = true;
  for (i32 i = 2; i <= nb && sorted; ++i) sorted = pt(1, st(2, i - 1)) <= pt(1, st(2, i));
  const i32 added = total - last;
  Scratch<i32> order(added > 0 ? added : 0);
  if (!sorted || added < 0 || !order.ok())
    return XSC_REMAP_INTERVAL_plain(pts, total, stab, nb, tops);
  for (i32 k = 1; k <= added; ++k) {
    order[k - 1] = last + k;
    if (std::isnan(pt(1, last + k))) return XSC_REMAP_INTERVAL_plain(pts, total, stab, nb, tops);
  }
  const Vec<const f64> t(tops, nb);
  raise_columns(pt, total, st, nb, t, [&](i32 k) {
    // The first row within kEqTol of the station: rows before the first
    // station above x - kEqTol are too far left.
    const f64 x = pt(1, k);
    i32 lo = 1, hi = nb + 1;
    while (lo < hi) {
      const i32 mid = lo + (hi - lo) / 2;
      if (pt(1, st(2, mid)) <= x - kEqTol)
        lo = mid + 1;
      else
        hi = mid;
    }
    for (i32 r = std::max(1, lo - 1); r <= nb && pt(1, st(2, r)) < x + kEqTol; ++r)
      if (PLN_EQ_TOL(pt(1, st(2, r)), x, kEqTol) == 1) return r;
    return 0;
  });
  std::stable_sort(order.data(), order.data() + added,
                   [&](i32 a, i32 b) { return pt(1, a) < pt(1, b); });
  // Each added point lies strictly inside one pair's stations at most; the
  // pairs' ranges are walked in station order.
  i32 from = 0;
  for (i32 i = 1; i <= nb - 1; ++i) {
    const PairMap m = pair_map(pt, st, t, i);
    while (from < added && pt(1, order[from]) <= m.s1) ++from;
    for (i32 j = from; j < added && pt(1, order[j]) < m.s3; ++j) {
      const i32 k = order[j];
      if (!inside_pair(pt, k, m.s1, m.s3) || missing(pt(2, k))) continue;
      m.apply(pt(1, k), pt(2, k));
    }
  }
}

}  // namespace tarvik
