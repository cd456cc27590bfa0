// What the parameter routines ask of the main window, by name: panels shown
// or hidden, buttons enabled, the compare panel sized and placed. The main
// window fills these for every session (main_window/window_asks.cpp), batch
// mode too, so its state stays as the windows would leave it. Reached as
// s.part<MainWindowAsks>() through app::ask_main_window (common/window_asks.h);
// unset, each does nothing and reads as hidden.
#pragma once

#include <functional>
#include <optional>
#include <string>


namespace kv {
struct Session;
}

namespace kv::params {

// The size settings' boxes the parameter routines read and set.
enum class SizeBox { NameColumn, RepeatNameColumn, ValueColumn, RepeatValueColumn, CompareColumn };

struct MainWindowAsks {
  // The repeat panel shown (the area/volume box steps aside) or hidden.
  std::function<void(Session&, bool)> show_repeat_panel;
  // The menu item that saves the parameters (by edition) is shown and enabled.
  std::function<bool(Session&)> param_save_item_usable;
  // The repeated run's start button enabled.
  std::function<void(Session&, bool)> enable_repeat_button;
  // The progress panel of a repeated run shown below the toolbar.
  std::function<void(Session&)> show_repeat_progress;
  // The button that reads a saved deck back, shown and enabled.
  std::function<void(Session&)> show_deck_read_button;
  // The material and real-constant boxes of the property panel enabled.
  std::function<void(Session&, bool)> enable_property_boxes;
  // The stop button placed right of the given progress bar edge.
  std::function<void(Session&, int)> place_stop_button;
  // The node and element output panel shown.
  std::function<void(Session&)> show_output_panel;
  // The parameter compare panel: shown, hidden, its width and height, and its
  // place under the view's move-down button (above the data-source panel).
  std::function<bool(Session&)> compare_panel_shown;
  std::function<void(Session&)> hide_compare_panel;
  std::function<int(Session&)> compare_panel_width;
  std::function<void(Session&, int)> set_compare_panel_width;
  std::function<void(Session&, int)> set_compare_panel_height;
  std::function<void(Session&)> place_compare_panel;
  // The hint panel's controls take the hint panel's state (ParaPanel).
  std::function<void(Session&)> show_hint_panel;
  // The caption of the menu item that reads the other solvers' results.
  std::function<void(Session&, const char*)> set_second_result_read_caption;

  // The main window's outer width, and its width and height as a parameter
  // file sets them (window_x, window_y).
  std::function<int(Session&)> main_width;
  // Where the buttons at the right end of the row's toolbar begin (0: none).
  std::function<int(Session&)> row_room;
  std::function<void(Session&, int)> set_main_width;
  std::function<void(Session&, int)> set_main_height;
  // The post-processing window shown, and taken as closed.
  std::function<bool(Session&)> post_window_shown;
  // The settings' width of the parameter hint panel, as typed ("左上主画面パラメタパネル幅").
  std::function<std::string(Session&)> panel_width_setting;
  std::function<void(Session&)> forget_post_window;
  // The centred notice panel of start-up runs shown.
  std::function<bool(Session&)> notice_panel_shown;
  // The file dialog: the path chosen with the filter ("caption|pattern|...")
  // from the folder ("" the dialog's own); none when cancelled or without windows.
  std::function<std::optional<std::string>(Session&, const std::string& filter, const std::string& folder)> open_file;
  // The size settings' boxes of the name column (normal and repeated), of the
  // value column (normal and repeated) and of the comparison column: read and set.
  std::function<std::string(Session&, SizeBox)> size_box;
  std::function<void(Session&, SizeBox, const std::string&)> set_size_box;
  // The size settings' panel widths checked and written back.
  std::function<void(Session&)> check_panel_sizes;
  // A run starts: the process status bar shown as its mode asks.
  std::function<void(Session&)> show_run_status_bar;
  // The model's node and element counts shown in the status line.
  std::function<void(Session&)> show_counts;
  // The repeated run's list of written files: emptied, and one added; its count box.
  std::function<void(Session&)> clear_repeat_files;
  std::function<void(Session&, const std::string&)> add_repeat_file;
  std::function<void(Session&, const std::string&)> set_repeat_count_text;
};

}  // namespace kv::params
