// The solver set-up panel (a_panel) of the main window: one row per solver
// kind with its radio button, name, installation choice, program path and
// check button, the work-folder row and the save and close buttons,
// mirroring the core's panel state. Double-clicks open the row's picker;
// while the automatic mode is on, presses on the radios change nothing.
#pragma once

#include <QFrame>
#include <functional>
#include <string>
#include <vector>

#include "script/solver_pick.h"
#include "session/session.h"
#include "shell/ui/handler_links.h"
#include "solver/solver_panel_handlers.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace kv::solver::ui {

class SolverPanelWidget : public QFrame {
  Q_OBJECT

 public:
  // held_hidden: kept hidden by its refreshes until let go (see hold_hidden).
  explicit SolverPanelWidget(Session& s, QWidget* parent = nullptr, bool held_hidden = false);
  // Held, its refreshes keep it hidden whatever the state shows: a panel
  // made later is given, hidden, what a start gave one it did not show (its
  // captions fitted before its rows are laid out), then let go.
  void hold_hidden(bool on) { held_hidden_ = on; }
  // Shows the state: texts, the chosen radio button, colours, visibility.
  void refresh();
  // Places the panel where the state puts it, but with its bottom above the
  // run-slot panel while that is shown (its rows make it taller than drawn).
  void place_clear();
  // A control of the panel by its name ("E_CAL", "C_ABAQ", "rsol_cal"); null when none.
  QWidget* control(const std::string& name) const;
  // The names of the panel and of its controls, known before it is made.
  static std::vector<std::string> control_names();
  // Called after a handler changed the state (the main window syncs the rest).
  std::function<void()> changed;
  // Its handler rows: control, user action, the function run.
  static std::span<const kv::ui::HandlerRow<SolverPanelWidget, SolverCtl>> handler_rows();

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  using Text = std::function<std::string&(Session&)>;
  struct Row {
    SolverRadio radio;
    QRadioButton* button = nullptr;
    QComboBox* combo = nullptr;
    QLineEdit* path = nullptr;
    Text combo_text, path_text;
  };
  struct RowSpec {
    SolverRadio radio;
    const char *name, *button, *combo, *path, *check;
    std::vector<std::string> entries;
    Text combo_text, path_text;
  };
  void add_row(RowSpec spec);
  // A choice box kept by item index.
  void add_index_combo(const char* name, int row, const std::vector<std::string>& items,
                             std::function<int&(Session&)> index);
  void run(const std::function<void()>& f);
  // A control's colours from the panel's state, and what more its state adds:
  // its sheet is set whole, once (each setting restyles it and all it holds).
  void paint(QWidget* w, const std::string& name, const QString& more = {});

  Session& s_;
  std::vector<Row> rows_;
  std::vector<std::pair<QComboBox*, std::function<int&(Session&)>>> index_combos_;
  std::vector<QPushButton*> checks_;
  QWidget* handle_ = nullptr;  // a_panelM: drags the panel
  QLineEdit *edit22_, *edit23_, *edit25_;
  QPushButton *set_, *close_;
  bool filling_ = false;  // refresh writes the controls: their signals change nothing
  bool held_hidden_;
};

}  // namespace kv::solver::ui
