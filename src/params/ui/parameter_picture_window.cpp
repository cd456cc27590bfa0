#include "params/ui/parameter_picture_window.h"

#include <QCloseEvent>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <cstdlib>

#include "params/para_picture.h"
#include "platform/paths.h"
#include "solver/file_copy.h"
#include "view/qt_text.h"

namespace kv::params::ui {

TForm14::TForm14(Session& session, QWidget* parent) : QWidget(parent), s_(session) {
  setObjectName(QStringLiteral("Form14"));
  image1_ = new QLabel(this);
  image1_->setObjectName(QStringLiteral("Image1"));
  image1_->move(0, 0);
  s_.part<ParaPicture>().show = [this](Session& s) {
    // A save of a script without parameters cuts the bare view where the
    // box would stand: a picture of one colour tells nothing and is not shown.
    ParaPicture& pic = s.part<ParaPicture>();
    pic.shown = load() && !blank_;
    if (pic.shown) {
      show();
      raise();
    }
  };
  // A picture copied by a run is held here too, shown or not.
  s_.part<solver::PictureObject>().load = [this](Session& s, const std::string& picture) {
    s.part<ParaPicture>().picture = picture;
    load();
  };
}

namespace {

// Every pixel within a JPEG's noise of the first one.
bool one_colour(const QImage& picture) {
  const QImage img = picture.convertToFormat(QImage::Format_RGB32);
  if (img.isNull()) return true;
  const QRgb first = img.pixel(0, 0);
  for (int y = 0; y < img.height(); ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(img.constScanLine(y));
    for (int x = 0; x < img.width(); ++x)
      if (std::abs(qRed(row[x]) - qRed(first)) + std::abs(qGreen(row[x]) - qGreen(first)) +
              std::abs(qBlue(row[x]) - qBlue(first)) > 96)
        return false;
  }
  return true;
}

}  // namespace

bool TForm14::load() {
  const ParaPicture& pic = s_.part<ParaPicture>();
  const auto native = platform::to_native_path(pic.picture, s_.app.drive_root);
  if (!native) return false;
  QPixmap p;
  if (!p.load(QString::fromStdString(native->string()))) return false;
  blank_ = one_colour(p.toImage());
  image1_->setPixmap(p);
  image1_->resize(p.size());
  resize(p.size());
  setWindowTitle(view::to_qstring(pic.caption));
  return true;
}

// The close box is off for good.
void TForm14::closeEvent(QCloseEvent* e) { e->ignore(); }

}  // namespace kv::params::ui
