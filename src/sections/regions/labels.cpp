// Region codes and labels of a traced section.
#include "sections/regions/labels.hpp"

#include <cstdint>
#include <cstdlib>

#include "planar/planar.hpp"
#include "sections/regions/queries.hpp"

namespace tarvik {

namespace {

i32 nonneg(i32 n) { return n < 0 ? 0 : n; }

// The number of borehole points: the last point of the last row.
i32 borehole_points(const i32* btab, i32 nb) {
  // Points numbered up to this value belong to boreholes and later ones are added points. With no
  // rows it is 0, so no real point counts as a borehole point.
  return nb > 0 ? Mat<const i32>(btab, 3, nb)(3, nb) : 0;
}

// The callers use the sign of this area: rows above zero are passed over when a region is looked
// for, while zero or less counts as a region outline.
f64 row_area(const f64* pts, const i32* list, const i32* table, i32 row) {
  const Mat<const i32> t(table, 3, kUnknownCount);
  return RING_AREA_PARTS(pts, 2, 1, 2, list, t(2, row), t(3, row));
}

void row_box(const f64* pts, const i32* list, const i32* table, i32 row, f64* box) {
  const Mat<const i32> t(table, 3, kUnknownCount);
  EDT_LOOP_BOX(pts, 2, 1, 2, list, t(2, row), t(3, row), box);
}

// above * 1000 + below, wrapping as the stored i32 would (codes the caller
// passes are not limited).
i32 pack_codes(i32 above, i32 below) {
  // The sum is formed in unsigned arithmetic because overflow of a signed i32 would be undefined.
  // Codes 12 above and 7 below give 12007.
  const std::uint32_t v =
      static_cast<std::uint32_t>(above) * 1000u + static_cast<std::uint32_t>(below);
  return static_cast<i32>(v);
}

// No capacity is passed in, so the caller must provide room for one more label in both arrays.
void append_label(i32& nlabels, f64* labels, i32* lcodes, const f64* box, i32 code) {
  ++nlabels;
  const Mat<f64> lb(labels, 4, nlabels);
  for (i32 k = 1; k <= 4; ++k) lb(k, nlabels) = box[k - 1];
  Vec<i32>(lcodes, nlabels)(nlabels) = code;
}

}  // namespace

// A row with a single point has it as both first and last. The first is tested earlier, so such a
// point gives 1.
i32 EDT_BOREHOLE_END_KIND(const i32* btab, i32 nb, i32 p) {
  const Mat<const i32> bt(btab, 3, nonneg(nb));
  for (i32 r = 1; r <= nb; ++r) {
    if (bt(2, r) == p) return 1;
    if (bt(3, r) == p) return 2;
  }
  return 0;
}

// Added points pass freely; a single borehole point strictly inside its borehole's row is enough
// to give 0. The last entry of the row is not looked at.
i32 EDT_LOOP_ENDS_ONLY(const i32* btab, i32 nb, const i32* list, const i32* table, i32 row) {
  const Mat<const i32> t(table, 3, kUnknownCount);
  const Vec<const i32> l(list, kUnknownCount);
  const i32 L = borehole_points(btab, nb);
  for (i32 j = t(2, row); j <= t(3, row) - 1; ++j) {
    const i32 v = std::abs(l(j));
    if (v >= 1 && v <= L && EDT_BOREHOLE_END_KIND(btab, nb, v) == 0) return 0;
  }
  return 1;
}

// One borehole point rejects the loop. A zero entry does so too, since 0 is never above L.
i32 EDT_LOOP_OFF_BOREHOLES(const i32* btab, i32 nb, const i32* list, const i32* table, i32 row) {
  const Mat<const i32> t(table, 3, kUnknownCount);
  const Vec<const i32> l(list, kUnknownCount);
  const i32 L = borehole_points(btab, nb);
  for (i32 j = t(2, row); j <= t(3, row); ++j)
    if (std::abs(l(j)) <= L) return 0;
  return 1;
}

// The counterpart of the test above: one added point rejects the loop, zeros pass, and the last
// entry is left out.
i32 EDT_LOOP_ONLY_BOREHOLES(const i32* btab, i32 nb, const i32* list, const i32* table, i32 row) {
  const Mat<const i32> t(table, 3, kUnknownCount);
  const Vec<const i32> l(list, kUnknownCount);
  const i32 L = borehole_points(btab, nb);
  for (i32 j = t(2, row); j <= t(3, row) - 1; ++j)
    if (std::abs(l(j)) > L) return 0;
  return 1;
}

void EDT_LOOP_BOX(const f64* pts, i32 ld, i32 ix, i32 iy, const i32* list, i32 first, i32 last,
                  f64* box) {
  const Vec<const i32> l(list, kUnknownCount);
  const PointView<const f64> p(pts, ld, ix, iy);
  // The box starts inside out, so the first point replaces all four limits as long as coordinates
  // stay within 1e9. A range without points keeps the minimum above the maximum, which
  // EDT_BOX_OVERLAP then reports as no overlap for ordinary boxes.
  box[0] = 1e9;
  box[1] = 1e9;
  box[2] = -1e9;
  box[3] = -1e9;
  for (i32 j = first; j <= last; ++j) {
    const i32 v = std::abs(l(j));
    if (v == 0) continue;
    if (p.x(v) < box[0]) box[0] = p.x(v);
    if (p.y(v) < box[1]) box[1] = p.y(v);
    if (p.x(v) > box[2]) box[2] = p.x(v);
    if (p.y(v) > box[3]) box[3] = p.y(v);
  }
}

void EDT_BOX_OVERLAP(const f64* box1, const f64* box2, i32& flag, f64* box, f64& area) {
  // The comparisons are strict, so boxes that merely touch do not overlap and a flag of 1 comes
  // with a positive extent both ways. Boxes (0, 0, 4, 3) and (2, 1, 6, 5) share (2, 1, 4, 3), area
  // 4.
  if (box1[2] > box2[0] && box1[3] > box2[1] && box1[0] < box2[2] && box1[1] < box2[3]) {
    flag = 1;
    box[0] = box1[0] > box2[0] ? box1[0] : box2[0];
    box[1] = box1[1] > box2[1] ? box1[1] : box2[1];
    box[2] = box1[2] < box2[2] ? box1[2] : box2[2];
    box[3] = box1[3] < box2[3] ? box1[3] : box2[3];
    area = (box[2] - box[0]) * (box[3] - box[1]);
    return;
  }
  flag = 0;
  for (i32 k = 0; k < 4; ++k) box[k] = 0.0;
  area = 0.0;
}

void EDT_LABEL_TO_REGION(const f64* pts, const i32* btab, i32 nb, const f64* labels, i32 k,
                         const i32* list, const i32* table, i32 nloops, i32& row, f64* box) {
  const Mat<const f64> lb(labels, 4, kUnknownCount);
  const f64 label[4] = {lb(1, k), lb(2, k), lb(3, k), lb(4, k)};
  row = 0;
  for (i32 j = 0; j < 4; ++j) box[j] = 0.0;
  // The search does not stop at a match: when several rows overlap the label, the last of them is
  // returned, whatever the size of the overlap.
  for (i32 r = 1; r <= nloops; ++r) {
    if (row_area(pts, list, table, r) > 0.0) continue;
    if (EDT_LOOP_ENDS_ONLY(btab, nb, list, table, r) == 0) continue;
    f64 lbox[4], common[4], area = 0.0;
    i32 flag = 0;
    row_box(pts, list, table, r, lbox);
    EDT_BOX_OVERLAP(lbox, label, flag, common, area);
    if (flag == 1 && area > 0.0) {
      row = r;
      for (i32 j = 0; j < 4; ++j) box[j] = lbox[j];
    }
  }
}

void EDT_REGION_RINGS(const f64* pts, const i32* list, const i32* table, i32 nloops, i32 r,
                      i32* rows, i32& nrows, i32* ring, i32& nring, i64 cap) {
  const Mat<const i32> t(table, 3, kUnknownCount);
  // A region outline brings its holes along; a row of positive area is taken alone.
  if (row_area(pts, list, table, r) <= 0.0) {
    EDT_GATHER_HOLES_ALL(pts, 2, 1, 2, list, table, nloops, r, rows, nrows, kRegionTol);
  } else {
    Vec<i32>(rows, 1)(1) = r;
    nrows = 1;
  }
  const Vec<const i32> rl(rows, nrows);
  i32 count = 0;
  for (i32 k = 1; k <= nrows; ++k) {
    // Each row needs its entries and one more place: a row from 5 to 9 needs 9 - 5 + 2 = 6. The
    // i64 keeps the sum from overflowing before it is compared with cap.
    const i64 len = i64{t(3, rl(k))} - t(2, rl(k)) + 2;
    // A ring that does not fit is left out whole, with those after it, though nrows still counts
    // them.
    if (count + len > cap) break;
    EDT_RING_APPEND(list, table, rl(k), ring, count);
  }
  // The extra place behind the last ring is not part of the count.
  nring = count > 0 ? count - 1 : 0;
}

void EDT_SET_BOREHOLE_CODE(i32* attr, const f64* pts, const i32* btab, i32 b, const i32* ring,
                           i32 nring, i32 c) {
  const Mat<const i32> bt(btab, 3, kUnknownCount);
  const Mat<i32> at(attr, 5, kUnknownCount);
  const Mat<const f64> p(pts, 2, kUnknownCount);
  // Each layer lies between two neighbouring points, so its code is stored twice: as the code
  // below point i and the code above point i + 1. Its midpoint decides whether the layer belongs
  // to the region.
  for (i32 i = bt(2, b); i <= bt(3, b) - 1; ++i) {
    const f64 mx = (p(1, i) + p(1, i + 1)) * 0.5, my = (p(2, i) + p(2, i + 1)) * 0.5;
    if (PIP_RING(ring, 1, nring, pts, 2, 1, 2, mx, my, kRegionTol) != 1) continue;
    i32 f4 = 0, above = 0, below = 0;
    // The half of the code that faces away from the layer is decoded first and written back. With
    // c = 9, a point with 12 above and 7 below becomes 12009, and a next point with 7 above and 15
    // below becomes 9015.
    XSC_DECODE_ATTR(attr, i, f4, above, below);
    at(3, i) = pack_codes(above, c);
    // Point i + 1 is decoded afresh here and again in the next pass, so when both layers around it
    // lie inside it ends with c on both sides.
    XSC_DECODE_ATTR(attr, i + 1, f4, above, below);
    at(3, i + 1) = pack_codes(c, below);
  }
}

void EDT_RECODE_REGION(i32* attr, const f64* pts, const i32* btab, i32 nb, const i32* list,
                       i32* table, i32 nloops, i32 r, i32 c, i32* rows, i32& nrows, i32* ring,
                       i32& nlabels, f64* labels, i32* lcodes) {
  const Mat<i32> t(table, 3, nonneg(nloops));
  i32 nring = 0;
  // The ring array must hold as many places as EDT_RING_SET_ROOM gives, as that is the limit
  // passed on.
  EDT_REGION_RINGS(pts, list, table, nloops, r, rows, nrows, ring, nring,
                   EDT_RING_SET_ROOM(table, nloops));
  // A region that touches no borehole has no layers to carry its code, so it is recorded through
  // labels; other regions pass theirs to the borehole points.
  const bool off = EDT_LOOP_OFF_BOREHOLES(btab, nb, list, table, r) == 1;
  f64 box[4];
  row_box(pts, list, table, r, box);
  if (off) append_label(nlabels, labels, lcodes, box, c);
  const Vec<const i32> rl(rows, nrows);
  // The gathered holes take the code together with the outline.
  for (i32 k = 1; k <= nrows; ++k) t(1, rl(k)) = c;
  if (off) {
    const Mat<f64> lb(labels, 4, nonneg(nlabels));
    const Vec<i32> lc(lcodes, nonneg(nlabels));
    for (i32 k = 1; k <= nlabels; ++k) {
      i32 row = 0;
      f64 found[4];
      EDT_LABEL_TO_REGION(pts, btab, nb, labels, k, list, table, nloops, row, found);
      // Labels that lead to another row, or to none, keep their code and box.
      if (row != r) continue;
      lc(k) = c;
      for (i32 j = 1; j <= 4; ++j) lb(j, k) = box[j - 1];
    }
    return;
  }
  // The layers of the boreholes that run through the region take its code.
  for (i32 b = 1; b <= nb; ++b) EDT_SET_BOREHOLE_CODE(attr, pts, btab, b, ring, nring, c);
}

// The lowest matching row wins, and 0 means no region. Just the row's own outline is tested,
// without gathering its holes.
i32 EDT_REGION_AT_POINT_R27(const f64* pts, const i32* btab, i32 nb, const i32* list,
                            const i32* table, i32 nloops, f64 x, f64 y) {
  const Mat<const i32> t(table, 3, nonneg(nloops));
  for (i32 r = 1; r <= nloops; ++r) {
    if (row_area(pts, list, table, r) > 0.0) continue;
    if (EDT_LOOP_ENDS_ONLY(btab, nb, list, table, r) == 0) continue;
    if (PIP_RING(list, t(2, r), t(3, r), pts, 2, 1, 2, x, y, kRegionTol) == 1) return r;
  }
  return 0;
}

i32 EDT_BEST_LABEL_OVERLAP(const f64* labels, i32 nlabels, const f64* box) {
  const Mat<const f64> lb(labels, 4, nonneg(nlabels));
  i32 best = 0;
  f64 most = 0.0;
  for (i32 k = 1; k <= nlabels; ++k) {
    const f64 label[4] = {lb(1, k), lb(2, k), lb(3, k), lb(4, k)};
    f64 common[4], area = 0.0;
    i32 flag = 0;
    EDT_BOX_OVERLAP(box, label, flag, common, area);
    // Starting from 0 with a strict comparison, equal overlaps keep the lowest label and no
    // overlap gives 0.
    if (flag == 1 && area > most) {
      most = area;
      best = k;
    }
  }
  return best;
}

namespace {

// The region at (x, y) and its old code; false (code 0) when there is none.
bool region_at(const f64* pts, const i32* list, const i32* table, i32 nloops, f64 x, f64 y,
               i32* rows, i32& nrows, i32* ring, i32& old, i32& code) {
  EDT_REGION_AT_POINT_HOLES(pts, list, table, nloops, x, y, rows, nrows, ring, old);
  // When a region is found, code is left alone, as it still holds the new code the caller wants to
  // set.
  if (nrows == 0) code = 0;
  return nrows != 0;
}

}  // namespace

// The code argument works as an exchange: called with 5 on a region coded 3, the rows become 5 and
// code comes back as 3. Without a region it comes back as 0. The return value is 0 either way.
i32 EDT_RECODE_AT_POINT(const f64* pts, const i32* list, i32* table, i32 nloops, f64 x, f64 y,
                        i32& code, i32* rows, i32& nrows, i32* ring) {
  i32 old = 0;
  if (!region_at(pts, list, table, nloops, x, y, rows, nrows, ring, old, code)) return 0;
  const Mat<i32> t(table, 3, nloops);
  const Vec<const i32> rl(rows, nrows);
  for (i32 k = 1; k <= nrows; ++k) t(1, rl(k)) = code;
  code = old;
  return 0;
}

i32 EDT_RECODE_SPREAD(i32* attr, const f64* pts, const i32* btab, i32 nb, const i32* list,
                      i32* table, i32 nloops, f64 x, f64 y, i32& code, i32* rows, i32& nrows,
                      i32* rows2, i32* ring, i32& nlabels, f64* labels, i32* lcodes, i32 mode) {
  i32 old = 0;
  if (!region_at(pts, list, table, nloops, x, y, rows, nrows, ring, old, code)) return 0;
  const Mat<i32> t(table, 3, nloops);
  // The new code is kept apart because code is overwritten with the old one at the end, also for
  // modes other than 1 and 2, which change nothing.
  const i32 c = code;
  if (mode == 1) {
    // The outline's row is copied out first, since the call below fills rows anew.
    const i32 outer = Vec<const i32>(rows, nrows)(1);
    EDT_RECODE_REGION(attr, pts, btab, nb, list, table, nloops, outer, c, rows, nrows, ring,
                      nlabels, labels, lcodes);
  } else if (mode == 2) {
    for (i32 r = 1; r <= nloops; ++r) {
      // The code is read from the table at each pass, so rows already changed along with an
      // earlier region are judged by their present code.
      if (t(1, r) != old || row_area(pts, list, table, r) > 0.0) continue;
      i32 n2 = 0;
      // The separate rows2 keeps the list of the picked region in rows intact for the caller.
      EDT_RECODE_REGION(attr, pts, btab, nb, list, table, nloops, r, c, rows2, n2, ring, nlabels,
                        labels, lcodes);
    }
  }
  code = old;
  return 0;
}

i32 EDT_POINT_IN_CODE_RUN(const f64* pts, const i32* btab, i32 nb, const i32* list,
                          const i32* table, i32 nloops, f64 x, f64 y) {
  const Mat<const i32> t(table, 3, nonneg(nloops));
  for (i32 r = 1; r <= nloops; ++r) {
    // The area's sign plays no part here; a loop is considered when its tested points all lie on
    // boreholes.
    if (EDT_LOOP_ONLY_BOREHOLES(btab, nb, list, table, r) == 0) continue;
    if (PIP_RING(list, t(2, r), t(3, r), pts, 2, 1, 2, x, y, kRegionTol) == 1) return 1;
  }
  return 0;
}

i32 EDT_RECODE_ALL(const f64* pts, const i32* btab, i32 nb, const i32* list, i32* table, i32 nloops,
                   i32 old, i32 c, i32& nlabels, f64* labels, i32* lcodes) {
  const Mat<i32> t(table, 3, nonneg(nloops));
  // Each matching row changes its code whatever its area, but a label is added just for loops that
  // pass the ends test. The label arrays may therefore need room for up to nloops more entries.
  for (i32 r = 1; r <= nloops; ++r) {
    if (t(1, r) != old) continue;
    t(1, r) = c;
    if (EDT_LOOP_ENDS_ONLY(btab, nb, list, table, r) == 0) continue;
    f64 box[4];
    row_box(pts, list, table, r, box);
    append_label(nlabels, labels, lcodes, box, c);
  }
  return 0;
}

i32 EDT_RECODE_LABEL(const f64* pts, const i32* btab, i32 nb, const i32* list, i32* table,
                     i32 nloops, f64 x, f64 y, i32& code, i32& nlabels, f64* labels, i32* lcodes) {
  const i32 r = EDT_REGION_AT_POINT_R27(pts, btab, nb, list, table, nloops, x, y);
  // With no region at the point, code and the labels stay as they were.
  if (r == 0) return 0;
  const Mat<i32> t(table, 3, nloops);
  const i32 old = t(1, r);
  // Just the found row changes; holes and borehole points are not touched.
  t(1, r) = code;
  f64 box[4];
  row_box(pts, list, table, r, box);
  i32 k = 0;
  if (nlabels < 1) {
    nlabels = 1;
    k = 1;
  } else {
    // The label that overlaps the region most is reused and takes the region's box; a new one is
    // added when none overlaps.
    k = EDT_BEST_LABEL_OVERLAP(labels, nlabels, box);
    if (k == 0) k = ++nlabels;
  }
  const Mat<f64> lb(labels, 4, nlabels);
  for (i32 j = 1; j <= 4; ++j) lb(j, k) = box[j - 1];
  Vec<i32>(lcodes, nlabels)(k) = code;
  // The caller gets the former code back in exchange, and the row as the result.
  code = old;
  return r;
}

}  // namespace tarvik
