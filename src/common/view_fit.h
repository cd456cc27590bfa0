// Where the model sits in the main view and how large: focus (the view
// centre to the middle of the nodes that matter), fit (the scale so that they
// fill three quarters of the window), one zoom or move step of the main
// window's buttons, and the centre button. Modes: 1 the nodes chosen by the
// filter bar, 2 the shown nodes; any other mode only re-projects.
#pragma once

namespace kv {
struct Session;
}

namespace kv::app {

// Focus and fit, then the full transform at the current angles.
void Auto_Focus_m(Session& s, int m);
void Auto_Size_m(Session& s, int m);
// The same in the mode the draw mode stores (|draw_mode| mod 5, mod 10).
void Auto_Focus(Session& s);
void Auto_Size(Session& s);
// Focus and fit alone: chosen nodes (falling back to the shown ones for
// focus, to all for fit; the fit caps the scale at 100,000) or shown nodes.
void Auto_Focus_s(Session& s);
void Auto_Focus_a(Session& s);
void Auto_Size_s(Session& s);
void Auto_Size_a(Session& s);
// The fit the script run loop previews with: all nodes, the centre kept.
void Auto_Focus_size_traceend(Session& s);
// The run loop's preview of the nodes made so far: fitted, projected at the
// view angles and drawn as node marks.
void run_preview(Session& s);

// A panel below the view that opens or moves after the fit (the volume
// panel with the drawn faces, the solver choice, the run slot panel a deck's
// output opens): in a window shorter than its design height, a model the fit
// placed (and only this keeping clear has moved since) is placed again from
// where the fit put it into the band the shown panels leave open, made
// smaller only where it must be, and drawn again when that moves it; once
// they are gone it is back where the fit put it. One the user has zoomed,
// moved or turned since the fit stays. True when it moved.
bool keep_model_clear(Session& s);

// One step: the full transform, then the ordinary redraw (nothing for an
// empty model) or, for the filter bar, the element drawing.
void kakudai_Idou(Session& s);
void kakudai_Idou_e(Session& s);

// The main window's buttons: zoom out, zoom in, move left, right, up, down,
// and the centre button (focus, fit, redraw). Idle while busy or while
// solver runs are shown running (unless the sibling suite's solver is chosen).
void BitBtn1Click(Session& s);
void BitBtn2Click(Session& s);
void BitBtn_hidaClick(Session& s);
void BitBtn_migiClick(Session& s);
void BitBtn_ueueClick(Session& s);
void BitBtn_sitaClick(Session& s);
void BitBtn_chuoClick(Session& s);

}  // namespace kv::app
