// The main window's controls for script runs and the editor panel's menu
// items: the trace-interval items K10 .. K5000 under "kankaku", the
// emergency buttons kinkyuu_panel_L1/R1 and the menu command kinkyuu_q
// (Ctrl+Q), the continuous-run switch, FIX1, the initial setting, the
// editor panel's toggle macro_h2 and the notice box Edit11.
#pragma once

#include <QObject>
#include <functional>

#include "main_window/main_controls.h"
#include "session/session.h"

class QAction;
class QMainWindow;
class QPushButton;

namespace kv::app {
enum class RunMenuHandler : unsigned char;
}  // namespace kv::app

namespace kv::ui {

class RunMenus : public QObject {
  Q_OBJECT

 public:
  // Child of form1; after_click refreshes the windows after each handler.
  RunMenus(Session& s, QMainWindow& form1, QWidget& client, std::function<void()> after_click);
  // Check marks and the continuous-run switch as the state has them (the
  // emergency buttons follow the main panels' sync).
  void sync();

 private:
  QAction* item(const char* name) const;
  // A handler of the run controls' table (main_window/run_menu_handlers).
  void run(app::RunMenuHandler h, app::Ctl c);

  Session& s_;
  QMainWindow& form1_;
  std::function<void()> after_;
  QPushButton* renzoku_ = nullptr;
};

}  // namespace kv::ui
