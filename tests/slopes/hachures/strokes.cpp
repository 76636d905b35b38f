// The faster searches of the hachures against their plain twins, bit for
// bit: segments clipped to a zone through the zone's edge index and against
// every edge (the same list, status and crossing points), the reach test's
// noding of a run, the segment that generates a zone through the grouped
// zone entries, and the zone's run on the bottom line through the indexed
// bottom line.
#include "slopes/hachures/strokes.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <random>
#include <vector>

#include "slopes/hachures/zone_edges.hpp"

namespace tarvik::test_slopes_hachures_strokes {

namespace {

using tarvik::f64;
using tarvik::i32;

constexpr i32 kRoom = 40;  // table columns past the zone's points

// A star-shaped zone of k vertices about the origin (radii 5 to 15, now and
// then a repeated vertex or a point on the previous edge), closed.
struct StarZone {
  std::vector<f64> pt;
  std::vector<i32> Z;
  i32 n = 0, nmax = 0;
  StarZone(std::mt19937& rng, i32 k) {
    std::uniform_real_distribution<f64> radius(5.0, 15.0), coin(0.0, 1.0);
    const f64 pi = std::acos(-1.0);
    for (i32 i = 0; i < k; ++i) {
      const f64 a = 2.0 * pi * i / k, r = radius(rng);
      if (n >= 2 && coin(rng) < 0.1) {
        // A point on the edge just made.
        pt.push_back(0.5 * (pt[2 * (n - 1)] + pt[2 * (n - 2)]));
        pt.push_back(0.5 * (pt[2 * (n - 1) + 1] + pt[2 * (n - 2) + 1]));
      } else {
        pt.push_back(r * std::cos(a));
        pt.push_back(r * std::sin(a));
      }
      ++n;
      Z.push_back(n);
      if (coin(rng) < 0.05) Z.push_back(n);
    }
    Z.push_back(1);
    nmax = n + kRoom;
    pt.resize(2 * static_cast<size_t>(nmax), 0.0);
  }
  f64 x(i32 v) const { return pt[2 * (v - 1)]; }
  f64 y(i32 v) const { return pt[2 * (v - 1) + 1]; }
  i32 m() const { return static_cast<i32>(Z.size()); }
};

// What a clip leaves: its status, list and the table's scratch columns.
struct Clip {
  i32 rc = 0;
  std::vector<i32> list;
  std::vector<f64> scratch;
  bool operator==(const Clip& o) const {
    return rc == o.rc && list == o.list && scratch.size() == o.scratch.size() &&
           std::memcmp(scratch.data(), o.scratch.data(), scratch.size() * sizeof(f64)) == 0;
  }
};

template <class F>
Clip run(StarZone& s, F f) {
  std::fill(s.pt.begin() + 2 * s.n, s.pt.end(), -7.0);
  i32 list[tarvik::kHchClipList];
  i32 count = 0;
  Clip c;
  c.rc = f(list, count);
  c.list.assign(list, list + count);
  c.scratch.assign(s.pt.begin() + 2 * s.n, s.pt.end());
  return c;
}

// Segments of every kind against a zone: at random, from a vertex, along an
// edge (both ways, overlapping it), and the parallel chords of a width pass.
std::vector<std::array<f64, 4>> segments(std::mt19937& rng, const StarZone& s) {
  std::uniform_real_distribution<f64> u(-20.0, 20.0), t(-0.5, 1.5);
  std::uniform_int_distribution<i32> v(1, s.n);
  std::vector<std::array<f64, 4>> out;
  for (i32 i = 0; i < 40; ++i) out.push_back({u(rng), u(rng), u(rng), u(rng)});
  for (i32 i = 0; i < 20; ++i) {
    const i32 a = v(rng);
    out.push_back({s.x(a), s.y(a), u(rng), u(rng)});
  }
  for (i32 i = 0; i + 1 < s.m(); i += 3) {
    const i32 a = s.Z[i], b = s.Z[i + 1];
    const f64 t0 = t(rng), t1 = t(rng);
    out.push_back({s.x(a) + t0 * (s.x(b) - s.x(a)), s.y(a) + t0 * (s.y(b) - s.y(a)),
                   s.x(a) + t1 * (s.x(b) - s.x(a)), s.y(a) + t1 * (s.y(b) - s.y(a))});
  }
  for (f64 c = -16.0; c <= 16.0; c += 0.37) out.push_back({-30.0, c, 30.0, c + 0.01 * c});
  return out;
}

TEST(HachureStrokes, ClipThroughTheZoneIndexEqualsThePlainClip) {
  std::mt19937 rng(60);
  i32 pieces = 0;
  for (const i32 k : {3, 4, 7, 20, 60, 300}) {
    for (i32 rep = 0; rep < 3; ++rep) {
      StarZone s(rng, k);
      for (const auto& g : segments(rng, s)) {
        for (const f64 tol : {tarvik::kHchTol, tarvik::kHchChordTol}) {
          const Clip plain = run(s, [&](i32* list, i32& count) {
            return tarvik::HCH_CLIP_SEGMENT_plain(s.pt.data(), 2, 1, 2, s.n, s.nmax, s.Z.data(),
                                                  s.m(), g[0], g[1], g[2], g[3], tol, list, count);
          });
          tarvik::detail::ZoneEdgeIndex index;
          ASSERT_EQ(tarvik::detail::ZoneEdgeIndex::active(), &index);
          const Clip fast = run(s, [&](i32* list, i32& count) {
            return tarvik::HCH_CLIP_SEGMENT(s.pt.data(), 2, 1, 2, s.n, s.nmax, s.Z.data(), s.m(),
                                            g[0], g[1], g[2], g[3], tol, list, count);
          });
          ASSERT_TRUE(plain == fast) << "k " << k << " segment " << g[0] << " " << g[1] << " "
                                     << g[2] << " " << g[3] << " tol " << tol;
          pieces += static_cast<i32>(plain.list.size());
        }
      }
    }
  }
  EXPECT_GT(pieces, 1000);  // the segments do cross the zones
}

// The rays of a sweep over a zone: parallel lines across it (each through a
// vertex, along an edge's direction, or at a small step), as the corner
// sweep draws them; every ray clipped within the sweep equals the plain clip.
TEST(HachureStrokes, SweepRaysClipAsThePlainClip) {
  std::mt19937 rng(64);
  i32 pieces = 0, inside = 0;
  for (const f64 x0 : {0.0, 500000.0}) {
    for (const i32 k : {4, 9, 60, 300}) {
      StarZone s(rng, k);
      const f64 y0 = x0 == 0.0 ? 0.0 : 5000000.0;
      for (i32 v = 1; v <= s.n; ++v) {
        s.pt[2 * (v - 1)] += x0;
        s.pt[2 * (v - 1) + 1] += y0;
      }
      // Directions: random, along two of the zone's edges, and the axes.
      std::uniform_real_distribution<f64> angle(0.0, 6.283185307179586);
      std::vector<std::array<f64, 2>> dirs;
      const f64 a = angle(rng);
      dirs.push_back({std::cos(a), std::sin(a)});
      for (const i32 e : {1, s.m() / 2}) {
        const i32 p = s.Z[e - 1], q = s.Z[e];
        dirs.push_back({s.x(q) - s.x(p), s.y(q) - s.y(p)});
      }
      dirs.push_back({1.0, 0.0});
      dirs.push_back({0.0, -1.0});
      for (const auto& d : dirs) {
        const f64 len = std::hypot(d[0], d[1]);
        if (!(len > 0.0)) continue;
        const f64 ux = d[0] / len * 40.0, uy = d[1] / len * 40.0;
        // Points each ray passes through: every vertex, then a step of 0.2
        // across the zone.
        std::vector<std::array<f64, 2>> through;
        for (i32 v = 1; v <= s.n; ++v) through.push_back({s.x(v), s.y(v)});
        for (f64 t = -16.0; t <= 16.0; t += 0.2)
          through.push_back({x0 - t * uy / 40.0, y0 + t * ux / 40.0});
        tarvik::detail::ZoneEdgeIndex index;
        const tarvik::detail::ZoneSweep sweep(s.pt.data(), 2, 1, 2, s.Z.data(), s.m());
        for (const auto& c : through) {
          const f64 ax = c[0] - ux, ay = c[1] - uy, bx = c[0] + ux, by = c[1] + uy;
          const Clip plain = run(s, [&](i32* list, i32& count) {
            return tarvik::HCH_CLIP_SEGMENT_plain(s.pt.data(), 2, 1, 2, s.n, s.nmax, s.Z.data(),
                                                  s.m(), ax, ay, bx, by, tarvik::kHchTol, list,
                                                  count);
          });
          const Clip fast = run(s, [&](i32* list, i32& count) {
            return tarvik::HCH_CLIP_SEGMENT(s.pt.data(), 2, 1, 2, s.n, s.nmax, s.Z.data(), s.m(),
                                            ax, ay, bx, by, tarvik::kHchTol, list, count);
          });
          ASSERT_TRUE(plain == fast) << "at " << x0 << " k " << k << " ray " << ax << " " << ay
                                     << " " << bx << " " << by;
          pieces += static_cast<i32>(plain.list.size());
          inside += plain.rc == 0 && !plain.list.empty();
        }
      }
    }
  }
  EXPECT_GT(inside, 2000);  // most rays do cross their zones
  EXPECT_GT(pieces, 3 * inside);
}

// A zone copy cleaned in place after a sweep over it: the edge index gives
// up what the sweep let it take as unchanged, and the clip follows the new
// entries.
TEST(HachureStrokes, ZoneChangedAfterASweepIsFiledAgain) {
  std::mt19937 rng(65);
  StarZone s(rng, 40);
  tarvik::detail::ZoneEdgeIndex index;
  const auto clip = [&](bool fast, f64 y) {
    return run(s, [&](i32* list, i32& count) {
      return (fast ? tarvik::HCH_CLIP_SEGMENT : tarvik::HCH_CLIP_SEGMENT_plain)(
          s.pt.data(), 2, 1, 2, s.n, s.nmax, s.Z.data(), s.m(), -30.0, y, 30.0, y + 0.1,
          tarvik::kHchTol, list, count);
    });
  };
  {
    const tarvik::detail::ZoneSweep sweep(s.pt.data(), 2, 1, 2, s.Z.data(), s.m());
    for (f64 y = -14.0; y <= 14.0; y += 0.5) {
      ASSERT_TRUE(clip(false, y) == clip(true, y));
    }
  }
  // The same ring started half way round (same storage, same count: each
  // position now holds an edge on the far side of the zone), then the ring
  // without its upper half.
  const i32 m = s.m(), h = (m - 1) / 2;
  std::vector<i32> turned(s.Z.begin(), s.Z.end() - 1);
  std::rotate(turned.begin(), turned.begin() + h, turned.end());
  turned.push_back(turned.front());
  std::copy(turned.begin(), turned.end(), s.Z.begin());
  for (f64 y = -14.0; y <= 14.0; y += 0.5) ASSERT_TRUE(clip(false, y) == clip(true, y)) << y;
  const i32 start = s.Z[0];
  for (i32& e : s.Z) {
    if (s.y(e) > 2.0) e = start;
  }
  for (f64 y = -14.0; y <= 14.0; y += 0.5) {
    const Clip plain = clip(false, y), fast = clip(true, y);
    ASSERT_TRUE(plain == fast) << "y " << y;
    if (y > 3.0) {
      EXPECT_TRUE(plain.list.empty()) << "y " << y;
    }
  }
}

TEST(HachureStrokes, ReachTestNodingThroughTheIndexEqualsThePlainOne) {
  std::mt19937 rng(61);
  for (const i32 k : {5, 40, 200}) {
    StarZone s(rng, k);
    std::uniform_int_distribution<i32> pos(1, s.m());
    tarvik::detail::ZoneEdgeIndex index;
    for (const auto& g : segments(rng, s)) {
      i32 f = pos(rng), l = pos(rng);
      if (f > l) std::swap(f, l);
      Clip res[2];
      for (const bool fast : {false, true}) {
        res[fast] = run(s, [&](i32* list, i32& count) {
          s.pt[2 * s.n] = g[0];
          s.pt[2 * s.n + 1] = g[1];
          s.pt[2 * s.n + 2] = g[2];
          s.pt[2 * s.n + 3] = g[3];
          list[0] = s.n + 1;
          list[1] = s.n + 2;
          count = 2;
          i32 status = 0;
          (fast ? tarvik::HCH_NODE_SEGMENT_RUN : tarvik::HCH_NODE_SEGMENT_RUN_plain)(
              s.pt.data(), 2, 1, 2, s.n, s.nmax, s.Z.data(), s.m(), f, l, list, count, status,
              tarvik::kHchTol);
          return status;
        });
      }
      ASSERT_TRUE(res[0] == res[1]) << "run " << f << ".." << l;
    }
  }
}

TEST(HachureStrokes, ZoneSegmentThroughGroupedEntriesEqualsThePlainSearch) {
  std::mt19937 rng(62);
  for (i32 rep = 0; rep < 200; ++rep) {
    // Zones over a small pool of points (shared vertices, repeats, zeros),
    // now and then a fan's negative last position or an empty range.
    std::uniform_int_distribution<i32> point(0, 12), size(0, 8), coin(0, 9);
    const i32 nz = 1 + rep % 15;
    std::vector<i32> zlist, zparts;
    for (i32 k = 0; k < nz; ++k) {
      const i32 first = static_cast<i32>(zlist.size()) + 1, len = size(rng);
      for (i32 i = 0; i < len; ++i) zlist.push_back(point(rng));
      const i32 last = static_cast<i32>(zlist.size());
      zparts.push_back(first);
      zparts.push_back(coin(rng) == 0 ? -last : last);
    }
    std::vector<i32> V;
    const i32 nv = 2 + rep % 20;
    for (i32 i = 0; i < nv; ++i) V.push_back(point(rng));
    for (i32 z = 1; z <= nz; ++z) {
      i32 jp = -5, jf = -5;
      tarvik::HCH_ZONE_SEGMENT_plain(V.data(), nv, z, zlist.data(), zparts.data(), nz, jp);
      tarvik::HCH_ZONE_SEGMENT(V.data(), nv, z, zlist.data(), zparts.data(), nz, jf);
      ASSERT_EQ(jp, jf) << "rep " << rep << " zone " << z;
    }
  }
}

TEST(HachureStrokes, FarLineRunThroughTheIndexedLineEqualsThePlainScan) {
  std::mt19937 rng(63);
  std::uniform_real_distribution<f64> u(-10.0, 10.0), near(-0.6, 0.6), t(0.0, 1.0);
  for (i32 rep = 0; rep < 100; ++rep) {
    // A bottom line of random vertices (zeros now and then), and a zone
    // whose points lie on it, near it, on its vertices or anywhere.
    std::vector<f64> pt;
    const i32 nb = 2 + rep % 30;
    for (i32 i = 0; i < nb; ++i) {
      pt.push_back(u(rng));
      pt.push_back(u(rng));
    }
    std::vector<i32> B;
    for (i32 i = 1; i <= nb; ++i) B.push_back(rep % 7 == 0 && i % 5 == 0 ? 0 : i);
    std::vector<i32> Z;
    std::uniform_int_distribution<i32> pick(0, 3), vert(1, nb);
    for (i32 i = 0; i < 12; ++i) {
      const i32 kind = pick(rng);
      if (kind == 0) {
        Z.push_back(vert(rng));
        continue;
      }
      f64 x = u(rng), y = u(rng);
      if (kind != 3) {
        const i32 a = vert(rng), b = a < nb ? a + 1 : a - 1;
        const f64 s = t(rng);
        x = pt[2 * (a - 1)] + s * (pt[2 * (b - 1)] - pt[2 * (a - 1)]) + (kind == 2 ? near(rng) : 0);
        y = pt[2 * (a - 1) + 1] + s * (pt[2 * (b - 1) + 1] - pt[2 * (a - 1) + 1]) +
            (kind == 2 ? near(rng) : 0);
      }
      pt.push_back(x);
      pt.push_back(y);
      Z.push_back(static_cast<i32>(pt.size() / 2));
    }
    const i32 m = static_cast<i32>(Z.size());
    i32 fp = -1, lp = -1, ff = -1, lf = -1;
    tarvik::HCH_FAR_LINE_RUN_plain(pt.data(), 2, 1, 2, B.data(), nb, Z.data(), m, fp, lp,
                                   tarvik::kHchFarLineTol);
    tarvik::HCH_FAR_LINE_RUN(pt.data(), 2, 1, 2, B.data(), nb, Z.data(), m, ff, lf,
                             tarvik::kHchFarLineTol);
    ASSERT_EQ(fp, ff) << "rep " << rep;
    ASSERT_EQ(lp, lf) << "rep " << rep;
  }
}

}  // namespace

}  // namespace tarvik::test_slopes_hachures_strokes
