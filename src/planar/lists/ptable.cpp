// Point tables: sorting through an index array, runs of equal points,
// duplicate flags, find-or-append, nearest point of a list, row extremes.
//
// A point table P has n rows per point, column-major, points numbered from 1;
// P(r, i) is row r of point i. Equality is always the strict tolerance test
// |a - b| < tol, per coordinate.
#include "planar/lists/ptable.hpp"

#include <algorithm>
#include <atomic>
#include <climits>
#include <cmath>
#include <cstdint>
#include <utility>

#include "base/grid_index.hpp"
#include "base/scratch.hpp"
#include "planar/planar.hpp"

namespace tarvik {

namespace {

// Runs of equal x shorter than this are sorted by y by the Shell sort itself.
constexpr i32 kShellDirect = 48;
// At most this many keys take part in the comparison of a run of ties.
constexpr i32 kMaxTieKeys = 10;
// Flags of PointFlags used here.
constexpr i8 kFlagDuplicate = -9;
constexpr i8 kFlagKeep = -1;
// Distance bounds of the nearest-point searches: a candidate must be nearer.
constexpr f64 kNearestBound = 1e9;         // distance, or squared distance
constexpr f64 kNearestBoundB = 1000000.0;  // distance

Mat<const f64> points(const f64* P, i32 n) { return Mat<const f64>(P, n, kUnknownCount); }

// The position in v(from..to) of the point nearest to (px, py) by dist and
// strictly nearer than bound; 0 when none qualifies.
i32 nearest_entry(const Mat<const f64>& pt, i32 ix, i32 iy, const Vec<const i32>& v, i32 from,
                  i32 to, f64 px, f64 py, f64 bound, f64 (*dist)(f64, f64, f64, f64)) {
  i32 best = 0;
  f64 dbest = bound;
  for (i32 i = from < 1 ? 1 : from; i <= to; ++i) {
    if (v(i) < 1) continue;
    const f64 d = dist(pt(ix, v(i)), pt(iy, v(i)), px, py);
    if (d < dbest) {
      dbest = d;
      best = i;
    }
  }
  return best;
}

// Whether the rank sort and the chain steps of the tie order may take their
// AVX2 builds (detail::allow_sort_avx2); they run where the processor has it.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
#define TARVIK_RANKS_AVX2 1
#endif
std::atomic<bool> g_sort_avx2{true};

bool sort_avx2() {
#ifdef TARVIK_RANKS_AVX2
  static const bool has = __builtin_cpu_supports("avx2");
  return has && g_sort_avx2.load(std::memory_order_relaxed);
#else
  return false;
#endif
}

// A key of the bucket sort, with the point's y carried so that the run checks
// read no table.
struct KeyIndex {
  f64 key;
  f64 y;
  i32 idx;
};

// The remainder of a by d (both below 2^31, d >= 1) by one multiplication
// with m = shell_mod_factor(d), in place of a division.
inline std::uint64_t shell_mod_factor(std::uint32_t d) { return ~std::uint64_t{0} / d + 1; }
inline std::uint32_t shell_mod(std::uint32_t a, std::uint64_t m, std::uint32_t d) {
  return static_cast<std::uint32_t>((static_cast<unsigned __int128>(m * a) * d) >> 64);
}

// Inlining asked for on a lambda: GCC takes the standard attribute after the
// parameters, Clang only the GNU form there.
#if defined(__clang__)
#define TARVIK_INLINE_LAMBDA __attribute__((always_inline))
#else
#define TARVIK_INLINE_LAMBDA [[gnu::always_inline]]
#endif

// A run of more than this many records orders its records of shared chains
// by a sort; up to it, by counting for each record the run's records of its
// chain before it (add_chain_shifts).
constexpr i32 kSmallRun = 32;

// For the g records of a run (g <= kSmallRun) with chains c and former
// places o, the shift of record i is its rank by former place among the
// run's records of its chain less its rank by record order there; p[i]
// gains h times it (modulo 2^32: a negative shift wraps round). False, and
// p untouched, when no two records share a chain (every shift 0).
// Pairwise, each pair compared once to find a shared chain and, if one is,
// each record against every other.
[[gnu::noinline]] bool add_chain_shifts_plain(const std::uint32_t* c, const std::uint32_t* o, i32 g,
                                              std::uint32_t h, std::uint32_t* p) {
  using u32 = std::uint32_t;
  u32 shared = 0;
  for (i32 i = 1; i < g; ++i)
    for (i32 j = 0; j < i; ++j) shared |= c[i] == c[j] ? 1u : 0u;
  if (shared == 0) return false;
  u32 shift[kSmallRun];
  for (i32 i = 0; i < g; ++i) {
    u32 sh = 0;
    for (i32 j = 0; j < g; ++j) {
      const u32 sc = c[j] == c[i] ? 1u : 0u;
      sh += sc & (o[j] < o[i] ? 1u : 0u);
      sh -= sc & (j < i ? 1u : 0u);
    }
    shift[i] = sh;
  }
  for (i32 i = 0; i < g; ++i) p[i] += h * shift[i];
  return true;
}

#ifdef TARVIK_RANKS_AVX2
using I32x8 = std::int32_t __attribute__((vector_size(32)));
using I64x4L = long long __attribute__((vector_size(32)));

// add_chain_shifts_avx2 for a run of at most 8 records, one row of eight
// lanes: the same shifts, added times h; false, p untouched, when no two
// records share a chain. In line where it is called, the work of a run of 3
// to 8 records in a pass is a few instructions per record.
[[gnu::target("avx2"), gnu::always_inline]] inline bool row_chain_shifts(const std::uint32_t* c,
                                                                         const std::uint32_t* o,
                                                                         i32 g, std::uint32_t h,
                                                                         std::uint32_t* p) {
  const I32x8 lane = {0, 1, 2, 3, 4, 5, 6, 7};
  const I32x8 in = lane < g;  // lanes of -1 in the run, 0 past it
  // Past the run, chains no record has (2^32 - 1 - lane; a chain is below
  // its gap, so below 2^31), each one of its own.
  const I32x8 cv =
      __builtin_ia32_maskloadd256(reinterpret_cast<const I32x8*>(c), in) | ((-1 - lane) & ~in);
  I32x8 met = cv == __builtin_ia32_permvarsi256(cv, lane + 1);
  met |= cv == __builtin_ia32_permvarsi256(cv, lane + 2);
  met |= cv == __builtin_ia32_permvarsi256(cv, lane + 3);
  met |= cv == __builtin_ia32_permvarsi256(cv, lane + 4);
  if (__builtin_ia32_ptestz256(reinterpret_cast<I64x4L>(met), reinterpret_cast<I64x4L>(met)) != 0)
    return false;
  constexpr std::int32_t kSign = INT32_MIN;
  const I32x8 ov = __builtin_ia32_maskloadd256(reinterpret_cast<const I32x8*>(o), in) ^ kSign;
  I32x8 sh = {};
  for (i32 j = 0; j < g; ++j) {
    const I32x8 sc = cv == static_cast<std::int32_t>(c[j]);
    sh -= sc & (ov > static_cast<std::int32_t>(o[j] ^ 0x80000000u));
    sh += sc & (lane > j);
  }
  I32x8* pv = reinterpret_cast<I32x8*>(p);
  const I32x8 hv = I32x8{} + static_cast<std::int32_t>(h);
  __builtin_ia32_maskstored256(pv, in, __builtin_ia32_maskloadd256(pv, in) + hv * sh);
  return true;
}

// add_chain_shifts_plain with the run's records in rows of eight lanes, so
// the work grows as the rows squared in place of g squared. A shared chain
// is found by comparing each row with every rotation of itself (rotations
// by 1 to 4 meet every pair of its lanes) and of each later row. The lanes
// past the run hold chains no record has (a chain is below its gap, so
// below 2^31), each a chain of its own: they match nothing and count
// nothing; they are never read or written (masked loads and stores). The
// shifts: lane i of a row counts, record j after record j, the records of
// its chain with a smaller former place (unsigned, as the pairwise form
// compares them) less those before it. The same shifts as the pairwise
// form, added times h as there.
[[gnu::noinline, gnu::target("avx2")]] bool add_chain_shifts_avx2(const std::uint32_t* c,
                                                                  const std::uint32_t* o, i32 g,
                                                                  std::uint32_t h,
                                                                  std::uint32_t* p) {
  if (g <= 8) return row_chain_shifts(c, o, g, h, p);
  constexpr i32 kRows = kSmallRun / 8;
  const i32 nv = (g + 7) >> 3;
  const I32x8 lane = {0, 1, 2, 3, 4, 5, 6, 7};
  I32x8 cv[kRows], at[kRows], in[kRows];
  for (i32 v = 0; v < nv; ++v) {
    at[v] = lane + 8 * v;
    in[v] = at[v] < g;             // lanes of -1 in the run, 0 past it
    const I32x8 pad = -1 - at[v];  // 2^32 - 1 - j
    const I32x8 got = __builtin_ia32_maskloadd256(reinterpret_cast<const I32x8*>(c + 8 * v), in[v]);
    cv[v] = (got & in[v]) | (pad & ~in[v]);
  }
  I32x8 met = {};
  for (i32 v = 0; v < nv; ++v) {
    for (i32 r = 1; r <= 4; ++r)  // lane l against lane l + r modulo 8
      met |= cv[v] == __builtin_ia32_permvarsi256(cv[v], lane + r);
    for (i32 w = v + 1; w < nv; ++w)
      for (i32 r = 0; r < 8; ++r) met |= cv[v] == __builtin_ia32_permvarsi256(cv[w], lane + r);
  }
  if (__builtin_ia32_ptestz256(reinterpret_cast<I64x4L>(met), reinterpret_cast<I64x4L>(met)) != 0)
    return false;
  // Places with the sign bit flipped compare as unsigned by the signed test.
  constexpr std::int32_t kSign = INT32_MIN;
  I32x8 ov[kRows], sh[kRows];
  for (i32 v = 0; v < nv; ++v) {
    ov[v] = __builtin_ia32_maskloadd256(reinterpret_cast<const I32x8*>(o + 8 * v), in[v]) ^ kSign;
    sh[v] = I32x8{};
  }
  for (i32 j = 0; j < g; ++j) {
    const I32x8 cj = I32x8{} + static_cast<std::int32_t>(c[j]);
    const I32x8 oj = I32x8{} + static_cast<std::int32_t>(o[j] ^ 0x80000000u);
    const I32x8 bj = I32x8{} + j;
    for (i32 v = 0; v < nv; ++v) {
      const I32x8 sc = cv[v] == cj;
      // o[j] < o[i] adds 1 (a lane of -1 taken off), j < i takes 1 off.
      sh[v] -= sc & (ov[v] > oj);
      sh[v] += sc & (at[v] > bj);
    }
  }
  const I32x8 hv = I32x8{} + static_cast<std::int32_t>(h);
  for (i32 v = 0; v < nv; ++v) {
    I32x8* pv = reinterpret_cast<I32x8*>(p + 8 * v);
    const I32x8 was = __builtin_ia32_maskloadd256(pv, in[v]);
    __builtin_ia32_maskstored256(pv, in[v], was + hv * sh[v]);  // modulo 2^32
  }
  return true;
}
#endif

inline bool add_chain_shifts(const std::uint32_t* c, const std::uint32_t* o, i32 g, std::uint32_t h,
                             std::uint32_t* p, bool avx2) {
#ifdef TARVIK_RANKS_AVX2
  if (avx2) return add_chain_shifts_avx2(c, o, g, h, p);
#endif
  (void)avx2;
  return add_chain_shifts_plain(c, o, g, h, p);
}

// The emulated passes of one run of equal keys, all of them at once (the
// passes below the split of shell_tie_order): gap h[t], its remainder factor
// m[t] and the next free slot of each of its chains at free[t][c]; avx2:
// whether add_chain_shifts may take its AVX2 build.
constexpr i32 kMaxTiePasses = 32;
struct TiePasses {
  i32 count = 0;
  bool avx2 = false;
  std::uint32_t h[kMaxTiePasses];
  std::uint64_t m[kMaxTiePasses];
  i32* free[kMaxTiePasses];
};

// A run of G (or, for G = 0, g up to 32) records of equal keys, places at
// o[0 .. g): in each pass the records take the next free places of their
// chains in record order, and those that share a chain are then given
// these places in the order of their places before the pass, as the
// insertion sort of the chain leaves them (the places they took are
// consecutive in the chain).
template <int G>
inline void tie_passes_run(const TiePasses& ps, std::uint32_t* place, i32 g) {
  constexpr i32 kMax = G > 0 ? G : 32;
  const i32 n = G > 0 ? G : g;
  std::uint32_t o[kMax], c[kMax], p[kMax];
  for (i32 i = 0; i < n; ++i) o[i] = place[i];
  for (i32 t = 0; t < ps.count; ++t) {
    const std::uint32_t h = ps.h[t];
    i32* free = ps.free[t];
    for (i32 i = 0; i < n; ++i) {
      c[i] = shell_mod(o[i], ps.m[t], h);
      p[i] = c[i] + h * static_cast<std::uint32_t>(free[c[i]]++);
    }
    if constexpr (G == 2) {
      if (c[0] == c[1] && o[0] > o[1]) std::swap(p[0], p[1]);
    } else if constexpr (G == 0) {
      // Runs of 5 to 32: the shifts by rows where the processor allows.
      add_chain_shifts(c, o, n, h, p, ps.avx2);
    } else {
      std::uint32_t q[kMax];
      for (i32 i = 0; i < n; ++i) {
        // Its rank by former place among the run's records of its chain,
        // less its rank by record order there.
        std::uint32_t shift = 0;
        for (i32 j = 0; j < n; ++j) {
          const std::uint32_t sc = c[j] == c[i] ? 1u : 0u;
          shift += sc & (o[j] < o[i] ? 1u : 0u);
          shift -= sc & (j < i ? 1u : 0u);
        }
        q[i] = p[i] + h * shift;  // modulo 2^32: a negative shift is right
      }
      for (i32 i = 0; i < n; ++i) o[i] = q[i];
      continue;
    }
    for (i32 i = 0; i < n; ++i) o[i] = p[i];
  }
  for (i32 i = 0; i < n; ++i) place[i] = o[i];
}

// A run of more than 32 records: each pass by a sort of its records by
// chain and former place; each chain's places, consecutive from the first
// one given, in that order. keys and order hold g entries.
inline void tie_passes_long_run(const TiePasses& ps, std::uint32_t* place, i32 g,
                                std::uint64_t* keys, i32* order, std::uint32_t* taken) {
  for (i32 t = 0; t < ps.count; ++t) {
    const std::uint32_t h = ps.h[t];
    for (i32 j = 0; j < g; ++j) {
      const std::uint32_t o = place[j];
      const std::uint32_t c = shell_mod(o, ps.m[t], h);
      taken[j] = c + h * static_cast<std::uint32_t>(ps.free[t][c]++);
      keys[j] = (static_cast<std::uint64_t>(c) << 32) | o;
      order[j] = j;
    }
    std::sort(order, order + g, [&](i32 u, i32 v) { return keys[u] < keys[v]; });
    for (i32 s = 0; s < g;) {
      const std::uint64_t chain = keys[order[s]] >> 32;
      i32 e = s;
      std::uint32_t first = taken[order[s]];
      while (e < g && keys[order[e]] >> 32 == chain) {
        first = std::min(first, taken[order[e]]);
        ++e;
      }
      for (i32 u = s; u < e; ++u) place[order[u]] = first + h * static_cast<std::uint32_t>(u - s);
      s = e;
    }
  }
}

// One pass of the Shell sort as every record takes it in shell_tie_order:
// gap h, remainder factor m, the counters of its chains (1, 2 or 4 bytes
// each, wide enough for the longest chain; or bits of 2 or 4 to a counter,
// packed in bytes, where the chains are that short), and whether the next
// pass's chain of a record, (chain + slot) modulo the next gap, is had by
// two subtractions (the sum is then below three times that gap).
struct TiePass {
  std::uint32_t h;
  std::uint64_t m;
  i32 width;
  i32 bits;  // 2 or 4: packed counters (width 1, the storage h bits / 8 bytes); 0: not packed
  bool sub_mod;
  void* count;
  // The chains from this one on hold one place each (a gap above half the
  // records: chain c < len - h has the places c and c + h and more, chain
  // c >= len - h only c); h when all are taken through the counters.
  std::uint32_t single_from;
};

// Gaps from which the passes of short chains keep packed counters: the
// largest gaps of a large set (a megabyte of byte counters or more), whose
// counters outgrow a core's second-level cache and are read at random (a
// record's chain is its place modulo the gap). Packed, a record takes a few
// more instructions; below these gaps that costs more than it saves.
constexpr std::uint32_t kPackedFromGap = 1048575;
// The gap from which counters are packed, kPackedFromGap but in the tests.
std::atomic<std::uint32_t> g_packed_from{kPackedFromGap};

// x modulo h for x < 3 h (x - h wraps round when x < h).
inline std::uint32_t below_3h_mod(std::uint32_t x, std::uint32_t h) {
  x = std::min(x, x - h);
  return std::min(x, x - h);
}

// Where a chain of gap G ends on the line of 2 g chains of chain_counts_down
// (below): for chains f = 0 .. count - 1 of the line, counts at[f], the end
// f + r of each range into end[f] (bounded by last, which only keeps any
// count in range) and the sum of the whole turns q, for a count n = q g + r.
// kShort: every count at most g, one range of r = n and no division. Else q
// from the product of n by inv = 1 / g in doubles, which is the quotient or
// one off it (n below 2^31: the product's error is far below one unit) and is
// put right by the remainder's sign and size. The loop carries nothing from
// one chain to the next but the sum, and is vectorised (in an AVX2 build
// where the processor has one).
template <bool kShort, class C>
[[gnu::always_inline]] inline i64 chain_ends_body(const C* __restrict at, std::uint32_t count,
                                                  std::uint32_t g, f64 inv, std::uint32_t last,
                                                  std::uint32_t* __restrict end) {
  using u32 = std::uint32_t;
  i64 whole = 0;
  for (u32 f = 0; f < count; ++f) {
    const u32 n = at[f];
    if constexpr (kShort) {
      end[f] = std::min<u32>(f + n, last);
    } else {
      u32 q = static_cast<u32>(static_cast<i32>(static_cast<f64>(static_cast<i32>(n)) * inv));
      u32 r = n - q * g;  // modulo 2^32: within one g of the remainder
      const u32 below = static_cast<i32>(r) < 0 ? 1u : 0u;
      r += below * g;
      q -= below;
      const u32 above = r >= g ? 1u : 0u;
      r -= above * g;
      q += above;
      end[f] = std::min<u32>(f + r, last);
      whole += static_cast<i32>(q);
    }
  }
  return whole;
}

#ifdef TARVIK_RANKS_AVX2
template <bool kShort, class C>
[[gnu::noinline, gnu::target("avx2")]] i64 chain_ends_avx2(const C* at, std::uint32_t count,
                                                          std::uint32_t g, f64 inv,
                                                          std::uint32_t last, std::uint32_t* end) {
  return chain_ends_body<kShort>(at, count, g, inv, last, end);
}
#endif

template <bool kShort, class C>
i64 chain_ends(const C* at, std::uint32_t count, std::uint32_t g, f64 inv, std::uint32_t last,
               std::uint32_t* end, bool avx2) {
#ifdef TARVIK_RANKS_AVX2
  if (avx2) return chain_ends_avx2<kShort>(at, count, g, inv, last, end);
#endif
  (void)avx2;
  return chain_ends_body<kShort>(at, count, g, inv, last, end);
}

// The counts of the chains of gap g = (G - 1) / 2 after the passes of gap
// G and g, from those of gap G: chain e of gap G holds a[e] records of the
// set at its first slots e + G j, j < a[e]; as G = 2 g + 1, slot e + G j
// lies in chain (e + j) mod g of gap g, so chain e covers a[e] chains of
// gap g cyclically from f = e mod g (e for e < g, e - g below 2 g, 0 for
// e = 2 g). Written as q = a[e] / g whole turns and the r = a[e] - q g
// chains [f, f + r) of a line of 2 g chains, on which chain x of gap g is
// both x and x + g: every chain e adds 1 at f and takes 1 off at f + r
// (below 2 g), and chain x counts the ranges over x and over x + g. With
// kShort every a[e] is at most g (chains of gap G no longer than g): one
// range of r = a[e] (r = g covers each chain once, as one whole turn
// would) and no division. b: g entries; diff: 2 g entries of work; end: G
// entries of work (the ends of the ranges, worked out for all chains before
// any is taken off, chain_ends).
template <bool kShort, class C>
void chain_counts_down(const C* a, std::uint32_t G, i32* b, std::uint32_t g, i32* diff,
                       std::uint32_t* end, bool avx2) {
  if (g == 1) {
    i64 sum = 0;
    for (std::uint32_t e = 0; e < G; ++e) sum += a[e];
    b[0] = static_cast<i32>(sum);
    return;
  }
  // The starts: chains e and e + g at x, and chain 2 g at 0.
  for (std::uint32_t x = 0; x < g; ++x) diff[x] = 2;
  for (std::uint32_t x = g; x < 2 * g; ++x) diff[x] = 0;
  diff[0] += 1;
  const std::uint32_t last = 2 * g - 1;
  const f64 inv = 1.0 / static_cast<f64>(g);
  // Every chain of gap g, covered once more for each whole turn; the chains
  // f = 0 .. g - 1 of the line for chains e < g and e - g < g, f = 0 for 2 g.
  const i64 whole = chain_ends<kShort>(a, g, g, inv, last, end, avx2) +
                    chain_ends<kShort>(a + g, g, g, inv, last, end + g, avx2) +
                    chain_ends<kShort>(a + 2 * g, 1, g, inv, last, end + 2 * g, avx2);
#pragma GCC unroll 4
  for (std::uint32_t e = 0; e < G; ++e) diff[end[e]] -= 1;
  // Chain x counts the ranges open at x and at x + g of the line: the sums
  // of diff up to x and up to x + g, the latter from the sum over the first
  // half, side by side.
  i64 half = 0;
  for (std::uint32_t x = 0; x < g; ++x) half += diff[x];
  i64 low = 0;
  i64 high = whole + half;
  for (std::uint32_t x = 0; x < g; ++x) {
    low += diff[x];
    high += diff[x + g];
    b[x] = static_cast<i32>(low + high);
  }
}

// s[i] = count[c[i]]++ for i < n: the slot each record takes in its chain.
// (count, c and s never overlap; unrolled, the loop's own steps are a
// quarter of the work of a record.)
template <class C>
void take_slots(void* count, const std::uint32_t* __restrict c, std::uint32_t* __restrict s,
                i32 n) {
  C* __restrict k = static_cast<C*>(count);
#pragma GCC unroll 4
  for (i32 i = 0; i < n; ++i) {
    const std::uint32_t ci = c[i];
    const std::uint32_t v = k[ci];
    k[ci] = static_cast<C>(v + 1);
    s[i] = v;
  }
}

// take_slots with counters of B = 2 or 4 bits, 8 / B to a byte, chain c in
// bits B (c mod 8 / B) of byte c / (8 / B). Each counter stays at or below
// the length of its chain where the places are a permutation, so at most
// 2^B - 1 when packed (3 or 15); for any places the sum stays within the
// byte, so nothing outside the counters is written.
template <int B>
void take_slots_packed(void* count, const std::uint32_t* __restrict c, std::uint32_t* __restrict s,
                       i32 n) {
  static_assert(B == 2 || B == 4);
  constexpr std::uint32_t kLog = B == 2 ? 2 : 1;  // log2 of the counters in a byte
  constexpr std::uint32_t kIn = (1u << kLog) - 1;
  constexpr std::uint32_t kMask = (1u << B) - 1;
  std::uint8_t* __restrict k = static_cast<std::uint8_t*>(count);
#pragma GCC unroll 4
  for (i32 i = 0; i < n; ++i) {
    const std::uint32_t ci = c[i];
    const std::uint32_t at = ci >> kLog;
    const std::uint32_t sh = (ci & kIn) * B;
    const std::uint32_t v = k[at];
    k[at] = static_cast<std::uint8_t>(v + (1u << sh));
    s[i] = v >> sh & kMask;
  }
}

// A pass whose chains from p.single_from on hold one place each is counted
// through the few others only when they are at most one chain in this many.
constexpr i64 kFewMultiChains = 8;

// take_slots for a pass whose chains from p.single_from on hold one place
// each: their records take slot 0 without touching a counter (the branch
// goes that way but for about one record in kFewMultiChains or fewer), the
// others count as in take_slots and take_slots_packed. (Out of line: it
// serves one pass of a large set, and in line it would keep the common
// step of the passes out of line too.)
template <class Pass>
[[gnu::noinline]] void take_slots_of_few(const Pass& p, const std::uint32_t* __restrict c,
                                         std::uint32_t* __restrict s, i32 n) {
  using u32 = std::uint32_t;
  const u32 from = p.single_from;
  auto each = [&](auto one) {
    for (i32 i = 0; i < n; ++i) s[i] = c[i] < from ? one(c[i]) : 0u;
  };
  if (p.bits == 2 || p.bits == 4) {
    const u32 log = p.bits == 2 ? 2 : 1;  // log2 of the counters in a byte
    const u32 in = (1u << log) - 1;
    const u32 mask = (1u << p.bits) - 1;
    std::uint8_t* k = static_cast<std::uint8_t*>(p.count);
    each([&](u32 ci) {
      const u32 at = ci >> log;
      const u32 sh = (ci & in) * static_cast<u32>(p.bits);
      const u32 v = k[at];
      k[at] = static_cast<std::uint8_t>(v + (1u << sh));
      return v >> sh & mask;
    });
    return;
  }
  // Counters of one byte: such a pass's chains hold at most two places.
  std::uint8_t* k = static_cast<std::uint8_t*>(p.count);
  each([&](u32 ci) {
    const u32 v = k[ci];
    k[ci] = static_cast<std::uint8_t>(v + 1);
    return v;
  });
}

// c[i] becomes the chain of the next pass, of gap h: (c[i] + s[i]) modulo h,
// for the slots s[i] just taken. kSub: by two subtractions (every sum below
// 3 h where the places are a permutation; the bound h - 1 keeps the chain
// within the counters for any places). The loop carries nothing from one
// record to the next and is vectorised, in an AVX2 build where the
// processor has one.
template <bool kSub>
[[gnu::always_inline]] inline void next_chains_body(std::uint32_t* c, const std::uint32_t* s, i32 n,
                                                    std::uint32_t h, std::uint64_t m) {
  for (i32 i = 0; i < n; ++i)
    c[i] = kSub ? std::min(below_3h_mod(c[i] + s[i], h), h - 1) : shell_mod(c[i] + s[i], m, h);
}

#ifdef TARVIK_RANKS_AVX2
[[gnu::noinline, gnu::target("avx2")]] void next_chains_sub_avx2(std::uint32_t* c,
                                                                 const std::uint32_t* s, i32 n,
                                                                 std::uint32_t h) {
  next_chains_body<true>(c, s, n, h, 0);
}
#endif

#ifdef TARVIK_RANKS_AVX2
// next_chains_body<false> by the quotient from the product with 1 / h in
// doubles, vectorised (the remainder factor's 128-bit product is not): for
// places that are a permutation c[i] + s[i] < 3 chain lengths + 1 <= len,
// below 2^31, so the product's error is far below one unit and the quotient
// is the floor or, for a multiple of h, possibly one below it, put right by
// the remainder's size (for the gaps 2^k - 1 every multiple below 2^31 was
// checked to give the floor itself: the step keeps the routine right for any
// h). The sign test and the bound h - 1 keep the chain within the counters
// for any places.
[[gnu::noinline, gnu::target("avx2")]] void next_chains_div_avx2(std::uint32_t* c,
                                                                 const std::uint32_t* s, i32 n,
                                                                 std::uint32_t h) {
  using u32 = std::uint32_t;
  const f64 inv = 1.0 / static_cast<f64>(h);
  for (i32 i = 0; i < n; ++i) {
    const u32 x = c[i] + s[i];
    const u32 q = static_cast<u32>(static_cast<i32>(static_cast<f64>(static_cast<i32>(x)) * inv));
    u32 r = x - q * h;  // modulo 2^32
    r += static_cast<i32>(r) < 0 ? h : 0u;
    r -= r >= h ? h : 0u;
    c[i] = std::min(r, h - 1);
  }
}
#endif

template <bool kSub>
void next_chains(std::uint32_t* c, const std::uint32_t* s, i32 n, std::uint32_t h, std::uint64_t m,
                 bool avx2) {
#ifdef TARVIK_RANKS_AVX2
  if (kSub && avx2) {
    next_chains_sub_avx2(c, s, n, h);
    return;
  }
  if (!kSub && avx2) {
    next_chains_div_avx2(c, s, n, h);
    return;
  }
#endif
  (void)avx2;
  next_chains_body<kSub>(c, s, n, h, m);
}

// o[i] = c[i] + h s[i]: the places after a pass of gap h, of the records
// that took the slots s[i] of their chains c[i] (vectorised as next_chains).
[[gnu::always_inline]] inline void places_body(std::uint32_t* o, const std::uint32_t* c,
                                               const std::uint32_t* s, i32 n, std::uint32_t h) {
  for (i32 i = 0; i < n; ++i) o[i] = c[i] + h * s[i];
}

#ifdef TARVIK_RANKS_AVX2
[[gnu::noinline, gnu::target("avx2")]] void places_avx2(std::uint32_t* o, const std::uint32_t* c,
                                                        const std::uint32_t* s, i32 n,
                                                        std::uint32_t h) {
  places_body(o, c, s, n, h);
}
#endif

void places_after(std::uint32_t* o, const std::uint32_t* c, const std::uint32_t* s, i32 n,
                  std::uint32_t h, bool avx2) {
#ifdef TARVIK_RANKS_AVX2
  if (avx2) {
    places_avx2(o, c, s, n, h);
    return;
  }
#endif
  (void)avx2;
  places_body(o, c, s, n, h);
}

// The g records of a run took the slots s of their chains c in record
// order; those that share a chain are given them in the order of their
// places o before the pass, as the insertion sort of the chain leaves them
// (a chain's slots taken by the run are consecutive). hash: 8 g + 16
// entries of work; keys, order, taken: g entries each, for g > kSmallRun;
// avx2: whether add_chain_shifts may take its AVX2 build.
void order_shared_chains(const std::uint32_t* c, std::uint32_t* s, const std::uint32_t* o, i32 g,
                         std::uint32_t* hash, std::uint64_t* keys, i32* order, std::uint32_t* taken,
                         bool avx2) {
  using u32 = std::uint32_t;
  if (g == 2) {
    if (c[0] == c[1] && o[0] > o[1]) std::swap(s[0], s[1]);
    return;
  }
  if (g <= kSmallRun) {
    // Most passes give every record a chain of its own: nothing to do.
    add_chain_shifts(c, o, g, 1, s, avx2);
    return;
  }
  // Longer runs: the records of shared chains found by open addressing on
  // the chain (entries chain + 1 and count), sorted by chain and former
  // place, each chain's slots given in that order from its least.
  i32 size = 8;
  while (size < 2 * g) size *= 2;
  const u32 mask = static_cast<u32>(size - 1);
  for (i32 i = 0; i < 2 * size; ++i) hash[i] = 0;
  auto entry = [&](u32 chain) {
    constexpr u32 kSpread = 0x9E3779B1u;  // 2^32 / golden ratio, odd
    u32 at = (chain * kSpread) >> 7 & mask;
    while (hash[2 * at] != 0 && hash[2 * at] != chain + 1) at = (at + 1) & mask;
    return at;
  };
  bool shared = false;
  for (i32 j = 0; j < g; ++j) {
    const u32 at = entry(c[j]);
    hash[2 * at] = c[j] + 1;
    shared |= hash[2 * at + 1]++ > 0;
  }
  if (!shared) return;
  i32 n = 0;
  for (i32 j = 0; j < g; ++j) {
    if (hash[2 * entry(c[j]) + 1] < 2) continue;
    keys[j] = (static_cast<std::uint64_t>(c[j]) << 32) | o[j];
    taken[j] = s[j];
    order[n++] = j;
  }
  std::sort(order, order + n, [&](i32 u, i32 v) { return keys[u] < keys[v]; });
  for (i32 a = 0; a < n;) {
    const std::uint64_t chain = keys[order[a]] >> 32;
    i32 e = a;
    u32 first = taken[order[a]];
    while (e < n && keys[order[e]] >> 32 == chain) {
      first = std::min(first, taken[order[e]]);
      ++e;
    }
    for (i32 u = a; u < e; ++u) s[order[u]] = first + static_cast<u32>(u - a);
    a = e;
  }
}

#ifdef TARVIK_RANKS_AVX2
// The order of the shared chains of every run of a block in one pass, as
// order_run in shell_tie_order gives it run by run: the runs from `from` to
// `to` (first record and length in pairs, records numbered from the block's
// first, b), those of 2 to 8 records in line, longer ones by
// add_chain_shifts_avx2 or order_shared_chains. One call a pass for the
// whole block in place of a call for every run of 4 records or more: dense
// data holds more of those the more points it has (runs of equal x in mm
// grow with the density of the points), and the call, the masks and the
// rows of add_chain_shifts_avx2 cost several times the work of such a run.
[[gnu::noinline, gnu::target("avx2")]] void order_runs_avx2(const i32* from, const i32* to, i32 b,
                                                            const std::uint32_t* c,
                                                            std::uint32_t* s,
                                                            const std::uint32_t* o,
                                                            std::uint32_t* hash,
                                                            std::uint64_t* keys, i32* order,
                                                            std::uint32_t* taken) {
  for (const i32* r = from; r < to; r += 2) {
    const i32 k = r[0] - b;
    const i32 g = r[1];
    if (g == 2) {
      if (c[k] == c[k + 1] && o[k] > o[k + 1]) std::swap(s[k], s[k + 1]);
    } else if (g == 3) {
      if (c[k] == c[k + 1] || c[k] == c[k + 2] || c[k + 1] == c[k + 2])
        row_chain_shifts(c + k, o + k, 3, 1, s + k);
    } else if (g <= 8) {
      row_chain_shifts(c + k, o + k, g, 1, s + k);
    } else if (g <= kSmallRun) {
      add_chain_shifts_avx2(c + k, o + k, g, 1, s + k);
    } else {
      order_shared_chains(c + k, s + k, o + k, g, hash, keys, order, taken, true);
    }
  }
}
#endif

// The split of shell_tie_order forced by the tests (0: by its costs).
std::atomic<i32> g_tie_split{0};
// The work of counting one chain in chain_counts_down, in passes of one
// record (measured: about 3.4 cycles against 5 to 10; with the descent
// and the passes both cheaper, at a million keys with one repeat in a
// thousand the splits next to the one chosen still within the noise).
constexpr f64 kChainCountWork = 0.5;
// The work of one call of chain_counts_down besides its chains, in passes of
// one record: an estimate (from gap 7 to 3 a call took about 240
// instructions, where a record takes a pass in about 10) with which runs
// everywhere (dense data) skip the descent of the smallest gaps, measured
// faster so.
constexpr f64 kCountsDownWork = 4.0;

// The order in which PTB_SHELL_SORT leaves runs of equal keys, without its
// quadratic worst case. rec[0..len-1] are the records of a sequence sorted
// by key, equal keys in sequence order; place0(k) is the place (from 0) of
// rec[k] in the sequence and same(k) whether rec[k] and rec[k + 1] have equal
// keys.
//
// Each pass of gap h of the Shell sort is an insertion sort of every chain
// of places c, c + h, c + 2h, ..., that is a stable sort of each chain by
// key. Visiting the records by key and giving each the next free slot of its
// chain gives every record's place after the pass, once the records of a
// run that share a chain are given their slots in the order of their places
// before it. Only the counters of the chains are kept: a record's chain in
// the next pass, of gap (h - 1) / 2, is (chain + slot) modulo that gap, as
// h is 1 more than twice it. A record after the last run moves no tie and
// is not visited.
//
// A run needs of the records before it only how many of them each chain
// holds. From the counts of the chains of one gap after its pass follow
// those of the next gap (chain_counts_down), in work of the order of the
// gap. So the records take the passes down to a split, and each run, when
// reached, has the counts of the passes below it worked out from those of
// the last pass above: the split weighs a pass more for every record
// against the work of the gaps below it for every run (a few runs: the
// split high, every record a few passes; runs everywhere: every record
// nearly every pass).
//
// The records are visited in blocks, each pass over a whole block (the
// slots of one pass do not depend on the next): the loops carry no
// dependence from one record to the next. After the last pass the run's
// places are the Shell sort's order, into which rec is rearranged.
//
// place0 is a permutation of 0 .. len - 1 (both callers number the records
// of a sequence they made), read in the sweep that finds the runs. Places
// that are in range but repeat give some order of each run, and every
// chain, counter and record moved stays within its storage. False (rec
// unchanged from the failing run on; the runs before it are in order) when
// the work storage cannot be had or a place is outside 0 .. len - 1.
template <class Rec, class Place0, class Same>
bool shell_tie_order(Rec* rec, i32 len, Place0 place0, Same same) {
  using u32 = std::uint32_t;
  using u64 = std::uint64_t;
  constexpr i32 kBlock = 256;  // records of a block, besides a run's tail
  i64 nruns = 0;
  i32 longest = 0;
  i32 visited = 0;  // the records up to the end of the last run
  // Up to the first run: nothing to do where there is none.
  i32 k = 0;
  while (k + 1 < len && !same(k)) ++k;
  if (k + 1 >= len) return true;
  // From there on, with the runs (first record, length; a run has 2 records
  // or more, so there are at most len / 2), the places of the records, read
  // in the same sweep and kept for the blocks (those before the first run
  // read again).
  Scratch<i32> runs(len);
  Scratch<u32> place(len);
  if (!runs.ok() || !place.ok()) return false;
  u32 outside = 0;  // a place outside 0 .. len - 1
  auto keep_place = [&](i32 j) {
    const u32 p = static_cast<u32>(place0(j));
    outside |= p >= static_cast<u32>(len) ? 1u : 0u;
    place[j] = p;
  };
  for (i32 j = 0; j < k; ++j) keep_place(j);
  while (k + 1 < len) {
    keep_place(k);
    if (!same(k)) {
      ++k;
      continue;
    }
    i32 e = k + 1;
    keep_place(e);
    while (e + 1 < len && same(e)) keep_place(++e);
    runs[2 * nruns] = k;
    runs[2 * nruns + 1] = e - k + 1;
    ++nruns;
    longest = std::max(longest, e - k + 1);
    visited = e + 1;
    k = e + 1;
  }
  if (outside != 0) return false;
  const bool avx2 = sort_avx2();
  // The gaps of PTB_SHELL_SORT below len (a gap of len or more moves nothing).
  TiePass ps[kMaxTiePasses];
  i32 npass = 0;
  {
    i64 d = 2;
    while (d <= len) d *= 2;
    for (d = (d - 1) / 2; d > 0; d = (d - 1) / 2) {
      if (d >= len) continue;
      if (npass == kMaxTiePasses) return false;  // not reached: 31 gaps below 2^31
      const i64 chain = (len + d - 1) / d;       // the most records of a chain
      ps[npass] = TiePass{static_cast<u32>(d), shell_mod_factor(static_cast<u32>(d)),
                          chain <= 255     ? 1
                          : chain <= 65535 ? 2
                                           : 4,
                          0, false, nullptr, static_cast<u32>(d)};
      ++npass;
    }
  }
  for (i32 t = 0; t + 1 < npass; ++t) {
    // chain + slot <= h - 1 + (chain length - 1) = 2 h' + chain length - 1
    const i64 chain = (len + ps[t].h - 1) / ps[t].h;
    ps[t].sub_mod = chain <= static_cast<i64>(ps[t + 1].h);
  }
  // Passes [0, split) taken by every record, [split, npass) by each run from
  // the counts, for the least work.
  i32 split = npass;
  {
    f64 best = 0.0;
    for (i32 u = npass; u >= 1; --u) {
      f64 below = 0.0;
      for (i32 t = u; t < npass; ++t)
        below += ps[t].h > 1 ? kChainCountWork * ps[t - 1].h + kCountsDownWork : 0.0;
      const f64 cost = static_cast<f64>(visited) * u + static_cast<f64>(nruns) * below;
      if (u == npass || cost < best) {
        best = cost;
        split = u;
      }
    }
    const i32 forced = g_tie_split.load(std::memory_order_relaxed);
    if (forced >= 1) split = std::min(forced, npass);
  }
  for (i32 t = split; t < npass; ++t) ps[t].width = 4;  // the counts of a run: i32
  // A chain of one place gives its record slot 0 and its counter is read by
  // nothing else (the counts of the runs come from the last pass every
  // record takes): in the passes before that one, where few chains hold
  // more than one place, the others are not counted. At a gap of 2^k - 1
  // just below len (len at or a little above a power of two) that leaves a
  // pass of the largest gap without reading its counters at random.
  for (i32 t = 0; t + 1 < split; ++t) {
    const i64 multi = i64{len} - ps[t].h;
    // (Its chains then hold at most two places: counters of one byte.)
    if (multi <= i64{ps[t].h} / kFewMultiChains && ps[t].width == 1)
      ps[t].single_from = static_cast<u32>(multi);
  }
  // Packed counters for the passes of large gaps and chains of at most 3 or
  // 15 records, but the last pass every record takes, whose counts the runs
  // read in bytes or wider.
  const u32 packed_from = g_packed_from.load(std::memory_order_relaxed);
  for (i32 t = 0; t + 1 < split; ++t) {
    const i64 chain = (len + ps[t].h - 1) / ps[t].h;
    if (ps[t].h >= packed_from && chain <= 15) ps[t].bits = chain <= 3 ? 2 : 4;
  }
  // The bytes of the counters of pass t.
  auto counter_bytes = [&](i32 t) {
    return ps[t].bits > 0 ? (i64{ps[t].h} * ps[t].bits + 7) / 8 : i64{ps[t].h} * ps[t].width;
  };
  i64 bytes = 0;
  for (i32 t = 0; t < npass; ++t) bytes = ((bytes + 7) & ~i64{7}) + counter_bytes(t);
  const i64 ndiff = split < npass ? 2 * i64{ps[split].h} : 0;
  const i64 nend = split < npass ? i64{ps[split - 1].h} : 0;
  const i32 cap = kBlock + longest;
  const i32 nlong = longest > kSmallRun ? longest : 0;
  Scratch<u64> store((bytes + 7) / 8 + (ndiff + 1) / 2 + (nend + 1) / 2);
  Scratch<u32> block(4 * static_cast<i64>(cap));
  Scratch<Rec> held(longest);
  Scratch<u32> hash(nlong > 0 ? 8 * static_cast<i64>(nlong) + 16 : 0);
  Scratch<u64> keys(nlong);
  Scratch<i32> order(nlong);
  Scratch<u32> taken(nlong);
  if (!store.ok() || !block.ok() || !held.ok() || !hash.ok() || !keys.ok() || !order.ok() ||
      !taken.ok())
    return false;
  const i64 nr = 2 * nruns;
  {
    char* at = reinterpret_cast<char*>(store.data());
    i64 used = 0;
    for (i32 t = 0; t < npass; ++t) {
      used = (used + 7) & ~i64{7};
      ps[t].count = at + used;
      used += counter_bytes(t);
    }
    for (i64 b = 0; b < used; ++b) at[b] = 0;
  }
  i32* diff = reinterpret_cast<i32*>(store.data() + (bytes + 7) / 8);
  u32* ends = reinterpret_cast<u32*>(store.data() + (bytes + 7) / 8 + (ndiff + 1) / 2);
  TiePasses below;
  below.avx2 = avx2;
  for (i32 t = split; t < npass; ++t) {
    below.h[below.count] = ps[t].h;
    below.m[below.count] = ps[t].m;
    below.free[below.count] = static_cast<i32*>(ps[t].count);
    ++below.count;
  }
  // Of the records of a block: chain c, slot s, place o (before the pass),
  // final place fin (runs).
  u32* c = block.data();
  u32* s = c + cap;
  u32* o = s + cap;
  u32* fin = o + cap;
  auto take = [](const TiePass& p, const u32* cc, u32* ss, i32 n) {
    if (p.single_from < p.h) {
      take_slots_of_few(p, cc, ss, n);
      return;
    }
    if (p.bits == 2) {
      take_slots_packed<2>(p.count, cc, ss, n);
      return;
    }
    if (p.bits == 4) {
      take_slots_packed<4>(p.count, cc, ss, n);
      return;
    }
    switch (p.width) {
      case 1:
        take_slots<std::uint8_t>(p.count, cc, ss, n);
        break;
      case 2:
        take_slots<std::uint16_t>(p.count, cc, ss, n);
        break;
      default:
        take_slots<u32>(p.count, cc, ss, n);
        break;
    }
  };
  auto order_run = [&](i32 k, i32 g) TARVIK_INLINE_LAMBDA {
    // Runs of 2 and 3 (most runs of dense data) in line: their records
    // seldom share a chain but at the smallest gaps. Runs up to kSmallRun
    // by add_chain_shifts straight away (order_shared_chains' own step for
    // them, without its call), longer ones by order_shared_chains.
    if (g == 2) {
      if (c[k] == c[k + 1] && o[k] > o[k + 1]) std::swap(s[k], s[k + 1]);
    } else if (g == 3) {
      if (c[k] == c[k + 1] || c[k] == c[k + 2] || c[k + 1] == c[k + 2])
        add_chain_shifts(c + k, o + k, 3, 1, s + k, avx2);
    } else if (g <= kSmallRun) {
      add_chain_shifts(c + k, o + k, g, 1, s + k, avx2);
    } else {
      order_shared_chains(c + k, s + k, o + k, g, hash.data(), keys.data(), order.data(),
                          taken.data(), avx2);
    }
  };
  i64 ri = 0;  // the block's first run
  for (i32 b = 0; b < visited;) {
    // The block [b, e): the runs starting before the cut [ri, rj), the
    // last of them whole (at most kBlock + longest - 1 records).
    const i32 cut = std::min(b + kBlock, visited);
    i32 e = cut;
    i64 rj = ri;
    while (rj < nr && runs[rj] < cut) {
      e = std::max(e, runs[rj] + runs[rj + 1]);
      rj += 2;
    }
    const i32 n = e - b;
    if (n > cap) return false;  // not reached
    const u32 h0 = ps[0].h;     // len <= 2 h0 + 1: a place is below 3 h0
    for (i32 i = 0; i < n; ++i) {
      o[i] = place[b + i];
      c[i] = below_3h_mod(o[i], h0);
    }
    for (i32 t = 0; t + 1 < split; ++t) {
      const TiePass& p = ps[t];
      const u32 hn = ps[t + 1].h;
      const u64 mn = ps[t + 1].m;
      take(p, c, s, n);
      if (ri < rj) {
        // In the first pass the places of a run's records rise in record
        // order (equal keys come in sequence order): the records of a shared
        // chain take its slots in the order of their places as they are.
        if (t > 0) {
#ifdef TARVIK_RANKS_AVX2
          if (avx2)
            order_runs_avx2(runs.data() + ri, runs.data() + rj, b, c, s, o, hash.data(),
                            keys.data(), order.data(), taken.data());
          else
#endif
            for (i64 r = ri; r < rj; r += 2) order_run(runs[r] - b, runs[r + 1]);
        }
        places_after(o, c, s, n, p.h, avx2);
      }
      if (p.sub_mod)
        next_chains<true>(c, s, n, hn, mn, avx2);
      else
        next_chains<false>(c, s, n, hn, mn, avx2);
    }
    // The last pass every record takes, in key order: at each run, first
    // the counts of the passes below from those of the records before it,
    // then the run's own passes.
    const TiePass& last = ps[split - 1];
    i32 at = 0;
    for (i64 r = ri;; r += 2) {
      const i32 k = r < rj ? runs[r] - b : n;
      switch (last.width) {
        case 1:
          for (i32 i = at; i < k; ++i) ++static_cast<std::uint8_t*>(last.count)[c[i]];
          break;
        case 2:
          for (i32 i = at; i < k; ++i) ++static_cast<std::uint16_t*>(last.count)[c[i]];
          break;
        default:
          for (i32 i = at; i < k; ++i) ++static_cast<u32*>(last.count)[c[i]];
          break;
      }
      if (r == rj) break;
      const i32 g = runs[r + 1];
      for (i32 t = split; t < npass; ++t) {
        const TiePass& from = ps[t - 1];
        i32* to = static_cast<i32*>(ps[t].count);
        if (ps[t].h == 1) {
          // The one chain of gap 1 holds every record before the run.
          to[0] = b + k;
          continue;
        }
        const u32 G = from.h;
        const u32 g = ps[t].h;
        const void* a = from.count;
        switch (2 * from.width + (from.sub_mod ? 1 : 0)) {
          case 3:
            chain_counts_down<true>(static_cast<const std::uint8_t*>(a), G, to, g, diff, ends, avx2);
            break;
          case 2:
            chain_counts_down<false>(static_cast<const std::uint8_t*>(a), G, to, g, diff, ends, avx2);
            break;
          case 5:
            chain_counts_down<true>(static_cast<const std::uint16_t*>(a), G, to, g, diff, ends, avx2);
            break;
          case 4:
            chain_counts_down<false>(static_cast<const std::uint16_t*>(a), G, to, g, diff, ends, avx2);
            break;
          case 9:
            chain_counts_down<true>(static_cast<const u32*>(a), G, to, g, diff, ends, avx2);
            break;
          default:
            chain_counts_down<false>(static_cast<const u32*>(a), G, to, g, diff, ends, avx2);
            break;
        }
      }
      take(last, c + k, s + k, g);
      order_run(k, g);
      for (i32 j = k; j < k + g; ++j) fin[j] = c[j] + last.h * s[j];
      if (below.count > 0) {
        switch (g) {
          case 2:
            tie_passes_run<2>(below, fin + k, 2);
            break;
          case 3:
            tie_passes_run<3>(below, fin + k, 3);
            break;
          case 4:
            tie_passes_run<4>(below, fin + k, 4);
            break;
          default:
            if (g <= kSmallRun)
              tie_passes_run<0>(below, fin + k, g);
            else
              tie_passes_long_run(below, fin + k, g, keys.data(), order.data(), taken.data());
        }
      }
      // The run's records to their final places, which are the run's own.
      const i32 first = b + k;
      for (i32 j = k; j < k + g; ++j)
        if (fin[j] < static_cast<u32>(first) || fin[j] >= static_cast<u32>(first + g)) return false;
      for (i32 j = 0; j < g; ++j) held[j] = rec[first + j];
      for (i32 j = 0; j < g; ++j) rec[fin[k + j]] = held[j];
      at = k + g;
    }
    ri = rj;
    b = e;
  }
  return true;
}

// PTB_SHELL_SORT by y of the n records at r: the same gaps and exchanges.
void shell_sort_by_y(KeyIndex* r, i32 n) {
  i64 d = 2;
  while (d <= n) d *= 2;
  for (d = (d - 1) / 2; d > 0; d = (d - 1) / 2) {
    for (i64 p0 = d; p0 < n; ++p0) {
      for (i64 p = p0; p - d >= 0 && r[p - d].y > r[p].y; p -= d) std::swap(r[p - d], r[p]);
    }
  }
}

// Records up to this many are sorted by their ranks, more by std::sort.
constexpr i32 kRankSortMax = 32;

// Sorts the records a[0..n-1] (n <= kRankSortMax, keys finite) stably by key
// by counting for each record the records that go before it: those with a
// smaller key, and the earlier ones with an equal key. Every pair is compared
// once and the counts are added without branches (an insertion sort
// mispredicts about once a record on keys in random order). The ranks are a
// permutation of 0..n-1 for keys that compare as a total order (finite
// doubles; -0 and +0 equal); for any keys each rank stays below n.
//
// Where the processor has AVX2 the ranks are counted in whole rows instead
// (ranks_in_rows_avx2): the same ranks, four keys a step, and no loop whose
// trip count changes from one record to the next.
#ifdef TARVIK_RANKS_AVX2
using F64x4 = f64 __attribute__((vector_size(32)));
using I64x4 = i64 __attribute__((vector_size(32)));

// The ranks of records 0..n-1 (n <= kW) from the whole row of kW keys, of
// which key[n..kW) are +infinity: record i goes after every record with a
// smaller key and after the earlier records with an equal key, so its rank
// is the count of those, which is the count the pairwise form adds up.
// Finite keys never count an infinite pad; for any keys a record never
// counts itself, so each rank stays below n.
template <i32 kW>
[[gnu::target("avx2"), gnu::always_inline]] inline void ranks_in_rows(const f64* key, i32 n,
                                                                      i32* rank) {
  static_assert(kW % 4 == 0 && kW <= kRankSortMax);
  F64x4 k[kW / 4], place[kW / 4];
  for (i32 v = 0; v < kW / 4; ++v)
    for (i32 l = 0; l < 4; ++l) {
      k[v][l] = key[4 * v + l];
      place[v][l] = 4 * v + l;
    }
  for (i32 i = 0; i < n; ++i) {
    const f64 ki = key[i];
    const f64 pi = i;
    I64x4 count = {0, 0, 0, 0};
    // Each lane of a comparison is 0 or -1 (all bits set).
    for (i32 v = 0; v < kW / 4; ++v) count -= (k[v] < ki) | ((k[v] == ki) & (place[v] < pi));
    rank[i] = static_cast<i32>(count[0] + count[1] + count[2] + count[3]);
  }
}

// ranks_in_rows over the narrowest row of 8, 16, 24 or 32 keys that holds
// the n keys; key has kRankSortMax places, those from n on +infinity.
[[gnu::noinline, gnu::target("avx2")]] void ranks_in_rows_avx2(const f64* key, i32 n, i32* rank) {
  switch ((n + 7) >> 3) {
    case 0:
    case 1:
      ranks_in_rows<8>(key, n, rank);
      break;
    case 2:
      ranks_in_rows<16>(key, n, rank);
      break;
    case 3:
      ranks_in_rows<24>(key, n, rank);
      break;
    default:
      ranks_in_rows<32>(key, n, rank);
      break;
  }
}
#endif

template <class Rec>
void rank_sort_small(Rec* a, i32 n) {
  Rec held[kRankSortMax];
  f64 key[kRankSortMax];
  i32 rank[kRankSortMax];
  for (i32 i = 0; i < n; ++i) {
    held[i] = a[i];
    key[i] = a[i].key;
    rank[i] = 0;
  }
#ifdef TARVIK_RANKS_AVX2
  if (sort_avx2()) {
    for (i32 i = n; i < kRankSortMax; ++i) key[i] = INFINITY;
    ranks_in_rows_avx2(key, n, rank);
    for (i32 i = 0; i < n; ++i) a[rank[i]] = held[i];
    return;
  }
#endif
  for (i32 i = 0; i < n; ++i) {
    const f64 ki = key[i];
    i32 ri = rank[i];
    // A later record with a smaller key goes before record i; with an equal
    // or larger key, after it.
    for (i32 j = i + 1; j < n; ++j) {
      const i32 before = key[j] < ki ? 1 : 0;
      ri += before;
      rank[j] += 1 - before;
    }
    rank[i] = ri;
  }
  for (i32 i = 0; i < n; ++i) a[rank[i]] = held[i];
}

// Sorts the records of one stretch stably by key (their idx ascending in
// the stretch; keys finite): by rank when few, else by key and idx.
template <class Rec>
void stable_by_key(Rec* a, Rec* b) {
  if (b - a > kRankSortMax) {
    std::sort(a, b, [](const Rec& u, const Rec& v) {
      return u.key < v.key || (!(v.key < u.key) && u.idx < v.idx);
    });
    return;
  }
  if (b - a > 1) rank_sort_small(a, static_cast<i32>(b - a));
}

}  // namespace

// ---- sorting ------------------------------------------------------------

void PTB_SHELL_SORT(const f64* P, i32 n, i32 first, i32 last, i32 key, i32* index) {
  if (last <= first) return;
  const Mat<const f64> pt = points(P, n);
  const Vec<i32> ix(index, last);
  const i64 len = static_cast<i64>(last) - first + 1;
  // Gaps 2^k - 1, from the largest below len down to 1. The exact gaps
  // decide the order of equal keys, and so which duplicate comes first.
  i64 d = 2;
  while (d <= len) d *= 2;
  for (d = (d - 1) / 2; d > 0; d = (d - 1) / 2) {
    for (i64 p0 = first + d; p0 <= last; ++p0) {
      i64 p = p0;
      while (p - d >= first && pt(key, ix(p - d)) > pt(key, ix(p))) {
        const i32 t = ix(p - d);
        ix(p - d) = ix(p);
        ix(p) = t;
        p -= d;
      }
    }
  }
}

void PTB_SORT_MULTIKEY(const f64* P, i32 n, const i32* keys, i32 nkeys, i32 first, i32 last,
                       f64 tol, i32* index) {
  if (nkeys < 1) return;
  const Vec<const i32> kv(keys, nkeys);
  PTB_SHELL_SORT(P, n, first, last, kv(1), index);
  if (nkeys < 2 || last <= first) return;
  const Mat<const f64> pt = points(P, n);
  const Vec<i32> ix(index, last);
  for (i32 k = 2; k <= nkeys; ++k) {
    i32 s = first;
    while (s < last) {
      // The run: every point agrees with the run's first one in keys 1..k-1.
      i32 e = s;
      for (i32 t = s + 1; t <= last; ++t) {
        bool same = true;
        for (i32 m = 1; m <= k - 1 && same; ++m) {
          same = PLN_EQ_TOL(pt(kv(m), ix(s)), pt(kv(m), ix(t)), tol) == 1;
        }
        if (!same) break;
        e = t;
      }
      PTB_SHELL_SORT(P, n, s, e, kv(k), index);
      s = e + 1;
    }
  }
}

void PTB_SORT_TIES(const f64* P, i32 n, i32 start, i32 last, const i32* keys, i32 nkeys, i32& first,
                   i32& end, f64 tol, const i32* index) {
  static f64 saved[kMaxTieKeys];
  first = start;
  end = last;
  if (last < start) return;
  const i32 nk = nkeys < kMaxTieKeys ? nkeys : kMaxTieKeys;
  const Mat<const f64> pt = points(P, n);
  const Vec<const i32> ix(index, last);
  const Vec<const i32> kv(keys, nk < 1 ? 1 : nk);
  for (i32 m = 1; m <= nk; ++m) saved[m - 1] = pt(kv(m), ix(start));
  for (i32 i = start; i <= last; ++i) {
    for (i32 m = 1; m <= nk; ++m) {
      if (PLN_EQ_TOL(pt(kv(m), ix(i)), saved[m - 1], tol) == 0) {
        end = i - 1;
        return;
      }
    }
  }
}

i32 PTB_SORT_DEDUP_plain(const f64* P, i32 n, i32 ix, i32 iy, i32 count, f64 tol, i8* flags,
                         i32* index) {
  if (count <= 0) return 0;
  const Vec<i32> idx(index, count);
  const Vec<i8> fl(flags, count);
  for (i32 i = 1; i <= count; ++i) idx(i) = i;
  const i32 keys[2] = {ix, iy};
  PTB_SORT_MULTIKEY(P, n, keys, 2, 1, count, tol, index);
  i32 written = 0;
  i32 s = 1;
  for (i32 round = 1; round <= count; ++round) {
    i32 first = 0;
    i32 end = 0;
    PTB_SORT_TIES(P, n, s, count, keys, 2, first, end, tol, index);
    // The run's first point is kept; the others are duplicates of it.
    for (i32 p = first + 1; p <= end; ++p) {
      if (fl(idx(p)) == kFlagKeep) continue;
      fl(idx(p)) = kFlagDuplicate;
      ++written;
    }
    if (end == count) break;
    s = end + 1;
  }
  return written;
}

void PTB_SORT_ROWS(f64* T, i32 n, i32 first, i32 last, i32 r1, i32 r2, i32 key) {
  if (last <= first) return;
  const Mat<f64> m(T, n, last);
  for (i32 p = first; p <= last - 1; ++p) {
    for (i32 q = p + 1; q <= last; ++q) {
      if (m(key, p) > m(key, q)) {
        for (i32 r = r1; r <= r2; ++r) {
          const f64 t = m(r, p);
          m(r, p) = m(r, q);
          m(r, q) = t;
        }
      }
    }
  }
}

void LST_SORT_ROWS_DESC(i32* T, i32 ncols, i32 first, i32 last, i32 r1, i32 r2, i32 key) {
  if (last <= first) return;
  const Mat<i32> m(T, ncols, last);
  for (i32 p = first; p <= last - 1; ++p) {
    for (i32 q = p + 1; q <= last; ++q) {
      if (m(key, p) < m(key, q)) {
        for (i32 r = r1; r <= r2; ++r) {
          const i32 t = m(r, p);
          m(r, p) = m(r, q);
          m(r, q) = t;
        }
      }
    }
  }
}

// ---- find or append -----------------------------------------------------

void PTB_FIND_OR_ADD_FROM(f64* P, i32 n, i32 ix, i32 iy, i32 iz, i32 from, i32& count, i32 capacity,
                          f64 x, f64 y, f64 z, f64 tol, i32& index) {
  const i32 cap = capacity < 0 ? 0 : capacity;
  const Mat<f64> pt(P, n, cap);
  // Points beyond the capacity are not the table's: never searched.
  const i32 top = count < cap ? count : cap;
  for (i32 i = from < 1 ? 1 : from; i <= top; ++i) {
    if (PLN_SAME_POINT(pt(ix, i), pt(iy, i), x, y, tol, tol) == 1) {
      index = i;
      return;
    }
  }
  if (count >= capacity) {
    index = -1;
    return;
  }
  ++count;
  pt(ix, count) = x;
  pt(iy, count) = y;
  if (iz >= 1) pt(iz, count) = z;
  index = count;
}

void PTB_FIND_OR_ADD(f64* P, i32 n, i32 ix, i32 iy, i32 iz, i32& count, i32 capacity, f64 x, f64 y,
                     f64 z, f64 tol, i32& index) {
  PTB_FIND_OR_ADD_FROM(P, n, ix, iy, iz, 1, count, capacity, x, y, z, tol, index);
}

void PTB_FIND_OR_ADD_B(f64* P, i32 n, i32 ix, i32 iy, i32 iz, i32 /*spare*/, i32& count,
                       i32 capacity, f64 x, f64 y, f64 z, f64 tol, i32& index) {
  PTB_FIND_OR_ADD_FROM(P, n, ix, iy, iz, 1, count, capacity, x, y, z, tol, index);
}

// ---- nearest point --------------------------------------------------------
// Candidates are taken in increasing position and replace the best only when
// strictly nearer, so the first of equally near points wins. An entry below 1
// is a separator or a mark, not a point, and is passed over.

i32 PTB_NEAREST_IN_RANGE(const f64* P, i32 n, i32 ix, i32 iy, const i32* list, i32 from, i32 count,
                         f64 px, f64 py) {
  if (count < 1) return 0;
  const Mat<const f64> pt = points(P, n);
  const Vec<const i32> v(list, count);
  return nearest_entry(pt, ix, iy, v, from, count, px, py, kNearestBound, PLN_DIST);
}

void PTB_NEAREST_IN_RANGE_B(const f64* P, i32 n, i32 ix, i32 iy, const i32* list1, i32 k,
                            const i32* list2, i32 from, i32 to, i32& pos) {
  pos = 0;
  if (to < from || to < 1 || k < 1) return;
  const i32 a = Vec<const i32>(list1, k)(k);
  if (a < 1) return;
  const Mat<const f64> pt = points(P, n);
  const Vec<const i32> v(list2, to);
  pos = nearest_entry(pt, ix, iy, v, from, to, pt(ix, a), pt(iy, a), kNearestBoundB, PLN_DIST);
}

i32 PTB_NEAREST_IN_LIST(const f64* P, i32 n, i32 ix, i32 iy, const i32* list, i32 count, f64 px,
                        f64 py) {
  if (count < 1) return 0;
  const Mat<const f64> pt = points(P, n);
  const Vec<const i32> v(list, count);
  return nearest_entry(pt, ix, iy, v, 1, count, px, py, kNearestBound, PLN_DIST2);
}

// ---- row extremes ---------------------------------------------------------

f64 PTB_COLUMN_MIN(const f64* P, i32 n, i32 count, i32 row) {
  f64 v = kEmptyMin;
  if (count <= 0) return v;
  const Mat<const f64> pt(P, n, count);
  for (i32 i = 1; i <= count; ++i) {
    if (pt(row, i) < v) v = pt(row, i);
  }
  return v;
}

f64 PTB_COLUMN_MAX(const f64* P, i32 n, i32 count, i32 row) {
  f64 v = kEmptyMax;
  if (count <= 0) return v;
  const Mat<const f64> pt(P, n, count);
  for (i32 i = 1; i <= count; ++i) {
    if (pt(row, i) > v) v = pt(row, i);
  }
  return v;
}

namespace {
// Calls that took the plain sort (PTB_SORT_DEDUP_plain_runs); callers may
// run on several threads.
std::atomic<i64> sort_dedup_plain_runs{0};
}  // namespace

i64 PTB_SORT_DEDUP_plain_runs() { return sort_dedup_plain_runs.load(std::memory_order_relaxed); }

bool detail::allow_sort_avx2(bool allowed) {
  g_sort_avx2 = allowed;
  return sort_avx2() || !allowed;
}

i32 detail::force_shell_tie_split(i32 split) { return g_tie_split.exchange(split < 0 ? 0 : split); }

i32 detail::pack_tie_counters_from(i32 gap) {
  return static_cast<i32>(
      g_packed_from.exchange(gap <= 0 ? kPackedFromGap : static_cast<std::uint32_t>(gap)));
}

i32 PTB_SORT_DEDUP(const f64* PT, i32 LD, i32 IX, i32 IY, i32 N, f64 tol, i8* FL, i32* W) {
  auto plain = [&] {
    sort_dedup_plain_runs.fetch_add(1, std::memory_order_relaxed);
    return PTB_SORT_DEDUP_plain(PT, LD, IX, IY, N, tol, FL, W);
  };
  if (N < 2 || !(tol > 0.0)) return plain();
  Scratch<KeyIndex> keys(N);
  if (!keys.ok()) return plain();
  KeyIndex* pairs = keys.data();
  const Mat<const f64> P(PT, LD, N);
  const Vec<i32> w(W, N);
  f64 xmin = P(IX, 1);
  f64 xmax = xmin;
  for (i32 i = 1; i <= N; ++i) {
    const f64 x = P(IX, i);
    if (!std::isfinite(x) || !std::isfinite(P(IY, i))) return plain();
    if (x < xmin) xmin = x;
    if (x > xmax) xmax = x;
  }
  // Sort by x: buckets over the x range (a monotone map), each bucket sorted.
  const i32 nb = N / 16 > 0 ? N / 16 : 1;  // about 16 points per bucket
  const f64 span = xmax - xmin;
  const GridAxis xs{xmin, span > 0.0 && std::isfinite(span) ? nb / span : 0.0, nb};
  // The points by bucket, in point order within each; each bucket sorted
  // stably gives the x order with equal keys by number, which the Shell
  // sort's order then replaces.
  // The records are made in point order, the table read front to back, and
  // dealt straight to their buckets: writes at random are cheaper than
  // reading the table in bucket order, and a second read of the table costs
  // less than writing the records once more and reading them back.
  {
    Scratch<i32> cell(N);
    Scratch<i32> at(static_cast<i64>(nb) + 1);
    if (!cell.ok() || !at.ok()) return plain();
    for (i32 c = 0; c <= nb; ++c) at[c] = 0;
    for (i32 i = 1; i <= N; ++i) {
      const i32 c = xs.cell(P(IX, i));
      cell[i - 1] = c;
      ++at[c + 1];
    }
    for (i32 c = 0; c < nb; ++c) at[c + 1] += at[c];
    for (i32 i = 1; i <= N; ++i) pairs[at[cell[i - 1]]++] = KeyIndex{P(IX, i), P(IY, i), i};
    // at[c] is now the end of bucket c.
    i32 begin = 0;
    for (i32 c = 0; c < nb; ++c) {
      stable_by_key(pairs + begin, pairs + at[c]);
      begin = at[c];
    }
  }
  if (!shell_tie_order(
          pairs, N, [&](i32 j) { return pairs[j].idx - 1; },
          [&](i32 j) { return pairs[j].key == pairs[j + 1].key; }))
    return plain();

  // One sweep over the records gives W, each run of x within tol sorted by
  // y as the Shell sort orders it, and the flags, while the records are at
  // hand: a run of the flags reads only positions whose run of x is already
  // in order (ready), which are the positions the sort leaves final.
  //
  // ready is the last position in final order; the keys stay aligned with
  // W there: pairs[j - 1].key and .y are the x and y of point W(j). A
  // position beyond it still holds the bucket order of its run of x.
  i32 ready = 0;
  // Puts the next run of x in order (positions ready + 1 .. e) and writes
  // its part of W. False when the work storage for a long run cannot be had.
  auto next_run = [&]() -> bool {
    const i32 s = ready + 1;
    const f64 xs = pairs[s - 1].key;
    i32 e = s;
    while (e < N && PLN_EQ_TOL(xs, pairs[e].key, tol) == 1) ++e;
    if (e == s + 1) {
      // Two points: the Shell sort's one comparison.
      if (pairs[s - 1].y > pairs[e - 1].y) std::swap(pairs[s - 1], pairs[e - 1]);
    } else if (e > s && e - s < kShellDirect) {
      // The Shell sort itself, on the run's records (their y at hand).
      shell_sort_by_y(pairs + (s - 1), e - s + 1);
    } else if (e > s) {
      // A long run: its y keys in run order, sorted stably, then in the
      // Shell sort's order; idx is the place in the run.
      const i32 len = e - s + 1;
      Scratch<KeyIndex> run(len);
      if (!run.ok()) return false;
      for (i32 t = 0; t < len; ++t) run[t] = KeyIndex{pairs[s - 1 + t].y, 0.0, t};
      stable_by_key(run.data(), run.data() + len);
      if (!shell_tie_order(
              run.data(), len, [&](i32 j) { return run[j].idx; },
              [&](i32 j) { return run[j].key == run[j + 1].key; }))
        return false;
      // The run's points in their new order (run[t].y holds the x).
      for (i32 t = 0; t < len; ++t) {
        const KeyIndex& from = pairs[s - 1 + run[t].idx];
        run[t].y = from.key;
        run[t].idx = from.idx;
      }
      for (i32 t = 0; t < len; ++t) pairs[s - 1 + t] = KeyIndex{run[t].y, run[t].key, run[t].idx};
    }
    for (i32 t = s; t <= e; ++t) w(t) = pairs[t - 1].idx;
    ready = e;
    return true;
  };
  // Positions 1 .. p (p <= N) in final order; the sweep tests ready
  // itself first, so that the runs of x are put in order here once each.
  auto ensure = [&](i32 p) -> bool {
    while (ready < p)
      if (!next_run()) return false;
    return true;
  };

  // Runs of points equal to the run's first within tol in x and y; the
  // first is kept. (The first always matches itself: tol > 0, finite.)
  // Should a long run's storage fail part way, the flags written so far are
  // those of final positions, which the plain sort flags alike (it flags
  // every duplicate not marked -1, again), so it gives the same result.
  const Vec<i8> fl(FL, N);
  i32 written = 0;
  i32 s = 1;
  while (s <= N) {
    if (ready <= s && !ensure(s < N ? s + 1 : s)) return plain();
    const f64 xs = pairs[s - 1].key;
    i32 end = s;
    if (s < N && PLN_EQ_TOL(pairs[s].key, xs, tol) == 1) {  // y only when x agrees
      const f64 ys = pairs[s - 1].y;
      while (end < N) {
        if (ready <= end && !ensure(end + 1)) return plain();
        if (PLN_EQ_TOL(pairs[end].key, xs, tol) != 1 || PLN_EQ_TOL(pairs[end].y, ys, tol) != 1)
          break;
        ++end;
      }
    }
    for (i32 p = s + 1; p <= end; ++p) {
      if (fl(w(p)) == kFlagKeep) continue;
      fl(w(p)) = kFlagDuplicate;
      ++written;
    }
    s = end + 1;
  }
  return written;
}

}  // namespace tarvik
