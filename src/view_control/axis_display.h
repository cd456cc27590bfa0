// The coordinate-axis display: its three modes (none, global, global and the
// cylindrical systems of a range), the range panel, the axis design dialog's
// logic (arrow sizes, head form, fixed-point marks per start-up slot) and the
// Y-up or Z-up orientation of the view panel's captions.
#pragma once

#include <string_view>

namespace kv {
struct Session;
}

namespace kv::app {

// The main window reacts to display buttons only while no job runs.
bool display_idle(const Session& s);

// Mode |j| (1 none, 2 global, 3 with the cylindrical range; 3 without a
// cylindrical system counts as 2); decides csys and redraws.
void zahyou_set(Session& s, int j);
// Button and panel looks of the mode in force (no redraw).
void zahyou_marc(Session& s);
// Puts the range in order and shows it on the combos.
void j_onof(Session& s);
// A number typed or chosen in the lower or upper range combo; bounds outside
// 1..count are taken as the nearest system.
void entou_smallClick(Session& s, std::string_view text);
void Entou_LargeClick(Session& s, std::string_view text);
// The panel's "全体系" and "円筒系": modes 2 and 3 while idle.
void zent_hyoujiClick(Session& s);
void ent_hyoujiClick(Session& s);
// Main menu "節点番号": numbers shown and the nodes drawn again.
void node_h2Click(Session& s);

// Takes the length and angle edits into axis_design column 0 (rows 2..4
// derived) and copies it into the start-up slot in use.
void Entou_scale_set(Session& s);
// Arrow form: 100 takes the radio buttons, -10 asks, 0 shows it on them.
bool zen_set(Session& s, int kx);
// The dialog is made: its start values into every slot column.
void axis_dialog_create(Session& s);
void axis_dialog_show(Session& s);
// An edit or the X-axis combo changed: "設定" pending again.
void axis_dialog_changed(Session& s);
// "設定": the design, the marks clamped to 5..50 and 15..120, the axes rebuilt
// and the view drawn again.
void axis_design_set(Session& s);
// The X-axis scheme 0 "Blue", 1 "Red" from either dialog's combo.
void axis_scheme_click(Session& s, int item);

// Main menu "Y軸" / "Z軸": the vertical axis and the view panel's captions.
void jik_YClick(Session& s);
void jik_ZClick(Session& s);

}  // namespace kv::app
