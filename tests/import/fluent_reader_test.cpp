// The Fluent mesh reader: nodes, faces as element rows with their cells, the
// two sets of each face zone, hexadecimal headers, and the refusals.
#include "formats/fluent/fluent_reader.h"

#include <gtest/gtest.h>

#include <string>

#include "commands/selection/set_upkeep.h"
#include "main_window/main_window_state.h"
#include "model/set_store.h"
#include "session/session.h"
#include "support/test_support.h"

namespace kv::import {
namespace {

// Each test writes a small mesh text to a temporary file, has Read_Fluent_msh load it into a
// session and compares the node and element tables, the sets and the notices with values worked
// out by hand. The session lives for the whole test, while read() clears just the notices, so a
// later read in the same test meets the sets left by the earlier one. The small store sizes set
// the limits that the capacity test then lowers.
struct Fluent : ::testing::Test {
  test::TempDir dir;
  platform::HeadlessUiHost ui;
  Session s{ui, dir.path()};
  Fluent() { EXPECT_TRUE(test::small_store(s, 500, 1500, 6)); }
  void read(const std::string& text) {
    test::write_all(dir / "m.msh", text);
    ui.notices.clear();
    Read_Fluent_msh(s, (dir / "m.msh").string());
  }
  // Slots 1 to 4 hold the face's nodes and slots 7 and 8 its two cells; the ninth value is padding
  // and stays 0.
  std::array<int, 9> row(int e) const {
    const auto& r = s.model.elem_node[static_cast<std::size_t>(e)];
    return {r[1], r[2], r[3], r[4], r[5], r[6], r[7], r[8], 0};
  }
  // Sets count from 1, so an index below 1 is answered with false before the member table is
  // asked.
  bool member(int e, const std::string& set) const {
    const int j = commands::Nebuf_to_J(s.sets, set);
    return j >= 1 && s.sets.member(j, static_cast<std::size_t>(e));
  }
  // The bits of j give the corner: j = 5 is binary 101, so node 6 lies at 1 0 1. Node numbers are
  // j + 1.
  static std::string cube_nodes() {
    std::string t = "(0 \"nodes\")\n(10 (0 1 8 0 3))\n(10 (1 1 8 1 3)(\n";
    for (int j = 0; j < 8; ++j)
      t += std::to_string(j & 1) + " " + std::to_string((j >> 1) & 1) + " " + std::to_string(j >> 2) + "\n";
    return t + "))\n";
  }
};

TEST_F(Fluent, ACubeOfSixWallFaces) {
  std::string t = "(2 3)\n" + cube_nodes() + "(13 (0 1 6 0))\n(13 (3 1 6 3 4)(\n1 2 3 4 1 0\n";
  for (int j = 0; j < 5; ++j) t += "5 6 7 8 1 0\n";
  read(t + "))\n");
  EXPECT_TRUE(ui.notices.empty()) << ui.notices.front();
  EXPECT_EQ(s.model.node_count, 8);
  EXPECT_EQ(s.model.elem_count, 6);
  EXPECT_EQ(s.sets.set_count, 2);
  EXPECT_EQ(row(1), (std::array<int, 9>{1, 2, 3, 4, 0, 0, 1, 0, 0}));
  // Zone id and boundary type are both 3 here, so these two lines cannot tell a swap; the
  // hexadecimal test uses different values.
  EXPECT_EQ(s.model.elem_attr[1][1], 3);
  EXPECT_EQ(s.model.elem_attr[1][3], 3);
  EXPECT_TRUE(member(1, "BCID_3_Wall"));
  EXPECT_TRUE(member(6, "FaceThreadID_3"));
  EXPECT_DOUBLE_EQ(s.model.node_xyz[8][3], 1.0);
  EXPECT_TRUE(s.model.face_conv);
  EXPECT_EQ(s.win.face_label, "Fluent 面番号");
  // A second read finds the sets by name.
  read(t + "))\n");
  EXPECT_EQ(s.sets.set_count, 2);
}

TEST_F(Fluent, HeadersAreHexadecimalAndMixedZonesCount) {
  // Zone ids 10 and 1a become 16 and 26, and nodes a b c become 10 11 12. The second zone has face
  // type 0, so its line starts with a node count; the triangle repeats its last node in slot 4.
  read("(2 3)\n" + cube_nodes() + "(13 (10 1 1 2 4)(\n1 2 3 4 9 4\n))\n(13 (1a 2 2 7 0)\n(\n3 a b c 5 6\n))\n");
  ASSERT_EQ(s.model.elem_count, 2);
  EXPECT_EQ(s.model.elem_attr[1][1], 16);
  EXPECT_EQ(s.model.elem_attr[2][1], 26);
  EXPECT_EQ(s.model.elem_attr[2][3], 7);
  EXPECT_EQ(row(2), (std::array<int, 9>{10, 11, 12, 12, 0, 0, 5, 6, 0}));
  EXPECT_TRUE(member(1, "BCID_2_Internal"));
  EXPECT_TRUE(member(2, "BCID_7_Symmetry"));
  EXPECT_TRUE(member(2, "FaceThreadID_26"));
  // The interior face with c0 9 > c1 4 is reported; no totals were declared.
  ASSERT_EQ(ui.notices.size(), 2u);
  EXPECT_EQ(ui.notices[0], "Num, of Reversible Interior Faces=1 1 BCID=1");
  // cube_nodes declares its 8 nodes, so just the faces differ: 0 declared, 2 read.
  EXPECT_EQ(ui.notices[1], "　FACE設定が多過ぎです 0 FACE面数=2");
}

TEST_F(Fluent, Refusals) {
  struct Case {
    std::string text;
    bool english;
    int elems;
    std::string notice;
  } cases[] = {
      {"(2 2)\n" + cube_nodes(), false, 0, "申訳ありません。3次元形式のみ対応です"},
      {"(2 2)\n", true, 0, "2-dimensional fluent msh data is not supported."},
      {"(2 3)\n(10 (0 9 8 0 3))\n", true, 0, "NODE setting has a problem   (10 (0 9 8 0 3))"},
      {"(2 3)\n" + cube_nodes() + "(13 (4 1 1 3 0)(\n4 1 2 3 1 0\n))\n", true, 1, "CELL nodes are wrong Nof_N=3 Nof_N2=4"},
      // The end of the file inside a zone, and right after a header.
      {"(2 3)\n" + cube_nodes() + "(13 (0 1 1 0))\n(13 (4 1 1 3 4)(\n1 2 3 4 1 0\n", true, 1, ""},
      {"(2 3)\n" + cube_nodes() + "(13 (0 1 1 0))\n(13 (5 1 1 3 4)(\n", true, 0, ""},
      // Without a dimension line no zone data are taken.
      {cube_nodes(), true, 0, ""},
  };
  // An empty expected notice means none at all; otherwise the first one is compared. The element
  // count must start afresh with each read: the fifth case leaves 1 and the sixth expects 0.
  for (const Case& c : cases) {
    s.app.eng_mode = c.english;
    read(c.text);
    EXPECT_EQ(s.model.elem_count, c.elems) << c.text;
    EXPECT_EQ(ui.notices.empty() ? "" : ui.notices.front(), c.notice) << c.text;
  }
}

TEST_F(Fluent, DeclaredTotalsAreCompared) {
  // Cutting at "(10 (1" drops the helper's own total of 8, leaving the declared hexadecimal a,
  // which is 10.
  const std::string text = "(2 3)\n(10 (0 1 a 0 3))\n" + cube_nodes().substr(cube_nodes().find("(10 (1")) +
                           "(13 (0 1 1 0))\n(13 (3 1 1 3 4)(\n1 2 3 4 1 0\n))\n";
  for (const bool english : {false, true}) {
    s.app.eng_mode = english;
    ui.notices.clear();
    read(text);
    ASSERT_EQ(ui.notices.size(), 1u);
    EXPECT_EQ(ui.notices[0], english ? " Fewer nodes than declared 10 Nodes read=8" : "　節点設定が不足しています 10 節点総数=8");
  }
}

TEST_F(Fluent, CapacitiesAreChecked) {
  s.app.eng_mode = true;
  test::small_store(s, 5, 50, 1);
  read("(2 3)\n" + cube_nodes());
  EXPECT_EQ(s.model.node_count, 4);
  EXPECT_EQ(ui.notices.front(), "Number of Nodes    Exceed Limitation.");
  // Nodes fit now, but a face zone needs two sets and there is room for one, so no face is stored.
  test::small_store(s, 50, 50, 1);
  read("(2 3)\n" + cube_nodes() + "(13 (3 1 1 3 4)(\n1 2 3 4 1 0\n))\n");
  EXPECT_EQ(s.model.elem_count, 0);
  EXPECT_EQ(ui.notices.front(), "ERROR EXCEED LIMITATION LIMITATIO=1");
}

}  // namespace
}  // namespace kv::import
