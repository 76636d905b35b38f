// Geological sections family (QX_IG_*): the simple and the correlated
// section (QX_IG_H3S, QX_IG_G3Q) over boreholes with random layer codes and
// elevations, the gathering steps (QX_IG_H8, QX_IG_H9), edge codes of loops
// (QX_IG_L37), edge lists and chains (QX_IG_L21, QX_IG_L22), profile
// crossings and their merge (QX_IG_PR1, QX_IG_PR2), the traced builds and
// loops by strips (QX_IG_G3G, QX_IG_G3GG, QX_IG_L36, QX_IG_L40), borehole
// points from layer logs (QX_IG_H1), the outline chains, region queries,
// recoding and labels, the fit to the ground line and the plain region build
// (QX_IG_H6, IG2, IG3, R25, R25Q, R25D, R26, R27, H7, L35, L38), with tight
// capacities, hostile reals and counts, and every caller array of exactly
// the size the header gives. After each call of the simple section, its gathering steps and the
// layer logs: the tables it reads as they were, nothing written on an
// argument error, counts within their capacities, edges naming points of
// the section, points of numbers from input of numbers.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "fuzz_checks.hpp"
#include "fuzz_input.hpp"
#include "tarvik.h"

namespace {

using fuzz::Array;
using fuzz::Input;

// Turns a capacity or count into an array size: a negative one gives an empty array, and the
// 64-bit result keeps products such as 5 * sz(pcap) from overflowing.
int64_t sz(int32_t c) { return std::max<int64_t>(c, 0); }

// Borehole input: points, attributes and the borehole table.
struct Holes {
  // n counts the points of all boreholes together, nb the boreholes. The arrays start empty and
  // are replaced in holes() once the sizes are known.
  int32_t n = 0, nb = 0;
  // Three values for each point: x, y and elevation.
  Array<double> pts{0};
  // Five attributes for each point, and for each borehole an id with its first and last point
  // number, counted from 1.
  Array<int32_t> attr{0}, tab{0};
};

// Draws the borehole sizes first, so that the tables can be allocated at exactly the size needed,
// then fills them borehole by borehole.
Holes holes(Input& in, bool hostile) {
  Holes h;
  h.nb = in.range(0, 8);
  std::vector<int32_t> sizes(static_cast<size_t>(h.nb));
  for (int32_t& s : sizes) {
    s = in.pick<int32_t>({1, 2, 3, 5, 8, 12, 30});
    h.n += s;
  }
  h.pts = Array<double>(3 * sz(h.n));
  h.attr = Array<int32_t>(5 * sz(h.n));
  h.tab = Array<int32_t>(3 * sz(h.nb));
  // The two shifts are drawn separately, so a section may be far out in one direction only.
  const double ox = in.pick<double>({0.0, 500000.0}), oy = in.pick<double>({0.0, 5000000.0});
  const bool ordered = in.coin();  // elevations falling down each borehole
  // With a small limit the same layer codes return often, within a borehole and between
  // neighbours.
  const int32_t codes = in.pick<int32_t>({2, 4, 9});
  int32_t p = 0;
  for (int32_t k = 1; k <= h.nb; ++k) {
    // Ids are drawn from 1..10 without a check for repeats, so two boreholes may share one.
    fuzz::at(h.tab, 3, 1, k) = in.range(1, 10);
    fuzz::at(h.tab, 3, 2, k) = p + 1;
    // The rows follow each other without gaps: sizes 3 and 5 give the ranges 1 to 3 and 4 to 8.
    fuzz::at(h.tab, 3, 3, k) = p + sizes[static_cast<size_t>(k - 1)];
    // Drawn once for each borehole, so all its points stand on one vertical line.
    const double x = in.lattice(6, in.pick<double>({10.0, 0.5, 100.0}), ox, hostile);
    const double y = in.lattice(6, 10.0, oy, hostile);
    double z = in.lattice(10, 1.0, 100.0, hostile);
    int32_t above = 0;
    for (int32_t i = 0; i < sizes[static_cast<size_t>(k - 1)]; ++i) {
      ++p;
      fuzz::at(h.pts, 3, 1, p) = x;
      fuzz::at(h.pts, 3, 2, p) = y;
      fuzz::at(h.pts, 3, 3, p) = z;
      // A fall of 0 is possible, so even an ordered borehole can have two points at the same
      // elevation.
      z = ordered ? z - in.range(0, 3) : in.lattice(10, 1.0, 90.0, hostile);
      // Takes effect from the next point on. In an ordered borehole the points below it keep
      // falling from this value, so the whole rest stays down there.
      if (hostile && in.one_in(40)) z = -999999.0;
      const int32_t below = in.range(0, codes);
      // Attribute 3 packs the codes above and below the point into one number: 2 above and 4 below
      // give 2004.
      int32_t f3 = above * 1000 + below;
      if (hostile && in.one_in(40)) f3 = in.hostile_int();
      // In at least half the cases the next point takes over this code as the one above it, so the
      // layer is continuous; otherwise the two points may disagree about the layer between them.
      above = in.coin() ? below : in.range(0, codes);
      // Field 3 alone carries the layer codes; the other four are small numbers, negative ones
      // included.
      for (int32_t f = 1; f <= 5; ++f) fuzz::at(h.attr, 5, f, p) = f == 3 ? f3 : in.range(-2, 9);
    }
  }
  // Rows the export must refuse.
  if (hostile && h.nb > 0 && in.one_in(16)) {
    const int32_t k = in.range(1, h.nb);
    fuzz::at(h.tab, 3, in.range(2, 3), k) = in.pick<int32_t>({0, -1, INT32_MIN});
  }
  return h;
}

// A section built by the simple build, for the gathering steps.
struct Built {
  // Capacities for points, boreholes and edges; the arrays are sized from them, and the checks
  // compare the returned counts with them.
  int32_t pcap = 0, bcap = 0, ecap = 0;
  Array<int32_t> attr{0}, stab{0}, edges{0}, codes{0};
  Array<double> pts{0}, tops{0};
  // -1 marks a count the build has not written, so a missing result fails the lower bound of the
  // checks.
  int32_t npoints = -1, total = -1, nsb = -1, ecount = -1;
};

// An id list of k entries (negative ones end correlation groups), now and
// then with a hostile entry; nb now and then a count the export refuses.
Array<int32_t> id_list(Input& in, bool hostile, int32_t k, int32_t& nb) {
  Array<int32_t> ids(sz(k));
  for (int32_t j = 0; j < k; ++j) {
    // The ids reach from -10 to 10 while boreholes carry 1 to 10, so an entry may name a borehole,
    // end a group, name nothing, or repeat an earlier one.
    ids[static_cast<size_t>(j)] = in.range(-10, 10);
    if (hostile && in.one_in(24)) ids[static_cast<size_t>(j)] = in.hostile_int();
  }
  // Changes the caller's copy of the count, not h.nb or the table, so a refused count never alters
  // the borehole data itself.
  if (hostile && in.one_in(24)) nb = in.pick<int32_t>({-1, INT32_MIN});
  return ids;
}

// Builds a section into s and leaves it for gather(). Whatever the status, s ends in a state
// gather() can use: either checked counts or an empty section.
void simple(Input& in, bool hostile, const Holes& h, Built& s) {
  int32_t k = in.range(0, 10), nb = h.nb;
  const Array<int32_t> ids = id_list(in, hostile, k, nb);
  // A negative id count is tried apart from the list, which keeps its k entries.
  const int32_t kk = hostile && in.one_in(24) ? -1 : k;
  // Two points for each borehole point and a few to spare: 10 points give 28. The build is also
  // tried with four times that, and in hostile runs room() may change the capacity.
  const int64_t need = 2 * static_cast<int64_t>(h.n) + 8;
  s.pcap = in.room(in.coin() ? need : 4 * need, hostile);
  s.bcap = in.room(k + 1, hostile);
  s.ecap = in.room(in.coin() ? need : 6 * need, hostile);
  // Each array has exactly the room its capacity claims, so a write past the capacity is a write
  // past the array.
  s.attr = Array<int32_t>(5 * sz(s.pcap));
  s.pts = Array<double>(2 * sz(s.pcap));
  s.codes = Array<int32_t>(sz(s.pcap));
  s.stab = Array<int32_t>(3 * sz(s.bcap));
  s.tops = Array<double>(2 * sz(s.bcap));
  s.edges = Array<int32_t>(2 * sz(s.ecap));
  int32_t mode = in.pick<int32_t>({2, 2, 1, 0});
  const char* name = "QX_IG_H3S";
  fuzz::Watch watch;
  watch.inputs(h.attr, h.pts, h.tab, ids)
      .outputs(s.attr, s.pts, s.npoints, s.total, s.stab, s.nsb, s.edges, s.ecount, s.tops, s.codes);
  const int32_t rc = QX_IG_H3S(h.attr.data(), h.pts.data(), h.tab.data(), &nb, ids.data(), &kk,
                               s.attr.data(), s.pts.data(), &s.npoints, &s.total, &s.pcap,
                               s.stab.data(), &s.nsb, &s.bcap, s.edges.data(), &s.ecount, &s.ecap,
                               &mode, s.tops.data(), s.codes.data());
  watch.check(rc, name);
  // After 0 and 4 alike the counts are taken as set and are checked.
  if (rc == 0 || rc == 4) {
    // Two point counts come back: npoints may be lower than total, and total is the one that must
    // fit the capacity.
    fuzz::require(s.npoints >= 0 && s.npoints <= s.total && s.total <= s.pcap,
                  "H3S: point counts within pcap");
    fuzz::require(s.nsb >= 0 && s.nsb <= s.bcap, "H3S: boreholes within bcap");
    fuzz::require(s.ecount >= 0 && s.ecount <= s.ecap, "H3S: edges within ecap");
    for (int32_t e = 1; e <= s.ecount; ++e)
      for (int32_t r = 1; r <= 2; ++r) {
        // Compared with total, not npoints, so an edge may also name a point numbered after the
        // first npoints.
        const int32_t v = fuzz::at(s.edges, 2, r, e);
        fuzz::require(v >= 1 && v <= s.total, "H3S: edges name points of the section");
      }
    // Elevations of numbers stay numbers through the vertical scaling.
    if (!hostile) fuzz::finite(s.pts.data(), 2 * static_cast<int64_t>(s.total), name, "points of numbers");
  } else {
    // After any other status the counts may still be -1, so they are set to 0 and gather() works
    // on an empty section instead of on unset rows.
    s.nsb = 0;
    s.total = 0;
  }
}

void correlated(Input& in, bool hostile, const Holes& h) {
  int32_t k = in.range(0, 10), nb = h.nb;
  const Array<int32_t> ids = id_list(in, hostile, k, nb);
  // Leaves 50 points for each listed borehole beside twice the borehole points: 10 ids and 100
  // points give 708.
  const int64_t need = 50 * static_cast<int64_t>(k) + 2 * h.n + 8;
  int32_t pcap = in.room(in.coin() ? need : 2 * need, hostile), bcap = in.room(k + 1, hostile);
  int32_t ecap = in.room(in.coin() ? 2 * h.n + 8 : 8 * h.n + 16, hostile);
  // groups has four values for each borehole of the section and shares the capacity bcap with stab
  // and tops.
  Array<int32_t> attr(5 * sz(pcap)), codes(sz(pcap)), stab(3 * sz(bcap)), groups(4 * sz(bcap));
  Array<double> pts(2 * sz(pcap)), tops(2 * sz(bcap));
  Array<int32_t> edges(2 * sz(ecap)), ecodes(2 * sz(ecap));
  int32_t npoints = -1, total = -1, nsb = -1, ecount = -1;
  int32_t mode = in.pick<int32_t>({2, 2, 1});
  // No table is registered with a Watch for this call, so what is checked here is the counts and
  // the edges.
  const int32_t rc = QX_IG_G3Q(h.attr.data(), h.pts.data(), h.tab.data(), &nb, ids.data(), &k,
                               attr.data(), pts.data(), &npoints, &total, &pcap, stab.data(), &nsb,
                               &bcap, groups.data(), edges.data(), ecodes.data(), &ecount, &ecap,
                               &mode, tops.data(), codes.data());
  if (rc == 0 || rc == 4) {
    fuzz::require(npoints >= 0 && npoints <= total && total <= pcap, "G3Q: points within pcap");
    fuzz::require(nsb >= 0 && nsb <= bcap, "G3Q: boreholes within bcap");
    fuzz::require(ecount >= 0 && ecount <= ecap, "G3Q: edges within ecap");
    // These bounds also guard the calls further down: the same edges and points are passed on to
    // QX_IG_L37 and QX_IG_L22.
    for (int32_t e = 1; e <= ecount; ++e)
      for (int32_t r = 1; r <= 2; ++r) {
        const int32_t v = fuzz::at(edges, 2, r, e);
        fuzz::require(v >= 1 && v <= total, "G3Q: edges name points of the section");
      }
    // Loops over the section's points: the edges' codes read a hand-made
    // list of the edges' own ends.
    if (ecount > 0) {
      // One loop of two points for each edge. A table row holds a code, then the first and last
      // position in the list, counted from 1.
      Array<int32_t> list(3 * sz(ecount)), table(3 * sz(ecount)), ec(sz(ecount));
      for (int32_t e = 1; e <= ecount; ++e) {
        list[static_cast<size_t>(3 * e - 3)] = fuzz::at(edges, 2, 1, e);
        list[static_cast<size_t>(3 * e - 2)] = fuzz::at(edges, 2, 2, e);
        // The 0 closes each entry and lies outside the range in the table: edge 2 fills the list
        // values at 3, 4 and 5 (from 0), and its row names positions 4 to 5.
        list[static_cast<size_t>(3 * e - 1)] = 0;
        fuzz::at(table, 3, 1, e) = in.range(0, 4);
        fuzz::at(table, 3, 2, e) = 3 * e - 2;
        fuzz::at(table, 3, 3, e) = 3 * e - 1;
      }
      int32_t nl = ecount;
      // A bad first position in one row; the call has to catch it itself, since nothing here
      // limits it.
      if (hostile && in.one_in(8)) fuzz::at(table, 3, 2, in.range(1, ecount)) = in.hostile_int();
      // The status is not looked at, because a hostile row may rightly be refused; the call is
      // made to see that it stays within its arrays.
      QX_IG_L37(list.data(), table.data(), &nl, edges.data(), &ecount, ec.data());
      // Chains of the edges (each names a point of the section).
      int32_t ccap = in.room(3 * ecount + 2, hostile), wcap = in.room(ecount + 2, hostile);
      int32_t tcap = in.room(ecount + 1, hostile);
      Array<int32_t> chains(sz(ccap)), work(sz(wcap)), ctab(3 * sz(tcap));
      int32_t cc = -1, nt = -1;
      const int32_t r2 = QX_IG_L22(pts.data(), edges.data(), &ecount, chains.data(), &cc, &ccap,
                                   work.data(), &wcap, ctab.data(), &nt, &tcap);
      // The counts are compared after status 0 alone; after any other they are not relied on.
      if (r2 == 0) fuzz::require(cc >= 0 && cc <= ccap && nt <= tcap, "L22: chains within room");
    }
  }
}

// The traced builds (with or without listed codes), then the loops of the
// built section by strips.
void traced(Input& in, bool hostile, const Holes& h) {
  // The ids and capacities are drawn as in correlated(), so the traced builds meet the same kind
  // of sections.
  int32_t k = in.range(0, 10), nb = h.nb;
  const Array<int32_t> ids = id_list(in, hostile, k, nb);
  const int64_t need = 50 * static_cast<int64_t>(k) + 2 * h.n + 8;
  int32_t pcap = in.room(in.coin() ? need : 2 * need, hostile), bcap = in.room(k + 1, hostile);
  int32_t ecap = in.room(in.coin() ? 2 * h.n + 8 : 8 * h.n + 16, hostile);
  Array<int32_t> attr(5 * sz(pcap)), codes(sz(pcap)), stab(3 * sz(bcap));
  Array<double> pts(2 * sz(pcap)), tops(2 * sz(bcap));
  Array<int32_t> edges(2 * sz(ecap)), ecodes(2 * sz(ecap)), list(4 * sz(ecap));
  // One array stands in for two layouts, four values for each borehole or three for each edge and
  // one row more, so it takes the larger size. With bcap = 11 and ecap = 28 these are 44 and 87,
  // hence 87.
  Array<int32_t> table(std::max(4 * sz(bcap), 3 * (sz(ecap) + 1)));
  int32_t npoints = -1, total = -1, nsb = -1, ecount = -1;
  int32_t mode = hostile && in.one_in(16) ? in.hostile_int() : in.range(1, 4);
  int32_t rc = 0;
  if (in.coin()) {
    rc = QX_IG_G3G(h.attr.data(), h.pts.data(), h.tab.data(), &nb, ids.data(), &k, attr.data(),
                   pts.data(), &npoints, &total, &pcap, stab.data(), &nsb, &bcap, edges.data(),
                   ecodes.data(), &ecount, &ecap, &mode, tops.data(), codes.data(), list.data(),
                   table.data());
  } else {
    int32_t nl = in.range(0, 4);
    // Sized before the count may be set to -1 below, so the array always matches the real number
    // of codes.
    Array<int32_t> listed(sz(nl));
    for (size_t i = 0; i < listed.size(); ++i) listed[i] = in.range(0, 9);
    if (hostile && in.one_in(16)) nl = -1;
    rc = QX_IG_G3GG(h.attr.data(), h.pts.data(), h.tab.data(), &nb, ids.data(), &k, attr.data(),
                    pts.data(), &npoints, &total, &pcap, stab.data(), &nsb, &bcap, edges.data(),
                    ecodes.data(), &ecount, &ecap, &mode, tops.data(), codes.data(), list.data(),
                    table.data(), listed.data(), &nl);
    // The listed build may mark edges (negated first entries): give them back.
    if (rc == 0 || rc == 6)
      for (int32_t e = 1; e <= ecount; ++e)
        fuzz::at(edges, 2, 1, e) = std::abs(fuzz::at(edges, 2, 1, e));
  }
  // These three statuses are the ones after which the counts are checked; after any other the run
  // ends here, as the counts may still be at their starting -1.
  if (rc != 0 && rc != 6 && rc != -1) return;
  fuzz::require(npoints >= 0 && npoints <= total && total <= pcap, "G3G: points within pcap");
  fuzz::require(ecount >= 0 && ecount <= ecap, "G3G: edges within ecap");
  for (int32_t e = 1; e <= ecount; ++e)
    for (int32_t r = 1; r <= 2; ++r) {
      // The absolute value is needed because marks are taken off after 0 and 6 but not after -1,
      // when a first entry may still be negative.
      const int32_t v = std::abs(fuzz::at(edges, 2, r, e));
      fuzz::require(v >= 1 && v <= total, "G3G: edges name points of the section");
    }
  // Strips of the built section at a few cuts.
  int32_t ncuts = in.range(0, 4);
  Array<double> cuts(2 * sz(ncuts));
  // Fills the first value of each cut; the second one is left as the array was created.
  for (int32_t c = 1; c <= ncuts; ++c) fuzz::at(cuts, 2, 1, c) = in.lattice(6, 20.0, 0.0, hostile);
  if (hostile && in.one_in(16)) ncuts = -1;
  // The room grows with the edges: ecount = 10 asks for 48 list entries, 12 loops and 28 work
  // pairs. The work lists have capacities of their own, so they can run out before the results do.
  int32_t lcap = in.room(4 * ecount + 8, hostile), tcap = in.room(ecount + 2, hostile);
  int32_t wcap = in.room(2 * ecount + 8, hostile), wlcap = in.room(4 * ecount + 8, hostile);
  int32_t wtcap = in.room(ecount + 2, hostile);
  Array<int32_t> sl(sz(lcap)), st(3 * sz(tcap)), work(2 * sz(wcap)), wl(sz(wlcap));
  Array<int32_t> wt(3 * sz(wtcap));
  int32_t lcount = -1, nloops = -1;
  int32_t r2 = 0;
  // Both calls work on the same section and write the same kind of result, so one check serves
  // both; QX_IG_L40 takes three more numbers.
  if (in.coin()) {
    r2 = QX_IG_L36(codes.data(), pts.data(), cuts.data(), &ncuts, edges.data(), &ecount,
                   sl.data(), &lcount, &lcap, st.data(), &nloops, &tcap, work.data(), &wcap,
                   wl.data(), &wlcap, wt.data(), &wtcap);
  } else {
    const double w1 = in.lattice(4, 5.0, 0.0, hostile), w2 = in.lattice(2, 5.0, 0.0, hostile);
    const double w3 = in.lattice(2, 5.0, 0.0, hostile);
    r2 = QX_IG_L40(codes.data(), pts.data(), cuts.data(), &ncuts, edges.data(), &ecount, &w1,
                   &w2, &w3, sl.data(), &lcount, &lcap, st.data(), &nloops, &tcap, work.data(),
                   &wcap, wl.data(), &wlcap, wt.data(), &wtcap);
  }
  // After status 1 the counts must still be within their room, as after 0.
  if (r2 == 0 || r2 == 1)
    fuzz::require(lcount >= 0 && lcount <= lcap && nloops >= 0 && nloops <= tcap,
                  "L36: loops within room");
}

void lists(Input& in, bool hostile) {
  int32_t count = in.range(0, 30);
  Array<int32_t> list(sz(count));
  for (size_t i = 0; i < list.size(); ++i)
    list[i] = hostile && in.one_in(16) ? in.hostile_int() : in.range(0, 9);
  // Asks for one edge for each list entry, and is taken from the real count before that may be
  // replaced.
  int32_t cap = in.room(count, hostile), n = -1;
  Array<int32_t> edges(2 * sz(cap));
  // Changed after the list and capacity are made, so the arrays keep their true size and only the
  // number told to the call is wrong.
  if (hostile && in.one_in(16)) count = in.pick<int32_t>({-1, INT32_MIN});
  const int32_t rc = QX_IG_L21(list.data(), &count, edges.data(), &n, &cap);
  if (rc == 0 || rc == 1) fuzz::require(n >= 0 && n <= cap, "L21: edges within cap");
}

Array<double> profile(Input& in, int32_t n, double ox, double oy, bool hostile) {
  Array<double> l(3 * sz(n));
  // The step sets how close the vertices lie. At 0.001 they nearly coincide, which is hardest
  // beside a shift of 5000000, where doubles are about 9.3e-10 apart.
  const double step = in.pick<double>({1.0, 10.0, 0.001});
  for (int32_t v = 1; v <= n; ++v) {
    fuzz::at(l, 3, 1, v) = in.lattice(10, step, ox, hostile);
    fuzz::at(l, 3, 2, v) = in.lattice(10, step, oy, hostile);
    fuzz::at(l, 3, 3, v) = in.lattice(10, 1.0, 0.0, hostile);
  }
  return l;
}

void profiles(Input& in, bool hostile) {
  // One shift for both profiles, so they lie in the same area and can cross.
  const double ox = in.pick<double>({0.0, 500000.0}), oy = in.pick<double>({0.0, 5000000.0});
  int32_t n = in.range(0, 14), m = in.range(0, 14);
  const Array<double> l1 = profile(in, n, ox, oy, hostile), l2 = profile(in, m, ox, oy, hostile);
  // Profiles of n and m vertices have at most (n - 1) * (m - 1) pairs of segments, so n * m + 1
  // leaves some room: 14 and 14 give 197 rows for 169 pairs.
  int32_t cap = in.room(n * m + 1, hostile), count = -1;
  Array<double> rows(5 * sz(cap));
  int32_t hn = n, hm = m;
  // Only the count told to the first call is changed. The merge below uses the real n and m.
  if (hostile && in.one_in(16)) hn = in.pick<int32_t>({-1, INT32_MIN});
  const int32_t rc = QX_IG_PR1(l1.data(), &hn, l2.data(), &hm, rows.data(), &count, &cap);
  // The crossing rows are the input of the merge, so without them there is nothing to go on with;
  // count would still be -1.
  if (rc == QX_ARGUMENT_ERROR) return;
  fuzz::require(count >= 0 && count <= cap, "PR1: rows within cap");
  Input::Rows r = in.rows(true, hostile);
  // The layout drawn for the merged points has a row for elevations; half the time it is set to 0
  // to try the merge with that value as well.
  if (in.coin()) r.iz = 0;
  // With n = 5, m = 4 and 3 crossings this asks for 27 + 6 + 4 = 37 points, while each vertex list
  // below asks for 27 + 3 + 4 = 34.
  int32_t nmax = in.room(3 * (n + m) + 2 * count + 4, hostile);
  int32_t cap1 = in.room(3 * (n + m) + count + 4, hostile), cap2 = in.room(3 * (n + m) + count + 4, hostile);
  // nc keeps the number of crossing rows passed in, against which the number of pairs is compared
  // afterwards.
  int32_t pcap = in.room(count, hostile), nc = count;
  Array<double> pt(static_cast<int64_t>(r.stride) * sz(nmax));
  Array<int32_t> a(sz(cap1)), b(sz(cap2)), pairs(2 * sz(pcap));
  int32_t np = -1, ca = -1, cb = -1, pn = -1;
  const int32_t r2 = QX_IG_PR2(pt.data(), &r.ld, &r.ix, &r.iy, &r.iz, &pn, &nmax, l1.data(), &n,
                               l2.data(), &m, rows.data(), &nc, a.data(), &ca, &cap1, b.data(), &cb,
                               &cap2, pairs.data(), &np, &pcap);
  if (r2 == 0) {
    fuzz::require(pn >= 0 && pn <= nmax, "PR2: points within nmax");
    fuzz::require(ca >= 0 && ca <= cap1 && cb >= 0 && cb <= cap2, "PR2: lists within caps");
    // On success each crossing row must have given its pair; fewer would mean a crossing was
    // dropped without a status.
    fuzz::require(np == nc, "PR2: a pair per row");
  }
}

// Runs the two gathering steps on the section left by simple(), which is empty if that build did
// not succeed.
void gather(Input& in, bool hostile, Built& s) {
  int32_t nb = s.nsb;
  if (hostile && in.one_in(8)) nb = in.hostile_int();
  if (nb > s.nsb) nb = s.nsb;  // rows past the table cannot be checked
  // nb may be negative here, as the limit above cuts it from one side only; the array is then
  // empty and the call must refuse or ignore the count.
  Array<double> tops(2 * sz(nb));
  fuzz::Watch w8;
  w8.inputs(s.pts, s.stab).outputs(tops);
  w8.check(QX_IG_H8(s.pts.data(), s.stab.data(), &nb, tops.data()), "QX_IG_H8");
  int32_t total = s.total;
  // May be too small or negative but never above s.total, because the attributes are known to be
  // filled no further than that.
  if (hostile && in.one_in(8)) total = in.range(-2, s.total);
  Array<int32_t> codes(sz(total));
  int32_t written = -1;
  fuzz::Watch w9;
  w9.inputs(s.attr, s.stab).outputs(codes, written);
  const int32_t rc = QX_IG_H9(s.attr.data(), &total, s.stab.data(), &nb, codes.data(), &written);
  w9.check(rc, "QX_IG_H9");
  // Even with a reduced total the number of codes written must equal the number asked for.
  if (rc == 0) fuzz::require(written == total, "H9: writes total codes");
}

void logs(Input& in, bool hostile) {
  const int32_t n = in.range(0, 40);
  const int32_t m = in.range(0, 8);
  // Room for a top row per borehole (a borehole at most per row).
  Array<int32_t> rows(3 * (2 * sz(n)));
  Array<double> thick(2 * sz(n));
  // runs counts the boreholes in the log while it is being drawn; the table capacity and the
  // expected row count are both taken from it.
  int32_t id = in.range(1, 6), runs = 0;
  for (int32_t r = 1; r <= n; ++r) {
    const int32_t prev = id;
    // The new id may be the same as before. Then the run goes on and no new borehole is counted.
    if (r == 1 || in.one_in(4)) id = in.range(1, 6);
    if (r == 1 || id != prev) ++runs;  // consecutive rows of one id are one borehole
    fuzz::at(rows, 3, 1, r) = id;
    fuzz::at(rows, 3, 2, r) = in.range(0, 5);
    fuzz::at(rows, 3, 3, r) = hostile && in.one_in(32) ? in.hostile_int() : in.range(0, 12);
    thick[static_cast<size_t>(r - 1)] = hostile && in.one_in(32) ? in.hostile_real() : in.range(0, 4);
  }
  // Ids with a given top are drawn from 0..7, log ids from 1..6. So some tops belong to no
  // borehole, some boreholes have no top, and an id may be listed twice.
  Array<int32_t> ids(sz(m));
  Array<double> tops(3 * sz(m));
  for (int32_t j = 0; j < m; ++j) {
    ids[static_cast<size_t>(j)] = in.range(0, 7);
    for (int32_t f = 0; f < 3; ++f) tops[static_cast<size_t>(3 * j + f)] = in.lattice(5, 10.0, 0.0, hostile);
  }
  // nn is both read and written: it goes in as the number of log rows and comes back with the
  // added top rows included.
  int32_t nn = n, mm = m;
  // INT32_MAX tries a count whose growth by the top rows does not fit into 32 bits; the array
  // stays at its real size.
  if (hostile && in.one_in(24)) nn = in.pick<int32_t>({-1, INT32_MIN, INT32_MAX});
  if (hostile && in.one_in(24)) mm = -1;
  int32_t cap = in.room(2 * n + 2, hostile), bcap = in.room(runs + 1, hostile);
  // One place for each of the 13 values 0 to 12 drawn into the third column of the log; a hostile
  // value there can lie beyond them.
  int32_t scap = in.room(13, hostile);
  Array<int32_t> attr(5 * sz(cap)), btab(3 * sz(bcap)), stats(2 * sz(scap));
  Array<double> bpts(3 * sz(cap));
  int32_t count = -1, nb = -1, greatest = -1;
  const char* name = "QX_IG_H1";
  fuzz::Watch watch;
  // The log rows, thicknesses and their count are registered as outputs, because the call inserts
  // the top rows into the caller's tables.
  watch.inputs(ids, tops).outputs(rows, thick, nn, attr, bpts, count, btab, nb, stats, greatest);
  const int32_t rc = QX_IG_H1(rows.data(), thick.data(), &nn, ids.data(), tops.data(), &mm,
                              attr.data(), bpts.data(), &count, &cap, btab.data(), &nb, &bcap,
                              stats.data(), &greatest, &scap);
  watch.check(rc, name);
  if (rc == 0) {
    fuzz::require(count >= 0 && count <= cap, "H1: points within cap");
    fuzz::require(nb >= 0 && nb <= bcap, "H1: boreholes within bcap");
    fuzz::require(greatest >= 0 && greatest <= scap, "H1: codes within scap");
    // Ids 2, 2, 3, 3, 2 form three runs, so five rows must come back as eight. The later 2 is a
    // borehole of its own, as it does not follow the first ones directly.
    fuzz::require(nn == n + runs, "H1: one top row per borehole");
    if (!hostile) fuzz::finite(bpts.data(), 3 * static_cast<int64_t>(count), name, "points of numbers");
  }
}

// ---- regions of a section (QX_IG_H6, IG2, IG3, R25, R25Q, R25D, R26, R27, H7, L35, L35Q, L38) ----
// Random points on a lattice, loops over them (closed point runs separated
// by 0, rows of any orientation), edges between them and a borehole table
// over the first points; the work lists sized as the header asks.
void regions(Input& in, bool hostile) {
  // At least one point, since loops and edges draw their numbers from 1..np.
  const int32_t np = in.range(1, 24);
  const double ox = in.pick<double>({0.0, 500000.0}), oy = in.pick<double>({0.0, 5000000.0});
  Array<double> pts(2 * sz(np));
  Array<int32_t> attr(5 * sz(np));
  for (int32_t p = 1; p <= np; ++p) {
    fuzz::at(pts, 2, 1, p) = in.lattice(6, 2.0, ox, hostile);
    fuzz::at(pts, 2, 2, p) = in.lattice(6, 2.0, oy, hostile);
    // Same packing as in holes(): thousands for the code above, the rest for the code below,
    // though the remainder may here be any number up to 999.
    fuzz::at(attr, 5, 3, p) = hostile && in.one_in(16) ? in.hostile_int() : in.range(0, 4004);
  }
  // Loops.
  int32_t nloops = in.range(0, 8);
  std::vector<int32_t> lv;
  // One row more than the loops need, so the table is never empty.
  Array<int32_t> table(3 * sz(nloops) + 3);
  int64_t room = 0;
  for (int32_t r = 1; r <= nloops; ++r) {
    const int32_t len = in.range(0, 7);
    const int32_t first = static_cast<int32_t>(lv.size()) + 1;
    // The first point is put in again at the end to close the loop. A length of 4 gives 5 entries,
    // a length of 1 the same point twice, and a length of 0 a single point left unclosed.
    const int32_t p1 = in.range(1, np);
    lv.push_back(p1);
    for (int32_t j = 1; j < len; ++j) lv.push_back(in.range(1, np));
    if (len > 0) lv.push_back(p1);
    fuzz::at(table, 3, 1, r) = in.range(-1, 4);
    fuzz::at(table, 3, 2, r) = first;
    // Taken before the separating 0 is added, so the range of a row covers the loop's points
    // alone.
    fuzz::at(table, 3, 3, r) = static_cast<int32_t>(lv.size());
    // Sums up the entries of all loops and one more for each: a loop of 5 entries starting at 1
    // adds 5 - 1 + 2 = 6. The ring work list gets this size.
    room += static_cast<int64_t>(lv.size()) - first + 2;
    lv.push_back(0);
  }
  Array<int32_t> list(static_cast<int64_t>(lv.size()));
  for (size_t j = 0; j < lv.size(); ++j) list[j] = lv[j];
  int32_t nl = nloops;
  if (hostile && nloops > 0 && in.one_in(16))
    fuzz::at(table, 3, 2, in.range(1, nloops)) = in.pick<int32_t>({0, -1, INT32_MIN});
  if (hostile && in.one_in(16)) nl = in.pick<int32_t>({-1, INT32_MIN});
  // Borehole table over the first points.
  int32_t nb = in.range(0, 4);
  Array<int32_t> btab(3 * sz(nb));
  int32_t next = 1;
  for (int32_t k = 1; k <= nb; ++k) {
    // Up to four points for each borehole, one after another. When the points run out both ends
    // stay at np, so later boreholes repeat the last point.
    const int32_t first = std::min(next, np), last = std::min(np, first + in.range(0, 3));
    fuzz::at(btab, 3, 2, k) = first;
    fuzz::at(btab, 3, 3, k) = last;
    next = last + 1;
  }
  if (hostile && nb > 0 && in.one_in(16)) fuzz::at(btab, 3, 2, 1) = 0;
  // The query point starts on the same lattice as the loop vertices, so it can hit one exactly;
  // the added 0.5 or 1.0 moves it between them.
  const double x = in.lattice(6, 2.0, ox, hostile) + in.pick<double>({0.0, 0.5, 1.0});
  const double y = in.lattice(6, 2.0, oy, hostile) + in.pick<double>({0.0, 0.5, 1.0});
  Array<int32_t> rows(sz(nloops)), rows2(sz(nloops)), ring(room);
  int32_t nrows = -1, code = -1, row = -1;
  const int32_t a = QX_IG_IG2(pts.data(), list.data(), table.data(), &nl, &x, &y, &code, &row);
  // 0 is accepted beside the rows 1 to nloops. The real number of loops is used, as nl may be a
  // hostile count.
  if (a != QX_ARGUMENT_ERROR) fuzz::require(row >= 0 && row <= nloops, "IG2: a row of the table");
  const int32_t b = QX_IG_IG3(pts.data(), list.data(), table.data(), &nl, &x, &y, rows.data(),
                              &nrows, ring.data(), &code);
  if (b == 0) fuzz::require(nrows >= 0 && nrows <= nloops, "IG3: rows within the table");
  code = in.range(0, 5);
  // Its status and row count are not checked; the call is made on the work lists as QX_IG_IG3 left
  // them.
  QX_IG_R25(pts.data(), list.data(), table.data(), &nl, &x, &y, &code, rows.data(), &nrows,
            ring.data());
  const int32_t nlabels0 = in.range(0, 2);
  int32_t nlabels = nlabels0;
  // Room for the labels present, one new label for each loop and one spare: 2 labels and 5 loops
  // give 8. The spare one lets a count that went too far show up in the check and not only as a
  // write past the array.
  const int32_t lroom = nlabels + nloops + 1;
  Array<double> labels(4 * sz(lroom));
  Array<int32_t> lcodes(sz(lroom));
  for (int32_t k = 1; k <= nlabels; ++k)
    for (int32_t f = 1; f <= 4; ++f)
      fuzz::at(labels, 4, f, k) = in.lattice(6, 2.0, f % 2 ? ox : oy, hostile);
  int32_t mode = in.range(0, 3);
  code = in.range(0, 5);
  if (QX_IG_R25Q(attr.data(), pts.data(), btab.data(), &nb, list.data(), table.data(), &nl, &x, &y,
                 &code, rows.data(), &nrows, rows2.data(), ring.data(), &nlabels, labels.data(),
                 lcodes.data(), &mode) == 0)
    fuzz::require(nlabels <= lroom - 1, "R25Q: labels within the room asked");
  // The status is ignored here as well; the last three arguments are passed as null pointers.
  QX_IG_R25D(pts.data(), btab.data(), &nb, list.data(), table.data(), &nl, &x, &y, nullptr, nullptr,
             nullptr);
  int32_t old = in.range(-1, 4);
  // R26 may append a label per row, R27 one.
  int32_t nl2 = std::min(nlabels, nlabels0);
  code = in.range(0, 5);
  if (QX_IG_R26(pts.data(), btab.data(), &nb, list.data(), table.data(), &nl, &old, &code, &nl2,
                labels.data(), lcodes.data()) == 0)
    fuzz::require(nl2 <= lroom - 1, "R26: labels within the room asked");
  // Reset once more, so that the label this call may add has room, whatever the recoding appended.
  nl2 = std::min(nl2, nlabels0);
  code = in.range(0, 5);
  QX_IG_R27(pts.data(), btab.data(), &nb, list.data(), table.data(), &nl, &x, &y, &code, &nl2,
            labels.data(), lcodes.data());
  // The outline of random edges.
  int32_t ne = in.range(0, 16);
  Array<int32_t> edges(2 * sz(ne)), pairs(2 * sz(ne));
  for (int32_t e = 1; e <= ne; ++e) {
    int32_t u = in.range(1, np), v = in.range(1, np);
    // Edges are turned to run from the smaller x to the larger. Points with equal x keep their
    // order, and an edge may join a point to itself.
    if (fuzz::at(pts, 2, 1, u) > fuzz::at(pts, 2, 1, v)) std::swap(u, v);
    fuzz::at(edges, 2, 1, e) = u;
    fuzz::at(edges, 2, 2, e) = v;
  }
  if (hostile && ne > 0 && in.one_in(16)) fuzz::at(edges, 2, 2, in.range(1, ne)) = 0;
  // The upper and lower chains have separate capacities, so one can be full while the other is
  // not.
  int32_t ucap = in.room(2 * ne + 2, hostile), lcap = in.room(2 * ne + 2, hostile);
  Array<int32_t> up(sz(ucap)), lo(sz(lcap));
  int32_t nu = -1, nlo = -1;
  if (QX_IG_H6(pts.data(), edges.data(), &ne, pairs.data(), up.data(), &nu, &ucap, lo.data(), &nlo,
               &lcap) == 0)
    fuzz::require(nu >= 0 && nu <= ucap && nlo >= 0 && nlo <= lcap, "H6: chains within caps");
}
// The full region build (QX_IG_L35Q) of a section over points 1..total:
// marks on some edges, a top line of a random mode, labels.
void full_build(Input& in, bool hostile, Array<int32_t>& attr, Array<double>& pts,
                Array<int32_t>& btab, int32_t nb, Array<int32_t>& edges, int32_t& ecount,
                int32_t ecap, int32_t total) {
  // Without points the draws from 1..total below would have no valid number.
  if (total < 1) return;
  // A negative first entry is the mark on an edge. The edges must come in unmarked, or the sign
  // change would take a mark off instead of setting it.
  for (int32_t e = 1; e <= ecount; ++e)
    if (in.one_in(8)) fuzz::at(edges, 2, 1, e) = -fuzz::at(edges, 2, 1, e);
  int32_t mode = in.range(0, 4);
  // Large enough for the boreholes, the mode number and at least 3: nb = 2 and mode 4 give 4.
  int32_t topcap = in.room(std::max(nb, std::max(mode, 3)), hostile);
  Array<int32_t> top(sz(topcap));
  for (size_t j = 0; j < top.size(); ++j) top[j] = in.range(1, total);
  // Changed after the room was taken from it, so the call is faced with a mode far beyond the top
  // list it was given.
  if (hostile && in.one_in(16)) mode = in.pick<int32_t>({-1, INT32_MAX});
  int32_t lcap = in.room(4 * ecount + 16, hostile), tcap = in.room(ecount + 8, hostile);
  int32_t cap1 = in.room(2 * ecount + 8, hostile), cap2 = in.room(2 * ecount + 8, hostile);
  Array<int32_t> list(sz(lcap)), table(3 * sz(tcap)), out1(sz(cap1)), out2(sz(cap2));
  const int32_t nlabels0 = in.range(0, 3);
  int32_t nlabels = nlabels0;
  // No spare room for labels: the build may remove some but not add any, which is checked below.
  Array<double> labels(4 * sz(nlabels0));
  Array<int32_t> lcodes(sz(nlabels0));
  for (int32_t k = 1; k <= nlabels0; ++k) {
    // x and y come from two separate draws, so the label has coordinates of the section but need
    // not lie on one of its points.
    fuzz::at(labels, 4, 1, k) = fuzz::at(pts, 2, 1, in.range(1, total));
    fuzz::at(labels, 4, 2, k) = fuzz::at(pts, 2, 2, in.range(1, total));
    // Values 3 and 4 are the first two plus 0 to 20, so the second corner is never below the
    // first; with 0 they coincide in that direction.
    fuzz::at(labels, 4, 3, k) = fuzz::at(labels, 4, 1, k) + in.range(0, 20);
    fuzz::at(labels, 4, 4, k) = fuzz::at(labels, 4, 2, k) + in.range(0, 20);
    fuzz::at(lcodes, 1, 1, k) = hostile && in.one_in(16) ? in.hostile_int() : in.range(-1, 9);
  }
  int32_t lcount = -1, nloops = -1, n1 = -1, n2 = -1;
  const char* name = "QX_IG_L35Q";
  fuzz::Watch watch;
  // Attributes and borehole table must stay as they were. Points, edges and labels are left out of
  // the watch, as the build is not held to keep them.
  watch.inputs(attr, btab);
  const int32_t rc = QX_IG_L35Q(attr.data(), pts.data(), btab.data(), &nb, edges.data(), &ecount,
                                &ecap, top.data(), &mode, &topcap, list.data(), &lcount, &lcap,
                                table.data(), &nloops, &tcap, out1.data(), &n1, &cap1,
                                out2.data(), &n2, &cap2, &nlabels, labels.data(), lcodes.data());
  watch.check(rc, name);
  if (rc == QX_ARGUMENT_ERROR) return;
  // The range of statuses known from the header, with 2 left out; the argument error has already
  // returned above.
  fuzz::require(rc >= 0 && rc <= 8 && rc != 2, name, "a status of the header");
  // These bounds hold for every status that gets here, not just 0, because lists that ran out of
  // room must still report counts that fit.
  fuzz::require(ecount >= 0 && ecount <= ecap, name, "edges within ecap");
  fuzz::require(lcount >= 0 && lcount <= lcap && nloops >= 0 && nloops <= tcap, name,
                "loops within their room");
  fuzz::require(n1 >= 0 && n1 <= cap1 && n2 >= 0 && n2 <= cap2, name, "outlines within caps");
  fuzz::require(nlabels >= 0 && nlabels <= nlabels0, name, "labels only removed");
  if (rc == 0) {
    fuzz::entries_within(list.data(), lcount, total, name);
    // On success the marks must be gone too: a first entry that is still negative fails the lower
    // bound of 1.
    for (int32_t e = 1; e <= ecount; ++e)
      for (int32_t r = 1; r <= 2; ++r) {
        const int32_t v = fuzz::at(edges, 2, r, e);
        fuzz::require(v >= 1 && v <= total, name, "edges name points, unmarked");
      }
  }
}
// A section of a few boreholes (columns of 1 to 4 points, neighbours joined
// boundary by boundary, now and then an added point on an edge) fitted to
// random tops and a random ground line (QX_IG_H7).
void ground_fit(Input& in, bool hostile) {
  const int32_t nb = in.range(0, 5);
  const double ox = in.pick<double>({0.0, 500000.0}), oy = in.pick<double>({0.0, 1000.0});
  // Indexed by borehole number from 1; entry 0 is not used.
  std::vector<int32_t> first(static_cast<size_t>(nb) + 1), last(static_cast<size_t>(nb) + 1);
  std::vector<double> xy;
  for (int32_t k = 1; k <= nb; ++k) {
    const int32_t n = in.range(1, 4);
    first[static_cast<size_t>(k)] = static_cast<int32_t>(xy.size() / 2) + 1;
    // Neighbouring boreholes are 7 to 13 apart, as each moves by 0 to 3 from its place at steps of
    // 10, so x rises strictly from one to the next.
    const double x = ox + 10.0 * k + in.range(0, 3);
    double y = oy + 100.0 + in.range(-3, 3);
    for (int32_t j = 0; j < n; ++j) {
      xy.push_back(x);
      // A hostile elevation is stored without changing y, so the points below go on from the
      // regular value.
      xy.push_back(hostile && in.one_in(40) ? in.hostile_real() : y);
      // Falls by at least 1, so a regular column has no two points at the same height.
      y -= in.range(1, 10);
    }
    last[static_cast<size_t>(k)] = static_cast<int32_t>(xy.size() / 2);
  }
  // Points 1..L belong to the boreholes and everything after them is added. The fit must not lose
  // any of the first L.
  const int32_t L = static_cast<int32_t>(xy.size() / 2);
  std::vector<int32_t> ev;
  for (int32_t k = 1; k < nb; ++k) {
    const int32_t a = first[static_cast<size_t>(k)], b = first[static_cast<size_t>(k + 1)];
    // One less than the number of points in each column, so both serve as the largest offset from
    // the first point.
    const int32_t na = last[static_cast<size_t>(k)] - a, nbb = last[static_cast<size_t>(k + 1)] - b;
    for (int32_t j = 0; j <= std::min(na, nbb); ++j) {
      // The last edge joins the two bottom points whatever the lengths. Columns 1 to 3 and 4 to 5
      // give the edges 1-4 and 3-5, and point 2 stays without one.
      const int32_t u = j == std::min(na, nbb) ? last[static_cast<size_t>(k)] : a + j;
      const int32_t v = j == std::min(na, nbb) ? last[static_cast<size_t>(k + 1)] : b + j;
      if (in.one_in(4)) {
        // An added point on the edge.
        xy.push_back((xy[2 * (u - 1)] + xy[2 * (v - 1)]) / 2);
        xy.push_back((xy[2 * u - 1] + xy[2 * v - 1]) / 2 + in.range(-1, 1));
        // Read after both coordinates are added, so it is the number of the new point; the edge is
        // then split in two at that point.
        const int32_t w = static_cast<int32_t>(xy.size() / 2);
        ev.insert(ev.end(), {u, w, w, v});
      } else {
        ev.insert(ev.end(), {u, v});
      }
    }
  }
  int32_t total = static_cast<int32_t>(xy.size() / 2);
  int32_t ecount = static_cast<int32_t>(ev.size() / 2);
  const int32_t ng = in.range(0, 8);
  int32_t pcap = in.room(total + 3 * ng + 16, hostile),
          ecap = in.room(2 * ecount + 3 * ng + 16, hostile);
  int32_t ccap = in.room(ng + 2, hostile), gcap = in.room(2 * ng + 16, hostile);
  // room() may give less than the section already holds. The arrays are filled before the call, so
  // they must take at least the existing points, and the edges likewise.
  pcap = std::max(pcap, total);
  ecap = std::max(ecap, ecount);
  Array<double> pts(2 * sz(pcap)), tops(2 * sz(nb)), ground(2 * sz(ng)), coll(2 * sz(ccap));
  Array<int32_t> btab(3 * sz(nb)), edges(2 * sz(ecap)), chain(sz(gcap));
  for (size_t j = 0; j < xy.size(); ++j) pts[j] = xy[j];
  for (size_t j = 0; j < ev.size(); ++j) edges[j] = ev[j];
  for (int32_t k = 1; k <= nb; ++k) {
    fuzz::at(btab, 3, 2, k) = first[static_cast<size_t>(k)];
    fuzz::at(btab, 3, 3, k) = last[static_cast<size_t>(k)];
    // The top is up to 2 to either side of the regular place and the borehole 0 to 3 beyond it, so
    // their x values often differ.
    fuzz::at(tops, 2, 1, k) = ox + 10.0 * k + in.range(-2, 2);
    // One top in eight carries the value -999999.0 in place of an elevation, in plain runs as
    // well.
    fuzz::at(tops, 2, 2, k) = in.one_in(8) ? -999999.0 : oy + 100.0 + in.range(-5, 5);
  }
  double gx = ox + in.range(-5, 5);
  for (int32_t j = 1; j <= ng; ++j) {
    // The ground line never turns back, but steps of 0.0 and 0.0005 give points at the same or
    // nearly the same x, and so vertical or very steep pieces.
    gx += in.pick<double>({0.0, 0.0005, 3.0, 7.0, 15.0});
    fuzz::at(ground, 2, 1, j) = gx;
    fuzz::at(ground, 2, 2, j) =
        hostile && in.one_in(16) ? in.hostile_real() : oy + 95.0 + in.range(-12, 12);
  }
  double s = in.pick<double>({1.0, 1.0, 2.0, 0.5});
  int32_t hnb = nb, hng = ng;
  if (hostile && in.one_in(16)) hng = in.pick<int32_t>({-1, INT32_MIN});
  // At most 16 points are added after L (four gaps with up to four edges each), so L + 100 is past
  // the last point of the section.
  if (hostile && nb > 0 && in.one_in(16)) fuzz::at(btab, 3, 3, 1) = L + 100;
  const int32_t rc =
      QX_IG_H7(pts.data(), &total, &pcap, btab.data(), &hnb, edges.data(), &ecount, &ecap,
               tops.data(), ground.data(), &hng, &s, coll.data(), &ccap, chain.data(), &gcap);
  if (rc == QX_ARGUMENT_ERROR) return;
  // Checked for every status but the argument error: total may grow through the fit, but the
  // borehole points must still be counted.
  fuzz::require(total >= L && total <= pcap, "H7: points within pcap, borehole points kept");
  // The regions of the fitted section (attributes: random code pairs).
  Array<int32_t> attr(5 * sz(pcap));
  // Drawn after the fit, because only then is the number of points known that need an attribute.
  for (int32_t q = 1; q <= total; ++q) fuzz::at(attr, 5, 3, q) = in.range(0, 3003);
  // The full build on a copy of the fitted section, before the plain build
  // changes its edges (the plain build's result is then built again).
  Array<double> fpts(2 * sz(pcap));
  Array<int32_t> fedges(2 * sz(ecap));
  // Copies the whole arrays, unused room included, so the copy can take added points and edges
  // just like the original.
  for (size_t j = 0; j < fpts.size(); ++j) fpts[j] = pts[j];
  for (size_t j = 0; j < fedges.size(); ++j) fedges[j] = edges[j];
  int32_t fcount = ecount;
  // Works on copies of points, edges and edge count, but on the same attributes and borehole
  // table, which that function checks are left alone.
  full_build(in, hostile, attr, fpts, btab, hnb, fedges, fcount, ecap, total);
  int32_t lcap = in.room(4 * ecount + 8, hostile), tcap = in.room(ecount + 4, hostile);
  Array<int32_t> list(sz(lcap)), table(3 * sz(tcap));
  int32_t lcount = -1, nloops = -1;
  const int32_t r35 = QX_IG_L35(attr.data(), pts.data(), btab.data(), &hnb, edges.data(), &ecount,
                                &ecap, list.data(), &lcount, &lcap, table.data(), &nloops, &tcap);
  // Nothing more can be checked after an argument error, as the loop counts may still be -1.
  if (r35 == QX_ARGUMENT_ERROR) return;
  fuzz::require(ecount >= 0 && ecount <= ecap, "L35: edges within ecap");
  fuzz::require(lcount >= 0 && lcount <= lcap && nloops >= 0 && nloops <= tcap,
                "L35: loops within their room");
  // Needs finished loops, so it runs after status 0 alone. The points are passed twice, and its
  // status is not looked at.
  if (r35 == 0)
    QX_IG_L38(attr.data(), pts.data(), btab.data(), &hnb, pts.data(), list.data(), table.data(),
              &nloops);
  fuzz::require(ecount >= 0 && ecount <= ecap, "H7: edges within ecap");
  // The edges have been through the fit and the plain build by now, so a wrong number from either
  // is caught here.
  for (int32_t e = 1; e <= ecount; ++e)
    for (int32_t r = 1; r <= 2; ++r) {
      const int32_t v = fuzz::at(edges, 2, r, e);
      fuzz::require(v >= 1 && v <= total, "H7: edges name points of the section");
    }
  // Works on the original arrays this time and may change them, so it has to stay the last step.
  if (r35 == 0) full_build(in, hostile, attr, pts, btab, hnb, edges, ecount, ecap, total);
}
// ---- end of regions of a section ----
}  // namespace

// Each fuzz target needs its own program: the name is fixed by libFuzzer, so two targets cannot be
// linked together.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Input in(data, size);
  const bool hostile = in.coin();
  switch (in.range(0, 6)) {
    case 0: {
      const Holes h = holes(in, hostile);
      // Shared by the two calls below, which must keep this order: the gathering steps read the
      // section that the build stores here.
      Built s;
      simple(in, hostile, h, s);
      gather(in, hostile, s);
      break;
    }
    case 1:
      correlated(in, hostile, holes(in, hostile));
      break;
    case 2:
      lists(in, hostile);
      break;
    case 3:
      profiles(in, hostile);
      break;
    case 4:
      traced(in, hostile, holes(in, hostile));
      break;
    case 5:  // regions of a section
      // The sixth choice is split between two tests, so each of them is reached half as often as
      // the other cases.
      if (in.coin())
        regions(in, hostile);
      else
        ground_fit(in, hostile);
      break;
    default:
      logs(in, hostile);
      break;
  }
  return 0;
}
