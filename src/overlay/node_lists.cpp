// Noding of two index lists against each other: wherever a segment of list A
// meets a segment of list B (crossing, touching, collinear overlap), the
// meeting point becomes a vertex of both.
#include "overlay/node_lists.hpp"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>

#include "base/scratch.hpp"
#include "overlay/list_edit.hpp"
#include "overlay/node_index.hpp"
#include "overlay/overlay.hpp"
#include "planar/planar.hpp"

namespace tarvik {

namespace {

// The paths the indexed two-list drivers took (detail::node_lists_paths).
std::atomic<i64> g_lists_paths_indexed{0};
std::atomic<i64> g_lists_paths_handed_over{0};

using detail::crossing_height;
using detail::has_room;
using detail::insert_after;
using detail::insert_if_room;
using detail::insert_two_if_room;

// The three drivers share one scan and differ in these ways.
enum class Driver {
  kLists,   // skips short segments, appends every crossing point
  kListsB,  // skips segments with equal numbers, appends every crossing point
  kThreeD,  // as kListsB, crossing points found or added by tolerance
};

// The codes 1..4 and the touchings are the same for both crossing inserters;
// true when the code was one of them (status set).
bool insert_touching(i32* A, i32& posA, i32& countA, i32 capA, i32* B, i32& posB, i32& countB,
                     i32 capB, i32& status, i32 code) {
  const Vec<i32> a(A, capA), b(B, capB);
  switch (code) {
    case 1:
    case 2:
      if (!insert_if_room(B, countB, capB, posB, code == 1 ? a(posA) : a(posA + 1))) {
        status = 2;
        return true;
      }
      posB += 2;
      return true;
    case 3:
    case 4:
      if (!insert_if_room(A, countA, capA, posA, code == 3 ? b(posB) : b(posB + 1))) {
        status = 1;
        return true;
      }
      posA -= 1;
      posB += 1;
      return true;
    case 0:
    case 13:
    case 14:
    case 23:
    case 24:
      posB += 1;
      return true;
    default:
      return false;
  }
}

// What both crossing inserters do before they have a crossing point: the
// touchings (any code but 10) are inserted here, and a crossing needs room
// for one entry in each list. true when the inserter is done (status set).
bool touching_or_no_room(i32* A, i32& posA, i32& countA, i32 capA, i32* B, i32& posB, i32& countB,
                         i32 capB, i32& status, i32 code) {
  status = 0;
  if (code != 10) {
    if (!insert_touching(A, posA, countA, capA, B, posB, countB, capB, status, code)) status = -1;
    return true;
  }
  if (!has_room(countA, capA, 1)) {
    status = 1;
    return true;
  }
  if (!has_room(countB, capB, 1)) {
    status = 2;
    return true;
  }
  return false;
}

// Crossing point p goes into both segments; the positions come back moved
// (A's back by one, B's past p).
void insert_crossing(i32* A, i32& posA, i32& countA, i32 capA, i32* B, i32& posB, i32& countB,
                     i32 capB, i32 p) {
  insert_after(A, countA, capA, posA, p);
  insert_after(B, countB, capB, posB, p);
  posA -= 1;
  posB += 2;
}

// The pair scan of the two-list noding from position e0 of A on. With
// j0 = 0 segment e0's scan starts afresh; otherwise it goes on at position j0
// of B with (k1_0, q1_0), the line of segment e0 as its scan began.
void node_two_from(Driver kind, f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32& N, i32 NMAX, i32* A,
                   i32& countA, i32 capA, i32* B, i32& countB, i32 capB, i32& status, f64 z0,
                   i32 spare, f64 tol, i32 e0, i32 j0, f64 k1_0, f64 q1_0) {
  status = 0;
  const Mat<f64> P(PT, LD, NMAX);
  const Vec<i32> a(A, capA), b(B, capB);
  auto short_seg = [&](i32 p, i32 q) {
    return PLN_EQ_TOL(PLN_DIST(P(IX, p), P(IY, p), P(IX, q), P(IY, q)), 0.0, tol) == 1;
  };

  for (i32 e = e0; e < countA; ++e) {
    i32 a1 = a(e), a2 = a(e + 1);
    // Kept for this position; an insertion only shortens the segment along
    // its line.
    f64 k1 = k1_0, q1 = q1_0;
    i32 jstart = j0;
    if (e != e0 || j0 == 0) {
      if (a1 < 1 || a2 < 1) continue;
      if (kind == Driver::kLists) {
        if (short_seg(a1, a2)) continue;
      } else if (a1 == a2) {
        continue;
      }
      PLN_LINE_KB(P(IX, a1), P(IY, a1), P(IX, a2), P(IY, a2), k1, q1);
      jstart = 1;
    }

    for (i32 j = jstart; j < countB; ++j) {
      const i32 b1 = b(j), b2 = b(j + 1);
      if (b1 < 1 || b2 < 1 || b1 == a1 || b1 == a2 || b2 == a1 || b2 == a2) continue;
      if (kind == Driver::kLists) {
        if (short_seg(b1, b2)) continue;
      } else if (b1 == b2) {
        continue;
      }

      f64 k2 = 0.0, q2 = 0.0;
      PLN_LINE_KB(P(IX, b1), P(IY, b1), P(IX, b2), P(IY, b2), k2, q2);
      i32 code = 0, npieces = 0;
      f64 x = 0.0, y = 0.0;
      i32 pieces[8] = {};
      OVL_SEG_RELATION(P(IX, a1), P(IY, a1), P(IX, a2), P(IY, a2), k1, q1, P(IX, b1), P(IY, b1),
                       P(IX, b2), P(IY, b2), k2, q2, tol, code, x, y, npieces, pieces);
      i32 posA = e, posB = j;
      if (code > 0) {
        if (kind == Driver::kThreeD) {
          f64 z = z0;
          if (IZ >= 1) {
            z = PLN_INTERP_Z(P(IX, a1), P(IY, a1), P(IZ, a1), P(IX, a2), P(IY, a2), P(IZ, a2), x,
                             y);
          }
          OVL_NODE_3D_INSERT(PT, LD, IX, IY, IZ, N, NMAX, x, y, A, posA, countA, capA, B, posB,
                             countB, capB, status, code, z, spare, tol);
        } else {
          OVL_NODE_LIST_INSERT(PT, LD, IX, IY, IZ, N, NMAX, x, y, A, posA, countA, capA, B, posB,
                               countB, capB, status, code);
        }
      } else if (code < 0) {
        OVL_NODE_LIST_OVERLAP(A, e, countA, capA, B, j, countB, capB, status, code);
      }
      if (status != 0) return;
      // A shortened segment of A now ends at the inserted point; segments of
      // B through that point share its number and are skipped.
      a1 = a(e);
      a2 = a(e + 1);
    }
  }
}

void node_two_plain(Driver kind, f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32& N, i32 NMAX, i32* A,
                    i32& countA, i32 capA, i32* B, i32& countB, i32 capB, i32& status, f64 z0,
                    i32 spare, f64 tol) {
  node_two_from(kind, PT, LD, IX, IY, IZ, N, NMAX, A, countA, capA, B, countB, capB, status, z0,
                spare, tol, 1, 0, 0.0, 0.0);
}

// Lists that together hold fewer entries are noded by the plain scan.
constexpr i32 kIndexedMin = 32;
// Segments whose boxes lie more than this many tolerances apart cannot meet
// (the segment meet rejects them beyond twice the tolerance).
constexpr f64 kReachTols = 4.0;

using detail::kNoNode;

// The two-list noding with each segment of A compared only with the
// segments of B whose boxes come within reach of its own, in B's order.
//
// Both lists are OrderedLists. The plain scan takes the positions of B from
// the first on for every segment of A; insertions into A do not move B, and
// an insertion into B behind position j puts the new entry at j + 1, where
// the scan goes on. So B's candidates for a segment of A are taken from a
// grid over B's segments, in list order, and after a change the entries put
// into the B segment are walked one by one. The pairs left out are those
// whose boxes lie apart, which the plain scan compares without effect.
class ListsNoder {
 public:
  ListsNoder(Driver kind, f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32& N, i32 NMAX, i32* A,
             i32& countA, i32 capA, i32* B, i32& countB, i32 capB, i32& status, f64 z0, i32 spare,
             f64 tol)
      : kind_(kind),
        PT_(PT),
        LD_(LD),
        IX_(IX),
        IY_(IY),
        IZ_(IZ),
        N_(N),
        NMAX_(NMAX),
        A_(A),
        countA_(countA),
        capA_(capA),
        B_(B),
        countB_(countB),
        capB_(capB),
        status_(status),
        z0_(z0),
        spare_(spare),
        tol_(tol),
        P_(PT, LD, NMAX) {}

  // False (nothing changed) when the indexed scan cannot run.
  bool run() {
    // Nodes for the entries and for insertions four times as many as both
    // lists hold (the plain scan takes over should they run out), never more
    // than a list can hold.
    const i64 both = static_cast<i64>(countA_) + countB_;
    const i32 roomA = static_cast<i32>(std::min<i64>(capA_, 4 * both + 256));
    const i32 roomB = static_cast<i32>(std::min<i64>(capB_, 4 * both + 256));
    if (!LA_.init(A_, countA_, roomA) || !LB_.init(B_, countB_, roomB)) return false;
    if (!build_grid(roomB)) return false;
    // The candidates of a scan and a visit stamp per node, in one block.
    if (!work_.reserve(2 * static_cast<i64>(roomB))) return false;
    cand_ = work_.data();
    stamp_ = work_.data() + roomB;

    g_lists_paths_indexed.fetch_add(1, std::memory_order_relaxed);
    scan();
    return true;
  }

 private:
  f64 x(i32 p) const { return P_(IX_, p); }
  f64 y(i32 p) const { return P_(IY_, p); }
  bool finite_point(i32 p) const { return std::isfinite(x(p)) && std::isfinite(y(p)); }

  bool valid_b(i32 v) const {
    const i32 w = LB_.next(v);
    return w != kNoNode && LB_.value(v) >= 1 && LB_.value(w) >= 1;
  }
  detail::Box box_of(i32 p, i32 q) const { return detail::box_of(x(p), y(p), x(q), y(q)); }
  detail::Box seg_box_b(i32 v) const { return box_of(LB_.value(v), LB_.value(LB_.next(v))); }
  detail::Box grown(const detail::Box& b) const {
    return detail::Box{b.x0 - reach_, b.y0 - reach_, b.x1 + reach_, b.y1 + reach_};
  }
  // Files the segment at v under its box as it now stands (a node whose
  // segment the scan does not compare leaves the grid).
  void file(i32 v) {
    if (v == kNoNode) return;
    if (valid_b(v)) {
      G_.file(v, grown(seg_box_b(v)));
    } else {
      G_.unfile(v);
    }
  }

  // The grid over B's segments. Its cells take the typical shape of the
  // segments of both lists: B's segments end up cut where A's cross them.
  bool build_grid(i32 room) {
    // The box of the segments and the median shape of their boxes, from
    // work storage given back before the grid takes its own (reservations
    // end in the reverse order of their start).
    detail::Box area{0, 0, 0, 0};
    f64 mw = 0.0, mh = 0.0;
    i64 m = 0;
    {
      const i64 total = static_cast<i64>(countA_) + countB_;
      Scratch<f64> w(total), h(total);
      if (!w.ok() || !h.ok()) return false;
      auto take = [&](i32 p, i32 q) {
        if (!finite_point(p) || !finite_point(q)) return false;
        const detail::Box b = box_of(p, q);
        if (m == 0) area = b;
        area = detail::Box{std::fmin(area.x0, b.x0), std::fmin(area.y0, b.y0),
                           std::fmax(area.x1, b.x1), std::fmax(area.y1, b.y1)};
        w[m] = b.x1 - b.x0;
        h[m] = b.y1 - b.y0;
        ++m;
        return true;
      };
      for (const detail::OrderedList* L : {&LA_, &LB_})
        for (i32 v = L->head(); v != kNoNode && L->next(v) != kNoNode; v = L->next(v)) {
          const i32 p = L->value(v), q = L->value(L->next(v));
          if (p >= 1 && q >= 1 && !take(p, q)) return false;
        }
      if (m == 0) return false;
      mw = detail::median_of(w.data(), m);
      mh = detail::median_of(h.data(), m);
    }
    const f64 big = std::fmax(std::fmax(std::fabs(area.x0), std::fabs(area.x1)),
                              std::fmax(std::fabs(area.y0), std::fabs(area.y1)));
    reach_ = kReachTols * tol_ + 32.0 * 2.220446049250313e-16 * big;
    if (!G_.init(grown(area), mw + 2.0 * reach_, mh + 2.0 * reach_, room, m)) return false;
    for (i32 v = LB_.head(); v != kNoNode; v = LB_.next(v)) file(v);
    return true;
  }

  void finish() {
    countA_ = LA_.write(A_, capA_);
    countB_ = LB_.write(B_, capB_);
  }

  // When a node room runs out, the plain scan takes over at node E of A and
  // node X of B, where this one stands.
  void hand_over(i32 E, i32 X, f64 k1, f64 q1) {
    g_lists_paths_handed_over.fetch_add(1, std::memory_order_relaxed);
    i32 pe = 0, px = 0, n = 0;
    for (i32 v = LA_.head(); v != kNoNode; v = LA_.next(v))
      if (++n, v == E) pe = n;
    n = 0;
    for (i32 v = LB_.head(); v != kNoNode; v = LB_.next(v))
      if (++n, v == X) px = n;
    finish();
    node_two_from(kind_, PT_, LD_, IX_, IY_, IZ_, N_, NMAX_, A_, countA_, capA_, B_, countB_, capB_,
                  status_, z0_, spare_, tol_, pe, px, k1, q1);
  }

  i32 candidates(const detail::Box& b) {
    i32 nc = 0;
    ++visit_id_;
    // A filed node's box is its segment's box grown by the reach: boxes
    // apart are passed over before anything else of the node is read.
    auto take = [&](i32 v, const detail::Box& fb) {
      if (detail::apart(fb, b, 0.0)) return;
      for (; stamped_ <= v; ++stamped_) stamp_[stamped_] = 0;  // nodes as they come
      if (stamp_[v] == visit_id_) return;
      stamp_[v] = visit_id_;
      if (!valid_b(v)) return;
      cand_[nc++] = v;
    };
    if (b.finite()) {
      G_.visit(b, take);
    } else {
      for (i32 v = LB_.head(); v != kNoNode; v = LB_.next(v))
        if (valid_b(v)) take(v, grown(seg_box_b(v)));
    }
    std::sort(cand_, cand_ + nc, [&](i32 p, i32 q) { return LB_.before(p, q); });
    return nc;
  }

  bool short_seg(i32 p, i32 q) const {
    return PLN_EQ_TOL(PLN_DIST(x(p), y(p), x(q), y(q)), 0.0, tol_) == 1;
  }
  bool room_a(i32 m) const { return detail::has_room(countA_, capA_, m); }
  bool room_b(i32 m) const { return detail::has_room(countB_, capB_, m); }
  void put_a(i32 v, i32 value) {
    LA_.insert_after(v, value);
    ++countA_;
  }
  void put_b(i32 v, i32 value) {
    LB_.insert_after(v, value);
    ++countB_;
  }
  bool fail(i32 st) {
    status_ = st;
    return true;
  }

  // One comparison of segment E of A (line k1, q1) with segment X of B, as
  // the plain scan makes it; false when nothing changed.
  bool compare(i32 E, i32 X, f64 k1, f64 q1, bool& into_a) {
    into_a = false;
    const i32 a1 = LA_.value(E), a2 = LA_.value(LA_.next(E));
    const i32 b1 = LB_.value(X), b2 = LB_.value(LB_.next(X));
    if (b1 < 1 || b2 < 1 || b1 == a1 || b1 == a2 || b2 == a1 || b2 == a2) return false;
    if (kind_ == Driver::kLists) {
      if (short_seg(b1, b2)) return false;
    } else if (b1 == b2) {
      return false;
    }
    f64 k2 = 0.0, q2 = 0.0;
    PLN_LINE_KB(x(b1), y(b1), x(b2), y(b2), k2, q2);
    i32 code = 0, npieces = 0;
    f64 px = 0.0, py = 0.0;
    i32 pieces[8] = {};
    OVL_SEG_RELATION(x(a1), y(a1), x(a2), y(a2), k1, q1, x(b1), y(b1), x(b2), y(b2), k2, q2, tol_,
                     code, px, py, npieces, pieces);
    if (code > 0) return insert(E, X, a1, a2, b1, b2, px, py, code, into_a);
    if (code < 0) return overlap(E, X, a1, a2, b1, b2, code, into_a);
    return false;
  }

  // The crossing inserters of the three drivers on the linked lists.
  bool insert(i32 E, i32 X, i32 a1, i32 a2, i32 b1, i32 b2, f64 px, f64 py, i32 code,
              bool& into_a) {
    switch (code) {
      case 10:
        break;
      case 1:
      case 2:
        if (!room_b(1)) return fail(2);
        put_b(X, code == 1 ? a1 : a2);
        return true;
      case 3:
      case 4:
        if (!room_a(1)) return fail(1);
        put_a(E, code == 3 ? b1 : b2);
        into_a = true;
        return true;
      case 0:
      case 13:
      case 14:
      case 23:
      case 24:
        return false;
      default:
        return fail(-1);
    }
    if (!room_a(1)) return fail(1);
    if (!room_b(1)) return fail(2);
    i32 p = 0;
    if (kind_ == Driver::kThreeD) {
      f64 z = z0_;
      if (IZ_ >= 1) z = PLN_INTERP_Z(x(a1), y(a1), P_(IZ_, a1), x(a2), y(a2), P_(IZ_, a2), px, py);
      PTB_FIND_OR_ADD_B(PT_, LD_, IX_, IY_, IZ_, spare_, N_, NMAX_, px, py, z, tol_, p);
      if (p < 0) return fail(3);
    } else {
      if (N_ >= NMAX_) return fail(3);
      p = N_ + 1;
      P_(IX_, p) = px;
      P_(IY_, p) = py;
      if (IZ_ >= 1) P_(IZ_, p) = detail::crossing_height(P_, IX_, IY_, IZ_, a1, a2, b1, b2, px, py);
      N_ = p;
    }
    put_a(E, p);
    put_b(X, p);
    into_a = true;
    return true;
  }

  // OVL_NODE_LIST_OVERLAP on the linked lists.
  bool overlap(i32 E, i32 X, i32 a1, i32 a2, i32 b1, i32 b2, i32 code, bool& into_a) {
    auto one_a = [&](i32 v) {
      if (!room_a(1)) return fail(1) && false;
      put_a(E, v);
      into_a = true;
      return true;
    };
    auto one_b = [&](i32 v) {
      if (!room_b(1)) return fail(2) && false;
      put_b(X, v);
      return true;
    };
    auto two_a = [&](i32 v, i32 w) {
      if (!room_a(2)) return fail(1);
      put_a(E, v);
      put_a(LA_.next(E), w);
      into_a = true;
      return true;
    };
    auto two_b = [&](i32 v, i32 w) {
      if (!room_b(2)) return fail(2);
      put_b(X, v);
      put_b(LB_.next(X), w);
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
        one_a(b2);
        return true;
      case -21:
      case -42:
        one_a(b1);
        return true;
      case -12:
      case -41:
        one_b(a2);
        return true;
      case -22:
      case -32:
        one_b(a1);
        return true;
      case -15:
        return two_a(b1, b2);
      case -16:
        return two_a(b2, b1);
      case -25:
        return two_b(a1, a2);
      case -26:
        return two_b(a2, a1);
      // Partial overlaps: A first; B's room is tested after A has its entry.
      case -35:
        if (one_a(b1)) one_b(a2);
        return true;
      case -36:
        if (one_a(b2)) one_b(a2);
        return true;
      case -45:
        if (one_a(b2)) one_b(a1);
        return true;
      case -46:
        if (one_a(b1)) one_b(a1);
        return true;
      default:
        return fail(-1);
    }
  }

  void scan() {
    status_ = 0;
    for (i32 E = LA_.head(); E != kNoNode && LA_.next(E) != kNoNode; E = LA_.next(E)) {
      const i32 a1 = LA_.value(E), a2 = LA_.value(LA_.next(E));
      if (a1 < 1 || a2 < 1) continue;
      if (kind_ == Driver::kLists) {
        if (short_seg(a1, a2)) continue;
      } else if (a1 == a2) {
        continue;
      }
      f64 k1 = 0.0, q1 = 0.0;
      PLN_LINE_KB(x(a1), y(a1), x(a2), y(a2), k1, q1);
      // Segment E only shortens while it is scanned; should a new end leave
      // the box the candidates were taken for by more than the tolerance,
      // they are taken again.
      detail::Box scan_box = box_of(a1, a2);
      i32 nc = candidates(scan_box);
      i32 k = 0;
      i32 cursor = LB_.head();
      i32 walk_end = kNoNode;
      while (cursor != kNoNode) {
        i32 X = cursor;
        if (walk_end == kNoNode || LB_.before(walk_end, cursor)) {
          walk_end = kNoNode;
          while (k < nc && LB_.before(cand_[k], cursor)) ++k;
          if (k == nc) break;
          X = cand_[k];
        }
        const i32 Y = LB_.next(X);
        if (Y == kNoNode) break;
        // Up to two entries and their nodes go into each list per
        // comparison, never more than its caller's capacity allows (the
        // comparison stops with status 1 or 2 where it has no room). Every
        // entry has its node, so a list's nodes run short of an insertion it
        // could take only when they number fewer than its capacity; lists
        // without spare room keep this scan to the end.
        if (LA_.spare() < std::min(2, capA_ - countA_) ||
            LB_.spare() < std::min(2, capB_ - countB_)) {
          hand_over(E, X, k1, q1);
          return;
        }
        const i32 before = LB_.nodes();
        bool into_a = false;
        const bool changed = compare(E, X, k1, q1, into_a);
        if (status_ != 0) {
          finish();
          return;
        }
        cursor = LB_.next(X);
        if (!changed) continue;
        for (i32 v = before; v < LB_.nodes(); ++v) file(v);
        file(X);
        const i32 end = LB_.prev(Y);
        if (end != X && (walk_end == kNoNode || LB_.before(walk_end, end))) walk_end = end;
        if (into_a) {
          const detail::Box now = box_of(LA_.value(E), LA_.value(LA_.next(E)));
          const f64 t2 = 2.0 * tol_;
          if (!(now.x0 >= scan_box.x0 - t2 && now.x1 <= scan_box.x1 + t2 &&
                now.y0 >= scan_box.y0 - t2 && now.y1 <= scan_box.y1 + t2)) {
            scan_box =
                detail::box_of(std::fmin(now.x0, scan_box.x0), std::fmin(now.y0, scan_box.y0),
                               std::fmax(now.x1, scan_box.x1), std::fmax(now.y1, scan_box.y1));
            nc = candidates(scan_box);
            k = 0;
          }
        }
      }
    }
    finish();
  }

  Driver kind_;
  f64* PT_;
  i32 LD_, IX_, IY_, IZ_;
  i32& N_;
  i32 NMAX_;
  i32* A_;
  i32& countA_;
  i32 capA_;
  i32* B_;
  i32& countB_;
  i32 capB_;
  i32& status_;
  f64 z0_;
  i32 spare_;
  f64 tol_;
  Mat<f64> P_;
  f64 reach_ = 0.0;
  detail::OrderedList LA_, LB_;
  detail::SegmentGrid G_;
  Scratch<i32> work_;
  i32* cand_ = nullptr;
  i32* stamp_ = nullptr;
  i32 visit_id_ = 0;
  i32 stamped_ = 0;  // nodes with a stamp
};

void node_two(Driver kind, f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32& N, i32 NMAX, i32* A,
              i32& countA, i32 capA, i32* B, i32& countB, i32 capB, i32& status, f64 z0, i32 spare,
              f64 tol) {
  status = 0;
  if (static_cast<i64>(countA) + countB >= kIndexedMin && countA >= 2 && countB >= 2 && tol > 0.0 &&
      std::isfinite(tol) && tol < 1e300) {
    ListsNoder noder(kind, PT, LD, IX, IY, IZ, N, NMAX, A, countA, capA, B, countB, capB, status,
                     z0, spare, tol);
    if (noder.run()) return;
  }
  node_two_plain(kind, PT, LD, IX, IY, IZ, N, NMAX, A, countA, capA, B, countB, capB, status, z0,
                 spare, tol);
}

}  // namespace

void OVL_NODE_LIST_INSERT(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32& N, i32 NMAX, f64 x, f64 y,
                          i32* A, i32& posA, i32& countA, i32 capA, i32* B, i32& posB, i32& countB,
                          i32 capB, i32& status, i32 code) {
  if (touching_or_no_room(A, posA, countA, capA, B, posB, countB, capB, status, code)) return;
  if (N >= NMAX) {
    status = 3;
    return;
  }
  const Mat<f64> P(PT, LD, NMAX);
  const Vec<i32> a(A, capA), b(B, capB);
  const i32 p = N + 1;
  P(IX, p) = x;
  P(IY, p) = y;
  if (IZ >= 1) {
    const i32 a1 = a(posA), a2 = a(posA + 1), b1 = b(posB), b2 = b(posB + 1);
    P(IZ, p) = crossing_height(P, IX, IY, IZ, a1, a2, b1, b2, x, y);
  }
  N = p;
  insert_crossing(A, posA, countA, capA, B, posB, countB, capB, p);
}

void OVL_NODE_3D_INSERT(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32& N, i32 NMAX, f64 x, f64 y,
                        i32* A, i32& posA, i32& countA, i32 capA, i32* B, i32& posB, i32& countB,
                        i32 capB, i32& status, i32 code, f64 z, i32 spare, f64 tol) {
  if (touching_or_no_room(A, posA, countA, capA, B, posB, countB, capB, status, code)) return;
  // A point already at the crossing is reused and keeps its height.
  i32 p = 0;
  PTB_FIND_OR_ADD_B(PT, LD, IX, IY, IZ, spare, N, NMAX, x, y, z, tol, p);
  if (p < 0) {
    status = 3;
    return;
  }
  insert_crossing(A, posA, countA, capA, B, posB, countB, capB, p);
}

void OVL_NODE_LIST_OVERLAP(i32* A, i32 posA, i32& countA, i32 capA, i32* B, i32 posB, i32& countB,
                           i32 capB, i32& status, i32 code) {
  const Vec<i32> a(A, capA), b(B, capB);
  const i32 a1 = a(posA), a2 = a(posA + 1);
  const i32 b1 = b(posB), b2 = b(posB + 1);
  status = 0;

  // Each sets the status of its list when that list is full.
  auto into_a = [&](i32 v) {
    if (insert_if_room(A, countA, capA, posA, v)) return true;
    status = 1;
    return false;
  };
  auto into_b = [&](i32 v) {
    if (insert_if_room(B, countB, capB, posB, v)) return true;
    status = 2;
    return false;
  };
  auto two_into_a = [&](i32 v, i32 w) {
    if (!insert_two_if_room(A, countA, capA, posA, v, w)) status = 1;
  };
  auto two_into_b = [&](i32 v, i32 w) {
    if (!insert_two_if_room(B, countB, capB, posB, v, w)) status = 2;
  };

  switch (code) {
    case -5:
    case -6:
    case -10:
    case -20:
    case -30:
    case -40:
      return;
    case -11:
    case -31:
      into_a(b2);
      return;
    case -21:
    case -42:
      into_a(b1);
      return;
    case -12:
    case -41:
      into_b(a2);
      return;
    case -22:
    case -32:
      into_b(a1);
      return;
    case -15:
      two_into_a(b1, b2);
      return;
    case -16:
      two_into_a(b2, b1);
      return;
    case -25:
      two_into_b(a1, a2);
      return;
    case -26:
      two_into_b(a2, a1);
      return;
    // Partial overlaps: A first; B's room is tested after A has its entry,
    // which stays when B turns out full (the entry lies on A's segment).
    case -35:
      if (into_a(b1)) into_b(a2);
      return;
    case -36:
      if (into_a(b2)) into_b(a2);
      return;
    case -45:
      if (into_a(b2)) into_b(a1);
      return;
    case -46:
      if (into_a(b1)) into_b(a1);
      return;
    default:
      status = -1;
      return;
  }
}

i32 OVL_NODE_LISTS_plain(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32& N, i32 NMAX, i32* A,
                         i32& countA, i32 capA, i32* B, i32& countB, i32 capB, f64 tol) {
  i32 status = 0;
  node_two_plain(Driver::kLists, PT, LD, IX, IY, IZ, N, NMAX, A, countA, capA, B, countB, capB,
                 status, 0.0, 0, tol);
  return status;
}

void OVL_NODE_LISTS_B_plain(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32& N, i32 NMAX, i32* A,
                            i32& countA, i32 capA, i32* B, i32& countB, i32 capB, i32& status,
                            f64 tol) {
  node_two_plain(Driver::kListsB, PT, LD, IX, IY, IZ, N, NMAX, A, countA, capA, B, countB, capB,
                 status, 0.0, 0, tol);
}

void OVL_NODE_3D_plain(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32& N, i32 NMAX, i32* A,
                       i32& countA, i32 capA, i32* B, i32& countB, i32 capB, i32& status, f64 z0,
                       i32 spare, f64 tol) {
  node_two_plain(Driver::kThreeD, PT, LD, IX, IY, IZ, N, NMAX, A, countA, capA, B, countB, capB,
                 status, z0, spare, tol);
}

detail::IndexedScanPaths detail::node_lists_paths() {
  return {g_lists_paths_indexed.load(std::memory_order_relaxed),
          g_lists_paths_handed_over.load(std::memory_order_relaxed)};
}

i32 OVL_NODE_LISTS(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32& N, i32 NMAX, i32* A, i32& countA,
                   i32 capA, i32* B, i32& countB, i32 capB, f64 tol) {
  i32 status = 0;
  node_two(Driver::kLists, PT, LD, IX, IY, IZ, N, NMAX, A, countA, capA, B, countB, capB, status,
           0.0, 0, tol);
  return status;
}

void OVL_NODE_LISTS_B(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32& N, i32 NMAX, i32* A,
                      i32& countA, i32 capA, i32* B, i32& countB, i32 capB, i32& status, f64 tol) {
  node_two(Driver::kListsB, PT, LD, IX, IY, IZ, N, NMAX, A, countA, capA, B, countB, capB, status,
           0.0, 0, tol);
}

void OVL_NODE_3D(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32& N, i32 NMAX, i32* A, i32& countA,
                 i32 capA, i32* B, i32& countB, i32 capB, i32& status, f64 z0, i32 spare, f64 tol) {
  node_two(Driver::kThreeD, PT, LD, IX, IY, IZ, N, NMAX, A, countA, capA, B, countB, capB, status,
           z0, spare, tol);
}

}  // namespace tarvik
