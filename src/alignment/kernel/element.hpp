// The element evaluator: places an element on one clothoid in that
// clothoid's own frame and records the end points, the tangent-intersection
// point and the rigid maps between the local and the caller's frame.
//
// Every routine of this topic is called from other subsystems and is declared
// in alignment/kernel/kernel.hpp.
#pragma once

#include "alignment/kernel/kernel.hpp"
#include "base/constants.hpp"
#include "base/table_view.hpp"

namespace tarvik {

// CLO_ELEMENT with the points at fixed turns (slots 9 to 11) computed afresh
// rather than partly read back: its reference.
void CLO_ELEMENT_plain(f64 R1, f64 R2, f64 L, f64 X, f64 Y, f64 XD, f64 YD, f64 D, f64* EV);

// The local offset station r of the element station s of an evaluation
// record: 0, or 1 when s lies outside the element by 1e-5 or more, or is not
// a number.
i32 CLO_LOCAL_STATION(const f64* EV, f64 s, f64& r);
// Local base point, offset point, centre and radius at the element station
// s of an evaluation record (the local frame's CLO_POSITION_AT): status 0, or
// 1 (nothing else written) when s lies outside the element by 1e-5 or more,
// or is not a number.
void CLO_LOCAL_POSITION_AT(const f64* EV, f64 s, f64& x, f64& y, f64& xo, f64& yo, f64& cx,
                           f64& cy, f64& R, i32& status);
// CLO_ELEMENT_TO_GLOBAL together with the local offset point at the element
// station s, as CLO_LOCAL_POSITION_AT finds it on the record (status 0 or 1),
// computed while the record's points are carried into the caller's frame.
// status 2 (no point) when the evaluation stops at a failure, which the
// record reports.
void CLO_ELEMENT_TO_GLOBAL_AT(f64 R1, f64 R2, f64 L, f64 X, f64 Y, f64 XD, f64 YD, f64 D,
                              f64* EV, f64 s, f64& xo, f64& yo, i32& status);
namespace detail {
// The local offset point (xo, yo) and status of CLO_LOCAL_POSITION_AT alone
// (on the base curve its centre of curvature is not worked out).
void clo_local_offset_point_at(const f64* EV, f64 s, f64& xo, f64& yo, i32& status);
}  // namespace detail

}  // namespace tarvik
