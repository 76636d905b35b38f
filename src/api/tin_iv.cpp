// IV family of the triangulated surface model: structure lines given as
// coordinates.
#include "api/checks.hpp"
#include "tin/tin.hpp"

using namespace tarvik::api;

// Vets the point layout, the linked triangles and the list a, then hands everything to
// TED_INSERT_STRUCTURE_LINES; a failed test returns kArgumentError before that call.
TARVIK_EXPORT int32_t QX_IV_STR(int32_t* t, int32_t* nb, int32_t* nt, const int32_t* ntmax,
                                double* pt, const int32_t* ld, const int32_t* ix, const int32_t* iy,
                                const int32_t* iz, int32_t* n, const int32_t* nmax, int32_t* a,
                                int32_t* na, const int32_t* capa, const double* tol, int8_t* fl,
                                double* c, const int32_t* nc, int32_t* l, int32_t* nl,
                                const int32_t* capl, int32_t* p) {
  // The order matters: n is held against nmax before vertices and list entries are held against n.
  // INT32_MIN is refused for nc because negating it overflows int32_t.
  if (!point_rows_ok(*ld, *ix, *iy, *iz, ZRow::kOptional) || !count_ok(*n, *nmax) ||
      !linked_tin_ok(t, nb, *nt, *ntmax, *n) ||
      !index_list_ok(a, *na, *capa, *n, Entries::kMarkedPoints) || *capl < 0 || *nc == INT32_MIN)
    return kArgumentError;
  return tarvik::TED_INSERT_STRUCTURE_LINES(t, nb, *nt, *ntmax, pt, *ld, *ix, *iy, *iz, *n, *nmax,
                                            a, *na, *capa, *tol, fl, c, *nc, l, *nl, *capl, p);
}
