/*
 * Checks how edit10check shows the current script in the editor: its name, its full path, and
 * colours that depend on which files the run has read. Tests set cur_script, list read files
 * through read(), call edit10check and look at the editor and prepost state. The paths carry a
 * drive letter, and the two scripts behind them are real files in the temporary folder.
 */
#include "script/file_check.h"

#include <gtest/gtest.h>

#include <string>

#include "common/editor_state.h"
#include "common/prepost_state.h"
#include "script/script_state.h"
#include "session/session.h"
#include "support/test_support.h"

namespace kv::script {
namespace {

class FileCheckTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::write_all(dir / "work.kva", "end\r\n");
    test::write_all(dir / "prepost_xyz.kva", "end\r\n");
  }
  // The count goes up first, so the paths start at Vname[1].
  void read(std::string path) { s.script.Vname[++s.script.read_count] = std::move(path); }

  platform::HeadlessUiHost ui;
  test::TempDir dir;
  Session s{ui, dir.path()};
  AppState& a = s.app;
};

// The match ignores case and is found behind an entry that does not match. 77 is a marker that
// shows the background was not written.
TEST_F(FileCheckTest, FileReadByTheRunIsBlue) {
  s.script.cur_script = "X:\\work.kva";
  read("x:\\other.kva");
  read("X:\\WORK.KVA");
  s.editor.file_now_bg = 77;
  edit10check(s);
  EXPECT_EQ(s.editor.file_now_text, "work");
  EXPECT_EQ(s.editor.full_path_text, "X:\\work.kva");
  EXPECT_EQ(s.editor.file_now_font, file_blue());
  EXPECT_EQ(s.editor.full_path_font, file_blue());
  EXPECT_EQ(s.editor.file_now_bg, 77);  // backgrounds left as they were
  EXPECT_EQ(s.editor.full_path_bg, -1);
  EXPECT_EQ(s.editor.translate_eng_caption, "スクリプト work 英語に変換");
}

TEST_F(FileCheckTest, SameNameElsewhereIsGreenOtherwiseRed) {
  s.script.cur_script = "X:\\work.kva";
  read("X:\\sub\\Work.kva");
  edit10check(s);
  EXPECT_EQ(s.editor.file_now_font, file_green());
  EXPECT_EQ(s.editor.file_now_bg, file_bg_known());
  EXPECT_EQ(s.editor.full_path_font, file_green());
  EXPECT_EQ(s.editor.full_path_bg, file_bg_known());
  EXPECT_EQ(s.prepost.panel_bg, file_bg_known());

  // The path stays in Vname, but with a count of 0 it is no longer looked at, so green turns to
  // red.
  s.script.read_count = 0;
  edit10check(s);
  EXPECT_EQ(s.editor.file_now_font, file_red());
  EXPECT_EQ(s.editor.full_path_font, file_red());
}

TEST_F(FileCheckTest, PrePostScriptIsBlackOnBlueGrey) {
  s.script.cur_script = "X:\\prepost_xyz.kva";
  // This exact path would give blue for another script; the prepost colours win over it.
  read("X:\\prepost_xyz.kva");
  edit10check(s);
  EXPECT_EQ(s.editor.file_now_font, file_black());
  EXPECT_EQ(s.editor.file_now_bg, file_bg_prepost());
  EXPECT_EQ(s.editor.full_path_bg, file_bg_prepost());
  EXPECT_EQ(s.prepost.panel_bg, file_bg_prepost());
}

TEST_F(FileCheckTest, MissingFileKeepsTheOldTexts) {
  s.script.cur_script = "X:\\work.kva";
  edit10check(s);
  s.script.cur_script = "X:\\gone.kva";
  a.eng_mode = true;
  // The texts stay from the first call, yet the caption is built again, now in English.
  edit10check(s);
  EXPECT_EQ(s.editor.file_now_text, "work");
  EXPECT_EQ(s.editor.full_path_text, "X:\\work.kva");
  EXPECT_EQ(s.editor.file_now_font, file_red());
  EXPECT_EQ(s.editor.translate_eng_caption, "Translate Script work to English");
}

}  // namespace
}  // namespace kv::script
