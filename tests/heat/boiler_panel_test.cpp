/*
 * Checks the texts, colours and shown flags the panel calls leave in the session, and the script
 * values set_nenshou replaces. Tests put design numbers in through para_at and script variables
 * through param, then make the call and read the results back from the same session. A script must
 * be reset first, which SetUp does for each test.
 */
#include "heat/boiler_panel.h"

#include <gtest/gtest.h>

#include <string>

#include "common/heat_state.h"
#include "script/script_state.h"
#include "session/session.h"

namespace kv::heat {
namespace {

class BoilerPanelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    s.app.edition = Edition::RNVetch;
    script::reset_for_run(s);
  }
  // Appends without looking for an existing name. The count is raised first, so the first variable
  // lands in slot 1, which tests later address directly.
  void param(const char* name, double v) {
    auto& st = s.script;
    const auto k = static_cast<std::size_t>(++st.jyousuu_count);
    st.jyousuu_name[k] = name;
    st.jyousuu_value[k] = v;
  }
  BoilerData& b() { return s.heat.boiler; }

  platform::HeadlessUiHost ui;
  Session s{ui, "/tmp"};
};

TEST_F(BoilerPanelTest, HeatInputUnits) {
  param("fint", 0);
  b().para_at(25, 5) = 24;
  const struct {
    double code;
    const char* text;
  } cases[] = {{1, "24 kcal/ｈ"}, {2, "24 kw"}, {2.5, "24 kw"}, {3, "24 cc/min"}, {4, "24 号"}, {5, "24"}, {0, "24"}};
  // 2.5 still gives kw, while 0 and 5, outside the four units, leave the bare number.
  for (const auto& c : cases) {
    b().para_at(24, 5) = c.code;
    Para_tp_RN_panel(s);
    EXPECT_EQ(b().panels.panel20.text, c.text) << c.code;
  }
}

TEST_F(BoilerPanelTest, ValuesAndFinThickness) {
  b().para_at(25, 1) = 800;
  b().para_at(1, 1) = 120;
  b().para_at(26, 1) = -9.5;
  // Shown less 273: 1573 gives 1300℃.
  b().rows[3000].a = 1573;
  b().para_at(25, 3) = -0.3;  // shown by its magnitude
  param("fint", 0.3);
  Para_tp_RN_panel(s);
  EXPECT_EQ(b().panels.panel14.text, "800-120");
  EXPECT_EQ(b().panels.panel_g.text, "9.5% 1300℃");
  EXPECT_EQ(b().panels.fint_st.text, "0.3");
  EXPECT_EQ(b().panels.fint_st.colour, rgb(255, 255, 255));

  // Slot 1 is fint. At 0.3 it equals the design's magnitude and stays white; 0.25 differs, so the
  // colour changes.
  s.script.jyousuu_value[1] = 0.25;
  Para_tp_RN_panel(s);
  EXPECT_EQ(b().panels.fint_st.text, "0.25");
  EXPECT_EQ(b().panels.fint_st.colour, rgb(155, 255, 155));
  EXPECT_EQ(b().panels.rv_panel_width, b().panels.rv_panel_2_width + 4);
  EXPECT_EQ(b().panels.fint_st.top, 45);
}

TEST_F(BoilerPanelTest, RunEndShowsThePanelWhileADesignIsLoaded) {
  param("fint", 0);
  b().para_at(25, 2) = 60;
  show_boiler_panel(s);
  EXPECT_FALSE(b().panels.rv_panel_shown);
  s.heat.boiler_loaded = true;
  show_boiler_panel(s);
  EXPECT_TRUE(b().panels.rv_panel_shown);
  EXPECT_EQ(b().panels.panel15.text, "60");
}

TEST_F(BoilerPanelTest, OldParameterFilesTakeTheDesignZones) {
  b().para_at(77, 1) = -40;
  b().para_at(77, 5) = 95;
  for (double version : {1.3275, 1.3276}) {
    // Refills slots 1 to 3 with fresh values, since the previous pass may have replaced them.
    s.script.jyousuu_count = 0;
    param("dd_z1_shoki", 1);
    param("DD_z1_shoki", 2);
    param("dd_z2_shoki", 3);
    set_nenshou(s, version);
    const bool updated = version <= 1.3275;
    EXPECT_EQ(s.script.jyousuu_value[1], updated ? 40 : 1) << version;
    EXPECT_EQ(s.script.jyousuu_value[2], 2) << version;
    EXPECT_EQ(s.script.jyousuu_value[3], updated ? 95 : 3) << version;
  }
}

}  // namespace
}  // namespace kv::heat
