// What the main window's handlers ask of the windows: showing, raising and
// closing them, the step panel's slide, a start-up slot's run, the menu's
// check marks. The windows set these at start-up
// (shell/ui/main_handlers_run.cpp); unset, each does nothing and a window
// counts as hidden.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "editor/memo_lines.h"

namespace kv::app {

struct WindowActs {
  // Windows by object name ("Form1" the main window, "Form2" .. "Form18", "HELP").
  std::function<bool(const char* window)> shown;
  std::function<void(const char* window)> show, raise, close;
  std::function<void(const char* window, int x, int y)> move;
  // The window moved so that at least 200 px of it are on its screen.
  std::function<void(const char* window)> within_screen;
  // A main menu item's check mark.
  std::function<void(const char* item, bool on)> check;
  std::function<void()> sync;         // every window mirrors its state
  std::function<void()> take_places;  // the screen and the windows' places into the state
  std::function<void()> after_run;    // the model drawn and the windows showing the run
  std::function<void()> slide_step;   // the step panel slides one step
  std::function<void(int slot)> run_slot;  // start-up slot 1..30, as its button runs it
  std::function<void(int slot, bool on)> mark_launch_button;  // yellow while a question about it is open
  std::function<void()> start_model;  // the model-size panel's start button pressed
  std::function<void(const std::string& path)> open_document;  // in the desktop's viewer
  // The filter bar: shown (the width of its screen, none off a screen), one
  // column more or fewer, mirrored.
  std::function<std::optional<int>()> show_filter_bar;
  std::function<void(int step)> filter_columns;
  std::function<void()> refresh_filter_bar;
  std::function<void()> open_graph, bound_window;  // the graph window's two openers
  std::function<void()> show_help;                  // the help window placed and in front
  std::function<void(const editor::LineSelection& sel)> show_script_lines;  // the script window's lines
  std::function<void()> sync_params_window;         // the parameter window mirrors its mode
  std::function<void()> refresh_prepost;            // the PrePost panel mirrors its lists
  // The size and style panel measured (made at its first use) before it is placed.
  std::function<void()> measure_style_panel;
};

}  // namespace kv::app
