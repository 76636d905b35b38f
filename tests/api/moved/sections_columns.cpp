// Moved copies of the section exports that draw borehole columns and fit a
// section to the ground: the column graph and its moved edge ends, the
// stubs out to the outer column sides, and the ground fits with and
// without a cover layer. Every point they take or give is a point of the
// section's plane (station, elevation), moved with the section.
#include <cstddef>
#include <vector>

#include "api/moved/harness.hpp"
#include "api/moved/section_net.hpp"

namespace tarvik::test_api_moved_sections_columns {

namespace {

using moved::ex;
using moved::padded;
using moved::plane;
using moved::Row;
using moved::traced;
using moved::Traced;
using D = std::vector<double>;
using I = std::vector<int32_t>;

constexpr double kJitter = 0.05;  // keeps the borehole columns near upright
constexpr int kOut = 600;

// The traced section's points with room for pcap points (unwritten slots
// hold the marker, which does not move).
D room(const Traced& s) {
  D p = s.pts;
  p.resize(2 * std::size_t(moved::kPcap), moved::kU);
  return p;
}

// Two boreholes 100 apart (boundaries 100, 90, 80; points 1-3 and 4-6), the
// layer between the top and the middle boundary a cover layer (its edges'
// first entries negative), and an edge from the bottom boundary up into it
// through point 7 at (80, 96); tops raised by 2 and 3 and a ground line
// that passes 1.5 above the layer's top at station 50.
struct Covered {
  D pts = [] {
    D p = {0, 100, 0, 90, 0, 80, 100, 100, 100, 90, 100, 80, 80, 96};
    p.resize(2 * 40, moved::kU);
    return p;
  }();
  I btab = {1, 1, 3, 2, 4, 6};
  I edges = padded({-1, 4, -2, 5, 3, 6, 3, 7}, 2 * 40);
  D tops = {0, 102, 100, 103};
  D ground = [] {
    D g = {0, 102, 50, 104, 100, 103};
    g.resize(2 * 12, moved::kU);
    return g;
  }();
};

const std::vector<Row>& rows() {
  const Traced& s = traced();
  const Covered cv;
  const double nb = s.nsb, ecount = s.ecount, total = s.total;
  const I edges(s.edges.begin(), s.edges.begin() + 2 * s.ecount);
  const I room_edges = padded(edges, 2 * std::size_t(moved::kEcap));
  const I stab(s.stab.begin(), s.stab.begin() + 3 * s.nsb);
  // New tops: raised and lowered at the borehole stations (0, 40, 90,
  // 126.88), then moved along the section as well; a ground line between.
  const D tops_up = {0, 102, 40, 100.5, 90, 100, 126.88, 97};
  const D tops_along = {5, 102, 42, 100.5, 96, 100, 130, 97};
  D ground = {10, 103, 25, 102.5, 60, 100.5, 75, 101, 110, 98};
  ground.resize(2 * 12, moved::kU);
  std::vector<moved::Case> h7, h7q, g5, h5, h4;
  for (const D* t : {&tops_up, &tops_along}) {
    for (const double ng : {0.0, 5.0}) {
      h7.push_back({{total, moved::kPcap, nb, ecount, moved::kEcap, ng, 1, 50, 200},
                    {{1, room(s)}, {9, *t}, {10, ground}},
                    {{4, stab}, {6, room_edges}}});
      h7q.push_back({{total, moved::kPcap, nb, ecount, moved::kEcap, ng, 1, 400, 200, 400, 400},
                     {{1, room(s)}, {9, *t}, {10, ground}},
                     {{4, stab}, {6, room_edges}}});
    }
  }
  const moved::Case cover = {{7, 40, 2, 4, 40, 3, 1, 200, 40, 40, 40},
                             {{1, cv.pts}, {9, cv.tops}, {10, cv.ground}},
                             {{4, cv.btab}, {6, cv.edges}}};
  for (const D& wg : {D{4, 2, 3}, D{6, 0, 0}, D{2, 5, 1}}) {
    g5.push_back({{nb, ecount, wg[0], wg[1], wg[2], 0, 0, kOut, kOut},
                  {{2, s.pts}},
                  {{1, s.attr}, {3, stab}, {5, edges}}});
    h5.push_back({{nb, ecount, wg[0], wg[1], wg[2], kOut, kOut},
                  {{2, s.pts}},
                  {{1, s.attr}, {3, stab}, {5, edges}}});
  }
  for (const double mode : {1.0, 2.0, 3.0})
    for (const double r : {1.0, nb})
      h4.push_back({{total, moved::kPcap, r, ecount, moved::kEcap, 5, 7, mode},
                    {{1, room(s)}},
                    {{4, stab}, {6, room_edges}}});
  static const std::vector<Row> r = {
      {"IG_G5",
       ex<QX_IG_G5>(),
       "aRa.a....a.w.Rao.ao.",
       g5,
       1e-6,
       {plane(2, -s.total), plane(14, 16)},
       kJitter},
      {"IG_H5",
       ex<QX_IG_H5>(),
       "aRa.a....Rao.ao.",
       h5,
       1e-6,
       {plane(2, -s.total), plane(10, 12)},
       kJitter},
      {"IG_H4", ex<QX_IG_H4>(), "Ri.a.ai....", h4, 1e-6, {plane(1, 2)}, kJitter},
      {"IG_H7",
       ex<QX_IG_H7>(),
       "Ri.a.ai.RR..w.w.",
       h7,
       1e-6,
       {plane(1, 2), plane(9, -4), plane(10, -12)},
       kJitter},
      {"IG_H7Q",
       ex<QX_IG_H7Q>(),
       "Ri.a.ai.RRi.w.a.w.ao.",
       h7q,
       1e-6,
       {plane(1, 2), plane(9, -4), plane(10, -12)},
       kJitter},
      // The cover layer's edges must close into one outline through the
      // columns' points: its copies move each point by less.
      {"IG_H7Q cover",
       ex<QX_IG_H7Q>(),
       "Ri.a.ai.RRi.w.a.w.ao.",
       {cover},
       1e-6,
       {plane(1, 2), plane(9, -4), plane(10, -12)},
       2e-4},
  };
  return r;
}

TEST(MovedCopies, SectionColumnsAndGroundFits) { moved::check_table(rows()); }

}  // namespace

}  // namespace tarvik::test_api_moved_sections_columns
