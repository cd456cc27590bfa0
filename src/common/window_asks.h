// What the rooms below the parameter routines (readers, the solver, the heat
// tables, the save names) ask of the main window, by name: a window or panel
// shown or hidden, a menu item or button enabled, a check mark read or set.
// The main window fills these for every session (main_window/window_asks.cpp),
// batch mode too, so its state stays as the windows would leave it. Reached as
// s.part<WindowAsks>(); unset, each does nothing and reads as off.
#pragma once

#include <functional>
#include <utility>

namespace kv {
struct Session;
}

namespace kv::app {

struct WindowAsks {
  // The parameter picture window shown or hidden.
  std::function<void(Session&, bool)> show_param_picture;
  // The parameter display panel's switch turned on.
  std::function<void(Session&)> show_param_display;
  // The menu item that saves over the last batch files disabled.
  std::function<void(Session&)> disable_batch_overwrite;
  // The menu item that restores the shape parameters is checked.
  std::function<bool(Session&)> param_restore_checked;
  // The text panel's save button disabled.
  std::function<void(Session&)> disable_text_save;
  // The emergency parameter save item enabled or not.
  std::function<void(Session&, bool)> enable_emergency_save;
  // The boiler's import panel shown and enabled.
  std::function<void(Session&)> show_boiler_import;
  // The solver slots' buttons take clicks again.
  std::function<void(Session&)> enable_slot_buttons;
  // The smoothing label of the toolbar hidden.
  std::function<void(Session&)> hide_smoothing_label;
  // The information window is shown.
  std::function<bool(Session&)> info_window_shown;
  // The post-processing mode's check mark set, and read.
  std::function<void(Session&, bool)> set_post_mode;
  std::function<bool(Session&)> post_mode;
  // Readers and the post panel: the face panel's caption after a read, the
  // script window shown, the solver panel's ELF choice, an operation running,
  // the post window closed.
  std::function<void(Session&, const char*)> set_face_label;
  std::function<bool(Session&)> script_window_shown;
  std::function<bool(Session&)> elf_solver_chosen;
  std::function<bool(Session&)> window_busy;
  std::function<void(Session&)> hide_post_window;
};

// Asks the main window through one slot of an asks struct held as a session
// part (this one, or a room's own): nothing done, and a default answer, while
// it is unset.
template <class S, class Asks, class R, class... A, class... B>
R ask_main_window(S& s, std::function<R(Session&, A...)> Asks::*slot, B&&... b) {
  const auto& f = s.template part<Asks>().*slot;
  if (!f) return R();
  return f(s, std::forward<B>(b)...);
}

}  // namespace kv::app
