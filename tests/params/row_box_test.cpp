// The parameter row's layout and the parameter box: rows, size, colours, the
// click on a line and the drag by the edge.
#include "params/box.h"

#include <gtest/gtest.h>

#include "commands/selection/selection_state.h"
#include "common/heat_state.h"
#include "common/params_state.h"
#include "main_window/main_window_state.h"
#include "params/para_picture.h"
#include "params/row_layout.h"
#include "params/values.h"
#include "script/output_plan.h"
#include "support/script_run.h"

namespace kv::params {
namespace {

TEST(ParamRowLayout, BoxWidthFollowsTheCombo) {
  platform::HeadlessUiHost ui;
  Session s{ui, "/tmp"};
  ParamRow& r = s.params.row;
  struct {
    int combo, box;
  } cases[] = {{290, 38}, {170, 32}, {180, 32}, {190, 33}, {200, 34}};  // 0.5 and 1.5 round to even
  for (const auto& c : cases) {
    r.progress.width = r.panel26.right() + 1 + c.combo - r.progress.left;
    edit_button_location(s);
    EXPECT_EQ(r.combo.width, c.combo);
    EXPECT_EQ(r.edit[1].width, c.box) << c.combo;
    EXPECT_EQ(r.edit[1].left, r.combo.right());
    EXPECT_EQ(r.edit[10].left, r.edit[9].right());
  }
}

TEST(ParamRowLayout, NarrowWindowHidesPanel26AndButton8FollowsTheLastBox) {
  platform::HeadlessUiHost ui;
  Session s{ui, "/tmp"};
  ParamRow& r = s.params.row;
  s.win.main_width = 799;
  edit_button_location(s);
  EXPECT_FALSE(r.panel26.visible);
  EXPECT_EQ(r.combo.left, r.panel26.left + 1);
  s.win.main_width = 800;
  edit_button_location(s);
  EXPECT_TRUE(r.panel26.visible);
  EXPECT_EQ(r.combo.left, r.panel26.right() + 1);

  struct {
    int last, gap;
  } cases[] = {{1, 30}, {2, 28}, {3, 24}, {4, 18}, {5, 12}, {6, 8}, {10, 8}};
  for (const auto& c : cases) {
    for (int k = 1; k <= 10; ++k) r.edit[static_cast<std::size_t>(k)].visible = k <= c.last;
    edit_button_location(s);
    EXPECT_EQ(r.button8.left, r.edit[static_cast<std::size_t>(c.last)].right() + c.gap) << c.last;
  }
  EXPECT_EQ(r.button4.left, r.button8.right());
  EXPECT_EQ(r.button1.left, r.button4.right());
}

struct ParamBox : kv::test::ScriptRun {
  ParamBox() : ScriptRun(false) {}
  void SetUp() override {
    ASSERT_EQ(run("nx==2\nlx==2.5\nt==0.3\nパラメータ変更,Size,nx,lx\nパラメータ変更,Th,t\n節点,1,lx,0,0\nend\n"), 0)
        << out.str();
    Combo_set2(s, 1);
  }
};

// The caption panel Panel26: without results shown it brings the parameter
// window up alone, then turns between its two shown modes; with nothing to
// show it does nothing; with results and their picture up it yields to it.
TEST_F(ParamBox, Panel26ClickTurnsTheParameterWindowsModes) {
  ParamsState& ps = s.params;
  ps.mode = ParaMode::Hidden;
  ps.param_window_shown = false;
  for (const ParaMode want : {ParaMode::WindowOnly, ParaMode::WindowAndBox, ParaMode::WindowOnly}) {
    EXPECT_FALSE(Panel26Click(s));
    EXPECT_EQ(ps.mode, want);
    EXPECT_TRUE(ps.param_window_shown);
  }
  s.model.post_panel_shown = true;
  EXPECT_FALSE(Panel26Click(s)) << "no picture shown";
  EXPECT_TRUE(ps.param_window_shown);
  s.part<ParaPicture>().shown = true;
  EXPECT_TRUE(Panel26Click(s));
  EXPECT_FALSE(ps.param_window_shown);
  EXPECT_EQ(ps.mode, ParaMode::WindowOnly);
  // Results carried with the nodes (the filter bar's red scale caption):
  // the click turns the window's modes as without a result.
  s.sel.result_carry = true;
  EXPECT_FALSE(Panel26Click(s));
  EXPECT_TRUE(ps.param_window_shown);
  s.sel.result_carry = false;
  ps.param_window_shown = false;
  // Without a parameter line there is nothing to show.
  s.model.post_panel_shown = false;
  s.script.para_combo.clear();
  EXPECT_FALSE(Panel26Click(s));
  EXPECT_FALSE(ps.param_window_shown);
}

TEST_F(ParamBox, RowsSizeAndColours) {
  const BoxPlan p = Para_out_x(s, 9);
  ASSERT_TRUE(p.draw);
  ASSERT_EQ(p.rows.size(), 2u);
  EXPECT_EQ(p.rows[0].text, "Size =【 2, 2.5 】");
  EXPECT_EQ(p.rows[0].colour, BoxColour::Red);
  EXPECT_EQ(p.rows[1].text, "Th =【 0.3 】");
  EXPECT_EQ(p.rows[1].colour, BoxColour::Black);
  EXPECT_EQ(s.params.para_box.width, 127);
  EXPECT_EQ(s.params.para_box.height, 36);
  EXPECT_EQ(p.rows[1].y - p.rows[0].y, 13);

  // A replacement constant: blue, formatted, marked; red still wins.
  s.script.tikan_count = 1;
  s.script.tikan_name[1] = "t";
  s.script.tikan_value[1] = 0.25;
  s.app.eng_mode = true;
  const BoxPlan q = Para_out_x(s, 9);
  EXPECT_EQ(q.rows[1].colour, BoxColour::Blue);
  EXPECT_EQ(q.rows[1].text.substr(0, 6), "Th =  ");
  EXPECT_EQ(q.rows[1].text.substr(q.rows[1].text.size() - 3), " **");
  EXPECT_TRUE(s.params.ketad_panel_shown);
  s.params.row.combo_index = 2;
  EXPECT_EQ(Para_out_x(s, 9).rows[1].colour, BoxColour::Red);
}

TEST_F(ParamBox, FrictionHeadingsAndTheDesignDataRows) {
  auto& extra = s.output.slot_out_extra;
  extra[1][0] = "P";
  extra[3][0] = "text";
  s.script.para_combo[2] = "masatsu12";
  EXPECT_EQ(Para_out_x(s, 9).rows[1].text, "** P text =【 0.3 】");
  s.script.para_combo[2] = "friction1";
  EXPECT_EQ(Para_out_x(s, 9).rows[1].text, "**P =【 0.3 】");

  // While a save of the model-generator edition builds: the design rows in blue.
  heat::BoilerPanels& b = s.heat.boiler.panels;
  b.panel8.text = "1", b.panel9.text = "2", b.panel10.text = "3", b.rv_time.text = "回数=9";
  b.panel14.text = "500-40", b.panel15.text = "60", b.panel16.text = "4.5", b.fint_st.text = "0.5";
  s.heat.boiler.data_file = "/d/boiler_7.qui";
  s.output.save_flag[0] = true;
  s.heat.boiler_loaded = true;
  EXPECT_EQ(Para_out_x(s, 9).rows.size(), 2u);  // the main edition shows none
  EXPECT_EQ(s.params.para_box.height, 2 * 13 + 10 + 100);
  s.app.edition = Edition::RNVetch;
  const BoxPlan p = Para_out_x(s, 9);
  ASSERT_EQ(p.rows.size(), 7u);
  EXPECT_EQ(p.rows[2].text, "Q 流量 水温 バイパス=【1 , 2 , 3】         回数=9");
  EXPECT_EQ(p.rows[3].text.substr(0, 2), "F ");
  EXPECT_EQ(p.rows[4].text, "熱交長-フィン幅 Fピッチ  F厚-設-元 F枚=【500-40 , 4.5 , 0.5 , 60】");
  EXPECT_EQ(p.rows[6].text, "熱流体解析データ= boiler_7");
  EXPECT_EQ(p.rows[2].y - p.rows[1].y, 26);
  EXPECT_EQ(p.rows[3].y - p.rows[2].y, 13);
  for (std::size_t k = 2; k < 7; ++k) EXPECT_EQ(p.rows[k].colour, BoxColour::Blue) << k;
  EXPECT_GT(s.params.para_box.width, 127);
  EXPECT_EQ(Para_out_x(s, 9, true).rows[4].text, "熱交長-フィン幅 Fピッチ  F厚-設-元 F枚=【500-40 , 60 , 0.5 , 4.5】");
}

TEST_F(ParamBox, PitchTitlesAndTheGate) {
  struct {
    int fs, pitch;
  } pitches[] = {{9, 13}, {12, 16}, {14, 18}, {8, 14}, {15, 14}};
  for (const auto& c : pitches) EXPECT_EQ(define_PY_pitch(c.fs), c.pitch);

  // The window-only mode draws no box, except during a save's rebuild.
  s.params.mode = ParaMode::WindowOnly;
  EXPECT_FALSE(Para_out(s));
  s.output.save_flag[0] = true;
  EXPECT_TRUE(Para_out(s));
  s.output.save_flag[0] = false;
  s.params.mode = ParaMode::Hidden;
  s.script.busy = true;
  EXPECT_FALSE(Para_out(s));
  s.script.busy = false;
  EXPECT_TRUE(Para_out(s));

  // A title shorter than two bytes leaves its row empty.
  s.script.para_combo[2] = "T";
  EXPECT_EQ(Para_out_x(s, 9).rows[1].text, "");
}

TEST_F(ParamBox, ClickOpensALine) {
  Para_out_x(s, 9);
  const auto b = s.params.para_box;  // 5, 40, 127 x 36
  // Line 2's band: top + 2 x 13 +- 4.
  EXPECT_TRUE(Para_click(s, b.left + 20, b.top + 26, 9));
  EXPECT_EQ(s.params.row.combo_index, 2);
  EXPECT_EQ(s.params.row.edit_text[1], "0.3");
  EXPECT_FALSE(Para_click(s, b.left + 20, b.top + 20, 9));  // between the bands
}

}  // namespace
}  // namespace kv::params
