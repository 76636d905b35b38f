// The put-back of the Q4 hull ring's dent removal: vertices taken out go
// back onto the first ring edge holding them, the plain loop and the grid
// of the edges giving the same ring.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <random>
#include <vector>

#include "support/tables.hpp"
#include "tin/construct/buckets.hpp"
#include "tin/construct/hull.hpp"

namespace tarvik::test_tin_construct_hull_put_back {

namespace {

using support::PlanePoints;

// A ring r(1..n) over the points, and the vertices taken out in order.
struct RingSet {
  PlanePoints p;
  std::vector<i32> ring;
  std::vector<i32> out;
};

enum class Way { Plain, Indexed, Chosen };

struct PutBackRun {
  std::vector<i32> ring;
  i32 done = 0;  // put_back_indexed's answer (Way::Indexed)
};

PutBackRun run(const RingSet& s, Way way) {
  const i32 npts = static_cast<i32>(s.p.xy.size() / 2);
  const Mat<const f64> P(s.p.xy.data(), 2, npts);
  std::vector<i32> r = s.ring, out = s.out;
  const i32 nout = static_cast<i32>(out.size());
  r.resize(s.ring.size() + out.size() + 1, -7);
  i32 n = static_cast<i32>(s.ring.size());
  const Vec<i32> rv(r.data(), static_cast<i64>(s.ring.size() + out.size()));
  const Vec<i32> ov(out.data(), nout);
  PutBackRun res;
  switch (way) {
    case Way::Plain:
      detail::put_back_plain(P, 1, 2, rv, n, ov, nout);
      break;
    case Way::Indexed:
      res.done = detail::put_back_indexed(P, 1, 2, rv, n, ov, nout);
      detail::put_back_plain(P, 1, 2, rv, n, ov, nout, res.done);
      break;
    case Way::Chosen:
      detail::put_back(P, 1, 2, rv, n, ov, nout);
      break;
  }
  EXPECT_EQ(r[s.ring.size() + out.size()], -7) << "written past the ring's room";
  r.resize(n);
  res.ring = r;
  return res;
}

// The square (0,0) (0,10) (10,10) (10,0), clockwise, and further points.
RingSet square(const std::vector<std::pair<f64, f64>>& more, f64 dx, f64 dy) {
  RingSet s;
  for (const auto& [x, y] : std::vector<std::pair<f64, f64>>{{0, 0}, {0, 10}, {10, 10}, {10, 0}})
    s.p.add(x + dx, y + dy);
  for (const auto& [x, y] : more) s.p.add(x + dx, y + dy);
  s.ring = {1, 2, 3, 4};
  return s;
}

}  // namespace

TEST(HullPutBack, VertexGoesOntoTheFirstEdgeHoldingItAsTheRingStandsThen) {
  // Rings by hand: an edge holds a vertex lying within 0.00001 beside it,
  // its foot more than 0.00001 from either end. Each case at the origin and
  // at (5e5, 5e6); the plain loop, the grid and the routine's choice.
  struct Case {
    const char* what;
    std::vector<std::pair<f64, f64>> more;  // points 5, 6, ...
    std::vector<i32> ring;                  // empty: the square's 1 2 3 4
    std::vector<i32> out;
    std::vector<i32> expected;
  };
  const Case cases[] = {
      {"above the top side", {{5, 10 + 5e-6}}, {}, {5}, {1, 2, 5, 3, 4}},
      {"beside the closing edge", {{5, -5e-6}}, {}, {5}, {1, 2, 3, 4, 5}},
      {"too far from the side", {{5, 10 + 1.5e-5}}, {}, {5}, {1, 2, 3, 4}},
      {"at a corner: no edge's foot far enough from the end", {{1e-6, 10}}, {}, {5}, {1, 2, 3, 4}},
      {"named twice, or still in the ring", {{5, 10 + 5e-6}}, {}, {2, 5, 5}, {1, 2, 5, 3, 4}},
      // 6 lies 1.4e-5 above the top side, but 9.5e-6 beside the edge from
      // (0,10) to 5 once 5 is on the top side: after 5, it goes there;
      // before 5, no edge holds it.
      {"on the half an earlier one made",
       {{5, 10 + 9e-6}, {2.5, 10 + 1.4e-5}},
       {},
       {5, 6},
       {1, 2, 6, 5, 3, 4}},
      {"before the edge it would lie on",
       {{5, 10 + 9e-6}, {2.5, 10 + 1.4e-5}},
       {},
       {6, 5},
       {1, 2, 5, 3, 4}},
      // A ring 2e-6 thin: (5, 1e-6) lies on its bottom and its top edge; the
      // first in ring order takes it.
      {"on two edges, bottom first",
       {{5, 1e-6}, {10, 2e-6}, {0, 2e-6}},
       {1, 4, 6, 7},
       {5},
       {1, 5, 4, 6, 7}},
      {"on two edges, top first",
       {{5, 1e-6}, {10, 2e-6}, {0, 2e-6}},
       {6, 7, 1, 4},
       {5},
       {6, 5, 7, 1, 4}},
      {"on two edges, named twice",
       {{5, 1e-6}, {10, 2e-6}, {0, 2e-6}},
       {1, 4, 6, 7},
       {5, 5},
       {1, 5, 4, 6, 7}},
  };
  for (const f64 dx : {0.0, 5e5}) {
    const f64 dy = dx == 0.0 ? 0.0 : 5e6;
    for (const Case& c : cases) {
      RingSet s = square(c.more, dx, dy);
      if (!c.ring.empty()) s.ring = c.ring;
      s.out = c.out;
      for (const Way way : {Way::Plain, Way::Indexed, Way::Chosen}) {
        const PutBackRun got = run(s, way);
        EXPECT_EQ(got.ring, c.expected)
            << c.what << ", way " << static_cast<int>(way) << ", frame " << dx;
        if (way == Way::Indexed) {
          EXPECT_EQ(got.done, static_cast<i32>(c.out.size()) + 1) << c.what << ": not indexed";
        }
      }
    }
  }
}

namespace {

// Random rings with vertices to put back. kind 0: a ring round a circle,
// the vertices near its edges (beside, near an end, named again, on
// halves made by earlier ones), 1: a ring there and back along a line
// within 2e-6 (vertices on several edges), 2: a staircase of near-vertical
// steps whose lower points lie on no edge, 3: a ring zigzagging across its
// box (long edges through many cells), 4: vertices put back one inside the
// other's half at the start of a long edge (labels run out), 5: vertices
// drifting off an edge, each on a half the one before made. Coordinates
// moved by (dx, dy); `hostile` puts NaN, infinities and huge values in.
RingSet random_set(std::mt19937_64& rng, i32 kind, f64 dx, f64 dy, bool hostile) {
  std::uniform_real_distribution<f64> u(0.0, 1.0);
  auto ui = [&](i32 lo, i32 hi) { return std::uniform_int_distribution<i32>(lo, hi)(rng); };
  RingSet s;
  std::vector<std::pair<f64, f64>> xy;  // unmoved
  auto add = [&](f64 x, f64 y) {
    xy.emplace_back(x, y);
    return static_cast<i32>(xy.size());
  };
  // The ring as the vertices placed so far would leave it, to place later
  // ones on the halves of earlier ones.
  std::vector<i32> sim;
  auto near_edge = [&](f64 t, f64 off) {
    const size_t i = static_cast<size_t>(ui(0, static_cast<i32>(sim.size()) - 1));
    const auto [xa, ya] = xy[sim[i] - 1];
    const auto [xb, yb] = xy[sim[(i + 1) % sim.size()] - 1];
    const f64 len = std::hypot(xb - xa, yb - ya);
    if (!(len > 0.0)) return add(xa, ya);
    const f64 nx = -(yb - ya) / len, ny = (xb - xa) / len;
    const i32 v = add(xa + t * (xb - xa) + off * nx, ya + t * (yb - ya) + off * ny);
    if (ui(0, 1) == 1) sim.insert(sim.begin() + static_cast<i64>(i) + 1, v);
    return v;
  };
  switch (kind) {
    case 0: {
      const i32 m = ui(3, 60);
      const f64 rad = std::pow(10.0, u(rng) * 4.0 - 1.0);
      std::vector<f64> ang(m);
      for (f64& a : ang) a = u(rng) * 6.283185307179586;
      std::sort(ang.begin(), ang.end(), std::greater<f64>());
      for (const f64 a : ang) s.ring.push_back(add(rad * std::cos(a), rad * std::sin(a)));
      sim = s.ring;
      const i32 nout = ui(1, 2 * m);
      for (i32 k = 0; k < nout; ++k) {
        const i32 pick = ui(0, 9);
        if (pick < 4) {
          s.out.push_back(near_edge(u(rng), (u(rng) * 2.0 - 1.0) * 1.5e-5));
        } else if (pick < 5) {
          // Near an end: the foot 1e-5 from it, give or take a little.
          const size_t i = static_cast<size_t>(ui(0, static_cast<i32>(sim.size()) - 1));
          const auto [xa, ya] = xy[sim[i] - 1];
          const auto [xb, yb] = xy[sim[(i + 1) % sim.size()] - 1];
          const f64 len = std::hypot(xb - xa, yb - ya);
          const f64 t = len > 0.0 ? 1e-5 * (1.0 + (u(rng) - 0.5) * 1e-3) / len : 0.0;
          s.out.push_back(add(xa + t * (xb - xa), ya + t * (yb - ya)));
        } else if (pick < 6 && !xy.empty()) {
          s.out.push_back(ui(1, static_cast<i32>(xy.size())));  // named again
        } else if (pick < 7) {
          const auto [x, y] = xy[ui(0, static_cast<i32>(xy.size()) - 1)];
          s.out.push_back(add(x, y));  // a copy of a point
        } else {
          s.out.push_back(add((u(rng) * 2.0 - 1.0) * rad, (u(rng) * 2.0 - 1.0) * rad));
        }
      }
      break;
    }
    case 1: {
      const i32 m = ui(2, 30);
      const f64 len = std::pow(10.0, u(rng) * 3.0);
      const f64 c = std::cos(u(rng) * 3.0), sn = std::sin(u(rng) * 3.0);
      for (i32 i = 0; i <= m; ++i) {
        const f64 t = len * i / m;
        s.ring.push_back(add(t * c, t * sn));
      }
      for (i32 i = m; i >= 0; --i) {
        const f64 t = len * i / m;
        s.ring.push_back(add(t * c - 2e-6 * sn, t * sn + 2e-6 * c));
      }
      sim = s.ring;
      const i32 nout = ui(1, 3 * m);
      for (i32 k = 0; k < nout; ++k) {
        const i32 pick = ui(0, 5);
        if (pick < 2) {
          s.out.push_back(near_edge(u(rng), (u(rng) * 2.0 - 1.0) * 1.2e-5));
        } else if (pick == 2 && !s.out.empty()) {
          s.out.push_back(s.out[ui(0, static_cast<i32>(s.out.size()) - 1)]);  // named again
        } else {
          const f64 t = len * u(rng);
          const f64 off = u(rng) * 2e-6;
          s.out.push_back(add(t * c - off * sn, t * sn + off * c));
        }
      }
      break;
    }
    case 2: {
      // top (0,100), q_k = (k, 100 - 1e-9 k^2), d_k 5e-6 right of q_k and
      // 1 lower, (K+1, -1000), (-1, 0): the d_k were taken out.
      const i32 K = ui(1, 300);
      s.ring.push_back(add(0, 100));
      std::vector<i32> d;
      for (i32 k = 1; k <= K; ++k) {
        const f64 y = 100 - 1e-9 * k * k;
        s.ring.push_back(add(k, y));
        d.push_back(add(k + 5e-6, y - 1));
      }
      s.ring.push_back(add(K + 1, -1000));
      s.ring.push_back(add(-1, 0));
      sim = s.ring;
      for (auto it = d.rbegin(); it != d.rend(); ++it) s.out.push_back(*it);
      for (i32 k = ui(0, 20); k > 0; --k) s.out.push_back(near_edge(u(rng), 5e-6 * u(rng)));
      break;
    }
    case 3: {
      const i32 m = ui(10, 200);
      for (i32 i = 0; i < m; ++i) s.ring.push_back(add(i % 2 == 0 ? 0.0 : 100.0, i * 0.1));
      sim = s.ring;
      const i32 nout = ui(m, 3 * m);
      for (i32 k = 0; k < nout; ++k)
        s.out.push_back(near_edge(u(rng), (u(rng) * 2.0 - 1.0) * 1.2e-5));
      break;
    }
    case 5: {
      // A chain of vertices each 2e-5 along the edge it lies on and 9e-6
      // beside it, away from the last one's (the ring's start side: each on
      // the first half its forerunner left, its place's edge; or the end
      // side: on the second half, the new place's edge): the ring drifts
      // across cells.
      s.ring = {add(0, 0), add(0.05, 0), add(0.025, -0.025)};
      const bool towards_start = ui(0, 1) == 1;
      const f64 side = ui(0, 1) == 1 ? 1.0 : -1.0;
      std::pair<f64, f64> c = towards_start ? xy[1] : xy[0];  // the last vertex
      const std::pair<f64, f64> far = towards_start ? xy[0] : xy[1];
      for (i32 k = ui(100, 400); k > 0; --k) {
        const f64 ex = far.first - c.first, ey = far.second - c.second;
        const f64 len = std::hypot(ex, ey);
        c = {c.first + 2e-5 * ex / len - side * 9e-6 * ey / len,
             c.second + 2e-5 * ey / len + side * 9e-6 * ex / len};
        s.out.push_back(add(c.first, c.second));
      }
      break;
    }
    default: {
      // Each vertex halfway between the edge's start and the one before it.
      s.ring = {add(0, 0), add(1e6, 1.0), add(1e6, -5)};
      const i32 nout = ui(30, 36);
      for (i32 k = 1; k <= nout; ++k) {
        const f64 t = std::ldexp(1.0, -k);
        s.out.push_back(add(1e6 * t, t + (u(rng) - 0.5) * 1e-6));
      }
      if (ui(0, 1) == 1) std::reverse(s.out.begin(), s.out.end());
      break;
    }
  }
  if (hostile) {
    const f64 bad[] = {std::numeric_limits<f64>::quiet_NaN(), HUGE_VAL, -HUGE_VAL, 1e300, -1e16};
    for (i32 k = ui(1, 3); k > 0; --k) {
      auto& [x, y] = xy[ui(0, static_cast<i32>(xy.size()) - 1)];
      (ui(0, 1) == 0 ? x : y) = bad[ui(0, 4)];
    }
  }
  for (const auto& [x, y] : xy) s.p.add(x + dx, y + dy);
  return s;
}

}  // namespace

TEST(HullPutBack, GridGivesThePlainLoopsRing) {
  // Many rings of every kind, both frames, some with hostile coordinates:
  // the grid (with the plain loop going on where it gives up) and the
  // routine's choice give the plain loop's ring. The grid must do the whole
  // put-back of every ring with usable coordinates but the zigzags (whose
  // edges through every column outgrow the cells' lists' room, at once or
  // part way), and the sets must put vertices back.
  i64 sets = 0, whole = 0, part = 0, refused = 0, put_back = 0;
  for (std::uint64_t seed = 1; seed <= 1200; ++seed) {
    std::mt19937_64 rng(seed);
    const i32 kind = static_cast<i32>(seed % 6);
    const bool moved = (seed / 6) % 2 == 1;
    const bool hostile = seed % 11 == 0;
    const RingSet s = random_set(rng, kind, moved ? 5e5 : 0.0, moved ? 5e6 : 0.0, hostile);
    const PutBackRun plain = run(s, Way::Plain);
    const PutBackRun indexed = run(s, Way::Indexed);
    const PutBackRun chosen = run(s, Way::Chosen);
    ASSERT_EQ(indexed.ring, plain.ring) << "seed " << seed << ", kind " << kind;
    ASSERT_EQ(chosen.ring, plain.ring) << "seed " << seed << ", kind " << kind;
    ++sets;
    put_back += static_cast<i64>(plain.ring.size() - s.ring.size());
    const i32 nout = static_cast<i32>(s.out.size());
    if (indexed.done == nout + 1) {
      ++whole;
    } else if (indexed.done > 1) {
      ++part;
    } else {
      ++refused;
      // Only coordinates it cannot bound, or edges through too many cells.
      EXPECT_TRUE(hostile || kind == 3) << "seed " << seed << ": refused";
    }
  }
  EXPECT_GT(put_back, 20 * sets);
  EXPECT_GT(whole, sets / 2);
  EXPECT_GT(part, 0);
  EXPECT_GT(refused, 0);
}

TEST(HullPutBack, StaircaseOfNearVerticalStepsGivesTheHull) {
  // Top (0, 100), q_k = (k, 100 - 1e-9 k^2) for k = 1..300 (a chain bending
  // down, every q_k a hull corner), under each q_k (and the top) a point
  // 5e-6 to the right and 1 lower, which the near-vertical rule takes into
  // the ring; (301, -1000) and (-1, 0). The hull by hand: (-1, 0), the top,
  // q_1 .. q_300, (301, -1000); the points below the steps lie inside it
  // and on none of its edges. Long enough for the put-back's index; both
  // routines, at the origin and at (5e5, 5e6).
  constexpr i32 kSteps = 300;
  for (const f64 dx : {0.0, 5e5}) {
    const f64 dy = dx == 0.0 ? 0.0 : 5e6;
    support::Points p;
    p.add(dx, 100 + dy);
    for (i32 k = 1; k <= kSteps; ++k) p.add(k + dx, 100 - 1e-9 * k * k + dy);
    for (i32 k = 0; k <= kSteps; ++k) p.add(k + 5e-6 + dx, 99 - 1e-9 * k * k + dy);
    p.add(kSteps + 1 + dx, -1000 + dy);
    p.add(-1 + dx, dy);
    std::vector<i32> expected = {p.n, 1};
    for (i32 k = 1; k <= kSteps; ++k) expected.push_back(1 + k);
    expected.push_back(p.n - 1);
    i32 ixmin, iymin, izmin, ixmax, iymax, izmax;
    f64 xmin, ymin, zmin, xmax, ymax, zmax;
    TIN_POINTS_BBOX(p.pt.data(), 3, 1, p.n, 1, 2, 0, ixmin, xmin, iymin, ymin, izmin, zmin, ixmax,
                    xmax, iymax, ymax, izmax, zmax, p.fl.data());
    for (const bool fast : {true, false}) {
      std::vector<i32> bnd(p.n + 8, -5), w(p.n + 1, 0);
      i32 nbnd = -1;
      const i32 rc = (fast ? TIN_CONVEX_HULL_Q4 : TIN_CONVEX_HULL_Q4_plain)(
          p.pt.data(), 3, 1, 2, p.n, bnd.data(), nbnd, p.n + 8, p.fl.data(), w.data(), ixmin, xmin,
          iymin, ymin, ixmax, xmax, iymax);
      EXPECT_EQ(rc, 0);
      bnd.resize(std::max(nbnd, 0));
      EXPECT_EQ(bnd, expected) << (fast ? "fast" : "plain") << ", frame " << dx;
    }
  }
}

}  // namespace tarvik::test_tin_construct_hull_put_back
