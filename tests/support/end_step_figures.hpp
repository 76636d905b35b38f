// Two five-point figures of a structural segment a-b whose far end b has
// another point f a few rounding steps from it, on the segment's line at its
// end: a walk along a-b meets f instead of b. The first at the origin (f
// 4.2e-16 above b; the walk crosses no edge out of a's triangles), the
// second at national-grid coordinates (f one rounding step left of b; the
// walk crosses one edge). Points numbered from 1 in the order given.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

namespace support {

struct EndStepFigure {
  std::vector<std::pair<double, double>> pts;
  int32_t a, b, f;
};

inline std::vector<EndStepFigure> end_step_figures() {
  return {{{{5, 1},
            {5, 2.2254231291946343},
            {1, 6},
            {1.6471479666893565, 0.030684413236199436},
            {1.6471479666893565, 0.030684413236199855}},
           3,
           4,
           5},
          {{{500030, 5000010},
            {500025, 5000005},
            {500025.91905133636, 5000005.9190230519},
            {500024.99999999994, 5000005},
            {500010, 5000059.0895225815}},
           1,
           2,
           4}};
}

}  // namespace support
