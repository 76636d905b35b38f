// Tangent-circle family: circles tangent to two circles (QX_JCL_OK1, OK2,
// OK4, OK5, and the angular sweeps QX_J_OKR3L, OKR3R, OKR3U), to a line and
// a circle (QX_JCL_RC1 to RC5), to an element (QX_JCL_CA1 to CA4),
// transitions from an element through a circle (QX_JCL_CA5, CA6), common
// tangent lines (QX_JCL_RR2 to RR4), and single clothoids sampled as points
// (QX_JZ_CLO3, CLO3D, CL3S, CLO4, QX_J_CLPA1). After each call: its codes,
// counts within the sizes stated, nothing written on an argument error,
// records of numbers for finite figures. Figures are mostly plausible
// (lattice points, survey-sized radii, elements of a few stations), now and
// then hostile reals anywhere; tables have exactly the size the header
// states, so that a write past it is reported.
#include <cmath>
#include <cstdint>
#include <utility>

#include "fuzz_input.hpp"
#include "tarvik.h"

namespace {

using fuzz::Array;
using fuzz::Input;

double coord(Input& in, bool hostile) { return in.lattice(8, 5.0, -20.0, hostile); }
// Zero and 1e-9 are among the plausible radii, so a circle shrunk to a point is an ordinary case
// here and its records must still be finite. Negative or non-finite radii can come from the
// hostile branch alone.
double radius(Input& in, bool hostile) {
  if (hostile && in.one_in(8)) return in.hostile_real();
  return in.pick<double>({0.0, 1e-9, 1.0, 2.5, 5.0, 10.0, 40.0, 1000.0});
}
// The list includes 0.0, so the calls must also keep their promised counts with a tolerance that
// forgives nothing.
double tol(Input& in, bool hostile) {
  if (hostile && in.one_in(8)) return in.hostile_real();
  return in.pick<double>({1e-9, 1e-6, 1e-3, 0.0, 0.1});
}

// Every value of the first n columns (of `rows` values) is a number: an
// element that cannot be evaluated gives no circle or segment, not NaN ones.
void finite_columns(const Array<double>& t, int rows, int32_t n, const char* what) {
  // The product is taken in 64 bits and read as a flat run: rows 7 and n 3 check the first 21
  // values and leave the rest alone. An n of 0 checks nothing. Callers must have proved n within
  // the table first, since this loop takes its bound from n and not from the array.
  for (int64_t i = 0; i < rows * static_cast<int64_t>(n); ++i) {
    fuzz::require(std::isfinite(t.data()[i]), what);
  }
}

// One curved element as the calls take it: r1 with a sign, r2 as a magnitude, l the length, (x, y)
// a point and (dx, dy) a direction made from the cosine and sine of one angle, so of unit length
// for a finite angle.
struct Element {
  double r1, r2, l, x, y, dx, dy;
};

Element element(Input& in, bool hostile) {
  Element e{};
  // The sign is a separate draw made for the listed radii; a hostile value is returned as it
  // comes, without that draw.
  auto rad = [&]() {
    if (hostile && in.one_in(8)) return in.hostile_real();
    const double r = in.pick<double>({30.0, 100.0, 1e20, 999999.0, 60.0, 5.0});
    return in.coin() ? r : -r;
  };
  e.r1 = rad();
  // The turning side is carried by r1 alone: a drawn -30 becomes 30 here. A NaN passes through
  // fabs unchanged, so hostile input still reaches the call.
  e.r2 = std::fabs(rad());
  // The && binds tighter than the ?:, so a run that is not hostile goes straight to the list.
  // Lengths of 0 and 1e-9 are plausible elements too, and scan_size still gives them a table.
  e.l = hostile && in.one_in(8) ? in.hostile_real() : in.pick<double>({0.0, 2.5, 10.0, 40.0, 1e-9});
  e.x = coord(in, hostile);
  e.y = coord(in, hostile);
  // The angle is in radians, and -4 to 4 covers more than a full turn, so each direction can
  // occur. An infinite hostile angle makes both components NaN.
  const double a = in.real(-4.0, 4.0, hostile);
  e.dx = std::cos(a);
  e.dy = std::sin(a);
  return e;
}

// The two circles and the tolerance are shared by the cases; each case draws what else it needs,
// sizes its table, calls, and checks the count before reading any record by it.
void two_circles(Input& in, bool hostile) {
  // Values are drawn into locals, one declarator after the other, because C++ leaves the order of
  // evaluating function arguments open. Drawn inside the call's argument list, the same input
  // bytes could give different figures from one compiler to the next.
  const double x1 = coord(in, hostile), y1 = coord(in, hostile), r1 = radius(in, hostile);
  const double x2 = coord(in, hostile), y2 = coord(in, hostile), r2 = radius(in, hostile);
  const double t = tol(in, hostile);
  switch (in.range(0, 3)) {
    case 0: {
      // Ten records of room against at most 8 reported: with k at 8 the finite check reads 56 of
      // the 70 values.
      Array<double> rec(7 * 10);
      const double r = radius(in, hostile);
      const int32_t k = QX_JCL_OK1(&x1, &y1, &r1, &x2, &y2, &r2, &r, rec.data(), &t);
      fuzz::require(k >= 0 && k <= 8, "QX_JCL_OK1: 0 to 8");
      if (!hostile) finite_columns(rec, 7, k, "QX_JCL_OK1: finite records");
      break;
    }
    case 1: {
      Array<double> rec(7 * 2);
      const double px = coord(in, hostile), py = coord(in, hostile);
      const int32_t k = QX_JCL_OK2(&x1, &y1, &r1, &x2, &y2, &r2, &px, &py, rec.data(), &t);
      fuzz::require(k >= 0 && k <= 2, "QX_JCL_OK2: 0 to 2");
      if (!hostile) finite_columns(rec, 7, k, "QX_JCL_OK2: finite records");
      break;
    }
    case 2: {
      // A zero or negative cap gives an empty table but is handed to the call as it is. No n
      // satisfies 0 <= n <= cap when cap is negative, so such a call passes only by returning the
      // argument error.
      const int32_t cap = in.room(8, hostile);
      Array<double> rec(7 * static_cast<int64_t>(cap > 0 ? cap : 0));
      const double px = coord(in, hostile), py = coord(in, hostile);
      // No valid count is -5, so an untouched n can be told from a written 0.
      int32_t n = -5;
      const int32_t rc =
          QX_JCL_OK4(&x1, &y1, &r1, &x2, &y2, &r2, &px, &py, rec.data(), &n, &cap, &t);
      // This must come before the range check: n is still -5 after a refusal and would fail it.
      if (rc == QX_ARGUMENT_ERROR) {
        fuzz::require(n == -5, "QX_JCL_OK4: nothing written on an argument error");
        break;
      }
      fuzz::require(n >= 0 && n <= cap, "QX_JCL_OK4: n within cap");
      if (!hostile) finite_columns(rec, 7, n, "QX_JCL_OK4: finite records");
      break;
    }
    default: {
      if (in.one_in(3)) {  // the angular sweeps: fixed tables of 20, 10 and 5 records
        const int32_t which = in.range(0, 2);
        // The tables hold exactly 140, 70 or 35 values, matching the upper bounds of 20, 10 and 5
        // checked below. A bound and its table size have to change together.
        Array<double> rec(7 * (which == 0 ? 20 : which == 1 ? 10 : 5));
        // v is a radius for the second sweep and a value from 0 to 200 otherwise. It and the point
        // are drawn whichever sweep is chosen, though the third takes the point and not v, and the
        // other two v and not the point.
        const double v = which == 1 ? radius(in, hostile) : in.real(0.0, 200.0, hostile);
        const double px = coord(in, hostile), py = coord(in, hostile);
        int32_t k = 0;
        if (which == 0) {
          k = QX_J_OKR3L(&v, &x1, &y1, &r1, &x2, &y2, &r2, rec.data());
          // The first two sweeps may return -1 in place of a count; the third may not.
          fuzz::require(k >= -1 && k <= 20, "QX_J_OKR3L: -1 to 20");
        } else if (which == 1) {
          k = QX_J_OKR3R(&v, &x1, &y1, &r1, &x2, &y2, &r2, rec.data());
          fuzz::require(k >= -1 && k <= 10, "QX_J_OKR3R: -1 to 10");
        } else {
          k = QX_J_OKR3U(&px, &py, &x1, &y1, &r1, &x2, &y2, &r2, rec.data());
          fuzz::require(k >= 0 && k <= 5, "QX_J_OKR3U: 0 to 5");
        }
        break;
      }
      const int32_t cap = in.room(16, hostile);
      Array<double> rec(7 * static_cast<int64_t>(cap > 0 ? cap : 0));
      const double l = in.real(0.0, 200.0, hostile);
      int32_t n = -5;
      const int32_t rc = QX_JCL_OK5(&x1, &y1, &r1, &x2, &y2, &r2, &l, rec.data(), &n, &cap, &t);
      if (rc == QX_ARGUMENT_ERROR) {
        fuzz::require(n == -5, "QX_JCL_OK5: nothing written on an argument error");
        break;
      }
      fuzz::require(n >= 0 && n <= cap, "QX_JCL_OK5: n within cap");
      if (!hostile) finite_columns(rec, 7, n, "QX_JCL_OK5: finite records");
      break;
    }
  }
}

void line_circle(Input& in, bool hostile) {
  // The line's two points are drawn independently and can coincide, so a line without direction is
  // among the plausible inputs.
  const double x1 = coord(in, hostile), y1 = coord(in, hostile), x2 = coord(in, hostile),
               y2 = coord(in, hostile);
  const double cx = coord(in, hostile), cy = coord(in, hostile), cr = radius(in, hostile);
  const double px = coord(in, hostile), py = coord(in, hostile);
  const double t = tol(in, hostile);
  switch (in.range(0, 4)) {
    case 0: {
      // The ten results are separate scalars and start uninitialised. They are not read after the
      // call; a check added on them would first have to know which ones a given k fills.
      double o[10];
      const int32_t k = QX_JCL_RC1(&x1, &y1, &x2, &y2, &px, &py, &cx, &cy, &cr, &o[0], &o[1], &o[2],
                                   &o[3], &o[4], &o[5], &o[6], &o[7], &o[8], &o[9], &t);
      fuzz::require(k >= 0 && k <= 2, "QX_JCL_RC1: 0 to 2");
      break;
    }
    case 1: {
      double o[10];
      // Here the circle comes before the point, the reverse of the call above. All of these are
      // pointers to double, so the compiler accepts a swapped order silently.
      const int32_t k = QX_JCL_RC2(&x1, &y1, &x2, &y2, &cx, &cy, &cr, &px, &py, &o[0], &o[1], &o[2],
                                   &o[3], &o[4], &o[5], &o[6], &o[7], &o[8], &o[9], &t);
      fuzz::require(k >= 0 && k <= 2, "QX_JCL_RC2: 0 to 2");
      break;
    }
    case 2: {
      // Rows of six values here, not the seven of the other tables in this function; 48 values
      // hold the 8 rows allowed.
      Array<double> rows(6 * 8);
      const double r = radius(in, hostile);
      const int32_t k = QX_JCL_RC3(&x1, &y1, &x2, &y2, &cx, &cy, &cr, &r, rows.data(), &t);
      fuzz::require(k >= 0 && k <= 8, "QX_JCL_RC3: 0 to 8");
      break;
    }
    case 3: {
      const int32_t cap = in.room(4, hostile);
      Array<double> rec(7 * static_cast<int64_t>(cap > 0 ? cap : 0));
      int32_t n = -5;
      const int32_t rc =
          QX_JCL_RC4(&x1, &y1, &x2, &y2, &cx, &cy, &cr, &px, &py, rec.data(), &n, &cap, &t);
      if (rc == QX_ARGUMENT_ERROR) {
        fuzz::require(n == -5, "QX_JCL_RC4: nothing written on an argument error");
        break;
      }
      fuzz::require(n >= 0 && n <= cap, "QX_JCL_RC4: n within cap");
      if (!hostile) finite_columns(rec, 7, n, "QX_JCL_RC4: finite records");
      break;
    }
    default: {
      const int32_t cap = in.room(24, hostile);
      Array<double> rec(7 * static_cast<int64_t>(cap > 0 ? cap : 0));
      const double l = in.real(0.0, 100.0, hostile);
      int32_t n = -5;
      const int32_t rc =
          QX_JCL_RC5(&x1, &y1, &x2, &y2, &cx, &cy, &cr, &l, rec.data(), &n, &cap, &t);
      if (rc == QX_ARGUMENT_ERROR) {
        fuzz::require(n == -5, "QX_JCL_RC5: nothing written on an argument error");
        break;
      }
      fuzz::require(n >= 0 && n <= cap, "QX_JCL_RC5: n within cap");
      if (!hostile) finite_columns(rec, 7, n, "QX_JCL_RC5: finite records");
      break;
    }
  }
}

// Records or segments the scans need for an element of length l (0 when
// the length is one the exports refuse).
int64_t scan_size(double l, int64_t per) {
  // Written as negated comparisons so that NaN, for which both comparisons are false, is refused
  // as well. It also keeps the cast below away from values that an int64_t cannot hold.
  if (!(l >= 0.0) || !(l <= 1e5)) return 0;
  // For l = 2.5 this is 2 + 2 = 4 stations, so 16 records at 4 per station; for l = 0 it is still
  // 2 stations, so 8 records.
  return per * (static_cast<int64_t>(std::floor(l)) + 2);
}

void element_family(Input& in, bool hostile) {
  const Element e = element(in, hostile);
  const double x1 = coord(in, hostile), y1 = coord(in, hostile), x2 = coord(in, hostile),
               y2 = coord(in, hostile);
  const double cx = coord(in, hostile), cy = coord(in, hostile), cr = radius(in, hostile);
  const double t = tol(in, hostile);
  switch (in.range(0, 6)) {
    case 0: {
      Array<double> rec(7 * 2);
      const double px = coord(in, hostile), py = coord(in, hostile);
      int32_t n = -5;
      const int32_t rc = QX_JCL_CA1(&e.r1, &e.r2, &e.l, &e.x, &e.y, &e.dx, &e.dy, &px, &py, &x1,
                                    &y1, &x2, &y2, &t, rec.data(), &n);
      // In the cases that take rc, n is looked at on success alone; after any other status it may
      // still be -5.
      if (rc == 0) fuzz::require(n >= 0 && n <= 2, "QX_JCL_CA1: 0 to 2");
      if (rc == 0 && !hostile) finite_columns(rec, 7, n, "QX_JCL_CA1: finite records");
      break;
    }
    case 1: {
      Array<double> rec(7 * 2);
      const double px = coord(in, hostile), py = coord(in, hostile);
      int32_t n = -5;
      const int32_t rc = QX_JCL_CA2(&e.r1, &e.r2, &e.l, &e.x, &e.y, &e.dx, &e.dy, &px, &py, &cx,
                                    &cy, &cr, &t, rec.data(), &n);
      if (rc == 0) fuzz::require(n >= 0 && n <= 2, "QX_JCL_CA2: 0 to 2");
      if (rc == 0 && !hostile) finite_columns(rec, 7, n, "QX_JCL_CA2: finite records");
      break;
    }
    case 2: {
      // A length outside the accepted range makes need 0 and the table empty, so a call that still
      // returns 0 must report no records.
      const int64_t need = scan_size(e.l, 4);
      Array<double> rec(7 * need);
      const double r = radius(in, hostile);
      int32_t n = -5;
      const int32_t rc = QX_JCL_CA3(&x1, &y1, &x2, &y2, &e.r1, &e.r2, &e.l, &e.x, &e.y, &e.dx,
                                    &e.dy, &r, &t, rec.data(), &n);
      if (rc == 0) fuzz::require(n >= 0 && n <= need, "QX_JCL_CA3: within the stated size");
      if (rc == 0 && !hostile) finite_columns(rec, 7, n, "QX_JCL_CA3: finite records");
      break;
    }
    case 3: {
      const int64_t need = scan_size(e.l, 4);
      Array<double> rec(7 * need);
      const double r = radius(in, hostile);
      int32_t n = -5;
      const int32_t rc = QX_JCL_CA4(&cx, &cy, &cr, &e.r1, &e.r2, &e.l, &e.x, &e.y, &e.dx, &e.dy, &r,
                                    &t, rec.data(), &n);
      if (rc == 0) fuzz::require(n >= 0 && n <= need, "QX_JCL_CA4: within the stated size");
      if (rc == 0 && !hostile) finite_columns(rec, 7, n, "QX_JCL_CA4: finite records");
      break;
    }
    case 4: {
      // One segment of four values per station: l = 10 gives 12 segments, 48 values.
      const int64_t need = scan_size(e.l, 1);
      Array<double> seg(4 * need);
      int32_t n = -5;
      const int32_t rc = QX_JCL_RR2(&cx, &cy, &cr, &e.r1, &e.r2, &e.l, &e.x, &e.y, &e.dx, &e.dy, &t,
                                    seg.data(), &n);
      if (rc == 0) fuzz::require(n >= 0 && n <= need, "QX_JCL_RR2: within the stated size");
      if (rc == 0 && !hostile) finite_columns(seg, 4, n, "QX_JCL_RR2: finite segments");
      break;
    }
    case 5: {
      const Element f = element(in, hostile);
      // The size follows the first element's length alone; a longer second element f does not
      // enlarge the table.
      const int64_t need = scan_size(e.l, 1);
      Array<double> seg(4 * need);
      int32_t n = -5;
      const int32_t rc = QX_JCL_RR3(&e.r1, &e.r2, &e.l, &e.x, &e.y, &e.dx, &e.dy, &f.r1, &f.r2,
                                    &f.l, &f.x, &f.y, &f.dx, &f.dy, &t, seg.data(), &n);
      if (rc == 0) fuzz::require(n >= 0 && n <= need, "QX_JCL_RR3: within the stated size");
      if (rc == 0 && !hostile) finite_columns(seg, 4, n, "QX_JCL_RR3: finite segments");
      break;
    }
    default: {
      Array<double> seg(4 * 4);
      const double r2 = radius(in, hostile);
      int32_t n = -5;
      QX_JCL_RR4(&cx, &cy, &cr, &x1, &y1, &r2, &t, seg.data(), &n);
      // Checked without regard to a status, so the call must write n for hostile figures too: the
      // initial -5 would fail.
      fuzz::require(n >= 0 && n <= 4, "QX_JCL_RR4: 0 to 4");
      break;
    }
  }
}

// Transitions from an element through a circle (QX_JCL_CA5, CA6): the codes
// and statuses stated, records written only as the statuses say, and a
// built record of numbers.
void element_transitions(Input& in, bool hostile) {
  const Element e = element(in, hostile);
  const double r = radius(in, hostile);
  const double px = coord(in, hostile), py = coord(in, hostile);
  const double lc = hostile && in.one_in(8) ? in.hostile_real()
                                            : in.pick<double>({0.0, 0.05, 1.0, 5.0, 20.0, 300.0});
  constexpr double kMark = -5.0;
  Array<double> rec1(23, kMark), rec2(23, kMark);
  int32_t s1 = -9, s2 = -9;
  // Slots are numbered from 1 and both ends are included: 17 to 20 reads indices 16 to 19. A NaN
  // written into a slot differs from the mark and so counts as written.
  auto unwritten = [&](const Array<double>& rec, int from, int to) {
    for (int i = from; i <= to; ++i) {
      if (rec.data()[i - 1] != kMark) return false;
    }
    return true;
  };
  // Rejects NaN but lets infinities pass, unlike finite_columns, and accepts any record when the
  // input was hostile.
  auto built = [&](const Array<double>& rec, int size) {
    if (hostile) return true;
    for (int i = 0; i < size; ++i) {
      if (std::isnan(rec.data()[i])) return false;
    }
    return true;
  };
  if (in.coin()) {
    const double x1 = coord(in, hostile), y1 = coord(in, hostile), x2 = coord(in, hostile),
                 y2 = coord(in, hostile);
    // These tables have their own length of 21, not the 23 of rec1 and rec2, so that a write into
    // slot 22 already falls outside.
    Array<double> r1(21, kMark), r2(21, kMark);
    const int32_t rc = QX_JCL_CA5(&e.r1, &e.r2, &e.l, &e.x, &e.y, &e.dx, &e.dy, &x1, &y1, &x2, &y2,
                                  &r, &px, &py, &lc, r1.data(), &s1, r2.data(), &s2);
    fuzz::require(rc >= 0 && rc <= 2, "QX_JCL_CA5: 0 to 2");
    if (rc != 0) {
      fuzz::require(s1 == -9 && s2 == -9, "QX_JCL_CA5: statuses unwritten");
      fuzz::require(unwritten(r1, 1, 21) && unwritten(r2, 1, 21), "QX_JCL_CA5: nothing written");
      return;
    }
    // The pairs are built after the call, so they hold the final statuses; the records go in by
    // pointer and are not copied. A status left at -9 fails the range check, so with rc 0 both
    // must have been written.
    for (const auto& [s, rec] : {std::pair{s1, &r1}, std::pair{s2, &r2}}) {
      fuzz::require(s >= 0 && s <= 4, "QX_JCL_CA5: statuses 0 to 4");
      if (s != 0) fuzz::require(unwritten(*rec, 1, 21), "QX_JCL_CA5: failed record unwritten");
      if (s == 0) fuzz::require(built(*rec, 21), "QX_JCL_CA5: a built record of numbers");
    }
    return;
  }
  const double cx = coord(in, hostile), cy = coord(in, hostile), cr = radius(in, hostile);
  const int32_t rc = QX_JCL_CA6(&e.r1, &e.r2, &e.l, &e.x, &e.y, &e.dx, &e.dy, &cx, &cy, &cr, &r,
                                &px, &py, &lc, rec1.data(), &s1, rec2.data(), &s2);
  // This call has no failing return, even for hostile arguments; what went wrong is told per
  // record by the two statuses.
  fuzz::require(rc == 0, "QX_JCL_CA6: 0");
  for (const auto& [s, rec] : {std::pair{s1, &rec1}, std::pair{s2, &rec2}}) {
    fuzz::require(s == 0 || s == 1 || s == 2 || s == 5, "QX_JCL_CA6: statuses 0, 1, 2, 5");
    if (s == 1) fuzz::require(unwritten(*rec, 1, 23), "QX_JCL_CA6: unlocated record unwritten");
    if (s == 2) {
      // Slot 21 may be written with this status but is not required to be.
      fuzz::require(unwritten(*rec, 1, 20) && unwritten(*rec, 22, 23),
                    "QX_JCL_CA6: only slot 21 without clothoid 1");
    }
    if (s == 5) {
      // Slots 15, 16 and 21 to 23 are left open here; the other 18 must still hold the mark.
      fuzz::require(unwritten(*rec, 1, 14) && unwritten(*rec, 17, 20),
                    "QX_JCL_CA6: only M, the limit and the window without an egg");
    }
    if (s == 0) fuzz::require(built(*rec, 23), "QX_JCL_CA6: a built record of numbers");
  }
}

}  // namespace

// Single clothoids sampled as points (QX_JZ_CLO3, CLO3D, CL3S, CLO4) and the
// stations of two radii (QX_J_CLPA1): triangles and circles of lattice
// points, spacings down to 0 (every step a row), tables of a few rows.
void single_clothoids(Input& in, bool hostile) {
  // The wanted room is itself drawn from 0 to 40, so tables too short for the curve are common and
  // the full-table code gets exercised.
  const int32_t cap = in.room(in.range(0, 40), hostile);
  const int64_t rows = cap > 0 ? cap : 0;
  Array<double> pts(2 * rows), ptsm(2 * rows);
  const double step = hostile && in.one_in(8) ? in.hostile_real()
                                              : in.pick<double>({0.5, 1.0, 5.0, 20.0, 0.0, 1e3});
  double p[8];
  // The eight values are read differently by each call: three points for QX_JZ_CLO3, four for the
  // offset pair, two circle centres for QX_JZ_CLO4.
  for (double& v : p) v = coord(in, hostile);
  const double off = in.real(-5.0, 5.0, hostile);
  int32_t n = -7;
  double o[12];
  const int32_t which = in.range(0, 4);
  int32_t code = 0;
  switch (which) {
    case 0:
      code = QX_JZ_CLO3(&p[0], &p[1], &p[2], &p[3], &p[4], &p[5], &step, pts.data(), &n, &cap,
                        &o[0], &o[1], &o[2], &o[3], &o[4], &o[5], &o[6], &o[7]);
      break;
    case 1:
    case 2: {
      const int32_t side = hostile && in.one_in(4) ? in.hostile_int() : in.pick<int32_t>({1, 2});
      code = which == 1 ? QX_JZ_CLO3D(&p[0], &p[1], &p[2], &p[3], &p[4], &p[5], &p[6], &p[7], &off,
                                      &side, &step, pts.data(), &n, &cap, &o[0], &o[1], &o[2],
                                      &o[3], &o[4], &o[5], &o[6], &o[7])
                        : QX_JZ_CL3S(&p[0], &p[1], &p[2], &p[3], &p[4], &p[5], &p[6], &p[7], &off,
                                     &side, &step, pts.data(), &n, &cap, &o[0], &o[1], &o[2], &o[3],
                                     &o[4], &o[5], &o[6], &o[7]);
      // One direction only: code 3 demands a side other than 1 and 2 and an untouched n, but a bad
      // side may also end in another code.
      if (code == 3) fuzz::require(n == -7 && side != 1 && side != 2, "JZ side: nothing written");
      break;
    }
    case 3: {
      const double r1 = radius(in, hostile), r2 = radius(in, hostile);
      code = QX_JZ_CLO4(&p[0], &p[1], &r1, &p[2], &p[3], &r2, &step, &o[0], &o[1], &o[2], &o[3],
                        &o[4], pts.data(), ptsm.data(), &n, &cap, &o[5], &o[6], &o[7], &o[8], &o[9],
                        &o[10], &o[11], &o[11]);
      // This case checks itself and returns, because its codes stop at 2 and the shared checks at
      // the end allow up to 5.
      fuzz::require(code == QX_ARGUMENT_ERROR || (code >= 0 && code <= 2), "QX_JZ_CLO4: 0 to 2");
      if (code == 0 || code == 2) fuzz::require(n >= 0 && n <= cap, "QX_JZ_CLO4: n within cap");
      return;
    }
    default: {
      const double r1 = radius(in, hostile), r2 = radius(in, hostile);
      const double a = radius(in, hostile);
      code = QX_J_CLPA1(&a, &p[0], &p[1], &p[2], &p[3], &r1, &r2, &p[4], &p[5], &p[6], &p[7], &o[0],
                        &o[1], &o[2], &o[3], &o[4]);
      fuzz::require(code == 0, "QX_J_CLPA1: 0");
      return;
    }
  }
  fuzz::require(code == QX_ARGUMENT_ERROR || (code >= 0 && code <= 5), "JZ: codes 0 to 5");
  // Both directions are demanded: a cap of -1 must be refused, while a cap of 0, or a hostile step
  // or side with a valid cap, must end in one of the other codes.
  fuzz::require((code == QX_ARGUMENT_ERROR) == (cap < 0), "JZ: argument error iff cap < 0");
  // At least two rows are required, so with a cap of 0 or 1 neither code 0 nor code 2 can pass.
  if (code == 0 || code == 2) fuzz::require(n >= 2 && n <= cap, "JZ: n within cap");
  if (code == 4) fuzz::require(n == cap, "JZ: a full table holds cap rows");
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Input in(data, size);
  // Drawn once and handed down, so one run is either plausible throughout or may be hostile in any
  // figure; the finite checks rely on this.
  const bool hostile = in.coin();
  switch (in.range(0, 4)) {
    case 0:
      two_circles(in, hostile);
      break;
    case 1:
      line_circle(in, hostile);
      break;
    case 2:
      single_clothoids(in, hostile);
      break;
    case 3:
      element_transitions(in, hostile);
      break;
    default:
      element_family(in, hostile);
      break;
  }
  return 0;
}
