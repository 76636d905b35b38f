// The swap loop of the exact forcings (see exact_swaps.hpp).
#include "tin/construct/exact_swaps.hpp"

#include <cstdint>

#include "base/scratch.hpp"
#include "tin/edit/swap_force.hpp"
#include "tin/slots.hpp"

namespace tarvik::detail {

namespace {

// The directed sides u -> v of the triangles of a crossed region, each to
// the triangle holding it: open addressing with linear probing over a table
// of a power of two places, at most a quarter of them filled; a side taken
// out moves the sides after it in its run back, so that no probe stops
// short of one.
class SideIndex {
 public:
  // Indexes the sides of TL(1..nt); false (no index) where the storage
  // cannot be had, a triangle number lies outside 1..NT, a triangle names a
  // vertex twice or a directed side is held twice (a triangle listed twice
  // included).
  bool build(const Mat<const i32>& t3, i32 NT, const Vec<const i32>& tl, i32 nt) {
    on_ = false;
    if (nt < 1) return false;
    const i64 sides = 3 * static_cast<i64>(nt);
    bits_ = 4;
    while ((i64{1} << bits_) < 4 * sides) ++bits_;
    if (!cells_.reserve(i64{1} << bits_)) return false;
    mask_ = (i64{1} << bits_) - 1;
    for (i64 i = 0; i <= mask_; ++i) cells_[i].t = 0;
    for (i32 i = 1; i <= nt; ++i) {
      const i32 t = tl(i);
      if (t < 1 || t > NT) return false;
      const i32 a = t3(1, t), b = t3(2, t), c = t3(3, t);
      if (a == b || b == c || c == a) return false;
      if (!add(a, b, t) || !add(b, c, t) || !add(c, a, t)) return false;
    }
    on_ = true;
    return true;
  }
  bool on() const { return on_; }
  void drop() { on_ = false; }

  // The triangle holding u -> v; 0 when none does.
  i32 find(i32 u, i32 v) const {
    const std::uint64_t k = key(u, v);
    for (i64 i = home(k);; i = (i + 1) & mask_) {
      if (cells_[i].t == 0) return 0;
      if (cells_[i].key == k) return cells_[i].t;
    }
  }
  // u -> v held by t; false where a triangle holds it already.
  bool add(i32 u, i32 v, i32 t) {
    const std::uint64_t k = key(u, v);
    i64 i = home(k);
    for (; cells_[i].t != 0; i = (i + 1) & mask_)
      if (cells_[i].key == k) return false;
    cells_[i].key = k;
    cells_[i].t = t;
    return true;
  }
  // u -> v, held, now held by t.
  void move(i32 u, i32 v, i32 t) {
    const std::uint64_t k = key(u, v);
    for (i64 i = home(k); cells_[i].t != 0; i = (i + 1) & mask_)
      if (cells_[i].key == k) {
        cells_[i].t = t;
        return;
      }
  }
  // u -> v held by no triangle any more.
  void erase(i32 u, i32 v) {
    const std::uint64_t k = key(u, v);
    i64 i = home(k);
    while (cells_[i].t != 0 && cells_[i].key != k) i = (i + 1) & mask_;
    if (cells_[i].t == 0) return;
    // Each side after the gap in the run moves into it unless its home
    // lies cyclically in (gap, place].
    i64 gap = i;
    for (i64 j = (i + 1) & mask_; cells_[j].t != 0; j = (j + 1) & mask_) {
      const i64 h = home(cells_[j].key);
      const bool stays = gap <= j ? (gap < h && h <= j) : (gap < h || h <= j);
      if (stays) continue;
      cells_[gap] = cells_[j];
      gap = j;
    }
    cells_[gap].t = 0;
  }

 private:
  struct Cell {
    std::uint64_t key;
    i32 t;  // 0: an empty place
  };
  static std::uint64_t key(i32 u, i32 v) {
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(u)) << 32) |
           static_cast<std::uint32_t>(v);
  }
  i64 home(std::uint64_t k) const {
    return static_cast<i64>((k * 0x9E3779B97F4A7C15ull) >> (64 - bits_));
  }

  Scratch<Cell> cells_;
  i64 mask_ = 0;
  i32 bits_ = 4;
  bool on_ = false;
};

}  // namespace

// See exact_swaps.hpp.
bool swap_exact_crossings(i32* T, i32 NT, const ExactSigns& signs, i32 s, i32 q, i32* E, i32 ne,
                          i32 capE, const i32* TL, i32 nt, ExactSwapWatch* watch, bool by_index) {
  const Mat<i32> t3(T, 3, NT);
  const Mat<const i32> c3(T, 3, NT);
  const Mat<i32> e2(E, 2, capE);
  const Vec<const i32> tl(TL, nt > 0 ? nt : 0);
  SideIndex index;
  if (by_index && ne > 0) index.build(c3, NT, tl, nt);
  // The triangle of the index holding u -> v and its slot facing the side
  // (the slot after u's is v's, the one before faces u -> v).
  const auto held = [&](i32 u, i32 v, i32& t, i32& k) {
    t = index.find(u, v);
    k = t != 0 ? slot_prev(slot_of(c3, t, u)) : 0;
  };
  const i64 budget = 8 * static_cast<i64>(ne) * ne + 64;
  i64 tries = 0;
  i32 w = 1;
  while (ne > 0) {
    if (++tries > budget) return false;
    if (w > ne) w = 1;
    i32 t1 = 0, k1 = 0, t2 = 0, k2 = 0;
    if (index.on()) {
      held(e2(2, w), e2(1, w), t1, k1);
      held(e2(1, w), e2(2, w), t2, k2);
    } else {
      TIN_EDGE_TRIS_IN(e2(1, w), e2(2, w), TL, nt, T, t1, k1, t2, k2);
    }
    if (t1 == 0 || t2 == 0) return false;
    const i32 g = c3(k1, t1), h = c3(k2, t2);
    const i32 n1 = slot_next(k1), n2 = slot_next(k2);
    // After the swap t1 holds h in slot n1 and t2 holds g in slot n2.
    const auto after = [&](i32 t, i32 k, i32 v) {
      i32 x[3] = {c3(1, t), c3(2, t), c3(3, t)};
      x[k - 1] = v;
      return signs.sign(x[0], x[1], x[2]) == -1;
    };
    if (!after(t1, n1, h) || !after(t2, n2, g)) {
      ++w;
      continue;
    }
    if (watch != nullptr) watch->before(g, h);
    // t1 was g -> X -> Y, t2 h -> Y -> X; now t1 is g -> h -> Y and t2
    // h -> g -> X: h -> Y passes to t1, g -> X to t2.
    const i32 X = c3(n1, t1), Y = c3(n2, t2);
    t3(n1, t1) = h;
    t3(n2, t2) = g;
    if (index.on()) {
      index.erase(X, Y);
      index.erase(Y, X);
      index.move(h, Y, t1);
      index.move(g, X, t2);
      // A new diagonal already a side of another listed triangle
      // (overlapping triangles): the scans answer from here on.
      if (!index.add(g, h, t1) || !index.add(h, g, t2)) index.drop();
    }
    if (watch != nullptr) watch->after(t1, k1, t2, k2, X, Y, g, h);
    if (signs.crosses(g, h, s, q)) {
      e2(1, w) = g;
      e2(2, w) = h;
      ++w;
    } else {
      e2(1, w) = e2(1, ne);
      e2(2, w) = e2(2, ne);
      --ne;
    }
  }
  return TIN_HAS_EDGE_IN(s, q, TL, nt, T);
}

}  // namespace tarvik::detail
