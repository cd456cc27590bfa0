/*
 * Drives the help window's functions on a session with a headless UI host and compares what they
 * leave in its HelpWindow part: text box lines, caption, selected items, pictures and check marks.
 * The Help fixture supplies a temporary folder, the session and a box that already holds lines. A
 * test first lays out folders or manual files, then calls a function with a word or tab number,
 * then reads the state back. Manual files must exist, and their folder be set, before a word is
 * shown. The width, text box and apostrophe tests need no session.
 */
#include "help/help_window.h"

#include <gtest/gtest.h>

#include "platform/codepage.h"
#include "platform/paths.h"
#include "session/session.h"
#include "shell/shell_state.h"
#include "support/test_support.h"

namespace kv::help {
namespace {
namespace fs = std::filesystem;

// A native name from a CP932 literal.
fs::path u_help_window(const std::string& cp932) { return fs::path(platform::cp932_to_utf8(cp932).text); }

// Gives the form in which the window keeps a folder: the converted path with a closing backslash.
// The path must be one that converts, since the result is dereferenced directly.
std::string cp(const fs::path& native) { return *platform::from_native_path(native) + "\\"; }

// Member order matters: the session is built from ui and the folder, and h refers to a part inside
// the session, so each must be declared after what it uses.
struct Help : ::testing::Test {
  test::TempDir d;
  platform::HeadlessUiHost ui;
  Session s{ui, d.path()};
  HelpWindow& h = s.part<HelpWindow>();
  Help() {
    // Setting a line the box does not hold has no effect, so the lines must exist before a text is
    // written into them.
    h.list_top.pad(106);
    h.window_height = 600;
  }
  // A manual folder holding the named files, each "FILE <name>" in line 0.
  void manual(std::initializer_list<const char*> names) {
    fs::create_directories(d / "ManuaL");
    for (const char* n : names) test::write_all(d / "ManuaL" / n, std::string("FILE ") + n + "\r\n");
    // Slot 1 is the manual folder; slot 0 belongs to the examples and slot 2 to the pictures.
    h.help_folder[1] = cp(d / "ManuaL");
  }
};

TEST(HelpWindowWidths, PicturePanelAndWindowFollowTheScreen) {
  // The window is 50 narrower than the screen and the panel 100 narrower, up to 850 and 800. A
  // screen of 900 just reaches both limits, so 1920 gives the same pair.
  EXPECT_EQ(window_widths(850), std::make_pair(750, 800));
  EXPECT_EQ(window_widths(900), std::make_pair(800, 850));
  EXPECT_EQ(window_widths(1920), std::make_pair(800, 850));
}

TEST_F(Help, FoldersNearestLevelFirstManuaLBeforeTheJapaneseManual) {
  const fs::path prog = d / "g" / "p" / "bin";
  fs::create_directories(prog);
  fs::create_directories(d / "g" / "ManuaL");
  fs::create_directories(d / "g" / "p" / "Help_ManuaL_JP");
  fs::create_directories(d / "real_examples");
  fs::create_directory_symlink(d / "real_examples", d / "g" / "p" / u_help_window("例題"));  // links are followed
  fs::create_directories(d / "Picture");  // the great-grandparent is still searched
  std::array<std::string, 3> f = find_help_folders(prog);
  // The path expected is that of the link, not of the folder it points to.
  EXPECT_EQ(f[0], cp(d / "g" / "p" / u_help_window("例題")));
  // A nearer level beats the preferred name: this folder is one level above bin, while g's ManuaL
  // is two levels above.
  EXPECT_EQ(f[1], cp(d / "g" / "p" / "Help_ManuaL_JP"));
  EXPECT_EQ(f[2], cp(d / "Picture"));

  // With both names on the same level, ManuaL wins.
  fs::create_directories(prog / "ManuaL");
  fs::create_directories(prog / "Help_ManuaL_JP");
  EXPECT_EQ(find_help_folders(prog)[1], cp(prog / "ManuaL"));
}

TEST_F(Help, FoldersFourLevelsOnly) {
  // The levels searched are d, c, b and a. ManuaL in a is therefore still found, while Picture
  // beside a lies one level too far and its entry stays empty.
  const fs::path prog = d / "a" / "b" / "c" / "d";
  fs::create_directories(prog);
  fs::create_directories(d / "Picture");  // four levels above the program's folder
  fs::create_directories(d / "a" / "ManuaL");
  std::array<std::string, 3> f = find_help_folders(prog);
  EXPECT_EQ(f[1], cp(d / "a" / "ManuaL"));
  EXPECT_EQ(f[2], "");
  EXPECT_EQ(f[0], "");
}

TEST_F(Help, CreationFindsTheFoldersBesideTheProgramAndFillsTheLists) {
  fs::create_directories(d / "bin" / "Picture");
  // This is the path of the program itself, so the search starts in its parent folder, bin.
  s.app.program_file = d / "bin" / "kestrovan";
  help_create(s, 1000);
  EXPECT_EQ(h.help_folder[2], cp(d / "bin" / "Picture"));
  EXPECT_EQ(s.app.help_folder, h.help_folder[2]);
  EXPECT_EQ(h.window_width, 850);
  // Tab 1 has no built-in items; listbox2_make fills that list from the script picker.
  const std::size_t sizes[kTabs] = {43, 0, 14, 30, 12, 16};
  for (int t = 0; t < kTabs; ++t) {
    EXPECT_EQ(list_items(t, false).size(), sizes[t]) << t;
    EXPECT_EQ(list_items(t, true).size(), sizes[t]) << t;  // English over Japanese by index
  }
  EXPECT_EQ(list_items(3, true)[25], "about Examples");
  EXPECT_EQ(list_items(3, true)[28], "Running the Examples Quickly");
}

TEST(HelpTextBox, ALineNotHeldCannotBeSet) {
  TextBox b;
  b.set(0, "x");
  EXPECT_TRUE(b.lines.empty());
  b.pad(3);
  b.set(2, "y");
  // Index 3 is one past the last of three lines, so "z" is dropped and the box does not grow.
  b.set(3, "z");
  EXPECT_EQ(b.lines, (std::vector<std::string>{"", "", "y"}));
  b.pad(2);  // padding never shortens
  EXPECT_EQ(b.lines.size(), 3u);
}

TEST(HelpApostrophes, TextBetweenTheFirstAndTheLast) {
  // In "x'a'b'y" the outer apostrophes enclose "a'b", and the middle one stays. With nothing
  // between them the result is one blank, and a text with fewer than two apostrophes comes back
  // unchanged.
  const std::pair<const char*, const char*> cases[] = {
      {"'abc'", "abc"}, {"x'a'b'y", "a'b"}, {"''", " "}, {"a'b", "a'b"}, {"no quote", "no quote"},
      {"前'節点'後", "節点"}, {"'' tail'", "' tail"}};
  for (const auto& [in, out] : cases) EXPECT_EQ(apostrophe_pass(in), out) << in;
}

TEST_F(Help, TextFilesInEveryEncodingBecomeCp932) {
  // The literals in this source are CP932 bytes, so the word has to be converted before it can
  // follow a UTF-8 mark.
  const std::string ja = platform::cp932_to_utf8("節点").text;
  // The first case carries no byte order mark and is taken as CP932; the others are told apart by
  // their marks. The UTF-16 cases pass a length because a zero byte would otherwise end the string
  // early.
  const std::pair<std::string, std::string> cases[] = {
      {"節点\r\n'x'\n", "節点"},                                  // CP932 as it stands
      {"\xEF\xBB\xBF" + ja + "\xF0\x9F\x98\x80\n", "節点?"},      // UTF-8: one "?" per character
      {std::string("\xFF\xFE\xC0\x7B\xB9\x70\x3D\xD8\x00\xDE\x0A\x00", 12), "節点?"},  // UTF-16LE
      {std::string("\xFE\xFF\x7B\xC0\x70\xB9", 6), "節点"},      // UTF-16BE
  };
  for (const auto& [bytes, first] : cases) {
    test::write_all(d / "t.txt", bytes);
    auto lines = read_help_text(d / "t.txt");
    ASSERT_TRUE(lines);
    EXPECT_EQ(lines->at(0), first);
  }
  EXPECT_FALSE(read_help_text(d / "none.txt"));
}

TEST_F(Help, ExplanationFiles) {
  manual({"node_j.txt", "node_copy_j.txt", "setten_sentaku_j.txt", "parameter_j.txt", "quit_j.txt",
          "rcover_ij_j.txt", "version_j.txt", "parameter_file_j.txt", "zokusei_j.txt", "para_keikoku_j.txt"});
  // Several spellings may lead to one file, and "QUIT" and "quit-3" show that neither case nor the
  // added number matters there. The longer words that begin with "パラメータ" have files of their own,
  // so a match on that beginning alone would open the wrong one.
  const std::pair<const char*, const char*> cases[] = {
      {"節点", "node_j.txt"},           {"節点のコピー", "node_copy_j.txt"},  {"節点コピー", "node_copy_j.txt"},
      {"NodeSel", "setten_sentaku_j.txt"}, {"節点選択", "setten_sentaku_j.txt"},
      {"パラメーター", "parameter_j.txt"}, {"パラメータ", "parameter_j.txt"},  {"定数設定", "parameter_j.txt"},
      {"QUIT", "quit_j.txt"},           {"quit-3", "quit_j.txt"},            {"Rカバー分割数", "rcover_ij_j.txt"},
      {"データバージョン", "version_j.txt"}, {"パラメータファイル名", "parameter_file_j.txt"},
      {"要素属性", "zokusei_j.txt"},   {"パラメータ警告", "para_keikoku_j.txt"},
  };
  for (const auto& [word, file] : cases) {
    // Emptied for each word, so that text left by the word before cannot pass for a result.
    h.list_top.lines.assign(106, "");
    show_setumei_text(s, word);
    EXPECT_EQ(h.list_top.line(0), std::string("FILE ") + file) << word;
  }
  EXPECT_TRUE(ui.notices.empty());
}

TEST_F(Help, WordsWithoutAFileShowOnlyTheWord) {
  // This is the file "パラメータ変更" opens. It is present to show that the same word with a "1" added
  // does not open it.
  manual({"para_henkou_j.txt"});
  for (const char* word : {"パラメータ変更1", "円筒カバー分割数", "属性", "node"}) {
    h.list_top.lines.assign(106, "old");
    show_setumei_text(s, word);
    EXPECT_EQ(h.list_top.line(0), word);
    EXPECT_EQ(h.list_top.line(1), "old");  // the caller's lines 1 and 2 stay
    EXPECT_EQ(h.list_top.line(3), "");
    EXPECT_EQ(h.list_top.line(21), "old");
  }
  EXPECT_TRUE(ui.notices.empty());
  EXPECT_EQ(h.caption, "HELP スクリプト命令語説明　　node");
}

TEST_F(Help, ParameterChangeEmptiesTheSiblingSolverLines) {
  fs::create_directories(d / "ManuaL");
  std::string text;
  for (int k = 0; k < 40; ++k) text += "'line " + std::to_string(k) + "'\n";
  test::write_all(d / "ManuaL" / "para_henkou_j.txt", text);
  h.help_folder[1] = cp(d / "ManuaL");
  show_setumei_text(s, "パラメータ変更");
  // The file's 40 lines replace the 106 of the fixture; the box is not padded back.
  EXPECT_EQ(h.list_top.lines.size(), 40u);
  EXPECT_EQ(h.list_top.line(29), "line 29");  // reformatted
  for (int k = 30; k <= 33; ++k) EXPECT_EQ(h.list_top.line(k), "");
  EXPECT_EQ(h.list_top.line(34), "line 34");
  // Showing the word again reads the file afresh, so the lines emptied before return in this
  // edition.
  s.app.edition = Edition::QLarinMesh;
  show_setumei_text(s, "パラメータ変更");
  EXPECT_EQ(h.list_top.line(30), "line 30");
}

// No manual folder is set up here, and the empty notices at the end show that no file was missed.
// "repeat" leads to the text for loop, and "End" is matched whatever its case.
TEST_F(Help, BuiltInTexts) {
  struct {
    const char* word;
    int line;
    const char* begins;
  } cases[] = {
      {"要素属性ELF", 1, "要素属性ELF"}, {"節点番号", 1, "節点番号"}, {"補間座標系", 1, "補間座標系"},
      {"全体系", 1, "全体系"},           {"repeat", 3, "loop"},       {"End", 1, "end"},
  };
  for (const auto& c : cases) {
    h.list_top.lines.assign(106, "old");
    show_setumei_text(s, c.word);
    EXPECT_TRUE(h.list_top.line(c.line).starts_with(c.begins)) << c.word << ": " << h.list_top.line(c.line);
  }
  EXPECT_TRUE(ui.notices.empty());
}

TEST_F(Help, AMissingFileIsReportedExceptInTheRnVetchEdition) {
  manual({});
  show_setumei_text(s, "節点");
  ASSERT_EQ(ui.notices.size(), 1u);
  EXPECT_EQ(ui.notices[0], "file " + h.help_folder[1] + "node_j.txt not exist");
  EXPECT_EQ(h.list_top.line(0), "節点");
  // The count stays at the one notice from the first call, so the second call added none.
  s.app.edition = Edition::RNVetch;
  show_setumei_text(s, "節点");
  EXPECT_EQ(ui.notices.size(), 1u);
}

TEST_F(Help, CommandListItemForAWord) {
  h.lists[1] = {"!", "loop", "loopend", "出力メニュー表示", "スクリプトバージョン", "パラメータ", "節点", "節点"};
  std::string picker;
  // The picker's text is captured by reference, so each case below can change it without setting
  // the hook again.
  h.script.picker_text = [&picker] { return picker; };
  // The picker's text goes before the word, and the part up to the comma must match whole:
  // "loopend,1" selects 2, not "loop" at 1. With an empty picker the word decides, also by near
  // matches. Of two equal items the later is taken, so "節点" gives 7. The last case relies on the
  // one before it: an unknown word leaves the selection at 7.
  struct {
    const char* picker;
    const char* word;
    int selected;
  } cases[] = {
      {"loopend,1", "節点", 2}, {"loop,1", "x", 1},  {"!note", "節点", 0}, {"", "データバージョン", 4},
      {"", "出力メニュー", 3},  {"", "パラメーター", 5}, {"", "節点", 7},    {"", "無い語", 7},
  };
  for (const auto& c : cases) {
    picker = c.picker;
    List2_itemindex_set(s, c.word);
    EXPECT_EQ(h.selected[1], c.selected) << c.picker << " " << c.word;
  }
}

TEST_F(Help, PositionHelpSizesTheBoxAndShowsPictures) {
  struct {
    const char* topic;
    int height;
    const char* picture;
  } cases[] = {{"elem", 300, "Image_elem"},      {"elemcopy", 400, "men_bangou_1"}, {"ボタン名", 300, "teikei_2"},
               {"Rカバー分割数", 400, "Rcover_H"}, {"節点補間", 300, "image_nodefill"}, {"quit", 300, "zahyou_jiku"}};
  for (const auto& c : cases) {
    // Pictures of the previous topic would otherwise remain and could satisfy the check below.
    Picture_del(s);
    list_idou(s, c.topic);
    EXPECT_EQ(h.list_top_height, c.height) << c.topic;
    EXPECT_TRUE(h.pictures.contains(c.picture)) << c.topic;
    EXPECT_TRUE(h.picture_panel_shown);
  }
  Picture_del(s);
  // A topic without pictures hides the panel and gives the box the height of the frame less 6.
  list_idou(s, "節点");
  EXPECT_FALSE(h.picture_panel_shown);
  EXPECT_EQ(h.list_top_height, h.frame_height - 6);
}

TEST_F(Help, LinkSwitchAndClosing) {
  RENDOU(s, 1);
  EXPECT_TRUE(h.linked && h.ren_on_checked && !h.ren_off_checked);
  // A value of 3 clears both marks but leaves the link as it was.
  RENDOU(s, 3);
  EXPECT_TRUE(h.linked);
  EXPECT_FALSE(h.ren_on_checked || h.ren_off_checked);
  BP_RClick(s);
  EXPECT_TRUE(!h.linked && h.ren_off_checked);
  // All three are set beforehand so that their clearing by FormClose can be seen.
  h.help_ex_checked = h.shelp_checked = h.help1_checked = true;
  FormClose(s);
  EXPECT_TRUE(h.lists_grey && h.list_top_grey);
  EXPECT_FALSE(h.help_ex_checked || h.shelp_checked || h.help1_checked);
  HELP_EXClick(s);
  EXPECT_FALSE(h.lists_grey || h.list_top_grey);
  EXPECT_TRUE(h.help_ex_checked && !h.shelp_checked && h.tab == 3);
}

TEST_F(Help, ScriptHelpMenuOpensTheCommandListOnThePickersWord) {
  h.script.picker_items = [] { return std::vector<std::string>{"include", "節点", "要素"}; };
  h.script.picker_text = [] { return std::string("要素"); };
  std::vector<std::string> told;
  h.script.text_box_set = [&told](const std::string& w) { told.push_back(w); };
  listbox2_make(s);
  EXPECT_EQ(h.selected[1], 0);
  // Closing turns the lists grey, so the check after SHELPClick shows that opening restores them.
  FormClose(s);
  SHELPClick(s);
  EXPECT_TRUE(h.shown && !h.lists_grey && !h.list_top_grey);
  EXPECT_EQ(h.tab, 1);
  EXPECT_EQ(h.selected[1], 2);
  EXPECT_EQ(h.list_top.line(0), "要素");
  EXPECT_EQ(h.caption, "HELP　 スクリプト命令語説明　　要素");
  EXPECT_EQ(told, (std::vector<std::string>{"要素", "要素"}));  // the picker takes the item
  EXPECT_TRUE(h.shelp_checked && h.help1_checked && !h.help_ex_checked);
}

TEST_F(Help, TabSwitchingPadsTheBoxAndKeepsTheListWhileBusy) {
  for (int t = 0; t < kTabs; ++t) h.lists[static_cast<std::size_t>(t)] = list_items(t, false);
  // The fixture's 106 lines would hide the padding to 66, because padding never shortens the box.
  h.list_top.lines.clear();
  HELP_SET(s, 2);
  EXPECT_EQ(h.tab, 2);
  EXPECT_EQ(h.list_top.lines.size(), 66u);
  EXPECT_TRUE(h.shelp_checked && !h.help_ex_checked);
  EXPECT_EQ(h.caption, "HELP　 スクリプト記述ルール　　スクリプト記述ルール");
  // While a script is busy the tab number changes but the list on show does not, so tab and
  // shown_list may differ.
  s.script.busy = true;
  HELP_SET(s, 5);
  EXPECT_EQ(h.shown_list, 2);  // only the buttons follow
  EXPECT_EQ(h.tab, 5);
  s.script.busy = false;
  h.tab = -1;
  HELP_SET(s, -1);
  EXPECT_EQ(h.tab, -1);
  EXPECT_TRUE(h.picture_panel_shown);
}

TEST_F(Help, ExamplesTabWithoutAnExamplesFolder) {
  h.lists[3] = list_items(3, false);
  h.selected[3] = 0;
  listbox4_set(s);
  EXPECT_EQ(h.list_top.line(0), "!  平板");
  EXPECT_FALSE(h.list_top_shown);
  EXPECT_FALSE(h.list4_marked);
  EXPECT_EQ(h.caption, "HELP　 簡単な例題の紹介（クリックで簡易実行）　　現在利用不可");
}

}  // namespace
}  // namespace kv::help
