// Recognising ".msh" files by their first lines, and reading ADVENTURE meshes.
#include <gtest/gtest.h>

#include <string>

#include "formats/adventure/adventure_reader.h"
#include "import/mesh_format.h"
#include "session/session.h"
#include "support/test_support.h"

namespace kv::import {
namespace {

// Runs adv_check, which gives a format code for a file's opening lines, and Read_Adventure_inFile,
// which fills the session's model, on small files written to a temporary folder. A test reading
// several files keeps one session, so it clears old messages between reads. Batch mode sends
// reader messages to the script's process list, which messages() copies.
struct MeshFiles : ::testing::Test {
  test::TempDir dir;
  platform::HeadlessUiHost ui;
  Session s{ui, dir.path()};
  MeshFiles() {
    EXPECT_TRUE(test::small_store(s, 20, 100));
    s.app.batch_mode = true;
  }
  int format_of(const std::string& text) {
    test::write_all(dir / "f.msh", text);
    return adv_check(s, (dir / "f.msh").string());
  }
  std::vector<std::string> messages() const { return {s.script.process_list.begin(), s.script.process_list.end()}; }
};

TEST_F(MeshFiles, Recognition) {
  struct Case {
    std::string text;
    int code;
  } cases[] = {
      {"125\n0 1 2 3\n", 1},
      {"1234567890123\n", 0},
      {"!HEADER\n", 2},
      {"!node\n", 2},
      {"*HEADING\nmodel title\n*NODE\n", 3},
      {"$MeshFormat\n2.2 0 8\n", 5},
      {"$NOD\n", 5},
      {"(0 \"fluent mesh\")\n(2 2)\n", -4},
      {"(0 \"fluent mesh\")\n(2 3)\n", 4},
      {"(0 \"x\")\n", 4},
      {"written by gambit\n", 4},
      {"a\nb\nc\n", 0},
      {"", 0},
  };
  // Fluent's "(2 2)" gives -4, while "(2 3)" or no dimension line gives 4. A 13-digit first line
  // gives 0, though 125 gives 1.
  for (const Case& c : cases) EXPECT_EQ(format_of(c.text), c.code) << c.text;
  EXPECT_EQ(adv_check(s, (dir / "none.msh").string()), 0);
}

TEST_F(MeshFiles, AdventureMesh) {
  // File node numbers start at 0, the model's at 1: the second element's 1 2 3 4 becomes 2 3 4 5.
  // The extra 9 on the second node's line is ignored.
  test::write_all(dir / "a.msh", "2\n0 1 2 3\n 1\t2 3 4\n5\n0 0 0\n1.0 0 0 9\n0 1.5 0\n0 0 2\n1.0 2.0\n");
  Read_Adventure_inFile(s, (dir / "a.msh").string());
  auto& m = s.model;
  ASSERT_EQ(m.elem_count, 2);
  ASSERT_EQ(m.node_count, 5);
  EXPECT_EQ(m.elem_node[1], (model::TElemNodeRow{0, 1, 2, 3, 4, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(m.elem_node[2][4], 5);
  EXPECT_EQ(m.elem_attr[1][1], -1);
  EXPECT_DOUBLE_EQ(m.node_xyz[2][1], 1.0);
  EXPECT_DOUBLE_EQ(m.node_xyz[3][2], 1.5);
  EXPECT_DOUBLE_EQ(m.node_xyz[5][2], 2.0);
  EXPECT_EQ(m.node_num[4], 4);
  EXPECT_EQ(m.node_index[4], 4);
  EXPECT_TRUE(messages().empty());
}

TEST_F(MeshFiles, AdventureLimitsAndBadLines) {
  // 19 elements are already too many for a store made with 20.
  test::write_all(dir / "big.msh", "19\n0 1 2 3\n");
  Read_Adventure_inFile(s, (dir / "big.msh").string());
  EXPECT_EQ(s.model.elem_count, 0);
  ASSERT_EQ(messages().size(), 1u);
  EXPECT_EQ(messages()[0], "エラー　要素数が上限を越えています 20");

  s.script.process_list.clear();
  s.script.err_flag = false;
  test::write_all(dir / "bad.msh", "1\n0 1 2 3\n2\n0 0 0\n0 x 0\n");
  Read_Adventure_inFile(s, (dir / "bad.msh").string());
  EXPECT_EQ(s.model.node_count, 1);
  ASSERT_FALSE(messages().empty());
  EXPECT_EQ(messages()[0], "エラー　数値に変換できません。ファイル " + (dir / "bad.msh").string() + " の 5 行目");

  s.script.process_list.clear();
  test::write_all(dir / "short.msh", "3\n0 1 2 3\n");
  Read_Adventure_inFile(s, (dir / "short.msh").string());
  ASSERT_FALSE(messages().empty());
  EXPECT_EQ(messages()[0], "エラー　数値に変換できません。ファイル " + (dir / "short.msh").string() + " の 3 行目");
}

}  // namespace
}  // namespace kv::import
