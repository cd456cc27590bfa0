// What the rooms below the main window (readers, the solver, the heat tables,
// the run, the view settings, the save names) ask of it, by name: a window or
// panel shown or hidden, a menu item or button enabled, a caption or a check
// mark read or set.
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
  // The colour dialog closed: the post-processing panel takes clicks again
  // and closes, unless the parameter picture window is open beside it.
  std::function<void(Session&)> release_post_window;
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
  // The width of the part of the view the right-hand column leaves open;
  // unset: the window's.
  std::function<int(Session&)> view_width;
  // The rows of the view's picture, top and foot, that the shown panels above
  // and below the view leave open over picture columns left..right; unset or
  // {0, 0}: none known.
  std::function<std::pair<int, int>(Session&, int left, int right)> view_band;
  // The main window's caption.
  std::function<std::string(Session&)> main_caption;
  // The colour-scheme combo's text ("*": saves go anywhere).
  std::function<std::string(Session&)> scheme_text;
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
  // The script display numbered (and read-only) or not from line j1.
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
  std::function<bool(Session&)> script_window_shown;
  std::function<bool(Session&)> elf_solver_chosen;
  std::function<void(Session&)> hide_post_window;
  // The status line's data-file panel emptied when it names the file (a
  // result read): a run's new model is no file that was read.
  std::function<void(Session&, const std::string& file)> forget_file_status;

  // Asked by the solver, the heat tables, the run and the view settings.
  // The menu items "Output" and "Output_2" (save as) enabled, and the latter read.
  std::function<void(Session&, bool)> enable_output_item;
  std::function<void(Session&, bool)> enable_output2_item;
  std::function<bool(Session&)> output2_item_enabled;
  // The model-generator edition's menu item "RjVetch" enabled, and read.
  std::function<void(Session&, bool)> enable_rjvetch_item;
  std::function<bool(Session&)> rjvetch_item_enabled;
  // The emergency menu shown or hidden, and whether the settings offer it
  // while a run goes on (the check mark "k_hyouji").
  std::function<void(Session&, bool)> show_emergency_menu;
  std::function<bool(Session&)> emergency_menu_offered;
  // The face panel: its label's text, hidden, and whether it is shown.
  std::function<void(Session&, const std::string&)> set_face_label;
  std::function<void(Session&)> hide_face_panel;
  // The import panel's check box "keep the results over a reset": read and set.
  std::function<bool(Session&)> keep_results_checked;
  std::function<void(Session&, bool)> set_keep_results;
  // The boiler's import panel greyed out (shown but not enabled).
  std::function<bool(Session&)> boiler_import_greyed;
  // The text of the panel Fname_FT.
  std::function<void(Session&, const std::string&)> set_fname_ft_text;
  // The main window marked busy while an operation runs.
  std::function<void(Session&, bool)> set_busy;
  // The script display's controls: its background ($BBGGRR); locked while
  // it lists the stored subroutine blocks (read button disabled, save button
  // hidden, read-only, the item "macro_h2" checked); whether the item
  // "scrip_sets" keeps its text; the save button's caption ("*" or "**" once
  // a buffer file is loaded).
  std::function<void(Session&, int)> set_script_display_colour;
  std::function<void(Session&)> lock_script_display;
  std::function<bool(Session&)> script_display_kept;
  std::function<std::string(Session&)> display_save_caption;
  std::function<void(Session&, const std::string&)> set_display_save_caption;
  // The node and element set list and the face set list shown or hidden.
  std::function<void(Session&, bool sets, bool face_sets)> show_set_lists;
  // The launch panel recoloured after the colour scheme changed.
  std::function<void(Session&)> apply_launch_colours;

  // Asked by the information window's operations: the pre-processing data
  // mode checked (the PrePost script's mode cleared); the hidden ".txt" import
  // item shown; the window's menu item unchecked as it closes; the drawn
  // face set marked again, without drawing.
  std::function<void(Session&)> check_pre_data_mode;
  std::function<void(Session&)> show_text_import_item;
  std::function<void(Session&)> uncheck_info_item;
  std::function<void(Session&)> mark_drawn_face_set;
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
