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
  auto on = [this](const char* name, std::function<void()> f) {
    QAction* a = menu_item(name);
    if (!a) return;
    a->setCheckable(true);
    QObject::connect(a, &QAction::triggered, form1_.get(), [this, f] {
      f();
      sync();
      form1_->update();
    });
  };
  on("macro_h", [this] {
    auto& w = static_cast<ui::TForm2&>(window("Form2"));
    const bool shown = w.isVisible();
    // Kept on the screen: at least 200 px of it inside.
    if (const QScreen* sc = w.screen()) {
      const QRect g = sc->geometry();
      w.move(std::min(w.x(), g.width() - 200), std::min(w.y(), g.height() - 200));
    }
    w.show();
    w.raise();
    const editor::LineSelection sel = app::Macro_hClick(s_, shown);
    w.refresh();
    if (sel.valid) w.select_line(sel);
  });
  // The parameter window's three modes.
  const std::pair<const char*, void (*)(Session&)> modes[] = {
      {"para_tomo", params::para_tomoClick}, {"para_nomi", params::para_nomiClick}, {"para_nashi", params::para_nashiClick}};
  for (const auto& [name, f] : modes)
    on(name, [this, f = f] {
      f(s_);
      static_cast<params::ui::TForm17&>(window("Form17")).sync();
      if (s_.view_panel.colours.push) s_.view_panel.colours.push();  // Panel26 shows the mode
    });
  // The pre/post modes: the script's PrePost panel, the filter bar with the
  // view panel, the post-processing panel.
  auto mode = [this](const char* chosen) {
    for (const char* n : {"P_Prem", "P_Pre", "p_Post"}) app::sw_named(s_, n).checked = std::string_view(n) == chosen;
  };
  on("P_Prem", [this, mode] {
    mode("P_Prem");
    const std::string& script = s_.script.script_slot[1];
    if (!script.empty()) app::set_post_button_form18_all(s_, script);
    if (!s_.prepost.shown)
      s_.ui.notice(s_.app.eng_mode ? "No PrePost script (PrePost_1.kva .. PrePost_15.kva) in the folder of the script."
                                   : "スクリプトのフォルダに PrePost スクリプト (PrePost_1.kva .. PrePost_15.kva) がありません。");
    static_cast<TForm18&>(window("Form18")).refresh();
  });
  on("P_Pre", [this, mode] {
    mode("P_Pre");
    s_.bar.bar_shown = s_.bar.view_panel_shown = true;
  });
  on("p_Post", [this, mode] {
    mode("p_Post");
    s_.win.form.post_window_shown = true;
  });
  on("h_bound", [this] { static_cast<TForm10&>(window("Form10")).h_boundClick(); });
}

void StartupWindows::mirror_windows() {
  mirror(window("Form11"), s_.win.form.post_window_shown);
  // The filter bar and the view panel show a model.
  const bool model = s_.model.node_count >= 1;
  for (const auto& [name, shown] : {std::pair{"Form4", s_.bar.bar_shown}, std::pair{"Form7", s_.bar.view_panel_shown}})
    if (!shown || model) mirror(window(name), shown);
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
