// The contour ramp (blue, cyan, yellow, red over a value range) and the fixed
// palettes of the colour themes that the panels of every window use.
#pragma once

namespace kv::model {

// Ramp colour ($BBGGRR) of atai on amin..amax: blue at amin and below, cyan at
// the first third, yellow at the second, red at amax and above; pure blue when
// the range is empty.
int Color_x(double atai, double amin, double amax);
// The same ramp on the contour scale m..M.
inline int BColor_f(double atai, double m, double M) { return Color_x(atai, m, M); }

// Panel and text colours of theme k (the main window's colour combo); an index
// without its own colour gives (0, 70, 0).
int RColor_P(int k);
int RColor_P2(int k);
int RColor_P3(int k);
// Theme colour k at strength bai (1 base, 0.6 darker, 8 and above pale); a k
// outside 0..14 is taken as theme 0.
int RColor_P4(int k, double bai);

}  // namespace kv::model
