// Thinning of a polyline to a minimum vertex spacing.
//
// UT_THIN_POLYLINE makes one forward pass with separate read and write
// positions; UT_THIN_POLYLINE_plain deletes vertex by vertex, which costs a
// move of the rest of the line per deletion. Both give the same line.
#include "tin/edit/thin_polyline.hpp"

#include "planar/planar.hpp"

namespace tarvik {

namespace {

constexpr i32 kClusterCap = 100;  // points of a gathering that decide its middle

struct Pt {
  f64 x, y;
};
Pt g_cluster[kClusterCap];

Pt at(const Mat<f64>& p, i32 i) { return Pt{p(1, i), p(2, i)}; }
void put(const Mat<f64>& p, i32 i, Pt q) {
  p(1, i) = q.x;
  p(2, i) = q.y;
}
f64 dist(Pt a, Pt b) { return PLN_DIST(a.x, a.y, b.x, b.y); }

// The middle of the k gathered points: the middle one for odd k, the
// midpoint of the middle two for even k.
Pt middle(i32 k) {
  if (k % 2 == 1) return g_cluster[k / 2];
  const Pt a = g_cluster[k / 2 - 1], b = g_cluster[k / 2];
  return Pt{(a.x + b.x) / 2.0, (a.y + b.y) / 2.0};
}

// The common start of both ways: the short-line case and the cut at the
// end. Returns false when the routine is done.
bool thin_ends(const Mat<f64>& p, i32& n, f64 tol) {
  if (n <= 2) return false;
  const f64 h = tol * 0.5;
  f64 length = 0.0;
  for (i32 i = 1; i < n; ++i) length += dist(at(p, i), at(p, i + 1));
  if (length <= tol) {
    put(p, 2, at(p, n));
    n = 2;
    return false;
  }
  // Back from the end: the first point whose path length to the last point
  // reaches h takes the last point's place.
  f64 sum = 0.0;
  for (i32 m = n; m >= 3; --m) {
    sum += dist(at(p, m), at(p, m - 1));
    if (sum >= h) {
      put(p, m, at(p, n));
      n = m;
      return true;
    }
  }
  put(p, 2, at(p, n));
  n = 2;
  return false;
}

// A last point closer than tol to the first merges with it.
void close_ring(const Mat<f64>& p, i32& n, i32 closed, f64 tol) {
  if (closed != 0 && dist(at(p, 1), at(p, n)) < tol) --n;
}

}  // namespace

i32 UT_THIN_POLYLINE_plain(f64* xy, i32& n, i32 closed, f64 tol) {
  const Mat<f64> p(xy, 2, n > 0 ? n : 0);
  if (!thin_ends(p, n, tol)) return 0;
  const f64 h = tol * 0.5;
  // From the start: the distances from the first point to each vertex in
  // turn add up; vertices go until the sum reaches h.
  f64 s = 0.0;
  for (;;) {
    s += dist(at(p, 1), at(p, 2));
    if (s >= h) break;
    LST_DELETE_ROW_F64(xy, 2, n, 2);
    if (n == 2) return 0;
  }
  if (n <= 3) return 0;
  for (i32 j = 2; j < n - 1; ++j) {
    i32 k = 1;
    g_cluster[0] = at(p, j);
    Pt a = g_cluster[0];
    f64 sum = 0.0;
    while (j + 1 < n) {
      const Pt next = at(p, j + 1);
      sum += dist(a, next);
      if (sum > tol) break;
      LST_DELETE_ROW_F64(xy, 2, n, j + 1);
      if (k < kClusterCap) g_cluster[k++] = next;
      a = next;
    }
    put(p, j, middle(k));
  }
  close_ring(p, n, closed, tol);
  return 0;
}

i32 UT_THIN_POLYLINE(f64* xy, i32& n, i32 closed, f64 tol) {
  const Mat<f64> p(xy, 2, n > 0 ? n : 0);
  if (!thin_ends(p, n, tol)) return 0;
  const f64 h = tol * 0.5;
  const i32 last = n;
  // From the start: r is the first vertex that stays.
  i32 r = 2;
  f64 s = 0.0;
  for (; r < last; ++r) {
    s += dist(at(p, 1), at(p, r));
    if (s >= h) break;
  }
  if (r == last) {  // every vertex between the ends went
    put(p, 2, at(p, last));
    n = 2;
    return 0;
  }
  // Written points 1..w; vertices r..last are still to be read.
  i32 w = 1;
  const bool gather = last - r + 2 > 3;  // more than three points left
  // A vertex is an anchor while at least two points follow it; it gathers
  // the points after it, the last point excepted.
  while (gather && r < last - 1) {
    i32 k = 1;
    g_cluster[0] = at(p, r);
    Pt a = g_cluster[0];
    f64 sum = 0.0;
    i32 q = r + 1;
    while (q < last) {
      const Pt next = at(p, q);
      sum += dist(a, next);
      if (sum > tol) break;
      if (k < kClusterCap) g_cluster[k++] = next;
      a = next;
      ++q;
    }
    put(p, ++w, middle(k));
    r = q;
  }
  for (; r <= last; ++r) put(p, ++w, at(p, r));
  n = w;
  if (!gather) return 0;
  close_ring(p, n, closed, tol);
  return 0;
}

}  // namespace tarvik
