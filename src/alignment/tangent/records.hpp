// Shared pieces of the tangent-circle folder: the touching-point layout of
// the two-circle local frame, and one TangentCircleRecord held in locals with
// its copies to and from a list.
#pragma once

#include "alignment/kernel/kernel.hpp"

namespace tarvik {

// Common-tangent touching points of the local frame, f64[16] as x, y pairs
// (slot of each x; y follows): the outer tangent To -> T2o (y > 0) and its
// mirror Tmo -> T2mo, the inner tangent Ti (y < 0) -> T2i and its mirror
// Tmi -> T2mi. The first point of each lies on circle 1.
namespace tp {
inline constexpr i32 kSize = 16;
inline constexpr i32 kTo = 1;
inline constexpr i32 kT2o = 3;
inline constexpr i32 kTmi = 5;
inline constexpr i32 kT2mi = 7;
inline constexpr i32 kTi = 9;
inline constexpr i32 kT2i = 11;
inline constexpr i32 kTmo = 13;
inline constexpr i32 kT2mo = 15;
}  // namespace tp

}  // namespace tarvik

namespace tarvik::detail {

struct TcRec {
  f64 cx = 0.0, cy = 0.0, R = 0.0;
  f64 t1x = 0.0, t1y = 0.0, t2x = 0.0, t2y = 0.0;
};

// Record j (from 1) of a list of ncols records.
inline TcRec load_rec(const f64* list, i32 j, i32 ncols) {
  const Mat<const f64> t(list, tc::kSize, ncols);
  return {t(tc::kCX, j),  t(tc::kCY, j),  t(tc::kR, j),  t(tc::kT1X, j),
          t(tc::kT1Y, j), t(tc::kT2X, j), t(tc::kT2Y, j)};
}

inline void store_rec(f64* list, i32 j, i32 ncols, const TcRec& r) {
  const Mat<f64> t(list, tc::kSize, ncols);
  t(tc::kCX, j) = r.cx;
  t(tc::kCY, j) = r.cy;
  t(tc::kR, j) = r.R;
  t(tc::kT1X, j) = r.t1x;
  t(tc::kT1Y, j) = r.t1y;
  t(tc::kT2X, j) = r.t2x;
  t(tc::kT2Y, j) = r.t2y;
}

// A record read from / written to seven consecutive cells.
inline TcRec load_cells(const f64* c) { return load_rec(c, 1, 1); }
inline void store_cells(f64* c, const TcRec& r) { store_rec(c, 1, 1, r); }

inline void swap_touch(TcRec& r) {
  const f64 x = r.t1x, y = r.t1y;
  r.t1x = r.t2x;
  r.t1y = r.t2y;
  r.t2x = x;
  r.t2y = y;
}

// Exchanges the two touching points of records first..last of a list.
inline void swap_touch_range(f64* list, i32 first, i32 last, i32 ncols) {
  for (i32 j = first; j <= last; ++j) {
    TcRec r = load_rec(list, j, ncols);
    swap_touch(r);
    store_rec(list, j, ncols, r);
  }
}

}  // namespace tarvik::detail
