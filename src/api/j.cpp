// J family: triangulation and editing.
#include "api/export.hpp"
#include "tin/tin.hpp"

TARVIK_EXPORT int32_t QX_J_TS2(const int32_t* t, const int32_t* nt, int32_t* nb) { return tarvik::TIN_BUILD_NEIGHBOURS(t, *nt, nb); }
