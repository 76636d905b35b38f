// Records shared by the steps of a slope pass: the chord measure of the arc
// step, the plane of a face polygon, code bytes of list segments, replacing
// one part of a list with its code bytes, and the point search of the
// write-out with its index.
#pragma once

#include <cmath>

#include "base/scratch.hpp"
#include "slopes/slopes.hpp"

namespace tarvik {

// The arc step of 5 degrees as its chord measure m = 1 - cos(step / 2), and
// back: the step in radians 2 acos(1 - m), in degrees.
inline constexpr f64 kArcStepDeg = 5.0;
f64 SLB_ANGLE_TO_CHORD(f64 a);
f64 SLB_CHORD_TO_RAD(f64 m);
f64 SLB_CHORD_TO_ANGLE(f64 m);

// The plane a x + b y + c z + d = 0 (TRI3_PLANE) through three entries of
// list(1..count): A the first entry, B the entry of positions 2..count - 1
// farthest from A in plan, C the entry of those positions, other than the
// points A and B, farthest from the line AB (the first of equal distances;
// 0 entries skipped). A list without such a B or C gives the plane through
// the points it has (a, b, c, d all 0 when it has no B).
void SLB_PLANE_OF_POLYLINE(const f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, const i32* list,
                           i32 count, f64& a, f64& b, f64& c, f64& d);
// Clears the codes of entries 1..count - 1, then gives code c to every entry
// i whose segment list(i), list(i + 1) (both non-zero) is also a segment of
// list2(1..count2) in the same direction.
void SLB_MARK_RUNS(const i32* list, i32 count, i8* codes, const i32* list2, i32 count2, i32 c);
// Every entry i of 1..count - 1 still coded 0, with list(i) and list(i + 1)
// non-zero, takes the code of the first segment j of ref(1..nref) (both
// entries non-zero) that starts at list(i) or ends at list(i + 1).
void SLB_MARK_TOUCHING(const i32* list, i32 count, i8* codes, const i32* ref, i32 nref,
                       const i8* refcodes);
// Replaces the entries and codes of part k (positions |first|..|last| of
// pairs[2, npairs]) of list(1..count) with src(1..m) and srccodes: the later
// entries move, part k's last position and the positions of the later parts
// follow (signs kept). status 1, nothing changed, when the list would grow
// past its capacity (or part k is not a run of the list); else 0.
void SLB_COPY_RANGE_CODES(i32* pairs, i32 npairs, i32 k, i32* list, i8* codes, i32& count,
                          i32 capacity, const i32* src, i32 m, const i8* srccodes, i32& status);
// Deletes record k of a byte table of records of `width` bytes (the later
// records move down one); count - 1. Nothing for k outside 1..count.
void SLB_SHIFT_CODES(i8* bytes, i32 width, i32& count, i32 k);

// An index of the points of a point table by plan cells, kept in step with
// the points appended through it: the point searches of the write-outs find
// the first matching point in table order as the plain scan does.
class PointFinder {
 public:
  // Files points 1..count of PT[LD, *] (rows IX, IY) in cells of side
  // `cell` (the largest tolerance it will be asked with), with room for
  // `extra` more points. False when the storage cannot be had.
  bool build(const f64* PT, i32 LD, i32 IX, i32 IY, i32 count, i32 extra, f64 cell);
  // True while the index holds exactly the points 1..count.
  bool covers(i32 count) const { return ok_ && count == n_; }
  f64 cell() const { return cell_; }
  // Files point p = the next number; the index stops covering the table
  // when it is full.
  void add(i32 p);
  // Files the points after the last one filed up to count (appended to the
  // table by others); true when the index then covers 1..count.
  bool follow(i32 count) {
    while (ok_ && n_ < count) add(n_ + 1);
    return covers(count);
  }
  // The first point of 1..count whose x and y lie within tol (<= the cell
  // side) of (x, y), for which accept(p) holds; 0 when none.
  template <class Accept>
  i32 first(f64 x, f64 y, f64 tol, Accept accept) const;

 private:
  i64 key_of(f64 x, f64 y, i32 dx, i32 dy) const;
  i64 slot_of(i64 key) const;

  const f64* pt_ = nullptr;
  i32 ld_ = 0, ix_ = 0, iy_ = 0;
  f64 inv_ = 0.0, cell_ = 0.0;
  i32 n_ = 0, cap_ = 0;
  i64 mask_ = 0;
  bool ok_ = false;
  Scratch<i64> keys_;
  Scratch<i32> heads_;
  Scratch<i32> next_;
};

// The first point 1..count of PT[LD, *] within tolxy of (x, y) on both axes
// (and, for IZ >= 1, with z within tolz); otherwise (x, y, z) is appended
// (z only for IZ >= 1) as point count + 1. number = the point, -1 (nothing
// written) when count has reached capacity. With a finder that covers the
// table the search goes through it (and the appended point is filed);
// otherwise the table is scanned.
void SLB_INSERT_POINT_XYZ(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32& count, i32 capacity, f64 x,
                          f64 y, f64 z, f64 tolxy, f64 tolz, i32& number,
                          PointFinder* finder = nullptr);
// The scan of the table: the reference of the indexed search.
void SLB_INSERT_POINT_XYZ_plain(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32& count, i32 capacity,
                                f64 x, f64 y, f64 z, f64 tolxy, f64 tolz, i32& number);

// ---- inline members ------------------------------------------------------
template <class Accept>
i32 PointFinder::first(f64 x, f64 y, f64 tol, Accept accept) const {
  const Mat<const f64> p(pt_, ld_, kUnknownCount);
  i32 best = 0;
  for (i32 dy = -1; dy <= 1; ++dy)
    for (i32 dx = -1; dx <= 1; ++dx) {
      const i64 k = key_of(x, y, dx, dy);
      const i64 s = slot_of(k);
      if (heads_[s] == 0) continue;
      for (i32 q = heads_[s]; q != 0; q = next_[q]) {
        if (best != 0 && q >= best) continue;
        if (std::fabs(p(ix_, q) - x) < tol && std::fabs(p(iy_, q) - y) < tol && accept(q)) best = q;
      }
    }
  return best;
}

}  // namespace tarvik
