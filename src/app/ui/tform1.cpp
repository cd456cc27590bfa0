#include "app/ui/tform1.h"

#include "params/ui/param_row.h"

namespace kv::ui {

TForm1::TForm1(Session& session, QWidget* parent) : QMainWindow(parent), session_(session) {
  setObjectName(QStringLiteral("Form1"));
  setWindowTitle(QStringLiteral("Kestrovan"));
  resize(1024, 720);
  // The parameter row sits under the menu bar.
  param_row_ = new params::ui::ParamRowWidget(session, this);
  param_row_->setGeometry(0, 24, 1024, 30);
}

}  // namespace kv::ui
