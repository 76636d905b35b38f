// JS family of the side slopes: slope bodies, daylight lines, slope zones and hachures.
#include "api/checks.hpp"
#include "slopes/slopes.hpp"

using namespace tarvik::api;

// ---- slope bodies and daylight lines --------------------------------------

TARVIK_EXPORT int32_t QX_JS_D03W(double* pt, int32_t* n, const int32_t* nmax, const double* edge,
                                 const int32_t* ne, int8_t* flags, double* values, int32_t* vlist,
                                 int32_t* nv, int32_t* parts1, int32_t* np1, const int32_t* pcap1,
                                 int32_t* list1, int32_t* nl1, const int32_t* lcap1, int8_t* codes1,
                                 int32_t* parts2, int32_t* np2, const int32_t* pcap2,
                                 int32_t* list2, int32_t* nl2, const int32_t* lcap2, int8_t* codes2,
                                 double* lo, double* hi) {
  if (!count_ok(*n, *nmax) || *ne < 0 || *pcap1 < 0 || *lcap1 < 0 || *pcap2 < 0 || *lcap2 < 0)
    return kArgumentError;
  return tarvik::SLB_LEVEL_DRIVER(pt, *n, *nmax, edge, *ne, flags, values, vlist, *nv, parts1, *np1,
                                  *pcap1, list1, *nl1, *lcap1, codes1, parts2, *np2, *pcap2, list2,
                                  *nl2, *lcap2, codes2, *lo, *hi);
}
