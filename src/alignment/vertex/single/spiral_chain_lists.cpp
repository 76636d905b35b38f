// Lists of spiral-arc-spiral chain placements: the chain of the placed
// spiral-arc-spiral construction built for a turning sense, placed at every
// point where it fits, and listed with the mirror images.
//
// For the sense of +R the model closes a loop as in the single placement.
// For -R spiral 2 is laid turning away from the arc's centre M and then,
// with spiral 3, mirrored in the normal from M to spiral 2's straight: it
// then leaves the arc smoothly and ends heading against line 1, the arc
// turning back through pi - t1 - t2 before the placement.
#include "alignment/vertex/single/spiral_chain_lists.hpp"

#include <cmath>
#include <initializer_list>

#include "alignment/kernel/kernel.hpp"
#include "alignment/vertex/single/spiral_chain.hpp"
#include "planar/planar.hpp"

namespace tarvik {

namespace {

constexpr f64 kTol = f32(0.001f);  // arc ends coincide, no straight
constexpr f64 kMirrorArm = 100.0;  // second point of the mirror normal

struct Rec {
  f64 v[er::kSize] = {};
  f64& operator[](i32 slot) { return v[slot - 1]; }  // er:: slot numbers
  f64 operator[](i32 slot) const { return v[slot - 1]; }
};

// The chain in its model position at the start of line 1.
struct Model {
  Rec s1, s2, s3;
  f64 mx = 0.0, my = 0.0, cx = 0.0, cy = 0.0;
  f64 qx[2] = {}, qy[2] = {};  // the placements
  i32 count = 0;               // 1 when the circle touches the parallel
};

i32 lay_from_straight(f64 x1, f64 y1, f64 x2, f64 y2, f64 xs, f64 ys, f64 L, f64 R, f64& cx,
                      f64& cy, Rec& e) {
  f64 nx = 0.0, ny = 0.0, p = 0.0, n = 0.0;
  return CLO_BY_LENGTH_RADIUS(x1, y1, x2, y2, xs, ys, L, R, cx, cy, nx, ny, p, n, e[er::kR1],
                              e[er::kR2], e[er::kL], e[er::kX], e[er::kY], e[er::kDX], e[er::kDY]);
}

void end_point(const Rec& e, f64& x, f64& y) {
  CLO_END_POINT(e[er::kR1], e[er::kR2], e[er::kL], e[er::kX], e[er::kY], e[er::kX] + e[er::kDX],
                e[er::kY] + e[er::kDY], 0.0, x, y);
}

// Builds the model of the sense Rs (spiral 3 against spiral 2 when
// `against`, starting `straight` further along unless that is 0 within
// 0.001) and its placements on the parallel to line 1 through P.
i32 build(f64 X1, f64 Y1, f64 X2, f64 Y2, f64 PX, f64 PY, f64 R2, f64 Rs, f64 L1, f64 L2, f64 L3,
          bool against, f64 straight, Model& m) {
  if (X1 == X2 && Y1 == Y2) return 1;
  if (lay_from_straight(X1, Y1, X2, Y2, X1, Y1, L1, Rs, m.mx, m.my, m.s1) != 0) return 1;
  // Spiral 2 from line 1 (P2 towards P1), towards M's side for Rs > 0 and
  // away from it for Rs < 0, moved onto M and described from the circle.
  f64 nx = 0.0, ny = 0.0, p = 0.0, n = 0.0, spx = 0.0, spy = 0.0, sx = 0.0, sy = 0.0;
  Rec& s2 = m.s2;
  if (ELM_CLOTHOID_AT_RADIUS(m.mx, m.my, L2, Rs, X1, Y1, X2, Y2, nx, ny, p, n, s2[er::kR1],
                             s2[er::kR2], s2[er::kL], s2[er::kX], s2[er::kY], s2[er::kDX],
                             s2[er::kDY], spx, spy, sx, sy) != 0) {
    return 2;
  }
  f64 ex = 0.0, ey = 0.0;
  end_point(s2, ex, ey);
  const f64 a2 = std::fabs(R2);
  const bool with_spiral2 = s2[er::kR1] > 0.0;
  const f64 r2s = (with_spiral2 != against) ? a2 : 0.0 - a2;
  if (lay_from_straight(spx, spy, sx, sy, ex, ey, L3, r2s, m.cx, m.cy, m.s3) != 0) return 3;
  if (PLN_EQ_TOL(straight, 0.0, kTol) == 0) {
    f64 tx = 0.0, ty = 0.0;
    PLN_POINT_ALONG(ex, ey, ex + (sx - spx), ey + (sy - spy), straight, tx, ty);
    if (lay_from_straight(spx, spy, sx, sy, tx, ty, L3, r2s, m.cx, m.cy, m.s3) != 0) return 3;
  }
  if (Rs < 0.0) {
    // Mirror spirals 2 and 3 in the normal from M to spiral 2's straight.
    f64 gx = 0.0, gy = 0.0;
    PLN_FOOT(spx, spy, sx, sy, m.mx, m.my, gx, gy);
    TRN_MIRROR_ELEMENT(m.s2.v, m.mx, m.my, gx, gy);
    TRN_MIRROR_ELEMENT(m.s3.v, m.mx, m.my, gx, gy);
    TRN_MIRROR_POINT(m.cx, m.cy, m.mx, m.my, gx, gy);
  }
  const f64 d = PLN_DIST(m.mx, m.my, m.cx, m.cy);
  f64 ax = 0.0, ay = 0.0, bx = 0.0, by = 0.0;
  TRN_PARALLEL_AT_POINT(X1, Y1, X2, Y2, PX, PY, ax, ay, bx, by);
  f64 la = 0.0, lb = 0.0, lc = 0.0;
  PLN_LINE_ABC(ax, ay, bx, by, la, lb, lc);
  i32 code = 1;
  CIR_X_LINE_ABC(m.mx, m.my, d, la, lb, lc, m.qx[0], m.qy[0], m.qx[1], m.qy[1], code);
  if (code == 1) return 5;
  m.count = code == 2 ? 1 : 2;
  return 0;
}

// The chain placed at placement j: spirals 2 and 3 turned about M onto Q,
// everything slid by P - Q. Writes the entry, and the straight piece when
// `piece` is given.
void place(const Model& m, i32 j, f64 PX, f64 PY, f64 R, f64* entry, f64* piece) {
  const f64 qx = m.qx[j], qy = m.qy[j];
  const f64 sx = PX - qx, sy = PY - qy;
  const Vec<f64> e(entry, sce::kSize);
  auto put = [&](i32 at, const Rec& r) {
    for (i32 i = 1; i <= er::kSize; ++i) e(at + i - 1) = r[i];
    e(at + er::kX - 1) += sx;
    e(at + er::kY - 1) += sy;
  };
  put(sce::kSpiral1, m.s1);
  for (const i32 at : {sce::kSpiral2, sce::kSpiral3}) {
    const Rec& s = at == sce::kSpiral2 ? m.s2 : m.s3;
    Rec t;
    f64 c1 = 0.0, c2 = 0.0, c3 = 0.0, c4 = 0.0, c5 = 0.0, c6 = 0.0;
    CRV_ELEMENT_TRANSFORM(s[er::kR1], s[er::kR2], s[er::kL], s[er::kX], s[er::kY], s[er::kDX],
                          s[er::kDY], m.mx, m.my, m.cx, m.cy, m.mx, m.my, qx, qy, 0, c1, c2, c3, c4,
                          c5, c6, t[er::kR1], t[er::kR2], t[er::kL], t[er::kX], t[er::kY],
                          t[er::kDX], t[er::kDY]);
    if (at == sce::kSpiral2) t[er::kL] = s[er::kL];
    put(at, t);
  }
  // The arc from spiral 1's end to spiral 2's start.
  Rec e1, e2;
  for (i32 i = 1; i <= er::kSize; ++i) {
    e1[i] = e(sce::kSpiral1 + i - 1);
    e2[i] = e(sce::kSpiral2 + i - 1);
  }
  f64 xa = 0.0, ya = 0.0;
  end_point(e1, xa, ya);
  const f64 xb = e2[er::kX], yb = e2[er::kY];
  const f64 ra = e1[er::kR1] < 0.0 ? 0.0 - std::fabs(R) : std::fabs(R);
  e(sce::kXA) = xa;
  e(sce::kYA) = ya;
  e(sce::kXB) = xb;
  e(sce::kYB) = yb;
  e(sce::kRA) = ra;
  e(sce::kLA) = PLN_SAME_POINT(xa, ya, xb, yb, kTol, kTol) == 1
                    ? 0.0
                    : CIR_ARC_LENGTH_TO_END(ra, xa, ya, xb, yb, e2[er::kDX], e2[er::kDY]);
  if (piece != nullptr) {
    const Vec<f64> sp(piece, kStraightPieceSize);
    end_point(e2, sp(1), sp(2));
    sp(3) = e(sce::kSpiral3 + er::kX - 1);
    sp(4) = e(sce::kSpiral3 + er::kY - 1);
  }
}

i32 sense(bool against, f64 X1, f64 Y1, f64 X2, f64 Y2, f64 PX, f64 PY, f64 R2, f64 Rs, f64* LIST,
          i32& N, f64 L1, f64 L2, f64 L3) {
  Model m;
  const i32 code = build(X1, Y1, X2, Y2, PX, PY, R2, Rs, L1, L2, L3, against, 0.0, m);
  if (code != 0) return code;
  const Mat<f64> list(LIST, sce::kSize, kUnknownCount);
  for (i32 j = 0; j < m.count; ++j) {
    ++N;
    place(m, j, PX, PY, Rs, &list(1, N), nullptr);
  }
  return 0;
}

i32 list_both_senses(bool against, f64 X1, f64 Y1, f64 X2, f64 Y2, f64 PX, f64 PY, f64 R2, f64 R,
                     f64 L1, f64 L2, f64 L3, f64* LIST, i32& N) {
  N = 0;
  if (X1 == X2 && Y1 == Y2) return 0;
  f64 fx = 0.0, fy = 0.0, gx = 0.0, gy = 0.0;
  PLN_FOOT(X1, Y1, X2, Y2, PX, PY, fx, fy);
  PLN_OFFSET_LEFT(fx, fy, fx + (X2 - X1), fy + (Y2 - Y1), kMirrorArm, gx, gy);
  sense(against, X1, Y1, X2, Y2, PX, PY, R2, R, LIST, N, L1, L2, L3);
  sense(against, X1, Y1, X2, Y2, PX, PY, R2, 0.0 - R, LIST, N, L1, L2, L3);
  TRN_SAS_ADD_MIRRORS(LIST, N, fx, fy, gx, gy);
  return 0;
}

}  // namespace

void TRN_MIRROR_ELEMENT(f64* E, f64 AX, f64 AY, f64 BX, f64 BY) {
  const Vec<f64> e(E, er::kSize);
  ELM_MIRROR(e(er::kR1), e(er::kR2), e(er::kL), e(er::kX), e(er::kY), e(er::kDX), e(er::kDY), AX,
             AY, BX, BY, e(er::kR1), e(er::kR2), e(er::kL), e(er::kX), e(er::kY), e(er::kDX),
             e(er::kDY));
}

void TRN_MIRROR_POINT(f64& X, f64& Y, f64 AX, f64 AY, f64 BX, f64 BY) {
  f64 a = 0.0, b = 0.0, c = 0.0;
  PLN_LINE_ABC(AX, AY, BX, BY, a, b, c);
  PLN_MIRROR(X, Y, a, b, c, X, Y);
}

i32 TRN_SAS_SENSE_V(f64 X1, f64 Y1, f64 X2, f64 Y2, f64 PX, f64 PY, f64 R2, f64 Rs, f64* LIST,
                    i32& N, f64 L1, f64 L2, f64 L3) {
  return sense(false, X1, Y1, X2, Y2, PX, PY, R2, Rs, LIST, N, L1, L2, L3);
}

i32 TRN_SAS_SENSE_W(f64 X1, f64 Y1, f64 X2, f64 Y2, f64 PX, f64 PY, f64 R2, f64 Rs, f64* LIST,
                    i32& N, f64 L1, f64 L2, f64 L3) {
  return sense(true, X1, Y1, X2, Y2, PX, PY, R2, Rs, LIST, N, L1, L2, L3);
}

void TRN_SAS_ADD_MIRRORS(f64* LIST, i32& N, f64 FX, f64 FY, f64 GX, f64 GY) {
  const i32 n = N;
  const Mat<f64> list(LIST, sce::kSize, 2 * static_cast<i64>(n));
  for (i32 i = 1; i <= n; ++i) {
    list(sce::kLA, i) = CIR_ARC_LENGTH_TO_END(
        list(sce::kRA, i), list(sce::kXA, i), list(sce::kYA, i), list(sce::kXB, i),
        list(sce::kYB, i), list(sce::kSpiral2 + er::kDX - 1, i),
        list(sce::kSpiral2 + er::kDY - 1, i));
  }
  for (i32 i = 1; i <= n; ++i) {
    const i32 j = n + i;
    for (i32 r = 1; r <= sce::kSize; ++r) list(r, j) = list(r, i);
    for (const i32 at : {sce::kSpiral1, sce::kSpiral2, sce::kSpiral3}) {
      TRN_MIRROR_ELEMENT(&list(at, j), FX, FY, GX, GY);
    }
    TRN_MIRROR_POINT(list(sce::kXA, j), list(sce::kYA, j), FX, FY, GX, GY);
    TRN_MIRROR_POINT(list(sce::kXB, j), list(sce::kYB, j), FX, FY, GX, GY);
    list(sce::kRA, j) = 0.0 - list(sce::kRA, i);
  }
  N = 2 * n;
}

i32 TRN_SAS_LIST_V(f64 X1, f64 Y1, f64 X2, f64 Y2, f64 PX, f64 PY, f64 R2, f64 R, f64 L1, f64 L2,
                   f64 L3, f64* LIST, i32& N) {
  return list_both_senses(false, X1, Y1, X2, Y2, PX, PY, R2, R, L1, L2, L3, LIST, N);
}

i32 TRN_SAS_LIST_W(f64 X1, f64 Y1, f64 X2, f64 Y2, f64 PX, f64 PY, f64 R2, f64 R, f64 L1, f64 L2,
                   f64 L3, f64* LIST, i32& N) {
  return list_both_senses(true, X1, Y1, X2, Y2, PX, PY, R2, R, L1, L2, L3, LIST, N);
}

i32 TRN_SAS_ALL(f64 X1, f64 Y1, f64 X2, f64 Y2, f64 PX, f64 PY, f64 R2, f64 R, f64* LIST,
                f64* SLIST, i32& N, f64 L1, f64 L2, f64 L3, f64 T) {
  Model m;
  const i32 code = build(X1, Y1, X2, Y2, PX, PY, R2, R, L1, L2, L3, true, T, m);
  if (code != 0) return code;
  const i64 n = N;
  const Mat<f64> list(LIST, sce::kSize, n + 2);
  const Mat<f64> pieces(SLIST, kStraightPieceSize, n + 2);
  // Both placements, the touching one twice.
  place(m, 0, PX, PY, R, &list(1, n + 1), &pieces(1, n + 1));
  place(m, m.count - 1, PX, PY, R, &list(1, n + 2), &pieces(1, n + 2));
  N = static_cast<i32>(n + 2);
  return 0;
}

}  // namespace tarvik
