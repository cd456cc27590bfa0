/*
 * Checks the merge sorts that order sort_key in place and carry sort_index along, so that each
 * index still tells where its key came from. Each test loads keys with load, sorts an inclusive
 * range of positions and reads both arrays back. The order of equal keys is part of the contract,
 * as are untouched arrays for empty or invalid ranges.
 */
#include "model/sort.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "model/model_store.h"
#include "support/floor_support.h"

namespace kv::model {

namespace {

// Runs each test with the store's own key buffer (negative face limit) and
// with the borrowed depth column (positive face limit).
struct Sort : ::testing::TestWithParam<int> {
  ModelStore m;

  // The sign of the parameter picks the buffer. In both cases 1199 is the last position that can
  // be sorted.
  void SetUp() override {
    ASSERT_TRUE(kv::test::small_store(m, 300, 900, 2, GetParam()));
  }
  // Keys at positions lo.., indices lo.. (sort_index[i] = i).
  void load(int lo, const std::vector<double>& keys) {
    for (std::size_t k = 0; k < keys.size(); ++k) {
      m.sort_key[lo + k] = keys[k];
      m.sort_index[lo + k] = static_cast<int>(lo + k);
    }
  }
  std::vector<double> keys(int lo, int hi) const {
    return {m.sort_key.begin() + lo, m.sort_key.begin() + hi + 1};
  }
  std::vector<int> indices(int lo, int hi) const {
    return {m.sort_index.begin() + lo, m.sort_index.begin() + hi + 1};
  }
};

INSTANTIATE_TEST_SUITE_P(Buffers, Sort, ::testing::Values(-1200, 1200));

TEST_P(Sort, KeysAscendWithTheirIndices) {
  load(1, {3, 1, 2});
  MergeSort_Perfect(m, 1, 3);
  EXPECT_EQ(keys(1, 3), (std::vector<double>{1, 2, 3}));
  // Key 1 came from position 2, key 2 from 3 and key 3 from 1.
  EXPECT_EQ(indices(1, 3), (std::vector<int>{2, 3, 1}));

  load(1, {3, 1, 2});
  MergeSort(m, 1, 3);
  EXPECT_EQ(indices(1, 3), (std::vector<int>{2, 3, 1}));
}

// For 2, 1, 2, 1 the halves sort to indices 2, 1 and 4, 3. Merging takes the right half first on
// each tie, which gives 4, 2, 3, 1. A stable sort would break this order.
TEST_P(Sort, OnEqualKeysTheRightRunComesFirst) {
  // Node numbering of sorted node lines depends on this order.
  struct {
    std::vector<double> keys;
    std::vector<int> idx;
  } cases[] = {
      {{5, 5}, {2, 1}},
      {{7, 7, 7}, {3, 2, 1}},
      {{7, 7, 7, 7}, {4, 3, 2, 1}},
      {{2, 1, 2, 1}, {4, 2, 3, 1}},
  };
  for (const auto& c : cases) {
    load(1, c.keys);
    MergeSort_Perfect(m, 1, static_cast<int>(c.keys.size()));
    EXPECT_EQ(indices(1, static_cast<int>(c.keys.size())), c.idx);
  }
}

// Ten distinct values over up to 1199 keys force many ties. Loading from position 0 lets
// sort_index address the unsorted copy k directly, so a key parted from its index is caught.
TEST_P(Sort, LargeRangesSortWithTheirIndices) {
  std::mt19937 gen(7);
  std::uniform_int_distribution<int> d(0, 9);
  for (int n : {17, 333, 1199}) {
    std::vector<double> k(n);
    for (double& x : k) x = d(gen);
    load(0, k);
    MergeSort_Perfect(m, 0, n - 1);
    for (int i = 0; i < n; ++i) {
      ASSERT_EQ(m.sort_key[i], k[static_cast<std::size_t>(m.sort_index[i])]) << n << " at " << i;
      if (i + 1 < n) {
        ASSERT_LE(m.sort_key[i], m.sort_key[i + 1]);
      }
    }
  }
}

TEST_P(Sort, ShortAndEmptyRangesStay) {
  load(1, {9, 4, 7});
  MergeSort_Perfect(m, 2, 2);
  MergeSort_Perfect(m, 3, 1);
  MergeSort(m, 3, 3);
  EXPECT_EQ(keys(1, 3), (std::vector<double>{9, 4, 7}));
  EXPECT_EQ(indices(1, 3), (std::vector<int>{1, 2, 3}));
}

// A range that leaves the arrays at either end is refused whole; even its valid part is not
// sorted.
TEST_P(Sort, RangesOutsideTheArraysAreLeftAlone) {
  load(0, {3, 2, 1});
  MergeSort_Perfect(m, -1, 2);
  MergeSort(m, 0, 1200);  // one past the last position
  EXPECT_EQ(keys(0, 2), (std::vector<double>{3, 2, 1}));
}

TEST_P(Sort, EndsWithNaNKeys) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  std::vector<double> k;
  for (int i = 0; i < 100; ++i) k.push_back(i % 7 == 0 ? nan : (i * 37) % 101);
  load(0, k);
  MergeSort_Perfect(m, 0, 99);  // must return
  int nans = 0;
  for (int i = 0; i < 100; ++i) {
    if (std::isnan(m.sort_key[i])) ++nans;
    if (i < 99) {
      // Comparisons with NaN are false, so this checks only neighbours that are both numbers and
      // says nothing about where NaN keys land.
      EXPECT_FALSE(m.sort_key[i] > m.sort_key[i + 1]) << i;
    }
  }
  // Multiples of 7 from 0 to 98 make 15 NaN keys, and none may be lost or doubled.
  EXPECT_EQ(nans, 15);
  std::vector<int> idx = indices(0, 99);
  std::sort(idx.begin(), idx.end());
  for (int i = 0; i < 100; ++i) ASSERT_EQ(idx[i], i);  // still a permutation
}

TEST_P(Sort, OnlyTheBorrowingSortAsksForNewDepths) {
  int asked = 0;
  m.reproject_depth = [&] { ++asked; };
  load(1, {2, 1});
  MergeSort(m, 1, 2);
  EXPECT_EQ(asked, GetParam() > 0 ? 1 : 0);
  load(1, {2, 1});
  MergeSort_Perfect(m, 1, 2);
  // The count is unchanged since the MergeSort above, so MergeSort_Perfect did not call back even
  // with the borrowed column.
  EXPECT_EQ(asked, GetParam() > 0 ? 1 : 0);
  load(1, {2, 1});
  Narabie2x(m, 2);
  EXPECT_EQ(indices(1, 2), (std::vector<int>{2, 1}));
}

}  // namespace
}  // namespace kv::model
