// Template insertion with an offset band.
#include "compare/templates/band_insert.hpp"

#include <cmath>

#include "compare/templates/offset_line.hpp"
#include "compare/templates/placement.hpp"
#include "compare/templates/seam.hpp"
#include "compare/templates/template_insert.hpp"
#include "overlay/overlay.hpp"
#include "planar/planar.hpp"
#include "tin/tin.hpp"

namespace tarvik {

namespace {

// The point tolerance of the banded insertion (single precision 1e-6).
constexpr f64 kInsertTol = kTol1e6f;
// Heights below this are missing.
constexpr f64 kMissingBelow = kNoValue + 9.0;
// Start value of the nearest-segment search.
constexpr f64 kFarDistance = 1000000.0;

i32 g_seam[kTplListCap];
i32 g_off[kTplListCap];
i32 g_offcopy[kTplListCap];
i32 g_seam_parts[2 * kTplBandParts];
i32 g_off_parts[2 * kTplBandParts];
i32 g_pieces[8];
i32 g_join[kTplListCap];              // a list while its runs are joined
i32 g_join_parts[2 * kTplBandParts];  // its part table

// The height along P-Q at (x, y); missing when an end has none.
f64 height_along(const PointView<f64>& p, i32 a, i32 b, f64 x, f64 y) {
  if (p.z(a) < kMissingBelow || p.z(b) < kMissingBelow) return kNoValue;
  return PLN_INTERP_ON_SEG(p.x(a), p.y(a), p.z(a), p.x(b), p.y(b), p.z(b), x, y);
}

enum class CrossingHeight { kAlongB, kAlongA };

void node_insert(CrossingHeight rule, f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32& N, i32 NMAX,
                 f64 x, f64 y, i32* A, i32& i, i32& countA, i32 capA, i32* B, i32& j, i32& countB,
                 i32 capB, i32& status, i32 code) {
  status = 0;
  const Vec<i32> a(A, capA), b(B, capB);
  if (code == 10) {
    if (countA >= capA) {
      status = 1;
    } else if (countB >= capB) {
      status = 2;
    } else if (N >= NMAX) {
      status = 3;
    } else {
      const PointView<f64> p(PT, LD, IX, IY, IZ);
      ++N;
      p.x(N) = x;
      p.y(N) = y;
      if (IZ > 0)
        p.z(N) = rule == CrossingHeight::kAlongB ? height_along(p, b(j), b(j + 1), x, y)
                                                 : height_along(p, a(i), a(i + 1), x, y);
      LST_INSERT_ROW(A, 1, countA, i + 1);
      a(i + 1) = N;
      LST_INSERT_ROW(B, 1, countB, j + 1);
      b(j + 1) = N;
    }
  } else if (code == 1 || code == 2) {
    if (countB >= capB) {
      status = 2;
    } else {
      const i32 v = code == 1 ? a(i) : a(i + 1);
      LST_INSERT_ROW(B, 1, countB, j + 1);
      b(j + 1) = v;
    }
  } else if (code == 3 || code == 4) {
    if (countA >= capA) {
      status = 1;
    } else {
      const i32 v = code == 3 ? b(j) : b(j + 1);
      LST_INSERT_ROW(A, 1, countA, i + 1);
      a(i + 1) = v;
    }
  } else if (code >= 5 && code <= 12) {
    status = -1;
  }
}

void node_lists(CrossingHeight rule, f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32& N, i32 NMAX,
                i32* A, i32& countA, i32 capA, i32* B, i32& countB, i32 capB, i32& status,
                f64 tol) {
  status = 0;
  const PointView<f64> p(PT, LD, IX, IY, IZ);
  // The counts grow only by insertions, which the capacities and the point
  // table bound; i and j only move forward.
  for (i32 i = 1; i < countA; ++i) {
    const Vec<i32> a(A, capA);
    if (a(i) <= 0 || a(i + 1) <= 0 || a(i) == a(i + 1)) continue;
    for (i32 j = 1; j < countB; ++j) {
      const Vec<i32> b(B, capB);
      const i32 b1 = b(j), b2 = b(j + 1);
      const i32 a1 = a(i), a2 = a(i + 1);
      if (b1 <= 0 || b2 <= 0 || b1 == b2 || b1 == a1 || b1 == a2 || b2 == a1 || b2 == a2) continue;
      if (a1 <= 0 || a2 <= 0 || a1 == a2) break;
      f64 k1 = 0.0, c1 = 0.0, k2 = 0.0, c2 = 0.0, x = 0.0, y = 0.0;
      PLN_LINE_KB(p.x(a1), p.y(a1), p.x(a2), p.y(a2), k1, c1);
      PLN_LINE_KB(p.x(b1), p.y(b1), p.x(b2), p.y(b2), k2, c2);
      i32 code = 0, npieces = 0;
      OVL_SEG_RELATION(p.x(a1), p.y(a1), p.x(a2), p.y(a2), k1, c1, p.x(b1), p.y(b1), p.x(b2),
                       p.y(b2), k2, c2, tol, code, x, y, npieces, g_pieces);
      if (code > 0) {
        node_insert(rule, PT, LD, IX, IY, IZ, N, NMAX, x, y, A, i, countA, capA, B, j, countB, capB,
                    status, code);
      } else if (code < 0) {
        OVL_NODE_LIST_OVERLAP(A, i, countA, capA, B, j, countB, capB, status, code);
      }
      if (status != 0) return;
    }
  }
}

// A triangle (a, b, c) in column NT + 1 (not yet counted).
void write_tri(i32* T, i32 NT, i32 NTMAX, i32 a, i32 b, i32 c) {
  const Mat<i32> t(T, 3, NTMAX);
  t(1, NT + 1) = a;
  t(2, NT + 1) = b;
  t(3, NT + 1) = c;
}

bool degenerate(const i32* T, i32 col, i32 NTMAX) {
  const Mat<const i32> t(T, 3, NTMAX);
  return t(1, col) == t(2, col) || t(2, col) == t(3, col) || t(1, col) == t(3, col);
}

// The fan from the apex over list(from..to), each triangle (apex, list(i),
// list(i + 1)) or, with `back`, (apex, list(i + 1), list(i)); triangles with
// two equal vertices (where the fronts share a point) are left out. false
// when the table is full.
bool fan(i32* T, i32& NT, i32 NTMAX, i32 apex, const Vec<const i32>& list, i32 from, i32 to,
         bool back) {
  for (i32 i = from; i < to; ++i) {
    const i32 u = list(i), v = list(i + 1);
    if (u == v || u == apex || v == apex) continue;
    if (NT >= NTMAX) return false;
    if (back)
      write_tri(T, NT, NTMAX, apex, v, u);
    else
      write_tri(T, NT, NTMAX, apex, u, v);
    ++NT;
  }
  return true;
}

// One step of the front along the two parts: flag 0 go on, 1 table full,
// -1 the band is closed.
void band_step(const PointView<const f64>& p, const Vec<const i32>& l1, i32& p1, i32 last1,
               const Vec<const i32>& l2, i32& p2, i32 last2, i32* T, i32& NT, i32 NTMAX, i32& flag,
               f64 d) {
  flag = 0;
  if (NT >= NTMAX) {
    flag = 1;
    return;
  }
  const i32 g = l1(p1), l = l2(p2);
  auto finish_written = [&]() {
    // The triangle written last counts unless two of its vertices agree.
    flag = -1;
    if (!degenerate(T, NT + 1, NTMAX)) ++NT;
  };
  if (g == l && p1 < last1 && p2 < last2) {
    ++p1;
    ++p2;
    write_tri(T, NT, NTMAX, g, l2(p2), l1(p1));
    if (p1 == last1 && p2 == last2) {
      finish_written();
      return;
    }
    ++NT;
    if (degenerate(T, NT, NTMAX)) --NT;
    return;
  }
  if (p1 == last1 || p2 == last2) {
    // One front has reached its end: a fan closes the band.
    const bool ok = p1 == last1 ? fan(T, NT, NTMAX, g, l2, p2, last2, false)
                                : fan(T, NT, NTMAX, l, l1, p1, last1, true);
    flag = ok ? -1 : 1;
    return;
  }
  const i32 u = l1(p1 + 1), t = l2(p2 + 1);
  if (u == t) {
    write_tri(T, NT, NTMAX, g, l, u);
    ++p1;
    ++p2;
    if (p1 == last1 && p2 == last2) {
      finish_written();
      return;
    }
    ++NT;
    if (degenerate(T, NT, NTMAX)) --NT;
    return;
  }
  const f64 au = PLN_TRI_AREA(p.x(g), p.y(g), p.x(l), p.y(l), p.x(u), p.y(u));
  const f64 at = PLN_TRI_AREA(p.x(g), p.y(g), p.x(l), p.y(l), p.x(t), p.y(t));
  bool take_t = false;
  if (au >= 0.0) {
    take_t = true;
  } else if (at >= 0.0) {
    take_t = false;
  } else {
    // Both turn clockwise: the shorter diagonal, unless its far point lies
    // almost on the line g-l.
    const f64 d1 = PLN_DIST2(p.x(g), p.y(g), p.x(t), p.y(t));
    const f64 d2 = PLN_DIST2(p.x(l), p.y(l), p.x(u), p.y(u));
    f64 a = 0.0, b = 0.0, c = 0.0, dist = 0.0;
    PLN_LINE_ABC(p.x(g), p.y(g), p.x(l), p.y(l), a, b, c);
    if (d2 > d1) {
      PLN_DIST_TO_ABC(a, b, c, p.x(t), p.y(t), dist);
      take_t = dist > d / 10.0;
    } else {
      PLN_DIST_TO_ABC(a, b, c, p.x(u), p.y(u), dist);
      take_t = !(dist > d / 10.0);
    }
  }
  if (take_t) {
    write_tri(T, NT, NTMAX, g, l, t);
    if (p2 < last2) ++p2;
  } else {
    write_tri(T, NT, NTMAX, g, l, u);
    if (p1 < last1) ++p1;
  }
  ++NT;
  if (degenerate(T, NT, NTMAX)) --NT;
}

// Whether a segment of list(first..last) has its midpoint strictly inside
// the rings R(1..NR).
bool runs_inside(const PointView<const f64>& p, const f64* PT, i32 LD, i32 IX, i32 IY,
                 const Vec<const i32>& list, i32 first, i32 last, const i32* R, i32 NR) {
  for (i32 i = first; i < last; ++i) {
    const i32 a = list(i), b = list(i + 1);
    if (a <= 0 || b <= 0) continue;
    const f64 mx = (p.x(a) + p.x(b)) * 0.5, my = (p.y(a) + p.y(b)) * 0.5;
    if (PIP_RING_ALL(R, NR, PT, LD, IX, IY, mx, my, kTol1e3f) == 1) return true;
  }
  return false;
}

// Joins the runs of list(1..count) (zero-separated) that continue each
// other: an open run that ends where another open run begins becomes one run
// with it. A closed ring cut to the runs inside a region comes back in
// pieces where its first entry lies inside: the run through that entry is
// split into the ring's last and first run. Matched with the other line's
// runs as two, each piece could take the whole run on the other side and
// its band would be filled twice over. Lists of more parts than the band
// takes stay as they are (the band fill refuses them).
void join_continuing_runs(i32* list, i32& count) {
  for (;;) {
    i32 np = 0, flag = 0;
    LST_SPLIT_PARTS(list, count, g_join_parts, np, kTplBandParts, flag);
    if (flag != 0) return;
    const Mat<const i32> pp(g_join_parts, 2, kTplBandParts);
    const Vec<i32> l(list, count);
    auto open_run = [&](i32 k) { return pp(2, k) > pp(1, k) && l(pp(1, k)) != l(pp(2, k)); };
    i32 q = 0, p = 0;  // run q continues into run p
    for (i32 a = 1; a <= np && q == 0; ++a) {
      if (!open_run(a)) continue;
      for (i32 b = 1; b <= np; ++b) {
        if (b != a && open_run(b) && l(pp(2, a)) == l(pp(1, b))) {
          q = a;
          p = b;
          break;
        }
      }
    }
    if (q == 0) return;
    // The runs in their order, p behind q (its first entry, q's last, once)
    // and not in its own place; empty parts dropped.
    const Vec<i32> out(g_join, kTplListCap);
    i32 m = 0;
    for (i32 k = 1; k <= np; ++k) {
      if (k == p || pp(2, k) < pp(1, k)) continue;
      if (m > 0) out(++m) = 0;
      for (i32 i = pp(1, k); i <= pp(2, k); ++i) out(++m) = l(i);
      if (k == q)
        for (i32 i = pp(1, p) + 1; i <= pp(2, p); ++i) out(++m) = l(i);
    }
    for (i32 i = 1; i <= m; ++i) l(i) = out(i);
    count = m;
  }
}

}  // namespace

void TPL_APPEND_ALL_TEMPLATE_POINTS(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32& N, i32 NMAX,
                                    const f64* PT2, i32 LD2, i32 IX2, i32 IY2, i32 IZ2, i32 M,
                                    i32* T2, i32 NT2, i32& status) {
  status = 0;
  if (static_cast<i64>(NMAX) < static_cast<i64>(N) + M) {
    status = 1;
    return;
  }
  const i32 n0 = N;
  if (M > 0) {
    const PointView<f64> p(PT, LD, IX, IY, IZ);
    const PointView<const f64> q(PT2, LD2, IX2, IY2, IZ2, M);
    for (i32 v = 1; v <= M; ++v) {
      ++N;
      p.x(N) = q.x(v);
      p.y(N) = q.y(v);
      if (IZ > 0 && IZ2 > 0) p.z(N) = q.z(v);
    }
  }
  if (NT2 > 0) {
    const Mat<i32> t(T2, 3, NT2);
    for (i32 j = 1; j <= NT2; ++j)
      for (i32 k = 1; k <= 3; ++k) t(k, j) += n0;
  }
}

void TPL_SHIFT_LIST_NUMBERS(i32 N0, i32* list, i32 count) {
  if (count <= 0) return;
  const Vec<i32> l(list, count);
  for (i32 i = 1; i <= count; ++i)
    if (l(i) != 0) l(i) += N0;
}

void TPL_NODE_INSERT_Z_SECOND(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32& N, i32 NMAX, f64 x,
                              f64 y, i32* A, i32& i, i32& countA, i32 capA, i32* B, i32& j,
                              i32& countB, i32 capB, i32& status, i32 code) {
  node_insert(CrossingHeight::kAlongB, PT, LD, IX, IY, IZ, N, NMAX, x, y, A, i, countA, capA, B, j,
              countB, capB, status, code);
}

void TPL_NODE_INSERT_Z_FIRST(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32& N, i32 NMAX, f64 x,
                             f64 y, i32* A, i32& i, i32& countA, i32 capA, i32* B, i32& j,
                             i32& countB, i32 capB, i32& status, i32 code) {
  node_insert(CrossingHeight::kAlongA, PT, LD, IX, IY, IZ, N, NMAX, x, y, A, i, countA, capA, B, j,
              countB, capB, status, code);
}

void TPL_NODE_LISTS_Z_A(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32& N, i32 NMAX, i32* A,
                        i32& countA, i32 capA, i32* B, i32& countB, i32 capB, i32& status,
                        f64 tol) {
  node_lists(CrossingHeight::kAlongB, PT, LD, IX, IY, IZ, N, NMAX, A, countA, capA, B, countB, capB,
             status, tol);
}

void TPL_NODE_LISTS_Z_B(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32& N, i32 NMAX, i32* A,
                        i32& countA, i32 capA, i32* B, i32& countB, i32 capB, i32& status,
                        f64 tol) {
  node_lists(CrossingHeight::kAlongA, PT, LD, IX, IY, IZ, N, NMAX, A, countA, capA, B, countB, capB,
             status, tol);
}

void TPL_NEAREST_SEGMENT(const f64* PT, i32 LD, i32 IX, i32 IY, const i32* list, i32 first,
                         i32 last, f64 px, f64 py, i32& pos, f64& dist) {
  pos = 0;
  dist = kFarDistance;
  const PointView<const f64> p(PT, LD, IX, IY);
  const Vec<const i32> l(list, last < 1 ? 0 : last);
  for (i32 i = first; i <= last - 1; ++i) {
    const i32 a = l(i), b = l(i + 1);
    if (a <= 0 || b <= 0) continue;
    f64 ap = 0.0, aa = 0.0, ab = 0.0;
    PLN_TRI_ANGLES_DEG(px, py, ap, p.x(a), p.y(a), aa, p.x(b), p.y(b), ab);
    if (!(ap >= 90.0)) continue;
    f64 la = 0.0, lb = 0.0, lc = 0.0, dd = 0.0;
    PLN_LINE_ABC(p.x(a), p.y(a), p.x(b), p.y(b), la, lb, lc);
    PLN_DIST_TO_ABC(la, lb, lc, px, py, dd);
    if (dd < dist) {
      dist = dd;
      pos = i;
    }
  }
}

void TPL_PARTS_ADJACENT(const f64* PT, i32 LD, i32 IX, i32 IY, const i32* L1, i32 f1, i32 l1,
                        const i32* L2, i32 f2, i32 l2, f64 d, i32& flag) {
  flag = 0;
  const PointView<const f64> p(PT, LD, IX, IY);
  for (i32 pass = 0; pass < 2; ++pass) {
    const i32* A = pass == 0 ? L1 : L2;
    const i32* B = pass == 0 ? L2 : L1;
    const i32 fa = pass == 0 ? f1 : f2, la = pass == 0 ? l1 : l2;
    const i32 fb = pass == 0 ? f2 : f1, lb = pass == 0 ? l2 : l1;
    const Vec<const i32> a(A, la < 1 ? 0 : la);
    for (i32 i = fa; i <= la; ++i) {
      const i32 v = a(i);
      if (v <= 0) continue;
      i32 pos = 0;
      f64 dist = 0.0;
      TPL_NEAREST_SEGMENT(PT, LD, IX, IY, B, fb, lb, p.x(v), p.y(v), pos, dist);
      if (pos != 0 && 1.5 * d > dist) {
        flag = 1;
        return;
      }
    }
  }
}

void TPL_FILL_BAND_PART(const f64* PT, i32 LD, i32 IX, i32 IY, i32* T, i32& NT, i32 NTMAX,
                        const i32* L1, i32 f1, i32 l1, const i32* L2, i32 f2, i32 l2, i32& status,
                        f64 d) {
  status = 0;
  const PointView<const f64> p(PT, LD, IX, IY);
  const Vec<const i32> a(L1, l1), b(L2, l2);
  i32 p1 = f1, p2 = f2;
  // Every step moves a front on or closes the band.
  const i64 steps = static_cast<i64>(l1 - f1) + (l2 - f2) + 2;
  for (i64 k = 0; k < steps; ++k) {
    i32 flag = 0;
    band_step(p, a, p1, l1, b, p2, l2, T, NT, NTMAX, flag, d);
    if (flag == 1) {
      status = 1;
      return;
    }
    if (flag == -1) return;
  }
}

void TPL_FILL_BAND(const f64* PT, i32 LD, i32 IX, i32 IY, i32* T, i32& NT, i32 NTMAX, const i32* S,
                   i32 NS, const i32* O, i32 NO, f64 d, i32& status, const i32* R, i32 NR) {
  status = 0;
  i32 ns = 0, no = 0, f1 = 0, f2 = 0;
  LST_SPLIT_PARTS(S, NS, g_seam_parts, ns, kTplBandParts, f1);
  LST_SPLIT_PARTS(O, NO, g_off_parts, no, kTplBandParts, f2);
  if (f1 != 0 || f2 != 0) {
    status = 2;
    return;
  }
  const PointView<const f64> p(PT, LD, IX, IY);
  const Mat<const i32> sp(g_seam_parts, 2, kTplBandParts), op(g_off_parts, 2, kTplBandParts);
  const Vec<const i32> s(S, NS < 0 ? 0 : NS);
  bool hole = false;
  for (i32 k = 1; k <= ns; ++k) {
    i32 match = 0;
    for (i32 m = 1; m <= no && match == 0; ++m) {
      i32 flag = 0;
      TPL_PARTS_ADJACENT(PT, LD, IX, IY, S, sp(1, k), sp(2, k), O, op(1, m), op(2, m), d, flag);
      if (flag == 1) match = m;
    }
    if (match == 0) {
      if (d > 0.0 && NR > 0 && runs_inside(p, PT, LD, IX, IY, s, sp(1, k), sp(2, k), R, NR))
        hole = true;
      continue;
    }
    i32 st = 0;
    TPL_FILL_BAND_PART(PT, LD, IX, IY, T, NT, NTMAX, S, sp(1, k), sp(2, k), O, op(1, match),
                       op(2, match), st, d);
    if (st != 0) {
      status = 1;
      return;
    }
  }
  if (hole) status = 3;
}

void TPL_INSERT_2_MAIN(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32& N, i32 NMAX, i32* T, i32* NB,
                       i32& NT, i32 NTMAX, i32* W, i32 WCAP, i32* OL, i32& NOL, i32 OLCAP, f64 d,
                       f64* PT2, i32 LD2, i32 IX2, i32 IY2, i32 IZ2, i32 M, i32* T2, i32* NB2,
                       i32& NT2, i32 NTMAX2, i32* OL2, i32 NOL2, f64 tx, f64 ty, f64 x0, f64 y0,
                       f64 a, f64 s, i32& status, f64 tol) {
  status = 0;
  // A band of negative width would leave base triangles under the template;
  // the lists hold at most kTplListCap entries. Both are refused first.
  if (!(d >= 0.0)) {
    status = 6;
    return;
  }
  if (NOL2 > kTplListCap) {
    status = 3;
    return;
  }
  const i32 nol2 = NOL2 < 0 ? 0 : NOL2;
  f64 c = 0.0, sn = 0.0;
  TPL_SINCOS_DEG(a, c, sn);
  TPL_TRANSFORM_POINTS(x0, y0, PT2, LD2, IX2, IY2, M, c, sn, s, tx, ty);
  const i32 n0 = N;
  i32 st = 0;
  TPL_APPEND_ALL_TEMPLATE_POINTS(PT, LD, IX, IY, IZ, N, NMAX, PT2, LD2, IX2, IY2, IZ2, M, T2, NT2,
                                 st);
  if (st != 0) {
    status = 1;
    return;
  }
  TPL_SHIFT_LIST_NUMBERS(n0, OL2, nol2);
  const Vec<const i32> ol2(OL2, nol2);
  const Vec<i32> seam(g_seam, kTplListCap), off(g_off, kTplListCap),
      offcopy(g_offcopy, kTplListCap);
  for (i32 i = 1; i <= nol2; ++i) seam(i) = ol2(i);
  i32 nseam = nol2, noff = 0;
  TPL_OFFSET_BOUNDARY(PT, LD, IX, IY, IZ, N, NMAX, g_seam, nseam, kTplListCap, d, g_off, noff, st,
                      tol);
  if (st != 0) {
    status = st == 1 ? 1 : 3;
    return;
  }
  const i32 n1 = N;
  auto noding_code = [](i32 s2) { return s2 == 3 ? 1 : (s2 == 2 ? 2 : 3); };
  TPL_NODE_LISTS_Z_A(PT, LD, IX, IY, IZ, N, NMAX, g_seam, nseam, kTplListCap, OL, NOL, OLCAP, st,
                     tol);
  if (st != 0) {
    status = noding_code(st);
    return;
  }
  // The crossings of the template outline with the base outline become
  // vertices of the template.
  for (i32 v = n1 + 1; v <= N; ++v) {
    const i32 nt2 = NT2;
    TIN_INSERT_TABLE_POINT(PT, LD, IX, IY, IZ, T2, NB2, NT2, NTMAX2, v, tol, kNoValue, st);
    if (st != 0) {
      // A full table leaves the template's triangles as they were but marks
      // its count -1: the caller gets the count back.
      NT2 = nt2;
      status = 4;
      return;
    }
  }
  TPL_NODE_LISTS_Z_B(PT, LD, IX, IY, IZ, N, NMAX, g_off, noff, kTplListCap, OL, NOL, OLCAP, st,
                     tol);
  if (st != 0) {
    status = noding_code(st);
    return;
  }
  TPL_SPLIT_BOUNDARY(PT, LD, IX, IY, OL, NOL, g_seam, nseam, kTplListCap, st);
  if (st != 0) {
    status = 3;
    return;
  }
  for (i32 i = 1; i <= noff; ++i) offcopy(i) = off(i);
  const i32 noffcopy = noff;
  PIP_CLIP_POLYLINE(PT, LD, IX, IY, OL, NOL, g_off, noff, kTplListCap, st);
  if (st != 0) {
    status = 3;
    return;
  }
  if (IZ > 0) {
    const PointView<f64> p(PT, LD, IX, IY, IZ);
    for (i32 i = 1; i <= noff; ++i) {
      const i32 v = off(i);
      if (v == 0) continue;
      i32 t = 0;
      p.z(v) = TIN_Z_AT(T, NT, PT, LD, IX, IY, IZ, p.x(v), p.y(v), t);
    }
  }
  TPL_CUT_BASE(T, NB, NT, NTMAX, PT, LD, IX, IY, IZ, N, NMAX, W, WCAP, g_off, noff, kTplListCap,
               tol, st);
  if (st != 0) {
    constexpr i32 kCut[6] = {0, 1, 4, 2, 3, 5};
    status = st >= 1 && st <= 5 ? kCut[st] : 3;
    return;
  }
  TPL_REMOVE_COVERED_TRIANGLES(PT, LD, IX, IY, T, NT, NB, g_offcopy, noffcopy);
  // A run through the first entry of its ring is one band, not two.
  join_continuing_runs(g_seam, nseam);
  join_continuing_runs(g_off, noff);
  TPL_FILL_BAND(PT, LD, IX, IY, T, NT, NTMAX, g_seam, nseam, g_off, noff, d, st, OL, NOL);
  if (st == 1 || st == 2) {
    status = 4;
    return;
  }
  const bool hole = st == 3;
  TPL_APPEND_TRIANGLES(T, NT, NTMAX, T2, NT2, st);
  if (st != 0) {
    status = 4;
    return;
  }
  TIN_NEIGHBOURS_BY_VERTEX(T, NT, N, NB, W, WCAP);
  // An outline that does not close bounds no TIN (triangles overlap where a
  // band or the template could not be sewn in): the outline cannot be
  // rebuilt.
  if (TIN_BOUNDARY_RINGS(T, NT, NB, OL, NOL, OLCAP < WCAP ? OLCAP : WCAP, W) != 0 ||
      !RING_PARTS_CLOSED(OL, NOL)) {
    status = 2;
    return;
  }
  if (hole) status = 5;
}

i32 TPL_INSERT_2(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32& N, i32 NMAX, i32* T, i32* NB,
                 i32& NT, i32 NTMAX, i32* W, i32 WCAP, i32* OL, i32& NOL, i32 OLCAP, f64 d,
                 f64* PT2, i32 LD2, i32 IX2, i32 IY2, i32 IZ2, i32 M, i32* T2, i32* NB2, i32& NT2,
                 i32 NTMAX2, i32* OL2, i32 NOL2, f64 tx, f64 ty, f64 x0, f64 y0, f64 a, f64 s) {
  i32 status = 0;
  TPL_INSERT_2_MAIN(PT, LD, IX, IY, IZ, N, NMAX, T, NB, NT, NTMAX, W, WCAP, OL, NOL, OLCAP, d, PT2,
                    LD2, IX2, IY2, IZ2, M, T2, NB2, NT2, NTMAX2, OL2, NOL2, tx, ty, x0, y0, a, s,
                    status, kInsertTol);
  return status;
}

}  // namespace tarvik
