// Removing unwanted edges from index lists: edges that repeat, edges shared
// by two rings in opposite directions, marked edges, and back-and-forth
// spikes. An edge is a pair of consecutive non-zero entries of a part;
// cutting it puts a 0 between its entries. Edges compare by the absolute
// values of their entries; a negative entry marks the edge that starts there.
#include "planar/lists/cleanup.hpp"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "base/scratch.hpp"
#include "planar/planar.hpp"

namespace tarvik {

namespace {

// Entries the cut of marked edges passes over at once where they are all
// kept or all marked.
constexpr i32 kCutBlock = 8;
// Rounds of spike removal allowed per entry of a part: a round deletes at
// least one entry, or flips the signs of entries that were already marked
// and deletes them in the next round.
constexpr i32 kSpikeRoundsPerEntry = 2;

bool same_edge(i32 a1, i32 b1, i32 a2, i32 b2) {
  a1 = std::abs(a1);
  b1 = std::abs(b1);
  a2 = std::abs(a2);
  b2 = std::abs(b2);
  return (a1 == a2 && b1 == b2) || (a1 == b2 && b1 == a2);
}

// Puts a 0 behind every negative entry but the last entry of the list and
// makes those entries positive, then drops the points left alone. Checks
// first that the separators fit: flag 1, with the list as it is, otherwise.
void cut_marked(i32* list, i32& count, i32 capacity, i32& flag) {
  const Vec<i32> v(list, capacity > count ? capacity : count);
  // The cut also splits at marks that were in the list before, so the room
  // needed is the number of negative entries, not only of the new marks.
  i32 need = 0;
  for (i32 k = 1; k <= count - 1; ++k) {
    if (v(k) < 0) ++need;
  }
  if (static_cast<i64>(capacity) < static_cast<i64>(count) + need) {
    flag = 1;
    return;
  }
  flag = 0;
  // One pass from the back: every entry moves up by the separators that go
  // in before it.
  i32 w = count + need;
  v(w) = v(count);
  for (i32 k = count - 1; k >= 1; --k) {
    if (v(k) < 0) {
      v(w - 1) = 0;
      v(w - 2) = -v(k);
      w -= 2;
    } else {
      v(w - 1) = v(k);
      w -= 1;
    }
  }
  count += need;
  LST_DROP_SINGLE_PARTS(list, count);
}

// Which edge pairs the cut takes out.
enum class EdgePairs {
  kRepeated,  // every later copy of an edge, in either direction
  kShared,    // an edge and a later one back over it, both
};

// Compares every edge with every later one, marks the edges that go (their
// first entry made negative), and cuts them out when there are any.
void cut_edge_pairs(EdgePairs which, i32* list, i32& count, i32 capacity, i32& flag) {
  flag = 0;
  if (count < 2) return;
  const Vec<i32> v(list, count);
  i32 marks = 0;
  for (i32 p = 1; p <= count - 2; ++p) {
    if (v(p) == 0 || v(p + 1) == 0) continue;
    for (i32 q = p + 1; q <= count - 1; ++q) {
      if (v(q) == 0 || v(q + 1) == 0) continue;
      if (which == EdgePairs::kRepeated) {
        if (v(q) > 0 && same_edge(v(p), v(p + 1), v(q), v(q + 1))) {
          v(q) = -v(q);
          ++marks;
        }
      } else if (std::abs(v(q + 1)) == std::abs(v(p)) && std::abs(v(q)) == std::abs(v(p + 1))) {
        // Only the reverse edge: the common side of two adjacent rings.
        if (v(q) > 0) {
          v(q) = -v(q);
          ++marks;
        }
        if (v(p) > 0) {
          v(p) = -v(p);
          ++marks;
        }
      }
    }
  }
  if (marks == 0) return;
  cut_marked(list, count, capacity, flag);
}

// The end of the marked-edge cut: trailing and leading zeros go, a list of
// fewer than two entries becomes empty, and doubled zeros become one.
void drop_outer_and_doubled_zeros(i32* list, i32& count) {
  const Vec<i32> v(list, count);
  while (count > 0 && v(count) == 0) --count;
  if (count < 2) {
    count = 0;
    return;
  }
  i32 lead = 0;
  while (lead < count && v(lead + 1) == 0) ++lead;
  if (lead > 0) {
    for (i32 k = lead + 1; k <= count; ++k) v(k - lead) = v(k);
    count -= lead;
  }
  if (count < 2) {
    count = 0;
    return;
  }
  i32 w = 1;
  for (i32 k = 2; k <= count; ++k) {
    if (v(k) == 0 && v(w) == 0) continue;
    v(++w) = v(k);
  }
  count = w;
}

// drop_outer_and_doubled_zeros a stretch at a time: after a cut the list is
// long runs of kept entries between long runs of zeros (the edges cut out),
// so the next zero and the next entry are looked for by a search of the
// list (std::find, unrolled) and each kept run moved down whole, where the
// entry-by-entry copy tests each entry against the one written before. The
// same list comes out: every run of zeros becomes one 0, the zeros at the
// ends go, and fewer than two entries left make the list empty (the ends
// are nonzero then, so two or more entries keep two or more). The entries
// behind the new end are left as the entry-by-entry way leaves them too:
// the list's entries moved down by the leading zeros, then those written
// over.
void drop_outer_and_doubled_zeros_by_runs(i32* list, i32& count) {
  if (count < 1) {
    count = 0;
    return;
  }
  const Vec<i32> v(list, count);
  i32* const begin = v.at(1);
  i32* const end = v.at(count + 1);
  auto nonzero = [](i32 x) { return x != 0; };
  // The last entry not 0, and the zeros before the first.
  const i32 last = static_cast<i32>(
      std::find_if(std::make_reverse_iterator(end), std::make_reverse_iterator(begin), nonzero)
          .base() -
      begin);
  if (last < 2) {
    count = 0;
    return;
  }
  const i32 lead = static_cast<i32>(std::find_if(begin, end, nonzero) - begin);
  i32 w = 0;  // the entries written, v(1..w)
  for (i32 k = lead + 1;;) {
    // A kept run k..e - 1 (k is not 0, and the last entry is not 0).
    const i32 e = static_cast<i32>(std::find(v.at(k), v.at(last + 1), 0) - begin) + 1;
    const i32 len = e - k;
    // w < k: the run moves down (or stays where it is).
    if (w + 1 != k) std::memmove(v.at(w + 1), v.at(k), sizeof(i32) * static_cast<size_t>(len));
    w += len;
    if (e > last) break;
    // The zeros from e on become one.
    k = static_cast<i32>(std::find_if(v.at(e), v.at(last + 1), nonzero) - begin) + 1;
    v(++w) = 0;
  }
  // Behind the result, up to last - lead, the entries as the leading zeros'
  // shift left them: those from w + 1 + lead on, not yet written.
  const i32 tail = last - lead - w;
  if (lead > 0 && tail > 0)
    std::memmove(v.at(w + 1), v.at(w + 1 + lead), sizeof(i32) * static_cast<size_t>(tail));
  count = w < 2 ? 0 : w;
}

}  // namespace

void LST_CUT_REPEATED_EDGES(i32* list, i32& count, i32 capacity, i32& flag) {
  cut_edge_pairs(EdgePairs::kRepeated, list, count, capacity, flag);
}

void LST_CUT_SHARED_EDGES(i32* list, i32& count, i32 capacity, i32& flag) {
  cut_edge_pairs(EdgePairs::kShared, list, count, capacity, flag);
}

void LST_CUT_MARKED_EDGES_plain(i32* list, i32& count, i32 capacity, i32& flag) {
  flag = 0;
  if (count < 2) {
    count = 0;
    return;
  }
  const Vec<i32> v(list, capacity > count ? capacity : count);
  // The last edge is marked: its end point goes.
  if (v(count - 1) < 0) v(count) = 0;
  i32 p = count - 1;
  while (p >= 1) {
    const i32 x = v(p);
    if (x == 0) {
      // A point left alone before a separator goes too.
      if (p > 3 && v(p - 2) <= 0) v(p - 1) = 0;
      p -= 1;
    } else if (x < 0 && p == 1) {
      v(1) = 0;
      p -= 1;
    } else if (x < 0 && v(p - 1) <= 0) {
      v(p) = 0;
      p -= 1;
    } else if (x < 0) {
      // The edge before stays: this entry ends a kept run.
      if (count >= capacity) {
        flag = 1;
        return;
      }
      LST_INSERT_ROW(list, 1, count, p + 1);
      v(p + 1) = 0;
      v(p) = -x;
      p -= 2;
    } else if (p > 1 && v(p - 1) < 0) {
      // A kept run starts here, after a marked edge.
      if (count >= capacity) {
        flag = 1;
        return;
      }
      LST_INSERT_ROW(list, 1, count, p);
      v(p) = 0;
      p -= 1;
    } else {
      p -= 1;
    }
  }
  drop_outer_and_doubled_zeros(list, count);
}

void LST_CUT_MARKED_EDGES(i32* list, i32& count, i32 capacity, i32& flag) {
  flag = 0;
  if (count < 2) {
    count = 0;
    return;
  }
  // The backward scan inserts its separators at and behind the position it
  // stands on and never looks behind it again, so it can run on the list as
  // it is, noting where the separators go; they are put in at the end in one
  // pass from the back instead of one shift of the tail each.
  const i32 count0 = count;
  // The separators in the order the scan finds them, from the back: each as
  // the entry it goes behind (one before entry p goes behind p - 1). Each
  // entry the scan stands on adds at most one, so they never outnumber the
  // entries; two may go behind one entry (the doubled 0 is dropped below).
  Scratch<i32> marks(count0 + 1);
  if (!marks.ok()) {
    LST_CUT_MARKED_EDGES_plain(list, count, capacity, flag);
    return;
  }
  i32* sep = marks.data();
  const Vec<i32> v(list, capacity > count ? capacity : count);
  i32 added = 0;
  if (v(count0 - 1) < 0) v(count0) = 0;
  i32 p = count0 - 1;
  // Entries stepped over one by one since the last block of one sign.
  i32 single = kCutBlock;
  while (p >= 1) {
    // A Boolean leaves long runs of kept entries and of marked ones: where
    // the block of entries p - 7..p are all kept (positive) and the entry
    // before them is not marked, each of them is passed over as the step
    // below passes it; where they are all marked and the entry before them
    // is not kept, each of them becomes 0 as below. The step at an entry
    // reads only it and the entry before, which nothing has written yet.
    // After a mixed block, the next blocks' worth of entries go one by one.
    if (single >= kCutBlock) {
      while (p > kCutBlock) {
        const i32* b = v.at(p - kCutBlock + 1);  // entries p - 7..p
#if defined(__SSE2__)
        // A bit per entry above 0, and one per entry below 0 (the two
        // halves' bits together: all eight when both halves have all four).
        static_assert(kCutBlock == 8, "two vectors of four entries");
        const __m128i zero = _mm_setzero_si128();
        const __m128i h0 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b));
        const __m128i h1 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + 4));
        const int above = _mm_movemask_ps(_mm_castsi128_ps(_mm_cmpgt_epi32(h0, zero))) &
                          _mm_movemask_ps(_mm_castsi128_ps(_mm_cmpgt_epi32(h1, zero)));
        const int below = _mm_movemask_ps(_mm_castsi128_ps(_mm_cmplt_epi32(h0, zero))) &
                          _mm_movemask_ps(_mm_castsi128_ps(_mm_cmplt_epi32(h1, zero)));
        const bool all_kept = above == 15, all_marked = below == 15;
#else
        i32 lo = b[0], hi = b[0];
        for (i32 k = 1; k < kCutBlock; ++k) {
          lo = b[k] < lo ? b[k] : lo;
          hi = b[k] > hi ? b[k] : hi;
        }
        const bool all_kept = lo > 0, all_marked = hi < 0;
#endif
        const i32 before = v(p - kCutBlock);
        if (all_kept && before >= 0) {
          p -= kCutBlock;
        } else if (all_marked && before <= 0) {
          for (i32 k = 0; k < kCutBlock; ++k) v(p - k) = 0;
          p -= kCutBlock;
        } else {
          break;
        }
      }
      single = 0;
      if (p < 1) break;
    }
    ++single;
    const i32 x = v(p);
    if (x == 0) {
      if (p > 3 && v(p - 2) <= 0) v(p - 1) = 0;
      p -= 1;
    } else if (x < 0 && p == 1) {
      v(1) = 0;
      p -= 1;
    } else if (x < 0 && v(p - 1) <= 0) {
      v(p) = 0;
      p -= 1;
    } else if (x < 0) {
      if (count0 + added >= capacity) {
        flag = 1;
        break;
      }
      sep[added++] = p;
      v(p) = -x;
      p -= 2;
    } else if (p > 1 && v(p - 1) < 0) {
      if (count0 + added >= capacity) {
        flag = 1;
        break;
      }
      sep[added++] = p - 1;
      p -= 1;
    } else {
      p -= 1;
    }
  }
  // Spread the entries out from the back, the separators in between: the
  // stretch behind each separator moves up by the separators still to come
  // before it.
  i32 w = count0 + added;  // the last position not yet written
  i32 q = count0;          // the last entry not yet moved
  for (i32 k = 0; k < added; ++k) {
    const i32 after = sep[k];
    const i32 len = q - after;
    if (len > 0) std::memmove(&v(w - len + 1), &v(after + 1), sizeof(i32) * len);
    w -= len;
    v(w--) = 0;
    q = after;
  }
  count = count0 + added;
  if (flag != 0) return;
  drop_outer_and_doubled_zeros_by_runs(list, count);
}

void LST_FIND_SPIKE(i32* list, i32 first, i32 last, i32& flag) {
  flag = 0;
  // A part of one entry has no neighbours to compare.
  if (last - first < 1 || first < 1) return;
  const Vec<i32> v(list, last);
  // The part read as a ring runs A B ... B A.
  if (v(first + 1) == v(last - 1)) {
    v(first) = -v(first);
    v(last) = -v(last);
    flag = 1;
    return;
  }
  // ... A B A ...: B and the second A go.
  for (i32 i = first + 1; i <= last - 1; ++i) {
    if (v(i - 1) == v(i + 1)) {
      v(i) = -v(i);
      v(i + 1) = -v(i + 1);
      flag = 1;
      return;
    }
  }
}

void CHAIN_SPLIT_REPEATS(i32* list, i32& count) {
  if (count < 1) return;
  // The parts are taken one after another straight from the list, so there
  // is no limit on their number.
  i32 first = 1;
  while (first <= count) {
    i32 last = first;
    while (last <= count && Vec<i32>(list, count)(last) != 0) ++last;
    --last;  // last = first - 1 for an empty part
    i32 pair[2] = {first, last};
    i32 np = 1;
    const i32 rounds = kSpikeRoundsPerEntry * (last - first + 1) + 2;
    // A part below three entries is left alone: the spike test would read
    // beyond its ends.
    for (i32 r = 0; r < rounds && pair[1] - pair[0] + 1 >= 3; ++r) {
      i32 flag = 0;
      LST_FIND_SPIKE(list, pair[0], pair[1], flag);
      if (flag == 0) break;
      LST_PART_DROP_NEGATIVE(list, count, pair, np, 1);
      if (np == 0) break;
    }
    // Continue behind the part's separator; a part that lost every entry
    // leaves its separator at its former first position.
    first = (np == 0 ? pair[0] : pair[1] + 1) + 1;
  }
}

}  // namespace tarvik
