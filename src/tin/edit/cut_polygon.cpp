// Cutting and merging a TIN along a polygon: the polygon's segments become
// edges of the TIN, so that the triangles on either side can be selected.
#include "tin/edit/cut_polygon.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "base/grid_index.hpp"
#include "base/scratch.hpp"
#include "overlay/node_index.hpp"
#include "overlay/overlay.hpp"
#include "planar/planar.hpp"
#include "tin/edit/insert_existing.hpp"
#include "tin/tin.hpp"

namespace tarvik {

namespace {

// Pieces one TIN edge may be cut into.
constexpr i32 kPieceCap = 1000;
// The height mode that nodes the TIN's edges without a height rule.
constexpr i32 kNoHeightRule = 4;

i32 g_pieces[kPieceCap];

inline i32 absv(i32 v) { return v < 0 ? -v : v; }

void make_positive(i32* L, i32 n) {
  if (n <= 0) return;
  const Vec<i32> l(L, n);
  for (i32 i = 1; i <= n; ++i) l(i) = absv(l(i));
}

// Room for one mark per point 1..N in the work array of 2 capWT entries.
inline bool marks_fit(i32 capWT, i32 N) { return 2 * static_cast<i64>(capWT) >= N; }

}  // namespace

i32 TIN_DROP_DEGENERATE(i32* T, i32& NT) {
  if (NT <= 0) return 0;
  const Mat<i32> t3(T, 3, NT);
  i32 removed = 0;
  for (i32 i = 1; i <= NT; ++i) {
    while (i <= NT && (t3(1, i) == t3(2, i) || t3(2, i) == t3(3, i) || t3(3, i) == t3(1, i))) {
      for (i32 k = 1; k <= 3; ++k) t3(k, i) = t3(k, NT);
      --NT;
      removed = 1;
    }
  }
  return removed;
}

void TIN_NODE_ONE_EDGE(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32& N, i32 NMAX, i32* B, i32& nB,
                       i32 capB, i32* pairs, i32 i, i32& ne, i32 cap, i32 m, f64 tol, i32& status) {
  status = 0;
  const Mat<i32> pr(pairs, 2, cap);
  const i32 a = pr(1, i), b = pr(2, i);
  if (a == b) return;
  g_pieces[0] = a;
  g_pieces[1] = b;
  i32 count = 2;
  if (m == kNoHeightRule) {
    OVL_NODE_LISTS_B(PT, LD, IX, IY, IZ, N, NMAX, B, nB, capB, g_pieces, count, kPieceCap, status,
                     tol);
  } else {
    OVL_NODE_TWO(PT, LD, IX, IY, IZ, N, NMAX, B, nB, capB, g_pieces, count, kPieceCap, tol, m,
                 status);
  }
  if (status == 2) status = 4;
  if (status != 0) return;
  if (static_cast<i64>(cap) < static_cast<i64>(count) + ne - 1) {
    status = 2;
    return;
  }
  pr(1, i) = g_pieces[0];
  pr(2, i) = g_pieces[1];
  for (i32 k = 2; k <= count - 1; ++k) {
    ++ne;
    pr(1, ne) = g_pieces[k - 1];
    pr(2, ne) = g_pieces[k];
  }
}

void TIN_NODE_EDGES_WITH_LIST_plain(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32& N, i32 NMAX,
                                    i32* B, i32& nB, i32 capB, i32* pairs, i32& ne, i32 cap, i32 m,
                                    f64 tol, i32& status) {
  status = 0;
  if (ne <= 0) return;
  // An edge is examined again only after its pieces were appended, and the
  // list holds at most cap pairs, so the loop ends.
  i32 i = 1;
  while (i <= ne) {
    const i32 before = ne;
    TIN_NODE_ONE_EDGE(PT, LD, IX, IY, IZ, N, NMAX, B, nB, capB, pairs, i, ne, cap, m, tol, status);
    if (status != 0) return;
    if (ne == before) ++i;
  }
}

namespace {

// Below this many edges the plain noding is as fast.
constexpr i32 kEdgeIndexMin = 256;

using detail::kNoNode;

// Pieces pairs(i) of an edge noded into g_pieces(1..count) are stored as the
// plain noding stores them: pairs(i) the first, the others appended.
void store_pieces(i32* pairs, i32 i, i32& ne, i32 cap, i32 count, i32& status) {
  if (static_cast<i64>(cap) < static_cast<i64>(count) + ne - 1) {
    status = 2;
    return;
  }
  const Mat<i32> pr(pairs, 2, cap);
  pr(1, i) = g_pieces[0];
  pr(2, i) = g_pieces[1];
  for (i32 k = 2; k <= count - 1; ++k) {
    ++ne;
    pr(1, ne) = g_pieces[k - 1];
    pr(2, ne) = g_pieces[k];
  }
}

// The edge noding with each edge given only the segments of B near it.
//
// The plain noding hands every edge the whole of B: the two-list noding then
// runs through B's segments in order, each against all of the edge's pieces,
// and a segment wholly beyond one side of a piece's box grown by twice the
// tolerance is passed over untouched. So B is kept as an OrderedList (nodes
// that keep their identity while entries are inserted, in list order) with
// its segments filed by box in a SegmentGrid, and an edge takes the segments
// whose boxes come near the box of its pieces, in list order. Each is noded
// on its own as a two-entry list: the noding of the whole list treats the
// entries put into a segment next, and the capacity left to B is given to
// it, so the pieces, the points and B come out as the plain noding leaves
// them. A segment that changed is filed again; when the pieces' box grows
// past the one the segments were taken for, they are taken again.
class EdgeNoder {
 public:
  EdgeNoder(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32& N, i32 NMAX, i32* B, i32& nB, i32 capB,
            i32 m, f64 tol, i64 room)
      : room_(static_cast<i32>(std::min<i64>(capB, room))),
        PT_(PT),
        LD_(LD),
        IX_(IX),
        IY_(IY),
        IZ_(IZ),
        N_(N),
        NMAX_(NMAX),
        B_(B),
        nB_(nB),
        capB_(capB),
        m_(m),
        tol_(tol),
        P_(PT, LD, NMAX) {}

  // False (nothing changed) when the index cannot be had.
  bool init() {
    if (nB_ < 2 || nB_ > capB_) return false;
    const i32 room = room_;
    if (!local_.reserve(static_cast<i64>(capB_) - nB_ + 2)) return false;
    if (!L_.init(B_, nB_, room)) return false;
    detail::Box area{0, 0, 0, 0};
    f64 mw = 0.0, mh = 0.0;
    i64 nseg = 0;
    {
      Scratch<f64> w(nB_), h(nB_);
      if (!w.ok() || !h.ok()) return false;
      for (i32 v = L_.head(); v != kNoNode; v = L_.next(v)) {
        if (!valid(v)) continue;
        const detail::Box b = seg_box(v);
        if (!b.finite()) continue;
        area = nseg == 0 ? b
                         : detail::Box{std::fmin(area.x0, b.x0), std::fmin(area.y0, b.y0),
                                       std::fmax(area.x1, b.x1), std::fmax(area.y1, b.y1)};
        w[nseg] = b.x1 - b.x0;
        h[nseg] = b.y1 - b.y0;
        ++nseg;
      }
      if (nseg == 0) return false;
      mw = detail::median_of(w.data(), nseg);
      mh = detail::median_of(h.data(), nseg);
    }
    if (!G_.init(area, mw + 4.0 * tol_, mh + 4.0 * tol_, room, nseg)) return false;
    if (!work_.reserve(2 * static_cast<i64>(room))) return false;
    cand_ = work_.data();
    stamp_ = work_.data() + room;
    for (i32 v = L_.head(); v != kNoNode; v = L_.next(v)) file(v);
    return true;
  }

  // B written back from the linked list.
  void finish() { nB_ = L_.write(B_, capB_); }

  // Nodes edge pairs(i) as TIN_NODE_ONE_EDGE does. False when the index
  // cannot go on: B is then written back, and the edge is either done
  // (done = true, status set) or untouched for the plain noding to take.
  bool node_edge(i32* pairs, i32 i, i32& ne, i32 cap, i32& status, bool& done) {
    status = 0;
    done = false;
    const Mat<i32> pr(pairs, 2, cap);
    const i32 a = pr(1, i), b = pr(2, i);
    if (a == b) return true;
    g_pieces[0] = a;
    g_pieces[1] = b;
    i32 count = 2;
    // With a piece entry below 1 the noding passes over every segment.
    detail::Box Q{};
    if (a < 1 || b < 1 || !pieces_box(count, Q)) {
      if (a >= 1 && b >= 1) {
        finish();
        return false;
      }
      store_pieces(pairs, i, ne, cap, count, status);
      if (status == 0) return true;
      finish();
      done = true;
      return false;
    }
    i32 nc = candidates(Q);
    if (nc < 0) {
      finish();
      return false;
    }
    i32 k = 0;
    i32 last = kNoNode, forced = kNoNode;
    for (;;) {
      i32 X = forced;
      forced = kNoNode;
      if (X == kNoNode) {
        while (k < nc && last != kNoNode && !L_.before(last, cand_[k])) ++k;
        if (k == nc) break;
        X = cand_[k++];
      }
      const i32 Y = L_.next(X);
      if (Y == kNoNode) break;
      last = X;
      const i32 a1 = L_.value(X), a2 = L_.value(Y);
      if (a1 < 1 || a2 < 1 || a1 == a2) continue;
      // Segment X alone, with the room B has left.
      i32* loc = local_.data();
      loc[0] = a1;
      loc[1] = a2;
      i32 lc = 2;
      const i32 lcap = capB_ - nB_ + 2;
      i32 st = 0;
      OVL_NODE_TWO(PT_, LD_, IX_, IY_, IZ_, N_, NMAX_, loc, lc, lcap, g_pieces, count, kPieceCap,
                   tol_, m_, st);
      if (lc - 2 > L_.spare() - 1) {
        // No nodes left for the entries: B is written back with them, and
        // the plain noding finishes this edge from Y on.
        hand_over(X, lc, pairs, i, ne, cap, count, st, status);
        done = true;
        return false;
      }
      const bool y_changed = loc[lc - 1] != a2;
      if (lc != 2 || loc[0] != a1 || y_changed) {
        L_.set_value(X, loc[0]);
        i32 at = X;
        for (i32 t = 1; t <= lc - 2; ++t) at = L_.insert_after(at, loc[t]);
        L_.set_value(Y, loc[lc - 1]);
        nB_ += lc - 2;
        if (L_.prev(X) != kNoNode) file(L_.prev(X));
        for (i32 v = X; v != L_.next(Y) && v != kNoNode; v = L_.next(v)) file(v);
        last = L_.prev(Y);
        // Y's segment moved: it is noded whether or not it was taken.
        if (y_changed) forced = Y;
      }
      if (st != 0) {
        status = st == 2 ? 4 : st;
        finish();
        done = true;
        return false;
      }
      detail::Box U{};
      if (!pieces_box(count, U)) {
        // A piece point that is not finite: the rest of the edge by the
        // plain noding, from Y on.
        hand_over(Y, 0, pairs, i, ne, cap, count, 0, status);
        done = true;
        return false;
      }
      if (U.x0 < Q.x0 || U.y0 < Q.y0 || U.x1 > Q.x1 || U.y1 > Q.y1) {
        Q = detail::Box{std::fmin(Q.x0, U.x0), std::fmin(Q.y0, U.y0), std::fmax(Q.x1, U.x1),
                        std::fmax(Q.y1, U.y1)};
        nc = candidates(Q);
        k = 0;
        if (nc < 0) {
          hand_over(Y, 0, pairs, i, ne, cap, count, 0, status);
          done = true;
          return false;
        }
      }
    }
    store_pieces(pairs, i, ne, cap, count, status);
    if (status != 0) {
      finish();
      done = true;
      return false;
    }
    return true;
  }

 private:
  f64 x(i32 p) const { return P_(IX_, p); }
  f64 y(i32 p) const { return P_(IY_, p); }
  bool valid(i32 v) const {
    const i32 w = L_.next(v);
    return w != kNoNode && L_.value(v) >= 1 && L_.value(w) >= 1;
  }
  detail::Box seg_box(i32 v) const {
    const i32 p = L_.value(v), q = L_.value(L_.next(v));
    return detail::box_of(x(p), y(p), x(q), y(q));
  }
  void file(i32 v) {
    if (valid(v)) {
      G_.file(v, seg_box(v));
    } else {
      G_.unfile(v);
    }
  }

  // The box of the pieces g_pieces(1..count) with entries from 1; false
  // when a coordinate is not finite.
  bool pieces_box(i32 count, detail::Box& b) const {
    bool any = false;
    for (i32 k = 0; k < count; ++k) {
      const i32 p = g_pieces[k];
      if (p < 1) continue;
      const f64 px = x(p), py = y(p);
      if (!std::isfinite(px) || !std::isfinite(py)) return false;
      if (!any) b = detail::Box{px, py, px, py};
      any = true;
      b = detail::Box{std::fmin(b.x0, px), std::fmin(b.y0, py), std::fmax(b.x1, px),
                      std::fmax(b.y1, py)};
    }
    if (!any) b = detail::Box{0, 0, 0, 0};
    return true;
  }

  // The segments whose boxes come within the reach of the two-list
  // noding's box test from Q (twice the tolerance, with room for the
  // rounding of that test), in list order; -1 when Q so grown is not finite.
  i32 candidates(const detail::Box& Q) {
    const f64 big = std::fmax(std::fmax(std::fabs(Q.x0), std::fabs(Q.x1)),
                              std::fmax(std::fabs(Q.y0), std::fabs(Q.y1)));
    const f64 g = 4.0 * tol_ + 32.0 * 2.220446049250313e-16 * big;
    const detail::Box R{Q.x0 - g, Q.y0 - g, Q.x1 + g, Q.y1 + g};
    if (!R.finite()) return -1;
    i32 nc = 0;
    ++visit_id_;
    G_.visit(R, [&](i32 v, const detail::Box& fb) {
      if (fb.finite() && detail::apart(fb, R, 0.0)) return;
      for (; stamped_ <= v; ++stamped_) stamp_[stamped_] = 0;
      if (stamp_[v] == visit_id_) return;
      stamp_[v] = visit_id_;
      cand_[nc++] = v;
    });
    std::sort(cand_, cand_ + nc, [&](i32 p, i32 q) { return L_.before(p, q); });
    return nc;
  }

  // B written back, with the segment at node S replaced by the lc entries
  // of the local list when lc > 0; with st = 0 the noding of the edge goes
  // on by the plain loop over the rest of B (from the entry after the local
  // list, or from node S when lc = 0), and the pieces are stored.
  void hand_over(i32 S, i32 lc, i32* pairs, i32 i, i32& ne, i32 cap, i32& count, i32 st,
                 i32& status) {
    i32 px = 0, n = 0;
    for (i32 v = L_.head(); v != kNoNode; v = L_.next(v))
      if (++n, v == S) px = n;
    finish();
    if (lc > 0) {
      // Entries px + 2.. move back by lc - 2 (B has room: lc <= capB - nB + 2).
      const Vec<i32> b(B_, capB_);
      for (i32 j = nB_; j >= px + 2; --j) b(j + lc - 2) = b(j);
      for (i32 t = 0; t < lc; ++t) b(px + t) = local_[t];
      nB_ += lc - 2;
    }
    if (st != 0) {
      status = st == 2 ? 4 : st;
      return;
    }
    const i32 py = lc > 0 ? px + lc - 1 : px;
    i32 tail = nB_ - py + 1;
    OVL_NODE_TWO(PT_, LD_, IX_, IY_, IZ_, N_, NMAX_, B_ + (py - 1), tail, capB_ - py + 1, g_pieces,
                 count, kPieceCap, tol_, m_, st);
    nB_ = py - 1 + tail;
    if (st != 0) {
      status = st == 2 ? 4 : st;
      return;
    }
    store_pieces(pairs, i, ne, cap, count, status);
  }

  i32 room_;
  f64* PT_;
  i32 LD_, IX_, IY_, IZ_;
  i32& N_;
  i32 NMAX_;
  i32* B_;
  i32& nB_;
  i32 capB_;
  i32 m_;
  f64 tol_;
  Mat<f64> P_;
  // In the order of their reservations (they are given back in reverse).
  Scratch<i32> local_;
  detail::OrderedList L_;
  detail::SegmentGrid G_;
  Scratch<i32> work_;
  i32* cand_ = nullptr;
  i32* stamp_ = nullptr;
  i32 visit_id_ = 0;
  i32 stamped_ = 0;
};

}  // namespace

// The plain noding's results, each edge noded against the segments of B
// near it only (EdgeNoder); the plain noding takes over where the index
// cannot be had.
void TIN_NODE_EDGES_WITH_LIST(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32& N, i32 NMAX, i32* B,
                              i32& nB, i32 capB, i32* pairs, i32& ne, i32 cap, i32 m, f64 tol,
                              i32& status) {
  status = 0;
  if (ne <= 0) return;
  i32 i = 1;
  if (m != kNoHeightRule && ne >= kEdgeIndexMin && capB >= 2 && tol >= 0.0 && std::isfinite(tol)) {
    // Nodes for B's entries and those to come; when they run out (or a
    // point that is not finite stops the index) the edge at hand is
    // finished by the plain loop and the index built again, with twice the
    // room up to B's capacity. Each build leaves the edge finished, so the
    // loop ends; with the whole capacity spent the plain loop takes the rest.
    i64 room = 2 * static_cast<i64>(nB) + 64;
    bool again = true;
    while (again && i <= ne) {
      again = false;
      EdgeNoder noder(PT, LD, IX, IY, IZ, N, NMAX, B, nB, capB, m, tol, room);
      if (!noder.init()) break;
      bool indexed = true;
      while (i <= ne) {
        const i32 before = ne;
        bool done = false;
        indexed = noder.node_edge(pairs, i, ne, cap, status, done);
        if (!indexed && !done) break;  // edge i untouched: the plain loop takes it
        if (status != 0) return;
        if (ne == before) ++i;
        if (!indexed) {
          // A larger index helps only while B's capacity can give it more
          // nodes; once it held them all, the plain noding goes on.
          again = room < capB;
          room = std::min<i64>(capB, std::max<i64>(2 * room, 2 * static_cast<i64>(nB) + 64));
          break;
        }
      }
      if (indexed) noder.finish();
    }
  }
  // The plain noding from where the indexed one stands.
  while (i <= ne) {
    const i32 before = ne;
    TIN_NODE_ONE_EDGE(PT, LD, IX, IY, IZ, N, NMAX, B, nB, capB, pairs, i, ne, cap, m, tol, status);
    if (status != 0) return;
    if (ne == before) ++i;
  }
}

void TIN_EMBED_BREAKLINES_B(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32& N, i32 NMAX, i32* T,
                            i32* NB, i32& NT, i32 NTMAX, i32* A, i32& nA, i32 capA, i32* WT,
                            i32 capWT, i32* B, i32& nB, i32 capB, i32 m, f64 tol, i32& status) {
  f64 xmin = 0.0, ymin = 0.0, xmax = 0.0, ymax = 0.0;
  TIN_BBOX(PT, LD, IX, IY, B, nB, xmin, ymin, xmax, ymax);
  i32 ne = 0;
  if (TIN_TRIS_IN_BBOX(PT, LD, IX, IY, xmin, ymin, xmax, ymax, T, NT, WT, ne, capWT) != 0) {
    status = 3;
    return;
  }
  if (ne > 0) {
    i32 st = 0;
    TIN_NODE_EDGES_WITH_LIST(PT, LD, IX, IY, IZ, N, NMAX, B, nB, capB, WT, ne, capWT, m, tol, st);
    if (st != 0) {
      status = st == 1 ? 2 : st == 3 ? 1 : 3;
      return;
    }
    LST_DROP_REPEATS(B, nB);
    TIN_BUILD_NEIGHBOURS(T, NT, NB);
    // The work array becomes one mark per point.
    if (!marks_fit(capWT, N)) {
      status = 3;
      return;
    }
    TIN_ADD_LIST_POINTS_B_KEEP_COUNT(PT, LD, IX, IY, IZ, N, WT, T, NB, NT, NTMAX, B, nB, st, tol,
                                     kNoValue, m);
    if (st != 0) {
      status = 4;
      return;
    }
    TIN_DROP_DEGENERATE(T, NT);
    TIN_BUILD_NEIGHBOURS(T, NT, NB);
    // The outline's pair work is the work array too: its capacity bounds it.
    if (TIN_BOUNDARY_RINGS(T, NT, NB, A, nA, std::min(capA, capWT), WT) != 0) {
      status = 5;
      return;
    }
    TIN_FORCE_SEGS_INSIDE(T, NT, A, nA, PT, LD, IX, IY, B, nB, tol, st);
    if (st != 0) {
      status = 3;
      return;
    }
  }
  make_positive(B, nB);
}

i32 TIN_CUT_BY_POLYGON(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32& N, i32 NMAX, i32* T, i32* NB,
                       i32& NT, i32 NTMAX, i32* A, i32& nA, i32 capA, i32* B, i32& nB, i32 capB,
                       i32* WT, i32 capWT, f64 tol, i32 mode) {
  const i32 m = mode < 0 ? -mode : mode;
  i32 status = 0;
  OVL_NODE_TWO(PT, LD, IX, IY, IZ, N, NMAX, A, nA, capA, B, nB, capB, tol, m, status);
  if (status != 0) return status;
  if (mode > 0) {
    TIN_EMBED_BREAKLINES_B(PT, LD, IX, IY, IZ, N, NMAX, T, NB, NT, NTMAX, A, nA, capA, WT, capWT, B,
                           nB, capB, m, tol, status);
    return status;
  }
  if (mode == 0) return 0;
  const i32 r = OVL_NODE_POINTS(B, nB, capB, PT, LD, IX, IY, IZ, N, tol, m);
  if (r != 0) return r;
  if (!marks_fit(capWT, N)) return 1;
  TIN_ADD_LIST_POINTS_B_KEEP_COUNT(PT, LD, IX, IY, IZ, N, WT, T, NB, NT, NTMAX, B, nB, status, tol,
                                   kNoValue, m);
  if (status != 0) return status;
  TIN_FORCE_SEGS_INSIDE(T, NT, A, nA, PT, LD, IX, IY, B, nB, tol, status);
  // The marks of the forcing come off again, as in the merge way.
  make_positive(B, nB);
  return status;
}

}  // namespace tarvik
