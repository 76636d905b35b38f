// Noding with snapping to edges: near-touching vertices become vertices of
// both lists before the crossings are inserted, and a crossing reuses a
// table point within tolerance.
#include "overlay/contours/node_snap.hpp"

#include <cstdlib>

#include <algorithm>
#include <cmath>

#include "base/grid_index.hpp"
#include "base/key_groups.hpp"
#include "overlay/contours/forward_list.hpp"
#include "overlay/contours/layered_grid.hpp"
#include "overlay/contours/node_runs.hpp"
#include "overlay/list_edit.hpp"
#include "planar/planar.hpp"

namespace tarvik {

namespace {

using detail::has_room;
using detail::insert_after;

// Answers of PLN_POINT_VS_SEG that snap.
constexpr i32 kAtStart = 1;
constexpr i32 kAtEnd = 2;
constexpr i32 kInside = 3;
// Below this many entries of Y the pair scan is as quick as the grid.
constexpr i32 kSnapIndexMin = 64;
// Rounding allowance of the grid boxes, relative to the largest coordinate.
constexpr f64 kSnapSlack = 1e-9;
// Y's points are found through runs of consecutive points turned to their
// directions (node_runs.hpp) where the grid hands a sample of X's segments
// more than kRunsPerQuery points each, by more than kRunsCrowded in all on
// average (a comb's spikes at an angle across the other contour's short
// steps), for Y of at least kRunsMin entries. (The fuzz build takes the
// runs on small inputs too.)
#if defined(TARVIK_FUZZ_SMALL_THRESHOLDS) && TARVIK_FUZZ_SMALL_THRESHOLDS
constexpr i32 kRunsMin = kSnapIndexMin;
#else
constexpr i32 kRunsMin = 4096;
#endif
using detail::kRunsCrowded;
using detail::kRunsPerQuery;
using detail::kRunsSample;
constexpr f64 kEps = 2.220446049250313e-16;
// The half side below which the snapping's square does not shrink (for the
// side test's reach).
constexpr f64 kMinHalfSide = double(1e-6f);

// The positions of Y on a grid by their points, and the positions of each
// number of Y (so that marking a number's entries takes no scan).
struct SnapIndex {
  // Declared in the order of their reservations, which the scratch area
  // takes back in reverse.
  KeyGroups numbers;
  Scratch<i32> work;  // the stamp and the candidates of each position
  LayeredGrid grid;
  // On a crowded pair: Y's points by runs (run segment v from position v + 1
  // to v + 2), the local point and the size of the coordinates.
  detail::SegmentRuns runs;
  bool through_runs = false;
  f64 ox = 0.0, oy = 0.0, big = 0.0;
  Vec<i32> stamp, cand;
  i32 turn = 0;
  f64 reach = 0.0;

  bool build(const PointView<const f64>& p, const Vec<i32>& y, i32 countY, f64 tol) {
    PointExtent ext;
    for (i32 k = 1; k <= countY; ++k) {
      if (y(k) >= 1 && !ext.add(p.x(y(k)), p.y(y(k)))) return false;
    }
    if (ext.empty() || !std::isfinite(tol)) return false;
    reach = std::fabs(tol) + kSnapSlack * (1.0 + ext.amax);
    if (!numbers.build(countY, [&](i64 k) { return static_cast<i64>(y(k)); })) return false;
    if (!work.reserve(2 * (static_cast<i64>(countY) + 1))) return false;
    stamp = Vec<i32>(work.data(), static_cast<i64>(countY) + 1);
    cand = Vec<i32>(work.data() + countY + 1, static_cast<i64>(countY) + 1);
    for (i32 k = 1; k <= countY; ++k) stamp(k) = 0;
    const f64 cell = point_cell_side(p, y, countY, ext);
    const i64 room = static_cast<i64>(countY) + 64;
    if (!grid.init(ext.xmin, ext.ymin, ext.xmax, ext.ymax, max_num(cell, reach), room, room, 1))
      return false;
    for (i32 k = 1; k <= countY; ++k) {
      if (y(k) < 1) continue;
      const f64 px = p.x(y(k)), py = p.y(y(k));
      if (!grid.insert(k, px, py, px, py)) return false;
    }
    ox = 0.5 * ext.xmin + 0.5 * ext.xmax;
    oy = 0.5 * ext.ymin + 0.5 * ext.ymax;
    big = ext.amax;
    return true;
  }

  // Whether the grid hands a sample of X's segments (their boxes grown by
  // g) more than kRunsPerQuery points each, by more than kRunsCrowded in all
  // on average.
  bool crowded(const PointView<const f64>& p, const Vec<i32>& x, i32 countX, f64 g) {
    const i32 step = (countX - 1) / kRunsSample > 1 ? (countX - 1) / kRunsSample : 1;
    i64 excess = 0, queries = 0;
    for (i32 i = 1; i < countX; i += step) {
      const i32 u = x(i), v = x(i + 1);
      if (u < 1 || v < 1 || u == v) continue;
      ++queries;
      const i64 n = near(min_num(p.x(u), p.x(v)), min_num(p.y(u), p.y(v)), max_num(p.x(u), p.x(v)),
                         max_num(p.y(u), p.y(v)), g);
      if (n > kRunsPerQuery) excess += n - kRunsPerQuery;
    }
    return excess > kRunsCrowded * queries;
  }

  // Y's points by runs (false when the storage cannot be had).
  bool build_runs(const PointView<const f64>& p, const Vec<i32>& y, i32 countY) {
    if (!(big < 1e300)) return false;
    auto seg = [&](i32 v, f64& x1, f64& y1, f64& x2, f64& y2) {
      i32 a = y(v + 1), b = y(v + 2);
      if (a < 1) a = b;
      if (b < 1) b = a;
      if (a < 1) return false;
      x1 = p.x(a), y1 = p.y(a), x2 = p.x(b), y2 = p.y(b);
      return true;
    };
    through_runs = countY >= 2 && runs.build(countY - 1, ox, oy, big, 0.0, seg);
    return through_runs;
  }

  // The same as near(), through the runs, less the positions whose points
  // lie wholly on one side of side beyond its band.
  i32 near_runs(const PointView<const f64>& p, const Vec<i32>& y, f64 x0, f64 y0, f64 x1, f64 y1,
                f64 g, const detail::SideAffine& side, bool usable) {
    ++turn;
    i32 n = 0;
    const f64 qx0 = x0 - g, qy0 = y0 - g, qx1 = x1 + g, qy1 = y1 + g;
    auto keep_run = [&](const detail::RunBox& r) {
      if (r.x1 < qx0 || r.x0 > qx1 || r.y1 < qy0 || r.y0 > qy1) return false;
      if (!detail::SegmentRuns::meets_turned(r, qx0, qy0, qx1, qy1, ox, oy, big)) return false;
      if (!usable) return true;
      f64 lo = 0.0, hi = 0.0;
      detail::turned_range(side, r, lo, hi);
      return !side.one_sided(lo, hi);
    };
    auto take = [&](i32 k) {
      const i32 w = y(k);
      if (w < 1 || stamp(k) == turn) return;
      const f64 px = p.x(w), py = p.y(w);
      if (!(px >= qx0 && px <= qx1 && py >= qy0 && py <= qy1)) return;
      if (usable) {
        const f64 qx = px - ox, qy = py - oy;
        const f64 e =
            8.0 * kEps * (std::fabs(side.f0) + std::fabs(side.gx * qx) + std::fabs(side.gy * qy));
        const f64 f = side.f0 + side.gx * qx + side.gy * qy;
        if (side.one_sided(f - e, f + e)) return;
      }
      stamp(k) = turn;
      cand(++n) = k;
    };
    runs.visit(keep_run, [&](i32 v) {
      take(v + 1);
      take(v + 2);
    });
    std::sort(cand.at(1), cand.at(1) + n);
    return n;
  }

  // The positions whose points lie in the box grown by g, ascending.
  i32 near(f64 x0, f64 y0, f64 x1, f64 y1, f64 g) {
    ++turn;
    i32 n = 0;
    grid.query(x0 - g, y0 - g, x1 + g, y1 + g, [&](i32 k) {
      if (stamp(k) == turn) return;
      stamp(k) = turn;
      cand(++n) = k;
    });
    std::sort(cand.at(1), cand.at(1) + n);
    return n;
  }

  // LST_NEGATE_VALUE(Y, countY, w) for a number w >= 1: its entries are the
  // positions that held w on entry (entries only lose their sign here).
  void negate(const Vec<i32>& y, i32 w) const {
    const i32 g = numbers.find(w);
    if (g == 0) return;
    for (i32 m = numbers.first(g); m < numbers.end(g); ++m) {
      const i32 k = numbers.member(m);
      if (y(k) == w) y(k) = -w;
    }
  }
};

}  // namespace

void LST_NEGATE_VALUE(i32* list, i32 count, i32 v) {
  if (count < 1) return;
  const Vec<i32> l(list, count);
  for (i32 k = 1; k <= count; ++k)
    if (l(k) == v) l(k) = -v;
}

void OVL_SNAP_LIST_plain(const f64* PT, i32 LD, i32 IX, i32 IY, i32* X, i32& countX, i32 capX,
                         f64 tol, i32& status, i32* Y, i32 countY) {
  status = 0;
  const PointView<const f64> p(PT, LD, IX, IY);
  const Vec<i32> x(X, capX > countX ? capX : countX);
  const Vec<i32> y(Y, countY > 0 ? countY : 0);
  for (i32 i = 1; i < countX && status == 0; ++i) {
    const i32 u = x(i), v = x(i + 1);
    // Separators (and marks, which X must not carry) end segments.
    if (u < 1 || v < 1 || u == v) continue;
    const f64 sx = p.x(u), sy = p.y(u);
    f64 ex = p.x(v), ey = p.y(v);
    for (i32 k = 1; k <= countY; ++k) {
      const i32 w = y(k);
      if (w < 1 || w == u || w == v) continue;
      const i32 r = PLN_POINT_VS_SEG(sx, sy, ex, ey, p.x(w), p.y(w), tol);
      if (r == kInside) {
        if (!has_room(countX, capX, 1)) {
          status = 1;
          break;
        }
        insert_after(X, countX, capX, i, w);
        // w goes in once: its entries are marked until the end.
        LST_NEGATE_VALUE(Y, countY, w);
        // The segment now ends at w; its number for the tests stays v.
        ex = p.x(w);
        ey = p.y(w);
      } else if (r == kAtStart) {
        x(i) = w;
      } else if (r == kAtEnd) {
        x(i + 1) = w;
      }
    }
  }
  for (i32 k = 1; k <= countY; ++k) y(k) = std::abs(y(k));
}

void OVL_SNAP_LIST(const f64* PT, i32 LD, i32 IX, i32 IY, i32* X, i32& countX, i32 capX, f64 tol,
                   i32& status, i32* Y, i32 countY) {
  detail::snap_list_runs(PT, LD, IX, IY, X, countX, capX, tol, status, Y, countY, -1);
}

void detail::snap_list_runs(const f64* PT, i32 LD, i32 IX, i32 IY, i32* X, i32& countX, i32 capX,
                            f64 tol, i32& status, i32* Y, i32 countY, i32 runs) {
  status = 0;
  const PointView<const f64> p(PT, LD, IX, IY);
  const Vec<i32> y(Y, countY > 0 ? countY : 0);
  SnapIndex index;
  if (countX < 2 || countY < kSnapIndexMin || !index.build(p, y, countY, tol)) {
    OVL_SNAP_LIST_plain(PT, LD, IX, IY, X, countX, capX, tol, status, Y, countY);
    return;
  }
  const f64 reach = index.reach;
  // A crowded pair: Y's points through runs.
  if (runs > 0 || (runs < 0 && countY >= kRunsMin &&
                   index.crowded(p, Vec<i32>(X, countX), countX, 2.0 * reach)))
    index.build_runs(p, y, countY);
  // A point snaps onto the segment only within tol of its line (its first
  // end's place, its last end's, or inside it): the runs pass over points
  // farther from the segment's first line than that, with room for the end
  // to move off the line as points snap into it (checked as they come;
  // beyond it the scan walks) and for the rounding.
  const f64 h = tol > kMinHalfSide ? tol : kMinHalfSide;
  const f64 drift = 2.0 * h;
  // X is edited only just behind the segment being scanned.
  detail::ForwardList x;
  x.init(X, countX, capX);
  for (; x.has_next() && status == 0; x.advance()) {
    const i32 u = x.here(), v = x.next();
    if (u < 1 || v < 1 || u == v) continue;
    const f64 sx = p.x(u), sy = p.y(u);
    f64 ex = p.x(v), ey = p.y(v);
    // The segment only gets shorter (its end moves to snapped points within
    // tol of it); the points that can snap lie within tol of it, so within
    // 2 * tol of its first box. An end that leaves that box hands the rest
    // of this segment to the scan of every later position.
    const f64 bx0 = min_num(sx, ex), bx1 = max_num(sx, ex);
    const f64 by0 = min_num(sy, ey), by1 = max_num(sy, ey);
    detail::SideAffine side{0.0, 0.0, 0.0, 0.0};
    bool usable = false;
    i32 n = 0;
    if (index.through_runs) {
      const f64 dx = ex - sx, dy = ey - sy, len = std::sqrt(dx * dx + dy * dy);
      const f64 ox = index.ox, oy = index.oy;
      side = detail::SideAffine{(dx * (oy - sy) - dy * (ox - sx)) / len, -dy / len, dx / len,
                                std::sqrt(2.0) * h + drift + 64.0 * kEps * index.big};
      usable = len > 0.0 && std::isfinite(len) && std::isfinite(side.f0) &&
               std::isfinite(side.gx) && std::isfinite(side.gy);
      n = index.near_runs(p, y, bx0, by0, bx1, by1, 2.0 * reach, side, usable);
    } else {
      n = index.near(bx0, by0, bx1, by1, 2.0 * reach);
    }
    bool walk = false;
    i32 last = 0;
    auto visit = [&](i32 k) {
      const i32 w = y(k);
      if (w < 1 || w == u || w == v) return;
      const i32 r = PLN_POINT_VS_SEG(sx, sy, ex, ey, p.x(w), p.y(w), tol);
      if (r == kInside) {
        if (!has_room(x.count(), capX, 1)) {
          status = 1;
          return;
        }
        x.insert_next(w);
        index.negate(y, w);
        ex = p.x(w);
        ey = p.y(w);
        if (!(ex >= bx0 - reach && ex <= bx1 + reach && ey >= by0 - reach && ey <= by1 + reach))
          walk = true;
        if (usable && !walk) {
          // The runs' candidates hold while the end stays near the first line.
          const f64 qx = ex - index.ox, qy = ey - index.oy;
          const f64 e =
              8.0 * kEps * (std::fabs(side.f0) + std::fabs(side.gx * qx) + std::fabs(side.gy * qy));
          if (!(std::fabs(side.f0 + side.gx * qx + side.gy * qy) + e <= drift)) walk = true;
        }
      } else if (r == kAtStart) {
        x.here() = w;
      } else if (r == kAtEnd) {
        x.next() = w;
      }
    };
    for (i32 c = 1; c <= n && status == 0 && !walk; ++c) {
      last = index.cand(c);
      visit(last);
    }
    // Once the segment's end has left the first box or drifted off its
    // line, the points after the last candidate are visited one by one, as
    // the plain scan does.
    for (i32 k = last + 1; walk && k <= countY && status == 0; ++k) visit(k);
  }
  x.flush();
  for (i32 k = 1; k <= countY; ++k) y(k) = std::abs(y(k));
}

void OVL_SNAP_TO_EDGES(const f64* PT, i32 LD, i32 IX, i32 IY, i32* A, i32& countA, i32 capA, i32* B,
                       i32& countB, i32 capB, f64 tol, i32& status) {
  status = 0;
  i32 s = 0;
  OVL_SNAP_LIST(PT, LD, IX, IY, A, countA, capA, tol, s, B, countB);
  if (s != 0) {
    status = 1;
    return;
  }
  OVL_SNAP_LIST(PT, LD, IX, IY, B, countB, capB, tol, s, A, countA);
  if (s != 0) status = 2;
}

void OVL_NODE_TABLE_INSERT(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32& N, i32 NMAX, f64 x, f64 y,
                           i32* A, i32 posA, i32& countA, i32 capA, i32* B, i32 posB, i32& countB,
                           i32 capB, i32& status, i32 code, f64 tol) {
  status = 0;
  const Vec<i32> a(A, capA), b(B, capB);
  switch (code) {
    case 10: {
      if (!has_room(countA, capA, 1)) {
        status = 1;
        return;
      }
      if (!has_room(countB, capB, 1)) {
        status = 2;
        return;
      }
      const i32 n_before = N;
      i32 q = 0;
      // The search stores no height (row 0); the height is set below.
      PTB_FIND_OR_ADD(PT, LD, IX, IY, 0, N, NMAX, x, y, 0.0, tol, q);
      if (q < 0) {
        status = 3;
        return;
      }
      if (IZ >= 1) {
        const PointView<f64> p(PT, LD, IX, IY, IZ, NMAX);
        const i32 b1 = b(posB), b2 = b(posB + 1);
        const f64 z = PLN_INTERP_Z(p.x(b1), p.y(b1), p.z(b1), p.x(b2), p.y(b2), p.z(b2), x, y);
        // A height made from a missing one is never written over a real
        // height; a new point without one gets the no-value marker.
        if (z != kNoValue || q > n_before) p.z(q) = z;
      }
      insert_after(A, countA, capA, posA, q);
      insert_after(B, countB, capB, posB, q);
      return;
    }
    case 1:
    case 2:
      if (!has_room(countB, capB, 1)) {
        status = 2;
        return;
      }
      insert_after(B, countB, capB, posB, code == 1 ? a(posA) : a(posA + 1));
      return;
    case 3:
    case 4:
      if (!has_room(countA, capA, 1)) {
        status = 1;
        return;
      }
      insert_after(A, countA, capA, posA, code == 3 ? b(posB) : b(posB + 1));
      return;
    case 0:
    case 13:
    case 14:
    case 23:
    case 24:
      return;
    default:
      status = -1;
      return;
  }
}

void OVL_NODE_WITH_TABLE(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32& N, i32 NMAX, i32* A,
                         i32& countA, i32 capA, i32* B, i32& countB, i32 capB, i32& status,
                         f64 tol) {
  OVL_SNAP_TO_EDGES(PT, LD, IX, IY, A, countA, capA, B, countB, capB, tol, status);
  if (status != 0) return;
  status = 0;
  const PointView<const f64> p(PT, LD, IX, IY, 0, NMAX);
  const Vec<const i32> a(A, capA), b(B, capB);
  for (i32 e = 1; e < countA; ++e) {
    i32 a1 = a(e), a2 = a(e + 1);
    if (a1 < 1 || a2 < 1 || a1 == a2) continue;
    // Kept for this position; an insertion only shortens the segment.
    f64 k1 = 0.0, q1 = 0.0;
    PLN_LINE_KB(p.x(a1), p.y(a1), p.x(a2), p.y(a2), k1, q1);
    for (i32 j = 1; j < countB; ++j) {
      const i32 b1 = b(j), b2 = b(j + 1);
      if (b1 < 1 || b2 < 1 || b1 == b2 || b1 == a1 || b1 == a2 || b2 == a1 || b2 == a2) continue;
      f64 k2 = 0.0, q2 = 0.0;
      PLN_LINE_KB(p.x(b1), p.y(b1), p.x(b2), p.y(b2), k2, q2);
      i32 code = 0, npieces = 0;
      f64 x = 0.0, y = 0.0;
      i32 pieces[8] = {};
      OVL_SEG_RELATION(p.x(a1), p.y(a1), p.x(a2), p.y(a2), k1, q1, p.x(b1), p.y(b1), p.x(b2),
                       p.y(b2), k2, q2, tol, code, x, y, npieces, pieces);
      if (code > 0) {
        OVL_NODE_TABLE_INSERT(PT, LD, IX, IY, IZ, N, NMAX, x, y, A, e, countA, capA, B, j, countB,
                              capB, status, code, tol);
      } else if (code < 0) {
        OVL_NODE_LIST_OVERLAP(A, e, countA, capA, B, j, countB, capB, status, code);
      }
      if (status != 0) return;
      a1 = a(e);
      a2 = a(e + 1);
    }
  }
}

}  // namespace tarvik
