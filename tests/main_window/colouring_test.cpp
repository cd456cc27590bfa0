/*
 * Checks how a colouring key, a face button or a mesh button changes what a session displays. The
 * fixture builds one hexahedron with its flags set; a test then chooses a starting draw_mode,
 * calls a handler and reads back draw_mode, face_sel[7] and the element colours. Choosing a key
 * and applying it are separate steps: the key is set by index or by text first, and ipanel_push or
 * i_Panel_3Click acts on it afterwards. Counters in the drawing hooks make redraws visible without
 * a window.
 */
#include "main_window/colouring.h"

#include <gtest/gtest.h>

#include "commands/selection/selection_state.h"
#include "common/view_panel_state.h"
#include "main_window/main_window_state.h"
#include "model/face_paint.h"
#include "script/script_state.h"
#include "selection/bar_state.h"
#include "session/session.h"
#include "support/test_support.h"

namespace kv::app {
namespace {

TEST(DefineKpr, KeysByTheBytesOfTheText) {
  struct Case {
    const char* text;
    int key;
  };
  // Part of a text can be enough, as "MATx" gives 2, but a closing 2 matters: "Surface" gives 12
  // and "Surface2" gives 11. Texts without a key, the empty one included, give 0.
  const Case cases[] = {
      {"材料番号", 2},     {"material", 2},  {"MATx", 2},     {"要素属性", 1},  {"Real", 1},
      {"要素タイプ", 3},   {"Type", 3},      {"要素節点共有", 10}, {"Connectivity", 10},
      {"メッシュ境界", 12}, {"Surface", 12},  {"Surface2", 11}, {"境界2", 11},    {"*", 0},
      {"", 0},             {"節点", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(define_kpr_key(c.text), c.key) << c.text;
}

struct ColouringTest : ::testing::Test {
  void SetUp() override {
    // A fatal failure in SetUp keeps gtest from running the test body, so no test goes on with a
    // store that could not be made.
    ASSERT_TRUE(kv::test::small_store(s, 40, 100));
    script::reset_for_run(s);
    const double p[8][3] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1}};
    for (int n = 1; n <= 8; ++n) kv::test::add_node(s, n, p[n - 1][0], p[n - 1][1], p[n - 1][2]);
    kv::test::add_elem(s, 0, {1, 2, 3, 4, 5, 6, 7, 8}, 3);
    for (int r = 1; r <= 8; ++r) s.model.node_flag[r][1] = true;
    s.model.elem_flag[1][1] = true;
    s.model.shown_flag[1][2] = true;
  }
  // Must stay declared before the session, which is constructed with it and destroyed first.
  platform::HeadlessUiHost ui;
  Session s{ui, "/tmp"};
};

TEST_F(ColouringTest, StarEntryDoesNothing) {
  s.view_panel.draw_mode = 2;
  s.view_panel.e_zokusei_mat = 3;  // "*"
  // A value other than the -1 that applying a key leaves in the next test, so an unwanted change
  // would show.
  s.model.face_sel[7] = 4;
  ipanel_push(s);
  EXPECT_EQ(s.view_panel.draw_mode, 2);
  EXPECT_EQ(s.model.face_sel[7], 4);
  EXPECT_FALSE(s.bar.draw_panel_pressed);
}

TEST_F(ColouringTest, MaterialInANodeDisplayTurnsToAttributeElements) {
  int drawn = 0;
  // The hook refers to a local of the test body, while the session lives on in the fixture, so
  // nothing may draw after the body has returned.
  s.view_panel.hooks.byouga_e = [&drawn](int) { ++drawn; };
  s.view_panel.draw_mode = 2;
  s.view_panel.e_zokusei_mat = 1;  // "材料番号"
  ipanel_push(s);
  EXPECT_EQ(s.view_panel.draw_mode, -12);
  // Entry 0 holds the key of the colouring, 2 for the material number; the elements' own entries
  // start at 1.
  EXPECT_EQ(s.model.elem_color[0], 2);
  EXPECT_EQ(s.view_panel.display.color_key, 2);
  EXPECT_EQ(drawn, 1);
  EXPECT_TRUE(s.bar.draw_panel_pressed);
  EXPECT_EQ(s.model.face_sel[7], -1);
}

TEST_F(ColouringTest, ConnectivityInANodeDisplaySetsTheNodeRange) {
  int marks = 0;
  s.view_panel.hooks.byouga_nmaru_t = [&marks] { ++marks; };
  s.view_panel.draw_mode = 1;
  e_zokusei_matClick(s, 5, "要素節点共有");
  ipanel_push(s);
  EXPECT_EQ(s.view_panel.draw_mode, 6);
  EXPECT_EQ(s.sel.sel_range.lower, 1);
  EXPECT_EQ(s.sel.sel_range.upper, 1);  // one hexahedron: every node in one element
  EXPECT_EQ(marks, 1);
}

// The element display of the sharing counts paints each count its own colour.
TEST_F(ColouringTest, ConnectivityInAnElementDisplayColoursEachCountApart) {
  // A second hexahedron on face 2-3-7-6 of the first.
  const double p[4][3] = {{2, 0, 0}, {2, 1, 0}, {2, 1, 1}, {2, 0, 1}};
  // The new nodes 9 to 12 lie at x = 2. Nodes 2, 3, 6 and 7 then belong to both elements and the
  // other eight to one, so the counts 1 and 2 both occur.
  for (int k = 0; k < 4; ++k) kv::test::add_node(s, 9 + k, p[k][0], p[k][1], p[k][2]);
  // Same corner order as the first element, z = 0 before z = 1, which is why 12 comes before 11.
  kv::test::add_elem(s, 0, {2, 9, 10, 3, 6, 12, 11, 7}, 3);
  for (int r = 9; r <= 12; ++r) s.model.node_flag[r][1] = true;
  s.model.elem_flag[2][1] = true;
  s.model.shown_flag[2][2] = true;
  int drawn = 0;
  s.view_panel.hooks.byouga_e = [&drawn](int) { ++drawn; };
  s.view_panel.draw_mode = 11;
  e_zokusei_matClick(s, 5, "要素節点共有");
  ipanel_push(s);
  EXPECT_EQ(s.view_panel.draw_mode, 51);
  EXPECT_EQ(drawn, 1);
  EXPECT_EQ(s.model.elem_color[1], 1);
  EXPECT_EQ(s.model.elem_color[2], 2);
  // Different entries alone would not prove different paint, so the resulting colours are compared
  // too.
  EXPECT_NE(model::BColor_Pro(s.model, 1.0, 1), model::BColor_Pro(s.model, 1.0, 2));
}

// The refusal must leave a notice and keep draw_mode at 11; both settings below are made before
// the key is chosen.
TEST_F(ColouringTest, SurfaceKeysRefusedInTheSurfaceExtractionState) {
  s.win.face_p_shown = true;
  s.sel.filter_rows.junbanx[6] = 28;
  s.view_panel.draw_mode = 11;
  e_zokusei_matClick(s, -1, "Surface2");
  i_Panel_3Click(s);
  EXPECT_EQ(s.view_panel.display.colouring.notice, "要素の表面抽出状態では利用できません");
  EXPECT_EQ(s.view_panel.draw_mode, 11);
}

TEST_F(ColouringTest, FaceButtonThenAllLeavesAllLowered) {
  s.view_panel.draw_mode = 1;
  men_color_hyouji_j(s, 3);
  const ColouringButtons& b = s.view_panel.display.colouring;
  EXPECT_TRUE(b.me_lowered[3]);
  EXPECT_EQ(s.model.face_sel[7], 3);
  me_allClick(s);
  EXPECT_TRUE(b.me_all_lowered);
  EXPECT_EQ(b.me_all_font, 0xFFFFFF);
  // Button 3 was down until now, so the loop also shows that it was released.
  for (int k = 1; k <= 6; ++k) EXPECT_FALSE(b.me_lowered[k]) << k;
  EXPECT_EQ(s.model.face_sel[7], 0);
  EXPECT_EQ(s.view_panel.draw_mode, 11);
}

TEST_F(ColouringTest, SolidTopAndBottomCodes) {
  mesh_butClick(s, 2);
  EXPECT_EQ(s.model.face_sel[7], -2);
  EXPECT_FALSE(s.view_panel.mesh_but_raised);
  mesh_butClick(s, 1);
  EXPECT_EQ(s.model.face_sel[7], -3);
  // During a run nothing changes.
  s.status.stop_button_shown = true;
  // Button 2 gave -2 above, so the -3 left by button 1 shows that this press was ignored.
  mesh_butClick(s, 2);
  EXPECT_EQ(s.model.face_sel[7], -3);
}

// Containing GRAV is not enough: a name that starts with it, or stops at GRA, leaves 0, and only
// TOP_GRAV gives 1.
TEST_F(ColouringTest, GravitySetNamesChooseElements) {
  int& me = s.view_panel.display.colouring.combo_me;
  for (const char* name : {"GRAV", "A_GRA", "GRAV_"}) {
    Combo_menClick(s, name);
    EXPECT_EQ(me, 0) << name;
  }
  Combo_menClick(s, "TOP_GRAV");
  EXPECT_EQ(me, 1);
}

}  // namespace
}  // namespace kv::app
