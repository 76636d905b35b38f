// Edge lists and chains of a section network.
#include "sections/trace/chains.hpp"

#include <algorithm>
#include <cmath>

#include "base/key_groups.hpp"

namespace tarvik {

namespace {

i32 nonneg(i32 n) { return n < 0 ? 0 : n; }
i32 mag(i32 v) { return v < 0 ? -v : v; }

// The lookups of the chain cutting by scans of the edge table.
struct PlainLookups {
  const f64* pts;
  const i32* edges;
  i32 ecount;
  i32 leftmost() const {
    i32 e = 0;
    CTR_LEFTMOST_FREE_EDGE(pts, edges, ecount, e);
    return e;
  }
  // The first edge whose stored first entry is p.
  i32 next_from(i32 p) const {
    const Mat<const i32> e(edges, 2, nonneg(ecount));
    for (i32 k = 1; k <= ecount; ++k)
      if (e(1, k) == p) return k;
    return 0;
  }
  bool shared_later(i32 k) const { return CTR_POINT_SHARED_LATER(edges, ecount, k) == 1; }
};

// The same lookups through tables built once: the edges in the order of
// their first points' stations, the edges of each first point in table
// order, and the last edge naming each point. Edges are only ever taken, so
// each table is walked with a cursor that never goes back.
class IndexedLookups {
 public:
  bool build(const f64* pts, const i32* edges, i32 ecount) {
    edges_ = edges;
    n_ = ecount;
    const Mat<const i32> e(edges, 2, ecount);
    const Mat<const f64> pt(pts, 2, kUnknownCount);
    if (!order_.reserve(i64{ecount} + 1) || !station_.reserve(i64{ecount} + 1)) return false;
    // Edges whose first station is not a number are never the leftmost.
    i32 m = 0;
    for (i32 k = 1; k <= ecount; ++k) {
      station_[k] = pt(1, mag(e(1, k)));
      if (!std::isnan(station_[k])) order_[m++] = k;
    }
    std::stable_sort(order_.data(), order_.data() + m,
                     [&](i32 a, i32 b) { return station_[a] < station_[b]; });
    norder_ = m;
    if (!by_first_.build(ecount, [&](i64 k) { return i64{mag(e(1, static_cast<i32>(k)))}; }))
      return false;
    if (!cursor_.reserve(i64{by_first_.ngroups()} + 1)) return false;
    for (i32 g = 1; g <= by_first_.ngroups(); ++g) cursor_[g] = by_first_.first(g);
    // The last edge naming a point as |first| or as its stored second entry.
    if (!last_.build(2 * i64{ecount}, [&](i64 i) {
          const i32 k = static_cast<i32>((i + 1) / 2);
          return i64{i % 2 == 1 ? mag(e(1, k)) : e(2, k)};
        }))
      return false;
    return true;
  }
  i32 leftmost() {
    const Mat<const i32> e(edges_, 2, n_);
    while (next_order_ < norder_ && e(1, order_[next_order_]) < 0) ++next_order_;
    return next_order_ < norder_ ? order_[next_order_] : 0;
  }
  i32 next_from(i32 p) {
    if (p <= 0) return 0;  // a taken first entry never matches
    const Mat<const i32> e(edges_, 2, n_);
    const i32 g = by_first_.find(p);
    if (g == 0) return 0;
    i32& c = cursor_[g];
    while (c < by_first_.end(g) && e(1, by_first_.member(c)) < 0) ++c;
    return c < by_first_.end(g) ? by_first_.member(c) : 0;
  }
  bool shared_later(i32 k) const {
    const Mat<const i32> e(edges_, 2, n_);
    const i32 g = last_.find(mag(e(1, k)));
    // Items 2k - 1 and 2k are edge k's ends: a later edge has an item
    // beyond 2k.
    return g != 0 && last_.member(last_.end(g) - 1) > 2 * k;
  }

 private:
  const i32* edges_ = nullptr;
  i32 n_ = 0, norder_ = 0, next_order_ = 0;
  Scratch<i32> order_;
  Scratch<f64> station_;
  KeyGroups by_first_;
  Scratch<i32> cursor_;
  KeyGroups last_;
};

// The chain cutting over either set of lookups.
template <class Lookups>
i32 split_chains(Lookups& look, i32* edges, i32 ecount, i32* chains, i32& ccount, i32 ccap,
                 i32* work, i32 wcap, i32* table, i32& ntab, i32 tcap) {
  const Mat<i32> e(edges, 2, nonneg(ecount));
  const Vec<i32> w(work, nonneg(wcap)), cl(chains, nonneg(ccap));
  const Mat<i32> t(table, 3, nonneg(tcap));
  ccount = 0;
  ntab = 0;
  i32 status = 0;
  // At most one chain per edge.
  for (i32 round = 1; round <= ecount; ++round) {
    const i32 k0 = look.leftmost();
    if (k0 == 0) break;
    if (wcap <= 1) {
      status = 1;
      break;
    }
    i32 c = 2;
    w(1) = e(1, k0);
    w(2) = e(2, k0);
    e(1, k0) = -e(1, k0);
    for (i32 step = 1; step <= ecount; ++step) {
      const i32 k = look.next_from(w(c));
      if (k == 0 || look.shared_later(k)) break;
      if (c >= wcap) {
        status = 1;
        break;
      }
      w(++c) = e(2, k);
      e(1, k) = -e(1, k);
    }
    if (status != 0) break;
    if (i64{ccount} + c >= ccap) {
      status = 2;
      break;
    }
    if (ntab >= tcap) {
      status = 3;
      break;
    }
    for (i32 j = 1; j <= c; ++j) cl(ccount + j) = w(j);
    cl(ccount + c + 1) = 0;
    ++ntab;
    t(1, ntab) = ntab;
    t(2, ntab) = ccount + 1;
    t(3, ntab) = ccount + c;
    ccount += c + 1;
  }
  // The marks are the cutting's own: the edges come back as they were.
  for (i32 k = 1; k <= ecount; ++k) e(1, k) = mag(e(1, k));
  if (status == 0 && ccount > 0) --ccount;
  return status;
}

}  // namespace

i32 CTR_SEGS_FROM_LIST(const i32* list, i32 count, i32* edges, i32& ecount, i32 ecap) {
  const Vec<const i32> l(list, nonneg(count));
  const Mat<i32> e(edges, 2, nonneg(ecap));
  ecount = 0;
  for (i32 j = 1; j <= count - 1; ++j) {
    if (l(j) == 0 || l(j + 1) == 0) continue;
    if (ecount >= ecap) return 1;
    ++ecount;
    e(1, ecount) = l(j);
    e(2, ecount) = l(j + 1);
  }
  return 0;
}

void CTR_LEFTMOST_FREE_EDGE(const f64* pts, const i32* edges, i32 ecount, i32& edge) {
  const Mat<const i32> e(edges, 2, nonneg(ecount));
  const Mat<const f64> pt(pts, 2, kUnknownCount);
  edge = 0;
  // Any station can be the least: the search starts from none.
  f64 best = HUGE_VAL;
  for (i32 k = 1; k <= ecount; ++k) {
    if (e(1, k) < 0) continue;
    if (pt(1, e(1, k)) < best) {
      best = pt(1, e(1, k));
      edge = k;
    }
  }
}

i32 CTR_POINT_SHARED_LATER(const i32* edges, i32 ecount, i32 k) {
  const Mat<const i32> e(edges, 2, nonneg(ecount));
  const i32 p = mag(e(1, k));
  for (i32 j = k + 1; j <= ecount; ++j)
    if (mag(e(1, j)) == p || e(2, j) == p) return 1;
  return 0;
}

i32 CTR_SPLIT_CHAINS_plain(const f64* pts, i32* edges, i32 ecount, i32* chains, i32& ccount,
                           i32 ccap, i32* work, i32 wcap, i32* table, i32& ntab, i32 tcap) {
  PlainLookups look{pts, edges, ecount};
  return split_chains(look, edges, ecount, chains, ccount, ccap, work, wcap, table, ntab, tcap);
}

i32 CTR_SPLIT_CHAINS(const f64* pts, i32* edges, i32 ecount, i32* chains, i32& ccount, i32 ccap,
                     i32* work, i32 wcap, i32* table, i32& ntab, i32 tcap) {
  IndexedLookups look;
  if (ecount < 1 || !look.build(pts, edges, ecount))
    return CTR_SPLIT_CHAINS_plain(pts, edges, ecount, chains, ccount, ccap, work, wcap, table,
                                  ntab, tcap);
  return split_chains(look, edges, ecount, chains, ccount, ccap, work, wcap, table, ntab, tcap);
}

}  // namespace tarvik
