// The main window's controls for script runs and the editor panel's menu
// items: the trace-interval items K10 .. K5000 under "kankaku", the
// emergency buttons kinkyuu_panel_L1/R1 and the menu command kinkyuu_q
// (Ctrl+Q), the continuous-run switch, FIX1, the initial setting, the
// editor panel's toggle macro_h2 and the notice box Edit11.
#pragma once

#include <QAction>
#include <QObject>
#include <QPointer>
#include <functional>
#include <span>
#include <utility>
#include <vector>

#include "main_window/main_controls.h"
#include "session/session.h"

class QAction;
class QMainWindow;
class QPushButton;

namespace kv::ui {

struct Fired;
template <class Widget, class Control>
struct HandlerRow;

class RunMenus : public QObject {
  Q_OBJECT

 public:
  // Child of form1; after_click refreshes the windows after each handler.
  RunMenus(Session& s, QMainWindow& form1, QWidget& client, std::function<void()> after_click);
  // Check marks and the continuous-run switch as the state has them (the
  // emergency buttons follow the main panels' sync).
  void sync();
  // The run controls' handler table: control, user action, the handler it
  // runs.
  static std::span<const HandlerRow<RunMenus, app::Ctl>> handler_rows();

 private:
  QAction* item(const char* name) const;
  // After a handler of the table: the windows refreshed.
  void after();
  // A handler that runs one core routine, then after().
  template <auto F>
  static void runs(RunMenus& m, app::Ctl, const Fired&) {
    static_cast<void>(F(m.s_));
    m.after();
  }

  Session& s_;
  QMainWindow& form1_;
  std::function<void()> after_;
  QPushButton* renzoku_ = nullptr;
  // The trace-interval items made here, by their values.
  std::vector<std::pair<int, QPointer<QAction>>> intervals_;
};

}  // namespace kv::ui
