// Built-in constants and no-value markers shared by every subsystem.
//
// Most built-in tolerances of the library are single-precision literals
// widened to double; results depend on those exact values (0.0001 is
// 9.999999747378752e-5, not 1e-4). Write them with f32() and keep them as
// named constants next to the routine that uses them.
#pragma once

namespace tarvik {

// A single-precision literal widened to double: f32(0.0001f).
constexpr double f32(float v) { return static_cast<double>(v); }

// Frequently used single-precision tolerances.
inline constexpr double kTol1e6f = f32(1e-6f);    // 9.999999974752427e-7
inline constexpr double kTol1e4f = f32(0.0001f);  // 9.999999747378752e-5
inline constexpr double kTol1e3f = f32(0.001f);   // 0.0010000000474974513
inline constexpr double kTol1e1f = f32(0.1f);     // 0.10000000149011612
inline constexpr double kTol1e7f = f32(1e-7f);    // 1.0000000116860974e-7

// No-value markers.
inline constexpr double kNoValue = -999999.0;        // no height / no value
inline constexpr double kStraightRadius = 999999.0;  // a radius marking a straight
inline constexpr double kEmptyMin = 1e9;             // start value of a running minimum
inline constexpr double kEmptyMax = -1e9;            // start value of a running maximum
inline constexpr double kInfiniteRadius = 1e20;      // infinite radius in transition results
inline constexpr double kVerticalSlope = 1000001.0;  // slope code of a vertical line

// Angles.
inline constexpr double kPi = 3.141592653589793;
inline constexpr double kTwoPi = 6.283185307179586;
inline constexpr double kDegToRad = 0.0174532925199433;  // the library's degree factor (double)

}  // namespace tarvik
