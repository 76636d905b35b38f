// The triangles of each vertex of a triangle table, kept current while
// triangles are rewritten in place.
#include "tin/query/vertex_tris.hpp"

#include <algorithm>
#include <cstdint>

namespace tarvik {

bool VertexTris::build(const i32* T, i32 NT, i32 nv) {
  T_ = T;
  nt_ = NT < 0 ? 0 : NT;
  nv_ = 0;
  if (nv < 0 || !head_.reserve(static_cast<i64>(nv) + 1) ||
      !next_.reserve(3 * static_cast<i64>(nt_)) || !deg_.reserve(static_cast<i64>(nv) + 1))
    return false;
  for (i32 v = 0; v <= nv; ++v) {
    head_[v] = -1;
    deg_[v] = 0;
  }
  nv_ = nv;
  if (nt_ == 0) return true;
  const Mat<const i32> t3(T, 3, nt_);
  // Linked from the last triangle down, so that each chain starts ascending.
  for (i32 t = nt_; t >= 1; --t) {
    for (i32 k = 3; k >= 1; --k) {
      const i32 v = t3(k, t);
      if (v < 1 || v > nv) {
        nv_ = 0;
        return false;
      }
      link(t, k);
    }
  }
  return true;
}

void VertexTris::link(i32 t, i32 k) {
  const i32 v = T_[3 * (t - 1) + (k - 1)];
  const i32 c = 3 * (t - 1) + (k - 1);
  next_[c] = head_[v];
  head_[v] = c;
  ++deg_[v];
}

void VertexTris::remove(i32 t) {
  for (i32 k = 1; k <= 3; ++k) {
    const i32 c = 3 * (t - 1) + (k - 1);
    const i32 v = T_[c];
    if (v < 1 || v > nv_) continue;
    i32* at = &head_[v];
    // A chain is at most as long as the table has corners.
    for (i64 steps = 0; *at >= 0 && steps <= 3 * static_cast<i64>(nt_); ++steps) {
      if (*at == c) {
        *at = next_[c];
        --deg_[v];
        break;
      }
      at = &next_[*at];
    }
  }
}

void VertexTris::add(i32 t) {
  for (i32 k = 1; k <= 3; ++k) {
    const i32 v = T_[3 * (t - 1) + (k - 1)];
    if (v >= 1 && v <= nv_) link(t, k);
  }
}

i32 VertexTris::triangles_of(i32 v, i32* list, i32 cap) const {
  if (v < 1 || v > nv_) return 0;
  // Gathered with repeats (a triangle may hold v twice), then sorted and
  // made unique: cap + 3 entries would be needed for that, so the chain is
  // read into the list only while it has room and counted beyond.
  i32 n = 0;
  i64 steps = 0;
  for (i32 c = head_[v]; c >= 0 && steps <= 3 * static_cast<i64>(nt_); c = next_[c], ++steps) {
    const i32 t = c / 3 + 1;
    if (n < cap) list[n] = t;
    ++n;
  }
  if (n > cap) return n;
  std::sort(list, list + n);
  return static_cast<i32>(std::unique(list, list + n) - list);
}

}  // namespace tarvik
