// The zero line of a difference surface.
#include "compare/volumes/zero_line.hpp"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>

#include "base/grid_index.hpp"
#include "base/scratch.hpp"
#include "planar/planar.hpp"
#include "tin/tin.hpp"

namespace tarvik {

namespace {

// Height difference below which an edge's crossing is its midpoint (as the
// crossing point itself is placed).
const f64 kSameDiff = f32(0.001f);
// Extra registration room of the grids of segment ends.
constexpr i64 kGridRoom = 16;

bool is_zero(f64 d, f64 level, f64 ztol) { return PLN_EQ_TOL(d, level, ztol) == 1; }

// 0 zero, 1 above the level, 2 below.
i32 value_class(f64 d, f64 level, f64 ztol) {
  if (is_zero(d, level, ztol)) return 0;
  return d > level ? 1 : 2;
}

// Turns triangle t so that corner 1 carries its largest D (links with it).
void rotate_highest(i32* T, i32* NB, i32 t, const f64* PT, i32 LD, i32 ID) {
  Mat<i32> tt(T, 3, kUnknownCount);
  Mat<i32> nb(NB, 3, kUnknownCount);
  const Mat<const f64> p(PT, LD, kUnknownCount);
  const f64 d1 = p(ID, std::abs(tt(1, t))), d2 = p(ID, std::abs(tt(2, t))),
            d3 = p(ID, std::abs(tt(3, t)));
  if (d1 >= d2 && d1 >= d3) return;
  // (2, 3, 1) when corner 2 is highest, else (3, 1, 2).
  const i32 s = (d1 <= d2 && d2 >= d3) ? 2 : 3;
  const i32 a[3] = {tt(1, t), tt(2, t), tt(3, t)}, b[3] = {nb(1, t), nb(2, t), nb(3, t)};
  for (i32 k = 0; k < 3; ++k) {
    tt(k + 1, t) = a[(k + s - 1) % 3];
    nb(k + 1, t) = b[(k + s - 1) % 3];
  }
}

// The height of row IZ where the line D = level crosses the edge from
// corner a to corner b, placed as PLN_INTERP_POINT(a, b) places the point;
// the no-value height when an end has none.
f64 crossing_height(const f64* PT, i32 LD, i32 ID, i32 IZ, i32 a, i32 b, f64 level) {
  if (IZ < 1) return kNoValue;
  const Mat<const f64> p(PT, LD, kUnknownCount);
  const f64 z1 = p(IZ, a), z2 = p(IZ, b), d1 = p(ID, a), d2 = p(ID, b);
  if (z1 < kNoValue + 9.0 || z2 < kNoValue + 9.0) return kNoValue;
  if (PLN_EQ_TOL(d1, d2, kSameDiff) == 1) return (z1 + z2) * 0.5;
  const f64 t = (level - d2) / (d1 - d2);
  return z2 + (z1 - z2) * t;
}

// Appends point (x, y) with D = value (and row IZ = zval) to the table.
i32 append_point(f64* PT, i32 LD, i32 IX, i32 IY, i32 ID, i32& N, f64 x, f64 y, f64 value, i32 IZ,
                 f64 zval) {
  Mat<f64> p(PT, LD, kUnknownCount);
  ++N;
  p(IX, N) = x, p(IY, N) = y, p(ID, N) = value;
  if (IZ >= 1) p(IZ, N) = zval;
  return N;
}

// The first segment entry (row `which` of the pair list) equal to (x, y)
// per axis within tol, scanning the segments in order; 0 when none.
i32 scan_ends(const f64* PT, i32 LD, i32 IX, i32 IY, const i32* pairs, i32 npairs, i32 which, f64 x,
              f64 y, f64 tol) {
  const PointView<const f64> p(PT, LD, IX, IY);
  const Mat<const i32> pr(pairs, 2, npairs);
  for (i32 k = 1; k <= npairs; ++k) {
    const i32 e = pr(which, k);
    if (PLN_SAME_POINT(p.x(e), p.y(e), x, y, tol, tol) == 1) return e;
  }
  return 0;
}

void zero_point(f64* PT, i32 LD, i32 IX, i32 IY, i32 ID, i32& N, i32 NMAX, f64 x, f64 y, f64 value,
                const i32* pairs, i32 npairs, i32 which, i32& number, f64 tol, i32& status, i32 IZ,
                f64 zval) {
  status = 0;
  if (N >= NMAX) {
    status = 1;
    return;
  }
  number = scan_ends(PT, LD, IX, IY, pairs, npairs, which, x, y, tol);
  if (number == 0) number = append_point(PT, LD, IX, IY, ID, N, x, y, value, IZ, zval);
}

// The segment ends of the pair list filed by position in a sparse grid, one
// grid per row of the list: the first segment whose end equals a point is
// the scan's answer. Unusable (every lookup scanned) when the grid cannot
// be had or an end could not be filed.
class EndIndex {
 public:
  void build(const f64* PT, i32 LD, i32 IX, i32 IY, i32 N, i32 NT, i32 cap, f64 tol) {
    ok_ = false;
    pt_ = PT, ld_ = LD, ix_ = IX, iy_ = IY;
    if (N < 1 || cap < 1 || !(tol >= 0.0) || !std::isfinite(tol)) return;
    const PointView<const f64> p(PT, LD, IX, IY);
    f64 x0 = p.x(1), x1 = x0, y0 = p.y(1), y1 = y0;
    for (i32 i = 1; i <= N; ++i) {
      if (!std::isfinite(p.x(i)) || !std::isfinite(p.y(i))) return;
      x0 = std::fmin(x0, p.x(i)), x1 = std::fmax(x1, p.x(i));
      y0 = std::fmin(y0, p.y(i)), y1 = std::fmax(y1, p.y(i));
    }
    f64 cell = ((x1 - x0) + (y1 - y0)) / (2.0 * std::sqrt(static_cast<f64>(NT > 0 ? NT : 1)));
    cell = std::fmax(cell, 4.0 * tol);
    if (!(cell > 0.0) || !std::isfinite(cell)) cell = 1.0;
    // Each triangle gives at most one crossing segment and each edge at most
    // one zero edge: the list cannot outgrow 3 NT (nor its capacity).
    const i64 room = std::min<i64>(cap, 3 * static_cast<i64>(NT > 0 ? NT : 1)) + kGridRoom;
    ok_ = grid_[0].init(x0, y0, x1, y1, cell, room, room, kGridRoom) &&
          grid_[1].init(x0, y0, x1, y1, cell, room, room, kGridRoom);
  }
  bool ok() const { return ok_; }
  // Files the ends of segment k.
  void add(const i32* pairs, i32 k) {
    if (!ok_) return;
    const PointView<const f64> p(pt_, ld_, ix_, iy_);
    const Mat<const i32> pr(pairs, 2, k);
    for (i32 w = 0; w < 2 && ok_; ++w) {
      const i32 e = pr(w + 1, k);
      ok_ = grid_[w].insert(k, p.x(e), p.y(e), p.x(e), p.y(e));
    }
  }
  // The first segment entry of row `which` equal to (x, y); 0 when none.
  i32 find(const i32* pairs, i32 npairs, i32 which, f64 x, f64 y, f64 tol) const {
    const PointView<const f64> p(pt_, ld_, ix_, iy_);
    const Mat<const i32> pr(pairs, 2, npairs);
    i32 best = 0;
    grid_[which - 1].query(x - tol, y - tol, x + tol, y + tol, [&](i32 k) {
      if (k > npairs || (best != 0 && k >= best)) return;
      const i32 e = pr(which, k);
      if (PLN_SAME_POINT(p.x(e), p.y(e), x, y, tol, tol) == 1) best = k;
    });
    return best == 0 ? 0 : pr(which, best);
  }

 private:
  const f64* pt_ = nullptr;
  i32 ld_ = 0, ix_ = 0, iy_ = 0;
  SparseGrid grid_[2];
  bool ok_ = false;
};

// The state of one zero-line build.
struct Trace {
  f64* PT;
  i32 LD, IX, IY, ID;
  f64 level, ztol;
  i32& N;
  i32 NMAX;
  const i32* T;
  const i32* NB;
  f64 tol;
  i32* pairs;
  i32& npairs;
  i32 cap;
  i32 IZ;
  EndIndex* index;  // null: plain scans

  // A crossing point found or appended: its number, or 0 with the table full.
  i32 point(f64 x, f64 y, i32 which, f64 zval) {
    if (N >= NMAX) return 0;
    i32 number = 0;
    if (index != nullptr && index->ok()) {
      number = index->find(pairs, npairs, which, x, y, tol);
      if (number == 0) number = append_point(PT, LD, IX, IY, ID, N, x, y, level, IZ, zval);
      return number;
    }
    i32 st = 0;
    zero_point(PT, LD, IX, IY, ID, N, NMAX, x, y, level, pairs, npairs, which, number, tol, st, IZ,
               zval);
    return number;
  }
  // The crossing of edge a-b (PLN_INTERP_POINT on (x, y, D) of a and b).
  i32 crossing(i32 a, i32 b, i32 which) {
    const PointView<const f64> p(PT, LD, IX, IY);
    const Mat<const f64> m(PT, LD, kUnknownCount);
    f64 x = 0.0, y = 0.0;
    PLN_INTERP_POINT(p.x(a), p.y(a), m(ID, a), p.x(b), p.y(b), m(ID, b), x, y, level);
    return point(x, y, which, crossing_height(PT, LD, ID, IZ, a, b, level));
  }
  bool append(i32 a, i32 b) {
    if (npairs >= cap) return false;
    Mat<i32> pr(pairs, 2, cap);
    ++npairs;
    pr(1, npairs) = a, pr(2, npairs) = b;
    if (index != nullptr) index->add(pairs, npairs);
    return true;
  }
  i32 edge_pair(i32 t, i32 k) {
    i32 st = 0;
    const i32 before = npairs;
    SJ_ZERO_EDGE_PAIR(PT, LD, ID, T, NB, t, k, level, ztol, pairs, npairs, cap, st);
    if (index != nullptr && npairs > before) index->add(pairs, npairs);
    return st;
  }

  // The segments of triangle t (corner 1 carrying its largest D): 0, or 1
  // the table full, 2 the pair list full.
  i32 triangle(i32 t) {
    const Mat<const i32> tt(T, 3, kUnknownCount);
    const Mat<const f64> m(PT, LD, kUnknownCount);
    const i32 c1 = std::abs(tt(1, t)), c2 = std::abs(tt(2, t)), c3 = std::abs(tt(3, t));
    const f64 d1 = m(ID, c1), d2 = m(ID, c2), d3 = m(ID, c3);
    const bool z1 = is_zero(d1, level, ztol), z2 = is_zero(d2, level, ztol),
               z3 = is_zero(d3, level, ztol);
    if (z1) {
      if (z2 && z3) {
        for (i32 k = 1; k <= 3; ++k)
          if (edge_pair(t, k) != 0) return 2;
      } else if (z2) {
        if (edge_pair(t, 3) != 0) return 2;
      } else if (z3) {
        if (edge_pair(t, 2) != 0) return 2;
      }
      return 0;
    }
    const f64 dmin = std::fmin(d1, std::fmin(d2, d3)), dmax = std::fmax(d1, std::fmax(d2, d3));
    if (z2 && z3) return edge_pair(t, 1) != 0 ? 2 : 0;
    if (z3) {
      if (is_zero(dmin, level, ztol)) return 0;
      const i32 q = crossing(c1, c2, 1);
      if (q == 0) return 1;
      return append(c3, q) ? 0 : 2;
    }
    if (z2) {
      if (is_zero(dmin, level, ztol)) return 0;
      const i32 pp = crossing(c1, c3, 2);
      if (pp == 0) return 1;
      return append(pp, c2) ? 0 : 2;
    }
    if (dmin > level || dmax < level) return 0;
    i32 pp = 0, q = 0;
    if (d2 < level && d3 < level) {
      pp = crossing(c1, c3, 2);
      if (pp == 0) return 1;
      q = crossing(c1, c2, 1);
    } else if (d2 < level) {
      pp = crossing(c3, c2, 2);
      if (pp == 0) return 1;
      q = crossing(c1, c2, 1);
    } else {
      pp = crossing(c1, c3, 2);
      if (pp == 0) return 1;
      q = crossing(c2, c3, 1);
    }
    if (q == 0) return 1;
    return append(pp, q) ? 0 : 2;
  }
};

void build_zero_line(f64* PT, i32 LD, i32 IX, i32 IY, i32 ID, f64 level, f64 ztol, i32& N, i32 NMAX,
                     i32* T, i32* NB, i32 NT, f64 tol, i32* pairs, i32& npairs, i32 cap,
                     i32& status, i32 IZ, bool indexed) {
  status = 0;
  SJ_FLIP_ZERO_EDGES(PT, LD, IX, IY, ID, T, NB, NT, ztol);
  EndIndex index;
  if (indexed) index.build(PT, LD, IX, IY, N, NT, cap, tol);
  Trace tr{PT,
           LD,
           IX,
           IY,
           ID,
           level,
           ztol,
           N,
           NMAX,
           T,
           NB,
           tol,
           pairs,
           npairs,
           cap,
           IZ,
           indexed ? &index : nullptr};
  for (i32 t = 1; t <= NT; ++t) {
    status = tr.triangle(t);
    if (status != 0) return;
  }
}

}  // namespace

void SJ_MERGE_TARGET(const f64* PT, i32 LD, i32 IX, i32 IY, f64 px, f64 py, f64 qx, f64 qy,
                     const i32* pairs, i32 npairs, f64 tol, i32& number) {
  const PointView<const f64> p(PT, LD, IX, IY);
  const Mat<const i32> pr(pairs, 2, npairs);
  number = 0;
  for (i32 k = 1; k <= npairs; ++k) {
    const i32 a = pr(1, k);
    if (PLN_SAME_POINT(p.x(a), p.y(a), px, py, tol, tol) == 1) {
      number = -1;
      return;
    }
  }
  for (i32 k = 1; k <= npairs; ++k) {
    const i32 b = pr(2, k);
    if (PLN_SAME_POINT(p.x(b), p.y(b), qx, qy, tol, tol) == 1) {
      number = b;
      return;
    }
  }
}

void SJ_MARK_DEGENERATE_TRIANGLES(const f64* PT, i32 LD, i32 IX, i32 IY, i32* T, i32 NT, f64 tol,
                                  i32& npairs, i32* pairs, i32 cap, i32& status) {
  status = 0;
  npairs = 0;
  const PointView<const f64> p(PT, LD, IX, IY);
  Mat<i32> tt(T, 3, NT);
  Mat<i32> pr(pairs, 2, cap < 0 ? 0 : cap);
  const auto same = [&](i32 a, i32 b) {
    return PLN_SAME_POINT(p.x(a), p.y(a), p.x(b), p.y(b), tol, tol) == 1;
  };
  for (i32 t = 1; t <= NT; ++t) {
    if (tt(1, t) < 0) continue;
    const i32 c[4] = {0, tt(1, t), tt(2, t), tt(3, t)};
    const bool s12 = same(c[1], c[2]), s23 = same(c[2], c[3]), s31 = same(c[3], c[1]);
    const i32 nsame = (s12 ? 1 : 0) + (s23 ? 1 : 0) + (s31 ? 1 : 0);
    if (nsame == 0) continue;
    // (merged P, kept Q) and the points that go with P.
    i32 P = 0, Q = 0, need = 1;
    if (nsame >= 2) {
      P = c[2], Q = c[1], need = 2;
    } else if (s12) {
      P = c[2], Q = c[1];
    } else if (s23) {
      P = c[3], Q = c[2];
    } else {
      P = c[1], Q = c[3];
    }
    i32 s = 0;
    SJ_MERGE_TARGET(PT, LD, IX, IY, p.x(P), p.y(P), p.x(Q), p.y(Q), pairs, npairs, tol, s);
    if (s == 0) s = Q;
    if (s > 0) {
      if (npairs + need > cap) {
        status = 1;
        return;
      }
      pr(1, ++npairs) = P, pr(2, npairs) = s;
      if (need == 2) pr(1, ++npairs) = c[3], pr(2, npairs) = s;
    }
    tt(1, t) = -tt(1, t);
  }
}

void SJ_COLLAPSE_DEGENERATE_TRIANGLES(const f64* PT, i32 LD, i32 IX, i32 IY, i32 N, i32* T, i32* NB,
                                      i32& NT, i32* pairs, i32 cap, i32& status, f64 tol) {
  i32 npairs = 0;
  SJ_MARK_DEGENERATE_TRIANGLES(PT, LD, IX, IY, T, NT, tol, npairs, pairs, cap, status);
  if (status != 0 || npairs == 0) {
    // Triangles marked without a merge (their point was merged before) go
    // too; without any mark nothing changes.
    if (status != 0) return;
    bool marked = false;
    const Mat<const i32> tt(T, 3, NT);
    for (i32 t = 1; t <= NT && !marked; ++t) marked = tt(1, t) < 0;
    if (!marked) return;
  }
  TIN_DROP_DELETED(T, NT);
  if (npairs > 0) {
    // The survivor of every merged point: the first pair that names it.
    const Mat<const i32> pr(pairs, 2, npairs);
    Scratch<i32> map(static_cast<i64>(N) + 1);
    Mat<i32> tt(T, 3, NT);
    bool mapped = map.ok();
    for (i32 k = 1; mapped && k <= npairs; ++k) mapped = pr(1, k) >= 1 && pr(1, k) <= N;
    if (mapped) {
      for (i32 v = 0; v <= N; ++v) map[v] = 0;
      for (i32 k = npairs; k >= 1; --k) map[pr(1, k)] = pr(2, k);
    }
    for (i32 t = 1; t <= NT; ++t)
      for (i32 s = 1; s <= 3; ++s) {
        const i32 v = tt(s, t);
        if (mapped) {
          if (v >= 1 && v <= N && map[v] != 0) tt(s, t) = map[v];
          continue;
        }
        for (i32 k = 1; k <= npairs; ++k)
          if (pr(1, k) == v) {
            tt(s, t) = pr(2, k);
            break;
          }
      }
  }
  // The pair table's entries, two per pair (cap at most INT32_MAX / 2 keeps
  // them an i32; a larger one counts as that many).
  TIN_NEIGHBOURS_BY_VERTEX(T, NT, N, NB, pairs,
                           static_cast<i32>(2 * std::min<i64>(cap, INT32_MAX / 2)));
}

void SJ_ROTATE_TO_HIGHEST_VERTEX(i32* T, i32* NB, i32 NT, const f64* PT, i32 LD, i32 ID, f64& dmin,
                                 f64& dmax) {
  dmin = 1000000.0;
  dmax = -1000000.0;
  const Mat<const i32> tt(T, 3, NT);
  const Mat<const f64> p(PT, LD, kUnknownCount);
  for (i32 t = 1; t <= NT; ++t) {
    if (tt(1, t) < 0) continue;
    for (i32 k = 1; k <= 3; ++k) {
      const f64 d = p(ID, tt(k, t));
      if (d < dmin) dmin = d;
      if (d > dmax) dmax = d;
    }
    rotate_highest(T, NB, t, PT, LD, ID);
  }
}

void SJ_ZERO_EDGE_OF_TRIANGLE(const f64* PT, i32 LD, i32 ID, const i32* T, i32 t, i32& k1, i32& k2,
                              f64 ztol) {
  k1 = 0, k2 = 0;
  const Mat<const i32> tt(T, 3, kUnknownCount);
  const Mat<const f64> p(PT, LD, kUnknownCount);
  i32 z[3], n = 0;
  for (i32 k = 1; k <= 3; ++k)
    if (is_zero(p(ID, std::abs(tt(k, t))), 0.0, ztol)) z[n++] = k;
  if (n == 2) k1 = z[0], k2 = z[1];
}

void SJ_QUAD_IS_CONVEX(f64 x1, f64 y1, f64 x2, f64 y2, f64 x3, f64 y3, f64 x4, f64 y4, i32& flag) {
  f64 k1 = 0.0, b1 = 0.0, k2 = 0.0, b2 = 0.0, x = 0.0, y = 0.0;
  PLN_LINE_KB(x1, y1, x2, y2, k1, b1);
  PLN_LINE_KB(x3, y3, x4, y4, k2, b2);
  i32 code = 0;
  OVL_SEG_SEG(x1, y1, x2, y2, k1, b1, x3, y3, x4, y4, k2, b2, kFlipCrossTol, code, x, y);
  flag = code == 10 ? 1 : 0;
}

void SJ_FLIP_SHARED_EDGE(i32 t, i32 u, const f64* PT, i32 LD, i32 IX, i32 IY, i32* T, i32* NB,
                         i32& result, i32 ID) {
  result = -1;
  i32 i = 0, j = 0;
  TIN_WHICH_NEIGHBOUR(t, u, NB, i);  // slot of u whose edge t shares
  TIN_WHICH_NEIGHBOUR(u, t, NB, j);  // slot of t whose edge u shares
  if (i == 0 || j == 0) return;
  result = 0;
  Mat<i32> tt(T, 3, kUnknownCount);
  Mat<i32> nb(NB, 3, kUnknownCount);
  const PointView<const f64> p(PT, LD, IX, IY);
  // t = (a, pp, q) from slot j, u = (b, q, pp) from slot i, both clockwise.
  const i32 j2 = j % 3 + 1, j3 = j2 % 3 + 1, i2 = i % 3 + 1, i3 = i2 % 3 + 1;
  const i32 a = std::abs(tt(j, t)), pp = std::abs(tt(j2, t)), q = std::abs(tt(j3, t));
  const i32 b = std::abs(tt(i, u));
  if (std::abs(tt(i2, u)) != q || std::abs(tt(i3, u)) != pp) return;
  i32 convex = 0;
  SJ_QUAD_IS_CONVEX(p.x(a), p.y(a), p.x(b), p.y(b), p.x(pp), p.y(pp), p.x(q), p.y(q), convex);
  if (convex != 1) return;
  // Outer neighbours: across a-pp and q-a (t), pp-b and b-q (u).
  const i32 n_ap = nb(j3, t), n_qa = nb(j2, t), n_pb = nb(i2, u), n_bq = nb(i3, u);
  // t = (a, pp, b), u = (a, b, q), clockwise around the quadrilateral.
  tt(1, t) = a, tt(2, t) = pp, tt(3, t) = b;
  nb(1, t) = n_pb, nb(2, t) = u, nb(3, t) = n_ap;
  tt(1, u) = a, tt(2, u) = b, tt(3, u) = q;
  nb(1, u) = n_bq, nb(2, u) = n_qa, nb(3, u) = t;
  i32 k = 0;
  if (n_pb != 0) {
    TIN_WHICH_NEIGHBOUR(u, std::abs(n_pb), NB, k);
    if (k != 0) nb(k, std::abs(n_pb)) = t;
  }
  if (n_qa != 0) {
    TIN_WHICH_NEIGHBOUR(t, std::abs(n_qa), NB, k);
    if (k != 0) nb(k, std::abs(n_qa)) = u;
  }
  // Corner 1 of each carries its largest D again, as the trace expects.
  if (ID >= 1) {
    rotate_highest(T, NB, t, PT, LD, ID);
    rotate_highest(T, NB, u, PT, LD, ID);
  }
  result = 1;
}

void SJ_FLIP_ZERO_EDGES(const f64* PT, i32 LD, i32 IX, i32 IY, i32 ID, i32* T, i32* NB, i32 NT,
                        f64 ztol) {
  const Mat<const i32> nb(NB, 3, kUnknownCount);
  const auto two_zero = [&](i32 u) {
    i32 a = 0, b = 0;
    SJ_ZERO_EDGE_OF_TRIANGLE(PT, LD, ID, T, u, a, b, ztol);
    return a != 0;
  };
  for (i32 pass = 1; pass <= NT; ++pass) {
    bool flipped = false;
    for (i32 t = 1; t <= NT; ++t) {
      i32 k1 = 0, k2 = 0;
      SJ_ZERO_EDGE_OF_TRIANGLE(PT, LD, ID, T, t, k1, k2, ztol);
      if (k1 == 0) continue;
      i32 r = 0;
      i32 u = std::abs(nb(k1, t));
      if (u != 0 && two_zero(u)) {
        SJ_FLIP_SHARED_EDGE(t, u, PT, LD, IX, IY, T, NB, r, ID);
      } else {
        u = std::abs(nb(k2, t));
        if (u != 0 && two_zero(u)) SJ_FLIP_SHARED_EDGE(t, u, PT, LD, IX, IY, T, NB, r, ID);
      }
      if (r == 1) flipped = true;
    }
    if (!flipped) break;
  }
}

void SJ_ZERO_POINT_BY_FIRST(f64* PT, i32 LD, i32 IX, i32 IY, i32 ID, i32& N, i32 NMAX, f64 x, f64 y,
                            f64 value, const i32* pairs, i32 npairs, i32& number, f64 tol,
                            i32& status, i32 IZ, f64 zval) {
  zero_point(PT, LD, IX, IY, ID, N, NMAX, x, y, value, pairs, npairs, 1, number, tol, status, IZ,
             zval);
}

void SJ_ZERO_POINT_BY_SECOND(f64* PT, i32 LD, i32 IX, i32 IY, i32 ID, i32& N, i32 NMAX, f64 x,
                             f64 y, f64 value, const i32* pairs, i32 npairs, i32& number, f64 tol,
                             i32& status, i32 IZ, f64 zval) {
  zero_point(PT, LD, IX, IY, ID, N, NMAX, x, y, value, pairs, npairs, 2, number, tol, status, IZ,
             zval);
}

void SJ_ZERO_EDGE_PAIR(const f64* PT, i32 LD, i32 ID, const i32* T, const i32* NB, i32 t, i32 k,
                       f64 level, f64 ztol, i32* pairs, i32& npairs, i32 cap, i32& status) {
  status = 0;
  const Mat<const i32> tt(T, 3, kUnknownCount);
  const Mat<const f64> p(PT, LD, kUnknownCount);
  i32 u = 0, j = 0;
  TIN_NEIGHBOUR_ACROSS(NB, t, k, u, j);
  // No neighbour, or one that does not name t back: no edge between classes.
  if (u == 0 || j == 0) return;
  const i32 ct = value_class(p(ID, std::abs(tt(k, t))), level, ztol);
  const i32 cu = value_class(p(ID, std::abs(tt(j, u))), level, ztol);
  if (!((ct == 0 && cu == 2) || (ct == 2 && cu == 1) || (ct == 1 && cu == 0))) return;
  if (npairs >= cap) {
    status = 2;
    return;
  }
  Mat<i32> pr(pairs, 2, cap);
  ++npairs;
  pr(1, npairs) = std::abs(tt(k % 3 + 1, t));
  pr(2, npairs) = std::abs(tt((k + 1) % 3 + 1, t));
}

void SJ_BUILD_ZERO_LINE(f64* PT, i32 LD, i32 IX, i32 IY, i32 ID, f64 level, f64 ztol, i32& N,
                        i32 NMAX, i32* T, i32* NB, i32 NT, f64 tol, i32* pairs, i32& npairs,
                        i32 cap, i32& status, i32 IZ) {
  build_zero_line(PT, LD, IX, IY, ID, level, ztol, N, NMAX, T, NB, NT, tol, pairs, npairs, cap,
                  status, IZ, true);
}

void SJ_BUILD_ZERO_LINE_plain(f64* PT, i32 LD, i32 IX, i32 IY, i32 ID, f64 level, f64 ztol, i32& N,
                              i32 NMAX, i32* T, i32* NB, i32 NT, f64 tol, i32* pairs, i32& npairs,
                              i32 cap, i32& status, i32 IZ) {
  build_zero_line(PT, LD, IX, IY, ID, level, ztol, N, NMAX, T, NB, NT, tol, pairs, npairs, cap,
                  status, IZ, false);
}

}  // namespace tarvik
