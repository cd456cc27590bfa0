// The painters write faces straight into the picture's rows; a 24-bit picture
// goes through QPainter with the same shapes. Both pictures of one face list
// must agree everywhere but next to an edge or line (the two draw one-pixel
// lines a pixel apart here and there): a pixel may differ only where one of
// the pictures changes colour within one pixel of it. Inside faces and bands
// colours and covering order must be the same.
#include "view/face_raster.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "common/view_panel_state.h"
#include "model/face_paint.h"
#include "platform/ui_host.h"
#include "results/contour_state.h"
#include "script/script_state.h"
#include "session/session.h"
#include "support/qt_app.h"
#include "support/test_support.h"
#include "view/contour_view.h"
#include "view/element_view.h"

namespace kv::view {
namespace {

constexpr int kW = 320, kH = 240;

// Pixels that differ away from every colour change of both pictures; and how
// many differ next to one.
struct Diff {
  int far = 0, near = 0;
};
Diff compare(const QImage& ref, const QImage& got) {
  Diff d;
  auto changes = [](const QImage& img, int x, int y) {
    for (int j = std::max(y - 1, 0); j <= std::min(y + 1, kH - 1); ++j)
      for (int i = std::max(x - 1, 0); i <= std::min(x + 1, kW - 1); ++i)
        if (img.pixel(i, j) != img.pixel(x, y)) return true;
    return false;
  };
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      if (ref.pixel(x, y) == got.pixel(x, y)) continue;
      ++(changes(ref, x, y) || changes(got, x, y) ? d.near : d.far);
    }
  return d;
}

class FaceRasterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    kv::test::qt_app();
    ASSERT_TRUE(kv::test::small_store(s, 3000, 4000));
    script::reset_for_run(s);
    s.contour.cont_range = {6, 0, 0, 6, 0, 1, 6, 0, 0, 0, 6};
  }
  std::uint32_t next() { return seed = seed * 1664525u + 1013904223u; }
  double uniform(double a, double b) { return a + (b - a) * (next() >> 8) / double(1 << 24); }
  int node(double x, double y, double depth) {
    const int r = ++s.model.node_count;
    s.model.node_num[r] = r;
    s.model.node_xyz[r] = {0, 0, 0, 0, x, y, depth};
    s.model.plot_value[r] = uniform(0, 6);
    return r;
  }
  // Faces of every size from below a pixel to a fifth of the picture, some
  // partly or wholly outside it: quadrilaterals, triangles (corner 4 = 3),
  // bars (corners 1 2 1 2) and a few crossed quadrilaterals; shells and
  // solids, chosen or not, in random depth order.
  void faces(int count) {
    model::ModelStore& m = s.model;
    for (int f = 1; f <= count; ++f) {
      const double size = f % 3 == 0 ? uniform(0.2, 1.5) : uniform(1, 60);
      const double cx = uniform(-40, kW + 40), cy = uniform(-40, kH + 40), d = uniform(-100, 100);
      int c[4];
      for (int k = 0; k < 4; ++k) {
        const double a = (k + uniform(-0.3, 0.3)) * 1.5708;
        c[k] = node(cx + size * std::cos(a), cy + size * std::sin(a), d);
      }
      const int kind = f % 17;
      if (kind == 5) c[3] = c[2];
      if (kind == 9) c[2] = c[0], c[3] = c[1];
      if (kind == 11) std::swap(c[1], c[2]);
      m.face_tab[f] = {0, f % 4 == 0 ? -1 : static_cast<int>(f % 3), c[0], c[1], c[2], c[3]};
      m.face_flag[f][1] = next() % 4 != 0;
    }
    m.face_count = m.face_total = count;
    m.elem_count = count;
    s.view_panel.look.axis_row_count = 0;
    model::face_depth_keys(m);
    sort_visible_faces(m, count, kW, kH);
  }
  // The same walk into a 32-bit picture (rows written directly) and a
  // 24-bit one (QPainter).
  template <class Paint>
  Diff both(Paint paint) {
    QImage rows(kW, kH, QImage::Format_RGB32), ref(kW, kH, QImage::Format_RGB888);
    rows.fill(Qt::white);
    ref.fill(Qt::white);
    {
      QPainter p(&rows);
      paint(p);
    }
    {
      QPainter p(&ref);
      paint(p);
    }
    rows_differ_from_white = rows != QImage(kW, kH, QImage::Format_RGB32);
    save(rows, "rows"), save(ref, "ref");
    return compare(ref.convertToFormat(QImage::Format_RGB32), rows);
  }
  void save(const QImage& img, const char* what) {
    if (const char* dir = std::getenv("KV_TEST_IMAGES")) img.save(QString::fromUtf8(dir) + "/raster_" + QString::fromStdString(name) + "_" + what + ".png");
  }

  platform::HeadlessUiHost ui;
  Session s{ui, "/tmp"};
  std::uint32_t seed = 12345;
  std::string name;
  bool rows_differ_from_white = false;
};

TEST_F(FaceRasterTest, FacesMatchThePainterPictureButNextToEdges) {
  faces(700);
  struct Case {
    const char* name;
    int painter;  // 0 flat, 1..3 shaded along x, y, z
    int draw_mode;
  };
  const Case cases[] = {{"flat12", 0, 12}, {"flat11", 0, 11}, {"shadedz12", 3, 12}, {"shadedx11", 1, 11},
                        {"quarters51", 0, 51}, {"outline61", 0, 61}, {"outline72", 0, 72}};
  for (const Case& c : cases) {
    name = c.name;
    s.view_panel.draw_mode = c.draw_mode;
    const Diff d = both([&](QPainter& p) {
      switch (c.painter) {
        case 0: Byouga_em(s, p, false); break;
        case 1: Byouga_em_x(s, p, false); break;
        default: Byouga_em_z(s, p, false); break;
      }
    });
    EXPECT_TRUE(rows_differ_from_white) << c.name;
    EXPECT_EQ(d.far, 0) << c.name << " (" << d.near << " differ next to edges)";
  }
}

TEST_F(FaceRasterTest, ContourBandsMatchThePainterPictureButNextToEdges) {
  faces(500);
  for (int mode : {11, 12}) {
    name = "contour" + std::to_string(mode);
    s.view_panel.draw_mode = mode;
    const Diff d = both([&](QPainter& p) { Bunpu_New(s, p); });
    EXPECT_TRUE(rows_differ_from_white) << mode;
    EXPECT_EQ(d.far, 0) << mode << " (" << d.near << " differ next to edges)";
  }
}

// Enough faces for the walk to be split over the cores, each piece recording
// into its own lane: still the painter's picture.
TEST_F(FaceRasterTest, FacesWalkedOnAllCoresMatchThePainterPicture) {
  ASSERT_TRUE(kv::test::small_store(s, 100000, 100001));
  script::reset_for_run(s);
  s.contour.cont_range = {6, 0, 0, 6, 0, 1, 6, 0, 0, 0, 6};
  faces(24000);
  s.view_panel.draw_mode = 12;
  name = "cores_flat";
  Diff d = both([&](QPainter& p) { Byouga_em(s, p, false); });
  EXPECT_EQ(d.far, 0) << d.near << " differ next to edges";
  name = "cores_shaded";
  d = both([&](QPainter& p) { Byouga_em_y(s, p, false); });
  EXPECT_EQ(d.far, 0) << d.near << " differ next to edges";
  name = "cores_contour";
  d = both([&](QPainter& p) { Bunpu_New(s, p); });
  EXPECT_EQ(d.far, 0) << d.near << " differ next to edges";
}

// The depth order: the faces wholly outside the picture first, in row order,
// then the others by their depth keys, each position carrying its face's key.
TEST_F(FaceRasterTest, FacesOutsideThePictureComeFirstThenTheOthersByDepth) {
  faces(700);
  const model::ModelStore& m = s.model;
  std::vector<int> order(m.sort_index.begin() + 1, m.sort_index.begin() + 701);
  std::vector<double> keys(m.sort_key.begin() + 1, m.sort_key.begin() + 701);
  model::face_depth_keys(s.model);  // every face's own key again, by row
  auto beyond = [&](int f) {
    double x0 = 1e9, x1 = -1e9, y0 = 1e9, y1 = -1e9;
    for (int k = 2; k <= 5; ++k) {
      const auto& q = m.node_xyz[m.face_tab[f][k]];
      x0 = std::min(x0, q[4]), x1 = std::max(x1, q[4]), y0 = std::min(y0, q[5]), y1 = std::max(y1, q[5]);
    }
    return x1 < 0.5 || y1 < 0.5 || x0 > kW - 1.5 || y0 > kH - 1.5;
  };
  std::vector<int> seen(701, 0);
  std::size_t first_in = 0;
  while (first_in < order.size() && (first_in == 0 || order[first_in] > order[first_in - 1]) && beyond(order[first_in]))
    ++first_in;
  EXPECT_GT(first_in, 10u);
  EXPECT_LT(first_in, 350u);
  for (std::size_t i = 0; i < order.size(); ++i) {
    const int f = order[i];
    ASSERT_TRUE(f >= 1 && f <= 700 && !seen[f]++) << i;
    EXPECT_EQ(keys[i], m.sort_key[f]) << "position " << i + 1 << " face " << f;
    if (i > first_in) {
      EXPECT_LE(keys[i - 1], keys[i]) << i + 1;
    }
  }
}

// Shapes that cross a band of rows, lie beyond the picture or within one
// pixel, and enough shapes for the cores to share: the later shape wins where
// shapes overlap, whatever band paints it.
TEST_F(FaceRasterTest, LaterShapesCoverEarlierOnesAcrossBands) {
  QImage img(kW, kH, QImage::Format_RGB32);
  img.fill(Qt::white);
  auto corner = [](int k) { return QPoint(10 + 3 * (k % 90), 5 + 7 * (k / 90)); };
  {
    FaceRaster r(img);
    // Two layers of 2,700 squares, each square overlapping its neighbour;
    // the second layer (blue) covers the first (green) exactly.
    for (int layer = 0; layer < 2; ++layer)
      for (int k = 0; k < 2700; ++k) {
        const QPoint c = corner(k);
        const QPoint q[4] = {c, c + QPoint(4, 0), c + QPoint(4, 4), c + QPoint(0, 4)};
        r.polygon(q, 4, layer ? 0xFF0000 : 0x00FF00, 0);
      }
    const QPoint tall[4] = {{290, -30}, {310, -30}, {310, 400}, {290, 400}};  // every band
    r.polygon(tall, 4, 0x0000FF, 0x0000FF);
    const QPoint away[4] = {{-50, 10}, {-10, 10}, {-10, 40}, {-50, 40}};
    r.polygon(away, 4, 0x000000, 0x000000);
    const QPoint dot[4] = {{315, 100}, {315, 100}, {315, 100}, {315, 100}};
    r.polygon(dot, 4, 0xFFFFFF, 0x00FFFF);
    r.line({0, 239}, {319, 230}, 0x00FFFF);
    r.finish();
  }
  EXPECT_EQ(img.pixelColor(300, 0), QColor(255, 0, 0));
  EXPECT_EQ(img.pixelColor(300, 220), QColor(255, 0, 0));
  EXPECT_EQ(img.pixelColor(0, 20), QColor(Qt::white));
  EXPECT_EQ(img.pixelColor(315, 100), QColor(255, 255, 0));
  EXPECT_EQ(img.pixelColor(0, 239), QColor(255, 255, 0));
  EXPECT_EQ(img.pixelColor(319, 230), QColor(255, 255, 0));
  int green = 0;
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) green += img.pixelColor(x, y) == QColor(0, 255, 0);
  EXPECT_EQ(green, 0);
  // Each square shows one column of its fill beside the next one's outline.
  for (int k : {0, 89, 90, 1000, 2699}) {
    const QPoint c = corner(k);
    EXPECT_EQ(img.pixelColor(c + QPoint(1, 2)), QColor(0, 0, 255)) << k;
    EXPECT_EQ(img.pixelColor(c + QPoint(0, 2)), QColor(Qt::black)) << k;
  }
}

// Lists kept from one picture for the next: each picture equals that of a
// painter with lists of its own, whatever lanes and shapes the one before
// left (a painter dropped before finish() included).
TEST_F(FaceRasterTest, KeptListsPaintAsFreshOnes) {
  FaceRaster::Lists keep;
  for (int round = 0; round < 4; ++round) {
    QImage kept(kW, kH, QImage::Format_RGB32), fresh(kW, kH, QImage::Format_RGB32);
    kept.fill(Qt::white);
    fresh.fill(Qt::white);
    const int lanes = round % 2 == 0 ? 4 : 1;
    const int shapes = round == 1 ? 50 : 3000;
    {
      FaceRaster a(kept, &keep), b(fresh);
      a.set_lanes(lanes);
      b.set_lanes(lanes);
      for (int k = 0; k < shapes; ++k) {
        const int x = static_cast<int>(uniform(-3, kW + 2)), y = static_cast<int>(uniform(-3, kH + 2));
        const int reach = k % 5 == 0 ? 30 : 2;
        QPoint p[4];
        for (auto& q : p) q = QPoint(x + static_cast<int>(next() % reach), y + static_cast<int>(next() % reach));
        const int fill = static_cast<int>(next() & 0xFFFFFF), edge = static_cast<int>(next() & 0xFFFFFF);
        const int lane = k * lanes / shapes;
        a.polygon(p, 4, fill, edge, lane);
        b.polygon(p, 4, fill, edge, lane);
      }
      a.finish();
      b.finish();
    }
    EXPECT_EQ(kept, fresh) << "round " << round;
    FaceRaster dropped(kept, &keep);  // records and is dropped unpainted
    dropped.set_lanes(3);
    const QPoint big[4] = {{0, 0}, {kW, 0}, {kW, kH}, {0, kH}};
    dropped.polygon(big, 4, 0, 0, 2);
  }
}

// Shapes within two by two pixels are settled as pixels when they are
// recorded: the same picture as the general fill and lines give them,
// across bands of rows and at the picture's borders, each later shape
// covering the earlier ones.
TEST_F(FaceRasterTest, SmallShapesPaintAsTheGeneralFillAndLines) {
  QImage quick(kW, kH, QImage::Format_RGB32), general(kW, kH, QImage::Format_RGB32);
  quick.fill(Qt::white);
  general.fill(Qt::white);
  {
    FaceRaster a(quick), b(general);
    b.set_small_shapes(false);
    for (int k = 0; k < 30000; ++k) {
      const int x = static_cast<int>(uniform(-3, kW + 2)), y = static_cast<int>(uniform(-3, kH + 2));
      const int n = 2 + static_cast<int>(next() % 5);
      // Every tenth shape a little larger, so both kinds interleave.
      const int reach = k % 10 == 0 ? 3 : 2;
      QPoint p[FaceRaster::kMaxCorners];
      for (int i = 0; i < n; ++i) p[i] = QPoint(x + static_cast<int>(next() % reach), y + static_cast<int>(next() % reach));
      const int fill = static_cast<int>(next() & 0xFFFFFF), edge = static_cast<int>(next() & 0xFFFFFF);
      switch (k % 3) {
        case 0: a.polygon(p, n, fill, edge), b.polygon(p, n, fill, edge); break;
        case 1: a.outline(p, n, edge), b.outline(p, n, edge); break;
        default: a.line(p[0], p[1], edge), b.line(p[0], p[1], edge); break;
      }
    }
    a.finish();
    b.finish();
  }
  int changed = 0;
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      ASSERT_EQ(quick.pixel(x, y), general.pixel(x, y)) << x << "," << y;
      changed += quick.pixelColor(x, y) != QColor(Qt::white);
    }
  EXPECT_GT(changed, kW * kH / 4);
}

}  // namespace
}  // namespace kv::view

namespace kv::view {
namespace {

// Corners of points far off screen are clamped to the ends of the int range:
// a face reaching from one end to the other fills the picture it covers.
TEST_F(FaceRasterTest, FacesReachingTheEndsOfTheIntRangeFill) {
  QImage img(kW, kH, QImage::Format_RGB32);
  img.fill(Qt::white);
  {
    FaceRaster r(img);
    constexpr int lo = std::numeric_limits<int>::min(), hi = std::numeric_limits<int>::max();
    const QPoint q[4] = {{lo, lo}, {hi, lo}, {hi, hi}, {lo, hi}};
    r.polygon(q, 4, 0x0000FF, 0x0000FF);
    const QPoint t[3] = {{lo, 5}, {lo, 6}, {20, 100}};
    r.polygon(t, 3, 0x00FF00, 0x00FF00);
    r.finish();
  }
  EXPECT_EQ(img.pixelColor(kW / 2, kH / 2), QColor(255, 0, 0));
  EXPECT_EQ(img.pixelColor(0, 0), QColor(255, 0, 0));
}

}  // namespace
}  // namespace kv::view
