// Fitting a section to the ground line.
#include "sections/regions/ground.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "base/scratch.hpp"
#include "overlay/overlay.hpp"
#include "planar/planar.hpp"
#include "sections/trace/loops.hpp"

namespace tarvik {

namespace {

i32 nonneg(i32 n) { return n < 0 ? 0 : n; }
bool same(f64 a, f64 b) { return PLN_EQ_TOL(a, b, kGroundTol) == 1; }

// Tops with a missing elevation keep the borehole's own.
constexpr f64 kMissingTop = -999990.0;

i32 borehole_points(const i32* btab, i32 nb) {
  return nb > 0 ? Mat<const i32>(btab, 3, nb)(3, nb) : 0;
}

// Removes the edges for which drop(k) holds, the last edge filling each gap.
template <class Drop>
void remove_edges(i32* edges, i32& ecount, Drop&& drop) {
  const Mat<i32> e(edges, 2, nonneg(ecount));
  i32 k = 1;
  while (k <= ecount) {
    if (!drop(k)) {
      ++k;
      continue;
    }
    e(1, k) = e(1, ecount);
    e(2, k) = e(2, ecount);
    --ecount;
  }
}

bool append_edge(i32* edges, i32& ecount, i32 ecap, i32 a, i32 b) {
  if (ecount >= ecap) return false;
  const Mat<i32> e(edges, 2, ecap);
  ++ecount;
  e(1, ecount) = a;
  e(2, ecount) = b;
  return true;
}

}  // namespace

void SRF_SHIFT_BOREHOLE(f64* pts, const i32* btab, i32 r, f64 x, f64 y, f64 s) {
  const Mat<f64> p(pts, 2, kUnknownCount);
  const Mat<const i32> bt(btab, 3, kUnknownCount);
  const f64 t = p(2, bt(2, r));
  for (i32 i = bt(2, r); i <= bt(3, r); ++i) {
    p(1, i) = x;
    p(2, i) = (p(2, i) + y - t) * s;
  }
}

void SRF_MOVE_TO_TOPS(f64* pts, i32 total, const i32* btab, i32 nb, const f64* tops) {
  if (nb < 1) return;
  const Mat<f64> p(pts, 2, nonneg(total));
  const Mat<const i32> bt(btab, 3, nb);
  const Mat<const f64> tp(tops, 2, nb);
  const i32 L = bt(3, nb);
  auto top_y = [&](i32 k) { return tp(2, k) < kMissingTop ? p(2, bt(2, k)) : tp(2, k); };
  auto dz = [&](i32 k) { return top_y(k) - p(2, bt(2, k)); };
  // The added points already carried along: a flag per point. Without
  // storage for the flags a moved point carries an offset F on its station,
  // F beyond twice every station of the section, removed at the end.
  const i32 added = total - L > 0 ? total - L : 0;
  Scratch<i8> moved(added);
  f64 F = 0.0;
  if (moved.ok()) {
    for (i32 j = 0; j < added; ++j) moved[j] = 0;
  } else {
    for (i32 q = 1; q <= total; ++q) F = std::max(F, std::abs(p(1, q)));
    for (i32 k = 1; k <= nb; ++k) F = std::max(F, std::abs(tp(1, k)));
    F = 4.0 * F + 1.0;
  }
  auto is_moved = [&](i32 q) { return moved.ok() ? moved[q - L - 1] != 0 : p(1, q) > F / 2; };
  auto set_moved = [&](i32 q) {
    if (moved.ok())
      moved[q - L - 1] = 1;
    else
      p(1, q) += F;
  };
  const f64 xt1 = p(1, bt(2, 1)), xtn = p(1, bt(2, nb));
  const f64 c = xtn - xt1, w = tp(1, nb) - tp(1, 1);
  // Stretch of the stations beyond the first and last borehole; a section
  // whose outer boreholes share a station is only moved.
  const f64 stretch = c != 0.0 && std::isfinite(w / c) ? w / c : 1.0;
  for (i32 k = 1; k <= nb - 1; ++k) {
    const i32 T1 = bt(2, k), B1 = bt(3, k), T2 = bt(2, k + 1), B2 = bt(3, k + 1);
    // The map of the interval's corners is solved from the old left top
    // onto the new one: on absolute stations and elevations its
    // coefficients would carry their size into every mapped point.
    const f64 ox = p(1, T1), oy = p(2, T1), nx = tp(1, k), ny = top_y(k);
    f64 cf[8];
    i32 flag = 1;
    // Each borehole moves whole: its bottom keeps its depth below its top.
    const f64 r2 = tp(1, k + 1) - nx, t2 = top_y(k + 1) - ny;
    XSC_PROJ_FROM_4_PAIRS(p(1, B1) - ox, p(2, B1) - oy, 0.0, 0.0, p(1, T2) - ox, p(2, T2) - oy,
                          p(1, B2) - ox, p(2, B2) - oy, 0.0, p(2, B1) - oy, 0.0, 0.0, r2, t2, r2,
                          (p(2, B2) - p(2, T2)) + t2, cf, flag);
    if (flag != 0) continue;
    for (i32 q = L + 1; q <= total; ++q) {
      if (is_moved(q) || same(p(1, q), p(1, T1))) continue;
      if (!(p(1, q) > p(1, T1) && p(1, q) < p(1, T2))) continue;
      f64 X = 0.0, Y = 0.0;
      LIN_PROJECTIVE_APPLY(p(1, q) - ox, p(2, q) - oy, cf[0], cf[1], cf[2], cf[3], cf[4], cf[5],
                           cf[6], cf[7], X, Y);
      p(1, q) = X + nx;
      p(2, q) = Y + ny;
      set_moved(q);
    }
  }
  // Points beyond the outer boreholes keep their distance to them, stretched.
  for (i32 q = L + 1; q <= total; ++q) {
    if (is_moved(q) || XSC_FIND_BOREHOLE_AT_X(pts, btab, nb, q, kGroundTol) != 0) continue;
    if (p(1, q) >= xtn) {
      p(1, q) = tp(1, nb) + stretch * (p(1, q) - xtn);
      set_moved(q);
    } else if (p(1, q) < xtn) {
      p(1, q) = tp(1, 1) - stretch * (xt1 - p(1, q));
      set_moved(q);
    }
  }
  if (!moved.ok())
    for (i32 q = L + 1; q <= total; ++q)
      if (p(1, q) > F / 2) p(1, q) -= F;
  // The boreholes, and the added points at their old stations (those carried
  // already are flagged again only with the flags).
  for (i32 k = 1; k <= nb; ++k) {
    const f64 old = p(1, bt(2, k)), d = dz(k), X = tp(1, k);
    for (i32 i = bt(2, k); i <= bt(3, k); ++i) {
      p(1, i) = X;
      p(2, i) = p(2, i) + d;
    }
    for (i32 q = L + 1; q <= total; ++q) {
      if (is_moved(q) || !same(p(1, q), old)) continue;
      p(1, q) = X;
      p(2, q) = p(2, q) + d;
      if (moved.ok()) set_moved(q);
    }
  }
}

void SRF_COLLECT_GROUND(const f64* ground, i32 ng, const f64* pts, const i32* btab, const f64* tops,
                        i32 k, f64* out, i32& count, i32 cap) {
  const Mat<const f64> g(ground, 2, nonneg(ng));
  const Mat<const f64> p(pts, 2, kUnknownCount);
  const Mat<const i32> bt(btab, 3, kUnknownCount);
  const Mat<const f64> tp(tops, 2, kUnknownCount);
  const Mat<f64> o(out, 2, nonneg(cap));
  count = 0;
  if (cap < 2) return;
  // The left top as moved (the top record itself may lack its elevation).
  o(1, 1) = p(1, bt(2, k));
  o(2, 1) = p(2, bt(2, k));
  count = 1;
  const i32 right = bt(2, k + 1);
  for (i32 j = 1; j <= ng; ++j) {
    if (count >= cap) {
      o(1, count) = p(1, right);
      o(2, count) = p(2, right);
      return;
    }
    if (g(1, j) >= tp(1, k + 1)) break;
    if (!(g(1, j) > tp(1, k)) || same(g(1, j), o(1, count))) continue;
    ++count;
    o(1, count) = g(1, j);
    o(2, count) = g(2, j);
  }
  if (count >= cap) {
    o(1, count) = p(1, right);
    o(2, count) = p(2, right);
    return;
  }
  ++count;
  o(1, count) = p(1, right);
  o(2, count) = p(2, right);
}

void SRF_CUT_EDGE(f64* pts, const i32* btab, i32 nb, i32* edges, i32 k, i32* chain, i32& count,
                  i32 gcap, i32& status) {
  status = 0;
  const Mat<f64> p(pts, 2, kUnknownCount);
  const Mat<i32> e(edges, 2, kUnknownCount);
  const Vec<i32> G(chain, nonneg(gcap));
  const i32 L = borehole_points(btab, nb);
  const i32 b = std::abs(e(1, k)), en = std::abs(e(2, k));
  // The free end (an added point) moves; the other end is the reference.
  i32 ref = 0, free_end = 0;
  if (en > L) {
    ref = b;
    free_end = en;
  } else if (b > L) {
    ref = en;
    free_end = b;
  } else {
    return;  // both ends on boreholes: the edge stays as it is
  }
  const f64 rx = p(1, ref), ry = p(2, ref);
  const f64 len = std::hypot(p(1, free_end) - rx, p(2, free_end) - ry);
  f64 ex = rx + 2.0 * (p(1, free_end) - rx), ey = ry + 2.0 * (p(2, free_end) - ry);
  f64 best = 2.0 * len, bx = 0.0, by = 0.0;
  i32 at = 0;
  for (i32 i = 1; i <= count - 1; ++i) {
    const i32 g1 = G(i), g2 = G(i + 1);
    if (g1 == 0 || g2 == 0 || g1 == ref || g2 == ref) continue;
    f64 k1 = 0.0, b1 = 0.0, k2 = 0.0, b2 = 0.0, cx = 0.0, cy = 0.0;
    i32 code = 0;
    PLN_LINE_KB(rx, ry, ex, ey, k1, b1);
    PLN_LINE_KB(p(1, g1), p(2, g1), p(1, g2), p(2, g2), k2, b2);
    OVL_SEG_SEG(rx, ry, ex, ey, k1, b1, p(1, g1), p(2, g1), p(1, g2), p(2, g2), k2, b2, kGroundTol,
                code, cx, cy);
    if (code <= 0) continue;
    const f64 d = std::hypot(cx - rx, cy - ry);
    if (!(d <= best)) continue;
    best = d;
    bx = cx;
    by = cy;
    ex = cx;
    ey = cy;
    at = i;
  }
  if (at == 0) return;  // no contact: the edge stays as it is
  const i32 g1 = G(at), g2 = G(at + 1);
  auto on = [&](i32 g) { return same(bx, p(1, g)) && same(by, p(2, g)); };
  if (on(g1) || on(g2)) {
    p(1, free_end) = bx;
    p(2, free_end) = by;
    G(on(g1) ? at : at + 1) = free_end;
    return;
  }
  if (count >= gcap) {
    status = 1;
    return;
  }
  p(1, free_end) = bx;
  p(2, free_end) = by;
  for (i32 j = count; j >= at + 1; --j) G(j + 1) = G(j);
  G(at + 1) = free_end;
  ++count;
}

namespace {

// Step 3 of an interval: the path along the top of the network from the
// right top back to the left top, each edge marked by negating its second
// entry (the sharpest right turn at each point, as the loop tracing walks).
void mark_top_path(const f64* pts, i32* edges, i32 ecount, i32 tl, i32 tr) {
  const Mat<i32> e(edges, 2, nonneg(ecount));
  i32 j = 0;
  XSC_FIND_COL2(tr, edges, ecount, j);
  if (j == 0) return;
  e(2, j) = -e(2, j);
  if (std::abs(e(1, j)) == tl) return;
  i32 se = -j;
  for (i32 step = 1; step <= ecount; ++step) {
    i32 first = 0, chosen = 0, far = 0;
    CTR_EDGE_ENDS_NEXT(edges, ecount, se, first);
    if (first == 0) return;
    CTR_TURN_CHOICE(pts, edges, ecount, se, first, chosen, far);
    if (chosen == 0) return;
    e(2, std::abs(chosen)) = -std::abs(e(2, std::abs(chosen)));
    if (far == tl) return;
    se = chosen;
  }
}

// Edges repeating an earlier edge in either direction (absolute values) are
// removed, the last edges filling the gaps. Through a sort of the edges by
// their ends; by pairwise scans when its storage cannot be had.
void drop_duplicate_edges(i32* edges, i32& ecount) {
  const Mat<i32> e(edges, 2, nonneg(ecount));
  auto key = [&](i32 k) {
    const i64 a = std::abs(e(1, k)), b = std::abs(e(2, k));
    return a < b ? (a << 32) | b : (b << 32) | a;
  };
  Scratch<std::pair<i64, i32>> order(nonneg(ecount));
  if (order.ok()) {
    for (i32 k = 1; k <= ecount; ++k) order[k - 1] = {key(k), k};
    std::sort(order.data(), order.data() + ecount);
    for (i32 j = 1; j < ecount; ++j)
      if (order[j].first == order[j - 1].first) e(1, order[j].second) = 0;
  } else {
    for (i32 k = 2; k <= ecount; ++k)
      for (i32 j = 1; j < k; ++j)
        if (e(1, j) != 0 && key(j) == key(k)) {
          e(1, k) = 0;
          break;
        }
  }
  LST_PAIRS_COMPACT(edges, ecount);
}

// Edges shorter than the tolerance are closed up (their second point
// replaced by their first everywhere) and then removed.
void merge_short_edges(const f64* pts, i32* edges, i32& ecount) {
  const Mat<i32> e(edges, 2, nonneg(ecount));
  const Mat<const f64> p(pts, 2, kUnknownCount);
  for (i32 k = 1; k <= ecount; ++k) {
    const i32 a = std::abs(e(1, k)), b = std::abs(e(2, k));
    if (a == b || !(std::hypot(p(1, b) - p(1, a), p(2, b) - p(2, a)) < kGroundTol)) continue;
    for (i32 j = 1; j <= ecount; ++j)
      for (i32 r = 1; r <= 2; ++r)
        if (std::abs(e(r, j)) == b) e(r, j) = e(r, j) < 0 ? -a : a;
  }
  remove_edges(edges, ecount, [&](i32 k) { return std::abs(e(1, k)) == std::abs(e(2, k)); });
}

}  // namespace

void SRF_INSERT_GROUND(f64* pts, i32& total, i32 pcap, const i32* btab, i32 nb, i32 left, i32 right,
                       i32* edges, i32& ecount, i32 ecap, const f64* coll, i32 first, i32 m,
                       i32* chain, i32 gcap, i32& status) {
  status = 0;
  if (m <= 2) return;
  const Mat<f64> p(pts, 2, nonneg(pcap));
  const Mat<const i32> bt(btab, 3, nb);
  const Mat<const f64> cl(coll, 2, kUnknownCount);
  const Vec<i32> G(chain, nonneg(gcap));
  const Mat<i32> e(edges, 2, nonneg(ecap));
  const i32 L = bt(3, nb);
  const i32 tl = bt(2, left), tr = bt(2, right), bl = bt(3, left), br = bt(3, right);
  // The ground points as section points, in the chain.
  if (gcap < m) {
    status = 2;
    return;
  }
  i32 count = 0;
  for (i32 j = first; j <= first + m - 1; ++j) {
    i32 id = 0;
    PTB_FIND_OR_ADD(pts, 2, 1, 2, 0, total, pcap, cl(1, j), cl(2, j), 0.0, kGroundTol, id);
    if (id < 0) {
      status = 1;
      return;
    }
    G(++count) = id;
  }
  // The old top between the two tops goes; the edges that reached it from
  // below are cut or extended to the ground.
  mark_top_path(pts, edges, ecount, tl, tr);
  for (i32 k = 1; k <= ecount; ++k) {
    if (e(2, k) > 0 || std::abs(e(1, k)) <= L) continue;
    const i32 a = std::abs(e(1, k));
    for (i32 j = 1; j <= ecount; ++j)
      if (e(1, j) > 0 && e(2, j) > 0 && (e(1, j) == a || e(2, j) == a)) {
        e(1, j) = -e(1, j);
        break;
      }
  }
  XSC_COMPACT_EDGES(edges, ecount);
  for (i32 k = 1; k <= ecount; ++k) {
    if (e(1, k) >= 0) continue;
    e(1, k) = -e(1, k);
    i32 st = 0;
    SRF_CUT_EDGE(pts, btab, nb, edges, k, chain, count, gcap, st);
    if (st != 0) {
      status = 4;
      return;
    }
  }
  // Edges that cross the ground are split where they cross it.
  const f64 x0 = p(1, tl), x1 = p(1, tr);
  auto spans = [&](i32 k) {
    const f64 mx = (p(1, std::abs(e(1, k))) + p(1, std::abs(e(2, k)))) * 0.5;
    return mx >= x0 && mx <= x1;
  };
  const i32 before = ecount;
  for (i32 k = 1; k <= before; ++k) {
    if ((e(1, k) == tl && e(2, k) == tr) || (e(1, k) == bl && e(2, k) == br) || !spans(k)) continue;
    i32 piece[kEdgePieces] = {e(1, k), e(2, k)};
    i32 np = 2, nst = 0;
    OVL_NODE_BOUNDARIES(pts, 2, 1, 2, total, pcap, piece, np, kEdgePieces, chain, count, gcap, nst,
                        kGroundTol);
    if (nst == 3) {
      status = 1;
      return;
    }
    if (nst == 2) {
      status = 4;
      return;
    }
    if (nst != 0 || np <= 2) continue;  // an edge of too many pieces stays whole
    e(1, k) = piece[0];
    e(2, k) = piece[1];
    for (i32 j = 1; j + 1 < np; ++j)
      if (!append_edge(edges, ecount, ecap, piece[j], piece[j + 1])) {
        status = 2;
        return;
      }
  }
  // What lies above the ground between the two tops goes: the edges whose
  // midpoints lie in the polygon of the chain closed 10 above its highest
  // point.
  if (pcap < total + 2) {
    status = 1;
    return;
  }
  if (gcap < count + 3) {
    status = 4;
    return;
  }
  f64 g = -1e6;
  for (i32 j = 1; j <= count; ++j) g = std::max(g, p(2, G(j)));
  g += kClearHeight;
  p(1, total + 1) = x1;
  p(2, total + 1) = g;
  p(1, total + 2) = x0;
  p(2, total + 2) = g;
  G(count + 1) = total + 1;
  G(count + 2) = total + 2;
  G(count + 3) = G(1);
  remove_edges(edges, ecount, [&](i32 k) {
    if (!spans(k)) return false;
    const i32 a = std::abs(e(1, k)), b = std::abs(e(2, k));
    return PIP_RING_ALL(chain, count + 3, pts, 2, 1, 2, (p(1, a) + p(1, b)) * 0.5,
                        (p(2, a) + p(2, b)) * 0.5, kGroundTol) == 1;
  });
  // The ground becomes the new top.
  for (i32 j = 1; j <= count - 1; ++j)
    if (!append_edge(edges, ecount, ecap, G(j), G(j + 1))) {
      status = 2;
      return;
    }
  drop_duplicate_edges(edges, ecount);
  merge_short_edges(pts, edges, ecount);
  XSC_DROP_ORPHAN_POINTS(pts, L, total, edges, ecount);
}

void SRF_CLIP_TOP(const f64* pts, i32* ring, i32& count, i32 cap, i32* d, i32& dcount, i32 dcap,
                  i32& status) {
  const Mat<const f64> p(pts, 2, kUnknownCount);
  const Vec<i32> R(ring, nonneg(cap));
  const Vec<i32> D(d, nonneg(dcap));
  status = 0;
  dcount = 0;
  auto vertical = [&](i32 i) {
    return R(i) != 0 && R(i + 1) != 0 && same(p(1, std::abs(R(i))), p(1, std::abs(R(i + 1))));
  };
  // Start at a vertical edge (not the first one when the closing edge is
  // vertical too: the side would be cut in two).
  if (count >= 2) {
    i32 start = 0;
    for (i32 i = 1; i <= count - 1 && start == 0; ++i) {
      if (!vertical(i)) continue;
      if (i == 1 && count >= 3 && R(count - 1) != 0 &&
          same(p(1, std::abs(R(count - 1))), p(1, std::abs(R(1)))))
        continue;
      start = i;
    }
    if (start > 1) LST_ROTATE_RING(ring, count, start);
  }
  for (i32 i = 1; i <= count - 1; ++i)
    if (vertical(i)) R(i) = -std::abs(R(i));
  i32 flag = 0;
  LST_CUT_MARKED_EDGES(ring, count, cap, flag);
  if (flag != 0) {
    status = 2;
    return;
  }
  i32 sep = 0;
  for (i32 i = 1; i <= count && sep == 0; ++i)
    if (R(i) == 0) sep = i;
  for (i32 i = 1; i <= count; ++i) R(i) = std::abs(R(i));
  if (sep == 0) {
    status = -1;
    return;
  }
  const i32 before = sep - 1, after = count - sep;
  const bool upper_first = before >= 1 && after >= 1 && p(2, R(before)) > p(2, R(sep + 1));
  if (upper_first) {
    if (dcap < after + 1) {
      status = 1;
      return;
    }
    for (i32 j = 1; j <= after; ++j) D(j) = R(sep + j);
    dcount = after;
    count = before;
  } else {
    if (dcap < before) {
      status = 1;
      return;
    }
    for (i32 j = 1; j <= before; ++j) D(j) = R(j);
    dcount = before;
    for (i32 j = 1; j <= after; ++j) R(j) = R(sep + j);
    count = after;
  }
  // Both run left to right.
  if (count >= 2 && p(1, R(1)) > p(1, R(count))) LST_REVERSE_ROWS(ring, 1, 1, count);
  if (dcount >= 2 && p(1, D(1)) > p(1, D(dcount))) LST_REVERSE_ROWS(d, 1, 1, dcount);
  // Edges the two share go from both.
  for (i32 i = 1; i <= count - 1; ++i) {
    const i32 a = std::abs(R(i)), b = std::abs(R(i + 1));
    if (a == 0 || b == 0) continue;
    for (i32 j = 1; j <= dcount - 1; ++j)
      if (D(j) > 0 && std::abs(D(j + 1)) == b && D(j) == a) {
        R(i) = -a;
        D(j) = -a;
        break;
      }
  }
  LST_CUT_MARKED_EDGES(ring, count, cap, flag);
  if (flag != 0) {
    status = 2;
    return;
  }
  LST_CUT_MARKED_EDGES(d, dcount, dcap, flag);
  if (flag != 0) status = 1;
}

i32 SRF_FIT_GROUND(f64* pts, i32& total, i32 pcap, const i32* btab, i32 nb, i32* edges, i32& ecount,
                   i32 ecap, f64* tops, f64* ground, i32 ng, f64 s, f64* coll, i32 ccap, i32* chain,
                   i32 gcap) {
  if (nb <= 0) return 0;
  const Mat<const f64> tp(tops, 2, nb);
  if (nb == 1) {
    // A top without an elevation keeps the borehole's own.
    const f64 own = Mat<const f64>(pts, 2, kUnknownCount)(2, Mat<const i32>(btab, 3, 1)(2, 1));
    SRF_SHIFT_BOREHOLE(pts, btab, 1, tp(1, 1), tp(2, 1) < kMissingTop ? own : tp(2, 1), s);
    ecount = 0;
    return 0;
  }
  f64 f = 1.0;
  XSC_SCALE_FACTOR(pts, btab, 3, nb, f);
  XSC_SCALE_Y(pts, total, f);
  XSC_SCALE_Y(tops, nb, f);
  XSC_SCALE_Y(ground, ng, f);
  SRF_MOVE_TO_TOPS(pts, total, btab, nb, tops);
  const Mat<f64> p(pts, 2, kUnknownCount);
  const Mat<const f64> g(ground, 2, nonneg(ng));
  const Mat<f64> c(coll, 2, nonneg(ccap));
  const i32 L = Mat<const i32>(btab, 3, nb)(3, nb);
  i32 status = 0;
  if (ng > 0 && g(1, 1) <= p(1, L) && p(1, 1) <= g(1, ng)) {
    f64 zmin = 1e6, zmax = -1e6;
    for (i32 i = 1; i <= L; ++i) zmin = std::min(zmin, p(2, i));
    for (i32 j = 1; j <= ng; ++j) zmax = std::max(zmax, g(2, j));
    for (i32 k = 1; k <= nb - 1 && status == 0 && !(zmin > zmax); ++k) {
      if (ccap < 2) {
        status = 2;  // the collected list cannot take the two tops
        break;
      }
      i32 m = 0;
      SRF_COLLECT_GROUND(ground, ng, pts, btab, tops, k, coll, m, ccap);
      for (i32 j = 2; j <= m - 1; ++j) c(2, j) = c(2, j) * s;
      SRF_INSERT_GROUND(pts, total, pcap, btab, nb, k, k + 1, edges, ecount, ecap, coll, 1, m,
                        chain, gcap, status);
    }
  }
  const f64 r = 1.0 / f;
  XSC_SCALE_Y(pts, total, r);
  XSC_SCALE_Y(tops, nb, r);
  XSC_SCALE_Y(ground, ng, r);
  return status;
}

}  // namespace tarvik
