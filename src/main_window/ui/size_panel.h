// Set_Whole_Style: the main window's size and style settings panel, the size
// boxes, the option groups, the column count and the apply and close buttons.
#pragma once

#include <QFrame>
#include <functional>
#include <initializer_list>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "main_window/size_panel_handlers.h"
#include "session/session.h"

class QComboBox;
class QGridLayout;
class QGroupBox;
class QLayout;
class QLineEdit;

namespace kv::ui {

struct Fired;
template <class Widget, class Control>
struct HandlerRow;

class SizePanel : public QFrame {
  Q_OBJECT

 public:
  SizePanel(Session& s, QWidget* parent);
  void sync();
  // After a button or option changed the state; unset: only this panel syncs.
  std::function<void()> changed;
  // The panel's handler table: control, user action, the handler it runs.
  static std::span<const HandlerRow<SizePanel, app::SizeCtl>> handler_rows();
  // The object names of the panel and its controls, known before it is made
  // (the main window makes it at its first use).
  static std::vector<std::string> control_names();

 protected:
  // Laid out again once its controls took their new texts and fonts: wider
  // or taller than its place, the place grows and the panel with it.
  bool event(QEvent* e) override;

 private:
  // After a handler of the panel's table.
  void after();
  // The rows below the size boxes: the set panel choice, the floating strip,
  // the hint panel width, the input box width, the compatibility level and
  // the drawing options.
  void add_further_rows(QGridLayout* grid, int at, int span);
  QComboBox* combo(QLayout* row, const char* name, const char16_t* caption, const char* caption_name,
                   std::initializer_list<const char16_t*> items);

  Session& s_;
  std::map<std::string, QLineEdit*> boxes_;
  std::map<std::string, QGroupBox*> options_;
  QComboBox* columns_;
  bool syncing_ = false;
};

}  // namespace kv::ui
