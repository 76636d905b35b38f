// Pinch-outs between two joined boreholes.
//
// A borehole pair is a left and a right column of section points, each from
// the top down, joined by edges (left point, right point). The stage works on
// the intervals between consecutive edges of the pair:
//   1. links: loose boundaries of one side that share a layer code with a
//      loose boundary of the other side are joined;
//   2. the intervals are recorded and classified (agreeing codes at the top
//      or the bottom, or nothing in common);
//   3. top pass: layers present on one side only under the upper edge thin
//      out against it; 4. bottom pass: the same against the lower edge;
//   5. lenses (a layer embedded in another on one side) close at a tip point
//      inside the gap; then intervals without common codes are crossed:
//      a one-layer side lets the other side's layers end on the enclosing
//      edges, otherwise a wedge divides the interval along its shorter
//      diagonal.
// Points are appended after the total count, edges after the edge count; no
// existing point moves.
#include "sections/correlate/pinch.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "planar/planar.hpp"
#include "sections/correlate/edge_incidence.hpp"
#include "sections/correlate/listed.hpp"

namespace tarvik {

namespace {

// The lenses of one side close 0.1 of the gap off its middle (0.4 of the gap
// from their own borehole).
constexpr f64 kLensOffset = f32(0.1f);
// The wedge points sit an eighth of the station gap along their edges.
constexpr f64 kWedgeFraction = 0.125;
// After a link to the right point J the next left point searches from J + 1
// (J + kLinkResume + 1): the boundaries just below a link on both sides can
// be linked in turn (starting at J + 2 leaves the top of a layer loose when
// the logs of the two sides disagree on the layer between).
constexpr i32 kLinkResume = 0;

i32 mag(i32 p) { return p < 0 ? -p : p; }

// The edge table as the stage reads and changes it, with the index of the
// edges by their points when one could be had.
class EdgeTab {
 public:
  EdgeTab(i32* edges, i32& count, i32 cap, detail::EdgeIncidence* idx)
      : m_(edges, 2, cap), edges_(edges), count_(count), cap_(cap), idx_(idx) {}

  i32 operator()(i32 r, i32 e) const { return m_(r, e); }
  i32 count() const { return count_; }
  i32 cap() const { return cap_; }
  i32* data() const { return edges_; }

  void set(i32 r, i32 e, i32 v) {
    const i32 old = m_(r, e);
    m_(r, e) = v;
    if (indexed()) idx_->move_end(e, old, v);
  }
  void swap(i32 e) {
    const i32 t = m_(1, e);
    m_(1, e) = m_(2, e);
    m_(2, e) = t;
  }
  // The caller has checked the room.
  i32 append(i32 a, i32 b) {
    ++count_;
    m_(1, count_) = a;
    m_(2, count_) = b;
    if (indexed()) idx_->add(count_, a, b);
    return count_;
  }
  // Whether lookups at point p go through the index.
  bool indexed_at(i32 p) const { return indexed() && idx_->fits(p); }
  // The smallest edge naming point p that accept takes (indexed_at(p) only).
  template <class Accept>
  i32 first_at(i32 p, Accept accept) const {
    return idx_->first(p, accept);
  }
  i32 find_pair(i32 a, i32 b) const {
    if (indexed() && idx_->fits(a))
      return idx_->first(a, [&](i32 e) { return m_(1, e) == a && m_(2, e) == b; });
    return XSC_FIND_PAIR(edges_, count_, a, b);
  }
  i32 find_from(i32 p, i32 first, i32 last) const {
    if (indexed() && idx_->fits(p))
      return idx_->first(
          p, [&](i32 e) { return m_(1, e) == p && m_(2, e) >= first && m_(2, e) <= last; });
    i32 pos = 0;
    XSC_FIND_EDGE_FROM(p, first, last, edges_, count_, pos);
    return pos;
  }
  i32 find_to(i32 p, i32 first, i32 last) const {
    if (indexed() && idx_->fits(p))
      return idx_->first(
          p, [&](i32 e) { return m_(2, e) == p && m_(1, e) >= first && m_(1, e) <= last; });
    i32 pos = 0;
    XSC_FIND_EDGE_TO(p, first, last, edges_, count_, pos);
    return pos;
  }

 private:
  bool indexed() const { return idx_ != nullptr && idx_->active(); }
  Mat<i32> m_;
  i32* edges_;
  i32& count_;
  i32 cap_;
  detail::EdgeIncidence* idx_;
};

// An index for the stage: room for the edges and points a stage typically
// adds, within the caller's capacities; null (plain lookups) when it cannot
// be had.
class StageIndex {
 public:
  StageIndex(const i32* edges, i32 ecount, i32 ecap, i32 total, i32 pcap, i32 first = 1) {
    const i64 me = std::min<i64>(ecap, 2 * i64{ecount} + 4096);
    const i64 mp = std::min<i64>(pcap, 2 * i64{total} + 4096);
    ok_ = ecount >= 0 && total >= 0 && me >= ecount &&
          idx_.build(edges, ecount, static_cast<i32>(me), static_cast<i32>(mp), first);
  }
  detail::EdgeIncidence* get() { return ok_ ? &idx_ : nullptr; }

 private:
  detail::EdgeIncidence idx_;
  bool ok_ = false;
};

// One interval between two consecutive edges of the pair.
struct Interval {
  i32 lu = -1, ru = -1, cl = 0, cr = 0, ll = 0, rl = 0, al = 0, ar = 0;
};

// The interval records of a pair: fields 1..8 as located (lu and ru negated
// as marks), 9..12 the working copies of lu, ll, ru, rl.
i32 s_rec[12 * kPinchRecords];
i32 s_runs[2 * kPinchRuns];
// The tidy step's local edges (with their numbers in the section), loop list
// and loop table.
i32 s_tidy_local[2 * kTidyEdges];
i32 s_tidy_global[kTidyEdges];
i32 s_tidy_list[kTidyLoopList];
i32 s_tidy_table[3 * kTidyLoops];

// One borehole pair being pinched.
struct Pair {
  Pair(const i32* a, f64* p, i32& t, i32 pc, EdgeTab& e)
      : attr(a, 5, kUnknownCount), pt(p, 2, pc), pts(p), attrp(a), total(t), pcap(pc), ed(e) {}

  Mat<const i32> attr;
  Mat<f64> pt;
  const f64* pts;
  const i32* attrp;
  i32& total;
  i32 pcap;
  EdgeTab& ed;
  i32 lf = 0, link_end = 0, lend = 0;  // left column, end of the link walk, end of the column
  i32 rf = 0, rend = 0;                // right column
  i32 partner_max = 0;                 // the next joined point's partner lies at or before it
  f64 xl = 0.0, xr = 0.0;              // stations of the two boreholes
  f64 pinch = 0.0;  // top and bottom passes reach at most this far (0: no bound)
  // Listed codes: a layer listed in the top run of listed layers at one side
  // only is wedged, the wedge's side forced (selector); lens tips at 0.4 of
  // the pinch length from their borehole (tip_g > 0).
  const i32* listed = nullptr;
  i32 nlisted = 0;
  bool selector = false;
  f64 tip_g = 0.0;
  i32 lfirst = 0, rfirst = 0, rlast = 0;  // the boreholes' first and last points
  i32 flag = 0;
  bool incomplete = false;

  // The columns of rows left and right of a table of ld fields whose
  // columns run from field 2 to field `last` (the links to field `link`).
  void columns(const i32* table, i32 ld, i32 left, i32 right, i32 link, i32 last) {
    const Mat<const i32> t(table, ld, kUnknownCount);
    lf = t(2, left);
    link_end = t(link, left);
    lend = t(last, left);
    rf = t(2, right);
    rend = t(last, right);
    xl = pt(1, lf);
    xr = pt(1, rf);
    lfirst = lf;
    rfirst = rf;
    rlast = rend;
  }

  i32 above(i32 p) const {
    i32 f4 = 0, a = 0, b = 0;
    XSC_DECODE_ATTR(attrp, p, f4, a, b);
    return a;
  }
  i32 below(i32 p) const {
    i32 f4 = 0, a = 0, b = 0;
    XSC_DECODE_ATTR(attrp, p, f4, a, b);
    return b;
  }
  f64 st(i32 p) const { return pt(1, p); }
  f64 el(i32 p) const { return pt(2, p); }
  // Appends a point (station and elevation); the caller has checked the room.
  i32 add_point(f64 x, f64 y) {
    ++total;
    pt(1, total) = x;
    pt(2, total) = y;
    return total;
  }
};

void locate(const Pair& c, i32 p, Interval& v) {
  v = Interval{};
  const i32 e = c.ed.find_from(p, c.rf, c.rend);
  if (e == 0) return;
  v.lu = p;
  v.ru = c.ed(2, e);
  v.cl = c.below(v.lu);
  v.cr = c.below(v.ru);
  for (i32 q = p + 1; q <= c.lend; ++q) {
    const i32 f = c.ed.find_from(q, c.rf, c.rend);
    if (f != 0 && c.ed(2, f) <= c.partner_max) {
      v.ll = q;
      v.rl = c.ed(2, f);
      v.al = c.above(v.ll);
      v.ar = c.above(v.rl);
      return;
    }
  }
}

// The link step of the interval located from p; the next walk point is
// returned in next (the interval's lower left end).
void pinch_step(Pair& c, i32 p, i32& next) {
  Interval v;
  locate(c, p, v);
  next = v.ll;
  if (p == c.lend || v.ll == v.lu + 1 || v.rl == v.ru + 1) {
    c.flag = -1;
    return;
  }
  i32 j0 = v.ru;
  for (i32 i = v.lu + 1; i <= v.ll - 1; ++i) {
    for (i32 j = j0 + 1; j <= v.rl - 1; ++j) {
      if (c.above(j) == c.above(i) || c.below(j) == c.below(i)) {
        if (c.ed.count() >= c.ed.cap()) {
          c.flag = 2;
          return;
        }
        c.ed.append(i, j);
        j0 = j + kLinkResume;
        break;
      }
    }
  }
}

// Puts n points along edge e from its end `from` (1 or 2) towards the other
// end, i * len / (n + 1) apart with len the edge's length (at most limit when
// limit > 0), and hangs the boundaries b0, b0 + step, ... on them: a chain
// edge to the point before (from's end for the first) and a link edge to the
// boundary, oriented as chain_new_first / link_new_first say; e then joins
// the last new point to its other end.
void subdivide(Pair& c, i32 e, i32 from, i32 b0, i32 bstep, i32 n, bool chain_new_first,
               bool link_new_first, f64 limit) {
  if (n <= 0) return;
  if (i64{c.total} + n + 1 > c.pcap) {
    c.flag = 1;
    return;
  }
  if (i64{c.ed.count()} + 2 * i64{n} + 2 > c.ed.cap()) {
    c.flag = 2;
    return;
  }
  const i32 s = mag(c.ed(from, e)), o = mag(c.ed(3 - from, e));
  const f64 xs = c.st(s), ys = c.el(s), xo = c.st(o), yo = c.el(o);
  f64 len = PLN_DIST(xs, ys, xo, yo);
  if (limit > 0.0 && limit < len) len = limit;
  i32 prev = c.ed(from, e);
  for (i32 i = 1; i <= n; ++i) {
    f64 x = 0.0, y = 0.0;
    PLN_POINT_ALONG(xs, ys, xo, yo, i * len / (n + 1), x, y);
    const i32 q = c.add_point(x, y);
    if (chain_new_first)
      c.ed.append(q, prev);
    else
      c.ed.append(prev, q);
    const i32 b = b0 + (i - 1) * bstep;
    if (link_new_first)
      c.ed.append(q, b);
    else
      c.ed.append(b, q);
    prev = q;
  }
  c.ed.set(from, e, prev);
}

// The top pass of one interval against its upper edge e (see XSC_PINCH_BUILD).
void build_top(Pair& c, i32 e, i32& lu, i32& ru, i32 ll, i32 rl, i32 cl, i32 cr, f64 limit) {
  if (cl == cr) return;
  i32 k = 0;
  if (ll - lu > 1) {
    XSC_FIND_CODE_BELOW(c.attrp, lu, ll, cr, k);
    if (k != 0) {
      // Left boundaries lu + 1..k thin out along the edge from lu.
      subdivide(c, e, 1, lu + 1, 1, k - lu, false, false, limit);
      lu = k;
    }
  } else if (rl - ru >= 2) {
    XSC_FIND_CODE_BELOW(c.attrp, ru, rl, cl, k);
    if (k != 0) {
      // Right boundaries ru + 1..k thin out along the edge from ru.
      subdivide(c, e, 2, ru + 1, 1, k - ru, true, true, limit);
      ru = k;
    }
  }
}

// The bottom pass of one interval against its lower edge e.
void build_bottom(Pair& c, i32 e, i32 lu, i32 ru, i32& ll, i32& rl, i32 al, i32 ar, f64 limit) {
  if (al == ar) return;
  i32 k = 0;
  if (ll - lu >= 2) {
    XSC_FIND_CODE_ABOVE(c.attrp, lu, ll, ar, k);
    if (k != 0) {
      // Left boundaries k..ll - 1 thin out along the edge from rl, the
      // highest reaching farthest.
      subdivide(c, e, 2, k, 1, ll - k, true, false, limit);
      ll = k;
    }
  } else if (rl - ru >= 2) {
    XSC_FIND_CODE_ABOVE(c.attrp, ru, rl, al, k);
    if (k != 0) {
      // Right boundaries rl - 1 down to k thin out along the edge from rl.
      subdivide(c, e, 2, rl - 1, -1, rl - k, true, true, limit);
      rl = k;
    }
  }
}

// The lenses of one side's interval (t, u), the other side's being (t2, u2).
void lens_side(Pair& c, bool left, i32 t, i32 u, i32 t2, i32 u2) {
  if (u - t < 3) return;
  const i32 x_code = c.below(t);
  i32 nruns = 0, full = 0;
  XSC_CODE_RUNS(c.attrp, t + 1, u - 1, u, x_code, s_runs, nruns, kPinchRuns, full);
  if (full != 0) c.incomplete = true;
  const Mat<const i32> runs(s_runs, 2, kPinchRuns);
  for (i32 r = 1; r <= nruns; ++r) {
    const i32 s = runs(1, r), e = runs(2, r);
    if (c.total >= c.pcap) {
      c.flag = 1;
      return;
    }
    if (i64{c.ed.count()} + (e - s + 1) > c.ed.cap()) {
      c.flag = 2;
      return;
    }
    f64 x = 0.0;
    if (c.tip_g > 0.0) {
      const f64 g = c.tip_g;
      x = left ? (2.0 * c.xl + g) * 0.5 - g * kLensOffset : (2.0 * c.xr - g) * 0.5 + g * kLensOffset;
    } else {
      const f64 mid = (c.xl + c.xr) * 0.5, off = (c.xr - c.xl) * kLensOffset;
      x = left ? mid - off : mid + off;
    }
    const f64 y = XSC_WEDGE_HEIGHT(c.pts, s, e, t, u, t2, u2, x);
    const i32 tip = c.add_point(x, y);
    for (i32 b = s; b <= e; ++b) {
      if (left)
        c.ed.append(b, tip);
      else
        c.ed.append(tip, b);
    }
  }
}

// Whether edge e's midpoint station lies strictly between the stations of
// the two boreholes.
bool between(const Pair& c, i32 e) {
  const f64 lo = c.xl < c.xr ? c.xl : c.xr, hi = c.xl < c.xr ? c.xr : c.xl;
  const f64 h = (c.st(mag(c.ed(1, e))) + c.st(mag(c.ed(2, e)))) * 0.5;
  return lo < h && h < hi;
}

// Exchanges the entries of every edge between the two boreholes.
void flip_between(Pair& c) {
  for (i32 e = 1; e <= c.ed.count(); ++e)
    if (between(c, e)) c.ed.swap(e);
}

// The fraction of the way from a to b at which k lies, by elevation; by
// position in the column when a and b lie at one elevation.
f64 depth_ratio(const Pair& c, i32 a, i32 b, i32 k) {
  const f64 d = c.el(a) - c.el(b);
  if (d == 0.0) return static_cast<f64>(k - a) / static_cast<f64>(b - a);
  return (c.el(a) - c.el(k)) / d;
}

// The dividing wedge of the interval (lu, ru, ll, rl), the left column lying
// within l0..l1 and the right one within r0..r1. With `turned` the wedge
// sees every edge between the boreholes with its entries exchanged and the
// edges between them are exchanged again afterwards; this is done without
// touching the other edges: an unchanged edge lies between the boreholes
// after the wedge as it did before, so its two exchanges cancel. The
// lookups read the exchanged entries, the two enclosing edges are written
// through them, and at the end an enclosing edge is exchanged when it lay
// between the boreholes before and not after (or the other way round), a
// new edge when it lies between them.
void pinch_wedge(Pair& c, bool turned, i32 l0, i32 l1, i32 r0, i32 r1, i32 lu, i32 ru, i32 ll,
                 i32 rl) {
  // Points made along each side (none when the side's boundaries come in the
  // wrong order: the loops below then do not run).
  const i32 b = std::max(ll - lu - 1, 0) + std::max(rl - ru - 1, 0);
  if (i64{c.total} + b + 2 > c.pcap) {
    c.flag = 1;
    return;
  }
  if (i64{c.ed.count()} + 2 * i64{b} + 3 > c.ed.cap()) {
    c.flag = 2;
    return;
  }
  const f64 dt = std::fabs(c.st(ru) - c.st(lu)) * kWedgeFraction;
  const f64 db = std::fabs(c.st(rl) - c.st(ll)) * kWedgeFraction;
  // Entry r of edge e as the wedge sees it (t: e lay between the boreholes).
  auto view = [&](i32 r, i32 e, bool t) { return c.ed(t ? 3 - r : r, e); };
  i32 eu = 0, el = 0;
  bool tu = false, tl = false;
  if (!turned) {
    eu = c.ed.find_to(ru, l0, l1);
    el = c.ed.find_from(ll, r0, r1);
  } else {
    eu = c.ed.first_at(ru, [&](i32 e) {
      const bool t = between(c, e);
      return view(2, e, t) == ru && view(1, e, t) >= l0 && view(1, e, t) <= l1;
    });
    el = c.ed.first_at(ll, [&](i32 e) {
      const bool t = between(c, e);
      return view(1, e, t) == ll && view(2, e, t) >= r0 && view(2, e, t) <= r1;
    });
    tu = eu != 0 && between(c, eu);
    tl = el != 0 && between(c, el);
  }
  if (eu == 0 || el == 0) return;  // the interval lost an enclosing edge
  auto set_view = [&](i32 r, i32 e, bool t, i32 v) { c.ed.set(t ? 3 - r : r, e, v); };
  const i32 ul = view(1, eu, tu), lr = view(2, el, tl);
  f64 x1 = 0.0, y1 = 0.0, x2 = 0.0, y2 = 0.0;
  PLN_POINT_ALONG(c.st(ru), c.el(ru), c.st(mag(ul)), c.el(mag(ul)), dt, x1, y1);
  PLN_POINT_ALONG(c.st(ll), c.el(ll), c.st(mag(lr)), c.el(mag(lr)), db, x2, y2);
  const i32 p2 = c.add_point(x2, y2);
  const i32 p1 = c.add_point(x1, y1);
  const i32 e_low = c.ed.append(p2, lr);
  const i32 e_up = c.ed.append(ul, p1);
  c.ed.append(p2, p1);
  set_view(2, el, tl, p2);
  set_view(1, eu, tu, p1);
  // Layers present on the left end on the upper edge, left of P1.
  const f64 reach_l = std::fabs(c.st(p1) - c.st(lu));
  i32 prev = lu;
  for (i32 k = lu + 1; k <= ll - 1; ++k) {
    f64 x = 0.0, y = 0.0;
    PLN_POINT_ALONG(c.st(lu), c.el(lu), c.st(p1), c.el(p1), depth_ratio(c, lu, ll, k) * reach_l,
                    x, y);
    const i32 q = c.add_point(x, y);
    c.ed.append(k, q);
    c.ed.append(prev, q);
    prev = q;
  }
  if (ll - lu > 1) c.ed.set(1, e_up, prev);
  // Layers present on the right end on the lower edge, right of P2.
  const f64 reach_r = std::fabs(c.st(p2) - c.st(rl));
  prev = rl;
  for (i32 k = rl - 1; k >= ru + 1; --k) {
    f64 x = 0.0, y = 0.0;
    PLN_POINT_ALONG(c.st(rl), c.el(rl), c.st(p2), c.el(p2), depth_ratio(c, rl, ru, k) * reach_r,
                    x, y);
    const i32 q = c.add_point(x, y);
    c.ed.append(q, k);
    c.ed.append(q, prev);
    prev = q;
  }
  if (rl - ru > 1) c.ed.set(2, e_low, prev);
  if (turned) {
    if (tl != between(c, el)) c.ed.swap(el);
    if (eu != el && tu != between(c, eu)) c.ed.swap(eu);
    for (i32 e = e_low; e <= c.ed.count(); ++e)
      if (between(c, e)) c.ed.swap(e);
  }
}

// The wedge with the sides exchanged (the dividing line along lu-rl): the
// edges between the boreholes turned round for the wedge and back after it
// (by the index where there is one, else by two passes over the edge table).
void wedge_swapped(Pair& c, i32 lu, i32 ru, i32 ll, i32 rl) {
  if (c.ed.indexed_at(lu) && c.ed.indexed_at(rl)) {
    pinch_wedge(c, true, c.rf, c.rend, c.lf, c.lend, ru, lu, rl, ll);
  } else {
    flip_between(c);
    pinch_wedge(c, false, c.rf, c.rend, c.lf, c.lend, ru, lu, rl, ll);
    flip_between(c);
  }
}

// The wedge along the shorter diagonal of the interval (ll-ru on a tie).
void wedge_orient(Pair& c, i32 lu, i32 ru, i32 ll, i32 rl) {
  if (XSC_DIAGONAL_TEST(c.pts, lu, ru, ll, rl) == 1)
    wedge_swapped(c, lu, ru, ll, rl);
  else
    pinch_wedge(c, false, c.lf, c.lend, c.rf, c.rend, lu, ru, ll, rl);
}

// The whole stage for one pair.
void pinch_pair(Pair& c) {
  c.flag = 0;
  Mat<i32> rec(s_rec, 12, kPinchRecords);
  // 1. Links.
  if (c.link_end > c.lf) {
    i32 p = c.lf;
    for (i32 round = 1; round <= c.link_end - c.lf && p < c.link_end; ++round) {
      i32 next = 0;
      pinch_step(c, p, next);
      if (c.flag > 0) return;
      c.flag = 0;
      p = next;
    }
  }
  // 2. Records of the intervals, and their classes.
  i32 nrec = 0;
  i32 start = c.lf;
  for (i32 round = 1; round <= c.lend - c.lf && start < c.lend; ++round) {
    Interval v;
    locate(c, start, v);
    if (nrec == kPinchRecords) {
      c.incomplete = true;
      break;
    }
    ++nrec;
    // An interval without an upper or a lower edge is left to no pass.
    const bool whole = v.lu >= 0 && v.ll > 0;
    const i32 f[12] = {whole ? v.lu : -1, whole ? v.ru : -1, v.cl, v.cr, v.ll, v.rl,
                       v.al,              v.ar,              v.lu, v.ll, v.ru, v.rl};
    for (i32 r = 1; r <= 12; ++r) rec(r, nrec) = f[r - 1];
    start = v.ll;
    if (v.ll == c.lend || v.lu == -1) break;
  }
  for (i32 i = 1; i <= nrec; ++i) {
    const i32 lu = rec(1, i), ru = rec(2, i), ll = rec(5, i), rl = rec(6, i);
    if (lu < 0) continue;
    if (ll == lu + 1 && rl == ru + 1) {
      if (rec(3, i) == rec(4, i))
        rec(2, i) = -ru;
      else
        rec(1, i) = -lu;
    } else if (rec(3, i) != rec(4, i) && rec(7, i) != rec(8, i)) {
      rec(1, i) = -lu;
    }
  }
  // 3. Top pass.
  for (i32 i = 1; i <= nrec; ++i) {
    if (rec(1, i) < 0 || rec(2, i) < 0) continue;
    const i32 e = c.ed.find_pair(rec(1, i), rec(2, i));
    if (e == 0) continue;
    build_top(c, e, rec(9, i), rec(11, i), rec(10, i), rec(12, i), rec(3, i), rec(4, i), c.pinch);
    if (c.flag != 0) return;
    rec(3, i) = rec(4, i) = c.below(rec(9, i));
  }
  // 4. Bottom pass.
  for (i32 i = 1; i <= nrec; ++i) {
    if (rec(1, i) < 0 || rec(2, i) < 0) continue;
    const i32 e = c.ed.find_pair(rec(5, i), rec(6, i));
    if (e == 0) continue;
    build_bottom(c, e, rec(9, i), rec(11, i), rec(10, i), rec(12, i), rec(7, i), rec(8, i),
                 c.pinch);
    if (c.flag != 0) return;
    rec(7, i) = rec(8, i) = c.above(rec(10, i));
  }
  // 5. Lenses.
  for (i32 i = 1; i <= nrec; ++i) {
    if (rec(1, i) < 0 || rec(2, i) < 0) continue;
    lens_side(c, true, rec(9, i), rec(10, i), rec(11, i), rec(12, i));
    if (c.flag != 0) return;
    lens_side(c, false, rec(11, i), rec(12, i), rec(9, i), rec(10, i));
    if (c.flag != 0) return;
  }
  // 6. Intervals with nothing in common.
  for (i32 i = 1; i <= nrec; ++i) {
    if (rec(1, i) >= 0 || rec(2, i) < 0) continue;
    const i32 lu = -rec(1, i), ru = rec(2, i), cl = rec(3, i), cr = rec(4, i);
    const i32 ll = rec(5, i), rl = rec(6, i), al = rec(7, i), ar = rec(8, i);
    bool done = false;
    i32 s = 0, t = 0, found = 0;
    // Listed layers at one side only: the wedge, on that side's terms.
    if (c.selector && c.nlisted != 0) {
      const i32 ls = XSC_PINCH_LISTED_AT(c.attrp, c.lfirst, c.lend, cl, lu, c.listed, c.nlisted);
      const i32 rs = XSC_PINCH_LISTED_AT(c.attrp, c.rfirst, c.rlast, cr, ru, c.listed, c.nlisted);
      if (ls != rs) {
        if (ls == 1)
          pinch_wedge(c, false, c.lf, c.lend, c.rf, c.rend, lu, ru, ll, rl);
        else
          wedge_swapped(c, lu, ru, ll, rl);
        if (c.flag != 0) return;
        continue;
      }
    }
    if (cl == al && rl - ru > 1) {
      // The left side is one layer: the right side's other layers end on the
      // enclosing edges.
      XSC_RUN_THICKNESS(c.attrp, c.pts, cl, ru, rl, s, t, found);
      if (found != 0) {
        const i32 eu = c.ed.find_pair(lu, ru);
        if (eu != 0) subdivide(c, eu, 2, ru + 1, 1, s - ru, true, true, 0.0);
        if (c.flag != 0) return;
        const i32 el = c.ed.find_pair(ll, rl);
        if (el != 0) subdivide(c, el, 2, rl - 1, -1, rl - t, true, true, 0.0);
        done = true;
      }
    } else if (ar == cr && ll - lu > 1) {
      XSC_RUN_THICKNESS(c.attrp, c.pts, cr, lu, ll, s, t, found);
      if (found != 0) {
        const i32 eu = c.ed.find_pair(lu, ru);
        if (eu != 0) subdivide(c, eu, 1, lu + 1, 1, s - lu, false, false, 0.0);
        if (c.flag != 0) return;
        const i32 el = c.ed.find_pair(ll, rl);
        if (el != 0) subdivide(c, el, 2, t, 1, ll - t, true, false, 0.0);
        done = true;
      }
    }
    if (!done) wedge_orient(c, lu, ru, ll, rl);
    if (c.flag != 0) return;
  }
}

// The rules of the listed-code builds, none by default.
struct Rules {
  const i32* listed = nullptr;
  i32 nlisted = 0;
  bool selector = false;
  f64 tip_g = 0.0;
  void apply(Pair& c) const {
    c.listed = listed;
    c.nlisted = nlisted;
    c.selector = selector;
    c.tip_g = tip_g;
  }
};

// The pair of rows (left, right) of a section borehole table.
void pinch_simple(const i32* attr, f64* pts, i32& total, i32 pcap, const i32* table, i32 nrows,
                  i32 left, i32 right, EdgeTab& ed, i32& flag, bool& incomplete,
                  const Rules& rules = Rules{}) {
  Pair c(attr, pts, total, pcap, ed);
  c.columns(table, 3, left, right, 3, 3);
  c.partner_max = Mat<const i32>(table, 3, nrows)(3, nrows);
  rules.apply(c);
  pinch_pair(c);
  flag = c.flag;
  incomplete = c.incomplete;
}

void pinch_group(const i32* attr, f64* pts, i32& total, i32 pcap, const i32* table, i32 npoints,
                 i32 left, i32 right, EdgeTab& ed, i32& flag, f64 pinch,
                 const Rules& rules = Rules{}) {
  Pair c(attr, pts, total, pcap, ed);
  c.columns(table, 4, left, right, 3, 4);
  c.partner_max = npoints;
  c.pinch = pinch > 0.0 ? pinch : 0.0;
  rules.apply(c);
  pinch_pair(c);
  flag = c.flag;
  if (flag == 0 && c.incomplete) flag = 3;
}

void neighbours(const i32* attr, f64* pts, i32& total, i32 pcap, const i32* table, i32 nrows,
                EdgeTab& ed, i32& flag) {
  flag = 0;
  bool any_incomplete = false;
  for (i32 i = 1; i <= nrows - 1; ++i) {
    bool incomplete = false;
    pinch_simple(attr, pts, total, pcap, table, nrows, i, i + 1, ed, flag, incomplete);
    any_incomplete = any_incomplete || incomplete;
    if (flag != 0) return;
  }
  if (any_incomplete) flag = 3;
}

}  // namespace

// ---- lookups -------------------------------------------------------------

i32 XSC_FIND_PAIR(const i32* edges, i32 ecount, i32 a, i32 b) {
  const Mat<const i32> e(edges, 2, ecount < 0 ? 0 : ecount);
  for (i32 k = 1; k <= ecount; ++k)
    if (e(1, k) == a && e(2, k) == b) return k;
  return 0;
}

void XSC_FIND_EDGE_FROM(i32 p, i32 first, i32 last, const i32* edges, i32 ecount, i32& pos) {
  const Mat<const i32> e(edges, 2, ecount < 0 ? 0 : ecount);
  pos = 0;
  for (i32 k = 1; k <= ecount; ++k)
    if (e(1, k) == p && e(2, k) >= first && e(2, k) <= last) {
      pos = k;
      return;
    }
}

void XSC_FIND_EDGE_TO(i32 p, i32 first, i32 last, const i32* edges, i32 ecount, i32& pos) {
  const Mat<const i32> e(edges, 2, ecount < 0 ? 0 : ecount);
  pos = 0;
  for (i32 k = 1; k <= ecount; ++k)
    if (e(2, k) == p && e(1, k) >= first && e(1, k) <= last) {
      pos = k;
      return;
    }
}

void XSC_FIND_CODE_BELOW(const i32* attr, i32 a, i32 b, i32 code, i32& point) {
  const Mat<const i32> at(attr, 5, kUnknownCount);
  point = 0;
  for (i32 p = a; p <= b; ++p)
    if (at(3, p) % 1000 == code) {
      point = p;
      return;
    }
}

void XSC_FIND_CODE_ABOVE(const i32* attr, i32 a, i32 b, i32 code, i32& point) {
  const Mat<const i32> at(attr, 5, kUnknownCount);
  point = 0;
  for (i32 p = b; p >= a; --p)
    if (at(3, p) / 1000 == code) {
      point = p;
      return;
    }
}

void XSC_CODE_RUNS(const i32* attr, i32 a, i32 b, i32 bottom, i32 code, i32* runs, i32& nruns,
                   i32 cap, i32& flag) {
  const Mat<i32> r(runs, 2, cap < 0 ? 0 : cap);
  nruns = 0;
  flag = 0;
  auto codes = [&](i32 p, i32& above, i32& below) {
    i32 f4 = 0;
    XSC_DECODE_ATTR(attr, p, f4, above, below);
  };
  i32 i = a;
  while (i <= b) {
    i32 above = 0, below = 0;
    codes(i, above, below);
    if (above != code) {
      ++i;
      continue;
    }
    i32 end = 0;
    for (i32 e = i + 1; e <= bottom; ++e) {
      codes(e, above, below);
      if (below == code) {
        end = e;
        break;
      }
    }
    if (end == 0) return;  // the layer does not close: no lens
    if (nruns >= cap) {
      flag = 1;
      return;
    }
    ++nruns;
    r(1, nruns) = i;
    r(2, nruns) = end;
    if (end >= bottom - 1) return;
    i = end + 1;
  }
}

void XSC_RUN_THICKNESS(const i32* attr, const f64* pts, i32 code, i32 a, i32 b, i32& s, i32& t,
                       i32& found) {
  const Mat<const f64> pt(pts, 2, kUnknownCount);
  auto codes = [&](i32 p, i32& above, i32& below) {
    i32 f4 = 0;
    XSC_DECODE_ATTR(attr, p, f4, above, below);
  };
  found = 0;
  i32 s0 = b;
  for (i32 p = a; p <= b; ++p) {
    i32 above = 0, below = 0;
    codes(p, above, below);
    if (below == code) {
      s0 = p;
      break;
    }
  }
  s = s0;
  t = s0;
  if (s0 == b) return;
  for (i32 p = b; p >= s0; --p) {
    i32 above = 0, below = 0;
    codes(p, above, below);
    if (above == code) {
      t = p;
      break;
    }
  }
  if (pt(2, s) - pt(2, t) > 0.0) found = 1;
}

f64 XSC_WEDGE_HEIGHT(const f64* pts, i32 s, i32 e, i32 t, i32 u, i32 t2, i32 u2, f64 x) {
  const Mat<const f64> pt(pts, 2, kUnknownCount);
  const f64 c = (pt(2, s) + pt(2, e)) * 0.5;
  // The lens keeps its relative depth in the other side's interval; an
  // interval without thickness puts it half way.
  const f64 thick = pt(2, t) - pt(2, u);
  const f64 c2 = thick != 0.0 ? pt(2, t2) - (pt(2, t) - c) * (pt(2, t2) - pt(2, u2)) / thick
                              : (pt(2, t2) + pt(2, u2)) * 0.5;
  const f64 gap = pt(1, t2) - pt(1, t);
  if (gap == 0.0) return c;
  return c + (x - pt(1, t)) * (c2 - c) / gap;
}

i32 XSC_DIAGONAL_TEST(const f64* pts, i32 lu, i32 ru, i32 ll, i32 rl) {
  const Mat<const f64> pt(pts, 2, kUnknownCount);
  return PLN_DIST(pt(1, lu), pt(2, lu), pt(1, rl), pt(2, rl)) <
                 PLN_DIST(pt(1, ll), pt(2, ll), pt(1, ru), pt(2, ru))
             ? 1
             : 0;
}

// ---- the two families ----------------------------------------------------

void XSC_PINCH_NEIGHBOURS(const i32* attr, f64* pts, i32& total, i32 pcap, const i32* table,
                          i32 nrows, i32* edges, i32& ecount, i32 ecap, i32& flag) {
  StageIndex idx(edges, ecount, ecap, total, pcap);
  EdgeTab ed(edges, ecount, ecap, idx.get());
  neighbours(attr, pts, total, pcap, table, nrows, ed, flag);
}

void XSC_PINCH_NEIGHBOURS_plain(const i32* attr, f64* pts, i32& total, i32 pcap, const i32* table,
                                i32 nrows, i32* edges, i32& ecount, i32 ecap, i32& flag) {
  EdgeTab ed(edges, ecount, ecap, nullptr);
  neighbours(attr, pts, total, pcap, table, nrows, ed, flag);
}

void XSC_PINCH_PAIR_SIMPLE(const i32* attr, f64* pts, i32& total, i32 pcap, const i32* table,
                           i32 nrows, i32 left, i32 right, i32* edges, i32& ecount, i32 ecap,
                           i32& flag) {
  StageIndex idx(edges, ecount, ecap, total, pcap);
  EdgeTab ed(edges, ecount, ecap, idx.get());
  bool incomplete = false;
  pinch_simple(attr, pts, total, pcap, table, nrows, left, right, ed, flag, incomplete);
  if (flag == 0 && incomplete) flag = 3;
}

void XSC_PINCH_PAIR(const i32* attr, f64* pts, i32& total, i32 pcap, const i32* table,
                    i32 npoints, i32 left, i32 right, i32* edges, i32& ecount, i32 ecap,
                    i32& flag, f64 pinch) {
  StageIndex idx(edges, ecount, ecap, total, pcap);
  EdgeTab ed(edges, ecount, ecap, idx.get());
  pinch_group(attr, pts, total, pcap, table, npoints, left, right, ed, flag, pinch);
}

namespace {

void pair_since(const i32* attr, f64* pts, i32& total, i32 pcap, const i32* table, i32 npoints,
                i32 left, i32 right, i32* edges, i32& ecount, i32 ecap, i32& flag, f64 pinch,
                i32 first, detail::EdgeIncidence* reuse, const Rules& rules) {
  if (reuse != nullptr && reuse->index(edges, ecount, first)) {
    EdgeTab ed(edges, ecount, ecap, reuse);
    pinch_group(attr, pts, total, pcap, table, npoints, left, right, ed, flag, pinch, rules);
    return;
  }
  StageIndex idx(edges, ecount, ecap, total, pcap, first);
  EdgeTab ed(edges, ecount, ecap, idx.get());
  pinch_group(attr, pts, total, pcap, table, npoints, left, right, ed, flag, pinch, rules);
}

Rules group_rules(const i32* listed, i32 k, f64 pinch) {
  Rules r;
  r.listed = listed;
  r.nlisted = k;
  r.selector = true;
  r.tip_g = pinch;
  return r;
}

}  // namespace

void XSC_PINCH_PAIR_SINCE(const i32* attr, f64* pts, i32& total, i32 pcap, const i32* table,
                          i32 npoints, i32 left, i32 right, i32* edges, i32& ecount, i32 ecap,
                          i32& flag, f64 pinch, i32 first, detail::EdgeIncidence* reuse) {
  pair_since(attr, pts, total, pcap, table, npoints, left, right, edges, ecount, ecap, flag, pinch,
             first, reuse, Rules{});
}

void XSC_PINCH_PAIR_G(const i32* attr, f64* pts, i32& total, i32 pcap, const i32* table,
                      i32 npoints, i32 left, i32 right, i32* edges, i32& ecount, i32 ecap,
                      i32& flag, f64 pinch, const i32* listed, i32 k) {
  pair_since(attr, pts, total, pcap, table, npoints, left, right, edges, ecount, ecap, flag, pinch,
             1, nullptr, group_rules(listed, k, pinch));
}

void XSC_PINCH_PAIR_G_SINCE(const i32* attr, f64* pts, i32& total, i32 pcap, const i32* table,
                            i32 npoints, i32 left, i32 right, i32* edges, i32& ecount, i32 ecap,
                            i32& flag, f64 pinch, const i32* listed, i32 k, i32 first,
                            detail::EdgeIncidence* reuse) {
  pair_since(attr, pts, total, pcap, table, npoints, left, right, edges, ecount, ecap, flag, pinch,
             first, reuse, group_rules(listed, k, pinch));
}

void XSC_PINCH_PAIR_G_plain(const i32* attr, f64* pts, i32& total, i32 pcap, const i32* table,
                            i32 npoints, i32 left, i32 right, i32* edges, i32& ecount, i32 ecap,
                            i32& flag, f64 pinch, const i32* listed, i32 k) {
  EdgeTab ed(edges, ecount, ecap, nullptr);
  pinch_group(attr, pts, total, pcap, table, npoints, left, right, ed, flag, pinch,
              group_rules(listed, k, pinch));
}

void XSC_PINCH_PAIR_SIMPLE_H(const i32* attr, f64* pts, i32& total, i32 pcap, const i32* table,
                             i32 nrows, i32 left, i32 right, i32* edges, i32& ecount, i32 ecap,
                             i32& flag, const i32* listed, i32 k) {
  // The tidy step below changes the edges behind the stage's back: the
  // stage reads the table itself.
  EdgeTab ed(edges, ecount, ecap, nullptr);
  Rules r;
  r.listed = listed;
  r.nlisted = k;
  r.selector = true;
  bool incomplete = false;
  pinch_simple(attr, pts, total, pcap, table, nrows, left, right, ed, flag, incomplete, r);
  if (flag != 0) return;
  i32 tidy = 0;
  XSC_PINCH_TIDY_PAIR(attr, pts, table, left, right, edges, ecount, s_tidy_local, s_tidy_global,
                      kTidyEdges, s_tidy_list, kTidyLoopList, s_tidy_table, kTidyLoops, tidy);
  if (incomplete) flag = 3;
}

void XSC_PINCH_NEIGHBOURS_H(const i32* attr, f64* pts, i32& total, i32 pcap, const i32* table,
                            i32 nrows, i32* edges, i32& ecount, i32 ecap, i32& flag,
                            const i32* listed, i32 k) {
  flag = 0;
  bool any_incomplete = false;
  for (i32 i = 1; i <= nrows - 1; ++i) {
    XSC_PINCH_PAIR_SIMPLE_H(attr, pts, total, pcap, table, nrows, i, i + 1, edges, ecount, ecap,
                            flag, listed, k);
    if (flag == 3) {
      any_incomplete = true;
      flag = 0;
    }
    if (flag != 0) return;
  }
  if (any_incomplete) flag = 3;
}

void XSC_PINCH_PAIR_plain(const i32* attr, f64* pts, i32& total, i32 pcap, const i32* table,
                          i32 npoints, i32 left, i32 right, i32* edges, i32& ecount, i32 ecap,
                          i32& flag, f64 pinch) {
  EdgeTab ed(edges, ecount, ecap, nullptr);
  pinch_group(attr, pts, total, pcap, table, npoints, left, right, ed, flag, pinch);
}

void XSC_PINCH_BUILD(const i32* attr, f64* pts, i32& total, i32 pcap, i32* edges, i32& ecount,
                     i32 ecap, i32 e, i32& lu, i32& ru, i32 ll, i32 rl, i32 cl, i32 cr, f64 pinch,
                     i32& flag) {
  EdgeTab ed(edges, ecount, ecap, nullptr);
  Pair c(attr, pts, total, pcap, ed);
  build_top(c, e, lu, ru, ll, rl, cl, cr, pinch);
  flag = c.flag;
}

void XSC_PINCH_BUILD_B(const i32* attr, f64* pts, i32& total, i32 pcap, i32* edges, i32& ecount,
                       i32 ecap, i32 e, i32 lu, i32 ru, i32& ll, i32& rl, i32 al, i32 ar,
                       f64 pinch, i32& flag) {
  EdgeTab ed(edges, ecount, ecap, nullptr);
  Pair c(attr, pts, total, pcap, ed);
  build_bottom(c, e, lu, ru, ll, rl, al, ar, pinch);
  flag = c.flag;
}

}  // namespace tarvik
