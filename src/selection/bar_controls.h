// What the filter bar's controls do: the four filter buttons of a column, the
// floating edit box on the main window, the mouse tracking that widens a
// column and docks the neighbouring windows, the tolerance box, the node
// number and coordinate toggles and the image copy button.
#pragma once

#include <functional>
#include <string_view>

#include "selection/bar_state.h"

namespace kv {
struct Session;
}

namespace kv::selection {

// Faces are sorted again when an element display replaces a node display.
void merge_set(Session& s);
// Filter button of column k: draw mode 1 or 2 runs the node filter, 11 or 12
// the element filter.
void filter_button(Session& s, int k, int draw_mode);

// The main window places the floating edit box strip beside its panels;
// installed by the program (s.part<EditStripPlacer>(); unset, not placed).
struct EditStripPlacer {
  std::function<void(Session&)> edit_box_place_length;
};

// Opens (jj < 0) or refreshes (jj > 0) the floating edit box for column |jj|.
void edit_box_set(Session& s, int jj);
// A count box of column k chosen (ELF_min_kClick, ELF_max_kClick): the
// floating edit box opens on the column, the count boxes' choice copied first.
void count_box_click(Session& s, int k);
// Copies the floating edit box back into column j.
void edit_box_set_to(Session& s, int j);
// Hides the floating edit box when it holds column m.
void Edit_box_del(Session& s, int m);

// Widens the column whose button panel ends within 20 pixels left of x.
void form_Pick(Session& s, int x);
// A mouse move at x on the bar: docks the neighbouring windows, then widens.
void FormMouseMove(Session& s, Docking& d, int x);

// Tolerance box clicked with its text.
void Edit1Click(Session& s, std::string_view text);
// Node-number toggle, coordinate display mode, image copy window.
void v_bangouClick(Session& s);
void v_zahyouClick(Session& s);
void BitBtn1Click(Session& s);
// Node or element buttons of a column that shows a named set.
void but_set(Session& s, int m);

}  // namespace kv::selection
