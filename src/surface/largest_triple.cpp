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

#include "base/scratch.hpp"
#include "planar/planar.hpp"

namespace tarvik {

namespace {

// Below this many points every triple is tried.
constexpr i32 kFastMinPoints = 32;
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
  if (k < kFastMinPoints) {
    plain_search(P, LD, IX, IY, k, sense, I1, I2, I3);
    return;
  }
  const PointView<const f64> p(P, LD, IX, IY, 0, k);
  f64 xmin = p.x(1), xmax = xmin, ymin = p.y(1), ymax = ymin;
  bool finite = true;
  for (i32 i = 1; i <= k; ++i) {
    finite = finite && std::isfinite(p.x(i)) && std::isfinite(p.y(i));
    xmin = std::min(xmin, p.x(i));
    xmax = std::max(xmax, p.x(i));
    ymin = std::min(ymin, p.y(i));
    ymax = std::max(ymax, p.y(i));
  }
  const f64 span = (xmax - xmin) + (ymax - ymin);
  const f64 slack = kSlack * span * span;
  // Values that are not finite (or whose products would not be) defeat the
  // bounds and the sort: try every triple.
  if (!finite || !std::isfinite(slack)) {
    plain_search(P, LD, IX, IY, k, sense, I1, I2, I3);
    return;
  }

  // Convex hull by the monotone chain over the points sorted by x, then y,
  // in the scratch area (without it, every triple is tried).
  Scratch<i32> order_store(k);
  Scratch<i32> hull_store(2 * static_cast<i64>(k));
  if (!order_store.ok() || !hull_store.ok()) {
    plain_search(P, LD, IX, IY, k, sense, I1, I2, I3);
    return;
  }
  i32* order = order_store.data();
  for (i32 i = 0; i < k; ++i) order[i] = i + 1;
  std::sort(order, order + k, [&p](i32 a, i32 b) {
    return p.x(a) < p.x(b) || (p.x(a) == p.x(b) && p.y(a) < p.y(b));
  });
  const Vec<i32> hull = hull_store.vec();
  i32 h = 0;
  auto turns_left = [&](i32 a, i32 b, i32 c) {
    return cross(p.x(a), p.y(a), p.x(b), p.y(b), p.x(c), p.y(c)) > 0.0;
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
        u = std::max(u, sense * (dx * (p.y(hull(q)) - yi) - dy * (p.x(hull(q)) - xi)));
    } else {
      u = std::max(-sense * dy * (xmin - xi), -sense * dy * (xmax - xi)) +
          std::max(sense * dx * (ymin - yi), sense * dx * (ymax - yi));
    }
    return 0.5 * u;
  };

  I1 = I2 = I3 = 0;
  f64 best = 0.0;
  for (i32 i = 1; i <= k - 2; ++i) {
    const f64 xi = p.x(i), yi = p.y(i);
    for (i32 j = i + 1; j <= k - 1; ++j) {
      const f64 u = bound(xi, yi, p.x(j) - xi, p.y(j) - yi);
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
