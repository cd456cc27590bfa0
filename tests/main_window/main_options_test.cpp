/*
 * Runs the main window's option handlers with no real window. Each test gets a fresh Session on a
 * headless host, writes control places, switches and texts straight into it, calls a handler or
 * layout function, and reads the result back from the same session. Handlers share no other state
 * here, so steps within a test build on one another and their order matters. The later tests use
 * the layout arithmetic of the floating edit strip, where widths and gaps add up from left to
 * right.
 */
#include "main_window/main_options.h"

#include <gtest/gtest.h>

#include <optional>

#include "commands/node/node_state.h"
#include "commands/selection/selection_state.h"
#include "import/reader_state.h"
#include "model/colour_scale.h"
#include "model/waits.h"
#include "view_control/colour_settings.h"
#include "main_window/main_form.h"
#include "main_window/main_layout.h"
#include "main_window/main_window_state.h"
#include "platform/ui_host.h"
#include "results/contour_state.h"
#include "run/run_start.h"
#include "selection/bar_controls.h"
#include "selection/bar_state.h"
#include "selection/filter_bar.h"
#include "session/session.h"
#include "shell/shell_state.h"
#include "support/test_support.h"
#include "common/view_panel_state.h"

namespace kv::app {
namespace {

class MainOptionsTest : public ::testing::Test {
 protected:
  // Must stay ahead of s: members are built in this order and destroyed in reverse, so the host
  // handed to the session exists for the session's whole life.
  platform::HeadlessUiHost ui;
  Session s{ui, "/tmp"};
};

TEST_F(MainOptionsTest, ToggleSitsAboveTheBatchPanelWhenItShows) {
  place(s, Ctl::Macro_Panel).top = 560;
  place(s, Ctl::Batch_Panel) = {2, 360, 420, 190, true};
  place(s, Ctl::BitBtn_KHYOUJI).height = 22;
  macro_panel_hyouji(s);
  // The toggle's bottom edge keeps 12 clear of whichever panel is uppermost: top 326 over the
  // batch panel at 360, and 526 over the macro panel at 560 once the batch panel is hidden.
  EXPECT_EQ(place(s, Ctl::BitBtn_KHYOUJI).top, 360 - 22 - 12);
  place(s, Ctl::Batch_Panel).visible = false;
  macro_panel_hyouji(s);
  EXPECT_EQ(place(s, Ctl::BitBtn_KHYOUJI).top, 560 - 22 - 12);
  s.app.edition = Edition::RNVetch;
  macro_panel_hyouji(s);
  EXPECT_FALSE(place(s, Ctl::BitBtn_KHYOUJI).visible);
}

TEST_F(MainOptionsTest, MessageFieldNeverNarrowerThan300) {
  place(s, Ctl::BitBtn_KHYOUJI) = {2, 500, 22, 22, true};
  place(s, Ctl::Edit11).visible = true;
  // The field starts at 26, just right of the toggle (2 + 22 + 2), which leaves only 174 before
  // j_panel. The minimum of 300 wins, so the field runs on past that panel's left edge.
  place(s, Ctl::j_panel).left = 200;
  macro_panel_hyouji(s);
  EXPECT_EQ(place(s, Ctl::Edit11).left, 26);
  EXPECT_EQ(place(s, Ctl::Edit11).width, 300);
  EXPECT_EQ(place(s, Ctl::Edit11).top, place(s, Ctl::BitBtn_KHYOUJI).top);
  // Beside the input-file field the message field moves up over it.
  place(s, Ctl::Edit_input_file) = {26, 0, 100, 22, true};
  place(s, Ctl::Edit11).height = 22;
  place(s, Ctl::j_panel).left = 800;
  macro_panel_hyouji(s);
  // The lift of 27 is 5 more than the field's own height of 22, so the two fields do not overlap;
  // the input-file field takes the toggle's row and ends 5 short of j_panel, 769 wide.
  EXPECT_EQ(place(s, Ctl::Edit11).top, place(s, Ctl::BitBtn_KHYOUJI).top - 27);
  EXPECT_EQ(place(s, Ctl::Edit_input_file).top, place(s, Ctl::BitBtn_KHYOUJI).top);
  EXPECT_EQ(place(s, Ctl::Edit_input_file).width, 800 - 26 - 5);
}

TEST_F(MainOptionsTest, TheInputFileBoxTakesOnlyAFileOfItsExtension) {
  const std::string prompt = "クリックしてファイル名を指定します 拡張子=.INP";
  struct Case {
    std::optional<std::string> picked;
    bool taken;
  };
  // A matching file, one with another extension, and a cancelled dialog. The lower-case .inp
  // matches although the box text spells it .INP.
  const Case cases[] = {{"/d/model.inp", true}, {"/d/model.msh", false}, {std::nullopt, false}};
  for (const Case& c : cases) {
    // Set again on each pass because an accepted file overwrites both text and font; a refused one
    // has to leave exactly these values.
    s.script.input_file_text = prompt;
    s.script.input_file_font = 2;
    OpenRequest asked;
    // Captures the loop's locals by reference, so the callback is valid only during its own pass
    // and is replaced before the next click.
    s.win.form.open_dialog = [&](Session&, const OpenRequest& r) {
      asked = r;
      return c.picked;
    };
    EXPECT_EQ(Edit_input_fileClick(s), c.taken);
    EXPECT_EQ(asked.filter, "Input files (*.INP)|*.inp");
    EXPECT_EQ(asked.filter_index, 1);
    EXPECT_EQ(s.script.input_file_text, c.taken ? *c.picked + " 拡張子=.INP" : prompt);
    EXPECT_EQ(s.script.input_file_font, c.taken ? 0 : 2);
  }
}

TEST_F(MainOptionsTest, VtkPanelStaysWhileARunShowsTheStopButton) {
  s.readers.foam.panel_shown = true;
  // The visible stop button alone blocks the click: the same call succeeds below once this flag is
  // cleared.
  s.status.stop_button_shown = true;
  DEL_VTKClick(s);
  EXPECT_TRUE(s.readers.foam.panel_shown);
  s.status.stop_button_shown = false;
  DEL_VTKClick(s);
  EXPECT_FALSE(s.readers.foam.panel_shown);
  EXPECT_FALSE(place(s, Ctl::VTK_PANEL).visible);
  EXPECT_FALSE(place(s, Ctl::foam_mesh_panel).visible);
}

TEST_F(MainOptionsTest, RunButtonsTakeTheButtonSwatchOfTheirCopy) {
  button_up(s);
  EXPECT_EQ(s.win.form.run_button_colour, swatch_colour(s.view_panel.colours, 9));
  // task_no decides the swatch: 9 with the value a new session has, 8 with -2.
  s.app.task_no = -2;
  button_up(s);
  EXPECT_EQ(s.win.form.run_button_colour, swatch_colour(s.view_panel.colours, 8));
}

TEST_F(MainOptionsTest, FirstColumnItemGivesTwoColumns) {
  EXPECT_EQ(panel_set_num(s), 0);
  Pane_Click(s, 1);
  EXPECT_EQ(s.bar.columns, 2);
  EXPECT_EQ(panel_set_num(s), 2);
  // Both handlers take a menu item rather than a count, and the count is the item plus one: item 1
  // gives 2 columns, item 3 gives 4. Before any choice the count is 0.
  combo_sentaku_numClick(s, 3);
  EXPECT_EQ(panel_set_num(s), 4);
}

TEST_F(MainOptionsTest, CoordinateColumnsTakeTheLocalSystemsTint) {
  constexpr int kBlue = 0xFF0000;
  s.sel.filter_rows.row[2].kind_caption = "座標X";
  // Row 3 selects by node number, so the same set_ent_f call that tints column 2 has to leave it
  // alone.
  s.sel.filter_rows.row[3].kind_caption = "節点番号で選択";
  s.nodes.panel.panel2_colour = 0x123456;
  set_ent_f(s, 2);  // global display: nothing
  EXPECT_EQ(s.bar.look[2].label_font, 0);
  // Setting this colour is what switches the tint on. The column's label and panel take it, while
  // the bar's single background takes panel2_colour.
  s.nodes.panel.panel_colour = kBlue;
  set_ent_f(s, 2);
  set_ent_f(s, 3);
  EXPECT_EQ(s.bar.look[2].label_font, kBlue);
  EXPECT_EQ(s.bar.look[2].panel_color, kBlue);
  EXPECT_EQ(s.bar.back_color, 0x123456);
  EXPECT_EQ(s.bar.look[3].label_font, 0);
  // Back to global axes: the reset returns the column to its own look.
  s.nodes.panel.panel_colour = -1;
  set_ent_f_reset(s);
  EXPECT_EQ(s.bar.look[2].label_font, 0);
  EXPECT_EQ(s.bar.back_color, -1);
}

// The column display tints under cylindrical axes; a run's reset puts the
// column and the run buttons back.
TEST_F(MainOptionsTest, ColumnDisplayTintsAndRunResetRestores) {
  constexpr int kBlue = 0xFF0000;
  ASSERT_TRUE(test::small_store(s, 100, 100));
  s.sel.filter_rows.row[2].kind_caption = "座標X";
  s.nodes.panel.panel2_colour = 0x123456;
  // Here the cylindrical flag alone causes the tint; panel_colour is not set as it was in the
  // previous test.
  s.sel.filter_rows.cylindrical_display = true;
  // The button panels' swatch, unlike the colour of a marked column's panel.
  s.view_panel.colours.design_rgb[34] = 200;
  s.view_panel.colours.design_rgb[35] = 210;
  s.view_panel.colours.design_rgb[36] = 220;
  s.view_panel.combo4_index = 1;
  // Keeps the closing loop meaningful: if a marked column's colour equalled the button swatch, a
  // column left marked would go unnoticed.
  ASSERT_NE(model::RColor_P(1), model::RColor(200, 210, 220));
  selection::byouga_setten(s, 2);
  EXPECT_EQ(s.bar.look[2].label_font, kBlue);
  EXPECT_EQ(s.bar.back_color, 0x123456);
  s.sel.filter_rows.cylindrical_display = false;
  s.nodes.panel.panel_colour = -1;
  // An arbitrary colour, so that the last check passes only if the reset really writes the run
  // buttons' colour.
  s.win.form.run_button_colour = 123;
  script::Trace_Shokica(s, false);
  EXPECT_EQ(s.bar.look[2].label_font, 0);
  EXPECT_EQ(s.bar.back_color, -1);
  // No column is marked after the reset: the coordinate column's button
  // panel looks as every other column's.
  for (int k = 1; k <= 6; ++k) EXPECT_EQ(s.bar.look[static_cast<std::size_t>(k)].panel_color, model::RColor(200, 210, 220)) << k;
  EXPECT_EQ(s.win.form.run_button_colour, swatch_colour(s.view_panel.colours, 9));
}

TEST_F(MainOptionsTest, FloatingBoxGoesIntoItsColumnAndShowsTheRange) {
  s.bar.j_edit_target = 2;
  s.bar.strip.min_text = "1+1";
  s.bar.strip.max_text = "7.5";
  s.bar.strip.mid_text = "3";
  s.bar.strip.mid_shown = true;
  f4_edit_setClick(s);
  EXPECT_EQ(s.sel.filter_rows.row[2].min_text, "1+1");
  EXPECT_EQ(s.sel.filter_rows.row[2].mid_text, "3");
  EXPECT_FALSE(s.bar.strip.set_pressed);
  // The column keeps the text as typed, \"1+1\", but the status bar shows the evaluated 2. The
  // middle value follows the hyphen only because the middle box is shown.
  EXPECT_EQ(s.status.status_bar3_panel1, " 2 ～ 7.5 - 3");
}

TEST_F(MainOptionsTest, DigitsApplyOnlyWhenTypedAndInPreMode) {
  sw(s, Ctl::P_Prem).checked = true;
  EXPECT_FALSE(Label6Click(s));  // panel lowered: nothing to apply
  struct Case {
    const char *width, *decimals;
    // Relative to 8 and 2, which raise nothing, a change in either number raises the panel; \"1a\"
    // is no number and does not.
    bool raised;
  } cases[] = {{"10", "2", true}, {"8", "2", false}, {"1a", "2", false}, {"8", "3", true}};
  for (const Case& c : cases) {
    s.win.form.keta_raised = false;
    s.contour.edit2d = c.width;
    s.contour.edit3d = c.decimals;
    Edit2DClick(s);
    EXPECT_EQ(s.win.form.keta_raised, c.raised) << c.width << "," << c.decimals;
  }
  // The last case left the panel raised, so this refusal comes from the switch alone. It also
  // keeps the panel raised, which the successful call below relies on.
  sw(s, Ctl::P_Prem).checked = false;
  EXPECT_FALSE(Label6Click(s));
  sw(s, Ctl::P_Prem).checked = true;
  EXPECT_TRUE(Label6Click(s));
  EXPECT_FALSE(s.win.form.keta_raised);
  EXPECT_EQ(s.win.form.keta_colour, swatch_colour(s.view_panel.colours, 5));
  // Applying lowered the panel, so a second click finds nothing to apply.
  EXPECT_FALSE(Label6Click(s));
}

TEST_F(MainOptionsTest, StatusBarClicksHideAndShowTheProcessingBar) {
  EXPECT_TRUE(sw(s, Ctl::spanel_1).checked);
  StatusBar1Click(s);
  EXPECT_TRUE(sw(s, Ctl::spanel_3).checked);
  EXPECT_FALSE(sw(s, Ctl::spanel_1).checked);
  StatusBar1Click(s);
  EXPECT_TRUE(sw(s, Ctl::spanel_1).checked);
}

TEST_F(MainOptionsTest, FluidOutputWarnsOnlyWhenTheFaceTableIsTooSmall) {
  place(s, Ctl::Set_Whole_Style).visible = true;
  EXPECT_FALSE(j_onof_pClick(s, 0));
  EXPECT_TRUE(ui.notices.empty());
  // The return value goes with the notice: choosing 0 gives neither, choosing 1 gives both and
  // stores the setting.
  EXPECT_TRUE(j_onof_pClick(s, 1));
  ASSERT_EQ(ui.notices.size(), 1u);
  EXPECT_EQ(ui.notices[0], "Kestrovan を一度終了させ、再起動が必須です");
  EXPECT_EQ(s.app.settings.fluid_output, 1);
  place(s, Ctl::Set_Whole_Style).visible = false;
  EXPECT_FALSE(j_onof_pClick(s, 1));
}

}  // namespace
}  // namespace kv::app

namespace kv::app {
namespace {

// The floating edit box strip: width from Edit45 (raised to 200, lowered to
// the room left of the output panel less 160, 400 for a text that is no
// number), box widths by whether the middle box shows, placement by
// set_min_max_f4.
TEST_F(MainOptionsTest, EditStripPlacedByWidthBoxAndPlacement) {
  struct Case {
    std::string edit45;
    bool mid;
    int placement;
    std::string edit45_after;
    int max_w, mid_w, mid_left, max_left, set_left, box_w, side_left;
  };
  const Case cases[] = {
      {"499", false, 0, "499", 220, 100, 381, 261, 484, 527, 600 - 527 - 20 - 8},
      {"abc", true, 2, "400", 152, 96, 345, 193, 444, 487, 2},
      {"150", false, 1, "150", 100, 100, 141, 141, 244, 287, (600 - 2 - 287 - 20) / 2},
  };
  for (const Case& c : cases) {
    place(s, Ctl::out_panel) = {600, 62, 200, 26, true};
    place(s, Ctl::Batch_Panel).left = 2;
    place(s, Ctl::nryk_hyojyo).width = 20;
    place(s, Ctl::Panel55) = {0, 2, 36, 22, true};
    place(s, Ctl::f4_edit_set).width = 40;
    s.part<EditStripWidth>().edit45 = c.edit45;
    s.bar.strip.mid_shown = c.mid;
    // Placement 0 puts the strip 8 short of the output panel, 1 centres it, and 2 starts it at the
    // batch panel's left edge.
    set_min_max_f4Click(s, c.placement);
    SCOPED_TRACE(c.edit45);
    EXPECT_EQ(s.part<EditStripWidth>().edit45, c.edit45_after);
    EXPECT_EQ(place(s, Ctl::Edit_box).top, 62);
    EXPECT_EQ(place(s, Ctl::Edit_min_D).left, 41);
    EXPECT_EQ(place(s, Ctl::Edit_min_D).width, c.max_w);
    EXPECT_EQ(place(s, Ctl::edit_max_d).width, c.max_w);
    EXPECT_EQ(place(s, Ctl::Edit_mid_d).width, c.mid_w);
    EXPECT_EQ(place(s, Ctl::Edit_mid_d).visible, c.mid);
    EXPECT_EQ(place(s, Ctl::Edit_mid_d).left, c.mid_left);
    EXPECT_EQ(place(s, Ctl::edit_max_d).left, c.max_left);
    EXPECT_EQ(place(s, Ctl::f4_edit_set).left, c.set_left);
    EXPECT_EQ(place(s, Ctl::Edit_box).width, c.box_w);
    EXPECT_EQ(place(s, Ctl::nryk_hyojyo).left, c.side_left);
    EXPECT_EQ(place(s, Ctl::Edit_box).left, c.side_left + 20);
    EXPECT_EQ(place(s, Ctl::HELP_edit_max_d).width, c.max_w);
  }
  // Hidden: the strip keeps its place.
  set_min_max_f4Click(s, 3);
  EXPECT_EQ(place(s, Ctl::nryk_hyojyo).left, (600 - 2 - 287 - 20) / 2);
}

// A double click on a column's box opens the strip placed beside the output
// panel.
TEST_F(MainOptionsTest, OpeningTheStripPlacesIt) {
  place(s, Ctl::out_panel) = {600, 62, 200, 26, true};
  // Starts at zero so that a width above 300 can come only from the placement; the frame holds the
  // set button as well as the 300 of edit boxes.
  place(s, Ctl::Edit_box).width = 0;
  s.part<EditStripWidth>().edit45 = "300";
  selection::edit_box_set(s, -2);
  EXPECT_TRUE(s.bar.strip.shown);
  EXPECT_EQ(place(s, Ctl::Edit_box).top, 62);
  EXPECT_GT(place(s, Ctl::Edit_box).width, 300);
}

}  // namespace
}  // namespace kv::app
