/*
 * Checks the contour drawing at two levels. The first tests fill node, face and order rows by hand
 * and call a single painter on a plain image; the later ones connect an ElementView and run
 * Byouga_bunpu, which paints into the view's BakBMP and hands the picture to the show callback.
 * The results are read from exact pixel colours and from the session fields that the draw changes.
 * The fixture's value range runs from 0 to 3, and the test values are chosen against it.
 */
#include "view/contour_view.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include "commands/selection/selection_state.h"
#include "common/face_build.h"
#include "common/params_state.h"
#include "common/view_panel_state.h"
#include "common/view_rotation.h"
#include "import/reader_state.h"
#include "main_window/main_form.h"
#include "main_window/main_window_state.h"
#include "model/colour_scale.h"
#include "model/face_list.h"
#include "model/view_transform.h"
#include "platform/ui_host.h"
#include "results/contour_state.h"
#include "script/script_state.h"
#include "session/session.h"
#include "support/qt_app.h"
#include "support/test_support.h"
#include "view/element_view.h"
#include "view/legend.h"

namespace kv::view {
namespace {

class ContourViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The captions need fonts.
    kv::test::qt_app();
    ASSERT_TRUE(kv::test::small_store(s, 120, 200));
    script::reset_for_run(s);
    s.win.main_width = 400;
    s.win.main_height = 300;
    s.contour.cont_range = {3, 0, 0, 3, 0, 1, 3, 0, 0, 0, 3};
  }
  // Node row r at screen point (x, y) with value v.
  void node(int r, double x, double y, double v) {
    // Writes the screen slots 4 and 5 directly, so no rotation is needed before a painter is
    // called. The node number lookup is not filled here.
    s.model.node_num[r] = r;
    s.model.node_xyz[r] = {0, 0, 0, 0, x, y, 0};
    s.model.plot_value[r] = v;
    s.model.node_count = std::max(s.model.node_count, r);
  }
  int count(const QImage& img, QColor c) {
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
      for (int x = 0; x < img.width(); ++x) n += img.pixelColor(x, y) == c;
    return n;
  }

  platform::HeadlessUiHost ui;
  Session s{ui, "/tmp"};
};

TEST_F(ContourViewTest, FaceBelowTheScaleIsPureBlueAndTheDrawClearsStop) {
  for (double v : {-5.0, 7.0}) {
    // All four corners lie beyond the same end of the scale: -5 and -5.5 are below 0, 7 and 6.5
    // above 3. The square spans 20 to 120, so (70, 70) is its middle and (20, 70) lies on its left
    // edge.
    node(1, 20, 20, v), node(2, 120, 20, v), node(3, 120, 120, v), node(4, 20, 120, v - 0.5);
    s.model.face_tab[1] = {0, 1, 1, 2, 3, 4};
    s.model.face_flag[1][1] = true;
    s.model.face_count = 1;
    // The face list is made by hand, so its drawing order must be given too.
    s.model.sort_index[1] = 1;
    // Raised beforehand, so that the check after the draw shows that Bunpu_New cleared it.
    s.app.stop_flag = true;
    QImage img(200, 200, QImage::Format_RGB32);
    img.fill(Qt::white);
    {
      QPainter p(&img);
      Bunpu_New(s, p);
    }
    EXPECT_EQ(img.pixelColor(70, 70), v < 0 ? QColor(0, 0, 255) : QColor(255, 0, 0)) << v;
    EXPECT_EQ(img.pixelColor(20, 70), QColor(Qt::black));  // the outline
    EXPECT_FALSE(s.app.stop_flag);
  }
}

TEST_F(ContourViewTest, MarkerNeedsASelectionPass) {
  node(1, 50, 50, 4), node(2, 60, 80, 1);
  // Node rows from the largest value to the smallest: row 1 holds 4, row 2 holds 1.
  s.model.value_order[1] = 1, s.model.value_order[2] = 2;
  s.contour.maxmin_rank = 1;
  QImage img(400, 300, QImage::Format_RGB32);
  img.fill(Qt::white);
  {
    QPainter p(&img);
    Draw_max_min(s, p);  // n = 0: no selection pass yet
  }
  EXPECT_EQ(count(img, Qt::white), 400 * 300);
  // Nothing else changes between the two draws, so this count alone makes the marker appear. The
  // image is still all white.
  s.sel.sel_rec.sel_count = 2;
  {
    QPainter p(&img);
    Draw_max_min(s, p);
  }
  EXPECT_GT(count(img, QColor(125, 0, 0)), 50);  // leader line and frame in dark red
}

TEST_F(ContourViewTest, ContourPictureWithLegendAndCaption) {
  ElementView view(s, 400, 300);
  connect_element_view(s, view);
  // A unit hexahedron, the value along x.
  const double p[8][3] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1}};
  model::ModelStore& m = s.model;
  for (int k = 0; k < 8; ++k) {
    const int r = ++m.node_count;
    m.node_num[r] = r;
    model::set_node_index(m, r, r);
    m.node_xyz[r] = {0, p[k][0], p[k][1], p[k][2], 0, 0, 0};
    // x is 0 or 1, so the values are 0 and 3 and the faces cross the whole scale.
    m.plot_value[r] = 3 * p[k][0];
  }
  m.elem_count = 1;
  m.elem_node[1] = {};
  m.elem_node[1][0] = 8;
  for (int k = 0; k < 8; ++k) m.elem_node[1][k + 1] = k + 1;
  m.elem_attr[1] = {8, 1, 1, 1, 1};
  m.elem_flag[1][1] = m.elem_flag[1][2] = true;
  m.shown_flag[1][2] = true;
  s.view_panel.geo.rec.view_set[model::ViewRecord::kScale] = 60;
  auto& r = s.view_panel.geo.rec;
  r.view_rot[1][1] = 30, r.view_rot[2][1] = 30, r.view_rot[3][1] = 0;
  // The turn comes before the face build, which picks the faces towards the viewer from the turned
  // coordinates.
  app::Kaiten(s, 30, 30, 0);
  app::men_make_mac(s, 1);
  s.app.eng_mode = true;
  s.readers.result_file = "/tmp/case1.frd";
  s.contour.scale_box = {300, 40, 60, 240};
  s.contour.fname_box = {20, 150, 100, 20};
  int shown = 0;
  // Counts the pictures handed out; one Byouga_bunpu must give exactly one.
  view.show = [&shown](const QImage&) { ++shown; };
  Byouga_bunpu(s, view);
  EXPECT_EQ(shown, 1);
  EXPECT_TRUE(s.contour.contour_active);
  EXPECT_EQ(s.contour.scale_box.height, 100);  // 3 bands at pitch 12
  // Every band colour appears, in the faces and the legend's swatches.
  for (double v : {1.0, 2.0, 3.0}) {
    // The packed colour has red in its low byte, so it is taken apart here before the comparison.
    // The values 1, 2 and 3 stand for the three bands.
    const int c = model::BColor_f(v, 0, 3);
    EXPECT_GT(count(view.BakBMP, QColor(c & 0xFF, (c >> 8) & 0xFF, c >> 16)), 20) << v;
  }
  EXPECT_EQ(s.contour.fname_box.width, 103);
  EXPECT_EQ(view.BakBMP.pixelColor(20, 155), QColor(Qt::black));  // the caption's frame
}

// The contour picture hides the constraint and load toggles, gives the
// parameter display panel back as it was, and names its quantity in the
// information window.
TEST_F(ContourViewTest, ContourPaintNamesTheQuantityAndRestoresTheParameterPanel) {
  ElementView view(s, 400, 300);
  connect_element_view(s, view);
  node(1, 20, 20, 0), node(2, 120, 20, 1), node(3, 120, 120, 2), node(4, 20, 120, 3);
  s.model.elem_count = 1;
  s.model.elem_node[1] = {};
  s.model.elem_node[1][0] = 4;
  for (int k = 1; k <= 4; ++k) s.model.elem_node[1][k] = k;
  s.sel.post.post_item = "ミーゼス";
  // Both starting states are tried, since a draw that simply switched the panel on at the end
  // would pass with true alone.
  for (bool shown : {true, false}) {
    s.params.row.panel26.visible = shown;
    app::place(s, app::Ctl::P_kousoku).visible = app::place(s, app::Ctl::P_kajyuu).visible = true;
    // Starts as true, so the check below also fails if show is never called.
    bool panel_during = true;
    view.show = [&](const QImage&) { panel_during = s.params.row.panel26.visible; };
    Byouga_bunpu(s, view);
    EXPECT_FALSE(panel_during);
    EXPECT_EQ(s.params.row.panel26.visible, shown);
    EXPECT_FALSE(app::place(s, app::Ctl::P_kousoku).visible);
    EXPECT_FALSE(app::place(s, app::Ctl::P_kajyuu).visible);
    EXPECT_EQ(s.sel.post.info_item, "ミーゼス");
    EXPECT_EQ(s.sel.post.result_name, "ミーゼス");
  }
}

}  // namespace
}  // namespace kv::view
