// FrontISTR meshes: blocks, data files named by "input=", groups, surfaces,
// sections, and what a failed read leaves.
#include "formats/frontistr/frontistr_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "import/deck_state.h"
#include "main_window/main_window_state.h"
#include "model/set_store.h"
#include "script/solver_pick.h"
#include "session/session.h"
#include "support/test_support.h"

namespace kv::import {
namespace {

// Each test writes a mesh text, and where needed its data files, into a temporary directory, reads
// it into a session and checks the tables, sets, sections and messages. Batch mode is on, and
// messages are taken from the script's process list. The store is kept small, with room for four
// sets, so that the last test can fill it. Helpers take row numbers, which count from 1 and can
// differ from the element numbers in the file.
struct FrontRead : ::testing::Test {
  test::TempDir dir;
  platform::HeadlessUiHost ui;
  Session s{ui, dir.path()};
  FrontRead() {
    EXPECT_TRUE(test::small_store(s, 200, 1000, 4));
    s.app.batch_mode = true;
  }
  std::string path(const std::string& name) { return (dir / name).string(); }
  // Always writes m.msh, so a second call would replace the first mesh; the messages that name the
  // file are compared with path("m.msh").
  void read(const std::string& text, bool node_only = false) {
    test::write_all(dir / "m.msh", text);
    Read_frontistr_inFile(s, path("m.msh"), node_only);
  }
  const model::TElemNodeRow& slots(int r) { return s.model.elem_node[static_cast<std::size_t>(r)]; }
  const model::TElemAttrRow& attr(int r) { return s.model.elem_attr[static_cast<std::size_t>(r)]; }
  // Works for node and element sets alike, since members are rows; pass the number of nodes or
  // elements as rows.
  std::vector<int> members(int j, int rows) {
    std::vector<int> out;
    for (int r = 1; r <= rows; ++r)
      if (s.sets.member(j, static_cast<std::size_t>(r))) out.push_back(r);
    return out;
  }
  std::vector<std::string> messages() const { return {s.script.process_list.begin(), s.script.process_list.end()}; }
};

// The corners of a unit cube in the node order of an eight-node solid. It ends with a newline so
// that further blocks can be appended directly.
const char* const kNodes =
    "!NODE\n1,0,0,0\n2,1,0,0\n3,1,1,0\n4,0,1,0\n5,0,0,1\n6,1,0,1\n7,1,1,1\n8,0,1,1\n";

// Elements stand in the file as 1, 3, 2 but are expected in rows 1, 2, 3, so sets and surfaces
// must be resolved after the sorting. Names are stored in lower case, and the block without EGRP
// makes no set, which leaves four.
TEST_F(FrontRead, BlocksGroupsSurfacesAndSections) {
  read(std::string("!HEADER\n title\n") + kNodes +
       "!ELEMENT, TYPE=361, EGRP=Solid\n1, 1,2,3,4,5,6,7,8\n"
       "!ELEMENT, TYPE=741\n3, 1,2,3,4\n"
       "!!comment\n"
       "!ELEMENT, TYPE=341, EGRP=Tet\n2, 1,2,3,5\n"
       "!SECTION, TYPE=SHELL, EGRP=shell_105\n2.5, 5\n"
       "!SECTION, TYPE=SOLID, EGRP=solid_6\n"
       "!NGROUP, NGRP=Bottom, GENERATE\n1,4,1\n"
       "!SGROUP, SGRP=Wall\n3,2\n1,6\n"
       "!EGROUP, EGRP=Two\n1\n3");
  auto& m = s.model;
  EXPECT_EQ(m.node_count, 8);
  ASSERT_EQ(m.elem_count, 3);
  // Rows in element-number order after the first group.
  EXPECT_EQ(attr(1)[4], 1);
  EXPECT_EQ(attr(2)[4], 2);
  EXPECT_EQ(attr(3)[4], 3);
  EXPECT_EQ(attr(1)[3], 2);   // 361: type 2
  // Both the tetrahedron and the shell have four nodes and an empty slot 5; the sign of this
  // attribute is what tells them apart, negative for the solid.
  EXPECT_LT(attr(2)[1], 0);   // 341: solid tetrahedron
  EXPECT_EQ(slots(2)[5], 0);
  EXPECT_GT(attr(3)[1], 0);   // 741: a shell
  EXPECT_EQ(slots(3)[5], 0);

  ASSERT_EQ(s.sets.set_count, 4);
  EXPECT_EQ(s.sets.set_name[1], "solid");
  EXPECT_EQ(s.sets.set_name[2], "tet");
  EXPECT_EQ(members(1, 3), std::vector<int>{1});
  EXPECT_EQ(members(2, 3), std::vector<int>{2});
  EXPECT_EQ(s.sets.set_name[3], "bottom");
  EXPECT_EQ(members(3, 8), (std::vector<int>{1, 2, 3, 4}));
  EXPECT_EQ(s.sets.set_name[4], "two");
  EXPECT_EQ(members(4, 3), (std::vector<int>{1, 3}));  // the file's last line is used

  EXPECT_EQ(m.face_set_count, 1);
  EXPECT_EQ(m.faceset_name[1], "wall");
  EXPECT_EQ(m.faceset_count[1], 2);
  // A surface entry is the element's row plus the face number over 100: element 3, face 2 gives
  // 3.02.
  EXPECT_DOUBLE_EQ(m.faceset_face[1], 3.02);
  EXPECT_DOUBLE_EQ(m.faceset_face[2], 1.06);

  ASSERT_EQ(s.deck.section_count(), 2);
  EXPECT_EQ(s.deck.section_tab[1].group, 1);
  EXPECT_EQ(s.deck.section_tab[1].kind, 1);
  EXPECT_FLOAT_EQ(s.deck.section_tab[1].thickness, 2.5f);
  EXPECT_TRUE(s.deck.section_tab[2].not_shell);
  EXPECT_EQ(s.win.face_label, "FrontISTR 面番号");
  EXPECT_TRUE(messages().empty());
}

// The same two SECTION blocks as in the test above, now with another edition and generator header
// lines: the group is the number ending the EGRP name, 105 and 6, where the shell gave 1 before.
TEST_F(FrontRead, ModelGeneratorSections) {
  s.app.edition = Edition::RNVetch;
  read("!HEADER\n title\n\n# ITERATIVE CHOLESKY\n#_nodes_nodemax_elem       8       8       0\n"
       "!SECTION, TYPE=SHELL, EGRP=shell_105\n2.5, 5\n!SECTION, TYPE=SOLID, EGRP=solid_6\n!END\n");
  ASSERT_EQ(s.deck.section_count(), 2);
  EXPECT_EQ(s.deck.section_tab[1].group, 105);
  EXPECT_EQ(s.deck.section_tab[1].kind, 5);
  EXPECT_EQ(s.deck.section_tab[2].group, 6);
  EXPECT_EQ(s.deck.section_tab[2].kind, 6);
  EXPECT_EQ(s.solver_pick.combo_static, 1);
  // The first two figures of the size line are both 8, so this check does not show which one is
  // kept.
  EXPECT_EQ(s.model.xyz_work[2], 8);
}

// The deck asks for nodes.txt while the disk holds Nodes.TXT, whose last line has no newline and
// must still give node 4. The same two-element file is read twice, so four rows result even though
// the element numbers repeat; the sets are E1 and G.
TEST_F(FrontRead, DataFilesAreFoundWithoutRegardToCase) {
  test::write_all(dir / "Nodes.TXT", "1, 0.0, 0.0, 0.0\n2, 1.0, 0.0, 0.0\n3, 1.0, 1.0, 0.0\n4, 0.0, 0.0, 1.0");
  test::write_all(dir / "elems.dat", "1,1,2,3,4\n2,1,2,3,4\n");
  test::write_all(dir / "grp.dat", "2\n");
  read("!NODE, INPUT=nodes.txt\n!ELEMENT, TYPE=341, EGRP=E1, INPUT=elems.dat\n"
       "!ELEMENT, TYPE=361, INPUT=elems.dat\n!EGROUP, EGRP=G, INPUT=grp.dat\n");
  EXPECT_EQ(s.model.node_count, 4);
  EXPECT_DOUBLE_EQ(s.model.node_xyz[4][3], 1.0);
  ASSERT_EQ(s.model.elem_count, 4);
  EXPECT_LT(attr(1)[1], 0);
  EXPECT_EQ(attr(3)[3], 1);  // 361 through a data file keeps type 1
  EXPECT_EQ(s.sets.set_count, 2);
}

// The second ELEMENT block is complete, yet nothing after the missing file is taken; the nodes
// read before it stay. The name is resolved beside the mesh file, as the full path in the message
// shows.
TEST_F(FrontRead, AMissingDataFileEndsTheReadAndSaysSo) {
  read(std::string(kNodes) + "!ELEMENT, TYPE=361, INPUT=none.dat\n!ELEMENT, TYPE=361\n1,1,2,3,4,5,6,7,8\n");
  EXPECT_EQ(s.model.node_count, 8);
  EXPECT_EQ(s.model.elem_count, 0);
  ASSERT_EQ(messages().size(), 1u);
  EXPECT_EQ(messages()[0], "File " + path("none.dat") + " does not exiist.");
}

TEST_F(FrontRead, ANumberThatDoesNotConvertEndsTheReadNamingFileAndLine) {
  s.app.eng_mode = true;
  read("!NODE\n1,0,0,0\n2,1,x,0\n3,0,1,0\n");
  EXPECT_EQ(s.model.node_count, 1);
  ASSERT_FALSE(messages().empty());
  EXPECT_EQ(messages()[0], "ERROR number cannot be read. File " + path("m.msh") + " line 3");
  EXPECT_TRUE(s.script.err_flag);
}

TEST_F(FrontRead, NodeOnlyStopsAfterTheFirstNodeBlock) {
  read(std::string(kNodes) + "!ELEMENT, TYPE=361\n1,1,2,3,4,5,6,7,8\n", true);
  EXPECT_EQ(s.model.node_count, 8);
  EXPECT_EQ(s.model.elem_count, 0);
  EXPECT_EQ(s.solver_pick.solver_code[9], 8);
}

TEST_F(FrontRead, SizeHeaderProbe) {
  test::write_all(dir / "a.msh", "!HEADER\n#_nodes_nodemax_elem      12      12       5\n!NODE\n");
  EXPECT_EQ(check_frontistr_inFile(s, path("a.msh")), 5);
  test::write_all(dir / "b.msh", "1\n2\n3\n4\n5\n#_nodes_nodemax_elem      12      12       5\n");
  EXPECT_EQ(check_frontistr_inFile(s, path("b.msh")), 0);
}

// Groups a to d fill the four places and e is refused with a message. The read goes on, and the
// second block named a still adds node 6 to set 1, because it needs no new place.
TEST_F(FrontRead, SetTableFullPassesTheGroupOver) {
  read(std::string(kNodes) + "!NGROUP, NGRP=a\n1\n!NGROUP, NGRP=b\n2\n!NGROUP, NGRP=c\n3\n!NGROUP, NGRP=d\n4\n"
       "!NGROUP, NGRP=e\n5\n!NGROUP, NGRP=a\n6\n");
  EXPECT_EQ(s.sets.set_count, 4);
  EXPECT_EQ(members(1, 8), (std::vector<int>{1, 6}));
  EXPECT_EQ(members(4, 8), std::vector<int>{4});
  ASSERT_FALSE(messages().empty());
  EXPECT_EQ(messages()[0], "エラー　FrontISTR 節点・要素セットが　上限を超えています  上限=4");
}

}  // namespace
}  // namespace kv::import
