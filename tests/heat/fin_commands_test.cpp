// The fin model commands run in scripts over a small design: fins, rings,
// pipe walls and connectors with their numbers, the refusals, and the wall
// lines handed to the script's arrays.
#include "heat/fin_commands.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>

#include "commands/selection/selection_state.h"
#include "common/heat_state.h"
#include "heat/fin_design.h"
#include "support/script_run.h"

namespace kv::heat {
namespace {

// Two pipes, one per water path (circles of 16 nodes about x = 0 and x = 20),
// eight further section nodes and five quads.
struct FinRun : test::ScriptRun {
  BoilerData& b = s.heat.boiler;
  static constexpr int N = 40, E = 5;

  FinRun() : ScriptRun(false) {
    s.heat.boiler_loaded = true;
    test::two_pipe_design(b, N, E);
  }
  // One connector pair from circle 1 to circle 2.
  void one_pair() {
    b.fin_count[9] = 1;
    b.zone[3].list = 1;
    b.para_at(2, 1) = 1;
  }
  int make(const std::string& vars, const std::string& items) { return run_window(vars + "\nフィン作成," + items + "\nend\n"); }
  std::array<int, 9> slots(int e) {
    std::array<int, 9> r{};
    for (std::size_t k = 1; k <= 8; ++k) r[k] = s.model.elem_node[static_cast<std::size_t>(e)][k];
    return r;
  }
  // Property, material and type.
  std::array<int, 3> attr(int e) {
    const auto& a = s.model.elem_attr[static_cast<std::size_t>(e)];
    return {a[1], a[2], a[3]};
  }
};

TEST_F(FinRun, FinsRingsAndWalls) {
  ASSERT_EQ(make("ifmai=10", ",1001,,100,5,10,5,3"), 0) << out.str();
  EXPECT_EQ(s.model.node_count, 10 * N);
  EXPECT_EQ(s.model.elem_count, 10 * E + 2 * 144);
  EXPECT_EQ(s.sel.sel_rec.fin_node_step, 100);
  EXPECT_EQ(s.sel.sel_rec.fin_node_start, 1001);
  EXPECT_EQ(s.sel.sel_rec.pipe_rings, 1);
  // Fin i starts at node 1001 + 100 (i - 1); section z offsets are added.
  EXPECT_DOUBLE_EQ(at(1001)[2], 5);
  EXPECT_DOUBLE_EQ(at(1101)[2], 10);
  EXPECT_NEAR(at(1201)[2], 10 + 85.0 / 7, 1e-9);
  EXPECT_DOUBLE_EQ(at(1801)[2], 95);
  EXPECT_DOUBLE_EQ(at(1901)[2], 97);
  EXPECT_DOUBLE_EQ(at(1933)[2], 97.5);
  // Fin elements fin by fin, then the walls of circle 1 (path place 1 of
  // group 3: 11) and circle 2 (41).
  EXPECT_EQ(b.fin_int[3000][2], 1);
  EXPECT_EQ(b.fin_int[2999][1], 10 * E + 1);
  EXPECT_EQ(slots(E + 1), (std::array<int, 9>{0, 1133, 1134, 1135, 1101, 0, 0, 0, 0}));
  EXPECT_EQ(slots(10 * E + 1), (std::array<int, 9>{0, 1002, 1102, 1101, 1001, 0, 0, 0, 0}));
  EXPECT_EQ(slots(10 * E + 136), (std::array<int, 9>{0, 1001, 1101, 1116, 1016, 0, 0, 0, 0}));
  EXPECT_EQ(attr(10 * E + 1), (std::array<int, 3>{11, 11, 1}));
  EXPECT_EQ(attr(10 * E + 145), (std::array<int, 3>{41, 41, 1}));
  EXPECT_EQ(attr(1), (std::array<int, 3>{1, 1, 1}));
  const std::string head = "１　フィン開始要素=1  パイプ開始要素=" + std::to_string(10 * E + 1) + "  フィンメッシュ数＝5";
  bool said_it = false;
  for (const auto& m : messages()) said_it |= m.starts_with(head);
  EXPECT_TRUE(said_it);
}

TEST_F(FinRun, NodeStepIsTheNextHundredAbove) {
  const struct {
    int n, rings;
    int step;
  } cases[] = {{40, 1, 100}, {300, 1, 400}, {68, 2, 200}, {40, 3, 200}, {40, 0, 100}};
  for (const auto& c : cases) {
    b.fin_tab[3000][1] = static_cast<float>(c.n);
    ASSERT_EQ(make("ifmai=1", ",1,,10,1,2,3,4," + std::to_string(c.rings)), 0) << out.str();
    EXPECT_EQ(s.sel.sel_rec.fin_node_step, c.step) << c.n << " " << c.rings;
  }
}

TEST_F(FinRun, FewFinsFollowTheEndRules) {
  const struct {
    int n;
    std::array<double, 4> z;
  } cases[] = {{1, {97}}, {2, {95, 97}}, {3, {5, 10, 97}}, {4, {5, 10, 95, 97}}};
  for (const auto& c : cases) {
    ASSERT_EQ(make("ifmai=" + std::to_string(c.n), ",1001,,100,5,10,5,3"), 0) << out.str();
    for (int i = 0; i < c.n; ++i) EXPECT_DOUBLE_EQ(at(1001 + 100 * i)[2], c.z[static_cast<std::size_t>(i)]) << c.n;
    EXPECT_EQ(s.model.elem_count, c.n * E + 32 * (c.n - 1)) << c.n;
  }
}

TEST_F(FinRun, RingsSplitTheGapToTheNextFin) {
  // Three fins at 5, 10, 97: the rings of the second gap divide 10..97.
  ASSERT_EQ(make("ifmai=3", ",1001,,100,5,10,5,3,3"), 0) << out.str();
  EXPECT_EQ(s.model.node_count, 3 * N + 2 * 2 * 32);
  EXPECT_EQ(s.sel.sel_rec.fin_node_step, 200);
  EXPECT_DOUBLE_EQ(at(1201 + N)[2], 10 + 87.0 / 3);
  EXPECT_DOUBLE_EQ(at(1201 + N + 32)[2], 10 + 2 * 87.0 / 3);
  EXPECT_DOUBLE_EQ(at(1001 + N + 32)[0], at(1001)[0]);
  EXPECT_EQ(at(1401 + N)[0], -1e300);  // none after the last fin
}

TEST_F(FinRun, NegativeRingsGiveWholeGapConnectors) {
  one_pair();
  ASSERT_EQ(make("ifmai=3\ntemae=9", ",1001,,100,5,10,5,3,-2"), 0) << out.str();
  EXPECT_EQ(s.sel.sel_rec.pipe_rings, -2);
  const int walls = 2 * 16 * 2 * 2, first = 3 * E + 1;
  EXPECT_EQ(s.model.elem_count, 3 * E + walls + 2);
  EXPECT_EQ(slots(first), (std::array<int, 9>{0, 1002, 1042, 1041, 1001, 0, 0, 0, 0}));
  EXPECT_EQ(slots(first + 1), (std::array<int, 9>{0, 1042, 1102, 1101, 1041, 0, 0, 0, 0}));
  EXPECT_EQ(slots(first + walls), (std::array<int, 9>{0, 1009, 1109, 1108, 1008, 1032, 1132, 1117, 1017}));
  EXPECT_EQ(attr(first + walls), (std::array<int, 3>{1005, 41, 2}));
}

TEST_F(FinRun, FrontAndBackTrimConnectorRows) {
  one_pair();
  const struct {
    int temae;
    int connectors;
    int first_slot1;
  } cases[] = {{0, 5, 1081}, {1, 7, 1009}, {2, 7, 1081}, {3, 9, 1009}};
  for (const auto& c : cases) {
    ASSERT_EQ(make("ifmai=4\ntemae=" + std::to_string(c.temae), ",1001,,100,5,10,5,3,3"), 0) << out.str();
    const int first = 4 * E + 2 * 16 * 3 * 3 + 1;
    EXPECT_EQ(s.model.elem_count, first - 1 + c.connectors) << c.temae;
    EXPECT_EQ(slots(first)[1], c.first_slot1) << c.temae;
  }
  // temae 0: the last gap has only row 1, from fin 3 (node 1401) to its ring 1.
  ASSERT_EQ(make("ifmai=4\ntemae=0", ",1001,,100,5,10,5,3,3"), 0);
  EXPECT_EQ(slots(s.model.elem_count), (std::array<int, 9>{0, 1409, 1449, 1448, 1408, 1432, 1472, 1457, 1417}));
  // Two fins: the one gap is first and last, so no row is left.
  ASSERT_EQ(make("ifmai=2\ntemae=0", ",1001,,100,5,10,5,3,3"), 0);
  EXPECT_EQ(s.model.elem_count, 2 * E + 2 * 16 * 3);
}

TEST_F(FinRun, RefusalsMakeNothing) {
  const struct {
    const char* vars;
    const char* items;
    const char* message;
  } cases[] = {
      {"ifmai=201", ",1001,,100,5,10,5,3", "エラー　フィン枚数が多過ぎます。２００枚以下設定して下さい。"},
      {"ifmai=70", ",1001,,100,5,10,5,3", "エラー　フィン作成の節点数又は要素数が上限を超えます"},
      {"ifmai=10", ",7000,,100,5,10,5,3", "エラー　フィン作成の節点数又は要素数が上限を超えます"},
      {"ifmai=10", ",0,,100,5,10,5,3", "エラー　フィン作成の節点数又は要素数が上限を超えます"},
  };
  for (const auto& c : cases) {
    EXPECT_NE(make(c.vars, c.items), 0) << c.vars;
    EXPECT_TRUE(said(c.message)) << c.vars;
    EXPECT_EQ(s.model.node_count, 0) << c.vars;
    EXPECT_EQ(s.model.elem_count, 0) << c.vars;
  }
  // 200 fins are made where they fit.
  s.app.stop_flag = false;
  ASSERT_TRUE(test::small_store(s, 2500, 25000));
  b.count_a() = b.count_b() = 0;
  b.fin_tab[3000][1] = 10;
  for (int q = 1; q <= E; ++q) b.fin_int[static_cast<std::size_t>(q)] = {0, 1, 2, 3, 4};
  ASSERT_EQ(make("ifmai=200", ",1,,10,1,2,3,4"), 0) << out.str();
  EXPECT_EQ(s.model.node_count, 200 * 10);
  EXPECT_EQ(s.model.elem_count, 200 * E);
}

TEST_F(FinRun, NothingWithoutADesign) {
  s.heat.boiler_loaded = false;
  // Not even the items are evaluated: an undefined name says nothing.
  ASSERT_EQ(run_window("フィン作成,,nosuch,,100,5,10,5,3\nフィン壁設定\nend\n"), 0) << out.str();
  EXPECT_EQ(s.model.node_count, 0);
  for (const auto& m : messages()) EXPECT_EQ(m.find("nosuch"), std::string::npos) << m;
}

// Wall lines: the section nodes at the least and greatest x between the
// limits, ordered by height.
struct WallRun : FinRun {
  WallRun() {
    b.para_at(4, 1) = 0, b.para_at(4, 2) = 10, b.para_at(5, 2) = 1;
    const std::array<std::array<float, 2>, 7> nodes{{{-5, 5}, {-5, 1}, {7, 2}, {-4.95f, 3}, {7, 10.005f}, {0, 4}, {-9, 20}}};
    for (std::size_t k = 0; k < nodes.size(); ++k) b.fin_tab[k + 1] = {0, nodes[k][0], nodes[k][1], 0};
    b.fin_tab[3000][1] = static_cast<float>(nodes.size());
    b.fin_skip[6][3] = true;
  }
};

TEST_F(WallRun, LeftAndRightWallsInHeightOrder) {
  ASSERT_EQ(run_window("配列定義,KABE_Y1,50\n配列定義,kabe_x1,50\n配列定義,other,50\nフィン壁設定\nend\n"), 0) << out.str();
  EXPECT_EQ((std::array<double, 4>{b.wall_left_y[1], b.wall_left_y[2], b.wall_left_y[3], b.wall_left_y[50]}),
            (std::array<double, 4>{1, 3, 5, 3}));
  EXPECT_DOUBLE_EQ(b.wall_left_x[2], static_cast<float>(-4.95f));
  EXPECT_DOUBLE_EQ(b.wall_right_y[50], 2);
  EXPECT_NEAR(b.wall_right_y[2], 10.005, 1e-5);  // within the upper limit + 0.01
  EXPECT_EQ(b.fin_wall[49], (std::array<double, 6>{0, -5, 0, 7, 0, 0}));
  EXPECT_EQ(b.fin_wall[50], (std::array<double, 6>{0, -5, 10, 7, 10, 0}));
  const auto& st = s.script;
  const auto value = [&](const std::string& name, int p) {
    for (int k = 1; k <= st.arr_count; ++k)
      if (st.arr_name[static_cast<std::size_t>(k)] == name) return st.arr_value(k, p);
    return -1e300;
  };
  EXPECT_EQ(value("kabe_y1", 1), 1);
  EXPECT_EQ(value("kabe_y1", 3), 5);
  EXPECT_EQ(value("kabe_y1", 50), 3);
  EXPECT_EQ(value("kabe_x1", 3), -5);
  EXPECT_EQ(value("other", 1), 0);
  EXPECT_EQ(value("kabe_y2", 1), -1e300);  // not declared, not made
  EXPECT_EQ(st.arr_count, 3);
}

TEST_F(WallRun, MoreThanFortyEightNodesOnAWall) {
  b.fin_skip[6][3] = false;
  for (int k = 1; k <= 49; ++k) b.fin_tab[static_cast<std::size_t>(k)] = {0, -5, static_cast<float>(k) / 10, 0};
  b.fin_tab[3000][1] = 49;
  EXPECT_NE(run_window("フィン壁設定\nend\n"), 0);
  EXPECT_TRUE(said("エラー　フィン壁の節点数が48を超えます"));
  EXPECT_EQ(b.wall_left_y[50], 0);
}

}  // namespace
}  // namespace kv::heat
