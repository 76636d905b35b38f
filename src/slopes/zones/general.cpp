// The general zone construction and its preparation of the two edge lines.
#include "slopes/zones/general.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

#include "base/grid_index.hpp"
#include "planar/planar.hpp"
#include "slopes/zones/convert.hpp"
#include "slopes/zones/faces.hpp"
#include "slopes/zones/outlines.hpp"

namespace tarvik {

namespace {
// Vertices of A within this of each other (per axis) are merged.
constexpr f64 kMergeNear = 0.5;
// A band of less signed area than this has no inside.
constexpr f64 kZeroArea = f32(0.001f);
// Ends of a line this close (per axis) make it closed.
constexpr f64 kCloseTol = f32(0.001f);
// Pairs of the zone frames are found by position within this.
constexpr f64 kFramePairTol = 0.005;
// The frame ray: 10000 to the right of the zone's segment of A.
constexpr f64 kFrameRay = 10000.0;
constexpr f64 kMeanStart = 1000000.0;

// Work copies of the lines (capacity kZoneWork each).
i32 g_a1[kZoneWork];
i32 g_a2[kZoneWork];
f64 g_b2[kZoneWork];
i32 g_aconv[kZoneWork];
i32 g_bcopy[kZoneWork];
// The band's edges, the face polygons and their ranges.
i32 g_edges[kEdgeFields * kZoneWork];
i32 g_polys[kEdgeFields * kZoneWork];
i32 g_ranges[2 * kZoneWork];
f64 g_bulge_tmp[kZoneWork];

// Position j of (a, b) (same order) among the segments of list; 0 when none.
i32 find_segment(const i32* list, i32 count, i32 a, i32 b) {
  const Vec<const i32> l(list, count);
  for (i32 j = 1; j <= count - 1; ++j)
    if (l(j) == a && l(j + 1) == b) return j;
  return 0;
}
}  // namespace

void SZN_DROP_REPEATS(i32* list, i32& count, f64* bulges) {
  if (count <= 1) return;
  const Vec<i32> l(list, count);
  const Vec<f64> b(bulges, count);
  i32 w = 1;
  for (i32 r = 2; r <= count; ++r) {
    if (l(r) == l(w)) continue;
    ++w;
    l(w) = l(r);
    b(w) = b(r);
  }
  count = w;
}

void SZN_MERGE_NEAR_VERTICES(const f64* P, i32* list, i32& count, f64* bulges, f64 tol) {
  const PointView<const f64> p(P, 3, 1, 2, 3);
  const Vec<i32> l(list, count);
  for (i32 i = 1; i <= count - 1; ++i) {
    const i32 v = l(i);
    if (v == 0) continue;
    for (i32 j = i + 1; j <= count; ++j) {
      if (l(j) == 0 || l(j) == v) continue;
      if (PLN_SAME_POINT(p.x(l(j)), p.y(l(j)), p.x(v), p.y(v), tol, tol) != 1) break;
      l(j) = v;
    }
  }
  SZN_DROP_REPEATS(list, count, bulges);
}

void SZN_TRANSFER_BULGES(const i32* src, i32 srccount, const f64* srcb, const i32* list, i32 count,
                         f64* out) {
  if (count <= 0) return;
  const Vec<const i32> l(list, count);
  const Vec<f64> o(out, count);
  // The source bulges are read before any is written (out may be srcb).
  const i32 ns = srccount < kZoneWork ? srccount : kZoneWork;
  for (i32 k = 1; k <= ns; ++k) g_bulge_tmp[k - 1] = srcb[k - 1];
  for (i32 i = 1; i <= count - 1; ++i) {
    const i32 j = find_segment(src, ns, l(i), l(i + 1));
    o(i) = j > 0 ? g_bulge_tmp[j - 1] : 0.0;
  }
  o(count) = (count >= 2 && l(1) == l(count)) ? o(1) : 0.0;
}

void SZN_REVERSE_BULGES(f64* bulges, i32 first, i32 count) {
  if (count < first) return;
  const Vec<f64> b(bulges, count);
  for (i32 i = first, j = count; i < j; ++i, --j) std::swap(b(i), b(j));
  const f64 head = b(first);
  for (i32 i = first; i <= count - 1; ++i) b(i) = b(i + 1);
  b(count) = head;
  for (i32 i = first; i <= count; ++i) {
    const f64 a = std::fabs(b(i));
    if (a > kStraightBulge && a < kTransitionMark) b(i) = -b(i);
  }
}

f64 SZN_SIGNED_AREA(const f64* P, const i32* list1, i32 count1, const i32* list2, i32 count2) {
  if (count1 < 1) return 0.0;
  const PointView<const f64> p(P, 3, 1, 2, 3);
  const Vec<const i32> l1(list1, count1);
  const Vec<const i32> l2(list2, count2 > 0 ? count2 : 0);
  const f64 ox = p.x(l1(1)), oy = p.y(l1(1));
  f64 s = 0.0;
  f64 px = 0.0, py = 0.0;  // the previous point, relative (list 1's first)
  const auto add = [&](i32 v) {
    const f64 x = p.x(v) - ox, y = p.y(v) - oy;
    s += px * y - x * py;
    px = x;
    py = y;
  };
  for (i32 i = 2; i <= count1; ++i) add(l1(i));
  for (i32 i = count2; i >= 1; --i) add(l2(i));
  s += px * 0.0 - 0.0 * py;  // closed back to list 1's first point
  return s;
}

f64 SZN_NEAREST_SEGMENT_MEAN(const f64* P, const i32* A, i32 countA, f64 px, f64 py) {
  const PointView<const f64> p(P, 3, 1, 2, 3);
  const Vec<const i32> a(A, countA);
  f64 best = kMeanStart;
  for (i32 i = 1; i <= countA - 1; ++i) {
    if (a(i) == 0 || a(i + 1) == 0) continue;
    const f64 m = (PLN_DIST(px, py, p.x(a(i)), p.y(a(i))) +
                   PLN_DIST(px, py, p.x(a(i + 1)), p.y(a(i + 1)))) /
                  2.0;
    if (m < best) best = m;
  }
  return best;
}

void SZN_RAY_LENGTH_plain(const f64* P, const i32* A, i32 countA, const i32* B, i32 countB,
                          f64& length) {
  const PointView<const f64> p(P, 3, 1, 2, 3);
  const Vec<const i32> b(B, countB);
  length = 0.0;
  for (i32 i = 1; i <= countB; ++i) {
    if (b(i) == 0) continue;
    const f64 m = SZN_NEAREST_SEGMENT_MEAN(P, A, countA, p.x(b(i)), p.y(b(i)));
    if (m > length) length = m;
  }
}

void SZN_RAY_LENGTH(const f64* P, const i32* A, i32 countA, const i32* B, i32 countB, f64& length) {
  // A's segments by their boxes. The least mean over all segments is the
  // least over those with an end within the least found so far: a mean is
  // never below the distance to the nearer end, nor that below the distance
  // to the segment's box. So each point takes the segments near it first,
  // then those whose boxes meet the square of that mean about it.
  const PointView<const f64> p(P, 3, 1, 2, 3);
  const Vec<const i32> a(A, countA > 0 ? countA : 0);
  const Vec<const i32> b(B, countB > 0 ? countB : 0);
  PointExtent ext;
  bool ok = countA >= 2 && countB >= 1;
  for (i32 i = 1; i <= countA && ok; ++i)
    if (a(i) != 0) ok = ext.add(p.x(a(i)), p.y(a(i)));
  for (i32 i = 1; i <= countB && ok; ++i)
    if (b(i) != 0) ok = std::isfinite(p.x(b(i))) && std::isfinite(p.y(b(i)));
  SparseGrid grid;
  ok = ok && !ext.empty() &&
       grid.init(ext.xmin, ext.ymin, ext.xmax, ext.ymax, mean_step_side(p, a, countA),
                 8 * static_cast<i64>(countA) + 64, 8 * static_cast<i64>(countA) + 64,
                 static_cast<i64>(countA) + 16);
  for (i32 i = 1; i <= countA - 1 && ok; ++i) {
    if (a(i) == 0 || a(i + 1) == 0) continue;
    ok = grid.insert(i, std::fmin(p.x(a(i)), p.x(a(i + 1))), std::fmin(p.y(a(i)), p.y(a(i + 1))),
                     std::fmax(p.x(a(i)), p.x(a(i + 1))), std::fmax(p.y(a(i)), p.y(a(i + 1))));
  }
  if (!ok) {
    SZN_RAY_LENGTH_plain(P, A, countA, B, countB, length);
    return;
  }
  const f64 step = mean_step_side(p, a, countA);
  length = 0.0;
  for (i32 i = 1; i <= countB; ++i) {
    if (b(i) == 0) continue;
    const f64 px = p.x(b(i)), py = p.y(b(i));
    f64 best = HUGE_VAL;
    const auto mean = [&](i32 k) {
      const f64 m = (PLN_DIST(px, py, p.x(a(k)), p.y(a(k))) +
                     PLN_DIST(px, py, p.x(a(k + 1)), p.y(a(k + 1)))) /
                    2.0;
      if (m < best) best = m;
    };
    // Squares growing from one step until a segment is met, then the
    // square of the least mean (with room for rounding).
    for (f64 r = step; best == HUGE_VAL && r < 4.0 * (ext.xmax - ext.xmin + ext.ymax - ext.ymin +
                                                          std::fabs(px) + std::fabs(py) + step);
         r *= 2.0)
      grid.query(px - r, py - r, px + r, py + r, mean);
    if (best == HUGE_VAL) {
      best = SZN_NEAREST_SEGMENT_MEAN(P, A, countA, px, py);
    } else {
      const f64 r = best * (1.0 + 1e-12) + 1e-9 * ext.amax;
      grid.query(px - r, py - r, px + r, py + r, mean);
      // No segment, or all beyond the start value: as the scan answers.
      best = std::fmin(best, SZN_NEAREST_SEGMENT_MEAN(P, A, 0, px, py));
    }
    if (best > length) length = best;
  }
}

bool SZN_EXTEND_B_TO_A_ENDS(const f64* P, const i32* A, i32 countA, i32* B, i32& countB, i32 cap,
                            i32& sflag, i32& eflag) {
  (void)P;
  sflag = eflag = 0;
  if (countA < 1) return true;
  const Vec<const i32> a(A, countA);
  if (countA >= 2 && a(1) == a(countA)) return true;
  sflag = eflag = 1;
  const Vec<i32> b(B, cap);
  if (countB < 1 || b(1) != a(1)) {
    if (countB >= cap) return false;
    LST_INSERT_ROW(B, 1, countB, 1);
    b(1) = a(1);
  }
  if (b(countB) != a(countA)) {
    if (countB >= cap) return false;
    b(++countB) = a(countA);
  }
  return true;
}

namespace {
// The positions of the zones' rings (lo..hi of every zone, runs apart) by
// the point number they hold, and by place: the three searches of
// SZN_ZONE_DIRECTIONS (a segment of A by number, by place, by both points
// anywhere in one zone) read the positions of the segment's two points
// only, and take what a scan of the zones in order meets first. Zones
// whose runs overlap, or a list with entries below 0, leave it unbuilt.
class RingPositions {
 public:
  bool build(const Mat<const i32>& zp, i32 nzones, const Vec<const i32>& l) {
    i32 top = 0, vmax = 0;
    for (i32 z = 1; z <= nzones; ++z) {
      if (std::abs(zp(1, z)) < 1) return false;
      top = std::max(top, std::abs(zp(2, z)));
    }
    for (i32 j = 1; j <= top; ++j) {
      if (l(j) < 0) return false;
      vmax = std::max(vmax, l(j));
    }
    if (!zone_.reserve(static_cast<i64>(top) + 2) || !start_.reserve(static_cast<i64>(vmax) + 2) ||
        !pos_.reserve(static_cast<i64>(top) + 1) || !first_.reserve(static_cast<i64>(nzones) + 1) ||
        !seen_.reserve(static_cast<i64>(nzones) + 1))
      return false;
    for (i32 j = 0; j <= top + 1; ++j) zone_[j] = 0;
    for (i32 z = 1; z <= nzones; ++z) {
      seen_[z] = 0;
      for (i32 j = std::abs(zp(1, z)); j <= std::abs(zp(2, z)); ++j) {
        if (zone_[j] != 0) return false;
        zone_[j] = z;
      }
    }
    for (i32 v = 0; v <= vmax + 1; ++v) start_[v] = 0;
    for (i32 j = 1; j <= top; ++j)
      if (zone_[j] != 0) ++start_[l(j) + 1];
    for (i32 v = 1; v <= vmax + 1; ++v) start_[v] += start_[v - 1];
    for (i32 j = 1; j <= top; ++j)
      if (zone_[j] != 0) pos_[start_[l(j)]++] = j;
    // start_[v] is now the end of v's positions, start_[v - 1] their beginning.
    vmax_ = vmax;
    top_ = top;
    nzones_ = nzones;
    return true;
  }
  // The positions holding point v (ascending), as [b, e) into pos().
  void of(i32 v, i32& b, i32& e) const {
    b = e = 0;
    if (v < 0 || v > vmax_) return;
    b = v == 0 ? 0 : start_[v - 1];
    e = start_[v];
  }
  // The first zone (and in it the first position j of lo..hi - 1) whose
  // ring runs from va to vb (pos = j) or from vb to va (pos = -j, also when
  // va = vb); zone 0 when none.
  void by_number(const Mat<const i32>& zp, const Vec<const i32>& l, i32 va, i32 vb, i32& zone,
                 i32& pos) const {
    zone = pos = 0;
    i32 bz = 0, bj = 0;
    for (const i32 v : {va, vb}) {
      i32 b = 0, e = 0;
      of(v, b, e);
      for (i32 q = b; q < e; ++q) {
        const i32 j = pos_[q], z = zone_[j];
        if (j > std::abs(zp(2, z)) - 1) continue;
        if (!((l(j) == va && l(j + 1) == vb) || (l(j) == vb && l(j + 1) == va))) continue;
        if (bz == 0 || z < bz || (z == bz && j < bj)) {
          bz = z;
          bj = j;
        }
      }
    }
    if (bz == 0) return;
    zone = bz;
    if (l(bj) == va && l(bj + 1) == vb) pos = bj;
    if (l(bj) == vb && l(bj + 1) == va) pos = -bj;
  }
  // The same with the two points taken by place (same(u, w): within the
  // pair tolerance); every position at the place of va or vb comes from a
  // grid of the positions' points. False when the grid cannot be had.
  template <class Same>
  bool by_place(const PointView<const f64>& p, const Mat<const i32>& zp, const Vec<const i32>& l,
                i32 va, i32 vb, f64 reach, Same same, i32& zone, i32& pos) {
    zone = pos = 0;
    if (!grid_ok_ && !make_grid(p, l)) return false;
    i32 bz = 0, bj = 0;
    bool ok = true;
    for (const i32 v : {va, vb}) {
      const f64 x = p.x(v), y = p.y(v);
      if (!(std::isfinite(x) && std::isfinite(y))) ok = false;
      if (!ok) break;
      grid_.query(x - reach, y - reach, x + reach, y + reach, [&](i32 j) {
        const i32 z = zone_[j];
        if (j > std::abs(zp(2, z)) - 1 || l(j) == 0 || l(j + 1) == 0) return;
        if (!((same(l(j), va) && same(l(j + 1), vb)) || (same(l(j), vb) && same(l(j + 1), va))))
          return;
        if (bz == 0 || z < bz || (z == bz && j < bj)) {
          bz = z;
          bj = j;
        }
      });
    }
    if (!ok) return false;
    if (bz == 0) return true;
    zone = bz;
    if (same(l(bj), va) && same(l(bj + 1), vb)) pos = bj;
    if (same(l(bj), vb) && same(l(bj + 1), va)) pos = -bj;
    return true;
  }
  // The first zone whose run lo..hi holds both points (by absolute
  // number), with the first position of each in it; zone 0 when none.
  void both_points(i32 va, i32 vb, i32& zone, i32& ja, i32& jb) {
    zone = ja = jb = 0;
    if (++stamp_ == 0) {
      for (i32 z = 1; z <= nzones_; ++z) seen_[z] = 0;
      stamp_ = 1;
    }
    i32 b = 0, e = 0;
    of(std::abs(va), b, e);
    for (i32 q = b; q < e; ++q) {
      const i32 j = pos_[q], z = zone_[j];
      if (l0(j) == 0) continue;
      if (seen_[z] != stamp_) {
        seen_[z] = stamp_;
        first_[z] = j;
      }
    }
    of(std::abs(vb), b, e);
    for (i32 q = b; q < e; ++q) {
      const i32 j = pos_[q], z = zone_[j];
      if (l0(j) == 0 || seen_[z] != stamp_) continue;
      if (zone == 0 || z < zone || (z == zone && j < jb)) {
        zone = z;
        jb = j;
      }
    }
    if (zone != 0) ja = first_[zone];
  }
  void set_list(const i32* list) { list_ = list; }

 private:
  i32 l0(i32 j) const { return list_[j - 1]; }
  bool make_grid(const PointView<const f64>& p, const Vec<const i32>& l) {
    PointExtent ext;
    for (i32 j = 1; j <= top_; ++j)
      if (zone_[j] != 0 && l(j) != 0 && !ext.add(p.x(l(j)), p.y(l(j)))) return false;
    if (ext.empty()) return false;
    const i64 m = top_;
    if (!grid_.init(ext.xmin, ext.ymin, ext.xmax, ext.ymax, mean_step_side(p, l, top_), m + 16,
                    m + 16, 16))
      return false;
    for (i32 j = 1; j <= top_; ++j) {
      if (zone_[j] == 0 || l(j) == 0) continue;
      const f64 x = p.x(l(j)), y = p.y(l(j));
      if (!grid_.insert(j, x, y, x, y)) return false;
    }
    grid_ok_ = true;
    return true;
  }

  // Declared in the order of their reservations (given back in reverse).
  Scratch<i32> zone_, start_, pos_, first_, seen_;
  SparseGrid grid_;
  const i32* list_ = nullptr;
  i32 vmax_ = 0, top_ = 0, nzones_ = 0, stamp_ = 0;
  bool grid_ok_ = false;
};

void zone_directions(const f64* P, const i32* A, i32 countA, const i32* pairs, i32 nzones,
                     const i32* list, f64* frames, bool indexed) {
  if (nzones <= 0) return;
  const PointView<const f64> p(P, 3, 1, 2, 3);
  const Vec<const i32> a(A, countA);
  const Mat<const i32> zp(pairs, 2, nzones);
  const Vec<const i32> l(list, kUnknownCount);
  const Mat<f64> fr(frames, 4, nzones);
  const auto lo = [&](i32 z) { return std::abs(zp(1, z)); };
  const auto hi = [&](i32 z) { return std::abs(zp(2, z)); };
  RingPositions rings;
  const bool ringed = indexed && rings.build(zp, nzones, l);
  rings.set_list(list);
  const auto same = [&](i32 u, i32 v) {
    return PLN_SAME_POINT(p.x(u), p.y(u), p.x(v), p.y(v), kFramePairTol, kFramePairTol) == 1;
  };
  bool placed = ringed;  // the search by place through the grid
  for (i32 i = 1; i <= countA - 1; ++i) {
    const i32 va = a(i), vb = a(i + 1);
    i32 zone = 0, pos = 0;
    // By number, then by position, then by the two points anywhere in a zone.
    if (ringed) rings.by_number(zp, l, va, vb, zone, pos);
    if (ringed && zone == 0 && placed)
      placed = rings.by_place(p, zp, l, va, vb, 2.0 * kFramePairTol, same, zone, pos);
    if (ringed && zone == 0 && placed) {
      i32 ja = 0, jb = 0;
      rings.both_points(va, vb, zone, ja, jb);
      if (zone != 0) pos = jb < ja ? ja - 1 : ja;
    }
    const bool scan = !ringed || (zone == 0 && !placed);
    for (i32 z = 1; z <= nzones && zone == 0 && !ringed; ++z) {
      for (i32 j = lo(z); j <= hi(z) - 1; ++j) {
        if (l(j) == va && l(j + 1) == vb) pos = j;
        if (l(j) == vb && l(j + 1) == va) pos = -j;
        if (pos != 0) {
          zone = z;
          break;
        }
      }
    }
    for (i32 z = 1; z <= nzones && zone == 0 && scan; ++z) {
      for (i32 j = lo(z); j <= hi(z) - 1; ++j) {
        if (l(j) == 0 || l(j + 1) == 0) continue;
        if (same(l(j), va) && same(l(j + 1), vb)) pos = j;
        if (same(l(j), vb) && same(l(j + 1), va)) pos = -j;
        if (pos != 0) {
          zone = z;
          break;
        }
      }
    }
    for (i32 z = 1; z <= nzones && zone == 0 && scan; ++z) {
      i32 ja = 0;
      for (i32 j = lo(z); j <= hi(z) && ja == 0; ++j)
        if (l(j) != 0 && std::abs(l(j)) == std::abs(va)) ja = j;
      if (ja == 0) continue;
      i32 jb = 0;
      for (i32 j = lo(z); j <= hi(z) && jb == 0; ++j)
        if (l(j) != 0 && std::abs(l(j)) == std::abs(vb)) jb = j;
      if (jb == 0) continue;
      zone = z;
      pos = jb < ja ? ja - 1 : ja;
    }
    if (zone == 0) continue;
    const i32 q = std::abs(pos);
    if (q < lo(zone) || q + 1 > hi(zone)) continue;
    const i32 u = std::abs(l(q)), v = std::abs(l(q + 1));
    const f64 x0 = p.x(u), y0 = p.y(u);
    f64 x1 = 0.0, y1 = 0.0;
    PLN_OFFSET_RIGHT(0.0, 0.0, p.x(v) - x0, p.y(v) - y0, kFrameRay, x1, y1);
    fr(1, zone) = x0;
    fr(2, zone) = y0;
    fr(3, zone) = x1 + x0;
    fr(4, zone) = y1 + y0;
  }
}
}  // namespace

void SZN_ZONE_DIRECTIONS(const f64* P, const i32* A, i32 countA, const i32* pairs, i32 nzones,
                         const i32* list, f64* frames) {
  zone_directions(P, A, countA, pairs, nzones, list, frames, true);
}

void SZN_ZONE_DIRECTIONS_plain(const f64* P, const i32* A, i32 countA, const i32* pairs,
                               i32 nzones, const i32* list, f64* frames) {
  zone_directions(P, A, countA, pairs, nzones, list, frames, false);
}

i32 SZN_ZONES_GENERAL(f64* P, i32& n, i32 nmax, i32* A, i32& countA, i32 capA, const i32* B,
                      i32 countB, i32 capB, f64 unused, f64* bulges, i32* zlist, i32& zcount,
                      i32 zcap, i32* zparts, i32& nzones, i32 zpartcap, f64* frames, i32* wparts,
                      i32* wlist, i32& orient, i32* divs, i32& ndivs, i32 divcap) {
  (void)capA;
  (void)capB;
  (void)unused;
  zcount = 0;
  nzones = 0;
  ndivs = 0;
  if (countA < 1) return 0;
  if (countA > kZoneWork || countB > kZoneWork || countB < 0) return 3;
  const PointView<f64> p(P, 3, 1, 2, 3);
  SZN_MERGE_NEAR_VERTICES(P, A, countA, bulges, kMergeNear);
  const Vec<const i32> a(A, countA);
  const Vec<const i32> b(B, countB);
  i32 na1 = countA;
  for (i32 i = 1; i <= countA; ++i) g_a1[i - 1] = a(i);
  for (i32 i = 1; i <= countA; ++i) p.z(a(i)) = 0.0;
  for (i32 i = 1; i <= countB; ++i)
    if (b(i) != 0) p.z(b(i)) = 0.0;
  i32 nconv = 0, st = 0;
  SZN_CONVERT_SEGMENTS(P, n, nmax, A, bulges, countA, g_aconv, nconv, kZoneWork, st);
  if (st == 1) return 1;
  if (st == 2) return 3;
  if (st != 0) return 6;
  i32 na2 = countA;
  for (i32 i = 1; i <= countA; ++i) g_a2[i - 1] = a(i);
  i32 nb = countB;
  for (i32 i = 1; i <= countB; ++i) g_bcopy[i - 1] = b(i);
  SZN_TRANSFER_BULGES(g_a1, na1, bulges, A, countA, bulges);
  SZN_TRANSFER_BULGES(g_a1, na1, bulges, g_a2, na2, g_b2);

  const Mat<i32> wp(wparts, 2, zpartcap > 0 ? zpartcap : 0);
  const Vec<i32> wl(wlist, zcap > 0 ? zcap : 0);
  i32 nwparts = 0, nwlist = 0, F = 0;
  const f64 s = SZN_SIGNED_AREA(P, g_aconv, nconv, g_bcopy, nb);
  if (PLN_EQ_TOL(s, 0.0, kZeroArea) == 1) {
    // No inside: one zone of both lines, A then B backwards.
    if (zpartcap < 1) return 5;
    if (static_cast<i64>(na1) + nb > zcap) return 4;
    for (i32 i = 1; i <= na1; ++i) wl(++nwlist) = g_a1[i - 1];
    for (i32 i = nb; i >= 1; --i) wl(++nwlist) = g_bcopy[i - 1];
    nwparts = 1;
    wp(1, 1) = 1;
    wp(2, 1) = nwlist;
    F = 1;
  } else {
    if (s <= 0.0) {
      LST_REVERSE_RANGE(g_a2, 1, na2);
      SZN_REVERSE_BULGES(g_b2, 1, na2);
      LST_REVERSE_RANGE(g_bcopy, 1, nb);
    }
    const Vec<i32> a2(g_a2, na2);
    const bool a_open = !(na2 >= 2 && a2(1) == a2(na2));
    if (a_open && nb >= 1) {
      if (2 > divcap) return 6;
      const Mat<i32> D(divs, 2, divcap);
      if (a2(1) != g_bcopy[0]) {
        ++ndivs;
        D(1, ndivs) = a2(1);
        D(2, ndivs) = g_bcopy[0];
      }
      if (a2(na2) != g_bcopy[nb - 1]) {
        ++ndivs;
        D(1, ndivs) = a2(na2);
        D(2, ndivs) = g_bcopy[nb - 1];
      }
    }
    f64 L = 0.0;
    SZN_RAY_LENGTH(P, g_a2, na2, g_bcopy, nb, L);
    L *= 2.0;
    i32 sflag = 0, eflag = 0;
    if (!SZN_EXTEND_B_TO_A_ENDS(P, g_a2, na2, g_bcopy, nb, kZoneWork, sflag, eflag)) return 7;
    f64 sx = 0.0, sy = 0.0, ex = 0.0, ey = 0.0;
    if (sflag == 1 && nb >= 2) {
      sx = p.x(g_bcopy[1]);
      sy = p.y(g_bcopy[1]);
    } else {
      sflag = 0;
    }
    if (eflag == 1 && nb >= 2) {
      ex = p.x(g_bcopy[nb - 2]);
      ey = p.y(g_bcopy[nb - 2]);
    } else {
      eflag = 0;
    }
    const auto close_ends = [&](i32* l, i32 cnt) {
      if (cnt < 2) return;
      const i32 u = l[0], v = l[cnt - 1];
      if (PLN_SAME_POINT(p.x(u), p.y(u), p.x(v), p.y(v), kCloseTol, kCloseTol) == 1)
        l[cnt - 1] = u;
    };
    close_ends(g_a1, na1);
    close_ends(g_bcopy, nb);
    orient = 1;
    i32 nedges = 0, npolys = 0;
    const BandEdges edges{g_edges, nedges};
    const FacePolygons polys{g_polys, npolys, g_ranges};
    st = SZN_DIVIDE_BAND(P, n, nmax, g_bcopy, nb, g_a2, na2, g_b2, L, sflag, sx, sy, eflag, ex, ey,
                         F, edges, polys);
    if (st == 1) return 1;
    if (st != 0) return 7;
    SZN_ZONE_OUTLINES(P, n, nmax, g_a1, bulges, na1, F, polys, g_bcopy, nb, wparts, nwparts,
                      zpartcap, wlist, nwlist, zcap, divs, ndivs, divcap, st);
    if (st == 1) return 1;
    if (st == 4) return 4;
    if (st != 0) return 7;
  }
  // The zones into the caller's tables.
  if (F > zpartcap || nwparts > zpartcap) return 5;
  if (nwlist >= zcap) return 4;
  const Mat<i32> zp(zparts, 2, zpartcap);
  const Vec<i32> zl(zlist, zcap);
  for (i32 k = 1; k <= nwparts; ++k) {
    zp(1, k) = wp(1, k);
    zp(2, k) = wp(2, k);
  }
  for (i32 k = 1; k <= nwlist; ++k) zl(k) = wl(k);
  zcount = nwlist;
  nzones = nwparts;
  zl(zcount + 1) = 0;
  SZN_ZONE_DIRECTIONS(P, A, countA, zparts, nzones, zlist, frames);
  return 0;
}

}  // namespace tarvik
