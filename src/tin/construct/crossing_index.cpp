// The hash of the crossing records and the plan cells of the crossing
// points of the structural triangulation's crossing mode.
#include "tin/construct/crossing_index.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "base/hash_mix.hpp"
#include "planar/planar.hpp"

namespace tarvik::detail {

namespace {

// The most records the index files (its slots, twice as many rounded up to
// a power of two, stay within an i32 with a bit to spare).
constexpr i64 kMostFiled = i64{1} << 28;

// The slot count for `room` entries: a power of two at least twice as
// large (at least 16), so that the hash stays at most half full.
i64 slots_for(i64 room) {
  i64 h = 16;
  while (h < 2 * room) h *= 2;
  return h;
}

uint64_t pair_bits(i32 a, i32 b) {
  return (static_cast<uint64_t>(static_cast<uint32_t>(a)) << 32) | static_cast<uint32_t>(b);
}

}  // namespace

// ---- records --------------------------------------------------------------

CrossingRecords::CrossingRecords(i64 room) {
  if (room < 0 || room > kMostFiled) return;
  const i64 h = slots_for(room);
  if (!store_.reserve(h + room)) return;
  slots_ = store_.data();
  log_ = slots_ + h;
  for (i64 s = 0; s < h; ++s) slots_[s] = 0;
  mask_ = h - 1;
  room_ = static_cast<i32>(room);
  ok_ = true;
}

// The least of (a, b, p, q), (p, q, a, b), (b, a, q, p) and (q, p, b, a)
// in lexicographic order: the four orders are one another's images under
// swapping the two pairs and reversing both, so two tuples are among each
// other's orders exactly when their least orders agree.
CrossingRecords::Key CrossingRecords::key_of(i32 a, i32 b, i32 p, i32 q) {
  const Key forms[4] = {{{a, b, p, q}}, {{p, q, a, b}}, {{b, a, q, p}}, {{q, p, b, a}}};
  const Key* least = &forms[0];
  for (i32 i = 1; i < 4; ++i)
    if (std::lexicographical_compare(forms[i].v, forms[i].v + 4, least->v, least->v + 4))
      least = &forms[i];
  return *least;
}

bool CrossingRecords::same(const Key& k, const Key& l) {
  return k.v[0] == l.v[0] && k.v[1] == l.v[1] && k.v[2] == l.v[2] && k.v[3] == l.v[3];
}

CrossingRecords::Key CrossingRecords::record_key(const i32* REC, i32 r) {
  const Mat<const i32> rec(REC, 6, r);
  return key_of(rec(2, r), rec(3, r), rec(4, r), rec(5, r));
}

i64 CrossingRecords::slot_of(const Key& k) const {
  const uint64_t h = mix64(pair_bits(k.v[0], k.v[1]) ^ mix64(pair_bits(k.v[2], k.v[3])));
  return static_cast<i64>(h & static_cast<uint64_t>(mask_));
}

// The hash brought to REC(.., 1..min(NREC, room)): records taken back
// forgotten (the slots they took freed, latest first), new ones filed.
void CrossingRecords::follow(const i32* REC, i32 NREC) {
  const i32 n = std::max(NREC, 0);
  if (n < filed_) {
    while (nlog_ > 0 && slots_[log_[nlog_ - 1]] > n) slots_[log_[--nlog_]] = 0;
    filed_ = n;
  }
  const i32 top = std::min(n, room_);
  while (filed_ < top) {
    const i32 r = ++filed_;
    const Key k = record_key(REC, r);
    i64 s = slot_of(k);
    bool held = false;
    while (slots_[s] != 0 && !(held = same(record_key(REC, slots_[s]), k))) s = (s + 1) & mask_;
    if (held) continue;  // an earlier record of the same key answers
    slots_[s] = r;
    log_[nlog_++] = static_cast<i32>(s);
  }
}

i32 CrossingRecords::find(const i32* REC, i32 NREC, i32 a, i32 b, i32 p, i32 q) {
  follow(REC, NREC);
  if (NREC <= 0) return 0;
  const Key k = key_of(a, b, p, q);
  for (i64 s = slot_of(k); slots_[s] != 0; s = (s + 1) & mask_)
    if (same(record_key(REC, slots_[s]), k)) return slots_[s];
  // The records past the room, in table order (every one before them is
  // filed, so a filed match comes first).
  for (i32 r = room_ + 1; r <= NREC; ++r)
    if (same(record_key(REC, r), k)) return r;
  return 0;
}

// ---- points ---------------------------------------------------------------

void CrossingPoints::follow(const f64* XP, i32 count) {
  const i32 n = std::max(count, 0);
  if (filed_ == n) return;
  const Mat<const f64> xp(XP, 2, std::max(n, filed_));
  for (; filed_ > n; --filed_) cells_.remove_last(filed_, xp(1, filed_), xp(2, filed_));
  for (; filed_ < n; ++filed_) cells_.add(filed_ + 1, xp(1, filed_ + 1), xp(2, filed_ + 1));
}

i32 CrossingPoints::first(const f64* XP, i32 count, f64 x, f64 y) {
  follow(XP, count);
  // A coordinate that is not finite is within tol of none.
  if (count <= 0 || !std::isfinite(x) || !std::isfinite(y)) return 0;
  const Mat<const f64> xp(XP, 2, count);
  return cells_.first(x, y, count, [&](i32 k) {
    return PLN_SAME_POINT(xp(1, k), xp(2, k), x, y, tol_, tol_) == 1;
  });
}

void CrossingPoints::find_or_add(f64* XP, i32& NXP, i32 XPMAX, f64 x, f64 y, i32& index) {
  // Points beyond the capacity are not the table's: never searched.
  const i32 cap = XPMAX < 0 ? 0 : XPMAX;
  const i32 top = NXP < cap ? NXP : cap;
  const i32 k = first(XP, top, x, y);
  if (k != 0) {
    index = k;
    return;
  }
  if (NXP >= XPMAX) {
    index = -1;
    return;
  }
  ++NXP;
  const Mat<f64> xp(XP, 2, cap);
  xp(1, NXP) = x;
  xp(2, NXP) = y;
  index = NXP;
}

}  // namespace tarvik::detail
