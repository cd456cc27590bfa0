// The main menu's items that open windows, and the windows' visibility as
// the state asks for it.
#include <QAction>
#include <QScreen>

#include <algorithm>

#include "common/prepost_state.h"
#include "common/view_panel_state.h"
#include "editor/ui/script_window.h"
#include "flows/editor_panel.h"
#include "shell/prepost_loader.h"
#include "main_window/main_form.h"
#include "main_window/main_window_state.h"
#include "main_window/ui/main_panels.h"
#include "shell/ui/prepost_window.h"
#include "common/params_state.h"
#include "params/row_layout.h"
#include "params/ui/parameter_window.h"
#include "common/graph_state.h"
#include "results/ui/graph_window.h"
#include "selection/bar_state.h"
#include "selection/ui/filter_bar.h"
#include "shell/startup_scripts.h"
#include "shell/ui/startup_windows.h"

namespace kv::ui {
namespace {

void mirror(QWidget& w, bool on) {
  if (w.isVisible() != on) w.setVisible(on);
}

void check(QAction* a, bool on) {
  if (a && a->isChecked() != on) a->setChecked(on);
}

}  // namespace

void StartupWindows::connect_window_menus() {
  // The handlers come from the main window's table.
  for (const char* name : {"macro_h", "para_tomo", "para_nomi", "para_nashi", "P_Prem", "P_Pre", "p_Post", "h_bound"})
    if (QAction* a = menu_item(name)) a->setCheckable(true);
}

void StartupWindows::mirror_windows() {
  mirror(window("Form11"), s_.win.form.post_window_shown);
  // The filter bar and the view panel show a model.
  const bool model = s_.model.node_count >= 1;
  // (A window not made yet is not made to be hidden.)
  for (const auto& [name, shown] : {std::pair{"Form4", s_.bar.bar_shown}, std::pair{"Form7", s_.bar.view_panel_shown}})
    if (shown ? model : made(name) != nullptr) mirror(window(name), shown);
  check(menu_item("macro_h"), window("Form2").isVisible());
  check(menu_item("para_tomo"), s_.params.mode == params::ParaMode::WindowAndBox);
  check(menu_item("para_nomi"), s_.params.mode == params::ParaMode::WindowOnly);
  check(menu_item("para_nashi"), s_.params.mode == params::ParaMode::Hidden);
  for (const char* n : {"P_Prem", "P_Pre", "p_Post"}) check(menu_item(n), app::sw_named(s_, n).checked);
  check(menu_item("h_bound"), s_.graph.bound_menu_checked);
  check(menu_item("h_Graph"), s_.graph.menu_checked);
  if (QAction* a = menu_item("h_bound")) a->setVisible(s_.view_panel.marks.bound_item_shown);
}

}  // namespace kv::ui
