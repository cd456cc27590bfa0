/*
 * Checks how view pictures leave the program: BMP_Copy takes the framed part to the clipboard,
 * picture_save writes a BMP or JPEG file, and jpeg_Save_para makes and removes a parameter
 * picture. Files go through a drive letter mapped to a temporary folder, and a lambda stands in
 * for the file dialog. The results are judged from outside the writer, with Qt's reader, the file
 * program and a small JPEG segment walk whose quantisation tables are compared with computed ones.
 * Session fields such as the copy window flag must be set before the call they steer.
 */
#include "view/image_copy.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>
#include <gtest/gtest.h>

#include "common/params_state.h"
#include "common/view_panel_state.h"
#include "main_window/main_window_state.h"
#include "platform/ui_host.h"
#include "script/output_plan.h"
#include "selection/bar_state.h"
#include "session/session.h"
#include "shell/shell_state.h"
#include "support/qt_app.h"
#include "support/test_support.h"
#include "view/element_view.h"

namespace kv::view {
namespace {

// A green 2 x 2 probe goes on the clipboard first, so a refused copy can be told from one that
// replaced the contents. No frame is set here: the offset (120, 80) and the size 400 x 290 must be
// what BMP_Copy uses for a fresh session.
TEST(ImageCopy, FramedPartGoesToTheClipboardOnlyWhileTheWindowIsShown) {
  kv::test::qt_app();
  QClipboard* c = QGuiApplication::clipboard();
  QImage probe(2, 2, QImage::Format_RGB32);
  probe.fill(Qt::green);
  if (c) c->setImage(probe);
  // Some platforms offer a clipboard object that keeps nothing, so the probe is read back before
  // the test relies on it.
  if (!c || c->image().isNull()) GTEST_SKIP() << "no clipboard on this platform";

  platform::HeadlessUiHost ui;
  Session s(ui, "/tmp");
  QImage bak(600, 400, QImage::Format_RGB32), bbak(400, 290, QImage::Format_RGB32);
  bak.fill(Qt::white);
  bak.setPixel(120, 80, qRgb(255, 0, 0));  // the frame's top-left pixel
  EXPECT_FALSE(BMP_Copy(s, bak, bbak));
  EXPECT_EQ(c->image().size(), QSize(2, 2));  // unchanged
  EXPECT_EQ(c->image().pixelColor(0, 0), QColor(Qt::green));

  s.bar.copy_window_shown = true;
  ASSERT_TRUE(BMP_Copy(s, bak, bbak));
  EXPECT_EQ(bbak.size(), QSize(400, 290));
  EXPECT_EQ(bbak.pixelColor(0, 0), QColor(255, 0, 0));
  EXPECT_EQ(c->image().size(), QSize(400, 290));
}

}  // namespace
}  // namespace kv::view

namespace kv::view {
namespace {

// IJG's example tables in natural order and the zigzag order of a DQT segment.
constexpr int kLuma[64] = {16, 11, 10, 16, 24,  40,  51,  61,  12, 12, 14, 19, 26,  58,  60,  55,
                           14, 13, 16, 24, 40,  57,  69,  56,  14, 17, 22, 29, 51,  87,  80,  62,
                           18, 22, 37, 56, 68,  109, 103, 77,  24, 35, 55, 64, 81,  104, 113, 92,
                           49, 64, 78, 87, 103, 121, 120, 101, 72, 92, 95, 98, 112, 100, 103, 99};
constexpr int kChroma[64] = {17, 18, 24, 47, 99, 99, 99, 99, 18, 21, 26, 66, 99, 99, 99, 99,
                             24, 26, 56, 99, 99, 99, 99, 99, 47, 66, 99, 99, 99, 99, 99, 99,
                             99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99,
                             99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99};
constexpr int kZigzag[64] = {0,  1,  8,  16, 9,  2,  3,  10, 17, 24, 32, 25, 18, 11, 4,  5,
                             12, 19, 26, 33, 40, 48, 41, 34, 27, 20, 13, 6,  7,  14, 21, 28,
                             35, 42, 49, 56, 57, 50, 43, 36, 29, 22, 15, 23, 30, 37, 44, 51,
                             58, 59, 52, 45, 38, 31, 39, 46, 53, 60, 61, 54, 47, 55, 62, 63};

// Quality 90: each entry scaled by 20 % with rounding, at least 1.
std::vector<int> quality_90(const int (&base)[64]) {
  // For example 16 gives (320 + 50) / 100 = 3 and 99 gives 2030 / 100 = 20. Walking kZigzag puts
  // the result in file order: the third entry comes from base[8], not base[2].
  std::vector<int> t;
  for (int k : kZigzag) t.push_back(std::clamp((base[k] * 20 + 50) / 100, 1, 255));
  return t;
}

struct JpegInfo {
  int sof = -1;  // the frame marker's low byte (0xC0 baseline)
  int components = 0;
  int width = 0, height = 0;
  std::map<int, std::vector<int>> tables;  // DQT id -> 64 entries in file order
};

// Walks the marker segments from the start of the file up to the scan. If no frame header of types
// C0 to C2 comes before it, sof stays -1 and the sizes stay 0.
JpegInfo read_jpeg(const std::string& b) {
  JpegInfo j;
  auto u8 = [&](std::size_t i) { return static_cast<unsigned char>(b[i]); };
  // The start-of-image marker is two bytes and has no length field, so it is stepped over here.
  std::size_t i = 2;
  while (i + 4 <= b.size() && u8(i) == 0xFF) {
    const int marker = u8(i + 1);
    const std::size_t len = u8(i + 2) * 256u + u8(i + 3);
    if (marker == 0xDB) {
      // One segment may hold several tables, each an id byte and 64 one-byte entries. With two
      // tables len is 2 + 130 = 132, so p takes i + 4 and i + 69 and stops at i + 134.
      for (std::size_t p = i + 4; p < i + 2 + len; p += 65) {
        const int id = u8(p) & 0x0F;
        for (int k = 1; k <= 64; ++k) j.tables[id].push_back(u8(p + k));
      }
    } else if (marker >= 0xC0 && marker <= 0xC2) {
      j.sof = marker;
      // Byte i + 4 holds the sample precision, so the height starts one byte later.
      j.height = u8(i + 5) * 256 + u8(i + 6);
      j.width = u8(i + 7) * 256 + u8(i + 8);
      j.components = u8(i + 9);
    } else if (marker == 0xDA) {
      // Compressed data follows the scan header without a length, so the walk cannot go on past
      // it.
      break;
    }
    // The length counts its own two bytes but not the two of the marker.
    i += 2 + len;
  }
  return j;
}

class PictureFiles : public ::testing::Test {
 protected:
  // The blue rectangle covers exactly the frame used by the BMP test, on white, so a shifted cut
  // would show white at a corner.
  void SetUp() override {
    kv::test::qt_app();
    s.app.drive_root = dir.path();
    v.BakBMP.fill(Qt::white);
    QPainter p(&v.BakBMP);
    p.fillRect(120, 80, 400, 290, QColor(0, 128, 255));
  }
  // With drive_root set to the temporary folder, "X:\name" ends up as dir / name.
  std::string path(const std::string& name) { return "X:\\" + name; }

  // The order matters: s is built on ui and v on s, and they are destroyed in reverse.
  platform::HeadlessUiHost ui;
  kv::test::TempDir dir;
  Session s{ui, "/tmp"};
  ElementView v{s, 1000, 653};
};

TEST_F(PictureFiles, FramedBmpIsTheFramesSizeIn24BitColour) {
  s.bar.copy_window_shown = true;
  // Left, top, right, bottom, then the size: 520 - 120 = 400 and 370 - 80 = 290.
  s.view_panel.mouse.copy_frame = {120, 80, 520, 370, 400, 290, {}};
  ASSERT_TRUE(picture_save(s, v, app::PictureKind::Bmp, [&](auto&, auto&, auto) { return path("frame.bmp"); }));
  const auto r = kv::test::run_program("/usr/bin/file", {"-b", (dir / "frame.bmp").string()});
  EXPECT_NE(r.out.find("PC bitmap"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("400 x 290 x 24"), std::string::npos) << r.out;
  QImage back((dir / "frame.bmp").c_str());
  EXPECT_EQ(back.pixelColor(0, 0), QColor(0, 128, 255));
  EXPECT_EQ(s.app.settings.picture_folder, "X:");
  EXPECT_EQ(s.status.status_bar1_panel0, "　Save Picture　X:\\frame.bmp");
}

TEST_F(PictureFiles, WholeViewJpegIsBaselineColourAtQuality90) {
  int zoom_steps = 0;
  // Counts the zoom steps instead of drawing them.
  v.show_zoomed = [&](const QRect&) { ++zoom_steps; };
  ASSERT_TRUE(picture_save(s, v, app::PictureKind::Jpeg, [&](auto&, auto&, auto) { return path("view.jpg"); }));
  EXPECT_EQ(zoom_steps, 8);  // the whole view grows in eight steps
  const auto r = kv::test::run_program("/usr/bin/file", {"-b", (dir / "view.jpg").string()});
  EXPECT_NE(r.out.find("baseline"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("components 3"), std::string::npos) << r.out;
  const JpegInfo j = read_jpeg(kv::test::read_all(dir / "view.jpg"));
  EXPECT_EQ(j.sof, 0xC0);
  EXPECT_EQ(j.components, 3);
  EXPECT_EQ(j.width, 1000);
  EXPECT_EQ(j.height, 653);
  ASSERT_EQ(j.tables.size(), 2u);
  EXPECT_EQ(j.tables.at(0), quality_90(kLuma));
  EXPECT_EQ(j.tables.at(1), quality_90(kChroma));
}

// No answer is prepared, so the headless host itself must decline. The questions are cleared in
// each round so that index 0 belongs to the language being tried.
TEST_F(PictureFiles, NoToTheOverwriteQuestionKeepsFileAndFolder) {
  kv::test::write_all(dir / "old.jpg", "old");
  s.app.settings.picture_folder = "X:\\kept";
  for (bool en : {false, true}) {
    s.app.eng_mode = en;
    ui.questions.clear();
    EXPECT_FALSE(picture_save(s, v, app::PictureKind::Jpeg, [&](auto&, auto&, auto) { return path("old.jpg"); }));
    ASSERT_EQ(ui.questions.size(), 1u);
    EXPECT_EQ(ui.questions[0], en ? " OverWrite  X:\\old.jpg ? " : "X:\\old.jpg に上書きします");
    EXPECT_EQ(kv::test::read_all(dir / "old.jpg"), "old");
    EXPECT_EQ(s.app.settings.picture_folder, "X:\\kept");
  }
}

// A name is offered again only to its own kind: a.bmp returns at the second BMP dialog, while
// a.jpg is gone by the last JPEG one because BMP dialogs came between.
TEST_F(PictureFiles, EachDialogClearsTheOtherKindsName) {
  std::vector<std::string> offered;
  auto choose = [&](const std::string& name) {
    // The name is captured by value because the parameter is gone once choose returns; offered
    // outlives the lambda and is shared by reference.
    return [&, name](const std::string&, const std::string& start, app::PictureKind) {
      offered.push_back(start);
      return name;
    };
  };
  ASSERT_TRUE(picture_save(s, v, app::PictureKind::Jpeg, choose(path("a.jpg"))));
  ASSERT_TRUE(picture_save(s, v, app::PictureKind::Bmp, choose(path("a.bmp"))));
  ASSERT_FALSE(picture_save(s, v, app::PictureKind::Bmp, choose("")));  // cancelled
  ASSERT_FALSE(picture_save(s, v, app::PictureKind::Jpeg, choose("")));
  EXPECT_EQ(offered, (std::vector<std::string>{"", "", path("a.bmp"), ""}));
}

TEST_F(PictureFiles, ParameterPictureOfOutputTwo) {
  s.output.out_name[2] = path("deck.k");
  s.params.para_box = {5, 40, 30, 10};
  // Cutting a fixed four characters from "deck.k" would leave "de", so this file catches a name
  // not cut at its dot.
  kv::test::write_all(dir / "de_temp.jpg", "unrelated");
  ASSERT_TRUE(jpeg_Save_para(s, v, 2));
  QImage pic((dir / "deck_temp.jpg").c_str());
  EXPECT_EQ(pic.width(), 40);
  EXPECT_EQ(pic.height(), 20);
  // The negated output number deletes the picture that 2 created.
  EXPECT_TRUE(jpeg_Save_para(s, v, -2));
  EXPECT_FALSE(std::filesystem::exists(dir / "deck_temp.jpg"));
  EXPECT_EQ(kv::test::read_all(dir / "de_temp.jpg"), "unrelated");
}

}  // namespace
}  // namespace kv::view
