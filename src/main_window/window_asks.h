// The main window's answers to what lower rooms ask of it by name: which
// panel shows, which button is enabled, where a panel stands. Each writes
// the window's own state (MainForm), which the windows mirror.
#pragma once

namespace kv {
struct Session;
}

namespace kv::app {

// Fills the asks of the lower rooms, the parameter routines' and the
// script's view steps.
void install_window_asks(Session& s);

// The two emergency-stop panels shown while a solver runs.
void show_emergency_buttons(Session& s, bool shown);
// The menu item "Read" (read a saved deck only, nothing written) checked.
bool read_only_checked(Session& s);
// The script pre-processing menu item checked.
bool prepost_script_checked(Session& s);
// The node and element output panel shown.
bool output_panel_shown(Session& s);
// The constraint and load mark toggles hidden (a contour picture has none).
void hide_mark_toggles(Session& s);

}  // namespace kv::app
