// The comparison panel's layout: the width box of the size settings panel
// gives the comparison boxes their width, the value mask which boxes show.
#include "params/compare.h"

#include <gtest/gtest.h>

#include "common/params_state.h"
#include "main_window/main_window_state.h"
#include "platform/ui_host.h"
#include "session/session.h"

namespace kv::params {
namespace {

TEST(ComparePanel, WidthBoxAndMaskLayTheBoxesOut) {
  platform::HeadlessUiHost ui;
  Session s{ui, "/tmp"};
  s.win.form.client_width = 1000;
  app::place(s, app::Ctl::sansho_para_panel).visible = true;
  const struct {
    const char* box;
    const char* mask;
    int width;
    const char* written;
    int panel;
  } cases[] = {
      {"50", "1111111111", 40, "40", 40 * 10 + 4},
      {"abc", "1111110000", 30, "30", 30 * 6 + 4},
      {"10", "1101", 25, "25", 25 * 6 + 4},
  };
  for (const auto& c : cases) {
    s.win.form.size_boxes.edit_hika = c.box;
    edit_set_ndb(s, c.mask);
    para_style_x(s);
    const CompareState& cs = s.params.compare;
    EXPECT_EQ(cs.ha_width, c.width) << c.box;
    EXPECT_EQ(s.win.form.size_boxes.edit_hika, c.written) << c.box;
    EXPECT_EQ(app::place(s, app::Ctl::sansho_para_panel).width, c.panel) << c.box;
    EXPECT_EQ(app::place(s, app::Ctl::sansho_para_panel).left, 1000 - c.panel - 2) << c.box;
  }
  // Mask "1101": box 4 stands directly right of box 2, box 3 hidden under it.
  const CompareState& cs = s.params.compare;
  EXPECT_FALSE(cs.ha_shown[3]);
  EXPECT_EQ(cs.ha_left[4], cs.ha_left[2] + 25);
}

}  // namespace
}  // namespace kv::params
