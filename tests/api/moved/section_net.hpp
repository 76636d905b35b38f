// The section the moved copies of the section exports share: four
// boreholes in plan and the section the traced build (QX_IG_G3G, mode 2)
// makes of them at the origin.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "api/moved/harness.hpp"
#include "support/sections.hpp"

namespace moved {

using support::Boreholes;

// Three boreholes with layers 1..3 everywhere, the middle one's layer 2
// pinching out towards the third, and a fourth with layers 1 and 3 only.
inline Boreholes boreholes() {
  Boreholes in;
  in.add({1, 0, 0, {{100, 0, 1}, {95, 1, 2}, {90, 2, 3}, {80, 3, 0}}});
  in.add({2, 24, 32, {{101, 0, 1}, {97, 1, 2}, {91, 2, 3}, {79, 3, 0}}});
  in.add({3, 54, 72, {{99, 0, 1}, {96, 1, 3}, {78, 3, 0}}});
  in.add({4, 90, 80, {{98, 0, 1}, {94, 1, 3}, {85, 3, 0}}});
  return in;
}

constexpr double kPcap = 400, kBcap = 8, kEcap = 300;
// A section traced at the origin: its points (station, elevation), edges,
// section borehole table, loop list and loop table.
struct Traced {
  std::vector<double> pts = std::vector<double>(2 * std::size_t(kPcap), 0.0);
  std::vector<int32_t> attr = std::vector<int32_t>(5 * std::size_t(kPcap), 0);
  std::vector<int32_t> stab = std::vector<int32_t>(3 * std::size_t(kBcap), 0);
  std::vector<int32_t> edges = std::vector<int32_t>(2 * std::size_t(kEcap), 0);
  std::vector<int32_t> ecodes = std::vector<int32_t>(2 * std::size_t(kEcap), 0);
  std::vector<int32_t> list = std::vector<int32_t>(4 * std::size_t(kEcap), 0);
  std::vector<int32_t> table = std::vector<int32_t>(4 * std::size_t(kEcap), 0);
  std::vector<double> tops = std::vector<double>(2 * std::size_t(kBcap), 0.0);
  std::vector<int32_t> codes = std::vector<int32_t>(std::size_t(kPcap), 0);
  int32_t npoints = 0, total = 0, nsb = 0, ecount = 0, nloops = 0;
};

inline const Traced& traced() {
  static const Traced t = [] {
    Traced s;
    const Boreholes in = boreholes();
    const std::vector<int32_t> ids = {1, 2, 3, 4};
    const int32_t m = 4, pcap = int32_t(kPcap), bcap = int32_t(kBcap), ecap = int32_t(kEcap),
                  mode = 2;
    EXPECT_EQ(QX_IG_G3G(in.attr.data(), in.pts.data(), in.tab.data(), &in.nb, ids.data(), &m,
                        s.attr.data(), s.pts.data(), &s.npoints, &s.total, &pcap, s.stab.data(),
                        &s.nsb, &bcap, s.edges.data(), s.ecodes.data(), &s.ecount, &ecap, &mode,
                        s.tops.data(), s.codes.data(), s.list.data(), s.table.data()),
              0);
    while (s.nloops < ecap && s.table[3 * std::size_t(s.nloops)] != 0) ++s.nloops;
    s.pts.resize(2 * std::size_t(s.total));
    return s;
  }();
  return t;
}

// A point table of 2 values a point (station, elevation); count as in
// Records.
inline Records plane(int at, int count) { return {at, 2, {{1, 2}}, count}; }

}  // namespace moved
