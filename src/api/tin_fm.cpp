// FM family of the triangulated surface model: angle units.
#include "api/checks.hpp"
#include "planar/planar.hpp"

TARVIK_EXPORT double QX_FM_GRRD(const double* a) { return tarvik::PLN_DEG_TO_RAD(*a); }

TARVIK_EXPORT double QX_FM_RDGR(const double* a) { return tarvik::PLN_RAD_TO_DEG(*a); }
