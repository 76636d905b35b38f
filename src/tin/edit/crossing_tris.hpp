// Checks of a triangle list assembled or edited by hand: marking the
// triangles whose edges cross edges of others, and the repair that removes
// triangles with a repeated vertex and turns every triangle clockwise.
#pragma once

#include "base/constants.hpp"
#include "base/table_view.hpp"
#include "tin/tin.hpp"

namespace tarvik {

// Segments P1P2 (line k1, b1) and P3P4 (line k2, b2): code 10 when they meet
// (a meeting point at an end counts; ranges that touch pass the box test),
// -1 when they lie on one line, 0 otherwise; (x, y) the meeting point of the
// lines when they meet in one point.
void TED_CLASSIFY_SEGMENT_PAIR(f64 x1, f64 y1, f64 x2, f64 y2, f64 k1, f64 b1, f64 x3, f64 y3,
                               f64 x4, f64 y4, f64 k2, f64 b2, i32& code, f64& x, f64& y);
// code 10 when an edge of t1 meets an edge of t2 that shares no point number
// with it (vertex numbers by absolute value); otherwise the code of the last
// pair of edges tested (0 or -1).
void TED_TRIANGLES_CROSS(const f64* PT, i32 LD, i32 IX, i32 IY, const i32* T, i32 t1, i32 t2,
                         i32& code);
// TED_MARK_CROSSING_TRIANGLES (tin.hpp) by testing every pair of triangles:
// its reference.
i32 TED_MARK_CROSSING_TRIANGLES_plain(const f64* PT, i32 LD, i32 IX, i32 IY, i32* T, i32 NT);

}  // namespace tarvik
