/*
 * Checks the ramp that turns a value within a range into a colour, and the theme palettes picked
 * by index, including what happens outside their limits.
 */
#include "model/colour_scale.h"

#include <gtest/gtest.h>

#include "model/waits.h"

namespace kv::model {
namespace {

TEST(ColourScale, RampOverThreeThirds) {
  struct Case {
    double v;
    int r, g, b;
  };
  // The ramp runs blue, cyan, yellow, red. At 1.5, half way through the middle third, red and blue
  // are both 127.5, rounded to 128. Values beyond either end take that end's colour.
  const Case cases[] = {{0, 0, 0, 255},     {1, 0, 255, 255},   {1.5, 128, 255, 128}, {2, 255, 255, 0},
                        {3, 255, 0, 0},     {9, 255, 0, 0},     {-1, 0, 0, 255},      {0.5, 0, 128, 255}};
  for (const Case& c : cases) EXPECT_EQ(BColor_f(c.v, 0, 3), RColor(c.r, c.g, c.b)) << c.v;
}

TEST(ColourScale, EmptyRangeIsBlue) {
  // A range of zero width must not be divided by, so even values far above it give blue.
  for (double v : {-5.0, 2.0, 2.5, 1e9}) EXPECT_EQ(BColor_f(v, 2, 2), RColor(0, 0, 255)) << v;
  EXPECT_EQ(Color_x(1, 3, 0), RColor(0, 0, 255));  // reversed range
}

TEST(ColourScale, ThemePalettes) {
  EXPECT_EQ(RColor_P4(3, 8), RColor(240, 240, 240));
  EXPECT_EQ(RColor_P4(0, 8), RColor(253, 253, 253));
  EXPECT_EQ(RColor_P4(0, 0.6), RColor(24, 24, 24));
  EXPECT_EQ(RColor_P4(8, 1), RColor(26, 50, 80));
  EXPECT_EQ(RColor_P4(1, 4), RColor(255, 255, 40));  // cut at 255
  // An index without a theme takes theme 0.
  for (int k : {-1, 15, 1000}) EXPECT_EQ(RColor_P4(k, 1), RColor_P4(0, 1)) << k;
  EXPECT_EQ(RColor_P(9), RColor(0, 0, 90));
  EXPECT_EQ(RColor_P2(13), RColor(100, 0, 0));
  EXPECT_EQ(RColor_P3(0), RColor(0, 0, 155));
  // Here an index without a theme gives one fixed dark green.
  for (int k : {-1, 15}) {
    EXPECT_EQ(RColor_P(k), RColor(0, 70, 0));
    EXPECT_EQ(RColor_P3(k), RColor(0, 70, 0));
  }
}

}  // namespace
}  // namespace kv::model
