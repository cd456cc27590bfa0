/*
 * Drives the script memo through a headless session: how lines gain and lose their "0000| "
 * prefix, which bytes a save writes, how list mode swaps controls and what the read button loads.
 * Most tests put lines, file name and numbering switch into one Session, call the flow function
 * and look at that session again. main_memo_bytes instead takes its input as arguments. Saves and
 * reads use real files in a temporary folder made anew for each test.
 */
#include "flows/main_memo.h"

#include <filesystem>
#include <gtest/gtest.h>

#include "common/editor_state.h"
#include "flows/import_command.h"
#include "main_window/main_form.h"
#include "main_window/main_window_state.h"
#include "platform/paths.h"
#include "platform/ui_host.h"
#include "script/script_state.h"
#include "session/session.h"
#include "support/test_support.h"

namespace kv::app {
namespace {

using Lines = std::vector<std::string>;

// The host is declared before the session because the session is built from it, and members are
// built in declaration order.
class MainMemoTest : public ::testing::Test {
 protected:
  MainMemoTest() { place(s, Ctl::e_panel).visible = true; }  // the panel shows a file sent to it
  // Replaces the whole display first, so no prefix from an earlier call carries over.
  void numbered(bool on, const Lines& lines) {
    s.editor.line_numbers_shown = on;
    s.script.display = lines;
    auto_num_2(s);
  }
  std::string path(const std::string& name) { return *platform::from_native_path(dir / name); }
  platform::HeadlessUiHost ui;
  Session s{ui, "/tmp"};
  kv::test::TempDir dir;
};

TEST_F(MainMemoTest, NumbersAndStripsKeepingDataLines) {
  s.script.display_file = path("a.kva");
  numbered(true, {"a", "b"});
  EXPECT_EQ(s.script.display, (Lines{"0000| a", "0001| b"}));
  numbered(true, {"a", "12345"});
  EXPECT_EQ(s.script.display, (Lines{"0000| a", "0001| 12345"}));
  s.editor.line_numbers_shown = false;
  auto_num_2(s);
  EXPECT_EQ(s.script.display, (Lines{"a", "12345"}));
  // Stripping goes by the form of the line, not its position: "0003| x" loses its prefix although
  // it stands at index 1, while the bare digits stay.
  numbered(false, {"12345", "0003| x"});
  EXPECT_EQ(s.script.display, (Lines{"12345", "x"}));
}

TEST_F(MainMemoTest, OnlyLinesUpToTheLastTextAndNeverAnInitFile) {
  s.script.display_file = path("a.kva");
  numbered(true, {"a", "", "b", "", ""});
  EXPECT_EQ(s.script.display, (Lines{"0000| a", "0001| ", "0002| b", "", ""}));
  // With no text at all, indices 0 to 10 are still numbered, so eleven lines are the minimum where
  // the list has them.
  numbered(true, Lines(12));
  EXPECT_EQ(s.script.display[10], "0010| ");
  EXPECT_EQ(s.script.display[11], "");
  numbered(true, Lines(3));
  EXPECT_EQ(s.script.display.size(), 3u);  // lines are never added
  s.script.display_file = path("kestrovan.INI");
  numbered(true, {"a"});
  EXPECT_EQ(s.script.display, (Lines{"a"}));
  s.script.display_file = path("a.kva");
  // The file name is back to one that gets numbers, so only the hidden panel can stop them here.
  place(s, Ctl::e_panel).visible = false;
  numbered(true, {"a"});
  EXPECT_EQ(s.script.display, (Lines{"a"}));
}

TEST_F(MainMemoTest, CaretGoesToTheLineAskedFor) {
  s.script.display_file = path("a.kva");
  s.win.form.edit17_text = "1";
  s.editor.line_numbers_shown = true;
  s.script.display = {"a", "b"};
  // Counting starts at 0 as in the prefixes: 1 is the line "b", and 2 lies past the two lines,
  // giving -1.
  EXPECT_EQ(auto_num_2(s), 1);
  s.win.form.edit17_text = "2";
  EXPECT_EQ(auto_num_2(s), -1);
}

TEST_F(MainMemoTest, SavedBytes) {
  std::string pad9;  // empty lines up to 11
  // Two text lines and nine empty ones make eleven.
  for (int k = 0; k < 9; ++k) pad9 += "\r\n";
  EXPECT_EQ(main_memo_bytes({"0000| a", "0001| b"}, true, false), "a\r\nb\r\n" + pad9);
  EXPECT_EQ(main_memo_bytes({"0000| a", "12345"}, true, false), "a\r\n12345\r\n" + pad9);
  // Twelve lines are already past eleven, so nothing may follow the closing brace.
  Lines script(12, "x");
  script.back() = "}";
  const std::string bytes = main_memo_bytes(script, false, false);
  EXPECT_TRUE(bytes.ends_with("x\r\n}\r\n"));
  // The third argument keeps the prefix as text; nine characters plus CR LF are the 11 compared.
  EXPECT_EQ(main_memo_bytes({"0000| a=1"}, true, true).substr(0, 11), "0000| a=1\r\n");
}

TEST_F(MainMemoTest, SaveWritesTheFileOrLeavesItAsItWas) {
  s.script.display_file = path("a.kva");
  s.editor.line_numbers_shown = true;
  s.script.display = {"0000| a", "0001| }"};
  s.script.script_modified = true;
  ASSERT_TRUE(Save_macro_2(s));
  EXPECT_FALSE(s.script.script_modified);
  EXPECT_TRUE(kv::test::read_all(dir / "a.kva").starts_with("a\r\n}\r\n"));
  // A folder in the file's place cannot be replaced: nothing is written.
  std::filesystem::create_directory(dir / "b.kva");
  s.script.display_file = path("b.kva");
  // Set again because the successful save cleared it; a failed save must leave it set.
  s.script.script_modified = true;
  EXPECT_FALSE(Save_macro_2(s));
  EXPECT_TRUE(s.script.script_modified);
  EXPECT_TRUE(std::filesystem::is_directory(dir / "b.kva"));
  EXPECT_FALSE(ui.notices.empty());
}

TEST_F(MainMemoTest, ListModeSwitchesTheControls) {
  place(s, Ctl::e_panel).height = 300;
  place(s, Ctl::StatusBar4).height = 20;
  s.win.macro_h2 = true;
  List_renzoku_show(s, true);
  EXPECT_TRUE(place(s, Ctl::list_renzoku).visible);
  EXPECT_FALSE(place(s, Ctl::Memo_macro_2).visible);
  // 300 less the status bar's 20 is 280, and a further 32 comes off.
  EXPECT_EQ(place(s, Ctl::list_renzoku).height, 248);
  EXPECT_FALSE(s.win.macro_h2);
  EXPECT_FALSE(sw(s, Ctl::Button5).enabled);
  List_renzoku_show(s, false);
  EXPECT_FALSE(place(s, Ctl::list_renzoku).visible);
  EXPECT_TRUE(place(s, Ctl::BitBtn8).visible);
  EXPECT_TRUE(sw(s, Ctl::Button5).enabled);
}

// The read button takes the list's item numbered in Edit17, and outside
// list mode fills the memo with a chosen file.
TEST_F(MainMemoTest, ListItemsAreReadAndTheReadButtonLoadsAFile) {
  ASSERT_TRUE(test::small_store(s, 100, 400, 4));
  s.app.batch_mode = true;
  test::write_all(dir / "m.inp", "*NODE\n1, 0, 0, 0\n2, 1, 0, 0\n3, 1, 1, 0\n*ELEMENT, TYPE=S3\n1, 1, 2, 3\n");
  // Edit17 counts these items from 1, so "1" is the missing file and "2" the mesh.
  s.win.form.renzoku_items = {path("gone.inp"), path("m.inp")};
  List_renzoku_show(s, true);

  s.win.form.edit17_text = "1";
  read_mac_2Click(s);
  EXPECT_EQ(s.status.status_bar4_panel0, path("gone.inp") + " not exist");

  s.win.form.edit17_text = "2";
  read_mac_2Click(s);
  EXPECT_EQ(s.model.node_count, 3);
  EXPECT_EQ(s.model.elem_count, 1);
  EXPECT_EQ(s.status.status_bar4_panel0, path("m.inp"));
  s.win.form.edit17_text = "3";  // no such item
  read_mac_2Click(s);
  EXPECT_EQ(s.status.status_bar4_panel0, path("m.inp"));

  List_renzoku_show(s, false);
  test::write_all(dir / "k.ini", "a\r\nb\r\n");
  // Captured by reference: empty acts as a cancelled dialog, and a later assignment changes the
  // answer without installing the dialog again.
  std::optional<std::string> chosen;
  s.win.form.open_dialog = [&](Session&, const OpenRequest&) { return chosen; };
  place(s, Ctl::vssz).visible = true;
  read_mac_2Click(s);  // cancelled
  EXPECT_FALSE(place(s, Ctl::vssz).visible);
  EXPECT_EQ(s.status.status_bar4_panel0, "");
  chosen = path("k.ini");
  read_mac_2Click(s);
  EXPECT_EQ(s.script.display, (Lines{"a", "b"}));
  EXPECT_EQ(s.script.display_file, path("k.ini"));
  EXPECT_EQ(s.status.status_bar4_panel0, path("k.ini"));
  EXPECT_TRUE(place(s, Ctl::vssz).visible);
}

}  // namespace
}  // namespace kv::app
