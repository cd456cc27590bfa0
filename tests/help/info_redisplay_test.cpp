// The information window's re-display: the waits under the working look,
// the list view again, and the refill through a drawn face set.
#include "help/info_redisplay.h"

#include <gtest/gtest.h>

#include <vector>

#include "common/view_panel_state.h"
#include "main_window/main_window_state.h"
#include "selection/bar_state.h"
#include "selection/info_export.h"
#include "selection/info_layout.h"
#include "session/session.h"
#include "support/test_support.h"

namespace kv::help {
namespace {

// Holds a model of eight nodes and one hexahedron, all flagged, with the information window shown.
struct InfoRedisplay : ::testing::Test {
  test::TempDir dir;
  platform::HeadlessUiHost ui;
  Session s{ui, dir.path()};
  std::vector<double> waits;
  InfoRedisplay() {
    EXPECT_TRUE(test::small_store(s, 100, 100, 4));
    for (int n = 1; n <= 8; ++n) test::add_node(s, n, n, 0, 0);
    test::add_elem(s, 8, {1, 2, 3, 4, 5, 6, 7, 8});
    for (int r = 1; r <= 8; ++r) s.model.node_flag[static_cast<std::size_t>(r)][1] = true;
    s.model.elem_flag[1][1] = true;
    s.bar.info.shown = true;
    auto& w = s.part<selection::InfoWindow>();
    // Stands in for the real wait: it records the time asked for instead of sleeping, and checks
    // that the working look is on during each wait.
    w.wait = [this](double t) {
      EXPECT_TRUE(s.part<selection::InfoWindow>().panel10_working);
      waits.push_back(t);
    };
    // Starts away from the list view, so the tests can see the panes being hidden and the look set
    // back.
    w.node_pane_shown = w.elem_pane_shown = true;
    w.look_n = selection::InfoWindow::Look::done;
  }
};

TEST_F(InfoRedisplay, RefillsInListViewAfterItsWaits) {
  info_redisplay(s);
  EXPECT_EQ(waits, (std::vector<double>{0.1, 0.2}));
  const auto& w = s.part<selection::InfoWindow>();
  EXPECT_FALSE(w.node_pane_shown || w.elem_pane_shown);
  EXPECT_EQ(w.look_n, selection::InfoWindow::Look::plain);
  EXPECT_EQ(s.bar.info.node_lines.size(), 8u);
  EXPECT_EQ(s.bar.info.elem_lines.size(), 1u);
  EXPECT_FALSE(s.part<selection::InfoWindow>().panel10_working);
  EXPECT_TRUE(s.bar.info.panel10_shown);
}

TEST_F(InfoRedisplay, DrawnFaceSetIsSelectedAgain) {
  // One set: face 1 of the hexahedron (nodes 1..4).
  s.model.face_set_count = 1;
  s.model.faceset_count[1] = 1;
  s.model.faceset_face[1] = 1.01;
  s.model.faceset_face[2] = 0;
  s.win.face_label = "CALCULIX 面番号";
  s.view_panel.combo_men_index = 0;
  s.view_panel.surface_blue_lowered = true;
  info_redisplay(s);
  // All eight nodes are still flagged, so a count of four shows that the refill took the face
  // set's nodes and not the flagged ones.
  EXPECT_EQ(s.bar.info.node_lines.size(), 4u);
  EXPECT_EQ(s.bar.info.edit_n, "4");
}

TEST_F(InfoRedisplay, ThetaRangeRefillsOnlyInCylindricalSystem) {
  // Emptied so that a refill would show. Without a cylindrical system the choice is stored, but no
  // wait and no refill follow.
  s.bar.info.node_lines.clear();
  info_theta_range(s, 0);
  EXPECT_EQ(s.bar.info.combo_180360, 0);
  EXPECT_TRUE(waits.empty());
  EXPECT_TRUE(s.bar.info.node_lines.empty());
  s.model.csys = {11, 0, 0, 0, 0, 0, 0};
  info_theta_range(s, 1);
  EXPECT_EQ(s.bar.info.combo_180360, 1);
  // The same two waits as in a full re-display.
  EXPECT_EQ(waits.size(), 2u);
  EXPECT_EQ(s.bar.info.node_lines.size(), 8u);
}

}  // namespace
}  // namespace kv::help
