#include "help/ui/help_pictures.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QImage>
#include <QLabel>
#include <QPlainTextEdit>
#include <algorithm>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <gtest/gtest.h>

#include "common/face_build.h"
#include "common/view_rotation.h"
#include "editor/ui/script_window.h"
#include "help/help_window.h"
#include "main_window/main_window_state.h"
#include "model/face_list.h"
#include "model/view_transform.h"
#include "platform/ui_host.h"
#include "run/run_start.h"
#include "script/script_state.h"
#include "session/session.h"
#include "shell/ui/startup_windows.h"
#include "support/qt_app.h"
#include "support/test_support.h"
#include "view/element_view.h"
#include "view/qt_text.h"

namespace kv::ui {
namespace {

TEST(HelpPictures, MissingAndUnreadableFilesAreSkipped) {
  kv::test::qt_app();
  test::TempDir folder;
  QImage image(4, 3, QImage::Format_RGB32);
  image.fill(Qt::red);
  ASSERT_TRUE(image.save(QString::fromStdString((folder / "setumei_1A.png").string()), "PNG"));
  test::write_all(folder / "rcover.gif", "not a picture");
  QWidget help;
  int last = 0;
  EXPECT_EQ(load_help_pictures(folder.path(), help, [&](int n) { last = n; }), 1);
  EXPECT_EQ(last, kHelpPictureCount);
  auto* top = help.findChild<QLabel*>(QStringLiteral("Main_Top"));
  ASSERT_NE(top, nullptr);
  EXPECT_EQ(top->pixmap().width(), 4);
  EXPECT_EQ(help.findChild<QLabel*>(QStringLiteral("Rcover")), nullptr);
}

// The pictures of a model the program drew (HelpPictures.GrabModels and the
// element view block of GrabWindows).
const std::set<std::string> kModelPictures = {
    "rcover.gif",        "rcover_rkaku.gif",  "en-90-180-360.gif", "rcover_ira.gif",   "rcover_h.gif",
    "mesh_kyoukai_setten_2023.gif", "Elem_men_bangou_1.gif", "test_nodecopy.gif", "test_nodefill.gif",
    "setten_1.png",      "test_image_3.gif",  "test_image_8.gif",  "yomikomi_3.gif",   "youso_3.gif",
    "yomikomi.jpg"};

// The main window with a model drawn (HelpPictures.GrabModels).
const std::set<std::string> kMainWindowPictures = {"test_start.gif", "setumei_1A.png"};

// The share of the pixels that differ from the commonest colour.
double drawn_share(const QImage& img) {
  std::map<QRgb, long> n;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x) ++n[img.pixel(x, y) & 0xFFFFFF];
  long most = 0, all = 0;
  for (const auto& [c, k] : n) most = std::max(most, k), all += k;
  return all == 0 ? 0.0 : double(all - most) / double(all);
}

// The pictures ship in "Picture" beside the program; every one decodes.
TEST(HelpPictures, ShippedFolderHoldsEveryPicture) {
  kv::test::qt_app();
  const auto folder = std::filesystem::path(KESTROVAN_BIN).parent_path() / "Picture";
  const QDir dir(QString::fromStdString(folder.string()));
  const QStringList files = dir.entryList(QDir::Files);
  EXPECT_EQ(files.size(), 2 * kHelpPictureCount);  // the Japanese set and the English one
  for (const QString& f : files) {
    QImageReader reader(dir.filePath(f));
    const QImage image = reader.read();
    EXPECT_FALSE(image.isNull()) << f.toStdString() << ": " << reader.errorString().toStdString();
    EXPECT_LE(QFileInfo(dir.filePath(f)).size(), 64 * 1024) << f.toStdString();
    // Not blank: more than one colour, for a model picture within its
    // margins, where the model is.
    const bool model = kModelPictures.count(f.toStdString()) > 0;
    const QImage part = (model ? image.copy(image.width() / 10, image.height() / 10, image.width() * 8 / 10,
                                            image.height() * 8 / 10)
                               : image).convertToFormat(QImage::Format_RGB32);
    std::set<QRgb> colours;
    for (int y = 0; y < part.height() && colours.size() < 2; ++y)
      for (int x = 0; x < part.width(); ++x) colours.insert(part.pixel(x, y));
    EXPECT_GE(colours.size(), 2u) << f.toStdString();
    // Two colours are a frame or a caption, not a model: where the model
    // stands (the main window's view, the middle of a model picture) a
    // share of the pixels is drawn over the plain background.
    if (model || kMainWindowPictures.count(f.toStdString())) {
      const QImage where = model ? part
                                 : image.copy(image.width() / 20, image.height() * 35 / 100, image.width() * 6 / 10,
                                              image.height() * 4 / 10)
                                       .convertToFormat(QImage::Format_RGB32);
      // A model of nodes alone is a few dots; a main window's view holds a mesh.
      EXPECT_GE(drawn_share(where), model ? 0.001 : 0.02) << f.toStdString() << ": no model where it belongs";
    }
  }
  for (const std::string& f : kModelPictures) EXPECT_TRUE(files.contains(QString::fromStdString(f))) << f;
  for (const std::string& f : help_picture_files()) {
    const auto p = std::filesystem::path(f);
    EXPECT_TRUE(files.contains(QString::fromStdString(p.stem().string() + "_e" + p.extension().string()))) << f;
  }
  // The help window finds this folder from the program's own folder.
  EXPECT_NE(help::find_help_folders(folder.parent_path())[2].find("Picture"), std::string::npos);
  QWidget help;
  EXPECT_EQ(load_help_pictures(folder, help), kHelpPictureCount);
  for (auto* label : help.findChildren<QLabel*>()) EXPECT_FALSE(label->pixmap().isNull());
  ASSERT_NE(help.findChild<QLabel*>(QStringLiteral("debag_1")), nullptr);
}

// English mode shows the English set, Japanese mode the Japanese one; a
// grab of the windows differs between the two.
TEST(HelpPictures, EachModeShowsItsOwnSet) {
  kv::test::qt_app();
  const auto folder = std::filesystem::path(KESTROVAN_BIN).parent_path() / "Picture";
  QWidget ja, en;
  ASSERT_EQ(load_help_pictures(folder, ja, {}, false), kHelpPictureCount);
  ASSERT_EQ(load_help_pictures(folder, en, {}, true), kHelpPictureCount);
  int differ = 0;
  for (const std::string& f : help_picture_files()) {
    const auto p = std::filesystem::path(f);
    const std::string twin = p.stem().string() + "_e" + p.extension().string();
    for (auto* label : en.findChildren<QLabel*>())
      if (label->property("file").toString().toStdString() == f) ADD_FAILURE() << "Japanese picture in English mode: " << f;
    for (auto* label : ja.findChildren<QLabel*>())
      if (label->property("file").toString().toStdString() == twin) ADD_FAILURE() << "English picture in Japanese mode: " << f;
    if (kModelPictures.count(f) || !f.ends_with(".png")) continue;
    const std::string a = test::read_all(folder / f), b = test::read_all(folder / twin);
    differ += a != b;
  }
  EXPECT_GT(differ, 0);  // the window grabs are of the English windows
}

// Window grabs for scripts/make_help_pictures.py --grabs <folder>:
// KV_HELP_PICTURE_DIR=<folder>. GIF pictures are saved as PPM for the script.
TEST(HelpPictures, GrabWindows) {
  const QByteArray dir = qgetenv("KV_HELP_PICTURE_DIR");
  if (dir.isEmpty()) GTEST_SKIP() << "KV_HELP_PICTURE_DIR not set";
  kv::test::qt_app();
  test::TempDir d;
  platform::HeadlessUiHost u;
  Session s{u, d.path()};
  // KV_HELP_PICTURE_LANG=en: the English set, the windows in English mode.
  if (qgetenv("KV_HELP_PICTURE_LANG") == "en") {
    s.app.build_config = "32";
    const std::filesystem::path data = d / "KESTOTEMP" / "Kestrovan";
    std::filesystem::create_directories(data);
    test::write_all(data / "Kestrovan_32H.ini", "English\r\n");
  }
  StartupWindows w(s, false);
  auto save = [&](QWidget& win, const char* name, int width, int height) {
    win.show();
    win.resize(width, height);
    QApplication::processEvents();
    w.sync();
    QApplication::processEvents();
    QString file = QString::fromUtf8(name);
    if (file.endsWith(QLatin1String(".gif"))) file = file.chopped(4) + QStringLiteral(".ppm");
    const QImage image = win.grab().toImage().scaledToWidth(std::min(width, 400), Qt::SmoothTransformation);
    EXPECT_TRUE(image.save(QString::fromUtf8(dir) + QLatin1Char('/') + file)) << name;
  };
  for (const char* name : {"Elem_SEL.gif", "Image_NodeSEL_Image.gif"}) save(w.window("Form6"), name, 400, 320);
  save(w.window("Form7"), "Image_hyoujikanren_1.png", 300, 260);
  save(w.window("Form17"), "sansho_para_panel.jpg", 480, 320);
  w.menu_item("kidou_mac")->trigger();
  save(w.form1(), "test_image_touroku.gif", 800, 600);

  // The script window with an example loaded and run: the editor, its
  // messages and a chosen line stand for the script, debug and click topics.
  const std::filesystem::path examples = std::filesystem::path(KESTROVAN_BIN).parent_path() / std::filesystem::path(u8"例題");
  auto example = [&](const char8_t* name) {
    const std::filesystem::path copy = d / "example.kva";
    std::filesystem::copy_file(examples / std::filesystem::path(name), copy, std::filesystem::copy_options::overwrite_existing);
    return copy.string();
  };
  ASSERT_TRUE(test::small_store(s, 20000, 60000));
  s.script.script_slot[1] = example(u8"平板.kva");
  s.script.cur_script = s.script.script_slot[1];
  s.script.cur_slot = 1;
  s.script.script_window_shown = true;
  script::Macro_jikkou_0(s);
  // The editor shows the script the run went through.
  QStringList memo;
  for (const std::string& line : s.script.memo_macro) memo << view::to_qstring(line);
  static_cast<TForm2&>(w.window("Form2")).memo()->setPlainText(memo.join(QLatin1Char('\n')));
  for (const char* name : {"test_autoindent.jpg", "scrpiw_2g_2023.gif", "teikei_1.gif", "jikkou_6.jpg", "debug_2x.jpg",
                           "Image_Debug_2.jpg", "debug_1_2023_gif.gif", "Image_dclick_e.png", "Image_click_e2.png",
                           "Image_click_e.gif", "double_click.gif"})
    save(w.window("Form2"), name, 640, 480);
  // The main window after the run, with the run-slot panel, the solver
  // panel and the image copy window.
  w.menu_item("bpanel_h")->trigger();
  save(w.form1(), "test_image_7.gif", 800, 600);
  save(w.form1(), "Sort_cut_1.gif", 800, 600);
  w.menu_item("s_set")->trigger();
  save(w.form1(), "set_solver_1.png", 800, 600);
  save(w.window("Form8"), "copy_paste.gif", 480, 360);


  // A block of hexahedra in the element view for the model pictures.
  Session m{u, d.path()};
  ASSERT_TRUE(test::small_store(m, 120, 400));
  script::reset_for_run(m);
  m.win.main_width = 400;
  m.win.main_height = 300;
  m.view_panel.geo.rec.view_set[model::ViewRecord::kScale] = 40;
  m.view_panel.draw_mode = 11;
  view::ElementView v{m, 400, 300};
  view::connect_element_view(m, v);
  model::ModelStore& st = m.model;
  for (int j = 0; j < 2; ++j)
    for (int i = 0; i < 4; ++i) {
      const int first = st.node_count + 1;
      const double p[8][3] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1}};
      for (auto& q : p) {
        const int r = ++st.node_count;
        st.node_num[r] = r;
        model::set_node_index(st, r, r);
        st.node_xyz[r] = {0, q[0] + i - 2, q[1] + j - 1, q[2], 0, 0, 0};
      }
      const int e = ++st.elem_count;
      st.elem_node[e] = {};
      st.elem_node[e][0] = 8;
      for (int k = 0; k < 8; ++k) st.elem_node[e][k + 1] = first + k;
      st.elem_attr[e] = {8, 1, 1, 1, e};
      st.elem_flag[e][1] = st.elem_flag[e][2] = true;
      st.shown_flag[e][2] = true;
    }
  auto& r = m.view_panel.geo.rec;
  r.view_rot[1][1] = 30, r.view_rot[2][1] = 30, r.view_rot[3][1] = 0;
  app::Kaiten(m, 30, 30, 0);
  app::men_make_mac(m, 1);
  v.Byouga_e();
  for (const char* name : {"test_image_3.gif", "test_image_8.gif", "yomikomi_3.gif", "youso_3.gif", "yomikomi.jpg"}) {
    QString file = QString::fromUtf8(name);
    if (file.endsWith(QLatin1String(".gif"))) file = file.chopped(4) + QStringLiteral(".ppm");
    EXPECT_TRUE(v.BakBMP.save(QString::fromUtf8(dir) + QLatin1Char('/') + file)) << name;
  }
}

}  // namespace
}  // namespace kv::ui
