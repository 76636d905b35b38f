// Geological sections in the tests: boreholes written as lists of layer
// boundaries, the output tables of a section build with their capacities,
// and the checks of a built network that do not go through the library
// (edges meeting only at their ends, the areas of the faces by a walk of
// the sharpest turn).
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <random>
#include <utility>
#include <vector>

namespace support {

// One layer boundary: its elevation, the layer above and the layer below.
struct Boundary {
  double z;
  int32_t above, below;
};

// A borehole: its id, plan position and boundaries from the top down.
struct Borehole {
  int32_t id;
  double x, y;
  std::vector<Boundary> b;
};

// The input tables of a section build.
struct Boreholes {
  std::vector<int32_t> attr;  // [5, n]
  std::vector<double> pts;    // [3, n]
  std::vector<int32_t> tab;   // [3, nb]
  int32_t n = 0, nb = 0;

  void add(const Borehole& h) {
    tab.insert(tab.end(), {h.id, n + 1, n + static_cast<int32_t>(h.b.size())});
    for (const Boundary& b : h.b) {
      ++n;
      // Fields 1, 2 and 4 carry something to see that they travel along.
      attr.insert(attr.end(), {h.id, n, b.above * 1000 + b.below, 7 * n, n});
      pts.insert(pts.end(), {h.x, h.y, b.z});
    }
    ++nb;
  }
  void shift(double dx, double dy, double dz) {
    for (size_t i = 0; i < pts.size(); i += 3) {
      pts[i] += dx;
      pts[i + 1] += dy;
      pts[i + 2] += dz;
    }
  }
};

// Random consistent borehole logs: min_boreholes (2 unless given) to
// max_boreholes boreholes 20 to 59 apart, tops 100 to 109, each holding
// about two thirds of the layers 1..layers in order (at least layer 1), 1 to
// 5 thick, the last boundary with nothing below. With `short_ones` one
// borehole in three stops after the first few of its layers (a short
// borehole that the deeper boundaries of its neighbours pass below).
inline Boreholes random_logs(std::mt19937& rng, int32_t max_boreholes, int32_t layers,
                             int32_t min_boreholes = 2, bool short_ones = false) {
  Boreholes in;
  const int32_t nh =
      min_boreholes +
      static_cast<int32_t>(rng() % static_cast<uint32_t>(max_boreholes - min_boreholes + 1));
  double x = 0;
  for (int32_t h = 1; h <= nh; ++h) {
    Borehole b{h, x, 0, {}};
    x += 20.0 + rng() % 40;
    double z = 100.0 + rng() % 10;
    std::vector<int32_t> present;
    for (int32_t l = 1; l <= layers; ++l)
      if (rng() % 3 != 0) present.push_back(l);
    if (present.empty()) present.push_back(1);
    if (short_ones && rng() % 3 == 0)
      present.resize(1 + rng() % static_cast<uint32_t>(present.size()));
    int32_t above = 0;
    for (const int32_t l : present) {
      b.b.push_back({z, above, l});
      above = l;
      z -= 1 + rng() % 5;
    }
    b.b.push_back({z, above, 0});
    in.add(b);
  }
  return in;
}

// The output tables of a section build.
struct Section {
  int32_t pcap, bcap, ecap;
  std::vector<int32_t> attr;
  std::vector<double> pts;
  std::vector<int32_t> stab;
  std::vector<int32_t> edges;
  std::vector<double> tops;
  std::vector<int32_t> codes;
  int32_t npoints = -5, total = -5, nsb = -5, ecount = -5;

  Section(int32_t pc, int32_t bc, int32_t ec)
      : pcap(pc),
        bcap(bc),
        ecap(ec),
        attr(5 * static_cast<size_t>(pc), -7),
        pts(2 * static_cast<size_t>(pc), -7.0),
        stab(3 * static_cast<size_t>(bc), -7),
        edges(2 * static_cast<size_t>(ec), -7),
        tops(2 * static_cast<size_t>(bc), -7.0),
        codes(static_cast<size_t>(pc), -7) {}

  double st(int32_t p) const { return pts[2 * (p - 1)]; }
  double el(int32_t p) const { return pts[2 * (p - 1) + 1]; }
  int32_t a(int32_t p) const { return edges[2 * (p - 1)]; }
  int32_t b(int32_t p) const { return edges[2 * (p - 1) + 1]; }
  int32_t first(int32_t row) const { return stab[3 * (row - 1) + 1]; }
  int32_t last(int32_t row) const { return stab[3 * (row - 1) + 2]; }
  int32_t code(int32_t p) const { return attr[5 * (p - 1) + 2]; }

  // The edge (p, q) in either order, or 0.
  int32_t find(int32_t p, int32_t q) const {
    for (int32_t k = 1; k <= ecount; ++k)
      if ((a(k) == p && b(k) == q) || (a(k) == q && b(k) == p)) return k;
    return 0;
  }
  // The added point at (x, y) within tol, or 0.
  int32_t point_at(double x, double y, double tol = 1e-9) const {
    for (int32_t p = 1; p <= total; ++p)
      if (std::fabs(st(p) - x) < tol && std::fabs(el(p) - y) < tol) return p;
    return 0;
  }
  // The segments of the network: the edges and the steps of each column.
  std::vector<std::pair<int32_t, int32_t>> segments() const {
    std::vector<std::pair<int32_t, int32_t>> s;
    for (int32_t k = 1; k <= ecount; ++k) s.push_back({a(k), b(k)});
    for (int32_t r = 1; r <= nsb; ++r)
      for (int32_t p = first(r); p < last(r); ++p) s.push_back({p, p + 1});
    return s;
  }
};

// Whether point r lies on segment p-q away from its ends (within eps).
inline bool inside_segment(const Section& s, int32_t p, int32_t q, int32_t r, double eps) {
  const double ax = s.st(p), ay = s.el(p), bx = s.st(q), by = s.el(q);
  const double px = s.st(r), py = s.el(r);
  const double len = std::hypot(bx - ax, by - ay);
  if (len == 0) return false;
  const double cross = ((bx - ax) * (py - ay) - (by - ay) * (px - ax)) / len;
  const double t = ((px - ax) * (bx - ax) + (py - ay) * (by - ay)) / (len * len);
  return std::fabs(cross) < eps && t > eps && t < 1 - eps;
}

// True when no two segments of the network meet but at a shared end: no
// proper crossing, no end on another segment's inside, no edge twice.
inline bool edges_meet_at_ends(const Section& s, double eps = 1e-9) {
  const auto seg = s.segments();
  auto orient = [&](int32_t p, int32_t q, int32_t r) {
    return (s.st(q) - s.st(p)) * (s.el(r) - s.el(p)) - (s.el(q) - s.el(p)) * (s.st(r) - s.st(p));
  };
  for (size_t i = 0; i < seg.size(); ++i) {
    for (size_t j = i + 1; j < seg.size(); ++j) {
      const auto [p, q] = seg[i];
      const auto [r, t] = seg[j];
      if ((p == r && q == t) || (p == t && q == r)) return false;
      for (const int32_t e : {r, t})
        if (e != p && e != q && inside_segment(s, p, q, e, eps)) return false;
      for (const int32_t e : {p, q})
        if (e != r && e != t && inside_segment(s, r, t, e, eps)) return false;
      if (p == r || p == t || q == r || q == t) continue;
      const double d1 = orient(p, q, r), d2 = orient(p, q, t);
      const double d3 = orient(r, t, p), d4 = orient(r, t, q);
      if (((d1 > eps && d2 < -eps) || (d1 < -eps && d2 > eps)) &&
          ((d3 > eps && d4 < -eps) || (d3 < -eps && d4 > eps)))
        return false;
    }
  }
  return true;
}

// The signed areas (counter-clockwise positive) of the faces of the network:
// every directed segment is walked once, turning at each point onto the next
// segment clockwise from the way back. Bounded faces come out clockwise
// (negative), the outer face of each connected part counter-clockwise.
inline std::vector<double> face_areas(const Section& s) {
  const auto seg = s.segments();
  std::map<int32_t, std::vector<int32_t>> out;  // point -> far ends
  for (const auto& [p, q] : seg) {
    out[p].push_back(q);
    out[q].push_back(p);
  }
  auto angle = [&](int32_t p, int32_t q) { return std::atan2(s.el(q) - s.el(p), s.st(q) - s.st(p)); };
  for (auto& [p, ends] : out)
    std::sort(ends.begin(), ends.end(),
              [&](int32_t u, int32_t v) { return angle(p, u) < angle(p, v); });
  std::map<std::pair<int32_t, int32_t>, bool> used;
  std::vector<double> areas;
  for (const auto& [p0, q0] : seg) {
    for (const auto& start : {std::pair{p0, q0}, std::pair{q0, p0}}) {
      if (used[start]) continue;
      double area = 0;
      auto cur = start;
      for (size_t guard = 0; guard <= 2 * seg.size() && !used[cur]; ++guard) {
        used[cur] = true;
        const auto [u, v] = cur;
        area += (s.st(u) * s.el(v) - s.st(v) * s.el(u)) / 2;
        // At v, the next end counter-clockwise from the way back to u is the
        // sharpest right turn: the face on the right is traced.
        const auto& ends = out[v];
        const size_t at = std::find(ends.begin(), ends.end(), u) - ends.begin();
        const int32_t w = ends[(at + 1) % ends.size()];
        cur = {v, w};
      }
      areas.push_back(area);
    }
  }
  return areas;
}

// The areas of the bounded faces (clockwise, given as positive numbers),
// sorted ascending.
inline std::vector<double> bounded_face_areas(const Section& s) {
  std::vector<double> r;
  for (const double a : face_areas(s))
    if (a < 0) r.push_back(-a);
  std::sort(r.begin(), r.end());
  return r;
}

}  // namespace support
