// Node merge: coincident selected nodes reduce to the smallest number and the
// element slots follow.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "commands/element/elem_fixture.h"
#include "commands/node/node_merge.h"
#include "commands/node/node_rows.h"
#include "model/set_store.h"

namespace kv::commands::test {
namespace {

struct Merge : ElemFixture {
  int at(int n, double x, double y, double z, bool selected = true) {
    const int r = put_node(n);
    s.model.node_xyz[static_cast<std::size_t>(r)] = {0, x, y, z, 0, 0, 0};
    s.model.node_flag[static_cast<std::size_t>(r)][2] = selected;
    return r;
  }
  int merge(const std::string& line) {
    s.script.err_flag = false;
    script::Define_buf2x(s, 3, line);
    return Set_Node_Merge(s, 3, 0);
  }
  std::vector<int> numbers() const {
    std::vector<int> v;
    for (int r = 1; r <= s.model.node_count; ++r) v.push_back(s.model.node_num[static_cast<std::size_t>(r)]);
    return v;
  }
};

TEST_F(Merge, SmallestNumberSurvivesAndSlotsFollow) {
  s.app.eng_mode = false;
  at(7, 1.001, 0, 0);
  at(5, 5, 0, 0, false);
  at(3, 1, 0, 0);
  put_elem({5, 7});
  EXPECT_EQ(merge("節点マージ,0.01"), 1);
  EXPECT_EQ(numbers(), (std::vector<int>{3, 5}));
  EXPECT_EQ(row(1)[2], 3);
  EXPECT_EQ(s.model.node_xyz[1][1], 1.0);  // the survivor keeps its place
  EXPECT_EQ(find_node_row(s.model, 7), 0);
  EXPECT_EQ(find_node_row(s.model, 5), 2);
  EXPECT_TRUE(s.model.node_flag[1][2]);
  EXPECT_FALSE(s.model.node_flag[2][2]);
  EXPECT_NE(last().find("削除点数=1 判定距離=0.01"), std::string::npos) << last();
  EXPECT_NE(last().find("節点・要素セット 設定は、ありません"), std::string::npos);
  EXPECT_EQ(s.script.line_tok[3], "2");
}

// A merge from the post panel (no script line) carries the results: every
// layer slot, the universal file's forces in slot 2 among them.
TEST_F(Merge, ResultsOfEverySlotFollowTheirNodes) {
  s.model.post_panel_shown = true;
  auto& L = s.model.res_layer;
  ASSERT_GE(L.layers(), 3u);
  for (const auto& [n, x] : std::vector<std::pair<int, double>>{{7, 1.001}, {5, 5}, {3, 1}, {9, 9}}) {
    const auto r = static_cast<std::size_t>(at(n, x, 0, 0));
    for (int l = 0; l < static_cast<int>(L.layers()); ++l) L.at(r, 1, l) = 100 * l + n;
  }
  script::Define_buf2x(s, 0, "節点マージ,0.01");
  EXPECT_EQ(Set_Node_Merge(s, 0, 0), 1);
  ASSERT_EQ(s.model.node_count, 3);
  for (int r = 1; r <= 3; ++r)
    for (int l = 0; l < static_cast<int>(L.layers()); ++l)
      EXPECT_EQ(L.at(static_cast<std::size_t>(r), 1, l), 100 * l + s.model.node_num[static_cast<std::size_t>(r)]) << r << " " << l;
  s.model.post_panel_shown = false;
}

TEST_F(Merge, PartnersAreNotChained) {
  at(1, 0, 0, 0);
  at(2, 0, 0, 0.006);
  at(3, 0, 0, 0.012);
  EXPECT_EQ(merge("node_merge,0.01"), 1);
  EXPECT_EQ(numbers(), (std::vector<int>{1, 3}));
}

TEST_F(Merge, SkipReports) {
  at(1, 0, 0, 0);
  at(2, 0, 0, 0.005);
  // 21 selected nodes within the key band of the pair but away from it and
  // from each other: the pre-scan's window of 20 misses the pair.
  for (int k = 1; k <= 21; ++k) at(2 + k, 0.05 + 0.02 * k, 0, 0.0001 * k);
  for (const char* line : {"node_merge,-0.01", "node_merge,0", "node_merge,0.01"}) {
    EXPECT_EQ(merge(line), 0) << line;
    EXPECT_TRUE(last().starts_with("(Skip Node Merge) Minimum Distance of 2 nodes=")) << last();
    EXPECT_EQ(s.model.node_count, 23) << line;
  }
  s.model.node_xyz[3][3] = 1.0;  // two nodes out of the band: found
  s.model.node_xyz[4][3] = 2.0;
  EXPECT_EQ(merge("node_merge"), 1);  // empty tolerance: the selection tolerance
  EXPECT_EQ(find_node_row(s.model, 2), 0);
}

TEST_F(Merge, NodeSetsDropAbsorbedMembersQuietly) {
  at(1, 0, 0, 0, false);
  at(4, 2, 0, 0);
  at(2, 2, 0, 0.001);
  s.sets.set_count = 1;
  s.sets.set_kind[1] = 1;
  s.sets.set_name[1] = "wall";
  s.sets.set_member(1, 2, true);  // node 4
  s.sets.set_member(1, 3, true);  // node 2
  EXPECT_EQ(merge("node_merge,0.01"), 1);
  EXPECT_FALSE(s.script.err_flag);
  EXPECT_EQ(numbers(), (std::vector<int>{1, 2}));
  EXPECT_TRUE(s.sets.member(1, 2));
  EXPECT_FALSE(s.sets.member(1, 3));
  EXPECT_NE(last().find("Node has delted from Node Set  wall"), std::string::npos) << last();
}

}  // namespace
}  // namespace kv::commands::test
