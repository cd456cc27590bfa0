// The can-body reference: the comparison of the two grid rows, the row fill
// from the model, the panel switch, the corner-radius fallback and the
// import with its refusals.
#include "heat/can_body.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "commands/node/node_rows.h"
#include "commands/selection/selection_state.h"
#include "common/heat_state.h"
#include "main_window/main_window_state.h"
#include "session/session.h"
#include "support/test_support.h"

namespace kv::heat {
namespace {

struct CanBody : ::testing::Test {
  platform::HeadlessUiHost ui;
  Session s{ui, "/tmp"};
  CanBodyPanel& p = s.heat.boiler.can_panel;
  model::ModelStore& m = s.model;

  CanBody() {
    EXPECT_TRUE(test::small_store(s, 100, 2000));
    s.app.edition = Edition::RNVetch;
  }
  void node(int n, double x, double y, double z = 0) {
    const int r = commands::append_node_row(m, n);
    m.node_xyz[static_cast<std::size_t>(r)][1] = x, m.node_xyz[static_cast<std::size_t>(r)][2] = y, m.node_xyz[static_cast<std::size_t>(r)][3] = z;
  }
  void quad(int prop, std::array<int, 4> n) {
    const int e = ++m.elem_count;
    for (std::size_t k = 0; k < 4; ++k) m.elem_node[static_cast<std::size_t>(e)][k + 1] = n[k];
    m.elem_attr[static_cast<std::size_t>(e)][1] = prop;
  }
  // A body plate (property 3) from y 0 to 50, a case plate (property 100)
  // reaching down to -20 with its left edge at x -30, a top flange reaching
  // 2 further right than the case, and an unused node.
  void can() {
    node(1, -10, 0), node(2, 10, 0), node(3, 10, 50), node(4, -10, 50);
    quad(3, {1, 2, 3, 4});
    node(5, -30, -20), node(6, 10, -20), node(7, 10, -2), node(8, -30, -2);
    quad(100, {5, 6, 7, 8});
    node(9, -30, 52), node(10, 12, 52);
    quad(4, {9, 10, 3, 4});
    node(900, 99, 99);
  }
  double buffer(int layer, int c) { return m.res_layer.at(1, c, layer); }
  void fins(double current, double imported) { m.res_layer.at(1, 5, 0) = current, m.res_layer.at(1, 5, 1) = imported; }
  void rows(std::array<const char*, 10> r1, std::array<const char*, 10> r2) {
    for (std::size_t c = 1; c <= 9; ++c) p.grid[c][1] = r1[c], p.grid[c][2] = r2[c];
  }
};

TEST_F(CanBody, FinCountsByTheComboChoice) {
  rows({"", "1", "2", "3", "4", "30", "5", "6", "7", "8"}, {"", "1", "2", "3", "4", "32", "5", "6", "7", "9"});
  fins(30, 32);
  p.combo = "分離";
  EXPECT_FALSE(buffa_check(s, true));
  ASSERT_EQ(ui.notices.size(), 1u);
  EXPECT_EQ(ui.notices[0], "フィン枚数が不適切です  (1,2)=(30,32");
  p.combo = "一体";
  EXPECT_TRUE(buffa_check(s, true));
  EXPECT_EQ(ui.notices.size(), 1u);
  EXPECT_EQ(p.grid_colour, rgb(255, 230, 230));
  EXPECT_EQ(p.ft_colour, rgb(255, 210, 210));
  // Nothing imported yet: false without comparing.
  fins(30, 0);
  EXPECT_FALSE(buffa_check(s, true));
  EXPECT_EQ(ui.notices.size(), 1u);
  EXPECT_EQ(p.grid_colour, rgb(230, 255, 255));
  EXPECT_EQ(s.heat.boiler.panels.fname_genzai.colour, rgb(230, 255, 255));
}

TEST_F(CanBody, MismatchesByColumn) {
  fins(30, 30);
  const struct {
    std::array<const char*, 10> r1, r2;
    std::string message;
    int col;
  } cases[] = {
      {{"", "1", "2", "3", "4", "30", "0.5", "6", "7", "8"}, {"", "1", "2", "3", "4", "30", "*", "6", "7", "8"},
       "（パラメータ入力２行目）熱交コーナーＲが不一致です", 6},
      {{"", "1", "2", "3", "4", "30", "5", "6", "7", "8"}, {"", "1", "2", "3", "4", "30", "5", "4", "7", "8"},
       "バーナケース分割数が不一致です6  4", 7},
      {{"", "1", "2", "3", "4.5", "30", "5", "6", "7", "8"}, {"", "1", "2", "3", "4", "30", "5", "6", "7", "8"},
       "熱交長さが不一致です", 4},
  };
  for (const auto& c : cases) {
    ui.notices.clear();
    rows(c.r1, c.r2);
    EXPECT_FALSE(buffa_check(s, true)) << c.col;
    ASSERT_EQ(ui.notices.size(), 1u) << c.col;
    EXPECT_EQ(ui.notices[0], c.message);
    EXPECT_EQ(p.sel_col, c.col);
    EXPECT_FALSE(buffa_check(s, false));  // reported only when asked
    EXPECT_EQ(ui.notices.size(), 1u);
  }
}

TEST_F(CanBody, RowFillFromTheModel) {
  can();
  s.heat.boiler.para_at(25, 1) = 120, s.heat.boiler.para_at(25, 2) = 30;
  s.sel.sel_rec.fin_node_start = 1000;
  elem_node_info(s, 1);
  const std::array<std::string, 10> expect{"現在", "-20", "0", "52", "120", "30", "*", "1", "*", "*"};
  for (std::size_t c = 0; c <= 9; ++c) EXPECT_EQ(p.grid[c][1], expect[c]) << c;
  EXPECT_EQ(p.grid[6][0], "角Ｒ");
  EXPECT_EQ((std::array<double, 6>{buffer(0, 0), buffer(0, 1), buffer(0, 2), buffer(0, 3), buffer(0, 5), buffer(0, 7)}),
            (std::array<double, 6>{0, 11, 3, 1000, 30, 1}));
  elem_node_info(s, -1);
  EXPECT_EQ(p.grid[1][1], "");
  EXPECT_EQ(p.grid[9][1], "*");  // cells 8 and 9 stay
}

TEST_F(CanBody, CornerRadiusFallback) {
  for (int n : {101, 201, 301, 401, 501}) node(n, 0, 10);
  EXPECT_EQ(define_uer(s), -1);
  node(905, 0, 50, 7.5);
  EXPECT_EQ(define_uer(s), -1);  // all five at one height
  m.node_xyz[static_cast<std::size_t>(commands::find_node_row(m, 301))][2] = 11;
  EXPECT_EQ(define_uer(s), 7.5);
}

TEST_F(CanBody, PanelShownForALowCase) {
  EXPECT_FALSE(case_check(s));
  EXPECT_FALSE(s.heat.boiler.panels.torikomi_shown);
  can();
  EXPECT_TRUE(case_check(s));
  EXPECT_TRUE(s.heat.boiler.panels.torikomi_shown);
  EXPECT_TRUE(p.torikomi_2_shown);
}

TEST_F(CanBody, ImportAndItsRefusals) {
  can();
  s.sel.sel_rec.fin_node_start = 1000;
  s.script.script_slot[1] = "C:\\w\\1kan.kva";
  s.heat.boiler.para_at(25, 2) = 30, s.heat.boiler.para_at(25, 3) = -0.2;
  // Flange bands of different width: nothing changes, the box is unchecked.
  CheckBox1Click(s, true);
  EXPECT_FALSE(s.win.keep_results);
  ASSERT_EQ(ui.notices.size(), 1u);
  EXPECT_EQ(ui.notices[0], "給排気フランジ幅を同一設定にして下さい。【　下から2・3番目　右から3番目です　】");
  EXPECT_EQ(m.node_count, 11);
  EXPECT_EQ(p.grid[1][2], "");
  // A design whose name does not begin with one is not checked.
  s.script.script_slot[1] = "C:\\w\\2kan.kva";
  CheckBox1Click(s, true);
  EXPECT_TRUE(s.win.keep_results);
  EXPECT_EQ(m.node_count, 10);  // the unused node is gone
  EXPECT_EQ(p.grid[1][2], "-20");
  EXPECT_EQ(buffer(1, 1), 10);
  ASSERT_EQ(s.heat.boiler.can_copy.node_num.size(), 11u);
  EXPECT_EQ(s.heat.boiler.can_copy.elem_attr[3][1], 4);
  EXPECT_EQ(s.win.fname_ft_text, "0.2");
  EXPECT_TRUE(p.torikomi_2_shown);
  // Unchecking clears the imported half of the buffer.
  CheckBox1Click(s, false);
  EXPECT_EQ(buffer(1, 1), 0);
  EXPECT_EQ(buffer(1, 5), 0);
  EXPECT_EQ(p.grid[1][2], "");
  // A water heater while the post-processing panel shows.
  quad(22, {1, 2, 3, 4});
  m.post_panel_shown = true;
  ui.notices.clear();
  s.win.keep_results = true;
  Buffa_torikomi(s);
  EXPECT_FALSE(s.win.keep_results);
  ASSERT_EQ(ui.notices.size(), 1u);
  EXPECT_EQ(ui.notices[0], "給湯熱交換器を取込むことは、できません");
}

// A pressed placement button keeps the reference: the check box imports
// nothing; unchecking raises both buttons. Data never run asks first.
TEST_F(CanBody, PlacementButtonsAndTheUnrunQuestion) {
  can();
  s.sel.sel_rec.fin_node_start = 1000;
  s.script.script_slot[1] = "C:\\w\\2kan.kva";
  s.heat.boiler.para_at(25, 2) = 30;
  ImportPanel& ip = s.part<ImportPanel>();
  hidaClick(s);
  EXPECT_TRUE(ip.hida);
  CheckBox1Click(s, true);
  EXPECT_EQ(p.grid[1][2], "");  // nothing imported
  EXPECT_EQ(m.node_count, 11);
  CheckBox1Click(s, false);
  EXPECT_FALSE(ip.hida || ip.migi);
  EXPECT_TRUE(ip.grey);
  migiClick(s);
  nakaClick(s);
  EXPECT_FALSE(ip.migi);

  s.heat.boiler.panels.rv_time.font = rgb(0, 128, 0);
  ui.default_answer = false;
  CheckBox1Click(s, true);
  EXPECT_FALSE(s.win.keep_results);
  ASSERT_EQ(ui.questions.size(), 1u);
  EXPECT_EQ(p.grid[1][2], "");
  ui.default_answer = true;
  CheckBox1Click(s, true);
  EXPECT_TRUE(s.win.keep_results);
  EXPECT_EQ(p.grid[1][2], "-20");

  // The arrangement: "分離" hides the pipe distance and decides the fin check.
  const struct {
    int index;
    const char* combo;
    bool distance;
  } cases[] = {{1, "分離", false}, {0, "一体", true}, {2, "", true}, {3, "", true}};
  for (const auto& c : cases) {
    ComboBox10Click(s, c.index);
    EXPECT_EQ(p.combo, c.combo) << c.index;
    EXPECT_EQ(ip.edit43_shown, c.distance) << c.index;
  }
}

}  // namespace
}  // namespace kv::heat
