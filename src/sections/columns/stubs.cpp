// Stubs from the outer boreholes of a section to the outer column sides.
#include "sections/columns/stubs.hpp"

#include <cmath>
#include <cstdlib>
#include <initializer_list>

#include "planar/planar.hpp"
#include "sections/columns/graph.hpp"

namespace tarvik {

namespace {

i32 nonneg(i32 n) { return n < 0 ? 0 : n; }

// Offsets below this give a borehole of its own no stub on that side.
constexpr f64 kOffsetTol = f32(0.001f);

// Appends the point (x, y) and the edge (a, b), where the new point's number
// stands for 0 in a or b. status 1 the point table, 2 the edge list is full
// (nothing appended).
bool append_stub(f64* pts, i32& count, i32 cap, i32* edges, i32& ecount, i32 ecap, f64 x, f64 y,
                 i32 a, i32 b, i32& status) {
  if (count >= cap) {
    status = 1;
    return false;
  }
  if (ecount >= ecap) {
    status = 2;
    return false;
  }
  const Mat<f64> p(pts, 2, nonneg(cap));
  const Mat<i32> e(edges, 2, nonneg(ecap));
  ++count;
  p(1, count) = x;
  p(2, count) = y;
  ++ecount;
  e(1, ecount) = a == 0 ? count : a;
  e(2, ecount) = b == 0 ? count : b;
  return true;
}

// The outer point of a stub from borehole point k: mode 1 on the line from
// j through k, `off` beyond k; else level, `off` along `dir` (-1 left,
// 1 right). Where j and k coincide the line has no direction: level.
void stub_point(const Mat<f64>& p, i32 k, i32 j, f64 off, f64 dir, i32 mode, f64& x, f64& y) {
  x = p(1, k) + dir * off;
  y = p(2, k);
  if (mode != 1) return;
  const f64 dx = p(1, k) - p(1, j), dy = p(2, k) - p(2, j);
  const f64 len = std::hypot(dx, dy);
  if (!(len > 0.0) || !std::isfinite(len)) return;
  x = p(1, k) + dx * (off / len);
  y = p(2, k) + dy * (off / len);
}

}  // namespace

void COL_MARK_OUTER_EDGES(const f64* pts, const i32* btab, i32 r, i32* edges, i32 ecount,
                          i32& marked) {
  marked = 0;
  const Mat<const f64> p(pts, 2, kUnknownCount);
  const Mat<const i32> bt(btab, 3, nonneg(r));
  const Mat<i32> e(edges, 2, nonneg(ecount));
  const f64 s1 = p(1, bt(2, 1)), sr = p(1, bt(2, r));
  for (i32 k = 1; k <= ecount; ++k) {
    if (PLN_LT_TOL(p(1, std::abs(e(1, k))), s1, kColumnTol) == 1 ||
        PLN_GT_TOL(p(1, std::abs(e(2, k))), sr, kColumnTol) == 1) {
      e(2, k) = -e(2, k);
      ++marked;
    }
  }
}

void COL_DROP_OUTER_STUBS(f64* pts, i32& count, const i32* btab, i32 r, i32* edges, i32& ecount) {
  i32 marked = 0;
  COL_MARK_OUTER_EDGES(pts, btab, r, edges, ecount, marked);
  if (marked == 0) return;
  XSC_COMPACT_EDGES(edges, ecount);
  EDT_DELETE_ORPHANS_ABOVE(pts, Mat<const i32>(btab, 3, r)(3, r), count, edges, ecount);
}

void COL_FIND_FIRST_END(const i32* edges, i32 ecount, i32 p, i32& e) {
  const Mat<const i32> ed(edges, 2, nonneg(ecount));
  e = 0;
  for (i32 k = 1; k <= ecount && e == 0; ++k)
    if (ed(1, k) == p) e = k;
}

void COL_FIND_SECOND_END(const i32* edges, i32 ecount, i32 p, i32& e) {
  const Mat<const i32> ed(edges, 2, nonneg(ecount));
  e = 0;
  for (i32 k = 1; k <= ecount && e == 0; ++k)
    if (ed(2, k) == p) e = k;
}

void COL_SHORTEN_CROSSING_STUB(f64* pts, const i32* edges, i32 old, i32 fresh, i32 outer,
                               i32 inner) {
  const Mat<f64> p(pts, 2, kUnknownCount);
  const Mat<const i32> e(edges, 2, kUnknownCount);
  const i32 a = std::abs(e(1, old)), b = std::abs(e(2, old));
  const i32 c = std::abs(e(1, fresh)), d = std::abs(e(2, fresh));
  f64 k1 = 0.0, b1 = 0.0, k2 = 0.0, b2 = 0.0, cx = 0.0, cy = 0.0;
  i32 code = 0;
  PLN_LINE_KB(p(1, a), p(2, a), p(1, b), p(2, b), k1, b1);
  PLN_LINE_KB(p(1, c), p(2, c), p(1, d), p(2, d), k2, b2);
  OVL_SEG_SEG(p(1, a), p(2, a), p(1, b), p(2, b), k1, b1, p(1, c), p(2, c), p(1, d), p(2, d), k2, b2,
              kColumnTol, code, cx, cy);
  // Two stubs on one line meet at no one point.
  if (code == 0 || code == -1) return;
  const f64 bx = p(1, inner), by = p(2, inner);
  const f64 reach = std::hypot(cx - bx, cy - by) - kStubGap;
  const f64 len = std::hypot(p(1, outer) - bx, p(2, outer) - by);
  // A meeting within the clearance of the borehole point: shortening would
  // turn the stub back into the section.
  if (!(reach > 0.0) || !(len > 0.0) || !std::isfinite(len)) return;
  const f64 t = reach / len;
  p(1, outer) = bx + (p(1, outer) - bx) * t;
  p(2, outer) = by + (p(2, outer) - by) * t;
}

void COL_LINK_STUBS(f64* pts, const i32* edges, const i32* stubs, i32 nstubs, i32 fresh, i32 outer,
                    i32 inner, i32 mode) {
  if (mode == 2) return;
  const Vec<const i32> s(stubs, nonneg(nstubs));
  for (i32 j = 1; j <= nstubs; ++j) COL_SHORTEN_CROSSING_STUB(pts, edges, s(j), fresh, outer, inner);
}

void COL_ADD_OFFSET_ONE(f64* pts, i32& count, i32 cap, const i32* btab, i32* edges, i32& ecount,
                        i32 ecap, f64 dL, f64 dR, i32& status) {
  status = 0;
  const Mat<const i32> bt(btab, 3, 1);
  const Mat<f64> p(pts, 2, kUnknownCount);
  const bool left = PLN_EQ_TOL(std::fabs(dL), 0.0, kOffsetTol) == 0;
  const bool right = PLN_EQ_TOL(std::fabs(dR), 0.0, kOffsetTol) == 0;
  for (i32 k = bt(2, 1); k <= bt(3, 1); ++k) {
    if (left && !append_stub(pts, count, cap, edges, ecount, ecap, p(1, k) - dL, p(2, k), 0, k,
                             status))
      return;
    if (right && !append_stub(pts, count, cap, edges, ecount, ecap, p(1, k) + dR, p(2, k), k, 0,
                              status))
      return;
  }
}

void COL_ADD_OFFSET_PAIR(f64* pts, i32& count, i32 cap, const i32* btab, i32 r, i32* edges,
                         i32& ecount, i32 ecap, f64 dL, f64 dR, i32 mode, i32& status) {
  status = 0;
  const Mat<const i32> bt(btab, 3, nonneg(r));
  const Mat<f64> p(pts, 2, kUnknownCount);
  const Mat<const i32> e(edges, 2, kUnknownCount);
  static i32 stubs[kStubCap];
  const Vec<i32> list(stubs, kStubCap);
  // side -1: row 1's points that start an edge; 1: row r's that end one.
  for (const i32 side : {-1, 1}) {
    const f64 off = side < 0 ? dL : dR;
    if (PLN_EQ_TOL(off, 0.0, kStubGap) == 1) continue;
    const i32 row = side < 0 ? 1 : r;
    i32 nstubs = 0;
    for (i32 k = bt(2, row); k <= bt(3, row); ++k) {
      i32 at = 0;
      if (side < 0)
        COL_FIND_FIRST_END(edges, ecount, k, at);
      else
        COL_FIND_SECOND_END(edges, ecount, k, at);
      if (at == 0) continue;
      const i32 j = std::abs(e(side < 0 ? 2 : 1, at));
      if (mode != 2 && nstubs >= kStubCap) {
        status = 3;
        return;
      }
      f64 x = 0.0, y = 0.0;
      stub_point(p, k, j, off, side, mode, x, y);
      if (!append_stub(pts, count, cap, edges, ecount, ecap, x, y, side < 0 ? 0 : k,
                       side < 0 ? k : 0, status))
        return;
      if (mode == 2) continue;
      COL_LINK_STUBS(pts, edges, stubs, nstubs, ecount, count, k, mode);
      list(++nstubs) = ecount;
    }
  }
}

i32 COL_REBUILD_OUTER_SIDES(f64* pts, i32& count, i32 cap, const i32* btab, i32 r, i32* edges,
                            i32& ecount, i32 ecap, f64 dL, f64 dR, i32 mode) {
  if (r < 1) return 0;
  if (ecount > 0) COL_DROP_OUTER_STUBS(pts, count, btab, r, edges, ecount);
  i32 status = 0;
  if (r == 1)
    COL_ADD_OFFSET_ONE(pts, count, cap, btab, edges, ecount, ecap, dL, dR, status);
  else
    COL_ADD_OFFSET_PAIR(pts, count, cap, btab, r, edges, ecount, ecap, dL, dR, mode, status);
  return status;
}

}  // namespace tarvik
