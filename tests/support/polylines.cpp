/*
 * Builds deterministic test polylines as a coordinate array plus a list of 1-based point numbers,
 * with 0 between parts. Generators of a single run number their points in order through one
 * helper, and the others append to the list themselves. The last function gathers the whole set,
 * and a separate splitter cuts one polyline into two lists over the same points.
 */
#include "support/polylines.hpp"

#include <algorithm>
#include <cmath>
#include <random>

#include "support/corpus.hpp"

namespace support {

namespace {

Polyline open_line(std::string name, std::vector<f64> xy) {
  Polyline p{std::move(name), std::move(xy), {}};
  for (i32 k = 1; k <= p.points(); ++k) p.list.push_back(k);
  return p;
}

}  // namespace

Polyline spiral_line(i32 n) {
  std::vector<f64> xy;
  for (i32 i = 0; i < n; ++i) {
    // On the spiral r = th the arc length grows like th * th / 2, so this th spaces vertices about
    // one unit apart; the 10 skips the tight centre.
    const f64 th = std::sqrt(2.0 * (i + 10));
    xy.insert(xy.end(), {th * std::cos(th), th * std::sin(th)});
  }
  return open_line("spiral", xy);
}

Polyline zigzag_line(i32 n, f64 dx, bool flip) {
  std::vector<f64> xy;
  for (i32 i = 0; i < n; ++i) xy.insert(xy.end(), {i + dx, ((i % 2 == 0) != flip) ? 0.0 : 2.0});
  return open_line("zigzag", xy);
}

Polyline zigzag_pair(i32 n) {
  Polyline p = zigzag_line(n, 0.0, false);
  const Polyline q = zigzag_line(n, 0.3, true);
  p.name = "zigzag_pair";
  p.list.push_back(0);
  // Must precede the append to p.xy, which would raise p.points(): for n = 3 the second part is 4,
  // 5, 6.
  for (i32 k = 1; k <= q.points(); ++k) p.list.push_back(p.points() + k);
  p.xy.insert(p.xy.end(), q.xy.begin(), q.xy.end());
  return p;
}

std::pair<std::vector<i32>, std::vector<i32>> halves(const Polyline& p) {
  const auto zero = std::find(p.list.begin(), p.list.end(), 0);
  if (zero != p.list.end())
    return {std::vector<i32>(p.list.begin(), zero), std::vector<i32>(zero + 1, p.list.end())};
  // Without a 0 both halves keep the middle entry: 1 2 3 4 5 gives 1 2 3 and 3 4 5.
  const auto mid = p.list.begin() + p.list.size() / 2;
  return {std::vector<i32>(p.list.begin(), mid + 1), std::vector<i32>(mid, p.list.end())};
}

Polyline figure_eight(i32 n) {
  std::vector<f64> xy;
  for (i32 i = 0; i < n; ++i) {
    // The curve crosses itself at the origin, at a quarter and three quarters of the turn; n / 4
    // never has the fraction 0.37, so no vertex lands there.
    const f64 a = 2.0 * 3.141592653589793 * (i + 0.37) / n;
    const f64 r = 100.0 * (1.0 + 0.02 * std::sin(37.0 * a));
    xy.insert(xy.end(), {r * std::cos(a), 0.6 * r * std::sin(2.0 * a) * (1.0 + 0.3 * std::cos(a))});
  }
  Polyline p = open_line("figure_eight", xy);
  p.list.push_back(1);
  return p;
}

Polyline lattice_walk(i32 n, unsigned seed) {
  Polyline p{"lattice_walk", {}, {}};
  std::mt19937 gen(seed);
  std::uniform_int_distribution<i32> step(0, 3), part(5, 60);
  i32 x = 0, y = 0, left = part(gen);
  for (i32 i = 0; i < n; ++i) {
    p.xy.insert(p.xy.end(), {f64(x), f64(y)});
    p.list.push_back(p.points());
    if (--left == 0 && i + 1 < n) {
      p.list.push_back(0);
      left = part(gen);
    }
    const i32 d = step(gen);
    x += d == 0 ? 1 : d == 1 ? -1 : 0;
    y += d == 2 ? 1 : d == 3 ? -1 : 0;
    // A step off the edge is undone, so the next point repeats the same coordinates under a new
    // number.
    x = std::max(-6, std::min(6, x));
    y = std::max(-6, std::min(6, y));
  }
  return p;
}

std::vector<Polyline> corpus_walks(i32 n) {
  std::vector<Polyline> out;
  for (const Cloud& c : corpus(n)) {
    Polyline p{c.name + "_walk", c.xy, {}};
    for (i32 k = 1; k <= p.points(); ++k) {
      p.list.push_back(k);
      // No 0 follows the last point: 80 points get one, after 40.
      if (k % 40 == 0 && k < p.points()) p.list.push_back(0);
    }
    out.push_back(p);
  }
  return out;
}

std::vector<Polyline> polylines(i32 n) {
  std::vector<Polyline> out = {spiral_line(n), zigzag_pair(n / 2), figure_eight(n),
                               lattice_walk(n, 31u)};
  for (Polyline& p : corpus_walks(n)) out.push_back(std::move(p));
  return out;
}

}  // namespace support
