// The OpenFOAM panels of the main window: the VTK panel (VTK_PANEL, case
// path, VTK, solve, controlDict and result buttons) and, 3 pixels to its
// right, the mesh panel (foam_mesh_panel), placed by the core's layout and
// dragged together by the mesh panel or its converter label.
#pragma once

#include <QFrame>
#include <functional>
#include <string>
#include <vector>

#include "session/session.h"
#include "shell/ui/handler_links.h"
#include "solver/foam_panel_handlers.h"

class QComboBox;
class QLabel;
class QLineEdit;

namespace kv::solver::ui {

class FoamPanelWidget : public QFrame {
  Q_OBJECT

 public:
  // The mesh panel is made beside this one, in the same parent.
  explicit FoamPanelWidget(Session& s, QWidget* parent);
  ~FoamPanelWidget() override;
  void refresh();
  QFrame& mesh_panel() { return *mesh_; }
  // A control of either panel by its name; null when none.
  QWidget* control(const std::string& name) const;
  // The names of both panels and of their controls, known before they are made.
  static std::vector<std::string> control_names();
  std::function<void()> changed;
  // Its handler rows: control, user action, the function run.
  static std::span<const kv::ui::HandlerRow<FoamPanelWidget, FoamCtl>> handler_rows();

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  QWidget* button(QWidget* parent, const char* name, const char16_t* caption);
  void run(const std::function<void()>& f);
  QString shown_case() const;  // the case path as this system names it, one separator throughout

  Session& s_;
  QFrame* mesh_;
  QLabel* app_;
  QLineEdit* case_;
  QComboBox *kind_, *vtk_combo_, *vtk_tcombo_, *times_;
  bool filling_ = false;
};

}  // namespace kv::solver::ui
