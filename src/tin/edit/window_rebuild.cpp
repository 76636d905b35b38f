// Replacing a window of overlapping triangles by a clean triangulation of
// the same area.
//
// Faces of the noded arrangement are either wholly under a window triangle
// or wholly outside it, so one interior point of a face (the centroid of its
// first ear) decides whether it is kept; only kept faces are triangulated,
// and only when every step succeeded is anything written into the TIN.
#include "tin/edit/window_rebuild.hpp"

#include <algorithm>
#include <cstdlib>

#include "overlay/overlay.hpp"
#include "planar/planar.hpp"

namespace tarvik {

namespace {

// Tolerance of the coverage and hole tests of a face.
constexpr f64 kFaceTol = f32(0.00001f);

// The rebuild's private work: pairs, segment list and faces, its part table,
// a face buffer and the ear clipping of one face.
i32 g_pairs[2 * kRebuildPairCap];
i32 g_segs[kRebuildSegCap];
i32 g_parts[2 * kRebuildPartCap];
i32 g_face[kFaceCap + 1];
i32 g_ears[3 * kFaceCap];

// Opens a gap after position pos of S(1..n) and writes v there (the caller
// made sure there is room).
void insert_after(i32* S, i32& n, i32 pos, i32 v) {
  LST_INSERT_ROW(S, 1, n, pos + 1);
  S[pos] = v;
}

// Twice the signed area of (a, b, p): positive when p lies left of a -> b.
f64 side(const PointView<const f64>& p, i32 a, i32 b, f64 x, f64 y) {
  return (p.x(b) - p.x(a)) * (y - p.y(a)) - (p.y(b) - p.y(a)) * (x - p.x(a));
}

// (x, y) inside or on triangle k of Tw, in either orientation.
bool covers(const PointView<const f64>& p, const Mat<const i32>& tw, i32 k, f64 x, f64 y) {
  const i32 a = std::abs(tw(1, k)), b = std::abs(tw(2, k)), c = std::abs(tw(3, k));
  const f64 s1 = side(p, a, b, x, y), s2 = side(p, b, c, x, y), s3 = side(p, c, a, x, y);
  return (s1 >= 0.0 && s2 >= 0.0 && s3 >= 0.0) || (s1 <= 0.0 && s2 <= 0.0 && s3 <= 0.0);
}

}  // namespace

void TIN_TRI_EDGE_PAIRS(const i32* Tw, i32 NW, i32* pairs, i32& np, i32 pcap, i32& status) {
  np = 0;
  status = 0;
  if (NW <= 0) return;
  if (pcap < 3 * static_cast<i64>(NW)) {
    status = 1;
    return;
  }
  const Mat<const i32> t(Tw, 3, NW);
  const Mat<i32> pr(pairs, 2, pcap);
  for (i32 k = 1; k <= NW; ++k) {
    if (t(1, k) < 0) continue;
    for (i32 s = 1; s <= 3; ++s) {
      ++np;
      pr(1, np) = t(s, k);
      pr(2, np) = t(s % 3 + 1, k);
    }
  }
  OVL_DEDUP_PAIRS(pairs, np);
}

void TIN_PAIRS_TO_LIST(const i32* pairs, i32 np, i32* S, i32& n, i32 scap, i32& status) {
  n = 0;
  status = 0;
  if (np <= 0) return;
  const Mat<const i32> pr(pairs, 2, np);
  const Vec<i32> s(S, scap);
  for (i32 k = 1; k <= np; ++k) {
    if (n + 3 > scap) {
      status = 1;
      return;
    }
    if (k > 1) s(++n) = 0;
    s(++n) = pr(1, k);
    s(++n) = pr(2, k);
  }
}

void TIN_NODE_INSERT_CROSSING(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32& N, i32 NMAX, f64 x,
                              f64 y, i32* S, i32& p1, i32& n, i32 scap, i32& p2, i32& status,
                              i32 code, f64 tol) {
  status = 0;
  const Vec<i32> s(S, scap);
  const i32 a1 = s(p1), a2 = s(p1 + 1), b1 = s(p2), b2 = s(p2 + 1);
  switch (code) {
    case 10: {
      if (n + 2 > scap || N >= NMAX) {
        status = 3;
        return;
      }
      const i32 before = N;
      i32 m = 0;
      PTB_FIND_OR_ADD(PT, LD, IX, IY, 0, N, NMAX, x, y, 0.0, tol, m);
      if (m > before && IZ >= 1) {
        // A new point gets the mean height along both segments (the one
        // that has a height, or none). A point found within tol keeps its
        // place and height: it is a vertex of other triangles too.
        const PointView<f64> p(PT, LD, IX, IY, IZ);
        const f64 za = PLN_INTERP_Z(p.x(a1), p.y(a1), p.z(a1), p.x(a2), p.y(a2), p.z(a2), x, y);
        const f64 zb = PLN_INTERP_Z(p.x(b1), p.y(b1), p.z(b1), p.x(b2), p.y(b2), p.z(b2), x, y);
        p.z(m) = za == kNoValue ? zb : (zb == kNoValue ? za : (za + zb) / 2.0);
      }
      // A point that is an end of a segment is not inserted into it.
      if (m != a1 && m != a2) {
        insert_after(S, n, p1, m);
        ++p2;
      }
      if (m != b1 && m != b2) insert_after(S, n, p2, m);
      return;
    }
    case 1:
    case 2:
      if (n >= scap) {
        status = 1;
        return;
      }
      insert_after(S, n, p2, code == 1 ? a1 : a2);
      p2 += 2;
      return;
    case 3:
    case 4:
      if (n >= scap) {
        status = 1;
        return;
      }
      insert_after(S, n, p1, code == 3 ? b1 : b2);
      p2 += 1;
      return;
    case 0:
    case 13:
    case 14:
    case 23:
    case 24:
      return;
    default:
      status = -1;
      return;
  }
}

void TIN_NODE_SEGMENT_LIST(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32& N, i32 NMAX, i32* S,
                           i32& n, i32 scap, i32& status, f64 tol) {
  status = 0;
  const Vec<i32> s(S, scap);
  // Each insertion lengthens the list, at most to scap: the scans end.
  for (i32 i = 1; i < n; ++i) {
    i32 a = s(i), b = s(i + 1);
    if (a <= 0 || b <= 0 || a == b) continue;
    const PointView<const f64> p(PT, LD, IX, IY);
    f64 k1 = 0.0, q1 = 0.0;
    PLN_LINE_KB(p.x(a), p.y(a), p.x(b), p.y(b), k1, q1);
    for (i32 j = i + 2; j < n; ++j) {
      const i32 c = s(j), d = s(j + 1);
      if (c < 1 || d < 1 || c == d || c == a || c == b || d == a || d == b) continue;
      const auto same = [&](i32 u, i32 w) {
        return PLN_SAME_POINT(p.x(u), p.y(u), p.x(w), p.y(w), tol, tol) != 0;
      };
      if (same(c, a)) {
        s(j) = a;
      } else if (same(c, b)) {
        s(j) = b;
      } else if (same(d, a)) {
        s(j + 1) = a;
      } else if (same(d, b)) {
        s(j + 1) = b;
      } else {
        f64 k2 = 0.0, q2 = 0.0, x = 0.0, y = 0.0;
        PLN_LINE_KB(p.x(c), p.y(c), p.x(d), p.y(d), k2, q2);
        i32 code = 0, count = 0, pieces[8] = {};
        OVL_SEG_RELATION(p.x(a), p.y(a), p.x(b), p.y(b), k1, q1, p.x(c), p.y(c), p.x(d), p.y(d), k2,
                         q2, tol, code, x, y, count, pieces);
        i32 p1 = i, p2 = j, st = 0;
        if (code > 0) {
          TIN_NODE_INSERT_CROSSING(PT, LD, IX, IY, IZ, N, NMAX, x, y, S, p1, n, scap, p2, st, code,
                                   tol);
        } else if (code < 0) {
          OVL_NODE_SELF_OVERLAP(S, p1, n, scap, p2, st, code);
        }
        // A noding that cannot be completed ends the rebuild: faces traced
        // from a partly noded set would overlap.
        if (st != 0) {
          status = 1;
          return;
        }
      }
      // An insertion into the first segment shortens it.
      a = s(i);
      b = s(i + 1);
    }
  }
}

void TIN_PAIRS_DROP_REPEATS(i32* pairs, i32& np) {
  if (np <= 1) return;
  const Mat<i32> pr(pairs, 2, np);
  bool marked = false;
  for (i32 j = 1; j < np; ++j) {
    if (pr(1, j) < 0) continue;
    for (i32 k = j + 1; k <= np; ++k) {
      if (pr(1, k) <= 0) continue;
      if ((pr(1, k) == pr(1, j) && pr(2, k) == pr(2, j)) ||
          (pr(1, k) == pr(2, j) && pr(2, k) == pr(1, j))) {
        pr(1, k) = -pr(1, k);
        marked = true;
      }
    }
  }
  if (marked) LST_PAIRS_COMPACT(pairs, np);
}

void TIN_RING_JOIN_SECOND_PART(const f64* PT, i32 LD, i32 IX, i32 IY, i32* R, i32 n) {
  if (n < 2) return;
  const Vec<i32> r(R, n);
  i32 sep = 0;
  for (i32 i = 1; i <= n && sep == 0; ++i)
    if (r(i) == 0) sep = i;
  if (sep == 0 || sep >= n) return;
  // Part 2 runs from sep + 1 to the next separator or the end.
  i32 end2 = n;
  for (i32 i = sep + 1; i <= n; ++i)
    if (r(i) == 0) {
      end2 = i - 1;
      break;
    }
  if (end2 < sep + 2) return;
  i32 pos = 0;
  PTB_NEAREST_IN_RANGE_B(PT, LD, IX, IY, R, 1, R, sep + 1, end2 - 1, pos);
  if (pos != 0) LST_ROTATE_RANGE(R, sep + 1, end2, pos);
  // Part 2 moves down over the separator; the freed last place closes the
  // ring at R(1).
  for (i32 i = sep; i < end2; ++i) r(i) = r(i + 1);
  r(end2) = r(1);
}

void TIN_DROP_UNCOVERED_FACES(const f64* PT, i32 LD, i32 IX, i32 IY, i32* S, i32& n, i32* parts,
                              i32& nparts, const i32* Tw, i32 NW) {
  if (nparts <= 0) return;
  const PointView<const f64> p(PT, LD, IX, IY);
  const Mat<i32> pr(parts, 2, nparts);
  const Mat<const i32> tw(Tw, 3, NW > 0 ? NW : 0);
  const Vec<i32> s(S, n);
  const i32 np0 = nparts;
  // Holes (counter-clockwise parts) are no faces; a face lying in a hole
  // lies in the region that the face around the hole covers whole, so it
  // goes too.
  const auto area = [&](i32 m) { return RING_AREA(PT, LD, IX, IY, S, pr(1, m), pr(2, m)); };
  const auto in_hole = [&](i32 m) {
    for (i32 h = 1; h <= np0; ++h) {
      if (h == m || pr(2, h) - std::abs(pr(1, h)) < 3) continue;
      const i32 f = std::abs(pr(1, h));
      if (!(RING_AREA(PT, LD, IX, IY, S, f, pr(2, h)) > 0.0)) continue;
      bool inside = true;
      for (i32 i = pr(1, m); i < pr(2, m) && inside; ++i) {
        const i32 q = PIP_RING(S, f, pr(2, h), PT, LD, IX, IY, p.x(s(i)), p.y(s(i)), kFaceTol);
        inside = q == 1 || q == 2;
      }
      if (inside) return true;
    }
    return false;
  };
  for (i32 m = 1; m <= np0; ++m) {
    const i32 first = pr(1, m), last = pr(2, m);
    bool keep = last - first >= 3 && area(m) < 0.0 && !in_hole(m);
    if (keep) {
      // One interior point of the face: the centroid of its first ear.
      i32 len = last - first + 1;
      if (len > kFaceCap) len = kFaceCap;
      for (i32 i = 0; i < len; ++i) g_face[i] = s(first + i);
      i32 nr = len, ne = 0;
      TIN_EAR_CLIP_POLYGON(PT, LD, IX, IY, g_face, nr, g_ears, ne, kFaceTol);
      keep = false;
      if (ne > 0) {
        const f64 cx = (p.x(g_ears[0]) + p.x(g_ears[1]) + p.x(g_ears[2])) / 3.0;
        const f64 cy = (p.y(g_ears[0]) + p.y(g_ears[1]) + p.y(g_ears[2])) / 3.0;
        for (i32 k = 1; k <= NW && !keep; ++k)
          if (tw(1, k) >= 0) keep = covers(p, tw, k, cx, cy);
      }
    }
    if (!keep) pr(1, m) = -first;
  }
  // Holes were read above with their own sign; now every part is decided.
  LST_JOIN_PARTS(parts, nparts, S, n);
  i32 flag = 0;
  LST_SPLIT_PARTS(S, n, parts, nparts, np0, flag);
}

void TIN_FILL_RING_PARTS(const f64* PT, i32 LD, i32 IX, i32 IY, const i32* S, const i32* parts,
                         i32 nparts, i32* To, i32& NO, i32 capO, f64 tol, i32& status) {
  NO = 0;
  status = 0;
  if (nparts <= 0) return;
  const Mat<const i32> pr(parts, 2, nparts);
  const Vec<const i32> s(S, kUnknownCount);
  for (i32 m = 1; m <= nparts; ++m) {
    const i32 first = pr(1, m), last = pr(2, m);
    if (last < first) continue;
    const i32 len = last - first + 1;
    if (last - first >= kFaceCap) {
      status = 2;
      return;
    }
    // A face of len entries (closing repeat included) gives len - 3
    // triangles at most: a full To is a failure, not a quiet stop.
    if (static_cast<i64>(capO) < static_cast<i64>(len) + NO) {
      status = 2;
      return;
    }
    for (i32 i = 0; i < len; ++i) g_face[i] = s(first + i);
    TIN_RING_JOIN_SECOND_PART(PT, LD, IX, IY, g_face, len);
    i32 nr = len;
    TIN_EAR_CLIP_POLYGON(PT, LD, IX, IY, g_face, nr, To, NO, tol);
  }
}

void TIN_RETRIANGULATE_REGION(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32& N, i32 NMAX,
                              const i32* Tw, i32 NW, i32* To, i32& NO, i32 capO, i32* pairs,
                              i32 pcap, i32* S, i32 scap, f64 tol, i32& status) {
  status = 0;
  NO = 0;
  i32 np = 0, n = 0, st = 0;
  TIN_TRI_EDGE_PAIRS(Tw, NW, pairs, np, pcap, st);
  if (st != 0) {
    status = 3;
    return;
  }
  TIN_PAIRS_TO_LIST(pairs, np, S, n, scap, st);
  if (st != 0) {
    status = 4;
    return;
  }
  // An empty window: nothing to rebuild.
  if (n == 0) return;
  OVL_MERGE_SAME_POINTS(PT, LD, IX, IY, S, n, tol);
  TIN_NODE_SEGMENT_LIST(PT, LD, IX, IY, IZ, N, NMAX, S, n, scap, st, tol);
  if (st != 0) {
    status = 1;
    return;
  }
  np = 0;
  OVL_SEGS_TO_PAIRS(S, n, pairs, np, pcap, st);
  if (st != 0) {
    status = 3;
    return;
  }
  TIN_PAIRS_DROP_REPEATS(pairs, np);
  i32 nparts = 0;
  RING_FROM_SEGS(PT, LD, IX, IY, pairs, np, S, n, scap, g_parts, nparts, kRebuildPartCap, tol, st);
  if (st == 1) {
    status = 3;
    return;
  }
  if (st != 0) {
    status = 5;
    return;
  }
  // Only the faces under the window are triangulated.
  TIN_DROP_UNCOVERED_FACES(PT, LD, IX, IY, S, n, g_parts, nparts, Tw, NW);
  TIN_FILL_RING_PARTS(PT, LD, IX, IY, S, g_parts, nparts, To, NO, capO, tol, st);
  if (st != 0) status = 2;
}

void TIN_WINDOW_WRITE_BACK(i32* T, i32& NT, i32 NTMAX, const i32* Wl, i32 NW, const i32* To, i32 NO,
                           i32& status) {
  status = 0;
  if (NO <= 0) return;
  const i32 m = std::min(NO, NW);
  // Checked before anything is written.
  if (NO > NW && static_cast<i64>(NTMAX) < static_cast<i64>(NO) + NT - m) {
    status = 2;
    return;
  }
  const Mat<i32> t(T, 3, NTMAX);
  const Mat<const i32> to(To, 3, NO);
  const Vec<const i32> wl(Wl, NW);
  for (i32 i = 1; i <= m; ++i)
    for (i32 k = 1; k <= 3; ++k) t(k, wl(i)) = to(k, i);
  if (NO < NW) {
    // The surplus window columns go, highest first, each filled by the last
    // triangle, which is then never a surplus column itself.
    static i32 surplus[kRebuildPairCap];
    i32 ns = 0;
    for (i32 i = m + 1; i <= NW && ns < kRebuildPairCap; ++i) surplus[ns++] = wl(i);
    std::sort(surplus, surplus + ns, [](i32 a, i32 b) { return a > b; });
    for (i32 i = 0; i < ns; ++i) {
      const i32 c = surplus[i];
      if (c < 1 || c > NT) continue;
      if (c != NT)
        for (i32 k = 1; k <= 3; ++k) t(k, c) = t(k, NT);
      --NT;
    }
  } else {
    for (i32 i = m + 1; i <= NO; ++i) {
      ++NT;
      for (i32 k = 1; k <= 3; ++k) t(k, NT) = to(k, i);
    }
  }
}

void TIN_WINDOW_REBUILD(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32& N, i32 NMAX, i32* T,
                        const i32* NB, i32& NT, i32 NTMAX, const i32* Wl, const i32* Tw, i32 NW,
                        i32* To, i32& NO, i32 capO, f64 tol, i32& status) {
  (void)NB;
  status = 0;
  TIN_RETRIANGULATE_REGION(PT, LD, IX, IY, IZ, N, NMAX, Tw, NW, To, NO, capO, g_pairs,
                           kRebuildPairCap, g_segs, kRebuildSegCap, tol, status);
  if (status != 0) return;
  i32 st = 0;
  TIN_WINDOW_WRITE_BACK(T, NT, NTMAX, Wl, NW, To, NO, st);
  if (st != 0) status = 2;
}

}  // namespace tarvik
