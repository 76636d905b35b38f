// The segments of a list as it came in, in a hierarchy of runs of
// consecutive segments bounded by boxes turned to their directions, for the
// boundary noding's pair scan on a crowded pair: a comb's long spikes at an
// angle have boxes that each overlap a share of all the other contour's
// short steps, though the spike's line passes near only a few of them. A run
// turned to its own direction hugs a stretch of the contour, so that a whole
// run lying on one side of a spike's line (the scan's side test) is passed
// over at once. Private to the contour noding.
#pragma once

#include <cmath>
#include <cstdint>

#include "base/scratch.hpp"
#include "base/table_view.hpp"
#include "overlay/turned_runs.hpp"

namespace tarvik::detail {

// Bounds of a run of segments: their box, and a box in a frame turned to the
// run's mean direction, grown by the rounding of its making.
struct RunBox : TurnedBox {
  f64 x0, y0, x1, y1;
  i32 alive;  // segments of the run still in the hierarchy
};

// A pair is crowded where a sample of kRunsSample queries of the grid (one
// each for evenly spaced segments) hands more than kRunsPerQuery entries
// each, by more than kRunsCrowded in all on average: then the runs below
// serve the searches. (The fuzz build takes the runs at once.)
#if defined(TARVIK_FUZZ_SMALL_THRESHOLDS) && TARVIK_FUZZ_SMALL_THRESHOLDS
inline constexpr i64 kRunsPerQuery = 1;
inline constexpr i64 kRunsCrowded = 0;
#else
inline constexpr i64 kRunsPerQuery = 8;
inline constexpr i64 kRunsCrowded = 1;
#endif
inline constexpr i32 kRunsSample = 256;

// Whether the segment (x1, y1) (x2, y2) lies wholly beyond one side of the
// box [qx0, qx1] x [qy0, qy1].
inline bool beside_box(f64 x1, f64 y1, f64 x2, f64 y2, f64 qx0, f64 qy0, f64 qx1, f64 qy1) {
  return (x1 < qx0 && x2 < qx0) || (x1 > qx1 && x2 > qx1) || (y1 < qy0 && y2 < qy0) ||
         (y1 > qy1 && y2 > qy1);
}

class SegmentRuns {
 public:
  static constexpr i32 kRun = 8;
  static constexpr f64 kEps = kTurnedEps;

  // Segments 0..nseg-1: seg(v, x1, y1, x2, y2) gives the ends of segment v
  // or false when it stays out of the hierarchy; every end given must be
  // finite, with coordinates at most big in size (below 1e300). Runs are
  // kRun consecutive segments; each level above joins two neighbouring
  // runs. Every bound holds the points within pad of the segments too (pad
  // at least 0 and finite). False when the storage cannot be had.
  template <class Seg>
  bool build(i32 nseg, f64 ox, f64 oy, f64 big, f64 pad, Seg seg) {
    nseg_ = nseg > 0 ? nseg : 0;
    const i32 nruns = nseg_ > 0 ? (nseg_ + kRun - 1) / kRun : 1;
    leaves_ = 1;
    while (leaves_ < nruns) leaves_ *= 2;
    if (!alive_.reserve(nseg_ > 0 ? nseg_ : 1) || !node_.reserve(2 * static_cast<i64>(leaves_)))
      return false;
    fill(ox, oy, big, pad, seg, false);
    return true;
  }

  // The bounds made anew with another pad (at least 0 and finite), over the
  // storage that build took, for the segments still in the hierarchy (seg
  // as for build): those that left it stay out.
  template <class Seg>
  void rebuild(f64 ox, f64 oy, f64 big, f64 pad, Seg seg) {
    fill(ox, oy, big, pad, seg, true);
  }

 private:
  template <class Seg>
  void fill(f64 ox, f64 oy, f64 big, f64 pad, Seg seg, bool only_alive) {
    // The rounding of a projection, and of a corner carried up one level.
    mu_ = 64.0 * kEps * (2.0 * big + 1e-300);
    for (i32 r = 0; r < leaves_; ++r) {
      RunBox& n = node_[leaves_ + r];
      n.alive = 0;
      n.dc = n.ds = 0.0;
      const i32 v0 = r * kRun, v1 = v0 + kRun < nseg_ ? v0 + kRun : nseg_;
      f64 x1 = 0.0, y1 = 0.0, x2 = 0.0, y2 = 0.0;
      for (i32 v = v0; v < v1; ++v) {
        if (only_alive && alive_[v] == 0) continue;
        alive_[v] = seg(v, x1, y1, x2, y2) ? 1 : 0;
        if (alive_[v] == 0) continue;
        const f64 dx = x2 - x1, dy = y2 - y1;
        const f64 bx0 = x1 < x2 ? x1 : x2, bx1 = x1 < x2 ? x2 : x1;
        const f64 by0 = y1 < y2 ? y1 : y2, by1 = y1 < y2 ? y2 : y1;
        if (n.alive == 0) {
          n.x0 = bx0, n.x1 = bx1, n.y0 = by0, n.y1 = by1;
        } else {
          n.x0 = bx0 < n.x0 ? bx0 : n.x0, n.x1 = bx1 > n.x1 ? bx1 : n.x1;
          n.y0 = by0 < n.y0 ? by0 : n.y0, n.y1 = by1 > n.y1 ? by1 : n.y1;
        }
        n.dc += dx * dx - dy * dy;
        n.ds += 2.0 * dx * dy;
        ++n.alive;
      }
      if (n.alive == 0) continue;
      turned_axes(n);
      bool first = true;
      for (i32 v = v0; v < v1; ++v) {
        if (alive_[v] == 0) continue;
        seg(v, x1, y1, x2, y2);
        turned_take(n, x1 - ox, y1 - oy, first);
        turned_take(n, x2 - ox, y2 - oy, first);
      }
      // (A point within pad of a segment lies within pad of its turned box
      // on each of the box's axes.)
      n.x0 -= pad, n.y0 -= pad, n.x1 += pad, n.y1 += pad;
      n.s0 -= pad, n.s1 += pad, n.t0 -= pad, n.t1 += pad;
      turned_grow(n, mu_);
    }
    for (i32 i = leaves_ - 1; i >= 1; --i) {
      RunBox& n = node_[i];
      const RunBox& l = node_[2 * i];
      const RunBox& r = node_[2 * i + 1];
      if (l.alive == 0 || r.alive == 0) {
        n = l.alive > 0 ? l : r;
        continue;
      }
      n.alive = l.alive + r.alive;
      n.x0 = l.x0 < r.x0 ? l.x0 : r.x0, n.x1 = l.x1 > r.x1 ? l.x1 : r.x1;
      n.y0 = l.y0 < r.y0 ? l.y0 : r.y0, n.y1 = l.y1 > r.y1 ? l.y1 : r.y1;
      turned_join(n, l, r);
      turned_grow(n, mu_);
    }
  }

 public:
  // Segment v leaves the hierarchy (it has changed).
  void kill(i32 v) {
    if (v < 0 || v >= nseg_ || alive_[v] == 0) return;
    alive_[v] = 0;
    for (i32 i = leaves_ + v / kRun; i >= 1; i /= 2) --node_[i].alive;
  }
  bool holds(i32 v) const { return v >= 0 && v < nseg_ && alive_[v] != 0; }

  // f(v) for every segment still in the hierarchy in a run that keep(run)
  // keeps, all the way up.
  template <class KeepRun, class F>
  void visit(KeepRun keep, F f) const {
    i32 stack[72];
    i32 top = 0;
    stack[top++] = 1;
    while (top > 0) {
      const i32 i = stack[--top];
      const RunBox& n = node_[i];
      if (n.alive == 0 || !keep(n)) continue;
      if (i >= leaves_) {
        const i32 v0 = (i - leaves_) * kRun, v1 = v0 + kRun < nseg_ ? v0 + kRun : nseg_;
        for (i32 v = v0; v < v1; ++v)
          if (alive_[v] != 0) f(v);
        continue;
      }
      stack[top++] = 2 * i + 1;
      stack[top++] = 2 * i;
    }
  }

  // Whether the box [x0, x1] x [y0, y1] can meet the turned box of n: false
  // only when the box lies wholly beyond one of the turned box's sides (its
  // projections onto the turned axes, about (ox, oy), rounding included),
  // for coordinates at most big in size.
  static bool meets_turned(const RunBox& n, f64 x0, f64 y0, f64 x1, f64 y1, f64 ox, f64 oy,
                           f64 big) {
    const f64 qx0 = x0 - ox, qx1 = x1 - ox, qy0 = y0 - oy, qy1 = y1 - oy;
    const f64 a0 = n.ux * qx0, a1 = n.ux * qx1, b0 = n.uy * qy0, b1 = n.uy * qy1;
    const f64 c0 = n.ux * qy0, c1 = n.ux * qy1, d0 = -n.uy * qx0, d1 = -n.uy * qx1;
    const f64 slo = (a0 < a1 ? a0 : a1) + (b0 < b1 ? b0 : b1);
    const f64 shi = (a0 < a1 ? a1 : a0) + (b0 < b1 ? b1 : b0);
    const f64 tlo = (c0 < c1 ? c0 : c1) + (d0 < d1 ? d0 : d1);
    const f64 thi = (c0 < c1 ? c1 : c0) + (d0 < d1 ? d1 : d0);
    const f64 err = 8.0 * kEps *
                    ((std::fabs(n.ux) + std::fabs(n.uy)) *
                         (std::fabs(qx0) + std::fabs(qx1) + std::fabs(qy0) + std::fabs(qy1)) +
                     4.0 * big);
    // (A NaN fails every comparison: the boxes then count as meeting.)
    return !(shi + err < n.s0 || slo - err > n.s1 || thi + err < n.t0 || tlo - err > n.t1);
  }

 private:
  // (Taken in this order, given back in the reverse one.)
  Scratch<std::uint8_t> alive_;
  Scratch<RunBox> node_;
  i32 nseg_ = 0, leaves_ = 1;
  f64 mu_ = 0.0;
};

}  // namespace tarvik::detail
