// Element and node deletion: rows close up, node_index stays exact and the
// named sets follow their members.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "commands/element/elem_fixture.h"
#include "commands/element/element_state.h"
#include "commands/node/node_rows.h"
#include "commands/selection/selection_state.h"
#include "model/set_store.h"

namespace kv::commands::test {
namespace {

struct Delete : ElemFixture {
  // Set k of the given kind and name with members at the given rows.
  void make_set(int k, int kind, const std::string& name, std::initializer_list<int> rows) {
    s.sets.set_count = std::max(s.sets.set_count, k);
    s.sets.set_kind[static_cast<std::size_t>(k)] = kind;
    s.sets.set_name[static_cast<std::size_t>(k)] = name;
    for (int r : rows) s.sets.set_member(k, static_cast<std::size_t>(r), true);
  }
  std::vector<int> members(int k, int upto) const {
    std::vector<int> v;
    for (int r = 1; r <= upto; ++r)
      if (s.sets.member(k, static_cast<std::size_t>(r))) v.push_back(r);
    return v;
  }
  std::vector<int> numbers() const {
    std::vector<int> v;
    for (int r = 1; r <= s.model.node_count; ++r) v.push_back(s.model.node_num[static_cast<std::size_t>(r)]);
    return v;
  }
  bool lookup_exact() {
    for (int r = 1; r <= s.model.node_count; ++r)
      if (find_node_row(s.model, s.model.node_num[static_cast<std::size_t>(r)]) != r) return false;
    return true;
  }
};

TEST_F(Delete, ElementsFromTheBaseCloseUpAndSetsFollow) {
  nodes(1, 20);
  for (int e = 1; e <= 8; ++e) {
    put_elem({e, e + 1}, e);
    s.model.elem_flag[static_cast<std::size_t>(e)][4] = true;
  }
  s.sel.sel_rec.elem_base = 5;
  s.model.elem_flag[5][2] = s.model.elem_flag[7][2] = true;
  s.model.elem_flag[2][2] = true;  // below the base: stays
  make_set(1, 2, "a", {4, 6});
  make_set(2, 2, "b", {8});
  make_set(3, 2, "TEMP_c", {5, 7});
  s.sel.set_max[1] = 8;
  // The first deleted row is within the sets: refused unless item 3 allows it.
  EXPECT_FALSE(cmd("要素削除,sall"));
  EXPECT_EQ(last().substr(0, 6), "ERROR ");
  EXPECT_NE(last().find("8  First deleted element5  Last deleted element7 Number of deleted elements=2"), std::string::npos);
  EXPECT_EQ(s.model.elem_count, 8);

  EXPECT_TRUE(cmd("要素削除,sall,,1"));
  EXPECT_EQ(s.model.elem_count, 6);
  std::vector<int> props;
  for (int e = 1; e <= 6; ++e) props.push_back(attr(e, 1));
  EXPECT_EQ(props, (std::vector<int>{1, 2, 3, 4, 6, 8}));
  EXPECT_EQ(row(5)[1], 6);
  EXPECT_EQ(row(7)[1], 0);  // emptied tail
  // Rows below the base lose their marks; no element stays selected.
  for (int e = 1; e <= 8; ++e) EXPECT_FALSE(s.model.elem_flag[static_cast<std::size_t>(e)][2]) << e;
  EXPECT_FALSE(s.model.elem_flag[1][4]);
  EXPECT_TRUE(s.model.elem_flag[5][4]);
  // Row table 1,2,3,4,0,5,0,6 as the sets see it.
  EXPECT_EQ(members(1, 8), (std::vector<int>{4, 5}));
  EXPECT_EQ(members(2, 8), (std::vector<int>{6}));
  EXPECT_TRUE(members(3, 8).empty());
  EXPECT_EQ(s.sel.set_max[1], 6);
  EXPECT_EQ(last(), "Selected elements has deleted. 2 of element has deleted     Number of element=6");
}

TEST_F(Delete, ElementRefusalsChangeNothing) {
  nodes(1, 5);
  put_elem({1, 2});
  put_elem({2, 3});
  struct Case {
    const char* line;
    bool ok;
    const char* text;
  };
  const Case cases[] = {
      {"要素削除,sall", false,
       "Error Cannot Delete Elements because Number of selected element=0   quit delete process require 2'nd input setto 1"},
      {"要素削除,sall,1", true, "Skip Delete Elements because Number of selected element=0"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(cmd(c.line), c.ok) << c.line;
    EXPECT_EQ(last(), c.text) << c.line;
  }
  s.model.elem_flag[1][2] = true;
  EXPECT_FALSE(cmd("edel,all"));
  EXPECT_EQ(last(), "ERROR ERROR 1st Input must be sall");
  EXPECT_EQ(s.model.elem_count, 2);
}

TEST_F(Delete, NodeRanges) {
  nodes(1, 25);
  EXPECT_TRUE(cmd("節点削除,10,20,5"));
  EXPECT_EQ(s.model.node_count, 22);
  for (int n : {10, 15, 20}) EXPECT_EQ(find_node_row(s.model, n), 0) << n;
  EXPECT_TRUE(lookup_exact());
  s.app.eng_mode = false;
  EXPECT_TRUE(cmd("節点削除,20,10"));
  EXPECT_EQ(last(), "20～10　の節点除去は実行しません");
  EXPECT_EQ(s.model.node_count, 22);
  EXPECT_TRUE(cmd("節点削除,3,5,0"));  // step 0 counts as 1
  EXPECT_EQ(s.model.node_count, 19);
  EXPECT_EQ(last(), "節点を削除。　削除節点数＝3    伴って削除される要素数=0節点・要素セット 設定は、ありません 削除要素なし");
  EXPECT_TRUE(cmd("節点削除,100,200"));  // matches nothing
  EXPECT_TRUE(last().starts_with("節点を削除。　削除節点数＝0    ")) << last();
  EXPECT_TRUE(lookup_exact());
}

TEST_F(Delete, ElementsOnDeletedNodesNeedItemFour) {
  nodes(1, 12);
  put_elem({1, 2, 3, 4, 5, 6, 7, 8, 9, 10});  // quadratic tetrahedron
  put_elem({11, 12}, 7);
  EXPECT_FALSE(cmd("節点削除,10,10"));
  EXPECT_EQ(last().substr(0, 45), "ERROR Nodes cannot be removed because sume el");
  EXPECT_EQ(s.model.node_count, 12);
  EXPECT_EQ(s.model.elem_count, 2);
  EXPECT_TRUE(cmd("節点削除,10,10,,2"));
  EXPECT_EQ(s.model.node_count, 11);
  EXPECT_EQ(s.model.elem_count, 1);
  EXPECT_EQ(row(1)[1], 11);
  EXPECT_EQ(attr(1, 1), 7);
  EXPECT_EQ(row(2)[1], 0);
}

TEST_F(Delete, ResultsTravelWithTemperature) {
  nodes(1, 4);
  for (int r = 1; r <= 4; ++r) s.model.node_vec[static_cast<std::size_t>(r)] = {0, double(r), 0, 0, 0};
  EXPECT_TRUE(cmd("節点削除,2,2,TEMPERATURE"));
  EXPECT_TRUE(s.sel.result_carry);
  EXPECT_EQ(s.model.node_vec[2][1], 3.0);
  EXPECT_EQ(numbers(), (std::vector<int>{1, 3, 4}));
}

// After a second-order conversion the mid-side numbers of a row travel with
// it, through the element and the node deletion alike, and the emptied tail
// keeps none.
TEST_F(Delete, MidSideNumbersTravelWithTheirRows) {
  nodes(1, 12);
  for (int e = 1; e <= 3; ++e) {
    put_elem({e, e + 1});
    for (std::size_t c = 1; c <= 12; ++c) s.model.res_val[static_cast<std::size_t>(e)][c] = 100.0 * e + c;
  }
  s.elem.second_order_shown = true;
  s.model.elem_flag[1][2] = true;
  EXPECT_TRUE(cmd("要素削除,sall")) << last();
  EXPECT_EQ(s.model.res_val[1][1], 201.0);
  EXPECT_EQ(s.model.res_val[2][12], 312.0);
  EXPECT_EQ(s.model.res_val[3][1], 0.0);
  // Node 2 belongs only to the first row left (nodes 2-3).
  EXPECT_TRUE(cmd("節点削除,2,2,,2")) << last();
  EXPECT_EQ(s.model.elem_count, 1);
  EXPECT_EQ(s.model.res_val[1][5], 305.0);
  EXPECT_EQ(s.model.res_val[2][5], 0.0);
}

// The node deletion closes up every element row, also below the selection
// base, so the element sets there are carried too.
TEST_F(Delete, NodeDeletionCarriesSetsBelowTheBase) {
  nodes(1, 10);
  for (int e = 1; e <= 4; ++e) put_elem({e, e + 1});
  make_set(1, 2, "low", {2, 3});
  s.sel.sel_rec.elem_base = 4;
  EXPECT_TRUE(cmd("節点削除,1,1,,2")) << last();
  EXPECT_EQ(s.model.elem_count, 3);
  EXPECT_EQ(members(1, 4), (std::vector<int>{1, 2}));
}

TEST_F(Delete, NodeSetsLoseMembersOnlyWhenAllowed) {
  nodes(1, 6);
  make_set(1, 1, "wall", {2, 5});
  s.model.node_flag[2][2] = true;
  EXPECT_FALSE(cmd("節点削除,sall"));  // the deletion stands, the set error ends the run
  EXPECT_EQ(last().substr(0, 11), "ERROR  wall");
  EXPECT_EQ(numbers(), (std::vector<int>{1, 3, 4, 5, 6}));
  EXPECT_EQ(members(1, 6), (std::vector<int>{4}));
  EXPECT_EQ(s.sel.set_max[0], 4);
  EXPECT_TRUE(cmd("節点削除,1,1"));  // the range form may always drop members
  EXPECT_EQ(members(1, 6), (std::vector<int>{3}));
  EXPECT_EQ(last(), "Node has been deleted. Number of nodes Deleted=1 Node set  wall has changed.");
  EXPECT_FALSE(s.model.node_flag[1][2]);
}

}  // namespace
}  // namespace kv::commands::test
