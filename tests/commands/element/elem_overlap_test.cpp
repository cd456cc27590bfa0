// Overlapping element merge: elements of the named regions that share a face
// with an element of another region are renumbered or deleted.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "commands/element/elem_fixture.h"
#include "commands/element/elem_overlap.h"
#include "commands/selection/selection_state.h"
#include "model/set_store.h"
#include "script/output_plan.h"

namespace kv::commands::test {
namespace {

// Runs the 要素マージ line on small solids that share faces with shells or other solids, and checks
// which elements are renumbered or deleted. Item 1 says whether to work at once or only at a save,
// item 2 gives the new number, with 0 and -1 asking for deletion, item 3 picks the attribute
// column, and the items after it list the property numbers that form the regions. Nodes are built
// first with cube, then elements are laid on them. Messages are Japanese until a test turns
// eng_mode on.
struct Overlap : ElemFixture {
  Overlap() { s.app.eng_mode = false; }
  // put_node derives a position from the number; it is overwritten here so that a cube can stand
  // where the test needs it.
  void at(int n, double x, double y, double z) {
    const int r = put_node(n);
    s.model.node_xyz[static_cast<std::size_t>(r)] = {0, x, y, z, 0, 0, 0};
  }
  // A unit cube of nodes base+1..base+8 standing on z0: 1..4 bottom, 5..8 top.
  void cube(int base, double z0) {
    const double xy[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (int k = 0; k < 4; ++k) {
      at(base + 1 + k, xy[k][0], xy[k][1], z0);
      at(base + 5 + k, xy[k][0], xy[k][1], z0 + 1);
    }
  }
  int hexa(int base, int prop, bool selected = true) {
    return put_elem({base + 1, base + 2, base + 3, base + 4, base + 5, base + 6, base + 7, base + 8}, prop, 1, 1, selected);
  }
  // Uses the node numbers of the top face of hexa with the same base, so the two overlap when both
  // exist.
  int top_shell(int base, int prop, bool selected = true) {
    return put_elem({base + 5, base + 6, base + 7, base + 8}, prop, 1, 1, selected);
  }
  void make_set(int k, const std::string& name, std::initializer_list<int> rows) {
    s.sets.set_count = std::max(s.sets.set_count, k);
    // Kind 2 is an element set: its members are element rows, which must be renumbered when rows
    // close up.
    s.sets.set_kind[static_cast<std::size_t>(k)] = 2;
    s.sets.set_name[static_cast<std::size_t>(k)] = name;
    for (int r : rows) s.sets.set_member(k, static_cast<std::size_t>(r), true);
  }
  std::vector<int> members(int k, int upto) const {
    std::vector<int> v;
    for (int r = 1; r <= upto; ++r)
      if (s.sets.member(k, static_cast<std::size_t>(r))) v.push_back(r);
    return v;
  }
};

TEST_F(Overlap, ShellOnASolidOfTheRegionGivesTheSolidTheNumber) {
  cube(0, 0);
  hexa(0, 1);
  top_shell(0, 2);
  EXPECT_TRUE(cmd("要素マージ,0,5,,1"));
  // The solid is in region 1 and takes 5; the shell is only its overlapping partner and keeps 2.
  EXPECT_EQ(attr(1, 1), 5);
  EXPECT_EQ(attr(2, 1), 2);
  EXPECT_EQ(last(), "重なり要素の属性番号を。5　に設定しました。重なり数＝1");
  // Region 5 is the number that the line before gave the solid, so the two lines cannot be
  // swapped.
  EXPECT_TRUE(cmd("要素マージ,0,7,材料,5"));  // the column from item 3
  EXPECT_EQ(attr(1, 2), 7);
  EXPECT_EQ(last(), "重なり要素の材料番号を。7　に設定しました。重なり数＝1");
}

TEST_F(Overlap, WhatIsNeverMarked) {
  struct Case {
    const char* line;
    bool shell_selected;
  };
  const Case cases[] = {
      {"要素マージ,0,5,,1,2", true},  // both in regions
      {"要素マージ,0,5,,3", true},    // neither
      {"要素マージ,0,5,,1", false},   // the shell is not selected
  };
  cube(0, 0);
  hexa(0, 1);
  top_shell(0, 2);
  for (const Case& c : cases) {
    // Only this flag has to be set per case, since no case changes a property.
    s.model.elem_flag[2][2] = c.shell_selected;
    EXPECT_TRUE(cmd(c.line)) << c.line;
    EXPECT_EQ(last(), "重なり要素はありませんでした") << c.line;
    EXPECT_EQ(attr(1, 1), 1) << c.line;
  }
}

TEST_F(Overlap, StackedSolidsShareAFace) {
  cube(0, 0);
  // Nodes 9 to 12 lie on 5 to 8 but no element uses them; the two solids share the numbers 5 to 8
  // themselves.
  cube(8, 1);  // its top nodes 13..16 serve the upper solid
  hexa(0, 1);
  put_elem({5, 6, 7, 8, 13, 14, 15, 16}, 2, 1, 1, true);  // upper cube on the shared nodes
  // The face belongs to both solids, but only the upper one is in region 2, so it alone is
  // renumbered.
  EXPECT_TRUE(cmd("要素マージ,0,9,,2"));
  EXPECT_EQ(attr(2, 1), 9);
  EXPECT_EQ(attr(1, 1), 1);
}

TEST_F(Overlap, DeferredToTheSaveRebuild) {
  cube(0, 0);
  hexa(0, 1);
  top_shell(0, 2);
  EXPECT_TRUE(cmd("要素マージ,1,5,,1"));
  EXPECT_EQ(last(), " 重複節点削除処理は、形状保存時のみ行います。");
  EXPECT_EQ(attr(1, 1), 1);
  // The same line does its work once the save flag is up.
  s.output.save_flag[0] = true;
  EXPECT_TRUE(cmd("要素マージ,1,5,,1"));
  EXPECT_EQ(attr(1, 1), 5);
}

TEST_F(Overlap, DeletionMovesWholeRowsAndSetsFollow) {
  cube(0, 0);
  nodes(21, 30);
  put_elem({21, 22}, 4);  // stays in place
  hexa(0, 1);
  top_shell(0, 2);
  put_elem({21, 22, 23, 24, 25, 26, 27, 28, 29, 30}, -3);  // quadratic tetrahedron, not in a region
  for (int e = 1; e <= 4; ++e) s.model.elem_attr[static_cast<std::size_t>(e)][4] = 100 + e;
  s.model.elem_flag[4][4] = true;
  make_set(1, "walls", {2, 4});
  s.sel.sel_rec.elem_base = 3;  // rows below the base may move too; the sets still follow
  // Row 2, the solid of the region, goes. The shell moves up to row 2 and the tetrahedron to row
  // 3, so set members 2 and 4 become just 3.
  EXPECT_TRUE(cmd("要素マージ,0,0,,1"));
  EXPECT_EQ(s.model.elem_count, 3);
  EXPECT_EQ(row(3), (std::array<int, 11>{0, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30}));
  EXPECT_EQ(attr(3, 1), -3);
  EXPECT_EQ(attr(3, 4), 104);  // the element number moves with its row
  EXPECT_TRUE(s.model.elem_flag[3][4]);
  EXPECT_FALSE(s.model.elem_flag[4][4]);
  EXPECT_EQ(row(4)[1], 0);
  EXPECT_EQ(members(1, 4), (std::vector<int>{3}));
  EXPECT_TRUE(last().starts_with("重なり要素を削除しました。削除数＝1")) << last();
  EXPECT_NE(last().find("walls"), std::string::npos) << last();
}

TEST_F(Overlap, KeepingOnlyTheOverlappingOfTheRegion) {
  cube(0, 0);
  cube(8, 5);
  hexa(0, 1);
  hexa(8, 1);  // no shell on it
  top_shell(0, 2);
  // -1 turns the choice round: of the region's elements, those without an overlap go. That is row
  // 2; the shell has property 2, lies outside the region and moves up from row 3.
  EXPECT_TRUE(cmd("要素マージ,0,-1,,1"));
  EXPECT_EQ(last(), "重なりのない要素を削除しました。削除数＝1");
  EXPECT_EQ(s.model.elem_count, 2);
  EXPECT_EQ(row(1)[1], 1);
  EXPECT_EQ(row(2)[1], 5);
  // The shell stood here with property 2, so 1 shows that the row was reset.
  EXPECT_EQ(attr(3, 1), 1);  // emptied tail
  EXPECT_EQ(row(3)[1], 0);
  // No element has property 7, so nothing is deleted, and that is not an error.
  EXPECT_TRUE(cmd("要素マージ,0,-1,,7"));
  EXPECT_EQ(last(), "削除要素（重なりのない要素）はありませんでした");
  s.app.eng_mode = true;
  EXPECT_TRUE(cmd("要素マージ,0,-1,,7"));
  EXPECT_EQ(last(), "No elements to delete (no element without overlap)");
}

TEST_F(Overlap, AStopAppliesNothing) {
  cube(0, 0);
  hexa(0, 1);
  top_shell(0, 2);
  // Item 2 is 0, which would delete the solid in row 1; with the stop flag raised before the
  // direct call, both rows stay.
  script::Define_buf2x(s, 3, "要素マージ,0,0,,1");
  s.app.stop_flag = true;
  Set_Elem_Shell_Merge(s, 3, 0);
  EXPECT_EQ(s.model.elem_count, 2);
  EXPECT_EQ(row(1)[1], 1);
  EXPECT_EQ(row(2)[1], 5);
}

}  // namespace
}  // namespace kv::commands::test
