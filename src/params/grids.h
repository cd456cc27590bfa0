// The parameter window's grids as text tables: every parameter line with its
// values, base values and the repeat settings of the chosen pattern, the
// current cell followed by the boxes and the setting fields, and the window's
// sizes and places worked out from the column widths.
#pragma once

namespace kv {
struct Session;
}

namespace kv::params {

// Colours as the form keeps them: red in the low byte.
inline constexpr int rgb(int r, int g, int b) { return r | (g << 8) | (b << 16); }
inline constexpr int kWhite = rgb(255, 255, 255);
inline constexpr int kPink = rgb(255, 220, 220);
inline constexpr int kEditHighlight = rgb(255, 255, 160);  // the current cell's box

// Whether line k (1-based) is shown under the current tab: the tab's group
// test, and a version line only on the all-lines tab.
bool line_passes(const Session& s, int k);
// Rebuilds every grid from the line tables, then lays the window out.
void h_set(Session& s);
// Column widths, grid widths and the places of the window's controls; the
// size boxes are checked first.
void size_set(Session& s);
// The current cell of grid k (1 base, 2 values, 3..5 settings) given to the
// others; the boxes highlighted; the setting fields filled.
void grid_pick(Session& s, int k);
// The repeat setting panel for the current cell: enabled or grey, coloured by pattern.
void panel_set(Session& s);
// The value grid moved to (row, col), each limited to the last row and column.
void grid2_select(Session& s, int row, int col);

}  // namespace kv::params
