// Contour smoothing by parabolas through point triples or by corner curves.
//
// Method 1 fits a parabola to every three consecutive points, in a frame
// whose y axis runs from the chord towards the middle point, and samples
// each inner span as a blend that moves from the parabola of the triple
// ending with the span to that of the triple starting with it; a nearly
// straight triple or a span shorter than the step is sampled on its chord.
// Method 2 replaces every vertex by a curve between the midpoints of its two
// segments.
#include <cmath>

#include "planar/planar.hpp"
#include "surface/smoothing.hpp"

namespace tarvik {

namespace {

constexpr f64 kStepDiv = 10.0;
// P0 and P2 of a triple that coincide; a framed triple with its outer points
// at one abscissa; a span too short for a chord frame (single precision).
constexpr f64 kSameEnds = f32(1e-6f);
constexpr f64 kFlatAbscissa = f32(1e-6f);
constexpr f64 kChordMinLen = f32(1e-6f);
// A triple whose middle point lies within this fraction of its longest side
// from that side is almost straight (single precision).
constexpr f64 kStraightRatio = f32(0.05f);
// Parameter step of a corner curve when the step is large against the
// half-segment (single precision 1/6).
constexpr f64 kCornerStep = f32(1.0f / 6.0f);

// One curve of the parabola method: its frame, its three framed points, its
// coefficients, and whether it is a parabola (0: a straight chord).
struct Curve {
  f64 cos = 1.0, sin = 0.0;
  f64 x0 = 0.0, y0 = 0.0, x1 = 0.0, y1 = 0.0, x2 = 0.0, y2 = 0.0;
  f64 a = 0.0, b = 0.0;
  i32 ok = 0;
};

// The last triple's curve, shared by the triple and inner-span routines.
Curve kept;

f64 parabola_buf[2 * kSmoothBufCap];
f64 corner_buf[2 * kSmoothBufCap];

// The frame and framed points of a triple into c (left as they are where the
// frame routine does not set them).
void frame_triple(f64 x0, f64 y0, f64 x1, f64 y1, f64 x2, f64 y2, f64 l01, f64 l12, Curve& c) {
  CNT_PARABOLA_FRAME(x0, y0, x1, y1, x2, y2, l01, l12, c.ok, c.cos, c.sin, c.x0, c.y0, c.x1, c.y1,
                     c.x2, c.y2);
}

inline void to_plan(const Curve& c, f64 x, f64 y, f64& px, f64& py) {
  PLN_ROT_COS_SIN(x, y, c.cos, -c.sin, px, py);
}

// A count from a real, safe against values that are not numbers or too
// large for the buffers: trunc(q) within 0..limit.
inline i32 bounded_count(f64 q, i32 limit) {
  if (!(q >= 0.0)) return 0;
  if (q >= static_cast<f64>(limit)) return limit;
  return static_cast<i32>(std::trunc(q));
}

// The inner span's samples between the kept curve and the new one.
void CNT_BLEND_SAMPLES(const Curve& s, const Curve& n, f64 l12, f64 step, f64* buf, i32& m) {
  const Mat<f64> out(buf, 2, kSmoothBufCap);
  f64 dxs = 0.0, dxn = 0.0;
  i32 mn = 0;
  CNT_SAMPLE_COUNT(s.x1, s.x2, l12, step, m, dxs);
  CNT_SAMPLE_COUNT(n.x0, n.x1, l12, step, mn, dxn);
  f64 ts = 0.0;
  f64 tn = n.x0 - n.x1;
  for (i32 i = 1; i <= m - 1; ++i) {
    ts = ts + dxs;
    const f64 xs = s.x1 + ts;
    f64 ys = (s.a * ts - s.b) * ts + s.y1;
    // Neither curve may swing past its middle point away from the span.
    if ((s.y1 < s.y2 && ys < s.y1) || (s.y1 > s.y2 && ys > s.y1)) ys = s.y1;
    tn = tn + dxn;
    const f64 xn = n.x1 + tn;
    f64 yn = (n.a * tn - n.b) * tn + n.y1;
    if ((n.y1 < n.y0 && yn < n.y1) || (n.y1 > n.y0 && yn > n.y1)) yn = n.y1;
    f64 wsx = 0.0, wsy = 0.0, wnx = 0.0, wny = 0.0;
    to_plan(s, xs, ys, wsx, wsy);
    to_plan(n, xn, yn, wnx, wny);
    out(1, i) = (wnx * i + wsx * (m - i)) / m;
    out(2, i) = (wny * i + wsy * (m - i)) / m;
  }
}

}  // namespace

void CNT_STEP_LENGTH(f64 X0, f64 Y0, f64 X1, f64 Y1, f64 X2, f64 Y2, f64 H, f64 DIV, f64& STEP) {
  const f64 a = PLN_DIST(X0, Y0, X1, Y1);
  const f64 b = PLN_DIST(X1, Y1, X2, Y2);
  const f64 l = (a > b ? a : b) / DIV;
  STEP = H > l ? H : l;
}

void CNT_SAMPLE_COUNT(f64 XS, f64 XE, f64 LEN, f64 STEP, i32& M, f64& DX) {
  // A zero-length span at a zero step (0 / 0) is one sample: its end.
  M = bounded_count(LEN / STEP, kSmoothBufCap - 1) + 1;
  DX = (XE - XS) / M;
}

void CNT_BISECTOR_FOOT(f64 X0, f64 Y0, f64 X2, f64 Y2, f64 C, f64 L01, f64 L12, f64& FX, f64& FY) {
  PLN_POINT_AT_RATIO(X2, Y2, X0 - X2, Y0 - Y2, C, C * L12 / (L01 + L12), FX, FY);
}

void CNT_PARABOLA_FRAME(f64 X0, f64 Y0, f64 X1, f64 Y1, f64 X2, f64 Y2, f64 L01, f64 L12, i32& OK,
                        f64& COS, f64& SIN, f64& FX0, f64& FY0, f64& FX1, f64& FY1, f64& FX2,
                        f64& FY2) {
  OK = 0;
  if (PLN_SAME_POINT(X0, Y0, X2, Y2, kSameEnds, kSameEnds)) {
    FX0 = X0, FY0 = Y0, FX1 = X1, FY1 = Y1, FX2 = X2, FY2 = Y2;
    return;
  }
  const f64 c = PLN_DIST(X0, Y0, X2, Y2);
  f64 m = L12;
  if (c > m) m = c;
  if (L01 > m) m = L01;
  // Distance of the opposite vertex from the longest side.
  f64 a = 0.0, b = 0.0, cc = 0.0, h = 0.0;
  if (L01 == m) {
    LNX_LINE_COEFFS(X0, Y0, X1, Y1, a, b, cc);
    PLN_DIST_TO_ABC(a, b, cc, X2, Y2, h);
  } else if (c == m) {
    LNX_LINE_COEFFS(X0, Y0, X2, Y2, a, b, cc);
    PLN_DIST_TO_ABC(a, b, cc, X1, Y1, h);
  } else {
    LNX_LINE_COEFFS(X1, Y1, X2, Y2, a, b, cc);
    PLN_DIST_TO_ABC(a, b, cc, X0, Y0, h);
  }
  if (m * kStraightRatio > h) return;
  OK = 1;
  f64 fx = 0.0, fy = 0.0;
  CNT_BISECTOR_FOOT(X0, Y0, X2, Y2, c, L01, L12, fx, fy);
  // Halfway between the bisector's foot and the chord's midpoint.
  const f64 dx = fx * 0.5 + (X0 + X2) * 0.25;
  const f64 dy = fy * 0.5 + (Y0 + Y2) * 0.25;
  f64 ux = 0.0, uy = 1.0, len = 0.0;
  PLN_UNIT_DIR(dx, dy, X1, Y1, ux, uy, len);
  COS = uy;
  SIN = -ux;
  PLN_ROT_COS_SIN(X0, Y0, COS, SIN, FX0, FY0);
  PLN_ROT_COS_SIN(X1, Y1, COS, SIN, FX1, FY1);
  PLN_ROT_COS_SIN(X2, Y2, COS, SIN, FX2, FY2);
}

void CNT_PARABOLA_COEFFS(f64 X0, f64 Y0, f64 X1, f64 Y1, f64 X2, f64 Y2, f64& A, f64& B) {
  // Outer points at one abscissa, or the middle point at an outer one's (a
  // frame left unrotated for a triple too small for a direction can give
  // that): no parabola y(x) through the three without a swing far beyond
  // them, so the curve is straight.
  if (std::fabs(X0 - X2) < kFlatAbscissa || std::fabs(X0 - X1) < kFlatAbscissa ||
      std::fabs(X2 - X1) < kFlatAbscissa) {
    A = 0.0;
    B = 0.0;
    return;
  }
  const f64 q = X0 - X2;
  const f64 d = ((Y0 - Y1) / (X0 - X1)) / q;
  const f64 e = -((Y2 - Y1) / q) / (X2 - X1);
  A = e + d;
  B = d * (X2 - X1) + e * (X0 - X1);
  // Coefficients beyond the range of doubles (heights near 1e300): straight.
  if (!(std::isfinite(A) && std::isfinite(B))) {
    A = 0.0;
    B = 0.0;
  }
}

void CNT_CHORD_FRAME(f64 XA, f64 YA, f64 XB, f64 YB, f64 DX, f64 DY, f64 LEN, f64& COS, f64& SIN,
                     f64& FXA, f64& FYA, f64& FXB, f64& FYB) {
  if (LEN > kChordMinLen) {
    COS = DX / LEN;
    SIN = DY / LEN;
    PLN_ROT_COS_SIN(XA, YA, COS, SIN, FXA, FYA);
    PLN_ROT_COS_SIN(XB, YB, COS, SIN, FXB, FYB);
    return;
  }
  COS = 1.0;
  SIN = 0.0;
  FXA = XA, FYA = YA, FXB = XB, FYB = YB;
}

void CNT_PARABOLA_TRIPLE(f64 X0, f64 Y0, f64 X1, f64 Y1, f64 X2, f64 Y2, f64& D01X, f64& D01Y,
                         f64& L01, f64& D12X, f64& D12Y, f64& L12, f64 STEP, i32 BUFCAP, f64* BUF,
                         i32& M, i32 MODE) {
  D01X = X0 - X1;
  D01Y = Y0 - Y1;
  L01 = std::sqrt(D01X * D01X + D01Y * D01Y);
  D12X = X1 - X2;
  D12Y = Y1 - Y2;
  L12 = std::sqrt(D12X * D12X + D12Y * D12Y);
  frame_triple(X0, Y0, X1, Y1, X2, Y2, L01, L12, kept);
  if (STEP > L01 || STEP > L12) {
    kept.ok = 0;
  } else if (kept.ok) {
    CNT_PARABOLA_COEFFS(kept.x0, kept.y0, kept.x1, kept.y1, kept.x2, kept.y2, kept.a, kept.b);
  }
  const Mat<f64> buf(BUF, 2, BUFCAP);
  f64 t = 0.0, dx = 0.0;
  f64 ex = X1, ey = Y1;  // the span's end
  if (MODE == 1) {
    if (!kept.ok) {
      CNT_CHORD_FRAME(X0, Y0, X1, Y1, D01X, D01Y, L01, kept.cos, kept.sin, kept.x0, kept.y0,
                      kept.x1, kept.y1);
      kept.a = 0.0;
      kept.b = 0.0;
    }
    CNT_SAMPLE_COUNT(kept.x0, kept.x1, L01, STEP, M, dx);
    t = kept.x0 - kept.x1;
  } else {
    if (!kept.ok) {
      CNT_CHORD_FRAME(X1, Y1, X2, Y2, D12X, D12Y, L12, kept.cos, kept.sin, kept.x1, kept.y1,
                      kept.x2, kept.y2);
      kept.a = 0.0;
      kept.b = 0.0;
    }
    CNT_SAMPLE_COUNT(kept.x1, kept.x2, L12, STEP, M, dx);
    ex = X2;
    ey = Y2;
  }
  if (M > BUFCAP) M = BUFCAP;
  for (i32 j = 1; j <= M - 1; ++j) {
    t = t + dx;
    to_plan(kept, kept.x1 + t, (kept.a * t - kept.b) * t + kept.y1, buf(1, j), buf(2, j));
  }
  buf(1, M) = ex;
  buf(2, M) = ey;
}

void CNT_PARABOLA_INNER_SPAN(f64 X1, f64 Y1, f64 X2, f64 Y2, f64 X3, f64 Y3, f64 D12X, f64 D12Y,
                             f64 L12, f64& D23X, f64& D23Y, f64& L23, f64 STEP, i32 BUFCAP,
                             f64* BUF, i32& M) {
  if (!kept.ok) {
    // The kept curve is straight: the chord of this span, P1 in the middle.
    CNT_CHORD_FRAME(X1, Y1, X2, Y2, D12X, D12Y, L12, kept.cos, kept.sin, kept.x1, kept.y1, kept.x2,
                    kept.y2);
    kept.a = 0.0;
    kept.b = 0.0;
  }
  D23X = X2 - X3;
  D23Y = Y2 - Y3;
  L23 = std::sqrt(D23X * D23X + D23Y * D23Y);
  Curve next = kept;
  frame_triple(X1, Y1, X2, Y2, X3, Y3, L12, L23, next);
  if (STEP > L23 || STEP > L12) {
    next.ok = 0;
  } else if (next.ok) {
    CNT_PARABOLA_COEFFS(next.x0, next.y0, next.x1, next.y1, next.x2, next.y2, next.a, next.b);
  }
  if (!next.ok) {
    // Straight: the chord of this span, P2 in the middle.
    CNT_CHORD_FRAME(X1, Y1, X2, Y2, D12X, D12Y, L12, next.cos, next.sin, next.x0, next.y0, next.x1,
                    next.y1);
    next.a = 0.0;
    next.b = 0.0;
  }
  CNT_BLEND_SAMPLES(kept, next, L12, STEP, BUF, M);
  if (M > BUFCAP) M = BUFCAP;
  const Mat<f64> buf(BUF, 2, BUFCAP);
  buf(1, M) = X2;
  buf(2, M) = Y2;
  kept = next;
}

void CNT_APPEND_POINTS(f64 X0, f64 Y0, const f64* BUF, i32 M, f64* OUT, i32& NOUT, i32 CAP,
                       i32& CODE) {
  const Mat<f64> out(OUT, 2, CAP < 0 ? 0 : CAP);
  const Mat<const f64> buf(BUF, 2, M < 0 ? 0 : M);
  CODE = 0;
  if (NOUT == 0) {
    if (CAP < 1) {
      CODE = 1;
      return;
    }
    NOUT = 1;
    out(1, 1) = X0;
    out(2, 1) = Y0;
  }
  for (i32 i = 1; i <= M; ++i) {
    if (NOUT >= CAP) {
      CODE = 1;
      return;
    }
    ++NOUT;
    out(1, NOUT) = buf(1, i);
    out(2, NOUT) = buf(2, i);
  }
}

void CNT_SMOOTH_PARABOLAS(const f64* P, i32 LD, i32 IX, i32 IY, i32 FIRST, i32 LAST, f64 H,
                          i32 ENDS, f64* OUT, i32& NOUT, i32 CAP, i32& CODE) {
  CODE = 0;
  NOUT = 0;
  const i32 count = LAST - FIRST + 1;
  if (count < 2) return;
  const Mat<const f64> p(P, LD, LAST);
  auto x = [&](i32 i) { return p(IX, i); };
  auto y = [&](i32 i) { return p(IY, i); };
  // Every append reports its own overflow; once OUT is full the code stays.
  auto append = [&](f64 x0, f64 y0, const f64* buf, i32 m) {
    i32 code = 0;
    CNT_APPEND_POINTS(x0, y0, buf, m, OUT, NOUT, CAP, code);
    if (code != 0) CODE = code;
  };
  if (count == 2) {
    const f64 end[2] = {x(LAST), y(LAST)};
    append(x(FIRST), y(FIRST), end, 1);
    return;
  }
  f64 d01x = 0.0, d01y = 0.0, l01 = 0.0, d12x = 0.0, d12y = 0.0, l12 = 0.0, step = 0.0;
  i32 m = 0;
  CNT_STEP_LENGTH(x(FIRST), y(FIRST), x(FIRST + 1), y(FIRST + 1), x(FIRST + 2), y(FIRST + 2), H,
                  kStepDiv, step);
  CNT_PARABOLA_TRIPLE(x(FIRST), y(FIRST), x(FIRST + 1), y(FIRST + 1), x(FIRST + 2), y(FIRST + 2),
                      d01x, d01y, l01, d12x, d12y, l12, step, kSmoothBufCap, parabola_buf, m, 1);
  if (ENDS != 2 && ENDS != 3) append(x(FIRST), y(FIRST), parabola_buf, m);
  for (i32 i = FIRST; i <= LAST - 3; ++i) {
    CNT_STEP_LENGTH(x(i + 1), y(i + 1), x(i + 2), y(i + 2), x(i + 3), y(i + 3), H, kStepDiv, step);
    f64 d23x = 0.0, d23y = 0.0, l23 = 0.0;
    CNT_PARABOLA_INNER_SPAN(x(i + 1), y(i + 1), x(i + 2), y(i + 2), x(i + 3), y(i + 3), d12x, d12y,
                            l12, d23x, d23y, l23, step, kSmoothBufCap, parabola_buf, m);
    append(x(i + 1), y(i + 1), parabola_buf, m);
    d12x = d23x, d12y = d23y, l12 = l23;
  }
  if (ENDS != 2 && ENDS != 4) {
    CNT_STEP_LENGTH(x(LAST - 2), y(LAST - 2), x(LAST - 1), y(LAST - 1), x(LAST), y(LAST), H,
                    kStepDiv, step);
    CNT_PARABOLA_TRIPLE(x(LAST - 2), y(LAST - 2), x(LAST - 1), y(LAST - 1), x(LAST), y(LAST), d01x,
                        d01y, l01, d12x, d12y, l12, step, kSmoothBufCap, parabola_buf, m, 2);
    append(x(LAST - 1), y(LAST - 1), parabola_buf, m);
  }
}

void CNT_CORNER_CURVE(f64 AX, f64 AY, f64 BX, f64 BY, f64 CX, f64 CY, f64 STEP, f64 K, f64* BUF,
                      i32& N1, i32& N2, i32 BUFCAP, i32& CODE) {
  CODE = 0;
  N1 = 0;
  N2 = 0;
  const f64 ab = PLN_DIST(AX, AY, BX, BY);
  const f64 cb = PLN_DIST(CX, CY, BX, BY);
  f64 wa = 3.0 * STEP > ab ? kCornerStep : (0.5 / ab) * STEP;
  f64 wc = 3.0 * STEP > cb ? kCornerStep : (0.5 / cb) * STEP;
  // A step of 0 at a repeated point (0 / 0) or one that is not a number gives
  // no parameter step: the curve of a point is sampled like a wide one.
  if (!(wa > 0.0) || !std::isfinite(wa)) wa = kCornerStep;
  if (!(wc > 0.0) || !std::isfinite(wc)) wc = kCornerStep;
  const Mat<f64> buf(BUF, 2, BUFCAP < 0 ? 0 : BUFCAP);
  auto put = [&](f64 v) {
    if (N2 >= BUFCAP) {
      CODE = 1;
      return false;
    }
    ++N2;
    // The parameter summed up to 1 can pass it by a rounding: 1 - v is then
    // a hair below 0, whose power to a fractional exponent is no number.
    // It is taken as 0, the curve's end (an integer exponent keeps its own
    // tiny value).
    const f64 u = 1.0 - v;
    const f64 pu = u < 0.0 && K != std::floor(K) ? 0.0 : std::pow(u, K);
    buf(1, N2) = ((AX - BX) * pu + BX) + (CX - BX) * std::pow(v, K);
    buf(2, N2) = ((AY - BY) * pu + BY) + (CY - BY) * std::pow(v, K);
    return true;
  };
  const i32 o = bounded_count(((0.5 - wa) + wa) / wa, BUFCAP + 1);
  f64 v = wa;
  for (i32 i = 1; i <= o; ++i) {
    if (!put(v)) return;
    v = v + wa;
  }
  N1 = N2;
  const i32 n = bounded_count((wc + 0.5) / wc, BUFCAP + 1);
  v = 0.5;
  for (i32 i = 1; i <= n; ++i) {
    if (!put(v)) return;
    v = v + wc;
  }
  if (N2 >= BUFCAP) {
    CODE = 1;
    return;
  }
  ++N2;
  buf(1, N2) = CX;
  buf(2, N2) = CY;
}

void CNT_SMOOTH_CORNERS(const f64* P, i32 LD, i32 IX, i32 IY, i32 FIRST, i32 LAST, f64 H, i32 WRAP,
                        f64 K, f64* OUT, i32& NOUT, i32 CAP, i32& CODE) {
  CODE = 0;
  NOUT = 0;
  const i32 t = LAST - FIRST;
  if (t < 1) return;
  const Mat<const f64> p(P, LD, LAST);
  auto x = [&](i32 i) { return p(IX, i); };
  auto y = [&](i32 i) { return p(IY, i); };
  auto append = [&](f64 x0, f64 y0, const f64* buf, i32 m) {
    i32 code = 0;
    CNT_APPEND_POINTS(x0, y0, buf, m, OUT, NOUT, CAP, code);
    if (code != 0) CODE = code;
  };
  auto append_point = [&](f64 px, f64 py) {
    const f64 one[2] = {px, py};
    append(px, py, one, NOUT == 0 ? 0 : 1);
  };
  if (t == 1) {
    append_point(x(FIRST), y(FIRST));
    append_point(x(LAST), y(LAST));
    return;
  }
  if (K <= 0.0) {
    // No curve: the line as it is (a closed line's last point once more, for
    // the caller to drop).
    for (i32 i = FIRST; i <= LAST; ++i) append_point(x(i), y(i));
    if (WRAP == 1) append_point(x(LAST), y(LAST));
    return;
  }
  auto mid_x = [&](i32 i, i32 j) { return (x(i) + x(j)) * 0.5; };
  auto mid_y = [&](i32 i, i32 j) { return (y(i) + y(j)) * 0.5; };
  // The corner at vertex b between the midpoints of (a, b) and (b, c).
  auto corner = [&](i32 a, i32 b, i32 c) {
    const f64 ax = mid_x(a, b), ay = mid_y(a, b), cx = mid_x(b, c), cy = mid_y(b, c);
    f64 step = 0.0;
    CNT_STEP_LENGTH(ax, ay, x(b), y(b), cx, cy, H, kStepDiv, step);
    i32 n1 = 0, n2 = 0, code = 0;
    CNT_CORNER_CURVE(ax, ay, x(b), y(b), cx, cy, step, K, corner_buf, n1, n2, kSmoothBufCap, code);
    if (code != 0) CODE = code;
    append(ax, ay, corner_buf, n2);
  };
  if (WRAP == 1 && t == 2) {
    corner(FIRST, FIRST + 1, LAST);
    corner(FIRST + 1, LAST, FIRST);
    corner(LAST, FIRST, FIRST + 1);
    return;
  }
  if (WRAP == 0) {
    append_point(x(FIRST), y(FIRST));
    append_point(mid_x(FIRST, FIRST + 1), mid_y(FIRST, FIRST + 1));
  }
  for (i32 j = FIRST + 1; j <= LAST - 1; ++j) corner(j - 1, j, j + 1);
  if (WRAP == 0) append_point(x(LAST), y(LAST));
  if (WRAP == 1) {
    corner(LAST - 1, LAST, FIRST);
    corner(LAST, FIRST, FIRST + 1);
  }
}

i32 CNT_SMOOTH_POLYLINE(f64* P, i32& N, const f64* SET, i32 CLOSED, i32 METHOD, f64 K, f64* OUT,
                        i32& NOUT, i32 CAP) {
  if (METHOD != 1 && METHOD != 2) {
    NOUT = 0;
    return kSmoothBadMethod;
  }
  const f64 h = Vec<const f64>(SET, 9)(9);
  // A closed line needs three points; fewer are smoothed as an open line.
  const bool closed = CLOSED == 1 && N >= 3;
  i32 code = 0;
  if (!closed) {
    if (METHOD == 1) {
      CNT_SMOOTH_PARABOLAS(P, 2, 1, 2, 1, N, h, 0, OUT, NOUT, CAP, code);
    } else {
      CNT_SMOOTH_CORNERS(P, 2, 1, 2, 1, N, h, 0, K, OUT, NOUT, CAP, code);
    }
    return code;
  }
  if (METHOD == 1) {
    // The first three points again after the last, so that the spans run on
    // round the ring.
    const Mat<f64> p(P, 2, N + 3);
    for (i32 i = 1; i <= 3; ++i) {
      p(1, N + i) = p(1, i);
      p(2, N + i) = p(2, i);
    }
    N = N + 3;
    CNT_SMOOTH_PARABOLAS(P, 2, 1, 2, 1, N, h, 2, OUT, NOUT, CAP, code);
  } else {
    CNT_SMOOTH_CORNERS(P, 2, 1, 2, 1, N, h, 1, K, OUT, NOUT, CAP, code);
  }
  // The last point repeats the first: dropped, unless OUT filled before the
  // ring was closed.
  if (code == 0 && NOUT >= 1) NOUT = NOUT - 1;
  return code;
}

}  // namespace tarvik
