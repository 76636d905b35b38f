// Removing the added points of a section network that no edge uses.
#include "sections/edit/purge.hpp"

#include <algorithm>

#include "base/scratch.hpp"
#include "sections/correlate/edge_incidence.hpp"

namespace tarvik {

namespace {

i32 magnitude(i32 v) { return v < 0 ? -v : v; }

// The largest entry of edges(1..ecount) in absolute value; -1 when an entry
// has no magnitude (INT32_MIN).
i32 largest_entry(const i32* edges, i32 ecount) {
  const Mat<const i32> e(edges, 2, ecount);
  i32 most = 0;
  for (i32 k = 1; k <= ecount; ++k)
    for (i32 r = 1; r <= 2; ++r) {
      if (e(r, k) == INT32_MIN) return -1;
      most = std::max(most, magnitude(e(r, k)));
    }
  return most;
}

}  // namespace

void EDT_POINT_USED(const i32* edges, i32 ecount, i32 p, i32& flag) {
  const Mat<const i32> e(edges, 2, ecount < 0 ? 0 : ecount);
  flag = 0;
  for (i32 k = 1; k <= ecount; ++k)
    if (magnitude(e(1, k)) == p || magnitude(e(2, k)) == p) {
      flag = 1;
      return;
    }
}

void EDT_MOVE_POINT_INDEX(f64* pts, i32& count, i32 k, i32* edges, i32 ecount) {
  const i32 n = count;
  // Only a point of the table can take the last point's place.
  if (k < 1 || k > n) return;
  const Mat<f64> pt(pts, 2, n);
  const Mat<i32> e(edges, 2, ecount < 0 ? 0 : ecount);
  pt(1, k) = pt(1, n);
  pt(2, k) = pt(2, n);
  // The stored values are compared: a marked entry (-n) keeps its mark and
  // its number. One entry per edge follows the point.
  for (i32 j = 1; j <= ecount; ++j) {
    if (e(1, j) == n)
      e(1, j) = k;
    else if (e(2, j) == n)
      e(2, j) = k;
  }
  count = n - 1;
}

void EDT_DELETE_ORPHANS_ABOVE_plain(f64* pts, i32 L, i32& count, i32* edges, i32 ecount) {
  i32 k = std::max(L, 0) + 1;
  // Each round either removes a point or advances k: at most count rounds.
  while (k <= count) {
    i32 used = 0;
    EDT_POINT_USED(edges, ecount, k, used);
    if (used == 0)
      EDT_MOVE_POINT_INDEX(pts, count, k, edges, ecount);
    else
      ++k;
  }
}

void EDT_DELETE_ORPHANS_ABOVE(f64* pts, i32 L, i32& count, i32* edges, i32 ecount) {
  if (ecount < 0) ecount = 0;
  const i32 most = largest_entry(edges, ecount);
  // The edges of a point through an index of the edges by their points (by
  // absolute value): a point is tested and renamed over its own few edges
  // instead of the whole table.
  detail::EdgeIncidence idx;
  if (count <= std::max(L, 0) || most < 0 ||
      !idx.build(edges, ecount, ecount, std::max({most, count, 1})))
    return EDT_DELETE_ORPHANS_ABOVE_plain(pts, L, count, edges, ecount);
  Scratch<i32> at(2 * i64{ecount} + 2);
  if (!at.ok()) return EDT_DELETE_ORPHANS_ABOVE_plain(pts, L, count, edges, ecount);
  const Mat<f64> pt(pts, 2, count);
  const Mat<i32> e(edges, 2, ecount);
  i32 k = std::max(L, 0) + 1;
  while (k <= count) {
    if (idx.first(k, [](i32) { return true; }) != 0) {
      ++k;
      continue;
    }
    // The last point n takes number k; of each edge naming n, the first
    // entry that is n as stored (else the second) follows it.
    const i32 n = count;
    pt(1, k) = pt(1, n);
    pt(2, k) = pt(2, n);
    i32 m = 0;
    idx.for_each(n, [&](i32 j) { at[m++] = j; });
    // An edge naming n twice is listed twice but follows once.
    std::sort(at.data(), at.data() + m);
    for (i32 i = 0; i < m; ++i) {
      const i32 j = at[i];
      if (i > 0 && at[i - 1] == j) continue;
      const i32 r = e(1, j) == n ? 1 : e(2, j) == n ? 2 : 0;
      if (r == 0) continue;
      idx.move_end(j, n, k);
      e(r, j) = k;
    }
    count = n - 1;
  }
}

void CTR_FIND_EDGE_END(i32 p, const i32* edges, i32 ecount, i32& edge) {
  const Mat<const i32> e(edges, 2, ecount < 0 ? 0 : ecount);
  edge = 0;
  for (i32 k = 1; k <= ecount; ++k)
    if (e(1, k) == p) {
      edge = k;
      return;
    }
}

}  // namespace tarvik
