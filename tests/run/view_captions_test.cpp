/*
 * Checks that set_y_shoki fills the view captions in the session's language and resets two view
 * flags; strings are compared letter for letter, so a caption changed in the program must be
 * changed here as well.
 */
#include "run/view_captions.h"

#include <gtest/gtest.h>

#include "common/params_state.h"
#include "common/view_panel_state.h"
#include "session/session.h"

namespace kv::script {
namespace {

struct ViewCaptions : ::testing::Test {
  platform::HeadlessUiHost ui;
  Session s{ui, "/tmp"};
};

TEST_F(ViewCaptions, English) {
  s.app.eng_mode = true;
  // Both flags start as true so that the checks at the end can tell a real reset from a value that
  // was false all along.
  s.view_panel.z_vertical = true;
  s.view_panel.edit5_blue = true;
  set_y_shoki(s);
  const ViewPanelState& v = s.view_panel;
  EXPECT_EQ(v.button_caption, (std::array<std::string, 7>{"", "Front", "Back", "Left", "Righy", "Top", "Buttom"}));
  EXPECT_EQ(v.menu_front, "Front&");
  EXPECT_EQ(v.menu_side, "Righy&");
  EXPECT_EQ(v.menu_top, "Buttom&");
  EXPECT_EQ(v.axis_label, "XRot  YRot  ZRot");
  EXPECT_EQ(v.coord_label, "   X           Y");
  EXPECT_EQ(s.params.out_kinkyuu_caption, "  Save Parameter for emergenecy");
  EXPECT_EQ(v.pn_yz, (std::array<std::string, 12>{"Front", "Top", "Back", "Buttom", "Left", "Left", "Righy", "Righy",
                                                  "Top", "Front", "Buttom", "Back"}));
  EXPECT_FALSE(v.z_vertical);
  EXPECT_FALSE(v.edit5_blue);
}

TEST_F(ViewCaptions, JapaneseShowsTheWorkFolder) {
  // The folder is set in its Windows form, but the caption must show the real path under
  // drive_root, with a slash at the end.
  s.app.work_folder = "D:\\KVTEMP\\";
  set_y_shoki(s);
  const ViewPanelState& v = s.view_panel;
  EXPECT_EQ(v.button_caption[1], "正面");
  EXPECT_EQ(v.button_caption[6], "下面");
  EXPECT_EQ(v.menu_side, "右側&");
  EXPECT_EQ(v.axis_label, "Ｘ軸  Ｙ軸  Ｚ軸");
  EXPECT_EQ(v.coord_label, "X座標 Y座標");
  EXPECT_EQ(s.params.out_kinkyuu_caption, "  緊急用パラメ-タ保存 保存先 " + (s.app.drive_root / "KVTEMP").string() + "/");
  EXPECT_EQ(v.pn_yz[4], "左側");
  EXPECT_EQ(v.pn_yz[8], "上面");
}

}  // namespace
}  // namespace kv::script
