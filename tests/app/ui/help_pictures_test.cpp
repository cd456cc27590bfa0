/*
 * Checks that load_help_pictures puts the pictures of a folder into labels of a help widget and
 * returns how many it loaded. One test makes a folder with one good and one broken picture, the
 * other goes through the folder shipped beside the program. Both find the labels by object name,
 * and both create the Qt application first because pixmaps need it.
 */
#include "app/ui/help_pictures.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>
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
  // Only setumei_1A.png counts as loaded, but the callback still ends at kHelpPictureCount, so
  // progress also runs over skipped pictures.
  EXPECT_EQ(load_help_pictures(folder.path(), help, [&](int n) { last = n; }), 1);
  EXPECT_EQ(last, kHelpPictureCount);
  auto* top = help.findChild<QLabel*>(QStringLiteral("Main_Top"));
  ASSERT_NE(top, nullptr);
  // Width 4 is that of the image made above, which ties that file to Main_Top.
  EXPECT_EQ(top->pixmap().width(), 4);
  EXPECT_EQ(help.findChild<QLabel*>(QStringLiteral("Rcover")), nullptr);
}

// The pictures ship in "Picture" beside the program; every one decodes.
TEST(HelpPictures, ShippedFolderHoldsEveryPicture) {
  kv::test::qt_app();
  const auto folder = std::filesystem::path(KESTROVAN_BIN).parent_path() / "Picture";
  const QDir dir(QString::fromStdString(folder.string()));
  const QStringList files = dir.entryList(QDir::Files);
  EXPECT_EQ(files.size(), kHelpPictureCount);
  // Reading each file by itself names the one that fails; the total below could not.
  for (const QString& f : files) {
    QImageReader reader(dir.filePath(f));
    const QImage image = reader.read();
    EXPECT_FALSE(image.isNull()) << f.toStdString() << ": " << reader.errorString().toStdString();
    EXPECT_LE(QFileInfo(dir.filePath(f)).size(), 64 * 1024) << f.toStdString();
  }
  QWidget help;
  EXPECT_EQ(load_help_pictures(folder, help), kHelpPictureCount);
  for (auto* label : help.findChildren<QLabel*>()) EXPECT_FALSE(label->pixmap().isNull());
  ASSERT_NE(help.findChild<QLabel*>(QStringLiteral("debag_1")), nullptr);
}

}  // namespace
}  // namespace kv::ui
