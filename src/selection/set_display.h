// Showing the named sets: the main window's set panel and the set boxes of
// the filter columns, their colours and kind labels, and the reset of the
// panel at the start of a run.
#pragma once

#include <string>

namespace kv {
struct Session;
}

namespace kv::selection {

// Shows the set named in the main set box: button 0 only raises the draw
// buttons, 1 presses the blue one, 2 the red one; the set is shown by its
// own kind either way.
void NE_SET_Click(Session& s, int button);
// Reflects the set named in the main set box: colour and kind label.
void NE_SET_Click_2(Session& s);
// Reflects the set named in column m's set box, and shows the column's
// node or element buttons by the set's kind.
void NE_SET_Click_2m(Session& s, int m);
// The main set box lists every set (sets a reader made among them), and the
// column set boxes copy the list.
void list_sets(Session& s);
// Entry J of the main set box takes a renamed set's new name.
void rename_set_entry(Session& s, int J, const std::string& name);
// The run reset: the main set box empty, enabled and white.
void reset_set_panel(Session& s);

}  // namespace kv::selection
