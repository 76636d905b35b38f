// Cutting and merging a TIN along a polygon: the polygon's segments become
// edges of the TIN, so that the triangles on either side can be selected.
#include "tin/edit/cut_polygon.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "base/grid_index.hpp"
#include "base/scratch.hpp"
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
// Changes of B kept as boxes before its index is built again.
constexpr i32 kDirtyCap = 32;

struct Box {
  f64 xlo, xhi, ylo, yhi;
};

// An edge's box grown by twice the tolerance, as the noding's first test
// builds it.
inline Box grown_box(f64 x3, f64 y3, f64 x4, f64 y4, f64 tol) {
  const f64 g = 2.0 * tol;
  return {std::fmin(x3, x4) - g, std::fmax(x3, x4) + g, std::fmin(y3, y4) - g,
          std::fmax(y3, y4) + g};
}

// The noding's first test: the segment or box (x1..x2, y1..y2) lies wholly
// beyond one side of the grown box.
inline bool beyond(f64 x1, f64 x2, f64 y1, f64 y2, const Box& g) {
  return (x1 < g.xlo && x2 < g.xlo) || (x1 > g.xhi && x2 > g.xhi) || (y1 < g.ylo && y2 < g.ylo) ||
         (y1 > g.yhi && y2 > g.yhi);
}

// The segments of the list B (both entries at least 1) as boxes filed by a
// uniform grid, and the boxes of the stretches of B changed since: it tells
// an edge that the two-list noding would pass over every segment of B (each
// wholly beyond one side of the edge's grown box, the noding's own first
// test) from one that it must be given. A segment of B that is not filed
// unchanged lies in a changed stretch's box, so the answer errs only
// towards noding.
class ListSegments {
 public:
  // False when B has a point that is not finite or the storage cannot be had.
  bool build(const Mat<f64>& P, i32 IX, i32 IY, const Vec<i32>& b, i32 nB) {
    ndirty_ = 0;
    nseg_ = 0;
    bool first = true;
    f64 xmin = 0.0, xmax = 0.0, ymin = 0.0, ymax = 0.0;
    for (i32 j = 1; j < nB; ++j) {
      const i32 u = b(j), v = b(j + 1);
      if (u < 1 || v < 1) continue;
      for (const i32 p : {u, v}) {
        const f64 x = P(IX, p), y = P(IY, p);
        if (!std::isfinite(x) || !std::isfinite(y)) return false;
        if (first) {
          xmin = xmax = x;
          ymin = ymax = y;
          first = false;
        }
        xmin = x < xmin ? x : xmin;
        xmax = x > xmax ? x : xmax;
        ymin = y < ymin ? y : ymin;
        ymax = y > ymax ? y : ymax;
      }
      ++nseg_;
    }
    if (nseg_ == 0) return true;
    const f64 w = xmax - xmin, h = ymax - ymin;
    if (!std::isfinite(w) || !std::isfinite(h) || !boxes_.reserve(4 * static_cast<i64>(nB)))
      return false;
    const i32 side = static_cast<i32>(std::sqrt(static_cast<f64>(nseg_))) + 1;
    ax_ = GridAxis{xmin, w > 0 ? side / w : 0.0, side};
    ay_ = GridAxis{ymin, h > 0 ? side / h : 0.0, side};
    f64* bx = boxes_.data();
    for (i32 j = 1; j < nB; ++j) {
      const i32 u = b(j), v = b(j + 1);
      if (u < 1 || v < 1) continue;
      const f64 x1 = P(IX, u), x2 = P(IX, v), y1 = P(IY, u), y2 = P(IY, v);
      f64* e = bx + 4 * static_cast<i64>(j - 1);
      e[0] = x1 < x2 ? x1 : x2;
      e[1] = x1 < x2 ? x2 : x1;
      e[2] = y1 < y2 ? y1 : y2;
      e[3] = y1 < y2 ? y2 : y1;
    }
    return cells_.build(side * side, nB - 1,
                        16 * static_cast<i64>(nB) + 4 * static_cast<i64>(side) * side,
                        [&](i32 j, auto emit) {
                          if (b(j) < 1 || b(j + 1) < 1) return;
                          const f64* e = bx + 4 * static_cast<i64>(j - 1);
                          const i32 c0 = ax_.cell(e[0]), c1 = ax_.cell(e[1]);
                          const i32 r0 = ay_.cell(e[2]), r1 = ay_.cell(e[3]);
                          for (i32 r = r0; r <= r1; ++r)
                            for (i32 c = c0; c <= c1; ++c) emit(r * side + c);
                        });
  }

  // A changed stretch of B; false when the index must be built again.
  bool add_dirty(const Box& d) {
    if (ndirty_ >= kDirtyCap) return false;
    dirty_[ndirty_++] = d;
    return true;
  }

  // False only when the noding of the edge with grown box g against B would
  // pass over every segment of B by the box test.
  bool may_meet(const Box& g) const {
    if (!(g.xlo <= g.xhi && g.ylo <= g.yhi)) return true;  // a NaN: the noding decides
    for (i32 k = 0; k < ndirty_; ++k)
      if (!beyond(dirty_[k].xlo, dirty_[k].xhi, dirty_[k].ylo, dirty_[k].yhi, g)) return true;
    if (nseg_ == 0) return false;
    const f64* bx = boxes_.data();
    const i32 c0 = ax_.cell(g.xlo), c1 = ax_.cell(g.xhi), r0 = ay_.cell(g.ylo),
              r1 = ay_.cell(g.yhi);
    for (i32 r = r0; r <= r1; ++r)
      for (i32 c = c0; c <= c1; ++c) {
        const i32 cell = r * ax_.cells + c;
        for (const i32* e = cells_.begin(cell); e != cells_.end(cell); ++e) {
          const f64* q = bx + 4 * static_cast<i64>(*e - 1);
          if (!beyond(q[0], q[1], q[2], q[3], g)) return true;
        }
      }
    return false;
  }

 private:
  i32 nseg_ = 0;
  GridAxis ax_, ay_;
  Scratch<f64> boxes_;
  CellLists cells_;
  Box dirty_[kDirtyCap];
  i32 ndirty_ = 0;
};

// The box of the points B(first..last) (entries below 1 passed over); false
// when one is not finite.
bool stretch_box(const Mat<f64>& P, i32 IX, i32 IY, const Vec<i32>& b, i32 first, i32 last,
                 Box& d) {
  bool any = false;
  for (i32 j = first; j <= last; ++j) {
    const i32 p = b(j);
    if (p < 1) continue;
    const f64 x = P(IX, p), y = P(IY, p);
    if (!std::isfinite(x) || !std::isfinite(y)) return false;
    if (!any) {
      d = {x, x, y, y};
      any = true;
    }
    d.xlo = x < d.xlo ? x : d.xlo;
    d.xhi = x > d.xhi ? x : d.xhi;
    d.ylo = y < d.ylo ? y : d.ylo;
    d.yhi = y > d.yhi ? y : d.yhi;
  }
  if (!any) d = {1.0, -1.0, 1.0, -1.0};  // empty: beyond every box
  return true;
}

}  // namespace

// The plain noding's results: an edge whose noding would pass over every
// segment of B changes nothing and is stepped over; the others are noded as
// there. The stretch of B a noding changed is kept as a box beside B's
// index, which is built again after kDirtyCap changes.
void TIN_NODE_EDGES_WITH_LIST(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32& N, i32 NMAX, i32* B,
                              i32& nB, i32 capB, i32* pairs, i32& ne, i32 cap, i32 m, f64 tol,
                              i32& status) {
  status = 0;
  if (ne <= 0) return;
  if (m == kNoHeightRule || ne < kEdgeIndexMin || capB < 1 || !(tol >= 0.0) ||
      !std::isfinite(tol)) {
    TIN_NODE_EDGES_WITH_LIST_plain(PT, LD, IX, IY, IZ, N, NMAX, B, nB, capB, pairs, ne, cap, m, tol,
                                   status);
    return;
  }
  const Mat<f64> P(PT, LD, NMAX);
  const Vec<i32> b(B, capB);
  const Mat<i32> pr(pairs, 2, cap);
  Scratch<i32> copy(capB);
  i32 i = 1;
  bool indexed = copy.ok();
  // One index per kDirtyCap changes of B.
  while (indexed && i <= ne) {
    ListSegments index;
    if (!index.build(P, IX, IY, b, nB)) {
      indexed = false;
      break;
    }
    bool rebuild = false;
    while (i <= ne && !rebuild) {
      const i32 p = pr(1, i), q = pr(2, i);
      // An edge the noding would pass over changes nothing.
      const Box g = p < 1 || q < 1 ? Box{} : grown_box(P(IX, p), P(IY, p), P(IX, q), P(IY, q), tol);
      if (p < 1 || q < 1 || p == q || !index.may_meet(g)) {
        ++i;
        continue;
      }
      // The noding runs through B's segments in order and changes nothing
      // until the first one that is not beyond the edge's box: it is given
      // B from that segment on.
      i32 lo = 1;
      const bool nan = !(g.xlo <= g.xhi && g.ylo <= g.yhi);
      while (!nan && lo < nB) {
        const i32 u = b(lo), v = b(lo + 1);
        if (u >= 1 && v >= 1) {
          const f64 x1 = P(IX, u), x2 = P(IX, v), y1 = P(IY, u), y2 = P(IY, v);
          if (!beyond(x1 < x2 ? x1 : x2, x1 < x2 ? x2 : x1, y1 < y2 ? y1 : y2, y1 < y2 ? y2 : y1,
                      g))
            break;
        }
        ++lo;
      }
      if (lo >= nB) {
        ++i;
        continue;
      }
      const i32 before = ne, nb0 = nB;
      for (i32 j = lo - 1; j < nB; ++j) copy[j] = B[j];
      i32 ntail = nB - lo + 1;
      TIN_NODE_ONE_EDGE(PT, LD, IX, IY, IZ, N, NMAX, B + (lo - 1), ntail, capB - lo + 1, pairs, i,
                        ne, cap, m, tol, status);
      nB = lo - 1 + ntail;
      if (status != 0) return;
      if (ne == before) ++i;
      // The changed stretch: from the first entry that differs to the last
      // one that differs counted from the end, with its neighbours.
      i32 f = lo - 1;
      const i32 shorter = nB < nb0 ? nB : nb0;
      while (f < shorter && copy[f] == B[f]) ++f;
      if (f == nB && nB == nb0) continue;  // B unchanged
      i32 tail = 0;
      while (tail < shorter - f && copy[nb0 - 1 - tail] == B[nB - 1 - tail]) ++tail;
      Box d{};
      const i32 first = f > 0 ? f : 1, last = nB - tail + 1 < nB ? nB - tail + 1 : nB;
      if (!stretch_box(P, IX, IY, b, first, last, d)) {
        indexed = false;
        break;
      }
      if (!index.add_dirty(d)) rebuild = true;
    }
  }
  // Without an index the plain noding goes on from where it stands.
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
