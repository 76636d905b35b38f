// A list that a scan edits only just behind the position it stands on, as
// the noding scans do: entries up to the position are final and stay in the
// caller's array, insertions go right behind the position. Kept as the
// entries still to come (a copy of the list's remainder, with the entries
// inserted behind the position stacked on top of it), so an insertion costs
// no shift of the list's tail. Without scratch storage, or when the stack is
// full, the list falls back to the caller's array and plain insertions.
// Private to the overlay folder.
#pragma once

#include <algorithm>

#include "base/scratch.hpp"
#include "base/table_view.hpp"
#include "planar/planar.hpp"

namespace tarvik::detail {

class ForwardList {
 public:
  // Stands on position 1 of list(1..count), of the given capacity.
  void init(i32* list, i32& count, i32 capacity) {
    list_ = list;
    count_ = &count;
    out_ = Vec<i32>(list, capacity > count ? capacity : count);
    pos_ = count > 0 ? 1 : 0;
    i64 room = static_cast<i64>(capacity) - count;
    if (room < 0) room = 0;
    if (room > count + kStackMin) room = count + kStackMin;
    fast_ = block_.reserve(static_cast<i64>(count) + 1 + room + 1);
    if (!fast_) return;
    copy_ = Vec<i32>(block_.data(), static_cast<i64>(count) + 1);
    stack_ = Vec<i32>(block_.data() + count + 1, room + 1);
    stack_cap_ = room;
    if (count > 0) std::copy(out_.at(1), out_.at(1) + count, copy_.at(1));
    next_copy_ = 2;
    nstack_ = 0;
  }

  i32 pos() const { return pos_; }
  i32 count() const { return *count_; }
  bool has_next() const { return pos_ < *count_; }
  // The entry at the position and the one behind it (pos < count).
  i32& here() const { return out_(pos_); }
  i32& next() const {
    if (!fast_) return out_(pos_ + 1);
    return nstack_ > 0 ? stack_(nstack_) : copy_(next_copy_);
  }
  // Inserts v right behind the position (the caller has checked the room).
  void insert_next(i32 v) {
    if (fast_ && nstack_ >= stack_cap_) to_array();
    if (!fast_) {
      LST_INSERT_ROW(list_, 1, *count_, pos_ + 1);
      out_(pos_ + 1) = v;
      return;
    }
    stack_(++nstack_) = v;
    ++*count_;
  }
  // Moves to the next position (has_next() must hold).
  void advance() {
    ++pos_;
    if (!fast_) return;
    out_(pos_) = nstack_ > 0 ? stack_(nstack_--) : copy_(next_copy_++);
  }
  // Moves on, as advance() does, while pass(here(), next()) holds and no
  // entry inserted behind the position waits (otherwise nothing is done):
  // the run of positions a scan passes over without an insertion, in one
  // loop over the list's own entries.
  template <class Pass>
  void advance_while(Pass pass) {
    if (!fast_ || nstack_ > 0) return;
    i32 pos = pos_;
    i64 k = next_copy_;
    const i32 count = *count_;
    while (pos < count) {
      const i32 v = copy_(k);
      if (!pass(out_(pos), v)) break;
      out_(++pos) = v;
      ++k;
    }
    pos_ = pos;
    next_copy_ = k;
  }
  // Writes the entries still to come back behind the position.
  void flush() {
    if (fast_) to_array();
  }

 private:
  // Room on the stack beyond the list's own length.
  static constexpr i64 kStackMin = 1024;

  void to_array() {
    i32 w = pos_;
    while (nstack_ > 0) out_(++w) = stack_(nstack_--);
    const i64 n0 = copy_.size() - 1;
    while (next_copy_ <= n0) out_(++w) = copy_(next_copy_++);
    fast_ = false;
  }
  i32* list_ = nullptr;
  i32* count_ = nullptr;
  Vec<i32> out_, copy_, stack_;
  Scratch<i32> block_;
  i32 pos_ = 0;
  i64 next_copy_ = 2, nstack_ = 0, stack_cap_ = 0;
  bool fast_ = false;
};

}  // namespace tarvik::detail
