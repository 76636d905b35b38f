// Marking edges that the two contours of a Boolean operation share, and the
// pair tables the kept edges are chained from.
#include "overlay/contours/edge_marks.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "base/grid_index.hpp"
#include "base/key_groups.hpp"
#include "base/scratch.hpp"
#include "planar/planar.hpp"

namespace tarvik {

namespace {

// Below this many entries the scans are as quick as the edge index.
constexpr i32 kEdgeIndexMin = 64;

// The magnitude of an entry other than INT32_MIN, unsigned.
inline std::uint32_t magnitude_of(i32 v) {
  return v < 0 ? 0u - static_cast<std::uint32_t>(v) : static_cast<std::uint32_t>(v);
}

// Key of the edge at position j of a list, by absolute values: directed, or
// with the smaller number first; (0, 0) for a position that starts no edge.
i64 edge_key(const Vec<i32>& l, i64 j, bool directed) {
  const i32 c = std::abs(l(j)), d = std::abs(l(j + 1));
  if (c == 0 || d == 0) return pair_key(0, 0);
  if (directed || c <= d) return pair_key(c, d);
  return pair_key(d, c);
}

}  // namespace

void OVL_MARK_SHARED_plain(i32* A, i32 countA, i32* B, i32 countB) {
  if (countA < 2) return;
  const Vec<i32> a(A, countA);
  const Vec<i32> b(B, countB > 0 ? countB : 0);
  for (i32 i = 1; i <= countA - 1; ++i) {
    const i32 p = a(i), q = std::abs(a(i + 1));
    if (p <= 0 || q == 0) continue;
    for (i32 j = 1; j <= countB - 1; ++j) {
      const i32 c = std::abs(b(j)), d = std::abs(b(j + 1));
      if (c == 0 || d == 0) continue;
      if (c == q && d == p) {
        // B runs back along the edge: both copies are marked.
        a(i) = -p;
        if (b(j) > 0) b(j) = -b(j);
        break;
      }
      if (c == p && d == q) {
        // The same direction: only B's copy is marked.
        if (b(j) > 0) b(j) = -b(j);
        break;
      }
    }
  }
}

namespace {

// A bit per point number 1..vmax.
class PointBits {
 public:
  // False when vmax is out of reach or the storage cannot be had.
  bool reserve(i64 vmax) {
    if (vmax < 1 || vmax >= INT32_MAX) return false;
    words_ = vmax / 64 + 1;
    return bits_.reserve(words_);
  }
  void clear() {
    for (i64 w = 0; w < words_; ++w) bits_[w] = 0;
  }
  void set(i32 v) { bits_[v >> 6] |= std::uint64_t{1} << (v & 63); }
  // Sets the bits of u0 .. u1 (u0 <= u1), a word at a time.
  void set_range(std::uint32_t u0, std::uint32_t u1) {
    for (std::uint32_t w = u0 >> 6; w <= u1 >> 6; ++w) {
      const std::uint32_t b0 = w == (u0 >> 6) ? (u0 & 63u) : 0u;
      const std::uint32_t b1 = w == (u1 >> 6) ? (u1 & 63u) : 63u;
      bits_[w] |= (~std::uint64_t{0} >> (63u - b1)) & (~std::uint64_t{0} << b0);
    }
  }
  void unset(i32 v) { bits_[v >> 6] &= ~(std::uint64_t{1} << (v & 63)); }
  void flip(i32 v) { bits_[v >> 6] ^= std::uint64_t{1} << (v & 63); }
  bool has(i32 v) const { return (bits_[v >> 6] >> (v & 63)) & 1; }
  bool any() const {
    std::uint64_t o = 0;
    for (i64 w = 0; w < words_; ++w) o |= bits_[w];
    return o != 0;
  }

 private:
  Scratch<std::uint64_t> bits_;
  i64 words_ = 0;
};

// Point numbers as large as this many per list entry (and this many more)
// are looked up in a bit table.
constexpr i64 kBitsPerEntry = 64;
constexpr i64 kBitsExtra = 1 << 16;

// B's edges grouped by their two points (in order, or the smaller number
// first), for the searches of A's edges among them. Only an edge of B whose
// two points both occur in A can be one of A's edges, and the contours
// share few points (their crossings, the points of a common stretch): where
// the point numbers allow a bit table, B's edges are filtered through the
// points of A first. The filter keeps B's order, so each group still starts
// at B's first edge with its two points.
class EdgesOfB {
 public:
  // False when the tables cannot be had.
  bool build(const Vec<i32>& a, i32 countA, const Vec<i32>& b, i32 countB, bool directed) {
    // A bound on the point numbers, at most twice the largest: v ^ (v >> 31)
    // is |v| for v >= 0 and |v| - 1 below, so no |v| exceeds the OR of them
    // all by more than one. (An OR over the lists, which the compiler runs
    // in vector registers.)
    i32 ored = 0;
    for (i32 k = 1; k <= countA; ++k) ored |= a(k) ^ (a(k) >> 31);
    for (i32 k = 1; k <= countB; ++k) ored |= b(k) ^ (b(k) >> 31);
    const i64 vmax = static_cast<i64>(ored) + 1;
    filter_ = vmax <= kBitsPerEntry * (static_cast<i64>(countA) + countB) + kBitsExtra &&
              bits_.reserve(vmax) && picked_.reserve(countB);
    if (!filter_) return groups_.build(countB - 1, [&](i64 j) { return edge_key(b, j, directed); });
    bits_.clear();
    set_points_of(a, countA);
    // Bit 0 is cleared: an entry 0 is never among A's points. Each entry of
    // B is looked up once, its answer carried on to the edge it starts; the
    // edge is written in any case and kept when both of its points are A's.
    // (The count and the table as locals: a store through the table could
    // be the count to the compiler.)
    bits_.unset(0);
    i32 m = 0;
    i32* picked = picked_.data();
    bool held = countB >= 1 && bits_.has(std::abs(b(1)));
    for (i32 j = 1; j <= countB - 1; ++j) {
      const bool next = bits_.has(std::abs(b(j + 1)));
      picked[m] = j;
      m += held && next ? 1 : 0;
      held = next;
    }
    m_ = m;
    // From here on the bits name the points of the edges picked.
    bits_.clear();
    for (i32 k = 0; k < m_; ++k) {
      bits_.set(std::abs(b(picked_[k])));
      bits_.set(std::abs(b(picked_[k] + 1)));
    }
    return groups_.build(m_, [&](i64 k) { return edge_key(b, picked_[k - 1], directed); });
  }
  // No edge of B can be one of A's.
  bool none() const { return filter_ && m_ == 0; }
  // Sets the bits of the magnitudes of entries 1..count of l (each within
  // the table). A ring's entries are mostly its points in number order:
  // a run of entries whose magnitudes step one up holds each value of a
  // range once, set a word at a time. The run grows four steps at a time
  // (compared in vector registers where the machine has them), then step
  // by step.
  void set_points_of(const Vec<i32>& l, i32 count) {
    const i32* e = count >= 1 ? &l(1) : nullptr;  // entries e[0 .. count - 1]
    auto mag = [&](i32 k) { return magnitude_of(e[k]); };
    for (i32 k = 0; k < count;) {
      const std::uint32_t first = mag(k);
      i32 last = k;  // the run k .. last: magnitudes first + (x - k)
#if defined(__SSE2__)
      const __m128i one = _mm_set1_epi32(1);
      auto mags = [&](i32 x) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(e + x));
        const __m128i sign = _mm_srai_epi32(v, 31);
        return _mm_sub_epi32(_mm_xor_si128(v, sign), sign);
      };
      while (last + 4 < count && _mm_movemask_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(
                                     _mm_sub_epi32(mags(last + 1), mags(last)), one))) == 15)
        last += 4;
#endif
      while (last + 1 < count && mag(last + 1) == mag(last) + 1u) ++last;
      bits_.set_range(first, first + static_cast<std::uint32_t>(last - k));
      k = last + 1;
    }
  }
  // The first edge of B whose key (of its points p and q, as built) is k; 0
  // when there is none.
  i32 first(i32 p, i32 q, i64 k) const {
    if (filter_ && !(bits_.has(p) && bits_.has(q))) return 0;
    const i32 g = groups_.find(k);
    if (g == 0) return 0;
    const i32 f = groups_.member(groups_.first(g));
    return filter_ ? picked_[f - 1] : f;
  }

 private:
  PointBits bits_;
  Scratch<i32> picked_;
  KeyGroups groups_;
  bool filter_ = false;
  i32 m_ = 0;
};

}  // namespace

void OVL_MARK_SHARED(i32* A, i32 countA, i32* B, i32 countB) {
  const Vec<i32> a(A, countA > 0 ? countA : 0), b(B, countB > 0 ? countB : 0);
  EdgesOfB edges;
  if (countA < 2 || countB < kEdgeIndexMin || !edges.build(a, countA, b, countB, false)) {
    OVL_MARK_SHARED_plain(A, countA, B, countB);
    return;
  }
  if (edges.none()) return;
  // The first edge of B with the same two points, either way round, decides
  // for each edge of A; B's marks change signs only, not its edges.
  for (i32 i = 1; i <= countA - 1; ++i) {
    const i32 p = a(i), q = std::abs(a(i + 1));
    if (p <= 0 || q == 0) continue;
    const i32 j = edges.first(p, q, p <= q ? pair_key(p, q) : pair_key(q, p));
    if (j == 0) continue;
    if (std::abs(b(j)) == q && std::abs(b(j + 1)) == p) a(i) = -p;
    if (b(j) > 0) b(j) = -b(j);
  }
}

void CB_FLIP_EDGE_MARKS(i32* list, i32 count) {
  if (count < 2) return;
  const Vec<i32> l(list, count);
  // Without a branch: an entry that starts an edge is negated as (x ^ m) -
  // m with m all ones, the others kept with m 0 (modulo 2^32: an entry
  // INT32_MIN, which no list of points holds, stays itself instead of
  // overflowing). Four entries at a time, each block's entries and the
  // ones after them read before the block is written (the entry after the
  // block is not written yet).
  i32* e = &l(1);
  i32 i = 0;
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128();
  for (; i + 4 < count; i += 4) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(e + i));
    const __m128i w = _mm_loadu_si128(reinterpret_cast<const __m128i*>(e + i + 1));
    // All ones where neither is 0.
    const __m128i m = _mm_andnot_si128(
        _mm_or_si128(_mm_cmpeq_epi32(v, zero), _mm_cmpeq_epi32(w, zero)), _mm_set1_epi32(-1));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(e + i), _mm_sub_epi32(_mm_xor_si128(v, m), m));
  }
#endif
  for (; i < count - 1; ++i) {
    const std::uint32_t x = static_cast<std::uint32_t>(e[i]);
    const std::uint32_t m = 0u - static_cast<std::uint32_t>(e[i] != 0 && e[i + 1] != 0);
    e[i] = static_cast<i32>((x ^ m) - m);
  }
}

i32 CB_MARK_COMMON_EDGES_plain(i32* A, i32 countA, i32* B, i32 countB) {
  if (countA < 2) return 0;
  const Vec<i32> a(A, countA);
  const Vec<i32> b(B, countB > 0 ? countB : 0);
  i32 found = 0;
  for (i32 i = 1; i <= countA - 1; ++i) {
    const i32 p = std::abs(a(i)), q = std::abs(a(i + 1));
    if (p == 0 || q == 0) continue;
    for (i32 j = 1; j <= countB - 1; ++j) {
      const i32 c = std::abs(b(j)), d = std::abs(b(j + 1));
      if (c == 0 || d == 0) continue;
      if (c == q && d == p) {
        if (a(i) > 0) a(i) = -a(i);
        if (b(j) > 0) b(j) = -b(j);
        ++found;
        break;
      }
    }
  }
  return found;
}

i32 CB_MARK_COMMON_EDGES(i32* A, i32 countA, i32* B, i32 countB) {
  const Vec<i32> a(A, countA > 0 ? countA : 0), b(B, countB > 0 ? countB : 0);
  EdgesOfB edges;
  if (countA < 2 || countB < kEdgeIndexMin || !edges.build(a, countA, b, countB, true))
    return CB_MARK_COMMON_EDGES_plain(A, countA, B, countB);
  if (edges.none()) return 0;
  // The first edge of B running back along each edge of A.
  i32 found = 0;
  for (i32 i = 1; i <= countA - 1; ++i) {
    const i32 p = std::abs(a(i)), q = std::abs(a(i + 1));
    if (p == 0 || q == 0) continue;
    const i32 j = edges.first(p, q, pair_key(q, p));
    if (j == 0) continue;
    if (a(i) > 0) a(i) = -a(i);
    if (b(j) > 0) b(j) = -b(j);
    ++found;
  }
  return found;
}

void OVL_SEGS_TO_PAIRS(const i32* list, i32 count, i32* pairs, i32& npairs, i32 pairCap,
                       i32& flag) {
  flag = 0;
  if (static_cast<i64>(npairs) + count > pairCap) {
    flag = 1;
    return;
  }
  if (count < 2) return;
  const Vec<const i32> l(list, count);
  const Mat<i32> pr(pairs, 2, pairCap);
  for (i32 k = 1; k <= count - 1; ++k) {
    if (l(k) == 0 || l(k + 1) == 0) continue;
    ++npairs;
    pr(1, npairs) = l(k);
    pr(2, npairs) = l(k + 1);
  }
}

namespace {

// The pairs after a deduplication pass: the dead ones (first entry below 0)
// are filled by the last pair, which is looked at again.
// The pairs before position `from` must all be live (the pass starts there).
void drop_dead_pairs(const Mat<i32>& pr, i32& npairs, i32 from = 1) {
  i32 i = from;
  while (i <= npairs) {
    if (pr(1, i) >= 0) {
      ++i;
      continue;
    }
    pr(1, i) = pr(1, npairs);
    pr(2, i) = pr(2, npairs);
    --npairs;
  }
}

}  // namespace

void OVL_DEDUP_PAIRS_plain(i32* pairs, i32& npairs) {
  if (npairs < 1) return;
  const Mat<i32> pr(pairs, 2, npairs);
  // A later pair that runs back along a live pair, then one that repeats it.
  for (i32 pass = 1; pass <= 2; ++pass) {
    for (i32 i = 1; i <= npairs - 1; ++i) {
      if (pr(1, i) < 0) continue;
      const i32 a = pass == 1 ? pr(2, i) : pr(1, i);
      const i32 b = pass == 1 ? pr(1, i) : pr(2, i);
      for (i32 j = i + 1; j <= npairs; ++j) {
        if (pr(1, j) < 0) continue;
        if (pr(1, j) == a && pr(2, j) == b) {
          pr(1, j) = -pr(1, j);
          break;
        }
      }
    }
  }
  drop_dead_pairs(pr, npairs);
}

namespace {

// A bucket of pairs larger than this hands the deduplication to the key
// groups (a point held by many pairs would make the bucket scans long).
constexpr i64 kDedupBucketMax = 32;
// The bucketed deduplication gathers the buckets met more than once alone
// while their pairs are at most this fraction (1 / n) of the table; past
// it, a table of every bucket is cheaper than sorting them.
constexpr i64 kDedupGatherShare = 8;

// The two passes of OVL_DEDUP_PAIRS over one bucket: members x0 .. x1 - 1
// of a bucket, pair_of(x) their pairs in ascending order. A later pair
// that runs back along a live pair, then one that repeats it, as the plain
// passes find them: the first live one after the pair.
// first_kill falls to the least position killed.
template <class PairOf>
void dedup_bucket(const Mat<i32>& pr, i64 x0, i64 x1, PairOf pair_of, i32& first_kill) {
  for (i32 pass = 1; pass <= 2; ++pass) {
    for (i64 x = x0; x < x1 - 1; ++x) {
      const i32 i = pair_of(x);
      if (pr(1, i) < 0) continue;
      const i32 a = pass == 1 ? pr(2, i) : pr(1, i);
      const i32 b = pass == 1 ? pr(1, i) : pr(2, i);
      for (i64 n = x + 1; n < x1; ++n) {
        const i32 j = pair_of(n);
        if (pr(1, j) < 0) continue;
        if (pr(1, j) == a && pr(2, j) == b) {
          pr(1, j) = -pr(1, j);
          first_kill = j < first_kill ? j : first_kill;
          break;
        }
      }
    }
  }
}

// The dead pairs leave the table: none when no pair was dead on entry and
// none was killed, else from the first that can be dead.
void drop_dead_after(const Mat<i32>& pr, i32& npairs, bool dead_on_entry, i32 first_kill) {
  if (dead_on_entry) {
    drop_dead_pairs(pr, npairs);
  } else if (first_kill <= npairs) {
    drop_dead_pairs(pr, npairs, first_kill);
  }
}

// The buckets through a table of every bucket's start: a count pass, the
// starts, the members filed, then the buckets read in turn. Pays where many
// buckets hold several pairs (contours that share most of their edges).
bool dedup_counted(const Mat<i32>& pr, i32& npairs, i64 lo, i64 span, bool dead_on_entry) {
  auto key = [&](i32 j) { return std::min(pr(1, j), pr(2, j)); };
  Scratch<i32> starts(span + 2), members(npairs);
  if (!starts.ok() || !members.ok()) return false;
  i32* st = starts.data();
  i32* mem = members.data();
  for (i64 k = 0; k <= span + 1; ++k) st[k] = 0;
  for (i32 j = 1; j <= npairs; ++j) ++st[key(j) - lo + 2];
  for (i64 k = 2; k <= span + 1; ++k) {
    if (st[k] > kDedupBucketMax) return false;
    st[k] += st[k - 1];
  }
  // Bucket k lists mem[st[k] .. st[k + 1] - 1] in ascending order.
  for (i32 j = 1; j <= npairs; ++j) mem[st[key(j) - lo + 1]++] = j;
  // A bucket of one pair holds nothing to kill.
  i32 first_kill = npairs + 1;
  for (i64 k = 0; k < span; ++k) {
    if (st[k + 1] - st[k] >= 2)
      dedup_bucket(pr, st[k], st[k + 1], [&](i64 x) { return mem[x]; }, first_kill);
  }
  drop_dead_after(pr, npairs, dead_on_entry, first_kill);
  return true;
}

// The buckets met more than once gathered alone, where most buckets hold
// one pair and a table of every bucket would cost passes over all of them:
// gp[0 .. ns - 1] their pairs, each bucket's in ascending order, gk the
// bucket of each (key - lo). They are sorted by bucket (stable) and read
// in turn.
bool dedup_gathered(const Mat<i32>& pr, i32& npairs, i64 span, const i32* gp, const i32* gk,
                    i32 ns, bool dead_on_entry) {
  Scratch<i32> sorted(2 * static_cast<i64>(ns) + 1);
  if (!sorted.ok()) return false;
  const i32* order = detail::order_by_cell(
      ns, span, [&](i32 g) { return gk[g - 1]; }, sorted.data(), sorted.data() + ns);
  auto bucket_of = [&](i64 x) { return gk[order[x] - 1]; };
  auto pair_of = [&](i64 x) { return gp[order[x] - 1]; };
  // Every bucket checked before the first kill: a refusal changes nothing.
  for (i64 x0 = 0, x1 = 0; x0 < ns; x0 = x1) {
    x1 = x0 + 1;
    while (x1 < ns && bucket_of(x1) == bucket_of(x0)) ++x1;
    if (x1 - x0 > kDedupBucketMax) return false;
  }
  i32 first_kill = npairs + 1;
  for (i64 x0 = 0, x1 = 0; x0 < ns; x0 = x1) {
    x1 = x0 + 1;
    while (x1 < ns && bucket_of(x1) == bucket_of(x0)) ++x1;
    dedup_bucket(pr, x0, x1, pair_of, first_kill);
  }
  drop_dead_after(pr, npairs, dead_on_entry, first_kill);
  return true;
}

}  // namespace

// OVL_DEDUP_PAIRS with the pairs bucketed by the smaller of their two
// values (a pair and its copy or its reverse hold the same two values):
// point numbers lie within a few times the pairs' count of each other, and
// a bucket holds the pairs at a point, one or two along a chain. A pair's
// reverse and copy lie in its bucket and a kill changes only its own
// bucket, so the two passes run bucket by bucket (members ascending).
DedupBuckets OVL_DEDUP_PAIRS_bucketed(i32* pairs, i32& npairs, DedupBuckets how) {
  using u64 = std::uint64_t;
  if (npairs < 1) return DedupBuckets::kRefused;
  const Mat<i32> pr(pairs, 2, npairs);
  auto key = [&](i32 j) { return std::min(pr(1, j), pr(2, j)); };
  // The range of the keys, and whether a pair is dead on entry (its first
  // entry below 0: the sign of the OR of them all).
  // (Over the table's entries in 32 bits, which the compiler runs four
  // pairs at a time.)
  const i32* e = &pr(1, 1);
  i32 lo32 = std::min(e[0], e[1]), hi32 = lo32;
  i32 signs = e[0];
  for (i64 j = 1; j < npairs; ++j) {
    const i32 k = std::min(e[2 * j], e[2 * j + 1]);
    lo32 = k < lo32 ? k : lo32;
    hi32 = k > hi32 ? k : hi32;
    signs |= e[2 * j];
  }
  const i64 lo = lo32, hi = hi32;
  const bool dead_on_entry = signs < 0;
  const i64 span = hi - lo + 1;
  if (span > 4 * static_cast<i64>(npairs) + 1024 || span > 0x7fffffff) {
    return DedupBuckets::kRefused;
  }
  if (how != DedupBuckets::kCounted) {
    // One bit per value for the buckets met once, another for those met
    // again, and the first pair of each bucket met (read only where its bit
    // of once is set). The pairs of the buckets met again are gathered in
    // the same pass: the bucket's first pair when it is first met again,
    // then each later one. Past 1 / kDedupGatherShare of the table (when
    // choosing) the pass stops: the counted path is cheaper there.
    const i64 words = span / 64 + 1;
    const i64 limit =
        how == DedupBuckets::kGathered ? i64{npairs} : i64{npairs} / kDedupGatherShare;
    Scratch<u64> bits(2 * words);
    Scratch<i32> firsts(span), gathered(2 * (limit + 2));
    if (!bits.ok() || !firsts.ok() || !gathered.ok()) return DedupBuckets::kRefused;
    u64* once = bits.data();
    u64* again = once + words;
    i32* first = firsts.data();
    i32* gp = gathered.data();
    i32* gk = gp + limit + 2;
    for (i64 w = 0; w < 2 * words; ++w) once[w] = 0;
    i64 shared = 0;  // pairs whose bucket holds another pair
    for (i32 j = 1; j <= npairs && shared <= limit; ++j) {
      const u64 k = static_cast<u64>(key(j) - lo);
      const u64 bit = u64{1} << (k & 63u);
      if ((once[k >> 6] & bit) != 0) {
        if ((again[k >> 6] & bit) == 0) {
          again[k >> 6] |= bit;
          gp[shared] = first[k];
          gk[shared] = static_cast<i32>(k);
          ++shared;
        }
        gp[shared] = j;
        gk[shared] = static_cast<i32>(k);
        ++shared;
      } else {
        once[k >> 6] |= bit;
        first[k] = j;
      }
    }
    if (shared <= limit) {
      return dedup_gathered(pr, npairs, span, gp, gk, static_cast<i32>(shared), dead_on_entry)
                 ? DedupBuckets::kGathered
                 : DedupBuckets::kRefused;
    }
  }
  return dedup_counted(pr, npairs, lo, span, dead_on_entry) ? DedupBuckets::kCounted
                                                            : DedupBuckets::kRefused;
}

void OVL_DEDUP_PAIRS(i32* pairs, i32& npairs) {
  if (npairs >= kEdgeIndexMin &&
      OVL_DEDUP_PAIRS_bucketed(pairs, npairs, DedupBuckets::kChoose) != DedupBuckets::kRefused) {
    return;
  }
  KeyGroups groups;
  Scratch<i32> cursors;
  bool fast = false;
  if (npairs >= kEdgeIndexMin) {
    const Mat<i32> pr(pairs, 2, npairs);
    fast = groups.build(npairs, [&](i64 j) { return pair_key(pr(1, j), pr(2, j)); }) &&
           cursors.reserve(static_cast<i64>(groups.ngroups()) + 1);
  }
  if (!fast) {
    OVL_DEDUP_PAIRS_plain(pairs, npairs);
    return;
  }
  const Mat<i32> pr(pairs, 2, npairs);
  const Vec<i32> cursor = cursors.vec();
  // Pairs die only later in the table than the pair that kills them, and the
  // pairs ask in table order: each group's cursor moves forward only.
  for (i32 pass = 1; pass <= 2; ++pass) {
    for (i32 g = 1; g <= groups.ngroups(); ++g) cursor(g) = groups.first(g);
    for (i32 i = 1; i <= npairs - 1; ++i) {
      if (pr(1, i) < 0) continue;
      const i32 g =
          groups.find(pass == 1 ? pair_key(pr(2, i), pr(1, i)) : pair_key(pr(1, i), pr(2, i)));
      if (g == 0) continue;
      i32& c = cursor(g);
      while (c < groups.end(g) && (groups.member(c) <= i || pr(1, groups.member(c)) < 0)) ++c;
      if (c < groups.end(g)) {
        const i32 j = groups.member(c);
        pr(1, j) = -pr(1, j);
      }
    }
  }
  drop_dead_pairs(pr, npairs);
}

i32 CB_MARK_BACK_EDGES_plain(i32* list, i32 count) {
  if (count < 2) return 0;
  const Vec<i32> l(list, count);
  i32 marked = 0;
  // An entry INT32_MIN has no absolute value: an edge it ends pairs with
  // nothing.
  for (i32 i = 1; i <= count - 1; ++i) {
    if (l(i + 1) == INT32_MIN) continue;
    const i32 a = l(i), c = std::abs(l(i + 1));
    if (a <= 0 || c == 0 || c == a) continue;
    for (i32 j = i + 1; j <= count - 1; ++j) {
      if (l(j) == c && l(j + 1) != INT32_MIN && std::abs(l(j + 1)) == a) {
        l(i) = -a;
        l(j) = -c;
        ++marked;
        break;
      }
    }
  }
  return marked;
}

namespace {

// Stretches of at least this many counted entries whose magnitudes step by
// one are entered in the bit table as a range of values.
constexpr i32 kBackRangeMin = 8;
// Entries a stretch is extended by at once.
constexpr i32 kBackStretchBlock = 16;

// Whether every point the list counts (see back_edge_candidates) is counted
// once, entering each in `once` (zeroed, words enough for every magnitude);
// false at the first counted again. An entry followed by a point counts;
// so does a part's last entry unless it closes the part. Stretches of
// counted entries whose magnitudes step one up, or one down, hold each value
// of a range once (a ring's points in number order, either way round, its
// marks aside): the range is tested and set a word at a time. The stretch
// is extended a block at a time, its steps compared in vector registers
// with no branch between them.
bool counted_once(const Vec<i32>& l, i32 count, std::uint64_t* once) {
  using I32x4 = i32 __attribute__((vector_size(16)));
  auto put = [&](std::uint32_t u) {
    const std::uint64_t bit = std::uint64_t{1} << (u & 63u);
    std::uint64_t& word = once[u >> 6];
    if ((word & bit) != 0) return false;
    word |= bit;
    return true;
  };
  auto put_range = [&](std::uint32_t a, std::uint32_t b) {  // a <= b
    for (std::uint32_t w = a >> 6; w <= b >> 6; ++w) {
      const std::uint32_t b0 = w == (a >> 6) ? (a & 63u) : 0u;
      const std::uint32_t b1 = w == (b >> 6) ? (b & 63u) : 63u;
      const std::uint64_t mask = (~std::uint64_t{0} >> (63u - b1)) & (~std::uint64_t{0} << b0);
      if ((once[w] & mask) != 0) return false;
      once[w] |= mask;
    }
    return true;
  };
  // The magnitudes of four entries from position k on.
  auto mags = [&](i32 k) {
    I32x4 v;
    std::memcpy(&v, l.at(k), sizeof v);
    const I32x4 s = v >> 31;
    return (v ^ s) - s;
  };
  i32 first = 1;  // the first position of the part in hand
  for (i32 p = 1; p <= count;) {
    const i32 v = l(p);
    if (v == 0) {
      first = p + 1;
      ++p;
      continue;
    }
    if (p == count || l(p + 1) == 0) {
      // The part's last entry.
      if (!(p - first >= 3 && magnitude_of(v) == magnitude_of(l(first))) && !put(magnitude_of(v)))
        return false;
      ++p;
      continue;
    }
    // p counts; q: the last counted entry of the stretch from p.
    i32 q = p;
    i64 step = 0;
    if (p + 2 <= count && l(p + 2) != 0) {
      step = static_cast<i64>(magnitude_of(l(p + 1))) - magnitude_of(v);
      if (step == 1 || step == -1) {
        q = p + 1;
        // Entries q + 1 .. q + 16 step on and count: their steps all equal
        // (no 0 can then stand among them but a step down to 0 at the
        // block's end), the block's last entry a point and followed by one.
        const I32x4 st = {static_cast<i32>(step), static_cast<i32>(step), static_cast<i32>(step),
                          static_cast<i32>(step)};
        while (q + kBackStretchBlock + 1 <= count) {
          const I32x4 off = (mags(q + 1) - mags(q) != st) | (mags(q + 5) - mags(q + 4) != st) |
                            (mags(q + 9) - mags(q + 8) != st) | (mags(q + 13) - mags(q + 12) != st);
          if ((off[0] | off[1] | off[2] | off[3]) != 0 || l(q + kBackStretchBlock) == 0 ||
              l(q + kBackStretchBlock + 1) == 0)
            break;
          q += kBackStretchBlock;
        }
        while (q + 2 <= count && l(q + 1) != 0 && l(q + 2) != 0 &&
               static_cast<i64>(magnitude_of(l(q + 1))) - magnitude_of(l(q)) == step)
          ++q;
      }
    }
    if (q - p + 1 >= kBackRangeMin) {
      const std::uint32_t a = magnitude_of(l(p)), b = magnitude_of(l(q));
      if (!put_range(a < b ? a : b, a < b ? b : a)) return false;
    } else {
      for (i32 t = p; t <= q; ++t)
        if (!put(magnitude_of(l(t)))) return false;
    }
    p = q + 1;
  }
  return true;
}

// The edges of a list that can run back along another edge of it, in list
// order: an edge (a, c) and a later (c, a) hold a point at two places of
// the list (a at both outer ends, or c at both, or each point twice), so
// only an edge with a point held twice is picked. The last entry of a part
// that closes it (the part's first point again, with at least two points
// between) does not count as a second place. False when the point numbers
// are out of reach of a bit table or the tables cannot be had. Kept out of
// line: its sweep over every entry runs on every list, and inlined into the
// marking its table pointer went to the stack.
[[gnu::noinline]] bool back_edge_candidates(const Vec<i32>& l, i32 count, Scratch<i32>& picked,
                                            i32& m) {
  m = 0;
  // The bits of every magnitude ORed (the bit table's size), and whether an
  // entry is INT32_MIN (no magnitude: left to the plain scan); four entries
  // at a time in vector registers, with no branch between them.
  using I32x4 = i32 __attribute__((vector_size(16)));
  I32x4 ored4 = {0, 0, 0, 0}, min4 = {0, 0, 0, 0};
  i32 k0 = 1;
  for (; k0 <= count - 3; k0 += 4) {
    I32x4 v;
    std::memcpy(&v, l.at(k0), sizeof v);  // positions k0 .. k0 + 3
    ored4 |= v ^ (v >> 31);
    min4 |= v == INT32_MIN;
  }
  i32 ored = ored4[0] | ored4[1] | ored4[2] | ored4[3];
  bool no_magnitude = (min4[0] | min4[1] | min4[2] | min4[3]) != 0;
  for (i32 k = k0; k <= count; ++k) {
    ored |= l(k) ^ (l(k) >> 31);
    no_magnitude |= l(k) == INT32_MIN;
  }
  const i64 vmax = static_cast<i64>(ored) + 1;
  if (no_magnitude || vmax > kBitsPerEntry * static_cast<i64>(count) + kBitsExtra ||
      !picked.reserve(count)) {
    return false;
  }
  // (The picks are reserved first: they outlive the bit tables.)
  const i64 words = vmax / 64 + 1;
  Scratch<std::uint64_t> once_s;
  if (!once_s.reserve(words)) return false;
  std::uint64_t* once = once_s.data();
  for (i64 w = 0; w < words; ++w) once[w] = 0;
  // Most lists hold every point once (a crossing once in each contour).
  if (counted_once(l, count, once)) return true;
  // Else the points held twice (few, where the snapping has folded a spike)
  // are gathered in `twice` by a sweep entry by entry: each counted point's
  // bit set in `once`, and one found set already set in `twice`.
  Scratch<std::uint64_t> twice_s;
  if (!twice_s.reserve(words)) return false;
  std::uint64_t* twice = twice_s.data();
  for (i64 w = 0; w < words; ++w) once[w] = 0;
  for (i64 w = 0; w < words; ++w) twice[w] = 0;
  auto put = [&](i32 v) {
    const std::uint32_t u = magnitude_of(v);
    const std::uint64_t bit = std::uint64_t{1} << (u & 63u);
    std::uint64_t& word = once[u >> 6];
    twice[u >> 6] |= word & bit;
    word |= bit;
  };
  i32 first = 1;  // the first position of the part in hand
  for (i32 k = 1; k <= count; ++k) {
    const i32 v = l(k);
    if (v == 0) {
      first = k + 1;
      continue;
    }
    if ((k == count || l(k + 1) == 0) && k - first >= 3 &&
        magnitude_of(v) == magnitude_of(l(first)))
      continue;
    put(v);
  }
  auto held_twice = [&](i32 v) { return (twice[v >> 6] >> (v & 63)) & 1; };
  i32* out = picked.data();
  for (i32 i = 1; i <= count - 1; ++i) {
    const i32 a = std::abs(l(i)), c = std::abs(l(i + 1));
    if (a != 0 && c != 0 && (held_twice(a) || held_twice(c))) out[m++] = i;
  }
  return true;
}

}  // namespace

i32 CB_MARK_BACK_EDGES(i32* list, i32 count) {
  if (count < 2) return 0;
  const Vec<i32> l(list, count);
  if (count < kEdgeIndexMin) return CB_MARK_BACK_EDGES_plain(list, count);
  // Most lists hold every point once (a crossing once in each contour):
  // then no edge has its reverse in the list and nothing is grouped.
  Scratch<i32> picked;
  i32 m = 0;
  if (!back_edge_candidates(l, count, picked, m)) return CB_MARK_BACK_EDGES_plain(list, count);
  if (m == 0) return 0;
  const i32* at = picked.data();
  KeyGroups groups;
  Scratch<i32> cursors;
  if (!groups.build(m, [&](i64 k) { return edge_key(l, at[k - 1], true); }) ||
      !cursors.reserve(static_cast<i64>(groups.ngroups()) + 1)) {
    return CB_MARK_BACK_EDGES_plain(list, count);
  }
  const Vec<i32> cursor = cursors.vec();
  for (i32 g = 1; g <= groups.ngroups(); ++g) cursor(g) = groups.first(g);
  i32 marked = 0;
  // The picked edges ask in list order and an edge is marked only by itself
  // or by an earlier one: a group's members passed over (not later than the
  // asking edge, or marked) stay so, and its cursor moves forward only. An
  // edge not picked has no reverse in the list and is never a member.
  for (i32 k = 0; k < m; ++k) {
    const i32 i = at[k];
    const i32 a = l(i), c = std::abs(l(i + 1));
    if (a <= 0 || c == 0 || c == a) continue;
    const i32 g = groups.find(pair_key(c, a));
    if (g == 0) continue;
    i32& q = cursor(g);
    while (q < groups.end(g) &&
           (at[groups.member(q) - 1] <= i || l(at[groups.member(q) - 1]) < 0)) {
      ++q;
    }
    if (q < groups.end(g)) {
      const i32 j = at[groups.member(q) - 1];
      l(i) = -a;
      l(j) = -c;
      ++marked;
    }
  }
  return marked;
}

namespace {

// A copy run back is followed through this many points at most.
constexpr i32 kWholeCopySteps = 64;

// Whether q is an entry of the other contour's list, by a scan. Only the
// other contour's points (the snapping's insertions, the crossings both
// lists took) are taken from a copy run back: a list's own points close to
// one of its lines (a sliver narrower than the tolerance) stay its own.
bool in_other_plain(const i32* other, i32 countOther, i32 q) {
  for (i32 j = 0; j < countOther; ++j)
    if (other[j] == q) return true;
  return false;
}

// The line a -> b a copy run back lies along, relative to a (national-grid
// coordinates cancel): its direction, squared length and the band of
// squared distances within tol of it, times the squared length.
struct RunBackLine {
  i32 a, b;
  f64 ax, ay, dx, dy, len2, band;
  RunBackLine(const PointView<const f64>& p, i32 a_, i32 b_, f64 tol)
      : a(a_), b(b_), ax(p.x(a_)), ay(p.y(a_)) {
    dx = p.x(b) - ax;
    dy = p.y(b) - ay;
    len2 = dx * dx + dy * dy;
    band = tol * tol * len2;
  }
  bool usable() const { return len2 > 0.0 && std::isfinite(len2) && std::isfinite(band); }
};

// From position k of `at` (holding b; positions up to `end` readable), the
// run back to a: one or more points of the other contour (in_other)
// closer than tol to the line (the snapping's test), each strictly nearer
// to a along it than the one before; its end m, 0 when there is none.
template <class InOther>
i32 run_back_end(const PointView<const f64>& p, const Vec<i32>& at, i32 k, i32 end, i32 N,
                 const RunBackLine& line, const InOther& in_other) {
  f64 last = line.len2;  // where b lies along a -> b, times len2
  i32 steps = 0;
  for (i32 m = k + 1; m <= end && steps <= kWholeCopySteps; ++m) {
    const i32 q = at(m);
    if (q == line.a) return steps >= 1 ? m : 0;
    if (q < 1 || q > N || q == line.b || !in_other(q)) return 0;
    const f64 qx = p.x(q) - line.ax, qy = p.y(q) - line.ay;
    const f64 along = qx * line.dx + qy * line.dy;
    const f64 across = qx * line.dy - qy * line.dx;
    if (!(along > 0.0 && along < last && across * across < line.band)) return 0;
    last = along;
    ++steps;
  }
  return 0;
}

// The copy run back of edge (a, b) = (l(i), l(i + 1)): the first position k
// in k0..k1 holding b (i + 1 itself: the line's far end a tip) from which
// run_back_end finds a run back to a, at position m.
bool copy_run_back(const PointView<const f64>& p, const Vec<i32>& l, i32 count, i32 N, i32 i,
                   const i32* other, i32 countOther, f64 tol, i32 k0, i32 k1, i32& k_out,
                   i32& m_out) {
  const RunBackLine line(p, l(i), l(i + 1), tol);
  if (!line.usable()) return false;
  const auto in_other = [&](i32 q) { return in_other_plain(other, countOther, q); };
  for (i32 k = k0; k <= k1 && k <= count - 2; ++k) {
    if (l(k) != line.b) continue;
    const i32 m = run_back_end(p, l, k, count, N, line, in_other);
    if (m != 0) {
      k_out = k;
      m_out = m;
      return true;
    }
  }
  return false;
}

// CB_SPLIT_WHOLE_COPIES, the plain scan: every position tried for each edge,
// each split shifting the rest of the list.
i32 split_whole_copies(const f64* PT, i32 LD, i32 IX, i32 IY, i32 N, i32* list, i32& count,
                       i32 cap, const i32* other, i32 countOther, f64 tol) {
  if (!(tol > 0.0) || count < 4 || cap < count) return 0;
  const PointView<const f64> p(PT, LD, IX, IY);
  const Vec<i32> l(list, cap);
  i32 split = 0;
  for (i32 i = 1; i <= count - 1;) {
    const i32 a = l(i), b = l(i + 1);
    i32 k = 0, m = 0;
    if (a < 1 || b < 1 || a == b || a > N || b > N ||
        !copy_run_back(p, l, count, N, i, other, countOther, tol, 1, count, k, m) ||
        static_cast<i64>(count) + (m - k - 1) > cap) {
      ++i;
      continue;
    }
    const i32 len = m - k - 1;
    // The copy run back lies wholly before i or wholly after i + 1: its
    // points move with the gap opened after i only in the latter case.
    for (i32 s = count; s >= i + 1; --s) l(s + len) = l(s);
    const i32 shift = k > i ? len : 0;
    for (i32 t = 1; t <= len; ++t) l(i + t) = l(m - t + shift);
    count += len;
    ++split;
    i += len + 1;
  }
  return split;
}

// CB_SPLIT_WHOLE_COPIES through an index of the positions of each point:
// the copy run back of edge (a, b) starts at a position holding b, so only
// those are tried, in list order. The list is rebuilt from a copy of it in
// place of shifting it at each split: when the edge at i is in hand,
// positions 1..i are final (written into `list`, each point's positions
// there chained in order) and the rest is the copy's from b on, unchanged
// but for the offset of the points inserted so far. A run from a position
// before i ends at i at the latest (a is there), one from b or later stays
// in the copy. False, the list untouched, when the storage cannot be had.
bool split_whole_copies_indexed(const f64* PT, i32 LD, i32 IX, i32 IY, i32 N, i32* list,
                                i32& count, i32 cap, const i32* other, i32 countOther, f64 tol,
                                i32& split) {
  split = 0;
  if (!(tol > 0.0) || count < 4 || cap < count) return true;
  const i32 n = count;
  // The other list's entries, sorted: its points looked up by halving.
  Scratch<i32> sorted;
  const i32 nothers = std::max(countOther, 0);
  if (!sorted.reserve(std::max(nothers, 1))) return false;
  i32* const others = sorted.data();
  std::copy(other, other + nothers, others);
  std::sort(others, others + nothers);
  const auto in_other = [&](i32 q) { return std::binary_search(others, others + nothers, q); };
  Scratch<i32> copy;
  if (!copy.reserve(n)) return false;
  const Vec<i32> in = copy.vec(), out(list, cap);
  for (i32 k = 1; k <= n; ++k) in(k) = out(k);
  // Entries that are no point number (0, marked, INT32_MIN) share key 0.
  KeyGroups groups;
  if (!groups.build(n, [&](i64 k) { return static_cast<i64>(std::max(in(k), 0)); })) return false;
  const i32 ng = groups.ngroups();
  Scratch<i32> block;
  if (!block.reserve(3 * static_cast<i64>(ng) + cap)) return false;
  i32* const b0 = block.data();
  // Per group: its first and last final position (0: none yet) and the
  // first of its members in the copy not yet passed; per final position:
  // the next final position holding the same point.
  const Vec<i32> head(b0, ng), tail(b0 + ng, ng), cursor(b0 + 2 * static_cast<i64>(ng), ng);
  const Vec<i32> next(b0 + 3 * static_cast<i64>(ng), cap);
  for (i32 g = 1; g <= ng; ++g) {
    head(g) = 0;
    cursor(g) = groups.first(g);
  }
  i32 o = 0;  // final positions written
  auto put = [&](i32 v) {
    out(++o) = v;
    if (v < 1) return;
    const i32 g = groups.find(v);
    next(o) = 0;
    if (head(g) == 0) {
      head(g) = o;
    } else {
      next(tail(g)) = o;
    }
    tail(g) = o;
  };
  const PointView<const f64> p(PT, LD, IX, IY);
  put(in(1));
  for (i32 r = 2; r <= n; ++r) {
    // The edge (a, b) at i = o; the list holds o + n - r + 1 entries now.
    const i32 a = out(o), b = in(r);
    if (a >= 1 && b >= 1 && a != b && a <= N && b <= N) {
      const RunBackLine line(p, a, b, tol);
      if (line.usable()) {
        const i32 g = groups.find(b);
        i32 k = 0, m = 0;
        bool final_part = true;
        for (i32 t = head(g); t != 0 && m == 0; t = next(t)) {
          k = t;
          m = run_back_end(p, out, t, o, N, line, in_other);
        }
        if (m == 0) {
          final_part = false;
          i32& c = cursor(g);
          while (c < groups.end(g) && groups.member(c) < r) ++c;
          for (i32 j = c; j < groups.end(g) && m == 0; ++j) {
            k = groups.member(j);
            if (k > n - 2) break;
            m = run_back_end(p, in, k, n, N, line, in_other);
          }
        }
        const i32 len = m - k - 1;
        if (m != 0 && static_cast<i64>(o) + (n - r + 1) + len <= cap) {
          const Vec<i32>& from = final_part ? out : in;
          for (i32 t = 1; t <= len; ++t) put(from(m - t));
          ++split;
        }
      }
    }
    put(in(r));
  }
  count = o;
  return true;
}

}  // namespace

i32 CB_SPLIT_WHOLE_COPIES_plain(const f64* PT, i32 LD, i32 IX, i32 IY, i32 N, i32* list,
                                i32& count, i32 cap, const i32* other, i32 countOther, f64 tol) {
  return split_whole_copies(PT, LD, IX, IY, N, list, count, cap, other, countOther, tol);
}

i32 CB_SPLIT_WHOLE_COPIES(const f64* PT, i32 LD, i32 IX, i32 IY, i32 N, i32* list, i32& count,
                          i32 cap, const i32* other, i32 countOther, f64 tol) {
  if (count >= kEdgeIndexMin) {
    i32 split = 0;
    if (split_whole_copies_indexed(PT, LD, IX, IY, N, list, count, cap, other, countOther, tol,
                                   split))
      return split;
  }
  return split_whole_copies(PT, LD, IX, IY, N, list, count, cap, other, countOther, tol);
}

void CB_ASSEMBLE_RESULT(const i32* A, i32 countA, const i32* B, i32 countB, i32* R, i32& countR,
                        i32 capR, i32& status, i32* pairs, i32 pairCap, bool directed) {
  status = 0;
  i32 npairs = 0, flag = 0;
  OVL_SEGS_TO_PAIRS(A, countA, pairs, npairs, pairCap, flag);
  if (flag == 0) OVL_SEGS_TO_PAIRS(B, countB, pairs, npairs, pairCap, flag);
  if (flag != 0) {
    status = 2;
    return;
  }
  OVL_DEDUP_PAIRS(pairs, npairs);
  if (directed) {
    LST_CHAIN_PAIRS_DIRECTED(pairs, npairs, R, countR, capR, flag);
  } else {
    LST_CHAIN_PAIRS(pairs, npairs, R, countR, capR, flag);
  }
  if (flag != 0) status = 1;
}

void CB_TRIM_TRAILING_ZEROS(const i32* list, i32& count) {
  if (count < 1) {
    count = 0;
    return;
  }
  const Vec<const i32> l(list, count);
  while (count > 0 && l(count) == 0) --count;
}

void CB_MARK_DOUBLE_EDGES_plain(i32* list, i32 count, i32& n) {
  n = 0;
  if (count < 2) return;
  const Vec<i32> l(list, count);
  for (i32 i = 1; i <= count - 1; ++i) {
    const i32 a = l(i), c = std::abs(l(i + 1));
    if (a <= 0 || c == 0) continue;
    for (i32 j = i + 1; j <= count - 1; ++j) {
      const i32 p = std::abs(l(j)), q = std::abs(l(j + 1));
      if (p == 0 || q == 0) continue;
      if ((p == c && q == a) || (p == a && q == c)) {
        l(i) = -a;
        if (l(j) > 0) l(j) = -l(j);
        n += 2;
        break;
      }
    }
  }
}

void CB_MARK_DOUBLE_EDGES(i32* list, i32 count, i32& n) {
  n = 0;
  KeyGroups groups;
  Scratch<i32> nexts;
  if (count < kEdgeIndexMin ||
      !groups.build(count - 1, [&](i64 j) { return edge_key(Vec<i32>(list, count), j, false); }) ||
      !nexts.reserve(count)) {
    CB_MARK_DOUBLE_EDGES_plain(list, count, n);
    return;
  }
  // The later edges with the same two points are the later members of the
  // edge's own group: the next member is the first of them.
  const Vec<i32> next = nexts.vec();
  for (i32 g = 1; g <= groups.ngroups(); ++g) {
    for (i32 k = groups.first(g); k < groups.end(g); ++k)
      next(groups.member(k)) = k + 1 < groups.end(g) ? groups.member(k + 1) : 0;
  }
  const Vec<i32> l(list, count);
  for (i32 i = 1; i <= count - 1; ++i) {
    const i32 a = l(i);
    if (a <= 0 || l(i + 1) == 0) continue;
    const i32 j = next(i);
    if (j == 0) continue;
    l(i) = -a;
    if (l(j) > 0) l(j) = -l(j);
    n += 2;
  }
}

}  // namespace tarvik

namespace tarvik {

namespace {

// The sign of x × y = x1 y2 - x2 y1 for two differences of points: 1 or -1,
// or 0 where the rounding of the differences (each within a unit of its last
// place) and of the products could turn it, or a difference is not finite.
i32 sure_cross_sign(f64 x1, f64 y1, f64 x2, f64 y2) {
  const f64 c = x1 * y2 - x2 * y1;
  const f64 bound = 0x1p-48 * ((std::fabs(x1) + std::fabs(y1)) * (std::fabs(x2) + std::fabs(y2)));
  if (!(std::fabs(c) > bound)) return 0;
  return c > 0.0 ? 1 : -1;
}

// Where the edge from point u towards point t lies against a contour whose
// inside is right of its edges, at its visit of u between the edges w1 -> u
// and u -> w2: 1 inside, -1 outside, 0 undecided (along one of them, the
// signs not sure, or the contour turning back on itself at u).
i32 side_at_visit(const PointView<const f64>& p, i32 w1, i32 u, i32 w2, i32 t) {
  // Relative to u: the national-grid coordinates cancel exactly enough.
  const f64 ux = p.x(u), uy = p.y(u);
  const f64 ax = p.x(w1) - ux, ay = p.y(w1) - uy;
  const f64 bx = p.x(w2) - ux, by = p.y(w2) - uy;
  const f64 cx = p.x(t) - ux, cy = p.y(t) - uy;
  const i32 right_in = sure_cross_sign(ax, ay, cx, cy);    // 1: right of w1 -> u
  const i32 right_out = -sure_cross_sign(bx, by, cx, cy);  // 1: right of u -> w2
  const i32 turn = sure_cross_sign(ax, ay, bx, by);        // 1: a right turn at u
  if (turn > 0) {
    // The inside is the sector right of both edges.
    if (right_in > 0 && right_out > 0) return 1;
    if (right_in < 0 || right_out < 0) return -1;
    return 0;
  }
  if (turn < 0) {
    // The inside is the sector right of either edge.
    if (right_in > 0 || right_out > 0) return 1;
    if (right_in < 0 && right_out < 0) return -1;
    return 0;
  }
  // Straight on: both edges agree. Turning back: no side is sure.
  return right_in == right_out ? right_in : 0;
}

// The points w1 before and w2 after the visit at position k of list l (an
// entry that starts an edge): at a ring's first position, w1 is the one
// before its last entry, which repeats it. False where that ring is not
// closed.
bool visit_ends(const Vec<i32>& l, i32 count, i32 k, i32& w1, i32& w2) {
  w2 = std::abs(l(k + 1));
  if (k > 1 && l(k - 1) != 0) {
    w1 = std::abs(l(k - 1));
    return true;
  }
  i32 e = k + 1;
  while (e < count && l(e + 1) != 0) ++e;
  if (e - 1 <= k || std::abs(l(e)) != std::abs(l(k))) return false;
  w1 = std::abs(l(e - 1));
  return true;
}

// Whether position i of list l starts a kept edge.
inline bool starts_kept(const Vec<i32>& l, i32 count, i32 i) {
  return i >= 1 && i <= count - 1 && l(i) > 0 && l(i + 1) != 0;
}

// The side the inside of the contour of list l lies on: 1 right of its
// edges (its signed area clockwise: clockwise rings, holes anticlockwise),
// -1 left (the other way round), 0 undecided (no area, or not finite).
// Shoelace terms relative to the first point, so that national-grid
// coordinates cancel.
template <class T>
i32 inside_side(const PointView<const f64>& p, const Vec<T>& l, i32 count) {
  i32 o = 0;
  for (i32 i = 1; i <= count && o == 0; ++i) o = std::abs(l(i));
  if (o == 0) return 0;
  const f64 ox = p.x(o), oy = p.y(o);
  f64 s = 0.0;
  for (i32 i = 1; i <= count - 1; ++i) {
    const i32 a = std::abs(l(i)), b = std::abs(l(i + 1));
    if (a == 0 || b == 0) continue;
    s += (p.x(a) - ox) * (p.y(b) - oy) - (p.x(b) - ox) * (p.y(a) - oy);
  }
  if (!std::isfinite(s) || s == 0.0) return 0;
  return s < 0.0 ? 1 : -1;
}

// The side of edge (u, c) against the other contour y (1 inside, -1
// outside, 0 undecided), from the contour's visits ku of u and kc of c (0:
// none, or not the only one): every visit must decide, all alike, and one
// at least. side: where y's inside lies (inside_side).
i32 edge_side(const PointView<const f64>& p, const Vec<i32>& y, i32 county, i32 side, i32 ku,
              i32 kc, i32 u, i32 c) {
  i32 found = 0;
  const i32 visit[2] = {ku, kc}, from[2] = {u, c}, to[2] = {c, u};
  for (i32 e = 0; e < 2; ++e) {
    if (visit[e] == 0) continue;
    i32 w1 = 0, w2 = 0;
    if (!visit_ends(y, county, visit[e], w1, w2)) return 0;
    const i32 s = side * side_at_visit(p, w1, from[e], w2, to[e]);
    if (s == 0 || (found != 0 && s != found)) return 0;
    found = s;
  }
  return found;
}

// The pair table the assembly chains: the kept edges of A (pairsA of them),
// then of B, in list order, before their copies and reverses are taken
// out; vmax: the largest number in it. False where they do not fit (the
// assembly then fails in any case) or an entry is INT32_MIN.
bool kept_pairs(const Vec<i32>& a, i32 countA, const Vec<i32>& b, i32 countB, i32* pairs,
                i32 pairCap, i32& npairs, i32& pairsA, i32& vmax) {
  npairs = 0;
  pairsA = 0;
  vmax = 0;
  for (i32 x = 0; x < 2; ++x) {
    const i32* l = x == 0 ? &a(1) : &b(1);
    const i32 count = x == 0 ? countA : countB;
    // Entries l[0 .. count - 1]; pair k at pairs[2k], pairs[2k + 1].
    i32 n = npairs, top = vmax;
    // The edges at entries i .. i + 3 (the block's entries tested together,
    // in vector registers where the machine has them): a Boolean's lists hold long runs of
    // kept edges and of dropped ones. Where entries i .. i + 3 are all
    // marked or 0, none of the four edges is kept; where they are all
    // points (so are their ends) and entry i + 4 is one with an absolute
    // value, all four are, with room for them: the pairs and the largest
    // number are the ones the edge-by-edge step below gives. Else the next
    // four edges go edge by edge, as they would all.
    i32 i = 0;
#if defined(__SSE2__)
    // The largest number of the blocks' pairs, lane by lane.
    __m128i top4 = _mm_set1_epi32(top);
    const __m128i zero = _mm_setzero_si128();
    auto max4 = [](__m128i x, __m128i y) {
      const __m128i gt = _mm_cmpgt_epi32(x, y);
      return _mm_or_si128(_mm_and_si128(gt, x), _mm_andnot_si128(gt, y));
    };
#endif
    while (i + 1 < count) {
      i32 stop = count - 1;  // the edges edge by edge: i .. stop - 1
      if (i + 4 < count) {
#if defined(__SSE2__)
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(l + i));
        const int points = _mm_movemask_ps(_mm_castsi128_ps(_mm_cmpgt_epi32(v, zero)));
        if (points == 0) {
          i += 4;
          continue;
        }
        const i32 e4 = l[i + 4];
        if (points == 15 && e4 != 0 && e4 != INT32_MIN && n <= pairCap - 4) {
          // The ends: entries i + 1 .. i + 4, the last one's absolute value.
          const __m128i w = _mm_loadu_si128(reinterpret_cast<const __m128i*>(l + i + 1));
          const __m128i sign = _mm_srai_epi32(w, 31);
          const __m128i t = _mm_sub_epi32(_mm_xor_si128(w, sign), sign);
          i32* q = pairs + 2 * static_cast<i64>(n);
          _mm_storeu_si128(reinterpret_cast<__m128i*>(q), _mm_unpacklo_epi32(v, t));
          _mm_storeu_si128(reinterpret_cast<__m128i*>(q + 4), _mm_unpackhi_epi32(v, t));
          top4 = max4(top4, max4(v, t));
          n += 4;
          i += 4;
          continue;
        }
#else
        const i32 e0 = l[i], e1 = l[i + 1], e2 = l[i + 2], e3 = l[i + 3], e4 = l[i + 4];
        if (((e0 > 0) | (e1 > 0) | (e2 > 0) | (e3 > 0)) == 0) {
          i += 4;
          continue;
        }
        if (((e0 <= 0) | (e1 <= 0) | (e2 <= 0) | (e3 <= 0) | (e4 == 0) | (e4 == INT32_MIN)) == 0 &&
            n <= pairCap - 4) {
          const i32 t4 = e4 < 0 ? -e4 : e4;
          i32* q = pairs + 2 * static_cast<i64>(n);
          q[0] = e0;
          q[1] = e1;
          q[2] = e1;
          q[3] = e2;
          q[4] = e2;
          q[5] = e3;
          q[6] = e3;
          q[7] = t4;
          n += 4;
          top = std::max(top, std::max(std::max(e0, e1), std::max(std::max(e2, e3), t4)));
          i += 4;
          continue;
        }
#endif
        stop = i + 4;
      }
      for (; i < stop; ++i) {
        // (The magnitude modulo 2^32: INT32_MIN stays itself, below 0.)
        const i32 s = l[i], t = static_cast<i32>(magnitude_of(l[i + 1]));
        if (s <= 0 || t == 0) continue;
        // An entry INT32_MIN has no absolute value: such a list is left alone.
        if (n >= pairCap || t < 0) return false;
        pairs[2 * static_cast<i64>(n)] = s;
        pairs[2 * static_cast<i64>(n) + 1] = t;
        ++n;
        top = std::max(top, std::max(s, t));
      }
    }
#if defined(__SSE2__)
    i32 lanes[4];
    _mm_storeu_si128(reinterpret_cast<__m128i*>(lanes), top4);
    top = std::max(std::max(top, std::max(lanes[0], lanes[1])), std::max(lanes[2], lanes[3]));
#endif
    npairs = n;
    vmax = top;
    if (x == 0) pairsA = npairs;
  }
  return true;
}

// The walk both ways share: each kept edge of A, then of B, in list order,
// between two points held by an odd number of the deduplicated pairs, and
// kept once in both lists together (either way round), is marked where the
// side test puts it strictly on its list's dropping side (dropA for A's
// edges against B: 1 inside, -1 outside; B's edges go outside A, whether B
// was reversed or not); both ends then count even.
// odd(v), flip(v): the parity of point v; once(u, c): the edge is kept
// once; visit(y, v): the position of the only visit of point v in list y
// (0 or 1 for A or B), 0 where there is none or more than one. Returns the
// count of edges marked.
template <class Odd, class Flip, class Once, class Visit>
i32 drop_unbalanced_walk(const PointView<const f64>& p, const Vec<i32>& a, i32 countA,
                         const Vec<i32>& b, i32 countB, i32 dropA, Odd odd, Flip flip, Once once,
                         Visit visit) {
  // The contours' inside sides, taken at the first candidate (9: not yet).
  i32 inside[2] = {9, 9};
  i32 dropped = 0;
  for (i32 x = 0; x < 2; ++x) {
    const Vec<i32>& l = x == 0 ? a : b;
    const Vec<i32>& y = x == 0 ? b : a;
    const i32 count = x == 0 ? countA : countB;
    const i32 county = x == 0 ? countB : countA;
    const i32 drop_side = x == 0 ? dropA : -1;
    for (i32 i = 1; i <= count - 1; ++i) {
      if (!starts_kept(l, count, i)) continue;
      const i32 u = l(i), c = std::abs(l(i + 1));
      if (u == c || !odd(u) || !odd(c) || !once(u, c)) continue;
      if (inside[1 - x] == 9)
        inside[1 - x] = x == 0 ? inside_side(p, b, countB) : inside_side(p, a, countA);
      if (inside[1 - x] == 0) continue;
      const i32 s = edge_side(p, y, county, inside[1 - x], visit(1 - x, u), visit(1 - x, c), u, c);
      if (s != drop_side) continue;
      l(i) = -u;
      flip(u);
      flip(c);
      ++dropped;
    }
  }
  return dropped;
}

}  // namespace

void CB_DROP_UNBALANCED_EDGES_plain(const f64* PT, i32 LD, i32 IX, i32 IY, i32* A, i32 countA,
                                    i32* B, i32 countB, i32 dropA, i32* pairs, i32 pairCap,
                                    i32& ready, i32& readyA) {
  ready = -1;
  readyA = 0;
  if (countA < 2 || countB < 2) return;
  const Vec<i32> a(A, countA), b(B, countB);
  i32 npairs = 0, pairsA = 0, vmax = 0;
  if (!kept_pairs(a, countA, b, countB, pairs, pairCap, npairs, pairsA, vmax)) return;
  OVL_DEDUP_PAIRS_plain(pairs, npairs);
  ready = npairs;
  readyA = pairsA;
  const Mat<i32> pr(pairs, 2, pairCap);
  // Each point's parity among the live pairs, by scans. The pair of an edge
  // the walk drops (kept once, so paired once) dies with it.
  auto odd = [&](i32 v) {
    i32 n = 0;
    for (i32 k = 1; k <= npairs; ++k)
      if (pr(1, k) > 0) n += (pr(1, k) == v ? 1 : 0) + (pr(2, k) == v ? 1 : 0);
    return n % 2 != 0;
  };
  bool balanced = true;
  for (i32 k = 1; k <= npairs && balanced; ++k)
    if (odd(pr(1, k)) || odd(pr(2, k))) balanced = false;
  if (balanced) return;
  const PointView<const f64> p(PT, LD, IX, IY);
  i32 dropped_from = 0;
  auto flip = [&](i32 v) {
    // Called for u, then c: the pair is found at the first call.
    if (dropped_from == 0) {
      dropped_from = v;
      return;
    }
    for (i32 k = 1; k <= npairs; ++k) {
      const i32 s = pr(1, k), t = pr(2, k);
      if ((s == dropped_from && t == v) || (s == v && t == dropped_from)) {
        pr(1, k) = -s;
        break;
      }
    }
    dropped_from = 0;
  };
  auto once = [&](i32 u, i32 c) {
    i32 n = 0;
    for (i32 x = 0; x < 2; ++x) {
      const Vec<i32>& l = x == 0 ? a : b;
      const i32 count = x == 0 ? countA : countB;
      for (i32 i = 1; i <= count - 1; ++i) {
        if (!starts_kept(l, count, i)) continue;
        const i32 s = l(i), t = std::abs(l(i + 1));
        if ((s == u && t == c) || (s == c && t == u)) ++n;
      }
    }
    return n == 1;
  };
  auto visit = [&](i32 x, i32 v) {
    const Vec<i32>& l = x == 0 ? a : b;
    const i32 count = x == 0 ? countA : countB;
    i32 k = 0;
    for (i32 i = 1; i <= count - 1; ++i) {
      if (std::abs(l(i)) != v || l(i + 1) == 0) continue;
      if (k != 0) return 0;
      k = i;
    }
    return k;
  };
  if (drop_unbalanced_walk(p, a, countA, b, countB, dropA, odd, flip, once, visit) > 0) ready = -1;
}

void CB_DROP_UNBALANCED_EDGES(const f64* PT, i32 LD, i32 IX, i32 IY, i32 N, i32* A, i32 countA,
                              i32* B, i32 countB, i32 dropA, i32* pairs, i32 pairCap, i32& ready,
                              i32& readyA) {
  ready = -1;
  readyA = 0;
  if (countA < 2 || countB < 2) return;
  const i64 m = static_cast<i64>(countA) + countB;
  const Vec<i32> a(A, countA), b(B, countB);
  auto plain = [&] {
    CB_DROP_UNBALANCED_EDGES_plain(PT, LD, IX, IY, A, countA, B, countB, dropA, pairs, pairCap,
                                   ready, readyA);
  };
  if (m < kEdgeIndexMin) {
    plain();
    return;
  }
  i32 npairs = 0, pairsA = 0, vmax = 0;
  if (!kept_pairs(a, countA, b, countB, pairs, pairCap, npairs, pairsA, vmax)) return;
  OVL_DEDUP_PAIRS(pairs, npairs);
  // Each point's parity among the pairs' ends (odd: the chaining cannot
  // close there): a bit per point number up to N where the numbers allow,
  // else the ends grouped by point.
  PointBits bits;
  KeyGroups ends;
  Scratch<std::uint8_t> parities;
  const bool by_bits =
      vmax <= N && N <= kBitsPerEntry * static_cast<i64>(npairs) + kBitsExtra && bits.reserve(N);
  const Mat<i32> pr(pairs, 2, pairCap);
  if (by_bits) {
    bits.clear();
    // Every entry of the pairs flips its point's bit. The pairs of a run of
    // kept edges follow one another, each starting where the one before
    // ends: those two flips cancel, and only the ends that differ are
    // flipped (the same bits: the flips commute).
    if (npairs >= 1) {
      bits.flip(pairs[0]);
      i32 end = pairs[1];
      for (i64 j = 1; j < npairs; ++j) {
        const i32 s = pairs[2 * j];
        if (s != end) {
          bits.flip(end);
          bits.flip(s);
        }
        end = pairs[2 * j + 1];
      }
      bits.flip(end);
    }
  }
  bool balanced = true;
  if (by_bits) {
    balanced = !bits.any();
  } else {
    if (!ends.build(2 * static_cast<i64>(npairs),
                    [&](i64 j) { return i64{pr(j % 2 == 1 ? 1 : 2, (j + 1) / 2)}; }) ||
        !parities.reserve(static_cast<i64>(ends.ngroups()) + 1)) {
      plain();
      return;
    }
    for (i32 g = 1; g <= ends.ngroups(); ++g) {
      parities.data()[g] = static_cast<std::uint8_t>((ends.end(g) - ends.first(g)) % 2);
      if (parities.data()[g] != 0) balanced = false;
    }
  }
  std::uint8_t* parity = parities.data();
  ready = npairs;
  readyA = pairsA;
  if (balanced) return;
  // The positions of each point in the lists, for its visits and the edges
  // at it.
  auto entry = [&](i64 j) { return j <= countA ? a(j) : b(j - countA); };
  KeyGroups points;
  if (!points.build(m, [&](i64 j) { return i64{std::abs(entry(j))}; })) {
    plain();
    return;
  }
  const PointView<const f64> p(PT, LD, IX, IY);
  // A point of a kept edge not among the pairs' ends (its copies taken out
  // with it) counts even.
  auto odd = [&](i32 v) {
    if (by_bits) return v >= 1 && v <= N && bits.has(v);
    const i32 g = ends.find(v);
    return g != 0 && parity[g] != 0;
  };
  auto flip = [&](i32 v) {
    if (by_bits) {
      if (v >= 1 && v <= N) bits.flip(v);
      return;
    }
    const i32 g = ends.find(v);
    if (g != 0) parity[g] ^= 1;
  };
  // Position j of A then B: its list, count and position there.
  auto locate = [&](i32 j, bool& in_a, i32& i) {
    in_a = j <= countA;
    i = in_a ? j : j - countA;
  };
  // The kept edges joining u and c, either way round, from u's positions.
  auto once = [&](i32 u, i32 c) {
    const i32 g = points.find(u);
    i32 n = 0;
    for (i32 k = points.first(g); k < points.end(g); ++k) {
      bool in_a = false;
      i32 i = 0;
      locate(points.member(k), in_a, i);
      const Vec<i32>& l = in_a ? a : b;
      const i32 count = in_a ? countA : countB;
      if (starts_kept(l, count, i) && l(i) == u && std::abs(l(i + 1)) == c) ++n;
      if (starts_kept(l, count, i - 1) && l(i - 1) == c && std::abs(l(i)) == u) ++n;
    }
    return n == 1;
  };
  auto visit = [&](i32 x, i32 v) {
    const i32 g = points.find(v);
    if (g == 0) return 0;
    i32 k = 0;
    for (i32 n = points.first(g); n < points.end(g); ++n) {
      bool in_a = false;
      i32 i = 0;
      locate(points.member(n), in_a, i);
      if ((x == 0) != in_a) continue;
      const Vec<i32>& l = in_a ? a : b;
      const i32 count = in_a ? countA : countB;
      if (i > count - 1 || l(i + 1) == 0) continue;
      if (k != 0) return 0;
      k = i;
    }
    return k;
  };
  if (drop_unbalanced_walk(p, a, countA, b, countB, dropA, odd, flip, once, visit) > 0) ready = -1;
}

namespace {

// The point number of an entry, 0 for an entry without one (0, INT32_MIN).
inline i32 point_of(i32 v) { return v == INT32_MIN ? 0 : std::abs(v); }

// inside_side of a list that may name points outside the table: 0 where an
// entry exceeds N or is INT32_MIN.
i32 inside_side_within(const PointView<const f64>& p, const Vec<const i32>& l, i32 count, i32 N) {
  for (i32 i = 1; i <= count; ++i)
    if (l(i) == INT32_MIN || std::abs(l(i)) > N) return 0;
  return inside_side(p, l, count);
}

// The edges of a list by their points: by scans, or (after group()) through
// its edges grouped by their two points and its positions by point. Both
// meet the edges in list order.
class ListEdges {
 public:
  ListEdges(const Vec<const i32>& x, i32 count) : x_(x), count_(count) {}
  // False where the tables cannot be had (the scans answer then).
  bool group() {
    auto key_at = [&](i64 i) {
      const i32 a = point_of(x_(i)), c = point_of(x_(i + 1));
      if (a == 0 || c == 0) return pair_key(0, 0);
      return a <= c ? pair_key(a, c) : pair_key(c, a);
    };
    grouped_ = edges_.build(count_ - 1, key_at) &&
               points_.build(count_, [&](i64 k) { return i64{point_of(x_(k))}; });
    return grouped_;
  }
  // The edges u -> v (nuv of them, the last at iu) and v -> u (nvu, iv);
  // u and v not 0.
  void between(i32 u, i32 v, i32& nuv, i32& iu, i32& nvu, i32& iv) const {
    nuv = nvu = 0;
    auto look = [&](i32 i) {
      const i32 a = point_of(x_(i)), c = point_of(x_(i + 1));
      if (a == u && c == v) {
        ++nuv;
        iu = i;
      } else if (a == v && c == u) {
        ++nvu;
        iv = i;
      }
    };
    if (!grouped_) {
      for (i32 i = 1; i <= count_ - 1; ++i) look(i);
      return;
    }
    const i32 g = edges_.find(u <= v ? pair_key(u, v) : pair_key(v, u));
    if (g == 0) return;
    for (i32 k = edges_.first(g); k < edges_.end(g); ++k) look(edges_.member(k));
  }
  // visit(w, out, i) for each edge at point e but those starting at iu and
  // iv: w its far point, out whether it leaves e, i where it starts.
  template <class Visit>
  void edges_at(i32 e, i32 iu, i32 iv, Visit visit) const {
    if (!grouped_) {
      for (i32 i = 1; i <= count_ - 1; ++i) {
        const i32 a = point_of(x_(i)), c = point_of(x_(i + 1));
        if (a == 0 || c == 0 || i == iu || i == iv) continue;
        if (a == e) visit(c, true, i);
        if (c == e) visit(a, false, i);
      }
      return;
    }
    const i32 g = points_.find(e);
    if (g == 0) return;
    for (i32 k = points_.first(g); k < points_.end(g); ++k) {
      const i32 i = points_.member(k);
      if (i <= count_ - 1 && i != iu && i != iv) {
        const i32 c = point_of(x_(i + 1));
        if (c != 0) visit(c, true, i);
      }
      if (i >= 2 && i - 1 != iu && i - 1 != iv) {
        const i32 a = point_of(x_(i - 1));
        if (a != 0) visit(a, false, i - 1);
      }
    }
  }
  i32 count() const { return count_; }

 private:
  const Vec<const i32>& x_;
  i32 count_;
  bool grouped_ = false;
  KeyGroups edges_, points_;
};

// A path run there and back is followed this many points at most from each
// end (a bound on the work per edge; an end not reached stays undecided).
constexpr i32 kPathSteps = 64;

// Where list x lies beside its edges u -> v (at position iu) and v -> u (at
// iv): 1 on both sides, -1 on neither, 0 undecided. Read at each end e
// towards the other end from x's other edges there: exactly one in and one
// out decide (the side test at a visit, x's inside on side `side`); where
// those two run to one point and back (the list goes on there and back
// along a straight or bent path, the same region beside it all along), the
// reading moves on to that point. Every end that decides must agree, and
// one must.
i32 pair_side(const PointView<const f64>& p, i32 N, i32 side, const ListEdges& x, i32 u, i32 v,
              i32 iu, i32 iv) {
  i32 found = 0;
  for (const auto& [e0, t0] : {std::pair{u, v}, std::pair{v, u}}) {
    i32 e = e0, t = t0, xa = iu, xb = iv;
    for (i32 step = 0; step < x.count() && step < kPathSteps; ++step) {
      i32 nin = 0, nout = 0, w1 = 0, w2 = 0, at_in = 0, at_out = 0;
      x.edges_at(e, xa, xb, [&](i32 w, bool out, i32 i) {
        if (out) {
          ++nout;
          w2 = w;
          at_out = i;
        } else {
          ++nin;
          w1 = w;
          at_in = i;
        }
      });
      if (nin != 1 || nout != 1 || w1 > N || w2 > N) break;
      if (w1 == w2) {
        if (w1 == e) break;
        t = e;
        e = w1;
        xa = at_in;
        xb = at_out;
        continue;
      }
      const i32 s = side * side_at_visit(p, w1, e, w2, t);
      if (s != 0 && found != 0 && s != found) return 0;
      if (s != 0) found = s;
      break;
    }
  }
  return found;
}

// The side of list x is taken at the first candidate (9: not yet).
struct LazySide {
  i32 get(const PointView<const f64>& p, const Vec<const i32>& x, i32 count, i32 N) {
    if (side == 9) side = inside_side_within(p, x, count, N);
    return side;
  }
  i32 side = 9;
};

// Where list x runs u -> v and v -> u once each with both copies marked
// (a pair cut there and back): where x lies beside them as pair_side reads
// it (1 both sides, -1 neither); 0 otherwise or undecided.
i32 side_along_cut_pair(const PointView<const f64>& p, i32 N, const Vec<const i32>& x,
                        i32 countX, const ListEdges& xe, LazySide& side, i32 u, i32 v) {
  i32 nuv = 0, iu = 0, nvu = 0, iv = 0;
  xe.between(u, v, nuv, iu, nvu, iv);
  if (nuv != 1 || nvu != 1 || x(iu) >= 0 || x(iv) >= 0) return 0;
  const i32 s = side.get(p, x, countX, N);
  return s == 0 ? 0 : pair_side(p, N, s, xe, u, v, iu, iv);
}

i32 drop_copies(const f64* PT, i32 LD, i32 IX, i32 IY, i32 N, const i32* X, i32 countX, i32* Y,
                i32 countY, bool grouped) {
  if (countX < 2 || countY < 2) return 0;
  const Vec<const i32> x(X, countX);
  const Vec<i32> y(Y, countY);
  ListEdges xe(x, countX);
  if (grouped && !xe.group()) return -1;
  const PointView<const f64> p(PT, LD, IX, IY);
  LazySide side;
  i32 dropped = 0;
  for (i32 j = 1; j <= countY - 1; ++j) {
    if (!starts_kept(y, countY, j)) continue;
    const i32 u = y(j), v = point_of(y(j + 1));
    if (v == 0 || u == v || u > N || v > N) continue;
    if (side_along_cut_pair(p, N, x, countX, xe, side, u, v) != -1) continue;
    y(j) = -u;
    ++dropped;
  }
  return dropped;
}

i32 keep_slit_copies(const f64* PT, i32 LD, i32 IX, i32 IY, i32 N, const i32* A, i32 countA,
                     i32* B, i32 countB, bool grouped) {
  if (countA < 2 || countB < 2) return 0;
  const Vec<const i32> a(A, countA), cb(B, countB);
  const Vec<i32> b(B, countB);
  ListEdges ae(a, countA), be(cb, countB);
  if (grouped && (!ae.group() || !be.group())) return -1;
  const PointView<const f64> p(PT, LD, IX, IY);
  LazySide side_a, side_b;
  i32 changed = 0;
  // B's marked copies along A's slits, kept again.
  for (i32 j = 1; j <= countB - 1; ++j) {
    if (b(j) >= 0 || b(j) == INT32_MIN) continue;
    const i32 u = -b(j), v = point_of(b(j + 1));
    if (v == 0 || u == v || u > N || v > N) continue;
    if (side_along_cut_pair(p, N, a, countA, ae, side_a, u, v) != 1) continue;
    b(j) = u;
    ++changed;
  }
  // B's kept copies along its own slits whose other copy went with A's.
  for (i32 j = 1; j <= countB - 1; ++j) {
    if (!starts_kept(b, countB, j)) continue;
    const i32 u = b(j), v = point_of(b(j + 1));
    if (v == 0 || u == v || u > N || v > N) continue;
    i32 nuv = 0, iu = 0, nvu = 0, iv = 0;
    be.between(u, v, nuv, iu, nvu, iv);
    if (nuv != 1 || nvu != 1 || b(iv) >= 0) continue;
    i32 auv = 0, avu = 0, ai = 0;
    ae.between(u, v, auv, ai, avu, ai);
    if (auv + avu == 0) continue;
    const i32 s = side_b.get(p, cb, countB, N);
    if (s == 0 || pair_side(p, N, s, be, u, v, iu, iv) != 1) continue;
    b(j) = -u;
    ++changed;
  }
  return changed;
}

}  // namespace

i32 CB_DROP_COPIES_ALONG_BACK_EDGES_plain(const f64* PT, i32 LD, i32 IX, i32 IY, i32 N,
                                          const i32* X, i32 countX, i32* Y, i32 countY) {
  return drop_copies(PT, LD, IX, IY, N, X, countX, Y, countY, false);
}

i32 CB_DROP_COPIES_ALONG_BACK_EDGES(const f64* PT, i32 LD, i32 IX, i32 IY, i32 N, const i32* X,
                                    i32 countX, i32* Y, i32 countY) {
  if (static_cast<i64>(countX) + countY >= kEdgeIndexMin) {
    const i32 n = drop_copies(PT, LD, IX, IY, N, X, countX, Y, countY, true);
    if (n >= 0) return n;
  }
  return drop_copies(PT, LD, IX, IY, N, X, countX, Y, countY, false);
}

i32 CB_KEEP_SLIT_COPIES_plain(const f64* PT, i32 LD, i32 IX, i32 IY, i32 N, const i32* A,
                              i32 countA, i32* B, i32 countB) {
  return keep_slit_copies(PT, LD, IX, IY, N, A, countA, B, countB, false);
}

i32 CB_KEEP_SLIT_COPIES(const f64* PT, i32 LD, i32 IX, i32 IY, i32 N, const i32* A, i32 countA,
                        i32* B, i32 countB) {
  if (static_cast<i64>(countA) + countB >= kEdgeIndexMin) {
    const i32 n = keep_slit_copies(PT, LD, IX, IY, N, A, countA, B, countB, true);
    if (n >= 0) return n;
  }
  return keep_slit_copies(PT, LD, IX, IY, N, A, countA, B, countB, false);
}

}  // namespace tarvik
