// The file input command in whole script runs: FrontISTR and ADVENTURE
// meshes, the buffer, table files and the refusals; a FrontISTR deck the
// script saved reads back.
#include "run/file_input.h"

#include <gtest/gtest.h>

#include <string>

#include "main_window/main_window_state.h"
#include "common/graph_state.h"
#include "model/set_store.h"
#include "support/script_run.h"

namespace kv::script {
namespace {

// Runs short scripts whose file input line reads a deck the test has just written, then checks the
// model, the sets, the window state and the messages held in s. A test writes its decks under
// drive, calls run and compares the return: 0 when the script went through, 1 when the read
// stopped it. The helpers search the message list or show its last entry when a check fails. Tests
// that call run again use the same s, so script state set between two runs reaches the second.
struct FileInput : kv::test::ScriptRun {
  // false selects the Japanese messages, the language of the expected texts below.
  FileInput() : ScriptRun(false) {}
  std::string folder() const { return s.script.script_dir[0]; }
  // Matches by the end because some messages start with a path that differs per run. The size test
  // comes first: for a message shorter than tail the unsigned subtraction would wrap.
  bool said_ending(const std::string& tail) const {
    for (const auto& m : s.script.process_list)
      if (m.size() >= tail.size() && m.compare(m.size() - tail.size(), tail.size(), tail) == 0) return true;
    return false;
  }
  // An empty list gives an empty text, since size() - 1 would wrap there.
  std::string last_message() const {
    const auto& l = s.script.process_list;
    return l.size() == 0 ? "" : l[l.size() - 1];
  }
};

TEST_F(FileInput, FrontistrMeshWithNodeFileAndTwoBlocksOfOneGroup) {
  // The last line has no line end, so the check of node 5 also covers an unterminated final line.
  kv::test::write_all(drive / "nodes.txt", "1,0,0,0\n2,1,0,0\n3,0,1,0\n4,0,0,1\n5,1,1,1");
  kv::test::write_all(drive / "mesh.msh",
                      "!HEADER\n mesh\n!NODE, INPUT=nodes.txt\n"
                      "!ELEMENT, TYPE=341, EGRP=E1\n1,1,2,3,4\n"
                      "!ELEMENT, TYPE=341, EGRP=E1\n2,2,3,4,5\n!END\n");
  ASSERT_EQ(run("ファイル入力,mesh,.msh,frontistr\nend\n"), 0) << last_message();
  auto& m = s.model;
  EXPECT_EQ(m.node_count, 5);
  EXPECT_EQ(at(5), (std::array<double, 3>{1, 1, 1}));
  ASSERT_EQ(m.elem_count, 2);
  for (int e = 1; e <= 2; ++e) {
    EXPECT_LT(m.elem_attr[static_cast<std::size_t>(e)][1], 0);
    // TYPE=341 has four nodes, in slots 1 to 4; the slots after them must stay 0.
    for (int k = 5; k <= 8; ++k) EXPECT_EQ(m.elem_node[static_cast<std::size_t>(e)][static_cast<std::size_t>(k)], 0);
    EXPECT_TRUE(s.sets.member(1, static_cast<std::size_t>(e)));
  }
  // Both blocks name E1, so they fill one set, stored under the lower-case name.
  EXPECT_EQ(s.sets.set_count, 1);
  EXPECT_EQ(s.sets.set_name[1], "e1");
  EXPECT_TRUE(s.win.ne_set_list_shown);
  EXPECT_TRUE(said("ファイル　　" + (drive / "mesh.msh").string() + "　を、読込みました。")) << last_message();
}

TEST_F(FileInput, AdventureMeshAndTheBuffer) {
  // One element, its nodes counted from 0, then four nodes: 1 + 1 + 1 + 4 = 7 lines, the count
  // expected of the buffer and the message.
  kv::test::write_all(drive / "adv.msh", "1\n0 1 2 3\n4\n0 0 0\n1 0 0\n0 1 0\n0 0 1\n");
  ASSERT_EQ(run("ファイル入力,adv,.msh,adventure,memo\nend\n"), 0) << last_message();
  EXPECT_EQ(s.model.elem_count, 1);
  EXPECT_EQ(s.model.node_count, 4);
  EXPECT_EQ(s.script.display.size(), 7u);
  EXPECT_EQ(s.win.display_save_caption, "*");
  EXPECT_EQ(s.script.display_file, (drive / "adv.msh").string());
  EXPECT_TRUE(said_ending("　を、読込みました。 adv.msh を、バッファとして取込みました  行数=7")) << last_message();

  ASSERT_EQ(run("ファイル入力,adv,.msh,adventure,memo,*\nend\n"), 0) << last_message();
  EXPECT_EQ(s.win.display_save_caption, "**");
}

TEST_F(FileInput, Refusals) {
  // mesh.msh exists, so the .msh line without a format is refused for the missing item, not for a
  // missing file.
  kv::test::write_all(drive / "mesh.msh", "!NODE\n1,0,0,0\n");
  kv::test::write_all(drive / "mesh.inp", "*NODE\n1,0,0,0\n");
  struct Case {
    std::string line, message;
  } cases[] = {
      {"ファイル入力,sub.m,.inp", "エラー スペルに問題あり。 入力１番目はピリオド使用不可です。sub.m .inp"},
      {"ファイル入力,mesh,.msh",
       "エラー、入力3番目で　Frontsitr Adventure　指定願います (拡張子 .msh　は、Frontsitr Adventure　２形式に対応。"
       "いずれかの指定が必須)"},
      {"ファイル入力,mesh,.nis", "エラー、拡張子指定が不適切です"},
      {"ファイル入力,mesh,.txt,nodes", "エラー、拡張子指定が不適切です"},
      {"ファイル入力,mesh,.txt,node_temp", "/mesh.txt does not exist"},
      {"ファイル入力,table1,.csv,,1", "\\table1.csv 存在しません。 Tableファイル 読込処理は未実施。"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(run(c.line + "\nend\n"), 1) << c.line;
    // Only the table case has this word; its message holds the script folder in the middle, so the
    // whole text is rebuilt with folder().
    if (c.message.find("Table") != std::string::npos) {
      EXPECT_TRUE(said("エラー Tableファイル " + folder() + c.message));
    }
    EXPECT_TRUE(said_ending(c.message)) << c.line << " -> " << last_message();
  }
}

TEST_F(FileInput, AbaqusCalculixAndMarcDecks) {
  kv::test::write_all(drive / "Mesh.inp", "*NODE, NSET=NALL\n1, 0, 0, 0\n2, 1, 0, 0\n3, 0, 1, 0\n4, 0, 0, 1\n"
                                          "*ELEMENT, TYPE=C3D4, ELSET=solid\n1, 1, 2, 3, 4\n");
  // The deck has no nodes or elements of its own: the counts below come through the include.
  kv::test::write_all(drive / "job.inp", "*INCLUDE, INPUT=Mesh.inp\n*BOUNDARY\n2, 1, 3\n");
  ASSERT_EQ(run("ファイル入力,job,.inp\nend\n"), 0) << last_message();
  EXPECT_EQ(s.model.node_count, 4);
  EXPECT_EQ(s.model.elem_count, 1);
  EXPECT_EQ(s.model.constraints.count(), 2);
  EXPECT_TRUE(said("ファイル　　" + (drive / "job.inp").string() + "　を、読込みました。")) << last_message();

  // The CalculiX form of ".msh" takes the same reader.
  kv::test::write_all(drive / "mesh.msh", "*NODE\n1, 0, 0, 0\n2, 1, 0, 0\n");
  // Quoted items in capitals are accepted, though the file on disk is mesh.msh.
  ASSERT_EQ(run("ファイル入力,mesh,\".MSH\",\"calculix\"\nend\n"), 0) << last_message();
  // The run before read nodes 1 to 4; a count of 2 shows that a new run does not keep them.
  EXPECT_EQ(s.model.node_count, 2);

  // Marc writes exponents without an E: 6.000000000000000-1 is 0.6.
  kv::test::write_all(drive / "m.dat", "coordinates\n         3         2         0         1\n"
                                       "         1 1.000000000000000+0 2.000000000000000+0 3.000000000000000+0\n"
                                       "         2 4.000000000000000+0 5.000000000000000+0 6.000000000000000-1\n");
  ASSERT_EQ(run("ファイル入力,m,.dat\nend\n"), 0) << last_message();
  EXPECT_EQ(s.model.node_count, 2);
  EXPECT_EQ(at(2), (std::array<double, 3>{4, 5, 0.6}));
}

TEST_F(FileInput, ANumberThatDoesNotConvertStopsTheScript) {
  kv::test::write_all(drive / "bad.inp", "*NODE\n7, 0, 0, 0\n*CLOAD\n7, 2, abc\n*NODE\n8, 1, 0, 0\n");
  EXPECT_EQ(run("ファイル入力,bad,.inp\n変数,a,1\nend\n"), 1);
  EXPECT_EQ(s.model.node_count, 0);  // nothing of a file whose read stopped is kept
  // -1e300 marks a variable never set: the script stopped before its second line.
  EXPECT_EQ(var("a"), -1e300);
  EXPECT_TRUE(said("エラー　数値に変換できません。ファイル " + (drive / "bad.inp").string() + " の 4 行目")) << last_message();
}

TEST_F(FileInput, AMissingTableFileIsANotice) {
  // Without the fourth item 1, used in Refusals, a missing table does not stop the script, and a
  // is still set.
  ASSERT_EQ(run("ファイル入力,table1,.csv\n変数,a,1\nend\n"), 0) << last_message();
  EXPECT_EQ(var("a"), 1);
  EXPECT_TRUE(s.graph.edit3_shown);
  EXPECT_EQ(s.graph.menu_caption, "　グラフ表示   (Table data なし)");
}

TEST_F(FileInput, GuiModeWithoutAPickedFileEndsSilently) {
  kv::test::write_all(drive / "mesh.msh", "!NODE\n1,0,0,0\n");
  ASSERT_EQ(run("ファイル入力,mesh,.msh,frontistr,gui\nend\n"), 0) << last_message();
  EXPECT_EQ(s.model.node_count, 0);
  EXPECT_EQ(s.script.input_file_text, "クリックしてファイル名を指定します 拡張子=.msh");
  EXPECT_TRUE(s.script.input_file_shown);

  // A picked file (the field's form) is read in place of the named one.
  kv::test::write_all(drive / "picked.msh", "!NODE\n1,0,0,0\n2,1,0,0\n");
  // The path is followed by a blank and the extension note, which the read must cut off.
  s.script.input_file_text = (drive / "picked.msh").string() + " 拡張子=.msh";
  ASSERT_EQ(run("ファイル入力,mesh,.msh,frontistr,gui\nend\n"), 0) << last_message();
  // mesh.msh has one node and picked.msh two, so the count tells which was read.
  EXPECT_EQ(s.model.node_count, 2);
  EXPECT_EQ(s.script.input_file_font, 1);
}

TEST_F(FileInput, AFrontistrDeckSavedByAScriptReadsBack) {
  std::string model = "パラメータファイル名,_param.txt\n計算ソフト,frontistr,box.msh\n";
  int n = 0;
  // x runs fastest, so a node's number is 1 + x + 3y + 6z; node 12 is x = 2, y = 1, z = 1, at
  // (2.5, 1, 1).
  for (int z = 0; z <= 1; ++z)
    for (int y = 0; y <= 1; ++y)
      for (int x = 0; x <= 2; ++x)
        model += "節点," + std::to_string(++n) + "," + std::to_string(x) + ".5," + std::to_string(y) + "," + std::to_string(z) + "\n";
  model += "要素,1,2,5,4,7,8,11,10\n要素,2,3,6,5,8,9,12,11\n";
  const auto deck = drive / "box.msh";
  // A selection applies to the output line after it, so each header, selection and output must
  // keep this order.
  ASSERT_EQ(run(model + "桁設定,12,2,,-6\n出力,\"!HEADER\"\n出力,\" box\"\n出力,\"!NODE\"\n節点選択,ｎ,n,1,12\n節点出力,front\n"
                        "出力,\"!ELEMENT, TYPE=361, EGRP=ALL\"\n要素選択,n,e,1,2\n要素出力,front\n"
                        "出力,\"!NGROUP, NGRP=FIX\"\n節点選択,ｎ,n,1,3\n節点出力カード,1,n_num\n出力,\"!END\"\nend\n",
                {deck.string()}),
            0)
      << last_message();
  const std::string text = kv::test::read_all(deck);
  ASSERT_EQ(run("ファイル入力,box,.msh,frontistr\nend\n"), 0) << last_message() << "\n" << text;
  auto& m = s.model;
  EXPECT_EQ(m.node_count, 12) << text;
  EXPECT_EQ(m.elem_count, 2) << text;
  EXPECT_EQ(at(12), (std::array<double, 3>{2.5, 1, 1})) << text;
  // Slot 0 is compared with itself, as it is no node; slots 9 and 10 stay 0 for an eight-node
  // brick.
  EXPECT_EQ(m.elem_node[2], (model::TElemNodeRow{m.elem_node[2][0], 2, 3, 6, 5, 8, 9, 12, 11, 0, 0}));
  // The element group ALL comes first in the deck and the node group FIX second, hence set 2
  // below.
  ASSERT_EQ(s.sets.set_count, 2) << text;
  EXPECT_EQ(s.sets.set_name[2], "fix");
  for (int r = 1; r <= 12; ++r)
    EXPECT_EQ(s.sets.member(2, static_cast<std::size_t>(r)), r <= 3) << r;
}

}  // namespace
}  // namespace kv::script
