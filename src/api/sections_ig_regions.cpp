// IG family of the geological sections: the outline of a section network,
// region queries, region codes and labels, fitting to the ground line.
#include <cstdlib>

#include "api/checks.hpp"
#include "sections/sections.hpp"

using namespace tarvik::api;

namespace {

// Edge entries name points by their absolute value (a sign is a mark).
bool edge_entries_ok(const int32_t* edges, int32_t ne) {
  // Without this a negative count would skip the loop and be reported as valid.
  if (ne < 0) return false;
  const tarvik::Mat<const int32_t> e(edges, 2, ne);
  // Zero names no point and cannot carry a sign, and INT32_MIN has no absolute value in an
  // int32_t, so neither can be used as a marked point. There is no upper limit, since the function
  // is not given a point count.
  for (int32_t k = 1; k <= ne; ++k)
    for (int32_t j = 1; j <= 2; ++j)
      if (e(j, k) == 0 || e(j, k) == INT32_MIN) return false;
  return true;
}

// A label count of the recoding routines: 0 or more, and room left in an
// i32 count for one more label per loop.
bool labels_ok(int32_t nlabels, int32_t nloops) {
  // The sum is rearranged as a subtraction so that the test cannot overflow itself: it means
  // nlabels + nloops + 1 <= INT32_MAX. For 10 loops the largest count accepted is 2147483636.
  // nloops must not be negative, because then the subtraction could overflow; the callers test the
  // loop table before they pass its count.
  return nlabels >= 0 && nlabels <= INT32_MAX - nloops - 1;
}

}  // namespace

TARVIK_EXPORT int32_t QX_IG_H6(const double* pts, int32_t* edges, const int32_t* ne, int32_t* pairs,
                               int32_t* upper, int32_t* nupper, const int32_t* ucap, int32_t* lower,
                               int32_t* nlower, const int32_t* lcap) {
  // Edges may carry marks here, so the sign-tolerant test is used. The upper and lower lists have
  // separate capacities, and each is tested.
  if (!edge_entries_ok(edges, *ne) || *ucap < 0 || *lcap < 0) return kArgumentError;
  return tarvik::COL_OUTLINE_RUN(pts, edges, *ne, pairs, upper, *nupper, *ucap, lower, *nlower,
                                 *lcap);
}

// The loop table is const: the query answers through code and row and leaves the region codes as
// they are. QX_IG_R25 is the counterpart that can write to the table.
TARVIK_EXPORT int32_t QX_IG_IG2(const double* pts, const int32_t* list, const int32_t* table,
                                const int32_t* nloops, const double* x, const double* y,
                                int32_t* code, int32_t* row) {
  if (!loop_table_ok(table, *nloops)) return kArgumentError;
  return tarvik::EDT_REGION_AT_POINT(pts, list, table, *nloops, *x, *y, *code, *row);
}

TARVIK_EXPORT int32_t QX_IG_IG3(const double* pts, const int32_t* list, const int32_t* table,
                                const int32_t* nloops, const double* x, const double* y,
                                int32_t* rows, int32_t* nrows, int32_t* ring, int32_t* code) {
  // The table is accepted before any loop is looked up, as *nloops tells how many of its rows are
  // valid to read.
  if (!loop_table_ok(table, *nloops)) return kArgumentError;
  return tarvik::EDT_REGION_AT_POINT_HOLES(pts, list, table, *nloops, *x, *y, rows, *nrows, ring,
                                           *code);
}

// table is writable here, so recoding acts directly on the caller's table. A caller that needs the
// former codes has to copy them first.
TARVIK_EXPORT int32_t QX_IG_R25(const double* pts, const int32_t* list, int32_t* table,
                                const int32_t* nloops, const double* x, const double* y,
                                int32_t* code, int32_t* rows, int32_t* nrows, int32_t* ring) {
  if (!loop_table_ok(table, *nloops)) return kArgumentError;
  return tarvik::EDT_RECODE_AT_POINT(pts, list, table, *nloops, *x, *y, *code, rows, *nrows, ring);
}

TARVIK_EXPORT int32_t QX_IG_R25Q(int32_t* attr, const double* pts, const int32_t* btab,
                                 const int32_t* nb, const int32_t* list, int32_t* table,
                                 const int32_t* nloops, const double* x, const double* y,
                                 int32_t* code, int32_t* rows, int32_t* nrows, int32_t* rows2,
                                 int32_t* ring, int32_t* nlabels, double* labels, int32_t* lcodes,
                                 const int32_t* mode) {
  // labels_ok comes last because it subtracts *nloops and relies on loop_table_ok having accepted
  // that number. It keeps the label count representable even if every loop adds a label.
  if (!borehole_table_ok(btab, *nb) || !loop_table_ok(table, *nloops) ||
      !labels_ok(*nlabels, *nloops))
    return kArgumentError;
  // attr and table are both writable, so one call can alter the point attributes as well as the
  // region table.
  return tarvik::EDT_RECODE_SPREAD(attr, pts, btab, *nb, list, table, *nloops, *x, *y, *code, rows,
                                   *nrows, rows2, ring, *nlabels, labels, lcodes, *mode);
}

// The last three parameters are never read, so null is fine for them. They hold their places in
// the argument list, and removing them would break callers that pass eleven arguments.
TARVIK_EXPORT int32_t QX_IG_R25D(const double* pts, const int32_t* btab, const int32_t* nb,
                                 const int32_t* list, const int32_t* table, const int32_t* nloops,
                                 const double* x, const double* y, const void* unused1,
                                 const void* unused2, const void* unused3) {
  (void)unused1;
  (void)unused2;
  (void)unused3;
  if (!borehole_table_ok(btab, *nb) || !loop_table_ok(table, *nloops)) return kArgumentError;
  return tarvik::EDT_POINT_IN_CODE_RUN(pts, btab, *nb, list, table, *nloops, *x, *y);
}

TARVIK_EXPORT int32_t QX_IG_R26(const double* pts, const int32_t* btab, const int32_t* nb,
                                const int32_t* list, int32_t* table, const int32_t* nloops,
                                const int32_t* old, const int32_t* code, int32_t* nlabels,
                                double* labels, int32_t* lcodes) {
  // A recoding by old and new code may touch many loops, so room is required for one label per
  // loop, as in QX_IG_R25Q.
  if (!borehole_table_ok(btab, *nb) || !loop_table_ok(table, *nloops) ||
      !labels_ok(*nlabels, *nloops))
    return kArgumentError;
  return tarvik::EDT_RECODE_ALL(pts, btab, *nb, list, table, *nloops, *old, *code, *nlabels, labels,
                                lcodes);
}

TARVIK_EXPORT int32_t QX_IG_R27(const double* pts, const int32_t* btab, const int32_t* nb,
                                const int32_t* list, int32_t* table, const int32_t* nloops,
                                const double* x, const double* y, int32_t* code, int32_t* nlabels,
                                double* labels, int32_t* lcodes) {
  // The loop count passed to labels_ok is 0, which leaves room for just one more label: *nlabels
  // may be at most 2147483646. The larger reserve of QX_IG_R26 is not asked for here.
  if (!borehole_table_ok(btab, *nb) || !loop_table_ok(table, *nloops) || !labels_ok(*nlabels, 0))
    return kArgumentError;
  return tarvik::EDT_RECODE_LABEL(pts, btab, *nb, list, table, *nloops, *x, *y, *code, *nlabels,
                                  labels, lcodes);
}

namespace {

// A section network over points 1..total: the borehole rows lie in it and
// every edge entry names one of its points.
bool network_ok(const int32_t* btab, int32_t nb, int32_t total, const int32_t* edges,
                int32_t ecount, int32_t ecap) {
  // total itself is not tested here, so the caller must have accepted it already; QX_IG_H7 does so
  // with count_ok. ecount is accepted here, before it sizes the edge view further down.
  if (!borehole_table_ok(btab, nb) || !count_ok(ecount, ecap)) return false;
  // The last row is looked at before the loop, which gives an early refusal when the table runs
  // past the points. nb > 0 keeps an empty table from being read at row 0.
  if (nb > 0 && tarvik::Mat<const int32_t>(btab, 3, nb)(3, nb) > total) return false;
  const tarvik::Mat<const int32_t> b(btab, 3, nb);
  for (int32_t k = 1; k <= nb; ++k)
    if (b(3, k) > total) return false;
  const tarvik::Mat<const int32_t> e(edges, 2, ecount);
  // Both ends must be positive, so marked edges are refused: with total = 8 the edge (3, 8)
  // passes, (-3, 8) and (3, 9) do not.
  for (int32_t k = 1; k <= ecount; ++k)
    for (int32_t j = 1; j <= 2; ++j)
      if (e(j, k) < 1 || e(j, k) > total) return false;
  return true;
}

}  // namespace

TARVIK_EXPORT int32_t QX_IG_H7(double* pts, int32_t* total, const int32_t* pcap,
                               const int32_t* btab, const int32_t* nb, int32_t* edges,
                               int32_t* ecount, const int32_t* ecap, double* tops, double* ground,
                               const int32_t* ng, const double* s, double* coll,
                               const int32_t* ccap, int32_t* chain, const int32_t* gcap) {
  // count_ok on *total has to stay in front, because network_ok takes *total as its limit without
  // testing it.
  if (!count_ok(*total, *pcap) || !network_ok(btab, *nb, *total, edges, *ecount, *ecap) ||
      *ng < 0 || *ccap < 0 || *gcap < 0)
    return kArgumentError;
  return tarvik::SRF_FIT_GROUND(pts, *total, *pcap, btab, *nb, edges, *ecount, *ecap, tops, ground,
                                *ng, *s, coll, *ccap, chain, *gcap);
}

TARVIK_EXPORT int32_t QX_IG_L35(const int32_t* attr, double* pts, const int32_t* btab,
                                const int32_t* nb, int32_t* edges, int32_t* ecount,
                                const int32_t* ecap, int32_t* list, int32_t* lcount,
                                const int32_t* lcap, int32_t* table, int32_t* nloops,
                                const int32_t* tcap) {
  // No point count is passed in, so edge ends are only required to be usable as point numbers with
  // a sign. *ecount is tested before the entries, as it decides how many of them are read.
  if (!borehole_table_ok(btab, *nb) || !count_ok(*ecount, *ecap) ||
      !edge_entries_ok(edges, *ecount) || *lcap < 0 || *tcap < 0)
    return kArgumentError;
  return tarvik::CTR_REGIONS_BUILD(attr, pts, btab, *nb, edges, *ecount, *ecap, list, *lcount,
                                   *lcap, table, *nloops, *tcap);
}

namespace {

// The top line of the full build: mode 0 writes it; mode 1 reads the
// caller's point in entry 1 and writes three entries; a longer mode gives
// that many points, each given back in the first outline list.
bool top_line_ok(const int32_t* top, int32_t mode, int32_t topcap, int32_t cap1) {
  // A negative mode is refused first, so below this line mode is 0, 1 or a number of points.
  if (mode < 0 || topcap < 0 || cap1 < 0) return false;
  // In mode 0 the contents of top are not looked at, as they are output only, and even a zero
  // capacity passes.
  if (mode == 0) return true;
  // The capacity is tested before entry 1 is read. Three places are needed although the caller
  // fills only one: mode = 1 with topcap = 2 is refused.
  if (mode == 1) return topcap >= 3 && cap1 >= 1 && tarvik::Vec<const int32_t>(top, 1)(1) >= 1;
  // From here mode is 2 or more and serves as a count that must fit both arrays: mode = 4 needs
  // topcap and cap1 of at least 4.
  if (mode > topcap || mode > cap1) return false;
  const tarvik::Vec<const int32_t> t(top, mode);
  // Each given point must be positive; marks are not accepted in the top line.
  for (int32_t i = 1; i <= mode; ++i)
    if (t(i) < 1) return false;
  return true;
}

}  // namespace

TARVIK_EXPORT int32_t QX_IG_L35Q(const int32_t* attr, double* pts, const int32_t* btab,
                                 const int32_t* nb, int32_t* edges, int32_t* ecount,
                                 const int32_t* ecap, int32_t* top, const int32_t* mode,
                                 const int32_t* topcap, int32_t* list, int32_t* lcount,
                                 const int32_t* lcap, int32_t* table, int32_t* nloops,
                                 const int32_t* tcap, int32_t* out1, int32_t* n1,
                                 const int32_t* cap1, int32_t* out2, int32_t* n2,
                                 const int32_t* cap2, int32_t* nlabels, double* labels,
                                 int32_t* lcodes) {
  // top_line_ok receives *cap1 as well, so its sign is covered there and is missing from the list
  // of capacities below. The label count only has to be non-negative.
  if (!borehole_table_ok(btab, *nb) || !count_ok(*ecount, *ecap) ||
      !edge_entries_ok(edges, *ecount) || !top_line_ok(top, *mode, *topcap, *cap1) ||
      *lcap < 0 || *tcap < 0 || *cap2 < 0 || *nlabels < 0)
    return kArgumentError;
  return tarvik::CTR_REGIONS_FULL(attr, pts, btab, *nb, edges, *ecount, *ecap, top, *mode,
                                  *topcap, list, *lcount, *lcap, table, *nloops, *tcap, out1, *n1,
                                  *cap1, out2, *n2, *cap2, *nlabels, labels, lcodes);
}

// Two separate point arrays are in play: bpts goes with the borehole table and lpts with the loop
// list. Swapping them would compile without complaint, as both are const double pointers.
TARVIK_EXPORT int32_t QX_IG_L38(const int32_t* attr, const double* bpts, const int32_t* btab,
                                const int32_t* nb, const double* lpts, const int32_t* list,
                                int32_t* table, const int32_t* nloops) {
  if (!borehole_table_ok(btab, *nb) || !loop_table_ok(table, *nloops)) return kArgumentError;
  return tarvik::CTR_FILL_ZERO_CODES_RUN(attr, bpts, btab, *nb, lpts, list, table, *nloops);
}
