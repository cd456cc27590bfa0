// Built-in values of plane geometry: the centre of a circle of given radius
// through two points, slopes and angles of node pairs, roots of a quadratic
// and the intersections of two circles. Each reads the items of the current
// line (item 2 the name) and ends as define_atai expects.
#pragma once

namespace kv {
struct Session;
}

namespace kv::script {

// Slope given to a vertical line inside the constructions; any slope at
// least kSteepSlope counts as vertical.
inline constexpr double kVerticalSlope = 1.05e20;
inline constexpr double kSteepSlope = 1e20;

// rx, ry, rz. Without a chooser word and with items 3..7 empty the name is
// evaluated as an expression, so that a variable called rx keeps working.
double circle_centre_value(Session& s, int i);
// tan, -tan, tang, -tang, abstan, -abstan, btan, -btan, kaku, -kaku.
double slope_value(Session& s, int i);
// quadm, quadp.
double quadratic_value(Session& s, int i);
// kouten_rxp, kouten_ryp.
double two_circles_value(Session& s, int i);

// The smaller and the larger real root of a*x*x + b*x + c = 0; a negative
// discriminant counts as 0. For a = 0 both give the root -c/b of the linear
// equation, and the missing value when b is 0 too.
double Eqa2am(double a, double b, double c);
double Eqa2ap(double a, double b, double c);

}  // namespace kv::script
