/*
 * Checks the store of named sets: each set has a number counted from 1, a name, a kind, a mark and
 * a group of member rows. allocate fixes the number of sets and rows first; add then hands out set
 * numbers, which the member and mark operations take. The tests probe full stores, rows at the
 * edges of the range and reuse after a reset.
 */
#include "model/set_store.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kv::model {
namespace {

struct Store : ::testing::Test {
  SetStore st;
  void SetUp() override { ASSERT_TRUE(st.allocate(5, 300)); }
  // Returns the number add gave. On a full store that is 0, and the mark would then be written to
  // slot 0.
  int make(const std::string& name, int kind, std::vector<int> rows, bool mark = false) {
    const int j = st.add(name, kind);
    for (int r : rows) st.set_member(j, static_cast<std::size_t>(r), true);
    st.set_mark[static_cast<std::size_t>(j)] = mark;
    return j;
  }
};

// Only the first or last four characters count, so xtempx is not temporary, and full-width letters
// do not match.
TEST(TempSetName, FirstOrLastFourLettersAsciiFolded) {
  const struct {
    const char* name;
    bool temp;
  } cases[] = {{"Temp1", true}, {"wall_TEMP", true}, {"TEMP_a", true}, {"a_temp", true}, {"temp", true},
               {"tem", false},  {"xtempx", false},   {"wall", false},  {"ｔｅｍｐ", false}};
  for (const auto& c : cases) EXPECT_EQ(is_temp_set_name(c.name), c.temp) << c.name;
}

TEST_F(Store, LookupFoldsAsciiCaseOnlyAndFindsTheFirst) {
  make("aBC", 1, {});
  make("ａｂｃ", 2, {});
  make("abc", 2, {});
  // Sets 1 and 3 both match once folded; the lower number wins. Full-width names must match
  // exactly.
  EXPECT_EQ(st.find("Abc"), 1);
  EXPECT_EQ(st.find("ＡＢＣ"), -1);
  EXPECT_EQ(st.find("ａｂｃ"), 2);
  EXPECT_EQ(st.find("none"), -1);
  EXPECT_EQ(st.find(""), -2);
}

TEST_F(Store, FullStoreAddsNothing) {
  for (int k = 1; k <= 5; ++k) EXPECT_EQ(make("s" + std::to_string(k), 1, {}), k);
  // A full store answers 0, which is never a valid set number, and leaves the count alone.
  EXPECT_EQ(st.add("more", 1), 0);
  EXPECT_EQ(st.set_count, 5);
}

TEST_F(Store, MembersAcrossWordEdgesAndClearing) {
  // Rows 63 and 64 as well as 127 and 128 sit on either side of a 64-bit word edge. Both ends of a
  // range are included.
  const int j = make("a", 1, {0, 1, 63, 64, 65, 127, 128, 200, 299});
  EXPECT_EQ(st.members(j, 1, 299), (std::vector<int>{1, 63, 64, 65, 127, 128, 200, 299}));
  EXPECT_EQ(st.members(j, 64, 128), (std::vector<int>{64, 65, 127, 128}));
  EXPECT_EQ(st.last_member(j), 299);
  st.clear_members(j, 63, 200);
  EXPECT_EQ(st.members(j, 0, 299), (std::vector<int>{0, 1, 299}));
  st.clear_members(j, 0, 0);
  EXPECT_EQ(st.members(j, 0, 299), (std::vector<int>{1, 299}));
  // The upper end may lie past the last row, 299; clearing then stops at the end of the set.
  st.clear_members(j, 299, 1000);
  EXPECT_EQ(st.members(j, 0, 299), (std::vector<int>{1}));
  st.set_member(j, 300, true);  // past the rows: ignored
  st.set_member(9, 5, true);    // no such set: ignored
  EXPECT_EQ(st.last_member(j), 1);
  EXPECT_FALSE(st.member(9, 5));
}

TEST_F(Store, KindsTextOfTheMarkedSets) {
  EXPECT_EQ(NEset_to_12NE(st), "");
  make("n1", 1, {2, 3}, true);
  make("unmarked", 1, {2});
  make("e3", 2, {1}, true);
  make("n4", 1, {2}, true);
  // One kind digit per marked set, in set order: n1, e3 and n4 give 1, 2, 1. The number of members
  // does not matter.
  EXPECT_EQ(NEset_to_12NE(st), "121");
}

TEST_F(Store, ResetDropsEverySetAndItsMembers) {
  make("a", 1, {5, 250}, true);
  make("b", 2, {7});
  st.reset();
  EXPECT_EQ(st.set_count, 0);
  EXPECT_EQ(st.find("a"), -1);
  // The new set takes number 1 again, so rows 5 and 250 or the mark of the old set 1 would show up
  // here if reset had left them.
  const int j = st.add("c", 1);
  EXPECT_EQ(j, 1);
  EXPECT_TRUE(st.members(1, 0, 299).empty());
  EXPECT_TRUE(st.members(2, 0, 299).empty());
  EXPECT_FALSE(st.set_mark[1]);
}

}  // namespace
}  // namespace kv::model
