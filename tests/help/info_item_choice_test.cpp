/*
 * Checks that choosing a result item stores its code in both result_name and post_item, and leaves
 * the form's busy flag as it was, whether a run had set it or not.
 */
#include "help/info_item_choice.h"

#include <gtest/gtest.h>

#include "commands/selection/selection_state.h"
#include "main_window/main_window_state.h"
#include "script/script_state.h"
#include "session/session.h"
#include "support/test_support.h"

namespace kv::help {
namespace {

TEST(InfoItemChoice, BusyIsGivenBackAsFound) {
  platform::HeadlessUiHost ui;
  Session s{ui, "/tmp"};
  ASSERT_TRUE(kv::test::small_store(s, 100, 100));
  script::reset_for_run(s);
  s.model.post_panel_shown = true;
  for (bool running : {true, false}) {
    s.win.form.busy = running;
    post_koumoku_choose(s, "SY");
    EXPECT_EQ(s.win.form.busy, running);
    EXPECT_EQ(s.sel.post.result_name, "SY");
    EXPECT_EQ(s.sel.post.post_item, "SY");
  }
}

}  // namespace
}  // namespace kv::help
