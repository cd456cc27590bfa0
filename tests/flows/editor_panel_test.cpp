#include "flows/editor_panel.h"

#include <gtest/gtest.h>

#include "commands/element/element_state.h"
#include "common/editor_state.h"
#include "common/params_state.h"
#include "flows/main_memo.h"
#include "main_window/main_form.h"
#include "main_window/main_window_state.h"
#include "platform/ui_host.h"
#include "session/session.h"
#include "shell/shell_state.h"
#include "support/test_support.h"

namespace kv::app {
namespace {

using Lines = std::vector<std::string>;

struct EditorPanelTest : ::testing::Test {
  test::TempDir drive;
  platform::HeadlessUiHost ui;
  Session s{ui, drive.path()};
  EditorPanel& p = s.part<EditorPanel>();
  // A script of lines 2 to 21 holding text.
  static Lines script() { return {"", "node,1,0,0,0", "end"}; }
};

TEST_F(EditorPanelTest, SearchFindsLinesBelowOrAboveTheCaretOnly) {
  const struct {
    Lines lines;
    int caret;
    bool up, numbers;
    const char* text;
    int hit;
  } cases[] = {
      {{"node a", "b", "c"}, 0, false, false, "node", -1},             // only on the caret's line
      {{"node a", "b", "NODE"}, 0, false, false, "Node", 2},           // ASCII case folded
      {{"a", "node", "b"}, 2, false, false, "node", -1},               // no wrap round
      {{"", "node| x", "0002| node"}, 0, false, true, "node", 2},      // not in a shown number
      {{"", "node| x", "0002| node"}, 0, false, false, "node", 1},
      {{"x", "ab", "x", "y"}, 3, true, false, "x", -1},                // one-character lines skipped
      {{"x ", "ab", "x", "y"}, 3, true, false, "x", 0},
  };
  for (const auto& c : cases) {
    s.script.display = c.lines;
    s.editor.line_numbers_shown = c.numbers;
    p.caret_line = c.caret;
    p.search_text = c.text;
    s.win.form.edit17_text = "0";
    const int hit = c.up ? Search_UP(s) : Search_down(s);
    EXPECT_EQ(hit, c.hit) << c.text << " caret " << c.caret;
    if (hit >= 0) {
      EXPECT_EQ(s.win.form.edit17_text, std::to_string(hit));
      EXPECT_EQ(p.down_red, !c.up);
    } else {
      EXPECT_EQ(s.win.form.edit17_text, "0");
    }
  }
  // Every line break counts two characters.
  s.script.display = {"ab", "", "cde"};
  Search_down(s);
  EXPECT_EQ(p.line_start, (std::vector<long long>{0, 4, 6}));
}

TEST_F(EditorPanelTest, HistoryKeepsTwelveDistinctTexts) {
  s.script.display = {"a", "b"};
  ken_b2Click(s);  // the combo still reads its caption
  EXPECT_TRUE(p.history.empty());
  for (int k = 1; k <= 13; ++k) {
    p.search_text = "t" + std::to_string(k);
    ken_b2Click(s);
  }
  ASSERT_EQ(p.history.size(), 12u);
  EXPECT_EQ(p.history.front(), "t13");
  EXPECT_EQ(p.history.back(), "t2");
  const auto before = p.history;
  p.search_text = "t7";
  ken_b1Click(s);
  EXPECT_EQ(p.history, before);
}

TEST_F(EditorPanelTest, SaveRefusesAMemoWithoutScript) {
  const std::string file = test::drive_file(drive.path(), "w/a.kva", "old\r\n");
  s.script.display_file = file;
  Lines lines(30);
  lines[0] = "first line holds text";
  lines[25] = "so does a late one";
  for (int k = 1; k <= 20; ++k) lines[static_cast<std::size_t>(k)] = "ab";
  s.script.display = lines;
  BitBtn3Click(s);
  BitBtn8Click(s);
  EXPECT_EQ(ui.notices, (std::vector<std::string>{"スクリプトが、記載されていません", "スクリプトが、記載されていません"}));
  EXPECT_TRUE(ui.questions.empty());
  EXPECT_EQ(p.save_dialogs, 0);
  EXPECT_EQ(test::read_all(drive / "w/a.kva"), "old\r\n");

  // With a script: the overwrite question, then the file.
  s.script.display = script();
  ui.queued_answers = {true};
  BitBtn3Click(s);
  ASSERT_EQ(ui.questions.size(), 1u);
  EXPECT_EQ(ui.questions[0], file + "　　に、上書きしてよいですか？。　");
  EXPECT_NE(test::read_all(drive / "w/a.kva").find("node,1,0,0,0"), std::string::npos);
}

TEST_F(EditorPanelTest, SaveAsOfTheInitFileAsksAndOpensNoDialog) {
  const std::string init = test::drive_file(drive.path(), "k/Kestrovan.INI", "a=1\r\n");
  s.app.init_file_path = init;
  s.script.display_file = init;
  s.script.display = {"a=2"};
  p.save_dialog = [](Session&, const SaveRequest&) { return std::optional<std::string>("C:\\x.kva"); };
  ui.queued_answers = {true};
  BitBtn8Click(s);
  EXPECT_EQ(ui.questions, (std::vector<std::string>{"起動設定を、変更して良いですか？。"}));
  EXPECT_EQ(ui.notices, (std::vector<std::string>{"設定変更には Kestrovan 再起動が必要です"}));
  EXPECT_EQ(p.save_dialogs, 0);
  EXPECT_EQ(test::read_all(drive / "k/Kestrovan.INI").substr(0, 5), "a=2\r\n");
}

TEST_F(EditorPanelTest, SaveAsRefusesATextDataFileMarkedWithOneStar) {
  s.script.display = script();
  s.status.status_bar4_panel0 = "C:\\d\\data.txt";
  s.win.display_save_caption = "*";
  BitBtn8Click(s);
  EXPECT_EQ(ui.notices, (std::vector<std::string>{"スクリプト ファイル入力にて、読込まれたテキストデータ C:\\d\\data.txt が、表示されており、保存不可"}));
  EXPECT_EQ(p.save_dialogs, 0);
  s.win.display_save_caption = "**";  // two stars do not refuse
  const std::string target = test::drive_file(drive.path(), "out/dummy", "");
  p.save_dialog = [&](Session&, const SaveRequest& r) {
    EXPECT_EQ(r.filter, "Kva|*.kva");
    return std::optional<std::string>("C:\\out\\new.kva");
  };
  BitBtn8Click(s);
  EXPECT_EQ(p.save_dialogs, 1);
  EXPECT_EQ(s.script.display_file, "C:\\out\\new.kva");
  EXPECT_TRUE(std::filesystem::exists(drive / "out/new.kva"));  // new: written without a question
}

// Closing the panel blanks an init file; a later Save must not write the
// blank lines over it.
TEST_F(EditorPanelTest, BlankedInitFileIsNotSavedOver) {
  const std::string init = test::drive_file(drive.path(), "k/Kestrovan.ini", "a=1\r\n");
  s.script.display_file = init;
  s.script.display = {"a=1", "b=2"};
  place(s, Ctl::e_panel).visible = true;
  sw(s, Ctl::BitBtn3).enabled = true;
  macro_h2Click(s);
  EXPECT_EQ(s.script.display, (Lines{"", ""}));
  EXPECT_TRUE(s.script.display_file.empty());
  EXPECT_FALSE(sw(s, Ctl::BitBtn3).enabled);
  EXPECT_FALSE(place(s, Ctl::e_panel).visible);
  ui.default_answer = true;
  BitBtn3Click(s);
  EXPECT_EQ(test::read_all(drive / "k/Kestrovan.ini"), "a=1\r\n");
}

TEST_F(EditorPanelTest, DragAndResizeStopAtTheirLimits) {
  Place& panel = place(s, Ctl::e_panel);
  panel = {100, 100, 567, 330, true};
  place(s, Ctl::Macro_Panel).top = 900;
  s.win.form.client_width = s.win.form.width = 1200;
  fit_e_panel(s);
  e_panelMouseDown(s, 50, 10);  // top strip: a move
  e_panelMouseMove(s, -500, -500);
  EXPECT_EQ(panel.left, 2);
  EXPECT_EQ(panel.top, 26);
  e_panelMouseUp(s);
  EXPECT_EQ(p.drag, EditorPanel::Drag::Idle);
  EXPECT_EQ(p.left, 2);
  e_panelMouseDown(s, 50, 10);
  e_panelMouseMove(s, 5000, 5000);  // the far limits
  EXPECT_EQ(panel.left, 1200 - 567 - 2);
  EXPECT_EQ(panel.top, 900 - 330 - 6);
  e_panelMouseUp(s);
  panel.left = panel.top = 100;
  const Place& memo = place(s, Ctl::Memo_macro_2);
  e_panelMouseDown(s, memo.left + memo.width, panel.height - 5);  // the lower right corner
  EXPECT_EQ(p.drag, EditorPanel::Drag::Resize);
  e_panelMouseMove(s, 0, 0);
  EXPECT_EQ(panel.width, 460);  // the top row's buttons still side by side
  EXPECT_EQ(panel.height, 200);
  // Left to right, each control of the top row ends before the next, the
  // close button last, inside the panel.
  int end = 0;
  for (Ctl n : {Ctl::read_mac_2, Ctl::BitBtn3, Ctl::BitBtn8, Ctl::kensaku_combo, Ctl::ken_b2, Ctl::ken_b1, Ctl::Edit17, Ctl::Button5}) {
    const Place& c = place(s, n);
    EXPECT_GT(c.left, end) << static_cast<int>(n);
    EXPECT_GE(c.width, 38) << static_cast<int>(n);
    end = c.left + c.width;
  }
  EXPECT_LE(end, panel.width);
  EXPECT_EQ(place(s, Ctl::list_renzoku).width, memo.width);
  e_panelMouseMove(s, 5000, 5000);
  EXPECT_EQ(panel.width, 1200 - 100 - 50);
  EXPECT_EQ(panel.height, 900 - 100 - 10);
  e_panelMouseUp(s);
  e_panelMouseDown(s, 50, 100);  // inside the memo: nothing
  EXPECT_EQ(p.drag, EditorPanel::Drag::Idle);
}

TEST_F(EditorPanelTest, InitialSettingOpensTheInitFileOnce) {
  s.app.init_file_path = test::drive_file(drive.path(), "k/Kestrovan.ini", "English\r\nrireki=4\r\n");
  ui.queued_answers = {true};
  scrip_setsClick(s);
  EXPECT_EQ(ui.questions, (std::vector<std::string>{"初期設定を行います、よいですか？。　"}));
  EXPECT_TRUE(place(s, Ctl::e_panel).visible);
  EXPECT_TRUE(s.win.scrip_sets);
  EXPECT_TRUE(sw(s, Ctl::BitBtn3).enabled);
  EXPECT_EQ(s.script.display, (Lines{"English", "rireki=4"}));
  EXPECT_EQ(s.script.display_file, s.app.init_file_path);
  // A second one while the file is open does nothing at all.
  s.script.display[0] = "edited";
  scrip_setsClick(s);
  EXPECT_EQ(ui.questions.size(), 1u);
  EXPECT_EQ(s.script.display[0], "edited");
  Button5Click(s);
  EXPECT_FALSE(s.win.scrip_sets);
  // Refused while a script is open in the panel.
  s.win.macro_h2 = true;
  scrip_setsClick(s);
  EXPECT_EQ(ui.notices.back(), "スクリプト編集中なので、設定できません。編集終えて下さい。");
}

// The program-data folder is named "KESTROVAN" and made as "Kestrovan": the
// initial setting reads and writes the one file whatever its letter case.
TEST_F(EditorPanelTest, InitialSettingFindsTheInitFileInEitherLetterCase) {
  test::drive_file(drive.path(), "KESTOTEMP/Kestrovan/Kestrovan_64H.ini", "Japanese\r\n");
  s.app.init_file_path = "C:\\KESTOTEMP\\KESTROVAN\\Kestrovan_64H.ini";
  ui.queued_answers = {true};
  scrip_setsClick(s);
  ASSERT_EQ(s.script.display, (Lines{"Japanese"}));
  s.script.display[0] = "English";
  EXPECT_TRUE(Save_macro_2(s));
  // An init file is written padded to its fixed line count.
  EXPECT_EQ(test::read_all(drive.path() / "KESTOTEMP" / "Kestrovan" / "Kestrovan_64H.ini").substr(0, 9), "English\r\n");
  EXPECT_FALSE(std::filesystem::exists(drive.path() / "KESTOTEMP" / "KESTROVAN"));
}

TEST_F(EditorPanelTest, FixToggleAndTheNoticeBoxAfterACleanCheck) {
  const bool before = s.params.file.fix1_checked;
  FIX1Click(s);
  EXPECT_NE(s.params.file.fix1_checked, before);
  FIX1Click(s);
  EXPECT_EQ(s.params.file.fix1_checked, before);
  EXPECT_EQ(sw(s, Ctl::FIX1).checked, before);
  s.script.script_window_shown = true;
  s.elem.elem_check_ng = false;
  EXPECT_FALSE(Editt_click(s));
}

}  // namespace
}  // namespace kv::app
