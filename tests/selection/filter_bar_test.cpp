/*
 * Drives the column filters of a session and checks which nodes and elements they pick. The
 * fixture builds a small model and writes captions and limits into a filter row; the tests then
 * run a range parser, byouga_setten for nodes or byouga_elem for elements. Results come back
 * through the shared session: column 1 of the flag tables, the range fields and the junbanx slots.
 * The draw mode is set before a filter runs, 1 in the node filter tests and 11 in the element
 * ones. Flags stay from one filter call to the next, so the order of calls inside a test matters.
 */
#include "selection/filter_bar.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <set>
#include <string>
#include <vector>

#include "commands/selection/selection_state.h"
#include "common/params_state.h"
#include "common/view_panel_state.h"
#include "formats/fluent/fluent_reader.h"
#include "main_window/main_window_state.h"
#include "model/attr_ranges.h"
#include "model/fluent_blue.h"
#include "run/run_start.h"
#include "script/script_state.h"
#include "script/solver_pick.h"
#include "script/variables.h"
#include "session/session.h"
#include "support/test_support.h"

namespace kv::selection {
namespace {

class FilterBarTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure here makes gtest skip the test body, so no test runs on a store that was not
    // made.
    ASSERT_TRUE(kv::test::small_store(s, 40, 100));
    script::reset_for_run(s);
    combo_set_nen(s, 2);
    init_columns(s);
  }
  void node(int n, double x, double y = 0, double zz = 0) { kv::test::add_node(s, n, x, y, zz); }
  int elem(int kind, std::initializer_list<int> nodes, int prop = 1, int type = 1) {
    return kv::test::add_elem(s, kind, nodes, prop, type);
  }
  // Returns a reference into the session, so writing through it changes the filter row itself and
  // a later read sees what a parser wrote back.
  commands::FilterSetRow& col(int m) { return s.sel.filter_rows.row[m]; }
  void set_col(int m, std::string kind, std::string lo, std::string hi, std::string mid, std::string mode) {
    col(m).kind_caption = std::move(kind);
    col(m).min_text = std::move(lo);
    col(m).max_text = std::move(hi);
    col(m).mid_text = std::move(mid);
    col(m).mode_caption = std::move(mode);
  }
  // Goes over rows 1 to node_count inclusive and turns each flagged row into its node number, so
  // expected sets are written in node numbers, not rows.
  std::set<int> flagged_nodes() {
    std::set<int> v;
    for (int r = 1; r <= s.model.node_count; ++r)
      if (s.model.node_flag[r][1]) v.insert(s.model.node_num[r]);
    return v;
  }
  // Elements are reported by row, the same value that elem() returns, so a test can put that
  // return value straight into an expected set.
  std::set<int> flagged_elems() {
    std::set<int> v;
    for (int e = 1; e <= s.model.elem_count; ++e)
      if (s.model.elem_flag[e][1]) v.insert(e);
    return v;
  }
  // A hexahedron on an i x j x k grid of nodes numbered from 1.
  void hex_block(int nx, int ny, int nz) {
    // Node numbers run fastest in x, then y, then z. In a 2 x 2 x 2 block the centre node (1, 1,
    // 1) gets 1 + 1 + 3 * (1 + 3 * 1) = 14.
    auto id = [&](int i, int j, int k) { return 1 + i + (nx + 1) * (j + (ny + 1) * k); };
    // The upper bounds are inclusive because n cells need n + 1 nodes along an axis. The loop
    // order matches id(), so nodes are added in rising number.
    for (int k = 0; k <= nz; ++k)
      for (int j = 0; j <= ny; ++j)
        for (int i = 0; i <= nx; ++i) node(id(i, j, k), i, j, k);
    // Elements are added x first as well, so cell (i, j, k) becomes element 1 + i + nx * (j + ny *
    // k) in an empty model. Each lists its lower four corners in a ring, then the four above them
    // in the same order.
    for (int k = 0; k < nz; ++k)
      for (int j = 0; j < ny; ++j)
        for (int i = 0; i < nx; ++i)
          elem(8, {id(i, j, k), id(i + 1, j, k), id(i + 1, j + 1, k), id(i, j + 1, k), id(i, j, k + 1), id(i + 1, j, k + 1),
                   id(i + 1, j + 1, k + 1), id(i, j + 1, k + 1)});
  }

  // Must stay above s: members are built in the order of declaration, and the session is
  // constructed from this host.
  platform::HeadlessUiHost ui;
  Session s{ui, "/tmp"};
};

TEST_F(FilterBarTest, RangeParsers) {
  for (int n = 1; n <= 12; ++n) node(n, n);
  // Bar e has property e, which gives the property parser the numbers 1 to 12. The last bar closes
  // back to node 1, so no node 13 is needed.
  for (int e = 1; e <= 12; ++e) elem(2, {e, e == 12 ? 1 : e + 1}, e);
  model::Define_EPmax(s.model, s.status.status_bar1_panel0);
  struct Case {
    const char* what;
    const char *lo, *hi, *mid;
    int parser;  // 1 nmax_ep property, 2 nmax12, 3 Max_Min_Set
    double want_lo, want_hi;
    // The reversed window carries 0 here only to fill the table; the step is not compared for
    // parser 3.
    int want_step;
    const char* status_end;
  } cases[] = {
      {"step cuts the top", "1", "10", "4", 1, 1, 9, 4, " **"},
      {"reversed node range", "20", "10", "1", 2, 10, 20, 1, " *"},
      {"all takes every node number", "all", "10", "1", 2, 1, 12, 1, "1"},
      {"star step takes the two ends", "10", "20", "*", 2, 10, 20, 10, "10"},
      {"reversed window", "-5", "-10", "1", 3, -10, -5, 0, " *"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The texts are written anew for each case because a parser may change them: limits 1 to 10
    // with step 4 reach 1, 5 and 9, and the upper cell then reads 9 instead of 10.
    set_col(1, "x", c.lo, c.hi, c.mid, "全体");
    if (c.parser == 1) {
      nmax_ep(s, 1, 1);
      EXPECT_EQ(s.sel.sel_range.attr_lower, c.want_lo);
      EXPECT_EQ(s.sel.sel_range.attr_upper, c.want_hi);
      EXPECT_EQ(col(1).min_text, "1");
      EXPECT_EQ(col(1).max_text, "9");
      EXPECT_EQ(col(1).mid_text, "4");
    } else if (c.parser == 2) {
      nmax12(s, 1);
      EXPECT_EQ(s.sel.sel_range.lower, c.want_lo);
      // With "all" the upper text 10 is ignored and the largest node number, 12, is used. With a
      // star step the step becomes 20 - 10 = 10, so only the two ends are hit.
      EXPECT_EQ(s.sel.sel_range.upper, c.want_hi);
    } else {
      Max_Min_Set(s, 1, 1);
      EXPECT_EQ(s.sel.coord_range[0], c.want_lo);
      EXPECT_EQ(s.sel.coord_range[1], c.want_hi);
    }
    if (c.parser != 3) {
      EXPECT_EQ(s.sel.sel_range.step, c.want_step);
    }
    // Only the end of the status text is compared: one star marks limits that were swapped, two
    // stars an upper limit that was lowered to fit the step.
    EXPECT_TRUE(s.status.status_bar3_panel0.ends_with(c.status_end)) << s.status.status_bar3_panel0;
  }
  s.app.eng_mode = true;
  // Starts from a value that no check expects, so the first -1 must come from the caption. The
  // lone star after it has to leave that -1 as it is.
  s.sel.sel_mode = 2;
  set_mode_from_caption(s, "Del. ");
  EXPECT_EQ(s.sel.sel_mode, -1);
  set_mode_from_caption(s, "*");
  EXPECT_EQ(s.sel.sel_mode, -1);
  set_mode_from_caption(s, "Del. Whole");
  EXPECT_EQ(s.sel.sel_mode, -2);
}

// Runs the four modes on one column, each call working on the flags of the call before. The first
// replaces the set with 1..10, the second adds 20..30, and the third takes out 5..25, which leaves
// 1..4 and 26..30.
TEST_F(FilterBarTest, NodeFilterModesInTurn) {
  for (int n = 1; n <= 30; ++n) node(n, n);
  s.view_panel.draw_mode = 1;
  std::set<int> want;
  auto range = [](int a, int b) {
    std::set<int> r;
    for (int i = a; i <= b; ++i) r.insert(i);
    return r;
  };
  set_col(1, "節点番号で選択", "1", "10", "1", "全体");
  byouga_setten(s, 1);
  EXPECT_EQ(flagged_nodes(), range(1, 10));
  set_col(1, "節点番号で選択", "20", "30", "1", "追加");
  byouga_setten(s, 1);
  want = range(1, 10);
  want.merge(range(20, 30));
  EXPECT_EQ(flagged_nodes(), want);
  set_col(1, "節点番号で選択", "5", "25", "1", "除外");
  byouga_setten(s, 1);
  want = range(1, 4);
  want.merge(range(26, 30));
  EXPECT_EQ(flagged_nodes(), want);
  // The set is cut to nodes 1 and 2 first. The last mode starts from all nodes and not from the
  // present set, so it must still give 1..4 and 26..30; taking 5..25 from the present set would
  // leave only 1 and 2.
  set_col(1, "節点番号で選択", "1", "2", "1", "全体");
  byouga_setten(s, 1);
  set_col(1, "節点番号で選択", "5", "25", "1", "全体除外");
  byouga_setten(s, 1);
  EXPECT_EQ(flagged_nodes(), want);
  // A separator kind changes nothing.
  set_col(1, " *", "1", "30", "1", "全体");
  byouga_setten(s, 1);
  EXPECT_EQ(flagged_nodes(), want);
}

// Slot 0 of junbanx counts filter steps. It goes up when the column's texts differ from the step
// before and stays when the same step is run again, so repainting does not renumber.
TEST_F(FilterBarTest, OrderNumberFollowsChangedSteps) {
  for (int n = 1; n <= 30; ++n) node(n, n);
  s.view_panel.draw_mode = 1;
  auto& j = s.sel.filter_rows.junbanx;
  set_col(2, "節点番号で選択", "1", "10", "1", "全体");
  byouga_setten(s, 2);
  EXPECT_EQ(j[0], 1);
  set_col(2, "節点番号で選択", "1", "20", "1", "追加");
  byouga_setten(s, 2);
  EXPECT_EQ(j[0], 2);
  byouga_setten(s, 2);
  EXPECT_EQ(j[0], 2);  // the same step again
  // Changing nothing but the step text is enough to count as a new step, and the new number also
  // reaches the column's caption.
  col(2).mid_text = "2";
  byouga_setten(s, 2);
  EXPECT_EQ(j[0], 3);
  EXPECT_EQ(col(2).order_caption, "3");
  EXPECT_TRUE(col(2).order_shown);
}

TEST_F(FilterBarTest, NodeFilterKindCodes) {
  // Node n lies at (n, n, n), so the window 2 to 3 picks nodes 2 and 3 on whichever axis the
  // caption names, and one pair of limits serves the whole table.
  for (int n = 1; n <= 5; ++n) node(n, n, n, n);
  s.view_panel.draw_mode = 1;
  struct Case {
    const char* kind;
    bool eng;
    int code;
    std::set<int> nodes;
  } cases[] = {
      {"座標で選択　X", false, 7, {2, 3}},         {"座標で選択　Y-2", false, 11, {2, 3}},
      {"座標で表面選択　Z", false, 19, {2, 3}},    {"X Surface", true, 17, {2, 3}},
      {"Z coordinate-2", true, 12, {2, 3}},         {"節点番号で選択", false, 1, {2, 3}},
      {"スクリプト実行後", false, 16, {}},          {"全ての節点要素を選択", false, 0, {1, 2, 3, 4, 5}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    s.app.eng_mode = c.eng;
    set_col(4, c.kind, "2", "3", "1", c.eng ? "Whole" : "全体");
    byouga_setten(s, 4);
    // Slot 6 holds the code of the recognised kind. Within one form the codes follow the axis: the
    // "-2" captions give 11 for Y and 12 for Z here, and 10 for X in a later test.
    EXPECT_EQ(s.sel.filter_rows.junbanx[6], c.code);
    EXPECT_EQ(flagged_nodes(), c.nodes);
  }
}

TEST_F(FilterBarTest, CylindricalAngleWindowWrapsAround) {
  const double pi = 3.14159265358979323846;
  // Node 1 stands at 355 degrees, which is the same direction as -5 and so inside the window -10
  // to 10; comparing 355 itself would miss it. Node 2 at 40 degrees is outside either way.
  node(1, std::cos(355 * pi / 180), std::sin(355 * pi / 180));
  node(2, std::cos(40 * pi / 180), std::sin(40 * pi / 180));
  // With this switch on, the Y kind reads its limits as an angle in degrees instead of a length.
  s.sel.filter_rows.cylindrical_display = true;
  s.view_panel.draw_mode = 1;
  set_col(1, "座標で選択　Y", "-10", "10", "1", "全体");
  byouga_setten(s, 1);
  EXPECT_EQ(flagged_nodes(), (std::set<int>{1}));
}

TEST_F(FilterBarTest, ElementFilterKinds) {
  // Nodes 1..30 on a line; bars, triangles and quadrilaterals.
  for (int n = 1; n <= 30; ++n) node(n, n);
  for (int p = 1; p <= 12; ++p) elem(2, {p, p + 1}, p);  // bars 1..12, properties 1..12
  // A triangle is stored as a four-slot element whose last two slots repeat a node. The "Quad"
  // case relies on this: it must leave the triangle out, while the shell kinds take it.
  const int tri = elem(4, {10, 11, 12, 12}, 20);
  const int quad = elem(4, {15, 16, 17, 18}, 20);
  const int quad_out = elem(4, {19, 20, 21, 22}, 20);
  model::Define_EPmax(s.model, s.status.status_bar1_panel0);
  s.view_panel.draw_mode = 11;
  // In the plain node kind all nodes of an element must lie in the range; in the "-2" form one is
  // enough. For 10 to 20 this adds bar 9 (nodes 9 and 10) and the quadrilateral 19..22. The
  // property case steps 1, 5, 9, so the shells with property 20 stay out.
  struct Case {
    const char* kind;
    const char *lo, *hi, *mid;
    bool eng;
    std::set<int> want;
  } cases[] = {
      {"要素属性番号で選択", "1", "9", "4", false, {1, 5, 9}},
      {"節点番号で選択", "10", "20", "1", false, {10, 11, 12, tri, quad}},
      {"節点番号で選択-2", "10", "20", "1", false, {9, 10, 11, 12, tri, quad, quad_out}},
      {"シェルを選択", "0", "0", "1", false, {tri, quad, quad_out}},
      {"Shell", "0", "0", "1", true, {tri, quad, quad_out}},
      {"Quad", "0", "0", "1", true, {quad, quad_out}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    s.app.eng_mode = c.eng;
    set_col(3, c.kind, c.lo, c.hi, c.mid, c.eng ? "Whole" : "全体");
    byouga_elem(s, 3);
    EXPECT_EQ(flagged_elems(), c.want);
  }
}

TEST_F(FilterBarTest, EightNodeShellKeepsTheStoredConnectivity) {
  for (int n = 1; n <= 8; ++n) node(n, n);
  // Has the same kind and slot count as the hexahedra of hex_block; the type -1 instead of 1 is
  // what makes it a shell.
  const int e = elem(8, {1, 2, 3, 4, 5, 6, 7, 8}, 1, -1);
  // Taken by value, so the later comparison is against the row as it stood before the filter ran.
  const auto before = s.model.elem_node[e];
  s.view_panel.draw_mode = 11;
  set_col(1, "シェルを選択_四辺形２次要素", "0", "0", "1", "全体");
  byouga_elem(s, 1);
  EXPECT_TRUE(s.sel.filter_rows.check_2);
  EXPECT_EQ(flagged_elems(), (std::set<int>{e}));
  // Slot 0 is the kind code the face rebuild sets before drawing; the
  // connectivity is what the filter must leave alone.
  for (int k = 1; k <= 10; ++k) EXPECT_EQ(s.model.elem_node[e][k], before[k]) << k;
  EXPECT_EQ(s.model.elem_node[e + 1], model::TElemNodeRow{});  // nothing past the element count
  // The faces swapped for drawing are kept in a map beside the model, keyed by element row, and
  // here start at node 5. The count is asserted first because at() throws for a missing key.
  ASSERT_EQ(s.model.double_shell_faces.count(e), 1u);
  EXPECT_EQ(s.model.double_shell_faces.at(e)[1], 5);
  E_Check(s, 0);  // the run reset ends the swapped drawing
  EXPECT_TRUE(s.model.double_shell_faces.empty());
}

TEST_F(FilterBarTest, CoordinateSecondFormStepThatIsNoWholeNumberCountsOne) {
  node(1, 0);
  node(2, 1);
  node(3, 5);
  elem(2, {1, 2});
  elem(2, {2, 3});
  s.view_panel.draw_mode = 11;
  // Only node 1 at x = 0 lies in the window. Element 1 has that single node inside and is taken;
  // element 2 spans 1 to 5 and is not. The step text 1.5 must not keep element 1 from matching.
  set_col(1, "座標で選択　X-2", "-0.5", "0.5", "1.5", "全体");
  byouga_elem(s, 1);
  EXPECT_EQ(flagged_elems(), (std::set<int>{1}));
  EXPECT_EQ(s.sel.filter_rows.junbanx[6], 10);
}

// The combustion zone: elements all of whose nodes lie in the z window
// between the burner heights, or, after the values were applied, their
// start values.
TEST_F(FilterBarTest, CombustionZoneIsTheBurnerWindowInZ) {
  hex_block(1, 1, 4);  // elements 1..4 stacked from z = 0 to 4
  // The window runs from 1 to 4 - 1 = 3, which holds elements 2 and 3 whole. With the start values
  // it becomes 0 to 4 - 2 = 2, so elements 1 and 2. Only the first entry spells out std::pair; the
  // loop takes the list's type from it.
  for (const auto& [name, v] : {std::pair{"dd_z1", 1.0}, {"dnaga1", 4.0}, {"dd_z2", 1.0}, {"dd_z1_shoki", 0.0}, {"dd_z2_shoki", 2.0}})
    ASSERT_TRUE(script::add_variable(s, 0, name, v));
  s.view_panel.draw_mode = 11;
  set_col(2, "燃焼領域", "0", "0", "1", "全体");
  byouga_elem(s, 2);
  EXPECT_EQ(flagged_elems(), (std::set<int>{2, 3}));
  EXPECT_EQ(s.sel.coord_range, (std::array<double, 2>{1, 3}));
  EXPECT_EQ(s.sel.filter_rows.junbanx[6], 8);
  s.params.para_preview = true;
  byouga_elem(s, 2);
  EXPECT_EQ(flagged_elems(), (std::set<int>{1, 2}));
}

// After a Fluent read the faces have no element numbers of their own: the
// number kinds number them by row, by owner cell or by neighbour cell.
TEST_F(FilterBarTest, FluentFacesAreNumberedByRowOwnerOrNeighbour) {
  ASSERT_TRUE(kv::test::small_store(s, 40, 100, 6));  // two sets for each face zone
  test::TempDir dir;
  // The three low bits of j give x, y and z, so the eight nodes are the corners of a unit cube.
  std::string t = "(2 3)\n(10 (0 1 8 0 3))\n(10 (1 1 8 1 3)(\n";
  for (int j = 0; j < 8; ++j)
    t += std::to_string(j & 1) + " " + std::to_string((j >> 1) & 1) + " " + std::to_string(j >> 2) + "\n";
  // One interior face between cells 1 and 2, and two wall faces.
  t += "))\n(13 (0 1 3 0))\n(13 (2 1 1 2 4)(\n1 2 4 3 1 2\n))\n(13 (3 2 3 3 4)(\n5 6 8 7 2 0\n1 3 7 5 1 0\n))\n";
  test::write_all(dir / "m.msh", t);
  import::Read_Fluent_msh(s, (dir / "m.msh").string());
  ASSERT_EQ(s.model.elem_count, 3);
  EXPECT_EQ(s.solver_pick.mesh_source_font, model::kFluentBlue);
  s.view_panel.draw_mode = 11;
  // Each face line ends with its owner and neighbour cell. Faces 1 to 3 have owners 1, 2, 1 and
  // neighbours 2, 0, 0, so owner 2 is face 2 and neighbour 2 is face 1. A wall has neighbour 0,
  // which is why the last range starts at 0.
  struct Case {
    const char* kind;
    const char *lo, *hi;
    std::set<int> want;
    std::array<int, 2> numbers;  // smallest and largest element number afterwards
  } cases[] = {
      {"要素番号で選択", "2", "3", {2, 3}, {1, 3}},
      {"Owner cell", "2", "2", {2}, {1, 2}},
      {"Neighbour cell", "2", "2", {1}, {0, 2}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    set_col(1, c.kind, c.lo, c.hi, "1", "全体");
    byouga_elem(s, 1);
    EXPECT_EQ(flagged_elems(), c.want);
    EXPECT_EQ(s.model.prop_range, c.numbers);
    EXPECT_EQ(s.sel.filter_rows.junbanx[6], 6);
  }
  // Without a Fluent read "Owner" is no kind and the numbers stay.
  s.solver_pick.mesh_source_font = model::kFluentGreen;
  set_col(1, "Owner cell", "1", "1", "1", "全体");
  byouga_elem(s, 1);
  EXPECT_EQ(s.sel.filter_rows.junbanx[6], 0);
  // Numbering by owner would have put 1 here, since face 3 belongs to cell 1.
  EXPECT_EQ(s.model.elem_attr[3][4], 0);  // the neighbour numbering above
  // A run reset turns the box black again.
  script::Trace_Shokica(s, true);
  EXPECT_EQ(s.solver_pick.mesh_source_font, model::kFluentBlack);
}

TEST_F(FilterBarTest, SharingCounts) {
  // Eight cubes have 27 nodes: a corner of the block belongs to 1 element, the middle of an edge
  // to 2, of a face to 4, and the centre to 8. Slots 1 and 2 of elem_color then hold the ends of
  // that list.
  hex_block(2, 2, 2);
  check_mesh_1(s);
  EXPECT_EQ(s.sel.filter_rows.elf_real_4, (std::vector<std::string>{"1", "2", "4", "8"}));
  EXPECT_EQ(s.model.elem_color[1], 1);
  EXPECT_EQ(s.model.elem_color[2], 8);
}

TEST_F(FilterBarTest, ConnectivityKindChoosesTheEndsOfARow) {
  // Three cubes in a row: the nodes on the two end planes belong to one element, the others to
  // two. An end cube has both sorts and is still taken, so one node inside the window is enough.
  // The filter needs no check_mesh_1 call before it and flags the matching nodes too.
  hex_block(3, 1, 1);
  s.view_panel.draw_mode = 11;
  set_col(1, "要素節点　共有", "1", "1", "1", "全体");
  byouga_elem(s, 1);
  EXPECT_EQ(flagged_elems(), (std::set<int>{1, 3}));
  EXPECT_EQ(flagged_nodes(), (std::set<int>{1, 4, 5, 8, 9, 12, 13, 16}));
}

TEST_F(FilterBarTest, BarsAndTrianglesListNoCounts) {
  for (int n = 1; n <= 4; ++n) node(n, n);
  elem(2, {1, 2});
  elem(4, {2, 3, 4, 4});
  // The old entry shows that the list is emptied even when the model has nothing to count.
  s.sel.filter_rows.elf_real_4 = {"stale"};
  check_mesh_1(s);
  EXPECT_TRUE(s.sel.filter_rows.elf_real_4.empty());
}

TEST_F(FilterBarTest, ValueListerLeavesOutValuesAboveItsTable) {
  for (int n = 1; n <= 4; ++n) node(n, n);
  const int v[] = {1, 2, 5, 3, 7, 95000};
  for (int k = 0; k < 6; ++k) s.model.elem_attr[elem(2, {1, 2})][2] = v[k];
  // Hides elements 4 and 5, whose values are 3 and 7. Value 3 is listed in both runs; 7, above the
  // largest other shown value 5, is listed only while the element with 95000 is shown. The 95000
  // itself never enters the list.
  for (int e = 1; e <= s.model.elem_count; ++e) s.model.shown_flag[e][2] = v[e - 1] != 3 && v[e - 1] != 7;
  s.model.shown_flag[6][2] = true;
  define_elf_Panel(s, 2);
  EXPECT_EQ(s.sel.filter_rows.elf_real_4, (std::vector<std::string>{"1", "2", "3", "5", "7"}));
  s.model.shown_flag[6][2] = false;
  define_elf_Panel(s, 2);
  EXPECT_EQ(s.sel.filter_rows.elf_real_4, (std::vector<std::string>{"1", "2", "3", "5"}));
}

TEST_F(FilterBarTest, KindTextFixUps) {
  // At read count 1 the "-2" ending of the script kind is dropped; at 2 the same caption stays.
  // The two calls together also cut stray letters after a known kind and turn a surface kind into
  // the plain coordinate kind.
  s.script.read_count = 1;
  col(1).kind_caption = "スクリプト実行後-2";
  col(2).kind_caption = "要素番号で選択xyz";
  col(3).kind_caption = "節点番号で選択";
  col(4).kind_caption = "座標で表面選択　X";
  combo_set_mac(s);
  form4_cut_elem(s);
  EXPECT_EQ(col(1).kind_caption, "スクリプト実行後");
  EXPECT_EQ(col(2).kind_caption, "要素番号で選択");
  EXPECT_EQ(col(3).kind_caption, "節点番号で選択");
  EXPECT_EQ(col(4).kind_caption, "座標で選択　X");
  s.script.read_count = 2;
  col(1).kind_caption = "スクリプト実行後-2";
  combo_set_mac(s);
  EXPECT_EQ(col(1).kind_caption, "スクリプト実行後-2");
}

TEST_F(FilterBarTest, OutputElementMarksCoverTheElementRows) {
  for (int n = 1; n <= 3; ++n) node(n, n);
  for (int e = 1; e <= 5; ++e) elem(2, {1, 2});
  // Has many more rows than the five elements, so the check on row 6 can show that marking stops
  // at the element count.
  ASSERT_TRUE(s.model.out_elem_sel.assign(41, 3));
  s.view_panel.draw_mode = 11;
  set_col(1, "全ての節点要素を選択", "0", "0", "1", "全体");
  byouga_elem(s, 1);
  for (int e = 1; e <= 5; ++e) EXPECT_TRUE(s.model.out_elem_sel.get(e, 1));
  EXPECT_FALSE(s.model.out_elem_sel.get(6, 1));
}

// The element check's limits go into the last column in use, or the column
// that already holds the angle and length kind; column 1 is never written.
TEST_F(FilterBarTest, ElementCheckWritesItsColumn) {
  s.app.eng_mode = false;
  // Tokens 1 and 2 are the two limits and end up as the minimum and maximum text of the chosen
  // column.
  s.script.line_tok[1] = "30";
  s.script.line_tok[2] = "5.5";
  set_col(2, "要素属性", "1", "1", "1", "全体");
  set_col(3, "要素属性", "1", "1", "1", "全体");
  set_kcheck_combo(s, 3);
  EXPECT_EQ(col(3).kind_caption, "要素角度-長さ");
  EXPECT_EQ(col(3).min_text, "30");
  EXPECT_EQ(col(3).max_text, "5.5");
  EXPECT_EQ(col(2).kind_caption, "要素属性");
  // An angle and length column further left is used again.
  set_col(2, "Elem. Length", "1", "1", "1", "全体");
  s.script.line_tok[1] = "45";
  // Column 3 holds the same kind from the first call, yet column 2 is the one reused. Its English
  // caption is recognised with English mode off and is then rewritten in Japanese.
  set_kcheck_combo(s, 4);
  EXPECT_EQ(col(2).kind_caption, "要素角度-長さ");
  EXPECT_EQ(col(2).min_text, "45");
  // One column in use: nothing is written.
  set_col(1, "要素属性", "1", "1", "1", "全体");
  set_kcheck_combo(s, 1);
  EXPECT_EQ(col(1).kind_caption, "要素属性");
}

// A painted column keeps the filter in draw modes whose remainder by 10 is 1;
// no column (0, the run reset) shows everything whatever the mode.
TEST_F(FilterBarTest, ECheckShowsTheFilterOnlyForAPaintedColumnInModesEndingInOne) {
  node(1, 0);
  node(2, 1);
  node(3, 2);
  elem(2, {1, 2});
  elem(2, {2, 3});
  const struct {
    int k, mode;
    bool filtered;
  } cases[] = {{0, 1, false}, {0, 11, false}, {0, 2, false}, {3, 1, true}, {3, 11, true}, {3, 21, true},
               {3, -1, false}, {3, 2, false}, {10, 11, true}, {7, 1, false}};
  for (const auto& c : cases) {
    // Flags node 2 and element 1 afresh for each case, so a filtered view counts 1 and 1 and a
    // full one 3 and 2. Mode -1 is full because -1 % 10 is -1 in C++, and column 7 is full even in
    // mode 1.
    for (int r = 1; r <= 3; ++r) s.model.node_flag[r][1] = r == 2;
    for (int e = 1; e <= 2; ++e) s.model.elem_flag[e][1] = e == 1;
    s.view_panel.draw_mode = c.mode;
    E_Check(s, c.k);
    EXPECT_EQ(s.sel.sel_rec.shown_nodes, c.filtered ? 1 : 3) << c.k << " " << c.mode;
    EXPECT_EQ(s.sel.sel_rec.shown_elems, c.filtered ? 1 : 2) << c.k << " " << c.mode;
    // Element 2 is the unflagged one, so it is shown exactly when the filter is not applied.
    EXPECT_EQ(s.model.shown_flag[2][2], !c.filtered) << c.k << " " << c.mode;
    EXPECT_EQ(col(3).order_red, c.k == 3);
  }
}

}  // namespace
}  // namespace kv::selection
