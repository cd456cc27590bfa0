// The run-slot panel of the main window: Batch_Panel with one row per slot
// (check box, file, time and size boxes) and its buttons, and Batch_Panel2
// beside it with the batch information or the thermal-stress stage and the
// analysis-kind radio buttons. It mirrors the slot table and its layout.
#pragma once

#include <QObject>
#include <QPointer>
#include <functional>
#include <map>
#include <string>

#include "session/session.h"
#include "shell/ui/handler_links.h"
#include "solver/slot_panel_handlers.h"

class QFrame;
class QWidget;

namespace kv::solver::ui {

class SlotPanelWidget : public QObject {
  Q_OBJECT

 public:
  // The two panels are made as children of parent (the main window's client area).
  SlotPanelWidget(Session& s, QWidget* parent);
  // Shows the state: rows, texts, colours, places, visibility.
  void refresh();
  // A control by its name ("bfe3", "button7", "Batch_Panel2"); null when none.
  QWidget* control(const std::string& name) const;
  // After a handler changed the panel: the main window lays out again. Unset: refresh only.
  std::function<void()> changed;
  // Its handler rows: control, user action, the function run.
  static std::span<const kv::ui::HandlerRow<SlotPanelWidget, SlotCtl>> handler_rows();

 private:
  template <class T>
  T* add(const char* type_name, const std::string& name, QWidget* parent);
  void after();
  void place(const std::string& name, int left, int top, int width, int height);
  void place_batch_labels();

  Session& s_;
  std::map<std::string, QPointer<QWidget>> controls_;
  bool filling_ = false;  // refresh writes the controls: their signals change nothing
};

}  // namespace kv::solver::ui
