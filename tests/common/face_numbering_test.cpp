/*
 * Checks that the text of the face label picks the face numbering convention. face_no_set reads
 * the label and brings the convention flag, button captions, panel items and font into line with
 * it, while face_no_set2 is checked for the notices it raises. The fixture fills in the capacities
 * before Set_array, which takes its sizes from them.
 */
#include "common/face_numbering.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "common/set_array.h"
#include "model/model_store.h"
#include "model/waits.h"
#include "script/script_state.h"
#include "shell/session.h"

namespace kv::model {

using namespace app;
namespace {

class FacesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    s.model.caps.ne_capacity = 40;
    s.model.caps.node_num_max = 120;
    s.model.caps.data_capacity = 40;
    s.model.caps.face_limit = -160;
    s.model.caps.set_capacity = 2;
    s.model.caps.out_group_capacity = 2;
    ASSERT_EQ(Set_array(s), AllocResult::Ok);
    script::reset_for_run(s);
  }

  platform::HeadlessUiHost ui;
  Session s{ui, "/tmp"};
};

TEST_F(FacesTest, FaceLabelChoosesConvention) {
  s.win.face_label = "CALCULIX 面番号";
  app::face_no_set(s);
  EXPECT_FALSE(s.model.face_conv);
  // Both values are planted to tell apart what the next call resets and what it keeps: the shown
  // count drops from 5 to 0, the panel index stays 3.
  s.win.men_panel_index = 3;
  s.sel.sel_rec.shown_elems = 5;

  s.win.face_label = "Mentat 面番号";
  app::face_no_set(s);
  EXPECT_TRUE(s.model.face_conv);
  EXPECT_EQ(s.sel.sel_rec.shown_elems, 0);
  EXPECT_EQ(s.win.face_button_caption, (std::array<std::string, 7>{"", "0", "1", "2", "3", "4", "5"}));
  EXPECT_EQ(s.win.men_panel_items[5], "5");
  EXPECT_EQ(s.win.men_panel_font, RColor(0, 0, 100));
  EXPECT_EQ(s.win.men_panel_index, 3);

  // Coming back from Mentat in the same session proves that no zero-based caption or font colour
  // lingers.
  s.win.face_label = "NISA 面番号";
  app::face_no_set(s);
  EXPECT_FALSE(s.model.face_conv);
  EXPECT_EQ(s.win.face_button_caption[1], "1");
  EXPECT_EQ(s.win.men_panel_items[0], "1");
  EXPECT_EQ(s.win.men_panel_font, 0);
  for (int k = 1; k <= 6; ++k) EXPECT_EQ(s.model.face_sel[k], k);
}

TEST_F(FacesTest, FaceLabelClickNotices) {
  s.win.face_label = "Fluent 面番号";
  s.win.face_p_shown = true;
  s.script.script_window_shown = true;
  s.info.shown = true;
  app::face_no_set2(s, true);
  EXPECT_EQ(ui.notices, (std::vector<std::string>{
                            "スクリプトにて、Fluent　指定時のみ有効。現在は正しく表示されません fluent_marc_false",
                            "1-Fluent_marc_false 2-Fluent_marc_True"}));
}

}  // namespace
}  // namespace kv::model
