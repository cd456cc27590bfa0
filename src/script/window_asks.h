// What script routines ask of the main window, by name: the window's size and
// place that script variables set and read, the import panel's switches whose
// state script values read, the emergency menu an error shows. Filled by the
// main window for every session (main_window/window_asks.cpp), batch mode too;
// unset, nothing changes and each reads as zero or empty. Reached as
// s.part<ScriptWindowAsks>().
#pragma once

#include <functional>
#include <string>

namespace kv {
struct Session;
}

namespace kv::script {

struct ScriptWindowAsks {
  // The main window's width and height set (window_x, window_y).
  std::function<void(Session&, int)> set_window_width;
  std::function<void(Session&, int)> set_window_height;
  // The main window's left and top edges.
  std::function<int(Session&)> window_left;
  std::function<int(Session&)> window_top;
  // The import panel's check that a reset keeps the results.
  std::function<bool(Session&)> keep_results_checked;
  // The text of the second fin-thickness box (Fname_FT).
  std::function<std::string(Session&)> ft_file_text;
  // The emergency menu shown.
  std::function<void(Session&)> show_emergency_menu;
};

}  // namespace kv::script
