// IG family of the geological sections: section builds, gathering steps and
// borehole points from layer logs.
#include <initializer_list>

#include "api/checks.hpp"
#include "sections/sections.hpp"

using namespace tarvik::api;

namespace {

// The capacities of the section builds' output tables are never negative.
bool capacities_ok(std::initializer_list<int32_t> caps) {
  // The list is braced at each call, so a function passes as many capacities as it has. 0 is
  // accepted, as a table with no room, and the first negative value ends the scan.
  for (const int32_t c : caps)
    if (c < 0) return false;
  return true;
}

}  // namespace

// The input set in_attr, bpts and btab is read-only; the section is written to a second set, attr,
// pts and stab. ids has k entries, and pcap, bcap and ecap limit the points, boreholes and edges
// of the result in turn.
TARVIK_EXPORT int32_t QX_IG_H3S(const int32_t* in_attr, const double* bpts, const int32_t* btab,
                                const int32_t* nb, const int32_t* ids, const int32_t* k,
                                int32_t* attr, double* pts, int32_t* npoints, int32_t* total,
                                const int32_t* pcap, int32_t* stab, int32_t* nsb,
                                const int32_t* bcap, int32_t* edges, int32_t* ecount,
                                const int32_t* ecap, const int32_t* mode, double* tops,
                                int32_t* codes) {
  // mode goes on to XSC_BUILD_SIMPLE as given; the limit of 1 to 4 belongs to the traced builds
  // and is kept in traced_ok.
  if (!borehole_table_ok(btab, *nb) || *k < 0 || !capacities_ok({*pcap, *bcap, *ecap}))
    return kArgumentError;
  return tarvik::XSC_BUILD_SIMPLE(in_attr, bpts, btab, *nb, ids, *k, attr, pts, *npoints, *total,
                                  *pcap, stab, *nsb, *bcap, edges, *ecount, *ecap, *mode, tops,
                                  codes);
}

// tops has no capacity parameter, so the caller sizes it to suit the borehole table. The length of
// pts is not given either, so only stab itself can be tested.
TARVIK_EXPORT int32_t QX_IG_H8(const double* pts, const int32_t* stab, const int32_t* nb,
                               double* tops) {
  if (!borehole_table_ok(stab, *nb)) return kArgumentError;
  return tarvik::XSC_GATHER_POINTS(pts, stab, *nb, tops);
}

TARVIK_EXPORT int32_t QX_IG_H9(const int32_t* attr, const int32_t* total, const int32_t* stab,
                               const int32_t* nb, int32_t* codes, int32_t* written) {
  // nb > 0 guards the read of column nb, which does not exist in an empty table, and || reaches it
  // only after borehole_table_ok has accepted the table. Row 3 of the last borehole must not
  // exceed total: with total = 120 a last entry of 120 passes and 121 is refused. This ties stab
  // to the length of attr before XSC_GATHER_CODES reads it.
  if (*total < 0 || !borehole_table_ok(stab, *nb) ||
      (*nb > 0 && tarvik::Mat<const int32_t>(stab, 3, *nb)(3, *nb) > *total))
    return kArgumentError;
  return tarvik::XSC_GATHER_CODES(attr, *total, stab, *nb, codes, *written);
}

// rows, thick and n are changed in place and grow by the added top rows, yet rows and thick have
// no capacity parameter, so the caller must provide the room: 5 log rows for 2 boreholes become 7.
// cap, bcap and scap limit the other outputs only.
TARVIK_EXPORT int32_t QX_IG_H1(int32_t* rows, double* thick, int32_t* n, const int32_t* ids,
                               const double* tops, const int32_t* m, int32_t* attr, double* bpts,
                               int32_t* count, const int32_t* cap, int32_t* btab, int32_t* nb,
                               const int32_t* bcap, int32_t* stats, int32_t* greatest,
                               const int32_t* scap) {
  // Each borehole adds a top row, so n can at most double.
  if (*n < 0 || *n > INT32_MAX / 2 || *m < 0 || !capacities_ok({*cap, *bcap, *scap}))
    return kArgumentError;
  // With n at most INT32_MAX / 2 = 1073741823, a doubled n is at most 2147483646 and still fits
  // int32_t.
  return tarvik::COL_BOREHOLES_FROM_LOGS(rows, thick, *n, ids, tops, *m, attr, bpts, *count, *cap,
                                         btab, *nb, *bcap, stats, *greatest, *scap);
}

// Adds groups and ecodes to the outputs of QX_IG_H3S. ecodes stands beside edges under the same
// ecount and ecap, so a larger ecap needs more room in both.
TARVIK_EXPORT int32_t QX_IG_G3Q(const int32_t* in_attr, const double* bpts, const int32_t* btab,
                                const int32_t* nb, const int32_t* ids, const int32_t* k,
                                int32_t* attr, double* pts, int32_t* npoints, int32_t* total,
                                const int32_t* pcap, int32_t* stab, int32_t* nsb,
                                const int32_t* bcap, int32_t* groups, int32_t* edges,
                                int32_t* ecodes, int32_t* ecount, const int32_t* ecap,
                                const int32_t* mode, double* tops, int32_t* codes) {
  if (!borehole_table_ok(btab, *nb) || *k < 0 || !capacities_ok({*pcap, *bcap, *ecap}))
    return kArgumentError;
  return tarvik::XSC_BUILD_CORRELATED(in_attr, bpts, btab, *nb, ids, *k, attr, pts, *npoints,
                                      *total, *pcap, stab, *nsb, *bcap, groups, edges, ecodes,
                                      *ecount, *ecap, *mode, tops, codes);
}

// The loops in list are found through table, so table is tested before use. The length of list is
// not a parameter, and keeping the table's positions within it is up to the caller.
TARVIK_EXPORT int32_t QX_IG_L37(const int32_t* list, const int32_t* table, const int32_t* nloops,
                                const int32_t* edges, const int32_t* ecount, int32_t* codes) {
  if (!loop_table_ok(table, *nloops) || *ecount < 0) return kArgumentError;
  return tarvik::CTR_EDGE_CODES_RUN(list, table, *nloops, edges, *ecount, codes);
}

// A count of 0 passes and leaves the empty list to CTR_SEGS_FROM_LIST. ecount is set by that call
// and not read by the check.
TARVIK_EXPORT int32_t QX_IG_L21(const int32_t* list, const int32_t* count, int32_t* edges,
                                int32_t* ecount, const int32_t* ecap) {
  if (*count < 0 || *ecap < 0) return kArgumentError;
  return tarvik::CTR_SEGS_FROM_LIST(list, *count, edges, *ecount, *ecap);
}

TARVIK_EXPORT int32_t QX_IG_L22(const double* pts, int32_t* edges, const int32_t* ecount,
                                int32_t* chains, int32_t* ccount, const int32_t* ccap,
                                int32_t* work, const int32_t* wcap, int32_t* table,
                                int32_t* ntab, const int32_t* tcap) {
  // Every entry names a point (its station is read).
  if (*ecount < 0 || !capacities_ok({*ccap, *wcap, *tcap})) return kArgumentError;
  // The view is built only after ecount has been tested, and the scan runs in full before
  // CTR_SPLIT_CHAINS, which gets edges as writable. The number of points is not a parameter, so
  // only the lower limit can be tested: (3, 1) passes, (3, 0) is refused.
  const tarvik::Mat<const int32_t> e(edges, 2, *ecount);
  for (int32_t j = 1; j <= *ecount; ++j)
    if (e(1, j) < 1 || e(2, j) < 1) return kArgumentError;
  return tarvik::CTR_SPLIT_CHAINS(pts, edges, *ecount, chains, *ccount, *ccap, work, *wcap, table,
                                  *ntab, *tcap);
}

// First of two steps: the rows and count written here go into QX_IG_PR2 as rows and nc, together
// with the same two lines. This step needs no point table.
TARVIK_EXPORT int32_t QX_IG_PR1(const double* line1, const int32_t* n, const double* line2,
                                const int32_t* m, double* rows, int32_t* count,
                                const int32_t* cap) {
  if (*n < 0 || *m < 0 || *cap < 0) return kArgumentError;
  return tarvik::PRX_CROSS_PROFILES(line1, *n, line2, *m, rows, *count, *cap);
}

// Second step after QX_IG_PR1. pt and n are writable because the merge works on the point table
// itself, up to nmax points. line1 and line2 must be the lines that rows was made from, in the
// same order, and each has its own list, count and capacity.
TARVIK_EXPORT int32_t QX_IG_PR2(double* pt, const int32_t* ld, const int32_t* ix,
                                const int32_t* iy, const int32_t* iz, int32_t* n,
                                const int32_t* nmax, const double* line1, const int32_t* n1,
                                const double* line2, const int32_t* n2, const double* rows,
                                const int32_t* nc, int32_t* list1, int32_t* count1,
                                const int32_t* cap1, int32_t* list2, int32_t* count2,
                                const int32_t* cap2, int32_t* pairs, int32_t* npairs,
                                const int32_t* pcap) {
  // nmax goes through capacities_ok with the list capacities because it is a capacity too, that of
  // pt.
  if (!point_rows_ok(*ld, *ix, *iy, *iz, ZRow::kOptional) || *n1 < 0 || *n2 < 0 || *nc < 0 ||
      !capacities_ok({*nmax, *cap1, *cap2, *pcap}))
    return kArgumentError;
  return tarvik::PRX_MERGE_CROSS(pt, *ld, *ix, *iy, *iz, *n, *nmax, line1, *n1, line2, *n2, rows,
                                 *nc, list1, *count1, *cap1, list2, *count2, *cap2, pairs,
                                 *npairs, *pcap);
}

namespace {

// The traced builds take modes 1 to 4, and their loop list and table room
// follows from the capacities.
bool traced_ok(const int32_t* btab, int32_t nb, int32_t m, int32_t pcap, int32_t bcap,
               int32_t ecap, int32_t mode) {
  // Modes 1 and 4 pass, 0 and 5 are refused. Both traced builds rely on this one test, so a new
  // mode has to be admitted here for either of them to accept it.
  return borehole_table_ok(btab, nb) && m >= 0 && capacities_ok({pcap, bcap, ecap}) &&
         mode >= 1 && mode <= 4;
}

// Edges that name points (their stations are read): count >= 0, entries >= 1.
bool edges_name_points(const int32_t* edges, int32_t ecount) {
  // A negative count has to fail before the view is built. Callers can therefore leave out an
  // ecount test of their own.
  if (ecount < 0) return false;
  const tarvik::Mat<const int32_t> e(edges, 2, ecount);
  for (int32_t j = 1; j <= ecount; ++j)
    if (e(1, j) < 1 || e(2, j) < 1) return false;
  // With ecount = 0 this is reached without reading an entry, so an empty edge table is good.
  return true;
}

}  // namespace

TARVIK_EXPORT int32_t QX_IG_G3G(const int32_t* in_attr, const double* bpts, const int32_t* btab,
                                const int32_t* nb, const int32_t* ids, const int32_t* m,
                                int32_t* attr, double* pts, int32_t* npoints, int32_t* total,
                                const int32_t* pcap, int32_t* stab, int32_t* nsb,
                                const int32_t* bcap, int32_t* edges, int32_t* ecodes,
                                int32_t* ecount, const int32_t* ecap, const int32_t* mode,
                                double* tops, int32_t* codes, int32_t* list, int32_t* table) {
  // list and table have no capacity to test here, so the tests on pcap, bcap and ecap in traced_ok
  // stand in for them.
  if (!traced_ok(btab, *nb, *m, *pcap, *bcap, *ecap, *mode)) return kArgumentError;
  return tarvik::XSC_BUILD_TRACED(in_attr, bpts, btab, *nb, ids, *m, attr, pts, *npoints, *total,
                                  *pcap, stab, *nsb, *bcap, edges, ecodes, *ecount, *ecap, *mode,
                                  tops, codes, list, table);
}

// Takes the arguments of QX_IG_G3G in the same order and adds listed and k at the end, k being the
// count for listed. k = 0 is accepted.
TARVIK_EXPORT int32_t QX_IG_G3GG(const int32_t* in_attr, const double* bpts, const int32_t* btab,
                                 const int32_t* nb, const int32_t* ids, const int32_t* m,
                                 int32_t* attr, double* pts, int32_t* npoints, int32_t* total,
                                 const int32_t* pcap, int32_t* stab, int32_t* nsb,
                                 const int32_t* bcap, int32_t* edges, int32_t* ecodes,
                                 int32_t* ecount, const int32_t* ecap, const int32_t* mode,
                                 double* tops, int32_t* codes, int32_t* list, int32_t* table,
                                 const int32_t* listed, const int32_t* k) {
  if (!traced_ok(btab, *nb, *m, *pcap, *bcap, *ecap, *mode) || *k < 0) return kArgumentError;
  return tarvik::XSC_BUILD_TRACED_EX(in_attr, bpts, btab, *nb, ids, *m, attr, pts, *npoints,
                                     *total, *pcap, stab, *nsb, *bcap, edges, ecodes, *ecount,
                                     *ecap, *mode, tops, codes, list, table, listed, *k);
}

// pts and cuts are writable, so a caller that still needs the original values must keep a copy.
// work, wlist and wtable are further buffers the caller owns, each with its own capacity beside
// those of list and table.
TARVIK_EXPORT int32_t QX_IG_L36(const int32_t* codes, double* pts, double* cuts,
                                const int32_t* ncuts, const int32_t* edges, const int32_t* ecount,
                                int32_t* list, int32_t* lcount, const int32_t* lcap,
                                int32_t* table, int32_t* nloops, const int32_t* tcap,
                                int32_t* work, const int32_t* wcap, int32_t* wlist,
                                const int32_t* wlcap, int32_t* wtable, const int32_t* wtcap) {
  // ecount is tested inside edges_name_points, which is why only ncuts is compared with 0 here.
  if (*ncuts < 0 || !edges_name_points(edges, *ecount) ||
      !capacities_ok({*lcap, *tcap, *wcap, *wlcap, *wtcap}))
    return kArgumentError;
  return tarvik::CTR_PROBE_LOOPS(codes, pts, cuts, *ncuts, edges, *ecount, list, *lcount, *lcap,
                                 table, *nloops, *tcap, work, *wcap, wlist, *wlcap, wtable,
                                 *wtcap);
}

// Takes the arguments of QX_IG_L36 with w1, w2 and w3 inserted after ecount, so everything from
// list on is shifted by three places. The checks are the same in both functions, and a change to
// one belongs in the other too.
TARVIK_EXPORT int32_t QX_IG_L40(const int32_t* codes, double* pts, double* cuts,
                                const int32_t* ncuts, const int32_t* edges, const int32_t* ecount,
                                const double* w1, const double* w2, const double* w3,
                                int32_t* list, int32_t* lcount, const int32_t* lcap,
                                int32_t* table, int32_t* nloops, const int32_t* tcap,
                                int32_t* work, const int32_t* wcap, int32_t* wlist,
                                const int32_t* wlcap, int32_t* wtable, const int32_t* wtcap) {
  if (*ncuts < 0 || !edges_name_points(edges, *ecount) ||
      !capacities_ok({*lcap, *tcap, *wcap, *wlcap, *wtcap}))
    return kArgumentError;
  return tarvik::CTR_PROBE_LOOPS_EX(codes, pts, cuts, *ncuts, edges, *ecount, *w1, *w2, *w3, list,
                                    *lcount, *lcap, table, *nloops, *tcap, work, *wcap, wlist,
                                    *wlcap, wtable, *wtcap);
}
