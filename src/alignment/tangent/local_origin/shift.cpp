// Translation of points and of the points of record lists.
#include "alignment/tangent/local_origin/shift.hpp"

namespace tarvik {

// Moves the point in place; a second call with -dx, -dy undoes it only up to rounding.
void LOC_TRANSLATE(f64& x, f64& y, f64 dx, f64 dy) {
  x = x + dx;
  y = y + dy;
}

void LOC_TRANSLATE_RECORDS(f64* records, i32 n, const RecordShape& shape, f64 dx, f64 dy) {
  if (n <= 0) return;
  const Mat<f64> rec(records, shape.size, n);
  for (i32 k = 1; k <= n; ++k) {
    for (const i32 slot : shape.points) {
      // Slots are 1-based, so 0 marks an unused entry: {4, 8, 10} moves the pairs 4-5, 8-9 and
      // 10-11 and skips the two trailing zeros.
      if (slot != 0) LOC_TRANSLATE(rec(slot, k), rec(slot + 1, k), dx, dy);
    }
  }
}

void LOC_TRANSLATE_CIRCLE_LIST(f64* records, i32 n, f64 dx, f64 dy) {
  LOC_TRANSLATE_RECORDS(records, n, kCircleRecordShape, dx, dy);
}

void LOC_TRANSLATE_A83_RECORDS(f64* records, i32 n, f64 dx, f64 dy) {
  LOC_TRANSLATE_RECORDS(records, n, kClothoidArcRecordShape, dx, dy);
}

// A single record has no count, so n is fixed at 1.
void LOC_TRANSLATE_CA5_RECORD(f64* record, f64 dx, f64 dy) {
  LOC_TRANSLATE_RECORDS(record, 1, kCircleTransitionShape, dx, dy);
}

}  // namespace tarvik
