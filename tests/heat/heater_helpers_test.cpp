// The heater helpers: the two combustion-region finders over the recorded
// selection, the upper-stage pipe positions behind "upipe_xy_rv" and the
// hottest water temperature.
#include "heat/heater_helpers.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <initializer_list>

#include "commands/node/node_rows.h"
#include "common/heat_state.h"
#include "script/output_plan.h"
#include "solver/heat_control.h"
#include "support/script_run.h"

namespace kv::heat {
namespace {

// Elements 1..count whose nodes 1 and 2 are both node e; the output
// statement 1 records the given nodes as selected.
struct Finders : test::ScriptRun {
  Finders() : ScriptRun(false) {}
  void model(int count, std::initializer_list<int> selected) {
    model::ModelStore& m = s.model;
    for (int e = 1; e <= count; ++e) {
      commands::append_node_row(m, e);
      m.elem_node[static_cast<std::size_t>(e)][1] = m.elem_node[static_cast<std::size_t>(e)][2] = e;
    }
    m.elem_count = count;
    s.output.out_count = 1;
    for (int n : selected) m.out_elem_sel.set(static_cast<std::size_t>(m.node_index[static_cast<std::size_t>(n)]), 1, true);
  }
  std::array<double, 8> work() const {
    std::array<double, 8> r{};
    for (std::size_t k = 0; k < 8; ++k) r[k] = s.model.xyz_work[k + 1];
    return r;
  }
};

TEST_F(Finders, FinFinderLooksAtEachFinsFirstElement) {
  s.heat.boiler.fin_int[3000][2] = 1;
  s.heat.boiler.fin_int[3000][4] = 5;
  model(50, {11, 12});  // fin 3's first element, and one that is not first
  EXPECT_TRUE(define_nenshou_ryouiki_12e(s, 10));
  EXPECT_EQ(work()[0], 11);
  EXPECT_EQ(work()[1], 11);
  EXPECT_EQ(work()[2], 3);
  EXPECT_EQ(work()[3], 3);
  s.model.out_elem_sel.set(static_cast<std::size_t>(s.model.node_index[41]), 1, true);
  EXPECT_TRUE(define_nenshou_ryouiki_12e(s, 10));
  EXPECT_EQ(work()[1], 41);
  EXPECT_EQ(work()[3], 9);
  // Nothing selected, and fins beyond the model's elements.
  s.output.out_count = 2;
  EXPECT_FALSE(define_nenshou_ryouiki_12e(s, 20));
  EXPECT_EQ((std::array<double, 4>{work()[0], work()[1], work()[2], work()[3]}), (std::array<double, 4>{1, 1, 1, 20}));
}

TEST_F(Finders, CasingFinderSideAndFrontRuns) {
  // Side runs of 3 (rows 1..3, 4..6) with nd4 2; front runs of 12 from row 6:
  // positions 2..12 look at row 8, positions 14..24 at row 20.
  const struct {
    std::initializer_list<int> selected;
    int nd4;
    std::array<double, 8> expect;
  } cases[] = {
      {{4, 5}, 2, {1, 1, 4, 5, 1, 1, 1, 1}},
      {{8, 20}, 2, {1, 1, 1, 1, 2, 12, 14, 24}},
      {{1}, 0, {1, 1, 1, 1, 1, 1, 1, 1}},  // front rows at or below 0 are not visited
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(test::small_store(s, 100, 100));
    model(30, c.selected);
    define_nenshou_ryouiki_18(s, 3, 12, c.nd4);
    EXPECT_EQ(work(), c.expect) << c.nd4;
  }
}

TEST_F(Finders, UpperStagePipesThroughTheBuiltInName) {
  BoilerData& b = s.heat.boiler;
  s.app.edition = Edition::RNVetch;
  s.heat.boiler_loaded = true;
  b.para_at(2, 1) = 3, b.para_at(2, 2) = 20;
  b.para_at(3, 1) = 2, b.para_at(3, 2) = 20, b.para_at(3, 5) = 15;
  ASSERT_EQ(run_window("節点,1,upipe_xy_rv[1][1],upipe_xy_rv[1][2],0\n節点,2,upipe_xy_rv[2][1],0,0\nend\n"), 0) << out.str();
  EXPECT_DOUBLE_EQ(at(1)[0], 10);
  EXPECT_DOUBLE_EQ(at(2)[0], 30);
  EXPECT_DOUBLE_EQ(at(1)[1], std::sqrt(125.0));
  // Row 82's own steps replace the pitch where set.
  b.flag_at(82) = 1;
  b.para_at(82, 1) = 30;
  EXPECT_DOUBLE_EQ(define_upipe_xy(s, 0, 2, 1), 5 + 30);
  b.flag_at(82) = 0;

  b.para_at(3, 5) = 5;
  EXPECT_NE(run_window("節点,1,upipe_xy_rv[1][1],0,0\n節点,2,0,0,0\nend\n"), 0);
  EXPECT_TRUE(said("エラー　ピッチが短いため、配置困難です"));
  EXPECT_EQ(at(2)[0], -1e300);
}

TEST_F(Finders, HottestWaterOfThePath) {
  BoilerData& b = s.heat.boiler;
  b.count_a() = 3;
  const double rows[] = {-5, 30, 20};
  for (int r = 1; r <= 3; ++r) b.heat_tab[static_cast<std::size_t>(r)][0] = rows[r - 1];
  b.heat_tab[4][0] = 99;  // beyond the path
  EXPECT_DOUBLE_EQ(solver::define_shuttou(s), 30);
  for (int r = 1; r <= 3; ++r) b.heat_tab[static_cast<std::size_t>(r)][0] = -1;
  EXPECT_DOUBLE_EQ(solver::define_shuttou(s), 0);
}

}  // namespace
}  // namespace kv::heat
