// Contour lines of one level over a TIN, traced triangle by triangle through
// the neighbour links and written as one stream of (x, y) pairs.
//
// Every test and interpolation uses the effective height z' of a vertex: a
// height within EPS of the level (strict) is moved EPS/2 down (DOWN family)
// or up (UP family), so that no vertex lies exactly on the level and the
// caller chooses on which side of such a vertex the lines pass. A line
// enters a triangle through an edge that rises in vertex order and leaves it
// through one that falls; on clockwise triangles the higher ground is then on
// the left of the direction of travel.
//
// The plain tracer needs no storage: it marks the triangles it has dealt
// with in the sign of their first vertex number and clears the marks on
// return. The fast tracer, which callers use, keeps its marks in a byte per
// triangle and the side of the level of every vertex in a byte per point,
// both from the scratch area, and leaves the triangle table untouched.
#include "surface/contours.hpp"

#include <algorithm>
#include <atomic>
#include <climits>
#include <cmath>
#include <cstdint>

#include "base/scratch.hpp"

#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
// GCC 12 takes the intrinsics' undefined starting vectors for uninitialised
// reads when it inlines them into a sanitized build.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#include <immintrin.h>
#pragma GCC diagnostic pop
#endif

#include "planar/planar.hpp"
#include "surface/surface.hpp"
#include "tin/tin.hpp"

namespace tarvik {

namespace {

// Header and end markers of the output stream.
constexpr f64 kOpenLineHeader = -999999997.0;
constexpr f64 kClosedLineHeader = -999999998.0;
constexpr f64 kStreamEnd = -999999999.0;

// Visit mark. A live first vertex number v (1 <= v < 2^30) is stored as
// v + INT32_MIN while its triangle is visited: it reads negative, as the
// visit test wants, and stays below -2^30, apart from the first vertex -v of
// a triangle deleted on entry, so that the restore leaves those deleted.
constexpr i32 kVisitBias = INT32_MIN;
constexpr i32 kVisitedBelow = -(1 << 30);

inline void mark_visited(const Mat<i32>& tr, i32 t) {
  if (tr(1, t) > 0) tr(1, t) += kVisitBias;
}

// Effective height of a vertex at z for the level L.
template <bool Up>
inline f64 effective_z(f64 z, f64 level, f64 eps) {
  if (PLN_EQ_TOL(z, level, eps) == 0) return z;
  const f64 half = 0.5 * eps;
  return Up ? z + half : z - half;
}

template <bool Up>
void tri_spans(const f64* PT, i32 LD, i32 IZ, const i32* TR, i32 T, f64 LEVEL, f64 EPS,
               i32& SPANS) {
  const Mat<const i32> tr(TR, 3, kUnknownCount);
  const Mat<const f64> pt(PT, LD, kUnknownCount);
  const f64 z1 = effective_z<Up>(pt(IZ, tr(1, T)), LEVEL, EPS);
  const f64 z2 = effective_z<Up>(pt(IZ, tr(2, T)), LEVEL, EPS);
  const f64 z3 = effective_z<Up>(pt(IZ, tr(3, T)), LEVEL, EPS);
  f64 lo = z1, hi = z1;
  if (z2 < lo) lo = z2;
  if (z2 > hi) hi = z2;
  if (z3 < lo) lo = z3;
  if (z3 > hi) hi = z3;
  SPANS = (lo <= LEVEL && LEVEL <= hi) ? 1 : 0;
}

template <bool Up>
void crossing_edge(const f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, f64 LEVEL, f64 EPS, const i32* TR,
                   const i32* NB, i32 T, i32& FOUND, f64& X, f64& Y, i32& NEXT, i32& BACK) {
  FOUND = 0;
  NEXT = 0;
  BACK = 0;
  const Mat<const i32> tr(TR, 3, kUnknownCount);
  const PointView<const f64> pt(PT, LD, IX, IY, IZ);
  const i32 v[3] = {tr(1, T), tr(2, T), tr(3, T)};
  const f64 z[3] = {effective_z<Up>(pt.z(v[0]), LEVEL, EPS),
                    effective_z<Up>(pt.z(v[1]), LEVEL, EPS),
                    effective_z<Up>(pt.z(v[2]), LEVEL, EPS)};
  // The slot opposite the edge from slot i to slot i+1 (0-based i).
  constexpr i32 kOppositeSlot[3] = {3, 1, 2};
  for (i32 i = 0; i < 3; ++i) {
    const i32 j = i == 2 ? 0 : i + 1;
    if (z[i] > LEVEL && z[j] < LEVEL) {
      PLN_INTERP_POINT(pt.x(v[i]), pt.y(v[i]), z[i], pt.x(v[j]), pt.y(v[j]), z[j], X, Y, LEVEL);
      TIN_NEIGHBOUR_ACROSS(NB, T, kOppositeSlot[i], NEXT, BACK);
      FOUND = 1;
      return;
    }
  }
}

template <bool Up>
void follow(const f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, f64 LEVEL, i32* TR, const i32* NB,
            i32 NT, i32 T, i32& NPTS, f64* OUT, i32& COUNT, i32 CAP, f64 EPS, i32& OVERFLOW) {
  OVERFLOW = 0;
  if (NT <= 0) return;
  const Mat<i32> tr(TR, 3, NT);
  const Mat<f64> out(OUT, 2, CAP > 0 ? CAP : 0);
  i32 c = T;
  for (i32 step = 1; step <= NT; ++step) {
    i32 found = 0, next = 0, back = 0;
    f64 x = 0.0, y = 0.0;
    crossing_edge<Up>(PT, LD, IX, IY, IZ, LEVEL, EPS, TR, NB, c, found, x, y, next, back);
    if (found == 0) return;
    mark_visited(tr, c);
    if (COUNT >= CAP) {
      OVERFLOW = 1;
      return;
    }
    ++COUNT;
    out(1, COUNT) = x;
    out(2, COUNT) = y;
    ++NPTS;
    if (next == 0 || tr(1, next) < 0) return;
    c = next;
  }
}

template <bool Up>
void trace_open(const f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, f64 EPS, i32* TR, const i32* NB,
                i32 NT, f64 LEVEL, f64* OUT, i32& COUNT, i32 CAP, i32& OVERFLOW) {
  if (COUNT >= CAP) {
    OVERFLOW = 1;
    return;
  }
  OVERFLOW = 0;
  if (NT <= 0) return;
  const Mat<i32> tr(TR, 3, NT);
  const Mat<const i32> nb(NB, 3, NT);
  const PointView<const f64> pt(PT, LD, IX, IY, IZ);
  const Mat<f64> out(OUT, 2, CAP);
  for (i32 t = 1; t <= NT; ++t) {
    if (tr(1, t) < 0) continue;
    i32 spans = 0;
    tri_spans<Up>(PT, LD, IZ, TR, t, LEVEL, EPS, spans);
    if (spans == 0) {
      mark_visited(tr, t);
      continue;
    }
    for (i32 k = 1; k <= 3; ++k) {
      if (nb(k, t) != 0) continue;
      // The border edge opposite slot k runs from slot k+1 to slot k+2.
      const i32 a = tr(k == 3 ? 1 : k + 1, t);
      const i32 b = tr(k == 1 ? 3 : k - 1, t);
      const f64 za = effective_z<Up>(pt.z(a), LEVEL, EPS);
      const f64 zb = effective_z<Up>(pt.z(b), LEVEL, EPS);
      if ((za > LEVEL && zb > LEVEL) || (za < LEVEL && zb < LEVEL) || !(zb > za)) continue;
      // A line enters here: its entry point, then the walk from t.
      f64 x = 0.0, y = 0.0;
      PLN_INTERP_POINT(pt.x(a), pt.y(a), za, pt.x(b), pt.y(b), zb, x, y, LEVEL);
      if (CAP - COUNT < 2) {
        OVERFLOW = 1;
        return;
      }
      const i32 h = COUNT + 1;
      out(1, h + 1) = x;
      out(2, h + 1) = y;
      COUNT = h + 1;
      i32 npts = 1;
      follow<Up>(PT, LD, IX, IY, IZ, LEVEL, TR, NB, NT, t, npts, OUT, COUNT, CAP, EPS, OVERFLOW);
      // The header counts the points that fitted, also after an overflow.
      out(1, h) = kOpenLineHeader;
      out(2, h) = static_cast<f64>(npts);
      if (OVERFLOW != 0) return;
      break;
    }
  }
}

template <bool Up>
void trace_closed(const f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, f64 EPS, i32* TR, const i32* NB,
                  i32 NT, f64 LEVEL, f64* OUT, i32& COUNT, i32 CAP, i32& OVERFLOW) {
  if (COUNT >= CAP) {
    OVERFLOW = 1;
    return;
  }
  OVERFLOW = 0;
  if (NT <= 0) return;
  const Mat<i32> tr(TR, 3, NT);
  const Mat<f64> out(OUT, 2, CAP);
  for (i32 t = 1; t <= NT; ++t) {
    if (tr(1, t) < 0) continue;
    i32 spans = 0;
    tri_spans<Up>(PT, LD, IZ, TR, t, LEVEL, EPS, spans);
    if (spans == 0) {
      mark_visited(tr, t);
      continue;
    }
    if (CAP - COUNT < 2) {
      OVERFLOW = 1;
      return;
    }
    const i32 h = COUNT + 1;
    COUNT = h;
    i32 npts = 0;
    follow<Up>(PT, LD, IX, IY, IZ, LEVEL, TR, NB, NT, t, npts, OUT, COUNT, CAP, EPS, OVERFLOW);
    if (npts > 0) {
      if (COUNT >= CAP) {
        // No room to close the line: its header position stays unwritten.
        OVERFLOW = 1;
        return;
      }
      ++COUNT;
      out(1, COUNT) = out(1, h + 1);
      out(2, COUNT) = out(2, h + 1);
      ++npts;
      out(1, h) = kClosedLineHeader;
      out(2, h) = static_cast<f64>(npts);
    } else {
      // The level only touches t: nothing written, t stays unmarked.
      COUNT = h - 1;
    }
    if (OVERFLOW != 0) return;
  }
}

template <bool Up>
i32 trace_level(const f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, f64 LEVEL, f64 EPS, i32* TR,
                const i32* NB, i32 NT, f64* OUT, i32 CAP) {
  i32 count = 0;
  i32 overflow = 0;
  trace_open<Up>(PT, LD, IX, IY, IZ, EPS, TR, NB, NT, LEVEL, OUT, count, CAP, overflow);
  if (overflow == 0) {
    trace_closed<Up>(PT, LD, IX, IY, IZ, EPS, TR, NB, NT, LEVEL, OUT, count, CAP, overflow);
  }
  if (NT > 0) {
    const Mat<i32> tr(TR, 3, NT);
    for (i32 t = 1; t <= NT; ++t) {
      if (tr(1, t) < kVisitedBelow) tr(1, t) -= kVisitBias;
    }
  }
  if (CAP - count > 1) {
    const Mat<f64> out(OUT, 2, CAP);
    ++count;
    out(1, count) = kStreamEnd;
    out(2, count) = kStreamEnd;
  }
  return overflow != 0 ? -count : count;
}

// ---- the fast tracer --------------------------------------------------------
// The same walks and writes as trace_level, in the same order. The side of
// the level of each vertex's effective height is computed once per call,
// then in one pass whether each triangle spans the level and where a line
// leaves it, the triangles a line may cross listed; the scans for the lines'
// starts visit only those, and the exits of all of them are computed in
// order before the walks. The visit marks live in a byte per triangle.

using u8 = std::uint8_t;
using u32 = std::uint32_t;

// Side codes of an effective height z' against the level L.
constexpr u8 kBelow = 0;  // z' < L
constexpr u8 kAbove = 1;  // z' > L
constexpr u8 kOn = 2;     // z' == L
constexpr u8 kNaN = 3;    // not a number: no comparison holds

// Per-triangle state of the fast trace, in a byte. The plain tracer marks a
// live triangle that does not span the level when its scan reaches it; here
// every such triangle carries kPassed from the start and counts as marked
// once the scan has passed it (below the scan's position during the open
// lines, always during the closed ones), which is when the plain tracer
// would have marked it.
constexpr u8 kVisited = 1;  // deleted on entry, or left by a walk
constexpr u8 kPassed = 2;   // live, does not span the level
constexpr u8 kExit = 4;     // live, has an edge that falls through the level

// The state of a live triangle from its corner codes c1, c2, c3 (index c1 +
// 4 c2 + 16 c3). Spanning is tri_spans's answer: its min and max run on
// representative heights of each code, so a NaN first corner spans nothing
// and a NaN later corner is passed over, as there. The exit is
// crossing_edge's test, an edge i -> i+1 from above the level to below: a
// triangle with a NaN first corner may have one without spanning, and a walk
// that reaches it passes through.
struct StateTable {
  u8 state[64] = {};
  StateTable() {
    const f64 rep[4] = {-1.0, 1.0, 0.0, std::nan("")};
    for (i32 k = 0; k < 64; ++k) {
      const i32 c[3] = {k & 3, (k >> 2) & 3, (k >> 4) & 3};
      const f64 z1 = rep[c[0]], z2 = rep[c[1]], z3 = rep[c[2]];
      f64 lo = z1, hi = z1;
      if (z2 < lo) lo = z2;
      if (z2 > hi) hi = z2;
      if (z3 < lo) lo = z3;
      if (z3 > hi) hi = z3;
      const bool spans = lo <= 0.0 && 0.0 <= hi;
      bool falls = false;
      for (i32 i = 0; i < 3; ++i) falls |= c[i] == kAbove && c[i == 2 ? 0 : i + 1] == kBelow;
      state[k] = static_cast<u8>((spans ? 0 : kPassed) | (falls ? kExit : 0));
    }
  }
};
const StateTable kStateTable;

// The exit of a listed triangle with kExit, as crossing_edge finds it: the
// crossing (x, y), the link `next` beyond it (its magnitude) and, when next is
// a triangle of the table with kExit, its place in the list.
struct Exit {
  f64 x, y;
  i32 next;
  i32 next_place;
};

template <bool Up>
struct FastTrace {
  const PointView<const f64> pt;
  const Mat<const i32> tr;
  const Mat<const i32> nb;
  i32 NT;
  f64 LEVEL, EPS;
  const u8* code;     // side code of each vertex, by vertex number
  u8* state;          // by triangle: kVisited, kPassed, kExit
  const i32* listed;  // the live triangles that span the level or have an exit, ascending
  i32 nlisted;
  Exit* exits;  // by place in `listed`
  f64* OUT;
  i32 CAP;

  // Whether the plain tracer has triangle t marked while its scan stands at
  // `scan` (NT + 1 once the scan is over).
  bool blocked(i32 t, i32 scan) const {
    const u8 s = state[t];
    return (s & kVisited) != 0 || ((s & kPassed) != 0 && t < scan);
  }

  // crossing_edge: the first edge i -> i+1 from above the level to below.
  bool crossing(i32 t, f64& x, f64& y, i32& next) const {
    const i32 v[3] = {tr(1, t), tr(2, t), tr(3, t)};
    constexpr i32 kOppositeSlot[3] = {3, 1, 2};
    for (i32 i = 0; i < 3; ++i) {
      const i32 j = i == 2 ? 0 : i + 1;
      if (code[v[i]] == kAbove && code[v[j]] == kBelow) {
        const f64 zi = effective_z<Up>(pt.z(v[i]), LEVEL, EPS);
        const f64 zj = effective_z<Up>(pt.z(v[j]), LEVEL, EPS);
        PLN_INTERP_POINT(pt.x(v[i]), pt.y(v[i]), zi, pt.x(v[j]), pt.y(v[j]), zj, x, y, LEVEL);
        const i32 b = nb(kOppositeSlot[i], t);
        next = b < 0 ? -b : b;
        return true;
      }
    }
    return false;
  }

  // Every listed triangle's exit, computed once in ascending order (the
  // reads of one triangle do not wait for those of the one before, as along
  // a walk), and where in the list its next triangle stands. place holds
  // NT + 1 entries; only those of listed triangles are written and read.
  void prepare_exits(i32* place) const {
    // The triangle rows a few places ahead, and its points a few before
    // them (their vertex numbers by then at hand), are fetched early: the
    // listed triangles lie apart in the tables.
    constexpr i32 kRowsAhead = 16, kPointsAhead = 8;
    for (i32 m = 0; m < nlisted; ++m) {
      if (m + kRowsAhead < nlisted) {
        const i32 u = listed[m + kRowsAhead];
        __builtin_prefetch(&tr(1, u));
        __builtin_prefetch(&nb(1, u));
      }
      if (m + kPointsAhead < nlisted) {
        const i32 u = listed[m + kPointsAhead];
        for (i32 r = 1; r <= 3; ++r) {
          const i32 w = tr(r, u);
          __builtin_prefetch(&pt.x(w));
          __builtin_prefetch(&pt.z(w));
        }
      }
      const i32 t = listed[m];
      place[t] = m;
      Exit& e = exits[m];
      e.next = 0;
      e.next_place = -1;
      if ((state[t] & kExit) != 0) crossing(t, e.x, e.y, e.next);
    }
    for (i32 m = 0; m < nlisted; ++m) {
      Exit& e = exits[m];
      if (e.next >= 1 && e.next <= NT && (state[e.next] & kExit) != 0) e.next_place = place[e.next];
    }
  }

  // follow from the listed triangle t at place m.
  void follow(i32 t, i32 m, i32 scan, i32& npts, i32& count, i32& overflow) const {
    overflow = 0;
    const Mat<f64> out(OUT, 2, CAP > 0 ? CAP : 0);
    i32 c = t;
    for (i32 step = 1; step <= NT; ++step) {
      if ((state[c] & kExit) == 0) return;
      const Exit& e = exits[m];
      state[c] |= kVisited;
      if (count >= CAP) {
        overflow = 1;
        return;
      }
      ++count;
      out(1, count) = e.x;
      out(2, count) = e.y;
      ++npts;
      // A link outside the table ends the line as the border does.
      const i32 next = e.next;
      if (next < 1 || next > NT || blocked(next, scan)) return;
      c = next;
      m = e.next_place;
    }
  }

  // trace_open over the listed triangles that span the level: the others
  // the plain scan only marks.
  void open(i32& count, i32& overflow) const {
    if (count >= CAP) {
      overflow = 1;
      return;
    }
    overflow = 0;
    const Mat<f64> out(OUT, 2, CAP);
    for (i32 m = 0; m < nlisted; ++m) {
      const i32 t = listed[m];
      if ((state[t] & (kVisited | kPassed)) != 0) continue;
      for (i32 k = 1; k <= 3; ++k) {
        if (nb(k, t) != 0) continue;
        const i32 a = tr(k == 3 ? 1 : k + 1, t);
        const i32 b = tr(k == 1 ? 3 : k - 1, t);
        const u8 ca = code[a], cb = code[b];
        if ((ca == kAbove && cb == kAbove) || (ca == kBelow && cb == kBelow)) continue;
        const f64 za = effective_z<Up>(pt.z(a), LEVEL, EPS);
        const f64 zb = effective_z<Up>(pt.z(b), LEVEL, EPS);
        if ((za > LEVEL && zb > LEVEL) || (za < LEVEL && zb < LEVEL) || !(zb > za)) continue;
        f64 x = 0.0, y = 0.0;
        PLN_INTERP_POINT(pt.x(a), pt.y(a), za, pt.x(b), pt.y(b), zb, x, y, LEVEL);
        if (CAP - count < 2) {
          overflow = 1;
          return;
        }
        const i32 h = count + 1;
        out(1, h + 1) = x;
        out(2, h + 1) = y;
        count = h + 1;
        i32 npts = 1;
        follow(t, m, t, npts, count, overflow);
        out(1, h) = kOpenLineHeader;
        out(2, h) = static_cast<f64>(npts);
        if (overflow != 0) return;
        break;
      }
    }
  }

  // trace_closed over the same triangles: one visited since is skipped, as
  // the plain tracer never lists it.
  void closed(i32& count, i32& overflow) const {
    if (count >= CAP) {
      overflow = 1;
      return;
    }
    overflow = 0;
    const Mat<f64> out(OUT, 2, CAP);
    for (i32 m = 0; m < nlisted; ++m) {
      const i32 t = listed[m];
      if ((state[t] & (kVisited | kPassed)) != 0) continue;
      if (CAP - count < 2) {
        overflow = 1;
        return;
      }
      const i32 h = count + 1;
      count = h;
      i32 npts = 0;
      follow(t, m, NT + 1, npts, count, overflow);
      if (npts > 0) {
        if (count >= CAP) {
          overflow = 1;
          return;
        }
        ++count;
        out(1, count) = out(1, h + 1);
        out(2, count) = out(2, h + 1);
        ++npts;
        out(1, h) = kClosedLineHeader;
        out(2, h) = static_cast<f64>(npts);
      } else {
        count = h - 1;
      }
      if (overflow != 0) return;
    }
  }
};

// The side codes of the effective heights of vertices 1..vmax, without
// branches (code[0], where the deleted triangles' numbers are sent, kBelow).
template <bool Up>
void side_codes(const PointView<const f64>& pt, i32 vmax, f64 level, f64 eps, u8* code) {
  const f64 half = 0.5 * eps;
  code[0] = kBelow;
  for (i32 v = 1; v <= vmax; ++v) {
    const f64 z = pt.z(v);
    const f64 moved = Up ? z + half : z - half;
    const f64 e = std::fabs(z - level) < eps ? moved : z;
    const u32 lt = e < level, gt = e > level, eq = e == level;
    code[v] = static_cast<u8>(gt * kAbove + eq * kOn + (1u ^ (lt | gt | eq)) * kNaN);
  }
}

// list_triangles on 16 triangles at a time where the processor has AVX-512
// with byte permutes (detail::allow_contour_avx512): the three vertex rows
// taken apart by permutes, the side codes gathered as 32-bit words at byte
// offsets (code holds three bytes beyond vmax) and masked to their low byte,
// the state looked up in kStateTable by a byte permute, the listed triangles
// packed by a compress. The last NT mod 16 triangles take the scalar loop.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
#define TARVIK_CONTOUR_AVX512 1
#endif
std::atomic<bool> g_contour_avx512{true};

bool contour_avx512() {
#ifdef TARVIK_CONTOUR_AVX512
  static const bool has = __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
                          __builtin_cpu_supports("avx512vl") &&
                          __builtin_cpu_supports("avx512vbmi");
  return has && g_contour_avx512.load(std::memory_order_relaxed);
#else
  return false;
#endif
}

// The scalar body of list_triangles for triangles first..NT, listing from n.
inline i32 list_triangles_from(const Mat<const i32>& tr, i32 first, i32 NT, const u8* code,
                               u8* state, i32* listed, i32 n) {
  for (i32 t = first; t <= NT; ++t) {
    const i32 a = tr(1, t);
    const i32 live = ~(a >> 31);
    const u32 k = code[a & live] + 4u * code[tr(2, t) & live] + 16u * code[tr(3, t) & live];
    const u32 s = (kStateTable.state[k] & static_cast<u32>(live)) | (kVisited & ~live);
    state[t] = static_cast<u8>(s);
    listed[n] = t;
    n += static_cast<i32>(s != kPassed && s != kVisited);
  }
  return n;
}

#ifdef TARVIK_CONTOUR_AVX512
__attribute__((target("avx512f,avx512bw,avx512vl,avx512vbmi"))) i32 list_triangles_avx512(
    const i32* TR, i32 NT, const u8* code, u8* state, i32* listed) {
  // Lane j of a group takes row r of triangle j: entry 3 j + r of the
  // group's 48 numbers, from the first two vectors (below 32) or the third.
  alignas(64) i32 low[3][16], high[3][16];
  for (i32 r = 0; r < 3; ++r)
    for (i32 j = 0; j < 16; ++j) {
      const i32 e = 3 * j + r;
      low[r][j] = e < 32 ? e : 0;
      high[r][j] = e < 32 ? j : 16 + (e - 32);
    }
  __m512i lo_idx[3], hi_idx[3];
  for (i32 r = 0; r < 3; ++r) {
    lo_idx[r] = _mm512_load_si512(low[r]);
    hi_idx[r] = _mm512_load_si512(high[r]);
  }
  const __m512i table = _mm512_loadu_si512(kStateTable.state);
  const __m512i byte = _mm512_set1_epi32(0xFF);
  const __m512i zero = _mm512_setzero_si512();
  const __m512i lanes = _mm512_setr_epi32(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16);
  const __m128i visited = _mm_set1_epi8(static_cast<char>(kVisited));
  const __m128i passed = _mm_set1_epi8(static_cast<char>(kPassed));
  const Mat<const i32> tr(TR, 3, NT);
  i32 n = 0;
  i32 g = 0;  // triangles before the group
  for (; g + 16 <= NT; g += 16) {
    const i32* p = &tr(1, g + 1);  // columns g + 1 .. g + 16
    const __m512i p0 = _mm512_loadu_si512(p), p1 = _mm512_loadu_si512(p + 16),
                  p2 = _mm512_loadu_si512(p + 32);
    __m512i v[3];
    for (i32 r = 0; r < 3; ++r)
      v[r] = _mm512_permutex2var_epi32(_mm512_permutex2var_epi32(p0, lo_idx[r], p1), hi_idx[r], p2);
    const __mmask16 live = _mm512_cmpge_epi32_mask(v[0], zero);
    __m512i c[3];
    for (i32 r = 0; r < 3; ++r)
      c[r] = _mm512_and_si512(_mm512_mask_i32gather_epi32(zero, live, v[r], code, 1), byte);
    const __m512i k = _mm512_add_epi32(
        c[0], _mm512_add_epi32(_mm512_slli_epi32(c[1], 2), _mm512_slli_epi32(c[2], 4)));
    const __m512i looked = _mm512_permutexvar_epi8(_mm512_castsi128_si512(_mm512_cvtepi32_epi8(k)),
                                                   table);
    const __m128i s = _mm_mask_blend_epi8(live, visited, _mm512_castsi512_si128(looked));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(state + g + 1), s);
    const __mmask16 keep = _mm_cmpneq_epi8_mask(s, passed) & _mm_cmpneq_epi8_mask(s, visited);
    // Stored whether or not any is kept (no branch): listed[n .. n + 15] lie
    // within its NT entries, n <= g and g + 16 <= NT.
    const __m512i t = _mm512_add_epi32(lanes, _mm512_set1_epi32(g));
    _mm512_storeu_si512(listed + n, _mm512_maskz_compress_epi32(keep, t));
    n += __builtin_popcount(keep);
  }
  return list_triangles_from(tr, g + 1, NT, code, state, listed, n);
}
#endif

// One pass over the triangle table after the side codes: state[t] kVisited
// for a triangle deleted on entry (its numbers read as vertex 0), else from
// kStateTable; the live ones that span the level or have an exit listed in
// ascending order. Returns how many. Without branches. code holds vmax + 4
// bytes (the vector build reads three beyond vmax).
inline i32 list_triangles(const i32* TR, i32 NT, const u8* code, u8* state, i32* listed) {
#ifdef TARVIK_CONTOUR_AVX512
  if (contour_avx512()) return list_triangles_avx512(TR, NT, code, state, listed);
#endif
  return list_triangles_from(Mat<const i32>(TR, 3, NT), 1, NT, code, state, listed, 0);
}

// One pass over the triangle table (scan_triangles), or over the triangle
// and neighbour tables (scan_tables), that prepares the trace: vmax, the
// largest vertex number of the live triangles (a deleted one has a negative
// first vertex). False when the
// tables cannot be traced: scan_triangles, when a live triangle names a
// vertex below 1; scan_tables, as CNT_TRACE_LEVEL_*_CHECKED states (live
// vertices in 1..kContourVertexMax, a deleted first vertex not below
// -kContourVertexMax, links in -NT..NT).
//
// Without branches, so that it runs on vectors: dead is -1 for a deleted
// triangle, whose numbers then count as 0 towards vmax; a number v lies in
// 1..2^30-1 exactly when neither v nor v - 1 has bit 30 or 31 (taken on the
// magnitude of a deleted first vertex, 2^31 for INT32_MIN); a link n lies in
// -NT..NT exactly when n + NT, unsigned, is at most 2 NT. Where the processor
// has them, the 32-bit maxima of AVX2 (eight lanes) or SSE 4.1 carry it.
template <bool Checked>
[[gnu::always_inline]] inline bool scan_body(const i32* TR, const i32* NB, i32 NT, i32& vmax) {
  const Mat<const i32> tr(TR, 3, NT);
  const Mat<const i32> nb(NB, 3, Checked ? NT : 0);
  constexpr u32 kHighBits = 0xC0000000u;
  const u32 shift = static_cast<u32>(NT);
  i32 top = 0;
  u32 bad = 0;
  u32 links = 0;
  for (i32 t = 1; t <= NT; ++t) {
    const i32 a = tr(1, t), b = tr(2, t), c = tr(3, t);
    const i32 dead = a >> 31;
    const auto dmask = static_cast<u32>(dead), live = ~dmask;
    top = std::max(top, std::max(a, std::max(b, c)) & ~dead);
    const auto ua = static_cast<u32>(a), ub = static_cast<u32>(b), uc = static_cast<u32>(c);
    if constexpr (Checked) {
      const u32 first = (ua ^ dmask) - dmask;  // |a|
      bad |= first | (first - 1u) | ((ub | (ub - 1u) | uc | (uc - 1u)) & live);
      links = std::max(links, std::max(static_cast<u32>(nb(1, t)) + shift,
                                       std::max(static_cast<u32>(nb(2, t)) + shift,
                                                static_cast<u32>(nb(3, t)) + shift)));
    } else {
      bad |= ((ua - 1u) | ub | (ub - 1u) | uc | (uc - 1u)) & live;
    }
  }
  vmax = top;
  if constexpr (Checked) return (bad & kHighBits) == 0 && links <= 2u * shift;
  return (bad >> 31) == 0;
}

#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
__attribute__((target_clones("avx2", "sse4.1", "default")))
#endif
bool scan_triangles(const i32* TR, i32 NT, i32& vmax) {
  return scan_body<false>(TR, nullptr, NT, vmax);
}

#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
__attribute__((target_clones("avx2", "sse4.1", "default")))
#endif
bool scan_tables(const i32* TR, const i32* NB, i32 NT, i32& vmax) {
  return scan_body<true>(TR, NB, NT, vmax);
}

// The fast trace over tables a scan has passed: state and listed hold NT + 1
// and NT entries.
template <bool Up>
i32 trace_scanned(const f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, f64 LEVEL, f64 EPS, i32* TR,
                  const i32* NB, i32 NT, f64* OUT, i32 CAP, u8* state, i32* listed, i32 vmax) {
  Scratch<u8> code(static_cast<i64>(vmax) + 4);
  if (!code.ok()) return trace_level<Up>(PT, LD, IX, IY, IZ, LEVEL, EPS, TR, NB, NT, OUT, CAP);
  const PointView<const f64> pt(PT, LD, IX, IY, IZ);
  side_codes<Up>(pt, vmax, LEVEL, EPS, code.data());
  const i32 nlisted = list_triangles(TR, NT, code.data(), state, listed);
  Scratch<i32> place(static_cast<i64>(NT) + 1);
  Scratch<Exit> exits(nlisted);
  if (!place.ok() || !exits.ok())
    return trace_level<Up>(PT, LD, IX, IY, IZ, LEVEL, EPS, TR, NB, NT, OUT, CAP);
  const FastTrace<Up> f{pt,
                        Mat<const i32>(TR, 3, NT),
                        Mat<const i32>(NB, 3, NT),
                        NT,
                        LEVEL,
                        EPS,
                        code.data(),
                        state,
                        listed,
                        nlisted,
                        exits.data(),
                        OUT,
                        CAP};
  f.prepare_exits(place.data());
  i32 count = 0;
  i32 overflow = 0;
  f.open(count, overflow);
  if (overflow == 0) f.closed(count, overflow);
  if (CAP - count > 1) {
    const Mat<f64> out(OUT, 2, CAP);
    ++count;
    out(1, count) = kStreamEnd;
    out(2, count) = kStreamEnd;
  }
  return overflow != 0 ? -count : count;
}

template <bool Up>
i32 trace_level_fast(const f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, f64 LEVEL, f64 EPS, i32* TR,
                     const i32* NB, i32 NT, f64* OUT, i32 CAP) {
  if (NT <= 0) return trace_level<Up>(PT, LD, IX, IY, IZ, LEVEL, EPS, TR, NB, NT, OUT, CAP);
  // The vertex numbers of the live triangles size the side codes.
  Scratch<u8> state(static_cast<i64>(NT) + 1);
  Scratch<i32> listed(NT);
  i32 vmax = 0;
  if (!state.ok() || !listed.ok() || !scan_triangles(TR, NT, vmax))
    return trace_level<Up>(PT, LD, IX, IY, IZ, LEVEL, EPS, TR, NB, NT, OUT, CAP);
  return trace_scanned<Up>(PT, LD, IX, IY, IZ, LEVEL, EPS, TR, NB, NT, OUT, CAP, state.data(),
                           listed.data(), vmax);
}

template <bool Up>
i32 trace_level_checked(const f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, f64 LEVEL, f64 EPS, i32* TR,
                        const i32* NB, i32 NT, f64* OUT, i32 CAP, i32& FIT) {
  FIT = 1;
  if (NT <= 0) return trace_level<Up>(PT, LD, IX, IY, IZ, LEVEL, EPS, TR, NB, NT, OUT, CAP);
  Scratch<u8> state(static_cast<i64>(NT) + 1);
  Scratch<i32> listed(NT);
  if (!state.ok() || !listed.ok()) {
    FIT = -1;
    return 0;
  }
  i32 vmax = 0;
  if (!scan_tables(TR, NB, NT, vmax)) {
    FIT = 0;
    return 0;
  }
  return trace_scanned<Up>(PT, LD, IX, IY, IZ, LEVEL, EPS, TR, NB, NT, OUT, CAP, state.data(),
                           listed.data(), vmax);
}

}  // namespace

bool detail::allow_contour_avx512(bool allowed) {
  g_contour_avx512 = allowed;
  return contour_avx512() || !allowed;
}

i32 CNT_TRACE_LEVEL_DOWN(const f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, f64 LEVEL, f64 EPS, i32* TR,
                         const i32* NB, i32 NT, f64* OUT, i32 CAP) {
  return trace_level_fast<false>(PT, LD, IX, IY, IZ, LEVEL, EPS, TR, NB, NT, OUT, CAP);
}

i32 CNT_TRACE_LEVEL_UP(const f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, f64 LEVEL, f64 EPS, i32* TR,
                       const i32* NB, i32 NT, f64* OUT, i32 CAP) {
  return trace_level_fast<true>(PT, LD, IX, IY, IZ, LEVEL, EPS, TR, NB, NT, OUT, CAP);
}

i32 CNT_TRACE_LEVEL_DOWN_CHECKED(const f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, f64 LEVEL, f64 EPS,
                                 i32* TR, const i32* NB, i32 NT, f64* OUT, i32 CAP, i32& FIT) {
  return trace_level_checked<false>(PT, LD, IX, IY, IZ, LEVEL, EPS, TR, NB, NT, OUT, CAP, FIT);
}

i32 CNT_TRACE_LEVEL_UP_CHECKED(const f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, f64 LEVEL, f64 EPS,
                               i32* TR, const i32* NB, i32 NT, f64* OUT, i32 CAP, i32& FIT) {
  return trace_level_checked<true>(PT, LD, IX, IY, IZ, LEVEL, EPS, TR, NB, NT, OUT, CAP, FIT);
}

i32 CNT_TRACE_LEVEL_DOWN_plain(const f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, f64 LEVEL, f64 EPS,
                               i32* TR, const i32* NB, i32 NT, f64* OUT, i32 CAP) {
  return trace_level<false>(PT, LD, IX, IY, IZ, LEVEL, EPS, TR, NB, NT, OUT, CAP);
}

i32 CNT_TRACE_LEVEL_UP_plain(const f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, f64 LEVEL, f64 EPS,
                             i32* TR, const i32* NB, i32 NT, f64* OUT, i32 CAP) {
  return trace_level<true>(PT, LD, IX, IY, IZ, LEVEL, EPS, TR, NB, NT, OUT, CAP);
}

void CNT_TRACE_OPEN_DOWN(const f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, f64 EPS, i32* TR,
                         const i32* NB, i32 NT, f64 LEVEL, f64* OUT, i32& COUNT, i32 CAP,
                         i32& OVERFLOW) {
  trace_open<false>(PT, LD, IX, IY, IZ, EPS, TR, NB, NT, LEVEL, OUT, COUNT, CAP, OVERFLOW);
}

void CNT_TRACE_OPEN_UP(const f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, f64 EPS, i32* TR,
                       const i32* NB, i32 NT, f64 LEVEL, f64* OUT, i32& COUNT, i32 CAP,
                       i32& OVERFLOW) {
  trace_open<true>(PT, LD, IX, IY, IZ, EPS, TR, NB, NT, LEVEL, OUT, COUNT, CAP, OVERFLOW);
}

void CNT_TRACE_CLOSED_DOWN(const f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, f64 EPS, i32* TR,
                           const i32* NB, i32 NT, f64 LEVEL, f64* OUT, i32& COUNT, i32 CAP,
                           i32& OVERFLOW) {
  trace_closed<false>(PT, LD, IX, IY, IZ, EPS, TR, NB, NT, LEVEL, OUT, COUNT, CAP, OVERFLOW);
}

void CNT_TRACE_CLOSED_UP(const f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, f64 EPS, i32* TR,
                         const i32* NB, i32 NT, f64 LEVEL, f64* OUT, i32& COUNT, i32 CAP,
                         i32& OVERFLOW) {
  trace_closed<true>(PT, LD, IX, IY, IZ, EPS, TR, NB, NT, LEVEL, OUT, COUNT, CAP, OVERFLOW);
}

void CNT_FOLLOW_DOWN(const f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, f64 LEVEL, i32* TR,
                     const i32* NB, i32 NT, i32 T, i32& NPTS, f64* OUT, i32& COUNT, i32 CAP,
                     f64 EPS, i32& OVERFLOW) {
  follow<false>(PT, LD, IX, IY, IZ, LEVEL, TR, NB, NT, T, NPTS, OUT, COUNT, CAP, EPS, OVERFLOW);
}

void CNT_FOLLOW_UP(const f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, f64 LEVEL, i32* TR, const i32* NB,
                   i32 NT, i32 T, i32& NPTS, f64* OUT, i32& COUNT, i32 CAP, f64 EPS,
                   i32& OVERFLOW) {
  follow<true>(PT, LD, IX, IY, IZ, LEVEL, TR, NB, NT, T, NPTS, OUT, COUNT, CAP, EPS, OVERFLOW);
}

void CNT_CROSSING_EDGE_DOWN(const f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, f64 LEVEL, f64 EPS,
                            const i32* TR, const i32* NB, i32 T, i32& FOUND, f64& X, f64& Y,
                            i32& NEXT, i32& BACK) {
  crossing_edge<false>(PT, LD, IX, IY, IZ, LEVEL, EPS, TR, NB, T, FOUND, X, Y, NEXT, BACK);
}

void CNT_CROSSING_EDGE_UP(const f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, f64 LEVEL, f64 EPS,
                          const i32* TR, const i32* NB, i32 T, i32& FOUND, f64& X, f64& Y,
                          i32& NEXT, i32& BACK) {
  crossing_edge<true>(PT, LD, IX, IY, IZ, LEVEL, EPS, TR, NB, T, FOUND, X, Y, NEXT, BACK);
}

void CNT_TRI_SPANS_DOWN(const f64* PT, i32 LD, i32 IZ, const i32* TR, i32 T, f64 LEVEL, f64 EPS,
                        i32& SPANS) {
  tri_spans<false>(PT, LD, IZ, TR, T, LEVEL, EPS, SPANS);
}

void CNT_TRI_SPANS_UP(const f64* PT, i32 LD, i32 IZ, const i32* TR, i32 T, f64 LEVEL, f64 EPS,
                      i32& SPANS) {
  tri_spans<true>(PT, LD, IZ, TR, T, LEVEL, EPS, SPANS);
}

}  // namespace tarvik
