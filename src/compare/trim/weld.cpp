// Welding coincident triangle vertices and translating outlines between the
// point tables of two surfaces.
#include "compare/trim/weld.hpp"

#include "planar/planar.hpp"
#include "tin/tin.hpp"

namespace tarvik {

// Reads the whole table on each call. A first vertex negated as a deletion mark does not equal OLD
// and keeps its number.
void SJ_RENUMBER_VERTEX(i32* T, i32 NT, i32 OLD, i32 NEW) {
  if (NT <= 0) return;
  const Mat<i32> t(T, 3, NT);
  for (i32 j = 1; j <= NT; ++j)
    for (i32 k = 1; k <= 3; ++k)
      if (t(k, j) == OLD) t(k, j) = NEW;
}

// Merges corners that coincide within tol by giving them, across the whole table, the number in
// the earlier slot. If 5 and 9 coincide in a triangle 5, 9, 12, every unmarked 9 becomes 5, and
// this triangle, now 5, 5, 12, falls in the second loop. Returns the number of merges, not of
// triangles removed.
i32 SJ_WELD_TRIANGLE_VERTICES(const f64* PT, i32 LD, i32 IX, i32 IY, i32* T, i32& NT, f64 tol) {
  if (NT <= 0) return 0;
  const PointView<const f64> p(PT, LD, IX, IY);
  const Mat<i32> t(T, 3, NT);
  const i32 n = NT;
  i32 merges = 0;
  for (i32 j = 1; j <= n; ++j) {
    if (t(1, j) < 0) continue;
    i32 a = t(1, j), b = t(2, j), c = t(3, j);
    if (PLN_SAME_POINT(p.x(a), p.y(a), p.x(b), p.y(b), tol, tol) == 1) {
      if (a != b) {
        SJ_RENUMBER_VERTEX(T, n, b, a);
        ++merges;
      }
      b = a;
    }
    if (PLN_SAME_POINT(p.x(b), p.y(b), p.x(c), p.y(c), tol, tol) == 1) {
      if (b != c) {
        SJ_RENUMBER_VERTEX(T, n, c, b);
        ++merges;
      }
      c = b;
    }
    // Can bring a new merge only when both tests before it failed; otherwise two of the locals are
    // already equal and it repeats a known answer.
    if (PLN_SAME_POINT(p.x(a), p.y(a), p.x(c), p.y(c), tol, tol) == 1) {
      if (a != c) {
        SJ_RENUMBER_VERTEX(T, n, c, a);
        ++merges;
      }
    }
  }
  // Collapsed triangles are removed whether or not a merge took place: a
  // triangle that names one point twice covers nothing and would break the
  // neighbour links and the trims that follow.
  bool marked = false;
  // Needs its own pass over the table: a merge found in one triangle can collapse another that the
  // first loop has already passed.
  for (i32 j = 1; j <= n; ++j) {
    const i32 a = t(1, j) < 0 ? -t(1, j) : t(1, j);
    if (t(1, j) < 0 || a == t(2, j) || a == t(3, j) || t(2, j) == t(3, j)) {
      t(1, j) = -a;
      marked = true;
    }
  }
  if (marked) TIN_DROP_DELETED(T, NT);
  return merges;
}

namespace {

template <class Mark>
void map_contour(const f64* PS, i32 LDS, i32 IXS, i32 IYS, i32 IZS, const i32* SRC, i32 NSRC,
                 f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32& N, i32 NMAX, Mark mark, i32* OUT,
                 i32& NOUT, i32 CAPOUT, i32& status, f64 tol, f64 novalue) {
  status = 0;
  NOUT = 0;
  if (NSRC <= 0) return;
  const PointView<const f64> s(PS, LDS, IXS, IYS, IZS >= 1 ? IZS : 0);
  const Vec<const i32> src(SRC, NSRC);
  const Vec<i32> out(OUT, CAPOUT < 0 ? 0 : CAPOUT);
  for (i32 i = 1; i <= NSRC; ++i) {
    const i32 k = src(i);
    i32 v = 0;
    // A 0 separates parts and is copied as it is, without a lookup or a mark.
    if (k != 0) {
      const f64 z = IZS >= 1 ? s.z(k) : novalue;
      PTB_FIND_OR_ADD(PT, LD, IX, IY, IZ, N, NMAX, s.x(k), s.y(k), z, tol, v);
      if (v < 1) {
        status = 1;
        return;
      }
      mark(v);
    }
    // The room in OUT is tested after the lookup, so with status 2 the table can hold a new point
    // that OUT does not list.
    if (NOUT >= CAPOUT) {
      status = 2;
      return;
    }
    out(++NOUT) = v;
  }
}

}  // namespace

void SJ_MAP_CONTOUR_POINTS(const f64* PS, i32 LDS, i32 IXS, i32 IYS, i32 IZS, const i32* SRC,
                           i32 NSRC, f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32& N, i32 NMAX,
                           i32* OUT, i32& NOUT, i32 CAPOUT, i32& status, f64 tol, f64 novalue) {
  map_contour(
      PS, LDS, IXS, IYS, IZS, SRC, NSRC, PT, LD, IX, IY, IZ, N, NMAX, [](i32) {}, OUT, NOUT, CAPOUT,
      status, tol, novalue);
}

void SJ_MAP_CONTOUR_POINTS_B(const f64* PS, i32 LDS, i32 IXS, i32 IYS, i32 IZS, const i32* SRC,
                             i32 NSRC, f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32& N, i32 NMAX,
                             i8* MK, i32* OUT, i32& NOUT, i32 CAPOUT, i32& status, f64 tol,
                             f64 novalue) {
  // Spans NMAX and not N, because points appended during the translation are marked too.
  const Vec<i8> mk(MK, NMAX);
  map_contour(
      PS, LDS, IXS, IYS, IZS, SRC, NSRC, PT, LD, IX, IY, IZ, N, NMAX, [&](i32 v) { mk(v) = 0; },
      OUT, NOUT, CAPOUT, status, tol, novalue);
}

void detail::weld_surface(const f64* PT, i32 LD, i32 IX, i32 IY, i32* T, i32* NB, i32& NT,
                          f64 tol) {
  const i32 nt0 = NT;
  SJ_WELD_TRIANGLE_VERTICES(PT, LD, IX, IY, T, NT, tol);
  // Each merge leaves its own triangle with a repeated vertex, so it always lowers NT. An
  // unchanged NT therefore means that T is unchanged and NB still fits it.
  if (NT < nt0) TIN_BUILD_NEIGHBOURS(T, NT, NB);
}

}  // namespace tarvik
