// The main window's editor panel e_panel (memo Memo_macro_2): showing and
// closing it, the search with its history, the two save buttons with their
// questions, the drag and resize, and the items beside it: the initial
// setting (the init file in the panel), the notice box Edit11 and FIX1.
// The panel's controls are mirrored by place()/sw() and MainWindowState; what
// only this panel keeps is EditorPanel, reached as s.part<EditorPanel>().
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "editor/memo_lines.h"

namespace kv {
struct Session;
}

namespace kv::app {

inline constexpr int kSearchHistory = 12;

// What the save dialog SaveDialog1 is asked to show.
struct SaveRequest {
  std::string filter = "Kva|*.kva";
  std::string default_ext = "kva";
  std::string initial_folder;  // "" the dialog's own
};

struct EditorPanel {
  int caret_line = 0;                 // the memo caret's line, 0-based, as the widget reports it
  std::string search_text = "検索";   // kensaku_combo's text
  std::vector<std::string> history;   // its items, most recent first, at most 12
  std::vector<long long> line_start;  // memo_line_start: rebuilt by every search
  bool down_red = false, up_red = false;  // ken_b2 / ken_b1 font red
  int hit_line = -1;                  // the line the last search selected; -1 none
  bool take_focus = false;            // the memo is to take the focus (a hit)
  // e_panel_left, e_panel_top: after a drag the panel's place; during a
  // resize its size at the press.
  int left = 10, top = 45;
  enum class Drag { Idle, Move, Resize } drag = Drag::Idle;
  int press_x = 0, press_y = 0;
  // The save dialog: the chosen path (CP932), none when cancelled. Unset:
  // every dialog is cancelled.
  std::function<std::optional<std::string>(Session&, const SaveRequest&)> save_dialog;
  int save_dialogs = 0;  // dialogs opened, for tests of the refusals
};

// macro_h2Click: toggles the panel (editor face). An init file shown is
// blanked; its path goes with it and Save is disabled.
void macro_h2Click(Session& s);
// Button5Click: closes the panel.
void Button5Click(Session& s);
// Lays Button5, the memo, vssz and list_renzoku out in the panel.
void fit_e_panel(Session& s);
// Memo_macro_2MouseDown: the caret's line into Edit17.
void Memo_macro_2MouseDown(Session& s, int caret_line);
// Memo_macro_2KeyPress: the first key enables Save.
void Memo_macro_2KeyPress(Session& s);

// Search_down / Search_UP: the hit line, or -1 (then nothing changes but
// memo_line_start).
int Search_down(Session& s);
int Search_UP(Session& s);
// ken_b2Click / ken_b1Click: the search, then the history.
void ken_b2Click(Session& s);
void ken_b1Click(Session& s);

// Lines 2 to 21 holding more than two characters: the memo holds a script.
bool memo_has_script(const std::vector<std::string>& lines);
// trans_form1Click (script window, edit menu): the script window's file, as
// saved, into the panel; nothing while the memo holds at most one line.
void trans_form1Click(Session& s);
// BitBtn3Click: save over memo_file_path.
void BitBtn3Click(Session& s);
// BitBtn8Click: save as.
void BitBtn8Click(Session& s);

// e_panelMouseDown / Move / Up; x, y relative to the panel.
void e_panelMouseDown(Session& s, int x, int y);
void e_panelMouseMove(Session& s, int x, int y);
void e_panelMouseUp(Session& s);

// scrip_setsClick: the init file into the panel after a yes.
void scrip_setsClick(Session& s);
// Read_s_set: loads the init file when it exists.
void Read_s_set(Session& s);
// FIX1Click: toggles the script-fix check.
void FIX1Click(Session& s);
// Editt_click (Edit11Click): after a run stopped on bad elements, shows the
// script line of the error: the memo's selection the script window takes;
// none when it did nothing.
std::optional<editor::LineSelection> Editt_click(Session& s);

}  // namespace kv::app
