// The main window's display menu openers (the information window, the
// colour dialog, the axis design dialog, the processing status bar mode),
// the exit item and the two set drawing buttons with the reset of their look.
#pragma once

namespace kv {
struct Session;
}

namespace kv::app {

// The node and element information window; false (nothing done, the item
// not checked) while the model has no nodes or the filter bar is disabled.
bool jyouhou_hClick(Session& s);
// Every element shown again, drawn, and the colour dialog opened.
void color_pClick(Session& s);
// The axis and marker design dialog.
void jiku_hClick(Session& s);
// The processing status bar: 1 always, 2 never, 3 while a script runs.
void spanel_Click(Session& s, int j);
// The set chosen in Combo_NE drawn in blue or red, and a choice in it.
void NE_set_byouga_but_blueClick(Session& s);
void NE_set_byouga_but_RedClick(Session& s);
void Combo_NEClick(Session& s);
// Both set drawing buttons raised in their colours, the volume button reset.
void mesh_set_up(Session& s);

}  // namespace kv::app
