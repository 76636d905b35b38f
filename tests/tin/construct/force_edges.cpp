// Forcing segments between vertices into a TIN: the crossing walk, the
// cavity refill and the polyline drivers.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <map>
#include <random>
#include <set>
#include <vector>

#include "planar/planar.hpp"
#include "support/end_step_figures.hpp"
#include "support/tables.hpp"
#include "support/tin.hpp"
#include "tin/construct/exact_swaps.hpp"
#include "tin/construct/force_edges.hpp"
#include "tin/construct/struct_tri.hpp"
#include "tin/construct/swap_test.hpp"
#include "tin/query/links.hpp"
#include "tin/tin.hpp"

namespace tarvik::test_tin_construct_force_edges {

using support::Tin;

namespace {

using V = std::vector<i32>;
constexpr i32 kCap = 500;

// A grid of nx by ny squares of side 10 whose points are moved by up to 2
// in x and y (the triangles stay clockwise), with its links.
Tin jittered(i32 nx, i32 ny, unsigned seed) {
  Tin g = support::grid(nx, ny, 10.0);
  std::mt19937 rng(seed);
  std::uniform_real_distribution<f64> u(-2.0, 2.0);
  for (size_t i = 0; i < g.pt.size(); i += 3) {
    g.pt[i] += u(rng);
    g.pt[i + 1] += u(rng);
  }
  g.nb = support::map_neighbours(g.t, g.nt);
  return g;
}

// Point number of grid node (i, j) of a grid nx cells wide.
i32 node(i32 nx, i32 i, i32 j) { return j * (nx + 1) + i + 1; }

bool has_edge(Tin& g, i32 a, i32 b) {
  for (i32 k = 1; k <= g.nt; ++k) {
    const std::set<i32> s{g.T(1, k), g.T(2, k), g.T(3, k)};
    if (s.count(a) && s.count(b)) return true;
  }
  return false;
}

f64 total_area2(Tin& g) {
  f64 s = 0.0;
  for (i32 k = 1; k <= g.nt; ++k) s += support::area2(g, k);
  return s;
}

struct Work {
  V e = V(2 * kCap, 0), tl = V(kCap, 0), wt = V(3 * 500, 0), wnb = V(3 * 500, 0), r2 = V(500, 0);
};

void add_breaklines(Tin& g, V L, bool b_form = false) {
  Work w;
  i32 status = -1;
  if (b_form)
    TIN_ADD_BREAKLINES_B(g.t.data(), g.nb.data(), g.nt, g.pt.data(), Tin::LD, Tin::IX, Tin::IY,
                         L.data(), static_cast<i32>(L.size()), w.e.data(), w.tl.data(), kCap,
                         status, w.wt.data(), w.wnb.data(), w.r2.data());
  else
    TIN_ADD_BREAKLINES(g.t.data(), g.nb.data(), g.nt, g.pt.data(), Tin::LD, Tin::IX, Tin::IY,
                       L.data(), 1, static_cast<i32>(L.size()), w.e.data(), w.tl.data(), kCap,
                       status, w.wt.data(), w.wnb.data(), w.r2.data());
  EXPECT_EQ(status, 0);
}

// The polyline driver written out plainly: every segment starts from the
// hint of the walk alone (the star found by a scan when the hint does not
// hold its start), and each cavity is refilled with its links found by edge
// matching and its new edges searched for in the lists around it. The
// driver must give the same tables.
void add_breaklines_plain(Tin& g, V L) {
  Work w;
  i32 hint = 0;
  for (size_t i = 0; i + 1 < L.size(); ++i) {
    const i32 a = L[i], b = L[i + 1];
    if (a <= 0 || b <= 0) {
      hint = 0;
      continue;
    }
    if (a == b) continue;
    i32 nE = 0, nT = 0, st = 0;
    TIN_CROSSED_TRIS(g.t.data(), g.nb.data(), g.nt, a, b, g.pt.data(), Tin::LD, Tin::IX, Tin::IY,
                     w.e.data(), nE, w.tl.data(), nT, kCap, st, hint);
    if (st != 0) {
      hint = 0;
      continue;
    }
    if (nE > 0 && nT > 0) {
      TIN_INSERT_BREAKLINE_plain(g.t.data(), g.nb.data(), a, b, g.pt.data(), Tin::LD, Tin::IX,
                                 Tin::IY, w.tl.data(), nT, w.wt.data(), w.wnb.data(), w.e.data(),
                                 w.r2.data(), st);
      if (st != 0) hint = 0;
    }
  }
}

struct Walk {
  i32 status = -1, nE = 0, nT = 0, hint = 0;
  V e = V(2 * kCap, 0), tl = V(kCap, 0);
};

Walk crossed(Tin& g, i32 a, i32 b, i32 hint = 0) {
  Walk w;
  w.hint = hint;
  TIN_CROSSED_TRIS(g.t.data(), g.nb.data(), g.nt, a, b, g.pt.data(), Tin::LD, Tin::IX, Tin::IY,
                   w.e.data(), w.nE, w.tl.data(), w.nT, kCap, w.status, w.hint);
  return w;
}

// The structural walk of a-b (through asked for) started from triangle t,
// by the hint (hinted) and from t as a triangle known to hold a (known),
// and the vertex each reports to cut at; graze: a grazing star edge passed
// over where the walk fails.
struct ThroughWalks {
  Walk hinted, known;
  i32 through_hinted = -1, through_known = -1;
};
ThroughWalks through_walks(Tin& g, i32 a, i32 b, i32 t, bool graze = false) {
  ThroughWalks r;
  r.hinted.hint = t;
  TIN_CROSSED_TRIS(g.t.data(), g.nb.data(), g.nt, a, b, g.pt.data(), Tin::LD, Tin::IX, Tin::IY,
                   r.hinted.e.data(), r.hinted.nE, r.hinted.tl.data(), r.hinted.nT, kCap,
                   r.hinted.status, r.hinted.hint, &r.through_hinted, nullptr, graze);
  TIN_CROSSED_TRIS_KNOWN(g.t.data(), g.nb.data(), g.nt, a, b, g.pt.data(), Tin::LD, Tin::IX,
                         Tin::IY, r.known.e.data(), r.known.nE, r.known.tl.data(), r.known.nT, kCap,
                         r.known.status, r.known.hint, t, &r.through_known, nullptr, graze);
  return r;
}

// A TIN given as points and clockwise triangles, with a segment a-b whose
// walk meets the vertex f standing in for one of its ends.
struct StandInFigure {
  std::vector<std::pair<f64, f64>> pts;
  std::vector<std::array<i32, 3>> tris;
  i32 a, b, f;
};

// The TIN of a figure given as points and clockwise triangles, its links
// by edge matching.
Tin figure_tin(const std::vector<std::pair<f64, f64>>& pts,
               const std::vector<std::array<i32, 3>>& tris) {
  Tin g;
  for (const auto& [x, y] : pts) g.add_point(x, y);
  for (const auto& [p, q, r] : tris) g.add_tri(p, q, r);
  g.nb = support::map_neighbours(g.t, g.nt);
  return g;
}

// Refills g's cavity tl of a-b by TIN_INSERT_BREAKLINE or its plain form;
// the status.
i32 insert_breakline(Tin& g, i32 a, i32 b, V tl, bool plain) {
  i32 nT = static_cast<i32>(tl.size()), st = -1;
  Work w;
  if (plain)
    TIN_INSERT_BREAKLINE_plain(g.t.data(), g.nb.data(), a, b, g.pt.data(), Tin::LD, Tin::IX,
                               Tin::IY, tl.data(), nT, w.wt.data(), w.wnb.data(), w.e.data(),
                               w.r2.data(), st);
  else
    TIN_INSERT_BREAKLINE(g.t.data(), g.nb.data(), a, b, g.pt.data(), Tin::LD, Tin::IX, Tin::IY,
                         tl.data(), nT, w.wt.data(), w.wnb.data(), w.e.data(), w.r2.data(), st);
  return st;
}

// Ways of breaking the links of triangle t at slot k, for tests on broken
// tables.
enum class Break {
  kZero,      // no neighbour
  kOther,     // a random triangle
  kNegative,  // a negative entry
  kSwapped,   // two of t's links swapped
  kCopied,    // a link copied from a random triangle
  kTwice,     // a vertex of t named twice
  kMutual,    // t and a random u name each other across every edge
};

void break_link(Tin& g, std::mt19937& rng, i32 t, i32 k, Break kind) {
  std::uniform_int_distribution<i32> tri(1, g.nt), slot(1, 3);
  switch (kind) {
    case Break::kZero:
      g.NB(k, t) = 0;
      break;
    case Break::kOther:
      g.NB(k, t) = tri(rng);
      break;
    case Break::kNegative:
      g.NB(k, t) = -tri(rng);
      break;
    case Break::kSwapped:
      std::swap(g.NB(k, t), g.NB(slot(rng), t));
      break;
    case Break::kCopied:
      g.NB(k, t) = g.NB(slot(rng), tri(rng));
      break;
    case Break::kTwice:
      g.T(k, t) = g.T(k == 3 ? 1 : k + 1, t);
      break;
    case Break::kMutual: {
      const i32 u = tri(rng);
      for (i32 m = 1; m <= 3; ++m) {
        g.NB(m, t) = u;
        g.NB(m, u) = t;
      }
      break;
    }
  }
}

// Forces a-b into g as a structural segment (crossing mode 0, tolerance
// 0.001, room for 10 records and 10 crossings); the status.
i32 insert_struct_segment(Tin& g, i32 a, i32 b) {
  Work w;
  V sl = {a, b}, rec(60, 0);
  std::vector<f64> xp(20, 0.0);
  i32 nrec = 0, nxp = 0, status = -1;
  TIN_INSERT_STRUCT_SEGMENT(g.t.data(), g.nb.data(), g.nt, g.pt.data(), Tin::LD, Tin::IX, Tin::IY,
                            g.fl.data(), sl.data(), 1, 2, 2, 0, w.e.data(), w.tl.data(), kCap,
                            w.wt.data(), w.wnb.data(), w.r2.data(), rec.data(), nrec, 10, xp.data(),
                            nxp, 10, 0.001, status);
  return status;
}

}  // namespace

TEST(SegsCross, StraddleBothWays) {
  struct Case {
    f64 c[8];
    i32 want;
  };
  const Case cases[] = {
      {{0, 0, 10, 10, 0, 10, 10, 0}, 1},       // proper crossing
      {{0, 0, 10, 0, 5, 0, 5, 10}, 1},         // an end of 3-4 on segment 1-2
      {{0, 0, 4, 0, 5, -1, 5, 1}, 0},          // 1-2 wholly left of the line 3-4
      {{0, 0, 10, 0, 5, 1, 5, 10}, 0},         // 3-4 wholly above 1-2
      {{0, 0, 10, 0, 5, 5, 5, 5.000001}, -1},  // 3-4 too short
      {{5, 0, 5.000001, 0, 5, 5, 5, -5}, -1},  // 1-2 too short (tested once it straddles 3-4)
  };
  for (const Case& k : cases)
    EXPECT_EQ(TIN_SEGS_CROSS(k.c[0], k.c[1], k.c[2], k.c[3], k.c[4], k.c[5], k.c[6], k.c[7]),
              k.want)
        << k.c[0] << " " << k.c[1] << " " << k.c[4] << " " << k.c[5];
}

TEST(CrossedTris, EdgeMissingVertexThroughVertexAndOutside) {
  Tin g = support::grid3();
  g.nb = support::kGrid3Nb;
  // 1-5 is an edge: nothing to collect, the hint holds 5.
  Walk w = crossed(g, 1, 5);
  EXPECT_EQ(w.status, 0);
  EXPECT_EQ(w.nE, 0);
  EXPECT_EQ(w.nT, 0);
  EXPECT_TRUE(w.hint == 1 || w.hint == 2);
  // 2-4 crosses the diagonal 1-5 of T1 and T2.
  w = crossed(g, 2, 4);
  EXPECT_EQ(w.status, 0);
  ASSERT_EQ(w.nE, 1);
  EXPECT_EQ(std::set<i32>({w.e[0], w.e[1]}), std::set<i32>({1, 5}));
  EXPECT_EQ(w.nT, 2);
  EXPECT_EQ(w.hint, 2);  // the triangle that holds 4
  // Not a vertex of the TIN.
  EXPECT_EQ(crossed(g, 99, 5).status, 2);
  // 1-9 runs exactly through vertex 5.
  EXPECT_EQ(crossed(g, 1, 9).status, 4);
  // Without the top right square the segment 6-8 leaves the TIN.
  Tin l = support::grid3();
  l.t.resize(3 * 6);
  l.nt = 6;
  l.nb = support::map_neighbours(l.t, l.nt);
  EXPECT_EQ(crossed(l, 6, 8).status, 4);
  // A list of capacity 1 cannot hold the walk.
  Walk small;
  TIN_CROSSED_TRIS(g.t.data(), g.nb.data(), g.nt, 2, 4, g.pt.data(), Tin::LD, Tin::IX, Tin::IY,
                   small.e.data(), small.nE, small.tl.data(), small.nT, 1, small.status,
                   small.hint);
  EXPECT_EQ(small.status, 1);
}

// A wheel of m rim points on a circle of radius 100 around a centre c: the
// chord from rim point 0 to rim point k crosses the k - 1 spokes c-1 ..
// c-(k-1), so it meets the k triangles (c, i+1, i), i = 0..k-1. The walk
// that starts from a known triangle of its first vertex reads the neighbour
// across each spoke off the links while the fans are small, and searches
// the fans (as the plain walk does) around a busy centre; a centre whose
// fan does not fit the walk's list of 500 stops both (status 3).
TEST(CrossedTris, KnownStartAgreesWithThePlainWalkAroundAWheel) {
  struct Case {
    i32 m, k, status;
  };
  for (const Case c : {Case{40, 19, 0}, Case{200, 97, 0}, Case{600, 290, 3}}) {
    Tin g;
    const i32 centre = g.add_point(0, 0);
    for (i32 i = 0; i < c.m; ++i) {
      const f64 th = 2.0 * M_PI * i / c.m;
      g.add_point(100.0 * std::cos(th), 100.0 * std::sin(th));
    }
    auto rim = [&](i32 i) { return centre + 1 + (i % c.m); };
    for (i32 i = 0; i < c.m; ++i) g.add_tri(centre, rim(i + 1), rim(i));
    g.nb = support::map_neighbours(g.t, g.nt);
    const i32 a = rim(0), b = rim(c.k);
    Walk plain = crossed(g, a, b);
    Walk fast;
    TIN_CROSSED_TRIS_KNOWN(g.t.data(), g.nb.data(), g.nt, a, b, g.pt.data(), Tin::LD, Tin::IX,
                           Tin::IY, fast.e.data(), fast.nE, fast.tl.data(), fast.nT, kCap,
                           fast.status, fast.hint, 1);
    EXPECT_EQ(plain.status, c.status) << c.m;
    EXPECT_EQ(fast.status, c.status) << c.m;
    if (c.status != 0) continue;
    EXPECT_EQ(plain.nT, c.k) << c.m;
    EXPECT_EQ(plain.nE, c.k - 1) << c.m;
    EXPECT_EQ(fast.nT, plain.nT);
    EXPECT_EQ(fast.nE, plain.nE);
    EXPECT_EQ(fast.tl, plain.tl);
    EXPECT_EQ(fast.e, plain.e);
    EXPECT_EQ(fast.hint, plain.hint);
    for (i32 i = 0; i < c.k; ++i)
      EXPECT_EQ(fast.tl[i], i + 1) << c.m;  // triangle i+1 is (c, i+1, i)
  }
}

// The fan count read with each triangle's links taken with its vertices
// against the count made turn by turn. On a grid of 4 x 4 squares cut by
// their rising diagonals the fans are known from the figure: 6 triangles
// round an inner node (closed), 3 round a node on a side, 2 round the
// lower left and upper right corners, 1 round the other two (open). Then
// on jittered grids broken in several ways (links cleared, sent elsewhere,
// below 0, swapped within a triangle or copied from another; a triangle
// whose vertex is repeated; a pair of triangles linked round in a loop)
// both counts agree from every triangle and slot, for small limits too.
TEST(FanSize, CountsAsTurnByTurnOnWholeAndBrokenTables) {
  {
    Tin g = support::grid(4, 4, 10.0);
    g.link();
    for (i32 t = 1; t <= g.nt; ++t)
      for (i32 k = 1; k <= 3; ++k) {
        const i32 v = g.T(k, t);
        const i32 i = (v - 1) % 5, j = (v - 1) / 5;
        const bool side_i = i == 0 || i == 4, side_j = j == 0 || j == 4;
        i32 want = 6;
        if (side_i && side_j)
          want = (i == 0) == (j == 0) ? 2 : 1;
        else if (side_i || side_j)
          want = 3;
        EXPECT_EQ(detail::fan_size(g.t.data(), g.nb.data(), t, k, 125), want) << t << " " << k;
        EXPECT_EQ(detail::fan_size(g.t.data(), g.nb.data(), t, k, want), want) << t << " " << k;
        if (want > 1) {
          EXPECT_EQ(detail::fan_size(g.t.data(), g.nb.data(), t, k, want - 1), want - 1);
        }
      }
  }
  {
    // No turn from a triangle or slot that does not exist: t alone.
    Tin g = support::grid(1, 1, 10.0);
    g.link();
    for (const i32 limit : {0, 1, 125}) {
      const i32 want = limit <= 1 ? limit : 1;
      EXPECT_EQ(detail::fan_size(g.t.data(), g.nb.data(), 0, 1, limit), want);
      EXPECT_EQ(detail::fan_size(g.t.data(), g.nb.data(), 1, 0, limit), want);
      EXPECT_EQ(detail::fan_size(g.t.data(), g.nb.data(), 1, 4, limit), want);
      EXPECT_EQ(detail::fan_size_plain(g.t.data(), g.nb.data(), 1, 4, limit), want);
    }
  }
  i32 compared = 0, limited = 0, stopped = 0;
  for (unsigned seed = 1; seed <= 80; ++seed) {
    Tin g = jittered(6, 6, seed);
    std::mt19937 rng(seed * 104729u);
    std::uniform_int_distribution<i32> tri(1, g.nt), slot(1, 3), kind(0, 6);
    const i32 breaks = static_cast<i32>(seed % 9);
    for (i32 n = 0; n < breaks; ++n) {
      const i32 t = tri(rng), k = slot(rng);
      break_link(g, rng, t, k, static_cast<Break>(kind(rng)));
    }
    for (i32 t = 1; t <= g.nt; ++t)
      for (i32 k = 1; k <= 3; ++k)
        for (const i32 limit : {1, 2, 4, 7, 125}) {
          const i32 plain = detail::fan_size_plain(g.t.data(), g.nb.data(), t, k, limit);
          const i32 fast = detail::fan_size(g.t.data(), g.nb.data(), t, k, limit);
          ASSERT_EQ(fast, plain) << seed << " " << t << " " << k << " " << limit;
          ++compared;
          if (limit == 125 && plain == 125) ++limited;
          if (limit == 125 && plain < 6) ++stopped;
        }
  }
  EXPECT_GT(compared, 50000);
  EXPECT_GT(limited, 20);   // loops of broken links that never come back
  EXPECT_GT(stopped, 500);  // fans cut short at the hull or a broken link
}

TEST(AddBreaklines, OneFlipAndLongCavities) {
  // One crossed edge: a flip.
  Tin g = support::grid3();
  g.nb = support::kGrid3Nb;
  add_breaklines(g, {2, 4});
  EXPECT_TRUE(has_edge(g, 2, 4));
  EXPECT_FALSE(has_edge(g, 1, 5));
  EXPECT_TRUE(support::valid_tin(g));

  // Long segments across a jittered grid, a separator, a segment through
  // nothing new (already an edge) and a repeated point.
  const i32 nx = 12, ny = 12;
  Tin j = jittered(nx, ny, 11);
  ASSERT_TRUE(support::valid_tin(j));
  const f64 area = total_area2(j);
  const i32 a = node(nx, 1, 2), b = node(nx, 11, 7), c = node(nx, 4, 11), d = node(nx, 2, 1),
            e = node(nx, 10, 3);
  add_breaklines(j, {a, b, c, c, 0, d, e, node(nx, 11, 3)});
  for (const auto& [p, q] : std::vector<std::pair<i32, i32>>{{a, b}, {b, c}, {d, e}})
    EXPECT_TRUE(has_edge(j, p, q)) << p << "-" << q;
  EXPECT_TRUE(support::valid_tin(j));
  EXPECT_EQ(j.nt, 2 * nx * ny);
  EXPECT_NEAR(total_area2(j), area, 1e-6);
  std::set<i32> used(j.t.begin(), j.t.begin() + 3 * j.nt);
  EXPECT_EQ(used.size(), static_cast<size_t>((nx + 1) * (ny + 1)));
}

// The square (0,0)-(0,100)-(100,100)-(100,0) fanned from a fifth point by
// its diagonal (100,0)-(0,100): (500/11, 600/11) rounded, exactly on it, and
// (800/9, 100/9) rounded, a rounding unit off it on the side of (0,0). The
// walk takes the point's edge as crossed, and the one-edge flip or the
// refill would make a triangle of the diagonal and that point, flat or
// turned over (its rounded area comes out negative). Forcing the diagonal
// leaves every triangle exactly clockwise, the links as edge matching finds
// them and the square covered; through the point on it, the TIN as it was.
// Moved to national-grid coordinates the points round otherwise; the same
// checks hold.
TEST(AddBreaklines, NoPieceLeftFlatOrTurnedByAVertexWithinRoundingOfTheSegment) {
  struct Case {
    f64 fx, fy;
    i32 side;  // exact sign of (diagonal end, other end, point) at the origin
  };
  const std::vector<Case> cases = {{45.454545454545453, 54.545454545454547, 0},
                                   {88.888888888888886, 11.111111111111112, 1}};
  for (const f64 ox : {0.0, 5e5}) {
    const f64 oy = ox == 0.0 ? 0.0 : 5e6;
    for (const Case& c : cases) {
      for (const bool b_form : {false, true}) {
        Tin g;
        g.add_point(ox + 0, oy + 0, 0);
        g.add_point(ox + 0, oy + 100, 0);
        g.add_point(ox + 100, oy + 100, 0);
        g.add_point(ox + 100, oy + 0, 0);
        g.add_point(ox + c.fx, oy + c.fy, 0);
        g.add_tri(1, 2, 5);
        g.add_tri(2, 3, 5);
        g.add_tri(3, 4, 5);
        g.add_tri(4, 1, 5);
        g.link();
        ASSERT_TRUE(support::valid_tin(g));
        if (ox == 0.0) {
          ASSERT_EQ(detail::area2_exact_sign(g.x(4), g.y(4), g.x(2), g.y(2), g.x(5), g.y(5)),
                    c.side);
        }
        const V t0 = g.t, nb0 = g.nb;
        add_breaklines(g, {4, 2}, b_form);
        for (i32 k = 1; k <= g.nt; ++k)
          EXPECT_EQ(detail::area2_exact_sign(g.x(g.T(1, k)), g.y(g.T(1, k)), g.x(g.T(2, k)),
                                             g.y(g.T(2, k)), g.x(g.T(3, k)), g.y(g.T(3, k))),
                    -1)
              << ox << " " << c.fx << " triangle " << k;
        EXPECT_EQ(g.nb, support::map_neighbours(g.t, g.nt)) << ox << " " << c.fx;
        EXPECT_NEAR(total_area2(g), -20000.0, 1e-6) << ox << " " << c.fx;
        if (ox == 0.0 && c.side == 0) {
          EXPECT_EQ(g.t, t0);
          EXPECT_EQ(g.nb, nb0);
        }
      }
    }
  }
}

TEST(AddBreaklines, SegmentsThatCannotBeForcedAreLeftOut) {
  // Through a vertex, and leaving the TIN: both left out, the rest forced.
  Tin g = support::grid(4, 4, 10.0);
  g.nb = support::map_neighbours(g.t, g.nt);
  const V before = g.t;
  add_breaklines(g, {node(4, 0, 0), node(4, 2, 2), 0, node(4, 0, 4), node(4, 4, 0)});
  EXPECT_EQ(g.t, before);  // (0,0)-(20,20) runs along the diagonals; (0,40)-(40,0) through (20,20)
  add_breaklines(g, {node(4, 0, 1), node(4, 3, 0), node(4, 4, 3)}, true);
  EXPECT_TRUE(has_edge(g, node(4, 0, 1), node(4, 3, 0)));
  EXPECT_TRUE(has_edge(g, node(4, 3, 0), node(4, 4, 3)));
  EXPECT_TRUE(support::valid_tin(g));
}

TEST(AddBreaklines, StartFromLinksAgreesWithThePlainWalk) {
  // Polylines of many segments over a jittered grid, forced by the driver
  // (star of each new start found through the rebuilt cavity) and by the
  // plain loop (star by a scan): the same tables.
  for (unsigned seed = 1; seed <= 6; ++seed) {
    const i32 nx = 15, ny = 15;
    Tin fast = jittered(nx, ny, seed);
    Tin plain = fast;
    std::mt19937 rng(seed * 31);
    std::uniform_int_distribution<i32> u(0, nx);
    V L;
    for (int k = 0; k < 12; ++k) {
      if (k == 6) L.push_back(0);
      L.push_back(node(nx, u(rng), u(rng)));
    }
    add_breaklines(fast, L);
    add_breaklines_plain(plain, L);
    EXPECT_EQ(fast.t, plain.t) << seed;
    EXPECT_EQ(fast.nb, plain.nb) << seed;
    EXPECT_TRUE(support::valid_tin(fast)) << seed;
  }
}

TEST(AddBreaklines, SegmentsThroughVerticesAgreeWithThePlainWalk) {
  // An exact lattice: segments along grid lines and diagonals run through
  // vertices and are not forced, so the next segment has no start from the
  // walk; mixed with segments that are forced. The same tables as the plain
  // loop.
  for (unsigned seed = 1; seed <= 4; ++seed) {
    const i32 nx = 16, ny = 16;
    Tin fast = support::grid(nx, ny, 10.0);
    fast.nb = support::map_neighbours(fast.t, fast.nt);
    Tin plain = fast;
    std::mt19937 rng(seed * 17);
    std::uniform_int_distribution<i32> u(0, nx);
    V L;
    i32 i = u(rng), j = u(rng);
    L.push_back(node(nx, i, j));
    for (int k = 0; k < 40; ++k) {
      if (k % 3 == 0) {
        i = u(rng);  // anywhere: mostly forced
        j = u(rng);
      } else if (k % 3 == 1) {
        i = u(rng);  // along a grid line, through vertices
      } else {
        const i32 s = std::min({nx - i, ny - j, 3});
        i += s;  // along a diagonal
        j += s;
      }
      if (k == 20) L.push_back(0);
      L.push_back(node(nx, i, j));
    }
    add_breaklines(fast, L);
    add_breaklines_plain(plain, L);
    EXPECT_EQ(fast.t, plain.t) << seed;
    EXPECT_EQ(fast.nb, plain.nb) << seed;
    // (Not checked for validity: a segment along the lattice diagonals that
    // meets vertices leaves a triangle that is not clockwise, both ways.)
  }
}

namespace {

// a (0,0) = 1 to b (10,0) = 2 crosses the triangles 1..6, whose upper side
// runs v (5,6) = 3, r (4,1), x (6,1), v: they enclose triangle 7 (v, x, r),
// which the segment does not cross.
Tin enclosing_cavity() {
  Tin g;
  const i32 a = g.add_point(0, 0), b = g.add_point(10, 0), v = g.add_point(5, 6),
            q1 = g.add_point(2, -3), q2 = g.add_point(8, -3), r = g.add_point(4, 1),
            x = g.add_point(6, 1);
  for (const V& t :
       {V{a, v, q1}, V{v, r, q1}, V{r, q2, q1}, V{r, x, q2}, V{x, v, q2}, V{v, b, q2}, V{v, x, r}})
    g.add_tri(t[0], t[1], t[2]);
  g.nb = support::map_neighbours(g.t, g.nt);
  return g;
}

// The 4 x 10 rectangle around a (0,0) = 1 - b (10,0) = 2 with a vertex
// v = 3 2e-5 above the segment, every triangle around v reaching below it.
Tin sliver_star() {
  Tin g;
  const i32 a = g.add_point(0, 0), b = g.add_point(10, 0), v = g.add_point(5, 2e-5),
            l1 = g.add_point(3.5, -1), l2 = g.add_point(6.5, -1), l3 = g.add_point(5, 1.5),
            c1 = g.add_point(0, 2), c2 = g.add_point(10, 2), c3 = g.add_point(10, -2),
            c4 = g.add_point(0, -2);
  for (const V& t :
       {V{v, l2, l1}, V{v, l1, l3}, V{v, l3, l2}, V{a, c1, l3}, V{c1, c2, l3}, V{c2, b, l3},
        V{b, l2, l3}, V{b, c3, l2}, V{c3, c4, l2}, V{c4, l1, l2}, V{c4, a, l1}, V{a, l3, l1}})
    g.add_tri(t[0], t[1], t[2]);
  g.nb = support::map_neighbours(g.t, g.nt);
  return g;
}

}  // namespace

TEST(AddBreaklines, CavityAroundAnUncrossedTriangle) {
  // a (0,0) to b (10,0) crosses the triangles 1..6, whose upper side runs
  // v, r, x, v: they enclose triangle 7 (v, x, r), which the segment does not
  // cross. It is taken into the cavity, and r and x come back as vertices.
  const i32 a = 1, b = 2;
  Tin g = enclosing_cavity();
  ASSERT_TRUE(support::valid_tin(g));
  Walk w = crossed(g, a, b);
  EXPECT_EQ(w.status, 0);
  EXPECT_EQ(w.nT, 6);
  add_breaklines(g, {a, b});
  EXPECT_TRUE(has_edge(g, a, b));
  EXPECT_TRUE(support::valid_tin(g));
  EXPECT_EQ(g.nt, 7);
  std::set<i32> used(g.t.begin(), g.t.begin() + 3 * g.nt);
  EXPECT_EQ(used.size(), 7u);
}

// The same cavity with a hull edge of triangle 1 linked to -7 (no
// triangle): the search for regions the cavity encloses reads no triangle
// at that link, and both refill forms answer alike.
TEST(InsertBreakline, EnclosedRegionBesideALinkBelowZero) {
  const i32 a = 1, b = 2;
  Tin g = enclosing_cavity();
  Walk w = crossed(g, a, b);
  ASSERT_EQ(w.status, 0);
  ASSERT_EQ(w.nT, 6);
  i32 slot = 0;
  for (i32 k = 1; k <= 3 && slot == 0; ++k)
    if (g.NB(k, 1) == 0) slot = k;
  ASSERT_NE(slot, 0);
  g.NB(slot, 1) = -7;
  Tin out[2];
  i32 stat[2] = {-1, -1};
  for (const bool plain : {false, true}) {
    Tin h = g;
    stat[plain ? 1 : 0] = insert_breakline(h, a, b, V(w.tl.begin(), w.tl.begin() + w.nT), plain);
    out[plain ? 1 : 0] = h;
  }
  EXPECT_EQ(stat[0], stat[1]);
  EXPECT_EQ(out[0].t, out[1].t);
  EXPECT_EQ(out[0].nb, out[1].nb);
}

// Vertex v lies 2e-5 above a (0,0) - b (10,0), and each triangle around it
// reaches below the segment, so the segment crosses v's whole star and v
// ends inside the cavity, closer to a-b than the refill's location
// tolerance: the refill would snap it onto a-b. The cavity is forced by
// swaps instead; a-b becomes an edge, v stays a vertex above it, and the
// triangles cover the same rectangle.
TEST(InsertBreakline, InnerVertexCloserToTheSegmentThanTheRefillTolerance) {
  const i32 a = 1, b = 2, v = 3;
  Tin g = sliver_star();
  ASSERT_TRUE(support::valid_tin(g));
  EXPECT_NEAR(support::total_area(g), 40.0, 1e-12);
  Walk w = crossed(g, a, b);
  ASSERT_EQ(w.status, 0);
  EXPECT_EQ(w.nT, 5);  // the triangles at a and b and the three around v
  add_breaklines(g, {a, b});
  EXPECT_TRUE(has_edge(g, a, b));
  EXPECT_TRUE(support::valid_tin(g));
  EXPECT_NEAR(support::total_area(g), 40.0, 1e-12);
  std::set<i32> used(g.t.begin(), g.t.begin() + 3 * g.nt);
  EXPECT_EQ(used.count(v), 1u);
  EXPECT_EQ(g.nt, 12);
}

// The same cavity (its refill gives up, the swaps force it) with a link of
// one of its triangles to the outside set below 0: refused, the TIN as it
// was, nothing read at the link.
TEST(InsertBreakline, SwapFallbackRefusesALinkBelowZero) {
  const i32 a = 1, b = 2;
  Tin g = sliver_star();
  Walk w = crossed(g, a, b);
  ASSERT_EQ(w.status, 0);
  ASSERT_EQ(w.nT, 5);
  const std::set<i32> cav(w.tl.begin(), w.tl.begin() + w.nT);
  i32 broken = 0;
  for (i32 i = 0; i < w.nT && broken == 0; ++i)
    for (i32 k = 1; k <= 3 && broken == 0; ++k)
      if (g.NB(k, w.tl[i]) > 0 && cav.count(g.NB(k, w.tl[i])) == 0) {
        g.NB(k, w.tl[i]) = -7;
        broken = w.tl[i];
      }
  ASSERT_NE(broken, 0);
  for (const bool plain : {false, true}) {
    Tin h = g;
    const i32 st = insert_breakline(h, a, b, V(w.tl.begin(), w.tl.begin() + w.nT), plain);
    EXPECT_EQ(st, 1) << plain;
    EXPECT_EQ(h.t, g.t) << plain;
    EXPECT_EQ(h.nb, g.nb) << plain;
  }
}

namespace {

// A point of a fixture: its place from (ox, oy), then moved by sx and sy
// rounding steps (std::nextafter) at its coordinates.
struct Place {
  f64 x, y;
  i32 sx = 0, sy = 0;
};

// The TIN of the places at (ox, oy) with the triangles given, linked by
// edge matching.
Tin placed_tin(const std::vector<Place>& places, const std::vector<V>& tris, f64 ox, f64 oy) {
  Tin g;
  for (const Place& p : places)
    g.add_point(support::stepped(ox + p.x, p.sx), support::stepped(oy + p.y, p.sy));
  for (const V& t : tris) g.add_tri(t[0], t[1], t[2]);
  g.nb = support::map_neighbours(g.t, g.nt);
  return g;
}

// Links that edge matching gives, and no edge held twice the same way (a
// triangle lying over another along it).
bool links_sound(const Tin& g) {
  std::set<std::pair<i32, i32>> held;
  for (i32 k = 1; k <= g.nt; ++k)
    for (i32 j = 1; j <= 3; ++j)
      if (!held.insert({g.T(j, k), g.T(j % 3 + 1, k)}).second) return false;
  return support::map_neighbours(g.t, g.nt) == g.nb;
}

}  // namespace

// TINs folded over themselves as a triangulation can leave them where a
// point lies a rounding step off another: turned triangles (not clockwise)
// lying over their neighbours, the links those of edge matching. Segment
// p6-p5 crosses a folded part:
// - p4 one step left of p2 (4, 1), just outside the line through p3
//   (4 + 1/6, 2/3), p2 and p6 (3.5, 2), turns (p4, p3, p2) and (p1, p4,
//   p2). The cavity, (p6, p1, p2), (p1, p4, p2), (p1, p3, p4) and (p1, p5,
//   p3), has its outline run p3, p4, p2 round the turned (p4, p3, p2)
//   outside it, whose third edge p3-p2 a refill takes again as a diagonal.
// - p7 one step left of and below p4 (3, 4) turns (p1, p4, p7) and (p7, p4,
//   p5); the refill gives up, and the swaps make (p6, p4, p5) beside the
//   turned (p7, p4, p5) outside the cavity, both holding p4 -> p5.
// Either way the edge would be held three times and its links broken: both
// refill forms refuse, the swaps too, and the TIN stays as it was, at the
// origin and at national-grid coordinates.
TEST(InsertBreakline, RefusedWhereTheCavityMeetsAFoldedTriangle) {
  struct Case {
    std::vector<Place> places;
    std::vector<V> tris;
    std::set<i32> cavity;
  };
  const Case cases[] = {
      {{{5, 2}, {4, 1}, {4 + 1.0 / 6.0, 2.0 / 3.0}, {4, 1, -1}, {5, 0}, {3.5, 2}},
       {{4, 3, 2}, {1, 5, 3}, {1, 3, 4}, {1, 4, 2}, {6, 1, 2}},
       {2, 3, 4, 5}},
      {{{3.95, 5}, {3, 1}, {1, 4}, {3, 4}, {2, 5}, {5, 2.75, -1, 1}, {3, 4, -1, -1}},
       {{1, 4, 7}, {1, 7, 5}, {1, 6, 4}, {4, 3, 5}, {6, 2, 4}, {7, 4, 5}, {4, 2, 3}},
       {1, 2, 3}},
  };
  i32 which = 0;
  for (const Case& c : cases) {
    ++which;
    for (const auto& [ox, oy] : {std::pair{0.0, 0.0}, std::pair{5e5, 5e6}}) {
      const Tin g = placed_tin(c.places, c.tris, ox, oy);
      ASSERT_TRUE(links_sound(g));
      Tin h = g;
      Walk w = crossed(h, 6, 5);
      ASSERT_EQ(w.status, 0) << which << " " << ox;
      const V tl(w.tl.begin(), w.tl.begin() + w.nT);
      EXPECT_EQ(std::set<i32>(tl.begin(), tl.end()), c.cavity) << which << " " << ox;
      for (const bool plain : {false, true}) {
        Tin f = g;
        const i32 st = insert_breakline(f, 6, 5, tl, plain);
        EXPECT_TRUE(links_sound(f)) << which << " " << ox << " " << plain;
        EXPECT_EQ(st, 1) << which << " " << ox << " " << plain;
        EXPECT_EQ(f.t, g.t) << which << " " << ox << " " << plain;
        EXPECT_EQ(f.nb, g.nb) << which << " " << ox << " " << plain;
      }
    }
  }
}

TEST(ForceBoundary, EveryRingEdgeBecomesAnEdge) {
  const i32 nx = 10, ny = 10;
  Tin g = jittered(nx, ny, 5);
  const V ring = {node(nx, 1, 1), node(nx, 2, 8), node(nx, 5, 9), node(nx, 9, 6),
                  node(nx, 8, 2), node(nx, 4, 3), node(nx, 1, 1)};
  EXPECT_EQ(TIN_FORCE_BOUNDARY(g.t.data(), g.nb.data(), g.nt, g.pt.data(), Tin::LD, Tin::IX,
                               Tin::IY, ring.data(), 1, static_cast<i32>(ring.size())),
            0);
  for (size_t i = 0; i + 1 < ring.size(); ++i) EXPECT_TRUE(has_edge(g, ring[i], ring[i + 1])) << i;
  EXPECT_TRUE(support::valid_tin(g));
  // first at the last entry: nothing.
  const V copy = g.t;
  EXPECT_EQ(TIN_FORCE_BOUNDARY(g.t.data(), g.nb.data(), g.nt, g.pt.data(), Tin::LD, Tin::IX,
                               Tin::IY, ring.data(), 7, 7),
            0);
  EXPECT_EQ(g.t, copy);
}

TEST(CavityEarClip, NoEarOverAnotherVertex) {
  // Side polygon a (0,0), p1 (1,10), p2 (9,10), p3 (3,8), b (10,0), closed
  // by b -> a: the clockwise corner at p1 holds p3 and must not be cut.
  Tin g;
  for (const auto& p : std::vector<std::pair<f64, f64>>{{0, 0}, {1, 10}, {9, 10}, {3, 8}, {10, 0}})
    g.add_point(p.first, p.second);
  V r = {1, 2, 3, 4, 5};
  i32 nr = 5, n = 5, nw = 0, status = -1;
  g.t.assign(3 * 10, 0);
  TIN_CAVITY_EAR_CLIP(g.pt.data(), Tin::LD, Tin::IX, Tin::IY, r.data(), nr, n, g.t.data(), nw, 10,
                      status);
  EXPECT_EQ(status, 0);
  ASSERT_EQ(nw, 3);
  g.nt = nw;
  for (i32 k = 1; k <= g.nt; ++k) {
    EXPECT_LT(support::area2(g, k), 0.0);
    EXPECT_NE(std::set<i32>({g.T(1, k), g.T(2, k), g.T(3, k)}), std::set<i32>({1, 2, 3})) << k;
  }
  // Twice the polygon's area by the shoelace formula: 80 - 42 + 80 = 118.
  EXPECT_NEAR(-total_area2(g), 118.0, 1e-9);
  EXPECT_TRUE(has_edge(g, 1, 5));

  // A counter-clockwise polygon has nothing to cut: status 1, no endless scan.
  V q = {1, 5, 3, 2};
  i32 nq = 4, m = 4;
  nw = 0;
  TIN_CAVITY_EAR_CLIP(g.pt.data(), Tin::LD, Tin::IX, Tin::IY, q.data(), nq, m, g.t.data(), nw, 10,
                      status);
  EXPECT_EQ(status, 1);
  // A full work table: status 1.
  V s = {1, 2, 3, 4, 5};
  i32 ns = 5, k = 5;
  nw = 0;
  TIN_CAVITY_EAR_CLIP(g.pt.data(), Tin::LD, Tin::IX, Tin::IY, s.data(), ns, k, g.t.data(), nw, 1,
                      status);
  EXPECT_EQ(status, 1);
  EXPECT_EQ(nw, 1);
}

// The ear clipping that puts a box test before its point tests must cut as
// the plain one that makes the point test for every vertex, and the one
// that also links its triangles as it cuts them must give the links that
// matching their edges gives.
TEST(CavityEarClip, BoxedPointTestsAndLinksAgreeWithThePlainClipping) {
  struct Run {
    V r, wt, wnb;
    i32 nr = 0, n = 0, nw = 0, status = -1;
    bool linked = false;
  };
  auto same_cuts = [](const Run& x, const Run& ref) {
    EXPECT_EQ(x.status, ref.status);
    EXPECT_EQ(x.nw, ref.nw);
    EXPECT_EQ(x.n, ref.n);
    EXPECT_EQ(x.nr, ref.nr);
    EXPECT_EQ(x.r, ref.r);
    EXPECT_EQ(x.wt, ref.wt);
  };
  // The plain clipping and the edge matching after it, against the
  // clipping with box tests and the one that also links, from the same
  // polygon; WNB is prefilled with -7.
  auto both = [&](Tin& g, const V& r, i32 n, i32 cap, i32 nw0 = 0) {
    Run ref, mid, fast;
    for (Run* x : {&ref, &mid, &fast}) {
      x->r = r;
      x->nr = static_cast<i32>(r.size());
      x->n = n;
      x->nw = nw0;
      x->wt.assign(3 * std::max(cap, 1), 0);
      x->wnb.assign(3 * std::max(cap, 1), -7);
    }
    for (i32 k = 1; k <= 3 * nw0; ++k) ref.wt[k - 1] = mid.wt[k - 1] = fast.wt[k - 1] = k;
    TIN_CAVITY_EAR_CLIP_plain(g.pt.data(), Tin::LD, Tin::IX, Tin::IY, ref.r.data(), ref.nr, ref.n,
                              ref.wt.data(), ref.nw, cap, ref.status);
    TIN_BUILD_NEIGHBOURS(ref.wt.data(), ref.nw, ref.wnb.data());
    TIN_CAVITY_EAR_CLIP(g.pt.data(), Tin::LD, Tin::IX, Tin::IY, mid.r.data(), mid.nr, mid.n,
                        mid.wt.data(), mid.nw, cap, mid.status);
    same_cuts(mid, ref);
    TIN_CAVITY_EAR_CLIP_LINKED(g.pt.data(), Tin::LD, Tin::IX, Tin::IY, fast.r.data(), fast.nr,
                               fast.n, fast.wt.data(), fast.wnb.data(), fast.nw, cap, fast.status,
                               fast.linked);
    same_cuts(fast, ref);
    if (fast.linked) {
      EXPECT_EQ(fast.wnb, ref.wnb);
    } else {
      EXPECT_EQ(fast.wnb, V(fast.wnb.size(), -7));
    }
    return fast;
  };

  // The polygon of NoEarOverAnotherVertex: cut at p2, p1, p3, giving
  // 1 (p1, p2, p3), 2 (a, p1, p3), 3 (a, p3, b). Triangle 1's edge p3 -> p1
  // is 2's edge p1 -> p3; 2's edge p3 -> a is 3's edge a -> p3.
  Tin g;
  for (const auto& p : std::vector<std::pair<f64, f64>>{{0, 0}, {1, 10}, {9, 10}, {3, 8}, {10, 0}})
    g.add_point(p.first, p.second);
  Run h = both(g, {1, 2, 3, 4, 5}, 5, 10);
  EXPECT_TRUE(h.linked);
  ASSERT_EQ(h.nw, 3);
  EXPECT_EQ(V(h.wt.begin(), h.wt.begin() + 9), (V{2, 3, 4, 1, 2, 4, 1, 4, 5}));
  EXPECT_EQ(V(h.wnb.begin(), h.wnb.begin() + 9), (V{0, 2, 0, 1, 3, 0, 0, 0, 2}));
  // Stopped by a full table after two cuts: the links of those two.
  h = both(g, {1, 2, 3, 4, 5}, 5, 2);
  EXPECT_EQ(h.status, 1);
  EXPECT_TRUE(h.linked);
  EXPECT_EQ(h.wnb, (V{0, 2, 0, 1, 0, 0}));

  // Not linked (left to the edge matching): a vertex twice, triangles
  // already in WT, more than 500 corners (below).
  EXPECT_FALSE(both(g, {1, 2, 3, 2, 5}, 5, 10).linked);
  EXPECT_FALSE(both(g, {1, 2, 3, 4, 1}, 5, 10).linked);
  EXPECT_FALSE(both(g, {1, 2, 3, 4, 5}, 5, 10, 1).linked);

  // Side polygons of many shapes, at the origin and at national-grid
  // coordinates: a over an x-monotone chain to b (the usual cavity side),
  // with corners near the base line, flat runs and saw teeth, star-shaped
  // sides (many corners turned the wrong way or over another vertex), and
  // chains of random points (often not simple: the clipping then stops, and
  // all must stop alike), some within the point tolerance of an earlier
  // vertex, just inside or outside its triangles; the rest of a ring after
  // the side in R, as the refill leaves it; tables with room for all
  // triangles or for some.
  std::mt19937 rng(46);
  std::uniform_real_distribution<f64> u01(0.0, 1.0);
  i32 linked = 0, done = 0, stopped = 0;
  for (i32 round = 0; round < 1500; ++round) {
    const f64 x0 = round % 2 == 0 ? 0.0 : 500000.0, y0 = round % 2 == 0 ? 0.0 : 5000000.0;
    const i32 m = 1 + static_cast<i32>(u01(rng) * (round < 1400 ? 14 : 600));
    const i32 shape = round % 7;
    Tin p;
    p.add_point(x0, y0);
    for (i32 i = 1; i <= m; ++i) {
      const f64 x = 100.0 * (i - 0.5 + 0.8 * (u01(rng) - 0.5)) / m;
      f64 y = 1.0 + 30.0 * u01(rng);
      if (shape == 1 && u01(rng) < 0.4) y = 1e-7 * u01(rng);  // near a-b
      if (shape == 2) y = i % 3 == 0 ? 5.0 + u01(rng) : 5.0;  // flat runs
      if (shape == 3) y = i % 2 == 0 ? 2.0 : 25.0;            // saw teeth
      const f64 angle = 3.14159265358979 * (m - i + u01(rng)) / (m + 1);
      const f64 radius = 5.0 + 45.0 * u01(rng);
      if (shape == 6 && i > 2 && u01(rng) < 0.4) {
        // A vertex within the point tolerance of an earlier one, on any side.
        const i32 e = 2 + static_cast<i32>(u01(rng) * (i - 1));
        p.add_point(p.x(e) + 3e-6 * (u01(rng) - 0.5), p.y(e) + 3e-6 * (u01(rng) - 0.5));
      } else if (shape == 4 || shape == 6) {
        p.add_point(x0 + 100.0 * u01(rng), y0 + 60.0 * (u01(rng) - 0.3));
      } else if (shape == 5) {
        p.add_point(x0 + 50.0 + radius * std::cos(angle), y0 + radius * std::sin(angle));
      } else {
        p.add_point(x0 + x, y0 + y);
      }
    }
    p.add_point(x0 + 100.0, y0);
    const i32 n = m + 2;
    V r(n);
    for (i32 i = 0; i < n; ++i) r[i] = i + 1;
    const i32 extra = static_cast<i32>(u01(rng) * 4);
    for (i32 i = 0; i < extra; ++i) r.push_back(n + 10 + i);
    const i32 cap = round % 5 == 4 ? std::max(1, n / 2) : n;
    const Run x = both(p, r, n, cap);
    EXPECT_EQ(x.linked, n <= 500) << round;
    linked += x.linked ? 1 : 0;
    (x.status == 0 ? done : stopped) += 1;
  }
  EXPECT_GT(done, 900);
  EXPECT_GT(stopped, 100);
  EXPECT_GT(linked, 1300);
}

// The ear clipping's corner area is the polygon area of the three corners
// to the bit: hand-worked triangles, then corners drawn at the origin and
// at national-grid coordinates (near-flat, repeated and collinear corners,
// signed zeros, huge, tiny, infinite and NaN coordinates).
TEST(CavityEarClip, CornerAreaIsThePolygonAreaToTheBit) {
  auto same_bits = [](f64 a, f64 b) { return std::memcmp(&a, &b, sizeof a) == 0; };
  const f64 inf = std::numeric_limits<f64>::infinity();
  const f64 nan = std::numeric_limits<f64>::quiet_NaN();
  struct Case {
    std::array<f64, 6> xy;
    f64 area;  // worked out by hand; NaN: only compared with the polygon area
  };
  const Case cases[] = {
      {{0, 0, 0, 1, 1, 0}, -0.5},  // clockwise half unit square
      {{0, 0, 1, 0, 0, 1}, 0.5},   // the same anticlockwise
      {{2, 3, 2, 7, 5, 3}, -6.0},  // legs 4 and 3
      {{0, 0, 1, 1, 2, 2}, 0.0},   // on one line
      {{4, 4, 4, 4, 4, 4}, 0.0},   // one point three times
      {{500000, 5000000, 500000, 5000002, 500003, 5000000}, -3.0},
      {{-0.0, -0.0, -0.0, -0.0, -0.0, -0.0}, nan},  // signed zeros
      {{0, 0, inf, 1, 1, 0}, nan},
      {{0, 0, 1, nan, 1, 0}, nan},
      {{1e300, 1e300, -1e300, 1e300, 0, -1e300}, nan},  // overflows to infinity
      {{1e-310, 0, 0, 1e-310, 1e-310, 1e-310}, nan},    // subnormal
  };
  for (const Case& c : cases) {
    const f64 poly = PLN_POLY_AREA_XY(c.xy.data(), 3);
    EXPECT_TRUE(same_bits(detail::corner_area(c.xy.data()), poly)) << c.xy[0] << " " << c.xy[2];
    if (!std::isnan(c.area)) {
      EXPECT_EQ(poly, c.area);
    }
  }
  std::mt19937_64 rng(2024);
  std::uniform_real_distribution<f64> u(-1.0, 1.0);
  for (i32 round = 0; round < 60000; ++round) {
    const f64 x0 = round % 2 == 0 ? 0.0 : 500000.0, y0 = round % 2 == 0 ? 0.0 : 5000000.0;
    const f64 scale = std::ldexp(1.0, static_cast<i32>(u(rng) * 20));
    f64 xy[6];
    for (f64& v : xy) v = scale * u(rng);
    switch (round % 5) {
      case 1:  // the third corner on the line of the first two, or next to it
        xy[4] = xy[0] + 2.0 * (xy[2] - xy[0]);
        xy[5] = xy[1] + 2.0 * (xy[3] - xy[1]) + (round % 3) * 1e-9;
        break;
      case 2:  // two corners the same point
        xy[4] = xy[0];
        xy[5] = xy[1];
        break;
      case 3:  // a sliver 1e-7 across
        xy[5] = xy[1] + 1e-7 * u(rng);
        xy[3] = xy[1] - 1e-7 * u(rng);
        break;
      default:
        break;
    }
    for (i32 k = 0; k < 6; k += 2) {
      xy[k] += x0;
      xy[k + 1] += y0;
    }
    ASSERT_TRUE(same_bits(detail::corner_area(xy), PLN_POLY_AREA_XY(xy, 3))) << round;
  }
}

TEST(CavityLists, SideOrderAndZeros) {
  // Rotation to start at a, position of b.
  V r = {7, 3, 9, 4, 5};
  i32 pos = 0, status = -1;
  TIN_CAVITY_SIDE(r.data(), 5, 9, 7, pos, status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(r, (V{9, 4, 5, 7, 3}));
  EXPECT_EQ(pos, 4);
  TIN_CAVITY_SIDE(r.data(), 5, 9, 8, pos, status);
  EXPECT_EQ(status, 2);
  V z = {0, 4, 0, 0, 6, 0};
  i32 nz = 6;
  TIN_LIST_DROP_ZEROS(z.data(), nz);
  EXPECT_EQ(nz, 2);
  EXPECT_EQ(z[0], 4);
  EXPECT_EQ(z[1], 6);
}

TEST(CavityLists, SideTurnedInOneMoveAsPlaceByPlace) {
  // Turned by hand: a at the front, b's first place after the turn.
  struct Case {
    V r;
    i32 a, b;
    V turned;
    i32 pos, status;
  };
  const std::vector<Case> cases = {
      {{7, 3, 9, 4, 5}, 7, 9, {7, 3, 9, 4, 5}, 3, 0},  // a already first
      {{7, 3, 9, 4, 5}, 5, 7, {5, 7, 3, 9, 4}, 2, 0},  // a last
      {{7, 3, 9, 4, 5}, 4, 4, {4, 5, 7, 3, 9}, 1, 0},  // a = b
      {{2, 6, 2, 8, 6}, 6, 2, {6, 2, 8, 6, 2}, 2, 0},  // repeats: first a, first b after
      {{1, 2}, 2, 1, {2, 1}, 2, 0},
      {{1}, 1, 1, {1}, 0, 2},              // too short
      {{1, 2, 3}, 4, 1, {1, 2, 3}, 0, 2},  // a missing, R as it came
  };
  for (const Case& c : cases) {
    V r = c.r;
    i32 pos = -1, status = -1;
    TIN_CAVITY_SIDE(r.data(), static_cast<i32>(r.size()), c.a, c.b, pos, status);
    EXPECT_EQ(r, c.turned) << c.a << " " << c.b;
    EXPECT_EQ(pos, c.pos) << c.a << " " << c.b;
    EXPECT_EQ(status, c.status) << c.a << " " << c.b;
  }
  // Against the place-by-place turn: lists of 0 to 150 entries (a turn of
  // more than 64 places included) over a few values (repeats) or many, a
  // and b drawn from the values and beyond them.
  std::mt19937 rng(20);
  for (i32 round = 0; round < 6000; ++round) {
    const i32 n = static_cast<i32>(rng() % (round % 2 == 0 ? 21 : 151));
    const i32 values = 1 + static_cast<i32>(rng() % (round % 3 == 0 ? 4 : 160));
    V r(static_cast<size_t>(n) + 1);  // one spare entry that neither may touch
    for (i32 i = 0; i < n; ++i) r[i] = 1 + static_cast<i32>(rng() % values);
    r[n] = -777;
    const i32 a = 1 + static_cast<i32>(rng() % (values + 2));
    const i32 b = 1 + static_cast<i32>(rng() % (values + 2));
    V q = r;
    i32 pos = -1, status = -1, qpos = -2, qstatus = -2;
    TIN_CAVITY_SIDE(r.data(), n, a, b, pos, status);
    TIN_CAVITY_SIDE_plain(q.data(), n, a, b, qpos, qstatus);
    ASSERT_EQ(r, q) << round;
    ASSERT_EQ(pos, qpos) << round;
    ASSERT_EQ(status, qstatus) << round;
  }
}

// The walk from a known triangle reads the triangle beyond each crossed edge
// off the links, and with hint 0 takes the star of a around the known
// triangle through the links. On jittered grids whose links name each other
// both ways it gives what the plain walk gives, with either start. With
// links broken at random (cleared, sent to another triangle, swapped or
// copied) the two may part (the plain fan search can run out of room going
// round a loop of broken links; a star closed early through broken links
// can start the walk from another triangle), but a walk that ends at b must
// still list triangles ending at b, each pair sharing an edge that a-b
// crosses, and one given a hint holding a must start at a.
TEST(CrossedTris, KnownStartOnBrokenLinksListsOnlyCrossedEdges) {
  i32 checked = 0, reached[2] = {}, parted = 0;
  for (unsigned seed = 1; seed <= 120; ++seed) {
    Tin g = jittered(10, 10, seed);
    std::mt19937 rng(seed * 7919u);
    std::uniform_int_distribution<i32> tri(1, g.nt), slot(1, 3), kind(0, 3);
    const i32 breaks = static_cast<i32>(seed % 7);  // 0: links that agree
    for (i32 n = 0; n < breaks; ++n) {
      const i32 t = tri(rng), k = slot(rng);
      constexpr Break kinds[] = {Break::kZero, Break::kOther, Break::kSwapped, Break::kCopied};
      break_link(g, rng, t, k, kinds[kind(rng)]);
    }
    auto holds = [&](i32 t, i32 v) { return g.T(1, t) == v || g.T(2, t) == v || g.T(3, t) == v; };
    std::uniform_int_distribution<i32> pnt(1, g.npoints());
    for (i32 r = 0; r < 40; ++r) {
      const i32 a = pnt(rng), b = pnt(rng);
      if (a == b) continue;
      V around;  // the triangles holding a
      for (i32 t = 1; t <= g.nt; ++t)
        if (holds(t, a)) around.push_back(t);
      const i32 some = around[std::uniform_int_distribution<size_t>(0, around.size() - 1)(rng)];
      // star 0: both walks given the first triangle holding a as hint; star
      // 1: hint 0, the plain walk scanning for the star, the known walk
      // turning round another triangle holding a.
      for (const i32 star : {0, 1}) {
        const i32 h = star == 0 ? around[0] : 0, known = star == 0 ? around[0] : some;
        // Over broken links, every other hint-0 walk also has the star of a
        // closed early: another triangle holding a names `known` across both
        // its edges at a.
        Tin closed;
        const bool close = star == 1 && breaks > 0 && r % 2 == 0 && around.size() > 2;
        if (close) {
          closed = g;
          const size_t at = std::find(around.begin(), around.end(), some) - around.begin();
          const i32 other = around[(at + 1 + r / 2 % (around.size() - 1)) % around.size()];
          for (i32 k = 1; k <= 3; ++k)
            if (g.T(k, other) != a) closed.NB(k, other) = some;
        }
        Tin& w = close ? closed : g;
        const Walk plain = crossed(w, a, b, h);
        Walk fast;
        fast.hint = h;
        TIN_CROSSED_TRIS_KNOWN(w.t.data(), w.nb.data(), w.nt, a, b, w.pt.data(), Tin::LD, Tin::IX,
                               Tin::IY, fast.e.data(), fast.nE, fast.tl.data(), fast.nT, kCap,
                               fast.status, fast.hint, known);
        const V fl(fast.tl.begin(), fast.tl.begin() + fast.nT),
            pl(plain.tl.begin(), plain.tl.begin() + plain.nT);
        if (breaks == 0) {
          EXPECT_EQ(fast.status, plain.status) << seed << " " << a << " " << b << " " << star;
          EXPECT_EQ(fast.hint, plain.hint) << seed << " " << a << " " << b << " " << star;
          EXPECT_EQ(fl, pl);
          EXPECT_EQ(V(fast.e.begin(), fast.e.begin() + 2 * fast.nE),
                    V(plain.e.begin(), plain.e.begin() + 2 * plain.nE));
        } else if (close && (fast.status != plain.status || fl != pl)) {
          ++parted;
        }
        if (fast.status != 0 || fast.nT == 0) continue;
        ++checked;
        ASSERT_EQ(fast.nE, fast.nT - 1) << seed << " " << a << " " << b << " " << star;
        if (star == 0) {
          EXPECT_TRUE(holds(fast.tl[0], a)) << seed << " " << a << " " << b;
        }
        EXPECT_TRUE(holds(fast.tl[fast.nT - 1], b)) << seed << " " << a << " " << b << " " << star;
        EXPECT_EQ(fast.hint, fast.tl[fast.nT - 1]);
        bool ok = true;
        for (i32 i = 0; i < fast.nE; ++i) {
          const i32 u = fast.e[2 * i], v = fast.e[2 * i + 1];
          ok = ok && holds(fast.tl[i], u) && holds(fast.tl[i], v) && holds(fast.tl[i + 1], u) &&
               holds(fast.tl[i + 1], v) &&
               TIN_SEGS_CROSS(g.x(u), g.y(u), g.x(v), g.y(v), g.x(a), g.y(a), g.x(b), g.y(b)) == 1;
        }
        EXPECT_TRUE(ok) << seed << " " << a << " " << b << " " << star;
        if (breaks > 0) ++reached[star];
      }
    }
  }
  EXPECT_GT(checked, 2000);
  EXPECT_GT(reached[0], 1000);  // walks over broken links that reached b
  EXPECT_GT(reached[1], 1000);
  EXPECT_GT(parted, 100);  // closed stars that changed the known walk
}

namespace {

// The cavity of a segment a-b across a jittered grid, with the table broken
// around it in one of nine ways (kind):
// 0 not broken;
// 1 a cavity triangle replaced by a copy of it elsewhere in the table with
//   no links: its edge with the triangle before it is then held by three
//   triangles, the one before linked to the original outside the cavity;
// 2 the same copy linked across that edge to a copy of the triangle before
//   it: four triangles hold the edge, the two in the cavity each linked to
//   one outside that names it back;
// 3 a copy without links added to the cavity beside the triangle it copies;
// 4 a link of a cavity triangle cleared or sent to another triangle;
// 5 copies of two cavity triangles in turn, linked to each other, added;
// 6 the whole cavity copied and added, the copies linked among themselves
//   as the originals: every edge held twice, each holder linked inside;
// 7 the first triangle turned so that its link into the cavity is edge 1,
//   its first vertex negated (a deleted column) and its other links cleared;
// 8 a triangle (v, w, v) of two vertices outside the cavity added, its
//   edges w -> v and v -> w linked to itself, its edge v -> v without link
//   (edge matching links that edge to itself);
// 9 a cavity triangle listed a second time at the end of the list, as a
//   caller may pass it.
// false when the segment's walk gives fewer than three triangles.
struct BrokenCavity {
  Tin g;
  V tl;
  i32 a = 0, b = 0;
};
constexpr i32 kBreakKinds = 10;

bool broken_cavity(unsigned seed, i32 kind, BrokenCavity& out) {
  Tin& g = out.g;
  g = jittered(10, 10, seed);
  std::mt19937 rng(seed * 104729u + static_cast<unsigned>(kind));
  std::uniform_int_distribution<i32> pnt(1, g.npoints()), tri(1, g.nt);
  out.a = pnt(rng);
  out.b = pnt(rng);
  if (out.a == out.b) return false;
  const Walk w = crossed(g, out.a, out.b);
  if (w.status != 0 || w.nT < 3) return false;
  V& tl = out.tl;
  tl.assign(w.tl.begin(), w.tl.begin() + w.nT);
  std::set<i32> used(tl.begin(), tl.end());
  auto elsewhere = [&]() {
    for (;;) {
      const i32 s = tri(rng);
      if (used.insert(s).second) return s;
    }
  };
  auto copy_into = [&](i32 s, i32 c) {
    for (i32 k = 1; k <= 3; ++k) {
      g.T(k, s) = g.T(k, c);
      g.NB(k, s) = 0;
    }
  };
  // Copies of tl[i - 1] and tl[i], linked across the edge they share.
  auto linked_pair = [&](i32 i, i32& s1, i32& s2) {
    s1 = elsewhere();
    s2 = elsewhere();
    copy_into(s1, tl[i - 1]);
    copy_into(s2, tl[i]);
    for (i32 k = 1; k <= 3; ++k) {
      if (g.NB(k, tl[i - 1]) == tl[i]) g.NB(k, s1) = s2;
      if (g.NB(k, tl[i]) == tl[i - 1]) g.NB(k, s2) = s1;
    }
  };
  const i32 n = static_cast<i32>(tl.size());
  const i32 i = std::uniform_int_distribution<i32>(1, n - 1)(rng);
  const bool odd = std::uniform_int_distribution<i32>(0, 1)(rng) == 1;
  i32 s1 = 0, s2 = 0;
  switch (kind) {
    case 1:
      s1 = elsewhere();
      copy_into(s1, tl[i]);
      tl[i] = s1;
      break;
    case 2:
      linked_pair(i, s1, s2);
      tl[i] = s2;
      break;
    case 3:
      s1 = elsewhere();
      copy_into(s1, tl[i]);
      tl.insert(tl.begin() + i + (odd ? 1 : 0), s1);
      break;
    case 4: {
      const i32 c = tl[std::uniform_int_distribution<i32>(0, n - 1)(rng)];
      g.NB(std::uniform_int_distribution<i32>(1, 3)(rng), c) = odd ? tri(rng) : 0;
      break;
    }
    case 5:
      linked_pair(i, s1, s2);
      tl.push_back(s1);
      tl.push_back(s2);
      break;
    case 6: {
      V copy(n);
      for (i32 j = 0; j < n; ++j) {
        copy[j] = elsewhere();
        copy_into(copy[j], tl[j]);
      }
      for (i32 j = 0; j < n; ++j)
        for (i32 k = 1; k <= 3; ++k) {
          const auto at = std::find(tl.begin(), tl.begin() + n, g.NB(k, tl[j]));
          if (at != tl.begin() + n) g.NB(k, copy[j]) = copy[at - tl.begin()];
        }
      tl.insert(tl.end(), copy.begin(), copy.end());
      break;
    }
    case 7: {
      const i32 c = tl[0];
      for (i32 turn = 0; turn < 3 && g.NB(1, c) != tl[1]; ++turn) {
        std::rotate(g.t.begin() + 3 * (c - 1), g.t.begin() + 3 * (c - 1) + 1, g.t.begin() + 3 * c);
        std::rotate(g.nb.begin() + 3 * (c - 1), g.nb.begin() + 3 * (c - 1) + 1,
                    g.nb.begin() + 3 * c);
      }
      g.T(1, c) = -g.T(1, c);
      g.NB(2, c) = 0;
      g.NB(3, c) = 0;
      break;
    }
    case 8: {
      std::set<i32> held;
      for (const i32 c : tl)
        for (i32 k = 1; k <= 3; ++k) held.insert(g.T(k, c));
      i32 v = pnt(rng), x = pnt(rng);
      while (held.count(v)) v = pnt(rng);
      while (held.count(x) || x == v) x = pnt(rng);
      s1 = elsewhere();
      g.T(1, s1) = v;
      g.T(2, s1) = x;
      g.T(3, s1) = v;
      g.NB(1, s1) = s1;
      g.NB(2, s1) = 0;
      g.NB(3, s1) = s1;
      tl.push_back(s1);
      break;
    }
    case 9:
      tl.push_back(tl[i]);
      break;
    default:
      break;
  }
  return true;
}

}  // namespace

// The cavity's links read off the table are taken only where they are what
// matching the edges of the cavity's copy gives.
TEST(CavityLinks, TakenOffTheTableOnlyWhereEdgeMatchingAgrees) {
  i32 taken[kBreakKinds] = {}, seen[kBreakKinds] = {};
  for (unsigned seed = 1; seed <= 60; ++seed)
    for (i32 kind = 0; kind < kBreakKinds; ++kind) {
      BrokenCavity bc;
      if (!broken_cavity(seed, kind, bc)) continue;
      ++seen[kind];
      const i32 n = static_cast<i32>(bc.tl.size());
      V wt(3 * n), matched(3 * n, -1), links(3 * n, -1);
      for (i32 j = 0; j < n; ++j)
        for (i32 k = 1; k <= 3; ++k) wt[3 * j + k - 1] = bc.g.T(k, bc.tl[j]);
      TIN_BUILD_NEIGHBOURS(wt.data(), n, matched.data());
      if (!detail::cavity_links(bc.g.t.data(), bc.g.nb.data(), bc.tl.data(), n, links.data()))
        continue;
      ++taken[kind];
      EXPECT_EQ(links, matched) << seed << " kind " << kind;
    }
  // An unbroken cavity's links are taken; where matching links the copy of
  // a triangle to the triangle before it (kinds 1, 2) they cannot be.
  EXPECT_EQ(taken[0], seen[0]);
  EXPECT_GT(seen[0], 30);
  EXPECT_EQ(taken[1], 0);
  EXPECT_EQ(taken[2], 0);
  EXPECT_EQ(taken[9], 0);  // a triangle listed twice
  for (i32 kind = 1; kind < kBreakKinds; ++kind) EXPECT_GT(seen[kind], 30) << kind;
}

// The links taken over from the check of the cavity's neighbours (its map
// of the list and its answer for each link) are those that mapping the list
// anew gives, cavity after cavity, with a triangle listed twice too.
TEST(CavityLinks, AfterTheNeighbourCheckAsMappedAnew) {
  i32 taken[2] = {};
  for (unsigned seed = 1; seed <= 60; ++seed)
    for (i32 kind = 0; kind < kBreakKinds; ++kind) {
      BrokenCavity bc;
      if (!broken_cavity(seed, kind, bc)) continue;
      const i32 n = static_cast<i32>(bc.tl.size());
      V anew(3 * n, -1), after(3 * n, -1);
      const bool a =
          detail::cavity_links(bc.g.t.data(), bc.g.nb.data(), bc.tl.data(), n, anew.data());
      const bool b = detail::cavity_links_after_check(bc.g.t.data(), bc.g.nb.data(), bc.tl.data(),
                                                      n, after.data());
      ASSERT_EQ(a, b) << seed << " kind " << kind;
      if (!a) continue;
      ++taken[kind == 0 ? 0 : 1];
      EXPECT_EQ(after, anew) << seed << " kind " << kind;
    }
  EXPECT_GT(taken[0], 30);  // unbroken cavities
  EXPECT_GT(taken[1], 10);  // broken ones whose links are still taken

  // A triangle listed twice after its three neighbours: every link of both
  // copies names a triangle listed before, so the pairs of vertices all
  // come once and only the repeat in the list turns the links down.
  const Tin g = jittered(10, 10, 1);
  i32 t = 1;
  while (t < g.nt && (g.NB(1, t) == 0 || g.NB(2, t) == 0 || g.NB(3, t) == 0)) ++t;
  ASSERT_LT(t, g.nt);
  const V tl = {g.NB(1, t), g.NB(2, t), g.NB(3, t), t, t};
  V w(15, -1);
  EXPECT_FALSE(detail::cavity_links(g.t.data(), g.nb.data(), tl.data(), 5, w.data()));
  EXPECT_FALSE(detail::cavity_links_after_check(g.t.data(), g.nb.data(), tl.data(), 5, w.data()));
}

// Refilling a cavity with its links read off the table leaves the same
// tables as refilling it with the links found by matching its edges, or
// both refuse and leave the table as it was, on broken tables too. A
// cavity listing a deleted triangle (kind 7: no walk lists one) is refused
// by both, the swap fallback they share included, which must not read the
// point table at the deleted vertex.
TEST(InsertBreakline, BrokenTablesRefillAsWithMatchedEdges) {
  i32 compared = 0, refilled = 0;
  for (unsigned seed = 1; seed <= 60; ++seed)
    for (i32 kind = 0; kind < kBreakKinds; ++kind) {
      BrokenCavity bc;
      if (!broken_cavity(seed, kind, bc)) continue;
      Tin fast = bc.g, plain = bc.g;
      V tf = bc.tl, tp = bc.tl;
      i32 nf = static_cast<i32>(tf.size()), np = nf, sf = -1, sp = -1;
      Work wf, wp;
      TIN_INSERT_BREAKLINE(fast.t.data(), fast.nb.data(), bc.a, bc.b, fast.pt.data(), Tin::LD,
                           Tin::IX, Tin::IY, tf.data(), nf, wf.wt.data(), wf.wnb.data(),
                           wf.e.data(), wf.r2.data(), sf);
      TIN_INSERT_BREAKLINE_plain(plain.t.data(), plain.nb.data(), bc.a, bc.b, plain.pt.data(),
                                 Tin::LD, Tin::IX, Tin::IY, tp.data(), np, wp.wt.data(),
                                 wp.wnb.data(), wp.e.data(), wp.r2.data(), sp);
      ++compared;
      if (kind == 7) {
        EXPECT_NE(sf, 0) << seed;
      }
      EXPECT_EQ(sf, sp) << seed << " kind " << kind;
      EXPECT_EQ(fast.t, plain.t) << seed << " kind " << kind;
      EXPECT_EQ(fast.nb, plain.nb) << seed << " kind " << kind;
      if (sf != 0) {
        EXPECT_EQ(fast.t, bc.g.t) << seed << " kind " << kind;
        EXPECT_EQ(fast.nb, bc.g.nb) << seed << " kind " << kind;
      } else if (kind != 0) {
        ++refilled;
      }
    }
  EXPECT_GT(compared, 300);
  EXPECT_GT(refilled, 50);  // broken tables that both forms refilled
}

// A cavity list naming no triangle (0 or below, which no walk gives but a
// caller may pass) is refused before any table is read at it: both forms
// answer 1 and leave the TIN as it was, for a list of one crossed edge (two
// triangles, the flip) as for a longer one.
TEST(InsertBreakline, CavityListNamingNoTriangleIsRefused) {
  i32 tried = 0;
  for (unsigned seed = 1; seed <= 12; ++seed) {
    BrokenCavity bc;
    if (!broken_cavity(seed, 0, bc)) continue;
    const i32 n = static_cast<i32>(bc.tl.size());
    for (const i32 len : {2, n})
      for (const i32 at : {0, len - 1})
        for (const i32 bad : {0, -1, -2000000000}) {
          for (const bool plain : {false, true}) {
            Tin g = bc.g;
            V tl(bc.tl.begin(), bc.tl.begin() + len);
            tl[at] = bad;
            const i32 st = insert_breakline(g, bc.a, bc.b, tl, plain);
            EXPECT_EQ(st, 1) << seed << " at " << at << " of " << len << " bad " << bad;
            EXPECT_EQ(g.t, bc.g.t);
            EXPECT_EQ(g.nb, bc.g.nb);
            ++tried;
          }
        }
    // A link below 0 in a cavity triangle: refused, or forced, without a
    // read at it; both forms alike.
    for (const i32 at : {0, n - 1})
      for (i32 k = 1; k <= 3; ++k) {
        Tin base = bc.g;
        base.NB(k, bc.tl[at]) = -7;
        Tin results[2];
        i32 stat[2] = {-1, -1};
        for (const bool plain : {false, true}) {
          Tin g = base;
          stat[plain ? 1 : 0] = insert_breakline(g, bc.a, bc.b, bc.tl, plain);
          results[plain ? 1 : 0] = g;
        }
        EXPECT_EQ(stat[0], stat[1]) << seed << " at " << at << " slot " << k;
        EXPECT_EQ(results[0].t, results[1].t);
        if (stat[0] != 0) {
          EXPECT_EQ(results[0].t, base.t);
        }
      }
  }
  EXPECT_GT(tried, 100);
}

// A segment along a strip of 499 triangles, every edge of the strip held by
// a triangle outside it: the cavity has 501 neighbours around it, one more
// than the refill's outline takes, so the forcing falls to the swaps, which
// must keep all 501 (the rows bow outwards so that no three vertices of a
// side are in line and the swaps leave no flat triangle).
TEST(InsertBreakline, StripWithMoreNeighboursThanTheRefillTakes) {
  const i32 m = 249;
  const f64 k = 1e-4;
  Tin g;
  V B, Tp;
  for (i32 i = 0; i <= m; ++i) B.push_back(g.add_point(i, -k * i * (m - i)));
  for (i32 i = 0; i < m; ++i)
    Tp.push_back(g.add_point(i + 0.5, 1.0 + k * (i + 0.5) * (m - i - 0.5)));
  const i32 a = g.add_point(-0.5, 0.5), b = g.add_point(m + 1.0, 0.5);
  g.add_tri(a, Tp[0], B[0]);
  for (i32 i = 0; i < m; ++i) {
    g.add_tri(B[i], Tp[i], B[i + 1]);
    if (i + 1 < m) g.add_tri(Tp[i], Tp[i + 1], B[i + 1]);
  }
  g.add_tri(Tp[m - 1], b, B[m]);
  const i32 strip = g.nt;
  for (i32 i = 0; i < m; ++i) g.add_tri(B[i], B[i + 1], g.add_point(i + 0.5, g.y(B[i]) - 1.0));
  for (i32 i = 0; i + 1 < m; ++i)
    g.add_tri(Tp[i + 1], Tp[i], g.add_point(i + 1.0, g.y(Tp[i]) + 1.0));
  g.add_tri(Tp[0], a, g.add_point(-1.0, 1.5));
  g.add_tri(a, B[0], g.add_point(-1.0, -0.5));
  g.add_tri(b, Tp[m - 1], g.add_point(m + 1.0, 2.0));
  g.add_tri(B[m], b, g.add_point(m + 1.0, -1.0));
  g.link();
  ASSERT_EQ(strip, 499);
  ASSERT_TRUE(support::valid_tin(g));
  const Walk w = crossed(g, a, b);
  ASSERT_EQ(w.status, 0);
  ASSERT_EQ(w.nT, strip);
  for (const bool plain : {false, true}) {
    Tin h = g;
    V tl(w.tl.begin(), w.tl.begin() + w.nT);
    i32 nt = w.nT, status = -1;
    Work wk;
    (plain ? TIN_INSERT_BREAKLINE_plain : TIN_INSERT_BREAKLINE)(
        h.t.data(), h.nb.data(), a, b, h.pt.data(), Tin::LD, Tin::IX, Tin::IY, tl.data(), nt,
        wk.wt.data(), wk.wnb.data(), wk.e.data(), wk.r2.data(), status);
    EXPECT_EQ(status, 0) << plain;
    EXPECT_TRUE(support::valid_tin(h)) << plain;
    bool joined = false;
    for (i32 t = 1; t <= h.nt; ++t)
      for (i32 s = 1; s <= 3; ++s) joined = joined || (h.T(s, t) == a && h.T(s % 3 + 1, t) == b);
    EXPECT_TRUE(joined) << plain;
    EXPECT_NEAR(support::total_area(h), support::total_area(g), 1e-9 * support::total_area(g))
        << plain;
  }
}

// Six triangles around p whose outer vertices run q0, q1, q2, q0, r1, r2
// (q0 met twice), linked round as one fan: the pair p, q0 is joined by two
// pairs of linked edges, every other pair of vertices once. Edge p -> q0 of
// (p, q0, q1) is held the other way by (p, q2, q0) and (p, r2, q0), so what
// matching gives depends on the order of the cavity list; the links, which
// name (p, r2, q0), cannot be taken in any order. Told apart (the second q0
// a vertex of its own), the fan's links are taken in every order.
TEST(CavityLinks, FanMeetingAVertexTwice) {
  const i32 p = 1, q0 = 2, q1 = 3, q2 = 4, r1 = 5, r2 = 6;
  V t, nb;
  for (const i32 second : {q0, 7}) {
    const V ring{q0, q1, q2, second, r1, r2};
    t.clear();
    nb.clear();
    for (i32 j = 0; j < 6; ++j) {
      t.insert(t.end(), {p, ring[j], ring[(j + 1) % 6]});
      nb.insert(nb.end(), {0, (j + 1) % 6 + 1, (j + 5) % 6 + 1});
    }
    V cav{1, 2, 3, 4, 5, 6};
    i32 orders = 0, taken = 0;
    do {
      V wt, matched(18, -1), links(18, -1);
      for (const i32 c : cav) wt.insert(wt.end(), t.begin() + 3 * (c - 1), t.begin() + 3 * c);
      TIN_BUILD_NEIGHBOURS(wt.data(), 6, matched.data());
      ++orders;
      if (!detail::cavity_links(t.data(), nb.data(), cav.data(), 6, links.data())) continue;
      ++taken;
      EXPECT_EQ(links, matched);
    } while (std::next_permutation(cav.begin(), cav.end()));
    EXPECT_EQ(orders, 720);
    EXPECT_EQ(taken, second == q0 ? 0 : 720);
  }
}

// A broken table that a crossing walk by fan search does put into one
// cavity: the six triangles around p (0, 2) inside the hexagon q0..q5 of
// radius 10, listed twice (1..6 and 7..12), linked round both copies as
// one fan of twelve (6 names 7, 12 names 1). Every edge p-qi is held by
// four triangles. The walk from q3 (-10, 0) to q0 (10, 0) by fan search
// over the ends of each crossed edge goes from a triangle of one copy into
// the other copy's triangle across p-q2 or p-q1, which the links do not
// name. Matching the cavity's edges links the two; the links name triangles
// outside it, so they cannot be taken, and the refill must be the plain
// one's (a-b forced).
TEST(CavityLinks, DoubleStarWalkedByFanSearch) {
  Tin g;
  const i32 p = g.add_point(0, 2);
  V q;
  for (i32 i = 0; i < 6; ++i)
    q.push_back(g.add_point(10 * std::cos(-i * M_PI / 3), 10 * std::sin(-i * M_PI / 3)));
  for (i32 j = 0; j < 12; ++j) g.add_tri(p, q[j % 6], q[(j + 1) % 6]);
  g.nb.assign(3 * g.nt, 0);
  for (i32 j = 1; j <= 12; ++j) {
    g.NB(2, j) = j % 12 + 1;
    g.NB(3, j) = (j + 10) % 12 + 1;
  }
  for (i32 j = 1; j <= 12; ++j) ASSERT_LT(support::area2(g, j), 0.0);
  Walk w;
  TIN_EDGE_CROSSINGS_B(g.t.data(), g.nb.data(), g.nt, q[3], q[0], g.pt.data(), Tin::LD, Tin::IX,
                       Tin::IY, w.e.data(), w.nE, w.tl.data(), w.nT, kCap, w.status);
  ASSERT_EQ(w.status, 0);
  ASSERT_EQ(w.nT, 3);  // the triangles (p, q2, q3), (p, q1, q2), (p, q0, q1) of either copy
  // Two triangles in turn from different copies, not linked to each other.
  bool unlinked = false;
  for (i32 i = 0; i + 1 < w.nT; ++i) {
    const i32 c = w.tl[i], d = w.tl[i + 1];
    unlinked = unlinked || ((c - 1) / 6 != (d - 1) / 6 && g.NB(2, c) != d && g.NB(3, c) != d);
  }
  ASSERT_TRUE(unlinked);
  V links(9, -1);
  EXPECT_FALSE(detail::cavity_links(g.t.data(), g.nb.data(), w.tl.data(), 3, links.data()));
  Tin fast = g, plain = g;
  V tf(w.tl.begin(), w.tl.begin() + 3), tp = tf;
  i32 nf = 3, np = 3, sf = -1, sp = -1;
  Work wf, wp;
  TIN_INSERT_BREAKLINE(fast.t.data(), fast.nb.data(), q[3], q[0], fast.pt.data(), Tin::LD, Tin::IX,
                       Tin::IY, tf.data(), nf, wf.wt.data(), wf.wnb.data(), wf.e.data(),
                       wf.r2.data(), sf);
  TIN_INSERT_BREAKLINE_plain(plain.t.data(), plain.nb.data(), q[3], q[0], plain.pt.data(), Tin::LD,
                             Tin::IX, Tin::IY, tp.data(), np, wp.wt.data(), wp.wnb.data(),
                             wp.e.data(), wp.r2.data(), sp);
  EXPECT_EQ(sf, 0);  // q3-q0 passes below p and above q1, q2: the cavity can be refilled
  EXPECT_EQ(sp, 0);
  EXPECT_EQ(fast.t, plain.t);
  EXPECT_EQ(fast.nb, plain.nb);
}

// A cavity list need not come in the order a walk crosses it: listed as
// walked, reversed, shuffled, or with a triangle listed twice, the cavity is
// refilled as the plain form refills it (links by edge matching, the outline
// by the general search, new edges searched in the lists), or both refuse
// and leave the tables as they were.
TEST(InsertBreakline, CavityListInAnyOrderRefillsAsThePlainForm) {
  const i32 nx = 14, ny = 14;
  i32 refilled[4] = {}, compared = 0;
  for (unsigned seed = 1; seed <= 40; ++seed) {
    const Tin g = jittered(nx, ny, seed);
    std::mt19937 rng(seed * 7 + 3);
    std::uniform_int_distribution<i32> u(0, nx);
    Tin h = g;
    const i32 a = node(nx, u(rng), u(rng)), b = node(nx, u(rng), u(rng));
    if (a == b) continue;
    const Walk w = crossed(h, a, b);
    if (w.status != 0 || w.nT < 3) continue;
    const V walked(w.tl.begin(), w.tl.begin() + w.nT);
    for (i32 order = 0; order < 4; ++order) {
      V tl = walked;
      if (order == 1) std::reverse(tl.begin(), tl.end());
      if (order == 2) std::shuffle(tl.begin(), tl.end(), rng);
      if (order == 3) tl.push_back(tl[tl.size() / 2]);
      Tin fast = g, plain = g;
      const i32 sf = insert_breakline(fast, a, b, tl, false);
      const i32 sp = insert_breakline(plain, a, b, tl, true);
      ++compared;
      EXPECT_EQ(sf, sp) << seed << " order " << order;
      EXPECT_EQ(fast.t, plain.t) << seed << " order " << order;
      EXPECT_EQ(fast.nb, plain.nb) << seed << " order " << order;
      if (sf != 0) {
        EXPECT_EQ(fast.t, g.t) << seed << " order " << order;
        EXPECT_EQ(fast.nb, g.nb) << seed << " order " << order;
      } else {
        ++refilled[order];
        EXPECT_TRUE(has_edge(fast, a, b)) << seed << " order " << order;
        EXPECT_TRUE(support::valid_tin(fast)) << seed << " order " << order;
      }
    }
  }
  EXPECT_GT(compared, 100);
  // The cavity's triangles refilled in any order of their list.
  for (i32 order = 0; order < 3; ++order) EXPECT_GT(refilled[order], 20) << order;
}

// A cavity list that takes in the whole star of a vertex beside the segment
// has that vertex inside its outline, which is most often still one simple
// ring: the refill must put the vertex back on whichever side it lies (it
// stays a vertex of the TIN), as the plain form does.
TEST(InsertBreakline, CavityHoldingAWholeStarPutsItsVertexBack) {
  const i32 nx = 12, ny = 12;
  i32 refilled = 0, compared = 0;
  for (unsigned seed = 1; seed <= 60; ++seed) {
    const Tin g = jittered(nx, ny, seed);
    std::mt19937 rng(seed * 13 + 5);
    std::uniform_int_distribution<i32> u(1, nx - 1);
    Tin h = g;
    const i32 a = node(nx, u(rng), u(rng)), b = node(nx, u(rng), u(rng));
    if (a == b) continue;
    const Walk w = crossed(h, a, b);
    if (w.status != 0 || w.nT < 3) continue;
    V tl(w.tl.begin(), w.tl.begin() + w.nT);
    // A vertex of a middle cavity triangle, neither end, off the hull.
    const i32 mid = tl[tl.size() / 2];
    i32 v = 0;
    for (i32 k = 1; k <= 3 && v == 0; ++k) {
      const i32 c = g.T(k, mid);
      const i32 ci = (c - 1) % (nx + 1), cj = (c - 1) / (nx + 1);
      if (c != a && c != b && ci > 0 && ci < nx && cj > 0 && cj < ny) v = c;
    }
    if (v == 0) continue;
    for (i32 t = 1; t <= g.nt; ++t)
      for (i32 k = 1; k <= 3; ++k)
        if (g.T(k, t) == v && std::find(tl.begin(), tl.end(), t) == tl.end()) tl.push_back(t);
    Tin fast = g, plain = g;
    const i32 sf = insert_breakline(fast, a, b, tl, false);
    const i32 sp = insert_breakline(plain, a, b, tl, true);
    ++compared;
    EXPECT_EQ(sf, sp) << seed;
    EXPECT_EQ(fast.t, plain.t) << seed;
    EXPECT_EQ(fast.nb, plain.nb) << seed;
    if (sf != 0) continue;
    ++refilled;
    EXPECT_TRUE(has_edge(fast, a, b)) << seed;
    EXPECT_TRUE(support::valid_tin(fast)) << seed;
    EXPECT_TRUE(std::count(fast.t.begin(), fast.t.end(), v) > 0) << seed << " vertex " << v;
  }
  EXPECT_GT(compared, 30);
  EXPECT_GT(refilled, 15);
}

// A vertex within 0.00001 of a segment counts as lying on it, and the walk
// that a structural segment asks for (`through` given) stops there where it
// cannot pass the vertex: beside a segment along the hull (the square
// (0, 0) (0, 60) (60, 60) (60, 0) with a point 3 rounding steps right of its
// left side at y = 58, the segment from (0, 0) to (0, 60) running outside
// the TIN), or across an edge too short to be crossed (a diamond round the
// segment (30, 30)-(30, 40) with P 4 steps left and Q 2 steps right of
// (30, 35): the edge P-Q is 6 steps long). Of the vertices within the
// tolerance the nearest to the start along the segment is taken, then the
// nearer to its line: Q, either way round. The steps are taken after the
// move to each frame. Points 5e-5 off the segment are beside it: the walk
// leaves the square (status 4) or crosses P-Q (status 0), and no vertex is
// reported. Without `through` the walk answers as before.
TEST(CrossedTris, VertexWithinTheCutToleranceStopsAStructuralWalkThatCannotPassIt) {
  struct Frame {
    f64 x, y;
  };
  for (const Frame f : {Frame{0, 0}, Frame{5e5, 5e6}}) {
    for (const bool near : {true, false}) {
      SCOPED_TRACE(testing::Message() << f.x << (near ? " near" : " 5e-5 off"));
      // The square: 1 (0, 0), 2 (0, 60), 3 (60, 0), 4 (60, 60), 5 beside 1-2.
      Tin sq;
      sq.add_point(f.x, f.y);
      sq.add_point(f.x, f.y + 60);
      sq.add_point(f.x + 60, f.y);
      sq.add_point(f.x + 60, f.y + 60);
      sq.add_point(near ? support::stepped(f.x, 3) : f.x + 5e-5, f.y + 58);
      sq.add_tri(1, 5, 3);
      sq.add_tri(5, 2, 4);
      sq.add_tri(5, 4, 3);
      sq.nb = support::map_neighbours(sq.t, sq.nt);
      // The diamond: 1 a (30, 30), 2 b (30, 40), 3 P, 4 Q, 5 W (20, 35),
      // 6 E (40, 35); a's triangles below P-Q, b's above.
      Tin di;
      di.add_point(f.x + 30, f.y + 30);
      di.add_point(f.x + 30, f.y + 40);
      di.add_point(near ? support::stepped(f.x + 30, -4) : f.x + 30 - 5e-5, f.y + 35);
      di.add_point(near ? support::stepped(f.x + 30, 2) : f.x + 30 + 5e-5, f.y + 35);
      di.add_point(f.x + 20, f.y + 35);
      di.add_point(f.x + 40, f.y + 35);
      for (const auto& [p, q, r] : std::vector<std::array<i32, 3>>{
               {1, 5, 3}, {1, 3, 4}, {1, 4, 6}, {2, 3, 5}, {2, 4, 3}, {2, 6, 4}})
        di.add_tri(p, q, r);
      di.nb = support::map_neighbours(di.t, di.nt);
      for (i32 k = 1; k <= di.nt; ++k) ASSERT_LT(support::area2(di, k), 0.0) << k;
      struct Case {
        Tin* g;
        i32 a, b, cut, status_off;
      };
      for (const Case c : {Case{&sq, 1, 2, 5, 4}, Case{&sq, 2, 1, 5, 4}, Case{&di, 1, 2, 4, 0},
                           Case{&di, 2, 1, 4, 0}}) {
        SCOPED_TRACE(testing::Message() << c.a << "-" << c.b);
        Tin& g = *c.g;
        const i32 want = near ? c.cut : 0;
        const i32 status = near ? 4 : c.status_off;
        // Every start: the star by a scan, from the hint, from a known triangle.
        for (i32 t = 0; t <= g.nt; ++t) {
          const bool holds = t == 0 || g.T(1, t) == c.a || g.T(2, t) == c.a || g.T(3, t) == c.a;
          if (!holds) continue;
          const ThroughWalks r = through_walks(g, c.a, c.b, t);
          const Walk& w = r.hinted;
          EXPECT_EQ(r.through_hinted, want) << t;
          EXPECT_EQ(w.status, status) << t;
          EXPECT_EQ(r.through_known, want) << t;
          EXPECT_EQ(r.known.status, status) << t;
          // Without through: never status 4 with a vertex reported, and the
          // lists and status the walk gives.
          Walk o = crossed(g, c.a, c.b, t);
          if (!near) {
            EXPECT_EQ(o.status, w.status) << t;
            EXPECT_EQ(o.nE, w.nE) << t;
            EXPECT_EQ(o.tl, w.tl) << t;
          }
        }
      }
    }
  }
}

namespace {

// The figure of a walk from a (5, 25) to b (10, 20) whose start's star
// holds the triangle (S, F, a), S one rounding step left of a and F (0, 30)
// on the line of a-b behind a, beside the triangles a-b crosses: U (10, 24),
// D (5, 20), N (10, 30); six clockwise triangles, area 62.5.
struct BehindStart {
  Tin g;
  i32 a, b, f, s, u, d, n;
};

BehindStart behind_start_figure(f64 ox, f64 oy) {
  BehindStart fig;
  Tin& g = fig.g;
  const i32 a = fig.a = g.add_point(ox + 5, oy + 25), b = fig.b = g.add_point(ox + 10, oy + 20);
  const i32 f = fig.f = g.add_point(ox, oy + 30);
  const i32 s = fig.s = g.add_point(std::nextafter(ox + 5, -INFINITY), oy + 25);
  const i32 u = fig.u = g.add_point(ox + 10, oy + 24), d = fig.d = g.add_point(ox + 5, oy + 20);
  const i32 n = fig.n = g.add_point(ox + 10, oy + 30);
  for (const auto& [p, q, r] : std::vector<std::array<i32, 3>>{
           {s, f, a}, {f, n, a}, {u, a, n}, {a, u, d}, {d, s, a}, {u, b, d}})
    g.add_tri(p, q, r);
  g.nb = support::map_neighbours(g.t, g.nt);
  return fig;
}

}  // namespace

// A structural walk from a (5, 25) to b (10, 20) whose start has, beside
// the triangles it crosses, the triangle (S, F, a) with S one step left of
// a and F (0, 30) on the line of a-b behind a: the edge S-F meets that line
// only at F, behind the start, and is not where a-b leaves a's star. From
// every start the walk crosses U-D (U (10, 24), D (5, 20)) into (U, b, D)
// and reaches b; no vertex is reported. Both frames.
TEST(CrossedTris, EdgeMeetingTheLineOnlyBehindTheStartIsNotWhereAStructuralWalkLeaves) {
  for (const auto& [ox, oy] : std::vector<std::pair<f64, f64>>{{0, 0}, {5e5, 5e6}}) {
    SCOPED_TRACE(ox);
    auto [g, a, b, f, s, u, d, n] = behind_start_figure(ox, oy);
    for (i32 k = 1; k <= g.nt; ++k) ASSERT_LT(support::area2(g, k), 0.0) << k;
    for (i32 t = 0; t <= 5; ++t) {
      Walk w;
      i32 through = -1;
      w.hint = t;
      TIN_CROSSED_TRIS(g.t.data(), g.nb.data(), g.nt, a, b, g.pt.data(), Tin::LD, Tin::IX, Tin::IY,
                       w.e.data(), w.nE, w.tl.data(), w.nT, kCap, w.status, w.hint, &through);
      EXPECT_EQ(w.status, 0) << t;
      EXPECT_EQ(through, 0) << t;
      ASSERT_EQ(w.nE, 1) << t;
      EXPECT_EQ(std::set<i32>({w.e[0], w.e[1]}), std::set<i32>({u, d})) << t;
      EXPECT_EQ(w.nT, 2) << t;
      EXPECT_EQ(w.tl[1], 6) << t;
      Walk k;
      through = -1;
      TIN_CROSSED_TRIS_KNOWN(g.t.data(), g.nb.data(), g.nt, a, b, g.pt.data(), Tin::LD, Tin::IX,
                             Tin::IY, k.e.data(), k.nE, k.tl.data(), k.nT, kCap, k.status, k.hint,
                             t, &through);
      EXPECT_EQ(k.status, 0) << t;
      EXPECT_EQ(through, 0) << t;
      EXPECT_EQ(k.nE, 1) << t;
    }
  }
}

// The breakline drivers on the figure above (a (5, 25), b (10, 20), S one
// rounding step left of a, F (0, 30) on the line behind a, U (10, 24),
// D (5, 20), N (10, 30)): the star edge S-F touches the line of a-b only at
// F, behind a, and is passed over; a-b leaves the star across U-D and is
// forced by flipping it. The walk without `through` answers as the
// structural one (status 0, one crossed edge U-D), and every driver form,
// with the line alone and with F before it, makes a-b an edge: the TIN
// valid, every point a vertex, its area 62.5 as before. Both frames.
TEST(CrossedTris, EdgeMeetingTheLineOnlyBehindTheStartIsPassedOverByTheBreaklineDrivers) {
  for (const auto& [ox, oy] : std::vector<std::pair<f64, f64>>{{0, 0}, {5e5, 5e6}}) {
    for (const i32 form : {0, 1, 2}) {
      for (const bool from_f : {false, true}) {
        SCOPED_TRACE(testing::Message() << "frame " << ox << " form " << form << " F " << from_f);
        auto [g, a, b, f, s, u, d, n] = behind_start_figure(ox, oy);
        ASSERT_FALSE(has_edge(g, a, b));
        const Walk w = crossed(g, a, b);
        EXPECT_EQ(w.status, 0);
        EXPECT_EQ(w.nE, 1);
        if (w.nE == 1) {
          EXPECT_EQ(std::set<i32>({w.e[0], w.e[1]}), std::set<i32>({u, d}));
        }
        EXPECT_EQ(w.nT, 2);
        const V line = from_f ? V{f, a, b} : V{a, b};
        if (form == 2) {
          Tin h = g;
          EXPECT_EQ(TIN_FORCE_BOUNDARY(h.t.data(), h.nb.data(), h.nt, h.pt.data(), Tin::LD, Tin::IX,
                                       Tin::IY, line.data(), 1, static_cast<i32>(line.size())),
                    0);
          g = h;
        } else {
          add_breaklines(g, line, form == 1);
        }
        EXPECT_TRUE(has_edge(g, a, b));
        if (from_f) {
          EXPECT_TRUE(has_edge(g, f, a));
        }
        EXPECT_TRUE(support::valid_tin(g));
        const std::set<i32> used(g.t.begin(), g.t.begin() + 3 * g.nt);
        EXPECT_EQ(used.size(), 7u);
        EXPECT_NEAR(-total_area2(g) / 2, 62.5, 1e-6);
      }
    }
  }
}

// The same two figures through the structural triangulation (hull mode,
// both forms): the square with its point 3 steps inside the left side and
// the line up that side from (0, 0) to (0, 60); and an octagon round the
// line (30, 30)-(30, 40) with P 4 steps left and Q 2 steps right of
// (30, 35) and (30, 20), (25, 30), (35, 30), (25, 37.5), (35, 37.5) about
// it. Both lines are cut where the point beside them lies and forced piece
// by piece: the call succeeds, a chain of edges runs from the line's start
// to its end through vertices within 0.00001 of it, every point is a vertex,
// every triangle is clockwise (by the exact sign where it can be had) and
// the TIN covers the hull: 3600 and 137.5 (the square's sliver beside the
// point is below a millionth). Both frames, the steps taken after the move.
TEST(CrossedTris, StructuralLineBesideAPointWithinTheCutToleranceIsForcedThroughIt) {
  struct Pt {
    f64 x, y;
    int sx;
  };
  struct Case {
    std::vector<Pt> pts;
    f64 area;
  };
  const std::vector<Case> cases = {
      {{{0, 0, 0}, {0, 60, 0}, {60, 0, 0}, {60, 60, 0}, {0, 58, 3}}, 3600.0},
      {{{30, 30, 0},
        {30, 40, 0},
        {30, 35, -4},
        {30, 35, 2},
        {30, 20, 0},
        {25, 30, 0},
        {35, 30, 0},
        {35, 37.5, 0},
        {25, 37.5, 0}},
       137.5}};
  for (const auto& [ox, oy] : std::vector<std::pair<f64, f64>>{{0, 0}, {5e5, 5e6}}) {
    for (size_t ci = 0; ci < cases.size(); ++ci) {
      SCOPED_TRACE(testing::Message() << "case " << ci << " frame " << ox);
      const Case& c = cases[ci];
      const i32 n = static_cast<i32>(c.pts.size());
      std::vector<V> tables;
      for (const bool plain : {false, true}) {
        const i32 nmax = n + 100, bndmax = 200, ntmax = 3 * nmax, slmax = 20;
        std::vector<f64> pt(3 * nmax, 0.0), xp(20, 0.0), g(12, 0.0);
        for (i32 i = 0; i < n; ++i) {
          pt[3 * i] = support::stepped(c.pts[i].x + ox, c.pts[i].sx);
          pt[3 * i + 1] = c.pts[i].y + oy;
        }
        std::vector<i8> fl(nmax, 0);
        V bnd(bndmax, 0), sl(slmax, 0), t(3 * ntmax, 0), nb(3 * ntmax, 0), cell(10, 0),
            next(nmax, 0), w(nmax, 0), pw(2 * bndmax, 0), rec(60, 0);
        sl[0] = 1;
        sl[1] = 2;
        i32 nn = n, nbnd = 0, nt = 0, nsl = 2, nrec = 0, nxp = 0;
        auto fn = plain ? TIN_TRIANGULATE_STRUCT_plain : TIN_TRIANGULATE_STRUCT;
        const i32 rc = fn(pt.data(), 3, 1, 2, 3, n, nn, nmax, fl.data(), bnd.data(), nbnd, bndmax,
                          0, 0.0, cell.data(), 10, next.data(), g.data(), w.data(), 0.0, t.data(),
                          nb.data(), nt, ntmax, pw.data(), sl.data(), nsl, slmax, 2, 0, rec.data(),
                          nrec, 10, xp.data(), nxp, 10);
        EXPECT_EQ(rc, 0) << plain;
        Tin r;
        for (i32 i = 0; i < nn; ++i) r.add_point(pt[3 * i], pt[3 * i + 1]);
        for (i32 k = 0; k < nt; ++k) r.add_tri(t[3 * k], t[3 * k + 1], t[3 * k + 2]);
        r.nb.assign(nb.begin(), nb.begin() + 3 * nt);
        EXPECT_TRUE(support::valid_tin(r));
        std::set<i32> verts;
        std::map<i32, std::set<i32>> adj;
        for (i32 k = 1; k <= nt; ++k) {
          const i32 a = r.T(1, k), b = r.T(2, k), d = r.T(3, k);
          const i32 e = detail::area2_exact_sign(r.x(a), r.y(a), r.x(b), r.y(b), r.x(d), r.y(d));
          EXPECT_TRUE(e == -1 || (e == 2 && support::area2(r, k) < 0.0)) << k;
          for (i32 j = 1; j <= 3; ++j) {
            verts.insert(r.T(j, k));
            adj[r.T(j, k)].insert(r.T(j % 3 + 1, k));
            adj[r.T(j % 3 + 1, k)].insert(r.T(j, k));
          }
        }
        for (i32 v = 1; v <= n; ++v) EXPECT_TRUE(verts.count(v)) << v;
        EXPECT_NEAR(support::total_area(r), c.area, 1e-6);
        // The chain of edges from 1 to 2 through vertices within 0.00001 of
        // the line, measured from point 1.
        const f64 dx = r.x(2) - r.x(1), dy = r.y(2) - r.y(1), len = std::hypot(dx, dy);
        auto on_line = [&](i32 v) {
          const f64 ex = r.x(v) - r.x(1), ey = r.y(v) - r.y(1);
          return std::fabs(dx * ey - dy * ex) < 1e-5 * len;
        };
        std::set<i32> seen{1};
        std::vector<i32> todo{1};
        while (!todo.empty()) {
          const i32 u = todo.back();
          todo.pop_back();
          for (const i32 v : adj[u])
            if (on_line(v) && seen.insert(v).second) todo.push_back(v);
        }
        EXPECT_TRUE(seen.count(2));
        EXPECT_GE(seen.size(), 3u);  // cut at the point beside the line
        tables.push_back(V(t.begin(), t.begin() + 3 * nt));
      }
      EXPECT_EQ(tables[0], tables[1]);
    }
  }
}

// A structural segment whose walk reaches b's triangle from the last
// triangle of a's star without crossing an edge out of the star (no vertex
// within 0.00001 of it): (dart) a (0, 0) and b (10, 0) on the outline of a
// dart a, T (5, 10), b, N (5, 3) whose notch at N leaves a-b outside the
// two triangles (a, T, N) and (N, T, b): a-b is no edge and cannot be
// forced, status 2 (not followed), the TIN as it was; (tiny) a (0, 0) and
// b (0, 0.000006) across U (-1, 0.000003) - W (1, 0.000003): a-b, too short
// for the crossing test, crosses U-W and is forced by flipping it: status 0,
// a-b an edge of two clockwise triangles over the same area, 0.000006.
// Both frames.
TEST(StructSegment, WalkReachingTheEndWithoutACrossedEdgeIsNoEdgeAlreadyThere) {
  for (const auto& [ox, oy] : std::vector<std::pair<f64, f64>>{{0, 0}, {5e5, 5e6}}) {
    for (const bool tiny : {false, true}) {
      SCOPED_TRACE(testing::Message() << "frame " << ox << (tiny ? " tiny" : " dart"));
      Tin g;
      i32 a = 0, b = 0;
      if (!tiny) {
        a = g.add_point(ox, oy);
        b = g.add_point(ox + 10, oy);
        const i32 n = g.add_point(ox + 5, oy + 3), t = g.add_point(ox + 5, oy + 10);
        g.add_tri(a, t, n);
        g.add_tri(n, t, b);
      } else {
        a = g.add_point(ox, oy);
        b = g.add_point(ox, oy + 6e-6);
        const i32 u = g.add_point(ox - 1, oy + 3e-6), w = g.add_point(ox + 1, oy + 3e-6);
        g.add_tri(a, u, w);
        g.add_tri(w, u, b);
      }
      g.nb = support::map_neighbours(g.t, g.nt);
      for (i32 k = 1; k <= g.nt; ++k) ASSERT_LT(support::area2(g, k), 0.0) << k;
      const f64 area = -total_area2(g) / 2;
      EXPECT_NEAR(area, tiny ? 6e-6 : 35.0, 2e-8);
      const V t0 = g.t;
      const i32 status = insert_struct_segment(g, a, b);
      if (!tiny) {
        EXPECT_EQ(status, 2);
        EXPECT_FALSE(has_edge(g, a, b));
        EXPECT_EQ(g.t, t0);
      } else {
        EXPECT_EQ(status, 0);
        EXPECT_TRUE(has_edge(g, a, b));
        for (i32 k = 1; k <= g.nt; ++k) EXPECT_LT(support::area2(g, k), 0.0) << k;
        EXPECT_EQ(support::map_neighbours(g.t, g.nt), g.nb);
        const std::set<i32> used(g.t.begin(), g.t.begin() + 3 * g.nt);
        EXPECT_EQ(used.size(), 4u);  // every point a vertex
      }
      EXPECT_NEAR(-total_area2(g) / 2, area, 2e-8);
    }
  }
}

namespace {

// The Delaunay TIN of pts (TIN_TRIANGULATE_STRUCT without lines, mode 1),
// its links as the triangulation gives them.
Tin delaunay_of(const std::vector<std::pair<f64, f64>>& pts) {
  const i32 n = static_cast<i32>(pts.size()), nmax = n + 100, bndmax = 4 * n + 200;
  const i32 ntmax = 3 * nmax;
  std::vector<f64> pt(3 * nmax, 0.0), xp(20, 0.0), g(12, 0.0);
  for (i32 i = 0; i < n; ++i) {
    pt[3 * i] = pts[i].first;
    pt[3 * i + 1] = pts[i].second;
  }
  std::vector<i8> fl(nmax, 0);
  V bnd(bndmax, 0), sl(20, 0), t(3 * ntmax, 0), nb(3 * ntmax, 0), cell(n / 5 + 10, 0),
      next(nmax, 0), w(nmax, 0), pw(2 * bndmax, 0), rec(60, 0);
  i32 nn = n, nbnd = 0, nt = 0, nsl = 0, nrec = 0, nxp = 0;
  const i32 rc = TIN_TRIANGULATE_STRUCT(
      pt.data(), 3, 1, 2, 3, n, nn, nmax, fl.data(), bnd.data(), nbnd, bndmax, 0, 0.0, cell.data(),
      static_cast<i32>(cell.size()), next.data(), g.data(), w.data(), 0.0, t.data(), nb.data(), nt,
      ntmax, pw.data(), sl.data(), nsl, 20, 1, 0, rec.data(), nrec, 10, xp.data(), nxp, 10);
  EXPECT_EQ(rc, 0);
  Tin r;
  for (i32 i = 0; i < n; ++i) r.add_point(pts[i].first, pts[i].second);
  for (i32 k = 0; k < nt; ++k) r.add_tri(t[3 * k], t[3 * k + 1], t[3 * k + 2]);
  r.nb.assign(nb.begin(), nb.begin() + 3 * nt);
  return r;
}

// The segment-forcing figures where the swap forcing's walk runs out of
// crossed edges without making a-b (points, a, b; the frames it is shown
// in). (beside) a (0, 40) - b (15, 10) with P at 0.9 of the way 1.01e-5 to
// its right and Q at 0.4 of the way 2e-5 to its left: both beyond the cut
// tolerance, so nothing cuts a-b, but within the tolerance at which the
// swap walk takes a new diagonal for no longer crossing a-b; (at the end)
// a (0, 1) - b (1, 2) with c one rounding step left of b (x = 1 - 2^-53,
// along a-b within rounding of b's own place), shown at the origin only
// (at national-grid coordinates the step is 2^-34 and the figure no longer
// sends the forcing to the swaps). Points, then a and b.
struct SwapCase {
  std::vector<std::pair<f64, f64>> pts;
  i32 a, b;
  bool moved;
};

std::vector<SwapCase> swap_cases() {
  const f64 ax = 0, ay = 40, bx = 15, by = 10, len = std::hypot(bx - ax, by - ay);
  const f64 nx = -(by - ay) / len, ny = (bx - ax) / len;  // unit normal, left of a-b
  auto at = [&](f64 t, f64 off) -> std::pair<f64, f64> {
    return {ax + t * (bx - ax) + off * nx, ay + t * (by - ay) + off * ny};
  };
  return {{{{0, 30},
            {10, 10},
            {10, 18},
            {11, 32},
            {ax, ay},
            {bx, by},
            at(0.9, -1.01e-5),
            at(0.4, 2e-5)},
           5,
           6,
           true},
          {{{0.05, 1},
            {0.1, 2},
            {1, 1},
            {1.5, 8},
            {0, -3},
            {0, 1},
            {1, 2},
            {std::nextafter(1.0, 0.0), 2}},
           6,
           7,
           false}};
}

}  // namespace

// The swap forcing (the way a cavity whose refill gives up is forced) ends
// its swap walk with success when the walk's list of crossed edges runs
// out, but a new diagonal that meets a-b only within the walk's tolerance,
// or at a or b, is taken off that list without a-b being made. A forcing
// that leaves a-b no edge has failed: TIN_INSERT_BREAKLINE (both forms)
// answers 1 with the TIN as it was, the structural segment answers a
// failure, and the driver leaves the TIN as it was. Whatever the forcing
// can do, it never answers success without a-b an edge.
TEST(InsertBreakline, SwapForcingThatLeavesTheSegmentNoEdgeHasFailed) {
  for (const SwapCase& c : swap_cases()) {
    for (const auto& [ox, oy] : std::vector<std::pair<f64, f64>>{{0, 0}, {5e5, 5e6}}) {
      if (ox != 0 && !c.moved) continue;
      SCOPED_TRACE(testing::Message() << "a " << c.a << " frame " << ox);
      std::vector<std::pair<f64, f64>> pts = c.pts;
      for (auto& p : pts) p = {p.first + ox, p.second + oy};
      const Tin g = delaunay_of(pts);
      ASSERT_TRUE(support::valid_tin(g));
      const std::set<i32> verts(g.t.begin(), g.t.begin() + 3 * g.nt);
      ASSERT_EQ(verts.size(), pts.size());
      Tin h0 = g;
      const Walk w = crossed(h0, c.a, c.b);
      ASSERT_EQ(w.status, 0);
      ASSERT_GE(w.nE, 1);
      const V cav(w.tl.begin(), w.tl.begin() + w.nT);
      for (const bool plain : {false, true}) {
        Tin h = g;
        const i32 st = insert_breakline(h, c.a, c.b, cav, plain);
        if (has_edge(h, c.a, c.b)) {
          EXPECT_EQ(st, 0) << plain;
          EXPECT_TRUE(support::valid_tin(h)) << plain;
        } else {
          EXPECT_EQ(st, 1) << plain;
          EXPECT_EQ(h.t, g.t) << plain;
          EXPECT_EQ(h.nb, g.nb) << plain;
        }
      }
      {
        Tin h = g;
        const i32 status = insert_struct_segment(h, c.a, c.b);
        if (has_edge(h, c.a, c.b)) {
          EXPECT_EQ(status, 0);
          EXPECT_TRUE(support::valid_tin(h));
        } else {
          EXPECT_NE(status, 0);
          EXPECT_EQ(h.t, g.t);
        }
      }
      {
        Tin h = g;
        add_breaklines(h, {c.a, c.b});
        if (!has_edge(h, c.a, c.b)) {
          EXPECT_EQ(h.t, g.t);
        }
        EXPECT_TRUE(support::valid_tin(h));
      }
    }
  }
}

// A structural walk that meets, instead of its end b, a vertex F a few
// rounding steps from b and joined to b by an edge stops at F: F lies within
// 0.00001 of the segment at its end, and only rounding decides whether it
// counts as between a and b. Two Delaunay figures of five points, one at the
// origin (F 4.2e-16 above b: the one triangle of a's star has F on its far
// edge) and one at national-grid coordinates (F one step left of b: the walk
// crosses one edge into the triangle with apex F). From every start the walk
// reports F with status 4; without `through` it stops as before (status 4).
// The segment forcing then makes a-b the two edges a-F and F-b.
TEST(CrossedTris, WalkMeetingAVertexAtTheEndsPlaceStopsThereForAStructuralSegment) {
  // The figures' triangles (clockwise), in the figures' order.
  const std::vector<std::vector<std::array<i32, 3>>> tris = {{{1, 4, 5}, {2, 5, 3}, {1, 5, 2}},
                                                             {{4, 3, 2}, {1, 3, 5}, {3, 4, 5}}};
  const std::vector<support::EndStepFigure> figures = support::end_step_figures();
  ASSERT_EQ(figures.size(), tris.size());
  for (size_t i = 0; i < figures.size(); ++i) {
    const support::EndStepFigure& fig = figures[i];
    SCOPED_TRACE(fig.pts[0].first);
    Tin g;
    for (const auto& [x, y] : fig.pts) g.add_point(x, y);
    for (const auto& [p, q, r] : tris[i]) g.add_tri(p, q, r);
    g.nb = support::map_neighbours(g.t, g.nt);
    ASSERT_TRUE(support::valid_tin(g));
    ASSERT_TRUE(has_edge(g, fig.f, fig.b));
    ASSERT_FALSE(has_edge(g, fig.a, fig.b));
    ASSERT_LT(std::hypot(g.x(fig.f) - g.x(fig.b), g.y(fig.f) - g.y(fig.b)), 1e-9);
    for (i32 t = 0; t <= g.nt; ++t) {
      const bool holds = t == 0 || g.T(1, t) == fig.a || g.T(2, t) == fig.a || g.T(3, t) == fig.a;
      if (!holds) continue;
      const ThroughWalks r = through_walks(g, fig.a, fig.b, t);
      EXPECT_EQ(r.through_hinted, fig.f) << t;
      EXPECT_EQ(r.hinted.status, 4) << t;
      EXPECT_EQ(r.through_known, fig.f) << t;
      EXPECT_EQ(r.known.status, 4) << t;
      EXPECT_EQ(crossed(g, fig.a, fig.b, t).status, 4) << t;
    }
    Tin h = g;
    EXPECT_EQ(insert_struct_segment(h, fig.a, fig.b), 0);
    EXPECT_TRUE(support::valid_tin(h));
    EXPECT_TRUE(has_edge(h, fig.a, fig.f));
    EXPECT_TRUE(has_edge(h, fig.f, fig.b));
  }
}

TEST(StructSegment, PointStandingInForALineVertexMarksNoCrossingOfTheNextSegment) {
  // The line 4-7-5 at the origin; 6 lies 8.9e-16 left of 7 and 3.6e-15
  // above it, so the walk of 4-7 meets 6 (joined to 7) instead of 7 and the
  // segment ends through it. The edge 1-6 runs from (0, 20) into 7's place:
  // 7-5 leaves 7 across it, but crosses no structural line (4-7 meets it at
  // 7 only), so in crossing mode 1 nothing is recorded and 7-5 is forced.
  Tin g;
  for (const auto& [x, y] : std::vector<std::pair<f64, f64>>{{0, 20},
                                                             {8.1293153472440025, 20},
                                                             {10, 27.79055261501421},
                                                             {10, 30},
                                                             {-20, 10},
                                                             {2.4999999999999991, 25},
                                                             {2.5, 24.999999999999996}})
    g.add_point(x, y);
  for (const auto& [p, q, r] : std::vector<std::array<i32, 3>>{
           {3, 2, 7}, {3, 7, 6}, {3, 6, 4}, {2, 1, 7}, {7, 1, 6}, {6, 1, 5}})
    g.add_tri(p, q, r);
  g.nb = support::map_neighbours(g.t, g.nt);
  ASSERT_TRUE(support::valid_tin(g));
  ASSERT_LT(std::hypot(g.x(6) - g.x(7), g.y(6) - g.y(7)), 1e-14);
  ASSERT_FALSE(has_edge(g, 7, 5));
  for (const i32 xmode : {0, 1}) {
    SCOPED_TRACE(xmode);
    Tin h = g;
    Work w;
    V sl = {4, 7, 5}, rec(60, 0);
    std::vector<f64> xp(20, 0.0);
    i32 nrec = 0, nxp = 0;
    for (const i32 i : {1, 2}) {
      i32 status = -1;
      TIN_INSERT_STRUCT_SEGMENT(h.t.data(), h.nb.data(), h.nt, h.pt.data(), Tin::LD, Tin::IX,
                                Tin::IY, h.fl.data(), sl.data(), i, i + 1, 2, xmode, w.e.data(),
                                w.tl.data(), kCap, w.wt.data(), w.wnb.data(), w.r2.data(),
                                rec.data(), nrec, 10, xp.data(), nxp, 10, 0.001, status);
      EXPECT_EQ(status, 0) << i;
    }
    EXPECT_EQ(nrec, 0);
    EXPECT_EQ(nxp, 0);
    EXPECT_TRUE(support::valid_tin(h));
    EXPECT_TRUE(has_edge(h, 4, 6));
    EXPECT_TRUE(has_edge(h, 6, 7));
    EXPECT_TRUE(has_edge(h, 7, 5));
    for (const i32 v : {4, 7, 5}) EXPECT_EQ(h.fl[v - 1], 2) << v;
  }
}

namespace {

// The number of triangles of g holding each vertex, by a look at every
// triangle.
V triangles_holding(const Tin& g) {
  V c(g.npoints(), 0);
  for (i32 t = 1; t <= g.nt; ++t)
    for (i32 k = 1; k <= 3; ++k)
      if (g.T(k, t) >= 1 && g.T(k, t) <= g.npoints()) ++c[g.T(k, t) - 1];
  return c;
}

}  // namespace

// The structural forcing keeps, for each vertex, the number of triangles
// holding it, and the crossing walk takes it for the fan counts of the ends
// of each crossed edge. Here segments are forced both ways, the walk from a
// known triangle with its fan counts and the refill as it is, then with the
// counts kept: every walk and every table must agree, and after each
// segment every count must be the number of triangles holding the vertex,
// counted anew. The cases: a cavity that encloses a triangle it does not
// cross (taken in and written over), one the refill gives up and the swaps
// force, a wheel whose centre has 200 and 600 triangles (the counts send
// the walk to its fan search, status 3 where that runs full), and random
// segments across jittered grids (single flips and long cavities), at the
// origin and at national-grid coordinates.
TEST(CrossedTris, CountedWalkAndRefillAgreeAndKeepEveryVertexCount) {
  struct Case {
    const char* name;
    Tin g;
    std::vector<std::pair<i32, i32>> segs;
  };
  std::vector<Case> cases;
  cases.push_back({"enclosing", enclosing_cavity(), {{1, 2}}});
  cases.push_back({"sliver", sliver_star(), {{1, 2}}});
  for (const i32 m : {200, 600}) {
    Tin g;
    const i32 centre = g.add_point(0, 0);
    for (i32 i = 0; i < m; ++i) {
      const f64 th = 2.0 * M_PI * i / m;
      g.add_point(100.0 * std::cos(th), 100.0 * std::sin(th));
    }
    auto rim = [&](i32 i) { return centre + 1 + (i % m); };
    for (i32 i = 0; i < m; ++i) g.add_tri(centre, rim(i + 1), rim(i));
    g.nb = support::map_neighbours(g.t, g.nt);
    cases.push_back({m == 200 ? "wheel 200" : "wheel 600", g, {{rim(0), rim(m / 2 - 3)}}});
  }
  const i32 nx = 14;
  for (const f64 shift : {0.0, 1.0}) {
    for (unsigned seed = 1; seed <= 6; ++seed) {
      Tin g = jittered(nx, nx, seed);
      for (i32 v = 1; v <= g.npoints(); ++v) {
        g.x(v) += shift * 5e5;
        g.y(v) += shift * 5e6;
      }
      std::mt19937 rng(seed * 31 + 7);
      std::uniform_int_distribution<i32> u(0, nx);
      std::vector<std::pair<i32, i32>> segs;
      for (i32 i = 0; i < 40; ++i)
        segs.push_back({node(nx, u(rng), u(rng)), node(nx, u(rng), u(rng))});
      cases.push_back({shift == 0.0 ? "grid" : "grid moved", g, segs});
    }
  }
  i32 refilled = 0, flipped = 0, full = 0;
  for (Case& c : cases) {
    Tin plain = c.g, counted = c.g;
    V count = triangles_holding(counted);
    const detail::VertexCounts counts{count.data(), counted.npoints()};
    for (const auto& [a, b] : c.segs) {
      if (a == b) continue;
      // A triangle holding a, the same for both.
      i32 known = 0;
      for (i32 t = 1; t <= plain.nt && known == 0; ++t)
        for (i32 k = 1; k <= 3; ++k)
          if (plain.T(k, t) == a) known = t;
      Walk wp, wc;
      i32 through_p = -1, through_c = -1;
      bool end_p = false, end_c = false;
      TIN_CROSSED_TRIS_KNOWN(plain.t.data(), plain.nb.data(), plain.nt, a, b, plain.pt.data(),
                             Tin::LD, Tin::IX, Tin::IY, wp.e.data(), wp.nE, wp.tl.data(), wp.nT,
                             kCap, wp.status, wp.hint, known, &through_p, &end_p);
      detail::crossed_tris_counted(counted.t.data(), counted.nb.data(), counted.nt, a, b,
                                   counted.pt.data(), Tin::LD, Tin::IX, Tin::IY, wc.e.data(), wc.nE,
                                   wc.tl.data(), wc.nT, kCap, wc.status, wc.hint, known, counts,
                                   &through_c, &end_c);
      ASSERT_EQ(wc.status, wp.status) << c.name << " " << a << "-" << b;
      EXPECT_EQ(wc.nE, wp.nE) << c.name;
      EXPECT_EQ(wc.nT, wp.nT) << c.name;
      EXPECT_EQ(wc.e, wp.e) << c.name;
      EXPECT_EQ(wc.tl, wp.tl) << c.name;
      EXPECT_EQ(wc.hint, wp.hint) << c.name;
      EXPECT_EQ(through_c, through_p) << c.name;
      EXPECT_EQ(end_c, end_p) << c.name;
      if (wp.status == 3) ++full;
      if (wp.status != 0 || wp.nE == 0 || through_p != 0) continue;
      Work w1, w2;
      i32 n1 = wp.nT, n2 = wc.nT, s1 = -1, s2 = -1;
      TIN_INSERT_BREAKLINE(plain.t.data(), plain.nb.data(), a, b, plain.pt.data(), Tin::LD, Tin::IX,
                           Tin::IY, wp.tl.data(), n1, w1.wt.data(), w1.wnb.data(), wp.e.data(),
                           w1.r2.data(), s1);
      detail::insert_breakline_counted(counted.t.data(), counted.nb.data(), a, b, counted.pt.data(),
                                       Tin::LD, Tin::IX, Tin::IY, wc.tl.data(), n2, w2.wt.data(),
                                       w2.wnb.data(), wc.e.data(), w2.r2.data(), s2, counts);
      EXPECT_EQ(s2, s1) << c.name;
      ASSERT_EQ(counted.t, plain.t) << c.name << " " << a << "-" << b;
      ASSERT_EQ(counted.nb, plain.nb) << c.name;
      ASSERT_EQ(count, triangles_holding(counted)) << c.name << " " << a << "-" << b;
      if (s1 == 0) ++(wp.nT == 2 ? flipped : refilled);
    }
  }
  EXPECT_GT(refilled, 50);
  EXPECT_GT(flipped, 10);
  EXPECT_EQ(full, 1);  // the wheel of 600
}

// A structural segment a-b whose start has a vertex F a few rounding steps
// beside it, joined to a by an edge: the only way out of a's star is an edge
// that touches the line at F, which rounding puts behind a, so the walk from
// a cannot go on. F lies within 0.00001 of the segment at its start, and the
// segment starts there: a-F is its first piece and F-b the rest. Two
// figures: at the origin (F 4.0e-15 from a, F-b already an edge) and at
// national-grid coordinates (F one step of 9.3e-10 above a, F-b crossing
// the edge 4-3). From every start the walk
// reports F with status 4, standing in for a; the forcing makes a-F and F-b
// edges and marks a and b but not F.
TEST(CrossedTris, WalkWhoseStartsStarLeavesOnlyBesideAVertexAtItsPlaceStartsThere) {
  const std::vector<StandInFigure> figures = {{{{20.365568874069044, 33.234028612739394},
                                                {15.05392743650776, 24.1114214817426},
                                                {24.577738100565146, 33.899763503802646},
                                                {15.053927436507758, 24.111421481742603}},
                                               {{4, 1, 2}, {3, 2, 1}},
                                               4,
                                               3,
                                               2},
                                              {{{500020.46233431116, 5000098.4960614294},
                                                {500020.46233431116, 5000098.4960614285},
                                                {500076.12955692882, 5000044.819341274},
                                                {500031.93218645023, 5000097.0651776455},
                                                {500079.45658476528, 5000053.4292938216}},
                                               {{4, 5, 3}, {3, 2, 1}, {1, 4, 3}},
                                               2,
                                               5,
                                               1}};
  for (const StandInFigure& fig : figures) {
    SCOPED_TRACE(fig.pts[0].first);
    Tin g = figure_tin(fig.pts, fig.tris);
    ASSERT_TRUE(support::valid_tin(g));
    ASSERT_TRUE(has_edge(g, fig.a, fig.f));
    ASSERT_FALSE(has_edge(g, fig.a, fig.b));
    ASSERT_LT(std::hypot(g.x(fig.f) - g.x(fig.a), g.y(fig.f) - g.y(fig.a)), 1e-9);
    for (i32 t = 0; t <= g.nt; ++t) {
      const bool holds = t == 0 || g.T(1, t) == fig.a || g.T(2, t) == fig.a || g.T(3, t) == fig.a;
      if (!holds) continue;
      Walk w;
      i32 through = -1;
      bool stand_in = false;
      w.hint = t;
      TIN_CROSSED_TRIS(g.t.data(), g.nb.data(), g.nt, fig.a, fig.b, g.pt.data(), Tin::LD, Tin::IX,
                       Tin::IY, w.e.data(), w.nE, w.tl.data(), w.nT, kCap, w.status, w.hint,
                       &through, &stand_in);
      EXPECT_EQ(through, fig.f) << t;
      EXPECT_TRUE(stand_in) << t;
      EXPECT_EQ(w.status, 4) << t;
      Walk k;
      through = -1;
      stand_in = false;
      TIN_CROSSED_TRIS_KNOWN(g.t.data(), g.nb.data(), g.nt, fig.a, fig.b, g.pt.data(), Tin::LD,
                             Tin::IX, Tin::IY, k.e.data(), k.nE, k.tl.data(), k.nT, kCap, k.status,
                             k.hint, t, &through, &stand_in);
      EXPECT_EQ(through, fig.f) << t;
      EXPECT_TRUE(stand_in) << t;
      EXPECT_EQ(k.status, 4) << t;
      EXPECT_EQ(crossed(g, fig.a, fig.b, t).status, 4) << t;
    }
    Tin h = g;
    EXPECT_EQ(insert_struct_segment(h, fig.a, fig.b), 0);
    EXPECT_TRUE(support::valid_tin(h));
    EXPECT_TRUE(has_edge(h, fig.a, fig.f));
    EXPECT_TRUE(has_edge(h, fig.f, fig.b));
    EXPECT_EQ(h.fl[fig.a - 1], 2);
    EXPECT_EQ(h.fl[fig.b - 1], 2);
    EXPECT_EQ(h.fl[fig.f - 1], 0);
  }
}

// A structural segment a-b from a hull vertex a whose neighbour F on the
// hull lies beside a: the segment runs just outside the hull past F (F
// 1.0e-8 left of it, at the origin and moved to national-grid
// coordinates), so its walk reaches b across the edge
// opposite a without crossing it, and a-b crosses no edge exactly. F lies
// within 0.00001 of the segment at its start: the segment starts there, and
// a-F and F-b (both hull edges) make it. F is not marked.
TEST(StructSegment, SegmentRunningJustOutsideTheHullPastAVertexBesideItsStartStartsThere) {
  const std::vector<StandInFigure> figures = {{{{6.9352872114681192, 41.122886559659882},
                                                {55.783562747744334, 1.3996839229861324},
                                                {13.706284490297961, 56.362808103928685},
                                                {6.9352872052054941, 41.122886551863523}},
                                               {{3, 1, 4}, {3, 2, 1}},
                                               4,
                                               2,
                                               1},
                                              {{{500006.93528721144, 5000041.12288656},
                                                {500055.78356274776, 5000001.3996839225},
                                                {500013.7062844903, 5000056.362808104},
                                                {500006.9352872052, 5000041.122886552}},
                                               {{3, 1, 4}, {3, 2, 1}},
                                               4,
                                               2,
                                               1}};
  for (const StandInFigure& fig : figures) {
    SCOPED_TRACE(fig.pts[0].first);
    Tin g = figure_tin(fig.pts, fig.tris);
    ASSERT_TRUE(support::valid_tin(g));
    ASSERT_TRUE(has_edge(g, fig.a, fig.f));
    ASSERT_TRUE(has_edge(g, fig.f, fig.b));
    ASSERT_FALSE(has_edge(g, fig.a, fig.b));
    ASSERT_LT(std::hypot(g.x(fig.f) - g.x(fig.a), g.y(fig.f) - g.y(fig.a)), 1e-7);
    const Walk w = crossed(g, fig.a, fig.b);
    EXPECT_EQ(w.status, 0);
    EXPECT_EQ(w.nE, 0);
    EXPECT_EQ(w.nT, 1);
    Tin h = g;
    EXPECT_EQ(insert_struct_segment(h, fig.a, fig.b), 0);
    EXPECT_EQ(h.t, g.t);
    EXPECT_EQ(h.fl[fig.a - 1], 2);
    EXPECT_EQ(h.fl[fig.b - 1], 2);
    EXPECT_EQ(h.fl[fig.f - 1], 0);
  }
}

// A structural segment a-b whose start a has a vertex F a few rounding steps
// beside it (1.4e-14 to the right at the origin, one step of 5.8e-11 to
// the left at national-grid coordinates): the star triangle (F, a, D) is a
// sliver, and a lies within rounding of its far edge D-F, so that edge
// passes the straddle test although a and b lie strictly on one side of it.
// The segment leaves the star across another edge, which it crosses
// exactly, into the triangle with apex b. The plain walk goes off across
// the sliver's edge and is cut short (status 4, a cut vertex), and the
// segment is lost that way; the walk with the grazing edge passed over takes
// the true edge (one crossed edge, two triangles), and the forcing, which
// asks for it once the segment is lost, makes a-b by one flip.
TEST(CrossedTris, SliverEdgeBesideTheStartIsNotWhereAStructuralWalkLeaves) {
  struct Figure {
    std::vector<std::pair<f64, f64>> pts;
    std::vector<std::array<i32, 3>> tris;
    i32 a, b, f, p, q;  // p-q: the edge a-b crosses
  };
  const std::vector<Figure> figures = {
      {{{75.758016823073618, 6.15317870039277},
        {73.629426108902777, 8.7858826587913867},
        {92.685103451657881, 15.509697153130316},
        {86.115623488888588, 20.018660238870943},
        {92.685103451657866, 15.509697153130316}},
       {{3, 1, 5}, {3, 5, 4}, {1, 2, 4}, {5, 1, 4}},
       5,
       2,
       3,
       1,
       4},
      {{{500062.9442053517, 5000002.8542267047},
        {500004.37349539809, 5000000.7619443666},
        {500004.80652921268, 5000064.3702626303},
        {500091.50629405805, 5000001.1455686232},
        {500046.35824220837, 5000016.0632629916},
        {500062.94420535164, 5000002.8542267047}},
       {{6, 1, 4}, {6, 5, 1}, {2, 6, 4}, {4, 1, 5}, {3, 5, 2}, {5, 6, 2}, {4, 5, 3}},
       1,
       3,
       6,
       5,
       4}};
  for (const Figure& fig : figures) {
    SCOPED_TRACE(fig.pts[0].first);
    Tin g = figure_tin(fig.pts, fig.tris);
    ASSERT_TRUE(support::valid_tin(g));
    ASSERT_TRUE(has_edge(g, fig.a, fig.f));
    ASSERT_FALSE(has_edge(g, fig.a, fig.b));
    ASSERT_LT(std::hypot(g.x(fig.f) - g.x(fig.a), g.y(fig.f) - g.y(fig.a)), 1e-10);
    bool cut_short = false;
    for (i32 t = 0; t <= g.nt; ++t) {
      const bool holds = t == 0 || g.T(1, t) == fig.a || g.T(2, t) == fig.a || g.T(3, t) == fig.a;
      if (!holds) continue;
      // The plain walk goes off where the sliver comes first in the star.
      const ThroughWalks plain = through_walks(g, fig.a, fig.b, t);
      for (const i32 through : {plain.through_hinted, plain.through_known})
        cut_short |= through > 0;
      const ThroughWalks r = through_walks(g, fig.a, fig.b, t, true);
      for (const Walk* w : {&r.hinted, &r.known}) {
        EXPECT_EQ(w->status, 0) << t;
        ASSERT_EQ(w->nE, 1) << t;
        EXPECT_EQ(std::min(w->e[0], w->e[1]), std::min(fig.p, fig.q)) << t;
        EXPECT_EQ(std::max(w->e[0], w->e[1]), std::max(fig.p, fig.q)) << t;
        EXPECT_EQ(w->nT, 2) << t;
      }
      EXPECT_EQ(r.through_hinted, 0) << t;
      EXPECT_EQ(r.through_known, 0) << t;
    }
    EXPECT_TRUE(cut_short);
    Tin h = g;
    EXPECT_EQ(insert_struct_segment(h, fig.a, fig.b), 0);
    EXPECT_TRUE(support::valid_tin(h));
    EXPECT_TRUE(has_edge(h, fig.a, fig.b));
    EXPECT_FALSE(has_edge(h, fig.p, fig.q));
  }
}

// The swaps of one exact forcing, each told to the watch: the triangles,
// the new diagonal g-h and the diagonal X-Y it replaced.
struct SwapLog final : detail::ExactSwapWatch {
  std::vector<std::array<i32, 6>> swaps;
  void before(i32, i32) override {}
  void after(i32 t1, i32, i32 t2, i32, i32 X, i32 Y, i32 g, i32 h) override {
    swaps.push_back({t1, t2, g, h, X, Y});
  }
};

struct Swapped {
  bool made = false;
  V t;
  std::vector<std::array<i32, 6>> swaps;
};

// The listed sides e(1..2, 1..ne) of a-q swapped away inside tl(1..nt) of
// a copy of g, through the index of their sides or by scans of the list.
Swapped swap_listed(const Tin& g, i32 a, i32 q, V e, i32 ne, const V& tl, i32 nt, bool by_index) {
  Swapped r;
  r.t = g.t;
  SwapLog log;
  const detail::ExactSigns signs{PointView<const f64>(g.pt.data(), Tin::LD, Tin::IX, Tin::IY),
                                 false};
  r.made = detail::swap_exact_crossings(r.t.data(), g.nt, signs, a, q, e.data(), ne, kCap,
                                        tl.data(), nt, &log, by_index);
  r.swaps = log.swaps;
  return r;
}

// The swap loop of the exact forcings finds the two triangles of a listed
// side through an index of the crossed triangles' sides kept through the
// swaps; the scans of the list it replaces must give the same swaps in the
// same order, the same answer and the same table. The lists are those of
// the exact structural walk (listed, nothing swapped) over: the Delaunay
// TIN of 300 random points, 60 segments; a 24 by 24 lattice at the origin
// and at national-grid coordinates (exact there: integers), whose rows and
// diagonals stop at the next vertex (exactly on them) and whose steep
// segments cross up to some 40 sides. For the lattice lists also: a
// triangle held twice, a copy of the middle one listed first (the index is
// not built: the scans answer, finding the copy first), and a
// triangle put first on the list holding a side g -> h that a swap makes
// and a later swap takes away again (the index is given up at that swap:
// from there on the scans find that triangle first, as the plain loop
// does).
TEST(StructSegment, ExactSwapsByTheirIndexAgreeWithTheListScans) {
  struct Figure {
    std::string what;
    Tin g;
    std::vector<std::pair<i32, i32>> segments;
  };
  std::vector<Figure> figures;
  {
    std::mt19937 gen(71);
    std::uniform_real_distribution<f64> u(0.0, 100.0);
    std::vector<std::pair<f64, f64>> xy;
    for (i32 i = 0; i < 300; ++i) xy.push_back({u(gen), u(gen)});
    Figure f{"random", delaunay_of(xy), {}};
    std::uniform_int_distribution<i32> pick(1, 300);
    for (i32 i = 0; i < 60; ++i) f.segments.push_back({pick(gen), pick(gen)});
    figures.push_back(f);
  }
  constexpr i32 kSide = 24;
  const auto at = [](i32 i, i32 j) { return j * kSide + i + 1; };
  for (const f64 o : {0.0, 1.0}) {
    std::vector<std::pair<f64, f64>> xy;
    for (i32 j = 0; j < kSide; ++j)
      for (i32 i = 0; i < kSide; ++i) xy.push_back({o * 5e5 + i, o * 5e6 + j});
    Figure f{o == 0.0 ? "lattice" : "lattice, national grid", delaunay_of(xy), {}};
    f.segments = {{at(0, 0), at(23, 7)},  {at(3, 22), at(20, 1)}, {at(1, 0), at(22, 23)},
                  {at(0, 0), at(7, 23)},  {at(23, 0), at(0, 19)}, {at(0, 5), at(23, 11)},
                  {at(0, 0), at(23, 23)}, {at(0, 11), at(23, 11)}};
    figures.push_back(f);
  }
  i32 lists = 0, made = 0, swaps = 0, listed_twice = 0, given_up = 0;
  for (const Figure& f : figures)
    for (const auto& [a, b] : f.segments) {
      SCOPED_TRACE(f.what + ": " + std::to_string(a) + "-" + std::to_string(b));
      Tin g = f.g;
      V e(2 * kCap, 0), tl(kCap, 0);
      i32 q = 0, nT = 0, nE = 0;
      if (!detail::force_struct_exact(g.t.data(), g.nb.data(), g.nt, g.pt.data(), Tin::LD, Tin::IX,
                                      Tin::IY, a, b, 0, e.data(), tl.data(), kCap, q, nT, nullptr,
                                      &nE) ||
          nE == 0)
        continue;
      ++lists;
      // The list with triangle (u, v, w), added as a new row, put first
      // (none: the list as it is); both loops on it, the plain one's swaps.
      const auto agree = [&](i32 u, i32 v, i32 w) {
        Tin h = g;
        V list(tl.begin(), tl.begin() + nT);
        if (u != 0) {
          h.add_tri(u, v, w);
          list.insert(list.begin(), h.nt);
        }
        const i32 n = static_cast<i32>(list.size());
        const Swapped plain = swap_listed(h, a, q, e, nE, list, n, false);
        const Swapped fast = swap_listed(h, a, q, e, nE, list, n, true);
        EXPECT_EQ(fast.made, plain.made) << u;
        EXPECT_EQ(fast.t, plain.t) << u;
        EXPECT_EQ(fast.swaps, plain.swaps) << u;
        return plain;
      };
      const Swapped plain = agree(0, 0, 0);
      made += plain.made ? 1 : 0;
      swaps += static_cast<i32>(plain.swaps.size());
      if (f.what == "random") continue;
      // A triangle held twice: a copy of the middle one of the list (two
      // of its sides crossed).
      const i32 mid = tl[nT / 2];
      agree(g.T(1, mid), g.T(2, mid), g.T(3, mid));
      ++listed_twice;
      // A diagonal g-h made and later swapped away again, held beforehand
      // by a triangle (g, h, z), z a vertex outside the listed triangles.
      std::array<i32, 6> redo{};
      for (size_t i = 0; i < plain.swaps.size() && redo[0] == 0; ++i)
        for (size_t j = i + 1; j < plain.swaps.size(); ++j) {
          const auto& s = plain.swaps[i];
          const auto& l = plain.swaps[j];
          if (std::min(s[2], s[3]) == std::min(l[4], l[5]) &&
              std::max(s[2], s[3]) == std::max(l[4], l[5])) {
            redo = s;
            break;
          }
        }
      if (redo[0] == 0) continue;
      std::set<i32> region;
      for (i32 i = 0; i < nT; ++i)
        for (i32 k = 1; k <= 3; ++k) region.insert(g.T(k, tl[i]));
      i32 z = 1;
      while (region.count(z) != 0) ++z;
      agree(redo[2], redo[3], z);
      ++given_up;
    }
  // Not an empty agreement: long lists, most forced, many swaps, and
  // both ways off the index reached.
  EXPECT_GT(lists, 40);
  EXPECT_GT(made, 30);
  EXPECT_GT(swaps, 400);
  EXPECT_GT(listed_twice, 10);
  EXPECT_GT(given_up, 4);
}

// The forcing of a structural segment by exact signs, for cavities the
// refill and its swaps give up: a (9.72, 11.41) to b (10.17, 84.68) across
// the Delaunay TIN of five points, one of them, F, one rounding step right
// of b (x + 2^-49): F is an end of an edge the segment crosses, within
// rounding of its line beyond b, and the refill takes it for a point on the
// segment. By exact signs F lies to the right of a-b, so a-b is forced with
// F beside it: every triangle exactly clockwise, the links those of edge
// matching, the triangle count kept and the counts of triangles holding
// each vertex kept. A vertex exactly on the segment (m, the midpoint of
// a-z, z a point of the TIN) cuts it: the forcing ends there. A segment
// leaving the TIN (the outline dented between its ends) is refused with the
// tables as they were.
TEST(StructSegment, SegmentWhoseCavityTheRefillGivesUpIsForcedByExactSigns) {
  const f64 bx = 10.173786030611238, by = 84.683557154901834;
  Tin g = delaunay_of({{9.7161967285630233, 11.405894003754222},
                       {41.628762289453803, 84.212780982108384},
                       {bx, by},
                       {13.913453604546133, 80.392473516400045},
                       {support::stepped(bx, 1), by}});
  ASSERT_TRUE(support::valid_tin(g));
  ASSERT_FALSE(has_edge(g, 2, 3));
  const Walk w = crossed(g, 2, 3);
  ASSERT_EQ(w.status, 0);
  ASSERT_GE(w.nE, 1);
  {
    Tin h = g;
    EXPECT_NE(insert_breakline(h, 2, 3, V(w.tl.begin(), w.tl.begin() + w.nT), false), 0);
  }
  V count = triangles_holding(g);
  const detail::VertexCounts counts{count.data(), g.npoints()};
  Work wk;
  i32 q = -1, nT = -1;
  ASSERT_TRUE(detail::force_struct_exact(g.t.data(), g.nb.data(), g.nt, g.pt.data(), Tin::LD,
                                         Tin::IX, Tin::IY, 2, 3, 0, wk.e.data(), wk.tl.data(), kCap,
                                         q, nT, &counts));
  EXPECT_EQ(q, 3);
  EXPECT_GE(nT, 2);
  EXPECT_TRUE(has_edge(g, 2, 3));
  EXPECT_EQ(g.nt, 4);
  EXPECT_TRUE(links_sound(g));
  for (i32 t = 1; t <= g.nt; ++t)
    EXPECT_EQ(detail::area2_exact_sign(g.x(g.T(1, t)), g.y(g.T(1, t)), g.x(g.T(2, t)),
                                       g.y(g.T(2, t)), g.x(g.T(3, t)), g.y(g.T(3, t))),
              -1)
        << t;
  EXPECT_EQ(count, triangles_holding(g));
  // Through the segment forcing: the refill fails, the exact forcing makes
  // a-b.
  Tin h = delaunay_of({{9.7161967285630233, 11.405894003754222},
                       {41.628762289453803, 84.212780982108384},
                       {bx, by},
                       {13.913453604546133, 80.392473516400045},
                       {support::stepped(bx, 1), by}});
  EXPECT_EQ(insert_struct_segment(h, 2, 3), 0);
  EXPECT_TRUE(has_edge(h, 2, 3));
  EXPECT_TRUE(links_sound(h));

  // A vertex exactly on the segment: a (0, 0) - z (8, 8) through m (4, 4)
  // among points beside it; the forcing ends at m with a-m an edge.
  for (const auto& [ox, oy] : std::vector<std::pair<f64, f64>>{{0, 0}, {5e5, 5e6}}) {
    SCOPED_TRACE(ox);
    Tin c = delaunay_of({{ox + 0, oy + 0},
                         {ox + 8, oy + 8},
                         {ox + 4, oy + 4},
                         {ox + 1, oy + 6},
                         {ox + 6, oy + 1},
                         {ox + 3, oy + 7},
                         {ox + 7, oy + 3}});
    Tin d = c;
    i32 cq = -1, cn = -1;
    ASSERT_TRUE(detail::force_struct_exact(d.t.data(), d.nb.data(), d.nt, d.pt.data(), Tin::LD,
                                           Tin::IX, Tin::IY, 1, 2, 0, wk.e.data(), wk.tl.data(),
                                           kCap, cq, cn, nullptr));
    EXPECT_EQ(cq, 3);
    EXPECT_TRUE(has_edge(d, 1, 3));
    EXPECT_TRUE(links_sound(d));
  }

  // A segment leaving the TIN: a square ring (0, 0), (10, 0), (10, 10),
  // (0, 10) with a point (5, 8) and the triangles of the ring dented at it:
  // (0, 10)-(10, 10) runs outside between its ends.
  for (const auto& [ox, oy] : std::vector<std::pair<f64, f64>>{{0, 0}, {5e5, 5e6}}) {
    SCOPED_TRACE(ox);
    Tin r =
        figure_tin({{ox, oy}, {ox + 10, oy}, {ox + 10, oy + 10}, {ox, oy + 10}, {ox + 5, oy + 8}},
                   {{1, 4, 5}, {1, 5, 2}, {2, 5, 3}});
    ASSERT_TRUE(support::valid_tin(r));
    const Tin before = r;
    i32 rq = -1, rn = -1;
    EXPECT_FALSE(detail::force_struct_exact(r.t.data(), r.nb.data(), r.nt, r.pt.data(), Tin::LD,
                                            Tin::IX, Tin::IY, 4, 3, 0, wk.e.data(), wk.tl.data(),
                                            kCap, rq, rn, nullptr));
    EXPECT_EQ(r.t, before.t);
    EXPECT_EQ(r.nb, before.nb);
  }
}

}  // namespace tarvik::test_tin_construct_force_edges
