// The help content: main-operation topics, rules, PrePost and batch rules,
// the built-in English examples, the files that ship, and every example the
// help gives run through the batch mode.
#include "common/set_array.h"
#include "help/help_texts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <regex>
#include <set>

#include "model/text.h"
#include "platform/codepage.h"
#include "platform/paths.h"
#include "shell/shell_state.h"
#include "support/english_exceptions.h"
#include "support/script_run.h"

namespace kv::help {
namespace {
namespace fs = std::filesystem;

// Japanese literals here are code page text, while paths on disk are UTF-8, so names are converted
// before they reach the file system.
fs::path u(const std::string& cp932) { return fs::path(platform::cp932_to_utf8(cp932).text); }
fs::path shipped() { return fs::path(KV_TEST_DATA).parent_path().parent_path() / "help"; }

struct Content : ::testing::Test {
  test::TempDir d;
  platform::HeadlessUiHost ui;
  Session s{ui, d.path()};
  HelpWindow& h = s.part<HelpWindow>();
  Content() {
    install_topic_texts(h.topics);
    // Gives the box its lines before any topic is set. The tests recognise a line without text by
    // its single blank, so they compare with " " rather than with an empty string.
    h.list_top.pad(106);
    h.window_height = 600;
    h.frame_height = 560;
  }
  // Puts a manual file into the temporary drive and points the manual folder there. Until a test
  // calls this, help_folder[1] is not set by the fixture, so the topics show what they have
  // without a file.
  void manual_file(const std::string& name, const std::string& text) {
    fs::create_directories(d / "ManuaL");
    test::write_all(d / "ManuaL" / u(name), text);
    h.help_folder[1] = *platform::from_native_path(d / "ManuaL") + "\\";
  }
  // Choosing a main-operation topic takes both calls, in this order.
  void topic1(const std::string& t) {
    Panel_set_1(s, t);
    panel_set_1p(s, t);
  }
  // True if each named picture is present; others may be there too. Tests that must rule out extra
  // pictures compare the whole set instead.
  bool shows(std::initializer_list<const char*> p) const {
    return std::all_of(p.begin(), p.end(), [&](const char* x) { return h.pictures.count(x) > 0; });
  }
  // Makes the example the only entry of its list and selects it, so listbox4_set handles exactly
  // this name whatever the real list holds.
  void example(const std::string& name, bool eng = true) {
    s.app.eng_mode = eng;
    h.lists[3] = {name};
    h.selected[3] = 0;
    listbox4_set(s);
  }
};

TEST_F(Content, ProvisionalBuildAndStartUpShareTheirTextWithTheirOwnPictureSize) {
  topic1("仮作成・作成");
  for (std::size_t k = 2; k <= 8; ++k) EXPECT_NE(h.list_top.line(k), " ") << k;
  EXPECT_NE(h.list_top.line(7).find("「仮作成・作成」"), std::string::npos);
  EXPECT_EQ(h.picture_size["Main_Top"], (std::pair{470, 276}));
  EXPECT_TRUE(shows({"Main_Top"}));
  // Kept to compare with the next topic: the two share their text, while the same picture is shown
  // at 470 x 276 for one and 708 x 410 for the other.
  const std::string line2 = h.list_top.line(2);
  topic1("スクリプトの起動");
  EXPECT_EQ(h.list_top.line(2), line2);
  EXPECT_EQ(h.picture_size["Main_Top"], (std::pair{708, 410}));
}

TEST_F(Content, DrawTopicsShowTheirPictures) {
  topic1("Draw Elements");
  EXPECT_EQ(h.pictures, (std::set<std::string>{"image_idou", "setten_sel_1", "zokusei_1", "zokusei_2"}));
  topic1("Draw model");
  // Comparing the whole set shows that zokusei_1 and zokusei_2 from the topic before are gone, not
  // merely that the new pictures were added.
  EXPECT_EQ(h.pictures, (std::set<std::string>{"image_idou", "setten_sel_1"}));
  topic1("Draw nodes");
  EXPECT_EQ(h.pictures, (std::set<std::string>{"image_idou", "setten_sel_1"}));
}

TEST_F(Content, ExecuteScriptKeepsItsLinesAndTheExtractionPictureKeepsTheMemoLow) {
  topic1("Execute Script");
  EXPECT_EQ(h.list_top.line(0), "Execute Script");
  for (std::size_t k = 2; k <= 7; ++k) EXPECT_NE(h.list_top.line(k), " ") << k;
  EXPECT_TRUE(shows({"Main_Top"}));
  topic1("モデル(抽出)表示(理解のイメ-ジ図)");
  EXPECT_EQ(h.list_top_height, 115);
  // The picture panel starts three units below the list box, so it must follow whenever the box
  // changes its height.
  EXPECT_EQ(h.picture_panel_top, h.list_top_in_frame + 115 + 3);
  EXPECT_TRUE(shows({"Image_NodeSEL_Image", "setten_sel_1"}));
  EXPECT_EQ(h.picture_top["setten_sel_1"], 320);
  // A lower window for the next two topics: at the same 400 one gives its box 300 and the other
  // 210, so the height depends on the topic as well as on the window.
  h.window_height = 400;
  topic1("モデル規模の設定");
  EXPECT_EQ(h.list_top_height, 300);
  topic1("デバッグ");
  EXPECT_EQ(h.list_top_height, 210);
}

TEST_F(Content, CommandLineSampleFollowsTheEdition) {
  // The sample line quotes the program's own path, so it needs a known value before the topic is
  // set.
  s.app.program_file = d / "bin" / "kestrovan";
  topic1("コマンドベース（非GUI）動作");
  const std::string program = *platform::from_native_path(s.app.program_file);
  EXPECT_TRUE(h.list_top.line(14).starts_with("\"" + program + "\" ")) << h.list_top.line(14);
  EXPECT_EQ(h.list_top.line(13), "rm -f LIST.txt");
  s.app.edition = Edition::QLarinMesh;
  // The slot holds a drive-letter path, and the sample must show it as a path of this system:
  // C:\models\slot2.kva turns into models/slot2.kva under the temporary drive.
  s.app.settings.kidou_script[2] = "C:\\models\\slot2.kva";
  topic1("コマンドベース（非GUI）動作");
  const std::string l14 = h.list_top.line(14);
  EXPECT_TRUE(l14.starts_with(program + " ")) << l14;
  EXPECT_NE(l14.find(*platform::from_native_path(d / "models" / "slot2.kva")), std::string::npos) << l14;
  EXPECT_TRUE(l14.ends_with(".unv"));
}

TEST_F(Content, EnglishExamplesGoToTheirRoutines) {
  example("Plate with a Hole");
  EXPECT_NE(h.list_top.line(13).find("cylind_cordinate"), std::string::npos);
  example("Plane Plate 1");
  EXPECT_EQ(h.list_top.line(2), "! A flat plate of four-node shells");
  const std::string v1 = h.list_top.line(15), e1 = h.list_top.line(16);
  example("Plane Plate 2");
  EXPECT_NE(h.list_top.line(15), v1);
  EXPECT_EQ(h.list_top.line(16), "");
  EXPECT_NE(e1, "");
  example("Key & Shaft");
  EXPECT_EQ(h.list_top.line(0), "!  Key & Shaft");
  // Apart from the heading the page is blank; a line may be a single blank or empty, and both are
  // accepted.
  for (std::size_t k = 1; k < h.list_top.lines.size(); ++k) EXPECT_TRUE(h.list_top.line(k) == " " || h.list_top.line(k).empty()) << k;
  example("Divided Area");
  EXPECT_TRUE(h.list_top.line(0).starts_with("! Divided area"));
  example("Hairpin Solid Pipe");
  EXPECT_TRUE(h.list_top.line(1).starts_with("! Hairpin pipe"));
  EXPECT_EQ(h.list_top.line(52), "end");
  for (std::size_t k = 1; k <= 52; ++k) EXPECT_NE(h.list_top.line(k), " ") << k;
  example("Hairpin Shell Pipe 1");
  // Copied before the second variant overwrites the box; there the same line is empty.
  const std::string elem1 = h.list_top.line(25);
  example("Hairpin Shell Pipe 2");
  EXPECT_EQ(elem1, "elem,1,2,102,101");
  EXPECT_EQ(h.list_top.line(25), "");
  EXPECT_TRUE(h.list_top.line(16).ends_with(",,,,1"));
}

TEST_F(Content, RulesTopics) {
  h.window_height = 600;
  Panel_set_3(s, " 単位");
  // A topic without pictures gives the list box the rest of the frame, less a margin of three.
  EXPECT_EQ(h.list_top_height, h.frame_height - h.list_top_in_frame - 3);
  EXPECT_EQ(h.list_top.line(0), " 単位");
  EXPECT_EQ(h.list_top.line(1), " ");
  EXPECT_TRUE(h.pictures.empty());
  // The second line begins with a quoted text, and only the part between the quotes is kept: 'mm'
  // with its trailing words is shown as mm.
  manual_file("unit_j.txt", "単位のファイル\r\n'mm' の長さ\r\n");
  Panel_set_3(s, " 単位");
  EXPECT_EQ(h.list_top.lines, (std::vector<std::string>{"単位のファイル", "mm"}));
  // Reading the file left the box with just two lines, so it is filled up again before a topic
  // that uses the built-in text.
  h.list_top.pad(66);
  Panel_set_3(s, " Unit");
  EXPECT_NE(h.list_top.line(1).find("'mm'"), std::string::npos);
  EXPECT_TRUE(h.pictures.empty());
  Panel_set_3(s, " ダブルクリック");
  EXPECT_EQ(h.pictures, (std::set<std::string>{"Image_click_e2"}));
  EXPECT_EQ(h.list_top.line(1), "　");
  EXPECT_EQ(h.list_top.line(3), " ");  // the click text's line stays blank
  // The click topics limit their box by the window: a height of 200 gives 100, but 400 gives only
  // 150, so it is not a fixed share.
  h.window_height = 200;
  Panel_set_3(s, " クリック");
  EXPECT_EQ(h.list_top_height, 100);
  EXPECT_EQ(h.pictures, (std::set<std::string>{"Image_click_e"}));
  h.window_height = 400;
  Panel_set_3(s, " クリック");
  EXPECT_EQ(h.list_top_height, 150);
}

TEST_F(Content, PrePostAndBatchRules) {
  // Two files with different contents, so each command word is seen to open its own; the words are
  // given in mixed and in lower case.
  manual_file("setten_sentaku_j.txt", "NODESEL FILE\r\n");
  manual_file("youso_sentaku_j.txt", "ELEMSEL FILE\r\n");
  Panel_set_5(s, "Nodesel");
  EXPECT_EQ(h.list_top.lines, std::vector<std::string>{"NODESEL FILE"});
  Panel_set_5(s, "elemsel");
  EXPECT_EQ(h.list_top.lines, std::vector<std::string>{"ELEMSEL FILE"});
  // The file topics replaced the box's contents with a single line, so the lines are restored
  // before the next topic.
  h.list_top.pad(106);
  Panel_set_5(s, "Temp");
  EXPECT_EQ(h.list_top.line(0), "Temp");
  EXPECT_EQ(h.caption, "HELP スクリプト命令語説明　　Temp");
  h.list_top.pad(95);
  Panel_set_5(s, "Location of Prepost Panel");
  EXPECT_NE(h.list_top.line(2), " ");
  EXPECT_TRUE(shows({"elem_sel_w", "teikei_1"}));
  // teikei_2 belongs to the "locationx" page, which is checked next; here it must be absent
  // although teikei_1 is on both pages.
  EXPECT_FALSE(h.pictures.count("teikei_2"));
  Panel_set_5(s, "locationx");
  for (std::size_t k = 1; k < h.list_top.lines.size(); ++k) EXPECT_EQ(h.list_top.line(k), " ") << k;
  EXPECT_TRUE(shows({"teikei_2", "teikei_1"}));
  for (bool eng : {false, true}) {
    s.app.eng_mode = eng;
    // Each line starts as "x", so a line the routine fails to blank shows up as a difference
    // instead of passing by chance.
    h.list_top.lines.assign(80, "x");
    Panel_set_6(s, "バッチ編集ファイル");
    // Index of the last line with text: 39 lines in English, 63 in Japanese.
    const std::size_t last = eng ? 38 : 62;
    // Both sides are truth values: lines up to last must hold text and the later ones must be
    // blank, so a text that is too short fails as well as one that is too long.
    for (std::size_t k = 0; k < 80; ++k) EXPECT_EQ(h.list_top.line(k) != " ", k <= last) << eng << " " << k;
    // The batch lines are sh lines on this system: no Windows commands or names.
    for (const std::string& line : h.list_top.lines)
      for (const char* windows : {".bat", "dir ", "copy "}) EXPECT_EQ(line.find(windows), std::string::npos) << line;
  }
}

// --- The shipped files and every example the help gives ------------------------------

std::vector<std::string> example_names() {
  // The list also holds blank entries and two notes. The notes are text files rather than scripts,
  // so they are left out here and added by name where the folder is checked.
  std::vector<std::string> out;
  for (const std::string& n : list_items(3, false))
    if (!n.empty() && n != "例題の簡易実行について" && n != "モデル構築のコツ") out.push_back(n);
  return out;
}

TEST(HelpFiles, TheExamplesFolderHoldsTheExamplesAndNotes) {
  std::set<std::string> want;
  for (const std::string& n : example_names()) want.insert(n + ".kva");
  want.insert("例題の簡易実行について.txt");
  want.insert("モデル構築のコツ.txt");
  // The 24 examples and the two notes. Checked before the English twins are added, so a duplicate
  // or missing list entry shows here.
  ASSERT_EQ(want.size(), 26u);
  // The English twins of what English mode lists under its Japanese name.
  for (const char* twin : {"シュワルツの提灯_e.kva", "例題の簡易実行について_e.txt", "モデル構築のコツ_e.txt"}) want.insert(twin);
  std::set<std::string> got;
  for (const auto& e : fs::directory_iterator(shipped() / u("例題"))) {
    const std::string bytes = test::read_all(e.path());
    // The conversion can fail for a name the code page cannot hold, so the result is tested before
    // it is dereferenced.
    const auto name = platform::from_native_path(e.path().filename());
    ASSERT_TRUE(name);
    got.insert(*name);
    // One encoding for every help file: UTF-8 with its mark, as the manual.
    ASSERT_TRUE(bytes.starts_with("\xEF\xBB\xBF")) << *name;
    // The mark itself is skipped; the rest must fit the code page in which the help box holds its
    // lines.
    EXPECT_TRUE(platform::utf8_to_cp932(bytes.substr(3)).ok) << *name;
    if (name->ends_with(".kva")) {
      EXPECT_TRUE(bytes.substr(3).starts_with("!")) << *name;
      // Looks at the byte before each line feed: a carriage return must stand there, and i > 0
      // keeps the index valid if the file began with a line feed.
      for (std::size_t i = bytes.find('\n'); i != std::string::npos; i = bytes.find('\n', i + 1))
        ASSERT_TRUE(i > 0 && bytes[i - 1] == '\r') << *name;
    }
  }
  // Equality of the sets fails for a stray file as well as for a missing one, so adding an example
  // means extending the list too.
  EXPECT_EQ(got, want);
}

TEST(HelpFiles, TheManualHoldsTheSixtyOneFilesInBothLanguages) {
  const std::vector<std::string> names = {
      "rinkaku_j.txt", "parameter_zushi_j.txt", "elem_del_j.txt", "node_compress_j.txt", "node_merge_j.txt",
      "node_del_j.txt", "hairetu_narabi_j.txt", "node_j.txt", "elem_j.txt", "elem_copy_j.txt", "saitan_j.txt",
      "entou_j.txt", "hairetu_j.txt", "type_j.txt", "zairyou_j.txt", "kyoyou_j.txt", "version_j.txt", "solver_j.txt",
      "parameter_file_j.txt", "angle_j.txt", "keta_j.txt", "output_j.txt", "setten_shuturyoku_j.txt",
      "setten_shuturyoku_card_j.txt", "youso_shuturyoku_card_j.txt", "youso_shuturyoku_j.txt", "quit_j.txt",
      "loop_j.txt", "loopend_j.txt", "if_j.txt", "endif_j.txt", "goto_j.txt", "error_j.txt", "moji_j.txt",
      "para_henkou_j.txt", "byouga_j.txt", "item_j.txt", "button_j.txt", "setten_sentaku_j.txt",
      "youso_sentaku_j.txt", "hensuu_j.txt", "para_keikoku_j.txt", "parameter_j.txt", "node_copy_j.txt",
      "setten_idou_j.txt", "setten_hokan_j.txt", "taishow_j.txt", "rcover_j.txt", "rcover_ij_j.txt",
      "include_path_j.txt", "change_filename_j.txt", "zokusei_j.txt", "file_input_j.txt",
      // rules, units, debugging, guides
      "kijyutu_rule_j.txt", "unit_j.txt", "debug_j.txt", "guide_1_j.txt", "guide_2_j.txt",
      // main-operation topics
      "script_kijyutu_j.txt", "model_size_j.txt", "solver_set_j.txt"};
  // Counted on the vector, because the set built next would swallow a name entered twice.
  ASSERT_EQ(names.size(), 61u);
  std::set<std::string> want(names.begin(), names.end());
  // Drops the six characters of "_j.txt": "if_j.txt" gives "if_e.txt".
  for (const std::string& n : names) want.insert(n.substr(0, n.size() - 6) + "_e.txt");  // the English twin
  std::set<std::string> got;
  for (const auto& e : fs::directory_iterator(shipped() / "ManuaL")) {
    got.insert(e.path().filename().string());
    const std::string bytes = test::read_all(e.path());
    ASSERT_TRUE(bytes.starts_with("\xEF\xBB\xBF")) << e.path();
    const auto lines = read_help_text(e.path());
    ASSERT_TRUE(lines);
    // No line may contain a question mark once it is read, so the manual texts must also do
    // without one in their own wording.
    for (const std::string& l : *lines) EXPECT_EQ(l.find('?'), std::string::npos) << e.path() << ": " << l;
  }
  EXPECT_EQ(got, want);
}

TEST(HelpFiles, TheBuildPlacesTheFoldersBesideTheProgram) {
  // Starts from the folder of the built program, not from the source tree, so this checks that the
  // build has put the help folders in place.
  const auto folders = find_help_folders(fs::path(KESTROVAN_BIN).parent_path());
  EXPECT_TRUE(folders[0].ends_with("例題\\")) << folders[0];
  EXPECT_TRUE(folders[1].ends_with("ManuaL\\")) << folders[1];
}

// Every whole script the help gives: the example files, every built-in
// English example (each variant), and each block of a help file that opens
// with a line "![script]" and runs to its line "end".
struct Example {
  // The file name, or the list name for a built-in example; kModels and the marker checks look
  // examples up by it.
  std::string where, text;
};

// Gathers the scripts from the example files, the start-up scripts, the manual's blocks and the
// built-in English examples. The first two are taken as raw UTF-8 file bytes, the others as the
// lines the help box or read_help_text gives, so a caller must expect either encoding.
std::vector<Example> every_example() {
  std::vector<Example> out;
  for (const auto& e : fs::directory_iterator(shipped() / u("例題")))
    if (e.path().extension() == ".kva") out.push_back({e.path().filename().string(), test::read_all(e.path())});
  // The English start-up scripts.
  for (const auto& e : fs::directory_iterator(shipped() / "Demo_Script"))
    out.push_back({"Demo_Script/" + e.path().filename().string(), test::read_all(e.path())});
  for (const auto& e : fs::directory_iterator(shipped() / "ManuaL")) {
    const auto lines = read_help_text(e.path());
    std::string block;
    bool in = false;
    for (const std::string& l : *lines) {
      if (l.starts_with("![script]")) in = true;
      // Unlike the comparison in the manual test, the opening line and the comments are kept,
      // because the block is run as a script.
      if (in) block += l + "\n";
      if (in && l == "end") {
        out.push_back({e.path().filename().string(), block});
        block.clear();
        in = false;
      }
    }
    // A block still open at the end of the file was never added to the list, so without this check
    // its example would go untested in silence.
    EXPECT_FALSE(in) << e.path() << ": a script block without its end";
  }
  // A free function has no fixture to lean on, so it sets up its own session; it is separate from
  // the one in which the scripts later run.
  test::TempDir d;
  platform::HeadlessUiHost ui;
  Session s{ui, d.path()};
  HelpWindow& h = s.part<HelpWindow>();
  install_topic_texts(h.topics);
  s.app.eng_mode = true;
  h.lists[3] = list_items(3, true);
  for (std::size_t k = 0; k < h.lists[3].size(); ++k) {
    // Blanked before each example, so the "end" of a longer one before it cannot be taken for part
    // of this one.
    h.list_top.lines.assign(96, " ");
    h.selected[3] = static_cast<int>(k);
    listbox4_set(s);
    const auto& l = h.list_top.lines;
    // Only a line that is exactly "end" marks a whole script; "Key & Shaft", with nothing but its
    // heading, is passed over here.
    if (std::find(l.begin(), l.end(), "end") == l.end()) continue;  // a note or a file example
    std::string text;
    for (const std::string& x : l) text += x + "\r\n";
    out.push_back({h.lists[3][k], text});
  }
  return out;
}

// Room for the examples' node numbering; each example runs in both languages.
// Nodes and elements of the built-in examples: variants build the same model.
const std::map<std::string, std::pair<int, int>> kModels = {
    {"Plane Plate 1", {231, 200}},         {"Plane Plate 2", {231, 200}},      {"Plane Plate 3", {231, 200}},
    {"Plane Hexa Solid 1", {308, 180}},    {"Plane Hexa Solid 2", {308, 180}}, {"Shell Pipe 1", {176, 160}},
    {"Shell Pipe 2", {176, 160}},          {"Solid Pipe 1", {792, 480}},       {"Solid Pipe 2", {792, 480}},
    {"Solid Shaft", {1109, 672}},          {"Hairpin Shell Pipe 1", {348, 336}},
    {"Hairpin Shell Pipe 2", {348, 336}}, {"Hairpin Solid Pipe", {1200, 864}},
    {"Plate with a Hole", {63, 48}},       {"Pipe Fin 1", {160, 144}},         {"Pipe Fin 2", {160, 144}},
    {"Magnet Model", {360, 128}},          {"Divided Area", {60, 20}},
};

struct EveryExample : test::ScriptRun {
  EveryExample() : ScriptRun(false) {
    auto& k = s.model.caps;
    // The capacities must be set before Set_array, which allocates by them.
    k.ne_capacity = 20000;
    k.node_num_max = 200000;
    k.data_capacity = 20000;
    // EXPECT, because a fatal assertion cannot be used in a constructor.
    EXPECT_EQ(app::Set_array(s), app::AllocResult::Ok);
  }
};

TEST_F(EveryExample, RunsCleanInBatchMode) {
  const std::vector<Example> all = every_example();
  // Guards against folders or lists that come up nearly empty, in which case the loop below would
  // pass without testing much.
  EXPECT_GE(all.size(), 24u + 18u);  // the example files and the built-in examples at least
  for (const Example& e : all)
    for (bool english : {false, true}) {
      s.app.eng_mode = english;
      // Messages and error text gather in the session and the stream, so both are emptied before
      // each run; otherwise one failure would be reported for the examples after it as well.
      s.script.process_list.clear();
      err.str("");
      const int rc = run(e.text);
      std::string said;
      const auto lines = messages();
      // Takes the last three messages for the failure text. The size is compared first because it
      // is unsigned: with two lines, 2 - 3 would wrap to a huge start index and nothing would be
      // shown.
      for (std::size_t k = lines.size() > 3 ? lines.size() - 3 : 0; k < lines.size(); ++k) said += lines[k] + "\n";
      EXPECT_EQ(rc, 0) << e.where << " english " << english << "\n" << platform::cp932_to_utf8(said).text << err.str();
      for (const std::string& m : messages()) {
        // The Japanese word is searched in the message as it is, the English one in a lower-case
        // copy, so "Error" and "ERROR" are caught too.
        EXPECT_TRUE(m.find("エラー") == std::string::npos && model::lower_copy(m).find("error") == std::string::npos)
            << e.where << ": " << platform::cp932_to_utf8(m).text;
        // Paths as this system names them, never "C:\..." (a backslash byte may end a double-byte character).
        const std::string said = platform::cp932_to_utf8(m).text;
        // One letter, a colon and a backslash, with no letter before it: "C:\x" matches, while the
        // end of a longer word before a colon does not.
        EXPECT_FALSE(std::regex_search(said, std::regex("(^|[^A-Za-z])[A-Za-z]:\\\\"))) << e.where << ": " << said;
      }
      EXPECT_GT(s.model.node_count, 0) << e.where;
      // The change markers the plate and block examples show, in both forms.
      if (e.where == "Plane Plate 1") {
        // The marker must stand in the example's text, yet nothing may be counted as replaced,
        // since the value it gives is the one already in force.
        EXPECT_NE(e.text.find("changed_para,nw,10"), std::string::npos) << e.where;
        EXPECT_EQ(s.script.tikan_count, 0) << e.where;  // nw is 10: nothing to mark
      }
      for (const auto& [name, marker] : {std::pair{"Plane Hexa Solid", "m>>10"}, {"Shell Pipe", "changed_para,nc,16"},
                                         {"Solid Pipe", "nc>>24"}, {"Solid Shaft", "nl>>6"}})
        if (e.where.starts_with(name)) { EXPECT_NE(e.text.find(marker), std::string::npos) << e.where; }
      // Only the built-in examples have an entry. The counts catch a script that runs without an
      // error but builds another model: "Plane Plate 1" must give 231 nodes and 200 elements, as a
      // grid of 20 by 10 cells does with its 21 x 11 nodes.
      if (const auto model = kModels.find(e.where); model != kModels.end()) {
        EXPECT_EQ((std::pair{s.model.node_count, s.model.elem_count}), model->second) << e.where;
      }
    }
}

// The Japanese runs of a UTF-8 text (kana, kanji, full-width forms).
std::vector<std::string> japanese_runs(const std::string& utf8) {
  // Neighbouring Japanese characters are joined into one string and any other character ends it,
  // so "エラー 12 値" gives two runs, "エラー" and "値".
  std::vector<std::string> runs;
  std::string run;
  for (std::size_t k = 0; k < utf8.size();) {
    const auto c = static_cast<unsigned char>(utf8[k]);
    // The length of a character follows from its first byte: kana and common kanji start at 0xE0
    // or above and take three bytes, plain ASCII takes one. Stepping by whole characters keeps
    // has_japanese from seeing half of one.
    const std::size_t n = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
    const std::string ch = utf8.substr(k, n);
    k += n;
    if (test::has_japanese(ch)) {
      run += ch;
    } else if (!run.empty()) {
      runs.push_back(run);
      run.clear();
    }
  }
  // A run that reaches the end of the text has no following character to close it, so it is added
  // here.
  if (!run.empty()) runs.push_back(run);
  return runs;
}

// English mode: every example (the help's and examples/) runs without a
// Japanese word in its messages, but for what the message quotes from the
// script itself (comments, parameter-window labels, names).
TEST_F(EveryExample, EnglishRunsSayNothingInJapanese) {
  // A copy that can grow, as the scripts from the examples folder are added to those of the help.
  std::vector<Example> all = every_example();
  const fs::path top = fs::path(KV_TEST_DATA).parent_path().parent_path();
  for (const auto& e : fs::directory_iterator(top / "examples"))
    if (e.path().extension() == ".kva") all.push_back({e.path().filename().string(), test::read_all(e.path())});
  s.app.eng_mode = true;
  // Offending messages are collected instead of failing at the first, so the comparison at the end
  // prints them together with their examples.
  std::string japanese;
  for (const Example& e : all) {
    s.script.process_list.clear();
    // The return code is not looked at: this test is about the wording, and the run test above
    // checks that the help's examples succeed.
    run(e.text);
    // The script as UTF-8 whichever encoding it is in.
    const std::string script = e.text + "\n" + platform::cp932_to_utf8(e.text).text;
    // Each Japanese run in a message must occur in the script, which is what makes it a quotation.
    // The script is searched both as it stands and converted, because the message has been turned
    // into UTF-8 while the script may be in either encoding.
    for (const std::string& m : messages()) {
      const std::string said = platform::cp932_to_utf8(m).text;
      if (test::japanese_allowed("", said)) continue;
      for (const std::string& r : japanese_runs(said))
        if (script.find(r) == std::string::npos) japanese += e.where + ": " + said + "\n";
    }
  }
  EXPECT_EQ(japanese, "");
}

// Every solver line a help file shows as a command (indented two blanks)
// runs as written under a small model, in both languages.
TEST_F(EveryExample, SolverLinesRunAsWritten) {
  std::vector<Example> lines;
  // The folder holds the manual in both languages, so the Japanese and the English command words
  // are both picked up.
  for (const auto& e : fs::directory_iterator(shipped() / "ManuaL")) {
    const auto text = read_help_text(e.path());
    ASSERT_TRUE(text) << e.path();
    for (const std::string& l : *text) {
      if (!l.starts_with("  ")) continue;
      // The word runs from the third character to the comma: in "  solver,x" the comma is at 8,
      // and 8 - 2 = 6 characters give "solver". Without a comma npos - 2 is still larger than any
      // line, so the rest of the line is taken.
      const std::string word = model::lower_copy(l.substr(2, l.find(',') - 2));
      if (word == "計算ソフト" || word == "solver" || word == "set_solver") lines.push_back({e.path().filename().string(), l.substr(2)});
    }
  }
  // With no line found the loop below would not run at all and the test would pass empty.
  ASSERT_GE(lines.size(), 2u);
  for (const Example& e : lines)
    for (bool english : {false, true}) {
      s.app.eng_mode = english;
      s.script.process_list.clear();
      // The line is placed after a script that builds a small model and before the closing "end",
      // so the solver command has something to work on.
      const int rc = run(test::two_hexa_script() + e.text + "\nend\n");
      std::string said;
      for (const std::string& m : messages()) said += platform::cp932_to_utf8(m).text + "\n";
      EXPECT_EQ(rc, 0) << e.where << ": " << platform::cp932_to_utf8(e.text).text << "\n" << said << err.str();
      for (const std::string& m : messages())
        EXPECT_TRUE(m.find("エラー") == std::string::npos && model::lower_copy(m).find("error") == std::string::npos)
            << e.where << ": " << platform::cp932_to_utf8(m).text;
    }
}

}  // namespace
}  // namespace kv::help
