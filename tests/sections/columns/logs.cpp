// Borehole points from layer logs: top rows, elevations, code pairs, the
// statistics, the statuses, and the one-pass insertion and hashed lookups
// against the plain steps.
#include "sections/columns/logs.hpp"

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "sections/sections.hpp"

namespace tarvik::test_sections_columns_logs {

namespace {

using tarvik::f64;
using tarvik::i32;

// Layer logs with room for the top rows, and the outputs.
struct Logs {
  std::vector<i32> rows;  // [3, n + room]
  std::vector<f64> thick;
  i32 n = 0;
  std::vector<i32> ids;
  std::vector<f64> tops;  // [3, m]
  void layer(i32 id, i32 a, i32 b, f64 t) {
    rows.insert(rows.end(), {id, a, b});
    thick.push_back(t);
    ++n;
  }
  void list(i32 id, f64 x, f64 y, f64 z) {
    ids.push_back(id);
    tops.insert(tops.end(), {x, y, z});
  }
  void room(i32 extra) {
    rows.resize(3 * static_cast<size_t>(n + extra), -3);
    thick.resize(static_cast<size_t>(n + extra), -3.0);
  }
};

struct Out {
  i32 cap, bcap, scap;
  std::vector<i32> attr;
  std::vector<f64> pts;
  std::vector<i32> btab, stats;
  i32 count = -1, nb = -1, greatest = -1;
  Out(i32 c, i32 b, i32 s)
      : cap(c),
        bcap(b),
        scap(s),
        attr(5 * static_cast<size_t>(c), 66),
        pts(3 * static_cast<size_t>(c), -1.0),
        btab(3 * static_cast<size_t>(b), -1),
        stats(2 * static_cast<size_t>(s), -1) {}
  i32 run(Logs& l) {
    return tarvik::COL_BOREHOLES_FROM_LOGS(l.rows.data(), l.thick.data(), l.n, l.ids.data(),
                                           l.tops.data(), static_cast<i32>(l.ids.size()),
                                           attr.data(), pts.data(), count, cap, btab.data(), nb,
                                           bcap, stats.data(), greatest, scap);
  }
  i32 f(i32 field, i32 p) const { return attr[5 * (p - 1) + field - 1]; }
  f64 z(i32 p) const { return pts[3 * (p - 1) + 2]; }
};

TEST(Logs, OneLayerGivesATopAndABottom) {
  Logs l;
  l.layer(5, 1, 2, 3.0);
  l.room(1);
  l.list(5, 10, 20, 100);
  Out o(10, 4, 4);
  EXPECT_EQ(o.run(l), 0);
  EXPECT_EQ(l.n, 2);
  EXPECT_EQ(l.rows, (std::vector<i32>{5, 0, 0, 5, 1, 2}));
  EXPECT_EQ(l.thick, (std::vector<f64>{0.0, 3.0}));
  ASSERT_EQ(o.count, 2);
  EXPECT_EQ(o.pts, (std::vector<f64>{10, 20, 100, 10, 20, 97, -1, -1, -1, -1, -1, -1, -1, -1, -1,
                                     -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1}));
  // Fields: id, A pair, B pair, 0, own number.
  EXPECT_EQ(std::vector<i32>(o.attr.begin(), o.attr.begin() + 10),
            (std::vector<i32>{5, 1, 2, 0, 1, 5, 1000, 2000, 0, 2}));
  EXPECT_EQ(o.nb, 1);
  EXPECT_EQ(std::vector<i32>(o.btab.begin(), o.btab.begin() + 3), (std::vector<i32>{5, 1, 2}));
  EXPECT_EQ(o.greatest, 2);
  EXPECT_EQ(std::vector<i32>(o.stats.begin(), o.stats.begin() + 4),
            (std::vector<i32>{2, 1, 1, 0}));
}

TEST(Logs, CodePairsCarryTheLayerAboveOnlyWhenTheFirstCodesAgree) {
  Logs l;
  // Borehole 7: A 4, 4, 6 with B 1, 2, 3; borehole 8 is not listed.
  l.layer(7, 4, 1, 1.0);
  l.layer(7, 4, 2, 2.0);
  l.layer(7, 6, 3, 4.0);
  l.layer(8, 5, 9, 1.0);
  l.room(2);
  l.list(7, 0, 0, 50);
  Out o(10, 4, 20);
  EXPECT_EQ(o.run(l), 0);
  // The unlisted borehole keeps its top row in the logs.
  EXPECT_EQ(l.n, 6);
  EXPECT_EQ(l.rows[12], 8);
  EXPECT_EQ(l.rows[13], 0);
  ASSERT_EQ(o.count, 4);
  const std::vector<f64> z = {50, 49, 47, 43};
  const std::vector<i32> f2 = {4, 4004, 4006, 6000}, f3 = {1, 1002, 3, 3000};
  for (i32 p = 1; p <= 4; ++p) {
    EXPECT_EQ(o.z(p), z[p - 1]) << p;
    EXPECT_EQ(o.f(2, p), f2[p - 1]) << p;
    EXPECT_EQ(o.f(3, p), f3[p - 1]) << p;
  }
  // Codes 1..9: the listed borehole holds 1, 2 and 3, the unlisted 9 is not
  // counted; codes of no borehole sort after the others.
  EXPECT_EQ(o.greatest, 9);
  i32 holders = 0;
  for (i32 r = 1; r <= 9; ++r) {
    const i32 code = o.stats[2 * (r - 1)], count = o.stats[2 * (r - 1) + 1];
    EXPECT_EQ(count, r <= 3 ? 1 : 0) << r;
    if (count == 1) holders += code;
  }
  EXPECT_EQ(holders, 6);
}

TEST(Logs, FailuresReturnThreeAndKeepWhatWasWritten) {
  auto logs = [] {
    Logs l;
    l.layer(1, 1, 1, 1.0);
    l.layer(1, 1, 2, 1.0);
    l.layer(2, 1, 3, 1.0);
    l.room(2);
    l.list(1, 0, 0, 10);
    l.list(2, 5, 0, 10);
    return l;
  };
  {  // The borehole table holds one of the two runs.
    Logs l = logs();
    Out o(10, 1, 10);
    EXPECT_EQ(o.run(l), 3);
    EXPECT_EQ(l.n, 3);  // no top row inserted
  }
  {  // The points of borehole 2 do not fit.
    Logs l = logs();
    Out o(4, 4, 10);
    EXPECT_EQ(o.run(l), 3);
    EXPECT_EQ(l.n, 5);
    EXPECT_EQ(o.count, 3);
  }
  {  // The greatest code 3 exceeds the statistics' room.
    Logs l = logs();
    Out o(10, 4, 2);
    EXPECT_EQ(o.run(l), 3);
    EXPECT_EQ(o.count, 5);
    EXPECT_EQ(o.greatest, 3);
  }
  {  // Twice: a second top row per borehole.
    Logs l = logs();
    l.room(4);
    Out o(20, 4, 10);
    EXPECT_EQ(o.run(l), 0);
    EXPECT_EQ(o.run(l), 0);
    EXPECT_EQ(l.n, 7);
    EXPECT_EQ(o.count, 7);
  }
}

TEST(Logs, OnePassInsertionAndHashesGiveThePlainResults) {
  std::mt19937 rng(3);
  for (i32 it = 0; it < 200; ++it) {
    Logs l;
    const i32 nb = 1 + static_cast<i32>(rng() % 12);
    for (i32 b = 0; b < nb; ++b) {
      const i32 id = 1 + static_cast<i32>(rng() % 8);
      const i32 layers = 1 + static_cast<i32>(rng() % 5);
      for (i32 k = 0; k < layers; ++k)
        l.layer(id, static_cast<i32>(rng() % 4), static_cast<i32>(rng() % 7), 0.5 * (rng() % 6));
      if (rng() % 3 != 0) l.list(id, b, 2.0 * b, 100.0 + b);
    }
    if (rng() % 4 == 0) l.list(3, 1, 1, 1);  // an id listed twice
    l.room(nb);
    Logs m = l;
    const i32 cap = 1 + static_cast<i32>(rng() % 40);
    Out a(cap, 12, 10), b(cap, 12, 10);
    i32 sa = -1, sb = -1;
    const i32 nids = static_cast<i32>(l.ids.size());
    tarvik::COL_LOG_POINTS(l.rows.data(), l.thick.data(), l.n, l.ids.data(), l.tops.data(), nids,
                           a.attr.data(), a.pts.data(), a.count, a.cap, a.btab.data(), a.nb, 12,
                           sa);
    tarvik::COL_LOG_POINTS_plain(m.rows.data(), m.thick.data(), m.n, m.ids.data(), m.tops.data(),
                                 nids, b.attr.data(), b.pts.data(), b.count, b.cap, b.btab.data(),
                                 b.nb, 12, sb);
    ASSERT_EQ(sa, sb) << it;
    EXPECT_EQ(l.n, m.n);
    EXPECT_EQ(l.rows, m.rows);
    EXPECT_EQ(l.thick, m.thick);
    EXPECT_EQ(a.count, b.count);
    EXPECT_EQ(a.attr, b.attr);
    EXPECT_EQ(a.pts, b.pts);
    EXPECT_EQ(a.btab, b.btab);
    if (sa != 0) continue;
    i32 ga = -1, gb = -1, ca = -1, cb = -1;
    tarvik::COL_CODE_COUNTS(l.rows.data(), l.n, a.btab.data(), a.nb, a.stats.data(), ga, 10, ca);
    tarvik::COL_CODE_COUNTS_plain(l.rows.data(), l.n, a.btab.data(), a.nb, b.stats.data(), gb, 10,
                                  cb);
    EXPECT_EQ(ca, cb);
    EXPECT_EQ(ga, gb);
    EXPECT_EQ(a.stats, b.stats);
  }
}

}  // namespace

}  // namespace tarvik::test_sections_columns_logs
