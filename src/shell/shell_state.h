// The application shell's start-up state: capacity presets, the settings
// file names, the model-size panel and the main-menu switches. The windows
// mirror it; the start-up facts other rooms read are in AppState.
#pragma once

#include <array>
#include <functional>
#include <string>

#include "shell/settings_file.h"
#include "shell/captions.h"
#include "shell/init_file.h"
#include "shell/instance_guard.h"
#include "shell/shutdown.h"

namespace kv {

struct Session;

// The model-size panel (Capa_set_panel) and its face-factor box.
struct CapacityPanel {
  bool shown = false;
  bool font_blue = false;        // shown by the init step: the start-up waits for it
  bool enabled = true;
  bool ner2_shown = false, ner3_shown = false;
  int checked = 1;               // the radio button NER1..NER3 that is checked
  std::string face_text = "4";   // men_set_combo's text
  bool face_combo_shown = true;
  int highlight = 0;             // last colouring mode (rows 1..3, 11..13, -1..-3)
  int rows() const { return 1 + (ner2_shown ? 1 : 0) + (ner3_shown ? 1 : 0); }
};

// Steps of the start-up owned by other parts of the program; unset, a step does nothing.
struct StartupSeams {
  // The script the installation offers for start-up slot i; empty: none.
  std::function<std::string(Session&, int i)> builtin_start_script;
  std::function<void(Session&)> detect_solvers;
  std::function<void(Session&)> start_script;       // the start-up script or the command-line run
};

struct ShellState {
  std::string size_class = "SMALL";  // "LARGE" or "SMALL" from the executable's size
  std::array<app::PresetRow, 6> size_preset{};  // rows 1..5, columns 1..6
  int startup_ok = 1;
  std::string settings_name, settings_name_2t, batch_make_file;
  std::string user_text;
  int history_count = 5;
  int gwidth = 0, fwidth = 0;          // set combo and face combo widths from the init file
  bool fluid_output_locked = false;    // the init file fixed the fluid output on
  bool size_set_menu_shown = true;     // main menu item "Size_set"
  CapacityPanel capa;
  bool menus_ok = true;                // main menus switched on
  std::string size_status;             // the size status line of the status tool form
  StartupSeams seams;
  app::SettingsFile settings;          // the user-interface state of the settings file
  InstanceGuard guard;                 // the second-instance guard and this copy's marker
  WindowCaptions captions;
  VersionInfo version_info;
  ShutdownState shutdown;              // closing, clean-up, start and end batches
};

}  // namespace kv
