#include "app/ui/tform1.h"

namespace kv::ui {

TForm1::TForm1(Session& session, QWidget* parent) : QMainWindow(parent), session_(session) {
  setObjectName(QStringLiteral("Form1"));
  setWindowTitle(QStringLiteral("Kestrovan"));
  resize(1024, 720);
}

void TForm1::color_set() { app::color_set(session_); }

}  // namespace kv::ui
