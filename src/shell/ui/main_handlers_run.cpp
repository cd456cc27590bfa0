// The main window's handlers: the rows of main_window/main_handlers connected
// in one loop, the window acts their handlers ask for, and what the windows
// do after each.
#include <QAction>
#include <QDesktopServices>
#include <QScreen>
#include <QUrl>
#include <algorithm>
#include <string_view>

#include "editor/ui/script_window.h"
#include "help/ui/thelp.h"
#include "main_window/main_handlers.h"
#include "main_window/main_window_state.h"
#include "main_window/ui/main_panels.h"
#include "main_window/ui/main_window.h"
#include "params/ui/parameter_window.h"
#include "results/ui/graph_window.h"
#include "selection/ui/filter_bar.h"
#include "shell/ui/handler_links.h"
#include "shell/ui/prepost_window.h"
#include "shell/ui/startup_windows.h"
#include "view/qt_text.h"
#include "view_control/ui/view_panel.h"

namespace kv::ui {

// The acts are stored in the session before the rows are joined, so a handler that asks for one
// finds it set. They capture this and stay in s_, so they must not be called once this object is
// gone.
void StartupWindows::connect_main_handlers() {
  // Compares the characters of the name, not the pointer. The lambdas below copy it, since this
  // local ends with the function.
  auto named = [this](const char* w) -> QWidget& {
    return std::string_view(w) == "Form1" ? static_cast<QWidget&>(*form1_) : window(w);
  };
  app::WindowActs& a = s_.win.acts;
  // A window made at its first use and not made yet is not shown: asking
  // that, or closing it, does not make it.
  a.shown = [this, named](const char* w) { return !(made_at_first_use(w) && !made(w)) && named(w).isVisible(); };
  a.show = [named](const char* w) { named(w).show(); };
  a.raise = [named](const char* w) { named(w).raise(); };
  a.close = [this, named](const char* w) {
    if (!(made_at_first_use(w) && !made(w))) named(w).close();
  };
  a.move = [named](const char* w, int x, int y) { named(w).move(x, y); };
  // Kept on the screen: at least 200 px of it inside.
  a.within_screen = [named](const char* name) {
    QWidget& w = named(name);
    if (const QScreen* sc = w.screen()) {
      const QRect g = sc->geometry();
      // On a 1920 x 1080 screen the limits are 1720 and 880: a window at (1800, 300) goes to
      // (1720, 300), and one at (100, 100) stays.
      w.move(std::min(w.x(), g.width() - 200), std::min(w.y(), g.height() - 200));
    }
  };
  a.check = [this](const char* item, bool on) {
    // setChecked emits toggled but not triggered, so setting the mark does not run what is joined
    // to triggered. An item that is not found is passed over.
    if (QAction* act = menu_item(item)) act->setChecked(on);
  };
  a.sync = [this] { sync(); };
  a.take_places = [this] { copy_geometry_in(); };
  a.after_run = [this] { after_run(); };
  a.slide_step = [this] { form1_->panels().slide_step(); };
  a.run_slot = [this](int n) { run_slot(n); };
  a.mark_launch_button = [this](int n, bool on) { form1_->panels().mark_launch_button(n, on); };
  // Goes through the button, so whatever is joined to its click runs as for a user's press; a
  // disabled button ignores it.
  a.start_model = [this] { capa_->start_button()->click(); };
  a.open_document = [](const std::string& path) {
    QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(path)));
  };
  a.show_filter_bar = [this]() -> std::optional<int> {
    QWidget& bar = window("Form4");
    bar.show();
    if (QScreen* sc = bar.screen()) return sc->geometry().width();
    return std::nullopt;
  };
  // The cast is unchecked: the name must be that of the window of this class, here and in the acts
  // below.
  a.filter_columns = [this](int step) { static_cast<TForm4&>(window("Form4")).Panel_setmp(step); };
  a.refresh_filter_bar = [this] {
    if (QWidget* bar = made("Form4")) static_cast<TForm4*>(bar)->refresh();  // else shown as made
  };
  a.open_graph = [this] { static_cast<TForm10&>(window("Form10")).h_GraphClick(); };
  a.bound_window = [this] { static_cast<TForm10&>(window("Form10")).h_boundClick(); };
  a.show_help = [this] {
    auto& help = static_cast<THELP&>(window("HELP"));
    // Filled and placed before it shows, so it does not appear elsewhere first; raise is still
    // needed because show does nothing for a window already visible.
    help.sync();
    help.place();
    help.show();
    help.raise();
  };
  a.show_script_lines = [this](const editor::LineSelection& sel) {
    auto& w = static_cast<TForm2&>(window("Form2"));
    // Refreshed first, so the selection is made in the text as it now stands; without a valid
    // selection only the refresh happens.
    w.refresh();
    if (sel.valid) w.select_line(sel);
  };
  a.sync_params_window = [this] { params_state_changed(); };
  a.refresh_prepost = [this] { prepost_state_changed(); };
  a.measure_style_panel = [this] { form1_->panels().size_panel(); };

  connect_rows(*form1_, app::main_handlers(), *form1_, [this](const app::MainRow& row, app::Ctl c, const Fired& f) {
    // The handler changes the session, and the value it returns picks how much of the windows
    // follows. Only the index and the text of the event reach it.
    switch (row.run(s_, c, app::MainFired{f.index, view::from_qstring(f.text)})) {
      case app::After::Nothing: break;
      case app::After::Sync:
        sync();
        form1_->update();
        break;
      case app::After::View:
        // Must come before the syncs, which show the state it leaves.
        app::view_chosen(s_);
        sync();
        static_cast<TForm7&>(window("Form7")).sync();
        form1_->update();
        break;
      case app::After::Layout: form1_->panels().resized(); break;
      // Only asks for a repaint, without a sync: update queues it, and several requests merge into
      // one.
      case app::After::Draw: form1_->update(); break;
    }
  });
}

}  // namespace kv::ui
