/*
 * Evaluates the special names that expressions can use to read boiler data: numbers from a
 * parameter table, flags that switch between entries, order tables and values fetched through
 * callbacks. A test sets table entries through short accessors, evaluates a name as an expression
 * and compares the number. Whether a name is known depends on the edition and, for many names, on
 * boiler data being loaded. An unknown name shows in the error flag, which stays set until the
 * next run reset.
 */
#include "script/parametric_names.h"

#include <gtest/gtest.h>

#include "support/test_support.h"

#include <string>
#include <vector>

#include "common/heat_state.h"
#include "main_window/main_window_state.h"
#include "model/model_store.h"
#include "script/evaluator.h"
#include "script/script_state.h"
#include "session/session.h"

namespace kv::script {
namespace {

class ParametricNamesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    reset_for_run(s);
    s.app.edition = Edition::RNVetch;
    // The tables must be long enough before any accessor is used, because the accessors hand out
    // references into them. The tests go up to entry 902.
    s.heat.boiler.para.assign(1000, 0.0);
    s.heat.boiler.flag.assign(100, 0);
    s.heat.boiler.heat_table.assign(30, 0.0);
  }
  double& p(int n) { return s.heat.boiler.para[static_cast<std::size_t>(n)]; }
  int& f(int n) { return s.heat.boiler.flag[static_cast<std::size_t>(n)]; }
  double eval(std::string_view e) { return Buf_To_Float(s, 0, e); }
  // The reset comes first so that the flag tells about this expression only. A failed name leaves
  // the flag set, so a later check for no error needs another reset.
  bool undefined(std::string_view e) {
    reset_for_run(s);
    eval(e);
    return s.script.err_flag;
  }

  platform::HeadlessUiHost ui;
  Session s{ui, "/tmp"};
};

TEST_F(ParametricNamesTest, OnlyInTheModelGeneratorEditionWithData) {
  s.app.edition = Edition::Main;
  s.heat.boiler_loaded = true;
  EXPECT_TRUE(undefined("qread"));
  EXPECT_TRUE(undefined("pitch_rh_vetch"));

  s.app.edition = Edition::RNVetch;
  s.heat.boiler_loaded = false;
  // These two names work without data: qread reads 0 then and 1 once data is loaded. The pitch
  // needs the data itself.
  EXPECT_EQ(eval("qread"), 0);
  EXPECT_EQ(eval("RN_V_E_T_C_H"), 1);
  EXPECT_TRUE(undefined("pitch_rh_vetch"));

  s.heat.boiler_loaded = true;
  p(13) = 32;
  reset_for_run(s);
  // qread gives 1 and p[13] gives 32, together 33.
  EXPECT_EQ(eval("qread+pitch_rh_vetch"), 33);
  EXPECT_FALSE(s.script.err_flag);
}

TEST_F(ParametricNamesTest, ThresholdsAndFallbacks) {
  s.heat.boiler_loaded = true;
  // At 0.0005 the entry counts as not set, giving 1 for the first name and 0 for the second. At 2
  // the second turns to 1.
  p(204) = 0.0005;
  EXPECT_EQ(eval("nyusui_rh_vetch"), 1);
  EXPECT_EQ(eval("hanten_d_rh_vetch"), 0);
  p(204) = 2;
  EXPECT_EQ(eval("q_newsui_rh_vetch"), 2);
  EXPECT_EQ(eval("hanten_d_rh_vetch"), 1);

  p(900) = 7;
  EXPECT_EQ(eval("rv_hi_3_rh_vetch"), 7);  // p[902] below 0.001 falls back to p[900]
  p(27) = 0.05;
  p(15) = 9;
  EXPECT_EQ(eval("pt_ue_rh_vetch"), 9);
  p(13) = 30;
  p(684) = 12;
  EXPECT_EQ(eval("pitch_2_rh_vetch"), 30);
  // The flag switches the second pitch from p[13] to p[684].
  f(57) = 1;
  EXPECT_EQ(eval("pitch_2_rh_vetch"), 12);

  p(12) = 3;
  p(24) = 4;
  p(228) = 10;
  p(230) = 10;
  EXPECT_EQ(eval("npipef_rh_vetch"), 3);  // p[230] exactly 10 gives p[12]
  // Above 10 both counts are added, 3 + 4 = 7. The flag set next takes precedence and returns
  // p[588] without its sign.
  p(230) = 11;
  EXPECT_EQ(eval("npipef_rh_vetch"), 7);
  f(49) = 1;
  p(588) = -5;
  EXPECT_EQ(eval("npipef_rh_vetch"), 5);
}

TEST_F(ParametricNamesTest, FinAdjustment) {
  s.heat.boiler_loaded = true;
  p(14) = 20;
  // With a reference of -3 the result is 20 plus twice 0.5, so 21. At 2.9 the diameter stays at
  // 20.
  p(290) = -0.5;
  s.heat.boiler.dpipe_ref = -3;
  EXPECT_EQ(eval("dpipe_ge_rh_vetch"), 21);
  s.heat.boiler.dpipe_ref = 2.9;
  EXPECT_EQ(eval("dpipe_ge_rh_vetch"), 20);
}

TEST_F(ParametricNamesTest, DifferingPipeSizesAreNoticed) {
  s.heat.boiler_loaded = true;
  p(14) = 20;
  p(688) = 25;
  f(57) = 1;
  EXPECT_EQ(eval("dpipe_geq_rh_vetch"), 25);
  // The difference is only a notice to the user: the value 25 is still returned and no error is
  // raised.
  ASSERT_EQ(ui.notices.size(), 1u);
  EXPECT_EQ(ui.notices[0], "下段の給湯パイプ径が、同一でないタイプは扱えません。【給湯部-風呂部パイプ径】=【25-20】");
  EXPECT_FALSE(s.script.err_flag);
}

TEST_F(ParametricNamesTest, OrderEntriesAndUPipes) {
  s.heat.boiler_loaded = true;
  s.heat.boiler.order[12][4][1] = 9;
  EXPECT_EQ(eval("junb_rh_vetch[12][4][1]"), 9);
  EXPECT_EQ(eval("junb_rh_vetch[3*4][4][1]"), 9);  // index expressions are values by then
  // An index of 51 is out of range, and one written with a leading zero is not accepted. Both make
  // the name undefined.
  EXPECT_TRUE(undefined("junb_rh_vetch[51][4][1]"));
  EXPECT_TRUE(undefined("junb_rh_vetch[01][4][1]"));
  reset_for_run(s);

  p(24) = 2;
  std::vector<int> asked;
  s.heat.boiler.define_upipe_xy = [&](Session&, int, int j, int kx) {
    asked.push_back(j * 10 + kx);
    return 1.5 * j;
  };
  EXPECT_EQ(eval("upipe_xy_rv[2][1]"), 3);
  EXPECT_EQ(asked, std::vector<int>{21});
  EXPECT_TRUE(undefined("upipe_xy_rv[3][1]"));  // beyond p[24]
}

TEST_F(ParametricNamesTest, ResultComparisonsWithKeptResults) {
  ASSERT_TRUE(kv::test::small_store(s, 10, 20, 1));
  s.heat.boiler_loaded = true;
  p(289) = 6.5;  // rounds to 6
  EXPECT_EQ(eval("ifmai_sa_rh_vetch"), 0);
  s.win.keep_results = true;
  EXPECT_EQ(eval("ifmai_sa_rh_vetch"), -123456789);  // no result yet
  // A stored result of 2 is subtracted from the rounded 6, which leaves 4.
  s.model.res_layer.at(1, 5, s.model.caps.layer_top) = 2;
  EXPECT_EQ(eval("ifmai_sa_rh_vetch"), 4);
}

TEST_F(ParametricNamesTest, MissingServicesAreReported) {
  s.heat.boiler.calc_2_8_check = nullptr;  // the session fills it with solver detection
  EXPECT_TRUE(undefined("ccx_check"));
  // The two answers differ by argument, so 2.17 shows that the check is not asked with 1.
  s.heat.boiler.calc_2_8_check = [](int jx) { return jx == 1 ? 2.15 : 2.17; };
  EXPECT_EQ(eval("ccx_check"), 2.17);
}

}  // namespace
}  // namespace kv::script
