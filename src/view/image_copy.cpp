#include "view/image_copy.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include "app/session.h"

namespace kv::view {

bool BMP_Copy(Session& s, const QImage& bak, QImage& bbak) {
  if (!s.bar.copy_window_shown) return false;
  const CopyFrame& f = s.view_panel.mouse.copy_frame;
  if (f.width <= 0 || f.height <= 0) return false;
  bbak = QImage(f.width, f.height, QImage::Format_RGB32);
  bbak.fill(Qt::white);
  {
    QPainter p(&bbak);
    p.drawImage(QRect(0, 0, f.width, f.height), bak, QRect(QPoint(f.left, f.top), QPoint(f.right - 1, f.bottom - 1)).normalized());
  }
  QClipboard* c = QGuiApplication::clipboard();
  if (!c) return false;
  c->setImage(bbak);
  return true;
}

}  // namespace kv::view
