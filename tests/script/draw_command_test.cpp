/*
 * Runs lines of the script's draw command against a Session whose drawing hooks are replaced by
 * recorders. A test hands a line to run(), then compares the hook names collected in calls, the
 * view state and the messages. As the recorders draw nothing, the order of the strings in calls is
 * the order in which the command asked for the work. Tests for pictures and for item checking put
 * in further hooks themselves.
 */
#include "script/draw_command.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/prepost_state.h"
#include "common/view_panel_state.h"
#include "script/script_state.h"
#include "script/tokenizer.h"
#include "session/session.h"

namespace kv::script {
namespace {

class DrawCommandTest : public ::testing::Test {
 protected:
  void SetUp() override {
    reset_for_run(s);
    ViewHooks& h = s.view_panel.hooks;
    // Besides recording the call, this one sets the scale to 3.5, so a message that shows 3.5
    // proves the scale was read after the fitting, not before it.
    h.auto_size_m = [this](int m) {
      calls.push_back("size" + std::to_string(m));
      s.view_panel.geo.rec.view_set[model::ViewRecord::kScale] = 3.5;
    };
    h.auto_focus_m = [this](int m) { calls.push_back("focus" + std::to_string(m)); };
    h.setten_sel4 = [this] { calls.push_back("setten_sel"); };
    h.byouga_nmaru = [this] { calls.push_back("nodes"); };
    h.men_make_mac = [this](int mode) { calls.push_back("faces" + std::to_string(mode)); };
    h.jiku_shokika_0 = [this] { calls.push_back("axes"); };
    h.ipanel_push = [this] { calls.push_back("attr"); };
    h.byouga_e = [this](int mode) { calls.push_back("elems" + std::to_string(mode)); };
    // The three angles are cut to whole numbers for the record, so "project0,0,0" would also stand
    // for angles such as 0.4.
    s.model.kaiten_no_scale = [this](double a, double b, double c) {
      calls.push_back("project" + std::to_string(int(a)) + "," + std::to_string(int(b)) + "," + std::to_string(int(c)));
    };
  }

  // Both calls take the same index 2 and must stay in this order. calls is not cleared here, so
  // tests with several lines see the hooks of earlier lines too, unless they clear it.
  void run(std::string_view line) {
    Define_buf2x(s, 2, line);
    Set_Byouga(s, 2);
  }
  // Returns a copy, so a reference from messages().back() is good just within the same statement,
  // and needs at least one message.
  std::vector<std::string> messages() const { return {s.script.process_list.begin(), s.script.process_list.end()}; }

  // Must stay above s: members are initialised in order of declaration, and s is built from ui.
  platform::HeadlessUiHost ui;
  Session s{ui, "/tmp"};
  std::vector<std::string> calls;
};

// The command word and the message language are independent: 描画 answers in English while eng_mode
// is set, and draw answers in Japanese while it is not.
TEST_F(DrawCommandTest, AnglesAreStoredAndReported) {
  s.app.eng_mode = true;
  run("描画,ang,30,0,45");
  EXPECT_EQ(s.view_panel.geo.rec.angle(1), 30);
  EXPECT_EQ(s.view_panel.geo.rec.angle(2), 0);
  EXPECT_EQ(s.view_panel.geo.rec.angle(3), 45);
  EXPECT_EQ(messages(), std::vector<std::string>{"Angle has set to  (rotx,roty,rotz)=(30,0,45)"});
  EXPECT_TRUE(calls.empty());

  s.app.eng_mode = false;
  run("draw,ANGLE,12.5,-1,2");
  EXPECT_EQ(messages().back(), "描画向き(角度)を設定しました　(rotx,roty,rotz)=(12.5,-1,2)");
}

// A number is stored as given and calls no hook, while auto goes to a hook with the variant, 1
// when none is given. The last message still shows 3.5 because the focus recorder leaves alone the
// scale set by the size recorder.
TEST_F(DrawCommandTest, ScaleFixedOrFitted) {
  s.app.eng_mode = true;
  run("draw,SCALE,2.5");
  EXPECT_EQ(s.view_panel.geo.rec.scale(), 2.5);
  EXPECT_TRUE(calls.empty());  // no redraw
  EXPECT_EQ(messages().back(), "Scale has set to 2.5");

  run("draw,scale,AUTO,2");
  EXPECT_EQ(calls, std::vector<std::string>{"size2"});
  EXPECT_EQ(messages().back(), "Scale has set to by Atuo 3.5");

  run("draw,size,auto,7");  // a variant other than 1 or 2 is 1
  EXPECT_EQ(calls.back(), "size1");

  s.app.eng_mode = false;
  run("描画,focus,auto");
  EXPECT_EQ(calls.back(), "focus1");
  EXPECT_EQ(messages().back(), "フォーカスを自動設定しました　拡大率=3.5");
}

// Display 3 is held as draw_mode 11. With material the colouring goes through the attr hook, and
// the elems hook is not called.
TEST_F(DrawCommandTest, ElementsColouredByMaterial) {
  run("描画,3,material");
  EXPECT_EQ(s.view_panel.draw_mode, 11);
  EXPECT_EQ(s.view_panel.e_zokusei_mat, 1);
  EXPECT_TRUE(s.view_panel.colour_by_attr);
  EXPECT_TRUE(s.view_panel.mesh_but_raised);
  EXPECT_EQ(s.model.face_sel[7], -1);
  EXPECT_EQ(s.model.face_sel[8], -1);
  EXPECT_EQ(calls, (std::vector<std::string>{"axes", "faces2", "attr"}));
  EXPECT_EQ(messages(), std::vector<std::string>{"画像を表示"});
}

// The face build projects the nodes; without one the draw projects them itself, once.
TEST_F(DrawCommandTest, NodesProjectedOncePerDraw) {
  // With this hook empty the draw has to notice that and ask for the projection itself, between
  // the axes and the elements.
  s.view_panel.hooks.men_make_mac = nullptr;
  run("描画,4");
  EXPECT_EQ(calls, (std::vector<std::string>{"axes", "project0,0,0", "elems1"}));
}

TEST_F(DrawCommandTest, ModeOutsideOneToFourKeepsTheLastDisplay) {
  run("描画,2");
  EXPECT_EQ(calls, (std::vector<std::string>{"setten_sel", "nodes"}));
  calls.clear();
  run("描画,4");
  // 5 is no display of its own, so the display of 4, held as 12, is drawn again: the same three
  // calls appear twice.
  run("描画,5");
  EXPECT_EQ(s.view_panel.draw_mode, 12);
  EXPECT_EQ(calls, (std::vector<std::string>{"axes", "faces2", "elems1", "axes", "faces2", "elems1"}));
  EXPECT_FALSE(s.script.err_flag);

  // With 0 there is no earlier display to fall back on, so 7 is now an error.
  s.view_panel.draw_mode = 0;
  s.app.eng_mode = true;
  run("draw,7");
  EXPECT_TRUE(s.script.err_flag);
  EXPECT_EQ(messages().back(), "ERROR Please set from 1 to 4");
}

TEST_F(DrawCommandTest, RoutineModeEnablesPanelButtonsAndSkipsTheError) {
  s.script.macrok6 = true;
  run("描画,9");
  EXPECT_FALSE(s.script.err_flag);
  EXPECT_EQ(messages(), std::vector<std::string>{"画像を表示"});
  run("描画,1");
  EXPECT_TRUE(s.view_panel.prepost_node_buttons);
  run("描画,4");
  EXPECT_TRUE(s.view_panel.prepost_elem_buttons);
}

TEST_F(DrawCommandTest, PictureSavedUnderACheckedPath) {
  // The hooks below keep references to these two locals, and s outlives the test body, so nothing
  // may draw a picture after the body ends.
  std::vector<std::string> asked, saved;
  s.view_panel.hooks.out_chok_jpeg = [&](Session&, int, std::string_view name) {
    asked.emplace_back(name);
    return std::string(name);
  };
  s.view_panel.hooks.jpeg_save_all = [&](std::string_view p) { saved.emplace_back(p); };
  // The path is item 3; the empty item 2 has to be there to keep it in that place.
  run(R"(描画,1,,"C:\tmp\a.jpg")");
  EXPECT_FALSE(s.script.err_flag) << messages().back();
  EXPECT_EQ(asked, std::vector<std::string>{"C:\\tmp\\a.jpg"});
  EXPECT_EQ(s.script.line_tok[3], "C:\\tmp\\a.jpg");  // the quotes leave the item
  EXPECT_EQ(saved, asked);
  EXPECT_EQ(messages().back(), "画像を表示   C:\\tmp\\a.jpg　にて画像保存しました");

  run(R"(描画,1,,"a.jp")");  // four characters: nothing saved
  EXPECT_EQ(saved.size(), 1u);
  EXPECT_EQ(messages().back(), "画像を表示");
}

TEST_F(DrawCommandTest, PictureWithoutTheViewIsReported) {
  // The fixture sets neither picture hook, so a line asking for a picture must raise the error
  // flag instead of passing quietly.
  run(R"(描画,1,,"C:\tmp\a.jpg")");
  EXPECT_TRUE(s.script.err_flag);
}

TEST_F(DrawCommandTest, PrePostItemCheckCanRefuse) {
  s.script.script_window_shown = true;
  // A false answer stops the line before the angle is stored and before a message is written.
  s.prepost.item_check = [](Session&, int) { return false; };
  run("描画,ang,1,2,3");
  EXPECT_EQ(s.view_panel.geo.rec.angle(1), 0);
  EXPECT_TRUE(messages().empty());
}

}  // namespace
}  // namespace kv::script
