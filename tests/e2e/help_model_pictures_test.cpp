// The help window's model pictures, made by the program itself: each topic's
// example model is run from the script window and drawn as its topic shows
// it (node numbers, face numbers, the mesh-border or node-sharing colours).
// KV_HELP_PICTURE_DIR=<folder> saves them for
// scripts/make_help_pictures.py --grabs <folder> (GIF pictures as PPM).
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "e2e/e2e_support.h"
#include "main_window/ui/main_window.h"
#include "session/session.h"

namespace kv::test::e2e {
namespace {

namespace fs = std::filesystem;

fs::path shipped(const char8_t* folder, const char8_t* name) {
  return fs::path(KESTROVAN_BIN).parent_path() / fs::path(folder) / fs::path(name);
}

// The first script block ("![script]" up to its "end") of a shipped help file.
std::string help_example(const char8_t* file) {
  std::ifstream in(shipped(u8"ManuaL", file), std::ios::binary);
  std::string line, out;
  bool on = false;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.starts_with("![script]")) {
      on = true;
      continue;
    }
    if (!on) continue;
    out += line + "\r\n";
    if (line == "end") break;
  }
  return out;
}

// The box of what is drawn (not white), the lower-left axes left out.
QRect drawn_box(const QImage& p) {
  const QImage img = p.convertToFormat(QImage::Format_RGB32);
  int l = img.width(), t = img.height(), r = -1, b = -1;
  for (int y = 0; y < img.height(); ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(img.constScanLine(y));
    for (int x = 0; x < img.width(); ++x) {
      if ((row[x] & 0xFFFFFF) == 0xFFFFFF) continue;
      if (x < 110 && y > img.height() - 110) continue;
      l = std::min(l, x), t = std::min(t, y), r = std::max(r, x), b = std::max(b, y);
    }
  }
  return r < 0 ? QRect() : QRect(QPoint(l, t), QPoint(r, b));
}

// The model with a margin, no wider than the picture's place in the help window.
QImage framed(const QImage& p, int width, int height) {
  QRect box = drawn_box(p).adjusted(-8, -8, 8, 8).intersected(p.rect());
  const QImage cut = p.copy(box);
  return cut.scaled(width, height, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

// Pictures side by side (across) or one below the other, on white.
QImage joined(const std::vector<QImage>& parts, bool across) {
  int w = 0, h = 0;
  for (const QImage& q : parts) {
    w = across ? w + q.width() : std::max(w, q.width());
    h = across ? std::max(h, q.height()) : h + q.height();
  }
  QImage out(w, h, QImage::Format_RGB32);
  out.fill(Qt::white);
  QPainter paint(&out);
  int at = 0;
  for (const QImage& q : parts) {
    paint.drawImage(across ? QPoint(at, (h - q.height()) / 2) : QPoint((w - q.width()) / 2, at), q);
    at += across ? q.width() : q.height();
  }
  return out;
}

// Colours on at least 20 pixels of the picture.
int colours(const QImage& p) {
  const QImage img = p.convertToFormat(QImage::Format_RGB32);
  std::map<QRgb, int> n;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x) ++n[img.pixel(x, y) & 0xFFFFFF];
  int k = 0;
  for (const auto& [c, count] : n) k += count >= 20;
  return k;
}

// KV_HELP_PICTURE_LANG=en: the English set of the pictures, the program in English mode.
bool english_pictures() { return qgetenv("KV_HELP_PICTURE_LANG") == "en"; }

// One example model as the program draws it after a run from the script window.
class Drawn {
 public:
  explicit Drawn(const std::string& script) {
    t_.start();
    const fs::path file = t_.drive() / "w" / "example.kva";
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << script;
    t_.run_script(file);
    menu("h_zahyou_1");
  }
  explicit Drawn(const fs::path& example) {
    t_.start();
    t_.run_script(t_.copy_in(example));
    menu("h_zahyou_1");
  }
  ProgramUnderTest& program() { return t_; }
  Session& session() { return t_.session(); }
  void press(const char* name) {
    auto* b = t_.program().main_window().findChild<QPushButton*>(QString::fromLatin1(name));
    ASSERT_NE(b, nullptr) << name;
    b->click();
    QApplication::processEvents();
  }
  // The view panel's angles about X, Y and Z set, then the model fitted again.
  void turn(int x, int y, int zr) {
    QWidget& panel = t_.window("Form7");
    const int angles[] = {x, y, zr};
    for (int k = 1; k <= 6; ++k) {
      auto* e = panel.findChild<QLineEdit*>(QStringLiteral("Edit%1").arg(k));
      ASSERT_NE(e, nullptr);
      e->setText(QString::number(k <= 3 ? angles[k - 1] : k == 6 ? 1 : 0));
      emit e->textEdited(e->text());
    }
    auto* set = panel.findChild<QPushButton*>(QStringLiteral("Panel16"));
    ASSERT_NE(set, nullptr);
    set->click();
    press("BitBtn_chuo");
  }
  // The attribute combo's entry, then its "描画".
  void colour_by(int entry) {
    auto* c = t_.program().main_window().findChild<QComboBox*>(QStringLiteral("e_zokusei_mat"));
    ASSERT_NE(c, nullptr);
    c->setCurrentIndex(entry);
    emit c->activated(entry);
    press("i_Panel_3");
  }
  // The filter bar's "番号": node numbers instead of dots.
  void numbers() {
    auto* b = t_.window("Form4").findChild<QPushButton*>(QStringLiteral("v_bangou"));
    ASSERT_NE(b, nullptr);
    b->click();
    QApplication::processEvents();
  }
  void menu(const char* name) {
    QAction* a = t_.menu(name);
    ASSERT_NE(a, nullptr) << name;
    a->trigger();
    QApplication::processEvents();
  }
  QImage picture() { return t_.picture(); }

 private:
  ProgramUnderTest t_{english_pictures()};
};

// Three contours of 90, 180 and 360 degrees, each closed by an R-cover.
const char kCoverAngles[] =
    "! 90, 180 and 360 degree contours closed by R-covers\r\n"
    "rcover_ij,3,2\r\n"
    "cylind_coordinate,0,300,0,0,0,0\r\n"
    "node,1,50,0,0\r\n"
    "nodecopy,9,1,1,1,1,0,90/8,0\r\n"
    "nodesel,n,n,1,9\r\n"
    "rcover,10,0,,0,90\r\n"
    "cylind_coordinate,0,150,0,0,0,0\r\n"
    "node,1001,50,0,0\r\n"
    "nodecopy,17,1,1001,1001,1,0,180/16,0\r\n"
    "nodesel,n,n,1001,1017\r\n"
    "rcover,10,0,,0,180\r\n"
    "cylind_coordinate,0,0,0,0,0,0\r\n"
    "node,2001,50,0,0\r\n"
    "nodecopy,32,1,2001,2001,1,0,360/32,0\r\n"
    "nodesel,n,n,2001,2032\r\n"
    "rcover,10,0,,0,360\r\n"
    "global\r\n"
    "end\r\n";

// A half circle of contour nodes; the division and cover lines follow.
const char kCoverDivisions[] =
    "! a half circle of contour nodes closed by an R-cover\r\n"
    "cylind_coordinate,0,0,0,0,0,0\r\n"
    "node,1,50,0,0\r\n"
    "nodecopy,17,1,1,1,1,0,180/16,0\r\n"
    "nodesel,n,n,1,17\r\n";

// A straight row and an arc filled between their end nodes.
const char kNodeFill[] =
    "! nodes filled between two end nodes, straight and along an arc\r\n"
    "node,1,0,0,0\r\n"
    "node,11,100,0,0\r\n"
    "nodefill,1,11\r\n"
    "cylind_coordinate,50,0,0,0,0,0\r\n"
    "node,101,60,0,0\r\n"
    "node,111,60,180,0\r\n"
    "nodefill,101,111\r\n"
    "global\r\n"
    "end\r\n";

// Two plates of shells meeting along one edge; merged, they share its nodes.
std::string plates(bool merged) {
  std::string s =
      "! two plates of shells along one edge\r\n"
      "node,1,0,0,0\r\n"
      "nodecopy,5,1,1,1,1,10,0,0\r\n"
      "nodecopy,5,100,1,5,1,0,10,0\r\n"
      "elem,1,2,102,101\r\n"
      "elemcopy,4,1,-1\r\n"
      "elemcopy,4,100,-4\r\n"
      "node,1001,40,0,0\r\n"
      "nodecopy,5,1,1001,1001,1,10,0,0\r\n"
      "nodecopy,5,100,1001,1005,1,0,10,0\r\n"
      "elem,1001,1002,1102,1101\r\n"
      "elemcopy,4,1,-1\r\n"
      "elemcopy,4,100,-4\r\n";
  if (merged) s += "nodesel,n,n,1,1405\r\nnode_merge\r\n";
  return s + "end\r\n";
}

// Two blocks of 2 x 2 x 2 solids on one face; merged, they share its nodes.
std::string blocks(bool merged = true) {
  std::string s = "! two blocks of solids on one face\r\n";
  for (const char* first : {"1", "1001"}) {
    const std::string n = first, x = n == "1" ? "0" : "20";
    auto plus = [&n](int k) { return std::to_string(std::stoi(n) + k); };
    s += "node," + n + "," + x + ",0,0\r\n";
    s += "nodecopy,3,1," + n + "," + n + ",1,10,0,0\r\n";
    s += "nodecopy,3,100," + n + "," + plus(2) + ",1,0,10,0\r\n";
    s += "nodecopy,3,10000," + n + "," + plus(202) + ",1,0,0,10\r\n";
    s += "elem," + n + "," + plus(1) + "," + plus(101) + "," + plus(100) + "," + plus(10000) + "," + plus(10001) + "," +
         plus(10101) + "," + plus(10100) + "\r\n";
    s += "elemcopy,2,1,-1\r\nelemcopy,2,100,-2\r\nelemcopy,2,10000,-4\r\n";
  }
  if (merged) s += "nodesel,n,n,1,99999\r\nnode_merge\r\n";
  return s + "end\r\n";
}

// The lines of a shipped example up to its first "quit", closed by "end".
std::string until_quit(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::string line, out;
  while (std::getline(in, line)) {
    if (line.starts_with("quit")) break;
    out += line + "\n";
  }
  return out + "end\r\n";
}

struct Saved {
  std::string file;
  QImage image;
};

std::vector<Saved> make_pictures() {
  std::vector<Saved> out;
  {
    // The main window as a user first sees a model: the start-up and
    // main-window topics show it with an example drawn, not an empty view.
    Drawn d(shipped(u8"例題", u8"平板.kva"));
    QWidget& main = d.program().program().main_window();
    main.resize(800, 600);
    QApplication::processEvents();
    d.press("BitBtn_chuo");
    const QImage grab = main.grab().toImage().scaledToWidth(400, Qt::SmoothTransformation);
    for (const char* name : {"test_start.gif", "setumei_1A.png"}) out.push_back({name, grab});
  }
  {
    Drawn d{until_quit(shipped(u8"例題", u8"円柱.kva"))};
    d.turn(-60, 0, 20);
    out.push_back({"rcover.gif", framed(d.picture(), 300, 300)});
  }
  {
    Drawn d(shipped(u8"例題", u8"R付き四角.kva"));
    d.turn(-60, 0, 20);
    out.push_back({"rcover_rkaku.gif", framed(d.picture(), 300, 300)});
  }
  {
    Drawn d{std::string(kCoverAngles)};
    out.push_back({"en-90-180-360.gif", framed(d.picture(), 227, 435)});
  }
  {
    Drawn d{std::string(kCoverDivisions) + "rcover_ij,4,2\r\nrcover,10,0,,0,180\r\nend\r\n"};
    out.push_back({"rcover_ira.gif", framed(d.picture(), 270, 300)});
  }
  {
    Drawn d{std::string(kCoverDivisions) + "rcover_ij,3,4\r\nrcover,20,0,,0,180\r\nend\r\n"};
    d.turn(-60, 0, 20);
    out.push_back({"rcover_h.gif", framed(d.picture(), 250, 350)});
  }
  {
    std::vector<QImage> two;
    for (bool merged : {false, true}) {
      Drawn d{plates(merged)};
      d.colour_by(5);
      two.push_back(framed(d.picture(), 200, 300));
    }
    out.push_back({"mesh_kyoukai_setten_2023.gif", joined(two, true)});
  }
  {
    Drawn d{blocks()};
    d.turn(30, 30, 0);
    d.press("me_all");
    out.push_back({"Elem_men_bangou_1.gif", framed(d.picture(), 340, 360)});
  }
  {
    // The mesh border: the split model above, the merged one below.
    std::vector<QImage> two;
    for (bool merged : {false, true}) {
      Drawn d{blocks(merged)};
      d.turn(30, 30, 0);
      d.colour_by(4);
      two.push_back(framed(d.picture(), 300, 200));
    }
    out.push_back({"Mesh_kyoukai_batu.gif", joined(two, false)});
  }
  {
    Drawn d{help_example(u8"node_copy_j.txt")};
    d.numbers();
    out.push_back({"test_nodecopy.gif", framed(d.picture(), 400, 240)});
  }
  {
    Drawn d{std::string(kNodeFill)};
    d.numbers();
    out.push_back({"test_nodefill.gif", framed(d.picture(), 400, 240)});
  }
  {
    Drawn d{help_example(u8"elem_copy_j.txt")};
    d.numbers();
    out.push_back({"setten_1.png", framed(d.picture(), 400, 240)});
  }
  return out;
}

TEST(HelpPictures, GrabModels) {
  const QByteArray dir = qgetenv("KV_HELP_PICTURE_DIR");
  if (dir.isEmpty()) GTEST_SKIP() << "KV_HELP_PICTURE_DIR not set";
  for (const Saved& p : make_pictures()) {
    QString file = QString::fromStdString(p.file);
    if (file.endsWith(QLatin1String(".gif"))) file = file.chopped(4) + QStringLiteral(".ppm");
    EXPECT_GT(colours(p.image), 1) << p.file;
    EXPECT_TRUE(p.image.save(QString::fromUtf8(dir) + QLatin1Char('/') + file)) << p.file;
  }
}

}  // namespace
}  // namespace kv::test::e2e
