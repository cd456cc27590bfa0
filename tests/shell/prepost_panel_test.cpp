/*
 * Checks the PrePost panel itself: which buttons are usable, what a click does, and how the panel
 * is captioned, laid out, coloured and docked. A button's number is taken from the routine's file
 * name, and a refresh compares the folder of the slot 1 script with the 15 buttons. A click then
 * runs the routine on the model already in the session. In the layout tests post_set places the
 * grid for a type, and Bsize_set afterwards widens the columns for the lists and text boxes that
 * are shown. Docking works on plain numbers and needs no session.
 */
#include "shell/prepost_panel.h"

#include <gtest/gtest.h>

#include "commands/selection/selection_state.h"
#include "common/editor_state.h"
#include <limits>
#include "common/prepost_state.h"
#include "main_window/main_form.h"
#include "main_window/main_window_state.h"
#include "model/index.h"
#include "model/waits.h"
#include "platform/ui_host.h"
#include "script/script_state.h"
#include "session/session.h"
#include "shell/shell_state.h"
#include "script/solver_pick.h"
#include "support/script_run.h"
#include "support/test_support.h"
#include "common/view_panel_state.h"

namespace kv::app {
namespace {

TEST(PrepostDefineK, NumberFromTheNameBeforeItsLastFourBytes) {
  // The last four bytes are cut without looking at them, so .txt works as well as .kva. With .kvaa
  // a dot stays behind the 7 and the result is 0. Text before PrePost does no harm, letter case
  // does not matter, and a number above 15 gives 0.
  const struct {
    const char* name;
    int k;
  } cases[] = {
      {"C:\\w\\PrePost_7.kva", 7}, {"C:\\w\\PREPOST_12.KVA", 12}, {"PrePost_7.txt", 7}, {"PrePost_7.kvaa", 0},
      {"PrePost_16.kva", 0},       {"xPrePost_3.kva", 3},         {"a.kva", 0},         {"PrePost_7.kva", 7},
      {"repost_7.kva", 0},         {"PrePost_10.kva", 10},        {"PrePost_1.kva", 1}, {"", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(define_k(c.name), c.k) << c.name;
}

struct PrepostRun : test::ScriptRun {
  PrepostRun() : ScriptRun(false) {}
  std::string main;  // the slot-1 script
  // Like the loader's fixture this sets slot 1, but it reads no button lines: these tests refresh
  // the panel or click directly.
  void folder(std::initializer_list<int> routines, const std::string& routine_text = "end\n") {
    main = test::drive_file(drive.path(), "w/m.kva", test::two_hexa_script() + "end\n");
    for (int k : routines) test::drive_file(drive.path(), "w/PrePost_" + std::to_string(k) + ".kva", routine_text);
    s.script.script_slot[1] = main;
  }
  const PrepostButton& b(int k) const { return s.prepost.button[z(k)]; }
};

TEST_F(PrepostRun, RefreshMakesOnlyTheButtonsWithRoutinesUsable) {
  folder({4});
  panel_init_temp(s);
  for (int k = 1; k <= 15; ++k) {
    EXPECT_EQ(b(k).look, k == 4 ? PrepostLook::Usable : PrepostLook::Unusable) << k;
    EXPECT_EQ(b(k).font, k == 4 ? 0 : kPrepostGrey) << k;
  }
  // The refresh puts PrePost_1 into slot 6 although the folder held only number 4. drive_file
  // writes that file now, to obtain its name, so it exists from here on.
  EXPECT_EQ(s.script.script_slot[6], test::drive_file(drive.path(), "w/PrePost_1.kva", "end\n"));
  // list_file counts from 0, so entry 5 is the line shown for slot 6.
  EXPECT_EQ(s.editor.list_file[5], "PrePost_1");
  // Names are found whatever their case; a filled slot-6 line stays.
  test::drive_file(drive.path(), "w/prepost_13.KVA", "end\n");
  s.editor.list_file[5] = "other";
  s.script.script_slot[6] = "x";
  EXPECT_TRUE(panel_init_temp_buf(s, main));
  EXPECT_EQ(b(13).look, PrepostLook::Usable);
  EXPECT_EQ(s.script.script_slot[6], "x");
  // No refresh from a missing main script or a path of 3 bytes.
  s.script.script_slot[1] = "C:\\w\\none.kva";
  panel_set(s, 13);
  // Current serves as the marker: a refresh sets the looks anew, as it made button 13 Usable
  // above, so a look that stays Current shows that none took place.
  EXPECT_EQ(b(13).look, PrepostLook::Current);
  EXPECT_FALSE(panel_init_temp_buf(s, "C:\\"));
  EXPECT_EQ(b(13).look, PrepostLook::Current);
}

TEST_F(PrepostRun, ExcludedButtonsAndBusyStatesRefuseTheClick) {
  folder({3, 4});
  ASSERT_EQ(run("スクリプトバージョン,1.000,omit-3\n" + test::two_hexa_script() + "end\n"), 0) << out.str();
  ASSERT_EQ(s.script.misiyou[0], 1);
  ASSERT_EQ(s.script.misiyou[1], 3);
  s.script.script_slot[1] = main;
  panel_init_temp(s);
  EXPECT_EQ(b(3).look, PrepostLook::Unusable);
  EXPECT_EQ(b(4).look, PrepostLook::Usable);
  const int nodes = s.model.node_count;
  auto click_changes_nothing = [&](int j) {
    // Both flags and the slot get values that an accepted click would replace. If all of them
    // survive, the click was refused before it changed anything.
    s.app.stop_flag = true;
    s.script.err_flag = true;
    s.script.script_slot[6] = "keep";
    PrePost_jikkou(s, j);
    EXPECT_TRUE(s.app.stop_flag);
    EXPECT_TRUE(s.script.err_flag);
    EXPECT_EQ(s.script.script_slot[6], "keep");
    EXPECT_EQ(s.model.node_count, nodes);
  };
  click_changes_nothing(3);
  s.status.stop_button_shown = true;
  click_changes_nothing(4);
  // The stop button is hidden again so that the open solver choice alone has to refuse the next
  // click.
  s.status.stop_button_shown = false;
  s.solver_pick.run_open = true;
  click_changes_nothing(4);
}

TEST_F(PrepostRun, AClickRunsTheRoutineOnTheCurrentModel) {
  folder({4}, "節点選択,ｎ,n,1,3\nend\n");
  // The main script must run first: the routine only selects nodes, and the count of 12 must be
  // the same after the click.
  ASSERT_EQ(run(test::read_all(drive / "w/m.kva")), 0) << out.str();
  s.script.script_slot[1] = main;
  const int nodes = s.model.node_count;
  ASSERT_EQ(nodes, 12);
  // The two buttons start out different, so the later check can tell that Button1 received
  // Button8's state and did not just keep its own.
  place(s, Ctl::Button8).visible = false;
  place(s, Ctl::Button1).visible = true;
  s.app.shell.captions.prepost = "Panel";
  PrePost_jikkou(s, 4);
  EXPECT_EQ(s.model.node_count, nodes);
  EXPECT_TRUE(s.prepost.combo1_enabled);
  EXPECT_FALSE(s.script.err_flag);
  EXPECT_EQ(b(4).look, PrepostLook::Current);
  EXPECT_TRUE(b(4).lowered);
  EXPECT_EQ(s.prepost.label1_caption, "PrePost_4");
  EXPECT_TRUE(s.prepost.enabled);
  EXPECT_FALSE(place(s, Ctl::Button1).visible);  // as Button8 was before the run
  EXPECT_EQ(s.status.status_bar3_panel1, "  PrePost_4");
  EXPECT_EQ(s.prepost.caption, "Panel  PrePost_4");
  EXPECT_EQ(s.sel.filter_rows.junbanx[1], 10);
  EXPECT_TRUE(s.prepost.label10_shown);
}

// An error of the routine outlives the click; a clean routine clears an
// error left from before.
TEST_F(PrepostRun, TheRoutinesErrorStaysSet) {
  struct {
    const char* routine;
    bool error;
  } cases[] = {{"節点,99999999,0,0,0\nend\n", true}, {"節点選択,ｎ,n,1,3\nend\n", false}};
  for (const auto& c : cases) {
    folder({5}, c.routine);
    ASSERT_EQ(run(test::read_all(drive / "w/m.kva")), 0) << out.str();
    s.script.script_slot[1] = main;
    // The flag is set before each click, so the clean routine passes only if the click clears it,
    // and the failing one only if its own error is kept afterwards.
    s.script.err_flag = true;
    PrePost_jikkou(s, 5);
    EXPECT_EQ(s.script.err_flag, c.error) << c.routine;
    EXPECT_TRUE(s.prepost.combo1_enabled);
  }
}

TEST(PrepostCaption, TextAndItemParts) {
  platform::HeadlessUiHost ui;
  Session s{ui, "/tmp"};
  PrepostPanel& p = s.prepost;
  const struct {
    const char *a, *b, *c;  // nullptr: hidden
    const char *A, *B;
    const char* want;
  } cases[] = {
      {"3", "5", "", "x", nullptr, "  Load   [3-5]  [x]"},
      {"3", "", "7", nullptr, nullptr, "  Load   [3]"},
      {"", "5", nullptr, nullptr, nullptr, "  Load   [5]"},
      {"1", "2", "3", "x", "y", "  Load   [1-2-3]  [x-y]"},
      {nullptr, nullptr, nullptr, nullptr, "y", "  Load  [y]"},
      {nullptr, nullptr, nullptr, nullptr, nullptr, "  Load"},
  };
  for (const auto& c : cases) {
    p.button[2].caption = "Load";
    auto box = [](PrepostTextBox& t, const char* v) {
      t.shown = v != nullptr;
      // A hidden box still holds a text, so a caption built without looking at shown would contain
      // the word "hidden".
      t.text = v ? v : "hidden";
    };
    box(p.pa_tx[2], c.a);
    box(p.pb_tx[2], c.b);
    box(p.pc_tx[2], c.c);
    auto list = [](PrepostItemBox& l, const char* v) {
      l.shown = v != nullptr;
      l.items = {v ? v : "hidden"};
      l.item_index = 0;
    };
    list(p.pa_it[2], c.A);
    list(p.pb_it[2], c.B);
    EXPECT_EQ(item_show_A(s, 2), c.want);
    EXPECT_EQ(s.status.status_bar3_panel1, c.want);
  }
}

struct PrepostSelection : ::testing::Test {
  platform::HeadlessUiHost ui;
  Session s{ui, "/tmp"};
  // The store has to exist before nodes are added. The nodes form two rows of 11, and the ten
  // elements join neighbours in the first row: 1 with 2, up to 10 with 11.
  PrepostSelection() {
    EXPECT_TRUE(test::small_store(s, 40, 100));
    script::reset_for_run(s);
    for (int n = 1; n <= 22; ++n) test::add_node(s, n, (n - 1) % 11, (n - 1) / 11, 0);
    for (int e = 1; e <= 10; ++e) test::add_elem(s, 2, {e, e + 1});
  }
  // Selects the elements 1 to elems, so 0 means none and 10 means all of them. Nodes 1 and 2 are
  // always selected.
  void choose(int elems) {
    for (int e = 1; e <= 10; ++e) s.model.elem_flag[z(e)][2] = e <= elems;
    for (int n = 1; n <= 22; ++n) s.model.node_flag[z(n)][2] = n <= 2;
  }
};

TEST_F(PrepostSelection, CheckMarkOnlyForPartOfTheElementsAfterTheBButton) {
  // Mode 11 offers the check mark only when the selection is a real part of the elements: 3 of 10
  // does, none or all 10 do not. The other modes never show it, even with 3 chosen.
  const struct {
    int mode, chosen;
    bool check;
  } cases[] = {{11, 3, true}, {11, 10, false}, {11, 0, false}, {12, 3, false}, {1, 3, false}, {2, 3, false}};
  for (const auto& c : cases) {
    choose(c.chosen);
    selection_click(s, c.mode);
    EXPECT_EQ(s.prepost.checkbox10_shown, c.check) << c.mode << " " << c.chosen;
    EXPECT_EQ(s.prepost.label10_caption, "1");
    EXPECT_EQ(s.sel.filter_rows.junbanx[6], -21);
  }
}

TEST_F(PrepostSelection, RButtonLeavesShownFlagsAndCheckTenChoosesThePanel) {
  choose(3);
  // Every second node is shown, a pattern that neither showing all nor hiding all could produce by
  // chance.
  for (int n = 1; n <= 22; ++n) s.model.shown_flag[z(n)][1] = n % 2 == 0;
  selection_click(s, 2);
  for (int n = 1; n <= 22; ++n) EXPECT_EQ(s.model.shown_flag[z(n)][1], n % 2 == 0) << n;
  selection_click(s, 1);
  for (int n = 1; n <= 22; ++n) EXPECT_TRUE(s.model.shown_flag[z(n)][1]) << n;
  // Mode 1 left the check mark hidden, so this click must do nothing. After mode 11 has shown it,
  // the same click hides the mark, turns the label red and leaves only the three selected elements
  // shown.
  label10Click(s);  // hidden check mark: nothing
  EXPECT_FALSE(s.prepost.label10_red);
  selection_click(s, 11);
  ASSERT_TRUE(s.prepost.checkbox10_shown);
  label10Click(s);
  EXPECT_TRUE(s.prepost.label10_red);
  EXPECT_FALSE(s.prepost.checkbox10_shown);
  for (int e = 1; e <= 10; ++e) EXPECT_EQ(s.model.shown_flag[z(e)][2], e <= 3) << e;
}

struct PrepostLayout : ::testing::Test {
  platform::HeadlessUiHost ui;
  Session s{ui, "/tmp"};
  PrepostPanel& p = s.prepost;
  PrepostLayout() {
    // Entry 2 is the width of a post button and entry 3 the width of an item list; the expected
    // positions below are built from 90 and 35.
    s.app.settings.button_sizes[2] = 90;
    s.app.settings.button_sizes[3] = 35;
  }
};

TEST_F(PrepostLayout, SelectionBoxFromThePanelWidth) {
  // The selection box is four buttons wide plus 5: 28 gives 117, 31 gives 129 and 1 gives 9. A
  // text that is no usable number falls back to a button width of 31.
  const struct {
    const char* text;
    int w, box, label1;
  } cases[] = {{"140", 28, 117, 23}, {"14a", 31, 129, 27}, {"", 31, 129, 27},
               {"99999999999", 31, 129, 27},  // beyond an Integer: not digits
               {"20", 1, 9, -13}};            // the buttons keep one pixel
  for (const auto& c : cases) {
    s.win.form.size_boxes.edit42 = c.text;
    post_set(s, 3);
    EXPECT_EQ(p.sel_button[3].width, c.w) << c.text;
    EXPECT_EQ(p.sel_button[3].left, 3 + 3 * c.w) << c.text;
    EXPECT_EQ(p.sbox.width, c.box) << c.text;
    EXPECT_EQ(p.label1.left, c.label1) << c.text;
  }
}

TEST_F(PrepostLayout, GridAndStripOfTypeThree) {
  post_set(s, 3);
  EXPECT_EQ(p.strip.height, 65);  // the design top of 2 counts once
  for (int n = 1; n <= 9; ++n) {
    // Rows are 20 high and columns 90 wide after a first pixel, so button 5 lies at 91 and 20.
    EXPECT_EQ(p.button[z(n)].rect.left, 1 + 90 * ((n - 1) % 3)) << n;
    EXPECT_EQ(p.button[z(n)].rect.top, 20 * ((n - 1) / 3)) << n;
  }
  EXPECT_FALSE(p.button[10].shown);
  EXPECT_EQ(p.strip.width, 271);
  EXPECT_EQ(Bsize_set(s, 0), 0);
  // Three columns of 90 and one pixel make 271 after post_set. Bsize_set allows two pixels, which
  // makes 272.
  EXPECT_EQ(p.strip.width, 272);
  post_set(s, 3);
  EXPECT_EQ(p.strip.height, 61);
  // Colours only, and fonts: nothing moves.
  p.button[2].rect.left = 500;
  post_set(s, 0);
  post_set(s, -1);
  EXPECT_EQ(p.button[2].rect.left, 500);
  EXPECT_EQ(p.post_form_typ, 3);
}

// A settings file may give the post buttons any width: the layouts take the
// widest they allow instead of overflowing.
TEST_F(PrepostLayout, AnyButtonWidthFromTheSettingsLaysOut) {
  s.app.settings.button_sizes[2] = std::numeric_limits<int>::max();
  post_set(s, 3);
  // Each column is limited to 10000, so the sums stay far inside an int: 30001 here and 30002
  // after Bsize_set.
  EXPECT_EQ(p.strip.width, 1 + 3 * 10000);
  EXPECT_EQ(Bsize_set(s, 0), 0);
  EXPECT_EQ(p.strip.width, 2 + 3 * 10000);
}

TEST_F(PrepostLayout, ItemsWidenTheirColumn) {
  post_set(s, 3);
  p.pa_it[5].shown = true;
  // One list in cell 5 widens the whole middle column to 90 + 35 = 125, so the third column starts
  // at 91 + 125 = 216. Buttons 2 and 8 fill the wider cell, while button 5 keeps 90 and its list
  // follows at 181. The strip becomes 2 + 90 + 125 + 90 = 307.
  EXPECT_EQ(Bsize_set(s, 0), 1);
  for (int n : {2, 5, 8}) EXPECT_EQ(p.button[z(n)].rect.left, 91) << n;
  for (int n : {3, 6, 9}) EXPECT_EQ(p.button[z(n)].rect.left, 216) << n;
  EXPECT_EQ(p.button[2].rect.width, 125);
  EXPECT_EQ(p.button[8].rect.width, 125);
  EXPECT_EQ(p.button[5].rect.width, 90);
  EXPECT_EQ(p.pa_it[5].rect.left, 181);
  EXPECT_EQ(p.strip.width, 307);
  // Button 8 with both lists: the column is B + 2I; button 5's one list ends at the cell's end.
  p.pb_it[8].shown = p.pa_it[8].shown = true;
  Bsize_set(s, 0);
  // The column is now 90 + 2 * 35 = 160 wide. Button 5 grows to 125 and its list takes the last
  // 35, ending at 251.
  EXPECT_EQ(p.button[5].rect.width, 125);
  EXPECT_EQ(p.pa_it[5].rect.left + p.pa_it[5].rect.width, 91 + 160);
}

TEST_F(PrepostLayout, TextBoxesBeforeTheLists) {
  post_set(s, 3);
  const int L = p.button[4].rect.left;
  p.pa_it[4].shown = p.pb_it[4].shown = true;
  p.pa_tx[4].shown = p.pb_tx[4].shown = p.pc_tx[4].shown = true;
  // Each list counts as one and every two text boxes as one, with an odd box rounded up: 2 lists
  // and 3 boxes give 2 + 2 = 4. The cell is still 160 wide, shared out as 40 for the button, 3 *
  // 20 for the boxes and 2 * 30 for the lists.
  EXPECT_EQ(Bsize_set(s, 0), 4);
  EXPECT_EQ(p.button[4].rect.width, 40);
  EXPECT_EQ(p.pa_tx[4].rect.left, L + 40);
  EXPECT_EQ(p.pb_tx[4].rect.left, L + 60);
  EXPECT_EQ(p.pc_tx[4].rect.left, L + 80);
  EXPECT_EQ(p.pa_it[4].rect.left, L + 100);
  EXPECT_EQ(p.pa_it[4].rect.width, 30);
  EXPECT_EQ(p.pb_it[4].rect.left, L + 130);
  EXPECT_EQ(p.pb_it[4].rect.width, 30);
  p.pa_it[4].shown = p.pb_it[4].shown = p.pc_tx[4].shown = false;
  EXPECT_EQ(Bsize_set(s, 0), 1);  // two boxes count once
}

TEST(PrepostColours, ThemeAccentUsableAndClosing) {
  platform::HeadlessUiHost ui;
  Session s{ui, "/tmp"};
  PrepostPanel& p = s.prepost;
  const int tei = swatch_colour(s.view_panel.colours, 15), ve2 = swatch_colour(s.view_panel.colours, 8);
  const int strip = swatch_colour(s.view_panel.colours, 5);
  // The three buttons stand for the three looks: 1 is unusable and takes the strip colour, 2 is
  // usable, and 3 is lowered, which gives it the theme's accent although it is unusable too.
  p.button[1].usable = false;
  p.button[2].usable = true;
  p.button[3].usable = false;
  p.button[3].lowered = true;
  const struct {
    int theme, current;
  } themes[] = {{0, model::RColor(0, 70, 0)}, {-1, model::RColor(0, 70, 0)}, {4, 0}, {11, model::RColor(0, 40, 0)}};
  s.app.task_no = 1;
  for (const auto& t : themes) {
    s.view_panel.combo4_index = t.theme;
    form18color(s);
    EXPECT_EQ(p.button[3].colour, t.current) << t.theme;
    EXPECT_EQ(p.button[2].colour, tei);
    EXPECT_EQ(p.button[1].colour, strip);
  }
  // The colour of a usable button depends on the task number as well: swatch 15 with task 1,
  // swatch 8 with task 0.
  s.app.task_no = 0;
  form18color(s);
  EXPECT_EQ(p.button[2].colour, ve2);
  // The closing state is recognised from the main caption alone. It greys the panel, the selection
  // box and the button, whatever theme is chosen.
  s.win.main_caption = "Finish Kestrovan";
  s.view_panel.combo4_index = 3;
  form18color(s);
  EXPECT_EQ(p.button[1].colour, model::RColor(235, 235, 235));
  EXPECT_EQ(p.colour, model::RColor(235, 235, 235));
  EXPECT_EQ(p.sbox_colour, model::RColor(235, 235, 235));
}

TEST(PrepostDocking, ChoiceSwitchesWhereThePanelWasDragged) {
  PrepostDockInput in;
  in.view_left = 0, in.view_top = 0, in.view_height = 100;
  in.bar_left = 500, in.bar_width = 600;
  const struct {
    // Neighbouring rows differ by one pixel to fix the limits. Choice 1 turns into 0 only with
    // left above 950 and top below 80; choice 0 turns into 1 only with left below 130 and top
    // above 40.
    int choice, left, top, want;
  } cases[] = {{1, 951, 79, 0}, {1, 950, 79, 1}, {1, 951, 80, 1},
               {0, 0, 40, 0},   {0, 130, 41, 0}, {0, 129, 41, 1}};
  for (const auto& c : cases) {
    in.choice = c.choice;
    in.panel_left = c.left;
    in.panel_top = c.top;
    EXPECT_EQ(mouse_set_idou(in), c.want) << c.choice << " " << c.left << "," << c.top;
  }
  in.choice = 0;
  PrepostDock d = form18_idou(in);
  // Choice 0 docks at the right end of the bar, 500 + 600 = 1100, and takes over the view's top
  // and height.
  EXPECT_EQ(d.left, 1100);
  EXPECT_EQ(d.top, 0);
  EXPECT_EQ(d.outer_height, 100);
  EXPECT_EQ(d.strip_top, 2);
  in.choice = 1;
  d = form18_idou(in);
  // Choice 1 docks below the view, at 0 + 100. When the post window is shown, the panel goes to
  // its right instead, at 10 + 300 = 310 and at the same top.
  EXPECT_EQ(d.left, 0);
  EXPECT_EQ(d.top, 100);
  EXPECT_EQ(d.client_height, 63);
  in.post_shown = true, in.post_left = 10, in.post_top = 120, in.post_width = 300;
  d = form18_idou(in);
  EXPECT_EQ(d.left, 310);
  EXPECT_EQ(d.top, 120);
  in.choice = 2;
  // Any choice other than 0 and 1 is represented by 2 here: the result says that the panel does
  // not move.
  EXPECT_FALSE(form18_idou(in).moves);
}

}  // namespace
}  // namespace kv::app

namespace kv::app {
namespace {

// The fixture from the first half can be used here because an unnamed namespace opened again in
// the same source is the same namespace.
TEST_F(PrepostLayout, SizeSettingsRelayAVisiblePanelOfThreeColumnsOrMore) {
  const struct {
    int type;
    bool shown;
    int left2;  // button 2 after the width became 100
  } cases[] = {{3, true, 101}, {2, true, 91}, {3, false, 91}};
  for (const auto& c : cases) {
    // Each row starts from a layout made with 90, where button 2 lies at 91. Only a new layout
    // with 100 moves it to 101, so 91 means that the click left the panel as it was.
    s.app.settings.button_sizes[2] = 90;
    post_set(s, c.type);
    p.shown = c.shown;
    s.app.settings.button_sizes[2] = 100;
    teikei_setpClick(s);
    EXPECT_EQ(p.button[2].rect.left, c.left2) << c.type << c.shown;
  }
}

}  // namespace
}  // namespace kv::app
