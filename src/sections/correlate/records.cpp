// Records of a section: layer code pairs, the vertical scale, borehole ids,
// snapping of edge ends and the removal of points no edge uses.
#include "sections/correlate/records.hpp"

#include <cmath>
#include <cstdlib>

#include "planar/planar.hpp"

namespace tarvik {

void XSC_DECODE_ATTR(const i32* attr, i32 p, i32& field4, i32& above, i32& below) {
  const Mat<const i32> a(attr, 5, kUnknownCount);
  // The pair was made as above * 1000 + below; it is taken apart in single
  // precision, which equals integer division for every pair of codes 0..999.
  const float v = static_cast<float>(a(3, p));
  above = static_cast<i32>(v / 1000.0f);
  below = static_cast<i32>(v - static_cast<float>(above) * 1000.0f);
  field4 = a(4, p);
}

void XSC_SCALE_FACTOR(const f64* pts, const i32* table, i32 ld, i32 rows, f64& factor) {
  const Mat<const f64> pt(pts, 2, kUnknownCount);
  const Mat<const i32> t(table, ld, rows < 0 ? 0 : rows);
  f64 gap = 0.0;
  for (i32 i = 1; i <= rows - 1; ++i) {
    const f64 d = pt(1, t(2, i + 1)) - pt(1, t(2, i));
    if (d > gap) gap = d;
  }
  f64 depth = 0.0;
  for (i32 i = 1; i <= rows; ++i) depth += (pt(2, t(2, i)) - pt(2, t(3, i))) / rows;
  factor = gap / depth;
  // Boreholes at one station or without depth give no scale: keep the section
  // as it is rather than collapse it (0) or lose it (infinity, NaN).
  if (!(std::isfinite(factor)) || factor == 0.0) factor = 1.0;
}

void XSC_SCALE_Y(f64* pts, i32 n, f64 factor) {
  const Mat<f64> pt(pts, 2, n < 0 ? 0 : n);
  for (i32 p = 1; p <= n; ++p)
    if (!(pt(2, p) < kMissingElevation)) pt(2, p) = pt(2, p) * factor;
}

void XSC_FIND_ID(const i32* table, i32 nb, i32 id, i32& row) {
  const Mat<const i32> t(table, 3, nb < 0 ? 0 : nb);
  row = 0;
  for (i32 i = 1; i <= nb; ++i)
    if (t(1, i) == id) {
      row = i;
      return;
    }
}

void XSC_SNAP_ENDPOINTS(const f64* pts, i32* edges, i32 ecount, f64 tol) {
  const Mat<const f64> pt(pts, 2, kUnknownCount);
  const Mat<i32> e(edges, 2, ecount < 0 ? 0 : ecount);
  auto same = [&](i32 p, i32 q) {
    return PLN_SAME_POINT(pt(1, std::abs(p)), pt(2, std::abs(p)), pt(1, std::abs(q)),
                          pt(2, std::abs(q)), tol, tol) == 1;
  };
  for (i32 i = 1; i <= ecount - 1; ++i) {
    for (i32 j = i + 1; j <= ecount; ++j) {
      const i32 a = e(1, i), b = e(2, i), c = e(1, j), f = e(2, j);
      if (a == c || a == f || b == c || b == f) continue;
      if (same(a, c))
        e(1, j) = a;
      else if (same(a, f))
        e(2, j) = a;
      else if (same(b, c))
        e(1, j) = b;
      else if (same(b, f))
        e(2, j) = b;
    }
  }
}

i32 XSC_IN_SIGNED_PAIRS(const i32* pairs, i32 m, i32 value) {
  const Mat<const i32> pr(pairs, 2, m < 0 ? 0 : m);
  for (i32 i = 1; i <= m; ++i)
    if (std::abs(pr(1, i)) == value || std::abs(pr(2, i)) == value) return i;
  return 0;
}

void XSC_DROP_ORPHAN_POINT(f64* pts, i32& total, i32* edges, i32 ecount, i32 p) {
  const Mat<f64> pt(pts, 2, total);
  const Mat<i32> e(edges, 2, ecount < 0 ? 0 : ecount);
  const i32 t = total;
  pt(1, p) = pt(1, t);
  pt(2, p) = pt(2, t);
  for (i32 k = 1; k <= ecount; ++k)
    for (i32 r = 1; r <= 2; ++r) {
      if (e(r, k) == t) e(r, k) = p;
      if (e(r, k) == -t) e(r, k) = -p;
    }
  total = t - 1;
}

void XSC_DROP_ORPHAN_POINTS(f64* pts, i32 n, i32& total, i32* edges, i32 ecount) {
  i32 p = n + 1;
  while (p <= total) {
    if (XSC_IN_SIGNED_PAIRS(edges, ecount, p) == 0)
      XSC_DROP_ORPHAN_POINT(pts, total, edges, ecount, p);
    else
      ++p;
  }
}

}  // namespace tarvik
