// Point in polygon and the ring, polyline and triangle routines on it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <limits>
#include <memory>
#include <random>
#include <utility>
#include <vector>

#include "planar/geometry/pip.hpp"
#include "planar/planar.hpp"
#include "support/lattice_lists.hpp"
#include "support/tables.hpp"
#include "support/tin.hpp"
#include "support/wavy_rings.hpp"

namespace tarvik::test_planar_geometry_pip {

using support::corners;
using Points = support::PlanePoints;

namespace {

// The ring through the points 1..4 of corners().
const std::vector<i32> kSquareRing = {1, 2, 3, 4, 1};

i32 in_ring(const std::vector<i32>& ring, const Points& pt, f64 x, f64 y, f64 tol = 0.0) {
  return PIP_RING(ring.data(), 1, static_cast<i32>(ring.size()), pt.p(), 2, 1, 2, x, y, tol);
}

// Deleting the triangles outside a ring relinked through the links gives the
// tables of the scan, also on tables with a link that does not name back.
TEST(DropTrisOutsideLinked, AgreesWithTheScan) {
  std::mt19937 gen(21);
  // A 40 x 40 lattice of side 2.5 with diagonals at random, linked; then
  // points n + 1..n + 8: an octagon about (50, 50), clockwise.
  std::bernoulli_distribution coin(0.5);
  std::vector<bool> falling(40 * 40);
  for (size_t i = 0; i < falling.size(); ++i) falling[i] = coin(gen);
  support::Tin g = support::grid(40, 40, 2.5, falling);
  g.link();
  const i32 n = g.npoints();
  for (i32 k = 0; k < 8; ++k) {
    const f64 a = -2.0 * 3.141592653589793 * (k + 0.5) / 8.0;
    g.add_point(50 + 35 * std::cos(a), 50 + 35 * std::sin(a));
  }
  const std::vector<f64>& pt = g.pt;
  const std::vector<i32>& t = g.t;
  const std::vector<i32>& nb = g.nb;
  const i32 nt = g.nt;
  ASSERT_GT(nt, n);
  std::vector<i32> ring;
  for (i32 k = 1; k <= 8; ++k) ring.push_back(n + k);
  ring.push_back(n + 1);
  for (bool broken : {false, true}) {
    std::vector<i32> ta = t, na = nb;
    if (broken) na[3 * 10] = 17;  // triangle 11 names 17 across edge 1, which does not name it
    std::vector<i32> tb = ta, nbb = na;
    i32 nta = nt, ntb = nt;
    PIP_DROP_TRIS_OUTSIDE_plain(pt.data(), 3, 1, 2, ta.data(), na.data(), nta, ring.data(), 9);
    PIP_DROP_TRIS_OUTSIDE(pt.data(), 3, 1, 2, tb.data(), nbb.data(), ntb, ring.data(), 9);
    EXPECT_LT(nta, nt / 2);
    EXPECT_EQ(ntb, nta) << broken;
    EXPECT_EQ(tb, ta) << broken;
    EXPECT_EQ(nbb, na) << broken;
    if (broken) continue;
    // Without the check, for a caller that knows its links named back.
    std::vector<i32> tc = t, nc = nb;
    i32 ntc = nt;
    PIP_DROP_TRIS_OUTSIDE_NAMED_BACK(pt.data(), 3, 1, 2, tc.data(), nc.data(), ntc, ring.data(), 9);
    EXPECT_EQ(ntc, nta);
    EXPECT_EQ(tc, ta);
    EXPECT_EQ(nc, na);
  }
}

// The check that every link is named back reads only the entries naming
// higher triangles; it must answer as a look at every named triangle does.
TEST(LinksNamedBack, AgreesWithALookAtEveryNamedTriangle) {
  std::mt19937 gen(46);
  // A linked 12 x 12 lattice with its triangles in a random order, so that
  // links name higher and lower triangles alike.
  support::Tin g = support::grid(12, 12, 1.0);
  const i32 nt = g.nt;
  std::vector<i32> order(nt);
  for (i32 j = 0; j < nt; ++j) order[j] = j + 1;
  std::shuffle(order.begin(), order.end(), gen);
  const std::vector<i32> t0 = g.t;
  for (i32 j = 1; j <= nt; ++j)
    for (i32 k = 1; k <= 3; ++k) g.T(k, j) = t0[3 * (order[j - 1] - 1) + (k - 1)];
  g.link();
  const std::vector<i32> linked = g.nb;
  auto nbr = [](std::vector<i32>& nb, i32 k, i32 j) -> i32& { return nb[3 * (j - 1) + (k - 1)]; };
  auto slot_naming = [&](std::vector<i32>& nb, i32 u, i32 j) {
    for (i32 k = 1; k <= 3; ++k)
      if (nbr(nb, k, u) == j) return k;
    return 0;
  };
  // Inner triangles j, one whose first neighbour is higher, one lower.
  i32 jh = 0, jl = 0;
  for (i32 j = 1; j <= nt; ++j) {
    const i32* e = &linked[3 * (j - 1)];
    if (e[0] == 0 || e[1] == 0 || e[2] == 0) continue;
    if (jh == 0 && e[0] > j) jh = j;
    if (jl == 0 && e[0] < j) jl = j;
  }
  ASSERT_NE(jh, 0);
  ASSERT_NE(jl, 0);
  struct Case {
    const char* what;
    bool back;  // every link named back
    void (*change)(std::vector<i32>& nb, i32 j, i32 u, i32 w, i32 nt);
  };
  // u = the first neighbour of j, w = its second; slot(x, y) the entry of x
  // naming y.
  static auto slot = [](std::vector<i32>& nb, i32 x, i32 y) -> i32& {
    for (i32 k = 0; k < 3; ++k)
      if (nb[3 * (x - 1) + k] == y) return nb[3 * (x - 1) + k];
    return nb[3 * (x - 1)];
  };
  const Case cases[] = {
      {"as linked", true, [](std::vector<i32>&, i32, i32, i32, i32) {}},
      {"j no longer names u", false,
       [](std::vector<i32>& nb, i32 j, i32 u, i32, i32) { slot(nb, j, u) = 0; }},
      {"u no longer names j", false,
       [](std::vector<i32>& nb, i32 j, i32 u, i32, i32) { slot(nb, u, j) = 0; }},
      {"the link cleared both ways", true,
       [](std::vector<i32>& nb, i32 j, i32 u, i32, i32) {
         slot(nb, j, u) = 0;
         slot(nb, u, j) = 0;
       }},
      {"j names w in place of u", false,
       [](std::vector<i32>& nb, i32 j, i32 u, i32 w, i32) { slot(nb, j, u) = w; }},
      {"j's entries turned round", true,
       [](std::vector<i32>& nb, i32 j, i32, i32, i32) {
         std::rotate(nb.begin() + 3 * (j - 1), nb.begin() + 3 * (j - 1) + 1, nb.begin() + 3 * j);
       }},
      {"j names u twice, w cleared both ways", true,
       [](std::vector<i32>& nb, i32 j, i32 u, i32 w, i32) {
         slot(nb, w, j) = 0;
         slot(nb, j, w) = u;
       }},
      {"u names j twice, its freed link cleared both ways", true,
       [](std::vector<i32>& nb, i32 j, i32 u, i32, i32) {
         // u's first entry not naming j, and the triangle it names
         i32 k = 0;
         while (nb[3 * (u - 1) + k] == j) ++k;
         const i32 x = nb[3 * (u - 1) + k];
         if (x != 0) slot(nb, x, u) = 0;
         nb[3 * (u - 1) + k] = j;
       }},
      {"u names j twice, the triangle it no longer names still naming it", false,
       [](std::vector<i32>& nb, i32 j, i32 u, i32, i32) {
         i32 k = 0;
         while (nb[3 * (u - 1) + k] == j) ++k;
         nb[3 * (u - 1) + k] = j;  // the triangle it named still names u
       }},
      {"j names itself, u cleared", true,
       [](std::vector<i32>& nb, i32 j, i32 u, i32, i32) {
         slot(nb, j, u) = j;
         slot(nb, u, j) = 0;
       }},
      {"j names a triangle beyond the table", false,
       [](std::vector<i32>& nb, i32 j, i32 u, i32, i32 n) { slot(nb, j, u) = n + 1; }},
      {"j names triangle -1", false,
       [](std::vector<i32>& nb, i32 j, i32 u, i32, i32) { slot(nb, j, u) = -1; }},
  };
  for (const i32 j : {jh, jl}) {
    for (const Case& c : cases) {
      std::vector<i32> nb = linked;
      const i32 u = nbr(nb, 1, j), w = nbr(nb, 2, j);
      c.change(nb, j, u, w, nt);
      EXPECT_EQ(PIP_LINKS_NAMED_BACK_plain(nb.data(), nt), c.back) << c.what << " " << j;
      EXPECT_EQ(PIP_LINKS_NAMED_BACK(nb.data(), nt), c.back) << c.what << " " << j;
    }
  }
  // Random changes of one to four entries, to values near and far.
  i32 answers[2] = {0, 0};
  std::uniform_int_distribution<i32> tri(1, nt), slot3(1, 3), how(0, 6), count(1, 4);
  for (i32 trial = 0; trial < 4000; ++trial) {
    std::vector<i32> nb = linked;
    for (i32 c = count(gen); c > 0; --c) {
      const i32 j = tri(gen), k = slot3(gen);
      i32& e = nbr(nb, k, j);
      const i32 u = e;
      switch (how(gen)) {
        case 0:
          e = 0;
          break;
        case 1:
          e = tri(gen);
          break;
        case 2:
          e = j;
          break;
        case 3:
          e = u != 0 ? nbr(nb, slot3(gen), u) : 0;
          break;  // a neighbour's neighbour
        case 4:
          e = nbr(nb, slot3(gen), j);
          break;  // a repeat within j
        case 5:   // cleared both ways
          if (u >= 1 && u <= nt) {
            const i32 s = slot_naming(nb, u, j);
            if (s != 0) nbr(nb, s, u) = 0;
          }
          e = 0;
          break;
        default:
          e = trial % 2 == 0 ? nt + 1 : -1;
          break;
      }
    }
    const bool plain = PIP_LINKS_NAMED_BACK_plain(nb.data(), nt);
    ASSERT_EQ(PIP_LINKS_NAMED_BACK(nb.data(), nt), plain) << trial;
    ++answers[plain ? 1 : 0];
  }
  EXPECT_GT(answers[0], 200);
  EXPECT_GT(answers[1], 200);
}

// The marks' index filed only in the bands its tests read, against the
// index filed whole, for one polygon and list (the marks' tolerance):
// the same clear cells (marked while the bands are counted, while the
// edges are filed, and from the whole index afterwards); where they are
// built, the same bands, each band's
// place, and the lists and spans of every band filed, bit for bit, and the
// same answer at every point a mark may ask about (each tested edge's
// midpoint and both ends; a point not finite is asked of the plain test,
// not of the index). Where they are not, the whole index at once. Adds
// the bands left unfiled and the points asked.
void expect_filed_for_marks_as_whole(const std::vector<i32>& polygon, const std::vector<i32>& list,
                                     const Points& pt, i64& unfiled, i64& asked) {
  const i32 np = static_cast<i32>(polygon.size()), count = static_cast<i32>(list.size());
  const f64 tol = 1e-7;
  RingClearance clear, clear_whole;
  RingIndex needed = RingIndexTwins::filed(polygon.data(), np, pt.p(), 2, 1, 2, tol,
                                           RingFiling::kNeeded, &clear, count);
  const RingIndex whole = RingIndexTwins::filed(polygon.data(), np, pt.p(), 2, 1, 2, tol,
                                                RingFiling::kFused, &clear_whole, count);
  ASSERT_TRUE(clear.same_grid(clear_whole));
  {
    const RingClearance from_index(whole, count);
    ASSERT_TRUE(clear.same_grid(from_index));
  }
  const i32 pending = RingIndexTwins::pending_bands(needed);
  if (!clear.ok()) {
    ASSERT_EQ(pending, 0);
    ASSERT_TRUE(RingIndexTwins::same_filing(needed, whole));
    return;
  }
  ASSERT_EQ(pending, whole.bands());
  ASSERT_EQ(needed.bands(), 0);  // nothing to read before the filing
  std::vector<std::uint8_t> kind(static_cast<size_t>(count));
  const i32 ntested = PIP_MARK_KINDS(clear, pt.p(), 2, 1, 2, list.data(), count, kind.data());
  // Each kind from its definition: no edge to mark (a break, or a marked
  // start) 0; an edge whose midpoint the previous edge's midpoint reaches
  // through clear cells (same(), the box of the two) 2; else 1.
  {
    auto mid = [&](i32 i) {
      const i32 a = list[static_cast<size_t>(i - 1)], b = std::abs(list[static_cast<size_t>(i)]);
      return std::pair{(pt.xy[2 * (a - 1)] + pt.xy[2 * (b - 1)]) * 0.5,
                       (pt.xy[2 * (a - 1) + 1] + pt.xy[2 * (b - 1) + 1]) * 0.5};
    };
    auto edge = [&](i32 i) {
      return i >= 1 && list[static_cast<size_t>(i - 1)] > 0 && list[static_cast<size_t>(i)] != 0;
    };
    i32 want_tested = 0;
    for (i32 i = 1; i < count; ++i) {
      i32 want = edge(i) ? 1 : 0;
      if (want == 1 && edge(i - 1)) {
        const auto [px, py] = mid(i - 1);
        const auto [qx, qy] = mid(i);
        if (clear.same(px, py, qx, qy)) want = 2;
      }
      want_tested += want == 1;
      ASSERT_EQ(kind[static_cast<size_t>(i)], want) << "edge " << i;
    }
    ASSERT_EQ(ntested, want_tested);
  }
  // The tested edges, noted in list order: those of kind 1 (the rest of
  // the table left as it was).
  std::vector<i32> want_noted(static_cast<size_t>(count), -3);
  for (i32 i = 1, j = 0; i < count; ++i)
    if (kind[static_cast<size_t>(i)] == 1) want_noted[static_cast<size_t>(j++)] = i;
  {
    std::vector<std::uint8_t> kind1(kind.size(), 7);
    std::vector<i32> noted(static_cast<size_t>(count), -3);
    ASSERT_EQ(
        PIP_MARK_KINDS(clear, pt.p(), 2, 1, 2, list.data(), count, kind1.data(), noted.data()),
        ntested);
    for (i32 i = 1; i < count; ++i)
      ASSERT_EQ(kind1[static_cast<size_t>(i)], kind[static_cast<size_t>(i)]) << "edge " << i;
    ASSERT_EQ(noted, want_noted);
  }
  std::vector<std::uint64_t> need(static_cast<size_t>(pending + 63) / 64);
  PIP_MARK_NEEDED_BANDS(needed, pt.p(), 2, 1, 2, list.data(), count, kind.data(), need.data());
  // The one-pass kinds and bands: the same kinds, count, bits, and the
  // tested midpoints counted band by band (entries 0 and 1 left 0); with no
  // counts asked, the same again. The tables start full of junk.
  for (const bool with_counts : {true, false}) {
    std::vector<std::uint8_t> kind1(kind.size(), 7);
    std::vector<std::uint64_t> need1(need.size(), ~std::uint64_t{0});
    std::vector<i32> counts(static_cast<size_t>(pending) + 2, -5), want(counts.size(), 0);
    std::vector<i32> noted(static_cast<size_t>(count), -3);
    ASSERT_EQ(PIP_MARK_KINDS_NEEDED(
                  clear, needed, pt.p(), 2, 1, 2, list.data(), count, kind1.data(), need1.data(),
                  with_counts ? counts.data() : nullptr, with_counts ? noted.data() : nullptr),
              ntested);
    for (i32 i = 1; i < count; ++i)
      ASSERT_EQ(kind1[static_cast<size_t>(i)], kind[static_cast<size_t>(i)]) << "edge " << i;
    ASSERT_EQ(need1, need);
    if (!with_counts) continue;
    ASSERT_EQ(noted, want_noted);
    i32 total = 0;
    for (i32 i = 1; i < count; ++i) {
      const i32 a = list[static_cast<size_t>(i - 1)], b = std::abs(list[static_cast<size_t>(i)]);
      if (kind[static_cast<size_t>(i)] != 1 || a <= 0 || b == 0) continue;
      const f64 my = (pt.xy[2 * (a - 1) + 1] + pt.xy[2 * (b - 1) + 1]) * 0.5;
      ++want[static_cast<size_t>(needed.band(my)) + 2];
      ++total;
    }
    ASSERT_EQ(total, ntested);
    ASSERT_EQ(counts, want);
  }
  RingIndexTwins::file_needed(needed, need.data());
  ASSERT_TRUE(RingIndexTwins::same_filing(needed, whole, need.data()));
  for (i32 k = 0; k < pending; ++k) unfiled += !band_needed(need.data(), k);
  auto xy = [&](i32 v) { return std::pair{pt.xy[2 * (v - 1)], pt.xy[2 * (v - 1) + 1]}; };
  for (i32 i = 1; i < count; ++i) {
    const i32 a = list[static_cast<size_t>(i - 1)], b = std::abs(list[static_cast<size_t>(i)]);
    if (kind[static_cast<size_t>(i)] != 1 || a <= 0 || b == 0) continue;
    const auto [xa, ya] = xy(a);
    const auto [xb, yb] = xy(b);
    for (const auto& [x, y] : {std::pair{(xa + xb) * 0.5, (ya + yb) * 0.5}, xy(a), xy(b)}) {
      if (!std::isfinite(x) || !std::isfinite(y)) continue;
      ++asked;
      ASSERT_EQ(needed.test(x, y), whole.test(x, y)) << "edge " << i << " at " << x << " " << y;
    }
  }
}

}  // namespace

TEST(PointInRing, SquareWithToleranceFloor) {
  const Points pt = corners();
  struct Case {
    f64 x, y;
    i32 want;
    const char* what;
  };
  const Case cases[] = {
      {5, 5, 1, "centre"},
      {5, 5e-5, 2, "within the 0.0001 floor of the bottom edge"},
      {15, 5, 0, "right of the square"},
      {10, 10, 2, "a corner"},
      {5, 10 + 1e-3, 0, "just above the top"},
      {5, 10, 2, "on the horizontal top edge"},
      {-5, 0, 0, "level with the bottom edge, left of it"},
      {5, 0.0003, 1, "just above the bottom edge"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(in_ring(kSquareRing, pt, c.x, c.y), c.want) << c.what;
    EXPECT_EQ(PIP_RING_ALT(kSquareRing.data(), 1, 5, pt.p(), 2, 1, 2, c.x, c.y, 0.0), c.want)
        << c.what;
    EXPECT_EQ(PIP_RING_ALL(kSquareRing.data(), 5, pt.p(), 2, 1, 2, c.x, c.y, 1e-8), c.want)
        << c.what;
  }
}

TEST(PointInRing, HoleGivenAsSecondRingOfTheStretch) {
  Points pt = corners();
  const i32 a = pt.add(3, 3), b = pt.add(7, 3), c = pt.add(7, 7), d = pt.add(3, 7);
  const std::vector<i32> ring = {1, 2, 3, 4, 1, 0, a, b, c, d, a};
  EXPECT_EQ(in_ring(ring, pt, 5, 5), 0);  // in the hole
  EXPECT_EQ(in_ring(ring, pt, 1, 1), 1);  // between the rings
  EXPECT_EQ(in_ring(ring, pt, 3, 5), 2);  // on the hole's boundary
}

TEST(PointInRing, MarkedEntriesAreReadAsTheirPoints) {
  const Points pt = corners();
  const std::vector<i32> marked = {1, -2, 3, -4, 1};
  EXPECT_EQ(in_ring(marked, pt, 5, 5), 1);
  EXPECT_EQ(in_ring(marked, pt, 15, 5), 0);
}

TEST(PointInRing, FullCrossingTableIsUndecided) {
  // A comb whose 260 teeth cross the line y = 0.5 twice each, plus its two
  // sides: 522 crossings, more than the table of 500 holds.
  Points pt;
  const i32 teeth = 260;
  std::vector<i32> ring;
  ring.push_back(pt.add(0, -1));
  ring.push_back(pt.add(teeth, -1));
  for (i32 t = teeth; t >= 1; --t) {
    ring.push_back(pt.add(t, 1));
    ring.push_back(pt.add(t - 0.5, 0));
  }
  ring.push_back(pt.add(0, 1));
  ring.push_back(ring.front());
  EXPECT_EQ(in_ring(ring, pt, -5, 0.5), 3);
  EXPECT_EQ(in_ring(ring, pt, 100.5, 0.5), 3);
  // Off the crowded line the same ring answers normally.
  EXPECT_EQ(in_ring(ring, pt, 100.75, -0.5), 1);
  EXPECT_EQ(in_ring(ring, pt, -5, -0.5), 0);
  // The wide test, plain and through the banded index, carries the table
  // on and decides: below a peak (x 100) inside, above a valley (x 100.5,
  // between the crossings at 100.25 and 100.75) and beyond the ends outside.
  const i32 count = static_cast<i32>(ring.size());
  const RingIndex index(ring.data(), count, pt.p(), 2, 1, 2, 1e-7);
  struct Case {
    f64 x, y;
    i32 want;
  };
  for (const Case c : {Case{100.0, 0.5, 1}, Case{100.5, 0.5, 0}, Case{-5, 0.5, 0},
                       Case{260.5, 0.5, 0}, Case{100.75, 0.5, 2}}) {
    EXPECT_EQ(PIP_RING_WIDE(ring.data(), 1, count, pt.p(), 2, 1, 2, c.x, c.y, 1e-7), c.want) << c.x;
    EXPECT_EQ(index.test_wide(c.x, c.y), c.want) << c.x;
  }
}

TEST(PointInRing, AddCrossingKeepsOrderAndCancelsEqualOnes) {
  const f64 tol = 0.0001;
  {
    f64 t[4] = {1, 3, 5, 0};
    i32 n = 3, flag = -1;
    PIP_ADD_CROSSING(t, n, 4, 3 + 1e-5, tol, flag);
    EXPECT_EQ(flag, 0);
    ASSERT_EQ(n, 2);
    EXPECT_EQ(t[0], 1.0);
    EXPECT_EQ(t[1], 5.0);
  }
  {
    f64 t[4] = {1, 3, 5, 0};
    i32 n = 3, flag = -1;
    PIP_ADD_CROSSING(t, n, 4, 4, tol, flag);
    ASSERT_EQ(n, 4);
    EXPECT_EQ(t[2], 4.0);
    EXPECT_EQ(t[3], 5.0);
  }
  {
    f64 t[4] = {1, 3, 5, 0};
    i32 n = 3, flag = -1;
    PIP_ADD_CROSSING(t, n, 4, 6, tol, flag);
    ASSERT_EQ(n, 4);
    EXPECT_EQ(t[3], 6.0);
  }
  {
    // A full table refuses even a value that would cancel an entry.
    f64 t[3] = {1, 3, 5};
    i32 n = 3, flag = 0;
    PIP_ADD_CROSSING(t, n, 3, 3, tol, flag);
    EXPECT_EQ(flag, 1);
    EXPECT_EQ(n, 3);
    EXPECT_EQ(t[1], 3.0);
  }
}

TEST(PointInRing, RingPairAndItsTestPoint) {
  Points pt = corners();
  const i32 a = pt.add(3, 3), b = pt.add(7, 3), c = pt.add(7, 7), d = pt.add(3, 7);
  const i32 e = pt.add(20, 3), f = pt.add(24, 3), g = pt.add(24, 7), h = pt.add(20, 7);
  // A = the square (1..5); B inside it (7..11); C outside (13..17).
  const std::vector<i32> list = {1, 2, 3, 4, 1, 0, a, b, c, d, a, 0, e, f, g, h, e};
  EXPECT_EQ(PIP_RING_PAIR(list.data(), 1, 5, 7, 11, pt.p(), 2, 1, 2), 1);
  EXPECT_EQ(PIP_RING_PAIR(list.data(), 1, 5, 13, 17, pt.p(), 2, 1, 2), 0);

  // The same triangle both ways round: every edge of B is an edge of A run
  // backwards, so nothing decides.
  const std::vector<i32> twins = {1, 2, 3, 1, 0, 1, 3, 2, 1};
  f64 x = 0, y = 0;
  PIP_PAIR_TEST_POINT(twins.data(), 1, 4, 6, 9, x, y, pt.p(), 2, 1, 2);
  EXPECT_EQ(x, -999999.0);
  EXPECT_EQ(y, -999999.0);
  EXPECT_EQ(PIP_RING_PAIR(twins.data(), 1, 4, 6, 9, pt.p(), 2, 1, 2), 2);

  // B shares all its vertices with A but its diagonal 1-3 is not an edge of
  // A: the diagonal's midpoint (5, 5) decides.
  const std::vector<i32> diag = {1, 2, 3, 4, 1, 0, 1, 3, 4, 1};
  PIP_PAIR_TEST_POINT(diag.data(), 1, 5, 7, 10, x, y, pt.p(), 2, 1, 2);
  EXPECT_EQ(x, 5.0);
  EXPECT_EQ(y, 5.0);
  EXPECT_EQ(PIP_RING_PAIR(diag.data(), 1, 5, 7, 10, pt.p(), 2, 1, 2), 1);
}

TEST(PointInRing, MarkingEdgesInsideAndOnTheBoundary) {
  Points pt = corners();
  const i32 p5 = pt.add(2, 2), p6 = pt.add(8, 8), p7 = pt.add(15, 8), p8 = pt.add(10, 8);
  const i32 p9 = pt.add(10, 2), p10 = pt.add(8, 5), p11 = pt.add(12, 5);
  // 5-6 inside; 6-7 and 7-8 outside; 8-9 along the right side; 10-11 crosses
  // the right side with its midpoint on it.
  const std::vector<i32> line = {p5, p6, p7, p8, p9, 0, p10, p11};
  std::vector<i32> in_or_on = line;
  PIP_MARK_SEGS_IN_OR_ON(pt.p(), 2, 1, 2, kSquareRing.data(), 5, in_or_on.data(), 8);
  EXPECT_EQ(in_or_on, (std::vector<i32>{-p5, p6, p7, -p8, p9, 0, p10, p11}));
  std::vector<i32> inside = line;
  PIP_MARK_INSIDE_SEGS(pt.p(), 2, 1, 2, kSquareRing.data(), 5, inside.data(), 8);
  EXPECT_EQ(inside, (std::vector<i32>{-p5, p6, p7, p8, p9, 0, p10, p11}));
}

TEST(PointInRing, ShortEdgeFromTheBoundaryIntoTheRingCountsAsInside) {
  // From the right side (10, 5) 0.0002 inwards: the midpoint lies within the
  // tolerance 0.0001 of the side, the far end beyond it, inside. The edge
  // lies inside; counting it as outside would cut a ring that ends there
  // open. The same length outwards stays unmarked, and so does an edge with
  // one end inside and one outside (a crossing that was not noded).
  Points pt = corners();
  const i32 on = pt.add(10, 5), in = pt.add(9.9998, 5), out = pt.add(10.0002, 5);
  const i32 in2 = pt.add(9.9998, 6), out2 = pt.add(10.0002, 6);
  std::vector<i32> l = {on, in, 0, on, out, 0, in2, out2};
  PIP_MARK_SEGS_IN_OR_ON(pt.p(), 2, 1, 2, kSquareRing.data(), 5, l.data(), 8);
  EXPECT_EQ(l, (std::vector<i32>{-on, in, 0, on, out, 0, in2, out2}));
}

TEST(PointInRing, ClipPolylineToRing) {
  Points pt = corners();
  const i32 a = pt.add(2, 5), b = pt.add(10, 5), c = pt.add(15, 5), d = pt.add(15, 7);
  const i32 e = pt.add(10, 7), f = pt.add(5, 7);
  const i32 g = pt.add(5, 5), h = pt.add(10, 8), k = pt.add(5, 8);
  const i32 q = pt.add(20, 1), r = pt.add(30, 1);
  i32 flag = -1;
  {
    // Leaves the square at b and comes back at e: two parts.
    std::vector<i32> l = {a, b, c, d, e, f, 0, 0, 0};
    i32 n = 6;
    PIP_CLIP_POLYLINE(pt.p(), 2, 1, 2, kSquareRing.data(), 5, l.data(), n, 9, flag);
    EXPECT_EQ(flag, 0);
    ASSERT_EQ(n, 5);
    EXPECT_EQ(std::vector<i32>(l.begin(), l.begin() + n), (std::vector<i32>{a, b, 0, e, f}));
  }
  {
    // Runs along the boundary from b to h between two inside edges: the
    // runs meet at once and are split by an inserted 0.
    std::vector<i32> l = {g, b, h, k, 0};
    i32 n = 4;
    PIP_CLIP_POLYLINE(pt.p(), 2, 1, 2, kSquareRing.data(), 5, l.data(), n, 5, flag);
    EXPECT_EQ(flag, 0);
    ASSERT_EQ(n, 5);
    EXPECT_EQ(l, (std::vector<i32>{g, b, 0, h, k}));
    // Without room for the separator: flag 1, the rest still marked.
    std::vector<i32> full = {g, b, h, k};
    n = 4;
    PIP_CLIP_POLYLINE(pt.p(), 2, 1, 2, kSquareRing.data(), 5, full.data(), n, 4, flag);
    EXPECT_EQ(flag, 1);
    EXPECT_EQ(n, 4);
    EXPECT_EQ(full, (std::vector<i32>{g, b, -h, k}));
  }
  {
    std::vector<i32> outside = {q, r};
    i32 n = 2;
    PIP_CLIP_POLYLINE(pt.p(), 2, 1, 2, kSquareRing.data(), 5, outside.data(), n, 2, flag);
    EXPECT_EQ(n, 0);
    std::vector<i32> inside = {g, k, f};
    n = 3;
    PIP_CLIP_POLYLINE(pt.p(), 2, 1, 2, kSquareRing.data(), 5, inside.data(), n, 3, flag);
    EXPECT_EQ(n, 3);
    EXPECT_EQ(inside, (std::vector<i32>{g, k, f}));
  }
}

TEST(PointInRing, DropTrianglesOutsideKeepsLinks) {
  Points pt = corners();
  const i32 p5 = pt.add(2, 2), p6 = pt.add(8, 2), p7 = pt.add(5, 8);
  const i32 p8 = pt.add(20, 2), p11 = pt.add(5, 1);
  {
    // T1 inside, T2 outside (centroid (11, 4)), T3 inside: T3 moves into
    // slot 2, the links to T2 are cleared and those to T3 renumbered.
    std::vector<i32> t = {p5, p7, p6, p6, p7, p8, p5, p6, p11};
    std::vector<i32> nb = {2, 3, 0, 1, 0, 0, 1, 0, 0};
    i32 nt = 3;
    PIP_DROP_TRIS_OUTSIDE(pt.p(), 2, 1, 2, t.data(), nb.data(), nt, kSquareRing.data(), 5);
    ASSERT_EQ(nt, 2);
    EXPECT_EQ(std::vector<i32>(t.begin(), t.begin() + 6),
              (std::vector<i32>{p5, p7, p6, p5, p6, p11}));
    EXPECT_EQ(std::vector<i32>(nb.begin(), nb.begin() + 6), (std::vector<i32>{0, 2, 0, 1, 0, 0}));
  }
  {
    // The last triangle outside: only the count and the links to it change.
    std::vector<i32> t = {p5, p7, p6, p6, p7, p8};
    std::vector<i32> nb = {2, 0, 0, 1, 0, 0};
    i32 nt = 2;
    PIP_DROP_TRIS_OUTSIDE(pt.p(), 2, 1, 2, t.data(), nb.data(), nt, kSquareRing.data(), 5);
    ASSERT_EQ(nt, 1);
    EXPECT_EQ(nb[0], 0);
  }
}

// The banded twin of the marking gives what a plain point test per edge
// gives.
TEST(PointInRing, InsideOrOnMarksEqualThePlainScan) {
  for (std::uint32_t seed = 1; seed <= 40; ++seed) {
    support::LatticeLists s(seed);
    const std::vector<i32> polygon = s.list(70 + static_cast<i32>(seed) * 3, true);
    std::vector<i32> l1 = s.list(150, true);
    std::vector<i32> l2 = l1;
    const i32 n = static_cast<i32>(l1.size());
    PIP_MARK_SEGS_IN_OR_ON(s.pt.p(), 2, 1, 2, polygon.data(), static_cast<i32>(polygon.size()),
                           l1.data(), n);
    PIP_MARK_SEGS_IN_OR_ON_plain(s.pt.p(), 2, 1, 2, polygon.data(),
                                 static_cast<i32>(polygon.size()), l2.data(), n);
    ASSERT_EQ(l1, l2) << seed;
  }
}

// The banded marking equals the plain one on star-shaped rings with steep
// waves (many crossings per line), rings sharing a stretch of points and
// touching at a vertex, both ways round, at the origin and at national-grid
// coordinates.
TEST(PointInRing, InsideOrOnMarksEqualThePlainScanOnWavyRings) {
  using support::WavyKind;
  i32 marked = 0, kept = 0;
  i64 unfiled = 0, asked = 0;
  for (std::uint32_t seed = 1; seed <= 3; ++seed) {
    for (const WavyKind kind :
         {WavyKind::kSmooth, WavyKind::kWavy, WavyKind::kShared, WavyKind::kTouching}) {
      for (const f64 x0 : {0.0, 5e5}) {
        const support::WavyPair w = support::wavy_pair(seed, kind, 300, x0, 10.0 * x0);
        for (const bool a_in_b : {true, false}) {
          const std::vector<i32>& polygon = a_in_b ? w.b : w.a;
          std::vector<i32> l1 = a_in_b ? w.a : w.b, l2 = l1;
          const i32 n = static_cast<i32>(l1.size()), np = static_cast<i32>(polygon.size());
          PIP_MARK_SEGS_IN_OR_ON(w.pt.p(), 2, 1, 2, polygon.data(), np, l1.data(), n);
          PIP_MARK_SEGS_IN_OR_ON_plain(w.pt.p(), 2, 1, 2, polygon.data(), np, l2.data(), n);
          ASSERT_EQ(l1, l2) << "seed " << seed << ", kind " << static_cast<int>(kind) << ", x0 "
                            << x0;
          for (const i32 v : l1) (v < 0 ? marked : kept) += 1;
          expect_filed_for_marks_as_whole(polygon, a_in_b ? w.a : w.b, w.pt, unfiled, asked);
          // The list with marked entries and breaks in it: an edge after
          // one starts at a point no edge before it ended.
          std::vector<i32> cut = a_in_b ? w.a : w.b;
          for (size_t k = 0; k + 1 < cut.size(); ++k) {
            if (k % 7 == 3) cut[k] = -cut[k];
            if (k % 50 == 20 || k % 50 == 21 || k % 61 == 40) cut[k] = 0;
          }
          std::vector<i32> c1 = cut, c2 = cut;
          PIP_MARK_SEGS_IN_OR_ON(w.pt.p(), 2, 1, 2, polygon.data(), np, c1.data(), n);
          PIP_MARK_SEGS_IN_OR_ON_plain(w.pt.p(), 2, 1, 2, polygon.data(), np, c2.data(), n);
          ASSERT_EQ(c1, c2) << "cut, seed " << seed << ", kind " << static_cast<int>(kind);
          expect_filed_for_marks_as_whole(polygon, cut, w.pt, unfiled, asked);
          // The polygon with marked entries (the index reads absolute
          // values) and the list whole.
          std::vector<i32> marked_polygon = polygon;
          for (size_t k = 0; k < marked_polygon.size(); k += 5)
            marked_polygon[k] = -marked_polygon[k];
          expect_filed_for_marks_as_whole(marked_polygon, a_in_b ? w.a : w.b, w.pt, unfiled, asked);
          // Two rings in the polygon, a break between them: the first edge
          // of the second ring starts at a point no edge before it ended.
          std::vector<i32> two_rings = polygon;
          two_rings.push_back(0);
          const std::vector<i32>& other = a_in_b ? w.a : w.b;
          two_rings.insert(two_rings.end(), other.begin(), other.end());
          expect_filed_for_marks_as_whole(two_rings, cut, w.pt, unfiled, asked);
        }
      }
    }
  }
  EXPECT_GT(marked, 1000);
  EXPECT_GT(kept, 1000);
  // The marks' index leaves bands unfiled, and is asked at many points.
  EXPECT_GT(unfiled, 100);
  EXPECT_GT(asked, 1000);
}

// Along rings of many short edges (several to a cell of the clear grid)
// most midpoints lie in the cell of the one before, and most edges' boxes
// in the cells of the edge before: the kinds (each from its definition),
// the grid marked while the bands are counted, the needed bands and lists,
// as the whole index gives them. The lists whole, and with breaks and
// marked entries inside runs of such edges (one of them at the list's
// last edge), both frames.
TEST(PointInRing, MarksAlongManyShortEdgesAsTheWholeIndex) {
  using support::WavyKind;
  i64 unfiled = 0, asked = 0, same_cell = 0;
  for (const f64 x0 : {0.0, 5e5}) {
    const support::WavyPair w = support::wavy_pair(5, WavyKind::kWavy, 20000, x0, 10.0 * x0);
    for (const bool a_in_b : {true, false}) {
      const std::vector<i32>& polygon = a_in_b ? w.b : w.a;
      std::vector<i32> list = a_in_b ? w.a : w.b;
      expect_filed_for_marks_as_whole(polygon, list, w.pt, unfiled, asked);
      const size_t n = list.size();
      for (size_t k = 0; k + 1 < n; ++k) {
        if (k % 97 == 40) list[k] = -list[k];
        if (k % 131 == 70 || k % 131 == 71) list[k] = 0;
      }
      list[n - 2] = -list[n - 2];
      expect_filed_for_marks_as_whole(polygon, list, w.pt, unfiled, asked);
      // Count the followers in the cell of the midpoint before.
      const i32 np = static_cast<i32>(polygon.size()), count = static_cast<i32>(n);
      RingClearance clear;
      const RingIndex rings = RingIndexTwins::filed(polygon.data(), np, w.pt.p(), 2, 1, 2, 1e-7,
                                                    RingFiling::kNeeded, &clear, count);
      ASSERT_TRUE(clear.ok());
      std::vector<std::uint8_t> kind(n);
      PIP_MARK_KINDS(clear, w.pt.p(), 2, 1, 2, list.data(), count, kind.data());
      auto cell = [&](size_t i) {
        const i32 a = list[i - 1], b = std::abs(list[i]);
        RingClearance::Cell c;
        EXPECT_TRUE(clear.cell((w.pt.xy[2 * (a - 1)] + w.pt.xy[2 * (b - 1)]) * 0.5,
                               (w.pt.xy[2 * (a - 1) + 1] + w.pt.xy[2 * (b - 1) + 1]) * 0.5, c));
        return std::pair{c.col, c.row};
      };
      for (size_t i = 2; i < n; ++i)
        if (kind[i] == 2 && kind[i - 1] != 0 && cell(i) == cell(i - 1)) ++same_cell;
    }
  }
  EXPECT_GT(same_cell, 40000);
  EXPECT_GT(unfiled, 100);
  EXPECT_GT(asked, 100);
}

// The tested midpoints put band by band: with the counts taken of them,
// every band's midpoints in list order, band after band (the order of a
// stable sort by the band each midpoint's test reads);
// with counts that do not match them, a refusal, and nothing written past
// the table's entries. A list with breaks and marked entries, at the origin
// and at national-grid coordinates; and the edges noted with no clear cells.
TEST(PointInRing, MarkMidpointsGoBandByBandOnlyWhenTheCountsMatch) {
  for (const f64 x0 : {0.0, 5e5}) {
    const support::WavyPair w = support::wavy_pair(5, support::WavyKind::kWavy, 300, x0, 10.0 * x0);
    std::vector<i32> list = w.a;
    for (size_t k = 0; k + 1 < list.size(); ++k) {
      if (k % 9 == 4) list[k] = -list[k];
      if (k % 40 == 17) list[k] = 0;
    }
    const i32 np = static_cast<i32>(w.b.size()), count = static_cast<i32>(list.size());
    const RingIndex index =
        RingIndexTwins::filed(w.b.data(), np, w.pt.p(), 2, 1, 2, 1e-7, RingFiling::kFused);
    const i32 nband = index.bands();
    ASSERT_GT(nband, 20);
    // Every edge to mark, noted as the kinds pass notes them with no clear
    // cells (none follows).
    std::vector<i32> tested;
    for (i32 i = 1; i < count; ++i)
      if (list[static_cast<size_t>(i - 1)] > 0 && list[static_cast<size_t>(i)] != 0)
        tested.push_back(i);
    const i32 ntested = static_cast<i32>(tested.size());
    {
      std::vector<std::uint8_t> kind(static_cast<size_t>(count), 7);
      std::vector<i32> noted(static_cast<size_t>(count), -3);
      ASSERT_EQ(PIP_MARK_KINDS(RingClearance{}, w.pt.p(), 2, 1, 2, list.data(), count, kind.data(),
                               noted.data()),
                ntested);
      noted.resize(tested.size());
      ASSERT_EQ(noted, tested);
    }
    // Each midpoint's band, as a test at its height reads it.
    std::vector<MarkMid> want;
    std::vector<i32> band_of;
    std::vector<i32> counts(static_cast<size_t>(nband) + 2, 0);
    for (const i32 i : tested) {
      const i32 a = list[static_cast<size_t>(i - 1)], b = std::abs(list[static_cast<size_t>(i)]);
      const MarkMid m{(w.pt.xy[2 * (a - 1)] + w.pt.xy[2 * (b - 1)]) * 0.5,
                      (w.pt.xy[2 * (a - 1) + 1] + w.pt.xy[2 * (b - 1) + 1]) * 0.5, i};
      const i32 k = index.band(m.y);
      want.push_back(m);
      band_of.push_back(k);
      ++counts[static_cast<size_t>(k) + 2];
    }
    std::vector<size_t> order(want.size());
    for (size_t j = 0; j < order.size(); ++j) order[j] = j;
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t p, size_t q) { return band_of[p] < band_of[q]; });
    // The out table with guard entries beyond its ntested.
    const MarkMid junk{-1.0, -1.0, -7};
    auto same = [](const MarkMid& p, const MarkMid& q) {
      return p.x == q.x && p.y == q.y && p.i == q.i;
    };
    {
      std::vector<MarkMid> out(want.size() + 4, junk);
      std::vector<i32> c = counts;
      ASSERT_TRUE(PIP_MARK_BAND_ORDER(index, w.pt.p(), 2, 1, 2, list.data(), count, tested.data(),
                                      ntested, c.data(), out.data()));
      for (size_t j = 0; j < order.size(); ++j)
        ASSERT_TRUE(same(out[j], want[order[j]])) << x0 << " place " << j;
      for (size_t j = want.size(); j < out.size(); ++j) ASSERT_TRUE(same(out[j], junk));
    }
    // Counts that do not match: a midpoint counted in the band above or
    // below its own (the sum right), in the last band twice, one more or
    // one fewer in all, a count below 0, an edge listed that is none to
    // mark (a break, a marked start).
    const i32 k0 = band_of[0], klast = band_of[order.back()];
    ASSERT_LT(k0, nband - 1);
    ASSERT_GT(klast, 0);
    struct Bad {
      const char* what;
      std::vector<std::pair<i32, i32>> change;  // band, count added
      i32 listed;                               // an edge put in place of tested[1], or 0
    };
    const i32 marked = 5, broken = 17;  // list(5) < 0; list(18) == 0
    ASSERT_LT(list[static_cast<size_t>(marked - 1)], 0);
    ASSERT_EQ(list[static_cast<size_t>(broken)], 0);
    const Bad bads[] = {
        {"one band up", {{k0, -1}, {k0 + 1, 1}}, 0},
        {"one band down", {{klast, -1}, {klast - 1, 1}}, 0},
        {"last band over", {{klast, 1}, {k0, -1}}, 0},
        {"one more", {{k0, 1}}, 0},
        {"one fewer", {{klast, -1}}, 0},
        {"below zero", {{k0, -1000000}, {klast, 1000000}}, 0},
        {"marked start", {}, marked},
        {"break", {}, broken},
    };
    for (const Bad& bad : bads) {
      std::vector<i32> c = counts;
      for (const auto& [k, d] : bad.change) c[static_cast<size_t>(k) + 2] += d;
      std::vector<i32> t = tested;
      if (bad.listed != 0) t[1] = bad.listed;
      std::vector<MarkMid> out(want.size() + 4, junk);
      EXPECT_FALSE(PIP_MARK_BAND_ORDER(index, w.pt.p(), 2, 1, 2, list.data(), count, t.data(),
                                       ntested, c.data(), out.data()))
          << bad.what << " " << x0;
      for (size_t j = want.size(); j < out.size(); ++j) ASSERT_TRUE(same(out[j], junk)) << bad.what;
    }
  }
}

// A ring point not finite, or far beyond the parity's reach (x NaN, +-inf,
// 1e300, 1e13, or y NaN): the needed filing's clear cells, marked while it
// counts, give up (an edge's span not a number, coordinates too large, or
// no index at all), every band is filed, and the marks are the plain
// scan's. Both ways round, at the origin and at national-grid coordinates.
TEST(PointInRing, InsideOrOnMarksEqualThePlainScanWithARingPointNotFinite) {
  const f64 nan = std::numeric_limits<f64>::quiet_NaN();
  struct Case {
    bool in_y;
    f64 value;
  };
  const Case cases[] = {{false, nan},   {false, HUGE_VAL}, {false, -HUGE_VAL},
                        {false, 1e300}, {false, 1e13},     {true, nan}};
  i64 unfiled = 0, asked = 0;
  for (const f64 x0 : {0.0, 5e5}) {
    for (const Case& c : cases) {
      for (const bool a_in_b : {true, false}) {
        support::WavyPair w = support::wavy_pair(4, support::WavyKind::kWavy, 300, x0, 10.0 * x0);
        const std::vector<i32>& polygon = a_in_b ? w.b : w.a;
        const i32 v = polygon[50];
        w.pt.xy[2 * static_cast<size_t>(v - 1) + (c.in_y ? 1 : 0)] = c.value;
        std::vector<i32> l1 = a_in_b ? w.a : w.b, l2 = l1;
        const i32 n = static_cast<i32>(l1.size()), np = static_cast<i32>(polygon.size());
        PIP_MARK_SEGS_IN_OR_ON(w.pt.p(), 2, 1, 2, polygon.data(), np, l1.data(), n);
        PIP_MARK_SEGS_IN_OR_ON_plain(w.pt.p(), 2, 1, 2, polygon.data(), np, l2.data(), n);
        ASSERT_EQ(l1, l2) << x0 << " " << c.in_y << " " << c.value << " " << a_in_b;
        expect_filed_for_marks_as_whole(polygon, a_in_b ? w.a : w.b, w.pt, unfiled, asked);
        RingClearance clear;
        const RingIndex index = RingIndexTwins::filed(polygon.data(), np, w.pt.p(), 2, 1, 2, 1e-7,
                                                      RingFiling::kNeeded, &clear, n);
        EXPECT_FALSE(clear.ok()) << x0 << " " << c.in_y << " " << c.value;
        EXPECT_EQ(RingIndexTwins::pending_bands(index), 0);
      }
    }
  }
}

// A comb of 300 teeth [2k, 2k + 1] x [0, 10] on a base below y = 0: the line
// y = 5 through the teeth crosses the ring 600 times, more than the crossing
// table holds. The point test gives up there (3), but the marking decides
// every edge: of the edges along y = 5, those whose midpoint (x 2.75 + 5k)
// lies in a tooth (k even) are inside, the others (in a gap) outside; along
// y = -1, through the base, all are inside. The banded marking answers as
// the plain one, at the origin and far out (3e8, where the index cannot
// take the crossings' parity and carries the table on).
TEST(PointInRing, InsideOrOnMarksDecideLevelsBeyondTheCrossingTable) {
  for (const f64 x0 : {0.0, 3e8}) {
    support::PlanePoints pt;
    std::vector<i32> comb;
    comb.push_back(pt.add(x0, -2.0));
    for (i32 k = 0; k < 300; ++k) {
      comb.push_back(pt.add(x0 + 2.0 * k, 10.0));
      comb.push_back(pt.add(x0 + 2.0 * k + 1.0, 10.0));
      comb.push_back(pt.add(x0 + 2.0 * k + 1.0, 0.0));
      comb.push_back(pt.add(x0 + 2.0 * k + 2.0, 0.0));
    }
    comb.push_back(pt.add(x0 + 600.0, -2.0));
    comb.push_back(comb.front());
    std::vector<i32> l1;
    for (i32 k = 0; k < 60; ++k) l1.push_back(pt.add(x0 + 0.25 + 5.0 * k, 5.0));
    l1.push_back(0);
    for (i32 k = 0; k < 60; ++k) l1.push_back(pt.add(x0 + 0.25 + 5.0 * k, -1.0));
    std::vector<i32> l2 = l1;
    const i32 n = static_cast<i32>(l1.size()), np = static_cast<i32>(comb.size());
    // The plain point test is undecided in a tooth and in a gap alike.
    EXPECT_EQ(PIP_RING(comb.data(), 1, np, pt.p(), 2, 1, 2, x0 + 2.75, 5.0, 1e-7), 3);
    EXPECT_EQ(PIP_RING(comb.data(), 1, np, pt.p(), 2, 1, 2, x0 + 7.75, 5.0, 1e-7), 3);
    PIP_MARK_SEGS_IN_OR_ON(pt.p(), 2, 1, 2, comb.data(), np, l1.data(), n);
    PIP_MARK_SEGS_IN_OR_ON_plain(pt.p(), 2, 1, 2, comb.data(), np, l2.data(), n);
    ASSERT_EQ(l1, l2) << x0;
    for (i32 k = 0; k < 59; ++k) {
      EXPECT_EQ(l1[static_cast<size_t>(k)] < 0, k % 2 == 0) << x0 << " " << k;
      EXPECT_LT(l1[static_cast<size_t>(61 + k)], 0) << x0 << " " << k;
    }
  }
}

// The banded index of a ring answers as PIP_RING_ALL, on rings of every
// height: rings flatter than the tolerance band (their y within 1e-11 or
// 1e-9, the band 0.0004 high: the mean edge asks for far more bands than
// there are edges, which every build of the index would have to clear), a
// flat one and a sawtooth of ordinary height, at the origin and at
// national-grid coordinates. Built many times, as a caller dropping
// triangles outside one small ring after another does: each build costs
// about its edges (this test took over a minute under the sanitizers while
// the bands followed the mean edge alone).
TEST(PointInRing, RingIndexAnswersAsTheScanOnFlatRings) {
  std::mt19937 gen(62);
  std::uniform_real_distribution<f64> off(-0.5, 0.5);
  for (const f64 oy : {0.0, 5e6}) {
    for (const f64 height : {1e-11, 1e-9, 0.0, 3.0}) {
      Points pt;
      // A closed zigzag of 12 points between y = oy and oy + height.
      for (i32 k = 0; k < 12; ++k) {
        const f64 x = k < 6 ? 2.0 * k : 2.0 * (11 - k) + 1.0;
        pt.add(5e5 + x, oy + (k % 2 == 0 ? 0.0 : height) + (k < 6 ? 0.0 : height * 0.5));
      }
      std::vector<i32> ring;
      for (i32 k = 1; k <= 12; ++k) ring.push_back(k);
      ring.push_back(1);
      const i32 count = static_cast<i32>(ring.size());
      for (i32 build = 0; build < 500; ++build) {
        const RingIndex index(ring.data(), count, pt.p(), 2, 1, 2, 1e-8);
        if (build % 50 != 0) continue;
        for (i32 q = 0; q < 40; ++q) {
          const f64 px = 5e5 + 12.0 * (off(gen) + 0.5), py = oy + height * 0.5 + 0.002 * off(gen);
          ASSERT_EQ(index.test(px, py),
                    PIP_RING_ALL(ring.data(), count, pt.p(), 2, 1, 2, px, py, 1e-8))
              << oy << " " << height << " " << px << " " << py;
        }
      }
    }
  }
}

// A ring of long flat steps moved by (x0, y0): `steps` bottom steps to the
// right, rising by 0.3 to 4 tolerances (0.0001) over 10 to 40 units each
// (for 12 steps; more steps share about the same width), up to the top 5
// units higher, then as many flat steps back to the left. The levels of its
// vertices (relative to y0) go to `levels`, its width to `right`.
std::vector<i32> flat_steps(std::mt19937& gen, Points& pt, f64 x0, f64 y0, std::vector<f64>& levels,
                            f64& right, i32 steps = 12) {
  std::uniform_real_distribution<f64> u(0.0, 1.0);
  const f64 t = 1e-4;
  std::vector<i32> ring;
  f64 x = 0.0, y = 0.0;
  for (i32 k = 0; k < steps; ++k) {
    ring.push_back(pt.add(x0 + x, y0 + y));
    levels.push_back(y);
    x += (10.0 + 30.0 * u(gen)) * 12.0 / steps;
    y += t * (0.3 + 3.7 * u(gen));
  }
  right = x;
  const f64 top = y + 5.0;
  ring.push_back(pt.add(x0 + x, y0 + y));
  for (i32 k = 0; k < steps; ++k) {
    ring.push_back(pt.add(x0 + x, y0 + top + y));
    levels.push_back(top + y);
    x -= right / steps;
    y -= t * (0.3 + 3.7 * u(gen));
  }
  ring.push_back(ring.front());
  return ring;
}

// A polygon of more edges than the marks' filing keeps the count's spans
// for (the filing forms the spans of the edges it files again): the needed
// lists and their spans as the whole index files them, bit for bit, both
// frames.
TEST(PointInRing, MarksOfALongPolygonAsTheWholeIndex) {
  i64 unfiled = 0, asked = 0;
  for (const f64 x0 : {0.0, 5e5}) {
    const support::WavyPair w =
        support::wavy_pair(12, support::WavyKind::kWavy, 140000, x0, 10.0 * x0);
    expect_filed_for_marks_as_whole(w.b, w.a, w.pt, unfiled, asked);
  }
  EXPECT_GT(unfiled, 100);
  EXPECT_GT(asked, 100);
}

// The parity pass over a band read whole (the quick steps) answers as the
// general steps do (test_whole_bands: every band read whole by the each-entry
// pass), and as PIP_RING_ALL at every 8th point, bit for bit in the answer:
// a wavy ring (most entries beyond the point's reach, crossing its level),
// a ring of flat steps (levels within a few tolerances of the vertices), a
// comb whose teeth cross one level 600 times (more than the crossing table:
// the count stops and the table decides), and the wavy ring with an x not a
// number (an edge of no reach); at the origin and at national-grid
// coordinates. Points: the vertices, the edges' midpoints, points at the
// vertices' levels and 0.5 to 6 tolerances off, beyond both ends of the
// reach of edges, and at random over the ring's box. Inside, outside, on
// and undecided are all met.
TEST(PointInRing, QuickParityPassAnswersAsTheGeneralSteps) {
  std::mt19937 gen(5207);
  std::uniform_real_distribution<f64> u(0.0, 1.0);
  const f64 t = 1e-4;  // the floor of the tests' tolerance
  i32 answers[4] = {0, 0, 0, 0};
  i64 asked = 0;
  // Points beside every `stride`-th edge.
  auto check_ring = [&](const std::vector<i32>& ring, const Points& pt, const char* what,
                        i32 stride) {
    const i32 count = static_cast<i32>(ring.size());
    const RingIndex index(ring.data(), count, pt.p(), 2, 1, 2, 1e-7);
    ASSERT_GT(index.bands(), 1) << what;
    f64 xlo = HUGE_VAL, xhi = -HUGE_VAL, ylo = HUGE_VAL, yhi = -HUGE_VAL;
    for (const i32 v : ring) {
      const f64 x = pt.xy[2 * (std::abs(v) - 1)], y = pt.xy[2 * (std::abs(v) - 1) + 1];
      if (!std::isfinite(x)) continue;
      xlo = std::min(xlo, x);
      xhi = std::max(xhi, x);
      ylo = std::min(ylo, y);
      yhi = std::max(yhi, y);
    }
    auto check = [&](f64 px, f64 py) {
      const i32 got = index.test(px, py);
      ASSERT_EQ(got, RingIndexTwins::test_whole_bands(index, px, py))
          << what << " " << px << " " << py;
      // The wide test answers as the plain one wherever that decides.
      const i32 wide = index.test_wide(px, py);
      if (got != 3) {
        ASSERT_EQ(wide, got) << what << " " << px << " " << py;
      }
      if (asked++ % 8 == 0) {
        ASSERT_EQ(got, PIP_RING_ALL(ring.data(), count, pt.p(), 2, 1, 2, px, py, 1e-7))
            << what << " " << px << " " << py;
        ASSERT_EQ(wide, PIP_RING_WIDE(ring.data(), 1, count, pt.p(), 2, 1, 2, px, py, 1e-7))
            << what << " " << px << " " << py;
      }
      if (got >= 0 && got <= 3) ++answers[got];
    };
    for (i32 i = 1; i < count; i += stride) {
      const i32 a = std::abs(ring[static_cast<size_t>(i - 1)]);
      const i32 b = std::abs(ring[static_cast<size_t>(i)]);
      const f64 xa = pt.xy[2 * (a - 1)], ya = pt.xy[2 * (a - 1) + 1];
      const f64 xb = pt.xy[2 * (b - 1)], yb = pt.xy[2 * (b - 1) + 1];
      if (!std::isfinite(xa) || !std::isfinite(xb)) continue;
      check(xa, ya);
      check((xa + xb) * 0.5, (ya + yb) * 0.5);
      const f64 w = std::fabs(xb - xa) + 10.0 * t;
      for (const f64 off : {0.5, -0.5, 1.0, -1.5, 2.5, -3.9, 4.1, -6.0}) {
        check(std::min(xa, xb) - w * u(gen), ya + off * t);
        check(std::max(xa, xb) + w * u(gen), ya + off * t);
        check(xlo + (xhi - xlo) * u(gen), ya + off * t);
      }
    }
    for (i32 k = 0; k < 1000; ++k)
      check(xlo - 0.1 * (xhi - xlo) + 1.2 * (xhi - xlo) * u(gen),
            ylo - 0.1 * (yhi - ylo) + 1.2 * (yhi - ylo) * u(gen));
  };
  for (const f64 x0 : {0.0, 5e5}) {
    const f64 y0 = 10.0 * x0;
    support::WavyPair w = support::wavy_pair(11, support::WavyKind::kWavy, 300, x0, y0);
    check_ring(w.a, w.pt, "wavy", 1);
    const i32 v = w.a[40];
    const f64 x = w.pt.xy[2 * (v - 1)];
    w.pt.xy[2 * (v - 1)] = std::numeric_limits<f64>::quiet_NaN();
    check_ring(w.a, w.pt, "wavy, an x not a number", 1);
    w.pt.xy[2 * (v - 1)] = x;
    Points pt;
    std::vector<f64> levels;
    f64 right = 0.0;
    check_ring(flat_steps(gen, pt, x0, y0, levels, right), pt, "flat steps", 1);
    std::vector<i32> comb;
    comb.push_back(pt.add(x0, y0 - 2.0));
    for (i32 k = 0; k < 300; ++k) {
      comb.push_back(pt.add(x0 + 2.0 * k, y0 + 10.0));
      comb.push_back(pt.add(x0 + 2.0 * k + 1.0, y0 + 10.0));
      comb.push_back(pt.add(x0 + 2.0 * k + 1.0, y0));
      comb.push_back(pt.add(x0 + 2.0 * k + 2.0, y0));
    }
    comb.push_back(pt.add(x0 + 600.0, y0 - 2.0));
    comb.push_back(comb.front());
    check_ring(comb, pt, "comb", 7);
  }
  for (i32 a = 0; a < 4; ++a) EXPECT_GT(answers[a], 0) << a;
}

// The banded index passes over edges whose reach leaves the point outside;
// an edge flat enough has a line that passes within the tolerance of points
// far beyond its ends, which must still answer "on". Rings of long flat
// steps (rises of a fraction to a few tolerances over 10 to 40 units), the
// points at the levels of their vertices and a fraction of a tolerance off,
// from far left to far right of the ring: the index answers as
// PIP_RING_ALL, at the origin and at national-grid coordinates, and some
// points well beyond the ring's ends are on it.
TEST(PointInRing, RingIndexAnswersAsTheScanBesideFlatEdges) {
  std::mt19937 gen(46);
  std::uniform_real_distribution<f64> u(0.0, 1.0);
  const f64 t = 1e-4;  // the floor the index raises 1e-7 to
  i32 far_on = 0, inside = 0;
  for (const f64 x0 : {0.0, 5e5}) {
    const f64 y0 = 10.0 * x0;
    for (i32 round = 0; round < 8; ++round) {
      Points pt;
      std::vector<f64> levels;
      f64 right = 0.0;
      const std::vector<i32> ring = flat_steps(gen, pt, x0, y0, levels, right);
      const i32 count = static_cast<i32>(ring.size());
      const RingIndex index(ring.data(), count, pt.p(), 2, 1, 2, 1e-7);
      for (const f64 level : levels) {
        for (const f64 off : {0.0, 0.3, -0.3, 0.9, -0.9, 1.1, -1.1, 2.4, -2.4, 2.6}) {
          for (i32 q = 0; q < 60; ++q) {
            const f64 px = x0 - 0.5 * right + 2.0 * right * u(gen), py = y0 + level + off * t;
            const i32 want = PIP_RING_ALL(ring.data(), count, pt.p(), 2, 1, 2, px, py, 1e-7);
            ASSERT_EQ(index.test(px, py), want) << x0 << " " << px - x0 << " " << py - y0;
            if (want == 2 && (px < x0 - 1.0 || px > x0 + right + 1.0)) ++far_on;
            if (want == 1) ++inside;
          }
        }
      }
    }
  }
  EXPECT_GT(far_on, 20);
  EXPECT_GT(inside, 1000);
}

// An open run whose first point lies lowest (or highest) of all: a point on
// its first edge, or at that first point, is on the boundary (2), as the
// plain scan finds; the index read the first point's height past its range
// and answered 0 there. Both filings, both frames; a closed ring through
// the same points answers as before.
TEST(PointInRing, RingIndexAnswersAsTheScanOnAnOpenRunStartingHighestOrLowest) {
  for (const f64 x0 : {0.0, 5e5}) {
    const f64 y0 = 10.0 * x0;
    for (const f64 s : {1.0, -1.0}) {
      Points pt;
      const i32 start = pt.add(x0, y0 - s * 10.0);
      std::vector<i32> open = {start, pt.add(x0 + 1.0, y0), pt.add(x0 + 2.0, y0 + s),
                               pt.add(x0 + 3.0, y0), pt.add(x0 + 2.0, y0 - s)};
      const i32 count = static_cast<i32>(open.size());
      for (const RingFiling filing : {RingFiling::kFused, RingFiling::kPasses}) {
        const RingIndex index =
            RingIndexTwins::filed(open.data(), count, pt.p(), 2, 1, 2, 1e-4, filing);
        // Along the first edge, from its start (t = 0) towards (x0 + 1, y0).
        for (const f64 t : {0.0, 0.25, 0.5, 0.75}) {
          const f64 px = x0 + t, py = y0 - s * 10.0 * (1.0 - t);
          EXPECT_EQ(PIP_RING_ALL(open.data(), count, pt.p(), 2, 1, 2, px, py, 1e-4), 2) << t;
          EXPECT_EQ(index.test(px, py), 2) << x0 << " " << s << " " << t;
        }
        // Beside the first edge, 0.25 to its side: as the plain scan.
        EXPECT_EQ(index.test(x0 + 0.75, y0 - s * 5.0),
                  PIP_RING_ALL(open.data(), count, pt.p(), 2, 1, 2, x0 + 0.75, y0 - s * 5.0, 1e-4));
      }
      std::vector<i32> closed = open;
      closed.push_back(start);
      const RingIndex ring(closed.data(), count + 1, pt.p(), 2, 1, 2, 1e-4);
      EXPECT_EQ(ring.test(x0, y0 - s * 10.0), 2);
      EXPECT_EQ(ring.test(x0 + 1.5, y0 - s * 0.5), 1);
    }
  }
}

// The ring index filed in one pass over the edges (bands counted, then each
// edge filed with its span) holds the same bands, band lists, spans and
// bounds, bit for bit, as the index filed in separate passes. Lists: both
// rings of smooth and steep wavy pairs; one list of several parts (a wavy
// ring, long flat steps with marked entries, an open part, a single point
// far off that alone sets the largest coordinate, zeros before, between and
// after); that list with an x that is NaN or infinite; a zigzag flatter than
// the tolerance band (fewer bands than its mean edge asks for); no edge at
// all. At the origin and at national-grid coordinates, tolerances below the
// floor, at it and 100 times it. The clear cells the index marks while it
// files are those marked from the index afterwards, for many tests and for
// too few. A ring with a point moved is told apart.
TEST(PointInRing, RingIndexFiledInOnePassAsInPasses) {
  using support::WavyKind;
  std::mt19937 gen(1046);
  i32 filed = 0, cleared = 0;
  auto check = [&](const std::vector<i32>& list, const Points& pt, const char* what) {
    const i32 count = static_cast<i32>(list.size());
    for (const f64 tol : {1e-7, 1e-4, 1e-2}) {
      for (const i64 tests : {i64{1} << 20, i64{count} / 40}) {
        RingClearance in_filing;
        const RingIndex fused = RingIndexTwins::filed(list.data(), count, pt.p(), 2, 1, 2, tol,
                                                      RingFiling::kFused, &in_filing, tests);
        const RingIndex passes =
            RingIndexTwins::filed(list.data(), count, pt.p(), 2, 1, 2, tol, RingFiling::kPasses);
        ASSERT_TRUE(RingIndexTwins::same_filing(fused, passes)) << what << " " << tol;
        const RingClearance clear(passes, tests);
        ASSERT_TRUE(in_filing.same_grid(clear)) << what << " " << tol << " " << tests;
        if (fused.bands() > 1) ++filed;
        if (clear.ok()) ++cleared;
      }
    }
  };
  for (const f64 x0 : {0.0, 5e5}) {
    const f64 y0 = 10.0 * x0;
    for (const WavyKind kind : {WavyKind::kSmooth, WavyKind::kWavy}) {
      const support::WavyPair w = support::wavy_pair(7, kind, 400, x0, y0);
      check(w.a, w.pt, "wavy a");
      check(w.b, w.pt, "wavy b");
    }
    // Several parts in one list.
    support::WavyPair w = support::wavy_pair(8, WavyKind::kWavy, 300, x0, y0);
    Points& pt = w.pt;
    std::vector<f64> levels;
    f64 right = 0.0;
    std::vector<i32> steps = flat_steps(gen, pt, x0 + 300.0, y0, levels, right);
    for (size_t j = 1; j < steps.size(); j += 3) steps[j] = -steps[j];
    std::vector<i32> list = {0};
    list.insert(list.end(), w.a.begin(), w.a.end());
    list.push_back(0);
    list.insert(list.end(), steps.begin(), steps.end());
    list.push_back(0);
    for (const f64 dx : {0.0, 3.0, 5.0}) list.push_back(pt.add(x0 - 400.0 + dx, y0 + dx * dx));
    list.push_back(0);
    list.push_back(pt.add(x0 - 9000.0, y0 - 20.0));
    list.push_back(0);
    check(list, pt, "parts");
    // An x not a number, or infinite, in one edge of the wavy ring.
    const i32 v = w.a[17];
    const f64 x = pt.xy[2 * (v - 1)];
    for (const f64 bad : {std::numeric_limits<f64>::quiet_NaN(), HUGE_VAL, -HUGE_VAL}) {
      pt.xy[2 * (v - 1)] = bad;
      check(list, pt, "bad x");
    }
    pt.xy[2 * (v - 1)] = x;
    // A y not a number: no index either way.
    pt.xy[2 * (v - 1) + 1] += std::numeric_limits<f64>::quiet_NaN();
    check(list, pt, "bad y");
    // A zigzag 1e-9 high, and a list of no edge.
    Points flat;
    std::vector<i32> zig;
    for (i32 k = 0; k < 40; ++k) zig.push_back(flat.add(x0 + k, y0 + (k % 2) * 1e-9));
    zig.push_back(zig.front());
    check(zig, flat, "flat");
    // An open run whose first point lies lowest, or has a height that is
    // not a number (each height is taken once in the one pass: the first
    // point is the one no earlier edge ends at).
    std::vector<i32> open = zig;
    open.insert(open.begin(), flat.add(x0 - 5.0, y0 - 50.0));
    check(open, flat, "low start");
    open.front() = flat.add(x0 - 5.0, std::numeric_limits<f64>::quiet_NaN());
    check(open, flat, "bad start");
    // ... and such a run after a ring and a break.
    open = zig;
    open.push_back(0);
    open.push_back(flat.add(x0 + 5.0, y0 + 50.0));
    open.insert(open.end(), zig.begin(), zig.begin() + 5);
    check(open, flat, "high start after a break");
    open[zig.size() + 1] = flat.add(x0 + 5.0, std::numeric_limits<f64>::quiet_NaN());
    check(open, flat, "bad start after a break");
    // Heights 0 and -0 side by side (at the origin).
    std::vector<i32> zeros;
    for (i32 k = 0; k < 80; ++k)
      zeros.push_back(flat.add(x0 + k, k % 3 == 2                ? y0 + 2.0
                                       : k % 3 == 1 && y0 == 0.0 ? -0.0
                                                                 : y0));
    zeros.push_back(zeros.front());
    check(zeros, flat, "zeros");
    // Least and greatest x met as 0 and -0 by turns (the bounds keep the
    // sign of the last of equal values: here -0, the first met being 0),
    // x and y both read from each point.
    for (const f64 side : {1.0, -1.0}) {
      std::vector<i32> wall = {flat.add(x0 + side * 7.0, y0 + 39.0)};
      for (i32 k = 39; k >= 0; --k) wall.push_back(flat.add(k % 2 == 0 ? -0.0 : 0.0, y0 + k));
      wall.push_back(flat.add(x0 + side * 7.0, y0));
      wall.push_back(wall.front());
      check(wall, flat, side > 0.0 ? "zero x lowest" : "zero x highest");
    }
    check({0, 1, 0, 2, 0}, flat, "no edge");
    check({3}, flat, "one entry");
  }
  EXPECT_GE(filed, 20);
  EXPECT_GE(cleared, 10);
  // The comparison sees one point moved.
  const support::WavyPair w = support::wavy_pair(9, WavyKind::kWavy, 200);
  support::PlanePoints moved = w.pt;
  moved.xy[2 * (w.a[50] - 1)] += 1e-3;
  const i32 count = static_cast<i32>(w.a.size());
  const RingIndex fused(w.a.data(), count, w.pt.p(), 2, 1, 2, 1e-4);
  const RingIndex passes =
      RingIndexTwins::filed(w.a.data(), count, moved.p(), 2, 1, 2, 1e-4, RingFiling::kPasses);
  EXPECT_FALSE(RingIndexTwins::same_filing(fused, passes));
}

// The inside rows answer "surely inside" only where the ring test answers
// inside. Rings: the square of a bounding ring, a convex 40-gon (a hull), a
// steep wavy ring and a square with a square hole (two closed parts: rows
// crossed by four edges), at the origin and at national-grid coordinates,
// with rows for few and for many tests. Points: at random over the ring's
// box, and beside every edge and every vertex level at 0 to 5 tolerances
// (inside and just beyond the tolerance of the ring). Where the rows say
// inside, the index and PIP_RING_ALL answer 1; most random points inside
// get their answer from the rows. A ring with an open part gets no rows.
TEST(PointInRing, InsideRowsOnlyWhereTheRingTestSaysInside) {
  std::mt19937 gen(4605);
  std::uniform_real_distribution<f64> u(0.0, 1.0);
  const f64 t = 1e-4;  // the floor the index raises 1e-8 to
  const f64 pi = 3.141592653589793;
  using XY = std::vector<std::pair<f64, f64>>;
  // Offsets in tolerances.
  const std::vector<f64> offs = {0.0,  0.5, -0.5, 0.99, -0.99, 1.01, -1.01, 2.0,  -2.0, 2.9,
                                 -2.9, 3.1, -3.1, 4.1,  -4.1,  6.0,  -6.0,  20.0, -20.0};
  for (const f64 x0 : {0.0, 5e5}) {
    const f64 y0 = 10.0 * x0;
    for (i32 shape = 0; shape < 5; ++shape) {
      Points pt;
      std::vector<i32> ring;
      if (shape == 0) {  // the square around all the points
        for (const auto& c : XY{{-1.0, -1.0}, {-1.0, 101.0}, {101.0, 101.0}, {101.0, -1.0}})
          ring.push_back(pt.add(x0 + c.first, y0 + c.second));
        ring.push_back(ring.front());
      } else if (shape == 1) {  // a convex 40-gon, clockwise, uneven steps
        for (i32 k = 0; k < 40; ++k) {
          const f64 a = -2.0 * pi * (k + 0.4 * u(gen)) / 40.0;
          ring.push_back(pt.add(x0 + 50.0 + 50.0 * std::cos(a), y0 + 50.0 + 50.0 * std::sin(a)));
        }
        ring.push_back(ring.front());
      } else if (shape == 2) {  // steep waves
        ring = support::wavy_ring(pt, gen, 120, x0 + 50.0, y0 + 50.0, 45.0, 0.2, 14, 0.3);
      } else {  // a square with a square hole; shape 4 leaves the hole open
        for (const auto& c : XY{{0.0, 0.0}, {0.0, 100.0}, {100.0, 100.0}, {100.0, 0.0}})
          ring.push_back(pt.add(x0 + c.first, y0 + c.second));
        ring.push_back(ring.front());
        ring.push_back(0);
        for (const auto& c : XY{{30.0, 30.0}, {70.0, 30.0}, {70.0, 70.0}, {30.0, 70.0}})
          ring.push_back(pt.add(x0 + c.first, y0 + c.second));
        if (shape == 3) ring.push_back(ring[6]);
      }
      const i32 count = static_cast<i32>(ring.size());
      // The points to try: random over the box, and beside every edge and
      // at every vertex level.
      XY q;
      for (i32 k = 0; k < 2000; ++k)
        q.push_back({x0 - 2.0 + 104.0 * u(gen), y0 - 2.0 + 104.0 * u(gen)});
      const i32 random = static_cast<i32>(q.size());
      for (i32 k = 0; k + 1 < count; ++k) {
        const i32 a = ring[k], b = ring[k + 1];
        if (a == 0 || b == 0) continue;
        const f64 xa = pt.xy[2 * (a - 1)], ya = pt.xy[2 * (a - 1) + 1];
        const f64 xb = pt.xy[2 * (b - 1)], yb = pt.xy[2 * (b - 1) + 1];
        const f64 len = std::hypot(xb - xa, yb - ya);
        const f64 nx = -(yb - ya) / len, ny = (xb - xa) / len;
        for (const f64 d : offs) {
          for (const f64 s : {0.0, 0.3, 0.5 + 0.2 * u(gen), 1.0}) {
            q.push_back({xa + s * (xb - xa) + d * t * nx, ya + s * (yb - ya) + d * t * ny});
          }
          // At the vertex's level, d tolerances above or below, from left
          // of the ring to right of it.
          for (i32 m = 0; m < 6; ++m) q.push_back({x0 - 2.0 + 104.0 * u(gen), ya + d * t});
          q.push_back({xa + 3.0 * t, ya + d * t});
          q.push_back({xa - 3.0 * t, ya + d * t});
        }
      }
      for (const i64 tests : {i64{6400}, i64{1} << 24}) {
        RingIndex index(ring.data(), count, pt.p(), 2, 1, 2, 1e-8);
        index.build_inside_rows(tests);
        i32 inside = 0, quick = 0;
        for (size_t k = 0; k < q.size(); ++k) {
          const auto [px, py] = q[k];
          const i32 want = PIP_RING_ALL(ring.data(), count, pt.p(), 2, 1, 2, px, py, 1e-8);
          const bool sure = index.surely_inside(px, py);
          if (sure) {
            ASSERT_EQ(want, 1) << x0 << " " << shape << " " << px - x0 << " " << py - y0;
            ASSERT_EQ(index.test(px, py), 1) << x0 << " " << shape << " " << px - x0;
          }
          if (static_cast<i32>(k) < random && want == 1) {
            ++inside;
            if (sure) ++quick;
          }
        }
        ASSERT_GT(inside, 500) << shape;
        // Rows that a vertex's level comes near say nothing: with 100 rows
        // that is most rows of the wavy ring and a fifth of the 40-gon's. A
        // row keeps one range, from its first crossing edge: right of the
        // hole the rows say nothing either.
        if (shape == 4) {
          EXPECT_EQ(quick, 0);
        } else if (tests > 6400) {
          EXPECT_GT(quick, (shape <= 1 ? 0.9 : 0.7) * inside) << x0 << " " << shape;
        } else if (shape != 2) {
          EXPECT_GT(quick, 0.6 * inside) << x0 << " " << shape;
        }
      }
    }
  }
}

// Ring fixtures for the clear cells and the marking beside them, moved by
// (x0, y0): 0 a steep wavy ring; 1 a ring of long flat steps (rises of 0.3
// to 4 tolerances over 10 to 40 units: their lines pass within the
// tolerance of points far beyond their ends); 2 a rectangle whose left part
// is a comb of 300 teeth, so that the line through the teeth crosses the
// ring 601 times, more than the crossing table holds, also far right of the
// teeth, inside the rectangle; 3 a square of side 400 (its sides divided
// into 200 edges each) with a bay 60 high cut into its right side, and into
// the bay a thin spike whose lower edge rises 2 tolerances over 140 units:
// its line passes within the tolerance of points along its level up to
// about 100 units beyond the tip, in the open bay. The levels of the
// ring's vertices (for shape 3 those of the spike) go to `levels`
// (relative to y0).
std::vector<i32> clear_fixture(i32 shape, std::mt19937& gen, Points& pt, f64 x0, f64 y0,
                               std::vector<f64>& levels) {
  const f64 t = 1e-4;
  std::vector<i32> ring;
  if (shape == 0) {
    ring = support::wavy_ring(pt, gen, 300, x0, y0, 100.0, 0.2, 14, 0.3);
  } else if (shape == 1) {
    // Steps enough for the marks to go through the ring's index.
    f64 right = 0.0;
    ring = flat_steps(gen, pt, x0, y0, levels, right, 36);
    return ring;
  } else if (shape == 3) {
    // Clockwise: up the left side, right along the top, into the bay and
    // round the spike, out of the bay, back along the bottom.
    auto side = [&](f64 xa, f64 ya, f64 xb, f64 yb, i32 m) {
      for (i32 k = 0; k < m; ++k)
        ring.push_back(pt.add(x0 + xa + (xb - xa) * k / m, y0 + ya + (yb - ya) * k / m));
    };
    side(0.0, 0.0, 0.0, 400.0, 200);
    side(0.0, 400.0, 400.0, 400.0, 200);
    side(400.0, 400.0, 400.0, 230.0, 85);
    side(400.0, 230.0, 100.0, 230.0, 150);
    side(100.0, 230.0, 100.0, 200.5, 15);
    ring.push_back(pt.add(x0 + 100.0, y0 + 200.5));
    ring.push_back(pt.add(x0 + 240.0, y0 + 200.0 + 2.0 * t));
    side(100.0, 200.0, 100.0, 170.0, 15);
    side(100.0, 170.0, 400.0, 170.0, 150);
    side(400.0, 170.0, 400.0, 0.0, 85);
    side(400.0, 0.0, 0.0, 0.0, 200);
    ring.push_back(ring.front());
    levels = {200.0, 200.0 + 2.0 * t, 200.5};
    return ring;
  } else {
    ring.push_back(pt.add(x0, y0 - 2.0));
    ring.push_back(pt.add(x0 + 2000.0, y0 - 2.0));
    ring.push_back(pt.add(x0 + 2000.0, y0 + 20.0));
    ring.push_back(pt.add(x0 + 600.0, y0 + 20.0));
    for (i32 k = 0; k < 300; ++k) {
      ring.push_back(pt.add(x0 + 600.0 - 2.0 * k, y0 + 10.0));
      ring.push_back(pt.add(x0 + 599.0 - 2.0 * k, y0 + 10.0));
      ring.push_back(pt.add(x0 + 599.0 - 2.0 * k, y0));
      ring.push_back(pt.add(x0 + 598.0 - 2.0 * k, y0));
    }
    ring.push_back(ring.front());
  }
  for (const i32 v : ring) levels.push_back(pt.xy[2 * (v - 1) + 1] - y0);
  return ring;
}

// f(shape, x0, y0, pt, ring, levels) for each fixture of clear_fixture at
// the origin and at national-grid coordinates.
template <class F>
void each_clear_fixture(std::mt19937& gen, F f) {
  for (const f64 x0 : {0.0, 5e5}) {
    const f64 y0 = 10.0 * x0;
    for (i32 shape = 0; shape < 4; ++shape) {
      Points pt;
      std::vector<f64> levels;
      const std::vector<i32> ring = clear_fixture(shape, gen, pt, x0, y0, levels);
      f(shape, x0, y0, pt, ring, levels);
    }
  }
}

// The least and largest x and y of the fixture's points.
void points_box(const Points& pt, f64& xmin, f64& xmax, f64& ymin, f64& ymax) {
  xmin = ymin = HUGE_VAL;
  xmax = ymax = -HUGE_VAL;
  for (size_t k = 0; k < pt.xy.size(); k += 2) {
    xmin = std::min(xmin, pt.xy[k]);
    xmax = std::max(xmax, pt.xy[k]);
    ymin = std::min(ymin, pt.xy[k + 1]);
    ymax = std::max(ymax, pt.xy[k + 1]);
  }
}

// Two points joined through clear cells get the same answer of the ring
// test, inside or outside: never on the ring (2) nor undecided (3); asked
// by the points' cells, each found once, the clear cells answer alike, and
// a point not finite or too far out has none. Short steps P -> Q (now and
// then the same x or y, or the same point) at random over the fixtures' boxes, along
// their edges at 0 to 20 tolerances, and along their vertex levels at 0 to
// 7 tolerances from far left to far right (beyond the flat steps' ends,
// where their lines still pass within the tolerance, and through the
// comb's crowded line and the bay beyond the spike), at the origin and at national-grid
// coordinates. Many paths are found clear, and none where the answers differ.
// The clamped cells of an axis: a hand table on an axis of 7 cells of 0.1
// from 0, then every axis kind a grid or the bands use (and a few no grid
// makes) against GridAxis::cell at the cells' sides, a rounding step either
// side, far beyond both ends, the infinities and NaN.
TEST(PointInRing, FlatAxisCellsAreTheAxisCells) {
  const f64 inf = HUGE_VAL, nan = std::numeric_limits<f64>::quiet_NaN();
  const GridAxis seven{0.0, 10.0, 7};
  ASSERT_TRUE(AxisCellsFlat::fits(seven));
  const AxisCellsFlat s(seven);
  const std::vector<std::pair<f64, i32>> hand = {
      {0.05, 0}, {0.15, 1}, {0.65, 6}, {0.7, 6},  {100.0, 6}, {-1.0, 0},  {0.0, 0},
      {-0.0, 0}, {nan, 0},  {inf, 6},  {-inf, 0}, {1e300, 6}, {-1e300, 0}};
  for (const auto& [v, c] : hand) EXPECT_EQ(s.cell(v), c) << v;
  // Axes that fit: scales above zero (one of them infinite), and single
  // cells of any scale; those that do not are left to GridAxis::cell.
  const std::vector<GridAxis> axes = {
      seven,
      {-3.5, 1.0 / 0.3, 1000},
      {5e5 - 2.0, 0.25, 3},
      {-5e6, 7.0 / 3.0, 2147483647},
      {1e-300, 1e299, 5},
      {0.0, inf, 4},
      {2.0, 0.0, 1},
      {2.0, nan, 1},
      {-inf, 1.0, 9},
      {inf, 1.0, 9},
      {nan, 1.0, 9},
  };
  // Coordinates at and beside the axis's cell bounds, and beyond it.
  auto values = [&](const GridAxis& a) {
    std::vector<f64> vs = {inf, -inf, nan, 0.0, -0.0, 1e308, -1e308, a.lo};
    const f64 step = a.scale > 0.0 && std::isfinite(a.scale) ? 1.0 / a.scale : 1.0;
    for (const i32 k : {-2, -1, 0, 1, 2, 3, 5, 6, 7, 8, 999, 1000, 1001})
      if (std::isfinite(a.lo)) vs.push_back(a.lo + k * step);
    for (const f64 v : std::vector<f64>(vs)) {
      vs.push_back(std::nextafter(v, inf));
      vs.push_back(std::nextafter(v, -inf));
    }
    return vs;
  };
  for (const GridAxis& a : axes) {
    ASSERT_TRUE(AxisCellsFlat::fits(a)) << a.lo << " " << a.scale << " " << a.cells;
    const AxisCellsFlat f(a);
    for (const f64 v : values(a))
      EXPECT_EQ(f.cell(v), a.cell(v)) << a.lo << " " << a.scale << " " << a.cells << " " << v;
  }
  // Two cells at once, each over its own axis (of every pair of the axes),
  // as the flat axes find them one by one.
  i64 pairs = 0;
  for (const GridAxis& a : axes) {
    for (const GridAxis& b : axes) {
      const AxisCellsFlat fa(a), fb(b);
      const AxisCellsFlat2 two(fa, fb);
      for (const f64 v : values(a)) {
        for (const f64 w : values(b)) {
          const AxisCellsFlat2::I32x2 c = two.cells(AxisCellsFlat2::F64x2{v, w});
          ++pairs;
          if (c[0] != fa.cell(v) || c[1] != fb.cell(w))
            ADD_FAILURE() << a.lo << " " << a.scale << " " << a.cells << " " << v << ", " << b.lo
                          << " " << b.scale << " " << b.cells << " " << w << ": " << c[0] << " "
                          << c[1];
        }
      }
    }
  }
  EXPECT_GT(pairs, 100000);
  for (const GridAxis& a :
       std::vector<GridAxis>{{0.0, 0.0, 2}, {0.0, -1.0, 5}, {0.0, nan, 3}, {0.0, 1.0, 0}})
    EXPECT_FALSE(AxisCellsFlat::fits(a)) << a.scale << " " << a.cells;
}

// An edge's span: its y range, and its x range grown by three tolerances
// plus the slack and three tolerances per unit of run over rise; the form
// from pairs of coordinates gives the same values bit for bit, for values
// not finite, signed zeros and national-grid coordinates too.
TEST(PointInRing, EdgeSpanFromPairsIsTheEdgeSpan) {
  f64 sp[4];
  // Run 4 over rise 2 at t = 0.001: reach 0.003 + 0.003 * 2 = 0.009.
  edge_span(4.0, 2.0, 0.0, 0.0, 0.001, 0.0, sp);
  EXPECT_EQ(sp[0], 0.0);
  EXPECT_EQ(sp[1], 2.0);
  EXPECT_NEAR(sp[2], -0.009, 1e-15);
  EXPECT_NEAR(sp[3], 4.009, 1e-15);
  // A flat edge reaches 3t + slack beyond its ends; an x not a number
  // leaves no reach.
  edge_span(1.0, 5.0, 3.0, 5.0, 0.001, 0.5, sp);
  EXPECT_NEAR(sp[2], 1.0 - 0.503, 1e-15);
  EXPECT_NEAR(sp[3], 3.0 + 0.503, 1e-15);
  const f64 inf = HUGE_VAL, nan = std::numeric_limits<f64>::quiet_NaN();
  edge_span(nan, 5.0, 3.0, 5.0, 0.001, 0.0, sp);
  EXPECT_TRUE(std::isnan(sp[2]) && std::isnan(sp[3]));
  const std::vector<f64> v = {0.0,    -0.0,  1.0,    -1.0, 2.5,  5e5 + 0.125, 5e6 - 3.75,
                              1e-300, 1e308, -1e308, inf,  -inf, nan};
  for (const f64 t : {0.0001, 0.001})
    for (const f64 slack : {0.0, 5e-3})
      for (const f64 xa : v)
        for (const f64 ya : v)
          for (const f64 xb : v)
            for (const f64 yb : v) {
              f64 plain[4], pairs[4];
              edge_span(xa, ya, xb, yb, t, slack, plain);
              edge_span_of_pair(xa, ya, xb, yb, t, slack, pairs);
              if (std::memcmp(plain, pairs, sizeof plain) != 0)
                ADD_FAILURE() << xa << " " << ya << " " << xb << " " << yb << " " << t << " "
                              << slack << ": " << pairs[0] << " " << pairs[1] << " " << pairs[2]
                              << " " << pairs[3];
            }
}

TEST(PointInRing, ClearCellsJoinOnlyPointsOfOneAnswer) {
  std::mt19937 gen(4607);
  std::uniform_real_distribution<f64> u(0.0, 1.0);
  const f64 t = 1e-4;  // the floor the index raises 1e-7 to
  each_clear_fixture(gen, [&](i32 shape, f64 x0, f64 y0, const Points& pt,
                              const std::vector<i32>& ring, const std::vector<f64>& levels) {
    const i32 count = static_cast<i32>(ring.size());
    const RingIndex index(ring.data(), count, pt.p(), 2, 1, 2, 1e-7);
    const RingClearance clear(index, 1 << 20);
    ASSERT_TRUE(clear.ok()) << shape;
    f64 xmin = 0.0, xmax = 0.0, ymin = 0.0, ymax = 0.0;
    points_box(pt, xmin, xmax, ymin, ymax);
    const f64 w = xmax - xmin, h = ymax - ymin;
    std::vector<std::pair<f64, f64>> starts;
    for (i32 k = 0; k < 4000; ++k)
      starts.push_back({xmin - 0.2 * w + 1.4 * w * u(gen), ymin - 0.2 * h + 1.4 * h * u(gen)});
    for (i32 k = 0; k + 1 < count; ++k) {
      const f64 xa = pt.xy[2 * (ring[k] - 1)], ya = pt.xy[2 * (ring[k] - 1) + 1];
      const f64 xb = pt.xy[2 * (ring[k + 1] - 1)], yb = pt.xy[2 * (ring[k + 1] - 1) + 1];
      for (const f64 d : {0.0, 0.9, -1.1, 3.0, -6.5, 20.0}) {
        const f64 s = u(gen);
        starts.push_back({xa + s * (xb - xa), ya + s * (yb - ya) + d * t});
      }
    }
    for (const f64 level : levels)
      for (const f64 d : {0.0, 0.5, -0.99, 1.01, 2.5, -4.5, 7.0})
        for (i32 m = 0; m < (shape == 3 ? 100 : 8); ++m)
          starts.push_back({xmin - 0.5 * w + 2.0 * w * u(gen), y0 + level + d * t});
    i32 joined = 0, apart = 0;
    for (const auto& [px, py] : starts) {
      // Steps of up to a few cells, mostly along the level.
      const f64 leg = (u(gen) < 0.5 ? 0.002 : 0.02) * w;
      const f64 qx = u(gen) < 0.1 ? px : px + leg * (u(gen) - 0.5);
      const f64 qy = u(gen) < 0.1 ? py : py + (u(gen) < 0.5 ? 0.1 : 1.0) * leg * (u(gen) - 0.5);
      // The points' cells, each found once, answer as same() (both orders).
      RingClearance::Cell cp, cq;
      ASSERT_TRUE(clear.cell(px, py, cp) && clear.cell(qx, qy, cq));
      ASSERT_EQ(clear.same(qx, qy, px, py), clear.same(px, py, qx, qy));
      ASSERT_EQ(clear.same_cells(cp, cq), clear.same(px, py, qx, qy))
          << x0 << " " << shape << " " << px - x0 << " " << py - y0 << " " << qx - x0 << " "
          << qy - y0;
      ASSERT_EQ(clear.same_cells(cq, cp), clear.same(px, py, qx, qy));
      if (!clear.same(px, py, qx, qy)) {
        ++apart;
        continue;
      }
      ++joined;
      const i32 rp = PIP_RING_ALL(ring.data(), count, pt.p(), 2, 1, 2, px, py, 1e-7);
      const i32 rq = PIP_RING_ALL(ring.data(), count, pt.p(), 2, 1, 2, qx, qy, 1e-7);
      ASSERT_TRUE(rp == 0 || rp == 1) << x0 << " " << shape << " " << px - x0 << " " << py - y0;
      ASSERT_EQ(rq, rp) << x0 << " " << shape << " " << px - x0 << " " << py - y0 << " " << qx - x0
                        << " " << qy - y0;
    }
    EXPECT_GT(joined, shape == 0 ? 10000 : 400) << x0 << " " << shape;
    EXPECT_GT(apart, 500) << x0 << " " << shape;
    // A point not finite or beyond the coordinates' limit has no cell,
    // and no segment from it is clear.
    const f64 nan = std::numeric_limits<f64>::quiet_NaN();
    const f64 mx = 0.5 * (xmin + xmax), my = 0.5 * (ymin + ymax);
    for (const auto& [bx, by] : std::vector<std::pair<f64, f64>>{
             {nan, my}, {mx, nan}, {HUGE_VAL, my}, {mx, -HUGE_VAL}, {1e13, my}, {mx, -1e13}}) {
      RingClearance::Cell c;
      EXPECT_FALSE(clear.cell(bx, by, c)) << bx << " " << by;
      EXPECT_FALSE(clear.same(bx, by, mx, my));
      EXPECT_FALSE(clear.same(mx, my, bx, by));
    }
  });
  // An empty clearance has no cells.
  RingClearance::Cell c;
  EXPECT_FALSE(RingClearance().cell(0.0, 0.0, c));
}

// The marking with its clear cells equals the plain one where the list runs
// beside the ring: copies of the wavy ring's edges moved by 0 to 50
// tolerances across them and along them; lines along the vertex levels of
// the flat steps and of the comb at 0 to 5 tolerances, from far left to far
// right, divided into short edges (edges far beyond a flat step's end or
// the spike's tip are on its line: marked when both ends are too, also in
// the open bay; the comb's crowded line, crossing it 600 times, is decided
// right of the teeth: inside its solid body). At the origin and at
// national-grid coordinates.
TEST(PointInRing, InsideOrOnMarksEqualThePlainScanBesideTheRing) {
  std::mt19937 gen(4608);
  std::uniform_real_distribution<f64> u(0.0, 1.0);
  const f64 t = 1e-4;
  i32 marked = 0, kept = 0;
  i64 unfiled = 0, asked = 0;
  each_clear_fixture(gen, [&](i32 shape, f64 x0, f64 y0, Points& pt, const std::vector<i32>& ring,
                              std::vector<f64>& levels) {
    const i32 np = static_cast<i32>(ring.size());
    // Every fixture is long enough for the index (below it both calls
    // would run the plain scan).
    ASSERT_GE(np, kMarkIndexMin) << shape;
    // A run through points not finite (tested the plain way), then a break.
    std::vector<i32> list;
    const f64 nan = std::numeric_limits<f64>::quiet_NaN();
    for (const auto& [x, y] : std::vector<std::pair<f64, f64>>{{10.0, 1.0},
                                                               {nan, 2.0},
                                                               {30.0, 3.0},
                                                               {40.0, HUGE_VAL},
                                                               {50.0, 5.0},
                                                               {-HUGE_VAL, 6.0},
                                                               {70.0, 7.0},
                                                               {80.0, nan}})
      list.push_back(pt.add(x0 + x, y0 + y));
    list.push_back(0);
    if (shape == 0) {
      // The ring again, each part moved by d tolerances (across and
      // along), then 5 and 50 units out.
      for (const f64 d : {0.0, 0.5, -0.9, 1.1, -2.0, 3.5, 7.0, 50.0, 5e4, -5e5}) {
        for (i32 k = 0; k + 1 < np; ++k) {
          const f64 x = pt.xy[2 * (ring[k] - 1)], y = pt.xy[2 * (ring[k] - 1) + 1];
          list.push_back(pt.add(x + d * t * (u(gen) - 0.5), y + d * t));
        }
        list.push_back(list[list.size() - static_cast<size_t>(np - 1)]);
        list.push_back(0);
      }
    } else {
      // The comb's levels are few (and its crowded lines slow to test
      // the plain way): fewer, longer edges.
      const f64 right = shape == 1 ? 300.0 : shape == 2 ? 2000.0 : 400.0;
      if (shape == 2) levels = {-2.0, 0.0, 10.0, 20.0};
      for (const f64 level : levels) {
        for (const f64 d : {0.0, 0.6, -0.95, 1.05, 5.0}) {
          const f64 step = right / (shape == 2 ? 12.0 + 6.0 * u(gen) : 40.0 + 20.0 * u(gen));
          for (f64 x = -0.5 * right; x < 1.5 * right; x += step)
            list.push_back(pt.add(x0 + x, y0 + level + d * t));
          list.push_back(0);
        }
      }
      // Through the comb's crowded line, right of the teeth.
      if (shape == 2)
        for (f64 x = 700.0; x < 1900.0; x += 30.0) list.push_back(pt.add(x0 + x, y0 + 5.0));
    }
    std::vector<i32> l1 = list, l2 = list;
    const i32 n = static_cast<i32>(list.size());
    PIP_MARK_SEGS_IN_OR_ON(pt.p(), 2, 1, 2, ring.data(), np, l1.data(), n);
    PIP_MARK_SEGS_IN_OR_ON_plain(pt.p(), 2, 1, 2, ring.data(), np, l2.data(), n);
    for (size_t k = 0; k < l1.size(); ++k)
      ASSERT_EQ(l1[k], l2[k]) << x0 << " " << shape << " entry " << k;
    for (const i32 v : l1) (v < 0 ? marked : kept) += 1;
    expect_filed_for_marks_as_whole(ring, list, pt, unfiled, asked);
    if (shape == 3) {
      // Edges in the open bay, 10 to 100 units beyond the spike's tip,
      // within the tolerance of its lower edge's line: marked.
      i32 bay_on = 0;
      for (size_t k = 0; k + 1 < l1.size(); ++k) {
        if (l1[k] >= 0 || l1[k + 1] == 0) continue;
        const i32 a = -l1[k], b = std::abs(l1[k + 1]);
        const f64 mx = 0.5 * (pt.xy[2 * (a - 1)] + pt.xy[2 * (b - 1)]) - x0;
        const f64 my = 0.5 * (pt.xy[2 * (a - 1) + 1] + pt.xy[2 * (b - 1) + 1]) - y0;
        if (mx > 250.0 && mx < 340.0 && std::fabs(my - 200.0) < 0.01) ++bay_on;
      }
      EXPECT_GT(bay_on, 3) << x0;
    }
    if (shape == 2) {
      // Right of the teeth the crowded line (600 crossings) runs through the
      // comb's solid body (x 600 .. 2000, y -2 .. 20): every edge inside.
      for (size_t k = l1.size() - 40; k + 1 < l1.size(); ++k) EXPECT_LT(l1[k], 0) << x0 << k;
    }
  });
  EXPECT_GT(marked, 2000);
  EXPECT_GT(kept, 2000);
  EXPECT_GT(unfiled, 100);
  EXPECT_GT(asked, 1000);
}

// Rings whose top is a long run of nearly flat edges, crowding a few bands
// of the index (moved by (x0, y0)), with the levels of the run's points
// (relative to y0) and the run's x range:
//   0 the staircase's ring: (k, 100 - 1e-8 k^2), k = 0..1500, then the far
//     corners (1501, -1000) and (-1, 0);
//   1 a comb: 1000 teeth 0.01 high on top of a box 10 high (a level through
//     the teeth crosses 2000 edges, more than the crossing table holds);
//   2 lattice steps: 1200 edges along y = 10 + t j (t = 0.0001) for
//     j = floor(k / 7), a step up of exactly t every 7 units, over a box;
//   3 a run at random heights within 3 t of y = 10, its x stepping forward
//     by 0 to 1 (points named twice, zero-length edges) and at times back;
//   4 run 2 with a point whose x is not a number and one whose x is
//     infinite;
//   5 run 3 with marked (negative) entries, and a break before the last
//     entry that leaves the ring's last part open.
struct CrowdedRing {
  Points pt;
  std::vector<i32> list;
  std::vector<f64> levels;
  f64 xlo = 0.0, xhi = 0.0;
};

CrowdedRing crowded_ring(std::mt19937& gen, i32 shape, f64 x0, f64 y0) {
  std::uniform_real_distribution<f64> u(0.0, 1.0);
  const f64 t = 1e-4;
  CrowdedRing r;
  auto add = [&](f64 x, f64 y) {
    r.list.push_back(r.pt.add(x0 + x, y0 + y));
    r.levels.push_back(y);
  };
  if (shape == 0) {
    for (i32 k = 0; k <= 1500; ++k) add(k, 100.0 - 1e-8 * k * k);
    add(1501.0, -1000.0);
    add(-1.0, 0.0);
    r.xhi = 1500.0;
  } else if (shape == 1) {
    for (i32 k = 0; k < 1000; ++k) {
      add(2.0 * k, 10.0);
      add(2.0 * k + 1.0, 10.01);
    }
    add(2000.0, 10.0);
    add(2000.0, 0.0);
    add(0.0, 0.0);
    r.xhi = 2000.0;
  } else if (shape == 2 || shape == 4) {
    for (i32 k = 0; k <= 1200; ++k) add(k, 10.0 + t * (k / 7));
    add(1200.0, 0.0);
    add(0.0, 0.0);
    r.xhi = 1200.0;
    if (shape == 4) {
      r.pt.xy[2 * (r.list[300] - 1)] = std::numeric_limits<f64>::quiet_NaN();
      r.pt.xy[2 * (r.list[900] - 1)] = HUGE_VAL;
    }
  } else {
    f64 x = 0.0;
    for (i32 k = 0; k <= 1200; ++k) {
      if (k % 97 == 5) {
        add(x, r.levels.back());  // the previous point again
        continue;
      }
      add(x, 10.0 + t * (6.0 * u(gen) - 3.0));
      x += k % 41 == 3 ? -0.5 * u(gen) : u(gen);
    }
    add(x, 0.0);
    add(0.0, 0.0);
    r.xhi = x;
  }
  r.list.push_back(r.list.front());
  if (shape == 5) {
    for (size_t j = 1; j < r.list.size(); j += 5) r.list[j] = -r.list[j];
    r.list.insert(r.list.end() - 1, 0);
  }
  return r;
}

// A test in a split band reads only its finer band's entries and answers
// as the whole band does (every point of the run's levels and beside them,
// at 0 to 6 tolerances, where the edges near the level decide, and at
// random over the ring's box), and as PIP_RING_ALL (every 8th point); at
// the origin and at national-grid coordinates; split alone and after the
// inside rows (as the drop of outside triangles builds both). Every ring
// gets split bands, and points inside, outside and on it are met.
TEST(PointInRing, SplitBandsAnswerAsTheWholeBands) {
  std::mt19937 gen(4608);
  std::uniform_real_distribution<f64> u(0.0, 1.0);
  const f64 t = 1e-4;
  i32 answers[4] = {0, 0, 0, 0};
  for (const f64 x0 : {0.0, 5e5}) {
    const f64 y0 = 10.0 * x0;
    for (i32 shape = 0; shape < 6; ++shape) {
      const CrowdedRing r = crowded_ring(gen, shape, x0, y0);
      const i32 count = static_cast<i32>(r.list.size());
      for (const bool rows : {false, true}) {
        RingIndex index(r.list.data(), count, r.pt.p(), 2, 1, 2, 1e-7);
        if (rows) index.build_inside_rows(1 << 16);
        index.split_crowded_bands(1 << 16);
        ASSERT_GT(RingIndexTwins::split_bands(index), 0) << shape;
        auto check = [&](f64 px, f64 py, i32 q) {
          const i32 got = index.test(px, py);
          ASSERT_EQ(got, RingIndexTwins::test_whole_bands(index, px, py))
              << shape << " " << px - x0 << " " << py - y0;
          if (q % 8 == 0) {
            ASSERT_EQ(got, PIP_RING_ALL(r.list.data(), count, r.pt.p(), 2, 1, 2, px, py, 1e-7))
                << shape << " " << px - x0 << " " << py - y0;
          }
          if (got >= 0 && got <= 3) ++answers[got];
        };
        const f64 w = r.xhi - r.xlo;
        i32 q = 0;
        for (size_t v = 0; v < r.levels.size(); v += rows ? 23 : 7) {
          const f64 level = r.levels[v];
          const f64 xv = r.pt.xy[2 * (std::abs(r.list[v]) - 1)];
          check(xv, y0 + level, q++);
          for (const f64 off : {0.0, 0.5, -0.5, 1.0, -1.5, 2.5, -3.9, 4.1, -6.0})
            check(x0 + r.xlo - 0.1 * w + 1.2 * w * u(gen), y0 + level + off * t, q++);
        }
        for (i32 k = 0; k < 800; ++k)
          check(x0 + r.xlo - 0.1 * w + 1.2 * w * u(gen), y0 + 9.9 + 0.2 * u(gen), q++);
        for (i32 k = 0; k < 800; ++k)
          check(x0 + r.xlo - 0.1 * w + 1.2 * w * u(gen), y0 - 1100.0 + 1300.0 * u(gen), q++);
      }
    }
  }
  EXPECT_GT(answers[0], 1000);
  EXPECT_GT(answers[1], 1000);
  EXPECT_GT(answers[2], 100);
  EXPECT_GT(answers[3], 10);
}

// The drop of the triangles outside a ring (which splits the crowded bands
// of its index) gives the tables of the plain scan: a 40 x 40 lattice of
// side 2.5 and a ring whose top runs through the centroids of a row of
// triangles (y = 70 + 2.5 / 3 and the lattice's x), in 1000 nearly flat
// edges, at the origin and at national-grid coordinates.
TEST(DropTrisOutsideLinked, AgreesWithTheScanBesideACrowdedBand) {
  std::mt19937 gen(4609);
  std::uniform_real_distribution<f64> u(-1.0, 1.0);
  for (const f64 x0 : {0.0, 5e5}) {
    const f64 y0 = 10.0 * x0;
    support::Tin g = support::grid(40, 40, 2.5);
    for (size_t i = 0; i < g.pt.size(); i += 3) {
      g.pt[i] += x0;
      g.pt[i + 1] += y0;
    }
    g.link();
    const i32 n = g.npoints();
    std::vector<i32> ring;
    for (i32 k = 0; k <= 1000; ++k)
      ring.push_back(g.add_point(x0 + 5.0 + 0.09 * k, y0 + 70.0 + 2.5 / 3.0 + 2e-4 * u(gen)));
    ring.push_back(g.add_point(x0 + 95.0, y0 + 5.0));
    ring.push_back(g.add_point(x0 + 5.0, y0 + 5.0));
    ring.push_back(ring.front());
    const i32 nring = static_cast<i32>(ring.size());
    std::vector<i32> ta = g.t, na = g.nb, tb = g.t, nbb = g.nb;
    i32 nta = g.nt, ntb = g.nt;
    PIP_DROP_TRIS_OUTSIDE_plain(g.pt.data(), 3, 1, 2, ta.data(), na.data(), nta, ring.data(),
                                nring);
    PIP_DROP_TRIS_OUTSIDE(g.pt.data(), 3, 1, 2, tb.data(), nbb.data(), ntb, ring.data(), nring);
    EXPECT_LT(nta, g.nt);
    EXPECT_GT(nta, g.nt / 2);
    EXPECT_EQ(ntb, nta) << x0;
    EXPECT_EQ(tb, ta) << x0;
    EXPECT_EQ(nbb, na) << x0;
    ASSERT_GT(n, 0);
  }
}

namespace {

// The same points in a table of three rows: y in row 1, junk in row 2, x in
// row 3 (LD 3, IX 3, IY 1), read through the general view.
std::vector<f64> three_rows(const Points& pt) {
  std::vector<f64> t;
  for (size_t k = 0; k + 1 < pt.xy.size(); k += 2) {
    t.push_back(pt.xy[k + 1]);
    t.push_back(-7.25);
    t.push_back(pt.xy[k]);
  }
  return t;
}

// The passes that read a table of pairs (LD 2, x in row 1, y in row 2)
// through a view with those rows as constants, against the general view of
// the same points in three rows: the index of polygon filed whole and for
// the marks (its bands, lists, spans and bounds, bit for bit, and its clear
// cells), the kinds, notes, needed bands and band counts of the marks of
// list, and the marks themselves.
void expect_pairs_as_general(const std::vector<i32>& polygon, const std::vector<i32>& list,
                             const Points& pt, f64 tol, i32& cleared) {
  const std::vector<f64> t3 = three_rows(pt);
  const i32 np = static_cast<i32>(polygon.size()), count = static_cast<i32>(list.size());
  for (const i64 tests : {i64{count}, i64{count} / 40}) {
    RingClearance c2, c3;
    const RingIndex f2 = RingIndexTwins::filed(polygon.data(), np, pt.p(), 2, 1, 2, tol,
                                               RingFiling::kFused, &c2, tests);
    const RingIndex f3 = RingIndexTwins::filed(polygon.data(), np, t3.data(), 3, 3, 1, tol,
                                               RingFiling::kFused, &c3, tests);
    ASSERT_TRUE(RingIndexTwins::same_filing(f2, f3));
    ASSERT_TRUE(c2.same_grid(c3));
  }
  // (Each clearance made before its index: its grid's storage is taken
  // first, and given back last.)
  RingClearance c2;
  RingIndex n2 = RingIndexTwins::filed(polygon.data(), np, pt.p(), 2, 1, 2, tol,
                                       RingFiling::kNeeded, &c2, count);
  RingClearance c3;
  RingIndex n3 = RingIndexTwins::filed(polygon.data(), np, t3.data(), 3, 3, 1, tol,
                                       RingFiling::kNeeded, &c3, count);
  ASSERT_TRUE(c2.same_grid(c3));
  const i32 pending = RingIndexTwins::pending_bands(n2);
  ASSERT_EQ(RingIndexTwins::pending_bands(n3), pending);
  cleared += c2.ok();
  const size_t words = static_cast<size_t>(pending + 63) / 64 + 1;
  std::vector<std::uint8_t> k2(static_cast<size_t>(count) + 1, 7), k3 = k2;
  std::vector<i32> o2(static_cast<size_t>(count) + 1, -3), o3 = o2;
  ASSERT_EQ(PIP_MARK_KINDS(c2, pt.p(), 2, 1, 2, list.data(), count, k2.data(), o2.data()),
            PIP_MARK_KINDS(c3, t3.data(), 3, 3, 1, list.data(), count, k3.data(), o3.data()));
  ASSERT_EQ(k2, k3);
  ASSERT_EQ(o2, o3);
  // The needed bands, for an index whose bands wait to be filed (where its
  // clear cells are built).
  if (pending == 0) {
    ASSERT_TRUE(RingIndexTwins::same_filing(n2, n3));
  } else {
    std::vector<std::uint64_t> need2(words, ~std::uint64_t{0}), need3 = need2;
    std::vector<i32> b2(static_cast<size_t>(pending) + 2, -5), b3 = b2;
    ASSERT_EQ(PIP_MARK_KINDS_NEEDED(c2, n2, pt.p(), 2, 1, 2, list.data(), count, k2.data(),
                                    need2.data(), b2.data(), o2.data()),
              PIP_MARK_KINDS_NEEDED(c3, n3, t3.data(), 3, 3, 1, list.data(), count, k3.data(),
                                    need3.data(), b3.data(), o3.data()));
    ASSERT_EQ(k2, k3);
    ASSERT_EQ(o2, o3);
    ASSERT_EQ(need2, need3);
    ASSERT_EQ(b2, b3);
    RingIndexTwins::file_needed(n2, need2.data());
    RingIndexTwins::file_needed(n3, need3.data());
    ASSERT_TRUE(RingIndexTwins::same_filing(n2, n3, need2.data()));
  }
  std::vector<i32> m2 = list, m3 = list;
  PIP_MARK_SEGS_IN_OR_ON(pt.p(), 2, 1, 2, polygon.data(), np, m2.data(), count);
  PIP_MARK_SEGS_IN_OR_ON(t3.data(), 3, 3, 1, polygon.data(), np, m3.data(), count);
  ASSERT_EQ(m2, m3);
}

}  // namespace

// Rings whose tables have the layout of pairs: wavy and smooth pairs of
// four kinds (shared edges, touching rings), stars with collinear runs and
// repeated points, rings of 3 points, rings with breaks and marked entries,
// open runs, huge coordinates and an x not finite, at the origin and at
// national-grid coordinates; indexed and marked as through the general view.
TEST(PointInRing, PairsTablesIndexedAndMarkedAsThroughTheGeneralView) {
  using support::WavyKind;
  i32 cleared = 0, cases = 0;
  for (const f64 x0 : {0.0, 5e5}) {
    const f64 y0 = 10.0 * x0;
    for (const WavyKind kind :
         {WavyKind::kSmooth, WavyKind::kWavy, WavyKind::kShared, WavyKind::kTouching}) {
      const support::WavyPair w = support::wavy_pair(11, kind, 3000, x0, y0);
      for (const f64 tol : {1e-7, 1e-3}) {
        expect_pairs_as_general(w.b, w.a, w.pt, tol, cleared);
        expect_pairs_as_general(w.a, w.b, w.pt, tol, cleared);
        ++cases;
      }
      // Breaks, marked entries and a second ring in polygon and list.
      std::vector<i32> cut = w.a, two = w.b;
      for (size_t k = 0; k + 1 < cut.size(); ++k) {
        if (k % 7 == 3) cut[k] = -cut[k];
        if (k % 50 == 20 || k % 61 == 40) cut[k] = 0;
      }
      two.push_back(0);
      two.insert(two.end(), w.a.begin(), w.a.begin() + 400);  // an open run
      expect_pairs_as_general(two, cut, w.pt, 1e-7, cleared);
      expect_pairs_as_general(cut, two, w.pt, 1e-7, cleared);
      ++cases;
    }
    // A star whose arms run along grid lines (collinear runs), each vertex
    // given twice (repeated points), and a ring of 3 points inside it.
    Points pt;
    std::vector<i32> star, tri, across;
    for (i32 arm = 0; arm < 24; ++arm) {
      const f64 a = 2.0 * 3.141592653589793 * arm / 24.0;
      const f64 r = arm % 2 == 0 ? 300.0 : 60.0;
      const f64 ex = std::round(r * std::cos(a)), ey = std::round(r * std::sin(a));
      for (i32 s = 0; s < 8; ++s) {
        const i32 v = pt.add(x0 + std::round(ex * s / 8.0), y0 + ey);
        star.push_back(v);
        star.push_back(v);
      }
    }
    star.push_back(star.front());
    for (const auto& [dx, dy] : std::initializer_list<std::pair<f64, f64>>{
             {-5.0, -5.0}, {5.0, -5.0}, {0.0, 7.0}, {-5.0, -5.0}})
      tri.push_back(pt.add(x0 + dx, y0 + dy));
    std::mt19937 gen(44);
    std::uniform_real_distribution<f64> u(-320.0, 320.0);
    i32 prev = pt.add(x0 + u(gen), y0 + u(gen));
    for (i32 k = 0; k < 1500; ++k) {
      across.push_back(prev);
      prev = k % 5 == 4 ? across[static_cast<size_t>(k - 3)] : pt.add(x0 + u(gen), y0 + u(gen));
    }
    across.push_back(across.front());
    for (const f64 tol : {1e-7, 0.5}) {
      expect_pairs_as_general(star, across, pt, tol, cleared);
      expect_pairs_as_general(tri, across, pt, tol, cleared);
      expect_pairs_as_general(across, star, pt, tol, cleared);
      cases += 3;
    }
    // An x not a number or infinite in the polygon.
    for (const f64 bad : {std::numeric_limits<f64>::quiet_NaN(), HUGE_VAL, -HUGE_VAL}) {
      Points moved = pt;
      moved.xy[2 * static_cast<size_t>(star[40] - 1)] = bad;
      expect_pairs_as_general(star, across, moved, 1e-7, cleared);
      ++cases;
    }
  }
  // Huge coordinates (no clear cells, no parity).
  const support::WavyPair w = support::wavy_pair(12, WavyKind::kWavy, 2000);
  Points huge = w.pt;
  for (f64& v : huge.xy) v = v * 1e10 + 3e14;
  expect_pairs_as_general(w.b, w.a, huge, 1e-7, cleared);
  EXPECT_GE(cases, 40);
  EXPECT_GE(cleared, 20);
}

// The wide test by the heights the edges cross (RingReaches) answers as the
// walk over the point's band, bit for bit in the answer, on rings whose
// bands are crowded with edges running across them: a comb of radial teeth
// (radius 400 and 450 by turns), a star of random radii, a comb of upright
// teeth with flat tops and bottoms (levels held by flat edges, vertices
// on every tooth's level), and the radial comb with an x not a number (an
// edge of no reach: its crossing is not a number and the table decides) and
// with an infinite one (nothing ordered, every test walks); at the origin and at national-grid
// coordinates. Points: the vertices, the edges' midpoints, points at the vertices' levels and 0.5
// to 6 tolerances off, just either side of the ends of edges' reaches (where the count by halving
// and the tests meet), and at random over the ring's box. Inside, outside and on are all met.
// The height order holds scratch storage through the tests it answers, so
// it is built only where the storage the walk beneath it reserves is still
// there to be had: with fewer depths free it stays empty.
// A closed comb of n teeth about (x0, 10 x0), its radius 400 and 450 by turns.
std::vector<i32> comb_ring(Points& pt, i32 n, f64 x0) {
  std::vector<i32> ring;
  const f64 pi = 3.141592653589793;
  for (i32 k = 0; k < n; ++k) {
    const f64 a = 2.0 * pi * k / n;
    const f64 r = k % 2 ? 450.0 : 400.0;
    ring.push_back(pt.add(x0 + r * std::cos(a), 10.0 * x0 + r * std::sin(a)));
  }
  ring.push_back(ring.front());
  return ring;
}

TEST(PointInRing, HeightOrderNotBuiltWithoutSpareScratchDepths) {
  Points pt;
  const i32 n = 3000;
  const std::vector<i32> ring = comb_ring(pt, n, 0.0);
  const RingIndex index(ring.data(), n + 1, pt.p(), 2, 1, 2, 1e-7);
  EXPECT_TRUE(RingReaches(index, 1 << 16).ok());
  std::vector<std::unique_ptr<Scratch<i32>>> held;
  while (scratch_depths_free() >= kReachDepthsFree) {
    held.push_back(std::make_unique<Scratch<i32>>(1));
    ASSERT_TRUE(held.back()->ok());
  }
  EXPECT_FALSE(RingReaches(index, 1 << 16).ok());
  held.pop_back();
  EXPECT_TRUE(RingReaches(index, 1 << 16).ok());
  while (!held.empty()) held.pop_back();
}

// The comb of the test above, its bands crowded with the teeth's edges,
// tested at a few points beside its edges: the walks of its bands would
// cost less than the order's build, which is not made; for many tests it
// is. Each edge rises less than 52 (a tooth, 400 to 450 from the centre,
// and the turn between its ends, 450 * 2 pi / 3000 < 1) over a height of
// more than 899 cut into the index's bands, so it meets at most
// 52 / (899 / bands) + 2 of them: the entries are at most that many times
// the edges, and too few for the tests below to outweigh the build.
TEST(PointInRing, HeightOrderNotBuiltForFewTestsBesideTheEdges) {
  for (const f64 x0 : {0.0, 5e5}) {
    Points pt;
    const i32 n = 3000;
    const std::vector<i32> ring = comb_ring(pt, n, x0);
    const RingIndex index(ring.data(), n + 1, pt.p(), 2, 1, 2, 1e-7);
    const i64 nb = index.bands();
    ASSERT_GT(nb, 0);
    const i64 per_edge = static_cast<i64>(52.0 / (899.0 / static_cast<f64>(nb))) + 2;
    const i64 tests = kReachTestsMin;
    ASSERT_LT(tests * per_edge * n, kReachWalkPerEdge * n * nb);
    const i64 declined = detail::reach_orders_declined();
    EXPECT_FALSE(RingReaches(index, tests).ok()) << x0;
    EXPECT_EQ(detail::reach_orders_declined(), declined + 1) << x0;
    EXPECT_TRUE(RingReaches(index, 1 << 16).ok()) << x0;
  }
}

// The order's gate weighs the tests against the ring's edges, not its
// entries: the comb's list followed by breaks and a part of one entry (a
// point of the ring again, so no bound moves) holds the same edges, bands
// and band entries, and its order is built from the same number of tests
// on. The gate is monotone in the tests, so the least number that builds it
// is found by halving.
TEST(PointInRing, HeightOrderGateCountsEdgesNotEntries) {
  for (const f64 x0 : {0.0, 5e5}) {
    Points pt;
    const i32 n = 3000;
    const std::vector<i32> ring = comb_ring(pt, n, x0);
    std::vector<i32> padded = ring;
    padded.push_back(0);
    padded.push_back(ring[5]);
    padded.insert(padded.end(), n, 0);
    auto least_tests = [&](const std::vector<i32>& list) {
      const RingIndex index(list.data(), static_cast<i32>(list.size()), pt.p(), 2, 1, 2, 1e-7);
      i64 lo = kReachTestsMin, hi = i64{1} << 20;
      EXPECT_FALSE(RingReaches(index, lo).ok());
      EXPECT_TRUE(RingReaches(index, hi).ok());
      while (hi - lo > 1) {
        const i64 mid = (lo + hi) / 2;
        (RingReaches(index, mid).ok() ? hi : lo) = mid;
      }
      return hi;
    };
    const i64 plain = least_tests(ring);
    EXPECT_GT(plain, kReachTestsMin) << x0;
    EXPECT_EQ(least_tests(padded), plain) << x0;
  }
}

// Marks along a ring of many waves beside another (their bands crowded
// with the waves' edges, as the height order asks, a level crossing each
// ring dozens of times), tested at a few of their edges: as the plain scan,
// both ways round, at the origin and at national-grid coordinates.
TEST(PointInRing, InsideOrOnMarksEqualThePlainScanOnCrowdedWavyRings) {
  for (const f64 x0 : {0.0, 5e5}) {
    std::mt19937 gen(63);
    support::PlanePoints pt;
    const f64 y0 = 10.0 * x0;
    const std::vector<i32> a = support::wavy_ring(pt, gen, 3000, x0, y0, 100.0, 0.2, 90, 0.3);
    const std::vector<i32> b =
        support::wavy_ring(pt, gen, 3000, x0 + 30.0, y0 + 10.0, 100.0, 0.2, 101, 1.1);
    for (const bool a_in_b : {true, false}) {
      const std::vector<i32>& polygon = a_in_b ? b : a;
      std::vector<i32> l1 = a_in_b ? a : b;
      std::vector<i32> l2 = l1;
      const i32 n = static_cast<i32>(l1.size()), np = static_cast<i32>(polygon.size());
      {
        // Crowded enough for the height order, given tests enough.
        const RingIndex index(polygon.data(), np, pt.p(), 2, 1, 2, 1e-7);
        ASSERT_TRUE(RingReaches(index, 1 << 16).ok()) << x0 << " " << a_in_b;
      }
      // The marks test a few of the edges: the order is declined for them
      // (their band walks cost less than its build), with every scratch
      // depth free.
      const i64 declined = detail::reach_orders_declined();
      PIP_MARK_SEGS_IN_OR_ON(pt.p(), 2, 1, 2, polygon.data(), np, l1.data(), n);
      EXPECT_GT(detail::reach_orders_declined(), declined) << x0 << " " << a_in_b;
      PIP_MARK_SEGS_IN_OR_ON_plain(pt.p(), 2, 1, 2, polygon.data(), np, l2.data(), n);
      ASSERT_EQ(l1, l2) << x0 << " " << a_in_b;
      i32 marked = 0;
      for (const i32 e : l1) marked += e < 0;
      EXPECT_GT(marked, n / 8) << x0 << " " << a_in_b;
      EXPECT_LT(marked, n - n / 8) << x0 << " " << a_in_b;
    }
  }
}

TEST(PointInRing, HeightOrderedEdgesAnswerAsTheBandWalk) {
  std::mt19937 gen(5801);
  std::uniform_real_distribution<f64> u(0.0, 1.0);
  const f64 t = 1e-4;  // the floor of the tests' tolerance
  const f64 pi = 3.141592653589793;
  i32 answers[4] = {0, 0, 0, 0};
  for (const f64 x0 : {0.0, 5e5}) {
    const f64 y0 = 10.0 * x0;
    for (i32 shape = 0; shape < 5; ++shape) {
      Points pt;
      std::vector<i32> ring;
      const i32 n = shape == 2 ? 1200 : 3000;
      if (shape == 2) {
        // Upright teeth 2 wide, 1 apart, 100 high, with flat tops and bottoms.
        for (i32 k = 0; k < n / 4; ++k) {
          const f64 x = 3.0 * k;
          ring.push_back(pt.add(x0 + x, y0));
          ring.push_back(pt.add(x0 + x, y0 + 100.0));
          ring.push_back(pt.add(x0 + x + 2.0, y0 + 100.0));
          ring.push_back(pt.add(x0 + x + 2.0, y0));
        }
        ring.push_back(pt.add(x0 + 3.0 * (n / 4), y0 - 10.0));
        ring.push_back(pt.add(x0, y0 - 10.0));
      } else {
        for (i32 k = 0; k < n; ++k) {
          const f64 a = 2.0 * pi * k / n;
          const f64 r = shape == 1 ? 100.0 + 900.0 * u(gen) : (k % 2 ? 450.0 : 400.0);
          ring.push_back(pt.add(x0 + r * std::cos(a), y0 + r * std::sin(a)));
        }
      }
      if (shape == 3) pt.xy[2 * 700] = std::numeric_limits<f64>::quiet_NaN();
      if (shape == 4) pt.xy[2 * 1300] = HUGE_VAL;
      ring.push_back(ring.front());
      const i32 count = static_cast<i32>(ring.size());
      const RingIndex index(ring.data(), count, pt.p(), 2, 1, 2, 1e-7);
      const RingReaches reach(index, 1 << 16);
      // (An infinite x makes every reach infinite: nothing is ordered.)
      ASSERT_EQ(reach.ok(), shape != 4) << shape;
      if (shape != 4) {
        ASSERT_GT(reach.kept(), count) << shape;
      }
      auto check = [&](f64 px, f64 py) {
        const i32 got = reach.test_wide(index, px, py);
        ASSERT_EQ(got, index.test_wide(px, py)) << shape << " " << px - x0 << " " << py - y0;
        if (got >= 0 && got <= 3) ++answers[got];
      };
      f64 xlo = HUGE_VAL, xhi = -HUGE_VAL, ylo = HUGE_VAL, yhi = -HUGE_VAL;
      for (i32 v = 0; v < count - 1; ++v) {
        const f64 x = pt.xy[2 * (ring[v] - 1)], y = pt.xy[2 * (ring[v] - 1) + 1];
        if (!std::isfinite(x)) continue;
        xlo = std::min(xlo, x);
        xhi = std::max(xhi, x);
        ylo = std::min(ylo, y);
        yhi = std::max(yhi, y);
      }
      const f64 w = xhi - xlo;
      for (i32 i = 0; i + 1 < count; i += 3) {
        const f64 xa = pt.xy[2 * (ring[i] - 1)], ya = pt.xy[2 * (ring[i] - 1) + 1];
        const f64 xb = pt.xy[2 * (ring[i + 1] - 1)], yb = pt.xy[2 * (ring[i + 1] - 1) + 1];
        check(xa, ya);
        check(0.5 * (xa + xb), 0.5 * (ya + yb));
        for (const f64 off : {0.0, 0.5, -0.5, 1.0, -1.5, 2.5, -3.9, 4.1, -6.0})
          check(xlo - 0.1 * w + 1.2 * w * u(gen), ya + off * t);
        // Just inside and outside the reach of the edge, at a height it
        // crosses.
        f64 sp[4];
        edge_span(xa, ya, xb, yb, t, 0.0, sp);
        const f64 yc = ya + (yb - ya) * u(gen);
        for (const f64 x : {sp[2], sp[3]})
          if (std::isfinite(x))
            for (const f64 d : {-2.0 * t, -0.5 * t, 0.0, 0.5 * t, 2.0 * t}) check(x + d, yc);
      }
      for (i32 k = 0; k < 3000; ++k)
        check(xlo - 0.1 * w + 1.2 * w * u(gen), ylo + (yhi - ylo) * (1.2 * u(gen) - 0.1));
    }
  }
  EXPECT_GT(answers[0], 1000);
  EXPECT_GT(answers[1], 1000);
  EXPECT_GT(answers[2], 500);
}

}  // namespace tarvik::test_planar_geometry_pip
