// Records of a section: layer code pairs, the vertical scale, borehole ids,
// snapping of edge ends and the removal of points no edge uses.
#include "sections/correlate/records.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "base/key_groups.hpp"
#include "planar/planar.hpp"
#include "sections/correlate/edge_incidence.hpp"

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

void XSC_SNAP_ENDPOINTS_plain(const f64* pts, i32* edges, i32 ecount, f64 tol) {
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

void XSC_DROP_ORPHAN_POINTS_plain(f64* pts, i32 n, i32& total, i32* edges, i32 ecount) {
  i32 p = n + 1;
  while (p <= total) {
    if (XSC_IN_SIGNED_PAIRS(edges, ecount, p) == 0)
      XSC_DROP_ORPHAN_POINT(pts, total, edges, ecount, p);
    else
      ++p;
  }
}

namespace {

// The greatest point number the edges name, -1 when an entry is 0 or
// INT32_MIN (no point).
i32 largest_entry(const i32* edges, i32 ecount) {
  const Mat<const i32> e(edges, 2, ecount < 0 ? 0 : ecount);
  i32 most = 0;
  for (i32 k = 1; k <= ecount; ++k)
    for (i32 r = 1; r <= 2; ++r) {
      if (e(r, k) == 0 || e(r, k) == INT32_MIN) return -1;
      most = std::max(most, std::abs(e(r, k)));
    }
  return most;
}

}  // namespace

void XSC_SNAP_ENDPOINTS(const f64* pts, i32* edges, i32 ecount, f64 tol) {
  // No two points lie closer than a tolerance that is not positive.
  if (!(tol > 0.0) || ecount < 2) return;
  const i32 most = largest_entry(edges, ecount);
  const Mat<const f64> pt(pts, 2, kUnknownCount);
  const Mat<i32> e(edges, 2, ecount);
  // Points by cells of side tol: points within tol of one another lie in
  // neighbouring cells. The edges by their points.
  bool fits = most >= 1;
  for (i32 p = 1; p <= most && fits; ++p)
    fits = std::fabs(pt(1, p) / tol) < 1e9 && std::fabs(pt(2, p) / tol) < 1e9;
  auto cell = [&](f64 v) { return static_cast<i32>(std::floor(v / tol)); };
  KeyGroups cells;
  Scratch<i32> near;
  detail::EdgeIncidence idx;
  if (!fits || !cells.build(most, [&](i64 p) {
        return pair_key(cell(pt(1, p)), cell(pt(2, p)));
      }) || !near.reserve(2 * i64{ecount}) || !idx.build(edges, ecount, ecount, most))
    return XSC_SNAP_ENDPOINTS_plain(pts, edges, ecount, tol);
  auto same = [&](i32 p, i32 q) {
    return PLN_SAME_POINT(pt(1, std::abs(p)), pt(2, std::abs(p)), pt(1, std::abs(q)),
                          pt(2, std::abs(q)), tol, tol) == 1;
  };
  // The points near p (the point itself included), by the nine cells about
  // its own; most points have none but themselves, and an end at such a
  // point can snap nothing (an edge sharing its number is never snapped).
  auto near_points = [&](i32 p, auto f) {
    const i32 ax = cell(pt(1, p)), ay = cell(pt(2, p));
    for (i32 dy = -1; dy <= 1; ++dy)
      for (i32 dx = -1; dx <= 1; ++dx) {
        const i32 g = cells.find(pair_key(ax + dx, ay + dy));
        if (g == 0) continue;
        for (i32 m = cells.first(g); m < cells.end(g); ++m)
          if (same(cells.member(m), p)) f(cells.member(m));
      }
  };
  // Whether a point has no other point near it, found when first asked
  // (the points no edge names are never asked: empty slots share a place).
  Scratch<i8> alone(i64{most} + 1);
  if (!alone.ok()) return XSC_SNAP_ENDPOINTS_plain(pts, edges, ecount, tol);
  for (i32 p = 0; p <= most; ++p) alone[p] = -1;
  // A marked entry (negative) names its point under another number, which
  // the rule does snap: with marks in the table no point counts as alone.
  bool marked = false;
  for (i32 k = 1; k <= ecount; ++k) marked = marked || e(1, k) < 0 || e(2, k) < 0;
  auto is_alone = [&](i32 p) {
    if (marked) return false;
    if (alone[p] < 0) {
      bool only = true;
      near_points(p, [&](i32 q) { only = only && q == p; });
      alone[p] = only ? 1 : 0;
    }
    return alone[p] == 1;
  };
  for (i32 i = 1; i <= ecount - 1; ++i) {
    const i32 a = e(1, i), b = e(2, i);
    // The rule for edge j depends on edges i and j only, and once applied it
    // leaves j sharing a number with i: each later edge at a point near an
    // end of i is tried, in any order, as often as it comes.
    auto rule = [&](i32 j) {
      if (j <= i) return;
      const i32 c = e(1, j), f = e(2, j);
      if (a == c || a == f || b == c || b == f) return;
      i32 r = 0, v = 0;
      if (same(a, c))
        r = 1, v = a;
      else if (same(a, f))
        r = 2, v = a;
      else if (same(b, c))
        r = 1, v = b;
      else if (same(b, f))
        r = 2, v = b;
      if (r == 0) return;
      idx.move_end(j, e(r, j), v);
      e(r, j) = v;
    };
    for (const i32 end : {a, b}) {
      if (is_alone(std::abs(end))) continue;
      near_points(std::abs(end), [&](i32 q) {
        // The rule moves edges between the points' lists: list first.
        i32 nn = 0;
        idx.for_each(q, [&](i32 j) { near[nn++] = j; });
        for (i32 t = 0; t < nn; ++t) rule(near[t]);
      });
    }
    if (!idx.active()) {
      // The index lost track: the scans go on from edge i + 1 on.
      for (i32 k = i + 1; k <= ecount - 1; ++k) {
        const i32 a2 = e(1, k), b2 = e(2, k);
        for (i32 j = k + 1; j <= ecount; ++j) {
          const i32 c = e(1, j), f = e(2, j);
          if (a2 == c || a2 == f || b2 == c || b2 == f) continue;
          if (same(a2, c))
            e(1, j) = a2;
          else if (same(a2, f))
            e(2, j) = a2;
          else if (same(b2, c))
            e(1, j) = b2;
          else if (same(b2, f))
            e(2, j) = b2;
        }
      }
      return;
    }
  }
}

void XSC_DROP_ORPHAN_POINTS(f64* pts, i32 n, i32& total, i32* edges, i32 ecount) {
  const i32 most = std::max(largest_entry(edges, ecount), total);
  Scratch<i32> at(2 * i64{ecount} + 2);
  detail::EdgeIncidence idx;
  if (largest_entry(edges, ecount) < 0 || most < 1 || !at.ok() ||
      !idx.build(edges, ecount, ecount, most))
    return XSC_DROP_ORPHAN_POINTS_plain(pts, n, total, edges, ecount);
  const Mat<f64> pt(pts, 2, kUnknownCount);
  const Mat<i32> e(edges, 2, ecount);
  i32 p = n + 1;
  while (p <= total) {
    bool used = false;
    idx.for_each(p, [&](i32) { used = true; });
    if (used) {
      ++p;
      continue;
    }
    // The last point fills the gap; the edges naming it follow, signs kept.
    const i32 t = total;
    pt(1, p) = pt(1, t);
    pt(2, p) = pt(2, t);
    i32 m = 0;
    idx.for_each(t, [&](i32 k) { at[m++] = k; });
    for (i32 i = 0; i < m; ++i) {
      const i32 k = at[i];
      for (i32 r = 1; r <= 2; ++r)
        if (e(r, k) == t || e(r, k) == -t) {
          const i32 v = e(r, k) < 0 ? -p : p;
          idx.move_end(k, e(r, k), v);
          e(r, k) = v;
          break;  // one entry per listing; an edge naming t twice is listed twice
        }
    }
    total = t - 1;
  }
}

}  // namespace tarvik
