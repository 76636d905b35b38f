// IG family of the geological sections: section builds, gathering steps and
// borehole points from layer logs.
#include <initializer_list>

#include "api/checks.hpp"
#include "sections/sections.hpp"

using namespace tarvik::api;

namespace {

// The capacities of the section builds' output tables are never negative.
bool capacities_ok(std::initializer_list<int32_t> caps) {
  for (const int32_t c : caps)
    if (c < 0) return false;
  return true;
}

}  // namespace

TARVIK_EXPORT int32_t QX_IG_H3S(const int32_t* in_attr, const double* bpts, const int32_t* btab,
                                const int32_t* nb, const int32_t* ids, const int32_t* k,
                                int32_t* attr, double* pts, int32_t* npoints, int32_t* total,
                                const int32_t* pcap, int32_t* stab, int32_t* nsb,
                                const int32_t* bcap, int32_t* edges, int32_t* ecount,
                                const int32_t* ecap, const int32_t* mode, double* tops,
                                int32_t* codes) {
  if (!borehole_table_ok(btab, *nb) || *k < 0 || !capacities_ok({*pcap, *bcap, *ecap}))
    return kArgumentError;
  return tarvik::XSC_BUILD_SIMPLE(in_attr, bpts, btab, *nb, ids, *k, attr, pts, *npoints, *total,
                                  *pcap, stab, *nsb, *bcap, edges, *ecount, *ecap, *mode, tops,
                                  codes);
}

TARVIK_EXPORT int32_t QX_IG_H8(const double* pts, const int32_t* stab, const int32_t* nb,
                               double* tops) {
  if (!borehole_table_ok(stab, *nb)) return kArgumentError;
  return tarvik::XSC_GATHER_POINTS(pts, stab, *nb, tops);
}

TARVIK_EXPORT int32_t QX_IG_H9(const int32_t* attr, const int32_t* total, const int32_t* stab,
                               const int32_t* nb, int32_t* codes, int32_t* written) {
  if (*total < 0 || !borehole_table_ok(stab, *nb) ||
      (*nb > 0 && tarvik::Mat<const int32_t>(stab, 3, *nb)(3, *nb) > *total))
    return kArgumentError;
  return tarvik::XSC_GATHER_CODES(attr, *total, stab, *nb, codes, *written);
}

TARVIK_EXPORT int32_t QX_IG_H1(int32_t* rows, double* thick, int32_t* n, const int32_t* ids,
                               const double* tops, const int32_t* m, int32_t* attr, double* bpts,
                               int32_t* count, const int32_t* cap, int32_t* btab, int32_t* nb,
                               const int32_t* bcap, int32_t* stats, int32_t* greatest,
                               const int32_t* scap) {
  // Each borehole adds a top row, so n can at most double.
  if (*n < 0 || *n > INT32_MAX / 2 || *m < 0 || !capacities_ok({*cap, *bcap, *scap}))
    return kArgumentError;
  return tarvik::COL_BOREHOLES_FROM_LOGS(rows, thick, *n, ids, tops, *m, attr, bpts, *count, *cap,
                                         btab, *nb, *bcap, stats, *greatest, *scap);
}
