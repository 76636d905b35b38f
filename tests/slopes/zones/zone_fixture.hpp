// A zone construction run over two small edge lines: B's vertices entered
// into one point table first, then A's (as the zone driver does), B
// converted into points, then the general construction.
#pragma once

#include <cmath>
#include <vector>

#include "planar/planar.hpp"
#include "slopes/slopes.hpp"

namespace zone_test {

using tarvik::f64;
using tarvik::i32;

struct Vertex {
  f64 x, y, bulge = 0.0;
};

struct ZoneRun {
  i32 nmax = 4000;
  std::vector<f64> P = std::vector<f64>(3 * 4000, 0.0);
  i32 n = 0;
  std::vector<i32> A, Bv, B;
  std::vector<f64> bulA, bulB;
  i32 nA = 0, nB = 0;
  i32 zcap = 4000, pcap = 500, dcap = 500;
  std::vector<i32> zlist = std::vector<i32>(4001, 0), zparts = std::vector<i32>(1000, 0),
                   wlist = std::vector<i32>(4001, 0), wparts = std::vector<i32>(1000, 0),
                   divs = std::vector<i32>(1000, 0);
  std::vector<f64> frames = std::vector<f64>(2000, 0.0);
  i32 zcount = 0, nzones = 0, orient = -5, ndivs = 0, status = -100;

  i32 add(f64 x, f64 y) {
    i32 idx = 0;
    tarvik::PTB_FIND_OR_ADD(P.data(), 3, 1, 2, 3, n, nmax, x, y, 0.0, tarvik::f32(0.001f), idx);
    return idx;
  }

  // Enters the lines and converts B; false when the conversion fails.
  bool enter(const std::vector<Vertex>& a, const std::vector<Vertex>& b) {
    for (const auto& v : b) {
      Bv.push_back(add(v.x, v.y));
      bulB.push_back(v.bulge);
    }
    for (const auto& v : a) {
      A.push_back(add(v.x, v.y));
      bulA.push_back(v.bulge);
    }
    nA = static_cast<i32>(A.size());
    B.assign(4000, 0);
    i32 st = 0;
    tarvik::SZN_CONVERT_SEGMENTS(P.data(), n, nmax, Bv.data(), bulB.data(),
                                 static_cast<i32>(Bv.size()), B.data(), nB, 4000, st);
    return st == 0;
  }

  i32 run() {
    status = tarvik::SZN_ZONES_GENERAL(P.data(), n, nmax, A.data(), nA, nA, B.data(), nB, nB, 0.0,
                                       bulA.data(), zlist.data(), zcount, zcap, zparts.data(),
                                       nzones, pcap, frames.data(), wparts.data(), wlist.data(),
                                       orient, divs.data(), ndivs, dcap);
    return status;
  }

  i32 first(i32 z) const { return std::abs(zparts[2 * (z - 1)]); }
  i32 last(i32 z) const { return std::abs(zparts[2 * (z - 1) + 1]); }
  f64 x(i32 v) const { return P[3 * (v - 1)]; }
  f64 y(i32 v) const { return P[3 * (v - 1) + 1]; }
  f64 area(i32 z) const {
    return tarvik::RING_AREA(P.data(), 3, 1, 2, zlist.data(), first(z), last(z));
  }
  f64 total_area() const {
    f64 s = 0.0;
    for (i32 z = 1; z <= nzones; ++z) s += area(z);
    return s;
  }
  // The number of the point at (px, py) within tol; 0 when none.
  i32 find(f64 px, f64 py, f64 tol = 1e-9) const {
    for (i32 v = 1; v <= n; ++v)
      if (std::fabs(x(v) - px) <= tol && std::fabs(y(v) - py) <= tol) return v;
    return 0;
  }
  bool has_div(i32 a, i32 b) const {
    for (i32 k = 0; k < ndivs; ++k)
      if ((divs[2 * k] == a && divs[2 * k + 1] == b) || (divs[2 * k] == b && divs[2 * k + 1] == a))
        return true;
    return false;
  }
};

}  // namespace zone_test
