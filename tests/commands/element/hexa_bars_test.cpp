/*
 * Checks the commands that turn the edges of selected hexahedra or quadrilaterals into two-node
 * bar elements, and the label that picks a face-numbering convention. The bar tests fill the
 * session's store by hand, call a command directly and read the new bars from the rows behind the
 * source elements. Everything comes back through the shared session: element rows, the error flag
 * and the message list. The store has to be allocated before it is filled, so a test that needs
 * other limits allocates again and then adds its nodes and elements.
 */
#include "commands/element/hexa_bars.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <initializer_list>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "commands/element/element_state.h"
#include "commands/selection/selection_state.h"
#include "common/face_numbering.h"
#include "common/set_array.h"
#include "script/info_state.h"
#include "main_window/main_window_state.h"
#include "model/waits.h"
#include "model/model_store.h"
#include "script/script_state.h"
#include "session/session.h"

namespace kv::model {

using namespace app;
namespace {

class FacesTest : public ::testing::Test {
 protected:
  // The negative face limit is the usual setting here; the positive sign, which takes another
  // sorting path, has its own test.
  void SetUp() override { alloc(40, -160); }

  // A failed ASSERT leaves only this function, not the test that called it. The closing reset
  // empties the message list, which several tests compare as a whole.
  void alloc(int ne, int face_limit) {
    s.model.caps.ne_capacity = ne;
    s.model.caps.node_num_max = 120;
    s.model.caps.data_capacity = ne;
    s.model.caps.face_limit = face_limit;
    s.model.caps.set_capacity = 2;
    s.model.caps.out_group_capacity = 2;
    s.app.stop_flag = false;  // an earlier error stops an allocation
    ASSERT_EQ(Set_array(s), AllocResult::Ok);
    script::reset_for_run(s);
  }

  // The counter is raised before use, so rows start at 1. Slot 0 of a coordinate row is a filler,
  // which puts x, y and z in slots 1 to 3.
  void node(int n, double x, double y, double z) {
    ModelStore& m = s.model;
    int r = ++m.node_count;
    m.node_num[r] = n;
    m.node_xyz[r] = {0, x, y, z, 0, 0, 0};
  }
  // Returns the row of the new element. The row is cleared first because the unused slots must be
  // 0: four filled slots make a quadrilateral, eight a hexahedron. Flag slot 2 is the selection
  // the commands look at.
  int elem(std::initializer_list<int> nodes, bool selected = true) {
    ModelStore& m = s.model;
    int e = ++m.elem_count;
    m.elem_node[e] = {};
    int k = 1;
    for (int n : nodes) m.elem_node[e][k++] = n;
    m.elem_attr[e] = {0, 1, 1, 1, e};
    m.elem_flag[e][2] = selected;
    return e;
  }
  // Two unit cubes side by side along x, sharing the face 2-3-7-6.
  void two_hexa() {
    // Points are numbered from 1 in this order, so nodes 2, 3, 6 and 7 are the four at x = 1 that
    // both cubes use.
    const double p[12][3] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 0, 1}, {1, 0, 1},
                             {1, 1, 1}, {0, 1, 1}, {2, 0, 0}, {2, 1, 0}, {2, 0, 1}, {2, 1, 1}};
    for (int k = 0; k < 12; ++k) node(k + 1, p[k][0], p[k][1], p[k][2]);
    elem({1, 2, 3, 4, 5, 6, 7, 8});
    elem({2, 9, 10, 3, 6, 11, 12, 7});
  }
  void line(std::initializer_list<std::pair<int, const char*>> items) {
    // Clearing all tokens first keeps the inputs of an earlier line from reaching the next
    // command.
    for (auto& t : s.script.line_tok) t.clear();
    for (auto [k, v] : items) s.script.line_tok[k] = v;
  }

  // Bars from row `first` on as (slot 1, slot 2), checking their other slots.
  std::vector<std::pair<int, int>> bars(int first) {
    std::vector<std::pair<int, int>> out;
    for (int e = first; e <= s.model.elem_count; ++e) {
      const auto& r = s.model.elem_node[e];
      for (int k = 3; k <= 10; ++k) EXPECT_EQ(r[k], 0) << "row " << e;
      // Equal nodes are allowed because a collapsed edge of a wedge gives a bar such as (3, 3).
      EXPECT_LE(r[1], r[2]);
      out.emplace_back(r[1], r[2]);
    }
    return out;
  }
  // Only the first nodes are compared, and ties pass, so bars with the same first node may come in
  // any order.
  static bool ordered_by_first(const std::vector<std::pair<int, int>>& b) {
    for (std::size_t k = 1; k < b.size(); ++k)
      if (b[k - 1].first > b[k].first) return false;
    return true;
  }
  // Needs at least one message in the list; there is no check for an empty one.
  const std::string& last_message() const { return s.script.process_list[s.script.process_list.size() - 1]; }
  std::vector<std::string> messages() const { return {s.script.process_list.begin(), s.script.process_list.end()}; }

  platform::HeadlessUiHost ui;
  Session s{ui, "/tmp"};
};

TEST_F(FacesTest, TwoHexaMakeTwentyBarsEachEdgeOnce) {
  two_hexa();
  // Slots 1 to 3 are the attributes new elements receive; the first and last bar are checked for 7
  // and 9 below.
  s.elem.cur_attr = {0, 7, 8, 9};
  line({{0, "要素コピー"}, {4, ""}});
  commands::elem_copy_hexa_bar(s, 3);

  ASSERT_FALSE(s.script.err_flag) << last_message();
  // Two cubes have 2 x 12 = 24 edges, 4 of them common to both, which leaves 20 bars in rows 3 to
  // 22.
  EXPECT_EQ(s.model.elem_count, 22);
  auto b = bars(3);
  using Edges = std::set<std::pair<int, int>>;
  // A set drops repeats, so 20 entries out of 20 bars prove that no edge was written twice.
  EXPECT_EQ(Edges(b.begin(), b.end()).size(), 20u);
  EXPECT_TRUE(ordered_by_first(b));
  EXPECT_EQ(s.model.elem_attr[3][1], 7);
  EXPECT_EQ(s.model.elem_attr[22][3], 9);
  // Searching backwards from position 0 matches only the start of the message, so whatever follows
  // the last words is left open.
  EXPECT_EQ(last_message().rfind("20 bar Elements has generated from selected Hexa 2 elements.     Total Num. of Elem.=22"
                                 "   number or process =", 0),
            0u)
      << last_message();
  // The first message counts the edges before duplicates are dropped, hence 24 and not 20.
  EXPECT_EQ(messages()[0], "Sorting has finished. 24 Bar Elements has generated from the 2 selected Hexa elements.");
}

TEST_F(FacesTest, EdgeModeKeepsOnlyEdgesOfOneElement) {
  two_hexa();
  line({{4, "EDGE"}});
  commands::elem_copy_hexa_bar(s, 0);
  ASSERT_FALSE(s.script.err_flag) << last_message();
  auto b = bars(3);
  // An edge used by two elements loses both its copies in this mode: 24 - 2 x 4 = 16.
  EXPECT_EQ(b.size(), 16u);
  const std::pair<int, int> shared_edges[] = {{2, 3}, {3, 7}, {6, 7}, {2, 6}};
  for (const auto& shared : shared_edges)
    EXPECT_EQ(std::count(b.begin(), b.end(), shared), 0) << shared.first << "-" << shared.second;
}

TEST_F(FacesTest, BorrowedDepthColumnGivesTheSameBars) {
  alloc(40, 160);  // a positive face limit sorts through the depth column
  two_hexa();
  line({{4, "8"}, {5, "30"}, {6, "20"}, {7, "10"}});
  commands::elem_copy_hexa_bar(s, 0);
  ASSERT_FALSE(s.script.err_flag) << last_message();
  EXPECT_EQ(bars(3).size(), 20u);
}

TEST_F(FacesTest, ModeOtherThanEightIsRefused) {
  two_hexa();
  line({{4, "4"}});
  commands::elem_copy_hexa_bar(s, 0);
  EXPECT_EQ(messages(), std::vector<std::string>{"Error Please set 4 otherwise 8 at 4th input."});
  // The refusal has to come before any row is written, so only the two cubes remain.
  EXPECT_EQ(s.model.elem_count, 2);
}

TEST_F(FacesTest, QuadBarsOrderedBySmallerNode) {
  // The numbers are out of order on purpose. Edges 10-4, 4-7, 7-2 and 2-10 have to be turned round
  // where needed and then sorted by their smaller node.
  node(10, 0, 0, 0);
  node(4, 1, 0, 0);
  node(7, 1, 1, 0);
  node(2, 0, 1, 0);
  elem({10, 4, 7, 2});
  line({});
  // This entry point takes the node count of the source elements as an argument, 4 here and 8 for
  // hexahedra, so the input line can stay empty.
  commands::elem_copy_hexa_barb(s, 0, 4);
  ASSERT_FALSE(s.script.err_flag) << last_message();
  auto b = bars(2);
  using Edges = std::set<std::pair<int, int>>;
  const Edges want{{4, 10}, {4, 7}, {2, 7}, {2, 10}};
  EXPECT_EQ(Edges(b.begin(), b.end()), want);
  EXPECT_TRUE(ordered_by_first(b));
  EXPECT_NE(last_message().find("4 bar Elements has generated from selected Quad 1 elements."), std::string::npos);
}

TEST_F(FacesTest, SelectionErrors) {
  two_hexa();
  node(20, 5, 5, 5);
  elem({1, 2, 3, 20});  // a quadrilateral among the hexahedra

  commands::elem_copy_hexa_barb(s, 0, 8);
  EXPECT_EQ(messages(),
            std::vector<std::string>{"Error select only Quad or Hexa elements. Select mixed type of elements is not accepted."});

  // The reset empties the message list and clears the error flag, so the next comparison sees the
  // messages of one call alone.
  script::reset_for_run(s);
  // With -4 the mixed selection is reported and then a second error follows, giving the node
  // counts found (4 to 8) and the 3 selected elements.
  commands::elem_copy_hexa_barb(s, 0, -4);
  EXPECT_EQ(messages(), (std::vector<std::string>{
                            "Error select only Quad or Hexa elements. Select mixed type of elements is not accepted.",
                            "Error hexa or Quad elements are not selected. nmin nmax=4 8 Number of the selected elements=3"}));

  script::reset_for_run(s);
  for (int e = 1; e <= s.model.elem_count; ++e) s.model.elem_flag[e][2] = false;
  commands::elem_copy_hexa_barb(s, 0, 8);
  EXPECT_EQ(messages().front(), "Error No element has selected.");
  EXPECT_EQ(s.model.elem_count, 3);
}

TEST_F(FacesTest, MissingNodeMakesNoBars) {
  two_hexa();
  // Slot 6 of the second cube held node 11. Number 99 lies within the limit of 120 but has no row,
  // so the lookup itself must fail.
  s.model.elem_node[2][6] = 99;
  commands::elem_copy_hexa_barb(s, 0, 8);
  EXPECT_TRUE(s.script.err_flag);
  const std::string& m = last_message();
  EXPECT_EQ(m.rfind("ERROR Node ", 0), 0u) << m;
  EXPECT_NE(m.find("99"), std::string::npos) << m;
  // The expected ending is 16 characters long; the text between it and the start is only searched
  // for the number.
  EXPECT_EQ(m.substr(m.size() - 16), " does not Exist.");
  EXPECT_EQ(s.model.elem_count, 2);
}

TEST_F(FacesTest, WedgeCollapsedEdgesBecomeBars) {
  two_hexa();
  // Lowering the count hides the second cube without erasing its row; the first bar then goes into
  // row 2.
  s.model.elem_count = 1;
  // Nodes 3 and 7 are repeated, so the twelve edges include 3-3, 7-7 and the upright 3-7 twice.
  // Only that duplicate is dropped, which gives 11 bars.
  s.model.elem_node[1] = {0, 1, 2, 3, 3, 5, 6, 7, 7, 0, 0};
  commands::elem_copy_hexa_barb(s, 0, 8);
  ASSERT_FALSE(s.script.err_flag) << last_message();
  auto b = bars(2);
  EXPECT_EQ(b.size(), 11u);
  EXPECT_EQ(std::count(b.begin(), b.end(), std::make_pair(3, 3)), 1);
  EXPECT_EQ(std::count(b.begin(), b.end(), std::make_pair(7, 7)), 1);
}

TEST_F(FacesTest, EdgesThatDoNotFitAreRefused) {
  alloc(25, -160);  // 24 edges need rows 3..26 of 25
  two_hexa();
  commands::elem_copy_hexa_barb(s, 0, 8);
  EXPECT_TRUE(s.script.err_flag);
  EXPECT_EQ(last_message().rfind("Error Too many edges", 0), 0u) << last_message();
  EXPECT_EQ(s.model.elem_count, 2);

  alloc(40, -24);  // face rows 1..24, sort rows 0..23
  // The new allocation starts from empty counts, so the 2 expected below are the cubes added here.
  two_hexa();
  commands::elem_copy_hexa_barb(s, 0, 8);
  EXPECT_TRUE(s.script.err_flag);
  EXPECT_EQ(s.model.elem_count, 2);
}

// The face-number label of the main window, tested with the rest of the suite.
TEST_F(FacesTest, FaceLabelChoosesConvention) {
  s.win.face_label = "CALCULIX 面番号";
  app::face_no_set(s);
  EXPECT_FALSE(s.model.face_conv);
  // The panel index and the count of shown elements are set to see which survives a change of
  // label: the count goes back to 0, the index stays.
  s.win.men_panel_index = 3;
  s.sel.sel_rec.shown_elems = 5;

  s.win.face_label = "Mentat 面番号";
  app::face_no_set(s);
  EXPECT_TRUE(s.model.face_conv);
  EXPECT_EQ(s.sel.sel_rec.shown_elems, 0);
  // Captions count from slot 1 and leave slot 0 empty, while the panel items start at 0. Under
  // this convention the faces run from 0 to 5.
  EXPECT_EQ(s.win.face_button_caption, (std::array<std::string, 7>{"", "0", "1", "2", "3", "4", "5"}));
  EXPECT_EQ(s.win.men_panel_items[5], "5");
  EXPECT_EQ(s.win.men_panel_font, RColor(0, 0, 100));
  EXPECT_EQ(s.win.men_panel_index, 3);

  s.win.face_label = "NISA 面番号";
  app::face_no_set(s);
  // Going back from the zero-based convention has to restore captions, items, font and face
  // selection, not just the flag.
  EXPECT_FALSE(s.model.face_conv);
  EXPECT_EQ(s.win.face_button_caption[1], "1");
  EXPECT_EQ(s.win.men_panel_items[0], "1");
  EXPECT_EQ(s.win.men_panel_font, 0);
  for (int k = 1; k <= 6; ++k) EXPECT_EQ(s.model.face_sel[k], k);
}

TEST_F(FacesTest, FaceLabelClickNotices) {
  s.win.face_label = "Fluent 面番号";
  s.win.face_p_shown = true;
  s.script.script_window_shown = true;
  s.info.shown = true;
  // The label, the panel and both windows must be set before the click; the two notices are then
  // compared in order.
  app::face_no_set2(s, true);
  EXPECT_EQ(ui.notices, (std::vector<std::string>{
                            "スクリプトにて、Fluent　指定時のみ有効。現在は正しく表示されません fluent_marc_false",
                            "1-Fluent_marc_false 2-Fluent_marc_True"}));
}

}  // namespace
}  // namespace kv::model
