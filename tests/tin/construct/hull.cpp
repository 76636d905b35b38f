// Convex hull by gift wrapping and boundaries given as coordinate columns.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "overlay/overlay.hpp"
#include "support/corpus.hpp"
#include "support/fast_plain.hpp"
#include "support/hull_sets.hpp"
#include "support/tables.hpp"
#include "tin/construct/buckets.hpp"
#include "tin/construct/hull.hpp"
#include "tin/construct/swap_test.hpp"

namespace tarvik::test_tin_construct_hull {

namespace {

constexpr f64 kOpen = -999999.0;
constexpr f64 kClose = -999998.0;

using support::Points;

std::vector<i32> hull_of(const Points& p, i32& result, i32 nbmax = 100) {
  i32 ixmin, iymin, izmin, ixmax, iymax, izmax;
  f64 xmin, ymin, zmin, xmax, ymax, zmax;
  TIN_POINTS_BBOX(p.pt.data(), 3, 1, p.n, 1, 2, 0, ixmin, xmin, iymin, ymin, izmin, zmin, ixmax,
                  xmax, iymax, ymax, izmax, zmax, p.fl.data());
  std::vector<i32> bnd(std::max(nbmax, 1), -5), w(p.n + 1, 0);
  i32 nbnd = -1;
  result = TIN_CONVEX_HULL_Q4(p.pt.data(), 3, 1, 2, p.n, bnd.data(), nbnd, nbmax, p.fl.data(),
                              w.data(), ixmin, xmin, iymin, ymin, ixmax, xmax, iymax);
  bnd.resize(std::max(nbnd, 0));
  return bnd;
}

TEST(ConvexHullQ4, UnitSquareStartsLeftAndRunsClockwise) {
  Points p;
  p.add(0, 0);
  p.add(1, 0);
  p.add(1, 1);
  p.add(0, 1);
  i32 r = -1;
  EXPECT_EQ(hull_of(p, r), (std::vector<i32>{1, 4, 3, 2}));
  EXPECT_EQ(r, 0);
}

TEST(ConvexHullQ4, CollinearPointsMeetTheMiddleTwice) {
  Points p;
  p.add(0, 0);
  p.add(1, 1);
  p.add(2, 2);
  i32 r = -1;
  EXPECT_EQ(hull_of(p, r), (std::vector<i32>{1, 2, 3, 2}));
  EXPECT_EQ(r, 0);
}

TEST(ConvexHullQ4, FewerThanThreePointsGiveNoRing) {
  Points p;
  p.add(0, 0);
  p.add(1, 0);
  i32 r = -1;
  EXPECT_TRUE(hull_of(p, r).empty());
  EXPECT_EQ(r, 0);
}

TEST(ConvexHullQ4, FullListIsReported) {
  Points p;
  p.add(0, 0);
  p.add(1, 0);
  p.add(1, 1);
  p.add(0, 1);
  for (i32 cap : {0, 1, 3}) {
    i32 r = -1;
    const std::vector<i32> ring = hull_of(p, r, cap);
    EXPECT_EQ(r, 1) << cap;
    EXPECT_EQ(static_cast<i32>(ring.size()), cap);
  }
}

TEST(ConvexHullQ4, SkipsPointsWithNegativeFlags) {
  Points p;
  p.add(0, 0);
  p.add(4, 0);
  p.add(4, 4);
  p.add(0, 4);
  p.add(2, 9, 0, -1);  // far above, excluded
  p.add(2, 2);
  i32 r = -1;
  EXPECT_EQ(hull_of(p, r), (std::vector<i32>{1, 4, 3, 2}));
}

// Twice the signed area of (a, b, c), positive counter-clockwise.
f64 cross(const Points& p, i32 a, i32 b, i32 c) {
  return (p.x(b) - p.x(a)) * (p.y(c) - p.y(a)) - (p.y(b) - p.y(a)) * (p.x(c) - p.x(a));
}

// Hull vertices by the monotone chain, clockwise from the lowest-x point.
std::vector<i32> reference_hull(const Points& p) {
  std::vector<i32> idx(p.n);
  for (i32 i = 0; i < p.n; ++i) idx[i] = i + 1;
  std::sort(idx.begin(), idx.end(),
            [&](i32 a, i32 b) { return p.x(a) < p.x(b) || (p.x(a) == p.x(b) && p.y(a) < p.y(b)); });
  std::vector<i32> h(2 * p.n);
  size_t k = 0;
  for (i32 i : idx) {  // lower chain, counter-clockwise
    while (k >= 2 && cross(p, h[k - 2], h[k - 1], i) <= 0) --k;
    h[k++] = i;
  }
  for (size_t j = idx.size() - 1, t = k + 1; j-- > 0;) {
    const i32 i = idx[j];
    while (k >= t && cross(p, h[k - 2], h[k - 1], i) <= 0) --k;
    h[k++] = i;
  }
  h.resize(k - 1);
  std::reverse(h.begin(), h.end());  // clockwise
  std::rotate(h.begin(), std::find(h.begin(), h.end(), idx[0]), h.end());
  return h;
}

TEST(ConvexHullQ4, RandomPointsGiveTheClockwiseHull) {
  for (unsigned seed : {1u, 2u, 3u}) {
    Points p;
    std::mt19937 gen(seed);
    std::uniform_real_distribution<f64> u(-50.0, 50.0);
    for (i32 i = 0; i < 300; ++i) p.add(u(gen), u(gen));
    i32 r = -1;
    const std::vector<i32> ring = hull_of(p, r, 400);
    EXPECT_EQ(r, 0);
    EXPECT_EQ(ring, reference_hull(p)) << seed;
  }
}

// ---- boundary from coordinates ------------------------------------------

struct Boundary {
  std::vector<i32> bnd;
  i32 nbnd = 0;
  i32 err = -7;
};

Boundary from_coords(Points& p, i32 nmax, const std::vector<f64>& bxy, i32 d, i32 nbmax = 50,
                     i32 iz = 3, f64 tol = 0.0001) {
  p.reserve(nmax);
  Boundary b;
  b.bnd.assign(std::max(nbmax, 1), -5);
  std::vector<i32> w(nmax, 0);
  const i32 ncol = static_cast<i32>(bxy.size()) / d;
  TIN_BOUNDARY_FROM_COORDS(bxy.data(), d, ncol, p.pt.data(), 3, 1, 2, iz, p.n, nmax, b.bnd.data(),
                           b.nbnd, nbmax, b.err, tol, w.data(), p.fl.data());
  b.bnd.resize(std::max(b.nbnd, 0));
  return b;
}

TEST(BoundaryFromCoords, TwoClosedRingsAreAppendedAndClosed) {
  Points p;
  p.add(50, 50, 7);
  const std::vector<f64> bxy = {0,  0,  1, 10, 0,  2, 10, 10, 3, kClose, 0, 0,
                                20, 20, 4, 30, 20, 5, 30, 30, 6, kClose, 0, 0};
  const Boundary b = from_coords(p, 20, bxy, 3);
  EXPECT_EQ(b.err, 0);
  EXPECT_EQ(b.bnd, (std::vector<i32>{2, 3, 4, 2, 0, 5, 6, 7, 5}));
  EXPECT_EQ(p.n, 7);
  EXPECT_EQ(p.z(4), 3.0);
  for (i32 i = 2; i <= 7; ++i) EXPECT_EQ(p.fl[i - 1], 0);
}

TEST(BoundaryFromCoords, OpenPartStaysOpenAndMissingZIsMarked) {
  Points p;
  const std::vector<f64> bxy = {0, 0, 10, 0, 10, 10, kOpen, 0};
  const Boundary b = from_coords(p, 10, bxy, 2);
  EXPECT_EQ(b.err, 0);
  EXPECT_EQ(b.bnd, (std::vector<i32>{1, 2, 3}));
  EXPECT_EQ(p.z(1), -999999.0);
}

TEST(BoundaryFromCoords, ReusesPointsWithinToleranceAndDropsRepeats) {
  Points p;
  p.add(10.00005, -0.00005, 1);  // within 0.0001 of (10, 0)
  const std::vector<f64> bxy = {0, 0, 10, 0, 10, 0, 10, 10, kClose, 0};
  const Boundary b = from_coords(p, 10, bxy, 2);
  EXPECT_EQ(b.err, 0);
  EXPECT_EQ(b.bnd, (std::vector<i32>{2, 1, 3, 2}));
  EXPECT_EQ(p.n, 3);
}

TEST(BoundaryFromCoords, TablePointOnASegmentBecomesAVertex) {
  Points p;
  p.add(5, 0, 1);      // on the bottom edge
  p.add(7, 20, 1);     // far away
  p.add(2, 0, 1, -1);  // on the edge but excluded
  const std::vector<f64> bxy = {0, 0, 10, 0, 10, 10, 0, 10, kClose, 0};
  const Boundary b = from_coords(p, 20, bxy, 2);
  EXPECT_EQ(b.err, 0);
  EXPECT_EQ(b.bnd, (std::vector<i32>{4, 1, 5, 6, 7, 4}));
}

TEST(BoundaryFromCoords, ErrorCodes) {
  const std::vector<f64> bxy = {0, 0, 10, 0, 10, 10, kClose, 0};
  {
    Points p;
    EXPECT_EQ(from_coords(p, 10, bxy, 4).err, -1);
  }
  {
    Points p;
    p.add(99, 99);
    EXPECT_EQ(from_coords(p, 2, bxy, 2).err, 1);  // room for one more point only
  }
  {
    Points p;
    EXPECT_EQ(from_coords(p, 10, bxy, 2, 3).err, 2);  // the closing entry does not fit
  }
}

// The grid lookup of the boundary vertices finds the points the plain search
// of the whole table finds: table points within tol of a column (the lowest
// number where several are), columns repeating earlier ones, new points,
// part markers, a table that fills up, a list that fills up, and a table
// with a coordinate that is not a number.
TEST(BoundaryFromCoords, GridLookupAgreesWithThePlainSearch) {
  std::mt19937 gen(29);
  std::uniform_real_distribution<f64> u(-1.0, 1.0);
  struct Case {
    support::Cloud cloud;
    i32 extra;  // room for appended points
    i32 nbmax;
  };
  std::vector<Case> cases;
  for (const support::Cloud& c : support::corpus(600)) cases.push_back({c, 400, 1200});
  cases.push_back({support::uniform_cloud(500, 100.0, 5), 3, 1200});  // the table fills up
  cases.push_back({support::uniform_cloud(500, 100.0, 6), 400, 40});  // the list fills up
  cases.push_back({support::survey_cloud(700, 8), 400, 1200});        // far from the origin
  cases.back().cloud.xy[6] = std::numeric_limits<f64>::quiet_NaN();   // a point not a number
  for (const Case& c : cases) {
    const i32 n = c.cloud.size();
    // Columns: table points moved by less than tol, points between them,
    // repeats of earlier columns, and part markers.
    std::vector<f64> bxy;
    std::uniform_int_distribution<i32> pick(0, n - 1);
    for (i32 k = 0; k < 300; ++k) {
      const i32 kind = k % 7;
      f64 x = 0.0, y = 0.0;
      if (kind <= 2) {
        const i32 i = pick(gen);
        x = c.cloud.xy[2 * i] + 0.00004 * u(gen);
        y = c.cloud.xy[2 * i + 1] + 0.00004 * u(gen);
      } else if (kind <= 4 || bxy.size() < 9) {
        const i32 i = pick(gen), j = pick(gen);
        x = 0.5 * (c.cloud.xy[2 * i] + c.cloud.xy[2 * j]);
        y = 0.5 * (c.cloud.xy[2 * i + 1] + c.cloud.xy[2 * j + 1]);
      } else if (kind == 5) {
        const size_t col = std::uniform_int_distribution<size_t>(0, bxy.size() / 3 - 1)(gen);
        x = bxy[3 * col] + 0.00003;
        y = bxy[3 * col + 1];
      } else {
        x = k % 2 == 0 ? kClose : kOpen;
      }
      bxy.insert(bxy.end(), {x, y, 0.25 * k});
    }
    bxy.insert(bxy.end(), {kClose, 0.0, 0.0});
    Points pa, pb;
    for (i32 i = 0; i < n; ++i) pa.add(c.cloud.xy[2 * i], c.cloud.xy[2 * i + 1], 1.0);
    pb = pa;
    const Boundary a = from_coords(pa, n + c.extra, bxy, 3, c.nbmax);
    Boundary b;
    {
      pb.reserve(n + c.extra);
      b.bnd.assign(c.nbmax, -5);
      std::vector<i32> w(n + c.extra, 0);
      TIN_BOUNDARY_FROM_COORDS_plain(bxy.data(), 3, static_cast<i32>(bxy.size() / 3), pb.pt.data(),
                                     3, 1, 2, 3, pb.n, n + c.extra, b.bnd.data(), b.nbnd, c.nbmax,
                                     b.err, 0.0001, w.data(), pb.fl.data());
      b.bnd.resize(std::max(b.nbnd, 0));
    }
    EXPECT_EQ(a.err, b.err) << c.cloud.name;
    EXPECT_EQ(a.bnd, b.bnd) << c.cloud.name;
    EXPECT_EQ(pa.n, pb.n) << c.cloud.name;
    EXPECT_TRUE(support::same_bits(pa.pt, pb.pt)) << c.cloud.name;
    EXPECT_EQ(pa.fl, pb.fl) << c.cloud.name;
  }
}

// ---- the hull against the plain scan -------------------------------------

// Gift wrapping as plainly written: every pass scans the whole table, with a
// mark per point; then the deep inward corners out, plainly too.
std::vector<i32> hull_plain(const Points& p) {
  i32 ixmin, iymin, izmin, ixmax, iymax, izmax;
  f64 xmin, ymin, zmin, xmax, ymax, zmax;
  TIN_POINTS_BBOX(p.pt.data(), 3, 1, p.n, 1, 2, 0, ixmin, xmin, iymin, ymin, izmin, zmin, ixmax,
                  xmax, iymax, ymax, izmax, zmax, p.fl.data());
  std::vector<i32> out;
  if (p.n < 3) return out;
  const i32 start[4] = {ixmin, iymax, ixmax, iymin};
  const i32 target[4] = {iymax, ixmax, iymin, ixmin};
  std::vector<int> mark(p.n + 1);
  f64 best = 0.0;
  for (i32 c = 1; c <= 4; ++c) {
    const i32 s = start[c - 1], e = target[c - 1];
    if (s == e) continue;
    out.push_back(s);
    std::fill(mark.begin(), mark.end(), 0);
    mark[s] = mark[e] = 1;
    const f64 xe = p.x(e), ye = p.y(e);
    auto step = [&](f64 xc, f64 xj) { return c <= 2 ? xj - xc : xc - xj; };
    auto key = [&](f64 xc, f64 yc, f64 xj, f64 yj) {
      return c == 1   ? (yj - yc) / (xj - xc)
             : c == 2 ? (yc - yj) / (xj - xc)
             : c == 3 ? (yc - yj) / (xc - xj)
                      : (yj - yc) / (xc - xj);
    };
    i32 cur = s;
    for (;;) {
      const f64 xc = p.x(cur), yc = p.y(cur);
      if (step(xc, xe) > f64(0.00001f)) best = key(xc, yc, xe, ye);
      f64 q = xe, pp = ye;
      i32 cand = 0;
      bool tied = false;  // chain 4 holds the first point on the line at best
      i32 held = 0;       // chains 1 to 3: the nearest vertical point a tie's height held back
      for (i32 j = 1; j <= p.n; ++j) {
        if (mark[j] != 0 || p.fl[j - 1] < 0) continue;
        const f64 xj = p.x(j), yj = p.y(j);
        const bool in = c == 1   ? (xj < xe && yj > yc)
                        : c == 2 ? (xj > xc && yj > ye)
                        : c == 3 ? (xj > xe && yj < yc)
                                 : (xj < xc && yj < ye);
        if (!in) {
          mark[j] = 1;
          continue;
        }
        if (step(xc, xj) > f64(0.00001f)) {
          const f64 k = key(xc, yc, xj, yj);
          const bool better = (c == 1 || c == 3) ? k > best : k < best;
          if (better) {
            cand = j;
            best = k;
            tied = false;
          } else if (k == best) {
            if (c == 4) {
              if (!tied) cand = j;
              tied = true;
              continue;
            }
            if (c == 3 ? xj >= q : xj <= q) {
              cand = j;
              q = xj;
              pp = yj;
            }
          }
        } else if (c == 1 ? yj <= pp : c == 4 ? !tied : yj >= pp) {
          cand = j;
          break;
        } else if (c != 4 && (held == 0 || (c == 1 ? yj < p.y(held) : yj > p.y(held)))) {
          held = j;
        }
      }
      // A held-back point strictly left of the edge to the candidate (exact
      // sign) that the next pass's window would drop is taken instead.
      if (held != 0 && cand != 0) {
        const bool gone = c == 1   ? p.y(held) <= p.y(cand)
                          : c == 2 ? p.x(held) <= p.x(cand)
                                   : p.y(held) >= p.y(cand);
        if (gone &&
            detail::area2_exact_sign(xc, yc, p.x(cand), p.y(cand), p.x(held), p.y(held)) == 1)
          cand = held;
      }
      if (cand == 0) break;
      out.push_back(cand);
      mark[cand] = 1;
      cur = cand;
    }
  }
  // The ring's inward fold tips and deep corners go; then each one taken out
  // goes back on the first edge it lies on within 1e-5, more than 1e-5 from
  // its ends (in long double: the sets here are small numbers, far from any
  // rounding).
  using LD = long double;
  const auto cross = [&](i32 a, i32 b, i32 c) {  // > 0: b lies left of a -> c
    return (LD(p.x(c)) - p.x(a)) * (LD(p.y(b)) - p.y(a)) -
           (LD(p.y(c)) - p.y(a)) * (LD(p.x(b)) - p.x(a));
  };
  const auto len = [&](i32 a, i32 c) {
    return std::hypot(LD(p.x(c)) - p.x(a), LD(p.y(c)) - p.y(a));
  };
  std::vector<i32> gone;
  // First the inward folds: b with both neighbours on one side, the nearer
  // one within 1e-5 of the line from b to the farther, goes when, without
  // b, the nearer one is a vertex more than 1e-5 inside the line of its
  // neighbours; where the nearer one is again such a tip, the fold is
  // followed on (on a copy of the ring) and goes whole where it ends so.
  const auto dot = [&](i32 a, i32 b, i32 c) {
    return (LD(p.x(a)) - p.x(b)) * (LD(p.x(c)) - p.x(b)) +
           (LD(p.y(a)) - p.y(b)) * (LD(p.y(c)) - p.y(b));
  };
  const auto deep = [&](i32 a, i32 b, i32 c) { return -cross(a, b, c) > 1e-5L * len(a, c); };
  // 0 no tip at place i of ring v, -1 the previous vertex is the nearer, +1 the next.
  const auto tip = [&](const std::vector<i32>& v, size_t i) {
    const size_t m = v.size();
    const i32 a = v[(i + m - 1) % m], b = v[i], c = v[(i + 1) % m];
    const LD la = len(b, a), lc = len(b, c);
    if (!(dot(a, b, c) > 0) || std::fabs(cross(b, a, c)) > 1e-5L * std::max(la, lc)) return 0;
    return la <= lc ? -1 : 1;
  };
  for (bool again = out.size() >= 4; again && out.size() >= 4;) {
    again = false;
    for (size_t i = 0; i < out.size() && !again; ++i) {
      std::vector<i32> v = out, taken;
      size_t t = i;
      for (int s = tip(v, t); s != 0 && taken.size() < 64 && v.size() >= 4; s = tip(v, t)) {
        taken.push_back(v[t]);
        v.erase(v.begin() + static_cast<long>(t));
        const size_t m = v.size();
        const size_t nb = s < 0 ? (t + m - 1) % m : t % m;  // the nearer one
        if (deep(v[(nb + m - 1) % m], v[nb], v[(nb + 1) % m])) {
          gone.insert(gone.end(), taken.begin(), taken.end());
          out = v;
          again = true;
          break;
        }
        t = nb;
      }
    }
  }
  // Then a vertex more than 1e-5 inside the line of its neighbours goes, the
  // corners beside it looked at again.
  for (bool again = out.size() >= 3; again && out.size() >= 3;) {
    again = false;
    const size_t m = out.size();
    for (size_t i = 0; i < m && !again; ++i) {
      const i32 a = out[(i + m - 1) % m], b = out[i], c = out[(i + 1) % m];
      if (-cross(a, b, c) > 1e-5L * len(a, c)) {
        gone.push_back(b);
        out.erase(out.begin() + static_cast<long>(i));
        again = true;
      }
    }
  }
  const auto put_back = [&](const std::vector<i32>& taken) {
    for (const i32 v : taken) {
      if (std::find(out.begin(), out.end(), v) != out.end()) continue;
      for (size_t i = 0; i < out.size(); ++i) {
        const i32 a = out[i], c = out[(i + 1) % out.size()];
        const LD l = len(a, c);
        const LD along = ((LD(p.x(c)) - p.x(a)) * (LD(p.x(v)) - p.x(a)) +
                          (LD(p.y(c)) - p.y(a)) * (LD(p.y(v)) - p.y(a))) /
                         l;
        if (along > 1e-5L && along < l - 1e-5L && std::fabs(cross(a, v, c)) <= 1e-5L * l) {
          out.insert(out.begin() + static_cast<long>(i) + 1, v);
          break;
        }
      }
    }
  };
  put_back(gone);
  // Where the ring still names a place twice (a vertex twice, or two equal
  // in x and y), a vertex at such a place turning inwards at all (exact
  // sign) goes, and so does a deep corner; then those go back on an edge.
  const auto twice = [&](i32 b) {
    int k = 0;
    for (const i32 v : out) k += p.x(v) == p.x(b) && p.y(v) == p.y(b) ? 1 : 0;
    return k >= 2;
  };
  bool look = !gone.empty();
  for (const i32 v : out) look = look || twice(v);
  std::vector<i32> gone2;
  for (bool again = out.size() >= 3; again && out.size() >= 3;) {
    again = false;
    const size_t m = out.size();
    for (size_t i = 0; i < m && !again; ++i) {
      const i32 a = out[(i + m - 1) % m], b = out[i], c = out[(i + 1) % m];
      const bool inward =
          detail::area2_exact_sign(p.x(a), p.y(a), p.x(b), p.y(b), p.x(c), p.y(c)) == 1;
      if (-cross(a, b, c) > 1e-5L * len(a, c) || (twice(b) && inward)) {
        gone2.push_back(b);
        out.erase(out.begin() + static_cast<long>(i));
        again = true;
      }
    }
  }
  put_back(gone2);
  // Where something was taken out, the ring named a place twice or a corner
  // turns inwards at all (exact sign, of any size), a ring that still names a place
  // twice, has a corner more than 1e-5 inside, encloses less than the exact
  // hull by more than 1e-5 times its perimeter or leaves a point outside
  // farther than 1e-5 gives way to the exact hull: every point on a side of
  // it between its corners (a pair with no point strictly left of the
  // line from one to the other, exact signs), each place once (the first
  // in table order), in clockwise order of angle about their mean, from the
  // leftmost of TIN_POINTS_BBOX.
  const auto turn = [&](i32 a, i32 b, i32 c) {
    return detail::area2_sign_any_size(p.x(a), p.y(a), p.x(b), p.y(b), p.x(c), p.y(c));
  };
  const size_t n = out.size();
  if (n < 3) return out;
  for (size_t i = 0; i < n; ++i)
    look = look || turn(out[(i + n - 1) % n], out[i], out[(i + 1) % n]) == 1;
  if (!look) return out;
  std::vector<i32> pts;
  for (i32 j = 1; j <= p.n; ++j) {
    if (p.fl[j - 1] < 0) continue;
    bool first = true;
    for (const i32 k : pts) first = first && !(p.x(k) == p.x(j) && p.y(k) == p.y(j));
    if (first) pts.push_back(j);
  }
  std::vector<i32> side;
  for (const i32 a : pts)
    for (const i32 b : pts) {
      if (a == b) continue;
      bool edge = true;
      for (const i32 c : pts) edge = edge && turn(a, b, c) != 1;
      if (!edge) continue;
      for (const i32 c : pts) {
        const bool between =
            std::min(p.x(a), p.x(b)) <= p.x(c) && p.x(c) <= std::max(p.x(a), p.x(b)) &&
            std::min(p.y(a), p.y(b)) <= p.y(c) && p.y(c) <= std::max(p.y(a), p.y(b));
        if (turn(a, b, c) == 0 && between && std::find(side.begin(), side.end(), c) == side.end())
          side.push_back(c);
      }
    }
  LD mx = 0, my = 0;
  for (const i32 v : side) {
    mx += p.x(v);
    my += p.y(v);
  }
  mx /= side.size();
  my /= side.size();
  std::sort(side.begin(), side.end(), [&](i32 a, i32 b) {
    return std::atan2(LD(p.y(a)) - my, LD(p.x(a)) - mx) >
           std::atan2(LD(p.y(b)) - my, LD(p.x(b)) - mx);
  });
  LD hull2 = 0, per = 0, ring2 = 0;
  for (size_t i = 0; i < side.size(); ++i) {
    const i32 a = side[i], b = side[(i + 1) % side.size()];
    hull2 += (LD(p.x(a)) - mx) * (LD(p.y(b)) - my) - (LD(p.x(b)) - mx) * (LD(p.y(a)) - my);
    per += len(a, b);
  }
  if (!(hull2 < 0)) return out;  // points on one line
  for (size_t i = 0; i < n; ++i) {
    const i32 a = out[i], b = out[(i + 1) % n];
    ring2 += (LD(p.x(a)) - mx) * (LD(p.y(b)) - my) - (LD(p.x(b)) - mx) * (LD(p.y(a)) - my);
  }
  bool faulty = (ring2 - hull2) / 2 > 1e-5L * per;
  for (size_t i = 0; i < n; ++i) {
    faulty = faulty || twice(out[i]) || deep(out[(i + n - 1) % n], out[i], out[(i + 1) % n]);
  }
  for (const i32 j : pts) {  // a point outside by winding, farther than 1e-5 from every edge
    if (faulty || std::find(out.begin(), out.end(), j) != out.end()) continue;
    int wind = 0;
    LD dmin = 1e300L;
    for (size_t i = 0; i < n; ++i) {
      const i32 a = out[i], b = out[(i + 1) % n];
      const int e = turn(a, b, j);
      if (p.y(a) <= p.y(j)) {
        if (p.y(b) > p.y(j) && e == 1) ++wind;
      } else if (p.y(b) <= p.y(j) && e == -1) {
        --wind;
      }
      const LD ux = LD(p.x(b)) - p.x(a), uy = LD(p.y(b)) - p.y(a);
      const LD vx = LD(p.x(j)) - p.x(a), vy = LD(p.y(j)) - p.y(a);
      const LD l2 = ux * ux + uy * uy;
      LD t = l2 > 0 ? (ux * vx + uy * vy) / l2 : 0;
      t = t < 0 ? 0 : (t > 1 ? 1 : t);
      dmin = std::min(dmin, std::hypot(vx - t * ux, vy - t * uy));
    }
    faulty = wind == 0 && dmin > 1e-5L;
  }
  if (!faulty) return out;
  const auto at = std::find(side.begin(), side.end(), ixmin);
  if (at != side.end()) std::rotate(side.begin(), at, side.end());
  return side;
}

TEST(ConvexHullQ4, AgreesWithThePlainScan) {
  std::mt19937 gen(13);
  std::uniform_real_distribution<f64> u(0.0, 10.0);
  std::uniform_int_distribution<i32> k(0, 6);
  std::vector<Points> sets(5);
  for (i32 i = 0; i < 400; ++i) sets[0].add(u(gen), u(gen), 0, i % 9 == 0 ? -1 : 0);
  for (i32 j = 0; j < 12; ++j)
    for (i32 i = 0; i < 15; ++i) sets[1].add(i, j);           // lattice: collinear hull points
  for (i32 i = 0; i < 300; ++i) sets[2].add(k(gen), k(gen));  // repeated points
  for (i32 i = 0; i < 300; ++i)  // near-vertical neighbours of lattice points
    sets[3].add(k(gen) + 0.000003 * (i % 5), k(gen) + 0.5 * (i % 2));
  for (i32 i = 0; i < 300; ++i) sets[4].add(k(gen), k(gen) + 1);  // ties on every side, shuffled
  for (const Points& p : sets) {
    i32 r = -1;
    EXPECT_EQ(hull_of(p, r, 4000), hull_plain(p));
    EXPECT_EQ(r, 0);
  }
}

// ---- the box tree against the scan of the list ------------------------------

struct HullRun {
  std::vector<i32> bnd;
  i32 nbnd = -1;
  i32 result = -1;
};

// Both routines on one table, with the extremes of TIN_POINTS_BBOX or the
// given point numbers (ixmin, iymin, ixmax, iymax).
HullRun run_hull(bool fast, const Points& p, i32 nbmax, std::vector<i32> ext = {}) {
  i32 ixmin, iymin, izmin, ixmax, iymax, izmax;
  f64 xmin, ymin, zmin, xmax, ymax, zmax;
  TIN_POINTS_BBOX(p.pt.data(), 3, 1, p.n, 1, 2, 0, ixmin, xmin, iymin, ymin, izmin, zmin, ixmax,
                  xmax, iymax, ymax, izmax, zmax, p.fl.data());
  if (ext.size() == 4) {
    ixmin = ext[0];
    iymin = ext[1];
    ixmax = ext[2];
    iymax = ext[3];
  }
  HullRun h;
  h.bnd.assign(std::max(nbmax, 1), -5);
  std::vector<i32> w(p.n + 1, 0);
  auto* hull = fast ? &TIN_CONVEX_HULL_Q4 : &TIN_CONVEX_HULL_Q4_plain;
  h.result = hull(p.pt.data(), 3, 1, 2, p.n, h.bnd.data(), h.nbnd, nbmax, p.fl.data(), w.data(),
                  ixmin, xmin, iymin, ymin, ixmax, xmax, iymax);
  return h;
}

// Tables of some thousands of points, long enough for the tree, with many
// collinear hull points, ties of keys and steps near the vertical limit.
std::vector<std::pair<const char*, Points>> hull_tables() {
  std::vector<std::pair<const char*, Points>> t;
  std::mt19937 gen(29);
  auto shuffled = [&](const Points& p) {
    std::vector<i32> order(p.n);
    for (i32 i = 0; i < p.n; ++i) order[i] = i + 1;
    std::shuffle(order.begin(), order.end(), gen);
    Points q;
    for (i32 i : order) q.add(p.x(i), p.y(i), 0.0, p.fl[i - 1]);
    return q;
  };
  Points rows, cols, back, twice, offset, tiny, rotated;
  for (i32 j = 0; j < 71; ++j)
    for (i32 i = 0; i < 67; ++i) {
      rows.add(i, j);
      cols.add(j, i);
      twice.add(i, j);
      twice.add(i, j);
      offset.add(2500000.0 + 0.25 * i, 5600000.0 + 0.25 * j);
      tiny.add(0.000004 * i, 0.000003 * j);  // most steps below the vertical limit
      rotated.add(i - j, i + j);
    }
  for (i32 i = rows.n; i >= 1; --i) back.add(rows.x(i), rows.y(i));
  t.push_back({"lattice by rows", rows});
  t.push_back({"lattice by columns", cols});
  t.push_back({"lattice backwards", back});
  t.push_back({"lattice, each point twice", twice});
  t.push_back({"lattice far from the origin", offset});
  t.push_back({"lattice at a few microns", tiny});
  t.push_back({"lattice turned 45 degrees", rotated});
  t.push_back({"lattice shuffled", shuffled(rows)});
  // The four mirror images, so that each chain walks a long side.
  for (const f64 sx : {1.0, -1.0})
    for (const f64 sy : {1.0, -1.0}) {
      Points m, d;
      for (i32 j = 0; j < 66; ++j)
        for (i32 i = 0; i < 69; ++i) m.add(sx * i, sy * j);
      for (i32 j = 0; j < 100; ++j)
        for (i32 i = 0; i < 97; ++i) d.add(sx * (i - j), sy * (i + j));
      t.push_back({"mirrored lattice", m});
      t.push_back({"mirrored lattice turned 45 degrees", d});
      Points r;
      for (i32 i = d.n; i >= 1; --i) r.add(d.x(i), d.y(i));
      t.push_back({"the same backwards", r});
    }
  Points flagged = rows;
  for (i32 i = 1; i <= flagged.n; i += 7) flagged.fl[i - 1] = -1;
  for (i32 i = 3; i <= flagged.n; i += 101) flagged.pt[3 * (i - 1)] = std::nan("");
  t.push_back({"lattice with flags and NaN", flagged});
  Points circle, near, dup;
  for (i32 i = 0; i < 5000; ++i) {
    const f64 a = 2.0 * 3.141592653589793 * i / 5000.0;
    circle.add(100.0 * std::cos(a), 100.0 * std::sin(a));
  }
  t.push_back({"circle", circle});
  t.push_back({"circle shuffled", shuffled(circle)});
  std::uniform_int_distribution<i32> k(0, 40);
  for (i32 i = 0; i < 6000; ++i) {
    // Columns a few microns apart and rows near one line.
    near.add(k(gen) + 0.000003 * (i % 5), 0.5 * k(gen) + 0.000001 * (i % 3));
    dup.add(k(gen), k(gen));
  }
  t.push_back({"columns within the vertical limit", near});
  t.push_back({"repeated points", dup});
  Points huge = rows;
  huge.add(1e200, 5.0);  // beyond the tree's bound: the list is scanned
  t.push_back({"one huge coordinate", huge});
  // A staircase of near-vertical steps: each top point with one 5e-6 to the
  // right and 1 lower, which the near-vertical rule takes into the ring and
  // the dent removal takes out again, and two far corners. The ring's last
  // check then reads every point left inside.
  Points stairs;
  stairs.add(0.0, 100.0);
  for (i32 k = 1; k <= 1500; ++k) stairs.add(k, 100.0 - 1e-9 * k * k);
  for (i32 k = 0; k <= 1500; ++k) stairs.add(k + 5e-6, 100.0 - 1e-9 * k * k - 1.0);
  stairs.add(1501.0, -1000.0);
  stairs.add(-1.0, 0.0);
  t.push_back({"staircase of near-vertical steps", stairs});
  return t;
}

TEST(ConvexHullQ4, BoxTreeTakesThePointsOfThePlainScan) {
  std::mt19937 gen(31);
  for (const auto& [name, p] : hull_tables()) {
    std::uniform_int_distribution<i32> any(1, p.n);
    const std::vector<std::vector<i32>> extremes = {{}, {any(gen), any(gen), any(gen), any(gen)}};
    for (const std::vector<i32>& ext : extremes) {
      const HullRun plain = run_hull(false, p, p.n + 8, ext);
      const HullRun fast = run_hull(true, p, p.n + 8, ext);
      EXPECT_EQ(fast.result, plain.result) << name;
      EXPECT_EQ(fast.nbnd, plain.nbnd) << name;
      EXPECT_EQ(fast.bnd, plain.bnd) << name;
      if (ext.empty()) {
        EXPECT_GT(plain.nbnd, 3) << name;
      }
    }
    // A ring list too short: the same part is written and 1 returned.
    const HullRun plain = run_hull(false, p, 60);
    const HullRun fast = run_hull(true, p, 60);
    EXPECT_EQ(fast.result, plain.result) << name;
    EXPECT_EQ(fast.bnd, plain.bnd) << name;
  }
}

// Tables whose hull runs along a curve for thousands of points, so that the
// walk also bounds its nodes by their points' convex chains: mirrored so
// that each chain walks the curve, at the origin and at (5e5, 5e6).
std::vector<std::pair<std::string, Points>> curved_hull_tables() {
  std::vector<std::pair<std::string, Points>> t;
  std::mt19937 gen(41);
  for (const f64 ox : {0.0, 5e5})
    for (const f64 sx : {1.0, -1.0})
      for (const f64 sy : {1.0, -1.0}) {
        const f64 oy = ox == 0.0 ? 0.0 : 5e6;
        const std::string tag =
            " x" + std::to_string(sx) + " y" + std::to_string(sy) + " at " + std::to_string(ox);
        auto put = [&](Points& p, f64 x, f64 y) { p.add(ox + sx * x, oy + sy * y); };
        // The staircase of near-vertical steps: a top falling by 1e-9 k^2,
        // each step's foot 5e-6 to the right and 1 m under it.
        Points stair;
        const i32 K = 2500;
        auto top = [](i32 k) { return 100.0 - 1e-9 * f64(k) * f64(k); };
        put(stair, 0.0, 100.0);
        for (i32 k = 1; k <= K; ++k) put(stair, k, top(k));
        for (i32 k = 0; k <= K; ++k) put(stair, k + 5e-6, top(k) - 1.0);
        put(stair, K + 1, -1000.0);
        put(stair, -1.0, 0.0);
        t.push_back({"staircase" + tag, stair});
        // An exact parabola (y = -k^2) with points exactly on the line of two
        // of its neighbours (keys that tie the best exactly), after the
        // curve in the table; and every tenth of its points again.
        Points par;
        for (i32 k = 0; k <= 3000; ++k) put(par, k, -f64(k) * f64(k));
        for (i32 k = 0; k + 2 <= 3000; k += 2) put(par, k + 2, -f64(k) * f64(k) - 4.0 * k - 2.0);
        for (i32 k = 0; k <= 3000; k += 10) put(par, k, -f64(k) * f64(k));
        put(par, 1500.0, -1e7);
        t.push_back({"parabola with ties" + tag, par});
        // The staircase with NaN and infinite coordinates and points far
        // inside, and with one coordinate each outside the range of the
        // exact turn signs (the chains are then left out, the boxes decide).
        Points hostile = stair;
        for (i32 i = 7; i <= hostile.n; i += 97) hostile.pt[3 * (i - 1)] = std::nan("");
        for (i32 i = 11; i <= hostile.n; i += 389) hostile.pt[3 * (i - 1) + 1] = std::nan("");
        hostile.add(ox + sx * 1000.0, std::numeric_limits<f64>::infinity());
        t.push_back({"staircase with NaN and inf" + tag, hostile});
        Points wide = stair;
        put(wide, 1e130, -2000.0);
        t.push_back({"staircase with 1e130" + tag, wide});
        Points tiny = stair;
        tiny.add(ox + sx * 1e-125, oy - sy * 50.0);
        t.push_back({"staircase with 1e-125" + tag, tiny});
        // Arcs of a circle, jittered by a few rounding steps, in arc order,
        // and random points inside.
        Points arc;
        std::uniform_int_distribution<int> steps(-3, 3);
        std::uniform_real_distribution<f64> in(-0.5, 0.5);
        for (i32 i = 0; i < 4500; ++i) {
          const f64 a = 3.141592653589793 * i / 4500.0;
          put(arc, support::stepped(700.0 * std::cos(a), steps(gen)),
              support::stepped(700.0 * std::sin(a), steps(gen)));
          if (i % 3 == 0) put(arc, 600.0 * in(gen), 300.0 + 400.0 * in(gen));
        }
        t.push_back({"jittered arc" + tag, arc});
      }
  return t;
}

TEST(ConvexHullQ4, BoxTreeWithChainBoundsTakesThePointsOfThePlainScan) {
  for (const auto& [name, p] : curved_hull_tables()) {
    const HullRun plain = run_hull(false, p, p.n + 8);
    const HullRun fast = run_hull(true, p, p.n + 8);
    EXPECT_EQ(fast.result, plain.result) << name;
    EXPECT_EQ(fast.nbnd, plain.nbnd) << name;
    EXPECT_EQ(fast.bnd, plain.bnd) << name;
    if (name.rfind("staircase with", 0) != 0) {
      EXPECT_GT(plain.nbnd, 1000) << name;
    }
    // The plain reference of the whole gift wrapping agrees.
    if (name.rfind("parabola", 0) == 0) {
      std::vector<i32> ring(plain.bnd.begin(), plain.bnd.begin() + plain.nbnd);
      EXPECT_EQ(ring, hull_plain(p)) << name;
    }
  }
}

// A point by its coordinates and a count of rounding steps of x (to the
// right when positive), the steps taken after the move to (dx, dy).
struct SteppedPt {
  f64 x, y;
  int steps;
};

Points stepped_points(const std::vector<SteppedPt>& pts, f64 dx, f64 dy) {
  Points p;
  for (const SteppedPt& q : pts) {
    p.add(support::stepped(q.x + dx, q.steps), q.y + dy);
  }
  return p;
}

// Twice the area of the ring r of the points p (shoelace, clockwise
// negative), relative to (ox, oy) so that moved sets keep their digits.
f64 ring_area2(const Points& p, const std::vector<i32>& r, f64 ox, f64 oy) {
  f64 a2 = 0.0;
  for (size_t i = 0; i < r.size(); ++i) {
    const i32 a = r[i], b = r[(i + 1) % r.size()];
    a2 += (p.x(a) - ox) * (p.y(b) - oy) - (p.x(b) - ox) * (p.y(a) - oy);
  }
  return a2;
}

}  // namespace

TEST(ConvexHullQ4, NearVerticalStepInsideTheHullIsNoCorner) {
  // A point within the near-vertical step (1e-5) right of the highest
  // corner's x was taken at once below that corner, though the hull goes on
  // to the right from it: the ring turned inwards there, leaving the
  // corner's triangle out. Such a point is no corner of the ring; where it
  // lies on one of the ring's sides within 1e-5 (a few rounding steps or
  // 5e-6 right of the left side), it is a vertex on that side. The rings
  // expected are by hand; both routines, each set at the origin and moved
  // to (5e5, 5e6), rounding steps of x applied after the move.
  using Pt = SteppedPt;
  struct Case {
    std::vector<Pt> p;
    std::vector<i32> ring;
  };
  const Case cases[] = {
      // Square, a point 3 steps right of its left side at y = 58.
      {{{0, 0, 0}, {0, 60, 0}, {60, 0, 0}, {60, 60, 0}, {0, 58, 3}}, {1, 5, 2, 4, 3}},
      // The same 5e-6 right of the side, and one more there lower down that
      // no chain takes.
      {{{0, 0, 0}, {0, 60, 0}, {60, 0, 0}, {60, 60, 0}, {5e-6, 58, 0}, {5e-6, 30, 0}},
       {1, 5, 2, 4, 3}},
      // A sliver 0.003 wide: (20, 80) 2 steps right of the leftmost point
      // (20 - 3 steps, 80) lies 0.00075 inside the edge from (20, 90) down to
      // (20.003, 50), and on the side from the leftmost point up to (20, 90)
      // only where that side starts.
      {{{20, 80, -3}, {20, 90, 0}, {20, 80, 2}, {20.003, 50, 0}, {20, 50, 0}}, {1, 2, 4, 5}},
  };
  for (const bool fast : {true, false}) {
    for (const f64 dx : {0.0, 5e5}) {
      const f64 dy = dx == 0.0 ? 0.0 : 5e6;
      for (const Case& c : cases) {
        const Points p = stepped_points(c.p, dx, dy);
        const HullRun h = run_hull(fast, p, 100);
        const std::vector<i32> ring(h.bnd.begin(), h.bnd.begin() + std::max(h.nbnd, 0));
        EXPECT_EQ(h.result, 0);
        EXPECT_EQ(ring, c.ring) << (fast ? "fast" : "plain") << ", frame " << dx << ", "
                                << c.p.size() << " points";
      }
    }
  }
}

TEST(ConvexHullQ4, FoldAlongANearVerticalLineGoesOnlyWhereItRunsInwards) {
  // From the top row's (30, 40), the near-vertical rule took (30 + 1 step,
  // 18) straight below and then (30 + 2 steps, 23.3) above that: the ring
  // ran down into the hull and back up before it went on to (40, 40),
  // leaving out the top right of the square. The fold's tip and the inward
  // corner it covered are no hull corners: the ring is the square's, with
  // (30, 40) on its top side. A fold that runs along the hull's side (down
  // the right side x = 40 from (40, 40) to (40 + 1 step, 10), back up to
  // (40 + 2 steps, 30) and on to the lowest right point (40 + 3 steps, 0))
  // stays: its points lie on the hull. The same sets turned half round
  // (the bottom chain), and a fold that zigzags. Rings by hand; both routines, each set at the
  // origin and moved to (5e5, 5e6), rounding steps of x applied after the move.
  using Pt = SteppedPt;
  struct Case {
    std::vector<Pt> p;
    std::vector<i32> ring;
  };
  const std::vector<Pt> inward = {{0, 0, 0},
                                  {0, 40, 0},
                                  {40, 0, 0},
                                  {40, 40, 0},
                                  {30, 40, 0},
                                  {30, 18, 1},
                                  {30, 23.333333333333332, 2}};
  const std::vector<Pt> side = {{0, 0, 0},   {0, 40, 0},  {40, 0, 3},
                                {40, 40, 0}, {40, 10, 1}, {40, 30, 2}};
  // Down from (5, 6) to 5.2, on down to 2.25 and back up to 5.5, each a
  // step further right: the fold's tip at 2.25 uncovers the tip at 5.2,
  // whose removal leaves (5, 5.5) inside the top side.
  const std::vector<Pt> zigzag = {{0, 0, 0}, {0, 6, 0},   {6, 0, 0},    {6, 6, 0},
                                  {5, 6, 0}, {5, 5.2, 1}, {5, 2.25, 2}, {5, 5.5, 3}};
  // Down from (5, 6) to 5.5 and 2, back up to 3.5 and 5.2: the tip at 2
  // uncovers the tip at 3.5, whose removal leaves (5, 5.2) inside the line
  // from (5, 5.5) to (6, 6).
  const std::vector<Pt> zigzag2 = {{0, 0, 0},   {0, 6, 0},   {6, 0, 0},   {6, 6, 0},  {5, 6, 0},
                                   {5, 5.5, 1}, {5, 2.0, 2}, {5, 3.5, 3}, {5, 5.2, 4}};
  const auto turned = [](std::vector<Pt> p) {
    for (Pt& q : p) {
      q.x = -q.x;
      q.y = -q.y;
      q.steps = -q.steps;
    }
    return p;
  };
  const Case cases[] = {
      {inward, {1, 2, 5, 4, 3}},         {side, {1, 2, 4, 5, 6, 3}},
      {turned(inward), {3, 1, 2, 5, 4}}, {turned(side), {3, 1, 2, 4, 5, 6}},
      {zigzag, {1, 2, 5, 4, 3}},         {turned(zigzag), {3, 1, 2, 5, 4}},
      {zigzag2, {1, 2, 5, 4, 3}},        {turned(zigzag2), {3, 1, 2, 5, 4}},
  };
  for (const bool fast : {true, false}) {
    for (const f64 dx : {0.0, 5e5}) {
      const f64 dy = dx == 0.0 ? 0.0 : 5e6;
      for (size_t k = 0; k < std::size(cases); ++k) {
        const Case& c = cases[k];
        const Points p = stepped_points(c.p, dx, dy);
        const HullRun h = run_hull(fast, p, 100);
        const std::vector<i32> ring(h.bnd.begin(), h.bnd.begin() + std::max(h.nbnd, 0));
        EXPECT_EQ(h.result, 0);
        EXPECT_EQ(ring, c.ring) << (fast ? "fast" : "plain") << ", frame " << dx << ", case " << k;
        // The plain reference agrees.
        EXPECT_EQ(ring, hull_plain(p)) << (fast ? "fast" : "plain") << ", frame " << dx;
      }
    }
  }
}

TEST(ConvexHullQ4, PointOnTheLineOfTheLastChainDoesNotHideOneBeyondIt) {
  // The 6 x 7 grid 0..5 x 0..6 in a shuffled order. The last chain runs
  // from the lowest point (4,0) to the leftmost (0,3). From (2,0), (1,1)
  // (slope 1) beats the line to (0,3) (slope 1.5) and (0,2) lies on the
  // line through it; (1,0) and (0,0), later in the table, lie strictly below
  // that line (slope 0). The chain took (0,2) and ended there, leaving the
  // corners (0,0), (0,1) and (1,0) outside. The chain keeps the first point
  // on the line in table order and scans on: (1,0) replaces it, and (0,0),
  // on the line through (1,0), comes after it: the ring reaches (0,0).
  // From (4,0), (2,0) is the first of the points on the bottom row after
  // (1,0) and stays the choice: (3,0) and (0,0) lie on the same line.
  // Ring by hand, chain by chain: (0,3) up the left side, (1,6) along the
  // top to (5,6), (5,1) (5,0), (4,0) (2,0) (0,0); its area is 5 x 6 = 30.
  const i32 grid[42][2] = {{4, 4}, {4, 0}, {1, 6}, {0, 3}, {1, 1}, {4, 6}, {4, 5}, {2, 4}, {5, 1},
                           {0, 2}, {2, 3}, {2, 1}, {3, 2}, {1, 0}, {0, 4}, {2, 0}, {5, 4}, {5, 5},
                           {5, 3}, {1, 5}, {4, 2}, {0, 0}, {3, 5}, {5, 2}, {1, 3}, {3, 4}, {3, 3},
                           {5, 6}, {1, 2}, {1, 4}, {4, 1}, {2, 6}, {0, 1}, {2, 5}, {5, 0}, {3, 0},
                           {3, 1}, {3, 6}, {4, 3}, {2, 2}, {0, 5}, {0, 6}};
  const std::vector<i32> ring = {4, 15, 41, 42, 3, 32, 38, 28, 9, 35, 2, 16, 22};
  for (const bool fast : {true, false}) {
    for (const f64 ox : {0.0, 5e5}) {
      const f64 oy = ox == 0.0 ? 0.0 : 5e6;
      Points p;
      for (const auto& g : grid) p.add(ox + g[0], oy + g[1]);
      const HullRun h = run_hull(fast, p, 100);
      const std::vector<i32> got(h.bnd.begin(), h.bnd.begin() + std::max(h.nbnd, 0));
      EXPECT_EQ(h.result, 0);
      EXPECT_EQ(got, ring) << (fast ? "fast" : "plain") << ", frame " << ox;
      // No point outside the ring (exact signs; clockwise: outside is left).
      const size_t m = got.size();
      long double a2 = 0.0L;
      for (size_t i = 0; i < m; ++i) {
        const i32 a = got[i], b = got[(i + 1) % m];
        a2 += (static_cast<long double>(p.x(a) - ox) * (p.y(b) - oy)) -
              (static_cast<long double>(p.x(b) - ox) * (p.y(a) - oy));
        for (i32 j = 1; j <= p.n; ++j)
          EXPECT_NE(detail::area2_exact_sign(p.x(a), p.y(a), p.x(b), p.y(b), p.x(j), p.y(j)), 1)
              << "point " << j << " left of " << a << " -> " << b << ", frame " << ox;
      }
      EXPECT_EQ(a2, -60.0L) << (fast ? "fast" : "plain") << ", frame " << ox;
    }
  }
}

TEST(ConvexHullQ4, PointStraightAboveHeldBackByATieIsNotPassed) {
  // Chain 1 from (0, 0) to the highest point (4, 4): (1, 1) lies on the
  // line to it and becomes the candidate at its height 1; (1, 3) has a
  // better key and replaces it, but the vertical rule still holds back
  // (0, 2), straight above (0, 0) and higher than the tie. From (1, 3) the
  // window holds only points above y = 3, so the ring (0, 0) (1, 3) ... left
  // (0, 2) outside. Whether (0, 2) comes before or after (1, 3) in the
  // table, the ring is the hull by hand, (0, 0) (0, 2) (1, 3) (4, 4)
  // (5, -1). The same set turned half a turn runs through chain 3 (rightmost
  // to lowest): ring (-5, 1) (0, 0) (0, -2) (-1, -3) (-4, -4). Twice the
  // area, clockwise, -34 by the shoelace formula. Both twins, at the origin
  // and at (5e5, 5e6).
  struct Case {
    std::vector<std::pair<f64, f64>> p;
    std::vector<i32> ring;
  };
  const Case cases[] = {
      {{{0, 0}, {4, 4}, {1, 1}, {1, 3}, {0, 2}, {5, -1}}, {1, 5, 4, 2, 6}},
      {{{0, 0}, {4, 4}, {1, 1}, {0, 2}, {1, 3}, {5, -1}}, {1, 4, 5, 2, 6}},
      {{{0, 0}, {-4, -4}, {-1, -1}, {-1, -3}, {0, -2}, {-5, 1}}, {6, 1, 5, 4, 2}},
  };
  for (const bool fast : {true, false}) {
    for (const f64 ox : {0.0, 5e5}) {
      const f64 oy = ox == 0.0 ? 0.0 : 5e6;
      for (size_t k = 0; k < std::size(cases); ++k) {
        Points p;
        for (const auto& [x, y] : cases[k].p) p.add(ox + x, oy + y);
        const HullRun h = run_hull(fast, p, 100);
        const std::vector<i32> got(h.bnd.begin(), h.bnd.begin() + std::max(h.nbnd, 0));
        EXPECT_EQ(h.result, 0);
        EXPECT_EQ(got, cases[k].ring)
            << (fast ? "fast" : "plain") << ", frame " << ox << ", case " << k;
        EXPECT_EQ(got, hull_plain(p)) << (fast ? "fast" : "plain") << ", frame " << ox;
        // Integers relative to the frame: exact.
        EXPECT_EQ(ring_area2(p, got, ox, oy), -34.0)
            << (fast ? "fast" : "plain") << ", frame " << ox << ", case " << k;
      }
    }
  }
}

namespace {

// A set of stepped points, the ring expected of it and twice its area.
struct SteppedRingCase {
  std::vector<SteppedPt> p;
  std::vector<i32> ring;
  f64 area2;
};

}  // namespace

// Each case's points (stepped, moved to the frame) through the fast and the
// plain routine at (x0, 0) (the origin unless given), at (5e5, 5e6) and at
// (123456.789, 4567890.123): status 0, the ring given, the plain
// reference's ring (where with_plain), and twice the ring's area (shoelace
// relative to the frame).
template <class Case, size_t K>
void expect_exact_hull_rings(const Case (&cases)[K], bool with_plain = true, f64 x0 = 0.0) {
  const f64 frames[3][2] = {{x0, 0.0}, {5e5, 5e6}, {123456.789, 4567890.123}};
  for (const bool fast : {true, false}) {
    for (const auto& [dx, dy] : frames) {
      for (size_t k = 0; k < K; ++k) {
        const Points p = stepped_points(cases[k].p, dx, dy);
        const HullRun h = run_hull(fast, p, 100);
        const std::vector<i32> ring(h.bnd.begin(), h.bnd.begin() + std::max(h.nbnd, 0));
        const std::string at = std::string(fast ? "fast" : "plain") + ", frame " +
                               std::to_string(dx) + ", case " + std::to_string(k);
        EXPECT_EQ(h.result, 0) << at;
        EXPECT_EQ(ring, cases[k].ring) << at;
        if (with_plain) {
          EXPECT_EQ(ring, hull_plain(p)) << at;
        }
        EXPECT_NEAR(ring_area2(p, ring, dx, dy), cases[k].area2, 1e-6) << at;
      }
    }
  }
}

TEST(ConvexHullQ4, RingNamesEachPlaceOnce) {
  // A chain's near-vertical rule takes a point a rounding step inside the
  // hull, which stays (no deep corner); a later chain reaches that point, or
  // one equal to it, again as a hull corner. The ring ran out to the corner
  // and back through the same place and enclosed less than the hull. (A)
  // (39 + 1 step, 10), (10, 39), (10 + 1 step, 10), (39, 24), (39 - 1 step,
  // 24): ring 2 4 1 4 5 3, twice the area -841 where the hull's is -1247
  // (the quadrilateral (10, 10) (10, 39) (39, 24) (39, 10): width 29,
  // sides 29 and 14). (B) (10 + 1 step, 14), (12, 14), (13, 13), (13 + 1
  // step, 11), (11, 11), (13, 13) again, (13 - 1 step, 13), (14, 12), (14,
  // 11): ring 1 2 6 8 9 4 3 7 5, through (13, 13) twice, -13 where the
  // hull's is -17 (shoelace over (10, 14) (12, 14) (14, 12) (14, 11) (11,
  // 11), relative to (10, 10)); 6 and 4 lie on its edges, where the chains
  // reach them. Rings by hand; both routines, at the origin, at (5e5, 5e6)
  // and at (123456.789, 4567890.123), the steps after the move; twice the
  // area relative to the frame.
  using Pt = SteppedPt;
  struct Case {
    std::vector<Pt> p;
    std::vector<i32> ring;
    f64 area2;
  };
  const Case cases[] = {
      {{{39, 10, 1}, {10, 39, 0}, {10, 10, 1}, {39, 24, 0}, {39, 24, -1}}, {2, 4, 1, 3}, -1247},
      {{{10, 14, 1},
        {12, 14, 0},
        {13, 13, 0},
        {13, 11, 1},
        {11, 11, 0},
        {13, 13, 0},
        {13, 13, -1},
        {14, 12, 0},
        {14, 11, 0}},
       {1, 2, 6, 8, 9, 4, 5},
       -17},
  };
  expect_exact_hull_rings(cases, false);
}

TEST(ConvexHullQ4, RingThatCutsOffPartOfTheHullGivesTheExactHull) {
  // The near-vertical rule takes a point a few rounding steps beside the
  // current one at once, however far down (or up) the column it lies; the
  // ring then runs along the column past a hull corner and cuts off part of
  // the hull, without a corner deep enough for the dent passes. Such rings
  // give the exact hull. Rings and twice the areas by hand (shoelace over
  // the hull's corners, relative to the frame); both routines, at the
  // origin, at (5e5, 5e6) and at (123456.789, 4567890.123), the steps after
  // the move.
  // (A) (6 - 1 step, 6), (6, 6), (6 - 2 steps, 0), (6 - 3 steps, 12), (12,
  // 0): the ring ran from the top down to (6, 6) and on to (12, 0), ring 4
  // 1 2 5 3 of twice the area -36; the hull is the triangle 4 5 3, base 6
  // and height 12: -72.
  // (B) (1 - 1 step, 1), (0, 1), (2, 0), (1 - 3 steps, 2), (1, 1): ring 2 4
  // 1 5 3 (-2); the hull is the triangle 2 4 3: (0, 1) (1, 2) (2, 0),
  // 0 * 2 - 1 * 1 + 1 * 0 - 2 * 2 + 2 * 1 - 0 * 0 = -3.
  // (C) A fold with a pair of near-duplicates at its tip: (0, 10), (4, 9.9),
  // (5, 9), (5.000001, 0) and one step right of it, (5.000003, 8.5), (10,
  // -1), (6, 6.8), (2, -2). The ring ran from (5, 9) down the column to the
  // pair and back up to (5.000003, 8.5), where the fold-tip pass sees no
  // fold (the pair's corners are square), and cut off the triangle towards
  // (10, -1). The hull 1 2 3 7 9: -40 - 13.5 - 95 - 18 + 20 = -146.5.
  // (D) Near-duplicates one and two steps apart on y = 2: (2 - 2 steps,
  // 4), (2 - 1 step, 2), (2, 2), (4 + 2 steps, 1), (1, 5). The ring named
  // (2, 2) twice (5 1 2 3 4 3, -2); the hull is 5 1 4 2 (2 - 1 step lies
  // left of 2, and 2 inside the edge from 4 to it): -6 - 14 + 6 + 8 = -6.
  const SteppedRingCase cases[] = {
      {{{6, 6, -1}, {6, 6, 0}, {6, 0, -2}, {6, 12, -3}, {12, 0, 0}}, {4, 5, 3}, -72},
      {{{1, 1, -1}, {0, 1, 0}, {2, 0, 0}, {1, 2, -3}, {1, 1, 0}}, {2, 4, 3}, -3},
      {{{0, 10, 0},
        {4, 9.9, 0},
        {5, 9, 0},
        {5.000001, 0, 0},
        {5.000001, 0, 1},
        {5.000003, 8.5, 0},
        {10, -1, 0},
        {6, 6.8, 0},
        {2, -2, 0}},
       {1, 2, 3, 7, 9},
       -146.5},
      {{{2, 4, -2}, {2, 2, -1}, {2, 2, 0}, {4, 1, 2}, {1, 5, 0}}, {5, 1, 4, 2}, -6},
  };
  expect_exact_hull_rings(cases);
}

TEST(ConvexHullQ4, RingWithADenormalCoordinateGivesTheExactHull) {
  // At the origin a point a few rounding steps beside the column through 0
  // has an x of the size of denormals, where the products of the usual
  // exact sign fall below the range of doubles. The ring cut off part of
  // the hull there as it does elsewhere (a point a denormal step beside the
  // top taken at once on the way down, then a corner that turns inwards by
  // one step only), and was left so. Rings and twice the areas by hand
  // (shoelace over the hull's corners, relative to the frame; s the
  // smallest denormal or the step after the move); both routines, at the
  // origin, at (5e5, 5e6) and at (123456.789, 4567890.123), the steps
  // after the move.
  // (A) (0 + 2 s, 1), (0 - 2 s, 2), (0, 0), (2, 0), (0 + 3 s, 1): ring 2 1
  // 5 4 3 (-2); the hull is the triangle 2 4 3 (1 and 5 lie right of the
  // side from (0, 0) up to (-2 s, 2)): -2 * 2 = -4.
  // (B) (1 + 2 steps, 0), (1, 2), (3, 2), (2, 3), (0 + s, 3), (1 - 1 step,
  // 2): ring 5 4 3 1 2 6 (-8); the hull 5 4 3 1: (0, 3) (2, 3) (3, 2) (1,
  // 0): -6 - 5 - 2 + 3 = -10.
  // (C) (0, 1), (3, 0), (0 - s, 2), (3, 1), (2, 1), (2 + 1 step, 1): ring 3
  // 5 6 4 2 1 (-5, the triangle (0, 2) (2, 1) (3, 1) of area 1/2 cut off);
  // the hull 3 4 2 1: -6 - 3 + 3 + 0 = -6.
  const SteppedRingCase cases[] = {
      {{{0, 1, 2}, {0, 2, -2}, {0, 0, 0}, {2, 0, 0}, {0, 1, 3}}, {2, 4, 3}, -4},
      {{{1, 0, 2}, {1, 2, 0}, {3, 2, 0}, {2, 3, 0}, {0, 3, 1}, {1, 2, -1}}, {5, 4, 3, 1}, -10},
      {{{0, 1, 0}, {3, 0, 0}, {0, 2, -1}, {3, 1, 0}, {2, 1, 0}, {2, 1, 1}}, {3, 4, 2, 1}, -6},
  };
  expect_exact_hull_rings(cases);
}

TEST(ConvexHullQ4, FoldOfDenormalWidthUpTheColumnGivesTheExactHull) {
  // At the origin, points a few denormal steps s beside the column x = 0:
  // the last chain, from the lowest point, takes each point straight above
  // or beside the current one at once, and so runs up the column through
  // points inside the hull and back down beside it, a fold of no width
  // (every corner of it within far less than 1e-5 of its neighbours' line,
  // so the dent tests saw nothing); the TIN built on such a ring lost the
  // part of the hull beside the fold. Rings and twice the areas by hand
  // (shoelace over the hull's corners, s counted as 0 in the areas); both
  // routines, at the origin (the only frame where these coordinates stay
  // of that size).
  // (A) (2 s, 2), (4 s, -3), (-2 s, 4), (-s, 0), (5, 0): ring 3 5 2 1 4,
  // up from (4 s, -3) to (2 s, 2) and back down to (-s, 0). The left side
  // from (4 s, -3) to (-2 s, 4) passes x = 10/7 s at y = 0, so (-s, 0) is a
  // hull corner; (2 s, 2) lies right of its side up to (-2 s, 4). Hull 3 5
  // 2 4: (0, 4) (5, 0) (0, -3) (0, 0): -20 - 15 = -35.
  // (B) (-5, 0), (0, 3), (4, 0), (2 s, -4), (0, -2), (-2 s, -2), (-4 s,
  // -4), (0, -3): ring 1 2 3 4 5 6 7, up from (2 s, -4) to (0, -2), across
  // to (-2 s, -2) and down to (-4 s, -4), a notch that leaves (0, -3)
  // outside. Hull 1 2 3 4 7 (the bottom side y = -4): (-5, 0) (0, 3) (4,
  // 0) (0, -4) (0, -4): -15 - 12 - 16 - 20 = -63.
  // (C) (2.65e-309, -59.61), (s, 0), (-8.6e-313, 51.05), (1.6e-318, 19.87),
  // (-71.97, s), (-3.7e-317, -39.74): ring 5 3 2 4 6 1, down the column to
  // (s, 0), up to 19.87 and down again: three corners in a row turn
  // inwards, the first and the last edge of them go the same way and the
  // fold lies between. Hull 5 3 1, the triangle of the column from -59.61
  // to 51.05 and the point 71.97 left of it: -71.97 (51.05 + 59.61).
  const f64 s = std::numeric_limits<f64>::denorm_min();
  struct Case {
    std::vector<std::pair<f64, f64>> p;
    std::vector<i32> ring;
    f64 area2;
  };
  const Case cases[] = {
      {{{2 * s, 2}, {4 * s, -3}, {-2 * s, 4}, {-s, 0}, {5, 0}}, {3, 5, 2, 4}, -35},
      {{{-5, 0}, {0, 3}, {4, 0}, {2 * s, -4}, {0, -2}, {-2 * s, -2}, {-4 * s, -4}, {0, -3}},
       {1, 2, 3, 4, 7},
       -63},
      {{{2.6537912771676843e-309, -59.605804503619041},
        {s, 0},
        {-8.6308454969009141e-313, 51.048151051862121},
        {1.6298533964398546e-318, 19.868601501206346},
        {-71.973347088299533, s},
        {-3.7279021733734163e-317, -39.737203002412691}},
       {5, 3, 1},
       -71.973347088299533 * (51.048151051862121 + 59.605804503619041)},
  };
  for (const bool fast : {true, false}) {
    for (size_t k = 0; k < std::size(cases); ++k) {
      Points p;
      for (const auto& [x, y] : cases[k].p) p.add(x, y);
      const HullRun h = run_hull(fast, p, 100);
      const std::vector<i32> ring(h.bnd.begin(), h.bnd.begin() + std::max(h.nbnd, 0));
      const std::string at = std::string(fast ? "fast" : "plain") + ", case " + std::to_string(k);
      EXPECT_EQ(h.result, 0) << at;
      EXPECT_EQ(ring, cases[k].ring) << at;
      f64 a2 = 0.0;
      for (size_t i = 0; i < ring.size(); ++i) {
        const i32 a = ring[i], b = ring[(i + 1) % ring.size()];
        a2 += p.x(a) * p.y(b) - p.x(b) * p.y(a);
      }
      EXPECT_NEAR(a2, cases[k].area2, 1e-9) << at;
    }
  }
}

TEST(ConvexHullQ4, FoldOfRoundingWidthUpTheColumnGivesTheExactHull) {
  // The folds of the denormal case above with the column at x = 4 (near
  // the origin), at (5e5, 5e6) and at (123456.789, 4567890.123): the steps
  // beside it are units in the last place of x there, all coordinates in
  // the range of the exact signs. The last chain runs up the column and
  // back down beside it as before, and the TIN built on the ring lost the
  // part of the hull beside the fold (26.5 of 31.5 for B, 135.125 of 154.5
  // for C). Rings by the exact hull, twice the areas by hand (shoelace over
  // the corners relative to (dx, dy), the steps counted as 0).
  // (A) as A above: the ring 3 5 2 1 4 stays, a single tip to (2 u, 2) and
  // back, 3.5 u inside the side from (-u, 0) to (-2 u, 4): a fold along
  // the hull's side within 1e-5, the tip-fold pass's to judge; twice the
  // area as the hull's, -35.
  // (B) as B above: hull 1 2 3 4 7, -63.
  // (C) (4 u, -7.5), (-13, 10), (3 u, -7.5), (8 u, -6.5), (5 u, -10),
  // (5 u, -4.5), (-15.5, 7.5), (-4 u, -10), (-15.5, 7.5) again,
  // (-15.5, -2.5), x relative to the column: ring 7 2 6 4 5 1 3 8 10,
  // from the bottom (5 u, -10) up to (4 u, -7.5), a step left and down to
  // (-4 u, -10), no point in the fold. Hull 7 2 6 4 5 8 10 (the second
  // (-15.5, 7.5) is the first's place): with the column at 0, (-15.5, 7.5)
  // (-13, 10) (0, -4.5) (0, -10) (-15.5, -2.5): -57.5 + 58.5 + 0 - 155
  // - 155 = -309.
  struct Case {
    std::vector<SteppedPt> p;
    std::vector<i32> ring;
    f64 area2;
  };
  const Case cases[] = {
      {{{0, 2, 2}, {0, -3, 4}, {0, 4, -2}, {0, 0, -1}, {5, 0, 0}}, {3, 5, 2, 1, 4}, -35},
      {{{-5, 0, 0},
        {0, 3, 0},
        {4, 0, 0},
        {0, -4, 2},
        {0, -2, 0},
        {0, -2, -2},
        {0, -4, -4},
        {0, -3, 0}},
       {1, 2, 3, 4, 7},
       -63},
      {{{0, -7.5, 4},
        {-13, 10, 0},
        {0, -7.5, 3},
        {0, -6.5, 8},
        {0, -10, 5},
        {0, -4.5, 5},
        {-15.5, 7.5, 0},
        {0, -10, -4},
        {-15.5, 7.5, 0},
        {-15.5, -2.5, 0}},
       {7, 2, 6, 4, 5, 8, 10},
       -309},
  };
  expect_exact_hull_rings(cases, false, 4.0);
}

TEST(ConvexHullQ4, ZigzagDownAColumnIntoTheHullGivesTheExactHull) {
  // A column of points a few units in the last place of x apart, run into
  // from the top of the hull: (4 u, 3), (9, -8), (6 u, 8), (7 u, 5), (0,
  // 10), (11 u, 10), (-1, 0), x relative to the column (x = 4 at the
  // origin). The near-vertical rule takes the second chain from the top
  // (0, 10) down to (4 u, 3), up to (6 u, 8), down to (7 u, 5) and up to
  // (11 u, 10): ring 7 5 1 3 4 6 2, a slit 7 deep into the hull and back
  // (its corners turn inwards, outwards, inwards), of no width, whose
  // region is the hull's. Moved to (123456.789, 4567890.123), the structural
  // TIN took (11 u, 10) for (0, 10) and cut the slit's side off (21.5 of
  // 34). Hull by hand: the triangle (-1, 0) (0, 10) (5, -8) with the two
  // tops as one (steps counted as 0): twice the area, shoelace relative to
  // the column's foot, 30 - 32 - 90 + 24 = -68, ring 7 5 6 2.
  const SteppedRingCase cases[] = {
      {{{0, 3, 4}, {5, -8, 0}, {0, 8, 6}, {0, 5, 7}, {0, 10, 0}, {0, 10, 11}, {-1, 0, 0}},
       {7, 5, 6, 2},
       -68},
  };
  expect_exact_hull_rings(cases, false, 4.0);
}

TEST(ConvexHullQ4, PointADenormalStepBesideIsNotPassed) {
  // The sets of PointStraightAboveHeldBackByATieIsNotPassed with the point
  // held back by the tie one rounding step beside the column, at the
  // origin: (5e-324, 2) or (-5e-324, -2). Its side of the edge from (0, 0)
  // to the candidate has no exact sign there (products below the range of
  // doubles), and it was passed: ring 1 4 2 6, the point 2 from the edge.
  // Hull by hand as there (twice the area -34, shoelace); moved to (5e5,
  // 5e6) the step is 1.2e-10 and the same ring comes.
  struct Case {
    std::vector<SteppedPt> p;
    std::vector<i32> ring;
  };
  const Case cases[] = {
      {{{0, 0, 0}, {4, 4, 0}, {1, 1, 0}, {1, 3, 0}, {0, 2, 1}, {5, -1, 0}}, {1, 5, 4, 2, 6}},
      {{{0, 0, 0}, {4, 4, 0}, {1, 1, 0}, {0, 2, 1}, {1, 3, 0}, {5, -1, 0}}, {1, 4, 5, 2, 6}},
      {{{0, 0, 0}, {-4, -4, 0}, {-1, -1, 0}, {-1, -3, 0}, {0, -2, -1}, {-5, 1, 0}},
       {6, 1, 5, 4, 2}},
  };
  for (const bool fast : {true, false}) {
    for (const f64 dx : {0.0, 5e5}) {
      const f64 dy = dx == 0.0 ? 0.0 : 5e6;
      for (size_t k = 0; k < std::size(cases); ++k) {
        const Points p = stepped_points(cases[k].p, dx, dy);
        const HullRun h = run_hull(fast, p, 100);
        const std::vector<i32> ring(h.bnd.begin(), h.bnd.begin() + std::max(h.nbnd, 0));
        EXPECT_EQ(ring, cases[k].ring)
            << (fast ? "fast" : "plain") << ", frame " << dx << ", case " << k;
      }
    }
  }
}

TEST(ConvexHullQ4, PointsOnOneLineStayWithinTheWorkStorage) {
  // Every point on one line (a diagonal, out of order, each place once):
  // the chains run along the line and back, the ring names places twice,
  // and the exact hull then looked at takes every place into both of its
  // chains before it finds the points on one line. Its work storage must
  // hold them all (the checked views of the test build stop at a write
  // past it). No ring of area is possible: the ring keeps to the line.
  for (const bool fast : {true, false}) {
    for (const f64 d : {0.0, 5e5, 123456.789}) {
      Points p;
      const i32 m = 3001;
      for (i32 i = 0; i < m; ++i) p.add(d + (i * 7919 % m), d + (i * 7919 % m));
      const HullRun h = run_hull(fast, p, 2 * p.n);
      EXPECT_EQ(h.result, 0);
      ASSERT_GE(h.nbnd, 0);
      ASSERT_LE(h.nbnd, 2 * p.n);
      for (i32 i = 0; i < h.nbnd; ++i) EXPECT_EQ(p.x(h.bnd[i]), p.y(h.bnd[i]));
    }
  }
}

}  // namespace tarvik::test_tin_construct_hull
