// Elements the query tests share: both orientations (the element running
// from its larger radius to its smaller or back), both turn senses, straight
// and finite ends, turned and moved frames, each with offsets on both sides;
// and the curve of an element computed from its definition
// (support/clothoid_oracle.hpp).
#pragma once

#include <cmath>
#include <string>
#include <vector>

#include "alignment/kernel/kernel.hpp"
#include "support/clothoid_oracle.hpp"

namespace tarvik::fixtures {

struct Element {
  f64 R1, R2, L, X, Y, DX, DY, D;
  oracle::Curve curve() const { return oracle::Curve(R1, R2, L, X, Y, DX, DY, D); }
  Element with_offset(f64 d) const { return {R1, R2, L, X, Y, DX, DY, d}; }
  std::string name() const {
    return "R1=" + std::to_string(R1) + " R2=" + std::to_string(R2) + " L=" + std::to_string(L) +
           " D=" + std::to_string(D);
  }
  // Signed turn of the base curve, counter-clockwise positive.
  f64 turn() const { return curve().heading(L) - curve().heading(0.0); }
};

// The clothoid from a straight into radius 100 turning left, a common worked
// example: its end is about (49.7, 4.15).
inline constexpr Element kK{-1e20, 100.0, 50.0, 0.0, 0.0, 1.0, 0.0, 0.0};

// Base elements, without offset.
inline std::vector<Element> base_elements() {
  return {
      kK,                                                 // orientation 1, left
      {1e20, 100.0, 50.0, 0.0, 0.0, 1.0, 0.0, 0.0},       // orientation 1, right
      {100.0, 1e20, 50.0, 10.0, -5.0, 3.0, 4.0, 0.0},     // orientation 2, right
      {-100.0, 1e20, 80.0, 0.0, 0.0, 0.0, 1.0, 0.0},      // orientation 2, left
      {-200.0, 100.0, 50.0, 1e3, 2e3, -1.0, 2.0, 0.0},    // between radii, left
      {150.0, 400.0, 120.0, -50.0, 30.0, 1.0, 1.0, 0.0},  // between radii, orientation 2, right
  };
}

// Every base element with the offsets 0, 3 (right of travel) and -3 (left).
inline std::vector<Element> elements_with_offsets() {
  std::vector<Element> out;
  for (const Element& e : base_elements()) {
    for (const f64 d : {0.0, 3.0, -3.0}) out.push_back(e.with_offset(d));
  }
  return out;
}

}  // namespace tarvik::fixtures
