/*
 * Checks the functions that let scripts read coordinates: of a node or a range of nodes, of
 * element centres, of the selection, and differences between two nodes. Small models are built
 * straight in the store, and the getters find nodes through its number lookup. Components follow
 * the active coordinate system, taken from csys, unless the sign asks for global ones. What can't
 * be answered comes back as kMissing, mostly without a message. The base values in sel_rec hide
 * nodes and elements below them.
 */
#include "script/coord_getters.h"

#include <gtest/gtest.h>

#include "support/test_support.h"

#include "commands/selection/selection_state.h"
#include "model/coords.h"
#include "script/evaluator.h"
#include "session/session.h"

namespace kv::script {
namespace {

struct Getters : ::testing::Test {
  platform::HeadlessUiHost ui;
  Session s{ui, "/tmp"};

  void SetUp() override {
    ASSERT_TRUE(kv::test::small_store(s, 40, 120));
  }
  // Rows and coordinate columns start at 1. The lookup entry is set along with the row, so the
  // number must lie within the lookup; nothing here checks it.
  int add_node(int num, double x, double y = 0, double z = 0, bool selected = false) {
    model::ModelStore& m = s.model;
    int r = ++m.node_count;
    m.node_num[r] = num;
    m.node_xyz[r][1] = x;
    m.node_xyz[r][2] = y;
    m.node_xyz[r][3] = z;
    m.node_index[num] = r;
    m.node_flag[r][2] = selected;
    return r;
  }
  // Only the nodes given are written, from column 1 on. Triangles and wedges are therefore passed
  // with repeated node numbers, as their corners are stored in this model.
  int add_elem(std::initializer_list<int> nodes, int type = 1, bool selected = false) {
    model::ModelStore& m = s.model;
    int e = ++m.elem_count;
    int k = 1;
    for (int n : nodes) m.elem_node[e][k++] = n;
    m.elem_attr[e][3] = type;
    m.elem_flag[e][2] = selected;
    return e;
  }
  std::string last_message() const {
    const auto& l = s.script.process_list;
    return l.empty() ? std::string() : l[l.size() - 1];
  }
  int messages() const { return s.script.process_list.size(); }
};

// Equal limits mean a single node, and its sign is ignored. Component 4 asks whether it exists and
// answers 1 or 0; for components 1 to 3 a node that isn't there gives kMissing.
TEST_F(Getters, OneNodeAndItsExistence) {
  add_node(7, 1, 2, 3);
  EXPECT_EQ(zahyou_getn(s, 1, 7, 7, 1, 4), 1);
  EXPECT_EQ(zahyou_getn(s, 1, -7, -7, 1, 3), 3);
  EXPECT_EQ(zahyou_getn(s, 1, 8, 8, 1, 4), 0);
  EXPECT_EQ(zahyou_getn(s, 1, 8, 8, 1, 2), kMissing);
  s.sel.sel_rec.node_base = 8;  // below the base: out of reach
  EXPECT_EQ(zahyou_getn(s, 1, 7, 7, 1, 1), kMissing);
  EXPECT_EQ(messages(), 0);
}

TEST_F(Getters, NodeNumbersOutsideTheLookupHaveNoNode) {
  add_node(3, 4, 5, 6);
  for (const char* e : {"xxn(5000000)", "yyn(121)", "zzj(-5000000)", "xxn(0)", "xxe(5000000)", "yye(0)"}) {
    // Cleared so that an error from one expression can't affect the next.
    s.script.err_flag = false;
    EXPECT_EQ(Buf_To_Float(s, 1, e), kMissing) << e;
  }
  EXPECT_EQ(Buf_To_Float(s, 1, "yyn(3)+zzj(3)"), 11);
}

TEST_F(Getters, NodeRanges) {
  add_node(10, 1);
  add_node(15, 2);
  add_node(20, 6);
  // Step 5 visits nodes 10, 15 and 20, so the mean is (1 + 2 + 6)/3 = 3. The order of the limits
  // makes no difference.
  EXPECT_DOUBLE_EQ(zahyou_getn(s, 1, 10, 20, 5, 1), 3);
  EXPECT_DOUBLE_EQ(zahyou_getn(s, 1, 20, 10, 5, 1), 3);
  EXPECT_DOUBLE_EQ(zahyou_getn(s, 1, 10, 20, 0, 1), 3.5);  // the two ends
  EXPECT_EQ(zahyou_getn(s, 1, 10, 20, -5, 1), kMissing);    // -1 nodes
  EXPECT_EQ(zahyou_getn(s, 1, 10, 20, 5, 4), 1);
  EXPECT_EQ(zahyou_getn(s, 1, 10, 20, 1, 1), kMissing);     // 11 does not exist
  EXPECT_EQ(zahyou_getn(s, 1, 10, 20, 1, 4), kMissing);
  s.sel.sel_rec.node_base = 12;  // the lower end is below the base
  EXPECT_EQ(zahyou_getn(s, 1, 10, 20, 5, 1), kMissing);
  EXPECT_EQ(zahyou_getn(s, 1, 10, 20, 5, 4), 0);
  s.sel.sel_rec.node_base = 1;
  s.model.csys[0] = 12;  // spherical: ranges have no components
  EXPECT_EQ(zahyou_getn(s, 1, 10, 20, 5, 1), kMissing);
  // A negative component means the global axis, which also works for ranges in a spherical system.
  EXPECT_DOUBLE_EQ(zahyou_getn(s, 1, 10, 20, 5, -1), 3);
  EXPECT_DOUBLE_EQ(zahyou_getn(s, 1, 20, 20, 5, 1), 6);  // one node: global
}

TEST_F(Getters, CylindricalComponents) {
  s.model.csys = {11, 0, 0, 0, 0, 0, 0};
  // Leaves the global coordinates of radius 2, angle 90, height 5 in xyz_work: about x = 0, y = 2,
  // z = 5. They must be copied into the node before xyz_work is used again.
  model::Define_xyz(s.model, 2, 90, 5);
  add_node(1, s.model.xyz_work[1], s.model.xyz_work[2], s.model.xyz_work[3], true);
  s.model.xyz_work[1] = 77;  // what the caller put there stays
  EXPECT_DOUBLE_EQ(zahyou_getn(s, 1, 1, 1, 1, 1), 2);
  EXPECT_DOUBLE_EQ(zahyou_getn(s, 1, 1, 1, 1, 2), 90);
  EXPECT_DOUBLE_EQ(zahyou_getn(s, 1, 1, 1, 1, -2), 2);
  EXPECT_DOUBLE_EQ(zahyou_gets(s, 1, 2), 90);
  EXPECT_EQ(s.model.xyz_work[1], 77);
}

// A repeated corner counts once within an element. For the triangle, y is (0 + 0 + 4)/3; for the
// wedge, x is 2*(0 + 4 + 4)/6 = 8/3. With a negative type only the first four nodes count, hence z
// = 0.
TEST_F(Getters, ElementCentres) {
  add_node(1, 0, 0, 0);
  add_node(2, 4, 0, 0);
  add_node(3, 4, 4, 0);
  add_node(4, 0, 4, 0);
  add_node(5, 0, 0, 8);
  add_node(6, 4, 0, 8);
  add_node(7, 4, 4, 8);
  int quad = add_elem({1, 2, 3, 4});
  int tri = add_elem({1, 2, 3, 3});
  int wedge = add_elem({1, 2, 3, 3, 5, 6, 7, 7});
  int lower = add_elem({1, 2, 3, 4, 5, 6, 7, 5}, -1);  // negative type: the lower face
  EXPECT_DOUBLE_EQ(zahyou_gete(s, 1, quad, quad, 1, 1), 2);
  EXPECT_DOUBLE_EQ(zahyou_gete(s, 1, -tri, -tri, 1, 2), 4.0 / 3);
  EXPECT_DOUBLE_EQ(zahyou_gete(s, 1, wedge, wedge, 1, 1), 8.0 / 3);  // six nodes once each
  EXPECT_DOUBLE_EQ(zahyou_gete(s, 1, wedge, wedge, 1, 3), 4);
  EXPECT_DOUBLE_EQ(zahyou_gete(s, 1, lower, lower, 1, 3), 0);
  // Elements 1 and 2 share nodes 1, 2, 3: they count once per element.
  EXPECT_DOUBLE_EQ(zahyou_gete(s, 1, 1, 2, 1, 1), (8.0 + 8.0) / 7);
  EXPECT_EQ(Buf_To_Float(s, 1, "xxe(1)"), 2);
  // 0 is no element, 5 and 40 were not added here, and 41 is past the size the store was set up
  // with.
  for (int e : {0, 5, 40, 41}) EXPECT_EQ(zahyou_gete(s, 1, e, e, 1, 1), kMissing) << e;
  s.sel.sel_rec.elem_base = 2;
  EXPECT_EQ(zahyou_gete(s, 1, 1, 1, 1, 1), kMissing);
  s.sel.sel_rec.elem_base = 1;
  s.model.elem_node[quad][4] = 9;  // a node that does not exist
  // One missing node makes the whole centre missing; it is not averaged from the remaining three.
  EXPECT_EQ(zahyou_gete(s, 1, quad, quad, 1, 1), kMissing);
}

TEST_F(Getters, SelectedNodesAndElements) {
  EXPECT_EQ(zahyou_gets(s, 1, 1), kMissing);
  EXPECT_EQ(zahyou_getes(s, 1, 1), kMissing);
  add_node(1, 0, 0, 0, true);
  add_node(2, 6, 0, 0, true);
  add_node(3, 6, 9, 0);
  add_elem({1, 2});
  add_elem({2, 3}, 1, true);
  EXPECT_DOUBLE_EQ(zahyou_gets(s, 1, 1), 3);
  // Nodes 2 and 3 of the selected element have y = 0 and 9. That node 3 isn't selected itself
  // plays no part.
  EXPECT_DOUBLE_EQ(zahyou_getes(s, 1, 2), 4.5);
  s.sel.sel_rec.node_base = 2;
  // Node 1 now falls below the base and drops out, leaving x = 6 of node 2.
  EXPECT_DOUBLE_EQ(zahyou_gets(s, 1, 1), 6);
  s.sel.sel_rec.elem_base = 3;
  EXPECT_EQ(zahyou_getes(s, 1, 1), kMissing);
  s.model.csys[0] = 12;
  EXPECT_EQ(zahyou_gets(s, 1, 1), kMissing);
  EXPECT_DOUBLE_EQ(zahyou_gets(s, 1, -1), 6);
}

// The first node minus the second: radii 2 - 5 = -3 and angles 90 - 0 = 90. A negative first
// number switches to global axes, where x is 0 - 5 = -5; a negative second number does not.
TEST_F(Getters, CoordinateDifferences) {
  s.model.csys = {11, 0, 0, 0, 0, 0, 0};
  model::Define_xyz(s.model, 2, 90, 1);
  add_node(7, s.model.xyz_work[1], s.model.xyz_work[2], s.model.xyz_work[3]);
  model::Define_xyz(s.model, 5, 0, 4);
  add_node(8, s.model.xyz_work[1], s.model.xyz_work[2], s.model.xyz_work[3]);
  EXPECT_DOUBLE_EQ(skyori_get_2(s, 1, 7, 8, 1), -3);   // radii
  EXPECT_DOUBLE_EQ(skyori_get_2(s, 1, 7, -8, 2), 90);  // angles
  EXPECT_DOUBLE_EQ(skyori_get_2(s, 1, -7, 8, 1), -5);  // global x
  s.model.csys[0] = 12;
  EXPECT_EQ(skyori_get_2(s, 1, 7, 8, 1), kMissing);
  EXPECT_EQ(messages(), 0);
}

TEST_F(Getters, CoordinateDifferenceRefusals) {
  add_node(7, 0);
  // Refusals for a missing component, a zero number, a number past the lookup and a node that
  // isn't there. The texts show the first number without its sign and the second as given, so -7
  // and -9 read "7 or -9".
  struct {
    int n1, n2, ii;
    const char* en;
    const char* ja;
  } cases[] = {
      {7, 7, 0, "Error coordinate xyz is acceptable", "エラー　xyz成分　いずれか指定願います"},
      {0, 7, 1, "Error　Node number 0 is not acceptable", "エラー　節点番号設定が誤りです"},
      {7, -121, 1, "Error  Node 7 or -121 exceed Limitation of Max node Number", "エラー　節点番号が大き過ぎます"},
      {-7, -9, 3, "Error  Node 7 or -9 is not defined", "エラー　節点 7 又は -9 未設定です。"},
  };
  for (const auto& c : cases) {
    s.app.eng_mode = true;
    EXPECT_EQ(skyori_get_2(s, 1, c.n1, c.n2, c.ii), kMissing);
    EXPECT_EQ(last_message(), c.en);
    s.app.eng_mode = false;
    skyori_get_2(s, 1, c.n1, c.n2, c.ii);
    EXPECT_EQ(last_message(), c.ja);
  }
}

TEST_F(Getters, NodeExistence) {
  int r = add_node(5, 0);
  s.model.node_index[5] = 0;  // added since the lookup was built
  // Found although its lookup entry is 0, so an empty entry is not taken as proof that the node is
  // missing.
  EXPECT_TRUE(node_exist(s, 1, 5));
  EXPECT_TRUE(node_exist(s, 1, -5));
  s.model.node_num[r] = 6;  // the row now holds another node
  // The row found earlier now carries number 6. The number in the row has to match, or a
  // renumbered node would still be reported.
  EXPECT_FALSE(node_exist(s, 1, 5));
  EXPECT_FALSE(node_exist(s, 1, -1));
  EXPECT_EQ(messages(), 0);
  // A negative number asks for a message if the node is missing. -1 is an exception and stays
  // silent, as the count above shows.
  EXPECT_FALSE(node_exist(s, 1, -5));
  EXPECT_EQ(last_message(), "エラー 節点 -5 が存在しません");
  s.app.eng_mode = true;
  node_exist(s, 1, -5000000);
  EXPECT_EQ(last_message(), "ERROR ERROR Node-5000000 does not exist");
}

}  // namespace
}  // namespace kv::script
