// Polylines that the noding routines should meet, as index lists over a
// point table: smooth ones without crossings (a spiral), ones that cross
// themselves or each other often (zigzags, random walks), a figure eight,
// survey coordinates far from the origin, and walks over the corpus clouds
// (duplicates, lattices and collinear runs give coincident points, touching
// vertices and overlapping segments). Each is made from a fixed seed.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "base/table_view.hpp"

namespace support {

using tarvik::f64;
using tarvik::i32;

// Points xy (point k + 1 at xy[2k], xy[2k + 1]) and a list of their numbers,
// 0 between parts.
struct Polyline {
  std::string name;
  std::vector<f64> xy;
  std::vector<i32> list;
  i32 points() const { return static_cast<i32>(xy.size() / 2); }
};

// An open spiral of n vertices about one unit apart, turns 2 pi apart.
Polyline spiral_line(i32 n);
// x = i + dx, y alternating 0 and 2 (starting at 2 when flip).
Polyline zigzag_line(i32 n, f64 dx, bool flip);
// Two zigzags of n vertices each as two parts of one list: the second is the
// first mirrored and shifted by 0.3, so that they cross 2 (n - 1) times.
Polyline zigzag_pair(i32 n);
// The first part of a list (before its first 0) and the rest, as two lists
// over the same points.
std::pair<std::vector<i32>, std::vector<i32>> halves(const Polyline& p);
// A closed wavy figure eight of n vertices (it crosses itself once).
Polyline figure_eight(i32 n);
// A random walk of n steps on a lattice of spacing 1 (in parts of random
// length): runs back over itself, touches and crosses everywhere.
Polyline lattice_walk(i32 n, unsigned seed);
// The points of each corpus cloud in table order, as one list in parts of
// about 40 points, the survey cloud among them.
std::vector<Polyline> corpus_walks(i32 n);

// All of the above at about n vertices.
std::vector<Polyline> polylines(i32 n);

}  // namespace support
