// Coincident points of a list named by one number.
//
// The pairwise scan gives entry j the number of the first earlier entry i
// whose point (as entry i then names it) equals entry j's. Renaming only
// ever hands a number on within a group of points linked by that equality,
// so the groups can be found first (by plan cells of twice the tolerance)
// and the scan run within each group, in list order: the same renamings.
#include "slopes/daylight/coincident.hpp"

#include <cmath>

#include "base/key_groups.hpp"
#include "base/scratch.hpp"
#include "planar/planar.hpp"

namespace tarvik {

namespace {
constexpr f64 kCellLimit = 1073741824.0;  // cell numbers stay within +-2^30
constexpr i64 kCellOffset = (i64{1} << 30) + 1;  // a neighbour's number made non-negative
constexpr i64 kLoneKeys = i64{1} << 62;           // keys of points that equal nothing

// Runs the pairwise renaming over the entries list(at(1)), ..., list(at(n)).
template <class At>
void rename_run(const Mat<const f64>& p, i32 IX, i32 IY, const Vec<i32>& l, i32 n, At at, f64 tol) {
  for (i32 a = 1; a <= n - 1; ++a) {
    const i32 v = l(at(a));
    if (v == 0) continue;
    for (i32 b = a + 1; b <= n; ++b) {
      const i32 q = l(at(b));
      if (q != 0 && PLN_SAME_POINT(p(IX, v), p(IY, v), p(IX, q), p(IY, q), tol, tol) == 1)
        l(at(b)) = v;
    }
  }
}

// Union-find root with path halving.
i32 root_of(const Vec<i32>& parent, i32 i) {
  while (parent(i) != i) {
    parent(i) = parent(parent(i));
    i = parent(i);
  }
  return i;
}
}  // namespace

void DAY_DROP_COINCIDENT_plain(const f64* PT, i32 LD, i32 IX, i32 IY, i32* list, i32 count,
                               f64 tol) {
  if (count < 2) return;
  const Mat<const f64> p(PT, LD, kUnknownCount);
  const Vec<i32> l(list, count);
  rename_run(
      p, IX, IY, l, count, [](i32 k) { return k; }, tol);
}

void DAY_DROP_COINCIDENT(const f64* PT, i32 LD, i32 IX, i32 IY, i32* list, i32 count, f64 tol) {
  if (count < 2 || !(tol > 0.0)) return;  // no two points are equal within tol
  const Mat<const f64> p(PT, LD, kUnknownCount);
  const Vec<i32> l(list, count);
  // The non-zero entries, as items 1..m.
  i32 m = 0;
  for (i32 i = 1; i <= count; ++i) m += l(i) != 0 ? 1 : 0;
  Scratch<i32> block(3 * static_cast<i64>(m) + 3);
  if (!block.ok()) return DAY_DROP_COINCIDENT_plain(PT, LD, IX, IY, list, count, tol);
  const Vec<i32> pos(block.data(), m + 1), parent(block.data() + m + 1, m + 1),
      cellx(block.data() + 2 * (m + 1), m + 1);
  m = 0;
  for (i32 i = 1; i <= count; ++i)
    if (l(i) != 0) pos(++m) = i;
  const f64 inv = 0.5 / tol;
  const auto cell = [&](f64 v) -> i32 {
    f64 c = std::floor(v * inv);
    if (!(c > -kCellLimit)) c = -kCellLimit;
    if (c > kCellLimit) c = kCellLimit;
    return static_cast<i32>(c);
  };
  const auto finite = [&](i32 item) {
    const i32 v = l(pos(item));
    return std::isfinite(p(IX, v)) && std::isfinite(p(IY, v));
  };
  // Cell keys from 0 to below 2^62 (KeyGroups measures their spread); a
  // point that is not finite equals nothing and gets a key of its own above.
  const auto key = [](i32 cx, i32 cy) {
    return ((static_cast<i64>(cx) + kCellOffset) << 31) + (static_cast<i64>(cy) + kCellOffset);
  };
  KeyGroups cells;
  const bool built = cells.build(m, [&](i64 item) {
    const i32 it = static_cast<i32>(item);
    if (!finite(it)) return kLoneKeys + item;
    const i32 v = l(pos(it));
    return key(cell(p(IX, v)), cell(p(IY, v)));
  });
  if (!built) return DAY_DROP_COINCIDENT_plain(PT, LD, IX, IY, list, count, tol);
  for (i32 a = 1; a <= m; ++a) parent(a) = a;
  for (i32 a = 1; a <= m; ++a) {
    if (!finite(a)) continue;
    const i32 v = l(pos(a));
    const i32 cx = cell(p(IX, v)), cy = cell(p(IY, v));
    for (i32 dy = -1; dy <= 1; ++dy)
      for (i32 dx = -1; dx <= 1; ++dx) {
        const i32 g = cells.find(key(cx + dx, cy + dy));
        if (g == 0) continue;
        for (i32 k = cells.first(g); k < cells.end(g); ++k) {
          const i32 b = cells.member(k);
          if (b <= a) continue;
          const i32 q = l(pos(b));
          if (PLN_SAME_POINT(p(IX, v), p(IY, v), p(IX, q), p(IY, q), tol, tol) == 0) continue;
          const i32 ra = root_of(parent, a), rb = root_of(parent, b);
          if (ra != rb) parent(ra > rb ? ra : rb) = ra < rb ? ra : rb;
        }
      }
  }
  // The groups of linked entries, each in list order; the renaming within
  // each group of two or more.
  for (i32 a = 1; a <= m; ++a) cellx(a) = root_of(parent, a);
  KeyGroups groups;
  if (!groups.build(m, [&](i64 item) { return static_cast<i64>(cellx(static_cast<i32>(item))); }))
    return DAY_DROP_COINCIDENT_plain(PT, LD, IX, IY, list, count, tol);
  for (i32 g = 1; g <= groups.ngroups(); ++g) {
    const i32 n = groups.end(g) - groups.first(g);
    if (n < 2) continue;
    const i32 base = groups.first(g) - 1;
    rename_run(
        p, IX, IY, l, n, [&](i32 k) { return pos(groups.member(base + k)); }, tol);
  }
}

}  // namespace tarvik
