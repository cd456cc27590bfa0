/*
 * Checks that colour parts are limited to 0..255 and packed as first + 256 * second + 65536 *
 * third.
 */
#include "model/waits.h"

#include <gtest/gtest.h>

namespace kv::model {
namespace {

TEST(Colours, PartsAreLimited) {
  EXPECT_EQ(RColor(300, -5, 128), 8388863);
  EXPECT_EQ(RColor(255, 220, 220), 255 + 220 * 256 + 220 * 65536);
  // Halves round to the even number: 2.5 gives 2, 3.5 gives 4.
  EXPECT_EQ(RColord(2.5, 3.5, -1.0), 2 + 4 * 256);
  EXPECT_EQ(RColord(1e9, 0.49, 254.5), 255 + 0 + 254 * 65536);
}

}  // namespace
}  // namespace kv::model
