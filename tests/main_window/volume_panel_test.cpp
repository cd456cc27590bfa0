/*
 * Drives the volume and area panel the way a user would: a test picks a mode, fills in the panel's
 * texts, calls the click handler and reads the result strings back. The fixture gives a fresh
 * session with one shown unit cube, so expected results are powers of the scale alone. State is
 * spread over s.elem, s.win and s.view_panel.volume, while refusals and numbering notices land in
 * the headless host.
 */
#include "main_window/volume_panel.h"
#include "main_window/main_form.h"

#include <gtest/gtest.h>

#include "commands/element/element_state.h"
#include "common/face_numbering.h"
#include "common/view_panel_state.h"
#include "main_window/main_window_state.h"
#include "model/faces.h"
#include "platform/ui_host.h"
#include "script/script_state.h"
#include "session/session.h"
#include "support/test_support.h"

namespace kv::app {
namespace {

class VolumePanelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(kv::test::small_store(s, 20, 40));
    script::reset_for_run(s);
    const double p[8][3] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1}};
    for (int k = 0; k < 8; ++k) kv::test::add_node(s, k + 1, p[k][0], p[k][1], p[k][2]);
    const int e = kv::test::add_elem(s, 0, {1, 2, 3, 4, 5, 6, 7, 8});
    s.model.elem_flag[static_cast<std::size_t>(e)][1] = true;  // shown
  }
  void volume_mode_on() {
    s.elem.taiseki_panel = "体積";
    taiseki_panelClick(s);
  }
  // Must stay declared before s: members are constructed in declaration order, and the session is
  // built from this host.
  platform::HeadlessUiHost ui;
  Session s{ui, "/tmp"};
};

TEST_F(VolumePanelTest, UnitCubeAtScaleTwoWithDensity) {
  volume_mode_on();
  VolumePanel& p = s.view_panel.volume;
  // The scale is a length factor, so the volume is 2 x 2 x 2 = 8, and the weight follows as 8 x
  // 7.85 = 62.8.
  p.scale = "2";
  p.density = "7.85";
  keisan_voLClick(s);
  EXPECT_EQ(s.elem.taiseki_hyouji, "8.0000E+00");
  EXPECT_EQ(p.weight, "6.2800E+01");
  EXPECT_TRUE(p.button_lowered);
  // Red sits in the low byte, which makes this the pale green (205, 255, 205).
  EXPECT_EQ(p.scale_colour, 205 + 255 * 256 + 205 * 65536);
  EXPECT_EQ(p.result_colour, p.scale_colour);
}

TEST_F(VolumePanelTest, ScaleIsAnExpression) {
  volume_mode_on();
  s.view_panel.volume.scale = "10/1000";
  keisan_voLClick(s);
  EXPECT_EQ(s.elem.taiseki_hyouji, "1.0000E-06");  // 0.01 cubed
}

TEST_F(VolumePanelTest, NegativeScaleIsRefused) {
  volume_mode_on();
  s.view_panel.volume.scale = "-1";
  keisan_voLClick(s);
  ASSERT_EQ(ui.notices.size(), 1u);
  EXPECT_EQ(ui.notices[0], "入力（寸法倍率）が不適切です");
  EXPECT_EQ(s.elem.taiseki_hyouji, "0");
  EXPECT_FALSE(s.view_panel.volume.button_lowered);
}

TEST_F(VolumePanelTest, AreaOfFaceTwoSwitchesToCalculixNumberingOnce) {
  s.win.face_label = "Marc 面番号";
  app::face_no_set(s);
  ASSERT_TRUE(s.model.face_conv);
  // The index counts from 0, so 1 means face 2. Volume mode is not switched on here, and an area
  // grows with the square of the scale: 3 x 3 = 9.
  s.win.men_panel_index = 1;
  s.view_panel.volume.scale = "3";
  keisan_voLClick(s);
  EXPECT_EQ(s.elem.taiseki_hyouji, "9.0000E+00");
  EXPECT_EQ(s.model.face_sel[7], 2);  // the faces of number 2 coloured
  EXPECT_EQ(s.win.face_label, "Calculix 面番号");
  EXPECT_EQ(ui.notices.size(), 1u);
  keisan_voLClick(s);
  EXPECT_EQ(ui.notices.size(), 1u);  // already CalculiX numbering
}

TEST_F(VolumePanelTest, ClickingAnInputResetsTheResults) {
  volume_mode_on();
  VolumePanel& p = s.view_panel.volume;
  p.density = "7.85";
  keisan_voLClick(s);
  // Without a weight other than "0" first, the reset checked below would prove nothing.
  ASSERT_NE(p.weight, "0");
  volume_input_click(s);
  EXPECT_EQ(s.elem.taiseki_hyouji, "0");
  EXPECT_EQ(p.weight, "0");
  EXPECT_EQ(p.density, "1");
  EXPECT_EQ(p.scale, "1");  // the scale factor is kept
  EXPECT_FALSE(p.button_lowered);
  EXPECT_EQ(p.scale_colour, VolumePanel::kWhite);
}

TEST_F(VolumePanelTest, ModesLayTheirInputsOut) {
  VolumePanel& p = s.view_panel.volume;
  // Starts away from 0 so that the reset done by the mode change can be seen.
  s.win.men_panel_index = 3;
  volume_mode_on();
  EXPECT_EQ(p.caption, "寸法倍率    比重");
  EXPECT_TRUE(s.elem.omosa_shown);
  EXPECT_EQ(s.win.men_panel_index, 0);  // choosing a mode puts the face number back to "1"
  EXPECT_EQ(p.height, 2 * p.inner_top + p.weight_caption_bottom);
  s.app.eng_mode = true;
  s.elem.taiseki_panel = "Surface";
  taiseki_panelClick(s);
  EXPECT_FALSE(volume_mode(s));
  EXPECT_EQ(p.caption, "Scale Surface Num.");
  EXPECT_EQ(p.button, "cal.");
  EXPECT_FALSE(s.elem.omosa_shown);
  // Without a density to enter, the face number takes over that input's place.
  EXPECT_EQ(p.face_left, p.density_left);
  // Its new height keeps its bottom 1 px above the step box.
  const Place& panel = place(s, Ctl::taiseki_1);
  EXPECT_EQ(panel.height, p.height);
  EXPECT_EQ(panel.top + panel.height, place(s, Ctl::KI_panel_1).top - 1);
}

}  // namespace
}  // namespace kv::app
