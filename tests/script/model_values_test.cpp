#include "script/model_values.h"

#include <gtest/gtest.h>

#include "support/test_support.h"

#include <cmath>
#include <initializer_list>
#include <string>
#include <vector>

#include "model/model_store.h"
#include "script/builtin_values.h"
#include "script/evaluator.h"
#include "script/script_state.h"
#include "session/session.h"

namespace kv::script {
namespace {

class ModelValues : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(kv::test::small_store(s, 40, 120));
    reset_for_run(s);
    node(1, 0, 0, 0);
    node(2, 2, 0, 0);
    node(3, 4, 2, 0);
    node(5, 6, 4, 2);
  }

  void node(int n, double x, double y, double z, bool selected = false) {
    model::ModelStore& m = s.model;
    const int r = ++m.node_count;
    m.node_num[r] = n;
    model::set_node_index(m, n, r);
    m.node_xyz[r][1] = x;
    m.node_xyz[r][2] = y;
    m.node_xyz[r][3] = z;
    m.node_flag[r][2] = selected;
  }
  void select_node(int n) { s.model.node_flag[s.model.node_index[n]][2] = true; }
  int elem(std::initializer_list<int> nodes, int prop = 1, int mat = 1, int type = 1, bool selected = true) {
    model::ModelStore& m = s.model;
    const int e = ++m.elem_count;
    m.elem_node[e] = {};
    int k = 1;
    for (int n : nodes) m.elem_node[e][k++] = n;
    m.elem_attr[e] = {0, prop, mat, type, e};
    m.elem_flag[e][2] = selected;
    return e;
  }
  // Unit cube on nodes 101..108, corners 1..4 counter-clockwise seen from 5..8.
  int cube() {
    const double p[8][3] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1}};
    for (int k = 0; k < 8; ++k) node(101 + k, p[k][0], p[k][1], p[k][2]);
    return elem({101, 102, 103, 104, 105, 106, 107, 108});
  }

  double run(std::vector<std::string> t) {
    s.script.line_tok.fill("");
    for (std::size_t k = 0; k < t.size(); ++k) s.script.line_tok[k + 1] = t[k];
    s.script.line_tok[0] = "変数";
    return define_atai(s, 1);
  }
  std::string last() const {
    const auto& l = s.script.process_list;
    return l.empty() ? "" : l[l.size() - 1];
  }
  // A fresh run state, so that one error does not mark the next case.
  void fresh() { reset_for_run(s); }

  platform::HeadlessUiHost ui;
  Session s{ui, "/tmp"};
};

TEST_F(ModelValues, NodeAndElementCoordinates) {
  const int e1 = elem({1, 2});
  elem({2, 3});
  struct {
    std::vector<std::string> items;
    double value;
  } cases[] = {
      {{"a", "nodex", "3"}, 4},
      {{"a", "NodeY", "3"}, 2},
      {{"a", "nodey", "1", "3"}, 1},       // no step: only the two end nodes
      {{"a", "nodex", "1", "3", "1"}, 2},  // every node from 1 to 3
      {{"a", "nodez", "5", "global"}, 2},
      {{"a", "elemx", "1"}, 1},
      {{"a", "elemx", "1", "2"}, 2},
      {{"a", "nodes", "2"}, 1},
      {{"a", "nodes", "4"}, 0},
      {{"a", "nodex", "4"}, kMissing},  // no node 4: no message, still a value
  };
  for (const auto& c : cases) {
    fresh();
    EXPECT_DOUBLE_EQ(run(c.items), c.value) << c.items[1] << " " << c.items[2];
    EXPECT_TRUE(s.script.zahyoux) << c.items[1];
    EXPECT_FALSE(s.script.err_flag) << c.items[1] << " " << last();
  }
  (void)e1;

  fresh();
  run({"a", "nodex", "3"});
  EXPECT_EQ(s.script.buf_atai, " 変数 a を 4.0000E+00 に設定 （節点 3 の x 座標値から設定 全体系）");
  s.app.eng_mode = true;
  run({"a", "nodey", "1", "3", "2"});
  EXPECT_EQ(s.script.buf_atai, " Temporary Value a set to 1.00E+00.  Set by y coordinate at Node from 1 to 3 Step=2 Global");
}

TEST_F(ModelValues, CoordinatesInACylindricalSystem) {
  s.model.csys[0] = 11;
  EXPECT_DOUBLE_EQ(run({"a", "nodex", "3"}), std::sqrt(20.0));
  EXPECT_NE(s.script.buf_atai.find(" 円筒系）"), std::string::npos) << s.script.buf_atai;
  EXPECT_DOUBLE_EQ(run({"a", "nodex", "3", "global"}), 4);
  EXPECT_DOUBLE_EQ(run({"a", "nodex", "3", "", "", "zentai"}), 4);
}

TEST_F(ModelValues, MissingElementsAreErrorsButMissingNodesAreNot) {
  elem({1, 2});
  EXPECT_EQ(run({"a", "elemx", "1", "5"}), kMissing);
  EXPECT_EQ(last(), "Error element 1 to 5does not exist. value set to -123456789");
  EXPECT_FALSE(s.script.zahyoux);
  EXPECT_TRUE(s.script.err_flag);
}

TEST_F(ModelValues, SelectionAverages) {
  select_node(2);
  select_node(3);
  EXPECT_DOUBLE_EQ(run({"a", "nodex", "sall"}), 3);
  EXPECT_NE(s.script.buf_atai.find(" 選択節点 の x 座標値を平均算出）"), std::string::npos);
  elem({1, 2}, 1, 1, 1, false);
  EXPECT_EQ(run({"a", "elemy", "sall"}), kMissing);
  EXPECT_EQ(last(), "Error selected element does not exist. value set to -123456789");
  fresh();
  EXPECT_EQ(run({"a", "nodes", "sall"}), kMissing);
  EXPECT_EQ(last(), "Error selected Node  does not exist value set to -123456789");
  EXPECT_FALSE(s.script.zahyoux);
}

TEST_F(ModelValues, Distances) {
  struct {
    std::vector<std::string> items;
    double value;
  } cases[] = {
      {{"a", "kyori", "1", "2"}, 2},
      {{"a", "distance", "node", "1", "3"}, std::sqrt(20.0)},
      {{"a", "kyorix", "1", "3"}, 4},
      {{"a", "kyori", "1", "3", "1"}, 2 + std::sqrt(8.0)},  // along 1, 2, 3
      {{"a", "kyori", "xy", "node", "1", "node", "3"}, std::sqrt(20.0)},
      {{"a", "kyori", "xy", "node", "5", "1", "0"}, std::sqrt(41.0)},
      {{"a", "dist", "xyz", "0", "0", "0", "3", "4", "12"}, 13},
      {{"a", "zahyox", "3", "1"}, 4},
      {{"a", "coordinatey", "node", "1", "3"}, -2},
  };
  for (const auto& c : cases) {
    fresh();
    EXPECT_DOUBLE_EQ(run(c.items), c.value) << c.items[1] << " " << c.items[2];
    EXPECT_TRUE(s.script.zahyoux) << c.items[1] << " " << last();
  }
  fresh();
  run({"a", "kyori", "1", "2"});
  EXPECT_EQ(s.script.buf_atai.substr(s.script.buf_atai.find("設定 ")), "設定 節点 1 と 2 ２点間距離");
  s.app.eng_mode = true;
  run({"a", "kyori", "xy", "0", "0", "3", "4"});
  EXPECT_EQ(s.script.buf_atai.substr(s.script.buf_atai.find(". ") + 2),
            "(0.000E+00,0.000E+00,) (3.000E+00,4.000E+00,)  Distance Between 2 nodes");
}

TEST_F(ModelValues, DistanceToAMissingNodeIsAnError) {
  struct {
    std::vector<std::string> items;
    std::string message;
  } cases[] = {
      {{"a", "kyori", "1", "9"}, "ERROR   Node ,9, is not exist.   value set to -123456789"},
      {{"a", "zahyox", "8", "9"}, "Error Node ,8,9, is not exist.   Value set to -123456789"},
      {{"a", "kyori", "xy", "node", "9", "1", "1"}, "エラー　節点番号 9 が許容限界を超えてます　又は不適切です"},
      {{"a", "kyori", "xy", "1", "1", "node", "9"}, "エラー　節点番号 9 が許容限界超過　又は存在しない。不適切です"},
  };
  for (const auto& c : cases) {
    fresh();
    EXPECT_EQ(run(c.items), kMissing) << c.message;
    EXPECT_EQ(last(), c.message);
    EXPECT_FALSE(s.script.zahyoux);
    EXPECT_EQ(s.script.buf_atai, "");
  }
}

TEST_F(ModelValues, VolumeAndAreaOfTheSelection) {
  cube();
  EXPECT_DOUBLE_EQ(run({"a", "taiseki", "sall"}), 1);
  EXPECT_NE(s.script.buf_atai.find("体積を設定"), std::string::npos);
  EXPECT_DOUBLE_EQ(run({"a", "menseki", "2", "sall"}), 1);
  EXPECT_NE(s.script.buf_atai.find("ソリッド　面積を設定"), std::string::npos);

  // The "sall" item is only demanded while the script window is shown.
  EXPECT_DOUBLE_EQ(run({"a", "volume_e"}), 1);
  s.script.script_window_shown = true;
  EXPECT_EQ(run({"a", "volume_e"}), kMissing);
  EXPECT_EQ(last(), "エラー 3番目 又は 4番目 を sall として下さい");
  EXPECT_FALSE(s.script.zahyoux);
}

TEST_F(ModelValues, AreaOfShellsAndNothingForBars) {
  node(11, 0, 0, 0), node(12, 2, 0, 0), node(13, 2, 3, 0), node(14, 0, 3, 0);
  elem({11, 12, 13, 14});
  EXPECT_DOUBLE_EQ(run({"a", "surface_e", "sall"}), 6);
  EXPECT_NE(s.script.buf_atai.find("面積を設定"), std::string::npos);

  s.model.elem_flag[1][2] = false;
  elem({1, 2});
  fresh();
  EXPECT_EQ(run({"a", "menseki", "sall"}), kMissing);
  EXPECT_FALSE(s.script.zahyoux);  // neither shells nor solids: no value
  EXPECT_EQ(s.script.process_list.size(), 0);
}

TEST_F(ModelValues, NearestNodeChecksBeforeSearching) {
  struct {
    std::vector<std::string> items;
    double value;
    bool recognised;
    std::string message;
  } cases[] = {
      {{"a", "nearz", "node", "1", ""}, 1.0, true, "エラー Z座標　（入力5番目）設定して下さい"},
      {{"a", "nearx", ""}, 1.0, true, "エラー X座標　（入力3番目）設定して下さい"},
      {{"a", "near", "node", "9"}, kMissing, false, "Error Node 9 does not exist."},
      {{"a", "nearx", "1", "2", "3", "7"}, kMissing, false, "エラー　移動は　選択点 のみ可能です"},
      {{"a", "snear", "1", "2", "3", "7"}, kMissing, false, "エラー　移動は　x,y,z  いずれかのみ可能です"},
      // The search itself belongs to the selection commands: of two equally
      // near nodes the lower row.
      {{"a", "near", "1", "2", "3"}, 1, true, ""},
      {{"a", "near", "1", "2", "3", "e"}, 0, true, "エラー　選択要素がありません。"},  // no element
  };
  for (const auto& c : cases) {
    fresh();
    EXPECT_EQ(run(c.items), c.value) << c.message;
    EXPECT_EQ(s.script.zahyoux, c.recognised) << c.message;
    EXPECT_EQ(last(), c.message);
  }
  fresh();
  s.model.csys[0] = 12;
  run({"a", "near", "node", "1"});
  EXPECT_EQ(last(), "Error Please set to Global or Cylindrical coordinate.");
}

TEST_F(ModelValues, SelectionExtremes) {
  select_node(1);
  select_node(3);
  select_node(5);
  EXPECT_DOUBLE_EQ(run({"a", "xmai_s"}), 6);
  EXPECT_DOUBLE_EQ(run({"a", "ymax_s"}), 4);
  EXPECT_EQ(s.script.buf_atai.substr(s.script.buf_atai.find("設定 ")), "設定 選択節点で y 座標が最大の  節点番号=5");
  EXPECT_DOUBLE_EQ(run({"a", "zmin_s"}), 0);
  s.app.eng_mode = true;
  run({"a", "Xmin_s"});
  EXPECT_NE(s.script.buf_atai.find("Node number of Minimum Node coordinate X at sllected nodes."), std::string::npos);
}

TEST_F(ModelValues, AttributeExtremes) {
  EXPECT_EQ(run({"a", "realmax_s"}), kMissing);  // no elements at all
  EXPECT_TRUE(s.script.zahyoux);
  elem({1, 2}, 4, 7, 2, false);
  EXPECT_EQ(run({"a", "realmax_s"}), -1000000);  // none selected
  EXPECT_EQ(run({"a", "matmin_s"}), 1000000);
  elem({2, 3}, 3, 9, -5);
  elem({3, 5}, 8, 2, 6);
  struct {
    const char* name;
    double value;
    const char* ja;
  } cases[] = {
      {"realmax_s", 8, "選択要素の最大属性値"}, {"realmin_s", 3, "選択要素の最小属性値"},
      {"matmax_s", 9, "選択要素の最大材料値"},  {"matmin_s", 2, "選択要素の最小材料値"},
      {"typemax_s", 6, "選択要素の最大TYPE値"}, {"TypeMin_s", -5, "選択要素の最小TYPE値"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(run({"a", c.name}), c.value) << c.name;
    EXPECT_NE(s.script.buf_atai.find(c.ja), std::string::npos) << c.name;
  }
  EXPECT_EQ(zokuseimax_s(s.model, 0), kMissing);
  EXPECT_EQ(zokuseimax_s(s.model, 4), kMissing);
  // The expression evaluator reads the same values.
  EXPECT_EQ(Buf_To_Float(s, 1, "realmax_s+1"), 9);
}

TEST_F(ModelValues, DistanceSelectionWalksTheChain) {
  EXPECT_EQ(run({"a", "nkyori", "5", "1", "3"}), 0);  // the chain is shorter
  EXPECT_EQ(run({"a", "nkyori", "3", "1", "3"}), 2);
  EXPECT_EQ(run({"a", "nkyori", "4.6", "1", "3"}), 3);
  EXPECT_EQ(run({"a", "ndis", "4.6", "-1", "3"}), 0);  // straight from node 1 node 3 is nearer
  EXPECT_FALSE(s.script.err_flag);
}

}  // namespace
}  // namespace kv::script
