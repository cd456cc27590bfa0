// The selected node and element lists: one text line per node or element
// shown by the filter bar, built here and shown by the information window.
#pragma once

#include <string>
#include <string_view>

namespace kv {
struct Session;
}

namespace kv::selection {

// Text colour of the lists and panes while they are filled or exported.
inline constexpr int kGreyFont = 128 + 256 * 128 + 65536 * 128;

// The node list's sort key from the order box: |key| 1..3 a coordinate, 4 the
// node number, 5 the plotted value, 0 none; negative descending. Without the
// post-processing panel a "data" order goes back to "Node".
int nxyz_set(Session& s);
// The line limit of each list.
int hyouji_set(const Session& s);
// The column separator.
std::string set_tab(const Session& s);

// Refreshes the whole window (both lists, counts, status text).
void jyouhou_list(Session& s);
// Back to the list view: copy panes hidden, export buttons plain, list text
// black; the lists and panes keep their lines.
void Form6_reset(Session& s);
// Fills both lists.
void jyouhou_list_2(Session& s);
void jyouhou_list_2n(Session& s);
void jyouhou_list_2e(Session& s);

}  // namespace kv::selection
