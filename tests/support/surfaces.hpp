// Two-surface fixtures of the comparison and template tests: a TIN with room
// to grow and its outline, held in plain arrays as the entry points take
// them, an independent area of the common part of two convex polygons, and
// the placed square that the template and join tests insert.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

#include "support/tin.hpp"

namespace support {

// A TIN over a three-row point table (x, y, z) with capacities for points,
// triangles and its outline; the link table is kept beside it.
struct Surface {
  static constexpr i32 LD = 3, IX = 1, IY = 2, IZ = 3;
  std::vector<f64> pt;
  std::vector<i32> t, nb, ol;
  i32 n = 0, nmax = 0, nt = 0, ntmax = 0, nol = 0, olcap = 0;

  // From a linked holder, with room for extra points, triangles and an
  // outline of olcap entries (left empty).
  Surface(const Tin& g, i32 extra_points, i32 extra_tris, i32 outline_cap) {
    n = g.npoints();
    nmax = n + extra_points;
    pt = g.pt;
    pt.resize(3 * static_cast<size_t>(nmax), 0.0);
    nt = g.nt;
    ntmax = nt + extra_tris;
    t.assign(g.t.begin(), g.t.begin() + 3 * nt);
    nb.assign(g.nb.begin(), g.nb.begin() + 3 * nt);
    t.resize(3 * static_cast<size_t>(ntmax), 0);
    nb.resize(3 * static_cast<size_t>(ntmax), 0);
    olcap = outline_cap;
    ol.assign(static_cast<size_t>(olcap), 0);
  }
  TinView view() const { return TinView{pt.data(), LD, IX, IY, t.data(), nb.data(), nt}; }
  f64& x(i32 v) { return pt[3 * (v - 1)]; }
  f64& y(i32 v) { return pt[3 * (v - 1) + 1]; }
  f64& z(i32 v) { return pt[3 * (v - 1) + 2]; }
  // Moves every point by (dx, dy).
  void shift(f64 dx, f64 dy) {
    for (i32 v = 1; v <= n; ++v) {
      x(v) += dx;
      y(v) += dy;
    }
  }
  // Every vertex of a live triangle.
  std::vector<i32> vertices() const {
    std::vector<bool> used(static_cast<size_t>(n) + 1, false);
    for (i32 j = 0; j < 3 * nt; ++j)
      if (t[j] > 0 && t[j] <= n) used[t[j]] = true;
    std::vector<i32> v;
    for (i32 p = 1; p <= n; ++p)
      if (used[p]) v.push_back(p);
    return v;
  }
};

using Polygon = std::vector<std::pair<f64, f64>>;

// Area of a simple polygon (either orientation), by the shoelace formula.
inline f64 polygon_area(const Polygon& p) {
  f64 s = 0.0;
  for (size_t i = 0; i < p.size(); ++i) {
    const auto& a = p[i];
    const auto& b = p[(i + 1) % p.size()];
    s += a.first * b.second - b.first * a.second;
  }
  return std::fabs(s) / 2.0;
}

// The part of `subject` inside the convex polygon `clip` (counter-clockwise),
// by clipping against each of its edges in turn.
inline Polygon clip_convex(Polygon subject, const Polygon& clip) {
  for (size_t e = 0; e < clip.size() && !subject.empty(); ++e) {
    const auto a = clip[e], b = clip[(e + 1) % clip.size()];
    auto side = [&](const std::pair<f64, f64>& p) {
      return (b.first - a.first) * (p.second - a.second) -
             (b.second - a.second) * (p.first - a.first);
    };
    Polygon out;
    for (size_t i = 0; i < subject.size(); ++i) {
      const auto p = subject[i], q = subject[(i + 1) % subject.size()];
      const f64 sp = side(p), sq = side(q);
      if (sp >= 0) out.push_back(p);
      if ((sp >= 0) != (sq >= 0)) {
        const f64 r = sp / (sp - sq);
        out.push_back({p.first + r * (q.first - p.first), p.second + r * (q.second - p.second)});
      }
    }
    subject = out;
  }
  return subject;
}

// The placement of the template and join entry points, written out: (x0,
// y0) goes to (tx, ty), the figure turned clockwise by a degrees and scaled
// by s about it.
struct Placement {
  f64 tx, ty, x0, y0, a, s;
  std::pair<f64, f64> place(f64 x, f64 y) const {
    const f64 r = a * 0.0174532925199433;
    const f64 c = std::cos(r), sn = std::sin(r);
    const f64 u = (x - x0) * s, v = (y - y0) * s;
    return {tx + (u * c + v * sn), ty + (v * c - u * sn)};
  }
};

// The corners of the square of side 20 at the origin, then its centre.
inline constexpr std::pair<f64, f64> kSquarePoints[5] = {
    {0.0, 0.0}, {20.0, 0.0}, {20.0, 20.0}, {0.0, 20.0}, {10.0, 10.0}};

// That square as four clockwise triangles around its centre (point 5),
// linked, with the heights `height` gives at the points.
template <class Height>
Tin centred_square(Height height) {
  Tin g;
  for (auto [x, y] : kSquarePoints) g.add_point(x, y, height(x, y));
  g.add_tri(1, 5, 2);
  g.add_tri(2, 5, 3);
  g.add_tri(3, 5, 4);
  g.add_tri(4, 5, 1);
  g.link();
  return g;
}

// One TIN: clockwise triangles linked by edge matching, an outline through
// exactly its hull edges, and triangles that neither overlap nor leave gaps
// (their areas sum to the area the outline encloses, and to `area` within
// rel * area).
inline void expect_one_tin(Surface& b, f64 area, f64 rel) {
  EXPECT_TRUE(valid_tin(b.view()));
  EXPECT_TRUE(outline_matches(b.view(), b.ol.data(), b.nol));
  f64 enclosed = 0.0;
  for (i32 i = 1, first = 1; i <= b.nol; ++i) {
    if (i == b.nol || b.ol[i] == 0) {
      enclosed -= ring_area(b.view(), b.ol.data(), first, i);
      first = i + 2;
      ++i;
    }
  }
  EXPECT_NEAR(total_area(b.view()), enclosed, 1e-7 * area);
  EXPECT_NEAR(total_area(b.view()), area, rel * area);
}

// Every point of the base at a placed point of the square keeps the height
// `height` gives there in the square's own coordinates, and there is one.
template <class Height>
void expect_square_heights(Surface& b, const Placement& p, Height height) {
  for (auto [x, y] : kSquarePoints) {
    const auto [X, Y] = p.place(x, y);
    int found = 0;
    for (i32 v = 1; v <= b.n; ++v) {
      if (std::fabs(b.x(v) - X) < 1e-6 && std::fabs(b.y(v) - Y) < 1e-6) {
        ++found;
        EXPECT_DOUBLE_EQ(b.z(v), height(x, y)) << x << " " << y;
      }
    }
    EXPECT_GE(found, 1) << x << " " << y;
  }
}

}  // namespace support
