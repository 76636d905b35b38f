// How two segments meet, resolved into pieces: the relation code, the meeting
// point and the stretches into which the two segments fall. Every noding
// routine is driven by this code.
#include "overlay/segrel.hpp"

#include <cmath>

#include "overlay/overlay.hpp"
#include "planar/planar.hpp"

namespace tarvik {

namespace {

// One relation code with its pieces, as (start, end) end labels: 1, 2 the
// ends of segment 1, 3, 4 those of segment 2, 5 the meeting point.
struct PieceRow {
  i32 code;
  i32 count;
  i32 labels[8];
};

constexpr PieceRow kPieces[] = {
    {0, 2, {1, 2, 3, 4}},
    {10, 4, {1, 5, 5, 2, 3, 5, 5, 4}},
    {1, 3, {1, 2, 3, 1, 1, 4}},
    {2, 3, {1, 2, 3, 2, 2, 4}},
    {3, 3, {1, 3, 3, 2, 3, 4}},
    {4, 3, {1, 4, 4, 2, 3, 4}},
    {13, 2, {1, 2, 1, 4}},
    {14, 2, {1, 2, 3, 1}},
    {23, 2, {1, 2, 2, 4}},
    {24, 2, {1, 2, 3, 2}},
    {-5, 1, {1, 2}},
    {-6, 1, {1, 2}},
    {-10, 2, {1, 2, 1, 4}},
    {-11, 2, {1, 4, 4, 2}},
    {-12, 2, {1, 2, 2, 4}},
    {-20, 2, {1, 2, 2, 3}},
    {-21, 2, {1, 3, 3, 2}},
    {-22, 2, {3, 1, 1, 2}},
    {-30, 2, {1, 2, 2, 4}},
    {-31, 2, {1, 4, 4, 2}},
    {-32, 2, {4, 1, 1, 2}},
    {-40, 2, {3, 1, 1, 2}},
    {-41, 2, {1, 2, 2, 3}},
    {-42, 2, {1, 3, 3, 2}},
    {-15, 3, {1, 3, 3, 4, 4, 2}},
    {-16, 3, {1, 4, 4, 3, 3, 2}},
    {-25, 3, {3, 1, 1, 2, 2, 4}},
    {-26, 3, {4, 1, 1, 2, 2, 3}},
    {-35, 3, {1, 3, 3, 2, 2, 4}},
    {-36, 3, {1, 4, 4, 2, 2, 3}},
    {-45, 3, {3, 1, 1, 4, 4, 2}},
    {-46, 3, {4, 1, 1, 3, 3, 2}},
};

// count and pieces of a code; a code the table lacks (the segment meet never
// gives one) leaves count 0 and the pieces alone.
void fill_pieces(i32 code, i32& count, i32* pieces) {
  count = 0;
  for (const PieceRow& row : kPieces) {
    if (row.code != code) continue;
    const Mat<i32> p(pieces, 2, 4);
    for (i32 k = 1; k <= row.count; ++k) {
      p(1, k) = row.labels[2 * (k - 1)];
      p(2, k) = row.labels[2 * (k - 1) + 1];
    }
    count = row.count;
    return;
  }
}

// After the segment meet: the collinear case is replaced by its overlap code.
void finish_relation(f64 x1, f64 y1, f64 x2, f64 y2, f64 x3, f64 y3, f64 x4, f64 y4, f64 tol,
                     i32& code, i32& count, i32* pieces) {
  if (code == -1) {
    i32 c = 0;
    OVL_COLLINEAR_CASES(x1, y1, x2, y2, x3, y3, x4, y4, tol, c);
    code = -c;
  }
  fill_pieces(code, count, pieces);
}

}  // namespace

void OVL_SEG_RELATION(f64 x1, f64 y1, f64 x2, f64 y2, f64 k1, f64 b1, f64 x3, f64 y3, f64 x4,
                      f64 y4, f64 k2, f64 b2, f64 tol, i32& code, f64& x, f64& y, i32& count,
                      i32* pieces) {
  OVL_SEG_SEG(x1, y1, x2, y2, k1, b1, x3, y3, x4, y4, k2, b2, tol, code, x, y);
  finish_relation(x1, y1, x2, y2, x3, y3, x4, y4, tol, code, count, pieces);
}

void OVL_SEG_RELATION_B(f64 x1, f64 y1, f64 x2, f64 y2, f64 x3, f64 y3, f64 x4, f64 y4, f64 tol,
                        i32& code, f64& x, f64& y, i32& count, i32* pieces) {
  OVL_NEAR_VERTICAL(x1, y1, x2, y2, x3, y3, x4, y4, tol, code, x, y);
  finish_relation(x1, y1, x2, y2, x3, y3, x4, y4, tol, code, count, pieces);
}

void OVL_COLLINEAR_CASES(f64 x1, f64 y1, f64 x2, f64 y2, f64 x3, f64 y3, f64 x4, f64 y4, f64 tol,
                         i32& code) {
  // The dominant axis of segment 1; exactly 45 degrees takes y.
  const bool use_x = std::fabs(x1 - x2) > std::fabs(y1 - y2);
  const f64 p1 = use_x ? x1 : y1;
  const f64 p2 = use_x ? x2 : y2;
  const f64 p3 = use_x ? x3 : y3;
  const f64 p4 = use_x ? x4 : y4;

  // Segments that do not reach each other. Strict and without tolerance:
  // ends that are only equal within tol still lie apart here.
  if ((p1 < p3 && p1 < p4 && p2 < p3 && p2 < p4) || (p1 > p3 && p1 > p4 && p2 > p3 && p2 > p4)) {
    code = 0;
    return;
  }

  // H, L: high and low end of segment 1; U, V: segment 2's ends, taken
  // backwards too when segment 1 rises along the axis.
  const bool falling = p1 > p2;
  const f64 H = falling ? p1 : p2;
  const f64 L = falling ? p2 : p1;
  const f64 U = falling ? p3 : p4;
  const f64 V = falling ? p4 : p3;
  auto pick = [&](i32 when_falling, i32 when_rising) {
    return falling ? when_falling : when_rising;
  };

  if (PLN_EQ_TOL(L, V, tol)) {
    if (PLN_EQ_TOL(H, U, tol)) {
      code = 5;
    } else if (U < V) {
      code = pick(20, 10);
    } else if (U < H) {
      code = pick(21, 11);
    } else {
      code = pick(22, 12);
    }
    return;
  }
  if (PLN_EQ_TOL(L, U, tol)) {
    if (PLN_EQ_TOL(H, V, tol)) {
      code = 6;
    } else if (V < U) {
      code = pick(30, 40);
    } else if (V > H) {
      code = pick(32, 41);
    } else {
      code = pick(31, 42);
    }
    return;
  }
  if (PLN_EQ_TOL(H, V, tol)) {
    if (U > H) {
      code = pick(40, 30);
    } else if (U > L) {
      code = pick(42, 31);
    } else {
      code = pick(41, 32);
    }
    return;
  }
  if (PLN_EQ_TOL(H, U, tol)) {
    if (V > H) {
      code = pick(10, 20);
    } else if (V > L) {
      code = pick(11, 21);
    } else {
      code = pick(12, 22);
    }
    return;
  }

  // No equal ends.
  const bool u_in = L < U && U < H;
  const bool v_in = L < V && V < H;
  if (u_in && v_in) {
    code = U > V ? 15 : 16;
  } else if (V < L && U > H) {
    code = 25;
  } else if (U < L && V > H) {
    code = 26;
  } else if (v_in) {
    code = U > V ? pick(45, 35) : pick(36, 46);
  } else if (u_in) {
    code = U > V ? pick(35, 45) : pick(46, 36);
  } else {
    code = 0;
  }
}

}  // namespace tarvik
