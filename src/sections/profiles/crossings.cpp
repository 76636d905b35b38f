// Crossings of two profile lines, and their merge into one point table.
#include "sections/profiles/crossings.hpp"

#include <algorithm>
#include <cmath>

#include "base/grid_index.hpp"
#include "overlay/overlay.hpp"
#include "planar/planar.hpp"

namespace tarvik {

namespace {

// Tolerance of the segment relation and of the point and level tests.
constexpr f64 kProfileTol = f32(0.001f);

// The local copies of the two lines (local x, local y, z) and the crossing
// records (code, i, i + 1, k, k + 1) with their meeting points (local x, z).
f64 s_line1[3 * kProfileVertices];
f64 s_line2[3 * kProfileVertices];
i32 s_records[5 * kProfileCrossings];
f64 s_meets[2 * kProfileCrossings];

i32 nonneg(i32 n) { return n < 0 ? 0 : n; }

// The relation of segment i of table 1 with segment k of table 2, recorded
// when they meet; false when the record table is full.
struct CrossingSearch {
  PointView<const f64> a, b;
  Mat<i32> rec;
  Mat<f64> pts;
  i32& count;
  i32 cap;
  i32& overflow;

  bool test(i32 i, i32 k) {
    const f64 x1 = a.x(i), y1 = a.y(i), x2 = a.x(i + 1), y2 = a.y(i + 1);
    const f64 x3 = b.x(k), y3 = b.y(k), x4 = b.x(k + 1), y4 = b.y(k + 1);
    f64 k1 = 0.0, b1 = 0.0, k2 = 0.0, b2 = 0.0;
    PLN_LINE_KB(x1, y1, x2, y2, k1, b1);
    PLN_LINE_KB(x3, y3, x4, y4, k2, b2);
    i32 code = 0, npieces = 0;
    i32 pieces[8];
    f64 x = 0.0, y = 0.0;
    OVL_SEG_RELATION(x1, y1, x2, y2, k1, b1, x3, y3, x4, y4, k2, b2, kProfileTol, code, x, y,
                     npieces, pieces);
    if (code == 0) return true;
    if (count >= cap) {
      overflow = 1;
      return false;
    }
    ++count;
    rec(1, count) = code;
    rec(2, count) = i;
    rec(3, count) = i + 1;
    rec(4, count) = k;
    rec(5, count) = k + 1;
    pts(1, count) = x;
    pts(2, count) = y;
    return true;
  }
};

// The point of segment P-Q (local x, y, z) at the crossing's level zc, or,
// on a segment without a rise, at the crossing's local x.
void point_on_segment(const Mat<const f64>& l, i32 p, i32 q, f64 xc, f64 zc, f64& x, f64& y) {
  if (std::fabs(l(3, p) - l(3, q)) < kProfileTol) {
    // Level along a flat segment says nothing of where on it the other
    // curve crosses; the distance along the chord does.
    const f64 dx = l(1, q) - l(1, p);
    const f64 t = dx != 0.0 ? (xc - l(1, p)) / dx : 0.5;
    x = l(1, p) + t * dx;
    y = l(2, p) + t * (l(2, q) - l(2, p));
    return;
  }
  PLN_INTERP_POINT(l(1, p), l(2, p), l(3, p), l(1, q), l(2, q), l(3, q), x, y, zc);
}

}  // namespace

void PRX_LOCAL_FRAME(f64 p1x, f64 p1y, f64 p2x, f64 p2y, f64 q1x, f64 q1y, f64 q2x, f64 q2y,
                     i32 side, f64& a1, f64& a2, f64& a3, f64& b1, f64& b2, f64& b3, i32& flag) {
  const f64 d1 = PLN_DIST(q1x, q1y, q2x, q2y), d2 = PLN_DIST(p1x, p1y, p2x, p2y);
  f64 p3x = 0.0, p3y = 0.0, q3x = 0.0, q3y = 0.0;
  PLN_OFFSET_LEFT(p2x, p2y, p1x, p1y, d2, p3x, p3y);
  if (side == 0)
    PLN_OFFSET_LEFT(q2x, q2y, q1x, q1y, d1, q3x, q3y);
  else
    PLN_OFFSET_RIGHT(q2x, q2y, q1x, q1y, d1, q3x, q3y);
  LIN_AFFINE_FROM_3PT(p1x, p1y, p2x, p2y, p3x, p3y, q1x, q1y, q2x, q2y, q3x, q3y, a1, a2, a3, b1, b2,
                      b3, flag);
}

void PRX_CROSSINGS_plain(const f64* t1, i32 ld1, i32 ix1, i32 iy1, i32 n1, const f64* t2, i32 ld2,
                         i32 ix2, i32 iy2, i32 n2, i32* records, f64* pts, i32& count, i32 cap,
                         i32& overflow) {
  count = 0;
  overflow = 0;
  CrossingSearch s{PointView<const f64>(t1, ld1, ix1, iy1, 0, nonneg(n1)),
                   PointView<const f64>(t2, ld2, ix2, iy2, 0, nonneg(n2)),
                   Mat<i32>(records, 5, nonneg(cap)),
                   Mat<f64>(pts, 2, nonneg(cap)),
                   count,
                   cap,
                   overflow};
  for (i32 i = 1; i <= n1 - 1; ++i)
    for (i32 k = 1; k <= n2 - 1; ++k)
      if (!s.test(i, k)) return;
}

void PRX_CROSSINGS(const f64* t1, i32 ld1, i32 ix1, i32 iy1, i32 n1, const f64* t2, i32 ld2,
                   i32 ix2, i32 iy2, i32 n2, i32* records, f64* pts, i32& count, i32 cap,
                   i32& overflow) {
  auto plain = [&] {
    PRX_CROSSINGS_plain(t1, ld1, ix1, iy1, n1, t2, ld2, ix2, iy2, n2, records, pts, count, cap,
                        overflow);
  };
  if (n1 < 2 || n2 < 2) return plain();
  const PointView<const f64> a(t1, ld1, ix1, iy1, 0, n1), b(t2, ld2, ix2, iy2, 0, n2);
  // The relation rejects every pair whose boxes lie more than twice the
  // tolerance apart; the grid is searched with a wider margin. Values that
  // are not finite pass no such test: they take the plain search.
  const f64 g = 4.0 * kProfileTol;
  f64 xmin = HUGE_VAL, xmax = -HUGE_VAL, ymin = HUGE_VAL, ymax = -HUGE_VAL;
  for (i32 k = 1; k <= n2; ++k) {
    if (!std::isfinite(b.x(k)) || !std::isfinite(b.y(k))) return plain();
    xmin = std::min(xmin, b.x(k));
    xmax = std::max(xmax, b.x(k));
    ymin = std::min(ymin, b.y(k));
    ymax = std::max(ymax, b.y(k));
  }
  for (i32 i = 1; i <= n1; ++i)
    if (!std::isfinite(a.x(i)) || !std::isfinite(a.y(i))) return plain();
  xmin -= g;
  ymin -= g;
  xmax += g;
  ymax += g;
  GridAxis ax, ay;
  grid_axes(xmin, ymin, xmax - xmin, ymax - ymin, n2, ax, ay);
  const i32 ncells = ax.cells * ay.cells;
  auto cells = [&](f64 x0, f64 y0, f64 x1, f64 y1, auto emit) {
    const i32 c0 = ax.cell(std::min(x0, x1) - g), c1 = ax.cell(std::max(x0, x1) + g);
    const i32 r0 = ay.cell(std::min(y0, y1) - g), r1 = ay.cell(std::max(y0, y1) + g);
    for (i32 r = r0; r <= r1; ++r)
      for (i32 c = c0; c <= c1; ++c) emit(r * ax.cells + c);
  };
  Scratch<i32> seen(n2), cand(n2);
  CellLists grid;
  if (!seen.ok() || !cand.ok() ||
      !grid.build(ncells, n2 - 1, 64 * i64{n2}, [&](i32 k, auto emit) {
        cells(b.x(k), b.y(k), b.x(k + 1), b.y(k + 1), emit);
      }))
    return plain();
  count = 0;
  overflow = 0;
  CrossingSearch s{a,        b,    Mat<i32>(records, 5, nonneg(cap)), Mat<f64>(pts, 2, nonneg(cap)),
                   count,    cap,  overflow};
  for (i32 k = 0; k < n2; ++k) seen[k] = 0;
  for (i32 i = 1; i <= n1 - 1; ++i) {
    // The segments of table 2 near segment i, in table order.
    i32 nc = 0;
    cells(a.x(i), a.y(i), a.x(i + 1), a.y(i + 1), [&](i32 c) {
      for (const i32* k = grid.begin(c); k != grid.end(c); ++k)
        if (seen[*k] != i) {
          seen[*k] = i;
          cand[nc++] = *k;
        }
    });
    std::sort(cand.data(), cand.data() + nc);
    for (i32 j = 0; j < nc; ++j)
      if (!s.test(i, cand[j])) return;
  }
}

void PRX_CROSS_POINT(f64 ax, f64 ay, f64 az, f64 bx, f64 by, f64 bz, f64 cx, f64 cy, f64 cz, f64 dx,
                     f64 dy, f64 dz, f64& x, f64& y, f64& z) {
  const bool fc = PLN_BBOX_TEST(ax, ay, bx, by, cx, cy, kProfileTol) != 0;
  const bool fd = PLN_BBOX_TEST(ax, ay, bx, by, dx, dy, kProfileTol) != 0;
  auto mid = [&](f64 px, f64 py, f64 pz, f64 qx, f64 qy, f64 qz) {
    x = (px + qx) * 0.5;
    y = (py + qy) * 0.5;
    z = (pz + qz) * 0.5;
  };
  if (fc && fd)
    mid(cx, cy, cz, dx, dy, dz);
  else if (fc)
    mid(bx, by, bz, cx, cy, cz);
  else if (fd)
    mid(ax, ay, az, dx, dy, dz);
  else
    mid(ax, ay, az, bx, by, bz);
}

i32 PRX_CROSS_PROFILES(const f64* line1, i32 n, const f64* line2, i32 m, f64* rows, i32& count,
                       i32 cap) {
  count = 0;
  const i32 n1 = std::min(n, kProfileVertices), m1 = std::min(m, kProfileVertices);
  bool cut = n > kProfileVertices || m > kProfileVertices;
  if (n1 < 2) return cut ? 1 : 0;
  const Mat<const f64> l1(line1, 3, n1), l2(line2, 3, nonneg(m1));
  // The frame is built and applied relative to the first vertex, so that
  // survey coordinates lose nothing in it.
  const f64 x0 = l1(1, 1), y0 = l1(2, 1);
  const f64 ex = l1(1, n1) - x0, ey = l1(2, n1) - y0;
  const f64 b = PLN_DIST(0.0, 0.0, ex, ey);
  f64 f[6], r[6];
  i32 flag = 0, back = 0;
  PRX_LOCAL_FRAME(0.0, 0.0, ex, ey, 0.0, 0.0, b, 0.0, 0, f[0], f[1], f[2], f[3], f[4], f[5], flag);
  PRX_LOCAL_FRAME(0.0, 0.0, b, 0.0, 0.0, 0.0, ex, ey, 0, r[0], r[1], r[2], r[3], r[4], r[5], back);
  if (flag != 0 || back != 0) return 3;  // no chord: the ends meet in plan
  const Mat<f64> c1(s_line1, 3, kProfileVertices), c2(s_line2, 3, kProfileVertices);
  auto to_local = [&](const Mat<const f64>& l, const Mat<f64>& c, i32 k) {
    LIN_AFFINE_APPLY(f[0], f[1], f[2], f[3], f[4], f[5], l(1, k) - x0, l(2, k) - y0, c(1, k),
                     c(2, k));
    c(3, k) = l(3, k);
  };
  for (i32 k = 1; k <= n1; ++k) to_local(l1, c1, k);
  for (i32 k = 1; k <= m1; ++k) to_local(l2, c2, k);
  // Local x against the elevation.
  i32 nrec = 0, overflow = 0;
  PRX_CROSSINGS(s_line1, 3, 1, 3, n1, s_line2, 3, 1, 3, m1, s_records, s_meets, nrec,
                kProfileCrossings, overflow);
  cut = cut || overflow != 0;
  const Mat<const i32> rec(s_records, 5, kProfileCrossings);
  const Mat<const f64> meet(s_meets, 2, kProfileCrossings);
  const Mat<f64> out(rows, 5, nonneg(cap));
  const Mat<const f64> k1(s_line1, 3, kProfileVertices), k2(s_line2, 3, kProfileVertices);
  for (i32 j = 1; j <= nrec; ++j) {
    if (count >= cap) return 2;
    f64 xc = meet(1, j), zc = meet(2, j);
    if (rec(1, j) < 0) {
      f64 yc = 0.0;
      const i32 a = rec(2, j), bb = rec(3, j), c = rec(4, j), d = rec(5, j);
      PRX_CROSS_POINT(k1(1, a), k1(2, a), k1(3, a), k1(1, bb), k1(2, bb), k1(3, bb), k2(1, c),
                      k2(2, c), k2(3, c), k2(1, d), k2(2, d), k2(3, d), xc, yc, zc);
    }
    f64 u1 = 0.0, v1 = 0.0, u2 = 0.0, v2 = 0.0;
    point_on_segment(k1, rec(2, j), rec(3, j), xc, zc, u1, v1);
    point_on_segment(k2, rec(4, j), rec(5, j), xc, zc, u2, v2);
    ++count;
    out(1, count) = zc;
    f64 px = 0.0, py = 0.0;
    LIN_AFFINE_APPLY(r[0], r[1], r[2], r[3], r[4], r[5], u1, v1, px, py);
    out(2, count) = px + x0;
    out(3, count) = py + y0;
    LIN_AFFINE_APPLY(r[0], r[1], r[2], r[3], r[4], r[5], u2, v2, px, py);
    out(4, count) = px + x0;
    out(5, count) = py + y0;
  }
  return cut ? 1 : 0;
}

i32 PRX_MERGE_CROSS(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32& N, i32 NMAX, const f64* line1,
                    i32 n, const f64* line2, i32 m, const f64* rows, i32 nc, i32* list1,
                    i32& count1, i32 cap1, i32* list2, i32& count2, i32 cap2, i32* pairs,
                    i32& npairs, i32 pcap) {
  npairs = 0;
  const i32 n1 = nonneg(n), m1 = nonneg(m);
  i32 status = 0;
  if (NMAX < i64{n1} + m1)
    status = 1;
  else if (cap1 < n1)
    status = 2;
  else if (cap2 < m1)
    status = 3;
  else if (pcap < nc)
    status = 4;
  if (status != 0) {
    N = 0;
    count1 = 0;
    count2 = 0;
    return status;
  }
  const PointView<f64> p(PT, LD, IX, IY, IZ, NMAX);
  const Mat<const f64> l1(line1, 3, n1), l2(line2, 3, m1);
  const Vec<i32> a(list1, cap1), b(list2, cap2);
  auto put = [&](const Mat<const f64>& l, i32 k, i32 at) {
    p.x(at) = l(1, k);
    p.y(at) = l(2, k);
    if (IZ >= 1) p.z(at) = l(3, k);
  };
  for (i32 k = 1; k <= n1; ++k) {
    put(l1, k, k);
    a(k) = k;
  }
  for (i32 k = 1; k <= m1; ++k) {
    put(l2, k, n1 + k);
    b(k) = n1 + k;
  }
  N = n1 + m1;
  count1 = n1;
  count2 = m1;
  const i32 s = OVL_NODE_LISTS(PT, LD, IX, IY, IZ, N, NMAX, list1, count1, cap1, list2, count2,
                               cap2, kProfileTol);
  if (s != 0) return s == 1 ? 2 : s == 2 ? 3 : 1;
  const Mat<const f64> cr(rows, 5, nonneg(nc));
  const Mat<i32> pr(pairs, 2, nonneg(pcap));
  // The crossing points as a list of two, noded against each line in turn.
  constexpr i32 kPairList = 20;
  i32 two[kPairList];
  for (i32 j = 1; j <= nc; ++j) {
    ++npairs;
    i32 i1 = 0, i2 = 0;
    PTB_FIND_OR_ADD(PT, LD, IX, IY, IZ, N, NMAX, cr(2, j), cr(3, j), cr(1, j), kProfileTol, i1);
    if (i1 > 0)
      PTB_FIND_OR_ADD(PT, LD, IX, IY, IZ, N, NMAX, cr(4, j), cr(5, j), cr(1, j), kProfileTol, i2);
    // A crossing point that finds no room in the table is no point: the
    // merge stops before the pair is written.
    if (i1 < 0 || i2 < 0) {
      --npairs;
      return 1;
    }
    pr(1, j) = i1;
    pr(2, j) = i2;
    two[0] = i1;
    two[1] = i2;
    i32 ntwo = 2;
    i32 t = OVL_NODE_LISTS(PT, LD, IX, IY, IZ, N, NMAX, list1, count1, cap1, two, ntwo, kPairList,
                           kProfileTol);
    if (t == 3) return 1;
    if (t == 1) return 2;
    t = OVL_NODE_LISTS(PT, LD, IX, IY, IZ, N, NMAX, list2, count2, cap2, two, ntwo, kPairList,
                       kProfileTol);
    if (t == 3) return 1;
    if (t == 1) return 3;
  }
  return 0;
}

}  // namespace tarvik
