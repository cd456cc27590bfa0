// The start button: the main window locked while the series runs and given
// back afterwards, menus as they were.
#include "shell/batch_start.h"

#include <gtest/gtest.h>

#include "common/params_state.h"
#include "main_window/main_form.h"
#include "main_window/main_window_state.h"
#include "session/session.h"
#include "shell/shell_state.h"
#include "solver/solver_state.h"
#include "support/test_support.h"

namespace kv::app {
namespace {

struct BatchStart : ::testing::Test {
  test::TempDir drive;
  platform::HeadlessUiHost ui;
  Session s{ui, drive.path()};
  BatchStart() {
    s.app.batch_mode = true;
    std::filesystem::create_directories(drive / "KESTOTEMP");
  }
};

TEST_F(BatchStart, NothingCheckedStartsNothing) {
  sw(s, Ctl::batch_inf).visible = false;
  bool ran = false;
  s.solver.series_lock = [&](Session&) { ran = true; };
  B_StartClick(s);
  EXPECT_FALSE(ran);
  EXPECT_FALSE(sw(s, Ctl::CheckBox2).visible);  // follows batch_inf
}

TEST_F(BatchStart, AJobStillRunningRefusesTheStart) {
  s.status.stop_button_shown = true;
  EXPECT_FALSE(teisi_kenti(s));
  EXPECT_EQ(ui.notices.back(), "計算ジョブ実行中の可能性があります　停止ボタンを押して下さい");
  s.status.stop_button_shown = false;
  EXPECT_TRUE(teisi_kenti(s));
}

TEST_F(BatchStart, TheWindowIsLockedForTheRunAndGivenBack) {
  auto& row = s.solver.slot_tab.rows[2];
  row.check_shown = row.checked = true;
  row.name_bg = 0x123456;
  s.solver_pick.solver_code[2] = 500;  // always installed; its batch file is missing, so nothing runs
  s.app.settings.view_preset[4][2] = 7;
  s.params.compare.active = true;  // a comparison the series does away with
  sw(s, Ctl::Output_2).enabled = true;
  sw(s, Ctl::Output_1).enabled = true;
  bool locked = false, closed_greyed = false;
  s.solver.slot_starting = [&](Session& t) {
    locked = !sw(t, Ctl::settei).enabled && !sw(t, Ctl::B_Start).visible && !sw(t, Ctl::cdata_2).enabled;
    closed_greyed = t.win.close_greyed;
    t.app.settings.view_preset[4][2] = 9;  // a deck read would change the views
    series_slot_starting(t);
  };
  B_StartClick(s);
  EXPECT_TRUE(locked);
  EXPECT_TRUE(closed_greyed);
  EXPECT_EQ(row.name_bg & 0xFF, 100);  // white at the start, then grey for the refused batch
  for (Ctl n : {Ctl::settei, Ctl::hyouji_k, Ctl::hyouji, Ctl::Output, Ctl::File1, Ctl::Version_info, Ctl::cdata_2, Ctl::batch_Panel_n})
    EXPECT_TRUE(sw(s, n).enabled) << n;
  EXPECT_TRUE(sw(s, Ctl::B_Start).visible);
  EXPECT_TRUE(sw(s, Ctl::Output_1).enabled);
  EXPECT_TRUE(sw(s, Ctl::out_kinkyuu).enabled);
  EXPECT_FALSE(s.win.close_greyed);
  EXPECT_FALSE(s.status.stop_button_shown);
  EXPECT_EQ(s.app.settings.view_preset[4][2], 7);
  EXPECT_EQ(s.model.node_count, 0);
  EXPECT_FALSE(s.params.compare.active);
}

}  // namespace
}  // namespace kv::app
