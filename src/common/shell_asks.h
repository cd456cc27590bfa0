// What the rooms below the shell (the view control, the main window, the
// flows) ask of it, by name: the settings file written or its start-up
// scripts reset, and the PrePost tool panel laid out again. The shell fills
// these for every session where the program is put together. Reached as
// s.part<ShellAsks>(); unset, each does nothing.
#pragma once

#include <functional>

namespace kv {
struct Session;
}

namespace kv::app {

struct ShellAsks {
  // The settings written as the next copy of the settings file.
  std::function<void(Session&)> write_settings;
  // The registered start-up scripts rebuilt against the installation's own.
  std::function<void(Session&)> reset_start_scripts;
  // The PrePost panel's buttons laid out and coloured anew after a colour change.
  std::function<void(Session&)> recolour_prepost;
  // The size settings' PrePost steps: the buttons sized, availability
  // refreshed and the panel docked; then the panel placed by its routine.
  std::function<void(Session&)> size_prepost;
  std::function<void(Session&)> place_prepost;
};

// Calls the ask when it is set (the session's type is left to the caller,
// which includes session/session.h).
template <class S>
void ask_shell(S& s, std::function<void(Session&)> ShellAsks::*ask) {
  if (const auto& f = s.template part<ShellAsks>().*ask) f(s);
}

}  // namespace kv::app
