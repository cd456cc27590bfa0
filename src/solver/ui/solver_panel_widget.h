// The solver set-up panel (a_panel) of the main window: one row per solver
// kind with its radio button, name, installation choice and program path,
// the work-folder row and the save and close buttons, mirroring the core's
// panel state.
#pragma once

#include <QFrame>
#include <functional>
#include <string>
#include <vector>

#include "app/session.h"

class QComboBox;
class QLineEdit;
class QRadioButton;

namespace kv::solver::ui {

class SolverPanelWidget : public QFrame {
  Q_OBJECT

 public:
  explicit SolverPanelWidget(Session& s, QWidget* parent = nullptr);
  // Shows the state: texts, the chosen radio button, colours, visibility.
  void refresh();
  // A control of the panel by its name ("E_CAL", "C_ABAQ", "rsol_cal"); null when none.
  QWidget* control(const std::string& name) const;

 private:
  struct Row {
    SolverRadio radio;
    QRadioButton* button = nullptr;
    QComboBox* combo = nullptr;
    QLineEdit* path = nullptr;
    std::function<std::string&(Session&)> combo_text, path_text;
  };
  void add_row(SolverRadio radio, const char* name, const char* button_name, const char* combo_name,
               const char* path_name, std::vector<std::string> entries, std::function<std::string&(Session&)> combo_text,
               std::function<std::string&(Session&)> path_text);
  void paint(QWidget* w, const std::string& name);

  Session& s_;
  std::vector<Row> rows_;
  QComboBox* front_ = nullptr;  // C_Front, by item
  QLineEdit *edit22_, *edit23_, *edit25_;
  bool filling_ = false;  // refresh writes the controls: their signals change nothing
};

}  // namespace kv::solver::ui
