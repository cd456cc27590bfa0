/*
 * Checks the building of four-node elements between a row of nodes and its numbered copies, and
 * the command that renumbers or moves the selected nodes in place. The element functions are
 * called directly and judged by the rows they append to the element store. The command tests pass
 * a script line to its handler and read the nodes back by number. Lines within one test act on the
 * model the earlier lines left, and a refusal leaves the error flag up until the test lowers it.
 */
#include "commands/node/node_shift.h"

#include "commands/element/element_state.h"
#include "commands/node/coord_systems.h"
#include "commands/node/node_define.h"
#include "commands/node/node_fixture.h"

namespace kv::commands::test {
namespace {

using NodeShift = NodeFixture;

// Node slots count from 1, so slot 0 is left out.
std::array<int, 4> elem(const Session& s, int row) {
  const auto& e = s.model.elem_node[static_cast<std::size_t>(row)];
  return {e[1], e[2], e[3], e[4]};
}

TEST_F(NodeShift, ElementsOverANumberedRange) {
  s.elem.cur_attr = {0, 4, 5, 6};
  // Three layers of nodes 1 to 5 at an offset of 100 leave two gaps of four elements each, hence
  // 8. Element 5 opens the second gap at 101.
  elem_set_node_copy(s, 0, 3, 100, 1, 5, 1, 1);
  ASSERT_EQ(s.model.elem_count, 8);
  EXPECT_EQ(elem(s, 1), (std::array<int, 4>{1, 2, 102, 101}));
  EXPECT_EQ(elem(s, 4), (std::array<int, 4>{4, 5, 105, 104}));
  EXPECT_EQ(elem(s, 5), (std::array<int, 4>{101, 102, 202, 201}));
  EXPECT_EQ(elem(s, 8), (std::array<int, 4>{104, 105, 205, 204}));
  EXPECT_EQ(s.model.elem_attr[8][1], 4);
  EXPECT_EQ(s.model.elem_attr[8][3], 6);

  // The other node orders, and layers <= 0 starting one copy on.
  struct {
    int layers, code;
    std::array<int, 4> first;
  } cases[] = {{2, 2, {2, 1, 101, 102}}, {2, 3, {1, 101, 102, 2}}, {2, 4, {101, 1, 2, 102}}, {-2, 1, {101, 102, 202, 201}}};
  // The order code only changes where the corner list starts and which way it runs: code 1 gives
  // 1, 2, 102, 101 and code 2 gives 2, 1, 101, 102. Layers of -2 still fill one gap, but between
  // the first and second copy, so its first element starts at 101.
  for (const auto& c : cases) {
    s.model.elem_count = 0;
    elem_set_node_copy(s, 0, c.layers, 100, 1, 5, 1, c.code);
    EXPECT_EQ(s.model.elem_count, 4) << c.code;
    EXPECT_EQ(elem(s, 1), c.first) << c.code;
  }
  s.model.elem_count = 0;
  // An order code beyond 4 and a range of a single node both add nothing. The step of 0 further
  // down adds nothing either, but raises the error flag as well.
  elem_set_node_copy(s, 0, 3, 100, 1, 5, 1, 5);
  elem_set_node_copy(s, 0, 3, 100, 1, 1, 1, 1);
  EXPECT_EQ(s.model.elem_count, 0);
  elem_set_node_copy(s, 0, 3, 100, 1, 5, 0, 1);
  EXPECT_TRUE(s.script.err_flag);
  EXPECT_EQ(s.model.elem_count, 0);
}

TEST_F(NodeShift, ElementsNeverPassTheStore) {
  s.model.elem_count = 51;
  // The whole request is refused, since the count stays at 51 and no elements are added up to the
  // limit.
  elem_set_node_copy(s, 0, 3, 100, 1, 5, 1, 1);  // 8 more: one past the 58 the store takes
  EXPECT_TRUE(s.script.err_flag);
  EXPECT_EQ(last(), "Error Total Number of Elements exceed limitation.");
  EXPECT_EQ(s.model.elem_count, 51);
}

TEST_F(NodeShift, ElementsAlongAnOrderedList) {
  // Sources 1, 2, 3; their first copies are the nodes in rows 4..6 (11, 12, 13).
  for (int n : {1, 2, 3, 11, 12, 13}) put(n, 0, 0, 0);
  auto& m = s.model;
  for (int j = 1; j <= 3; ++j) {
    // sort_tmp_index lists the rows of the source nodes and sort_index the rows of their first
    // copies, both from index 1 and in matching order.
    m.sort_tmp_index[static_cast<std::size_t>(j)] = j;
    m.sort_index[static_cast<std::size_t>(j)] = j + 3;
  }
  // A negative count starts at the sources: three gaps of two elements. Later layers add 10 to the
  // numbers of the first copies, so the elements name nodes 21 to 33 although the model holds no
  // such nodes. The positive count below starts at the first copies and makes one gap less.
  elem_set_node_copy_s(s, 0, 3, 10, 1, -3);
  ASSERT_EQ(m.elem_count, 6);
  EXPECT_EQ(elem(s, 1), (std::array<int, 4>{1, 2, 12, 11}));
  EXPECT_EQ(elem(s, 3), (std::array<int, 4>{11, 12, 22, 21}));
  EXPECT_EQ(elem(s, 6), (std::array<int, 4>{22, 23, 33, 32}));
  m.elem_count = 0;
  elem_set_node_copy_s(s, 0, 3, 10, 1, 3);
  EXPECT_EQ(m.elem_count, 4);
  EXPECT_EQ(elem(s, 1), (std::array<int, 4>{11, 12, 22, 21}));
}

// Nodes 1 and 2 are selected and node 3 is not, so it shows both that unselected nodes stay put
// and that their numbers are protected. The label on node 2 has to follow its number.
struct NodeShiftCmd : NodeFixture {
  NodeShiftCmd() {
    put(1, 1, 2, 3, true);
    put(2, 4, 5, 6, true);
    put(3, 7, 8, 9, false);
    set_node_string(s, 0, 2, 1, "two");
  }
};

TEST_F(NodeShiftCmd, RenumbersTheSelectedNodesWithTheirLabels) {
  // Empty move items and m,m,m both keep the coordinates. The two passes add up, taking node 1
  // through 101 to 201.
  for (const char* l : {"nodecopy,nshift,100,sall", "nodecopy,nshift,100,sall,,,m,m,m"}) {
    line(l, Set_Node_copy_nshift_s);
    EXPECT_FALSE(s.script.err_flag) << l;
  }
  EXPECT_EQ(last(), "Node add =100  X,Y,Z cordinate unchange.");
  EXPECT_EQ(at(201), (std::array<double, 3>{1, 2, 3}));
  EXPECT_EQ(at(202), (std::array<double, 3>{4, 5, 6}));
  EXPECT_EQ(at(3), (std::array<double, 3>{7, 8, 9}));
  EXPECT_EQ(model::node_row(s.model, 1), 0);
  EXPECT_EQ(model::node_row(s.model, 102), 0);
  EXPECT_EQ(s.model.node_label[1].node, 202);
}

TEST_F(NodeShiftCmd, ShiftOntoItselfAndOntoOthers) {
  // 1 -> 2 and 2 -> 3 would take node 3's number: refused, nothing changes.
  line("nodecopy,nshift,1,sall", Set_Node_copy_nshift_s);
  EXPECT_TRUE(s.script.err_flag);
  EXPECT_EQ(last(), "ERROR ERROR Node number 3 is used by a node that is not selected.");
  EXPECT_EQ(at(1)[0], 1);
  EXPECT_EQ(s.model.node_label[1].node, 2);
  s.script.err_flag = false;
  // With node 3 selected too, the targets 2 and 3 are held only by nodes that are moving
  // themselves, so the same shift is accepted and no node may overwrite another on the way.
  s.model.node_flag[3][2] = true;  // all three move one up
  line("nodecopy,nshift,1,sall", Set_Node_copy_nshift_s);
  EXPECT_FALSE(s.script.err_flag);
  EXPECT_EQ(at(2)[0], 1);
  EXPECT_EQ(at(3)[0], 4);
  EXPECT_EQ(at(4)[0], 7);
  EXPECT_EQ(s.model.node_label[1].node, 3);
  // The highest node is now 4, and 4 + 996 = 1000 is the first number outside the limit.
  line("nodecopy,nshift,996,sall", Set_Node_copy_nshift_s);
  EXPECT_EQ(last(), "Error Error Node Number must be greater than 0.　　amd must be less than 1000");
  EXPECT_EQ(at(4)[0], 7);
}

TEST_F(NodeShiftCmd, MoveForms) {
  // A number shift of 0 leaves only the move. Beside m a number is the new coordinate itself, so z
  // becomes 5.
  line("nodecopy,nshift,0,sall,,,m,m,5", Set_Node_copy_nshift_s);
  EXPECT_EQ(at(1), (std::array<double, 3>{1, 2, 5}));
  EXPECT_EQ(at(2), (std::array<double, 3>{4, 5, 5}));
  EXPECT_EQ(at(3), (std::array<double, 3>{7, 8, 9}));
  // Beside i the number is a mirror plane: z goes from 5 to 2 * 0 - 5 = -5.
  line("nodecopy,nshift,0,sall,,,i,i,0", Set_Node_copy_nshift_s);
  EXPECT_EQ(at(1), (std::array<double, 3>{1, 2, -5}));
  // Beside k, or with three plain numbers as in the line after, the number is added. Node 2 goes
  // from x = 4 to 5 and then 6.
  line("nodecopy,nshift,0,sall,,,1,k,k", Set_Node_copy_nshift_s);
  EXPECT_EQ(at(1), (std::array<double, 3>{2, 2, -5}));
  line("nodecopy,nshift,0,sall,,,1,1,-1", Set_Node_copy_nshift_s);
  EXPECT_EQ(at(2), (std::array<double, 3>{6, 6, -6}));
  EXPECT_FALSE(s.script.err_flag);
  // Mixing m with k is refused before any coordinate changes.
  line("nodecopy,nshift,0,sall,,,m,k,1", Set_Node_copy_nshift_s);
  EXPECT_TRUE(s.script.err_flag);
  EXPECT_EQ(last(), "ERROR X-Y-Z Additions are wrong  use i or m or k");
  EXPECT_EQ(at(2), (std::array<double, 3>{6, 6, -6}));
}

// The third item now refers to the cylinder axis, so the axial 6 of node 2 turns into -6 while its
// radius and angle, and with them x and y, stay.
TEST_F(NodeShiftCmd, MirrorInACylindricalSystemActsOnTheAxialCoordinate) {
  line("cyl,0,0,0", Set_Entou_2);
  line("nodecopy,nshift,0,sall,,,i,i,0", Set_Node_copy_nshift_s);
  auto p = at(2);
  EXPECT_NEAR(p[0], 4, 1e-12);
  EXPECT_NEAR(p[1], 5, 1e-12);
  EXPECT_NEAR(p[2], -6, 1e-12);
}

}  // namespace
}  // namespace kv::commands::test
