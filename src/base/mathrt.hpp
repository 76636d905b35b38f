// Degree-argument trigonometry and a combined sine/cosine.
//
// The library's algorithms were written against a math runtime that offers
// cosd, sind and acosd (angles in degrees) and a sincos of one angle. This
// layer provides them: each returns what the radian function gives on the
// converted angle, except that angles that are exact multiples of 90 degrees
// give exact results (cosd(90) is 0, not 6e-17), which the slope and tangent
// constructions rely on when they test for axis-parallel directions.
#pragma once

namespace tarvik {

double cosd(double deg);
double sind(double deg);
double acosd(double x);  // degrees in [0, 180]; NaN outside [-1, 1]
void sincos(double rad, double& s, double& c);

}  // namespace tarvik
