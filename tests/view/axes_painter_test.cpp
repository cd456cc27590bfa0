/*
 * Checks the axis and wire-frame painters by drawing into an in-memory image and counting pixels
 * of exact colours. The fixture sets up a 400 by 300 view at scale 10, and turn brings the
 * session's rotation up to date before the first draw. Each draw has its own block, so the
 * QPainter has ended before the image is read or filled again. The painters also write back to the
 * session, and the tests check some of those values, such as the triad's pixel positions.
 */
#include "view/axes_painter.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <cstdlib>

#include "commands/node/node_state.h"
#include "common/view_panel_state.h"
#include "common/view_rotation.h"
#include "main_window/main_window_state.h"
#include "model/view_transform.h"
#include "model/waits.h"
#include "script/script_state.h"
#include "session/session.h"
#include "support/test_support.h"

namespace kv::view {
namespace {

class AxesPainterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(kv::test::small_store(s, 20, 50));
    script::reset_for_run(s);
    s.win.main_width = 400;
    s.win.main_height = 300;
    auto& r = s.view_panel.geo.rec;
    r.view_set[model::ViewRecord::kScale] = 10;
    r.view_ofs[4] = 200;
    r.view_ofs[5] = 150;
    for (auto [x, y, z] : {std::array<double, 3>{-5, -5, -5}, {5, 5, 5}}) {
      int k = ++s.model.node_count;
      s.model.node_num[k] = k;
      // Slots 1 to 3 hold the model coordinates; the screen coordinates from slot 4 on start at 0.
      // The two nodes are opposite corners of a cube of side 10.
      s.model.node_xyz[k] = {0, x, y, z, 0, 0, 0};
    }
  }
  void turn(double a, double b, double c) {
    auto& r = s.view_panel.geo.rec;
    r.view_rot[1][1] = a, r.view_rot[2][1] = b, r.view_rot[3][1] = c;
    app::Kaiten(s, a, b, c);
  }
  // Pixels of colour c ($BBGGRR) in the picture.
  int count(const QImage& img, int c) {
    // Red sits in the low byte: 0xFF0000 gives red 0, green 0, blue 255.
    const QColor want(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
      for (int x = 0; x < img.width(); ++x) n += img.pixelColor(x, y) == want;
    return n;
  }
  void save(const QImage& img, const char* name) {
    if (const char* dir = std::getenv("KV_TEST_IMAGES")) img.save(QString::fromUtf8(dir) + "/" + name);
  }

  // Declared before s, because members are constructed in this order and the session is built with
  // ui.
  platform::HeadlessUiHost ui;
  Session s{ui, "/tmp"};
};

TEST_F(AxesPainterTest, GlobalTriadInItsColoursOnlyWhileTheToggleIsOn) {
  turn(30, 30, 0);
  QImage img(400, 300, QImage::Format_RGB32);
  img.fill(Qt::white);
  {
    QPainter p(&img);
    Byouga_Jiku_0(s, p);
  }
  save(img, "axes_global.png");
  for (int c : {0xFF0000, 0x008000, 0x0000FF}) EXPECT_GT(count(img, c), 20) << std::hex << c;
  // The x tip lies where the transform puts it: left of the origin (model +x runs left).
  const auto& a = s.view_panel.geo.axes;
  EXPECT_LT(a.triad_pix[2][0], a.triad_pix[1][0]);

  s.view_panel.axes_on = false;
  img.fill(Qt::white);
  {
    QPainter p(&img);
    Byouga_Jiku_0(s, p);
  }
  EXPECT_EQ(count(img, 0xFFFFFF), 400 * 300);
}

TEST_F(AxesPainterTest, LocalAxesWithBandsOfTheChosenSystems) {
  turn(20, 10, 0);
  auto& n = s.nodes;
  n.csys_info = {2, 1, 2};
  n.csys_tab[1] = {11, 0, 0, 0, 0, 0, 0};
  n.csys_tab[2] = {11, -8, 4, 0, 90, 0, 0};
  s.view_panel.geo.rec.view_set[model::ViewRecord::kScale] = 8;
  QImage img(400, 300, QImage::Format_RGB32);
  img.fill(Qt::white);
  {
    QPainter p(&img);
    Byouga_Jiku_0(s, p);
    Byouga_Jiku(s, p);
  }
  save(img, "axes_local.png");
  EXPECT_TRUE(n.panel.shown);
  EXPECT_TRUE(s.view_panel.axis_display3_enabled);
  EXPECT_GT(count(img, 0xFF0000), 100);  // blue band edges and x axes
  const int blue_shades = count(img, model::RColor(127, 127, 255));
  EXPECT_GT(blue_shades, 0);

  s.view_panel.axis_display = 2;  // global axes only
  img.fill(Qt::white);
  {
    QPainter p(&img);
    Byouga_Jiku(s, p);
  }
  EXPECT_EQ(count(img, 0xFFFFFF), 400 * 300);
  // A first entry of 0 must clear both flags; only they are checked here, so the image is not
  // refilled.
  n.csys_info = {0, 1, 1};
  {
    QPainter p(&img);
    Byouga_Jiku(s, p);
  }
  EXPECT_FALSE(n.panel.shown);
  EXPECT_FALSE(s.view_panel.axis_display3_enabled);
}

TEST_F(AxesPainterTest, WireFrameInFourQuarterPasses) {
  turn(0, 0, 0);
  auto& g = s.view_panel.geo;
  g.frame_tab.assign(14, model::TFrameLine{});
  g.frame_tab[1] = {model::TFrameEnd{0, 0, 0}, model::TFrameEnd{-10, 0, 0}};
  g.frame_tab[13] = {model::TFrameEnd{0, 5, 0}, model::TFrameEnd{-10, 5, 0}};
  s.view_panel.axes_on = false;
  QImage img(400, 300, QImage::Format_RGB32);
  for (int lines : {13, -13}) {
    g.frame_lines = lines;
    img.fill(Qt::red);
    {
      QPainter p(&img);
      Byouga_Frame_c(s, p, 400, 300);
    }
    const int black = count(img, 0);
    // Line 1 is 100 pixels long, line 13 as well; a negative count skips 1..12.
    if (lines > 0) {
      EXPECT_GT(black, 190) << lines;
    } else {
      EXPECT_GT(black, 95) << lines;
      EXPECT_LT(black, 110) << lines;
    }
  }
  // The image still holds the last pass, so the saved file shows the -13 case.
  save(img, "wire_frame.png");
}

}  // namespace
}  // namespace kv::view
