#include "view/image_copy.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <gtest/gtest.h>

#include "app/session.h"
#include "platform/ui_host.h"
#include "support/qt_app.h"

namespace kv::view {
namespace {

TEST(ImageCopy, FramedPartGoesToTheClipboardOnlyWhileTheWindowIsShown) {
  kv::test::qt_app();
  QClipboard* c = QGuiApplication::clipboard();
  QImage probe(2, 2, QImage::Format_RGB32);
  probe.fill(Qt::green);
  if (c) c->setImage(probe);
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
