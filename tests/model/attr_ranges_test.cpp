/*
 * Checks the numbering, range and colour-index passes over the element attribute table. Tests
 * append rows straight into a small store, run Define_EPmax or define_max_min_e, and read the
 * ranges, node lookup and colour indices left in it. In a row, column 4 is the element number and
 * columns 1 to 3 are attributes ranged by magnitude.
 */
#include "model/attr_ranges.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/model_store.h"
#include "support/floor_support.h"

namespace kv::model {
namespace {

class AttrRangesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(kv::test::small_store(m, 20, 50));
  }
  void elems(std::initializer_list<TElemAttrRow> rows) {
    // The count is raised before the write, so the first element lands in row 1 and row 0 stays
    // unused.
    for (const TElemAttrRow& r : rows) m.elem_attr[++m.elem_count] = r;
  }
  float index_of(int v) { return colour_index(m, v); }

  ModelStore m;
  std::string status;               // the main window's first status panel
  std::vector<std::string> elf_real;  // the colouring-value list
};

TEST_F(AttrRangesTest, ElementsNumberedOnlyWhenTheNumbersCannotBeTrusted) {
  struct Case {
    std::vector<int> numbers;
    std::vector<int> after;
    std::array<int, 2> range;
  } cases[] = {
      {{0, 0, 0}, {1, 2, 3}, {1, 3}},
      {{5, 7, 9}, {5, 7, 9}, {5, 9}},
      {{-3, 1, 2}, {-3, 1, 2}, {1, 3}},  // |number| 3 reaches the count
      {{2, 1, 1}, {1, 2, 3}, {1, 3}},
  };
  // Numbers are kept when the largest magnitude reaches the element count: 5, 7, 9 stay although
  // they have gaps. In 2, 1, 1 the largest is 2 for three elements, which betrays a duplicate, so
  // the rows are renumbered 1 to 3.
  for (const Case& c : cases) {
    m.elem_count = 0;
    for (int n : c.numbers) elems({{0, 1, 1, 1, n}});
    Define_EPmax(m, status);
    for (std::size_t e = 1; e <= c.numbers.size(); ++e) EXPECT_EQ(m.elem_attr[e][4], c.after[e - 1]);
    EXPECT_EQ(m.prop_range, c.range);
  }
  EXPECT_EQ(status, " Construct Elements Data");
}

TEST_F(AttrRangesTest, RangesByMagnitudeAndEmptyModel) {
  elems({{0, -4, 2, 7, 1}, {0, 3, -9, 1, 2}});
  Define_EPmax(m, status);
  // Signs are dropped first: column 1 holds -4 and 3, giving 3 to 4, and column 2 holds 2 and -9,
  // giving 2 to 9.
  EXPECT_EQ(m.attr_min, (std::array<int, 4>{0, 3, 2, 1}));
  EXPECT_EQ(m.attr_max, (std::array<int, 4>{0, 4, 9, 7}));
  m.elem_count = 0;
  Define_EPmax(m, status);
  // With no elements the bounds come out reversed, a minimum above the maximum, which marks an
  // empty range.
  EXPECT_EQ(m.prop_range, (std::array<int, 2>{1000000, -1000000}));
  EXPECT_EQ(m.attr_min[2], 1000000);
  EXPECT_EQ(m.attr_max[2], -1000000);
}

TEST_F(AttrRangesTest, NodeLookupKeepsToTheNumberRangeAndTheLaterRow) {
  const int numbers[] = {7, 50, 7, 51, -2, 0};
  for (int n : numbers) m.node_num[++m.node_count] = n;
  Define_EPmax(m, status);
  // Number 7 stands in rows 1 and 3; the later row wins.
  EXPECT_EQ(m.node_index[7], 3);
  EXPECT_EQ(m.node_index[50], 2);
  EXPECT_EQ(m.node_index[0], 0);
  EXPECT_EQ(m.node_index_hw, 50);  // 51 lies beyond node_num_max and is not written
}

TEST_F(AttrRangesTest, ColourIndicesRankTheValuesPresent) {
  elems({{0, 3, 1, 1, 1}, {0, 40, 1, 1, 2}, {0, -7, 1, 1, 3}});
  define_max_min_e(m, elf_real, 1);
  // Holds the column being coloured, then the smallest and largest magnitude found in it.
  EXPECT_EQ(m.elem_color, (std::array<int, 3>{1, 3, 40}));
  EXPECT_EQ(index_of(3), 1);
  EXPECT_EQ(index_of(7), 2);
  EXPECT_EQ(index_of(40), 3);
  // A value that no element carries comes back unchanged instead of getting a rank.
  for (int v : {1, 2, 4, 39, 41, 10000}) EXPECT_EQ(index_of(v), v);
  EXPECT_EQ(elf_real, (std::vector<std::string>{"3", "7", "40"}));
}

TEST_F(AttrRangesTest, ValuesAboveTheTableGetAnIndexWithoutWritingPastIt) {
  elems({{0, 95000, 1, 1, 1}, {0, 12, 1, 1, 2}, {0, 99999, 1, 1, 3}, {0, 0, 1, 1, 4}});
  define_max_min_e(m, elf_real, 1);
  EXPECT_EQ(m.work_single.size(), static_cast<std::size_t>(ModelStore::kWorkSingle + 1));
  EXPECT_EQ(index_of(12), 1);
  EXPECT_EQ(index_of(95000), 2);
  EXPECT_EQ(index_of(99999), 3);
  EXPECT_EQ(index_of(96000), 96000);
  EXPECT_EQ(index_of(0), -1);  // value 0 is marked, never ranked
  EXPECT_EQ(index_of(90000), 90000);
  EXPECT_EQ(elf_real, (std::vector<std::string>{"12", "95000", "99999"}));
}

TEST_F(AttrRangesTest, NoValuePresentKeepsTheList) {
  elf_real = {"5"};
  elems({{0, 1, 0, 1, 1}});
  define_max_min_e(m, elf_real, 2);
  EXPECT_EQ(elf_real, std::vector<std::string>{"5"});
  // The chosen column is recorded even though its single value is 0 and nothing could be ranked.
  EXPECT_EQ(m.elem_color[0], 2);
}

}  // namespace
}  // namespace kv::model
