/*
 * Turns values and theme numbers into packed colours. Color_x blends along a ramp of three equal
 * parts, while the RColor_P functions look up fixed tables, the first three through palette and
 * RColor_P4 with its own scaling. Nothing here keeps state between calls.
 */
#include "model/colour_scale.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "model/numbers.h"
#include "model/waits.h"

namespace kv::model {
namespace {

using Rgb = std::array<int, 3>;

int ch(double v) { return static_cast<int>(round_half_even(v)); }

int palette(const std::array<Rgb, 15>& t, int k) {
  if (k < 0 || k > 14) return RColor(0, 70, 0);
  const Rgb& c = t[static_cast<std::size_t>(k)];
  return RColor(c[0], c[1], c[2]);
}

constexpr std::array<Rgb, 15> kP{{{0, 70, 0},   {30, 30, 0}, {50, 0, 0},  {0, 0, 50},  {0, 0, 0},
                                  {0, 30, 30},  {30, 30, 20}, {50, 20, 0}, {0, 0, 50},  {0, 0, 90},
                                  {50, 0, 50},  {0, 40, 0},  {40, 40, 0}, {40, 0, 0},  {60, 0, 0}}};
constexpr std::array<Rgb, 15> kP2{{{0, 70, 0},   {100, 70, 0}, {100, 30, 0}, {10, 30, 30}, {10, 50, 70},
                                   {20, 70, 70}, {80, 80, 50}, {80, 0, 50},  {0, 0, 50},   {30, 0, 60},
                                   {80, 0, 80},  {20, 50, 0},  {60, 60, 0},  {100, 0, 0},  {80, 0, 0}}};
constexpr std::array<Rgb, 15> kP3{{{0, 0, 155}, {70, 0, 0}, {70, 0, 0},  {0, 0, 0},  {0, 0, 0},
                                   {0, 0, 0},   {65, 0, 0}, {65, 0, 0},  {0, 0, 55}, {0, 0, 55},
                                   {20, 0, 50}, {0, 60, 0}, {0, 60, 0},  {40, 0, 40}, {60, 0, 0}}};
constexpr std::array<Rgb, 15> kP4{{{40, 40, 40}, {80, 70, 10}, {90, 40, 10}, {30, 30, 30}, {50, 50, 50},
                                   {70, 70, 70}, {80, 60, 50}, {40, 30, 25}, {26, 50, 80}, {30, 60, 70},
                                   {80, 26, 80}, {25, 80, 25}, {60, 60, 10}, {80, 20, 28}, {80, 20, 25}}};

}  // namespace

int Color_x(double atai, double amin, double amax) {
  const double w = (amax - amin) / 3;
  // Written as a negation so that a NaN width, like a zero or reversed range, also ends here,
  // before part divides by w.
  if (!(w > 0)) return RColor(0, 0, 255);
  const double t1 = (2 * amin + amax) / 3;
  const double t2 = (amin + 2 * amax) / 3;
  // Distance into a third as 0..255; the clamp holds values beyond either end of the range at the
  // end colours.
  auto part = [w](double d) { return std::clamp(d * 255 / w, 0.0, 255.0); };
  // On 0..3, w is 1 and t2 is 2, so 2.5 gives part 127.5 and green 128: (255, 128, 0).
  if (atai > t2) return RColor(255, ch(255 - part(atai - t2)), 0);
  if (atai > t1) {
    const double v = part(atai - t1);
    return RColor(ch(v), 255, ch(255 - v));
  }
  // NaN lands here and clamps to blue.
  const double d = atai - amin;
  return RColor(0, ch(d == d ? part(d) : 0.0), 255);
}

int RColor_P(int k) { return palette(kP, k); }
int RColor_P2(int k) { return palette(kP2, k); }
int RColor_P3(int k) { return palette(kP3, k); }

int RColor_P4(int k, double bai) {
  // An outside k falls back to entry 0 before the lookup, so the index stays within the table.
  const Rgb& f = kP4[static_cast<std::size_t>(k < 0 || k > 14 ? 0 : k)];
  std::array<double, 3> c{};
  for (std::size_t i = 0; i < 3; ++i) {
    double v = bai * f[i];
    // Pale strengths keep each channel within 180..253: at 8, a base of 20 gives 160, raised to
    // 180, and 40 gives 320, cut to 253.
    if (bai >= 8) v = std::clamp(v, 180.0, 253.0);
    c[i] = v;
  }
  return RColord(round_half_even(c[0]), round_half_even(c[1]), round_half_even(c[2]));
}

}  // namespace kv::model
