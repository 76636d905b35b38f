// Point insertion into an existing TIN, without Delaunay swaps: a point goes
// into the triangle that holds it (split into three) or onto the edge it lies
// on (the triangles of the edge split into two each); an edge split that would
// turn a triangle over is refused. A point without height takes the height of
// its triangle's plane.
#include "tin/edit/insert_existing.hpp"

#include <cmath>
#include <cstdint>

#include <algorithm>

#include "base/grid_index.hpp"
#include "base/scratch.hpp"
#include "planar/planar.hpp"
#include "tin/query/exact_locate.hpp"
#include "tin/tin.hpp"

namespace tarvik {

namespace {
// A height below marker + kHeightMargin counts as missing.
constexpr f64 kHeightMargin = 9.0;
// Temporary mark of a point that is a vertex of the TIN or was inserted.
constexpr i32 kVertexMark = -2;

inline i32 next_slot(i32 k) { return k == 3 ? 1 : k + 1; }

// Below this many list points times triangles the plain scans are as fast.
constexpr i64 kGridWork = 200000;

// Marks of the list's points 0, those of the TIN's vertices -2.
template <class M>
void mark_list_and_vertices(const Vec<const i32>& list, i32 count, const Vec<M>& mark, i32 N,
                            const i32* T, i32 NT) {
  // Points outside 1..N have no mark and are left alone.
  for (i32 h = 1; h <= count; ++h) {
    const i32 p = std::abs(list(h));
    if (p >= 1 && p <= N) mark(p) = 0;
  }
  if (NT <= 0) return;
  const Mat<const i32> tt(T, 3, NT);
  for (i32 t = 1; t <= NT; ++t) {
    for (i32 s = 1; s <= 3; ++s) {
      const i32 v = tt(s, t);
      if (v >= 1 && v <= N) mark(v) = static_cast<M>(kVertexMark);
    }
  }
}

template <class M>
void clear_marks(const Vec<M>& mark, i32 N) {
  for (i32 p = 1; p <= N; ++p) {
    if (mark(p) == kVertexMark) mark(p) = 0;
  }
}

// Marks kept as i8 point flags or as an i32 array: the list insertion is the
// same for both. With keep_count a full table leaves NT at the count before
// the split that found it full (the tables are as they were then) instead
// of -1.
template <class M>
void add_list_points_plain(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32 N, M* marks, i32* T,
                           i32* NB, i32& NT, i32 NTMAX, const i32* L, i32 count, i32& status,
                           f64 tol, f64 marker, i32 mode, bool keep_count) {
  status = 0;
  if (count <= 0) return;
  const Vec<const i32> list(L, count);
  const Vec<M> mark(marks, N);
  const Mat<f64> pt(PT, LD, kUnknownCount);
  mark_list_and_vertices(list, count, mark, N, T, NT);

  for (i32 h = 1; h <= count; ++h) {
    const i32 p = std::abs(list(h));
    if (p < 1 || p > N || mark(p) < 0) continue;
    if (mode == 2 && IZ > 0) {
      // The surface height replaces the point's own.
      i32 code = 0;
      const f64 x = pt(IX, p);
      const f64 y = pt(IY, p);
      const i32 s = TIN_WALK_LOCATE(PT, LD, IX, IY, T, NB, NT, x, y, code, tol);
      if (s > 0) pt(IZ, p) = TIN_TRI_PLANE_Z(T, PT, LD, IX, IY, IZ, x, y, s);
    }
    if (NT <= 0) continue;
    // Offered to the triangles in table order; the first that holds it takes it.
    for (i32 i = 1; i <= NT; ++i) {
      const i32 nt0 = NT;
      i32 done = 0;
      TIN_ADD_POINT_Z(PT, LD, IX, IY, IZ, tol, T, NB, NT, NTMAX, p, i, done, marker);
      if (NT < 0) {
        status = 1;
        if (keep_count) NT = nt0;
        return;
      }
      if (done == 1) {
        mark(p) = static_cast<M>(kVertexMark);
        break;
      }
    }
  }
  clear_marks(mark, N);
}

// The triangles, filed by the grid cells that the region where a point test
// of them can answer other than "outside" meets, over the box of the points
// to be inserted. A point meets a triangle's exact test, and the scan's test,
// only within twice the tolerance of the triangle's box; the walk's test,
// whose sides are lines widened by twice the tolerance, within the triangle
// grown by that much, which reaches at most w (1 + d p / 2A) beyond its box
// (d the longest side, p the perimeter, A the area); twice that is filed. Triangles that are not
// clockwise, or whose reach spans too many cells, are kept in a short list
// that every point meets.
class TriGrid {
 public:
  bool build(const f64* PT, i32 LD, i32 IX, i32 IY, const i32* T, i32 NT, const i32* L, i32 count,
             i32 N, f64 x0, f64 y0, f64 x1, f64 y1, f64 tol) {
    PT_ = PT;
    LD_ = LD;
    IX_ = IX;
    IY_ = IY;
    T_ = T;
    // The widest a tolerance of the tests reaches: twice the tolerance (at
    // least the on-segment test's floor), by a diagonal of its square.
    w_ = kDiagonal * std::fmax(2.0 * tol, kOnSegFloor);
    // A tolerance that is not a number would let the tests' box checks pass
    // anywhere: such calls take the scans.
    if (!(tol >= 0.0) || !std::isfinite(tol) || !(w_ >= 0.0) || !std::isfinite(w_) ||
        !std::isfinite(x0) || !std::isfinite(x1) || !std::isfinite(y0) || !std::isfinite(y1))
      return false;
    slack_ = kRelSlack * (1.0 + std::fmax(std::fabs(x0), std::fabs(x1)) +
                          std::fmax(std::fabs(y0), std::fabs(y1)));
    rx0_ = x0 - w_ - slack_;
    ry0_ = y0 - w_ - slack_;
    rx1_ = x1 + w_ + slack_;
    ry1_ = y1 + w_ + slack_;
    // Cells of about four triangles of the region each; the share of the
    // triangles in the region is estimated from a sample of the table.
    i64 sampled = 0, hits = 0;
    const i32 stride = NT / kSample > 1 ? NT / kSample : 1;
    for (i32 t = 1; t <= NT; t += stride) {
      f64 bx0 = 0.0, by0 = 0.0, bx1 = 0.0, by1 = 0.0, reach = 0.0;
      ++sampled;
      if (!shape_of(t, bx0, by0, bx1, by1, reach)) continue;
      if (bx1 >= rx0_ && bx0 <= rx1_ && by1 >= ry0_ && by0 <= ry1_) ++hits;
    }
    const i64 inside = sampled > 0 ? static_cast<i64>(NT) * hits / sampled + 1 : 1;
    const i64 want = std::max<i64>(1, std::min<i64>(inside / 4, kMaxCells));
    const f64 wx = rx1_ - rx0_, wy = ry1_ - ry0_;
    ncx_ = 1;
    ncy_ = 1;
    if (wx > 0 && wy > 0) {
      const f64 a = std::sqrt(static_cast<f64>(want) * wx / wy);
      ncx_ = a < 1 ? 1 : a > want ? static_cast<i32>(want) : static_cast<i32>(a);
      ncy_ = std::max<i32>(1, static_cast<i32>(want / ncx_));
    }
    ax_ = GridAxis{rx0_, wx > 0 ? ncx_ / wx : 0.0, ncx_};
    ay_ = GridAxis{ry0_, wy > 0 ? ncy_ / wy : 0.0, ncy_};
    max_reach_ = kMaxReachCells * std::fmax(wx / ncx_, wy / ncy_);
    const i64 ncells = static_cast<i64>(ncx_) * ncy_;
    if (!head_.reserve(ncells) || !occupied_.reserve(ncells)) return false;
    for (i64 c = 0; c < ncells; ++c) {
      head_[c] = -1;
      occupied_[c] = 0;
    }
    // Only the cells that hold points to be inserted are ever asked for.
    {
      const Mat<const f64> P(PT, LD, kUnknownCount);
      const Vec<const i32> l(L, count);
      for (i32 h = 1; h <= count; ++h) {
        const i32 p = std::abs(l(h));
        if (p < 1 || p > N) continue;
        occupied_[static_cast<i64>(ay_.cell(P(IY, p))) * ncx_ + ax_.cell(P(IX, p))] = 1;
      }
    }
    // Room for the triangles filed now and for those the insertions add.
    cap_ = 6 * inside + kSpareFilings * static_cast<i64>(count) + 1024;
    if (cap_ > INT32_MAX) return false;
    if (!tri_.reserve(cap_) || !next_.reserve(cap_)) return false;
    used_ = 0;
    nodd_ = 0;
    ok_ = true;
    for (i32 t = 1; t <= NT && ok_; ++t) file(t);
    return ok_;
  }

  bool ok() const { return ok_; }

  // Files triangle t as T holds it now (its earlier filings stay: they only
  // make it a candidate more often).
  void file(i32 t) {
    f64 bx0 = 0.0, by0 = 0.0, bx1 = 0.0, by1 = 0.0, reach = 0.0;
    if (!shape_of(t, bx0, by0, bx1, by1, reach) || !(reach <= max_reach_)) return add_odd(t);
    bx0 -= reach;
    by0 -= reach;
    bx1 += reach;
    by1 += reach;
    if (bx1 < rx0_ || bx0 > rx1_ || by1 < ry0_ || by0 > ry1_) return;
    const i32 c0 = ax_.cell(bx0), c1 = ax_.cell(bx1), r0 = ay_.cell(by0), r1 = ay_.cell(by1);
    bool wanted = false;
    for (i32 r = r0; r <= r1 && !wanted; ++r)
      for (i32 c = c0; c <= c1 && !wanted; ++c)
        wanted = occupied_[static_cast<i64>(r) * ncx_ + c] != 0;
    if (!wanted) return;
    for (i32 r = r0; r <= r1; ++r)
      for (i32 c = c0; c <= c1; ++c) {
        if (used_ >= cap_) {
          ok_ = false;
          return;
        }
        const i64 cell = static_cast<i64>(r) * ncx_ + c;
        tri_[used_] = t;
        next_[used_] = head_[cell];
        head_[cell] = static_cast<i32>(used_++);
      }
  }

  // Calls f(t) for every candidate triangle of (x, y), repeats possible.
  // False when the point lies outside the region or is not finite.
  template <class F>
  bool candidates(f64 x, f64 y, F f) const {
    if (!(x >= rx0_ && x <= rx1_ && y >= ry0_ && y <= ry1_)) return false;
    const i64 cell = static_cast<i64>(ay_.cell(y)) * ncx_ + ax_.cell(x);
    for (i32 e = head_[cell]; e >= 0; e = next_[e]) f(tri_[e]);
    for (i32 i = 0; i < nodd_; ++i) f(odd_[i]);
    return true;
  }

 private:
  static constexpr f64 kRelSlack = 1e-9;
  static constexpr f64 kDiagonal = 1.5;
  static constexpr f64 kOnSegFloor = 1e-6;
  static constexpr i64 kMaxCells = 1 << 22;
  static constexpr f64 kMaxReachCells = 4.0;
  static constexpr i64 kSpareFilings = 64;
  static constexpr i32 kOddCap = 256;
  static constexpr i32 kSample = 4096;

  // The box of triangle t and how far beyond it a point test of t can reach
  // (NaN for a triangle that is not clockwise); false when a corner is not
  // finite. The sides are bounded by |dx| + |dy|.
  bool shape_of(i32 t, f64& x0, f64& y0, f64& x1, f64& y1, f64& reach) const {
    const Mat<const f64> P(PT_, LD_, kUnknownCount);
    const Mat<const i32> t3(T_, 3, kUnknownCount);
    const i32 a = t3(1, t), b = t3(2, t), c = t3(3, t);
    const f64 xa = P(IX_, a), xb = P(IX_, b), xc = P(IX_, c);
    const f64 ya = P(IY_, a), yb = P(IY_, b), yc = P(IY_, c);
    x0 = std::min({xa, xb, xc});
    x1 = std::max({xa, xb, xc});
    y0 = std::min({ya, yb, yc});
    y1 = std::max({ya, yb, yc});
    if (!(std::isfinite(x0) && std::isfinite(x1) && std::isfinite(y0) && std::isfinite(y1)))
      return false;
    const f64 area2 = -((xb - xa) * (yc - ya) - (yb - ya) * (xc - xa));
    const f64 s1 = std::fabs(xb - xa) + std::fabs(yb - ya);
    const f64 s2 = std::fabs(xc - xb) + std::fabs(yc - yb);
    const f64 s3 = std::fabs(xa - xc) + std::fabs(ya - yc);
    // Twice the offset bound, for sides that the tests take through one end
    // and a nearly equal slope.
    reach = area2 > 0.0
                ? 2.0 * w_ * (1.0 + std::max({s1, s2, s3}) * (s1 + s2 + s3) / area2) + w_ + slack_
                : std::nan("");
    return true;
  }

  void add_odd(i32 t) {
    if (nodd_ >= kOddCap) {
      ok_ = false;
      return;
    }
    odd_[nodd_++] = t;
  }

  const f64* PT_ = nullptr;
  i32 LD_ = 0, IX_ = 0, IY_ = 0;
  const i32* T_ = nullptr;
  f64 w_ = 0.0, slack_ = 0.0, max_reach_ = 0.0;
  f64 rx0_ = 0.0, ry0_ = 0.0, rx1_ = 0.0, ry1_ = 0.0;
  i32 ncx_ = 1, ncy_ = 1;
  GridAxis ax_, ay_;
  Scratch<i32> head_;
  Scratch<unsigned char> occupied_;
  Scratch<i32> tri_;
  Scratch<i32> next_;
  i64 cap_ = 0, used_ = 0;
  i32 odd_[kOddCap] = {};
  i32 nodd_ = 0;
  bool ok_ = false;
};

// TIN_WALK_LOCATE's triangle for (x, y) when the grid decides it: the walk
// ends in the first triangle whose walk test holds the point, and when it
// fails, the scan takes the first whose scan test holds it. With F the
// first triangle the scan would take, every triangle that the walk test
// accepts being F means the answer is F whatever the walk's path; with no
// triangle accepted by either test the answer is not a triangle (0 here).
// -1 when the grid cannot decide.
i32 walk_locate_by_grid(const TriGrid& grid, const f64* PT, i32 LD, i32 IX, i32 IY, const i32* T,
                        f64 x, f64 y, f64 tol) {
  const Mat<const f64> P(PT, LD, kUnknownCount);
  const Mat<const i32> t3(T, 3, kUnknownCount);
  i32 first_scan = 0, walk_one = 0;
  bool walk_many = false;
  const bool placed = grid.candidates(x, y, [&](i32 t) {
    if (TIN_WALK_STEP(PT, LD, IX, IY, T, t, x, y, tol) > 0) {
      if (walk_one == 0) {
        walk_one = t;
      } else if (walk_one != t) {
        walk_many = true;
      }
    }
    if (first_scan != 0 && t >= first_scan) return;
    const i32 a = t3(1, t), b = t3(2, t), c = t3(3, t);
    if (a < 0) return;
    const f64 xa = P(IX, a), ya = P(IY, a), xb = P(IX, b), yb = P(IY, b), xc = P(IX, c),
              yc = P(IY, c);
    if (PLN_SAME_POINT(x, y, xa, ya, tol, tol) || PLN_SAME_POINT(x, y, xb, yb, tol, tol) ||
        PLN_SAME_POINT(x, y, xc, yc, tol, tol) ||
        TIN_POINT_IN_TRI(xa, ya, xb, yb, xc, yc, x, y, tol) != 0)
      first_scan = t;
  });
  if (!placed || walk_many) return -1;
  if (walk_one == 0) return first_scan == 0 ? 0 : first_scan;
  return walk_one == first_scan ? first_scan : -1;
}

// The first triangle in table order whose exact test holds (x, y), from
// the grid's candidates; 0 when none does, -1 when the grid cannot place
// the point.
i32 first_holder_by_grid(const TriGrid& grid, const f64* PT, i32 LD, i32 IX, i32 IY, const i32* T,
                         f64 x, f64 y, f64 tol) {
  const Mat<const f64> P(PT, LD, kUnknownCount);
  const Mat<const i32> t3(T, 3, kUnknownCount);
  i32 best = 0;
  const bool placed = grid.candidates(x, y, [&](i32 t) {
    if (best != 0 && t >= best) return;
    const i32 a = t3(1, t), b = t3(2, t), c = t3(3, t);
    if (TIN_POINT_IN_TRI_EXACT(P(IX, a), P(IY, a), P(IX, b), P(IY, b), P(IX, c), P(IY, c), x, y,
                               tol) != 0)
      best = t;
  });
  return placed ? best : -1;
}

// The same insertions in the same order: a point goes into the first
// triangle in table order whose exact test holds it, and its surface height
// comes from the triangle the walk would find; both are read off a grid of
// the triangles kept current through the splits (the plain scans decide
// where the grid cannot).
template <class M>
void add_list_points(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32 N, M* marks, i32* T, i32* NB,
                     i32& NT, i32 NTMAX, const i32* L, i32 count, i32& status, f64 tol, f64 marker,
                     i32 mode, bool keep_count) {
  status = 0;
  if (count <= 0) return;
  if (static_cast<i64>(count) * (NT > 0 ? NT : 0) < kGridWork) {
    add_list_points_plain(PT, LD, IX, IY, IZ, N, marks, T, NB, NT, NTMAX, L, count, status, tol,
                          marker, mode, keep_count);
    return;
  }
  const Vec<const i32> list(L, count);
  const Mat<f64> pt(PT, LD, kUnknownCount);
  const Mat<i32> tt(T, 3, kUnknownCount);
  const Mat<const i32> nb(NB, 3, kUnknownCount);
  // The grid over the box of the list's points; a compact table of live
  // triangles only.
  f64 x0 = 0.0, y0 = 0.0, x1 = 0.0, y1 = 0.0;
  bool any = false, compact = true;
  for (i32 h = 1; h <= count; ++h) {
    const i32 p = std::abs(list(h));
    if (p < 1 || p > N) continue;
    const f64 x = pt(IX, p), y = pt(IY, p);
    x0 = any ? std::fmin(x0, x) : x;
    x1 = any ? std::fmax(x1, x) : x;
    y0 = any ? std::fmin(y0, y) : y;
    y1 = any ? std::fmax(y1, y) : y;
    any = true;
  }
  for (i32 t = 1; t <= NT && compact; ++t)
    for (i32 k = 1; k <= 3; ++k) compact = compact && tt(k, t) >= 1 && tt(k, t) <= N;
  TriGrid grid;
  if (!any || !compact || !grid.build(PT, LD, IX, IY, T, NT, L, count, N, x0, y0, x1, y1, tol)) {
    add_list_points_plain(PT, LD, IX, IY, IZ, N, marks, T, NB, NT, NTMAX, L, count, status, tol,
                          marker, mode, keep_count);
    return;
  }
  const Vec<M> mark(marks, N);
  mark_list_and_vertices(list, count, mark, N, T, NT);
  for (i32 h = 1; h <= count; ++h) {
    const i32 p = std::abs(list(h));
    if (p < 1 || p > N || mark(p) < 0) continue;
    const f64 x = pt(IX, p), y = pt(IY, p);
    if (mode == 2 && IZ > 0) {
      i32 s = grid.ok() ? walk_locate_by_grid(grid, PT, LD, IX, IY, T, x, y, tol) : -1;
      if (s < 0) {
        i32 code = 0;
        s = TIN_WALK_LOCATE(PT, LD, IX, IY, T, NB, NT, x, y, code, tol);
      }
      if (s > 0) pt(IZ, p) = TIN_TRI_PLANE_Z(T, PT, LD, IX, IY, IZ, x, y, s);
    }
    if (NT <= 0) continue;
    i32 t = grid.ok() ? first_holder_by_grid(grid, PT, LD, IX, IY, T, x, y, tol) : -1;
    if (t < 0) {
      t = 0;
      for (i32 i = 1; i <= NT && t == 0; ++i) {
        const i32 a = tt(1, i), b = tt(2, i), c = tt(3, i);
        if (TIN_POINT_IN_TRI_EXACT(pt(IX, a), pt(IY, a), pt(IX, b), pt(IY, b), pt(IX, c), pt(IY, c),
                                   x, y, tol) != 0)
          t = i;
      }
    }
    if (t == 0) continue;  // no triangle takes it
    const i32 nt0 = NT;
    const i32 around[3] = {nb(1, t), nb(2, t), nb(3, t)};
    i32 done = 0;
    TIN_ADD_POINT_Z(PT, LD, IX, IY, IZ, tol, T, NB, NT, NTMAX, p, t, done, marker);
    if (NT < 0) {
      status = 1;
      if (keep_count) NT = nt0;
      return;
    }
    if (done == 1) mark(p) = static_cast<M>(kVertexMark);
    if (NT != nt0 && grid.ok()) {
      grid.file(t);
      for (const i32 u : around)
        if (u >= 1 && u <= nt0) grid.file(u);
      for (i32 u = nt0 + 1; u <= NT; ++u) grid.file(u);
    }
  }
  clear_marks(mark, N);
}
}  // namespace

void TIN_SPLIT_CHECKED(i32 t, i32 e, i32 k, i32* T, i32* NB, i32& NT, i32 NTMAX, i32* touched,
                       i32& ntouched, const f64* PT, i32 LD, i32 IX, i32 IY, i32& refused) {
  const Mat<i32> tt(T, 3, kUnknownCount);
  const Mat<i32> nb(NB, 3, kUnknownCount);
  const Vec<i32> tch(touched, 4);
  refused = 0;
  tch(1) = t;
  ntouched = 1;

  // t = (A, B, C) from slot e on; the edge B-C is split at k.
  const i32 se = e;
  const i32 s1 = next_slot(se);
  const i32 s2 = next_slot(s1);
  const i32 A = tt(se, t);
  const i32 Cv = tt(s2, t);

  const i32 nt0 = NT;
  i32 tcol[3], tnb[3];
  for (i32 s = 1; s <= 3; ++s) {
    tcol[s - 1] = tt(s, t);
    tnb[s - 1] = nb(s, t);
  }
  i32 na = nb(s1, t);  // across C-A
  i32 sa = 0;
  TIN_WHICH_NEIGHBOUR(t, na, NB, sa);
  const i32 u = nb(se, t);  // across B-C
  i32 j = 0, D = 0, nd = 0, sd = 0;
  i32 ucol[3] = {0, 0, 0}, unb[3] = {0, 0, 0};
  if (u != 0) {
    TIN_WHICH_NEIGHBOUR(t, u, NB, j);
    if (j == 0) {
      // t's neighbour does not name it back: a broken table is left alone.
      refused = 1;
      return;
    }
    for (i32 s = 1; s <= 3; ++s) {
      ucol[s - 1] = tt(s, u);
      unb[s - 1] = nb(s, u);
    }
    D = tt(j, u);
    nd = nb(next_slot(next_slot(j)), u);  // across D-C
    TIN_WHICH_NEIGHBOUR(u, nd, NB, sd);
  }
  // The columns beyond the count that the split may write, kept so that an
  // undone split leaves both tables exactly as they were.
  const i32 G = nt0 + 1;
  const i32 H = nt0 + 2;
  i32 gcol[3] = {0, 0, 0}, gnb[3] = {0, 0, 0}, hcol[3] = {0, 0, 0}, hnb[3] = {0, 0, 0};
  const bool have_g = G >= 1 && G <= NTMAX;
  const bool have_h = u != 0 && H >= 1 && H <= NTMAX;
  for (i32 s = 1; s <= 3; ++s) {
    if (have_g) {
      gcol[s - 1] = tt(s, G);
      gnb[s - 1] = nb(s, G);
    }
    if (have_h) {
      hcol[s - 1] = tt(s, H);
      hnb[s - 1] = nb(s, H);
    }
  }

  auto undo = [&]() {
    NT = nt0;
    for (i32 s = 1; s <= 3; ++s) {
      tt(s, t) = tcol[s - 1];
      nb(s, t) = tnb[s - 1];
      if (u != 0) {
        tt(s, u) = ucol[s - 1];
        nb(s, u) = unb[s - 1];
      }
      if (have_g) {
        tt(s, G) = gcol[s - 1];
        nb(s, G) = gnb[s - 1];
      }
      if (have_h) {
        tt(s, H) = hcol[s - 1];
        nb(s, H) = hnb[s - 1];
      }
    }
    if (na != 0 && sa != 0) nb(sa, na) = t;
    if (nd != 0 && sd != 0) nb(sd, nd) = u;
  };
  auto refuse = [&]() {
    undo();
    refused = 1;
  };
  // A full table is reported with NT = -1, the tables left as they were.
  auto overflow = [&]() {
    undo();
    NT = -1;
  };

  // Appends triangle X = (p, q, r) as touched entry n. false when the table
  // is full or X turns over or falls flat; both tables are then as they were.
  auto append = [&](i32 X, i32 n, i32 p, i32 q, i32 r) {
    tch(n) = X;
    ntouched = n;
    if (X > NTMAX) {
      overflow();
      return false;
    }
    NT = X;
    tt(1, X) = p;
    tt(2, X) = q;
    tt(3, X) = r;
    if (TIN_TRI_AREA(PT, LD, IX, IY, T, X) >= 0.0) {
      refuse();
      return false;
    }
    return true;
  };

  // t becomes (A, B, k).
  tt(s2, t) = k;
  nb(s1, t) = G;
  if (TIN_TRI_AREA(PT, LD, IX, IY, T, t) >= 0.0) return refuse();

  if (!append(G, 2, A, k, Cv)) return;
  nb(2, G) = na;
  if (na != 0 && sa != 0) nb(sa, na) = G;
  nb(3, G) = t;
  if (u == 0) {
    nb(1, G) = 0;
    return;
  }

  nb(1, G) = H;
  if (!append(H, 3, k, D, Cv)) return;

  nb(1, H) = nd;
  if (nd != 0 && sd != 0) nb(sd, nd) = H;
  nb(3, H) = u;
  nb(2, H) = G;
  const i32 j1 = next_slot(j);
  const i32 j2 = next_slot(j1);
  nb(j2, u) = H;
  tch(4) = u;
  ntouched = 4;
  // u becomes (D, k, B).
  tt(j1, u) = k;
  if (TIN_TRI_AREA(PT, LD, IX, IY, T, u) >= 0.0) return refuse();
}

void TIN_ADD_POINT_Z(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, f64 tol, i32* T, i32* NB, i32& NT,
                     i32 NTMAX, i32 k, i32 t, i32& done, f64 marker) {
  done = 0;
  const Mat<f64> pt(PT, LD, kUnknownCount);
  const Mat<const i32> tt(T, 3, kUnknownCount);
  const f64 x = pt(IX, k);
  const f64 y = pt(IY, k);
  const i32 a = tt(1, t);
  const i32 b = tt(2, t);
  const i32 c = tt(3, t);
  const i32 r = TIN_POINT_IN_TRI_EXACT(pt(IX, a), pt(IY, a), pt(IX, b), pt(IY, b), pt(IX, c),
                                       pt(IY, c), x, y, tol);
  if (r == 0) return;

  if (IZ > 0) {
    const f64 have = marker + kHeightMargin;
    if (pt(IZ, k) < have && pt(IZ, a) >= have && pt(IZ, b) >= have && pt(IZ, c) >= have) {
      pt(IZ, k) = PLN_TRI_PLANE_Z(pt(IX, a), pt(IY, a), pt(IZ, a), pt(IX, b), pt(IY, b), pt(IZ, b),
                                  pt(IX, c), pt(IY, c), pt(IZ, c), x, y);
    }
  }

  if (r == 7) {
    i32 three[3] = {0, 0, 0};
    TIN_SPLIT_TRIANGLE(T, NT, NB, t, k, NTMAX, three);
  } else if (r >= 4 && r <= 6) {
    i32 touched[4] = {0, 0, 0, 0};
    i32 ntouched = 0;
    i32 refused = 0;
    TIN_SPLIT_CHECKED(t, r - 3, k, T, NB, NT, NTMAX, touched, ntouched, PT, LD, IX, IY, refused);
    if (NT == -1) return;
  }
  done = 1;
}

void TIN_INSERT_TABLE_POINT(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32* T, i32* NB, i32& NT,
                            i32 NTMAX, i32 k, f64 tol, f64 marker, i32& status) {
  status = 0;
  const Mat<const f64> pt(PT, LD, kUnknownCount);
  i32 code = 0;
  const i32 t = TIN_WALK_LOCATE_EXACT(PT, LD, IX, IY, T, NB, NT, pt(IX, k), pt(IY, k), code, tol);
  if (t < 1) return;
  i32 done = 0;
  TIN_ADD_POINT_Z(PT, LD, IX, IY, IZ, tol, T, NB, NT, NTMAX, k, t, done, marker);
  if (NT < 0) status = 1;
}

void TIN_ADD_LIST_POINTS_plain(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32 N, i8* FL, i32* T,
                               i32* NB, i32& NT, i32 NTMAX, const i32* L, i32 count, i32& status,
                               f64 tol, f64 marker, i32 mode) {
  add_list_points_plain(PT, LD, IX, IY, IZ, N, FL, T, NB, NT, NTMAX, L, count, status, tol, marker,
                        mode, false);
}

void TIN_ADD_LIST_POINTS(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32 N, i8* FL, i32* T, i32* NB,
                         i32& NT, i32 NTMAX, const i32* L, i32 count, i32& status, f64 tol,
                         f64 marker, i32 mode) {
  add_list_points(PT, LD, IX, IY, IZ, N, FL, T, NB, NT, NTMAX, L, count, status, tol, marker, mode,
                  false);
}

void TIN_ADD_LIST_POINTS_KEEP_COUNT(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32 N, i8* FL, i32* T,
                                    i32* NB, i32& NT, i32 NTMAX, const i32* L, i32 count,
                                    i32& status, f64 tol, f64 marker, i32 mode) {
  add_list_points(PT, LD, IX, IY, IZ, N, FL, T, NB, NT, NTMAX, L, count, status, tol, marker, mode,
                  true);
}

void TIN_ADD_LIST_POINTS_B(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32 N, i32* M, i32* T, i32* NB,
                           i32& NT, i32 NTMAX, const i32* L, i32 count, i32& status, f64 tol,
                           f64 marker, i32 mode) {
  add_list_points(PT, LD, IX, IY, IZ, N, M, T, NB, NT, NTMAX, L, count, status, tol, marker, mode,
                  false);
}

void TIN_ADD_LIST_POINTS_B_KEEP_COUNT(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32 N, i32* M,
                                      i32* T, i32* NB, i32& NT, i32 NTMAX, const i32* L, i32 count,
                                      i32& status, f64 tol, f64 marker, i32 mode) {
  add_list_points(PT, LD, IX, IY, IZ, N, M, T, NB, NT, NTMAX, L, count, status, tol, marker, mode,
                  true);
}

}  // namespace tarvik
