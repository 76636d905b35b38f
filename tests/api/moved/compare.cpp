// Moved copies of the surface comparison exports: trimming to a region and
// cutting it out, common area, regions and volumes (by the intersection
// line and by the height difference), section areas, template insertion and
// joining a second surface, each answered at the origin and at
// national-grid coordinates alike. Surface A is the shared lattice
// (lattice.hpp); surface B a 5 x 5 lattice 10 apart from (15, 12) on a
// tilted plane that cuts A; the template a square of 8 with its centre.
#include "api/moved/lattice.hpp"

namespace tarvik::test_api_moved_compare {

namespace {

using moved::ex;
using moved::kN;
using moved::lattice;
using moved::padded;
using moved::Records;
using moved::Row;
using moved::table;
using moved::Tin;

constexpr int kPts = 400;   // point table columns
constexpr int kTris = 400;  // triangle table capacity
constexpr int kOl = 400;    // outline and list capacities
constexpr int kNB = 25;     // points of B
constexpr double kJitter = 0.3;

// A table of ld rows and kPts columns holding the (x, y, z) columns of p
// (rows past 3 zero).
std::vector<double> roomy(const std::vector<double>& p, std::size_t ld = 3) {
  std::vector<double> r(ld * kPts, 0.0);
  for (std::size_t k = 0; 3 * k + 2 < p.size() && k < kPts; ++k)
    for (std::size_t j = 0; j < 3; ++j) r[ld * k + j] = p[3 * k + j];
  return r;
}

std::vector<double> second_points() {
  std::vector<double> p(3 * (kNB + 4), 0.0);
  for (int j = 0; j < 5; ++j)
    for (int i = 0; i < 5; ++i) {
      const int k = 5 * j + i;
      const double x = 15.0 + 10.0 * i + 0.3 * std::sin(2.1 * k);
      const double y = 12.0 + 10.0 * j + 0.35 * std::cos(1.7 * k);
      p[3 * k] = x;
      p[3 * k + 1] = y;
      p[3 * k + 2] = 22.0 + 0.1 * x + 0.05 * y;
    }
  return p;
}
const Tin& tin_a() { return moved::tin(); }
const Tin& tin_b() {
  static const Tin k = moved::triangulate(second_points(), kNB);
  return k;
}

// The template: a square of 8 around its centre, heights 1 and 1.5.
std::vector<double> template_points() {
  return moved::point_table({{0, 0, 1}, {0, 8, 1}, {8, 8, 1}, {8, 0, 1}, {4, 4, 1.5}}, 9);
}
const Tin& tin_t() {
  static const Tin k = moved::triangulate(template_points(), 5);
  return k;
}

std::vector<int32_t> tris(const std::vector<int32_t>& v) { return padded(v, 3 * kTris); }
std::vector<int32_t> list(const std::vector<int32_t>& v) { return padded(v, kOl); }

// The region of the trims (x, y, z columns, closed by the marker), and the
// region of the comparisons ((x, y) columns, closed by the marker).
const std::vector<double> kRegion3 = {12, 8, 21, 12, 33, 21, 38, 33, 21, 38, 8, 21, -999999998, 0, 0};
const std::vector<double> kRegion2 = {20, 15, 20, 40, 45, 40, 45, 15, QX_BOUNDARY_END_CLOSED, 0};
// The section of the section areas.
const std::vector<double> kSection = {-3, 20, 25, 27, 60, 30};

Records pts(int at, int count, int size = 3) { return {at, size, {{1, 2}}, count}; }

const std::vector<Row>& trim_rows() {
  const Tin& a = tin_a();
  const double nta = a.nt, nol = double(a.hull.size());
  static const std::vector<double> pa = roomy(lattice());
  const std::string trim5 = "R....i.aai.ai.w.R..ao.a..";
  const std::string trim7 = "R....i.a.w.R..ao.a..aao.ao.";
  const auto in_place = [&](double mode) {
    return moved::Case{{3, 1, 2, 3, kN, kPts, nta, kTris, nol, kOl, 2000, 3, 5, kOl, 1e-4, mode},
                       {{1, pa}, {17, kRegion3}},
                       {{8, tris(a.t)}, {9, tris(a.nb)}, {12, list(a.hull)}}};
  };
  const auto copied = [&](double mode) {
    return moved::Case{{3, 1, 2, 3, kN, kPts, nta, 2000, 3, 5, kOl, 1e-4, mode, kTris, kOl},
                       {{1, pa}, {12, kRegion3}},
                       {{8, a.t}}};
  };
  static const std::vector<Row> r = {
      {"JN_MTR5",
       ex<QX_JN_MTR5>(),
       trim5,
       {in_place(1), in_place(-1), in_place(0)},
       1e-6,
       {pts(1, 6), {17, 3, {{1, 2}}, -5}},
       kJitter},
      {"JN_MTV5",
       ex<QX_JN_MTV5>(),
       trim5,
       {in_place(1), in_place(-2), in_place(0)},
       1e-6,
       {pts(1, 6), {17, 3, {{1, 2}}, -5}},
       kJitter},
      {"JN_MTR7",
       ex<QX_JN_MTR7>(),
       trim7,
       {copied(1), copied(-1)},
       1e-6,
       {pts(1, 6), {12, 3, {{1, 2}}, -5}},
       kJitter},
      {"JN_MTV7",
       ex<QX_JN_MTV7>(),
       trim7,
       {copied(3), copied(0)},
       1e-6,
       {pts(1, 6), {12, 3, {{1, 2}}, -5}},
       kJitter},
  };
  return r;
}

const std::string kBr30 = "R....i.-aai.a.-R....i.waai.a.-.ww.w-R.ao.ao.ao.ao.aao";

// The regions by the intersection line, unclipped and clipped, on the
// figure and its jittered copies.
moved::Case br30_case(double n) {
  const Tin& a = tin_a();
  const Tin& b = tin_b();
  static const std::vector<double> pa = roomy(lattice());
  static const std::vector<double> pb = roomy(second_points());
  return moved::Case{{3, 1, 2, 3, kN, kPts, double(a.nt), kTris, double(a.hull.size()), 3, 1, 2,
                      3, kNB, kPts, double(b.nt), kTris, double(b.hull.size()), 1e-4, kOl, n, kOl,
                      kOl, kOl, 100},
                     {{1, pa}, {16, pb}, {37, kRegion2}},
                     {{9, tris(a.t)},
                      {10, tris(a.nb)},
                      {13, a.hull},
                      {24, tris(b.t)},
                      {25, tris(b.nb)},
                      {28, b.hull}}};
}

const std::vector<Row>& comparison_rows() {
  const Tin& a = tin_a();
  const Tin& b = tin_b();
  const double nta = a.nt, ntb = b.nt, nola = double(a.hull.size()),
               nolb = double(b.hull.size());
  static const std::vector<double> pa = roomy(lattice());
  static const std::vector<double> pb = roomy(second_points());
  static const std::vector<double> pb4 = roomy(second_points(), 4);
  const auto ab = [&]() {
    return std::vector<std::pair<int, std::vector<double>>>{{1, pa}, {15, pb}};
  };
  const std::vector<std::pair<int, std::vector<int32_t>>> br01 = {
      {8, tris(a.t)}, {9, tris(a.nb)}, {24, tris(b.t)}, {25, tris(b.nb)}};
  const std::vector<std::pair<int, std::vector<int32_t>>> br10 = {
      {8, tris(a.t)}, {9, tris(a.nb)}, {25, tris(b.t)}, {26, tris(b.nb)}};
  const std::vector<double> common = {3,   1,  2, 3, kN,  kPts, nta, kTris, kOl, 3,
                                      1,   2,  3, kNB, kPts, ntb, kTris, kOl, 1e-4, 2000};
  const auto br30 = br30_case;
  const auto br03 = [&](double n, double mode) {
    return moved::Case{{3,  1,    2,    3,    kN,   kPts, nta, kTris, nola, 4, 1,   2,   3,  4,
                        kNB, kPts, ntb, kTris, nolb, kOl, 1e-4, 2000, n, kOl, kOl, kOl, 100, mode},
                       {{1, pa}, {16, pb4}, {38, kRegion2}},
                       {{9, tris(a.t)},
                        {10, tris(a.nb)},
                        {13, a.hull},
                        {25, tris(b.t)},
                        {26, tris(b.nb)},
                        {29, list(b.hull)}}};
  };
  static const std::vector<Row> r = {
      {"JJ_BR01",
       ex<QX_JJ_BR01>(),
       "R....i.aai.ao.R....i.-aaai.ao..ww.",
       {{common, ab(), br01}},
       1e-6,
       {pts(1, 6), pts(15, 20)},
       kJitter},
      {"JJ_BR10",
       ex<QX_JJ_BR10>(),
       "R....i.aai.ao.R....i.wwwaai.ao..ww.",
       {{common, ab(), br10}},
       1e-6,
       {pts(1, 6), pts(15, 20)},
       kJitter},
      {"JJ_BR30",
       ex<QX_JJ_BR30>(),
       kBr30,
       {br30(0)},
       1e-6,
       {pts(1, 6), pts(16, 21), {37, 2, {{1, 2}}, -5}},
       kJitter},
      // Clipped to a region: the figure only (its jittered copies below).
      {"JJ_BR30 clipped",
       ex<QX_JJ_BR30>(),
       kBr30,
       {br30(5)},
       1e-6,
       {pts(1, 6), pts(16, 21), {37, 2, {{1, 2}}, -5}},
       0.0},
      {"JJ_BR03",
       ex<QX_JJ_BR03>(),
       "R....i.wwwi.a.-R.....i.waai.ai..ww.w-R.ao.ao.ao.ao.aao.",
       {br03(0, 1), br03(5, 0)},
       1e-6,
       {pts(1, 6), pts(16, 22, 4), {38, 2, {{1, 2}}, -5}},
       kJitter},
      {"JJ_SECA",
       ex<QX_JJ_SECA>(),
       "R....i.aa.a.R....i.aa.a.R.w.ao.ao.ao.ao.ao.oaa.",
       {{{3, 1, 2, 3, kN, kPts, nta, nola, 3, 1, 2, 3, kNB, kPts, ntb, nolb, 3, kOl, kOl, kOl,
          kOl, kOl, kOl, 1e-4},
         {{1, pa}, {13, pb}, {25, kSection}},
         {{8, a.t}, {9, a.nb}, {11, a.hull}, {20, b.t}, {21, b.nb}, {23, b.hull}}}},
       1e-6,
       {pts(1, 6), pts(13, 18), {25, 2, {{1, 2}}, -3}},
       kJitter},
  };
  return r;
}

const std::vector<Row>& template_rows() {
  const Tin& a = tin_a();
  const Tin& t = tin_t();
  const double nta = a.nt, nola = double(a.hull.size()), ntt = t.nt,
               nolt = double(t.hull.size());
  static const std::vector<double> pa = roomy(lattice());
  static const std::vector<double> pt = template_points();
  const std::vector<std::pair<int, std::vector<int32_t>>> tables = {
      {8, tris(a.t)}, {9, tris(a.nb)}, {14, list(a.hull)}};
  const auto with = [&](std::vector<std::pair<int, std::vector<int32_t>>> v,
                        std::vector<std::pair<int, std::vector<int32_t>>> more) {
    v.insert(v.end(), more.begin(), more.end());
    return v;
  };
  // Placement: the template's centre (4, 4) on (22, 24), turned by 30
  // degrees.
  const std::vector<double> place = {22, 24, 4, 4, 30, 1};
  const auto cat = [](std::vector<double> x, const std::vector<double>& y) {
    x.insert(x.end(), y.begin(), y.end());
    return x;
  };
  const std::vector<double> base = {3, 1, 2, 3, kN, kPts, nta, kTris, 2000, nola, kOl};
  const std::vector<double> tmpl = {3, 1, 2, 3, 5};
  const auto mtr1 = [&]() {
    return moved::Case{cat(cat(cat(base, tmpl), {ntt, 40, nolt}), place),
                       {{1, pa}, {17, pt}},
                       with(tables, {{23, tris(t.t)}, {24, tris(t.nb)}, {27, t.hull}})};
  };
  const auto mtr2 = [&](double d) {
    return moved::Case{cat(cat(cat(cat(base, {d}), tmpl), {ntt, 40, nolt}), place),
                       {{1, pa}, {18, pt}},
                       with(tables, {{24, tris(t.t)}, {25, tris(t.nb)}, {28, padded(t.hull, 40)}})};
  };
  const auto join3 = [&]() {
    return moved::Case{cat(cat(cat(base, tmpl), {ntt, 40, nolt, 40}), cat(place, {1e-4})),
                       {{1, pa}, {17, pt}},
                       with(tables, {{24, tris(t.t)}, {25, tris(t.nb)}, {28, padded(t.hull, 40)}})};
  };
  const auto join2 = [&](double tol) {
    return moved::Case{
        cat(cat(cat(base, tmpl), {ntt, 40, nolt, 40, kOl, kOl}), cat(place, {1e-4, tol})),
        {{1, pa}, {17, pt}},
        with(tables, {{24, tris(t.t)}, {25, tris(t.nb)}, {28, padded(t.hull, 40)}})};
  };
  static const std::vector<Row> r = {
      {"IN_MTR1",
       ex<QX_IN_MTR1>(),
       "R....i.aai.w.ai.R.....aai.a.xyxy..",
       {mtr1()},
       1e-6,
       {pts(1, 6), pts(17, -5)},
       kJitter},
      {"IN_MTR3",
       ex<QX_IN_MTR3>(),
       "R....i.aai.w.ai.R.....aai.a.xyxy..",
       {mtr1()},
       1e-6,
       {pts(1, 6), pts(17, -5)},
       kJitter},
      {"IN_MTR2",
       ex<QX_IN_MTR2>(),
       "R....i.aai.w.ai..R.....aai.a.xyxy..",
       {mtr2(2.0), mtr2(0.5)},
       1e-6,
       {pts(1, 6), pts(18, -5)},
       kJitter},
      {"JN_MTR3",
       ex<QX_JN_MTR3>(),
       "R....i.aai.w.ai.R.....waai.ai.xyxy...",
       {join3()},
       1e-6,
       {pts(1, 6), pts(17, -5)},
       kJitter},
      {"JN_MTR2",
       ex<QX_JN_MTR2>(),
       "R....i.aai.w.ai.R.....waai.ai.w.w.xyxy....",
       {join2(0.5), join2(0.05)},
       1e-6,
       {pts(1, 6), pts(17, -5)},
       kJitter},
  };
  return r;
}

TEST(MovedCopies, Trims) { moved::check_table(trim_rows()); }
TEST(MovedCopies, Comparisons) { moved::check_table(comparison_rows()); }
TEST(MovedCopies, TemplatesAndJoins) { moved::check_table(template_rows()); }

// The jittered copies of the clipped figure: the intersection line passes
// through A in runs of points on one straight line (it is straight within
// each triangle of B), past corners whose two edges run on nearly that
// line. The areas, volumes, regions and B's tables must agree; A's triangle
// and link tables are not compared here: a point on an edge that two
// triangles share is met first in one of them or the other, as the last
// bits of the intersection points fall in each frame, and the split
// numbers the same triangles differently.
TEST(MovedCopies, ClippedRegionsOnJitteredCopies) {
  std::string codes = kBr30;
  codes[8] = codes[9] = 'w';  // A's triangles and links
  static const std::vector<Row> r = {{"JJ_BR30",
                                      ex<QX_JJ_BR30>(),
                                      codes,
                                      {br30_case(0), br30_case(5)},
                                      1e-6,
                                      {pts(1, 6), pts(16, 21), {37, 2, {{1, 2}}, -5}},
                                      kJitter}};
  moved::check_table(r);
}

}  // namespace

}  // namespace tarvik::test_api_moved_compare
