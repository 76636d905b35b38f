// The triangles of each vertex of a triangle table, kept current while
// triangles are rewritten in place: the index behind the fast paths that
// would otherwise scan the whole table for the triangles around a vertex.
#pragma once

#include "base/constants.hpp"
#include "base/scratch.hpp"
#include "base/table_view.hpp"

namespace tarvik {

// Corner c = 3 (t - 1) + (k - 1) stands for slot k of triangle t; each
// vertex heads a chain of its corners. Storage from the scratch area.
class VertexTris {
 public:
  // Indexes T(1..NT) over the vertex numbers 1..nv. False (the index is not
  // usable) when a vertex lies outside 1..nv or the storage cannot be had.
  bool build(const i32* T, i32 NT, i32 nv);
  // Unlinks the three corners of triangle t as T holds it now; call before
  // the column is rewritten, and add() after.
  void remove(i32 t);
  void add(i32 t);
  // The triangles holding v, each once, ascending, into list (at most cap;
  // the count found is returned even when it exceeds cap).
  i32 triangles_of(i32 v, i32* list, i32 cap) const;
  // Calls f(t) for every triangle holding v (a triangle that holds v twice
  // is met twice), in no particular order.
  template <class F>
  void for_each(i32 v, F f) const {
    if (v < 1 || v > nv_) return;
    for (i32 c = head_[v]; c >= 0; c = next_[c]) f(c / 3 + 1);
  }
  i32 vertices() const { return nv_; }
  // The corners v has (a triangle holding v twice counts twice): at least
  // the number of its triangles.
  i32 corners(i32 v) const { return v >= 1 && v <= nv_ ? deg_[v] : 0; }

 private:
  void link(i32 t, i32 k);
  const i32* T_ = nullptr;
  i32 nt_ = 0;
  i32 nv_ = 0;
  Scratch<i32> head_;
  Scratch<i32> next_;
  Scratch<i32> deg_;
};

}  // namespace tarvik
