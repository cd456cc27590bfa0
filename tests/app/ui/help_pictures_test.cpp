#include "app/ui/help_pictures.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <gtest/gtest.h>

#include "support/qt_app.h"
#include "support/test_support.h"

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

}  // namespace
}  // namespace kv::ui
