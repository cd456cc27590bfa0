#include "app/ui/tform1.h"

#include <QCloseEvent>
#include <QCoreApplication>

namespace kv::ui {

TForm1::TForm1(Session& session, QWidget* parent) : QMainWindow(parent), session_(session) {
  setObjectName(QStringLiteral("Form1"));
  setWindowTitle(QStringLiteral("Kestrovan"));
  resize(1024, 720);
}

void TForm1::color_set() { app::color_set(session_); }
void TForm1::closeEvent(QCloseEvent* e) {
  // The close command is greyed while a job runs; a No to the quit question keeps the program.
  if (session_.app.shell.shutdown.close_greyed || (close_handler && !close_handler())) {
    e->ignore();
    return;
  }
  e->accept();
  QCoreApplication::quit();  // the tool windows would otherwise keep the program running
}

}  // namespace kv::ui
