// The parameter window: grids built from the line tables, the drawing and
// item commands, item tabs, undo and redo of applied values, the column drag
// and the stop button.
#include <gtest/gtest.h>

#include "common/params_state.h"
#include "editor/script_window_link.h"
#include "main_window/main_window_state.h"
#include "model/numbers.h"
#include "params/form17.h"
#include "params/grids.h"
#include "params/hints.h"
#include "params/tabs.h"
#include "params/values.h"
#include "shell/shell_state.h"
#include "support/script_run.h"

namespace kv::params {
namespace {

// Calls the parameter window's handlers directly on the session, without any widgets, and checks
// the state they leave. Most cases run a short script to fill the line tables, build the grids
// with h_set and then call a handler as a click or drag would. The fixture runs in Japanese, so
// the expected messages are Japanese too. Handlers share the session's window, row and undo state,
// so the order of calls inside a test matters.
struct ParamWindowTest : kv::test::ScriptRun {
  ParamWindowTest() : ScriptRun(false) {}
  ParamWindow& w = s.params.window;
  // Values a..e, lines as given, then the extra lines.
  int run_lines(const std::string& lines, const std::string& more = "") {
    // The values 1 to 5 let a grid text name its parameter: "3" in a cell can only come from c.
    return run("a==1\nb==2\nc==3\nd==4\ne==5\n" + lines + more + "end\n");
  }
  // Applies value v to cell 1 of line 1 through the main row.
  void apply(double v) {
    // The line is shown first because that fills the boxes with its present values; the new text
    // must come after it.
    Combo_set2(s, 1);
    s.params.row.edit_text[1] = model::number_text(v);
    Combo_to_jyousuu(s);
  }
};

TEST_F(ParamWindowTest, RepeatCountsShowTheirModeAndEmptySettings) {
  ASSERT_EQ(run_lines("パラメータ変更,L,a,b,c,d\n"), 0) << out.str();
  // The tenths of a count carry its mode: 3.1 shows as 3M, 5.2 as 5K and a whole 4 without a
  // letter.
  const double counts[] = {3.1, 5.2, 4, 0};
  for (int i = 1; i <= 4; ++i) {
    s.params.renzoku_set.at(1, i, 1, 1) = counts[i - 1];
    s.params.renzoku_set.at(1, i, 2, 1) = 0.5;
    s.params.renzoku_set.at(1, i, 3, 1) = i;
  }
  h_set(s);
  EXPECT_EQ(w.value_columns, 5);  // four cells still get five columns
  EXPECT_EQ(w.g3.at(0, 0), "3M");
  EXPECT_EQ(w.g3.at(1, 0), "5K");
  EXPECT_EQ(w.g3.at(2, 0), "4");
  EXPECT_EQ(w.g4.at(2, 0), "0.5");
  EXPECT_EQ(w.g5.at(2, 0), "3");
  // A zero count blanks all three settings, although 0.5 and 4 are stored for that cell.
  for (const TextGrid* g : {&w.g3, &w.g4, &w.g5}) EXPECT_EQ(g->at(3, 0), "");
  EXPECT_EQ(w.g3.col_width, 20);
  EXPECT_EQ(w.g2.at(1, 0), "2");
  EXPECT_EQ(w.gk.at(1, 0), "2");
  // The current cell's settings, the mode letter taken off.
  w.col = 0;
  grid_pick(s, 2);
  EXPECT_EQ(w.edit8z, "3");
  EXPECT_EQ(w.combo1, 1);
  EXPECT_TRUE(w.panel8_enabled);
}

TEST_F(ParamWindowTest, ReplacementConstantsBlankLabelsAndVersionLines) {
  ASSERT_EQ(run_lines("パラメータ変更,L,a,b\nパラメータ変更,★,c\nパラメータ変更,Version,d,e\n"), 0) << out.str();
  s.script.tikan_count = 1;
  s.script.tikan_name[1] = "b";
  s.script.tikan_value[1] = 7.5;
  h_set(s);
  // A parameter named in the replacement table shows that value behind two stars instead of its
  // own 2.
  EXPECT_EQ(w.g2.at(1, 0), "**7.5");
  EXPECT_EQ(w.g1.at(0, 1), "★");
  // The ★ line keeps its label, but the value 3 of c is not shown.
  EXPECT_EQ(w.g2.at(0, 1), "");
  const std::string soft = model::henkan_xxx_keta_e2(s.app.program_version, 7, 0).substr(0, 7);
  EXPECT_EQ(w.g2.at(0, 2), "*Soft");
  EXPECT_EQ(w.g2.at(1, 2), soft);
  EXPECT_EQ(w.g2.at(3, 2), "*Script");
  // Other tabs never show a version line.
  w.tab = 1;
  h_set(s);
  for (int c = 0; c < 5; ++c) EXPECT_EQ(w.g2.at(c, 2), "") << c;
  // The ordinary line still shows its value on tab 1, so the blanks above belong to the version
  // line alone.
  EXPECT_EQ(w.g2.at(0, 0), "1");
}

TEST_F(ParamWindowTest, GridHeightsAndLabelWidth) {
  h_set(s);
  // Without lines the grids keep a height of 40; one line already needs 45.
  EXPECT_EQ(w.g1.box.height, 40);
  EXPECT_EQ(w.g2.box.height, 40);
  ASSERT_EQ(run_lines("パラメータ変更,L,a\n"), 0) << out.str();
  h_set(s);
  EXPECT_EQ(w.g1.box.height, 45);
  s.win.form.size_boxes.edit40 = "700";
  size_set(s);
  // The stored 700 is limited to 500, and the value grid then starts 2 to the right of the label
  // grid.
  EXPECT_EQ(w.g1.box.width, 500);
  EXPECT_EQ(w.g2.box.left, w.g1.box.right() + 2);
  // Five columns of 40, each with one more for its grid line, plus 4 make 209.
  EXPECT_EQ(w.g2.box.width, (40 + 1) * 5 + 4);
}

TEST_F(ParamWindowTest, DrawingCommandWidthForm) {
  ASSERT_EQ(run_lines("パラメータ変更,L,a\n", "Draw_parameter,width,180\n"), 0) << out.str();
  // The width is stored at 1.25 times the number given: 180 becomes 225.
  EXPECT_TRUE(said("Setting width of Parameter Hints PaneL to 225."));
  EXPECT_EQ(s.params.hint_width, 225);
  ASSERT_EQ(run_lines("パラメータ変更,L,a\n", "Draw_parameter,width,999\nDraw_parameter,width,9x9\n"), 0) << out.str();
  // 999 ends at the upper limit of 500, and the malformed 9x9 after it does not change that.
  EXPECT_EQ(s.params.hint_width, 500);
}

TEST_F(ParamWindowTest, DrawingCommandKindCodes) {
  struct Case {
    const char* kind;
    double code;
  } cases[] = {{"xy", 12}, {"node", 88}, {"yx", 21}, {"typ", 6}, {"mat", 5}, {"xz", 13}, {"", 4}};
  for (const Case& c : cases) {
    ASSERT_EQ(run_lines("パラメータ変更,L,a\n", std::string("パラメータ図示,a,\"幅\",") + c.kind + ",0,10\n"), 0) << out.str();
    EXPECT_EQ(s.script.para_cell_opt[1][1][1], c.code) << c.kind;
    EXPECT_EQ(s.script.para_hint[1][1], "幅") << c.kind;
  }
  // The empty kind takes 1 to 1000 whatever the items say.
  EXPECT_EQ(s.script.para_cell_opt[1][1][2], 1);
  EXPECT_EQ(s.script.para_cell_opt[1][1][3], 1000);
  ASSERT_EQ(run_lines("w==3\nパラメータ変更,L,w\n", "パラメータ図示,w,\"幅\",xy,0,10\n"), 0) << out.str();
  EXPECT_TRUE(said("w　図示設定しました 12 0～10 k=12"));
  ASSERT_EQ(run_lines("パラメータ変更,L,a\n", "パラメータ図示,a,幅,x,5\n"), 0) << out.str();
  // A single limit serves as both ends of the range.
  EXPECT_TRUE(said("a　図示設定しました 1 5～5 k=1"));
  EXPECT_EQ(s.script.para_cell_opt[1][1][4], -123456789);
}

TEST_F(ParamWindowTest, DrawingCommandErrorsStopTheRun) {
  for (const char* kind : {"abc", "xxxxxxxxxx"}) {  // no digit; more than nine digits
    EXPECT_NE(run_lines("パラメータ変更,L,a\n", std::string("パラメータ図示,a,幅,") + kind + "\n"), 0);
    EXPECT_TRUE(said("エラー　入力3番目に問題があります")) << kind;
    // A refused kind leaves the cell's code at 0.
    EXPECT_EQ(s.script.para_cell_opt[1][1][1], 0) << kind;
  }
  EXPECT_NE(run_lines("パラメータ変更,L,a\n", "パラメータ図示,a,\"幅,x\n"), 0);
  EXPECT_TRUE(said("エラー　ダブルクオテーションが不適切です"));
  // b has a value but stands on no parameter line, so there is no cell to attach the hint to.
  EXPECT_NE(run_lines("パラメータ変更,L,a\n", "パラメータ図示,b,幅,x\n"), 0);
  EXPECT_TRUE(said("エラー　パラメータ変更設定が、実施されていません　パラメータ設定実施済"));
}

TEST_F(ParamWindowTest, RepeatedSettingOfACellIsStarred) {
  ASSERT_EQ(run_lines("パラメータ変更,L,a\n", "パラメータ図示,a,幅,x\nパラメータ図示,a,幅,x\n"), 0) << out.str();
  EXPECT_EQ(s.script.para_hint[1][1], "幅 *");
  ASSERT_EQ(run_lines("パラメータ変更,L,a\n", "パラメータ図示,a,幅,x\nパラメータ図示,a,幅,x\nパラメータ図示,a,幅,x\n"), 0);
  // Three settings give two stars, so the star of the run before is not carried over.
  EXPECT_EQ(s.script.para_hint[1][1], "幅 **");
}

TEST_F(ParamWindowTest, HintSplitAndCellClick) {
  // Part 1 is the text before the separator and also becomes the panel's caption; part 2 is what
  // follows it.
  EXPECT_EQ(henkan_set_ne(s, 1, "text---set1"), "text");
  EXPECT_EQ(s.params.panel.caption, "text");
  EXPECT_EQ(henkan_set_ne(s, 2, "text---set1"), "set1");
  EXPECT_EQ(henkan_set_ne(s, 1, "text---"), "text---");  // a separator at the very end is text
  EXPECT_EQ(s.params.panel.caption, "");
  ASSERT_EQ(run_lines("パラメータ変更,L,a,b\n", "パラメータ図示,a,幅,x\n"), 0) << out.str();
  s.script.macro_h = true;
  edit_click(s, 0, 0);
  EXPECT_TRUE(s.params.panel.shown);
  EXPECT_EQ(s.params.panel.para_edit, "a");
  EXPECT_EQ(s.params.panel.para_jyouhou, "幅");
  EXPECT_TRUE(s.params.panel.buttons_shown);
  // The click counts cells from 0 and the row's boxes count from 1, so cell 0 colours box 1.
  EXPECT_EQ(s.params.row.edit_colour[1], kPink);
  edit_click(s, 0, 7);  // no parameter in that cell
  EXPECT_FALSE(s.params.panel.shown);
}

TEST_F(ParamWindowTest, CellClickGivesTheNameToADrawingCommandInTheScriptWindow) {
  ASSERT_EQ(run_lines("パラメータ変更,L,a,b\n"), 0) << out.str();
  std::string picker, box1 = "old";
  editor::ScriptWindowLink& link = s.part<editor::ScriptWindowLink>();
  // Both callbacks hold the locals by reference, so each case below only has to change picker and
  // box1.
  link.picker_text = [&] { return picker; };
  link.set_first_argument = [&](const std::string& t) { box1 = t; };
  const struct {
    const char* picker;
    bool window_shown;
    int cell;
    const char* box1;
  } cases[] = {
      {"パラメータ図示", true, 1, "b"},   // a drawing command: the name goes in
      {"パラメータ変更", true, 0, "old"},  // any other command: untouched
      {"パラメータ図示", false, 0, "old"}, // the script window hidden
      {"パラメータ図示", true, 7, "old"},  // a cell without a parameter
  };
  for (const auto& c : cases) {
    // Put back for each case, so "old" afterwards means the name was not handed over.
    box1 = "old";
    picker = c.picker;
    s.script.script_window_shown = c.window_shown;
    edit_click(s, 0, c.cell);
    EXPECT_EQ(box1, c.box1) << c.picker << " " << c.window_shown << " " << c.cell;
  }
}

TEST_F(ParamWindowTest, ItemCommandNamesGroupsAndTabsFilterLines) {
  ASSERT_EQ(run_lines("パラメータ変更,A,a\nパラメータ変更3,B,b\n", "項目,\"Inlet\",Outlet\n"), 0) << out.str();
  EXPECT_TRUE(said("項目を設定しました　　 項目1=Inlet 項目2=Outlet 項目3= 項目4= 項目5= 項目6= 項目7="));
  // Tabs run up to the highest group in use, here 3 from パラメータ変更3; a group without a name gets a
  // numbered one.
  EXPECT_EQ(w.tabs, (std::vector<std::string>{"全て", "Inlet", "Outlet", "項目-3"}));
  // Group 2 has a name but no lines, so its tab blanks both rows.
  koumokuChange(s, 2);
  EXPECT_EQ(w.g2.at(0, 0), "");
  EXPECT_EQ(w.g2.at(0, 1), "");
  koumokuChange(s, 3);
  EXPECT_EQ(w.g2.at(0, 0), "");
  EXPECT_EQ(w.g2.at(0, 1), "2");
  // A lone quote empties a name; names stay for the next script.
  s.script.line_tok.fill("");
  s.script.line_tok[1] = "\"";
  set_koumoku(s, 0);
  ASSERT_EQ(run_lines("パラメータ変更,A,a\nパラメータ変更2,B,b\n"), 0) << out.str();
  EXPECT_EQ(w.tabs, (std::vector<std::string>{"全て", "項目-1", "Outlet"}));
  // With lines of group 1 only, the item tabs go away even though Outlet is still stored.
  ASSERT_EQ(run_lines("パラメータ変更,A,a\n"), 0);
  EXPECT_EQ(w.tabs, (std::vector<std::string>{"全て"}));
  EXPECT_TRUE(cjyousuu_on(0, 5));
  EXPECT_FALSE(cjyousuu_on(12, 12));
}

TEST_F(ParamWindowTest, UndoAndRedoWalkTheRecordedOldValues) {
  ASSERT_EQ(run_lines("パラメータ変更,L,a\n"), 0) << out.str();
  h_set(s);
  // Each application records the value it replaces, so the three records hold 1, 2 and 3.
  for (double v : {2.0, 3.0, 4.0}) apply(v);  // a0 = 1 -> 2 -> 3 -> 4
  auto value = [&] { return s.script.para_value[1][1]; };
  for (double expect : {3.0, 2.0, 1.0}) {
    EXPECT_TRUE(s.params.undo_shown);
    form17::cancel_mp(s, -1, 0);
    EXPECT_EQ(value(), expect);
  }
  EXPECT_FALSE(s.params.undo_shown);
  EXPECT_EQ(s.params.para_hist_no, 3);  // steps record nothing
  // Redo walks the same records forward and restores the old value in each, so it begins with 1
  // again and ends at 3, not at the last applied 4.
  for (double expect : {1.0, 2.0, 3.0}) {
    EXPECT_TRUE(s.params.redo_shown);
    form17::cancel_mp(s, 1, 0);
    EXPECT_EQ(value(), expect);
  }
  EXPECT_FALSE(s.params.redo_shown);
}

TEST_F(ParamWindowTest, UndoPastTheLastRecordAndStaleRecords) {
  ASSERT_EQ(run_lines("パラメータ変更,L,a\n"), 0) << out.str();
  // Application n replaces the value n, so record n holds n up to 198; from the 199th on all write
  // into record 199, which ends with 250.
  for (int v = 2; v <= 251; ++v) apply(v);  // 250 applications
  ASSERT_EQ(s.params.para_hist_no, 250);
  // The history number still counts to 250. Steps 1 to 52 pass the numbers 250 down to 199, and
  // all of them read record 199.
  for (int step = 1; step <= 52; ++step) {
    form17::cancel_mp(s, -1, 0);
    ASSERT_EQ(s.script.para_value[1][1], 250) << step;  // record 199, written by the newest application
  }
  form17::cancel_mp(s, -1, 0);
  EXPECT_EQ(s.script.para_value[1][1], 198);  // record 198
  // A record naming a line that holds no parameter now restores nothing.
  s.params.para_undo[198][3] = 9;
  const double before = s.script.para_value[1][1];
  form17::cancel_mp(s, 1, 0);
  EXPECT_EQ(s.script.para_value[1][1], before);
}

TEST_F(ParamWindowTest, BoxesFollowTheMainRowWhereBothShow) {
  ASSERT_EQ(run_lines("パラメータ変更,L,a,b,,d\n"), 0) << out.str();
  h_set(s);
  Combo_set2(s, 1);
  // The empty third item of the line leaves its box hidden, while d still follows in the fourth.
  EXPECT_EQ(w.edit_text[2], "2");
  EXPECT_FALSE(w.edit[3].visible);
  form17::EditChange(s, 3, "9");  // the main window's Edit3 is hidden
  EXPECT_EQ(s.params.row.edit_text[3], "");
  form17::EditChange(s, 2, "8");
  EXPECT_EQ(s.params.row.edit_text[2], "8");
  form17::stringgrid1Click(s, 5);  // below the last row: the last row
  EXPECT_EQ(w.row, 0);
  EXPECT_EQ(w.edit0_text, "L");
}

TEST_F(ParamWindowTest, MarkColumnClickShowsItsLine) {
  ASSERT_EQ(run_lines("パラメータ変更,L1,a,b\nパラメータ変更,L2,c\n"), 0) << out.str();
  h_set(s);
  w.col = 1;
  form17::StringGridcClick(s, 1);
  EXPECT_EQ(w.label_row, 1);
  EXPECT_EQ(w.row, 1);
  EXPECT_EQ(s.params.row.combo_index, 2);
  EXPECT_EQ(s.params.row.edit_text[1], "3");
  EXPECT_EQ(w.edit0_text, "L2");
  EXPECT_EQ(w.col, 1);  // the column stays
}

TEST_F(ParamWindowTest, ColumnDragIsLimitedAroundTheStoredWidth) {
  struct Case {
    int to;
    const char* stored;
  } cases[] = {{500, "390"}, {150, "270"}};
  for (const Case& c : cases) {
    // Set again for each case, because the release stores the new width and the limits are taken
    // from the stored one.
    s.win.form.size_boxes.edit40 = "350";
    w.g2.box.left = 300;
    w.g2.box.top = 3;
    w.g2.box.height = 100;
    form17::GPanelMouseDown(s, 300, 50);
    // A value of -10 or less means a drag is under way; the release takes it above that.
    ASSERT_LE(w.emove1, -10);
    form17::GPanelMouseMove(s, c.to, 50);
    form17::GPanelMouseUp(s, c.to, 50);
    EXPECT_EQ(s.win.form.size_boxes.edit40, c.stored) << c.to;
    EXPECT_GT(w.emove1, -10);
  }
  s.app.edition = Edition::RNVetch;
  form17::FormCreate(s);
  w.g2.box.left = 300;
  form17::GPanelMouseDown(s, 300, 50);
  // In this edition a press at the same place starts no drag.
  EXPECT_GT(w.emove1, -10);
}

TEST_F(ParamWindowTest, StopLeavesBusyToTheStoppedOperation) {
  w.button4.visible = true;
  s.script.busy = true;
  s.model.node_count = 50;
  form17::TeisiClick(s);
  // Up to the small model's 50 nodes nothing is stopped while the build button shows; 101 nodes
  // are enough to accept the stop.
  EXPECT_FALSE(s.app.stop_flag);
  s.model.node_count = 101;
  form17::TeisiClick(s);
  EXPECT_TRUE(s.app.stop_flag);
  EXPECT_TRUE(s.script.busy);
  s.model.node_count = 0;
}

// The stop is refused only on a small idle model: while a build or run
// goes on the main window's build button is hidden or a solver banner shows.
TEST_F(ParamWindowTest, StopOnASmallModelWhileSomethingRuns) {
  struct {
    int nodes;
    bool build_button, banner, stops;
  } cases[] = {{50, true, false, false}, {50, false, false, true}, {50, true, true, true}, {101, true, false, true}};
  for (const auto& c : cases) {
    // An accepted stop leaves the flag set, so it is cleared before each case.
    s.app.stop_flag = false;
    s.model.node_count = c.nodes;
    s.params.row.button4.visible = c.build_button;
    w.button4.visible = true;  // the window's own copy, refreshed only with its grids
    s.status.solver_banner_shown = c.banner;
    form17::TeisiClick(s);
    EXPECT_EQ(s.app.stop_flag, c.stops) << c.nodes << c.build_button << c.banner;
  }
  s.app.stop_flag = false;
  s.status.solver_banner_shown = false;
  s.params.row.button4.visible = true;
  s.model.node_count = 0;
}

TEST_F(ParamWindowTest, StyleAndRowLayoutSwitches) {
  EXPECT_FALSE(w.modern);
  form17::pStyleClick(s);
  EXPECT_TRUE(w.modern);
  // The chosen style is also written to the settings, not just to the window.
  EXPECT_TRUE(s.app.settings.param_modern);
  form17::pStyleClick(s);
  EXPECT_FALSE(w.modern);
  form17::kirikae(s);
  EXPECT_EQ(w.label3 + w.label4, "可変");
  form17::kirikae(s);
  EXPECT_EQ(w.label3 + w.label4, "固定");
}

}  // namespace
}  // namespace kv::params
