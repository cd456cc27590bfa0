// Selection from named sets (the setfrom form of the selection commands) and
// the set rows of the filter bar; the tests fill the set store directly.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "commands/element/elem_fixture.h"
#include "commands/selection/selection_state.h"
#include "commands/selection/set_rows.h"
#include "commands/selection/set_select.h"
#include "commands/selection/set_upkeep.h"
#include "main_window/main_window_state.h"
#include "model/coords.h"
#include "model/set_store.h"

namespace kv::commands::test {
namespace {

// Fills the set store by hand and reads selections back through the flag columns: column 2 holds
// the script selection, column 1 the filter bar's.
struct SetSelect : ElemFixture {
  // Set k with members at the given rows.
  void make_set(int k, int kind, const std::string& name, std::initializer_list<int> rows) {
    s.sets.set_count = std::max(s.sets.set_count, k);
    s.sets.set_kind[static_cast<std::size_t>(k)] = kind;
    s.sets.set_name[static_cast<std::size_t>(k)] = name;
    // Members are rows, not node numbers; the two agree in these tests because nodes are numbered
    // from 1 up.
    for (int r : rows) s.sets.set_member(k, static_cast<std::size_t>(r), true);
  }
  // Returns node numbers, translated from the flagged rows, whereas flagged_elems returns the rows
  // themselves.
  std::set<int> flagged_nodes(int column = 2) const {
    std::set<int> out;
    for (int r = 1; r <= s.model.node_count; ++r)
      if (s.model.node_flag[static_cast<std::size_t>(r)][static_cast<std::size_t>(column)])
        out.insert(s.model.node_num[static_cast<std::size_t>(r)]);
    return out;
  }
  std::set<int> flagged_elems(int column = 2) const {
    std::set<int> out;
    for (int e = 1; e <= s.model.elem_count; ++e)
      if (s.model.elem_flag[static_cast<std::size_t>(e)][static_cast<std::size_t>(column)]) out.insert(e);
    return out;
  }
  void select_nodes(std::initializer_list<int> nums) {
    for (int n : nums) s.model.node_flag[static_cast<std::size_t>(model::node_row(s.model, n))][2] = true;
  }
};

// Both sets match INNER and the lower index wins, giving 1. An unknown name gives -1 and an empty
// one -2, so a caller can tell the two apart.
TEST_F(SetSelect, NamesCompareWithoutCase) {
  make_set(1, 1, "Inner", {});
  make_set(2, 2, "inner", {});
  EXPECT_EQ(Nebuf_to_J(s.sets, "INNER"), 1);
  EXPECT_EQ(Nebuf_to_J(s.sets, "outer"), -1);
  EXPECT_EQ(Nebuf_to_J(s.sets, ""), -2);
}

TEST_F(SetSelect, MissingSetsAndLimits) {
  nodes(1, 10);
  make_set(1, 1, "S1", {2, 4, 6, 8, 10});
  select_nodes({1, 3});
  // With skip a missing set is no error, yet mode n still empties the earlier selection of nodes 1
  // and 3.
  EXPECT_TRUE(cmd("節点選択,n,setfrom,S9,skip"));
  EXPECT_EQ(last(), "Skip select node or element Group S9.(Not defined)   Number of Selected Nodes=0.");
  EXPECT_TRUE(flagged_nodes().empty());
  EXPECT_FALSE(cmd("節点選択,a,setfrom,S9"));
  EXPECT_EQ(last(), "Error no Group S9 defined.");

  // A negative limit takes members from the end: -3 of {2, 4, 6, 8, 10} leaves 6, 8 and 10. The
  // message shows the stored name S1 although the line says s1.
  EXPECT_TRUE(cmd("節点選択,n,setfrom,s1,-3")) << last();
  EXPECT_EQ(flagged_nodes(), (std::set<int>{6, 8, 10}));
  EXPECT_EQ(last(), " Caution: a selection count is given. Node has set from S1  Number of Nodes belonging　Node Gropup =3  Selected Nodes =3");
  EXPECT_TRUE(cmd("節点選択,n,setfrom,S1,5"));
  EXPECT_EQ(flagged_nodes().size(), 5u);
  EXPECT_FALSE(cmd("節点選択,n,setfrom,S1,6"));
  EXPECT_EQ(last(), "ERROR　Exceed　selected nodes or elements 5 .");
  // all-2 drops two members from the end: 5 - 2 = 3 are taken from the front.
  EXPECT_TRUE(cmd("節点選択,n,setfrom,S1,all-2"));
  EXPECT_EQ(flagged_nodes(), (std::set<int>{2, 4, 6}));
  EXPECT_FALSE(cmd("節点選択,x,setfrom,S1"));
  EXPECT_EQ(last(), "Error 1st Item must be ｎ or a or r");
  // S1 is of kind 1, a node set, so the element command rejects the name though the set exists.
  EXPECT_FALSE(cmd("要素選択,n,setfrom,S1"));
  EXPECT_EQ(last(), "Error not Correct Element group Name S1");
}

TEST_F(SetSelect, ModesCombineWithTheScriptSelection) {
  nodes(1, 6);
  make_set(1, 1, "S1", {2, 3, 4});
  s.sel.sel_rec.node_base = 4;  // the bases do not apply here
  struct {
    const char* line;
    std::set<int> after;
  } cases[] = {
      {"節点選択,ｎ,setfrom,S1", {2, 3, 4}},
      {"節点選択,a,setfrom,S1", {1, 2, 3, 4, 5}},
      {"節点選択,r,setfrom,S1", {3, 4}},
      {"節点選択,rej,setfrom,S1", {1, 5}},
      {"節点選択,d,setfrom,S1,1", {1, 3, 4, 5}},
      {"節点選択,alld,setfrom,S1", {1, 5, 6}},
  };
  for (const auto& c : cases) {
    // Each case starts again from {1, 3, 4, 5}. Against the set {2, 3, 4}, r keeps the overlap,
    // rej removes it, and alld ignores the old selection and takes the nodes outside the set,
    // which brings in 6. With limit 1, d excludes just member 2, which was not selected, so
    // nothing changes.
    for (int r = 1; r <= 6; ++r) s.model.node_flag[static_cast<std::size_t>(r)][2] = r == 1 || r == 3 || r == 4 || r == 5;
    EXPECT_TRUE(cmd(c.line)) << c.line << " " << last();
    EXPECT_EQ(flagged_nodes(), c.after) << c.line;
  }
}

TEST_F(SetSelect, ShiftsAndRepeats) {
  nodes(1, 30);
  make_set(1, 1, "S1", {1, 2});
  EXPECT_TRUE(cmd("節点選択,n,setfrom,S1,shift,10")) << last();
  EXPECT_EQ(flagged_nodes(), (std::set<int>{11, 12}));
  // The repeat count includes the unshifted set: 3 gives shifts of 0, 10 and 20.
  EXPECT_TRUE(cmd("節点選択,n,setfrom,S1,shift,10,3")) << last();
  EXPECT_EQ(flagged_nodes(), (std::set<int>{1, 2, 11, 12, 21, 22}));
  EXPECT_EQ(s.sel.sel_range.repeat_count, 3);
  // Nodes 101 and 102 do not exist, so mode n ends with an empty selection but still succeeds.
  EXPECT_TRUE(cmd("節点選択,n,setfrom,S1,shift,100")) << last();
  EXPECT_TRUE(flagged_nodes().empty());
  // Reselect with a shift and no repeat leaves the selection as it is.
  select_nodes({1, 5});
  EXPECT_TRUE(cmd("節点選択,r,setfrom,S1,shift,10")) << last();
  EXPECT_EQ(flagged_nodes(), (std::set<int>{1, 5}));
  // Exclude the members whose shifted node exists.
  EXPECT_TRUE(cmd("節点選択,d,setfrom,S1,shift,10")) << last();
  EXPECT_EQ(flagged_nodes(), (std::set<int>{5}));
  // Node marks never survive.
  for (int r = 1; r <= 30; ++r) EXPECT_GT(s.model.node_num[static_cast<std::size_t>(r)], 0);
}

TEST_F(SetSelect, ElementSetsFollowTheirShiftOntoACopiedLayer) {
  nodes(1, 20);
  put_elem({1, 2, 3, 4});
  put_elem({14, 13, 12, 11});                  // the copy, walked the other way
  put_elem({1, 2, 3, 4, 5, 6, 7, 8});
  put_elem({14, 13, 12, 11, 18, 17, 16, 15});  // likewise
  put_elem({11, 12, 13, 14, 15, 16, 17, 19});  // one node differs
  make_set(1, 2, "E", {1, 3});
  // Elements are matched by shifted node numbers, even when listed in the opposite direction:
  // element 1 becomes {11, 12, 13, 14}, which is element 2. Element 5 has 19 where 18 is needed,
  // so element 3 leads to element 4 instead.
  EXPECT_TRUE(cmd("要素選択,n,setfrom,E,shift,10")) << last();
  EXPECT_EQ(flagged_elems(), (std::set<int>{2, 4}));
  EXPECT_EQ(last(), "Element has set from E  Num. of elements belonging to group=2  Selected Elements=2");
  // Only an element not yet selected is taken.
  EXPECT_FALSE(esel_shift(s, 1, 10));
  EXPECT_FALSE(cmd("要素選択,r,setfrom,E,shift,10"));
  EXPECT_EQ(last(), "Error first input item must be n");
  EXPECT_FALSE(cmd("要素選択,n,setfrom,E,shift,10,2"));
  EXPECT_EQ(last(), "ERROR Please do Node_select,n,setfrom,shift,  after that Please do elemsel,salln ");
}

TEST_F(SetSelect, RenameKeepsMembersAndKind) {
  nodes(1, 4);
  make_set(1, 1, "S1", {2});
  EXPECT_FALSE(cmd("節点選択,a,setfrom,S1,rename,T1"));
  EXPECT_EQ(last(), "ERROR first input must be n. ");
  EXPECT_FALSE(cmd("節点選択,n,setfrom,S1,rename"));
  EXPECT_EQ(last(), "Error Name is not Defined.");
  // Rename also selects: the members are flagged as without it, and the message already uses the
  // new name.
  EXPECT_TRUE(cmd("節点選択,n,setfrom,S1,rename,T1")) << last();
  EXPECT_EQ(s.sets.set_name[1], "T1");
  EXPECT_EQ(s.sets.set_kind[1], 1);
  EXPECT_EQ(flagged_nodes(), (std::set<int>{2}));
  EXPECT_EQ(last(), "Node has set from T1  Number of Nodes belonging　Node Gropup =1  Selected Nodes =1 Rename to T1");
}

// Adds rows of the filter bar, each a set name with the kind it expects. A click returns the kind
// applied, 1 for nodes and 2 for elements, or 0 when nothing was applied.
struct SetRows : SetSelect {
  void row(int m, const std::string& name, int kind) {
    auto& r = s.sel.filter_rows.row[static_cast<std::size_t>(m)];
    r.set_name = name;
    r.kind = kind;
  }
};

TEST_F(SetRows, ARowAppliesOnlyASetOfItsOwnKind) {
  nodes(1, 6);
  put_elem({1, 2});
  put_elem({2, 3});
  make_set(1, 1, "N1", {2, 3});
  make_set(2, 2, "E1", {2});
  // A leftover count, different from the later ones, shows whether a node click touches the
  // element count.
  s.sel.esel_count = 7;
  row(1, "N1", 2);  // a node set in a row of element kind
  EXPECT_EQ(ne_set_click_n(s, 1, 1), 0);
  EXPECT_EQ(ne_set_click_e(s, 1, 1), 0);
  row(2, "nobody", 1);
  EXPECT_EQ(ne_set_click_n(s, 2, 2), 0);
  EXPECT_TRUE(s.sel.filter_rows.row[2].set_box_white);
  row(3, "n1", 1);
  EXPECT_EQ(ne_set_click_n(s, 3, 1), 1);
  EXPECT_EQ(flagged_nodes(1), (std::set<int>{2, 3}));
  EXPECT_EQ(s.sel.sel_rec.sel_count, 2);
  EXPECT_EQ(s.sel.filter_rows.junbanx[6], 6);
  EXPECT_EQ(s.status.status_bar3_panel1, "Selected Elem.=7");  // the last element count, not the nodes
  row(4, "E1", 2);
  EXPECT_EQ(ne_set_click_e(s, 4, 12), 2);
  EXPECT_EQ(flagged_elems(1), (std::set<int>{2}));
  EXPECT_EQ(s.sel.esel_count, 1);
  EXPECT_EQ(s.sel.filter_rows.junbanx[5], 1);
  EXPECT_EQ(s.status.status_bar3_panel1, "Selected Elem.=1");
  s.model.post_panel_shown = s.sel.filter_rows.kinkyuu_panels_same_width = true;
  s.app.eng_mode = false;
  EXPECT_EQ(ne_set_click_e(s, 4, 11), 2);
  EXPECT_EQ(s.status.status_bar3_panel1, "選択要素数 =1  選択点数= 2");
  chushutu_set(s, 4);
  EXPECT_EQ(s.sel.filter_rows.row[4].mode_caption, "抜出し");
}

TEST_F(SetRows, ModesOfTheFilterSelection) {
  nodes(1, 6);
  make_set(1, 1, "N1", {2, 3});
  make_set(2, 1, "empty", {});
  s.sel.sel_rec.node_base = 4;
  row(1, "N1", 1);
  row(2, "empty", 1);
  struct {
    int mode;
    int m;
    std::set<int> after;
  } cases[] = {
      {-2, 1, {1, 4, 5, 6}},  // also below the base
      {1, 1, {3}},
      {-1, 1, {1, 5}},
      {0, 2, {}},
      {2, 2, {1, 3, 5}},
  };
  for (const auto& c : cases) {
    // The modes act on {1, 3, 5} in column 1. With the set {2, 3}, -2 takes the nodes outside it,
    // 1 the overlap, and -1 removes its members. With the empty set, 0 replaces the selection by
    // nothing and 2 adds nothing; the click still returns 1.
    for (int r = 1; r <= 6; ++r) s.model.node_flag[static_cast<std::size_t>(r)][1] = r == 1 || r == 3 || r == 5;
    s.sel.sel_mode = c.mode;
    EXPECT_EQ(ne_set_click_n(s, c.m, 1), 1) << c.mode;
    EXPECT_EQ(flagged_nodes(1), c.after) << c.mode;
  }
}

}  // namespace
}  // namespace kv::commands::test
