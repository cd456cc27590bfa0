/*
 * Checks the information window's text fields: how typed or loaded text is read, and which colour
 * or neighbouring field changes with it. Each case fills fields of the session, calls one function
 * and reads the fields back. The later tests also follow a file just read into the summary line
 * and the switches, and a click on the panel that closes the window.
 */
#include "help/info_window.h"

#include <gtest/gtest.h>

#include "common/params_state.h"
#include "main_window/main_form.h"
#include "platform/codepage.h"
#include "script/info_state.h"
#include "shell/init_file.h"
#include "session/session.h"
#include "shell/shell_state.h"
#include "support/test_support.h"

namespace kv::help {
namespace {
namespace fs = std::filesystem;

// A plain struct and not a test fixture, so that a loop can build a fresh session for each case
// and no colour or text carries over.
struct Info {
  test::TempDir d;
  platform::HeadlessUiHost ui;
  Session s{ui, d.path()};
};

TEST(InfoWindow, WindowSizeText) {
  // One function returns the width for true and the height for false, and colours the box as it
  // goes. Asterisks change only the colour. Splitting "1000-600-5" at the last "-" leaves
  // "1000-600" as the width, which is no number, so both results are 0.
  struct {
    const char* text;
    int w, h;
    BoxLook look;
  } cases[] = {
      {"900-600", 900, 600, BoxLook::Blue},     {"*900-*600", 900, 600, BoxLook::Red},
      {" 900 - 600", 900, 600, BoxLook::Blue},  // blanks are dropped first
      {"90-60", 0, 0, BoxLook::White},          // six characters or fewer
      {"1000-600-5", 0, 0, BoxLook::White},     // split at the last "-"
      {"1000600", 0, 0, BoxLook::White},        // no "-"
      {"1000-", 0, 0, BoxLook::White},          {"99999999999-600", 0, 0, BoxLook::White},
  };
  for (const auto& c : cases) {
    Info t;
    t.s.info.edit32 = c.text;
    EXPECT_EQ(haba_takasa(t.s, true), c.w) << c.text;
    EXPECT_EQ(haba_takasa(t.s, false), c.h) << c.text;
    EXPECT_EQ(t.s.info.edit32_look, c.look) << c.text;
  }
}

TEST(InfoWindow, SavedDataTakesTheNewExtension) {
  struct {
    const char* before;
    const char* after;
  } cases[] = {{"C:\\w\\job.nas", "C:\\w\\job.inp"},
               {"/w/job.nas", "/w/job.inp"},
               {"job.nas", "job.nas"},          // not absolute
               {"/w/a.b/jobname", "/w/a.b/jobname"}};  // no dot in the last six bytes
  for (const auto& c : cases) {
    Info t;
    t.s.info.edit_save = c.before;
    app::sw(t.s, app::Ctl::Read_para_Kesto).checked = true;
    app::edit_save_set(t.s, ".inp");
    EXPECT_EQ(t.s.info.edit_save, c.after) << c.before;
    // The extension field is filled only when the name was really changed; a name left alone
    // leaves it empty.
    EXPECT_EQ(t.s.info.edit_kaku, std::string(c.before) == c.after ? "" : ".inp") << c.before;
  }
}

TEST(InfoWindow, ParameterFileCheck) {
  // Name and background must both fit: the right colour does not help ".dat", and a ".csv" name
  // fails on any other colour tried here.
  struct {
    const char* name;
    int bg;
    bool readable;
  } cases[] = {{"x_Pam.CSV", 0xd2d2ff, true}, {"x_Pam.txt", 0xd2d2ff, true}, {"x_Pam.dat", 0xd2d2ff, false},
               {"x_Pam.csv", 0xffffff, false}, {"x_Pam.csv", -1, false}};
  for (const auto& c : cases) {
    Info t;
    t.s.info.para_suffix = c.name;
    t.s.info.para_suffix_bg = c.bg;
    EXPECT_EQ(param_1_check(t.s), c.readable) << c.name << " " << c.bg;
  }
}

TEST(InfoWindow, ScriptPathColourAndDoubleClick) {
  Info t;
  t.s.app.install_prefix = t.d / "inst";
  fs::create_directories(t.d / "inst" / "ex");
  fs::create_directories(t.d / "w");
  test::write_all(t.d / "inst" / "ex" / "a.kva", "end\r\n");
  test::write_all(t.d / "w" / "b.kva", "end\r\n");
  t.s.app.settings.kidou_script[2] = (t.d / "w" / "b.kva").string();
  t.s.info.script_path_e = (t.d / "inst" / "ex" / "a.kva").string();
  // Yellow marks a script under the install folder. Slot 2 holds one outside it, so the colour
  // turns White once that path is taken over.
  EXPECT_TRUE(Script_E_color(t.s));
  EXPECT_EQ(t.s.info.script_path_look, BoxLook::Yellow);
  // A slot number outside 1..30 leaves the double click without effect.
  for (const char* num : {"0", "31", "x"}) {
    t.s.info.script_num = num;
    Script_Path_EDblClick(t.s);
    // An unusable number must stop the call before the user is asked anything.
    EXPECT_TRUE(t.ui.questions.empty()) << num;
  }
  t.s.info.script_num = "2";
  Script_Path_EDblClick(t.s);
  ASSERT_EQ(t.ui.questions.size(), 1u);
  EXPECT_EQ(t.ui.questions[0], "ボタン登録されたスクリプトを、リセットします。　良いですか？");
  EXPECT_EQ(t.s.info.script_path_e, (t.d / "w" / "b.kva").string());
  EXPECT_EQ(t.s.info.script_path_look, BoxLook::White);
}

TEST(InfoWindow, DataFileJustRead) {
  Info t;
  ASSERT_TRUE(test::small_store(t.s, 50, 200));
  test::add_node(t.s, 7, 0);
  test::add_node(t.s, 12, 1);
  test::add_elem(t.s, 2, {7, 12});
  show_info_Predata(t.s, "/w/deck.nas");
  EXPECT_EQ(t.s.info.edit_save, "/w/deck.nas");
  EXPECT_EQ(t.s.info.edit_kaku, ".nas");
  EXPECT_EQ(t.s.info.edit_save_look, BoxLook::Lime);
  // The three figures are two nodes, one element and 12 as the highest node number, which is not
  // the node count.
  EXPECT_EQ(t.s.params.summary.model_info_ne, "節点数/要素数/最大節点=2/1/12 節点/要素セット=0");
  EXPECT_TRUE(app::sw(t.s, app::Ctl::P_Pre).checked);
  EXPECT_FALSE(app::sw(t.s, app::Ctl::P_Prem).checked);
}

TEST(InfoWindow, TheAccessCodeShowsTheHiddenImportItem) {
  for (const char* line : {"KST 12", "kst 12", "Node=1000"}) {
    Info t;
    app::sw(t.s, app::Ctl::read_rensei).visible = false;
    t.s.info.shown = true;
    t.s.app.capacity_text = line;
    Panel3Click(t.s);
    // Only a line beginning with the capital letters shows the item; the lower-case one does not.
    // The window closes in all three cases.
    EXPECT_EQ(app::sw(t.s, app::Ctl::read_rensei).visible, std::string(line).rfind("KST", 0) == 0) << line;
    EXPECT_FALSE(t.s.info.shown);
    EXPECT_FALSE(app::sw(t.s, app::Ctl::V_info).checked);
  }
  // The init file may name another code.
  const app::InitFileValues v = app::parse_init_lines({"Info_Code=Zq9", "end"}, false);
  // The code keeps its upper and lower case when it is read from the file.
  EXPECT_EQ(v.info_code, "Zq9");
}

}  // namespace
}  // namespace kv::help
