#include "model/model_store.h"

#include <gtest/gtest.h>

namespace kv::model {
namespace {

TEST(BoolMatrix, BitsAreIndependent) {
  BoolMatrix b;
  b.assign(3, 201);
  b.set(2, 200, true);
  b.set(0, 0, true);
  EXPECT_TRUE(b.get(2, 200));
  EXPECT_FALSE(b.get(2, 199));
  EXPECT_FALSE(b.get(1, 200));
  b.set(2, 200, false);
  EXPECT_FALSE(b.get(2, 200));
  EXPECT_TRUE(b.get(0, 0));
}

// A whole column set or cleared leaves every other column as it was, for
// row counts on and off a word's edge.
TEST(BoolMatrix, AColumnLeavesTheOthers) {
  for (std::size_t rows : {1u, 63u, 64u, 65u, 130u}) {
    BoolMatrix b;
    ASSERT_TRUE(b.assign(rows, 3));
    for (std::size_t r = 0; r < rows; ++r) b.set(r, 0, true), b.set(r, 2, r % 2 == 1);
    for (std::size_t r = 0; r < rows; ++r) b.set(r, 1, true);
    for (std::size_t r = 0; r < rows; ++r) b.set(r, 1, false);
    for (std::size_t r = 0; r < rows; ++r) {
      ASSERT_TRUE(b.get(r, 0)) << rows << " " << r;
      ASSERT_FALSE(b.get(r, 1)) << rows << " " << r;
      ASSERT_EQ(b.get(r, 2), r % 2 == 1) << rows << " " << r;
    }
  }
}

TEST(BoolMatrix, ClearingRowsKeepsTheRowsAround) {
  BoolMatrix b;
  ASSERT_TRUE(b.assign(4000, 201));  // large enough for whole pages in between
  for (std::size_t first : {1u, 3u, 700u}) {
    for (std::size_t r = 0; r < b.rows(); ++r)
      for (std::size_t c = 0; c < b.cols(); ++c) b.set(r, c, true);
    b.clear_rows(first, 3000);
    std::size_t set = 0;
    for (std::size_t r = 0; r < b.rows(); ++r)
      for (std::size_t c = 0; c < b.cols(); ++c) {
        set += b.get(r, c);
        if (r >= first && r < first + 3000) {
          ASSERT_FALSE(b.get(r, c)) << r << " " << c;
        }
      }
    EXPECT_EQ(set, (b.rows() - 3000) * b.cols()) << first;
  }
}

}  // namespace
}  // namespace kv::model
