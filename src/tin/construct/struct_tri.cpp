// Structural triangulation in one call.
//
// Structural lines (breaklines) are forced into the triangulation segment
// by segment through cavities. Each segment's walk starts from the star of
// its first vertex; a triangle holding every vertex is carried along (a map
// built once and renewed for the triangles each forcing rewrites), so that
// no star needs a scan of the table.
#include "tin/construct/struct_tri.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>

#include "base/scratch.hpp"
#include "overlay/overlay.hpp"
#include "planar/planar.hpp"
#include "tin/construct/buckets.hpp"
#include "tin/construct/crossing_index.hpp"
#include "tin/construct/driver.hpp"
#include "tin/construct/force_edges.hpp"
#include "tin/construct/hull.hpp"
#include "tin/construct/insert.hpp"
#include "tin/construct/swap_test.hpp"
#include "tin/edit/fill_heights.hpp"
#include "tin/edit/trim_edges.hpp"
#include "tin/slots.hpp"

namespace tarvik {

namespace {

constexpr f64 kStructTol = f32(0.001f);   // location, point-in-ring and point searches
constexpr i32 kConstrainedLimit = 10000;  // mode 3 up to this many points: constrained
constexpr i32 kCrossCap = 500;            // crossed edges and triangles of one segment
constexpr i32 kWorkTris = 500;            // cavity refill work
constexpr i32 kCorners = 4;               // corner points of the main triangulation
constexpr i32 kRecordKind = 3;            // first field of a crossing record
constexpr i32 kInsertedMark = 2;          // flag of a structural vertex already forced
constexpr i8 kAuxFlag = -1;
constexpr i8 kBoundaryFlag = 10;
constexpr i8 kOutsideFlag = -2;     // mode 4: outside the caller's rings
constexpr i8 kLateVertexFlag = -3;  // mode 4: a ring vertex numbered above N0
constexpr i32 kBatch = 4096;        // points tested against the rings at a time

i32 g_e[2 * kCrossCap];
i32 g_tl[kCrossCap];
i32 g_wt[3 * kWorkTris];
i32 g_wnb[3 * kWorkTris];
i32 g_r2[kWorkTris];
f64 g_xy[2 * kBatch];
i32 g_in[kBatch];
i32 g_items[kBatch];

// PIP_RING(L, 1, n, ..., x, y, 0.001) for count points, the ring edges
// indexed once per batch: item_of(k) gives the k-th item (k = 0..count-1,
// called in order), point_of(item) its point, and answer(item, result)
// receives each result, a batch at a time after its items were taken.
template <class ItemOf, class PointOf, class Answer>
void points_vs_rings(const f64* PT, i32 LD, i32 IX, i32 IY, const i32* L, i32 n, i32 count,
                     ItemOf&& item_of, PointOf&& point_of, Answer&& answer) {
  const Mat<const f64> P(PT, LD, kUnknownCount);
  for (i32 first = 0; first < count; first += kBatch) {
    const i32 m = std::min(kBatch, count - first);
    for (i32 k = 0; k < m; ++k) {
      g_items[k] = item_of(first + k);
      const i32 p = point_of(g_items[k]);
      g_xy[2 * k] = P(IX, p);
      g_xy[2 * k + 1] = P(IY, p);
    }
    TIN_POINTS_VS_BOUNDARY(L, n, PT, LD, IX, IY, g_xy, m, kStructTol, -INFINITY, -INFINITY,
                           INFINITY, INFINITY, g_in);
    for (i32 k = 0; k < m; ++k) answer(g_items[k], g_in[k]);
  }
}

// Statuses of one structural segment (TIN_INSERT_STRUCT_SEGMENT).
constexpr i32 kNotRecorded = 1;   // XMODE = 1: REC or XP full, the piece taken back
constexpr i32 kNotFollowed = 2;   // the crossing search failed (full lists, no star, off the TIN)
constexpr i32 kNotRefilled = 3;   // the cavity could not be refilled
constexpr i32 kPendingEnds = 64;  // ends of pieces waiting while a nearer one is forced
constexpr f64 kThroughTol = f32(0.00001f);  // a vertex this near a segment cuts it

// The index of REC and XP that the crossing records of the forcing under
// way are looked up in, set by triangulate_struct for its loop over the
// segments (null: the scans; the forcing is not reentrant).
detail::CrossingIndex* g_crossings = nullptr;
struct CrossingsInUse {
  explicit CrossingsInUse(detail::CrossingIndex* index) { g_crossings = index; }
  ~CrossingsInUse() { g_crossings = nullptr; }
  CrossingsInUse(const CrossingsInUse&) = delete;
  CrossingsInUse& operator=(const CrossingsInUse&) = delete;
};

// TIN_STRUCT_CROSSINGS, its lookups through `index` where it is given and
// usable for tol (the records and points looked up through their hashes,
// the same answers as the scans). Kept out of line: the forcing of crossing
// mode 0 compiles as without it.
[[gnu::noinline]] void struct_crossings(const f64* PT, i32 LD, i32 IX, i32 IY, const i8* FL, i32 v,
                                        i32 a, i32 b, const i32* E, i32 nE, i32* REC, i32& NREC,
                                        i32 RMAX, f64* XP, i32& NXP, i32 XPMAX, f64 tol, i32& found,
                                        i32& status, detail::CrossingIndex* index) {
  if (index != nullptr && !index->usable(tol)) index = nullptr;
  found = 0;
  status = 0;
  const Mat<const f64> P(PT, LD, kUnknownCount);
  const Vec<const i8> fl(FL, kUnknownCount);
  const Mat<const i32> e2(E, 2, nE > 0 ? nE : 0);
  f64 A1 = 0.0, B1 = 0.0, C1 = 0.0;
  PLN_LINE_ABC(P(IX, a), P(IY, a), P(IX, b), P(IY, b), A1, B1, C1);
  // A segment is reported whole or not at all: when REC or XP fills, the
  // records and points this call added are taken back (the index forgets
  // them at its next lookup).
  const i32 nrec0 = NREC, nxp0 = NXP;
  for (i32 i = 1; i <= nE; ++i) {
    const i32 p = e2(1, i), q = e2(2, i);
    if (fl(p) != v && fl(q) != v) continue;
    const i32 held = index != nullptr ? index->records.find(REC, NREC, a, b, p, q)
                                      : TIN_FIND_CROSSING_RECORD(REC, NREC, a, b, p, q);
    if (held != 0) continue;
    f64 A2 = 0.0, B2 = 0.0, C2 = 0.0;
    PLN_LINE_ABC(P(IX, p), P(IY, p), P(IX, q), P(IY, q), A2, B2, C2);
    // A crossed edge is not parallel to a-b; its midpoint stands in should
    // the lines still not meet in one point.
    f64 x = (P(IX, p) + P(IX, q)) / 2.0, y = (P(IY, p) + P(IY, q)) / 2.0;
    i32 flag = 0;
    PLN_LINES_MEET_ABC(A1, B1, C1, A2, B2, C2, flag, x, y);
    found = 1;
    i32 k = 0;
    if (NREC < RMAX) {
      if (index != nullptr)
        index->points.find_or_add(XP, NXP, XPMAX, x, y, k);
      else
        PTB_FIND_OR_ADD(XP, 2, 1, 2, 0, NXP, XPMAX, x, y, 0.0, tol, k);
    }
    if (NREC >= RMAX || k < 1) {
      NREC = nrec0;
      NXP = nxp0;
      status = 1;
      return;
    }
    const Mat<i32> rec(REC, 6, RMAX);
    ++NREC;
    rec(1, NREC) = kRecordKind;
    rec(2, NREC) = a;
    rec(3, NREC) = b;
    rec(4, NREC) = p;
    rec(5, NREC) = q;
    rec(6, NREC) = k;
  }
}

// Where the crossing walk reached t's triangle TL(1) from the last triangle
// of s's star without crossing an edge out of the star: whether s-t crosses
// the edge U-W of TL(1) opposite t properly (U and W strictly on either side
// of s-t and s and t strictly on either side of U-W, by the exact signs)
// and the triangle across U-W holds s. Then E(1..2, 1) = (U, W) as that
// triangle holds them and TL = (that triangle, TL(1)): the cavity of one
// crossed edge. The walk already found no triangle around s holding t.
bool single_crossing(const i32* T, const i32* NB, i32 NT, const f64* PT, i32 LD, i32 IX, i32 IY,
                     i32 s, i32 t, i32* E, i32* TL, i32 cap) {
  if (cap < 2 || NT <= 0) return false;
  const Mat<const i32> t3(T, 3, NT);
  const Mat<const i32> nb(NB, 3, NT);
  const Vec<i32> e2(E, 2), tl(TL, 2);
  const i32 x = tl(1);
  if (x < 1 || x > NT) return false;
  const i32 j = detail::slot_of(t3, x, t);
  if (j == 0) return false;
  const i32 c = nb(j, x);  // across the edge opposite t
  if (c < 1 || c > NT) return false;
  const i32 k = detail::slot_of(t3, c, s);
  if (k == 0) return false;
  const i32 u = t3(detail::slot_next(k), c), w = t3(detail::slot_prev(k), c);
  if (u < 1 || w < 1 || detail::slot_of(t3, x, u) == 0 || detail::slot_of(t3, x, w) == 0)
    return false;
  const PointView<const f64> pt(PT, LD, IX, IY);
  auto side = [&](i32 p, i32 q, i32 r) {
    return detail::area2_exact_sign(pt.x(p), pt.y(p), pt.x(q), pt.y(q), pt.x(r), pt.y(r));
  };
  const i32 su = side(s, t, u), sw = side(s, t, w), ss = side(u, w, s), st = side(u, w, t);
  auto strict = [](i32 v) { return v == 1 || v == -1; };
  if (!strict(su) || !strict(sw) || !strict(ss) || !strict(st)) return false;
  if (su == sw || ss == st) return false;
  e2(1) = u;
  e2(2) = w;
  tl(2) = x;
  tl(1) = c;
  return true;
}

// Whether a triangle of T(1..NT) holds both s and t (s-t is an edge).
bool edge_in_table(const i32* T, i32 NT, i32 s, i32 t) {
  const Mat<const i32> t3(T, 3, NT > 0 ? NT : 1);
  for (i32 k = 1; k <= NT; ++k)
    if (detail::slot_of(t3, k, s) != 0 && detail::slot_of(t3, k, t) != 0) return true;
  return false;
}

// The pieces of the structural segments made so far (edges of the TIN that
// a segment's forcing made or found there), filed by their ends with the
// segment each belongs to. A later forcing can take such a piece away: an
// inner edge of its cavity (which, where the crossed triangles enclose
// others, as around a duplicate of a line point left out of the TIN, takes
// those as well) or an edge its exact swaps cross. Where the two segments
// do not cross (their forced ends by exact signs: a segment that crosses an
// earlier line wins over it), the piece is lost without cause; it is noted
// and forced again by exact signs once every segment is forced
// (reforce_lost). Storage from the scratch area; without it nothing is
// noted, and the forcing is as before. The file of pieces grows where the
// lines make more pieces than it was reserved for (long lines through many
// vertices); a piece that can be neither filed nor followed through a
// forcing (no more storage, a refill larger than its room) makes the call
// report a lost segment, since its loss could no longer be seen.
class MadePieces final : public detail::CavityWatch {
  // The rounded area form's error bound relative to its products' sizes,
  // and the size below which their rounding may underflow.
  static constexpr f64 kAreaBound = (3.0 + 16.0 * 0x1p-53) * 0x1p-53;
  static constexpr f64 kAreaFloor = 0x1p-900;

 public:
  static constexpr i32 kLostCap = 1024;  // pieces waiting to be forced again
  static constexpr i32 kRounds = 4;      // times a piece is forced again at most
  // Pieces one forcing can take: an edge of each slot of its crossed
  // edges or triangles (at most kCrossCap of either).
  static constexpr i32 kTakenCap = 3 * kCrossCap;
  static constexpr i32 kGrowths = 2;  // times the file grows (each 4-fold)
  struct Lost {
    i32 p, q, a, b, pos, round;  // the piece, its segment and the segment's place
  };
  // n: the vertex names 1..n; nsl: the entries of the lines; cap: the
  // pieces that can be filed.
  MadePieces(i32 n, i32 nsl, i64 cap) : n_(n), nsl_(nsl) {
    if (n < 1 || nsl < 2 || cap < 1 || !head_.reserve(static_cast<i64>(n) + 1) ||
        !pieces_.reserve(cap + 1) || !ends_.reserve(2 * static_cast<i64>(nsl)))
      return;
    store_ = pieces_.data();
    for (i32 v = 0; v <= n; ++v) head_[v] = 0;
    for (i64 i = 0; i < 2 * static_cast<i64>(nsl); ++i) ends_[i] = 0;
    cap_ = cap;
  }
  // The segment at SL(pos), SL(pos + 1) is forced next (with its ends as
  // segment names them).
  void position(i32 pos) { pos_ = pos; }
  // The segment a-b whose pieces are forced next (round: how often the
  // piece was forced again), and whether its pieces are filed (a segment
  // with both ends vertices of the TIN).
  void segment(i32 a, i32 b, i32 round, bool file) {
    if (cap_ != 0 && round == 0 && pos_ >= 1 && pos_ <= nsl_) {
      ends_[2 * (pos_ - 1)] = a;
      ends_[2 * (pos_ - 1) + 1] = b;
    }
    a_ = a;
    b_ = b;
    round_ = round;
    file_ = file;
  }
  // Files p-q as a piece of the current segment (once).
  void add(i32 p, i32 q) {
    if (!file_ || cap_ == 0 || p < 1 || p > n_ || q < 1 || q > n_ || p == q || find(p, q) != 0)
      return;
    if (used_ >= cap_ && !grow()) return;
    Piece& k = store_[++used_];
    k = Piece{p, q, a_, b_, pos_, head_[p], head_[q]};
    head_[p] = used_;
    head_[q] = used_;
  }
  // The crossed edges E(1..2, 1..nE) that a forcing of the current segment
  // is about to take away: the filed pieces among them whose segment does
  // not cross the current one are held until commit (or drop, where the
  // forcing fails).
  void check(const f64* PT, i32 LD, i32 IX, i32 IY, const i32* E, i32 nE) {
    nhit_ = 0;
    if (cap_ == 0 || used_ == 0) return;
    for (i32 i = 0; i < nE; ++i) {
      const i32 p = E[2 * i], q = E[2 * i + 1];
      if (!filed(p) || !filed(q)) continue;
      const i32 k = find(p, q);
      if (k == 0) continue;
      const Piece& w = store_[k];
      if (crosses(PT, LD, IX, IY, w.a, w.b, a_, b_)) continue;
      hit(w);
    }
  }
  // Before the cavity TL(1..nT) crossed at the edges E(1..2, 1..nE) is
  // refilled (its triangles keep their numbers): the filed pieces among its
  // inner edges, which the refill may take away. Every vertex of such a
  // chain of triangles but the segment's ends is an end of a crossed edge,
  // so where no crossed edge has a filed end no inner edge is a piece. A
  // refill that encloses more triangles tells them (rewriting), and the
  // pieces among their inner edges are taken instead.
  void before_refill(const i32* T, const i32* NB, const i32* TL, i32 nT, const i32* E, i32 nE) {
    nhit_ = 0;
    ntris_ = 0;
    ncand_ = 0;
    ncav_ = nT;
    if (cap_ == 0 || used_ == 0) return;
    bool any = false;
    for (i32 i = 0; i < 2 * nE && !any; ++i) any = filed(E[i]);
    if (any) candidates(T, NB, TL, nT);
  }
  void rewriting(const i32* T, const i32* NB, const i32* tris, i32 n) override {
    if (n == ncav_) return;  // the crossed triangles alone: the candidates as found
    if (n > kCrossCap) {
      // Not followed (the refill's room is no larger): a piece among them
      // could be lost unseen.
      ntris_ = -1;
      ncand_ = 0;
      overflow_ = true;
      return;
    }
    std::copy(tris, tris + n, tris_);
    ntris_ = n;
    candidates(T, NB, tris, n);
  }
  // After the refill: the candidates that no rewritten triangle holds any
  // more, held where their segment does not cross the current one.
  void after_refill(const i32* T, const i32* TL, i32 nT, const f64* PT, i32 LD, i32 IX, i32 IY) {
    const i32* tris = ntris_ > 0 ? tris_ : TL;
    const i32 n = ntris_ > 0 ? ntris_ : nT;
    const Mat<const i32> t3(T, 3, kUnknownCount);
    for (i32 c = 0; c < ncand_; ++c) {
      const Piece& w = store_[cand_[c]];
      bool held = false;
      for (i32 i = 0; i < n && !held; ++i)
        held = detail::slot_of(t3, tris[i], w.p) != 0 && detail::slot_of(t3, tris[i], w.q) != 0;
      if (held || crosses(PT, LD, IX, IY, w.a, w.b, a_, b_)) continue;
      hit(w);
    }
    ncand_ = 0;
    ntris_ = 0;
    commit();
  }
  void drop() {
    nhit_ = 0;
    ncand_ = 0;
    ntris_ = 0;
  }
  void commit() {
    for (i32 i = 0; i < nhit_; ++i) {
      if (nlost_ < kLostCap)
        lost_[nlost_++] = hit_[i];
      else
        overflow_ = true;
    }
    nhit_ = 0;
  }
  // Whether a segment forced after w's (at a later place of SL) crosses it:
  // it then takes w's piece away by right (a box test first, then the
  // exact signs).
  bool crossed_later(const f64* PT, i32 LD, i32 IX, i32 IY, const Lost& w) const {
    const PointView<const f64> pt(PT, LD, IX, IY);
    const f64 x0 = std::min(pt.x(w.a), pt.x(w.b)), x1 = std::max(pt.x(w.a), pt.x(w.b));
    const f64 y0 = std::min(pt.y(w.a), pt.y(w.b)), y1 = std::max(pt.y(w.a), pt.y(w.b));
    for (i32 j = std::max(w.pos + 1, 1); j <= nsl_; ++j) {
      const i32 c = ends_[2 * (j - 1)], d = ends_[2 * (j - 1) + 1];
      if (c == 0 || d == 0) continue;
      if (std::max(pt.x(c), pt.x(d)) < x0 || std::min(pt.x(c), pt.x(d)) > x1 ||
          std::max(pt.y(c), pt.y(d)) < y0 || std::min(pt.y(c), pt.y(d)) > y1)
        continue;
      if (crosses(PT, LD, IX, IY, w.a, w.b, c, d)) return true;
    }
    return false;
  }
  // The next lost piece to be forced again, false when none waits.
  bool next_lost(Lost& w) {
    if (done_ >= nlost_) return false;
    w = lost_[done_++];
    return true;
  }
  bool overflow() const { return overflow_; }

 private:
  struct Piece {
    i32 p, q, a, b, pos, next_p, next_q;  // ends, segment, its place, next at p and at q
  };
  bool filed(i32 v) const { return v >= 1 && v <= n_ && head_[v] != 0; }
  // w is taken by the current forcing (held until commit).
  void hit(const Piece& w) {
    if (nhit_ < kTakenCap)
      hit_[nhit_++] = Lost{w.p, w.q, w.a, w.b, w.pos, round_};
    else
      overflow_ = true;
  }
  // The file moved to storage four times as large (the pieces keep their
  // numbers); false, with the call to report a lost segment, where that
  // cannot be had.
  bool grow() {
    if (ngrow_ >= kGrowths || cap_ > (kScratchMaxBytes / static_cast<i64>(sizeof(Piece))) / 4 ||
        !more_[ngrow_].reserve(4 * cap_ + 1)) {
      overflow_ = true;
      return false;
    }
    Piece* to = more_[ngrow_++].data();
    std::copy(store_, store_ + used_ + 1, to);
    store_ = to;
    cap_ *= 4;
    return true;
  }
  // The filed pieces among the inner edges of the triangles tris[0..n)
  // (edges two of them hold), into cand_.
  void candidates(const i32* T, const i32* NB, const i32* tris, i32 n) {
    ncand_ = 0;
    if (cap_ == 0 || used_ == 0 || n < 2) return;
    const Mat<const i32> t3(T, 3, kUnknownCount), nb(NB, 3, kUnknownCount);
    for (i32 i = 0; i < n; ++i) {
      const i32 t = tris[i];
      for (i32 k = 1; k <= 3; ++k) {
        const i32 u = t3(detail::slot_next(k), t), w = t3(detail::slot_prev(k), t);
        if (!filed(u) || !filed(w)) continue;
        // An inner edge: the triangle across is a later one of the list
        // (so that each edge is taken once).
        const i32 o = nb(k, t);
        bool inner = false;
        for (i32 j = i + 1; j < n && !inner; ++j) inner = tris[j] == o;
        if (!inner) continue;
        const i32 pk = find(u, w);
        if (pk == 0) continue;
        if (ncand_ < kTakenCap)
          cand_[ncand_++] = pk;
        else
          overflow_ = true;
      }
    }
  }
  i32 find(i32 p, i32 q) const {
    for (i32 k = head_[p]; k != 0;) {
      const Piece& w = store_[k];
      if ((w.p == p && w.q == q) || (w.p == q && w.q == p)) return k;
      k = w.p == p ? w.next_p : w.next_q;
    }
    return 0;
  }
  // Whether a-b and c-d cross properly: c and d strictly on either side of
  // a-b and a and b strictly on either side of c-d, by the exact signs. A
  // sign is taken from the rounded area form where that lies beyond its
  // error bound ((3 + 16 eps) eps times the sum of the products' sizes, for
  // products clear of underflow), else worked out exactly.
  static bool crosses(const f64* PT, i32 LD, i32 IX, i32 IY, i32 a, i32 b, i32 c, i32 d) {
    const PointView<const f64> pt(PT, LD, IX, IY);
    auto side = [&](i32 u, i32 v, i32 w) {
      const f64 l = (pt.x(v) - pt.x(u)) * (pt.y(w) - pt.y(u));
      const f64 r = (pt.y(v) - pt.y(u)) * (pt.x(w) - pt.x(u));
      const f64 sum = std::fabs(l) + std::fabs(r);
      const f64 bound = kAreaBound * sum, area = l - r;
      if (sum > kAreaFloor) {
        if (area > bound) return 1;
        if (-area > bound) return -1;
      }
      return detail::area2_exact_sign(pt.x(u), pt.y(u), pt.x(v), pt.y(v), pt.x(w), pt.y(w));
    };
    auto strict = [](i32 v) { return v == 1 || v == -1; };
    const i32 sc = side(a, b, c), sd = side(a, b, d), sa = side(c, d, a), sb = side(c, d, b);
    return strict(sc) && strict(sd) && strict(sa) && strict(sb) && sc != sd && sa != sb;
  }
  i32 n_ = 0, nsl_ = 0, pos_ = 0;
  i64 cap_ = 0, used_ = 0;
  // Reserved in this order (and given back in the reverse one).
  Scratch<i32> head_;  // head_[v]: the last piece filed at v, 0 none
  Scratch<Piece> pieces_;
  Scratch<i32> ends_;  // ends_[2 (pos - 1) ...]: the ends forced for SL(pos), 0 none
  Scratch<Piece> more_[kGrowths];  // the file once grown
  Piece* store_ = nullptr;         // the file: pieces_, or the last of more_
  i32 ngrow_ = 0;
  i32 a_ = 0, b_ = 0, round_ = 0;
  bool file_ = false;
  i32 nhit_ = 0, ncand_ = 0, ntris_ = 0, ncav_ = 0;
  i32* cand_ = g_cand;   // pieces among a cavity's inner edges
  i32 tris_[kCrossCap];  // the triangles a refill rewrote
  Lost* hit_ = g_hits;  // static: large for the stack; the forcing is not reentrant
  i32 nlost_ = 0, done_ = 0;
  Lost* lost_ = g_lost;
  bool overflow_ = false;
  static Lost g_hits[kTakenCap];
  static i32 g_cand[kTakenCap];
  static Lost g_lost[kLostCap];
};
MadePieces::Lost MadePieces::g_hits[kTakenCap];
i32 MadePieces::g_cand[kTakenCap];
MadePieces::Lost MadePieces::g_lost[kLostCap];

// One piece s-t of a structural segment: crossings searched, recorded
// (XMODE = 1) or the cavity refilled. through: the vertex strictly between
// s and t at which the search stopped, or a vertex standing in for an end
// (stand_in true): one within 0.00001 of t and joined to it by an edge that
// the search met instead of t, or one within 0.00001 of s and joined to it
// by an edge through which the piece leaves where s's star has no way out;
// the piece is then not worked on.
i32 force_piece(i32* T, i32* NB, i32 NT, const f64* PT, i32 LD, i32 IX, i32 IY, const i8* FL, i32 s,
                i32 t, i32 v, i32 XMODE, i32* E, i32* TL, i32 cap, i32* WT, i32* WNB, i32* R2,
                i32* REC, i32& NREC, i32 RMAX, f64* XP, i32& NXP, i32 XPMAX, f64 tol, i32* known,
                i32 nknown, const detail::VertexCounts* counts, i32& through, bool& stand_in,
                bool graze, bool& changed, MadePieces* made) {
  through = 0;
  stand_in = false;
  changed = false;
  i32 nE = 0, nT = 0, st = 0, hint = 0;
  if (known != nullptr) {
    const i32 k = s <= nknown ? known[s - 1] : 0;
    if (counts != nullptr)
      detail::crossed_tris_counted(T, NB, NT, s, t, PT, LD, IX, IY, E, nE, TL, nT, cap, st, hint, k,
                                   *counts, &through, &stand_in, graze);
    else
      TIN_CROSSED_TRIS_KNOWN(T, NB, NT, s, t, PT, LD, IX, IY, E, nE, TL, nT, cap, st, hint, k,
                             &through, &stand_in, graze);
  } else {
    TIN_CROSSED_TRIS(T, NB, NT, s, t, PT, LD, IX, IY, E, nE, TL, nT, cap, st, hint, &through,
                     &stand_in, graze);
  }
  if (through != 0) return 0;
  if (st != 0) return kNotFollowed;
  if (nT == 0) {  // already an edge: a triangle around s holds t
    if (made != nullptr) made->add(s, t);
    return 0;
  }
  if (nE == 0) {
    // The walk reached t from the last triangle of s's star without crossing
    // an edge out of the star (nT = 1: the triangle with apex t). s-t is
    // then no edge of the TIN (checked here against every triangle holding
    // s, not only the star the walk took); it is forced across that edge
    // when it truly crosses it. Else it runs past s's star, as beside the
    // hull past a vertex a few rounding steps from s: it starts through
    // that vertex (standing in for s) where there is one, or it cannot be
    // followed.
    if (edge_in_table(T, NT, s, t)) {
      if (made != nullptr) made->add(s, t);
      return 0;
    }
    if (!single_crossing(T, NB, NT, PT, LD, IX, IY, s, t, E, TL, cap)) {
      const i32 k = known != nullptr && s <= nknown ? known[s - 1] : 0;
      through = detail::struct_start_vertex(T, NB, NT, s, t, PT, LD, IX, IY, k);
      stand_in = through != 0;
      return through != 0 ? 0 : kNotFollowed;
    }
    nE = 1;
    nT = 2;
  }
  // A vertex the walk passed within kThroughTol of s-t (an end of a crossed
  // edge: rounding put it to one side) cuts the piece as one on the line
  // does; the nearest to s is taken.
  {
    const PointView<const f64> pt(PT, LD, IX, IY);
    const f64 dx = pt.x(t) - pt.x(s), dy = pt.y(t) - pt.y(s);
    const f64 len2 = dx * dx + dy * dy;
    const f64 len = std::sqrt(len2);
    const Mat<const i32> e2(E, 2, nE);
    f64 best = len2;
    for (i32 i = 1; i <= nE; ++i)
      for (i32 k = 1; k <= 2; ++k) {
        const i32 w = e2(k, i);
        const f64 ex = pt.x(w) - pt.x(s), ey = pt.y(w) - pt.y(s);
        const f64 along = ex * dx + ey * dy;
        if (w == s || w == t || !(along > 0.0 && along < best)) continue;
        if (std::fabs(dx * ey - dy * ex) < kThroughTol * len) {
          best = along;
          through = w;
        }
      }
    if (through != 0) return 0;
  }
  changed = true;
  if (XMODE == 1) {
    i32 found = 0, rs = 0;
    TIN_STRUCT_CROSSINGS(PT, LD, IX, IY, FL, v, s, t, E, nE, REC, NREC, RMAX, XP, NXP, XPMAX, tol,
                         found, rs);
    if (rs != 0) return kNotRecorded;
    if (found == 1) return 0;
  }
  if (made != nullptr) made->before_refill(T, NB, TL, nT, E, nE);
  i32 res = 0;
  if (counts != nullptr)
    detail::insert_breakline_counted(T, NB, s, t, PT, LD, IX, IY, TL, nT, WT, WNB, E, R2, res,
                                     *counts, made);
  else
    detail::insert_breakline_watched(T, NB, s, t, PT, LD, IX, IY, TL, nT, WT, WNB, E, R2, res,
                                     made);
  if (res != 0) {
    if (made != nullptr) made->drop();
    return kNotRefilled;
  }
  if (made != nullptr) {
    made->after_refill(T, TL, nT, PT, LD, IX, IY);
    made->add(s, t);
  }
  if (known != nullptr) {
    const Mat<const i32> t3(T, 3, kUnknownCount);
    for (i32 i = 0; i < nT; ++i)
      for (i32 k = 1; k <= 3; ++k) {
        const i32 w = t3(k, TL[i]);
        if (w >= 1 && w <= nknown) known[w - 1] = TL[i];
      }
  }
  return 0;
}

// The piece s-t forced by exact signs (detail::force_struct_exact), known
// (a triangle of each vertex, or null) renewed for the triangles it
// rewrites. through: 0 where s-t is an edge now, else the vertex exactly on
// it up to which it was forced, or (stand_in true) a vertex beside an end
// standing in for it (detail::struct_near_neighbour) where s-t runs a few
// rounding steps outside the TIN there (where via_ends: not where the
// crossings of such a piece would go unsearched). false with nothing
// changed. made (or null): the pieces this forcing takes away are checked
// and the piece it makes filed.
bool force_exactly(i32* T, i32* NB, i32 NT, const f64* PT, i32 LD, i32 IX, i32 IY, i32 s, i32 t,
                   i32* E, i32* TL, i32 cap, i32* known, i32 nknown,
                   const detail::VertexCounts* counts, bool via_ends, i32& through,
                   bool& stand_in, MadePieces* made) {
  auto known_of = [&](i32 v) { return known != nullptr && v <= nknown ? known[v - 1] : 0; };
  // The crossed edges each forcing swaps away, for the pieces it takes.
  static i32 swapped[2 * kCrossCap];
  i32 nswapped = 0;
  i32* const sw = made != nullptr ? swapped : nullptr;
  i32* const nsw = made != nullptr ? &nswapped : nullptr;
  i32 q = 0, nT = 0;
  i32 from = s;  // the start of the piece forced
  stand_in = false;
  if (!detail::force_struct_exact(T, NB, NT, PT, LD, IX, IY, s, t, known_of(s), E, TL, cap, q, nT,
                                  counts, nullptr, sw, nsw)) {
    if (!via_ends) return false;
    // Where the piece runs a few rounding steps outside the TIN at an end
    // on the outline, through a vertex beside that end joined to it by an
    // edge, standing in for it: to it from s (the edge to t the rest), or
    // from it to t (the edge from s the first piece).
    const i32 ft = detail::struct_near_neighbour(T, NB, NT, t, s, PT, LD, IX, IY, known_of(t));
    const i32 fs = detail::struct_near_neighbour(T, NB, NT, s, t, PT, LD, IX, IY, known_of(s));
    if (ft != 0 && detail::force_struct_exact(T, NB, NT, PT, LD, IX, IY, s, ft, known_of(s), E, TL,
                                              cap, q, nT, counts, nullptr, sw, nsw)) {
      stand_in = q == ft;
    } else if (fs != 0 && detail::force_struct_exact(T, NB, NT, PT, LD, IX, IY, fs, t, known_of(fs),
                                                     E, TL, cap, q, nT, counts, nullptr, sw,
                                                     nsw)) {
      // s-fs is an edge, the first piece; the rest from fs, forced up to q
      // (beyond, a piece of its own again).
      if (made != nullptr) made->add(s, fs);
      from = fs;
      stand_in = true;
    } else {
      return false;
    }
  }
  if (made != nullptr) {
    made->check(PT, LD, IX, IY, swapped, nswapped);
    made->commit();
    made->add(from, q);
  }
  if (from != s) q = from;
  if (known != nullptr) {
    const Mat<const i32> t3(T, 3, kUnknownCount);
    for (i32 i = 0; i < nT; ++i)
      for (i32 j = 1; j <= 3; ++j) {
        const i32 w = t3(j, TL[i]);
        if (w >= 1 && w <= nknown) known[w - 1] = TL[i];
      }
  }
  through = q != t ? q : 0;
  return true;
}

// For XMODE = 1, the crossings of the piece s-t searched on the edges that
// the exact walk of force_struct_exact crosses (up to the first vertex
// exactly on it) as TIN_STRUCT_CROSSINGS searches them: 1 recorded (the
// piece is not forced), 2 REC or XP full (nothing recorded), 0 none to
// record or no exact walk (the piece may be forced).
i32 record_exactly(i32* T, i32* NB, i32 NT, const f64* PT, i32 LD, i32 IX, i32 IY, const i8* FL,
                   i32 s, i32 t, i32 v, i32* E, i32* TL, i32 cap, i32* REC, i32& NREC, i32 RMAX,
                   f64* XP, i32& NXP, i32 XPMAX, f64 tol, const i32* known, i32 nknown) {
  if (FL == nullptr) return 0;
  const i32 k = known != nullptr && s <= nknown ? known[s - 1] : 0;
  i32 q = 0, nT = 0, nE = 0;
  if (!detail::force_struct_exact(T, NB, NT, PT, LD, IX, IY, s, t, k, E, TL, cap, q, nT, nullptr,
                                  &nE) ||
      nE == 0)
    return 0;
  i32 found = 0, rs = 0;
  TIN_STRUCT_CROSSINGS(PT, LD, IX, IY, FL, v, s, t, E, nE, REC, NREC, RMAX, XP, NXP, XPMAX, tol,
                       found, rs);
  if (rs != 0) return 2;
  return found == 1 ? 1 : 0;
}

// The segment forcing of TIN_INSERT_STRUCT_SEGMENT (the caller marks the
// segment's ends, which may be vertices standing in for the line's points:
// SegmentEnds); with `known` (a triangle
// of each vertex, i32 per point number) the star of a piece's start is
// taken around known(start), and known is renewed for the triangles the
// forcing rewrites. A segment that runs through other vertices is cut at
// them and each piece is forced (or recorded) as a segment of its own; the
// vertices met get the mark v as the ends do (unless flagged -1). A piece
// whose walk met, instead of its end t, a vertex within 0.00001 of t joined
// to it by an edge ends through that vertex, which stands in for t; a piece
// whose start s has no way out of its star but an edge touching the line at
// a vertex within 0.00001 of s starts through that vertex, which stands in
// for s (the edge from s to it the first piece). A vertex standing in for
// an end is not marked, as the end is, so that the crossing records of
// later segments read the marks they would read had the walk passed the end
// itself (its other edges touch the line at the end's place; they cross no
// part of it). status: the first failure among the pieces (the other pieces
// are still forced). counted: a lost segment counts for the result (both
// ends vertices of the TIN); only such a segment is taken up again with
// grazing edges passed over. counts (or null): the triangles holding each
// vertex, kept through the forcing for the crossing walks.
void insert_segment(i32* T, i32* NB, i32 NT, const f64* PT, i32 LD, i32 IX, i32 IY, i8* FL, i32 a,
                    i32 b, i32 v, i32 XMODE, i32* E, i32* TL, i32 cap, i32* WT, i32* WNB, i32* R2,
                    i32* REC, i32& NREC, i32 RMAX, f64* XP, i32& NXP, i32 XPMAX, f64 tol,
                    i32& status, i32* known, i32 nknown, bool counted,
                    const detail::VertexCounts* counts = nullptr, MadePieces* made = nullptr) {
  status = 0;
  if (a == b) return;
  if (made != nullptr) made->segment(a, b, 0, counted);
  const i32 c = std::min(cap, kCrossCap);
  // Each step either replaces the far end by a vertex the walk met or moves
  // the start on to the far end. A vertex met between the start and the far
  // end brings the end nearer; one met beside the far end or the start
  // (standing in for it) can lie beyond it by rounding, so that the walk
  // from the start to it meets the far end again, or the walk from it meets
  // the start again: left alone, the pieces would repeat. A piece
  // that is one of the last kPendingEnds pieces tried is therefore refused
  // as a walk that cannot be followed is, without a walk, and the pending
  // pieces are still worked on: the pieces cannot go round in a cycle of up
  // to kPendingEnds pieces, and the step count, 2 (NT + 3) as a TIN has at
  // most NT + 2 vertices, bounds the loop all the same.
  static_assert(detail::RecentPieces::kCap == kPendingEnds);
  i32 pending[kPendingEnds];
  i32 np = 0;
  detail::RecentPieces tried;
  i32 s = a, t = b;
  // A piece whose walk was cut short may have been sent off by the far edge
  // of a sliver at s (see TIN_CROSSED_TRIS). Where the segment is then lost
  // before the TIN or the records change, it is taken up again at that piece
  // with such an edge passed over: the state at the piece is kept, with the
  // marks given since, until something is forced or recorded.
  struct Resume {
    bool held = false;
    i32 s = 0, t = 0, np = 0;
    i32 pending[kPendingEnds];
    detail::RecentPieces tried;
    i32 marked[kPendingEnds];  // vertices marked since, with their old marks
    i8 old_mark[kPendingEnds];
    i32 nm = 0;
  };
  static Resume resume;  // large for the stack; the forcing is not reentrant
  resume.held = false;
  bool resumed = false;  // taken up once per segment
  bool graze = false;    // after that, on every piece
  const i64 steps = 2 * (static_cast<i64>(NT > 0 ? NT : 0) + 3);
  for (i64 step = 0;; ++step) {
    if (step >= steps) {
      status = kNotFollowed;
      return;
    }
    i32 through = 0;
    bool stand_in = false, changed = false;
    i32 r = kNotFollowed;
    if (!resumed && !resume.held) {
      resume.held = true;
      resume.s = s;
      resume.t = t;
      resume.np = np;
      std::copy(pending, pending + np, resume.pending);
      resume.tried = tried;
      resume.nm = 0;
    }
    if (!tried.seen_or_add(s, t))
      r = force_piece(T, NB, NT, PT, LD, IX, IY, FL, s, t, v, XMODE, E, TL, c, WT, WNB, R2, REC,
                      NREC, RMAX, XP, NXP, XPMAX, tol, known, nknown, counts, through, stand_in,
                      graze, changed, made);
    if (r == kNotRefilled || r == kNotFollowed) {
      // A piece of a segment that counts, lost where the grazing walks are
      // not tried (or were): the tolerances of the walk or of the refill
      // took a vertex a few rounding steps beside the piece or beside an end
      // for one on it, or sent the walks from each end back to the other.
      // It is forced by exact signs up to the first vertex exactly on it
      // (the rest a piece of its own). With XMODE = 1 a piece the walk did
      // not follow has its crossings searched first on the edges the exact
      // walk crosses: where it crosses an earlier line it is recorded.
      const bool retry = counted && resume.held && !changed && !resumed;
      if (counted && !retry && through == 0) {
        i32 rec = 0;
        if (XMODE == 1 && r == kNotFollowed)
          rec = record_exactly(T, NB, NT, PT, LD, IX, IY, FL, s, t, v, E, TL, c, REC, NREC, RMAX,
                               XP, NXP, XPMAX, tol, known, nknown);
        if (rec == 1) {
          r = 0;  // recorded
          changed = true;
        } else if (rec == 0 && force_exactly(T, NB, NT, PT, LD, IX, IY, s, t, E, TL, c, known,
                                             nknown, counts, XMODE != 1, through, stand_in,
                                             made)) {
          r = 0;
          changed = true;
        } else if (rec == 2) {
          r = kNotRecorded;
        }
      }
    }
    if (changed) resume.held = false;
    if (through != 0) {
      if (np == kPendingEnds) {
        status = kNotFollowed;
        return;
      }
      pending[np++] = t;
      t = through;
      if (FL != nullptr && !stand_in) {
        const Vec<i8> fl(FL, kUnknownCount);
        if (fl(t) != kAuxFlag) {
          if (resume.held && resume.nm < kPendingEnds) {
            resume.marked[resume.nm] = t;
            resume.old_mark[resume.nm++] = fl(t);
          } else {
            resume.held = false;
          }
          fl(t) = static_cast<i8>(v);
        }
      }
      continue;
    }
    if (r != 0 && counted && resume.held && !resumed) {
      // Lost with nothing changed since the piece held: the segment again
      // from that piece, grazing edges passed over from there on.
      resumed = true;
      resume.held = false;
      s = resume.s;
      t = resume.t;
      np = resume.np;
      std::copy(resume.pending, resume.pending + np, pending);
      tried = resume.tried;
      if (FL != nullptr) {
        const Vec<i8> fl(FL, kUnknownCount);
        for (i32 i = resume.nm - 1; i >= 0; --i) fl(resume.marked[i]) = resume.old_mark[i];
      }
      graze = true;
      continue;
    }
    if (r != 0 && status == 0) status = r;
    if (np == 0) return;
    s = t;
    t = pending[--np];
  }
}

// Whether p and q are joined by a row of edges through vertices that the
// walk of p-q would cut it at: each within kThroughTol of the line p-q
// (as force_piece's cut test measures it, within that of the ends along
// it: a vertex beside an end stands in for it). A piece taken away with
// such a row left in its place (the taking forcing's own cuts through a
// vertex on the way) is not lost. The star of each vertex is taken around
// known (a triangle holding it; else a scan).
bool row_holds(const i32* T, const i32* NB, i32 NT, const f64* PT, i32 LD, i32 IX, i32 IY, i32 p,
               i32 q, const i32* known, i32 nknown) {
  if (NT < 1 || p == q) return false;
  static i32 fan[kCrossCap];
  const Mat<const i32> t3(T, 3, NT);
  const PointView<const f64> pt(PT, LD, IX, IY);
  const f64 dx = pt.x(q) - pt.x(p), dy = pt.y(q) - pt.y(p);
  const f64 len2 = dx * dx + dy * dy;
  const f64 len = std::sqrt(len2);
  auto near = [&](i32 w) {
    const f64 ex = pt.x(w) - pt.x(p), ey = pt.y(w) - pt.y(p);
    const f64 along = ex * dx + ey * dy;
    return std::fabs(dx * ey - dy * ex) < kThroughTol * len && along > -kThroughTol * len &&
           along < len2 + kThroughTol * len;
  };
  i32 stack[kPendingEnds], seen[kPendingEnds];
  i32 ns = 0, nseen = 0;
  stack[ns++] = p;
  seen[nseen++] = p;
  while (ns > 0) {
    const i32 u = stack[--ns];
    i32 h = known != nullptr && u <= nknown ? known[u - 1] : 0;
    if (h < 1 || h > NT || detail::slot_of(t3, h, u) == 0) {
      h = 0;
      for (i32 t = 1; t <= NT && h == 0; ++t)
        if (detail::slot_of(t3, t, u) != 0) h = t;
      if (h == 0) continue;
    }
    i32 nf = 0;
    if (TIN_FAN_WALK(T, NB, h, detail::slot_of(t3, h, u), fan, nf, kCrossCap) == -1) return false;
    for (i32 i = 0; i < nf; ++i) {
      const i32 t = fan[i], j = detail::slot_of(t3, t, u);
      if (j == 0) continue;
      for (const i32 w : {t3(detail::slot_next(j), t), t3(detail::slot_prev(j), t)}) {
        if (w == q) return true;
        if (w < 1 || !near(w) || std::find(seen, seen + nseen, w) != seen + nseen) continue;
        if (nseen == kPendingEnds) return false;
        seen[nseen++] = w;
        stack[ns++] = w;
      }
    }
  }
  return false;
}

// The pieces that later segments took away without crossing them (made:
// MadePieces), forced again by exact signs in the order they were lost
// (force_exactly, cut at a vertex exactly on the piece, or made through a
// vertex beside an end where via_ends), with the pieces those forcings take
// away in turn, each piece MadePieces::kRounds times at most. A piece that
// is an edge again, or has a row of edges in its place (row_holds), is left
// as it is, and so is one that a segment forced after its own crosses (by
// exact signs: that segment takes it by right). lost: set where a piece
// cannot be made so (or more were lost than could be noted).
void reforce_lost(i32* T, i32* NB, i32 NT, const f64* PT, i32 LD, i32 IX, i32 IY, i32* E, i32* TL,
                  i32 cap, i32* known, i32 nknown, const detail::VertexCounts* counts,
                  bool via_ends, MadePieces& made, bool& lost) {
  const i32 c = std::min(cap, kCrossCap);
  MadePieces::Lost w;
  while (made.next_lost(w)) {
    if (row_holds(T, NB, NT, PT, LD, IX, IY, w.p, w.q, known, nknown) ||
        made.crossed_later(PT, LD, IX, IY, w))
      continue;
    if (w.round >= MadePieces::kRounds) {
      lost = true;
      continue;
    }
    made.position(w.pos);
    made.segment(w.a, w.b, w.round + 1, true);
    i32 s = w.p;
    bool made_whole = false;
    for (i32 k = 0; k < kPendingEnds; ++k) {
      i32 through = 0;
      bool stand_in = false;
      if (!force_exactly(T, NB, NT, PT, LD, IX, IY, s, w.q, E, TL, c, known, nknown, counts,
                         via_ends, through, stand_in, &made))
        break;
      if (through == 0) {
        made_whole = true;
        break;
      }
      s = through;
    }
    if (!made_whole) lost = true;
  }
  if (made.overflow()) lost = true;
}

// The vertex the forcing takes for each line point SL(i) > 0 (named by
// name in the TIN's numbers, known(1..N) a triangle of each vertex, 0 for a
// point that is none): the point itself where it is a vertex, else the
// nearest vertex within kThroughTol of it on both axes
// (detail::stand_in_vertices), which stands in for it: a point the
// triangulation left out as repeating that vertex, or one a few rounding
// steps beside it. A segment between two such vertices can be made, and
// counts for the result as one between two vertices does. 0 where there is
// none (a crossing of the boundary, which is never inserted, or a point far
// from every vertex): such a segment cannot be made whole. The stand-ins
// are found for all such points at once, before the forcing (which keeps
// every vertex and moves none); without the scratch for that, each is found
// when asked, with the same answer.
template <class Name>
class SegmentEnds {
 public:
  SegmentEnds(const i32* T, i32 NT, i32 N, const f64* PT, i32 LD, i32 IX, i32 IY, const i32* known,
              const i32* SL, i32 NSL, Name name)
      : T_(T),
        NT_(NT),
        N_(N),
        PT_(PT),
        LD_(LD),
        IX_(IX),
        IY_(IY),
        known_(known),
        sl_(SL, NSL),
        name_(name) {
    i32 m = 0;
    for (i32 i = 1; i <= NSL; ++i)
      if (sl_(i) > 0 && !is_vertex(name_(sl_(i)))) ++m;
    // Per line point its vertex, then the m points asked about and their
    // answers.
    if (m == 0 || !at_.reserve(static_cast<i64>(NSL) + 2 * static_cast<i64>(m))) return;
    i32* q = at_.data() + NSL;
    i32* s = q + m;
    i32 k = 0;
    for (i32 i = 1; i <= NSL; ++i)
      if (sl_(i) > 0 && !is_vertex(name_(sl_(i)))) q[k++] = name_(sl_(i));
    detail::stand_in_vertices(T, NT, N, PT, LD, IX, IY, q, m, kThroughTol, s);
    k = 0;
    for (i32 i = 1; i <= NSL; ++i) {
      at_[i - 1] = 0;
      if (sl_(i) > 0 && !is_vertex(name_(sl_(i)))) at_[i - 1] = s[k++];
    }
  }
  // The vertex for the point SL(i) > 0, 0 where there is none.
  i32 vertex(i32 i) const {
    const i32 p = name_(sl_(i));
    if (is_vertex(p)) return p;
    if (at_.ok()) return at_[i - 1];
    i32 v = 0;
    detail::stand_in_vertices(T_, NT_, N_, PT_, LD_, IX_, IY_, &p, 1, kThroughTol, &v);
    return v;
  }

 private:
  bool is_vertex(i32 p) const { return p >= 1 && p <= N_ && known_[p - 1] != 0; }
  const i32* T_;
  i32 NT_, N_;
  const f64* PT_;
  i32 LD_, IX_, IY_;
  const i32* known_;
  Vec<const i32> sl_;
  Name name_;
  Scratch<i32> at_;
};

// The structural lines SL(1..NSL) forced on copied coordinates xy (x, y a
// point) under the names name(p) gives the caller's points 1..N, with
// known(1..N) a triangle of each named vertex (0: none); the lines' ends
// get the mark in FL under the caller's numbers. lost: a segment between
// two vertices of the TIN could not be forced. counts (or null): the
// triangles holding each named vertex, kept through the forcing.
template <class Name>
void force_lines_named(i32* T, i32* NB, i32 NT, const f64* xy, i8* FL, i32 N, const i32* SL,
                       i32 NSL, i32 cap, i32* known, Name name, bool& lost,
                       const detail::VertexCounts* counts = nullptr) {
  const Vec<const i32> sl(SL, NSL);
  const Vec<i8> fl(FL, N);
  const SegmentEnds<Name> ends(T, NT, N, xy, 2, 1, 2, known, SL, NSL, name);
  MadePieces made(N, NSL, static_cast<i64>(NSL) + N + 1024);
  for (i32 i = 1; i <= NSL - 1; ++i) {
    const i32 a = sl(i), b = sl(i + 1);
    if (a <= 0 || b <= 0) continue;
    fl(a) = static_cast<i8>(kInsertedMark);
    fl(b) = static_cast<i8>(kInsertedMark);
    i32 st = 0, nrec = 0, nxp = 0;
    // Forcing keeps every vertex, so the ends' vertices hold throughout.
    const i32 va = ends.vertex(i), vb = ends.vertex(i + 1);
    const bool counted = va != 0 && vb != 0;
    made.position(i);
    insert_segment(T, NB, NT, xy, 2, 1, 2, nullptr, counted ? va : name(a), counted ? vb : name(b),
                   kInsertedMark, 0, g_e, g_tl, cap, g_wt, g_wnb, g_r2, nullptr, nrec, 0, nullptr,
                   nxp, 0, kStructTol, st, known, N, counted, counts, &made);
    if (st != 0 && counted) lost = true;
  }
  reforce_lost(T, NB, NT, xy, 2, 1, 2, g_e, g_tl, cap, known, N, counts, true, made, lost);
}

// Step 7 with the vertices renumbered in the order of a coarse grid over
// their extent (rows of square cells, every other row run backwards), on a
// copy of their x and y. Forcing reads vertex numbers only as names (no
// rule compares or sorts them), so the triangles come out the same, but the
// points of one cavity stand close together in memory instead of scattered
// over the whole table. The crossing records of XMODE = 1 hold vertex
// numbers and read the flags, so that mode does not come here. false, with
// nothing changed, when the scratch cannot be had.
bool force_in_grid_order(i32* T, i32* NB, i32 NT, const f64* PT, i32 LD, i32 IX, i32 IY, i8* FL,
                         i32 N, const i32* SL, i32 NSL, i32 cap, bool& lost) {
  if (N < 1 || NT < 1) return false;
  const Vec<const i32> sl(SL, NSL);
  for (i32 i = 1; i <= NSL; ++i)
    if (sl(i) > N) return false;  // a name outside the renumbering
  const i64 cells = std::max<i64>(1, N / 2);
  const i32 side = std::max(1, static_cast<i32>(std::sqrt(static_cast<f64>(cells))));
  Scratch<f64> xy(2 * static_cast<i64>(N));
  Scratch<i32> to_new(static_cast<i64>(N) + 1), to_old(static_cast<i64>(N) + 1);
  Scratch<i32> known(N), count(static_cast<i64>(side) * side + 1);
  if (!xy.ok() || !to_new.ok() || !to_old.ok() || !known.ok() || !count.ok()) return false;
  const Mat<const f64> P(PT, LD, N);
  f64 xmin = INFINITY, ymin = INFINITY, xmax = -INFINITY, ymax = -INFINITY;
  for (i32 i = 1; i <= N; ++i) {
    const f64 x = P(IX, i), y = P(IY, i);
    if (!std::isfinite(x) || !std::isfinite(y)) continue;
    xmin = std::min(xmin, x);
    xmax = std::max(xmax, x);
    ymin = std::min(ymin, y);
    ymax = std::max(ymax, y);
  }
  const f64 sx = xmax > xmin ? side / (xmax - xmin) : 0.0;
  const f64 sy = ymax > ymin ? side / (ymax - ymin) : 0.0;
  auto cell_of = [&](i32 i) -> i32 {
    const f64 fx = (P(IX, i) - xmin) * sx, fy = (P(IY, i) - ymin) * sy;
    if (!(fx >= 0.0) || !(fy >= 0.0)) return 0;  // not finite
    const i32 cx = static_cast<i32>(std::min<f64>(fx, side - 1));
    const i32 cy = static_cast<i32>(std::min<f64>(fy, side - 1));
    return cy * side + ((cy & 1) != 0 ? side - 1 - cx : cx);
  };
  const i32 ncell = side * side;
  for (i32 c = 0; c <= ncell; ++c) count[c] = 0;
  for (i32 i = 1; i <= N; ++i) {
    to_new[i] = cell_of(i);  // the cell until the new number replaces it
    ++count[to_new[i] + 1];
  }
  for (i32 c = 1; c <= ncell; ++c) count[c] += count[c - 1];
  for (i32 i = 1; i <= N; ++i) {
    const i32 v = ++count[to_new[i]];  // 1-based
    to_new[i] = v;
    to_old[v] = i;
    xy[2 * (v - 1)] = P(IX, i);
    xy[2 * (v - 1) + 1] = P(IY, i);
  }
  const Mat<i32> t3(T, 3, NT);
  // Renames the vertices; with a map of known triangles, each vertex of the
  // TIN gets the last triangle that holds it under its new number.
  auto rename = [&](const Scratch<i32>& to, i32* holder) {
    for (i32 t = 1; t <= NT; ++t)
      for (i32 k = 1; k <= 3; ++k) {
        const i32 v = t3(k, t);
        if (v >= 1 && v <= N) {
          t3(k, t) = to[v];
          if (holder != nullptr) holder[to[v] - 1] = t;
        } else if (v < 0 && v >= -N) {
          t3(k, t) = -to[-v];
        }
      }
  };
  for (i32 i = 0; i < N; ++i) known[i] = 0;
  rename(to_new, known.data());
  force_lines_named(
      T, NB, NT, xy.data(), FL, N, SL, NSL, cap, known.data(), [&](i32 p) { return to_new[p]; },
      lost);
  rename(to_old, nullptr);
  return true;
}

// force_in_grid_order in the numbers of the triangulation's renumbered run
// (run.held: T's entries 1..n0 are the run's numbers), which order the
// points cell by cell as the grid order does: the renaming into grid order
// and the dispatch's renaming back are spared, T is given back to the
// caller's numbers once after the forcing. The forcing sees the same TIN as
// in grid order under other names (each triangle's known vertices, the
// coordinates and the segment ends renamed alike), so it does the same.
// false, with T and FL as they were (still held), where grid order would
// not see every vertex under a name of 1..N (an entry of T outside 1..N, a
// run of more than N points) or the scratch cannot be had. With n0 <= N
// the names are a renaming of 1..N (inv on 1..n0, the same number above):
// a point the noding placed at a row of 1..n0 that held no vertex takes
// that row's run name, which no triangle holds, so it stays no vertex.
// last: null, or each run number's last triangle in this T (last[v - 1],
// 0 for none) where every entry of T is a run number 1..n0, as the point
// count noted them, and held[v - 1] the number of triangles holding it;
// then T is not read again for them. The forcing keeps those numbers for
// the crossing walks (without them, it counts the fans as it goes).
bool force_in_run_order(i32* T, i32* NB, i32 NT, const f64* PT, i32 LD, i32 IX, i32 IY, i8* FL,
                        i32 N, const i32* SL, i32 NSL, i32 cap, bool& lost, DispatchNumbers& run,
                        const i32* last, const i32* held) {
  const i32 n0 = run.n0;
  if (!run.held || N < 1 || NT < 1 || n0 > N) return false;
  const Vec<const i32> sl(SL, NSL);
  for (i32 i = 1; i <= NSL; ++i)
    if (sl(i) > N) return false;  // a name outside the renumbering
  Scratch<f64> xy(2 * static_cast<i64>(N));
  Scratch<i32> known(N);
  if (!xy.ok() || !known.ok()) return false;
  Scratch<i32> count(N);  // without it, the walks count the fans
  const Mat<i32> t3(T, 3, NT);
  // Each vertex's last triangle, as the grid order's renaming records it,
  // and the triangles holding it.
  if (last != nullptr && held != nullptr) {
    // Noted by the count over the same T, every entry in 1..n0 (n0 <= N).
    for (i32 i = 0; i < n0; ++i) known[i] = last[i];
    for (i32 i = n0; i < N; ++i) known[i] = 0;
    if (count.ok()) {
      for (i32 i = 0; i < n0; ++i) count[i] = held[i];
      for (i32 i = n0; i < N; ++i) count[i] = 0;
    }
  } else {
    for (i32 i = 0; i < N; ++i) known[i] = 0;
    if (count.ok())
      for (i32 i = 0; i < N; ++i) count[i] = 0;
    for (i32 t = 1; t <= NT; ++t)
      for (i32 k = 1; k <= 3; ++k) {
        const i32 v = t3(k, t);
        if (v < 1 || v > N) return false;
        known[v - 1] = t;
        if (count.ok()) ++count[v - 1];
      }
  }
  const detail::VertexCounts counts{count.data(), count.ok() ? N : 0};
  const i32* perm = run.perm();
  const i32* inv = run.inv();
  const Mat<const f64> P(PT, LD, N);
  for (i32 p = 1; p <= n0; ++p) {
    const i32 j = inv[p - 1] - 1;
    xy[2 * j] = P(IX, p);
    xy[2 * j + 1] = P(IY, p);
  }
  for (i32 p = n0 + 1; p <= N; ++p) {
    xy[2 * (p - 1)] = P(IX, p);
    xy[2 * (p - 1) + 1] = P(IY, p);
  }
  auto name = [&](i32 p) { return p <= n0 ? inv[p - 1] : p; };
  force_lines_named(T, NB, NT, xy.data(), FL, N, SL, NSL, cap, known.data(), name, lost,
                    count.ok() ? &counts : nullptr);
  // Back to the caller's numbers, as grid order's renaming back gives them
  // (a name below 0 as well).
  run.held = false;
  for (i32 t = 1; t <= NT; ++t)
    for (i32 k = 1; k <= 3; ++k) {
      const i32 v = t3(k, t);
      if (v >= 1 && v <= n0)
        t3(k, t) = perm[v - 1];
      else if (v < 0 && v >= -n0)
        t3(k, t) = -perm[-v - 1];
    }
  return true;
}

// How triangulate_struct forces the lines: on the caller's numbers with a
// scan for each star (the reference), in grid order with the stars carried,
// or the same in the triangulation's run order where it can.
enum class Forcing { kPlain, kGridOrder, kRunOrder };

i32 triangulate_struct(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32 N0, i32& N, i32 NMAX, i8* FL,
                       i32* BND, i32& NBND, i32 BNDMAX, i32 TRIM, f64 LMAX, i32* CELL, i32 NCELL,
                       i32* NEXT, f64* G, i32* W, f64 DENS, i32* T, i32* NB, i32& NT, i32 NTMAX,
                       i32* PW, i32* SL, i32& NSL, i32 SLMAX, i32 MODE, i32 XMODE, i32* REC,
                       i32& NREC, i32 RMAX, f64* XP, i32& NXP, i32 XPMAX, Forcing how) {
  const bool carry_stars = how != Forcing::kPlain;
  // The triangulation's renumbered run, kept in its numbers up to the
  // forcing where nothing between needs the caller's (no trimming).
  DispatchNumbers run;
  const bool hold = how == Forcing::kRunOrder && XMODE != 1 && TRIM == 0 && NSL > 0;
  // Each run number's last triangle in T while held (step 3), and the
  // triangles holding it; whole: every entry of T was a run number 1..n0.
  Scratch<i32> run_last, run_held;
  bool run_last_whole = false;
  // 1. The bucket index (its cell table must start empty).
  {
    const Vec<i32> cell(CELL, NCELL > 0 ? NCELL : 0);
    for (i32 i = 1; i <= NCELL; ++i) cell(i) = 0;
  }
  TIN_BUILD_POINT_INDEX(PT, LD, IX, IY, IZ, N, FL, CELL, NCELL, NEXT, G);
  Vec<f64>(G, gr::kSize)(gr::kXyTol) = kStructTol;

  // 2. The triangulation by MODE.
  auto dispatch = [&]() -> i32 {
    if (N > NMAX - kCorners) return 1;  // no room for the corner points
    const i32 before = N;
    const i32 r = TIN_TRIANGULATE_DISPATCH_HELD(PT, LD, IX, IY, 0, 0, N, FL, T, NB, NT, NTMAX, BND,
                                                NBND, BNDMAX, PW, CELL, NEXT, G, hold, run);
    if (r != 0) N = before;
    return r;
  };
  auto hull_mode = [&]() -> i32 {
    i32 ixmin, iymin, izmin, ixmax, iymax, izmax;
    f64 xmin, ymin, zmin, xmax, ymax, zmax;
    TIN_POINTS_BBOX(PT, LD, 1, N, IX, IY, 0, ixmin, xmin, iymin, ymin, izmin, zmin, ixmax, xmax,
                    iymax, ymax, izmax, zmax, FL);
    i32 n = 0;
    if (TIN_CONVEX_HULL_Q4(PT, LD, IX, IY, N, BND, n, BNDMAX, FL, W, ixmin, xmin, iymin, ymin,
                           ixmax, xmax, iymax) != 0)
      return 2;
    if (n < 1 || n >= BNDMAX) return 2;
    Vec<i32>(BND, BNDMAX)(n + 1) = Vec<i32>(BND, BNDMAX)(1);
    NBND = -(n + 1);
    return dispatch();
  };
  if (MODE == 1) {
    NBND = 0;
    if (const i32 r = dispatch(); r != 0) return r;
  } else if (MODE == 2) {
    if (const i32 r = hull_mode(); r != 0) return r;
  } else if (MODE == 3 && N > kConstrainedLimit) {
    if (const i32 r = dispatch(); r != 0) return r;
  } else if (MODE == 3) {
    i32 st = 0;
    TIN_TRIANGULATE_CONSTRAINED(PT, LD, IX, IY, IZ, N, NMAX, FL, BND, NBND, BNDMAX, kStructTol,
                                DENS, T, NB, NT, NTMAX, st);
    if (st == 5) return 1;  // no room for the guide or strip points: no triangles
    if (st != 0) return st;
  } else if (MODE == 4) {
    const i32 m = std::min(NBND < 0 ? -NBND : NBND, BNDMAX);
    const Vec<i8> fl(FL, N > 0 ? N : 0);
    // The active points outside the rings are left out of the hull.
    i32 count = 0;
    for (i32 i = 1; i <= N; ++i)
      if (fl(i) >= 0) ++count;
    i32 next = 0;  // the active points in table order
    bool full = false;
    points_vs_rings(
        PT, LD, IX, IY, BND, m, count,
        [&](i32) {
          do ++next;
          while (fl(next) < 0);
          return next;
        },
        [](i32 p) { return p; },
        [&](i32 p, i32 r) {
          if (r == 3) full = true;
          if (r == 0) fl(p) = kOutsideFlag;
        });
    if (full) return 4;
    const Vec<const i32> bnd(BND, BNDMAX);
    for (i32 i = 1; i <= m; ++i) {
      const i32 v = std::abs(bnd(i));
      if (v > N0 && v <= N) fl(v) = kLateVertexFlag;
    }
    if (const i32 r = hull_mode(); r != 0) return r;
  }

  // While T is held in the run's numbers (from the dispatch up to the
  // forcing), every step reads vertex numbers in the caller's: the count
  // below through perm; the trimming is off (TRIM = 0 returns at once); the
  // noding reads and extends the caller's points, BND and the lines, never
  // T; the test of the line vertices against the rings reads points, BND
  // and the lines; the flags, BND and the corner points come back from the
  // dispatch in the caller's numbers. Every return in between gives T back.

  // 3. The point count (the largest vertex number of T, in the caller's
  // numbers: the run renames 1..n0 among themselves, which keeps the set of
  // names but not its largest member where some of 1..n0 are no vertex),
  // and the trimming.
  // While held, the pass over T notes each run number's last triangle
  // instead (what the forcing in run order takes as its known triangles:
  // T does not change up to the forcing), and the count is taken over the
  // run numbers met, each through perm, and the other entries as they are:
  // the same largest member, one pass over T fewer.
  {
    const i32* perm = run.held ? run.perm() : nullptr;
    i32 used = 0;
    auto count = [&used](i32 v) {
      v = v == INT32_MIN ? 0 : std::abs(v);
      if (v > used) used = v;
    };
    if (NT >= 1) {
      const Mat<const i32> t3(T, 3, NT);
      const i32 n0 = run.n0;
      if (perm != nullptr && n0 >= 1 && run_last.reserve(n0) && run_held.reserve(n0)) {
        i32* last = run_last.data();
        i32* held = run_held.data();
        for (i32 i = 0; i < n0; ++i) last[i] = 0;
        for (i32 i = 0; i < n0; ++i) held[i] = 0;
        bool within = true;
        for (i32 t = 1; t <= NT; ++t)
          for (i32 k = 1; k <= 3; ++k) {
            const i32 v = t3(k, t);
            if (v >= 1 && v <= n0) {
              last[v - 1] = t;
              ++held[v - 1];
            } else {
              within = false;
              count(v);
            }
          }
        for (i32 i = 0; i < n0; ++i)
          if (last[i] != 0) count(perm[i]);
        run_last_whole = within;
      } else {
        for (i32 t = 1; t <= NT; ++t)
          for (i32 k = 1; k <= 3; ++k) {
            const i32 v = t3(k, t);
            count(perm != nullptr && v >= 1 && v <= n0 ? perm[v - 1] : v);
          }
      }
    }
    N = std::max(N0, std::min(used, NMAX));
  }
  if (TIN_TRIM_LONG_EDGES(PT, LD, IX, IY, T, NB, NT, LMAX, BND, NBND, BNDMAX, PW, TRIM) != 0)
    return 2;

  // 4. Without structural lines nothing more.
  if (NSL <= 0) return 0;

  // 5. The boundary noded against the structural lines. The crossings are
  // appended after the count, over rows past N0 that no vertex uses (mode
  // 4's ring vertices numbered after N0: work space once the hull replaced
  // the rings). A row past the count that BND or the lines still name (a
  // line through such a ring vertex, a line vertex left out of the
  // triangulation) is the caller's point: the count first grows to the last
  // such row, so the crossings go after it and every row a returned list
  // names is counted.
  {
    i32 st = 0;
    i32 nb = NBND < 0 ? -NBND : NBND;
    {
      const Vec<const i32> bnd(BND, BNDMAX), sl(SL, SLMAX);
      i32 last = N;  // the largest row named (within the table)
      auto named = [&](i32 v) {
        v = v == INT32_MIN ? 0 : std::abs(v);
        if (v <= NMAX) last = std::max(last, v);
      };
      for (i32 i = 1, m = std::min(nb, BNDMAX); i <= m; ++i) named(bnd(i));
      for (i32 i = 1, m = std::min(NSL, SLMAX); i <= m; ++i) named(sl(i));
      N = last;
    }
    OVL_NODE_3D(PT, LD, IX, IY, IZ, N, NMAX, BND, nb, BNDMAX, SL, NSL, SLMAX, st, kNoValue, 0,
                kStructTol);
    NBND = NBND < 0 ? -nb : nb;
    if (st != 0) run.to_caller(T, NT);
    if (st == 1) return 2;
    if (st == 2) return 5;
    if (st == 3) return 1;
  }
  const Vec<i32> sl(SL, SLMAX);
  const i32 nbnd = std::min(NBND < 0 ? -NBND : NBND, BNDMAX);

  // 6. Structural vertices outside the boundary are marked.
  {
    i32 count = 0;
    for (i32 i = 1; i <= NSL; ++i)
      if (sl(i) != 0) ++count;
    i32 next = 0;  // the nonzero entries in order
    bool full = false;
    points_vs_rings(
        PT, LD, IX, IY, BND, nbnd, count,
        [&](i32) {
          do ++next;
          while (sl(next) == 0);
          return next;
        },
        [&](i32 i) { return std::abs(sl(i)); },
        [&](i32 i, i32 r) {
          if (r == 3) full = true;
          if (r == 0) sl(i) = -std::abs(sl(i));
        });
    if (full) {
      for (i32 i = 1; i <= NSL; ++i) sl(i) = std::abs(sl(i));  // the lines as they came
      run.to_caller(T, NT);
      return 4;
    }
  }

  // 7. Every segment with both ends inside forced. An end that is no
  // vertex of the TIN is forced at the vertex standing in for it
  // (SegmentEnds: a point left out as repeating a vertex, or a few rounding
  // steps beside one). A segment with an end that has none (a crossing
  // point of the boundary, a point far from every vertex) cannot become an
  // edge whole: it is walked all the same, its pieces up to a vertex the
  // walk finds on it (within 0.00001) forced, and it does not count for the
  // result; any other that ends neither an edge nor recorded makes the
  // result 6, as does a piece that a later segment not crossing it took
  // away and that cannot be forced again (MadePieces, reforce_lost).
  //
  // The crossing records of XMODE 1 take a crossed edge with an end flagged
  // as a forced structural vertex for a crossing of two lines. The bucket
  // insertion of this call's triangulation leaves each point's cell number
  // as its flag, and the points of cell 2 would pass for such vertices:
  // before the first segment no point is one, so those flags are cleared
  // (step 8 sets every flag but the left-out mark anew in any case).
  if (XMODE == 1 && MODE >= 1 && MODE <= 4) {
    const Vec<i8> fl(FL, N > 0 ? N : 0);
    for (i32 i = 1; i <= N; ++i)
      if (fl(i) == kInsertedMark) fl(i) = 0;
  }
  bool lost = false;
  const bool in_run = force_in_run_order(T, NB, NT, PT, LD, IX, IY, FL, N, SL, NSL, BNDMAX, lost,
                                         run, run_last_whole ? run_last.data() : nullptr,
                                         run_last_whole ? run_held.data() : nullptr);
  run.to_caller(T, NT);
  if (!in_run && !(carry_stars && XMODE != 1 &&
                   force_in_grid_order(T, NB, NT, PT, LD, IX, IY, FL, N, SL, NSL, BNDMAX, lost))) {
    // A triangle of each vertex (0: no vertex of the TIN); the plain way
    // reads it only to tell the vertices.
    const Vec<i32> known(W, N > 0 ? N : 0);
    for (i32 i = 1; i <= N; ++i) known(i) = 0;
    if (NT >= 1) {
      const Mat<const i32> t3(T, 3, NT);
      for (i32 t = 1; t <= NT; ++t)
        for (i32 k = 1; k <= 3; ++k) {
          const i32 v = t3(k, t);
          if (v >= 1 && v <= N) known(v) = t;
        }
    }
    const SegmentEnds ends(T, NT, N, PT, LD, IX, IY, W, SL, NSL, [](i32 p) { return p; });
    const Vec<i8> fl(FL, kUnknownCount);
    // XMODE = 1: the crossing records and points looked up through hashes
    // (the plain forcing scans them, as without the storage). Room for the
    // entries held on entry and for as many again as a few per point and
    // line entry, at most the capacities; later ones are scanned. Reserved
    // before the pieces' file, which may grow in the scratch area later.
    const i64 more = 4 * (static_cast<i64>(N) + NSL) + 1024;
    std::optional<detail::CrossingIndex> crossings;
    if (XMODE == 1 && how != Forcing::kPlain)
      crossings.emplace(kStructTol, std::min<i64>(RMAX, std::max(NREC, 0) + more),
                        std::min<i64>(XPMAX, std::max(NXP, 0) + more));
    const CrossingsInUse in_use(crossings ? &*crossings : nullptr);
    MadePieces made(N, NSL, static_cast<i64>(NSL) + N + 1024);
    for (i32 i = 1; i <= NSL - 1; ++i) {
      const i32 a = sl(i), b = sl(i + 1);
      if (a <= 0 || b <= 0) continue;
      fl(a) = static_cast<i8>(kInsertedMark);
      fl(b) = static_cast<i8>(kInsertedMark);
      i32 st = 0;
      const i32 va = ends.vertex(i), vb = ends.vertex(i + 1);
      const bool counted = va != 0 && vb != 0;
      made.position(i);
      insert_segment(T, NB, NT, PT, LD, IX, IY, FL, counted ? va : a, counted ? vb : b,
                     kInsertedMark, XMODE, g_e, g_tl, BNDMAX, g_wt, g_wnb, g_r2, REC, NREC, RMAX,
                     XP, NXP, XPMAX, kStructTol, st, carry_stars ? W : nullptr, N, counted,
                     nullptr, &made);
      if (st != 0 && counted) lost = true;
    }
    reforce_lost(T, NB, NT, PT, LD, IX, IY, g_e, g_tl, BNDMAX, carry_stars ? W : nullptr, N,
                 nullptr, XMODE != 1, made, lost);
  }

  // 8. The lines restored and the flags: 10 boundary, +2 structural line.
  for (i32 i = 1; i <= NSL; ++i) sl(i) = std::abs(sl(i));
  {
    const Vec<i8> fl(FL, N > 0 ? N : 0);
    for (i32 i = 1; i <= N; ++i)
      if (fl(i) != kAuxFlag) fl(i) = 0;
    const Vec<const i32> bnd(BND, BNDMAX);
    for (i32 i = 1; i <= nbnd; ++i) {
      const i32 v = std::abs(bnd(i));
      if (v >= 1 && v <= N) fl(v) = kBoundaryFlag;
    }
    for (i32 i = 1; i <= NSL; ++i) {
      const i32 v = sl(i);
      if (v < 1 || v > N) continue;
      // Raised once: -1, 0 and 10 become 1, 2 and 12.
      if (fl(v) == kAuxFlag || fl(v) == 0 || fl(v) == kBoundaryFlag) fl(v) = fl(v) + 2;
    }
  }

  // 9. Missing heights.
  {
    // Passes while one fills some heights but not all, N + 1 at most.
    i32 passes = 0, missing = 0, filled = 0;
    TIN_FILL_MISSING_Z_PASSES(PT, LD, IX, IY, IZ, N, kNoValue, T, NB, NT, nullptr, false,
                              N < INT32_MAX ? N + 1 : N, passes, missing, filled);
  }
  return lost ? 6 : 0;
}

}  // namespace

i32 TIN_FIND_CROSSING_RECORD(const i32* REC, i32 NREC, i32 a, i32 b, i32 p, i32 q) {
  if (NREC <= 0) return 0;
  const Mat<const i32> rec(REC, 6, NREC);
  for (i32 r = 1; r <= NREC; ++r) {
    const i32 f2 = rec(2, r), f3 = rec(3, r), f4 = rec(4, r), f5 = rec(5, r);
    if ((f2 == a && f3 == b && f4 == p && f5 == q) || (f2 == p && f3 == q && f4 == a && f5 == b) ||
        (f2 == b && f3 == a && f4 == q && f5 == p) || (f2 == q && f3 == p && f4 == b && f5 == a))
      return r;
  }
  return 0;
}

void TIN_STRUCT_CROSSINGS(const f64* PT, i32 LD, i32 IX, i32 IY, const i8* FL, i32 v, i32 a, i32 b,
                          const i32* E, i32 nE, i32* REC, i32& NREC, i32 RMAX, f64* XP, i32& NXP,
                          i32 XPMAX, f64 tol, i32& found, i32& status) {
  struct_crossings(PT, LD, IX, IY, FL, v, a, b, E, nE, REC, NREC, RMAX, XP, NXP, XPMAX, tol, found,
                   status, g_crossings);
}

void TIN_INSERT_STRUCT_SEGMENT(i32* T, i32* NB, i32 NT, const f64* PT, i32 LD, i32 IX, i32 IY,
                               i8* FL, const i32* SL, i32 i, i32 j, i32 v, i32 XMODE, i32* E,
                               i32* TL, i32 cap, i32* WT, i32* WNB, i32* R2, i32* REC, i32& NREC,
                               i32 RMAX, f64* XP, i32& NXP, i32 XPMAX, f64 tol, i32& status) {
  const i32 n = i > j ? i : j;
  const Vec<const i32> sl(SL, n);
  const Vec<i8> fl(FL, kUnknownCount);
  fl(sl(i)) = static_cast<i8>(v);
  fl(sl(j)) = static_cast<i8>(v);
  insert_segment(T, NB, NT, PT, LD, IX, IY, FL, sl(i), sl(j), v, XMODE, E, TL, cap, WT, WNB, R2,
                 REC, NREC, RMAX, XP, NXP, XPMAX, tol, status, nullptr, 0, true);
}

i32 TIN_TRIANGULATE_STRUCT(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32 N0, i32& N, i32 NMAX,
                           i8* FL, i32* BND, i32& NBND, i32 BNDMAX, i32 TRIM, f64 LMAX, i32* CELL,
                           i32 NCELL, i32* NEXT, f64* G, i32* W, f64 DENS, i32* T, i32* NB, i32& NT,
                           i32 NTMAX, i32* PW, i32* SL, i32& NSL, i32 SLMAX, i32 MODE, i32 XMODE,
                           i32* REC, i32& NREC, i32 RMAX, f64* XP, i32& NXP, i32 XPMAX) {
  return triangulate_struct(PT, LD, IX, IY, IZ, N0, N, NMAX, FL, BND, NBND, BNDMAX, TRIM, LMAX,
                            CELL, NCELL, NEXT, G, W, DENS, T, NB, NT, NTMAX, PW, SL, NSL, SLMAX,
                            MODE, XMODE, REC, NREC, RMAX, XP, NXP, XPMAX, Forcing::kRunOrder);
}

i32 TIN_TRIANGULATE_STRUCT_plain(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32 N0, i32& N, i32 NMAX,
                                 i8* FL, i32* BND, i32& NBND, i32 BNDMAX, i32 TRIM, f64 LMAX,
                                 i32* CELL, i32 NCELL, i32* NEXT, f64* G, i32* W, f64 DENS, i32* T,
                                 i32* NB, i32& NT, i32 NTMAX, i32* PW, i32* SL, i32& NSL, i32 SLMAX,
                                 i32 MODE, i32 XMODE, i32* REC, i32& NREC, i32 RMAX, f64* XP,
                                 i32& NXP, i32 XPMAX) {
  return triangulate_struct(PT, LD, IX, IY, IZ, N0, N, NMAX, FL, BND, NBND, BNDMAX, TRIM, LMAX,
                            CELL, NCELL, NEXT, G, W, DENS, T, NB, NT, NTMAX, PW, SL, NSL, SLMAX,
                            MODE, XMODE, REC, NREC, RMAX, XP, NXP, XPMAX, Forcing::kPlain);
}

i32 TIN_TRIANGULATE_STRUCT_GRID_ORDER(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32 N0, i32& N,
                                      i32 NMAX, i8* FL, i32* BND, i32& NBND, i32 BNDMAX, i32 TRIM,
                                      f64 LMAX, i32* CELL, i32 NCELL, i32* NEXT, f64* G, i32* W,
                                      f64 DENS, i32* T, i32* NB, i32& NT, i32 NTMAX, i32* PW,
                                      i32* SL, i32& NSL, i32 SLMAX, i32 MODE, i32 XMODE, i32* REC,
                                      i32& NREC, i32 RMAX, f64* XP, i32& NXP, i32 XPMAX) {
  return triangulate_struct(PT, LD, IX, IY, IZ, N0, N, NMAX, FL, BND, NBND, BNDMAX, TRIM, LMAX,
                            CELL, NCELL, NEXT, G, W, DENS, T, NB, NT, NTMAX, PW, SL, NSL, SLMAX,
                            MODE, XMODE, REC, NREC, RMAX, XP, NXP, XPMAX, Forcing::kGridOrder);
}

}  // namespace tarvik
