// Records shared by the steps of a slope pass.
#include "slopes/bodies/records.hpp"

#include <cmath>

#include "base/key_groups.hpp"
#include "planar/planar.hpp"

namespace tarvik {

namespace {
// Cell numbers are kept within +-2^30 so that neighbours never wrap.
constexpr f64 kCellLimit = 1073741824.0;

// Appends (x, y, z) as point count + 1 (number), or number = -1 when full.
void append_point(const Mat<f64>& p, i32 IX, i32 IY, i32 IZ, i32& count, i32 capacity, f64 x, f64 y,
                  f64 z, i32& number) {
  // The test comes before any write, so a full table keeps its count and its points, and the
  // caller sees only the -1.
  if (count >= capacity) {
    number = -1;
    return;
  }
  ++count;
  p(IX, count) = x;
  p(IY, count) = y;
  if (IZ >= 1) p(IZ, count) = z;
  number = count;
}
}  // namespace

// Takes degrees. For 5 degrees the half angle is 2.5, and 1 - cos(2.5 deg) is about 0.00095;
// SLB_CHORD_TO_RAD undoes this for angles of 0 to 360 degrees.
f64 SLB_ANGLE_TO_CHORD(f64 a) { return 1.0 - std::cos(a * kDegToRad * 0.5); }
f64 SLB_CHORD_TO_RAD(f64 m) { return 2.0 * std::acos(1.0 - m); }
f64 SLB_CHORD_TO_ANGLE(f64 m) { return PLN_RAD_TO_DEG(SLB_CHORD_TO_RAD(m)); }

void SLB_PLANE_OF_POLYLINE(const f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, const i32* list,
                           i32 count, f64& a, f64& b, f64& c, f64& d) {
  a = b = c = d = 0.0;
  if (count < 1) return;
  const PointView<const f64> p(PT, LD, IX, IY, IZ);
  const Vec<const i32> l(list, count);
  const i32 A = l(1);
  if (A == 0) return;
  // B: farthest from A in plan.
  i32 B = 0;
  // Starting below zero lets a point at distance 0 be chosen, so B may coincide with A in plan;
  // the strict comparison below keeps the first of equal distances.
  f64 best = -1.0;
  for (i32 i = 2; i <= count - 1; ++i) {
    const i32 q = l(i);
    if (q == 0) continue;
    const f64 s = PLN_DIST2(p.x(A), p.y(A), p.x(q), p.y(q));
    if (s > best) {
      best = s;
      B = q;
    }
  }
  if (B == 0) return;
  // C: farthest from the line AB.
  f64 la = 0.0, lb = 0.0, lc = 0.0;
  PLN_LINE_ABC(p.x(A), p.y(A), p.x(B), p.y(B), la, lb, lc);
  i32 C = 0;
  best = -1.0;
  for (i32 i = 2; i <= count - 1; ++i) {
    const i32 q = l(i);
    if (q == 0 || q == A || q == B) continue;
    f64 s = 0.0;
    PLN_DIST_TO_ABC(la, lb, lc, p.x(q), p.y(q), s);
    if (s > best) {
      best = s;
      C = q;
    }
  }
  // With no third point A is passed twice, so the plane is then asked of a triangle without area.
  if (C == 0) C = A;
  TRI3_PLANE(p.x(A), p.y(A), p.z(A), p.x(B), p.y(B), p.z(B), p.x(C), p.y(C), p.z(C), a, b, c, d);
}

void SLB_MARK_RUNS(const i32* list, i32 count, i8* codes, const i32* list2, i32 count2, i32 c) {
  if (count < 2) return;
  const Vec<const i32> l(list, count);
  const Vec<i8> code(codes, count);
  // The code of the last entry is left as it was, since no segment starts there. The clearing
  // precedes the test of count2, so an empty list2 still leaves the segments coded 0.
  for (i32 i = 1; i <= count - 1; ++i) code(i) = 0;
  if (count2 < 2) return;
  const Vec<const i32> r(list2, count2);
  for (i32 i = 1; i <= count - 1; ++i) {
    const i32 a = l(i), b = l(i + 1);
    if (a == 0 || b == 0) continue;
    for (i32 j = 1; j <= count2 - 1; ++j) {
      // Direction counts: with list 5 7 9 5 and list2 7 9, entry 2 gets c, while list2 9 7 would
      // mark nothing.
      if (r(j) == a && r(j + 1) == b) {
        code(i) = static_cast<i8>(c);
        break;
      }
    }
  }
}

void SLB_MARK_TOUCHING(const i32* list, i32 count, i8* codes, const i32* ref, i32 nref,
                       const i8* refcodes) {
  if (count < 2 || nref < 2) return;
  const Vec<const i32> l(list, count);
  const Vec<i8> code(codes, count);
  const Vec<const i32> r(ref, nref);
  const Vec<const i8> rc(refcodes, nref);
  for (i32 i = 1; i <= count - 1; ++i) {
    const i32 a = l(i), b = l(i + 1);
    // Codes already set are kept, so this can follow SLB_MARK_RUNS and fill only what that left at
    // 0.
    if (code(i) != 0 || a == 0 || b == 0) continue;
    for (i32 j = 1; j <= nref - 1; ++j) {
      if (r(j) == 0 || r(j + 1) == 0) continue;
      if (r(j) == a || r(j + 1) == b) {
        // The first touching segment decides even when its own code is 0; the entry then stays 0
        // and later segments of ref are not tried.
        code(i) = rc(j);
        break;
      }
    }
  }
}

void SLB_COPY_RANGE_CODES(i32* pairs, i32 npairs, i32 k, i32* list, i8* codes, i32& count,
                          i32 capacity, const i32* src, i32 m, const i8* srccodes, i32& status) {
  // Set to failure first, so that each early return below reports 1 with list, codes and pairs
  // untouched.
  status = 1;
  if (k < 1 || k > npairs || m < 0) return;
  const Mat<i32> pr(pairs, 2, npairs);
  const i32 first = std::abs(pr(1, k)), last = std::abs(pr(2, k));
  // last = first - 1 is accepted: it is an empty part, which src then fills by insertion.
  if (first < 1 || last > count || last < first - 1) return;
  // Summed in 64 bits so that a large m cannot overflow before the comparison with capacity.
  const i64 grown = static_cast<i64>(count) + m - (last - first + 1);
  if (grown > capacity) return;
  status = 0;
  const i32 delta = m - (last - first + 1);
  const Vec<i32> l(list, capacity);
  const Vec<i8> c(codes, capacity);
  // Move the tail, then write the new run.
  if (delta > 0) {
    // A growing part moves the tail from its end backwards; going forwards would overwrite entries
    // not yet moved. A shrinking part needs the opposite order.
    for (i32 p = count; p >= last + 1; --p) {
      l(p + delta) = l(p);
      c(p + delta) = c(p);
    }
  } else if (delta < 0) {
    for (i32 p = last + 1; p <= count; ++p) {
      l(p + delta) = l(p);
      c(p + delta) = c(p);
    }
  }
  // src and srccodes are read only after the tail has moved, so they must not lie in the part of
  // list and codes that the move overwrites.
  if (m > 0) {
    const Vec<const i32> s(src, m);
    const Vec<const i8> sc(srccodes, m);
    for (i32 i = 1; i <= m; ++i) {
      l(first + i - 1) = s(i);
      c(first + i - 1) = sc(i);
    }
  }
  count = static_cast<i32>(grown);
  // The sign is a mark and the size a position: by 2, 7 becomes 9 and -7 becomes -9.
  const auto moved = [](i32 v, i32 by) { return v < 0 ? v - by : v + by; };
  pr(2, k) = moved(pr(2, k), delta);
  for (i32 j = 1; j <= npairs; ++j) {
    // Compared with the old last position, and for every part, so the pairs need not be in list
    // order.
    if (j == k || std::abs(pr(1, j)) <= last) continue;
    pr(1, j) = moved(pr(1, j), delta);
    pr(2, j) = moved(pr(2, j), delta);
  }
}

void SLB_SHIFT_CODES(i8* bytes, i32 width, i32& count, i32 k) {
  if (k < 1 || k > count || width < 1) return;
  const Mat<i8> t(bytes, width, count);
  for (i32 r = k; r <= count - 1; ++r)
    for (i32 w = 1; w <= width; ++w) t(w, r) = t(w, r + 1);
  --count;
}

// ---- the point index of the write-outs -------------------------------------

i64 PointFinder::key_of(f64 x, f64 y, i32 dx, i32 dy) const {
  const auto cell = [&](f64 v, i32 d) -> i32 {
    // floor rather than truncation keeps the cells on both sides of 0 equally wide. With a side of
    // 0.01, inv_ is 50, and x = 0.03 falls in cell 1.
    f64 c = std::floor(v * inv_);
    if (!(c > -kCellLimit)) c = -kCellLimit;  // NaN goes here too: it matches nothing
    if (c > kCellLimit) c = kCellLimit;
    return static_cast<i32>(c) + d;
  };
  return pair_key(cell(x, dx), cell(y, dy));
}

i64 PointFinder::slot_of(i64 key) const {
  // Linear probing from the key's slot, wrapping by the mask. It ends because build makes at least
  // twice as many slots as points, so an empty one (head 0) is always met.
  i64 s = hash_slot(key, mask_) - 1;
  while (heads_[s] != 0 && keys_[s] != key) s = (s + 1) & mask_;
  return s;
}

bool PointFinder::build(const f64* PT, i32 LD, i32 IX, i32 IY, i32 count, i32 extra, f64 cell) {
  // Cleared first, so after a failed build covers() is false and the insertions fall back to the
  // scan.
  ok_ = false;
  if (count < 0 || extra < 0 || !(cell > 0.0) || !std::isfinite(1.0 / cell)) return false;
  const i64 cap = static_cast<i64>(count) + extra;
  if (cap >= INT32_MAX / 4) return false;
  i64 h = 16;
  while (h < 2 * cap) h *= 2;
  if (!keys_.reserve(h) || !heads_.reserve(h) || !next_.reserve(cap + 1)) return false;
  for (i64 s = 0; s < h; ++s) heads_[s] = 0;
  // Only the pointer is kept: the table must stay in place and its filed points must not move
  // while the index is used.
  pt_ = PT;
  ld_ = LD;
  ix_ = IX;
  iy_ = IY;
  // Cells of twice the side: points within the side of each other always
  // lie in neighbouring cells, whatever the rounding of the quotients.
  inv_ = 0.5 / cell;
  cell_ = cell;
  mask_ = h - 1;
  cap_ = static_cast<i32>(cap);
  n_ = 0;
  ok_ = true;
  for (i32 p = 1; p <= count; ++p) add(p);
  return ok_;
}

void PointFinder::add(i32 p) {
  // Points must arrive in number order without gaps; otherwise the index switches itself off until
  // the next build.
  if (!ok_ || p != n_ + 1) {
    ok_ = false;
    return;
  }
  if (p > cap_) {
    ok_ = false;
    return;
  }
  // Advanced before the finite test, so that n_ stays equal to the table's count even for points
  // that are not filed.
  n_ = p;
  const Mat<const f64> pt(pt_, ld_, kUnknownCount);
  const f64 x = pt(ix_, p), y = pt(iy_, p);
  // A point that is not finite equals nothing: it is counted, not filed.
  if (!std::isfinite(x) || !std::isfinite(y)) return;
  const i64 k = key_of(x, y, 0, 0);
  const i64 s = slot_of(k);
  keys_[s] = k;
  // New points go to the head of the chain, so it runs from high to low numbers; first() therefore
  // looks for the smallest match instead of stopping at one.
  next_[p] = heads_[s];
  heads_[s] = p;
}

void SLB_INSERT_POINT_XYZ_plain(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32& count, i32 capacity,
                                f64 x, f64 y, f64 z, f64 tolxy, f64 tolz, i32& number) {
  const Mat<f64> p(PT, LD, kUnknownCount);
  for (i32 q = 1; q <= count; ++q) {
    if (PLN_SAME_POINT(x, y, p(IX, q), p(IY, q), tolxy, tolxy) == 0) continue;
    if (IZ >= 1 && PLN_EQ_TOL(p(IZ, q), z, tolz) == 0) continue;
    number = q;
    return;
  }
  append_point(p, IX, IY, IZ, count, capacity, x, y, z, number);
}

void SLB_INSERT_POINT_XYZ(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32& count, i32 capacity, f64 x,
                          f64 y, f64 z, f64 tolxy, f64 tolz, i32& number, PointFinder* finder) {
  // A tolerance above the cell side could reach past the neighbouring cells, and a NaN one fails
  // the comparison too; both go to the scan. covers() compares counts only, so the finder must
  // have been built on this same table.
  if (finder == nullptr || !finder->covers(count) || !(tolxy <= finder->cell())) {
    SLB_INSERT_POINT_XYZ_plain(PT, LD, IX, IY, IZ, count, capacity, x, y, z, tolxy, tolz, number);
    return;
  }
  const Mat<f64> p(PT, LD, kUnknownCount);
  const i32 q = finder->first(x, y, tolxy,
                              [&](i32 c) { return IZ < 1 || PLN_EQ_TOL(p(IZ, c), z, tolz) == 1; });
  if (q != 0) {
    number = q;
    return;
  }
  append_point(p, IX, IY, IZ, count, capacity, x, y, z, number);
  // Filed after the append because add() reads the coordinates from the table.
  if (number > 0) finder->add(number);
}

// ---- the two faces of a vertex ------------------------------------------------

void SZN_RANGES_OF_POINT(const i32* pairs, i32 npairs, const i32* list, i32 v, i32& r1, i32& r2) {
  SZN_RANGES_OF_POINT_IN(pairs, npairs, list, v, nullptr, npairs, r1, r2);
}

void SZN_RANGES_OF_POINT_IN(const i32* pairs, i32 npairs, const i32* list, i32 v, const i32* parts,
                            i32 nparts, i32& r1, i32& r2) {
  r1 = r2 = 0;
  if (npairs < 1) return;
  const Mat<const i32> pr(pairs, 2, npairs);
  const Vec<const i32> l(list, kUnknownCount);
  i32 found = 0, s = 0, k1 = 0, t = 0, k2 = 0;
  for (i32 q = 1; q <= nparts; ++q) {
    const i32 j = parts == nullptr ? q : parts[q - 1];
    // A part number outside the table names no part: passed over, as the
    // scan of the table would.
    if (j < 1 || j > npairs) continue;
    const i32 first = std::abs(pr(1, j)), last = std::abs(pr(2, j));
    // Stops before the last entry, which in a closed polygon repeats the first; with the break, a
    // part counts once however often it holds v.
    for (i32 i = first; i <= last - 1; ++i) {
      if (l(i) != v) continue;
      ++found;
      if (found == 1) {
        s = j;
        k1 = i;
      } else if (found == 2) {
        t = j;
        k2 = i;
      }
      break;
    }
    if (found > 2) return;
  }
  if (found != 2) return;
  // The entry before v in s; at the start of s the table's last part is read
  // (which is what places the faces of an inner edge vertex in order).
  const i32 at = k1 > std::abs(pr(1, s)) ? k1 - 1 : std::abs(pr(2, npairs)) - 1;
  // Two faces sharing an edge run along it in opposite directions. For v = 2, s = 1 2 5 1 and t =
  // 2 1 8 2, the entry before v in s and the one after it in t are both 1, so r1 = s.
  if (at >= 1 && l(at) == l(k2 + 1)) {
    r1 = s;
    r2 = t;
  } else {
    r1 = t;
    r2 = s;
  }
}

}  // namespace tarvik
