// A binary min-heap by distance over caller storage, for the nearest-first
// searches of the route topics (element boxes, chain points).
#pragma once

#include "base/table_view.hpp"

namespace tarvik::detail {

// Entries of type E with an f64 member `dist`, in data[0 .. size - 1]; the
// caller's storage holds as many as will ever wait at once. Entries of equal
// distance come out in any order.
template <class E>
class MinHeap {
 public:
  explicit MinHeap(E* data) : h_(data) {}
  void clear() { n_ = 0; }
  i64 size() const { return n_; }
  const E& top() const { return h_[0]; }
  void push(const E& e) {
    i64 k = n_++;
    while (k > 0 && h_[(k - 1) / 2].dist > e.dist) {
      h_[k] = h_[(k - 1) / 2];
      k = (k - 1) / 2;
    }
    h_[k] = e;
  }
  void pop() {
    const E last = h_[--n_];
    i64 k = 0;
    for (;;) {
      i64 c = 2 * k + 1;
      if (c >= n_) break;
      if (c + 1 < n_ && h_[c + 1].dist < h_[c].dist) ++c;
      if (!(h_[c].dist < last.dist)) break;
      h_[k] = h_[c];
      k = c;
    }
    if (n_ > 0) h_[k] = last;
  }

 private:
  E* h_;
  i64 n_ = 0;
};

}  // namespace tarvik::detail
