/*
 * Supplies the starting values of a colour record from constant tables and packs a swatch into one
 * integer. Swatch s takes three neighbouring entries of design_rgb, 3s-2 to 3s, while entry 0 is a
 * theme number and no colour. The theme table is separate: filling its columns does not recolour
 * the swatches, and resetting the swatches leaves the columns alone. The constructor fills both.
 */
#include "common/colour_swatches.h"

#include "model/waits.h"
#include "model/index.h"

namespace kv::app {
namespace {

using SwatchRgb = std::array<int, 3>;

// Installation colours of the fifteen swatches ("all"); swatch 13 copies 5.
constexpr std::array<SwatchRgb, 16> kAll{{{},
                                    {255, 255, 255},
                                    {60, 40, 95},
                                    {255, 235, 220},
                                    {255, 255, 50},
                                    {180, 205, 180},
                                    {215, 175, 250},
                                    {200, 240, 255},
                                    {248, 230, 255},
                                    {220, 240, 230},
                                    {250, 230, 180},
                                    {255, 205, 205},
                                    {100, 100, 120},
                                    {180, 205, 180},
                                    {230, 230, 230},
                                    {225, 215, 195}}};

// Installation values of the themes 1..14 per themed swatch, in the order of
// kThemed: p_pa1, p_pa2, p_ve2, p_ve0, p_bat, p_ve6, P_tei.
constexpr std::array<std::array<SwatchRgb, 7>, 15> kThemeValues{{
    {},
    {{{255, 255, 170}, {255, 225, 120}, {255, 255, 130}, {180, 155, 100}, {255, 255, 140}, {245, 215, 200}, {255, 255, 205}}},
    {{{255, 240, 165}, {225, 225, 150}, {255, 210, 190}, {195, 125, 85}, {255, 195, 100}, {255, 205, 160}, {255, 255, 205}}},
    {{{180, 180, 200}, {195, 185, 175}, {210, 225, 215}, {90, 100, 110}, {185, 185, 175}, {195, 195, 185}, {215, 225, 235}}},
    {{{185, 195, 195}, {195, 185, 175}, {210, 215, 215}, {105, 105, 105}, {195, 195, 205}, {205, 205, 235}, {215, 225, 235}}},
    {{{215, 215, 215}, {195, 185, 175}, {205, 205, 205}, {150, 150, 150}, {195, 195, 205}, {185, 210, 245}, {215, 225, 235}}},
    {{{230, 215, 195}, {225, 205, 200}, {230, 230, 230}, {155, 145, 135}, {230, 215, 195}, {245, 190, 200}, {235, 225, 215}}},
    {{{225, 205, 160}, {205, 145, 105}, {255, 210, 185}, {125, 95, 85}, {215, 175, 120}, {225, 230, 205}, {235, 225, 215}}},
    {{{175, 187, 227}, {145, 145, 255}, {198, 195, 255}, {75, 105, 155}, {175, 195, 235}, {145, 185, 255}, {215, 205, 255}}},
    {{{195, 225, 235}, {145, 215, 255}, {190, 225, 255}, {95, 145, 165}, {195, 225, 235}, {155, 215, 255}, {235, 205, 255}}},
    {{{215, 185, 185}, {185, 155, 185}, {255, 200, 255}, {120, 95, 105}, {225, 185, 185}, {225, 195, 240}, {235, 205, 255}}},
    {{{195, 220, 220}, {155, 205, 195}, {220, 255, 195}, {45, 100, 65}, {180, 220, 190}, {165, 190, 155}, {215, 255, 215}}},
    {{{230, 200, 175}, {155, 205, 195}, {225, 255, 210}, {100, 125, 100}, {180, 220, 190}, {175, 190, 150}, {215, 255, 215}}},
    {{{215, 165, 160}, {225, 185, 135}, {255, 215, 200}, {155, 0, 0}, {215, 165, 160}, {220, 200, 190}, {255, 215, 235}}},
    {{{255, 230, 220}, {205, 195, 195}, {255, 210, 210}, {170, 0, 0}, {255, 195, 170}, {255, 200, 185}, {255, 215, 235}}},
}};

// Nothing is checked here, so s must be 1..15: swatch 1 lands in entries 1..3 and swatch 15 in
// 43..45, clear of entry 0.
void set_swatch(ColourSettings& c, int s, const SwatchRgb& v) {
  for (int i = 0; i < 3; ++i) c.design_rgb[kv::z(3 * s - 2 + i)] = v[kv::z(i)];
}

}  // namespace

ColourSettings::ColourSettings() {
  shoki_color_rgb(*this);
  shoki_color(*this, 0);
  // Records theme 4 by number only; the swatches keep the kAll values set above.
  design_rgb[0] = 4;
}

int swatch_colour(const ColourSettings& c, int s) {
  // 0 is also the packed value of black, so the result alone does not tell a bad number from a
  // black swatch.
  if (s < 1 || s > kSwatches) return 0;
  const auto& d = c.design_rgb;
  return model::RColor(d[kv::z(3 * s - 2)], d[kv::z(3 * s - 1)], d[kv::z(3 * s)]);
}

void shoki_color(ColourSettings& c, int kk) {
  if (kk < 0 || kk > kThemes) return;
  const int first = kk == 0 ? 1 : kk, last = kk == 0 ? kThemes : kk;
  // j / 3 picks one of the seven themed swatches and j % 3 its red, green or blue. For theme 4, j
  // = 7 gives component 23, the green of p_ve2, so palette_tab[23][4] becomes 215.
  for (int t = first; t <= last; ++t)
    for (std::size_t j = 0; j < kThemed.size(); ++j)
      c.palette_tab[kv::z(kThemed[j])][kv::z(t)] = kThemeValues[kv::z(t)][j / 3][j % 3];
}

void shoki_color_rgb(ColourSettings& c) {
  for (int s = 1; s <= kSwatches; ++s) set_swatch(c, s, kAll[kv::z(s)]);
}

void shoki_color_rgb_no_all(ColourSettings& c) {
  set_swatch(c, 3, kAll[3]);
  for (int s = 5; s <= kSwatches; ++s) set_swatch(c, s, kAll[kv::z(s)]);
  // Entries 18 and 23 are the blue of swatch 6 and the green of swatch 8. They differ from kAll
  // (250 and 230), so they must be written after the loop, which would overwrite them.
  c.design_rgb[18] = 185;
  c.design_rgb[23] = 225;
}

}  // namespace kv::app
