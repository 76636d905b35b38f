// Fitting a section to the ground line with a draped cover layer.
#include "sections/cover/draped.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "base/grid_index.hpp"
#include "base/scratch.hpp"
#include "overlay/overlay.hpp"
#include "planar/planar.hpp"
#include "sections/correlate/correlated.hpp"
#include "sections/regions/ground.hpp"
#include "sections/regions/outline.hpp"
#include "sections/trace/network.hpp"

namespace tarvik {

namespace {

i32 nonneg(i32 n) { return n < 0 ? 0 : n; }
bool same(f64 a, f64 b) { return PLN_EQ_TOL(a, b, kGroundTol) == 1; }

// The statuses of the fit beyond those of SRF_FIT_GROUND.
constexpr i32 kEnvelopeFull = 3;
constexpr i32 kLayerOutline = 5;
constexpr i32 kLayerOutside = 6;

// The routine's own collected list of one interval.
f64 s_collected[2 * kCoverWork];

bool append_pair(const Mat<i32>& e, i32& count, i32 cap, i32 a, i32 b) {
  if (count >= cap) return false;
  ++count;
  e(1, count) = a;
  e(2, count) = b;
  return true;
}

// Whether the stations of chain(1..n) never fall.
bool rising(const Mat<const f64>& p, const Vec<const i32>& c, i32 n) {
  for (i32 i = 2; i <= n; ++i)
    if (!(p(1, c(i - 1)) <= p(1, c(i)))) return false;
  return true;
}

// SRF_POINT_VS_RANGE over a chain known to rise (sorted) or not.
void vs_range(const Mat<const f64>& p, const Vec<const i32>& c, i32 n, f64 x, bool sorted, i32& i1,
              i32& i2) {
  i1 = i2 = 0;
  if (!sorted || n < 1) {
    for (i32 i = 1; i <= n; ++i) {
      if (same(x, p(1, c(i)))) {
        i1 = i2 = i;
        return;
      }
      if (i >= 2 && p(1, c(i - 1)) < x && x < p(1, c(i))) {
        i1 = i - 1;
        i2 = i;
        return;
      }
    }
    return;
  }
  // The first vertex the scan does not pass over (a station below x by the
  // tolerance or more is passed over); none answers outside.
  i32 lo = 1, hi = n + 1;
  while (lo < hi) {
    const i32 mid = lo + (hi - lo) / 2;
    const f64 s = p(1, c(mid));
    if (s < x && !same(x, s))
      lo = mid + 1;
    else
      hi = mid;
  }
  if (lo > n) return;
  if (same(x, p(1, c(lo)))) {
    i1 = i2 = lo;
  } else if (lo >= 2 && p(1, c(lo - 1)) < x && x < p(1, c(lo))) {
    i1 = lo - 1;
    i2 = lo;
  }
}

// SRF_INSERT_STATION with the chain known to rise or not.
void insert_station(f64* pts, i32& total, i32 pcap, i32* chain, i32& n, i32 ccap, i32 q,
                    bool sorted, i32& status) {
  status = 0;
  const Mat<f64> p(pts, 2, nonneg(pcap));
  const Mat<const f64> pc(pts, 2, kUnknownCount);
  const Vec<i32> c(chain, nonneg(ccap));
  const f64 x = p(1, q);
  i32 i1 = 0, i2 = 0;
  vs_range(pc, Vec<const i32>(chain, nonneg(n)), n, x, sorted, i1, i2);
  if (i1 == 0 || i1 == i2) return;
  if (total >= pcap) {
    status = 1;
    return;
  }
  if (n >= ccap) {
    status = 2;
    return;
  }
  const i32 a = c(i1), b = c(i2);
  ++total;
  p(1, total) = x;
  p(2, total) = XSC_LERP_Y(p(1, a), p(2, a), p(1, b), p(2, b), x);
  std::memmove(&c(i2 + 1), &c(i2), sizeof(i32) * static_cast<size_t>(n - i2 + 1));
  c(i2) = total;
  ++n;
}

// The largest point number the pairs name (absolute values).
i32 largest_entry(const Mat<i32>& e, i32 count) {
  i32 most = 0;
  for (i32 k = 1; k <= count; ++k) most = std::max({most, std::abs(e(1, k)), std::abs(e(2, k))});
  return most;
}

}  // namespace

void XSC_SCALE_X(f64* pts, i32 n, f64 factor) {
  const Mat<f64> p(pts, 2, nonneg(n));
  for (i32 i = 1; i <= n; ++i)
    if (!(p(1, i) < kMissingElevation)) p(1, i) = p(1, i) * factor;
}

void SRF_DROP_NEAR_GROUND_POINTS(f64* ground, i32& ng) {
  const Mat<f64> g(ground, 2, nonneg(ng));
  i32 kept = ng > 0 ? 1 : 0;
  for (i32 j = 2; j <= ng; ++j) {
    if (PLN_SAME_POINT(g(1, j), g(2, j), g(1, kept), g(2, kept), kGroundTol, kGroundTol) == 1)
      continue;
    ++kept;
    g(1, kept) = g(1, j);
    g(2, kept) = g(2, j);
  }
  ng = kept;
}

void SRF_ADD_GROUND_POINTS(f64* pts, i32& total, i32 pcap, const f64* coll, i32 m, i32* chain,
                           i32& count, i32 gcap, i32& status) {
  status = 0;
  count = 0;
  if (gcap < m) {
    status = 2;
    return;
  }
  const Mat<const f64> cl(coll, 2, nonneg(m));
  const Vec<i32> G(chain, nonneg(gcap));
  for (i32 j = 1; j <= m; ++j) {
    i32 id = 0;
    PTB_FIND_OR_ADD(pts, 2, 1, 2, 0, total, pcap, cl(1, j), cl(2, j), 0.0, kGroundTol, id);
    if (id < 0) {
      status = 1;
      return;
    }
    G(++count) = id;
  }
}

i32 SRF_LEFTMOST_RISING(const f64* pts, const i32* ring, i32 count) {
  const Mat<const f64> p(pts, 2, kUnknownCount);
  const Vec<const i32> r(ring, nonneg(count));
  i32 at = 0;
  for (i32 i = 1; i <= count - 1; ++i) {
    if (r(i) == 0 || r(i + 1) == 0) continue;
    const f64 x = p(1, std::abs(r(i))), xn = p(1, std::abs(r(i + 1)));
    if (!(xn > x) || same(x, xn)) continue;
    if (at == 0 || x < p(1, std::abs(r(at)))) at = i;
  }
  return at;
}

void SRF_MARKED_OUTLINE(const f64* pts, i32* marked, i32& mcount, i32 mcap, i32* top, i32& ntop,
                        i32 tcap, i32* bottom, i32& nbottom, i32 bcap, i32& status) {
  const i32 m0 = mcount;
  const Mat<i32> e(marked, 2, nonneg(mcap));
  ntop = nbottom = 0;
  auto give_back = [&](i32 st) {
    for (i32 k = 1; k <= m0; ++k) {
      e(1, k) = std::abs(e(1, k));
      e(2, k) = std::abs(e(2, k));
    }
    mcount = m0;
    status = st;
  };
  i32 st = 0;
  CTR_PREPARE_SEGS(pts, marked, mcount, mcap, st);
  if (st != 0) return give_back(1);
  XSC_MARK_OUTER_LOOP(pts, 2, 1, 2, marked, mcount, top, ntop, tcap, st);
  if (st != 0) return give_back(2);
  const f64 area = RING_AREA_PARTS(pts, 2, 1, 2, top, 1, ntop);
  if (!(std::fabs(area) > 0.0)) return give_back(-1);
  LST_ROTATE_RING(top, ntop, SRF_LEFTMOST_RISING(pts, top, ntop));
  SRF_CLIP_TOP(pts, top, ntop, tcap, bottom, nbottom, bcap, st);
  give_back(st == 1 ? 3 : st);
}

void SRF_POINT_VS_RANGE_plain(const f64* pts, const i32* chain, i32 n, f64 x, i32& i1, i32& i2) {
  vs_range(Mat<const f64>(pts, 2, kUnknownCount), Vec<const i32>(chain, nonneg(n)), n, x, false,
           i1, i2);
}

void SRF_POINT_VS_RANGE(const f64* pts, const i32* chain, i32 n, f64 x, i32& i1, i32& i2) {
  const Mat<const f64> p(pts, 2, kUnknownCount);
  const Vec<const i32> c(chain, nonneg(n));
  vs_range(p, c, n, x, rising(p, c, n), i1, i2);
}

void SRF_INSERT_STATION(f64* pts, i32& total, i32 pcap, i32* chain, i32& n, i32 ccap, i32 p,
                        i32& status) {
  insert_station(pts, total, pcap, chain, n, ccap, p, false, status);
}

void SRF_CHAIN_AT_EDGE_ENDS_plain(f64* pts, i32& total, i32 pcap, i32 L, i32* marked, i32 mcount,
                                  i32* chain, i32& n, i32 ccap, i32& status) {
  status = 0;
  const Mat<i32> e(marked, 2, nonneg(mcount));
  for (i32 j = 1; j <= mcount && status == 0; ++j)
    for (i32 r = 1; r <= 2 && status == 0; ++r) {
      const i32 q = e(r, j);
      if (q <= L) continue;  // a borehole point, or handled (marked)
      insert_station(pts, total, pcap, chain, n, ccap, q, false, status);
      for (i32 k = 1; k <= mcount; ++k)
        for (i32 t = 1; t <= 2; ++t)
          if (e(t, k) == q) e(t, k) = -q;
    }
  for (i32 k = 1; k <= mcount; ++k) {
    e(1, k) = std::abs(e(1, k));
    e(2, k) = std::abs(e(2, k));
  }
}

void SRF_CHAIN_AT_EDGE_ENDS(f64* pts, i32& total, i32 pcap, i32 L, i32* marked, i32 mcount,
                            i32* chain, i32& n, i32 ccap, i32& status) {
  // A flag per point in place of the marks, the chain halved while it rises.
  const Mat<i32> e(marked, 2, nonneg(mcount));
  const i32 most = largest_entry(e, mcount);
  Scratch<i8> done(static_cast<i64>(most) + 1);
  const Mat<const f64> p(pts, 2, kUnknownCount);
  if (!done.ok())
    return SRF_CHAIN_AT_EDGE_ENDS_plain(pts, total, pcap, L, marked, mcount, chain, n, ccap,
                                        status);
  std::memset(done.data(), 0, static_cast<size_t>(most) + 1);
  const bool sorted = rising(p, Vec<const i32>(chain, nonneg(n)), n);
  status = 0;
  for (i32 j = 1; j <= mcount && status == 0; ++j)
    for (i32 r = 1; r <= 2 && status == 0; ++r) {
      const i32 q = e(r, j);
      if (q <= L || done[q] != 0) continue;
      insert_station(pts, total, pcap, chain, n, ccap, q, sorted, status);
      done[q] = 1;
    }
}

namespace {

// SRF_SPLIT_EDGE_AT_CHAIN with the chain known to rise or not.
void split_edge(f64* pts, i32& total, i32 pcap, i32* marked, i32& mcount, i32 mcap, i32 k,
                const i32* chain, i32 n, bool sorted, i32& status) {
  status = 0;
  const Mat<f64> p(pts, 2, nonneg(pcap));
  const Mat<const f64> pc(pts, 2, kUnknownCount);
  const Mat<i32> e(marked, 2, nonneg(mcap));
  const Vec<const i32> c(chain, nonneg(n));
  const i32 a = e(1, k), b = e(2, k);
  i32 a1 = 0, a2 = 0, b1 = 0, b2 = 0;
  vs_range(pc, c, n, p(1, a), sorted, a1, a2);
  vs_range(pc, c, n, p(1, b), sorted, b1, b2);
  if (a1 == 0 || b1 == 0) {
    status = -1;
    return;
  }
  const f64 xa = p(1, a), ya = p(2, a), xb = p(1, b), yb = p(2, b);
  i32 row = k;
  for (i32 v = a1 + 1; v <= b2 - 1; ++v) {
    if (total >= pcap) {
      status = 1;
      return;
    }
    if (mcount >= mcap) {
      status = 2;
      return;
    }
    const f64 x = pc(1, c(v));
    ++total;
    p(1, total) = x;
    p(2, total) = XSC_LERP_Y(xa, ya, xb, yb, x);
    e(2, row) = total;
    append_pair(e, mcount, mcap, total, b);
    row = mcount;
  }
}

}  // namespace

void SRF_SPLIT_EDGE_AT_CHAIN(f64* pts, i32& total, i32 pcap, i32* marked, i32& mcount, i32 mcap,
                             i32 k, const i32* chain, i32 n, i32& status) {
  split_edge(pts, total, pcap, marked, mcount, mcap, k, chain, n, false, status);
}

void SRF_SPLIT_EDGES_AT_CHAIN(f64* pts, i32& total, i32 pcap, i32* marked, i32& mcount, i32 mcap,
                              const i32* chain, i32 n, i32& status) {
  status = 0;
  const bool sorted =
      rising(Mat<const f64>(pts, 2, kUnknownCount), Vec<const i32>(chain, nonneg(n)), n);
  const i32 m0 = mcount;
  for (i32 k = 1; k <= m0 && status == 0; ++k)
    split_edge(pts, total, pcap, marked, mcount, mcap, k, chain, n, sorted, status);
}

void SRF_DRAPE_MARKED_plain(f64* pts, i32* marked, i32 mcount, const i32* chain, i32 n) {
  const Mat<f64> p(pts, 2, kUnknownCount);
  const Mat<i32> e(marked, 2, nonneg(mcount));
  const Vec<const i32> c(chain, nonneg(n));
  for (i32 k = 1; k <= n; ++k) {
    const f64 x = p(1, c(k)), y = p(2, c(k));
    // The least gap between the vertex and a marked end at its station.
    f64 g = 1e6;
    for (i32 j = 1; j <= mcount; ++j)
      for (i32 r = 1; r <= 2; ++r) {
        const i32 q = std::abs(e(r, j));
        if (same(p(1, q), x) && y - p(2, q) < g) g = y - p(2, q);
      }
    // Every end there rises by it, once.
    for (i32 j = 1; j <= mcount; ++j)
      for (i32 r = 1; r <= 2; ++r) {
        const i32 q = e(r, j);
        if (q <= 0 || !same(p(1, q), x)) continue;
        p(2, q) = p(2, q) + g;
        for (i32 t = 1; t <= mcount; ++t)
          for (i32 u = 1; u <= 2; ++u)
            if (e(u, t) == q) e(u, t) = -q;
      }
  }
  for (i32 j = 1; j <= mcount; ++j) {
    e(1, j) = std::abs(e(1, j));
    e(2, j) = std::abs(e(2, j));
  }
}

void SRF_DRAPE_MARKED(f64* pts, i32* marked, i32 mcount, const i32* chain, i32 n) {
  // The layer's points sorted by station (each once): the ends at a chain
  // station are a run of them; a flag per point in place of the marks.
  const Mat<f64> p(pts, 2, kUnknownCount);
  const Mat<const i32> e(marked, 2, nonneg(mcount));
  const Vec<const i32> c(chain, nonneg(n));
  const i32 most = largest_entry(Mat<i32>(marked, 2, nonneg(mcount)), mcount);
  Scratch<i8> raised(static_cast<i64>(most) + 1);
  Scratch<i32> order(2 * static_cast<i64>(nonneg(mcount)));
  if (!raised.ok() || !order.ok()) return SRF_DRAPE_MARKED_plain(pts, marked, mcount, chain, n);
  for (i32 q = 0; q <= most; ++q) raised[q] = 0;
  i32 m = 0;
  for (i32 j = 1; j <= mcount; ++j)
    for (i32 r = 1; r <= 2; ++r) {
      const i32 q = std::abs(e(r, j));
      if (raised[q] != 0 || std::isnan(p(1, q))) continue;
      raised[q] = 1;
      order[m++] = q;
    }
  for (i32 k = 0; k < m; ++k) raised[order[k]] = 0;
  std::sort(order.data(), order.data() + m, [&](i32 u, i32 v) { return p(1, u) < p(1, v); });
  for (i32 k = 1; k <= n; ++k) {
    const f64 x = p(1, c(k)), y = p(2, c(k));
    // The run of points whose stations may lie within the tolerance of x.
    const i32* from = std::lower_bound(order.data(), order.data() + m, x - 2.0 * kGroundTol,
                                       [&](i32 q, f64 v) { return p(1, q) < v; });
    const i32* to = from;
    while (to < order.data() + m && !(p(1, *to) > x + 2.0 * kGroundTol)) ++to;
    f64 g = 1e6;
    for (const i32* q = from; q < to; ++q)
      if (same(p(1, *q), x) && y - p(2, *q) < g) g = y - p(2, *q);
    for (const i32* q = from; q < to; ++q) {
      if (raised[*q] != 0 || !same(p(1, *q), x)) continue;
      p(2, *q) = p(2, *q) + g;
      raised[*q] = 1;
    }
  }
}

namespace {

// SRF_NODE_WITH_LINE; near(k) tells whether edge k may meet the line (an
// edge it does not is left out: its noding would change nothing).
template <class Near>
void node_with_line(f64* pts, i32& total, i32 pcap, i32* edges, i32& ecount, i32 ecap, i32* line,
                    i32& nline, i32 lcap, i32& status, Near near) {
  status = 0;
  const Mat<i32> e(edges, 2, nonneg(ecap));
  const i32 before = ecount;
  for (i32 k = 1; k <= before; ++k) {
    if (!near(k)) continue;
    i32 piece[kEdgePieces] = {e(1, k), e(2, k)};
    i32 np = 2, nst = 0;
    OVL_NODE_BOUNDARIES(pts, 2, 1, 2, total, pcap, line, nline, lcap, piece, np, kEdgePieces, nst,
                        kGroundTol);
    if (nst == 3) {
      status = 1;
      return;
    }
    if (nst == 1) {
      status = 2;
      return;
    }
    if (nst != 0 || np < 2) continue;  // an edge of too many pieces stays whole
    e(1, k) = piece[0];
    e(2, k) = piece[1];
    for (i32 j = 1; j + 1 < np; ++j)
      if (!append_pair(e, ecount, ecap, piece[j], piece[j + 1])) {
        status = 2;
        return;
      }
  }
}

// Boxes farther apart than this see nothing of each other in the noding
// (its tests reach twice the tolerance), relative slack for the rounding.
constexpr f64 kNodeReach = 16.0 * kGroundTol;

}  // namespace

void SRF_NODE_WITH_LINE_plain(f64* pts, i32& total, i32 pcap, i32* edges, i32& ecount, i32 ecap,
                              i32* line, i32& nline, i32 lcap, i32& status) {
  node_with_line(pts, total, pcap, edges, ecount, ecap, line, nline, lcap, status,
                 [](i32) { return true; });
}

void SRF_NODE_WITH_LINE(f64* pts, i32& total, i32 pcap, i32* edges, i32& ecount, i32 ecap,
                        i32* line, i32& nline, i32 lcap, i32& status) {
  // The line's segments on a grid of their boxes grown by the reach: the
  // pieces the noding cuts them into, and the points it snaps into them,
  // stay inside. The first edge is always noded (its noding also unifies
  // the line's own points, as the first noding of the scan does).
  const Mat<const f64> p(pts, 2, kUnknownCount);
  const Vec<const i32> l(line, nonneg(nline));
  const Mat<const i32> e(edges, 2, nonneg(ecount));
  PointExtent ext;
  bool finite = nline >= 1;
  for (i32 j = 1; j <= nline && finite; ++j) finite = l(j) >= 1 && ext.add(p(1, l(j)), p(2, l(j)));
  SparseGrid grid;
  const f64 reach = kNodeReach + 1e-9 * (1.0 + ext.amax);
  if (finite) {
    const f64 cell = std::fmax(mean_step_side(PointView<const f64>(pts, 2, 1, 2), l, nline), reach);
    finite = grid.init(ext.xmin - reach, ext.ymin - reach, ext.xmax + reach, ext.ymax + reach, cell,
                       4 * static_cast<i64>(nline) + 64, 4 * static_cast<i64>(nline) + 64,
                       static_cast<i64>(nline) + 1);
    for (i32 j = 1; j + 1 <= nline && finite; ++j) {
      const i32 a = l(j), b = l(j + 1);
      finite = grid.insert(j, std::fmin(p(1, a), p(1, b)) - reach, std::fmin(p(2, a), p(2, b)) - reach,
                           std::fmax(p(1, a), p(1, b)) + reach, std::fmax(p(2, a), p(2, b)) + reach);
    }
  }
  // The line as it stands (the noding inserts into it as it goes).
  Scratch<i32> first(nonneg(nline));
  if (!finite || !first.ok())
    return SRF_NODE_WITH_LINE_plain(pts, total, pcap, edges, ecount, ecap, line, nline, lcap,
                                    status);
  const i32 n0 = nline;
  for (i32 j = 1; j <= n0; ++j) first[j - 1] = l(j);
  auto l0 = [&](i32 j) { return first[j - 1]; };
  node_with_line(pts, total, pcap, edges, ecount, ecap, line, nline, lcap, status, [&](i32 k) {
    if (k == 1) return true;
    const i32 a = std::abs(e(1, k)), b = std::abs(e(2, k));
    const f64 x0 = std::fmin(p(1, a), p(1, b)), x1 = std::fmax(p(1, a), p(1, b));
    const f64 y0 = std::fmin(p(2, a), p(2, b)), y1 = std::fmax(p(2, a), p(2, b));
    if (!(std::isfinite(x0) && std::isfinite(x1) && std::isfinite(y0) && std::isfinite(y1)))
      return true;
    bool hit = false;
    grid.query(x0, y0, x1, y1, [&](i32 j) {
      if (hit || j >= n0) return;
      const i32 u = l0(j), v = l0(j + 1);
      hit = !(std::fmax(p(1, u), p(1, v)) + reach < x0 || std::fmin(p(1, u), p(1, v)) - reach > x1 ||
              std::fmax(p(2, u), p(2, v)) + reach < y0 || std::fmin(p(2, u), p(2, v)) - reach > y1);
    });
    return hit;
  });
}

void SRF_DROP_EDGES_ABOVE_LINE(f64* pts, i32 total, i32 pcap, i32* edges, i32& ecount, i32* line,
                               i32 nline, i32 lcap, i32& status) {
  status = 0;
  if (nline < 1) return;
  if (static_cast<i64>(pcap) < static_cast<i64>(total) + 3) {
    status = 1;
    return;
  }
  if (static_cast<i64>(lcap) < static_cast<i64>(nline) + 3) {
    status = 2;
    return;
  }
  const Mat<f64> p(pts, 2, nonneg(pcap));
  const Vec<i32> l(line, nonneg(lcap));
  const Mat<i32> e(edges, 2, nonneg(ecount));
  // The line closed 200 above its two ends (the points just past the count
  // are not counted), reversed while the midpoints are tested.
  const i32 first = l(1), last = l(nline);
  p(1, total + 1) = p(1, last);
  p(2, total + 1) = p(2, last) + kTrimHeight;
  p(1, total + 2) = p(1, first);
  p(2, total + 2) = p(2, first) + kTrimHeight;
  LST_REVERSE_ROWS(line, 1, 1, nline);
  l(nline + 1) = total + 2;
  l(nline + 2) = total + 1;
  l(nline + 3) = l(1);
  // Many midpoints against one ring: its edges filed by bands of y.
  const RingIndex ring(line, nline + 3, pts, 2, 1, 2, kGroundTol);
  i32 k = 1;
  while (k <= ecount) {
    const i32 a = std::abs(e(1, k)), b = std::abs(e(2, k));
    const i32 where = ring.test((p(1, a) + p(1, b)) * 0.5, (p(2, a) + p(2, b)) * 0.5);
    if (where == 0) {
      ++k;
      continue;
    }
    e(1, k) = e(1, ecount);
    e(2, k) = e(2, ecount);
    --ecount;
  }
  LST_REVERSE_ROWS(line, 1, 1, nline);
}

void SRF_EDGES_ALONG_LINE(i32* marked, i32& mcount, i32 mcap, const i32* line, i32 nline,
                          i32& status) {
  status = 0;
  const Mat<i32> e(marked, 2, nonneg(mcap));
  const Vec<const i32> l(line, nonneg(nline));
  auto find = [&](i32 v) {
    for (i32 j = 1; j <= nline; ++j)
      if (l(j) == v) return j;
    return 0;
  };
  const i32 m0 = mcount;
  for (i32 k = 1; k <= m0; ++k) {
    const i32 pos = find(e(1, k)), q = find(e(2, k));
    if (pos == 0 || q <= pos + 1) continue;
    if (static_cast<i64>(mcount) + (q - pos - 1) > mcap) {
      status = 1;
      return;
    }
    e(2, k) = l(pos + 1);
    for (i32 j = pos + 1; j <= q - 1; ++j) append_pair(e, mcount, mcap, l(j), l(j + 1));
  }
}

void SRF_DROP_DANGLING_EDGES_plain(const f64* pts, const i32* btab, i32 nb, i32* edges,
                                   i32& ecount) {
  if (nb < 2) return;
  const Mat<const f64> p(pts, 2, kUnknownCount);
  const Mat<const i32> bt(btab, 3, nb);
  const Mat<i32> e(edges, 2, nonneg(ecount));
  const i32 L = bt(3, nb);
  auto other = [&](i32 q, i32 skip) {
    for (i32 j = 1; j <= ecount; ++j)
      if (j != skip && (std::abs(e(1, j)) == q || std::abs(e(2, j)) == q)) return true;
    return false;
  };
  for (i32 k = 1; k <= nb - 1; ++k) {
    const f64 x0 = p(1, bt(2, k)), x1 = p(1, bt(2, k + 1));
    i32 i = 1;
    while (i <= ecount) {
      const i32 a = std::abs(e(1, i)), b = std::abs(e(2, i));
      const f64 mx = (p(1, a) + p(1, b)) * 0.5;
      if ((a > L || b > L) && mx >= x0 && mx <= x1 &&
          ((a > L && !other(a, i)) || (b > L && !other(b, i)))) {
        e(1, i) = e(1, ecount);
        e(2, i) = e(2, ecount);
        --ecount;
        continue;
      }
      ++i;
    }
  }
}

void SRF_DROP_DANGLING_EDGES(const f64* pts, const i32* btab, i32 nb, i32* edges, i32& ecount) {
  if (nb < 2 || ecount < 1) return;
  const Mat<const f64> p(pts, 2, kUnknownCount);
  const Mat<const i32> bt(btab, 3, nb);
  const Mat<i32> e(edges, 2, nonneg(ecount));
  const i32 L = bt(3, nb), ne = ecount;
  // The interval stations must not fall for the edges to be filed by them.
  for (i32 k = 2; k <= nb; ++k)
    if (!(p(1, bt(2, k - 1)) <= p(1, bt(2, k))))
      return SRF_DROP_DANGLING_EDGES_plain(pts, btab, nb, edges, ecount);
  const i32 most = largest_entry(e, ne);
  Scratch<i32> uses(static_cast<i64>(most) + 1), at(ne + 1), id(ne + 1), lo(ne + 1), hi(ne + 1);
  if (!uses.ok() || !at.ok() || !id.ok() || !lo.ok() || !hi.ok())
    return SRF_DROP_DANGLING_EDGES_plain(pts, btab, nb, edges, ecount);
  // The intervals k = lo..hi whose two tops hold edge i's midpoint (those
  // with an added end only), by halving the tops' stations.
  auto top = [&](i32 k) { return p(1, bt(2, k)); };
  i64 filed = 0;
  for (i32 i = 1; i <= ne; ++i) {
    const i32 a = std::abs(e(1, i)), b = std::abs(e(2, i));
    const f64 mx = (p(1, a) + p(1, b)) * 0.5;
    lo[i] = 1;
    hi[i] = 0;
    if (!(a > L || b > L) || std::isnan(mx)) continue;
    // first k with top(k + 1) >= mx; last k with top(k) <= mx.
    i32 l = 1, h = nb;
    while (l < h) {
      const i32 m = l + (h - l) / 2;
      if (top(m + 1) >= mx) h = m; else l = m + 1;
    }
    i32 l2 = 1, h2 = nb;
    while (l2 < h2) {
      const i32 m = l2 + (h2 - l2 + 1) / 2;
      if (top(m) <= mx) l2 = m; else h2 = m - 1;
    }
    lo[i] = l;
    hi[i] = std::min(l2, nb - 1);
    if (l > nb - 1 || !(top(l) <= mx)) hi[i] = 0;
    if (hi[i] >= lo[i]) filed += hi[i] - lo[i] + 1;
  }
  if (filed > 4 * static_cast<i64>(ne) + 16)
    return SRF_DROP_DANGLING_EDGES_plain(pts, btab, nb, edges, ecount);
  // The edges of each interval by a counting pass (edge numbers as they
  // stand at the start), and the uses of every point.
  Scratch<i32> start(nb + 1), list(filed + 1), cand(std::max(ne, nb) + 1);
  if (!start.ok() || !list.ok() || !cand.ok())
    return SRF_DROP_DANGLING_EDGES_plain(pts, btab, nb, edges, ecount);
  // Bucket k is list[start[k] .. start[k + 1] - 1]; cand counts first.
  for (i32 k = 0; k <= nb; ++k) start[k] = 0;
  for (i32 i = 1; i <= ne; ++i)
    for (i32 k = lo[i]; k <= hi[i]; ++k) ++start[k + 1];
  for (i32 k = 1; k <= nb; ++k) start[k] += start[k - 1];
  for (i32 k = 0; k <= nb - 1; ++k) cand[k] = start[k];
  for (i32 i = 1; i <= ne; ++i)
    for (i32 k = lo[i]; k <= hi[i]; ++k) list[cand[k]++] = i;
  for (i32 q = 0; q <= most; ++q) uses[q] = 0;
  for (i32 i = 1; i <= ne; ++i) {
    ++uses[std::abs(e(1, i))];
    ++uses[std::abs(e(2, i))];
    at[i] = i;  // position of the edge first numbered i
    id[i] = i;  // edge (first number) at position i
  }
  auto other = [&](i32 q, i32 a, i32 b) { return uses[q] - (a == q) - (b == q) > 0; };
  auto dangles = [&](i32 pos) {
    const i32 a = std::abs(e(1, pos)), b = std::abs(e(2, pos));
    return (a > L && !other(a, a, b)) || (b > L && !other(b, a, b));
  };
  Scratch<i8> seen(ne + 1);
  if (!seen.ok()) return SRF_DROP_DANGLING_EDGES_plain(pts, btab, nb, edges, ecount);
  for (i32 k = 1; k <= nb - 1; ++k) {
    // The interval's edges still there, in the order of their positions.
    i32 nc = 0;
    for (i32 j = start[k]; j < start[k + 1]; ++j)
      if (at[list[j]] > 0) cand[nc++] = list[j];
    std::sort(cand.data(), cand.data() + nc, [&](i32 u, i32 v) { return at[u] < at[v]; });
    for (i32 j = 0; j < nc; ++j) seen[cand[j]] = 0;
    for (i32 j = 0; j < nc; ++j) {
      i32 c = cand[j];
      if (seen[c] != 0 || at[c] <= 0) continue;
      // The scan's tests at this position: after a removal the last edge
      // comes here and is tested next.
      while (true) {
        seen[c] = 1;
        const i32 pos = at[c];
        if (!dangles(pos)) break;
        --uses[std::abs(e(1, pos))];
        --uses[std::abs(e(2, pos))];
        const i32 moved = id[ecount];
        e(1, pos) = e(1, ecount);
        e(2, pos) = e(2, ecount);
        at[c] = 0;
        --ecount;
        if (moved == c) break;
        at[moved] = pos;
        id[pos] = moved;
        // The moved edge is tested here when it belongs to the interval and
        // was not tested yet; otherwise the scan passes it.
        if (!(lo[moved] <= k && k <= hi[moved]) || seen[moved] != 0) break;
        c = moved;
      }
    }
  }
}

void SRF_TOP_ENVELOPE(const f64* pts, i32* edges, i32 ecount, i32* pairs, i32 pcap, i32* env,
                      i32& nenv, i32 envcap, i32& status) {
  status = 0;
  nenv = 0;
  COL_ENVELOPE(pts, edges, ecount, 1);
  // The pairs table must take every edge left unmarked.
  Scratch<i32> own;
  i32* table = pairs;
  if (pcap < ecount) {
    if (!own.reserve(2 * static_cast<i64>(nonneg(ecount)))) {
      const Mat<i32> e(edges, 2, nonneg(ecount));
      for (i32 k = 1; k <= ecount; ++k) e(2, k) = std::abs(e(2, k));
      status = 1;
      return;
    }
    table = own.data();
  }
  i32 flag = 0;
  COL_CHAIN_COLLECT(edges, ecount, table, env, nenv, envcap, flag);
  if (flag == 0) CHAIN_JOIN_PARTS(env, nenv, flag);
  if (flag != 0) status = 1;
}

namespace {

// The caller's section, tops and ground line as they were before a cover
// layer was worked on, to put back when its fit fails.
class Snapshot {
 public:
  bool take(const f64* pts, i32 total, const i32* edges, i32 ecount, const f64* tops, i32 nb,
            const f64* ground, i32 ng) {
    total_ = total;
    ecount_ = ecount;
    nb_ = nb;
    ng_ = ng;
    if (!pts_.reserve(2 * static_cast<i64>(nonneg(total))) ||
        !edges_.reserve(2 * static_cast<i64>(nonneg(ecount))) ||
        !tops_.reserve(2 * static_cast<i64>(nb)) || !ground_.reserve(2 * static_cast<i64>(ng)))
      return false;
    copy(pts_.data(), pts, 2 * nonneg(total));
    copy(edges_.data(), edges, 2 * nonneg(ecount));
    copy(tops_.data(), tops, 2 * nb);
    copy(ground_.data(), ground, 2 * ng);
    return true;
  }
  void restore(f64* pts, i32& total, i32* edges, i32& ecount, f64* tops, f64* ground) const {
    total = total_;
    ecount = ecount_;
    copy(pts, pts_.data(), 2 * nonneg(total_));
    copy(edges, edges_.data(), 2 * nonneg(ecount_));
    copy(tops, tops_.data(), 2 * nb_);
    copy(ground, ground_.data(), 2 * ng_);
  }

 private:
  template <class T>
  static void copy(T* to, const T* from, i32 n) {
    if (n > 0) std::memcpy(to, from, sizeof(T) * static_cast<size_t>(n));
  }
  i32 total_ = 0, ecount_ = 0, nb_ = 0, ng_ = 0;
  // Declared in the order of their reservations (given back in reverse).
  Scratch<f64> pts_;
  Scratch<i32> edges_;
  Scratch<f64> tops_, ground_;
};

// The new surface of the cover-layer path: the boreholes moved to their
// tops and the surface chain from top 1 over the ground points of every
// interval to the last top. status 0; 1 the point table is full; 2 the
// surface chain or the work list cannot take an interval's points.
void fit_intervals(f64* pts, i32& total, i32 pcap, const i32* btab, i32 nb, const f64* tops,
                   const f64* ground, i32 ng, f64 s, i32* work, i32 wcap, i32* surface, i32& nsurf,
                   i32 scap, i32& status) {
  status = 0;
  SRF_MOVE_TO_TOPS(pts, total, btab, nb, tops);
  const Mat<const i32> bt(btab, 3, nb);
  const Mat<const f64> p(pts, 2, kUnknownCount);
  const Mat<const f64> g(ground, 2, nonneg(ng));
  const Vec<i32> sc(surface, nonneg(scap));
  const Vec<const i32> w(work, nonneg(wcap));
  nsurf = 0;
  if (scap < nb) {
    status = 2;
    return;
  }
  for (i32 k = 1; k <= nb; ++k) sc(++nsurf) = bt(2, k);
  const i32 L = bt(3, nb);
  if (!(ng > 0 && g(1, 1) <= p(1, L) && p(1, 1) <= g(1, ng))) return;
  nsurf = 1;
  const Mat<f64> c(s_collected, 2, kCoverWork);
  for (i32 k = 1; k <= nb - 1; ++k) {
    i32 m = 0, count = 0;
    SRF_COLLECT_GROUND(ground, ng, pts, btab, tops, k, s_collected, m, kCoverWork);
    for (i32 j = 2; j <= m - 1; ++j) c(2, j) = c(2, j) * s;
    SRF_ADD_GROUND_POINTS(pts, total, pcap, s_collected, m, work, count, wcap, status);
    if (status != 0) return;
    for (i32 j = 2; j <= count; ++j) {
      if (nsurf >= scap) {
        status = 2;
        return;
      }
      sc(++nsurf) = w(j);
    }
  }
}

// The cover-layer path from the marked pairs: the network without the
// layer fitted, the layer split at the surface chain's stations and draped
// onto it, the network trimmed to the layer's bottom and the layer put back.
// Returns 0 or the fit's status.
i32 cover_path(f64* pts, i32& total, i32 pcap, const i32* btab, i32 nb, i32* edges, i32& ecount,
               i32 ecap, const f64* tops, const f64* ground, i32 ng, f64 s, i32* work, i32 wcap,
               i32* surface, i32& nsurf, i32 scap, i32* marked, i32& mcount, i32 mcap, i32* env,
               i32 envcap) {
  const i32 L = Mat<const i32>(btab, 3, nb)(3, nb);
  LST_PAIRS_COMPACT(edges, ecount);
  i32 st = 0;
  fit_intervals(pts, total, pcap, btab, nb, tops, ground, ng, s, work, wcap, surface, nsurf, scap,
                st);
  if (st != 0) return st;
  SRF_CHAIN_AT_EDGE_ENDS(pts, total, pcap, L, marked, mcount, surface, nsurf, scap, st);
  if (st != 0) return st;
  SRF_SPLIT_EDGES_AT_CHAIN(pts, total, pcap, marked, mcount, mcap, surface, nsurf, st);
  if (st != 0) return st < 0 ? kLayerOutside : st;
  SRF_DRAPE_MARKED(pts, marked, mcount, surface, nsurf);
  if (ecount > 0) {
    i32 ntop = 0, nline = 0;
    SRF_MARKED_OUTLINE(pts, marked, mcount, mcap, env, ntop, envcap, work, nline, wcap, st);
    if (st != 0) return kLayerOutline;
    SRF_NODE_WITH_LINE(pts, total, pcap, edges, ecount, ecap, work, nline, wcap, st);
    if (st != 0) return st;
    SRF_DROP_EDGES_ABOVE_LINE(pts, total, pcap, edges, ecount, work, nline, wcap, st);
    if (st != 0) return st;
    SRF_EDGES_ALONG_LINE(marked, mcount, mcap, work, nline, st);
    if (st != 0) return 2;
  }
  if (ecap - ecount < mcount) return 2;
  const Mat<i32> e(edges, 2, nonneg(ecap));
  const Mat<const i32> m(marked, 2, nonneg(mcount));
  for (i32 k = 1; k <= mcount; ++k) append_pair(e, ecount, ecap, -m(1, k), m(2, k));
  return 0;
}

// XSC_DROP_ORPHAN_POINTS keeping the points the surface chain names too, the
// chain following the points that move.
void drop_orphans(f64* pts, i32 L, i32& total, i32* edges, i32 ecount, i32* surface, i32 nsurf) {
  if (nsurf <= 0) return XSC_DROP_ORPHAN_POINTS(pts, L, total, edges, ecount);
  // The chain's consecutive points as extra pairs behind the edges would
  // need room the edge list may lack: the kept points are marked in a flag
  // table instead.
  Scratch<i8> kept(static_cast<i64>(nonneg(total)) + 1);
  Scratch<i32> from(static_cast<i64>(nonneg(total)) + 1), to(static_cast<i64>(nonneg(total)) + 1);
  const Mat<f64> p(pts, 2, kUnknownCount);
  const Mat<i32> e(edges, 2, nonneg(ecount));
  const Vec<i32> sc(surface, nsurf);
  if (!kept.ok() || !from.ok() || !to.ok()) {
    // Without the tables the chain's entries are checked by a scan.
    auto named = [&](i32 q) {
      for (i32 k = 1; k <= ecount; ++k)
        if (std::abs(e(1, k)) == q || std::abs(e(2, k)) == q) return true;
      for (i32 j = 1; j <= nsurf; ++j)
        if (sc(j) == q) return true;
      return false;
    };
    i32 q = L + 1;
    while (q <= total) {
      if (named(q)) {
        ++q;
        continue;
      }
      const i32 t = total;
      p(1, q) = p(1, t);
      p(2, q) = p(2, t);
      for (i32 k = 1; k <= ecount; ++k)
        for (i32 r = 1; r <= 2; ++r)
          if (std::abs(e(r, k)) == t) e(r, k) = e(r, k) < 0 ? -q : q;
      for (i32 j = 1; j <= nsurf; ++j)
        if (sc(j) == t) sc(j) = q;
      --total;
    }
    return;
  }
  for (i32 q = 0; q <= total; ++q) {
    kept[q] = 0;
    from[q] = q;  // the point (by its first number) now at position q
  }
  for (i32 k = 1; k <= ecount; ++k)
    for (i32 r = 1; r <= 2; ++r)
      if (std::abs(e(r, k)) <= total) kept[std::abs(e(r, k))] = 1;
  for (i32 j = 1; j <= nsurf; ++j)
    if (sc(j) >= 1 && sc(j) <= total) kept[sc(j)] = 1;
  const i32 t0 = total;
  i32 q = L + 1;
  while (q <= total) {
    if (kept[from[q]] != 0) {
      ++q;
      continue;
    }
    p(1, q) = p(1, total);
    p(2, q) = p(2, total);
    from[q] = from[total];
    --total;
  }
  // New numbers of the points that moved, written into the edges and the
  // chain at once.
  for (i32 r = 0; r <= t0; ++r) to[r] = r;
  for (i32 r = L + 1; r <= total; ++r) to[from[r]] = r;
  for (i32 k = 1; k <= ecount; ++k)
    for (i32 r = 1; r <= 2; ++r) {
      const i32 v = std::abs(e(r, k));
      if (v <= t0) e(r, k) = e(r, k) < 0 ? -to[v] : to[v];
    }
  for (i32 j = 1; j <= nsurf; ++j)
    if (sc(j) >= 1 && sc(j) <= t0) sc(j) = to[sc(j)];
}

}  // namespace

i32 SRF_FIT_GROUND_EX(f64* pts, i32& total, i32 pcap, const i32* btab, i32 nb, i32* edges,
                      i32& ecount, i32 ecap, f64* tops, f64* ground, i32& ng, f64 s, i32* work,
                      i32 wcap, i32* surface, i32 scap, i32* marked, i32 mcap, i32* env, i32& nenv,
                      i32 envcap) {
  nenv = 0;
  if (nb <= 0) return 0;
  const Mat<f64> p(pts, 2, kUnknownCount);
  const Mat<const i32> bt(btab, 3, nb);
  const Mat<f64> tp(tops, 2, nb);
  const Mat<i32> e(edges, 2, nonneg(ecount));
  const Vec<i32> ev(env, nonneg(envcap));
  // Missing top elevations: the borehole's own top, left in the tops.
  for (i32 k = 1; k <= nb; ++k)
    if (tp(2, k) < kMissingTopElevation) tp(2, k) = p(2, bt(2, k));
  if (nb == 1) {
    SRF_SHIFT_BOREHOLE(pts, btab, 1, tp(1, 1), tp(2, 1), s);
    ecount = 0;
    if (envcap < 1) return kEnvelopeFull;
    ev(1) = bt(2, 1);
    nenv = 1;
    return 0;
  }
  // No ground line: the tops are one, and there is no cover layer.
  if (ng == 0) {
    const Mat<f64> g(ground, 2, nb);
    for (i32 k = 1; k <= nb; ++k) {
      g(1, k) = tp(1, k);
      g(2, k) = tp(2, k);
    }
    ng = nb;
    for (i32 k = 1; k <= ecount; ++k) e(1, k) = std::abs(e(1, k));
  }
  SRF_DROP_NEAR_GROUND_POINTS(ground, ng);
  // The cover layer's edges.
  const Mat<i32> mk(marked, 2, nonneg(mcap));
  i32 mcount = 0;
  for (i32 k = 1; k <= ecount; ++k) {
    if (e(1, k) >= 0) continue;
    if (!append_pair(mk, mcount, mcap, -e(1, k), e(2, k))) return 2;
  }
  Snapshot snap;
  if (mcount > 0 && !snap.take(pts, total, edges, ecount, tops, nb, ground, ng)) return 2;
  // The tops' and the ground line's stations in the section's frame: from
  // top 1, stretched to the section's span (a span of 0 on either side
  // leaves the stretch at 1).
  const Mat<f64> g(ground, 2, nonneg(ng));
  const f64 l = tp(1, 1);
  // The section is worked about its first borehole's station: the maps of
  // the intervals' corners would otherwise be solved at the stations' size.
  const f64 x0 = p(1, bt(2, 1));
  if (std::isfinite(x0))
    for (i32 q = 1; q <= total; ++q) p(1, q) = p(1, q) - x0;
  for (i32 k = 1; k <= nb; ++k) tp(1, k) = tp(1, k) - l;
  for (i32 j = 1; j <= ng; ++j) g(1, j) = g(1, j) - l;
  f64 r = (p(1, bt(2, nb)) - p(1, bt(2, 1))) / (tp(1, nb) - tp(1, 1));
  if (!std::isfinite(r) || r == 0.0) r = 1.0;
  XSC_SCALE_X(tops, nb, r);
  XSC_SCALE_X(ground, ng, r);
  i32 result = 0, nsurf = 0;
  bool cover = false;
  if (mcount > 0) {
    i32 st = 0, nline = 0;
    SRF_MARKED_OUTLINE(pts, marked, mcount, mcap, env, nenv, envcap, work, nline, wcap, st);
    nenv = 0;
    if (st > 0) {
      snap.restore(pts, total, edges, ecount, tops, ground);
      return kLayerOutline;
    }
    cover = st == 0;
  }
  if (cover) {
    result = cover_path(pts, total, pcap, btab, nb, edges, ecount, ecap, tops, ground, ng, s, work,
                        wcap, surface, nsurf, scap, marked, mcount, mcap, env, envcap);
    if (result != 0) {
      snap.restore(pts, total, edges, ecount, tops, ground);
      return result;
    }
  } else {
    const Mat<i32> all(edges, 2, nonneg(ecount));
    for (i32 k = 1; k <= ecount; ++k) all(1, k) = std::abs(all(1, k));
    result = SRF_FIT_GROUND(pts, total, pcap, btab, nb, edges, ecount, ecap, tops, ground, ng, s,
                            s_collected, kCoverWork, work, wcap);
  }
  // Points no edge (nor the surface chain) names, dangling edges, the
  // tops' frame back, and the envelope.
  const i32 L = bt(3, nb);
  drop_orphans(pts, L, total, edges, ecount, surface, nsurf);
  SRF_DROP_DANGLING_EDGES(pts, btab, nb, edges, ecount);
  for (i32 q = 1; q <= total; ++q) p(1, q) = p(1, q) / r + l;
  for (i32 k = 1; k <= nb; ++k) tp(1, k) = tp(1, k) / r + l;
  for (i32 j = 1; j <= ng; ++j) g(1, j) = g(1, j) / r + l;
  i32 st = 0;
  SRF_TOP_ENVELOPE(pts, edges, ecount, marked, mcap, env, nenv, envcap, st);
  if (st != 0 && result == 0) result = kEnvelopeFull;
  return result;
}

}  // namespace tarvik
