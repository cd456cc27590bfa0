// The main window's handler table: each control of the main window and its
// menus, the user's action on it and the handler the row runs. The window
// connects these rows and nothing else of these handlers
// (shell/ui/main_handlers_run); a handler is its row, so none can be left
// unreached.
#pragma once

#include <span>
#include <string>

#include "common/handler_table.h"
#include "main_window/main_controls.h"

namespace kv {
struct Session;
}

namespace kv::app {

// What the windows do after a handler: nothing, mirror the state on the
// windows, show the view chosen on the view panel too, lay the main window
// out again, or repaint it.
enum class After : unsigned char { Nothing, Sync, View, Layout, Draw };

// What the user's action carried: the index chosen, the text typed (CP932).
struct MainFired {
  int index = -1;
  std::string text;
};

// One row: `count` consecutive controls from `control` on share the handler,
// which is given the control that fired.
struct MainRow {
  Ctl control;
  Event event;
  After (*run)(Session& s, Ctl c, const MainFired& f);
  int count = 1;
};

// The rows, checked at compile time: no control has two rows for one event.
std::span<const MainRow> main_handlers();

// The view panel shown with the view a handler chose.
void view_chosen(Session& s);

}  // namespace kv::app
