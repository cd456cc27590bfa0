// ABAQUS and CalculiX decks: blocks, included files, sets, face sets from
// SURFACE and DLOAD, constraints and loads, element kinds, and where a read
// ends.
#include "formats/calculix/abaqus_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "commands/selection/set_upkeep.h"
#include "import/deck_state.h"
#include "model/constraint_table.h"
#include "script/output_plan.h"
#include "model/set_store.h"
#include "session/session.h"
#include "script/solver_pick.h"
#include "support/test_support.h"

namespace kv::import {
namespace {

struct AbaRead : ::testing::Test {
  test::TempDir dir;
  platform::HeadlessUiHost ui;
  Session s{ui, dir.path()};
  AbaRead() {
    EXPECT_TRUE(test::small_store(s, 1000, 1000, 8));
    s.app.batch_mode = true;
  }
  void read(const std::string& text, bool node_only = false) {
    test::write_all(dir / "job.inp", text);
    Read_aba_file(s, (dir / "job.inp").string(), node_only);
  }
  const model::TElemNodeRow& slots(int r) { return s.model.elem_node[static_cast<std::size_t>(r)]; }
  const model::TElemAttrRow& attr(int r) { return s.model.elem_attr[static_cast<std::size_t>(r)]; }
  int set(const std::string& name) const { return commands::Nebuf_to_J(s.sets, name); }
  std::vector<int> members(const std::string& name, int rows) {
    std::vector<int> out;
    for (int r = 1; r <= rows; ++r)
      if (s.sets.member(set(name), static_cast<std::size_t>(r))) out.push_back(r);
    return out;
  }
  double face(int p) const { return s.model.faceset_face[static_cast<std::size_t>(p)]; }
  std::vector<std::string> messages() const { return {s.script.process_list.begin(), s.script.process_list.end()}; }
};

std::string nodes(int n) {
  std::string t = "*NODE, NSET=NALL\n";
  for (int k = 1; k <= n; ++k) t += std::to_string(k) + ", " + std::to_string(k) + ".5, 0, -1\n";
  return t;
}

TEST_F(AbaRead, IncludedMeshSetsFacesConstraintsAndLoads) {
  test::write_all(dir / "Mesh.inp",
                  nodes(20) +
                      "*ELEMENT, TYPE=C3D8, ELSET=EALL\n5, 1,2,3,4,5,6,7,8\n6, 9,10,11,12,13,14,15,16\n"
                      "** a comment\n"
                      "*ELEMENT, TYPE=C3D20R, ELSET=EALL\n7, 1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,\n16,17,18,19,20\n"
                      "*MATERIAL, NAME=STEEL\n");
  read("*HEADING\n title\n*INCLUDE, INPUT=Mesh.inp\n"
       "*NSET, NSET=Fix\n1, 2\n"
       "*SURFACE, NAME=Top\n5, S2\nEALL, S6\n"
       "*BOUNDARY\n10, 1, 3\n10, 4, 6\nNALL, 1, 3\n12, 2\n"
       "*CLOAD\n11, 2, 5.5\n999, 1, 1.0\n"
       "*DLOAD\n5, P3, 10.0\nEALL, GRAV, 9.81, 0, 0, -1\n5, BX, 1.0\n"
       "*STEP\n*STATIC\n*END STEP\n*STEP\n*NODE\n99, 9, 9, 9\n*BOUNDARY\n1, 1\n*END STEP\n");
  auto& m = s.model;
  EXPECT_EQ(m.node_count, 20);
  EXPECT_DOUBLE_EQ(m.node_xyz[20][1], 20.5);
  EXPECT_DOUBLE_EQ(m.node_xyz[20][3], -1);
  ASSERT_EQ(m.elem_count, 3);
  // The twenty-node element: one row, its corners only.
  EXPECT_EQ(attr(3)[4], 7);
  EXPECT_EQ(slots(3), (model::TElemNodeRow{slots(3)[0], 1, 2, 3, 4, 5, 6, 7, 8, 0, 0}));
  EXPECT_TRUE(s.deck.c3d20);
  EXPECT_EQ(members("eall", 3), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(members("nall", 20).size(), 20u);
  EXPECT_EQ(members("fix", 20), (std::vector<int>{1, 2}));

  // Faces: SURFACE top (row of 5 face 2, every EALL row face 6), then the
  // DLOAD set renamed by its GRAV line.
  ASSERT_EQ(m.face_set_count, 2);
  EXPECT_EQ(m.faceset_name[1], "top");
  EXPECT_EQ(m.faceset_count[1], 4);
  EXPECT_DOUBLE_EQ(face(1), 1.02);
  EXPECT_DOUBLE_EQ(face(4), 3.06);
  EXPECT_EQ(m.faceset_name[2], "*DLOAD_1_GRAV");
  EXPECT_EQ(m.faceset_count[2], 4);
  EXPECT_DOUBLE_EQ(face(5), 1.03);
  EXPECT_DOUBLE_EQ(face(6), 1);
  EXPECT_DOUBLE_EQ(face(8), 3);
  EXPECT_DOUBLE_EQ(face(9), 0);

  // Constraints (10, 1), (10, 3), (12, 2); nothing after the first END STEP.
  const auto& bc = m.constraints.entries;
  ASSERT_EQ(bc.size(), 3u);
  EXPECT_EQ(bc[0].node, 10);
  EXPECT_EQ(bc[0].code, 1);
  EXPECT_EQ(bc[1].node, 10);
  EXPECT_EQ(bc[1].code, 3);
  EXPECT_EQ(bc[2].node, 12);
  EXPECT_EQ(bc[2].code, 2);
  EXPECT_EQ(members("*BOUND_1", 20), (std::vector<int>{10, 12}));
  EXPECT_EQ(set("*BOUND_2"), -1);
  // One load of node 11 (node 999 is not in the model), then its total.
  ASSERT_EQ(s.output.load_count, 1);
  EXPECT_DOUBLE_EQ(m.res_layer.at(1, 0, 1), 11);
  EXPECT_DOUBLE_EQ(m.res_layer.at(1, 2, 1), 5.5);
  EXPECT_EQ(s.output.loaded_node_count, 1);
  EXPECT_EQ(members("*CLOAD_1", 20), (std::vector<int>{11}));
  EXPECT_TRUE(messages().empty()) << messages().front();
}

TEST_F(AbaRead, ElementKinds) {
  read(nodes(10) +
       "*ELEMENT, TYPE=C3D4\n1, 1,2,3,4\n"
       "*ELEMENT, TYPE=C3D6\n2, 1,2,3,4,5,6\n"
       "*ELEMENT, TYPE=S3\n3, 1,2,3\n"
       "*ELEMENT, TYPE=STRI65\n4, 1,2,3,4,5,6\n"
       "*ELEMENT, TYPE=T3D2\n5, 1,2\n6, 2,3\n"
       "*ELEMENT, TYPE=T3D3\n7, 1,2,3\n"
       "*ELEMENT, TYPE=B32\n8, 4,5,6\n"
       "*ELEMENT, TYPE=C3D10\n9, 1,2,3,4,5,6,7,8,9,10\n");
  ASSERT_EQ(s.model.elem_count, 9);
  EXPECT_LT(attr(1)[1], 0);
  EXPECT_EQ(slots(2), (model::TElemNodeRow{slots(2)[0], 1, 2, 3, 3, 4, 5, 6, 6, 0, 0}));
  EXPECT_GT(attr(2)[1], 0);
  EXPECT_EQ(slots(3)[4], 3);
  EXPECT_EQ(slots(4), (model::TElemNodeRow{slots(4)[0], 1, 2, 3, 3, 4, 5, 6, 6, 0, 0}));
  EXPECT_LT(attr(4)[3], 0);
  // Lines: two nodes a line, three kept as three (never a triangle).
  EXPECT_EQ(attr(6)[4], 6);
  EXPECT_EQ(slots(6)[2], 3);
  EXPECT_EQ(slots(7), (model::TElemNodeRow{slots(7)[0], 1, 2, 3, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(slots(8)[4], 0);
  EXPECT_LT(attr(9)[1], 0);
  EXPECT_EQ(slots(9)[10], 10);
}

TEST_F(AbaRead, IncludesNestAndGoOn) {
  test::write_all(dir / "outer.inp", "*INCLUDE, INPUT=inner.inp\n*NODE\n3, 0, 0, 3\n");
  test::write_all(dir / "inner.inp", "*NODE\n2, 0, 0, 2\n");
  test::write_all(dir / "self.inp", "*INCLUDE, INPUT=self.inp\n");
  read("*NODE\n1, 0, 0, 1\n*INCLUDE, INPUT=outer.inp\n*NODE\n4, 0, 0, 4\n");
  EXPECT_EQ(s.model.node_count, 4);
  EXPECT_DOUBLE_EQ(s.model.node_xyz[3][3], 3);  // the rest of the outer file
  EXPECT_TRUE(messages().empty());

  // A missing file is an error naming it; the read ends there.
  s.model.node_count = 0;
  read("*NODE\n1, 0, 0, 1\n*INCLUDE, INPUT=missing.inp\n*NODE\n4, 0, 0, 4\n");
  EXPECT_EQ(s.model.node_count, 1);
  ASSERT_EQ(messages().size(), 1u);
  // It names the line of the include too.
  EXPECT_EQ(messages()[0], "エラー　INCLUDE ファイル " + (dir / "missing.inp").string() + " が存在しません (" +
                               (dir / "job.inp").string() + " の 3 行目)");
  s.script.process_list.clear();
  s.script.err_flag = false;

  read("*INCLUDE, INPUT=self.inp\n");
  ASSERT_EQ(messages().size(), 1u);
  EXPECT_NE(messages()[0].find("INCLUDE"), std::string::npos) << messages()[0];
}

TEST_F(AbaRead, NumbersThatDoNotConvertEndTheRead) {
  // The line that does not convert is line 5 of each file.
  for (const char* block : {"*CLOAD\n7, 2, abc\n", "*BOUNDARY\n7, x\n", "*DLOAD\n1, P2, ,\n", "*NODE\n8, 1, a, 0\n"}) {
    Session fresh{ui, dir.path()};
    ASSERT_TRUE(test::small_store(fresh, 1000, 1000, 8));
    fresh.app.batch_mode = true;
    test::write_all(dir / "bad.inp", std::string("*NODE\n7, 0, 0, 0\n*ELEMENT, TYPE=C3D4\n") + block + "*NODE\n9, 0, 0, 0\n");
    Read_aba_file(fresh, (dir / "bad.inp").string(), false);
    EXPECT_EQ(fresh.model.node_count, 1) << block;
    ASSERT_EQ(fresh.script.process_list.size(), 1u) << block;
    EXPECT_EQ(fresh.script.process_list[0],
              "エラー　数値に変換できません。ファイル " + (dir / "bad.inp").string() + " の 5 行目")
        << block;
  }
}

// Blocks of some megabytes are read ahead and converted on other threads:
// every line lands where a read line by line puts it, with comments, blank
// lines, CR LF ends, tabs, continuation lines and a keyword inside the
// blocks, and a line far into a block that does not convert is named by its
// number with the rows before it stored.
TEST_F(AbaRead, LongBlocksAreReadAsLineByLine) {
  constexpr int kNodes = 90000, kElems = 60000, kBadNode = 80000;
  auto coord = [](int k, int c) { return c == 0 ? k * 0.25 : c == 1 ? -k * 0.5 : (k % 97) * 1.5; };
  auto corner = [](int e, int j) { return (e * 7 + j) % kNodes + 1; };
  std::string t = "*HEADING\n*NODE, NSET=NALL\n";
  int lines = 2, bad_line = 0;
  for (int k = 1; k <= kNodes; ++k) {
    if (k == 60000) t += "*NODE\n", ++lines;  // a keyword inside: the next block goes on
    if (k % 1009 == 0) t += "** comment\n", ++lines;
    if (k % 2003 == 0) t += "\n", ++lines;
    t += std::to_string(k) + (k % 3 == 0 ? ",\t" : ", ") + std::to_string(coord(k, 0)) + ", " + std::to_string(coord(k, 1)) +
         " , " + std::to_string(coord(k, 2)) + (k % 5 == 0 ? "\r\n" : "\n");
    if (k == kBadNode) bad_line = ++lines;
    else ++lines;
  }
  t += "*ELEMENT, TYPE=C3D8, ELSET=EALL\n";
  for (int e = 1; e <= kElems; ++e) {
    if (e % 1013 == 0) t += "** comment\n";
    t += std::to_string(e);
    for (int j = 0; j < 8; ++j) t += (e % 997 == 0 && j == 5 ? ",\n" : ", ") + std::to_string(corner(e, j));
    t += "\n";
  }
  t += "*NSET, NSET=FIX\n1, 2\n";

  Session big{ui, dir.path()};
  ASSERT_TRUE(test::small_store(big, 100000, 100000, 8));
  big.app.batch_mode = true;
  test::write_all(dir / "long.inp", t);
  Read_aba_file(big, (dir / "long.inp").string(), false);
  const auto& m = big.model;
  EXPECT_TRUE(big.script.process_list.empty()) << big.script.process_list[0];
  ASSERT_EQ(m.node_count, kNodes);
  ASSERT_EQ(m.elem_count, kElems);
  int wrong = 0;
  for (int k = 1; k <= kNodes; ++k) {
    const auto K = static_cast<std::size_t>(k);
    wrong += m.node_num[K] != k || m.node_xyz[K][1] != coord(k, 0) || m.node_xyz[K][2] != coord(k, 1) ||
             m.node_xyz[K][3] != coord(k, 2) || big.sets.member(commands::Nebuf_to_J(big.sets, "nall"), K) != (k < 60000);
  }
  for (int e = 1; e <= kElems; ++e) {
    const auto E = static_cast<std::size_t>(e);
    wrong += m.elem_attr[E][4] != e;
    for (int j = 0; j < 8; ++j) wrong += m.elem_node[E][static_cast<std::size_t>(j) + 1] != corner(e, j);
  }
  EXPECT_EQ(wrong, 0);

  const std::size_t at = t.find("\n" + std::to_string(kBadNode) + ",") + 1;
  t.replace(t.find(',', at) + 1, 0, "x");
  Session bad{ui, dir.path()};
  ASSERT_TRUE(test::small_store(bad, 100000, 100000, 8));
  bad.app.batch_mode = true;
  test::write_all(dir / "long.inp", t);
  Read_aba_file(bad, (dir / "long.inp").string(), false);
  EXPECT_EQ(bad.model.node_count, kBadNode - 1);
  ASSERT_FALSE(bad.script.process_list.empty());
  EXPECT_EQ(bad.script.process_list[0],
            "エラー　数値に変換できません。ファイル " + (dir / "long.inp").string() + " の " + std::to_string(bad_line) + " 行目");
}

TEST_F(AbaRead, NodeOnlyAndCapacities) {
  read("*NODE\n1, 0, 0, 0\n2, 1, 0, 0\n*NODE\n3, 2, 0, 0\n", true);
  EXPECT_EQ(s.model.node_count, 2);
  EXPECT_EQ(s.solver_pick.solver_code[9], 2);

  // Sets beyond the table: the set header ends the read.
  std::string t;
  for (int k = 1; k <= 9; ++k) t += "*NSET, NSET=S" + std::to_string(k) + "\n1\n";
  read(t + "*NODE\n9, 0, 0, 0\n");
  EXPECT_EQ(s.sets.set_count, 8);
  ASSERT_FALSE(messages().empty());
  EXPECT_EQ(messages().back(), "ERROR EXCEED LIMITATION LIMITATIO=8");
  EXPECT_EQ(s.model.node_count, 2);

  // A block header near the row capacity (ne_capacity 410: 9 rows to spare).
  Session near{ui, dir.path()};
  ASSERT_TRUE(test::small_store(near, 410, 1000, 8));
  near.app.batch_mode = true;
  test::write_all(dir / "near.inp", nodes(10) + "*ELEMENT, TYPE=C3D4\n1, 1, 2, 3, 4\n");
  Read_aba_file(near, (dir / "near.inp").string(), false);
  EXPECT_EQ(near.model.elem_count, 0);
  EXPECT_TRUE(near.script.err_flag);
  ASSERT_EQ(near.script.process_list.size(), 1u);
  EXPECT_EQ(near.script.process_list[0], "節点数が　  上限オーバーです");
}

}  // namespace
}  // namespace kv::import

namespace kv::import {
namespace {

// Types the store has no row for are passed over whole, their trailing
// commas followed onto the next lines, and said once with their count; the
// elements after them are read as they are.
TEST_F(AbaRead, TypesNotReadArePassedOverWithTheirContinuationLines) {
  std::string c3d27 = "1,";
  for (int k = 1; k <= 27; ++k) c3d27 += std::to_string(k) + (k == 27 ? "\n" : k % 15 == 0 ? ",\n" : ",");
  s.app.eng_mode = true;
  for (bool batch : {true, false}) {
    s.app.batch_mode = batch;
    s.script.process_list.clear();
    s.script.err_flag = false;
    s.app.stop_flag = false;
    s.model.node_count = s.model.elem_count = 0;
    const app::ReadFault f = [&] {
      test::write_all(dir / "job.inp", nodes(27) + "*ELEMENT, TYPE=C3D27, ELSET=A\n" + c3d27 + c3d27 +
                                           "*ELEMENT, TYPE=M3D9, ELSET=B\n3, 1,2,3,4,5,6,7,8,9\n*ELEMENT, TYPE=DCOUP3D\n4, 1\n"
                                           "*ELEMENT, TYPE=C3D8, ELSET=C\n5, 1,2,3,4,5,6,7,8\n");
      return Read_aba_file(s, (dir / "job.inp").string(), false);
    }();
    EXPECT_EQ(f, batch ? app::ReadFault::Invalid : app::ReadFault::None);
    ASSERT_EQ(s.model.elem_count, 1) << (messages().empty() ? "" : messages().back());
    EXPECT_EQ(attr(1)[4], 5);
    const auto m = messages();
    ASSERT_FALSE(m.empty());
    EXPECT_EQ(m.back(), std::string(batch ? "ERROR" : "WARNING") +
                            " 4 elements of kinds this reader does not read are passed over (2 *ELEMENT TYPE=C3D27, 1 *ELEMENT "
                            "TYPE=M3D9, 1 *ELEMENT TYPE=DCOUP3D; the first in " +
                            (dir / "job.inp").string() + " line 30).");
  }
}

}  // namespace
}  // namespace kv::import
