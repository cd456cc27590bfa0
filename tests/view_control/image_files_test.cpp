/*
 * Checks the helpers behind copying and saving pictures: limiting the crop frame to the client
 * area, moving it with the arrow buttons, choosing file names and messages, and computing
 * rectangles for the parameter picture and the zoom steps. Apart from the arrow test, they work on
 * plain values and are compared with exact results. The arrow test runs on a Session and reads the
 * frame and the bar state back after each press.
 */
#include "view_control/image_files.h"

#include <gtest/gtest.h>

#include "common/view_panel_state.h"
#include "platform/ui_host.h"
#include "selection/bar_state.h"
#include "session/session.h"

namespace kv::app {
namespace {

// The inner struct holds the corners before the call, the outer four the corners expected after
// it. Expected width and height are derived from those corners in the test.
struct FrameCase {
  struct {
    int left, top, right, bottom;
  } in;
  int left, top, right, bottom;
};

TEST(ImageFiles, FrameIsOrderedAndKeptInsideTheClientArea) {
  const FrameCase cases[] = {
      {{120, 80, 520, 370}, 120, 80, 520, 370},
      // the top-left handle dragged past the bottom-right one: corners swap
      {{600, 500, 200, 100}, 200, 100, 600, 500},
      // limits: row 29, column 1, 2 px from the right, 60 px from the bottom
      {{-5, 0, 2000, 2000}, 1, 29, 998, 640},
      {{0, 10, 998, 640}, 1, 29, 998, 640},
      {{1, 29, 999, 641}, 1, 29, 998, 640},
  };
  for (const FrameCase& c : cases) {
    CopyFrame f;
    f.left = c.in.left, f.top = c.in.top, f.right = c.in.right, f.bottom = c.in.bottom;
    // For a client area of 1000 by 700 the right limit is 1000 - 2 = 998 and the bottom limit 700
    // - 60 = 640. The input {-5, 0, 2000, 2000} therefore ends 997 wide and 611 high.
    normalise_copy_frame(f, 1000, 700);
    EXPECT_EQ(f.left, c.left);
    EXPECT_EQ(f.top, c.top);
    EXPECT_EQ(f.right, c.right);
    EXPECT_EQ(f.bottom, c.bottom);
    EXPECT_EQ(f.width, c.right - c.left);
    EXPECT_EQ(f.height, c.bottom - c.top);
  }
}

TEST(ImageFiles, ArrowButtonsMoveOneCornerOnePixelAndRedraw) {
  platform::HeadlessUiHost ui;
  Session s(ui, "/tmp");
  int redraws = 0;
  s.view_panel.mouse_hooks.copy_frame_set = [&] { ++redraws; };
  const struct {
    FrameArrow a;
    int dl, dt, dr, db;
  } cases[] = {
      {FrameArrow::y_Plus, 0, -1, 0, 0},      {FrameArrow::y_minus, 0, 1, 0, 0},
      {FrameArrow::x_minus, -1, 0, 0, 0},     {FrameArrow::x_plus, 1, 0, 0, 0},
      {FrameArrow::Ttaka_plus, 0, 0, 0, -1},  {FrameArrow::Ttaka_minus, 0, 0, 0, 1},
      {FrameArrow::THaba_Minus, 0, 0, -1, 0}, {FrameArrow::Thaba_plus, 0, 0, 1, 0},
  };
  for (const auto& c : cases) {
    // A copy, not a reference, because the call below changes the session's frame in place and the
    // checks need the difference.
    const CopyFrame before = s.view_panel.mouse.copy_frame;
    // Cleared so that the 3 expected below must come from this press and not from the previous
    // one.
    s.bar.copy_frame = 0;
    frame_arrow(s, c.a);
    const CopyFrame& f = s.view_panel.mouse.copy_frame;
    EXPECT_EQ(f.left - before.left, c.dl);
    EXPECT_EQ(f.top - before.top, c.dt);
    EXPECT_EQ(f.right - before.right, c.dr);
    EXPECT_EQ(f.bottom - before.bottom, c.db);
    EXPECT_EQ(s.bar.copy_frame, 3);
  }
  EXPECT_EQ(redraws, 8);
}

TEST(ImageFiles, DialogNameOfTheOtherKindIsCleared) {
  EXPECT_EQ(dialog_start_name("C:\\p\\a.jpg", PictureKind::Bmp), "");
  EXPECT_EQ(dialog_start_name("C:\\p\\a.JPG", PictureKind::Bmp), "");
  EXPECT_EQ(dialog_start_name("C:\\p\\a.bmp", PictureKind::Bmp), "C:\\p\\a.bmp");
  EXPECT_EQ(dialog_start_name("C:\\p\\a.bmp", PictureKind::Jpeg), "");
  EXPECT_EQ(dialog_start_name("C:\\p\\a.Bmp", PictureKind::Jpeg), "");
  EXPECT_EQ(dialog_start_name("C:\\p\\a.jpg", PictureKind::Jpeg), "C:\\p\\a.jpg");
  // A name too short to carry an extension is kept as it is.
  EXPECT_EQ(dialog_start_name("ab", PictureKind::Jpeg), "ab");
}

TEST(ImageFiles, QuestionsAndStatusTexts) {
  EXPECT_EQ(overwrite_question(false, "a.bmp", PictureKind::Bmp), "a.bmp に上書きします");
  EXPECT_EQ(overwrite_question(false, "a.jpg", PictureKind::Jpeg), "a.jpg に上書きします");
  EXPECT_EQ(overwrite_question(true, "a.bmp", PictureKind::Bmp), "OverWrite  a.bmp ? ");
  EXPECT_EQ(overwrite_question(true, "a.jpg", PictureKind::Jpeg), " OverWrite  a.jpg ? ");
  EXPECT_EQ(saved_status(true, "a.bmp", PictureKind::Bmp), "　Save Picture　a.bmp");
  EXPECT_EQ(saved_status(true, "a.jpg", PictureKind::Jpeg), "save a.jpg  (Jpeg data)");
  EXPECT_EQ(saved_status(false, "a.jpg", PictureKind::Jpeg), "　画像を　a.jpg　として保存しました。");
}

// The box is given as left, top, width, height. The picture loses 8 px of width and 7 px of
// height: 200 by 100 gives 192 by 93, while 30 by 10 would give 22 by 3 and is raised to 40 by 20.
TEST(ImageFiles, ParameterBoxPictureKeepsItsSmallestSize) {
  const results::TCaptionBox narrow{5, 40, 30, 10};
  PixelRect r = para_picture_rect(narrow, 3);
  EXPECT_EQ(r.left, 8);
  EXPECT_EQ(r.width(), 40);
  EXPECT_EQ(r.top, 44);
  EXPECT_EQ(r.height(), 20);
  const results::TCaptionBox wide{5, 40, 200, 100};
  r = para_picture_rect(wide, 19);
  EXPECT_EQ(r.width(), 192);
  EXPECT_EQ(r.height(), 93);
  EXPECT_EQ(para_picture_rect(wide, 20).width(), 188);  // 4 px narrower on the left
}

TEST(ImageFiles, ParameterPictureNameCutsTheExtensionOfTheFileNameOnly) {
  EXPECT_EQ(para_picture_name("C:\\w\\deck.k"), "C:\\w\\deck_temp.jpg");
  EXPECT_EQ(para_picture_name("C:\\w\\deck.inp"), "C:\\w\\deck_temp.jpg");
  // The dot belongs to the folder, so nothing is cut and the suffix is simply appended.
  EXPECT_EQ(para_picture_name("C:\\w.1\\deck"), "C:\\w.1\\deck_temp.jpg");
  EXPECT_EQ(para_picture_name(""), "");
}

TEST(ImageFiles, ZoomStepsGrowToTheWholePicture) {
  // Step 1 of 8 is an eighth of each side, rounded and centred: 1000 / 8 = 125, 653 / 8 = 81.6
  // gives 82, and the left edge is (1000 - 125) / 2 = 437.5, rounded to 438.
  PixelRect r = zoom_rect(1, 8, 1000, 653);
  EXPECT_EQ(r.width(), 125);
  EXPECT_EQ(r.height(), 82);
  EXPECT_EQ(r.left, 438);
  EXPECT_EQ(r.top, 286);
  r = zoom_rect(8, 8, 1000, 653);
  EXPECT_EQ(r.left, 0);
  EXPECT_EQ(r.top, 0);
  EXPECT_EQ(r.width(), 1000);
  EXPECT_EQ(r.height(), 653);
}

}  // namespace
}  // namespace kv::app
