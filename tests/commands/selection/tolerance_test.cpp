// The selection tolerance command: once per run unless item 2 allows more.
#include <gtest/gtest.h>

#include "commands/node/node_fixture.h"
#include "commands/selection/selection_state.h"
#include "commands/selection/tolerance.h"
#include "main_window/main_window_state.h"
#include "run/run_start.h"

namespace kv::commands {
namespace {

// Feeds tolerance lines straight to Set_kyoyou; with eng_mode off the messages are Japanese.
struct Tolerance : test::NodeFixture {
  Tolerance() { s.app.eng_mode = false; }
  void tol(const std::string& items) { line("許容値," + items, Set_kyoyou); }
};

TEST_F(Tolerance, OncePerRunUnlessAllowed) {
  tol("0.005");
  EXPECT_DOUBLE_EQ(s.sel.sel_tol, 0.005);
  // The refused line raises the error flag and leaves the first value in force.
  tol("0.007");
  EXPECT_TRUE(s.script.err_flag);
  EXPECT_EQ(last(), "エラー　　選択許容値は、一度しか設定できません。　　（二度設定を行う場合、許容値の次に、2を入力願います）");
  EXPECT_DOUBLE_EQ(s.sel.sel_tol, 0.005);
  // Item 2 is evaluated as an expression, so 1+1 counts as 2. The flag is cleared each time
  // because the refusal above left it raised.
  for (const char* allowed : {"0.005,2", "0.005,3", "0.005,1+1"}) {
    s.script.err_flag = false;
    tol(allowed);
    EXPECT_FALSE(s.script.err_flag) << allowed;
    EXPECT_EQ(last(), "座標による選択時の許容値(トレランス)設定を、0.005　としました。　寸法倍率を1　と設定しました") << allowed;
  }
  // The run reset clears the mark and restores 0.01, so the next line is a first one again.
  script::Trace_Shokica(s, true);
  EXPECT_EQ(s.sel.tol_set_mark, 0);
  EXPECT_DOUBLE_EQ(s.sel.sel_tol, 0.01);
  tol("0.02");
  EXPECT_FALSE(s.script.err_flag);
}

TEST_F(Tolerance, ScaleAloneCountsAsTheSetting) {
  // The tolerance keeps its 0.01, but a scale in item 3 uses up the single setting.
  tol(",,1000");
  EXPECT_DOUBLE_EQ(s.sel.dim_scale, 1000);
  EXPECT_DOUBLE_EQ(s.sel.sel_tol, 0.01);
  tol("0.1");
  EXPECT_TRUE(s.script.err_flag);
}

TEST_F(Tolerance, TempCarriesResultsAndLevelSetsCompatibility) {
  s.app.eng_mode = true;
  tol(",,Temp");
  EXPECT_TRUE(s.sel.result_carry);
  EXPECT_EQ(s.sel.tol_set_mark, 0);  // not a setting: a later line is still the first
  // Item 2 may stay empty because the Temp line left the mark at 0.
  tol("0.5,,2,0");
  EXPECT_FALSE(s.script.err_flag);
  EXPECT_EQ(s.win.gokan_c, 0);
  EXPECT_EQ(last(), "Tolerance has set to 0.5 .   Scale has set to 2 .    Compatibility set to 0");
  script::Trace_Shokica(s, true);
  EXPECT_FALSE(s.sel.result_carry);
  EXPECT_DOUBLE_EQ(s.sel.dim_scale, 1);
  EXPECT_EQ(s.win.gokan_c, 0);  // the level outlives the run
}

}  // namespace
}  // namespace kv::commands
