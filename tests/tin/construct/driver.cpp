// Pieces of the triangulation driver: point removal, the boundary box and
// point test, and the failure path of the triangulation inside rings.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "planar/geometry/pip.hpp"
#include "planar/planar.hpp"
#include "support/hull_sets.hpp"
#include "support/tin.hpp"
#include "tin/construct/aux_insert.hpp"
#include "tin/construct/driver.hpp"
#include "tin/construct/struct_lines.hpp"
#include "tin/construct/swap_test.hpp"
#include "tin/construct/vertex_boxes.hpp"
#include "tin/grid_record.hpp"
#include "tin/tin.hpp"

namespace tarvik::test_tin_construct_driver {

namespace {

TEST(DropFlaggedPoints, MovesTheLastPointIntoEachHole) {
  struct Case {
    std::vector<i8> fl;
    i32 v;
    std::vector<f64> xs;  // x of the points left, in order
    i32 removed;
  };
  const std::vector<Case> cases = {
      {{0, -9, 0, -9, -9}, -9, {1, 3}, 3},  // the last two go before the hole is filled
      {{-9, 0, 0}, -9, {3, 2}, 1},
      {{0, 0, 0}, -9, {1, 2, 3}, 0},
      {{-1, -1, -1}, -1, {}, 3},
  };
  for (const Case& c : cases) {
    const i32 n0 = static_cast<i32>(c.fl.size());
    std::vector<f64> pt;
    for (i32 i = 1; i <= n0; ++i) pt.insert(pt.end(), {f64(i), 10.0 * i});
    std::vector<i8> fl = c.fl;
    i32 n = n0;
    EXPECT_EQ(TIN_DROP_FLAGGED_POINTS(pt.data(), 2, n, c.v, fl.data()), c.removed);
    ASSERT_EQ(n, static_cast<i32>(c.xs.size()));
    for (i32 i = 0; i < n; ++i) {
      EXPECT_EQ(pt[2 * i], c.xs[i]);
      EXPECT_EQ(pt[2 * i + 1], 10.0 * c.xs[i]);  // all rows move
      EXPECT_NE(fl[i], c.v);
    }
    for (i32 i = n; i < n0; ++i) EXPECT_EQ(fl[i], 0);  // vacated slots
  }
}

// Points 1..4: the square (0,0)-(0,10)-(10,10)-(10,0); 5: (20, 5).
std::vector<f64> square_points() { return {0, 0, 0, 10, 10, 10, 10, 0, 20, 5}; }

TEST(BoundaryBox, ExtremesOfTheListedPoints) {
  const std::vector<f64> pt = square_points();
  const std::vector<i32> bnd = {1, 2, 3, 0, 5};
  f64 x0, y0, x1, y1;
  TIN_BOUNDARY_BBOX(pt.data(), 2, 1, 2, bnd.data(), 5, x0, y0, x1, y1);
  EXPECT_EQ(x0, 0.0);
  EXPECT_EQ(y0, 0.0);
  EXPECT_EQ(x1, 20.0);
  EXPECT_EQ(y1, 10.0);
  TIN_BOUNDARY_BBOX(pt.data(), 2, 1, 2, bnd.data(), 0, x0, y0, x1, y1);
  EXPECT_EQ(x0, 1e9);
  EXPECT_EQ(x1, -1e9);
}

TEST(PointVsBoundary, BoxFirstThenTheRings) {
  const std::vector<f64> pt = square_points();
  const std::vector<i32> ring = {1, 2, 3, 4, 1};
  struct Case {
    f64 x, y;
    i32 want;
  };
  // Test box (-1, -1)-(11, 11).
  const std::vector<Case> cases = {{5, 5, 1}, {10, 5, 2}, {10.5, 5, 0}, {12, 5, 0}, {5, -3, 0}};
  for (const Case& c : cases)
    EXPECT_EQ(
        TIN_POINT_VS_BOUNDARY(ring.data(), 5, pt.data(), 2, 1, 2, c.x, c.y, 0.0001, -1, -1, 11, 11),
        c.want)
        << c.x << " " << c.y;
}

TEST(TriangulateInBoundary, UndecidablePointTestFailsWithTheFlagsRestored) {
  // A meander ring with 502 vertical edges crossing y = 5; points 1 (outside
  // the box) and 2 (undecidable) come first.
  std::vector<f64> pt = {-50, 5, 0.5, 5, 300, 5};
  std::vector<i32> ring;
  auto vertex = [&](f64 x, f64 y) {
    pt.insert(pt.end(), {x, y});
    ring.push_back(static_cast<i32>(pt.size() / 2));
  };
  for (i32 k = 0; k <= 250; ++k) {
    vertex(2.0 * k, 0);
    vertex(2.0 * k, 10);
    vertex(2.0 * k + 1, 10);
    vertex(2.0 * k + 1, 0);
  }
  pt.insert(pt.end(), {501, -5, 0, -5});
  ring.push_back(static_cast<i32>(pt.size() / 2) - 1);
  ring.push_back(static_cast<i32>(pt.size() / 2));
  ring.push_back(ring.front());
  i32 n = static_cast<i32>(pt.size() / 2);
  pt.resize(2 * (n + 4), 0.0);
  std::vector<i8> fl(n + 4, 0);
  std::vector<i32> t(30), nb(30), cell(10, 0), next(n + 4, 0), bnd = ring;
  std::vector<i32> w(2 * ring.size());
  f64 g[12] = {0, 0, 1, 1, 1, 1, 1, 1, 0.0001, 0, 1, -999999};
  i32 nt = 0;
  i32 nbnd = static_cast<i32>(ring.size());
  const i32 r =
      TIN_TRIANGULATE_DISPATCH(pt.data(), 2, 1, 2, 0, 0, n, fl.data(), t.data(), nb.data(), nt, 10,
                               bnd.data(), nbnd, nbnd, w.data(), cell.data(), next.data(), g);
  EXPECT_EQ(r, 2);
  EXPECT_EQ(nt, 0);
  EXPECT_EQ(n, static_cast<i32>(pt.size() / 2) - 4);  // no corner points added
  for (i8 f : fl) EXPECT_EQ(f, 0);
}

// Runs the plain dispatch and the one on the renumbered copy on copies of
// the same tables (ld rows a point, x and y in rows 1 and 2) and expects the
// same result, tables, boundary list, flags, point count, points and grid
// record. Returns the plain dispatch's result and triangle count.
std::pair<i32, i32> expect_dispatch_agrees(const std::vector<f64>& pt, i32 ld, i32 n,
                                           const std::vector<i8>& fl, const std::vector<i32>& bnd,
                                           i32 nbnd, const std::vector<i32>& cell,
                                           const std::vector<i32>& next, const f64* g, i32 ntmax,
                                           const std::string& what) {
  const i32 nbmax = static_cast<i32>(bnd.size());
  std::vector<i32> w(2 * static_cast<size_t>(nbmax), 0);
  std::vector<f64> pa = pt, pb = pt;
  std::vector<i8> fa = fl, fb = fl;
  std::vector<i32> ba = bnd, bb = bnd, ca = cell, cb = cell, xa = next, xb = next;
  std::vector<i32> ta(3 * ntmax, 0), na(3 * ntmax, 0), tb(3 * ntmax, 0), nbb(3 * ntmax, 0);
  std::vector<f64> ga(g, g + 12), gb(g, g + 12);
  i32 nta = 0, ntb = 0, na_ = n, nb_ = n, nbnda = nbnd, nbndb = nbnd;
  const i32 ra = TIN_TRIANGULATE_DISPATCH_plain(pa.data(), ld, 1, 2, 0, 0, na_, fa.data(),
                                                ta.data(), na.data(), nta, ntmax, ba.data(), nbnda,
                                                nbmax, w.data(), ca.data(), xa.data(), ga.data());
  const i32 rb = TIN_TRIANGULATE_DISPATCH(pb.data(), ld, 1, 2, 0, 0, nb_, fb.data(), tb.data(),
                                          nbb.data(), ntb, ntmax, bb.data(), nbndb, nbmax, w.data(),
                                          cb.data(), xb.data(), gb.data());
  EXPECT_EQ(rb, ra) << what;
  EXPECT_EQ(ntb, nta) << what;
  EXPECT_EQ(nb_, na_) << what;
  EXPECT_EQ(nbndb, nbnda) << what;
  // The columns beyond NT hold nothing of the result.
  const size_t m = 3 * static_cast<size_t>(nta > 0 ? nta : 0);
  for (std::vector<i32>* v : {&ta, &tb, &na, &nbb}) v->resize(m);
  EXPECT_EQ(tb, ta) << what;
  EXPECT_EQ(nbb, na) << what;
  EXPECT_EQ(fb, fa) << what;
  EXPECT_EQ(pb, pa) << what;
  EXPECT_EQ(bb, ba) << what;
  EXPECT_EQ(gb, ga) << what;
  return {ra, nta};
}

// The three modes on the renumbered copy give the result, tables, boundary
// list, flags, point count and corner points of the plain dispatch.
TEST(DispatchLocal, AgreesWithThePlainDispatch) {
  std::mt19937 gen(11);
  std::uniform_real_distribution<f64> u(0.0, 100.0);
  struct Input {
    const char* what;
    std::vector<f64> xy;
  };
  std::vector<Input> inputs(3);
  inputs[0].what = "uniform";
  for (i32 i = 0; i < 4000; ++i) inputs[0].xy.insert(inputs[0].xy.end(), {u(gen), u(gen)});
  inputs[1].what = "lattice";
  for (i32 j = 0; j < 50; ++j)
    for (i32 i = 0; i < 50; ++i) inputs[1].xy.insert(inputs[1].xy.end(), {f64(i), f64(j)});
  inputs[2].what = "repeated points and excluded points";
  for (i32 i = 0; i < 2000; ++i) {
    const f64 x = std::floor(u(gen)), y = std::floor(u(gen));
    inputs[2].xy.insert(inputs[2].xy.end(), {x, y});
  }
  // A clockwise 12-gon about (50, 50).
  std::vector<f64> ring;
  for (i32 k = 0; k < 12; ++k) {
    const f64 a = -2.0 * 3.141592653589793 * (k + 0.3) / 12.0;
    ring.insert(ring.end(), {50 + 40 * std::cos(a), 50 + 40 * std::sin(a), 0.0});
  }
  ring.insert(ring.end(), {-999998.0, 0.0, 0.0});
  for (const Input& in : inputs) {
    for (i32 mode : {1, 0, 2}) {
      const i32 n0 = static_cast<i32>(in.xy.size() / 2);
      const i32 nmax = n0 + 40;
      std::vector<f64> pt;
      for (i32 i = 0; i < n0; ++i) pt.insert(pt.end(), {in.xy[2 * i], in.xy[2 * i + 1], 7.0});
      pt.resize(3 * static_cast<size_t>(nmax), -1.0);
      std::vector<i8> fl(nmax, 0);
      for (i32 i = 0; i < n0; i += 13) fl[i] = -1;
      const i32 ncell = n0 / 5 + 10, nbmax = 3000;
      std::vector<i32> cell(ncell, 0), next(nmax, 0), bnd(nbmax, 0);
      f64 g[12];
      i32 n = n0, nbnd = 0, i1, i2, i3, i4, i5, i6, err = -1;
      const i32 nbxy = mode == 2 ? 13 : mode == 0 ? -1 : 0;
      TIN_TRIANGULATE_PREPARE(pt.data(), 3, 1, 2, 3, n, nmax, fl.data(), ring.data(), 3, nbxy, mode,
                              bnd.data(), nbnd, nbmax, cell.data(), ncell, next.data(), g, i1, i2,
                              i3, i4, i5, i6, err);
      ASSERT_EQ(err, 0);
      g[8] = 0.00001;
      const std::string what = std::string(in.what) + " mode " + std::to_string(mode);
      const auto [r, nt] =
          expect_dispatch_agrees(pt, 3, n, fl, bnd, nbnd, cell, next, g, 2 * nmax + 10, what);
      EXPECT_EQ(r, 0) << what;
      EXPECT_GT(nt, n0 / 3) << what;
    }
  }
}

// Cell lists that are not each cell's points by ascending number, end marker
// last, are inserted as they stand: the renumbered copy must see that and
// give the plain dispatch's result.
TEST(DispatchLocal, CellListsInAnotherOrderTakeThePlainDispatch) {
  std::mt19937 gen(5);
  std::uniform_real_distribution<f64> u(0.0, 100.0);
  const i32 n0 = 3000, nmax = n0 + 10, ncell = n0 / 5 + 10, nbmax = 3000;
  std::vector<f64> base;
  for (i32 i = 0; i < n0; ++i) base.insert(base.end(), {u(gen), u(gen)});
  base.resize(2 * static_cast<size_t>(nmax), 0.0);
  // Each edit is applied to one cell of four points or more, [p1, p2, p3, ...].
  enum Edit {
    kNone,
    kMiddleSwapped,
    kCutShort,
    kTailIntoNextList,
    kHeadSwapped,
    kNegativeLink,
    kLinkToPointInNoCell,
    kPointMovedToAnotherCell,
    kReversed,
    kLoopBack,
    kLinkBeyondTable,
    kZeroLinkInside,
    kPointListedInAnotherCell
  };
  for (const Edit edit :
       {kNone, kMiddleSwapped, kCutShort, kTailIntoNextList, kHeadSwapped, kNegativeLink,
        kLinkToPointInNoCell, kPointMovedToAnotherCell, kReversed, kLoopBack, kLinkBeyondTable,
        kZeroLinkInside, kPointListedInAnotherCell}) {
    std::vector<f64> pt = base;
    std::vector<i8> fl(nmax, 0);
    fl[7] = -1;  // in no cell: its link is 0
    std::vector<i32> cell(ncell, 0), next(nmax, 0), bnd(nbmax, 0);
    f64 g[12];
    i32 n = n0, nbnd = 0, i1, i2, i3, i4, i5, i6, err = -1;
    TIN_TRIANGULATE_PREPARE(pt.data(), 2, 1, 2, 0, n, nmax, fl.data(), nullptr, 2, 0, 1, bnd.data(),
                            nbnd, nbmax, cell.data(), ncell, next.data(), g, i1, i2, i3, i4, i5, i6,
                            err);
    ASSERT_EQ(err, 0);
    ASSERT_EQ(n, n0);
    ASSERT_EQ(next[7], 0);
    g[8] = 0.00001;
    const i32 nc = count_of(g[gr::kNx - 1]) * count_of(g[gr::kNy - 1]);
    i32 c = 0;
    while (c < nc) {  // a cell of four points or more
      i32 len = 0;
      for (i32 p = cell[c]; p != 0 && p != kEndOfCell; p = next[p - 1]) ++len;
      if (len >= 4) break;
      ++c;
    }
    ASSERT_LT(c, nc);
    const i32 p1 = cell[c], p2 = next[p1 - 1], p3 = next[p2 - 1], p4 = next[p3 - 1];
    switch (edit) {
      case kMiddleSwapped:  // [p1, p3, p2, p4, ...]: head and end right
        next[p1 - 1] = p3;
        next[p3 - 1] = p2;
        next[p2 - 1] = p4;
        break;
      case kCutShort:  // [p1, p2]: p3 and the rest in no list
        next[p2 - 1] = kEndOfCell;
        break;
      case kTailIntoNextList: {  // [p1, ..., pm, q, ...]: q heads another cell's list
        i32 last = p4;
        while (next[last - 1] != kEndOfCell) last = next[last - 1];
        i32 d = c + 1;
        while (d < nc && cell[d] == 0) ++d;
        ASSERT_LT(d, nc);
        next[last - 1] = cell[d];
        break;
      }
      case kHeadSwapped:  // [p2, p1, p3, ...]: every successor but the head's right
        cell[c] = p2;
        next[p2 - 1] = p1;
        next[p1 - 1] = p3;
        break;
      case kNegativeLink:  // [p1, p2, -p3, ...]: the marked link of a point
        next[p2 - 1] = -p3;
        break;
      case kLinkToPointInNoCell:  // [p1, p2, 8]: point 8 has the link 0
        next[p2 - 1] = 8;
        break;
      case kPointMovedToAnotherCell: {  // p2 stays in the list of cell c but lies in another
        const i32 nx = count_of(g[gr::kNx - 1]);
        const i32 ix = c % nx, iy = c / nx;
        const i32 jx = ix > 0 ? ix - 1 : ix + 1;  // the cell beside it, at its middle
        pt[2 * (p2 - 1)] = g[gr::kXmin - 1] + (jx + 0.5) * g[gr::kCellWidth - 1];
        pt[2 * (p2 - 1) + 1] = g[gr::kYmin - 1] + (iy + 0.5) * g[gr::kCellHeight - 1];
        break;
      }
      case kReversed: {  // [..., p3, p2, p1]: the whole list backwards
        i32 prev = kEndOfCell;
        for (i32 p = cell[c]; p != kEndOfCell;) {
          const i32 succ = next[p - 1];
          next[p - 1] = prev;
          prev = p;
          p = succ;
        }
        cell[c] = prev;
        break;
      }
      case kLoopBack:  // [p1, p2, p3, p4, p1, ...]: the list runs round
        next[p4 - 1] = p1;
        break;
      case kLinkBeyondTable:  // [p1, p2, N + 3]: a slot past the table's points
        next[p2 - 1] = n0 + 3;
        break;
      case kZeroLinkInside:  // [p1, p2] and a 0 link: p3 and the rest in no list
        next[p2 - 1] = 0;
        break;
      case kPointListedInAnotherCell: {  // p3 taken into the middle of another cell's list
        i32 d = c + 1;
        while (d < nc && (cell[d] == 0 || next[cell[d] - 1] == kEndOfCell)) ++d;
        ASSERT_LT(d, nc);
        const i32 q1 = cell[d];
        next[p3 - 1] = next[q1 - 1];
        next[q1 - 1] = p3;
        next[p2 - 1] = p4;
        break;
      }
      default:
        break;
    }
    const std::string what = "edit " + std::to_string(edit);
    const auto [r, nt] =
        expect_dispatch_agrees(pt, 2, n, fl, bnd, 0, cell, next, g, 2 * nmax + 10, what);
    EXPECT_EQ(r, 0) << what;
    EXPECT_GT(nt, n0 / 2) << what;
  }
}

// The grid box of the preparation: the box of the active points after the
// duplicates went (a flagged point far out does not count), with the
// caller's boundary vertices where a boundary is given, widened by a tenth
// of its extent, the low side first (the high side's tenth is taken of the
// extent the low side has already widened).
TEST(TriangulatePrepare, GridBoxHoldsTheActivePointsAndBoundaryVertices) {
  struct Case {
    i32 mode;
    f64 xmin, ymin, xmax, ymax;  // before widening
  };
  const Case cases[] = {{1, 0, 0, 10, 20}, {0, 0, 0, 10, 20}, {2, -5, -5, 15, 30}};
  // x, y; a copy of (3, 7) within the duplicate tolerance; a flagged point far out.
  const std::vector<f64> xy = {0, 0,  10, 0, 0, 20, 10, 20,      3,   7,
                               6, 11, 8,  4, 2, 15, 3,  7.00001, 100, -50};
  const std::vector<f64> square = {-5, -5, -5, 30, 15, 30, 15, -5, -999998, 0};
  const f64 k = f32(0.1f);
  for (const Case& cs : cases) {
    const i32 n0 = static_cast<i32>(xy.size() / 2), nmax = n0 + 20, ncell = 10, nbmax = 50;
    std::vector<f64> pt = xy;
    pt.resize(2 * static_cast<size_t>(nmax), 0.0);
    std::vector<i8> fl(nmax, 0);
    fl[n0 - 1] = -1;
    std::vector<i32> cell(ncell, 0), next(nmax, 0), bnd(nbmax, 0);
    f64 g[12] = {};
    i32 n = n0, nbnd = 0, i1, i2, i3, i4, i5, i6, err = -1;
    const i32 nbxy = cs.mode == 2 ? 5 : cs.mode == 0 ? -1 : 0;
    TIN_TRIANGULATE_PREPARE(pt.data(), 2, 1, 2, 0, n, nmax, fl.data(), square.data(), 2, nbxy,
                            cs.mode, bnd.data(), nbnd, nbmax, cell.data(), ncell, next.data(), g,
                            i1, i2, i3, i4, i5, i6, err);
    ASSERT_EQ(err, 0) << cs.mode;
    EXPECT_EQ(n, cs.mode == 2 ? n0 + 3 : n0 - 1) << cs.mode;  // the copy went; 4 corners came
    const f64 x0 = cs.xmin - k * (cs.xmax - cs.xmin), y0 = cs.ymin - k * (cs.ymax - cs.ymin);
    EXPECT_EQ(g[gr::kXmin - 1], x0) << cs.mode;
    EXPECT_EQ(g[gr::kYmin - 1], y0) << cs.mode;
    EXPECT_EQ(g[gr::kXmax - 1], cs.xmax + k * (cs.xmax - x0)) << cs.mode;
    EXPECT_EQ(g[gr::kYmax - 1], cs.ymax + k * (cs.ymax - y0)) << cs.mode;
  }
}

// The point test of many points against indexed ring edges answers as the
// plain test, also at vertices, on edges, at vertex heights, in holes and
// when the crossing table overflows.
TEST(PointsVsBoundary, AgreesWithThePlainTest) {
  std::mt19937 gen(4);
  std::uniform_real_distribution<f64> u(-5.0, 105.0);
  std::vector<f64> pt;
  std::vector<i32> ring;
  auto vertex = [&](f64 x, f64 y) {
    pt.insert(pt.end(), {x, y});
    ring.push_back(static_cast<i32>(pt.size() / 2));
  };
  // An outer ring with horizontal and vertical edges and a spike, a 0, a
  // triangular hole, a 0, and a meander of 600 vertical edges on y in [200, 210].
  for (const auto& q : std::vector<std::array<f64, 2>>{
           {0, 0}, {0, 100}, {50, 100}, {50, 60}, {50.00002, 100}, {100, 100}, {100, 0}})
    vertex(q[0], q[1]);
  ring.push_back(ring.front());
  ring.push_back(0);
  const i32 h = static_cast<i32>(pt.size() / 2) + 1;
  vertex(20, 20);
  vertex(40, 20);
  vertex(30, 40);
  ring.push_back(h);
  ring.push_back(0);
  const i32 m = static_cast<i32>(pt.size() / 2) + 1;
  for (i32 k = 0; k < 300; ++k) {
    vertex(2.0 * k, 200);
    vertex(2.0 * k, 210);
    vertex(2.0 * k + 1, 210);
    vertex(2.0 * k + 1, 200);
  }
  ring.push_back(m);
  // Query points: random, the vertices, edge midpoints, points at vertex
  // heights, and points on the meander's line.
  std::vector<f64> xy;
  for (i32 i = 0; i < 4000; ++i) xy.insert(xy.end(), {u(gen), u(gen)});
  const i32 nv = static_cast<i32>(pt.size() / 2);
  for (i32 v = 1; v <= nv && v < 40; ++v) {
    xy.insert(xy.end(), {pt[2 * v - 2], pt[2 * v - 1]});
    xy.insert(xy.end(), {u(gen), pt[2 * v - 1]});
    xy.insert(xy.end(), {pt[2 * v - 2] + 0.00003, pt[2 * v - 1] - 0.00005});
  }
  for (size_t i = 0; i + 1 < ring.size(); ++i)
    if (ring[i] != 0 && ring[i + 1] != 0 && i < 40) {
      const i32 a = ring[i], b = ring[i + 1];
      xy.insert(xy.end(),
                {(pt[2 * a - 2] + pt[2 * b - 2]) / 2, (pt[2 * a - 1] + pt[2 * b - 1]) / 2});
    }
  for (f64 x : {-1.0, 0.5, 300.0, 700.0}) xy.insert(xy.end(), {x, 205.0});
  const i32 n = static_cast<i32>(xy.size() / 2);
  const i32 nring = static_cast<i32>(ring.size());
  for (const f64 tol : {0.0, 0.01}) {
    std::vector<i32> r(n, -7);
    TIN_POINTS_VS_BOUNDARY(ring.data(), nring, pt.data(), 2, 1, 2, xy.data(), n, tol, -2, -2, 800,
                           300, r.data());
    std::vector<i32> seen(4, 0);
    for (i32 i = 0; i < n; ++i) {
      const i32 want = TIN_POINT_VS_BOUNDARY(ring.data(), nring, pt.data(), 2, 1, 2, xy[2 * i],
                                             xy[2 * i + 1], tol, -2, -2, 800, 300);
      EXPECT_EQ(r[i], want) << i << " (" << xy[2 * i] << ", " << xy[2 * i + 1] << ")";
      ++seen[want];
    }
    for (i32 k = 0; k < 4; ++k) EXPECT_GT(seen[k], 0) << k;  // every answer occurs
  }
}

// A hull-mode run of the whole triangulation (tolerance 0.001) over the
// points (x, y) given, in a table of three rows a point with room for eight
// more, and the checks every hull-mode TIN must pass: each triangle's
// vertices in 1..n and exactly clockwise, every point a vertex, the links
// those of edge matching. `where` names the case in the messages.
struct HullFull {
  i32 status = 0, n = 0, nt = 0, nbnd = 0;
  std::vector<f64> pt;
  std::vector<i32> t, nb, bnd;
};

HullFull triangulate_hull(const std::vector<std::array<f64, 2>>& xy, i32 nbmax, i32 ncell,
                          i32 ntmax) {
  HullFull r;
  const i32 n0 = static_cast<i32>(xy.size());
  const i32 nmax = n0 + 8;
  r.pt.assign(3 * static_cast<size_t>(nmax), 0.0);
  const Mat<f64> P(r.pt.data(), 3, nmax);
  for (i32 i = 1; i <= n0; ++i) {
    P(1, i) = xy[i - 1][0];
    P(2, i) = xy[i - 1][1];
  }
  std::vector<i8> fl(nmax, 0);
  std::vector<i32> cell(ncell, 0), next(nmax, 0), w(2 * nbmax, 0);
  r.bnd.assign(nbmax, 0);
  r.t.assign(3 * static_cast<size_t>(ntmax), 0);
  r.nb.assign(3 * static_cast<size_t>(ntmax), 0);
  f64 g[12] = {};
  const f64 bxy[3] = {0.0, 0.0, 0.0};
  r.n = n0;
  r.status = TIN_TRIANGULATE_FULL(r.pt.data(), 3, 1, 2, 3, r.n, nmax, fl.data(), bxy, -1,
                                  r.bnd.data(), r.nbnd, nbmax, cell.data(), ncell, next.data(), g,
                                  0.001, nullptr, r.t.data(), r.nb.data(), r.nt, ntmax, w.data());
  return r;
}

// The checks above; twice the area the triangles cover, relative to (ox, oy).
long double expect_hull_tin(const HullFull& r, f64 ox, f64 oy, const std::string& where) {
  const Mat<const f64> P(r.pt.data(), 3, static_cast<i32>(r.pt.size() / 3));
  const Mat<const i32> T(r.t.data(), 3, std::max(r.nt, 0));
  const auto x = [&](i32 v) { return static_cast<long double>(P(1, v) - ox); };
  const auto y = [&](i32 v) { return static_cast<long double>(P(2, v) - oy); };
  std::set<i32> used;
  long double area = 0.0L;
  for (i32 j = 1; j <= r.nt; ++j) {
    const i32 a = T(1, j), b = T(2, j), d = T(3, j);
    EXPECT_TRUE(a >= 1 && a <= r.n && b >= 1 && b <= r.n && d >= 1 && d <= r.n) << where;
    if (!(a >= 1 && a <= r.n && b >= 1 && b <= r.n && d >= 1 && d <= r.n)) return area;
    used.insert({a, b, d});
    EXPECT_EQ(detail::area2_exact_sign(P(1, a), P(2, a), P(1, b), P(2, b), P(1, d), P(2, d)), -1)
        << where << " triangle " << j;
    area -= (x(b) - x(a)) * (y(d) - y(a)) - (y(b) - y(a)) * (x(d) - x(a));
  }
  EXPECT_EQ(used.size(), static_cast<size_t>(r.n)) << where;
  const std::vector<i32> tv(r.t.begin(), r.t.begin() + 3 * std::max(r.nt, 0));
  EXPECT_EQ(std::vector<i32>(r.nb.begin(), r.nb.begin() + 3 * std::max(r.nt, 0)),
            support::map_neighbours(tv, r.nt))
      << where;
  return area;
}

// Point sets whose hull ring leaves out a point lying on one of its edges,
// or outside it by far less than a rounding unit of the coordinates: forcing
// that edge used to keep the triangle of the edge and that point, flat or
// turned over. The TIN holds only exactly clockwise triangles with their
// links, every point is a vertex, and the triangles cover the convex hull
// (its corners listed by hand). At the origin and moved to national-grid
// coordinates.
TEST(TriangulateFull, HullModeLeavesNoFlatOrTurnedTriangleAtAPointOnAHullEdge) {
  using XY = std::array<f64, 2>;
  struct Case {
    std::vector<XY> points;
    std::vector<XY> hull;  // the convex hull's corners, in order round it
    i32 n;                 // points left after the duplicates go
  };
  const std::vector<Case> cases = {
      // (10/3, 20/3) rounded lies exactly on the edge (10, 0)-(0, 10); the
      // fourth point is a duplicate of the second.
      {{{10, 0},
        {12.5, 0},
        {0, 10},
        {12.499999999999993, 0},
        {-8.4388845374225987, 21.561115462577408},
        {3.333333333333333, 6.666666666666667}},
       {{10, 0}, {0, 10}, {-8.4388845374225987, 21.561115462577408}, {12.5, 0}},
       5},
      // (0, 2) lies 6e-18 outside the edge from (-1 + 3e-16, 1) along
      // y = x + 2, a corner of the convex hull that the hull ring leaves out.
      {{{0, 2},
        {0.048451050034655101, 2.0484510500346551},
        {2.5055997656130109, 3.4944002343869891},
        {-0.99999999999999967, 1},
        {2, 1}},
       {{-0.99999999999999967, 1},
        {0, 2},
        {0.048451050034655101, 2.0484510500346551},
        {2.5055997656130109, 3.4944002343869891},
        {2, 1}},
       5},
      // (0, 60) lies exactly on the edge along y = x + 60.
      {{{0, 60},
        {-3.3333333333333286, 56.666666666666671},
        {46.645622801905034, 70},
        {10, 70},
        {40, 20}},
       {{-3.3333333333333286, 56.666666666666671}, {10, 70}, {46.645622801905034, 70}, {40, 20}},
       5},
  };
  for (const XY origin : {XY{0.0, 0.0}, XY{5e5, 5e6}}) {
    for (size_t c = 0; c < cases.size(); ++c) {
      const Case& k = cases[c];
      std::vector<XY> xy;
      for (const XY& q : k.points) xy.push_back({origin[0] + q[0], origin[1] + q[1]});
      const HullFull r = triangulate_hull(xy, 100, 10, 100);
      ASSERT_EQ(r.status, 0) << c;
      ASSERT_EQ(r.n, k.n) << c;
      const long double area =
          expect_hull_tin(r, origin[0], origin[1], "case " + std::to_string(c));
      // Twice the hull's area by the shoelace formula, its corners moved and
      // read back relative to the origin as the table holds them.
      long double hull = 0.0L;
      for (size_t i = 0; i < k.hull.size(); ++i) {
        const XY& p = k.hull[i];
        const XY& r = k.hull[(i + 1) % k.hull.size()];
        const long double px = (origin[0] + p[0]) - origin[0], py = (origin[1] + p[1]) - origin[1];
        const long double rx = (origin[0] + r[0]) - origin[0], ry = (origin[1] + r[1]) - origin[1];
        hull += px * ry - rx * py;
      }
      EXPECT_NEAR(static_cast<f64>(area), std::fabs(static_cast<f64>(hull)),
                  1e-9 * std::fabs(static_cast<f64>(hull)))
          << c;
    }
  }
}

// Point sets with a point within the near-vertical step (1e-5) right of the
// left side, below its highest corner: the hull ring turned inwards there
// and the TIN lost the triangle under the top side (at the origin), or the
// highest corner itself (moved). The TIN covers the hull, every point is a
// vertex, every triangle exactly clockwise with its links; the ring
// returned is the hull's corners by hand with the point on the left side
// between them. The last set is a 7 x 7 lattice, 10 apart, with eleven
// points on its lines and inside, some moved by rounding steps. Moved by
// 10 (no coordinate a step from 0, of the size of denormals, which no exact
// sign settles) and to national-grid coordinates, the steps taken after
// the move.
TEST(TriangulateFull, HullModeCoversTheHullBesideANearVerticalStep) {
  using Pt = support::SteppedXY;
  struct Case {
    std::vector<Pt> points;
    std::vector<i32> ring;  // closed; empty: not checked
  };
  const std::vector<Pt> lattice_set = support::lattice_with_near_vertical_step();
  const std::vector<Case> cases = {
      {{{0, 0, 0, 0}, {0, 60, 0, 0}, {60, 0, 0, 0}, {60, 60, 0, 0}, {0, 58, 3, 0}},
       {1, 5, 2, 4, 3, 1}},
      {support::square_with_points_beside_a_side(), {1, 5, 2, 4, 3, 1}},
      {lattice_set, {}},
  };
  for (const f64 ox : {10.0, 5e5}) {
    const f64 oy = ox == 10.0 ? 10.0 : 5e6;
    for (size_t c = 0; c < cases.size(); ++c) {
      const Case& k = cases[c];
      std::vector<std::array<f64, 2>> xy;
      for (const Pt& q : k.points)
        xy.push_back({support::stepped(ox + q.x, q.sx), support::stepped(oy + q.y, q.sy)});
      const HullFull r = triangulate_hull(xy, 300, 40, 400);
      ASSERT_EQ(r.status, 0) << c;
      ASSERT_EQ(r.n, static_cast<i32>(xy.size()))
          << c;  // no two points within the duplicate tolerance
      const std::string where = "case " + std::to_string(c) + ", frame " + std::to_string(ox);
      if (!k.ring.empty()) {
        EXPECT_EQ(std::vector<i32>(r.bnd.begin(), r.bnd.begin() + std::max(r.nbnd, 0)), k.ring)
            << where;
      }
      const long double area = expect_hull_tin(r, ox, oy, where);
      // The hull is the square of side 60 (twice its area 7200); the points
      // beside its left side lie within 1e-5 of it.
      EXPECT_NEAR(static_cast<f64>(area), 7200.0, 1e-3) << where;
    }
  }
}

// The triangulations inside a hull ring and inside rings drop the triangles
// outside without checking that their links name each other both ways: the
// insertion and the forcing write every link with its partner. Here the
// tables as the drop receives them (the corner triangulation with the ring
// edges forced), over point sets uniform, on a lattice (every square on
// one circle), with repeated points and points a rounding step apart, along
// a line, with points that are not finite, and with a triangle table too
// small, at the origin and at national-grid coordinates, and with rings
// crossing themselves or repeating a vertex, all hold links named back.
// (Checked builds also check every table the drop is given this way.)
TEST(TriangulateInRings, TablesBeforeTheDropNameTheirLinksBack) {
  std::mt19937 gen(46);
  std::uniform_real_distribution<f64> u(0.0, 100.0);
  const std::vector<std::string> kinds = {"uniform",        "lattice", "repeats",
                                          "rounding steps", "line",    "not finite"};
  // Rings as (x, y, z) rows, ended by -999998: a clockwise 12-gon, a ring
  // crossing itself, and the 12-gon with a vertex repeated and a second ring.
  std::vector<std::vector<f64>> rings(3);
  for (i32 k = 0; k < 12; ++k) {
    const f64 a = -2.0 * 3.141592653589793 * (k + 0.3) / 12.0;
    rings[0].insert(rings[0].end(), {50 + 40 * std::cos(a), 50 + 40 * std::sin(a), 0.0});
  }
  rings[1] = {10, 10, 0, 90, 90, 0, 90, 10, 0, 10, 90, 0, 50, 95, 0};
  rings[2] = rings[0];
  rings[2].insert(rings[2].begin() + 9, rings[2].begin() + 6, rings[2].begin() + 9);
  rings[2].insert(rings[2].end(), {-999998.0, 0.0, 0.0, 60, 60, 0, 60, 70, 0, 70, 60, 0});
  for (std::vector<f64>& r : rings) r.insert(r.end(), {-999998.0, 0.0, 0.0});
  i32 tables = 0;
  for (const f64 ox : {0.0, 5e5}) {
    const f64 oy = ox == 0.0 ? 0.0 : 5e6;
    for (const std::string& kind : kinds) {
      std::vector<f64> xy;
      for (i32 i = 0; i < 600; ++i) {
        f64 x = u(gen), y = u(gen);
        if (kind == "lattice") {
          x = 4.0 * (i % 25);
          y = 4.0 * (i / 25);
        } else if (kind == "repeats") {
          x = std::floor(x / 8.0) * 8.0;
          y = std::floor(y / 8.0) * 8.0;
        } else if (kind == "line") {
          y = 0.3 * x + 1e-9 * (y - 50.0);
        }
        x += ox;
        y += oy;
        if (kind == "rounding steps" && i % 3 != 0) {
          x = std::nextafter(xy[2 * (i - 1)], INFINITY);
          y = std::nextafter(xy[2 * (i - 1) + 1], -INFINITY);
        }
        if (kind == "not finite" && i % 97 == 5) x = i % 2 == 0 ? NAN : INFINITY;
        xy.insert(xy.end(), {x, y});
      }
      for (i32 ring = -1; ring < static_cast<i32>(rings.size()); ++ring) {
        for (const i32 ntmax : {2000, 300}) {
          const i32 n0 = static_cast<i32>(xy.size() / 2), nmax = n0 + 200;
          std::vector<f64> pt(2 * static_cast<size_t>(nmax), 0.0);
          std::copy(xy.begin(), xy.end(), pt.begin());
          std::vector<f64> bxy;
          if (ring >= 0)
            for (size_t i = 0; i < rings[ring].size(); i += 3)
              bxy.insert(bxy.end(),
                         {rings[ring][i] + (rings[ring][i] > -999990.0 ? ox : 0.0),
                          rings[ring][i + 1] + (rings[ring][i] > -999990.0 ? oy : 0.0), 0.0});
          std::vector<i8> fl(nmax, 0);
          const i32 ncell = n0 / 5 + 10, nbmax = 2000;
          std::vector<i32> cell(ncell, 0), next(nmax, 0), bnd(nbmax, 0);
          f64 g[12] = {};
          i32 n = n0, nbnd = 0, i1, i2, i3, i4, i5, i6, err = -1;
          const i32 nbxy = ring < 0 ? -1 : static_cast<i32>(bxy.size() / 3);
          TIN_TRIANGULATE_PREPARE(pt.data(), 2, 1, 2, 0, n, nmax, fl.data(),
                                  ring < 0 ? nullptr : bxy.data(), 3, nbxy, ring < 0 ? 0 : 2,
                                  bnd.data(), nbnd, nbmax, cell.data(), ncell, next.data(), g, i1,
                                  i2, i3, i4, i5, i6, err);
          if (err != 0 || n < 5 || nbnd == 0) continue;
          g[8] = 0.00001;
          std::vector<i32> t(3 * static_cast<size_t>(ntmax), 0), nb(t.size(), 0);
          i32 nt = 0;
          TIN_TRIANGULATE_START(pt.data(), 2, 1, 2, n, fl.data(), t.data(), nb.data(), nt, ntmax,
                                cell.data(), next.data(), g);
          const std::string what = kind + " ring " + std::to_string(ring) + " ntmax " +
                                   std::to_string(ntmax) + " frame " + std::to_string(ox);
          if (nt < 0) continue;  // T full: no drop
          std::vector<i32> e(2 * 500), tl(500), wt(3 * 500), wnb(3 * 500), r2(500);
          i32 st = 0;
          if (nbnd < 0)
            TIN_ADD_BREAKLINES_B(t.data(), nb.data(), nt, pt.data(), 2, 1, 2, bnd.data(), -nbnd,
                                 e.data(), tl.data(), 500, st, wt.data(), wnb.data(), r2.data());
          else
            TIN_ADD_BREAKLINES(t.data(), nb.data(), nt, pt.data(), 2, 1, 2, bnd.data(), 1, nbnd,
                               e.data(), tl.data(), 500, st, wt.data(), wnb.data(), r2.data());
          EXPECT_TRUE(PIP_LINKS_NAMED_BACK_plain(nb.data(), nt)) << what;
          ++tables;
        }
      }
    }
  }
  // Of the 96 runs, those with room in T (the short table takes only the
  // sets along a line) reach the drop.
  EXPECT_GT(tables, 48);
}

// The whole triangulation without a boundary writes NEXT from the duplicate
// search on (its order of the points, then the grid's lists), and clears
// what lies beyond the points: whatever NEXT held before the call, every
// table comes out the same, and NEXT(n + 1 .. nmax) is 0. Random points with
// every ninth one repeated (so that the count of points shrinks) and a
// lattice, at the origin and at national-grid coordinates.
TEST(TriangulateFull, NextHeldBeforeTheCallLeavesNoTrace) {
  struct Out {
    i32 status = 0, n = 0, nt = 0, nbnd = 0;
    std::vector<f64> pt;
    std::vector<i8> fl;
    std::vector<i32> t, nb, bnd, cell, next;
  };
  auto run = [](const std::vector<f64>& xy, i32 filler) {
    Out r;
    const i32 n0 = static_cast<i32>(xy.size() / 2);
    const i32 nmax = n0 + 40, nbmax = 4 * n0 + 20, ncell = n0 + 10, ntmax = 2 * nmax + 10;
    r.pt.assign(3 * static_cast<size_t>(nmax), 0.0);
    for (i32 i = 0; i < n0; ++i) {
      r.pt[3 * i] = xy[2 * i];
      r.pt[3 * i + 1] = xy[2 * i + 1];
    }
    r.fl.assign(nmax, 0);
    r.bnd.assign(nbmax, 0);
    r.cell.assign(ncell, 0);
    r.next.assign(nmax, filler);
    r.t.assign(3 * static_cast<size_t>(ntmax), 0);
    r.nb.assign(3 * static_cast<size_t>(ntmax), 0);
    std::vector<i32> w(2 * static_cast<size_t>(nbmax), 0);
    f64 g[12] = {};
    r.n = n0;
    r.status =
        TIN_TRIANGULATE_FULL(r.pt.data(), 3, 1, 2, 3, r.n, nmax, r.fl.data(), nullptr, 0,
                             r.bnd.data(), r.nbnd, nbmax, r.cell.data(), ncell, r.next.data(), g,
                             0.001, nullptr, r.t.data(), r.nb.data(), r.nt, ntmax, w.data());
    return r;
  };
  std::mt19937 gen(29);
  std::uniform_real_distribution<f64> u(0.0, 100.0);
  std::vector<std::vector<f64>> sets(2);
  for (i32 i = 0; i < 900; ++i) {
    sets[0].insert(sets[0].end(), {u(gen), u(gen)});
    if (i % 9 == 0) sets[0].insert(sets[0].end(), {sets[0][2 * i], sets[0][2 * i + 1]});
  }
  for (i32 j = 0; j < 25; ++j)
    for (i32 i = 0; i < 25; ++i) sets[1].insert(sets[1].end(), {1.0 * i, 1.0 * j});
  for (i32 k = 0; k < 2; ++k) {
    std::vector<f64> moved = sets[k];
    for (size_t i = 0; i < moved.size(); i += 2) {
      moved[i] += 5e5;
      moved[i + 1] += 5e6;
    }
    sets.push_back(moved);
  }
  for (size_t k = 0; k < sets.size(); ++k) {
    const Out clean = run(sets[k], 0);
    ASSERT_EQ(clean.status, 0) << k;
    ASSERT_GT(clean.nt, 0) << k;
    for (const i32 filler : {-7, 123456, INT32_MAX}) {
      const Out r = run(sets[k], filler);
      EXPECT_EQ(r.status, clean.status) << k << " " << filler;
      EXPECT_EQ(r.n, clean.n) << k << " " << filler;
      EXPECT_EQ(r.nt, clean.nt) << k << " " << filler;
      EXPECT_EQ(r.nbnd, clean.nbnd) << k << " " << filler;
      EXPECT_EQ(r.t, clean.t) << k << " " << filler;
      EXPECT_EQ(r.nb, clean.nb) << k << " " << filler;
      EXPECT_EQ(r.bnd, clean.bnd) << k << " " << filler;
      EXPECT_EQ(r.pt, clean.pt) << k << " " << filler;
      EXPECT_EQ(r.fl, clean.fl) << k << " " << filler;
      EXPECT_EQ(r.cell, clean.cell) << k << " " << filler;
      EXPECT_EQ(r.next, clean.next) << k << " " << filler;
      const i32 n0 = static_cast<i32>(sets[k].size() / 2);
      for (size_t i = n0; i < r.next.size(); ++i) EXPECT_EQ(r.next[i], 0) << k << " " << i;
    }
  }
}

// The tree of boxes of the vertices finds, for an edge a -> c, every vertex
// that the scan of all points finds outside it (left of a -> c or exactly on
// it, its rounded place along a -> c strictly between 0 and that of c):
// random points, a dyadic lattice (many points exactly on the edges, ties
// of the place along), points a few units of 1e-9 beside the sides of a
// square, at the origin and at national-grid coordinates; edges between
// random vertices both ways and along the square's sides. Points that are
// not vertices are never offered; coordinates beyond 1e150 are not filed.
TEST(TriangulateInHull, VertexBoxesFindWhatTheScanFinds) {
  using Set = std::vector<i32>;
  i32 found = 0;
  for (const f64 o : {0.0, 1.0})
    for (const i32 kind : {0, 1, 2}) {
      std::mt19937 gen(static_cast<unsigned>(71 + kind));
      std::uniform_real_distribution<f64> u(0.0, 100.0);
      std::vector<f64> pt;
      const auto add = [&](f64 x, f64 y) { pt.insert(pt.end(), {o * 5e5 + x, o * 5e6 + y}); };
      if (kind == 0) {
        for (i32 i = 0; i < 3000; ++i) add(u(gen), u(gen));
      } else if (kind == 1) {
        for (i32 j = 0; j < 50; ++j)
          for (i32 i = 0; i < 50; ++i) add(i * 0.25, j * 0.25);
      } else {
        for (i32 k = 0; k <= 400; ++k) {
          const f64 off = 1e-9 * (k % 3);
          add(k * 0.25, -off), add(100 + off, k * 0.25), add(100 - k * 0.25, 100 + off);
          add(-off, 100 - k * 0.25);
        }
        for (i32 i = 0; i < 1000; ++i) add(u(gen), u(gen));
      }
      const i32 n = static_cast<i32>(pt.size() / 2);
      std::vector<i8> vertex(static_cast<size_t>(n) + 1, 1);
      for (i32 v = 7; v <= n; v += 7) vertex[v] = 0;
      const PointView<const f64> P(pt.data(), 2, 1, 2);
      detail::VertexBoxes boxes;
      ASSERT_TRUE(boxes.build(P, n, vertex.data()));
      std::uniform_int_distribution<i32> pick(1, n);
      std::vector<std::pair<i32, i32>> edges;
      for (i32 i = 0; i < 300; ++i) {
        const i32 a = pick(gen), c = pick(gen);
        edges.push_back({a, c});
        edges.push_back({c, a});
      }
      if (kind == 2)
        for (i32 s = 0; s < 4; ++s)
          for (i32 k = 0; k + 40 <= 400; k += 40) {
            edges.push_back({4 * k + s + 1, 4 * (k + 40) + s + 1});
            edges.push_back({4 * (k + 40) + s + 1, 4 * k + s + 1});
          }
      for (const auto& [a, c] : edges) {
        if (!vertex[a] || !vertex[c] || a == c) continue;
        const f64 dx = P.x(c) - P.x(a), dy = P.y(c) - P.y(a);
        const auto along = [&](i32 v) { return (P.x(v) - P.x(a)) * dx + (P.y(v) - P.y(a)) * dy; };
        Set want, got;
        const auto test = [&](i32 v, Set& into) {
          if (!vertex[v] || v == a || v == c || !(along(v) > 0.0) || !(along(v) < along(c))) return;
          if (detail::area2_sign_any_size(P.x(a), P.y(a), P.x(c), P.y(c), P.x(v), P.y(v)) >= 0)
            into.push_back(v);
        };
        for (i32 v = 1; v <= n; ++v) test(v, want);
        i32 offered_twice = 0;
        std::vector<i8> seen(static_cast<size_t>(n) + 1, 0);
        boxes.visit(a, c, [&](i32 v) {
          offered_twice += seen[v]++ ? 1 : 0;
          EXPECT_TRUE(vertex[v]) << v;
          test(v, got);
        });
        std::sort(got.begin(), got.end());
        EXPECT_EQ(got, want) << "kind " << kind << " frame " << o << " edge " << a << "-" << c;
        EXPECT_EQ(offered_twice, 0);
        found += static_cast<i32>(want.size());
      }
    }
  EXPECT_GT(found, 1000);  // not an empty agreement
  // Coordinates so large that a place along an edge could overflow: not filed.
  const std::vector<f64> far = {0.0, 0.0, 1e151, 0.0, 0.0, 1.0};
  const std::vector<i8> all(4, 1);
  detail::VertexBoxes boxes;
  EXPECT_FALSE(boxes.build(PointView<const f64>(far.data(), 2, 1, 2), 3, all.data()));
}

}  // namespace

}  // namespace tarvik::test_tin_construct_driver
