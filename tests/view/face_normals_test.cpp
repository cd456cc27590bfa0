// The solid-direction display: every shown hexahedron gets its arrow, also
// one behind another, and other kinds get none.
#include "view/face_normals.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <cmath>

#include "common/view_panel_state.h"
#include "common/view_rotation.h"
#include "model/view_transform.h"
#include "run/run_start.h"
#include "session/session.h"
#include "support/test_support.h"
#include "view/element_view.h"

namespace kv::view {
namespace {

class FaceNormals : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(kv::test::small_store(s, 120, 200));
    script::Trace_Shokica(s, true);
    s.view_panel.geo.rec.view_set[model::ViewRecord::kScale] = 60;
    s.view_panel.axes_on = false;
    connect_element_view(s, view);
  }
  // A unit hexahedron at (x0, 0, z0) whose bottom (nodes 1-4) lies at y = 0
  // and top (nodes 5-8) at y = 1, so that its arrow runs up the screen.
  void hexa(double x0, double z0, bool shown = true) {
    const double p[8][3] = {{0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0, 1}, {0, 1, 0}, {1, 1, 0}, {1, 1, 1}, {0, 1, 1}};
    auto& m = s.model;
    const int first = m.node_count + 1;
    for (int k = 0; k < 8; ++k) test::add_node(s, first + k, p[k][0] + x0, p[k][1], p[k][2] + z0);
    const int e = ++m.elem_count;
    m.elem_node[e] = {8, first, first + 1, first + 2, first + 3, first + 4, first + 5, first + 6, first + 7, 0, 0};
    m.elem_attr[e] = {8, 1, 1, 1, e};
    m.elem_flag[e][1] = shown;
  }
  // The screen point halfway along element e's arrow.
  QPoint middle(int e) {
    double x = 0, y = 0;
    for (int k = 1; k <= 8; ++k) {
      const auto& n = s.model.node_xyz[static_cast<std::size_t>(s.model.elem_node[e][k])];
      x += n[4] / 8, y += n[5] / 8;
    }
    return {static_cast<int>(std::nearbyint(x)), static_cast<int>(std::nearbyint(y))};
  }
  QColor at(QPoint p) { return view.BakBMP.pixelColor(p); }

  platform::HeadlessUiHost ui;
  Session s{ui, "/tmp"};
  ElementView view{s, 400, 300};
};

TEST_F(FaceNormals, HiddenHexahedraGetTheirArrowsToo) {
  hexa(0, 0);
  hexa(0.3, -3);  // behind the first, within its outline on the screen
  hexa(-1.5, 0, false);
  app::Kaiten(s, 0, 0, 0);
  s.model.face_sel[7] = -4;
  view.byouga_x();
  EXPECT_EQ(at(middle(1)), QColor(0, 0, 255));
  EXPECT_EQ(at(middle(2)), QColor(0, 0, 255));
  EXPECT_NE(middle(1).x(), middle(2).x());
  EXPECT_EQ(at(middle(3)), QColor(Qt::white));  // not chosen by the filter bar
}

TEST_F(FaceNormals, OnlyHexahedraHaveADirection) {
  hexa(0, 0);
  s.model.elem_node[1][8] = 0;  // no longer eight nodes
  app::Kaiten(s, 0, 0, 0);
  byouga_men_vec(s, view);
  for (int y = 0; y < view.BakBMP.height(); ++y)
    for (int x = 0; x < view.BakBMP.width(); ++x) ASSERT_EQ(view.BakBMP.pixelColor(x, y), QColor(Qt::white)) << x << "," << y;
}

}  // namespace
}  // namespace kv::view
