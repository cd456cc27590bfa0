// One font size (9 to 14 points) for the script memos, the lists, the help
// window, the captions drawn on the view and the parameter window.
#pragma once

namespace kv {
struct Session;
}

namespace kv::app {

// Height of the data-name and max/min caption boxes: Round(sqrt(size / 9) * 20).
int caption_box_height(int size);
// The help window's tab buttons: size - 1 within 9..11.
int help_tab_button_size(int size);

// font_size_set: applies the size to every window's state; the size's menu
// item on the main window is checked (the script window's follows
// editor.font_size), none outside 9..14.
// script_modified is left as it was.
void font_size_set(Session& s, int size);
// font_size_set_b: the menu choice: font_size_set, then the view redrawn.
void font_size_set_b(Session& s, int size);

}  // namespace kv::app
