// Lists of spiral-arc-spiral chain placements, every entry checked element
// by element against clothoids integrated from its records (chains.hpp):
// the clockwise loop chains, then the counter-clockwise turning chains, then
// their mirror images (starting on line 1, running against it, ending on
// the circle about P); spiral 3 with the arc (V) or against it (W); the
// one-sense list with a straight between spirals 2 and 3.
#include "alignment/vertex/single/spiral_chain_lists.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "alignment/vertex/chains.hpp"

namespace tarvik::test_alignment_vertex_single_spiral_chain_lists {

namespace {

using elem::kPi;

constexpr f64 kU = 12345.0;  // an entry the routine must not write

using elem::kMaps;
using elem::Map;

struct Scene {
  f64 x1, y1, x2, y2, px, py, R2, R, L1, L2, L3;
};
Scene setup(const Map& m, f64 px, f64 py, f64 L2 = 80) {
  Scene s{};
  m.pt(0, 0, s.x1, s.y1);
  m.pt(1000, 0, s.x2, s.y2);
  m.pt(px, py, s.px, s.py);
  s.R2 = 50;
  s.R = 100;
  s.L1 = 60;
  s.L2 = L2;
  s.L3 = 40;
  return s;
}

chain::Chain entry(const std::vector<f64>& list, i32 i) {
  const f64* e = &list[static_cast<size_t>(sce::kSize) * (i - 1)];
  chain::Chain c{};
  for (i32 k = 0; k < 7; ++k) {
    *c.e1.slot(k) = e[k];
    *c.e2.slot(k) = e[7 + k];
    *c.e3.slot(k) = e[14 + k];
  }
  c.xa = e[21];
  c.ya = e[22];
  c.xb = e[23];
  c.yb = e[24];
  c.rs = e[25];
  c.la = e[26];
  return c;
}

// The distance d of the arc's centre M from spiral 3's end centre in the
// model (the same for both senses: the counter-clockwise model is mirrored
// about M), and M's distance from line 1, from the integrated curves alone.
void model(const Scene& s, bool against, f64& d, f64& m_off) {
  f64 xe = 0, ye = 0, the = 0;
  oracle::element_end(1e20, s.R, s.L1, 0, 0, 0, xe, ye, the);
  const f64 mx = xe + s.R * std::sin(the), my = ye - s.R * std::cos(the);
  m_off = -my;
  // Spiral 2 ends at S heading +x, its circle about M.
  oracle::element_end(-1e20, s.R, s.L2, 0, 0, kPi, xe, ye, the);
  const f64 sx = mx - (xe - s.R * std::sin(the)), sy = my - (ye + s.R * std::cos(the));
  const f64 sgn = against ? -1.0 : 1.0;  // spiral 3 clockwise (V) or not
  oracle::element_end(sgn * 1e20, s.R2, s.L3, sx, sy, 0, xe, ye, the);
  const f64 cx = xe + sgn * s.R2 * std::sin(the), cy = ye - sgn * s.R2 * std::cos(the);
  d = std::hypot(cx - mx, cy - my);
}

// Placements of one sense: M lies m_off off line 1 on the side of the turn;
// a parallel within 0.001 of the circle's radius touches it.
i32 placements(f64 d, f64 m_off, f64 p_off) {
  const f64 gap = std::fabs(p_off - m_off);
  return std::fabs(gap - d) < 0.001 ? 1 : gap < d ? 2 : 0;
}

i32 run_list(bool w, const Scene& s, std::vector<f64>& list, i32& n) {
  list.assign(static_cast<size_t>(sce::kSize) * sce::kListMax, kU);
  auto* f = w ? &TRN_SAS_LIST_W : &TRN_SAS_LIST_V;
  return f(s.x1, s.y1, s.x2, s.y2, s.px, s.py, s.R2, s.R, s.L1, s.L2, s.L3, list.data(), n);
}

void expect_list(bool w, const Scene& s, f64 p_local_y, const std::vector<f64>& list, i32 n) {
  f64 d = 0, m_off = 0;
  model(s, w, d, m_off);
  // P's offset from line 1 on the right (the clockwise turn's side).
  const f64 p_right = -p_local_y;
  const i32 cw = placements(d, m_off, p_right), ccw = placements(d, m_off, -p_right);
  ASSERT_EQ(n, 2 * (cw + ccw));
  for (i32 i = 1; i <= n; ++i) {
    SCOPED_TRACE(i);
    const bool mirrored = i > cw + ccw;
    const i32 k = mirrored ? i - cw - ccw : i;
    chain::Expect x{s.x1, s.y1, s.x2, s.y2, s.px, s.py, s.R, s.R2, k <= cw ? 1.0 : -1.0};
    if (mirrored) {
      x.sense = -x.sense;
      x.dir = -1.0;
    }
    x.spiral3 = w ? -1.0 : 1.0;
    x.la_zero = 1e-4;
    chain::expect_chain(entry(list, i), x);
  }
}

TEST(SpiralChainLists, BothSensesAndTheirMirrors) {
  for (const Map& m : kMaps) {
    for (const bool w : {false, true}) {
      // P right of line 1, P left of it, P on it.
      for (const f64 py : {-30.0, 30.0, -90.0, 0.0}) {
        const Scene s = setup(m, 500, py);
        SCOPED_TRACE(testing::Message() << m.angle << (w ? " W" : " V") << " py " << py);
        std::vector<f64> list;
        i32 n = -1;
        ASSERT_EQ(run_list(w, s, list, n), 0);
        expect_list(w, s, py, list, n);
      }
    }
  }
}

TEST(SpiralChainLists, TouchingSenseListsOnePlacement) {
  const Scene probe = setup(kMaps[0], 500, 0);
  f64 d = 0, m_off = 0;
  model(probe, false, d, m_off);
  // P right of line 1 so that the clockwise sense's circle touches the
  // parallel.
  const f64 py = -(m_off - d);
  for (const Map& m : kMaps) {
    const Scene s = setup(m, 500, py);
    std::vector<f64> list;
    i32 n = -1;
    ASSERT_EQ(run_list(false, s, list, n), 0);
    expect_list(false, s, py, list, n);
  }
}

TEST(SpiralChainLists, SpiralTwoTooLongAddsNothing) {
  // L2 / (2R) reaching pi: neither sense builds; N = 0 and 0.
  const Scene s = setup(kMaps[1], 500, -30, 2 * kPi * 100);
  std::vector<f64> list;
  i32 n = -1;
  EXPECT_EQ(run_list(true, s, list, n), 0);
  EXPECT_EQ(n, 0);
  EXPECT_EQ(list[0], kU);
}

// ---- one sense with a straight -------------------------------------------

struct AllOut {
  std::vector<f64> list, slist;
  i32 n;
};

i32 run_all(const Scene& s, f64 R, f64 T, AllOut& o) {
  return TRN_SAS_ALL(s.x1, s.y1, s.x2, s.y2, s.px, s.py, s.R2, R, o.list.data(), o.slist.data(),
                     o.n, s.L1, s.L2, s.L3, T);
}

TEST(SpiralChainLists, OneSenseWithAStraight) {
  for (const Map& m : kMaps) {
    for (const f64 R : {100.0, -100.0}) {
      for (const f64 T : {0.0, 0.0005, 35.0, -12.0}) {
        // P on the side the sense can reach with spiral 3 against the arc.
        const Scene s = setup(m, 500, R > 0 ? -30.0 : 30.0);
        SCOPED_TRACE(testing::Message() << m.angle << " R " << R << " T " << T);
        // Two entries already in the lists stay; the new ones follow them.
        AllOut o{std::vector<f64>(static_cast<size_t>(sce::kSize) * 4, kU),
                 std::vector<f64>(static_cast<size_t>(kStraightPieceSize) * 4, kU), 2};
        ASSERT_EQ(run_all(s, R, T, o), 0);
        ASSERT_EQ(o.n, 4);
        for (size_t i = 0; i < static_cast<size_t>(2 * sce::kSize); ++i) EXPECT_EQ(o.list[i], kU);
        for (i32 i = 3; i <= 4; ++i) {
          chain::Expect x{s.x1, s.y1, s.x2, s.y2, s.px, s.py, s.R, s.R2, R > 0 ? 1.0 : -1.0};
          x.spiral3 = -1.0;
          x.straight = std::fabs(T) < 0.001 ? 0.0 : T;
          const chain::Chain c = entry(o.list, i);
          chain::expect_chain(c, x);
          // The straight piece: spiral 2's end and spiral 3's start.
          const f64* sp = &o.slist[static_cast<size_t>(kStraightPieceSize) * (i - 1)];
          const elem::Ends b = elem::ends(c.e2);
          EXPECT_NEAR(sp[0], b.x1, 1e-7);
          EXPECT_NEAR(sp[1], b.y1, 1e-7);
          EXPECT_EQ(sp[2], c.e3.x);
          EXPECT_EQ(sp[3], c.e3.y);
        }
        // The two placements differ.
        EXPECT_GT(std::fabs(o.list[3 * sce::kSize - 27 + 3] - o.list[4 * sce::kSize - 27 + 3]),
                  1.0);
      }
    }
  }
}

TEST(SpiralChainLists, OneSenseCodesLeaveTheListsAlone) {
  struct Bad {
    f64 py, L2;
    i32 code;
  };
  const Bad bad[] = {{-30, 2 * kPi * 100, 2}, {-3000, 80, 5}};
  for (const Bad& b : bad) {
    const Scene s = setup(kMaps[2], 500, b.py, b.L2);
    AllOut o{std::vector<f64>(static_cast<size_t>(sce::kSize) * 2, kU),
             std::vector<f64>(static_cast<size_t>(kStraightPieceSize) * 2, kU), 0};
    EXPECT_EQ(run_all(s, 100, 0, o), b.code);
    EXPECT_EQ(o.n, 0);
    for (const f64 v : o.list) EXPECT_EQ(v, kU);
    for (const f64 v : o.slist) EXPECT_EQ(v, kU);
  }
}

}  // namespace

}  // namespace tarvik::test_alignment_vertex_single_spiral_chain_lists
