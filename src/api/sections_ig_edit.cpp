// IG family of the geological sections: editing a section network (moving
// nodes and edge ends, adding and deleting edges, boundary chains, merging
// points, rebuilding borehole intervals).
#include "api/checks.hpp"
#include "sections/sections.hpp"

using namespace tarvik::api;

namespace {

// Every entry of pairs(1..2, 1..n) names a point 1..count.
bool pair_entries_ok(const int32_t* pairs, int32_t n, int32_t count) {
  // The view is never given a negative size: for n < 0 it gets 0, the loop does not run and the
  // answer is true. Rejecting a negative count is therefore up to the caller, and network_ok does
  // it with count_ok before coming here.
  const tarvik::Mat<const int32_t> e(pairs, 2, n < 0 ? 0 : n);
  for (int32_t k = 1; k <= n; ++k)
    for (int32_t j = 1; j <= 2; ++j)
      if (e(j, k) < 1 || e(j, k) > count) return false;
  return true;
}

// The borehole rows lie within points 1..count.
bool rows_within(const int32_t* btab, int32_t nb, int32_t count) {
  // The table must pass before row 3 is read, since nb is taken as the number of columns from here
  // on.
  if (!borehole_table_ok(btab, nb)) return false;
  const tarvik::Mat<const int32_t> b(btab, 3, nb);
  // Each row is compared, not just the last one, so the answer does not depend on the rows being
  // in ascending order.
  for (int32_t k = 1; k <= nb; ++k)
    if (b(3, k) > count) return false;
  return true;
}

// A section network over points 1..count within pcap, its edges within ecap.
bool network_ok(int32_t count, int32_t pcap, const int32_t* btab, int32_t nb,
                const int32_t* edges, int32_t ecount, int32_t ecap) {
  // The order matters, as && stops at the first failure: count is accepted before it serves as the
  // limit for rows and edge ends, and ecount before it sets how many edges are read. With count =
  // 20, an edge (20, 21) makes the whole network fail.
  return count_ok(count, pcap) && rows_within(btab, nb, count) && count_ok(ecount, ecap) &&
         pair_entries_ok(edges, ecount, count);
}

// A loop list of lcount entries: 0 or a point, possibly negated.
bool loop_ok(const int32_t* loop, int32_t lcount, int32_t count) {
  // The sign of lcount is tested first, so entries_ok is never asked to scan a negative number of
  // entries.
  return lcount >= 0 && entries_ok(loop, lcount, count, Entries::kMarkedPoints);
}

}  // namespace

// The network arrays and both counts are writable, so the caller must take *count and *ecount
// afresh after the call instead of keeping the values it passed in.
TARVIK_EXPORT int32_t QX_IG_R13(double* pts, int32_t* count, const int32_t* pcap,
                                const int32_t* btab, const int32_t* nb, int32_t* edges,
                                int32_t* ecount, const int32_t* ecap, const double* ax,
                                const double* ay, const double* bx, const double* by,
                                const double* nx, const double* ny, const double* mx,
                                const double* my, const double* tol) {
  // Only the network is tested at this point; the coordinates and tol go on to EDT_MOVE_NODE as
  // given.
  if (!network_ok(*count, *pcap, btab, *nb, edges, *ecount, *ecap)) return kArgumentError;
  return tarvik::EDT_MOVE_NODE(pts, *count, *pcap, btab, *nb, edges, *ecount, *ecap, *ax, *ay, *bx,
                               *by, *nx, *ny, *mx, *my, *tol);
}

TARVIK_EXPORT int32_t QX_IG_R16(double* pts, int32_t* count, const int32_t* pcap,
                                const int32_t* btab, const int32_t* nb, int32_t* edges,
                                int32_t* ecount, const int32_t* ecap, const int32_t* loop,
                                const int32_t* lcount, int32_t* edge, const double* x,
                                const double* y) {
  // loop_ok follows network_ok because the loop entries are point numbers and need a *count that
  // has already been accepted.
  if (!network_ok(*count, *pcap, btab, *nb, edges, *ecount, *ecap) ||
      !loop_ok(loop, *lcount, *count))
    return kArgumentError;
  return tarvik::EDT_MOVE_EDGE_END_RUN(pts, *count, *pcap, btab, *nb, edges, *ecount, *ecap, loop,
                                       *lcount, *edge, *x, *y);
}

TARVIK_EXPORT int32_t QX_IG_R18(double* pts, int32_t* count, const int32_t* pcap,
                                const int32_t* btab, const int32_t* nb, int32_t* edges,
                                int32_t* ecount, const int32_t* ecap, const int32_t* loop,
                                const int32_t* lcount, const int32_t* list, const int32_t* n,
                                const double* x, const double* y) {
  // The loop list gets the same test as in QX_IG_R16. The edge selection differs: here it is a
  // list with its length n, there a single writable edge number.
  if (!network_ok(*count, *pcap, btab, *nb, edges, *ecount, *ecap) ||
      !loop_ok(loop, *lcount, *count))
    return kArgumentError;
  return tarvik::EDT_MOVE_EDGE_LIST_RUN(pts, *count, *pcap, btab, *nb, edges, *ecount, *ecap, loop,
                                        *lcount, list, *n, *x, *y);
}

// The coordinates stand before the edge arrays here, unlike in QX_IG_R13. Arguments are matched by
// position, so the order has to stay in step with the callers.
TARVIK_EXPORT int32_t QX_IG_R21(double* pts, int32_t* count, const int32_t* pcap,
                                const int32_t* btab, const int32_t* nb, const double* x1,
                                const double* y1, const double* x2, const double* y2,
                                int32_t* edges, int32_t* ecount, const int32_t* ecap) {
  if (!network_ok(*count, *pcap, btab, *nb, edges, *ecount, *ecap)) return kArgumentError;
  return tarvik::EDT_ADD_EDGE_RUN(pts, *count, *pcap, btab, *nb, *x1, *y1, *x2, *y2, edges,
                                  *ecount, *ecap);
}

TARVIK_EXPORT int32_t QX_IG_R22(double* pts, int32_t* count, const int32_t* btab,
                                const int32_t* nb, const double* x, const double* y,
                                int32_t* edges, int32_t* ecount) {
  // This call has no capacity parameters. INT32_MAX takes their place in network_ok, and as no
  // int32_t count can exceed it, only the other network rules can still fail.
  if (!network_ok(*count, INT32_MAX, btab, *nb, edges, *ecount, INT32_MAX)) return kArgumentError;
  return tarvik::EDT_DELETE_NEAR_EDGE(pts, *count, btab, *nb, *x, *y, edges, *ecount);
}

// The point count is writable but ecount is const: the call can change the number of points and
// the entries in edges, while the number of edges stays as it was.
TARVIK_EXPORT int32_t QX_IG_R24(double* pts, int32_t* count, const int32_t* btab,
                                const int32_t* nb, int32_t* edges, const int32_t* ecount) {
  if (!network_ok(*count, INT32_MAX, btab, *nb, edges, *ecount, INT32_MAX)) return kArgumentError;
  return tarvik::EDT_PURGE_ORPHAN_POINTS(pts, *count, btab, *nb, edges, *ecount);
}

// Points, table and edges are all const, so this is a query: its results can only come back
// through chain, ccount and picked.
TARVIK_EXPORT int32_t QX_IG_R15(const double* pts, const int32_t* count, const int32_t* btab,
                                const int32_t* nb, const int32_t* edges, const int32_t* ecount,
                                const double* x1, const double* y1, const double* x2,
                                const double* y2, int32_t* chain, int32_t* ccount,
                                const int32_t* ccap, int32_t* picked) {
  // A chain capacity of 0 passes; only a negative one is refused.
  if (!network_ok(*count, INT32_MAX, btab, *nb, edges, *ecount, INT32_MAX) || *ccap < 0)
    return kArgumentError;
  return tarvik::EDT_CHAIN_TWO_PICKS_RUN(pts, *count, btab, *nb, edges, *ecount, *x1, *y1, *x2,
                                         *y2, chain, *ccount, *ccap, *picked);
}

TARVIK_EXPORT int32_t QX_IG_R19(const double* pts, const int32_t* count, const int32_t* btab,
                                const int32_t* nb, int32_t* edges, const int32_t* codes,
                                const int32_t* ecount, const double* x, const double* y,
                                const double* tol, int32_t* chain, int32_t* ccount,
                                const int32_t* ccap, int32_t* at, int32_t* nat,
                                const int32_t* atcap, const int32_t* side) {
  // side is a choice of two: 1 and 2 pass, anything else, such as 0 or 3, is refused before the
  // chain is built. Unlike in QX_IG_R15, edges is writable, so the caller should not assume it
  // comes back unchanged.
  if (!network_ok(*count, INT32_MAX, btab, *nb, edges, *ecount, INT32_MAX) || *ccap < 0 ||
      *atcap < 0 || (*side != 1 && *side != 2))
    return kArgumentError;
  return tarvik::EDT_CHAIN_ONE_PICK_RUN(pts, *count, btab, *nb, edges, codes, *ecount, *x, *y,
                                        *tol, chain, *ccount, *ccap, at, *nat, *atcap, *side);
}

TARVIK_EXPORT int32_t QX_IG_R23(double* pts, int32_t* count, const int32_t* btab,
                                const int32_t* nb, const double* x1, const double* y1,
                                const double* x2, const double* y2, int32_t* edges,
                                int32_t* ecount) {
  // Neither count has a capacity to be held against, so INT32_MAX is passed for both.
  if (!network_ok(*count, INT32_MAX, btab, *nb, edges, *ecount, INT32_MAX)) return kArgumentError;
  return tarvik::EDT_MERGE_PICKS_RUN(pts, *count, btab, *nb, *x1, *y1, *x2, *y2, edges, *ecount);
}

TARVIK_EXPORT int32_t QX_IG_R23S(double* pts, int32_t* count, const int32_t* btab,
                                 const int32_t* nb, const double* x1, const double* y1,
                                 const double* x2, const double* y2, int32_t* edges,
                                 int32_t* ecount, const int32_t* ecap) {
  // Here the edges do have a capacity, and it is used: ecount = 50 with ecap = 40 is refused. The
  // points still have none, hence INT32_MAX for them.
  if (!network_ok(*count, INT32_MAX, btab, *nb, edges, *ecount, *ecap)) return kArgumentError;
  return tarvik::EDT_MERGE_OR_MOVE_RUN(pts, *count, btab, *nb, *x1, *y1, *x2, *y2, edges, *ecount,
                                       *ecap);
}

TARVIK_EXPORT int32_t QX_IG_R32(const int32_t* attr, double* pts, int32_t* total,
                                const int32_t* pcap, const int32_t* btab, const int32_t* nb,
                                const int32_t* r, const int32_t* s, const double* factor,
                                int32_t* edges, int32_t* ecount, const int32_t* ecap) {
  // The row range r..s is tested only when s lies above r. With nb = 5, r = 2 and s = 5 pass, r =
  // 0 and s = 3 fail, and r = 4 and s = 6 fail. When s <= r the range test is skipped and the call
  // goes on.
  if (!network_ok(*total, *pcap, btab, *nb, edges, *ecount, *ecap) ||
      (*s > *r && (*r < 1 || *s > *nb)))
    return kArgumentError;
  return tarvik::EDT_INTERVALS_RUN(attr, pts, *total, *pcap, btab, *nb, *r, *s, *factor, edges,
                                   *ecount, *ecap);
}
