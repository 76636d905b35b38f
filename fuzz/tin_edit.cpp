// TIN editing and links family: neighbour tables (QX_J_TS2, QX_J_TS6,
// QX_J_TS1), outlines (QX_J_LIMMI, QX_IX_D2LI), adding and deleting
// triangles (QX_J_ADDTR, QX_J_DETR1), the picked edge swap (QX_JJ_FLP2),
// heights (QX_ZH_TR, QX_ZJ_TR), moving and deleting points (QX_J_MOVTR,
// QX_J_DEPTR), repairs (QX_JJ_CRT3, QX_J_RTR1, QX_J_RTR6, QX_J_RTR7) and the
// purge of unused points (QX_J_LMPT), on a TIN of the library's own making
// that is then corrupted as a caller's edits might leave it. After each
// call: the inputs as they were, nothing written on an argument error or
// where the header says a failure changes nothing, counts within their
// capacities.
#include <cmath>
#include <cstdint>

#include "fuzz_checks.hpp"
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
  fuzz::Watch watch;
  int32_t rc = 0;
  const char* name = op == 0 ? "QX_J_TS2" : op == 1 ? "QX_J_TS6" : "QX_J_TS1";
  if (op == 0) {
    watch.inputs(tin.t).outputs(tin.nb);
    rc = QX_J_TS2(tin.t.data(), &nt, tin.nb.data());
  } else if (op == 1) {
    Input::Rows r = tin.r;
    if (hostile && in.one_in(8)) r.ix = in.pick<int32_t>({0, r.ld + 1});
    watch.inputs(tin.pt).outputs(tin.t, tin.nb);
    rc = QX_J_TS6(tin.pt.data(), &r.ld, &r.ix, &r.iy, tin.t.data(), tin.nb.data(), &nt);
  } else {
    const int32_t wsize = in.room(static_cast<int64_t>(tin.n) * in.range(0, 12), hostile);
    Array<int32_t> w(wsize, -5);
    int32_t n = tin.n;
    if (hostile && in.one_in(8)) n = in.hostile_int();
    if (n > tin.n && wsize > 0) n = tin.n;  // the work table is sized per point
    watch.inputs(tin.t).outputs(tin.nb);
    rc = QX_J_TS1(tin.t.data(), &nt, &n, tin.nb.data(), w.data(), &wsize);
  }
  watch.check(rc, name);
  if (rc == QX_ARGUMENT_ERROR) return;
  fuzz::require(rc == 0, name, "0");
  for (int64_t i = 0; i < 3 * static_cast<int64_t>(nt); ++i)
    fuzz::in_range(tin.nb[i], 0, nt, name, "links within 0..nt");
}

void outline(Input& in, Tin& tin, bool hostile) {
  const int32_t cap = in.room(tin.nt + 3, hostile);
  Array<int32_t> list(cap, -5), pairs(2 * static_cast<int64_t>(cap), -5);
  int32_t count = -7;
  int32_t nt = tin.nt;
  int32_t rc = 0;
  fuzz::Watch watch;
  const bool limmi = in.coin();
  const char* name = limmi ? "QX_J_LIMMI" : "QX_IX_D2LI";
  if (limmi) {
    watch.inputs(tin.t, tin.nb).outputs(list, count);
    rc = QX_J_LIMMI(tin.t.data(), tin.nb.data(), &nt, list.data(), &count, &cap, pairs.data());
  } else {
    int32_t n = tin.n;
    if (hostile && in.one_in(8)) n = in.hostile_int();
    watch.inputs(tin.t).outputs(tin.nb, list, count);
    rc = QX_IX_D2LI(&n, tin.t.data(), tin.nb.data(), &nt, list.data(), &count, &cap, pairs.data());
  }
  watch.check(rc, name);
  if (rc == QX_ARGUMENT_ERROR) return;
  fuzz::require(rc >= 0 && rc <= 2, name, "a documented status");
  if (rc == 0) {
    fuzz::in_range(count, 0, cap > 0 ? cap : 0, name, "count within 0..cap");
    // (QX_IX_D2LI stops a chain where the outline touches itself.)
    if (limmi && !tin.corrupted) fuzz::rings_closed(list, count, name);
  }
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
    fuzz::Watch watch;
    watch.inputs(tin.pt).outputs(t, nb, nt);
    const int32_t rc = QX_J_ADDTR(tin.pt.data(), &r.ld, &r.ix, &r.iy, t.data(), nb.data(), &nt,
                                  &ntmax, &a, &b, &c, w.data());
    watch.check(rc, "QX_J_ADDTR");
    if (rc == QX_ARGUMENT_ERROR) return;
    if (rc > 0) {
      fuzz::require(rc == nt && nt == nt_in + 1 && nt <= ntmax, "QX_J_ADDTR", "the new count");
    } else {
      fuzz::require(rc == 0 || rc == -1, "QX_J_ADDTR", "a documented status");
      watch.check_untouched("QX_J_ADDTR");
    }
  } else {
    int32_t nt = tin.nt;
    int32_t tri = in.index(tin.nt, hostile);
    fuzz::Watch watch;
    watch.outputs(tin.t, nt, tin.nb);
    const int32_t rc = QX_J_DETR1(tin.t.data(), &nt, tin.nb.data(), &tri);
    fuzz::require(rc == 0 || rc == 1, "QX_J_DETR1", "0 or 1");
    if (rc == 1) watch.check_untouched("QX_J_DETR1");
    fuzz::require(nt == tin.nt - (rc == 0 ? 1 : 0), "QX_J_DETR1", "one triangle less on 0");
    tin.nt = nt;
  }
}

void flip(Input& in, Tin& tin, bool hostile) {
  double x = 0.0, y = 0.0;
  pick_position(in, tin, hostile, x, y);
  const double tol = in.real(0.0, 0.2, hostile);
  int32_t o[18] = {};
  int32_t nt = tin.nt;
  fuzz::Watch watch, tables;
  watch.inputs(tin.pt).outputs(tin.t, tin.nb).output(o, 18);
  tables.outputs(tin.t, tin.nb);
  const int32_t rc =
      QX_JJ_FLP2(&x, &y, &tol, tin.pt.data(), &tin.r.ld, &tin.r.ix, &tin.r.iy, tin.t.data(), &nt,
                 tin.nb.data(), &o[0], &o[1], &o[2], &o[3], &o[4], &o[5], &o[6], &o[7], &o[8],
                 &o[9], &o[10], &o[11], &o[12], &o[13], &o[14], &o[15], &o[16], &o[17]);
  watch.check(rc, "QX_JJ_FLP2");
  if (rc == QX_ARGUMENT_ERROR) return;
  fuzz::require(rc >= -2 && rc <= 2, "QX_JJ_FLP2", "a documented status");
  if (rc != 2) tables.check_untouched("QX_JJ_FLP2");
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
    fuzz::Watch watch;
    watch.inputs(tin.t, tin.pt);
    const double z =
        QX_ZH_TR(tin.t.data(), tin.pt.data(), &r.ld, &r.ix, &r.iy, &r.iz, &x, &y, &tri);
    watch.check_real(z, "QX_ZH_TR");
  } else {
    int32_t nt = tin.nt;
    fuzz::Watch watch;
    watch.inputs(tin.t, tin.pt);
    const double z = QX_ZJ_TR(tin.t.data(), &nt, tin.pt.data(), &r.ld, &r.ix, &r.iy, &r.iz, &x, &y);
    watch.check_real(z, "QX_ZJ_TR");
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
    fuzz::Watch watch;
    watch.inputs(tin.t, tin.nb).outputs(tin.pt);
    const int32_t rc = QX_J_MOVTR(tin.pt.data(), &tin.r.ld, &tin.r.ix, &tin.r.iy, tin.t.data(),
                                  tin.nb.data(), &nt, &v, &x, &y);
    watch.check(rc, "QX_J_MOVTR");
    if (rc == QX_ARGUMENT_ERROR) return;
    fuzz::require(rc == 0 || rc == 1, "QX_J_MOVTR", "0 or 1");
    if (rc == 1) watch.check_untouched("QX_J_MOVTR");
    return;
  }
  Array<int32_t> old(3000, -5), nw(3000, -5), moves(2000, -5);
  int32_t n = tin.n, nold = -1, nnew = -1, nmoves = -1;
  fuzz::Watch watch, tables;
  watch.outputs(tin.pt, n, tin.t, tin.nb, nt, old, nold, nw, nnew, moves, nmoves);
  tables.outputs(tin.pt, n, tin.t, tin.nb, nt);
  const int32_t rc =
      QX_J_DEPTR(tin.pt.data(), &tin.r.ld, &tin.r.ix, &tin.r.iy, &n, tin.t.data(), tin.nb.data(),
                 &nt, &v, old.data(), &nold, nw.data(), &nnew, moves.data(), &nmoves);
  watch.check(rc, "QX_J_DEPTR");
  if (rc == QX_ARGUMENT_ERROR) return;
  fuzz::require(rc >= 0 && rc <= 2, "QX_J_DEPTR", "a documented status");
  fuzz::in_range(nt, 0, tin.nt, "QX_J_DEPTR", "the table does not grow");
  if (rc == 0) {
    fuzz::require(n == tin.n - 1, "QX_J_DEPTR", "one point less");
    fuzz::in_range(nold, 0, 1000, "QX_J_DEPTR", "nold within 0..1000");
    fuzz::in_range(nnew, 0, 1000, "QX_J_DEPTR", "nnew within 0..1000");
    fuzz::require(nmoves == nold, "QX_J_DEPTR", "nmoves = nold");
    tin.n = n;
    tin.nt = nt;
  } else {
    tables.check_untouched("QX_J_DEPTR");
    fuzz::require(nold == 0 && nnew == 0 && nmoves == 0, "QX_J_DEPTR", "no lists on a refusal");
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
    case 0: {
      fuzz::Watch watch;
      watch.inputs(pt).outputs(t);
      rc = QX_JJ_CRT3(pt.data(), &r.ld, &r.ix, &r.iy, t.data(), &nt);
      watch.check(rc, "QX_JJ_CRT3");
      if (rc != QX_ARGUMENT_ERROR) fuzz::in_range(rc, 0, nt, "QX_JJ_CRT3", "a count of triangles");
      break;
    }
    case 1: {
      fuzz::Watch watch;
      watch.inputs(pt).outputs(t, nt);
      rc = QX_J_RTR1(pt.data(), &r.ld, &r.ix, &r.iy, t.data(), &nt);
      watch.check(rc, "QX_J_RTR1");
      if (rc == QX_ARGUMENT_ERROR) break;
      fuzz::in_range(nt, 0, tin.nt, "QX_J_RTR1", "nt shrinks");
      for (int32_t i = 0; i < nt; ++i)
        fuzz::require(t[3 * static_cast<size_t>(i)] > 0, "QX_J_RTR1", "no marked triangle left");
      break;
    }
    case 2: {
      const int32_t spare = 0;
      fuzz::Watch watch;
      watch.outputs(pt, n, t);
      rc = QX_J_RTR6(pt.data(), &r.ld, &r.ix, &r.iy, &r.iz, &n, &nmax, t.data(), &nt, &spare, &tol);
      watch.check(rc, "QX_J_RTR6");
      if (rc == QX_ARGUMENT_ERROR) break;
      fuzz::require(rc >= -1 && rc <= 2, "QX_J_RTR6", "a documented status");
      fuzz::in_range(n, tin.n, nmax, "QX_J_RTR6", "n grows within nmax");
      break;
    }
    case 3: {
      // A TIN read with x and y from one row (triangles of no area, which
      // no rebuild can clean) now and then, on tables of more than one
      // window. Otherwise tables of at most 64 triangles: a group whose
      // rebuild still overlaps, its triangles written back in another
      // column order each time, is collected and rebuilt again for every
      // later triangle of its window (tens of seconds in this build for 300
      // edited triangles).
      const bool one_row = in.one_in(8);
      if (one_row) r.iy = r.ix;
      if (nt > (one_row ? 400 : 64)) break;
      Array<int32_t> w(2 * static_cast<int64_t>(nmax) + 2);
      fuzz::Watch watch;
      watch.outputs(pt, n, t, nt, w);
      rc = QX_J_RTR7(pt.data(), &r.ld, &r.ix, &r.iy, &r.iz, &n, &nmax, t.data(), &nt, &ntmax, &tol,
                     w.data());
      watch.check(rc, "QX_J_RTR7");
      if (rc == QX_ARGUMENT_ERROR) break;
      fuzz::require(rc >= 0 && rc <= 5, "QX_J_RTR7", "a documented status");
      fuzz::in_range(n, tin.n, nmax, "QX_J_RTR7", "n grows within nmax");
      fuzz::in_range(nt, 0, ntmax, "QX_J_RTR7", "nt within 0..ntmax");
      if (rc == 0) fuzz::tin_named(t.data(), nullptr, nt, n, false, "QX_J_RTR7");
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
      const int32_t npa0 = npa, npb0 = npb;
      fuzz::Watch watch;
      watch.outputs(pt, n, t, la, pa, npa, lb, pb, npb);
      rc = QX_J_LMPT(pt.data(), &ld, &n, t.data(), &nt, la.data(), &nla, pa.data(), &npa, lb.data(),
                     &nlb, pb.data(), &npb);
      watch.check(rc, "QX_J_LMPT");
      if (rc == QX_ARGUMENT_ERROR) break;
      fuzz::require(rc >= 0 && rc <= 2, "QX_J_LMPT", "a documented status");
      fuzz::in_range(n, 0, tin.n, "QX_J_LMPT", "n shrinks");
      // A part table rebuilt holds at most its former count.
      fuzz::in_range(npa, 0, npa0, "QX_J_LMPT", "npa within its room");
      fuzz::in_range(npb, 0, npb0, "QX_J_LMPT", "npb within its room");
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
