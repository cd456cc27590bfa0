#include "commands/node/node_order.h"

#include <cmath>

#include "commands/element/element_state.h"
#include "commands/node/coord_systems.h"
#include "commands/node/node_fixture.h"

namespace kv::commands::test {
namespace {

struct NodeOrder : NodeFixture {
  std::vector<int> sequence(int n) const {
    std::vector<int> v;
    for (int p = 1; p <= n; ++p) {
      const int r = s.model.sort_index[static_cast<std::size_t>(p)];
      v.push_back(s.model.node_num[static_cast<std::size_t>(r)]);
    }
    return v;
  }
  // Selected nodes on the circle of radius 10 about the z axis, also put
  // into outline list 1 in the order given.
  void arc(const std::vector<std::pair<int, double>>& nodes) {
    auto& ol = s.elem.outline_list;
    ol.rows[1].assign(nodes.size() + 1, 0);
    int e = 0;
    for (const auto& [n, th] : nodes) {
      const double a = th / 180.0 * 3.141592653589793;
      ol.rows[1][static_cast<std::size_t>(++e)] = put(n, 10 * std::cos(a), 10 * std::sin(a), 0, true);
    }
    ol.count[1] = e;
    line("cyl,0,0,0", Set_Entou_2);
  }
};

TEST_F(NodeOrder, ChainByNearestDistance) {
  put(1, 0, 0, 0, true);
  put(2, 1, 0, 0, true);
  put(3, -1, 0, 0, true);  // as near to node 1 as node 2: the lower row goes first
  put(4, 3, 0, 0, true);
  put(5, 9, 9, 9, false);
  EXPECT_EQ(narabi_node_kyori(s, 3, 1, 0, 0, 2), 4);
  EXPECT_EQ(sequence(4), (std::vector<int>{1, 2, 3, 4}));
  EXPECT_EQ(s.model.sort_index[5], s.model.sort_index[1]);
  // A negative second node ends the chain when it joins.
  EXPECT_EQ(narabi_node_kyori(s, 3, -1, -3, 0, 2), 3);
  EXPECT_EQ(sequence(3), (std::vector<int>{1, 2, 3}));
  // Given second and third nodes.
  EXPECT_EQ(narabi_node_kyori(s, 3, 4, 3, 1, 2), 4);
  EXPECT_EQ(sequence(4), (std::vector<int>{4, 3, 1, 2}));
  EXPECT_FALSE(s.script.err_flag);
  for (int r = 1; r <= 5; ++r) EXPECT_GT(s.model.node_num[static_cast<std::size_t>(r)], 0);
}

TEST_F(NodeOrder, ChainRefusals) {
  put(1, 0, 0, 0, true);
  put(2, 1, 0, 0, false);
  EXPECT_EQ(narabi_node_kyori(s, 3, 77, 0, 0, 2), 1);
  EXPECT_EQ(last(), "ERROR NO existtence of node 77");
  EXPECT_EQ(narabi_node_kyori(s, 3, 2, 0, 0, 2), 1);
  EXPECT_EQ(last(), "ERROR NO NODE has selected");
  // The only flagged node meets its own copy at the end of the chain.
  s.app.eng_mode = false;
  EXPECT_EQ(narabi_node_kyori(s, 3, 1, 0, 0, 2), 1);
  EXPECT_EQ(last(), "エラー　選択節点に対し、節点マージを行って下さい (2)  同一節点（ 1 , 1 )");
}

TEST_F(NodeOrder, ArcByIncreasingOrDecreasingAngle) {
  arc({{7, 90}, {1, 0}, {3, 60}, {9, 180}, {2, 30}, {5, 150}, {4, 120}});
  EXPECT_TRUE(narabi_node_theat(s, 3, 1, 1, false));
  EXPECT_EQ(sequence(7), (std::vector<int>{1, 2, 3, 7, 4, 5, 9}));
  // From the other end the first sweep fails and the reversed one holds.
  EXPECT_TRUE(narabi_node_theat(s, 3, 9, 0, false));
  EXPECT_EQ(sequence(7), (std::vector<int>{9, 5, 4, 7, 3, 2, 1}));
  // The same start as the second node: no reversed retry.
  EXPECT_FALSE(narabi_node_theat(s, 3, 9, 9, false));
  EXPECT_FALSE(s.script.err_flag);
}

TEST_F(NodeOrder, ATooLargeStepIsRecordedForTheStartSearch) {
  arc({{1, 0}, {2, 30}, {3, 60}, {4, 150}});
  EXPECT_FALSE(narabi_node_theat(s, 3, 1, 1, false));
  const auto& si = s.model.sort_index;
  EXPECT_EQ((std::vector<int>{si[5], si[6], si[7], si[8]}), (std::vector<int>{1, 4, 3, 4}));
  EXPECT_NEAR(s.model.xyz_work[5], 90, 1e-9);
  EXPECT_NEAR(s.model.xyz_work[4], 150, 1e-9);
}

TEST_F(NodeOrder, TwoRowsAreNeverAnArc) {
  arc({{1, 0}, {2, 30}});
  EXPECT_FALSE(narabi_node_theat(s, 3, 1, 1, false));
}

TEST_F(NodeOrder, StartSearchAcrossTheCut) {
  arc({{1, -155}, {2, 150}, {3, -130}, {4, 175}});
  const double a3 = s.model.csys[6];
  EXPECT_EQ(search_Node_thmin(s, 3), 2);
  EXPECT_EQ(sequence(4), (std::vector<int>{2, 4, 1, 3}));
  EXPECT_EQ(s.model.csys[6], a3);
  EXPECT_FALSE(s.script.err_flag);
}

TEST_F(NodeOrder, StartSearchGivesUpWithAMessage) {
  arc({{1, 0}, {2, 120}, {3, 240}});  // evenly round: no start holds
  s.model.csys[6] = 0;
  EXPECT_EQ(search_Node_thmin(s, 3), 0);
  EXPECT_TRUE(s.script.err_flag);
  EXPECT_EQ(s.model.csys[6], 0);
  EXPECT_EQ(last().rfind("ERROR", 0), 0u) << last();
}

TEST_F(NodeOrder, AngleWindows) {
  struct {
    double x, y;
    int kijun;
    double th;
  } cases[] = {{1, 0, 0, 360},  {1, 0, 180, 0}, {0, 0, 90, 450},  {0, 0, 180, 90},
               {0, -1, -90, 270}, {-1, 0, -270, -180}, {0, 1, -360, -270}, {0, -1, 7, -90}};
  for (const auto& c : cases) {
    EXPECT_TRUE(Define_r_the_180(s.model, c.x, c.y, 0, c.kijun));
    EXPECT_NEAR(s.model.xyz_work[2], c.th, 1e-9) << c.x << "," << c.y << " " << c.kijun;
  }
}

}  // namespace
}  // namespace kv::commands::test
