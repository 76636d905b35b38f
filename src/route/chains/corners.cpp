// Chain corners: a walk over the points that are there, deflection by
// deflection.
#include "route/chains/corners.hpp"

#include "planar/planar.hpp"

namespace tarvik {

namespace {
constexpr f64 kNullBand = 10.0;  // a value within this of the marker is null
}  // namespace

i32 PCH_NEXT_VALID(const f64* table, i32 n, i32 k, f64 marker) {
  if (k < 0) k = 0;
  const Mat<const f64> t(table, 4, n > 0 ? n : 0);
  for (i32 j = k + 1; j <= n; ++j)
    if (t(3, j) > marker + kNullBand) return j;
  return 0;
}

f64 PCH_DEFLECTION_DEG(f64 ax, f64 ay, f64 bx, f64 by, f64 cx, f64 cy) {
  f64 a1 = 0.0, a2 = 0.0, a3 = 0.0;
  PLN_TRI_ANGLES_DEG(ax, ay, a1, bx, by, a2, cx, cy, a3);
  return 180.0 - a2;
}

void PCH_FIND_CORNERS(const f64* table, const i32* labels, i32 n, f64 marker, f64 angle,
                      i32* corners, i32& count, i32 capacity, i32& code) {
  count = 0;
  code = 0;
  i32 a = PCH_NEXT_VALID(table, n, 0, marker);
  i32 b = a > 0 ? PCH_NEXT_VALID(table, n, a, marker) : 0;
  if (b == 0) return;
  const Mat<const f64> t(table, 4, n);
  const Vec<const i32> label(labels, n);
  const Vec<i32> out(corners, capacity > 0 ? capacity : 0);
  // Every point that is there between two others is examined, the last
  // interior one included; each step moves on by at least one column.
  for (i32 c = PCH_NEXT_VALID(table, n, b, marker); c != 0; c = PCH_NEXT_VALID(table, n, b, marker)) {
    if (PCH_DEFLECTION_DEG(t(3, a), t(4, a), t(3, b), t(4, b), t(3, c), t(4, c)) > angle) {
      if (count >= capacity) {
        code = 1;
        return;
      }
      out(++count) = label(b);
    }
    a = b;
    b = c;
  }
}

i32 PCH_ANCR_ENTRY(const f64* table, const i32* labels, i32 n, f64 angle, i32* corners, i32& count,
                   i32 capacity) {
  i32 code = 0;
  PCH_FIND_CORNERS(table, labels, n, kNoValue, angle, corners, count, capacity, code);
  return code;
}

}  // namespace tarvik
