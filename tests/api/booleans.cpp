// Contour Booleans, simple loops and region splits through the public header.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "api/checks.hpp"
#include "tarvik.h"

namespace tarvik::test_api_booleans {

namespace {

const int32_t kLd = 2, kIx = 1, kIy = 2, kNoZ = 0;

// Points as (x, y) columns with room for cap points.
struct Table {
  explicit Table(int32_t cap) : nmax(cap), pt(static_cast<size_t>(2 * cap), 0.0) {}
  int32_t add(double x, double y) {
    pt[static_cast<size_t>(2 * n)] = x;
    pt[static_cast<size_t>(2 * n + 1)] = y;
    return ++n;
  }
  double x(int32_t p) const { return pt[static_cast<size_t>(2 * (p - 1))]; }
  double y(int32_t p) const { return pt[static_cast<size_t>(2 * (p - 1) + 1)]; }
  int32_t n = 0;
  int32_t nmax;
  std::vector<double> pt;
};

struct List {
  List(std::vector<int32_t> e, int32_t capacity)
      : cap(capacity), n(static_cast<int32_t>(e.size())) {
    e.resize(static_cast<size_t>(capacity), 0);
    v = e;
  }
  int32_t cap;
  int32_t n;
  std::vector<int32_t> v;
};

using BooleanEntry = int32_t (*)(double*, const int32_t*, const int32_t*, const int32_t*, int32_t*,
                                 const int32_t*, int32_t*, int32_t*, const int32_t*, int32_t*,
                                 int32_t*, const int32_t*, int32_t*, int32_t*, const int32_t*,
                                 const double*, int32_t*, const int32_t*);

int32_t call(BooleanEntry op, Table& t, List& a, List& b, List& r, double tol) {
  std::vector<int32_t> pairs(static_cast<size_t>(2 * r.cap));
  const int32_t paircap = r.cap;
  return op(t.pt.data(), &kLd, &kIx, &kIy, &t.n, &t.nmax, a.v.data(), &a.n, &a.cap, b.v.data(),
            &b.n, &b.cap, r.v.data(), &r.n, &r.cap, &tol, pairs.data(), &paircap);
}

// The rings of a result; each must be closed.
std::vector<std::vector<int32_t>> rings_of(const List& r) {
  std::vector<std::vector<int32_t>> out;
  std::vector<int32_t> cur;
  for (int32_t i = 0; i < r.n; ++i) {
    if (r.v[static_cast<size_t>(i)] == 0) {
      if (!cur.empty()) out.push_back(cur);
      cur.clear();
    } else {
      cur.push_back(r.v[static_cast<size_t>(i)]);
    }
  }
  if (!cur.empty()) out.push_back(cur);
  for (const auto& ring : out) {
    EXPECT_GE(ring.size(), 4u);
    EXPECT_EQ(ring.front(), ring.back());
  }
  return out;
}

double signed_area(const Table& t, const std::vector<int32_t>& ring) {
  double s = 0.0;
  for (size_t k = 0; k + 1 < ring.size(); ++k)
    s += t.x(ring[k]) * t.y(ring[k + 1]) - t.x(ring[k + 1]) * t.y(ring[k]);
  return 0.5 * s;
}

// Outer rings clockwise count positive, holes counter-clockwise negative.
double result_area(const Table& t, const List& r) {
  double total = 0.0;
  for (const auto& ring : rings_of(r)) total -= signed_area(t, ring);
  return total;
}

// A clockwise polygon from coordinates.
std::vector<int32_t> polygon(Table& t, const std::vector<std::pair<double, double>>& xy) {
  std::vector<int32_t> ring;
  for (auto [x, y] : xy) ring.push_back(t.add(x, y));
  ring.push_back(ring.front());
  return ring;
}

// ---- an independent reference: the area of A and B, A minus B ------------
// Every edge of one polygon is cut at its crossings with the other; a piece
// whose midpoint lies inside the other contributes its x dy term. Even-odd
// ray casting; the polygons are in general position.
using Pts = std::vector<std::pair<double, double>>;

bool inside(const Pts& poly, double px, double py) {
  bool in = false;
  for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
    const auto [xi, yi] = poly[i];
    const auto [xj, yj] = poly[j];
    if ((yi > py) != (yj > py) && px < (xj - xi) * (py - yi) / (yj - yi) + xi) in = !in;
  }
  return in;
}

// Sum of x1 y2 - x2 y1 over the pieces of p's boundary inside (or outside) q.
double boundary_term(const Pts& p, const Pts& q, bool want_inside) {
  double s = 0.0;
  for (size_t i = 0; i < p.size(); ++i) {
    const auto [x1, y1] = p[i];
    const auto [x2, y2] = p[(i + 1) % p.size()];
    std::vector<double> ts{0.0, 1.0};
    for (size_t j = 0; j < q.size(); ++j) {
      const auto [x3, y3] = q[j];
      const auto [x4, y4] = q[(j + 1) % q.size()];
      const double d = (x2 - x1) * (y4 - y3) - (y2 - y1) * (x4 - x3);
      if (d == 0.0) continue;
      const double t = ((x3 - x1) * (y4 - y3) - (y3 - y1) * (x4 - x3)) / d;
      const double u = ((x3 - x1) * (y2 - y1) - (y3 - y1) * (x2 - x1)) / d;
      if (t > 0.0 && t < 1.0 && u >= 0.0 && u <= 1.0) ts.push_back(t);
    }
    std::sort(ts.begin(), ts.end());
    for (size_t k = 0; k + 1 < ts.size(); ++k) {
      const double ax = x1 + ts[k] * (x2 - x1), ay = y1 + ts[k] * (y2 - y1);
      const double bx = x1 + ts[k + 1] * (x2 - x1), by = y1 + ts[k + 1] * (y2 - y1);
      if (inside(q, 0.5 * (ax + bx), 0.5 * (ay + by)) == want_inside) s += ax * by - bx * ay;
    }
  }
  return s;
}

// Both polygons clockwise: the boundary terms sum to minus twice the area.
double reference_intersection(const Pts& a, const Pts& b) {
  return -0.5 * (boundary_term(a, b, true) + boundary_term(b, a, true));
}
double reference_difference(const Pts& a, const Pts& b) {
  return -0.5 * (boundary_term(a, b, false) - boundary_term(b, a, true));
}

// A random clockwise star-shaped polygon about (cx, cy).
Pts star(std::mt19937& rng, int m, double cx, double cy, double r0, double r1) {
  std::uniform_real_distribution<double> ang(0.0, 1.0), rad(r0, r1);
  std::vector<double> a;
  for (int k = 0; k < m; ++k) a.push_back(2.0 * 3.141592653589793 * (k + 0.8 * ang(rng)) / m);
  Pts p;
  for (int k = m - 1; k >= 0; --k) {
    const double r = rad(rng);
    p.emplace_back(cx + r * std::cos(a[static_cast<size_t>(k)]),
                   cy + r * std::sin(a[static_cast<size_t>(k)]));
  }
  return p;
}

}  // namespace

TEST(ContourBooleanEntries, RectilinearCasesHaveExactAreas) {
  // A comb: a base [0,10]x[0,2] with three teeth up to y = 8; B a bar
  // [-1,11]x[4,6] across the teeth.
  const Pts comb{{0, 0}, {0, 8}, {2, 8}, {2, 2}, {4, 2},  {4, 8},
                 {6, 8}, {6, 2}, {8, 2}, {8, 8}, {10, 8}, {10, 0}};
  const Pts bar{{-1, 4}, {-1, 6}, {11, 6}, {11, 4}};
  struct Case {
    BooleanEntry op;
    Pts a, b;
    double area;
    size_t rings;
  };
  const std::vector<Case> cases{
      // The bar crosses the three teeth: three 2 x 2 squares.
      {QX_JJ_CR1X, comb, bar, 12.0, 3},
      {QX_JJ_CR1S, comb, bar, 12.0, 3},
      // comb area 20 + 3 * 12 = 56; minus the 12 in the bar, in four pieces.
      {QX_JJ_CR4X, comb, bar, 44.0, 4},
      // The bar minus the comb: 24 - 12 in four pieces.
      {QX_JJ_CR4X, bar, comb, 12.0, 4},
      // The lattice triangle (0,0)-(0,8)-(8,0) and the square [2,6]^2: the
      // hypotenuse x + y = 8 runs through the square's corners (2,6) and
      // (6,2), leaving the triangle (2,2)-(2,6)-(6,2) of area 8 inside; the
      // triangle (32) minus it is 24.
      {QX_JJ_CR1X, {{0, 0}, {0, 8}, {8, 0}}, {{2, 2}, {2, 6}, {6, 6}, {6, 2}}, 8.0, 1},
      {QX_JJ_CR1S, {{0, 0}, {0, 8}, {8, 0}}, {{2, 2}, {2, 6}, {6, 6}, {6, 2}}, 8.0, 1},
      {QX_JJ_CR4X, {{0, 0}, {0, 8}, {8, 0}}, {{2, 2}, {2, 6}, {6, 6}, {6, 2}}, 24.0, 1},
  };
  for (const Case& c : cases) {
    Table t(200);
    List a(polygon(t, c.a), 200), b(polygon(t, c.b), 200), r({}, 200);
    EXPECT_EQ(call(c.op, t, a, b, r, 0.001), 0);
    EXPECT_EQ(rings_of(r).size(), c.rings);
    EXPECT_NEAR(result_area(t, r), c.area, 1e-12);
  }
}

TEST(ContourBooleanEntries, RandomStarShapedPolygonsMatchTheReference) {
  std::mt19937 rng(20240611);
  for (int trial = 0; trial < 12; ++trial) {
    const bool nested = trial % 3 == 2;
    const Pts pa = star(rng, 150, 0.0, 0.0, 60.0, 100.0);
    const Pts pb = nested ? star(rng, 120, 5.0, -3.0, 20.0, 50.0)
                          : star(rng, 120, 55.0 + trial, 20.0, 50.0, 90.0);
    const double ref_and = reference_intersection(pa, pb);
    const double ref_minus = reference_difference(pa, pb);
    ASSERT_GT(ref_and, 0.0);
    for (BooleanEntry op : {QX_JJ_CR1X, QX_JJ_CR1S, QX_JJ_CR4X}) {
      Table t(2000);
      List a(polygon(t, pa), 4000), b(polygon(t, pb), 4000), r({}, 4000);
      ASSERT_EQ(call(op, t, a, b, r, 1e-6), 0) << trial;
      const double want = op == QX_JJ_CR4X ? ref_minus : ref_and;
      EXPECT_NEAR(result_area(t, r), want, 1e-9 * std::abs(want)) << trial;
    }
  }
}

TEST(ContourBooleanEntries, ArgumentsThatCannotIndexTheArraysAreRefused) {
  Table t(20);
  const auto sa = polygon(t, {{0, 0}, {0, 10}, {10, 10}, {10, 0}});
  const auto sb = polygon(t, {{5, 5}, {5, 15}, {15, 15}, {15, 5}});
  struct Bad {
    int32_t ld = kLd, ix = kIx, n = 8, na = 5, capa = 20, bentry = 5;
    double tol = 0.001;
  };
  std::vector<Bad> bad(6);
  bad[0].ld = 0;
  bad[1].ix = 3;
  bad[2].n = 21;       // beyond nmax
  bad[3].na = 21;      // beyond the capacity
  bad[4].bentry = 9;   // a point number beyond n
  bad[5].bentry = -9;  // a mark of no point
  for (BooleanEntry op : {QX_JJ_CR1X, QX_JJ_CR4X, QX_JJ_CR1S}) {
    for (const Bad& c : bad) {
      Table u = t;
      u.n = c.n;
      List a(sa, 20), b(sb, 20), r({}, 20);
      a.n = c.na;
      b.v[1] = c.bentry;
      const auto before = r.v;
      std::vector<int32_t> pairs(40);
      const int32_t paircap = 20;
      EXPECT_EQ(
          op(u.pt.data(), &c.ld, &c.ix, &kIy, &u.n, &u.nmax, a.v.data(), &a.n, &a.cap, b.v.data(),
             &b.n, &b.cap, r.v.data(), &r.n, &r.cap, &c.tol, pairs.data(), &paircap),
          QX_ARGUMENT_ERROR);
      EXPECT_EQ(r.v, before);
    }
  }
}

TEST(ContourBooleanEntries, RegionsSideBySide) {
  // A = [0,10]^2 and B = [10,20]x[0,10], both clockwise, share the edge
  // x = 10 in opposite directions and no area.
  for (BooleanEntry op : {QX_JJ_CR1X, QX_JJ_CR1S}) {
    Table t(20);
    const auto sa = polygon(t, {{0, 0}, {0, 10}, {10, 10}, {10, 0}});
    const int32_t top = sa[2], bottom = sa[3];
    const int32_t p5 = t.add(20, 10), p6 = t.add(20, 0);
    List a(sa, 40), b({bottom, top, p5, p6, bottom}, 40), r({}, 40);
    ASSERT_EQ(call(op, t, a, b, r, 0.0001), 0);
    if (op == QX_JJ_CR1S) {
      // The cleaned intersection drops the shared edge: nothing in common.
      EXPECT_EQ(r.n, 0);
      continue;
    }
    // The intersection is the common boundary, one open chain of its two
    // ends.
    ASSERT_EQ(r.n, 2);
    EXPECT_EQ(std::min(r.v[0], r.v[1]), top);
    EXPECT_EQ(std::max(r.v[0], r.v[1]), bottom);
  }
}

// A contour with an edge so long that the square of its length overflows:
// A = (0, 0) (1e300, 0) (1e300, -10) (0, -10), clockwise, against the
// triangle B = (-1, 0) (3, 4) (5, -2), whose corner (-1, 0) lies on the line
// of A's top edge, behind its start. By hand, A and B have in common the
// quadrilateral (0, 0) (13/3, 0) (5, -2) (0, -1/3) (B's edges y = x + 1 and
// y = -(x + 1)/3 leave it at x = 13/3 on y = 0 and at y = -1/3 on x = 0), and
// A minus B is A with that piece cut from its corner. No point of either
// result lies at B's corner (-1, 0), outside A.
TEST(ContourBooleanEntries, EdgeWhoseSquaredLengthOverflows) {
  struct Expected {
    BooleanEntry op;
    std::vector<std::pair<double, double>> ring;  // from the first corner, clockwise
  };
  const Expected cases[] = {
      {QX_JJ_CR1X, {{0, 0}, {13.0 / 3, 0}, {5, -2}, {0, -1.0 / 3}}},
      {QX_JJ_CR4X, {{13.0 / 3, 0}, {1e300, 0}, {1e300, -10}, {0, -10}, {0, -1.0 / 3}, {5, -2}}},
  };
  for (const Expected& e : cases) {
    SCOPED_TRACE(e.op == QX_JJ_CR1X ? "intersection" : "difference");
    Table t(100);
    List a(polygon(t, {{0, 0}, {1e300, 0}, {1e300, -10}, {0, -10}}), 60);
    List b(polygon(t, {{-1, 0}, {3, 4}, {5, -2}}), 60), r({}, 100);
    ASSERT_EQ(call(e.op, t, a, b, r, 0.0), 0);
    const auto rings = rings_of(r);
    ASSERT_EQ(rings.size(), 1u);
    const auto& ring = rings[0];
    ASSERT_EQ(ring.size(), e.ring.size() + 1);
    // The ring may start at any of its corners.
    size_t start = 0;
    while (start < e.ring.size() && !(std::fabs(t.x(ring[start]) - e.ring[0].first) < 1e-12 &&
                                      std::fabs(t.y(ring[start]) - e.ring[0].second) < 1e-12))
      ++start;
    ASSERT_LT(start, e.ring.size());
    for (size_t k = 0; k < e.ring.size(); ++k) {
      const int32_t p = ring[(start + k) % e.ring.size()];
      EXPECT_NEAR(t.x(p), e.ring[k].first, 1e-12 * std::max(1.0, std::fabs(e.ring[k].first)));
      EXPECT_NEAR(t.y(p), e.ring[k].second, 1e-12);
    }
  }
}

TEST(ContourBooleanEntries, CleanedIntersectionTolerances) {
  // [0,10]^2 and [5,15]^2 overlap in [5,10]^2.
  struct Case {
    double tol;
    int32_t code;
  } cases[] = {
      {0.001, 0},
      // The clean-up snaps the whole figure to one point: no ring, an empty
      // result.
      {1000.0, 0},
      {-1.0, QX_ARGUMENT_ERROR},
      {-0.0001, QX_ARGUMENT_ERROR},
      {NAN, QX_ARGUMENT_ERROR},
  };
  for (const Case& c : cases) {
    Table t(40);
    List a(polygon(t, {{0, 0}, {0, 10}, {10, 10}, {10, 0}}), 40),
        b(polygon(t, {{5, 5}, {5, 15}, {15, 15}, {15, 5}}), 40), r({}, 40);
    const List a0 = a;
    const int32_t n0 = t.n;
    ASSERT_EQ(call(QX_JJ_CR1S, t, a, b, r, c.tol), c.code) << c.tol;
    if (c.code == 0) {
      EXPECT_EQ(result_area(t, r), c.tol < 1.0 ? 25.0 : 0.0) << c.tol;
      if (c.tol >= 1.0) {
        EXPECT_EQ(r.n, 0);
      }
    }
    if (c.code == QX_ARGUMENT_ERROR) {
      // Nothing written.
      EXPECT_EQ(a.v, a0.v);
      EXPECT_EQ(t.n, n0);
      EXPECT_EQ(r.n, 0);
    }
  }
}

TEST(LoopAndRegionEntries, FigureEightGivesSimpleClockwiseLoops) {
  // A zigzag ring crossing itself three times, at (5, 5), (15, 5) and
  // (25, 5): four lobes.
  Table t(20);
  const auto ring =
      polygon(t, {{0, 0}, {10, 10}, {20, 0}, {30, 10}, {30, 0}, {20, 10}, {10, 0}, {0, 10}});
  List l(ring, 40);
  std::vector<int32_t> pairs(80);
  const int32_t cap = 40, paircap = 40;
  const double tol = 0.001;
  EXPECT_EQ(QX_JJ_CR29(t.pt.data(), &kLd, &kIx, &kIy, &kNoZ, &t.n, &t.nmax, l.v.data(), &l.n, &cap,
                       pairs.data(), &paircap, &tol),
            0);
  EXPECT_EQ(t.n, 11);  // the three crossings appended
  const auto loops = rings_of(l);
  ASSERT_EQ(loops.size(), 4u);
  double total = 0.0;
  for (const auto& loop : loops) {
    EXPECT_LT(signed_area(t, loop), 0.0);  // clockwise
    // Simple: no point twice but the closing repeat.
    std::vector<int32_t> pts(loop.begin(), loop.end() - 1);
    std::sort(pts.begin(), pts.end());
    EXPECT_EQ(std::adjacent_find(pts.begin(), pts.end()), pts.end());
    total -= signed_area(t, loop);
  }
  // Triangles of 25 at both ends, two squares of 50 (diagonals 10) between.
  EXPECT_EQ(total, 150.0);
}

TEST(LoopAndRegionEntries, RegionRingsAddUpToTheRegion) {
  // An L-shaped region cut by two crossing lines.
  for (int variant = 0; variant < 2; ++variant) {
    Table t(60);
    const auto region = polygon(t, {{0, 0}, {0, 20}, {10, 20}, {10, 10}, {20, 10}, {20, 0}});
    const int32_t h1 = t.add(-5, 5), h2 = t.add(25, 5), v1 = t.add(5, -5), v2 = t.add(5, 25);
    List c(region, 100), l({h1, h2, 0, v1, v2}, 40), r({}, 100);
    std::vector<int32_t> parts(2 * 20), segs(2 * 100);
    int32_t nparts = 0;
    const int32_t partcap = 20, segcap = 100;
    const double tol = 0.001;
    const int32_t code =
        variant == 0 ? QX_JJ_CR5R(t.pt.data(), &kLd, &kIx, &kIy, &kNoZ, &t.n, &t.nmax, c.v.data(),
                                  &c.n, &c.cap, l.v.data(), &l.n, &l.cap, &tol, r.v.data(), &r.n,
                                  &r.cap, parts.data(), &nparts, &partcap)
                     : QX_JJ_CR5P(t.pt.data(), &kLd, &kIx, &kIy, &kNoZ, &t.n, &t.nmax, c.v.data(),
                                  &c.n, &c.cap, l.v.data(), &l.n, &l.cap, &tol, r.v.data(), &r.n,
                                  &r.cap, parts.data(), &nparts, &partcap, segs.data(), &segcap);
    EXPECT_EQ(code, 0);
    // The cuts cross at (5, 5): the square [0,5]^2, [0,5]x[5,20] (75),
    // [5,20]x[0,5] (75) and the rest of the L (125): 300 in all.
    EXPECT_EQ(nparts, 4);
    EXPECT_EQ(rings_of(r).size(), 4u);
    EXPECT_EQ(result_area(t, r), 300.0);
  }
}

// The entry check of the index lists answers as the entry-by-entry reading
// of its rules: lists of every length up to past two blocks, one entry (or
// none, or two) set at and around each limit, anywhere, at a block's ends
// included; point counts 0, small, large and below 0.
TEST(ContourBooleanEntries, ListEntryCheckEqualsTheEntryByEntryRules) {
  using api::Entries;
  auto plain = [](const std::vector<int32_t>& l, int32_t count, int32_t n, Entries rule) {
    for (int32_t i = 0; i < count; ++i) {
      const int64_t e = l[static_cast<size_t>(i)];
      if (e > n) return false;
      if (rule == Entries::kMarkedPoints && e < -static_cast<int64_t>(n)) return false;
      if (rule == Entries::kPointsOrZero && e < 0) return false;
    }
    return true;
  };
  std::mt19937 gen(98);
  int32_t accepted = 0, refused = 0;
  for (const int32_t n : {0, 1, 7, 1000, INT32_MAX, -1, -5, INT32_MIN}) {
    for (const Entries rule : {Entries::kAtMostN, Entries::kMarkedPoints, Entries::kPointsOrZero}) {
      for (int trial = 0; trial < 300; ++trial) {
        const int32_t count = trial < 40 ? trial : static_cast<int32_t>(gen() % 700);
        // Entries the rule allows where it allows any, else 0 and n.
        std::vector<int32_t> l(static_cast<size_t>(count) + 1, 0);
        for (int32_t i = 0; i < count; ++i) {
          const int64_t v =
              n <= 0 ? 0 : static_cast<int64_t>(gen() % (static_cast<uint32_t>(n) + 1u));
          l[static_cast<size_t>(i)] = rule == Entries::kMarkedPoints && gen() % 2 == 0
                                          ? static_cast<int32_t>(-v)
                                          : static_cast<int32_t>(v);
        }
        if (n < 0) std::fill(l.begin(), l.end(), gen() % 2 == 0 ? 0 : n);
        const int64_t limits[] = {n,  int64_t{n} + 1, -int64_t{n}, -int64_t{n} - 1, 0,
                                  -1, INT32_MIN,      INT32_MAX};
        for (int s = static_cast<int>(gen() % 3); s > 0 && count > 0; --s) {
          const int32_t at =
              gen() % 3 == 0
                  ? std::min<int32_t>(count - 1, 255 + static_cast<int32_t>(gen() % 3) - 1)
                  : static_cast<int32_t>(gen() % count);
          const int64_t v = limits[gen() % std::size(limits)];
          if (v >= INT32_MIN && v <= INT32_MAX)
            l[static_cast<size_t>(at)] = static_cast<int32_t>(v);
        }
        // The entry past the count is never read.
        l[static_cast<size_t>(count)] = INT32_MIN;
        const bool want = plain(l, count, n, rule);
        EXPECT_EQ(api::entries_ok(l.data(), count, n, rule), want)
            << n << " " << static_cast<int>(rule) << " " << trial;
        (want ? accepted : refused) += 1;
      }
    }
  }
  EXPECT_GT(accepted, 1000);
  EXPECT_GT(refused, 1000);
}

}  // namespace tarvik::test_api_booleans
