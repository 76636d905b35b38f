// Moved copies of the ground profile, draping and zoning exports over the
// lattice's TIN against a ring around it: the profile along a route and
// along three-point elements, plan lines draped, and design outlines zoned
// by the edge table and through a bucket index of the points (the index's
// record moves with the figure, its cells and links stay), each answered at
// the origin and at national-grid coordinates alike.
#include <algorithm>
#include <cmath>

#include "api/moved/lattice.hpp"

namespace tarvik::test_api_moved_profiles {

namespace {

using moved::ex;
using moved::kN;
using moved::lattice;
using moved::padded;
using moved::Records;
using moved::Row;
using moved::table;
using moved::tin;

constexpr int kBig = 400;    // point table columns (crossings are appended)
constexpr int kList = 400;   // list capacity of the draping
constexpr int kSet = 200;    // rows of each output set
constexpr int kCells = 16;   // cells of the bucket index
constexpr double kJitter = 0.5;
constexpr double kNull = -999999.0;

// The lattice and a clockwise ring of points 37 to 40 around it, 5 beyond.
const std::vector<double>& points() {
  static const std::vector<double> pt = [] {
    std::vector<double> p = lattice();
    const double ring[4][2] = {{-5, -5}, {-5, 55}, {55, 55}, {55, -5}};
    p.resize(3 * kBig, 0.0);
    for (int k = 0; k < 4; ++k) p[3 * (kN + k)] = ring[k][0], p[3 * (kN + k) + 1] = ring[k][1];
    return p;
  }();
  return pt;
}
const std::vector<int32_t> kRing = {kN + 1, kN + 2, kN + 3, kN + 4, kN + 1};

// The bucket index that QX_JI_NDX makes of the 40 points at the origin.
struct Index {
  std::vector<int32_t> cells, links;
  std::vector<double> g;
};
const Index& index() {
  static const Index ix = [] {
    Index r;
    std::vector<double> pt = points();
    const int32_t ld = 3, x = 1, y = 2, z = 3, n = kN + 4, ncell = kCells;
    std::vector<int8_t> fl(n, 0);
    r.cells.assign(ncell, 0);
    r.links.assign(n, 0);
    r.g.assign(12, 0.0);
    QX_JI_NDX(pt.data(), &ld, &x, &y, &z, &n, fl.data(), r.cells.data(), &ncell, r.links.data(),
              r.g.data());
    return r;
  }();
  return ix;
}

// Outlines (x, y, design height): across the surface and out of it, through
// the ground twice; and two parts, the second closed.
const std::vector<double> kOutline1 = {3, 4, 30, 45, 38, 10, 20, 52, 25};
const std::vector<double> kOutline2 = {12, 8, 15, 28, 31, 26, -999999, 0, 0,
                                       33, 12, 22, 41, 27, 18, 26, 40, 21, -999998, 0, 0};
// A plan line across the surface and out of the ring.
const std::vector<double> kLine = {4, 6, 27, 33, 46, 21, 61, 30};

const Records kSets[3] = {{0, 3, {{1, 2}}, 0}, {0, 3, {{1, 2}}, 0}, {0, 3, {{1, 2}}, 0}};

// The three set records at positions at, at + 3, at + 6 (each count after it).
std::vector<Records> sets_at(int at) {
  std::vector<Records> r;
  for (int k = 0; k < 3; ++k) {
    Records s = kSets[k];
    s.at = at + 3 * k;
    s.count = at + 3 * k + 1;
    r.push_back(s);
  }
  return r;
}

const std::vector<Row>& rows() {
  static const std::vector<Row> r = [] {
    const std::vector<double>& pt = points();
    const moved::Tin& k = tin();
    const double nt = k.nt, n = kN + 4;
    const Index& ix = index();
    std::vector<Row> out;
    {
      std::vector<Records> rec = {table(4, 9), {13, 3, {{1, 2}}, 0}};
      std::vector<Records> grid = rec;
      for (const Records& s : sets_at(17)) rec.push_back(s);
      std::vector<moved::Case> cases;
      for (const auto* o : {&kOutline1, &kOutline2}) {
        const double nout = double(o->size() / 3);
        cases.push_back({{nt, 3, 1, 2, 3, n, kBig, 5, nout, kBig, kSet, kSet, kSet},
                         {{4, pt}, {13, *o}},
                         {{1, k.t}, {2, k.nb}, {11, kRing}}});
      }
      out.push_back({"JV_PRZM", ex<QX_JV_PRZM>(), "aa.R....i.a.R.w.Ro.Ro.Ro.", cases, 1e-6, rec,
                     kJitter});
      // Through the index: cells, links and the grid record in place of the
      // edge table.
      for (const Records& s : sets_at(18)) grid.push_back(s);
      grid.push_back({17, 12, {{1, 2}, {3, 4}}, -1});
      std::vector<moved::Case> gcases;
      for (const auto* o : {&kOutline1, &kOutline2}) {
        const double nout = double(o->size() / 3);
        gcases.push_back({{nt, 3, 1, 2, 3, n, kBig, 5, nout, kSet, kSet, kSet},
                          {{4, pt}, {13, *o}, {17, ix.g}},
                          {{1, k.t}, {2, k.nb}, {11, kRing}, {15, ix.cells}, {16, ix.links}}});
      }
      out.push_back({"JV_PRZZ", ex<QX_JV_PRZZ>(), "aa.R....i.a.R.aaRRo.Ro.Ro.", gcases, 1e-6,
                     grid, kJitter});
    }
    out.push_back({"JV_PRFM",
                   ex<QX_JV_PRFM>(),
                   "aa.R....i.a.w.R.aao..",
                   {{{nt, 3, 1, 2, 3, n, kBig, 5, 3 * nt, double(kLine.size() / 2), kList, 0.001},
                     {{4, pt}, {15, kLine}},
                     {{1, k.t}, {2, k.nb}, {11, kRing}, {17, padded({}, kList)}},
                     {{18, std::vector<int8_t>(kList, 0)}}}},
                   1e-6,
                   {table(4, 9), {15, 2, {{1, 2}}, -int(kLine.size() / 2)}},
                   kJitter});
    // The route profile along a straight, an arc of bulge 0.2 and a
    // straight (its vertices moved; the bulge is no coordinate).
    const std::vector<double> route = {3,  6,  kNull, kNull, 20, 6,  0.2,   kNull,
                                       38, 24, kNull, kNull, 47, 44, kNull, kNull};
    out.push_back({"NJ_PRF2",
                   ex<QX_NJ_PRF2>(),
                   "R....a.w.R..a.wRao..",
                   {{{3, 1, 2, 3, nt, 3 * nt, 4, kNull, 5, kSet, 0.001},
                     {{1, pt}, {10, route}},
                     {{6, k.t}, {13, kRing}},
                     {{17, std::vector<int8_t>(kSet, 0)}}}},
                   1e-6,
                   {table(1, -kN), {10, 4, {{1, 2}}, -4}, {16, 4, {{1, 2}}, 18}},
                   kJitter});
    // The profile along three-point elements (a straight, an arc through
    // its third point, a clothoid whose end tangents meet at its third
    // point) at four stations.
    const std::vector<double> elements = {3,  10, 17, 10, 10, 10, 17, 10, 31, 10, 24, 17,
                                          31, 10, 46, 19, 40, 10};
    out.push_back({"JV_PRFC",
                   ex<QX_JV_PRFC>(),
                   "R....aa.w.w.Ra.a.Rai...",
                   {{{3, 1, 2, 3, nt, 1000, 1000, 3, 4, 0, kSet, kNull, 0.001},
                     {{1, pt}, {13, elements}, {16, {2, 10, 20, 35}}},
                     {{6, k.t}, {7, k.nb}, {14, {1, 2, 3}}},
                     {{19, std::vector<int8_t>(2 * kSet, 0)}}}},
                   1e-6,
                   {table(1, -kN), {13, 6, {{1, 2}, {3, 4}, {5, 6}}, -3}, {18, 4, {{1, 2}}, 20}},
                   kJitter});
    return out;
  }();
  return r;
}

TEST(MovedCopies, DrapingAndZoning) { moved::check_table(rows()); }

}  // namespace

}  // namespace tarvik::test_api_moved_profiles
