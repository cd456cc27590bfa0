// The main window's re-layout: rectangles of its panels as functions of
// the window's size and state, the size guard, the status bars.
#pragma once

#include <string>
#include <utility>

namespace kv {
struct Session;
}

namespace kv::app {

// Width of the toolbar buttons BitBtn1 and BitBtn2 for a window width.
int toolbar_button_width(int window_width);
int progress_bar_width(int window_width);
// StatusBar1 panels 0 and 1 for a window (outer) width.
int status_panel0_width(int window_width);
int status_panel1_width(int window_width);

// The width of the part of the view a user sees: from the left edge to the
// right-hand column (the view-direction buttons, the digit panel, the
// registration panel and the step, tolerance and cylinder panels).
int view_open_width(Session& s);

// The resize event: nothing while a run hides BitBtn1.
void FormResize(Session& s);
void Form1_resize_je(Session& s);
void Form1_resize_Eng(Session& s);
void Form1_resize_JAP(Session& s);
void Panel_56_set(Session& s);
// The stop button Teisi 25 pixels left of the running banner b_teisi_2; a
// banner that starts too far left for it gives up the room (keeping its
// right edge), so the stop button is always on the toolbar.
void place_stop_beside_banner(Session& s);
// The stop button Teisi where the showcase run of all start-up scripts
// shows it between two scripts: at the view's left edge, clear of the
// model-build buttons that share its toolbar place.
void place_showcase_stop(Session& s);
void rv_panel_top_set(Session& s);
void pane_set(Session& s);

// The smallest outer size the size guard lets through.
std::pair<int, int> min_window_size(Session& s);
// Corrects a proposed outer size before a resize; never refuses it.
void FormCanResize(Session& s, int& new_width, int& new_height);

// The parameter panel width choice; nothing unless its text is an integer.
void Front_Adv_KeikokuClick(Session& s);

// The process status bar StatusBar3 and its display mode (1, 2, 3).
void statusbar3_top_set(Session& s);
void statusbar3_end_set(Session& s);
void s_set(Session& s, int mode);

// The strip's width box Edit45 on the size settings panel.
struct EditStripWidth {
  std::string edit45 = "499";
};

// Places and sizes the floating edit box strip (Edit_box, its boxes and set
// button, the panel nryk_hyojyo beside it) by the width box Edit45 and the
// placement choice set_min_max_f4.
void edit_box_place_length(Session& s);

// The CalculiX static solver choice shows for a saved CalculiX deck.
bool combo_static_shown(const Session& s);

}  // namespace kv::app
