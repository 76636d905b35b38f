// Preparation of a caller's boundary polygon: one simple closed ring of
// point numbers, ready to bound a triangulation.
#pragma once

#include "base/constants.hpp"
#include "base/table_view.hpp"
#include "tin/tin.hpp"

namespace tarvik {

// Splits L(1..n) into loops at repeated point numbers and keeps the loop of
// largest absolute area (the first of equal ones) as the whole list. P is a
// PartTable [2, pcap] of work. flag: 0 done, 1 L full, 2 P full.
void TIN_CAVITY_OUTER(const f64* PT, i32 LD, i32 IX, i32 IY, i32* L, i32& n, i32 cap, i32* P,
                      i32 pcap, i32& flag);
// Reverses the entries of every part of L given by its PartTable P[2, np].
void TIN_REVERSE_PARTS(i32* L, const i32* P, i32 np);

}  // namespace tarvik
