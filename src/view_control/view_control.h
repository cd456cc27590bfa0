// The view as the user turns it: the angle snap to the rotation step, the
// mouse on the main view (rotation drag, caption boxes, crop handles), the
// view panel's rotation buttons, standard views, Set and thirty registered
// views on five pages, with their registration from the main window.
#pragma once

#include <string>
#include <string_view>

namespace kv {
struct Session;
}

namespace kv::app {

// Snaps angle j (1 x, 2 y, 3 z; all three when j <= 0) up to the next
// multiple of the rotation step on the grid of hundredths, after folding it
// once into -225 .. 225; a step below 0.005 only rounds to hundredths.
void rak_refine(Session& s, int j);

// The mouse on the main view; x, y in client pixels. W, H: the main window's size.
void FormMouseDown(Session& s, int x, int y);
void FormMouseMove(Session& s, int x, int y, int W, int H);
void FormMouseUp(Session& s);
// The face list for the current display, before a redraw.
void byouga_byouga(Session& s);

// View panel: rotation buttons (axis 1..3, sign +1 or -1) and the redraw after them.
void rotate_button(Session& s, int axis, int sign);
void kaiten_Idou(Session& s);
// Standard view ii (9 top, 10 bottom, 11 left, 12 right, 13 front, 14 back).
void panel_9_14_set(Session& s, int ii);
// Set: the six boxes (angles x, y, z; focus x, y; scale) applied.
void Panel16Click(Session& s);
// The one-digit text of the focus-x box that enables the script translation.
inline constexpr std::string_view kTranslateSwitch = "7";

// Registered views: the current page (1..5), showing page k, recalling
// button k of the page or view r (1..30), the colours of the buttons.
int current_page(const Session& s);
void touroku_panel_reset(Session& s, int k);
void Panel_click(Session& s, int k);  // Panel1Click .. Panel6Click
void touroku_zv(Session& s, int k);
void touroku_z_recall(Session& s, int r);
void Panel_reset(Session& s);
void panel_set_red(Session& s);
void touroku_color_pa(Session& s, int k);
void Form7_True(Session& s, bool enable);
void Panel15Click(Session& s);
void zah_set_endClick(Session& s);  // the registration panel's 終　了
// A row of the table counts as empty when its three angles are 0.
bool view_row_empty(const Session& s, int r);

// Registration from the main window's panels tr1..tr6: the group is the
// last of the page buttons 2..5 coloured aqua (else 1).
int registration_group(const Session& s);
void touroku_color_tr(Session& s, int k);
void touroku_z(Session& s, int k);   // stores the current view into slot (g - 1) * 6 + k
void touroku_zz(Session& s, int k);  // the same after a question

// The view menu: nodes, elements, the top, side and front views (the
// standard views 10, 12 and 13), focus and size, size alone.
void node_hClick(Session& s);
void elem_hClick(Session& s);
inline void jyoumen_vClick(Session& s) { panel_9_14_set(s, 10); }
inline void sokumen_vClick(Session& s) { panel_9_14_set(s, 12); }
inline void shoumen_vClick(Session& s) { panel_9_14_set(s, 13); }
void AutoFocus1Click(Session& s);
void AutoSize1Click(Session& s);

// The registered views' start rows of the edition and the move-step table.
void view_preset_start(Session& s);

}  // namespace kv::app
