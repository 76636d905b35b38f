// Intersection lines of two surfaces.
//
// Each triangle of surface 1 is cut with the triangles of surface 2 whose
// plan boxes touch its own. The plain loop tries every triangle of surface 2
// and finds repeated intersection points by scanning the points added so
// far; the fast one takes the same triangles in the same order from a grid
// over surface 2's boxes (with their planes worked out once) and finds the
// points through a hash of cells a little larger than the tolerance, so both
// write the same points, pairs and lines.
#include "surface/intersect.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "base/key_groups.hpp"
#include "base/scratch.hpp"
#include "planar/planar.hpp"
#include "tin/query/tri_boxes.hpp"

namespace tarvik {

namespace {

// One triangle in 3-D with its plane a x + b y + c z + d = 0, and its plan
// box when its corners are finite.
struct Tri3 {
  f64 x[3], y[3], z[3];
  f64 a, b, c, d;
  f64 x0, x1, y0, y1;
  bool finite;
};

// Triangle t of T over PT, with its plane; false when it takes no part: two
// corners the same point per axis within tol, or a plan area within tol of 0.
bool load_triangle(const f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, const Mat<const i32>& T, i32 t,
                   f64 tol, Tri3& A) {
  const PointView<const f64> p(PT, LD, IX, IY, IZ);
  const i32 v[3] = {T(1, t), T(2, t), T(3, t)};
  for (i32 k = 0; k < 3; ++k) {
    A.x[k] = p.x(v[k]);
    A.y[k] = p.y(v[k]);
  }
  for (i32 k = 0; k < 3; ++k) {
    const i32 m = (k + 1) % 3;
    if (PLN_SAME_POINT(A.x[k], A.y[k], A.x[m], A.y[m], tol, tol) == 1) return false;
  }
  if (PLN_EQ_TOL(PLN_TRI_AREA_TABLE(PT, LD, IX, IY, v[0], v[1], v[2]), 0.0, tol) == 1) return false;
  for (i32 k = 0; k < 3; ++k) A.z[k] = p.z(v[k]);
  TRI3_PLANE(A.x[0], A.y[0], A.z[0], A.x[1], A.y[1], A.z[1], A.x[2], A.y[2], A.z[2], A.a, A.b, A.c,
             A.d);
  A.finite = true;
  for (i32 k = 0; k < 3; ++k) A.finite = A.finite && std::isfinite(A.x[k]) && std::isfinite(A.y[k]);
  A.x0 = std::min(A.x[0], std::min(A.x[1], A.x[2]));
  A.x1 = std::max(A.x[0], std::max(A.x[1], A.x[2]));
  A.y0 = std::min(A.y[0], std::min(A.y[1], A.y[2]));
  A.y1 = std::max(A.y[0], std::max(A.y[1], A.y[2]));
  return true;
}

// TRI3_BOXES_OVERLAP of A and B; on finite corners its test on the boxes
// worked out once.
bool boxes_overlap(const Tri3& A, const Tri3& B) {
  if (A.finite && B.finite) return !(A.x0 > B.x1 || B.x0 > A.x1 || A.y0 > B.y1 || A.y1 < B.y0);
  return TRI3_BOXES_OVERLAP(A.x[0], A.y[0], A.x[1], A.y[1], A.x[2], A.y[2], B.x[0], B.y[0], B.x[1],
                            B.y[1], B.x[2], B.y[2]) == 1;
}

// The common segment of A and B in plan, whose plan boxes overlap: true
// with its ends when TRI3_INTERSECT answers 10.
bool cut(const Tri3& A, const Tri3& B, f64& xa, f64& ya, f64& xb, f64& yb) {
  i32 code = 0;
  TRI3_INTERSECT(A.x[0], A.y[0], A.z[0], A.x[1], A.y[1], A.z[1], A.x[2], A.y[2], A.z[2], A.a, A.b,
                 A.c, A.d, B.x[0], B.y[0], B.z[0], B.x[1], B.y[1], B.z[1], B.x[2], B.y[2], B.z[2],
                 B.a, B.b, B.c, B.d, code, xa, ya, xb, yb);
  return code == 10;
}

// Takes the segment (xa, ya) - (xb, yb) of triangle A into the pair table:
// its ends, at the height of A's plane, become points through find(x, y, z,
// k), and the pair of their numbers is stored. A segment whose ends are one
// point is left out. False, with STATUS set, when the collection must end.
template <class Find>
bool take_segment(const Tri3& A, f64 xa, f64 ya, f64 xb, f64 yb, Find& find, i32* PAIRS, i32 CAP,
                  i32& NLINES, i32& STATUS, f64 tol) {
  // Two cut segments that only touch share a single point: no line there.
  if ((xa == xb && ya == yb) || PLN_SAME_POINT(xa, ya, xb, yb, tol, tol) == 1) return true;
  i32 ka = 0, kb = 0;
  find(xa, ya, PLN_PLANE_Z(A.a, A.b, A.c, A.d, xa, ya), ka);
  if (ka == -1) {
    STATUS = 1;
    return false;
  }
  find(xb, yb, PLN_PLANE_Z(A.a, A.b, A.c, A.d, xb, yb), kb);
  if (kb == -1) {
    STATUS = 1;
    return false;
  }
  // Both ends taken by one earlier point: nothing of length remains.
  if (ka == kb) return true;
  if (NLINES >= CAP) {
    STATUS = 2;
    return false;
  }
  const Mat<i32> pairs(PAIRS, 2, CAP);
  ++NLINES;
  pairs(1, NLINES) = ka;
  pairs(2, NLINES) = kb;
  return true;
}

// Chains the collected pairs into LINES.
void chain_pairs(i32* PAIRS, i32* LINES, i32& NLINES, i32 CAP, i32& STATUS) {
  if (NLINES == 0) return;
  i32 count = 0, flag = 0;
  LST_CHAIN_PAIRS(PAIRS, NLINES, LINES, count, CAP, flag);
  if (flag != 0) {
    STATUS = 2;
    return;
  }
  NLINES = count;
}

// Most points the cell hash files; later points are scanned.
constexpr i64 kMaxFiledPoints = i64{1} << 26;
// Cell numbers are kept within +-2^48, where a cell number is exact to 1/16.
constexpr f64 kCellClamp = 281474976710656.0;

// The points added by one call, found again by their cells: cells are at
// least 1.25 times the tolerance, so a point within the tolerance of another
// per axis lies in the same cell or the next one on each axis. An open-
// addressing table of point numbers, probed from the hash of a point's cell;
// a search looks through the probe runs of the nine cells around it and
// compares coordinates, keeping the lowest matching number, which is the
// point the plain scan meets first.
class AddedPoints {
 public:
  AddedPoints(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32& N, i32 NMAX, f64 tol)
      : pt_(PT, LD, NMAX < 0 ? 0 : NMAX),
        ix_(IX),
        iy_(IY),
        iz_(IZ),
        n_(N),
        nmax_(NMAX),
        tol_(tol) {}

  // Files up to `expected` points in cells of at least `cell`; false (the
  // points are then scanned) when the table cannot be had.
  bool init(i64 expected, f64 cell) {
    cap_ = std::min(std::max<i64>(expected, 16), kMaxFiledPoints);
    i64 h = 32;
    while (h < 2 * cap_) h *= 2;
    if (!slots_.reserve(h)) return false;
    for (i64 s = 0; s < h; ++s) slots_[s] = 0;
    mask_ = h - 1;
    inv_ = 1.0 / std::max(cell, 1e-300);
    return true;
  }

  // PTB_FIND_OR_ADD_FROM over the points of this call.
  void operator()(f64 x, f64 y, f64 z, i32& k) {
    k = find(x, y);
    if (k > 0) return;
    if (n_ >= nmax_) {
      k = -1;
      return;
    }
    ++n_;
    pt_(ix_, n_) = x;
    pt_(iy_, n_) = y;
    if (iz_ >= 1) pt_(iz_, n_) = z;
    k = n_;
    file(n_);
  }

 private:
  i64 cell(f64 v) const {
    const f64 q = std::floor(v * inv_);
    return q < -kCellClamp ? -static_cast<i64>(kCellClamp)
                           : (q > kCellClamp ? static_cast<i64>(kCellClamp) : static_cast<i64>(q));
  }
  i64 start(i64 cx, i64 cy) const {
    const std::uint64_t k =
        static_cast<std::uint64_t>(cx) * 1000003u + static_cast<std::uint64_t>(cy);
    return hash_slot(static_cast<i64>(k), mask_) - 1;
  }

  void file(i32 k) {
    const f64 x = pt_(ix_, k), y = pt_(iy_, k);
    // A point without finite coordinates equals nothing.
    if (!std::isfinite(x) || !std::isfinite(y)) return;
    if (nfiled_ >= cap_) {
      if (tail_ == 0) tail_ = k;
      return;
    }
    i64 s = start(cell(x), cell(y));
    while (slots_[s] != 0) s = (s + 1) & mask_;
    slots_[s] = k;
    ++nfiled_;
  }

  i32 find(f64 x, f64 y) const {
    // Nothing is within a tolerance that is not positive, nor near a
    // coordinate that is not finite.
    if (!(tol_ > 0.0) || !std::isfinite(x) || !std::isfinite(y)) return 0;
    i32 best = 0;
    const auto same = [&](i32 k) {
      return PLN_SAME_POINT(pt_(ix_, k), pt_(iy_, k), x, y, tol_, tol_) == 1;
    };
    const i64 cx = cell(x), cy = cell(y);
    for (i64 j = cy - 1; j <= cy + 1; ++j) {
      for (i64 i = cx - 1; i <= cx + 1; ++i) {
        for (i64 s = start(i, j); slots_[s] != 0; s = (s + 1) & mask_) {
          const i32 k = slots_[s];
          if ((best == 0 || k < best) && same(k)) best = k;
        }
      }
    }
    if (best > 0 || tail_ == 0) return best;
    for (i64 k = tail_; k <= n_; ++k)
      if (same(static_cast<i32>(k))) return static_cast<i32>(k);
    return 0;
  }

  Mat<f64> pt_;
  i32 ix_, iy_, iz_;
  i32& n_;
  i32 nmax_;
  f64 tol_;
  Scratch<i32> slots_;
  i64 mask_ = 0, cap_ = 0, nfiled_ = 0;
  i32 tail_ = 0;
  f64 inv_ = 1.0;
};

}  // namespace

void STP_INTERSECT_TINS_plain(f64* PT1, i32 LD1, i32 IX1, i32 IY1, i32 IZ1, i32& N1, i32 NMAX1,
                              const i32* T1, i32 NT1, const f64* PT2, i32 LD2, i32 IX2, i32 IY2,
                              i32 IZ2, const i32* T2, i32 NT2, i32* LINES, i32& NLINES, i32 CAP,
                              i32* PAIRS, i32& STATUS, f64 TOL) {
  STATUS = 0;
  NLINES = 0;
  if (NT1 <= 0) return;
  // Points before F are never reused.
  const i32 F = N1 < INT32_MAX ? N1 + 1 : N1;
  const auto find = [&](f64 x, f64 y, f64 z, i32& k) {
    PTB_FIND_OR_ADD_FROM(PT1, LD1, IX1, IY1, IZ1, F, N1, NMAX1, x, y, z, TOL, k);
  };
  const Mat<const i32> t1(T1, 3, NT1), t2(T2, 3, std::max(NT2, 0));
  for (i32 i = 1; i <= NT1; ++i) {
    Tri3 A;
    if (!load_triangle(PT1, LD1, IX1, IY1, IZ1, t1, i, TOL, A)) continue;
    for (i32 j = 1; j <= NT2; ++j) {
      Tri3 B;
      if (!load_triangle(PT2, LD2, IX2, IY2, IZ2, t2, j, TOL, B)) continue;
      if (TRI3_BOXES_OVERLAP(A.x[0], A.y[0], A.x[1], A.y[1], A.x[2], A.y[2], B.x[0], B.y[0], B.x[1],
                             B.y[1], B.x[2], B.y[2]) == 0)
        continue;
      f64 xa = 0.0, ya = 0.0, xb = 0.0, yb = 0.0;
      if (!cut(A, B, xa, ya, xb, yb)) continue;
      if (!take_segment(A, xa, ya, xb, yb, find, PAIRS, CAP, NLINES, STATUS, TOL)) return;
    }
  }
  chain_pairs(PAIRS, LINES, NLINES, CAP, STATUS);
}

void STP_INTERSECT_TINS(f64* PT1, i32 LD1, i32 IX1, i32 IY1, i32 IZ1, i32& N1, i32 NMAX1,
                        const i32* T1, i32 NT1, const f64* PT2, i32 LD2, i32 IX2, i32 IY2, i32 IZ2,
                        const i32* T2, i32 NT2, i32* LINES, i32& NLINES, i32 CAP, i32* PAIRS,
                        i32& STATUS, f64 TOL) {
  const auto plain = [&] {
    STP_INTERSECT_TINS_plain(PT1, LD1, IX1, IY1, IZ1, N1, NMAX1, T1, NT1, PT2, LD2, IX2, IY2, IZ2,
                             T2, NT2, LINES, NLINES, CAP, PAIRS, STATUS, TOL);
  };
  if (NT1 <= 0 || NT2 <= 0) return plain();
  // Surface 2's triangles with their skips, boxes and planes, once.
  Scratch<Tri3> tris2(NT2);
  Scratch<i8> usable2(NT2);
  TriBoxGrid grid;
  if (!tris2.ok() || !usable2.ok() || !grid.build(PT2, LD2, IX2, IY2, T2, NT2)) return plain();
  const Mat<const i32> t1(T1, 3, NT1), t2(T2, 3, NT2);
  const Vec<Tri3> tri2(tris2.data(), NT2);
  const Vec<i8> use2(usable2.data(), NT2);
  for (i32 j = 1; j <= NT2; ++j)
    use2(j) = load_triangle(PT2, LD2, IX2, IY2, IZ2, t2, j, TOL, tri2(j)) ? 1 : 0;

  STATUS = 0;
  NLINES = 0;
  // Cells of the added points: 1.25 tolerances, and no finer than the
  // coordinates of surface 1 can number.
  const PointView<const f64> p1(PT1, LD1, IX1, IY1);
  f64 amax = 0.0;
  for (i32 i = 1; i <= NT1; ++i)
    for (i32 k = 1; k <= 3; ++k) {
      const f64 u = std::fmax(std::fabs(p1.x(t1(k, i))), std::fabs(p1.y(t1(k, i))));
      if (std::isfinite(u)) amax = std::fmax(amax, u);
    }
  // Each stored pair adds at most two points; a line through the terrains
  // meets about one edge of either surface per point.
  const i64 room = static_cast<i64>(NMAX1) - N1;
  const i64 expected = std::min(
      {room, 2 * static_cast<i64>(std::max(CAP, 0)) + 2, 2 * (static_cast<i64>(NT1) + NT2) + 1024});
  AddedPoints find(PT1, LD1, IX1, IY1, IZ1, N1, NMAX1, TOL);
  if (!find.init(expected, std::fmax(1.25 * TOL, amax * 0x1p-44))) return plain();

  for (i32 i = 1; i <= NT1; ++i) {
    Tri3 A;
    if (!load_triangle(PT1, LD1, IX1, IY1, IZ1, t1, i, TOL, A)) continue;
    const f64 xy[6] = {A.x[0], A.y[0], A.x[1], A.y[1], A.x[2], A.y[2]};
    const i32 nc = grid.candidates_of(xy, 1, NT2);
    const i32* c = grid.list();
    for (i32 m = 0; m < nc; ++m) {
      const i32 j = c[m];
      if (use2(j) == 0 || !boxes_overlap(A, tri2(j))) continue;
      f64 xa = 0.0, ya = 0.0, xb = 0.0, yb = 0.0;
      if (!cut(A, tri2(j), xa, ya, xb, yb)) continue;
      if (!take_segment(A, xa, ya, xb, yb, find, PAIRS, CAP, NLINES, STATUS, TOL)) return;
    }
  }
  chain_pairs(PAIRS, LINES, NLINES, CAP, STATUS);
}

i32 STP_INTERSECT_TINS_ENTRY(f64* PT1, i32 LD1, i32 IX1, i32 IY1, i32 IZ1, i32& N1, i32 NMAX1,
                             const i32* T1, i32 NT1, const f64* PT2, i32 LD2, i32 IX2, i32 IY2,
                             i32 IZ2, const i32* T2, i32 NT2, i32* LINES, i32& NLINES, i32 CAP,
                             i32* PAIRS, f64 TOL) {
  i32 status = 0;
  STP_INTERSECT_TINS(PT1, LD1, IX1, IY1, IZ1, N1, NMAX1, T1, NT1, PT2, LD2, IX2, IY2, IZ2, T2, NT2,
                     LINES, NLINES, CAP, PAIRS, status, TOL);
  return status;
}

}  // namespace tarvik
