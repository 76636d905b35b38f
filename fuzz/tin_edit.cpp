// TIN editing and links family: neighbour tables (QX_J_TS2, QX_J_TS6,
// QX_J_TS1), outlines (QX_J_LIMMI, QX_IX_D2LI), adding and deleting
// triangles (QX_J_ADDTR, QX_J_DETR1), the picked edge swap (QX_JJ_FLP2),
// heights (QX_ZH_TR, QX_ZJ_TR), moving and deleting points (QX_J_MOVTR,
// QX_J_DEPTR), repairs (QX_JJ_CRT3, QX_J_RTR1, QX_J_RTR6, QX_J_RTR7) and the
// purge of unused points (QX_J_LMPT), on a TIN of the library's own making
// that is then corrupted as a caller's edits might leave it.
#include <cmath>
#include <cstdint>

#include "fuzz_input.hpp"
#include "fuzz_tin.hpp"
#include "tarvik.h"

namespace {

using fuzz::Array;
using fuzz::Input;
using fuzz::Tin;

// A plan position near the TIN: a vertex, an edge's midpoint, a lattice
// point, or a hostile real.
void pick_position(Input& in, Tin& tin, bool hostile, double& x, double& y) {
  x = in.lattice(16, 0.5, -1.0, hostile);
  y = in.lattice(16, 0.5, -1.0, hostile);
  if (tin.nt >= 1 && in.coin()) {
    const int32_t j = in.range(1, tin.nt);
    const int32_t v1 = tin.v(1, j);  // a deleted triangle's first vertex is negated
    const int32_t a = v1 == INT32_MIN ? 0 : (v1 < 0 ? -v1 : v1);
    const int32_t b = tin.v(2, j);
    if (a >= 1 && a <= tin.n && b >= 1 && b <= tin.n) {
      const double f = in.pick<double>({0.5, 0.0, 0.25, 1e-9});
      x = fuzz::px(tin.pt, tin.r, a) * (1.0 - f) + fuzz::px(tin.pt, tin.r, b) * f;
      y = fuzz::py(tin.pt, tin.r, a) * (1.0 - f) + fuzz::py(tin.pt, tin.r, b) * f;
    }
  }
}

void links(Input& in, Tin& tin, bool hostile, int32_t op) {
  int32_t nt = tin.nt;
  if (op == 0) {
    QX_J_TS2(tin.t.data(), &nt, tin.nb.data());
  } else if (op == 1) {
    Input::Rows r = tin.r;
    if (hostile && in.one_in(8)) r.ix = in.pick<int32_t>({0, r.ld + 1});
    QX_J_TS6(tin.pt.data(), &r.ld, &r.ix, &r.iy, tin.t.data(), tin.nb.data(), &nt);
  } else {
    const int32_t wsize = in.room(static_cast<int64_t>(tin.n) * in.range(0, 12), hostile);
    Array<int32_t> w(wsize, -5);
    int32_t n = tin.n;
    if (hostile && in.one_in(8)) n = in.hostile_int();
    if (n > tin.n && wsize > 0) n = tin.n;  // the work table is sized per point
    QX_J_TS1(tin.t.data(), &nt, &n, tin.nb.data(), w.data(), &wsize);
  }
}

void outline(Input& in, Tin& tin, bool hostile) {
  const int32_t cap = in.room(tin.nt + 3, hostile);
  Array<int32_t> list(cap, -5), pairs(2 * static_cast<int64_t>(cap), -5);
  int32_t count = -7;
  int32_t nt = tin.nt;
  int32_t rc = 0;
  if (in.coin()) {
    rc = QX_J_LIMMI(tin.t.data(), tin.nb.data(), &nt, list.data(), &count, &cap, pairs.data());
  } else {
    int32_t n = tin.n;
    if (hostile && in.one_in(8)) n = in.hostile_int();
    rc = QX_IX_D2LI(&n, tin.t.data(), tin.nb.data(), &nt, list.data(), &count, &cap, pairs.data());
  }
  if (rc == 0)
    fuzz::require(count >= 0 && count <= (cap > 0 ? cap : 0), "outline: count within 0..cap");
}

void add_delete(Input& in, Tin& tin, bool hostile, bool add) {
  if (add) {
    // Appending needs room: copy into tables of ntmax columns.
    const int32_t ntmax = in.room(tin.nt + in.range(0, 3), hostile);
    const int64_t cols = ntmax > 0 ? ntmax : 0;
    Array<int32_t> t(3 * cols, -5), nb(3 * cols, -5);
    int32_t nt = tin.nt <= cols ? tin.nt : static_cast<int32_t>(cols);
    for (int64_t i = 0; i < 3 * static_cast<int64_t>(nt); ++i) {
      t[i] = tin.t[i];
      nb[i] = tin.nb[i];
    }
    if (hostile && in.one_in(16)) nt = in.pick<int32_t>({-1, INT32_MIN});
    const int32_t a = in.index(tin.n, false), b = in.index(tin.n, false);
    int32_t c = in.index(tin.n, false);
    if (hostile && in.one_in(8)) c = in.pick<int32_t>({0, -1, INT32_MIN});
    Array<int8_t> w(tin.n);
    Input::Rows r = tin.r;
    const int32_t nt_in = nt;
    const int32_t rc = QX_J_ADDTR(tin.pt.data(), &r.ld, &r.ix, &r.iy, t.data(), nb.data(), &nt,
                                  &ntmax, &a, &b, &c, w.data());
    if (rc > 0) fuzz::require(rc == nt && nt == nt_in + 1 && nt <= ntmax, "QX_J_ADDTR: new count");
  } else {
    int32_t nt = tin.nt;
    int32_t tri = in.index(tin.nt, hostile);
    QX_J_DETR1(tin.t.data(), &nt, tin.nb.data(), &tri);
    fuzz::require(nt == tin.nt || nt == tin.nt - 1, "QX_J_DETR1: one triangle at most");
  }
}

void flip(Input& in, Tin& tin, bool hostile) {
  double x = 0.0, y = 0.0;
  pick_position(in, tin, hostile, x, y);
  const double tol = in.real(0.0, 0.2, hostile);
  int32_t o[18] = {};
  int32_t nt = tin.nt;
  QX_JJ_FLP2(&x, &y, &tol, tin.pt.data(), &tin.r.ld, &tin.r.ix, &tin.r.iy, tin.t.data(), &nt,
             tin.nb.data(), &o[0], &o[1], &o[2], &o[3], &o[4], &o[5], &o[6], &o[7], &o[8], &o[9],
             &o[10], &o[11], &o[12], &o[13], &o[14], &o[15], &o[16], &o[17]);
}

void heights(Input& in, Tin& tin, bool hostile) {
  double x = 0.0, y = 0.0;
  pick_position(in, tin, hostile, x, y);
  Input::Rows r = tin.r;
  if (r.iz == 0) r.iz = in.pick<int32_t>({0, 1});
  if (in.coin()) {
    // The triangle number is the caller's: 1..nt, or below 1 (refused).
    int32_t tri = tin.nt >= 1 ? in.range(1, tin.nt) : 0;
    if (hostile && in.one_in(8)) tri = in.pick<int32_t>({0, -1, INT32_MIN});
    QX_ZH_TR(tin.t.data(), tin.pt.data(), &r.ld, &r.ix, &r.iy, &r.iz, &x, &y, &tri);
  } else {
    int32_t nt = tin.nt;
    QX_ZJ_TR(tin.t.data(), &nt, tin.pt.data(), &r.ld, &r.ix, &r.iy, &r.iz, &x, &y);
  }
}

// Moving a vertex (on the TIN's tables) and deleting one (tables of exactly
// nt columns: the deletion has no capacity and must not outgrow them).
void move_delete(Input& in, Tin& tin, bool hostile, bool remove) {
  int32_t v = in.index(tin.n, hostile);
  int32_t nt = tin.nt;
  if (!remove) {
    double x = 0.0, y = 0.0;
    pick_position(in, tin, hostile, x, y);
    QX_J_MOVTR(tin.pt.data(), &tin.r.ld, &tin.r.ix, &tin.r.iy, tin.t.data(), tin.nb.data(), &nt, &v,
               &x, &y);
    return;
  }
  Array<int32_t> old(3000, -5), nw(3000, -5), moves(2000, -5);
  int32_t n = tin.n, nold = -1, nnew = -1, nmoves = -1;
  const int32_t rc =
      QX_J_DEPTR(tin.pt.data(), &tin.r.ld, &tin.r.ix, &tin.r.iy, &n, tin.t.data(), tin.nb.data(),
                 &nt, &v, old.data(), &nold, nw.data(), &nnew, moves.data(), &nmoves);
  if (rc == QX_ARGUMENT_ERROR) return;
  fuzz::require(nt >= 0 && nt <= tin.nt, "QX_J_DEPTR: the table does not grow");
  if (rc == 0) {
    fuzz::require(n == tin.n - 1, "QX_J_DEPTR: one point less");
    tin.n = n;
    tin.nt = nt;
  } else {
    fuzz::require(n == tin.n && nt == tin.nt, "QX_J_DEPTR: a refusal changes nothing");
  }
}

// The repairs and the purge, each on copies of the tables (they drop or
// renumber columns, and two of them append points).
void repair(Input& in, Tin& tin, bool hostile, int32_t which) {
  const int64_t cols = tin.nt;
  const int32_t grow = in.range(0, 40);
  const int32_t nmax = tin.n + grow, ntmax = tin.nt + in.range(0, 40);
  Array<double> pt(static_cast<int64_t>(tin.r.stride) * nmax);
  // (the TIN's tables may be longer than n and nt after a deletion)
  for (int64_t i = 0; i < static_cast<int64_t>(tin.r.stride) * tin.n; ++i) pt[i] = tin.pt[i];
  Array<int32_t> t(3 * static_cast<int64_t>(ntmax));
  for (int64_t i = 0; i < 3 * cols; ++i) t[i] = tin.t[i];
  int32_t n = tin.n, nt = tin.nt;
  Input::Rows r = tin.r;
  const double tol = in.real(0.0, 0.01, hostile);
  int32_t rc = 0;
  switch (which) {
    case 0:
      rc = QX_JJ_CRT3(pt.data(), &r.ld, &r.ix, &r.iy, t.data(), &nt);
      break;
    case 1:
      rc = QX_J_RTR1(pt.data(), &r.ld, &r.ix, &r.iy, t.data(), &nt);
      if (rc != QX_ARGUMENT_ERROR) fuzz::require(nt >= 0 && nt <= tin.nt, "QX_J_RTR1: nt shrinks");
      break;
    case 2: {
      const int32_t spare = 0;
      rc = QX_J_RTR6(pt.data(), &r.ld, &r.ix, &r.iy, &r.iz, &n, &nmax, t.data(), &nt, &spare, &tol);
      if (rc != QX_ARGUMENT_ERROR) fuzz::require(n >= tin.n && n <= nmax, "QX_J_RTR6: n in range");
      break;
    }
    case 3: {
      // The windowed repair collects and rebuilds within each window of up
      // to 200 triangles again and again where the edits left overlaps (tens
      // of seconds in this build for 250 triangles): it runs on the smaller
      // tables, where its time stays below a second.
      if (nt > 64) break;
      Array<int32_t> w(2 * static_cast<int64_t>(nmax) + 2);
      rc = QX_J_RTR7(pt.data(), &r.ld, &r.ix, &r.iy, &r.iz, &n, &nmax, t.data(), &nt, &ntmax, &tol,
                     w.data());
      if (rc != QX_ARGUMENT_ERROR)
        fuzz::require(n >= tin.n && n <= nmax && nt >= 0 && nt <= ntmax,
                      "QX_J_RTR7: counts within their capacities");
      break;
    }
    default: {
      // Two lists over the points with part tables of a few parts.
      const int32_t nla = in.range(0, 40), nlb = in.range(0, 40);
      Array<int32_t> la(nla), lb(nlb);
      for (int32_t i = 0; i < nla; ++i) la[i] = in.one_in(6) ? 0 : in.index(tin.n, hostile);
      for (int32_t i = 0; i < nlb; ++i) lb[i] = in.one_in(6) ? 0 : in.index(tin.n, hostile);
      int32_t npa = in.range(0, 6), npb = in.range(0, 6);
      Array<int32_t> pa(2 * static_cast<int64_t>(npa) + 2), pb(2 * static_cast<int64_t>(npb) + 2);
      int32_t ld = r.ld;
      rc = QX_J_LMPT(pt.data(), &ld, &n, t.data(), &nt, la.data(), &nla, pa.data(), &npa, lb.data(),
                     &nlb, pb.data(), &npb);
      if (rc != QX_ARGUMENT_ERROR) fuzz::require(n >= 0 && n <= tin.n, "QX_J_LMPT: n shrinks");
      break;
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Input in(data, size);
  const bool hostile = in.coin();
  Tin tin = fuzz::make_tin(in, in.coin(), in.one_in(6) ? 300 : 24);
  // A few edits one after the other on the same tables, each after an
  // optional corruption. Once a vertex number may lie past the point table,
  // only routines that read no coordinates run.
  bool wild = false;
  const int32_t steps = in.range(1, 6);
  for (int32_t s = 0; s < steps && in.remaining() > 0; ++s) {
    const int32_t op = in.range(0, 15);
    const bool reads_points = op == 1 || (op >= 4 && op <= 6) || (op >= 8 && op <= 13);
    if (reads_points && wild) continue;
    if (hostile) {
      const bool any_vertex = !reads_points && in.coin();
      fuzz::corrupt(in, tin, any_vertex);
      wild = wild || any_vertex;
    }
    switch (op) {
      case 0:
      case 1:
      case 2:
        links(in, tin, hostile, op);
        break;
      case 3:
        outline(in, tin, hostile);
        break;
      case 4:
        add_delete(in, tin, hostile, true);
        break;
      case 5:
        flip(in, tin, hostile);
        break;
      case 6:
        heights(in, tin, hostile);
        break;
      case 7:
        add_delete(in, tin, hostile, false);
        break;
      case 8:
      case 9:
        move_delete(in, tin, hostile, op == 9);
        break;
      default:
        repair(in, tin, hostile, op - 10);
        break;
    }
  }
  return 0;
}
