// The parameter picture window holds the picture a run's JPEG copy made,
// whether it is shown or not; other copies leave it alone.
#include "params/ui/parameter_picture_window.h"

#include <QImage>
#include <QLabel>
#include <gtest/gtest.h>

#include "params/para_picture.h"
#include "solver/file_copy.h"
#include "support/qt_app.h"
#include "support/test_support.h"

namespace kv::params::ui {
namespace {

TEST(ParameterPicture, AJpegCopyIsHeldByTheWindow) {
  kv::test::qt_app();
  test::TempDir drive;
  platform::HeadlessUiHost ui;
  Session s{ui, drive.path()};
  TForm14 w(s);
  QImage img(40, 30, QImage::Format_RGB32);
  img.fill(Qt::red);
  ASSERT_TRUE(img.save(QString::fromStdString((drive.path() / "a_temp.jpg").string()), "JPG"));
  test::write_all(drive.path() / "a.txt", "text\r\n");

  ASSERT_EQ(solver::copyfile(s, "C:\\a.txt", "C:\\b.txt"), 1);
  EXPECT_TRUE(s.part<ParaPicture>().picture.empty());
  auto* image = w.findChild<QLabel*>(QStringLiteral("Image1"));
  ASSERT_NE(image, nullptr);
  EXPECT_TRUE(image->pixmap().isNull());

  ASSERT_EQ(solver::copyfile(s, "C:\\a_temp.jpg", "C:\\a.JPG"), 1);
  EXPECT_EQ(s.part<ParaPicture>().picture, "C:\\a.JPG");
  EXPECT_EQ(image->pixmap().size(), QSize(40, 30));
  EXPECT_FALSE(w.isVisible());
  EXPECT_EQ(test::read_all(drive.path() / "a.JPG"), test::read_all(drive.path() / "a_temp.jpg"));
}

}  // namespace
}  // namespace kv::params::ui
