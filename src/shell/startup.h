// The program's start-up without windows: the main window's initial state,
// the work folders and the init file, the capacity presets and the start-up
// routine. The windows call the same functions and mirror the shell state.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "session/session.h"

namespace kv::app {

// The main window's creation: initial state and capacities by build
// configuration, the init step, the edition's face limit, the caption suffix
// and the settings-file names. command_line: started with an argument (the
// model-size panel is then never shown).
void form_create(Session& s, bool command_line);

// Work drive, folders and init file: creates the temporary root and the
// program-data folder on the first run (with a notice each), writes the
// default init file when it is missing, reads it.
void kesto_init(Session& s, bool command_line);

// The settings-file names; makes sure the folders exist.
void init_file_set(Session& s);

// Only a copy whose node and element capacity is above 10010 runs the start-up routine.
bool passes_capacity_gate(const Session& s);

// Applies the checked preset and the face factor.
void start_set_A(Session& s);

enum class StartupResult { Waiting, Stopped, Done };

// The start-up routine: waits for the model-size panel, else allocates the
// model store and runs the start-up script.
StartupResult start_macro_18(Session& s, bool first);

// The start on the model-size panel; false when the face factor is not 1..6
// (the panel keeps waiting).
bool capa_start_x(Session& s);
// The menu items that check the model-size panel's second or third preset.
void size_set_2Click(Session& s);
void size_set_3Click(Session& s);

// The view panel's focus and scale fields (Edit4..Edit6) show blue text once
// a start took its face factor from a two-character text (s.part<ViewFieldsBlue>()).
struct ViewFieldsBlue {
  bool on = false;
};

// Main menus on or off (off: the first menu is the finish item).
void menu_ok(Session& s, bool ok);

// After a failed start-up (the program ends without the quit question): the
// view's arrow buttons hidden, the read, solver and script menus greyed.
void Max_del(Session& s);

// Colouring mode of the panel's rows (1..3, 11..13, -1..-3; others change nothing).
void set_123(Session& s, int mode);

// The size status line from the capacities in force and the checked preset.
std::string size_status_line(const Session& s);

// Label and value of a panel field: column 1, 2, 3, 5 or 6 of preset row.
std::string panel_field_text(const Session& s, int row, int column);
std::string panel_heading_text(const Session& s);

// Makes the work folder private (creating it); its notices through the UI.
// False with *error (English) when it cannot be used.
bool ensure_work_folder(Session& s, const std::string& folder, std::string* error);

}  // namespace kv::app
