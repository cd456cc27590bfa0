// The run of one output on hand-made plans: file switches and deletions,
// the deck encodings, the digit settings and the element numbers of cards.
#include "output/plan_run.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "output/deck_files.h"
#include "output/output_names.h"
#include "output/save.h"
#include "output/template_expand.h"
#include "output/writers/card_writers.h"
#include "script/output_plan.h"
#include "session/session.h"
#include "support/test_support.h"

namespace kv::output {
namespace {

namespace fs = std::filesystem;

struct PlanRun : ::testing::Test {
  test::TempDir dir;
  platform::HeadlessUiHost ui;
  Session s{ui, dir.path()};
  PlanRun() {
    EXPECT_TRUE(test::small_store(s, 150, 200, 4));
    s.app.batch_mode = true;
    s.output.out_range[0].first = 1;
  }
  // Appends an entry; text entries (codes 0, 6, 7, 8) take the text.
  void entry(int code, const std::string& text = "") {
    OutputPlan& o = s.output;
    const int n = ++o.out_plan_count;
    o.out_plan.resize(static_cast<std::size_t>(n) + 1);
    o.out_plan[static_cast<std::size_t>(n)] = {code, 0, 1, 1};
    if (code == 0 || code == 6 || code == 7 || code == 8) {
      const int t = ++o.out_text_count;
      o.out_text.resize(static_cast<std::size_t>(t) + 1);
      o.out_text[static_cast<std::size_t>(t)] = text;
    }
    o.out_range[1] = {1, n};
  }
  bool said_deletion_notice() const {
    for (const auto& m : s.script.process_list)
      if (m == "ファイル消去後は、新たなデータ出力先ファイル名設定が必要です jun=0") return true;
    return false;
  }
  SaveResult save(const std::string& name) {
    s.output.out_name[1] = (dir / name).string();
    return hozon_j(s);
  }
};

TEST_F(PlanRun, SwitchesDeletionsAndEncodings) {
  test::write_all(dir / "gone.txt", "x");
  fs::create_directories(dir / "keep.txt");
  entry(0, "first");
  entry(6, "b.inp  0");   // UTF-8 from here, named from the given name
  entry(0, "\x82\xa0");   // あ
  entry(7, "c.inp  0");   // ANSI, opened by the next writing entry
  entry(0, "\x82\xa0");
  entry(8, "keep.txt 99");  // a folder is never deleted
  entry(8, "gone.txt 99");
  entry(0, "after");      // a new file of the deleted name
  ASSERT_EQ(save("a.inp"), SaveResult::Saved) << (s.script.process_list.size() ? s.script.process_list[s.script.process_list.size() - 1] : "");
  EXPECT_EQ(test::read_all(dir / "a.inp"), "first\r\n");
  EXPECT_EQ(test::read_all(dir / "b.inp"), "\xe3\x81\x82\r\n");
  EXPECT_EQ(test::read_all(dir / "c.inp"), "\x82\xa0\r\n");
  EXPECT_TRUE(fs::is_directory(dir / "keep.txt"));
  EXPECT_EQ(test::read_all(dir / "gone.txt"), "after\r\n");
  EXPECT_TRUE(said_deletion_notice());
}

TEST_F(PlanRun, ASwitchToAnsiLastCreatesNoFileAUtf8OneAnEmptyFile) {
  entry(7, "x.inp  0");
  entry(6, "y.inp  0");
  ASSERT_EQ(save("a.inp"), SaveResult::Saved);
  EXPECT_FALSE(fs::exists(dir / "a.inp"));
  EXPECT_FALSE(fs::exists(dir / "x.inp"));
  EXPECT_EQ(test::read_all(dir / "y.inp"), "");
}

TEST_F(PlanRun, OutputNamesAndTokens) {
  struct {
    const char* name;
    const char* entry;
    const char* result;
  } cases[] = {
      {"C:\\w\\tank_1.inp", "_2.inp  0", "C:\\w\\tank_2.inp"},
      {"C:\\w\\tank_1.inp", "case2.inp 99", "C:\\w\\case2.inp"},
      {"C:\\w\\tank_1.inp", "x.inp 50", "C:\\w\\tank_1.inp"},
      {"C:\\w\\tank_1.inp", "_2.inp -2", "C:\\w\\ta_2.inp"},
  };
  for (const auto& c : cases) EXPECT_EQ(Change_output_name(s, 0, c.name, c.entry), c.result) << c.entry;
  s.output.out_name[1] = "C:\\w\\tank_1.inp";
  EXPECT_EQ(henkan_marc_line(s, "*INCLUDE,INPUT=aat_4.msh dnamy AAQ_3", "", "", 21, 1),
            "*INCLUDE,INPUT=tank_1.msh C:\\w\\ 'tank_1.inp'");
  EXPECT_EQ(henkan_marc_line(s, "Old old", "old", "new", 22, 1), "new new");
}

// The element number, not the row, on both card paths.
TEST_F(PlanRun, ElementCardsWriteElementNumbersOnBothPaths) {
  model::ModelStore& m = s.model;
  m.node_count = 4;
  for (int n = 1; n <= 4; ++n) m.node_num[static_cast<std::size_t>(n)] = n;
  m.elem_count = 2;
  for (int e = 1; e <= 2; ++e) {
    m.elem_node[static_cast<std::size_t>(e)] = {2, e, e + 1, 0, 0, 0, 0, 0, 0, 0, 0};
    m.elem_attr[static_cast<std::size_t>(e)] = {2, 1, 1, 1, 100 + e};
    m.out_elem_sel.set(static_cast<std::size_t>(e), 1, true);
  }
  OutputPlan& o = s.output;
  o.card_tpl = {"", "e_num+\",\"+elemn", "e_num+\",\"+[elm1]"};
  o.card_line_set.assign(2, {});
  o.card_line_set[1][1] = o.card_line_set[1][2] = true;
  entry(12);
  entry(13);
  ASSERT_EQ(save("e.inp"), SaveResult::Saved);
  EXPECT_EQ(test::read_all(dir / "e.inp"), "101,1,2\r\n101,1\r\n102,2,3\r\n102,2\r\n");
  o.card_tpl[2] = "e_num+\",\"+elm1";  // the same group without arithmetic
  ASSERT_EQ(save("f.inp"), SaveResult::Saved);
  EXPECT_EQ(test::read_all(dir / "f.inp"), "101,1,2\r\n101,1\r\n102,2,3\r\n102,2\r\n");
}

// A card's element centre is the written element's, whatever its number.
TEST_F(PlanRun, ElementCentreInACardFollowsTheWrittenElement) {
  model::ModelStore& m = s.model;
  m.node_count = 3;
  for (int n = 1; n <= 3; ++n) {
    m.node_num[static_cast<std::size_t>(n)] = n;
    m.node_index[static_cast<std::size_t>(n)] = n;
    m.node_xyz[static_cast<std::size_t>(n)] = {0, 10.0 * n, 0, 0, 0, 0, 0};
  }
  m.elem_count = 2;
  for (int e = 1; e <= 2; ++e) {
    m.elem_node[static_cast<std::size_t>(e)] = {2, e, e + 1, 0, 0, 0, 0, 0, 0, 0, 0};
    m.elem_attr[static_cast<std::size_t>(e)] = {2, 1, 1, 1, 100 + e};
    m.out_elem_sel.set(static_cast<std::size_t>(e), 1, true);
  }
  OutputPlan& o = s.output;
  o.card_tpl = {"", "e_num+\",\"+[elemx*2]"};
  o.card_line_set.assign(2, {});
  o.card_line_set[1][1] = true;
  entry(12);
  ASSERT_EQ(save("c.inp"), SaveResult::Saved);
  EXPECT_EQ(test::read_all(dir / "c.inp"), "101,3.000000E+01\r\n102,5.000000E+01\r\n");
}

// Node cards go out in number order whatever the rows' order: through the
// node index when it reaches every chosen row, else by a table of the
// numbers, else (a number twice) sorted.
TEST_F(PlanRun, NodeCardsInNumberOrderWhateverTheRows) {
  struct Case {
    const char* what;
    std::vector<int> numbers;  // of rows 1..
    std::vector<bool> chosen;
    int stale;  // a number whose index entry is wrong (0: none)
    const char* deck;
  } cases[] = {
      {"reversed", {3, 2, 1}, {true, true, true}, 0, "1\r\n2\r\n3\r\n"},
      {"one left out", {3, 1, 2}, {true, false, true}, 0, "2\r\n3\r\n"},
      {"number twice", {3, 2, 1, 2}, {true, true, true, true}, 0, "1\r\n2\r\n2\r\n3\r\n"},
      {"twice, one chosen", {3, 2, 1, 2}, {true, true, true, false}, 0, "1\r\n2\r\n3\r\n"},
      {"index of another row", {3, 2, 1}, {true, true, true}, 2, "1\r\n2\r\n3\r\n"},
  };
  OutputPlan& o = s.output;
  o.card_tpl = {"", "n_num"};
  o.card_line_set.assign(2, {});
  o.card_line_set[1][1] = true;
  entry(2);
  for (const Case& c : cases) {
    model::ModelStore& m = s.model;
    m.node_index.zero(0, m.node_index.size());
    m.node_count = static_cast<int>(c.numbers.size());
    for (int r = 1; r <= m.node_count; ++r) {
      const int n = c.numbers[static_cast<std::size_t>(r - 1)];
      m.node_num[static_cast<std::size_t>(r)] = n;
      m.node_xyz[static_cast<std::size_t>(r)] = {0, 1.0 * r, 0, 0, 0, 0, 0};
      model::set_node_index(m, n, r);
      m.out_elem_sel.set(static_cast<std::size_t>(r), 1, c.chosen[static_cast<std::size_t>(r - 1)]);
    }
    if (c.stale) model::set_node_index(m, c.stale, 1);
    ASSERT_EQ(save("n.inp"), SaveResult::Saved) << c.what;
    EXPECT_EQ(test::read_all(dir / "n.inp"), c.deck) << c.what;
  }
}

// What a killed save left in its folder goes at the next save: its journal,
// the journal's own temporary file and nothing of a save still running.
TEST(InterruptedSaves, AKilledSavesJournalAndItsTemporaryFileGo) {
  test::TempDir dir;
  const pid_t dead = ::fork();
  if (dead == 0) ::_exit(0);
  ASSERT_GT(dead, 0);
  ::waitpid(dead, nullptr, 0);
  const std::string d = std::to_string(dead), live = std::to_string(::getppid());
  const std::vector<std::string> gone{".kestrovan-save-" + d, ".kestrovan-save-" + d + ".tmp" + d + "-a1B2c3",
                                      "..kestrovan-save-" + d + ".tmp" + d + "-a1B2c3"};
  const std::vector<std::string> kept{".kestrovan-save-" + live, "..kestrovan-save-" + live + ".tmp" + live + "-a1B2c3",
                                      "..kestrovan-save-" + d, "d.inp"};
  for (const auto& n : gone) test::write_all(dir / n, "F\n");
  for (const auto& n : kept) test::write_all(dir / n, "x");
  finish_interrupted_saves(dir.path());
  for (const auto& n : gone) EXPECT_FALSE(fs::exists(dir / n)) << n;
  for (const auto& n : kept) EXPECT_TRUE(fs::exists(dir / n)) << n;
}

}  // namespace
}  // namespace kv::output
