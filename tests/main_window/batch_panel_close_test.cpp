// The batch panel's close button.
#include "main_window/batch_panel_close.h"

#include <gtest/gtest.h>

#include "main_window/main_form.h"
#include "main_window/main_window_state.h"
#include "model/waits.h"
#include "session/session.h"
#include "solver/solver_state.h"
#include "support/test_support.h"
#include "common/view_panel_state.h"

namespace kv::app {
namespace {

// The click must clear the panel flags and the Ctl::bpanel_h check while leaving the batch itself
// alone, so slot 2 gets a file, the current index and a check before it.
TEST(BatchPanelClose, HidesBothPanelsAndKeepsTheSlots) {
  test::TempDir drive;
  platform::HeadlessUiHost ui;
  Session s{ui, drive.path()};
  auto& st = s.solver.slot_tab;
  st.panel_shown = st.panel2_shown = true;
  sw(s, Ctl::bpanel_h).checked = true;
  st.slot_file[2][1] = "C:\\m\\a.inp";
  st.batch_slot = 2;
  st.rows[2].checked = true;
  auto& rgb = s.view_panel.colours.design_rgb;
  // The third part, 300, is too large for a colour byte: the test expects it held at 255, while 10
  // and 20 pass unchanged.
  rgb[25] = 10, rgb[26] = 20, rgb[27] = 300;
  // Taken before the click, so the later comparison covers all slots and not only the one filled
  // above.
  const auto files = st.slot_file;
  B_shokyoClick(s);
  EXPECT_FALSE(st.panel_shown);
  EXPECT_FALSE(st.panel2_shown);
  EXPECT_FALSE(sw(s, Ctl::bpanel_h).checked);
  EXPECT_FALSE(st.shokyo_pressed);
  EXPECT_EQ(st.panel_bg, model::RColor(10, 20, 255));
  EXPECT_EQ(st.panel2_bg, st.panel_bg);
  EXPECT_EQ(st.slot_file, files);
  EXPECT_EQ(st.batch_slot, 2);
  EXPECT_TRUE(st.rows[2].checked);
}

}  // namespace
}  // namespace kv::app
