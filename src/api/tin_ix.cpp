// IX family of the triangulated surface model: conversions between a TIN and
// lists of faces, segments and edges.
#include "api/checks.hpp"
#include "tin/tin.hpp"

TARVIK_EXPORT int32_t QX_IX_D2LI(const int32_t* n, const int32_t* t, int32_t* nb, const int32_t* nt,
                                 int32_t* list, int32_t* count, const int32_t* cap,
                                 int32_t* pairs) {
  return tarvik::UT_SURFACE_OUTLINE(*n, t, nb, *nt, list, *count, *cap, pairs);
}
