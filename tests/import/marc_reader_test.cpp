// Marc input decks: fixed and comma columns, element kinds, the first
// material, node, element and face sets, and where a read ends.
#include "formats/marc/marc_reader.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "commands/selection/set_upkeep.h"
#include "model/set_store.h"
#include "session/session.h"
#include "support/test_support.h"

namespace kv::import {
namespace {

// Writes Marc decks to a temporary file, reads them with Read_Marc_file and checks nodes, element
// rows, materials, sets and messages. read() does not reset the session, so a second read in one
// test meets the rows of the first, which one test relies on. Problems are looked for in two
// places: the script's message list, through messages(), and the notices of the headless host.
struct MarcRead : ::testing::Test {
  test::TempDir dir;
  platform::HeadlessUiHost ui;
  Session s{ui, dir.path()};
  MarcRead() {
    EXPECT_TRUE(test::small_store(s, 200, 1000, 8));
    s.app.batch_mode = true;
  }
  void read(const std::string& text) {
    test::write_all(dir / "job.dat", text);
    Read_Marc_file(s, (dir / "job.dat").string());
  }
  // The whole row by reference, slot 0 and empty slots included, so a comparison also sees nodes
  // left behind in the unused slots.
  const model::TElemNodeRow& slots(int r) { return s.model.elem_node[static_cast<std::size_t>(r)]; }
  const model::TElemAttrRow& attr(int r) { return s.model.elem_attr[static_cast<std::size_t>(r)]; }
  // The name must be in the table: Nebuf_to_J gives -1 for one that is not, which is no set to ask
  // for members.
  std::vector<int> members(const std::string& name, int rows) {
    const int j = commands::Nebuf_to_J(s.sets, name);
    std::vector<int> out;
    for (int r = 1; r <= rows; ++r)
      if (s.sets.member(j, static_cast<std::size_t>(r))) out.push_back(r);
    return out;
  }
  // A face is stored as one number, element row plus face / 100: row 3, face 2 is 3.02.
  double face(int p) const { return s.model.faceset_face[static_cast<std::size_t>(p)]; }
  std::vector<std::string> messages() const { return {s.script.process_list.begin(), s.script.process_list.end()}; }
};

// Integers in fields of ten columns.
std::string i10(std::initializer_list<int> v) {
  std::string t;
  char b[16];
  for (int x : v) {
    // A width of ten is a minimum. Numbers of up to ten characters keep the columns aligned; a
    // longer one would push the later fields out of place.
    std::snprintf(b, sizeof b, "%10d", x);
    t += b;
  }
  return t + "\n";
}

TEST_F(MarcRead, FixedColumnDeck) {
  // One deck runs through the blocks in file order. Types 134, 136 and 7 give a tetrahedron, a
  // wedge and hexahedra, and "initial temperature" near the end stops the read, so the set "late"
  // after it must not appear.
  std::string t = "title  job\nsizing 0 9 9\n$ a comment\nconnectivity\n" + i10({0, 0, 1});
  t += i10({1, 134, 1, 2, 3, 4});
  t += i10({2, 136, 1, 2, 3, 4, 5, 6});
  for (int e = 3; e <= 9; ++e) t += i10({e, 7, 1, 2, 3, 4, 5, 6, 7, 8});
  // Two coordinates per node and nine nodes, so the lines carry x and y only and z is expected to
  // be 0.
  t += "coordinates\n" + i10({2, 9, 0, 1});
  // substr drops the newline of i10 so that the coordinates can follow. The exponent has no E:
  // 2.000000000000000-1 is 0.2.
  for (int n = 1; n <= 9; ++n) t += i10({n}).substr(0, 10) + " " + std::to_string(n) + ".500000000000000+0 2.000000000000000-1\n";
  // Material 2 goes to elements 1 to 4 and 9; the others keep material 1, as checked further down.
  t += "isotropic\n" + i10({1}) + "         2         0         0         0steel\n"
       " 2.000000000000000+5 3.000000000000000-1\n 0.000000000000000+0\n"
       "         1 to         4         9\n";
  // A trailing c carries the list on to the next line. "cond" raises a notice, but the number
  // before it still counts, so 7 and 8 are members.
  t += "define element set grp1\n         5         6 c\n         7 cond\n         8 cond\n";
  t += "define node set left\n         1 to         3\n";
  t += "define facemt set top\n         3:1         4:2\n";
  t += "define face set side\n         5:0\n";
  t += "initial temperature\ndefine element set late\n         1\n";
  read(t);
  auto& m = s.model;
  ASSERT_EQ(m.node_count, 9);
  EXPECT_DOUBLE_EQ(m.node_xyz[3][1], 3.5);
  EXPECT_DOUBLE_EQ(m.node_xyz[3][2], 0.2);
  EXPECT_DOUBLE_EQ(m.node_xyz[3][3], 0);
  ASSERT_EQ(m.elem_count, 9);
  EXPECT_LT(attr(1)[1], 0);
  EXPECT_EQ(attr(1)[3], 134);
  EXPECT_EQ(slots(1)[5], 0);
  // A wedge fills eight slots by repeating its third and sixth nodes. Slot 0 is copied from the
  // row itself, which leaves it out of the comparison.
  EXPECT_EQ(slots(2), (model::TElemNodeRow{slots(2)[0], 1, 2, 3, 3, 4, 5, 6, 6, 0, 0}));
  EXPECT_EQ(attr(9)[4], 9);
  EXPECT_EQ(slots(9)[8], 8);
  for (int e = 1; e <= 9; ++e) EXPECT_EQ(attr(e)[2], e <= 4 || e == 9 ? 2 : 1) << e;

  EXPECT_EQ(members("grp1", 9), (std::vector<int>{5, 6, 7, 8}));
  EXPECT_EQ(members("left", 9), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(commands::Nebuf_to_J(s.sets, "late"), -1);
  ASSERT_EQ(ui.notices.size(), 1u);  // one "cond" box a read
  EXPECT_EQ(ui.notices[0], "         7 cond");
  // Mentat face numbers count from 0, for every later face set as well.
  ASSERT_EQ(m.face_set_count, 2);
  EXPECT_EQ(m.faceset_name[1], "top");
  EXPECT_DOUBLE_EQ(face(1), 3.02);
  EXPECT_DOUBLE_EQ(face(2), 4.03);
  EXPECT_DOUBLE_EQ(face(3), 5.01);
  EXPECT_EQ(m.faceset_count[2], 1);
  EXPECT_TRUE(m.face_conv);
  // front() on an empty list would be invalid, but the streamed part is evaluated only when the
  // check fails, and then there is a message.
  EXPECT_TRUE(messages().empty()) << messages().front();
}

TEST_F(MarcRead, CommaColumnsAndAShorterElementOfTheNextRead) {
  read("connectivity\n0,0,1\n"
       "1, 7, 1, 2, 3, 4, 5, 6, 7, 8\n"
       "coordinates\n3,2,0,1\n"
       "         1, 1.000000000E+00, 2.000000000E+00, 3.000000000E+00\n"
       "         2, 4.000000000E+00, 5.000000000E+00, 6.000000000E+00\n");
  ASSERT_EQ(s.model.elem_count, 1);
  EXPECT_EQ(slots(1)[8], 8);
  ASSERT_EQ(s.model.node_count, 2);
  EXPECT_DOUBLE_EQ(s.model.node_xyz[2][1], 4);
  EXPECT_DOUBLE_EQ(s.model.node_xyz[2][3], 6);

  // The next read starts at row 1 again; its shorter line keeps no old node.
  read("connectivity\n0,0,1\n   1,   7,   9,  10,  11,  12\n");
  ASSERT_EQ(s.model.elem_count, 1);
  EXPECT_EQ(slots(1), (model::TElemNodeRow{slots(1)[0], 9, 10, 11, 12, 0, 0, 0, 0, 0, 0}));
}

TEST_F(MarcRead, BadNumbersAndCapacities) {
  read("coordinates\n" + i10({3, 2, 0, 1}) + "         1 1.000000000000000+0 2.000000000000000+0 3.000000000000000+0\n"
       "         2 1.0000000000000x0+0 2.000000000000000+0 3.000000000000000+0\n"
       "         3 1.000000000000000+0 2.000000000000000+0 3.000000000000000+0\n");
  EXPECT_EQ(s.model.node_count, 1);
  ASSERT_EQ(messages().size(), 1u);
  EXPECT_EQ(messages()[0], "エラー　数値に変換できません。ファイル " + (dir / "job.dat").string() + " の 4 行目");

  // More sets than the table holds: the header ends the read.
  Session full{ui, dir.path()};
  // The last argument leaves room for one set. The second header is refused, so the count stays 1
  // and the message names that limit.
  ASSERT_TRUE(test::small_store(full, 200, 1000, 1));
  full.app.batch_mode = true;
  test::write_all(dir / "sets.dat", "define node set a\n1\ndefine node set b\n1\n");
  Read_Marc_file(full, (dir / "sets.dat").string());
  EXPECT_EQ(full.sets.set_count, 1);
  ASSERT_EQ(full.script.process_list.size(), 1u);
  EXPECT_EQ(full.script.process_list[0], "エラー　節点セットが　上限を超えています  上限=1");
}

// A deck cut among its coordinates: the elements read before them name nodes
// that never came, and the read says which.
TEST_F(MarcRead, ElementOnANodeTheDeckNeverDefined) {
  // Element 7 uses nodes 1 to 4, but only two of the four announced nodes follow. The element is
  // kept, and the single message names the first one lacking, 3, and not 4 as well.
  std::string t = "connectivity\n" + i10({0, 0, 1}) + i10({7, 139, 1, 2, 3, 4}) + "coordinates\n" + i10({3, 4, 0, 1});
  for (int n = 1; n <= 2; ++n) t += i10({n}).substr(0, 10) + " 1.000000000000000+0 2.000000000000000+0 3.000000000000000+0\n";
  read(t);
  EXPECT_EQ(s.model.elem_count, 1);
  EXPECT_EQ(s.model.node_count, 2);
  ASSERT_EQ(messages().size(), 1u);
  EXPECT_EQ(messages()[0], "エラー 要素 7 の節点 3 未設定です");
}

}  // namespace
}  // namespace kv::import
