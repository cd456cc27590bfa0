// Sets and groups of imported decks: headers, member lines, surface pairs,
// properties and materials from set names, and the number order.
#include "import/import_sets.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "import/deck_state.h"
#include "model/set_store.h"
#include "session/session.h"
#include "support/test_support.h"

namespace kv::import {
namespace {

struct ImportSets : ::testing::Test {
  platform::HeadlessUiHost ui;
  Session s{ui, "/tmp"};
  ElemLookup lookup;
  ImportSets() {
    EXPECT_TRUE(test::small_store(s, 40, 100, 4));
    auto& m = s.model;
    // Nodes 1..12 and elements numbered 1..10 (rows 1..10).
    for (int n = 1; n <= 12; ++n) {
      m.node_num[static_cast<std::size_t>(n)] = n;
      model::set_node_index(m, n, n);
    }
    m.node_count = 12;
    for (int e = 1; e <= 10; ++e) m.elem_attr[static_cast<std::size_t>(e)] = {4, 1, 1, 1, e};
    m.elem_count = 10;
    lookup.build(m);
  }
  int new_set(const std::string& header) {
    const SetHeader h = define_nesett_fromb(s, header);
    if (!h.existing) ++s.sets.set_count;
    return h.index;
  }
  std::vector<int> members(int j, int rows) {
    std::vector<int> out;
    for (int r = 1; r <= rows; ++r)
      if (s.sets.member(j, static_cast<std::size_t>(r))) out.push_back(r);
    return out;
  }
};

TEST_F(ImportSets, Headers) {
  const SetHeader n = define_nesett_fromb(s, "!NGROUP, NGRP=Top ");
  EXPECT_EQ(n.kind, 1);
  EXPECT_EQ(n.name, "top");
  EXPECT_EQ(n.index, 1);
  EXPECT_FALSE(n.existing);
  EXPECT_EQ(s.sets.set_name[1], "top");
  EXPECT_EQ(s.sets.set_count, 0);  // the reader counts it in
  s.sets.set_count = 1;
  EXPECT_EQ(define_nesett_fromb(s, "*elset,elset=gen,generate").kind, -2);
  s.sets.set_count = 2;
  // An existing name of the same kind is taken (case ignored); only a whole
  // name matches. A set of the other kind with that name is another set.
  const SetHeader again = define_nesett_fromb(s, "!NGROUP, NGRP=TOP");
  EXPECT_TRUE(again.existing);
  EXPECT_EQ(again.index, 1);
  EXPECT_EQ(s.model.xyz_work[12], 1);
  const SetHeader other = define_nesett_fromb(s, "!EGROUP, EGRP=TOP");
  EXPECT_FALSE(other.existing);
  EXPECT_EQ(other.index, 3);
  EXPECT_EQ(s.sets.set_kind[3], 2);
  s.sets.set_name[3] = "all";
  s.sets.set_count = 3;
  const SetHeader eall = define_nesett_fromb(s, "!egroup,egrp=eall");
  EXPECT_FALSE(eall.existing);
  EXPECT_EQ(eall.index, 4);
  EXPECT_EQ(define_nesett_fromb(s, "*node").kind, 0);

  EXPECT_EQ(define_faceset_fromb(s, "!SGROUP, SGRP=Wall"), 1);
  EXPECT_EQ(s.model.faceset_name[1], "wall");
  EXPECT_EQ(define_faceset_fromb(s, "*surface,name=a,generate"), -1);
}

TEST_F(ImportSets, MemberLines) {
  const int nodes = new_set("!ngroup,ngrp=n");
  set_nsetx(s, nodes, "1,2,3", false);
  set_nsetx(s, nodes, "11,", false);
  set_nsetx(s, nodes, "abc,,99", false);
  EXPECT_EQ(members(nodes, 12), (std::vector<int>{1, 2, 3, 11}));
  const int gen = new_set("*nset,nset=g,generate");
  set_nsetx(s, gen, "1,10,3", true);
  EXPECT_EQ(members(gen, 12), (std::vector<int>{1, 4, 7, 10}));

  const int elems = new_set("*elset,elset=e");
  set_esetx(s, elems, "5,9", true, lookup);
  set_esetx(s, elems, "0,1", false, lookup);
  EXPECT_EQ(members(elems, 10), (std::vector<int>{1, 5, 6, 7, 8, 9}));
  // The last set the table holds takes its members too.
  const int named = new_set("*elset,elset=both");
  ASSERT_EQ(named, 4);
  set_esetx(s, named, "E,2", false, lookup);
  EXPECT_EQ(members(named, 10), (std::vector<int>{1, 2, 5, 6, 7, 8, 9}));
  EXPECT_TRUE(s.script.process_list.empty());

  // A set line of more than 19 fields is read whole.
  std::string longline;
  for (int e = 1; e <= 10; ++e) longline += std::to_string(e) + "," + std::to_string(e) + ",";
  set_esetx(s, named, longline, false, lookup);
  EXPECT_EQ(members(named, 10).size(), 10u);
}

TEST_F(ImportSets, SurfacePairs) {
  EXPECT_EQ(set_men_front(s, 0, "12,3", lookup).count, 1);  // no element 12: row 0
  EXPECT_DOUBLE_EQ(s.model.faceset_face[1], 0.03);
  EXPECT_EQ(set_men_front(s, 1, "4,2,7,5,", lookup).count, 2);
  EXPECT_DOUBLE_EQ(s.model.faceset_face[2], 4.02);
  EXPECT_DOUBLE_EQ(s.model.faceset_face[3], 7.05);
}

TEST_F(ImportSets, PropertiesAndMaterialsFromNames) {
  auto& m = s.model;
  m.elem_attr[3][1] = -1;
  const int shell = new_set("*elset,elset=SHELL_12");
  set_esetx(s, shell, "1,3", false, lookup);
  const int mat = new_set("*elset,elset=mat_3");
  set_esetx(s, mat, "1,2", false, lookup);
  const int none = new_set("*elset,elset=shell_x");
  set_esetx(s, none, "4", false, lookup);
  Real_group_to_real_msh(s);
  EXPECT_EQ(m.elem_attr[1][1], 12);
  EXPECT_EQ(m.elem_attr[3][1], -12);
  EXPECT_EQ(m.elem_attr[1][2], 3);
  EXPECT_EQ(m.elem_attr[2][2], 3);
  EXPECT_EQ(m.elem_attr[4][1], 1);
  // Property 12 meets materials 3 and 1, property 1 materials 3 and 1 (rows
  // 4..10): only the first three conflicts are shown; the first material stays.
  ASSERT_EQ(ui.notices.size(), 3u);
  EXPECT_EQ(ui.notices[0], "Error real=12 m=1 real_to_m=3  Property Real=12 include  both MAT 1 and 3");
  EXPECT_EQ(ui.notices[1], "Error real=1 m=1 real_to_m=3  Property Real=1 include  both MAT 1 and 3");
  EXPECT_EQ(s.deck.real_group_tab[1], 3);
  EXPECT_EQ(s.deck.real_group_tab[12], 3);
  EXPECT_EQ(s.deck.real_group_max, 12);
  EXPECT_EQ(s.deck.real_group_used, 2);

  // Property numbers above 1,000 have their entry too.
  m.elem_attr[5][1] = 2500;
  Real_group_to_real_msh(s);
  EXPECT_EQ(s.deck.real_group_max, 2500);
  EXPECT_EQ(s.deck.real_group_tab[2500], 1);
}

TEST_F(ImportSets, NumberOrderCarriesTheSets) {
  auto& m = s.model;
  const int set = new_set("*elset,elset=x");
  m.elem_attr[1][4] = 20;  // row 1 holds element 20
  m.elem_node[1][1] = 77;
  s.sets.set_member(set, 1, true);
  elem_reorder(s);
  EXPECT_EQ(m.elem_attr[10][4], 20);
  EXPECT_EQ(m.elem_node[10][1], 77);
  EXPECT_EQ(m.elem_attr[1][4], 2);
  EXPECT_EQ(members(set, 10), std::vector<int>{10});
}

}  // namespace
}  // namespace kv::import
