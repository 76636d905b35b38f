// Export attribute of the entry points, and the row checks the entries share
// before they index a caller's point table. The library is built with hidden
// visibility and a version script, so only QX_ names leave it.
#pragma once

#include "tarvik.h"

#define TARVIK_EXPORT extern "C" __attribute__((visibility("default")))

namespace tarvik::api {

// Row r lies inside a column of ld rows.
inline bool row_ok(int32_t ld, int32_t r) { return r >= 1 && r <= ld; }
// Row r is 0 (none) or lies inside a column of ld rows.
inline bool optional_row_ok(int32_t ld, int32_t r) { return r >= 0 && r <= ld; }
// The x and y rows lie inside a column of the point table (LD >= 1).
inline bool xy_rows_ok(int32_t ld, int32_t ix, int32_t iy) {
  return ld >= 1 && row_ok(ld, ix) && row_ok(ld, iy);
}

}  // namespace tarvik::api
