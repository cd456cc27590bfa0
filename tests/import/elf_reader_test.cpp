// The ELF files: the MGR2 offset of the mesh pre-pass, the mesh reader's
// fields and element rules, the run log's run time, and the result reader's
// nodes, elements, averaged stress and field vectors and its summary.
#include "formats/elf/elf_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/view_panel_state.h"
#include "flows/import_draw.h"
#include "import/reader_state.h"
#include "session/session.h"
#include "support/script_run.h"
#include "support/test_support.h"

namespace kv::import {
namespace {

// A fixed-column record: each text placed from its 1-based column on.
std::string rec(std::initializer_list<std::pair<std::size_t, std::string>> parts) {
  std::string line;
  for (const auto& [col, text] : parts) {
    // Pads with blanks up to the column before the text. A text reaching into the next part's
    // column is overwritten from there on, so values must fit the gap between columns.
    if (line.size() < col - 1) line.resize(col - 1, ' ');
    line.replace(col - 1, text.size(), text);
  }
  return line + "\n";
}
// Coordinates start at columns 26, 46 and 66. std::to_string writes six decimals, so values such
// as 0.001 survive, but anything finer than a millionth is lost.
std::string node(const char* word, int n, double x, double y, double z) {
  return rec({{1, word}, {10, std::to_string(n)}, {26, std::to_string(x)}, {46, std::to_string(y)}, {66, std::to_string(z)}});
}
// The same layout as node(), but with the three components starting at columns 42, 62 and 82.
std::string vec(const char* word, int n, double a, double b, double c) {
  return rec({{1, word}, {10, std::to_string(n)}, {42, std::to_string(a)}, {62, std::to_string(b)}, {82, std::to_string(c)}});
}
// TIME stands in columns 22 to 25 and the clock time starts at column 34.
std::string time_line(const std::string& hms) { return std::string(21, ' ') + "TIME" + std::string(8, ' ') + hms + "\n"; }

struct Elf : ::testing::Test {
  test::TempDir dir;
  platform::HeadlessUiHost ui;
  Session s{ui, dir.path()};
  Elf() { EXPECT_TRUE(test::small_store(s, 20000, 20000)); }
  // Files written under one stem belong together: the result reader is given only the .mag path
  // and takes the .meg and .mao of the same name from beside it.
  std::string file(const std::string& name, const std::string& text) {
    test::write_all(dir / name, text);
    return (dir / name).string();
  }
  // Slots 1 to 8 of a row; slot 0 and the slots from 9 on are left out of the comparison.
  std::vector<int> slots(int e) const {
    const auto& r = s.model.elem_node[static_cast<std::size_t>(e)];
    return {r.begin() + 1, r.begin() + 9};
  }
};

// An offset is needed only when both numberings share a number. Odd against even numbers overlap
// in range but never collide, so they give 0. Where numbers do collide, the expected offset is a
// multiple of 1000 above every number in use: 6000 for 1 to 5000, 1000 for 10 to 30.
TEST_F(Elf, OffsetOfTheSecondNumbering) {
  struct Case {
    std::vector<int> mgr1, mgr2;
    int offset;
  };
  const auto range = [](int a, int b, int step = 1) {
    std::vector<int> v;
    for (int n = a; n <= b; n += step) v.push_back(n);
    return v;
  };
  const Case cases[] = {
      {range(1, 5000), range(1, 3000), 6000},
      {range(1, 100), range(101, 200), 0},
      {range(10, 20), range(15, 30), 1000},
      {range(1, 19, 2), range(2, 20, 2), 0},
      {range(1, 50), {}, 0},
  };
  for (const Case& c : cases) {
    std::string t;
    for (const int n : c.mgr1) t += "MGR1 " + std::to_string(n) + " 0 0 0\n";
    // Lower case and commas here, upper case and blanks above: both spellings must be counted
    // alike.
    for (const int n : c.mgr2) t += "mgr2," + std::to_string(n) + ",0,0,0\n";
    EXPECT_EQ(Read_meg_file_sft(s, file("a.meg", t)), c.offset) << c.mgr1.size() << " " << c.mgr2.size();
    // The pre-pass leaves the line counts of the two numberings in xyz_work 1 and 2.
    EXPECT_DOUBLE_EQ(s.model.xyz_work[1], static_cast<double>(c.mgr1.size()));
    EXPECT_DOUBLE_EQ(s.model.xyz_work[2], static_cast<double>(c.mgr2.size()));
  }
}

TEST_F(Elf, MeshFieldsAndElementRules) {
  const std::string t =
      "MQU4 1 0 1 1 2 3 4\n"  // before any node: no element
      "MGSC 0.001\n"
      "MGR1 1 0.0 0.0 0.0\nMGR1  2   1.0 0.0 0.0   \nMGR1 3 1.0 1.0 0.0\nMGR1 4 0.0 1.0 0.0\n"
      "MGR1 4 0.0 2.0 0.0\nMGR2 1 0.0 0.0 5.0\nMGR2 2 1.0 0.0 5.0\nMGR2 3 1.0 1.0 5.0\n"
      "MMQU4 10 0 7 1 2 3 4   \n"
      "MWTR3 11 0 8 1 2 3\n"
      "MCO6 12 0 9 1 2 3 1 2 3\n"
      "mc9 13 0 9 1 2 3 1 2 3 1 2 3\n"
      "BOOKEND\nMGR1 9 0 0 0\n";
  // Cleared first, so that the 1 expected below can only come from the read.
  s.view_panel.e_zokusei_mat = 0;
  Read_meg_file(s, file("a.meg", t));
  EXPECT_TRUE(ui.notices.empty());
  EXPECT_EQ(s.view_panel.e_zokusei_mat, 1);
  // Four MGR1 and three MGR2 nodes. The repeated MGR1 4 adds no row, and MGR1 9 comes after
  // BOOKEND and is not read.
  ASSERT_EQ(s.model.node_count, 7);
  EXPECT_DOUBLE_EQ(s.model.node_xyz[4][2], 2.0);  // a number met again keeps its row, later coordinates win
  // MGR2 1 collides with MGR1 1, so the second numbering is shifted by 1000 and its first node
  // becomes 1001 in row 5.
  EXPECT_EQ(s.model.node_num[5], 1001);
  EXPECT_EQ(s.model.node_index[1003], 7);
  ASSERT_EQ(s.model.elem_count, 4);
  EXPECT_EQ(slots(1), (std::vector<int>{1, 2, 3, 4, 0, 0, 0, 0}));
  // A triangle fills the fourth slot by repeating its third node.
  EXPECT_EQ(slots(2), (std::vector<int>{1, 2, 3, 3, 0, 0, 0, 0}));
  // An MCO element names nodes of the second numbering, so 1 2 3 becomes 1001 1002 1003. Each of
  // its two triangles repeats its last node to fill four slots.
  EXPECT_EQ(slots(3), (std::vector<int>{1001, 1002, 1003, 1003, 1001, 1002, 1003, 1003}));
  EXPECT_EQ(slots(4), (std::vector<int>{1, 2, 3, 1, 2, 3, 1, 2}));  // "mc" is no MCO/MCM word
  EXPECT_EQ(s.model.elem_attr[1][4], 10);
  EXPECT_EQ(s.model.elem_attr[1][2], 7);
  EXPECT_EQ(s.model.elem_attr[1][1], 1);
  EXPECT_EQ(s.model.elem_attr[2][1], 3);
  EXPECT_EQ(s.model.elem_attr[3][1], 3);
  EXPECT_EQ(s.model.xyz_work, (std::array<double, 15>{0, 4, 3, 1, 3}));

  s.app.eng_mode = true;
  // Node 25000 is beyond the store's 20000 and ends the read: node 2 after it would fit, yet the
  // count stays at 1.
  Read_meg_file(s, file("b.meg", "MGR1 1 0 0 0\nMGR1 25000 0 0 0\nMGR1 2 0 0 0\n"));
  EXPECT_EQ(s.model.node_count, 1);
  EXPECT_EQ(ui.notices.back(), "Node Number        Exceed Limitation.");
}

// The run time is the last clock time less the first, carried over midnight: 23:59:30 to 00:00:45
// is 30 + 45 = 75 seconds, 1 minute 15. An error line makes the run incomplete, and its total
// stays at zero even though both times are there.
TEST_F(Elf, RunLog) {
  struct Case {
    std::string log;
    bool completed;
    std::string total;
  } cases[] = {
      {"head\nrun ok\n" + time_line("23:59:30") + "x\n" + time_line("00:00:45"), true, " 1分15秒"},
      {"head\nrun ok\n" + time_line("10:00:00") + time_line("10:05:07"), true, " 5分7秒"},
      {"head\n *** ERROR\n" + time_line("10:00:00") + time_line("10:05:07"), false, " 0分0秒"},
  };
  for (const Case& c : cases) {
    ui.notices.clear();
    EXPECT_EQ(read_elf_mao(s, file("a.mao", c.log)), c.completed);
    EXPECT_EQ(s.readers.total_time, c.total);
    EXPECT_EQ(s.readers.time_fields[4], "*");
    EXPECT_EQ(ui.notices, c.completed ? std::vector<std::string>{} : std::vector<std::string>{"計算が完了していません。"});
  }
}

TEST_F(Elf, ResultsAveragedOntoNodes) {
  // Both numberings use 1 to 4, so this mesh file gives the result read its offset of 1000, and
  // its scale 0.001 makes the read multiply coordinates by 1000.
  file("r.meg", "MGSC 0.001\nMGR1 1 0 0 0\nMGR1 2 1 0 0\nMGR1 3 1 1 0\nMGR1 4 0 1 0\n"
                "MGR2 1 0 0 1\nMGR2 2 1 0 1\nMGR2 3 1 1 1\nMGR2 4 0 1 1\nBOOKEND\n");
  file("r.mao", "head\nok\n" + time_line("01:00:00") + time_line("01:00:09"));
  std::string mag = "BOOK 1\n";
  for (int n = 1; n <= 4; ++n) mag += node("MGR1", n, n * 0.001, 0, 0);
  for (int n = 1; n <= 4; ++n) mag += node("MGR2", n, 0, n * 0.001, 0);
  mag += node("MGR1", 2, 9, 9, 9);  // met again: the first coordinates stay
  mag += "MQU4 1 0 7 1 2 3 4\nMCO4 2 0 8 1 2 3 3\nMCO3 3 0 8 1 2 3\n";
  // No element 99 exists, so its stress must be skipped without touching a node.
  mag += vec("M3ET ", 1, 3, 0, 0) + vec("M3ET ", 2, 0, 6, 0) + vec("M3ET ", 99, 1, 1, 1);
  mag += vec("M3GB", 1, 1, 1, 1) + vec("M3GB", 4, 0, 0, 5);
  // The second BOOK line ends the part that is read, so node 77 must not appear among the eight.
  const std::string path = file("r.mag", mag + "BOOK 2\n" + node("MGR1", 77, 0, 0, 0));
  read_elf_mag(s, path);
  EXPECT_EQ(ui.notices, (std::vector<std::string>{"MCO4T要素が未設定です"}));
  const auto& m = s.model;
  ASSERT_EQ(m.node_count, 8);
  ASSERT_EQ(m.elem_count, 2);
  // 0.002 times 1000. Unlike the mesh reader, this one keeps the first coordinates of a repeated
  // node, otherwise this would be 9000.
  EXPECT_DOUBLE_EQ(m.node_xyz[2][1], 2);
  EXPECT_EQ(m.node_num[5], 1001);
  EXPECT_EQ(slots(2), (std::vector<int>{1001, 1002, 1003, 1003, 0, 0, 0, 0}));
  // Node 1 (row 1) and node 2 of element 1; 1001..1003 of element 2, whose
  // repeated corner counts once; 1004 only has its field vector.
  EXPECT_DOUBLE_EQ(m.res_val[1][0], 1);
  EXPECT_DOUBLE_EQ(m.res_val[1][1], 3);
  // Column 0 counts the elements that gave the node a stress, the divisor of the average. Node
  // 1003 stands twice in its element, and counting it twice would make this 2.
  EXPECT_DOUBLE_EQ(m.res_val[7][0], 1);
  EXPECT_DOUBLE_EQ(m.res_val[5][2], 6);
  EXPECT_DOUBLE_EQ(m.res_val[5][4], 0);  // stressed: the field vector is dropped
  EXPECT_DOUBLE_EQ(m.node_vec[5][1], 0);
  EXPECT_DOUBLE_EQ(m.res_val[8][0], 0);
  // Columns 4 to 6 hold the field vector. The record for node 4 lands on row 8, node 1004, so M3GB
  // numbers are of the second numbering.
  EXPECT_DOUBLE_EQ(m.res_val[8][6], 5);
}

TEST_F(Elf, SummaryAndWrongBooks) {
  s.model.xyz_work[1] = 1200;
  s.model.xyz_work[2] = 300;
  // The first pair comes from xyz_work, set above by hand, and the group of four from the array
  // passed in.
  EXPECT_EQ(elf_mag_summary(s, {1200, 300, 1000, 450}, 1000, 2),
            "MGR_1_2=(1200_300) MGR_1_4=(1200_300_1000_450) Scale=1000 BOOK=2");

  // Without a mesh file the factor is 1000; one book line only.
  s.app.eng_mode = true;
  file("w.mao", "head\nok\n");
  // With a single BOOK line the coordinate is still written to row 1, 0.5 times 1000, but the node
  // count stays 0, so the model does not take the row in.
  read_elf_mag(s, file("w.mag", "BOOK\n" + node("MGR1", 1, 0.5, 0, 0)));
  EXPECT_DOUBLE_EQ(s.model.node_xyz[1][1], 500);
  EXPECT_EQ(s.model.node_count, 0);
  ASSERT_EQ(ui.notices.size(), 2u);
  EXPECT_EQ(ui.notices[0], "Wrong Input data of ElF MAG File.");
  // Compared only from MGR_1_4 on, which leaves out the pair taken from xyz_work.
  EXPECT_EQ(ui.notices[1].substr(ui.notices[1].find(" MGR_1_4")), " MGR_1_4=(1_0_0_0) Scale=1000 BOOK=1");

  // A mesh file without a scale line: the factor 1000, with a notice.
  ui.notices.clear();
  file("v.mao", "head\nok\n");
  file("v.meg", "MGR1 1 0 0 0\n");
  read_elf_mag(s, file("v.mag", "BOOK\n" + node("MGR1", 1, 0.25, 0, 0) + "BOOK\n"));
  EXPECT_DOUBLE_EQ(s.model.node_xyz[1][1], 250);
  EXPECT_EQ(ui.notices, (std::vector<std::string>{"The mesh file has no scale line: coordinates are multiplied by 1000."}));

  // No run log: nothing is read.
  s.model.node_count = 0;
  read_elf_mag(s, file("none.mag", "BOOK\n" + node("MGR1", 1, 0.25, 0, 0) + "BOOK\n"));
  EXPECT_EQ(s.model.node_count, 0);
}

}  // namespace
}  // namespace kv::import

namespace kv::import {
namespace {

// A mesh cut before its BOOKEND line, chosen in the import menu.
struct ElfImport : test::ScriptRun {
  std::string said;
  // Clears notices, messages and the error flag first, so that said and err_flag speak of this
  // import alone, then gathers both channels into said, since the mode decides which one is used.
  void import(const std::string& name, const std::string& text) {
    test::write_all(drive / name, text);
    ui.notices.clear();
    s.script.process_list.clear();
    s.script.err_flag = false;
    app::Read_aba_Draw(s, (drive / name).string());
    said.clear();
    for (const auto& n : ui.notices) said += n + "\n";
    for (const auto& m : messages()) said += m + "\n";
  }
};

TEST_F(ElfImport, ACutMeshIsReported) {
  const std::string whole = "MGR1 1 0 0 0\nMGR1 2 1 0 0\nMGR1 3 1 1 0\nMGR1 4 0 1 0\nMQU4 10 0 7 1 2 3 4\nBOOKEND\n";
  const std::string cut = whole.substr(0, whole.find(" 3 4\nBOOKEND"));  // the element keeps two of its nodes
  const std::string text = "ELF File ended before its BOOKEND line. " + (drive / "cut.meg").string();
  for (const bool batch : {true, false}) {
    s.app.batch_mode = batch;
    import("whole.meg", whole);
    EXPECT_EQ(s.model.elem_count, 1);
    EXPECT_EQ(said.find("BOOKEND"), std::string::npos) << said;
    import("cut.meg", cut);
    if (batch) {
      // No one sees a notice in a batch run: an error of the run.
      EXPECT_TRUE(ui.notices.empty());
      EXPECT_NE(said.find("ERROR " + text + "\n"), std::string::npos) << said;
      EXPECT_TRUE(s.script.err_flag);
    } else {
      // With a user present the same text comes as a notice, without the ERROR prefix of the batch
      // message.
      ASSERT_FALSE(ui.notices.empty());
      EXPECT_EQ(ui.notices.front(), text);
    }
  }
}

}  // namespace
}  // namespace kv::import
