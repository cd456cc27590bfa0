#include "view/node_marks.h"

#include <gtest/gtest.h>

#include <QImage>
#include <array>
#include <functional>
#include <vector>

#include "commands/selection/selection_state.h"
#include "common/view_panel_state.h"
#include "common/view_rotation.h"
#include "import/reader_state.h"
#include "model/numbers.h"
#include "model/view_transform.h"
#include "results/contour_state.h"
#include "script/script_state.h"
#include "selection/bar_controls.h"
#include "selection/bar_state.h"
#include "session/session.h"
#include "support/qt_app.h"
#include "support/test_support.h"
#include "view/element_view.h"

namespace kv::view {
namespace {

class NodeMarks : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(kv::test::small_store(s, 40, 100));
    script::reset_for_run(s);
    s.view_panel.axes_on = false;
    connect_node_marks(s, view);
  }
  // A node whose screen point is (sx, sy); chosen and shown as given.
  int node(double sx, double sy, bool chosen, bool shown = true) {
    const int r = ++s.model.node_count;
    s.model.node_num[r] = r;
    model::set_node_index(s.model, r, r);
    s.model.node_xyz[r] = {0, 0, 0, 0, sx, sy, 0};
    s.model.node_flag[r][1] = chosen;
    s.model.shown_flag[r][1] = shown;
    return r;
  }
  void draw(int mode) {
    s.view_panel.draw_mode = mode;
    s.view_panel.hooks.byouga_nmaru();
  }
  int count(const std::function<bool(QColor)>& f) const {
    int n = 0;
    for (int y = 0; y < view.BakBMP.height(); ++y)
      for (int x = 0; x < view.BakBMP.width(); ++x) n += f(view.BakBMP.pixelColor(x, y));
    return n;
  }
  // Connected areas of pixels of exactly colour c.
  int areas(QColor c) const {
    const QImage& im = view.BakBMP;
    std::vector<char> seen(static_cast<std::size_t>(im.width() * im.height()), 0);
    int n = 0;
    for (int y0 = 0; y0 < im.height(); ++y0)
      for (int x0 = 0; x0 < im.width(); ++x0) {
        if (seen[static_cast<std::size_t>(y0 * im.width() + x0)] || im.pixelColor(x0, y0) != c) continue;
        ++n;
        std::vector<QPoint> stack{{x0, y0}};
        while (!stack.empty()) {
          const QPoint p = stack.back();
          stack.pop_back();
          if (p.x() < 0 || p.y() < 0 || p.x() >= im.width() || p.y() >= im.height()) continue;
          auto& f = seen[static_cast<std::size_t>(p.y() * im.width() + p.x())];
          if (f || im.pixelColor(p) != c) continue;
          f = 1;
          for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) stack.push_back({p.x() + dx, p.y() + dy});
        }
      }
    return n;
  }
  // Black where the picture has colour c, white elsewhere.
  QImage mask(QColor c) const {
    QImage m(view.BakBMP.size(), QImage::Format_RGB32);
    for (int y = 0; y < m.height(); ++y)
      for (int x = 0; x < m.width(); ++x) m.setPixelColor(x, y, view.BakBMP.pixelColor(x, y) == c ? Qt::black : Qt::white);
    return m;
  }
  static bool red(QColor c) { return c == QColor(255, 0, 0); }
  static bool black(QColor c) { return c == QColor(0, 0, 0); }
  static bool white(QColor c) { return c == QColor(255, 255, 255); }

  platform::HeadlessUiHost ui;
  Session s{ui, "/tmp"};
  ElementView view{s, 120, 90};
};

TEST_F(NodeMarks, ModeBMarksOnlyChosenNodesModeRShowsTheRestInBlack) {
  node(20, 20, false);
  node(60, 40, false);
  draw(1);
  EXPECT_EQ(count(white), 120 * 90);  // nothing chosen: no node mark at all
  draw(2);
  EXPECT_EQ(count(red), 0);
  EXPECT_EQ(areas(QColor(0, 0, 0)), 2);
  s.model.node_flag[2][1] = true;
  node(100, 70, true, false);  // chosen but not shown
  draw(2);
  EXPECT_EQ(areas(QColor(0, 0, 0)), 1);
  EXPECT_EQ(areas(QColor(255, 0, 0)), 1);
  EXPECT_TRUE(red(view.BakBMP.pixelColor(60, 40)));
  draw(1);
  EXPECT_EQ(areas(QColor(0, 0, 0)), 2);
  EXPECT_EQ(count(red), 0);
}

TEST_F(NodeMarks, NodeModesRoundHalvesAwayElementModesToEven) {
  EXPECT_EQ(model::Roun2(2.5), 3);
  EXPECT_EQ(model::Roun2(-2.5), -3);
  node(40.5, 30.5, true);
  draw(1);
  const QImage node_mode = view.BakBMP.copy();
  draw(11);
  EXPECT_EQ(view.BakBMP.copy(0, 0, 119, 89), node_mode.copy(1, 1, 119, 89));
  EXPECT_NE(view.BakBMP, node_mode);
}

TEST_F(NodeMarks, ElementModesPaintOnlyDots) {
  node(20, 20, true);
  node(60, 40, false);
  auto& rec = s.view_panel.geo.rec;
  rec.view_set[model::ViewRecord::kScale] = 1;
  rec.view_ofs[4] = 60, rec.view_ofs[5] = 45;  // a mark would lie in the picture
  s.model.constraints.entries = {{1, 123}};  // constraint marks are not drawn here
  draw(12);
  EXPECT_EQ(areas(QColor(255, 0, 0)), 1);
  EXPECT_EQ(areas(QColor(0, 0, 0)), 1);
  EXPECT_EQ(count([](QColor c) { return c == QColor(0, 0, 255) || c == QColor(0, 128, 0); }), 0);
}

TEST_F(NodeMarks, ConstraintCode31DrawsOneBlueAndOneRedTriangle) {
  auto& rec = s.view_panel.geo.rec;
  rec.view_set[model::ViewRecord::kScale] = 1;
  rec.view_ofs[4] = 60, rec.view_ofs[5] = 45;
  rec.view_rot[1][1] = 30, rec.view_rot[2][1] = 20, rec.view_rot[3][1] = 10;
  s.view_panel.marks.bc_mark_size = 30;
  node(0, 0, true, false);  // chosen, not shown: no dot of its own in node mode r
  app::Kaiten(s, 30, 20, 10);
  s.model.constraints.entries = {{1, 0}};
  const QColor blue(0, 0, 255), red(255, 0, 0), green(0, 128, 0);
  auto marks = [&](int code) {
    s.model.constraints.entries[0].code = code;
    draw(2);
    EXPECT_EQ(count([&](QColor c) { return c == green; }), 0) << code;
    EXPECT_EQ(count([&](QColor c) { return c != blue && c != red && c != QColor(255, 255, 255); }), 0) << code;
    return std::array<QImage, 2>{mask(blue), mask(red)};
  };
  const auto x = marks(1), zz = marks(3);
  EXPECT_EQ(areas(red), 1);
  EXPECT_EQ(count([&](QColor c) { return c == blue; }), 0);
  marks(1);
  EXPECT_EQ(areas(blue), 1);
  const auto both = marks(31);
  EXPECT_TRUE(s.view_panel.marks.kousoku_shown);
  // The red triangle on top of the blue one, nothing else.
  EXPECT_EQ(both[1], zz[1]);
  QImage expect_blue = x[0];
  for (int y = 0; y < expect_blue.height(); ++y)
    for (int i = 0; i < expect_blue.width(); ++i)
      if (zz[1].pixelColor(i, y) == Qt::black) expect_blue.setPixelColor(i, y, Qt::white);
  EXPECT_EQ(both[0], expect_blue);
  EXPECT_GT(count([&](QColor c) { return c == blue; }), 20);

  marks(456);
  EXPECT_EQ(count([](QColor c) { return c != QColor(255, 255, 255); }), 0);
}

TEST_F(NodeMarks, SharingDisplayColoursNodesInTheCountRange) {
  node(20, 20, true);
  node(60, 40, true);
  node(100, 70, false);
  s.model.sort_tmp_index[1] = 4;
  s.model.sort_tmp_index[2] = 1;
  s.model.sort_tmp_index[3] = 4;
  s.sel.sel_range.lower = s.sel.sel_range.upper = 4;
  s.view_panel.draw_mode = 2;
  s.view_panel.hooks.byouga_nmaru_t();
  // Every node black first, then the chosen one in range red on top.
  EXPECT_EQ(areas(QColor(0, 0, 0)), 2);
  EXPECT_EQ(areas(QColor(255, 0, 0)), 1);
  EXPECT_TRUE(red(view.BakBMP.pixelColor(20, 20)));
  s.view_panel.draw_mode = 1;
  s.view_panel.hooks.byouga_nmaru_t();
  EXPECT_EQ(areas(QColor(0, 0, 0)), 1);
  EXPECT_TRUE(black(view.BakBMP.pixelColor(20, 20)));
}

// The node modes add the data caption (and the legend under a contour); the
// element modes' dots stand alone.
TEST_F(NodeMarks, NodeModesCarryTheDataCaption) {
  kv::test::qt_app();
  node(20, 20, true);
  s.contour.fname_box = {5, 30, 60, 20};
  for (const auto& [mode, captioned] : {std::pair{2, true}, {1, true}, {12, false}}) {
    s.readers.result_file.clear();
    draw(mode);
    const QImage plain = view.BakBMP;
    s.readers.result_file = "C:\\r\\a.frd";
    draw(mode);
    EXPECT_EQ(view.BakBMP != plain, captioned) << mode;
  }
}

// The redraw of the current mode paints the sharing display in modes 6 and 7
// (counts coloured, and in 7 every node black under them).
TEST_F(NodeMarks, RedrawOfSharingModesPaintsTheCounts) {
  node(20, 20, true);
  node(60, 40, true);
  s.model.sort_tmp_index[1] = 4;
  s.model.sort_tmp_index[2] = 9;
  s.sel.sel_range.lower = s.sel.sel_range.upper = 4;
  for (const int mode : {6, 7}) {
    view.BakBMP.fill(Qt::white);
    s.view_panel.draw_mode = mode;
    view.byouga_all();
    EXPECT_FALSE(white(view.BakBMP.pixelColor(20, 20))) << mode;
    EXPECT_EQ(black(view.BakBMP.pixelColor(60, 40)), mode == 7) << mode;
  }
}

// The filter bar's "番号" turns the dots into numbers and back.
TEST_F(NodeMarks, NumberButtonDrawsNumbersPressedAgainDots) {
  kv::test::qt_app();
  node(20, 20, true);
  draw(1);
  const QImage dots = view.BakBMP.copy();
  selection::v_bangouClick(s);
  EXPECT_TRUE(s.bar.v_bangou_lowered);
  const QImage numbers = view.BakBMP.copy();
  EXPECT_NE(numbers, dots);
  int text = 0;  // "1" drawn right of and below the node
  for (int y = 20; y < 40; ++y)
    for (int x = 20; x < 35; ++x) text += black(numbers.pixelColor(x, y));
  EXPECT_GT(text, 3);
  selection::v_bangouClick(s);
  EXPECT_EQ(view.BakBMP, dots);
}

// The node labels: text on white at the node with a dot in the colour of the
// label's kind; labels of hidden nodes are not drawn.
TEST_F(NodeMarks, LabelsInTheColoursOfTheirKinds) {
  kv::test::qt_app();
  node(20, 20, true);
  node(70, 50, true);
  node(100, 20, false);
  auto& m = s.model;
  m.node_label[1] = {"A", 1, 2};
  m.node_label[2] = {"B", 2, 5};
  m.node_label[3] = {"C", 3, 1};
  m.node_label_count = 3;
  int shown = 0;
  view.show = [&shown](const QImage&) { ++shown; };
  s.view_panel.hooks.byouga_nyuryoku();
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(view.BakBMP.pixelColor(20, 20), QColor(0, 0, 255));
  EXPECT_EQ(view.BakBMP.pixelColor(70, 50), QColor(155, 0, 155));
  // The text lies right of and below its node, beyond the dot.
  int text = 0;
  for (int y = 20; y < 45; ++y)
    for (int x = 24; x < 60; ++x) text += !white(view.BakBMP.pixelColor(x, y));
  EXPECT_GT(text, 0);
  EXPECT_EQ(count(black), 0);  // node 3 is hidden
}

}  // namespace
}  // namespace kv::view
