/*
 * Pins the numbers of the editor's layout functions with tables of inputs and wanted results. The
 * width limits are applied in place to an EditorState, while list height, colour and solver panel
 * geometry come back as return values. No session or UI host is needed, so a case is nothing but
 * its numbers.
 */
#include "editor/layout.h"

#include <gtest/gtest.h>

namespace kv::editor {
namespace {

TEST(Layout, SizesAreBounded) {
  struct {
    bool vertical;
    int jhaba, memo_w, list_w;
    int client_w, client_h;
    int want_jhaba, want_memo_w, want_list_w;
    int least_list = 120;  // what the column's button captions need
  } cases[] = {
      {true, 250, 350, 300, 900, 600, 250, 350, 270},
      {true, 50, 350, 100, 900, 600, 130, 350, 120},
      {true, 900, 350, 170, 900, 600, 440, 350, 170},
      {false, 100, 100, 170, 900, 600, 230, 200, 170},
      // A narrow window: the memo width is raised to 200, then lowered below it.
      {false, 250, 350, 270, 600, 600, 250, 127, 270},
      // Captions wider than the list: the list widens to them; a lesser need keeps 120.
      {true, 250, 350, 170, 900, 600, 250, 350, 181, 181},
      {true, 250, 350, 100, 900, 600, 250, 350, 120, 90},
  };
  for (const auto& c : cases) {
    // A fresh state per case, since clamp_sizes overwrites the widths it is given. The first case
    // brings a list of 300 down to 270; the second raises jhaba from 50 to 130 and the list from
    // 100 to 120.
    EditorState ed;
    ed.style_t = c.vertical;
    ed.jhaba = c.jhaba;
    ed.ihaba = {c.memo_w, c.list_w};
    clamp_sizes(ed, c.client_w, c.client_h, c.least_list);
    EXPECT_EQ(ed.jhaba, c.want_jhaba);
    EXPECT_EQ(ed.ihaba[0], c.want_memo_w);
    EXPECT_EQ(ed.ihaba[1], c.want_list_w);
  }
}

TEST(Layout, FileListHeight) {
  std::array<bool, 7> none{}, all{};
  // Entries 0 and 1 stay false even in the full set.
  for (int k = 2; k <= 6; ++k) all[static_cast<std::size_t>(k)] = true;
  EXPECT_EQ(file_list_height(0, 100, none), 30);
  EXPECT_EQ(file_list_height(0, 1000, none), 50);
  EXPECT_EQ(file_list_height(0, 100, all), 90);
  EXPECT_EQ(file_list_height(0, 1000, all), 90);
  // One flag at height argument 100 gives 54, between the 30 of no flags and the 90 of five.
  std::array<bool, 7> two{};
  two[2] = true;
  EXPECT_EQ(file_list_height(0, 100, two), 54);
}

TEST(Layout, CloseColorByScheme) {
  struct {
    int index;
    Rgb rgb;
  } cases[] = {{-1, {255, 255, 225}}, {2, {255, 255, 225}}, {3, {235, 235, 235}}, {5, {215, 235, 255}},
               {6, {255, 235, 225}},  {10, {235, 235, 255}}, {12, {225, 255, 225}}, {13, {255, 235, 205}},
               {40, {255, 235, 205}}};
  for (const auto& c : cases) EXPECT_EQ(Close_color(c.index), c.rgb) << c.index;
}

TEST(Layout, SolverPanelWidthFollowsTheScreen) {
  struct {
    int screen, width;
  } cases[] = {{1920, 742}, {2560, 750}, {1280, 678}};
  for (const auto& c : cases) {
    const SolverPanelGeometry g = apanel2_set(c.screen);
    // The inner positions follow from the outer width: at screen 1920 the panel is 742, a_panelM
    // 736, SWork_panel 601 and check_left 706.
    EXPECT_EQ(g.a_panel.width, c.width);
    EXPECT_EQ(g.a_panelM.width, c.width - 6);
    EXPECT_EQ(g.SWork_panel.width, c.width - 6 - 135);
    EXPECT_EQ(g.check_left, c.width - 6 - 30);
  }
}

}  // namespace
}  // namespace kv::editor
