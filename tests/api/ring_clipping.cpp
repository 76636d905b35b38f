// Clipping lines by closed rings through the public header: the pieces'
// lengths and the areas they bound against overlaps computed independently.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "tarvik.h"

namespace tarvik::test_api_ring_clipping {

namespace {

using Pt = std::pair<double, double>;
using Polygon = std::vector<Pt>;  // open: the closing edge is implied

const int32_t kLd = 2, kIx = 1, kIy = 2, kNoZ = 0;

struct Table {
  explicit Table(int32_t cap) : nmax(cap), pt(static_cast<size_t>(2 * cap), 0.0) {}
  int32_t add(double x, double y) {
    pt[static_cast<size_t>(2 * n)] = x;
    pt[static_cast<size_t>(2 * n + 1)] = y;
    return ++n;
  }
  Pt at(int32_t p) const {
    return {pt[static_cast<size_t>(2 * (p - 1))], pt[static_cast<size_t>(2 * (p - 1) + 1)]};
  }
  int32_t n = 0;
  int32_t nmax;
  std::vector<double> pt;
};

// Appends the polygon as a closed ring (first point repeated) to list.
void add_ring(Table& t, std::vector<int32_t>& list, const Polygon& poly) {
  if (!list.empty()) list.push_back(0);
  const int32_t first = t.add(poly[0].first, poly[0].second);
  list.push_back(first);
  for (size_t k = 1; k < poly.size(); ++k) list.push_back(t.add(poly[k].first, poly[k].second));
  list.push_back(first);
}

struct Pieces {
  int32_t status = -99;
  std::vector<int32_t> in, out;
};

Pieces clip(Table& t, const std::vector<int32_t>& rings, const std::vector<int32_t>& lines) {
  const int32_t na = static_cast<int32_t>(rings.size()), nb = static_cast<int32_t>(lines.size());
  const int32_t cap = 4 * (na + nb) + 64;
  std::vector<int32_t> r1(static_cast<size_t>(cap)), r2(static_cast<size_t>(cap));
  int32_t nr1 = -1, nr2 = -1;
  Pieces p;
  p.status = QX_J_CLP3(t.pt.data(), &kLd, &kIx, &kIy, &kNoZ, &t.n, &t.nmax, rings.data(), &na,
                       lines.data(), &nb, r1.data(), &nr1, &cap, r2.data(), &nr2, &cap);
  if (p.status == 0) {
    p.in.assign(r1.begin(), r1.begin() + nr1);
    p.out.assign(r2.begin(), r2.begin() + nr2);
  }
  return p;
}

// Calls f(P, Q) for every edge of a list.
template <class F>
void each_edge(const Table& t, const std::vector<int32_t>& list, F f) {
  for (size_t k = 0; k + 1 < list.size(); ++k)
    if (list[k] != 0 && list[k + 1] != 0) f(t.at(list[k]), t.at(list[k + 1]));
}

double length(const Table& t, const std::vector<int32_t>& list) {
  double s = 0.0;
  each_edge(t, list, [&](Pt p, Pt q) { s += std::hypot(q.first - p.first, q.second - p.second); });
  return s;
}

// Half the sum of x dy - y dx over the edges: the signed area that pieces
// forming closed loops together bound (counter-clockwise positive).
double shoelace(const Table& t, const std::vector<int32_t>& list) {
  double s = 0.0;
  each_edge(t, list, [&](Pt p, Pt q) { s += p.first * q.second - q.first * p.second; });
  return 0.5 * s;
}

double area(const Polygon& poly) {
  double s = 0.0;
  for (size_t k = 0; k < poly.size(); ++k) {
    const Pt p = poly[k], q = poly[(k + 1) % poly.size()];
    s += p.first * q.second - q.first * p.second;
  }
  return 0.5 * s;
}

// The part of subject inside the convex counter-clockwise polygon window,
// clipped edge by edge (Sutherland-Hodgman).
Polygon clip_convex(Polygon subject, const Polygon& window) {
  for (size_t k = 0; k < window.size() && !subject.empty(); ++k) {
    const Pt a = window[k], b = window[(k + 1) % window.size()];
    const auto side = [&](Pt p) {
      return (b.first - a.first) * (p.second - a.second) -
             (b.second - a.second) * (p.first - a.first);
    };
    Polygon next;
    for (size_t i = 0; i < subject.size(); ++i) {
      const Pt p = subject[i], q = subject[(i + 1) % subject.size()];
      const double sp = side(p), sq = side(q);
      if (sp >= 0) next.push_back(p);
      if ((sp >= 0) != (sq >= 0)) {
        const double u = sp / (sp - sq);
        next.emplace_back(p.first + u * (q.first - p.first), p.second + u * (q.second - p.second));
      }
    }
    subject = next;
  }
  return subject;
}

Polygon reversed(Polygon p) {
  std::reverse(p.begin(), p.end());
  return p;
}

double segment_distance(Pt p, Pt a, Pt b) {
  const double dx = b.first - a.first, dy = b.second - a.second;
  double u = ((p.first - a.first) * dx + (p.second - a.second) * dy) / (dx * dx + dy * dy);
  u = std::clamp(u, 0.0, 1.0);
  return std::hypot(p.first - (a.first + u * dx), p.second - (a.second + u * dy));
}

// No vertex of one polygon within d of an edge of the other.
bool apart(const Polygon& p, const Polygon& q, double d) {
  for (const Pt& v : p)
    for (size_t k = 0; k < q.size(); ++k)
      if (segment_distance(v, q[k], q[(k + 1) % q.size()]) < d) return false;
  return true;
}

}  // namespace

TEST(RingClippingEntry, AreasOfTheClippedPiecesMatchTheOverlap) {
  // A: the square (0, 0)-(10, 10) with the hole (3, 3)-(7, 7), the outer ring
  // clockwise and the hole counter-clockwise, so that A lies right of its
  // boundary. B: rotated rectangles and triangles, clockwise. Clipping B by A
  // and A by B gives the inside pieces of both boundaries, which together go
  // round the overlap: their shoelace sum is minus its area. B's outside
  // pieces less A's pieces inside B go round B minus A.
  const Polygon outer = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};  // counter-clockwise
  const Polygon hole = {{3, 3}, {7, 3}, {7, 7}, {3, 7}};
  std::mt19937 rng(20261213);
  std::uniform_real_distribution<double> centre(-2.0, 12.0), size(0.5, 9.0), turn(0.0, 3.14159);
  int checked = 0;
  for (int trial = 0; checked < 300; ++trial) {
    ASSERT_LT(trial, 3000);
    const double cx = centre(rng), cy = centre(rng), w = size(rng), h = size(rng), th = turn(rng);
    Polygon b;  // counter-clockwise
    const bool triangle = trial % 3 == 0;
    const std::vector<Pt> corners = triangle ? std::vector<Pt>{{-w, -h}, {w, -h}, {0, h}}
                                             : std::vector<Pt>{{-w, -h}, {w, -h}, {w, h}, {-w, h}};
    for (const Pt& c : corners)
      b.emplace_back(cx + c.first * std::cos(th) - c.second * std::sin(th),
                     cy + c.first * std::sin(th) + c.second * std::cos(th));
    // General position: nothing within reach of the noding's snapping.
    if (!apart(b, outer, 0.01) || !apart(outer, b, 0.01) || !apart(b, hole, 0.01) ||
        !apart(hole, b, 0.01))
      continue;
    ++checked;
    const double overlap = area(clip_convex(outer, b)) - area(clip_convex(hole, b));

    Table t(200);
    std::vector<int32_t> a, lines;
    add_ring(t, a, reversed(outer));
    add_ring(t, a, hole);
    add_ring(t, lines, reversed(b));
    const Pieces of_b = clip(t, a, lines);
    const Pieces of_a = clip(t, lines, a);
    ASSERT_EQ(of_b.status, 0);
    ASSERT_EQ(of_a.status, 0);
    const std::string where = "trial " + std::to_string(trial);
    EXPECT_NEAR(shoelace(t, of_b.in) + shoelace(t, of_a.in), -overlap, 1e-9) << where;
    EXPECT_NEAR(shoelace(t, of_b.out) - shoelace(t, of_a.in), -(area(b) - overlap), 1e-9) << where;
    EXPECT_NEAR(length(t, of_b.in) + length(t, of_b.out), length(t, lines), 1e-9) << where;
    // Every inside edge has its midpoint in A, every outside edge not.
    const auto in_a = [&](Pt p) {
      const auto in_box = [&](double lo, double hi) {
        return p.first > lo && p.first < hi && p.second > lo && p.second < hi;
      };
      return in_box(0, 10) && !in_box(3, 7);
    };
    const auto mid = [](Pt p, Pt q) {
      return Pt{(p.first + q.first) / 2, (p.second + q.second) / 2};
    };
    each_edge(t, of_b.in, [&](Pt p, Pt q) { EXPECT_TRUE(in_a(mid(p, q))) << where; });
    each_edge(t, of_b.out, [&](Pt p, Pt q) { EXPECT_FALSE(in_a(mid(p, q))) << where; });
  }
}

TEST(RingClippingEntry, DiamondOnTheSquaresRightSide) {
  // The diamond centred (10, 5) with half-diagonals 5 has its top and bottom
  // on the square's corners; its left half, the triangle (5, 5), (10, 10),
  // (10, 0) of area 25, is the overlap. Both rings clockwise.
  Table t(20);
  std::vector<int32_t> square, diamond;
  add_ring(t, square, {{0, 0}, {0, 10}, {10, 10}, {10, 0}});
  add_ring(t, diamond, {{5, 5}, {10, 10}, {15, 5}, {10, 0}});
  const Pieces of_b = clip(t, square, diamond);
  const Pieces of_a = clip(t, diamond, square);
  ASSERT_EQ(of_b.status, 0);
  ASSERT_EQ(of_a.status, 0);
  EXPECT_EQ(t.n, 8);  // the corners are shared: no point appended
  EXPECT_NEAR(shoelace(t, of_b.in) + shoelace(t, of_a.in), -25.0, 1e-12);
  EXPECT_NEAR(length(t, of_b.in), 2 * std::hypot(5.0, 5.0), 1e-12);
  EXPECT_NEAR(length(t, of_a.in), 10.0, 1e-12);  // the square's right side
}

TEST(RingClippingEntry, ArgumentErrorsTouchNothing) {
  struct Case {
    std::string name;
    int32_t ld, ix, iz, n, na, a0, b0, cap1;
  };
  // Valid: ld 2, ix 1, iz 0, n 6, na 5, a(1) 1, b(1) 5, capr1 20.
  const std::vector<Case> cases = {
      {"ld 0", 0, 1, 0, 6, 5, 1, 5, 20},
      {"ix beyond ld", 2, 3, 0, 6, 5, 1, 5, 20},
      {"iz beyond ld", 2, 1, 3, 6, 5, 1, 5, 20},
      {"n beyond nmax", 2, 1, 0, 21, 5, 1, 5, 20},
      {"n negative", 2, 1, 0, -1, 5, 1, 5, 20},
      {"na negative", 2, 1, 0, 6, -1, 1, 5, 20},
      {"entry of a beyond n", 2, 1, 0, 6, 5, 7, 5, 20},
      {"entry of b negative", 2, 1, 0, 6, 5, 1, -5, 20},
      {"capr1 negative", 2, 1, 0, 6, 5, 1, 5, -1},
  };
  for (const Case& k : cases) {
    Table t(20);
    std::vector<int32_t> a;
    add_ring(t, a, {{0, 0}, {0, 10}, {10, 10}, {10, 0}});
    const int32_t b1 = t.add(-5, 5), b2 = t.add(15, 5);
    a[0] = k.a0;
    const std::vector<int32_t> b = {k.b0, b2};
    (void)b1;
    int32_t n = k.n, nr1 = -7, nr2 = -7;
    const int32_t nb = 2, cap2 = 20, iy = 2;
    std::vector<int32_t> r1(20, -7), r2(20, -7);
    const std::vector<double> before = t.pt;
    EXPECT_EQ(QX_J_CLP3(t.pt.data(), &k.ld, &k.ix, &iy, &k.iz, &n, &t.nmax, a.data(), &k.na,
                        b.data(), &nb, r1.data(), &nr1, &k.cap1, r2.data(), &nr2, &cap2),
              QX_ARGUMENT_ERROR)
        << k.name;
    EXPECT_EQ(n, k.n) << k.name;
    EXPECT_EQ(nr1, -7) << k.name;
    EXPECT_EQ(nr2, -7) << k.name;
    EXPECT_EQ(r1, std::vector<int32_t>(20, -7)) << k.name;
    EXPECT_EQ(t.pt, before) << k.name;
  }
}

}  // namespace tarvik::test_api_ring_clipping
