// Contour Boolean operations over index lists of closed rings: node the two
// contours against each other, mark every edge by whether it lies inside or
// on the other contour, keep the edges that bound the result and chain them
// into result rings.
#include "overlay/contours/booleans.hpp"

#include <cstdlib>

#include "overlay/contours/edge_marks.hpp"
#include "overlay/contours/node_bounds.hpp"
#include "planar/planar.hpp"

namespace tarvik {

namespace {

// The cleaned intersection nodes its crossings with this fraction of the
// caller's tolerance (single precision).
constexpr f64 kFineNodingFactor = f32(0.01f);

// Marks, in each contour, the edges lying inside or on the other one.
void mark_inside_or_on(const f64* PT, i32 LD, i32 IX, i32 IY, i32* A, i32 countA, i32* B,
                       i32 countB) {
  PIP_MARK_SEGS_IN_OR_ON(PT, LD, IX, IY, A, countA, B, countB);
  PIP_MARK_SEGS_IN_OR_ON(PT, LD, IX, IY, B, countB, A, countA);
}

// Cuts the marked edges out of both contours: 0, or 1 / 2 when A's / B's
// separators do not fit.
i32 cut_marked(i32* A, i32& countA, i32 capA, i32* B, i32& countB, i32 capB) {
  i32 flag = 0;
  LST_CUT_MARKED_EDGES(A, countA, capA, flag);
  if (flag != 0) return 1;
  LST_CUT_MARKED_EDGES(B, countB, capB, flag);
  if (flag != 0) return 2;
  return 0;
}

// Chains the kept edges of both contours into R: 0, 4 chaining failed, 5
// pair table full. directed: each ring walked in its own direction where
// rings of the result touch at a point (the intersection and the
// difference, which neither split nor orient their results after; the
// cleaned intersection does both).
i32 assemble(const i32* A, i32 countA, const i32* B, i32 countB, i32* R, i32& countR, i32 capR,
             i32* pairs, i32 pairCap, bool directed) {
  i32 status = 0;
  CB_ASSEMBLE_RESULT(A, countA, B, countB, R, countR, capR, status, pairs, pairCap, directed);
  return status == 0 ? 0 : status + 3;
}

// The cut and the chaining after CB_DROP_UNBALANCED_EDGES: where it left
// the pair table of the kept edges ready (ready >= 0, readyA of its pairs
// from A), the assembly's room check of the lists as cut (A's count, then
// A's pairs and B's count) and its chaining of that table; else the whole
// assembly. emptyIsZero: a result with both lists cut to nothing is empty
// before any chaining (the intersection).
i32 cut_and_assemble(i32* A, i32& countA, i32 capA, i32* B, i32& countB, i32 capB, i32* R,
                     i32& countR, i32 capR, i32* pairs, i32 pairCap, i32 ready, i32 readyA,
                     bool emptyIsZero) {
  const i32 status = cut_marked(A, countA, capA, B, countB, capB);
  if (status != 0) return status;
  if (emptyIsZero && countA == 0 && countB == 0) return 0;
  if (ready < 0) return assemble(A, countA, B, countB, R, countR, capR, pairs, pairCap, true);
  if (countA > pairCap || static_cast<i64>(readyA) + countB > pairCap) return 5;
  i32 flag = 0;
  LST_CHAIN_PAIRS_DIRECTED(pairs, ready, R, countR, capR, flag);
  return flag == 0 ? 0 : 4;
}

}  // namespace

i32 CB_INTERSECT(f64* PT, i32 LD, i32 IX, i32 IY, i32& N, i32 NMAX, i32* A, i32& countA, i32 capA,
                 i32* B, i32& countB, i32 capB, i32* R, i32& countR, i32 capR, f64 tol, i32* pairs,
                 i32 pairCap) {
  countR = 0;
  if (RING_VALIDATE(PT, LD, IX, IY, A, countA, capA) != 0) return 1;
  if (RING_VALIDATE(PT, LD, IX, IY, B, countB, capB) != 0) return 2;
  i32 status = 0;
  i32 snappedA = 0, snappedB = 0;
  detail::node_boundaries_noting_snaps(PT, LD, IX, IY, N, NMAX, A, countA, capA, B, countB, capB,
                                       status, tol, snappedA, snappedB);
  if (status != 0) return status;
  // The snapping puts a point of the other contour into the first copy of a
  // line that a list runs there and back (a spike, a hole touching its outer
  // ring along a side) only; where it put points into a list, the copy run
  // back takes the same points, so that the two pair edge by edge below.
  if (snappedA > 0) CB_SPLIT_WHOLE_COPIES(PT, LD, IX, IY, N, A, countA, capA, B, countB, tol);
  if (snappedB > 0) CB_SPLIT_WHOLE_COPIES(PT, LD, IX, IY, N, B, countB, capB, A, countA, tol);
  // Edges the two contours share are marked before the classification, so
  // that the flip keeps both copies and the deduplication leaves one.
  OVL_MARK_SHARED(A, countA, B, countB);
  mark_inside_or_on(PT, LD, IX, IY, A, countA, B, countB);
  // The edges to drop are now the marked ones.
  CB_FLIP_EDGE_MARKS(A, countA);
  CB_FLIP_EDGE_MARKS(B, countB);
  // Kept edges that their own list runs back along (a spike of zero width,
  // left by the snapping where a narrow spike crosses a narrow notch near
  // its end) bound nothing: the deduplication would leave one copy, which
  // the chaining cannot close.
  const i32 backA = CB_MARK_BACK_EDGES(A, countA);
  const i32 backB = CB_MARK_BACK_EDGES(B, countB);
  // The other contour's copy of such an edge is kept as lying on it, yet
  // where the contour lies on neither side of the pair (a spike, or a hole
  // touching its outer ring along a side) it bounds nothing of the common
  // area and goes too; along a slit or between two of its rings sharing a
  // side (the contour on both sides) it stays.
  if (backA > 0) CB_DROP_COPIES_ALONG_BACK_EDGES(PT, LD, IX, IY, N, A, countA, B, countB);
  if (backB > 0) CB_DROP_COPIES_ALONG_BACK_EDGES(PT, LD, IX, IY, N, B, countB, A, countA);
  // An edge between two crossings closer than the inside test's floor can
  // lie within that floor of the other contour, outside it, without running
  // along it: counted on it, it is kept beside the kept edges that close
  // around it. Where the kept edges do not close, such edges are decided by
  // their side at their ends (both lists keep their edges inside the other
  // contour: -1, A's edges go where they lie outside B, as B's outside A);
  // edges the contours share, the open chains of a shared boundary, are
  // held by both lists and stay.
  i32 ready = -1, readyA = 0;
  CB_DROP_UNBALANCED_EDGES(PT, LD, IX, IY, N, A, countA, B, countB, -1, pairs, pairCap, ready,
                           readyA);
  return cut_and_assemble(A, countA, capA, B, countB, capB, R, countR, capR, pairs, pairCap, ready,
                          readyA, true);
}

i32 CB_DIFFERENCE(f64* PT, i32 LD, i32 IX, i32 IY, i32& N, i32 NMAX, i32* A, i32& countA, i32 capA,
                  i32* B, i32& countB, i32 capB, i32* R, i32& countR, i32 capR, f64 tol, i32* pairs,
                  i32 pairCap) {
  countR = 0;
  i32 status = 0;
  OVL_NODE_BOUNDARIES(PT, LD, IX, IY, N, NMAX, A, countA, capA, B, countB, capB, status, tol);
  if (status != 0) return status;
  mark_inside_or_on(PT, LD, IX, IY, A, countA, B, countB);
  // B is reversed with its marks: its edges inside or on A bound the result
  // the other way round. A keeps its edges outside B.
  LST_PARTS_EACH(B, countB);
  CB_FLIP_EDGE_MARKS(B, countB);
  // Edges the two then share in opposite directions bound nothing, nor do
  // the kept edges that their own list runs back along. The pair table's
  // deduplication would leave one of them, which the chaining cannot close.
  // Where a contour runs an edge there and back with its area on both sides
  // (a slit, two of its rings sharing a side), the common marking takes the
  // other contour's copy with the wrong one of the two: B's copy along A's
  // goes though it bounds the result, and of B's two one stays though it
  // bounds nothing. Only where some edge was shared.
  if (CB_MARK_COMMON_EDGES(A, countA, B, countB) > 0)
    CB_KEEP_SLIT_COPIES(PT, LD, IX, IY, N, A, countA, B, countB);
  CB_MARK_BACK_EDGES(A, countA);
  CB_MARK_BACK_EDGES(B, countB);
  // An edge between two crossings closer than the inside test's floor can
  // lie within that floor of the other contour without running along it:
  // counted on it, it is kept where the contour's own edges around it are
  // kept too, and the kept edges no longer close. Where they do not, such
  // edges are decided by their side at their ends instead.
  // Where none is dropped, the pair table that test made is the assembly's.
  i32 ready = -1, readyA = 0;
  CB_DROP_UNBALANCED_EDGES(PT, LD, IX, IY, N, A, countA, B, countB, 1, pairs, pairCap, ready,
                           readyA);
  return cut_and_assemble(A, countA, capA, B, countB, capB, R, countR, capR, pairs, pairCap, ready,
                          readyA, false);
}

i32 CB_OVERLAY_S(f64* PT, i32 LD, i32 IX, i32 IY, i32& N, i32 NMAX, i32* A, i32& countA, i32 capA,
                 i32* B, i32& countB, i32 capB, i32* R, i32& countR, i32 capR, f64 tol, i32* pairs,
                 i32 pairCap) {
  countR = 0;
  CB_TRIM_TRAILING_ZEROS(A, countA);
  CB_TRIM_TRAILING_ZEROS(B, countB);
  i32 status = 0;
  OVL_NODE_BOUNDARIES(PT, LD, IX, IY, N, NMAX, A, countA, capA, B, countB, capB, status,
                      tol * kFineNodingFactor);
  if (status != 0) return status;
  mark_inside_or_on(PT, LD, IX, IY, A, countA, B, countB);
  CB_FLIP_EDGE_MARKS(A, countA);
  CB_FLIP_EDGE_MARKS(B, countB);
  // After the flip: an edge the contours share in opposite directions is now
  // dropped from both.
  OVL_MARK_SHARED(A, countA, B, countB);
  status = cut_marked(A, countA, capA, B, countB, capB);
  if (status != 0) return status;
  if (countA == 0 && countB == 0) return 0;
  status = assemble(A, countA, B, countB, R, countR, capR, pairs, pairCap, false);
  if (status != 0) return status;
  if (countR > 0) CHAIN_SPLIT_REPEATS(R, countR);
  CB_CLEAN_RESULT(PT, LD, IX, IY, 0, N, NMAX, R, countR, capR, pairs, pairCap, tol, status);
  switch (status) {
    case 0:
      return 0;
    case 1:  // R full while noding or splitting
    case 4:  // the point table filled while noding
      return 3;
    case -1:  // a ring left open: the result is not a set of rings
      return 4;
    default:  // R full while re-chaining, or the pair table full
      return 5;
  }
}

void CB_CLEAN_RESULT(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32& N, i32 NMAX, i32* R, i32& countR,
                     i32 capR, i32* pairs, i32 pairCap, f64 tol, i32& status) {
  status = 0;
  CB_TRIM_TRAILING_ZEROS(R, countR);
  // One or two entries close no area (a tolerance as large as the figure
  // snaps it to a point or an edge): no ring.
  if (countR < 3) {
    countR = 0;
    return;
  }
  i32 s = 0;
  OVL_NODE_SELF(PT, LD, IX, IY, IZ, N, NMAX, R, countR, capR, s, tol);
  if (s == 1) {
    status = 1;
    return;
  }
  if (s == 3) {
    // Crossings left out: the rings built from it would be wrong.
    status = 4;
    return;
  }
  LST_DROP_REPEATS(R, countR);
  i32 flag = 0;
  RING_SPLIT_TOUCHING(R, countR, capR, pairs, pairCap, flag);
  if (flag == 1) {
    status = 1;
    return;
  }
  if (flag == 2) {
    status = 3;
    return;
  }
  i32 n = 0;
  CB_MARK_DOUBLE_EDGES(R, countR, n);
  if (n > 0) {
    i32 npairs = 0;
    OVL_SEGS_TO_PAIRS(R, countR, pairs, npairs, pairCap, flag);
    if (flag != 0) {
      status = 3;
      return;
    }
    // Only an edge's own mark, on its first entry, counts.
    const Mat<i32> pr(pairs, 2, pairCap);
    for (i32 k = 1; k <= npairs; ++k) pr(2, k) = std::abs(pr(2, k));
    LST_PAIRS_COMPACT(pairs, npairs);
    LST_CHAIN_PAIRS(pairs, npairs, R, countR, capR, flag);
    if (flag != 0) {
      status = 2;
      return;
    }
  }
  RING_DROP_PARTS_WITHOUT_AREA(R, countR);
  i32 st = 0;
  CB_ORIENT_RESULT_PARTS(PT, LD, IX, IY, R, countR, pairs, pairCap, st);
  status = st == 1 ? 3 : st;
}

void CB_ORIENT_RESULT_PARTS(const f64* PT, i32 LD, i32 IX, i32 IY, i32* list, i32 count, i32* parts,
                            i32 partCap, i32& status) {
  status = 0;
  i32 nparts = 0, flag = 0;
  LST_SPLIT_PARTS(list, count, parts, nparts, partCap, flag);
  if (flag != 0) {
    status = 1;
    return;
  }
  if (nparts < 1) return;
  const Mat<i32> pr(parts, 2, nparts);
  const Vec<const i32> l(list, count);
  for (i32 k = 1; k <= nparts; ++k) {
    const i32 f = pr(1, k), t = pr(2, k);
    // An empty part holds nothing to test.
    if (t >= f && l(f) != l(t)) {
      status = -1;
      return;
    }
  }
  // Every ring clockwise. The area of the whole ring, however long (the
  // range-of-parts area gives 0 from 1500 entries on).
  for (i32 k = 1; k <= nparts; ++k) {
    if (RING_AREA(PT, LD, IX, IY, list, pr(1, k), pr(2, k)) > 0.0)
      LST_REVERSE_RANGE(list, pr(1, k), pr(2, k));
  }
  if (nparts == 1) return;
  // Each containment toggles the sign of the contained part's first position.
  // The wide pair test decides a ring whose test point's level crosses the
  // other more than 500 times (a comb), which the crossing table alone
  // leaves undecided and a hole would then be oriented as an outer ring.
  for (i32 i = 1; i <= nparts; ++i) {
    for (i32 j = 1; j <= nparts; ++j) {
      if (i == j) continue;
      const i32 fi = std::abs(pr(1, i)), fj = std::abs(pr(1, j));
      if (pr(2, i) < fi || pr(2, j) < fj) continue;
      if (PIP_RING_PAIR_WIDE(list, fi, pr(2, i), fj, pr(2, j), PT, LD, IX, IY) == 1)
        pr(1, j) = -pr(1, j);
    }
  }
  // Inside an odd number of rings: a hole, counter-clockwise.
  for (i32 k = 1; k <= nparts; ++k) {
    if (pr(1, k) >= 0) continue;
    pr(1, k) = -pr(1, k);
    LST_REVERSE_RANGE(list, pr(1, k), pr(2, k));
  }
}

}  // namespace tarvik
