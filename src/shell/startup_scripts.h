// The thirty start-up script slots: registering and unregistering a slot,
// running one (reset, load, run), the compatibility level by file name, the
// provisional run of a script picked from the File menu, the script window
// brought up from the menu.
#pragma once

#include <string_view>

#include "editor/memo_lines.h"

namespace kv {
struct Session;
}

namespace kv::app {

// Looks a start-up run leaves that no other state holds: the compatibility
// combo's and the quit-limit box's colours (-1 as designed), and a count of
// the requests to hide the selected-item information window.
struct SlotRunLooks {
  int gokan_c_colour = -1;
  int quit_1kt_colour = -1;
  int info_list_hides = 0;
};

// The compatibility level for the script at path: 0 for a name beginning
// "連鋳ノ" (and always in the model-generator edition), else 1.
void gokan_ren_set(Session& s, std::string_view path);

// Runs start-up slot j (1..30; others do nothing): the model and panels are
// reset, the slot's script becomes script-window slot 1 and runs, in a
// window-started program provisionally up to its first quit line.
void kidou_jikkou_j(Session& s, int j);

// The third status panel names the start-up script in the form for the main
// window's width now (a start settles the width after the script ran); any
// other line there stays.
void refit_startup_status(Session& s);

// Registers a file chosen in the open dialog into slot j; slot 1 asks,
// writes the settings and ends the program.
void kidou_touroku(Session& s, int j);
// Unregisters slot j after a question.
void k_sakujyo(Session& s, int j);

// File menu "スクリプト読込み": a picked script runs provisionally.
void ReadClick(Session& s);
// The provisional run of the script in script-window slot 1.
void Kari_jikkou(Session& s);

// Menu "スクリプト表示": the script window brought up (shown says whether it
// was already); the memo line the window is to select (valid false: none).
editor::LineSelection Macro_hClick(Session& s, bool shown);

}  // namespace kv::app
