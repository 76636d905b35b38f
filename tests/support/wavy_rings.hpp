// Pairs of star-shaped rings for the tests that compare the fast contour
// steps with their plain references: r(t) = R (1 + a sin(k t + phase)) plus a
// radial jitter of up to half the vertex spacing, listed clockwise and closed.
// Variants: many steep waves, B sharing a run of A's points (shared edges, by
// number), B touching A at one vertex from outside, and the whole pair moved
// to national-grid coordinates.
#pragma once

#include <cmath>
#include <random>
#include <vector>

#include "support/tables.hpp"

namespace support {

enum class WavyKind { kSmooth, kWavy, kShared, kTouching };

struct WavyPair {
  PlanePoints pt;
  std::vector<i32> a, b;  // closed rings, first entry repeated at the end
};

// A ring of n vertices about (cx, cy) appended to pt; its list.
inline std::vector<i32> wavy_ring(PlanePoints& pt, std::mt19937& gen, i32 n, f64 cx, f64 cy, f64 r0,
                                  f64 amp, i32 k, f64 phase) {
  std::uniform_real_distribution<f64> u(-0.5, 0.5);
  const f64 pi = 3.141592653589793;
  const f64 h = 2.0 * pi * r0 / n;
  std::vector<i32> l;
  for (i32 i = 0; i < n; ++i) {
    const f64 t = -2.0 * pi * i / n;
    const f64 r = r0 * (1.0 + amp * std::sin(k * t + phase)) + h * u(gen);
    l.push_back(pt.add(cx + r * std::cos(t), cy + r * std::sin(t)));
  }
  l.push_back(l.front());
  return l;
}

// The pair of the given kind, n vertices a ring, moved by (x0, y0).
inline WavyPair wavy_pair(std::uint32_t seed, WavyKind kind, i32 n, f64 x0 = 0.0, f64 y0 = 0.0) {
  std::mt19937 gen(seed);
  WavyPair w;
  const bool steep = kind != WavyKind::kSmooth;
  const i32 ka = steep ? 12 + static_cast<i32>(seed % 9) : 3;
  const i32 kb = steep ? 15 + static_cast<i32>(seed % 7) : 5;
  const f64 amp = steep ? 0.2 : 0.05;
  w.a = wavy_ring(w.pt, gen, n, x0, y0, 100.0, amp, ka, 0.3);
  if (kind == WavyKind::kTouching) {
    // A small ring outside A whose vertex nearest A is A's vertex 1.
    const f64 ax = w.pt.xy[0], ay = w.pt.xy[1];
    const f64 d = std::hypot(ax - x0, ay - y0);
    const f64 ux = (ax - x0) / d, uy = (ay - y0) / d;
    w.b = wavy_ring(w.pt, gen, n / 4 + 8, ax + 20.0 * ux, ay + 20.0 * uy, 20.0, 0.0, 1, 0.0);
    // Its vertex 0 points back along -u when t = pi: take the vertex nearest A.
    i32 best = 0;
    f64 dbest = HUGE_VAL;
    for (size_t j = 0; j + 1 < w.b.size(); ++j) {
      const i32 v = w.b[j];
      const f64 dd = std::hypot(w.pt.xy[2 * (v - 1)] - ax, w.pt.xy[2 * (v - 1) + 1] - ay);
      if (dd < dbest) {
        dbest = dd;
        best = static_cast<i32>(j);
      }
    }
    w.b[static_cast<size_t>(best)] = w.a[0];
    if (best == 0) w.b.back() = w.a[0];
    return w;
  }
  w.b = wavy_ring(w.pt, gen, n, x0 + 30.0, y0 + 10.0, 100.0, amp, kb, 1.1);
  if (kind == WavyKind::kShared) {
    // B runs along A for a stretch: B's entries there become A's numbers,
    // B then bends back into its own points through A's ring.
    const size_t from = static_cast<size_t>(n / 8), len = static_cast<size_t>(n / 10);
    for (size_t j = 0; j < len; ++j) w.b[from + j] = w.a[from + j];
  }
  return w;
}

}  // namespace support
