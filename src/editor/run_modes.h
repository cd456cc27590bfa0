// The run mode of the script window: single (slot 1), continuous (slots 1 to
// 3) or slot 6, kept in the menu checks the run reads; and the quit counter.
#pragma once

namespace kv {
struct Session;
}

namespace kv::editor {

// ren 1 single, 3 continuous, 6 slot 6, -1 the single or continuous mode
// chosen last; other values only take the common first steps.
void Renzoku_c(Session& s, int ren);
// Which of the three panels is lowered: 1, 3 or 6.
int lowered_mode_panel(const Session& s);

// quit_combo changed to item (1: stop at the n-th quit line).
void quit_combo_change(Session& s, int item);
// The menu's quit up: reveals the counter, or steps it once it is shown.
void quit_up(Session& s);
void quit_down(Session& s);

}  // namespace kv::editor

namespace kv::editor {

// The stop panel teisi: a stop request, only for models of more than 100 nodes.
void teisi_click(Session& s);
// The emergency buttons: the full stop request with the main window's solver
// banner hidden (true), or, for a small model while the main window offers its
// tentative build button Button4, nothing but the main window's tidying (false).
bool kinkyuu_click(Session& s, bool button4_shown);
// Translates the memo into the English command words after a yes.
void translate_eng_click(Session& s);

}  // namespace kv::editor
