// Convex hull of a point set as an open clockwise ring of point numbers, by
// gift wrapping along four monotone chains between the extreme points:
// leftmost -> highest -> rightmost -> lowest -> leftmost (x right, y up).
#include "tin/construct/hull4.hpp"

#include <cmath>
#include <cstdint>

#include "base/scratch.hpp"
#include "tin/construct/ring_dents.hpp"
#include "tin/construct/swap_test.hpp"

namespace tarvik {

namespace {

// A run in x at most this long counts as a near-vertical step (single
// precision).
constexpr f64 kRunMin = f32(1e-6f);
// How far outside the edge to a near-vertical point a corner chosen by
// slope must lie before the last chain keeps it (single precision, the
// tolerance within which the TINs' hull modes cut a ring edge at a point).
constexpr f64 kFarOutside = f32(0.00001f);
// Start values of the running extremes (exact).
constexpr f64 kStartMin = 1e9;
constexpr f64 kStartMax = -1e9;

// The slope bound renewed towards the target q from the current point p of
// chain c, when the run from p to q is long enough; else v keeps its value.
void renew_bound(i32 c, f64 xp, f64 yp, f64 xq, f64 yq, f64& v) {
  switch (c) {
    case 1:
      if (xq - xp > kRunMin) v = (yq - yp) / (xq - xp);
      break;
    case 2:
      if (xq - xp > kRunMin) v = (yp - yq) / (xq - xp);
      break;
    case 3:
      if (xp - xq > kRunMin) v = (yp - yq) / (xp - xq);
      break;
    default:
      if (xp - xq > kRunMin) v = (yq - yp) / (xp - xq);
      break;
  }
}

// Point j has finite coordinates (a point with an infinite or undefined x or
// y is no part of any hull).
inline bool finite_point(const Mat<const f64>& pt, i32 IX, i32 IY, i32 j) {
  return std::isfinite(pt(IX, j)) && std::isfinite(pt(IY, j));
}

// A tie's height bounds the near-vertical rule of chains 1 to 3 for the
// rest of the scan, also where a later point with a strictly better slope
// becomes the choice b. A point h straight above or below the current point
// p that the bound held back is then passed for good when it lies strictly
// outside the edge from p to b (area2_anticlockwise: a point a denormal
// step beside p has no exact sign, and was passed) and the next scan's
// window, from b, no longer holds it: the ring would leave it outside. In that case h is
// taken in place of b (the nearest such point is kept); elsewhere the
// choice stays.
bool passed_by(const Mat<const f64>& pt, i32 IX, i32 IY, i32 c, i32 p, i32 b, i32 h) {
  const f64 xb = pt(IX, b), yb = pt(IY, b), xh = pt(IX, h), yh = pt(IY, h);
  const bool gone = c == 1 ? yh <= yb : c == 2 ? xh <= xb : yh >= yb;
  return gone && detail::area2_anticlockwise(pt(IX, p), pt(IY, p), xb, yb, xh, yh);
}

// In chain 4 a near-vertical point j (run within d) becomes the choice in
// place of an earlier choice b by slope, also where j lies above the current
// point p and an earlier chain has put it on the ring r(1..NR) already: the
// edge from p to j then turns back up a column the ring came down, and
// taking that fold out again also takes out b, a hull corner, leaving it
// outside. Where j is on the ring already and b lies strictly outside the
// edge from p to j (area2_anticlockwise) and farther than kFarOutside from
// its line, b stays the choice. A corner nearer the edge is cut into it by
// the TINs built on the ring, so nothing is lost there and the rule stays as it is.
bool turns_back(const Mat<const f64>& pt, i32 IX, i32 IY, const Vec<i32>& r, i32 NR, i32 p, i32 j,
                i32 b) {
  const f64 xp = pt(IX, p), yp = pt(IY, p);
  if (!detail::area2_anticlockwise(xp, yp, pt(IX, j), pt(IY, j), pt(IX, b), pt(IY, b)))
    return false;
  // Distance of b from the line p-j, relative to p (national-grid frames
  // answer as at the origin).
  const f64 dxj = pt(IX, j) - xp, dyj = pt(IY, j) - yp;
  const f64 dxb = pt(IX, b) - xp, dyb = pt(IY, b) - yp;
  if (!(dxj * dyb - dyj * dxb > kFarOutside * std::hypot(dxj, dyj))) return false;
  for (i32 i = 1; i <= NR; ++i)
    if (r(i) == j) return true;
  return false;
}

// One chain from the point p0 towards the target q (chain 1 to 4: to the
// highest, rightmost, lowest and leftmost point). v is the slope bound that
// carries over from chain to chain. The ring r holds cap entries; full is set
// where the chain had a point to append and no room left for it.
template <class Mark>
void hull_chain(const Mat<const f64>& pt, i32 IX, i32 IY, i32 N, i32 c, i32 p0, i32 q,
                const Vec<i32>& r, i64 cap, i32& NR, const Vec<Mark>& m, f64& v, bool& full) {
  for (i32 j = 1; j <= N; ++j) m(j) = finite_point(pt, IX, IY, j) ? 0 : 1;
  m(p0) = 1;
  m(q) = 1;
  if (NR >= cap) {
    full = true;
    return;
  }
  r(++NR) = p0;
  const f64 xq = pt(IX, q), yq = pt(IY, q);
  i32 p = p0;
  renew_bound(c, pt(IX, p), pt(IY, p), xq, yq, v);
  for (i32 step = 1; step <= N; ++step) {
    const f64 xp = pt(IX, p), yp = pt(IY, p);
    f64 bx = xq, by = yq;  // tie record
    i32 best = 0;
    // Chains 1 to 3: the nearest near-vertical point that the height of a
    // tie held back in this scan (see passed_by below).
    i32 held = 0;
    // Chain 4: a point on the line at the bound v was chosen; a later point
    // on that line does not replace it, one strictly beyond the line does.
    bool tied = false;
    // Chain 4: the choice by slope that a near-vertical point replaced (see
    // below), and whether the choice now is such a point.
    i32 sloped = 0;
    bool steep = false;
    for (i32 j = 1; j <= N; ++j) {
      if (m(j) != 0) continue;
      const f64 xj = pt(IX, j), yj = pt(IY, j);
      bool inside = false;
      f64 run = 0.0;
      switch (c) {
        case 1:
          inside = xj < xq && yj > yp;
          run = xj - xp;
          break;
        case 2:
          inside = xj > xp && yj > yq;
          run = xj - xp;
          break;
        case 3:
          inside = xj > xq && yj < yp;
          run = xp - xj;
          break;
        default:
          inside = xj < xp && yj < yq;
          run = xp - xj;
          break;
      }
      if (!inside) {
        m(j) = 1;  // out of this chain's reach for good
        continue;
      }
      bool take_now = false;
      if (run <= kRunMin) {
        // Near-vertical step, or a point behind the current one.
        switch (c) {
          case 1:
            take_now = yj <= by;
            if (!take_now && (held == 0 || yj < pt(IY, held))) held = j;
            break;
          case 2:
            take_now = yj >= by;
            if (!take_now && (held == 0 || yj > pt(IY, held))) held = j;
            break;
          case 3:
            take_now = yj >= by;
            if (!take_now && (held == 0 || yj > pt(IY, held))) held = j;
            break;
          default:
            if (!tied && yj <= by) {
              if (!steep) sloped = best;
              best = j;
              by = yj;
              steep = true;
            }
            break;
        }
      } else {
        f64 s = 0.0;
        bool better = false;
        switch (c) {
          case 1:
            s = (yj - yp) / run;
            better = s > v;
            break;
          case 2:
            s = (yp - yj) / run;
            better = s < v;
            break;
          case 3:
            s = (yp - yj) / run;
            better = s > v;
            break;
          default:
            s = (yj - yp) / run;
            better = s < v;
            break;
        }
        if (better) {
          best = j;
          v = s;
          tied = false;
          steep = false;
        } else if (s == v) {
          // On the line towards the bound: the nearest first (chains 1 to 3),
          // the first in table order (chain 4). Chain 4 does not stop its
          // scan there: a later point below that line is a hull corner the
          // edge to the tying point would pass (integer data with many
          // points on one line), and it still wins.
          switch (c) {
            case 1:
            case 2:
              if (xj <= bx) {
                best = j;
                bx = xj;
                by = yj;
              }
              break;
            case 3:
              if (xj >= bx) {
                best = j;
                bx = xj;
                by = yj;
              }
              break;
            default:
              if (!tied && xj >= xq) {
                best = j;
                tied = true;
                steep = false;
              }
              break;
          }
        }
      }
      if (take_now) {
        best = j;
        break;
      }
    }
    if (held != 0 && best != 0 && passed_by(pt, IX, IY, c, p, best, held)) best = held;
    if (steep && sloped != 0 && turns_back(pt, IX, IY, r, NR, p, best, sloped)) best = sloped;
    if (best != 0 && NR >= cap) full = true;
    if (best == 0 || NR >= cap) return;
    m(best) = 1;
    r(++NR) = best;
    p = best;
    renew_bound(c, pt(IX, p), pt(IY, p), xq, yq, v);
  }
}

// The ring's corner (a, b, c) turns anticlockwise: b lies inside the line
// from a to c, a dent of a ring that runs clockwise. Decided by the exact
// sign; where that cannot be had (coordinates of the size of denormals or
// beyond 2^400) only a rounded form above zero beyond its rounding counts.
bool dent(const Mat<const f64>& pt, i32 IX, i32 IY, i32 a, i32 b, i32 c) {
  return detail::area2_anticlockwise(pt(IX, a), pt(IY, a), pt(IX, b), pt(IY, b), pt(IX, c),
                                     pt(IY, c));
}

// Takes out the ring's dents. A chain's near-vertical rule takes a point
// whose run is within d at once, also where the hull goes on far from it
// (a point a denormal step right of the highest one, below it): the ring
// then turns inwards there, encloses less than the hull and may leave
// points outside. Every vertex at an anticlockwise corner goes (the corners
// beside it are looked at again), so the ring keeps its vertices where it
// has no dent. The vertices kept stay in ring order; a corner of three
// points on one line stays.
void drop_dents(const Mat<const f64>& pt, i32 IX, i32 IY, const Vec<i32>& r, i32& NR) {
  if (NR < 3) return;
  bool any = false;
  for (i32 i = 1; i <= NR && !any; ++i)
    any = dent(pt, IX, IY, r(i == 1 ? NR : i - 1), r(i), r(i == NR ? 1 : i + 1));
  if (!any) return;
  detail::drop_ring_dents(
      r, NR, [&](i32 a, i32 b, i32 c) { return dent(pt, IX, IY, a, b, c); }, [](i32) {});
}

// A finite coordinate other than 0 below 2^-400 or beyond 2^400 in size: a
// triple holding it has no sign from area2_exact_sign.
bool beyond_exact_range(f64 v) {
  const f64 m = std::fabs(v);
  return m != 0.0 && (m < 0x1p-400 || (m > 0x1p400 && std::isfinite(m)));
}

// The dents that dent() cannot see. Where a vertex of the ring r(1..NR),
// its dents taken out, has a coordinate of the size of denormals (or
// beyond 2^400), dent() decides by a rounded form and passes over a corner
// that turns inwards by less than its rounding. A chain's near-vertical
// rule can then leave the ring cut short: at the origin, a point a denormal
// step beside the highest one is taken at once on the way down, the chain
// goes on from it to a point whose neighbour on the ring lies one rounding
// step to its right, and once the point below the top goes as a dent, the
// corner at that point turns inwards by that step only, while the ring
// cuts off the triangle between the top and the hull's next corner. There
// the corners that turn inwards by the exact sign of any size
// (area2_sign_any_size) are taken out of a copy of the ring, and the copy
// replaces the ring where it encloses more by more than kFarOutside times
// its perimeter; a ring that differs by less (a vertex a denormal step
// inside the hull's side) stays as it is, as it does without scratch.
void drop_hidden_dents(const Mat<const f64>& pt, i32 IX, i32 IY, const Vec<i32>& r, i32& NR) {
  if (NR < 3) return;
  bool beyond = false;
  for (i32 i = 1; i <= NR && !beyond; ++i)
    beyond = beyond_exact_range(pt(IX, r(i))) || beyond_exact_range(pt(IY, r(i)));
  if (!beyond) return;
  Scratch<i32> copy_store(NR);
  if (!copy_store.ok()) return;
  const Vec<i32> w = copy_store.vec();
  for (i32 i = 1; i <= NR; ++i) w(i) = r(i);
  i32 nw = NR;
  detail::drop_ring_dents(
      w, nw,
      [&](i32 a, i32 b, i32 c) {
        return detail::area2_sign_any_size(pt(IX, a), pt(IY, a), pt(IX, b), pt(IY, b), pt(IX, c),
                                           pt(IY, c)) == 1;
      },
      [](i32) {});
  if (nw == NR || nw < 3) return;
  f64 ar = 0.0, pr = 0.0, aw = 0.0, pw = 0.0;
  detail::ring_measures(pt, IX, IY, &r(1), NR, r(1), ar, pr);
  detail::ring_measures(pt, IX, IY, &w(1), nw, r(1), aw, pw);
  if (!((ar - aw) / 2.0 > kFarOutside * pw)) return;
  for (i32 i = 1; i <= nw; ++i) r(i) = w(i);
  NR = nw;
}

// The four chains into r (room for cap entries) and the dents taken out; the
// extreme points are il, it, ir, ib. full: a chain was stopped for want of
// room.
template <class Mark>
void chains_ring(const Mat<const f64>& pt, i32 IX, i32 IY, i32 N, const i32 (&from)[4],
                 const Vec<i32>& r, i64 cap, i32& NR, const Vec<Mark>& m, bool& full) {
  NR = 0;
  full = false;
  f64 v = 0.0;
  for (i32 c = 1; c <= 4; ++c) {
    const i32 to = from[c % 4];
    if (from[c - 1] == to) continue;
    hull_chain(pt, IX, IY, N, c, from[c - 1], to, r, cap, NR, m, v, full);
  }
  drop_dents(pt, IX, IY, r, NR);
  drop_hidden_dents(pt, IX, IY, r, NR);
}

// Point j strictly outside the edge a-b of the ring (exact sign; where none
// can be had, the rounded form relative to a above zero).
bool outside_edge(const Mat<const f64>& pt, i32 IX, i32 IY, i32 j, i32 a, i32 b) {
  const f64 xa = pt(IX, a), ya = pt(IY, a), xb = pt(IX, b), yb = pt(IY, b);
  const f64 xj = pt(IX, j), yj = pt(IY, j);
  // Where the exact sign can be had, the rounded determinant settles it when
  // it exceeds its error bound ((3 + 16 u) u of the products' sizes).
  bool ranged = true;
  const f64 v[6] = {xa, ya, xb, yb, xj, yj};
  for (const f64 c : v) {
    const f64 s = std::fabs(c);
    ranged = ranged && s <= 0x1p400 && (s == 0.0 || s >= 0x1p-400);
  }
  if (ranged) {
    const f64 lf = (xa - xj) * (yb - yj), rt = (ya - yj) * (xb - xj);
    const f64 det = lf - rt;
    const f64 bound = (3.0 + 16.0 * 0x1p-53) * 0x1p-53 * (std::fabs(lf) + std::fabs(rt));
    if (det > bound) return true;
    if (-det > bound) return false;
  }
  const i32 e = detail::area2_exact_sign(xa, ya, xb, yb, xj, yj);
  return e == 1 || (e == 2 && (xb - xa) * (yj - ya) - (yb - ya) * (xj - xa) > 0.0);
}

// Some point lies outside the ring r(1..NR), strictly outside one of its
// edges, and farther than kFarOutside from every edge: the ring has left out
// a corner of the hull. With one vertex, a point farther than kFarOutside
// from it counts. A vertex of the ring lies on its own edge and is passed
// over; for the other points the edges' sides come first (cheap), the
// distances only for a point outside one of them.
bool leaves_point_out(const Mat<const f64>& pt, i32 IX, i32 IY, i32 N, const Vec<i32>& r, i32 NR) {
  Scratch<std::uint8_t> room(N);
  const bool skip = room.ok();
  const Vec<std::uint8_t> on = room.vec();
  if (skip) {
    for (i32 j = 1; j <= N; ++j) on(j) = 0;
    for (i32 i = 1; i <= NR; ++i) on(r(i)) = 1;
  }
  for (i32 j = 1; j <= N; ++j) {
    if (!finite_point(pt, IX, IY, j) || (skip && on(j) != 0)) continue;
    if (NR == 1) {
      if (detail::segment_distance(pt, IX, IY, j, r(1), r(1)) > kFarOutside) return true;
      continue;
    }
    bool outside = false;
    for (i32 i = 1; i <= NR && !outside; ++i) {
      outside = outside_edge(pt, IX, IY, j, r(i), r(i == NR ? 1 : i + 1));
    }
    if (!outside) continue;
    bool near = false;
    for (i32 i = 1; i <= NR && !near; ++i) {
      near = detail::segment_distance(pt, IX, IY, j, r(i), r(i == NR ? 1 : i + 1)) <= kFarOutside;
    }
    if (!near) return true;
  }
  return false;
}

template <class Mark>
void hull_ring(const f64* PT, i32 LD, i32 IX, i32 IY, i32 N, i32* R, i32& NR, Mark* M) {
  NR = 0;
  if (N < 3) return;
  i32 il = 0, ib = 0, ir = 0, it = 0;
  f64 xmin = 0.0, ymin = 0.0, xmax = 0.0, ymax = 0.0;
  TIN_EXTREME_POINTS(PT, LD, 1, N, IX, IY, il, xmin, ib, ymin, ir, xmax, it, ymax);
  // Coordinates beyond the start values (or no point with finite ones) give
  // no extreme point.
  if (il == 0 || ib == 0 || ir == 0 || it == 0) return;
  const Mat<const f64> pt(PT, LD, N);
  const Vec<i32> r(R, N);
  const Vec<Mark> m(M, N);
  const i32 from[4] = {il, it, ir, ib};
  bool full = false;
  chains_ring(pt, IX, IY, N, from, r, N, NR, m, full);
  // A chain may take a point that an earlier chain took already (a
  // near-vertical step into a cluster of near-duplicates), and then the N
  // places of the ring can fill up before the last chain has reached its
  // target: the corners still to come are left out. Where that leaves a
  // point outside the ring beyond kFarOutside, the chains are run again into
  // a ring with room for every step they can take (each chain takes a point
  // once), and that ring, its dents taken out, is kept where it fits. (The
  // marks are then those of the second run.)
  if (!full || !leaves_point_out(pt, IX, IY, N, r, NR)) return;
  Scratch<i32> room(4 * static_cast<i64>(N));
  if (!room.ok()) return;
  const Vec<i32> w = room.vec();
  i32 nw = 0;
  chains_ring(pt, IX, IY, N, from, w, w.size(), nw, m, full);
  if (nw > N) {
    // No room in R for it: the ring (and the marks) as first built.
    chains_ring(pt, IX, IY, N, from, r, N, NR, m, full);
    return;
  }
  for (i32 i = 1; i <= nw; ++i) r(i) = w(i);
  NR = nw;
}

}  // namespace

void TIN_CONVEX_HULL_RING(const f64* PT, i32 LD, i32 IX, i32 IY, i32 N, i32* R, i32& NR, i8* M) {
  hull_ring(PT, LD, IX, IY, N, R, NR, M);
}

void TIN_CONVEX_HULL_RING_B(const f64* PT, i32 LD, i32 IX, i32 IY, i32 N, i32* R, i32& NR, i32* M) {
  hull_ring(PT, LD, IX, IY, N, R, NR, M);
}

void TIN_EXTREME_POINTS(const f64* PT, i32 LD, i32 k, i32 N, i32 IX, i32 IY, i32& iL, f64& xmin,
                        i32& iB, f64& ymin, i32& iR, f64& xmax, i32& iT, f64& ymax) {
  iL = iB = iR = iT = 0;
  xmin = ymin = kStartMin;
  xmax = ymax = kStartMax;
  if (N < k) return;
  const Mat<const f64> pt(PT, LD, N);
  for (i32 j = k; j <= N; ++j) {
    const f64 x = pt(IX, j), y = pt(IY, j);
    if (!std::isfinite(x) || !std::isfinite(y)) continue;
    if (x < xmin) {
      xmin = x;
      iL = j;
    }
    if (y < ymin) {
      ymin = y;
      iB = j;
    }
    if (x > xmax) {
      xmax = x;
      iR = j;
    }
    if (y > ymax) {
      ymax = y;
      iT = j;
    }
  }
}

}  // namespace tarvik
