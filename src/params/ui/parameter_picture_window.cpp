/*
 * Shows a picture file named in the session state in a window sized to it. The constructor hooks
 * the window into two state objects: one call loads and shows the picture, the other only records
 * a new name and loads it. Both hooks capture this window, so they may be called only while it
 * exists.
 */
#include "params/ui/parameter_picture_window.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPixmap>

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
    ParaPicture& pic = s.part<ParaPicture>();
    pic.shown = load();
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

bool TForm14::load() {
  const ParaPicture& pic = s_.part<ParaPicture>();
  const auto native = platform::to_native_path(pic.picture, s_.app.drive_root);
  // Either failure returns before the label is touched, so the previous picture and title stay.
  if (!native) return false;
  QPixmap p;
  if (!p.load(QString::fromStdString(native->string()))) return false;
  image1_->setPixmap(p);
  image1_->resize(p.size());
  resize(p.size());
  setWindowTitle(view::to_qstring(pic.caption));
  return true;
}

// The close box is off for good.
void TForm14::closeEvent(QCloseEvent* e) { e->ignore(); }

}  // namespace kv::params::ui
