// Typed range lists: the merge of the straights, clothoids and arcs of a
// chain by their first points.
#include "route/chains/ranges.hpp"

namespace tarvik {

namespace {
constexpr i32 kLeastArcSpan = 4;  // an arc must reach over more than four points
}  // namespace

i32 PCH_RANGE_OVERLAP(const i32* ranges, i32 k, i32 least) {
  const Mat<const i32> r(ranges, 2, k);
  const i64 f = r(1, k), t = r(2, k);
  if (t - f < least) return 1;
  if (k == 1) return 0;
  const i64 pf = r(1, k - 1), pt = r(2, k - 1);
  if (pf <= f && t <= pt) return 2;
  if (f <= pf && t >= pt) return 3;
  if (f > pf && t > pt) return 0;
  return 2;
}

void PCH_MERGE_RANGES(const f64* P, i32 LD, i32 IX, i32 IY, const i32* straights, i32 ns,
                      const i32* clothoids, const f64* cdata, i32 nc, const i32* arcs,
                      const f64* adata, i32 na, i32* elements, f64* edata, i32& count,
                      i32 capacity, f64 fill, i32& code) {
  count = 0;
  code = 0;
  if (static_cast<i64>(ns) + nc + na > capacity) {
    code = 1;
    return;
  }
  const PointView<const f64> p(P, LD, IX, IY);
  const Mat<const i32> s(straights, 2, ns), c(clothoids, 2, nc), a(arcs, 2, na);
  const Mat<const f64> cd(cdata, 6, nc), ad(adata, 6, na);
  const Mat<i32> el(elements, 3, capacity);
  const Mat<f64> ed(edata, 6, capacity);
  i32 ks = 1, kc = 1, ka = 1;
  i32 arc_at = 0;  // the position of the last arc taken, 0 before the first
  const auto put = [&](i32 at, i32 first, i32 last, i32 kind, const Mat<const f64>& data, i32 k) {
    el(1, at) = first;
    el(2, at) = last;
    el(3, at) = kind;
    for (i32 v = 1; v <= 6; ++v) ed(v, at) = data(v, k);
  };
  // Each round takes one range; a list that has run out takes no part.
  while (ks <= ns || kc <= nc || ka <= na) {
    i32 list = 0;
    i64 start = 0;
    if (ks <= ns) {
      list = 1;
      start = s(1, ks);
    }
    if (kc <= nc && (list == 0 || c(1, kc) < start)) {
      list = 2;
      start = c(1, kc);
    }
    if (ka <= na && (list == 0 || a(1, ka) < start)) list = 3;
    if (list == 1) {
      const i32 last = s(2, ks);
      ++count;
      el(1, count) = s(1, ks);
      el(2, count) = last;
      el(3, count) = 1;
      ed(1, count) = p.x(last);
      ed(2, count) = p.y(last);
      ed(5, count) = fill;
      ed(6, count) = fill;
      ++ks;
    } else if (list == 2) {
      put(++count, c(1, kc), c(2, kc), 3, cd, kc);
      ++kc;
    } else {
      switch (PCH_RANGE_OVERLAP(arcs, ka, kLeastArcSpan)) {
        case 0:
          put(++count, a(1, ka), a(2, ka), 2, ad, ka);
          arc_at = count;
          break;
        case 3:
          // It takes the place of the last arc taken when it covers that
          // one too (always the arc before it in its list, if that was
          // taken); the entries of other kinds stay.
          if (arc_at == 0 || el(1, arc_at) < a(1, ka) || el(2, arc_at) > a(2, ka)) arc_at = ++count;
          put(arc_at, a(1, ka), a(2, ka), 2, ad, ka);
          break;
        default:
          break;
      }
      ++ka;
    }
  }
}

i32 PCH_LTS_ENTRY(const f64* P, i32 LD, i32 IX, i32 IY, const i32* straights, i32 ns,
                  const i32* clothoids, const f64* cdata, i32 nc, const i32* arcs, const f64* adata,
                  i32 na, i32* elements, f64* edata, i32& count, i32 capacity, f64 fill) {
  i32 code = 0;
  PCH_MERGE_RANGES(P, LD, IX, IY, straights, ns, clothoids, cdata, nc, arcs, adata, na, elements,
                   edata, count, capacity, fill, code);
  return code;
}

}  // namespace tarvik
