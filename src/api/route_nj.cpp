// NJ family of splines, routes and profiles: tangent-node splines, route stationing, point chains.
#include "api/checks.hpp"
#include "route/route.hpp"
#include "route/stationing/station_offset.hpp"
#include "route/stationing/stations.hpp"
#include "route/chains/corners.hpp"
#include "route/chains/fillet.hpp"
#include "route/chains/gap_clothoids.hpp"
#include "route/chains/offset_points.hpp"
#include "route/chains/ordering.hpp"
#include "route/chains/ranges.hpp"

using namespace tarvik::api;

// ---- tangent-node splines -------------------------------------------------

TARVIK_EXPORT int32_t QX_NJ_SPL0(const double* x1, const double* y1, const double* tx1,
                                 const double* ty1, const double* l1, const double* x2,
                                 const double* y2, const double* tx2, const double* ty2,
                                 const double* l2, double* record, const double* e) {
  return tarvik::SPL_SPL0_ENTRY(*x1, *y1, *tx1, *ty1, *l1, *x2, *y2, *tx2, *ty2, *l2, record, *e);
}

// The fifth value of each end is e1 or e2 here, where QX_NJ_SPL0 has l1 and l2; in this function
// l1 and l2 follow after both ends. All these parameters have the same type, so arguments in the
// other function's order would still compile.
TARVIK_EXPORT int32_t QX_NJ_SP00(const double* x1, const double* y1, const double* tx1,
                                 const double* ty1, const double* e1, const double* x2,
                                 const double* y2, const double* tx2, const double* ty2,
                                 const double* e2, const double* l1, const double* l2,
                                 double* record) {
  return tarvik::SPL_SP00_ENTRY(*x1, *y1, *tx1, *ty1, *e1, *x2, *y2, *tx2, *ty2, *e2, *l1, *l2,
                                record);
}

// nodes is writable, so the caller must not count on it being unchanged after the call. n = 0
// passes the check and leaves the empty case to SPL_SPL5_ENTRY.
TARVIK_EXPORT int32_t QX_NJ_SPL5(double* nodes, const int32_t* n, double* records) {
  if (*n < 0) return kArgumentError;
  return tarvik::SPL_SPL5_ENTRY(nodes, *n, records);
}

namespace {

// A span number j of a chain: 1 or more, and j + 1 still a record number.
bool span_ok(int32_t j) { return j >= 1 && j < INT32_MAX; }

// A sampling step in degrees: above 0 (a NaN is not).
bool step_ok(double step) { return step > 0.0; }

}  // namespace

// The three EXV readers share one signature and differ only in which SPL_GET_NODE function they
// call. record is read-only, and x, y, tx and ty come back through references, so these four
// pointers must be valid even if the caller wants just one of the values. length is an input that
// the matching INV writers do not have.
TARVIK_EXPORT int32_t QX_NJ_EXV3(const double* record, double* x, double* y, double* tx,
                                 double* ty, const double* length, const double* marker) {
  return tarvik::SPL_GET_NODE3(record, *x, *y, *tx, *ty, *length, *marker);
}

TARVIK_EXPORT int32_t QX_NJ_EXV4(const double* record, double* x, double* y, double* tx,
                                 double* ty, const double* length, const double* marker) {
  return tarvik::SPL_GET_NODE4(record, *x, *y, *tx, *ty, *length, *marker);
}

TARVIK_EXPORT int32_t QX_NJ_EXV5(const double* record, double* x, double* y, double* tx,
                                 double* ty, const double* length, const double* marker) {
  return tarvik::SPL_GET_NODE5(record, *x, *y, *tx, *ty, *length, *marker);
}

// Counterpart of QX_NJ_EXV3 with the directions reversed: record is changed in place, while x, y,
// tx and ty are inputs. QX_NJ_INV4 and QX_NJ_INV5 follow the same pattern, each with its own
// SPL_SET_NODE function.
TARVIK_EXPORT int32_t QX_NJ_INV3(double* record, const double* x, const double* y,
                                 const double* tx, const double* ty, const double* marker) {
  return tarvik::SPL_SET_NODE3(record, *x, *y, *tx, *ty, *marker);
}

TARVIK_EXPORT int32_t QX_NJ_INV4(double* record, const double* x, const double* y,
                                 const double* tx, const double* ty, const double* marker) {
  return tarvik::SPL_SET_NODE4(record, *x, *y, *tx, *ty, *marker);
}

TARVIK_EXPORT int32_t QX_NJ_INV5(double* record, const double* x, const double* y,
                                 const double* tx, const double* ty, const double* marker) {
  return tarvik::SPL_SET_NODE5(record, *x, *y, *tx, *ty, *marker);
}

// Takes an array of records where QX_NJ_EXV3 takes a single one, and so adds j to name the span. j
// and k come right after records here, but after ty in QX_NJ_INVS.
TARVIK_EXPORT int32_t QX_NJ_EXVS(const double* records, const int32_t* j, const int32_t* k,
                                 double* x, double* y, double* tx, double* ty,
                                 const double* length, const double* marker) {
  // The array's length is not a parameter, so j is tested only for being a usable number: 0 and
  // INT32_MAX are refused, 1 passes, and the caller has to keep j within its own records.
  if (!span_ok(*j)) return kArgumentError;
  return tarvik::SPL_GET_NODE_IN_ARRAY(records, *j, *k, *x, *y, *tx, *ty, *length, *marker);
}

TARVIK_EXPORT int32_t QX_NJ_INVS(double* records, const double* x, const double* y,
                                 const double* tx, const double* ty, const int32_t* j,
                                 const int32_t* k, const double* marker) {
  // The test comes before the write, so a refused j leaves records unchanged.
  if (!span_ok(*j)) return kArgumentError;
  return tarvik::SPL_SET_NODE_IN_ARRAY(records, *x, *y, *tx, *ty, *j, *k, *marker);
}

TARVIK_EXPORT int32_t QX_NJ_GIRV(const double* x0, const double* y0, const double* dx,
                                 const double* dy, const double* x1, const double* y1,
                                 const double* distance, double* x, double* y) {
  return tarvik::SPL_POINT_TOWARD(*x0, *y0, *dx, *dy, *x1, *y1, *distance, *x, *y);
}

TARVIK_EXPORT int32_t QX_NJ_SPLS(const double* record, const double* step, double* rows,
                                 int32_t* count, const int32_t* capacity, double* table,
                                 const double* marker) {
  // Steps of 0, -5 and NaN are all refused. The test asks for step > 0.0 because a NaN makes that
  // false, whereas a test for step <= 0.0 would let it through.
  if (*capacity < 0 || !step_ok(*step)) return kArgumentError;
  return tarvik::SPL_SPLS_ENTRY(record, *step, rows, *count, *capacity, table, *marker);
}

// rows is shared by all n records, so capacity has to cover the samples of the whole chain, not of
// one record. There is neither the table nor the marker of QX_NJ_SPLS.
TARVIK_EXPORT int32_t QX_NJ_SPLP(const double* records, const int32_t* n, const double* step,
                                 double* rows, int32_t* count, const int32_t* capacity) {
  if (*n < 0 || *capacity < 0 || !step_ok(*step)) return kArgumentError;
  return tarvik::SPL_SPLP_ENTRY(records, *n, *step, rows, *count, *capacity);
}

TARVIK_EXPORT int32_t QX_NJ_SPLM(const double* record, double* xmin, double* ymin, double* kmin,
                                 double* xmax, double* ymax, double* kmax, const double* marker) {
  return tarvik::SPL_SPLM_ENTRY(record, *xmin, *ymin, *kmin, *xmax, *ymax, *kmax, *marker);
}

// feet has no capacity parameter: the caller must provide room for the greatest number of feet
// that SPL_SPNO_ENTRY can report. QX_NJ_SPNX returns a single point in fx and fy instead.
TARVIK_EXPORT int32_t QX_NJ_SPNO(const double* record, const double* x, const double* y,
                                 double* feet, int32_t* count, const double* tol) {
  return tarvik::SPL_SPNO_ENTRY(record, *x, *y, feet, *count, *tol);
}

TARVIK_EXPORT int32_t QX_NJ_SPNX(const double* record, const double* x, const double* y,
                                 double* fx, double* fy, const double* tol) {
  return tarvik::SPL_SPNX_ENTRY(record, *x, *y, *fx, *fy, *tol);
}

TARVIK_EXPORT int32_t QX_NJ_SPWW(const double* record, const double* x, const double* y,
                                 const double* length, double* tx, double* ty, double* nx,
                                 double* ny) {
  return tarvik::SPL_SPWW_ENTRY(record, *x, *y, *length, *tx, *ty, *nx, *ny);
}

// As with feet in QX_NJ_SPNO, points has no capacity parameter, so its room is the caller's to
// provide.
TARVIK_EXPORT int32_t QX_NJ_SPR(const double* record, const double* ax, const double* ay,
                                const double* bx, const double* by, double* points,
                                int32_t* count, const double* tol) {
  return tarvik::SPL_SPR_ENTRY(record, *ax, *ay, *bx, *by, points, *count, *tol);
}

// tol stands before the result here, while QX_NJ_SPNO, QX_NJ_SPNX and QX_NJ_SPR have it last.
TARVIK_EXPORT int32_t QX_NJ_SPRC(const double* record, const double* x, const double* y,
                                 const double* tol, double* curvature) {
  return tarvik::SPL_SPRC_ENTRY(record, *x, *y, *tol, *curvature);
}

// ---- route stationing -----------------------------------------------------

TARVIK_EXPORT int32_t QX_NJ_OSJ(const double* v, const int32_t* nv, double* st,
                                const double* nullv) {
  // st is an output here, while QX_NJ_MC1 and QX_NJ_MC take it as an input, so this call comes
  // first when the caller has no stations yet.
  if (*nv < 0) return kArgumentError;
  return tarvik::RTE_VERTEX_STATIONS(v, *nv, st, *nullv);
}

// v, nv and st must belong together, because st is read as the stations of these same vertices.
// After a change to v it has to be computed again, for example with QX_NJ_OSJ.
TARVIK_EXPORT int32_t QX_NJ_MC1(const double* v, const int32_t* nv, const double* st,
                                const double* s, const double* off, double* x, double* y,
                                const double* nullv, const double* tol) {
  if (*nv < 0) return kArgumentError;
  return tarvik::RTE_POINT_AT_STATION(v, *nv, st, *s, *off, *x, *y, *nullv, *tol);
}

// rows is writable and serves for input and output, so its nrows rows must be filled in before the
// call. QX_NJ_MC1 does the same job for one point, with s and off as inputs and x and y returned
// separately.
TARVIK_EXPORT int32_t QX_NJ_MC(const double* v, const int32_t* nv, const double* st, double* rows,
                               const int32_t* nrows, const double* nullv, const double* tol) {
  if (*nv < 0 || *nrows < 0) return kArgumentError;
  return tarvik::RTE_POINTS_AT_STATIONS(v, *nv, st, rows, *nrows, *nullv, *tol);
}

// Goes the other way from QX_NJ_MC, from points to stations and offsets. It takes no st table, so
// QX_NJ_OSJ need not be called first.
TARVIK_EXPORT int32_t QX_NJ_LC(const double* v, const int32_t* nv, double* rows,
                               const int32_t* nrows, const double* nullv, const double* tol) {
  if (*nv < 0 || *nrows < 0) return kArgumentError;
  return tarvik::RTE_STATION_OFFSET(v, *nv, rows, *nrows, *nullv, *tol);
}

// ---- ground profiles --------------------------------------------------------

TARVIK_EXPORT int32_t QX_NJ_PRF2(const double* pt, const int32_t* ld, const int32_t* ix,
                                 const int32_t* iy, const int32_t* iz, const int32_t* t,
                                 const int32_t* nt, int32_t* ew, const int32_t* ewcap,
                                 const double* v, const int32_t* nv, const double* nullv,
                                 const int32_t* ring, const int32_t* nring, double* mid,
                                 double* rows, int8_t* flag, int32_t* nprof, const int32_t* cap,
                                 const double* tol) {
  // The point table's length is not given: vertex and ring numbers are
  // checked to name points at all (from 1), not against a count.
  if (!point_rows_ok(*ld, *ix, *iy, *iz, ZRow::kRequired) || *nt < 0 ||
      !triangles_ok(t, *nt, Deleted::kNotAllowed) || *ewcap < 0 || *nv < 0 || *nring < 0 ||
      !entries_ok(ring, *nring, INT32_MAX, Entries::kMarkedPoints) || *cap < 0)
    return kArgumentError;
  // Ring entries may still be negative at this point, since kMarkedPoints accepts either sign;
  // code that uses one as an index has to drop the sign first.
  return tarvik::GPR_ROUTE_PROFILE(pt, *ld, *ix, *iy, *iz, t, *nt, ew, *ewcap, v, *nv, *nullv, ring,
                                   *nring, mid, rows, flag, *nprof, *cap, *tol);
}

// ---- point chains ---------------------------------------------------------

namespace {

// Every entry of rows 1..2 of a range or element list[ld, n] is a point
// number from 1 up to most (the point count, or INT32_MAX where it is not
// given).
bool point_numbers_ok(const int32_t* list, int32_t ld, int32_t n, int32_t most) {
  // Returning early keeps list from being read when there are no columns. A negative n also counts
  // as good here, which is why each caller tests its own count for < 0 in front of this call.
  if (n <= 0) return true;
  const tarvik::Mat<const int32_t> l(list, ld, n);
  for (int32_t k = 1; k <= n; ++k)
    for (int32_t r = 1; r <= 2; ++r)
      if (l(r, k) < 1 || l(r, k) > most) return false;
  // Reached only if both rows of every column are in range: with most = 50 the column (7, 50)
  // passes, while (0, 7) and (7, 51) fail. With ld = 3 the third row is stepped over and not
  // tested.
  return true;
}

}  // namespace

TARVIK_EXPORT int32_t QX_NJ_SRTL(double* table, int32_t* companion, const int32_t* n,
                                 const double* x0, const double* y0, const double* gap) {
  if (*n < 0) return kArgumentError;
  return tarvik::PCH_SRTL_ENTRY(table, companion, *n, *x0, *y0, *gap);
}

TARVIK_EXPORT int32_t QX_NJ_ANCR(const double* table, const int32_t* labels, const int32_t* n,
                                 const double* angle, int32_t* corners, int32_t* count,
                                 const int32_t* capacity) {
  if (*n < 0 || *capacity < 0) return kArgumentError;
  return tarvik::PCH_ANCR_ENTRY(table, labels, *n, *angle, corners, *count, *capacity);
}

// Three kinds of elements, each with its own count, go into one output list. cdata goes with
// clothoids under nc and adata with arcs under na, while elements and edata share capacity, so
// both need room for that many entries.
TARVIK_EXPORT int32_t QX_NJ_LTS(const double* points, const int32_t* ld, const int32_t* ix,
                                const int32_t* iy, const int32_t* straights, const int32_t* ns,
                                const int32_t* clothoids, const double* cdata, const int32_t* nc,
                                const int32_t* arcs, const double* adata, const int32_t* na,
                                int32_t* elements, double* edata, int32_t* count,
                                const int32_t* capacity, const double* fill) {
  // The point table's length is not given, so INT32_MAX switches the upper limit off and the
  // straights' point numbers only have to be 1 or more. ns is tested before point_numbers_ok,
  // which would accept a negative count.
  if (!point_rows_ok(*ld, *ix, *iy) || *ns < 0 || *nc < 0 || *na < 0 || *capacity < 0 ||
      !point_numbers_ok(straights, 2, *ns, INT32_MAX))
    return kArgumentError;
  return tarvik::PCH_LTS_ENTRY(points, *ld, *ix, *iy, straights, *ns, clothoids, cdata, *nc, arcs,
                               adata, *na, elements, edata, *count, *capacity, *fill);
}

// Three limits apply to different tables: gapcap to gaps, capacity to circles, labels and
// candidates, and outcap to cdata. Raising one of them means enlarging only the tables it governs.
TARVIK_EXPORT int32_t QX_NJ_CLO(const double* points, const int32_t* ld, const int32_t* ix,
                                const int32_t* iy, const int32_t* npoints, const int32_t* ranges,
                                const int32_t* nr, int32_t* gaps, const int32_t* gapcap,
                                double* circles, int32_t* labels, int32_t* candidates,
                                const int32_t* capacity, const double* r0, double* cdata,
                                int32_t* count, const int32_t* outcap) {
  // Here the point count is known, so the ranges are held to 1..npoints: with npoints = 20 a range
  // ending at 21 is refused. With npoints = 0 only an empty ranges table can pass.
  if (!point_rows_ok(*ld, *ix, *iy) || *npoints < 0 || *nr < 0 || *gapcap < 0 || *capacity < 0 ||
      *outcap < 0 || !point_numbers_ok(ranges, 2, *nr, *npoints))
    return kArgumentError;
  return tarvik::PCH_CLO_ENTRY(points, *ld, *ix, *iy, *npoints, ranges, *nr, gaps, *gapcap, circles,
                               labels, candidates, *capacity, *r0, cdata, *count, *outcap);
}

TARVIK_EXPORT int32_t QX_NJ_CL1(const double* points, const int32_t* ld, const int32_t* ix,
                                const int32_t* iy, int32_t* elements, double* data,
                                const int32_t* n, const double* r0) {
  // The leading dimension is 3 here, against 2 for the straights of QX_NJ_LTS and the ranges of
  // QX_NJ_CLO, because each element has a third entry. Only the first two are point numbers, so
  // the third is left to PCH_CL1_ENTRY.
  if (!point_rows_ok(*ld, *ix, *iy) || *n < 0 || !point_numbers_ok(elements, 3, *n, INT32_MAX))
    return kArgumentError;
  return tarvik::PCH_CL1_ENTRY(points, *ld, *ix, *iy, elements, data, *n, *r0);
}

// No table is involved, so nothing is tested here and the status is the one PCH_FILLET_ENTRY
// returns. The seven outputs from t1x to length are references and must all be valid; marker
// follows them as a last input.
TARVIK_EXPORT int32_t QX_NJ_BI(const double* x1, const double* y1, const double* x2,
                               const double* y2, const double* x3, const double* y3,
                               const double* bulge1, const double* bulge2, const double* spare,
                               const double* least, double* t1x, double* t1y, double* t2x,
                               double* t2y, double* bulge, double* distance, double* length,
                               const double* marker) {
  return tarvik::PCH_FILLET_ENTRY(*x1, *y1, *x2, *y2, *x3, *y3, *bulge1, *bulge2, *spare, *least,
                                  *t1x, *t1y, *t2x, *t2y, *bulge, *distance, *length, *marker);
}

TARVIK_EXPORT int32_t QX_NJ_SORT(double* table, int32_t* flags, const int32_t* n, const double* x0,
                                 const double* y0, const double* closeness, const double* radius,
                                 int32_t* close, int32_t* count, const int32_t* capacity) {
  // count is read before the sort, so the caller must set it to a value that fits capacity. An
  // uninitialised count could fail count_ok and refuse a good table. The check in QX_NJ_ANCR does
  // not read its count.
  if (*n < 0 || !count_ok(*count, *capacity)) return kArgumentError;
  return tarvik::PCH_SORT_ENTRY(table, flags, *n, *x0, *y0, *closeness, *radius, close, *count,
                                *capacity);
}
