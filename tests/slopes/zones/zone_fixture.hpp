// A zone construction run over two small edge lines: B's vertices entered
// into one point table first, then A's (as the zone driver does), B
// converted into points, then the general construction.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "planar/planar.hpp"
#include "slopes/slopes.hpp"
#include "slopes/zones/faces.hpp"
#include "slopes/zones/general.hpp"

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

// A bending top line of 4 to 43 vertices (segments 6 to 12 long, an arc
// here and there) and a bottom line offset by 3 to 25 to its left (so that
// dividing lines meet, and meet again after a meeting), shaken in two reps
// of three; every fourth rep moved to national-grid coordinates.
inline void bent_band(std::mt19937& rng, i32 rep, std::vector<Vertex>& a, std::vector<Vertex>& b) {
  std::uniform_real_distribution<f64> unit(-1.0, 1.0);
  const i32 nv = 4 + rep % 40;
  const f64 d = 3.0 + 22.0 * (0.5 + 0.5 * unit(rng));
  const f64 bend = 0.2 + 0.6 * (0.5 + 0.5 * unit(rng));
  const f64 shake = rep % 3 == 0 ? 0.0 : 2.0 * (0.5 + 0.5 * unit(rng));
  const f64 ox = rep % 4 == 3 ? 5e5 : 0.0, oy = rep % 4 == 3 ? 5e6 : 0.0;
  a.clear();
  b.clear();
  f64 x = 0.0, y = 0.0, h = unit(rng);
  for (i32 i = 0; i < nv; ++i) {
    const f64 bulge = i % 7 == 3 && i + 1 < nv ? 0.1 * unit(rng) : 0.0;
    a.push_back({x + ox, y + oy, bulge});
    h += bend * unit(rng);
    const f64 len = 6.0 + 6.0 * (0.5 + 0.5 * unit(rng));
    x += len * std::cos(h);
    y += len * std::sin(h);
  }
  for (i32 i = 0; i < nv; ++i) {
    const i32 p = i > 0 ? i - 1 : i, q = i + 1 < nv ? i + 1 : i;
    const f64 dx = a[q].x - a[p].x, dy = a[q].y - a[p].y, len = std::hypot(dx, dy);
    b.push_back(
        {a[i].x - d * dy / len + shake * unit(rng), a[i].y + d * dx / len + shake * unit(rng)});
  }
}

// One SZN_DIVIDE_BAND call's inputs and outputs, laid out as the general
// construction lays them out (B extended by A's ends, rays twice the
// widest nearest-segment distance).
struct Division {
  std::vector<f64> P;
  i32 n = 0, nmax = 0, F = -1, nedges = -1, npolys = -1, status = -100, nB = 0;
  std::vector<i32> B;  // B as divided: extended by A's ends
  std::vector<i32> e = std::vector<i32>(tarvik::kEdgeFields * tarvik::kZoneWork, -7),
                   rec = std::vector<i32>(tarvik::kEdgeFields * tarvik::kZoneWork, -7),
                   ranges = std::vector<i32>(2 * tarvik::kZoneWork, -7);

  template <class Divide>
  void run(const ZoneRun& r, Divide divide) {
    P = r.P;
    n = r.n;
    nmax = r.nmax;
    std::vector<i32> A = r.A;
    B.assign(r.B.begin(), r.B.begin() + r.nB);
    B.resize(B.size() + 2, 0);
    nB = r.nB;
    i32 nA = r.nA;
    f64 L = 0.0;
    tarvik::SZN_RAY_LENGTH(P.data(), A.data(), nA, B.data(), nB, L);
    L *= 2.0;
    i32 sflag = 0, eflag = 0;
    ASSERT_TRUE(tarvik::SZN_EXTEND_B_TO_A_ENDS(P.data(), A.data(), nA, B.data(), nB,
                                               static_cast<i32>(B.size()), sflag, eflag));
    const auto x = [&](i32 v) { return P[3 * (v - 1)]; };
    const auto y = [&](i32 v) { return P[3 * (v - 1) + 1]; };
    const f64 sx = nB >= 2 ? x(B[1]) : 0.0, sy = nB >= 2 ? y(B[1]) : 0.0;
    const f64 ex = nB >= 2 ? x(B[nB - 2]) : 0.0, ey = nB >= 2 ? y(B[nB - 2]) : 0.0;
    status = divide(P.data(), n, nmax, B.data(), nB, A.data(), nA, r.bulA.data(), L, sflag, sx, sy,
                    eflag, ex, ey, F, tarvik::BandEdges{e.data(), nedges},
                    tarvik::FacePolygons{rec.data(), npolys, ranges.data()});
  }
  bool operator==(const Division& o) const {
    return P == o.P && n == o.n && F == o.F && nedges == o.nedges && npolys == o.npolys &&
           status == o.status && e == o.e && rec == o.rec && ranges == o.ranges;
  }
};

}  // namespace zone_test
