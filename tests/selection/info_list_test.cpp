/*
 * Checks how jyouhou_list turns the model's nodes and elements into the text lines of the
 * information window. Each test adds rows with node() and elem(), sets the window's boxes in
 * s.bar.info, calls jyouhou_list and reads lines, counts, captions and status from that same
 * struct. The boxes are both input and output: a call may rewrite them. Later calls within a test
 * build on the state left by earlier ones.
 */
#include "selection/info_list.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "commands/selection/selection_state.h"
#include "model/numbers.h"
#include "script/output_plan.h"
#include "script/script_state.h"
#include "selection/bar_state.h"
#include "session/session.h"
#include "support/test_support.h"

namespace kv::selection {
namespace {

class InfoListTest : public ::testing::Test {
 protected:
  // The window must count as shown, since jyouhou_list does nothing for a hidden one. Both store
  // sizes exceed the 12500 nodes of the largest test.
  void SetUp() override {
    ASSERT_TRUE(kv::test::small_store(s, 13000, 20000));
    script::reset_for_run(s);
    s.bar.info.shown = true;
  }
  // Rows start at 1, hence the increment before use. Coordinates go to slots 1..3, and flag 1
  // marks the node as shown, which puts it in the list.
  void node(int n, double x, double y = 0, double zz = 0) {
    int r = ++s.model.node_count;
    s.model.node_num[r] = n;
    s.model.node_xyz[r] = {0, x, y, zz, 0, 0, 0};
    s.model.node_flag[r][1] = true;
  }
  // Node slots also start at 1, and unused ones stay 0. The last attribute, 100 + row, is the
  // element number that opens its line; the first is its node count.
  void elem(std::initializer_list<int> slots, int count) {
    int e = ++s.model.elem_count;
    s.model.elem_node[e] = {};
    int k = 1;
    for (int n : slots) s.model.elem_node[e][k++] = n;
    s.model.elem_attr[e] = {count, 3, 4, 5, 100 + e};
    s.model.elem_flag[e][1] = true;
  }
  // The node numbers of the node list in order.
  std::vector<int> listed() {
    // Works only while the separator is a comma. std::stoi drops the leading zeros.
    std::vector<int> v;
    for (const auto& l : s.bar.info.node_lines) v.push_back(std::stoi(l.substr(0, l.find(','))));
    return v;
  }

  platform::HeadlessUiHost ui;
  Session s{ui, "/tmp"};
};

// Coordinates are divided by dim_scale before formatting: 2.0, -4.0 and 0.5 become 1.0, -2.0 and
// 0.25.
TEST_F(InfoListTest, LinesAreFormattedWithTheSharedNumberForms) {
  s.sel.dim_scale = 2.0;
  node(7, 2.0, -4.0, 0.5);
  jyouhou_list(s);
  ASSERT_EQ(s.bar.info.node_lines.size(), 1u);
  EXPECT_EQ(s.bar.info.node_lines[0], model::Num_keta(7, 6) + "," + model::henkan_xxx_keta_e2(1.0, 10, 2) + "," +
                                          model::henkan_xxx_keta_e2(-2.0, 10, 2) + "," +
                                          model::henkan_xxx_keta_e2(0.25, 10, 2));
  EXPECT_EQ(s.bar.info.edit_n, "1");
  EXPECT_EQ(s.bar.info.zahyou_caption, "全体系");
  // Boxes that hold no valid number take the run's digits and show them.
  s.bar.info.edit5 = "x";
  s.bar.info.edit3 = "7";
  s.output.int_digits = 3;
  jyouhou_list(s);
  // The "7" is replaced just like the "x", so being a number is not enough for a box to be kept.
  EXPECT_EQ(s.bar.info.edit5, "3");
  EXPECT_EQ(s.bar.info.edit3, "3");
  EXPECT_TRUE(s.bar.info.node_lines[0].starts_with("007,"));
}

// With z values 5, 9 and -1, ascending Z gives nodes 3, 1, 2. A leading minus reverses the order.
TEST_F(InfoListTest, NodeOrderFollowsTheSortKey) {
  node(1, 0, 0, 5);
  node(2, 0, 0, 9);
  node(3, 0, 0, -1);
  struct Case {
    const char* order;
    std::vector<int> expect;
  } cases[] = {{"Node", {1, 2, 3}}, {"-Node", {3, 2, 1}}, {"Z", {3, 1, 2}}, {"-Z", {2, 1, 3}}};
  for (const Case& c : cases) {
    s.bar.info.combo_nxyz = c.order;
    jyouhou_list(s);
    EXPECT_EQ(listed(), c.expect) << c.order;
  }
  // Without the post-processing panel a data order goes back to "Node".
  s.bar.info.combo_nxyz = "-Data";
  EXPECT_EQ(nxyz_set(s), 4);
  EXPECT_EQ(s.bar.info.combo_nxyz, "Node");
  s.bar.info.combo_nxyz = "Y (θ)";
  EXPECT_EQ(nxyz_set(s), 2);
}

// The chosen range changes the order as well as the text: -90 sorts before 11 degrees, but with
// combo_180360 at 1 it becomes 270 and sorts after it.
TEST_F(InfoListTest, CylindricalAngleInTheChosenRange) {
  s.model.csys = {11, 0, 0, 0, 0, 0, 0};
  node(1, 0.0, -1.0, 0);  // -90 degrees
  node(2, 1.0, 0.2, 0);   // about 11 degrees
  s.bar.info.combo_nxyz = "Y (θ)";
  jyouhou_list(s);
  EXPECT_EQ(listed(), (std::vector<int>{1, 2}));
  EXPECT_TRUE(s.bar.info.combo_180360_enabled);
  EXPECT_EQ(s.bar.info.axis_caption[1], "Th");
  s.bar.info.combo_180360 = 1;
  jyouhou_list(s);
  EXPECT_EQ(listed(), (std::vector<int>{2, 1}));
  EXPECT_NE(s.bar.info.node_lines[1].find(model::henkan_xxx_keta_e2(270.0, 10, 2)), std::string::npos);
  // A spherical system lists nothing but counts the shown nodes.
  s.model.csys[0] = 12;
  jyouhou_list(s);
  EXPECT_TRUE(s.bar.info.node_lines.empty());
  EXPECT_EQ(s.bar.info.edit_n, "2");
}

TEST_F(InfoListTest, LineLimitListsPartOfTheNodes) {
  s.app.eng_mode = true;
  for (int n = 1; n <= 12500; ++n) node(n, n);
  elem({1, 2}, 2);
  jyouhou_list(s);
  // A reference, so the checks after the second call see the new state.
  const auto& info = s.bar.info;
  EXPECT_EQ(info.node_lines.size(), 10000u);
  EXPECT_EQ(info.edit_n, "12500");
  EXPECT_TRUE(info.panel_jn);
  EXPECT_FALSE(info.panel_jn2);  // English mode
  EXPECT_NE(info.node_list_color, kWhite);
  EXPECT_TRUE(info.status.ends_with("( show part of selected Nodes and Elem)"));
  EXPECT_NE(info.caption.find(" Part of Node Data"), std::string::npos);
  // No limit.
  s.bar.info.edit8 = "制限なし";
  jyouhou_list(s);
  EXPECT_EQ(info.node_lines.size(), 12500u);
  EXPECT_FALSE(info.status.ends_with("Elem)"));
}

// edit8 limits the lines, not the count: three elements give two lines, yet edit_e still reads 3.
TEST_F(InfoListTest, OnlyTheElementListOverItsLimitAddsNoStatusNote) {
  node(1, 0);
  for (int e = 0; e < 3; ++e) elem({1, 1}, 2);
  s.bar.info.edit8 = "2";
  jyouhou_list(s);
  EXPECT_EQ(s.bar.info.elem_lines.size(), 2u);
  EXPECT_TRUE(s.bar.info.panel_je && s.bar.info.panel_je2);
  EXPECT_EQ(s.bar.info.edit_e, "3");
  EXPECT_FALSE(s.bar.info.status.ends_with("（一部のみ表示）"));
}

// The wedge repeats a node in slots 4 and 8; with a count of 6 those repeats are left out, giving
// 21 22 23 25 26 27. The script window form prints ten raw slots, with repeats and zeros.
TEST_F(InfoListTest, ElementLinesListTheirNodeSlots) {
  node(1, 0);
  elem({11, 12, 13, 14, 15, 16, 17, 18}, 8);
  elem({21, 22, 23, 23, 25, 26, 27, 27}, 6);  // a wedge
  s.bar.info.edit4 = "2";
  s.bar.info.edit7 = "tab";
  jyouhou_list(s);
  ASSERT_EQ(s.bar.info.elem_lines.size(), 2u);
  EXPECT_EQ(s.bar.info.elem_lines[0], "101\t03\t04\t05\t11\t12\t13\t14\t15\t16\t17\t18\t");
  EXPECT_EQ(s.bar.info.elem_lines[1], "102\t03\t04\t05\t21\t22\t23\t25\t26\t27\t");
  // With the script window open every element lists ten slots.
  s.script.script_window_shown = true;
  jyouhou_list(s);
  EXPECT_EQ(s.bar.info.elem_lines[1], "102\t03\t04\t05\t21\t22\t23\t23\t25\t26\t27\t27\t00\t00\t");
  // The view depth follows only when its row exists.
  s.script.script_window_shown = false;
  s.bar.info.panel10_red = true;
  // Element depths lie behind the node rows: with one node, element 1 reads row 1 + 1 = 2. Raising
  // node_count to the last row below leaves no such row, so the column disappears.
  s.model.node_xyz[2][6] = 1.5;
  jyouhou_list(s);
  EXPECT_TRUE(s.bar.info.elem_lines[0].ends_with("\t 1.5"));
  s.model.node_count = static_cast<int>(s.model.node_xyz.size()) - 1;
  jyouhou_list(s);
  EXPECT_TRUE(s.bar.info.elem_lines[1].ends_with("27\t"));
}

// Eleven characters are too long for a separator; both lists stay empty and the user gets a
// notice.
TEST_F(InfoListTest, LongSeparatorIsRefused) {
  node(1, 0);
  elem({1, 1}, 2);
  s.bar.info.edit7 = "12345678901";
  jyouhou_list(s);
  EXPECT_TRUE(s.bar.info.node_lines.empty());
  EXPECT_TRUE(s.bar.info.elem_lines.empty());
  ASSERT_FALSE(ui.notices.empty());
  EXPECT_EQ(ui.notices.back(), "12345678901 not acceptable");
  // A hidden window is left alone.
  s.bar.info.edit7 = ",";
  s.bar.info.shown = false;
  jyouhou_list(s);
  EXPECT_TRUE(s.bar.info.node_lines.empty());
}

}  // namespace
}  // namespace kv::selection
