/*
 * Exercises the copy and save buttons of the information window and the settings they read. Nodes
 * and elements are written straight into the model, the list is made with jyouhou_list where a
 * test needs it, columns are switched on, and a button function then makes the lines. The window's
 * clipboard, wait and save-name hooks are replaced by lambdas, so a test can read what was sent
 * and answer dialogs without a screen. Node and element lines, button looks and the status text
 * are all shared state in the session, and several tests check that it returns to idle after an
 * export.
 */
#include "selection/info_export.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

#include "commands/selection/selection_state.h"
#include "import/reader_state.h"
#include "model/numbers.h"
#include "script/script_state.h"
#include "selection/bar_state.h"
#include "selection/info_list.h"
#include "session/session.h"
#include "support/script_run.h"
#include "support/test_support.h"

namespace kv::selection {
namespace {

class InfoExportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(kv::test::small_store(s, 13000, 20000));
    script::reset_for_run(s);
    s.bar.info.shown = true;
    w().clipboard = [this](const std::string& text) { clip = text; };
    // Returns at once but notes the length and the request on show at that moment. The request is
    // taken down after the wait, so it could not be read once the button function has returned.
    w().wait = [this](double seconds) {
      waits.push_back(seconds);
      prompts.push_back(w().prompt_shown ? w().prompt_text : "");
    };
  }
  // Raises the count first, because rows start at 1, and sets the flag so that the node is listed.
  // Capacity is not checked here: a test with more nodes than SetUp provides has to make a larger
  // store first.
  void node(int n, double x, double y = 0, double zz = 0) {
    int r = ++s.model.node_count;
    s.model.node_num[r] = n;
    s.model.node_xyz[r] = {0, x, y, zz, 0, 0, 0};
    s.model.node_flag[r][1] = true;
  }
  void elem(std::initializer_list<int> slots, int count) {
    int e = ++s.model.elem_count;
    s.model.elem_node[e] = {};
    int k = 1;
    for (int n : slots) s.model.elem_node[e][k++] = n;
    // Slot 0 is the number of nodes, given apart from the slots because a wedge fills more slots
    // than it has nodes. Slot 4 is the element's own number, 100 above its row, so a row printed
    // in its place would be noticed.
    s.model.elem_attr[e] = {count, 3, 4, 5, 100 + e};
    s.model.elem_flag[e][1] = true;
  }
  // Results shown with item `name`; node row r valued 10 r.
  void post(const std::string& name) {
    s.model.post_panel_shown = true;
    s.sel.post.result_name = name;
    s.readers.result_file = "/r/run.frd";
    // Fills only the rows that exist now, so nodes have to be added before this is called.
    for (int r = 1; r <= s.model.node_count; ++r) s.model.plot_value[r] = 10.0 * r;
  }
  // Formats expected numbers with the model's own routine, so these tests check columns and order
  // and not the number format.
  static std::string real(double v) { return model::henkan_xxx_keta_e2(v, 10, 2); }
  InfoWindow& w() { return s.part<InfoWindow>(); }

  platform::HeadlessUiHost ui;
  Session s{ui, "/tmp"};
  std::string clip;                  // what reached the clipboard
  std::vector<double> waits;         // timed waits, in seconds
  std::vector<std::string> prompts;  // the request shown during each wait
};

TEST_F(InfoExportTest, SettingsParsers) {
  // A leading minus gives the negative key. X, Y, Z and the node number are 1 to 4, a number after
  // four letters is taken as it is, and a text that fits nothing gives 0.
  struct Order {
    const char* text;
    int key;
  } orders[] = {{"-Y (θ)", -2}, {"Node", 4}, {"**", 0}, {"abcd12", 12}, {"X (Ｒ)", 1}, {"-Z", -3}, {"ab", 0}};
  for (const Order& c : orders) {
    s.bar.info.combo_nxyz = c.text;
    EXPECT_EQ(nxyz_set(s), c.key) << c.text;
  }
  struct Limit {
    const char* text;
    // A text that is not a number falls back to 10000, and the caption for no limit becomes a very
    // large number instead of a special value.
    int limit;
  } limits[] = {{"制限なし", 100000000}, {"2500", 2500}, {"x", 10000}};
  for (const Limit& c : limits) {
    s.bar.info.edit8 = c.text;
    EXPECT_EQ(hyouji_set(s), c.limit) << c.text;
  }
  struct Sep {
    const char* text;
    const char* sep;
  } seps[] = {{"TAB", "\t"}, {"Comma", ","}, {";", ";"}, {"tab", "\t"}};
  for (const Sep& c : seps) {
    s.bar.info.edit7 = c.text;
    EXPECT_EQ(set_tab(s), c.sep) << c.text;
  }
  // Eleven characters: refused, no text made.
  node(1, 1.0);
  // Columns are switched on, so the empty pane comes from the refused separator and not from a
  // missing choice.
  w().node_on = {true, true, false, false, false};
  s.bar.info.edit7 = "abcdefghijk";
  EXPECT_FALSE(construct_memo_n(s, 1));
  EXPECT_TRUE(w().node_pane.empty());
  ASSERT_FALSE(ui.notices.empty());
  EXPECT_EQ(ui.notices.back(), "abcdefghijk not acceptable");
}

TEST_F(InfoExportTest, NodeCopyColumns) {
  node(1, 1.0, 2.0, 3.0);
  node(2, 4.0, 5.0, 6.0);
  // The five switches are node number, X, Y, Z and result value. With X and Z on, the separator
  // stands only between the two, and each clipboard line ends in CR LF, which the pane lines do
  // not carry.
  w().node_on = {false, true, false, true, false};
  pcopy_n(s);
  ASSERT_EQ(w().node_pane.size(), 2u);
  EXPECT_EQ(w().node_pane[0], real(1.0) + "," + real(3.0));
  EXPECT_EQ(clip, real(1.0) + "," + real(3.0) + "\r\n" + real(4.0) + "," + real(6.0) + "\r\n");
  EXPECT_EQ(w().look_n, InfoWindow::Look::done);
  EXPECT_TRUE(s.bar.info.panel10_shown);
  // A spherical system: one empty line per node.
  s.model.csys = {12, 0, 0, 0, 0, 0, 0};
  pcopy_n(s);
  ASSERT_EQ(w().node_pane.size(), 2u);
  EXPECT_EQ(w().node_pane[1], "");
  EXPECT_EQ(clip, "\r\n\r\n");
}

TEST_F(InfoExportTest, ThetaRaisedInTheNodeCopyOnly) {
  s.model.csys = {11, 0, 0, 0, 0, 0, 0};
  node(1, 0.0, -1.0, 0);  // -90 degrees
  // With this setting the copy adds 360 to a negative angle, so -90 becomes 270. The one-column
  // routine called afterwards still gives -90; it counts columns from 1, so 3 there is the same
  // column as switch index 2 here.
  s.bar.info.combo_180360 = 1;
  w().node_on = {false, false, true, false, false};
  pcopy_n(s);
  ASSERT_EQ(w().node_pane.size(), 1u);
  EXPECT_EQ(w().node_pane[0], real(270.0));
  set_memo1n(s, 3);
  EXPECT_EQ(w().node_pane[0], real(-90.0));
}

TEST_F(InfoExportTest, ElementCopiesAndWedge) {
  node(1, 0);
  // The repeated node 3 must be written once, so eight slots come out as the six numbers 1 to 6.
  elem({1, 2, 3, 3, 4, 5, 6, 0}, 6);  // wedge: slots 3 and 4 equal
  elem({7, 8}, 2);
  s.bar.info.edit4 = "1";
  jyouhou_list(s);
  w().elem_on = {false, false, false, false, true};
  pcopy_e(s);
  ASSERT_EQ(w().elem_pane.size(), 2u);
  EXPECT_EQ(w().elem_pane[0], "1,2,3,4,5,6");
  EXPECT_EQ(w().elem_pane[1], "7,8");
  set_memo2e(s, 5);
  EXPECT_EQ(w().elem_pane[1], "7,8,");  // the one-column copy keeps the trailing separator
  set_memo2e(s, 1);
  EXPECT_EQ(w().elem_pane[0], "101,");
}

TEST_F(InfoExportTest, GraphRPresetAndText) {
  node(1, 1.0, 2.0, 3.0);
  post("SX");
  jyouhou_list(s);
  // Pressing all five in turn also switches on the node number, which Graph-R's layout of X, Y, Z
  // and value has no place for. Pressing the first again switches it off, and the set then counts
  // as Graph-R.
  for (int k = 1; k <= 5; ++k) Push_on_n2(s, k);
  EXPECT_FALSE(w().graphr_pressed);  // pnode chosen
  Push_on_n2(s, 1);
  EXPECT_TRUE(w().graphr_pressed);
  EXPECT_TRUE(graphr_all_ok(s));
  pcopy_n(s);
  // Three heading lines, namely the format, the item and the result file, come before the single
  // node line.
  ASSERT_EQ(w().node_pane.size(), 4u);
  EXPECT_EQ(w().node_pane[0], "dataformat,3");
  EXPECT_EQ(w().node_pane[1], "SX");
  EXPECT_EQ(w().node_pane[2], "/r/run.frd");
  EXPECT_EQ(w().node_pane[3], real(1.0) + "," + real(2.0) + "," + real(3.0) + "," + real(10.0));
  EXPECT_TRUE(s.bar.info.status.ends_with(" (Graph-R Dataformat,3)"));
  // A Graph-R save to .txt: the message and the dialog again.
  kv::test::TempDir dir;
  // The first name has the wrong ending, so the dialog is asked again and gets the second. After
  // that the lambda returns an empty name, which stands for a cancelled dialog.
  std::vector<std::string> names{(dir / "a.txt").string(), (dir / "a.csv").string()};
  w().save_name = [&] {
    std::string n = names.empty() ? "" : names.front();
    if (!names.empty()) names.erase(names.begin());
    return n;
  };
  pcopy_ncsv(s);
  EXPECT_EQ(ui.notices.back(), "拡張子　.csv　を付けて保存願います");
  EXPECT_TRUE(std::filesystem::exists(dir / "a.csv"));
  EXPECT_FALSE(std::filesystem::exists(dir / "a.txt"));
}

TEST_F(InfoExportTest, ResultColumnNeedsAnItem) {
  node(1, 0);
  // This caption is not the name of a result item, so with the value column chosen the copy warns
  // and makes no lines.
  post("解");
  jyouhou_list(s);
  w().node_on = {true, false, false, false, true};
  pcopy_n(s);
  EXPECT_TRUE(w().warning_shown);
  EXPECT_TRUE(w().node_pane.empty());
}

TEST_F(InfoExportTest, CsvSaveWithHeadingsReadsBackInPython) {
  node(1, 1.5, 2.0, 0);
  node(2, -3.0, 4.0, 0);
  kv::test::TempDir dir;
  const auto path = dir / "out.csv";
  EXPECT_EQ(set_nodecopy_head(s, 0, "1", "\"Run A\""), "Run A");
  // Headings 1 and 3 are set and 2 is left empty. The file must go from the first heading straight
  // to the data, so a gap ends the headings and the third is not written.
  EXPECT_EQ(set_nodecopy_head(s, 0, "3", "\"third\""), "third");
  w().node_on = {true, true, true, false, false};
  s.bar.info.edit5 = "1";
  // The counter lives in the lambda, which is why it is mutable: the path is given once and any
  // further request is answered like a cancel.
  w().save_name = [&, n = 0]() mutable { return n++ == 0 ? path.string() : std::string(); };
  pcopy_ncsv(s);
  const std::string text = kv::test::read_all(path);
  EXPECT_TRUE(text.starts_with("Run A\r\n1,")) << text;
  EXPECT_EQ(text.find("third"), std::string::npos);
  // Reads the file with Python's csv module. Row 0 is the heading, so row 1 is node 1 with x =
  // 1.5, and row 2 is node 2, whose third field is y = 4.0. Needs Python at this path on the
  // machine that runs the test.
  const std::string py = "/usr/bin/python3 -c \"import csv,sys;r=list(csv.reader(open(sys.argv[1],newline='')));"
                         "print(r[1][0],float(r[1][1]),float(r[2][2]))\" " + path.string() + " > " + (dir / "py.txt").string();
  ASSERT_EQ(std::system(py.c_str()), 0);
  EXPECT_EQ(kv::test::read_all(dir / "py.txt"), "1 1.5 4.0\n");
  EXPECT_TRUE(s.bar.info.status.ends_with("　個を保存しました。"));
  // A target that cannot be written keeps the old file, names it, and leaves the window idle.
  const auto blocked = dir / "blocked.csv";
  std::filesystem::create_directory(blocked);  // a folder in the way fails even for root
  node(3, 9.0);
  w().save_name = [&, n = 0]() mutable { return n++ == 0 ? blocked.string() : std::string(); };
  pcopy_ncsv(s);
  EXPECT_TRUE(std::filesystem::is_directory(blocked));
  EXPECT_EQ(kv::test::read_all(path), text);
  ASSERT_FALSE(ui.notices.empty());
  EXPECT_NE(ui.notices.back().find(blocked.string()), std::string::npos);
  EXPECT_TRUE(s.bar.info.panel10_shown);
  EXPECT_TRUE(s.bar.info.status.empty());
}

TEST_F(InfoExportTest, PartialListAsksAndNotesIt) {
  for (int n = 1; n <= 12000; ++n) node(n, n);
  jyouhou_list(s);
  w().node_on = {true, false, false, false, false};
  kv::test::TempDir dir;
  const auto path = dir / "p.csv";
  w().save_name = [&, n = 0]() mutable { return n++ == 0 ? path.string() : std::string(); };
  // The list stops at 10000 of the 12000 nodes, so the user is asked first and the question names
  // the full count. No leaves no file; yes saves the 10000 lines and adds the note to the status.
  ui.queued_answers = {false};
  pcopy_ncsv(s);
  EXPECT_FALSE(std::filesystem::exists(path));
  ASSERT_EQ(ui.questions.size(), 1u);
  EXPECT_NE(ui.questions[0].find("12000"), std::string::npos);
  ui.queued_answers = {true};
  pcopy_ncsv(s);
  EXPECT_EQ(w().node_pane.size(), 10000u);
  EXPECT_TRUE(s.bar.info.status.ends_with(" （一部のみ保存 不完全で注意）"));
}

TEST_F(InfoExportTest, GraphRButtonOutsideResults) {
  node(1, 0);
  jyouhou_list(s);
  s.app.eng_mode = true;
  // Five presses without results give the notice three times and then nothing more.
  for (int k = 0; k < 5; ++k) pcopy_graphr(s);
  EXPECT_EQ(ui.notices, std::vector<std::string>(3, "Available only of post process.　 Dataformat,3"));
  EXPECT_FALSE(w().graphr_pressed);
  post("SX");
  jyouhou_list(s);
  pcopy_graphr(s);  // an item is set and pk plain: the preset without a word
  EXPECT_EQ(ui.notices.size(), 3u);
  EXPECT_TRUE(graphr_all_ok(s));
  // A second press while the layout is on is the way back: it releases the button and all five
  // column switches.
  pcopy_graphr(s);
  EXPECT_FALSE(w().graphr_pressed);
  EXPECT_EQ(w().node_on, (std::array<bool, 5>{}));
  // pk chosen (its text white) or no item set (grey): the request, then the preset.
  for (const char* item : {"SX", "Result"}) {
    post(item);
    jyouhou_list(s);
    Push_on_n2(s, 0);
    if (std::string(item) == "SX") Push_on_n2(s, 5);
    pcopy_graphr(s);
    EXPECT_EQ(ui.notices.back(), "Please select item otherwise draw output result.") << item;
    EXPECT_TRUE(w().graphr_pressed) << item;
    // Removes the message just checked, so the next round cannot pass on the one left from this
    // round.
    ui.notices.pop_back();
  }
}

TEST_F(InfoExportTest, HeaderCopiesAndStop) {
  for (int n = 1; n <= 5; ++n) node(n, n);
  jyouhou_list(s);
  s.bar.info.edit5 = "1";
  // Copies the node number column although no switch is on: the heading itself chooses the column.
  header_copy_n(s, 1);
  EXPECT_EQ(clip, "1\r\n2\r\n3\r\n4\r\n5\r\n");
  EXPECT_EQ(w().header_n, 1);
  EXPECT_EQ(waits, (std::vector<double>{0.1, 0.2}));  // the re-display button's wait first
  EXPECT_FALSE(w().panel10_working);
  // Stop pressed during the copy: the lines made so far, and the flag cleared.
  s.app.stop_flag = true;  // pressed before the first line
  // The flag is used up by the copy it stops. Were it left set, the next copy would also come out
  // empty instead of giving five lines.
  header_copy_n(s, 1);
  EXPECT_TRUE(w().node_pane.empty());
  EXPECT_FALSE(s.app.stop_flag);
  header_copy_n(s, 1);
  EXPECT_EQ(w().node_pane.size(), 5u);
}

TEST_F(InfoExportTest, NoColumnChosenShowsTheRequestForItsWait) {
  node(1, 0);
  elem({1, 1}, 2);
  jyouhou_list(s);
  struct Case {
    void (*press)(Session&);
    double wait;
    const char* text;
    bool elem;
  } cases[] = {
      {pcopy_n, 2.0, "節点,X,Y,Z いずれかを押し(複数可)　次にコピーを押します", false},
      {pcopy_ncsv, 1.9, "節点,X,Y,Z いずれか押し(複数可)　次に、CSV保存ボタンを押します", false},
      {pcopy_e, 2.0, "要素,属性,材料,TYPE,節点 いずれか押し(複数可)次にコピ-を押します", true},
  };
  for (const Case& c : cases) {
    // Both records are cleared for each button, so the comparison shows that exactly one wait was
    // made, with exactly one request on show.
    waits.clear();
    prompts.clear();
    c.press(s);
    EXPECT_EQ(waits, std::vector<double>{c.wait}) << c.text;
    EXPECT_EQ(prompts, std::vector<std::string>{c.text});
    EXPECT_FALSE(w().prompt_shown);  // up for the wait only
    EXPECT_EQ(w().prompt_elem, c.elem);
    EXPECT_FALSE(w().node_pane_shown || w().elem_pane_shown);  // nothing exported
  }
  // With results shown the node request names the result column too, in English as well.
  post("SX");
  // The request takes in the name of the item on show, here SX, so its text depends on the results
  // and not only on the language.
  jyouhou_list(s);
  s.app.eng_mode = true;
  prompts.clear();
  pcopy_n(s);
  EXPECT_EQ(prompts, std::vector<std::string>{"Please Push Node,X,Y,Z,SX abd Push copy button."});
}

TEST_F(InfoExportTest, ExportButtonLooks) {
  for (int n = 1; n <= 12000; ++n) node(n, n);
  elem({1, 2}, 2);
  jyouhou_list(s);
  w().node_on = {true, false, false, false, false};
  ui.queued_answers = {false};  // the partial list's question answered No
  pcopy_n(s);
  EXPECT_EQ(w().look_n, InfoWindow::Look::plain);
  EXPECT_FALSE(w().node_pane_shown);
  ui.queued_answers = {true};
  pcopy_n(s);
  EXPECT_EQ(w().look_n, InfoWindow::Look::done);
  EXPECT_EQ(w().teisi_at, 0);  // the stop button stood only while the 10,000 lines were made
  EXPECT_FALSE(s.bar.info.progress_shown);
  Push_on_n2(s, 2);  // a toggle press brings the copy button back to plain
  EXPECT_EQ(w().look_n, InfoWindow::Look::plain);
  w().elem_on = {true, false, false, false, false};
  pcopy_e(s);
  EXPECT_EQ(w().look_e, InfoWindow::Look::done);
  // The element copy pads the number 101 to six digits, while the one-column copy in an earlier
  // test gives it unpadded.
  EXPECT_EQ(clip, "000101\r\n");
  Push_on(s, 1);
  EXPECT_EQ(w().look_e, InfoWindow::Look::plain);
  EXPECT_EQ(w().look_n, InfoWindow::Look::working);
}

TEST_F(InfoExportTest, LongListsMadeOnAllCoresMatchLineByLine) {
  // 25,000 lines take the many-core path; 19,999 the one-core path.
  ASSERT_TRUE(kv::test::small_store(s, 26000, 26000));
  // Repeats the reset that SetUp made, because the store has just been made anew with room for
  // 25,000 nodes.
  script::reset_for_run(s);
  // A moved and turned cylindrical system with uneven coordinates gives lines that differ from row
  // to row, so a line put in the wrong place would show in the comparison.
  s.model.csys = {11, 1.0, 2.0, 0, 30.0, 0, 0};
  s.bar.info.combo_180360 = 1;
  for (int n = 1; n <= 25000; ++n) node(n, 0.37 * n - 4000.0, std::sin(n) * 50.0, n % 97);
  post("SX");
  w().node_on = {true, true, true, true, true};
  auto run = [&](const char* limit) {
    s.bar.info.edit8 = limit;
    // The limit text must be set before the list is made, since it decides how many nodes are
    // listed.
    jyouhou_list(s);
    pcopy_n(s);
    // make_pair copies both values, so the second run can overwrite the session's lines and the
    // clipboard without touching the first result.
    return std::make_pair(s.bar.info.node_lines, clip);
  };
  const auto [all_lines, all_clip] = run("制限なし");
  ASSERT_EQ(all_lines.size(), 25000u);
  EXPECT_EQ(w().node_pane.size(), 25000u);
  const auto [some_lines, some_clip] = run("19999");
  ASSERT_EQ(some_lines.size(), 19999u);
  // The 19,999 lines of the second run must equal the start of the longer one, in the pane lines
  // and in the clipboard text alike.
  EXPECT_TRUE(std::equal(some_lines.begin(), some_lines.end(), all_lines.begin()));
  EXPECT_TRUE(all_clip.starts_with(some_clip));
  EXPECT_EQ(std::count(all_clip.begin(), all_clip.end(), '\n'), 25000);
}

TEST_F(InfoExportTest, TogglePressesOnlyWhenIdle) {
  node(1, 0);
  post("解");
  jyouhou_list(s);
  node_toggle_click(s, 5);  // no result item: the warning, no toggle
  EXPECT_TRUE(w().warning_shown);
  EXPECT_FALSE(w().node_on[4]);
  post("SX");
  node_toggle_click(s, 5);
  EXPECT_FALSE(w().warning_shown);
  EXPECT_TRUE(w().node_on[4]);
  // Clicks are ignored in two states: while the panel is hidden because work is running, and while
  // a request is on show. Different buttons are pressed in each, so the array compared afterwards
  // would tell which state let a click through; only the earlier result switch may be on.
  s.bar.info.panel10_shown = false;  // a fill or an export is running
  node_toggle_click(s, 1);
  elem_toggle_click(s, 1);
  s.bar.info.panel10_shown = true;
  w().prompt_shown = true;  // the request stands
  node_toggle_click(s, 2);
  elem_toggle_click(s, 2);
  EXPECT_EQ(w().node_on, (std::array<bool, 5>{false, false, false, false, true}));
  EXPECT_EQ(w().elem_on, (std::array<bool, 5>{}));
  w().prompt_shown = false;
  elem_toggle_click(s, 2);
  EXPECT_EQ(w().elem_on, (std::array<bool, 5>{false, true, false, false, false}));
}

TEST_F(InfoExportTest, HeadingItems) {
  w().node_on = {true, true, false, false, false};
  s.app.eng_mode = true;
  // "item list" is replaced by the names of the columns switched on, here the node number and X,
  // and "result" by a text that depends on whether results are shown.
  EXPECT_EQ(set_nodecopy_head(s, 0, "2", "\"item list\""), "Node  X  ");
  EXPECT_EQ(set_nodecopy_head(s, 0, "2", "result"), "Pre Processing ");
  // The item is stored as it was typed and not as the text made from it.
  EXPECT_EQ(w().csv_head[2], "result");
  // There are three headings, so number 4 is refused with an empty text and the slot of the third
  // stays empty.
  EXPECT_EQ(set_nodecopy_head(s, 0, "4", "\"x\""), "");
  EXPECT_TRUE(w().csv_head[3].empty());
  EXPECT_EQ(set_nodecopy_head(s, 0, "node", "7"), "Node7");
}

// TEST_F builds its fixture without arguments, so this type supplies the one that ScriptRun's
// constructor takes.
struct HeadingCommand : kv::test::ScriptRun {
  HeadingCommand() : ScriptRun(false) {}
};

TEST_F(HeadingCommand, StoresTheItemInBatch) {
  // Sends the headings through script commands instead of direct calls. The stored item keeps its
  // quotes while the message shows it without them, and the command for heading 4 must leave the
  // other slots empty.
  run(kv::test::two_hexa_script() + "節点選択,head,2,\"Run A\"\n節点選択,head,4,\"B\"\n");
  EXPECT_TRUE(said("CSV ヘッダ設定 2 行目 　出力=Run A")) << ::testing::PrintToString(messages());
  const auto& w = s.part<InfoWindow>();
  EXPECT_EQ(w.csv_head[2], "\"Run A\"");
  EXPECT_TRUE(w.csv_head[1].empty() && w.csv_head[3].empty());
}

}  // namespace
}  // namespace kv::selection
