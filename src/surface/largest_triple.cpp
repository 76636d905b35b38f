// The triple of points of largest area of one sense (clockwise or
// counter-clockwise), the first of equals in the order i < j < l.
//
// Trying every triple costs k^3 / 6 area evaluations (seconds for a thousand
// points). The same triple is found by passing over every pair (i, j) whose
// triangles cannot reach the area to beat: their areas are bounded by the
// farthest convex-hull vertex from the line through i and j. The area to
// beat is the larger of the best triple found so far and the best triple
// among the hull vertices, a triple that exists, so a pair passed over
// holds no triple of the largest area; all such triples are met in their
// order, and the first of them wins as in the full search.
#include "surface/largest_triple.hpp"

#include <algorithm>
#include <cmath>

#include "planar/planar.hpp"

namespace tarvik {

namespace {

// Below this many points every triple is tried.
constexpr i32 kFastMinPoints = 32;
// Points the hull work storage holds; larger sets try every triple.
constexpr i32 kMaxPoints = 1 << 16;
// Hull vertices whose triples give the first area to beat (evenly spaced
// when the hull has more).
constexpr i32 kHullProbe = 48;
// A hull of more vertices bounds a pair by the box of the points instead.
constexpr i32 kMaxBoundVertices = 64;
// Rounding allowance of an area and of a bound, relative to (x extent +
// y extent)^2; the area routine's error is some 1e-15 of that.
constexpr f64 kSlack = 1e-12;

// The triple of largest sense * area over every triple.
void plain_search(const f64* P, i32 LD, i32 IX, i32 IY, i32 k, f64 sense, i32& I1, i32& I2,
                  i32& I3) {
  I1 = I2 = I3 = 0;
  f64 best = 0.0;
  for (i32 i = 1; i <= k - 2; ++i)
    for (i32 j = i + 1; j <= k - 1; ++j)
      for (i32 l = j + 1; l <= k; ++l) {
        const f64 a = sense * PLN_TRI_AREA_TABLE(P, LD, IX, IY, i, j, l);
        if (a > best) {
          best = a;
          I1 = i;
          I2 = j;
          I3 = l;
        }
      }
}

// Twice the signed area of (a, b, c), for the hull and the bounds only.
inline f64 cross(f64 xa, f64 ya, f64 xb, f64 yb, f64 xc, f64 yc) {
  return (xb - xa) * (yc - ya) - (yb - ya) * (xc - xa);
}

void fast_search(const f64* P, i32 LD, i32 IX, i32 IY, i32 k, f64 sense, i32& I1, i32& I2,
                 i32& I3) {
  if (k < kFastMinPoints || k > kMaxPoints) {
    plain_search(P, LD, IX, IY, k, sense, I1, I2, I3);
    return;
  }
  const Mat<const f64> p(P, LD, k);
  f64 xmin = p(IX, 1), xmax = xmin, ymin = p(IY, 1), ymax = ymin;
  for (i32 i = 2; i <= k; ++i) {
    xmin = std::min(xmin, p(IX, i));
    xmax = std::max(xmax, p(IX, i));
    ymin = std::min(ymin, p(IY, i));
    ymax = std::max(ymax, p(IY, i));
  }
  const f64 span = (xmax - xmin) + (ymax - ymin);
  const f64 slack = kSlack * span * span;
  // Values that are not finite (or whose products would not be) defeat the
  // bounds: try every triple.
  if (!std::isfinite(slack) || !std::isfinite(xmin + xmax + ymin + ymax)) {
    plain_search(P, LD, IX, IY, k, sense, I1, I2, I3);
    return;
  }

  // Convex hull by the monotone chain over the points sorted by x, then y.
  static i32 order_store[kMaxPoints];
  static i32 hull_store[2 * kMaxPoints];
  i32* order = order_store;
  for (i32 i = 0; i < k; ++i) order[i] = i + 1;
  std::sort(order, order + k, [&p, IX, IY](i32 a, i32 b) {
    return p(IX, a) < p(IX, b) || (p(IX, a) == p(IX, b) && p(IY, a) < p(IY, b));
  });
  const Vec<i32> hull(hull_store, 2 * kMaxPoints);
  i32 h = 0;
  auto turns_left = [&](i32 a, i32 b, i32 c) {
    return cross(p(IX, a), p(IY, a), p(IX, b), p(IY, b), p(IX, c), p(IY, c)) > 0.0;
  };
  for (i32 s = 0; s < k; ++s) {
    while (h >= 2 && !turns_left(hull(h - 1), hull(h), order[s])) --h;
    hull(++h) = order[s];
  }
  const i32 lower = h + 1;
  for (i32 s = k - 2; s >= 0; --s) {
    while (h >= lower && !turns_left(hull(h - 1), hull(h), order[s])) --h;
    hull(++h) = order[s];
  }
  --h;  // the first point closes the chain

  // The first area to beat: the best triple among (some of) the hull
  // vertices.
  f64 beat = 0.0;
  const i32 step = std::max<i32>(1, (h + kHullProbe - 1) / kHullProbe);
  for (i32 a = 1; a <= h; a += step)
    for (i32 b = a + step; b <= h; b += step)
      for (i32 c = b + step; c <= h; c += step) {
        i32 t[3] = {hull(a), hull(b), hull(c)};
        std::sort(t, t + 3);
        beat = std::max(beat, sense * PLN_TRI_AREA_TABLE(P, LD, IX, IY, t[0], t[1], t[2]));
      }

  // Largest sense * area of a triangle on the base (i, j), from above.
  const bool by_hull = h <= kMaxBoundVertices;
  auto bound = [&](f64 xi, f64 yi, f64 dx, f64 dy) {
    f64 u;
    if (by_hull) {
      u = -INFINITY;
      for (i32 q = 1; q <= h; ++q)
        u = std::max(u, sense * (dx * (p(IY, hull(q)) - yi) - dy * (p(IX, hull(q)) - xi)));
    } else {
      u = std::max(-sense * dy * (xmin - xi), -sense * dy * (xmax - xi)) +
          std::max(sense * dx * (ymin - yi), sense * dx * (ymax - yi));
    }
    return 0.5 * u;
  };

  I1 = I2 = I3 = 0;
  f64 best = 0.0;
  for (i32 i = 1; i <= k - 2; ++i) {
    const f64 xi = p(IX, i), yi = p(IY, i);
    for (i32 j = i + 1; j <= k - 1; ++j) {
      const f64 u = bound(xi, yi, p(IX, j) - xi, p(IY, j) - yi);
      if (u + 2.0 * slack < std::max(best, beat)) continue;
      for (i32 l = j + 1; l <= k; ++l) {
        const f64 a = sense * PLN_TRI_AREA_TABLE(P, LD, IX, IY, i, j, l);
        if (a > best) {
          best = a;
          I1 = i;
          I2 = j;
          I3 = l;
        }
      }
    }
  }
}

}  // namespace

void XFM_LARGEST_CLOCKWISE_TRIPLE(const f64* P, i32 LD, i32 IX, i32 IY, i32 k, i32& I1, i32& I2,
                                  i32& I3) {
  fast_search(P, LD, IX, IY, k, -1.0, I1, I2, I3);
}

void XFM_LARGEST_COUNTER_CLOCKWISE_TRIPLE(const f64* P, i32 LD, i32 IX, i32 IY, i32 k, i32& I1,
                                          i32& I2, i32& I3) {
  fast_search(P, LD, IX, IY, k, 1.0, I1, I2, I3);
}

void XFM_LARGEST_CLOCKWISE_TRIPLE_plain(const f64* P, i32 LD, i32 IX, i32 IY, i32 k, i32& I1,
                                        i32& I2, i32& I3) {
  plain_search(P, LD, IX, IY, k, -1.0, I1, I2, I3);
}

void XFM_LARGEST_COUNTER_CLOCKWISE_TRIPLE_plain(const f64* P, i32 LD, i32 IX, i32 IY, i32 k,
                                                i32& I1, i32& I2, i32& I3) {
  plain_search(P, LD, IX, IY, k, 1.0, I1, I2, I3);
}

}  // namespace tarvik
