// Preparation of a caller's boundary polygon: one simple closed ring of
// point numbers, ready to bound a triangulation.
#include "tin/construct/boundary_clean.hpp"

#include <cmath>
#include <cstdint>

#include "overlay/overlay.hpp"
#include "planar/planar.hpp"
#include "tin/tin.hpp"

namespace tarvik {

namespace {

constexpr i32 kMaxParts = 1000;         // parts of a boundary list
constexpr f64 kCleanTol = f32(0.001f);  // noding and merge of coincident vertices
constexpr f64 kNoBestArea = -100.0;     // start of the largest-loop search

// Self-noding status: list full and point table full.
constexpr i32 kNodeListFull = 1;
constexpr i32 kNodeTableFull = 3;

}  // namespace

void TIN_REVERSE_PARTS(i32* L, const i32* P, i32 np) {
  if (np < 1) return;
  const Mat<const i32> pr(P, 2, np);
  for (i32 k = 1; k <= np; ++k) {
    const i32 first = pr(1, k);
    const i32 last = pr(2, k);
    if (first >= 1 && last > first) LST_REVERSE_ROWS(L, 1, first, last);
  }
}

void TIN_CAVITY_OUTER(const f64* PT, i32 LD, i32 IX, i32 IY, i32* L, i32& n, i32 cap, i32* P,
                      i32 pcap, i32& flag) {
  flag = 0;
  i32 np = 0;
  RING_SPLIT_ALL(L, n, cap, P, np, pcap, flag);
  if (flag != 0) return;
  if (np <= 1) return;
  const Mat<const i32> pr(P, 2, pcap);
  f64 best = kNoBestArea;
  i32 win = 1;
  for (i32 k = 1; k <= np; ++k) {
    const f64 a = std::fabs(RING_AREA(PT, LD, IX, IY, L, pr(1, k), pr(2, k)));
    if (a > best) {
      best = a;
      win = k;
    }
  }
  const i32 first = pr(1, win);
  const i32 last = pr(2, win);
  if (win == 1) {
    n = last;
    return;
  }
  const Vec<i32> l(L, cap);
  const i32 len = last - first + 1;
  for (i32 i = 1; i <= len; ++i) l(i) = l(first + i - 1);
  n = len < 0 ? 0 : len;
}

i32 TIN_PREPARE_BOUNDARY(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32& N, i32 NMAX, i32* BND,
                         i32& NBND, i32 BNDMAX, i32 MODE) {
  static i32 parts[2 * kMaxParts];
  i32 np = 0;
  i32 flag = 0;
  LST_SPLIT_PARTS(BND, NBND, parts, np, kMaxParts, flag);
  if (flag != 0) return 3;
  if (MODE == 2) TIN_REVERSE_PARTS(BND, parts, np);

  const i32 r = OVL_NODE_SELF_B(PT, LD, IX, IY, IZ, N, NMAX, BND, NBND, BNDMAX, kCleanTol);
  // A full list or a full point table is an overflow; anything else a failure.
  if (r == kNodeListFull || r == kNodeTableFull) return 1;
  if (r != 0) return 2;

  LST_DROP_REPEATS(BND, NBND);
  OVL_MERGE_SAME_POINTS(PT, LD, IX, IY, BND, NBND, kCleanTol);

  TIN_CAVITY_OUTER(PT, LD, IX, IY, BND, NBND, BNDMAX, parts, kMaxParts, flag);
  if (flag == 1) return 1;
  if (flag == 2) return 3;

  if (MODE == 2) {
    LST_SPLIT_PARTS(BND, NBND, parts, np, kMaxParts, flag);
    if (flag != 0) return 3;
    TIN_REVERSE_PARTS(BND, parts, np);
  }
  return 0;
}

}  // namespace tarvik
