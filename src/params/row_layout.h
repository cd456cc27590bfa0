// The main window's parameter row: its layout, the parameter-window mode items
// and the routine that prepares the parameter window for them.
#pragma once

namespace kv {
struct Session;
}

namespace kv::params {

// Lays out Panel26, the combo, the ten value boxes and the buttons after them.
void edit_button_location(Session& s);
// The row fitted left of the toolbar's right-hand buttons, the view's zoom
// buttons after it where it reaches them (edit_button_location ends with it).
void fit_row(Session& s);
// Prepares the parameter window and shows it where the mode asks for it.
void para_w_set(Session& s);

// The three mode items of the "パラメータウィンドウ" menu.
void para_tomoClick(Session& s);
// A click on the caption panel Panel26 while no run goes on: without results
// shown, the parameter window comes up, or toggles between its two shown
// modes; with results shown and their picture window up, the parameter
// window gives way to the picture. True when the picture is to come to front.
bool Panel26Click(Session& s);
void para_nomiClick(Session& s);
void para_nashiClick(Session& s);

}  // namespace kv::params
