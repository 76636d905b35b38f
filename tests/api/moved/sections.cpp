// Moved copies of the geological section exports. The builds take the
// boreholes' plan positions: moved to national-grid coordinates, the section
// (stations from 0 along the line, elevations) must come out the same. The
// queries on a built section take points of its plane (station,
// elevation): moved with the section, their answers move with it.
#include "api/moved/harness.hpp"
#include "api/moved/section_net.hpp"

namespace tarvik::test_api_moved_sections {

namespace {

using moved::boreholes;
using moved::Boreholes;
using moved::ex;
using moved::kBcap;
using moved::kEcap;
using moved::kPcap;
using moved::Records;
using moved::Row;
using moved::traced;
using moved::Traced;

// The plan positions of the borehole points.
const Records kPlan = {2, 3, {{1, 2}}, -1};

moved::Case build_case(const std::vector<int32_t>& ids, double mode, bool listed = false) {
  static const Boreholes in = boreholes();
  const double k = double(ids.size());
  std::vector<double> in_values = {double(in.nb), k, kPcap, kBcap, kEcap, mode};
  std::vector<std::pair<int, std::vector<int32_t>>> ints = {{1, in.attr}, {3, in.tab}, {5, ids}};
  if (listed) {
    in_values.push_back(1);
    ints.push_back({24, {2}});
  }
  return moved::Case{in_values, {{2, in.pts}}, ints};
}

const std::vector<Row>& build_rows() {
  const std::vector<int32_t> all = {1, 2, 3, 4}, groups = {1, 2, -3, 4};
  static const std::vector<Row> r = {
      {"IG_H3S",
       ex<QX_IG_H3S>(),
       "aRa.a.aaoo.ao.ao..aa",
       {build_case(all, 1), build_case(all, 2)},
       1e-6,
       {kPlan}},
      {"IG_G3Q",
       ex<QX_IG_G3Q>(),
       "aRa.a.aaoo.ao.aaao..aa",
       {build_case(all, 1), build_case(all, 2), build_case(groups, 2)},
       1e-6,
       {kPlan}},
      {"IG_G3G",
       ex<QX_IG_G3G>(),
       "aRa.a.aaoo.ao.aao..aaaa",
       {build_case(all, 1), build_case(all, 2), build_case(all, 3), build_case(groups, 4)},
       1e-6,
       {kPlan}},
      {"IG_G3GG",
       ex<QX_IG_G3GG>(),
       "aRa.a.aaoo.ao.aao..aaaaa.",
       {build_case(all, 2, true), build_case(all, 4, true)},
       1e-6,
       {kPlan}},
  };
  return r;
}

const std::vector<Row>& plane_rows() {
  const Traced& s = traced();
  const Records section = {1, 2, {{1, 2}}, -1};
  const double nloops = s.nloops;
  // Points in the section plane: in layer 1 near borehole 1, in layer 3
  // between boreholes 3 and 4, on the top edge, above the section.
  const std::vector<std::array<double, 2>> at = {{5, 98}, {75, 88}, {0, 100}, {40, 120}};
  std::vector<moved::Case> ig2, ig3, r25;
  for (const auto& p : at) {
    ig2.push_back({{nloops, p[0], p[1]}, {{1, s.pts}}, {{2, s.list}, {3, s.table}}});
    ig3.push_back({{nloops, p[0], p[1]}, {{1, s.pts}}, {{2, s.list}, {3, s.table}}});
    r25.push_back({{nloops, p[0], p[1], 7}, {{1, s.pts}}, {{2, s.list}, {3, s.table}}});
  }
  // The section's edges run from the smaller to the larger station.
  std::vector<int32_t> edges(s.edges.begin(), s.edges.begin() + 2 * s.ecount);
  for (std::size_t e = 0; e < edges.size(); e += 2)
    if (s.pts[2 * std::size_t(edges[e] - 1)] > s.pts[2 * std::size_t(edges[e + 1] - 1)])
      std::swap(edges[e], edges[e + 1]);
  static const std::vector<Row> r = {
      {"IG_H8",
       ex<QX_IG_H8>(),
       "Ra.R",
       {{{double(s.nsb)}, {{1, s.pts}}, {{2, s.stab}}}},
       1e-6,
       {section, {4, 2, {{1, 2}}, -s.nsb}},
       0.3},
      {"IG_H6",
       ex<QX_IG_H6>(),
       "Ra.wao.ao.",
       {{{double(s.ecount), 400, 400}, {{1, s.pts}}, {{2, edges}}}},
       1e-6,
       {section},
       0.3},
      {"IG_IG2", ex<QX_IG_IG2>(), "Raa.xyoo", ig2, 1e-6, {section}, 0.3},
      {"IG_IG3", ex<QX_IG_IG3>(), "Raa.xyaowo", ig3, 1e-6, {section}, 0.3},
      {"IG_R25", ex<QX_IG_R25>(), "Raa.xyiaow", r25, 1e-6, {section}, 0.3},
  };
  return r;
}

TEST(MovedCopies, SectionBuilds) { moved::check_table(build_rows()); }
TEST(MovedCopies, SectionQueries) { moved::check_table(plane_rows()); }

}  // namespace

}  // namespace tarvik::test_api_moved_sections
