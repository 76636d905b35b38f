// A small named corpus of inputs that every TIN routine should meet: point
// clouds that stress location and insertion order, and triangle tables with
// deleted columns. Each input is made from a fixed seed, so a failure names
// a reproducible case.
#pragma once

#include <string>
#include <vector>

#include "support/tin.hpp"

namespace support {

// A named point cloud: x, y pairs (xy[2 i], xy[2 i + 1] is point i + 1), and
// for the ring input its closed boundary ring of point numbers.
struct Cloud {
  std::string name;
  std::vector<f64> xy;
  std::vector<i32> ring;  // empty unless the cloud comes with a boundary
  i32 size() const { return static_cast<i32>(xy.size() / 2); }
};

// n points uniform in [0, w] x [0, w].
Cloud uniform_cloud(i32 n, f64 w, unsigned seed);
// The nx by ny lattice of spacing h: many cocircular quadruples and points on
// the lines of earlier edges.
Cloud lattice_cloud(i32 nx, i32 ny, f64 h);
// Survey-like points: about n points on a 1 m jittered grid far from the
// origin (easting near 2.5e6, northing near 5.6e6), where differences carry
// few significant digits.
Cloud survey_cloud(i32 n, unsigned seed);
// Uniform points of which every fifth repeats an earlier one exactly and
// every seventh lies within 1e-5 of one.
Cloud duplicates_cloud(i32 n, unsigned seed);
// Points on a few long straight runs (horizontal, vertical, diagonal) plus a
// sprinkle of others: collinear triples everywhere.
Cloud collinear_cloud(i32 n, unsigned seed);
// A meandering closed ring (a concave, comb-like boundary) with points inside
// and outside it; ring holds the boundary, first point repeated at the end.
Cloud meander_cloud(i32 n, unsigned seed);

// The standard corpus: one cloud of each kind, of about n points.
std::vector<Cloud> corpus(i32 n = 400);

// The cloud as a three-row point table with z = 0 (support::Tin without
// triangles), with room for `extra` more points.
Tin tin_points(const Cloud& c, i32 extra = 0);

// A linked lattice TIN (grid of nx by ny squares) with every `step`-th
// triangle deleted in place (first vertex negated, links to it cleared, its
// own links kept zero), as the editing routines leave a table.
Tin tin_with_deleted_columns(i32 nx, i32 ny, i32 step);

}  // namespace support
