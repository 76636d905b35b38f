// Rebuilding the borehole intervals of a finished section network.
#include "sections/edit/intervals.hpp"

#include <cmath>

#include "base/scratch.hpp"
#include "sections/edit/picks.hpp"

namespace tarvik {

namespace {

void codes_of(const i32* attr, i32 p, i32& above, i32& below) {
  i32 f4 = 0;
  XSC_DECODE_ATTR(attr, p, f4, above, below);
}
i32 code_above(const i32* attr, i32 p) {
  i32 a = 0, b = 0;
  codes_of(attr, p, a, b);
  return a;
}
i32 code_below(const i32* attr, i32 p) {
  i32 a = 0, b = 0;
  codes_of(attr, p, a, b);
  return b;
}
i32 field4(const i32* attr, i32 p) { return Mat<const i32>(attr, 5, kUnknownCount)(4, p); }

// The first point first..last whose field 4 is v (and, with nonneg, not
// negative); 0 when none.
i32 find_attr4(const i32* attr, i32 first, i32 last, i32 v) {
  for (i32 p = first; p <= last; ++p)
    if (field4(attr, p) == v) return p;
  return 0;
}

// The elevation at station x along the edge from its first to its second
// end; an edge without one (0) or without a station difference gives the
// elevation of the boundary point p itself.
f64 height_along(const f64* pts, const i32* edges, i32 k, i32 p, f64 x) {
  const Mat<const f64> pt(pts, 2, kUnknownCount);
  if (k == 0) return pt(2, p);
  const Mat<const i32> e(edges, 2, kUnknownCount);
  const i32 a = e(1, k), b = e(2, k);
  const f64 dx = pt(1, b) - pt(1, a);
  if (dx == 0.0) return pt(2, p);
  return pt(2, a) + (x - pt(1, a)) * (pt(2, b) - pt(2, a)) / dx;
}

}  // namespace

void EDT_PINCH_LOCATE(const i32* attr, const i32* edges, i32 ecount, i32 p, i32 l, i32 Llast,
                      EdtInterval& iv) {
  const Mat<const i32> e(edges, 2, ecount);
  iv = EdtInterval{};
  i32 k = 0;
  CTR_FIND_EDGE_END(p, edges, ecount, k);
  if (k == 0) return;
  iv.lu = p;
  iv.ru = e(2, k);
  iv.cl = code_below(attr, iv.lu);
  iv.cr = code_below(attr, iv.ru);
  // The next joined point: the first later left point whose first edge
  // reaches a borehole point. One pass over the edges finds the first edge
  // of every left point below p.
  Scratch<i32> first(l > p ? i64{l} - p + 1 : 1);
  if (first.ok()) {
    for (i64 i = 0; i < first.size(); ++i) first[i] = 0;
    for (i32 j = 1; j <= ecount; ++j) {
      const i32 q = e(1, j);
      if (q > p && q <= l && first[q - p] == 0) first[q - p] = j;
    }
  }
  for (i32 q = p + 1; q <= l; ++q) {
    i32 f = 0;
    if (first.ok())
      f = first[q - p];
    else
      CTR_FIND_EDGE_END(q, edges, ecount, f);
    if (f != 0 && e(2, f) >= 1 && e(2, f) <= Llast) {
      iv.ll = q;
      iv.rl = e(2, f);
      iv.al = code_above(attr, iv.ll);
      iv.ar = code_above(attr, iv.rl);
      return;
    }
  }
}

void EDT_UNCROSS_PAIRS(const i32* attr, i32 f, i32 l, i32 g, i32 m, i32* edges, i32& ecount) {
  const Mat<i32> e(edges, 2, ecount);
  i32 cur = f;
  for (i32 round = 0; round < l - f - 2 && cur < l - 1; ++round) {
    const i32 v = field4(attr, cur);
    // cur must be the first point of its column with its (non-negative)
    // key, and the key must have a partner on the right; otherwise the
    // pass ends.
    if (v < 0 || find_attr4(attr, f, l, v) != cur) return;
    const i32 b = find_attr4(attr, g, m, v);
    if (b == 0) return;
    i32 p2 = 0, p3 = 0;
    for (i32 i = cur + 1; i <= l - 1 && p2 == 0; ++i) {
      const i32 w = field4(attr, i);
      if (w < 0) continue;
      const i32 q3 = find_attr4(attr, g, m, w);
      if (q3 == 0) continue;
      p2 = find_attr4(attr, f, l, w);
      p3 = q3;
    }
    if (p2 == 0) return;
    i32 ea = 0, ep2 = 0;
    CTR_FIND_EDGE_END(cur, edges, ecount, ea);
    CTR_FIND_EDGE_END(p2, edges, ecount, ep2);
    if (ea == 0 || ep2 == 0) {
      cur = p2;
      continue;
    }
    i32 aa = 0, ba = 0, ab = 0, bb = 0, a2 = 0, b2 = 0, a3 = 0, b3 = 0;
    codes_of(attr, cur, aa, ba);
    codes_of(attr, b, ab, bb);
    codes_of(attr, p2, a2, b2);
    codes_of(attr, p3, a3, b3);
    if (ba != b2 && ab != a3 && (ba == b3 || b2 == bb)) {
      e(1, ep2) = e(1, ecount);
      e(2, ep2) = e(2, ecount);
      --ecount;
    } else {
      cur = p2;
    }
  }
}

i32 EDT_LINK_STEP(const i32* attr, const f64* pts, const EdtInterval& iv, i32 c, i32 l, f64 factor,
              i32* edges, i32& ecount, i32 ecap) {
  const Mat<const f64> pt(pts, 2, kUnknownCount);
  const Mat<i32> e(edges, 2, ecap);
  if (c == l || iv.lu < 0 || iv.ll == 0 || iv.ll == iv.lu + 1 || iv.rl == iv.ru + 1) return -1;
  const f64 limit = f32(0.1f) * factor;
  i32 j0 = iv.ru;
  for (i32 I = iv.lu + 1; I <= iv.ll - 1; ++I) {
    i32 ai = 0, bi = 0;
    codes_of(attr, I, ai, bi);
    for (i32 J = j0 + 1; J <= iv.rl - 1; ++J) {
      i32 aj = 0, bj = 0;
      codes_of(attr, J, aj, bj);
      if (aj != ai && bj != bi) continue;
      const f64 dx = std::fabs(pt(1, J) - pt(1, I));
      // Two boreholes at one station have no slope to compare.
      if (dx == 0.0 || !(std::fabs(pt(2, I) - pt(2, J)) / dx < limit)) continue;
      if (ecount >= ecap) return 2;
      ++ecount;
      e(1, ecount) = I;
      e(2, ecount) = J;
      j0 = J;
    }
  }
  return 0;
}

namespace {

// A lens scan over one side's interval (t, u): each run of the layer under
// t closed at a tip point 0.4 (left) or 0.6 (right) of the gap.
i32 lens_side(bool left, const i32* attr, f64* pts, i32& total, i32 pcap, f64 xl, f64 xr, i32 t,
              i32 u, i32* edges, i32& ecount, i32 ecap) {
  static i32 runs[2 * kIntervalRuns];
  if (u - t < 3) return 0;
  const Mat<f64> pt(pts, 2, pcap);
  const Mat<i32> e(edges, 2, ecap);
  const Mat<const i32> r(runs, 2, kIntervalRuns);
  i32 n = 0, full = 0;
  XSC_CODE_RUNS(attr, t + 1, u - 1, u, code_below(attr, t), runs, n, kIntervalRuns, full);
  for (i32 k = 1; k <= n; ++k) {
    const i32 s = r(1, k), f = r(2, k);
    if (total >= pcap) return 1;
    if (i64{ecount} + (f - s + 1) > ecap) return 2;
    const f64 x = left ? (xl + xr) * 0.5 - (xr - xl) * f32(0.1f)
                       : (xl + xr) * 0.5 + (xr - xl) * f32(0.1f);
    // The tip's elevation: the mean of the boundaries above and below the
    // lens, carried along their edges to the tip's station.
    i32 ka = 0, kb = 0;
    if (left) {
      CTR_FIND_EDGE_END(s - 1, edges, ecount, ka);
      CTR_FIND_EDGE_END(f + 1, edges, ecount, kb);
    } else {
      XSC_FIND_COL2(s - 1, edges, ecount, ka);
      XSC_FIND_COL2(f + 1, edges, ecount, kb);
    }
    const f64 y = (height_along(pts, edges, ka, s - 1, x) + height_along(pts, edges, kb, f + 1, x)) *
                  0.5;
    const i32 tip = ++total;
    pt(1, tip) = x;
    pt(2, tip) = y;
    for (i32 p = s; p <= f; ++p) {
      ++ecount;
      e(1, ecount) = left ? p : tip;
      e(2, ecount) = left ? tip : p;
    }
  }
  return 0;
}

}  // namespace

i32 EDT_LENS_LEFT(const i32* attr, f64* pts, i32& total, i32 pcap, f64 xl, f64 xr, i32 t, i32 u,
                  i32* edges, i32& ecount, i32 ecap) {
  return lens_side(true, attr, pts, total, pcap, xl, xr, t, u, edges, ecount, ecap);
}

i32 EDT_LENS_RIGHT(const i32* attr, f64* pts, i32& total, i32 pcap, f64 xl, f64 xr, i32 t, i32 u,
                   i32* edges, i32& ecount, i32 ecap) {
  return lens_side(false, attr, pts, total, pcap, xl, xr, t, u, edges, ecount, ecap);
}

i32 EDT_INTERVAL_PINCH(const i32* attr, f64* pts, i32& total, i32 pcap, i32 d, i32 l, i32 Llast,
                   f64 xl, f64 xr, i32* edges, i32& ecount, i32 ecap, i32& next) {
  EdtInterval iv;
  EDT_PINCH_LOCATE(attr, edges, ecount, d, l, Llast, iv);
  if (d == l || iv.lu < 0 || iv.ll == 0) return -1;
  next = iv.ll;
  if (iv.ll == iv.lu + 1 && iv.rl == iv.ru + 1) return 0;
  // An interval whose lower edge is not there by its ends is left alone.
  if (XSC_FIND_PAIR(edges, ecount, iv.ll, iv.rl) == 0) return 0;
  i32 flag = 0, lu = iv.lu, ru = iv.ru, ll = iv.ll, rl = iv.rl, al = iv.al, ar = iv.ar;
  XSC_PINCH_BUILD(attr, pts, total, pcap, edges, ecount, ecap,
                  XSC_FIND_PAIR(edges, ecount, iv.lu, iv.ru), lu, ru, ll, rl, iv.cl, iv.cr, 0.0,
                  flag);
  if (flag == 1 || flag == 2) return flag;
  const i32 lower = XSC_FIND_PAIR(edges, ecount, ll, rl);
  if (lower != 0) {
    const Mat<i32> e(edges, 2, ecount);
    if (ll == l) {
      XSC_PINCH_BUILD_B(attr, pts, total, pcap, edges, ecount, ecap, lower, lu, ru, ll, rl, al,
                        ar, 0.0, flag);
      if (flag == 1 || flag == 2) return flag;
    } else if (al != ar) {
      // The lower edge moves its left end up to the lowest left boundary
      // over the right side's bottom layer, or else its right end up.
      i32 k = 0;
      XSC_FIND_CODE_ABOVE(attr, lu, ll, ar, k);
      if (k != 0) {
        e(1, lower) = k;
        ll = k;
      } else {
        XSC_FIND_CODE_ABOVE(attr, ru, rl, al, k);
        if (k != 0) {
          e(2, lower) = k;
          rl = k;
        }
      }
    }
  }
  next = ll;
  i32 st = EDT_LENS_LEFT(attr, pts, total, pcap, xl, xr, lu, ll, edges, ecount, ecap);
  if (st == 0) st = EDT_LENS_RIGHT(attr, pts, total, pcap, xl, xr, ru, rl, edges, ecount, ecap);
  return st;
}

void EDT_INTERVAL_STEP(const i32* attr, f64* pts, i32& total, i32 pcap, const i32* btab, i32 nb,
                       i32 left, i32 right, f64 factor, i32* edges, i32& ecount, i32 ecap,
                       i32& status) {
  const Mat<const i32> t(btab, 3, nb);
  const Mat<const f64> pt(pts, 2, kUnknownCount);
  const i32 f = t(2, left), l = t(3, left), g = t(2, right), m = t(3, right);
  const i32 Llast = EDT_LAST_BOREHOLE_POINT(btab, nb);
  status = 0;
  EDT_UNCROSS_PAIRS(attr, f, l, g, m, edges, ecount);
  if (l <= f) return;
  // The link pass.
  i32 c = f;
  for (i32 round = 0; round < l - f && c < l; ++round) {
    EdtInterval iv;
    EDT_PINCH_LOCATE(attr, edges, ecount, c, l, Llast, iv);
    const i32 st = EDT_LINK_STEP(attr, pts, iv, c, l, factor, edges, ecount, ecap);
    if (st > 0) {
      status = st;
      return;
    }
    // A pass that cannot locate the next interval ends.
    if (iv.lu < 0 || iv.ll == 0) break;
    EDT_PINCH_LOCATE(attr, edges, ecount, c, l, Llast, iv);
    if (iv.ll <= c) break;
    c = iv.ll;
  }
  // The interval pass.
  const f64 xl = pt(1, f), xr = pt(1, g);
  i32 d = f;
  for (i32 round = 0; round < l - f && d < l; ++round) {
    i32 next = 0;
    const i32 st = EDT_INTERVAL_PINCH(attr, pts, total, pcap, d, l, Llast, xl, xr, edges, ecount, ecap,
                                  next);
    if (st > 0) {
      status = st;
      return;
    }
    if (st < 0 || next <= d) return;
    d = next;
  }
}

i32 EDT_INTERVALS_RUN(const i32* attr, f64* pts, i32& total, i32 pcap, const i32* btab, i32 nb,
                      i32 r, i32 s, f64 factor, i32* edges, i32& ecount, i32 ecap) {
  for (i32 i = r; i <= s - 1; ++i) {
    i32 status = 0;
    EDT_INTERVAL_STEP(attr, pts, total, pcap, btab, nb, i, i + 1, factor, edges, ecount, ecap,
                      status);
    if (status != 0) return status;
  }
  return 0;
}

}  // namespace tarvik
