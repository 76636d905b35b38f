// Contour tracing of one level: the output stream, the two families' handling
// of vertices at the level, overflow and the visit marks.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "base/scratch.hpp"
#include "support/corpus.hpp"
#include "support/delaunay_tin.hpp"
#include "support/fast_plain.hpp"
#include "surface/contours.hpp"
#include "surface/surface.hpp"
#include "tin/tin.hpp"

namespace tarvik::test_surface_contours {

namespace {

using tarvik::f64;
using tarvik::i32;
using V = std::vector<f64>;
using I = std::vector<i32>;

constexpr f64 kOpen = -999999997.0;
constexpr f64 kClosed = -999999998.0;
constexpr f64 kEnd = -999999999.0;
constexpr f64 kUnwritten = 12345.0;  // what the caller left in OUT

struct Surface {
  V pt;  // [3, n]: x, y, z
  I tr;
  I nb;
  i32 nt() const { return static_cast<i32>(tr.size() / 3); }
};

Surface make(V pt, I tr) {
  Surface s{std::move(pt), std::move(tr), {}};
  s.nb.assign(s.tr.size(), 0);
  tarvik::TIN_BUILD_NEIGHBOURS(s.tr.data(), s.nt(), s.nb.data());
  return s;
}

// One clockwise triangle (0,0)-(0,10)-(10,0) with the given heights.
Surface single(f64 z1, f64 z2, f64 z3) { return make({0, 0, z1, 0, 10, z2, 10, 0, z3}, {1, 2, 3}); }

// A peak of height 10 at the origin over the square (10,0), (0,10), (-10,0),
// (0,-10) at height 0: four triangles around point 1.
Surface peak() {
  return make({0, 0, 10, 10, 0, 0, 0, 10, 0, -10, 0, 0, 0, -10, 0},
              {1, 3, 2, 1, 4, 3, 1, 5, 4, 1, 2, 5});
}

// A strip of four unit cells 10 wide, z = y: the level 5 runs along y = 5.
Surface ramp_strip() {
  V pt;
  for (int i = 0; i <= 4; ++i) pt.insert(pt.end(), {10.0 * i, 0, 0, 10.0 * i, 10, 10});
  I tr;
  for (i32 i = 0; i < 4; ++i) {
    const i32 p00 = 2 * i + 1, p01 = 2 * i + 2, p10 = 2 * i + 3, p11 = 2 * i + 4;
    tr.insert(tr.end(), {p00, p01, p11, p00, p11, p10});
  }
  return make(pt, tr);
}

struct Traced {
  i32 result;
  V out;
  I tr_after;
};

Traced trace(Surface s, f64 level, f64 eps, i32 cap, bool up = false) {
  V out(2 * static_cast<size_t>(cap > 0 ? cap : 0), kUnwritten);
  const i32 r = up ? tarvik::CNT_TRACE_LEVEL_UP(s.pt.data(), 3, 1, 2, 3, level, eps, s.tr.data(),
                                                s.nb.data(), s.nt(), out.data(), cap)
                   : tarvik::CNT_TRACE_LEVEL_DOWN(s.pt.data(), 3, 1, 2, 3, level, eps, s.tr.data(),
                                                  s.nb.data(), s.nt(), out.data(), cap);
  return {r, out, s.tr};
}

V prefix(const V& out, i32 pairs) { return V(out.begin(), out.begin() + 2 * pairs); }

TEST(ContourTrace, SingleBorderTriangleGivesOneOpenLine) {
  // Level 2.5 enters on edge 1-2 (rising 0 -> 10) at (0, 2.5) and leaves on
  // edge 3-1 (falling 5 -> 0) at its midpoint (5, 0).
  const Traced r = trace(single(0, 10, 5), 2.5, 0.0, 5);
  EXPECT_EQ(r.result, 4);
  EXPECT_EQ(prefix(r.out, 4), (V{kOpen, 2, 0, 2.5, 5, 0, kEnd, kEnd}));
  EXPECT_EQ(r.out[8], kUnwritten);
  EXPECT_EQ(r.tr_after, (I{1, 2, 3}));
}

TEST(ContourTrace, EndPairNeedsTwoFreePositions) {
  struct Case {
    const char* what;
    f64 level;
    i32 cap;
    i32 result;
    V stream;
  };
  const Case cases[] = {
      {"level above every vertex", 11.0, 2, 1, {kEnd, kEnd}},
      {"level below every vertex", -1.0, 5, 1, {kEnd, kEnd}},
      {"a single position: nothing written", 11.0, 1, 0, {}},
      {"no room at all", 2.5, 0, 0, {}},
      {"one position free after the line: no end pair", 2.5, 4, 3, {kOpen, 2, 0, 2.5, 5, 0}},
      // The closed-line pass finds the stream full and reports an overflow.
      {"line fills the stream exactly", 2.5, 3, -3, {kOpen, 2, 0, 2.5, 5, 0}},
      {"line start without room", 2.5, 1, 0, {}},
  };
  for (const Case& c : cases) {
    const Traced r = trace(single(0, 10, 5), c.level, 0.0, c.cap);
    EXPECT_EQ(r.result, c.result) << c.what;
    const i32 n = static_cast<i32>(c.stream.size() / 2);
    EXPECT_EQ(prefix(r.out, n), c.stream) << c.what;
    for (size_t k = 2 * n; k < r.out.size(); ++k) EXPECT_EQ(r.out[k], kUnwritten) << c.what;
    EXPECT_EQ(r.tr_after, (I{1, 2, 3})) << c.what;
  }
}

TEST(ContourTrace, PeakGivesOneClosedCounterClockwiseLine) {
  // Each spoke from the peak is cut at its midpoint; the walk starts with the
  // exit of triangle 1 and goes round counter-clockwise (peak on the left).
  for (bool up : {false, true}) {
    const Traced r = trace(peak(), 5.0, 0.001, 20, up);
    EXPECT_EQ(r.result, 7);
    EXPECT_EQ(prefix(r.out, 7), (V{kClosed, 5, 0, 5, -5, 0, 0, -5, 5, 0, 0, 5, kEnd, kEnd}));
    EXPECT_EQ(r.tr_after, peak().tr);
  }
}

TEST(ContourTrace, VertexAtTheLevelFallsBelowOrAbove) {
  struct Case {
    const char* what;
    f64 z1, z2, z3, level, eps;
    bool up;
    i32 result;
    V stream;
  };
  const Case cases[] = {
      // z3 = L: DOWN puts it at 4.75, and the line leaves on edge 2-3 just
      // above it, at 1/21 of the way from 3 to 2 by the shifted heights.
      {"vertex on the level, DOWN",
       0,
       10,
       5,
       5.0,
       0.5,
       false,
       4,
       {kOpen, 2, 0, 5, 10.0 + (0.0 - 10.0) * (0.25 / 5.25), (0.25 / 5.25) * 10.0}},
      // UP puts it at 5.25: the line leaves on edge 3-1, at 20/21 of the way
      // from 1 to 3.
      {"vertex on the level, UP",
       0,
       10,
       5,
       5.0,
       0.5,
       true,
       4,
       {kOpen, 2, 0, 5, 0.0 + 10.0 * (5.0 / 5.25), 0.0}},
      // z2 = L + EPS/2 becomes exactly L under DOWN: the level only touches
      // the triangle at vertex 2, a line of one point.
      {"vertex at L + EPS/2, DOWN", 0, 1.25, 0.5, 1.0, 0.5, false, 3, {kOpen, 1, 0, 10}},
      // Under UP it becomes 1.5: entry at 1/3 of edge 2-1, exit at the middle
      // of edge 2-3 (0.5 is exactly EPS away and not shifted).
      {"vertex at L + EPS/2, UP",
       0,
       1.25,
       0.5,
       1.0,
       0.5,
       true,
       4,
       {kOpen, 2, 0, 10.0 + (1.0 / 3.0) * (0.0 - 10.0), 5, 5}},
      // With EPS 0 vertex 3 stays on the level: no edge falls through it.
      {"EPS 0 shifts nothing", 0, 10, 5, 5.0, 0.0, true, 3, {kOpen, 1, 0, 5}},
  };
  for (const Case& c : cases) {
    const Traced r = trace(single(c.z1, c.z2, c.z3), c.level, c.eps, 10, c.up);
    EXPECT_EQ(r.result, c.result) << c.what;
    const i32 n = static_cast<i32>(c.stream.size() / 2);
    const V got = prefix(r.out, n);
    ASSERT_EQ(got.size(), c.stream.size()) << c.what;
    for (size_t k = 0; k < got.size(); ++k)
      EXPECT_DOUBLE_EQ(got[k], c.stream[k]) << c.what << " " << k;
    EXPECT_EQ(r.out[2 * n], kEnd) << c.what;
  }
}

TEST(ContourTrace, OverflowInTheMiddleOfALine) {
  // The full line: entry (0, 5) and exits at x = 5, 10, ..., 40.
  const Traced full = trace(ramp_strip(), 5.0, 0.0, 20);
  ASSERT_EQ(full.result, 11);
  V want = {kOpen, 9};
  for (int k = 0; k <= 8; ++k) want.insert(want.end(), {5.0 * k, 5});
  want.insert(want.end(), {kEnd, kEnd});
  EXPECT_EQ(prefix(full.out, 11), want);

  // Room for the header and five points: the header counts what fitted.
  const Traced cut = trace(ramp_strip(), 5.0, 0.0, 6);
  EXPECT_EQ(cut.result, -6);
  V head = {kOpen, 5};
  for (int k = 0; k <= 4; ++k) head.insert(head.end(), {5.0 * k, 5});
  EXPECT_EQ(cut.out, head);
  EXPECT_EQ(cut.tr_after, ramp_strip().tr);
}

TEST(ContourTrace, ClosedLineCutShortLeavesItsHeaderUnwritten) {
  // Header and the four points fit; the repeated first point does not.
  const Traced r = trace(peak(), 5.0, 0.0, 5);
  EXPECT_EQ(r.result, -5);
  EXPECT_EQ(r.out, (V{kUnwritten, kUnwritten, 0, 5, -5, 0, 0, -5, 5, 0}));
  EXPECT_EQ(r.tr_after, peak().tr);
  // One more position closes the line; the full stream then has no end pair.
  const Traced r6 = trace(peak(), 5.0, 0.0, 6);
  EXPECT_EQ(r6.result, 6);
  EXPECT_EQ(r6.out, (V{kClosed, 5, 0, 5, -5, 0, 0, -5, 5, 0, 0, 5}));
}

TEST(ContourTrace, DeletedTrianglesStayDeletedAndAreNotEntered) {
  Surface s = peak();
  s.tr[6] = -s.tr[6];  // triangle 3 deleted, links unchanged
  const I before = s.tr;
  const Traced r = trace(s, 5.0, 0.0, 20);
  EXPECT_EQ(r.tr_after, before);
  // No point of the stream lies on the spokes of triangle 3 (to (-10,0) and
  // (0,-10)) but where triangles 2 and 4 leave through them.
  ASSERT_GT(r.result, 0);
  i32 on_spoke_to_p5 = 0;
  for (i32 k = 0; k < r.result; ++k) {
    if (r.out[2 * k] == 0 && r.out[2 * k + 1] == -5) ++on_spoke_to_p5;
  }
  EXPECT_EQ(on_spoke_to_p5, 0);
}

// A triangle whose first corner has no height spans no level, yet the
// crossing test may find an edge falling through it: the plain tracer marks
// it when its scan passes it, so a walk that a link leads into it stops
// there when the scan has passed it and goes through it when not. The ramp
// strip's line (level 5, entered on the left border) is led from the exit of
// cell 1's second triangle into such a triangle X = (q, a, b), q with no
// height, a at 10 and b at 0 on x = 100, X's other links 0: X first in the
// table ends the line there (entry point and four exits), X last adds its
// crossing (100, 5).
// The ramp strip with the triangle X = (q, a, b) first or last in the table
// (q with no height, a at 10 and b at 0 on x = 100, X's own links 0), and
// the exit of cell 1's second triangle, (3, 6, 5) leaving over 6 -> 5, led
// into X; nt the triangles, x X's number.
Surface strip_with_x(bool x_first, i32& nt, i32& x) {
  const Surface strip = ramp_strip();
  Surface s = strip;
  s.pt.insert(s.pt.end(), {110, 5, std::numeric_limits<f64>::quiet_NaN(), 100, 10, 10, 100, 0, 0});
  const i32 q = 11, a = 12, b = 13;
  nt = strip.nt() + 1;
  s.tr.clear();
  if (x_first) s.tr.insert(s.tr.end(), {q, a, b});
  s.tr.insert(s.tr.end(), strip.tr.begin(), strip.tr.end());
  if (!x_first) s.tr.insert(s.tr.end(), {q, a, b});
  s.nb.assign(s.tr.size(), 0);
  tarvik::TIN_BUILD_NEIGHBOURS(s.tr.data(), nt, s.nb.data());
  x = x_first ? 1 : nt;
  const i32 cell1_second = x_first ? 5 : 4;
  s.nb[3 * (cell1_second - 1)] = x;  // link slot 1
  return s;
}

// The plain tracer's stream at level 5 (room for 30 points) on a copy of s,
// and the copy's triangle table after it.
i32 plain_level_5(const Surface& s, i32 nt, bool up, V& plain, I& tr_after) {
  Surface sp = s;
  plain.assign(60, kUnwritten);
  const i32 r = (up ? tarvik::CNT_TRACE_LEVEL_UP_plain : tarvik::CNT_TRACE_LEVEL_DOWN_plain)(
      sp.pt.data(), 3, 1, 2, 3, 5.0, 0.0, sp.tr.data(), sp.nb.data(), nt, plain.data(), 30);
  tr_after = sp.tr;
  return r;
}

// Level 5 of the strip traced plainly in both directions; on_plain(what,
// plain, rp) looks at each plain stream, then on_case(up, at, plain,
// plain_tr, rp) runs once for each instruction set the tracer may take (the
// vector listing allowed, then not; `at` names the case).
template <class OnPlain, class OnCase>
void trace_strip_both_ways(const Surface& s, i32 nt, bool x_first, OnPlain on_plain,
                           OnCase on_case) {
  for (const bool up : {false, true}) {
    const std::string what = std::string(x_first ? "X first" : "X last") + (up ? ", up" : ", down");
    V plain;
    I plain_tr;
    const i32 rp = plain_level_5(s, nt, up, plain, plain_tr);
    ASSERT_GT(rp, 0) << what;
    on_plain(what, plain, rp);
    for (const bool avx512 : {true, false}) {
      if (!tarvik::detail::allow_contour_avx512(avx512)) continue;
      on_case(up, what + (avx512 ? ", AVX-512" : ", baseline"), plain, plain_tr, rp);
    }
    tarvik::detail::allow_contour_avx512(true);
  }
}

TEST(ContourTrace, ScanOrderDecidesWhetherAWalkPassesATriangleThatSpansNothing) {
  for (const bool x_first : {true, false}) {
    i32 nt = 0, x = 0;
    const Surface s = strip_with_x(x_first, nt, x);
    auto on_plain = [&](const std::string& what, const V& plain, i32) {
      EXPECT_EQ(plain[0], kOpen) << what;
      EXPECT_EQ(plain[1], x_first ? 5.0 : 6.0) << what;
      if (!x_first) {
        EXPECT_EQ(plain[2 * 6], 100.0) << what;
        EXPECT_EQ(plain[2 * 6 + 1], 5.0) << what;
      }
    };
    auto on_case = [&](bool up, const std::string& where, const V& plain, const I& plain_tr,
                       i32 rp) {
      for (const bool checked : {false, true}) {
        Surface sf = s;
        V out(60, kUnwritten);
        i32 fit = 1;
        const i32 r =
            checked ? (up ? tarvik::CNT_TRACE_LEVEL_UP_CHECKED
                          : tarvik::CNT_TRACE_LEVEL_DOWN_CHECKED)(sf.pt.data(), 3, 1, 2, 3, 5.0,
                                                                  0.0, sf.tr.data(), sf.nb.data(),
                                                                  nt, out.data(), 30, fit)
                    : (up ? tarvik::CNT_TRACE_LEVEL_UP : tarvik::CNT_TRACE_LEVEL_DOWN)(
                          sf.pt.data(), 3, 1, 2, 3, 5.0, 0.0, sf.tr.data(), sf.nb.data(), nt,
                          out.data(), 30);
        const std::string at = where + (checked ? ", checked" : ", fast");
        EXPECT_EQ(fit, 1) << at;
        EXPECT_EQ(r, rp) << at;
        EXPECT_TRUE(support::same_bits(out, plain)) << at;
        EXPECT_EQ(sf.tr, plain_tr) << at;
      }
    };
    trace_strip_both_ways(s, nt, x_first, on_plain, on_case);
  }
}

// Once the scan for open lines is over, the plain tracer has marked every
// triangle that spans nothing, so a line of the closed pass stops where a
// link leads it into one, wherever that triangle stands in the table. The
// strip above with its left border linked to X as well: no line starts on a
// border, the level's line comes from the closed pass and X's crossing
// (100, 5) is never written.
TEST(ContourTrace, ClosedLinesStopAtATriangleThatSpansNothing) {
  for (const bool x_first : {true, false}) {
    i32 nt = 0, x = 0;
    Surface s = strip_with_x(x_first, nt, x);
    const i32 left = x_first ? 2 : 1;  // its edge on x = 0, link slot 3: no border now
    s.nb[3 * (left - 1) + 2] = x;
    auto on_plain = [&](const std::string& what, const V& plain, i32 rp) {
      EXPECT_EQ(plain[0], kClosed) << what;
      for (i32 k = 1; k < rp; ++k)
        EXPECT_FALSE(plain[2 * k] == 100.0 && plain[2 * k + 1] == 5.0) << what << " " << k;
    };
    auto on_case = [&](bool up, const std::string& at, const V& plain, const I&, i32 rp) {
      Surface sf = s;
      V out(60, kUnwritten);
      const i32 r = (up ? tarvik::CNT_TRACE_LEVEL_UP : tarvik::CNT_TRACE_LEVEL_DOWN)(
          sf.pt.data(), 3, 1, 2, 3, 5.0, 0.0, sf.tr.data(), sf.nb.data(), nt, out.data(), 30);
      EXPECT_EQ(r, rp) << at;
      EXPECT_TRUE(support::same_bits(out, plain)) << at;
    };
    trace_strip_both_ways(s, nt, x_first, on_plain, on_case);
  }
}

// Small lattice TINs of 1 to 72 triangles (whole groups of sixteen for the
// vector listing, and tails of every length around them) at national-grid
// coordinates: heights on a 0.5 grid with NaN and infinities, levels on and
// between them, tolerances that put heights exactly one tolerance from the
// level (0.5), deleted triangles holding any numbers (INT32_MIN, INT32_MAX,
// 0, negative) inside the groups, both leading dimensions the table may
// have, every capacity up to the whole stream, and the work storage short
// by 0 to 6 depths: the fast and the checked tracers, with the vector
// listing and without it, write what the plain tracer writes.
TEST(ContourTrace, SmallTablesAroundTheVectorGroupsAgreeWithThePlainTracer) {
  for (const bool deleted_any : {false, true}) {
    for (const i32 ld : {3, 5}) {
      if (!deleted_any && ld == 5) continue;
      const i32 m = 7;  // 7 x 7 points, 72 triangles
      std::vector<f64> z(m * m);
      unsigned seed = 12345u;
      auto rnd = [&]() {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) & 0x7fff;
      };
      for (f64& v : z) {
        const unsigned r = rnd() % 20;
        v = r < 2    ? std::numeric_limits<f64>::quiet_NaN()
            : r == 2 ? std::numeric_limits<f64>::infinity()
            : r == 3 ? -std::numeric_limits<f64>::infinity()
                     : 0.5 * (r % 9);
      }
      V pt;
      for (i32 i = 0; i < m; ++i)
        for (i32 j = 0; j < m; ++j) {
          V row(ld, -7.0);
          row[0] = 10.0 * i + 5e5;
          row[1] = 10.0 * j + 5e6;
          row[ld - 1] = z[i * m + j];
          pt.insert(pt.end(), row.begin(), row.end());
        }
      I all;
      for (i32 i = 0; i + 1 < m; ++i)
        for (i32 j = 0; j + 1 < m; ++j) {
          const i32 p00 = i * m + j + 1, p01 = p00 + 1, p10 = p00 + m, p11 = p10 + 1;
          all.insert(all.end(), {p00, p01, p11, p00, p11, p10});
        }
      i32 compared = 0;
      for (const i32 nt : {1, 2, 15, 16, 17, 31, 32, 33, 47, 48, 49, 64, 71, 72}) {
        I tr(all.begin(), all.begin() + 3 * nt);
        I nb(tr.size(), 0);
        tarvik::TIN_BUILD_NEIGHBOURS(tr.data(), nt, nb.data());
        if (deleted_any)
          for (i32 t = 3; t <= nt; t += 7) {
            tr[3 * (t - 1)] = -tr[3 * (t - 1)];
            tr[3 * (t - 1) + 1] = (t % 2) != 0 ? INT32_MIN : 0;
            tr[3 * (t - 1) + 2] = (t % 3) != 0 ? -5 : INT32_MAX;
          }
        const f64 nan = std::numeric_limits<f64>::quiet_NaN();
        const f64 inf = std::numeric_limits<f64>::infinity();
        for (const f64 level : std::vector<f64>{1.0, 1.5, 0.0, 4.0, nan, inf, -inf})
          for (const f64 eps : std::vector<f64>{0.0, 0.5, 1e-9, -1.0, nan, inf})
            for (const bool up : {false, true})
              for (const i32 cap : {0, 1, 2, 3, 5, 9, 400}) {
                I trp = tr;
                V outp(2 * cap + 2, kUnwritten);
                const i32 rp =
                    (up ? tarvik::CNT_TRACE_LEVEL_UP_plain : tarvik::CNT_TRACE_LEVEL_DOWN_plain)(
                        pt.data(), ld, 1, 2, ld, level, eps, trp.data(), nb.data(), nt, outp.data(),
                        cap);
                for (const bool avx512 : {true, false}) {
                  if (!tarvik::detail::allow_contour_avx512(avx512)) continue;
                  for (const i32 short_by : {0, 1, 3, 6}) {
                    std::vector<std::unique_ptr<tarvik::Scratch<char>>> held;
                    const i32 nh = short_by == 0 ? 0 : tarvik::scratch_depths_free() - short_by;
                    for (i32 k = 0; k < nh; ++k)
                      held.push_back(std::make_unique<tarvik::Scratch<char>>(1));
                    for (const bool checked : {false, true}) {
                      I trf = tr;
                      V outf(2 * cap + 2, kUnwritten);
                      i32 fit = 1;
                      const i32 rf =
                          checked ? (up ? tarvik::CNT_TRACE_LEVEL_UP_CHECKED
                                        : tarvik::CNT_TRACE_LEVEL_DOWN_CHECKED)(
                                        pt.data(), ld, 1, 2, ld, level, eps, trf.data(), nb.data(),
                                        nt, outf.data(), cap, fit)
                                  : (up ? tarvik::CNT_TRACE_LEVEL_UP : tarvik::CNT_TRACE_LEVEL_DOWN)(
                                        pt.data(), ld, 1, 2, ld, level, eps, trf.data(), nb.data(),
                                        nt, outf.data(), cap);
                      const std::string at =
                          "nt " + std::to_string(nt) + " level " + std::to_string(level) + " eps " +
                          std::to_string(eps) + (up ? " up" : " down") + " cap " +
                          std::to_string(cap) + (avx512 ? " AVX-512" : " baseline") + " short by " +
                          std::to_string(short_by) + (checked ? " checked" : " fast") + " ld " +
                          std::to_string(ld);
                      EXPECT_EQ(trf, tr) << at;
                      if (checked && fit == -1) {  // no work storage: nothing done
                        EXPECT_EQ(rf, 0) << at;
                        EXPECT_EQ(outf, V(2 * cap + 2, kUnwritten)) << at;
                        continue;
                      }
                      EXPECT_EQ(fit, 1) << at;
                      EXPECT_EQ(rf, rp) << at;
                      EXPECT_TRUE(support::same_bits(outf, outp)) << at;
                      ++compared;
                    }
                    while (!held.empty()) held.pop_back();  // given back deepest first
                  }
                }
                tarvik::detail::allow_contour_avx512(true);
              }
      }
      EXPECT_GT(compared, 1000);
    }
  }
}

TEST(ContourTrace, StepRoutines) {
  // The pieces on their own: spanning test, exit edge and its neighbour.
  Surface s = peak();
  i32 spans = -1;
  tarvik::CNT_TRI_SPANS_DOWN(s.pt.data(), 3, 3, s.tr.data(), 2, 10.0, 0.0, spans);
  EXPECT_EQ(spans, 1);  // touches the peak: inclusive
  // The peak 10 within EPS 0.5 of the level 10.2: 9.75 under DOWN, 10.25 under UP.
  tarvik::CNT_TRI_SPANS_DOWN(s.pt.data(), 3, 3, s.tr.data(), 2, 10.2, 0.5, spans);
  EXPECT_EQ(spans, 0);
  tarvik::CNT_TRI_SPANS_UP(s.pt.data(), 3, 3, s.tr.data(), 2, 10.2, 0.5, spans);
  EXPECT_EQ(spans, 1);
  i32 found = -1, next = -1, back = -1;
  f64 x = 0, y = 0;
  tarvik::CNT_CROSSING_EDGE_DOWN(s.pt.data(), 3, 1, 2, 3, 5.0, 0.0, s.tr.data(), s.nb.data(), 2,
                                 found, x, y, next, back);
  EXPECT_EQ(found, 1);
  EXPECT_EQ(x, -5.0);
  EXPECT_EQ(y, 0.0);
  EXPECT_EQ(next, 3);
  EXPECT_EQ(tarvik::Mat<const i32>(s.nb.data(), 3, s.nt())(back, next), 2);
  tarvik::CNT_CROSSING_EDGE_UP(s.pt.data(), 3, 1, 2, 3, 10.0, 0.0, s.tr.data(), s.nb.data(), 2,
                               found, x, y, next, back);
  EXPECT_EQ(found, 0);
  EXPECT_EQ(next, 0);
  EXPECT_EQ(back, 0);
}

// The fast tracer, and the tracer that checks the tables in its first pass,
// against the plain reference, bit for bit: the stream, the count and the
// triangle table after the call, on the corpus clouds and a lattice with
// deleted columns, with heights that put many vertices exactly on a level, a
// few heights that are not numbers or infinite, both families, several
// tolerances and capacities from none to ample; the triangles listed by the
// AVX-512 build (where the processor has it) and by the baseline loop.
TEST(ContourTrace, FastTracerEqualsPlain) {
  std::vector<std::pair<std::string, support::Tin>> tins;
  // Heights in steps of 0.5, so that levels at whole numbers meet vertices.
  auto stepped = [](f64 x, f64 y) {
    return std::floor(8.0 * std::sin(0.013 * x) * std::cos(0.011 * y) + 0.003 * x) * 0.5;
  };
  for (const support::Cloud& c : support::corpus(300)) {
    tins.emplace_back(c.name, support::delaunay_tin(c.xy, stepped, 0, 0));
    support::Tin holes = support::delaunay_tin(c.xy, stepped, 0, 0);
    for (i32 v = 7; v <= holes.npoints(); v += 41)
      holes.z(v) = std::numeric_limits<f64>::quiet_NaN();
    for (i32 v = 11; v <= holes.npoints(); v += 53) holes.z(v) = INFINITY;
    for (i32 v = 13; v <= holes.npoints(); v += 59) holes.z(v) = -INFINITY;
    tins.emplace_back(c.name + " with heights not finite", holes);
  }
  support::Tin deleted = support::tin_with_deleted_columns(12, 9, 5);
  for (i32 v = 1; v <= deleted.npoints(); ++v)
    deleted.z(v) = stepped(37.0 * deleted.x(v), 41.0 * deleted.y(v));
  tins.emplace_back("lattice with deleted columns", deleted);

  for (const auto& [name, tin] : tins) {
    f64 zmin = 1e300, zmax = -1e300;
    for (i32 v = 1; v <= tin.npoints(); ++v)
      if (std::isfinite(tin.z(v)))
        zmin = std::fmin(zmin, tin.z(v)), zmax = std::fmax(zmax, tin.z(v));
    const f64 mid = std::round(0.5 * (zmin + zmax));
    for (const f64 level : {mid, mid + 0.5, mid + 0.25, zmin + 0.3 * (zmax - zmin), zmax + 1.0})
      for (const f64 eps : {0.0, 0.001, 0.3})
        for (const bool up : {false, true})
          for (const i32 cap : {0, 1, 2, 3, 7, 20, 4 * tin.nt + 10}) {
            struct State {
              support::Tin tin;
              V out;
              i32 result = 0;
            };
            State input{tin, V(2 * static_cast<size_t>(cap), kUnwritten), 0};
            enum class Path { kFast, kChecked, kPlain };
            auto run = [&](Path path) {
              return [=](State& st) {
                const f64* pt = st.tin.pt.data();
                i32* tr = st.tin.t.data();
                const i32* nb = st.tin.nb.data();
                if (path == Path::kChecked) {
                  i32 fit = -2;
                  auto* f = up ? tarvik::CNT_TRACE_LEVEL_UP_CHECKED
                               : tarvik::CNT_TRACE_LEVEL_DOWN_CHECKED;
                  st.result =
                      f(pt, 3, 1, 2, 3, level, eps, tr, nb, st.tin.nt, st.out.data(), cap, fit);
                  EXPECT_EQ(fit, 1);
                  return;
                }
                auto* f = path == Path::kFast
                              ? (up ? tarvik::CNT_TRACE_LEVEL_UP : tarvik::CNT_TRACE_LEVEL_DOWN)
                              : (up ? tarvik::CNT_TRACE_LEVEL_UP_plain
                                    : tarvik::CNT_TRACE_LEVEL_DOWN_plain);
                st.result = f(pt, 3, 1, 2, 3, level, eps, tr, nb, st.tin.nt, st.out.data(), cap);
              };
            };
            auto same = [](const State& a, const State& b) -> ::testing::AssertionResult {
              if (a.result != b.result)
                return ::testing::AssertionFailure() << "results " << a.result << ", " << b.result;
              if (a.tin.t != b.tin.t) return ::testing::AssertionFailure() << "triangle tables";
              return support::same_bits(a.out, b.out);
            };
            for (const bool avx512 : {true, false}) {
              if (!tarvik::detail::allow_contour_avx512(avx512)) continue;
              for (const Path path : {Path::kFast, Path::kChecked})
                EXPECT_TRUE(support::fast_equals_plain(input, run(path), run(Path::kPlain), same))
                    << name << ", level " << level << ", eps " << eps << (up ? ", up" : ", down")
                    << ", capacity " << cap << (path == Path::kFast ? ", fast" : ", checked")
                    << (avx512 ? ", AVX-512" : ", baseline");
            }
            tarvik::detail::allow_contour_avx512(true);
          }
  }
}

// The checked tracer reads the tables once and refuses them before it
// writes anything: a bad entry in a triangle the level never reaches or in
// the last column is found as surely as one on the line's way. Without work
// storage it does nothing and says so.
TEST(ContourTrace, CheckedTracerRefusesUnfitTablesBeforeWriting) {
  // The ramp strip: level 5 crosses every cell; level 12 none.
  const Surface base = ramp_strip();
  const i32 nt = base.nt();
  const i32 big = tarvik::kContourVertexMax;
  struct Case {
    const char* what;
    bool in_nb;
    i32 tri, slot, value;
    i32 fit;
  };
  const Case cases[] = {
      {"vertex 0", false, 1, 2, 0, 0},
      {"vertex 2^30 in the last column", false, nt, 3, big + 1, 0},
      {"vertex INT32_MIN in the last column", false, nt, 2, INT32_MIN, 0},
      {"negative second vertex", false, 3, 2, -1, 0},
      {"deleted, first vertex -2^30", false, nt, 1, -big - 1, 0},
      {"deleted, first vertex INT32_MIN", false, 2, 1, INT32_MIN, 0},
      {"link nt + 1 in the last column", true, nt, 1, nt + 1, 0},
      {"link -nt - 1", true, 1, 3, -nt - 1, 0},
      {"link INT32_MIN", true, 4, 2, INT32_MIN, 0},
      {"link INT32_MAX in the last column", true, nt, 3, INT32_MAX, 0},
      // At the limits, and what a deleted triangle holds beyond its first vertex.
      {"deleted, first vertex -(2^30 - 1)", false, nt, 1, -big, 1},
      {"link nt", true, 1, 1, nt, 1},
      {"link -nt", true, nt, 2, -nt, 1},
  };
  for (const f64 level : {5.0, 12.0})
    for (const Case& c : cases)
      for (const bool up : {false, true}) {
        Surface s = base;
        (c.in_nb ? s.nb : s.tr)[3 * (c.tri - 1) + (c.slot - 1)] = c.value;
        const I before = s.tr;
        V out(40, kUnwritten);
        i32 fit = -2;
        auto* f = up ? tarvik::CNT_TRACE_LEVEL_UP_CHECKED : tarvik::CNT_TRACE_LEVEL_DOWN_CHECKED;
        const i32 r = f(s.pt.data(), 3, 1, 2, 3, level, 0.0, s.tr.data(), s.nb.data(), nt,
                        out.data(), 20, fit);
        EXPECT_EQ(fit, c.fit) << c.what << ", level " << level;
        EXPECT_EQ(s.tr, before) << c.what << ", level " << level;
        if (c.fit == 0) {
          EXPECT_EQ(r, 0) << c.what;
          EXPECT_EQ(out, V(40, kUnwritten)) << c.what << ", level " << level;
        } else {
          EXPECT_GT(r, 0) << c.what << ", level " << level;
        }
      }
  // A deleted triangle is read no further than its first vertex.
  Surface s = base;
  s.tr[3 * (nt - 1)] = -7;
  s.tr[3 * (nt - 1) + 1] = 0;
  s.tr[3 * (nt - 1) + 2] = INT32_MIN;
  V out(40, kUnwritten);
  i32 fit = -2;
  EXPECT_GT(tarvik::CNT_TRACE_LEVEL_DOWN_CHECKED(s.pt.data(), 3, 1, 2, 3, 5.0, 0.0, s.tr.data(),
                                                 s.nb.data(), nt, out.data(), 20, fit),
            0);
  EXPECT_EQ(fit, 1);

  // No work storage: every depth of the scratch area held.
  std::vector<std::unique_ptr<tarvik::Scratch<char>>> held;
  for (i32 k = 0; k < tarvik::kScratchDepth; ++k)
    held.push_back(std::make_unique<tarvik::Scratch<char>>(1));
  Surface t = base;
  V none(40, kUnwritten);
  fit = -2;
  EXPECT_EQ(tarvik::CNT_TRACE_LEVEL_UP_CHECKED(t.pt.data(), 3, 1, 2, 3, 5.0, 0.0, t.tr.data(),
                                               t.nb.data(), nt, none.data(), 20, fit),
            0);
  EXPECT_EQ(fit, -1);
  EXPECT_EQ(none, V(40, kUnwritten));
  EXPECT_EQ(t.tr, base.tr);
  while (!held.empty()) held.pop_back();  // given back deepest first
}

}  // namespace

}  // namespace tarvik::test_surface_contours
