// Marc formatted post files read increment by increment, and the step
// routines of Marc, NISA and NEi Nastran results.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "commands/selection/selection_state.h"
#include "common/view_panel_state.h"
#include "flows/result_read.h"
#include "formats/marc/marc_t19.h"
#include "import/reader_state.h"
#include "results/post_panel.h"
#include "results/result_steps.h"
#include "script/solver_pick.h"
#include "session/session.h"
#include "support/test_support.h"

namespace kv::results {
namespace {

using std::size_t;
using std::string;

// Fixed-width fields, right-aligned.
string fields(std::initializer_list<string> f, int w) {
  string l;
  for (const string& x : f) l += string(static_cast<size_t>(w) - x.size(), ' ') + x;
  return l;
}
string e13(double v) {
  char b[32];
  std::snprintf(b, sizeof b, "%13.6E", v);
  return b;
}

// One hexahedron on nodes 1..8; increments of displacements (node n moves
// by step * n in x) and one temperature per element corner line.
string marc_file(int steps) {
  string t = "title\n=beg=50200 (Post Header)\n" + fields({"1", "9", "1", "9", "8", "9"}, 5) + " \n=end=\n";
  t += "=beg=50300 (Nodal Coordinates)\n";
  for (int n = 1; n <= 8; ++n) t += fields({std::to_string(n)}, 5) + e13(n % 2) + e13(n / 3) + e13(n > 4) + "\n";
  t += "=end=\n=beg=50400 (Element Connectivities)\n";
  t += fields({"1", "7", "1", "1", "2", "3", "4"}, 5) + " \n" + fields({"5", "6", "7", "8"}, 5) + "\n=end=\n";
  for (int j = 1; j <= steps; ++j) {
    t += "Displacement\nskip\nskip\n";
    auto disp = [&](int n) { return e13(j * n) + e13(0) + e13(-j); };
    t += disp(1) + disp(2) + "\n";                  // 78 characters: two nodes
    t += disp(3) + string(39, ' ') + "\n";          // 78 characters, last two blank: one node
    t += disp(4) + disp(5) + "\n" + disp(6) + disp(7) + "\n" + disp(8) + "\n";
    t += "=beg=52300 (Element Nodal Data)\n";
    for (int k = 1; k <= 8; ++k) t += fields({std::to_string(100 * j + k)}, 5) + "\n";
    t += "=end=\n";
  }
  return t;
}

struct MarcPost : ::testing::Test {
  test::TempDir drive;
  platform::HeadlessUiHost ui;
  Session s{ui, drive.path()};
  model::ModelStore& m = s.model;
  MarcPost() { EXPECT_TRUE(test::small_store(s, 2000, 3000)); }
  void read(const string& text, int target = -1) {
    s.readers.result_file = test::drive_file(drive.path(), "r.t19", text);
    Read_Result_Marc(s, target);
  }
  double disp_x(int n) const { return m.node_vec[static_cast<size_t>(n)][1]; }
  double value(int n) const { return m.res_val[static_cast<size_t>(n)][1]; }
};

TEST_F(MarcPost, TwoIncrementsReadInFull) {
  read(marc_file(2));
  ASSERT_TRUE(ui.notices.empty()) << ui.notices[0];
  EXPECT_EQ(m.node_count, 8);
  ASSERT_EQ(m.elem_count, 1);
  EXPECT_EQ(m.elem_node[1][8], 8);
  EXPECT_EQ(m.elem_attr[1][3], 7);
  EXPECT_DOUBLE_EQ(m.node_xyz[3][1], 1);
  EXPECT_EQ(s.post.marc_head[1], 1);
  EXPECT_EQ(s.post.marc_head[5], 8);
  EXPECT_EQ(s.post.iter_items, (std::vector<string>{"1", "2"}));
  EXPECT_EQ(s.post.iter_text, "2");
  EXPECT_EQ(s.post.iter_before, 2);
  EXPECT_EQ(s.solver_pick.solver_code[10], 20);
  // The second increment's values; the line with blank last characters
  // carried node 3 only, so node 4 took the next line's first node.
  for (int n = 1; n <= 8; ++n) EXPECT_DOUBLE_EQ(disp_x(n), 2 * n) << n;
  // Corner line k belongs to slot 1, 2, 4, 3, 5, 6, 8, 7.
  EXPECT_DOUBLE_EQ(value(3), 204);
  EXPECT_DOUBLE_EQ(value(4), 203);
  EXPECT_DOUBLE_EQ(value(8), 207);
}

TEST_F(MarcPost, AStepReadStopsAtTheNextIncrement) {
  read(marc_file(2));
  read(marc_file(2), 1);
  for (int n = 1; n <= 8; ++n) EXPECT_DOUBLE_EQ(disp_x(n), n) << n;
  EXPECT_DOUBLE_EQ(value(3), 104);
  // The model and the step list stay.
  EXPECT_EQ(m.node_count, 8);
  EXPECT_EQ(s.post.iter_items.size(), 2u);
}

TEST_F(MarcPost, StepRoutineReadsAndListsTheComponents) {
  read(marc_file(2));
  data_set_Iter_Marc(s, 1);
  EXPECT_DOUBLE_EQ(disp_x(5), 5);
  EXPECT_EQ(s.post.iter_before, 1);
  EXPECT_EQ(s.sel.post.post_items, (std::vector<string>{"温度1"}));
  EXPECT_EQ(s.sel.post.post_item, "温度1");
  EXPECT_TRUE(s.view_panel.deform_panel_shown);
  // The same step again reads nothing.
  m.node_vec[5][1] = 99;
  data_set_Iter_Marc(s, 1);
  EXPECT_DOUBLE_EQ(disp_x(5), 99);
}

TEST_F(MarcPost, OnlyEightNodeElementsChangeSteps) {
  read(marc_file(2));
  s.post.marc_head[5] = 4;
  s.sel.post.post_items = {"kept"};
  data_set_Iter_Marc(s, 1);
  EXPECT_EQ(ui.notices, std::vector<string>{"８節点要素以外はサポートしておりません。"});
  EXPECT_DOUBLE_EQ(disp_x(1), 2);
  EXPECT_EQ(s.sel.post.post_items, std::vector<string>{"kept"});
  EXPECT_EQ(s.post.iter_before, 1);
}

// More components than a result row holds: the read stops with the limit
// message before any column is touched, and the item list ends at 16.
TEST_F(MarcPost, ComponentsBeyondSixteen) {
  read(marc_file(2));
  s.post.marc_head[1] = 20;
  read(marc_file(2), 1);
  ASSERT_EQ(ui.notices.size(), 1u);
  EXPECT_NE(ui.notices[0].find("16"), string::npos);
  EXPECT_DOUBLE_EQ(value(3), 204);
  s.post.iter_before = 2;
  data_set_Iter_Marc(s, 2);
  EXPECT_EQ(s.sel.post.post_items.size(), 16u);
  EXPECT_EQ(s.sel.post.post_items.back(), "応力16");
}

TEST_F(MarcPost, DisplacementRowsStopAtTheDataCapacity) {
  m.caps.data_capacity = 6;
  read(marc_file(1));
  ASSERT_EQ(ui.notices.size(), 1u);
  EXPECT_EQ(ui.notices[0].rfind("許容データ数を6超えています", 0), 0u) << ui.notices[0];
  EXPECT_NE(ui.notices[0].find("データを一つずつ読込む設定で"), string::npos);
}

// Through the result entry, in either language: the data limit is said
// once (the suffix of a full read is the same Japanese text in both).
TEST_F(MarcPost, TheDataLimitIsSaidOnce) {
  for (const bool english : {true, false})
    for (const int capacity : {6, 8}) {
      test::TempDir d;
      platform::HeadlessUiHost host;
      Session t{host, d.path()};
      ASSERT_TRUE(test::small_store(t, 2000, 3000));
      t.model.caps.data_capacity = capacity;
      t.app.eng_mode = english;
      t.readers.result_file = test::drive_file(d.path(), "r.t19", marc_file(2));
      app::Read_Result(t);
      int said = 0;
      for (const string& n : host.notices)
        said += n.find(english ? "exceed Limitation of Number of Datas" : "許容データ数を") != string::npos;
      EXPECT_EQ(said, 1) << english << " " << capacity;
    }
}

// NISA steps come from the step rows held in memory.
TEST_F(MarcPost, NisaStepCopiesItsRows) {
  m.node_count = 2;
  m.node_vec[3 * 2 + 1] = {0, 7, 0, 0, 0};
  m.res_layer.at(3 * 3 * 2 + 2, 4, m.caps.layer_top) = 11;
  data_set_Iter_Nisa(s, 3);
  EXPECT_DOUBLE_EQ(m.node_vec[1][1], 7);
  EXPECT_DOUBLE_EQ(m.res_layer.at(2, 4, m.caps.layer_top), 11);
  EXPECT_TRUE(s.view_panel.deform_panel_shown);
  EXPECT_EQ(s.post.iter_before, 3);
}

// NEi Nastran steps held in memory are not read again.
TEST_F(MarcPost, NeiStepHeldInMemoryReadsNothing) {
  s.post.data_iter = {1};
  s.readers.result_file = "C:\\missing.out";
  data_set_Iter_NEinastran(s, 2);
  EXPECT_TRUE(ui.notices.empty());
  EXPECT_EQ(s.post.iter_before, 2);
}

}  // namespace
}  // namespace kv::results
