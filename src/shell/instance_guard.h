// The second-instance guard: a running copy is known by its view panel's
// title, which it holds as a marker; a copy that must end is given tiny
// capacities, and a second copy may run as the Task-2 copy when the init
// file allows two tasks.
#pragma once

#include <functional>
#include <string>

namespace kv {

struct Session;

struct InstanceGuard {
  // Whether another copy holds a view panel title; unset: no other copy runs.
  std::function<bool(const std::string& title)> marker_held;
  // Holds this copy's title as its marker ("" holds none); unset: nothing is held.
  std::function<void(const std::string& title)> hold_marker;
  bool main_controls_hidden = false;  // BitBtn1, BitBtn2, BitBtn_migi, BitBtn_hida hidden by the check
  bool task2_menus_disabled = false;  // kidou_0, mac_num, scrip_set
};

namespace app {

// The view panel's title of a normal or a Task-2 copy in a language.
std::string view_panel_marker(bool eng_mode, bool task2);

// The guards of the main window's creation for one and for two tasks; a
// command-line start is never stopped by them.
void start_macro_1(Session& s, bool command_line);
void start_macro_2(Session& s, bool command_line);

// The check at the end of window creation: closes a copy that must end,
// offers the Task-2 mode, and gives the view panel its title.
void kidou_kenti(Session& s);

}  // namespace app
}  // namespace kv
