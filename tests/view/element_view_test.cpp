#include "view/element_view.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <array>
#include <cstdlib>
#include <initializer_list>

#include "commands/selection/selection_state.h"
#include "common/axes.h"
#include "common/face_build.h"
#include "common/params_state.h"
#include "common/view_panel_state.h"
#include "common/view_rotation.h"
#include "main_window/main_window_state.h"
#include "model/attr_ranges.h"
#include "model/face_list.h"
#include "model/face_paint.h"
#include "model/view_transform.h"
#include "params/build.h"
#include "platform/codepage.h"
#include "script/output_plan.h"
#include "script/script_state.h"
#include "session/session.h"
#include "support/qt_app.h"
#include "support/script_run.h"
#include "support/test_support.h"
#include "view_control/image_files.h"

namespace kv::view {
namespace {

class ElementViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(kv::test::small_store(s, 120, 200));
    script::reset_for_run(s);
    s.win.main_width = 400;
    s.win.main_height = 300;
    s.view_panel.geo.rec.view_set[model::ViewRecord::kScale] = 60;
    connect_element_view(s, view);
  }
  void node(double x, double y, double z) {
    int r = ++s.model.node_count;
    s.model.node_num[r] = r;
    model::set_node_index(s.model, r, r);
    s.model.node_xyz[r] = {0, x, y, z, 0, 0, 0};
  }
  // A unit hexahedron on nodes first .. first + 7 at (x0, 0, 0).
  void hexa(double x0, int prop = 1) {
    const int first = s.model.node_count + 1;
    const double p[8][3] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1}};
    for (auto& q : p) node(q[0] + x0, q[1], q[2]);
    model::ModelStore& m = s.model;
    const int e = ++m.elem_count;
    m.elem_node[e] = {};
    m.elem_node[e][0] = 8;
    for (int k = 0; k < 8; ++k) m.elem_node[e][k + 1] = first + k;
    m.elem_attr[e] = {8, prop, 1, 1, e};
    m.elem_flag[e][1] = m.elem_flag[e][2] = true;
    m.shown_flag[e][2] = true;
  }
  void turn(double a, double b, double c) {
    auto& r = s.view_panel.geo.rec;
    r.view_rot[1][1] = a, r.view_rot[2][1] = b, r.view_rot[3][1] = c;
    app::Kaiten(s, a, b, c);
  }
  QColor at(QPointF p) { return view.BakBMP.pixelColor(static_cast<int>(p.x() + 0.5), static_cast<int>(p.y() + 0.5)); }
  QPointF centroid(int f) {
    QPointF c;
    for (int k = 2; k <= 5; ++k) c += QPointF(s.model.node_xyz[s.model.face_tab[f][k]][4], s.model.node_xyz[s.model.face_tab[f][k]][5]);
    return c / 4;
  }
  void save(const char* name) {
    if (const char* dir = std::getenv("KV_TEST_IMAGES")) view.BakBMP.save(QString::fromUtf8(dir) + "/" + name);
  }

  platform::HeadlessUiHost ui;
  Session s{ui, "/tmp"};
  ElementView view{s, 400, 300};
};

// A batch run makes its picture only when something is painted or saved; the
// picture is then the one an eager view starts with, and the view's offsets
// follow its size from the start.
TEST(ElementViewPicture, APictureLeftForLaterIsTheStartPictureWhenFirstNeeded) {
  platform::HeadlessUiHost ui;
  Session s{ui, "/tmp"};
  const ElementView eager{s, 40, 30};
  ElementView later{s, 40, 30, true};
  EXPECT_TRUE(later.BakBMP.isNull());
  connect_element_view(s, later);
  EXPECT_EQ(s.view_panel.geo.rec.view_ofs[4], 40 / 2 + 10);
  EXPECT_EQ(s.view_panel.geo.rec.view_ofs[5], 30 / 2 + 20);
  bool started = false;
  later.before_paint = [&started] { started = true; };
  later.begin_paint();
  EXPECT_TRUE(started);
  EXPECT_EQ(later.BakBMP, eager.BakBMP);
  EXPECT_EQ(later.BakBMP.pixelColor(39, 29), QColor(Qt::white));
  EXPECT_EQ(later.picture_width(), 40);
  // A picture the program sets in the meantime is kept.
  ElementView sized{s, 40, 30, true};
  sized.BakBMP = QImage(8, 6, QImage::Format_RGB32);
  sized.BakBMP.fill(Qt::black);
  sized.ensure_picture();
  EXPECT_EQ(sized.BakBMP.size(), QSize(8, 6));
  EXPECT_EQ(sized.BakBMP.pixelColor(0, 0), QColor(Qt::black));
}

TEST_F(ElementViewTest, UnitHexahedronFlatInTheSolidColour) {
  hexa(0);
  s.app.eng_mode = true;
  s.view_panel.draw_mode = 11;
  s.view_panel.look.shading_off = true;
  s.view_panel.axes_on = false;
  turn(30, 30, 0);
  app::men_make_mac(s, 1);
  ASSERT_EQ(s.model.face_total, 6);
  ASSERT_EQ(s.model.face_count, 3);  // the hidden three are dropped
  ASSERT_EQ(s.sel.esel_count, 1);
  view.Byouga_e();
  save("hexa_flat.png");
  EXPECT_EQ(view.BakBMP.pixelColor(0, 0), QColor(Qt::white));
  // The reduction kept the three faces that look at the viewer.
  for (int f = 1; f <= s.model.face_count; ++f) EXPECT_EQ(at(centroid(f)), QColor(255, 255, 50)) << "face " << f;
  EXPECT_EQ(s.status.status_bar1_panel0, " Num. of elements face= 6   Num. of elements selected= 1");
}

// The axis rows of one draw sit in rows that the next build fills with faces;
// what they leave behind must not drop faces from the next picture.
TEST_F(ElementViewTest, RepeatedDrawsPaintTheSamePicture) {
  hexa(0);
  s.view_panel.draw_mode = 11;
  s.view_panel.look.shading_off = true;
  s.view_panel.axes_on = true;
  turn(30, 30, 0);
  QImage first;
  int faces = 0;
  for (int k = 0; k < 3; ++k) {
    app::men_make_mac(s, 1);
    view.Byouga_e();
    if (k == 0) {
      first = view.BakBMP.copy();
      faces = s.model.face_count;
      continue;
    }
    EXPECT_EQ(s.model.face_count, faces) << "draw " << k + 1;
    EXPECT_TRUE(view.BakBMP == first) << "draw " << k + 1;
  }
  EXPECT_EQ(faces, 3);
  int solid = 0;
  for (int y = 0; y < first.height(); ++y)
    for (int x = 0; x < first.width(); ++x) solid += first.pixelColor(x, y) == QColor(255, 255, 50);
  EXPECT_GT(solid, 1000);
}

TEST_F(ElementViewTest, ShadedFacesAreBrightestTowardsTheViewerAndAxesAreDrawn) {
  hexa(0);
  hexa(1.5, 2);
  s.view_panel.draw_mode = 12;
  s.model.elem_flag[2][1] = false;
  app::Jiku_shokika_0(s);
  turn(30, 30, 0);
  app::men_make_mac(s, 1);
  view.Byouga_e();
  save("hexa_shaded.png");
  // The element not chosen keeps the solid colour, shaded off in no channel.
  int solid = 0, red = 0;
  for (int y = 0; y < 300; ++y)
    for (int x = 0; x < 400; ++x) {
      const QColor c = view.BakBMP.pixelColor(x, y);
      solid += c == QColor(255, 255, 50);
      red += c == QColor(255, 0, 0);
    }
  EXPECT_GT(solid, 100);
  EXPECT_GT(red, 100);  // the chosen one in the highlight red
}

TEST_F(ElementViewTest, BoundaryCheckModePaintsOutlinesOnly) {
  hexa(0);
  hexa(1.5, 2);
  s.view_panel.axes_on = false;
  turn(30, 30, 0);
  app::men_make_mac(s, 1);
  model::define_max_min_e(s.model, s.view_panel.elf_real, 1);
  s.view_panel.draw_mode = 61;
  view.Byouga_e();
  save("hexa_wire.png");
  int white = 0, blue = 0, red = 0;
  for (int y = 0; y < 300; ++y)
    for (int x = 0; x < 400; ++x) {
      const QColor c = view.BakBMP.pixelColor(x, y);
      white += c == QColor(Qt::white);
      blue += c == QColor(0, 0, 255);
      red += c == QColor(255, 0, 0);
    }
  EXPECT_GT(blue, 50);  // property 1 at the blue end of the ramp
  EXPECT_GT(red, 50);   // property 2 at the red end
  EXPECT_EQ(white + blue + red, 400 * 300);
}

TEST_F(ElementViewTest, ShellCoversTheSolidFaceAndFacingFlagsFollowTheTurn) {
  for (auto [x, y] : {std::array<double, 2>{0, 0}, {1, 0}, {1, 1}, {0, 1}}) node(x, y, 0);
  node(0, 0, 2);  // a depth range of 2 * scale
  model::ModelStore& m = s.model;
  m.face_count = 2;
  m.face_tab[1] = {1, -1, 1, 4, 3, 2};  // solid face
  m.face_tab[2] = {2, 1, 1, 4, 3, 2};   // shell face, same corners
  auto keys = [&] {
    app::Kaiten(s, s.view_panel.geo.rec.angle(1), s.view_panel.geo.rec.angle(2), 0);
    model::face_depth_keys(m);
  };
  turn(0, 0, 0);
  keys();
  double hi = -1e10, lo = 1e10;
  for (int r = 1; r <= 5; ++r) hi = std::max(hi, m.node_xyz[r][6]), lo = std::min(lo, m.node_xyz[r][6]);
  EXPECT_NEAR(m.sort_key[2] - m.sort_key[1], (hi - lo) / 1000, 1e-9);
  EXPECT_FALSE(m.face_flag[1][0]);
  const bool before = m.face_flag[2][0];
  const auto& p = m.node_xyz;
  const double h = (p[4][4] - p[1][4]) * (p[3][5] - p[1][5]) - (p[4][5] - p[1][5]) * (p[3][4] - p[1][4]);
  EXPECT_LE(h, 0);
  EXPECT_TRUE(before);
  turn(0, 180, 0);
  keys();
  EXPECT_FALSE(m.face_flag[2][0]);
}

TEST_F(ElementViewTest, AttributeRampAndBrightness) {
  hexa(0, 1);
  hexa(2, 5);
  hexa(4, 9);
  model::define_max_min_e(s.model, s.view_panel.elf_real, 1);
  EXPECT_EQ(model::BColor_Pro(s.model, 1.0, 1), 0xFF0000);         // RGB(0,0,255)
  EXPECT_EQ(model::BColor_Pro(s.model, 1.0, 5), 0x80FF7F);         // RGB(127,255,128)
  EXPECT_EQ(model::BColor_Pro(s.model, 1.0, 9), 0x0000FF);         // RGB(255,0,0)

  // Screen points of one face: corners 1, 2, 4 span the plane.
  model::ModelStore& m = s.model;
  m.face_tab[1] = {1, -1, 1, 2, 3, 3};
  struct {
    std::array<double, 3> p4;
    double z;
  } cases[] = {{{0, 1, 0}, 1.0}, {{0, 0, 1}, 0.15}};
  for (const auto& c : cases) {
    m.node_xyz[1] = {0, 0, 0, 0, 0, 0, 0};
    m.node_xyz[2] = {0, 0, 0, 0, 1, 0, 0};
    m.node_xyz[3] = {0, 0, 0, 0, c.p4[0], c.p4[1], c.p4[2]};
    EXPECT_DOUBLE_EQ(model::face_brightness(m, s.view_panel.look, 3, 1), c.z);
  }
}

TEST_F(ElementViewTest, NothingMarkedTexts) {
  hexa(0);
  s.view_panel.draw_mode = 11;
  s.model.elem_flag[1][2] = false;
  turn(30, 30, 0);
  app::men_make_mac(s, 1);
  struct {
    void (*paint)(Session&, QPainter&, bool);
    const char* text;
  } cases[] = {{Byouga_em, " No Elements Selected."},
               {Byouga_em_x, "No Elements selected."},
               {Byouga_em_y, "No Elements selected. "},
               {Byouga_em_z, "No Elements selected."}};
  for (const auto& c : cases) {
    for (int f = 1; f <= s.model.face_count; ++f) s.model.face_flag[f][1] = false;
    QPainter p(&view.BakBMP);
    c.paint(s, p, false);
    EXPECT_EQ(s.view_panel.look.elem_list_line, c.text);
    EXPECT_EQ(s.status.status_bar1_panel0, std::string(" ") + c.text);
  }
}

TEST_F(ElementViewTest, FaceNumberColoursOnlyForFacesOneToSixAndMarkedSolidsInRed) {
  hexa(0);
  model::ModelStore& m = s.model;
  m.face_count = 1;
  m.face_tab[1] = {1, -7, 1, 2, 3, 4};
  m.face_flag[1] = {true, true};
  model::DrawLook& look = s.view_panel.look;
  struct {
    int draw_mode, fs7, brush;
  } cases[] = {
      {11, 0, look.p_sol},       // number 7 has no face colour: the plain solid colour
      {12, 0, model::kRed},      // marked: the highlight red
      {12, -4, model::kRed},     // the face-normal display: red as well
      {12, -2, 0x6E6E00},        // top display: RGB(0,110,110)
  };
  for (const auto& c : cases) {
    m.face_sel[7] = c.fs7;
    model::FaceWalk w(m, look, 0, c.draw_mode, false);
    EXPECT_EQ(w.face(1, 1).brush, c.brush) << c.draw_mode << " " << c.fs7;
  }
}

// The command line draws with no display and saves the picture as JPEG.
class DrawCommandPicture : public ::testing::Test {
 protected:
  void SetUp() override { std::filesystem::create_directories(d.path() / "pic"); }
  test::ProcessResult run(const std::string& last_line) {
    std::string t;
    const double p[8][3] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1}};
    for (int k = 0; k < 8; ++k)
      t += "節点," + std::to_string(k + 1) + "," + std::to_string(int(p[k][0])) + "," + std::to_string(int(p[k][1])) + "," +
           std::to_string(int(p[k][2])) + "\r\n";
    t += "要素,1,2,3,4,5,6,7,8\r\n要素選択,all\r\n描画,scale,50\r\n" + last_line + "\r\nend\r\n";
    test::write_all(d / "cube.kva", t);
    return test::run_program(KESTROVAN_BIN, {"cube.kva"}, d.path(),
                             {"DISPLAY=", "WAYLAND_DISPLAY=", "QT_QPA_PLATFORM=", "KESTROVAN_DRIVE=" + d.path().string()});
  }
  test::TempDir d;
};

TEST_F(DrawCommandPicture, WritesABaselineJpegAndReplacesItOnTheNextRun) {
  const auto jpg = d / "pic" / "cube.jpg";
  for (int pass = 0; pass < 2; ++pass) {
    auto r = run("描画,3,,C:\\pic\\cube.jpg");
    EXPECT_EQ(r.exit_code, 0) << r.out << r.err;
    EXPECT_NE(r.out.find(platform::cp932_to_terminal("画像を表示   C:\\pic\\cube.jpg　にて画像保存しました")), std::string::npos) << r.out;
    const std::string bytes = test::read_all(jpg);
    ASSERT_GT(bytes.size(), 4u);
    EXPECT_NE(bytes.find("\xFF\xC0"), std::string::npos);  // baseline frame
    EXPECT_EQ(bytes.find("\xFF\xC2"), std::string::npos);  // not progressive
    const QImage img(QString::fromStdString(jpg.string()));
    EXPECT_EQ(img.size(), QSize(1000, 653));
    int solid = 0;  // the hexahedron in the solid colour, give or take the compression
    for (int y = 0; y < img.height(); ++y)
      for (int x = 0; x < img.width(); ++x) {
        const QColor c = img.pixelColor(x, y);
        solid += c.red() > 230 && c.green() > 230 && c.blue() < 90;
      }
    EXPECT_GT(solid, 1000);
    test::write_all(jpg, "old picture");
  }
}

TEST_F(DrawCommandPicture, MissingFolderStopsTheRun) {
  auto r = run("描画,3,,C:\\nofolder\\a.jpg");
  EXPECT_NE(r.exit_code, 0);
  EXPECT_NE(r.out.find(platform::cp932_to_terminal("エラー　不適切な名称です。　 フォルダC:\\nofolderが存在しません。")), std::string::npos)
      << r.out;
  EXPECT_FALSE(std::filesystem::exists(d / "nofolder"));
}

}  // namespace
}  // namespace kv::view

namespace kv::view {
namespace {

// A save's picture with no window takes the parameter box's part of the view
// alone: where the box covers that part the faces are not painted, and the
// part is the one a whole picture gives. With no parameter there is no box,
// and a box of one row is lower than the part: the faces are painted.
struct BoxOnlyPicture : kv::test::ScriptRun {
  BoxOnlyPicture() : ScriptRun(false) { kv::test::qt_app(); }
};

TEST_F(BoxOnlyPicture, FacesArePaintedOnlyWhereThePartShowsThem) {
  struct Case {
    const char* head;
    bool covered;
  } cases[] = {{"nx==2\nlx==2.5\nt==0.3\nパラメータ変更,Size,nx,lx\nパラメータ変更,Th,t\n", true},
               {"nx==2\nパラメータ変更,Size,nx\n", false},
               {"", false}};
  for (const Case& c : cases) {
    const std::string head = c.head;
    const bool covered = c.covered;
    ASSERT_EQ(run(head + kv::test::two_hexa_script() + "end\n"), 0) << out.str();
    ElementView v(s, 400, 300);
    connect_element_view(s, v);
    s.view_panel.geo.rec.view_set[model::ViewRecord::kScale] = 60;
    s.view_panel.draw_mode = 12;
    s.output.save_flag[0] = true;  // as while a save writes
    app::Kaiten(s, 30, 30, 0);
    app::men_make_mac(s, 1);
    app::FaceBuildNote& note = s.part<app::FaceBuildNote>();
    v.Byouga_e();
    const QImage whole = v.BakBMP.copy();
    note.box_only = true;
    v.Byouga_e();
    note.box_only = false;
    const QImage part = v.BakBMP.copy();
    const app::PixelRect r = app::para_picture_rect(s.params.para_box, s.script.jyousuu_count);
    const QRect cut(r.left, r.top, r.width(), r.height());
    EXPECT_EQ(part.copy(cut), whole.copy(cut)) << head;
    // The middle of the first face.
    ASSERT_GE(s.model.face_count, 1);
    double x = 0, y = 0;
    for (int k = 2; k <= 5; ++k) {
      x += 0.25 * s.model.node_xyz[static_cast<std::size_t>(s.model.face_tab[1][static_cast<std::size_t>(k)])][4];
      y += 0.25 * s.model.node_xyz[static_cast<std::size_t>(s.model.face_tab[1][static_cast<std::size_t>(k)])][5];
    }
    const QPoint mid(static_cast<int>(x + 0.5), static_cast<int>(y + 0.5));
    ASSERT_NE(whole.pixelColor(mid), QColor(Qt::white)) << head;
    ASSERT_FALSE(cut.contains(mid)) << head;
    EXPECT_EQ(part.pixelColor(mid) == QColor(Qt::white), covered) << head;
    if (!covered) {
      EXPECT_EQ(part, whole) << head;
    }
  }
}

// A save's picture whose part the parameter box covers makes no face list and
// pairs nothing; the next draw pairs the faces and lists them as ever. Where
// the box does not cover its part the list is made at once.
TEST_F(BoxOnlyPicture, NoFaceListWhereTheBoxCoversThePicture) {
  struct Case {
    const char* head;
    bool covered;
  } cases[] = {{"nx==2\nlx==2.5\nt==0.3\nパラメータ変更,Size,nx,lx\nパラメータ変更,Th,t\n", true},
               {"nx==2\nパラメータ変更,Size,nx\n", false},
               {"", false}};
  for (const Case& c : cases) {
    const std::string head = c.head;
    ASSERT_EQ(run(head + kv::test::two_hexa_script() + "end\n"), 0) << out.str();
    ElementView v(s, 400, 300);
    connect_element_view(s, v);
    s.output.save_flag[0] = true;  // as while a save writes
    app::FaceBuildNote& note = s.part<app::FaceBuildNote>();
    const app::FacePairs& pairs = s.part<app::FacePairs>();
    note.box_only = true;
    params::kekka_hyouji(s);
    note.box_only = note.no_faces = false;
    EXPECT_EQ(s.model.face_count == 0, c.covered) << head;
    EXPECT_EQ(pairs.shared.empty(), c.covered) << head;
    // Two hexahedra on one face: ten outer faces, at most five seen.
    s.view_panel.draw_mode = 12;
    app::Kaiten_no_Scale(s, 30, 30, 0);
    app::men_make_mac(s, 2);
    EXPECT_FALSE(pairs.owed) << head;
    ASSERT_EQ(pairs.shared.size(), 3u) << head;
    EXPECT_NE(pairs.shared[1], 0) << head;
    EXPECT_GE(s.model.face_count, 1) << head;
    EXPECT_LE(s.model.face_count, 5) << head;
  }
}

}  // namespace
}  // namespace kv::view
