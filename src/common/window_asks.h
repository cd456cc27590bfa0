// What the rooms below the parameter routines (readers, the solver, the heat
// tables, the save names) ask of the main window, by name: a window or panel
// shown or hidden, a menu item or button enabled, a check mark read or set.
// The main window fills these for every session (main_window/window_asks.cpp),
// batch mode too, so its state stays as the windows would leave it. Reached as
// s.part<WindowAsks>(); unset, each does nothing and reads as off.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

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

  // Asked by the script, shared routines, commands, selections, writers, help
  // and editor: the main window's look, and the settings it keeps.
  // The main window's client width and height, which fits follow.
  std::function<int(Session&)> window_width;
  std::function<int(Session&)> window_height;
  // The main window's caption.
  std::function<std::string(Session&)> main_caption;
  // The colour-scheme combo's text ("*": saves go anywhere) and item index.
  std::function<std::string(Session&)> scheme_text;
  std::function<int(Session&)> scheme_index;
  // A swatch of the colour design: the colour of its three values from first.
  std::function<int(Session&, int)> design_colour;
  // The centred notice panel of start-up runs hidden.
  std::function<void(Session&)> hide_notice_panel;
  // The caption panel's text.
  std::function<void(Session&, const std::string&)> set_status_caption;
  // The stop button's font green (a stop was asked for) or not.
  std::function<void(Session&, bool)> set_stop_button_green;
  // The fluid mesh output chosen in the settings, and the caption of its item.
  std::function<bool(Session&)> fluid_output_on;
  std::function<void(Session&, const std::string&)> set_fluid_output_caption;
  // The face panel: its label (the face numbering convention), shown or not,
  // and its buttons numbered from 0 or from 1, the chosen item kept.
  std::function<std::string(Session&)> face_label;
  std::function<bool(Session&)> face_panel_shown;
  std::function<void(Session&, bool)> show_face_panel;
  std::function<void(Session&, bool)> number_face_buttons;
  // The compatibility level combo's item.
  std::function<int(Session&)> compat_level;
  std::function<void(Session&, int)> set_compat_level;
  // The model-generator edition's menu item enabled (its deletes skip quietly).
  std::function<bool(Session&)> generator_item_enabled;
  // The menu item "Output_2" enabled: a solver is set.
  std::function<bool(Session&)> solver_output_enabled;
  // The script display's lines; numbered (and read-only) or not from line j1.
  std::function<std::vector<std::string>(Session&)> script_display;
  std::function<void(Session&, bool, int)> number_script_display;
  // The main window is busy with a job.
  std::function<bool(Session&)> window_busy;
  // The parameter panel's edit box text, while that panel shows.
  std::function<std::optional<std::string>(Session&)> param_edit_text;
  // The solver panel's first place for its height: left and top beside the
  // batch panel, never above the image panel.
  std::function<std::pair<int, int>(Session&, int)> solver_panel_first_place;
  // Readers and the post panel: the face panel's caption after a read, the
  // script window shown, the solver panel's ELF choice, an operation running,
  // the post window closed.
  std::function<void(Session&, const char*)> set_face_label;
  std::function<bool(Session&)> script_window_shown;
  std::function<bool(Session&)> elf_solver_chosen;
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
