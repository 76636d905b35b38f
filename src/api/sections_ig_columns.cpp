// IG family of the geological sections: the drawing geometry of borehole
// columns (the column graph, moved edge ends, outer stubs) and the fit to
// the ground line with a draped cover layer.
#include <cstdint>

#include "api/checks.hpp"
#include "sections/columns/graph.hpp"
#include "sections/columns/stubs.hpp"
#include "sections/cover/draped.hpp"

using namespace tarvik::api;

namespace {

// Edges naming points 1..n (n unknown: any positive number).
bool edges_within(const int32_t* edges, int32_t ne, int32_t n) {
  // A negative count has to be refused here: the loop below would not run for it, and the function
  // would answer true without having seen an edge.
  if (ne < 0) return false;
  const tarvik::Mat<const int32_t> e(edges, 2, ne);
  for (int32_t k = 1; k <= ne; ++k)
    for (int32_t j = 1; j <= 2; ++j)
      if (e(j, k) < 1 || e(j, k) > n) return false;
  // An empty edge list, ne == 0, is valid too.
  return true;
}

// Edges naming points 1..n, a first entry negative for a marked edge.
bool marked_edges_within(const int32_t* edges, int32_t ne, int32_t n) {
  if (ne < 0) return false;
  const tarvik::Mat<const int32_t> e(edges, 2, ne);
  // With n = 5 the pair (-5, 2) passes, while (-6, 2), (0, 2) and (3, -2) fail. Comparing with -n
  // avoids negating the entry itself, which would overflow for INT32_MIN.
  for (int32_t k = 1; k <= ne; ++k)
    if (e(1, k) == 0 || e(1, k) < -n || e(1, k) > n || e(2, k) < 1 || e(2, k) > n) return false;
  return true;
}

// The rows of a section borehole table within points 1..n.
bool rows_within(const int32_t* btab, int32_t nb, int32_t n) {
  // This test comes first because nb sizes the view and bounds the loop below, so it must be
  // accepted before either uses it.
  if (!borehole_table_ok(btab, nb)) return false;
  const tarvik::Mat<const int32_t> b(btab, 3, nb);
  // This loop adds only the upper limit of the third entry: with n = 10 a row whose third entry is
  // 11 is refused.
  for (int32_t k = 1; k <= nb; ++k)
    if (b(3, k) > n) return false;
  return true;
}

}  // namespace

// Scalars come by pointer as well and are read without a null test, so the caller must pass a
// valid address for each of them.
TARVIK_EXPORT int32_t QX_IG_G5(const int32_t* attr, const double* pts, const int32_t* btab,
                               const int32_t* nb, const int32_t* edges, const int32_t* ne,
                               const double* w, const double* gl, const double* gr,
                               const int32_t* plist, const int32_t* pcount, int32_t* work,
                               const int32_t* wcap, double* out, int32_t* codes, int32_t* ocount,
                               const int32_t* ocap, int32_t* oedges, int32_t* oecount,
                               const int32_t* oecap) {
  // The signature carries no point count, so INT32_MAX stands for n and the upper comparison in
  // edges_within cannot fail. Capacities may be zero but not negative.
  if (!borehole_table_ok(btab, *nb) || !edges_within(edges, *ne, INT32_MAX) || *wcap < 0 ||
      *ocap < 0 || *oecap < 0)
    return kArgumentError;
  return tarvik::COL_GRAPH_BUILD(attr, pts, btab, *nb, edges, *ne, *w, *gl, *gr, plist, *pcount,
                                 work, *wcap, out, codes, *ocount, *ocap, oedges, *oecount,
                                 *oecap);
}

TARVIK_EXPORT int32_t QX_IG_H5(const int32_t* attr, const double* pts, const int32_t* btab,
                               const int32_t* nb, const int32_t* edges, const int32_t* ne,
                               const double* w, const double* gl, const double* gr, double* out,
                               int32_t* codes, int32_t* ocount, const int32_t* ocap,
                               int32_t* pairs, int32_t* npairs, const int32_t* pcap) {
  // On a refusal COL_EDGE_POINTS is not called, so ocount and npairs keep whatever the caller had
  // in them and are no result.
  if (!borehole_table_ok(btab, *nb) || !edges_within(edges, *ne, INT32_MAX) || *ocap < 0 ||
      *pcap < 0)
    return kArgumentError;
  return tarvik::COL_EDGE_POINTS(attr, pts, btab, *nb, edges, *ne, *w, *gl, *gr, out, codes,
                                 *ocount, *ocap, pairs, *npairs, *pcap);
}

TARVIK_EXPORT int32_t QX_IG_H4(double* pts, int32_t* count, const int32_t* cap,
                               const int32_t* btab, const int32_t* r, int32_t* edges,
                               int32_t* ecount, const int32_t* ecap, const double* dl,
                               const double* dr, const int32_t* mode) {
  // The point count is held against *cap first, because the row and edge tests after it use *count
  // as their upper limit.
  if (!count_ok(*count, *cap) || !rows_within(btab, *r, *count) || !count_ok(*ecount, *ecap) ||
      !edges_within(edges, *ecount, *count))
    return kArgumentError;
  return tarvik::COL_REBUILD_OUTER_SIDES(pts, *count, *cap, btab, *r, edges, *ecount, *ecap, *dl,
                                         *dr, *mode);
}

TARVIK_EXPORT int32_t QX_IG_H7Q(double* pts, int32_t* total, const int32_t* pcap,
                                const int32_t* btab, const int32_t* nb, int32_t* edges,
                                int32_t* ecount, const int32_t* ecap, double* tops, double* ground,
                                int32_t* ng, const double* s, int32_t* work, const int32_t* wcap,
                                int32_t* surface, const int32_t* scap, int32_t* marked,
                                const int32_t* mcap, int32_t* env, int32_t* nenv,
                                const int32_t* envcap) {
  // Unlike QX_IG_H4, this call accepts edges whose first end is negative as a mark. With
  // edges_within here a network holding marked edges would be turned away.
  if (!count_ok(*total, *pcap) || !rows_within(btab, *nb, *total) || !count_ok(*ecount, *ecap) ||
      !marked_edges_within(edges, *ecount, *total) || *ng < 0 || *wcap < 0 || *scap < 0 ||
      *mcap < 0 || *envcap < 0)
    return kArgumentError;
  return tarvik::SRF_FIT_GROUND_EX(pts, *total, *pcap, btab, *nb, edges, *ecount, *ecap, tops,
                                   ground, *ng, *s, work, *wcap, surface, *scap, marked, *mcap, env,
                                   *nenv, *envcap);
}
