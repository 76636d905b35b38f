// Point utilities of the interface: a tolerant sort of a point table and a
// bisection search in its sorted order, a point against a closed contour of
// point numbers, the centroid of a point array and the packing of two
// integers into the bits of one real.
#include "tin/query/point_utils.hpp"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "planar/planar.hpp"

namespace tarvik {

namespace {

// Crossings of the horizontal through the point that one contour test keeps.
constexpr i32 kContourCrossingCap = 500;
// The least tolerance of the contour test.
constexpr f64 kContourTolFloor = f32(0.0001f);
// The bisection halves its range each round: 64 rounds cover any i32 range.
constexpr i32 kMaxHalvings = 64;

f64 g_crossings[kContourCrossingCap];

// |v| of a list entry (entries are point numbers, never INT32_MIN).
inline i32 absv(i32 v) { return v < 0 ? -v : v; }

}  // namespace

i32 UT_SORT_POINTS(const f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32 N, f64 tol, i32* perm) {
  if (N <= 0) return 0;
  const i32 keys[3] = {IX, IY, IZ};
  const i32 nkeys = IZ != 0 ? 3 : 2;
  const Vec<i32> p(perm, N);
  for (i32 i = 1; i <= N; ++i) p(i) = i;
  PTB_SORT_MULTIKEY(PT, LD, keys, nkeys, 1, N, tol, perm);
  return 0;
}

i32 UT_COMPARE_SORTED_POINT(const f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, f64 tolxy, f64 tolz,
                            const i32* perm, i32 pos, f64 x, f64 y, f64 z) {
  const Mat<const f64> P(PT, LD, kUnknownCount);
  const i32 p = Vec<const i32>(perm, pos)(pos);
  const f64 px = P(IX, p), py = P(IY, p);
  if (PLN_EQ_TOL(px, x, tolxy) == 0) return px < x ? -2 : -1;
  if (PLN_EQ_TOL(py, y, tolxy) == 0) return py < y ? -2 : -1;
  if (IZ != 0) {
    const f64 pz = P(IZ, p);
    if (PLN_EQ_TOL(pz, z, tolz) == 0) return pz < z ? -2 : -1;
  }
  return p;
}

i32 UT_FIND_SORTED_POINT(const f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32 N, f64 tolxy, f64 tolz,
                         const i32* perm, f64 x, f64 y, f64 z) {
  // An empty table has no first entry to compare.
  if (N < 1) return 0;
  auto cmp = [&](i32 pos) {
    return UT_COMPARE_SORTED_POINT(PT, LD, IX, IY, IZ, tolxy, tolz, perm, pos, x, y, z);
  };
  i32 lo = 1, hi = N;
  i32 r = cmp(lo);
  if (r > 0) return r;
  if (r == -1) return 0;  // the first entry already lies above the target
  r = cmp(hi);
  if (r > 0) return r;
  if (r == -2) return 0;  // the last entry lies below the target
  i32 mid = (lo + hi) / 2;
  for (i32 round = 0; round < kMaxHalvings && mid != 0; ++round) {
    r = cmp(mid);
    if (r > 0) return r;
    if (r == -1) {
      if (hi - lo < 3) {
        const i32 s = cmp(lo);
        return s > 0 ? s : 0;
      }
      hi = mid;
    } else {
      if (hi - lo < 3) {
        const i32 s = cmp(hi);
        return s > 0 ? s : 0;
      }
      lo = mid;
    }
    mid = lo + (hi - lo) / 2;
  }
  return 0;
}

void UT_MARK_DOUBLED_EDGES(i32* list, i32 n) {
  const Vec<i32> l(list, n + 1);
  l(n + 1) = l(1);
  if (n <= 4) return;
  for (i32 i = 2; i <= n - 1; ++i) {
    const i32 s = l(i - 1);
    const i32 e = absv(l(i));
    if (s < 0) continue;
    for (i32 j = i + 1; j <= n; ++j) {
      if (l(j) == e && l(j + 1) == s) {
        l(i - 1) = -l(i - 1);
        l(j) = -l(j);
        break;
      }
    }
  }
}

void UT_UNMARK_LIST(i32* list, i32 n) {
  if (n <= 0) return;
  const Vec<i32> l(list, n);
  for (i32 i = 1; i <= n; ++i) l(i) = absv(l(i));
}

i32 UT_POINT_IN_CONTOUR(i32* list, i32 n, const f64* PT, i32 LD, i32 IX, i32 IY, f64 x, f64 y,
                        f64 tol) {
  if (n < 1) return 0;
  const Vec<i32> l(list, n + 1);
  const Mat<const f64> P(PT, LD, kUnknownCount);
  UT_MARK_DOUBLED_EDGES(list, n);
  l(n + 1) = l(1);
  // Every mark comes off again, the closing copy of the first entry too.
  auto unmark = [&]() { UT_UNMARK_LIST(list, n + 1); };
  const f64 w = tol > kContourTolFloor ? tol : kContourTolFloor;
  i32 c = 0;
  for (i32 i = 1; i <= n; ++i) {
    const i32 a = l(i), b = absv(l(i + 1));
    // A marked edge (run both ways) does not count; a 0 entry is no point.
    if (a <= 0 || b == 0) continue;
    f64 cx = 0.0;
    i32 flag = 0;
    PIP_EDGE_CROSSING(P(IX, a), P(IY, a), P(IX, b), P(IY, b), x, y, cx, w, flag);
    if (flag == 1 || flag == 2) {
      unmark();
      return 2;
    }
    if (flag == 0) {
      i32 full = 0;
      PIP_ADD_CROSSING(g_crossings, c, kContourCrossingCap, cx, w, full);
      if (full == 1) {
        unmark();
        return 3;
      }
    }
  }
  i32 result = 0;
  for (i32 i = 1; i + 1 <= c; i += 2) {
    if (g_crossings[i - 1] < x && x < g_crossings[i]) {
      result = 1;
      break;
    }
  }
  unmark();
  return result;
}

i32 UT_CENTROID(const f64* xy, i32 n, f64& xc, f64& yc) {
  xc = 0.0;
  yc = 0.0;
  if (n <= 0) return 0;
  const Mat<const f64> p(xy, 2, n);
  const f64 m = static_cast<f64>(n);
  for (i32 i = 1; i <= n; ++i) {
    xc += p(1, i) / m;
    yc += p(2, i) / m;
  }
  return 0;
}

f64 UT_PACK_INTS_AS_REAL(i32 lo, i32 hi) {
  const std::uint64_t bits = (static_cast<std::uint64_t>(static_cast<std::uint32_t>(hi)) << 32) |
                             static_cast<std::uint32_t>(lo);
  f64 r = 0.0;
  std::memcpy(&r, &bits, sizeof r);
  return r;
}

}  // namespace tarvik
