// The boiler parameter panel (rv_panel) of the main window: the loaded
// design's water circuits, dimensions, fuel and heat input, mirroring the
// core's panel state.
#pragma once

#include <QFrame>
#include <map>
#include <string>

#include "common/boiler_tables.h"
#include "session/session.h"

class QLabel;
class QWidget;

namespace kv::heat::ui {

class BoilerPanelWidget : public QFrame {
  Q_OBJECT

 public:
  explicit BoilerPanelWidget(Session& s, QWidget* parent = nullptr);
  // Shows the panel state: texts, colours, places, visibility.
  void refresh();
  // The label showing panel `name` ("Panel20", "fint_st", ...); null when none.
  QLabel* panel(const std::string& name) const;

 private:
  QLabel* add(const char* name, PanelText BoilerPanels::*field);
  QLabel* label(const char* text, int left, int top);

  Session& s_;
  QFrame* inner_;  // Rv_panel_2
  QLabel *qpanel_, *fpanel_, *label13_, *label14_, *label15_, *label16_, *label17_, *label18_;
  std::map<std::string, std::pair<QLabel*, PanelText BoilerPanels::*>> panels_;
};

// The data panel (Rv_panel_B): the data name, coarse/dense code, versions,
// iteration count and non-combustion zones of the last import, stacked.
class RvDataPanelWidget : public QFrame {
  Q_OBJECT

 public:
  explicit RvDataPanelWidget(Session& s, QWidget* parent = nullptr);
  void refresh();
  QLabel* panel(const std::string& name) const;

 private:
  Session& s_;
  std::map<std::string, std::pair<QLabel*, PanelText BoilerPanels::*>> panels_;
};

// The open command's file dialog, then the import; refreshes the panel.
void open_rh_vetch(Session& s, QWidget* parent, BoilerPanelWidget* panel);

}  // namespace kv::heat::ui
