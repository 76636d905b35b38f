// Noding of one index list against itself: every place where the polyline
// crosses, touches or runs back over itself becomes a vertex shared by all
// segments concerned.
#include "overlay/node_self.hpp"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>

#include "base/grid_index.hpp"
#include "base/scratch.hpp"
#include "overlay/list_edit.hpp"
#include "overlay/node_index.hpp"
#include "overlay/overlay.hpp"
#include "overlay/turned_runs.hpp"
#include "planar/planar.hpp"

namespace tarvik {

namespace {

// The paths the indexed self-noding took (detail::self_scan_paths).
std::atomic<i64> g_self_paths_indexed{0};
std::atomic<i64> g_self_paths_handed_over{0};

using detail::crossing_height;
using detail::has_room;
using detail::insert_after;
using detail::insert_if_room;
using detail::insert_two_if_room;
using detail::kNoNode;

}  // namespace

void OVL_NODE_SELF_INSERT(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32& N, i32 NMAX, f64 x, f64 y,
                          i32* list, i32& pos1, i32& count, i32 capacity, i32& pos2, i32& status,
                          i32 code) {
  const Vec<i32> L(list, capacity);
  const i32 a1 = L(pos1), a2 = L(pos1 + 1);
  const i32 b1 = L(pos2), b2 = L(pos2 + 1);
  status = 0;
  switch (code) {
    case 10: {
      if (!has_room(count, capacity, 2)) {
        status = 1;
        return;
      }
      if (N >= NMAX) {
        status = 3;
        return;
      }
      const Mat<f64> P(PT, LD, NMAX);
      const i32 p = N + 1;
      P(IX, p) = x;
      P(IY, p) = y;
      if (IZ >= 1) P(IZ, p) = crossing_height(P, IX, IY, IZ, a1, a2, b1, b2, x, y);
      N = p;
      insert_after(list, count, capacity, pos1, p);
      // Segment 2 has moved up by the entry just inserted.
      insert_after(list, count, capacity, pos2 + 1, p);
      pos1 -= 1;
      pos2 += 3;
      return;
    }
    case 1:
    case 2:
      if (!insert_if_room(list, count, capacity, pos2, code == 1 ? a1 : a2)) {
        status = 1;
        return;
      }
      pos2 += 2;
      return;
    case 3:
    case 4:
      if (!insert_if_room(list, count, capacity, pos1, code == 3 ? b1 : b2)) {
        status = 1;
        return;
      }
      pos1 -= 1;
      pos2 += 1;
      return;
    case 0:
    case 13:
    case 14:
    case 23:
    case 24:
      pos2 += 1;
      return;
    default:
      status = -1;
      return;
  }
}

void OVL_NODE_SELF_OVERLAP(i32* list, i32& pos1, i32& count, i32 capacity, i32& pos2, i32& status,
                           i32 code) {
  const Vec<i32> L(list, capacity);
  const i32 a1 = L(pos1), a2 = L(pos1 + 1);
  const i32 b1 = L(pos2), b2 = L(pos2 + 1);
  status = 0;

  // One end into segment 1 (after pos1), which moves segment 2 up by one.
  auto one_into_1 = [&](i32 v, i32 dpos2) {
    if (!insert_if_room(list, count, capacity, pos1, v)) {
      status = 1;
      return;
    }
    pos1 -= 1;
    pos2 += dpos2;
  };
  // One end into segment 2 (after pos2).
  auto one_into_2 = [&](i32 v) {
    if (!insert_if_room(list, count, capacity, pos2, v)) {
      status = 1;
      return;
    }
    pos2 += 2;
  };
  // Two ends into segment 1, in chain order.
  auto two_into_1 = [&](i32 v, i32 w) {
    if (!insert_two_if_room(list, count, capacity, pos1, v, w)) {
      status = 1;
      return;
    }
    pos1 -= 1;
    pos2 += 2;
  };
  // Two ends into segment 2, in chain order.
  auto two_into_2 = [&](i32 v, i32 w) {
    if (!insert_two_if_room(list, count, capacity, pos2, v, w)) {
      status = 1;
      return;
    }
    pos2 += 3;
  };
  // A partial overlap: one end into each segment, segment 1 first; a list
  // that fills after the first insertion stops there.
  auto one_into_each = [&](i32 v, i32 w) {
    // Segment 2's start stands at pos2 + 1 once segment 1 has its entry.
    if (!insert_if_room(list, count, capacity, pos1, v) ||
        !insert_if_room(list, count, capacity, pos2 + 1, w)) {
      status = 1;
      return;
    }
    pos1 -= 1;
    pos2 += 3;
  };

  switch (code) {
    case -5:
    case -6:
    case -10:
    case -20:
    case -30:
    case -40:
      pos2 += 1;
      return;
    case -11:
    case -31:
      one_into_1(b2, 2);
      return;
    case -21:
      one_into_1(b1, 2);
      return;
    case -42:
      one_into_1(b1, 1);
      return;
    case -12:
    case -41:
      one_into_2(a2);
      return;
    case -22:
    case -32:
      one_into_2(a1);
      return;
    case -15:
      two_into_1(b1, b2);
      return;
    case -16:
      two_into_1(b2, b1);
      return;
    case -25:
      two_into_2(a1, a2);
      return;
    case -26:
      two_into_2(a2, a1);
      return;
    case -35:
      one_into_each(b1, a2);
      return;
    case -36:
      one_into_each(b2, a2);
      return;
    case -45:
      one_into_each(b2, a1);
      return;
    case -46:
      one_into_each(b1, a1);
      return;
    default:
      status = -1;
      return;
  }
}

namespace {

// The pair scan of the self-noding from outer position i0 on. With j0 = 0
// segment i0's scan starts afresh; otherwise it goes on at inner position j0
// with (k1_0, b1_0), the line of segment i0 as its scan began.
i32 self_scan(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32& N, i32 NMAX, i32* list, i32& count,
              i32 capacity, i32& status, f64 tol, i32 i0, i32 j0, f64 k1_0, f64 b1_0) {
  status = 0;
  const Mat<f64> P(PT, LD, NMAX);
  const Vec<i32> L(list, capacity);
  for (i32 i = i0; i < count; ++i) {
    i32 a1 = L(i), a2 = L(i + 1);
    // Kept while segment i is scanned, also once an insertion shortens it
    // (the shortened segment lies on the same line).
    f64 k1 = k1_0, b1 = b1_0;
    i32 jstart = j0;
    if (i != i0 || j0 == 0) {
      if (a1 < 1 || a2 < 1 || a1 == a2) continue;
      PLN_LINE_KB(P(IX, a1), P(IY, a1), P(IX, a2), P(IY, a2), k1, b1);
      jstart = i + 2;
    }

    for (i32 j = jstart; j < count; ++j) {
      const i32 c1 = L(j), c2 = L(j + 1);
      // Segments sharing a point number are never compared.
      if (c1 < 1 || c2 < 1 || c1 == c2 || c1 == a1 || c1 == a2 || c2 == a1 || c2 == a2) continue;

      // Coincident ends: the later entry takes the earlier segment's number.
      i32 at = 0, keep = 0, gone = 0;
      if (PLN_SAME_POINT(P(IX, c1), P(IY, c1), P(IX, a1), P(IY, a1), tol, tol)) {
        at = j, keep = a1, gone = c1;
      } else if (PLN_SAME_POINT(P(IX, c1), P(IY, c1), P(IX, a2), P(IY, a2), tol, tol)) {
        at = j, keep = a2, gone = c1;
      } else if (PLN_SAME_POINT(P(IX, c2), P(IY, c2), P(IX, a1), P(IY, a1), tol, tol)) {
        at = j + 1, keep = a1, gone = c2;
      } else if (PLN_SAME_POINT(P(IX, c2), P(IY, c2), P(IX, a2), P(IY, a2), tol, tol)) {
        at = j + 1, keep = a2, gone = c2;
      }
      if (at != 0) {
        L(at) = keep;
        // Other entries may still name the replaced point (a ring's closing
        // repeat): they get the height of the place they now share.
        if (IZ >= 1) P(IZ, gone) = P(IZ, keep);
      } else {
        f64 k2 = 0.0, b2 = 0.0;
        PLN_LINE_KB(P(IX, c1), P(IY, c1), P(IX, c2), P(IY, c2), k2, b2);
        i32 code = 0, npieces = 0;
        f64 x = 0.0, y = 0.0;
        i32 pieces[8] = {};
        OVL_SEG_RELATION(P(IX, a1), P(IY, a1), P(IX, a2), P(IY, a2), k1, b1, P(IX, c1), P(IY, c1),
                         P(IX, c2), P(IY, c2), k2, b2, tol, code, x, y, npieces, pieces);
        // The positions the inserters hand back are not needed here.
        i32 pos1 = i, pos2 = j;
        if (code > 0) {
          OVL_NODE_SELF_INSERT(PT, LD, IX, IY, IZ, N, NMAX, x, y, list, pos1, count, capacity, pos2,
                               status, code);
        } else if (code < 0) {
          OVL_NODE_SELF_OVERLAP(list, pos1, count, capacity, pos2, status, code);
        }
        if (status != 0) return status;
      }
      // An insertion into segment i shortens it; the rest of the former
      // segment becomes segment i + 1, which the outer loop reaches later.
      a1 = L(i);
      a2 = L(i + 1);
    }
  }
  return status;
}

}  // namespace

i32 OVL_NODE_SELF_plain(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32& N, i32 NMAX, i32* list,
                        i32& count, i32 capacity, i32& status, f64 tol) {
  return self_scan(PT, LD, IX, IY, IZ, N, NMAX, list, count, capacity, status, tol, 1, 0, 0.0, 0.0);
}

namespace {

// Lists shorter than this are noded by the plain scan.
constexpr i32 kIndexedMin = 48;
// Two segments whose boxes lie more than this many tolerances apart on an
// axis cannot meet: the segment meet rejects them beyond twice the
// tolerance, and ends coincide only within one.
constexpr f64 kReachTols = 4.0;

// The half side of the square in which the point-on-segment test looks for
// a segment: the tolerance, or this when the tolerance is smaller.
constexpr f64 kOnSegMinHalfSide = double(1e-6f);
constexpr f64 kEps = 2.220446049250313e-16;

using detail::SideAffine;
using detail::TurnedBox;

// Bounds of a run of segments of the list as it came in: their box, and a
// box in a frame turned to the run's mean direction (about the local
// point), grown by the rounding of its making.
struct RunBounds : TurnedBox {
  detail::Box box;
  i32 alive;  // segments of the run not changed since
};

// A static hierarchy over the segments of the list as it came in: the
// segments split in two across the longer side of the box of their
// midpoints, each half again, down to runs of kRun. A run bounded by a box
// turned to its own direction hugs a comb of long thin spikes as closely as
// a straight stretch, where boxes along the axes of spikes at an angle
// overlap those of many neighbours; the splits keep every node in one place
// whatever the list order (a spiral's neighbouring turns, say). A segment
// that changes leaves the hierarchy (the caller files it elsewhere); the
// bounds are not shrunk.
class RunTree {
 public:
  static constexpr i32 kRun = 8;

  // seg(v, a, b) gives the point numbers of the segment starting at node v
  // (node v + 1 is the next node as the list came in) or false when the
  // segment is not compared; every such segment must have finite ends.
  template <class Seg>
  bool build(i32 nseg, f64 ox, f64 oy, f64 big, const Mat<f64>& P, i32 IX, i32 IY, Seg seg) {
    nseg_ = nseg;
    ox_ = ox;
    oy_ = oy;
    const i64 ns = nseg > 0 ? nseg : 1;
    if (!alive_.reserve(ns) || !pos_.reserve(ns) || !order_.reserve(ns)) return false;
    // The segments compared, in list order at first.
    i32 m = 0;
    i32 a = 0, b = 0;
    for (i32 v = 0; v < nseg; ++v) {
      alive_[v] = seg(v, a, b) ? 1 : 0;
      pos_[v] = -1;
      if (alive_[v] != 0) order_[m++] = v;
    }
    nplaced_ = m;
    const i32 nruns = m > 0 ? (m + kRun - 1) / kRun : 1;
    leaves_ = 1;
    while (leaves_ < nruns) leaves_ *= 2;
    {
      // Each node's segments split in two at its children's share of runs,
      // across the longer side of the box of their midpoints (ties in list
      // order), from the whole list down to the runs.
      Scratch<f64> mid(2 * ns);
      if (!mid.ok()) return false;
      for (i32 k = 0; k < m; ++k) {
        const i32 v = order_[k];
        seg(v, a, b);
        mid[2 * static_cast<i64>(v)] = 0.5 * P(IX, a) + 0.5 * P(IX, b);
        mid[2 * static_cast<i64>(v) + 1] = 0.5 * P(IY, a) + 0.5 * P(IY, b);
      }
      struct Part {
        i32 r0, r1;  // runs
      };
      Part stack[80];
      i32 top = 0;
      stack[top++] = Part{0, leaves_};
      while (top > 0) {
        const Part pt = stack[--top];
        if (pt.r1 - pt.r0 < 2) continue;
        const i32 rm = (pt.r0 + pt.r1) / 2;
        const i32 k0 = std::min(m, pt.r0 * kRun), k1 = std::min(m, pt.r1 * kRun);
        const i32 km = std::min(m, rm * kRun);
        if (km > k0 && km < k1) {
          f64 x0 = mid[2 * static_cast<i64>(order_[k0])], x1 = x0;
          f64 y0 = mid[2 * static_cast<i64>(order_[k0]) + 1], y1 = y0;
          for (i32 k = k0 + 1; k < k1; ++k) {
            const f64 mx = mid[2 * static_cast<i64>(order_[k])];
            const f64 my = mid[2 * static_cast<i64>(order_[k]) + 1];
            x0 = mx < x0 ? mx : x0;
            x1 = mx > x1 ? mx : x1;
            y0 = my < y0 ? my : y0;
            y1 = my > y1 ? my : y1;
          }
          const i64 axis = x1 - x0 >= y1 - y0 ? 0 : 1;
          std::nth_element(order_.data() + k0, order_.data() + km, order_.data() + k1,
                           [&](i32 p, i32 q) {
                             const f64 fp = mid[2 * static_cast<i64>(p) + axis];
                             const f64 fq = mid[2 * static_cast<i64>(q) + axis];
                             return fp < fq || (fp == fq && p < q);
                           });
        }
        stack[top++] = Part{rm, pt.r1};
        stack[top++] = Part{pt.r0, rm};
      }
    }
    for (i32 k = 0; k < m; ++k) pos_[order_[k]] = k;
    if (!node_.reserve(2 * static_cast<i64>(leaves_))) return false;
    // The rounding of a projection, and of a corner carried up one level.
    mu_ = 64.0 * kEps * (2.0 * big + 1e-300);
    for (i32 r = 0; r < leaves_; ++r) {
      RunBounds& n = node_[leaves_ + r];
      n.alive = 0;
      n.dc = n.ds = 0.0;
      i32 a = 0, b = 0;
      const i32 k0 = r * kRun, k1 = std::min(m, k0 + kRun);
      for (i32 k = k0; k < k1; ++k) {
        seg(order_[k], a, b);
        const f64 dx = P(IX, b) - P(IX, a), dy = P(IY, b) - P(IY, a);
        const detail::Box sb = detail::box_of(P(IX, a), P(IY, a), P(IX, b), P(IY, b));
        n.box = n.alive == 0 ? sb
                             : detail::Box{std::fmin(n.box.x0, sb.x0), std::fmin(n.box.y0, sb.y0),
                                           std::fmax(n.box.x1, sb.x1), std::fmax(n.box.y1, sb.y1)};
        n.dc += dx * dx - dy * dy;
        n.ds += 2.0 * dx * dy;
        ++n.alive;
      }
      if (n.alive == 0) continue;
      detail::turned_axes(n);
      bool first = true;
      for (i32 k = k0; k < k1; ++k) {
        seg(order_[k], a, b);
        detail::turned_take(n, P(IX, a) - ox, P(IY, a) - oy, first);
        detail::turned_take(n, P(IX, b) - ox, P(IY, b) - oy, first);
      }
      detail::turned_grow(n, mu_);
    }
    for (i32 i = leaves_ - 1; i >= 1; --i) {
      RunBounds& n = node_[i];
      const RunBounds& l = node_[2 * i];
      const RunBounds& r = node_[2 * i + 1];
      if (l.alive == 0 || r.alive == 0) {
        n = l.alive > 0 ? l : r;
        continue;
      }
      n.alive = l.alive + r.alive;
      n.box = detail::Box{std::fmin(l.box.x0, r.box.x0), std::fmin(l.box.y0, r.box.y0),
                          std::fmax(l.box.x1, r.box.x1), std::fmax(l.box.y1, r.box.y1)};
      detail::turned_join(n, l, r);
      detail::turned_grow(n, mu_);
    }
    return true;
  }

  // The segment at node v has changed (or is done with): it leaves.
  void kill(i32 v) {
    if (v < 0 || v >= nseg_ || alive_[v] == 0) return;
    alive_[v] = 0;
    for (i32 i = leaves_ + pos_[v] / kRun; i >= 1; i /= 2) --node_[i].alive;
  }

  // f(v) for every segment still in the hierarchy that the tests do not
  // rule out; keep(bounds) answers for a run, keep_seg(v) for one segment.
  template <class KeepRun, class KeepSeg, class F>
  void visit(KeepRun keep, KeepSeg keep_seg, F f) const {
    i32 stack[80];
    i32 top = 0;
    stack[top++] = 1;
    while (top > 0) {
      const i32 i = stack[--top];
      const RunBounds& n = node_[i];
      if (n.alive == 0 || !keep(n)) continue;
      if (i >= leaves_) {
        const i32 k0 = (i - leaves_) * kRun, k1 = std::min(nplaced_, k0 + kRun);
        for (i32 k = k0; k < k1; ++k) {
          const i32 v = order_[k];
          if (alive_[v] != 0 && keep_seg(v)) f(v);
        }
        continue;
      }
      stack[top++] = 2 * i + 1;
      stack[top++] = 2 * i;
    }
  }

 private:
  Scratch<std::uint8_t> alive_;
  Scratch<i32> pos_;    // a segment's place in the order (-1: not compared)
  Scratch<i32> order_;  // the segments in the order of the splits
  Scratch<RunBounds> node_;
  i32 nseg_ = 0, nplaced_ = 0, leaves_ = 1;
  f64 ox_ = 0.0, oy_ = 0.0, mu_ = 0.0;
};

// The self-noding with each segment compared only with the later segments
// whose boxes come within reach of its own, in list order.
//
// The plain scan compares segment i with the segments at positions
// j = i + 2, i + 3, ... of the list as it stands; an insertion into segment
// i moves the later entries up, so that the next position holds the same
// segment again (one insertion) or the one before it (two). Here the list is
// an OrderedList: the outer scan follows the links; the inner one takes the
// candidates that the grid gives for segment i at the start of its scan, in
// list order, and after any change walks entry by entry over the stretch the
// change touched (the re-examined positions, the entries inserted into the
// other segment, an entry that took another number), where segments may
// have entered reach since. Every pair the plain scan compares with a
// result is compared here, in the same order and on the same list; the
// pairs left out are those whose boxes lie apart, which the plain scan
// compares without effect.
//
// On a crowded list (long thin segments side by side at an angle, a comb of
// spikes, whose boxes overlap those of a share of all segments though none
// comes within reach) the grid would hand each segment that share. There
// the segments as they came in are found through a hierarchy of runs
// bounded by boxes turned to their directions, which also rules out those
// wholly on one side of the scanned segment's line (the side test below);
// the grid keeps only the segments that change.
class SelfNoder {
 public:
  SelfNoder(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32& N, i32 NMAX, i32* list, i32& count,
            i32 capacity, i32& status, f64 tol)
      : PT_(PT),
        LD_(LD),
        IX_(IX),
        IY_(IY),
        IZ_(IZ),
        N_(N),
        NMAX_(NMAX),
        list_(list),
        count_(count),
        capacity_(capacity),
        status_(status),
        tol_(tol),
        P_(PT, LD, NMAX) {}

  // False (nothing changed) when the indexed scan cannot run. With
  // always_runs the hierarchy of runs is used whether the list is crowded
  // or not.
  bool run(bool always_runs) {
    // Nodes for the entries and for as many insertions again thrice (the
    // plain scan takes over should they run out), never more than the list
    // can hold.
    const i64 room64 = std::min<i64>(capacity_, 4 * static_cast<i64>(count_) + 256);
    const i32 room = static_cast<i32>(room64);
    if (!L_.init(list_, count_, room)) return false;
    if (!build_grid(room)) return false;
    // The candidates of a scan and a visit stamp per node, in one block.
    if (!work_.reserve(2 * static_cast<i64>(room))) return false;
    cand_ = work_.data();
    stamp_ = work_.data() + room;
    // Where the grid hands a segment many others, the segments as they came
    // in (nodes 0..count-1) are found through the hierarchy of runs and
    // leave the grid, which keeps those that change. (Coordinates near the
    // end of the double range would overflow the turned boxes: grid only.)
    if ((always_runs || crowded()) && big_ < 1e300) {
      const i32 n0 = count_;
      auto seg = [&](i32 v, i32& a, i32& b) {
        a = L_.value(v);
        b = L_.value(v + 1);
        return v + 1 < n0 && a >= 1 && b >= 1;
      };
      if (!T_.build(n0 - 1, ox_, oy_, big_, P_, IX_, IY_, seg)) return false;
      runs_ = true;
      for (i32 v = 0; v + 1 < n0; ++v) G_.unfile(v);
    }

    g_self_paths_indexed.fetch_add(1, std::memory_order_relaxed);
    scan();
    return true;
  }

 private:
  f64 x(i32 p) const { return P_(IX_, p); }
  f64 y(i32 p) const { return P_(IY_, p); }
  bool finite_point(i32 p) const { return std::isfinite(x(p)) && std::isfinite(y(p)); }

  // The segment starting at node v is one the scan compares (both entries
  // point numbers).
  bool valid(i32 v) const {
    const i32 w = L_.next(v);
    return w != kNoNode && L_.value(v) >= 1 && L_.value(w) >= 1;
  }
  detail::Box seg_box(i32 v) const {
    const i32 a = L_.value(v), b = L_.value(L_.next(v));
    return detail::box_of(x(a), y(a), x(b), y(b));
  }
  detail::Box grown(const detail::Box& b) const {
    return detail::Box{b.x0 - reach_, b.y0 - reach_, b.x1 + reach_, b.y1 + reach_};
  }
  // Files the segment at v under its box as it now stands (a node whose
  // segment the scan does not compare leaves the grid).
  void file(i32 v) {
    if (v == kNoNode) return;
    T_.kill(v);
    if (valid(v)) {
      G_.file(v, grown(seg_box(v)));
    } else {
      G_.unfile(v);
    }
  }

  bool build_grid(i32 room) {
    // The box of the segments and the median shape of their boxes, from
    // work storage given back before the grid takes its own (reservations
    // end in the reverse order of their start).
    detail::Box area{0, 0, 0, 0};
    f64 mw = 0.0, mh = 0.0;
    i64 m = 0;
    {
      Scratch<f64> w(count_), h(count_);
      if (!w.ok() || !h.ok()) return false;
      for (i32 v = L_.head(); v != kNoNode; v = L_.next(v)) {
        if (!valid(v)) continue;
        const i32 a = L_.value(v), c = L_.value(L_.next(v));
        if (!finite_point(a) || !finite_point(c)) return false;
        const detail::Box b = seg_box(v);
        if (m == 0) area = b;
        area = detail::Box{std::fmin(area.x0, b.x0), std::fmin(area.y0, b.y0),
                           std::fmax(area.x1, b.x1), std::fmax(area.y1, b.y1)};
        w[m] = b.x1 - b.x0;
        h[m] = b.y1 - b.y0;
        ++m;
      }
      if (m == 0) return false;
      mw = detail::median_of(w.data(), m);
      mh = detail::median_of(h.data(), m);
    }
    // The reach: four tolerances, and room for the rounding of coordinates
    // of this size in the tests it stands for.
    const f64 big = std::fmax(std::fmax(std::fabs(area.x0), std::fabs(area.x1)),
                              std::fmax(std::fabs(area.y0), std::fabs(area.y1)));
    reach_ = kReachTols * tol_ + 32.0 * kEps * big;
    big_ = big;
    ox_ = 0.5 * (area.x0 + area.x1);
    oy_ = 0.5 * (area.y0 + area.y1);
    if (!G_.init(grown(area), mw + 2.0 * reach_, mh + 2.0 * reach_, room, m)) return false;
    for (i32 v = L_.head(); v != kNoNode; v = L_.next(v)) file(v);
    return true;
  }

  // The grid hands the segments of a sample more than kCrowded others on
  // average (boxes of long segments at an angle, packed side by side): a
  // scan would look at a share of all segments for each.
  bool crowded() const {
    constexpr i32 kSample = 256;
    constexpr i64 kCrowded = 64;
    const i32 step = std::max<i32>(1, count_ / kSample);
    i64 hits = 0, queries = 0;
    for (i32 v = 0; v + 1 < count_; v += step) {
      if (!valid(v)) continue;
      const detail::Box b = seg_box(v);
      if (!b.finite()) continue;
      ++queries;
      G_.visit(b, [&](i32, const detail::Box&) { ++hits; });
    }
    return hits > kCrowded * queries;
  }

  // Writes the list back (count from it).
  void finish() { count_ = L_.write(list_, capacity_); }

  // When the node room runs out, the plain scan takes over at outer node I
  // and inner node J, where this one stands.
  void hand_over(i32 I, i32 J, f64 k1, f64 b1) {
    g_self_paths_handed_over.fetch_add(1, std::memory_order_relaxed);
    i32 pi = 0, pj = 0, n = 0;
    for (i32 v = L_.head(); v != kNoNode; v = L_.next(v)) {
      ++n;
      if (v == I) pi = n;
      if (v == J) pj = n;
    }
    finish();
    self_scan(PT_, LD_, IX_, IY_, IZ_, N_, NMAX_, list_, count_, capacity_, status_, tol_, pi, pj,
              k1, b1);
  }

  // What rules a segment out of segment I's scan besides its box: the plain
  // comparison answers "apart" at once when both ends of the other segment
  // lie strictly on one side of I's line as the side test draws it (through
  // I's start with slope k1, or the vertical through it when I's x extent is
  // below the tolerance), clear of its tolerance band, and neither end is
  // on I by the point-on-segment test nor the same point as one of I's
  // ends. Sufficient: the other segment lies wholly on one side of the side
  // test's line beyond the tolerance (f1), and wholly on one side of I's own
  // line farther than the point-on-segment square reaches (f2), with room
  // for I's far end to move off its line as insertions shorten I (drift(),
  // checked as they come; the candidates are taken again beyond it, or when
  // the side test turns vertical or back) and for the rounding of both
  // tests. Both are affine, so a run's turned box answers for all its
  // segments at once.
  struct SideTest {
    SideAffine f1, f2;
    bool usable;
    bool vertical;  // the side test's line is the vertical through I's start
  };
  [[gnu::noinline]] SideTest side_test(i32 I, f64 k1) const {
    SideTest q{};
    const i32 a1 = L_.value(I), a2 = L_.value(L_.next(I));
    const f64 x1 = x(a1), y1 = y(a1), x2 = x(a2), y2 = y(a2);
    const f64 rb = 64.0 * kEps * big_;
    q.vertical = std::fabs(x1 - x2) < tol_;
    if (q.vertical) {
      q.f1 = SideAffine{ox_ - x1, 1.0, 0.0, tol_ + rb};
    } else {
      q.f1 = SideAffine{(oy_ - y1) - k1 * (ox_ - x1), -k1, 1.0, tol_ + rb * (1.0 + std::fabs(k1))};
    }
    const f64 dx = x2 - x1, dy = y2 - y1, len = std::sqrt(dx * dx + dy * dy);
    const f64 h = std::fmax(tol_, kOnSegMinHalfSide);
    q.f2 = SideAffine{(dx * (oy_ - y1) - dy * (ox_ - x1)) / len, -dy / len, dx / len,
                      std::sqrt(2.0) * h + drift() + rb};
    q.usable = len > 0.0 && std::isfinite(len) && std::isfinite(q.f1.f0) &&
               std::isfinite(q.f1.gx) && std::isfinite(q.f2.f0) && std::isfinite(q.f2.gx) &&
               std::isfinite(q.f2.gy);
    return q;
  }
  // How far I's far end may move off the line its candidates were taken for.
  f64 drift() const { return 2.0 * std::fmax(tol_, kOnSegMinHalfSide); }
  // The value of a at point p, with its rounding.
  f64 at(const SideAffine& a, i32 p, f64& err) const {
    const f64 qx = x(p) - ox_, qy = y(p) - oy_;
    err = 8.0 * kEps * (std::fabs(a.f0) + std::fabs(a.gx * qx) + std::fabs(a.gy * qy));
    return a.f0 + a.gx * qx + a.gy * qy;
  }
  bool clear_of(const SideAffine& a, i32 p, i32 c) const {
    f64 ep = 0.0, ec = 0.0;
    const f64 fp = at(a, p, ep), fc = at(a, c, ec);
    const f64 e = ep + ec;
    return a.one_sided((fp < fc ? fp : fc) - e, (fp < fc ? fc : fp) + e);
  }
  // Segment I as it now stands has left what its candidates were taken for:
  // the side test turned vertical or back, or the far end moved off the line.
  bool left_side_test(i32 I) const {
    if (!runs_ || !q_.usable) return false;
    const i32 a1 = L_.value(I), a2 = L_.value(L_.next(I));
    if ((std::fabs(x(a1) - x(a2)) < tol_) != q_.vertical) return true;
    f64 e = 0.0;
    const f64 f = at(q_.f2, a2, e);
    return !(std::fabs(f) + e <= drift());
  }

  // Adds to cand_[0..nc) the segments unchanged since the start that come
  // within reach of box b and pass the side test q_, from U on; the new
  // count. (Kept out of candidates(), which the grid alone serves on most
  // lists.)
  [[gnu::noinline]] i32 run_candidates(const detail::Box& b, i32 U, i32 nc) {
    auto keep_run = [&](const RunBounds& n) {
      if (detail::apart(n.box, b, reach_)) return false;
      if (!q_.usable) return true;
      f64 lo = 0.0, hi = 0.0;
      detail::turned_range(q_.f1, n, lo, hi);
      if (!q_.f1.one_sided(lo, hi)) return true;
      detail::turned_range(q_.f2, n, lo, hi);
      return !q_.f2.one_sided(lo, hi);
    };
    auto keep_seg = [&](i32 v) {
      if (detail::apart(grown(seg_box(v)), b, 0.0)) return false;
      if (!q_.usable) return true;
      const i32 p = L_.value(v), c = L_.value(L_.next(v));
      return !(clear_of(q_.f1, p, c) && clear_of(q_.f2, p, c));
    };
    T_.visit(keep_run, keep_seg, [&](i32 v) {
      for (; stamped_ <= v; ++stamped_) stamp_[stamped_] = 0;
      if (stamp_[v] == visit_id_) return;
      stamp_[v] = visit_id_;
      if (!valid(v) || L_.before(v, U)) return;
      cand_[nc++] = v;
    });
    return nc;
  }

  // Collects in cand_ the nodes from U on whose segments come within reach
  // of box b and are not ruled out by the side test of segment I (line
  // k1), in list order. (A box that is not finite takes every node.)
  i32 candidates(const detail::Box& b, i32 U, i32 I, f64 k1) {
    i32 nc = 0;
    ++visit_id_;
    if (runs_) q_ = side_test(I, k1);
    // A filed node's box is its segment's box grown by the reach: boxes
    // apart are passed over before anything else of the node is read.
    auto take = [&](i32 v, const detail::Box& fb) {
      if (detail::apart(fb, b, 0.0)) return;
      for (; stamped_ <= v; ++stamped_) stamp_[stamped_] = 0;  // nodes as they come
      if (stamp_[v] == visit_id_) return;
      stamp_[v] = visit_id_;
      if (!valid(v) || L_.before(v, U)) return;
      cand_[nc++] = v;
    };
    if (b.finite()) {
      G_.visit(b, take);
      // The segments unchanged since the start, through their runs.
      if (runs_) nc = run_candidates(b, U, nc);
    } else {
      for (i32 v = U; v != kNoNode; v = L_.next(v))
        if (valid(v)) take(v, grown(seg_box(v)));
    }
    std::sort(cand_, cand_ + nc, [&](i32 p, i32 q) { return L_.before(p, q); });
    return nc;
  }

  // One comparison of segment I (a1 a2, line k1 b1) with the segment at X,
  // exactly as the plain scan makes it. into_first: entries inserted into
  // segment I; renumbered: 1 when X's entry, 2 when the next one took
  // another number. False when nothing changed.
  bool compare(i32 I, i32 X, f64 k1, f64 b1, i32& into_first, i32& renumbered) {
    into_first = 0;
    renumbered = 0;
    const i32 a1 = L_.value(I), a2 = L_.value(L_.next(I));
    const i32 Y = L_.next(X);
    const i32 c1 = L_.value(X), c2 = L_.value(Y);
    if (c1 < 1 || c2 < 1 || c1 == c2 || c1 == a1 || c1 == a2 || c2 == a1 || c2 == a2) return false;
    const f64 tol = tol_;
    i32 at = 0, keep = 0, gone = 0;
    if (PLN_SAME_POINT(x(c1), y(c1), x(a1), y(a1), tol, tol)) {
      at = 1, keep = a1, gone = c1;
    } else if (PLN_SAME_POINT(x(c1), y(c1), x(a2), y(a2), tol, tol)) {
      at = 1, keep = a2, gone = c1;
    } else if (PLN_SAME_POINT(x(c2), y(c2), x(a1), y(a1), tol, tol)) {
      at = 2, keep = a1, gone = c2;
    } else if (PLN_SAME_POINT(x(c2), y(c2), x(a2), y(a2), tol, tol)) {
      at = 2, keep = a2, gone = c2;
    }
    if (at != 0) {
      L_.set_value(at == 1 ? X : Y, keep);
      if (IZ_ >= 1) P_(IZ_, gone) = P_(IZ_, keep);
      renumbered = at;
      return true;
    }
    f64 k2 = 0.0, b2 = 0.0;
    PLN_LINE_KB(x(c1), y(c1), x(c2), y(c2), k2, b2);
    i32 code = 0, npieces = 0;
    f64 px = 0.0, py = 0.0;
    i32 pieces[8] = {};
    OVL_SEG_RELATION(x(a1), y(a1), x(a2), y(a2), k1, b1, x(c1), y(c1), x(c2), y(c2), k2, b2, tol,
                     code, px, py, npieces, pieces);
    if (code > 0) return insert(I, X, px, py, code, into_first);
    if (code < 0) return overlap(I, X, code, into_first);
    return false;
  }

  bool room_for(i32 m) const { return detail::has_room(count_, capacity_, m); }
  void put_after(i32 v, i32 value) {
    L_.insert_after(v, value);
    ++count_;
  }

  // OVL_NODE_SELF_INSERT on the linked list.
  bool insert(i32 I, i32 X, f64 px, f64 py, i32 code, i32& into_first) {
    const i32 a1 = L_.value(I), a2 = L_.value(L_.next(I));
    const i32 b1 = L_.value(X), b2 = L_.value(L_.next(X));
    switch (code) {
      case 10: {
        if (!room_for(2)) return fail(1);
        if (N_ >= NMAX_) return fail(3);
        const i32 p = N_ + 1;
        P_(IX_, p) = px;
        P_(IY_, p) = py;
        if (IZ_ >= 1)
          P_(IZ_, p) = detail::crossing_height(P_, IX_, IY_, IZ_, a1, a2, b1, b2, px, py);
        N_ = p;
        put_after(I, p);
        put_after(X, p);
        into_first = 1;
        return true;
      }
      case 1:
      case 2:
        if (!room_for(1)) return fail(1);
        put_after(X, code == 1 ? a1 : a2);
        return true;
      case 3:
      case 4:
        if (!room_for(1)) return fail(1);
        put_after(I, code == 3 ? b1 : b2);
        into_first = 1;
        return true;
      case 13:
      case 14:
      case 23:
      case 24:
        return false;
      default:
        return fail(-1);
    }
  }

  // OVL_NODE_SELF_OVERLAP on the linked list.
  bool overlap(i32 I, i32 X, i32 code, i32& into_first) {
    const i32 a1 = L_.value(I), a2 = L_.value(L_.next(I));
    const i32 b1 = L_.value(X), b2 = L_.value(L_.next(X));
    auto one_into_1 = [&](i32 v) {
      if (!room_for(1)) return fail(1);
      put_after(I, v);
      into_first = 1;
      return true;
    };
    auto one_into_2 = [&](i32 v) {
      if (!room_for(1)) return fail(1);
      put_after(X, v);
      return true;
    };
    auto two_into_1 = [&](i32 v, i32 w) {
      if (!room_for(2)) return fail(1);
      put_after(I, v);
      put_after(L_.next(I), w);
      into_first = 2;
      return true;
    };
    auto two_into_2 = [&](i32 v, i32 w) {
      if (!room_for(2)) return fail(1);
      put_after(X, v);
      put_after(L_.next(X), w);
      return true;
    };
    auto one_into_each = [&](i32 v, i32 w) {
      if (!room_for(1)) return fail(1);
      put_after(I, v);
      into_first = 1;
      if (!room_for(1)) return fail(1);
      put_after(X, w);
      return true;
    };
    switch (code) {
      case -5:
      case -6:
      case -10:
      case -20:
      case -30:
      case -40:
        return false;
      case -11:
      case -31:
        return one_into_1(b2);
      case -21:
      case -42:
        return one_into_1(b1);
      case -12:
      case -41:
        return one_into_2(a2);
      case -22:
      case -32:
        return one_into_2(a1);
      case -15:
        return two_into_1(b1, b2);
      case -16:
        return two_into_1(b2, b1);
      case -25:
        return two_into_2(a1, a2);
      case -26:
        return two_into_2(a2, a1);
      case -35:
        return one_into_each(b1, a2);
      case -36:
        return one_into_each(b2, a2);
      case -45:
        return one_into_each(b2, a1);
      case -46:
        return one_into_each(b1, a1);
      default:
        return fail(-1);
    }
  }

  bool fail(i32 st) {
    status_ = st;
    return true;
  }

  void scan() {
    status_ = 0;
    for (i32 I = L_.head(); I != kNoNode && L_.next(I) != kNoNode; I = L_.next(I)) {
      // Later scans look only at segments behind their own: I is done with.
      G_.unfile(I);
      T_.kill(I);
      const i32 a1 = L_.value(I), a2 = L_.value(L_.next(I));
      if (a1 < 1 || a2 < 1 || a1 == a2) continue;
      f64 k1 = 0.0, b1 = 0.0;
      PLN_LINE_KB(x(a1), y(a1), x(a2), y(a2), k1, b1);
      const i32 U = L_.next(L_.next(I));
      if (U == kNoNode) continue;
      // Segment I only shortens while it is scanned, and its new ends lie
      // on it within rounding; should one leave the box the candidates were
      // taken for by more than the tolerance, they are taken again.
      detail::Box scan_box = seg_box(I);
      i32 nc = candidates(scan_box, U, I, k1);
      i32 k = 0;
      i32 cursor = U;
      i32 walk_end = kNoNode;  // entries up to here are examined one by one
      while (cursor != kNoNode) {
        i32 X = cursor;
        if (walk_end == kNoNode || L_.before(walk_end, cursor)) {
          walk_end = kNoNode;
          while (k < nc && L_.before(cand_[k], cursor)) ++k;
          if (k == nc) break;
          X = cand_[k];
        }
        const i32 Y = L_.next(X);
        if (Y == kNoNode) break;
        // Up to two entries and their nodes are inserted per comparison,
        // never more than the caller's list has room for (the comparison
        // stops with status 1 where it has none). Every entry has its node,
        // so the nodes run short of an insertion the list could take only
        // when they number fewer than the list's capacity; a list without
        // spare room keeps this scan to the end.
        if (L_.spare() < std::min(2, capacity_ - count_)) {
          hand_over(I, X, k1, b1);
          return;
        }
        const i32 before = L_.nodes();
        i32 into_first = 0, renumbered = 0;
        const bool changed = compare(I, X, k1, b1, into_first, renumbered);
        if (status_ != 0) {
          finish();
          return;
        }
        if (!changed) {
          cursor = Y;
          continue;
        }
        // The nodes made here and the segments that changed, filed for the
        // later scans.
        for (i32 v = before; v < L_.nodes(); ++v) file(v);
        file(X);
        if (renumbered != 0) {
          const i32 R = renumbered == 1 ? X : Y;
          file(L_.prev(R));
          file(R);
        }
        if (into_first != 0) {
          const detail::Box now = seg_box(I);
          const f64 t2 = 2.0 * tol_;
          if (!(now.x0 >= scan_box.x0 - t2 && now.x1 <= scan_box.x1 + t2 &&
                now.y0 >= scan_box.y0 - t2 && now.y1 <= scan_box.y1 + t2) ||
              left_side_test(I)) {
            scan_box =
                detail::box_of(std::fmin(now.x0, scan_box.x0), std::fmin(now.y0, scan_box.y0),
                               std::fmax(now.x1, scan_box.x1), std::fmax(now.y1, scan_box.y1));
            nc = candidates(scan_box, into_first == 2 ? L_.prev(X) : X, I, k1);
            k = 0;
          }
        }
        // The plain scan's next position, then entry by entry up to the
        // entry before Y (the entries put into segment X), or Y itself when
        // its number changed.
        cursor = into_first == 0 ? L_.next(X) : into_first == 1 ? X : L_.prev(X);
        const i32 end = renumbered == 2 ? Y : L_.prev(Y);
        if (walk_end == kNoNode || L_.before(walk_end, end)) walk_end = end;
      }
    }
    finish();
  }

  f64* PT_;
  i32 LD_, IX_, IY_, IZ_;
  i32& N_;
  i32 NMAX_;
  i32* list_;
  i32& count_;
  i32 capacity_;
  i32& status_;
  f64 tol_;
  Mat<f64> P_;
  f64 reach_ = 0.0;
  detail::OrderedList L_;
  detail::SegmentGrid G_;
  Scratch<i32> work_;
  RunTree T_;
  bool runs_ = false;  // the hierarchy is in use
  SideTest q_{};
  f64 big_ = 0.0, ox_ = 0.0, oy_ = 0.0;
  i32* cand_ = nullptr;
  i32* stamp_ = nullptr;
  i32 visit_id_ = 0;
  i32 stamped_ = 0;  // nodes with a stamp
};

}  // namespace

namespace {

i32 node_self(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32& N, i32 NMAX, i32* list, i32& count,
              i32 capacity, i32& status, f64 tol, bool always_runs) {
  status = 0;
  // A tolerance that is not a positive finite number leaves the reach of a
  // segment undefined: the plain scan answers.
  if (count >= kIndexedMin && tol > 0.0 && std::isfinite(tol) && tol < 1e300) {
    SelfNoder noder(PT, LD, IX, IY, IZ, N, NMAX, list, count, capacity, status, tol);
    if (noder.run(always_runs)) return status;
  }
  return OVL_NODE_SELF_plain(PT, LD, IX, IY, IZ, N, NMAX, list, count, capacity, status, tol);
}

}  // namespace

detail::IndexedScanPaths detail::self_scan_paths() {
  return {g_self_paths_indexed.load(std::memory_order_relaxed),
          g_self_paths_handed_over.load(std::memory_order_relaxed)};
}

i32 OVL_NODE_SELF(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32& N, i32 NMAX, i32* list, i32& count,
                  i32 capacity, i32& status, f64 tol) {
  return node_self(PT, LD, IX, IY, IZ, N, NMAX, list, count, capacity, status, tol, false);
}

i32 OVL_NODE_SELF_runs(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32& N, i32 NMAX, i32* list,
                       i32& count, i32 capacity, i32& status, f64 tol) {
  return node_self(PT, LD, IX, IY, IZ, N, NMAX, list, count, capacity, status, tol, true);
}

i32 OVL_NODE_SELF_B(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32& N, i32 NMAX, i32* list,
                    i32& count, i32 capacity, f64 tol) {
  i32 status = 0;
  OVL_NODE_SELF(PT, LD, IX, IY, IZ, N, NMAX, list, count, capacity, status, tol);
  return status;
}

void OVL_MERGE_SAME_POINTS_plain(const f64* PT, i32 LD, i32 IX, i32 IY, i32* list, i32& count,
                                 f64 tol) {
  const Mat<const f64> P(PT, LD, kUnknownCount);
  const Vec<i32> L(list, count < 0 ? 0 : count);
  for (i32 i = 1; i <= count - 1; ++i) {
    const i32 v = L(i);
    // Separators and marks name no point.
    if (v < 1) continue;
    for (i32 j = i + 1; j <= count; ++j) {
      const i32 w = L(j);
      if (w < 1 || w == v) continue;
      if (PLN_SAME_POINT(P(IX, w), P(IY, w), P(IX, v), P(IY, v), tol, tol)) L(j) = v;
    }
  }
  LST_DROP_REPEATS(list, count);
}

namespace {

// The merge of places by an index over the distinct point numbers of the
// list. The plain merge takes the entries in order; each later entry whose
// point lies within tol of the entry's point (and has another number) takes
// its number. Seen from the numbers: the entries that hold a number all
// change together, so they form a group with one current number, and taking
// over the later entries of a nearby number joins its group to the entry's
// own. An entry's number is final once the scan has passed it. False when
// the storage cannot be had (nothing changed).
bool merge_indexed(const f64* PT, i32 LD, i32 IX, i32 IY, i32* list, i32 count, f64 tol) {
  const Mat<const f64> P(PT, LD, kUnknownCount);
  const Vec<i32> L(list, count);
  // Distinct numbers (slots), by sorting (number, position).
  Scratch<i64> keys(count);
  Scratch<i32> slot_of(static_cast<i64>(count) + 1);
  if (!keys.ok() || !slot_of.ok()) return false;
  i32 nk = 0;
  for (i32 p = 1; p <= count; ++p)
    if (L(p) >= 1) keys[nk++] = (static_cast<i64>(L(p)) << 32) | p;
  std::sort(keys.data(), keys.data() + nk);
  Scratch<i32> number(static_cast<i64>(nk) + 1);
  if (!number.ok()) return false;
  i32 ns = 0;
  for (i32 k = 0; k < nk; ++k) {
    const i32 v = static_cast<i32>(keys[k] >> 32);
    if (ns == 0 || number[ns - 1] != v) number[ns++] = v;
    slot_of[static_cast<i32>(keys[k] & 0xffffffff)] = ns - 1;
  }
  if (ns == 0) return true;
  // Groups: one per slot at first (the entries holding its number), joined
  // by union by size; group_of_slot[s] = the group now holding number s, -1
  // when no entry after the scan holds it any more.
  Scratch<i32> parent(ns), size(ns), value_slot(ns), group_of_slot(ns);
  if (!parent.ok() || !size.ok() || !value_slot.ok() || !group_of_slot.ok()) return false;
  for (i32 s = 0; s < ns; ++s) {
    parent[s] = s;
    size[s] = 1;
    value_slot[s] = s;
    group_of_slot[s] = s;
  }
  auto find = [&](i32 g) {
    i32 r = g;
    while (parent[r] != r) r = parent[r];
    while (parent[g] != r) {
      const i32 up = parent[g];
      parent[g] = r;
      g = up;
    }
    return r;
  };
  // A grid over the slots' points (finite ones: another point is never
  // within tol of a point that is not finite), cells at least 2 tol wide,
  // with live lists from which a number leaves once no entry can hold it.
  f64 xmin = 0, xmax = 0, ymin = 0, ymax = 0;
  i32 nfin = 0;
  for (i32 s = 0; s < ns; ++s) {
    const f64 x = P(IX, number[s]), y = P(IY, number[s]);
    if (!std::isfinite(x) || !std::isfinite(y)) continue;
    if (nfin++ == 0) {
      xmin = xmax = x;
      ymin = ymax = y;
    }
    xmin = std::fmin(xmin, x);
    xmax = std::fmax(xmax, x);
    ymin = std::fmin(ymin, y);
    ymax = std::fmax(ymax, y);
  }
  const f64 W = xmax - xmin, H = ymax - ymin;
  const f64 big = std::fmax(std::fmax(std::fabs(xmin), std::fabs(xmax)),
                            std::fmax(std::fabs(ymin), std::fabs(ymax)));
  const f64 reach = 2.0 * tol + 32.0 * 2.220446049250313e-16 * big;
  // About one number per cell.
  const f64 per = W * H > 0.0 ? std::sqrt(W * H / (nfin + 1.0)) : std::fmax(W, H) / (nfin + 1.0);
  f64 cell = std::fmax(reach, per);
  if (!std::isfinite(cell) || !std::isfinite(W) || !std::isfinite(H) || !(cell > 0.0)) return false;
  while ((W / cell + 1.0) * (H / cell + 1.0) > 4.0 * nfin + 16.0) cell *= 2.0;
  const i32 nx = static_cast<i32>(W / cell + 1.0), ny = static_cast<i32>(H / cell + 1.0);
  const GridAxis gx{xmin, nx / (xmax - xmin + cell), nx}, gy{ymin, ny / (ymax - ymin + cell), ny};
  const i64 ncells = static_cast<i64>(nx) * ny;
  Scratch<i32> start(ncells + 1), live(ncells), ids(nfin > 0 ? nfin : 1), where(ns);
  if (!start.ok() || !live.ok() || !ids.ok() || !where.ok()) return false;
  auto cell_of = [&](i32 s) {
    return gy.cell(P(IY, number[s])) * static_cast<i64>(nx) + gx.cell(P(IX, number[s]));
  };
  auto finite_slot = [&](i32 s) {
    return std::isfinite(P(IX, number[s])) && std::isfinite(P(IY, number[s]));
  };
  for (i64 c = 0; c <= ncells; ++c) start[c] = 0;
  for (i32 s = 0; s < ns; ++s)
    if (finite_slot(s)) ++start[cell_of(s) + 1];
  for (i64 c = 1; c <= ncells; ++c) start[c] += start[c - 1];
  for (i64 c = 0; c < ncells; ++c) live[c] = 0;
  for (i32 s = 0; s < ns; ++s) {
    where[s] = -1;
    if (!finite_slot(s)) continue;
    const i64 c = cell_of(s);
    where[s] = start[c] + live[c];
    ids[where[s]] = s;
    ++live[c];
  }
  auto retire = [&](i32 s) {  // no entry holds number s any more
    if (where[s] < 0) return;
    const i64 c = cell_of(s);
    const i32 last = start[c] + live[c] - 1;
    const i32 moved = ids[last];
    ids[where[s]] = moved;
    where[moved] = where[s];
    where[s] = -1;
    --live[c];
  };

  for (i32 i = 1; i <= count - 1; ++i) {
    if (L(i) < 1) continue;
    const i32 g = find(slot_of[i]);
    const i32 vs = value_slot[g];
    const i32 v = number[vs];
    L(i) = v;                     // final: later steps change only later entries
    if (where[vs] < 0) continue;  // not finite: nothing lies within tol
    const f64 xv = P(IX, v), yv = P(IY, v);
    const i32 c0 = gx.cell(xv - reach), c1 = gx.cell(xv + reach);
    const i32 r0 = gy.cell(yv - reach), r1 = gy.cell(yv + reach);
    for (i32 r = r0; r <= r1; ++r)
      for (i32 c = c0; c <= c1; ++c) {
        const i64 cell_id = r * static_cast<i64>(nx) + c;
        for (i32 e = start[cell_id]; e < start[cell_id] + live[cell_id];) {
          const i32 ws = ids[e];
          const i32 w = number[ws];
          if (ws == vs || !PLN_SAME_POINT(P(IX, w), P(IY, w), xv, yv, tol, tol)) {
            ++e;
            continue;
          }
          // The later entries holding w take v: w's group joins v's.
          const i32 h = group_of_slot[ws];
          if (h >= 0) {
            const i32 a = find(g), b = find(h);
            if (a != b) {
              const i32 big_root = size[a] >= size[b] ? a : b;
              const i32 small_root = big_root == a ? b : a;
              parent[small_root] = big_root;
              size[big_root] += size[small_root];
              value_slot[big_root] = vs;
              group_of_slot[vs] = big_root;
            }
            group_of_slot[ws] = -1;
          }
          retire(ws);  // moves another slot into position e
        }
      }
  }
  // The last entry is never the scanned one; it holds its group's number.
  if (L(count) >= 1) L(count) = number[value_slot[find(slot_of[count])]];
  return true;
}

}  // namespace

void OVL_MERGE_SAME_POINTS(const f64* PT, i32 LD, i32 IX, i32 IY, i32* list, i32& count, f64 tol) {
  // No two points are within a tolerance that is not positive (or is NaN):
  // only the repeats go.
  if (!(tol > 0.0)) {
    LST_DROP_REPEATS(list, count);
    return;
  }
  if (count < kIndexedMin || !std::isfinite(tol) || tol > 1e300 ||
      !merge_indexed(PT, LD, IX, IY, list, count, tol)) {
    OVL_MERGE_SAME_POINTS_plain(PT, LD, IX, IY, list, count, tol);
    return;
  }
  LST_DROP_REPEATS(list, count);
}

i32 OVL_CLEAN_SELF(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32& N, i32 NMAX, i32* list, i32& count,
                   i32 capacity, f64 tol) {
  OVL_MERGE_SAME_POINTS(PT, LD, IX, IY, list, count, tol);
  i32 status = 0;
  OVL_NODE_SELF(PT, LD, IX, IY, IZ, N, NMAX, list, count, capacity, status, tol);
  LST_DROP_REPEATS(list, count);
  return status;
}

}  // namespace tarvik
