// Hints and drawing settings of parameter cells: the parameter-drawing
// command, the click on a cell that opens the hint panel, and the split of a
// hint at its set-name separator.
#pragma once

#include <string>

namespace kv {
struct Session;
}

namespace kv::params {

// "パラメータ図示"/"Draw_parameter" for line i: the hint panel width, or a
// cell's hint text and drawing setting.
void Set_Combo_zu(Session& s, int i);
// A click on cell (row j, column i) of the value grid; i 100.. also shows the
// main box's text in the status bar and highlights the box.
void edit_click(Session& s, int j, int i);
// kx 1 the part of buf before its last "---", kx 2 the part after; the hint
// panel's caption becomes the part before (empty without a separator).
std::string henkan_set_ne(Session& s, int kx, const std::string& buf);

}  // namespace kv::params
