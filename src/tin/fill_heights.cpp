// Heights for the vertices of a finished TIN that have none: the
// inverse-distance mean of their neighbours' heights.
#include <cstdint>

#include "planar/planar.hpp"
#include "tin/tin.hpp"

namespace tarvik {

namespace {

constexpr i32 kStarCap = 100;       // triangles gathered around one vertex
constexpr i32 kMaxNeighbours = 10;  // neighbours averaged per vertex
constexpr f64 kUsableAbove = 10.0;  // a height is usable when z >= nov + 10

// One pass of the filling; FL may be null (every point is examined).
void fill_pass(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32 N, f64 nov, const i32* T,
               const i32* NB, i32 NT, i32& missing, i32& filled, const i8* FL) {
  missing = 0;
  filled = 0;
  if (IZ == 0 || N <= 0) return;
  const Mat<f64> P(PT, LD, N);
  const f64 usable = nov + kUsableAbove;
  i32 list[kMaxNeighbours];
  for (i32 i = 1; i <= N; ++i) {
    if (FL != nullptr && Vec<const i8>(FL, N)(i) < 0) continue;
    if (P(IZ, i) >= usable) continue;
    ++missing;
    i32 k = 0;
    TIN_STAR_WITH_Z(PT, LD, IZ, nov, T, NB, NT, i, list, k, kMaxNeighbours);
    if (k >= 1) {
      f64 z = 0.0;
      TIN_IDW_Z(PT, LD, IX, IY, IZ, i, list, k, z);
      P(IZ, i) = z;  // later points of this pass already use it
      ++filled;
    }
  }
}

}  // namespace

void TIN_FILL_MISSING_Z(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32 N, f64 nov, const i32* T,
                        const i32* NB, i32 NT, i32& missing, i32& filled, const i8* FL) {
  fill_pass(PT, LD, IX, IY, IZ, N, nov, T, NB, NT, missing, filled, FL);
}

void TIN_FILL_MISSING_Z_B(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32 N, f64 nov, const i32* T,
                          const i32* NB, i32 NT, i32& missing, i32& filled) {
  fill_pass(PT, LD, IX, IY, IZ, N, nov, T, NB, NT, missing, filled, nullptr);
}

void TIN_STAR_WITH_Z(const f64* PT, i32 LD, i32 IZ, f64 nov, const i32* T, const i32* NB, i32 NT,
                     i32 v, i32* list, i32& k, i32 cap) {
  static i32 star[kStarCap];
  k = 0;
  i32 ns = 0;
  // A star larger than the work list is used as far as it was gathered.
  TIN_STAR_OF_VERTEX(T, NB, NT, v, star, ns, kStarCap);
  if (ns <= 0) return;
  TIN_STAR_NEIGHBOURS_WITH_Z(PT, LD, IZ, nov, T, v, star, ns, list, k,
                             cap < kMaxNeighbours ? cap : kMaxNeighbours);
}

void TIN_STAR_NEIGHBOURS_WITH_Z(const f64* PT, i32 LD, i32 IZ, f64 nov, const i32* T, i32 v,
                                const i32* star, i32 ns, i32* list, i32& k, i32 cap) {
  k = 0;
  if (ns <= 0 || cap <= 0) return;
  const Mat<const f64> P(PT, LD, INT32_MAX);
  const Mat<const i32> Tm(T, 3, INT32_MAX);
  const Vec<const i32> S(star, ns);
  const Vec<i32> L(list, cap);
  const f64 usable = nov + kUsableAbove;
  for (i32 j = 1; j <= ns; ++j) {
    const i32 t = S(j);
    if (t < 1) continue;
    for (i32 slot = 1; slot <= 3; ++slot) {
      const i32 w = Tm(slot, t);
      if (w == v || w < 1) continue;  // a marked (negative) entry names no point
      if (!(P(IZ, w) >= usable)) continue;
      bool listed = false;
      for (i32 m = 1; m <= k; ++m) {
        if (L(m) == w) {
          listed = true;
          break;
        }
      }
      if (listed) continue;
      L(++k) = w;
      if (k >= cap) return;
    }
  }
}

void TIN_IDW_Z(const f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32 v, const i32* list, i32 k,
               f64& z) {
  if (k <= 0) {
    z = kNoValue;
    return;
  }
  const Mat<const f64> P(PT, LD, INT32_MAX);
  const Vec<const i32> L(list, k);
  const f64 xv = P(IX, v);
  const f64 yv = P(IY, v);
  f64 num = 0.0;
  f64 den = 0.0;
  f64 same_sum = 0.0;
  i32 same = 0;
  for (i32 i = 1; i <= k; ++i) {
    const i32 w = L(i);
    const f64 d = PLN_DIST(xv, yv, P(IX, w), P(IY, w));
    if (d == 0.0) {
      // A neighbour on the point itself: the weighted mean tends to its
      // height (to the mean of such neighbours' heights).
      same_sum += P(IZ, w);
      ++same;
      continue;
    }
    num += P(IZ, w) / d;
    den += 1.0 / d;
  }
  z = same > 0 ? same_sum / same : num / den;
}

}  // namespace tarvik
