// One pass of a slope body: set-up and write-out.
#include "slopes/bodies/pass.hpp"

#include <cmath>
#include <cstdlib>

#include "planar/planar.hpp"

namespace tarvik {

namespace {
// Start values of the edge's height range in the terrain variant.
constexpr f64 kEdgeZStartMin = 1e6;
constexpr f64 kEdgeZStartMax = -1e6;
// A coordinate below this is a no-value marker.
constexpr f64 kMissing = -999990.0;

// Steps 1, 3, 4 and 5 of the set-up, common to both variants: the vertices
// taken, the closed edge. Returns 4 for too many records.
i32 take_vertices(const f64* E, i32 n, PassWork& w, i32 row, f64* values, i32* vlist, i32& nv,
                  i8* flags, f64 tol) {
  w.npt = 0;
  w.nranges = 0;
  w.nlist = 0;
  w.ntoe = 0;
  nv = 0;
  if (n > kMaxEdgeVertices) return 4;
  if (n < 1) return 0;
  const Mat<const f64> e(E, kEdgeRows, n);
  const Vec<f64> val(values, n);
  const Vec<i32> vl(vlist, n + 1);
  const Vec<i8> fl(flags, n);
  const Mat<f64> p(w.pt, 3, kPassPoints);
  const Vec<f64> ang(w.angle, kPassPoints);
  // The frame's origin: the first vertex, when it is a place.
  w.ox = std::isfinite(e(1, 1)) ? e(1, 1) : 0.0;
  w.oy = std::isfinite(e(2, 1)) ? e(2, 1) : 0.0;
  const bool closed = PLN_SAME_POINT(e(1, 1), e(2, 1), e(1, n), e(2, n), tol, tol) == 1;
  for (i32 r = 1; r <= n; ++r) {
    if (r > 1 && PLN_SAME_POINT(e(1, r), e(2, r), e(1, r - 1), e(2, r - 1), tol, tol) == 1)
      continue;
    const i32 k = ++nv;
    p(1, k) = e(1, r) - w.ox;
    p(2, k) = e(2, r) - w.oy;
    p(3, k) = e(3, r);
    vl(k) = k;
    val(k) = e(kBulgeRow, r);
    ang(k) = e(row, r);
    fl(k) = fl(r);  // k <= r: the flags move down in place
  }
  w.npt = nv;
  // A closed edge: its last vertex taken stands for the first.
  if (closed && nv >= 2) {
    --w.npt;
    vl(nv) = 1;
    val(nv) = val(1);
  }
  return 0;
}
}  // namespace

void SLB_TIN_Z_RANGE(const f64* TP, i32 TLD, i32 NP, i32 TIX, i32 TIY, i32 TIZ, f64& xmin,
                     f64& xmax, f64& ymin, f64& ymax, f64& zmin, f64& zmax) {
  xmin = ymin = zmin = kEmptyMin;
  xmax = ymax = zmax = kEmptyMax;
  if (TIZ < 1 || NP < 1) return;
  const PointView<const f64> p(TP, TLD, TIX, TIY, TIZ);
  for (i32 i = 1; i <= NP; ++i) {
    const f64 x = p.x(i), y = p.y(i), z = p.z(i);
    if (x < kMissing || y < kMissing || z < kMissing) continue;
    if (x < xmin) xmin = x;
    if (x > xmax) xmax = x;
    if (y < ymin) ymin = y;
    if (y > ymax) ymax = y;
    if (z < zmin) zmin = z;
    if (z > zmax) zmax = z;
  }
}

i32 SLB_SETUP_LEVEL(const f64* E, i32 n, PassWork& w, i32 row, f64* values, i32* vlist, i32& nv,
                    i8* flags, f64& L, f64& U, f64 tol, i32& run1, i32& run2) {
  run1 = run2 = 0;
  w.npt = 0;
  if (n > kMaxEdgeVertices) return 4;
  f64 zmin = kEmptyMin, zmax = kEmptyMax;
  if (n >= 1) {
    const Mat<const f64> e(E, kEdgeRows, n);
    for (i32 r = 1; r <= n; ++r) {
      if (e(3, r) < zmin) zmin = e(3, r);
      if (e(3, r) > zmax) zmax = e(3, r);
    }
  }
  const f64 lo = L < zmin ? L : zmin;
  const f64 hi = U > zmax ? U : zmax;
  run1 = L <= hi ? 1 : 0;
  run2 = U >= lo ? 1 : 0;
  L = lo - 1.0;
  U = hi + 1.0;
  return take_vertices(E, n, w, row, values, vlist, nv, flags, tol);
}

i32 SLB_SETUP_TIN(const f64* E, i32 n, PassWork& w, i32 row, f64* values, i32* vlist, i32& nv,
                  i8* flags, const f64* TP, i32 TLD, i32 TIX, i32 TIY, i32 TIZ, i32 NP, i32 first,
                  f64& lo, f64& hi, f64 tol, i32& run1, i32& run2) {
  w.npt = 0;
  if (n > kMaxEdgeVertices) return 4;
  if (first == 1) {
    f64 xmin = 0, xmax = 0, ymin = 0, ymax = 0, tzmin = 0, tzmax = 0;
    SLB_TIN_Z_RANGE(TP, TLD, NP, TIX, TIY, TIZ, xmin, xmax, ymin, ymax, tzmin, tzmax);
    f64 zmin = kEdgeZStartMin, zmax = kEdgeZStartMax;
    if (n >= 1) {
      const Mat<const f64> e(E, kEdgeRows, n);
      for (i32 r = 1; r <= n; ++r) {
        if (e(3, r) < zmin) zmin = e(3, r);
        if (e(3, r) > zmax) zmax = e(3, r);
      }
    }
    run1 = zmax >= tzmin ? 1 : 0;
    run2 = zmin <= tzmax ? 1 : 0;
    // No point with a height: no ground to meet, whatever the edge's
    // heights (one at -1e9 or below would otherwise pass the tests).
    if (!(tzmin <= tzmax)) run1 = run2 = 0;
    lo = (zmin < tzmin ? zmin : tzmin) - 1.0;
    hi = (zmax > tzmax ? zmax : tzmax) + 1.0;
  }
  return take_vertices(E, n, w, row, values, vlist, nv, flags, tol);
}

i32 SLB_WRITE_RESULT(f64* PT, i32& N, i32 NMAX, i32* pairs, i32& np, i32 pcap, i32* list, i32& nl,
                     i32 lcap, i8* codes, f64 tolxy, f64 tolz, const PassWork& w,
                     PointFinder* finder) {
  if (w.nranges < 1) return 0;
  const Mat<const i32> wr(w.ranges, 2, kPassRanges);
  const Vec<const i32> wl(w.list, kPassList);
  const Vec<const i8> wc(w.codes, kPassList);
  const Mat<const f64> wp(w.pt, 3, kPassPoints);
  if (static_cast<i64>(pcap) < static_cast<i64>(w.nranges) + np) return 2;
  if (static_cast<i64>(std::abs(wr(2, w.nranges))) + nl >= lcap) return 3;
  const Mat<i32> pr(pairs, 2, pcap);
  const Vec<i32> l(list, lcap);
  const Vec<i8> c(codes, lcap);
  // The output number of each work point, once found: the same search would
  // give the same number again (the table only grows at its end), and a
  // point that equals nothing (not a number) still closes its polygons.
  static i32 written[kPassPoints + 1];
  for (i32 q = 1; q <= w.npt; ++q) written[q] = 0;
  // Positions are written from nl on; nl and np follow each polygon written
  // whole, so that a full point table leaves consistent counts.
  i32 at = nl;
  for (i32 k = 1; k <= w.nranges; ++k) {
    const i32 first = std::abs(wr(1, k)), last = std::abs(wr(2, k));
    const i32 len = last - first + 1;
    if (len <= 3) continue;
    for (i32 i = first; i <= last; ++i) {
      const i32 q = wl(i);
      if (q == 0) {
        l(at + 1 + i - first) = 0;
        c(at + 1 + i - first) = 0;
        continue;
      }
      i32 num = q >= 1 && q <= w.npt ? written[q] : 0;
      if (num == 0) {
        SLB_INSERT_POINT_XYZ(PT, 3, 1, 2, 3, N, NMAX, wp(1, q) + w.ox, wp(2, q) + w.oy, wp(3, q),
                             tolxy, tolz, num, finder);
        if (num < 0) return 1;
        if (q >= 1 && q <= w.npt) written[q] = num;
      }
      l(at + 1 + i - first) = num;
      c(at + 1 + i - first) = wc(i);
    }
    ++np;
    pr(1, np) = wr(1, k) < 0 ? -(at + 1) : at + 1;
    pr(2, np) = wr(2, k) < 0 ? -(at + len) : at + len;
    at += len + 1;
    l(at) = 0;
    c(at) = 0;
    nl = at - 1;
  }
  return 0;
}

}  // namespace tarvik
