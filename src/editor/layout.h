// Geometry of the script window and of the main window's solver-settings
// panel: sizes in, rectangles out.
#pragma once

#include <array>

#include "common/editor_state.h"

namespace kv::editor {

struct Rgb {
  int r = 0, g = 0, b = 0;
  bool operator==(const Rgb&) const = default;
};

// The stored sizes bounded for a client area of w x h, written back;
// least_list: the narrowest file-list width the window's captions allow
// (the bound of 120 when less).
void clamp_sizes(EditorState& ed, int client_w, int client_h, int least_list = 120);

// Height of the registered-file list between its top and the message list's
// top; enabled switch items of slots 2..6 raise it (54 .. 90).
int file_list_height(int list_top, int message_list_top, const std::array<bool, 7>& macrok_enabled);

// The run-control panel above the file list.
inline int top_migi_height(bool eng) { return eng ? 46 : 36; }
// Smallest outer size of the window.
inline int min_window_width(bool eng) { return eng ? 870 : 680; }
inline constexpr int kMinWindowHeight = 350;

// The closing flash by the colour-scheme item index (-1: none chosen).
Rgb Close_color(int scheme_index);

// The main window's solver-settings panel for a screen S pixels wide.
SolverPanelGeometry apanel2_set(int screen_width);

// Main rectangles of the window for its client size (after clamp_sizes).
struct WindowLayout {
  Rect memo, message_list, list_file, shori_list, file_now, top_migi, shori_caption;
};
// rows_extra: the height of a second tool row the window's width asks for.
WindowLayout F2_layout(const EditorState& ed, int client_w, int client_h, bool eng, bool guide_row, int guide_h,
                       int rows_extra = 0);

}  // namespace kv::editor
