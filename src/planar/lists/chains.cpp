// Linking loose pairs and list parts into continuous chains.
//
// Pairs are (from, to) point numbers; while a routine links them it marks a
// used pair by negating its first entry. Parts are the zero-separated runs of
// an index list; a part's start point is its first entry, its end point its
// last, and it is closed when the two are equal.
#include "planar/lists/chains.hpp"

#include <climits>
#include <cstdlib>
#include <type_traits>

#include "base/key_groups.hpp"
#include "planar/planar.hpp"

namespace tarvik {

namespace {

// Work part tables of the joining and ordering of parts.
constexpr i32 kMaxParts = 500;

// Makes the first entry of every pair positive again.
void unmark_pairs(i32* pairs, i32 npairs) {
  const Mat<i32> pt(pairs, 2, npairs);
  for (i32 i = 1; i <= npairs; ++i) pt(1, i) = std::abs(pt(1, i));
}

// Positions of part i of a part table (the first entry may carry a mark).
i32 part_first(const Mat<const i32>& pt, i32 i) { return std::abs(pt(1, i)); }
i32 part_last(const Mat<const i32>& pt, i32 i) { return pt(2, i); }

}  // namespace

namespace {

// The first live pair whose first entry is value (a pair that starts
// there), 0 when none.
i32 pair_starting_at(const Mat<i32>& pt, i32 npairs, i32 value) {
  for (i32 j = 1; j <= npairs; ++j)
    if (pt(1, j) > 0 && pt(1, j) == value) return j;
  return 0;
}

// The first live pair whose second entry is value (a pair that ends
// there), as -j (LST_PAIR_WITH_END's sign for it), 0 when none.
i32 pair_ending_at(const Mat<i32>& pt, i32 npairs, i32 value) {
  for (i32 j = 1; j <= npairs; ++j)
    if (pt(1, j) > 0 && pt(2, j) == value) return -j;
  return 0;
}

// Which pair a chain takes at a point where several live pairs meet:
// LST_PAIR_WITH_END's (the first holding the point), or the first that
// starts there (a chain grown in its pairs' direction), or the first that
// ends there (a chain grown against it, to be turned round after), each of
// the last two falling back on LST_PAIR_WITH_END's where there is none.
enum class Prefer { kAny, kStarting, kEnding };

// LST_CHAIN_NEXT by scans of the pair table, with the pair taken at each
// point as kPrefer says.
template <Prefer kPrefer>
void chain_next_plain(i32* pairs, i32 npairs, i32 end, i32* list, i32& count, i32 capacity,
                      i32& flag) {
  flag = 0;
  if (npairs < 1) return;
  const Mat<i32> pt(pairs, 2, npairs);
  const Vec<i32> v(list, capacity < 0 ? 0 : capacity);
  i32 cur = end;
  for (i32 round = 1; round <= npairs; ++round) {
    i32 i = 0;
    if constexpr (kPrefer == Prefer::kStarting) i = pair_starting_at(pt, npairs, cur);
    if constexpr (kPrefer == Prefer::kEnding) i = pair_ending_at(pt, npairs, cur);
    if (i == 0) LST_PAIR_WITH_END(pairs, npairs, cur, i);
    if (i == 0) return;
    const i32 j = std::abs(i);
    const i32 other = i < 0 ? pt(1, j) : pt(2, j);
    if (count >= capacity) {
      flag = 1;
      return;
    }
    v(++count) = other;
    pt(1, j) = -pt(1, j);
    cur = other;
  }
}

}  // namespace

void LST_CHAIN_NEXT(i32* pairs, i32 npairs, i32 end, i32* list, i32& count, i32 capacity,
                    i32& flag) {
  chain_next_plain<Prefer::kAny>(pairs, npairs, end, list, count, capacity, flag);
}

namespace {

// LST_CHAIN_PAIRS by scans of the pair table; kDirected: each chain grown
// from its first pair along the pairs starting at its end, an open one
// then from its start along the pairs ending there, and written in the
// direction of its first pair.
template <bool kDirected>
void chain_pairs_plain(i32* pairs, i32 npairs, i32* list, i32& count, i32 capacity, i32& flag) {
  count = 0;
  flag = 0;
  if (npairs <= 0) return;
  const Mat<i32> pt(pairs, 2, npairs);
  const Vec<i32> v(list, capacity < 0 ? 0 : capacity);
  for (i32 round = 1; round <= npairs && flag == 0; ++round) {
    i32 a = 0;
    LST_FIRST_LIVE_PAIR(pairs, npairs, a);
    if (a == 0) break;
    if (count + 2 > capacity) {
      flag = 1;
      break;
    }
    const i32 c = pt(1, a);
    v(++count) = c;
    v(++count) = pt(2, a);
    pt(1, a) = -c;
    const i32 s = count - 1;
    chain_next_plain<kDirected ? Prefer::kStarting : Prefer::kAny>(pairs, npairs, v(count), list,
                                                                   count, capacity, flag);
    if (flag != 0) break;
    // An open chain is turned round and grown from its other end (the
    // directed chaining then turns it back: it runs as its first pair, so
    // that a pair ending at the point in hand is the one that carries on in
    // the pairs' direction; a ring met there would else come out backwards).
    if (v(count) != c) {
      LST_REVERSE_RANGE(list, s, count);
      chain_next_plain<kDirected ? Prefer::kEnding : Prefer::kAny>(pairs, npairs, v(count), list,
                                                                   count, capacity, flag);
      if (flag != 0) break;
      if (kDirected) LST_REVERSE_RANGE(list, s, count);
    }
    if (count >= capacity) {
      flag = 1;
      break;
    }
    v(++count) = 0;
  }
  if (flag == 0 && count > 0 && v(count) == 0) --count;
  // The marks are the routine's own: the caller gets its pairs back as on
  // success also when the list overflowed.
  unmark_pairs(pairs, npairs);
}

}  // namespace

void LST_CHAIN_PAIRS_plain(i32* pairs, i32 npairs, i32* list, i32& count, i32 capacity, i32& flag) {
  chain_pairs_plain<false>(pairs, npairs, list, count, capacity, flag);
}

void LST_CHAIN_PAIRS_DIRECTED_plain(i32* pairs, i32 npairs, i32* list, i32& count, i32 capacity,
                                    i32& flag) {
  chain_pairs_plain<true>(pairs, npairs, list, count, capacity, flag);
}

namespace {

// Below this many pairs the scans are as quick as the index.
constexpr i32 kChainIndexMin = 64;

// LST_FIRST_LIVE_PAIR from pair `from` on, which is moved past the dead
// pairs met: pairs only die while chaining, so no pair before it lives.
i32 first_live_from(const Mat<i32>& pt, i32 npairs, i32& from) {
  // (A local cursor: a store into the pairs could be one into `from` to the
  // compiler, which would then keep it in memory through the scan.)
  i32 f = from;
  // Four pairs at a time while none of them lives (tested without a branch
  // between them), then pair by pair.
  while (f <= npairs - 3 &&
         ((pt(1, f) > 0) | (pt(1, f + 1) > 0) | (pt(1, f + 2) > 0) | (pt(1, f + 3) > 0)) == 0)
    f += 4;
  while (f <= npairs && pt(1, f) <= 0) ++f;
  from = f;
  return f <= npairs ? f : 0;
}

// The least and the largest entry of a table of npairs >= 1 pairs, over
// its entries in one run (which the compiler takes four at a time).
void entry_range(const Mat<const i32>& pt, i32 npairs, i32& lo, i32& hi) {
  const i32* e = &pt(1, 1);
  lo = e[0];
  hi = lo;
  for (i64 k = 0; k < 2 * static_cast<i64>(npairs); ++k) {
    lo = e[k] < lo ? e[k] : lo;
    hi = e[k] > hi ? e[k] : hi;
  }
}

// The pairs that hold each point number, in table order, with a cursor per
// number past the pairs already used: the first live pair holding a number
// is found without scanning the table, and every pair is passed over once.
class PairEnds {
 public:
  bool build(i32* pairs, i32 npairs) {
    pt_ = Mat<i32>(pairs, 2, npairs);
    npairs_ = npairs;
    const Mat<i32> pt = pt_;
    if (!groups_.build(2 * static_cast<i64>(npairs), [&](i64 k) {
          return static_cast<i64>(pt(k % 2 == 1 ? 1 : 2, (k + 1) / 2));
        }))
      return false;
    const i64 ng = groups_.ngroups();
    if (!cursors_.reserve(3 * ng + 1)) return false;
    cursor_ = Vec<i32>(cursors_.data(), static_cast<i32>(ng));
    starts_ = Vec<i32>(cursors_.data() + ng, static_cast<i32>(ng));
    ends_ = Vec<i32>(cursors_.data() + 2 * ng, static_cast<i32>(ng));
    for (i32 g = 1; g <= groups_.ngroups(); ++g)
      cursor_(g) = starts_(g) = ends_(g) = groups_.first(g);
    first_live_ = 1;
    return true;
  }
  i32 first_live() { return first_live_from(pt_, npairs_, first_live_); }
  // LST_PAIR_WITH_END: the first live pair holding value, -i when its
  // second entry is the value.
  i32 with_end(i32 value) {
    const i32 g = groups_.find(value);
    if (g == 0) return 0;
    i32& c = cursor_(g);
    while (c < groups_.end(g) && pt_(1, pair_of(groups_.member(c))) <= 0) ++c;
    if (c >= groups_.end(g)) return 0;
    const i32 j = pair_of(groups_.member(c));
    return pt_(2, j) == value ? -j : j;
  }
  // The same, with the pair's other end.
  i32 with_end(i32 value, i32& other) {
    const i32 i = with_end(value);
    if (i != 0) other = i < 0 ? pt_(1, -i) : pt_(2, i);
    return i;
  }
  // The first live pair whose first entry is value, 0 when none; its
  // other end in other. A second cursor per number moves past the entries
  // that can never answer again (second entries, pairs used up), so that a
  // point where many pairs meet is not read again from its start.
  i32 starting_at(i32 value, i32& other) { return live_at(value, starts_, 1, other); }
  // The first live pair whose second entry is value, as -j, 0 when none;
  // its other end in other. Its own cursor per number moves past the first
  // entries and the pairs used up, as starting_at's does.
  i32 ending_at(i32 value, i32& other) { return live_at(value, ends_, 0, other); }

 private:
  // The first live pair holding value as its first entry (parity 1: j) or
  // its second (parity 0: -j), found from the number's cursor in cursors.
  i32 live_at(i32 value, Vec<i32>& cursors, i32 parity, i32& other) {
    const i32 g = groups_.find(value);
    if (g == 0) return 0;
    i32& c = cursors(g);
    while (c < groups_.end(g)) {
      const i32 item = groups_.member(c);
      const i32 j = pair_of(item);
      if (item % 2 == parity && pt_(1, j) > 0) {
        other = pt_(parity == 1 ? 2 : 1, j);
        return parity == 1 ? j : -j;
      }
      ++c;
    }
    return 0;
  }
  static i32 pair_of(i32 item) { return (item + 1) / 2; }
  Mat<i32> pt_;
  i32 npairs_ = 0;
  i32 first_live_ = 1;
  KeyGroups groups_;
  Scratch<i32> cursors_;
  Vec<i32> cursor_;
  Vec<i32> starts_;
  Vec<i32> ends_;
};

// What the two number-indexed filings below share: the pair table, the
// chaining's cursor of the first live pair, and slots per point number from
// the least number the table holds.
class NumberSlots {
 public:
  i32 first_live() { return first_live_from(pt_, npairs_, first_live_); }

 protected:
  // Takes the table and reserves `per` slots per number from the least
  // number held (lo) over the span of numbers held; false, with nothing
  // usable, where the numbers spread over more than about four times the
  // pairs or the storage cannot be had. The filing is usable once the
  // derived build has filed every pair and called opened(lo, span).
  bool open(i32* pairs, i32 npairs, i32 per, i32& lo, i64& span) {
    pt_ = Mat<i32>(pairs, 2, npairs);
    npairs_ = npairs;
    first_live_ = 1;
    span_ = 0;
    if (npairs < 1 || npairs > INT32_MAX / 2) return false;
    const Mat<const i32> pt(pairs, 2, npairs);
    i32 hi = 0;
    lo = 0;
    entry_range(pt, npairs, lo, hi);
    span = static_cast<i64>(hi) - lo + 1;
    return span <= 4 * static_cast<i64>(npairs) + 1024 && slots_.reserve(per * span);
  }
  void opened(i32 lo, i64 span) {
    lo_ = lo;
    span_ = span;
  }

  Mat<i32> pt_;
  i32 npairs_ = 0;
  i32 first_live_ = 1;
  i32 lo_ = 0;
  i64 span_ = 0;
  Scratch<i32> slots_;
};

// The same two answers where no point number is held by more than two pair
// entries, as in the pair tables of ring edges (a point starts one edge and
// ends another): each number's entries in two slots of a table indexed by
// the number itself, so that one pass over the pairs files them and a
// look-up reads one slot pair. The entries of a number are filed in table
// order (pair by pair, a pair's first entry before its second), as the
// groups list them; the first live pair holding a number is the first of
// its entries whose pair is live, since pairs only die while chaining. A
// slot holds the pair's number and beside it the pair's other end (the
// second entries never change, nor do the first entries of live pairs), so
// that a look-up reads only the slot and the pair's life, and the
// chaining's next number comes with the slot.
class PairSlots : public NumberSlots {
 public:
  // False, with nothing usable, when a number is held by three entries or
  // more, the numbers spread over more than about twice the entries, or the
  // storage cannot be had.
  bool build(i32* pairs, i32 npairs) {
    i32 lo = 0;
    i64 span = 0;
    if (!open(pairs, npairs, 4, lo, span)) return false;
    const Mat<const i32> pt(pairs, 2, npairs);
    i32* sl = slots_.data();
    // Only the slots of the numbers the table holds are cleared: every
    // number asked for is one (a pair's end), so the others are never read.
    // (The whole table is up to four times the entries; a number's two
    // answer slots are all the filing below and the look-ups test.)
    for (i32 j = 1; j <= npairs; ++j) {
      for (i32 r = 1; r <= 2; ++r) {
        i32* s = sl + 4 * (static_cast<i64>(pt(r, j)) - lo);
        s[0] = 0;
        s[2] = 0;
      }
    }
    // Files pair j and its other end for number v.
    auto put = [&](i32 v, i32 j, i32 other) {
      i32* s = sl + 4 * (static_cast<i64>(v) - lo);
      if (s[0] == 0) {
        s[0] = j;
        s[1] = other;
      } else if (s[2] == 0) {
        s[2] = j;
        s[3] = other;
      } else {
        return false;
      }
      return true;
    };
    for (i32 j = 1; j <= npairs; ++j) {
      const i32 a = pt(1, j), b = pt(2, j);
      // The first entry's number a: the other end is b (a itself where b is
      // a). The second entry's number b: the other end is a.
      if (!put(a, j, b) || !put(b, j, a)) return false;
    }
    opened(lo, span);
    return true;
  }
  // chain_next through the slots: at each number, the first live pair
  // holding it, as PairEnds::with_end finds it, and that pair's other end
  // from the slot. end must be a number the table held when built (the
  // chaining asks only for pair ends): only those numbers' slots are
  // cleared. The slots' and the tables' places, the pair table's rows and
  // the count are locals, which the stores into the list and the pairs
  // cannot be taken to change, so that they stay in registers through the
  // loop.
  void chain_next(i32 end, const Vec<i32>& list, i32& count, i32 capacity, i32& flag) const {
    flag = 0;
    const Mat<i32> pt(pt_.data(), 2, npairs_);
    const Vec<i32> v = list;
    const i32* const sl = slots_.data();
    const i64 lo = lo_, span = span_;
    const i32 npairs = npairs_;
    i32 c = count;
    i32 cur = end;
    for (i32 round = 1; round <= npairs; ++round) {
      const i64 off = static_cast<i64>(cur) - lo;
      if (off < 0 || off >= span) break;
      const i32* s = sl + 4 * off;
      // with_end: the first of the number's pairs that is live.
      i32 j = s[0], other = s[1];
      if (j == 0) break;
      if (pt(1, j) <= 0) {
        j = s[2];
        other = s[3];
        if (j == 0 || pt(1, j) <= 0) break;
      }
      if (c >= capacity) {
        flag = 1;
        break;
      }
      v(++c) = other;
      pt(1, j) = -pt(1, j);
      cur = other;
    }
    count = c;
  }
};

// The same answers where each point number starts at most one pair and
// ends at most one, as in the pair tables of rings that do not touch: a
// slot per number and role, the pair starting there and the pair ending
// there (a table these do not fit may still fit PairSlots, which is then
// asked). A point met along a chain then has at most one live pair
// holding it (the pair the chain came by is used up): the one PairSlots
// answers too.
class PairRoles : public NumberSlots {
 public:
  // False, with nothing usable, when a number starts two pairs or ends two,
  // the numbers spread over more than about twice the entries, or the
  // storage cannot be had.
  bool build(i32* pairs, i32 npairs) {
    i32 lo = 0;
    i64 span = 0;
    if (!open(pairs, npairs, 2, lo, span)) return false;
    const Mat<const i32> pt(pairs, 2, npairs);
    // Number v's slots: sl[2 (v - lo)] the pair starting there,
    // sl[2 (v - lo) + 1] the pair ending there (0: none). First both slots
    // of every number the table holds are cleared (the others are never
    // read), then each entry files its pair in its own role's slot, which
    // must still be empty: a number that starts or ends a second pair stops
    // the filing.
    i32* sl = slots_.data();
    for (i32 j = 1; j <= npairs; ++j) {
      i32* s = sl + 2 * (static_cast<i64>(pt(1, j)) - lo);
      i32* t = sl + 2 * (static_cast<i64>(pt(2, j)) - lo);
      s[0] = s[1] = 0;
      t[0] = t[1] = 0;
    }
    for (i32 j = 1; j <= npairs; ++j) {
      i32& starts = sl[2 * (static_cast<i64>(pt(1, j)) - lo)];
      if (starts != 0) return false;
      starts = j;
      i32& ends = sl[2 * (static_cast<i64>(pt(2, j)) - lo) + 1];
      if (ends != 0) return false;
      ends = j;
    }
    opened(lo, span);
    return true;
  }
  // chain_next through the slots: at each number, its live pair, starting
  // there or else ending there, and that pair's other end. end must be a
  // number the table held when built. (Locals as in PairSlots::chain_next.)
  void chain_next(i32 end, const Vec<i32>& list, i32& count, i32 capacity, i32& flag) const {
    flag = 0;
    const Mat<i32> pt(pt_.data(), 2, npairs_);
    const Vec<i32> v = list;
    const i32* const sl = slots_.data();
    const i64 lo = lo_, span = span_;
    const i32 npairs = npairs_;
    i32 c = count;
    i32 cur = end;
    for (i32 round = 1; round <= npairs; ++round) {
      const i64 off = static_cast<i64>(cur) - lo;
      if (off < 0 || off >= span) break;
      i32 j = sl[2 * off], other = 0;
      if (j != 0 && pt(1, j) > 0) {
        other = pt(2, j);
      } else {
        j = sl[2 * off + 1];
        if (j == 0 || pt(1, j) <= 0) break;
        other = pt(1, j);
      }
      if (c >= capacity) {
        flag = 1;
        break;
      }
      v(++c) = other;
      pt(1, j) = -pt(1, j);
      cur = other;
    }
    count = c;
  }
};

// LST_CHAIN_NEXT through an index of the pair ends, with the pair taken at
// each point as chain_next_plain<kPrefer> takes it. Where no number is held
// by more than two entries (the slots) a point met along the chain has at
// most one live pair left, and every way agrees.
template <Prefer kPrefer, class Ends>
void chain_next(Ends& ends, const Mat<i32>& pt, i32 npairs, i32 end, const Vec<i32>& v, i32& count,
                i32 capacity, i32& flag) {
  if constexpr (std::is_same_v<Ends, PairSlots> || std::is_same_v<Ends, PairRoles>) {
    ends.chain_next(end, v, count, capacity, flag);
  } else {
    flag = 0;
    i32 cur = end;
    for (i32 round = 1; round <= npairs; ++round) {
      i32 other = 0;
      i32 i = 0;
      if constexpr (kPrefer == Prefer::kStarting) i = ends.starting_at(cur, other);
      if constexpr (kPrefer == Prefer::kEnding) i = ends.ending_at(cur, other);
      if (i == 0) i = ends.with_end(cur, other);
      if (i == 0) return;
      const i32 j = std::abs(i);
      if (count >= capacity) {
        flag = 1;
        return;
      }
      v(++count) = other;
      pt(1, j) = -pt(1, j);
      cur = other;
    }
  }
}

// LST_CHAIN_PAIRS through a built index of the pair ends, growing each chain
// as chain_pairs_plain<kDirected> does.
template <bool kDirected, class Ends>
void chain_pairs(Ends& ends, i32* pairs, i32 npairs, i32* list, i32& count, i32 capacity,
                 i32& flag) {
  count = 0;
  flag = 0;
  const Mat<i32> pt(pairs, 2, npairs);
  const Vec<i32> v(list, capacity < 0 ? 0 : capacity);
  for (i32 round = 1; round <= npairs && flag == 0; ++round) {
    const i32 a = ends.first_live();
    if (a == 0) break;
    if (count + 2 > capacity) {
      flag = 1;
      break;
    }
    const i32 c = pt(1, a);
    v(++count) = c;
    v(++count) = pt(2, a);
    pt(1, a) = -c;
    const i32 s = count - 1;
    chain_next<kDirected ? Prefer::kStarting : Prefer::kAny>(ends, pt, npairs, v(count), v, count,
                                                             capacity, flag);
    if (flag != 0) break;
    if (v(count) != c) {
      LST_REVERSE_RANGE(list, s, count);
      chain_next<kDirected ? Prefer::kEnding : Prefer::kAny>(ends, pt, npairs, v(count), v, count,
                                                             capacity, flag);
      if (flag != 0) break;
      if (kDirected) LST_REVERSE_RANGE(list, s, count);
    }
    if (count >= capacity) {
      flag = 1;
      break;
    }
    v(++count) = 0;
  }
  if (flag == 0 && count > 0 && v(count) == 0) --count;
  unmark_pairs(pairs, npairs);
}

}  // namespace

namespace {
// The chaining through an index of kind Ends, built over the pairs; false,
// with nothing changed, where the index cannot be built.
template <bool kDirected, class Ends>
bool chain_through(i32* pairs, i32 npairs, i32* list, i32& count, i32 capacity, i32& flag) {
  Ends ends;
  if (!ends.build(pairs, npairs)) return false;
  chain_pairs<kDirected>(ends, pairs, npairs, list, count, capacity, flag);
  return true;
}
}  // namespace

bool LST_CHAIN_PAIRS_slots(i32* pairs, i32 npairs, i32* list, i32& count, i32 capacity, i32& flag) {
  return chain_through<false, PairSlots>(pairs, npairs, list, count, capacity, flag);
}

bool LST_CHAIN_PAIRS_grouped(i32* pairs, i32 npairs, i32* list, i32& count, i32 capacity,
                             i32& flag) {
  return chain_through<false, PairEnds>(pairs, npairs, list, count, capacity, flag);
}

bool LST_CHAIN_PAIRS_DIRECTED_slots(i32* pairs, i32 npairs, i32* list, i32& count, i32 capacity,
                                    i32& flag) {
  return chain_through<true, PairSlots>(pairs, npairs, list, count, capacity, flag);
}

bool LST_CHAIN_PAIRS_DIRECTED_grouped(i32* pairs, i32 npairs, i32* list, i32& count, i32 capacity,
                                      i32& flag) {
  return chain_through<true, PairEnds>(pairs, npairs, list, count, capacity, flag);
}

bool LST_CHAIN_PAIRS_DIRECTED_roles(i32* pairs, i32 npairs, i32* list, i32& count, i32 capacity,
                                    i32& flag) {
  return chain_through<true, PairRoles>(pairs, npairs, list, count, capacity, flag);
}

void LST_CHAIN_PAIRS(i32* pairs, i32 npairs, i32* list, i32& count, i32 capacity, i32& flag) {
  if (npairs >= kChainIndexMin &&
      (LST_CHAIN_PAIRS_slots(pairs, npairs, list, count, capacity, flag) ||
       LST_CHAIN_PAIRS_grouped(pairs, npairs, list, count, capacity, flag)))
    return;
  LST_CHAIN_PAIRS_plain(pairs, npairs, list, count, capacity, flag);
}

void LST_CHAIN_PAIRS_DIRECTED(i32* pairs, i32 npairs, i32* list, i32& count, i32 capacity,
                              i32& flag) {
  if (npairs >= kChainIndexMin &&
      (LST_CHAIN_PAIRS_DIRECTED_roles(pairs, npairs, list, count, capacity, flag) ||
       LST_CHAIN_PAIRS_DIRECTED_slots(pairs, npairs, list, count, capacity, flag) ||
       LST_CHAIN_PAIRS_DIRECTED_grouped(pairs, npairs, list, count, capacity, flag)))
    return;
  LST_CHAIN_PAIRS_DIRECTED_plain(pairs, npairs, list, count, capacity, flag);
}

void CHAIN_JOIN_TEST(const i32* list, const i32* pairs, i32 nparts, i32 a, i32& j, i32& how) {
  j = 0;
  if (a < 1 || a > nparts) {
    how = -2;
    return;
  }
  const Mat<const i32> pt(pairs, 2, nparts);
  const Vec<const i32> v(list, INT32_MAX);
  const i32 fa = part_first(pt, a);
  const i32 la = part_last(pt, a);
  // An empty part has no ends and meets nothing.
  if (la < fa) {
    how = -1;
    return;
  }
  const i32 start = v(fa);
  const i32 end = v(la);
  if (start == end) {
    how = 0;
    return;
  }
  for (i32 k = a + 1; k <= nparts; ++k) {
    const i32 fk = part_first(pt, k);
    const i32 lk = part_last(pt, k);
    if (lk < fk) continue;
    if (end == v(fk)) {
      j = k;
      how = 1;
      return;
    }
    if (start == v(lk)) {
      j = k;
      how = 2;
      return;
    }
  }
  how = -1;
}

void CHAIN_JOIN_DO(i32* list, i32& count, i32* pairs, i32& nparts, i32 a, i32 j, i32 how) {
  if (a < 1 || a > nparts || j < 1 || j > nparts || a == j) return;
  const Mat<const i32> pt(pairs, 2, nparts);
  // P1 ends at the joint, P2 starts there.
  const i32 p1 = how == 1 ? a : j;
  const i32 p2 = how == 1 ? j : a;
  const i32 f1 = part_first(pt, p1);
  const i32 l1 = part_last(pt, p1);
  i32 f2 = part_first(pt, p2);
  const i32 len2 = part_last(pt, p2) - f2 + 1;
  if (l1 < f1 || len2 < 1) return;
  LST_PART_TO_END(list, count, f1, l1);
  // Entries behind P1 moved down by its length and its dropped separator.
  if (l1 != count && f2 > l1) f2 -= (l1 - f1 + 1) + (l1 < count - 1 ? 1 : 0);
  LST_PART_TO_END(list, count, f2, f2 + len2 - 1);
  // Drop the 0 before P2 and P2's first point, which repeats P1's last.
  const i32 gap = count - len2;
  LST_DELETE_ROW(list, 1, count, gap);
  LST_DELETE_ROW(list, 1, count, gap);
  const i32 cap = nparts;
  i32 flag = 0;
  LST_SPLIT_PARTS(list, count, pairs, nparts, cap, flag);
}

void CHAIN_JOIN_PARTS(i32* list, i32& count, i32& flag) {
  static i32 pairs[2 * kMaxParts];
  flag = 0;
  i32 np = 0;
  LST_SPLIT_PARTS(list, count, pairs, np, kMaxParts, flag);
  if (flag != 0) return;
  // Every join removes a part, so there are fewer joins than parts.
  i32 joins = 0;
  i32 b = 1;
  while (b <= np - 1 && joins < kMaxParts) {
    i32 j = 0, how = 0;
    CHAIN_JOIN_TEST(list, pairs, np, b, j, how);
    if (how == -2) return;
    if (how == -1 || how == 0) {
      ++b;
      continue;
    }
    CHAIN_JOIN_DO(list, count, pairs, np, b, j, how);
    ++joins;
    b = 1;
  }
}

void LST_PARTS_LINKS(const i32* list, i32 count, i32* pairs, i32* links, i32& nparts, i32 capacity,
                     i32& flag) {
  LST_SPLIT_PARTS(list, count, pairs, nparts, capacity, flag);
  if (flag != 0 || nparts < 1) return;
  const Mat<const i32> pt(pairs, 2, nparts);
  const Mat<i32> lk(links, 2, nparts);
  const Vec<const i32> v(list, count);
  // Open parts take part in the searches; closed and empty ones do not.
  auto open = [&](i32 i) {
    const i32 f = part_first(pt, i), l = part_last(pt, i);
    return l >= f && v(f) != v(l);
  };
  for (i32 i = 1; i <= nparts; ++i) {
    lk(1, i) = 0;
    lk(2, i) = 0;
    if (!open(i)) continue;
    const i32 start = v(part_first(pt, i));
    const i32 end = v(part_last(pt, i));
    for (i32 k = 1; k <= nparts && lk(1, i) == 0; ++k) {
      if (open(k) && v(part_last(pt, k)) == start) lk(1, i) = k;
    }
    for (i32 k = 1; k <= nparts && lk(2, i) == 0; ++k) {
      if (open(k) && v(part_first(pt, k)) == end) lk(2, i) = k;
    }
  }
}

void LST_PARTS_CHAIN_START(const i32* pairs, const i32* links, i32 nparts, i32& s) {
  s = 0;
  if (nparts < 1) return;
  const Mat<const i32> pt(pairs, 2, nparts);
  const Mat<const i32> lk(links, 2, nparts);
  for (i32 i = 1; i <= nparts; ++i) {
    if (pt(1, i) < 0) continue;
    if (lk(1, i) == 0) {
      s = i;
      return;
    }
    s = i;  // the last live part, unless one without predecessor turns up
  }
}

void LST_PARTS_COPY_CHAIN(i32* pairs, const i32* links, i32 nparts, const i32* list, i32 s,
                          i32* list2, i32& count2, i32 capacity, i32& code) {
  code = -1;
  if (s < 1 || s > nparts) return;
  const Mat<i32> pt(pairs, 2, nparts);
  const Mat<const i32> lk(links, 2, nparts);
  const Vec<const i32> v(list, INT32_MAX);
  const Vec<i32> w(list2, capacity < 0 ? 0 : capacity);
  const i32 first_point = v(std::abs(pt(1, s)));
  if (count2 > 0) {
    if (count2 >= capacity) {
      code = 1;
      return;
    }
    w(++count2) = 0;
  }
  if (count2 >= capacity) {
    code = 1;
    return;
  }
  w(++count2) = first_point;
  i32 t = s;
  for (i32 round = 1; round <= nparts; ++round) {
    const i32 f = std::abs(pt(1, t));
    const i32 l = pt(2, t);
    pt(1, t) = -f;
    if (count2 + (l - f) >= capacity) {
      code = 1;
      return;
    }
    // The part's first point is the last one written: the shared point once.
    for (i32 p = f + 1; p <= l; ++p) w(++count2) = v(p);
    t = lk(2, t);
    if (t == 0 || w(count2) == first_point) break;
  }
  code = -1;
  for (i32 i = 1; i <= nparts; ++i) {
    if (pt(1, i) >= 0) {
      code = 0;
      return;
    }
  }
}

void LST_PARTS_ORDER(const i32* list, i32 count, i32* list2, i32& count2, i32 capacity, i32& flag) {
  static i32 pairs[2 * kMaxParts];
  static i32 links[2 * kMaxParts];
  flag = 0;
  count2 = 0;
  i32 np = 0;
  i32 f = 0;
  LST_PARTS_LINKS(list, count, pairs, links, np, kMaxParts, f);
  if (f != 0) {
    flag = 2;
    return;
  }
  if (np < 1) return;
  const Vec<const i32> v(list, count);
  const Vec<i32> w(list2, capacity < 0 ? 0 : capacity);
  if (np == 1) {
    if (capacity < count) {
      flag = 1;
      return;
    }
    for (i32 p = 1; p <= count; ++p) w(p) = v(p);
    count2 = count;
    return;
  }
  const Mat<i32> pt(pairs, 2, np);
  const Mat<const i32> lk(links, 2, np);
  // Parts that link to nothing, closed ones among them, come first as they are.
  for (i32 i = 1; i <= np; ++i) {
    if (lk(1, i) != 0 || lk(2, i) != 0) continue;
    const i32 pf = pt(1, i);
    const i32 pl = pt(2, i);
    pt(1, i) = -pf;
    if (pl < pf) continue;  // an empty part: nothing to write
    if (capacity < count2 + (pl - pf + 1) + 1) {
      flag = 1;
      return;
    }
    if (count2 > 0) w(++count2) = 0;
    for (i32 p = pf; p <= pl; ++p) w(++count2) = v(p);
  }
  // Copies the chain from part s; false when the ordering ends there (list2
  // full, with flag 1, or no live part left).
  auto copy_chain = [&](i32 s) {
    i32 code = 0;
    LST_PARTS_COPY_CHAIN(pairs, links, np, list, s, list2, count2, capacity, code);
    if (code == 1) flag = 1;
    return code == 0;
  };
  // Then the chains, each from a part without predecessor where there is one.
  for (i32 round = 1; round <= np; ++round) {
    i32 s = 0;
    LST_PARTS_CHAIN_START(pairs, links, np, s);
    if (s == 0) break;
    if (!copy_chain(s)) return;
  }
  for (i32 i = 1; i <= np; ++i) {
    if (pt(1, i) < 0) continue;
    if (!copy_chain(i)) return;
  }
}

}  // namespace tarvik
