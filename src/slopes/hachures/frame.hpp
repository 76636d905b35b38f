// The frame a hachure call works in: the x and y rows of points 1..N moved
// by minus point 1 for the length of a scope, and put back exactly (from a
// copy when the scratch area can hold one, else by adding the offsets).
#pragma once

#include "base/scratch.hpp"
#include "base/table_view.hpp"
#include "slopes/slopes.hpp"

namespace tarvik::detail {

class HachureFrame {
 public:
  HachureFrame(f64* PT, i32 LD, i32 IX, i32 IY, i32 N)
      : p_(PT, LD, IX, IY, 0, N), n_(N), copy_(2 * static_cast<i64>(N)) {
    x0 = p_.x(1);
    y0 = p_.y(1);
    for (i32 i = 1; i <= n_; ++i) {
      if (copy_.ok()) {
        copy_[2 * (i - 1)] = p_.x(i);
        copy_[2 * (i - 1) + 1] = p_.y(i);
      }
      p_.x(i) -= x0;
      p_.y(i) -= y0;
    }
  }
  ~HachureFrame() {
    for (i32 i = 1; i <= n_; ++i) {
      if (copy_.ok()) {
        p_.x(i) = copy_[2 * (i - 1)];
        p_.y(i) = copy_[2 * (i - 1) + 1];
      } else {
        p_.x(i) += x0;
        p_.y(i) += y0;
      }
    }
  }
  HachureFrame(const HachureFrame&) = delete;
  HachureFrame& operator=(const HachureFrame&) = delete;

  f64 x0 = 0.0, y0 = 0.0;  // point 1, the frame's origin

 private:
  PointView<f64> p_;
  i32 n_;
  Scratch<f64> copy_;
};

}  // namespace tarvik::detail
